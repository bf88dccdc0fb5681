// The older mini cart of the payment service (our small MiniCart plugin):
// a non-visual component that renders the cart with the developer's options
// and adds, shows, hides, resets, toggles and checks out by scripts queued
// from the server. Everything else runs in the browser between the plugin
// and the service: no data URL, no callback of its own.
#pragma once

#include <string>

#include "components/services/IWZQJQMiniCart.h"
#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomPayPalCart;

// The order is a contract: the value indexes IWZQJQPayPalCurrencyCODE in NewItem and the Names
// list of the product's currency_code. ppcUSD is 5 and must meet "USD" at index 5 in both, so a
// currency added or moved here has to be added or moved there too.
RTL_ENUM(TIWZQJQPayPalCurrency, ppcAUD, ppcCAD, ppcEUR, ppcGBP, ppcJPY, ppcUSD, ppcNZD, ppcCHF, ppcHKD, ppcSGD,
         ppcSEK, ppcDKK, ppcPLN, ppcNOK, ppcHUF, ppcCZK, ppcILS, ppcMXN, ppcBRL, ppcMYR, ppcPHP, ppcTWD, ppcTHB, ppcTRY)
/// The ISO 4217 codes, by TIWZQJQPayPalCurrency (the same table as the newer cart's).
inline constexpr const auto& IWZQJQPayPalCurrencyCODE = IWZQJQMiniCartCurrencyCODE;
// These members and those of the weight unit pair by position with the Names lists in the tables
// below: jqppcdeLeft is 0 and becomes "left", jqppcdeRight is 1 and becomes "right".
RTL_ENUM(TIWZQJQPayPalCartDisplayEdge, jqppcdeLeft, jqppcdeRight)
RTL_ENUM(TIWZQJQPayPalCartWeightUnit, ppcpwuLbs, ppcpwuKgs)

/// The service's checkout endpoint, the placeholder seller.
inline constexpr const char* ZQPayPalCheckoutUrl = "https://www.paypal.com/cgi-bin/webscr";
// This is the default of SellerPaypalEMail, so NewItem writes it as "business" until the developer
// sets a real seller.
inline constexpr const char* ZQPayPalPlaceholderSeller = "seller@example.com";

// A row gives the enum member, the accessor name, the value type, the key the browser sees and the
// default. The same list is expanded for the member enum, the accessors, the registration in
// AddMembers and the published properties, so one edited row changes them together. The defaults
// of Subtotal and Discount end in a colon and a space, which a replacement text has to bring
// itself.
#define ZQ_PAYPALCART_STRINGS(X)                                                               \
  X(ppsButton, Button, String, Auto, "button", ZQDef("Checkout"))                              \
  X(ppsSubtotal, Subtotal, String, Auto, "subtotal", ZQDef("Subtotal: "))                      \
  X(ppsDiscount, Discount, String, Auto, "discount", ZQDef("Discount: "))                      \
  X(ppsShipping, Shipping, String, Auto, "shipping", ZQDef("does not include shipping & tax")) \
  X(ppsProcessing, Processing, String, Auto, "processing", ZQDef("Processing..."))
// The members are numbered by row order, so inserting a row renumbers those after it.
ZQ_OPTION_ENUM(TIWZQJQPayPalCartStringsMember, ZQ_PAYPALCART_STRINGS)

class TIWZQJQPayPalCartStrings : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPayPalCartStrings, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // The override calls the base first and then registers the table's rows; the other option
  // classes here follow the same order.
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PAYPALCART_STRINGS)
};

