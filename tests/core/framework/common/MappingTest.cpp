// The data-URL service on loopback: URLs, the requester's own session, the
// session lock while a handler runs, the failure answers and the removal of
// actions with their components.
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <thread>

#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWRequestToken.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;
using ::testing::Not;

using namespace zq;
using namespace iwtest;

namespace {

/// What a handler saw of its call.
struct TCall {
  std::string Action;
  // One name=value pair per line, each ended by CR LF, in the order received.
  std::string Params;
  // Kept only to be compared with the session looked up by the test; it does not keep the session
  // alive.
  iw::TIWApplication* BoundSession = nullptr;
  // True when a second thread failed to take the session's lock during the call.
  bool LockedElsewhere = false;
  // The mobile flag as the handler found it, before it set the flag itself.
  bool MobileBefore = false;
};

// Fixture for the data-URL tests. A test registers an action, sends HTTP requests to the loopback
// server, and then looks at the response and at the calls the handler recorded. Handlers run on
// server threads while the test waits for the response, so the shared record has its own lock.
class MappingTest : public WebServerTest {
 protected:
  void SetUp() override {
    WebServerTest::SetUp();
    IWZQJQMappingInitialize();
  }
  void TearDown() override {
    // Removal comes before the server is torn down, because the handlers capture this fixture.
    // Removing an action that a test has already removed does nothing.
    for (const auto& [id, action] : Registered) DelZQJQMapEvent(id, action);
    WebServerTest::TearDown();
  }

  /// Registers an action whose handler records its call, answers JSON and
  /// then runs `extra`.
  std::string Register(const std::string& action, const std::string& appID,
                       TIWZQJQMapResponseType resType = mrtError,
                       std::function<void(iw::THttpReply&)> extra = nullptr,
                       TIWZQJQMapAccess access = maReadOnly) {
    // A fresh id for each registration lets a test register the same action name again and again.
    std::string id = ZQNewGUIDHTMLMapID();
    std::string url = AddZQJQMapEvent(
        id, action, appID,
        TIWZQJQMapEvent([this, extra](const std::string& a, rtl::TStrings* params, iw::THttpRequest*,
                                      iw::THttpReply* reply) {
          TCall call;
          call.Action = a;
          call.Params = params->GetText();
          call.BoundSession = iw::gGetWebApplicationThreadVar();
          // Must be read before the next line sets the flag, or the leak between requests could
          // not be seen.
          call.MobileBefore = GetZQIsMobile();
          SetZQIsMobile(true);  // must not outlive the request
          if (call.BoundSession) {
            auto* s = call.BoundSession;
            // The attempt is made from another thread because one by the thread that runs the
            // handler would not show whether others are kept out. TryLock(0) does not wait, and a
            // lock that was obtained is given back at once, so the probe leaves the session as it
            // was.
            call.LockedElsewhere = !std::async(std::launch::async, [s] {
                                      bool got = s->TryLock(0);
                                      if (got) s->Unlock();
                                      return got;
                                    }).get();
          }
          {
            // Recorded before extra runs, so a handler that throws still counts as called.
            std::lock_guard l(CallsLock);
            Calls.push_back(call);
          }
          reply->SetContentType("application/json");
          reply->WriteString(R"({"rows":[1,2]})");
          // Runs after the JSON has been written, so a failure thrown here also tests that the
          // half-made answer is replaced.
          if (extra) extra(*reply);
        }),
        resType, nullptr, access);
    // Reached only when the registration succeeded, so a refused one leaves nothing to remove.
    Registered.emplace_back(id, action);
    LastID = id;
    return url;
  }

  // Takes the lock because a handler may still be adding to the list on a server thread.
  int CallCount() {
    std::lock_guard l(CallsLock);
    return static_cast<int>(Calls.size());
  }

