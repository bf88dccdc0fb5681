// The mobile form of a core widget: jQuery Mobile's files instead of the
// desktop ones, and the place in the document flow the mobile container
// gives its controls. The widget's behaviour is its core base's, unchanged.
#pragma once

#include <string>

#include "mobile/pages/IWZQJQMCommon.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

/// `Base` (a core widget) as a mobile control: a flow-aligned control (any
/// align but alNone and alCustom) renders with the neutral align and writes
/// no position, only its `FlowStyle`; alNone and alCustom keep the core's
/// position style. The align a developer set is back after every render.
/// New controls flow from the top.
template <class Base>
class TIWZQJQMFlow : public Base {
 public:
  explicit TIWZQJQMFlow(rtl::TComponent* AOwner) : Base(AOwner) { this->SetAlign(vcl::alTop); }

  bool GetMobile() override { return true; }
  bool GetHTML5() override { return true; }
  bool RenderAsyncSize() override { return false; }

  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override {
    FSavedAlign = this->GetAlign();
    if (ZQJQMFlowAlign(FSavedAlign)) this->SetAlign(vcl::alNone);
    FRendering = true;
    struct Restore {
      TIWZQJQMFlow* Self;
      ~Restore() {
        Self->FRendering = false;
        Self->SetAlign(Self->FSavedAlign);
      }
    } restore{this};
    return Base::RenderHTML(AContext);
  }

  std::string RenderStyle(iw::TIWCompContext& AContext) override {
    // Outside a render (an update of the style alone) the align is the set one.
    return ZQJQMFlowAlign(FRendering ? FSavedAlign : this->GetAlign()) ? FlowStyle() : Base::RenderStyle(AContext);
  }

 protected:
  /// The style of the control while the flow places it.
  virtual std::string FlowStyle() { return {}; }
  /// "height:<Height>px;": a pad or a chart needs its height in the flow.
  std::string FlowHeightStyle() { return "height:" + std::to_string(this->GetHeight()) + "px;"; }

 private:
  vcl::TAlign FSavedAlign = vcl::alTop;
  bool FRendering = false;
};

}  // namespace zq
