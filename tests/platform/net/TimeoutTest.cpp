// Servers that never answer, or answer too slowly, cannot hold the caller
// past the time-outs: connect and handshake within ConnectTimeout, the whole
// reply within ReadTimeout.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "platform/net/IdHTTP.h"
#include "tests/platform/net/ClientTestServer.h"
#include "tests/platform/rtl/TestSupport.h"

using ::testing::HasSubstr;

namespace {

using namespace net;
using nettest::RaisedClass;
using nettest::TRawServer;
using Mode = TRawServer::TMode;

struct TimeCase {
  const char* Name;
  Mode ServerMode;
  const char* Prefix;
  const char* Scheme;
  const char* Expected;
};

TEST(TimeoutTest, SilentAndTricklingServersFailWithinTheTimeOuts) {
  // Outlives the cases, so each client can show after its time-out that it still completes a
  // normal request.
  nettest::TClientTestServer good(true);
  // Must come before the next line, so that it sees the setting as it was.
  testsupport::TSettingGuard keep(&TIdHTTP::GetDefaultCAFile, &TIdHTTP::SetDefaultCAFile);
  TIdHTTP::SetDefaultCAFile(nettest::TTestPKI::Get().CAFile);
  // The phase decides the exception: silence during the TLS handshake counts as connecting,
  // silence after it as reading. The trickling cases show that the read limit covers the whole
  // reply, as bytes that keep arriving do not extend it.
  const TimeCase cases[] = {
      {"accepts and never answers", Mode::Silent, "", "http", "EIdReadTimeout"},
      {"accepts and never starts TLS", Mode::Silent, "", "https", "EIdConnectTimeout"},
      {"completes TLS and never answers", Mode::TLSThenSilent, "", "https", "EIdReadTimeout"},
      {"trickles its status line", Mode::Trickle, "HTTP/1.1 200 OK\r\nX-Slow: ", "http", "EIdReadTimeout"},
      {"trickles its body", Mode::Trickle, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n", "http",
       "EIdReadTimeout"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.Name);
    TRawServer server(tc.ServerMode, tc.Prefix);
    TIdHTTP client;
    client.SetConnectTimeout(1000);
    client.SetReadTimeout(1000);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RaisedClass([&] { client.Get(server.Url(tc.Scheme)); }), tc.Expected);
    auto elapsed = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the client really waited for its 1000 ms limit, with 100 ms of
    // tolerance. The upper bound leaves room for a slow machine.
    EXPECT_GE(elapsed, std::chrono::milliseconds(900));
    EXPECT_LT(elapsed, std::chrono::seconds(3));
    EXPECT_EQ(client.Get(good.Url("/text")), "h\xC3\xA9llo w\xC3\xB6rld");  // the client goes on working
  }
}

TEST(TimeoutTest, ClosedPortFailsAtOnce) {
  TIdHTTP client;
  // Far above the 3 seconds allowed below, so a pass means the refusal itself ended the attempt
  // and not the time-out.
  client.SetConnectTimeout(10000);
  auto start = std::chrono::steady_clock::now();
  std::string message;
  std::string url = "http://127.0.0.1:" + std::to_string(nettest::ClosedPort()) + "/";
  EXPECT_EQ(RaisedClass([&] { client.Get(url); }, &message), "EIdSocketError");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_THAT(message, HasSubstr("refused"));
}

TEST(TimeoutTest, UnknownHostIsASocketError) {
  TIdHTTP client;
  // The invalid top-level domain is reserved and never resolves.
  EXPECT_EQ(RaisedClass([&] { client.Get("http://no-such-host.invalid/"); }), "EIdSocketError");
}

}  // namespace