  std::mutex CallsLock;
  std::vector<TCall> Calls;
  std::vector<std::pair<std::string, std::string>> Registered;
  // Lets a test build the expected URL, or a variant of it, for the action registered last.
  std::string LastID;
};

TEST_F(MappingTest, RegisteredUrlHasBaseSessionAndAction) {
  struct Case {
    std::string base;
    bool inURL;
    std::string expectedPrefix;
  } cases[] = {
      {"", false, "/IWZQJQ/ID"},
      {"/app/", false, "/app/IWZQJQ/ID"},  // no doubled slash
      {"/app", true, "/app/APPID/IWZQJQ/ID"},
  };
  for (const auto& c : cases) {
    // The URL is composed during registration, so base and tracking method have to be set first.
    // Base "/app" with the session in the URL gives "/app/APPID/IWZQJQ/ID", then the id, then
    // "ActionGetData".
    Controller->SetURLBase(c.base);
    Controller->SetSessionTrackingMethod(c.inURL ? iw::TIWSessionTrackingMethod::tmURL
                                                 : iw::TIWSessionTrackingMethod::tmCookie);
    std::string url = Register("GetData", "APPID");
    EXPECT_EQ(url, c.expectedPrefix + LastID + "ActionGetData") << c.base;
  }
}

TEST_F(MappingTest, RequestWithItsSessionRunsTheHandlerLockedAndBound) {
  StartServer();
  std::string appID = NewSession();
  ASSERT_FALSE(appID.empty());
  std::string url = Register("GetData", appID);
  // The two names differ only in case and must reach the handler as separate entries.
  auto res = Client().Get(url + "?Page=2&page=3", CookieHeader(appID));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, R"({"rows":[1,2]})");
  ASSERT_EQ(CallCount(), 1);
  EXPECT_EQ(Calls[0].Action, "GetData");
  EXPECT_EQ(Calls[0].Params, "Page=2\r\npage=3\r\n");
  auto session = iw::GSessions().LookUp(appID);
  EXPECT_EQ(Calls[0].BoundSession, session.get());
  EXPECT_TRUE(Calls[0].LockedElsewhere) << "the session must be locked while the handler runs";
  // The session is free again afterwards.
  EXPECT_TRUE(session->TryLock(0));
  // Gives back the lock that the check above has just taken.
  session->Unlock();
}

TEST_F(MappingTest, PostedFieldsReachTheHandler) {
  StartServer();
  std::string appID = NewSession();
  std::string url = Register("Save", appID);
  // The query's q=1 does not appear among the parameters of a form post; only the body's fields
  // do, with %20 decoded to a blank.
  auto res = Client().Post(url + "?q=1", CookieHeader(appID), "name=a%20b&id=7",
                           "application/x-www-form-urlencoded");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  ASSERT_EQ(CallCount(), 1);
  EXPECT_EQ(Calls[0].Params, "name=a b\r\nid=7\r\n");
}

TEST_F(MappingTest, TrailingSlashAfterTheActionIsIgnored) {
  Controller->SetURLBase("/app/");
  StartServer();
  // The first page is fetched under the changed base to obtain a session cookie.
  auto res0 = Client().Get("/app/");
  std::string appID = SessionCookie(res0);
  ASSERT_FALSE(appID.empty());
  std::string url = Register("GetData", appID);
  auto res = Client().Get(url + "/", CookieHeader(appID));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(CallCount(), 1);
}

TEST_F(MappingTest, RequestWithoutTheSessionOrWithAnotherIsRefused) {
  StartServer();
  std::string owner = NewSession();
  std::string other = NewSession();
  ASSERT_NE(owner, other);
  // Whatever form the action answers in, another session's request gets a
  // bare 403: nothing of the action, its session or the server's state.
  const std::string url = Register("GetData", owner);
  const std::string urls[] = {url, Register("GetJSon", owner, mrtJSon), Register("GetText", owner, mrtText),
                              Register("GetOwn", owner, mrtCustom)};
  const httplib::Headers none;
  for (const std::string& u : urls) {
    // Three ways to lack the owner's session: no cookie, the cookie of another live session, and a
    // well-formed id that belongs to no session.
    for (const httplib::Headers& headers : {none, CookieHeader(other), CookieHeader(std::string(32, '0'))}) {
      auto res = Client().Get(u, headers);
      ASSERT_TRUE(res);
      EXPECT_EQ(res->status, 403) << u;
      EXPECT_EQ(res->get_header_value("X-Status-Text"), "Forbidden");
      EXPECT_EQ(res->body, "Forbidden");
      EXPECT_EQ(res->get_header_value("Content-Type"), "text/plain; charset=utf-8");
      EXPECT_EQ(res->get_header_value("X-Content-Type-Options"), "nosniff");
    }
  }
  // Checked before the owner's request, so the single call counted below must be the owner's.
  EXPECT_EQ(CallCount(), 0);
  // The owner still gets its data.
  auto res = Client().Get(url, CookieHeader(owner));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(CallCount(), 1);
}

