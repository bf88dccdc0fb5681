// The theme switcher: its opening link, its option literal (the eight themes
// and their folder as the page links it), hiding it, its scripts and no
// plug-in call outside a page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "mobile/pages/IWZQJQMRegion.h"
#include "mobile/pages/IWZQJQMThemeSwitcher.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

// Places a switcher on a region that acts as a jQuery Mobile page and checks its script, its link
// and the order of its files. SetUp builds the page first, because the switcher's script is bound
// to the creation of the page that holds it. OnPage gives that expected wrapper, and the tests
// vary the literal inside it through the switcher's options.
class MThemeSwitcherTest : public MobileFixture {
 protected:
  void SetUp() override {
    MobileFixture::SetUp();
    auto* page = rtl::Create<TIWZQJQMRegion>(Form);
    page->SetName("Page1");
    page->SetParent(Form);
    page->SetRegionType(jqmrtPage);
    Switcher = rtl::Create<TIWZQJQMThemeSwitcher>(Form);
    Switcher->SetName("Themes");
    Switcher->SetParent(page);
  }
  static std::string OnPage(const std::string& ALiteral) {
    return R"($(document).on("pagecreate","#PAGE1", function(event) {$("#THEMES_JQM").jqmthemeswitcher()" + ALiteral +
           ");});";
  }
  TIWZQJQMThemeSwitcher* Switcher = nullptr;
};

TEST_F(MThemeSwitcherTest, DefaultLiteralHoldsTheThemesAndTheirFolder) {
  const std::string themes = R"(themes:["aloe","candy","melon","mint","royal","sand","slate","water"])";
  // Slashes in the folder are written escaped. The default text and transition are missing here
  // because they belong to the link.
  EXPECT_EQ(Switcher->GetRenderScript(), OnPage(R"({themesPath:"\/css\/ui-themes\/",)" + themes + "}"));
  // The server's switches stay out; a changed setting goes in.
  TIWZQJQMThemeSwitcherOptions* o = Switcher->GetJQMThemeSwitcherOptions();
  o->SetTransition(jqmtSlide);
  o->SetText("Theme");
  o->SetHidden(true);
  // An empty folder drops its key altogether, while the changed dialog title adds a nested object
  // after the themes.
  o->SetThemesPath("");
  o->GetDialogOptions()->SetHeaderTitle("Pick \"one\"");
  EXPECT_EQ(Switcher->GetRenderScript(), OnPage("{" + themes + R"(,dialogSettings:{headerTitle:"Pick \"one\""}})"));
}

TEST_F(MThemeSwitcherTest, OpeningLinkAndHiding) {
  EXPECT_THAT(Element(Switcher),
              HasSubstr(R"(<a id="THEMES_JQM" name="THEMES_JQM" data-transition="pop" data-rel="dialog">Switch theme</a>)"));
  EXPECT_EQ(Element(Switcher).find("display:none"), std::string::npos);
  Switcher->GetJQMThemeSwitcherOptions()->SetHidden(true);
  EXPECT_THAT(Element(Switcher), HasSubstr("display:none;"));
  // Hiding changes the element's style alone; the plug-in is still started.
  EXPECT_THAT(Switcher->GetRenderScript(), HasSubstr(".jqmthemeswitcher("));
}

TEST_F(MThemeSwitcherTest, CookiePluginThenTheSwitcher) {
  const std::string html = Page();
  const auto cookie = html.find("jquery.cookie.min.js"), plugin = html.find("jqmobile.themeswitcher.min.js");
  // Both files must be found before their places are compared: npos is the largest value, so a
  // missing plug-in would pass the test below.
  ASSERT_NE(cookie, std::string::npos) << html;
  ASSERT_NE(plugin, std::string::npos) << html;
  EXPECT_LT(cookie, plugin);
}

TEST_F(MThemeSwitcherTest, NoPluginCallOutsideAPage) {
  // Moved from the page to the form, the switcher has no page whose creation could start it.
  Switcher->SetParent(Form);
  EXPECT_EQ(Switcher->GetRenderScript(), "");
}

}  // namespace zqtest_mobile
