// The mini cart: a non-visual component that puts the payment service's
// shopping cart (our small minicart plugin) on a page. The server keeps the
// products; Synchronize replaces the browser cart by them, a product the
// buyer removes in the browser is removed on the server too (the "DoRemove"
// callback), and the service's visits back after checkout ("Return",
// "ReturnCancel") reach the developer's PayPalCallback.
//
// A return visit is UNVERIFIED: anybody may open the return address without
// paying, and the prices travel in the browser cart. PayPalCallback's status
// says only which address was visited; a seller confirms the payment with
// the service and checks the amounts again before treating an order as paid.
#pragma once

#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJQCustomMiniCart;

RTL_ENUM(TIWZQJQMiniCartCurrency, mccAUD, mccCAD, mccEUR, mccGBP, mccJPY, mccUSD, mccNZD, mccCHF, mccHKD, mccSGD,
         mccSEK, mccDKK, mccPLN, mccNOK, mccHUF, mccCZK, mccILS, mccMXN, mccBRL, mccMYR, mccPHP, mccTWD, mccTHB, mccTRY)
/// The ISO 4217 codes, by TIWZQJQMiniCartCurrency.
extern const char* const IWZQJQMiniCartCurrencyCODE[24];

RTL_ENUM(TIWZQJQMiniCartPaypalCallbackStatus, mcpSuccess, mcpCancel)
/// A visit back from the payment service: which address (mcpSuccess: "return", mcpCancel: "cancel_return") and
/// the visit's fields. Unverified: see the top of this header.
using TIWZQJQMiniCartPaypalCallbackEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, rtl::TStrings* AParams, TIWZQJQMiniCartPaypalCallbackStatus Status)>;

/// The default checkout button: the text and the service's logo from the public script CDN.
inline constexpr const char* ZQMiniCartDefaultButton =
    "Check Out with <img src=\"https://cdnjs.cloudflare.com/ajax/libs/minicart/3.0.1/paypal_65x18.png\" "
    "width=\"65\" height=\"18\" alt=\"PayPal\" />";

#define ZQ_MINICART_STRINGS(X)                                                      \
  X(mcsButton, Button, String, Auto, "button", ZQDef(ZQMiniCartDefaultButton))      \
  X(mcsSubTotal, SubTotal, String, Auto, "subtotal", ZQDef("Subtotal:"))            \
  X(mcsDiscount, Discount, String, Auto, "discount", ZQDef("Discount:"))            \
  X(mcsEmpty, Empty, String, Auto, "empty", ZQDef("Your shopping cart is empty"))
ZQ_OPTION_ENUM(TIWZQJQMiniCartStringsMember, ZQ_MINICART_STRINGS)

/// The cart's texts (HTML by the plugin's design: the button holds the logo).
class TIWZQJQMiniCartStrings : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMiniCartStrings, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_MINICART_STRINGS)
};

#define ZQ_MINICART_EVENTS(X)                                                                        \
  X(mceOnAdd, OnAdd, Func(TIWZQJSonFunc), Auto, "add", ZQDef().Args("idx, product, isExisting"))     \
  X(mceOnRemove, OnRemove, Func(TIWZQJSonFunc), Auto, "remove",                                      \
    ZQDef().Args("idx, product").FixedScript(&TIWZQJQMiniCartEvents::RemoveFixedScript))             \
  X(mceOnCheckout, OnCheckout, Func(TIWZQJSonFunc), Auto, "checkout", ZQDef().Args("evt"))          \
  X(mceOnDestroy, OnDestroy, Func(TIWZQJSonFunc), Auto, "destroy", ZQDef().Args(""))
ZQ_OPTION_ENUM(TIWZQJQMiniCartEventsMember, ZQ_MINICART_EVENTS)

/// The cart's browser events; bound by script after the render, never in the literal.
class TIWZQJQMiniCartEvents : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMiniCartEvents, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  ZQ_OPTION_ACCESSORS(ZQ_MINICART_EVENTS)
  TIWZQJQCustomMiniCart* GetMiniCart() const;
  /// One `paypal.minicart.cart.on("<name>", <handler>);` line per event with a script.
  std::string GetBindScript();
  /// The removed product's data to the server's "DoRemove" callback, after the developer's code.
  static std::string RemoveFixedScript(TIWZQJSon* AEvents, bool& ABefore);
};