// Args holds the parameter names of the browser function, and a handler's code can use just those:
// "item" for OnAddToCart, or item_name, userquantity and maxquantity for OnExceedMaxQuantity. The
// property and the browser key can differ, as OnAfterShow is written as "afterShow".
#define ZQ_PAYPALCART_EVENTS(X)                                                                                  \
  X(ppeOnRender, OnRender, Func(TIWZQJSonFunc), Auto, "onRender", ZQDef().Args(""))                              \
  X(ppeOnAfterRender, OnAfterRender, Func(TIWZQJSonFunc), Auto, "afterRender", ZQDef().Args(""))                 \
  X(ppeOnHide, OnHide, Func(TIWZQJSonFunc), Auto, "onHide", ZQDef().Args(""))                                    \
  X(ppeOnAfterHide, OnAfterHide, Func(TIWZQJSonFunc), Auto, "afterHide", ZQDef().Args(""))                       \
  X(ppeOnShow, OnShow, Func(TIWZQJSonFunc), Auto, "onShow", ZQDef().Args(""))                                    \
  X(ppeOnAfterShow, OnAfterShow, Func(TIWZQJSonFunc), Auto, "afterShow", ZQDef().Args(""))                       \
  X(ppeOnAddToCart, OnAddToCart, Func(TIWZQJSonFunc), Auto, "onAddToCart", ZQDef().Args("item"))                 \
  X(ppeOnAfterAddToCart, OnAfterAddToCart, Func(TIWZQJSonFunc), Auto, "afterAddToCart", ZQDef().Args(""))        \
  X(ppeOnRemoveFromCart, OnRemoveFromCart, Func(TIWZQJSonFunc), Auto, "onRemoveFromCart", ZQDef().Args(""))      \
  X(ppeOnAfterRemoveFromCart, OnAfterRemoveFromCart, Func(TIWZQJSonFunc), Auto, "afterRemoveFromCart",           \
    ZQDef().Args(""))                                                                                            \
  X(ppeOnCheckout, OnCheckout, Func(TIWZQJSonFunc), Auto, "onCheckout", ZQDef().Args(""))                        \
  X(ppeOnReset, OnReset, Func(TIWZQJSonFunc), Auto, "onReset", ZQDef().Args(""))                                 \
  X(ppeOnAfterReset, OnAfterReset, Func(TIWZQJSonFunc), Auto, "afterReset", ZQDef().Args(""))                    \
  X(ppeOnAfterChangeQuantity, OnAfterChangeQuantity, Func(TIWZQJSonFunc), Auto, "afterChangeQuantity",           \
    ZQDef().Args("item_name, newvalue"))                                                                         \
  X(ppeOnExceedMaxQuantity, OnExceedMaxQuantity, Func(TIWZQJSonFunc), Auto, "onExceedMaxQuantity",               \
    ZQDef().Args("item_name, userquantity, maxquantity"))
ZQ_OPTION_ENUM(TIWZQJQPayPalCartEventsMember, ZQ_PAYPALCART_EVENTS)

class TIWZQJQPayPalCartEvents : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPayPalCartEvents, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  // No handler can be replaced through a setter. The cart's writer also emits nothing during a
  // callback, so a handler changed after the first render does not reach the browser that way.
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  ZQ_OPTION_ACCESSORS(ZQ_PAYPALCART_EVENTS)
};

// Strings and Events are nested objects with tables of their own. EdgeDistance is text and carries
// its unit, as in "50px". SellerPaypalEMail is marked ServerOnly: it serves NewItem, which copies
// it into the item's "business" member.
#define ZQ_PAYPALCART_OPTIONS(X)                                                                            \
  X(ppoDisplayEdge, DisplayEdge, Enum(TIWZQJQPayPalCartDisplayEdge), Auto, "displayEdge",                   \
    ZQDef(jqppcdeRight).Names({"left", "right"}))                                                           \
  X(ppoEdgeDistance, EdgeDistance, String, Auto, "edgeDistance", ZQDef("50px"))                             \
  X(ppoCookiePath, CookiePath, String, Auto, "cookiePath", ZQDef("/"))                                      \
  X(ppoPeekEnabled, PeekEnabled, Boolean, Auto, "peekEnabled", ZQDef(true))                                 \
  X(ppoPaypalURL, PaypalURL, String, Auto, "paypalURL", ZQDef(ZQPayPalCheckoutUrl))                         \
  X(ppoStrings, Strings, Obj(TIWZQJQPayPalCartStrings), Auto, "strings", ZQDef())                           \
  X(ppoEvents, Events, Obj(TIWZQJQPayPalCartEvents), Auto, "events", ZQDef())                               \
  X(ppoCartDuration, CartDuration, Integer, Auto, "cartDuration", ZQDef(30))                                \
  X(ppoSellerPaypalEMail, SellerPaypalEMail, String, Auto, "sellerPaypalEMail",                             \
    ZQDef(ZQPayPalPlaceholderSeller).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQPayPalCartOptionsMember, ZQ_PAYPALCART_OPTIONS)

