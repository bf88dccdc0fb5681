// The Multi-select page: the 120 products of the sample database in two
// lists, grouped by category, each with its picture as its icon; a label
// shows the server's SelectedItems after a callback; buttons show the
// widget's texts in German, in French or as custom texts; the change event's
// server handler counts the selected products after every move. A second
// multi-select finds the customers' companies while the user types: its
// search handler asks the sample database with the typed text bound as a
// parameter. A check-box list of the categories stands beside them, as both
// widgets share the name "multiselect".
#include <string>

#include "components/inputs/IWZQJQCheckBoxList.h"
#include "components/inputs/IWZQJQMultiSelect.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/Streams.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The companies a search answers at most.
constexpr int kMaxCompanies = 25;

/// `AText` as a LIKE pattern that finds it anywhere, its wildcards taken literally.
std::string ContainsPattern(const std::string& AText) {
  // Puts a backslash before each wildcard and wraps the result in percent signs: 50%_a becomes
  // %50\%\_a%. An empty text gives %%, which matches every company that is not NULL.
  std::string p = "%";
  for (char c : AText) {
    // The backslash is escaped as well, because it is the escape character named in the query of
    // FindCompanies. Left alone, a typed backslash would act on the character after it.
    if (c == '%' || c == '_' || c == '\\') p += '\\';
    p += c;
  }
  return p + "%";
}

