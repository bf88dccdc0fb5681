// The social wall: its markup and scroll style, the literal with the data URL
// and without the token, and the server reading the posts on loopback in the
// page's own session against a fake of the social service over HTTPS (the
// request it sends, refused page ids that make no call, a service that never
// answers, what never leaves the server).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "components/services/IWZQJQFacebookWall.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/net/IdHTTP.h"
#include "platform/rtl/SysUtils.h"
#include "tests/core/framework/FormFixture.h"
#include "tests/platform/net/fixture/NetTestFixture.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_facebookwall {

using namespace zq;

// --- markup, style and literal ------------------------------------------------------------

class FacebookWallFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // The mapping is initialised before the base set-up and before the wall is created; the server
  // tests further down keep the same order.
  void SetUp() override {
    IWZQJQMappingInitialize();
    TFormFixture::SetUp();
    Wall = rtl::Create<TIWZQJQFacebookWall>(Form);
    Wall->SetName("FBW");
    Wall->SetParent(Form);
  }
  void TearDown() override {
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  /// The style attribute of the wall's own element.
  std::string WallStyle() {
    const std::string page = Page();
    // Two searches: first the wall's own div, then the style inside that tag. The closing quote in
    // id="FBW" keeps the inner list "FBW_JQ" from matching, and [^>]* keeps the search within one
    // tag.
    std::smatch tag, style;
    if (!std::regex_search(page, tag, std::regex(R"(<div[^>]*id="FBW"[^>]*>)"))) return "<no tag>";
    // The match results point into the searched string, so the tag needs a named copy that
    // outlives the second search.
    const std::string text = tag.str();
    // The pattern itself contains a parenthesis followed by a quote, which would end a plain raw
    // string, hence the "re" delimiter. A missing style gives a marker text, not an empty string,
    // so the two cases stay apart.
    return std::regex_search(text, style, std::regex(R"re( style="([^"]*)")re")) ? style[1].str() : "<no style>";
  }
  TIWZQJQFacebookWall* Wall = nullptr;
};

/// A URL as the JSON writer writes it ("/" as "\/").
std::string Escaped(const std::string& AUrl) { return rtl::StringReplace(AUrl, "/", "\\/", {rtl::rfReplaceAll}); }

TEST_F(FacebookWallFixture, TheDefaultMarkupStyleAndLiteral) {
  EXPECT_THAT(Page(), HasSubstr(R"(<ul class="facebook-wall alt1" id="FBW_JQ"></ul>)"));
  EXPECT_THAT(Page(), HasSubstr("jFaceBookWall/jquery.facebook.wall.css"));
  EXPECT_EQ(WallStyle(), "position:absolute;left:0px;top:0px;width:200px;height:350px;padding-left:12px;padding-right:5px;padding-top:5px;overflow-x:hidden;overflow-y:auto;border-style:double;border-width:1px;");
  TIWZQJQFacebookWallOptions* o = Wall->GetJQFacebookWallOptions();
  o->SetID("zqsuite");
  o->SetAccessToken("secret-token-1");
  o->SetLang(jqfblEN);
  const std::string url = Wall->GetServerUrl();
  ASSERT_THAT(url, HasSubstr("/IWZQJQ/"));
  // The container's script is fetched by a qualified call, so the comparison below covers exactly
  // what the wall adds to it.
  const std::string base = Wall->TIWZQJQContainer::GetRenderScript();
  // The data URL goes out as modpath, with its slashes escaped. The language was set above, yet it
  // has no entry in the literal.
  EXPECT_EQ(Wall->GetRenderScript(),
            base + R"($(function(){$("#FBW_JQ").facebook_wall({id:"zqsuite",modpath:")" + Escaped(url) + R"("});});)");
  // Covers both the option names and the token's value, so a renamed key would not hide a leaked
  // token.
  for (const char* never : {"style", "scrollbars", "lang", "access_token", "secret-token-1"})
    EXPECT_THAT(Wall->GetRenderScript(), Not(HasSubstr(never))) << never;
  EXPECT_THAT(Page(), Not(HasSubstr("secret-token-1")));
}

TEST_F(FacebookWallFixture, TheScrollBarsSetTheOverflow) {
  // The expected style is split in two because the overflow entries are written after the padding
  // and before the border.
  const std::string box = "position:absolute;left:0px;top:0px;width:200px;height:350px;padding-left:12px;padding-right:5px;padding-top:5px;", border = "border-style:double;border-width:1px;";
  // The scroll bar setting replaces a developer's own "overflow" but leaves other entries alone.
  // With jqfbwsbVert, "overflow:scroll;color:red;" keeps the colour and gets overflow-x:hidden and
  // overflow-y:auto. With jqfbwsbNone, "overflow:auto" becomes hidden while the developer's
  // overflow-x:scroll stays.
  struct TCase {
    TIWZQJQFacebookWallScrollBars Bars;
    const char* Own;
    std::string Style;
  } cases[] = {
      {jqfbwsbBoth, "overflow:scroll;", box + "overflow:auto;" + border},
      {jqfbwsbHoriz, "overflow:scroll;", box + "overflow-x:auto;overflow-y:hidden;" + border},
      {jqfbwsbVert, "overflow:scroll;color:red;", box + "color:red;overflow-x:hidden;overflow-y:auto;" + border},
      {jqfbwsbNone, "overflow:auto;overflow-x:scroll;", box + "overflow:hidden;overflow-x:scroll;" + border},
  };
  for (const TCase& c : cases) {
    Wall->GetJQFacebookWallOptions()->SetScrollBars(c.Bars);
    // Removes what the previous case set. It also removes the padding, which is why that is put
    // back next; the second SetIWStyle then adds to the first.
    Wall->GetStyle()->Clear();
    Wall->GetStyle()->SetIWStyle("padding-left:12px;padding-right:5px;padding-top:5px;");
    Wall->GetStyle()->SetIWStyle(c.Own);
    EXPECT_EQ(WallStyle(), c.Style) << c.Own << " " << c.Bars;
  }
}

TEST_F(FacebookWallFixture, LinksSizeAndLabels) {
  rtl::TStringList links;
  Wall->GetScriptLinks(&links);
  // The plugin's script is expected last, after the files that the base classes add.
  EXPECT_EQ(links.Get(links.GetCount() - 1), "jFaceBookWall/jquery.facebook.wall.min.js");
  ZQForceJavascriptDebug(true);
  links.Clear();
  Wall->GetScriptLinks(&links);
  EXPECT_EQ(links.Get(links.GetCount() - 1), "jFaceBookWall/jquery.facebook.wall.js");
  ZQForceJavascriptDebug(false);
  EXPECT_EQ(Wall->GetWidth(), 200);
  EXPECT_EQ(Wall->GetHeight(), 350);
  TIWZQJQFacebookWallTextLabels* t = Wall->GetJQFacebookWallOptions()->GetTextLabels();
  EXPECT_EQ(t->GetShares()->GetPlural(), "Shared % times");
  EXPECT_EQ(t->GetLikes()->GetSingular(), "% like");
  EXPECT_EQ(t->GetComments()->GetPlural(), "% comments");
  EXPECT_EQ(t->GetTimes()->GetFewSecondsAgo(), "A few seconds ago");
  // A closing script tag inside a label would end the page's script element early, so the literal
  // must carry it as "<\/script>".
  t->GetLikes()->SetPlural("</script>% fans");
  t->GetDays()->Add("Mon");
  Wall->GetJQFacebookWallOptions()->SetStyle(jqfbsStandard);
  Wall->GetJQFacebookWallOptions()->GetOnComplete()->SetScript("function(){done();}");
  // Only changed labels are written: the plural of likes appears without its singular. The handler
  // is written as a function, not as a quoted string.
  EXPECT_THAT(Wall->GetRenderScript(),
              HasSubstr(R"(text_labels:{likes:{plural:"<\/script>% fans"},days:["Mon"]},on_complete:function(){done();})"));
  // The chosen style reaches the page as a class of the list, in the place where the default has
  // "alt1".
  EXPECT_THAT(Page(), HasSubstr(R"(<ul class="facebook-wall standard" id="FBW_JQ"></ul>)"));
}

TEST(FacebookWallPageID, OnlyNamesThatStayInOneSegment) {
  // Dots are allowed within a name, so "a..b" passes, although "." and ".." alone are refused
  // below.
  for (const char* good : {"zqsuite", "zq.suite", "Zq_Suite-2", "123456789", "a..b"})
    EXPECT_TRUE(ZQIsFacebookPageID(good)) << good;
  // The id becomes one segment of the request path, as in "/zq.suite/feed". Slashes, query and
  // fragment signs, percent escapes, spaces and bytes outside ASCII are therefore refused, not
  // escaped.
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a b", "a?b", "a#b", "a%2Fb", "a\\b", "caf\xc3\xa9"})
    EXPECT_FALSE(ZQIsFacebookPageID(bad)) << bad;
}

// --- the server's read, against a fake of the service ------------------------------------

constexpr const char* kToken = "wall-token-5b7e";

// One request as the fake received it. The query is kept undecoded, so that a test can check the
// escaping.
struct TCall {
  std::string Path, Query, Authorization;
};

/// The social service on loopback HTTPS (the test CA's certificate): posts for the right bearer token.
class TFakeWall {
 public:
  // The handler reads the reply and the status without the lock, so tests change them only between
  // requests; the mutex guards the list of calls.
  std::string Reply = R"({"data":[{"id":"1_2","message":"hello & <b>","from":{"name":"ZQ"}}]})";
  int Status = 200;
  TFakeWall() {
    // Matches GET requests for any path, so a wrongly built path is recorded and can be compared.
    Server.Server().Get(R"(/.*)", [this](const httplib::Request& rq, httplib::Response& r) {
      std::string query;
      if (std::size_t q = rq.target.find('?'); q != std::string::npos) query = rq.target.substr(q + 1);
      {
        std::lock_guard l(M);
        Calls.push_back({rq.path, query, rq.get_header_value("Authorization")});
      }
      // A missing or wrong token gives 401 whatever Status says, so a test that sees 200 knows the
      // right token was sent.
      r.status = rq.get_header_value("Authorization") == std::string("Bearer ") + kToken ? Status : 401;
      r.set_content(Reply, "application/json");
    });
    // Started in the constructor's body, when the mutex and the list that the handler uses already
    // exist.
    Server.Start();
  }
  std::string Host() const { return "127.0.0.1:" + std::to_string(Server.Port()); }
  std::vector<TCall> Take() {
    std::lock_guard l(M);
    // Hands the calls over and empties the list in one step under the lock, so each Take holds
    // only the calls since the one before.
    return std::exchange(Calls, {});
  }

 private:
  nettest::TLoopbackServer Server{nettest::TTestPKI::Get().Server};
  std::mutex M;
  std::vector<TCall> Calls;
};

// Drives the whole path: a test posts to the wall's data URL in the page's session, the wall reads
// from the fake over HTTPS, and the test compares both the answer and the call the fake recorded.
class FacebookWallServerTest : public iwtest::SessionFormTest {
 protected:
  void SetUp() override {
    IWZQJQMappingInitialize();
    // Makes the HTTP client accept the fake's certificate, which the test CA issued.
    net::TIdHTTP::SetDefaultCAFile(nettest::TTestPKI::Get().CAFile);
    // The settings are shared by the process, so they are copied before the host is changed and
    // put back in TearDown. Tests may therefore alter limits and timeouts freely.
    Saved = ZQFacebookWallSettings();
    ZQFacebookWallSettings().Host = Fake.Host();
    SessionFormTest::SetUp();
    Bound bind(Session.get());
    Wall = rtl::Create<TIWZQJQFacebookWall>(Form);
    Wall->SetName("FBW");
    Wall->GetJQFacebookWallOptions()->SetID("zq.suite");
    Wall->GetJQFacebookWallOptions()->SetAccessToken(kToken);
    Url = Wall->GetServerUrl();
  }
  void TearDown() override {
    SessionFormTest::TearDown();
    ZQFacebookWallSettings() = Saved;
    net::TIdHTTP::SetDefaultCAFile("");
  }
  // Posts without parameters, since the wall takes the page and the token from its own options.
  // Passing false leaves out the page's request token.
  TDataReply Ask(bool AToken = true) { return PostData(Url, httplib::Params{}, AToken); }
  template <class F>
  void Change(F&& AChange) {
    // The session is bound only while the options change, and released before the next request is
    // posted.
    Bound bind(Session.get());
    AChange(Wall->GetJQFacebookWallOptions());
  }

  TFakeWall Fake;
  TIWZQJQFacebookWallSettings Saved;
  TIWZQJQFacebookWall* Wall = nullptr;
  std::string Url;
};

TEST_F(FacebookWallServerTest, ThePostsOfTheOptionsPageWithTheTokenInTheHeader) {
  TDataReply r = Ask();
  EXPECT_EQ(r.Status, 200) << r.Body;
  EXPECT_EQ(r.Type, "application/json");
  // The service's JSON is passed on unchanged, including the "&" and "<b>" in the message.
  EXPECT_EQ(r.Body, Fake.Reply);
  std::vector<TCall> calls = Fake.Take();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Path, "/zq.suite/feed");
  EXPECT_EQ(calls[0].Query, "limit=15&locale=da_DK");
  EXPECT_EQ(calls[0].Authorization, std::string("Bearer ") + kToken);

  Change([](TIWZQJQFacebookWallOptions* o) {
    o->SetShowGuestEntries(false);
    o->SetLimit(3);
    // The locale holds "&" and "=" on purpose: it must arrive as en_US%26x%3D1, still one value,
    // and not add a parameter x to the query.
    o->SetLocale("en_US&x=1");
  });
  EXPECT_EQ(Ask().Status, 200);
  calls = Fake.Take();
  ASSERT_EQ(calls.size(), 1u);
  // Without guest entries the wall asks for "posts" where the default asks for "feed".
  EXPECT_EQ(calls[0].Path, "/zq.suite/posts");
  EXPECT_EQ(calls[0].Query, "limit=3&locale=en_US%26x%3D1");
}

TEST_F(FacebookWallServerTest, RefusedRequestsMakeNoCall) {
  for (const char* id : {"../x", "a/b", "..", "", "a?b=1"}) {
    Change([&](TIWZQJQFacebookWallOptions* o) { o->SetID(id); });
    const TDataReply r = Ask();
    EXPECT_EQ(r.Status, 500) << id;
    EXPECT_EQ(r.Body, "The wall's page id is not valid.") << id;
  }
  Change([](TIWZQJQFacebookWallOptions* o) {
    // A valid id again, so that the missing access token is the only reason left for a refusal.
    o->SetID("zqsuite");
    o->SetAccessToken("");
  });
  EXPECT_EQ(Ask().Body, "The wall has no access token.");
  // The access token is put back, so the 403 below can only come from the missing request token.
  Change([](TIWZQJQFacebookWallOptions* o) { o->SetAccessToken(kToken); });
  EXPECT_EQ(Ask(false).Status, 403) << "a read without the page's request token";
  // Checked once at the end for all seven refused requests: five ids, one without an access token
  // and one without the request token.
  EXPECT_TRUE(Fake.Take().empty()) << "nothing reached the service";
}

TEST_F(FacebookWallServerTest, FailuresAnswerAGenericTextAndNothingHoldsTheToken) {
  struct TCase {
    const char* Name;
    int Status;
    std::string Reply;
  } cases[] = {
      {"an error status", 400, R"({"error":{"message":"Invalid token wall-token-5b7e"}})"},
      {"no JSON", 200, "<html>"},
      {"over the bound", 200, R"({"data":")" + std::string(2048, 'a') + R"("})"},
  };
  ZQFacebookWallSettings().MaxReplySize = 1024;
  testing::internal::CaptureStderr();
  for (const TCase& c : cases) {
    Fake.Status = c.Status;
    Fake.Reply = c.Reply;
    const TDataReply r = Ask();
    EXPECT_EQ(r.Status, 500) << c.Name;
    EXPECT_EQ(r.Body, "The wall could not be read.") << c.Name;
  }
  const std::string log = testing::internal::GetCapturedStderr();
  // The log must mention the failure; otherwise the check for the token below would also pass on
  // an empty log.
  EXPECT_THAT(log, HasSubstr("social wall"));
  EXPECT_THAT(log, Not(HasSubstr(kToken)));
}

TEST_F(FacebookWallServerTest, AServiceThatNeverAnswersFailsInTime) {
  nettest::TRawServer silent(nettest::TRawServer::TMode::TLSThenSilent);
  ZQFacebookWallSettings().Host = "127.0.0.1:" + std::to_string(silent.Port());
  // Both timeouts are set here, so the time limit checked below does not depend on the defaults.
  ZQFacebookWallSettings().ConnectTimeout = 2000;
  ZQFacebookWallSettings().ReadTimeout = 1000;
  testing::internal::CaptureStderr();
  // The steady clock is not moved by changes of the system time, so the measured span stays right.
  const auto start = std::chrono::steady_clock::now();
  const TDataReply r = Ask();
  // Generous next to the timeouts, so a slow machine passes, while a read that waits for ever does
  // not.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(r.Status, 500);
  EXPECT_EQ(r.Body, "The wall could not be read.");
  EXPECT_THAT(log, Not(HasSubstr(kToken)));
  // The session works on.
  ZQFacebookWallSettings().Host = Fake.Host();
  // The same session and wall are used with the fake as host again, so a timed-out read must not
  // leave the session blocked.
  EXPECT_EQ(Ask().Status, 200);
}

}  // namespace zqtest_facebookwall
