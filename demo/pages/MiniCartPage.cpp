// The mini cart page: a cart filled from the sample database's products.
// "Synchronize" pushes the server's products into the browser cart, "Show"
// opens it; a product removed in the browser leaves the server's list (the
// label). Checkout needs the seller's account at the payment service
// (ZQ_DEMO_PAYPAL_SELLER); without it the page says so and the cart's
// checkout does nothing. A visit back from the service sends the buyer's
// browser on to this page, which shows "paid (unverified)" or "cancelled":
// the visit proves no payment.
#include <functional>
#include <string>

#include "components/services/IWZQJQMiniCart.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWRequestContext.h"

namespace zq::demo {
namespace {

constexpr const char* kPath = "/minicart";

/// The cart that tells the page when the browser removed a product.
class TDemoMiniCart : public TIWZQJQMiniCart {
 public:
  using TIWZQJQMiniCart::TIWZQJQMiniCart;
  std::function<void()> OnRemoved;
  void DoRemoveProduct(rtl::TStringList* AParams) override {
    TIWZQJQMiniCart::DoRemoveProduct(AParams);
    if (OnRemoved) OnRemoved();
  }
};

class TMiniCartPage : public iw::TIWAppForm {
 public:
  explicit TMiniCartPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Mini cart");
    ProcessContentFile(DemoThemeSheet());
    AddDemoLabel(this, this, "LblHow", 20, 20, 760,
                 "The server pushes its products into the browser cart; a removal there reaches the server.");
    AddDemoLabel(this, this, "LblUnverified", 20, 200, 760,
                 "A visit back from the payment service is unverified: confirm the payment with the service.");
    Cart = rtl::Create<TDemoMiniCart>(this);
    Cart->SetName("Cart");
    const std::string seller = DemoSetting("ZQ_DEMO_PAYPAL_SELLER");
    Cart->GetJQMiniCartOptions()->SetEMail(seller);
    if (seller.empty()) {
      AddDemoLabel(this, this, "LblNotConfigured", 20, 60, 760,
                   "Checkout is not configured: set ZQ_DEMO_PAYPAL_SELLER to your seller account.");
      Cart->GetJQMiniCartOptions()->GetEvents()->GetOnCheckout()->SetScript("function(evt){evt.preventDefault();}");
    }
    auto db = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement select(db, "SELECT id, name, unit_price FROM products ORDER BY id LIMIT 4");
    while (select.Step()) {
      TIWZQJQMiniCartProduct* p = Cart->GetProducts()->Add();
      p->SetRef(std::to_string(select.Column(0).Int));
      p->SetProductName(select.Column(1).Bytes);
      p->SetAmount(select.Column(2).Type == db::TSQLiteType::Integer ? double(select.Column(2).Int)
                                                                     : select.Column(2).Float);
      p->SetCurrency(mccEUR);
      p->SetQuantity(1);
    }
    Products = AddDemoLabel(this, this, "LblProducts", 20, 140, 760, "");
    Payment = AddDemoLabel(this, this, "LblPayment", 20, 170, 760, "Payment: none yet");
    Cart->OnRemoved = [this] { ShowProducts(); };
    Cart->SetPayPalCallback(TIWZQJQMiniCartPaypalCallbackEvent(
        [this](rtl::TObject*, rtl::TStrings*, TIWZQJQMiniCartPaypalCallbackStatus AStatus) {
          Payment->SetCaption(AStatus == mcpSuccess ? "Payment: paid (unverified)" : "Payment: cancelled");
          ShowThePageAfterTheVisit();
        }));
    int left = 20;
    AddDemoButton(this, this, "BtnSynchronize", left, 100, 130, "Synchronize", [this] {
      Cart->GetProducts()->Synchronize();
      Cart->GetJQMiniCartAPI()->Show();
    });
    AddDemoButton(this, this, "BtnShow", left, 100, 90, "Show", [this] { Cart->GetJQMiniCartAPI()->Show(); });
    ShowProducts();
  }

 private:
  /// The visitor is the buyer's browser, back from the service: it goes on to
  /// this page (303, fetched with GET), which shows the state the visit left.
  static void ShowThePageAfterTheVisit() {
    iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
    iw::THttpReply* reply = session ? session->GetResponse() : nullptr;
    if (!reply) return;
    const std::string app = iw::CurrentRequestContext().AppIDInURL ? "/" + session->GetAppID() : std::string();
    reply->ResetReplyType();
    reply->SendRedirect(DemoUrl(app + kPath));
    reply->SetCode(303);
  }

  void ShowProducts() {
    std::string names;
    for (int i = 0; i < Cart->GetProducts()->GetCount(); ++i)
      names += (names.empty() ? "" : ", ") + Cart->GetProducts()->GetItem(i)->GetProductName();
    Products->SetCaption("Server products: " + (names.empty() ? std::string("none") : names));
  }

  TDemoMiniCart* Cart = nullptr;
  iw::TIWLabel* Products = nullptr;
  iw::TIWLabel* Payment = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MapsAndServices,
    .Path = kPath,
    .Title = "Mini cart",
    .Component = "TIWZQJQMiniCart",
    .Unit = "IWZQJQMiniCart",
    .Description = "A shopping cart filled from the server's products, removals reported back, and the payment "
                   "service's (unverified) return visits; checkout needs ZQ_DEMO_PAYPAL_SELLER.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMiniCartPage>(s); },
});

}  // namespace
}  // namespace zq::demo
