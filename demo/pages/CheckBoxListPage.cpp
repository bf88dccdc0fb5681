// The Check-box list page: the customers' countries from the sample database
// in a list with a filter box, and a label that counts the customers of the
// checked countries whenever the menu closes (or all are checked or
// unchecked); buttons that check all countries, disable and enable the list
// and rename an item during a callback; the products grouped by category in a
// second list; a third list whose first value holds quotes, a bracket and a
// "^", with a label of the values the server holds.
#include <map>
#include <vector>
#include <string>

#include "components/inputs/IWZQJQCheckBoxList.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The value of the odd item: quotes, a bracket and the separator.
const char* const kOddValue = "it's \"odd\" [1]^2";

// The table is built once, on the first call. A code it lacks comes back unchanged, so a country
// new to the database still gets a readable item: "DE" gives "Germany", "NL" gives "NL".
std::string CountryName(const std::string& ACode) {
  static const std::map<std::string, std::string> names = {
      {"AT", "Austria"}, {"BR", "Brazil"},      {"CA", "Canada"},         {"CH", "Switzerland"}, {"CZ", "Czechia"},
      {"DE", "Germany"}, {"ES", "Spain"},       {"FR", "France"},         {"GB", "United Kingdom"},
      {"IE", "Ireland"}, {"IT", "Italy"},       {"JP", "Japan"},          {"MX", "Mexico"},      {"NO", "Norway"},
      {"PL", "Poland"},  {"PT", "Portugal"},    {"SE", "Sweden"},         {"US", "United States"}};
  auto it = names.find(ACode);
  return it == names.end() ? ACode : it->second;
}

