// A page with a button whose click runs a test's handler, driven through the
// page dispatcher: the whole callback answer of what the handler changed is
// what a test checks.
#pragma once

#include <functional>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "tests/platform/web/PageTestFixture.h"

namespace zqtest {

/// The head of every callback answer.
inline const char* const kAnswerHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

class ClickAnswerFixture : public iwtest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    Clicked = rtl::Create<zq::TIWZQJQButton>(Form);
    Clicked->SetName("Go");
    Clicked->SetParent(Form);
    Clicked->SetCaption("Go");
    Clicked->GetJQButtonOptions()->GetOnClick()->SetOnEvent(zq::TIWZQEvent(this, &ClickAnswerFixture::OnClick));
  }
  /// Call once the components are on the form: the browser has the page and
  /// nothing is pending.
  void Loaded() { Page(); }
  void OnClick(rtl::TObject*, rtl::TStrings*) {
    if (Handler) Handler();
  }
  /// The answer of a click whose handler runs `AChange`.
  std::string Click(std::function<void()> AChange) {
    Handler = std::move(AChange);
    auto rq = Post({{"callback", "GO.DoAjaxRequest"}, {"ajaxevent", "JQButtonOptions.OnClick"}});
    return Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  }
  /// An answer of one script item.
  static std::string Executes(const std::string& AScript) {
    return std::string(kAnswerHead) + "<response><execute><![CDATA[" + AScript + "]]></execute></response>";
  }

  zq::TIWZQJQButton* Clicked = nullptr;
  std::function<void()> Handler;
};

}  // namespace zqtest
