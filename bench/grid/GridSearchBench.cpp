// The grid's "in" search as a visitor can send it: one rule whose value is a
// list of N comma pieces, from the request's parameters to the data set's
// filter and the rows reply, on a table of 1,000 rows, with the request
// limits lifted so that any N passes. The work grows with N times the rows
// (each row is compared with the list), not with N squared: the reported
// complexity is linear in N. ProbeLetThrough is the probe's 0.29 MB list let
// through once; RefusedProbe the same request under the default limits,
// refused before any work. In the sanitizer test build, load 30 on 8 cores:
// 118 s of CPU for ProbeLetThrough with the quadratic split and marker
// lookup, 20.5 s without them; RefusedProbe 7 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridDataSetProvider.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWServerControllerBase.h"

namespace {

using namespace zq;

/// A session's form with a grid of two columns over 1,000 rows in memory.
struct TSearchSetup {
  iw::TIWServerControllerBase Controller;
  iw::TIWApplication Session{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "Chrome/120",
                             "127.0.0.1"};
  iw::TIWAppForm* Form = nullptr;
  TIWZQJQGrid* Grid = nullptr;
  TIWZQJQGridDataSetProvider* Provider = nullptr;
  TSearchSetup() {
    iw::gSetWebApplicationThreadVar(&Session);
    Form = rtl::Create<iw::TIWAppForm>(Session);
    Form->SetName("SearchBenchForm");
    Grid = rtl::Create<TIWZQJQGrid>(Form);
    Grid->SetName("Grid1");
    Grid->SetParent(Form);
    for (const char* name : {"num", "code"}) Grid->GetJQGridColumns()->Add()->SetName(name);
    auto conn = db::TSQLiteConnection::Open(":memory:");
    conn->ExecuteScript(R"sql(
      CREATE TABLE t (id INTEGER PRIMARY KEY, code VARCHAR(10));
      WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
      INSERT INTO t SELECT i, printf('C%05d', i) FROM n;
    )sql");
    auto* data = rtl::Create<db::TSQLiteQuery>(Form);
    data->SetConnection(conn);
    data->SetSQL("SELECT id AS num, code FROM t ORDER BY id");
    data->Open();
    Provider = rtl::Create<TIWZQJQGridDataSetProvider>(Form);
    Provider->SetDataSet(data);
    iw::gSetWebApplicationThreadVar(nullptr);
  }
};

TSearchSetup& Setup() {
  static TSearchSetup* setup = new TSearchSetup;
  return *setup;
}

/// The filters of one "in" rule on "code" with N pieces of 7 bytes.
std::string InFilters(int APieces) {
  std::string list;
  for (int i = 0; i < APieces; ++i) list += (i ? ",C" : "C") + std::to_string(10000 + i % 90000).substr(0, 5) + "x";
  return R"(filters={"groupOp":"AND","rules":[{"field":"code","op":"in","data":")" + list + R"("}]})";
}

/// A search request with `AFilters` ("" clears the search).
bool Search(TSearchSetup& s, const std::string& AFilters) {
  rtl::TStringList params;
  for (const char* line : {"rows=50", "page=1", "sidx=", "sord=asc"}) params.Add(line);
  params.Add(AFilters.empty() ? "_search=false" : "_search=true");
  if (!AFilters.empty()) params.Add(AFilters);
  iw::THttpRequest request;
  iw::THttpReply reply;
  try {
    s.Provider->DispatchAction(s.Grid, gtXML, gaSearch, &params, &request, &reply);
  } catch (const rtl::Exception&) {
    return false;
  }
  return true;
}

void InListSearch(benchmark::State& state) {
  TSearchSetup& s = Setup();
  iw::gSetWebApplicationThreadVar(&s.Session);
  const TIWZQJQGridRequestLimits saved = ZQGridRequestLimits();
  ZQGridRequestLimits().MaxSearchBytes = std::size_t{1} << 30;
  ZQGridRequestLimits().MaxListValues = 1 << 30;
  const std::string filters = InFilters(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The same filter again would be kept as it is: each search starts from none.
    state.PauseTiming();
    Search(s, "");
    state.ResumeTiming();
    benchmark::DoNotOptimize(Search(s, filters));
  }
  ZQGridRequestLimits() = saved;
  iw::gSetWebApplicationThreadVar(nullptr);
  state.SetComplexityN(state.range(0));
  state.counters["request_bytes"] = static_cast<double>(filters.size());
}

/// The probe's request of 0.29 MB under the default limits.
void RefusedProbe(benchmark::State& state) {
  TSearchSetup& s = Setup();
  iw::gSetWebApplicationThreadVar(&s.Session);
  const std::string filters = InFilters(36250);
  bool taken = false;
  for (auto _ : state) taken = Search(s, filters);
  iw::gSetWebApplicationThreadVar(nullptr);
  state.counters["request_bytes"] = static_cast<double>(filters.size());
  state.counters["taken"] = taken;
}

BENCHMARK(InListSearch)->RangeMultiplier(4)->Range(256, 65536)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
// The probe's 0.29 MB list let through: its whole CPU cost, once.
BENCHMARK(InListSearch)->Name("ProbeLetThrough")->Arg(36250)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RefusedProbe)->Unit(benchmark::kMicrosecond);

}  // namespace
