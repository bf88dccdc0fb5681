// The extended Gauge page: a donut dial of an order's discount in percent,
// moved through the orders with the record buttons; "Max 200" refreshes the
// dial with a new maximum (and "Max 100" back).
#include <string>

#include "components/rich/IWZQJQGaugeEx.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TGaugeExPage : public iw::TIWAppForm {
 public:
  explicit TGaugeExPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Extended gauge");
    ProcessContentFile(DemoThemeSheet());
    // The orders with a discount, so that every move shows one.
    Orders = DemoQuery(nullptr, "SELECT id, discount FROM orders WHERE discount > 0 ORDER BY id");

    Discount = rtl::Create<TIWZQJQGaugeEx>(this);
    Discount->SetName("GaugeDiscount");
    Discount->SetParent(this);
    Discount->SetBounds(20, 20, 260, 200);
    TIWZQJQGaugeExOptions* o = Discount->GetJQGaugeExOptions();
    o->SetTitle("Discount");
    o->SetSymbol("%");
    o->SetDonut(true);
    o->SetDecimals(1);
    o->SetValueFontColor("#333333");

    int left = 20;
    AddDemoButton(this, this, "BtnPrior", left, 240, 80, "Prior", [this] { Orders->Prior(); ShowRecord(); });
    AddDemoButton(this, this, "BtnNext", left, 240, 80, "Next", [this] { Orders->Next(); ShowRecord(); });
    Max = AddDemoButton(this, this, "BtnMax", left, 240, 100, "Max 200", [this] { ToggleMax(); });
    Order = rtl::Create<iw::TIWLabel>(this);
    Order->SetName("LblOrder");
    Order->SetParent(this);
    Order->SetBounds(20, 280, 400, 20);
    ShowRecord();
  }

 private:
  void ShowRecord() {
    Order->SetCaption("order " + Orders->FieldByName("id")->GetAsString() + ", discount " +
                      Orders->FieldByName("discount")->GetAsString());
    Discount->SetValue(Orders->FieldByName("discount")->GetAsFloat() * 100);
  }

  /// The browser's dial takes the new maximum with the value; the options
  /// keep it for the next render.
  void ToggleMax() {
    TIWZQJQGaugeExOptions* o = Discount->GetJQGaugeExOptions();
    o->SetMax(o->GetMax() == 200 ? 100 : 200);
    Discount->RefreshValue(Discount->GetValue(), o->GetMax());
    Max->SetCaption(o->GetMax() == 200 ? "Max 100" : "Max 200");
  }

  TDemoQuery Orders;
  TIWZQJQGaugeEx* Discount = nullptr;
  TIWZQJQButton* Max = nullptr;
  iw::TIWLabel* Order = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/gaugeex",
    .Title = "Extended gauge",
    .Component = "TIWZQJQGaugeEx",
    .Unit = "IWZQJQGaugeEx",
    .Description = "A donut dial of an order's discount with the symbol %, moved by the record buttons, whose "
                   "maximum \"Max 200\" changes in the browser.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGaugeExPage>(s); },
});

}  // namespace
}  // namespace zq::demo
