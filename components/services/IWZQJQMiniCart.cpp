/*
 * Keeps a list of products on the server and mirrors it into a shopping cart that runs in the
 * browser, by writing script for the minicart plugin. Rendering registers the removal callback,
 * renders the cart and then binds its events. Synchronize sends the products, and a removal in the
 * browser comes back through DoRemoveProduct and deletes from the same list. Building a product's
 * data asks the cart for its two return addresses, which are registered on first use under one id
 * that both share. A visit to either address ends in ReturnVisit, which runs PayPalCallback, and
 * the destructor takes the registrations back, since their handlers point at the cart.
 */
#include "components/services/IWZQJQMiniCart.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq {

// Indexed directly by TIWZQJQMiniCartCurrency, so the order must match the enum: mccEUR is 2 and
// gives "EUR". A new currency needs its code at the same position here, and the size 24 raised
// both here and in the header.
const char* const IWZQJQMiniCartCurrencyCODE[24] = {"AUD", "CAD", "EUR", "GBP", "JPY", "USD", "NZD", "CHF",
                                                    "HKD", "SGD", "SEK", "DKK", "PLN", "NOK", "HUF", "CZK",
                                                    "ILS", "MXN", "BRL", "MYR", "PHP", "TWD", "THB", "TRY"};

namespace {

// These action names are used to register the return addresses and again in the destructor to
// delete them, so both places must use the same constants.
constexpr const char* kReturn = "Return";
constexpr const char* kReturnCancel = "ReturnCancel";

/// A number as a script literal: "." whatever the locale.
std::string Number(double AValue) { return ISuperObject(new TSuperObject(AValue))->AsJSon(false, true, true); }

/// The scheme, host and port of the application's address ("http://127.0.0.1:8888"): the data URLs already
/// start with the URL base, so it must not come twice.
std::string ApplicationOrigin() {
  // Without a controller, or with an address that has no scheme, the result is empty and
  // GetAbsoluteReturnUrl gives back the data URL alone.
  if (!iw::GServerController) return {};
  const std::string url = iw::GServerController->GetApplicationURL();
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  // The search for the path starts three characters past the position of "://", so its own slashes
  // are not taken for the path: with "://" at 4 it starts at 7. When no path follows, find returns
  // npos and substr keeps the whole text.
  return url.substr(0, url.find('/', scheme + 3));
}

}  // namespace

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMiniCartStrings, "IWZQJQMiniCart") { ZQ_OPTION_PUBLISH(c, ZQ_MINICART_STRINGS); }

void TIWZQJQMiniCartStrings::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MINICART_STRINGS);
}

RTL_DEFINE_CLASS(TIWZQJQMiniCartEvents, "IWZQJQMiniCart") { ZQ_OPTION_PUBLISH(c, ZQ_MINICART_EVENTS); }

void TIWZQJQMiniCartEvents::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MINICART_EVENTS);
}

TIWZQJQCustomMiniCart* TIWZQJQMiniCartEvents::GetMiniCart() const { return OwnerOf<TIWZQJQCustomMiniCart>(); }

// Builds the call that sends the removed product to the server. "product" is the handler's
// argument as named in the event table, and its data travels as JSON in the "pd" parameter that
// DoRemoveProduct reads. The encoding matters: a name such as "Salt & Pepper" would otherwise end
// the parameter at the "&". The callback name must be the one RenderHTML registers, so both take
// it from GetRemoveRegisterCallbackName.
std::string TIWZQJQMiniCartEvents::RemoveFixedScript(TIWZQJSon* AEvents, bool& ABefore) {
  TIWZQJQCustomMiniCart* cart = static_cast<TIWZQJQMiniCartEvents*>(AEvents)->GetMiniCart();
  if (!cart) return {};
  ABefore = false;
  return TZQScriptWriter("executeAjaxEvent(\"&pd=\"+encodeURIComponent(JSON.stringify(product._data)),")
      .Code(cart->GetIWCLName())
      .Code(",")
      .Str(cart->GetRemoveRegisterCallbackName())
      .Code(",true,null,true);")
      .Take();
}

