// The server's connection limits on loopback: slow heads hold no worker and
// end at the head deadline, connections per address and in total are capped
// with idle keep-alive connections and unfinished heads giving way, oldest
// first, and header floods and ambiguous framing are refused.
#include <atomic>
#include <cstdio>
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
  // One line is at most what the request processor reads (8192 bytes with
  // its CRLF), however many bytes the head may have: beyond it a request line
  // is answered 414 and a header line 431, as soon as the line is that long.
  ASSERT_EQ(8192u, detail::kMaxRequestLineBytes);
  ASSERT_EQ(8192u, detail::kMaxHeaderLineBytes);
  auto target = [](std::size_t lineBytes) {  // "GET /aa…a HTTP/1.1\r\n" of lineBytes bytes
    return "GET /" + std::string(lineBytes - 16, 'a') + " HTTP/1.1\r\n";
  };
  auto cookie = [](std::size_t lineBytes) { return "Cookie: a=" + std::string(lineBytes - 12, 'b') + "\r\n"; };
  const std::string get = "GET / HTTP/1.1\r\n";
  constexpr int kRoomy = 32768;  // MaxHeaderBytes of the long-line cases
  struct Case {
    std::string Head;
    TIWHeadCheck::TResult Result;
    int Status;
    int MaxHeaderBytes = 256;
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
      {"POST / HTTP/1.1\r\nContent-Length: 1000000000000000000\r\n\r\n", TIWHeadCheck::hcRefused, 400},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked, chunked\r\n\r\n", TIWHeadCheck::hcRefused, 400},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked, gzip\r\n\r\n", TIWHeadCheck::hcRefused, 501},
      {"POST / HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n", TIWHeadCheck::hcRefused, 400},
      {"GET / HTTP/1.1\nHost: a\r\n\r\n", TIWHeadCheck::hcRefused, 400},  // bare LF, even incomplete
      {get + "Host: a\n", TIWHeadCheck::hcRefused, 400},
      {get + "X-A: 1\r2\r\n\r\n", TIWHeadCheck::hcRefused, 400},
      {get + "X-A: 1\r\n 2\r\n\r\n", TIWHeadCheck::hcRefused, 400},
      {get + "X A: 1\r\n\r\n", TIWHeadCheck::hcRefused, 400},
      {get + ": 1\r\n\r\n", TIWHeadCheck::hcRefused, 400},
      {"GET  / HTTP/1.1\r\n\r\n", TIWHeadCheck::hcRefused, 400},
      {"GET / HTTP/2.0\r\n\r\n", TIWHeadCheck::hcRefused, 400},
      {"GET /\x7f HTTP/1.1\r\n\r\n", TIWHeadCheck::hcRefused, 400},
      {"G(T / HTTP/1.1\r\n\r\n", TIWHeadCheck::hcRefused, 400},
      {"BREW /pot?x=1 HTTP/1.0\r\n\r\n", TIWHeadCheck::hcComplete, 0},  // the processor knows the methods
      {target(8192) + "Host: a\r\n\r\n", TIWHeadCheck::hcComplete, 0, kRoomy},
      {target(8193) + "Host: a\r\n\r\n", TIWHeadCheck::hcRefused, 414, kRoomy},
      {target(8193).substr(0, 8193), TIWHeadCheck::hcRefused, 414, kRoomy},  // no line end yet
      {target(8193).substr(0, 8192), TIWHeadCheck::hcIncomplete, 0, kRoomy},
      {get + cookie(8192) + "\r\n", TIWHeadCheck::hcComplete, 0, kRoomy},
      {get + cookie(8193) + "\r\n", TIWHeadCheck::hcRefused, 431, kRoomy},
      {get + "Host: a\r\n" + cookie(8193).substr(0, 8193), TIWHeadCheck::hcRefused, 431, kRoomy},
      {get + "Host: a\r\n" + cookie(8193).substr(0, 8192), TIWHeadCheck::hcIncomplete, 0, kRoomy},
      {get + cookie(8000) + cookie(8000) + cookie(8000) + "\r\n", TIWHeadCheck::hcComplete, 0, kRoomy},
  };
  for (const auto& c : cases) {
    TIWHeadCheck r = CheckRequestHead(c.Head, 10, c.MaxHeaderBytes);
    EXPECT_EQ(c.Result, r.Result) << c.Head.substr(0, 80) << " (" << c.Head.size() << " bytes)";
    EXPECT_EQ(c.Status, r.Status) << c.Head.substr(0, 80) << " (" << c.Head.size() << " bytes)";
  }
  TIWHeadCheck r = CheckRequestHead(get + "Host: a\r\n\r\nBODY", 10, 256);
  EXPECT_EQ(get.size() + 11, r.Length);
  EXPECT_EQ(TIWHeadCheck::hbNone, r.Body);
  r = CheckRequestHead("POST / HTTP/1.1\r\nContent-Length: 007\r\nExpect: 100-continue\r\n\r\n", 10, 256);
  EXPECT_EQ(TIWHeadCheck::hbLength, r.Body);
  EXPECT_EQ(7u, r.ContentLength);
  EXPECT_TRUE(r.ExpectContinue);
  r = CheckRequestHead("POST / HTTP/1.1\r\nTransfer-Encoding: ,chunked\r\n\r\n", 10, 256);
  EXPECT_EQ(TIWHeadCheck::hbChunked, r.Body);
  EXPECT_FALSE(r.ExpectContinue);
}

