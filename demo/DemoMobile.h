// The mobile pages' small flow controls: a line of text, a link button whose
// tap runs a server handler, and the page and content regions they sit in.
#pragma once

#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "platform/web/IWHTMLTag.h"

namespace zq::demo {

/// A line of text in the flow (a paragraph, the text as text).
class TDemoMobileText : public TIWZQJQMContainer {
 public:
  using TIWZQJQMContainer::TIWZQJQMContainer;
  std::string Text;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override;
};

/// A link button ("<HTMLName>_JQM") whose tap runs a server handler.
class TDemoMobileButton : public TIWZQJQMContainer {
  RTL_DECLARE_CLASS(TDemoMobileButton, TIWZQJQMContainer)

 public:
  using TIWZQJQMContainer::TIWZQJQMContainer;
  std::string Caption;
  /// jQuery Mobile's button classes of the link.
  std::string Classes = "ui-btn ui-corner-all";
  TIWZQJQMEvents* GetJQMEvents() { return FEvents.Get(this, "JQMEvents"); }
  void SetJQMEvents(TIWZQJQMEvents* AValue) { GetJQMEvents()->Assign(AValue); }
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override;
  std::string GetRenderScript() override;

 private:
  TZQOptionSlot<TIWZQJQMEvents> FEvents;
};

/// A region of `AOwner` in `AParent` in the role `AType`.
TIWZQJQMRegion* AddDemoRegion(rtl::TComponent* AOwner, const char* AName, TIWZQJQMRegionType AType,
                              vcl::TWinControl* AParent);
/// A text of `AOwner` in `AParent`.
TDemoMobileText* AddDemoMobileText(rtl::TComponent* AOwner, const char* AName, vcl::TWinControl* AParent,
                                   const std::string& AText);
/// A button of `AOwner` in `AParent` whose tap runs `AOnTap` on the server.
TDemoMobileButton* AddDemoMobileButton(rtl::TComponent* AOwner, const char* AName, const char* ACaption,
                                       vcl::TWinControl* AParent, const TIWZQEvent& AOnTap);

}  // namespace zq::demo
