// The group box: its class and style per look, the caption bar, the header's
// name and height, and the designer's element.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "components/containers/IWZQJQGroupBox.h"
#include "tests/platform/web/PageTestFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_groupbox {
using namespace zq;

// Holds one group box placed straight on the test form. Tests set it up through Box and read the
// markup back through Element(), which also refreshes Links.
class GroupBoxFixture : public iwtest::PageFixture {
 protected:
  void SetUp() override {
    iwtest::PageFixture::SetUp();
    // The control's name appears in upper case in the markup, so GroupBox1 gives the id
    // GROUPBOX1_HEADER_TITLE. The 200 by 100 size is what the designer test counts from.
    Box = iwtest::AddControl<TIWZQGroupBox>(Form, Form, "GroupBox1", 0, 0, 200, 100);
  }
  /// The group box's element (with its header) as the form renders it.
  std::string Element() {
    // A new page context for each call keeps the link files of an earlier render out of Links.
    iw::TIWPageContext40 page(&Form->GetSession());
    iw::TIWContainerContext cc(Form, &Form->GetSession());
    iw::TIWCompContext* ctx = Form->RenderChild(Box, cc, &page);
    Links = page.RenderLinkFiles();
    // A missing context or tag gives an empty string, so a test that looks for markup fails with a
    // message instead of crashing on a null pointer.
    return ctx && ctx->GetMLTag() ? ctx->GetMLTag()->Render() : std::string();
  }
  TIWZQGroupBox* Box = nullptr;
  // Filled by Element() and empty until its first call.
  std::string Links;
};

// One look: Setup changes a new box before it is rendered, and Class must match the whole class
// attribute, since the test puts both quotes around it.
struct TLookCase {
  const char* Name;
  std::function<void(TIWZQGroupBox*)> Setup;
  const char* Class;
  const char* Caption;  // the caption bar's markup, "" for none
};

TEST_F(GroupBoxFixture, ClassAndCaptionBarPerLook) {
  const TLookCase cases[] = {
      {"new", [](TIWZQGroupBox*) {}, "jqtheme ui-widget ui-widget-content ui-corner-all", ""},
      {"corners off, own class",
       [](TIWZQGroupBox* b) {
         // Switching the corners off drops ui-corner-all, and the box's own class comes last in
         // the attribute.
         b->GetGroupBoxOptions()->SetCorners(false);
         b->SetCss("boxed");
       },
       "jqtheme ui-widget ui-widget-content boxed", ""},
      {"jQuery UI caption", [](TIWZQGroupBox* b) { b->GetGroupBoxOptions()->SetHeaderCaption("Totals"); },
       "jqtheme ui-widget ui-widget-content ui-corner-all",
       R"(<div class="zqgroupbox-header-title ui-widget-header ui-corner-top"><span id="GROUPBOX1_HEADER_TITLE" name="GROUPBOX1_HEADER_TITLE">Totals</span></div>)"},
      {"classic caption",
       [](TIWZQGroupBox* b) {
         // In this theme ui-widget-header sits on the inner span with ui-corner-all; in the jQuery
         // UI caption above it sits on the outer div with ui-corner-top.
         b->GetGroupBoxOptions()->SetTheme(zqgbtVCL);
         b->GetGroupBoxOptions()->SetHeaderCaption("Totals");
       },
       "vcltheme ui-widget ui-widget-content ui-corner-all",
       R"(<div class="zqgroupbox-header-title"><span id="GROUPBOX1_HEADER_TITLE" name="GROUPBOX1_HEADER_TITLE" class="ui-widget-header ui-corner-all">Totals</span></div>)"},
      {"caption is text", [](TIWZQGroupBox* b) { b->GetGroupBoxOptions()->SetHeaderCaption("<b>A&B</b>"); },
       "jqtheme ui-widget ui-widget-content ui-corner-all",
       R"(<span id="GROUPBOX1_HEADER_TITLE" name="GROUPBOX1_HEADER_TITLE">&lt;b&gt;A&amp;B&lt;/b&gt;</span>)"},
  };
  for (const TLookCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case needs an untouched box, so the form is torn down and built again by hand. This
    // order keeps the calls paired with the SetUp before the test body and the TearDown after it.
    TearDown();
    SetUp();
    c.Setup(Box);
    const std::string html = Element();
    EXPECT_THAT(html, HasSubstr(std::string("class=\"") + c.Class + "\"")) << html;
    // Without a caption there must be no title span at all, which is checked by the suffix of its
    // id.
    if (*c.Caption)
      EXPECT_THAT(html, HasSubstr(c.Caption)) << html;
    else
      EXPECT_THAT(html, Not(HasSubstr("_TITLE"))) << html;
    // Only the opening tag of the outermost element is searched, up to the first closing bracket.
    EXPECT_THAT(html.substr(0, html.find('>')), Not(HasSubstr("border-style"))) << html;
    EXPECT_THAT(Links, HasSubstr("css/vornik.groupbox")) << Links;
  }
}

