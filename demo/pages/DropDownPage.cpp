// The Drop-down page: a single choice of the eight product categories with a
// placeholder; a multiple choice of the products grouped by category (both
// from the sample database), required; sortable free tags on a hidden input;
// a required drop-down that must be filled before Save is accepted (the two
// required ones share the page form's validator; a refused Save marks them); buttons
// that disable the category drop-down, choose "Dairy" in it and put texts
// with quotes and markup into the tags during a callback; a label with the
// server's Val, Text and SelectedValues of each.
#include <string>
#include <vector>

#include "components/inputs/IWZQJQDropDown.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TDropDownPage : public iw::TIWAppForm {
 public:
  explicit TDropDownPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Drop-down");
    ProcessContentFile(DemoThemeSheet());
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);

    AddDemoLabel(this, this, "LblCategory", 20, 20, 300, "Category (single, with a placeholder):");
    Category = Add("DDCATEGORY", 20, 44, 260);
    Category->GetJQDropDownOptions()->SetPlaceholder("Choose a category");
    Category->GetJQDropDownOptions()->SetAllowClear(true);
    db::TSQLiteStatement categories(sample, "SELECT DISTINCT category FROM products ORDER BY category");
    std::vector<std::string> names;
    while (categories.Step()) {
      names.push_back(categories.Column(0).Bytes);
      Category->GetItems()->AddOption(names.back(), names.back());
    }

    AddDemoLabel(this, this, "LblProducts", 320, 20, 400, "Products (multiple, grouped by category):");
    Products = Add("DDPRODUCTS", 320, 44, 420);
    Products->GetJQDropDownOptions()->SetMultiple(true);
    Products->GetJQDropDownOptions()->SetPlaceholder("Choose products");
    Products->GetJQDropDownOptions()->SetPopupHeight(240);
    for (const std::string& n : names) Products->GetGroups()->AddGroup(n, n);
    db::TSQLiteStatement products(sample, "SELECT id, name, category FROM products ORDER BY category, name");
    while (products.Step()) {
      const std::string category = products.Column(2).Bytes;
      int group = Products->GetGroups()->GetIndexByName(category);
      Products->GetItems()->AddOption(products.Column(1).Bytes, std::to_string(products.Column(0).Int), false, group);
    }

    // Two validated drop-downs share the page's form and its validator.
    Require(Products, "Choose at least one product");

    AddDemoLabel(this, this, "LblTags", 20, 100, 300, "Tags (free text, drag to sort):");
    Tags = Add("DDTAGS", 20, 124, 260);
    TIWZQJQDropDownOptions* tags = Tags->GetJQDropDownOptions();
    tags->SetAttachTo(jqddatInput);
    tags->SetMultiple(true);
    tags->SetSortable(true);
    tags->SetTags(R"(["urgent","gift","fragile","express"])");
    tags->GetTokenSeparators()->Add(",");
    tags->SetPlaceholder("Add tags");

    AddDemoLabel(this, this, "LblCountry", 320, 100, 400, "Ship to (required before Save):");
    Country = Add("DDCOUNTRY", 320, 124, 260);
    Country->GetJQDropDownOptions()->SetPlaceholder("Choose a country");
    for (const char* c : {"Austria", "Belgium", "Denmark", "France", "Germany", "Italy", "Spain"})
      Country->GetItems()->AddOption(c, c);
    Require(Country, "Please choose a country");
    AddDemoButton(this, "BTNSAVE", 600, 122, 80, "Save", TIWZQEvent(this, &TDropDownPage::SaveClicked));

    Toggle = AddDemoButton(this, "BTNTOGGLE", 20, 190, 120, "Disable", TIWZQEvent(this, &TDropDownPage::ToggleClicked));
    AddDemoButton(this, "BTNDAIRY", 150, 190, 120, "Choose Dairy", TIWZQEvent(this, &TDropDownPage::DairyClicked));
    AddDemoButton(this, "BTNTRICKY", 280, 190, 150, "Tricky tags", TIWZQEvent(this, &TDropDownPage::TrickyClicked));
    AddDemoButton(this, "BTNREAD", 440, 190, 120, "Read", TIWZQEvent(this, &TDropDownPage::ReadClicked));
    Values = AddDemoLabel(this, this, "LBLVALUES", 20, 240, 900, "Nothing read yet");
    Saved = AddDemoLabel(this, this, "LBLSAVED", 20, 270, 900, "Not saved");
  }

 private:
  TIWZQJQDropDown* Add(const char* AName, int ALeft, int ATop, int AWidth) {
    auto* d = rtl::Create<TIWZQJQDropDown>(this);
    d->SetName(AName);
    d->SetParent(this);
    d->SetBounds(ALeft, ATop, AWidth, 30);
    return d;
  }

  static void Require(TIWZQJQDropDown* ADropDown, const std::string& AMessage) {
    TIWZQJQDropDownValidateOptions* v = ADropDown->GetJQValidateOptions();
    v->SetEnable(true);
    TIWZQJQValidateOptionsRule* rule = v->GetRules()->Add();
    rule->SetRule(jqvorvRequired);
    rule->SetErrorMessage(AMessage);
  }

  void ToggleClicked(rtl::TObject*, rtl::TStrings*) {
    Category->SetEnabled(!Category->GetEnabled());
    Toggle->SetCaption(Category->GetEnabled() ? "Disable" : "Enable");
  }

  void DairyClicked(rtl::TObject*, rtl::TStrings*) { Category->SetVal("Dairy"); }

  void TrickyClicked(rtl::TObject*, rtl::TStrings*) {
    Tags->SetVal(R"(say "hi",it's,</script>,<img src=x onerror=alert(1)>)");
  }

  void ReadClicked(rtl::TObject*, rtl::TStrings*) {
    std::string products;
    for (int i = 0; i < Products->GetSelectedCount(); ++i) {
      TIWZQJQDropDownItem* item = Products->GetSelectedItems(i);
      products += (i ? "; " : "") + Products->GetSelectedValues(i) + "=" + (item ? item->GetCaption() : "?");
    }
    Values->SetCaption("category: index=" + std::to_string(Category->GetSelectedIndex()) + " val=" +
                       Category->GetVal() + " text=" + Category->GetText() + " | products: " + products +
                       " | tags: " + Tags->GetVal());
  }

  void SaveClicked(rtl::TObject*, rtl::TStrings*) {
    // The browser's verdict arrives with the click; the server checks the value itself too.
    const bool valid = Country->GetJQValidateOptions()->GetIsValid() && !Country->GetVal().empty();
    Saved->SetCaption(valid ? "Saved: ship to " + Country->GetVal() : "Not saved: choose a country first");
    // A refused save marks the fields the form's check finds wrong, with their messages.
    if (!valid) Country->GetJQValidateOptions()->Validate(false);
  }

  TIWZQJQDropDown *Category = nullptr, *Products = nullptr, *Tags = nullptr, *Country = nullptr;
  TIWZQJQButton* Toggle = nullptr;
  iw::TIWLabel *Values = nullptr, *Saved = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::ChoiceAndLists,
    .Path = "/dropdown",
    .Title = "Drop-down",
    .Component = "TIWZQJQDropDown",
    .Unit = "IWZQJQDropDown",
    .Description = "Searchable drop-downs: product categories with a placeholder, products grouped by category, "
                   "sortable free tags and a required choice checked before Save",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TDropDownPage>(s); },
});

}  // namespace
}  // namespace zq::demo
