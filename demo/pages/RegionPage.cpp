// The Region page: a panel whose top region has a splitter (drag the grip;
// the label below shows the height OnSplit saw), a region with a gradient
// background, one without its left border and without rounded corners, and
// one whose background picture a button changes during a callback.
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/containers/IWZQJQRegion.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// A picture as an SVG data address: a square of the colour with a circle.
std::string SvgPicture(const std::string& AFill) {
  return "data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' width='40' height='40'%3E%3Crect "
         "width='40' height='40' fill='" + AFill + "'/%3E%3Ccircle cx='20' cy='20' r='12' fill='white'/%3E%3C/svg%3E";
}

class TRegionPage : public iw::TIWAppForm {
 public:
  explicit TRegionPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Region");
    ProcessContentFile(DemoThemeSheet());

    // A panel: its top region has a splitter, the rest of it shows the height.
    Panel = AddRegion(this, "RgnPanel", 20, 10, 460, 260);
    Top = AddRegion(Panel, "RgnTop", 0, 0, 460, 100);
    Top->SetAlign(vcl::alTop);
    Top->SetSplitter(true);
    Top->SetOnSplit(rtl::TNotifyEvent([this](rtl::TObject*) { ShowHeight(); }));
    AddLabel(Top, "LblTop", 10, 10, "Drag the grip at my bottom edge");
    Rest = AddRegion(Panel, "RgnRest", 0, 100, 460, 160);
    Rest->SetAlign(vcl::alClient);
    Height = AddLabel(Rest, "LblHeight", 10, 10, "");
    ShowHeight();

    Gradient = AddRegion(this, "RgnGradient", 500, 10, 220, 120);
    TIWZQLinearGradient* g = Gradient->GetLinearGradient();
    g->SetEnabled(true);
    g->SetOrientation(gotoRight);
    g->SetStartColor(0x00C08040);  // BGR: a blue
    g->SetEndColor(0x0080E0FF);    // a light orange
    AddLabel(Gradient, "LblGradient", 10, 10, "Gradient, left to right");

    Plain = AddRegion(this, "RgnNoLeft", 500, 150, 240, 120);
    Plain->GetZQAppearanceSettings()->SetBorderVisibilty({jqasbTop, jqasbRight, jqasbBottom});
    Plain->GetZQAppearanceSettings()->SetCorners(false);
    AddLabel(Plain, "LblNoLeft", 10, 10, "No left border, square corners");

    Picture = AddRegion(this, "RgnPicture", 20, 290, 200, 120);
    Picture->GetBackground()->SetUrl(SvgPicture("teal"));
    Picture->SetBackgroundType(btRepeat);
    auto* change = rtl::Create<TIWZQJQButton>(this);
    change->SetName("BtnPicture");
    change->SetParent(this);
    change->SetBounds(240, 290, 180, 30);
    change->SetCaption("Change the picture");
    change->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TRegionPage::ChangePicture));
  }

 private:
  TIWZQJQRegion* AddRegion(vcl::TWinControl* AParent, const char* AName, int ALeft, int ATop, int AWidth,
                           int AHeight) {
    auto* r = rtl::Create<TIWZQJQRegion>(this);
    r->SetName(AName);
    r->SetParent(AParent);
    r->SetBounds(ALeft, ATop, AWidth, AHeight);
    return r;
  }

  iw::TIWLabel* AddLabel(vcl::TWinControl* AParent, const char* AName, int ALeft, int ATop,
                         const std::string& ACaption) {
    return AddDemoLabel(this, AParent, AName, ALeft, ATop, 300, ACaption);
  }

  void ShowHeight() { Height->SetCaption("Top region height: " + std::to_string(Top->GetHeight()) + " px"); }

  void ChangePicture(rtl::TObject*, rtl::TStrings*) {
    Second = !Second;
    Picture->GetBackground()->SetUrl(SvgPicture(Second ? "crimson" : "teal"));
  }

  TIWZQJQRegion *Panel = nullptr, *Top = nullptr, *Rest = nullptr, *Gradient = nullptr, *Plain = nullptr,
                *Picture = nullptr;
  iw::TIWLabel* Height = nullptr;
  bool Second = false;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Containers,
    .Path = "/region",
    .Title = "Region",
    .Component = "TIWZQJQRegion",
    .Unit = "IWZQJQRegion",
    .Description = "A panel whose top region has a splitter (the new height reaches the server), a gradient "
                   "background, a region without its left border and corners, and a background picture "
                   "changed during a callback.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TRegionPage>(s); },
});

}  // namespace
}  // namespace zq::demo
