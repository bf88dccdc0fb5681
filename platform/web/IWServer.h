// The stand-alone HTTP server of the web framework.
//
// Connections (IWHTTPConnections.h): one poller thread accepts connections
// and reads request heads; a complete request goes to a worker of a pool that
// grows when every worker is busy. Connections that are still sending their
// head and idle keep-alive connections hold no worker. The controller's
// connection settings bound them: a head must arrive in full within
// HeaderTimeout (else 408), with at most MaxHeaderCount lines and
// MaxHeaderBytes bytes (else 431), in lines ended by CRLF (a bare LF: 400)
// of the HTTP/1.1 syntax, none longer than 8192 bytes with its CRLF (a
// request line 414, a header line 431); two Content-Length headers, one
// that is not plain digits, or one with Transfer-Encoding, are refused (400),
// as is a coding other than one final chunked (501, or 400). The connection
// layer frames every body itself, whatever the method and whether a handler
// reads it: the poller reads up to BodyBufferSize bytes of it, at
// MinBodyRate after BodyTimeout (else 408), and an unread body is dropped or
// ends the connection; so does a request the HTTP library could not parse. At most
// MaxConnections connections are open, at most MaxConnectionsPerAddress from
// one client address (else 503), and at the total cap the connection that
// has waited longest for a request (idle keep-alive, or its head still
// arriving) is closed for a new one. cpp-httplib parses the
// complete request, reads its body and writes the answer.
//
// Request flow (on the worker thread):
//
//  1. A fresh TIWRequestContext is installed on the worker thread
//     (IWRequestContext.h) with the THttpRequest built from the wire and an
//     empty THttpReply; it is cleared when the request ends. Methods other
//     than GET, HEAD and POST are answered 405.
//  2. The path must start with the controller's URL base, which is removed.
//     A decoded path with a ".." segment, a backslash or a NUL is refused (403).
//  3. Session-in-URL: a first segment of 32 hex digits is taken as the AppID
//     and removed. Otherwise the AppID comes from the IW_SESSIONID cookie
//     (the name matched exactly).
//  4. "/$/cache/<token>/<name>": a file of the application file cache
//     (IWAppCache.h), served without a session.
//  5. A content handler registered for the path (IWContent.h): the body is
//     read within the handler's limit, the session (if any; started for a
//     GET or HEAD when the handler asks for it) is bound to the thread but
//     not locked, and TContentBase::Execute answers. A handler that answers
//     false falls through to 6.
//  6. GET/HEAD of a file: "/imgcache/..." and "/userimgcache/..." from the
//     cache folder, anything else from the content path, with the MIME type
//     of TIWMimeTypes, ranges (206/416) and conditional requests (304).
//  7. The dispatcher (IWRequestDispatcher.h) when it accepts the path: it
//     classifies the request (page, callback, submit). The session is looked
//     up; only a page request starts one (an unknown or expired AppID gets a
//     new session with new ids; at the controller's MaxSessions an idle
//     session gives way: the oldest never-used one, else the least recently
//     used one of the network holding most (if more than the visitor's own),
//     else 503 "Server Busy!"; beyond the visitor's address's MaxSessionsPerAddress or
//     NewSessionsPerAddress: 429); a callback or submit without a session goes to
//     TIWRequestDispatcher::ExecuteWithoutSession, which runs nothing and
//     sets no cookie. The session is bound to the thread and locked for at
//     most the controller's SessionLockTimeout (else 503 "Server Busy!"),
//     its IsCallBack flag is set from the kind, and
//     TIWRequestDispatcher::Execute answers. This is where the page layer
//     hooks in: it installs its own dispatcher subclass.
//  8. Anything else: 404.
//
// Every answer carries "X-Content-Type-Options: nosniff", "X-Frame-Options:
// SAMEORIGIN" and "Content-Security-Policy: frame-ancestors 'self'" unless
// the reply set these headers itself.
//
// Answers are compressed by the server, never by the HTTP library
// (IWCompression.h): text answers of a compressible type and at least the
// controller's CompressionMinSize bytes, in the coding the request's
// Accept-Encoding prefers, at the controller's BrotliQuality or GzipLevel,
// with "Vary: Accept-Encoding". Whole files (static files, sent files) come
// from a cache of compressed copies, one per file version, bounded by
// CompressedFilesCacheSize; their ETag gets "-br" or "-gz" appended, and
// either tag validates the file in If-None-Match. Ranges, streams and
// answers that set their own Content-Encoding go as they are.
//
// Request bodies above the in-memory limit go to temporary files (uploaded
// files of multipart posts too); bodies above the limit (the server's, or the
// content handler's own) are answered 413 and the connection is closed.
// Waiting requests never starve other sessions: the worker pool grows up to
// its maximum when every worker is busy, and lock waits time out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/web/IWServerControllerBase.h"

