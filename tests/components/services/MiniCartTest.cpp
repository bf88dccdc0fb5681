// The mini cart: its render script and bind lines, the product literal, the
// synchronising and API scripts, the return addresses under any URL base, the
// removal callback and, on loopback in the page's own session, the visits back
// from the payment service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/services/IWZQJQMiniCart.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWServerControllerBase.h"
#include "tests/core/framework/FormFixture.h"
#include "tests/platform/rtl/GermanLocale.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_minicart {

using namespace zq;

// Checks the scripts and addresses the mini cart component writes and the visits that come back to
// it over HTTP. The tests on MiniCartFixture compare generated text with whole expected strings:
// Page() renders the form, and During() runs code as a callback and returns its answer. The tests
// on MiniCartReturnTest run a real session on loopback: they take the two addresses from the cart,
// request them as a browser would and read what the handler pushed into Calls. Both fixtures
// initialise the mapping before their base set-up, and the cart's name CART is part of the
// expected scripts.
class MiniCartFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    IWZQJQMappingInitialize();
    TFormFixture::SetUp();
    // Tail() writes this host and port out literally, so the two must change together.
    Controller.SetApplicationURL("http://shop.example:8080/");
    Cart = rtl::Create<TIWZQJQMiniCart>(Form);
    Cart->SetName("CART");
  }
  void TearDown() override {
    // The debug switch is global and several tests turn it on. Left on, it would add line breaks
    // to the scripts the following tests compare in their compact form.
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  std::string Links() {
    rtl::TStringList list;
    Cart->GetScriptLinks(&list);
    // The cart's own file is expected as the last link, so links added before it do not matter.
    // The list must not be empty, or the index would be -1.
    return list.Get(list.GetCount() - 1);
  }
  /// The product literal's tail: the seller and the two addresses back, as the cart writes them.
  std::string Tail() {
    // Starts with a comma because it follows the quantity, and ends with the closing brace, so the
    // caller adds the bracket and semicolon. The seller is fixed text: a test that uses this must
    // first set the same address in the options. The cart's own return addresses are taken as
    // paths that begin with a slash.
    return R"(,"business":"seller@shop.example","return":"http:\/\/shop.example:8080)" + Slashes(Cart->GetReturnUrl()) +
           R"(","cancel_return":"http:\/\/shop.example:8080)" + Slashes(Cart->GetReturnCancelUrl()) + R"("})";
  }
  // Follows the JSON writer, which escapes slashes: "/a/b" becomes "\/a\/b". Without rfReplaceAll
  // just the first slash would change.
  static std::string Slashes(const std::string& AUrl) {
    return rtl::StringReplace(AUrl, "/", "\\/", {rtl::rfReplaceAll});
  }
  /// A whole callback answer that runs `AScript`.
  static std::string Answer(const std::string& AScript) {
    // The complete answer is spelled out, prolog and line break included, so an extra statement or
    // element in a callback makes the comparison fail.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[" + AScript +
           "]]></execute></response>";
  }
  // Returns the product, which stays in the cart's collection, so that a test can go on setting
  // fields such as the currency.
  TIWZQJQMiniCartProduct* Add(const std::string& AName, double AAmount, int AQuantity) {
    TIWZQJQMiniCartProduct* p = Cart->GetProducts()->Add();
    p->SetProductName(AName);
    p->SetAmount(AAmount);
    p->SetQuantity(AQuantity);
    return p;
  }
  // Reads the names in collection order, so a comparison shows both which products survived a
  // removal and that their order was kept.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < Cart->GetProducts()->GetCount(); ++i)
      names.push_back(Cart->GetProducts()->GetItem(i)->GetProductName());
    return names;
  }

  iw::TIWServerControllerBase Controller;
  // Created with the form as its owner, so the fixture does not free it.
  TIWZQJQMiniCart* Cart = nullptr;
};

