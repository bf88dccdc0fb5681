// The data set grid page: the customers of the sample database served by the
// grid's data set provider, twenty a page in the query's order. A click on a
// header sorts through the page's OnSort, which re-opens the query ordered by
// the clicked columns (only columns of the grid, as quoted identifiers); the
// footer shows the summed credit limit of the whole table, summed when the
// query opens (the sample file is opened read-only: the sum cannot change
// between two opens, and a rows reply does not pay for a table scan);
// "Reopen" closes and opens the query in a callback, which reloads the grid. The toolbar under
// the headers searches company, city, country and credit limit (each "begins
// with"), the pager's search button opens the plugin's multiple search over
// the same columns: the provider makes the search the query's filter with the
// values bound (the other columns are not searched, whatever a request says);
// "Show search" prints that filter, its values and the number of customers
// the same condition finds in SQL.
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridDataSetProvider.h"
#include "components/grid/IWZQJQGridNav.h"
#include "components/grid/IWZQJQGridSearch.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

constexpr const char* kSelect = "SELECT id AS custno, company, city, country, since, credit_limit, active FROM customers";

class TGridDataSetPage : public iw::TIWAppForm {
 public:
  explicit TGridDataSetPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("GridDataSetPage");
    SetTitle("Grid on a data set");
    // The page's jQuery UI theme ("start", the designer's default).
    ProcessContentFile(DemoThemeSheet());
    FDb = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    // "Show search" counts with SQL's LIKE: folded as the searches fold, so
    // that "ZÜ" finds Zürich there as it does in the rows.
    FDb->UseFoldedLike();
    Query = rtl::Create<db::TSQLiteQuery>(this);
    Query->SetName("QryCustomers");
    Query->SetConnection(FDb);
    Query->SetSQL(std::string(kSelect) + " ORDER BY id");
    // Searches ignore the case of every letter, as the folded LIKE does.
    Query->SetFilterOptions(db::TFilterOptions{db::foCaseInsensitive});
    OpenQuery();