/// The cart's options. "parent" is always written: the Parent control's element, else the page's body.
class TIWZQJQPayPalCartOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPayPalCartOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // The reference to the Parent control is cleared before the members and the base class are
  // destroyed.
  ~TIWZQJQPayPalCartOptions() override { FParent.Set(nullptr); }
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PAYPALCART_OPTIONS)
  rtl::TComponent* GetParent() const { return FParent.Get(); }
  // Null is allowed and sends the cart to the page's body. Setting another control after the first
  // render does not move a cart already drawn, because the writer skips callbacks.
  void SetParent(rtl::TComponent* AValue) { FParent.Set(AValue); }
  /// The Parent's HTML name ("" without a Parent, or for one without a name).
  std::string GetParentHTMLName() const;
  // The "parent" expression is worked out anew on every call, so the control needs its final HTML
  // name by the time the script is rendered.
  ISuperObject GetJSon() override;

 private:
  TIWZQComponentRef FParent;
};

/// A ready-made item for AddToCart; every member is written when set.
#define ZQ_PAYPALCART_PRODUCT(X)                                                                            \
  X(pppSellerPayPalEMail, SellerPayPalEMail, String, Auto, "business", ZQDef(""))                           \
  X(pppItemName, ItemName, String, Auto, "item_name", ZQDef(""))                                            \
  X(pppAmount, Amount, Double, Auto, "amount", ZQDef(0.0))                                                  \
  X(pppQuantity, Quantity, Integer, Auto, "quantity", ZQDef(0))                                             \
  X(pppCurrencyCode, CurrencyCode, Enum(TIWZQJQPayPalCurrency), Auto, "currency_code",                      \
    ZQDef(ppcUSD).Names({"AUD", "CAD", "EUR", "GBP", "JPY", "USD", "NZD", "CHF", "HKD", "SGD", "SEK", "DKK", \
                         "PLN", "NOK", "HUF", "CZK", "ILS", "MXN", "BRL", "MYR", "PHP", "TWD", "THB", "TRY"})) \
  X(pppHRef, HRef, String, Auto, "href", ZQDef(""))                                                         \
  X(pppImageUrl, ImageUrl, String, Auto, "image_url", ZQDef(""))                                            \
  X(pppDiscountAmount, DiscountAmount, Double, Auto, "discount_amount", ZQDef(0.0))                         \
  X(pppDiscountAmount2, DiscountAmount2, Double, Auto, "discount_amount2", ZQDef(0.0))                      \
  X(pppDiscountRate, DiscountRate, Double, Auto, "discount_rate", ZQDef(0.0))                               \
  X(pppDiscountRate2, DiscountRate2, Double, Auto, "discount_rate2", ZQDef(0.0))                            \
  X(pppShipping, Shipping, Double, Auto, "shipping", ZQDef(0.0))                                            \
  X(pppShipping2, Shipping2, Double, Auto, "shipping2", ZQDef(0.0))                                         \
  X(pppTax, Tax, Double, Auto, "tax", ZQDef(0.0))                                                           \
  X(pppTaxRate, TaxRate, Double, Auto, "tax_rate", ZQDef(0.0))                                              \
  X(pppUndefinedQuantity, UndefinedQuantity, Boolean, Auto, "undefined_quantity", ZQDef(false))             \
  X(pppWeight, Weight, Double, Auto, "weight", ZQDef(0.0))                                                  \
  X(pppWeightUnit, WeightUnit, Enum(TIWZQJQPayPalCartWeightUnit), Auto, "weight_unit",                      \
    ZQDef(ppcpwuLbs).Names({"lbs", "kgs"}))                                                                 \
  X(pppMaxQuantity, MaxQuantity, Integer, Auto, "maxquantity", ZQDef(0))
// The keys of this table overlap those NewItem writes, but the defaults differ: the seller starts
// empty here and is not taken from the cart's options, and the quantity starts at 0. Set both
// before passing the product's JSON to AddToCart.
ZQ_OPTION_ENUM(TIWZQJQPayPalCartProductMember, ZQ_PAYPALCART_PRODUCT)

class TIWZQJQPayPalCartProduct : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPayPalCartProduct, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PAYPALCART_PRODUCT)
};