// The handler sends the removed product's data as JSON in the parameter "pd", which
// DoRemoveProduct reads on the server. The text stops before the final semicolon because compact
// and debug scripts continue differently after it.
constexpr const char* kRemove =
    R"(paypal.minicart.cart.on("remove", function (idx, product){)"
    R"(executeAjaxEvent("&pd="+encodeURIComponent(JSON.stringify(product._data)),CARTIWCL,"CART.DoRemove",true,null,true);}))";

TEST_F(MiniCartFixture, TheRenderScriptWithTheBodyAsParentAndTheRemovalAlwaysBound) {
  EXPECT_EQ(Cart->GetRenderScript(),
            std::string("$(function(){paypal.minicart.render({parent:document.body});") + kRemove + ";});");
  // A browser ends a script block at a closing script tag even inside a string. The expected text
  // therefore holds <\/script>, which is the same string to JavaScript but no tag to the HTML
  // parser.
  Cart->GetJQMiniCartOptions()->GetStrings()->SetEmpty("Nothing </script> yet");
  Cart->GetJQMiniCartOptions()->SetEMail("seller@shop.example");
  // The handler is written as code, without quotes, and is bound before the removal.
  Cart->GetJQMiniCartOptions()->GetEvents()->GetOnAdd()->SetScript("function(idx, product, isExisting){console.log(idx);}");
  EXPECT_EQ(Cart->GetRenderScript(),
            std::string(R"($(function(){paypal.minicart.render({parent:document.body,)"
                        R"(strings:{empty:"Nothing <\/script> yet"}});)"
                        R"(paypal.minicart.cart.on("add", function(idx, product, isExisting){console.log(idx);});)") +
                kRemove + ";});")
      << "the seller stays on the server until a product carries it";
}

TEST_F(MiniCartFixture, TheRenderScriptInDebugEndsEveryLine) {
  ZQForceJavascriptDebug(true);
  const std::string script = Cart->GetRenderScript();
  // Debug changes white space: each property of the literal gets its own line, with a space before
  // the name and after the colon. The removal binding stays on one line and an empty line follows
  // it.
  EXPECT_EQ(script, std::string("$(function(){\r\npaypal.minicart.render({\r\n parent: document.body\r\n});\r\n") +
                        kRemove + ";\r\n\r\n});\r\n")
      << script;
}

TEST_F(MiniCartFixture, LinksDefaultsAndTheApiTexts) {
  EXPECT_EQ(Links(), "minicart/minicart.min.js");
  // The same cart now answers with the other file, so the choice is made at each call and not when
  // the cart is created.
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Links(), "minicart/minicart.js");
  TIWZQJQMiniCartStrings* s = Cart->GetJQMiniCartOptions()->GetStrings();
  // The getters return these default texts although the render script writes no "strings" while
  // they are unchanged.
  EXPECT_EQ(s->GetButton(),
            R"(Check Out with <img src="https://cdnjs.cloudflare.com/ajax/libs/minicart/3.0.1/paypal_65x18.png" )"
            R"(width="65" height="18" alt="PayPal" />)");
  EXPECT_EQ(s->GetSubTotal(), "Subtotal:");
  EXPECT_EQ(s->GetDiscount(), "Discount:");
  EXPECT_EQ(s->GetEmpty(), "Your shopping cart is empty");
  TIWZQJQMiniCartAPI* api = Cart->GetJQMiniCartAPI();
  EXPECT_EQ(api->jsShow(), "paypal.minicart.view.show();");
  EXPECT_EQ(api->jsHide(), "paypal.minicart.view.hide();");
  EXPECT_EQ(api->jsClear(), "paypal.minicart.reset();");
  // The code table is indexed by the enum. These samples fail if the order of the two drifts apart
  // around them.
  EXPECT_EQ(IWZQJQMiniCartCurrencyCODE[mccAUD], std::string("AUD"));
  EXPECT_EQ(IWZQJQMiniCartCurrencyCODE[mccJPY], std::string("JPY"));
  EXPECT_EQ(IWZQJQMiniCartCurrencyCODE[mccTRY], std::string("TRY"));
}