// Where a body ends, fed whole and a byte at a time; what follows the end is
// not taken.
TEST(RequestBodyFraming, FindsTheEndOrRefusesTheFraming) {
  using detail::TIWBodyFraming;
  using detail::TIWHeadCheck;
  enum TEnd { Done, More, Bad };
  struct Case {
    TIWHeadCheck::TBody Kind;
    std::uint64_t Length;
    std::string Body;
    TEnd End;
    std::size_t Taken;  ///< of Done
  } cases[] = {
      {TIWHeadCheck::hbNone, 0, "GET", Done, 0},
      {TIWHeadCheck::hbLength, 0, "GET", Done, 0},
      {TIWHeadCheck::hbLength, 3, "abcGET", Done, 3},
      {TIWHeadCheck::hbLength, 3, "ab", More, 0},
      {TIWHeadCheck::hbChunked, 0, "3\r\nabc\r\n0\r\n\r\nGET", Done, 13},
      {TIWHeadCheck::hbChunked, 0, "A\r\n0123456789\r\n0\r\n\r\n", Done, 20},
      {TIWHeadCheck::hbChunked, 0, "3;a=b ; c\r\nabc\r\n000\r\nX-T: 1\r\nY: 2\r\n\r\nGET", Done, 37},
      {TIWHeadCheck::hbChunked, 0, "3\r\nabc\r\n0\r\n", More, 0},
      {TIWHeadCheck::hbChunked, 0, "fffffffffffffff\r\n", More, 0},
      {TIWHeadCheck::hbChunked, 0, "1000000000000000\r\n", Bad, 0},
      {TIWHeadCheck::hbChunked, 0, "\r\n", Bad, 0},
      {TIWHeadCheck::hbChunked, 0, "-3\r\nabc\r\n0\r\n\r\n", Bad, 0},
      {TIWHeadCheck::hbChunked, 0, "3\nabc\r\n0\r\n\r\n", Bad, 0},
      {TIWHeadCheck::hbChunked, 0, "3\r\nabcd\r\n0\r\n\r\n", Bad, 0},
      {TIWHeadCheck::hbChunked, 0, "3\r\nabc\n0\r\n\r\n", Bad, 0},
      {TIWHeadCheck::hbChunked, 0, "0\r\nX-T: 1\n\r\n", Bad, 0},
      {TIWHeadCheck::hbChunked, 0, "0\r\n\rX", Bad, 0},
      {TIWHeadCheck::hbChunked, 0, "3;" + std::string(40, 'e') + "\r\nabc\r\n0\r\n\r\n", Bad, 0},
      {TIWHeadCheck::hbChunked, 0, "0\r\nX-T: " + std::string(40, 't') + "\r\n\r\n", Bad, 0},
  };
  for (const auto& c : cases) {
    for (bool bytewise : {false, true}) {
      SCOPED_TRACE(c.Body + (bytewise ? " (byte by byte)" : ""));
      TIWBodyFraming framing;
      framing.Reset(c.Kind, c.Length, 32);
      std::size_t taken = 0;
      if (bytewise) {
        for (std::size_t i = 0; i < c.Body.size() && !framing.Done() && !framing.Bad(); ++i)
          taken += framing.Feed(std::string_view(c.Body).substr(i, 1));
      } else {
        taken = framing.Feed(c.Body);
      }
      EXPECT_EQ(c.End == Done, framing.Done());
      EXPECT_EQ(c.End == Bad, framing.Bad());
      if (c.End == Done) {
        EXPECT_EQ(c.Taken, taken);
      }
      if (c.End == More) {
        EXPECT_EQ(c.Body.size(), taken);
      }
    }
  }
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
  // The server closes it after the answer: counted until then, it would pass
  // for one of the two below.
  ASSERT_TRUE(WaitUntil([&] { return Server->GetConnectionStats().Open == 0; }));

  // Past it: 408 and the connection ends, though the client still sends.
  TRawClient late(Server->GetPort());
  TRawClient silent(Server->GetPort());
  // A connection counts as open a moment before it counts as idle, with its
  // deadline: both are in before the clock moves, then the head starts.
  ASSERT_TRUE(WaitUntil([&] {
    auto s = Server->GetConnectionStats();
    return s.Open == 2 && s.Idle == 2;
  }));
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

  // Three connections in the middle of a request (its head complete, its
  // body arriving): none gives way, a fourth is refused.
  for (auto& c : idle)
    ASSERT_TRUE(c->Send("POST / HTTP/1.1\r\nHost: a\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\nab"));
  ASSERT_TRUE(WaitUntil([&] {
    auto s = Server->GetConnectionStats();
    return s.Open == 3 && s.Receiving == 3;
  }));
  {
    TRawClient refused(Server->GetPort());
    EXPECT_EQ(503, refused.ReadAnswer());
  }
  for (auto& c : idle) {
    ASSERT_TRUE(c->Send("cde"));
    EXPECT_EQ(303, c->ReadAnswer());  // a post without a session: sent to the page
  }
}

