/*
 * Builds calls of "swal" as text and queues them in the response. Show and the two-text shortcuts
 * send the whole options object through GenerateJavascript, while the one-text shortcuts go
 * through jsShort and leave the options alone. The options object is shared: a two-text shortcut
 * resets it, so values set earlier for Show are gone afterwards.
 */
#include "components/services/IWZQJQSweetAlert.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQResponse.h"

namespace zq {

// Indexed directly by TIWZQJQSweetAlertType in jsShort, so the order must follow the enum:
// jqsatError is 2 and gives "error". The "type" option keeps its own copy of these names in the
// header.
const char* const IWZQJQSweetAlertTypeStr[5] = {"", "warning", "error", "success", "info"};
const char* const IWZQJQSweetAlertAnimationStr[4] = {"none", "pop", "slide-from-top", "slide-from-bottom"};

RTL_DEFINE_CLASS(TIWZQJQSweetAlertImageSize, "IWZQJQSweetAlert") { ZQ_OPTION_PUBLISH(c, ZQ_SWAL_IMAGE_SIZE); }

void TIWZQJQSweetAlertImageSize::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SWAL_IMAGE_SIZE);
}

RTL_DEFINE_CLASS(TIWZQJQSweetAlertOptions, "IWZQJQSweetAlert") { ZQ_OPTION_PUBLISH(c, ZQ_SWAL_OPTIONS); }

TIWZQJQSweetAlertOptions::TIWZQJQSweetAlertOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {
  // The button the visitor pressed: the handler's argument.
  GetOnBtnClick()->GetInternalBrowserParams()->AddParam("isConfirm", "isConfirm");
}

void TIWZQJQSweetAlertOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SWAL_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQCustomSweetAlert, "IWZQJQSweetAlert") {}

TIWZQJQCustomSweetAlert::~TIWZQJQCustomSweetAlert() { FOptions.Free(); }

std::string TIWZQJQCustomSweetAlert::GenerateJavascript() {
  TIWZQJQSweetAlertOptions* o = GetJQSweetAlertOptions();
  TZQScriptWriter w("swal(");
  w.Json(o->GetJSon(), TZQJsonDialect::Setter);
  // The handler is the second argument of swal; without a script the comma is left out with it, so
  // the call has the options alone.
  if (o->GetOnBtnClick()->GetHasScript()) w.Code(",").Code(o->GetOnBtnClick()->GetScriptToExecute());
  return w.Code(");").Take();
}

void TIWZQJQCustomSweetAlert::Show() {
  // Checked before any script is generated, so a refused Show queues nothing.
  if (GetJQSweetAlertOptions()->GetTitle().empty()) throw rtl::Exception("The title is required property!");
  AddJavaScriptToResponse(GenerateJavascript(), true, true);
}

std::string TIWZQJQCustomSweetAlert::jsShort(const std::string& AMessage, TIWZQJQSweetAlertType AType) {
  // jsShort("Saved", jqsatSuccess) gives swal("Saved", "", "success"); the middle argument, the
  // text, stays empty.
  return TZQScriptWriter("swal(").Str(AMessage).Code(", \"\", ").Str(IWZQJQSweetAlertTypeStr[AType]).Code(");").Take();
}

void TIWZQJQCustomSweetAlert::Short(const std::string& AMessage, TIWZQJQSweetAlertType AType) {
  AddJavaScriptToResponse(jsShort(AMessage, AType), true, true);
}

void TIWZQJQCustomSweetAlert::Typed(const std::string& ATitle, const std::string& AMessage,
                                    TIWZQJQSweetAlertType AType) {
  TIWZQJQSweetAlertOptions* o = GetJQSweetAlertOptions();
  // The reset comes first: after the setters it would wipe the type, title and text again.
  o->ResetProps();
  o->SetAlertType(AType);
  o->SetTitle(ATitle);
  o->SetText(AMessage);
  AddJavaScriptToResponse(GenerateJavascript(), true, true);
}

void TIWZQJQCustomSweetAlert::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  const std::string f = ZQJavascriptDebug() ? "sweetalert/sweetalert-dev.js" : "sweetalert/sweetalert.min.js";
  // Keeps the script listed once when several components fill the same list.
  if (AList->IndexOf(f) < 0) AList->Add(f);
}

iw::TIWHTMLTagPtr TIWZQJQCustomSweetAlert::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQComponent::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, "sweetalert/sweetalert.css", GetIsDesignMode());
  return tag;
}

RTL_DEFINE_CLASS(TIWZQJQSweetAlert, "IWZQJQSweetAlert") {
  using T = TIWZQJQSweetAlert;
  c.Prop("JQSweetAlertOptions", &T::GetJQSweetAlertOptions, &T::SetJQSweetAlertOptions)
      .Stored(&T::HasJQSweetAlertOptions);
  c.Prop("PluginVersion", &T::GetPluginVersion);
}

}  // namespace zq
