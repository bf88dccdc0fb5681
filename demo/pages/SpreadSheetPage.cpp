// The Spreadsheet page: a sheet of the showcase's products (name, category,
// unit price, in stock, the stock's value as a formula and a total row; the
// money columns with two decimals),
// imported from a JSON file the page writes into the visitor's session folder
// when it opens; buttons that add and delete sheets and rows, make the
// selection bold, undo, export the sheets as JSON or XML into that folder,
// import the last export back (a label tells how many bytes it holds) and
// show the source. The files are the visitor's: they go with the session.
#include <cstdint>
#include <filesystem>
#include <string>

#include "components/grid/IWZQJQSpreadSheet.h"
#include "core/json/IWZQJSSuperObject.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWDiskQuota.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// Products shown on the sheet.
constexpr int kProducts = 8;

ISuperObject Cell(const ISuperObject& AValue, const char* AClass = nullptr, const char* AType = nullptr) {
  ISuperObject c(new TSuperObject(stObject));
  if (AValue) c->PutO("value", AValue);
  if (AClass) c->PutS("class", AClass);
  if (AType) c->PutS("cellType", AType);
  return c;
}

/// Money shows with two decimals (3.60), as the sheet's "number" cell type writes it.
constexpr const char* kMoney = "number";

ISuperObject Formula(const std::string& AFormula, const char* AClass = nullptr, const char* AType = nullptr) {
  ISuperObject c(new TSuperObject(stObject));
  c->PutS("formula", AFormula);
  if (AClass) c->PutS("class", AClass);
  if (AType) c->PutS("cellType", AType);
  return c;
}

ISuperObject Text(const std::string& AText) { return ISuperObject(new TSuperObject(AText)); }

/// The products as the sheet's JSON form: a bold header, a row per product
/// with its stock's value, and the total.
std::string ProductsJson() {
  ISuperObject rows(new TSuperObject(stArray));
  auto row = [&rows](std::initializer_list<ISuperObject> ACells) {
    ISuperObject r(new TSuperObject(stObject)), cols(new TSuperObject(stArray));
    for (const ISuperObject& c : ACells) cols->AsArray()->Add(c);
    r->PutI("height", 18);
    r->PutO("columns", cols);
    rows->AsArray()->Add(r);
  };
  row({Cell(Text("Name"), "styleBold"), Cell(Text("Category"), "styleBold"), Cell(Text("Unit price"), "styleBold"),
       Cell(Text("In stock"), "styleBold"), Cell(Text("Value"), "styleBold")});
  TDemoQuery q = DemoQuery(nullptr, "SELECT name, category, unit_price, in_stock FROM products ORDER BY id LIMIT " +
                                        std::to_string(kProducts));
  int n = 1;
  for (q->First(); !q->GetEof(); q->Next()) {
    ++n;
    const std::string at = std::to_string(n);
    ISuperObject price(new TSuperObject(q->FieldByName("unit_price")->GetAsFloat()));
    ISuperObject stock(new TSuperObject(q->FieldByName("in_stock")->GetAsInteger()));
    row({Cell(Text(q->FieldByName("name")->GetAsString())), Cell(Text(q->FieldByName("category")->GetAsString())),
         Cell(price, nullptr, kMoney), Cell(stock), Formula("=C" + at + "*D" + at, nullptr, kMoney)});
  }
  row({Cell(Text("Total"), "styleBold"), Cell({}), Cell({}), Formula("=SUM(D2:D" + std::to_string(n) + ")", "styleBold"),
       Formula("=SUM(E2:E" + std::to_string(n) + ")", "styleBold", kMoney)});
  ISuperObject sheet(new TSuperObject(stObject)), widths(new TSuperObject(stArray)), meta(new TSuperObject(stObject));
  for (int w : {200, 110, 90, 80, 110}) widths->AsArray()->Add(ISuperObject(new TSuperObject(w)));
  meta->PutO("widths", widths);
  sheet->PutS("title", "Products");
  sheet->PutO("metadata", meta);
  sheet->PutO("rows", rows);
  ISuperObject sheets(new TSuperObject(stArray));
  sheets->AsArray()->Add(sheet);
  return sheets->AsJSon(false, true, true);
}

