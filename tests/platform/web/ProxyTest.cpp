// Instances behind a reverse proxy: the proxies whose forwarding headers are
// read, the visitor they name (session limits, origin check), connections of
// a proxy not counted per address, and session ids that carry the instance's
// route.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWProxy.h"
#include "platform/web/IWRequestToken.h"
#include "tests/platform/web/WebTestServer.h"

using namespace iw;
using namespace iwtest;

// Tests the parts that let an instance run behind a proxy, first by direct calls and then through
// a running server with raw clients that connect from chosen loopback addresses. An address list
// decides which peers are proxies. Forwarding headers count when the connecting peer is on that
// list, and the visitor found that way feeds the session limit and the origin check. The visitor
// functions take just the request, so a controller has to exist and be configured before they are
// called. The server tests likewise configure the controller before StartServer.
TEST(AddressList, ContainsAddressesAndNetworks) {
  const TIWAddressList list = TIWAddressList::Parse("127.0.0.1, 10.0.0.0/8 192.168.1.0/24,::1,fd00::/8");
  struct Case {
    const char* Address;
    bool In;
  } cases[] = {
      {"127.0.0.1", true},     {"127.0.0.2", false},       {"10.200.3.4", true},   {"11.0.0.1", false},
      {"192.168.1.77", true},  {"192.168.2.1", false},     {"::1", true},          {"::2", false},
      {"fd12:3456::1", true},  {"fe80::1", false},         {"::ffff:127.0.0.1", true},
      {"::ffff:10.1.1.1", true}, {"[::1]", true},          {"", false},            {"not an address", false},
  };
  for (const Case& c : cases) EXPECT_EQ(list.Contains(c.Address), c.In) << c.Address;
  EXPECT_TRUE(TIWAddressList::Parse("").Empty());
  EXPECT_FALSE(TIWAddressList::Parse("").Contains("127.0.0.1"));
  EXPECT_TRUE(TIWAddressList::Parse("0.0.0.0/0").Contains("8.8.8.8"));
  EXPECT_TRUE(TIWAddressList::Parse("10.1.2.3/31").Contains("10.1.2.2"));
  EXPECT_FALSE(TIWAddressList::Parse("10.1.2.3/31").Contains("10.1.2.4"));
}

TEST(AddressList, RefusesWhatIsNoAddressOrNetwork) {
  for (const char* bad : {"localhost", "10.0.0.0/33", "::1/129", "10.0.0.0/", "10.0.0.0/x", "1.2.3", "127.0.0.1,,x"})
    EXPECT_THROW(TIWAddressList::Parse(bad), rtl::Exception) << bad;
}

