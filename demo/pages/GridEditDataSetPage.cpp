// The product editing page: the session's own copy of the sample database's
// products in a grid that edits through the data set provider. A click on a
// name, category, price, stock or discontinued cell edits it in place and the
// provider writes the copy; "Add row" opens a new row whose first saved cell
// inserts the product; the navigator's delete button deletes the checked
// rows; "Export to spreadsheet" downloads the whole table (with the hidden
// supplier code column only when its check box says so), its header row
// right-aligned by the provider's OnExportExcelCell. A small grid of tags
// keyed by their own text shows a typed key becoming the row's id; a code
// another tag has is refused with a message.
#include <functional>
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridColEdit.h"
#include "components/grid/IWZQJQGridDataSetProvider.h"
#include "components/grid/IWZQJQGridFormatters.h"
#include "components/grid/IWZQJQGridNav.h"
#include "components/inputs/IWZQJQCheckBox.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "demo/DemoGrids.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The session's products: the sample's 120 with a supplier code, and an
/// empty table of tags keyed by their text.
std::shared_ptr<db::TSQLiteConnection> ProductsCopy() {
  auto copy = db::TSQLiteConnection::Open(":memory:");
  copy->ExecuteScript(R"sql(
    CREATE TABLE products (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(60) NOT NULL DEFAULT '',
                           category VARCHAR(30) NOT NULL DEFAULT '', unit_price FLOAT NOT NULL DEFAULT 0,
                           in_stock INTEGER NOT NULL DEFAULT 0, discontinued BOOLEAN NOT NULL DEFAULT 0,
                           supplier_code VARCHAR(10), barcode BIGINT);
    CREATE TABLE tags (code VARCHAR(40) PRIMARY KEY, label VARCHAR(60));
    INSERT INTO tags VALUES ('new', 'New in the shop'), ('sale', 'On sale');
  )sql");
  auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  db::TSQLiteStatement select(
      sample, "SELECT id, name, category, unit_price, in_stock, discontinued FROM products ORDER BY id");
  while (select.Step())
    // The barcodes are EAN-13 numbers: above 32 bits, as a BIGINT column holds them.
    copy->Execute("INSERT INTO products VALUES (?1, ?2, ?3, ?4, ?5, ?6, printf('S-%03d', ?1 % 17), 4006381333000 + ?1)",
                  {select.Column(0), select.Column(1), select.Column(2), select.Column(3), select.Column(4),
                   select.Column(5)});
  return copy;
}

class TGridEditDataSetPage : public iw::TIWAppForm {
 public:
  explicit TGridEditDataSetPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("GridEditDataSetPage");
    SetTitle("Editing a data set in a grid");
    // The page's jQuery UI theme ("start", the designer's default): the pager's icons and buttons.
    ProcessContentFile(DemoThemeSheet());
    FDb = ProductsCopy();

    Top = rtl::Create<iw::TIWRegion>(this);
    Top->SetName("RgnTop");
    Top->SetParent(this);
    Top->SetBounds(0, 0, 900, 40);
    Top->SetAlign(vcl::alTop);
    AddButton("BtnAddRow", 10, "Add row", [this] { Products->GetJQGridOptions()->InsertNewRow(2, 0, false); });
    AddButton("BtnExport", 140, "Export to spreadsheet", [this] {
      Products->GetJQGridOptions()->ExportToExcel("products.xls", WithHidden->GetChecked());
    });
    WithHidden = rtl::Create<TIWZQJQCheckBoxEx>(this);
    WithHidden->SetName("CbWithHidden");
    WithHidden->SetParent(Top);
    WithHidden->SetBounds(330, 9, 240, 21);
    WithHidden->SetCaption("With the supplier codes");
    AddButton("BtnAddTag", 600, "Add tag", [this] { Tags->GetJQGridOptions()->InsertNewRow(0, 0, false); });
    AddButton("BtnDatabase", 730, "Read the database", [this] { ShowDatabase(); });
    Database = rtl::Create<iw::TIWLabel>(this);
    Database->SetName("LblDatabase");
    Database->SetParent(this);
    Database->SetBounds(0, 720, 900, 60);
    Database->SetCaption("");