TEST_F(MappingTest, SessionInUrlNeedsTheAppIDInThePath) {
  Controller->SetSessionTrackingMethod(iw::TIWSessionTrackingMethod::tmURL);
  StartServer();
  auto page = Client().Get("/");
  ASSERT_TRUE(page);
  // A new session in URL mode is redirected to its own URL.
  std::string location = page->get_header_value("Location");
  // The substr below starts 33 characters before the end; a shorter location would make that
  // unsigned subtraction wrap around.
  ASSERT_GE(location.size(), 33u) << page->status;
  ASSERT_EQ(location.back(), '/');
  // The location ends in a 32-character id and a slash. For "/" + id + "/" the length is 34, so
  // the copy starts at 1 and stops before the last slash.
  std::string appID = location.substr(location.size() - 33, 32);
  std::string url = Register("GetData", appID);
  ASSERT_EQ(url, "/" + appID + "/IWZQJQ/ID" + LastID + "ActionGetData");
  // No cookie is sent: in this mode the id in the path is enough to name the session.
  auto ok = Client().Get(url);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  // The same registered action without the id in its path is refused, and the call count below
  // stays at one.
  auto unbound = Client().Get("/IWZQJQ/ID" + LastID + "ActionGetData");
  ASSERT_TRUE(unbound);
  EXPECT_EQ(unbound->status, 403);
  EXPECT_EQ(CallCount(), 1);
}

TEST_F(MappingTest, UnknownActionAnswersTheErrorFormWithAFixedReason) {
  StartServer();
  std::string appID = NewSession();
  std::string id = ZQNewGUIDHTMLMapID();
  // The id is well formed but was never registered. The encoded CR and LF try to start a header
  // line of their own; in the body they come back as two blanks.
  auto res = Client().Get("/IWZQJQ/ID" + id + "ActionGone%0D%0ASet-Cookie:%20x=1<b>", CookieHeader(appID));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 500);
  EXPECT_EQ(res->reason, "Internal Server Error");
  EXPECT_EQ(res->get_header_value("X-Status-Text"), "Internal Server Error");
  // The server may set a cookie for its own session; only one that begins with "x=" would have
  // come from the action name.
  EXPECT_FALSE(res->has_header("Set-Cookie") && res->get_header_value("Set-Cookie").starts_with("x="));
  EXPECT_EQ(res->body,
            "Browser is requesting the action \"Gone  Set-Cookie: x=1<b>\" for a control no longer existant!");
  EXPECT_EQ(res->get_header_value("Content-Type"), "text/plain; charset=utf-8");
  EXPECT_EQ(res->get_header_value("X-Content-Type-Options"), "nosniff");
}

// A data request whose session is gone (ended, or held by an instance that
// died behind a proxy) is told so, not answered as a server fault.
TEST_F(MappingTest, ADataRequestWithoutItsSessionAnswersThatTheSessionEnded) {
  StartServer();
  std::string id = ZQNewGUIDHTMLMapID();
  // The action is unknown here as well, but without a live session the answer is 404 with the
  // session notice, where the previous test got 500.
  for (const httplib::Headers& headers : {httplib::Headers{}, CookieHeader("a9." + std::string(32, 'f'))}) {
    auto res = Client().Get("/IWZQJQ/ID" + id + "ActionGetData", headers);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    EXPECT_EQ(res->body, "The page's session has ended: reload the page.");
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/plain; charset=utf-8");
    EXPECT_EQ(res->get_header_value("X-IW-Session"), "ended");
  }
  EXPECT_EQ(CallCount(), 0);
}

