// What one visitor can make the server hold in sessions: the sessions one
// client address starts (alive at once and per interval), and the room a new
// visitor finds when every session is taken, also when they were taken from
// many addresses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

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
// browser never came back; a session that has been used is not ended for a
// visitor of its own network (all here are of 127.0.0.0/24), and with none
// left to give way the answer is 503.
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

// The probe: many addresses of one network (and of a few) took every session
// and used them all, and every new visitor got 503. Counted by network, the
// least recently used session of the network holding the most gives way to a
// visitor from a network that holds fewer; a visitor of a network that holds
// the most finds no room.
TEST_F(SessionLimitTest, SessionsOfTheNetworkHoldingMostGiveWayToAVisitorFromElsewhere) {
  Controller->SetMaxSessions(12);
  Controller->SetMaxSessionsPerAddress(2);
  Controller->SetNewSessionsPerAddress(0);
  StartServer();
  // 127.0.0.0/24 and 127.0.1.0/24 five sessions each from three addresses,
  // 127.0.2.0/24 two; each used once, one after the other.
  std::map<std::string, std::vector<std::string>> of;
  const auto open = [&](const std::string& network, const std::string& address) {
    EXPECT_EQ(200, OpenFrom(address.c_str())) << address;
    EXPECT_EQ(200, Return(LastAppID));
    of[network].push_back(LastAppID);
    ++ClockSeconds;
  };
  for (const char* network : {"127.0.0.", "127.0.1."})
    for (int i = 0; i < 5; ++i) open(network, network + std::to_string(2 + i / 2));
  for (int i = 0; i < 2; ++i) open("127.0.2.", "127.0.2.2");
  ASSERT_EQ(12, GSessions().Count());
  EXPECT_EQ(200, Return(of["127.0.0."][0]));  // its browser comes back: now the second is the least recently used
  ++ClockSeconds;
  const auto alive = [](const std::string& id) { return GSessions().LookUp(id) != nullptr; };

  // Two networks hold the most: the one seen first gives way, then the other.
  open("127.0.3.", "127.0.3.2");
  EXPECT_FALSE(alive(of["127.0.0."][1]));
  open("127.0.3.", "127.0.3.3");
  EXPECT_FALSE(alive(of["127.0.1."][0]));
  // A visitor of a network that holds as many as any finds no room.
  EXPECT_EQ(503, OpenFrom("127.0.1.5"));
  EXPECT_EQ("", LastAppID);
  // One of a network that holds fewer does.
  open("127.0.2.", "127.0.2.3");
  EXPECT_FALSE(alive(of["127.0.0."][2]));
  EXPECT_EQ(12, GSessions().Count());
  int ended = 0;
  for (const auto& [network, ids] : of)
    for (const std::string& id : ids) ended += !alive(id);
  EXPECT_EQ(3, ended);
}

// Visitors at the cap while the browsers of the full list keep coming back
// (their requests touch the sessions, new sessions among them): every
// visitor finds room and the list holds what it counts (run under the
// sanitizers: the order of use is never read while it changes).
TEST_F(SessionLimitTest, VisitorsAtTheCapWhileTheListIsInUse) {
  constexpr int kCap = 200, kVisitors = 4, kEach = 400, kTouchers = 4;
  TIWSessionLimits limits;
  limits.MaxSessions = kCap;
  std::mutex lock;
  std::vector<TIWApplicationPtr> made;
  for (int i = 0; i < kCap; ++i) {
    made.push_back(GSessions().New("test", "10.0.0." + std::to_string(1 + i % 250), limits));
    made.back()->MarkReturned();
  }
  std::atomic<bool> done{false};
  std::atomic<int> started{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kTouchers; ++t)
    threads.emplace_back([&, t] {
      std::minstd_rand pick(static_cast<unsigned>(t + 1));
      while (!done) {
        TIWApplicationPtr s;
        {
          std::lock_guard l(lock);
          s = made[pick() % made.size()];
        }
        s->BeginRequest();
        if (pick() % 4 == 0) s->MarkReturned();
        s->EndRequest();
        if (pick() % 8 == 0) GSessions().LookUp(s->GetAppID());
      }
    });
  std::vector<std::thread> visitors;
  for (int t = 0; t < kVisitors; ++t)
    visitors.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        // Each visitor from a network of its own.
        const std::string from = std::to_string(11 + t) + "." + std::to_string(i / 250) + "." +
                                 std::to_string(i % 250) + ".1";
        TIWApplicationPtr s = GSessions().New("test", from, limits);
        if (!s) continue;
        ++started;
        s->BeginRequest();
        s->EndRequest();
        std::lock_guard l(lock);
        made.push_back(std::move(s));
      }
    });
  for (auto& v : visitors) v.join();
  done = true;
  for (auto& t : threads) t.join();
  EXPECT_EQ(kVisitors * kEach, started.load());
  EXPECT_EQ(kCap, GSessions().Count());
  int alive = 0;
  for (const TIWApplicationPtr& s : made) {
    const bool listed = GSessions().LookUp(s->GetAppID()) != nullptr;
    EXPECT_NE(listed, s->GetTerminated());
    alive += listed;
  }
  EXPECT_EQ(kCap, alive);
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

// The networks sessions are counted by at the cap: the leading bits of the
// address, as settings say; an IPv4-mapped address is an IPv4 one.
TEST(SessionAddresses, NetworksOfAddresses) {
  struct TCase {
    const char* Address;
    int IPv4, IPv6;
    const char* Network;
  } cases[] = {
      {"192.0.2.77", 24, 48, "192.0.2.0/24"},
      {"192.0.2.77", 20, 48, "192.0.0.0/20"},
      {"192.0.2.77", 32, 48, "192.0.2.77/32"},
      {"192.0.2.77", 0, 48, "0.0.0.0/0"},
      {"::ffff:192.0.2.77", 24, 48, "192.0.2.0/24"},
      {"2001:db8:aa:bb01::1", 24, 48, "2001:db8:aa::/48"},
      {"2001:db8:aa:bb01::1", 24, 56, "2001:db8:aa:bb00::/56"},
      {"2001:db8:aa:bb01:1:2:3:4", 24, 64, "2001:db8:aa:bb01::/64"},
      {"2001:db8::1", 24, 200, "2001:db8::1/128"},
      {"2001:db8::1", 24, -5, "::/0"},
      {"no address", 24, 48, "no address"},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Network, IWAddressNetwork(c.Address, c.IPv4, c.IPv6)) << c.Address;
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
