// The showcase's HTTP server, on the system's web framework (platform/web). It
// serves the home page, the component pages (static ones and forms with their
// callbacks), the web files folder and the system's data URLs on a loopback
// address.
#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace zq::demo {

/// Settings of one showcase server.
struct DemoServerOptions {
  std::string Host = "127.0.0.1"; ///< the address to listen on (IPv4 or IPv6, numeric)
  int Port = 8080;                ///< 0 picks a free port
  std::string WebFilesDir;        ///< the browser files served at "/", empty for none
  bool LogRequests = true;        ///< accepted for compatibility; the framework's server keeps no request log
  // Behind a reverse proxy (docs/deployment.md):
  std::string Route;              ///< the instance's session route ("" for none)
  std::string TrustedProxies;     ///< proxies whose X-Forwarded-* headers are read ("" for none)
  int MaxConnectionsPerAddress = -1;  ///< -1: the framework's default; 0: no limit
  int KeepAliveTimeout = -1;          ///< seconds; -1: the framework's default
  std::string URLBase;            ///< the path the showcase lives below ("/zq"), "" for the root
  std::string CacheDir;           ///< the cache folder; "" for the framework's default
};

/// A showcase server: Bind(), then Run() until Stop() is called from any thread.
class DemoServer {
 public:
  explicit DemoServer(DemoServerOptions options);
  ~DemoServer();
  DemoServer(const DemoServer&) = delete;
  DemoServer& operator=(const DemoServer&) = delete;

  /// Opens the listening socket; returns the port, or -1 when the address is taken or invalid.
  int Bind();
  /// Serves requests until Stop(); returns false when serving failed.
  bool Run();
  /// Ends Run() from any thread, also while Run() is still starting; returns once Run() has
  /// returned (in-flight requests finish first). Only for a bound server whose Run() is called.
  void Stop();
  /// The address a browser opens, e.g. "http://127.0.0.1:8080/".
  std::string Url() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> FImpl;
};

}  // namespace zq::demo