TEST_F(MappingTest, PathsThatAreNotDataUrlsAreLeftToTheOtherHandlers) {
  StartServer();
  // One path does not have "ID" after the prefix, one has an id of 4 digits instead of 32, and one
  // has "Actn" where "Action" is expected.
  for (const std::string& path : std::vector<std::string>{"/IWZQJQ/XX0123", "/IWZQJQ/ID0123ActionX",
                                                           "/IWZQJQ/ID" + std::string(32, 'A') + "Actn"}) {
    auto res = Client().Get(path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404) << path;
  }
}

TEST_F(MappingTest, FailuresAreAnsweredByTheResponseType) {
  StartServer();
  std::string appID = NewSession();
  // One failure per row: how the action is declared to answer, what its handler does after writing
  // its JSON, and the status and body the browser must get.
  struct Case {
    TIWZQJQMapResponseType type;
    std::function<void(iw::THttpReply&)> fail;
    int status;
    std::string body;
  } cases[] = {
      {mrtError, [](iw::THttpReply&) { throw rtl::EAbort("aborted"); }, 200, R"({"success":true})"},
      {mrtError, [](iw::THttpReply&) { throw rtl::Exception("bad\nthing"); }, 500, "bad thing"},
      {mrtJSon, [](iw::THttpReply&) { throw rtl::Exception("no rows"); }, 200,
       R"({"success":false,"error":"no rows"})"},
      {mrtText, [](iw::THttpReply&) { throw rtl::Exception("plain <b>"); }, 200, "plain <b>"},
      // A handler's refusals are no answers of the text form.
      {mrtText, [](iw::THttpReply&) { throw EIWZQJQueryNotFound("no such id"); }, 404, "no such id"},
      {mrtText, [](iw::THttpReply&) { throw EIWZQJQueryRefused("not yours"); }, 403, "not yours"},
      {mrtError, [](iw::THttpReply&) { throw EIWZQJQueryNotFound("used id"); }, 404, "used id"},
      // A database failure names its SQL: the browser gets a generic text in every form.
      {mrtError, [](iw::THttpReply&) { throw db::ESQLiteError("near \"FROM\": SELECT secret FROM users", 1, 1); },
       500, "The data could not be read."},
      {mrtText, [](iw::THttpReply&) { throw db::ESQLiteError("no such table: users", 1, 1); }, 200,
       "The data could not be read."},
      // Nor does the standard library's own failure show its name.
      {mrtError, [](iw::THttpReply&) { throw std::bad_alloc(); }, 500, "The data could not be read."},
      {mrtText, [](iw::THttpReply&) { throw std::out_of_range("vector::_M_range_check: __n (which is 7)"); }, 200,
       "The data could not be read."},
      {mrtCustom,
       [](iw::THttpReply& r) {
         // The fixture's handler has already written JSON, so the reply is reset before the custom
         // answer is built. The exception that follows must not replace that answer.
         r.ResetReplyType();
         r.SetCode(409);
         r.WriteString("own answer");
         throw rtl::Exception("x");
       },
       409, "own answer"},
  };
  for (const auto& c : cases) {
    // Each row gets an id of its own, so the repeated name "Fail" causes no conflict.
    std::string url = Register("Fail", appID, c.type, c.fail);
    auto res = Client().Get(url, CookieHeader(appID));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status) << c.body;
    // mrtJSon may list its members in any order; compare parsed.
    if (c.type == mrtJSon) {
      ISuperObject got = SO(res->body);
      ASSERT_TRUE(got);
      EXPECT_FALSE(got->AsObject()->GetB("success"));
      EXPECT_EQ(got->AsObject()->GetS("error"), "no rows");
    } else {
      EXPECT_EQ(res->body, c.body);
    }
    // A custom handler chooses its own content type. Of the other rows, those with status 200
    // expect application/json, the mrtText ones included, which is the type the handler set before
    // it failed.
    if (c.type != mrtCustom) {
      std::string type = c.status >= 400 ? "text/plain" : "application/json";
      EXPECT_THAT(res->get_header_value("Content-Type"), HasSubstr(type));
    }
  }
}

