// The barcode page: the EAN-13 of a product (twelve digits from its id, the
// check digit added by the plugin) with "Previous" and "Next" redrawing it,
// and a second barcode of the product in the symbology chosen from a list
// (every symbology of the barcode); the output list
// (CSS, SVG, canvas) redraws both. Below, the EAN-13 again in a barcode that
// is a canvas element from the start; "Clear" empties all three.
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "components/basic/IWZQJQButton.h"
#include "components/rich/IWZQJQBarCode.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The symbologies of the list, in its order, with their names.
const struct {
  TIWZQJQBarCodeType Type;
  const char* Name;
} kSymbologies[] = {{jqbcCode128, "Code 128"},           {jqbcCode39, "Code 39"},
                    {jqbcDatamatrix, "Data Matrix"},     {jqbcINT25, "Interleaved 2 of 5"},
                    {jqbcCode93, "Code 93"},             {jqbcCodabar, "Codabar"},
                    {jqbcEAN8, "EAN-8"},                 {jqbcEAN13, "EAN-13"},
                    {jqbcCode11, "Code 11"},             {jqbcSTD25, "Standard 2 of 5"},
                    {jqbcMSI, "MSI"}};
/// The outputs of the list, in its order.
const TIWZQJQBarCodeOuput kOutputs[] = {jqbcoCSS, jqbcoSVG, jqbcoCanvas};

class TBarCodePage : public iw::TIWAppForm {
 public:
  explicit TBarCodePage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("BarCode");
    ProcessContentFile(DemoThemeSheet());
    Products = DemoQuery(nullptr, "SELECT id, name FROM products ORDER BY id LIMIT 20");

    Info = AddDemoLabel(this, this, "LblProduct", 20, 20, 290, "");
    Product = AddBarCode("BcProduct", 20, 50, 260, 80);
    Product->SetBarcodeType(jqbcEAN13);
    AddButton("BtnPrev", 20, 150, "Previous");
    AddButton("BtnNext", 120, 150, "Next");
    AddButton("BtnClear", 220, 150, "Clear");

