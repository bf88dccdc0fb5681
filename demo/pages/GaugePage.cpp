// The Gauge page: a dial of the current product's stock, moved through the
// products with the record buttons (each move refreshes the dial in the
// callback), and a second dial whose value starts below zero.
#include <string>

#include "components/rich/IWZQJQGauge.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// Products holds the current row, the record buttons move it, and ShowRecord copies that row to
// the label and the Stock dial. Change takes no part in this: its value is set once in the
// constructor.
class TGaugePage : public iw::TIWAppForm {
 public:
  explicit TGaugePage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Gauge");
    ProcessContentFile(DemoThemeSheet());
    // The sort by id fixes what First, Prior, Next and Last mean for the buttons below.
    Products = DemoQuery(nullptr, "SELECT id, name, in_stock FROM products ORDER BY id");

    Stock = rtl::Create<TIWZQJQGauge>(this);
    Stock->SetName("GaugeStock");
    Stock->SetParent(this);
    Stock->SetBounds(20, 20, 240, 160);
    TIWZQJQGaugeOptions* o = Stock->GetJQGaugeOptions();
    o->SetTitle("In stock");
    o->SetLabel_("units");
    // ShowRecord passes the raw unit count, so the scale is in units too: a stock of 250 stands at
    // half of the dial.
    o->SetMax(500);

    Change = rtl::Create<TIWZQJQGauge>(this);
    Change->SetName("GaugeChange");
    Change->SetParent(this);
    Change->SetBounds(300, 20, 240, 160);
    TIWZQJQGaugeOptions* c = Change->GetJQGaugeOptions();
    c->SetTitle("Change since the count");
    // With -50 to 50 the value -10 set below lies 40 units above the minimum, 40% of the 100-unit
    // range.
    c->SetMin(-50);
    c->SetMax(50);
    c->SetLevelColorsGradient(false);
    // Emptying the list first leaves just the two colours added next, in that order.
    c->GetLevelColors()->Clear();
    c->GetLevelColors()->Add()->SetColor("#b00000");
    c->GetLevelColors()->Add()->SetColor("#2e7d32");
    Change->SetValue(-10);

    int left = 20;
    // The handlers capture the page, not the label, so they may be set up before Product exists;
    // they read it when clicked.
    AddDemoButton(this, this, "BtnFirst", left, 200, 80, "First", [this] { Products->First(); ShowRecord(); });
    AddDemoButton(this, this, "BtnPrior", left, 200, 80, "Prior", [this] { Products->Prior(); ShowRecord(); });
    AddDemoButton(this, this, "BtnNext", left, 200, 80, "Next", [this] { Products->Next(); ShowRecord(); });
    AddDemoButton(this, this, "BtnLast", left, 200, 80, "Last", [this] { Products->Last(); ShowRecord(); });
    Product = rtl::Create<iw::TIWLabel>(this);
    Product->SetName("LblProduct");
    Product->SetParent(this);
    Product->SetBounds(20, 240, 520, 20);
    // Must follow the creation of Stock and Product, since ShowRecord dereferences both; it shows
    // a record before any click.
    ShowRecord();
  }

 private:
  /// The current product on the label and its stock on the dial.
  void ShowRecord() {
    Product->SetCaption("product " + Products->FieldByName("id")->GetAsString() + ": " +
                        Products->FieldByName("name")->GetAsString() + ", " +
                        Products->FieldByName("in_stock")->GetAsString() + " in stock");
    // Read from the same row as the caption, so the dial and the label agree after each move.
    Stock->SetValue(Products->FieldByName("in_stock")->GetAsInteger());
  }

  TDemoQuery Products;
  TIWZQJQGauge *Stock = nullptr, *Change = nullptr;
  iw::TIWLabel* Product = nullptr;
};

// Initialising this constant registers the page at program start; Form then creates a new page for
// the application it is given.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/gauge",
    .Title = "Gauge",
    .Component = "TIWZQJQGauge",
    .Unit = "IWZQJQGauge",
    .Description = "A dial of a product's stock that the record buttons move in a callback, and a dial that "
                   "starts below zero with two level colours.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGaugePage>(s); },
});

}  // namespace
}  // namespace zq::demo
