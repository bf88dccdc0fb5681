// Browser scroll bars: no sheet for the default look, the style's sheet
// linked by a full render, and the sheet swapped during a callback (also
// back to the default, which asks for the sheet of ordinal 0).
#include <gmock/gmock.h>

#include <string>

#include "components/basic/IWZQJQBrowserScrollBars.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

// During runs a change as part of a callback and returns the script it produced, while Page
// returns a full render. The tests use the two to tell swapping a sheet by script from linking it
// in the page.
class BrowserScrollBarsTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Bars = rtl::Create<TIWZQJQBrowserScrollBars>(Form);
    Bars->SetName("ScrollBars1");
  }
  TIWZQJQBrowserScrollBars* Bars = nullptr;
};

TEST_F(BrowserScrollBarsTest, TheDefaultLinksNoSheet) {
  EXPECT_EQ(Bars->GetScrollBarsStyle(), jqbsbsDefault);
  EXPECT_THAT(Page(), Not(HasSubstr("zqscrollbars")));
  // The path comes from the style alone, with no instance needed: style 16 gives
  // "zqscrollbars/style16.css".
  EXPECT_EQ(TIWZQJQBrowserScrollBars::GetCssFilePath(jqbsbsStyle3), "zqscrollbars/style3.css");
  EXPECT_EQ(TIWZQJQBrowserScrollBars::GetCssFilePath(jqbsbsStyle16), "zqscrollbars/style16.css");
}

TEST_F(BrowserScrollBarsTest, AChangeInACallbackSwapsTheSheet) {
  // Set before the callback, so style 2 is the sheet the swap has to unload.
  Bars->SetScrollBarsStyle(jqbsbsStyle2);
  EXPECT_THAT(During([&] { Bars->SetScrollBarsStyle(jqbsbsStyle5); }),
              HasSubstr("ZQUnloadFile('css/zqscrollbars/style2.css'); ZQLoadFile('css/zqscrollbars/style5.css');"));
  // Setting the style it already has loads nothing.
  EXPECT_THAT(During([&] { Bars->SetScrollBarsStyle(jqbsbsStyle5); }), Not(HasSubstr("ZQLoadFile")));
  // Unlike a full render, which links no sheet for the default, the swap loads style0.css.
  EXPECT_THAT(During([&] { Bars->SetScrollBarsStyle(jqbsbsDefault); }),
              HasSubstr("ZQUnloadFile('css/zqscrollbars/style5.css'); ZQLoadFile('css/zqscrollbars/style0.css');"));
}

TEST_F(BrowserScrollBarsTest, OutsideACallbackTheNextRenderLinksTheSheet) {
  Bars->SetScrollBarsStyle(jqbsbsStyle5);
  const std::string page = Page();
  // The link must occur exactly once, and its address carries a version query.
  EXPECT_EQ(Count(page, "href=\"/css/zqscrollbars/style5.css?v=2.8.0.181\""), 1);
  EXPECT_THAT(page, Not(HasSubstr("ZQLoadFile")));
}

TEST_F(BrowserScrollBarsTest, DebugModeBreaksTheLines) {
  // The switch is a global one, so it is turned off again straight after the single call and
  // before the comparison.
  ZQForceJavascriptDebug(true);
  const std::string script = TIWZQJQBrowserScrollBars::LoadCssFileJS(jqbsbsStyle1, jqbsbsStyle16);
  ZQForceJavascriptDebug(false);
  // In debug mode each statement ends in a line break; otherwise a blank separates the two.
  EXPECT_EQ(script, "ZQUnloadFile('css/zqscrollbars/style1.css');\r\nZQLoadFile('css/zqscrollbars/style16.css');\r\n");
}

}  // namespace
