// The share buttons: the literal with "share", "buttons" and the data URL, the
// analytics loader, the hover scripts, the markup and the visibility by
// opacity; and the count handler on loopback in the page's own session
// against fakes of the three count services (the requests exact, the answers,
// nothing asked for a type that is none of them, bad replies, a reply over the
// cap and a service that stalls, no key anywhere).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "components/services/IWZQJQSocialButtons.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/net/IdHTTP.h"
#include "platform/rtl/SysUtils.h"
#include "tests/core/framework/FormFixture.h"
#include "tests/platform/net/fixture/NetTestFixture.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_socialbuttons {

using namespace zq;

// Script literals write "/" as "\/", so a plain URL has to be converted before it is looked for in
// one: "/my/counts" becomes "\/my\/counts".
std::string Escaped(const std::string& AUrl) { return rtl::StringReplace(AUrl, "/", "\\/", {rtl::rfReplaceAll}); }

// Holds one component on a form without any network chosen. Literal reads the options anew at each
// call, so a test can change them step by step and compare the text after each step.
class SocialButtonsFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    IWZQJQMappingInitialize();
    TFormFixture::SetUp();
    Sb = rtl::Create<TIWZQJQSocialButtons>(Form);
    Sb->SetName("SB");
    Sb->SetParent(Form);
  }
  void TearDown() override {
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  TIWZQJQSocialButtonsOptions* O() { return Sb->GetJQSocialButtonsOptions(); }
  // The chosen network decides the class of the item's options object. A caller may cast
  // GetButtonOptions only to the class of the network it passed, and jqsbosbNone has no options
  // object at all.
  TIWZQJQSocialButtonsOptionsShareButton* Add(TIWZQJQSocialButtonsOptionsShareButtonEnum AButton) {
    TIWZQJQSocialButtonsOptionsShareButton* b = O()->GetShareButtons()->Add();
    b->SetButton(AButton);
    return b;
  }
  /// The literal as the page writes it.
  std::string Literal() { return Sb->JSonLiteral(O()->GetJSon()); }
  TIWZQJQSocialButtons* Sb = nullptr;
};

TEST_F(SocialButtonsFixture, ShareAndButtonsOfTheListsNetworks) {
  EXPECT_EQ(Literal(), R"({url:"http:\/\/www.example.com\/",title:"Title",share:{},text:"www.example.com"})")
      << "no item: an empty share";
  auto* fb = static_cast<TIWZQJQShareButtonFacebookOptions*>(Add(jqsbosbFacebook)->GetButtonOptions());
  fb->SetSend(true);
  fb->SetWidth(450);
  Add(jqsbosbTwitter);
  Add(jqsbosbNone);
  // The order in the literal is not the order of adding: Facebook was added first but twitter is
  // written first. The width 450 gets its unit, "450px", and the item without a network leaves no
  // trace in either object.
  EXPECT_EQ(Literal(), R"({url:"http:\/\/www.example.com\/",buttons:{twitter:{},facebook:{width:"450px",send:"true"}},)"
                       R"(title:"Title",share:{twitter:true,facebook:true},text:"www.example.com"})");
  // A network that needs the server's count: "urlCurl" is the data URL, a stored one is the developer's.
  Add(jqsbosbPinterest);
  const std::string url = Sb->GetServerUrl();
  ASSERT_THAT(url, HasSubstr("/IWZQJQ/"));
  EXPECT_THAT(Literal(), HasSubstr(R"(urlCurl:")" + Escaped(url) + "\""));
  // A stored address takes the place of the data URL completely, hence the check that no part of
  // the component's own path is left.
  O()->SetUrlCurl("/my/counts");
  EXPECT_THAT(Literal(), HasSubstr(R"(urlCurl:"\/my\/counts")"));
  EXPECT_THAT(Literal(), Not(HasSubstr("IWZQJQ")));
}