TEST_F(MiniCartFixture, HideAndClearBelongIntoCallbacksShowAlsoIntoTheNextRender) {
  // Both actions need a callback to carry their script, so the same check runs over pointers to
  // the two methods.
  for (auto action : {&TIWZQJQMiniCartAPI::Hide, &TIWZQJQMiniCartAPI::Clear}) {
    try {
      (Cart->GetJQMiniCartAPI()->*action)();
      // Reached when the call raised nothing, which would otherwise pass unnoticed.
      ADD_FAILURE() << "queued outside a callback";
    } catch (const EIWZQJQuery& e) {
      EXPECT_STREQ(e.what(), "The IW Session is not processing ajax!");
    }
  }
  // The three statements must come out in the order of the calls, here Hide, Clear, Show.
  EXPECT_EQ(During([&] {
              Cart->GetJQMiniCartAPI()->Hide();
              Cart->GetJQMiniCartAPI()->Clear();
              Cart->GetJQMiniCartAPI()->Show();
            }),
            Answer("paypal.minicart.view.hide();paypal.minicart.reset();paypal.minicart.view.show();"));
  // Outside a callback Show raises nothing: its statement waits and goes out with the page
  // rendered next.
  Cart->GetJQMiniCartAPI()->Show();
  EXPECT_THAT(Page(), HasSubstr("paypal.minicart.view.show();"));
}

TEST_F(MiniCartFixture, SynchronizeWritesEveryProductInItsOrderWithDotsUnderAnyLocale) {
  Cart->GetJQMiniCartOptions()->SetEMail("seller@shop.example");
  // The reset is written even for an empty collection, so synchronising with no products empties
  // the cart in the browser.
  EXPECT_EQ(Cart->GetProducts()->jsSynchronize(), "paypal.minicart.reset();") << "no products";
  TIWZQJQMiniCartProduct* shirt = Add("Shirt \"red\"", 12.5, 2);
  shirt->SetRef("S-1");
  shirt->SetShipping(1.25);
  shirt->SetShipping2(0.5);
  shirt->SetHandling(0.75);
  shirt->SetCurrency(mccEUR);
  // Only name, amount, quantity and currency are set here. The expected literal still has an empty
  // item_number and zero charges, because a product writes its unset fields too, unlike the cart's
  // options.
  Add("Mug", 7, 1)->SetCurrency(mccJPY);
  const std::string expected =
      // The one JSON writer of the project writes a whole double with its point.
      R"(paypal.minicart.reset();paypal.minicart.cart.add({"item_name":"Shirt \"red\"","item_number":"S-1",)"
      R"("amount":12.5,"shipping":1.25,"shipping2":0.5,"handling":0.75,"currency_code":"EUR","quantity":2)" +
      Tail() +
      R"();paypal.minicart.cart.add({"item_name":"Mug","item_number":"","amount":7.,"shipping":0.,"shipping2":0.,)"
      R"("handling":0.,"currency_code":"JPY","quantity":1)" +
      Tail() + ");";
  EXPECT_EQ(Cart->GetProducts()->jsSynchronize(), expected);
  {
    // German numbers have a decimal comma. An amount formatted by the locale would turn 12.5 into
    // 12,5 and break the literal at the comma.
    rtltest::GermanLocale german;
    // Without the locale the comparison below would pass and prove nothing, so the test stops
    // here.
    ASSERT_TRUE(german.Ok()) << "the locale de_DE.UTF-8 is not installed";
    EXPECT_EQ(Cart->GetProducts()->jsSynchronize(), expected);
  }
  EXPECT_EQ(During([&] { Cart->GetProducts()->Synchronize(); }), Answer(expected));
  // The same product as a JSON object: values read through GetS come back without escapes, so the
  // quotes and slashes are plain here.
  ISuperObject json = shirt->GetJSon();
  EXPECT_EQ(json->AsObject()->GetS("item_name"), "Shirt \"red\"");
  EXPECT_EQ(json->AsObject()->GetS("currency_code"), "EUR");
  EXPECT_EQ(json->AsObject()->GetS("business"), "seller@shop.example");
  EXPECT_EQ(json->AsObject()->GetS("return"), Cart->GetAbsoluteReturnUrl(Cart->GetReturnUrl()));
  ZQForceJavascriptDebug(true);
  // A position of 0 means that the script begins with this text; the rest of the debug layout is
  // not checked.
  EXPECT_EQ(Cart->GetProducts()->jsSynchronize().find("paypal.minicart.reset();\r\npaypal.minicart.cart.add("), 0u);
}