// Walks the member table instead of naming the events, so an event added to ZQ_MINICART_EVENTS is
// bound without a change here. The member's name is the event name given to the plugin.
std::string TIWZQJQMiniCartEvents::GetBindScript() {
  TZQScriptWriter w;
  TZQJSonMemberList* members = GetMemberList();
  for (int i = 0; i < members->GetCount(); ++i) {
    TZQJSonMember* m = members->GetItem(i);
    // The stored test comes before GetFuncValue, so an event that was not stored is passed over
    // without asking for its value.
    if (!rtl::CachedCast<TZQJSonFuncMember>(m) || !IsFuncStored(i)) continue;
    TIWZQJSonFunc* f = GetFuncValue(i);
    if (!f->GetHasScript()) continue;
    w.Code("paypal.minicart.cart.on(").Str(m->GetName()).Code(", ").Code(f->GetScriptToExecute()).Code(");").Break();
  }
  return w.Take();
}

RTL_DEFINE_CLASS(TIWZQJQMiniCartOptions, "IWZQJQMiniCart") { ZQ_OPTION_PUBLISH(c, ZQ_MINICART_OPTIONS); }

void TIWZQJQMiniCartOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MINICART_OPTIONS);
}

ISuperObject TIWZQJQMiniCartOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // The base may give nothing or something other than an object; an empty object takes its place,
  // so that AsObject below has one to write to.
  if (!json || json->GetDataType() != stObject) json = ISuperObject(new TSuperObject(stObject));
  // The second argument marks the text as raw script: the plugin needs the body element itself,
  // not the string "document.body".
  json->AsObject()->PutO("parent", ISuperObject(new TSuperObject("document.body", true)));
  return json;
}

RTL_DEFINE_CLASS(TIWZQJQMiniCartAPI, "IWZQJQMiniCart") {}

TIWZQJQCustomMiniCart* TIWZQJQMiniCartAPI::GetMiniCart() const { return OwnerOf<TIWZQJQCustomMiniCart>(); }

void TIWZQJQMiniCartAPI::Show() {
  if (TIWZQJQCustomMiniCart* cart = GetMiniCart()) cart->AddJavaScriptToResponse(jsShow(), false, false);
}

void TIWZQJQMiniCartAPI::Hide() {
  if (TIWZQJQCustomMiniCart* cart = GetMiniCart()) cart->AddJavaScriptToAjaxResponse(jsHide(), true, true);
}

// Resets the browser cart only. The server's products stay in the collection, so a later
// Synchronize puts them back.
void TIWZQJQMiniCartAPI::Clear() {
  if (TIWZQJQCustomMiniCart* cart = GetMiniCart()) cart->AddJavaScriptToAjaxResponse(jsClear(), true, true);
}

// ===========================================================================
// Products
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMiniCartProduct, "IWZQJQMiniCart") {
  using T = TIWZQJQMiniCartProduct;
  c.Prop("ProductName", &T::GetProductName, &T::SetProductName).Default(std::string());
  c.Prop("Amount", &T::GetAmount, &T::SetAmount);
  c.Prop("Currency", &T::GetCurrency, &T::SetCurrency);
  c.Prop("Ref", &T::GetRef, &T::SetRef).Default(std::string());
  c.Prop("Shipping", &T::GetShipping, &T::SetShipping);
  c.Prop("Shipping2", &T::GetShipping2, &T::SetShipping2);
  c.Prop("Handling", &T::GetHandling, &T::SetHandling);
  c.Prop("Quantity", &T::GetQuantity, &T::SetQuantity);
}

// Copies from another product through the published properties, so a new field needs its own
// c.Prop line above to be copied too. Assigning a product to itself does nothing, and a source of
// another class is left to the base.
void TIWZQJQMiniCartProduct::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQMiniCartProduct*>(Source)) {
    if (src != this) ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  TZQCollectionItem::Assign(Source);
}