namespace iw {

/// Connections of a running server, by state.
struct TIWConnectionStats {
  int Open = 0;  ///< every open connection
  int Idle = 0;  ///< waiting for a request of which nothing arrived yet
  int Busy = 0;  ///< one of its requests is being served
  /// Of the busy ones: answered, their worker waiting for the next request.
  int FollowUp = 0;
  /// Receiving a request body in the poller (no worker yet).
  int Receiving = 0;
};

/// Tuning of the HTTP server.
struct TIWServerSettings {
  /// Workers started with the server.
  int MinWorkers = 8;
  /// Workers the pool may grow to when all are busy (each request being
  /// served holds one).
  int MaxWorkers = 256;
  /// Seconds an idle keep-alive connection stays open.
  int KeepAliveTimeout = 5;
  /// Requests served on one connection before it is closed.
  int KeepAliveMaxCount = 1000;
  /// Microseconds a worker that answered a keep-alive request waits for the
  /// connection's next request and serves it itself (0: the connection goes
  /// back to the poller at once).
  int FollowUpWaitMicroseconds = 1000;
  /// Seconds one read of a request body, or one write of an answer, may wait
  /// (the head has its own total deadline, the controller's HeaderTimeout).
  int ReadTimeout = 10;
  /// Seconds of grace a request body has before MinBodyRate applies: a body
  /// that falls behind both is answered 408 and its connection ends.
  int BodyTimeout = 10;
  /// Bytes a second a request body keeps up on average after BodyTimeout
  /// (0: the whole body arrives within BodyTimeout).
  int MinBodyRate = 1024;
  /// Bytes of a request body read before the request takes a worker (which
  /// reads the rest): smaller bodies arrive in full without holding one.
  std::int64_t BodyBufferSize = 256 * 1024;
  /// Largest request body in bytes, unless a content handler says otherwise.
  std::int64_t MaxBodySize = 16 * 1024 * 1024;
  /// Bodies and uploaded files up to this many bytes stay in memory.
  std::int64_t InMemoryBodyLimit = 1024 * 1024;
  /// Folder of temporary body files ("" = the cache folder's "upload/").
  std::string TempPath;
  /// Seconds between sweeps for expired sessions and the folders of ended
  /// sessions (0: no sweeping thread).
  int SessionSweepInterval = 10;
  /// Bytes of freed memory each heap of the process keeps for reuse instead
  /// of handing it back to the system at once (0: the C library's own
  /// policy). A page or answer then renders into memory the previous one
  /// freed instead of faulting in fresh pages. Blocks of this size (at most
  /// 32 MiB) and more come from, and go back to, the system directly. Applied by Start; it is
  /// a process-wide setting, and the last server started sets it.
  std::int64_t RetainedFreeMemory = 64 * 1024 * 1024;
};

/// The HTTP server. It serves the application of a server controller:
///
///     iw::TIWServerControllerBase controller;
///     controller.SetContentPath("www");
///     controller.SetPort(8888);
///     controller.SetMainFormFactory([](iw::TIWApplication& s) { return new TMainForm(s); });
///     iw::TIWServer server(controller);
///     server.Start();   // or server.Run() to serve until SIGINT/SIGTERM
class TIWServer {
 public:
  explicit TIWServer(TIWServerControllerBase& controller, TIWServerSettings settings = {});
  /// Stops the server (see Stop).
  ~TIWServer();
  TIWServer(const TIWServer&) = delete;
  TIWServer& operator=(const TIWServer&) = delete;

  /// Binds the controller's address and port and serves on background
  /// threads. Throws rtl::EOSError when the address cannot be bound.
  void Start();
  /// Stops accepting connections, lets running requests finish and joins
  /// all threads. Sessions stay (they end with the controller).
  void Stop();
  /// Starts, waits for SIGINT or SIGTERM, stops.
  void Run();
  /// The port actually bound (the chosen one when the controller said 0).
  int GetPort() const;
  bool IsRunning() const;
  const TIWServerSettings& GetSettings() const;
  /// The open connections by state (monitoring and tests).
  TIWConnectionStats GetConnectionStats() const;

  /// Serves a content folder with a main form on a port of 127.0.0.1 until
  /// SIGINT or SIGTERM: the few lines a demo program needs.
  static void Run(const std::string& contentPath, int port, TIWMainFormFactory mainForm);

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace iw
