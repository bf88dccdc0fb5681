// The hot-key highlight: the plugin literal (only what differs from the
// plugin's defaults), the start-up script, the style sheet and script files,
// and the guarded destroy call.
#include <gmock/gmock.h>

#include <string>

#include "components/inputs/IWZQJQHotKeyHighlight.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;

namespace zqtest_hotkey {

using namespace zq;

// Compares the script and files of a hot-key highlight on a form with expected texts. An option
// appears in the keyTips literal only while it differs from the plugin's default, and the
// expectations of the first test build on one another, each starting from the options left by the
// steps before.
class HotKeyFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    Tips = rtl::Create<TIWZQJQHotKeyHighlight>(Form);
    Tips->SetName("Tips");
  }
  TIWZQJQHotKeyHighlightOptions* Options() { return Tips->GetJQHotKeyHighlightOptions(); }
  TIWZQJQHotKeyHighlight* Tips = nullptr;
};

TEST_F(HotKeyFixture, TheLiteralHoldsWhatDiffers) {
  EXPECT_EQ(Tips->GetPluginVersion(), "1.0.6");
  EXPECT_EQ(Tips->GetRenderScript(), R"($(function(){$("body").keyTips({accessKeyTag:"u"});});)");
  Options()->SetHighlightMode(jqhklmToggleClass);
  // The component's own initial tag, "u", is written, while "em" drops out as the plugin's
  // default.
  Options()->SetAccessKeyTag("em");
  EXPECT_EQ(Tips->GetRenderScript(), R"($(function(){$("body").keyTips({highlightMode:"toggleClass"});});)");
  Options()->SetHighlightMode(jqhklmPopup);
  Options()->GetOffSets()->SetLabel_("{ left: -30, top: 4 }");
  EXPECT_EQ(Tips->GetRenderScript(), R"($(function(){$("body").keyTips({offsets:{label:{top:4,left:-30}}});});)");
  // Going back to -20 and 2 takes the offsets out of the literal again.
  Options()->GetOffSets()->SetLabel_("{ left: -20, top: 2 }");
  // The slash is escaped so that the text cannot end the script element it stands in.
  Options()->SetPopupClass("tip\"</script>");
  EXPECT_EQ(Tips->GetRenderScript(), R"($(function(){$("body").keyTips({popupClass:"tip\"<\/script>"});});)");
}

TEST_F(HotKeyFixture, FilesAndDestroy) {
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("hotkey_highlighting/jquery.KeyTips.min.js"));
  EXPECT_THAT(page, HasSubstr("hotkey_highlighting/KeyTips.min.css"));
  // Without the plugin on the page the first condition is false and nothing is called.
  const std::string destroy = R"(if (($.keyTips) && $.isFunction($.keyTips.destroy)) { $.keyTips.destroy(); })";
  EXPECT_EQ(Tips->jsDestroyPlugin(), destroy);
  EXPECT_THAT(Tips->GetPluginDestroyJs(), HasSubstr(destroy));
  EXPECT_THAT(During([&] { Tips->DestroyPlugin(); }), HasSubstr(destroy));
}

}  // namespace zqtest_hotkey
