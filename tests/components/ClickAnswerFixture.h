// A page whose button click runs a handler the test sets, driven through the
// page dispatcher: the whole callback answer of the changes the handler
// makes is what a test compares.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "tests/platform/web/PageTestFixture.h"

namespace zqtest {

/// The head of every callback answer.
inline const std::string kAnswerHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

class ClickAnswerFixture : public iwtest::PageFixture {
 protected:
  /// A control on the form.
  template <class T>
  T* Add(const char* AName) {
    auto* c = rtl::Create<T>(Form);
    c->SetName(AName);
    c->SetParent(Form);
    return c;
  }
  /// Adds the button whose click runs `Handler`. Make the page (Page())
  /// once every control is on the form: the browser has it and nothing is
  /// pending.
  zq::TIWZQJQButton* AddClickedButton(const char* AName = "Btn", const char* ACaption = "Change") {
    Clicked = Add<zq::TIWZQJQButton>(AName);
    Clicked->SetCaption(ACaption);
    Clicked->GetJQButtonOptions()->GetOnClick()->SetOnEvent(zq::TIWZQEvent(this, &ClickAnswerFixture::OnClick));
    return Clicked;
  }
  /// The answer of a click on the button.
  std::string Click() {
    auto rq = Post({{"callback", Clicked->GetHTMLName() + ".DoAjaxRequest"}, {"ajaxevent", "JQButtonOptions.OnClick"}});
    return Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  }
  /// The answer of a click whose handler runs `AChange`.
  std::string Click(std::function<void()> AChange) {
    Handler = std::move(AChange);
    return Click();
  }
  /// Runs each case's change (`Change(AFixture)`) in a click and compares
  /// the whole answer with its `Answer`; then a click that changes nothing
  /// answers nothing.
  template <class F, class C>
  void ExpectAnswers(F& AFixture, const C& ACases) {
    for (const auto& c : ACases) {
      SCOPED_TRACE(c.Name);
      Handler = [&AFixture, &c] { c.Change(AFixture); };
      EXPECT_EQ(Click(), c.Answer);
    }
    Handler = nullptr;
    EXPECT_EQ(Click(), Nothing());
  }
  /// An answer of one script item.
  static std::string Executes(const std::string& AScript) {
    return std::string(kAnswerHead) + "<response><execute><![CDATA[" + AScript + "]]></execute></response>";
  }
  /// The answer with nothing to do.
  static std::string Nothing() { return std::string(kAnswerHead) + "<response></response>"; }

  zq::TIWZQJQButton* Clicked = nullptr;
  std::function<void()> Handler;

 private:
  void OnClick(rtl::TObject*, rtl::TStrings*) {
    if (Handler) Handler();
  }
};

}  // namespace zqtest
