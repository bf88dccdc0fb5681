// The button's two costs that users feel: the full render of a form of 200
// buttons (pages per second, bytes per page), and the callback round trip of
// a click on loopback: the browser's POST, the session lock, the handler,
// the option setter and the XML answer (round trips per second, with one and
// with four clients, each a session of its own).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <string>
#include <vector>

#include "components/basic/IWZQJQButton.h"
#include "core/framework/startup/IWZQJQCoreInit.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServer.h"
#include "platform/web/IWServerControllerBase.h"
#include "platform/web/IWSessionPages.h"

#include "bench/support/BenchServer.h"

namespace {

using namespace zq;

/// A form of `ACount` buttons in a grid, every one with a click handler; the
/// first one's handler counts and renames it.
class TButtonsForm : public iw::TIWAppForm {
 public:
  TButtonsForm(iw::TIWApplication& s, int ACount) : TIWAppForm(s) {
    SetName("BenchForm");
    for (int i = 0; i < ACount; ++i) {
      auto* b = rtl::Create<TIWZQJQButton>(this);
      b->SetName("Btn" + std::to_string(i));
      b->SetParent(this);
      b->SetBounds(10 + (i % 10) * 80, 10 + (i / 10) * 28, 75, 24);
      b->SetCaption("Item " + std::to_string(i) + " <&>");
      b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TButtonsForm::Clicked));
      Buttons.push_back(b);
    }
  }
  void Clicked(rtl::TObject*, rtl::TStrings*) { Buttons[0]->SetCaption("Clicked " + std::to_string(++Clicks)); }
  std::vector<TIWZQJQButton*> Buttons;
  int Clicks = 0;
};

void BM_RenderFormOf200Buttons(benchmark::State& state) {
  iw::TIWServerControllerBase controller;
  iw::TIWApplication session("0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "Chrome/120",
                             "127.0.0.1");
  iw::gSetWebApplicationThreadVar(&session);
  auto* form = rtl::Create<TButtonsForm>(session, 200);
  form->Show();
  std::size_t bytes = 0;
  for (auto _ : state) {
    iw::TIWRenderStream s;
    form->RenderPage(s);
    bytes = s.Size();
    benchmark::DoNotOptimize(s.Buffer().data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes_per_page"] = static_cast<double>(bytes);
  iw::gSetWebApplicationThreadVar(nullptr);
}
BENCHMARK(BM_RenderFormOf200Buttons)->Unit(benchmark::kMicrosecond);

/// The server: its sessions get a form of one button.
zqbench::TBenchServer& TheServer() {
  static zqbench::TBenchServer& server = zqbench::StartBenchServer(
      "zqbuttonbench", [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TButtonsForm>(s, 1); });
  return server;
}

void BM_ClickRoundTrip(benchmark::State& state) {
  zqbench::TBenchServer& s = TheServer();
  httplib::Client client("127.0.0.1", s.Port());
  client.set_keep_alive(true);
  // Headers and body go out in two writes: without this a browser-less
  // client waits for the server's delayed acknowledgement every time.
  client.set_tcp_nodelay(true);
  // The page first: it starts the session and registers the button's callback.
  const zqbench::TClickSession session(client, {}, "BTN0");
  if (!session.Started) {
    state.SkipWithError("no page");
    return;
  }
  for (auto _ : state) {
    if (!session.Click(client, "Clicked")) {
      state.SkipWithError("callback failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClickRoundTrip)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace

ZQ_BENCH_SERVER_MAIN()
