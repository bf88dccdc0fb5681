/*
 * Opens one non-blocking TCP socket, wraps it in TLS when asked, and moves bytes through it under
 * a deadline. The constructor connects and completes the handshake; the caller then calls StartIO,
 * which swaps the connect deadline for the read deadline, before WriteAll and ReadSome. Plain data
 * goes straight to SendRaw and RecvRaw; with TLS it passes through TLSCall, which carries records
 * between OpenSSL's BIO pair and those same two functions. When the socket is not ready they call
 * Wait, which raises the time-out of the current phase. Client contexts are shared between
 * connections through a process-wide cache.
 */
#include "platform/net/IdConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/net/IdException.h"

namespace net {

namespace {

// A local static is built on first use, so another file's static initialiser may already set the
// default.
std::mutex& ConfigMutex() {
  static std::mutex m;
  return m;
}
std::string& DefaultCAFile() {
  static std::string path;
  return path;
}

std::string SysError(int err) { return std::strerror(err); }

// Peeks at the newest entry without removing it, so callers clear the queue afterwards. An empty
// queue means OpenSSL itself reported nothing, as when the stream simply ended.
std::string OpenSSLError() {
  unsigned long code = ERR_peek_last_error();
  if (code == 0) return "the server ended the handshake";
  char buf[256];
  ERR_error_string_n(code, buf, sizeof buf);
  return buf;
}

struct CtxDeleter {
  void operator()(SSL_CTX* ctx) const { SSL_CTX_free(ctx); }
};

/// One client context per CA file (and its modification time), made once:
/// loading the system store or a CA file per request would cost more than
/// the request. SSL_CTX is safe to share once set up.
SSL_CTX* ContextFor(const std::string& caFile) {
  // The key holds path, modification time and size, so a replaced file gets a new context.
  // "/etc/ca.pem" with 2048 bytes, changed at second 1700000000 and nanosecond 500, gives
  // "/etc/ca.pem\n1700000000.500\n2048".
  std::string key = caFile;
  if (!caFile.empty()) {
    struct stat st {};
    if (::stat(caFile.c_str(), &st) != 0)
      throw EIdTLSError("Cannot read the CA file \"" + caFile + "\": " + SysError(errno));
    key += "\n" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + "\n" +
           std::to_string(st.st_size);
  }
  static std::mutex cacheMutex;
  static std::map<std::string, std::unique_ptr<SSL_CTX, CtxDeleter>> cache;
  // Held while loading too, so that two threads asking for the same new file load it once.
  std::lock_guard lock(cacheMutex);
  // Creates an empty slot for a new key. If a step below throws, the slot stays null and the next
  // call tries again.
  auto& slot = cache[key];
  if (slot) return slot.get();
  std::unique_ptr<SSL_CTX, CtxDeleter> ctx(SSL_CTX_new(TLS_client_method()));
  if (!ctx) throw EIdTLSError("Cannot create a TLS context: " + OpenSSLError());
  SSL_CTX_set_min_proto_version(ctx.get(), TLS1_2_VERSION);
  // With SSL_VERIFY_PEER and no callback, a bad chain fails the handshake itself instead of
  // leaving a result to be checked later.
  SSL_CTX_set_verify(ctx.get(), SSL_VERIFY_PEER, nullptr);
  // A close-delimited body ends at the connection's end with or without the
  // TLS close notice; bodies with a length are checked for completeness.
  SSL_CTX_set_options(ctx.get(), SSL_OP_IGNORE_UNEXPECTED_EOF);
  int loaded = caFile.empty() ? SSL_CTX_set_default_verify_paths(ctx.get())
                              : SSL_CTX_load_verify_locations(ctx.get(), caFile.c_str(), nullptr);
  if (loaded != 1) {
    std::string why = OpenSSLError();
    ERR_clear_error();
    throw EIdTLSError(caFile.empty() ? "Cannot load the system's CA store: " + why
                                     : "Cannot load the CA file \"" + caFile + "\": " + why);
  }
  for (auto it = cache.begin(); it != cache.end();) {  // an older version of the same file
    if (it->first != key && !caFile.empty() && it->first.rfind(caFile + "\n", 0) == 0) it = cache.erase(it);
    else ++it;
  }
  slot = std::move(ctx);
  return slot.get();
}

// Accepts numeric IPv4 and IPv6 forms only. The answer decides in Handshake whether the
// certificate is matched by address or by name.
bool IsIPAddress(const std::string& host) {
  unsigned char buf[sizeof(in6_addr)];
  return inet_pton(AF_INET, host.c_str(), buf) == 1 || inet_pton(AF_INET6, host.c_str(), buf) == 1;
}

// An IPv6 address needs brackets to set it apart from the port: "::1" with 443 becomes
// "[::1]:443".
std::string Where(const TIdConnectTarget& t) {
  return (t.Host.find(':') != std::string::npos ? "[" + t.Host + "]" : t.Host) + ":" + std::to_string(t.Port);
}

}  // namespace

void SetDefaultCAFile(std::string path) {
  std::lock_guard lock(ConfigMutex());
  DefaultCAFile() = std::move(path);
}

// Returns a copy made under the lock, so a later change cannot touch the string the caller holds.
std::string GetDefaultCAFile() {
  std::lock_guard lock(ConfigMutex());
  return DefaultCAFile();
}

TIdConnection::TIdConnection(const TIdConnectTarget& target) : FTarget(target) {
  // The CA store is loaded before connecting: its first load can take a
  // while, and neither the server nor the connect time-out should wait for it.
  SSL_CTX* ctx = FTarget.TLS ? ContextFor(FTarget.CAFile) : nullptr;
  // One deadline spans all the addresses Connect tries and the handshake; they share the time and
  // do not each get it anew.
  FDeadline = TIdClock::now() + std::chrono::milliseconds(FTarget.ConnectTimeoutMs);
  try {
    Connect();
    if (ctx) Handshake(ctx);
  } catch (...) {
    // The destructor does not run when a constructor throws, so whatever Connect and Handshake had
    // built is released here.
    if (FSSL) SSL_free(FSSL);
    if (FNetBIO) BIO_free(FNetBIO);
    if (FSocket >= 0) ::close(FSocket);
    throw;
  }
}

TIdConnection::~TIdConnection() {
  if (FSSL) SSL_free(FSSL);  // frees the inner half of the pair
  if (FNetBIO) BIO_free(FNetBIO);
  if (FSocket >= 0) ::close(FSocket);
}

// FInIO tells which phase ran out, and with it the exception class and the limit named.
void TIdConnection::RaiseTimeout() const {
  if (FInIO)
    throw EIdReadTimeout("Read timed out: no complete reply from " + Where(FTarget) + " within " +
                         std::to_string(FTarget.ReadTimeoutMs) + " ms");
  throw EIdConnectTimeout("Connect to " + Where(FTarget) + " timed out after " +
                          std::to_string(FTarget.ConnectTimeoutMs) + " ms");
}

void TIdConnection::Wait(short events) {
  for (;;) {
    // Rounded up, so that 0.3 ms left polls for 1 ms rather than counting as expired. The
    // remainder is worked out anew on each pass, so an interrupting signal does not lengthen the
    // wait.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(FDeadline - TIdClock::now()).count();
    if (left <= 0) RaiseTimeout();
    pollfd p{FSocket, events, 0};
    int n = ::poll(&p, 1, static_cast<int>(left));
    // An error or hang-up on the socket also ends poll; the caller's next socket call then reports
    // it.
    if (n > 0) return;
    if (n < 0 && errno != EINTR) throw EIdSocketError("Waiting on " + Where(FTarget) + " failed: " + SysError(errno));
  }
}

void TIdConnection::Connect() {
  addrinfo hints{};
  // Both IPv4 and IPv6 addresses are wanted; they are tried below in the resolver's order.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* list = nullptr;
  std::string port = std::to_string(FTarget.Port);
  if (int rc = ::getaddrinfo(FTarget.Host.c_str(), port.c_str(), &hints, &list); rc != 0)
    throw EIdSocketError("Cannot resolve host \"" + FTarget.Host + "\": " + gai_strerror(rc));
  std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> guard(list, &freeaddrinfo);
  int lastError = ECONNREFUSED;
  for (addrinfo* ai = list; ai; ai = ai->ai_next) {
    int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) {
      lastError = errno;
      continue;
    }
    // Stored at once because Wait polls FSocket, and because the constructor closes it if Wait
    // throws.
    FSocket = fd;
    int rc = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
      // Running out of time here ends the whole attempt, leaving further addresses untried, as the
      // deadline is common to them.
      Wait(POLLOUT);  // raises the connect time-out
      socklen_t len = sizeof lastError;
      int err = 0;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
      // SO_ERROR holds the outcome of a connect that finished in the background. Copying it to
      // errno lets the failure path below treat immediate and delayed errors alike.
      rc = err == 0 ? 0 : -1;
      errno = err;
    }
    if (rc == 0) {
      // Small writes go out at once instead of waiting for earlier data to be acknowledged.
      int one = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      return;
    }
    lastError = errno;
    ::close(fd);
    // Without this the cleanup in the constructor would close the same descriptor a second time.
    FSocket = -1;
  }
  throw EIdSocketError("Cannot connect to " + Where(FTarget) + ": " + SysError(lastError));
}

