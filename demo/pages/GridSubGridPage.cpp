// The sub-grid and grouping page. Customers of the sample database, ten a
// page, each with its orders in a sub-grid: expanding a customer asks the
// grid's sub-grid provider, whose OnLoadSubGridData opens the orders query
// for that customer (the id from the browser is a bound parameter of the
// query, never part of the SQL). Below, the orders of the first ten
// customers grouped by status with the summed quantity of each group, a
// header "Price" over unit price and discount, and keyboard bindings: Enter
// on the selected row tells the server its id. Buttons open customer 7's
// orders from the server, regroup the orders by customer or by status and
// fold the first group.
#include <memory>
#include <string>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridDataSetProvider.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/json/IWZQJSSuperObject.h"
#include "demo/DemoButton.h"
#include "demo/DemoGrids.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

constexpr const char* kOrdersOfACustomer =
    "SELECT o.order_date, p.name AS product, o.quantity, o.status FROM orders o "
    "JOIN products p ON p.id = o.product_id WHERE o.customer_id = :customer ORDER BY o.order_date, o.id";
constexpr const char* kOrders =
    "SELECT o.id AS orderno, o.customer_id, o.order_date, o.quantity, o.unit_price, o.discount, o.status "
    "FROM orders o WHERE o.customer_id <= 10";

class TGridSubGridPage : public iw::TIWAppForm {
 public:
  explicit TGridSubGridPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("GridSubGridPage");
    SetTitle("Grid sub-grids and grouping");
    // The page's jQuery UI theme ("start", the designer's default).
    ProcessContentFile(DemoThemeSheet());
    FDb = db::TSQLiteConnection::Open(SampleDatabasePath(), true);

    Top = rtl::Create<iw::TIWRegion>(this);
    Top->SetName("RgnTop");
    Top->SetParent(this);
    Top->SetBounds(0, 0, 900, 70);
    Top->SetAlign(vcl::alTop);
    int left = 10;
    AddDemoButton(this, Top, "BtnExpand", left, 4, 150, "Customer 7's orders",
                  [this] { Customers->GetJQGridOptions()->ExpandSubGridRow(rtl::Variant("7")); });
    AddDemoButton(this, Top, "BtnByCustomer", left, 4, 150, "Group by customer",
                  [this] { Orders->GetJQGridOptions()->GroupingGroupBy("customer_id", GroupOptions()); });
    AddDemoButton(this, Top, "BtnByStatus", left, 4, 150, "Group by status",
                  [this] { Orders->GetJQGridOptions()->GroupingGroupBy("status", GroupOptions()); });
    AddDemoButton(this, Top, "BtnToggle", left, 4, 150, "Fold the first group",
                  [this] { Orders->GetJQGridOptions()->GroupingToggle("0_0"); });
    AddDemoButton(this, Top, "BtnCollapse", left, 4, 125, "Close 7's orders",
                  [this] { Customers->GetJQGridOptions()->CollapseSubGridRow(rtl::Variant("7")); });
    AddDemoButton(this, Top, "BtnToggleSub", left, 4, 125, "Toggle 7's orders",
                  [this] { Customers->GetJQGridOptions()->ToggleSubGridRow(rtl::Variant("7")); });
    Keys = AddDemoLabel(this, Top, "LblKey", 10, 40, 280, "Select an order and press Enter");
    Sums = AddDemoLabel(this, Top, "LblSums", 300, 40, 600, "Quantities in the database: " + StatusSums());

