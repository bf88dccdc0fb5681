// Browser-side validation of inputs with the jQuery validation plug-in. An
// input control that takes part implements IIWZQJQValidate (the id of the
// input the plug-in checks) and owns a TIWZQJQValidateOptions; the options'
// literal is the plug-in's settings object with "rules" and "messages" keyed
// by that input. The outcome travels back to the server in the hidden input
// "<JQHTMLName>_ISVALID", which the owning control reads into `IsValid`.
//
// Every developer text that ends up in a script (error messages, method
// names) is written as a JavaScript string literal, so quotes, backslashes and
// "</script>" in a message cannot change the generated script.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/jqui/IWZQJQControlPosition.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQResponse.h"

namespace zq {

class TIWZQJQValidateOptions;

/// The validators a rule can name; `RulesStrArray` gives their plug-in names.
RTL_ENUM(TIWZQJQValidateOptionsRulesValidator, jqvorvNone, jqvorvRequired, jqvorvMinLength, jqvorvMaxLength,
         jqvorvRangeLength, jqvorvMin, jqvorvMax, jqvorvRange, jqvorvEMail, jqvorvUrl, jqvorvDate, jqvorvDateISO,
         jqvorvNumber, jqvorvDigits, jqvorvCreditCard, jqvorvAccept, jqvorvEqualTo, jqvorvMaxWords, jqvorvMinWords,
         jqvorvRangeWords, jqvorvLettersWithBasicPunc, jqvorvAlphaNumeric, jqvorvLettersOnly, jqvorvNoWhiteSpace,
         jqvorvZipRange, jqvorvInteger, jqvorvVinUS, jqvorvTime, jqvorvTime12h, jqvorvPhoneUS, jqvorvPhoneUK,
         jqvorvMobileUK, jqvorvStrippedMinLength, jqvorvEMail2, jqvorvUrl2, jqvorvCreditCardTypes, jqvorvIPv4,
         jqvorvIPv6, jqvorvPattern, jqvorvIBAN, jqvorvDateTrue, jqvorvCurrency, jqvorvExtension)

/// The members of TIWZQJQValidateOptionsRule: none is written under its own
/// name, the rule writes its validator entry itself.
#define ZQ_VALIDATE_RULE(X)                                                                         \
  X(vrValue, Value, JSon, Auto, "value", ZQDef("null").ServerOnly())                                \
  X(vrDepends, Depends, Func(TIWZQJSonFunc), Auto, "depends", ZQDef().Args("element"))              \
  X(vrRule, Rule, Enum(TIWZQJQValidateOptionsRulesValidator), Auto, "rule",                         \
    ZQDef(jqvorvNone).Names(TIWZQJQValidateOptionsRule::RulesStrArray()).ServerOnly())              \
  X(vrErrorMessage, ErrorMessage, String, Auto, "errorMessage", ZQDef("").ServerOnly())             \
  X(vrCustomRule, CustomRule, String, Setter, "customrule", ZQDef("").ServerOnly())

/// One validation rule of an input: a validator (or a custom method name), its
/// parameter, an optional condition and an error message.
class TIWZQJQValidateOptionsRule : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQValidateOptionsRule, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// The plug-in names of the validators, by TIWZQJQValidateOptionsRulesValidator.
  static const TZQStringArray& RulesStrArray();
  /// True for the validators whose parameter is always `true`.
  static bool WritesTrue(TIWZQJQValidateOptionsRulesValidator ARule);

  /// The rule's own literal ("depends") plus its validator entry (see the .cpp).
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                         bool AOnlyCount) override;

  ZQ_OPTION_ENUM(TMember, ZQ_VALIDATE_RULE)
  /// `Value`: the parameter as JSON text ("null" while unset).
  ZQ_OPTION_ACCESSORS(ZQ_VALIDATE_RULE)
  /// Stores the name of a custom method; a non-empty name clears `Value`.
  void SetCustomRuleValue(const std::string& AValue);
  void SetCustomRule(const std::string& AValue) { SetCustomRuleValue(AValue); }
  /// The key the rule writes: its custom name, else its validator's name.
  std::string GetRuleKey();
};

/// The rules of an input, written as one object keyed by the input's name.
class TIWZQJQValidateOptionsRules : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQValidateOptionsRules, TIWZQJSonList)

 public:
  TIWZQJQValidateOptionsRules(rtl::TPersistent* AOwner, const std::string& APropName);
  /// The options object that owns the list (null when owned by anything else).
  TIWZQJQValidateOptions* GetValidateOptions() const;
  TIWZQJQValidateOptionsRule* Add() { return rtl::As<TIWZQJQValidateOptionsRule>(TIWZQJSonList::Add()); }
  TIWZQJQValidateOptionsRule* Insert(int AIndex) {
    return rtl::As<TIWZQJQValidateOptionsRule>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQValidateOptionsRule* GetItem(int AIndex) const {
    return dynamic_cast<TIWZQJQValidateOptionsRule*>(TIWZQJSonList::GetItem(AIndex));
  }
  /// Index of the first rule of that validator, -1 when none.
  int GetByRule(TIWZQJQValidateOptionsRulesValidator ARule) const;
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                         bool AOnlyCount) override;
};

