/*
 * Builds the flow of a mobile page: two containers that write their own HTML element, and helpers
 * that create and configure a control in one call. Each helper ends up in DemoMobilePlace, so
 * AOwner owns the control and AParent decides where it appears. For TDemoMButton a handler is
 * stored in its events object, and at render time GetHtmlTag and GetRenderScript must agree on the
 * element's id for the tap to reach it.
 */
#include "demo/DemoMobile.h"

namespace zq::demo {

iw::TIWHTMLTagPtr TDemoMobileLine::GetHtmlTag(iw::TIWCompContext&) {
  auto p = iw::TIWHTMLTag::CreateTag("p");
  p->AddStringParam("id", GetHTMLName() + "_TEXT");
  // What a line shows may hold a word longer than the screen is wide (a typed name): it breaks there.
  p->AddStringParam("style", "overflow-wrap:break-word");
  p->AddText(Text);
  return p;
}

void TDemoMobileLine::Show(const std::string& AText) {
  // The text is stored first because GetHtmlTag reads it when the line is rendered again.
  Text = AText;
  AjaxReRender();
}

RTL_DEFINE_CLASS(TDemoMButton, "DemoMobile") {
  c.Prop("JQMEvents", &TDemoMButton::GetJQMEvents, &TDemoMButton::SetJQMEvents);
}

iw::TIWHTMLTagPtr TDemoMButton::GetHtmlTag(iw::TIWCompContext&) {
  auto a = iw::TIWHTMLTag::CreateTag("a");
  a->AddStringParam("href", HRef);
  // GetRenderScript selects the link by this same id, so the "_JQM" suffix must change in both
  // places or the events bind to nothing.
  a->AddStringParam("id", GetHTMLName() + "_JQM");
  a->AddStringParam("class", Classes);
  a->AddText(Caption);
  return a;
}

std::string TDemoMButton::GetRenderScript() {
  // Has() is asked before GetJQMEvents(), so a button whose events were never touched adds no
  // script.
  if (!FEvents.Has()) return {};
  return MobileRenderScript(GetJQMEvents()->GetRenderEventScript("#%s", GetHTMLName() + "_JQM"), "pageinit");
}

TIWZQJQMRegion* DemoMobileRegion(rtl::TComponent* AOwner, const std::string& AName, TIWZQJQMRegionType AType,
                                 vcl::TWinControl* AParent) {
  auto* r = DemoMobilePlace<TIWZQJQMRegion>(AOwner, AName, AParent);
  r->SetRegionType(AType);
  return r;
}

TIWZQJQMRegion* AddDemoPage(rtl::TComponent* AOwner, const std::string& AName, vcl::TWinControl* AParent,
                            const std::string& ATitle) {
  TIWZQJQMRegion* page = DemoMobileRegion(AOwner, AName, jqmrtPage, AParent);
  // An empty title leaves the page's title option as it was, rather than setting it to an empty
  // string.
  if (!ATitle.empty()) page->GetRegionOptionsPage()->SetTitle(ATitle);
  return page;
}

TIWZQJQMRegion* AddDemoContent(rtl::TComponent* AOwner, const std::string& AName, TIWZQJQMRegion* APage) {
  return DemoMobileRegion(AOwner, AName, jqmrtContent, APage);
}

TDemoMobileLine* DemoMobileText(rtl::TComponent* AOwner, const std::string& AName, vcl::TWinControl* AParent,
                                const std::string& AText) {
  auto* t = DemoMobilePlace<TDemoMobileLine>(AOwner, AName, AParent);
  // Set directly rather than through Show(): the line is only being built, so no new rendering is
  // asked for.
  t->Text = AText;
  return t;
}

TDemoMobileLine* DemoMLine(rtl::TComponent* AOwner, const std::string& AName, const std::string& AText,
                           vcl::TWinControl* AParent) {
  return DemoMobileText(AOwner, AName, AParent, AText);
}

TIWZQJQMButton* DemoMobileButton(rtl::TComponent* AOwner, const std::string& AName, const std::string& ACaption,
                                 vcl::TWinControl* AParent, const TIWZQEvent& AOnTap) {
  auto* b = DemoMobilePlace<TIWZQJQMButton>(AOwner, AName, AParent);
  b->SetCaption(ACaption);
  // The handler goes on the vclick event, whereas DemoMButton uses tap.
  if (AOnTap.Assigned()) b->GetJQMButtonOptions()->GetEvents()->GetOnVClick()->SetOnEvent(AOnTap);
  return b;
}

TIWZQJQMButton* DemoMobileInlineButton(rtl::TComponent* AOwner, const std::string& AName, const std::string& ACaption,
                                       vcl::TWinControl* AParent, const TIWZQEvent& AOnTap) {
  auto* b = DemoMobileButton(AOwner, AName, ACaption, AParent, AOnTap);
  b->GetJQMButtonOptions()->SetInline_(true);
  return b;
}

TDemoMButton* DemoMButton(rtl::TComponent* AOwner, const std::string& AName, const std::string& ACaption,
                          vcl::TWinControl* AParent, const TIWZQEvent& AOnTap) {
  auto* b = DemoMobilePlace<TDemoMButton>(AOwner, AName, AParent);
  b->Caption = ACaption;
  b->GetJQMEvents()->GetOnTap()->SetOnEvent(AOnTap);
  return b;
}

}  // namespace zq::demo
