/*
 * Turns the cart's server-side settings into browser scripts for the MiniCart plugin. The option
 * classes register their members from the header's tables, and the options object adds the element
 * to draw into whenever its literal is built. On the first render the component writes one ready
 * function that hands this literal to the plugin; later actions are separate statements queued in
 * the response. Items travel as JSON objects, built from plain values or passed in by the caller.
 * The destroy script resets and hides the cart if the plugin's global object exists.
 */
#include "components/services/IWZQJQPayPalCart.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/options/IWZQJQResponse.h"

namespace zq {

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPayPalCartStrings, "IWZQJQPayPalCart") { ZQ_OPTION_PUBLISH(c, ZQ_PAYPALCART_STRINGS); }

void TIWZQJQPayPalCartStrings::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PAYPALCART_STRINGS);
}

RTL_DEFINE_CLASS(TIWZQJQPayPalCartEvents, "IWZQJQPayPalCart") { ZQ_OPTION_PUBLISH(c, ZQ_PAYPALCART_EVENTS); }

void TIWZQJQPayPalCartEvents::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PAYPALCART_EVENTS);
}

RTL_DEFINE_CLASS(TIWZQJQPayPalCartOptions, "IWZQJQPayPalCart") {
  ZQ_OPTION_PUBLISH(c, ZQ_PAYPALCART_OPTIONS);
  using T = TIWZQJQPayPalCartOptions;
  // Parent is a component reference and has no row in the option table, so it is published by
  // hand.
  c.Prop("Parent", &T::GetParent, &T::SetParent);
}

void TIWZQJQPayPalCartOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PAYPALCART_OPTIONS);
}

std::string TIWZQJQPayPalCartOptions::GetParentHTMLName() const {
  rtl::TComponent* parent = GetParent();
  return parent ? ZQGetCtrlHTMLName(parent) : std::string();
}

ISuperObject TIWZQJQPayPalCartOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // "parent" has to be written even when the base yields null or something other than an object,
  // so an empty object takes its place before AsObject is used.
  if (!json || json->GetDataType() != stObject) json = ISuperObject(new TSuperObject(stObject));
  // A Parent without an HTML name would leave the plugin nothing to draw into: it draws into the body then.
  const std::string name = GetParentHTMLName();
  const std::string parent = name.empty() ? TZQScriptWriter(ZQJQuery).Code("(").Str("body").Code(")[0]").Take()
                                          : ZQGetJQueryElem(name);
  // The value is a script expression that must be evaluated in the browser; as a quoted string it
  // would be plain text and not an element.
  json->AsObject()->PutO("parent", ISuperObject(new TSuperObject(parent, true)));
  return json;
}

RTL_DEFINE_CLASS(TIWZQJQPayPalCartProduct, "IWZQJQPayPalCart") { ZQ_OPTION_PUBLISH(c, ZQ_PAYPALCART_PRODUCT); }

void TIWZQJQPayPalCartProduct::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PAYPALCART_PRODUCT);
}

// ===========================================================================
// The cart
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomPayPalCart, "IWZQJQPayPalCart") {}

RTL_DEFINE_CLASS(TIWZQJQPayPalCart, "IWZQJQPayPalCart") {
  using T = TIWZQJQCustomPayPalCart;
  c.Prop("JQPayPalCartOptions", &T::GetJQPayPalCartOptions, &T::SetJQPayPalCartOptions);
}

TIWZQJQCustomPayPalCart::~TIWZQJQCustomPayPalCart() { FOptions.Free(); }

std::string TIWZQJQCustomPayPalCart::jsAddToCart(const ISuperObject& AItem) {
  ISuperObject item = AItem;
  // The check works on a local reference, so the caller's const one stays as it is.
  CheckNilSO(item);
  return TZQScriptWriter("PAYPAL.apps.MiniCart.addToCart(").Json(item, TZQJsonDialect::Setter).Code(");").Take();
}

void TIWZQJQCustomPayPalCart::AddToCart(const ISuperObject& AItem) {
  AddJavaScriptToResponse(jsAddToCart(AItem), false, false);
}