#define ZQ_MINICART_OPTIONS(X)                                                              \
  X(mcoStrings, Strings, Obj(TIWZQJQMiniCartStrings), Auto, "strings", ZQDef())             \
  X(mcoEvents, Events, Obj(TIWZQJQMiniCartEvents), Auto, "events", ZQDef().ServerOnly())    \
  X(mcoEMail, EMail, String, Auto, "EMail", ZQDef("").ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQMiniCartOptionsMember, ZQ_MINICART_OPTIONS)

/// The cart's options. EMail, the seller's account at the service, goes out as every product's "business"
/// (public by the service's design).
class TIWZQJQMiniCartOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMiniCartOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_MINICART_OPTIONS)
  /// The literal with "parent": the raw document.body.
  ISuperObject GetJSon() override;
};

/// The cart's script actions.
class TIWZQJQMiniCartAPI : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMiniCartAPI, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  TIWZQJQCustomMiniCart* GetMiniCart() const;
  std::string jsShow() { return "paypal.minicart.view.show();"; }
  std::string jsHide() { return "paypal.minicart.view.hide();"; }
  std::string jsClear() { return "paypal.minicart.reset();"; }
  /// Into the callback answer, else the next render.
  void Show();
  /// Callbacks only: raise "The IW Session is not processing ajax!" outside one.
  void Hide();
  void Clear();
};

class TIWZQJQMiniCartProducts;

/// One product the server sells in the cart.
class TIWZQJQMiniCartProduct : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQMiniCartProduct, TZQCollectionItem)

 public:
  explicit TIWZQJQMiniCartProduct(rtl::TCollection* ACollection) : TZQCollectionItem(ACollection) {}
  void Assign(rtl::TPersistent* Source) override;

  const std::string& GetProductName() const { return FProductName; }
  void SetProductName(const std::string& AValue) { FProductName = AValue; }
  double GetAmount() const { return FAmount; }
  void SetAmount(double AValue) { FAmount = AValue; }
  TIWZQJQMiniCartCurrency GetCurrency() const { return FCurrency; }
  void SetCurrency(TIWZQJQMiniCartCurrency AValue) { FCurrency = AValue; }
  const std::string& GetRef() const { return FRef; }
  void SetRef(const std::string& AValue) { FRef = AValue; }
  double GetShipping() const { return FShipping; }
  void SetShipping(double AValue) { FShipping = AValue; }
  double GetShipping2() const { return FShipping2; }
  void SetShipping2(double AValue) { FShipping2 = AValue; }
  double GetHandling() const { return FHandling; }
  void SetHandling(double AValue) { FHandling = AValue; }
  int GetQuantity() const { return FQuantity; }
  void SetQuantity(int AValue) { FQuantity = AValue; }

  TIWZQJQMiniCartProducts* GetProducts() const;
  /// The product as an object (built on each read; registers the two return addresses).
  ISuperObject GetJSon();
  /// The product literal, members in the plugin's documented order, numbers with ".".
  std::string GetLiteral();

 private:
  std::string FProductName, FRef;
  double FAmount = 0, FShipping = 0, FShipping2 = 0, FHandling = 0;
  TIWZQJQMiniCartCurrency FCurrency = mccAUD;
  int FQuantity = 0;
};

/// The server's products, in cart order.
class TIWZQJQMiniCartProducts : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQMiniCartProducts, TZQCollection)

 public:
  explicit TIWZQJQMiniCartProducts(TIWZQJQCustomMiniCart* AOwner);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQMiniCartProduct* Add() { return static_cast<TIWZQJQMiniCartProduct*>(TZQCollection::Add()); }
  TIWZQJQMiniCartProduct* GetItem(int AIndex) const {
    return static_cast<TIWZQJQMiniCartProduct*>(TZQCollection::GetItem(AIndex));
  }
  TIWZQJQCustomMiniCart* MiniCart() const { return FOwner; }
  /// Deletes every product of that name, ignoring letter case.
  void RemoveByName(const std::string& AName);
  /// The script that replaces the browser cart by these products.
  std::string jsSynchronize();
  /// Queues jsSynchronize (the callback answer, else the next render).
  void Synchronize();

 private:
  TIWZQJQCustomMiniCart* FOwner;
};

