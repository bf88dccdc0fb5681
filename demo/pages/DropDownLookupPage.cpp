// The Drop-down lookup page: a session's own copy of the first orders of the
// sample database (order 3 without a customer) with record buttons; a
// drop-down bound to orders.customer_id whose choices are the 500 customers,
// searched by company while the user types, 50 per page with the next page
// loaded on scrolling, the matches in bold; a second drop-down that searches
// the product names through the server event; a label with what the
// session's database holds for the current order.
#include <memory>
#include <string>

#include "components/inputs/IWZQJQDropDown.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The first 12 orders of the sample database in a database of the session;
/// order 3 has no customer.
std::shared_ptr<db::TSQLiteConnection> OrdersCopy() {
  // An in-memory SQLite database belongs to its connection and vanishes when that closes, so the
  // caller must hold on to the returned pointer for as long as it needs the rows.
  auto copy = db::TSQLiteConnection::Open(":memory:");
  copy->ExecuteScript("CREATE TABLE orders (id INTEGER PRIMARY KEY, customer_id INTEGER, status VARCHAR(12));");
  auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  db::TSQLiteStatement select(sample, "SELECT id, customer_id, status FROM orders ORDER BY id LIMIT 12");
  // The insert fills columns by position, so the order in the SELECT has to stay id, customer_id,
  // status like the table.
  while (select.Step())
    copy->Execute("INSERT INTO orders VALUES (?1, ?2, ?3)", {select.Column(0), select.Column(1), select.Column(2)});
  copy->Execute("UPDATE orders SET customer_id = NULL WHERE id = 3", {});
  return copy;
}

// Two data sets work together here: Orders is the record being edited, Customers only supplies the
// choices. Orders and ShowOrder share the connection in Data, which lets the label set the stored
// row beside what the drop-down shows.
class TDropDownLookupPage : public iw::TIWAppForm {
 public:
  explicit TDropDownLookupPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Drop-down lookup");
    ProcessContentFile(DemoThemeSheet());
    Data = OrdersCopy();
    Orders = DemoQuery(Data, "SELECT id, customer_id, status FROM orders ORDER BY id");
    // The copy in Data has only an orders table, so this query cannot run on it. Sorting by id
    // after company gives customers with equal names a fixed order, which keeps the pages of the
    // list from overlapping.
    Customers = DemoQuery(nullptr, "SELECT id, company FROM customers ORDER BY company, id");
    Customers->SetFilterOptions({db::foCaseInsensitive});
    auto* orders = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    orders->SetDataSet(Orders.get());
    auto* customers = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    customers->SetDataSet(Customers.get());

    AddDemoLabel(this, this, "LblCustomer", 20, 20, 370, "Customer of the order (type a part of the company):");
    Customer = Add("DDCUSTOMER", 20, 44, 320);
    Customer->GetJQDropDownOptions()->SetPlaceholder("No customer");
    Customer->GetJQDropDownOptions()->SetAllowClear(true);
    Customer->GetJQDropDownOptions()->SetPopupHeight(200);
    // The link has two sides: the List settings describe where choices come from, the data source
    // and field name where the choice goes. Picking the customer with id 7 shows its company but
    // puts 7 into customer_id.
    TIWZQDropDownDataLink* link = Customer->GetDropDownDataLink();
    link->SetListFieldNames("company");
    link->SetListSelectFieldName("id");
    link->SetListLookupResultFieldName("company");
    link->SetListFetchCount(50);
    link->SetListDataSource(customers);
    link->SetDataSource(orders);
    link->SetFieldName("customer_id");

    AddDemoLabel(this, this, "LblProduct", 400, 20, 420, "Product (searched by the server event):");
    Product = Add("DDPRODUCT", 400, 44, 320);
    Product->GetJQDropDownOptions()->SetPlaceholder("Search a product");
    Product->GetJQDropDownOptions()->SetAttachTo(jqddatInput);
    // An empty term would match every name in SearchProducts, because SQLite's instr finds an
    // empty string at position 1.
    Product->GetJQDropDownOptions()->SetMinimumInputLength(1);
    Product->SetOnGetDropDownDataEx(TIWZQJQDropDownGetDataExEvent(this, &TDropDownLookupPage::SearchProducts));

