// The paint canvas: its size, border and default menu, the start-up script
// with and without the menu's class, the setter calls of a callback
// ("imageBg" never sent), clearing and the two ways of exporting the
// drawing into an image, and the links.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/rich/IWZQJQWPaint.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "platform/classes/TypInfo.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest_wpaint {

using namespace zq;

const std::string kMenu =
    R"(Menu:["undo","redo","clear","rectangle","ellipse","line","pencil","text","eraser","fillColor","lineWidth",)"
    R"("strokeColor"])";
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response>";

/// A session with a form and one canvas "P1" (HTML name P1).
class WPaintFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    P = rtl::Create<TIWZQJQWPaint>(Form);
    P->SetName("P1");
    P->SetParent(Form);
    Page();  // the first render: callbacks send changes from here on
  }
  void TearDown() override {
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  TIWZQJQWPaintOptions* O() { return P->GetJQWPaintOptions(); }
  TIWZQJQImage* Image() {
    auto* img = rtl::Create<TIWZQJQImage>(Form);
    img->SetName("Img");
    img->SetParent(Form);
    Answer();
    return img;
  }
  TIWZQJQWPaint* P = nullptr;
};

TEST_F(WPaintFixture, NewCanvas) {
  EXPECT_EQ(P->GetWidth(), 400);
  EXPECT_EQ(P->GetHeight(), 300);
  EXPECT_EQ(P->GetBorderOptions()->GetStyle(), 4);
  EXPECT_EQ(P->GetBorderOptions()->GetNumericWidth(), 1);
  EXPECT_EQ(P->GetCss(), IWZQJQControlCss);
  EXPECT_FALSE(P->GetClip());
  EXPECT_EQ(O()->GetPluginVersion(), "1.13.1");
  EXPECT_EQ(P->GetRenderScript(),
            R"($(function(){$("#P1").wPaint({)" + kMenu + R"(});$("#P1 ._wPaint_menu").addClass("ui-widget-content");});)");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(P->GetRenderScript(),
            "$(function(){\r\n$(\"#P1\").wPaint({\r\n Menu: [\r\n  "
            "\"undo\",\"redo\",\"clear\",\"rectangle\",\"ellipse\",\"line\",\"pencil\",\"text\",\"eraser\","
            "\"fillColor\",\"lineWidth\",\"strokeColor\"]\r\n});\r\n  "
            "$(\"#P1 ._wPaint_menu\").addClass(\"ui-widget-content\");});\r\n");
}

TEST_F(WPaintFixture, MenuIsStoredOnlyAwayFromTheDefault) {
  const rtl::TPropInfo* menu = rtl::GetPropInfo(O(), "Menu");
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(rtl::IsStoredProp(O(), *menu));
  O()->GetMenu()->SetLines({"undo", "clear"});
  EXPECT_TRUE(rtl::IsStoredProp(O(), *menu));
  EXPECT_EQ(P->GetRenderScript(),
            R"($(function(){$("#P1").wPaint({Menu:["undo","clear"]});)"
            R"($("#P1 ._wPaint_menu").addClass("ui-widget-content");});)");
  O()->GetMenu()->SetLines(TIWZQJQWPaintOptions::DefaultMenu());
  EXPECT_FALSE(rtl::IsStoredProp(O(), *menu));
}

TEST_F(WPaintFixture, MenuClass) {
  O()->SetMenuCss("");
  EXPECT_EQ(P->GetRenderScript(), R"($(function(){$("#P1").wPaint({menuCss:"",)" + kMenu + "});});");
  // A class with a quote stays inside its literal.
  O()->SetMenuCss("a\"b</script>");
  EXPECT_EQ(P->GetRenderScript(), R"($(function(){$("#P1").wPaint({menuCss:"a\"b<\/script>",)" + kMenu +
                                      R"(});$("#P1 ._wPaint_menu").addClass("a\"b<\/script>");});)");
}

TEST_F(WPaintFixture, SettingsChangedInACallback) {
  EXPECT_EQ(During([&] { O()->SetLineWidth(5); }),
            kHead + R"(<execute><![CDATA[$("#P1").wPaint("lineWidth",5);]]></execute></response>)");
  EXPECT_EQ(During([&] { O()->SetImageBg("bg.png"); }), kHead + "</response>");
  EXPECT_EQ(During([&] {
              O()->SetImageBg("other.png");
              O()->SetMode(jqwpomRectangle);
              O()->SetStrokeStyle("#FF0000");
              O()->GetMenuToolTips()->SetUndoTooltip("Back \"one\"");
            }),
            kHead +
                R"(<execute><![CDATA[$("#P1").wPaint("mode","Rectangle"); $("#P1").wPaint("strokeStyle","#FF0000"); )"
                R"($("#P1").wPaint("menuTitles",{"undo":"Back \"one\""});]]></execute></response>)");
}

TEST_F(WPaintFixture, ClearAndExport) {
  TIWZQJQImage* img = Image();
  EXPECT_EQ(P->jsClear(), R"($("#P1").wPaint("clear"))");
  EXPECT_EQ(P->jsGetImageData(), R"($("#P1").wPaint("image"))");
  EXPECT_EQ(During([&] {
              P->ExportToImage(img);
              P->ExportToImage(img, "window.picture");
              P->Clear();
            }),
            kHead + R"(<execute><![CDATA[var wpData = $("#P1").wPaint("image");$("#IMG_IMG").attr("src",wpData);)"
                    R"($("#IMG_IMG").attr("src",window.picture);$("#P1").wPaint("clear");]]></execute></response>)");
}

TEST_F(WPaintFixture, LinksInBothModes) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    ZQForceJavascriptDebug(debug);
    rtl::TStringList links;
    P->GetScriptLinks(&links);
    const int n = links.GetCount();
    ASSERT_GE(n, 2);
    EXPECT_EQ(links.GetStrings(n - 2), debug ? "wPaint/wColorPicker.js" : "wPaint/wColorPicker.min.js");
    EXPECT_EQ(links.GetStrings(n - 1), debug ? "wPaint/wPaint.js" : "wPaint/wPaint.min.js");
    const std::string page = Page();
    const std::string min = debug ? "" : ".min";
    const std::size_t picker = page.find("css/wPaint/wColorPicker" + min + ".css");
    const std::size_t paint = page.find("css/wPaint/wPaint" + min + ".css");
    ASSERT_NE(picker, std::string::npos);
    ASSERT_NE(paint, std::string::npos);
    EXPECT_LT(picker, paint);
  }
}

}  // namespace zqtest_wpaint
