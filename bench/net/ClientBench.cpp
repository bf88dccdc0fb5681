// The HTTP client's cost per request: 1,000 sequential HTTPS GETs to a
// loopback server, with one client for all of them and with a new client per
// request (as a caller that makes one check per page does).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/net/IdHTTP.h"
#include "tests/platform/net/fixture/NetTestFixture.h"

namespace {

constexpr int Requests = 1000;

/// One HTTPS server for the whole program, answering a short text.
class TServer {
 public:
  static TServer& Get() {
    static TServer server;
    return server;
  }
  std::string Url() const { return FServer.Url("/text"); }

 private:
  TServer() : FServer(nettest::TTestPKI::Get().Server) {
    // As servers in production do: without it a kept-alive connection waits
    // on the delayed acknowledgement between a reply's head and body.
    FServer.Server().set_tcp_nodelay(true);
    FServer.Server().set_keep_alive_max_count(100000);  // the fixture's default is one request
    FServer.Server().Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain; charset=utf-8");
    });
    FServer.Start();
    net::TIdHTTP::SetDefaultCAFile(nettest::TTestPKI::Get().CAFile);
  }
  nettest::TLoopbackServer FServer;
};

void BM_HttpsSequentialOneClient(benchmark::State& state) {
  const std::string url = TServer::Get().Url();
  for (auto _ : state) {
    net::TIdHTTP client;
    for (int i = 0; i < Requests; ++i)
      if (client.Get(url) != "hello") state.SkipWithError("unexpected reply");
  }
  state.SetItemsProcessed(state.iterations() * Requests);
}
BENCHMARK(BM_HttpsSequentialOneClient)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HttpsSequentialClientPerRequest(benchmark::State& state) {
  const std::string url = TServer::Get().Url();
  for (auto _ : state) {
    for (int i = 0; i < Requests; ++i) {
      net::TIdHTTP client;
      if (client.Get(url) != "hello") state.SkipWithError("unexpected reply");
    }
  }
  state.SetItemsProcessed(state.iterations() * Requests);
}
BENCHMARK(BM_HttpsSequentialClientPerRequest)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
