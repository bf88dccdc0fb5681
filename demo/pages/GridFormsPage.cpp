// The grid's forms and searches page: sixty customers of the sample database
// (a copy of this visit's own, in memory) in a grid with the pager's
// navigator (add, edit, view, delete, search and refresh), the toolbar search
// under the headers, a search form of the page's own above the grid, a
// "Columns…" pager button opening the column chooser, a separator and a
// "Count" button answered by the server. "Disable delete" greys the delete
// button from the server; "Server columns" shows which columns the server
// knows hidden. Every search reaches the page's code as a condition with
// bound values; the forms' changes are checked and written with bound values.
// Searches ignore the case of every letter ("ZÜR" finds Zürich), not only of
// A to Z as SQLite's own LIKE does.
#include <algorithm>
#include <charconv>
#include <memory>
#include <string>

#include "components/grid/IWZQJQGrid.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "components/grid/IWZQJQGridEventProvider.h"
#include "components/grid/IWZQJQGridNav.h"
#include "components/grid/IWZQJQGridSearch.h"
#include "components/inputs/IWZQJQDropDown.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoGrids.h"
#include "demo/DemoGridRows.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContainer.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The customers a visit starts with, and the most it may hold.
constexpr int kCustomers = 60;
constexpr int kMostCustomers = 1000;
/// The grid's columns: name, caption, width, editable.
struct TColumn {
  const char* Name;
  const char* Caption;
  int Width;
  bool Editable;
};
constexpr TColumn kColumns[] = {
    {"custno", "Id", 50, false},      {"company", "Company", 200, true}, {"contact", "Contact", 140, true},
    {"city", "City", 110, true},      {"country", "Country", 60, true},  {"credit_limit", "Credit limit", 100, true},
};

/// A form's failure shown in the form as text: the reply is plain text and
/// may repeat what the user typed.
constexpr const char* kErrorText = "function(data){ return $.jgrid.htmlEncode(data.responseText); }";

class TGridFormsPage : public iw::TIWAppForm {
 public:
  explicit TGridFormsPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("GridFormsPage");
    SetTitle("Grid forms and searches");
    ProcessContentFile(DemoThemeSheet());
    FDb = DemoCustomersCopy({"id INTEGER PRIMARY KEY", "company TEXT NOT NULL", "contact TEXT", "city TEXT",
                             "country TEXT", "credit_limit NUMERIC"},
                            kCustomers);
    FDb->UseFoldedLike();

    // The page's own search form (the grid's custom search) above the grid.
    Search = rtl::Create<iw::TIWRegion>(this);
    Search->SetName("RgnSearch");
    Search->SetParent(this);
    Search->SetBounds(10, 10, 520, 60);
    Status = AddDemoLabel(this, this, "LblStatus", 540, 10, 330, "");
    DeleteButton = AddDemoButton(this, "BtnDelete", 540, 40, 130, "Disable delete", TIWZQEvent(this, &TGridFormsPage::ToggleDelete));
    AddDemoButton(this, "BtnServerColumns", 680, 40, 150, "Server columns",
                  TIWZQEvent(this, &TGridFormsPage::ShowServerColumns));

    Grid = rtl::Create<TIWZQJQGrid>(this);
    Grid->SetName("GrdForms");
    Grid->SetParent(this);
    Grid->SetBounds(10, 80, 900, 380);
    TIWZQJQGridOptions* options = Grid->GetJQGridOptions();
    options->SetDataType(gdtJson);
    options->SetRowNum(10);
    options->SetViewRecords(true);
    options->SetSortName("custno");
    for (const TColumn& c : kColumns) AddDemoGridColumn(Grid, c.Name, c.Caption, c.Width)->SetEditable(c.Editable);
    TIWZQJQGridCol* custno = Grid->GetJQGridColumns()->GetItemByName("custno");
    custno->SetKey(true);
    custno->SetSQLFieldName("id");
    // The edit and add forms choose the country from a drop-down of the
    // countries the customers have.
    Countries = rtl::Create<TIWZQJQDropDown>(this);
    Countries->SetName("DdCountry");
    Countries->SetParent(this);
    Countries->SetBounds(10, 480, 200, 30);
    {
      db::TSQLiteStatement q(FDb, "SELECT DISTINCT country FROM customers WHERE country IS NOT NULL ORDER BY 1");
      while (q.Step()) Countries->GetItems()->AddOption(q.ColumnText(0), q.ColumnText(0));
    }
    TIWZQJQGridCol* country = Grid->GetJQGridColumns()->GetItemByName("country");
    country->SetEditType(gcetCustom);
    country->GetEditOptions()->SetControl(Countries);
    Grid->GetJQGridColumns()->GetItemByName("credit_limit")->SetAlign(gaRight);

