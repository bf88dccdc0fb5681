/*
 * Renders a challenge widget in the page and checks the visitor's answer on the server. The option
 * classes build their members from the header's tables, and their JSON, with the two hidden input
 * names added, becomes the argument of the widget's start call. A later post brings the inputs
 * back through SetValueByName, which stores them in the captcha. IsValid sends those stored values
 * with the private key, so it has to run after the post has been read. It then turns the reply
 * into a Boolean and, on a refusal, a text from the error options.
 */
#include "components/services/IWZQJQReCaptcha.h"

#include <cstdio>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/controls/IWZQJQDesignNotice.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQReadyScripts.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/net/IdException.h"
#include "platform/net/IdHTTP.h"
#include "platform/net/IdMultipartFormData.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"

namespace zq {

namespace {

// The service's error codes, in the order of the members holding their texts.
const std::pair<const char*, TIWZQJQReCaptchaErrorMsgsMember> kErrorCodes[] = {
    {"invalid-site-private-key", jqrceInvalidSitePrivateKey},
    {"invalid-request-cookie", jqrceInvalidRequestCookie},
    {"incorrect-captcha-sol", jqrceIncorrectCaptchaSol},
    {"captcha-timeout", jqrceCaptchaTimeout},
    {"recaptcha-not-reachable", jqrceRecaptchaNotReachable},
};

// The widget's actions; each does nothing before the service's script is there.
constexpr const char* kReload = "if (typeof(Recaptcha)==\"object\"){ Recaptcha.reload(); }";
constexpr const char* kFocus = "if (typeof(Recaptcha)==\"object\"){ Recaptcha.focus_response_field(); }";
constexpr const char* kShowHelp = "if (typeof(Recaptcha)==\"object\"){ Recaptcha.showhelp(); }";
constexpr const char* kDestroy = "if (typeof(Recaptcha)==\"object\"){ Recaptcha.destroy(); }";
constexpr const char* kSwitchType[] = {
    "if (typeof(Recaptcha)==\"object\"){ Recaptcha.switch_type('image'); }",
    "if (typeof(Recaptcha)==\"object\"){ Recaptcha.switch_type('audio'); }",
};

}  // namespace

// ===========================================================================
// Option classes
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQReCaptchaCustomTranslations, "IWZQJQReCaptcha") {
  // The same table feeds the published properties here and the members in AddMembers, so a new
  // text needs a single new table row and the two cannot drift apart.
  ZQ_OPTION_PUBLISH(c, ZQ_RECAPTCHA1_TRANSLATIONS);
}

void TIWZQJQReCaptchaCustomTranslations::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_RECAPTCHA1_TRANSLATIONS);
}

RTL_DEFINE_CLASS(TIWZQJQReCaptchaErrorMsgs, "IWZQJQReCaptcha") { ZQ_OPTION_PUBLISH(c, ZQ_RECAPTCHA1_ERRORS); }

void TIWZQJQReCaptchaErrorMsgs::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_RECAPTCHA1_ERRORS);
}

RTL_DEFINE_CLASS(TIWZQJQReCaptchaOptions, "IWZQJQReCaptcha") { ZQ_OPTION_PUBLISH(c, ZQ_RECAPTCHA1_OPTIONS); }

void TIWZQJQReCaptchaOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_RECAPTCHA1_OPTIONS);
}

// The result can be null when the options have no captcha as owner; both users in this class test
// for that.
TIWZQJQCustomReCaptcha* TIWZQJQReCaptchaOptions::GetReCaptcha() const { return OwnerOf<TIWZQJQCustomReCaptcha>(); }

ISuperObject TIWZQJQReCaptchaOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // The inherited result may be null or something other than an object, and the names below can
  // only be put into an object, so an empty one takes its place.
  if (!json || json->GetDataType() != stObject) json = ISuperObject(new TSuperObject(stObject));
  if (TIWZQJQCustomReCaptcha* captcha = GetReCaptcha()) {
    // The names come from the captcha at each call. With the HTML name CAP1 the page gets
    // CAP1_CHALLENGE and CAP1_RESPONSE, the same names SetValueByName compares with. Options
    // without a captcha leave both out.
    json->AsObject()->PutS("hChallenge", captcha->GetChallengeInputName());
    json->AsObject()->PutS("hResponde", captcha->GetResponseInputName());
  }
  return json;
}

