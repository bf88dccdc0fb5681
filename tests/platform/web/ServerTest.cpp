// The server on loopback: static files, ranges, content handlers, sessions
// and their lock, bodies and limits.
#include <gmock/gmock.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <chrono>
#include <thread>

#include "platform/web/IWAppCache.h"
#include "platform/web/IWContent.h"
#include "platform/web/IWMimeTypes.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWRequestContext.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;
using ::testing::Not;

using namespace iw;
using namespace iwtest;

namespace {

/// A content handler made of a function.
class TFnHandler : public TContentBase {
 public:
  using Fn = std::function<bool(THttpRequest&, THttpReply&, const std::string&, TIWApplication*, THttpFields&)>;
  // The paths the tests register have no file behind them, so the handler is told not to ask for
  // one.
  explicit TFnHandler(Fn fn) : FFn(std::move(fn)) { SetFileMustExist(false); }
  bool Execute(THttpRequest& rq, THttpReply& rp, const std::string& path, TIWApplication* s,
               THttpFields& params) override {
    return FFn(rq, rp, path, s, params);
  }

 private:
  Fn FFn;
};

/// Registers a handler for the life of a test.
struct THandlerReg {
  // Kept because the destructor must remove the same path that the constructor added.
  std::string Path;
  THandlerReg(std::string path, TFnHandler::Fn fn, std::int64_t maxBody = -1) : Path(std::move(path)) {
    auto h = std::make_unique<TFnHandler>(std::move(fn));
    h->SetMaxBodySize(maxBody);
    // Ownership moves into the registry here and `h` is empty afterwards, so the body limit has to
    // be set before this line.
    THandlers::Add(Path, "", std::move(h));
  }
  // Many of the handlers hold references to locals of their test. Locals are destroyed in reverse
  // order of declaration, so what a lambda captures must be declared before its THandlerReg: the
  // handler is then unregistered while those variables still exist.
  ~THandlerReg() { THandlers::Remove(Path); }
};

// Waits until a session has `n` requests in the framework (they are then
// queued on its lock); bounded like TGate.
/// Waits until `n` requests are inside the session (or gives up after a
/// deadline far beyond any machine's start of a few threads): a count of
/// yields ends at once on an idle core, before the clients connected.
bool WaitActive(TIWApplication& s, int n) {
  // The steady clock is independent of the test clock that some tests move by hand, so the
  // deadline is always real time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (s.GetActiveRequests() < n && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The count is read once more after the loop, so reaching `n` just at the deadline still counts
  // as success. False means the wait gave up, and callers should assert on the result.
  return s.GetActiveRequests() >= n;
}

}  // namespace

TEST_F(WebServerTest, StaticFilesComeWithTheirMimeType) {
  // The last case has an extension the server does not know and must fall back to the general
  // binary type.
  struct Case { const char* File; const char* Type; } cases[] = {
      {"css/site.css", "text/css"}, {"js/app.js", "text/javascript"},
      {"img/logo.png", "image/png"}, {"index.html", "text/html"}, {"data.unknownext", "application/octet-stream"}};
  for (const auto& c : cases) WriteFile(c.File, std::string("content of ") + c.File);
  StartServer();
  auto cli = Client();
  for (const auto& c : cases) {
    auto res = cli.Get((std::string("/") + c.File).c_str());
    ASSERT_TRUE(res) << c.File;
    EXPECT_EQ(200, res->status) << c.File;
    EXPECT_EQ(c.Type, res->get_header_value("Content-Type")) << c.File;
    EXPECT_EQ(std::string("content of ") + c.File, res->body);
  }
  EXPECT_EQ(404, cli.Get("/missing.css")->status);
}

TEST_F(WebServerTest, PathsThatLeaveTheContentFolderAreRefused) {
  // Root is the parent of the served folder `www`, so this file lies one level above anything a
  // URL may reach. Its text is the marker searched for in each answer.
  std::ofstream(Root / "secret.txt") << "SECRET";
  WriteFile("sub/ok.txt", "ok");
  // The link makes `/escape/secret.txt` lead out of `www` without any dots in the path. Checking
  // the text of the path alone would let it through; the place it resolves to has to be checked as
  // well.
  std::filesystem::create_directory_symlink(Root, Root / "www" / "escape");
  StartServer();
  auto cli = Client();
  // The same escape in several spellings: plain dots, dots as %2e in both cases, the slash as %2f,
  // the backslash as %5c, dots encoded twice (%252e decodes once to %2e), the link, and a zero
  // byte behind a valid name. In `/sub/../../secret.txt` the first `..` only returns to `www`, and
  // the second one leaves it.
  const char* targets[] = {"/../secret.txt",          "/sub/../../secret.txt",
                           "/%2e%2e/secret.txt",      "/%2E%2E/secret.txt",
                           "/sub/%2e%2e/%2e%2e/secret.txt", "/..%2fsecret.txt",
                           "/sub/..%5c..%5csecret.txt", "/%252e%252e/secret.txt",
                           "/escape/secret.txt",      "/sub/ok.txt%00.png"};
  for (const char* t : targets) {
    auto res = cli.Get(t);
    ASSERT_TRUE(res) << t;
    // The exact refusal code is left open. What matters is that it is no 200 and, on the next
    // line, that an error page does not carry the secret either.
    EXPECT_NE(200, res->status) << t;
    EXPECT_THAT(res->body, Not(HasSubstr("SECRET"))) << t;
  }
  // The counterpart to the last target: the same file without `%00.png` is served, so that refusal
  // came from the suffix and not from a missing file.
  EXPECT_EQ(200, cli.Get("/sub/ok.txt")->status);
}

