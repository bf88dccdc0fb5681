// The Theme switcher page: the built-in list, whose choice reaches the
// server (the label shows it) and is linked again when the page is
// reloaded; the same list with small images in a grid; a developer's own
// list of three themes; a button that picks a theme from the server; and a
// header and a button in the page's theme to show it.
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/basic/IWZQJQThemeSwitcher.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// Puts a demo form at "/themeswitcher" whose constructor creates all its controls. After that,
// control returns to the form through two callbacks on the first switcher: Selected copies that
// switcher's current load theme into a label, and PickFromServer sets a theme on it. The
// small-image switcher and the one with its own list are set up once through local pointers and
// get no server handler.
class TThemeSwitcherPage : public iw::TIWAppForm {
 public:
  explicit TThemeSwitcherPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Theme switcher");

    iw::TIWLabel* header = AddDemoLabel(this, this, "LblHeader", 20, 20, 560, "The page's jQuery UI theme");
    header->SetCss("ui-widget-header ui-corner-all");

    AddDemoLabel(this, this, "LblDefault", 20, 60, 400, "The built-in themes (the choice is kept on reload):");
    Default = AddSwitcher("TsDefault", 20, 85, 200);
    Default->GetJQThemeSwitcherOptions()->GetOnSelect()->SetOnEvent(TIWZQEvent(this, &TThemeSwitcherPage::Selected));
    // Reads the same option as Selected, so the first text and later ones have the same form.
    // Selected writes to State, so no selection may be handled before this assignment.
    State = AddDemoLabel(this, this, "LblState", 240, 88, 190, "Theme: " + Default->GetJQThemeSwitcherOptions()->GetLoadTheme());
    AddDemoButton(this, "BtnLeFrog", 440, 82, 190, "Le Frog from the server",
                  TIWZQEvent(this, &TThemeSwitcherPage::PickFromServer));

    AddDemoLabel(this, this, "LblSmall", 20, 130, 400, "Small images in a grid:");
    TIWZQJQThemeSwitcher* small = AddSwitcher("TsSmall", 20, 155, 160);
    TIWZQJQThemeSwitcherOptions* so = small->GetJQThemeSwitcherOptions();
    so->SetSmallImages(true);
    so->SetDisplayMode(jqtsdmGrid);
    so->SetPopupWidth(300);
    // This switcher and the own-list one each get a cookie name of their own, so that one's stored
    // choice does not replace the other's.
    so->SetCookieName("zq-demo-theme-small");
    small->SetPreload(lspNone);

    AddDemoLabel(this, this, "LblOwn", 20, 200, 400, "A developer's list:");
    TIWZQJQThemeSwitcher* own = AddSwitcher("TsOwn", 20, 225, 160);
    TIWZQJQThemeSwitcherOptions* oo = own->GetJQThemeSwitcherOptions();
    oo->SetCookieName("zq-demo-theme-own");
    oo->SetSortBy(jqtssbTitle);
    // The order of this list does not matter for display, since sorting is by title. The shared
    // "My " prefix leaves the record titles to decide the order.
    for (TIWZQJQDefaultThemes t : {jqdtStart, jqdtSunny, jqdtCupertino}) {
      const TIWZQJQDefaultThemesRec& rec = ZQDefaultThemeRec(t);
      TIWZQJQThemeSwitcherOptionsTheme* item = oo->GetThemes()->Add();
      item->SetTitle(std::string("My ") + rec.Title);
      item->SetName(rec.Name);
      // The record's icon is a pattern with a "%s" placeholder: "x-%s.png" would become
      // "x-30.png". With no flags given, only the first placeholder is replaced.
      item->SetIcon(rtl::StringReplace(rec.Icon, "%s", "30", {}));
    }
    own->SetPreload(lspNone);
  }

 private:
  TIWZQJQThemeSwitcher* AddSwitcher(const char* AName, int ALeft, int ATop, int AWidth) {
    auto* t = rtl::Create<TIWZQJQThemeSwitcher>(this);
    t->SetName(AName);
    t->SetParent(this);
    t->SetBounds(ALeft, ATop, AWidth, 24);
    return t;
  }

  void Selected(rtl::TObject*, rtl::TStrings*) {
    State->SetCaption("Theme: " + Default->GetJQThemeSwitcherOptions()->GetLoadTheme());
  }

  // Leaves the State label alone; its text changes only when Selected runs.
  void PickFromServer(rtl::TObject*, rtl::TStrings*) { Default->SetTheme(jqdtLeFrog); }

  TIWZQJQThemeSwitcher* Default = nullptr;
  iw::TIWLabel* State = nullptr;
};

// Initialising this constant performs the registration at start-up. The lambda creates a new form
// on each call, so forms share no members.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Basic,
    .Path = "/themeswitcher",
    .Title = "Theme switcher",
    .Component = "TIWZQJQThemeSwitcher",
    .Unit = "IWZQJQThemeSwitcher",
    .Description = "Choosing the jQuery UI theme: the built-in list (kept on reload), small images in a grid, a "
                   "developer's own list and a theme picked from the server",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TThemeSwitcherPage>(s); },
});

}  // namespace
}  // namespace zq::demo
