// The credit-card validator: the plugin call on the edit with the handler
// and the accepted types, nothing without an edit or a handler, the result
// reaching the server handler, the check run again, and a removed edit.
#include <gmock/gmock.h>

#include <string>

#include "components/inputs/IWZQJQCreditCardValidator.h"
#include "components/inputs/IWZQJQEdit.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_ccvalidator {

using namespace zq;

// Puts an edit and a validator on one form and checks the scripts that the validator writes for
// the edit's INPUT, whose id is CARDINNER. The start-up script needs both parts, an edit in the
// options and a handler for OnValidate. The handler is either a script passed on as it stands or a
// server event, for which a function is generated that sends the result back. Running the check
// again needs the edit alone.
class ValidatorFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    Edit = rtl::Create<TIWZQJQEdit>(Form);
    Edit->SetName("Card");
    Edit->SetParent(Form);
    Validator = rtl::Create<TIWZQJQCreditCardValidator>(Form);
    Validator->SetName("Check");
  }
  TIWZQJQCreditCardValidatorOptions* Options() { return Validator->GetJQCreditCardValidatorOptions(); }
  TIWZQJQEdit* Edit = nullptr;
  TIWZQJQCreditCardValidator* Validator = nullptr;
};

TEST_F(ValidatorFixture, NothingWithoutAnEditOrAHandler) {
  // A handler without an edit: there is no element to call the plugin on or to trigger, so both
  // scripts are empty.
  Options()->GetOnValidate()->SetScript("function(result) {show(result);}");
  EXPECT_EQ(Validator->GetRenderScript(), "");
  EXPECT_EQ(Validator->jsValidate(), "");
  // The reverse case, an edit without a handler. The start-up script stays empty, but jsValidate
  // still triggers the INPUT's event.
  Options()->GetOnValidate()->SetScript("");
  Options()->SetEditControl(Edit);
  EXPECT_EQ(Validator->GetRenderScript(), "");
  EXPECT_EQ(Validator->jsValidate(), R"($("#CARDINNER").trigger("input");)");
}

TEST_F(ValidatorFixture, ThePluginCallOnTheEdit) {
  Options()->SetEditControl(Edit);
  Options()->GetOnValidate()->SetScript("function(result) {show(result);}");
  EXPECT_EQ(Validator->GetRenderScript(),
            R"($(function(){$("#CARDINNER").validateCreditCard(function(result) {show(result);},{});});)");
  // The names do not follow the order given here: Visa is listed first, yet "mastercard" is
  // written first.
  Options()->SetAccept(TIWZQJQCCTypeSet{cctVisa, cctMasterCard});
  EXPECT_EQ(Validator->GetRenderScript(),
            R"($(function(){$("#CARDINNER").validateCreditCard(function(result) {show(result);},)"
            R"({accept:["mastercard","visa"]});});)");
  // These ten types together give the same empty options as the untouched default, so no accept
  // list is written.
  Options()->SetAccept(TIWZQJQCCTypeSet{cctAmex, cctDinersClubCarteBlanche, cctDinersClubInternational, cctMasterCard,
                                        cctDiscover, cctJCB, cctLaser, cctMaestro, cctVisa, cttVisaElectron});
  EXPECT_THAT(Validator->GetRenderScript(), HasSubstr(",{});"));
  rtl::TStringList links;
  Validator->GetScriptLinks(&links);
  // IndexOf gives -1 for a missing entry, so 0 or more means that the link is there.
  EXPECT_GE(links.IndexOf("ccValidator/jquery.creditCardValidator.min.js"), 0);
  EXPECT_THAT(Page(), HasSubstr("ccValidator/jquery.creditCardValidator.min.js"));
}

TEST_F(ValidatorFixture, TheResultReachesTheServerHandler) {
  Options()->SetEditControl(Edit);
  std::string seen;
  // The handler writes into a local of the test, so it must not be called after the test has
  // ended. The parameters are read by name; their order does not matter.
  Options()->GetOnValidate()->SetOnEvent(TIWZQEvent([&seen](rtl::TObject*, rtl::TStrings* AParams) {
    seen = AParams->GetValues("ccname") + "|" + AParams->GetValues("validlength") + "|" + AParams->GetValues("validluhn");
  }));
  const std::string script = Validator->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"($("#CARDINNER").validateCreditCard(function (result){)"));
  EXPECT_THAT(script, HasSubstr(R"(ajaxevent=JQCreditCardValidatorOptions.OnValidate)"));
  // The result may carry no card type. The condition then sends an empty name instead of reading a
  // property of null, which would stop the script.
  EXPECT_THAT(script, HasSubstr(R"(encodeURIComponent((result.card_type) ? result.card_type.name : ""))"));
  EXPECT_THAT(script, HasSubstr(R"(encodeURIComponent(result.length_valid))"));
  EXPECT_THAT(script, HasSubstr(R"(encodeURIComponent(result.luhn_valid))"));
  rtl::TStringList params;
  // Stands in for what the browser would send. The event name in CallEvent is the one the script
  // above carries as ajaxevent.
  params.Add("ccname=visa");
  params.Add("validlength=true");
  params.Add("validluhn=false");
  Callback(true);
  Validator->CallEvent("JQCreditCardValidatorOptions.OnValidate", &params, true);
  EXPECT_EQ(seen, "visa|true|false");
  // Validate checks the number again.
  EXPECT_THAT(During([&] { Validator->Validate(); }), HasSubstr(R"($("#CARDINNER").trigger("input");)"));
}

TEST_F(ValidatorFixture, ARemovedEditIsNoLongerChecked) {
  Options()->SetEditControl(Edit);
  Options()->GetOnValidate()->SetScript("function(result) {show(result);}");
  EXPECT_THAT(Validator->GetRenderScript(), HasSubstr("validateCreditCard"));
  // Freeing the edit must also clear the reference held by the options, otherwise the next render
  // would read a destroyed object. The fixture's own pointer is not cleared by that, so the test
  // does it.
  Edit->Free();
  Edit = nullptr;
  EXPECT_EQ(Options()->GetEditControl(), nullptr);
  EXPECT_EQ(Validator->GetRenderScript(), "");
  EXPECT_THAT(Page(), Not(HasSubstr("validateCreditCard(")));
}

}  // namespace zqtest_ccvalidator
