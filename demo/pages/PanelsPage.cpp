// The Panels page: group boxes in both looks with captions around a few
// controls.
#include <string>

#include "components/containers/IWZQJQGroupBox.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TPanelsPage : public iw::TIWAppForm {
 public:
  explicit TPanelsPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Panels");
    ProcessContentFile("/" + ZQThemeUrlBase + "start/jquery-ui.css");

    TIWZQGroupBox* order = AddGroupBox("GbxOrder", 20, 20, zqgbtJQuery, "Order");
    AddDemoLabel(this, order, "LblOrderNo", 10, 40, 220, "Order 10248, 3 lines");
    AddDemoLabel(this, order, "LblOrderDate", 10, 64, 220, "Shipped 16 July");
    TIWZQGroupBox* totals = AddGroupBox("GbxTotals", 280, 20, zqgbtVCL, "Totals");
    AddDemoLabel(this, totals, "LblNet", 10, 24, 220, "Net: 440.00");
    AddDemoLabel(this, totals, "LblFreight", 10, 48, 220, "Freight: 32.38");
  }

 private:
  TIWZQGroupBox* AddGroupBox(const char* AName, int ALeft, int ATop, TIWZQGroupBoxThemes ATheme,
                             const std::string& ACaption) {
    auto* box = rtl::Create<TIWZQGroupBox>(this);
    box->SetName(AName);
    box->SetParent(this);
    box->SetBounds(ALeft, ATop, 240, 110);
    box->GetGroupBoxOptions()->SetTheme(ATheme);
    box->GetGroupBoxOptions()->SetHeaderCaption(ACaption);
    return box;
  }
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Containers,
    .Path = "/panels",
    .Title = "Panels",
    .Component = "TIWZQGroupBox",
    .Unit = "IWZQJQGroupBox",
    .Description = "Group boxes in the jQuery UI look and the classic look, with captions around a few controls.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TPanelsPage>(s); },
});

}  // namespace
}  // namespace zq::demo
