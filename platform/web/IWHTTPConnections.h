// The connection layer of the HTTP server: the listening socket, one poller
// thread that accepts connections and reads requests, and a pool of workers
// that serve complete requests.
//
// A connection holds a worker only while one of its requests is served:
// connections still sending their head or a body, and idle keep-alive
// connections, wait in the poller, each with a deadline, so slow clients cost
// a socket and a bounded buffer, never a thread. The one exception is short
// and bounded: a worker that answered a keep-alive request waits a moment
// (FollowUpWaitMicroseconds) for the connection's next request and serves it
// itself, so that a client's request after request costs one thread switch
// instead of two (a few workers at a time, and none while requests queue).
//
// A head must arrive within HeaderTimeout in full (else 408), with at most
// MaxHeaderCount header lines and MaxHeaderBytes bytes (else 431), no line
// longer than 8192 bytes with its CRLF (the request processor's own limit: a
// request line 414, a header line 431), every line ended by CRLF, a request
// line and header lines of the HTTP/1.1 syntax, and a framing the server
// reads one way only (else 400; a transfer coding other than chunked: 501). The body is then framed by the layer itself, for every
// method, so that where one request ends and the next begins never depends on
// whether a handler read the body: the poller reads a body up to
// BodyBufferSize bytes before the request goes to a worker, which reads the
// rest (half the workers at most read bodies; more such requests wait in the
// poller, unread, their wait not counted); either way a body must keep up
// MinBodyRate bytes a second after a grace time of BodyTimeout seconds (else
// 408). A body the answer did not
// read is dropped when it is all here, and the connection ends otherwise;
// a request the processor could not parse ends its connection too. Connections
// are capped in total and per client address (503); at the total cap the
// connection waiting longest for a request (idle keep-alive, or its head
// still arriving) is closed for the new one. Error answers
// and the ends of connections with unread data are followed by a lingering
// close, so that the client reads the answer before the socket goes.
//
// The complete request is then parsed, its body read and its answer written
// by cpp-httplib's request processing (THttpProcessor), which the server
// configures with its handlers.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "platform/web/IWServer.h"

namespace iw {
class THttpRequest;
}

namespace iw::detail {

/// What CheckRequestHead found at the start of a connection's data.
struct TIWHeadCheck {
  enum TResult { hcIncomplete, hcComplete, hcRefused };
  TResult Result = hcIncomplete;
  /// hcComplete: the length of the head with its closing empty line.
  std::size_t Length = 0;
  /// hcRefused: the status to answer (400, 414, 431, 501).
  int Status = 0;
  /// hcComplete: how the body after the head is framed.
  enum TBody { hbNone, hbLength, hbChunked };
  TBody Body = hbNone;
  std::uint64_t ContentLength = 0;  ///< of hbLength
  bool ExpectContinue = false;      ///< an HTTP/1.1 client waits for "100 Continue"
};

/// The longest request line and header line, with their CRLF, that the
/// request processor reads (cpp-httplib's fixed limits).
inline constexpr std::size_t kMaxRequestLineBytes = CPPHTTPLIB_REQUEST_URI_MAX_LENGTH;
inline constexpr std::size_t kMaxHeaderLineBytes = CPPHTTPLIB_HEADER_MAX_LENGTH;

/// Checks a request head (request line, header lines, empty line) at the
/// start of `data` against the limits and the framing rules above.
TIWHeadCheck CheckRequestHead(std::string_view data, int maxHeaderCount, int maxHeaderBytes);

/// Follows a request body's framing (a length, or the chunked coding with
/// its extensions and trailer fields) through the bytes as they arrive, to
/// find where the request ends. Chunk lines and the trailer section are
/// bounded by `maxLineBytes`; a chunk size of more than 15 hex digits is bad.
class TIWBodyFraming {
 public:
  void Reset(TIWHeadCheck::TBody kind, std::uint64_t length, std::size_t maxLineBytes);
  /// Takes bytes from the start of `data` as far as they belong to the body;
  /// answers how many.
  std::size_t Feed(std::string_view data);
  bool Done() const { return FState == fsDone; }
  bool Bad() const { return FState == fsBad; }

