// The drop-down lookup's "GetSource" answer on a list of 10,000 records: the
// work of one request (the list data set filtered by the term, one page of
// 50 moved to and read, the labels marked and escaped, the JSON written) for
// page 1 and page 150, with each goto method, and with a term that filters
// the list. The widget waits 100 ms after the last key (QuietMillis) before
// it asks: an answer must stay well inside that pause.
#include <benchmark/benchmark.h>

#include <thread>

#include "components/inputs/IWZQJQDropDown.h"
#include "platform/db/SQLiteDataSet.h"

namespace {

using namespace zq;

struct TList {
  db::TSQLiteQuery* Data = nullptr;
  db::TDataSource* Source = nullptr;
  TIWZQDropDownDataLink* Link = nullptr;
  TList() {
    auto conn = db::TSQLiteConnection::Open(":memory:");
    conn->ExecuteScript(R"sql(
      CREATE TABLE customers (id INTEGER PRIMARY KEY, company VARCHAR(60));
      WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
      INSERT INTO customers SELECT i, printf('Company <%05d> %s', i, CASE i % 3 WHEN 0 THEN 'GmbH' WHEN 1 THEN
        '& Sons' ELSE 'Trading' END) FROM n;
    )sql");
    Data = rtl::Create<db::TSQLiteQuery>(static_cast<rtl::TComponent*>(nullptr));
    Data->SetConnection(conn);
    Data->SetSQL("SELECT id, company FROM customers ORDER BY id");
    Data->SetFilterOptions({db::foCaseInsensitive});
    Data->Open();
    Source = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(nullptr));
    Source->SetDataSet(Data);
    Link = rtl::Create<TIWZQDropDownDataLink>(static_cast<rtl::TPersistent*>(nullptr));
    Link->SetListFieldNames("company");
    Link->SetListSelectFieldName("id");
    Link->SetListDataSource(Source);
  }
};

TList& List() {
  static TList* list = new TList;
  return *list;
}

void Page(benchmark::State& state, const char* ATerm, TIWZQJQDataSetGotoMethod AMethod) {
  TList& list = List();
  list.Link->SetListGotoMethod(AMethod);
  const int page = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    ISuperObject json;
    bool more = false;
    list.Link->GetDrowDownData(nullptr, ATerm, page, json, more);
    const std::string text = json->AsJSon(false, true, true);
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["cores"] = std::thread::hardware_concurrency();
}

void RowNo(benchmark::State& state) { Page(state, "", dsgtRowNo); }
void MoveBy(benchmark::State& state) { Page(state, "", dsgtMoveBy); }
void FilteredRowNo(benchmark::State& state) { Page(state, "gm", dsgtRowNo); }
void FilteredMoveBy(benchmark::State& state) { Page(state, "gm", dsgtMoveBy); }

BENCHMARK(RowNo)->Arg(1)->Arg(150)->Unit(benchmark::kMillisecond);
BENCHMARK(MoveBy)->Arg(1)->Arg(150)->Unit(benchmark::kMillisecond);
BENCHMARK(FilteredRowNo)->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(FilteredMoveBy)->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
