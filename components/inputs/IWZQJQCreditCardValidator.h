// The credit-card validator: a non-visual component that checks the card
// number typed into an edit with the jQuery Credit Card Validator plugin
// ("ccValidator/jquery.creditCardValidator.js"). On every change of the
// number the plugin calls OnValidate with its result; a server handler of
// OnValidate receives "ccname" (the detected type, "" for none),
// "validlength" and "validluhn" ("true" or "false"). Accept restricts the
// card types the plugin detects.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJSonFunc;
class TIWZQJQCustomEdit;
class TIWZQJQCustomCreditCardValidator;

/// The card types, by the names the plugin knows them.
RTL_ENUM(TIWZQJQCCType, cctAmex, cctDinersClubCarteBlanche, cctDinersClubInternational, cctMasterCard, cctDiscover,
         cctJCB, cctLaser, cctMaestro, cctVisa, cttVisaElectron)
using TIWZQJQCCTypeSet = rtl::TSet<TIWZQJQCCType>;

/// The members of TIWZQJQCreditCardValidatorOptions. Every type is accepted
/// unless said otherwise; the handler is passed to the plugin on its own.
#define ZQ_CC_VALIDATOR_OPTIONS(X)                                                                              \
  X(ccvAccept, Accept, EnumSet(TIWZQJQCCType), Auto, "accept",                                                  \
    ZQDef(0x3FF).Names({"amex", "diners_club_carte_blanche", "diners_club_international", "mastercard",         \
                        "discover", "jcb", "laser", "maestro", "visa", "visa_electron"}))                       \
  X(ccvValidate, OnValidate, Func(TIWZQJSonFunc), Auto, "onvalidate", ZQDef().Args("result").Owner())
ZQ_OPTION_ENUM(TIWZQJQCreditCardValidatorOptionsMember, ZQ_CC_VALIDATOR_OPTIONS)

/// The plugin's options, the edit it checks and the result handler.
class TIWZQJQCreditCardValidatorOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQCreditCardValidatorOptions, TIWZQJSon)

 public:
  /// The result handler sends the plugin's result with every server event.
  TIWZQJQCreditCardValidatorOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_CC_VALIDATOR_OPTIONS)

  /// The edit whose input is checked (null: none).
  TIWZQJQCustomEdit* GetEditControl() const { return FEditControl; }
  void SetEditControl(TIWZQJQCustomEdit* AValue);
  TIWZQJQCustomCreditCardValidator* GetValidator() const;

 private:
  TIWZQJQCustomEdit* FEditControl = nullptr;
};

/// The validator's behaviour; TIWZQJQCreditCardValidator publishes it.
class TIWZQJQCustomCreditCardValidator : public TIWZQJQComponent, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomCreditCardValidator, TIWZQJQComponent)

 public:
  using TIWZQJQComponent::TIWZQJQComponent;
  ~TIWZQJQCustomCreditCardValidator() override;

  TIWZQJQCreditCardValidatorOptions* GetJQCreditCardValidatorOptions() {
    return FOptions.Get(this, "JQCreditCardValidatorOptions");
  }
  void SetJQCreditCardValidatorOptions(TIWZQJQCreditCardValidatorOptions* AValue) {
    GetJQCreditCardValidatorOptions()->Assign(AValue);
  }

  /// Checks the current number again: "<input>.trigger("input");" ("" without an edit).
  std::string jsValidate();
  void Validate();

  /// The plugin call when the document is ready, only with an edit and a
  /// script or server handler in OnValidate.
  /// The first render: the validation bound to the edit (nothing without
  /// an edit or a handler). A callback writes nothing.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetRenderScript() override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetDocumentationLink() override { return "https://jquerycreditcardvalidator.com/"; }

 protected:
  /// A removed edit is no longer checked.
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  TZQOptionSlot<TIWZQJQCreditCardValidatorOptions> FOptions;
};

/// The published validator.
class TIWZQJQCreditCardValidator : public TIWZQJQCustomCreditCardValidator {
  RTL_DECLARE_CLASS(TIWZQJQCreditCardValidator, TIWZQJQCustomCreditCardValidator)

 public:
  using TIWZQJQCustomCreditCardValidator::TIWZQJQCustomCreditCardValidator;
};

}  // namespace zq
