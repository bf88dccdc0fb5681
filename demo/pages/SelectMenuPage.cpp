// The Select menu page: a select menu Ex bound to orders.status of the
// session's own copy of a few orders, with record buttons; a grouped menu of
// products by category in the "popup" style, each product with its picture
// as icon and its unit price as a data attribute, listed in product order so
// that the page shows them group after group in another order; buttons that
// open it, choose by value, add an option (quotes and "</script>" in its
// text), disable a group and change the caption during a callback; a click
// on the menu's button reaches the server through its DOM events.
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/inputs/IWZQJQComboBox.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/Streams.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The session's own copy of the first orders (id, status).
std::shared_ptr<db::TSQLiteConnection> CopyOfOrders() {
  // An in-memory SQLite database exists only while its connection is open, so the pointer returned
  // here is what keeps the copied rows alive.
  auto copy = db::TSQLiteConnection::Open(":memory:");
  copy->ExecuteScript("CREATE TABLE orders (id INTEGER PRIMARY KEY, status VARCHAR(12));");
  auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  // The copy cannot see the sample's tables, so rows travel one at a time as bound parameters:
  // column 0 becomes ?1 (id) and column 1 becomes ?2 (status), with no quoting of the text.
  db::TSQLiteStatement select(sample, "SELECT id, status FROM orders ORDER BY id LIMIT 12");
  while (select.Step()) copy->Execute("INSERT INTO orders VALUES (?1, ?2)", {select.Column(0), select.Column(1)});
  return copy;
}

// Either quote could end a script string and the closing tag could end the script block if this
// text reached the page unescaped.
const char* const kAdded = "a\"b'c</script>";

// The constructor builds every control once; later callbacks change the same objects through the
// member pointers. ButtonClicked is the hub: it runs the action belonging to the sender's name,
// then rewrites the order and choice labels, whatever the action was.
class TSelectMenuPage : public iw::TIWAppForm {
 public:
  explicit TSelectMenuPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Select menu");
    ProcessContentFile(DemoThemeSheet());

    AddLabel("LblStatusIntro", 20, 20, 700, "A select menu Ex bound to orders.status (Edit, choose, Post):");
    Status = AddMenu("SmStatus", 20, 50, 200);
    // Each word is both caption and value, so what the menu shows is also the text kept in the
    // status column.
    for (const char* s : {"new", "paid", "shipped", "delivered", "cancelled"}) Status->GetItems()->AddOption(s, s);
    Data = CopyOfOrders();
    Orders = DemoQuery(Data, "SELECT id, status FROM orders ORDER BY id");
    auto* source = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    // The data source is handed a plain pointer; the Orders member keeps the query alive after the
    // constructor returns.
    source->SetDataSet(Orders.get());
    Status->GetFieldDataLink()->SetDataSource(source);
    Status->GetFieldDataLink()->SetFieldName("status");
    Order = AddLabel("LblOrder", 240, 52, 400, "");
    int left = 20;
    for (const char* name : {"Prior", "Next", "Edit", "Post", "Cancel"}) {
      // These names must match the strings compared in ButtonClicked. Lefts run 20, 120, 220, 320,
      // 420, leaving 10 pixels between buttons 90 wide.
      AddButton((std::string("Btn") + name).c_str(), left, 85, 90, name);
      left += 100;
    }