TEST_F(WebServerTest, RangeRequestsAnswerThePartAsked) {
  std::string data;
  // The alphabet repeats every 26 bytes, so a range that is off by one shows in the body: offset
  // 10 is 'k', and the last five bytes, 995 to 999, are "hijkl".
  for (int i = 0; i < 1000; ++i) data += static_cast<char>('a' + i % 26);
  WriteFile("big.txt", data);
  StartServer();
  auto cli = Client();
  // Both ends of a range are inclusive, so 10-19 is ten bytes. An open end runs to byte 999, -5
  // means the last five bytes, and an end past the file is cut to 999. A start at 1000 lies behind
  // the last byte and gives 416 with the size alone. A request for several ranges is answered with
  // the whole file and no Content-Range.
  struct Case { const char* Range; int Status; std::string Body; const char* ContentRange; } cases[] = {
      {"bytes=10-19", 206, data.substr(10, 10), "bytes 10-19/1000"},
      {"bytes=990-", 206, data.substr(990), "bytes 990-999/1000"},
      {"bytes=-5", 206, data.substr(995), "bytes 995-999/1000"},
      {"bytes=995-5000", 206, data.substr(995), "bytes 995-999/1000"},
      {"bytes=1000-", 416, "", "bytes */1000"},
      {"bytes=0-1,5-6", 200, data, ""},
  };
  for (const auto& c : cases) {
    auto res = cli.Get("/big.txt", {{"Range", c.Range}});
    ASSERT_TRUE(res) << c.Range;
    EXPECT_EQ(c.Status, res->status) << c.Range;
    EXPECT_EQ(c.Body, res->body) << c.Range;
    EXPECT_EQ(c.ContentRange, res->get_header_value("Content-Range")) << c.Range;
  }
  // A stale If-Range gets the whole file.
  auto res = cli.Get("/big.txt", {{"Range", "bytes=0-1"}, {"If-Range", "\"other\""}});
  // The tag "other" is not the file's ETag, so the client's first part may belong to different
  // content. Sending bytes 0-1 could then mix two versions, hence the 200 with everything.
  EXPECT_EQ(200, res->status);
  EXPECT_EQ(data, res->body);
}

TEST_F(WebServerTest, ConditionalGetAnswers304) {
  WriteFile("a.js", "var a;");
  StartServer();
  auto cli = Client();
  auto first = cli.Get("/a.js");
  std::string etag = first->get_header_value("ETag");
  // An empty tag would turn the If-None-Match request below into a test of nothing.
  ASSERT_FALSE(etag.empty());
  auto again = cli.Get("/a.js", {{"If-None-Match", etag}});
  EXPECT_EQ(304, again->status);
  EXPECT_TRUE(again->body.empty());
  // The server's own Last-Modified value comes back unchanged, so an equal time must count as not
  // modified.
  EXPECT_EQ(304, cli.Get("/a.js", {{"If-Modified-Since", first->get_header_value("Last-Modified")}})->status);
  EXPECT_EQ(200, cli.Get("/a.js", {{"If-None-Match", "\"old\""}})->status);
}

TEST_F(WebServerTest, ContentHandlerAnswersUnderTheDataPath) {
  std::string seenPath, seenParam;
  THandlerReg reg("/IWZQJQ/", [&](THttpRequest& rq, THttpReply& rp, const std::string&, TIWApplication* s,
                                  THttpFields& params) {
    seenPath = rq.GetPath();
    seenParam = params.Values("x");
    // While the handler runs, the thread's current request must be the very object passed in, not
    // a copy.
    EXPECT_EQ(CurrentHTTPRequestInfo(), &rq);
    rp.SetContentType("application/json");
    rp.WriteString(s ? "{\"session\":true}" : "{\"session\":false}");
    return true;
  });
  StartServer();
  // No cookie is sent, so the handler gets a null session and is still run. The path is longer
  // than the registered "/IWZQJQ/", which therefore matches as a prefix.
  auto res = Client().Get("/IWZQJQ/ID0123Actionload?x=1");
  ASSERT_TRUE(res);
  EXPECT_EQ(200, res->status);
  EXPECT_EQ("{\"session\":false}", res->body);
  EXPECT_EQ("application/json", res->get_header_value("Content-Type"));
  EXPECT_EQ("/IWZQJQ/ID0123Actionload", seenPath);
  EXPECT_EQ("1", seenParam);
  // This is read on the test's own thread, which served no request; the worker's current request
  // must not show up here.
  EXPECT_EQ(nullptr, CurrentHTTPRequestInfo());
}

TEST_F(WebServerTest, HandlerThatLocksItsOwnSessionDoesNotDeadlock) {
  THandlerReg reg("/IWZQJQ/", [&](THttpRequest&, THttpReply& rp, const std::string&, TIWApplication* s,
                                  THttpFields&) {
    if (!s) return false;
    s->Lock();
    // Each successful TryLock counts as one more hold. The handler takes two holds and gives back
    // two, one on the next line and one after writing; with one Unlock missing, the session would
    // stay locked for later requests.
    EXPECT_TRUE(s->TryLock());  // re-entrant for the holder
    s->Unlock();
    EXPECT_EQ(s, gGetWebApplicationThreadVar());
    rp.WriteString("locked " + s->GetAppID());
    s->Unlock();
    return true;
  });
  StartServer();
  std::string appID = NewSession();
  auto res = Client().Get("/IWZQJQ/x", CookieHeader(appID));
  ASSERT_TRUE(res);
  EXPECT_EQ("locked " + appID, res->body);
}

