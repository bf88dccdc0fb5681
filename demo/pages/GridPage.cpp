// The Grid page: twenty customers of the sample database (id, company,
// city) in a grid of ten rows a page with a pager; the rows come from the
// developer's code, an event provider's OnGet that pages and sorts them. A
// right-click on a row (or a header) opens a context menu whose item
// writes the row's id into a label. The grid fills the page and follows the window; "Render
// again" draws it anew in a callback. A state panel shows what the server knows of the browser's grid
// (selection, rows per page, column widths, order and hidden columns, collapsed or not) and drives the
// grid from the server: reload, hide and show a column, caption, select row 2, collapse, add a row.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "components/basic/IWZQJQButton.h"
#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridEventProvider.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/services/IWZQJQContextMenu.h"
#include "core/json/IWZQJSSuperObject.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "demo/DemoButton.h"
#include "demo/DemoGridRows.h"
#include "demo/DemoGrids.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTTPReply.h"

namespace zq::demo {
namespace {

using TConnection = std::shared_ptr<db::TSQLiteConnection>;

/// The customers the grid pages through.
constexpr int kCustomers = 20;

class TGridPage : public iw::TIWAppForm {
 public:
  explicit TGridPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("GridPage");
    SetTitle("Grid");
    // The page's jQuery UI theme ("start", the designer's default).
    ProcessContentFile(DemoThemeSheet());
    FDb = db::TSQLiteConnection::Open(SampleDatabasePath(), true);

