// What a browser costs the server, over loopback HTTP with keep-alive
// clients (the reference figures are in bench/README.md):
//
//  - BM_Page200Buttons/<accept>: a fresh session's page of 200 buttons and a
//    label, as a browser that offers "gzip, deflate, br" asks for it, and as
//    one that offers no compression. Counters: bytes on the wire per page
//    (and the same page at gzip level 6 as the yardstick),
//    the answer's encoding (1 = none, 2 = gzip, 3 = br) and, with one client,
//    the server's CPU per page in ms (the process's CPU time less the
//    client's own).
//  - BM_PageOfNButtons/<buttons>: how the page grows with the form: a fresh
//    session's page of N buttons and a label (N = 1 to 5,000), one client
//    offering no compression. Counters: server CPU per page in ms and per
//    control in µs, bytes per page and per control (the label counts as one).
//    A run shorter than the grace time counts making and writing the page,
//    not ending the session. With ZQ_BENCH_PAGE_OUT set, the last page is
//    written to <that path>.<buttons>, so that two builds' pages can be
//    compared byte for byte.
//  - BM_SessionEnd/<buttons>: the end of a session whose page of N buttons
//    and a label was served (N = 100 to 5,000), on the benchmark's thread;
//    counter: CPU per control.
//  - BM_Click/<controls>: the click round trip on a form of 1 and of 200
//    buttons (each client a session of its own, offering "gzip, deflate, br"
//    as a browser's request does); server CPU per click in µs.
//  - BM_IdleSessionMemory: the resident memory one idle session of the
//    200-button form holds, from the growth over 1,000 sessions.
//
// Pages start sessions that nobody comes back to: the server ends them after
// a grace time of a few seconds (long enough for a loaded machine's first
// click), so that memory stays flat during a run.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "components/basic/IWZQJQButton.h"
#include "core/framework/startup/IWZQJQCoreInit.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWCompression.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWServer.h"
#include "platform/web/IWServerControllerBase.h"

#include "bench/support/BenchServer.h"

namespace {

using namespace zq;

/// Seconds a session nobody came back to lives.
constexpr int kGraceTime = 5;

/// The number of buttons the next new session's form gets.
std::atomic<int> gButtons{200};

/// A form of buttons in a grid and a label; every button has a click
/// handler, the first one's renames it.
class TButtonsForm : public iw::TIWAppForm {
 public:
  TButtonsForm(iw::TIWApplication& s, int ACount) : TIWAppForm(s) {
    SetName("BenchForm");
    for (int i = 0; i < ACount; ++i) {
      auto* b = rtl::Create<TIWZQJQButton>(this);
      b->SetName("Btn" + std::to_string(i));
      b->SetParent(this);
      b->SetBounds(10 + (i % 10) * 80, 40 + (i / 10) * 28, 75, 24);
      b->SetCaption("Button " + std::to_string(i));
      b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TButtonsForm::Clicked));
      Buttons.push_back(b);
    }
    auto* label = rtl::Create<iw::TIWLabel>(this);
    label->SetName("Status");
    label->SetParent(this);
    label->SetBounds(10, 10, 300, 24);
    label->SetCaption("Nothing clicked yet");
  }
  void Clicked(rtl::TObject*, rtl::TStrings*) { Buttons[0]->SetCaption("Clicked " + std::to_string(++Clicks)); }
  std::vector<TIWZQJQButton*> Buttons;
  int Clicks = 0;
};

/// The server lives until the process ends; its sessions get a form of
/// gButtons buttons and end kGraceTime after their page when nobody comes
/// back.
zqbench::TBenchServer& TheServer() {
  static zqbench::TBenchServer& server = zqbench::StartBenchServer(
      "iwloadbench",
      [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TButtonsForm>(s, gButtons.load()); },
      [](iw::TIWServerControllerBase& c, iw::TIWServerSettings& settings) {
        c.SetMaxSessions(0);
        // Every simulated visitor comes from the loopback address.
        c.SetMaxSessionsPerAddress(0);
        c.SetNewSessionsPerAddress(0);
        c.SetSessionGraceTime(kGraceTime);
        c.SetMaxConnectionsPerAddress(0);
        settings.SessionSweepInterval = 1;
      });
  return server;
}