// The payment service must not learn the session's request token: the
// addresses back carry none.
TEST_F(MiniCartFixture, TheAddressesBackAreAbsoluteSingleAndCarryNoToken) {
  struct TCase {
    const char* Base;
    const char* AppUrl;
    const char* Prefix;
  } cases[] = {
      {"/", "http://shop.example:8080/", "http://shop.example:8080/IWZQJQ/ID"},
      {"/shop/", "https://shop.example/shop/", "https://shop.example/shop/IWZQJQ/ID"},
  };
  for (const TCase& c : cases) {
    Controller.SetURLBase(c.Base);
    Controller.SetApplicationURL(c.AppUrl);
    // A new cart is made after the controller has changed, so its addresses are built from this
    // case's base.
    TIWZQJQMiniCart* cart = rtl::Create<TIWZQJQMiniCart>(Form);
    const std::string ret = cart->GetAbsoluteReturnUrl(cart->GetReturnUrl());
    // Comparing the whole address also rules out a query string, and with it a token, after the
    // action's name.
    EXPECT_EQ(ret, c.Prefix + cart->GetMapID() + "ActionReturn") << c.Base;
    EXPECT_EQ(cart->GetAbsoluteReturnUrl(cart->GetReturnCancelUrl()), c.Prefix + cart->GetMapID() + "ActionReturnCancel")
        << c.Base;
    // Asking twice must give the same address; a second registration would show as a different
    // one.
    EXPECT_EQ(cart->GetReturnUrl(), cart->GetReturnUrl()) << "registered once";
    cart->Free();
  }
}

// The name is compared without regard to letter case, and each match goes: "shirt" removes both
// Shirt and SHIRT. An object without item_name counts as the empty name and removes the unnamed
// product. Text that does not parse, a value that is no object and a missing "pd" remove nothing
// and raise nothing.
TEST_F(MiniCartFixture, ARemovalInTheBrowserRemovesTheProductsOfThatName) {
  struct TCase {
    const char* Name;
    const char* Pd;  // null: no "pd" at all
    std::vector<std::string> Left;
  } cases[] = {
      {"any letter case", R"({"item_name":"shirt","amount":"1"})", {"", "Mug"}},
      {"no name: the unnamed only", R"({"amount":"1"})", {"Shirt", "Mug", "SHIRT"}},
      {"not JSON", R"({"item_name":"shirt")", {"Shirt", "", "Mug", "SHIRT"}},
      {"not an object", R"("shirt")", {"Shirt", "", "Mug", "SHIRT"}},
      {"no pd", nullptr, {"Shirt", "", "Mug", "SHIRT"}},
  };
  for (const TCase& c : cases) {
    // A removal changes the collection, so each case starts again from the same four products.
    Cart->GetProducts()->Clear();
    for (const char* n : {"Shirt", "", "Mug", "SHIRT"}) Add(n, 1, 1);
    rtl::TStringList params;
    // An unrelated parameter in front shows that "pd" is found by its name and not by its
    // position.
    params.Add("ajaxevent=x");
    if (c.Pd) params.Add(std::string("pd=") + c.Pd);
    Cart->DoRemoveProduct(&params);
    EXPECT_EQ(Names(), c.Left) << c.Name;
  }
}

// --- the visits back, on loopback ---------------------------------------------------------------