/// The older cart's behaviour; TIWZQJQPayPalCart publishes it.
class TIWZQJQCustomPayPalCart : public TIWZQJQComponent, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomPayPalCart, TIWZQJQComponent)

 public:
  using TIWZQJQComponent::TIWZQJQComponent;
  ~TIWZQJQCustomPayPalCart() override;

  // Rendering, NewItem and the setter below all reach the options through this getter and use the
  // result without a null check, so it must return an object each time.
  TIWZQJQPayPalCartOptions* GetJQPayPalCartOptions() { return FOptions.Get(this, "JQPayPalCartOptions"); }
  // The values are assigned into the cart's own options object; the pointer passed in is not kept
  // in its place.
  void SetJQPayPalCartOptions(TIWZQJQPayPalCartOptions* AValue) { GetJQPayPalCartOptions()->Assign(AValue); }
  std::string GetPluginVersion() const { return "2.5"; }

  /// The item as the plugin takes it (null for none).
  std::string jsAddToCart(const ISuperObject& AItem);
  // The statement is queued for the response, so the item reaches the cart only when the browser
  // runs that script. The plugin has to be loaded by then.
  void AddToCart(const ISuperObject& AItem);
  /// The item from plain values; "maxquantity" only when AMaxQuantity is not -1.
  ISuperObject NewItem(const std::string& AItemName, double AAmount, int AQuantity, TIWZQJQPayPalCurrency ACurrency,
                       int AMaxQuantity);
  // A shorthand for NewItem followed by the overload above; the seller therefore comes from the
  // options. Pass -1 as AMaxQuantity for an item without a limit.
  void AddToCart(const std::string& AItemName, double AAmount, int AQuantity, TIWZQJQPayPalCurrency ACurrency,
                 int AMaxQuantity);
  // Checkout works by clicking the plugin's own button, so the cart must have been rendered in the
  // browser; otherwise the property chain has no button to click.
  std::string jsCheckout() { return "PAYPAL.apps.MiniCart.UI.button.click();"; }
  void Checkout() { AddJavaScriptToResponse(jsCheckout(), false, false); }
  // The first argument of the plugin's call is always null and the flag goes second: jsHide(true)
  // gives "PAYPAL.apps.MiniCart.hide(null, true);".
  std::string jsHide(bool AFully);
  void Hide(bool AFully) { AddJavaScriptToResponse(jsHide(AFully), false, false); }
  // The js functions only return text and queue nothing, which lets GetPluginDestroyJs place this
  // one and jsHide inside its own guarded block.
  std::string jsReset() { return "PAYPAL.apps.MiniCart.reset();"; }
  void Reset() { AddJavaScriptToResponse(jsReset(), false, false); }
  std::string jsShow() { return "PAYPAL.apps.MiniCart.show();"; }
  void Show() { AddJavaScriptToResponse(jsShow(), false, false); }
  // The outcome depends on the state in the browser, which the server does not track; use Show or
  // Hide when a definite state is needed.
  std::string jsToogleVisibility() { return "PAYPAL.apps.MiniCart.toggle();"; }
  void ToogleVisibility() { AddJavaScriptToResponse(jsToogleVisibility(), false, false); }

  // --- overrides ----------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  // The inherited links are added first and the plugin's file after them, in its full or minified
  // form depending on the debug switch.
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// WriteWidgetScript's lines, a line break between them.
  std::string GetRenderScript() override;
  /// The first render: the ready function rendering the cart (its parent
  /// made to scroll); the cart's changes go out through their own actions, so
  /// a callback writes nothing here.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetPluginDestroyJs() override;
  std::string GetDocumentationLink() override;

 private:
  // Holds the options object that the getter hands out; the destructor releases it with Free, so
  // pointers obtained from the getter end with the cart.
  TZQOptionSlot<TIWZQJQPayPalCartOptions> FOptions;
};

/// The published older cart.
class TIWZQJQPayPalCart : public TIWZQJQCustomPayPalCart {
  // It adds no behaviour. The property JQPayPalCartOptions is published for this class alone,
  // while the custom base publishes nothing of its own, so a derived cart can choose what to
  // expose.
  RTL_DECLARE_CLASS(TIWZQJQPayPalCart, TIWZQJQCustomPayPalCart)

 public:
  using TIWZQJQCustomPayPalCart::TIWZQJQCustomPayPalCart;
};

}  // namespace zq