TEST_F(SocialButtonsFixture, AnotherNetworkDropsTheOldSettings) {
  TIWZQJQSocialButtonsOptionsShareButton* b = Add(jqsbosbFacebook);
  static_cast<TIWZQJQShareButtonFacebookOptions*>(b->GetButtonOptions())->SetFaces(true);
  // Another network means another options object, so the faces setting is gone and the pointer
  // must be fetched again after the change.
  b->SetButton(jqsbosbTwitter);
  ASSERT_NE(dynamic_cast<TIWZQJQShareButtonTwitterOptions*>(b->GetButtonOptions()), nullptr);
  EXPECT_EQ(b->GetDisplayName(), "twitter");
  EXPECT_EQ(Literal(), R"({url:"http:\/\/www.example.com\/",buttons:{twitter:{}},title:"Title",share:{twitter:true},)"
                       R"(text:"www.example.com"})");
  b->SetButton(jqsbosbNone);
  EXPECT_EQ(b->GetButtonOptions(), nullptr);
  // With no network left that needs the server's count, the data URL is not asked for either.
  EXPECT_FALSE(O()->GetUseUrlCUrl());
}

TEST_F(SocialButtonsFixture, TheLoaderOnlyWithAnAccountAndTheHoverScriptsBeforeTheDevelopers) {
  const std::string create = R"($(function(){$("#SB_JQ").sharrre()";
  // The qualified call gives only the container's part of the script, so the comparisons pin
  // exactly what this component adds after it.
  const std::string base = Sb->TIWZQJQContainer::GetRenderScript();
  EXPECT_EQ(Sb->GetRenderScript(), base + create + Literal() + ");});") << "no account: no loader";
  // The account is text from the developer, so its quote and its closing tag must stay inside the
  // string literal of the loader.
  O()->SetGAAccountID("UA-1\"</script>");
  EXPECT_EQ(Sb->GetRenderScript(),
            base +
                "var _gaq = _gaq || [];"
                R"(_gaq.push(["_setAccount", "UA-1\"<\/script>"]);)"
                R"(_gaq.push(["_trackPageview"]);)"
                "(function() {"
                R"(var ga = document.createElement("script");)"
                R"(ga.type = "text/javascript";)"
                "ga.async = true;"
                R"(ga.src = ("https:" == document.location.protocol ? "https://ssl" : "http://www") + ".google-analytics.com/ga.js";)"
                R"(var s = document.getElementsByTagName("script")[0];)"
                "s.parentNode.insertBefore(ga, s); })();" +
                create + Literal() + ");});");
  O()->GetOnHover()->SetScript("function(api, options){mine();}");
  EXPECT_THAT(Literal(), HasSubstr("hover:function(api, options){mine();}"));
  // The default action and the developer's script have to share one hover function: the default
  // statement is put at the start of the body, before mine(). No hide script was set, so hide gets
  // the default statement alone.
  O()->SetDefaultEventsOnHover(true);
  EXPECT_THAT(Literal(), HasSubstr(R"(hover:function(api, options){$(api.element).find(".buttons").show();mine();})"));
  EXPECT_THAT(Literal(), HasSubstr(R"(hide:function (api, options){$(api.element).find(".buttons").hide();})"));
  // These options matter to the server only, and the service address may hold a key, so their
  // names must not appear in what the browser gets.
  for (const char* serverOnly : {"GAAccountID", "googleServiceUrl", "connectTimeout", "defaultEventsOnHover", "shareButtons"})
    EXPECT_THAT(Literal(), Not(HasSubstr(serverOnly)));
  EXPECT_EQ(O()->GetGoogleServiceUrl(), "https://clients6.google.com/rpc") << "no built-in key";
}