ISuperObject TIWZQJQCustomPayPalCart::NewItem(const std::string& AItemName, double AAmount, int AQuantity,
                                              TIWZQJQPayPalCurrency ACurrency, int AMaxQuantity) {
  ISuperObject item(new TSuperObject(stObject));
  TSuperTableString* o = item->AsObject();
  // The seller is read at the moment the item is built; items made earlier keep the address they
  // were given.
  o->PutS("business", GetJQPayPalCartOptions()->GetSellerPaypalEMail());
  o->PutS("item_name", AItemName);
  o->PutD("amount", AAmount);
  o->PutI("quantity", AQuantity);
  o->PutS("currency_code", IWZQJQPayPalCurrencyCODE[ACurrency]);
  // Only -1 leaves the limit out; 0 is still written. NewItem("Pen", 1.5, 2, ppcEUR, -1) gives
  // amount 1.5, quantity 2 and "EUR", without "maxquantity".
  if (AMaxQuantity != -1) o->PutI("maxquantity", AMaxQuantity);
  return item;
}

void TIWZQJQCustomPayPalCart::AddToCart(const std::string& AItemName, double AAmount, int AQuantity,
                                        TIWZQJQPayPalCurrency ACurrency, int AMaxQuantity) {
  AddToCart(NewItem(AItemName, AAmount, AQuantity, ACurrency, AMaxQuantity));
}

std::string TIWZQJQCustomPayPalCart::jsHide(bool AFully) {
  return TZQScriptWriter("PAYPAL.apps.MiniCart.hide(null, ").Bool(AFully).Code(");").Take();
}

iw::TIWHTMLTagPtr TIWZQJQCustomPayPalCart::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQComponent::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, "paypalcart/paypalcart.css", GetIsDesignMode());
  return tag;
}

void TIWZQJQCustomPayPalCart::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "paypalcart/minicart.js" : "paypalcart/minicart.min.js");
}

std::string TIWZQJQCustomPayPalCart::GetRenderScript() {
  TIWZQJScript lines;
  // The null list marks a first render, so the writer below does not return early.
  WriteWidgetScript(&lines, nullptr);
  return ZQLinesText(TZQBreaks::Between, lines);
}

void TIWZQJQCustomPayPalCart::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) return;
  TIWZQJQPayPalCartOptions* o = GetJQPayPalCartOptions();
  TZQWidgetOps ops(AScript);
  // This opens a function that stays open across the next splices; the last one must close it.
  ops.Splice(TZQScriptWriter(ZQJQuery).Code("(function(){").Take());
  ops.Splice(TZQScriptWriter("PAYPAL.apps.MiniCart.render(")
                 .Json(o->GetJSon(), TZQJsonDialect::OptionLiteral)
                 .Code(");")
                 .Take());
  // The parent scrolls the cart; the ready function closes on that line.
  std::string last;
  // Without a named Parent the cart is drawn into the body, whose overflow is left alone; last is
  // then empty and the closing line is just "});".
  if (const std::string parent = o->GetParentHTMLName(); !parent.empty())
    last = TZQWidgetOps::Text([&](TZQWidgetOps& css) {
      css.At(TZQPart::Id(parent)).Css("overflow", TZQValue::Str("auto"));
    });
  ops.Splice(last + "});");
}

std::string TIWZQJQCustomPayPalCart::GetPluginDestroyJs() {
  // The inherited cleanup comes first. The typeof test keeps the script from throwing where PAYPAL
  // was never declared, and the reset is issued before the full hide.
  return TZQScriptWriter(TIWZQJQComponent::GetPluginDestroyJs())
      .Code("if ((typeof(PAYPAL) != \"undefined\") && (PAYPAL != null)) {")
      .Break()
      .Code(jsReset())
      .Break()
      .Code(jsHide(true))
      .Break()
      .Code("}")
      .Break()
      .Take();
}

std::string TIWZQJQCustomPayPalCart::GetDocumentationLink() { return "https://github.com/jeffharrell/MiniCart"; }

}  // namespace zq
