// A server on 127.0.0.1 with its own content and cache folders, for the
// web layer's tests.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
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

  /// Replaces the controller's clock with one the test moves forward
  /// (ClockSeconds). It lives as long as the server, whose threads read it.
  void UseTestClock() {
    Controller->SetClock([this] { return ClockStart + std::chrono::seconds(ClockSeconds.load()); });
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
  std::chrono::steady_clock::time_point ClockStart = std::chrono::steady_clock::now();
  std::atomic<std::int64_t> ClockSeconds{0};
};

/// A running server with one session and a form of that session, for the
/// data URLs of controls: a control made on `Form` serves the requests that
/// carry the session's cookie (`AppID`). Changes to the controls run inside
/// `Bound`, which makes the session the thread's own.
class SessionFormTest : public WebServerTest {
 protected:
  void SetUp() override {
    WebServerTest::SetUp();
    StartServer();
    AppID = NewSession();
    Session = iw::GSessions().LookUp(AppID);
    ASSERT_TRUE(Session);
    Bound bind(Session.get());
    Form = rtl::Create<iw::TIWAppForm>(*Session);
    Form->SetName("MainForm");
  }
  void TearDown() override {
    if (Form) {
      Bound bind(Session.get());
      Form->Free();
    }
    Session.reset();
    WebServerTest::TearDown();
  }
  struct Bound {
    explicit Bound(iw::TIWApplication* ASession) { iw::gSetWebApplicationThreadVar(ASession); }
    ~Bound() { iw::gSetWebApplicationThreadVar(nullptr); }
  };
  /// What a control's data URL answered.
  struct TDataReply {
    int Status = 0;
    std::string Body, Type;
  };
  /// A post to a control's data URL as the page's scripts send it: the session's cookie and, unless told
  /// otherwise, its request token; a body of `AType`, or form fields.
  TDataReply PostData(const std::string& AUrl, const std::string& ABody, const char* AType, bool AToken = true) {
    return DataReply(Client().Post(AUrl, DataHeaders(AToken), ABody, AType));
  }
  TDataReply PostData(const std::string& AUrl, const httplib::Params& AFields, bool AToken = true) {
    return DataReply(Client().Post(AUrl, DataHeaders(AToken), AFields));
  }

  std::string AppID;
  iw::TIWApplicationPtr Session;
  iw::TIWAppForm* Form = nullptr;

 private:
  httplib::Headers DataHeaders(bool AToken) {
    httplib::Headers headers = CookieHeader(AppID);
    if (AToken) headers.insert({"X-IW-Token", Session->GetRequestToken()});
    return headers;
  }
  static TDataReply DataReply(const httplib::Result& ARes) {
    TDataReply r;
    if (!ARes) return r;
    r.Status = ARes->status;
    r.Body = ARes->body;
    r.Type = ARes->get_header_value("Content-Type");
    return r;
  }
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

/// A raw connection to the server on loopback from a chosen source address
/// (any of 127.0.0.0/8), for tests that hold a request half sent. Reads wait
/// at most 20 s, so a broken server fails the test instead of hanging it.
class TRawClient {
 public:
  TRawClient(int port, const char* from = "127.0.0.1") {
    Fd = ::socket(AF_INET, SOCK_STREAM, 0);
    timeval tv{20, 0};
    ::setsockopt(Fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &a.sin_addr);
    sockaddr_in to = a;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    Connected = ::bind(Fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                ::connect(Fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
  }
  ~TRawClient() { Close(); }
  TRawClient(const TRawClient&) = delete;
  TRawClient& operator=(const TRawClient&) = delete;

  bool Send(std::string_view data) {
    while (!data.empty()) {
      ssize_t n = ::send(Fd, data.data(), data.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  /// Reads one answer; answers its status (-1 when the connection ended
  /// first) and keeps its body and whether it said "Connection: close".
  /// The answer to a HEAD request has no body (`head`).
  int ReadAnswer(bool head = false) {
    std::size_t end;
    while ((end = FBuf.find("\r\n\r\n")) == std::string::npos)
      if (!Fill()) return -1;
    std::string text = FBuf.substr(0, end + 4);
    FBuf.erase(0, end + 4);
    std::size_t length = 0;
    auto cl = text.find("Content-Length: ");
    if (cl != std::string::npos && !head) length = std::stoul(text.substr(cl + 16));
    while (FBuf.size() < length)
      if (!Fill()) return -1;
    Body = FBuf.substr(0, length);
    FBuf.erase(0, length);
    Head = text;
    return text.size() > 12 ? std::stoi(text.substr(9, 3)) : -1;
  }

  /// Whether the server has closed the connection (reads what is left).
  bool ReadsEof() {
    char buf[4096];
    for (;;) {
      ssize_t n = ::recv(Fd, buf, sizeof buf, 0);
      if (n == 0) return true;
      if (n < 0) return errno == ECONNRESET;
    }
  }

  /// Whether something (data or the end) can be read right now.
  bool Readable(int timeoutMs = 0) const {
    pollfd p{Fd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
  }

  void Close() {
    if (Fd >= 0) ::close(Fd);
    Fd = -1;
  }

  int Fd = -1;
  bool Connected = false;
  std::string Head, Body;

 private:
  bool Fill() {
    char buf[4096];
    ssize_t n = ::recv(Fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    FBuf.append(buf, static_cast<std::size_t>(n));
    return true;
  }
  std::string FBuf;
};

/// Waits (bounded, like TGate) until `done` answers true.
inline bool WaitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 4000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

}  // namespace iwtest
