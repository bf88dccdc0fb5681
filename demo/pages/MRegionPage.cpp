// The mobile pages page: two jQuery Mobile pages with content regions (the
// second filling the window's height). Showing page 1 counts on the server
// into its text; "Page 2" slides to page 2 and page 2's "Page 1" slides back,
// "AJAX page" adds a page made on the server in the callback and changes to
// it, "Scroll" scrolls the page without a transition, counts and renders
// itself again in its place (its tap still reaches the server once). The buttons and texts are the showcase's
// small flow controls on the mobile container base (demo/DemoMobile.h).
#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/pages/IWZQJQMAjaxPage.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "mobile/pages/IWZQJQMPageHeader.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The AJAX page: its page region holds a content region with a text.
class TDemoAjaxPage : public TIWZQJQMAjaxPageFrame {
 public:
  TDemoAjaxPage(rtl::TComponent* AOwner, iw::TIWAppForm* AParent) : TIWZQJQMAjaxPageFrame(AOwner, AParent) {
    SetName("AjaxPage");
    auto* page = AddDemoPage(this, "IWFrameRegion", this, "");
    auto* content = AddDemoContent(this, "AjaxContent", page);
    DemoMobileText(this, "AjaxText", content, "Made on the server in the callback");
  }
};

class TMRegionPage : public iw::TIWAppForm {
 public:
  explicit TMRegionPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Mobile pages");
    Page1 = AddDemoPage(this, "Page1", this, "Mobile pages");
    Page1->GetRegionOptionsPage()->GetPageEvents()->GetOnPageShow()->SetOnEvent(
        TIWZQEvent(this, &TMRegionPage::Shown));
    // The page's title in a header (the showcase's frame has the home link).
    auto* header1 = rtl::Create<TIWZQJQMPageHeader>(this);
    header1->SetName("Hdr1");
    header1->SetParent(Page1);
    header1->GetJQMPageHeaderOptions()->SetCaption("Mobile pages");
    auto* content1 = AddDemoContent(this, "Content1", Page1);
    content1->SetTabOrder(2);
    Counter = DemoMobileText(this, "ShowCount", content1, "Page 1 shown 0 times");
    AddButton("BtnPage2", "Page 2", content1, &TMRegionPage::ToPage2);
    AddButton("BtnAjax", "AJAX page", content1, &TMRegionPage::ToAjaxPage);
    ScrollBtn = AddButton("BtnScroll", "Scroll", content1, &TMRegionPage::Scroll);
    ScrollCount = DemoMobileText(this, "ScrollCount", content1, "Scrolled 0 times");

    Page2 = AddDemoPage(this, "Page2", this, "");
    auto* content2 = AddDemoContent(this, "Content2", Page2);
    content2->GetRegionOptionsContent()->SetFullHeight(true);
    DemoMobileText(this, "Page2Text", content2, "Page 2 fills the window");
    AddButton("BtnPage1", "Page 1", content2, &TMRegionPage::ToPage1);
  }

 private:
  TDemoMButton* AddButton(const char* AName, const char* ACaption, vcl::TWinControl* AParent,
                               void (TMRegionPage::*AHandler)(rtl::TObject*, rtl::TStrings*)) {
    return DemoMButton(this, AName, ACaption, AParent, TIWZQEvent(this, AHandler));
  }
  void Shown(rtl::TObject*, rtl::TStrings*) {
    ++Shows;
    Counter->Text = "Page 1 shown " + std::to_string(Shows) + " times";
    Counter->AjaxReRender();
  }
  void ToPage2(rtl::TObject*, rtl::TStrings*) {
    ChangePageTo("#" + Page2->GetJQHTMLName(), SO(R"({"transition":"slide"})"));
  }
  void ToPage1(rtl::TObject*, rtl::TStrings*) {
    ChangePageTo("#" + Page1->GetJQHTMLName(), SO(R"({"transition":"slide","reverse":true})"));
  }
  void ToAjaxPage(rtl::TObject*, rtl::TStrings*) {
    if (!Ajax) Ajax = rtl::Create<TDemoAjaxPage>(this, this);
    ChangePageTo(Ajax, ISuperObject());
  }
  void Scroll(rtl::TObject*, rtl::TStrings*) {
    SilentScroll(300);
    ++Scrolls;
    ScrollCount->Text = "Scrolled " + std::to_string(Scrolls) + " times";
    ScrollCount->AjaxReRender();
    ScrollBtn->AjaxReRender();
  }

  TIWZQJQMRegion* Page1 = nullptr;
  TIWZQJQMRegion* Page2 = nullptr;
  TDemoMobileLine* Counter = nullptr;
  TDemoAjaxPage* Ajax = nullptr;
  TDemoMButton* ScrollBtn = nullptr;
  TDemoMobileLine* ScrollCount = nullptr;
  int Shows = 0;
  int Scrolls = 0;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-pages",
    .Title = "Mobile pages",
    .Component = "TIWZQJQMRegion",
    .Unit = "IWZQJQMRegion",
    .Description = "Two pages with content regions, page events on the server, a page change, an AJAX page and a silent scroll.",
    .Folder = "mobile/pages",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMRegionPage>(s); },
});

}  // namespace
}  // namespace zq::demo
