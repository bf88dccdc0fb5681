// The Check box page: check boxes Ex with the caption right and left and in
// the three styles, whose clicks reach the server (the label shows the state
// the server received); a button that disables and renames a box during a
// callback (the new caption holds quotes and "</script>", shown as text);
// then three data-aware inputs on rows of the sample database, with record
// buttons: a box Ex on customers.active, the framework-based check box on
// products.discontinued and the framework-based radio group on orders.status.
// Each visitor edits a copy of the rows in a database of their own session;
// after "Post" the label shows what that database now holds.
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/inputs/IWZQJQCheckBox.h"
#include "components/inputs/IWZQJQRadio.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The session's own copy of a few rows of the sample database.
std::shared_ptr<db::TSQLiteConnection> CopyOfSampleRows() {
  // A ":memory:" database exists only as long as its connection, and each such open gives a
  // separate one. The returned pointer therefore is the copy: once its last holder lets go, the
  // rows are gone.
  auto copy = db::TSQLiteConnection::Open(":memory:");
  // The inserts below name no columns, so the column order here must match the order in the SELECT
  // lists.
  copy->ExecuteScript(R"sql(
    CREATE TABLE customers (id INTEGER PRIMARY KEY, company VARCHAR(60) NOT NULL, active BOOLEAN NOT NULL);
    CREATE TABLE products (id INTEGER PRIMARY KEY, name VARCHAR(60) NOT NULL, discontinued BOOLEAN NOT NULL);
    CREATE TABLE orders (id INTEGER PRIMARY KEY, order_date DATE NOT NULL, status VARCHAR(12));
  )sql");
  auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  struct TTable {
    const char* Select;
    const char* Insert;
  };
  // Each pair reads and writes three columns, which lets one loop copy all the tables. ORDER BY id
  // with LIMIT 12 takes the twelve lowest ids; columns 0, 1 and 2 go to ?1, ?2 and ?3.
  const TTable tables[] = {
      {"SELECT id, company, active FROM customers ORDER BY id LIMIT 12", "INSERT INTO customers VALUES (?1, ?2, ?3)"},
      {"SELECT id, name, discontinued FROM products ORDER BY id LIMIT 12", "INSERT INTO products VALUES (?1, ?2, ?3)"},
      {"SELECT id, order_date, status FROM orders ORDER BY id LIMIT 12", "INSERT INTO orders VALUES (?1, ?2, ?3)"},
  };
  for (const TTable& t : tables) {
    db::TSQLiteStatement select(sample, t.Select);
    while (select.Step()) copy->Execute(t.Insert, {select.Column(0), select.Column(1), select.Column(2)});
  }
  return copy;
}

// The page has two independent halves. The upper boxes report through BoxClicked; the lower inputs
// are each bound to a query over the session's copy, and ButtonClicked moves or edits those three
// queries together before ShowRows refreshes the labels.
class TCheckBoxPage : public iw::TIWAppForm {
 public:
  explicit TCheckBoxPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Check box");
    ProcessContentFile(DemoThemeSheet());

    AddLabel("LblBoxes", 20, 20, 600, "Check boxes Ex: a click reaches the server, which shows what it received.");
    // Wide enough for the caption the callback gives it.
    Right = AddBox("CbRight", 20, 50, 300, "Caption right", jqcpRight, jqcrDefault);
    Right->SetChecked(true);
    AddBox("CbLeft", 340, 50, 160, "Caption left", jqcpLeft, jqcrDefault);
    AddBox("CbHighlight", 520, 50, 160, "Highlight", jqcpRight, jqcrHighlight)->SetChecked(true);
    AddBox("CbError", 700, 50, 160, "Error", jqcpRight, jqcrError);
    State = AddLabel("LblState", 20, 85, 700, "Nothing clicked yet");
    AddButton("BtnToggle", 20, 115, 220, "Disable and rename");

    AddLabel("LblData", 20, 175, 700, "Bound to rows of the sample database (Edit, change, Post):");
    // Must come before the Open calls, which hand this connection to DemoQuery.
    Data = CopyOfSampleRows();
    Customers = Open("SELECT id, company, active FROM customers ORDER BY id");
    Products = Open("SELECT id, name, discontinued FROM products ORDER BY id");
    Orders = Open("SELECT id, order_date, status FROM orders ORDER BY id");