    BuildCustomers();
    BuildOrders();
  }

 private:
  void BuildCustomers() {
    QryCustomers = rtl::Create<db::TSQLiteQuery>(this);
    QryCustomers->SetName("QryCustomers");
    QryCustomers->SetConnection(FDb);
    QryCustomers->SetSQL("SELECT id AS custno, company, city FROM customers ORDER BY id");
    QryCustomers->Open();
    QryOrdersOf = rtl::Create<db::TSQLiteQuery>(this);
    QryOrdersOf->SetName("QryOrdersOf");
    QryOrdersOf->SetConnection(FDb);
    QryOrdersOf->SetSQL(kOrdersOfACustomer);

    Customers = rtl::Create<TIWZQJQGrid>(this);
    Customers->SetName("GrdCustomers");
    Customers->SetParent(this);
    Customers->SetBounds(0, 70, 900, 330);
    Customers->SetAlign(vcl::alTop);
    TIWZQJQGridOptions* options = Customers->GetJQGridOptions();
    options->SetCaption("Customers and their orders");
    options->SetRowNum(10);
    options->SetViewRecords(true);
    options->SetSubGrid(true);
    AddDemoGridColumn(Customers, "custno", "Id", 60)->SetKey(true);
    AddDemoGridColumn(Customers, "company", "Company", 300);
    AddDemoGridColumn(Customers, "city", "City", 200);
    TIWZQJQSubGridColModel* sub = options->GetSubGridModel();
    AddSubColumn(sub, "Date", "order_date", 100, gaLeft);
    AddSubColumn(sub, "Product", "product", 240, gaLeft);
    AddSubColumn(sub, "Quantity", "quantity", 80, gaRight);
    AddSubColumn(sub, "Status", "status", 100, gaLeft);
    Customers->SetJQGridProviderType("DataSet");
    Customers->GetJQGridProviderDataSet()->SetDataSet(QryCustomers);
    // The customers show in their query's order.
    DemoGridWithoutSorting(Customers);
    Customers->SetJQSubGridProviderType("DataSet");
    TIWZQJQGridDataSetProvider* orders = Customers->GetJQSubGridProviderDataSet();
    orders->SetDataSet(QryOrdersOf);
    orders->SetOnLoadSubGridData([this](rtl::TObject*, const std::string& ACustomer) {
      QryOrdersOf->Close();
      // The customer's id comes from the browser: a value bound to the
      // query, so "7 OR 1=1" is just a customer that does not exist.
      QryOrdersOf->SetParam("customer", rtl::Variant(ACustomer));
      QryOrdersOf->Open();
    });
  }

  void BuildOrders() {
    QryOrders = rtl::Create<db::TSQLiteQuery>(this);
    QryOrders->SetName("QryOrders");
    QryOrders->SetConnection(FDb);
    QryOrders->SetSQL(std::string(kOrders) + " ORDER BY o.status, o.id");
    QryOrders->Open();

    Orders = rtl::Create<TIWZQJQGrid>(this);
    Orders->SetName("GrdOrders");
    Orders->SetParent(this);
    Orders->SetBounds(0, 400, 900, 400);
    Orders->SetAlign(vcl::alClient);
    TIWZQJQGridOptions* options = Orders->GetJQGridOptions();
    options->SetCaption("Orders of the first ten customers");
    options->SetRowNum(200);
    options->SetViewRecords(true);
    AddDemoGridColumn(Orders, "orderno", "Order", 70)->SetKey(true);
    AddDemoGridColumn(Orders, "customer_id", "Customer", 80);
    AddDemoGridColumn(Orders, "order_date", "Date", 100);
    TIWZQJQGridCol* quantity = AddDemoGridColumn(Orders, "quantity", "Quantity", 80);
    quantity->SetAlign(gaRight);
    quantity->SetSummaryType(gcstSum);
    quantity->SetSummaryTpl("Sum: {0}");
    AddDemoGridColumn(Orders, "unit_price", "Unit price", 90)->SetAlign(gaRight);
    AddDemoGridColumn(Orders, "discount", "Discount", 80)->SetAlign(gaRight);
    AddDemoGridColumn(Orders, "status", "Status", 100);
    options->SetGrouping(true);
    TIWZQJQGridGroup* group = options->GetGroupingView()->GetGroups()->Add();
    group->SetGroupField("status");
    group->SetGroupColumnShow(true);
    group->SetGroupSummary(true);
    group->SetGroupText("{0} ({1})");
    TIWZQJQGridGroupHeader* header = Orders->GetJQGridGroupHeader();
    header->SetUseColSpanStyle(true);
    TIWZQJQGridGrHeader* price = header->GetGroupHeaders()->Add();
    price->SetStartColumnName("unit_price");
    price->SetNumberOfColumns(2);
    price->SetTitleText("Price");
    TIWZQJQGridBindKeys* keys = Orders->GetJQGridBindKeys();
    keys->SetActive(true);
    keys->GetOnEnter()->GetBrowserParams()->AddParam("rowid", "rowid");
    keys->GetOnEnter()->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings* AParams) {
      Keys->SetCaption("Enter on order " + AParams->GetValues("rowid"));
    }));
    Orders->SetJQGridProviderType("DataSet");
    Orders->GetJQGridProviderDataSet()->SetDataSet(QryOrders);
    // Grouped, the grid asks for its rows sorted by the group's column
    // first ("status asc, ..."): the query follows, by grid columns only.
    Orders->SetOnSort([this](rtl::TObject*, TIWZQJQGridSortItems* AItems) { SortOrders(AItems); });
  }

  static void AddSubColumn(TIWZQJQSubGridColModel* AModel, const char* ACaption, const char* AField, int AWidth,
                           TIWZQJQGridAlign AAlign) {
    TIWZQJQSubGridCol* col = AModel->Add();
    col->SetName(ACaption);
    col->SetProviderName(AField);
    col->SetWidth(AWidth);
    col->SetAlign(AAlign);
  }

  static ISuperObject GroupOptions() {
    return SO(R"js({"groupColumnShow":[true],"groupSummary":[true],"groupText":["{0} ({1})"]})js");
  }

  /// Re-opens the orders ordered by the sort items that name grid columns.
  void SortOrders(TIWZQJQGridSortItems* AItems) {
    std::string order;
    for (int i = 0; i < AItems->GetCount(); ++i) {
      TIWZQJQGridSortItem* item = AItems->GetItem(i);
      if (!Orders->GetJQGridColumns()->GetItemByName(item->GetName())) continue;
      order += rtl::AnsiQuotedStr(item->GetName(), '"') + (item->GetOrder() == gsoDesc ? " DESC, " : " ASC, ");
    }
    QryOrders->Close();
    QryOrders->SetSQL(std::string(kOrders) + " ORDER BY " + order + "o.id");
    QryOrders->Open();
  }

  /// The summed quantity of each status, as the database counts it.
  std::string StatusSums() {
    std::string text;
    db::TSQLiteStatement sums(FDb, std::string("SELECT status, SUM(quantity) FROM (") + kOrders +
                                       ") GROUP BY status ORDER BY status");
    while (sums.Step()) text += (text.empty() ? "" : ", ") + sums.ColumnText(0) + " " + sums.ColumnText(1);
    return text;
  }

  std::shared_ptr<db::TSQLiteConnection> FDb;
  iw::TIWRegion* Top;
  iw::TIWLabel* Keys;
  iw::TIWLabel* Sums;
  db::TSQLiteQuery* QryCustomers;
  db::TSQLiteQuery* QryOrdersOf;
  db::TSQLiteQuery* QryOrders;
  TIWZQJQGrid* Customers;
  TIWZQJQGrid* Orders;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Grid,
    .Path = "/grid-subgrid",
    .Title = "Grid sub-grids and grouping",
    .Component = "TIWZQJQGrid",
    .Unit = "IWZQJQGrid",
    .Description = "Customers with their orders in sub-grids; orders grouped by status with summed quantities, "
                   "a column group header and Enter handled on the server",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGridSubGridPage>(s); },
});

}  // namespace
}  // namespace zq::demo