    Products = NewGrid("GrdProducts", 40, 460, "Products");
    TIWZQJQGridOptions* options = Products->GetJQGridOptions();
    options->SetRowNum(15);
    options->SetMultiSelect(true);
    // The key column bears the table's own name "id".
    AddColumn(Products, "id", "Id", 50, false)->SetKey(true);
    AddColumn(Products, "name", "Name", 240, true);
    AddColumn(Products, "category", "Category", 130, true);
    TIWZQJQGridCol* price = AddColumn(Products, "unit_price", "Price", 90, true);
    price->SetFormatter(gcfNumber);
    price->SetAlign(gaRight);
    AddColumn(Products, "in_stock", "In stock", 80, true)->SetAlign(gaRight);
    TIWZQJQGridCol* discontinued = AddColumn(Products, "discontinued", "Discontinued", 100, true);
    discontinued->SetEditType(gcetCheckBox);
    // The box's checked and unchecked values are the texts the provider sends
    // for a Boolean field and reads back: a cell saved unchanged stays as it was.
    discontinued->GetEditOptions()->SetValue("true:false");
    AddColumn(Products, "barcode", "Barcode", 110, false)->SetAlign(gaRight);
    AddColumn(Products, "supplier_code", "Supplier", 80, false)->SetHidden(true);
    TIWZQJQGridNav* nav = Products->GetJQGridNav();
    nav->SetActive(true);
    nav->SetAdd(false);
    nav->SetEdit(false);
    nav->SetSearch(false);
    ProductsQuery = Query("QryProducts",
                          "SELECT id, name, category, unit_price, in_stock, discontinued, barcode, supplier_code "
                          "FROM products ORDER BY id");
    // A new product starts from the table's defaults, so that whichever
    // cell is saved first inserts it.
    ProductsQuery->AfterInsert = [](db::TDataSet* AData) {
      AData->FieldByName("name")->SetAsString("");
      AData->FieldByName("category")->SetAsString("");
      AData->FieldByName("unit_price")->SetAsFloat(0);
      AData->FieldByName("in_stock")->SetAsInteger(0);
      AData->FieldByName("discontinued")->SetAsBoolean(false);
    };
    auto* provider = Provide(Products, ProductsQuery);
    // A new row takes its product's id as soon as its first cell is saved:
    // the grid's answer after that save renames it, before any other cell
    // of it is posted (a save posted under the temporary id would insert
    // the product again).
    options->GetOnAfterSaveCell()->SetOnSimpleEvent(rtl::TNotifyEvent(options, &TIWZQJQGridOptions::BeforeSaveCell));
    // The header row of an export is right-aligned.
    provider->SetOnExportExcelCell([](rtl::TObject*, int, int, const std::string&, bool ACaption,
                                      TmxExcelAlignment& AAlign, int&, rtl::Variant&, bool&) {
      if (ACaption) AAlign = eaRight;
    });

