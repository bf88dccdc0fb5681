// A line of text for the mobile showcase pages, in the flow, rendered again
// when the server changes it in a callback.
#pragma once

#include <string>

#include "mobile/pages/IWZQJQMCommon.h"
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

}  // namespace zq::demo
