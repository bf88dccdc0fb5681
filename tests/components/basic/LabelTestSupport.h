// A form with one label of each kind and the ways a test reads what they
// write: the element as the page gets it, the start-up script, an answer.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "components/basic/IWZQJQLabel.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/web/IWRenderContext.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest_label {

class LabelFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Lbl = rtl::Create<zq::TIWZQJQLabel>(Form);
    Lbl->SetName("Lbl1");
    Lbl->SetParent(Form);
    Ex = rtl::Create<zq::TIWZQJQLabelEx>(Form);
    Ex->SetName("LblEx1");
    Ex->SetParent(Form);
    Mq = rtl::Create<zq::TIWZQJQLabelMarquee>(Form);
    Mq->SetName("Mq1");
    Mq->SetParent(Form);
  }
  void TearDown() override {
    zq::ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  /// The element a control renders, as the page gets it (no children of
  /// the framework's own).
  std::string Markup(iw::TIWBaseControl* AControl) {
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext ctx(AControl, nullptr, &page);
    iw::TIWHTMLTagPtr t = AControl->RenderMarkupLanguageTag(ctx);
    Scripts = page.GetInitProc();
    return t ? t->Render() : std::string();
  }
  std::string Style(iw::TIWBaseControl* AControl) {
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext ctx(AControl, nullptr, &page);
    return AControl->RenderStyle(ctx);
  }
  /// The inner element of the extended label.
  std::string Inner() {
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext ctx(Ex, nullptr, &page);
    iw::TIWHTMLTagPtr t = Ex->GetHtmlTag(ctx);
    return t ? t->Render() : std::string();
  }

  zq::TIWZQJQLabel* Lbl = nullptr;
  zq::TIWZQJQLabelEx* Ex = nullptr;
  zq::TIWZQJQLabelMarquee* Mq = nullptr;
  std::string Scripts;
};

}  // namespace zqtest_label