std::string TIWZQJQReCaptchaOptions::CallbackFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  // Set ahead of the null test, so the caller finds it filled even when the returned script is
  // empty.
  ABefore = true;
  TIWZQJQCustomReCaptcha* captcha = static_cast<TIWZQJQReCaptchaOptions*>(AOptions)->GetReCaptcha();
  if (!captcha) return {};
  return TZQScriptWriter("ZQRecaptchaAttachEvents(").Str(captcha->GetHTMLName()).Code(");").Break().Take();
}

// ===========================================================================
// The captcha
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomReCaptcha, "IWZQJQReCaptcha") {}

RTL_DEFINE_CLASS(TIWZQJQReCaptcha, "IWZQJQReCaptcha") {
  using T = TIWZQJQCustomReCaptcha;
  // The accessors are members of the base class, which publishes nothing itself; hence the alias
  // T.
  c.Prop("JQReCaptchaOptions", &T::GetJQReCaptchaOptions, &T::SetJQReCaptchaOptions);
}

TIWZQJQCustomReCaptcha::TIWZQJQCustomReCaptcha(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  // Left and top keep the values the inherited constructor gave them; only the size is replaced.
  SetBounds(GetLeft(), GetTop(), 320, 130);
  if (IsDesigning()) ZQDesignNotice(ZQReCaptcha1Deprecated);
}

TIWZQJQCustomReCaptcha::~TIWZQJQCustomReCaptcha() { FOptions.Free(); }

void TIWZQJQCustomReCaptcha::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  // Only options are reset: the posted challenge, the answer and the last error message stay as
  // they are.
  GetJQReCaptchaOptions()->ResetProps();
}

void TIWZQJQCustomReCaptcha::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  AList->Add(GetChallengeInputName());
  AList->Add(GetResponseInputName());
}

void TIWZQJQCustomReCaptcha::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  // SameText ignores case, so cap1_challenge also matches CAP1_CHALLENGE. A name that matches
  // neither input leaves both fields as they were.
  if (rtl::SameText(AName, GetChallengeInputName()))
    FChallenge = AValue;
  else if (rtl::SameText(AName, GetResponseInputName()))
    FResponse = AValue;
}

void TIWZQJQCustomReCaptcha::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "jquery_ui/plugins/jquery.recaptcha.js" : "jquery_ui/plugins/jquery.recaptcha.min.js");
}

std::string TIWZQJQCustomReCaptcha::GetRenderScript() {
  // The ready function's end stands on a line of its own, nothing after it.
  TIWZQJScript lines;
  // The null list marks a first render; with a list, WriteWidgetScript would return without
  // writing a line.
  WriteWidgetScript(&lines, nullptr);
  return ZQReadyFunctionScript(JQueryReady(true), lines);
}

void TIWZQJQCustomReCaptcha::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged || IsDesigning()) return;
  TZQWidgetOps(AScript).At(TZQPart::Id(GetHTMLName())).Method(
      "reCaptchalize", {TZQValue::Code(JSonLiteral(GetJQReCaptchaOptions()->GetJSon()))});
}

std::string TIWZQJQCustomReCaptcha::GetPluginDestroyJs() { return TIWZQJQContainer::GetPluginDestroyJs() + kDestroy; }

std::string TIWZQJQCustomReCaptcha::GetDocumentationLink() {
  return "https://developers.google.com/recaptcha/old/docs/customization";
}

std::string TIWZQJQCustomReCaptcha::jsReload() { return kReload; }
void TIWZQJQCustomReCaptcha::Reload() { AddJavaScriptToResponse(jsReload(), false, false); }
std::string TIWZQJQCustomReCaptcha::jsFocusInput() { return kFocus; }
void TIWZQJQCustomReCaptcha::FocusInput() { AddJavaScriptToResponse(jsFocusInput(), false, false); }
std::string TIWZQJQCustomReCaptcha::jsShowHelp() { return kShowHelp; }
void TIWZQJQCustomReCaptcha::ShowHelp() { AddJavaScriptToResponse(jsShowHelp(), false, false); }
std::string TIWZQJQCustomReCaptcha::jsSwitchType(TIWZQJQReCaptchaTypes AType) {
  // Anything but jqrctAudio selects entry 0, the image, so the index stays inside the two-entry
  // table.
  return kSwitchType[AType == jqrctAudio ? 1 : 0];
}
void TIWZQJQCustomReCaptcha::SwitchType(TIWZQJQReCaptchaTypes AType) {
  AddJavaScriptToResponse(jsSwitchType(AType), false, false);
}

