// A page fixture (session, form, dispatcher) with one check box Ex "CB1"
// (HTML name CB1), and the ways a test reads what the inputs write (the
// radio inputs' tests add their controls beside it).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "components/inputs/IWZQJQCheckBox.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "tests/platform/web/PageTestFixture.h"

namespace zqtest_checkbox {

class CheckBoxFixture : public iwtest::PageFixture {
 protected:
  void SetUp() override {
    iwtest::PageFixture::SetUp();
    Box = rtl::Create<zq::TIWZQJQCheckBoxEx>(Form);
    Box->SetName("CB1");
    Box->SetParent(Form);
  }
  void TearDown() override {
    Callback(false);
    zq::ZQForceJavascriptDebug(false);
    iwtest::PageFixture::TearDown();
  }
  void Callback(bool on) {
    Session->SetIsCallBack(on);
    Session->SetCallBackProcessing(on);
  }
  zq::TIWZQJQCheckExOptions* Opts() { return Box->GetJQCheckExOptions(); }
  /// A control's element as its form renders it; the page's hidden inputs go
  /// to `Hidden`, its style-sheet links to `Links`.
  std::string Element(iw::TIWBaseControl* AControl = nullptr) {
    if (!AControl) AControl = Box;
    iw::TIWPageContext40 page(Session.get());
    iw::TIWContainerContext cc(Form, Session.get());
    iw::TIWCompContext* ctx = Form->RenderChild(AControl, cc, &page);
    Hidden = page.GetHiddenInputsTag().Render();
    Links.clear();
    for (int i = 0; i < page.GetLinkFiles()->GetCount(); ++i) Links += page.GetLinkFiles()->Get(i) + "\n";
    return ctx && ctx->GetMLTag() ? ctx->GetMLTag()->Render() : std::string();
  }
  /// A control's own markup (inside its DIV); the box's by default.
  std::string Markup(zq::TIWZQJSContainer* AControl = nullptr) {
    if (!AControl) AControl = Box;
    iw::TIWPageContext40 page(Session.get());
    iw::TIWCompContext ctx(AControl, nullptr, &page);
    iw::TIWHTMLTagPtr t = AControl->GetHtmlTag(ctx);
    return t ? t->Render() : std::string();
  }
  /// Runs the asynchronous updates and answers the callback response.
  std::string Answer() {
    iw::RenderAsyncUpdates(*Form);
    std::string r = Session->GetCallBackResponse().Render();
    Session->GetCallBackResponse().Clear();
    return r;
  }
  /// How often `sub` occurs in `text` (not overlapping).
  static int Count(const std::string& text, const std::string& sub) {
    int n = 0;
    for (std::size_t p = text.find(sub); p != std::string::npos; p = text.find(sub, p + sub.size())) ++n;
    return n;
  }

  zq::TIWZQJQCheckBoxEx* Box = nullptr;
  std::string Hidden, Links;
};

}  // namespace zqtest_checkbox
