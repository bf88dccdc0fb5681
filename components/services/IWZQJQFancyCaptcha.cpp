/*
 * Runs the server side of a drag-the-icon captcha: hands out a random wanted index and judges the
 * answer posted for it. A render clears the challenge and writes the plugin's create call, whose
 * options carry the URL registered for UrlHandler. A request to that URL draws an index, keeps it
 * in FCurrentCaptchaItemIndex and sends it back; SetValueByName compares the posted value with it
 * and sets FValidated. The order is therefore render, request, answer: an answer with no request
 * before it fails.
 */
#include "components/services/IWZQJQFancyCaptcha.h"

#include <charconv>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/System.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWHTTPReply.h"

namespace zq {

namespace {

constexpr const char* kAction = "GetUrl";
// The quoted name must stay equal to ZQFancyCaptchaInput, which GetInputControlNames registers and
// SetValueByName compares with.
constexpr const char* kKeepPosted = "AddChangedControl(\"captcha\");";
constexpr const char* kIconFolder = "FancyCaptcha";

std::string StyleSheet() { return ZQJavascriptDebug() ? "FancyCaptcha/captcha.css" : "FancyCaptcha/captcha.min.css"; }

// A posted index: a decimal integer and nothing else; -1 when it is none.
int PostedIndex(const std::string& AValue) {
  int index = -1;
  const char* end = AValue.data() + AValue.size();
  const auto [at, ec] = std::from_chars(AValue.data(), end, index);
  // The whole text must be used up: "3" gives 3, "3x" stops at the x, " 3" does not parse and a
  // number too large for int sets ec, so the last three give -1.
  if (AValue.empty() || ec != std::errc() || at != end) return -1;
  return index;
}

}  // namespace

TIWZQJQFancyCaptchaLimits& ZQFancyCaptchaLimits() {
  // Built at first use, one for the process. The reference lets start-up code change MaxTries,
  // which UrlHandler reads afresh at each request.
  static TIWZQJQFancyCaptchaLimits limits;
  return limits;
}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQFancyCaptchaOptions, "IWZQJQFancyCaptcha") { ZQ_OPTION_PUBLISH(c, ZQ_FANCYCAPTCHA_OPTIONS); }

void TIWZQJQFancyCaptchaOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_FANCYCAPTCHA_OPTIONS);
}

TIWZQJQCustomFancyCaptcha* TIWZQJQFancyCaptchaOptions::GetFancyCaptcha() const {
  return OwnerOf<TIWZQJQCustomFancyCaptcha>();
}

bool TIWZQJQFancyCaptchaOptions::UrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQFancyCaptchaOptions*>(AOptions);
  // A Url of the developer's own wins: false is returned and AJson stays as it was.
  if (!o->GetUrl().empty()) return false;
  TIWZQJQCustomFancyCaptcha* captcha = o->GetFancyCaptcha();
  // Asking for the server URL registers the handler as a side effect, so building the options'
  // JSON within a session is what makes the challenge reachable.
  AJson->AsObject()->PutS("url", captcha && !o->IsDesigning() ? captcha->GetServerUrl() : std::string());
  return true;
}

bool TIWZQJQFancyCaptchaOptions::CaptchaDirValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQFancyCaptchaOptions*>(AOptions);
  if (!o->GetCaptchaDir().empty()) return false;
  AJson->AsObject()->PutS("captchaDir", ZQGetLink(ZQCssUrlBase, kIconFolder, o->IsDesigning(), false, true, true));
  return true;
}

// ===========================================================================
// The captcha
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomFancyCaptcha, "IWZQJQFancyCaptcha") {}

RTL_DEFINE_CLASS(TIWZQJQFancyCaptcha, "IWZQJQFancyCaptcha") {
  using T = TIWZQJQCustomFancyCaptcha;
  c.Prop("JQFancyCaptchaOptions", &T::GetJQFancyCaptchaOptions, &T::SetJQFancyCaptchaOptions);
  c.Prop("CurrentCaptchaItemIndex", &T::GetCurrentCaptchaItemIndex);
  c.Prop("Validated", &T::GetValidated);
}

TIWZQJQCustomFancyCaptcha::TIWZQJQCustomFancyCaptcha(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  // The wanted index comes from the secure generator: creating one leaves
  // the process's pseudo-random sequence as it was.
  TIWZQJQFancyCaptchaOptions* o = GetJQFancyCaptchaOptions();
  o->SetBorderColor("white");
  // The option table gives both members non-empty defaults. They are blanked here because
  // CaptchaDirValue and UrlValue put in their own addresses only for an empty value.
  o->SetCaptchaDir("");
  o->SetUrl("");
  // The order counts: an item's position is its index in the challenge, so pencil is 0, scissors 1
  // and note 4.
  o->GetItems()->SetLines({"pencil", "scissors", "clock", "heart", "note"});
}

TIWZQJQCustomFancyCaptcha::~TIWZQJQCustomFancyCaptcha() {
  // A challenge asked for after the captcha is gone gets the service's "no longer existant" answer.
  if (!FMapID.empty() && !IsDesigning()) DelZQJQMapEvent(FMapID, kAction);
  // Freed after the handler is unregistered, since UrlHandler reads the item count from these
  // options.
  FOptions.Free();
}

