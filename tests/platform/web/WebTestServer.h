// A server on 127.0.0.1 with its own content and cache folders, for the
// web layer's tests.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWRequestDispatcher.h"
#include "platform/web/IWServer.h"
#include "platform/web/IWServerControllerBase.h"

namespace iwtest {

/// A dispatcher whose page answer is a test's function (default: "page").
class TTestDispatcher : public iw::TIWRequestDispatcher {
 public:
  std::function<void(iw::TIWApplication&, iw::THttpRequest&, iw::THttpReply&, iw::TIWRequestKind)> OnExecute;
  void Execute(iw::TIWApplication& s, iw::THttpRequest& rq, iw::THttpReply& rp,
               iw::TIWRequestKind kind) override {
    if (OnExecute) OnExecute(s, rq, rp, kind);
    else rp.WriteString("page");
  }
};

/// The AppID of the session cookie a reply sets ("" when none).
inline std::string SessionCookie(const httplib::Result& res) {
  if (!res) return "";
  for (const auto& [name, value] : res->headers) {
    if (name != "Set-Cookie") continue;
    std::string prefix = std::string(iw::IW_SESSION_COOKIE) + "=";
    if (value.rfind(prefix, 0) == 0) return value.substr(prefix.size(), value.find(';') - prefix.size());
  }
  return "";
}

inline httplib::Headers CookieHeader(const std::string& appID) {
  return {{"Cookie", std::string(iw::IW_SESSION_COOKIE) + "=" + appID}};
}

class WebServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = std::filesystem::temp_directory_path() /
           ("iwtest-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()));
    std::filesystem::create_directories(Root / "www");
    std::filesystem::create_directories(Root / "cache");
    Controller = std::make_unique<iw::TIWServerControllerBase>();
    Controller->SetContentPath((Root / "www").string());
    Controller->SetCacheDir((Root / "cache").string());
    Controller->SetPort(0);
    Dispatcher = std::make_shared<TTestDispatcher>();
    Controller->SetDispatcher(Dispatcher);
    Settings.MinWorkers = 2;
    Settings.SessionSweepInterval = 0;
  }

  void StartServer() {
    Server = std::make_unique<iw::TIWServer>(*Controller, Settings);
    Server->Start();
  }

  void TearDown() override {
    Server.reset();
    Controller.reset();
    std::error_code ec;
    std::filesystem::remove_all(Root, ec);
  }

  httplib::Client Client() {
    httplib::Client c("127.0.0.1", Server->GetPort());
    c.set_read_timeout(30, 0);
    return c;
  }

  void WriteFile(const std::string& rel, const std::string& data) {
    auto p = Root / "www" / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << data;
  }

  /// Starts a session with a page request and answers its AppID.
  std::string NewSession() {
    auto res = Client().Get("/");
    EXPECT_TRUE(res);
    return SessionCookie(res);
  }

  static int& Counter() {
    static int n = 0;
    return n;
  }

  std::filesystem::path Root;
  std::unique_ptr<iw::TIWServerControllerBase> Controller;
  std::shared_ptr<TTestDispatcher> Dispatcher;
  iw::TIWServerSettings Settings;
  std::unique_ptr<iw::TIWServer> Server;
};

/// A one-shot signal; waits are bounded so a broken server fails the test
/// instead of hanging it.
class TGate {
 public:
  void Open() {
    std::lock_guard l(M);
    Opened = true;
    C.notify_all();
  }
  bool Wait(int seconds = 20) {
    std::unique_lock l(M);
    return C.wait_for(l, std::chrono::seconds(seconds), [&] { return Opened; });
  }

 private:
  std::mutex M;
  std::condition_variable C;
  bool Opened = false;
};

}  // namespace iwtest
