// The theme switcher page: a page whose link opens the list of the
// eight themes; the theme picked colours the page at once and is loaded
// again on the next visit (its name is kept in a cookie).
#include <string>

#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/pages/IWZQJQMThemeSwitcher.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTMLTag.h"

namespace zq::demo {
namespace {

/// A paragraph of the page.
class TDemoThemeNote : public TIWZQJQMContainer {
 public:
  using TIWZQJQMContainer::TIWZQJQMContainer;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override {
    auto p = iw::TIWHTMLTag::CreateTag("p");
    p->AddText("Pick a theme: the page takes its colours, and the next visit keeps it.");
    return p;
  }
};

class TMThemeSwitcherPage : public iw::TIWAppForm {
 public:
  explicit TMThemeSwitcherPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Mobile themes");
    auto* page = DemoMobileRegion(this, "Page1", jqmrtPage, this);
    page->GetRegionOptionsPage()->SetTitle("Mobile themes");
    auto* content = DemoMobileRegion(this, "Content1", jqmrtContent, page);
    auto* switcher = rtl::Create<TIWZQJQMThemeSwitcher>(this);
    switcher->SetName("Themes");
    switcher->SetParent(content);
    switcher->GetJQMThemeSwitcherOptions()->SetText("Switch theme");
    auto* note = rtl::Create<TDemoThemeNote>(this);
    note->SetName("Note");
    note->SetParent(content);
  }
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-themes",
    .Title = "Mobile themes",
    .Component = "TIWZQJQMThemeSwitcher",
    .Unit = "IWZQJQMThemeSwitcher",
    .Description = "A link that opens the list of the eight mobile themes; the theme picked is loaded and kept in a cookie.",
    .Folder = "mobile/pages",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMThemeSwitcherPage>(s); },
});

}  // namespace
}  // namespace zq::demo
