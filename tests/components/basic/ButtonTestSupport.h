// A session with a form and one button "Btn1" (HTML name BTN1), bound to
// the test's thread, and the ways a test reads what the button writes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "components/basic/IWZQJQButton.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWSessionPages.h"

namespace zqtest_button {

class ButtonFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    iw::gSetWebApplicationThreadVar(&Session);
    Form = rtl::Create<iw::TIWAppForm>(Session);
    Form->SetName("MainForm");
    Session.GetPages().SetActiveForm(Form);
    Btn = rtl::Create<zq::TIWZQJQButton>(Form);
    Btn->SetName("Btn1");
    Btn->SetParent(Form);
  }
  void TearDown() override {
    Callback(false);
    if (Form) Form->Free();
    iw::gSetWebApplicationThreadVar(nullptr);
  }
  void Callback(bool on) {
    Session.SetIsCallBack(on);
    Session.SetCallBackProcessing(on);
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
  /// Runs the asynchronous updates and answers the callback response.
  std::string Answer() {
    iw::RenderAsyncUpdates(*Form);
    std::string r = Session.GetCallBackResponse().Render();
    Session.GetCallBackResponse().Clear();
    return r;
  }
  std::string Page() {
    iw::TIWRenderStream s;
    Form->RenderPage(s);
    return s.Extract();
  }
  static int Count(const std::string& text, const std::string& sub) {
    int n = 0;
    for (std::size_t p = text.find(sub); p != std::string::npos; p = text.find(sub, p + sub.size())) ++n;
    return n;
  }

  iw::TIWApplication Session{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210",
                             "Mozilla/5.0 Chrome/120.0", "127.0.0.1"};
  iw::TIWAppForm* Form = nullptr;
  zq::TIWZQJQButton* Btn = nullptr;
  std::string Styles;
};

}  // namespace zqtest_button
