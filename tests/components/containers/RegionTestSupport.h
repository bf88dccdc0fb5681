// A page fixture (session, form, dispatcher) with one region "Rgn1" (HTML
// name RGN1), and the ways a test reads what the region writes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/containers/IWZQJQRegion.h"
#include "tests/platform/web/PageTestFixture.h"

namespace zqtest_region {

class RegionFixture : public iwtest::PageFixture {
 protected:
  void SetUp() override {
    iwtest::PageFixture::SetUp();
    Rgn = iwtest::AddControl<zq::TIWZQJQRegion>(Form, Form, "Rgn1", 0, 0, 100, 100);
  }
  void TearDown() override {
    Callback(false);
    iwtest::PageFixture::TearDown();
  }
  void Callback(bool on) {
    Session->SetIsCallBack(on);
    Session->SetCallBackProcessing(on);
  }
  /// A control's element as its form (its parent, else the fixture's form) renders it;
  /// the page's hidden inputs go to `Hidden`, its script files to
  /// `Scripts`, its style-sheet links to `Links` (one a line).
  std::string Element(iw::TIWBaseControl* AControl = nullptr) {
    if (!AControl) AControl = Rgn;
    auto* form = dynamic_cast<iw::TIWForm*>(AControl->GetParent());
    if (!form) form = Form;
    iw::TIWPageContext40 page(&form->GetSession());
    iw::TIWContainerContext cc(form, &form->GetSession());
    iw::TIWCompContext* ctx = form->RenderChild(AControl, cc, &page);
    Hidden = page.GetHiddenInputsTag().Render();
    Scripts = page.RenderScriptFiles();
    Links.clear();
    for (int i = 0; i < page.GetLinkFiles()->GetCount(); ++i) Links += page.GetLinkFiles()->Get(i) + "\n";
    return ctx && ctx->GetMLTag() ? ctx->GetMLTag()->Render() : std::string();
  }
  /// Runs the asynchronous updates and answers the callback response.
  std::string Answer() {
    iw::RenderAsyncUpdates(*Form);
    std::string r = Session->GetCallBackResponse().Render();
    Session->GetCallBackResponse().Clear();
    return r;
  }

  zq::TIWZQJQRegion* Rgn = nullptr;
  std::string Hidden, Scripts, Links;
};

}  // namespace zqtest_region