    Top = rtl::Create<iw::TIWRegion>(this);
    Top->SetName("RgnTop");
    Top->SetParent(this);
    Top->SetBounds(0, 0, 700, 40);
    Top->SetAlign(vcl::alTop);
    Reopen = rtl::Create<TIWZQJQButton>(this);
    Reopen->SetName("BtnReopen");
    Reopen->SetParent(Top);
    Reopen->SetBounds(10, 6, 120, 28);
    Reopen->SetCaption("Reopen");
    Reopen->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) {
      Query->Close();
      OpenQuery();
    }));
    int left = 136;
    AddDemoButton(this, Top, "BtnShowSearch", left, 6, 120, "Show search", [this] { ShowSearch(); });
    Search = AddDemoLabel(this, Top, "LblSearch", left, 10, 560, "No search");

    Grid = rtl::Create<TIWZQJQGrid>(this);
    Grid->SetName("GrdDataSet");
    Grid->SetParent(this);
    Grid->SetBounds(0, 40, 700, 560);
    Grid->SetAlign(vcl::alClient);
    TIWZQJQGridOptions* options = Grid->GetJQGridOptions();
    options->SetRowNum(20);
    options->SetViewRecords(true);
    options->SetFooterRow(true);
    options->SetUserDataOnFooter(true);
    AddColumn("custno", "Id", 60)->SetKey(true);
    AddColumn("company", "Company", 240);
    AddColumn("city", "City", 160);
    AddColumn("country", "Country", 70);
    AddColumn("since", "Customer since", 110)->SetSearch(false);
    TIWZQJQGridCol* limit = AddColumn("credit_limit", "Credit limit", 110);
    limit->SetSummaryType(gcstSum);
    AddColumn("active", "Active", 70)->SetSearch(false);
    Grid->GetJQGridColumns()->GetItemByName("custno")->SetSearch(false);
    // The toolbar searches company and city, each "begins with".
    TIWZQJQGridToolbarSearch* toolbar = Grid->GetJQGridToolbarSearch();
    toolbar->SetActive(true);
    toolbar->SetDefaultSearch(gsoBeginWith);
    // The pager's search button opens the plugin's multiple search.
    TIWZQJQGridNav* nav = Grid->GetJQGridNav();
    nav->SetAdd(false);
    nav->SetEdit(false);
    nav->SetDel(false);
    TIWZQJQGridNavSearchFormOptions* search = nav->GetFormsOptions()->GetSearchOptions();
    search->SetMultipleSearch(true);
    search->SetCloseAfterSearch(true);
    search->SetCloseAfterReset(true);
    Grid->SetJQGridProviderType("DataSet");
    auto* provider = static_cast<TIWZQJQGridDataSetProvider*>(Grid->GetJQGridProvider());
    provider->SetDataSet(Query);
    provider->SetOnGetColSummary([this](rtl::TObject*, const std::string&, TIWZQJQGridColSummaryType,
                                        rtl::Variant& AValue) {
      if (!FCreditTotal.empty()) AValue = FCreditTotal;
    });
    Grid->SetOnSort([this](rtl::TObject*, TIWZQJQGridSortItems* AItems) { Sort(AItems); });
  }

 private:
  TIWZQJQGridCol* AddColumn(const char* AName, const char* ACaption, int AWidth) {
    TIWZQJQGridCol* col = Grid->GetJQGridColumns()->Add();
    col->SetName(AName);
    col->SetCaption(ACaption);
    col->SetWidth(AWidth);
    return col;
  }

  /// The query's filter as the last search left it, its bound values, and
  /// the customers the same condition finds in SQL.
  void ShowSearch() {
    const bool filtered = Query->GetFiltered() && !Query->GetFilter().empty();
    struct TFree {
      void operator()(rtl::TObject* AObject) const { AObject->Free(); }
    };
    std::unique_ptr<db::TSQLiteQuery, TFree> count(rtl::Create<db::TSQLiteQuery>(static_cast<rtl::TComponent*>(nullptr)));
    std::string text = filtered ? "Filter " + Query->GetFilter() : std::string("No search");
    count->SetConnection(FDb);
    count->SetSQL("SELECT count(*) AS n FROM (" + std::string(kSelect) + ")" +
                  (filtered ? " WHERE " + Query->GetFilter() : std::string()));
    if (filtered)
      for (const db::TFilterParam& p : Query->GetFilterParams()) {
        text += ", :" + p.Name + " = \"" + p.Value.AsString() + "\"";
        count->SetParam(":" + p.Name, p.Value);
      }
    count->Open();
    text += ": " + count->FieldByName("n")->GetAsString() + " found by SQL";
    Search->SetCaption(text);
  }

  /// Re-opens the query ordered by the sort items that name grid columns.
  void Sort(TIWZQJQGridSortItems* AItems) {
    std::string order;
    for (int i = 0; i < AItems->GetCount(); ++i) {
      TIWZQJQGridSortItem* item = AItems->GetItem(i);
      TIWZQJQGridCol* col = Grid->GetJQGridColumns()->GetItemByName(item->GetName());
      if (!col) continue;
      std::string name = col->GetName();
      std::string quoted = "\"";
      for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
      quoted += "\"";
      order += (order.empty() ? "" : ", ") + quoted + (item->GetOrder() == gsoDesc ? " DESC" : " ASC");
    }
    Query->Close();
    Query->SetSQL(std::string(kSelect) + " ORDER BY " + (order.empty() ? std::string("id") : order + ", id"));
    OpenQuery();
  }

  /// Opens the query and sums the footer's credit limit of the whole table.
  void OpenQuery() {
    Query->Open();
    db::TSQLiteStatement sum(FDb, "SELECT printf('%.2f', total(credit_limit)) FROM customers");
    FCreditTotal = sum.Step() ? sum.ColumnText(0) : std::string();
  }

  std::shared_ptr<db::TSQLiteConnection> FDb;
  /// The footer's sum, taken when the query opens.
  std::string FCreditTotal;
  db::TSQLiteQuery* Query;
  iw::TIWRegion* Top;
  TIWZQJQButton* Reopen;
  iw::TIWLabel* Search;
  TIWZQJQGrid* Grid;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Grid,
    .Path = "/grid-dataset",
    .Title = "Grid on a data set",
    .Component = "TIWZQJQGridDataSetProvider",
    .Unit = "IWZQJQGridDataSetProvider",
    .Description = "Customers of the sample database paged by the data set provider, sorted by the page, a summed "
                   "footer, searched from the toolbar with bound values",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGridDataSetPage>(s); },
});

}  // namespace
}  // namespace zq::demo