/// Where the plug-in's error message is placed, relative to the input: the
/// position utility's settings, written in full once enabled.
class TIWZQJQValidateErrorPosOptions : public TIWZQJQPositionOptions {
  RTL_DECLARE_CLASS(TIWZQJQValidateErrorPosOptions, TIWZQJQPositionOptions)

 public:
  TIWZQJQValidateErrorPosOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  /// An empty object while disabled; enabled, every member with its value.
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                         bool AOnlyCount) override;
};

/// The members of TIWZQJQValidateOptions. The focus-out, key-up and click
/// handlers and switches are written by the class (a handler with a script
/// replaces its switch), `ValidateOnFocusOut` is the server's switch.
#define ZQ_VALIDATE_OPTIONS(X)                                                                                   \
  X(vmDebug, Debug, Boolean, Auto, "debug", ZQDef(false))                                                        \
  X(vmSubmitHandler, OnSubmitHandler, Func(TIWZQJSonFunc), Auto, "submitHandler",                               \
    ZQDef().Args("form").FixedScript(&TIWZQJQValidateOptions::SubmitFixed))                                      \
  X(vmInvalidHandler, OnInvalidHandler, Func(TIWZQJSonFunc), Auto, "invalidHandler",                             \
    ZQDef().Args("form, validator").FixedScript(&TIWZQJQValidateOptions::InvalidFixed))                          \
  X(vmIgnore, Ignore, String, Auto, "ignore", ZQDef(":hidden"))                                                  \
  X(vmRules, Rules, ObjList(TIWZQJQValidateOptionsRules), Auto, "rules", ZQDef())                                \
  X(vmGroups, Groups, JSon, Auto, "groups", ZQDef("null"))                                                       \
  X(vmOnSubmit, OnSubmit, Boolean, Auto, "onsubmit", ZQDef(true))                                                \
  X(vmOnFocusOut, OnFocusOut, Boolean, Auto, "onfocusout", ZQDef(false).Owner())                                 \
  X(vmOnKeyUp, OnKeyUp, Boolean, Auto, "onkeyup", ZQDef(false).Owner())                                          \
  X(vmOnClick, OnClick, Boolean, Auto, "onclick", ZQDef(false).Owner())                                          \
  X(vmFocusInvalid, FocusInvalid, Boolean, Auto, "focusInvalid", ZQDef(true))                                    \
  X(vmFocusCleanup, FocusCleanup, Boolean, Auto, "focusCleanup", ZQDef(false))                                   \
  X(vmMeta, Meta, String, Auto, "meta", ZQDef(""))                                                               \
  X(vmErrorClass, ErrorClass, String, Auto, "errorClass", ZQDef("jquery-validation-error ui-state-error"))       \
  X(vmValidClass, ValidClass, String, Auto, "validClass", ZQDef("valid"))                                        \
  X(vmErrorElement, ErrorElement, String, Auto, "errorElement", ZQDef("label"))                                  \
  X(vmWrapper, Wrapper, String, Auto, "wrapper", ZQDef(""))                                                      \
  X(vmErrorLabelContainer, ErrorLabelContainer, String, Auto, "errorLabelContainer", ZQDef(""))                  \
  X(vmErrorContainer, ErrorContainer, String, Auto, "errorContainer", ZQDef(""))                                 \
  X(vmShowErrors, OnShowErrors, Func(TIWZQJSonFunc), Auto, "showErrors", ZQDef().Args("errorMap, errorList"))    \
  X(vmErrorPlacement, OnErrorPlacement, Func(TIWZQJSonFunc), Auto, "errorPlacement", ZQDef().Args("error, element")) \
  X(vmSuccess, OnSuccess, Func(TIWZQJSonFunc), Auto, "success", ZQDef().Args("label"))                           \
  X(vmHighlight, OnHighlight, Func(TIWZQJSonFunc), Auto, "highlight", ZQDef().Args("element, errorClass, validClass")) \
  X(vmUnhighlight, OnUnhighlight, Func(TIWZQJSonFunc), Auto, "unhighlight",                                      \
    ZQDef().Args("element, errorClass, validClass"))                                                             \
  X(vmIgnoreTitle, IgnoreTitle, Boolean, Auto, "ignoreTitle", ZQDef(false))                                      \
  X(vmOnFocusOutFn, OnFocusOutFn, Func(TIWZQJSonFunc), Auto, "onfocusoutfunc",                                   \
    ZQDef().Args("element, event").FixedScript(&TIWZQJQValidateOptions::FocusOutFixed).Owner())                  \
  X(vmOnKeyupFn, OnKeyupFn, Func(TIWZQJSonFunc), Auto, "onkeyupfunc", ZQDef().Args("element, event").Owner())    \
  X(vmOnClickFn, OnClickFn, Func(TIWZQJSonFunc), Auto, "onclickfunc", ZQDef().Args("element, event").Owner())    \
  X(vmOnFocusIn, OnFocusIn, Func(TIWZQJSonFunc), Auto, "onfocusin", ZQDef().Args("element, event"))              \
  X(vmValidateOnFocusOut, ValidateOnFocusOut, Boolean, Auto, "validateOnFocusOut", ZQDef(true).ServerOnly())     \
  X(vmErrorElementPositionOpts, ErrorElementPositionOpts, Obj(TIWZQJQValidateErrorPosOptions), Auto,             \
    "errorElementPositionOpts", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQValidateMember, ZQ_VALIDATE_OPTIONS)

