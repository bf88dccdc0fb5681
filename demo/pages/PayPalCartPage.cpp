// The older mini cart page: "Add to cart" adds a product of the sample
// database to the browser cart in a callback, "Toggle" opens and folds it.
// Checkout needs the seller's account at the payment service
// (ZQ_DEMO_PAYPAL_SELLER); without it the page says so and the cart's
// checkout does nothing.
#include <string>

#include "components/services/IWZQJQPayPalCart.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// Puts a browser cart on the page and feeds it from the server, one product per click. The
// constructor decides once, from the seller setting, whether checkout gets an account or a script
// that stops it; adding and toggling work the same either way. Each add reads one row from the
// sample database, passes it to the cart and then reports its name in the label.
class TPayPalCartPage : public iw::TIWAppForm {
 public:
  explicit TPayPalCartPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Older mini cart");
    ProcessContentFile(DemoThemeSheet());
    AddDemoLabel(this, this, "LblHow", 20, 20, 760,
                 "Each click on \"Add to cart\" adds the next product from the server to the browser cart.");
    Cart = rtl::Create<TIWZQJQPayPalCart>(this);
    Cart->SetName("PayPalCart");
    Cart->GetJQPayPalCartOptions()->SetDisplayEdge(jqppcdeRight);
    const std::string seller = DemoSetting("ZQ_DEMO_PAYPAL_SELLER");
    if (seller.empty()) {
      AddDemoLabel(this, this, "LblNotConfigured", 20, 130, 760,
                   "Checkout is not configured: set ZQ_DEMO_PAYPAL_SELLER to your seller account.");
      // Returning false from the handler cancels the checkout.
      Cart->GetJQPayPalCartOptions()->GetEvents()->GetOnCheckout()->SetScript("function(){return false;}");
    } else {
      Cart->GetJQPayPalCartOptions()->SetSellerPaypalEMail(seller);
    }
    int left = 20;
    AddDemoButton(this, this, "BtnAdd", left, 60, 130, "Add to cart", [this] { AddNext(); });
    AddDemoButton(this, this, "BtnToggle", left, 60, 90, "Toggle", [this] { Cart->ToogleVisibility(); });
    Added = AddDemoLabel(this, this, "LblAdded", 20, 100, 760, "Added: none yet");
  }

 private:
  void AddNext() {
    // The variable may share its name with the namespace: in "db::" the lookup ignores variables,
    // so the next line still finds the type.
    auto db = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement select(db, "SELECT name, unit_price FROM products ORDER BY id LIMIT 1 OFFSET ?");
    // Offsets run 0, 1, 2, 3, 4 and then 0 again, so the sixth click adds the first product once
    // more. The counter moves on even when no row is found.
    select.BindInt64(1, Next++ % 5);
    // With fewer than five products some offsets lie past the end, and those clicks change neither
    // cart nor label. With three products, clicks four and five do nothing and click six starts
    // over.
    if (!select.Step()) return;
    // SQLite types each value, not just the column, so a whole price may arrive as an integer and
    // has to be read from the other field.
    const double price = select.Column(1).Type == db::TSQLiteType::Integer ? double(select.Column(1).Int)
                                                                          : select.Column(1).Float;
    Cart->AddToCart(select.Column(0).Bytes, price, 1, ppcEUR, 10);
    Added->SetCaption("Added: " + select.Column(0).Bytes);
  }

  TIWZQJQPayPalCart* Cart = nullptr;
  iw::TIWLabel* Added = nullptr;
  // Belongs to the form, so each new page starts again at the first product.
  int Next = 0;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MapsAndServices,
    .Path = "/paypalcart",
    .Title = "Older mini cart",
    .Component = "TIWZQJQPayPalCart",
    .Unit = "IWZQJQPayPalCart",
    .Description = "The older shopping cart: products added from the server in a callback, and the cart toggled; "
                   "checkout needs ZQ_DEMO_PAYPAL_SELLER.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TPayPalCartPage>(s); },
});

}  // namespace
}  // namespace zq::demo
