// The mobile pages' small flow controls: a line of text, a link button whose
// tap runs a server handler, and the page and content regions they sit in.
#pragma once

#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {
class TIWZQJQMRegion;
}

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

/// A jQuery Mobile page of `AOwner` in `AParent`, titled `ATitle` (none
/// when empty). The region's header stays out of this one, so that a page
/// may hold controls whose headers name their members alike.
TIWZQJQMRegion* AddDemoPage(rtl::TComponent* AOwner, const char* AName, vcl::TWinControl* AParent,
                            const std::string& ATitle);
/// The content region of `APage`.
TIWZQJQMRegion* AddDemoContent(rtl::TComponent* AOwner, const char* AName, TIWZQJQMRegion* APage);
/// A region as the parent of controls.
vcl::TWinControl* DemoParent(TIWZQJQMRegion* ARegion);
/// A text of `AOwner` in `AParent`.
TDemoMobileText* AddDemoMobileText(rtl::TComponent* AOwner, const char* AName, vcl::TWinControl* AParent,
                                   const std::string& AText);
/// A button of `AOwner` in `AParent` whose tap runs `AOnTap` on the server.
TDemoMobileButton* AddDemoMobileButton(rtl::TComponent* AOwner, const char* AName, const char* ACaption,
                                       vcl::TWinControl* AParent, const TIWZQEvent& AOnTap);

}  // namespace zq::demo