 private:
  enum TState { fsSize, fsExtension, fsSizeLF, fsData, fsDataCR, fsDataLF, fsTrailer, fsTrailerLine, fsTrailerLF,
                fsLastLF, fsDone, fsBad };
  TState FState = fsDone;
  bool FChunked = false;
  std::uint64_t FLeft = 0;
  int FDigits = 0;
  std::size_t FLine = 0, FMaxLine = 0;
};

/// Whether the body read of the current request on this thread failed at
/// its deadline (the server answers 408 then).
bool BodyTimedOut();

/// cpp-httplib's server used as the request processor of one connection's
/// stream: routing, bodies and answers. Its own accept loop does not serve:
/// httplib writes answer bodies only while its server runs, so Begin runs
/// that loop on a local socket whose connections are closed unserved.
class THttpProcessor : public httplib::Server {
 public:
  THttpProcessor();
  ~THttpProcessor() override;
  /// Serves one request from `stream`; answers false when the connection
  /// cannot go on. `connectionClosed` is set when the client asked for the
  /// connection to end.
  bool Process(httplib::Stream& stream, bool closeConnection, bool& connectionClosed) {
    return process_request(stream, closeConnection, connectionClosed, nullptr);
  }
  /// Seconds a read of a body or a write of an answer may wait.
  time_t ReadTimeout() const { return read_timeout_sec_; }
  time_t WriteTimeout() const { return write_timeout_sec_; }
  /// Puts the processor in the running state (before the first request) and
  /// out of it again.
  void Begin();
  void End();

 private:
  bool process_and_close_socket(socket_t sock) override;
  std::thread FLoop;
};

/// Reads a request's body through the HTTP library's reader into `request`:
/// a multipart form's fields and files (each file spooled, in memory up to
/// `inMemoryLimit` bytes, beyond it in a file under `tempDir`), or the raw
/// body (a URL-encoded form's fields read from it). Answers 0; 413 when the
/// body passes `limit` bytes; 400 when the library could not read it.
int ReadRequestBody(const httplib::ContentReader* reader, THttpRequest& request, std::int64_t limit,
                    std::int64_t inMemoryLimit, const std::string& tempDir);

/// The limits and the clock of the connection layer.
struct TIWConnectionSettings {
  std::string Host = "127.0.0.1";
  int Port = 0;  ///< 0: any free port
  int MinWorkers = 8, MaxWorkers = 256;
  int HeaderTimeout = 10;     ///< seconds for a whole head
  int KeepAliveTimeout = 5;   ///< seconds an idle keep-alive connection stays
  int KeepAliveMaxCount = 1000;
  /// Microseconds the worker that answered a keep-alive request waits for
  /// the connection's next one before handing it back to the poller (0: no
  /// wait).
  int FollowUpWaitMicroseconds = 1000;
  int MaxHeaderCount = 100, MaxHeaderBytes = 32768;
  int MaxConnections = 512, MaxConnectionsPerAddress = 64;  ///< 0: no cap per address
  /// Peers not counted by MaxConnectionsPerAddress: the reverse proxies, whose
  /// connections carry many visitors.
  TIWAddressList TrustedProxies;
  int BodyTimeout = 10;     ///< seconds of grace for a body before MinBodyRate applies
  int MinBodyRate = 1024;   ///< bytes a second a body keeps up on average (0: the whole body within BodyTimeout)
  std::size_t BodyBufferSize = 256 * 1024;  ///< body bytes the poller reads before a worker reads the rest
  std::function<std::chrono::steady_clock::time_point()> Now;  ///< steady_clock when empty
};


/// The listening socket, the poller and the workers.
class TIWConnections {
 public:
  /// Called on a worker thread by Serve's caller for a request the processor
  /// answered; answers whether the connection must close after it.
  using TCloseAfter = std::function<bool()>;

  TIWConnections(TIWConnectionSettings settings, THttpProcessor& processor, TCloseAfter closeAfter);
  ~TIWConnections();
  TIWConnections(const TIWConnections&) = delete;
  TIWConnections& operator=(const TIWConnections&) = delete;

  /// Binds and listens; answers the port, or -1 when the address cannot be
  /// bound.
  int Bind();
  /// Starts the poller and the workers.
  void Start();
  /// Stops accepting, closes waiting connections, lets requests in progress
  /// finish and joins every thread.
  void Stop();
  bool IsRunning() const;
  TIWConnectionStats GetStats() const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace iw::detail