    Top = rtl::Create<iw::TIWRegion>(this);
    Top->SetName("RgnTop");
    Top->SetParent(this);
    Top->SetBounds(0, 0, 600, 76);
    Top->SetAlign(vcl::alTop);
    Clicked = rtl::Create<iw::TIWLabel>(this);
    Clicked->SetName("LblRow");
    Clicked->SetParent(Top);
    Clicked->SetBounds(10, 10, 300, 20);
    Clicked->SetCaption("Right-click a row");
    Again = rtl::Create<TIWZQJQButton>(this);
    Again->SetName("BtnRender");
    Again->SetParent(Top);
    Again->SetBounds(330, 6, 140, 28);
    Again->SetCaption("Render again");
    Again->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) { Grid->AjaxReRender(false, true); }));
    State = rtl::Create<iw::TIWLabel>(this);
    State->SetName("LblState");
    State->SetParent(Top);
    State->SetBounds(490, 10, 700, 20);
    State->SetCaption("");
    int left = 10;
    AddButton("BtnState", "Show state", left, [this] { ShowState(); });
    AddButton("BtnReload", "Reload", left, [this] {
      // Twice on purpose: one answer reloads the grid once.
      Grid->GetJQGridOptions()->ReloadGrid();
      Grid->GetJQGridOptions()->ReloadGrid();
    });
    AddButton("BtnHideCity", "Hide city", left, [this] { Grid->GetJQGridOptions()->HideCol("city"); });
    AddButton("BtnShowCity", "Show city", left, [this] { Grid->GetJQGridOptions()->ShowCol("city"); });
    AddButton("BtnCaption", "Caption", left, [this] { Grid->GetJQGridOptions()->SetCaption("Customers \"A-Z\" \\ 'new'"); });
    AddButton("BtnSelect", "Select row 2", left, [this] { Grid->GetJQGridOptions()->SetSelection(rtl::Variant("2")); });
    AddButton("BtnCollapse", "Collapse", left, [this] { Grid->GetJQGridOptions()->SetGridState(gsHidden); });
    AddButton("BtnAddRow", "Add row", left, [this] {
      ISuperObject row = SO("{}");
      row->PutS("custno", "new" + std::to_string(++FAdded));
      row->PutS("company", "Added <b>by</b> the server");
      row->PutS("city", "Nowhere");
      Grid->GetJQGridOptions()->AddRowData(rtl::Variant("new" + std::to_string(FAdded)), row, rtl::Variant(), rdpFirst);
    });

    Grid = rtl::Create<TIWZQJQGrid>(this);
    Grid->SetName("GrdCustomers");
    Grid->SetParent(this);
    // As wide as the page, and as high as ten rows with the caption, headers and pager need: the pager shows
    // below the showcase's header without scrolling.
    Grid->SetBounds(0, 76, 600, 400);
    Grid->SetAlign(vcl::alTop);
    TIWZQJQGridOptions* options = Grid->GetJQGridOptions();
    options->SetDataType(gdtJson);
    options->SetRowNum(10);
    options->SetViewRecords(true);
    options->SetCaption("Customers");
    options->SetMultiSelect(true);
    options->SetSortable(true);
    options->GetRowList()->SetLines({"10", "20", "50"});
    options->SetSortName("custno");
    options->SetSortOrder(gsoAsc);
    AddDemoGridColumn(Grid, "custno", "Id", 60);
    AddDemoGridColumn(Grid, "company", "Company", 260);
    AddDemoGridColumn(Grid, "city", "City", 180);
    Grid->SetJQGridProviderType("Event");
    Grid->SetOnProviderGet([this](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderGetData* AData,
                                  iw::THttpRequest*, iw::THttpReply* AReply) { WriteRows(AData, AReply); });

    Menu = rtl::Create<TIWZQJQContextMenu>(this);
    Menu->SetName("MnuRows");
    TIWZQJQContextMenuItem* item = Menu->GetJQContextMenuOptions()->GetItems()->Add();
    item->SetCaption("Show the row's id");
    item->GetOnCallback()->GetBrowserParams()->AddParam("rowid", "obj.$trigger.attr('id')");
    item->GetOnCallback()->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings* AParams) {
      Clicked->SetCaption("Row " + AParams->GetValues("rowid"));
    }));
    Grid->SetContextMenuOptions({cmoRows, cmoColHeaders});
    Grid->SetContextMenu(Menu);
  }

 private:
  /// A button of the state panel in its row below the label, left to right.
  void AddButton(const char* AName, const char* ACaption, int& ALeft, std::function<void()> AOnClick) {
    AddDemoButton(this, Top, AName, ALeft, 40, 100, ACaption, std::move(AOnClick));
  }

  /// What the server knows of the grid in the browser, one line.
  void ShowState() {
    TIWZQJQGridOptions* o = Grid->GetJQGridOptions();
    TIWZQJQGridColModel* cols = Grid->GetJQGridColumns();
    std::string widths, order, hidden;
    std::vector<std::string> byPlace(cols->GetCount());
    for (int c = 0; c < cols->GetCount(); ++c) {
      TIWZQJQGridCol* col = cols->GetItem(c);
      widths += (c ? "," : "") + std::to_string(col->GetWidth());
      if (col->GetPosition() >= 0 && col->GetPosition() < cols->GetCount()) byPlace[col->GetPosition()] = col->GetName();
      if (col->GetHidden()) hidden += (hidden.empty() ? "" : ",") + col->GetName();
    }
    for (std::size_t p = 0; p < byPlace.size(); ++p) order += (p ? "," : "") + byPlace[p];
    std::string sel;
    for (const std::string& id : o->GetSelRows()) sel += (sel.empty() ? "" : ",") + id;
    State->SetCaption("SelRow=" + o->GetSelRow() + "; SelRows=" + sel + "; RowNum=" + std::to_string(o->GetRowNum()) +
                      "; Widths=" + widths + "; Order=" + order + "; Hidden=" + hidden +
                      "; State=" + (o->GetGridState() == gsHidden ? "hidden" : "visible"));
  }

  /// One page of the customers as jqGrid's JSON rows: sorted by a column of
  /// the grid (any other name sorts by id), the page the grid asks for.
  void WriteRows(TIWZQJQProviderGetData* AData, iw::THttpReply* AReply) {
    const TDemoGridPage page = DemoGridPage(kCustomers, AData->Rows, AData->Page);
    std::string order = "id";  // the "custno" column
    for (const char* known : {"company", "city"})
      if (AData->SortIdx == known) order = known;
    const std::string sql = "SELECT id, company, ifnull(city, '') FROM (SELECT * FROM customers ORDER BY id LIMIT " +
                            std::to_string(kCustomers) + ") ORDER BY " + order +
                            (AData->SortOrder == gsoDesc ? " DESC" : " ASC") + " LIMIT ?1 OFFSET ?2";
    db::TSQLiteStatement q(FDb, sql);
    q.Bind(1, db::TSQLiteValue::FromInt(AData->Rows > 0 ? AData->Rows : 10));
    q.Bind(2, db::TSQLiteValue::FromInt(page.Offset));
    DemoWriteJsonRows(AReply, page, kCustomers, q);
  }


  TConnection FDb;
  iw::TIWRegion* Top;
  iw::TIWLabel* Clicked;
  iw::TIWLabel* State;
  int FAdded = 0;
  TIWZQJQButton* Again;
  TIWZQJQGrid* Grid;
  TIWZQJQContextMenu* Menu;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Grid,
    .Path = "/grid",
    .Title = "Grid",
    .Component = "TIWZQJQGrid",
    .Unit = "IWZQJQGrid",
    .Description = "Customers paged by the developer's own code, a context menu on rows, the grid following the window",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGridPage>(s); },
});

}  // namespace
}  // namespace zq::demo
