// The stand-alone HTTP server of the web framework (on cpp-httplib).
//
// Request flow (one worker thread per connection, keep-alive):
//
//  1. A fresh TIWRequestContext is installed on the worker thread
//     (IWRequestContext.h) with the THttpRequest built from the wire and an
//     empty THttpReply; it is cleared when the request ends.
//  2. The path must start with the controller's URL base, which is removed.
//     A decoded path with a ".." segment, a backslash or a NUL is refused (403).
//  3. Session-in-URL: a first segment of 32 hex digits is taken as the AppID
//     and removed. Otherwise the AppID comes from the IW_SESSIONID cookie.
//     What remains is the application path (TIWRequestContext::AppPath).
//  4. "/$/cache/<token>/<name>": a file of the application file cache
//     (IWAppCache.h), served without a session.
//  5. A content handler registered for the path (IWContent.h): the body is
//     read within the handler's limit, the session (if any; started when the
//     handler asks for it) is bound to the thread but not locked, and
//     TContentBase::Execute answers. A handler that answers false falls
//     through to 6.
//  6. GET/HEAD of a file: "/imgcache/..." and "/userimgcache/..." from the
//     cache folder, anything else from the content path, with the MIME type
//     of TIWMimeTypes, ranges (206/416) and conditional requests (304).
//  7. The dispatcher (IWRequestDispatcher.h) when it accepts the path: the
//     session is looked up or started (an unknown or expired AppID always
//     gets a new session with new ids), bound to the thread, and locked for
//     at most the controller's SessionLockTimeout (else 503 "Server Busy!");
//     the dispatcher classifies the request (page, callback, submit), the
//     session's IsCallBack flag is set from the kind, and
//     TIWRequestDispatcher::Execute answers. This is where the page layer
//     hooks in: it installs its own dispatcher subclass.
//  8. Anything else: 404.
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

/// Tuning of the HTTP server.
struct TIWServerSettings {
  /// Workers started with the server.
  int MinWorkers = 8;
  /// Workers the pool may grow to when all are busy (each open keep-alive
  /// connection holds one).
  int MaxWorkers = 256;
  /// Seconds an idle keep-alive connection stays open.
  int KeepAliveTimeout = 5;
  /// Requests served on one connection before it is closed.
  int KeepAliveMaxCount = 100;
  /// Seconds to wait for a client's data.
  int ReadTimeout = 10;
  /// Largest request body in bytes, unless a content handler says otherwise.
  std::int64_t MaxBodySize = 16 * 1024 * 1024;
  /// Bodies and uploaded files up to this many bytes stay in memory.
  std::int64_t InMemoryBodyLimit = 1024 * 1024;
  /// Folder of temporary body files ("" = the cache folder's "upload/").
  std::string TempPath;
  /// Seconds between sweeps for expired sessions (0: no sweeping thread).
  int SessionSweepInterval = 10;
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

  /// Serves a content folder with a main form on a port of 127.0.0.1 until
  /// SIGINT or SIGTERM: the few lines a demo program needs.
  static void Run(const std::string& contentPath, int port, TIWMainFormFactory mainForm);

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace iw
