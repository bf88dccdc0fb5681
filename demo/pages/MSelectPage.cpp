// The mobile select menus page: one control with two menus on the sample
// database's products. Menu 1 (native, single) chooses a category; the
// server refills menu 2 (custom menu, multiple, with a placeholder) with
// that category's products and renders the control again. A line below
// shows the first menu's ItemIndex and the chosen values after each change.
// "Third category" sets the index on the server, "Gift card" selects an
// item whose value holds quotes and brackets, "Read-only" switches menu 2
// between read-only and open, "Disable" the whole control.
#include <string>

#include "demo/DemoData.h"
#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/inputs/IWZQJQMSelect.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The value of the gift card: quotes, a bracket and blanks that would end
/// an unquoted selector.
const char* const kGiftValue = R"(gift "card"] , x)";

class TMSelectPage : public iw::TIWAppForm {
 public:
  explicit TMSelectPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Mobile select menus");
    auto* page = AddDemoPage(this, "SelectPage", this, "Mobile select menus");
    vcl::TWinControl* content = DemoParent(AddDemoContent(this, "SelectContent", page));

    Select = rtl::Create<TIWZQJQMSelect>(this);
    Select->SetName("ProductSelect");
    Select->SetParent(content);
    Select->SetCaption("Products by category");
    Categories = Select->GetSelectBoxList()->Add();
    Categories->GetJQMSelectOptions()->SetCaption("Category");
    Products = Select->GetSelectBoxList()->Add();
    Products->GetJQMSelectOptions()->SetCaption("Products");
    Products->SetMultipleSelection(true);
    Products->GetPlaceholder()->SetEnable(true);
    Products->GetPlaceholder()->SetText("Choose products");
    Products->GetPlaceholder()->SetSelectable(false);

    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement categories(sample, "SELECT DISTINCT category FROM products ORDER BY category");
    while (categories.Step()) {
      const std::string name = categories.ColumnText(0);
      Categories->GetItems()->AddOption(name, name, false);
    }
    FillProducts();
    Categories->GetEvents()->GetOnChange()->SetOnEvent(TIWZQEvent(this, &TMSelectPage::CategoryChanged));
    Products->GetEvents()->GetOnChange()->SetOnEvent(TIWZQEvent(this, &TMSelectPage::ProductsChanged));

    State = DemoMobileText(this, "SelectState", content, "");
    ShowState();
    AddButton("BtnThird", "Third category", content, &TMSelectPage::ThirdCategory);
    AddButton("BtnGift", "Gift card", content, &TMSelectPage::GiftCard);
    AddButton("BtnReadOnly", "Read-only", content, &TMSelectPage::ToggleReadOnly);
    AddButton("BtnDisable", "Disable", content, &TMSelectPage::ToggleEnabled);
  }

 private:
  void AddButton(const char* AName, const char* ACaption, vcl::TWinControl* AParent,
                 void (TMSelectPage::*AHandler)(rtl::TObject*, rtl::TStrings*)) {
    DemoMButton(this, AName, ACaption, AParent, TIWZQEvent(this, AHandler))->Classes =
        "ui-btn ui-btn-inline ui-corner-all ui-mini";
  }

  std::string Category() {
    const int index = Categories->GetEffectiveItemIndex();
    return index >= 0 && index < Categories->ItemCount() ? Categories->GetItems()->GetItem(index)->GetValue() : "";
  }

  /// Menu 2 holds the chosen category's products (the category bound, never
  /// pasted into the statement) and the gift card.
  void FillProducts() {
    TIWZQJQMSelectBoxItems* items = Products->GetItems();
    items->Clear();
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement products(sample, "SELECT name FROM products WHERE category = ?1 ORDER BY name LIMIT 8");
    products.BindText(1, Category());
    while (products.Step()) {
      const std::string name = products.ColumnText(0);
      items->AddOption(name, name, false);
    }
    items->AddOption("Gift card", kGiftValue, false);
  }

  void ShowState() {
    std::string chosen;
    for (int i = 0; i < Products->ItemCount(); ++i) {
      TIWZQJQMSelectBoxItem* item = Products->GetItems()->GetItem(i);
      if (item->GetSelected()) chosen += (chosen.empty() ? "" : ", ") + item->GetValue();
    }
    State->Text = "ItemIndex " + std::to_string(Categories->GetItemIndex_()) + ", category " + Category() +
                  ", products: " + (chosen.empty() ? "none" : chosen);
  }
  void StateChanged() {
    ShowState();
    State->AjaxReRender();
  }

  void CategoryChanged(rtl::TObject*, rtl::TStrings*) {
    FillProducts();
    Select->AjaxReRender();
    StateChanged();
  }
  void ProductsChanged(rtl::TObject*, rtl::TStrings*) { StateChanged(); }
  void ThirdCategory(rtl::TObject*, rtl::TStrings*) {
    Categories->SetItemIndex_(2);
    FillProducts();
    Select->AjaxReRender();
    StateChanged();
  }
  void GiftCard(rtl::TObject*, rtl::TStrings*) {
    if (TIWZQJQMSelectBoxItem* gift = Products->GetItems()->GetItemByValue(kGiftValue)) gift->SetSelected(true);
    StateChanged();
  }
  void ToggleReadOnly(rtl::TObject*, rtl::TStrings*) { Products->SetReadOnly(!Products->GetReadOnly()); }
  void ToggleEnabled(rtl::TObject*, rtl::TStrings*) { Select->SetEnabled(!Select->GetEnabled()); }

  TIWZQJQMSelect* Select = nullptr;
  TIWZQJQMSelectBox* Categories = nullptr;
  TIWZQJQMSelectBox* Products = nullptr;
  TDemoMobileLine* State = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-select",
    .Title = "Mobile select menus",
    .Component = "TIWZQJQMSelect",
    .Unit = "IWZQJQMSelect",
    .Description = "Two select menus in one control: a category chosen natively refills a multiple custom menu of "
                   "products on the server; the index, a quoted value, read-only and enabled state set in callbacks.",
    .Folder = "mobile/inputs",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMSelectPage>(s); },
});

}  // namespace
}  // namespace zq::demo