    Tags = NewGrid("GrdTags", 510, 200, "Tags");
    AddColumn(Tags, "code", "Code", 240, true);
    AddColumn(Tags, "label", "Label", 400, true);
    TagsQuery = Query("QryTags", "SELECT * FROM tags ORDER BY code");
    // The code is the tag's key: a code another tag has is refused with a
    // message the user can act on, before the table's key refuses it.
    TagsQuery->AfterEdit = [this](db::TDataSet* AData) { FEditedCode = AData->FieldByName("code")->GetAsString(); };
    TagsQuery->BeforePost = [this](db::TDataSet* AData) {
      const std::string code = AData->FieldByName("code")->GetAsString();
      if (AData->GetState() == db::dsEdit && code == FEditedCode) return;
      if (FDb->QueryValue("SELECT count(*) FROM tags WHERE code = ?1", {db::TSQLiteValue::FromText(code)}).Int > 0)
        throw EIWZQJQGrid("There is a tag \"" + code + "\" already.");
    };
    Provide(Tags, TagsQuery)->SetKeyFields("code");
    // A new tag, or a tag whose code changed, takes its code as the row's
    // id right after the save, as a new product takes its id: the next
    // cell of the row is saved to that tag, not inserted again or lost.
    Tags->GetJQGridOptions()->GetOnAfterSaveCell()->SetOnSimpleEvent(
        rtl::TNotifyEvent(Tags->GetJQGridOptions(), &TIWZQJQGridOptions::BeforeSaveCell));
    // Both grids show their rows in the queries' order.
    DemoGridWithoutSorting(Products);
    DemoGridWithoutSorting(Tags);
  }

 private:
  /// What the database itself holds now, read past the data sets: the
  /// number of products, the first two and the newest, and the tags.
  void ShowDatabase() {
    auto product = [this](const std::string& AWhere) {
      db::TSQLiteStatement row(FDb, "SELECT id, name, unit_price, in_stock, discontinued FROM products " + AWhere);
      if (!row.Step()) return std::string("none");
      std::string text;
      for (int c = 0; c < 5; ++c) text += (c ? "|" : "") + row.ColumnText(c);
      return text;
    };
    std::string tags;
    db::TSQLiteStatement codes(FDb, "SELECT code FROM tags ORDER BY code");
    while (codes.Step()) tags += (tags.empty() ? "" : ",") + codes.ColumnText(0);
    Database->SetCaption("products=" + std::to_string(FDb->QueryValue("SELECT count(*) FROM products").Int) +
                         "; first=" + product("WHERE id = 1") + "; second=" + product("WHERE id = 2") +
                         "; newest=" + product("ORDER BY id DESC LIMIT 1") + "; tags=" + tags +
                         "; read=" + std::to_string(++FReads));
  }

  void AddButton(const char* AName, int ALeft, const char* ACaption, std::function<void()> AClick) {
    auto* button = rtl::Create<TIWZQJQButton>(this);
    button->SetName(AName);
    button->SetParent(Top);
    button->SetBounds(ALeft, 6, std::string(ACaption).size() > 10 ? 180 : 120, 28);
    button->SetCaption(ACaption);
    button->GetJQButtonOptions()->GetOnClick()->SetOnEvent(
        TIWZQEvent([AClick](rtl::TObject*, rtl::TStrings*) { AClick(); }));
  }

  TIWZQJQGrid* NewGrid(const char* AName, int ATop, int AHeight, const char* ACaption) {
    auto* grid = rtl::Create<TIWZQJQGrid>(this);
    grid->SetName(AName);
    grid->SetParent(this);
    grid->SetBounds(0, ATop, 900, AHeight);
    TIWZQJQGridOptions* options = grid->GetJQGridOptions();
    options->SetCaption(ACaption);
    options->SetViewRecords(true);
    options->SetCellEdit(true);
    options->SetInlineEditing(true);
    return grid;
  }

  static TIWZQJQGridCol* AddColumn(TIWZQJQGrid* AGrid, const char* AName, const char* ACaption, int AWidth,
                                   bool AEditable) {
    TIWZQJQGridCol* col = AddDemoGridColumn(AGrid, AName, ACaption, AWidth);
    col->SetEditable(AEditable);
    return col;
  }

  db::TSQLiteQuery* Query(const char* AName, const char* ASQL) {
    auto* query = rtl::Create<db::TSQLiteQuery>(this);
    query->SetName(AName);
    query->SetConnection(FDb);
    query->SetSQL(ASQL);
    query->Open();
    return query;
  }

  static TIWZQJQGridDataSetProvider* Provide(TIWZQJQGrid* AGrid, db::TSQLiteQuery* AQuery) {
    AGrid->SetJQGridProviderType("DataSet");
    auto* provider = static_cast<TIWZQJQGridDataSetProvider*>(AGrid->GetJQGridProvider());
    provider->SetDataSet(AQuery);
    return provider;
  }

  std::shared_ptr<db::TSQLiteConnection> FDb;
  std::string FEditedCode;  // the code of the tag being edited, as it was
  int FReads = 0;
  iw::TIWRegion* Top;
  TIWZQJQCheckBoxEx* WithHidden;
  iw::TIWLabel* Database;
  TIWZQJQGrid* Products;
  TIWZQJQGrid* Tags;
  db::TSQLiteQuery* ProductsQuery;
  db::TSQLiteQuery* TagsQuery;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Grid,
    .Path = "/grid-edit-dataset",
    .Title = "Editing a data set in a grid",
    .Component = "TIWZQJQGridDataSetProvider",
    .Unit = "IWZQJQGridDataSetProvider",
    .Description = "Products edited in place, added, deleted and exported as a spreadsheet through the data set "
                   "provider",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGridEditDataSetPage>(s); },
});

}  // namespace
}  // namespace zq::demo
