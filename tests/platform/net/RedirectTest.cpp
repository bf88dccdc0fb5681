// Redirects: off by default, followed within their rules when on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/classes/StringList.h"
#include "platform/net/IdHTTP.h"
#include "tests/platform/net/ClientTestServer.h"
#include "tests/platform/rtl/TestSupport.h"

using ::testing::HasSubstr;

namespace {

using namespace net;
using nettest::RaisedClass;
using nettest::TClientTestServer;

// Lets the client verify the loopback servers' certificates against the test CA. The guard is a
// member, so it is constructed before SetUp changes the setting and can still see the earlier
// value.
class RedirectTest : public ::testing::Test {
 protected:
  void SetUp() override { TIdHTTP::SetDefaultCAFile(nettest::TTestPKI::Get().CAFile); }
  /// The process-wide CA file, back to what it was after each test.
  testsupport::TSettingGuard FKeepCAFile{&TIdHTTP::GetDefaultCAFile, &TIdHTTP::SetDefaultCAFile};
  // Encodes the target so that it stays a single parameter even when it is a full URL: code 302
  // and /text give /redirect/302?to=%2Ftext.
  static std::string To(const std::string& code, const std::string& target) {
    return "/redirect/" + code + "?to=" + TIdURI::ParamsEncode(target);
  }
};

TEST_F(RedirectTest, OffRaisesTheRedirectStatus) {
  TClientTestServer server(true);
  TIdHTTP client;
  try {
    client.Get(server.Url(To("302", "/text")));
    ADD_FAILURE() << "no exception";
  } catch (const EIdHTTPProtocolException& e) {
    EXPECT_EQ(e.GetErrorCode(), 302);
    // The body of the redirect reply is available as the error message.
    EXPECT_EQ(e.GetErrorMessage(), "moved");
  }
  // One entry means that /text was never asked for.
  EXPECT_EQ(server.Seen().size(), 1u);
}

TEST_F(RedirectTest, OnFollowsToTheTarget) {
  TClientTestServer server(true);
  TIdHTTP client;
  client.SetHandleRedirects(true);
  EXPECT_EQ(client.Get(server.Url(To("301", "/text"))), "h\xC3\xA9llo w\xC3\xB6rld");
  EXPECT_EQ(client.GetResponseCode(), 200);
  // GetURL reports the address that finally answered, not the one passed to Get.
  EXPECT_EQ(client.GetURL(), server.Url("/text"));
  // An absolute Location containing a parent step must still land on /latin1, whose ISO-8859-1
  // text is returned as UTF-8.
  EXPECT_EQ(client.Get(server.Url(To("302", server.Url("/sub/../latin1")))), "caf\xC3\xA9");
}

struct MethodCase {
  const char* Code;
  // POST or PUT. The test tells them apart by the second letter, O or U.
  const char* Method;
  // The method expected at the redirect's target, with the body expected there in the next field.
  const char* ArrivingMethod;
  const char* ArrivingBody;
};

TEST_F(RedirectTest, MethodAndBodyFollowTheCode) {
  // 301, 302 and 303 turn a POST into a GET without a body, while 307 and 308 repeat the method
  // and the body. A PUT changes to GET only on 303; on 302 it stays a PUT.
  const MethodCase cases[] = {
      {"301", "POST", "GET", ""},          {"302", "POST", "GET", ""},          {"303", "POST", "GET", ""},
      {"307", "POST", "POST", "a=1&b=2"}, {"308", "POST", "POST", "a=1&b=2"}, {"303", "PUT", "GET", ""},
      {"302", "PUT", "PUT", "a=1&b=2"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(std::string(tc.Method) + " " + tc.Code);
    // A new server for each case starts the log empty, so the counts below belong to this case
    // alone.
    TClientTestServer server(false);
    TIdHTTP client;
    client.SetHandleRedirects(true);
    rtl::TStringStream body("a=1&b=2");
    client.Request().SetContentType("application/x-www-form-urlencoded");
    std::string url = server.Url(To(tc.Code, "/echo"));
    if (std::string_view(tc.ArrivingMethod) == "GET") {
      // /echo answers POST and PUT only: the GET that arrives is answered 404.
      EXPECT_EQ(RaisedClass([&] { tc.Method[1] == 'O' ? client.Post(url, body) : client.Put(url, body); }),
                "EIdHTTPProtocolException");
      EXPECT_EQ(client.GetResponseCode(), 404);
      ASSERT_EQ(server.Seen().size(), 1u);  // the GET was not recorded by /echo
    } else {
      EXPECT_EQ(tc.Method[1] == 'O' ? client.Post(url, body) : client.Put(url, body), "ok");
      auto seen = server.Seen();
      ASSERT_EQ(seen.size(), 2u);
      EXPECT_EQ(seen[1].Method, tc.ArrivingMethod);
      // The whole body arrives a second time, so the client must send the stream again from its
      // start after the first hop has consumed it.
      EXPECT_EQ(seen[1].Body, tc.ArrivingBody);
      EXPECT_EQ(seen[1].ContentType, "application/x-www-form-urlencoded");
    }
  }
}

TEST_F(RedirectTest, GetAfterPostArrivesWithoutBody) {
  TClientTestServer server(false);
  TIdHTTP client;
  client.SetHandleRedirects(true);
  rtl::TStringList fields;
  fields.Add("secret=x");
  // Unlike /echo, /text answers GET, so the second request is recorded and can be inspected.
  EXPECT_EQ(client.Post(server.Url(To("303", "/text")), fields), "h\xC3\xA9llo w\xC3\xB6rld");
  auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Method, "POST");
  EXPECT_EQ(seen[0].Body, "secret=x");
  EXPECT_EQ(seen[1].Method, "GET");
  EXPECT_EQ(seen[1].Body, "");
  // The content type described the dropped body, so it must be dropped too.
  EXPECT_EQ(seen[1].ContentType, "");
}

TEST_F(RedirectTest, HttpsToHttpIsRefused) {
  TClientTestServer secure(true), plain(false);
  TIdHTTP client;
  client.SetHandleRedirects(true);
  std::string message;
  EXPECT_EQ(RaisedClass([&] { client.Get(secure.Url(To("302", plain.Url("/text")))); }, &message),
            "EIdRedirectError");
  EXPECT_THAT(message, HasSubstr("https to http"));
  // The refusal comes before anything is sent to the plain server.
  EXPECT_TRUE(plain.Seen().empty());
  EXPECT_EQ(client.Get(plain.Url(To("302", secure.Url("/text")))), "h\xC3\xA9llo w\xC3\xB6rld");  // upwards is fine
}

TEST_F(RedirectTest, LoopStopsAtTheMaximum) {
  TClientTestServer server(true);
  TIdHTTP client;
  client.SetHandleRedirects(true);
  EXPECT_EQ(client.GetRedirectMaximum(), 15);
  // With a maximum of 3, the replies to the first request and to two hops are followed; the 302
  // that answers the third hop raises.
  client.SetRedirectMaximum(3);
  EXPECT_EQ(RaisedClass([&] { client.Get(server.Url("/loop")); }), "EIdRedirectError");
  EXPECT_EQ(server.Seen().size(), 4u);  // the request and three hops
}

TEST_F(RedirectTest, CredentialsStayWithTheirOrigin) {
  TClientTestServer first(false), second(false);
  struct Case {
    const char* Name;
    std::string Target;
    // The server whose log shows the landing request. The third case returns to the first server
    // under a different host name.
    const TClientTestServer* Lands;
    bool Credentials;
  };
  // Scheme, host name and port must all match for credentials to be kept. A different port is
  // enough to drop them, and so is another name for the same machine.
  const Case cases[] = {
      {"same origin", "/text", &first, true},
      {"another port", second.Url("/text"), &second, false},
      {"another host name", first.LocalhostUrl("/text"), &first, false},
  };
  // Index in the first server's log of the current case's first hop. The first case adds two
  // entries there and moves it to 2, the second adds one and moves it to 3, where the third case
  // begins.
  std::size_t firstSeen = 0;
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.Name);
    TIdHTTP client;
    client.SetHandleRedirects(true);
    client.Request().SetBasicAuthentication(true);
    client.Request().SetUsername("user");
    client.Request().SetPassword("pass");
    // A header added by the caller may carry a secret as well, so it is held to the same rule as
    // the Authorization header.
    client.Request().CustomHeaders().AddValue("X-Custom", "Bearer token");
    client.Get(first.Url(To("302", tc.Target)));
    auto seen = tc.Lands->Seen();
    ASSERT_FALSE(seen.empty());
    const auto& landed = seen.back();
    EXPECT_EQ(landed.Path, "/text");
    EXPECT_EQ(landed.Authorization.empty(), !tc.Credentials);
    EXPECT_EQ(landed.Custom.empty(), !tc.Credentials);
    auto before = first.Seen();
    ASSERT_GT(before.size(), firstSeen);
    // The part after Basic is the Base64 form of user:pass.
    EXPECT_EQ(before[firstSeen].Authorization, "Basic dXNlcjpwYXNz");  // the first hop had them
    firstSeen = before.size();
  }
}

}  // namespace
