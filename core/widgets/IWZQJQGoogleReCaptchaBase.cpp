/*
 * Puts a reCAPTCHA widget on the page and settles the user's answer on the server. At render time
 * the options become the argument of grecaptcha.render, and the widget id it returns comes back
 * through a hidden input into FUID, which jsReset needs later. A solved challenge arrives as a
 * JSON string in "resp": DoInternalCallback unwraps it, Verify posts it, and HandleReply turns the
 * reply into FIsValid and an event. RenderHTML has to run first, because it registers the callback
 * under the name that the options write into the page.
 */
#include "core/widgets/IWZQJQGoogleReCaptchaBase.h"

#include <charconv>

#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/net/IdHTTP.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

// The service's error codes and the members holding their texts.
const std::pair<const char*, TIWZQJQGoogleReCaptchaErrorsStringsMember> kErrorCodes[] = {
    {"missing-input-secret", grceMissingInputSecret},
    {"invalid-input-secret", grceInvalidInputSecret},
    {"missing-input-response", grceMissingInputResponse},
    {"invalid-input-response", grceInvalidInputResponse},
};

// A widget id as the browser's render call gives it: a decimal integer,
// written back in its plain form; anything else is no id.
std::string WidgetID(const std::string& AValue) {
  // The result goes unquoted into the script of jsReset, so nothing but a number may pass. "7"
  // gives "7", "007" gives "7", while "7)", "+7" and a number too large for int give "".
  int id = 0;
  const char* end = AValue.data() + AValue.size();
  const auto [at, ec] = std::from_chars(AValue.data(), end, id);
  if (AValue.empty() || ec != std::errc() || at != end) return {};
  return std::to_string(id);
}

// The token of the callback's "resp": the widget's response as a JSON
// string ("" for anything else).
std::string ResponseToken(const std::string& AResp) {
  // The page sends the response through JSON.stringify, so a token arrives in quotes. A null or a
  // number parses to another type and gives "", which DoInternalCallback takes as no answer.
  ISuperObject json = TSuperObject::ParseString(AResp, true, false);
  return json && json->IsType(stString) ? json->AsString() : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------
// TIWZQJQGoogleReCaptchaErrorsStrings
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQGoogleReCaptchaErrorsStrings, "IWZQJQGoogleReCaptchaBase") {
  ZQ_OPTION_PUBLISH(c, ZQ_GRECAPTCHA_ERRORS);
}

void TIWZQJQGoogleReCaptchaErrorsStrings::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRECAPTCHA_ERRORS);
}

std::string TIWZQJQGoogleReCaptchaErrorsStrings::MessageOf(const std::string& ACode) {
  // The comparison is exact, letter case included. A known code whose text was set to "" looks the
  // same to the caller as an unknown one, and HandleReply skips both.
  for (const auto& [code, member] : kErrorCodes)
    if (ACode == code) return GetStringValue(member);
  return {};
}

// ---------------------------------------------------------------------------
// TIWZQJQGoogleReCaptchaOptions
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQGoogleReCaptchaOptions, "IWZQJQGoogleReCaptchaBase") {
  ZQ_OPTION_PUBLISH(c, ZQ_GRECAPTCHA_OPTIONS);
}

void TIWZQJQGoogleReCaptchaOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRECAPTCHA_OPTIONS);
}

TIWZQJQGoogleReCaptchaBase* TIWZQJQGoogleReCaptchaOptions::ReCaptcha() const {
  return OwnerOf<TIWZQJQGoogleReCaptchaBase>();
}

ISuperObject TIWZQJQGoogleReCaptchaOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // The callback below needs an object to go into, even when the inherited call gives none.
  if (!json) json = SO("{}");
  TIWZQJQGoogleReCaptchaBase* owner = ReCaptcha();
  // The callback's name comes from the control, so options without one go out without a callback.
  if (!owner) return json;
  TIWZQJScript callback;
  callback.Add("function(response){");
  // The response is encoded twice: JSON.stringify keeps its type visible to ResponseToken, and
  // encodeURIComponent keeps characters such as "&" from splitting the parameter.
  callback.Add(TZQScriptWriter("executeAjaxEvent(\"&resp=\"+encodeURIComponent(JSON.stringify(response)),")
                   .Code(owner->GetIWCLName())
                   .Code(",")
                   .Str(owner->GetInternalOnCallbackName())
                   .Code(",true,null,true);")
                   .Take());
  callback.Add("}");
  json->AsObject()->PutO("callback", ISuperObject(new TSuperObject(callback.GetText(), true)));
  return json;
}