void TIdConnection::SendRaw(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::send(FSocket, data, size, MSG_NOSIGNAL);
    if (n > 0) {
      // send may take only part of the data; the loop goes on with the rest.
      data += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      Wait(POLLOUT);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      throw EIdSocketError("Connection to " + Where(FTarget) + " broke while sending: " + SysError(errno));
    }
  }
}

std::size_t TIdConnection::RecvRaw(char* buffer, std::size_t size) {
  for (;;) {
    ssize_t n = ::recv(FSocket, buffer, size, 0);
    // Zero is the peer's orderly end of the stream, not an error.
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EAGAIN || errno == EWOULDBLOCK) Wait(POLLIN);
    else if (errno != EINTR)
      throw EIdSocketError("Connection to " + Where(FTarget) + " broke while reading: " + SysError(errno));
  }
}

// Runs after each OpenSSL operation, failed ones included, so that an alert still reaches the
// server.
void TIdConnection::FlushTLS() {
  char buf[16384];
  while (BIO_ctrl_pending(FNetBIO) > 0) {
    int n = BIO_read(FNetBIO, buf, sizeof buf);
    if (n <= 0) break;
    SendRaw(buf, static_cast<std::size_t>(n));
  }
}

/// Runs one TLS operation to completion, moving records between the BIO pair
/// and the socket. Returns the operation's result (> 0), 0 at the end of the
/// stream, or -1 with the OpenSSL error queue set.
template <class Op>
int TIdConnection::TLSCall(Op op) {
  for (;;) {
    // SSL_get_error also looks at this thread's queue; an entry left by earlier work would turn a
    // plain "want read" into a failure.
    ERR_clear_error();
    int r = op();
    // Taken before FlushTLS, since it must describe the operation just made and not later BIO
    // calls.
    int err = r > 0 ? SSL_ERROR_NONE : SSL_get_error(FSSL, r);
    FlushTLS();
    switch (err) {
      case SSL_ERROR_NONE:
        return r;
      case SSL_ERROR_WANT_WRITE:
        continue;  // FlushTLS made room
      case SSL_ERROR_WANT_READ: {
        if (FPeerClosed) return 0;
        char buf[16384];
        // Reading no more than the pair has room for means the BIO_write below takes all of it; a
        // short write would lose part of a record.
        std::size_t room = BIO_ctrl_get_write_guarantee(FNetBIO);
        std::size_t n = RecvRaw(buf, room < sizeof buf ? room : sizeof buf);
        if (n == 0) {
          // The end is passed on to OpenSSL and the operation tried once more, so that data
          // already buffered is still delivered. If it then asks for more, the check above returns
          // 0.
          FPeerClosed = true;
          BIO_shutdown_wr(FNetBIO);
        } else {
          BIO_write(FNetBIO, buf, static_cast<int>(n));
        }
        continue;
      }
      case SSL_ERROR_ZERO_RETURN:
        return 0;
      default:
        return -1;
    }
  }
}