TEST_F(MappingTest, ACustomHandlersRefusedRequestGetsTheErrorForm) {
  StartServer();
  std::string appID = NewSession();
  std::string other = NewSession();
  iw::TIWApplicationPtr session = iw::GSessions().LookUp(appID);
  iw::TIWApplicationPtr otherSession = iw::GSessions().LookUp(other);
  // The action answers in its own format, but a refusal happens before the handler runs and so has
  // to come from the service.
  const std::string url = Register("Store", appID, mrtCustom, nullptr, maChangesState);
  struct Case {
    const char* what;
    std::string cookie, token;
    int status;
  } cases[] = {
      {"no token", appID, "", 403},
      {"another session with its own token", other, otherSession->GetRequestToken(), 403},
      {"the page's own", appID, session->GetRequestToken(), 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    httplib::Headers headers = CookieHeader(c.cookie);
    // The header is left out entirely for the row without a token, which differs from sending it
    // empty.
    if (!c.token.empty()) headers.insert({"X-IW-Token", c.token});
    // The body is not a form, so the header is the only place where this request carries a token.
    auto res = Client().Post(url, headers, "x", "application/octet-stream");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status) << res->body;
    if (c.status != 200) {
      EXPECT_THAT(res->get_header_value("Content-Type"), HasSubstr("text/plain"));
    }
  }
  // Only the last row may reach the handler; a token that is valid for another session does not
  // open this one's action.
  EXPECT_EQ(CallCount(), 1);
}

TEST_F(MappingTest, AnItemWithoutHandlerIsHandledWithNothing) {
  StartServer();
  std::string appID = NewSession();
  std::string id = ZQNewGUIDHTMLMapID();
  std::string url = AddZQJQMapEvent(id, "Nothing", appID, nullptr);
  // The action was added without the fixture's helper, so it is noted here for removal in
  // TearDown.
  Registered.emplace_back(id, "Nothing");
  auto res = Client().Get(url, CookieHeader(appID));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, "");
}

TEST_F(MappingTest, ACallbackOfTheSessionWaitsForTheRunningHandler) {
  // Set before the server starts. The data handler blocks its worker, so the callback needs
  // another one to arrive at the session at all.
  Settings.MinWorkers = 4;
  StartServer();
  std::string appID = NewSession();
  TGate entered, release;
  // Written on server threads and read by the test, hence atomic.
  std::atomic<bool> handlerDone{false}, pageSawHandlerDone{false}, pageRan{false};
  std::string url = Register("Slow", appID, mrtError, [&](iw::THttpReply&) {
    entered.Open();
    release.Wait();
    handlerDone = true;
  });
  Dispatcher->OnExecute = [&](iw::TIWApplication&, iw::THttpRequest&, iw::THttpReply& rp, iw::TIWRequestKind) {
    // Copies the flag at the moment the page runs; looking at it after both requests had ended
    // would prove nothing about their order.
    pageSawHandlerDone = handlerDone.load();
    pageRan = true;
    rp.WriteString("page");
  };
  auto data = std::async(std::launch::async, [&] { return Client().Get(url, CookieHeader(appID)); });
  // Once the gate is open the handler is running and holds the session, so the callback sent next
  // has to wait.
  ASSERT_TRUE(entered.Wait());
  iw::TIWApplicationPtr session = iw::GSessions().LookUp(appID);
  ASSERT_TRUE(session);
  auto page = std::async(std::launch::async, [&] { return Client().Get("/?callback=1", CookieHeader(appID)); });
  // The callback has reached the session: it waits for the lock the data
  // handler holds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (session->GetLockWaiters() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_EQ(session->GetLockWaiters(), 1) << "the callback never asked for the session";
  EXPECT_FALSE(pageRan.load()) << "the callback ran while the data handler held the session";
  // Opened only after the waiting callback has been seen, so the order checked at the end is not a
  // matter of timing.
  release.Open();
  auto dataRes = data.get();
  auto pageRes = page.get();
  ASSERT_TRUE(dataRes);
  ASSERT_TRUE(pageRes);
  EXPECT_EQ(pageRes->status, 200);
  EXPECT_TRUE(pageSawHandlerDone.load());
}

namespace {
/// A component whose data action reads its own member: a call after the
/// component was freed is a use after free that the sanitizers report.
class TSavingComponent : public rtl::TComponent {
 public:
  // The 64 characters are more than the usual string classes store inside the object, so the text
  // lies on the heap and reading it after the delete touches freed memory.
  TSavingComponent() : rtl::TComponent(nullptr), FAnswer(std::string(64, 'x')) {}
  void Save(const std::string&, rtl::TStrings*, iw::THttpRequest*, iw::THttpReply* AResponse) {
    AResponse->WriteString(FAnswer.substr(0, 2));
  }

