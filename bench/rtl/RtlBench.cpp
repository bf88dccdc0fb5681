// Text routines on the hot paths: JSON doubles, Format, the script escaper.
#include <benchmark/benchmark.h>

#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"

namespace {

void BM_GcvtDouble(benchmark::State& state) {
  double v = 1234.5678;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rtl::GcvtDouble(v));
    // Changing the value each pass (1234.5678, 1234.5688, ...) keeps the run from timing a single
    // input; the addition itself is timed too.
    v += 0.001;
  }
}
BENCHMARK(BM_GcvtDouble);

void BM_FloatToStr(benchmark::State& state) {
  // Made before the loop, so the settings' construction stays out of the measured time.
  const rtl::TFormatSettings fs = rtl::TFormatSettings::Invariant();
  double v = 0.1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rtl::FloatToStr(v, fs));
    v += 0.37;
  }
}
BENCHMARK(BM_FloatToStr);

// Each pass yields ZQJQuery("#IWBUTTON1").attr("tabindex",12); and building the argument list is
// part of the cost.
void BM_Format(benchmark::State& state) {
  const rtl::TFormatSettings fs = rtl::TFormatSettings::Invariant();
  for (auto _ : state)
    benchmark::DoNotOptimize(rtl::Format("%s(\"#%s\").attr(\"%s\",%d);", {"ZQJQuery", "IWBUTTON1", "tabindex", 12}, fs));
}
BENCHMARK(BM_Format);

void BM_JSStringLiteral(benchmark::State& state) {
  // Mixes quotes, a closing script tag and a two-byte UTF-8 character with plain text. The space
  // after \xBC ends the hex escape; a letter a to f there would be read as another digit.
  const std::string text = "Hello \"world\" </script> \xC3\xBC and a longer tail of ordinary text to copy";
  for (auto _ : state) benchmark::DoNotOptimize(rtl::JSStringLiteral(text));
}
BENCHMARK(BM_JSStringLiteral);

}  // namespace