class MiniCartReturnTest : public iwtest::SessionFormTest {
 protected:
  void SetUp() override {
    IWZQJQMappingInitialize();
    SessionFormTest::SetUp();
    // Binds the session to this thread while the cart is made and set up. The tests do the same
    // around their later changes to the cart, and let the binding end before they send a request.
    Bound bind(Session.get());
    Cart = rtl::Create<TIWZQJQMiniCart>(Form);
    Cart->SetName("CART");
    // The handler runs while a visit is being answered. It copies the fields as strings, so Calls
    // does not depend on the parameter list afterwards.
    Cart->SetPayPalCallback(TIWZQJQMiniCartPaypalCallbackEvent(
        [this](rtl::TObject* ASender, rtl::TStrings* AParams, TIWZQJQMiniCartPaypalCallbackStatus AStatus) {
          Calls.push_back({ASender, AParams->GetValues("tx"), AParams->GetValues("st"), AStatus});
        }));
    // Both addresses are kept as text, which lets a test request them even after the cart has been
    // freed.
    ReturnUrl = Cart->GetAbsoluteReturnUrl(Cart->GetReturnUrl());
    CancelUrl = Cart->GetAbsoluteReturnUrl(Cart->GetReturnCancelUrl());
  }
  struct TCall {
    rtl::TObject* Sender;
    std::string Tx, St;
    TIWZQJQMiniCartPaypalCallbackStatus Status;
  };
  /// The buyer's browser sent back by the service: a plain GET with the service's fields and no token, with
  /// the session's cookie unless `ASession` is false.
  TDataReply Visit(const std::string& AUrl, const std::string& AFields, bool ASession = true) {
    const std::string path = AUrl.substr(AUrl.find('/', AUrl.find("://") + 3));
    httplib::Result r = Client().Get(path + (path.find('?') == std::string::npos ? "?" : "&") + AFields,
                                     ASession ? iwtest::CookieHeader(AppID) : httplib::Headers());
    TDataReply d;
    // A failed connection gives no result to read; the reply then keeps its default values.
    if (r) {
      d.Status = r->status;
      d.Body = r->body;
    }
    return d;
  }
  TIWZQJQMiniCart* Cart = nullptr;
  std::string ReturnUrl, CancelUrl;
  std::vector<TCall> Calls;
};

TEST_F(MiniCartReturnTest, EachVisitCallsTheHandlerWithItsStatusAndFields) {
  ASSERT_THAT(ReturnUrl, Not(HasSubstr("IW_Token")));
  ASSERT_THAT(CancelUrl, Not(HasSubstr("IW_Token")));
  TDataReply r = Visit(ReturnUrl, "tx=T-1&st=Completed");
  EXPECT_EQ(r.Status, 200) << r.Body;
  EXPECT_EQ(r.Body, "{}");
  r = Visit(CancelUrl, "tx=T-2");
  EXPECT_EQ(r.Status, 200) << r.Body;
  EXPECT_EQ(r.Body, "{}");
  // Stops before the indexing below if a call is missing. The entries follow the order of the
  // visits: the return first, then the cancellation.
  ASSERT_EQ(Calls.size(), 2u);
  EXPECT_EQ(Calls[0].Sender, Cart);
  EXPECT_EQ(Calls[0].Tx, "T-1");
  EXPECT_EQ(Calls[0].St, "Completed");
  EXPECT_EQ(Calls[0].Status, mcpSuccess);
  EXPECT_EQ(Calls[1].Tx, "T-2");
  EXPECT_EQ(Calls[1].Status, mcpCancel);
}

TEST_F(MiniCartReturnTest, WithoutAHandlerTheAnswerIsStillEmptyAndOutsideTheSessionNothingRuns) {
  // The address is valid but the request has no session cookie, so it is refused before the
  // handler could run.
  TDataReply r = Visit(ReturnUrl, "tx=T-3", false);
  EXPECT_EQ(r.Status, 403) << r.Body;
  EXPECT_EQ(r.Body, "Forbidden");
  EXPECT_TRUE(Calls.empty()) << "a visit outside the cart's session calls nothing";
  {
    Bound bind(Session.get());
    // An empty event takes the handler away. The visit below must still get the empty object
    // instead of an error.
    Cart->SetPayPalCallback({});
  }
  r = Visit(ReturnUrl, "tx=T-4");
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, "{}");
  EXPECT_TRUE(Calls.empty());
}