 private:
  std::string FAnswer;
};
}  // namespace

TEST_F(MappingTest, AComponentFreedWhilePostsWaitForTheSessionIsNeverCalled) {
  // A callback of the session frees the component while data posts to it
  // wait for the session's lock: every post must find the action gone.
  constexpr int kPosts = 4;
  // Every post occupies a worker while it waits, so there must be at least as many workers as
  // posts.
  Settings.MinWorkers = kPosts + 2;
  StartServer();
  std::string appID = NewSession();
  iw::TIWApplicationPtr session = iw::GSessions().LookUp(appID);
  ASSERT_TRUE(session);
  // Repeated because the order in which the waiting posts wake differs from run to run.
  for (int round = 0; round < 25; ++round) {
    auto* component = new TSavingComponent();
    const std::string id = ZQNewGUIDHTMLMapID();
    // The component is passed twice: inside the event as the object to call, and as the last
    // argument, which ties the action's lifetime to it.
    const std::string url = AddZQJQMapEvent(id, "Save", appID, TIWZQJQMapEvent(component, &TSavingComponent::Save),
                                            mrtError, component);
    httplib::Headers headers = CookieHeader(appID);
    // With the token sent, the answer expected below cannot be confused with a refusal for a
    // missing one.
    headers.emplace("X-IW-Token", session->GetRequestToken());
    session->Lock();  // the callback that is about to free the component
    std::vector<std::future<httplib::Result>> posts;
    for (int i = 0; i < kPosts; ++i)
      posts.push_back(std::async(std::launch::async, [&] {
        return Client().Post(url, headers, "imageData=AAAA", "application/x-www-form-urlencoded");
      }));
    // Every post is inside the data handler, waiting for the session.
    while (session->GetLockWaiters() < kPosts) std::this_thread::yield();
    // Deleting while the lock is held removes the action before any waiting post can go on. Each
    // post must therefore look for the action, or look again, once it holds the lock.
    delete component;
    session->Unlock();
    // All posts are awaited within the round, because their lambdas refer to the url and headers
    // of this round.
    for (auto& f : posts) {
      auto res = f.get();
      ASSERT_TRUE(res);
      EXPECT_EQ(res->status, 500) << "round " << round;
      EXPECT_THAT(res->body, HasSubstr("no longer existant"));
    }
  }
}

TEST_F(MappingTest, ADataRequestAnswersBusyWhenItsSessionStaysLocked) {
  // A short wait keeps the test quick, since the request has to use it up before it is answered.
  Controller->SetSessionLockTimeout(1);
  StartServer();
  std::string appID = NewSession();
  std::string url = Register("GetData", appID);
  iw::TIWApplicationPtr session = iw::GSessions().LookUp(appID);
  std::promise<void> locked, done;
  // A separate thread takes the lock and gives it back itself; the two promises tell the test when
  // it is held and tell the thread when to let go.
  std::thread holder([&] {
    session->Lock();
    locked.set_value();
    done.get_future().wait();
    session->Unlock();
  });
  locked.get_future().wait();
  auto res = Client().Get(url, CookieHeader(appID));
  // The holder is released and joined before any ASSERT, since an early return past a thread that
  // is still joinable would end the program.
  done.set_value();
  holder.join();
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 503);
  EXPECT_EQ(res->get_header_value("X-Status-Text"), "Server Busy!");
  EXPECT_EQ(CallCount(), 0);
}