    AddLabel("LblProductsIntro", 20, 140, 900,
             "Products by category (popup style), each with its picture and its unit price as data-price:");
    // Its caption stands above its button: the box is as high as both.
    Products = AddMenu("SmProduct", 20, 170, 260, 42);
    Products->SetCaption("Product");
    Products->GetJQComboBoxExOptions()->SetStyle(jqcbesPopup);
    Products->GetJQComboBoxExOptions()->SetMaxHeight(300);
    // Groups have to exist before the items, because each item below looks up its group's index by
    // category name.
    TDemoQuery categories = DemoQuery(nullptr, "SELECT DISTINCT category FROM products ORDER BY category");
    for (; !categories->GetEof(); categories->Next()) {
      TIWZQJQComboBoxExGroup* g = Products->GetGroups()->Add();
      g->SetLabel_(categories->FieldByName("category")->GetAsString());
      // Label and name are the same text, so a product's category finds its group, and
      // "Condiments" can address one later.
      g->SetName(g->GetLabel_());
    }
    // A category with none of these 16 products still gets a group, but no items.
    TDemoQuery products = DemoQuery(nullptr, "SELECT id, name, category, unit_price, picture FROM products ORDER BY id LIMIT 16");
    for (; !products->GetEof(); products->Next()) {
      TIWZQJQComboBoxExItem* item =
          Products->GetItems()->AddOption(products->FieldByName("name")->GetAsString(), products->FieldByName("id")->GetAsString());
      item->SetGroupIndex(Products->GetGroups()->GetIndexByName(products->FieldByName("category")->GetAsString()));
      // The entry has the form name=value: a unit price of 18 is added as "price=18".
      item->GetDataAttributes()->Add("price=" + products->FieldByName("unit_price")->GetAsString());
      // The string holds the raw picture bytes; its length, not a zero byte, marks the end, so
      // zeros inside the image survive the copy into the stream.
      const std::string bytes = products->FieldByName("picture")->GetAsString();
      rtl::TBytesStream stream(rtl::TBytes(bytes.begin(), bytes.end()));
      item->GetIcon()->GetPicture()->LoadFromStream(stream);
    }
    Products->GetJQEvents()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TSelectMenuPage::MenuButtonClicked));
    Choice = AddLabel("LblChoice", 420, 172, 500, "");
    Clicks = AddLabel("LblClicks", 420, 200, 500, "The menu's button was not clicked yet");

    AddButton("BtnShow", 20, 240, 150, "Show the choice");
    AddButton("BtnOpen", 180, 240, 100, "Open it");
    AddButton("BtnSelect", 290, 240, 150, "Choose product 5");
    AddButton("BtnAdd", 450, 240, 130, "Add an option");
    AddButton("BtnGroup", 590, 240, 170, "Disable Condiments");
    AddButton("BtnCaption", 770, 240, 150, "Change the caption");
    // Both calls need the labels, the query and the products menu, so they come after everything
    // is created.
    ShowOrder();
    ShowChoice();
  }

 private:
  iw::TIWLabel* AddLabel(const char* AName, int ALeft, int ATop, int AWidth, const std::string& ACaption) {
    return AddDemoLabel(this, this, AName, ALeft, ATop, AWidth, ACaption);
  }

  void AddButton(const char* AName, int ALeft, int ATop, int AWidth, const std::string& ACaption) {
    AddDemoButton(this, AName, ALeft, ATop, AWidth, ACaption, TIWZQEvent(this, &TSelectMenuPage::ButtonClicked));
  }

  // The default height of 26 fits a menu without a caption above it; the products menu passes 42.
  TIWZQJQComboBoxEx* AddMenu(const char* AName, int ALeft, int ATop, int AWidth, int AHeight = 26) {
    auto* m = rtl::Create<TIWZQJQComboBoxEx>(this);
    m->SetName(AName);
    m->SetParent(this);
    m->SetBounds(ALeft, ATop, AWidth, AHeight);
    return m;
  }

  void MenuButtonClicked(rtl::TObject*, rtl::TStrings*) {
    ++FClicks;
    Clicks->SetCaption("The menu's button was clicked " + std::to_string(FClicks) + " time(s)");
  }

  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    // The sender is the options object that raised the event, not the button, so the button is
    // reached through its owner. The static cast requires this handler to be attached only to
    // events sent by a TIWZQJSon. An owner of another type gives an empty name: no action runs,
    // but the labels are still refreshed.
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    TIWZQJQComboBoxExOptions* o = Products->GetJQComboBoxExOptions();
    if (name == "BtnOpen") o->Open();
    // "5" is matched against option values, which are product ids, not positions in the list.
    if (name == "BtnSelect") Products->SelectByValue("5");
    if (name == "BtnAdd") o->AddOption(kAdded, "added");
    if (name == "BtnGroup") o->SetGroupStatus(false, "Condiments");
    // Works as a toggle: the first click sets the longer text, the next one restores "Product".
    if (name == "BtnCaption") Products->SetCaption(Products->GetCaption() == "Product" ? "Products \"all\" </script>" : "Product");
    if (name == "BtnPrior") Orders->Prior();
    if (name == "BtnNext") Orders->Next();
    if (name == "BtnEdit") Orders->Edit();
    if (name == "BtnPost") Orders->Post();
    if (name == "BtnCancel") Orders->Cancel();
    ShowOrder();
    ShowChoice();
  }

  void ShowChoice() {
    // Without a selected item the pointer is null and the label shows the index alone.
    TIWZQJQComboBoxExItem* item = Products->GetSelectedItem();
    Choice->SetCaption("SelectedIndex=" + std::to_string(Products->GetSelectedIndex()) +
                       (item ? " (" + item->GetCaption() + ")" : std::string()));
  }

  void ShowOrder() {
    // The status is read from the table by the current row's id instead of from the query's field,
    // so the label tells what is stored, not what is being edited. A null status is spelled
    // "null".
    const db::TSQLiteValue stored = Data->QueryValue(
        "SELECT status FROM orders WHERE id = ?1", {db::TSQLiteValue::FromInt(Orders->FieldByName("id")->GetAsInteger())});
    Order->SetCaption("order " + Orders->FieldByName("id")->GetAsString() +
                      ": stored status=" + (stored.IsNull() ? std::string("null") : stored.Bytes));
  }

  TIWZQJQComboBoxEx *Status = nullptr, *Products = nullptr;
  // Declared before Orders, so it is destroyed after the query that runs on it.
  std::shared_ptr<db::TSQLiteConnection> Data;
  TDemoQuery Orders;
  iw::TIWLabel *Order = nullptr, *Choice = nullptr, *Clicks = nullptr;
  int FClicks = 0;
};

// Registration happens as a side effect of initialising this constant, before any code here is
// called. The Form function creates a new page object at each call, so clicks and edited orders
// are not shared between pages.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::ChoiceAndLists,
    .Path = "/selectmenu",
    .Title = "Select menu",
    .Component = "TIWZQJQComboBoxEx",
    .Unit = "IWZQJQComboBox",
    .Description = "Select menus Ex: one bound to order statuses, one of products grouped by category with their "
                   "pictures and prices, opened, chosen and added to during callbacks",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TSelectMenuPage>(s); },
});

}  // namespace
}  // namespace zq::demo