// Null when the product sits in no collection or in one of another class; CartFields accepts that.
TIWZQJQMiniCartProducts* TIWZQJQMiniCartProduct::GetProducts() const {
  return dynamic_cast<TIWZQJQMiniCartProducts*>(GetCollection());
}

namespace {
/// The seller and the two addresses back, as the products carry them.
struct TCartFields {
  std::string Business, Return, CancelReturn;
};
// A product outside a cart gets three empty strings. With a cart, reading the URLs goes through
// RegisterReturn, so merely building a product's data can register the return addresses.
TCartFields CartFields(TIWZQJQMiniCartProducts* AProducts) {
  TCartFields f;
  if (TIWZQJQCustomMiniCart* cart = AProducts ? AProducts->MiniCart() : nullptr) {
    f.Business = cart->GetJQMiniCartOptions()->GetEMail();
    f.Return = cart->GetAbsoluteReturnUrl(cart->GetReturnUrl());
    f.CancelReturn = cart->GetAbsoluteReturnUrl(cart->GetReturnCancelUrl());
  }
  return f;
}
}  // namespace

// Carries the same eleven fields as GetLiteral, so a field added to one belongs in the other as
// well.
ISuperObject TIWZQJQMiniCartProduct::GetJSon() {
  const TCartFields f = CartFields(GetProducts());
  ISuperObject json(new TSuperObject(stObject));
  TSuperTableString* o = json->AsObject();
  o->PutS("item_name", FProductName);
  o->PutS("item_number", FRef);
  o->PutD("amount", FAmount);
  o->PutD("shipping", FShipping);
  o->PutD("shipping2", FShipping2);
  o->PutD("handling", FHandling);
  o->PutS("currency_code", IWZQJQMiniCartCurrencyCODE[FCurrency]);
  o->PutI("quantity", FQuantity);
  o->PutS("business", f.Business);
  o->PutS("return", f.Return);
  o->PutS("cancel_return", f.CancelReturn);
  return json;
}

// Written out by hand so that the members keep a fixed order. Texts go through Str, which makes
// them script strings, and prices through Number, so 9.5 stays 9.5 where a locale would write 9,5
// and break the literal.
std::string TIWZQJQMiniCartProduct::GetLiteral() {
  const TCartFields f = CartFields(GetProducts());
  return TZQScriptWriter("{\"item_name\":")
      .Str(FProductName)
      .Code(",\"item_number\":")
      .Str(FRef)
      .Code(",\"amount\":")
      .Code(Number(FAmount))
      .Code(",\"shipping\":")
      .Code(Number(FShipping))
      .Code(",\"shipping2\":")
      .Code(Number(FShipping2))
      .Code(",\"handling\":")
      .Code(Number(FHandling))
      .Code(",\"currency_code\":")
      .Str(IWZQJQMiniCartCurrencyCODE[FCurrency])
      .Code(",\"quantity\":")
      .Int(FQuantity)
      .Code(",\"business\":")
      .Str(f.Business)
      .Code(",\"return\":")
      .Str(f.Return)
      .Code(",\"cancel_return\":")
      .Str(f.CancelReturn)
      .Code("}")
      .Take();
}

RTL_DEFINE_CLASS(TIWZQJQMiniCartProducts, "IWZQJQMiniCart") {}

// The collection creates its items as TIWZQJQMiniCartProduct, which the static_casts in Add and
// GetItem rely on. FOwner is a plain back pointer: the cart owns the collection and deletes it.
TIWZQJQMiniCartProducts::TIWZQJQMiniCartProducts(TIWZQJQCustomMiniCart* AOwner)
    : TZQCollection(TIWZQJQMiniCartProduct::StaticClass()), FOwner(AOwner) {}

rtl::TPersistent* TIWZQJQMiniCartProducts::GetOwner() const { return FOwner; }

void TIWZQJQMiniCartProducts::RemoveByName(const std::string& AName) {
  // Runs backwards because Delete moves the later items down. With "Tea", "Cup", "cup" and the
  // name "cup", items 2 and 1 go and "Tea" stays; a forward loop would delete item 1 and then step
  // over the one that moved into its place.
  for (int i = GetCount() - 1; i >= 0; --i)
    if (rtl::AnsiSameText(GetItem(i)->GetProductName(), AName)) Delete(i);
}

