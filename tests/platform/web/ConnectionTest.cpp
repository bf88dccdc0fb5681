// The server's connection limits on loopback: slow heads hold no worker and
// end at the head deadline, connections per address and in total are capped
// with idle keep-alive connections giving way first, and header floods and
// ambiguous framing are refused.
#include <atomic>
#include <limits>
#include <memory>
#include <vector>

#include "platform/web/IWHTTPConnections.h"
#include "tests/platform/web/WebTestServer.h"
#include "tests/platform/rtl/TestSupport.h"

using namespace iw;
using namespace iwtest;

namespace {

const char* const kPartialHead = "GET /ok.txt HTTP/1.1\r\nHost: a\r\nX-Slow: 1\r\n";

}  // namespace

TEST(RequestHeadCheck, LimitsAndFramingRules) {
  using detail::CheckRequestHead;
  using detail::TIWHeadCheck;
  auto lines = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "X-H" + std::to_string(i) + ": v\r\n";
    return s;
  };
  const std::string get = "GET / HTTP/1.1\r\n";
  struct Case {
    std::string Head;
    TIWHeadCheck::TResult Result;
    int Status;
  } cases[] = {
      {get + "Host: a\r\n\r\nBODY", TIWHeadCheck::hcComplete, 0},
      {get + "Host: a\r\n", TIWHeadCheck::hcIncomplete, 0},
      {get + lines(10) + "\r\n", TIWHeadCheck::hcComplete, 0},
      {get + lines(11) + "\r\n", TIWHeadCheck::hcRefused, 431},
      {get + lines(11), TIWHeadCheck::hcRefused, 431},  // refused before it ends
      {get + "X-Big: " + std::string(300, 'x') + "\r\n\r\n", TIWHeadCheck::hcRefused, 431},
      {get + "X-Big: " + std::string(300, 'x'), TIWHeadCheck::hcRefused, 431},  // no line end in sight
      {"POST / HTTP/1.1\r\nContent-Length: 3\r\ncontent-length: 3\r\n\r\n", TIWHeadCheck::hcRefused, 400},
      {"POST / HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n", TIWHeadCheck::hcRefused, 400},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n", TIWHeadCheck::hcRefused, 400},
      {"POST / HTTP/1.1\r\nContent-Length: 3, 3\r\n\r\n", TIWHeadCheck::hcRefused, 400},
      {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", TIWHeadCheck::hcRefused, 400},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", TIWHeadCheck::hcRefused, 501},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n\r\n", TIWHeadCheck::hcComplete, 0},
      {"POST / HTTP/1.1\r\nContent-Length:  12 \r\n\r\n", TIWHeadCheck::hcComplete, 0},
  };
  for (const auto& c : cases) {
    TIWHeadCheck r = CheckRequestHead(c.Head, 10, 256);
    EXPECT_EQ(c.Result, r.Result) << c.Head;
    EXPECT_EQ(c.Status, r.Status) << c.Head;
  }
  TIWHeadCheck r = CheckRequestHead(get + "Host: a\r\n\r\nBODY", 10, 256);
  EXPECT_EQ(get.size() + 11, r.Length);
}

TEST_F(WebServerTest, SlowHeadsHoldNoWorkerAndANormalClientIsAnswered) {
  Settings.MinWorkers = 1;
  Settings.MaxWorkers = 2;
  Settings.ReadTimeout = 120;  // the per-read time-out is no defence here
  Controller->SetMaxConnectionsPerAddress(0);
  WriteFile("ok.txt", "ok");
  StartServer();
  std::vector<std::unique_ptr<TRawClient>> slow;
  for (int i = 0; i < 40; ++i) {
    std::string from = "127.0.0." + std::to_string(2 + i % 4);
    slow.push_back(std::make_unique<TRawClient>(Server->GetPort(), from.c_str()));
    ASSERT_TRUE(slow.back()->Connected);
    ASSERT_TRUE(slow.back()->Send(kPartialHead));
  }
  ASSERT_TRUE(WaitUntil([&] {
    auto s = Server->GetConnectionStats();
    return s.Open == 40 && s.Idle == 0;
  }));
  // Every slow client is still holding its connection; the normal one is served.
  auto res = Client().Get("/ok.txt");
  ASSERT_TRUE(res);
  EXPECT_EQ("ok", res->body);
  // They were held, not dropped: each finishes its head and is answered.
  for (auto& c : slow) {
    ASSERT_TRUE(c->Send("X-Last: 1\r\nConnection: close\r\n\r\n"));
    EXPECT_EQ(200, c->ReadAnswer());
    EXPECT_EQ("ok", c->Body);
  }
}

