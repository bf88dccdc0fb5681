// Small flow controls the mobile showcase pages stand their examples on: a
// line of text the server rewrites, and a button whose tap runs a server
// handler.
#pragma once

#include <string>

#include "mobile/pages/IWZQJQMCommon.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "platform/web/IWHTMLTag.h"

namespace zq::demo {

/// A line of text in the flow.
class TDemoMLine : public TIWZQJQMContainer {
 public:
  using TIWZQJQMContainer::TIWZQJQMContainer;
  std::string Text;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override;
  /// A new text, shown at once in a callback.
  void Show(const std::string& AText);
};

/// A button whose tap runs a server handler.
class TDemoMButton : public TIWZQJQMContainer {
  RTL_DECLARE_CLASS(TDemoMButton, TIWZQJQMContainer)

 public:
  using TIWZQJQMContainer::TIWZQJQMContainer;
  std::string Caption;
  TIWZQJQMEvents* GetJQMEvents() { return FEvents.Get(this, "JQMEvents"); }
  void SetJQMEvents(TIWZQJQMEvents* AValue) { GetJQMEvents()->Assign(AValue); }
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override;
  std::string GetRenderScript() override;

 private:
  TZQOptionSlot<TIWZQJQMEvents> FEvents;
};

/// A region of the role `AType` named `AName` in `AParent`.
TIWZQJQMRegion* DemoMRegion(rtl::TComponent* AOwner, const char* AName, TIWZQJQMRegionType AType,
                            vcl::TWinControl* AParent);
/// Makes a line or a button named `AName` in `AParent`, owned by `AOwner`.
TDemoMLine* DemoMLine(rtl::TComponent* AOwner, const char* AName, const std::string& AText, vcl::TWinControl* AParent);
TDemoMButton* DemoMButton(rtl::TComponent* AOwner, const char* AName, const char* ACaption, vcl::TWinControl* AParent,
                          const TIWZQEvent& AOnTap);

}  // namespace zq::demo
