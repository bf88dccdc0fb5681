#include "demo/DemoMobile.h"

#include "mobile/pages/IWZQJQMRegion.h"

namespace zq::demo {

iw::TIWHTMLTagPtr TDemoMobileText::GetHtmlTag(iw::TIWCompContext&) {
  auto p = iw::TIWHTMLTag::CreateTag("p");
  p->AddText(Text);
  return p;
}

RTL_DEFINE_CLASS(TDemoMobileButton, "DemoMobile") {
  c.Prop("JQMEvents", &TDemoMobileButton::GetJQMEvents, &TDemoMobileButton::SetJQMEvents);
}

iw::TIWHTMLTagPtr TDemoMobileButton::GetHtmlTag(iw::TIWCompContext&) {
  auto a = iw::TIWHTMLTag::CreateTag("a");
  a->AddStringParam("href", "#");
  a->AddStringParam("id", GetHTMLName() + "_JQM");
  a->AddStringParam("class", Classes);
  a->AddText(Caption);
  return a;
}

std::string TDemoMobileButton::GetRenderScript() {
  return MobileRenderScript(GetJQMEvents()->GetRenderEventScript("#%s", GetHTMLName() + "_JQM"), "pageinit");
}

namespace {

TIWZQJQMRegion* AddRegion(rtl::TComponent* AOwner, const char* AName, TIWZQJQMRegionType AType,
                          vcl::TWinControl* AParent) {
  auto* r = rtl::Create<TIWZQJQMRegion>(AOwner);
  r->SetName(AName);
  r->SetParent(AParent);
  r->SetRegionType(AType);
  return r;
}

}  // namespace

TIWZQJQMRegion* AddDemoPage(rtl::TComponent* AOwner, const char* AName, vcl::TWinControl* AParent,
                            const std::string& ATitle) {
  TIWZQJQMRegion* page = AddRegion(AOwner, AName, jqmrtPage, AParent);
  if (!ATitle.empty()) page->GetRegionOptionsPage()->SetTitle(ATitle);
  return page;
}

TIWZQJQMRegion* AddDemoContent(rtl::TComponent* AOwner, const char* AName, TIWZQJQMRegion* APage) {
  return AddRegion(AOwner, AName, jqmrtContent, APage);
}

vcl::TWinControl* DemoParent(TIWZQJQMRegion* ARegion) { return ARegion; }

TDemoMobileText* AddDemoMobileText(rtl::TComponent* AOwner, const char* AName, vcl::TWinControl* AParent,
                                   const std::string& AText) {
  auto* t = rtl::Create<TDemoMobileText>(AOwner);
  t->SetName(AName);
  t->SetParent(AParent);
  t->Text = AText;
  return t;
}

TDemoMobileButton* AddDemoMobileButton(rtl::TComponent* AOwner, const char* AName, const char* ACaption,
                                       vcl::TWinControl* AParent, const TIWZQEvent& AOnTap) {
  auto* b = rtl::Create<TDemoMobileButton>(AOwner);
  b->SetName(AName);
  b->SetParent(AParent);
  b->Caption = ACaption;
  b->GetJQMEvents()->GetOnTap()->SetOnEvent(AOnTap);
  return b;
}

}  // namespace zq::demo
