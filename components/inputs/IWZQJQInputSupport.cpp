#include "components/inputs/IWZQJQInputSupport.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/db/DB.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWBaseControl.h"

namespace zq {

std::string ZQCharCaseText(TIWZQCharCase ACase, const std::string& AText) {
  if (ACase == zqccLowerCase) return rtl::LowerCase(AText);
  if (ACase == zqccUpperCase) return rtl::UpperCase(AText);
  return AText;
}

void ZQNameInnerInput(iw::TIWBaseControl* AInner, const std::string& AHostName) {
  const std::string text = AInner->GetText();
  AInner->SetName(AHostName + "Inner");
  AInner->SetText(text);
}

std::string ZQDisabledClassScript(TIWZQJQContainer* AInput, bool AEnabled) {
  const char* verb = AEnabled ? "removeClass" : "addClass";
  return rtl::Format("%s.%s(\"ui-state-disabled\");", {AInput->GetIDJQuery(), verb}) + ZQIfDebug("\r\n") +
         rtl::Format("%s(\"label[for='%s']\").%s(\"ui-state-disabled\");", {ZQJQuery, AInput->GetJQHTMLName(), verb});
}

void ZQAddValidateScript(TIWZQJScript& AScript, TIWZQJQValidateOptions* AOptions, const std::string& AElement,
                         bool AIndent) {
  const std::string extra = AOptions->GetAdditionalScript()->GetText();
  if (!extra.empty()) AScript.Add(extra);
  ISuperObject json = AOptions->GetJSon();
  AScript.Add(rtl::Format("%s.closest(\"form\").attr(\"class\",\"%s\").validate(%s);",
                          {AElement, IWZQJQNoBorderCss, json ? json->AsJSon(AIndent, true, false) : std::string("{}")}));
  AScript.Add(AOptions->ValFormAndUpdateHiddenInput(true));
}

bool ZQTakePostedValidity(TIWZQJQValidateOptions* AOptions, const std::string& AInputName, const std::string& AName,
                          const std::string& AValue) {
  if (AName != AInputName + "_ISVALID") return false;
  // Anything but a Boolean is ignored.
  if (bool valid = false; ZQTryPostedCheckState(AValue, valid)) AOptions->SetIsValid(valid);
  return true;
}

TIWZQFieldDataLink* ZQFieldDataLinkOf(TIWZQJSContainer* AControl) {
  auto* link = dynamic_cast<TIWZQFieldDataLink*>(AControl->GetDataLink());
  if (!link) throw rtl::EInvalidCast("Invalid class typecast");
  return link;
}

void ZQWriteLinkedText(TIWZQFieldDataLink* ALink, const std::string& AText, rtl::TObject* ASender) {
  db::TField* field = ALink->GetField();
  if (!field) return;
  if (!AText.empty()) ALink->SetFieldText(AText);
  else field->Clear();
  if (ALink->GetOnUpdateField().Assigned()) ALink->GetOnUpdateField()(ASender);
}

bool ZQStartsEditingOnKey(TIWZQJSContainer* AInput) {
  if (AInput->IsDesigning() || !AInput->GetHasDataLink()) return false;
  TIWZQFieldDataLink* link = ZQFieldDataLinkOf(AInput);
  db::TDataSource* source = link->GetDataSource();
  return source && source->GetDataSet() && source->GetAutoEdit() && link->GetStateChangeOperation() == scoReadOnly;
}

std::string ZQStartEditingCallbackName(TIWZQJSContainer* AInput) {
  return AInput->GetRegisterCallbackName("DoStartEditing");
}

void ZQRegisterStartEditing(TIWZQJSContainer* AInput, std::function<void()> AStart, const std::string& AKeyTest) {
  const std::string name = ZQStartEditingCallbackName(AInput);
  if (iw::TIWApplication* session = AInput->GetWebApplication())
    ZQRegisterCallBack(session, name, TIWZQCallBackHandler([AStart](rtl::TStringList*) { AStart(); }));
  const std::string br = ZQIfDebug("\r\n");
  // The key test reads the event itself: given a bare key code it would
  // find no key and accept every one.
  AInput->AddJavaScriptToResponse(
      rtl::Format("%s.keyup(function(e) {", {AInput->GetIDJQuery()}) + br +
          "if ($(this)[0].readOnly && " + AKeyTest + "(e)) " + br +
          rtl::Format(" executeAjaxEvent(\"\",%s,%s,true,null,true);", {AInput->GetIWCLName(), ZQJsEscape(name)}) + br +
          "return true; });",
      false, true);
}

void ZQUnregisterStartEditing(TIWZQJSContainer* AInput) {
  if (AInput->IsDesigning()) return;
  if (iw::TIWApplication* session = AInput->GetWebApplication())
    ZQUnregisterCallBack(session, ZQStartEditingCallbackName(AInput));
}

void ZQStartEditing(TIWZQJSContainer* AInput, bool AEnabled) {
  // A crafted call on an input that does not start editing changes nothing.
  if (!AInput->GetVisible() || !AEnabled || !ZQStartsEditingOnKey(AInput)) return;
  ZQFieldDataLinkOf(AInput)->GetDataSource()->Edit();
}

iw::TIWHTMLTagPtr ZQInputDesignHTML(TIWZQJSContainer* AInput, iw::TIWHTMLTag* AStyleSheets, const std::string& AClass) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(AInput, AStyleSheets);
  if (!tag) return tag;
  tag->RemoveParam("class");
  if (!AClass.empty()) tag->AddStringParam("class", AClass);
  return tag;
}

}  // namespace zq