// The constructor builds the lists and hooks the events. The handlers ignore their arguments and
// read the items' selected state afresh, so they keep no state of their own between callbacks.
class TCheckBoxListPage : public iw::TIWAppForm {
 public:
  explicit TCheckBoxListPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Check-box list");
    ProcessContentFile(DemoThemeSheet());
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);

    AddDemoLabel(this, this, "LblCountriesTitle", 20, 20, 280, "Customers' countries (with a filter):");
    Countries = Add("CLCOUNTRIES", 20, 44, 260);
    TIWZQJQCheckBoxListOptions* o = Countries->GetJQCheckBoxListOptions();
    o->SetFilter(true);
    o->GetFilterOptions()->SetPlaceholder("Country");
    o->SetNoneSelectedText("Choose countries");
    o->SetHeight(240);
    db::TSQLiteStatement countries(sample, "SELECT DISTINCT country FROM customers ORDER BY country");
    // The name becomes the caption and the code the value. CountCustomers binds the values against
    // customers.country, so they must stay codes. Items stand in code order, not name order: "CH"
    // (Switzerland) comes before "CZ" (Czechia).
    while (countries.Step()) {
      const std::string code = countries.Column(0).Bytes;
      Countries->GetItems()->AddItem(CountryName(code), code);
    }
    // One handler serves all three events, because it recounts from the items and need not know
    // which event came.
    const TIWZQEvent count(this, &TCheckBoxListPage::CountCustomers);
    o->GetOnClose()->SetOnEvent(count);
    o->GetOnCheckall()->SetOnEvent(count);
    o->GetOnUncheckall()->SetOnEvent(count);
    Counted = AddDemoLabel(this, this, "LBLCOUNT", 20, 80, 600, "No country checked");

    AddDemoLabel(this, this, "LblProductsTitle", 320, 20, 300, "Products (grouped by category):");
    Products = Add("CLPRODUCTS", 320, 44, 300);
    Products->GetJQCheckBoxListOptions()->SetNoneSelectedText("Choose products");
    Products->GetJQCheckBoxListOptions()->SetSelectedList("3");
    db::TSQLiteStatement categories(sample, "SELECT DISTINCT category FROM products ORDER BY category");
    // Maps each category to its group's index. The groups have to exist before the products are
    // added, since AddItem takes that index.
    std::map<std::string, int> groups;
    while (categories.Step()) {
      const std::string category = categories.Column(0).Bytes;
      groups[category] = Products->GetGroups()->AddGroup(category)->GetIndex();
    }
    // Both queries read the same table, so each category found here is already a key. For a
    // missing key the lookup would insert 0 and put the product under index 0.
    db::TSQLiteStatement products(sample, "SELECT id, name, category FROM products ORDER BY category, name");
    while (products.Step())
      Products->GetItems()->AddItem(products.Column(1).Bytes, std::to_string(products.Column(0).Int),
                                    groups[products.Column(2).Bytes]);

    AddDemoLabel(this, this, "LblOddTitle", 660, 20, 260, "Values with quotes and \"^\":");
    Odd = Add("CLODD", 660, 44, 220);
    Odd->GetItems()->AddItem("Odd value", kOddValue);
    Odd->GetItems()->AddItem("Plain value", "plain");
    Odd->GetJQCheckBoxListOptions()->GetOnClose()->SetOnEvent(TIWZQEvent(this, &TCheckBoxListPage::ShowOdd));
    OddValues = AddDemoLabel(this, this, "LBLODD", 660, 80, 400, "Checked: none");

    AddDemoButton(this, "BTNCHECKALL", 20, 120, 110, "Check all", TIWZQEvent(this, &TCheckBoxListPage::CheckAllClicked));
    Toggle = AddDemoButton(this, "BTNTOGGLE", 140, 120, 110, "Disable", TIWZQEvent(this, &TCheckBoxListPage::ToggleClicked));
    AddDemoButton(this, "BTNRENAME", 260, 120, 130, "Rename first", TIWZQEvent(this, &TCheckBoxListPage::RenameClicked));
    AddDemoButton(this, "BTNREAD", 400, 120, 110, "Read", TIWZQEvent(this, &TCheckBoxListPage::ReadClicked));
    Read = AddDemoLabel(this, this, "LBLREAD", 20, 160, 900, "Nothing read yet");
  }

 private:
  TIWZQJQCheckBoxList* Add(const char* AName, int ALeft, int ATop, int AWidth) {
    auto* l = rtl::Create<TIWZQJQCheckBoxList>(this);
    l->SetName(AName);
    l->SetParent(this);
    l->SetBounds(ALeft, ATop, AWidth, 26);
    return l;
  }

  // Joins the values in item order, not in the order of the clicks: with Austria and Germany
  // checked the result is "AT, DE". With nothing checked it is empty, and callers that want a word
  // for that supply it themselves.
  static std::string CheckedValues(TIWZQJQCheckBoxList* AList) {
    std::string out;
    for (int i = 0; i < AList->GetItems()->GetCount(); ++i)
      if (TIWZQJQCheckBoxItem* item = AList->GetItems()->GetItem(i); item->GetSelected())
        out += (out.empty() ? "" : ", ") + item->GetValue();
    return out;
  }

  // Collects the checked codes together with one "?" per code, so that the two always match in
  // number: three codes give "?,?,?".
  void CountCustomers(rtl::TObject*, rtl::TStrings*) {
    std::string marks;
    std::vector<std::string> codes;
    for (int i = 0; i < Countries->GetItems()->GetCount(); ++i)
      if (TIWZQJQCheckBoxItem* item = Countries->GetItems()->GetItem(i); item->GetSelected()) {
        codes.push_back(item->GetValue());
        marks += marks.empty() ? "?" : ",?";
      }
    // With no codes there is nothing to count, so the label returns to its starting text and no
    // database is opened.
    if (codes.empty()) {
      Counted->SetCaption("No country checked");
      return;
    }
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    // Just the question marks enter the SQL text; the codes themselves are bound below.
    db::TSQLiteStatement count(sample, "SELECT COUNT(*) FROM customers WHERE country IN (" + marks + ")");
    // SQL parameters are numbered from 1, the vector from 0, so codes[0] goes to parameter 1.
    for (std::size_t i = 0; i < codes.size(); ++i) count.BindText(static_cast<int>(i) + 1, codes[i]);
    // COUNT(*) without GROUP BY yields exactly one row, even when no customer matches, so a single
    // step is enough. It must come before the column is read.
    count.Step();
    Counted->SetCaption(std::to_string(Countries->GetSelectedCount()) + " countries checked (" +
                        CheckedValues(Countries) + "): " + std::to_string(count.Column(0).Int) + " customers");
  }

  void ShowOdd(rtl::TObject*, rtl::TStrings*) {
    const std::string values = CheckedValues(Odd);
    OddValues->SetCaption("Checked: " + (values.empty() ? std::string("none") : values));
  }

  // Changes the list and writes no label here; the count is refreshed when CountCustomers runs.
  void CheckAllClicked(rtl::TObject*, rtl::TStrings*) { Countries->CheckAll(); }

  // The state is flipped first and then read back, so the caption names what the next click will
  // do: a list just disabled shows "Enable".
  void ToggleClicked(rtl::TObject*, rtl::TStrings*) {
    Countries->SetEnabled(!Countries->GetEnabled());
    Toggle->SetCaption(Countries->GetEnabled() ? "Disable" : "Enable");
  }

  // Replaces the caption and leaves the value alone, so counting and CheckedValues still work with
  // the code. The list must hold at least one item, and the fixed text assumes that "AT" sorts
  // first.
  void RenameClicked(rtl::TObject*, rtl::TStrings*) {
    Countries->GetItems()->GetItem(0)->SetCaption("<b>Austria</b> & Co");
  }

  // Shows the server's state of all three lists in one line. With two countries checked and
  // nothing else it reads "countries: 2 [AT, DE] | products: 0 [] | odd: []".
  void ReadClicked(rtl::TObject*, rtl::TStrings*) {
    Read->SetCaption("countries: " + std::to_string(Countries->GetSelectedCount()) + " [" + CheckedValues(Countries) +
                     "] | products: " + std::to_string(Products->GetSelectedCount()) + " [" +
                     CheckedValues(Products) + "] | odd: [" + CheckedValues(Odd) + "]");
  }

  // Set in the constructor and used by the handlers without a null check, so a list or label added
  // here must be created there too.
  TIWZQJQCheckBoxList *Countries = nullptr, *Products = nullptr, *Odd = nullptr;
  TIWZQJQButton* Toggle = nullptr;
  iw::TIWLabel *Counted = nullptr, *OddValues = nullptr, *Read = nullptr;
};

// Initialising this constant is what registers the page, before any request needs it; the value is
// not read in this file. The lambda creates a new form on each call, so forms share no fields.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::ChoiceAndLists,
    .Path = "/checkboxlist",
    .Title = "Check-box list",
    .Component = "TIWZQJQCheckBoxList",
    .Unit = "IWZQJQCheckBoxList",
    .Description = "Drop-down menus of check boxes: the customers' countries with a filter and their customers "
                   "counted on close, products grouped by category, values holding quotes and \"^\"",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TCheckBoxListPage>(s); },
});

}  // namespace
}  // namespace zq::demo