void TIdConnection::Handshake(SSL_CTX* ctx) {
  FSSL = SSL_new(ctx);
  BIO* inner = nullptr;
  if (!FSSL || BIO_new_bio_pair(&inner, 1 << 16, &FNetBIO, 1 << 16) != 1)
    throw EIdTLSError("Cannot set up TLS: " + OpenSSLError());
  // The session takes over the inner half, used for both directions; FNetBIO stays ours to free.
  SSL_set_bio(FSSL, inner, inner);
  // An address is matched against the certificate's IP entries and sent without SNI, which carries
  // host names only.
  if (IsIPAddress(FTarget.Host)) {
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(FSSL), FTarget.Host.c_str());
  } else {
    // "*.example.org" may match, "w*.example.org" may not.
    SSL_set_hostflags(FSSL, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    SSL_set1_host(FSSL, FTarget.Host.c_str());
    SSL_set_tlsext_host_name(FSSL, FTarget.Host.c_str());
  }
  if (TLSCall([this] { return SSL_connect(FSSL); }) == 1) return;
  // Tells a refused certificate from other handshake failures, which leave the result at
  // X509_V_OK.
  long verify = SSL_get_verify_result(FSSL);
  std::string detail = OpenSSLError();
  ERR_clear_error();
  if (verify == X509_V_OK)
    throw EIdTLSError("TLS handshake with " + Where(FTarget) + " failed: " + detail);
  std::string reason = X509_verify_cert_error_string(verify);
  std::string head = "Certificate of " + Where(FTarget) + " refused: ";
  switch (verify) {
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      throw EIdTLSVerifyError(head + "name mismatch, it is not made out for " + FTarget.Host,
                              TIdCertificateFault::NameMismatch);
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
      throw EIdTLSVerifyError(head + "expired or not yet valid (" + reason + ")", TIdCertificateFault::Expired);
    default:
      throw EIdTLSVerifyError(head + "untrusted chain (" + reason + ")", TIdCertificateFault::UntrustedChain);
  }
}

