// What the showcase's mobile pages build their flow from: a line of text the
// server can rewrite in a callback, a small tap target, and the page, content,
// button and line made and placed in one call each.
#pragma once

#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "mobile/pages/IWZQJQMButton.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "platform/web/IWHTMLTag.h"

namespace zq::demo {

/// A line of text in a mobile page's flow: a "p" with the id "<name>_TEXT",
/// rendered again when the server changes it in a callback.
class TDemoMobileLine : public TIWZQJQMContainer {
 public:
  using TIWZQJQMContainer::TIWZQJQMContainer;
  std::string Text;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override;
  /// Shows `AText` (in a callback: the line is rendered again).
  void Show(const std::string& AText);
};

/// A plain tap target whose tap runs a server handler through the mobile
/// events (for pages that show the events themselves, not the mobile button).
class TDemoMButton : public TIWZQJQMContainer {
  RTL_DECLARE_CLASS(TDemoMButton, TIWZQJQMContainer)

 public:
  using TIWZQJQMContainer::TIWZQJQMContainer;
  std::string Caption;
  /// jQuery Mobile's button classes of the link.
  std::string Classes = "ui-btn ui-corner-all";
  /// Where the link goes ("#": nowhere, the tap runs the handler).
  std::string HRef = "#";
  TIWZQJQMEvents* GetJQMEvents() { return FEvents.Get(this, "JQMEvents"); }
  void SetJQMEvents(TIWZQJQMEvents* AValue) { GetJQMEvents()->Assign(AValue); }
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override;
  std::string GetRenderScript() override;

 private:
  TZQOptionSlot<TIWZQJQMEvents> FEvents;
};

/// Makes a control of class `T` owned by `AOwner`, named and placed in `AParent`.
template <class T>
T* DemoMobilePlace(rtl::TComponent* AOwner, const std::string& AName, vcl::TWinControl* AParent) {
  auto* c = rtl::Create<T>(AOwner);
  c->SetName(AName);
  c->SetParent(AParent);
  return c;
}

/// A page, content or plain region.
TIWZQJQMRegion* DemoMobileRegion(rtl::TComponent* AOwner, const std::string& AName, TIWZQJQMRegionType AType,
                                 vcl::TWinControl* AParent);
/// A jQuery Mobile page titled `ATitle` (none when empty).
TIWZQJQMRegion* AddDemoPage(rtl::TComponent* AOwner, const std::string& AName, vcl::TWinControl* AParent,
                            const std::string& ATitle);
/// The content region of `APage`.
TIWZQJQMRegion* AddDemoContent(rtl::TComponent* AOwner, const std::string& AName, TIWZQJQMRegion* APage);
/// A region as the parent of controls.
inline vcl::TWinControl* DemoParent(TIWZQJQMRegion* ARegion) { return ARegion; }
/// A line of text.
TDemoMobileLine* DemoMobileText(rtl::TComponent* AOwner, const std::string& AName, vcl::TWinControl* AParent,
                                const std::string& AText);
/// A line of text (the text before the parent).
TDemoMobileLine* DemoMLine(rtl::TComponent* AOwner, const std::string& AName, const std::string& AText,
                           vcl::TWinControl* AParent);
/// A mobile button whose tap runs `AOnTap` on the server (none when it is not assigned).
TIWZQJQMButton* DemoMobileButton(rtl::TComponent* AOwner, const std::string& AName, const std::string& ACaption,
                                 vcl::TWinControl* AParent, const TIWZQEvent& AOnTap);
/// The same as an inline button, as wide as its caption.
TIWZQJQMButton* DemoMobileInlineButton(rtl::TComponent* AOwner, const std::string& AName, const std::string& ACaption,
                                       vcl::TWinControl* AParent, const TIWZQEvent& AOnTap);
/// A tap target of the mobile events whose tap runs `AOnTap`.
TDemoMButton* DemoMButton(rtl::TComponent* AOwner, const std::string& AName, const std::string& ACaption,
                          vcl::TWinControl* AParent, const TIWZQEvent& AOnTap);

}  // namespace zq::demo
