// The shared form fixture with one button "Btn1" (HTML name BTN1), and the
// ways a test reads what the button writes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "components/basic/IWZQJQButton.h"
#include "platform/web/IWRenderContext.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest_button {

class ButtonFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Btn = rtl::Create<zq::TIWZQJQButton>(Form);
    Btn->SetName("Btn1");
    Btn->SetParent(Form);
  }
  zq::TIWZQJQButtonOptions* Opts() { return Btn->GetJQButtonOptions(); }
  zq::TIWZQJQButtonIcons* Icons() { return Opts()->GetIcons(); }
  /// The element the button renders; the page's style section goes to `Styles`.
  std::string Tag() {
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext ctx(Btn, nullptr, &page);
    iw::TIWHTMLTagPtr t = Btn->GetHtmlTag(ctx);
    Styles = page.GetStyles();
    return t ? t->Render() : std::string();
  }
  /// The options literal as the page gets it.
  std::string Literal() { return Opts()->GetJSon()->AsJSon(false, true, false); }

  zq::TIWZQJQButton* Btn = nullptr;
  std::string Styles;
};

}  // namespace zqtest_button