TEST_F(SocialButtonsFixture, MarkupLinksPopupsAndVisibilityByOpacity) {
  Add(jqsbosbTwitter);
  O()->SetButtonBoxStyle(jqsbbbsFacebook);
  EXPECT_THAT(Page(), HasSubstr(R"(<div id="SB_JQ" class="zq-facebook-theme"></div>)"));
  EXPECT_THAT(Page(), HasSubstr("sharrre/jquery.sharrre.css"));
  // The style is still set on the options, but a second button takes the class off the element
  // again.
  Add(jqsbosbFacebook);
  EXPECT_THAT(Page(), HasSubstr(R"(<div id="SB_JQ"></div>)")) << "the box style only for one button";
  rtl::TStringList links;
  Sb->GetScriptLinks(&links);
  EXPECT_EQ(links.Get(links.GetCount() - 1), "sharrre/jquery.sharrre.min.js");
  EXPECT_EQ(Sb->jsOpenPopup(jqsbsGoogle), "api.openPopup('Google')");
  // The spelling is the script's own and not uniform: Google has a capital while linkedin has
  // none.
  EXPECT_EQ(Sb->jsOpenPopup(jqsbsLinkedIn), "api.openPopup('linkedin')");
  EXPECT_EQ(Sb->jsSimulateClick(), "api.simulateClick()");
  // Hiding by opacity keeps the element in the page, so scripts can still find it by its id. A
  // full render writes the same state as an inline style.
  EXPECT_THAT(During([&] { Sb->SetVisible(false); }), HasSubstr(R"($("#SB_JQ").css("opacity",0);)"));
  EXPECT_THAT(Page(), HasSubstr(R"(<div id="SB_JQ" style="opacity:0;"></div>)"));
  EXPECT_THAT(During([&] { Sb->SetVisible(true); }), HasSubstr(R"($("#SB_JQ").css("opacity",100);)"));
}

// --- the count handler --------------------------------------------------------------------

struct TCall {
  // One request as a fake received it. Target is the raw path with its query, still
  // percent-encoded, so a test can compare the encoding itself.
  std::string Method, Target, ContentType, Agent, Body;
};

/// The three count services on loopback: googlePlus over HTTPS, the others over HTTP.
class TFakeCounts {
 public:
  std::string GoogleReply = R"([{"result":{"metadata":{"globalCounts":{"count":12.0}}}}])";
  std::string StumbleReply = R"({"result":{"views":"34"}})";
  std::string PinterestReply = R"({"count":12,"url":"http://a/"})";
  TFakeCounts() {
    auto record = [this](const httplib::Request& rq) {
      // The handlers run on the servers' threads while the test's thread reads the calls, so both
      // sides take the lock.
      std::lock_guard l(M);
      Calls.push_back({rq.method, rq.target, rq.get_header_value("Content-Type"), rq.get_header_value("User-Agent"),
                       rq.body});
    };
    // The reply is read through this at each request, so a test may change the text after the
    // server has started.
    Secure.Server().Post("/rpc", [this, record](const httplib::Request& rq, httplib::Response& r) {
      record(rq);
      r.set_content(GoogleReply, "application/json");
    });
    Plain.Server().Get("/services/1.01/badge.getinfo", [this, record](const httplib::Request& rq, httplib::Response& r) {
      record(rq);
      r.set_content(StumbleReply, "application/json");
    });
    Plain.Server().Get("/v1/urls/count.json", [this, record](const httplib::Request& rq, httplib::Response& r) {
      record(rq);
      r.set_content(PinterestReply, "application/json");
    });
    // Both servers start only when all their routes are in place.
    Secure.Start();
    Plain.Start();
  }
  // Emptying the list with each read means that a test sees just the requests made since its last
  // look.
  std::vector<TCall> Take() {
    std::lock_guard l(M);
    return std::exchange(Calls, {});
  }
  nettest::TLoopbackServer Secure{nettest::TTestPKI::Get().Server};
  nettest::TLoopbackServer Plain;

 private:
  std::mutex M;
  std::vector<TCall> Calls;
};

// An easily recognised value: it must reach the service in the query and must not turn up in an
// answer to the browser.
constexpr const char* kKey = "k3y-5ecret-0123456789";

// Points the component's three service addresses at the fakes and posts to its data URL as the
// page would. Code here that touches the component directly binds the session first.
class SocialButtonsCountTest : public iwtest::SessionFormTest {
 protected:
  void SetUp() override {
    IWZQJQMappingInitialize();
    // The HTTPS fake uses a certificate from the test's own authority, which the client must know
    // before the first request. The setting is static, so TearDown resets it.
    net::TIdHTTP::SetDefaultCAFile(nettest::TTestPKI::Get().CAFile);
    SessionFormTest::SetUp();
    Bound bind(Session.get());
    Sb = rtl::Create<TIWZQJQSocialButtons>(Form);
    Sb->SetName("SB");
    TIWZQJQSocialButtonsOptions* o = Sb->GetJQSocialButtonsOptions();
    o->SetGoogleServiceUrl(Fake.Secure.Url("/rpc") + "?key=" + kKey);
    o->SetStumbleuponServiceUrl(Fake.Plain.Url("/services/1.01/badge.getinfo"));
    o->SetPinterestServiceUrl(Fake.Plain.Url("/v1/urls/count.json"));
    o->SetUrl("http://a/");
    Url = Sb->GetServerUrl();
  }
  void TearDown() override {
    SessionFormTest::TearDown();
    net::TIdHTTP::SetDefaultCAFile("");
  }
  using TReply = TDataReply;
  TReply Count(const httplib::Params& AFields) { return PostData(Url, AFields); }
  void SetUrl(const std::string& AUrl) {
    Bound bind(Session.get());
    Sb->GetJQSocialButtonsOptions()->SetUrl(AUrl);
  }

  TFakeCounts Fake;
  TIWZQJQSocialButtons* Sb = nullptr;
  std::string Url;
};

TEST_F(SocialButtonsCountTest, EachServiceIsAskedForTheOptionsUrlOnly) {
  TReply r = Count({{"type", "googlePlus"}, {"url", "http://elsewhere/"}});
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Type, "application/json");
  // The kind of the count differs by service: here the number 12.0 becomes the text "12", whereas
  // stumbleupon's text "34" becomes the number 34.
  EXPECT_EQ(r.Body, R"({"count":"12"})");
  std::vector<TCall> calls = Fake.Take();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Method, "POST");
  EXPECT_EQ(calls[0].Target, std::string("/rpc?key=") + kKey);
  EXPECT_EQ(calls[0].ContentType, "application/json");
  EXPECT_EQ(calls[0].Agent, "Mozilla/4.0");
  EXPECT_EQ(calls[0].Body, R"([{"key":"p","method":"pos.plusones.get","params":{"nolog":true,"source":"widget",)"
                           R"("id":"http:\/\/a\/","userId":"@viewer","groupId":"@self"},"id":"p","jsonrpc":"2.0",)"
                           R"("apiVersion":"v1"}])");

  // Each row gives the address in the options, the exact target the service must see and the
  // answer. In the third, "&" becomes %26 and "#" becomes %23, so the whole address stays one url
  // parameter, while ":", "/" and "=" are left as they are.
  struct TCase {
    const char* Type;
    std::string Url, Target, Answer;
  } cases[] = {
      {"stumbleupon", "http://a/", "/services/1.01/badge.getinfo?callback=&url=http://a/", R"({"count":34})"},
      {"pinterest", "http://a/", "/v1/urls/count.json?url=http://a/", R"({"count":12})"},
      {"pinterest", "http://a/x=1&y=2#z", "/v1/urls/count.json?url=http://a/x=1%26y=2%23z", R"({"count":12})"},
      {"stumbleupon", "http://a/b c+d%", "/services/1.01/badge.getinfo?callback=&url=http://a/b%20c%2Bd%25",
       R"({"count":34})"},
  };
  for (const TCase& c : cases) {
    SetUrl(c.Url);
    r = Count({{"type", c.Type}, {"url", "http://elsewhere/"}});
    EXPECT_EQ(r.Body, c.Answer) << c.Type << " " << c.Url;
    calls = Fake.Take();
    // Stops here if the count is wrong, because the next line reads the first element.
    ASSERT_EQ(calls.size(), 1u) << c.Url;
    EXPECT_EQ(calls[0].Target, c.Target);
  }
}

TEST(SocialButtonsQuery, OnlyWhatEndsOrSplitsTheValueIsEncoded) {
  // Encoding goes byte by byte with two hex digits: a tab gives %09, and the two UTF-8 bytes of
  // the accented letter give %C3%A9. The third row lists punctuation that has to pass unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"http://a/", "http://a/"},
      {"http://a/?x=1&y=2#z", "http://a/?x=1%26y=2%23z"},
      {"https://b.example/p;q=1:2@c!$'()*,~", "https://b.example/p;q=1:2@c!$'()*,~"},
      {"a b+c%d\te\"f<g>", "a%20b%2Bc%25d%09e%22f%3Cg%3E"},
      {"caf\xc3\xa9", "caf%C3%A9"},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ZQShareQueryValue(text), value) << text;
}

TEST_F(SocialButtonsCountTest, NoTypeOrAnotherAsksNothingAndBadRepliesAnswerEmpty) {
  // A missing, an empty, an unknown and an address-like type are all treated alike: a normal
  // answer with an empty object, and no request to any service, which the check after the loop
  // confirms for all four.
  for (const httplib::Params& fields : {httplib::Params{}, httplib::Params{{"type", ""}}, httplib::Params{{"type", "facebook"}},
                                        httplib::Params{{"type", "https://evil.example/"}}}) {
    const TReply r = Count(fields);
    EXPECT_EQ(r.Status, 200);
    EXPECT_EQ(r.Type, "application/json");
    EXPECT_EQ(r.Body, "{}");
  }
  EXPECT_TRUE(Fake.Take().empty());
  // Reply points at the fake's own text, so a row changes what that service sends next.
  struct TCase {
    const char* Type;
    std::string* Reply;
    const char* Text;
  } cases[] = {
      {"googlePlus", &Fake.GoogleReply, ""},
      {"googlePlus", &Fake.GoogleReply, "not json"},
      {"googlePlus", &Fake.GoogleReply, R"([{"result":{}}])"},
      {"stumbleupon", &Fake.StumbleReply, R"({"other":1})"},
      {"stumbleupon", &Fake.StumbleReply, R"({"result":{"views":""}})"},
      {"pinterest", &Fake.PinterestReply, "{}"},
      {"pinterest", &Fake.PinterestReply, "[1,2]"},
  };
  for (const TCase& c : cases) {
    *c.Reply = c.Text;
    // An unusable reply gives an empty object and not a count of zero, whether it is no JSON,
    // lacks the count, has an empty one or is an array instead of an object.
    EXPECT_EQ(Count({{"type", c.Type}}).Body, "{}") << c.Type << " " << c.Text;
  }
}

TEST_F(SocialButtonsCountTest, AReplyOverTheCapOrAStallEndsInTheErrorWithoutTheKey) {
  // The reply is 70 * 1024 spaces in brackets, 71682 bytes. It is valid JSON, so the error must
  // come from its size and not from parsing; a small reply without a count would have given "{}"
  // and status 200.
  Fake.GoogleReply = "[" + std::string(70 * 1024, ' ') + "]";
  TReply r = Count({{"type", "googlePlus"}});
  EXPECT_EQ(r.Status, 500);
  EXPECT_EQ(r.Body, "The share count could not be read.");
  // This server finishes the TLS handshake and then says nothing, so connecting succeeds and only
  // the read timeout can end the request.
  nettest::TRawServer silent(nettest::TRawServer::TMode::TLSThenSilent);
  {
    // The inner block ends the binding before the request is posted.
    Bound bind(Session.get());
    Sb->GetJQSocialButtonsOptions()->SetGoogleServiceUrl(silent.Url("https", "/rpc") + "?key=" + kKey);
    Sb->GetJQSocialButtonsOptions()->SetReadTimeout(1000);
  }
  const auto start = std::chrono::steady_clock::now();
  r = Count({{"type", "googlePlus"}});
  // The bound is far above the timeout of 1000 ms: it shows that the request ends, without
  // depending on a slow machine's exact timing.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(r.Status, 500);
  EXPECT_EQ(r.Body, "The share count could not be read.");
  EXPECT_THAT(r.Body, Not(HasSubstr(kKey)));
}

}  // namespace zqtest_socialbuttons
