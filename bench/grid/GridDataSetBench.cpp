// The data set provider's rows reply on a table of 100,000 rows (integer
// key, two texts, a number, a date) in a temporary SQLite file: a Get of 50
// rows at a random page, from the request's parameters to the XML reply,
// against the floor of the same 50 rows read by a prepared sqlite3 query
// (LIMIT/OFFSET) and written by RapidJSON. The data set is opened once;
// its open time is reported on its own. The export: every row of the table
// written as a spreadsheet and sent (request to streamed file), against the
// floor of a bare sqlite3 scan of the same rows written by RapidJSON; the
// ratio of the two is measured in the same run.
#include <benchmark/benchmark.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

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

constexpr int kRows = 100000;
constexpr int kPageSize = 50;

/// The table in a file of its own, removed at exit.
struct TTableFile {
  std::string Path;
  TTableFile() {
    char name[] = "/tmp/zq_grid_bench_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    Path = name;
    auto conn = db::TSQLiteConnection::Open(Path);
    conn->ExecuteScript(R"sql(
      CREATE TABLE customers (id INTEGER PRIMARY KEY, company VARCHAR(60), city VARCHAR(40), credit FLOAT,
                              since DATE);
      WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
      INSERT INTO customers SELECT i, printf('Company %06d & Sons', i), printf('City %03d', i % 997),
                                   (i % 10000) * 1.25, date('2000-01-01', '+' || (i % 9000) || ' day') FROM n;
    )sql");
  }
  ~TTableFile() { std::remove(Path.c_str()); }
};

TTableFile& Table() {
  static TTableFile table;
  return table;
}

/// A session's form with the grid of five columns and the provider.
struct TGridSetup {
  iw::TIWServerControllerBase Controller;
  iw::TIWApplication Session{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "Chrome/120",
                             "127.0.0.1"};
  iw::TIWAppForm* Form = nullptr;
  TIWZQJQGrid* Grid = nullptr;
  db::TSQLiteQuery* Data = nullptr;
  TIWZQJQGridDataSetProvider* Provider = nullptr;
  double OpenMs = 0;
  TGridSetup() {
    iw::gSetWebApplicationThreadVar(&Session);
    Form = rtl::Create<iw::TIWAppForm>(Session);
    Form->SetName("BenchForm");
    Grid = rtl::Create<TIWZQJQGrid>(Form);
    Grid->SetName("Grid1");
    Grid->SetParent(Form);
    for (const char* name : {"custid", "company", "city", "credit", "since"})
      Grid->GetJQGridColumns()->Add()->SetName(name);
    Grid->GetJQGridColumns()->GetItem(0)->SetKey(true);
    Data = rtl::Create<db::TSQLiteQuery>(Form);
    Data->SetConnection(db::TSQLiteConnection::Open(Table().Path));
    Data->SetSQL("SELECT id AS custid, company, city, credit, since FROM customers ORDER BY id");
    const auto start = std::chrono::steady_clock::now();
    Data->Open();
    OpenMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Provider = rtl::Create<TIWZQJQGridDataSetProvider>(Form);
    Provider->SetDataSet(Data);
    iw::gSetWebApplicationThreadVar(nullptr);
  }
};

TGridSetup& Setup() {
  static TGridSetup* setup = new TGridSetup;
  return *setup;
}

void DataSetOpen(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Setup().OpenMs);
  state.counters["open_ms"] = Setup().OpenMs;
  state.counters["cores"] = std::thread::hardware_concurrency();
}

void ProviderGet(benchmark::State& state) {
  TGridSetup& s = Setup();
  iw::gSetWebApplicationThreadVar(&s.Session);
  std::mt19937 random(42);
  std::uniform_int_distribution<int> pages(1, kRows / kPageSize);
  std::size_t bytes = 0;
  for (auto _ : state) {
    rtl::TStringList params;
    params.Add("page=" + std::to_string(pages(random)));
    params.Add("rows=" + std::to_string(kPageSize));
    params.Add("sidx=");
    params.Add("sord=asc");
    iw::THttpRequest request;
    iw::THttpReply reply;
    s.Provider->DispatchAction(s.Grid, gtXML, gaGet, &params, &request, &reply);
    bytes += reply.GetText().size();
    benchmark::DoNotOptimize(reply.GetText().data());
  }
  iw::gSetWebApplicationThreadVar(nullptr);
  state.SetItemsProcessed(state.iterations() * kPageSize);
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["cores"] = std::thread::hardware_concurrency();
}