void TIWZQJQCustomFancyCaptcha::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  GetJQFancyCaptchaOptions()->ResetProps();
}

// Made on first demand and then kept, because the destructor must unregister under the same id
// that GetServerUrl registered.
const std::string& TIWZQJQCustomFancyCaptcha::GetMapID() {
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  return FMapID;
}

std::string TIWZQJQCustomFancyCaptcha::GetServerUrl() {
  if (!FServerUrl.empty()) return FServerUrl;
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  // Without a session there is no application id to bind the URL to. The empty result is not kept
  // in FServerUrl, so a later call within a session can still register.
  if (!session || IsDesigning()) return {};
  // A challenge replaces the current one: only the session's own page, with its token, may ask.
  FServerUrl = AddZQJQMapEvent(GetMapID(), kAction, session->GetAppID(),
                               TIWZQJQMapEvent(this, &TIWZQJQCustomFancyCaptcha::UrlHandler), mrtError, this,
                               maChangesState);
  return FServerUrl;
}

void TIWZQJQCustomFancyCaptcha::UrlHandler(const std::string&, rtl::TStrings*, iw::THttpRequest*,
                                           iw::THttpReply* AResponse) {
  const int count = GetJQFancyCaptchaOptions()->GetItems()->GetCount();
  const int most = ZQFancyCaptchaLimits().MaxTries;
  // Cleared before the limit is tested, so a refused request also drops the previous challenge and
  // its verdict. With MaxTries at 10, the eleventh request answers -1.
  FCurrentCaptchaItemIndex = -1;
  FValidated = false;
  if (count > 0 && (most <= 0 || FTries < most)) {
    // A try is counted when it is drawn, answered or not, and a new render does not set the count
    // back. A refused request or an empty item list leaves it alone.
    ++FTries;
    FCurrentCaptchaItemIndex = static_cast<int>(rtl::SecureRandom(static_cast<rtl::UInt64>(count)));
  }
  if (AResponse) {
    AResponse->SetContentType("text/html");
    AResponse->WriteString(std::to_string(FCurrentCaptchaItemIndex));
  }
}

iw::TIWHTMLTagPtr TIWZQJQCustomFancyCaptcha::RenderHTML(iw::TIWCompContext& AContext) {
  // Every full render starts a new challenge.
  FCurrentCaptchaItemIndex = -1;
  // A new render also drops an earlier success, so code that relies on Validated must read it
  // before the page is rendered again.
  FValidated = false;
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, StyleSheet(), IsDesigning());
  if (!IsDesigning()) ZQAddJavaScriptToSubmit(AContext, kKeepPosted);
  return tag;
}

iw::TIWHTMLTagPtr TIWZQJQCustomFancyCaptcha::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (tag) ZQAddStyleSheetLink(tag.get(), ZQGetLink(ZQCssUrlBase, StyleSheet(), true, true, true, true));
  return tag;
}

void TIWZQJQCustomFancyCaptcha::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "FancyCaptcha/jquery.captcha.js" : "FancyCaptcha/jquery.captcha.min.js");
}

std::string TIWZQJQCustomFancyCaptcha::CreateScript() {
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  return ZQLinesText(TZQBreaks::None, lines);
}

std::string TIWZQJQCustomFancyCaptcha::GetRenderScript() {
  // The ready function's end stands one level in.
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  return ZQReadyScript(ZQLinesText(TZQBreaks::AfterEach, lines) + JQIdent(1));
}

void TIWZQJQCustomFancyCaptcha::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // A callback's change list writes nothing. The restart after an answer goes through
  // CreateScript, which passes nullptr and so gets the full create call.
  if (AChanged) return;
  TZQWidgetOps(AScript).At(TZQPart::Element(this)).Method(
      "captcha", {TZQValue::Code(JSonLiteral(GetJQFancyCaptchaOptions()->GetJSon()))});
}

void TIWZQJQCustomFancyCaptcha::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  AList->Add(ZQFancyCaptchaInput);
}

void TIWZQJQCustomFancyCaptcha::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  if (AName != ZQFancyCaptchaInput) return;
  // An empty input is no answer yet. Any other value spends the current
  // challenge, right or wrong: no challenge current (-1) never validates,
  // and the same answer posted again finds none.
  const bool answered = !AValue.empty();
  // The test for 0 or more is needed because PostedIndex gives -1 for "abc", the same -1 that
  // marks no challenge; without it such text would validate. An empty value also sets the verdict
  // to false, so a success lasts only until the input is next posted.
  FValidated = answered && FCurrentCaptchaItemIndex >= 0 && PostedIndex(AValue) == FCurrentCaptchaItemIndex;
  if (answered) FCurrentCaptchaItemIndex = -1;
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  // Only a callback has an answer to append script to; after a full submit the next render starts
  // the plugin again.
  if (!session || !session->GetCallBackProcessing()) return;
  AddJavaScriptToAjaxResponse(kKeepPosted, false, false);
  // The page starts over with an empty answer and asks for the next challenge.
  if (answered) AddJavaScriptToAjaxResponse(CreateScript(), false, false);
}

std::string TIWZQJQCustomFancyCaptcha::GetDocumentationLink() { return "https://www.webdesignbeach.com/fancy-captcha"; }

}  // namespace zq
