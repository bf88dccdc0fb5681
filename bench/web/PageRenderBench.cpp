// Full page render of a form of 200 simple controls (edits, labels,
// buttons, check boxes in a grid): pages per second (items_per_second) and
// bytes per page (the "bytes_per_page" counter). A second case renders the
// asynchronous updates of a callback in which every control changed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWServerControllerBase.h"
#include "platform/web/IWSessionPages.h"

namespace {

// Everything is built before the timed loop starts, so the benchmarks measure rendering alone.
// Controller is declared ahead of Session, so it is built first and destroyed last.
struct TPage {
  iw::TIWServerControllerBase Controller;
  std::unique_ptr<iw::TIWApplication> Session;
  iw::TIWAppForm* Form = nullptr;
  std::vector<iw::TIWCustomControl*> Controls;

  TPage() {
    Session = std::make_unique<iw::TIWApplication>("0123456789abcdef0123456789abcdef",
                                                   "fedcba9876543210fedcba9876543210", "Chrome/120", "127.0.0.1");
    Form = rtl::Create<iw::TIWAppForm>(*Session);
    Form->SetName("BenchForm");
    Form->Show();
    for (int i = 0; i < 200; ++i) {
      iw::TIWCustomControl* c = nullptr;
      // The remainder deals the kinds out in turn, so 200 controls make 50 of each.
      switch (i % 4) {
        case 0: c = rtl::Create<iw::TIWEdit>(Form); break;
        case 1: c = rtl::Create<iw::TIWLabel>(Form); break;
        case 2: c = rtl::Create<iw::TIWButton>(Form); break;
        default: c = rtl::Create<iw::TIWCheckBox>(Form); break;
      }
      c->SetName("C" + std::to_string(i));
      c->SetParent(Form);
      // Ten to a row, 80 apart across and 28 down: control 37 lands at left 10 + 7 * 80 = 570, top
      // 10 + 3 * 28 = 94. Boxes of 75 by 24 therefore never overlap.
      c->SetBounds(10 + (i % 10) * 80, 10 + (i / 10) * 28, 75, 24);
      c->SetCaption("Item " + std::to_string(i) + " <&>");
      Controls.push_back(c);
    }
  }
};

void BM_RenderFormOf200Controls(benchmark::State& state) {
  TPage p;
  std::size_t bytes = 0;
  for (auto _ : state) {
    // A fresh stream each round keeps Size() the length of one page instead of a running total.
    iw::TIWRenderStream s;
    p.Form->RenderPage(s);
    bytes = s.Size();
    benchmark::DoNotOptimize(s.Buffer().data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes_per_page"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderFormOf200Controls)->Unit(benchmark::kMicrosecond);

void BM_CallbackUpdatesOf200Controls(benchmark::State& state) {
  TPage p;
  std::size_t bytes = 0;
  int n = 0;
  for (auto _ : state) {
    // The number changes from round to round, so no control is ever given the caption it already
    // has; an unchanged caption could leave nothing to send.
    for (auto* c : p.Controls) c->SetCaption("Changed " + std::to_string(n));
    ++n;
    iw::RenderAsyncUpdates(*p.Form);
    std::string xml = p.Session->GetCallBackResponse().Render();
    bytes = xml.size();
    // The response belongs to the session and outlives the round, so it is emptied to keep these
    // updates out of the next answer.
    p.Session->GetCallBackResponse().Clear();
    benchmark::DoNotOptimize(xml.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes_per_answer"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CallbackUpdatesOf200Controls)->Unit(benchmark::kMicrosecond);

}  // namespace