TEST_F(GroupBoxFixture, ClassicLookLetsTheCaptionOverflow) {
  {
    // The default scroll style lets everything show, written once.
    const std::string html = Element();
    const std::string open = html.substr(0, html.find('>'));
    // The first and last position agree when the text occurs once, but also when it is missing, so
    // the next line checks that it is there.
    EXPECT_EQ(open.find("overflow:visible"), open.rfind("overflow:visible")) << open;
    EXPECT_THAT(open, HasSubstr("overflow:visible")) << open;
  }
  // Even where the scroll style would hide what leaves the frame.
  Box->SetZQScrollStyle(zqsbsNone);
  // The whole markup is searched here, so neither the box nor its header may carry the style.
  // Switching the theme alone then brings it back while the scroll style stays at none.
  EXPECT_THAT(Element(), Not(HasSubstr("overflow:visible")));
  Box->GetGroupBoxOptions()->SetTheme(zqgbtVCL);
  EXPECT_THAT(Element(), HasSubstr("overflow:visible"));
}

TEST_F(GroupBoxFixture, HeaderIsNamedAfterTheGroupBoxAndSitsAboveIt) {
  TIWZQGroupBoxHeader* header = Box->GetHeaderRegion();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetName(), "GroupBox1_HEADER");
  EXPECT_EQ(header->GetParent(), Box);
  EXPECT_EQ(header->GetGroupBox(), Box);
  // The leading space is part of the expected value.
  EXPECT_EQ(header->GetCss(), " zqgroupbox-header-container ui-corner-top");
  EXPECT_EQ(header->GetHeight(), 28);
  EXPECT_EQ(header->GetAlign(), vcl::alTop);
  Box->SetZIndex(5);
  Box->GetGroupBoxOptions()->SetHeaderCaption("Totals");
  // The markup is not needed; the render comes first because the header's level is read after it.
  // A box at 5 gives a header at 6.
  Element();
  EXPECT_EQ(header->GetZIndex(), 6);
}

TEST_F(GroupBoxFixture, ThemeRoundTripLeavesTheHeaderFourteenHigh) {
  Box->GetGroupBoxOptions()->SetTheme(zqgbtVCL);
  Box->GetGroupBoxOptions()->SetTheme(zqgbtJQuery);
  // A new header is 28 high, so the way to the classic theme and back does not return to the
  // starting height.
  EXPECT_EQ(Box->GetHeaderRegion()->GetHeight(), 14);
  EXPECT_EQ(Box->GetHeaderRegion()->GetAlign(), vcl::alTop);
}

TEST_F(GroupBoxFixture, OptionsAreCopied) {
  TIWZQGroupBoxOptions other;
  other.SetCorners(false);
  other.SetHeaderCaption("Sums");
  other.SetTheme(zqgbtVCL);
  // The source object lives on the stack, so the box must take over its values and not its
  // address. The last check shows that the box still uses an options object it owns.
  Box->SetGroupBoxOptions(&other);
  EXPECT_FALSE(Box->GetGroupBoxOptions()->GetCorners());
  EXPECT_EQ(Box->GetGroupBoxOptions()->GetHeaderCaption(), "Sums");
  EXPECT_EQ(Box->GetGroupBoxOptions()->GetTheme(), zqgbtVCL);
  EXPECT_EQ(Box->GetGroupBoxOptions()->GetOwner(), Box);
}

TEST_F(GroupBoxFixture, NewGroupBoxDefaults) {
  EXPECT_EQ(Box->GetZQScrollStyle(), zqsbsBothVisible);
  // The cast also gives null for a missing object, so this proves both that the border options
  // exist and that they have the group box's own type.
  EXPECT_NE(dynamic_cast<TIWZQGroupBoxBorderOptions*>(Box->GetBorderOptions()), nullptr);
  EXPECT_EQ(Box->GetBorderOptions()->GetNumericWidth(), 1);
  EXPECT_FALSE(Box->GetClip());
  EXPECT_FALSE(Box->RenderAsyncBorders());
}

TEST_F(GroupBoxFixture, DesignElementIsTwoPixelsSmaller) {
  iw::TIWHTMLTag sheets("");
  iw::TIWHTMLTagPtr tag = Box->RenderDesignHTML(&sheets);
  ASSERT_TRUE(tag);
  const std::string html = tag->Render();
  // 200 by 100 less two pixels each way gives 198 by 98.
  EXPECT_THAT(html, HasSubstr(R"(style="width:198px;height:98px;")")) << html;
  EXPECT_THAT(html, HasSubstr(R"(class="jqtheme ui-widget ui-widget-content ui-corner-all")")) << html;
  EXPECT_THAT(html, HasSubstr(R"(<link rel="stylesheet" type="text/css" media="screen" href=)")) << html;
  EXPECT_THAT(html, HasSubstr("vornik.groupbox")) << html;
}

}  // namespace zqtest_groupbox
