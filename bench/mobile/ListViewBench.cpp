// The mobile list view's two costs that grow with its items: the markup of a
// list of 500 items (each with header, side text, description, count bubble
// and a split button; the text escaped), and the remote filter's answer of
// 500 rows from the data URL's handler (the lines made, turned into a JSON
// array and written).
#include <benchmark/benchmark.h>

#include <string>

#include "mobile/inputs/IWZQJQMListView.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWHTTPReply.h"

namespace {

using namespace zq;

TIWZQJQMListView* MakeList(int ACount) {
  auto* list = rtl::Create<TIWZQJQMListView>(static_cast<rtl::TComponent*>(nullptr));
  list->SetName("LV");
  for (int i = 0; i < ACount; ++i) {
    TIWZQJQMListItem* item = list->GetItems()->Add();
    const std::string n = std::to_string(i);
    item->SetHeader("Product <" + n + "> & more");
    item->SetHeaderASide(n + ".99");
    item->SetDescription("Category " + std::to_string(i % 8));
    item->SetCountBubbleStr(std::to_string(i % 500));
    item->SetText("In stock: " + n);
    item->GetSplitButton()->SetEnable(true);
    item->GetSplitButton()->SetIcon(jqmisInfo);
  }
  return list;
}

void BM_ListMarkup(benchmark::State& state) {
  TIWZQJQMListView* list = MakeList(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string html;
    for (int i = 0; i < list->ItemCount(); ++i) html += list->GetItems()->GetItem(i)->AddItemTag()->Render();
    bytes += html.size();
    benchmark::DoNotOptimize(html.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["bytes/list"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
  list->Free();
}
BENCHMARK(BM_ListMarkup)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_RemoteReply(benchmark::State& state) {
  TIWZQJQMListView* list = MakeList(0);
  TIWZQJQMListViewOptions* o = list->GetJQMListViewOptions();
  const int rows = static_cast<int>(state.range(0));
  o->SetOnGetAutoCompleteDataEx([rows](rtl::TObject*, const std::string& ATerm, rtl::TStrings* AData) {
    for (int i = 0; i < rows; ++i) AData->Add("Company \"" + ATerm + "\" <" + std::to_string(i) + "> & Sons");
  });
  rtl::TStringList params;
  params.Add("q=ber");
  std::size_t bytes = 0;
  for (auto _ : state) {
    iw::THttpReply reply;
    o->UrlHandler("GetListviewSource", &params, nullptr, &reply);
    bytes += reply.GetText().size();
    benchmark::DoNotOptimize(reply.GetText().data());
  }
  state.SetItemsProcessed(state.iterations() * rows);
  state.counters["bytes/reply"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
  o->SetOnGetAutoCompleteDataEx(nullptr);
  list->Free();
}
BENCHMARK(BM_RemoteReply)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