    int left = 20;
    // The upper-cased captions become the names RecordButton compares with, so "Prior" gives
    // BTNPRIOR; a new entry needs a branch there too.
    for (const char* name : {"Prior", "Next", "Edit", "Post", "Cancel"}) {
      AddDemoButton(this, (std::string("BTN") + rtl::UpperCase(name)).c_str(), left, 100, 80, name,
                    TIWZQEvent(this, &TDropDownLookupPage::RecordButton));
      left += 90;
    }
    State = AddDemoLabel(this, this, "LBLORDER", 20, 150, 800, "");
    // This reads Orders, Customer and State, so it has to follow their creation.
    ShowOrder();
  }

 private:
  TIWZQJQDropDown* Add(const char* AName, int ALeft, int ATop, int AWidth) {
    auto* d = rtl::Create<TIWZQJQDropDown>(this);
    d->SetName(AName);
    d->SetParent(this);
    d->SetBounds(ALeft, ATop, AWidth, 30);
    return d;
  }

  void SearchProducts(rtl::TObject*, const std::string& ATerm, int, rtl::TStrings* AData, bool&) {
    // The term is bound, never pasted into the statement.
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    // With instr, % and _ in the term are plain characters, unlike with LIKE. SQLite's built-in
    // lower folds ASCII letters only: "MIL" finds "Milk", but "É" does not find "é".
    db::TSQLiteStatement select(sample,
                                "SELECT name FROM products WHERE instr(lower(name), lower(?1)) > 0 ORDER BY name LIMIT 30");
    select.Bind(1, db::TSQLiteValue::FromText(ATerm));
    while (select.Step()) AData->Add(select.Column(0).Bytes);
  }

  void RecordButton(rtl::TObject* Sender, rtl::TStrings*) {
    // The sender is an object held by the button, not the button itself, hence the step through
    // its owner. If the owner is another type the name stays empty, no branch runs and only the
    // label is refreshed.
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    if (name == "BTNPRIOR") Orders->Prior();
    if (name == "BTNNEXT") Orders->Next();
    if (name == "BTNEDIT") Orders->Edit();
    if (name == "BTNPOST") Orders->Post();
    if (name == "BTNCANCEL") Orders->Cancel();
    ShowOrder();
  }

  /// What the session's database holds for the current order.
  void ShowOrder() {
    // The value is queried from the table instead of taken from the data set, so a choice not yet
    // posted still shows the old id here.
    const db::TSQLiteValue v = Data->QueryValue("SELECT customer_id FROM orders WHERE id = ?1",
                                                {db::TSQLiteValue::FromInt(Orders->FieldByName("id")->GetAsInteger())});
    const std::string stored = v.IsNull() ? "null" : std::to_string(v.Int);
    const bool editing = Orders->GetState() == db::dsEdit;
    State->SetCaption("order " + Orders->FieldByName("id")->GetAsString() + ": stored customer_id=" + stored +
                      " shown=" + Customer->GetText() + (editing ? " (editing)" : " (browsing)"));
  }

  // Members are destroyed in reverse order, so declaring Data first keeps the connection alive
  // until Orders is gone.
  std::shared_ptr<db::TSQLiteConnection> Data;
  TDemoQuery Orders, Customers;
  TIWZQJQDropDown *Customer = nullptr, *Product = nullptr;
  iw::TIWLabel* State = nullptr;
};

// Registration runs during static initialisation. The lambda creates a new page on each call, and
// thereby a fresh copy of the orders.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::ChoiceAndLists,
    .Path = "/dropdownlookup",
    .Title = "Drop-down lookup",
    .Component = "TIWZQJQDropDown",
    .Unit = "IWZQJQDropDown",
    .Description = "A drop-down bound to orders.customer_id that searches the 500 customers page by page with the "
                   "matches in bold, and one that searches product names through a server event",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TDropDownLookupPage>(s); },
});

}  // namespace
}  // namespace zq::demo
