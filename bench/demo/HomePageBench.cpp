#include <benchmark/benchmark.h>

#include "demo/HomePage.h"

namespace {

// The home page grows by one entry per component: keep its render linear.
void BM_RenderHomePage(benchmark::State& state) {
  std::vector<zq::demo::DemoPage> pages;
  for (int i = 0; i < state.range(0); ++i)
    pages.push_back({"/page" + std::to_string(i), "Component <" + std::to_string(i) + ">",
                     "Group " + std::to_string(i / 10), [] { return std::string(); }});
  for (auto _ : state) benchmark::DoNotOptimize(zq::demo::RenderHomePage(pages));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RenderHomePage)->Range(8, 512)->Complexity(benchmark::oN);

}  // namespace