std::string TIWZQJQMiniCartProducts::jsSynchronize() {
  TZQScriptWriter w;
  // The reset comes first, or the products would be added to those already in the browser cart.
  // With an empty collection it is the whole script, so synchronizing then empties the browser
  // cart.
  w.Code("paypal.minicart.reset();").Break();
  for (int i = 0; i < GetCount(); ++i) w.Code("paypal.minicart.cart.add(").Code(GetItem(i)->GetLiteral()).Code(");").Break();
  return w.Take();
}

void TIWZQJQMiniCartProducts::Synchronize() {
  if (FOwner) FOwner->AddJavaScriptToResponse(jsSynchronize(), false, false);
}

// ===========================================================================
// The cart
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomMiniCart, "IWZQJQMiniCart") {}

RTL_DEFINE_CLASS(TIWZQJQMiniCart, "IWZQJQMiniCart") {
  using T = TIWZQJQCustomMiniCart;
  c.Prop("JQMiniCartOptions", &T::GetJQMiniCartOptions, &T::SetJQMiniCartOptions);
  c.Prop("JQMiniCartAPI", &T::GetJQMiniCartAPI, &T::SetJQMiniCartAPI);
  c.Prop("Products", &T::GetProducts, &T::SetProducts);
  c.Prop("PayPalCallback", &T::GetPayPalCallback, &T::SetPayPalCallback);
}

TIWZQJQCustomMiniCart::TIWZQJQCustomMiniCart(rtl::TComponent* AOwner) : TIWZQJQComponent(AOwner) {}

// The handlers registered with the mapping and the callback are bound to this object, so they must
// be withdrawn before it goes away.
TIWZQJQCustomMiniCart::~TIWZQJQCustomMiniCart() {
  // A visit back after the cart is gone gets the service's "no longer existant" answer.
  if (!FMapID.empty()) {
    DelZQJQMapEvent(FMapID, kReturn);
    DelZQJQMapEvent(FMapID, kReturnCancel);
  }
  FRemoveCallback.Release(this);
  FOptions.Free();
  FAPI.Free();
  delete FProducts;
}

// Created on first use; the cart owns it until the destructor.
TIWZQJQMiniCartProducts* TIWZQJQCustomMiniCart::GetProducts() {
  if (!FProducts) FProducts = new TIWZQJQMiniCartProducts(this);
  return FProducts;
}

// Made once and then kept: both return addresses contain it and the destructor deletes by it, so
// it must not change during the cart's life.
const std::string& TIWZQJQCustomMiniCart::GetMapID() {
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  return FMapID;
}

std::string TIWZQJQCustomMiniCart::RegisterReturn(const char* AAction, std::string& AUrl, TIWZQJQMapEvent AHandler) {
  // AUrl is the cart's own FReturnUrl or FReturnCancelUrl, passed by reference, so the assignment
  // below is the cache and each address is registered once.
  if (!AUrl.empty()) return AUrl;
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  // Nothing is cached here, so a later call made within a session can still register the address.
  if (!session) return {};
  // The visit back comes from the payment service, which must not learn the session's token: it is
  // checked as a read, bound to its session, the cart's own unguessable id in the address its key.
  AUrl = AddZQJQMapEvent(GetMapID(), AAction, session->GetAppID(), AHandler, mrtError, this, maReadOnly);
  return AUrl;
}

std::string TIWZQJQCustomMiniCart::GetReturnUrl() {
  return RegisterReturn(kReturn, FReturnUrl, TIWZQJQMapEvent(this, &TIWZQJQCustomMiniCart::UrlReturnHandler));
}

std::string TIWZQJQCustomMiniCart::GetReturnCancelUrl() {
  return RegisterReturn(kReturnCancel, FReturnCancelUrl,
                        TIWZQJQMapEvent(this, &TIWZQJQCustomMiniCart::UrlReturnCancelHandler));
}

