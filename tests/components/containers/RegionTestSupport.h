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
  /// A region's element as its form renders it; the page's hidden inputs go
  /// to `Hidden`, its script files to `Scripts`.
  std::string Element(zq::TIWZQJQRegion* ARegion = nullptr) {
    if (!ARegion) ARegion = Rgn;
    auto* form = dynamic_cast<iw::TIWForm*>(ARegion->GetParent());
    iw::TIWPageContext40 page(&form->GetSession());
    iw::TIWContainerContext cc(form, &form->GetSession());
    iw::TIWCompContext* ctx = form->RenderChild(ARegion, cc, &page);
    Hidden = page.GetHiddenInputsTag().Render();
    Scripts = page.RenderScriptFiles();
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
  std::string Hidden, Scripts;
};

}  // namespace zqtest_region
