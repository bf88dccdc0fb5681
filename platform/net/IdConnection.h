// One outgoing TCP connection, with TLS when asked, for the HTTP client. Every
// wait runs against a deadline on the steady clock: connect and handshake
// against the connect deadline, all later reads and writes against the I/O
// deadline, so that no server can hold the caller longer. TLS goes through
// a memory BIO pair: all socket I/O is ours (poll, MSG_NOSIGNAL), never a
// blocking call inside OpenSSL and never a SIGPIPE.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

typedef struct ssl_st SSL;
typedef struct bio_st BIO;
typedef struct ssl_ctx_st SSL_CTX;

namespace net {

using TIdClock = std::chrono::steady_clock;

/// Where the connection goes and how long each phase may take.
struct TIdConnectTarget {
  std::string Host;  ///< name or address (IPv6 without brackets)
  int Port = 0;
  bool TLS = false;
  std::string CAFile;  ///< "" for the system's CA store
  int ConnectTimeoutMs = 0;
  int ReadTimeoutMs = 0;
};

class TIdConnection {
 public:
  /// Connects (and with TLS completes the handshake, verifying the chain and
  /// the host name) before the connect time-out ends. Raises
  /// `EIdSocketError`, `EIdConnectTimeout`, `EIdTLSVerifyError` or `EIdTLSError`.
  explicit TIdConnection(const TIdConnectTarget& target);
  ~TIdConnection();
  TIdConnection(const TIdConnection&) = delete;
  TIdConnection& operator=(const TIdConnection&) = delete;

  /// Starts the read time-out: every later wait ends at now + ReadTimeoutMs.
  void StartIO();
  void WriteAll(std::string_view data);
  /// Up to `size` bytes; 0 at the end of the stream.
  std::size_t ReadSome(char* buffer, std::size_t size);

 private:
  void Connect();
  void Handshake(SSL_CTX* ctx);
  void Wait(short events);
  void SendRaw(const char* data, std::size_t size);
  std::size_t RecvRaw(char* buffer, std::size_t size);
  void FlushTLS();
  template <class Op>
  int TLSCall(Op op);
  [[noreturn]] void RaiseTimeout() const;

  TIdConnectTarget FTarget;
  int FSocket = -1;
  SSL* FSSL = nullptr;
  BIO* FNetBIO = nullptr;  // our half of the pair: the TLS records on the wire
  bool FPeerClosed = false;
  bool FInIO = false;
  TIdClock::time_point FDeadline;
};

/// The CA file every new client uses unless it names its own ("" for the
/// system's store). Thread-safe.
void SetDefaultCAFile(std::string path);
std::string GetDefaultCAFile();

}  // namespace net
