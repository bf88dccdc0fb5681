#include "demo/DemoMobile.h"

namespace zq::demo {

iw::TIWHTMLTagPtr TDemoMLine::GetHtmlTag(iw::TIWCompContext&) {
  auto p = iw::TIWHTMLTag::CreateTag("p");
  p->AddText(Text);
  return p;
}

void TDemoMLine::Show(const std::string& AText) {
  Text = AText;
  AjaxReRender();
}

RTL_DEFINE_CLASS(TDemoMButton, "DemoMobile") {
  c.Prop("JQMEvents", &TDemoMButton::GetJQMEvents, &TDemoMButton::SetJQMEvents);
}

iw::TIWHTMLTagPtr TDemoMButton::GetHtmlTag(iw::TIWCompContext&) {
  auto a = iw::TIWHTMLTag::CreateTag("a");
  a->AddStringParam("href", "#");
  a->AddStringParam("id", GetHTMLName() + "_JQM");
  a->AddStringParam("class", "ui-btn ui-corner-all");
  a->AddText(Caption);
  return a;
}

std::string TDemoMButton::GetRenderScript() {
  return MobileRenderScript(GetJQMEvents()->GetRenderEventScript("#%s", GetHTMLName() + "_JQM"), "pageinit");
}

TIWZQJQMRegion* DemoMRegion(rtl::TComponent* AOwner, const char* AName, TIWZQJQMRegionType AType,
                            vcl::TWinControl* AParent) {
  return DemoMobileRegion(AOwner, AName, AType, AParent);
}

TDemoMLine* DemoMLine(rtl::TComponent* AOwner, const char* AName, const std::string& AText, vcl::TWinControl* AParent) {
  auto* t = rtl::Create<TDemoMLine>(AOwner);
  t->SetName(AName);
  t->SetParent(AParent);
  t->Text = AText;
  return t;
}

TDemoMButton* DemoMButton(rtl::TComponent* AOwner, const char* AName, const char* ACaption, vcl::TWinControl* AParent,
                          const TIWZQEvent& AOnTap) {
  auto* b = rtl::Create<TDemoMButton>(AOwner);
  b->SetName(AName);
  b->SetParent(AParent);
  b->Caption = ACaption;
  b->GetJQMEvents()->GetOnTap()->SetOnEvent(AOnTap);
  return b;
}

}  // namespace zq::demo