// The visitor is the buyer's browser: a handler that answers the visit itself (a redirect to the shop's page,
// a page of its own) keeps its answer, without the empty object after it.
TEST_F(MiniCartReturnTest, AHandlerThatAnswersTheVisitKeepsItsAnswer) {
  struct TCase {
    const char* Name;
    std::function<void(iw::THttpReply&)> Answer;
    int Status;
    std::string Location, ContentType, Body;
  };
  const TCase cases[] = {
      {"a redirect to the page",
       [](iw::THttpReply& r) {
         r.SendRedirect("/shop");
         // Set after SendRedirect so that 303 is the status that goes out.
         r.SetCode(303);
       },
       303, "/shop", "", ""},
      {"a page of its own",
       [](iw::THttpReply& r) {
         r.SetContentType("text/html; charset=utf-8");
         r.WriteString("<p>Thank you</p>");
       },
       200, "", "text/html; charset=utf-8", "<p>Thank you</p>"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    {
      Bound bind(Session.get());
      // The reference to c stays good during the requests, because the cases live until the end of
      // the test. Each pass replaces the handler of the pass before.
      Cart->SetPayPalCallback(TIWZQJQMiniCartPaypalCallbackEvent(
          [this, &c](rtl::TObject* ASender, rtl::TStrings* AParams, TIWZQJQMiniCartPaypalCallbackStatus AStatus) {
            Calls.push_back({ASender, AParams->GetValues("tx"), AParams->GetValues("st"), AStatus});
            // The handler gets no reply object, so it reaches the visit's response through the
            // session bound to the thread that serves the request.
            iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
            ASSERT_NE(session, nullptr);
            ASSERT_NE(session->GetResponse(), nullptr);
            c.Answer(*session->GetResponse());
          }));
    }
    // Otherwise the second case would also count the two calls of the first.
    Calls.clear();
    for (const std::string& url : {ReturnUrl, CancelUrl}) {
      const std::string path = url.substr(url.find('/', url.find("://") + 3));
      // Requests directly because Visit() passes on just status and body, and the headers are
      // checked here too.
      httplib::Result r = Client().Get(path + "?tx=T-6", iwtest::CookieHeader(AppID));
      ASSERT_TRUE(r) << url;
      EXPECT_EQ(r->status, c.Status) << url;
      // A missing header reads as an empty string, so the case with its own page also proves that
      // no Location was sent.
      EXPECT_EQ(r->get_header_value("Location"), c.Location) << url;
      if (!c.ContentType.empty()) {
        EXPECT_EQ(r->get_header_value("Content-Type"), c.ContentType) << url;
      }
      EXPECT_EQ(r->body, c.Body) << url;
    }
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[0].Status, mcpSuccess);
    EXPECT_EQ(Calls[1].Status, mcpCancel);
    EXPECT_EQ(Calls[1].Tx, "T-6");
  }
}

TEST_F(MiniCartReturnTest, AFreedCartsAddressesAnswerThatTheyAreGone) {
  {
    Bound bind(Session.get());
    Cart->Free();
    // The object is gone, so the pointer is cleared at once.
    Cart = nullptr;
  }
  for (const std::string& url : {ReturnUrl, CancelUrl}) {
    const TDataReply r = Visit(url, "tx=T-5");
    EXPECT_NE(r.Status, 200);
    // The addresses still lead to an answer after the cart is gone: an error text rather than a
    // call into the freed object.
    EXPECT_THAT(r.Body, HasSubstr("no longer existant"));
  }
  EXPECT_TRUE(Calls.empty());
}

}  // namespace zqtest_minicart
