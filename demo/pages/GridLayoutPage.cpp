// The grid layout page. The customers grid keeps its layout in cookies: hide
// columns ("Columns..."), move and resize them, choose the rows per page and
// resize the grid, and the next visit (a new session) shows the same layout.
// The cookies are written by the browser, or by the server when the switch
// says so. Rows dragged from it land in the "Selected customers" grid, whose
// drop reaches the server with the row's data; the orders grid is grouped by
// the column headers dropped into the zone above it.
#include <memory>
#include <string>

#include "components/containers/IWZQJQRegion.h"
#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridDataSetProvider.h"
#include "core/json/IWZQJSSuperObject.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/ZQPostedList.h"
#include "demo/DemoButton.h"
#include "demo/DemoGridRows.h"
#include "demo/DemoGrids.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/vcl/Graphics.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContainer.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TGridLayoutPage : public iw::TIWAppForm {
 public:
  explicit TGridLayoutPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("GridLayoutPage");
    SetTitle("Grid layout");
    // The page's jQuery UI theme ("start", the designer's default).
    ProcessContentFile(DemoThemeSheet());
    FDb = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    Query = rtl::Create<db::TSQLiteQuery>(this);
    Query->SetName("QryCustomers");
    Query->SetConnection(FDb);
    Query->SetSQL("SELECT id AS custno, company, city, country, credit_limit FROM customers ORDER BY id LIMIT 100");
    Query->Open();

    Columns = AddDemoButton(this, "BtnColumns", 10, 4, 120, "Columns...", TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) {
      Customers->GetJQGridOptions()->ColumnChooser();
    }));
    Cookies = AddDemoButton(this, "BtnCookies", 140, 4, 140, "Cookies: browser", TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) {
      TIWZQJQGridPersist* p = Customers->GetJQGridPersist();
      const bool server = p->GetSaveCondition() == gpsInBrowser;
      p->SetSaveCondition(server ? gpsInServer : gpsInBrowser);
      Cookies->SetCaption(server ? "Cookies: server" : "Cookies: browser");
      Customers->AjaxReRender(false, true);
    }));
    Info = rtl::Create<iw::TIWLabel>(this);
    Info->SetName("LblDropped");
    Info->SetParent(this);
    Info->SetBounds(300, 10, 500, 20);
    Info->SetCaption("Drag customers to the right");

    Customers = NewGrid("GrdCustomers", 10, 40, 560, 260, "Customers");
    TIWZQJQGridOptions* options = Customers->GetJQGridOptions();
    options->SetRowNum(10);
    options->GetRowList()->SetLines({"10", "20", "50"});
    options->SetViewRecords(true);
    options->SetSortable(true);
    AddDemoGridColumn(Customers, "custno", "Id", 50)->SetKey(true);
    AddDemoGridColumn(Customers, "company", "Company", 180);
    AddDemoGridColumn(Customers, "city", "City", 120);
    AddDemoGridColumn(Customers, "country", "Country", 70);
    AddDemoGridColumn(Customers, "credit_limit", "Credit limit", 90);
    Customers->SetJQGridProviderType("DataSet");
    static_cast<TIWZQJQGridDataSetProvider*>(Customers->GetJQGridProvider())->SetDataSet(Query);
    // The customers show in their query's order.
    DemoGridWithoutSorting(Customers);
    TIWZQJQGridPersist* persist = Customers->GetJQGridPersist();
    persist->SetEnabled(true);
    persist->SetCookieName("showcase_customers");
    Customers->GetJQResizeOptions()->SetDisabled(false);

    Selected = NewGrid("GrdSelected", 600, 40, 360, 260, "Selected customers");
    Selected->GetJQGridOptions()->SetDataType(gdtJsonString);
    Selected->GetJQGridOptions()->SetDataStr("{\"rows\":[]}");
    AddDemoGridColumn(Selected, "custno", "Id", 50);
    AddDemoGridColumn(Selected, "company", "Company", 180);
    AddDemoGridColumn(Selected, "city", "City", 120);
    TIWZQJQGridDragAndDropOptions* dnd = Customers->GetJQDragAndDropOptions();
    dnd->SetActive(true);
    dnd->SetDropByName(true);  // the grids share column names, not places
    dnd->GetConnectWith()->Add()->SetGrid(Selected);
    TIWZQJSonFunc* drop = dnd->GetOnDrop();
    drop->GetBrowserParams()->AddParam("custno", "getdata.custno");
    drop->GetBrowserParams()->AddParam("company", "getdata.company");
    drop->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings* AParams) {
      Info->SetCaption("Dropped " + AParams->GetValues("custno") + ": " + AParams->GetValues("company"));
    }));

    Zone = rtl::Create<TIWZQJQRegion>(this);
    Zone->SetName("RgnGroups");
    Zone->SetParent(this);
    Zone->SetBounds(10, 340, 950, 40);
    // The zone shows where headers are dropped.
    Zone->GetBorderOptions()->SetNumericWidth(1);
    Zone->GetBorderOptions()->SetColor(vcl::clGray);
    Zone->GetBorderOptions()->SetStyle(iw::cbsSolid);
    Grouped = rtl::Create<iw::TIWLabel>(this);
    Grouped->SetName("LblGrouped");
    Grouped->SetParent(this);
    Grouped->SetBounds(10, 316, 700, 20);
    Grouped->SetCaption("Drop column headers into the zone to group the orders");
    Orders = NewGrid("GrdOrders", 10, 390, 950, 300, "Orders");
    TIWZQJQGridOptions* o = Orders->GetJQGridOptions();
    o->SetDataType(gdtJsonString);
    o->SetDataStr(OrdersJson());
    o->SetRowNum(100);
    o->SetGrouping(true);
    AddDemoGridColumn(Orders, "orderno", "Order", 60)->SetKey(true);
    AddDemoGridColumn(Orders, "customer", "Customer", 200);
    AddDemoGridColumn(Orders, "status", "Status", 100);
    AddDemoGridColumn(Orders, "order_date", "Date", 100);
    AddDemoGridColumn(Orders, "quantity", "Quantity", 80);
    TIWZQJQGridGroupingViewDnD* groups = o->GetGroupingView()->GetDragAndDropOptions();
    groups->SetEnable(true);
    groups->SetDropControl(Zone);
    // With a server handler the drop regroups from here: by the zone's columns that the grid has.
    groups->GetOnDropColGroupFn()->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings* AParams) {
      rtl::TStringList dropped;
      dropped.SetStrictDelimiter(true);
      dropped.AddStrings(ZQSplitPostedList(AParams->GetValues("GroupedColsList"), dropped));
      std::string by;
      for (int i = 0; i < dropped.GetCount(); ++i)
        if (Orders->GetJQGridColumns()->GetItemByName(dropped.Get(i)))
          by += (by.empty() ? "" : ",") + dropped.Get(i);
      Grouped->SetCaption("Dropped " + AParams->GetValues("ColName") + ", grouped by " + by);
      Orders->GetJQGridOptions()->GroupingRemove();
      if (!by.empty()) Orders->GetJQGridOptions()->GroupingGroupBy(by, ISuperObject());
    }));
  }

 private:
  TIWZQJQGrid* NewGrid(const char* AName, int ALeft, int ATop, int AWidth, int AHeight, const char* ACaption) {
    auto* g = rtl::Create<TIWZQJQGrid>(this);
    g->SetName(AName);
    g->SetParent(this);
    g->SetBounds(ALeft, ATop, AWidth, AHeight);
    g->GetJQGridOptions()->SetCaption(ACaption);
    return g;
  }

  /// Sixty orders of the sample database as the grid's JSON rows.
  std::string OrdersJson() {
    const std::string select =
        "SELECT o.id, c.company, o.status, o.order_date, o.quantity FROM orders o "
        "JOIN customers c ON c.id = o.customer_id WHERE o.customer_id <= 12 ORDER BY o.id LIMIT 60";
    db::TSQLiteStatement count(FDb, "SELECT count(*) FROM (" + select + ")");
    const int records = count.Step() ? std::stoi(count.ColumnText(0)) : 0;
    db::TSQLiteStatement q(FDb, select);
    return DemoJsonRows(DemoGridPage(records, records, 1), records, q);
  }


  std::shared_ptr<db::TSQLiteConnection> FDb;
  db::TSQLiteQuery* Query;
  TIWZQJQButton* Columns;
  TIWZQJQButton* Cookies;
  iw::TIWLabel* Info;
  iw::TIWLabel* Grouped;
  TIWZQJQGrid* Customers;
  TIWZQJQGrid* Selected;
  TIWZQJQRegion* Zone;
  TIWZQJQGrid* Orders;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Grid,
    .Path = "/grid-layout",
    .Title = "Grid layout",
    .Component = "TIWZQJQGridPersist",
    .Unit = "IWZQJQGridPersist",
    .Description = "A customers grid that keeps its layout for the next visit, rows dragged to a second grid, orders "
                   "grouped by dropped headers",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGridLayoutPage>(s); },
});

}  // namespace
}  // namespace zq::demo