// Heads trickled from several addresses, each within its share, fill
// MaxConnections: the connection whose head has been arriving longest gives
// way to a new one, which is answered; the others are held, not dropped.
TEST_F(WebServerTest, TrickledHeadsFromSeveralAddressesGiveWayOldestFirst) {
  UseTestClock();
  Controller->SetMaxConnections(8);
  Controller->SetMaxConnectionsPerAddress(2);
  WriteFile("ok.txt", "ok");
  StartServer();
  std::vector<std::unique_ptr<TRawClient>> slow;
  for (int i = 0; i < 8; ++i) {
    ClockSeconds = i;
    const std::string from = "127.0.0." + std::to_string(2 + i / 2);
    slow.push_back(std::make_unique<TRawClient>(Server->GetPort(), from.c_str()));
    ASSERT_TRUE(slow.back()->Send(kPartialHead));
    ASSERT_TRUE(WaitUntil([&] {
      auto s = Server->GetConnectionStats();
      return s.Open == i + 1 && s.Idle == 0;
    }));
  }
  // A line more from each: the head goes on arriving, its age stays.
  for (auto& c : slow) ASSERT_TRUE(c->Send("X-More: 1\r\n"));
  ClockSeconds = 9;
  for (int visitor = 0; visitor < 2; ++visitor) {
    TRawClient next(Server->GetPort(), "127.0.0.9");
    ASSERT_TRUE(next.Send("GET /ok.txt HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n"));
    EXPECT_EQ(200, next.ReadAnswer()) << visitor;
    EXPECT_EQ("ok", next.Body);
    EXPECT_EQ(-1, slow[visitor]->ReadAnswer()) << visitor;  // closed, unanswered
    ASSERT_TRUE(WaitUntil([&] { return Server->GetConnectionStats().Open == 7; }));
    // The trickler comes back and fills the place again: the next to go is
    // the next oldest, not the newest.
    slow.push_back(std::make_unique<TRawClient>(Server->GetPort(), "127.0.0.2"));
    ASSERT_TRUE(slow.back()->Send(kPartialHead));
    ASSERT_TRUE(WaitUntil([&] {
      auto s = Server->GetConnectionStats();
      return s.Open == 8 && s.Idle == 0;
    }));
  }
  for (std::size_t i = 2; i < slow.size(); ++i) {
    EXPECT_FALSE(slow[i]->Readable()) << i;
    ASSERT_TRUE(slow[i]->Send("Connection: close\r\n\r\n"));
    EXPECT_EQ(200, slow[i]->ReadAnswer()) << i;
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

// A header line the HTTP library would not read (a large cookie) gets the
// server's own 431 with its text, not the library's empty 400; a request line
// beyond it a 414 with text. A line just within the limit is served.
TEST_F(WebServerTest, ALineBeyondTheProcessorsLimitIsAnsweredWithItsReason) {
  WriteFile("ok.txt", "ok");
  StartServer();
  const std::string cookie = "Cookie: a=" + std::string(8192 - 12, 'b') + "\r\n";  // 8192 with CRLF
  {
    TRawClient client(Server->GetPort());
    ASSERT_TRUE(client.Send("GET /ok.txt HTTP/1.1\r\nHost: a\r\n" + cookie + "\r\n"));
    EXPECT_EQ(200, client.ReadAnswer());
    EXPECT_EQ("ok", client.Body);
  }
  struct Case {
    std::string Request, Answer;
  } cases[] = {
      {"GET /ok.txt HTTP/1.1\r\nHost: a\r\nCookie: a=b" + cookie + "\r\n",
       "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Type: text/plain; charset=utf-8\r\n"
       "Content-Length: 31\r\nConnection: close\r\nX-Content-Type-Options: nosniff\r\n\r\n"
       "Request Header Fields Too Large"},
      {"GET /" + std::string(8200, 'a') + " HTTP/1.1\r\nHost: a\r\n\r\n",
       "HTTP/1.1 414 URI Too Long\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 12\r\n"
       "Connection: close\r\nX-Content-Type-Options: nosniff\r\n\r\nURI Too Long"},
  };
  for (const auto& c : cases) {
    TRawClient client(Server->GetPort());
    client.Send(c.Request);  // the server may answer before all of it is sent
    ASSERT_GT(client.ReadAnswer(), 0);
    EXPECT_EQ(c.Answer, client.Head + client.Body);
    EXPECT_TRUE(client.ReadsEof());
  }
  EXPECT_EQ(200, Client().Get("/ok.txt")->status);
}

// Each case is what a client writes on one connection: the answers it gets
// are those to the requests it meant, one each, and never one to text that
// was a body (a smuggled request for the SMUGGLED file). After them the
// connection either serves the client's next request or ends with no other
// answer.
TEST_F(WebServerTest, EveryRequestGetsOneAnswerAndNoBodyIsTakenForARequest) {
  WriteFile("ok.txt", "ok");
  WriteFile("smuggled.txt", "SMUGGLED");
  StartServer();
  const std::string get = "GET /ok.txt HTTP/1.1\r\nHost: a\r\n";
  const std::string smuggled = "GET /smuggled.txt HTTP/1.1\r\nHost: a\r\n\r\n";
  const std::string length = "Content-Length: " + std::to_string(smuggled.size()) + "\r\n";
  const std::string chunked = "Transfer-Encoding: chunked\r\n";
  auto chunks = [&](const std::string& data) {
    char size[32];
    std::snprintf(size, sizeof size, "%zx", data.size());
    return std::string(size) + "\r\n" + data + "\r\n0\r\n\r\n";
  };
  struct Case {
    std::string Name, Wire;
    std::vector<int> Statuses;
    bool Closes = false, Head = false;
  } cases[] = {
      {"pipelined", get + "\r\n" + get + "\r\n", {200, 200}},
      {"empty lines before a request", "\r\n\r\n" + get + "\r\n", {200}},
      {"length body on GET", get + length + "\r\n" + smuggled, {200}},
      {"chunked body on GET", get + chunked + "\r\n" + chunks(smuggled), {200}},
      {"chunked body on HEAD", "HEAD /ok.txt HTTP/1.1\r\nHost: a\r\n" + chunked + "\r\n" + chunks(smuggled), {200}, false, true},
      {"chunked body with extension and trailer on GET",
       get + chunked + "\r\n" + "5;x=1\r\nGET /\r\n0\r\nX-T: 1\r\n\r\n" + get + "\r\n", {200, 200}},
      {"POST to a static file", "POST /ok.txt HTTP/1.1\r\nHost: a\r\nContent-Type: text/plain\r\n" + length + "\r\n" + smuggled, {404}},
      {"chunked POST to a static file", "POST /ok.txt HTTP/1.1\r\nHost: a\r\n" + chunked + "\r\n" + chunks(smuggled), {404}},
      // A post without a session is sent to the page (303) once its body is read.
      {"chunked POST to the page", "POST / HTTP/1.1\r\nHost: a\r\nContent-Type: text/plain\r\n" + chunked + "\r\n" + chunks(smuggled), {303}},
      {"unparsable request line", "GARBAGE\r\nHost: a\r\n\r\n" + smuggled, {400}, true},
      {"unknown method", "BREW /ok.txt HTTP/1.1\r\nHost: a\r\n\r\n" + smuggled, {400}, true},
      {"bare LF", "GET /ok.txt HTTP/1.1\nHost: a\n\n" + smuggled, {400}, true},
      {"bare LF in a header", get + "X-A: 1\nContent-Length: 0\r\n\r\n" + smuggled, {400}, true},
      {"header line without a colon", get + "X-A 1\r\n\r\n" + smuggled, {400}, true},
      {"space before the colon", get + "Content-Length : 40\r\n\r\n" + smuggled, {400}, true},
      {"folded header", get + "X-A: 1\r\n Content-Length: 40\r\n\r\n" + smuggled, {400}, true},
      {"length with a sign", get + "Content-Length: +40\r\n\r\n" + smuggled, {400}, true},
      {"length list", get + "Content-Length: 40, 40\r\n\r\n" + smuggled, {400}, true},
      {"negative length", get + "Content-Length: -40\r\n\r\n" + smuggled, {400}, true},
      {"length overflow", get + "Content-Length: 18446744073709551656\r\n\r\n" + smuggled, {400}, true},
      {"chunked not last", get + "Transfer-Encoding: chunked, gzip\r\n\r\n" + chunks(smuggled), {501}, true},
      {"chunked twice", get + "Transfer-Encoding: chunked, chunked\r\n\r\n" + chunks(smuggled), {400}, true},
      {"chunked on HTTP/1.0", "GET /ok.txt HTTP/1.0\r\n" + chunked + "\r\n" + chunks(smuggled), {400}, true},
      {"chunk size overflow", get + chunked + "\r\n" + "10000000000000028\r\n" + smuggled + "\r\n0\r\n\r\n", {400}, true},
      {"chunk size not hex", get + chunked + "\r\n" + "0x28\r\n" + smuggled + "\r\n0\r\n\r\n", {400}, true},
      {"chunk data longer than its size", get + chunked + "\r\n" + "2\r\nok" + smuggled + "\r\n0\r\n\r\n", {400}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TRawClient client(Server->GetPort());
    ASSERT_TRUE(client.Send(c.Wire));
    for (int status : c.Statuses) {
      EXPECT_EQ(status, client.ReadAnswer(c.Head));
      EXPECT_NE("SMUGGLED", client.Body);
    }
    if (c.Closes) {
      EXPECT_EQ(-1, client.ReadAnswer());
    } else {
      ASSERT_TRUE(client.Send(get + "\r\n"));
      EXPECT_EQ(200, client.ReadAnswer());
      EXPECT_EQ("ok", client.Body);
    }
  }
}

// Bodies sent a byte now and then hold no worker: they wait in the poller,
// a normal visitor is served meanwhile, and a body that falls behind the
// minimum rate after its grace time gets 408 and the connection ends.
TEST_F(WebServerTest, SlowBodiesHoldNoWorkerAndEndAtTheirDeadline) {
  UseTestClock();
  Settings.MinWorkers = 1;
  Settings.MaxWorkers = 2;
  Settings.ReadTimeout = 120;  // the per-read time-out is no defence here
  Settings.BodyTimeout = 10;
  Settings.MinBodyRate = 100;
  Controller->SetMaxConnectionsPerAddress(0);
  WriteFile("ok.txt", "ok");
  StartServer();
  const std::string post = "POST / HTTP/1.1\r\nHost: a\r\nContent-Type: text/plain\r\nContent-Length: 1000\r\n\r\n";
  std::vector<std::unique_ptr<TRawClient>> slow;
  for (int i = 0; i < 20; ++i) {
    slow.push_back(std::make_unique<TRawClient>(Server->GetPort()));
    ASSERT_TRUE(slow.back()->Send(post + "x"));
  }
  // A client that keeps up is answered once its body is in (a post without a
  // session: sent to the page).
  TRawClient steady(Server->GetPort());
  ASSERT_TRUE(steady.Send(post + std::string(400, 'y')));
  ASSERT_TRUE(WaitUntil([&] {
    auto s = Server->GetConnectionStats();
    return s.Open == 21 && s.Idle == 0 && s.Busy == 0;
  }));
  auto res = Client().Get("/ok.txt");
  ASSERT_TRUE(res);
  EXPECT_EQ("ok", res->body);
  // A byte every few seconds, as the attack sends them; past the grace time
  // only the steady client, whose 400 bytes bought it 4 s more, is on time.
  ClockSeconds = 3;
  for (auto& c : slow) ASSERT_TRUE(c->Send("x"));
  ClockSeconds = 12;
  ASSERT_TRUE(steady.Send(std::string(600, 'y')));
  EXPECT_EQ(303, steady.ReadAnswer());
  for (auto& c : slow) {
    EXPECT_EQ(408, c->ReadAnswer());
    EXPECT_EQ(-1, c->ReadAnswer());
  }
}

// A body larger than the poller's buffer is read by a worker under the same
// deadline, by half the workers at most, and one that no handler reads cannot be skipped in memory: its
// connection ends after the one answer. A client that waits for "100
// Continue" gets it from the poller, once.
TEST_F(WebServerTest, BodiesBeyondTheBufferKeepTheirDeadlineAndTheirEnd) {
  UseTestClock();
  Settings.MaxWorkers = 2;
  Settings.BodyBufferSize = 1024;
  Settings.BodyTimeout = 10;
  Settings.MinBodyRate = 100;
  WriteFile("ok.txt", "ok");
  StartServer();
  const std::string get = "GET /ok.txt HTTP/1.1\r\nHost: a\r\n";
  TRawClient unread(Server->GetPort());
  ASSERT_TRUE(unread.Send(get + "Content-Length: 100000\r\n\r\n" + std::string(2000, ' ')));
  EXPECT_EQ(200, unread.ReadAnswer());
  EXPECT_EQ("ok", unread.Body);
  EXPECT_EQ(-1, unread.ReadAnswer());

  // Half the workers at most read bodies: the second large body waits for
  // the first, and a normal request is served meanwhile.
  const std::string post = "POST / HTTP/1.1\r\nHost: a\r\nContent-Type: text/plain\r\nContent-Length: 100000\r\n\r\n";
  TRawClient stalled(Server->GetPort()), waiting(Server->GetPort());
  ASSERT_TRUE(stalled.Send(post + std::string(2000, 'x')));
  ASSERT_TRUE(WaitUntil([&] { return Server->GetConnectionStats().Busy == 1; }));
  ASSERT_TRUE(waiting.Send(post + std::string(2000, 'x')));
  ASSERT_TRUE(WaitUntil([&] { return Server->GetConnectionStats().Receiving == 1; }));
  EXPECT_EQ(200, Client().Get("/ok.txt")->status);
  ClockSeconds = 29;  // 10 s of grace and 20 s for 2000 bytes at 100 a second
  EXPECT_FALSE(stalled.Readable(300));
  ClockSeconds = 31;
  EXPECT_EQ(408, stalled.ReadAnswer());
  EXPECT_EQ(-1, stalled.ReadAnswer());
  // The time the waiting one waited does not count.
  ASSERT_TRUE(WaitUntil([&] { return Server->GetConnectionStats().Receiving == 0; }));
  ClockSeconds = 60;
  EXPECT_FALSE(waiting.Readable(300));
  ClockSeconds = 62;
  EXPECT_EQ(408, waiting.ReadAnswer());
  EXPECT_EQ(-1, waiting.ReadAnswer());

  TRawClient asks(Server->GetPort());
  ASSERT_TRUE(asks.Send("POST / HTTP/1.1\r\nHost: a\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n"
                        "Expect: 100-continue\r\n\r\n"));
  EXPECT_EQ(100, asks.ReadAnswer());
  ASSERT_TRUE(asks.Send("hello"));
  EXPECT_EQ(303, asks.ReadAnswer());  // a post without a session: sent to the page
  ASSERT_TRUE(asks.Send(get + "\r\n"));
  EXPECT_EQ(200, asks.ReadAnswer());
  EXPECT_EQ("ok", asks.Body);
}