/// The floor: the same page by a prepared query, written as JSON.
void BareSqliteAndJson(benchmark::State& state) {
  sqlite3* conn = nullptr;
  sqlite3_open_v2(Table().Path.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(conn, "SELECT id, company, city, credit, since FROM customers ORDER BY id LIMIT ? OFFSET ?", -1,
                     &stmt, nullptr);
  std::mt19937 random(42);
  std::uniform_int_distribution<int> pages(1, kRows / kPageSize);
  std::size_t bytes = 0;
  for (auto _ : state) {
    sqlite3_reset(stmt);
    sqlite3_bind_int(stmt, 1, kPageSize);
    sqlite3_bind_int(stmt, 2, (pages(random) - 1) * kPageSize);
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.StartArray();
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      w.StartObject();
      w.Key("id");
      w.Int64(sqlite3_column_int64(stmt, 0));
      for (int c = 1; c < 5; ++c) {
        w.Key(sqlite3_column_name(stmt, c));
        if (c == 3)
          w.Double(sqlite3_column_double(stmt, c));
        else
          w.String(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
      }
      w.EndObject();
    }
    w.EndArray();
    bytes += out.GetSize();
    benchmark::DoNotOptimize(out.GetString());
  }
  sqlite3_finalize(stmt);
  sqlite3_close(conn);
  state.SetItemsProcessed(state.iterations() * kPageSize);
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["cores"] = std::thread::hardware_concurrency();
}

/// The floor of an export: every row by a prepared scan, written as JSON.
std::size_t ScanAllAsJson() {
  sqlite3* conn = nullptr;
  sqlite3_open_v2(Table().Path.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(conn, "SELECT id, company, city, credit, since FROM customers ORDER BY id", -1, &stmt, nullptr);
  rapidjson::StringBuffer out;
  rapidjson::Writer<rapidjson::StringBuffer> w(out);
  w.StartArray();
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    w.StartArray();
    w.Int64(sqlite3_column_int64(stmt, 0));
    w.String(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    w.String(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
    w.Double(sqlite3_column_double(stmt, 3));
    w.String(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 4)));
    w.EndArray();
  }
  w.EndArray();
  sqlite3_finalize(stmt);
  sqlite3_close(conn);
  benchmark::DoNotOptimize(out.GetString());
  return out.GetSize();
}

void BareScanAndJson(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ScanAllAsJson());
  state.SetItemsProcessed(state.iterations() * kRows);
}

/// The whole table exported: request to the spreadsheet sent; the floor's
/// time of the same rows is taken in the same run for the ratio.
void ProviderExport(benchmark::State& state) {
  TGridSetup& s = Setup();
  iw::gSetWebApplicationThreadVar(&s.Session);
  std::int64_t bytes = 0;
  double exportSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    rtl::TStringList params;
    params.Add("oper=Excel&Filename=customers.xls");
    params.Add("rows=" + std::to_string(kPageSize));
    iw::THttpRequest request;
    iw::THttpReply reply;
    s.Provider->DispatchAction(s.Grid, gtXML, gaExportExcel, &params, &request, &reply);
    bytes += reply.GetStreamSize();
    exportSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  iw::gSetWebApplicationThreadVar(nullptr);
  double floor = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    ScanAllAsJson();
    floor = std::min(floor, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.SetBytesProcessed(bytes);
  state.counters["ratio_to_floor"] = exportSeconds / static_cast<double>(state.iterations()) / floor;
  state.counters["cores"] = std::thread::hardware_concurrency();
}

BENCHMARK(DataSetOpen)->Iterations(1);
BENCHMARK(ProviderGet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareSqliteAndJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProviderExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BareScanAndJson)->Unit(benchmark::kMillisecond);

}  // namespace
