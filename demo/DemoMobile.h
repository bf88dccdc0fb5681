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

/// A line of text in a mobile page's flow: a "p" with the id "<name>_TEXT".
class TDemoMobileLine : public TIWZQJQMContainer {
 public:
  using TIWZQJQMContainer::TIWZQJQMContainer;
  std::string Text;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override {
    auto p = iw::TIWHTMLTag::CreateTag("p");
    p->AddStringParam("id", GetHTMLName() + "_TEXT");
    p->AddText(Text);
    return p;
  }
  /// Shows `AText` (in a callback: the line is rendered again).
  void Show(const std::string& AText) {
    Text = AText;
    AjaxReRender();
  }
};

/// Makes a control of class `T` owned by `AOwner`, named and placed in `AParent`.
template <class T>
T* DemoMobilePlace(rtl::TComponent* AOwner, const char* AName, vcl::TWinControl* AParent) {
  auto* c = rtl::Create<T>(AOwner);
  c->SetName(AName);
  c->SetParent(AParent);
  return c;
}

/// A page or content region.
inline TIWZQJQMRegion* DemoMobileRegion(rtl::TComponent* AOwner, const char* AName, TIWZQJQMRegionType AType,
                                        vcl::TWinControl* AParent) {
  auto* r = DemoMobilePlace<TIWZQJQMRegion>(AOwner, AName, AParent);
  r->SetRegionType(AType);
  return r;
}

/// An inline button whose tap runs `AHandler` on the server.
inline TIWZQJQMButton* DemoMobileButton(rtl::TComponent* AOwner, const char* AName, const char* ACaption,
                                        vcl::TWinControl* AParent, const TIWZQEvent& AHandler) {
  auto* b = DemoMobilePlace<TIWZQJQMButton>(AOwner, AName, AParent);
  b->SetCaption(ACaption);
  b->GetJQMButtonOptions()->SetInline_(true);
  b->GetJQMButtonOptions()->GetEvents()->GetOnVClick()->SetOnEvent(AHandler);
  return b;
}

/// A line of text.
inline TDemoMobileLine* DemoMobileText(rtl::TComponent* AOwner, const char* AName, vcl::TWinControl* AParent,
                                       const std::string& AText) {
  auto* t = DemoMobilePlace<TDemoMobileLine>(AOwner, AName, AParent);
  t->Text = AText;
  return t;
}

}  // namespace zq::demo