TEST_F(WebServerTest, RequestsOfOneSessionRunOneAfterTheOther) {
  StartServer();
  std::string appID = NewSession();
  auto session = GSessions().LookUp(appID);
  ASSERT_TRUE(session);
  TGate firstInside, releaseFirst;
  std::atomic<int> inside{0}, maxInside{0}, calls{0};
  std::vector<int> order;
  std::mutex orderLock;
  Dispatcher->OnExecute = [&](TIWApplication&, THttpRequest& rq, THttpReply& rp, TIWRequestKind) {
    // If two requests of the session overlapped, the second would read 2 here while the first is
    // still parked at its gate, and `maxInside` would end as 2 instead of 1.
    int now = ++inside;
    maxInside = std::max(maxInside.load(), now);
    // std::stoi throws when `n` is absent, so each request that reaches this hook has to carry it.
    int n = std::stoi(rq.GetQueryFields().Values("n"));
    { std::lock_guard l(orderLock); order.push_back(n); }
    if (n == 1) {
      firstInside.Open();
      releaseFirst.Wait();
    }
    ++calls;
    --inside;
    rp.WriteString("ok");
  };
  auto first = std::async(std::launch::async, [&] { return Client().Get("/?n=1", CookieHeader(appID))->status; });
  // The second request is sent only once the first is known to hold the session. Without this wait
  // either could arrive first and the expected order {1, 2} would be a matter of luck.
  ASSERT_TRUE(firstInside.Wait());
  auto second = std::async(std::launch::async, [&] { return Client().Get("/?n=2", CookieHeader(appID))->status; });
  ASSERT_TRUE(WaitActive(*session, 2));  // the second is in, waiting for the lock
  // The first request is parked before `++calls` and the second must not have entered the hook, so
  // nothing can be counted yet.
  EXPECT_EQ(0, calls.load());
  releaseFirst.Open();
  EXPECT_EQ(200, first.get());
  EXPECT_EQ(200, second.get());
  EXPECT_EQ(1, maxInside.load());
  EXPECT_EQ((std::vector<int>{1, 2}), order);
}

TEST_F(WebServerTest, TwoSessionsRunSideBySide) {
  StartServer();
  std::string a = NewSession(), b = NewSession();
  ASSERT_NE(a, b);
  TGate aInside, bInside;
  // If the server ran sessions one after the other, the first hook would wait for a gate that
  // nobody can open. That wait is bounded and then returns false, so the test fails with "alone"
  // instead of hanging.
  Dispatcher->OnExecute = [&](TIWApplication& s, THttpRequest&, THttpReply& rp, TIWRequestKind) {
    // Each waits for the other to be inside too: only parallel runs finish.
    if (s.GetAppID() == a) { aInside.Open(); rp.WriteString(bInside.Wait() ? "both" : "alone"); }
    else { bInside.Open(); rp.WriteString(aInside.Wait() ? "both" : "alone"); }
  };
  auto ra = std::async(std::launch::async, [&] { return Client().Get("/", CookieHeader(a))->body; });
  auto rb = std::async(std::launch::async, [&] { return Client().Get("/", CookieHeader(b))->body; });
  EXPECT_EQ("both", ra.get());
  EXPECT_EQ("both", rb.get());
}

TEST_F(WebServerTest, WaitingRequestsOfOneSessionDoNotStarveAnother) {
  // The pool starts smaller than the five requests that will block in session `a`, so it has to
  // grow before `b` can be served. The maximum of 32 leaves ample room for these six requests.
  Settings.MinWorkers = 2;
  Settings.MaxWorkers = 32;
  StartServer();
  std::string a = NewSession(), b = NewSession();
  auto sessionA = GSessions().LookUp(a);
  TGate aInside, releaseA;
  Dispatcher->OnExecute = [&](TIWApplication& s, THttpRequest&, THttpReply& rp, TIWRequestKind) {
    if (s.GetAppID() == a) {
      aInside.Open();
      releaseA.Wait();
    }
    rp.WriteString(s.GetAppID() == a ? "a" : "b");
  };
  std::vector<std::future<int>> waiting;
  waiting.push_back(std::async(std::launch::async, [&] { return Client().Get("/", CookieHeader(a))->status; }));
  // One request must be inside the hook, and so hold the session, before the other four are sent;
  // those then queue on the lock.
  ASSERT_TRUE(aInside.Wait());
  for (int i = 0; i < 4; ++i)
    waiting.push_back(std::async(std::launch::async, [&] { return Client().Get("/", CookieHeader(a))->status; }));
  ASSERT_TRUE(WaitActive(*sessionA, 5));  // more waiting than the two first workers
  auto res = Client().Get("/", CookieHeader(b));
  ASSERT_TRUE(res);
  EXPECT_EQ("b", res->body);
  // Opened only after `b` has its answer, which proves that `b` did not need `a` to finish. It
  // must precede the loop below, whose futures become ready only when the requests of `a` are
  // through.
  releaseA.Open();
  for (auto& f : waiting) EXPECT_EQ(200, f.get());
}

TEST_F(WebServerTest, LockWaitTimesOutWithServerBusy) {
  Controller->SetSessionLockTimeout(50);
  StartServer();
  std::string a = NewSession();
  auto session = GSessions().LookUp(a);
  // The lock is re-entrant for its holder only. The test's thread holds it while a worker thread
  // serves the request, so the worker really has to wait.
  session->Lock();  // somebody else works on the session
  auto res = Client().Get("/", CookieHeader(a));
  // Released before any assertion, because a failing ASSERT returns from the test at once and
  // would leave the session locked.
  session->Unlock();
  ASSERT_TRUE(res);
  EXPECT_EQ(503, res->status);
  EXPECT_EQ("Server Busy!", res->body);
  // With the lock free again, the same cookie is served: running into the timeout has not spoiled
  // the session for later requests.
  EXPECT_EQ(200, Client().Get("/", CookieHeader(a))->status);
}