// The deadline is not renewed by progress: a reply that trickles in for longer than ReadTimeoutMs
// still times out.
void TIdConnection::StartIO() {
  FInIO = true;
  FDeadline = TIdClock::now() + std::chrono::milliseconds(FTarget.ReadTimeoutMs);
}

void TIdConnection::WriteAll(std::string_view data) {
  if (!FSSL) {
    SendRaw(data.data(), data.size());
    return;
  }
  while (!data.empty()) {
    // SSL_write takes an int, so data goes in pieces of at most 1 MiB: 2.5 MiB as 1, 1 and 0.5.
    // TLSCall repeats the call with the same pointer and length, as OpenSSL demands of a retried
    // write.
    int chunk = data.size() > (1u << 20) ? (1 << 20) : static_cast<int>(data.size());
    int n = TLSCall([&] { return SSL_write(FSSL, data.data(), chunk); });
    if (n <= 0) {
      std::string why = OpenSSLError();
      ERR_clear_error();
      throw EIdSocketError("Connection to " + Where(FTarget) + " broke while sending: " + why);
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

// With TLS, a close notice and a bare end of the connection both come back as 0.
std::size_t TIdConnection::ReadSome(char* buffer, std::size_t size) {
  if (!FSSL) return RecvRaw(buffer, size);
  int chunk = size > (1u << 20) ? (1 << 20) : static_cast<int>(size);
  int n = TLSCall([&] { return SSL_read(FSSL, buffer, chunk); });
  if (n < 0) {
    std::string why = OpenSSLError();
    ERR_clear_error();
    throw EIdSocketError("Connection to " + Where(FTarget) + " broke while reading: " + why);
  }
  return static_cast<std::size_t>(n);
}

}  // namespace net
