// A page fixture for the mobile controls: a test page (a container that is a
// jQuery Mobile page), a test mobile control binding its events on its page's
// "pageinit", and the ways a test reads what they write.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "tests/platform/web/PageTestFixture.h"

namespace zqtest_mobile {

/// A container that counts as a jQuery Mobile page.
class TTestPage : public zq::TIWZQJQContainer, public zq::IIWZQJQMPage {
  RTL_DECLARE_CLASS(TTestPage, zq::TIWZQJQContainer)

 public:
  using zq::TIWZQJQContainer::TIWZQJQContainer;
  bool IsJQMPage() override { return true; }
};

/// A mobile control with the events of every mobile control.
class TTestMobileControl : public zq::TIWZQJQMContainer {
  RTL_DECLARE_CLASS(TTestMobileControl, zq::TIWZQJQMContainer)

 public:
  using zq::TIWZQJQMContainer::TIWZQJQMContainer;
  ~TTestMobileControl() override;
  zq::TIWZQJQMEvents* GetJQMEvents() { return FEvents.Get(this, "JQMEvents"); }
  void SetJQMEvents(zq::TIWZQJQMEvents* AValue) { GetJQMEvents()->Assign(AValue); }
  std::string GetRenderScript() override {
    const std::string lines = FEvents.Has() ? GetJQMEvents()->GetRenderEventScript("#%s", GetHTMLName()) : "";
    return MobileRenderScript(lines, "pageinit");
  }

 private:
  zq::TZQOptionSlot<zq::TIWZQJQMEvents> FEvents;
};

class MobileFixture : public iwtest::PageFixture {
 protected:
  void SetUp() override {
    iwtest::PageFixture::SetUp();
    zq::ZQForceJavascriptDebug(false);
  }
  void TearDown() override {
    Callback(false);
    iwtest::PageFixture::TearDown();
  }
  void Callback(bool on) {
    Session->SetIsCallBack(on);
    Session->SetCallBackProcessing(on);
  }
  /// A control's element as its parent form renders it; the page's extra
  /// header lines go to `Header` (one a line).
  std::string Element(iw::TIWBaseControl* AControl) {
    iw::TIWPageContext40 page(&Form->GetSession());
    iw::TIWContainerContext cc(Form, &Form->GetSession());
    iw::TIWCompContext* ctx = Form->RenderChild(AControl, cc, &page);
    Header.clear();
    for (int i = 0; i < page.GetExtraHeader()->GetCount(); ++i) Header += page.GetExtraHeader()->Get(i) + "\n";
    return ctx && ctx->GetMLTag() ? ctx->GetMLTag()->Render() : std::string();
  }
  /// Runs the asynchronous updates and answers the callback response.
  std::string Answer() {
    iw::RenderAsyncUpdates(*Form);
    std::string r = Session->GetCallBackResponse().Render();
    Session->GetCallBackResponse().Clear();
    return r;
  }
  /// The answer of one script item.
  static std::string Executes(const std::string& AScript) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[" + AScript +
           "]]></execute></response>";
  }

  std::string Header;
};

}  // namespace zqtest_mobile
