// The Credit-card validator page: a card-number edit checked by the validator
// on every change; its server handler shows the detected type and whether the
// length and the check digit are valid. A second edit accepts Visa and
// MasterCard only (checked in the browser, shown beside it), and a button asks
// the server to check the first number again.
#include <string>

#include "components/inputs/IWZQJQCreditCardValidator.h"
#include "components/inputs/IWZQJQEdit.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TCreditCardValidatorPage : public iw::TIWAppForm {
 public:
  explicit TCreditCardValidatorPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Credit-card validator");
    ProcessContentFile(DemoThemeSheet());

    const iw::TIWLabel* lblCard = AddDemoLabel(this, this, "LblCard", 20, 22, 200, "Card number (any type):");
    TIWZQJQEdit* card = NamedBy(AddEdit("EdCard", 20), lblCard);
    Result = AddDemoLabel(this, this, "LblResult", 520, 22, 460, "Type a number");
    auto* check = rtl::Create<TIWZQJQCreditCardValidator>(this);
    check->SetName("CardCheck");
    check->GetJQCreditCardValidatorOptions()->SetEditControl(card);
    check->GetJQCreditCardValidatorOptions()->GetOnValidate()->SetOnEvent(
        TIWZQEvent(this, &TCreditCardValidatorPage::Validated));
    Check = check;

    const iw::TIWLabel* lblVisa = AddDemoLabel(this, this, "LblVisa", 20, 72, 200, "Visa or MasterCard only:");
    TIWZQJQEdit* visa = NamedBy(AddEdit("EdVisa", 70), lblVisa);
    AddDemoLabel(this, this, "LblVisaResult", 520, 72, 460, "");
    auto* visaCheck = rtl::Create<TIWZQJQCreditCardValidator>(this);
    visaCheck->SetName("VisaCheck");
    visaCheck->GetJQCreditCardValidatorOptions()->SetEditControl(visa);
    visaCheck->GetJQCreditCardValidatorOptions()->SetAccept(TIWZQJQCCTypeSet{cctVisa, cctMasterCard});
    // A browser-side handler: the result is shown without a call to the server.
    visaCheck->GetJQCreditCardValidatorOptions()->GetOnValidate()->SetScript(
        "function(result) { $(\"#LBLVISARESULT\").text(result.card_type ? result.card_type.name + "
        "(result.valid ? \" (valid)\" : \" (not valid)\") : \"not accepted\"); }");

    AddDemoButton(this, "BtnRecheck", 20, 120, 160, "Check again", TIWZQEvent(this, &TCreditCardValidatorPage::Recheck));
  }

 private:
  TIWZQJQEdit* AddEdit(const char* AName, int ATop) {
    auto* e = rtl::Create<TIWZQJQEdit>(this);
    e->SetName(AName);
    e->SetParent(this);
    e->SetBounds(230, ATop, 270, 26);
    return e;
  }

  void Validated(rtl::TObject*, rtl::TStrings* AParams) {
    ++Checks;
    const std::string name = AParams->GetValues("ccname");
    Result->SetCaption("Check " + std::to_string(Checks) + ": type=" + (name.empty() ? std::string("none") : name) +
                       ", length " + (AParams->GetValues("validlength") == "true" ? "valid" : "not valid") +
                       ", check digit " + (AParams->GetValues("validluhn") == "true" ? "valid" : "not valid"));
  }

  void Recheck(rtl::TObject*, rtl::TStrings*) { Check->Validate(); }

  iw::TIWLabel* Result = nullptr;
  TIWZQJQCreditCardValidator* Check = nullptr;
  int Checks = 0;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Inputs,
    .Path = "/creditcard",
    .Title = "Credit-card validator",
    .Component = "TIWZQJQCreditCardValidator",
    .Unit = "IWZQJQCreditCardValidator",
    .Description = "Card numbers checked as they are typed: the detected type and the validity of length and "
                   "check digit reach the server; an edit that accepts Visa and MasterCard only",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TCreditCardValidatorPage>(s); },
});

}  // namespace
}  // namespace zq::demo
