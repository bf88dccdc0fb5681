// Requests per second of the framework's server against a bare cpp-httplib
// server answering the same bytes, under concurrent keep-alive clients on
// loopback. Compare items_per_second of each pair; the framework pays for
// routing, path checks, session look-up and the reply conversion.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/web/IWContent.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWServer.h"

namespace {

const std::string kFile(4096, 'x');  // a small script or style sheet

// Answers with a fixed JSON text, the same bytes the bare server sends for this path, so the pair
// differs only in the work around the answer.
class TEcho : public iw::TContentBase {
 public:
  // The handler's path names no file on disk, so a file must not be demanded.
  TEcho() { SetFileMustExist(false); }
  bool Execute(iw::THttpRequest&, iw::THttpReply& reply, const std::string&, iw::TIWApplication*,
               iw::THttpFields&) override {
    reply.SetContentType("application/json");
    reply.WriteString("{\"success\":true}");
    return true;
  }
};

struct Servers {
  std::filesystem::path Root;
  iw::TIWServerControllerBase Controller;
  std::unique_ptr<iw::TIWServer> Framework;
  httplib::Server Bare;
  std::thread BareThread;
  int BarePort = 0;

  Servers() {
    // The process id in the folder name keeps two runs at the same time from sharing, and later
    // deleting, each other's files.
    Root = std::filesystem::temp_directory_path() / ("iwbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Root / "www");
    std::ofstream(Root / "www" / "site.css") << kFile;
    Controller.SetContentPath((Root / "www").string());
    Controller.SetCacheDir((Root / "cache").string());
    // Port 0 lets the system pick a free port; Run asks the started server which one it got.
    Controller.SetPort(0);
    iw::THandlers::Add("/IWZQJQ/", "", std::make_unique<TEcho>());
    iw::TIWServerSettings settings;
    settings.SessionSweepInterval = 0;
    Framework = std::make_unique<iw::TIWServer>(Controller, settings);
    Framework->Start();

    Bare.Get("/site.css", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kFile, "text/css");
    });
    Bare.Get("/IWZQJQ/.*", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{\"success\":true}", "application/json");
    });
    Bare.set_tcp_nodelay(true);  // as the framework does: no Nagle delay
    BarePort = Bare.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop is called, so it needs a thread of its own. The wait
    // that follows keeps the first request from arriving before the server runs.
    BareThread = std::thread([this] { Bare.listen_after_bind(); });
    while (!Bare.is_running()) std::this_thread::yield();
  }
  ~Servers() {
    // Stopping comes before the join, because the thread ends only when listen_after_bind returns.
    // The framework's server goes before the folder it serves from is removed.
    Bare.stop();
    BareThread.join();
    Framework.reset();
    std::filesystem::remove_all(Root);
  }
};

Servers& TheServers() {
  // Built on the first call and shared by all the benchmarks; the language makes the other threads
  // wait while one of them builds it.
  static Servers servers;
  return servers;
}

void Run(benchmark::State& state, bool framework, const char* path) {
  Servers& s = TheServers();
  // Each benchmark thread calls Run and so has its own client. It is made outside the loop, so its
  // connection can be reused from request to request.
  httplib::Client client("127.0.0.1", framework ? s.Framework->GetPort() : s.BarePort);
  client.set_keep_alive(true);
  for (auto _ : state) {
    auto res = client.Get(path);
    // A failed connection leaves res empty, so that is tested before the status is read.
    if (!res || res->status != 200) state.SkipWithError("request failed");
    benchmark::DoNotOptimize(res);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_StaticFile_Framework(benchmark::State& state) { Run(state, true, "/site.css"); }
void BM_StaticFile_BareHttplib(benchmark::State& state) { Run(state, false, "/site.css"); }
void BM_Handler_Framework(benchmark::State& state) { Run(state, true, "/IWZQJQ/IDxActiony"); }
void BM_Handler_BareHttplib(benchmark::State& state) { Run(state, false, "/IWZQJQ/IDxActiony"); }

// Much of the work happens in the servers' threads, so the rate is taken from wall time and not
// from the client thread's CPU time.
BENCHMARK(BM_StaticFile_Framework)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_StaticFile_BareHttplib)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_Handler_Framework)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_Handler_BareHttplib)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
