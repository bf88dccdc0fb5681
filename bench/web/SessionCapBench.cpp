// New sessions per second at MaxSessions, on the session list alone (no
// HTTP, no page): the road of a page request without a session once the list
// is full, as the server takes it (sessions past their time ended, then New
// within the limits).
//
//  - BM_NewSessionAtCap/never_used: 5,000 sessions whose browsers never came
//    back; each new visitor (an address of its own) takes the place of the
//    oldest of them.
//  - BM_NewSessionAtCap/used: 5,000 sessions that have been used, all from one
//    /24 network; each new visitor comes from a network of its own. Counter
//    `started`: the share of visitors that got a session (the rest were
//    refused 503).
//
// With threads > 1 as many visitors arrive at once, while one more thread
// touches the sessions of the full list (requests of their browsers).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/IWApplication.h"
#include "platform/web/IWServerControllerBase.h"

namespace {

constexpr int kCap = 5000;

/// The process's controller: default time-outs (nothing expires during a
/// run), its cache folder a temporary one.
iw::TIWServerControllerBase& TheController() {
  static iw::TIWServerControllerBase* controller = [] {
    auto* c = new iw::TIWServerControllerBase;
    c->SetCacheDir((std::filesystem::temp_directory_path() / ("iwsessionbench-" + std::to_string(::getpid())))
                       .string());
    return c;
  }();
  return *controller;
}

iw::TIWSessionLimits Limits() {
  iw::TIWSessionLimits limits;
  limits.MaxSessions = kCap;
  return limits;
}

/// The n-th visitor's address: in a /24 network of its own when
/// `ownNetwork`, else one of 62,500 addresses, 250 to a /24 network.
std::string VisitorAddress(std::uint64_t n, bool ownNetwork) {
  const auto part = [](std::uint64_t v) { return std::to_string(v & 255); };
  if (ownNetwork) return std::to_string(20 + (n >> 16) % 200) + "." + part(n >> 8) + "." + part(n) + ".1";
  n %= 62500;
  return "172.20." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1);
}

std::atomic<std::uint64_t> gVisitor{0};
std::atomic<bool> gTouching{false};

/// Fills the list to the cap; `used`: each session's browser came back, all
/// from 10.0.0.0/24.
void Fill(bool used) {
  iw::GSessions().Clear();
  for (int i = 0; i < kCap; ++i) {
    auto s = iw::GSessions().New("bench", used ? "10.0.0." + std::to_string(i % 250 + 1) : VisitorAddress(i, false),
                                 Limits());
    if (used) {
      s->MarkReturned();
      s->Touch();
    }
  }
}

void BM_NewSessionAtCap(benchmark::State& state, bool used) {
  TheController();
  std::thread toucher;
  if (state.thread_index() == 0) {
    Fill(used);
    if (state.threads() > 1) {
      // The browsers of the full list keep coming back.
      gTouching = true;
      toucher = std::thread([] {
        std::vector<iw::TIWApplicationPtr> sessions;
        for (int i = 0; i < 64; ++i)
          if (auto s = iw::GSessions().New("bench", "10.1.0." + std::to_string(i + 1), iw::TIWSessionLimits{})) {
            s->MarkReturned();
            sessions.push_back(std::move(s));
          }
        for (std::size_t i = 0; gTouching; ++i) sessions[i % sessions.size()]->Touch();
      });
    }
  }
  std::int64_t started = 0;
  for (auto _ : state) {
    const std::uint64_t n = gVisitor++;
    // As the server does at the cap: sessions past their time go first.
    if (iw::GSessions().Count() >= kCap) iw::GSessions().ExpireSessions();
    iw::TIWApplicationPtr s = iw::GSessions().New("bench", VisitorAddress(n, used), Limits());
    started += s != nullptr;
    benchmark::DoNotOptimize(s);
  }
  state.SetItemsProcessed(started);
  state.counters["started"] =
      benchmark::Counter(static_cast<double>(started) / std::max<double>(1, static_cast<double>(state.iterations())),
                         benchmark::Counter::kAvgThreads);
  if (state.thread_index() == 0 && toucher.joinable()) {
    gTouching = false;
    toucher.join();
  }
}

BENCHMARK_CAPTURE(BM_NewSessionAtCap, never_used, false)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_CAPTURE(BM_NewSessionAtCap, used, true)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