    // The navigator and its forms: each closes after its change and the
    // grid reloads; a refused change shows the server's text in the form.
    TIWZQJQGridNav* nav = Grid->GetJQGridNav();
    nav->SetView(true);
    TIWZQJQGridNavFormsOptions* forms = nav->GetFormsOptions();
    for (TIWZQJQGridNavEditFormOptions* form :
         {static_cast<TIWZQJQGridNavEditFormOptions*>(forms->GetEditFormOptions()),
          static_cast<TIWZQJQGridNavEditFormOptions*>(forms->GetAddFormOptions())}) {
      form->SetReloadAfterSubmit(true);
      form->SetCloseAfterEdit(true);
      form->SetCloseAfterAdd(true);
      form->SetWidth(360);
      form->GetOnErrorTextFormat()->SetScript(kErrorText);
    }
    forms->GetViewFormOptions()->SetWidth(360);
    forms->GetSearchOptions()->SetCloseAfterSearch(true);
    forms->GetSearchOptions()->SetCloseAfterReset(true);

    // The toolbar search under the headers ("contains").
    Grid->GetJQGridToolbarSearch()->SetActive(true);

    // The page's search form: city and country.
    TIWZQJQGridCustomSearch* custom = Grid->GetJQGridCustomSearch();
    custom->SetActive(true);
    custom->SetRegion(Search);
    custom->SetEnableSearch(true);
    custom->SetEnableClear(true);
    for (const char* name : {"city", "country"}) {
      TIWZQJQGridCustomSearchFilterModelCol* field = custom->GetFilterModel()->Add();
      field->SetName(name);
      field->SetLabel_(name == std::string("city") ? "City" : "Country");
    }