TEST(SessionRoute, AppIDsWithAndWithoutRoute) {
  // An id is 32 hex digits in either case, optionally after a route of lower-case letters and
  // digits and a single dot. The 17-letter route in the table is refused as too long.
  const std::string hex = "0123456789abcdef0123456789ABCDEF";
  struct Case {
    std::string Text;
    bool Valid;
  } cases[] = {
      {hex, true},           {"a1." + hex, true},           {"node7z." + hex, true},
      {"A1." + hex, false},  {"." + hex, false},            {"a-1." + hex, false},
      {"abcdefghijklmnopq." + hex, false},  {"a1." + hex.substr(1), false}, {"a1.a2." + hex, false},
      {hex + "0", false},    {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IWIsAppID(c.Text), c.Valid) << c.Text;
  TIWServerControllerBase controller;
  // The setter refuses what IWIsAppID would reject in an id; a dot inside the route would also
  // blur where the route ends.
  EXPECT_THROW(controller.SetSessionRoute("A1"), rtl::Exception);
  EXPECT_THROW(controller.SetSessionRoute("a.1"), rtl::Exception);
  controller.SetSessionRoute("a1");
  EXPECT_EQ(controller.GetSessionRoute(), "a1");
  controller.SetSessionRoute("");
  EXPECT_EQ(controller.GetSessionRoute(), "");
}

TEST(TrustedProxy, VisitorAddressSchemeAndHost) {
  TIWServerControllerBase controller;
  controller.SetTrustedProxies("127.0.0.1, 10.0.0.0/8");
  struct Case {
    const char* Peer;
    const char* ForwardedFor;
    const char* Visitor;
  } cases[] = {
      {"127.0.0.1", "203.0.113.5", "203.0.113.5"},
      // A client's own header stands left of what the proxy appended: never taken.
      {"127.0.0.1", "6.6.6.6, 203.0.113.5", "203.0.113.5"},
      // Proxies in a chain are skipped from the right.
      {"127.0.0.1", "203.0.113.5, 10.1.1.1", "203.0.113.5"},
      {"127.0.0.1", "", "127.0.0.1"},
      {"127.0.0.1", "garbage", "127.0.0.1"},
      {"127.0.0.1", "203.0.113.5, garbage", "127.0.0.1"},
      // From anyone else the header is ignored.
      {"198.51.100.9", "203.0.113.5", "198.51.100.9"},
  };
  for (const Case& c : cases) {
    THttpRequest request;
    request.SetRemoteAddr(c.Peer);
    // An empty table entry means that no header is sent at all, not a header with an empty value.
    if (*c.ForwardedFor) request.AddHeader("X-Forwarded-For", c.ForwardedFor);
    EXPECT_EQ(IWVisitorAddress(request), c.Visitor) << c.Peer << " / " << c.ForwardedFor;
  }

  // Both requests carry identical headers, so the peer's address alone accounts for the different
  // results.
  const auto proxiedFrom = [](THttpRequest& request, const char* peer) {
    request.SetRemoteAddr(peer);
    request.SetHost("127.0.0.1:8081");
    request.AddHeader("X-Forwarded-Proto", "https");
    request.AddHeader("X-Forwarded-Host", "app.example.org");
    request.AddHeader("Origin", "https://app.example.org");
  };
  THttpRequest proxied;
  proxiedFrom(proxied, "127.0.0.1");
  EXPECT_EQ(IWVisitorScheme(proxied), "https");
  EXPECT_EQ(IWVisitorHost(proxied), "app.example.org");
  EXPECT_TRUE(TIWRequestToken::SameOrigin(proxied));

  THttpRequest forged;
  proxiedFrom(forged, "198.51.100.9");
  EXPECT_EQ(IWVisitorScheme(forged), "http");
  EXPECT_EQ(IWVisitorHost(forged), "127.0.0.1:8081");
  EXPECT_FALSE(TIWRequestToken::SameOrigin(forged));
}

namespace {

class ProxyServerTest : public WebServerTest {
 protected:
  /// A page request from `peer` with the given X-Forwarded-For ("" for none);
  /// answers its status and keeps the session cookie's value in LastAppID.
  int Open(const char* peer, const std::string& forwardedFor) {
    TRawClient c(Server->GetPort(), peer);
    // A fatal ASSERT cannot be used here, because it returns without a value and this method
    // returns int.
    EXPECT_TRUE(c.Connected);
    std::string head = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    if (!forwardedFor.empty()) head += "X-Forwarded-For: " + forwardedFor + "\r\n";
    c.Send(head + "\r\n");
    const int status = c.ReadAnswer();
    // Cleared first, so an answer without the cookie leaves an empty id instead of the one from an
    // earlier call.
    LastAppID.clear();
    const std::string prefix = std::string("Set-Cookie: ") + IW_SESSION_COOKIE + "=";
    if (auto at = c.Head.find(prefix); at != std::string::npos) {
      const std::size_t from = at + prefix.size();
      LastAppID = c.Head.substr(from, c.Head.find(';', from) - from);
    }
    return status;
  }
  std::string LastAppID;
};

}  // namespace

TEST_F(ProxyServerTest, SessionIdsCarryTheRouteAndAreFoundAgain) {
  Controller->SetSessionRoute("a1");
  StartServer();
  ASSERT_EQ(200, Open("127.0.0.1", ""));
  // Three characters of "a1." plus 32 hex digits.
  ASSERT_EQ(35u, LastAppID.size());
  EXPECT_EQ(LastAppID.substr(0, 3), "a1.");
  EXPECT_TRUE(IWIsAppID(LastAppID));
  ASSERT_EQ(1, GSessions().Count());
  // The cookie is sent back with its route. A lookup that failed on the prefix would create a
  // second session, which would show as a new Set-Cookie and a count of 2.
  auto res = Client().Get("/", CookieHeader(LastAppID));
  ASSERT_TRUE(res);
  EXPECT_EQ(200, res->status);
  EXPECT_FALSE(res->has_header("Set-Cookie")) << "the session was found again";
  EXPECT_EQ(1, GSessions().Count());
}

// Behind a proxy every session comes from its address: the limit per address
// counts the visitors it names, and only when the proxy is trusted.
TEST_F(ProxyServerTest, SessionLimitsCountTheVisitorsATrustedProxyNames) {
  UseTestClock();
  // Zero switches a limit off, which leaves the sessions per address as the one limit that can
  // refuse here.
  Controller->SetMaxConnectionsPerAddress(0);
  Controller->SetMaxSessionsPerAddress(2);
  Controller->SetNewSessionsPerAddress(0);
  Controller->SetTrustedProxies("127.0.0.2");
  StartServer();
  // Six sessions arrive from one proxy address with a limit of 2; they all pass because each
  // visitor has just two.
  for (const char* visitor : {"203.0.113.1", "203.0.113.2", "203.0.113.3"}) {
    EXPECT_EQ(200, Open("127.0.0.2", visitor)) << visitor;
    EXPECT_EQ(200, Open("127.0.0.2", visitor)) << visitor;
  }
  EXPECT_EQ(429, Open("127.0.0.2", "203.0.113.1"));
  // Another peer's header is its own word: it counts as the peer.
  EXPECT_EQ(200, Open("127.0.0.3", "203.0.113.4"));
  EXPECT_EQ(200, Open("127.0.0.3", "203.0.113.5"));
  EXPECT_EQ(429, Open("127.0.0.3", "203.0.113.6"));
}

TEST_F(ProxyServerTest, ConnectionsOfATrustedProxyAreNotCountedPerAddress) {
  Controller->SetMaxConnectionsPerAddress(2);
  Controller->SetTrustedProxies("127.0.0.2");
  StartServer();
  const auto holdAndAsk = [&](const char* peer) {
    std::vector<std::unique_ptr<TRawClient>> held;
    // All four connections are opened before the first request and stay in the vector until the
    // lambda returns, so they count at the same time.
    for (int i = 0; i < 4; ++i) held.push_back(std::make_unique<TRawClient>(Server->GetPort(), peer));
    std::vector<int> statuses;
    for (auto& c : held) {
      // The path does not exist, so 404 shows that a request got past the connection limit, while
      // 503 is the refusal. Without "Connection: close" the answered connections stay open and
      // keep counting.
      c->Send("GET /missing HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
      statuses.push_back(c->ReadAnswer());
    }
    return statuses;
  };
  EXPECT_THAT(holdAndAsk("127.0.0.2"), ::testing::ElementsAre(404, 404, 404, 404));
  EXPECT_THAT(holdAndAsk("127.0.0.3"), ::testing::ElementsAre(404, 404, 503, 503));
}
