/*
 * Times rendering the demo home page from made-up page entries, at several list sizes, and fits
 * the times to a linear cost.
 */
#include <benchmark/benchmark.h>

#include "demo/HomePage.h"

namespace {

// The home page grows by one entry per component: keep its render linear.
void BM_RenderHomePage(benchmark::State& state) {
  std::vector<zq::demo::DemoPage> pages;
  // The group index runs from 0 to at most 10 in rising order: 8 pages give 0, 1, 2, 4, 5, 6, 8,
  // 9.
  for (int i = 0; i < state.range(0); ++i)
    pages.push_back({.Group = static_cast<zq::demo::DemoGroup>(i * 11 / state.range(0)),
                     .Path = "/page" + std::to_string(i),
                     .Title = "Component <" + std::to_string(i) + ">",
                     .Component = "TIWZQJQComponent" + std::to_string(i),
                     .Unit = "IWZQJQComponent" + std::to_string(i),
                     .Description = "What page " + std::to_string(i) + " shows & why",
                     .Render = [] { return std::string(); },
                     .Source = "demo/pages/Component" + std::to_string(i) + "Page.cpp"});
  for (auto _ : state) benchmark::DoNotOptimize(zq::demo::RenderHomePage(pages));
  state.SetComplexityN(state.range(0));
}
// The default multiplier of 8 gives sizes 8, 64 and 512.
BENCHMARK(BM_RenderHomePage)->Range(8, 512)->Complexity(benchmark::oN);

}  // namespace
