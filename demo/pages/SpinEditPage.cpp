// The Spin edit page: a quantity from 1 to 99 (step 1, large step 10), a
// price with the prefix "€ " and "," as decimal point, buttons that read the
// server's Value, change the quantity's range to 5–20 in a callback,
// increment, decrement, disable and enable it, and a spin edit on
// products.in_stock of a session copy of the products with Post. The labels
// show what the server holds (or the message of a refused value, or of a
// text that is no number).
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/inputs/IWZQJQSpinEdit.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The session's own copy of a few products of the sample database.
std::shared_ptr<db::TSQLiteConnection> CopyOfProducts() {
  // A ":memory:" database belongs to its one connection, so each page object gets a private table
  // and a Post changes nothing in the sample file.
  auto copy = db::TSQLiteConnection::Open(":memory:");
  copy->ExecuteScript(R"sql(
    CREATE TABLE products (id INTEGER PRIMARY KEY, name VARCHAR(60) NOT NULL, in_stock INTEGER NOT NULL DEFAULT 0);
  )sql");
  auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  // Takes the 12 lowest ids in order, so the copy opens on the lowest product id.
  db::TSQLiteStatement select(sample, "SELECT id, name, in_stock FROM products ORDER BY id LIMIT 12");
  while (select.Step())
    copy->Execute("INSERT INTO products VALUES (?1, ?2, ?3)", {select.Column(0), select.Column(1), select.Column(2)});
  return copy;
}

// Invariant settings keep "." as the decimal point in the labels, even for the price, whose edit
// uses ",".
std::string Number(double AValue) { return rtl::FloatToStr(AValue, rtl::TFormatSettings::Invariant()); }

// The constructor builds the controls over a private copy of the data. Every button then leads to
// ButtonClicked, which picks its action by the button's component name and ends by refreshing the
// stored-value label.
class TSpinEditPage : public iw::TIWAppForm {
 public:
  explicit TSpinEditPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Spin edit");
    ProcessContentFile(DemoThemeSheet());
    // Must come before the query below, which runs on this connection.
    Data = CopyOfProducts();
    Products = DemoQuery(Data, "SELECT id, name, in_stock FROM products ORDER BY id");

    Quantity = Spin("SpQuantity", "Quantity (1 to 99):", 20);
    Quantity->GetJQSpinOptions()->SetMin(1);
    Quantity->GetJQSpinOptions()->SetMax(99);
    Quantity->GetJQSpinOptions()->SetLargeStep(10);
    // Comes after the limits, and 1 is the lowest value they allow. SetValue_ can throw
    // EIWZQJQuery, which is caught only in the BtnTooBig branch.
    Quantity->SetValue_(1);

    Price = Spin("SpPrice", "Price (\xE2\x82\xAC, decimal comma):", 60);
    TIWZQJQSpinOptions* price = Price->GetJQSpinOptions();
    price->SetPrefix("\xE2\x82\xAC ");
    price->SetPoint(",");
    price->SetPlaces(2);
    price->SetStep(0.25);
    price->SetMin(0);
    Price->SetValue_(12.5);

    AddButton("BtnRead", 20, 110, 110, "Read Value");
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit,
    // "\x93" and "20" would be read as one number too large for a char.
    AddButton("BtnRange", 140, 110, 110, "Range 5\xE2\x80\x93" "20");
    AddButton("BtnUp", 260, 110, 110, "Increment");
    AddButton("BtnDown", 380, 110, 110, "Decrement");
    AddButton("BtnToggle", 500, 110, 110, "Disable");
    AddButton("BtnTooBig", 620, 110, 130, "Set Value 1000");
    Shown = AddDemoLabel(this, this, "LblValue", 20, 150, 700, "");