TEST_F(WebServerTest, HeadMustArriveInFullWithinTheHeaderTimeout) {
  UseTestClock();
  Controller->SetHeaderTimeout(10);
  WriteFile("ok.txt", "ok");
  StartServer();
  // Within the deadline however slowly: answered.
  TRawClient early(Server->GetPort());
  ASSERT_TRUE(early.Send(kPartialHead));
  ASSERT_TRUE(WaitUntil([&] { return Server->GetConnectionStats().Idle == 0 && Server->GetConnectionStats().Open == 1; }));
  ClockSeconds = 9;
  ASSERT_TRUE(early.Send("Connection: close\r\n\r\n"));
  EXPECT_EQ(200, early.ReadAnswer());

  // Past it: 408 and the connection ends, though the client still sends.
  TRawClient late(Server->GetPort());
  TRawClient silent(Server->GetPort());
  ASSERT_TRUE(late.Send(kPartialHead));
  ASSERT_TRUE(WaitUntil([&] {
    auto s = Server->GetConnectionStats();
    return s.Open == 2 && s.Idle == 1;
  }));
  ClockSeconds = 20;
  EXPECT_EQ(408, late.ReadAnswer());
  EXPECT_TRUE(late.ReadsEof());
  // A connection that never sent a byte is closed without an answer.
  EXPECT_EQ(-1, silent.ReadAnswer());
  EXPECT_EQ(200, Client().Get("/ok.txt")->status);
}

TEST_F(WebServerTest, ConnectionsPerAddressAreCapped) {
  Controller->SetMaxConnectionsPerAddress(3);
  WriteFile("ok.txt", "ok");
  StartServer();
  std::vector<std::unique_ptr<TRawClient>> held;
  for (int i = 0; i < 3; ++i) {
    held.push_back(std::make_unique<TRawClient>(Server->GetPort(), "127.0.0.7"));
    ASSERT_TRUE(held.back()->Send(kPartialHead));
  }
  ASSERT_TRUE(WaitUntil([&] { return Server->GetConnectionStats().Open == 3; }));
  {
    TRawClient fourth(Server->GetPort(), "127.0.0.7");
    EXPECT_EQ(503, fourth.ReadAnswer());
    EXPECT_TRUE(fourth.ReadsEof());
  }
  // Another address is served.
  EXPECT_EQ(200, Client().Get("/ok.txt")->status);
  // A place that frees up is taken again.
  held[0]->Close();
  ASSERT_TRUE(WaitUntil([&] { return Server->GetConnectionStats().Open == 2; }));
  TRawClient again(Server->GetPort(), "127.0.0.7");
  ASSERT_TRUE(again.Send("GET /ok.txt HTTP/1.1\r\nHost: a\r\n\r\n"));
  EXPECT_EQ(200, again.ReadAnswer());
  for (int i = 1; i < 3; ++i) {
    ASSERT_TRUE(held[i]->Send("\r\n"));
    EXPECT_EQ(200, held[i]->ReadAnswer());
  }
}

TEST_F(WebServerTest, IdleKeepAliveConnectionsGiveWayFirst) {
  Controller->SetMaxConnections(3);
  WriteFile("ok.txt", "ok");
  StartServer();
  const std::string request = "GET /ok.txt HTTP/1.1\r\nHost: a\r\n\r\n";
  std::vector<std::unique_ptr<TRawClient>> idle;
  for (int i = 0; i < 3; ++i) {
    idle.push_back(std::make_unique<TRawClient>(Server->GetPort()));
    ASSERT_TRUE(idle.back()->Send(request));
    ASSERT_EQ(200, idle.back()->ReadAnswer());
  }
  ASSERT_TRUE(WaitUntil([&] { return Server->GetConnectionStats().Idle == 3; }));
  // All places taken by idle keep-alive connections: one of them goes.
  auto next = std::make_unique<TRawClient>(Server->GetPort());
  ASSERT_TRUE(next->Send(request));
  EXPECT_EQ(200, next->ReadAnswer());
  int closed = -1;
  ASSERT_TRUE(WaitUntil([&] {
    for (int i = 0; i < 3; ++i)
      if (idle[i]->Readable()) closed = i;
    return closed >= 0;
  }));
  EXPECT_TRUE(idle[closed]->ReadsEof());
  for (int i = 0; i < 3; ++i)
    if (i != closed) {
      EXPECT_FALSE(idle[i]->Readable()) << i;
    }
  idle.erase(idle.begin() + closed);
  idle.push_back(std::move(next));

  // Three connections in the middle of a request: a fourth is refused.
  for (auto& c : idle) ASSERT_TRUE(c->Send(kPartialHead));
  ASSERT_TRUE(WaitUntil([&] {
    auto s = Server->GetConnectionStats();
    return s.Open == 3 && s.Idle == 0;
  }));
  {
    TRawClient refused(Server->GetPort());
    EXPECT_EQ(503, refused.ReadAnswer());
  }
  for (auto& c : idle) {
    ASSERT_TRUE(c->Send("\r\n"));
    EXPECT_EQ(200, c->ReadAnswer());
  }
}

TEST_F(WebServerTest, AConnectionServesKeepAliveMaxCountRequests) {
  EXPECT_EQ(1000, iw::TIWServerSettings{}.KeepAliveMaxCount);
  WriteFile("ok.txt", "ok");
  for (int count : {1000, 3}) {
    Settings.KeepAliveMaxCount = count;
    StartServer();
    TRawClient c(Server->GetPort());
    for (int i = 1; i <= count; ++i) {
      ASSERT_TRUE(c.Send("GET /ok.txt HTTP/1.1\r\nHost: a\r\n\r\n")) << i;
      ASSERT_EQ(200, c.ReadAnswer()) << i;
      ASSERT_THAT(c.Head, testsupport::HasSubstrIf(i == count, "Connection: close")) << count << " " << i;
    }
    EXPECT_TRUE(c.ReadsEof());
    Server.reset();
  }
}