TEST_F(WebServerTest, MadeUpOrExpiredSessionIdGetsANewOne) {
  UseTestClock();
  Controller->SetSessionTimeout(10);
  StartServer();
  // It has the 32-character shape of a real id, so it is turned down for being unknown and not for
  // its form.
  const std::string madeUp = "0123456789ABCDEF0123456789ABCDEF";
  auto res = Client().Get("/", CookieHeader(madeUp));
  std::string fresh = SessionCookie(res);
  EXPECT_EQ(32u, fresh.size());
  EXPECT_NE(madeUp, fresh);
  // The made-up id must not be adopted either: a client cannot choose the id of its session.
  EXPECT_EQ(nullptr, GSessions().LookUp(madeUp));

  // A known session keeps its id: no new cookie.
  EXPECT_EQ("", SessionCookie(Client().Get("/", CookieHeader(fresh))));

  // The timeout counts in minutes and the test clock in seconds: 11 * 60 = 660 seconds is past the
  // 600 allowed since the last use at 0. ExpireSessions is not called by the test; the request
  // that brings the old id must itself end up with a new session.
  ClockSeconds = 11 * 60;
  std::string after = SessionCookie(Client().Get("/", CookieHeader(fresh)));
  EXPECT_EQ(32u, after.size());
  EXPECT_NE(fresh, after);
}

TEST_F(WebServerTest, ExpiredSessionIsGoneWithItsFolder) {
  UseTestClock();
  Controller->SetSessionTimeout(5);
  StartServer();
  std::string appID = NewSession();
  // The browser comes back: the session timeout applies, not the grace time.
  ASSERT_EQ(200, Client().Get("/", CookieHeader(appID))->status);
  // The pointer is kept for the whole test so that the object can still be asked for GetTerminated
  // after the session list has dropped it.
  auto session = GSessions().LookUp(appID);
  ASSERT_TRUE(session);
  std::string folder = session->GetUserCacheDir();
  std::ofstream(folder + "picture.png") << "png";
  // This file lies outside the session's own folder. Removing the folder would not reach it; it
  // must go because it is registered with the session as ctSession.
  std::ofstream(Root / "cache" / "export.xls") << "xls";
  TIWAppCache::AddFileToCache(session.get(), (Root / "cache" / "export.xls").string(), "", TCacheType::ctSession);
  bool closed = false;
  Controller->SetOnCloseSession([&](TIWApplication& s) { closed = s.GetAppID() == appID; });
  ASSERT_TRUE(std::filesystem::exists(folder));

  ClockSeconds = 4 * 60;
  // 240 seconds idle is still under the 5 minutes, so the sweep ends nothing.
  EXPECT_EQ(0, GSessions().ExpireSessions());
  ClockSeconds = 6 * 60;
  {
    // Held by another thread: in use, not ended whatever the clock says.
    TGate held, release;
    // The hold must come from a second thread. ExpireSessions is called on the test's thread, and
    // since the lock is re-entrant, a hold by that same thread would not stand in its way.
    std::thread holder([&] { session->Lock(); held.Open(); release.Wait(); session->Unlock(); });
    ASSERT_TRUE(held.Wait());
    EXPECT_EQ(0, GSessions().ExpireSessions());
    release.Open();
    // Joining makes sure the Unlock has happened before the next sweep, which must find the
    // session free.
    holder.join();
  }
  // The clock has not moved since the sweep that returned 0; only the lock was released. 360
  // seconds is past the limit of 300, so the session ends now.
  EXPECT_EQ(1, GSessions().ExpireSessions());
  EXPECT_TRUE(closed);
  EXPECT_TRUE(session->GetTerminated());
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_FALSE(std::filesystem::exists(Root / "cache" / "export.xls"));
  EXPECT_EQ(nullptr, GSessions().LookUp(appID));
}

TEST_F(WebServerTest, LargeUploadArrivesIntactFromATemporaryFile) {
  // The 700 KB sent below is far above this 64 KB limit, which forces both the uploaded file and
  // the raw body out of memory and onto disk.
  Settings.InMemoryBodyLimit = 64 * 1024;
  std::string blob(700 * 1024, '\0');
  // The values repeat every 251 bytes: 0, 138, 25 and so on. 251 is prime and does not divide the
  // usual power-of-two block sizes, so a lost, repeated or swapped block changes the comparison.
  // Zero bytes occur too, which catches code that treats the data as a C string.
  for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<char>((i * 7919) % 251);
  bool fileOnDisk = false, bodyOnDisk = false;
  std::string received, receivedBody, field;
  THandlerReg reg("/upload/", [&](THttpRequest& rq, THttpReply& rp, const std::string&, TIWApplication*, THttpFields&) {
    // One handler serves both posts of the test: the multipart one brings a file, the raw one has
    // none and is read as a body.
    if (rq.GetFiles().empty()) {
      bodyOnDisk = !rq.BodyInMemory();
      receivedBody = rq.GetRawBody();
      EXPECT_EQ(static_cast<std::int64_t>(blob.size()), rq.GetContentLength());
    } else {
      const THttpFile& f = rq.GetFiles()[0];
      // The file has to be looked for inside the handler, since it is deleted together with the
      // request.
      fileOnDisk = !f.InMemory() && std::filesystem::exists(f.GetTempFileName());
      received = f.ReadAll();
      field = rq.GetContentFields().Values("note");
      EXPECT_EQ("blob.bin", f.GetFileName());
    }
    rp.WriteString("ok");
    return true;
  });
  StartServer();
  // The item with an empty file name arrives as the form field `note`; the one with a file name
  // arrives in GetFiles.
  httplib::MultipartFormDataItems items = {{"note", "hello", "", ""},
                                           {"file", blob, "blob.bin", "application/octet-stream"}};
  auto res = Client().Post("/upload/files", items);
  ASSERT_TRUE(res);
  EXPECT_EQ(200, res->status);
  EXPECT_TRUE(fileOnDisk);
  // EXPECT_TRUE on the comparison instead of EXPECT_EQ, so that a failure does not print 700 KB of
  // binary data twice.
  EXPECT_TRUE(received == blob);
  EXPECT_EQ("hello", field);

  res = Client().Post("/upload/raw", blob, "application/octet-stream");
  ASSERT_TRUE(res);
  EXPECT_TRUE(bodyOnDisk);
  EXPECT_TRUE(receivedBody == blob);
  // The temporary files went with their requests.
  EXPECT_TRUE(std::filesystem::is_empty(Root / "cache" / "upload"));
}