// The constructor loads groups, products and pictures once; after that the clicks work on the
// items held in Products and do not query again. The customer list goes the other way: it gets no
// items here and asks FindCompanies for each search.
class TMultiSelectPage : public iw::TIWAppForm {
 public:
  explicit TMultiSelectPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Multi-select");
    ProcessContentFile(DemoThemeSheet());
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);

    AddDemoLabel(this, this, "LblProductsTitle", 20, 20, 700,
                 "Products by category: click a product to move it, or drag it to the other list.");
    Products = Add("MSPRODUCTS", 20, 44, 720, 320);
    Products->SetCaption("Products of the sample database");
    Products->GetJQMultiSelectOptions()->SetSearchField(jqmsosfTrue);
    // The groups have to exist before the products are read, because each product looks up its
    // group's index below.
    db::TSQLiteStatement categories(sample, "SELECT DISTINCT category FROM products ORDER BY category");
    while (categories.Step()) {
      TIWZQJQMultiSelectGroup* group = Products->GetGroups()->Add();
      group->SetLabel_(categories.Column(0).Bytes);
      // The name is what GetIndexByName searches; the label is the text that the check-box list
      // reads later. Both hold the category, so the product rows can find their group by it.
      group->SetName(categories.Column(0).Bytes);
    }
    // Sorting by category first keeps the items in the same order as the groups; within a group
    // they run by name.
    db::TSQLiteStatement products(sample, "SELECT id, name, category, picture FROM products ORDER BY category, name");
    while (products.Step()) {
      TIWZQJQMultiSelectItem* item =
          Products->GetItems()->AddOption(products.Column(1).Bytes, std::to_string(products.Column(0).Int));
      item->SetGroupIndex(Products->GetGroups()->GetIndexByName(products.Column(2).Bytes));
      const std::string bytes = products.Column(3).Bytes;
      // A product without a picture keeps its item and gets no icon. The icon is the last step of
      // the loop; anything added below this line would be skipped for such products too.
      if (bytes.empty()) continue;
      rtl::TBytesStream stream(rtl::TBytes(bytes.begin(), bytes.end()));
      item->GetIcon()->GetPicture()->LoadFromStream(stream);
    }
    AddDemoButton(this, "BTNSHOW", 20, 376, 140, "Show selection", TIWZQEvent(this, &TMultiSelectPage::ShowClicked));
    AddDemoButton(this, "BTNGERMAN", 170, 376, 100, "German", TIWZQEvent(this, &TMultiSelectPage::GermanClicked));
    AddDemoButton(this, "BTNFRENCH", 280, 376, 100, "French", TIWZQEvent(this, &TMultiSelectPage::FrenchClicked));
    AddDemoButton(this, "BTNCUSTOM", 390, 376, 130, "Custom texts", TIWZQEvent(this, &TMultiSelectPage::CustomClicked));
    Selection = AddDemoLabel(this, this, "LBLSELECTION", 20, 414, 440, "SelectedItems: none");
    // The server's change handler sees the flags the move set.
    Products->GetJQMultiSelectOptions()->GetOnMultiSelectChange()->SetOnEvent(
        TIWZQEvent(this, &TMultiSelectPage::ProductsMoved));
    Moved = AddDemoLabel(this, this, "LBLMOVED", 470, 414, 450, "No move yet");

    AddDemoLabel(this, this, "LblCustomersTitle", 20, 450, 580,
                 "Customers: type letters or digits to fetch matching companies.");
    Customers = Add("MSCUSTOMERS", 20, 474, 560, 220);
    Customers->GetJQMultiSelectOptions()->SetSearchField(jqmsosfTrue);
    Customers->GetJQMultiSelectOptions()->SetSearchDelay(200);
    // The typed text reaches FindCompanies through this event, and the array it fills goes back as
    // the options.
    Customers->SetOnGetMultiSelectData(TIWZQJQMultiSelectGetDataEvent(this, &TMultiSelectPage::FindCompanies));

    AddDemoLabel(this, this, "LblCategoriesTitle", 620, 450, 300, "A check-box list beside them:");
    Categories = rtl::Create<TIWZQJQCheckBoxList>(this);
    Categories->SetName("CLCATEGORIES");
    Categories->SetParent(this);
    Categories->SetBounds(620, 474, 240, 26);
    Categories->GetJQCheckBoxListOptions()->SetNoneSelectedText("Choose categories");
    // Reuses the labels of the groups loaded above instead of asking the database again, so this
    // loop must come after the one that fills them.
    for (int g = 0; g < Products->GetGroups()->GetCount(); ++g) {
      const std::string& category = Products->GetGroups()->GetItem(g)->GetLabel_();
      Categories->GetItems()->AddItem(category, category);
    }
  }

 private:
  // Creates a list with the page as its parent. Both lists share this; search, data and events are
  // set by the caller.
  TIWZQJQMultiSelect* Add(const char* AName, int ALeft, int ATop, int AWidth, int AHeight) {
    auto* m = rtl::Create<TIWZQJQMultiSelect>(this);
    m->SetName(AName);
    m->SetParent(this);
    m->SetBounds(ALeft, ATop, AWidth, AHeight);
    return m;
  }

  void ShowClicked(rtl::TObject*, rtl::TStrings*) {
    TZQStringList* selected = Products->GetSelectedItems();
    // Returns early so that an empty selection reads "none" and not an empty pair of brackets.
    if (selected->GetCount() == 0) {
      Selection->SetCaption("SelectedItems: none");
      return;
    }
    std::string names;
    // Each entry is an item's index written as text, not a product id: the entries 0 and 2 give
    // the captions of the first and the third item, joined with a comma. An entry that is not a
    // number adds no name, though the label still shows it in the comma text.
    for (int i = 0; i < selected->GetCount(); ++i) {
      int index = -1;
      if (!rtl::TryStrToInt(selected->Get(i), index) || index >= Products->GetItems()->GetCount()) continue;
      names += (names.empty() ? "" : ", ") + Products->GetItems()->GetItem(index)->GetCaption();
    }
    Selection->SetCaption("SelectedItems: " + selected->GetCommaText() + " (" + names + ")");
  }

  // Counts the selected flags of all items afresh instead of keeping a running total, so the
  // number cannot drift from the items when one move changes several of them.
  void ProductsMoved(rtl::TObject*, rtl::TStrings*) {
    int selected = 0;
    for (int i = 0; i < Products->GetItems()->GetCount(); ++i)
      if (Products->GetItems()->GetItem(i)->GetSelected()) ++selected;
    Moved->SetCaption("Moved: " + std::to_string(selected) + " products selected on the server");
  }

  // The locale is set on Products only; the customer list keeps its own texts.
  void GermanClicked(rtl::TObject*, rtl::TStrings*) { Products->SetLocale(jqmsolDE); }
  void FrenchClicked(rtl::TObject*, rtl::TStrings*) { Products->SetLocale(jqmsolFR); }

  void CustomClicked(rtl::TObject*, rtl::TStrings*) {
    // The texts are filled in first and switched on by SetCustomLocale at the end. Nil is for an
    // empty selection, and the other counts have a singular and a plural form, with {count}
    // marking the place of the number.
    TIWZQJQMultiSelectCustomLocalOpts* texts = Products->GetJQCustomLocal()->GetStrings();
    texts->SetItemsSelectedNil("Nothing in the basket");
    texts->SetItemsSelected("{count} product in the basket");
    texts->SetItemsSelectedPlural("{count} products in the basket");
    texts->SetItemsAvailable("{count} product on the shelf");
    texts->SetItemsAvailablePlural("{count} products on the shelf");
    texts->SetSelectAll("Take them all");
    texts->SetDeselectAll("Put them all back");
    Products->SetCustomLocale();
  }

  /// The companies holding the typed text, as the built-in search script reads them.
  void FindCompanies(rtl::TObject*, const std::string& ATerm, ISuperObject& AJSon) {
    // The array is made before the query runs, so a search without a match answers an empty list
    // and not a null object.
    AJSon = ISuperObject(new TSuperObject(stArray));
    // Opens a connection for each search, as the one in the constructor is a local variable that
    // ended with it.
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    // Grouping gives one option per company name, with the lowest id as its value: customers 7 and
    // 12 of the same company appear once, as 7. Only the constant limit is joined into the SQL;
    // the typed text is bound. By default SQLite's LIKE ignores case for ASCII letters only.
    db::TSQLiteStatement find(sample, "SELECT MIN(id), company FROM customers WHERE company LIKE ?1 ESCAPE '\\' "
                                      "GROUP BY company ORDER BY company LIMIT " + std::to_string(kMaxCompanies));
    find.BindText(1, ContainsPattern(ATerm));
    while (find.Step()) {
      // A new object for each row, because the array takes one element per company.
      ISuperObject company(new TSuperObject(stObject));
      company->AsObject()->PutS("value", std::to_string(find.Column(0).Int));
      company->AsObject()->PutS("text", find.Column(1).Bytes);
      AJSon->AsArray()->Add(company);
    }
  }

  // Null until the constructor has created them. The handlers use them without a test, as they are
  // reached only through controls of the finished page.
  TIWZQJQMultiSelect *Products = nullptr, *Customers = nullptr;
  TIWZQJQCheckBoxList* Categories = nullptr;
  iw::TIWLabel *Selection = nullptr, *Moved = nullptr;
};

// Initialising this constant registers the page. The anonymous namespace and const keep the name
// local to this file, so other pages can use the same one.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::ChoiceAndLists,
    .Path = "/multiselect",
    .Title = "Multi-select",
    .Component = "TIWZQJQMultiSelect",
    .Unit = "IWZQJQMultiSelect",
    .Description = "Two lists to move options between: the products grouped by category with their pictures, "
                   "German, French or custom texts, and the customers' companies searched on the server",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMultiSelectPage>(s); },
});

}  // namespace
}  // namespace zq::demo
