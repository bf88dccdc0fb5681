// The older mini cart: its render script with and without a parent control,
// the item literals of AddToCart, the action scripts and the teardown script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/basic/IWZQJQLabel.h"
#include "components/services/IWZQJQPayPalCart.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;

namespace zqtest_paypalcart {

using namespace zq;

// Checks the scripts of the older cart component as whole strings: rendering, adding items, the
// other actions and the teardown. The js methods return a statement as text, and their
// counterparts without the prefix queue the same statement, which During() collects into a
// callback answer. The seller's address comes from the options and appears in the item literals,
// not in the render script.
class PayPalCartFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    Cart = rtl::Create<TIWZQJQPayPalCart>(Form);
    Cart->SetName("PPC");
  }
  void TearDown() override {
    // Two tests turn this global switch on; it has to be off again before the next one compares
    // compact scripts.
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  TIWZQJQPayPalCart* Cart = nullptr;
};

TEST_F(PayPalCartFixture, WithoutAParentTheCartGoesIntoTheBody) {
  // The plugin gets a DOM element, so the script takes the first element out of the jQuery result.
  // Options still at their defaults, like the ones read below, are left out.
  EXPECT_EQ(Cart->GetRenderScript(), R"($(function(){PAYPAL.apps.MiniCart.render({parent:$("body")[0]});});)");
  EXPECT_EQ(Cart->GetPluginVersion(), "2.5");
  TIWZQJQPayPalCartOptions* o = Cart->GetJQPayPalCartOptions();
  EXPECT_EQ(o->GetPaypalURL(), "https://www.paypal.com/cgi-bin/webscr");
  EXPECT_EQ(o->GetDisplayEdge(), jqppcdeRight);
  EXPECT_EQ(o->GetCartDuration(), 30);
  o->SetDisplayEdge(jqppcdeLeft);
  o->GetStrings()->SetButton("Pay \"now\"");
  o->GetEvents()->GetOnShow()->SetScript("function(){shown();}");
  // Once changed, the three options appear in the literal's order: events, strings, displayEdge.
  EXPECT_EQ(Cart->GetRenderScript(),
            R"($(function(){PAYPAL.apps.MiniCart.render({parent:$("body")[0],events:{onShow:function(){shown();}},)"
            R"(strings:{button:"Pay \"now\""},displayEdge:"left"});});)")
      << "the seller's address stays on the server";
}

TEST_F(PayPalCartFixture, AParentGetsTheCartAndScrolls) {
  auto* box = rtl::Create<TIWZQJQLabel>(Form);
  box->SetName("BOX");
  // A parent control replaces the body by its own element, found by its name in upper case, and
  // gets a second statement that lets it scroll.
  Cart->GetJQPayPalCartOptions()->SetParent(box);
  EXPECT_EQ(Cart->GetRenderScript(),
            R"($(function(){PAYPAL.apps.MiniCart.render({parent:$("#BOX")[0]});$("#BOX").css("overflow","auto");});)");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Cart->GetRenderScript(), "$(function(){\r\nPAYPAL.apps.MiniCart.render({\r\n parent: $(\"#BOX\")[0]\r\n});"
                                     "\r\n$(\"#BOX\").css(\"overflow\",\"auto\");});");
  // The options hold a reference to a control they do not own. Freeing that control must clear the
  // reference, or the next render would use a dead object.
  box->Free();
  EXPECT_EQ(Cart->GetJQPayPalCartOptions()->GetParent(), nullptr) << "a freed parent is forgotten";
}

TEST_F(PayPalCartFixture, TheItemsOfAddToCart) {
  Cart->GetJQPayPalCartOptions()->SetSellerPaypalEMail("seller@shop.example");
  struct TCase {
    const char* Name;
    std::string Item;
    double Amount;
    // With -1 the literal has no maxquantity; with 5 it has "maxquantity":5.
    int Max;
    TIWZQJQPayPalCurrency Currency;
    const char* Expected;
  } cases[] = {
      {"no maximum", "Mug", 7.5, -1, ppcUSD,
       R"(PAYPAL.apps.MiniCart.addToCart({"item_name":"Mug","business":"seller@shop.example","currency_code":"USD",)"
       R"("amount":7.5,"quantity":2});)"},
      {"a maximum of 5, yen", "Tea </script>", 300, 5, ppcJPY,
       R"(PAYPAL.apps.MiniCart.addToCart({"item_name":"Tea <\/script>","business":"seller@shop.example",)"
       R"("currency_code":"JPY","maxquantity":5,"amount":300.,"quantity":2});)"},
  };
  // The quantity is 2 in each case. A whole amount keeps its decimal point, so 300 is written as
  // 300. and 7.5 stays as it is.
  for (const TCase& c : cases)
    EXPECT_EQ(Cart->jsAddToCart(Cart->NewItem(c.Item, c.Amount, 2, c.Currency, c.Max)), c.Expected) << c.Name;
  // A missing item is written as null instead of raising an error, both here and in the queued
  // call below.
  EXPECT_EQ(Cart->jsAddToCart(nullptr), "PAYPAL.apps.MiniCart.addToCart(null);");
  EXPECT_EQ(IWZQJQPayPalCurrencyCODE[ppcJPY], std::string("JPY"));
}

TEST_F(PayPalCartFixture, TheActionsAndTheirQueue) {
  EXPECT_EQ(Cart->jsCheckout(), "PAYPAL.apps.MiniCart.UI.button.click();");
  EXPECT_EQ(Cart->jsHide(false), "PAYPAL.apps.MiniCart.hide(null, false);");
  EXPECT_EQ(Cart->jsHide(true), "PAYPAL.apps.MiniCart.hide(null, true);");
  EXPECT_EQ(Cart->jsReset(), "PAYPAL.apps.MiniCart.reset();");
  EXPECT_EQ(Cart->jsShow(), "PAYPAL.apps.MiniCart.show();");
  EXPECT_EQ(Cart->jsToogleVisibility(), "PAYPAL.apps.MiniCart.toggle();");
  // Mixes four actions to show that the answer keeps the order of the calls and joins them without
  // separators.
  EXPECT_EQ(During([&] {
              Cart->Hide(false);
              Cart->ToogleVisibility();
              Cart->AddToCart(nullptr);
              Cart->Checkout();
            }),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA["
            "PAYPAL.apps.MiniCart.hide(null, false);PAYPAL.apps.MiniCart.toggle();"
            "PAYPAL.apps.MiniCart.addToCart(null);PAYPAL.apps.MiniCart.UI.button.click();]]></execute></response>");
  // The teardown must also work on a page where the plugin's object does not exist, so it tests
  // for it first. It then empties the cart before hiding it.
  EXPECT_EQ(Cart->GetPluginDestroyJs(),
            R"(if ((typeof(PAYPAL) != "undefined") && (PAYPAL != null)) {PAYPAL.apps.MiniCart.reset();)"
            "PAYPAL.apps.MiniCart.hide(null, true);}");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Cart->GetPluginDestroyJs(),
            "if ((typeof(PAYPAL) != \"undefined\") && (PAYPAL != null)) {\r\nPAYPAL.apps.MiniCart.reset();\r\n"
            "PAYPAL.apps.MiniCart.hide(null, true);\r\n}\r\n");
  // Debug is still on for the link and the page checked here.
  rtl::TStringList links;
  Cart->GetScriptLinks(&links);
  EXPECT_EQ(links.Get(links.GetCount() - 1), "paypalcart/minicart.js");
  EXPECT_THAT(Page(), HasSubstr("paypalcart/paypalcart.css"));
}

}  // namespace zqtest_paypalcart