TEST_F(WebServerTest, BodyOverTheLimitGets413AndTheServerGoesOn) {
  // The server-wide limit lies between the two handlers' own: 1 KB for `/small/`, 32 KB here, 4 MB
  // for `/big/`. A handler's limit takes the place of this one in either direction.
  Settings.MaxBodySize = 32 * 1024;
  THandlerReg small("/small/", [](THttpRequest&, THttpReply& rp, const std::string&, TIWApplication*, THttpFields&) {
    rp.WriteString("small");
    return true;
  }, 1024);
  THandlerReg big("/big/", [](THttpRequest& rq, THttpReply& rp, const std::string&, TIWApplication*, THttpFields&) {
    rp.WriteString(std::to_string(rq.GetBodySize()));
    return true;
  }, 4 * 1024 * 1024);
  WriteFile("ok.txt", "ok");
  StartServer();
  std::string body(100 * 1024, 'x');
  EXPECT_EQ(413, Client().Post("/", body, "text/plain")->status);  // the server's limit
  // 2048 bytes would pass the server's 32 KB but exceeds the handler's 1024, so the lower limit is
  // the one that counts.
  EXPECT_EQ(413, Client().Post("/small/x", std::string(2048, 'y'), "text/plain")->status);
  auto res = Client().Post("/big/x", body, "text/plain");  // a handler's larger limit
  EXPECT_EQ(200, res->status);
  EXPECT_EQ(std::to_string(body.size()), res->body);
  // After two refused bodies the server must still take requests, and `/small/` must still accept
  // one within its limit.
  EXPECT_EQ(200, Client().Get("/ok.txt")->status);
  EXPECT_EQ(200, Client().Post("/small/x", "tiny", "text/plain")->status);
}

TEST_F(WebServerTest, FieldsKeepRequestOrderAndRepeatedNames) {
  // Pairs in a vector keep both the order and the repeats; a map would lose the second `z` and
  // sort the names.
  std::vector<std::pair<std::string, std::string>> query, content;
  THandlerReg reg("/f/", [&](THttpRequest& rq, THttpReply& rp, const std::string&, TIWApplication*, THttpFields&) {
    query = rq.GetQueryFields().Items();
    content = rq.GetContentFields().Items();
    rp.WriteString("ok");
    return true;
  });
  StartServer();
  // %C3%A9 is the UTF-8 form of one accented letter and must come out as its two bytes. The %26 in
  // the body is an ampersand that belongs to the value, so splitting into fields has to happen
  // before decoding; otherwise `a` would be cut short.
  Client().Post("/f/?z=1&a=2&z=3&e=%C3%A9%20x", "b=1&a=%26&b=2", "application/x-www-form-urlencoded");
  using P = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ((P{{"z", "1"}, {"a", "2"}, {"z", "3"}, {"e", "\xC3\xA9 x"}}), query);
  EXPECT_EQ((P{{"b", "1"}, {"a", "&"}, {"b", "2"}}), content);
}

TEST_F(WebServerTest, SessionCookieIsHttpOnlyAndLax) {
  StartServer();
  auto res = Client().Get("/");
  std::string cookie;
  // Without any Set-Cookie header the string stays empty and all three checks below fail, so a
  // missing cookie cannot pass unnoticed.
  for (const auto& [n, v] : res->headers) if (n == "Set-Cookie") cookie = v;
  EXPECT_THAT(cookie, HasSubstr("HttpOnly"));
  EXPECT_THAT(cookie, HasSubstr("SameSite=Lax"));
  EXPECT_THAT(cookie, HasSubstr("Path=/"));
}

TEST_F(WebServerTest, SessionInUrlRedirectsAndBindsByPath) {
  Controller->SetSessionTrackingMethod(TIWSessionTrackingMethod::tmURL);
  Controller->SetURLBase("/app/");
  std::string seen;
  THandlerReg reg("/IWZQJQ/", [&](THttpRequest&, THttpReply& rp, const std::string&, TIWApplication* s, THttpFields&) {
    seen = s ? s->GetAppID() : "none";
    rp.WriteString("ok");
    return true;
  });
  StartServer();
  auto res = Client().Get("/app/");
  ASSERT_TRUE(res);
  EXPECT_EQ(302, res->status);
  std::string location = res->get_header_value("Location");
  // The location is the base "/app/" (5 characters), the 32-character id and a closing slash: 5 +
  // 33 = 38. The length is asserted first because the substr below cuts the id out by position.
  ASSERT_EQ(std::string("/app/").size() + 33, location.size()) << location;
  std::string appID = location.substr(5, 32);
  EXPECT_EQ("", SessionCookie(res));
  EXPECT_EQ(200, Client().Get(location.c_str())->status);
  // The id sits between the base and the handler's path. Both must be taken off before the handler
  // registered under "/IWZQJQ/" can match, and the id alone, without a cookie, must bind the
  // session.
  EXPECT_EQ(200, Client().Get(("/app/" + appID + "/IWZQJQ/IDxActiony").c_str())->status);
  EXPECT_EQ(appID, seen);
  EXPECT_EQ(404, Client().Get("/other/")->status);
}

TEST_F(WebServerTest, EachRequestStartsWithAFreshContext) {
  std::vector<std::string> seen;
  THandlerReg reg("/ctx/", [&](THttpRequest&, THttpReply& rp, const std::string&, TIWApplication* s, THttpFields&) {
    TIWApplication* bound = gGetWebApplicationThreadVar();
    // The pointer is only compared with null. On the third request it would be the bogus address
    // left by the second if the server did not reset it, and using that as a session would be
    // undefined behaviour.
    seen.push_back(bound ? "bound" : "none");
    if (s) gSetWebApplicationThreadVar(nullptr);  // a handler that leaves a mess behind
    // Any non-null address serves as a leftover. The second request plants it, and the third, on
    // the same connection, must see "none" all the same.
    if (!s) gSetWebApplicationThreadVar(reinterpret_cast<TIWApplication*>(&seen));
    rp.WriteString("ok");
    return true;
  });
  StartServer();
  std::string appID = NewSession();
  auto cli = Client();  // one keep-alive connection: one worker thread
  cli.set_keep_alive(true);
  cli.Get("/ctx/1", CookieHeader(appID));
  cli.Get("/ctx/2");
  cli.Get("/ctx/3");
  EXPECT_EQ((std::vector<std::string>{"bound", "none", "none"}), seen);
}

