// The server-built cells page: the products of the sample database, ten a
// page, with cells only the server can fill. Each row shows the product's
// picture from the database (a PNG served once from the application cache,
// a larger view on hover), its name as a link to its details (asked for as
// each row is drawn), a "Pick" button made once per row of a page at
// render, whose click names the row's product in the label above, and an
// edit with the stock, made for each row when its page has loaded.
// Below, the orders: an edit per row made at render that the page fills
// with the order's quantity (hidden for a cancelled order), and a "Total" button kept per order id (asked
// for as each row is drawn) that prices the quantity typed into the row's
// edit. "Count controls" shows how many components the page holds, which
// paging does not make grow, and the orders the Total buttons serve.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridDataSetProvider.h"
#include "components/inputs/IWZQJQEdit.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "demo/DemoGrids.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/vcl/Graphics.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TGridCellsPage : public iw::TIWAppForm {
  RTL_DECLARE_CLASS(TGridCellsPage, iw::TIWAppForm)

 public:
  explicit TGridCellsPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("GridCellsPage");
    SetTitle("Grid cells built by the server");
    // The page's jQuery UI theme ("start", the designer's default): the pager's icons and buttons.
    ProcessContentFile(DemoThemeSheet());
    FDb = db::TSQLiteConnection::Open(SampleDatabasePath(), true);

    iw::TIWRegion* top = AddBar("RgnTop", 0);
    Picked = AddDemoLabel(this, top, "LblPicked", 10, 10, 420, "Pick a product.");
    auto* count = rtl::Create<TIWZQJQButton>(this);
    count->SetName("BtnCount");
    count->SetParent(top);
    count->SetBounds(440, 6, 130, 28);
    count->SetCaption("Count controls");
    Held = AddDemoLabel(this, top, "LblHeld", 580, 10, 250, "");
    // How many components the page holds: paging must not make it grow.
    count->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) {
      Held->SetCaption("Components: " +
                       std::to_string(GetComponentCount() + Grid->GetComponentCount() + Orders->GetComponentCount()) +
                       " (count " + std::to_string(++FCounted) + ")");
      ShowTotalCells();
    }));

    // The templates the cells are copied from, in a region the page never
    // shows (a hidden control of the suite is still laid out on the page).
    Templates = rtl::Create<iw::TIWRegion>(this);
    Templates->SetName("RgnTemplates");
    Templates->SetParent(this);
    Templates->SetBounds(0, 0, 200, 40);
    Templates->SetVisible(false);
    TIWZQJQButton* pickTemplate = AddTemplateButton("BtnPick", 70, "Pick", &TGridCellsPage::PickClick);
    Stock = rtl::Create<iw::TIWEdit>(this);
    Stock->SetName("EdtStock");
    Stock->SetParent(Templates);
    Stock->SetBounds(0, 0, 60, 22);
    Stock->SetVisible(false);

    Grid = AddGrid("GrdCells", 40, 460,
                   "SELECT id AS prodno, name, category, unit_price, in_stock FROM products ORDER BY id");
    AddDemoGridColumn(Grid, "prodno", "Id", 50)->SetKey(true);

    TIWZQJQGridCol* picture = AddDemoGridColumn(Grid, "picture", "Picture", 70);
    picture->SetFormatter(gfcImage);
    picture->GetFormatOptionsImage()->SetLoadType(zqdmLoadCompleted);
    picture->GetFormatOptionsImage()->SetHeight(32);
    // Hovering a picture shows it larger.
    picture->GetFormatOptionsImage()->GetParts().GetPreviewOptions()->SetEnable(true);
    picture->GetFormatOptionsImage()->GetParts().GetPreviewOptions()->SetImgCSS("{\"width\":128}");
    picture->SetOnGetImage([this](rtl::TObject*, TIWZQJQGridCol*, const std::string& ARowId, const std::string&,
                                  std::unique_ptr<vcl::TPicture>& APicture, std::string&, std::string& ATitle,
                                  std::string&) { LoadPicture(ARowId, APicture, ATitle); });

    TIWZQJQGridCol* name = AddDemoGridColumn(Grid, "name", "Product", 220);
    name->SetFormatter(gcfShowLink);
    name->GetFormatOptionsShowLink()->SetLoadType(zqdmPerRow);
    name->GetFormatOptionsShowLink()->SetSendCellValue(true);
    name->SetOnGetLink([](rtl::TObject*, TIWZQJQGridCol*, const std::string& ARowId, const std::string&,
                          std::string& AUrl) { AUrl = "#product-" + ARowId; });

    AddDemoGridColumn(Grid, "category", "Category", 130);

    TIWZQJQGridCol* pick = AddControlColumn(Grid, "pick", "Pick", 90, pickTemplate, zqdmLoadCompleted, true);
    pick->SetOnUpdateCellControl([this](rtl::TObject*, TIWZQJQGridCol*, vcl::TControl* AControl, int,
                                        const std::string& ARowId, const std::string&, bool&) {
      auto* button = dynamic_cast<TIWZQJQButton*>(AControl);
      if (!button) return;
      button->SetCaption("Pick " + ARowId);
      FRowOf[button] = ARowId;
    });

    TIWZQJQGridCol* stock = AddControlColumn(Grid, "in_stock", "In stock", 90, Stock, zqdmLoadCompleted, false);
    stock->SetSortable(true);
    stock->SetOnUpdateControl([this](rtl::TObject*, TIWZQJQGridCol*, const std::string& ARowId, const std::string&) {
      Stock->SetText(RowValue("SELECT in_stock FROM products WHERE id = ?1", ARowId));
    });

    CreateOrders();
  }

 private:
  /// A bar of labels and buttons above a grid.
  iw::TIWRegion* AddBar(const char* AName, int ATop) {
    auto* bar = rtl::Create<iw::TIWRegion>(this);
    bar->SetName(AName);
    bar->SetParent(this);
    bar->SetBounds(0, ATop, 840, 40);
    bar->SetAlign(vcl::alTop);
    return bar;
  }

  /// A hidden button the cells copy; its click is a method of the page,
  /// which the copies keep.
  TIWZQJQButton* AddTemplateButton(const char* AName, int AWidth, const char* ACaption,
                                   void (TGridCellsPage::*AClick)(rtl::TObject*, rtl::TStrings*)) {
    auto* button = rtl::Create<TIWZQJQButton>(this);
    button->SetName(AName);
    button->SetParent(Templates);
    button->SetBounds(0, 0, AWidth, 24);
    button->SetCaption(ACaption);
    button->SetVisible(false);
    button->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, AClick));
    return button;
  }

  /// A grid of ten rows a page over the rows of `ASql`.
  TIWZQJQGrid* AddGrid(const char* AName, int ATop, int AHeight, const char* ASql) {
    auto* query = rtl::Create<db::TSQLiteQuery>(this);
    query->SetName(std::string("Qry") + (AName + 3));
    query->SetConnection(FDb);
    query->SetSQL(ASql);
    query->Open();
    auto* grid = rtl::Create<TIWZQJQGrid>(this);
    grid->SetName(AName);
    grid->SetParent(this);
    grid->SetBounds(0, ATop, 840, AHeight);
    grid->SetAlign(vcl::alTop);
    grid->GetJQGridOptions()->SetRowNum(10);
    grid->GetJQGridOptions()->SetViewRecords(true);
    grid->SetJQGridProviderType("DataSet");
    static_cast<TIWZQJQGridDataSetProvider*>(grid->GetJQGridProvider())->SetDataSet(query);
    return grid;
  }

  /// A column whose cells are copies of `ATemplate`.
  static TIWZQJQGridCol* AddControlColumn(TIWZQJQGrid* AGrid, const char* AName, const char* ACaption, int AWidth,
                                          vcl::TControl* ATemplate, TIWZQJQGridColGetDataMethod ALoad,
                                          bool AOnRender) {
    TIWZQJQGridCol* col = AddDemoGridColumn(AGrid, AName, ACaption, AWidth);
    col->SetFormatter(gcfControl);
    col->SetSortable(false);
    TIWZQJQGridColFormatOptionsControl* cells = col->GetFormatOptionsControl();
    cells->SetControlTemplate(ATemplate);
    cells->SetCreateCellsOnRender(AOnRender);
    cells->SetLoadType(ALoad);
    return col;
  }

  /// The first field of the row `ASql` selects for an id (bound, never
  /// pasted); "" without one.
  std::string RowValue(const char* ASql, const std::string& AId) {
    db::TSQLiteStatement row(FDb, ASql);
    row.BindText(1, AId);
    return row.Step() ? row.ColumnText(0) : std::string();
  }

  bool Cancelled(const std::string& AOrder) {
    return RowValue("SELECT status FROM orders WHERE id = ?1", AOrder) == "cancelled";
  }

  /// The orders grid: the quantity of each order in an edit made at render,
  /// a "Total" button kept per order id.
  void CreateOrders() {
    iw::TIWRegion* bar = AddBar("RgnOrders", 500);
    Total = AddDemoLabel(this, bar, "LblTotal", 10, 10, 520, "Type a quantity and price the order.");
    TotalCells = AddDemoLabel(this, bar, "LblTotalCells", 540, 10, 290, "");

    // The templates of the order cells; the page never shows them.
    auto* quantityTemplate = rtl::Create<TIWZQJQEdit>(this);
    quantityTemplate->SetName("EdtQty");
    quantityTemplate->SetParent(Templates);
    quantityTemplate->SetBounds(0, 0, 60, 22);
    quantityTemplate->SetMaxLength(6);
    quantityTemplate->SetVisible(false);
    Price = AddTemplateButton("BtnTotal", 96, "Total", &TGridCellsPage::TotalClick);

    Orders = AddGrid("GrdOrders", 540, 360,
                     "SELECT o.id AS orderno, o.order_date, c.company, p.name AS product, o.status, o.quantity "
                     "FROM orders o JOIN customers c ON c.id = o.customer_id JOIN products p ON p.id = o.product_id "
                     "ORDER BY o.id");
    AddDemoGridColumn(Orders, "orderno", "Order", 60)->SetKey(true);
    AddDemoGridColumn(Orders, "order_date", "Date", 90);
    AddDemoGridColumn(Orders, "company", "Customer", 170);
    AddDemoGridColumn(Orders, "product", "Product", 160);
    AddDemoGridColumn(Orders, "status", "Status", 80);

    TIWZQJQGridCol* quantity =
        AddControlColumn(Orders, "quantity", "Quantity", 90, quantityTemplate, zqdmLoadCompleted, true);
    // The edit of a row of the page shows that order's quantity; a
    // cancelled order has none to change.
    quantity->SetOnUpdateCellControl([this](rtl::TObject*, TIWZQJQGridCol*, vcl::TControl* AControl, int,
                                            const std::string& ARowId, const std::string&, bool&) {
      auto* edit = dynamic_cast<TIWZQJQEdit*>(AControl);
      if (!edit) return;
      edit->SetText(RowValue("SELECT quantity FROM orders WHERE id = ?1", ARowId));
      edit->SetVisible(!Cancelled(ARowId));
      FOrderOf[edit] = ARowId;
    });

    TotalColumn = AddControlColumn(Orders, "total", "Total", 110, Price, zqdmPerRow, false);
    TotalColumn->SetOnUpdateControl(
        [this](rtl::TObject*, TIWZQJQGridCol*, const std::string& ARowId, const std::string&) {
          Price->SetCaption("Total " + ARowId);
        });
  }

  /// How many Total buttons the orders grid holds, and the orders they serve.
  void ShowTotalCells() {
    TIWZQJQGridColControls* cells = TotalColumn->GetFormatOptionsControl()->GetControls();
    std::vector<long long> ids;
    for (int i = 0; i < cells->GetCount(); ++i) {
      const std::string id = cells->RowIdOfCell(cells->GetItem(i));
      if (!id.empty()) ids.push_back(std::atoll(id.c_str()));
    }
    std::sort(ids.begin(), ids.end());
    std::string text = "Total buttons: " + std::to_string(cells->GetCount()) + " for orders";
    for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? "," : " ") + std::to_string(ids[i]);
    TotalCells->SetCaption(text);
  }

  /// The product's picture from its row (the id bound, never pasted).
  void LoadPicture(const std::string& ARowId, std::unique_ptr<vcl::TPicture>& APicture, std::string& ATitle) {
    db::TSQLiteStatement row(FDb, "SELECT name, picture FROM products WHERE id = ?1");
    row.BindText(1, ARowId);
    if (!row.Step()) return;
    ATitle = row.ColumnText(0);
    const std::string bytes = row.ColumnText(1);
    if (bytes.empty()) return;
    APicture = std::make_unique<vcl::TPicture>();
    APicture->LoadFromBytes(rtl::TBytes(bytes.begin(), bytes.end()));
  }

  /// A row's "Pick" button: the row it shows now. (A published method of
  /// the page, so that every copy of the template calls it.)
 public:
  void PickClick(rtl::TObject* Sender, rtl::TStrings*) {
    auto row = FRowOf.find(SenderComponent(Sender));
    if (row != FRowOf.end()) Choose(row->second);
  }

  /// A "Total" button: the order its cell serves now, priced with the
  /// quantity typed into that order's edit.
  void TotalClick(rtl::TObject* Sender, rtl::TStrings*) {
    // The button is its cell, or sits in the region that is.
    TIWZQJQGridColControls* cells = TotalColumn->GetFormatOptionsControl()->GetControls();
    std::string order;
    for (auto* c = dynamic_cast<vcl::TControl*>(SenderComponent(Sender)); c && order.empty(); c = c->GetParent())
      order = cells->RowIdOfCell(c);
    if (order.empty()) return;
    if (Cancelled(order)) {
      Total->SetCaption("Order #" + order + " is cancelled.");
      return;
    }
    std::string typed;
    for (const auto& [edit, id] : FOrderOf)
      if (id == order) typed = static_cast<TIWZQJQEdit*>(edit)->GetText();
    char* end = nullptr;
    const long quantity = typed.empty() ? 0 : std::strtol(typed.c_str(), &end, 10);
    if (typed.empty() || *end != '\0' || quantity < 1 || quantity > 10000) {
      Total->SetCaption("Order #" + order + ": the quantity must be a whole number from 1 to 10000.");
      return;
    }
    db::TSQLiteStatement row(FDb, "SELECT unit_price, discount FROM orders WHERE id = ?1");
    row.BindText(1, order);
    if (!row.Step()) return;
    const double price = std::atof(row.ColumnText(0).c_str());
    const double discount = std::atof(row.ColumnText(1).c_str());
    char text[160];
    std::snprintf(text, sizeof text, "Order #%s: %ld x %.2f less %.0f%% = %.2f", order.c_str(), quantity, price,
                  std::round(discount * 100), quantity * price * (1 - discount));
    Total->SetCaption(text);
  }

 private:
  /// The component an event's sender belongs to.
  static rtl::TComponent* SenderComponent(rtl::TObject* Sender) {
    rtl::TObject* o = Sender;
    while (o && !dynamic_cast<rtl::TComponent*>(o)) {
      auto* p = dynamic_cast<rtl::TPersistent*>(o);
      o = p ? p->GetOwner() : nullptr;
    }
    return dynamic_cast<rtl::TComponent*>(o);
  }

  /// The picked row's product into the label.
  void Choose(const std::string& ARowId) {
    const std::string name = RowValue("SELECT name FROM products WHERE id = ?1", ARowId);
    Picked->SetCaption(!name.empty() ? "Picked #" + ARowId + ": " + name : "No product #" + ARowId);
  }

  std::map<rtl::TComponent*, std::string> FRowOf;    // Pick button -> the product it shows
  std::map<rtl::TComponent*, std::string> FOrderOf;  // quantity edit -> the order it shows
  int FCounted = 0;
  std::shared_ptr<db::TSQLiteConnection> FDb;
  iw::TIWRegion* Templates;
  iw::TIWLabel* Picked;
  iw::TIWLabel* Held;
  iw::TIWEdit* Stock;
  TIWZQJQGrid* Grid;
  iw::TIWLabel* Total;
  iw::TIWLabel* TotalCells;
  TIWZQJQButton* Price;
  TIWZQJQGrid* Orders;
  TIWZQJQGridCol* TotalColumn;
};

RTL_DEFINE_CLASS(TGridCellsPage, "GridCellsPage") {
  c.Method("PickClick", &TGridCellsPage::PickClick);
  c.Method("TotalClick", &TGridCellsPage::TotalClick);
}

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Grid,
    .Path = "/grid-cells",
    .Title = "Grid cells built by the server",
    .Component = "TIWZQJQGrid",
    .Unit = "IWZQJQGridCellControls",
    .Description = "Product pictures from the database with a hover preview, a link per row, a button and an edit per "
                   "row reaching the server; orders with a quantity edit per row and a Total button kept per order",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGridCellsPage>(s); },
});

}  // namespace
}  // namespace zq::demo