TEST_F(MappingTest, AnActionThatChangesStateRunsOnlyWithThePagesToken) {
  StartServer();
  std::string appID = NewSession();
  iw::TIWApplicationPtr session = iw::GSessions().LookUp(appID);
  const std::string token = session->GetRequestToken();
  // Two actions change state, one for each answer form, and the third is a plain read that needs
  // no token.
  const std::string save = Register("Save", appID, mrtError, nullptr, maChangesState);
  const std::string saveJSon = Register("SaveJ", appID, mrtJSon, nullptr, maChangesState);
  const std::string read = Register("Read", appID);
  const std::string form = "application/x-www-form-urlencoded";
  // The origin of the server's own pages, port included; the foreign row differs in both host and
  // port.
  const std::string self = "http://127.0.0.1:" + std::to_string(Server->GetPort());
  struct Case {
    const char* what;
    std::string url;
    bool post;
    std::string body;
    httplib::Headers headers;
    int code;  // 200: the handler ran
  } cases[] = {
      {"the page script's XHR", save, true, "a=1", {{"X-IW-Token", token}, {"Origin", self}}, 200},
      {"a frame post", save, true, "a=1&IW_Token=" + token, {{"Origin", self}}, 200},
      {"a GET with a side effect", iw::TIWRequestToken::AddToURL(save, session.get()), false, "", {}, 200},
      {"no token", save, true, "a=1", {}, 403},
      {"a GET without the token", save, false, "", {}, 403},
      {"a wrong token", save, true, "IW_Token=" + std::string(32, 'F'), {}, 403},
      {"the session's AppID", save, false, "", {{"X-IW-Token", appID}}, 403},
      {"another site's post", save, true, "IW_Token=" + token, {{"Origin", "http://127.0.0.2:1"}}, 403},
      {"a read", read, false, "", {}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one fixture, so each one compares the count with its own starting value.
    const int before = CallCount();
    httplib::Headers headers = CookieHeader(appID);
    headers.insert(c.headers.begin(), c.headers.end());
    auto res = c.post ? Client().Post(c.url, headers, c.body, form) : Client().Get(c.url, headers);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.code) << res->body;
    EXPECT_EQ(CallCount() - before, c.code == 200 ? 1 : 0);
    if (c.code == 403) {
      // Position 0 means that the refusal starts with these words, so the handler's JSON is not in
      // front of them.
      EXPECT_EQ(res->body.find("The request"), 0u) << res->body;
    }
  }
  // The JSON form answers a refusal in its own way.
  auto res = Client().Post(saveJSon, CookieHeader(appID), "a=1", form);
  ASSERT_TRUE(res);
  // The status stays 200 for this form, so the failure can be read only from the body.
  EXPECT_EQ(res->status, 200);
  EXPECT_THAT(res->body, HasSubstr("\"success\":false"));
  // Three accepted saves and one read make four; the refused JSON post adds nothing.
  EXPECT_EQ(CallCount(), 4);
}

TEST_F(MappingTest, RequestStateIsFreshForEveryRequest) {
  StartServer();
  std::string appID = NewSession();
  std::string url = Register("GetData", appID);
  httplib::Client c("127.0.0.1", Server->GetPort());
  c.set_keep_alive(true);  // the same worker serves both
  for (int i = 0; i < 2; ++i) {
    auto res = c.Get(url, CookieHeader(appID));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
  }
  ASSERT_EQ(CallCount(), 2);
  // The first call left the flag set to true, so finding false here shows that it was reset
  // between requests.
  EXPECT_FALSE(Calls[1].MobileBefore);
}

TEST_F(MappingTest, RegistrationChecksIdsAndDuplicates) {
  EXPECT_THROW(AddZQJQMapEvent("", "A", "", nullptr), EIWZQJQuery);
  EXPECT_THROW(AddZQJQMapEvent("123", "A", "", nullptr), EIWZQJQuery);
  // The right length, 32, but with a G, which is no hex digit.
  EXPECT_THROW(AddZQJQMapEvent(std::string(31, 'A') + "G", "A", "", nullptr), EIWZQJQuery);
  std::string id = ZQNewGUIDHTMLMapID();
  // Counts are compared with this value because the registry is shared by the whole process.
  int before = ZQJQMapEventCount();
  AddZQJQMapEvent(id, "Load", "", nullptr);
  Registered.emplace_back(id, "Load");
  // Keys ignore case.
  EXPECT_THROW(AddZQJQMapEvent(rtl::LowerCase(id), "LOAD", "", nullptr), EIWZQJQuery);
  // The refused duplicate must not leave a second item behind.
  EXPECT_EQ(ZQJQMapEventCount(), before + 1);
  DelZQJQMapEvent(id, "load");
  EXPECT_EQ(ZQJQMapEventCount(), before);
  DelZQJQMapEvent(id, "load");  // nothing left: nothing happens
}

