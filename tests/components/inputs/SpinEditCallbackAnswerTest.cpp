// A click on a button whose handler changes a spin edit, driven through the
// page dispatcher: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQSpinEdit.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

class SpinEditCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    // The base goes first, since the spin edit is created on the form it provides.
    ClickAnswerFixture::SetUp();
    Spin = rtl::Create<TIWZQJQSpinEdit>(Form);
    // The expected scripts address the inner input, whose id is this name in capitals followed by
    // INNER.
    Spin->SetName("Spin1");
    Spin->SetParent(Form);
    AddClickedButton();
    Page();  // the browser has the page: nothing is pending
  }

 public:
  // Public so that the change functions of the cases can reach it through a reference to the
  // fixture.
  TIWZQJQSpinEdit* Spin = nullptr;
  TIWZQJQSpinOptions* Opts() { return Spin->GetJQSpinOptions(); }
};

TEST_F(SpinEditCallbackAnswer, EachChangeOnceWithItsLastValue) {
  struct TCase {
    const char* Name;
    std::function<void(SpinEditCallbackAnswer&)> Change;
    std::string Answer;
  };
  // Bounds are sent before the step whatever the order of the calls: here Max, Step and Min go out
  // as max, min, step. Setting the step makes the spinner apply the range, so only the second
  // case, with bounds alone, ends in an explicit _procOptions call. A Null bound is sent as null.
  // In the last case the first prefix is never sent, and the second has its quote escaped and its
  // slash written as <\/, so the text cannot end the string or a script element. Disabling follows
  // after the options.
  const TCase cases[] = {
      {"a new range and a step: the bounds first, unchecked, the range applied by the setter",
       [](SpinEditCallbackAnswer& f) {
         f.Opts()->SetMax(20);
         f.Opts()->SetStep(2.5);
         f.Opts()->SetMin(5);
       },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[var ui=$("#SPIN1INNER"); ui.spinner("specialSetOption","max",20); )js"
           R"js(ui.spinner("specialSetOption","min",5); ui.spinner("option","step",2.5);]]></execute></response>)js"},
      {"a new range alone: applied at once",
       [](SpinEditCallbackAnswer& f) {
         f.Opts()->SetMax(7);
         f.Opts()->SetMin(rtl::Variant::Null());
       },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[var ui=$("#SPIN1INNER"); ui.spinner("specialSetOption","max",7); )js"
           R"js(ui.spinner("specialSetOption","min",null); ui.data("spinner")._procOptions();]]></execute></response>)js"},
      {"a prefix twice and disabled: the last prefix once, as text, the input greyed and the spinner disabled",
       [](SpinEditCallbackAnswer& f) {
         f.Opts()->SetPrefix("a");
         f.Spin->SetEnabled(false);
         f.Opts()->SetPrefix("\"</script>");
       },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[var ui=$("#SPIN1INNER"); ui.spinner("option","prefix","\"<\/script>");)js"
           R"js($("#SPIN1INNER").addClass("ui-state-disabled");$("label[for='SPIN1INNER']").addClass("ui-state-disabled");)js"
           R"js($("#SPIN1INNER").spinner("disable");]]></execute></response>)js"},
  };
  ExpectAnswers(*this, cases);
}

}  // namespace
