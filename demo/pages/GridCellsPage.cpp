// The server-built cells page: the products of the sample database, ten a
// page, with cells only the server can fill. Each row shows the product's
// picture from the database (a PNG served once from the application cache),
// its name as a link to its details (asked for as each row is drawn), a
// "Pick" button made once per row of a page at render, whose click names
// the row's product in the label above, and an edit with the stock, made
// for each row when its page has loaded. "Count controls" shows how many
// components the page holds, which paging does not make grow.
#include <map>
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridDataSetProvider.h"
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
    FDb = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    Query = rtl::Create<db::TSQLiteQuery>(this);
    Query->SetName("QryProducts");
    Query->SetConnection(FDb);
    Query->SetSQL("SELECT id AS prodno, name, category, unit_price, in_stock FROM products ORDER BY id");
    Query->Open();

    Top = rtl::Create<iw::TIWRegion>(this);
    Top->SetName("RgnTop");
    Top->SetParent(this);
    Top->SetBounds(0, 0, 840, 40);
    Top->SetAlign(vcl::alTop);
    Picked = rtl::Create<iw::TIWLabel>(this);
    Picked->SetName("LblPicked");
    Picked->SetParent(Top);
    Picked->SetBounds(10, 10, 420, 22);
    Picked->SetCaption("Pick a product.");
    Count = rtl::Create<TIWZQJQButton>(this);
    Count->SetName("BtnCount");
    Count->SetParent(Top);
    Count->SetBounds(440, 6, 130, 28);
    Count->SetCaption("Count controls");
    Held = rtl::Create<iw::TIWLabel>(this);
    Held->SetName("LblHeld");
    Held->SetParent(Top);
    Held->SetBounds(580, 10, 250, 22);
    // How many components the page holds: paging must not make it grow.
    Count->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) {
      Held->SetCaption("Components: " + std::to_string(GetComponentCount() + Grid->GetComponentCount()) +
                       " (count " + std::to_string(++FCounted) + ")");
    }));

    // The templates the cells are copied from; the page never shows them.
    Pick = rtl::Create<TIWZQJQButton>(this);
    Pick->SetName("BtnPick");
    Pick->SetParent(this);
    Pick->SetBounds(0, 0, 70, 24);
    Pick->SetCaption("Pick");
    Pick->SetVisible(false);
    // A method of the page: the copies of the button keep it.
    Pick->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TGridCellsPage::PickClick));
    Stock = rtl::Create<iw::TIWEdit>(this);
    Stock->SetName("EdtStock");
    Stock->SetParent(this);
    Stock->SetBounds(0, 0, 60, 22);
    Stock->SetVisible(false);

    Grid = rtl::Create<TIWZQJQGrid>(this);
    Grid->SetName("GrdCells");
    Grid->SetParent(this);
    Grid->SetBounds(0, 40, 840, 460);
    Grid->SetAlign(vcl::alClient);
    TIWZQJQGridOptions* options = Grid->GetJQGridOptions();
    options->SetRowNum(10);
    options->SetViewRecords(true);
    AddColumn("prodno", "Id", 50)->SetKey(true);

    TIWZQJQGridCol* picture = AddColumn("picture", "Picture", 70);
    picture->SetFormatter(gfcImage);
    picture->GetFormatOptionsImage()->SetLoadType(zqdmLoadCompleted);
    picture->GetFormatOptionsImage()->SetHeight(32);
    picture->SetOnGetImage([this](rtl::TObject*, TIWZQJQGridCol*, const std::string& ARowId, const std::string&,
                                  std::unique_ptr<vcl::TPicture>& APicture, std::string&, std::string& ATitle,
                                  std::string&) { LoadPicture(ARowId, APicture, ATitle); });

    TIWZQJQGridCol* name = AddColumn("name", "Product", 220);
    name->SetFormatter(gcfShowLink);
    name->GetFormatOptionsShowLink()->SetLoadType(zqdmPerRow);
    name->GetFormatOptionsShowLink()->SetSendCellValue(true);
    name->SetOnGetLink([](rtl::TObject*, TIWZQJQGridCol*, const std::string& ARowId, const std::string&,
                          std::string& AUrl) { AUrl = "#product-" + ARowId; });

    AddColumn("category", "Category", 130);

    TIWZQJQGridCol* pick = AddColumn("pick", "Pick", 90);
    pick->SetFormatter(gcfControl);
    pick->SetSortable(false);
    TIWZQJQGridColFormatOptionsControl* pickCells = pick->GetFormatOptionsControl();
    pickCells->SetControlTemplate(Pick);
    pickCells->SetCreateCellsOnRender(true);
    pickCells->SetLoadType(zqdmLoadCompleted);
    pick->SetOnUpdateCellControl([this](rtl::TObject*, TIWZQJQGridCol*, vcl::TControl* AControl, int,
                                        const std::string& ARowId, const std::string&, bool&) {
      auto* button = dynamic_cast<TIWZQJQButton*>(AControl);
      if (!button) return;
      button->SetCaption("Pick " + ARowId);
      FRowOf[button] = ARowId;
    });

    TIWZQJQGridCol* stock = AddColumn("in_stock", "In stock", 90);
    stock->SetFormatter(gcfControl);
    TIWZQJQGridColFormatOptionsControl* stockCells = stock->GetFormatOptionsControl();
    stockCells->SetControlTemplate(Stock);
    stockCells->SetLoadType(zqdmLoadCompleted);
    stock->SetOnUpdateControl([this](rtl::TObject*, TIWZQJQGridCol*, const std::string& ARowId, const std::string&) {
      db::TSQLiteStatement row(FDb, "SELECT in_stock FROM products WHERE id = ?1");
      row.BindText(1, ARowId);
      Stock->SetText(row.Step() ? row.ColumnText(0) : std::string());
    });

    Grid->SetJQGridProviderType("DataSet");
    static_cast<TIWZQJQGridDataSetProvider*>(Grid->GetJQGridProvider())->SetDataSet(Query);
  }

 private:
  TIWZQJQGridCol* AddColumn(const char* AName, const char* ACaption, int AWidth) {
    return AddDemoGridColumn(Grid, AName, ACaption, AWidth);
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
    rtl::TObject* o = Sender;
    while (o && !dynamic_cast<rtl::TComponent*>(o)) {
      auto* p = dynamic_cast<rtl::TPersistent*>(o);
      o = p ? p->GetOwner() : nullptr;
    }
    auto row = FRowOf.find(dynamic_cast<rtl::TComponent*>(o));
    if (row != FRowOf.end()) Choose(row->second);
  }

 private:
  /// The picked row's product into the label.
  void Choose(const std::string& ARowId) {
    db::TSQLiteStatement row(FDb, "SELECT name FROM products WHERE id = ?1");
    row.BindText(1, ARowId);
    Picked->SetCaption(row.Step() ? "Picked #" + ARowId + ": " + row.ColumnText(0) : "No product #" + ARowId);
  }

  std::map<rtl::TComponent*, std::string> FRowOf;
  int FCounted = 0;
  std::shared_ptr<db::TSQLiteConnection> FDb;
  db::TSQLiteQuery* Query;
  iw::TIWRegion* Top;
  iw::TIWLabel* Picked;
  TIWZQJQButton* Count;
  iw::TIWLabel* Held;
  TIWZQJQButton* Pick;
  iw::TIWEdit* Stock;
  TIWZQJQGrid* Grid;
};

RTL_DEFINE_CLASS(TGridCellsPage, "GridCellsPage") { c.Method("PickClick", &TGridCellsPage::PickClick); }

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Grid,
    .Path = "/grid-cells",
    .Title = "Grid cells built by the server",
    .Component = "TIWZQJQGrid",
    .Unit = "IWZQJQGridCellControls",
    .Description = "Product pictures from the database, a link per row, a button and an edit per row reaching the server",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGridCellsPage>(s); },
});

}  // namespace
}  // namespace zq::demo