TEST_F(MappingTest, MapIdsAreDistinctHexOf32) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string id = ZQNewGUIDHTMLMapID();
    ASSERT_EQ(id.size(), static_cast<std::size_t>(ZQGUIDHTMLMapIDLen()));
    EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    // The second member of insert's result is false for an id seen before.
    EXPECT_TRUE(seen.insert(id).second);
  }
}

TEST_F(MappingTest, ActionsGoWithTheirComponent) {
  StartServer();
  std::string appID = NewSession();
  auto* component = new rtl::TComponent(nullptr);
  std::string id = ZQNewGUIDHTMLMapID();
  int before = ZQJQMapEventCount();
  // The handler takes any arguments and does nothing; the last argument makes the component
  // responsible for the action.
  std::string url1 = AddZQJQMapEvent(id, "A", appID, TIWZQJQMapEvent([](auto&&...) {}), mrtError, component);
  AddZQJQMapEvent(id, "B", appID, TIWZQJQMapEvent([](auto&&...) {}), mrtError, component);
  EXPECT_EQ(ZQJQMapEventCount(), before + 2);
  delete component;
  EXPECT_EQ(ZQJQMapEventCount(), before);
  auto res = Client().Get(url1, CookieHeader(appID));
  ASSERT_TRUE(res);
  // The request gets the answer of an unknown action, so the deleted component is not called.
  EXPECT_EQ(res->status, 500);
  // An explicit removal before the component goes is fine too.
  auto* other = new rtl::TComponent(nullptr);
  AddZQJQMapEvent(id, "C", appID, nullptr, mrtError, other);
  // Removes by id alone, whatever the action is called.
  DelZQJQMapEvents(id);
  EXPECT_EQ(ZQJQMapEventCount(), before);
  // The component's end must cope with an action that is already gone.
  delete other;
}

TEST_F(MappingTest, AfterUnloadRemovalDoesNothingAndRequestsAreNotHandled) {
  StartServer();
  std::string id = ZQNewGUIDHTMLMapID();
  std::string url = AddZQJQMapEvent(id, "A", "", nullptr);
  // Drops every action and takes the service out of request handling, which is why the request
  // below gets a plain 404.
  IWZQJQMappingFinalize();
  EXPECT_EQ(ZQJQMapEventCount(), 0);
  DelZQJQMapEvent(id, "A");
  auto res = Client().Get(url);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
  // Starts the service again so that TearDown and later tests find it running; the old action does
  // not return.
  IWZQJQMappingInitialize();
  EXPECT_EQ(ZQJQMapEventCount(), 0);
}

TEST(MapEventListTest, ReKeyingMovesTheItemAndARefusedKeyKeepsTheOld) {
  TIWZQJQMapEventList list;
  TIWZQJQMapEventItem* a = list.Add();
  a->SetID("AAA");
  a->SetAction("Load");
  TIWZQJQMapEventItem* b = list.Add();
  b->SetID("BBB");
  b->SetAction("Load");
  // The lookup ignores case in both parts of the key.
  EXPECT_EQ(list.GetItemByIDAction("aaa", "LOAD"), a);
  // Changing a part of the key has to move the item in the index: the old pair no longer finds it
  // and the new one does.
  a->SetAction("Save");
  EXPECT_EQ(list.GetItemByIDAction("AAA", "Load"), nullptr);
  EXPECT_EQ(list.GetItemByIDAction("AAA", "Save"), a);
  // Allowed because the ids still differ. Taking the id "aaa" next would make both keys equal, so
  // that change must throw and leave the item under its old key.
  b->SetAction("Save");
  EXPECT_THROW(b->SetID("aaa"), EIWZQJQuery);
  EXPECT_EQ(b->GetID(), "BBB");
  EXPECT_EQ(list.GetItemByIDAction("BBB", "Save"), b);
  EXPECT_EQ(list.GetItemByIDAction("AAA", "Save"), a);
  // The item that remains moves up to index 0.
  list.Delete(a);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetItem(0), b);
}

}  // namespace
