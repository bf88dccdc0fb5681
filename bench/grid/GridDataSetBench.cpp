// The data set provider's rows reply on a table of 100,000 rows (integer
// key, two texts, a number, a date) in a temporary SQLite file: a Get of 20,
// 100, 500 and 5,000 rows at a random page, from the request's parameters to
// the XML reply, against the floor of the least the reply needs: the same
// rows read by key with a prepared sqlite3 query and the same text written
// with a plain string builder. The data set is opened once;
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
#include <charconv>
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

/// The first row of a random page of `ARows` rows.
struct TPages {
  std::mt19937 Random{42};
  std::uniform_int_distribution<int> Pages;
  explicit TPages(int ARows) : Pages(1, kRows / ARows) {}
  int Next() { return Pages(Random); }
};

/// The provider's reply to a Get of page `APage` of `ARows` rows.
std::string ProviderReply(TGridSetup& s, int APage, int ARows) {
  rtl::TStringList params;
  params.Add("page=" + std::to_string(APage));
  params.Add("rows=" + std::to_string(ARows));
  params.Add("sidx=");
  params.Add("sord=asc");
  iw::THttpRequest request;
  iw::THttpReply reply;
  s.Provider->DispatchAction(s.Grid, gtXML, gaGet, &params, &request, &reply);
  return reply.GetText();
}

/// The floor of a rows reply: the page's rows read by key with a prepared
/// query, and the reply's text (the same bytes as the provider's) written
/// with a plain string builder.
class TFloor {
 public:
  TFloor() {
    sqlite3_open_v2(Table().Path.c_str(), &FConn, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_prepare_v2(FConn,
                       "SELECT id, company, city, credit, since FROM customers WHERE id BETWEEN ?1 AND ?2 ORDER BY id",
                       -1, &FStmt, nullptr);
  }
  ~TFloor() {
    sqlite3_finalize(FStmt);
    sqlite3_close(FConn);
  }
  TFloor(const TFloor&) = delete;
  TFloor& operator=(const TFloor&) = delete;

  __attribute__((noinline)) const std::string& Reply(int APage, int ARows) {
    std::string& out = FOut;
    out.clear();
    out += "<rows>";
    sqlite3_reset(FStmt);
    sqlite3_bind_int64(FStmt, 1, std::int64_t{APage - 1} * ARows + 1);
    sqlite3_bind_int64(FStmt, 2, std::int64_t{APage} * ARows);
    char number[32];
    while (sqlite3_step(FStmt) == SQLITE_ROW) {
      const auto id = std::to_chars(number, number + sizeof number, sqlite3_column_int64(FStmt, 0));
      const std::string_view idText(number, static_cast<std::size_t>(id.ptr - number));
      out += "<row id=\"";
      out += idText;
      out += "\"><cell>";
      out += idText;
      out += "</cell><cell>";
      Escaped(out, 1);
      out += "</cell><cell>";
      Escaped(out, 2);
      out += "</cell><cell>";
      const auto credit = std::to_chars(number, number + sizeof number, sqlite3_column_double(FStmt, 3));
      out.append(number, credit.ptr);
      out += "</cell><cell>";
      Escaped(out, 4);
      out += "</cell></row>";
    }
    out += "<page>" + std::to_string(APage) + "</page><total>" + std::to_string((kRows + ARows - 1) / ARows) +
           "</total><records>" + std::to_string(kRows) + "</records></rows>";
    return out;
  }

 private:
  void Escaped(std::string& AOut, int AColumn) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, AColumn));
    const int size = sqlite3_column_bytes(FStmt, AColumn);
    for (int i = 0; i < size; ++i) {
      switch (text[i]) {
        case '&': AOut += "&amp;"; break;
        case '<': AOut += "&lt;"; break;
        case '>': AOut += "&gt;"; break;
        default: AOut += text[i];
      }
    }
  }

  sqlite3* FConn = nullptr;
  sqlite3_stmt* FStmt = nullptr;
  std::string FOut;
};

/// Seconds a reply for each of `AIterations` random pages (the benchmark's
/// own sequence), the least of three runs.
template <class F>
double SecondsPerReply(int ARows, std::int64_t AIterations, F&& AReply) {
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    TPages pages(ARows);
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < AIterations; ++i) benchmark::DoNotOptimize(AReply(pages.Next()).data());
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best / static_cast<double>(AIterations);
}

void RowsCounters(benchmark::State& state, int ARows, std::size_t ABytes) {
  state.SetItemsProcessed(state.iterations() * ARows);
  state.SetBytesProcessed(static_cast<int64_t>(ABytes));
  state.counters["per_row"] =
      benchmark::Counter(static_cast<double>(state.iterations() * ARows), benchmark::Counter::kIsRate |
                                                                               benchmark::Counter::kInvert);
  state.counters["cores"] = std::thread::hardware_concurrency();
}

/// A Get of `rows` rows at random pages, request to XML reply; `x_floor` is
/// the floor's time over the provider's for the same pages, taken after the
/// run (the provider's reply checked against the floor's text first).
void ProviderGet(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TGridSetup& s = Setup();
  iw::gSetWebApplicationThreadVar(&s.Session);
  TFloor floor;
  if (ProviderReply(s, 3, rows) != floor.Reply(3, rows)) {
    iw::gSetWebApplicationThreadVar(nullptr);
    state.SkipWithError("the provider's reply is not the floor's text");
    return;
  }
  TPages pages(rows);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = ProviderReply(s, pages.Next(), rows);
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  const std::int64_t runs = std::min<std::int64_t>(state.iterations(), 200);
  const double provider = SecondsPerReply(rows, runs, [&](int APage) { return ProviderReply(s, APage, rows); });
  const double bare = SecondsPerReply(rows, runs, [&](int APage) { return floor.Reply(APage, rows); });
  iw::gSetWebApplicationThreadVar(nullptr);
  RowsCounters(state, rows, bytes);
  state.counters["x_floor"] = bare / provider;
}

/// The floor alone: the same pages read by key and written as the same text.
void FloorGet(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TFloor floor;
  TPages pages(rows);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string& text = floor.Reply(pages.Next(), rows);
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  RowsCounters(state, rows, bytes);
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
BENCHMARK(ProviderGet)->Arg(20)->Arg(100)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorGet)->Arg(20)->Arg(100)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProviderExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BareScanAndJson)->Unit(benchmark::kMillisecond);

}  // namespace
