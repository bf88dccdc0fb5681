// The Autocomplete page: a fixed list of languages; a server list of fruits
// from OnGetAutoCompleteDataEx (the labels are text, a visitor's term comes
// back as text too); a lookup on customers.company of the sample database,
// matches in bold, whose choice (the customer's id) reaches the server when
// the list closes and shows the customer; and an autocomplete that a button
// disables and enables again. The inputs carry access keys (Alt+L, Alt+F,
// Alt+C).
#include <string>

#include "components/inputs/IWZQJQAutoComplete.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

const char* const kFruits[] = {"Apple",  "Apricot", "Banana", "Blackberry", "Cherry",     "Grape",
                               "Lemon",  "Mango",   "Orange", "Papaya",     "Pineapple",  "Raspberry",
                               "Tangerine"};

class TAutoCompletePage : public iw::TIWAppForm {
 public:
  explicit TAutoCompletePage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Autocomplete");
    ProcessContentFile(DemoThemeSheet());
    Customers = DemoQuery(nullptr, "SELECT id, company FROM customers ORDER BY company");
    Customers->SetFilterOptions({db::foCaseInsensitive});
    Source = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    Source->SetDataSet(Customers.get());

    int top = 20;
    auto row = [&](const char* AName, const std::string& ACaption, char AHotKey) {
      TIWZQJQAutoComplete* a = rtl::Create<TIWZQJQAutoComplete>(this);
      a->SetName(AName);
      a->SetParent(this);
      a->SetBounds(20, top, 300, 52);
      a->SetCaption(ACaption);
      a->SetHotKey(AHotKey);
      top += 60;
      return a;
    };

    TIWZQJQAutoComplete* fixed = row("AcLanguage", "Language (a fixed list):", 'l');
    fixed->GetJQAutoCompleteOptions()->SetSource(
        R"(["ActionScript","Ada","AppleScript","Basic","C","C++","COBOL","Delphi","Erlang","Fortran","Haskell",)"
        R"("Java","JavaScript","Lisp","Pascal","Perl","PHP","Python","Ruby","Scala","Scheme"])");

    TIWZQJQAutoComplete* fruit = row("AcFruit", "Fruit (a list of the server):", 'f');
    fruit->SetOnGetAutoCompleteDataEx(TIWZQJQAutoCompleteGetDataExEvent(this, &TAutoCompletePage::Fruits));

    Company = row("AcCompany", "Customer (customers.company, the id is chosen):", 'c');
    TIWZQAutoCompleteDataLink* link = Company->GetAutoCompleteDataLink();
    link->SetListDataSource(Source);
    link->SetListFieldNames("company");
    link->SetListSelectFieldName("id");
    Company->GetJQAutoCompleteOptions()->SetMinLength(2);
    Company->GetJQAutoCompleteOptions()->SetPopupHeight(240);
    Company->GetJQAutoCompleteOptions()->GetOnClose()->SetOnEvent(TIWZQEvent(this, &TAutoCompletePage::Chosen));
    Chosen_ = AddDemoLabel(this, this, "LblChosen", 340, top - 40, 500, "Nothing chosen yet");

    Disabled = row("AcDisabled", "Disabled until the button enables it:", 0);
    Disabled->GetJQAutoCompleteOptions()->SetSource(R"(["one","two","three"])");
    Disabled->SetEnabled(false);
    Toggle = AddDemoButton(this, "BtnToggle", 340, top - 44, 120, "Enable",
                           TIWZQEvent(this, &TAutoCompletePage::ToggleClicked));
  }

 private:
  void Fruits(rtl::TObject*, const std::string& ATerm, rtl::TStrings* AData) {
    const std::string term = rtl::LowerCase(ATerm);
    for (const char* f : kFruits)
      if (rtl::LowerCase(f).find(term) != std::string::npos) AData->Add(f);
    // The term comes back as text: the widget shows these labels as text.
    if (AData->GetCount() == 0) AData->Add("No fruit matches \"" + ATerm + "\"");
  }

  void Chosen(rtl::TObject*, rtl::TStrings*) {
    const std::string id = Company->GetText();
    // The posted text is bound, never pasted into the statement.
    const db::TSQLiteValue company = Customers->GetConnection()->QueryValue(
        "SELECT company FROM customers WHERE CAST(id AS TEXT) = ?1", {db::TSQLiteValue::FromText(id)});
    Chosen_->SetCaption(company.IsNull() ? "Text: " + id : "Chosen customer " + id + ": " + company.Bytes);
  }

  void ToggleClicked(rtl::TObject*, rtl::TStrings*) {
    Disabled->SetEnabled(!Disabled->GetEnabled());
    Toggle->SetCaption(Disabled->GetEnabled() ? "Disable" : "Enable");
  }

  TDemoQuery Customers;
  db::TDataSource* Source = nullptr;
  TIWZQJQAutoComplete *Company = nullptr, *Disabled = nullptr;
  TIWZQJQButton* Toggle = nullptr;
  iw::TIWLabel* Chosen_ = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Inputs,
    .Path = "/autocomplete",
    .Title = "Autocomplete",
    .Component = "TIWZQJQAutoComplete",
    .Unit = "IWZQJQAutoComplete",
    .Description = "Completions from a fixed list, from a server event and from a lookup on customers.company "
                   "with the matches in bold; a disabled autocomplete enabled by a button",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TAutoCompletePage>(s); },
});

}  // namespace
}  // namespace zq::demo