TEST_F(WebServerTest, CachedFilesAreServedAndOneTimeFilesOnlyOnce) {
  StartServer();
  std::string appID = NewSession();
  auto session = GSessions().LookUp(appID);
  std::string tmp = TIWAppCache::NewTempFileName(".png");
  std::ofstream(tmp, std::ios::binary) << "PNGDATA";
  // The empty type leaves the server to derive image/png from the extension. The URL is then
  // fetched without a cookie: unlike a ctSession file, a one-time file is not tied to its
  // session's cookie.
  std::string url = TIWAppCache::AddFileToCache(session.get(), tmp, "", TCacheType::ctOneTime);
  auto first = Client().Get(url.c_str());
  EXPECT_EQ(200, first->status);
  EXPECT_EQ("PNGDATA", first->body);
  EXPECT_EQ("image/png", first->get_header_value("Content-Type"));
  EXPECT_EQ(404, Client().Get(url.c_str())->status);
  // Serving a one-time file takes away the file on disk as well as its URL.
  EXPECT_FALSE(std::filesystem::exists(tmp));

  std::string keep = TIWAppCache::NewTempFileName("");
  std::ofstream(keep) << "app";
  // The null session makes the entry belong to the application. The temporary name has no
  // extension to derive a type from, so the type is given here.
  std::string appUrl = TIWAppCache::AddFileToCache(nullptr, keep, "text/plain", TCacheType::ctApp);
  EXPECT_EQ("app", Client().Get(appUrl.c_str())->body);
  EXPECT_EQ("app", Client().Get(appUrl.c_str())->body);
  EXPECT_EQ(404, Client().Get("/$/cache/00000000000000000000000000000000/x")->status);
}

TEST_F(WebServerTest, SessionFilesGoToTheirSessionAlone) {
  StartServer();
  std::string a = NewSession();
  std::string b = NewSession();
  std::string file = TIWAppCache::NewTempFileName(".png");
  std::ofstream(file, std::ios::binary) << "MINE";
  std::string url = TIWAppCache::AddFileToCache(GSessions().LookUp(a).get(), file, "", TCacheType::ctSession);
  auto own = Client().Get(url.c_str(), CookieHeader(a));
  EXPECT_EQ(200, own->status);
  EXPECT_EQ("MINE", own->body);
  EXPECT_EQ("MINE", Client().Get(url.c_str(), CookieHeader(a))->body);  // again: not a one-time file
  // Another session and a visitor without one both get 404, the same answer as for an entry that
  // does not exist, so the reply does not reveal that the file is there.
  EXPECT_EQ(404, Client().Get(url.c_str(), CookieHeader(b))->status);
  EXPECT_EQ(404, Client().Get(url.c_str())->status);
}

TEST_F(WebServerTest, SendFileWithAReplacedRequestAndReply) {
  WriteFile("report.csv", "a;b\n1;2\n");
  std::string localFile = (Root / "www" / "report.csv").string();
  THandlerReg reg("/dl/", [&](THttpRequest& rq, THttpReply& rp, const std::string&, TIWApplication* s, THttpFields&) {
    if (!s) return false;
    s->Lock();
    THttpReply* before = s->GetResponse();
    {
      // The swap lasts for the inner block. Its destructor puts the earlier request and reply
      // back, which the check against `before` confirms, and it runs while the session lock is
      // still held.
      TIWRequestReplySwap swap(*s, &rq, &rp);
      // The download name contains quotation marks, which would end the quoted filename in the
      // header early. They are expected back as underscores: Report _1_.csv.
      s->SendFile(localFile, true, "", "Report \"1\".csv");
    }
    EXPECT_EQ(before, s->GetResponse());
    s->Unlock();
    return true;
  });
  StartServer();
  std::string appID = NewSession();
  auto res = Client().Get("/dl/x", CookieHeader(appID));
  ASSERT_TRUE(res);
  EXPECT_EQ("a;b\n1;2\n", res->body);
  EXPECT_EQ("text/csv", res->get_header_value("Content-Type"));
  // (httplib's client URL-decodes header values, so the exact name is
  // checked on the reply object in ReplyTest.)
  EXPECT_EQ(0u, res->get_header_value("Content-Disposition")
                    .rfind("attachment; filename=\"Report _1_.csv\"; filename*=UTF-8''", 0));
}

TEST_F(WebServerTest, ReasonPhraseAndStreamBodies) {
  THandlerReg reg("/s/", [](THttpRequest& rq, THttpReply& rp, const std::string&, TIWApplication*, THttpFields&) {
    if (rq.GetPath() == "/s/error") {
      rp.SetCode(500);
      rp.SetCodeText("500: Server Busy!");
      return true;
    }
    // The reply takes over the stream, which is read after the handler has returned, so it must
    // not refer to locals of the handler. The second argument is the length: 200000 when known, -1
    // when not. Both ways must deliver the same bytes.
    rp.SendStream(std::make_unique<std::istringstream>(std::string(200000, 'z')),
                  rq.GetPath() == "/s/sized" ? 200000 : -1);
    rp.SetContentType("text/plain");
    return true;
  });
  StartServer();
  auto res = Client().Get("/s/error");
  EXPECT_EQ(500, res->status);
  // httplib's server always sends the standard reason phrase; the text
  // travels in a header of its own.
  EXPECT_EQ("500: Server Busy!", res->get_header_value("X-Status-Text"));
  EXPECT_EQ(std::string(200000, 'z'), Client().Get("/s/sized")->body);
  EXPECT_EQ(std::string(200000, 'z'), Client().Get("/s/chunked")->body);
}

