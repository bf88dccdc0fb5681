/*
 * Turns storage calls on the server into store.js scripts for the browser and takes the stored
 * values back through a callback. Writing, removing and clearing only queue a script. Reading
 * takes a round trip: SendPropValue queues a script that posts the value to the callback
 * RenderHTML registered, and DoGetPropValue decodes it and fires the events, so the value is not
 * there yet when SendPropValue returns.
 */
#include "core/widgets/IWZQJQStore.h"

#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

std::string JQStoreJS() {
  return ZQJavascriptDebug() ? "jquery_ui/plugins/store.js" : "jquery_ui/plugins/store.min.js";
}

RTL_DEFINE_CLASS(TIWZQJQCustomStore, "IWZQJQStore") {}

RTL_DEFINE_CLASS(TIWZQJQStore, "IWZQJQStore") {
  using T = TIWZQJQStore;
  c.Prop("OnGetPropValue", &T::GetOnGetPropValue, &T::SetOnGetPropValue);
  c.Prop("OnGetPropValueEx", &T::GetOnGetPropValueEx, &T::SetOnGetPropValueEx);
}

void TIWZQJQCustomStore::BeforeDestruction() {
  FReadBack.Release(this);
  TIWZQJQComponent::BeforeDestruction();
}

void TIWZQJQCustomStore::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  AList->Add(JQStoreJS());
}

iw::TIWHTMLTagPtr TIWZQJQCustomStore::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQComponent::RenderHTML(AContext);
  // SendPropValue puts this same callback name in its script, so both must keep taking it from
  // GetStoreCallbackName.
  if (!IsDesigning())
    FReadBack.Register(AContext.GetWebApplication(), GetStoreCallbackName(),
                       TIWZQCallBackHandler(this, &TIWZQJQCustomStore::DoGetPropValue));
  return tag;
}

std::string TIWZQJQCustomStore::jsStore(const std::string& APropName, const std::string& APropValue,
                                        bool AQuoteValue) {
  TZQScriptWriter w("store.set(");
  w.Str(APropName).Code(",");
  // For the name n and the value 5, quoting gives store.set("n",'5'); and no quoting gives
  // store.set("n",5);, where the value runs as script.
  if (AQuoteValue) w.Str(APropValue, '\'');
  else w.Code(APropValue);
  return w.Code(");").Take();
}

void TIWZQJQCustomStore::Store(const std::string& APropName, const std::string& APropValue) {
  AddJavaScriptToResponse(jsStore(APropName, APropValue, true), false, false);
}

void TIWZQJQCustomStore::Store(const std::string& APropName, const ISuperObject& APropObjValue) {
  if (!APropObjValue || SOIsEmptyObject(APropObjValue)) return;
  Store(APropName, APropObjValue->AsJSon(false, true, true));
}

std::string TIWZQJQCustomStore::jsRemoveProp(const std::string& APropName) {
  return TZQScriptWriter("store.remove(").Str(APropName).Code(");").Take();
}

void TIWZQJQCustomStore::RemoveProp(const std::string& APropName) {
  AddJavaScriptToResponse(jsRemoveProp(APropName), false, false);
}

void TIWZQJQCustomStore::Clear() { AddJavaScriptToResponse(jsClear(), false, false); }

void TIWZQJQCustomStore::SendPropValue(const std::string& APropName) {
  // For a missing key JSON.parse throws, so isobj is false, and the undefined result of
  // JSON.stringify is encoded as the text "undefined", which DoGetPropValue tests for. The
  // encoding keeps an & or = inside a value from splitting the parameters.
  AddJavaScriptToResponse(
      TZQScriptWriter("var d = store.get(")
          .Str(APropName)
          .Code(");")
          .Code("var isobj = true; try { var json = JSON.parse(d) }catch(err){ isobj = false;}")
          .Code("executeAjaxEvent(\"&isobj=\"+isobj+\"&propval=\"+encodeURIComponent(JSON.stringify(d)),")
          .Code(GetIWCLName())
          .Code(",")
          .Str(GetStoreCallbackName())
          .Code(",true,null,true);")
          .Take(),
      false, false);
}

void TIWZQJQCustomStore::DoGetPropValue(rtl::TStringList* AParams) {
  if (!FOnGetPropValue && !FOnGetPropValueEx) return;
  const std::string value = AParams ? AParams->GetValues("propval") : std::string();
  const bool isobj = rtl::StrToBool(AParams ? AParams->GetValues("isobj") : std::string());
  // "propval" is the browser's JSON.stringify of what the store held: a
  // JSON string (the stored text) or "undefined" for a missing key, which
  // arrives as a JSON null. A text that is JSON itself is read once more,
  // escapes and all.
  auto parse = [&]() {
    ISuperObject result;
    if (value != "undefined") {
      result = SO(value);
      // A stored {"a":1} arrives as a JSON string with isobj true: the first SO gives its text,
      // the second the object. The text blue has isobj false and stays a string.
      if (isobj && result && result->IsType(stString)) result = SO(result->AsString());
    }
    // The result is still unset for "undefined", and AsJSon is called on it below without a check.
    CheckNilSO(result);
    return result;
  };
  // Each event parses anew, so the handlers do not share one JSON value.
  if (FOnGetPropValue) FOnGetPropValue(this, parse()->AsJSon(false, false, true));
  if (FOnGetPropValueEx) FOnGetPropValueEx(this, parse());
}

}  // namespace zq
