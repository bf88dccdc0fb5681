// Fuzz target of what a visitor posts to a grid: the search filters
// (jqGrid's "filters" object, read by JSonToFilter and made an SQL condition
// by GetSearchSQL) and the grid's state inputs (hidden columns, column order
// and widths, rows per page, selection, size, state).
// Oracle: a filter is read or refused with the provider's error; the
// condition it gives runs in SQLite with its values bound (a condition that
// SQLite cannot read means input reached the SQL text); every marker has its
// value; the posted state leaves a grid that renders.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridProvider.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/Exceptions.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWSessionPages.h"
#include "tests/platform/web/TestSession.h"

namespace {

using namespace zq;

[[noreturn]] void Fail(const char* what, const std::string& text, const std::string& detail = "") {
  std::fprintf(stderr, "grid fuzz oracle: %s\n--- input:\n%s\n--- detail:\n%s\n", what, text.c_str(), detail.c_str());
  std::abort();
}

/// The session, its form and the customers' table, made once.
struct TWorld {
  std::unique_ptr<iw::TIWApplication> Session = iwtest::NewTestSession();
  iw::TIWAppForm* Form = nullptr;
  std::shared_ptr<db::TSQLiteConnection> Conn;
  db::TSQLiteQuery* Data = nullptr;
  TIWZQJQGridCustomProvider* Provider = nullptr;
  TWorld() {
    iw::gSetWebApplicationThreadVar(Session.get());
    Form = rtl::Create<iw::TIWAppForm>(*Session);
    Form->SetName("MainForm");
    Session->GetPages().SetActiveForm(Form);
    Conn = db::TSQLiteConnection::Open(":memory:");
    Conn->ExecuteScript(R"sql(
      CREATE TABLE customers (id INTEGER PRIMARY KEY, company VARCHAR(60), credit_limit INTEGER, born DATE);
      INSERT INTO customers VALUES (1, 'Alpha', 100, '2001-02-03'), (2, 'O''Brien', 500, NULL), (3, 'a_b', 5, NULL);
    )sql");
    Data = rtl::Create<db::TSQLiteQuery>(static_cast<rtl::TComponent*>(nullptr));
    Data->SetConnection(Conn);
    Data->SetSQL("SELECT id, company, credit_limit, born FROM customers");
    Data->Open();
    Provider = rtl::Create<TIWZQJQGridCustomProvider>(static_cast<rtl::TComponent*>(nullptr));
  }
};

TWorld& World() {
  static TWorld* world = new TWorld();  // lives to the end of the run
  return *world;
}

void CheckSearch(TWorld& AWorld, TIWZQJQGrid* AGrid, const std::string& AFilters) {
  TIWZQJQProviderSearchData search;
  try {
    TIWZQJQGridCustomProvider::JSonToFilter(SO(AFilters), search.GetFilter());
  } catch (const EIWZQJQuery&) {
    return;  // refused with the provider's error
  }
  const std::string condition = AWorld.Provider->GetSearchSQL(AGrid, AWorld.Data, &search);
  for (const auto& p : search.GetParams())
    if (condition.find(":" + p.Name) == std::string::npos) Fail("a value has no marker", AFilters, condition);
  auto* q = rtl::Create<db::TSQLiteQuery>(static_cast<rtl::TComponent*>(nullptr));
  q->SetConnection(AWorld.Conn);
  q->SetSQL("SELECT id FROM customers" + (condition.empty() ? std::string() : " WHERE " + condition));
  for (const auto& p : search.GetParams()) q->SetParam(":" + p.Name, p.Value);
  try {
    q->Open();
  } catch (const rtl::Exception& e) {
    Fail("the condition does not run", AFilters, condition + "\n" + e.Message());
  }
  q->Free();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TWorld& world = World();
  FuzzedDataProvider in(data, size);
  auto* grid = rtl::Create<TIWZQJQGrid>(world.Form);
  grid->SetName("Grid1");
  grid->SetParent(world.Form);
  TIWZQJQGridCol* key = grid->GetJQGridColumns()->Add();
  key->SetName("cid");
  key->SetProviderName("id");
  for (const char* n : {"company", "credit_limit", "born"}) grid->GetJQGridColumns()->Add()->SetName(n);
  if (in.ConsumeBool()) grid->GetJQGridOptions()->SetMultiSelect(true);

  const std::string filters = in.ConsumeRandomLengthString(4096);
  CheckSearch(world, grid, filters);

  static const char* const kSuffixes[] = {"_HIDDENCOLS", "_COLPOS",   "_COLWIDTHS", "_ROWNUM",
                                          "_SELROW",     "_SELROWS", "_GRIDSIZE",  "_GRIDSTATE"};
  while (in.remaining_bytes() > 0) {
    const char* suffix = kSuffixes[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kSuffixes) - 1)];
    const std::string value = in.ConsumeRandomLengthString(512);
    try {
      grid->SetValueByName(std::string("GRID1") + suffix, value);
    } catch (const EIWZQJQuery&) {
      // a refused value: the grid's own error
    }
  }
  // What the state left renders.
  grid->GetJQGridOptions()->GetJSon()->AsJSon(false, true, false);
  grid->Free();
  return 0;
}