TEST_F(WebServerTest, StopIsGracefulAndTheServerRestarts) {
  TGate inside, release;
  Dispatcher->OnExecute = [&](TIWApplication&, THttpRequest&, THttpReply& rp, TIWRequestKind) {
    inside.Open();
    release.Wait();
    rp.WriteString("finished");
  };
  StartServer();
  auto pending = std::async(std::launch::async, [&] { return Client().Get("/")->body; });
  // The request has to be inside the hook before Stop is called; otherwise the stop could win and
  // there would be no running request to finish.
  ASSERT_TRUE(inside.Wait());
  // Stop runs on a thread of its own because it may wait for the pending request, and that request
  // waits for the gate which this thread opens next.
  auto stopping = std::async(std::launch::async, [&] { Server->Stop(); });
  release.Open();
  EXPECT_EQ("finished", pending.get());
  // Waits until Stop has returned; only then may the state be read and the server started again.
  stopping.get();
  EXPECT_FALSE(Server->IsRunning());
  // Takes the hook with its gates out of play, so that the restarted server answers with the
  // fixture's own "page".
  Dispatcher->OnExecute = nullptr;
  Server->Start();
  EXPECT_EQ("page", Client().Get("/")->body);
}

TEST_F(WebServerTest, OnlyAPageRequestStartsASession) {
  WriteFile("site.css", "body{}");
  std::atomic<int> ran{0};
  Dispatcher->OnExecute = [&](TIWApplication&, THttpRequest&, THttpReply& rp, TIWRequestKind) {
    ++ran;
    rp.WriteString("page");
  };
  THandlerReg data("/IWZQJQ/", [](THttpRequest&, THttpReply& rp, const std::string&, TIWApplication* s, THttpFields&) {
    rp.WriteString(s ? "session" : "none");
    return true;
  });
  StartServer();
  const int before = GSessions().Count();
  auto cli = Client();
  // All of these arrive without a cookie: a file, a data path by GET and POST, callbacks, and a
  // form post. None may create a session, whatever its status; the form post is sent on with 303
  // instead of being run.
  struct Case { const char* Method; const char* Path; const char* Body; int Status; } cases[] = {
      {"GET", "/site.css", "", 200},
      {"GET", "/IWZQJQ/ID1Actionload", "", 200},
      {"POST", "/IWZQJQ/ID1Actionsave", "a=1", 200},
      {"POST", "/", "callback=BTN.DoOnClick", 404},  // the base dispatcher has no callbacks
      {"GET", "/?callback=BTN.DoOnClick", "", 404},
      {"POST", "/", "IW_Action=BTN", 303},
  };
  for (const auto& c : cases) {
    auto res = std::string(c.Method) == "GET"
                   ? cli.Get(c.Path)
                   : cli.Post(c.Path, c.Body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(res) << c.Path;
    EXPECT_EQ(c.Status, res->status) << c.Method << " " << c.Path;
    EXPECT_EQ("", SessionCookie(res)) << c.Method << " " << c.Path;
    EXPECT_EQ(before, GSessions().Count()) << c.Method << " " << c.Path;
  }
  EXPECT_EQ(0, ran.load());
  // httplib's client keeps no cookies, so this request is as sessionless as those above. Being a
  // plain GET of a page is what makes the difference.
  auto page = cli.Get("/");
  EXPECT_EQ(32u, SessionCookie(page).size());
  EXPECT_EQ(before + 1, GSessions().Count());
}

TEST_F(WebServerTest, PostWithoutASessionRunsNothingAndKeepsTheVictimsCookie) {
  std::atomic<int> ran{0};
  StartServer();
  // Created before the hook is set, so its own page request is not counted in `ran`.
  std::string victim = NewSession();
  Dispatcher->OnExecute = [&](TIWApplication&, THttpRequest&, THttpReply& rp, TIWRequestKind) {
    ++ran;
    rp.WriteString("page");
  };
  // A form post from another site carries no cookie (SameSite=Lax), or a stale one.
  for (const httplib::Headers& headers : {httplib::Headers{}, CookieHeader("0123456789ABCDEF0123456789ABCDEF")}) {
    auto res = Client().Post("/", headers, "IW_Action=BTNDELETE&IW_Changed=", "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    // 303 makes the browser fetch the location with GET, so the posted action is dropped and not
    // repeated.
    EXPECT_EQ(303, res->status);
    EXPECT_EQ("/", res->get_header_value("Location"));
    EXPECT_FALSE(res->has_header("Set-Cookie"));
  }
  EXPECT_EQ(0, ran.load());
  // The browser follows to the page with its own cookie: the victim's session, unchanged.
  auto page = Client().Get("/", CookieHeader(victim));
  EXPECT_EQ(200, page->status);
  EXPECT_EQ("", SessionCookie(page));
  // The one run is the GET that brought the cookie; neither of the posts reached the hook.
  EXPECT_EQ(1, ran.load());

  // With the page layer a callback without a session gets the reload answer.
  Controller->SetDispatcher(std::make_shared<TIWPageDispatcher>());
  auto cb = Client().Post("/", "callback=BTN.DoOnClick", "application/x-www-form-urlencoded");
  ASSERT_TRUE(cb);
  // The script in the page expects a callback answer it can read, so it gets a 200 with a reload
  // element and not the redirect a form post gets.
  EXPECT_EQ(200, cb->status);
  EXPECT_THAT(cb->body, HasSubstr("<reload"));
  EXPECT_FALSE(cb->has_header("Set-Cookie"));
}

TEST_F(WebServerTest, ASessionThatNeverComesBackEndsAfterTheGraceTime) {
  UseTestClock();
  // The two limits have different units: the grace time is in seconds, the session timeout in
  // minutes.
  Controller->SetSessionGraceTime(60);
  Controller->SetSessionTimeout(10);
  StartServer();
  std::string once = NewSession(), back = NewSession();
  // Coming back once moves this session from the grace time to the timeout; `once` never does and
  // stays under the 60 seconds.
  ASSERT_EQ(200, Client().Get("/", CookieHeader(back))->status);
  ClockSeconds = 59;
  EXPECT_EQ(0, GSessions().ExpireSessions());
  // 61 seconds is past the grace time but far below the 10 minutes, so only `once` may go.
  ClockSeconds = 61;
  EXPECT_EQ(1, GSessions().ExpireSessions());
  EXPECT_EQ(nullptr, GSessions().LookUp(once));
  EXPECT_NE(nullptr, GSessions().LookUp(back));
  // 660 seconds after its last use at 0, the second session is past the 600 of the normal timeout.
  ClockSeconds = 11 * 60;
  EXPECT_EQ(1, GSessions().ExpireSessions());
}

TEST_F(WebServerTest, SessionsBeyondTheMaximumAreRefusedWithoutHarmingOthers) {
  UseTestClock();
  Controller->SetSessionGraceTime(60);
  Controller->SetMaxSessions(2);
  StartServer();
  std::string a = NewSession(), b = NewSession();
  // Both are used: neither gives way to a new visitor.
  ASSERT_EQ(200, Client().Get("/", CookieHeader(a))->status);
  ASSERT_EQ(200, Client().Get("/", CookieHeader(b))->status);
  auto full = Client().Get("/");
  ASSERT_TRUE(full);
  EXPECT_EQ(503, full->status);
  EXPECT_EQ("Server Busy!", full->body);
  EXPECT_FALSE(full->has_header("Set-Cookie"));
  // The refused visitor must neither be counted nor push out one of the two sessions in use.
  EXPECT_EQ(2, GSessions().Count());
  for (const std::string& id : {a, b}) {
    auto res = Client().Get("/", CookieHeader(id));
    EXPECT_EQ(200, res->status);
    EXPECT_EQ("", SessionCookie(res));
  }
  // b comes back later; a session past its time makes room.
  ClockSeconds = 9 * 60;
  // This use at 540 seconds is what saves `b`: at 660 it has been idle for 120 seconds, while `a`
  // has been idle for all 660. No timeout is set here, so the test relies on a default that lies
  // between the two.
  ASSERT_EQ(200, Client().Get("/", CookieHeader(b))->status);
  ClockSeconds = 11 * 60;
  // The test calls no ExpireSessions itself. The new session gets the place of `a`, which has run
  // out, although two sessions are the maximum.
  std::string c = NewSession();
  EXPECT_EQ(32u, c.size());
  EXPECT_EQ(nullptr, GSessions().LookUp(a));
  EXPECT_NE(nullptr, GSessions().LookUp(b));
}

TEST_F(WebServerTest, TheSessionCookieNameMatchesExactly) {
  StartServer();
  std::string id = NewSession();
  // The wrong names differ in case, have a character too many at either end, are cut short, or
  // stand inside another cookie's value. A search for the name as a substring would accept several
  // of them.
  struct Case { std::string Cookie; bool Found; } cases[] = {
      {"IW_SESSIONID=" + id, true},
      {"theme=dark; IW_SESSIONID=" + id, true},
      {"iw_sessionid=" + id, false},
      {"IW_SESSIONIDX=" + id, false},
      {"XIW_SESSIONID=" + id, false},
      {"x=IW_SESSIONID=" + id, false},
      {"IW_SESSION=" + id, false},
  };
  for (const auto& c : cases) {
    auto res = Client().Get("/", {{"Cookie", c.Cookie}});
    ASSERT_TRUE(res) << c.Cookie;
    std::string fresh = SessionCookie(res);
    // A recognised id shows by the absence of a new cookie. In the other cases a fresh id must be
    // handed out, and it must not be the one that was sent under the wrong name.
    if (c.Found) EXPECT_EQ("", fresh) << c.Cookie;
    else EXPECT_TRUE(fresh.size() == 32 && fresh != id) << c.Cookie << " got " << fresh << " " << res->status;
  }
}

TEST_F(WebServerTest, PagesFilesAndErrorsForbidSniffingAndFramingByOthers) {
  WriteFile("site.css", "body{}");
  StartServer();
  auto cli = Client();
  // One path for each way an answer comes about: a page, a static file, a missing file and a path
  // that leaves the folder. The headers must be on error answers too.
  for (const char* path : {"/", "/site.css", "/missing.png", "/../x"}) {
    auto res = cli.Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ("nosniff", res->get_header_value("X-Content-Type-Options")) << path;
    EXPECT_EQ("SAMEORIGIN", res->get_header_value("X-Frame-Options")) << path;
    EXPECT_EQ("frame-ancestors 'self'", res->get_header_value("Content-Security-Policy")) << path;
  }
}

TEST_F(WebServerTest, PutAndDeleteAnswer405) {
  WriteFile("data.txt", "keep");
  std::atomic<int> ran{0};
  Dispatcher->OnExecute = [&](TIWApplication&, THttpRequest&, THttpReply& rp, TIWRequestKind) {
    ++ran;
    rp.WriteString("page");
  };
  StartServer();
  auto cli = Client();
  auto put = cli.Put("/data.txt", "changed", "text/plain");
  ASSERT_TRUE(put);
  EXPECT_EQ(405, put->status);
  EXPECT_EQ("GET, HEAD, POST", put->get_header_value("Allow"));
  auto del = cli.Delete("/");
  ASSERT_TRUE(del);
  EXPECT_EQ(405, del->status);
  EXPECT_EQ(0, ran.load());
  // Beyond the status, the file itself must be untouched by the refused PUT.
  EXPECT_EQ("keep", cli.Get("/data.txt")->body);
}