// ---------------------------------------------------------------------------
// TIWZQJQGoogleReCaptchaBase
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQGoogleReCaptchaBase, "IWZQJQGoogleReCaptchaBase") {}

TIWZQJQGoogleReCaptchaBase::TIWZQJQGoogleReCaptchaBase(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 320, 130);
}

TIWZQJQGoogleReCaptchaBase::~TIWZQJQGoogleReCaptchaBase() { FJQGoogleReCaptchaOptions.Free(); }

void TIWZQJQGoogleReCaptchaBase::BeforeDestruction() {
  // The registration holds a handler bound to this object, so it is released before the base class
  // starts taking the control down.
  FInternalCallback.Release(this);
  TIWZQJQContainer::BeforeDestruction();
}

std::string TIWZQJQGoogleReCaptchaBase::GetScriptUrl() {
  // "onload" must name the function that GetRenderScript defines: for the HTML name CAP1 both
  // spell CAP1_onloadCallback. "render=explicit" stops the service from rendering the element by
  // itself.
  std::string url = std::string(ZQReCaptchaScriptUrl) + "?onload=" + GetHTMLName() + "_onloadCallback&render=explicit";
  const std::string hl = GetJQGoogleReCaptchaOptions()->GetLangCode();
  if (!hl.empty()) url += "&hl=" + rtl::URLEncode(hl);
  return url;
}

iw::TIWHTMLTagPtr TIWZQJQGoogleReCaptchaBase::RenderHTML(iw::TIWCompContext& AContext) {
  // The page gets a fresh, unsolved widget, so an earlier success must not count for it.
  FIsValid = false;
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  if (tag) {
    iw::TIWHTMLTag* widget = tag->AddTag("div");
    widget->AddStringParam("class", "g-recaptcha");
    widget->AddStringParam("id", GetWidgetElementID());
  }
  if (!IsDesigning())
    FInternalCallback.Register(AContext.GetWebApplication(), GetInternalOnCallbackName(),
                               TIWZQCallBackHandler(this, &TIWZQJQGoogleReCaptchaBase::DoInternalCallback));
  return tag;
}

void TIWZQJQGoogleReCaptchaBase::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  // Lists the hidden input among the control's own inputs; SetValueByName takes the value posted
  // under this name.
  AList->Add(GetUIDInputName());
}

void TIWZQJQGoogleReCaptchaBase::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  // The name is matched without regard to case. A malformed value replaces an earlier id with "",
  // after which jsReset has no script to give.
  if (rtl::SameText(AName, GetUIDInputName())) FUID = WidgetID(AValue);
}

void TIWZQJQGoogleReCaptchaBase::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  const std::string own = IWZQJQGoogleReCaptchaJS();
  if (!own.empty()) AList->Add(own);
}

std::string TIWZQJQGoogleReCaptchaBase::GetRenderScript() {
  const std::string h = GetHTMLName();
  TIWZQJScript render;
  // The null list marks a first render; given a list of changes, WriteWidgetScript would write
  // nothing and the function below would be empty.
  WriteWidgetScript(&render, nullptr);
  TIWZQJScript s;
  s.Add("function " + h + "_onloadCallback() {");
  for (int i = 0; i < render.GetCount(); ++i) s.Add("  " + render.Get(i));
  s.Add("}");
  s.Add(JQueryReady(false) + "function(){");
  // When the service's script is already on the page, no new load would call the function, so it
  // is called directly. Otherwise the "onload" part of the script's address brings the call.
  s.Add("  if ((typeof grecaptcha == \"undefined\") || (grecaptcha == null)) {");
  s.Add(TZQScriptWriter("    ZQLoadGoogleAPI(").Str(GetScriptUrl()).Code(");").Take());
  s.Add("  }else{");
  s.Add("    " + h + "_onloadCallback();");
  s.Add("  }");
  s.Add("});");
  return TIWZQJQContainer::GetRenderScript() + s.GetText();
}

void TIWZQJQGoogleReCaptchaBase::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) return;
  TZQWidgetOps ops(AScript);
  ops.Splice(TZQScriptWriter("var uID = grecaptcha.render(")
                 .Code(ZQGetJQueryElem(GetWidgetElementID()))
                 .Code(",")
                 .Json(GetJQGoogleReCaptchaOptions()->GetJSon(), TZQJsonDialect::OptionLiteral)
                 .Code(");")
                 .Take());
  // Reads the uID set by the statement before it, so the order of the two matters.
  ops.Splice(TZQScriptWriter("ZQSetHiddenInputVal(").Str(GetUIDInputName()).Code(",uID);").Take());
}