/// The mini cart's behaviour; TIWZQJQMiniCart publishes it.
class TIWZQJQCustomMiniCart : public TIWZQJQComponent, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomMiniCart, TIWZQJQComponent)

 public:
  explicit TIWZQJQCustomMiniCart(rtl::TComponent* AOwner);
  ~TIWZQJQCustomMiniCart() override;

  TIWZQJQMiniCartOptions* GetJQMiniCartOptions() { return FOptions.Get(this, "JQMiniCartOptions"); }
  void SetJQMiniCartOptions(TIWZQJQMiniCartOptions* AValue) { GetJQMiniCartOptions()->Assign(AValue); }
  TIWZQJQMiniCartAPI* GetJQMiniCartAPI() { return FAPI.Get(this, "JQMiniCartAPI"); }
  void SetJQMiniCartAPI(TIWZQJQMiniCartAPI*) {}
  TIWZQJQMiniCartProducts* GetProducts();
  void SetProducts(TIWZQJQMiniCartProducts* AValue) { GetProducts()->Assign(AValue); }
  const TIWZQJQMiniCartPaypalCallbackEvent& GetPayPalCallback() const { return FPayPalCallback; }
  void SetPayPalCallback(const TIWZQJQMiniCartPaypalCallbackEvent& AValue) { FPayPalCallback = AValue; }

  /// "<HTML name>.DoRemove".
  std::string GetRemoveRegisterCallbackName() { return GetRegisterCallbackName("DoRemove"); }
  /// The "DoRemove" callback: "pd" holds the removed product's data as JSON.
  virtual void DoRemoveProduct(rtl::TStringList* AParams);
  const std::string& GetMapID();
  /// The data URLs of the two visits back, registered on first use ("" without a session).
  std::string GetReturnUrl();
  std::string GetReturnCancelUrl();
  /// What the service sends the buyer back to: the application's scheme, host and port and the data URL, no
  /// request token (the service would learn it; the visit back is keyed by the cart's own random id).
  std::string GetAbsoluteReturnUrl(const std::string& ADataUrl);
  /// The visits back: PayPalCallback runs with the visit's fields, then the answer is "{}" unless the handler
  /// answered the visit itself through the session's reply (iw::TIWApplication::GetResponse: a redirect to the
  /// page, say, since the visitor is the buyer's browser).
  void UrlReturnHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                        iw::THttpReply* AResponse);
  void UrlReturnCancelHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                              iw::THttpReply* AResponse);

  // --- overrides ----------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override;
  /// The first render: the cart rendered with its options, then its event
  /// bindings; the cart's changes go out through their own actions, so a
  /// callback writes nothing here.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;

 private:
  std::string RegisterReturn(const char* AAction, std::string& AUrl, TIWZQJQMapEvent AHandler);
  void ReturnVisit(rtl::TStrings* AParams, iw::THttpReply* AResponse, TIWZQJQMiniCartPaypalCallbackStatus AStatus);

  TZQOptionSlot<TIWZQJQMiniCartOptions> FOptions;
  TZQOptionSlot<TIWZQJQMiniCartAPI> FAPI;
  TIWZQJQMiniCartProducts* FProducts = nullptr;
  std::string FMapID, FReturnUrl, FReturnCancelUrl;
  TIWZQJQMiniCartPaypalCallbackEvent FPayPalCallback;
  TZQOwnCallBack FRemoveCallback;
};

/// The published mini cart.
class TIWZQJQMiniCart : public TIWZQJQCustomMiniCart {
  RTL_DECLARE_CLASS(TIWZQJQMiniCart, TIWZQJQCustomMiniCart)

 public:
  using TIWZQJQCustomMiniCart::TIWZQJQCustomMiniCart;
};

}  // namespace zq