std::string TIWZQJQCustomMiniCart::GetAbsoluteReturnUrl(const std::string& ADataUrl) {
  // An address that could not be registered stays empty instead of turning into the bare origin.
  if (ADataUrl.empty()) return {};
  return ApplicationOrigin() + ADataUrl;
}

void TIWZQJQCustomMiniCart::ReturnVisit(rtl::TStrings* AParams, iw::THttpReply* AResponse,
                                        TIWZQJQMiniCartPaypalCallbackStatus AStatus) {
  // The handler runs before the reply is tested, because the test looks at what the handler left
  // there. A code other than 200, a body or a Location header each count as an answer and are not
  // overwritten.
  if (FPayPalCallback.Assigned()) FPayPalCallback(this, AParams, AStatus);
  // The visit is the buyer's browser: a handler may answer it itself through the session's reply (a redirect
  // to the shop's page, a page of its own); only a reply it left untouched gets the empty object.
  if (AResponse && AResponse->GetCode() == 200 && AResponse->GetBodyKind() == iw::TIWReplyBody::rbNone &&
      AResponse->GetHeader("Location").empty())
    AResponse->WriteString(ISuperObject(new TSuperObject(stObject))->AsJSon(false, true, true));
}

void TIWZQJQCustomMiniCart::UrlReturnHandler(const std::string&, rtl::TStrings* AParams, iw::THttpRequest*,
                                             iw::THttpReply* AResponse) {
  ReturnVisit(AParams, AResponse, mcpSuccess);
}

void TIWZQJQCustomMiniCart::UrlReturnCancelHandler(const std::string&, rtl::TStrings* AParams, iw::THttpRequest*,
                                                   iw::THttpReply* AResponse) {
  ReturnVisit(AParams, AResponse, mcpCancel);
}

// Finds the product by name alone, since nothing else in "pd" is read. {"item_name":"Tea"} removes
// "Tea" and also "TEA", even when their Ref differs.
void TIWZQJQCustomMiniCart::DoRemoveProduct(rtl::TStringList* AParams) {
  if (!AParams || AParams->IndexOfName("pd") < 0) return;
  // Only an object names a product: anything else (broken, forged) removes nothing.
  ISuperObject data = TSuperObject::ParseString(AParams->GetValues("pd"), true, false);
  if (!data || data->GetDataType() != stObject) return;
  GetProducts()->RemoveByName(data->AsObject()->GetS("item_name"));
}

iw::TIWHTMLTagPtr TIWZQJQCustomMiniCart::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQComponent::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, "minicart/minicart.css", GetIsDesignMode());
  // Gives the name used by RemoveFixedScript its handler on the server. This needs a running
  // session, so it is left out in design mode.
  if (iw::TIWApplication* session = AContext.GetWebApplication(); session && !GetIsDesignMode())
    FRemoveCallback.Register(session, GetRemoveRegisterCallbackName(),
                             TIWZQCallBackHandler(this, &TIWZQJQCustomMiniCart::DoRemoveProduct));
  return tag;
}

// The base's files are listed first, so the plugin's script follows them.
void TIWZQJQCustomMiniCart::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "minicart/minicart.js" : "minicart/minicart.min.js");
}

std::string TIWZQJQCustomMiniCart::GetRenderScript() { return ZQWidgetRenderScript(this); }

void TIWZQJQCustomMiniCart::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // A list of changes means a callback, where rendering again would repeat the whole cart.
  if (AChanged) return;
  TIWZQJQMiniCartOptions* o = GetJQMiniCartOptions();
  TZQWidgetOps ops(AScript);
  ops.Splice(
      TZQScriptWriter("paypal.minicart.render(").Json(o->GetJSon(), TZQJsonDialect::OptionLiteral).Code(");").Take());
  // The cart's event bindings, one a line, as one entry (empty without any).
  ops.Splice(o->GetEvents()->GetBindScript());
}

std::string TIWZQJQCustomMiniCart::GetDocumentationLink() { return "https://github.com/jeffharrell/minicart"; }

}  // namespace zq