class TSpreadSheetPage : public iw::TIWAppForm {
 public:
  explicit TSpreadSheetPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Spreadsheet");
    ProcessContentFile(DemoThemeSheet());
    // The visitor's own files, in the session's folder: no other visitor
    // reads them, and they go with the session.
    Folder = s.GetUserCacheDir() + "spreadsheet/";
    std::error_code ec;
    std::filesystem::create_directories(Folder, ec);

    AddDemoLabel(this, this, "LblIntro", 20, 20, 760,
                 "The products, read from a file on the server: type values or formulas (=C2*D2) into the cells.");
    int left = 20;
    AddDemoButton(this, this, "BtnAddSheet", left, 50, 90, "Add sheet", [this] { Sheet->AddSheet(); });
    AddDemoButton(this, this, "BtnDeleteSheet", left, 50, 100, "Delete sheet", [this] { Sheet->DeleteSheet(); });
    AddDemoButton(this, this, "BtnAddRow", left, 50, 80, "Add row", [this] { Sheet->AddRow(true); });
    AddDemoButton(this, this, "BtnDeleteRow", left, 50, 90, "Delete row", [this] { Sheet->DeleteRow(); });
    AddDemoButton(this, this, "BtnBold", left, 50, 60, "Bold", [this] { Sheet->ToggleCellStyle(jqsssBold); });
    AddDemoButton(this, this, "BtnUndo", left, 50, 60, "Undo", [this] { Sheet->Undo(); });
    AddDemoButton(this, this, "BtnSet42", left, 50, 110, "Set B10 to 42", [this] { Sheet->SetCellValue(42, 9, 1); });
    left = 20;
    AddDemoButton(this, this, "BtnExportJson", left, 86, 110, "Export JSON", [this] { Export(jqssdtJSON); });
    AddDemoButton(this, this, "BtnExportXml", left, 86, 110, "Export XML", [this] { Export(jqssdtXML); });
    AddDemoButton(this, this, "BtnImport", left, 86, 180, "Import the export back", [this] { ImportBack(); });
    AddDemoButton(this, this, "BtnSource", left, 86, 110, "Show source", [this] { Sheet->ShowSource(jqssstJSON); });
    Status = AddDemoLabel(this, this, "LblStatus", 20, 122, 760, "Nothing exported yet.");

    Sheet = rtl::Create<TIWZQJQSpreadSheet>(this);
    Sheet->SetName("SheetProducts");
    Sheet->SetParent(this);
    Sheet->SetBounds(20, 150, 760, 420);
    Sheet->GetJQSpreadSheetOptions()->SetTitle("Products");
    // Room to type beside and below the products.
    Sheet->GetJQSpreadSheetOptions()->GetMinSize()->SetRow(12);
    Sheet->GetJQSpreadSheetOptions()->GetMinSize()->SetCol(6);
    Sheet->GetJQSpreadSheetDefaults()->SetRows(12);
    Sheet->GetJQSpreadSheetDefaults()->SetCols(6);

    // The products' file, written for this page and read back at once.
    const std::string products = Folder + "products.json";
    iw::TIWDiskQuota::WriteCountedFile(&s, products, ProductsJson());
    Sheet->Import(products);
  }

 private:
  void Export(TIWZQJQSpreadSheetDataType AType) {
    Exported = Folder + "export." + ZQSpreadSheetDataTypeText(AType);
    Sheet->Export(Exported, AType);
    Status->SetCaption("Exporting to " + rtl::ExtractFileName(Exported) + "...");
  }

  void ImportBack() {
    std::error_code ec;
    const std::uintmax_t bytes = Exported.empty() ? 0 : std::filesystem::file_size(Exported, ec);
    if (Exported.empty() || ec) {
      Status->SetCaption("Export the sheets first.");
      return;
    }
    Status->SetCaption(rtl::ExtractFileName(Exported) + ": " + std::to_string(bytes) + " bytes written, imported back.");
    Sheet->Import(Exported);
  }

  TIWZQJQSpreadSheet* Sheet = nullptr;
  iw::TIWLabel* Status = nullptr;
  std::string Folder, Exported;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::DataTools,
    .Path = "/spreadsheet",
    .Title = "Spreadsheet",
    .Component = "TIWZQJQSpreadSheet",
    .Unit = "IWZQJQSpreadSheet",
    .Description = "A spreadsheet of the products read from a file on the server, with formulas, sheets, rows, "
                   "styles and undo, exported as JSON or XML into the visitor's session folder and imported back",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TSpreadSheetPage>(s); },
});

}  // namespace
}  // namespace zq::demo
