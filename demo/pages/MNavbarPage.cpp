// The navbar page: a navbar of four items with icons at the top of a
// jQuery Mobile page; a tap on an item reaches the server, which shows the
// active index (kept highlighted at the next full render); "Rename 1" and
// "Disable 3" change items in a callback. A left side panel (reveal) with two
// buttons opens from the "Menu" link in the browser alone and from "Open
// panel" on the server; "Push" switches it to push during a callback;
// "Toggle" toggles it. The line of text is a small flow control of this page.
#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/pages/IWZQJQMButton.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "mobile/pages/IWZQJQMNavbar.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "mobile/pages/IWZQJQMSidePanel.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTMLTag.h"

namespace zq::demo {
namespace {

class TMNavbarPage : public iw::TIWAppForm {
 public:
  explicit TMNavbarPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Mobile navbar");
    auto* page = rtl::Create<TIWZQJQMRegion>(this);
    page->SetName("Page1");
    page->SetParent(this);
    page->SetRegionType(jqmrtPage);
    page->GetRegionOptionsPage()->SetTitle("Mobile navbar");

    // The panel is a child of its page, beside the content.
    Panel = rtl::Create<TIWZQJQMSidePanel>(this);
    Panel->SetName("SidePanel");
    Panel->SetParent(page);
    AddButton("BtnPanelHello", "Hello", Panel, [this] { Say("Hello from the panel"); });
    AddButton("BtnPanelClose", "Close", Panel, [this] { Panel->Close(); });

    auto* content = rtl::Create<TIWZQJQMRegion>(this);
    content->SetName("Content1");
    content->SetParent(page);
    content->SetRegionType(jqmrtContent);
    // The page's menu link opens the panel in the browser alone.
    auto* menu = AddButton("BtnMenu", "Menu", content, nullptr);
    menu->GetJQMLinkingOptions()->SetHRef("#" + Panel->GetJQHTMLName());
    menu->GetJQMButtonOptions()->SetIcon(jqmisBars);

    Navbar = rtl::Create<TIWZQJQMNavbar>(this);
    Navbar->SetName("Navbar");
    Navbar->SetParent(content);
    for (auto [text, icon] : {std::pair{"Customers", jqmisHome}, std::pair{"Products", jqmisGrid},
                              std::pair{"Orders", jqmisStar}, std::pair{"Settings", jqmisGear}}) {
      TIWZQJQMNavbarItem* item = Navbar->GetItems()->Add();
      item->SetText(text);
      item->SetIcon(icon);
      item->GetEvents()->GetOnVClick()->SetOnEvent(TIWZQEvent(this, &TMNavbarPage::Tapped));
    }
    Info = rtl::Create<TDemoMobileLine>(this);
    Info->SetName("NavInfo");
    Info->SetParent(content);
    Info->Text = "Active item: none";
    AddButton("BtnRename", "Rename 1", content,
              [this] { Navbar->GetItems()->GetItem(1)->SetText("<i>Products</i> & more"); });
    AddButton("BtnDisable", "Disable 3", content, [this] { Navbar->GetItems()->GetItem(3)->SetDisabled(true); });
    AddButton("BtnOpen", "Open panel", content, [this] { Panel->Open(); });
    AddButton("BtnPush", "Push", content, [this] { Panel->GetJQMSidePanelOptions()->SetDisplay(jqmspdPush); });
    AddButton("BtnToggle", "Toggle", content, [this] { Panel->Toggle(); });
  }

 private:
  template <class F>
  TIWZQJQMButton* AddButton(const char* AName, const char* ACaption, vcl::TWinControl* AParent, F AAction) {
    auto* b = rtl::Create<TIWZQJQMButton>(this);
    b->SetName(AName);
    b->SetParent(AParent);
    b->SetCaption(ACaption);
    if constexpr (!std::is_same_v<F, std::nullptr_t>)
      b->GetJQMButtonOptions()->GetEvents()->GetOnVClick()->SetOnEvent(
          TIWZQEvent([AAction](rtl::TObject*, rtl::TStrings*) { AAction(); }));
    return b;
  }
  void Say(const std::string& AText) {
    Info->Text = AText;
    Info->AjaxReRender();
  }
  void Tapped(rtl::TObject*, rtl::TStrings*) { Say("Active item: " + std::to_string(Navbar->GetActiveIndex())); }

  TIWZQJQMNavbar* Navbar = nullptr;
  TIWZQJQMSidePanel* Panel = nullptr;
  TDemoMobileLine* Info = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-navbar",
    .Title = "Mobile navbar",
    .Component = "TIWZQJQMNavbar",
    .Unit = "IWZQJQMNavbar",
    .Description = "A navbar whose tapped item reaches the server and stays highlighted, items renamed and disabled "
                   "in a callback, and a side panel opened from a link, from the server, pushed and toggled.",
    .Folder = "mobile/pages",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMNavbarPage>(s); },
});

}  // namespace
}  // namespace zq::demo