    // Pager buttons: the column chooser, a separator and a count from the server.
    TIWZQJQGridCustomButtons* buttons = Grid->GetJQGridCustomButtons();
    TIWZQJQGridCustomButton* chooser = buttons->Add();
    chooser->SetCaption("Columns\u2026");
    chooser->SetTitle("Choose and order the columns");
    chooser->SetId("BtnColumns");
    chooser->SetButtonIcon("ui-icon-calculator");
    chooser->GetOnClickButton()->SetOnEvent(
        TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) { Grid->GetJQGridOptions()->ColumnChooser(); }));
    buttons->Add()->GetSeparator()->SetIsSeparator(true);
    TIWZQJQGridCustomButton* count = buttons->Add();
    count->SetCaption("Count");
    count->SetTitle("Count the customers on the server");
    count->SetId("BtnCount");
    count->GetOnClickButton()->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) {
      Status->SetCaption(std::to_string(CountCustomers()) + " customers in this visit's copy");
    }));

    Grid->SetJQGridProviderType("Event");
    TIWZQJQGridCustomProvider* provider = Grid->GetJQGridProvider();
    provider->SetOnGet([this](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderGetData* AData, iw::THttpRequest*,
                              iw::THttpReply* AReply) { WriteRows(AData, "", {}, AReply); });
    provider->SetOnSearch([this](rtl::TObject* Sender, TIWZQJQGridTransport, TIWZQJQProviderSearchData* AData,
                                 iw::THttpRequest*, iw::THttpReply* AReply) {
      const std::string where = Grid->GetJQGridProvider()->GetSearchSQL(Sender, nullptr, AData);
      WriteRows(AData, where, AData->GetParams(), AReply);
    });
    provider->SetOnAdd([this](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderAddData* AData, iw::THttpRequest*,
                              iw::THttpReply* AReply) {
      if (CountCustomers() >= kMostCustomers)
        throw EIWZQJQGrid("This visit keeps at most " + std::to_string(kMostCustomers) + " customers.");
      FDb->Execute("INSERT INTO customers (company, contact, city, country, credit_limit) VALUES (?1, ?2, ?3, ?4, ?5)",
                   Checked(AData));
      Grid->GetJQGridProvider()->WriteJSonSuccess(AReply);
    });
    provider->SetOnEdit([this](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderEditData* AData, iw::THttpRequest*,
                               iw::THttpReply* AReply) {
      std::vector<db::TSQLiteValue> values = Checked(AData);
      values.push_back(db::TSQLiteValue::FromInt(CustomerId(AData->GetID())));
      FDb->Execute("UPDATE customers SET company = ?1, contact = ?2, city = ?3, country = ?4, credit_limit = ?5 "
                   "WHERE id = ?6",
                   values);
      Grid->GetJQGridProvider()->WriteJSonSuccess(AReply);
    });
    provider->SetOnDelete([this](rtl::TObject*, TIWZQJQGridTransport, rtl::TStrings* AIDs, iw::THttpRequest*,
                                 iw::THttpReply* AReply) {
      std::vector<std::int64_t> ids;
      for (int i = 0; i < AIDs->GetCount(); ++i) ids.push_back(CustomerId(AIDs->Get(i)));
      for (std::int64_t id : ids) FDb->Execute("DELETE FROM customers WHERE id = ?1", {db::TSQLiteValue::FromInt(id)});
      Grid->GetJQGridProvider()->WriteJSonSuccess(AReply);
    });
  }

 private:
  int CountCustomers() {
    db::TSQLiteStatement q(FDb, "SELECT count(*) FROM customers");
    return q.Step() ? static_cast<int>(q.ColumnInt64(0)) : 0;
  }

  /// The id of an existing customer; anything else is refused.
  std::int64_t CustomerId(const std::string& AText) {
    std::int64_t id = 0;
    const char* end = AText.data() + AText.size();
    auto [p, ec] = std::from_chars(AText.data(), end, id);
    if (ec == std::errc() && p == end) {
      db::TSQLiteStatement q(FDb, "SELECT 1 FROM customers WHERE id = ?1");
      q.BindInt64(1, id);
      if (q.Step()) return id;
    }
    throw EIWZQJQGrid("There is no customer \"" + AText + "\".");
  }

  /// The five editable fields of a form, checked: a company name is
  /// needed, texts are at most 60 characters (code points, not bytes), the
  /// credit limit is a number from 0 to 10,000,000 (empty: 0).
  static std::vector<db::TSQLiteValue> Checked(TIWZQJQProviderAddData* AData) {
    auto field = [&](const char* AName) {
      TIWZQJQProviderFieldValue* f = AData->GetFieldValues()->GetItemByName(AName);
      return f ? rtl::Trim(f->GetValue()) : std::string();
    };
    std::vector<db::TSQLiteValue> values;
    for (const char* name : {"company", "contact", "city", "country"}) {
      std::string text = field(name);
      if (rtl::CodePointCount(text) > 60)
        throw EIWZQJQGrid(std::string("The ") + name + " is longer than 60 characters.");
      if (name == std::string("company") && text.empty()) throw EIWZQJQGrid("A customer needs a company name.");
      values.push_back(text.empty() ? db::TSQLiteValue::Null() : db::TSQLiteValue::FromText(text));
    }
    const std::string limit = field("credit_limit");
    double value = 0;
    if (!limit.empty()) {
      const char* end = limit.data() + limit.size();
      auto [p, ec] = std::from_chars(limit.data(), end, value);
      if (ec != std::errc() || p != end || !(value >= 0 && value <= 10000000))
        throw EIWZQJQGrid("The credit limit must be a number from 0 to 10000000, not \"" + limit + "\".");
    }
    values.push_back(db::TSQLiteValue::FromFloat(value));
    return values;
  }

  /// One page of the customers that meet the condition `AWhere` (with its
  /// bound values), sorted by a column of the grid (any other name sorts by id).
  void WriteRows(TIWZQJQProviderGetData* AData, const std::string& AWhere,
                 const std::vector<TIWZQJQProviderSearchParam>& AParams, iw::THttpReply* AReply) {
    auto bind = [&](db::TSQLiteStatement& q) {
      for (const TIWZQJQProviderSearchParam& p : AParams)
        if (int index = q.ParamIndex(":" + p.Name)) q.BindText(index, rtl::VarToStr(p.Value));
    };
    const std::string where = AWhere.empty() ? std::string() : " WHERE " + AWhere;
    db::TSQLiteStatement count(FDb, "SELECT count(*) FROM customers" + where);
    bind(count);
    const int records = count.Step() ? static_cast<int>(count.ColumnInt64(0)) : 0;
    const TDemoGridPage page = DemoGridPage(records, AData->Rows, AData->Page);
    std::string order = "id";
    for (const TColumn& c : kColumns)
      if (AData->SortIdx == c.Name && AData->SortIdx != "custno") order = c.Name;
    db::TSQLiteStatement q(FDb, "SELECT id, company, ifnull(contact, ''), ifnull(city, ''), ifnull(country, ''), "
                                "printf('%.2f', ifnull(credit_limit, 0)) FROM customers" + where + " ORDER BY " +
                                    order + (AData->SortOrder == gsoDesc ? " DESC" : " ASC") +
                                    ", id LIMIT :rows OFFSET :offset");
    bind(q);
    q.BindInt64(q.ParamIndex(":rows"), AData->Rows > 0 ? AData->Rows : 10);
    q.BindInt64(q.ParamIndex(":offset"), page.Offset);
    DemoWriteJsonRows(AReply, page, records, q);
  }

  void ToggleDelete(rtl::TObject*, rtl::TStrings*) {
    FDeleteEnabled = !FDeleteEnabled;
    Grid->GetJQGridNav()->SetEnableNavButton(gnsbDelete, FDeleteEnabled);
    DeleteButton->SetCaption(FDeleteEnabled ? "Disable delete" : "Enable delete");
    Status->SetCaption(FDeleteEnabled ? "Delete enabled" : "Delete disabled");
  }

  /// The columns the server knows hidden, and every column in the order the
  /// server knows.
  void ShowServerColumns(rtl::TObject*, rtl::TStrings*) {
    auto* columns = Grid->GetJQGridColumns();
    std::vector<TIWZQJQGridCol*> order;
    std::string hidden;
    for (int i = 0; i < columns->GetCount(); ++i) {
      TIWZQJQGridCol* col = columns->GetItem(i);
      order.push_back(col);
      if (col->GetHidden()) hidden += (hidden.empty() ? "" : ", ") + col->GetName();
    }
    std::stable_sort(order.begin(), order.end(),
                     [](TIWZQJQGridCol* A, TIWZQJQGridCol* B) { return A->GetPosition() < B->GetPosition(); });
    std::string names;
    for (TIWZQJQGridCol* col : order) names += (names.empty() ? "" : ", ") + col->GetName();
    Status->SetCaption("Hidden on the server: " + (hidden.empty() ? std::string("none") : hidden) + "; order: " + names);
  }

  std::shared_ptr<db::TSQLiteConnection> FDb;
  iw::TIWRegion* Search;
  iw::TIWLabel* Status;
  TIWZQJQButton* DeleteButton;
  TIWZQJQDropDown* Countries;
  TIWZQJQGrid* Grid;
  bool FDeleteEnabled = true;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Grid,
    .Path = "/grid-forms",
    .Title = "Grid forms and searches",
    .Component = "TIWZQJQGridNav",
    .Unit = "IWZQJQGridNav",
    .Description = "Customers added, edited, viewed and deleted through the pager's forms, searched from the "
                   "toolbar, a search form and the search dialog, columns chosen",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGridFormsPage>(s); },
});

}  // namespace
}  // namespace zq::demo