    AddDemoLabel(this, this, "LblSymbology", 320, 20, 90, "Symbology:");
    std::vector<const char*> names;
    for (const auto& symbology : kSymbologies) names.push_back(symbology.Name);
    Symbology = AddList("CmbSymbology", 420, 18, "Symbology", names);
    AddDemoLabel(this, this, "LblOutput", 320, 50, 90, "Output:");
    Output = AddList("CmbOutput", 420, 48, "Output", {"CSS", "SVG", "Canvas"});
    Shown = AddDemoLabel(this, this, "LblShown", 20, 200, 640, "");
    Sample = AddBarCode("BcSample", 20, 230, 640, 80);
    AddDemoLabel(this, this, "LblCanvas", 20, 330, 640, "The product's EAN-13 in a canvas element:");
    Canvas = AddBarCode("BcCanvas", 20, 360, 260, 80);
    Canvas->SetBarcodeType(jqbcEAN13);
    Canvas->GetJQBarCodeOptions()->SetOutput(jqbcoCanvas);
    ShowRecord(false);
  }

 private:
  TIWZQJQBarCode* AddBarCode(const char* AName, int ALeft, int ATop, int AWidth, int AHeight) {
    auto* b = rtl::Create<TIWZQJQBarCode>(this);
    b->SetName(AName);
    b->SetParent(this);
    b->SetBounds(ALeft, ATop, AWidth, AHeight);
    // Two pixels a module: the bars stay sharp at any zoom of the page.
    b->GetJQBarCodeOptions()->SetBarWidth(2);
    b->GetJQBarCodeOptions()->SetModuleSize(4);
    return b;
  }

  void AddButton(const char* AName, int ALeft, int ATop, const std::string& ACaption) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    b->SetName(AName);
    b->SetParent(this);
    b->SetBounds(ALeft, ATop, 90, 30);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TBarCodePage::ButtonClicked));
  }

  iw::TIWComboBox* AddList(const char* AName, int ALeft, int ATop, const std::string& AHint,
                           const std::vector<const char*>& AItems) {
    auto* list = rtl::Create<iw::TIWComboBox>(this);
    list->SetName(AName);
    list->SetParent(this);
    list->SetBounds(ALeft, ATop, 200, 24);
    list->SetHint(AHint);
    for (const char* item : AItems) list->GetItems()->Add(item);
    list->SetItemIndex(0);
    list->SetOnAsyncChange(iw::TIWAsyncEvent(this, &TBarCodePage::ListChanged));
    return list;
  }

  /// The product's number: "200" (a number for use inside a company) and its id in nine digits.
  std::string ProductNumber() {
    char digits[16];
    std::snprintf(digits, sizeof digits, "200%09d", Products->FieldByName("id")->GetAsInteger());
    return digits;
  }

  void ShowRecord(bool AReload) {
    const std::string name = Products->FieldByName("name")->GetAsString();
    Info->SetCaption(std::to_string(Products->FieldByName("id")->GetAsInteger()) + ": " + name + " (" +
                     ProductNumber() + ")");
    Product->DataEAN13()->SetCode(ProductNumber());
    Canvas->DataEAN13()->SetCode(ProductNumber());
    ShowSample();
    if (AReload) {
      Product->Reload();
      Sample->Reload();
      Canvas->Reload();
    }
  }

  /// The product in the listed symbology: its name in Code 128 and Data
  /// Matrix, its number in the others (Code 39 has no lower-case letters),
  /// between the start and stop letters of Codabar, and in EAN-8 the "20"
  /// and the id in five digits.
  void ShowSample() {
    int index = Symbology->GetItemIndex();
    if (index < 0 || index >= static_cast<int>(std::size(kSymbologies))) index = 0;
    const TIWZQJQBarCodeType type = kSymbologies[index].Type;
    Sample->SetBarcodeType(type);
    std::string code = ProductNumber();
    if (type == jqbcCode128 || type == jqbcDatamatrix) {
      code = Products->FieldByName("name")->GetAsString();
    } else if (type == jqbcCodabar) {
      code = "A" + code + "B";
    } else if (type == jqbcEAN8) {
      char digits[16];
      std::snprintf(digits, sizeof digits, "20%05d", Products->FieldByName("id")->GetAsInteger() % 100000);
      code = digits;
    }
    static_cast<TIWZQJQBarCodeTypeDataCommon*>(Sample->GetData())->SetCode(code);
    Shown->SetCaption(Symbology->ItemCaption(index) + ": " + code);
  }

  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    if (name == "BtnClear") {
      for (TIWZQJQBarCode* b : {Product, Sample, Canvas}) b->Clear();
      return;
    }
    if (name == "BtnNext") {
      Products->Next();
      if (Products->GetEof()) Products->Last();
    } else {
      Products->Prior();
    }
    ShowRecord(true);
  }

  void ListChanged(rtl::TObject*, rtl::TStringList*) {
    const int index = Output->GetItemIndex();
    const TIWZQJQBarCodeOuput output = kOutputs[index >= 0 && index < 3 ? index : 0];
    Product->GetJQBarCodeOptions()->SetOutput(output);
    Sample->GetJQBarCodeOptions()->SetOutput(output);
    ShowRecord(true);
  }

  TDemoQuery Products;
  TIWZQJQBarCode *Product = nullptr, *Sample = nullptr, *Canvas = nullptr;
  iw::TIWComboBox *Symbology = nullptr, *Output = nullptr;
  iw::TIWLabel *Info = nullptr, *Shown = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/barcode",
    .Title = "BarCode",
    .Component = "TIWZQJQBarCode",
    .Unit = "IWZQJQBarCode",
    .Description = "The EAN-13 of a product redrawn by previous and next, and the product in any of eleven "
                   "symbologies (Code 128, Code 39, Data Matrix, ...), drawn as CSS bars, SVG or into a canvas, and "
                   "cleared by the server.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TBarCodePage>(s); },
});

}  // namespace
}  // namespace zq::demo