/// The validation plug-in's settings for one input control.
class TIWZQJQValidateOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQValidateOptions, TIWZQJSon)

 public:
  TIWZQJQValidateOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQValidateOptions() override;
  void AddMembers() override;

  /// The plug-in version the options are written for: "1.13.0".
  static std::string PluginVersion() { return "1.13.0"; }
  /// Adds the plug-in's script files (core, then additional methods) to a link list.
  static void AddValidateJSFiles(rtl::TStrings* AList);
  /// The plug-in's style sheet.
  static std::string GetValidateCSSFile() { return "jqvalidate/jq-validate.css"; }

  /// The hooks of "submitHandler" and "invalidHandler" (the outcome into
  /// the hidden input) and of the focus-out function (GetFixedScriptOnFocusout
  /// while `ValidateOnFocusOut`).
  static std::string SubmitFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string InvalidFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string FocusOutFixed(TIWZQJSon* AOptions, bool& ABefore);
  ISuperObject GetJSon() override;

  /// Called for each rule written without a custom name: set `AHandled` after
  /// putting the rule's entry into `AJSon` yourself.
  virtual void OnRuleGetJSonEx(TIWZQJQValidateOptionsRulesValidator ARule, const ISuperObject& AJSon,
                               bool& AHandled);
  /// The focus-out handler's fixed part: validate the form, update "_ISVALID".
  virtual std::string GetFixedScriptOnFocusout();

  /// Registers a custom validator method; nothing when a text is empty.
  void AddMethod(const std::string& AMethodName, const std::string& AFuncJS);
  /// Registers a custom validator method with its message (a JavaScript
  /// expression when `AErrorMsgFunc`, else a text); "Invalid parameters."
  /// when a text is empty.
  void AddMethod(const std::string& AMethodName, const std::string& AFuncJS, const std::string& AErrorMsg,
                 bool AErrorMsgFunc);
  /// The script that validates the form (silently: without showing messages)
  /// and stores the outcome in the hidden "_ISVALID" input.
  std::string ValFormAndUpdateHiddenInput(bool ASilent);
  std::string jsValidate(bool ASilently) { return ValFormAndUpdateHiddenInput(ASilently); }
  /// Sends jsValidate to the browser through the owning control.
  void Validate(bool ASilently);
  /// The jQuery expression of the form holding the input.
  std::string GetFormExpression();
  /// The name of the hidden input carrying the outcome: JQHTMLName + "_ISVALID".
  std::string GetHiddenInputName();

  // --- Plain fields ------------------------------------------------------------
  bool GetEnable() const { return FEnable; }
  void SetEnable(bool AValue) { FEnable = AValue; }
  /// The control showing the messages; cleared when that control is freed.
  rtl::TComponent* GetErrorContainerControl() const { return FErrorContainerControl.Get(); }
  void SetErrorContainerControl(rtl::TComponent* AValue) { FErrorContainerControl.Set(AValue); }
  /// Written by the owning control from the last posted "_ISVALID".
  bool GetIsValid() const { return FIsValid; }
  void SetIsValid(bool AValue) { FIsValid = AValue; }
  /// The id of the form to validate; empty: the form around the input.
  const std::string& GetFormID() const { return FFormID; }
  void SetFormID(const std::string& AValue) { FFormID = AValue; }
  /// Extra script (custom methods), created on first read.
  TIWZQJScript* GetAdditionalScript();
  void SetAdditionalScript(rtl::TStrings* AValue);

  // --- Members -----------------------------------------------------------------
  ZQ_OPTION_ACCESSORS(ZQ_VALIDATE_OPTIONS)

  /// The owning control's validation side, or null.
  IIWZQJQValidate* GetValidateIntf();

 private:
  void AddHandlerPair(const ISuperObject& AJson, const char* AKey, int AFuncIndex, int ABoolIndex);

  bool FEnable = false;
  TIWZQComponentRef FErrorContainerControl;
  bool FIsValid = false;
  std::string FFormID;
  std::unique_ptr<TIWZQJScript> FAdditionalScript;
};

/// The validation side of the control that owns `AJSon` (through its
/// container), or null.
IIWZQJQValidate* ZQFindValidateIntf(TIWZQJSon* AJSon);

}  // namespace zq