// --- the verification ------------------------------------------------------------------

std::string TIWZQJQCustomReCaptcha::GetErrorMessage(const std::string& ACode) {
  TIWZQJQReCaptchaErrorMsgs* texts = GetJQReCaptchaOptions()->GetErrorMsgs();
  // Codes are compared exactly, case included. For example, incorrect-captcha-sol finds
  // jqrceIncorrectCaptchaSol and returns its current text, while an empty or new code falls
  // through to UnknownError.
  for (const auto& [code, member] : kErrorCodes)
    if (ACode == code) return texts->GetStringValue(member);
  return texts->GetUnknownError();
}

std::string TIWZQJQCustomReCaptcha::Request(const std::string& AVerifyUrl, const std::string& APrivateKey,
                                            const std::string& ARemoteIP, const std::string& AChallenge,
                                            const std::string& AResponse, int AConnectTimeout, int AReadTimeout) {
  // The private key and the answer never travel in clear.
  if (!rtl::StartsText("https://", AVerifyUrl)) throw rtl::Exception("The verification address must be https.");
  net::TIdHTTP http;
  http.SetConnectTimeout(AConnectTimeout);
  http.SetReadTimeout(AReadTimeout);
  // A followed redirect could carry the form, private key included, to an address that never
  // passed the https test above.
  http.SetHandleRedirects(false);
  http.SetMaxResponseSize(ZQReCaptcha1MaxReplySize);
  http.Request().SetUserAgent("Mozilla/4.0");
  net::TIdMultiPartFormDataStream form;
  form.AddFormField("privatekey", APrivateKey);
  form.AddFormField("remoteip", ARemoteIP);
  form.AddFormField("challenge", AChallenge);
  form.AddFormField("response", AResponse);
  try {
    // The call blocks the calling thread until the reply or a time-out. Only the network library's
    // exceptions are translated below; others pass through unchanged.
    return http.Post(AVerifyUrl, form);
  } catch (const net::EIdException& e) {
    // The client's text names the address; it never holds the key, but the
    // detail is the operator's: the log has it, the caller a plain text.
    std::fprintf(stderr, "zq: captcha verification: %s\n", e.what());
    throw rtl::Exception("The captcha verification could not be reached.");
  }
}

bool TIWZQJQCustomReCaptcha::IsValid() {
  // Cleared before anything can throw, so after an exception the message is empty, just as after a
  // success. Callers must tell the two apart by the exception.
  FErrorMsg.clear();
  TIWZQJQReCaptchaOptions* o = GetJQReCaptchaOptions();
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  // Without a session on the current thread the remoteip field is still sent, but empty.
  const std::string remoteIP = session ? session->GetRemoteAddr() : std::string();
  const std::string reply = Request(o->GetVerifyUrl(), o->GetPrivateKey(), remoteIP, FChallenge, FResponse,
                                    o->GetConnectTimeout(), o->GetReadTimeout());
  // The reply is read as a comma list reads text (commas, blanks and line
  // breaks end tokens): a missing token raises the list's index error, a
  // first token that is no Boolean the conversion error.
  rtl::TStringList tokens;
  // A reply of "false", a line break and "captcha-timeout" gives token 0 "false" and token 1
  // "captcha-timeout".
  tokens.SetDelimitedText(reply);
  const bool valid = rtl::StrToBool(tokens.Get(0));
  // The second token is read only on a refusal: a lone "true" is accepted, whereas a lone "false"
  // raises the index error.
  if (!valid) FErrorMsg = GetErrorMessage(rtl::Trim(tokens.Get(1)));
  return valid;
}

}  // namespace zq
