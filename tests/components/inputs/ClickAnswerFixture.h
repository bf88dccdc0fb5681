// A page with a button whose click runs a handler the test sets, driven
// through the page dispatcher: the whole callback answer of the changes the
// handler makes is what a test compares.
#pragma once

#include <functional>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "tests/platform/web/PageTestFixture.h"

namespace zqtest_inputs {

/// The head of every answer.
inline const char* const kAnswerHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

class ClickAnswerFixture : public iwtest::PageFixture {
 protected:
  /// Adds the button; call after the controls under test are made, then
  /// Page() so that nothing is pending.
  void AddButton() {
    Clicked = rtl::Create<zq::TIWZQJQButton>(Form);
    Clicked->SetName("Btn");
    Clicked->SetParent(Form);
    Clicked->SetCaption("Change");
    Clicked->GetJQButtonOptions()->GetOnClick()->SetOnEvent(zq::TIWZQEvent(this, &ClickAnswerFixture::OnClick));
  }
  void OnClick(rtl::TObject*, rtl::TStrings*) {
    if (Handler) Handler();
  }
  /// The answer of a click on the button.
  std::string Click() {
    auto rq = Post({{"callback", "BTN.DoAjaxRequest"}, {"ajaxevent", "JQButtonOptions.OnClick"}});
    return Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  }
  /// Runs each case's change in a click and compares the whole answer; then
  /// a click that changes nothing answers nothing.
  template <class F, class C>
  void ExpectAnswers(F& AFixture, const C& ACases) {
    for (const auto& c : ACases) {
      SCOPED_TRACE(c.Name);
      Handler = [&AFixture, &c] { c.Change(AFixture); };
      EXPECT_EQ(Click(), c.Answer);
    }
    Handler = nullptr;
    EXPECT_EQ(Click(), std::string(kAnswerHead) + "<response></response>");
  }

  zq::TIWZQJQButton* Clicked = nullptr;
  std::function<void()> Handler;
};

}  // namespace zqtest_inputs