std::string TIWZQJQGoogleReCaptchaBase::GetDocumentationLink() {
  return "https://developers.google.com/recaptcha/docs/display";
}

std::string TIWZQJQGoogleReCaptchaBase::jsReset() {
  // Happens on the server as soon as the script text is asked for, even if there is no id yet or
  // the text is not sent.
  FIsValid = false;
  if (FUID.empty()) return {};
  return "grecaptcha.reset(" + FUID + ");";
}

void TIWZQJQGoogleReCaptchaBase::Reset() { AddJavaScriptToAjaxResponse(jsReset(), true, true); }

std::string TIWZQJQGoogleReCaptchaBase::Verify(const std::string& AUrl, const std::string& ASecret,
                                               const std::string& ARemoteIP, const std::string& AResponse,
                                               int AConnectTimeout, int AReadTimeout) {
  net::TIdHTTP http;
  http.SetConnectTimeout(AConnectTimeout);
  http.SetReadTimeout(AReadTimeout);
  // The posted fields hold the secret key, so a redirect is not followed to another address.
  http.SetHandleRedirects(false);
  http.Request().SetUserAgent("Mozilla/4.0");
  rtl::TStringList fields;
  fields.Add("secret=" + ASecret);
  fields.Add("remoteip=" + ARemoteIP);
  fields.Add("response=" + AResponse);
  return http.Post(AUrl, fields);
}

void TIWZQJQGoogleReCaptchaBase::DoInternalCallback(rtl::TStringList* AParams) {
  // Cleared before anything can return or raise, so a hidden control, an empty token or a failed
  // connection leaves the answer unverified.
  FIsValid = false;
  // Like every event: nothing for a control the user cannot reach.
  if (!GetVisible() || !GetEnabled()) return;
  const std::string token = ResponseToken(AParams ? AParams->GetValues("resp") : std::string());
  if (token.empty()) return;
  TIWZQJQGoogleReCaptchaOptions* o = GetJQGoogleReCaptchaOptions();
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  // Without a session or request the address is "", and the "remoteip" field is still posted,
  // empty.
  iw::THttpRequest* request = session ? session->GetRequest() : nullptr;
  const std::string remoteIP = request ? iw::IWVisitorAddress(*request) : std::string();
  HandleReply(Verify(o->GetAPIUrl(), o->GetSecretKey(), remoteIP, token, o->GetConnectionTimeout(),
                     o->GetReadTimeout()));
}

void TIWZQJQGoogleReCaptchaBase::HandleReply(const std::string& AReply) {
  ISuperObject reply = TSuperObject::ParseString(AReply, true, false);
  ISuperObject success = reply && reply->IsType(stObject) ? reply->GetO("success") : ISuperObject();
  // A reply that is no object, or whose "success" is missing or not a boolean, raises no event and
  // leaves FIsValid false.
  if (!success || !success->IsType(stBoolean)) return;
  // Set before the events, so a handler can already read the result through GetIsValid.
  FIsValid = success->AsBoolean();
  if (FIsValid) {
    if (FOnSuccess) FOnSuccess(this);
    return;
  }
  std::string message;
  TIWZQJQGoogleReCaptchaErrorsStrings* texts = GetJQGoogleReCaptchaOptions()->GetErrorsStrings();
  ISuperObject codes = reply->GetO("error-codes");
  if (TSuperArray* list = codes ? codes->AsArray() : nullptr) {
    for (int i = 0; i < list->Length(); ++i) {
      ISuperObject code = list->GetO(i);
      const std::string text = code && code->IsType(stString) ? texts->MessageOf(code->AsString()) : std::string();
      // Codes without a text leave no blank line. With the default texts, "missing-input-response"
      // followed by an unknown code gives just "The response parameter is missing."
      if (text.empty()) continue;
      if (!message.empty()) message += "\r\n";
      message += text;
    }
  }
  // A handler hears of each refusal, even with an empty message. Without one, the texts are raised
  // as an exception, and a refusal without texts shows only in GetIsValid.
  if (FOnFailure)
    FOnFailure(this, message);
  else if (!message.empty())
    throw rtl::Exception(message);
}

}  // namespace zq
