// A page with one edit of a class (the edit or the spin edit) named by the
// test, rendered alone, and the answer of a callback.
#pragma once

#include <string>

#include "components/inputs/IWZQJQEdit.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "tests/platform/web/PageTestFixture.h"

namespace zqtest_edit {

template <class TEdit>
class EditPageFixture : public iwtest::PageFixture {
 protected:
  /// Creates the control named `AName` on the page.
  void MakeControl(const char* AName) {
    Control = rtl::Create<TEdit>(Form);
    Control->SetName(AName);
    Control->SetParent(Form);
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
  /// The control's element; keeps the page's hidden inputs and linked files.
  std::string Element() {
    iw::TIWPageContext40 page(Session.get());
    iw::TIWContainerContext cc(Form, Session.get());
    iw::TIWCompContext* ctx = Form->RenderChild(Control, cc, &page);
    Hidden = page.GetHiddenInputsTag().Render();
    Links = page.GetLinkFiles()->GetText();
    return ctx && ctx->GetMLTag() ? ctx->GetMLTag()->Render() : std::string();
  }
  /// The callback's answer so far (then cleared).
  std::string Answer() {
    iw::RenderAsyncUpdates(*Form);
    std::string r = Session->GetCallBackResponse().Render();
    Session->GetCallBackResponse().Clear();
    return r;
  }
  TEdit* Control = nullptr;
  std::string Hidden, Links;
};

}  // namespace zqtest_edit
