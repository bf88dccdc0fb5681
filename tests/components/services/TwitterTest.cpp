// The tweet list: its literal with the data URL, script links, resize and load
// scripts, the API URL built from a posted document, and the relay on
// loopback in the page's own session against a fake of the tweet service
// over HTTPS (the token request, the API call, the envelope, refusals that
// make no call, a service that never answers, what never leaves the server).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "components/services/IWZQJQTwitter.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/net/IdHTTP.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "tests/core/framework/FormFixture.h"
#include "tests/platform/net/fixture/NetTestFixture.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_twitter {

using namespace zq;

// --- literal and scripts -----------------------------------------------------------------

class TwitterFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    // The mapping is set up before the form and the component exist, so it is ready when
    // GetServerUrl registers the data URL.
    IWZQJQMappingInitialize();
    TFormFixture::SetUp();
    Tw = rtl::Create<TIWZQJQTwitter>(Form);
    Tw->SetName("TW");
    Tw->SetParent(Form);
  }
  void TearDown() override {
    // The switch belongs to no form or component, so it would stay on for later tests. Resetting
    // it here also covers a test that stops early.
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  std::string Links() {
    rtl::TStringList list;
    Tw->GetScriptLinks(&list);
    // The plugin's own script is read as the last entry of the list; links added ahead of it do
    // not disturb the tests.
    return list.Get(list.GetCount() - 1);
  }
  TIWZQJQTwitter* Tw = nullptr;
};

/// A URL as the JSON writer writes it ("/" as "\/").
std::string Escaped(const std::string& AUrl) { return rtl::StringReplace(AUrl, "/", "\\/", {rtl::rfReplaceAll}); }

TEST_F(TwitterFixture, TheLiteralCarriesTheChangedOptionsAndOneDataUrl) {
  TIWZQJQTwitterOptions* o = Tw->GetJQTwitterOptions();
  o->GetUsername()->Add("alice");
  o->GetUsername()->Add("bob");
  o->SetCount(5);
  o->SetIntroText("</script><b>");
  o->GetOnError()->SetScript("function(jqXHR, statusCode, errorMessage){alert(statusCode);}");
  // Unlike the error script above, this one must not reach the page; the last check of the test
  // looks for its text.
  o->GetOnLoaded()->SetScript("function(){never();}");
  // The URL is fetched before the script is rendered, and again right after, because the literal
  // has to carry the one registered URL and not a new one at each call.
  const std::string url = Tw->GetServerUrl();
  ASSERT_THAT(url, HasSubstr("/IWZQJQ/"));
  EXPECT_EQ(Tw->GetServerUrl(), url) << "registered once";
  // The qualified call gets the base class's part of the script without the virtual override. The
  // expected text then pins down just what the tweet list appends to it.
  const std::string base = Tw->TIWZQJQContainer::GetRenderScript();
  EXPECT_EQ(Tw->GetRenderScript(),
            base + R"($(function(){$("#TW_JQ").tweet({username:["alice","bob"],)"
                   R"(onError:function(jqXHR, statusCode, errorMessage){alert(statusCode);},)"
                   R"(intro_text:"<\/script><b>",count:5,modpath:")" + Escaped(url) + R"("});});)");
  EXPECT_THAT(Tw->GetRenderScript(), HasSubstr(Escaped(url))) << "the same URL on the next render";
  EXPECT_THAT(Tw->GetRenderScript(), Not(HasSubstr("never()"))) << "the loaded handler is the server's";
}