TEST_F(WebServerTest, AWorkerServesItsConnectionsNextRequestWithinTheFollowUpWait) {
  EXPECT_EQ(1000, iw::TIWServerSettings{}.FollowUpWaitMicroseconds);
  // Waits that outlast any test: only the events below end them.
  Settings.FollowUpWaitMicroseconds = std::numeric_limits<int>::max();
  Settings.MinWorkers = 2;  // one worker waits at a time
  WriteFile("ok.txt", "ok");
  StartServer();
  const std::string request = "GET /ok.txt HTTP/1.1\r\nHost: a\r\n\r\n";
  TRawClient first(Server->GetPort());
  ASSERT_TRUE(first.Send(request));
  ASSERT_EQ(200, first.ReadAnswer());
  // Its worker keeps it, waiting for its next request.
  ASSERT_TRUE(WaitUntil([&] {
    auto s = Server->GetConnectionStats();
    return s.Open == 1 && s.Busy == 1 && s.FollowUp == 1;
  }));
  // Another connection is served by another worker, which does not wait.
  TRawClient second(Server->GetPort());
  ASSERT_TRUE(second.Send(request));
  ASSERT_EQ(200, second.ReadAnswer());
  ASSERT_TRUE(WaitUntil([&] {
    auto s = Server->GetConnectionStats();
    return s.Open == 2 && s.Busy == 1 && s.Idle == 1 && s.FollowUp == 1;
  }));
  // The next request, even in pieces, and one after it.
  ASSERT_TRUE(first.Send(kPartialHead));
  ASSERT_TRUE(first.Send("\r\n"));
  ASSERT_EQ(200, first.ReadAnswer());
  ASSERT_TRUE(first.Send(request));
  ASSERT_EQ(200, first.ReadAnswer());
  // The client goes: the connection ends.
  first.Close();
  ASSERT_TRUE(WaitUntil([&] {
    auto s = Server->GetConnectionStats();
    return s.Open == 1 && s.FollowUp == 0;
  }));
  // A server stopped while a worker waits stops at once.
  TRawClient third(Server->GetPort());
  ASSERT_TRUE(third.Send(request));
  ASSERT_EQ(200, third.ReadAnswer());
  ASSERT_TRUE(WaitUntil([&] { return Server->GetConnectionStats().FollowUp == 1; }));
  Server.reset();
  EXPECT_TRUE(third.ReadsEof());
}

TEST_F(WebServerTest, HeaderFloodsAndAmbiguousLengthsAreRefused) {
  Controller->SetMaxHeaderCount(20);
  Controller->SetMaxHeaderBytes(4096);
  std::atomic<int> bodies{0};
  Dispatcher->OnExecute = [&](TIWApplication&, THttpRequest&, THttpReply& rp, TIWRequestKind) {
    ++bodies;
    rp.WriteString("page");
  };
  WriteFile("ok.txt", "ok");
  StartServer();
  auto lines = [](int n, std::size_t width = 1) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "X-H" + std::to_string(i) + ": " + std::string(width, 'v') + "\r\n";
    return s;
  };
  struct Case {
    std::string Request;
    int Status;
  } cases[] = {
      {"GET /ok.txt HTTP/1.1\r\n" + lines(19) + "Host: a\r\n\r\n", 200},
      {"GET /ok.txt HTTP/1.1\r\n" + lines(20) + "Host: a\r\n\r\n", 431},
      {"GET /ok.txt HTTP/1.1\r\nHost: a\r\nX-Big: " + std::string(5000, 'x') + "\r\n\r\n", 431},
      {"GET /ok.txt HTTP/1.1\r\nHost: a\r\n" + lines(10, 400) + "\r\n", 431},
      {"POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 3\r\nContent-Length: 3\r\n\r\nabc", 400},
      {"POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: gzip\r\n\r\n", 501},
  };
  for (const auto& c : cases) {
    TRawClient client(Server->GetPort());
    ASSERT_TRUE(client.Send(c.Request));
    EXPECT_EQ(c.Status, client.ReadAnswer()) << c.Request.substr(0, 80);
    if (c.Status != 200) {
      EXPECT_TRUE(client.ReadsEof());
    }
  }
  EXPECT_EQ(0, bodies.load());  // nothing with an ambiguous body ran

  // A flood of header lines on one connection ends at the limit.
  TRawClient flood(Server->GetPort());
  std::string many = "GET / HTTP/1.1\r\n";
  while (many.size() < 256 * 1024) many += "X-Flood: 0123456789\r\n";
  flood.Send(many);  // the server may end the connection before all of it is sent
  EXPECT_EQ(431, flood.ReadAnswer());
  EXPECT_EQ(200, Client().Get("/ok.txt")->status);
}