    // Made with Place rather than AddBox, so it gets no click event and leaves the State label
    // alone.
    Active = Place(rtl::Create<TIWZQJQCheckBoxEx>(this), "CbActive", 20, 205, 160);
    Active->SetCaption("Active");
    Bind(Active->GetCheckDataLink(), Customers, "active");
    Customer = AddLabel("LblCustomer", 200, 205, 600, "");

    Discontinued = Place(rtl::Create<TIWZQJQCheckBox>(this), "FcbDiscontinued", 20, 240, 160);
    Discontinued->SetCaption("Discontinued");
    Bind(Discontinued->GetDataLink(), Products, "discontinued");
    Product = AddLabel("LblProduct", 200, 240, 600, "");

    Status = Place(rtl::Create<TIWZQJQRadioGroup>(this), "RgStatus", 20, 275, 560);
    // Comes after Place, which sets every control to a height of 21.
    Status->SetHeight(24);
    Status->SetLayout(iw::glHorizontal);
    for (const char* s : {"new", "paid", "shipped", "delivered", "cancelled"}) Status->GetItems()->Add(s);
    Bind(Status->GetDataLink(), Orders, "status");
    Order = AddLabel("LblOrder", 600, 278, 300, "");

    AddButton("BtnPrior", 20, 315, 90, "Prior");
    AddButton("BtnNext", 120, 315, 90, "Next");
    AddButton("BtnEdit", 220, 315, 90, "Edit");
    AddButton("BtnPost", 320, 315, 90, "Post");
    AddButton("BtnCancel", 420, 315, 90, "Cancel");
    // Fills the three labels created empty above. It has to stay last, as it needs the queries
    // open and the labels in place.
    ShowRows();
  }

 private:
  // Returns the control in its own type, so a caller can store it or go on setting it without a
  // cast.
  template <class T>
  T* Place(T* AControl, const char* AName, int ALeft, int ATop, int AWidth) {
    AControl->SetName(AName);
    AControl->SetParent(this);
    AControl->SetBounds(ALeft, ATop, AWidth, 21);
    return AControl;
  }

  TIWZQJQCheckBoxEx* AddBox(const char* AName, int ALeft, int ATop, int AWidth, const std::string& ACaption,
                           TIWZQJQCheckBoxExCaptionPos APosition, TIWZQJQCheckRadioStyle AStyle) {
    auto* box = Place(rtl::Create<TIWZQJQCheckBoxEx>(this), AName, ALeft, ATop, AWidth);
    box->SetCaption(ACaption);
    box->SetCaptionPosition(APosition);
    box->GetJQCheckExOptions()->SetStyle(AStyle);
    // All boxes made here share one handler, which finds out from its sender which box was
    // clicked.
    box->GetJQCheckExOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TCheckBoxPage::BoxClicked));
    return box;
  }

  iw::TIWLabel* AddLabel(const char* AName, int ALeft, int ATop, int AWidth, const std::string& ACaption) {
    return AddDemoLabel(this, this, AName, ALeft, ATop, AWidth, ACaption);
  }

  // The name matters beyond the page layout: ButtonClicked chooses the action by it, so a new or
  // renamed button needs a matching comparison there.
  void AddButton(const char* AName, int ALeft, int ATop, int AWidth, const std::string& ACaption) {
    AddDemoButton(this, AName, ALeft, ATop, AWidth, ACaption, TIWZQEvent(this, &TCheckBoxPage::ButtonClicked));
  }

  TDemoQuery Open(const std::string& ASql) { return DemoQuery(Data, ASql); }

  // Gives each input a data source of its own. The source receives a plain pointer to the data
  // set, so the query passed in must be a field of the page and not a local variable.
  void Bind(TIWZQFieldDataLink* ALink, TDemoQuery& AData, const char* AField) {
    auto* source = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    source->SetDataSet(AData.get());
    ALink->SetDataSource(source);
    ALink->SetFieldName(AField);
  }

  // The sender is the box's options object, not the box, which is reached through CheckButton. Any
  // other sender is ignored. A click that checks the second box shows "CbLeft clicked:
  // Checked=True".
  void BoxClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* options = dynamic_cast<TIWZQJQCheckExOptions*>(Sender);
    if (!options) return;
    TIWZQJQCustomCheckBoxEx* box = options->CheckButton();
    State->SetCaption(box->GetName() + " clicked: Checked=" + (box->GetChecked() ? "True" : "False"));
  }

  // The sender is an options object whose owner is the button; the static_cast does not check
  // this. An owner of another type leaves the name empty, which matches no action, so the labels
  // are merely refreshed.
  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    // The button cannot be null in this branch, because a null one would have given an empty name.
    if (name == "BtnToggle") {
      // Taken before the change and used for all three settings, so the box's state, its caption
      // and the button's caption stay in step.
      const bool disable = Right->GetEnabled();
      Right->SetEnabled(!disable);
      Right->SetCaption(disable ? "Renamed \"quoted\" 'single' </script>" : "Caption right");
      button->SetCaption(disable ? "Enable and rename" : "Disable and rename");
      return;
    }
    // Each action goes to all three sets, so one click on "Next" advances customer, product and
    // order alike. The names exclude one another, so at most one comparison holds.
    db::TDataSet* sets[] = {Customers.get(), Products.get(), Orders.get()};
    for (db::TDataSet* d : sets) {
      if (name == "BtnPrior") d->Prior();
      if (name == "BtnNext") d->Next();
      if (name == "BtnEdit") d->Edit();
      if (name == "BtnPost") d->Post();
      if (name == "BtnCancel") d->Cancel();
    }
    ShowRows();
  }

  /// What the session's database holds for one column of a row.
  std::string Held(const char* ATable, const char* AColumn, db::TDataSet* AData) {
    // Asks the database rather than the data set's fields, to show what is really stored. Table
    // and column are joined into the text because SQL parameters can stand only for values; the id
    // is bound: "SELECT active FROM customers WHERE id = ?1".
    const db::TSQLiteValue v =
        Data->QueryValue(std::string("SELECT ") + AColumn + " FROM " + ATable + " WHERE id = ?1",
                         {db::TSQLiteValue::FromInt(AData->FieldByName("id")->GetAsInteger())});
    // Of the columns shown, only orders.status may be NULL by the table definitions.
    if (v.IsNull()) return "null";
    // Integers need converting to text, so a stored 1 shows as "1"; a status such as "paid" is
    // shown from its bytes.
    return v.Type == db::TSQLiteType::Integer ? std::to_string(v.Int) : v.Bytes;
  }

  // Each label joins two sources: the id and name come from the data set's current row, the stored
  // value from Held.
  void ShowRows() {
    Customer->SetCaption("customer " + Customers->FieldByName("id")->GetAsString() + " " +
                         Customers->FieldByName("company")->GetAsString() +
                         ": stored active=" + Held("customers", "active", Customers.get()));
    Product->SetCaption("product " + Products->FieldByName("id")->GetAsString() + " " +
                        Products->FieldByName("name")->GetAsString() +
                        ": stored discontinued=" + Held("products", "discontinued", Products.get()));
    Order->SetCaption("order " + Orders->FieldByName("id")->GetAsString() +
                      ": stored status=" + Held("orders", "status", Orders.get()));
  }

  // Declared before the queries on purpose of lifetime: fields are destroyed in reverse order, so
  // the queries go first and the page's hold on the in-memory database is released after them.
  std::shared_ptr<db::TSQLiteConnection> Data;
  TDemoQuery Customers, Products, Orders;
  TIWZQJQCheckBoxEx *Right = nullptr, *Active = nullptr;
  TIWZQJQCheckBox* Discontinued = nullptr;
  TIWZQJQRadioGroup* Status = nullptr;
  iw::TIWLabel *State = nullptr, *Customer = nullptr, *Product = nullptr, *Order = nullptr;
};

// Registers the page while the program's constants are initialised. Each call of the lambda
// creates a new form, whose constructor makes its own copy of the rows, so visitors do not see
// each other's edits.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::ChoiceAndLists,
    .Path = "/checkbox",
    .Title = "Check box",
    .Component = "TIWZQJQCheckBoxEx",
    .Unit = "IWZQJQCheckBox",
    .Description = "Themed check boxes Ex (captions, styles, clicks, a callback that disables and renames one) and "
                   "data-aware check boxes and a radio group on sample rows",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TCheckBoxPage>(s); },
});

}  // namespace
}  // namespace zq::demo