TEST_F(TwitterFixture, LinksResizeLoadAndTheStyleSheetName) {
  EXPECT_EQ(Links(), "twitter/jquery.tweet.min.js");
  // Debug mode changes the link from the minified file to the readable one, with the same
  // component and no new render in between.
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Links(), "twitter/jquery.tweet.js");
  EXPECT_EQ(Tw->GetAfterResizeScript(), R"($("#TW_JQ").tweetUpdateListSize();)");
  EXPECT_EQ(Tw->jsLoad(), R"($("#TW_JQ").trigger("tweet:load");)");
  EXPECT_EQ(Tw->GetJQTwitterCssFileName(), "twitter/jquery.twitter.css");
  Tw->SetJQTwitterCssFileName("my/tweets.css");
  EXPECT_EQ(Tw->GetJQTwitterCssFileName(), "my/tweets.css");
  // The default name is not stored by the setter: an empty value means "use the default", so
  // clearing the property is how a custom sheet is given up.
  Tw->SetJQTwitterCssFileName("");
  EXPECT_EQ(Tw->GetJQTwitterCssFileName(), "twitter/jquery.twitter.css") << "empty reads back the default";
  EXPECT_THAT(Page(), HasSubstr(R"(<div id="TW_JQ"></div>)"));
  EXPECT_THAT(Page(), HasSubstr("twitter/jquery.twitter.css"));
  // Load sends in a callback the same trigger that jsLoad returns as text.
  EXPECT_EQ(During([&] { Tw->Load(); }).find("tweet:load") != std::string::npos, true);
  EXPECT_EQ(Tw->GetWidth(), 300);
  EXPECT_EQ(Tw->GetHeight(), 400);
  // Default limits for connecting and reading; the relay test with a silent service shortens both.
  EXPECT_EQ(Tw->GetJQTwitterConnectionOptions()->GetConnectTimeout(), 30000);
  EXPECT_EQ(Tw->GetJQTwitterConnectionOptions()->GetReadTimeout(), 10000);
}

TEST_F(TwitterFixture, TheApiUrlIsBuiltFromThePostedParameters) {
  const std::string api = "https://api.twitter.com/1.1/statuses/user_timeline.json";
  // A missing document or request gives an empty URL and no error. Null, object and empty text
  // parameters are left out. Values are percent-encoded one by one, so "a&b=c#d" becomes
  // "a%26b%3Dc%23d" and cannot start a new parameter. Array items are encoded first and then
  // joined with plain commas: "a,b" turns into "a%2Cb", which keeps it apart from its neighbours.
  // The order is that of the parsed object, so include_rts precedes count here although it was
  // posted after it.
  struct TCase {
    const char* Name;
    const char* Document;
    std::string Url;
  } cases[] = {
      {"no document", "", ""},
      {"no request", R"({"other":{}})", ""},
      {"no parameters", R"({"request":{"host":"api.twitter.com","url":"/1.1/statuses/user_timeline.json"}})", api},
      {"empty parameters", R"({"request":{"host":"api.twitter.com","url":"/1.1/statuses/user_timeline.json","parameters":{}}})",
       api},
      {"kinds in order",
       R"({"request":{"host":"api.twitter.com","url":"/1.1/statuses/user_timeline.json","parameters":)"
       R"({"screen_name":"a&b=c#d","count":5,"include_rts":true,"ratio":0.5,"none":null,"obj":{"x":1},"empty":""}}})",
       api + "?screen_name=a%26b%3Dc%23d&include_rts=true&count=5&ratio=0.5"},
      {"text beyond ASCII", R"({"request":{"host":"api.twitter.com","url":"/1.1/search/tweets.json","parameters":{"q":"caf\u00e9 + 100%"}}})",
       "https://api.twitter.com/1.1/search/tweets.json?q=caf%C3%A9%20%2B%20100%25"},
      {"an array", R"({"request":{"host":"api.twitter.com","url":"/1.1/statuses/user_timeline.json","parameters":)"
                   R"({"ids":["1","a,b","c d",2]}}})",
       api + "?ids=1,a%2Cb,c%20d,2"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Tw->BuildURLFromParams(SO(c.Document)), c.Url) << c.Name;
}

TEST_F(TwitterFixture, AnyOtherHostPathOrNameIsRefused) {
  // The address comes from the browser, so the host must equal the configured one and the path
  // must be one the relay knows, without dot segments, query or fragment. Parameter names are
  // refused when they hold "&", not encoded as values are. Each refusal is an exception with its
  // own text.
  struct TCase {
    const char* Name;
    const char* Request;
    const char* Message;
  } cases[] = {
      {"another host", R"({"host":"evil.example","url":"/1.1/search/tweets.json"})", "The request names another host!"},
      {"host with a path", R"({"host":"api.twitter.com/x","url":"/1.1/search/tweets.json"})",
       "The request names another host!"},
      {"path not relayed", R"({"host":"api.twitter.com","url":"/1.1/account/settings.json"})",
       "The request names no path of the tweet service!"},
      {"dot segments", R"({"host":"api.twitter.com","url":"/1.1/search/../../x.json"})",
       "The request names no path of the tweet service!"},
      {"another authority", R"({"host":"api.twitter.com","url":"//evil.example/1.1/search/tweets.json"})",
       "The request names no path of the tweet service!"},
      {"a query in the path", R"({"host":"api.twitter.com","url":"/1.1/search/tweets.json?q=x"})",
       "The request names no path of the tweet service!"},
      {"a fragment in the path", R"({"host":"api.twitter.com","url":"/1.1/search/tweets.json#x"})",
       "The request names no path of the tweet service!"},
      {"a parameter name with '&'", R"({"host":"api.twitter.com","url":"/1.1/search/tweets.json","parameters":{"a&b":"1"}})",
       "Invalid parameter name!"},
  };
  for (const TCase& c : cases) {
    try {
      Tw->BuildURLFromParams(SO(std::string(R"({"request":)") + c.Request + "}"));
      // Records the failure and goes on, so that one accepted request does not hide the results of
      // the cases after it.
      ADD_FAILURE() << c.Name << ": not refused";
    } catch (const rtl::Exception& e) {
      EXPECT_STREQ(e.what(), c.Message) << c.Name;
    }
  }
  // Without a host there is nothing to build the token address from; it raises an error instead of
  // returning a URL with an empty host.
  Tw->GetJQTwitterOptions()->SetTwitterApiUrl("");
  try {
    Tw->GetTwitterTokenURL();
    ADD_FAILURE() << "an empty host";
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "Invalid twitter api url.");
  }
}

// --- the relay, against a fake of the service ----------------------------------------------

constexpr const char* kKey = "key-4f1d";
constexpr const char* kSecret = "secret-9c2e";
// The token the fake hands out and then demands back. The API handler compares against it, so a
// relay that sent anything else would get status 401.
constexpr const char* kToken = "token-77aa";

// One request as the service saw it, copied out so that it can be checked after the request object
// is gone.
struct TCall {
  std::string Method, Path, Query, Authorization, ContentType, Agent, Body;
};

/// The tweet service on loopback HTTPS (the test CA's certificate): a token for the right Basic
/// credentials, and a timeline for the right bearer token.
class TFakeTwitter {
 public:
  // Both replies are public and read when a request arrives, so a test can change them between two
  // posts while the server runs.
  std::string TokenReply = std::string(R"({"token_type":"bearer","access_token":")") + kToken + "\"}";
  std::string ApiReply = R"([{"id_str":"1","text":"hello & <b>","user":{"screen_name":"alice"}}])";
  // The routes are registered before Start, so no request can arrive while they are still being
  // added.
  TFakeTwitter() {
    Server.Server().Post("/oauth2/token", [this](const httplib::Request& rq, httplib::Response& r) {
      Record(rq);
      r.set_content(TokenReply, "application/json");
    });
    // Any path below /1.1/ is accepted. The fake does not check which one was called; tests read
    // that from the recorded calls.
    Server.Server().Get(R"(/1\.1/.*)", [this](const httplib::Request& rq, httplib::Response& r) {
      Record(rq);
      // A wrong token changes the status, but the call has already been recorded, so Take shows
      // failed attempts too.
      if (rq.get_header_value("Authorization") != std::string("Bearer ") + kToken) r.status = 401;
      r.set_content(ApiReply, "application/json");
    });
    Server.Start();
  }
  // Host with port, in the form the component's API address takes. The posted requests use the
  // same text, as the relay compares the two.
  std::string Host() const { return "127.0.0.1:" + std::to_string(Server.Port()); }
  // Hands over the recorded calls and leaves the list empty, so a later Take returns what came in
  // since. The lock is needed because requests are recorded on the server's threads.
  std::vector<TCall> Take() {
    std::lock_guard l(M);
    return std::exchange(Calls, {});
  }

 private:
  void Record(const httplib::Request& rq) {
    std::string query;
    // The query is cut from the raw target to keep its percent-encoding visible: "/1.1/x?q=a%26b"
    // gives "q=a%26b". Without a "?" it stays empty.
    if (std::size_t q = rq.target.find('?'); q != std::string::npos) query = rq.target.substr(q + 1);
    std::lock_guard l(M);
    Calls.push_back({rq.method, rq.path, query, rq.get_header_value("Authorization"),
                     rq.get_header_value("Content-Type"), rq.get_header_value("User-Agent"), rq.body});
  }
  nettest::TLoopbackServer Server{nettest::TTestPKI::Get().Server};
  std::mutex M;
  std::vector<TCall> Calls;
};

// Runs the component in a real session and posts to its data URL as the page would, with the fake
// standing in for the service. Component calls made from the test thread need the session bound
// first, which is why they sit behind a Bound object.
class TwitterRelayTest : public iwtest::SessionFormTest {
 protected:
  void SetUp() override {
    IWZQJQMappingInitialize();
    // The fake's certificate is signed by the test CA, so the HTTPS client has to know that CA or
    // the connection fails. The setting is shared by all clients, and TearDown clears it.
    net::TIdHTTP::SetDefaultCAFile(nettest::TTestPKI::Get().CAFile);
    SessionFormTest::SetUp();
    // Stays bound to the end of SetUp, covering the creation of the component and the registration
    // of its data URL.
    Bound bind(Session.get());
    Tw = rtl::Create<TIWZQJQTwitter>(Form);
    Tw->SetName("TW");
    // Points the component at the fake. The fake is a member and has started by now, so its port
    // is known.
    Tw->GetJQTwitterOptions()->SetTwitterApiUrl(Fake.Host());
    Tw->GetJQTwitterAuthOptions()->SetApiKey(kKey);
    Tw->GetJQTwitterAuthOptions()->SetApiSecret(kSecret);
    // Kept as a copy, so the URL can still be posted to after the component has been freed.
    Url = Tw->GetServerUrl();
  }
  void TearDown() override {
    SessionFormTest::TearDown();
    net::TIdHTTP::SetDefaultCAFile("");
  }
  using TReply = TDataReply;
  /// A post as the plugin sends it: the document as a JSON body.
  TReply Post(const std::string& ABody, bool AToken = true) { return PostData(Url, ABody, "application/json", AToken); }
  // Builds a request the relay accepts: the configured host and a known path. The parameters are
  // inserted as raw JSON, so the caller must pass a complete object.
  std::string Timeline(const std::string& AParams = R"({"screen_name":"alice","count":3})") {
    return R"({"request":{"host":")" + Fake.Host() + R"(","url":"/1.1/statuses/user_timeline.json","parameters":)" +
           AParams + "}}";
  }

  // Declared as a member so that it runs for the whole test, also while SetUp asks for its
  // address.
  TFakeTwitter Fake;
  TIWZQJQTwitter* Tw = nullptr;
  std::string Url;
};

TEST_F(TwitterRelayTest, TheTokenThenTheCallAnsweredInTheEnvelope) {
  // The name holds "+", "&" and "%", which would change the meaning of the query if they were
  // passed on unencoded.
  const TReply r = Post(Timeline(R"({"screen_name":"a+b&c%","count":3})"));
  EXPECT_EQ(r.Status, 200) << r.Body;
  EXPECT_EQ(r.Type, "application/json");
  // The service's array is placed under "response", with the status text and code beside it. It
  // has been parsed and written again, which is why "user" now stands before "text".
  EXPECT_EQ(r.Body, R"({"response":[{"id_str":"1","user":{"screen_name":"alice"},"text":"hello & <b>"}],)"
                    R"("info":"OK","code":200})");
  const std::vector<TCall> calls = Fake.Take();
  // Stops the test on any other number, since the checks below index both calls.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Method, "POST");
  EXPECT_EQ(calls[0].Path, "/oauth2/token");
  // Key and secret are joined with a colon and Base64-encoded, as HTTP Basic authentication
  // requires. They go to the token address alone; the API call carries the bearer token.
  EXPECT_EQ(calls[0].Authorization, "Basic " + rtl::Base64Encode(std::string(kKey) + ":" + kSecret));
  EXPECT_EQ(calls[0].ContentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(calls[0].Agent, "Vornik: IWZQJQTwitter Component");
  EXPECT_EQ(calls[0].Body, "grant_type=client_credentials");
  EXPECT_EQ(calls[1].Method, "GET");
  EXPECT_EQ(calls[1].Path, "/1.1/statuses/user_timeline.json");
  EXPECT_EQ(calls[1].Query, "screen_name=a%2Bb%26c%25&count=3") << "the posted text reaches the service unchanged";
  EXPECT_EQ(calls[1].Authorization, std::string("Bearer ") + kToken);
  EXPECT_EQ(calls[1].Agent, "Vornik: IWZQJQTwitter Component");
}

TEST_F(TwitterRelayTest, AnEmptyReplyIsAnEmptyEnvelopeAndATokenReplyThatIsNoJsonFails) {
  // An empty reply body is no failure: the relay answers with an empty object instead of an
  // envelope.
  Fake.ApiReply = "";
  EXPECT_EQ(Post(Timeline()).Body, "{}");
  // Drops the two calls of the first post, so the count at the end belongs to the second post
  // alone.
  Fake.Take();
  Fake.TokenReply = "not json";
  const TReply r = Post(Timeline());
  EXPECT_EQ(r.Status, 500);
  EXPECT_EQ(r.Body, "Can't get the access token!");
  // The one call is the token request. It also shows that the token from the first post was not
  // reused: each of these posts asked for its own.
  EXPECT_EQ(Fake.Take().size(), 1u) << "no API call without a token";
}

TEST_F(TwitterRelayTest, RefusedRequestsMakeNoCall) {
  // Bad addresses, a body without a request, text that is not JSON and a body that is too long.
  // The last one has a value of 17 * 1024 = 17408 characters. The token path is refused as well,
  // so the page cannot use the relay to ask for a token itself.
  struct TCase {
    const char* Name;
    std::string Body;
    int Status;
    std::string Answer;
  } cases[] = {
      {"another host", R"({"request":{"host":"example.com","url":"/1.1/statuses/user_timeline.json"}})", 500,
       "The request names another host!"},
      {"a path not relayed", R"({"request":{"host":")" + Fake.Host() + R"(","url":"/oauth2/token"}})", 500,
       "The request names no path of the tweet service!"},
      {"dot segments", R"({"request":{"host":")" + Fake.Host() + R"(","url":"/1.1/../oauth2/token"}})", 500,
       "The request names no path of the tweet service!"},
      {"no request", R"({"x":1})", 500, "Cannot process the request because the url is empty!"},
      {"not JSON", "screen_name=alice", 500, "Cannot process the request because the url is empty!"},
      {"over the bound", Timeline(R"({"q":")" + std::string(17 * 1024, 'a') + R"("})"), 500,
       "The request is too large!"},
  };
  for (const TCase& c : cases) {
    const TReply r = Post(c.Body);
    EXPECT_EQ(r.Status, c.Status) << c.Name;
    EXPECT_EQ(r.Body, c.Answer) << c.Name;
  }
  // The body is one the relay would accept; the missing token alone leads to the refusal.
  const TReply noToken = Post(Timeline(), false);
  EXPECT_EQ(noToken.Status, 403);
  {
    Bound bind(Session.get());
    // With the address emptied even a well-formed request must stop before any call, and the
    // answer is the same text GetTwitterTokenURL raises.
    Tw->GetJQTwitterOptions()->SetTwitterApiUrl("");
  }
  EXPECT_EQ(Post(Timeline()).Body, "Invalid twitter api url.");
  // Looks back over the whole test: the six cases, the post without a token and the one with no
  // address.
  EXPECT_TRUE(Fake.Take().empty()) << "nothing reached the service";
}

TEST_F(TwitterRelayTest, AServiceThatNeverAnswersFailsInTimeAndNamesNothingSecret) {
  // A service that takes the connection but sends no answer, so the read limit has to end the
  // wait.
  nettest::TRawServer silent(nettest::TRawServer::TMode::TLSThenSilent);
  const std::string host = "127.0.0.1:" + std::to_string(silent.Port());
  {
    Bound bind(Session.get());
    Tw->GetJQTwitterOptions()->SetTwitterApiUrl(host);
    Tw->GetJQTwitterConnectionOptions()->SetConnectTimeout(2000);
    // Well below the 20 seconds allowed further down, so a slow machine does not fail the test but
    // a wait without limit does.
    Tw->GetJQTwitterConnectionOptions()->SetReadTimeout(1000);
  }
  const auto start = std::chrono::steady_clock::now();
  const TReply r = Post(R"({"request":{"host":")" + host + R"(","url":"/1.1/search/tweets.json"}})");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(r.Status, 500);
  // The answer is a fixed sentence. The loop below makes sure that neither the credentials nor the
  // address tried have slipped into it.
  EXPECT_EQ(r.Body, "The tweet service could not be reached.");
  for (const std::string& secret : {std::string(kKey), std::string(kSecret), std::string(kToken), host})
    EXPECT_THAT(r.Body, Not(HasSubstr(secret)));
  // The session works on.
  {
    Bound bind(Session.get());
    // Pointing back at the fake and posting again shows that the timeout left neither the session
    // nor the component unusable.
    Tw->GetJQTwitterOptions()->SetTwitterApiUrl(Fake.Host());
  }
  EXPECT_EQ(Post(Timeline()).Status, 200);
}

TEST_F(TwitterRelayTest, AFreedListsDataUrlAnswersThatItIsGone) {
  {
    // The component is freed with its session bound, while the page's data URL is still in use.
    Bound bind(Session.get());
    Tw->Free();
    Tw = nullptr;
  }
  const TReply r = Post(Timeline());
  // The URL outlives the component, so the server has to recognize it and answer with a message
  // instead of reaching for the freed object. No call may go out to the service either.
  EXPECT_NE(r.Status, 200);
  EXPECT_THAT(r.Body, HasSubstr("no longer existant"));
  EXPECT_TRUE(Fake.Take().empty());
}

}  // namespace zqtest_twitter
