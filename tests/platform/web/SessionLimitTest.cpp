// What one visitor can make the server hold in sessions: the sessions one
// client address starts (alive at once and per interval), and the room a new
// visitor finds when every session is taken.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "tests/platform/web/WebTestServer.h"

using namespace iw;
using namespace iwtest;

namespace {

class SessionLimitTest : public WebServerTest {
 protected:
  void SetUp() override {
    WebServerTest::SetUp();
    UseTestClock();
    Controller->SetMaxConnectionsPerAddress(0);
  }

  /// A page request from `from` (a loopback address); answers its status and
  /// keeps the AppID of the session it started in `LastAppID` ("" for none).
  int OpenFrom(const char* from) {
    TRawClient c(Server->GetPort(), from);
    EXPECT_TRUE(c.Connected);
    c.Send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    const int status = c.ReadAnswer();
    LastAppID.clear();
    LastHead = c.Head;
    const std::string prefix = std::string("Set-Cookie: ") + IW_SESSION_COOKIE + "=";
    if (auto at = c.Head.find(prefix); at != std::string::npos)
      LastAppID = c.Head.substr(at + prefix.size(), 32);
    return status;
  }

  /// A request of an existing session (its browser comes back).
  int Return(const std::string& appID) { return Client().Get("/", CookieHeader(appID))->status; }

  std::string LastAppID, LastHead;
};

}  // namespace

// The probe: one address opened sessions until MaxSessions were taken and
// every new visitor got 503. The address is now stopped at its own share and
// another address still gets a session.
TEST_F(SessionLimitTest, OneAddressIsStoppedAtItsShareAndAnotherStillGetsASession) {
  Controller->SetMaxSessions(50);
  Controller->SetMaxSessionsPerAddress(5);
  Controller->SetNewSessionsPerAddress(0);
  StartServer();
  int opened = 0;
  for (int i = 0; i < 50 && OpenFrom("127.0.0.2") == 200; ++i) {
    ASSERT_EQ(32u, LastAppID.size());
    ASSERT_EQ(200, Return(LastAppID));  // every one of them is used, so none gives way
    ++opened;
  }
  EXPECT_EQ(5, opened);
  EXPECT_EQ(429, OpenFrom("127.0.0.2"));
  EXPECT_EQ("", LastAppID);
  EXPECT_THAT(LastHead, ::testing::HasSubstr("Retry-After: 60\r\n"));
  EXPECT_EQ(200, OpenFrom("127.0.0.3"));
  EXPECT_EQ(32u, LastAppID.size());
  // A session of the address that ends gives the address its room back.
  ClockSeconds = 11 * 60;
  EXPECT_EQ(6, GSessions().ExpireSessions());
  EXPECT_EQ(200, OpenFrom("127.0.0.2"));
}

// The rate: an address starts at most NewSessionsPerAddress sessions within
// the interval, and gets them back evenly over it.
TEST_F(SessionLimitTest, AnAddressStartsSessionsAtItsRate) {
  Controller->SetMaxSessionsPerAddress(0);
  Controller->SetNewSessionsPerAddress(3);
  Controller->SetNewSessionsInterval(60);
  StartServer();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(200, OpenFrom("127.0.0.2")) << i;
  EXPECT_EQ(429, OpenFrom("127.0.0.2"));
  EXPECT_EQ(200, OpenFrom("127.0.0.3"));
  ClockSeconds = 19;
  EXPECT_EQ(429, OpenFrom("127.0.0.2"));
  ClockSeconds = 21;
  EXPECT_EQ(200, OpenFrom("127.0.0.2"));
  EXPECT_EQ(429, OpenFrom("127.0.0.2"));
  ClockSeconds = 10 * 60;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(200, OpenFrom("127.0.0.2")) << i;
  EXPECT_EQ(429, OpenFrom("127.0.0.2"));
}

// At MaxSessions a new visitor takes the place of the oldest session whose
// browser never came back; a session that has been used is never ended for
// it, and with none left to give way the answer is 503.
TEST_F(SessionLimitTest, AtTheCapANewVisitorEndsANeverUsedSessionNeverAUsedOne) {
  Controller->SetMaxSessions(3);
  Controller->SetMaxSessionsPerAddress(0);
  Controller->SetNewSessionsPerAddress(0);
  StartServer();
  ASSERT_EQ(200, OpenFrom("127.0.0.2"));
  const std::string used = LastAppID;
  ASSERT_EQ(200, Return(used));
  ClockSeconds = 1;
  ASSERT_EQ(200, OpenFrom("127.0.0.2"));
  const std::string older = LastAppID;
  ClockSeconds = 2;
  ASSERT_EQ(200, OpenFrom("127.0.0.2"));
  const std::string newer = LastAppID;
  ClockSeconds = 3;

  ASSERT_EQ(200, OpenFrom("127.0.0.3"));
  const std::string visitor = LastAppID;
  EXPECT_EQ(32u, visitor.size());
  EXPECT_EQ(3, GSessions().Count());
  EXPECT_EQ(nullptr, GSessions().LookUp(older));
  EXPECT_NE(nullptr, GSessions().LookUp(used));
  // The ended session's browser comes back to a new session.
  EXPECT_EQ(200, Return(newer));
  EXPECT_EQ(200, Return(visitor));
  EXPECT_EQ(503, OpenFrom("127.0.0.4"));
  EXPECT_EQ("", LastAppID);
  for (const std::string& id : {used, newer, visitor}) EXPECT_NE(nullptr, GSessions().LookUp(id)) << id;
}

// A never-used session that a request is using right now is not idle: it is
// not ended for a new visitor.
TEST_F(SessionLimitTest, ANeverUsedSessionInUseIsNotEnded) {
  Controller->SetMaxSessions(1);
  Controller->SetMaxSessionsPerAddress(0);
  Controller->SetNewSessionsPerAddress(0);
  TGate inside, release;
  Dispatcher->OnExecute = [&](TIWApplication&, THttpRequest&, THttpReply& reply, TIWRequestKind) {
    inside.Open();
    release.Wait();
    reply.WriteString("page");
  };
  StartServer();
  std::thread first([&] { OpenFrom("127.0.0.2"); });
  ASSERT_TRUE(inside.Wait());
  EXPECT_EQ(503, OpenFrom("127.0.0.3"));
  release.Open();
  first.join();
  EXPECT_EQ(1, GSessions().Count());
}

// An IPv6 visitor holds a whole /64: its addresses count as one.
TEST(SessionAddresses, IPv6AddressesCountByTheirNetwork) {
  TIWSessionLimits limits;
  limits.MaxSessionsPerAddress = 1;
  struct TCase {
    const char* Address;
    bool Started;
  } cases[] = {{"2001:db8::1", true},       {"2001:db8::2", false}, {"2001:db8:0:0:ffff::9", false},
               {"2001:db8:0:1::1", true},   {"192.0.2.1", true},    {"192.0.2.2", true},
               {"::ffff:192.0.2.3", true}};
  for (const TCase& c : cases) {
    TIWSessionRefusal why = TIWSessionRefusal::srNone;
    const bool started = GSessions().New("test", c.Address, limits, &why) != nullptr;
    EXPECT_EQ(c.Started, started) << c.Address;
    EXPECT_EQ(c.Started ? TIWSessionRefusal::srNone : TIWSessionRefusal::srAddressFull, why) << c.Address;
  }
  GSessions().Clear();
}
