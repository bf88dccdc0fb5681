// A form of N controls in the class library, as a page's form builds and
// ends it, without the web framework on top (N = 100 to 5,000):
//
//  - BM_FormBuild/<controls>: each control made, named ("Btn<i>") and placed
//    on the form; the form's end is not counted.
//  - BM_FormEnd/<controls>: the end of such a form (the form frees its
//    children, which are its own components too).
//
// Counter "s_per_control": CPU per control ("u" for µs); linear cost shows as
// the same figure at every N.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/vcl/Controls.h"

namespace {

vcl::TWinControl* NewForm() {
  auto* form = rtl::Create<vcl::TWinControl>(nullptr);
  form->SetName("BenchForm");
  form->SetBounds(0, 0, 800, 600);
  return form;
}

void AddControls(vcl::TWinControl* form, int count) {
  for (int i = 0; i < count; ++i) {
    auto* c = rtl::Create<vcl::TWinControl>(form);
    c->SetName("Btn" + std::to_string(i));
    c->SetParent(form);
    c->SetBounds(10 + (i % 10) * 80, 40 + (i / 10) * 28, 75, 24);
  }
}

void PerControl(benchmark::State& state) {
  state.counters["s_per_control"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FormBuild(benchmark::State& state) {
  for (auto _ : state) {
    vcl::TWinControl* form = NewForm();
    AddControls(form, static_cast<int>(state.range(0)));
    state.PauseTiming();
    form->Free();
    state.ResumeTiming();
  }
  PerControl(state);
}
BENCHMARK(BM_FormBuild)->ArgName("controls")->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FormEnd(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    vcl::TWinControl* form = NewForm();
    AddControls(form, static_cast<int>(state.range(0)));
    state.ResumeTiming();
    form->Free();
  }
  PerControl(state);
}
BENCHMARK(BM_FormEnd)->ArgName("controls")->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
