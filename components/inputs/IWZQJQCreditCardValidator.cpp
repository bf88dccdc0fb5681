/*
 * Ties a card-number check to an edit that belongs to someone else. The options object holds the
 * edit pointer and the result handler; the validator owns the options and relies on free
 * notifications to drop that pointer when the edit goes away. On a full render, GetRenderScript
 * has WriteWidgetScript emit one plugin call on the edit's element, passing the handler first and
 * the options literal second. Later checks go through the same browser binding, since Validate
 * merely fires the edit's input event.
 */
#include "components/inputs/IWZQJQCreditCardValidator.h"

#include "components/inputs/IWZQJQEdit.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

// ===========================================================================
// TIWZQJQCreditCardValidatorOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCreditCardValidatorOptions, "IWZQJQCreditCardValidator") {
  using T = TIWZQJQCreditCardValidatorOptions;
  c.Prop("EditControl", &T::GetEditControl, &T::SetEditControl).Attribute(zqpaServerOnly);
  ZQ_OPTION_PUBLISH(c, ZQ_CC_VALIDATOR_OPTIONS);
}

TIWZQJQCreditCardValidatorOptions::TIWZQJQCreditCardValidatorOptions(rtl::TPersistent* AOwner,
                                                                     const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {
  // Each value is a JavaScript expression evaluated where the handler's "result" argument is in
  // scope, so these names must match that argument. The plugin leaves card_type null while no type
  // matches; the conditional then sends "" rather than reading a name from null.
  TIWZQBrowserParams* params = GetOnValidate()->GetInternalBrowserParams();
  params->AddParam("ccname", "(result.card_type) ? result.card_type.name : \"\"");
  params->AddParam("validlength", "result.length_valid");
  params->AddParam("validluhn", "result.luhn_valid");
}

void TIWZQJQCreditCardValidatorOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CC_VALIDATOR_OPTIONS);
}

TIWZQJQCustomCreditCardValidator* TIWZQJQCreditCardValidatorOptions::GetValidator() const {
  return OwnerOf<TIWZQJQCustomCreditCardValidator>();
}

// The old edit is unsubscribed before the pointer is overwritten, and the new one subscribed
// after. Setting the same edit again returns early, so the subscription is left untouched.
void TIWZQJQCreditCardValidatorOptions::SetEditControl(TIWZQJQCustomEdit* AValue) {
  if (AValue == FEditControl) return;
  TIWZQJQCustomCreditCardValidator* validator = GetValidator();
  if (FEditControl && validator) FEditControl->RemoveFreeNotification(validator);
  FEditControl = AValue;
  if (FEditControl && validator) FEditControl->FreeNotification(validator);
}

// ===========================================================================
// TIWZQJQCustomCreditCardValidator
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomCreditCardValidator, "IWZQJQCreditCardValidator") {}

RTL_DEFINE_CLASS(TIWZQJQCreditCardValidator, "IWZQJQCreditCardValidator") {
  c.Prop("JQCreditCardValidatorOptions", &TIWZQJQCreditCardValidator::GetJQCreditCardValidatorOptions,
         &TIWZQJQCreditCardValidator::SetJQCreditCardValidatorOptions);
}

TIWZQJQCustomCreditCardValidator::~TIWZQJQCustomCreditCardValidator() {
  // Clearing the edit must come before freeing the options: it withdraws the notification, so a
  // surviving edit keeps no reference to this destroyed validator.
  if (FOptions.Has()) FOptions.Peek()->SetEditControl(nullptr);
  FOptions.Free();
}

void TIWZQJQCustomCreditCardValidator::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQComponent::Notification(AComponent, AOperation);
  // Other components' removals arrive here too, hence the pointer comparison.
  if (AOperation == rtl::opRemove && FOptions.Has() && AComponent &&
      static_cast<rtl::TComponent*>(FOptions.Peek()->GetEditControl()) == AComponent)
    FOptions.Peek()->SetEditControl(nullptr);
}

// Yields "" when the options were never created or name no edit, which Validate takes as nothing
// to send.
std::string TIWZQJQCustomCreditCardValidator::jsValidate() {
  TIWZQJQCustomEdit* edit = FOptions.Has() ? FOptions.Peek()->GetEditControl() : nullptr;
  return edit ? TZQPart::Id(edit->GetJQHTMLName()).Code() + ".trigger(\"input\");" : std::string();
}

void TIWZQJQCustomCreditCardValidator::Validate() {
  const std::string js = jsValidate();
  if (!js.empty()) AddJavaScriptToResponse(js, false, true);
}

void TIWZQJQCustomCreditCardValidator::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "ccValidator/jquery.creditCardValidator.js"
                                 : "ccValidator/jquery.creditCardValidator.min.js");
}

void TIWZQJQCustomCreditCardValidator::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQCreditCardValidatorOptions* o = GetJQCreditCardValidatorOptions();
  TIWZQJQCustomEdit* edit = o->GetEditControl();
  TIWZQJSonFunc* handler = o->GetOnValidate();
  // A non-null AChanged means a callback, where the binding from the full render still stands.
  if (AChanged || !edit || !handler->GetHasScript()) return;
  // A null literal becomes "{}", so the plugin still gets an object as its second argument.
  ISuperObject literal = o->GetJSon();
  TZQWidgetOps(AScript).At(TZQPart::Id(edit->GetJQHTMLName()))
      .Method("validateCreditCard",
              {TZQValue::Code(handler->GetScriptToExecute()),
               TZQValue::Code(literal ? literal->AsJSon(o->JSonIdent(), true, false) : std::string("{}"))});
}

std::string TIWZQJQCustomCreditCardValidator::GetRenderScript() {
  TIWZQJScript lines;
  // Passing nullptr for the changes selects the full-render path.
  WriteWidgetScript(&lines, nullptr);
  // The ready function closes right after the statement.
  return TIWZQJQComponent::GetRenderScript() + ZQReadyScript(ZQLinesText(TZQBreaks::None, lines));
}

}  // namespace zq