    Stock = Spin("SpStock", "products.in_stock:", 200);
    Stock->GetJQSpinOptions()->SetMin(0);
    // The source ties the edit to the current row of Products. With AutoEdit on, a change in the
    // edit can open the row for editing without the Edit button.
    auto* source = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    source->SetAutoEdit(true);
    source->SetDataSet(Products.get());
    Stock->GetFieldDataLink()->SetDataSource(source);
    Stock->GetFieldDataLink()->SetFieldName("in_stock");
    AddButton("BtnEdit", 20, 240, 90, "Edit");
    AddButton("BtnPost", 120, 240, 90, "Post");
    Stored = AddDemoLabel(this, this, "LblStored", 20, 280, 700, "");
    // Runs last because it needs Data, Products and the Stored label.
    ShowRow();
  }

 private:
  // Makes a label and its edit on one line: the label spans 20 to 240 and the edit starts at 250.
  // The label comes first because NamedBy needs it; its name is derived, as in "LblSpQuantity".
  TIWZQJQSpinEdit* Spin(const char* AName, const std::string& ACaption, int ATop) {
    const iw::TIWLabel* label = AddDemoLabel(this, this, (std::string("Lbl") + AName).c_str(), 20, ATop + 2, 220, ACaption);
    auto* e = NamedBy(rtl::Create<TIWZQJQSpinEdit>(this), label);
    e->SetName(AName);
    e->SetParent(this);
    e->SetBounds(250, ATop, 160, 24);
    return e;
  }

  // AName is also the key ButtonClicked compares, so a renamed or new button needs a matching
  // branch there.
  void AddButton(const char* AName, int ALeft, int ATop, int AWidth, const std::string& ACaption) {
    AddDemoButton(this, AName, ALeft, ATop, AWidth, ACaption, TIWZQEvent(this, &TSpinEditPage::ButtonClicked));
  }

  // Sender is the button's option object, not the button, so the component is reached through its
  // owner. The static_cast is unchecked: connect this handler only to events of TIWZQJSon objects.
  // If the owner is no button, the name stays empty, no branch matches and only ShowRow runs.
  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    if (name == "BtnRead") ShowValues();
    if (name == "BtnRange") {
      // In this order the range stays valid between the two calls: 1 to 99, then 5 to 99, then 5
      // to 20.
      Quantity->GetJQSpinOptions()->SetMin(5);
      Quantity->GetJQSpinOptions()->SetMax(20);
      Shown->SetCaption("Quantity range 5 to 20");
    }
    if (name == "BtnUp") Quantity->Increment();
    if (name == "BtnDown") Quantity->Decrement();
    if (name == "BtnToggle") {
      Quantity->SetEnabled(!Quantity->GetEnabled());
      // Read after the switch, so the caption names the next action: once the edit is disabled,
      // the button says "Enable".
      button->SetCaption(Quantity->GetEnabled() ? "Disable" : "Enable");
    }
    if (name == "BtnTooBig") {
      try {
        // 1000 lies above the limit in both ranges, 99 and 20. Catching the exception here turns
        // it into a label text and lets ShowRow still run.
        Quantity->SetValue_(1000);
      } catch (const EIWZQJQuery& e) {
        Shown->SetCaption(std::string("Refused: ") + e.what());
      }
    }
    if (name == "BtnEdit") Products->Edit();
    // Posts only while a row is being edited; otherwise the click just refreshes the label.
    if (name == "BtnPost" && Products->GetState() == db::dsEdit) Products->Post();
    ShowRow();
  }

  // Both values are read before the caption is set, so one unreadable text replaces the whole line
  // with its message. With the starting values the label reads "Quantity=1 Price=12.5".
  void ShowValues() {
    try {
      Shown->SetCaption("Quantity=" + Number(Quantity->GetValue()) + " Price=" + Number(Price->GetValue()));
    } catch (const rtl::EConvertError& e) {
      Shown->SetCaption(std::string("Refused: ") + e.what());
    }
  }

  // Asks the table itself instead of the dataset's field, so an edit not yet posted does not
  // appear as stored.
  void ShowRow() {
    const db::TSQLiteValue v = Data->QueryValue("SELECT in_stock FROM products WHERE id = ?1",
                                                {db::TSQLiteValue::FromInt(Products->FieldByName("id")->GetAsInteger())});
    Stored->SetCaption("product " + Products->FieldByName("id")->GetAsString() + ": stored in_stock=" +
                       (v.IsNull() ? std::string("null") : std::to_string(v.Int)));
  }

  // Holds the in-memory database, which is lost when its connection closes. Declared before
  // Products so that it is destroyed after it.
  std::shared_ptr<db::TSQLiteConnection> Data;
  TDemoQuery Products;
  TIWZQJQSpinEdit *Quantity = nullptr, *Price = nullptr, *Stock = nullptr;
  iw::TIWLabel *Shown = nullptr, *Stored = nullptr;
};

// Initializing this constant makes the registration call at program start; the Form function
// creates a new page object on each call.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Inputs,
    .Path = "/spinedit",
    .Title = "Spin edit",
    .Component = "TIWZQJQSpinEdit",
    .Unit = "IWZQJQSpinEdit",
    .Description = "Numbers with up and down buttons: a range changed in a callback, increments and decrements "
                   "from the server, a price with its own decimal point and a data-aware spin edit",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TSpinEditPage>(s); },
});

}  // namespace
}  // namespace zq::demo
