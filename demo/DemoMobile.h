// A line of text for the mobile showcase pages, in the flow, rendered again
// when the server changes it in a callback.
#pragma once

#include <string>

#include "mobile/pages/IWZQJQMButton.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "platform/web/IWHTMLTag.h"

namespace zq::demo {

class TDemoMobileStatus : public TIWZQJQMContainer {
 public:
  using TIWZQJQMContainer::TIWZQJQMContainer;
  std::string Text;
  /// The new text, shown at once.
  void Show(const std::string& AText) {
    Text = AText;
    AjaxReRender();
  }
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override {
    auto p = iw::TIWHTMLTag::CreateTag("p");
    p->AddText(Text);
    return p;
  }
};

/// A page, content or plain region of `AOwner` in `AParent`.
inline TIWZQJQMRegion* DemoMobileRegion(rtl::TComponent* AOwner, const std::string& AName, TIWZQJQMRegionType AType,
                                        vcl::TWinControl* AParent) {
  auto* r = rtl::Create<TIWZQJQMRegion>(AOwner);
  r->SetName(AName);
  r->SetParent(AParent);
  r->SetRegionType(AType);
  return r;
}

/// A mobile button of `AOwner` in `AParent` whose tap runs `AOnTap` on the
/// server (none when it is not assigned).
inline TIWZQJQMButton* DemoMobileButton(rtl::TComponent* AOwner, const std::string& AName, const std::string& ACaption,
                                        vcl::TWinControl* AParent, const TIWZQEvent& AOnTap) {
  auto* b = rtl::Create<TIWZQJQMButton>(AOwner);
  b->SetName(AName);
  b->SetParent(AParent);
  b->SetCaption(ACaption);
  if (AOnTap.Assigned()) b->GetJQMButtonOptions()->GetEvents()->GetOnVClick()->SetOnEvent(AOnTap);
  return b;
}

}  // namespace zq::demo
