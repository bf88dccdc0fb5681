// A chart of 100,000 points: the full render of its page, where the series
// data written into the page is parsed and written again by the JSON writer,
// and the data URL's answer ("GetData") when the data come from the server's
// handler (the value made, then written as JSON).
#include <benchmark/benchmark.h>

#include <string>

#include "components/containers/IWZQJQPlot.h"
#include "core/framework/startup/IWZQJQCoreInit.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServerControllerBase.h"

namespace {

using namespace zq;

constexpr int kPoints = 100000;

/// One series of `kPoints` [x, y] pairs as JSON text.
std::string SeriesText() {
  std::string out = "[[";
  for (int i = 0; i < kPoints; ++i) {
    if (i) out += ',';
    out += '[' + std::to_string(i) + ',' + std::to_string((i * 37) % 1000) + '.' + std::to_string(i % 100) + ']';
  }
  return out + "]]";
}

/// The same series as a JSON value.
ISuperObject SeriesValue() {
  ISuperObject data(new TSuperObject(stArray));
  ISuperObject series(new TSuperObject(stArray));
  for (int i = 0; i < kPoints; ++i) {
    ISuperObject point(new TSuperObject(stArray));
    point->AsArray()->Add(ISuperObject(new TSuperObject(i)));
    point->AsArray()->Add(ISuperObject(new TSuperObject((i * 37) % 1000 + (i % 100) / 100.0)));
    series->AsArray()->Add(point);
  }
  data->AsArray()->Add(series);
  return data;
}

/// A session with a form of one chart.
struct TChartPage {
  TChartPage() {
    ZQCoreInitialize();
    iw::gSetWebApplicationThreadVar(&Session);
    Form = rtl::Create<iw::TIWAppForm>(Session);
    Form->SetName("BenchForm");
    Chart = rtl::Create<TIWZQJQPlot>(Form);
    Chart->SetName("Chart1");
    Chart->SetParent(Form);
    Chart->SetBounds(10, 10, 800, 400);
    Form->Show();
  }
  ~TChartPage() {
    Form->Free();
    iw::gSetWebApplicationThreadVar(nullptr);
  }
  iw::TIWServerControllerBase Controller;
  iw::TIWApplication Session{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "Chrome/120",
                             "127.0.0.1"};
  iw::TIWAppForm* Form = nullptr;
  TIWZQJQPlot* Chart = nullptr;
};

void BM_RenderChartOf100000Points(benchmark::State& state) {
  TChartPage page;
  page.Chart->SetJQPlotData(SeriesText());
  std::size_t bytes = 0;
  for (auto _ : state) {
    iw::TIWRenderStream s;
    page.Form->RenderPage(s);
    bytes = s.Size();
    benchmark::DoNotOptimize(s.Buffer().data());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.counters["bytes_per_page"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderChartOf100000Points)->Unit(benchmark::kMillisecond);

void BM_GetDataOf100000Points(benchmark::State& state) {
  TChartPage page;
  page.Chart->SetOnGetJQPlotData([](rtl::TObject*, ISuperObject& AData) { AData = SeriesValue(); });
  std::size_t bytes = 0;
  for (auto _ : state) {
    iw::THttpReply reply;
    page.Chart->UrlHandler("GetData", nullptr, nullptr, &reply);
    bytes = reply.GetText().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.counters["bytes_per_reply"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GetDataOf100000Points)->Unit(benchmark::kMillisecond);

/// The answer alone: the value is made once and written each time.
void BM_WriteDataOf100000Points(benchmark::State& state) {
  TChartPage page;
  const ISuperObject data = SeriesValue();
  page.Chart->SetOnGetJQPlotData([&data](rtl::TObject*, ISuperObject& AData) { AData = data; });
  for (auto _ : state) {
    iw::THttpReply reply;
    page.Chart->UrlHandler("GetData", nullptr, nullptr, &reply);
    benchmark::DoNotOptimize(reply.GetText().size());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_WriteDataOf100000Points)->Unit(benchmark::kMillisecond);

}  // namespace
