// The mobile image: its img by stretch and picture size, the alignment on
// the outer element, the picture change in a callback and the saving.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/framework/options/IWZQPicture.h"
#include "mobile/inputs/IWZQJQMImage.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

class MImageTest : public MobileFixture {
 protected:
  TIWZQJQMImage* AddImage(const char* AName, vcl::TWinControl* AParent = nullptr) {
    auto* i = rtl::Create<TIWZQJQMImage>(Form);
    i->SetName(AName);
    i->SetParent(AParent ? AParent : Form);
    return i;
  }
};

TEST_F(MImageTest, ImgByStretchAndAlignment) {
  auto* i = AddImage("I1");
  i->SetHeight(80);
  EXPECT_EQ(Element(i), R"(<div style="border-style:none;" id="I1"><img src="" id="I1_IMG" width="100%" height="80"></div>)");
  i->SetStretchImage(false);
  i->SetTitle("A \"title\" <x>");
  i->GetPicture()->SetUrl("https://example.com/a.png?x=1&y=2");
  i->SetAlignImage(jqmiaCenter);
  // An empty picture (given only by its address) has no size to write.
  EXPECT_EQ(Element(i), R"(<div style="border-style:none;text-align:center;" id="I1">)"
                        R"(<img src="https://example.com/a.png?x=1&amp;y=2" id="I1_IMG" title="A &quot;title&quot; &lt;x&gt;"></div>)");
  i->SetAlignImage(jqmiaRigth);
  EXPECT_THAT(Element(i), HasSubstr(R"(<div style="border-style:none;text-align:right;" id="I1">)"));
}

TEST_F(MImageTest, PictureChangeInACallbackAndSaving) {
  auto* page = rtl::Create<TTestPage>(Form);
  page->SetName("Page1");
  page->SetParent(Form);
  auto* i = AddImage("I1", page);
  i->GetJQMEvents()->GetOnTap()->SetScript("function(event, ui){go();}");
  EXPECT_EQ(i->GetRenderScript(),
            R"($(document).on("pageinit","#PAGE1", function(event) {)"
            R"($("#I1_IMG").off("tap.I1_IMG").on("tap.I1_IMG",function(event, ui){if ($(this).hasClass("ui-disabled")) return false;go();});});)");
  Page();
  Callback(true);
  i->GetPicture()->SetUrl("/pics/b.png\"</script>");
  EXPECT_EQ(Answer(), Executes(R"($("#I1_IMG").attr("src","\/pics\/b.png\"<\/script>");)"));
  // Changed twice in one callback: the last picture, once.
  i->GetPicture()->SetUrl("/a.png");
  i->GetPicture()->SetUrl("/c.png");
  EXPECT_EQ(Answer(), Executes(R"($("#I1_IMG").attr("src","\/c.png");)"));
  // No file name: nothing is written and nothing is sent.
  i->SaveImage("");
  EXPECT_EQ(Answer(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>");
}

TEST_F(MImageTest, AutoImageSizeKeepsThePicturesSize) {
  auto* i = AddImage("I1");
  EXPECT_EQ(i->GetHeight(), 100);
  i->SetAlign(vcl::alNone);
  i->SetBounds(0, 0, 120, 90);
  // Without a picture the size stays as it is, and is kept.
  i->SetAutoImageSize(true);
  i->SetBounds(5, 6, 300, 200);
  EXPECT_EQ(i->GetLeft(), 5);
  EXPECT_EQ(i->GetWidth(), 120);
  EXPECT_EQ(i->GetHeight(), 90);
  i->SetAutoImageSize(false);
  i->SetBounds(5, 6, 300, 200);
  EXPECT_EQ(i->GetWidth(), 300);
}

}  // namespace zqtest_mobile
