// A loopback server (HTTP or HTTPS) with the pages the client tests ask for,
// recording every request it receives.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/IdHTTP.h"
#include "tests/platform/net/fixture/NetTestFixture.h"

namespace nettest {

/// One request as the server saw it.
struct TSeenRequest {
  std::string Method, Path, ContentType, Authorization, Custom, UserAgent, Accept, Body;
};

/// Pages:
///   GET  /text            "héllo wörld", UTF-8
///   GET  /latin1          "café" in ISO-8859-1
///   GET  /bytes           binary bytes (NUL, CR LF, "--", 0xFF)
///   POST|PUT /echo        "ok"; the raw body is recorded
///   POST /form            multipart parsed by the server: "field=value" lines and file contents
///   GET  /status/N        status N, body "status N"
///   ANY  /redirect/N?to=U status N, Location U
///   GET  /loop            302 to itself
///   GET  /size/N          N bytes with Content-Length; /chunked/N the same in chunks
class TClientTestServer {
 public:
  /// Starts the server at once.
  explicit TClientTestServer(bool secure);
  std::string Url(std::string_view path) const { return FServer->Url(path); }
  std::string LocalhostUrl(std::string_view path) const { return FServer->LocalhostUrl(path); }
  std::vector<TSeenRequest> Seen() const {
    std::lock_guard lock(FMutex);
    return FSeen;
  }

 private:
  void Record(const httplib::Request& req, std::string body);

  std::unique_ptr<TLoopbackServer> FServer;
  mutable std::mutex FMutex;
  std::vector<TSeenRequest> FSeen;
};

/// The class name of what `f` raises ("" when it raises nothing).
template <class F>
std::string RaisedClass(F&& f, std::string* message = nullptr) {
  try {
    f();
  } catch (const rtl::Exception& e) {
    if (message) *message = e.Message();
    return e.ClassName();
  }
  return "";
}

}  // namespace nettest