double ProcessCpuSeconds() {
  timespec ts{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double ThreadCpuSeconds() {
  timespec ts{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

/// Measures the server's CPU over a single-client run: the process's CPU
/// time less the client thread's.
class TServerCpu {
 public:
  explicit TServerCpu(const benchmark::State& state) : FOn(state.threads() == 1) {
    if (!FOn) return;
    FProcess = ProcessCpuSeconds();
    FThread = ThreadCpuSeconds();
  }
  /// Sets `counter` to the server CPU per iteration in `unit` (1e3: ms).
  void Report(benchmark::State& state, const char* counter, double unit) const {
    if (!FOn || state.iterations() == 0) return;
    const double server = (ProcessCpuSeconds() - FProcess) - (ThreadCpuSeconds() - FThread);
    state.counters[counter] = server * unit / static_cast<double>(state.iterations());
  }

 private:
  bool FOn;
  double FProcess = 0, FThread = 0;
};

const char* const kAccept[] = {"", "gzip, deflate, br"};

void BM_Page200Buttons(benchmark::State& state) {
  zqbench::TBenchServer& s = TheServer();
  gButtons = 200;
  const std::string accept = kAccept[state.range(0)];
  httplib::Client client("127.0.0.1", s.Port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  client.set_decompress(false);  // count the bytes on the wire
  client.set_read_timeout(300);  // a page under a profiler takes seconds
  httplib::Headers headers;
  if (!accept.empty()) headers.emplace("Accept-Encoding", accept);
  std::size_t bytes = 0;
  std::string encoding;
  // The yardstick for compressed sizes: the same page at gzip level 6.
  std::string gzip6;
  if (auto plain = client.Get("/"); plain && plain->status == 200)
    iw::CompressText(plain->body, iw::TIWContentEncoding::ceGzip, 6, gzip6);
  TServerCpu cpu(state);
  for (auto _ : state) {
    auto res = client.Get("/", headers);
    if (!res || res->status != 200) {
      state.SkipWithError("page failed");
      break;
    }
    bytes = res->body.size();
    encoding = res->get_header_value("Content-Encoding");
  }
  cpu.Report(state, "server_ms_per_page", 1e3);
  state.SetItemsProcessed(state.iterations());
  // One value per run, whatever the number of clients.
  state.counters["bytes_per_page"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgThreads);
  state.counters["gzip6_bytes"] = benchmark::Counter(static_cast<double>(gzip6.size()), benchmark::Counter::kAvgThreads);
  state.counters["encoding"] = benchmark::Counter(encoding.empty() ? 1 : encoding == "gzip" ? 2 : encoding == "br" ? 3 : 0,
                                                  benchmark::Counter::kAvgThreads);
}
BENCHMARK(BM_Page200Buttons)
    ->ArgName("br")
    ->Arg(0)
    ->Arg(1)
    ->Threads(1)
    ->Threads(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// Starts a case of forms of state.range(0) buttons: the sessions of the
/// cases before end now, on this thread (their end is not counted as this
/// case's server work). Answers the number of buttons.
int StartFormCase(const benchmark::State& state, httplib::Client& client) {
  const int buttons = static_cast<int>(state.range(0));
  gButtons = buttons;
  iw::GSessions().Clear();
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  client.set_decompress(false);
  client.set_read_timeout(300);
  return buttons;
}

void BM_PageOfNButtons(benchmark::State& state) {
  httplib::Client client("127.0.0.1", TheServer().Port());
  const int buttons = StartFormCase(state, client);
  std::size_t bytes = 0;
  std::string last;
  TServerCpu cpu(state);
  for (auto _ : state) {
    auto res = client.Get("/");
    if (!res || res->status != 200 || res->has_header("Content-Encoding")) {
      state.SkipWithError("page failed");
      break;
    }
    bytes = res->body.size();
    last = std::move(res->body);
  }
  cpu.Report(state, "server_ms_per_page", 1e3);
  if (const char* out = std::getenv("ZQ_BENCH_PAGE_OUT"))
    std::ofstream(std::string(out) + "." + std::to_string(buttons), std::ios::binary) << last;
  const double controls = buttons + 1;
  if (state.counters.count("server_ms_per_page"))
    state.counters["server_us_per_control"] = state.counters["server_ms_per_page"] * 1e3 / controls;
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes_per_page"] = static_cast<double>(bytes);
  state.counters["bytes_per_control"] = static_cast<double>(bytes) / controls;
  gButtons = 200;
}
BENCHMARK(BM_PageOfNButtons)
    ->ArgName("buttons")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_SessionEnd(benchmark::State& state) {
  httplib::Client client("127.0.0.1", TheServer().Port());
  const int buttons = StartFormCase(state, client);
  for (auto _ : state) {
    state.PauseTiming();
    auto res = client.Get("/");
    if (!res || res->status != 200) {
      state.SkipWithError("page failed");
      break;
    }
    state.ResumeTiming();
    iw::GSessions().Clear();
  }
  // Seconds of this thread's CPU per control ("u" for µs).
  state.counters["s_per_control"] =
      benchmark::Counter(buttons + 1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  gButtons = 200;
}
// Each iteration also serves a page, paused: a short run keeps that bounded.
BENCHMARK(BM_SessionEnd)
    ->ArgName("buttons")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->MinTime(0.05)
    ->Unit(benchmark::kMillisecond);

void BM_Click(benchmark::State& state) {
  zqbench::TBenchServer& s = TheServer();
  gButtons = static_cast<int>(state.range(0));
  httplib::Client client("127.0.0.1", s.Port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  const zqbench::TClickSession session(client, {{"Accept-Encoding", "gzip, deflate, br"}}, "BTN0");
  if (!session.Started) {
    state.SkipWithError("no page");
    return;
  }
  TServerCpu cpu(state);
  for (auto _ : state) {
    if (!session.Click(client, "Clicked")) {
      state.SkipWithError("callback failed");
      break;
    }
  }
  cpu.Report(state, "server_us_per_click", 1e6);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Click)->ArgName("controls")->Arg(1)->Arg(200)->Threads(1)->Threads(4)->UseRealTime();

std::int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

void BM_IdleSessionMemory(benchmark::State& state) {
  zqbench::TBenchServer& s = TheServer();
  gButtons = 200;
  s.Controller.SetSessionGraceTime(3600);
  httplib::Client client("127.0.0.1", s.Port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  constexpr int kSessions = 1000;
  double perSession = 0;
  for (auto _ : state) {
    iw::GSessions().Clear();
    // One session first: what every session shares is in place before the
    // count starts.
    client.Get("/");
    const std::int64_t before = ResidentBytes();
    for (int i = 0; i < kSessions; ++i) {
      auto res = client.Get("/");
      if (!res || res->status != 200) {
        state.SkipWithError("page failed");
        break;
      }
    }
    perSession = static_cast<double>(ResidentBytes() - before) / kSessions;
    iw::GSessions().Clear();
  }
  s.Controller.SetSessionGraceTime(kGraceTime);
  state.counters["kB_per_session"] = perSession / 1024;
  state.counters["bytes_per_button"] = perSession / 200;
}
BENCHMARK(BM_IdleSessionMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

ZQ_BENCH_SERVER_MAIN()
