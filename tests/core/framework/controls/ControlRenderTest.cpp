// The container's size and background rendering, and the sub-objects whose
// defaults keep untouched settings out of form files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/classes/Streaming.h"
#include "platform/web/IWHTMLTag.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

using namespace zq;

namespace {

class RenderFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Ctl = rtl::Create<TIWZQJSContainer>(Form);
    Ctl->SetName("Box1");
    Ctl->SetParent(Form);
    Ctl->SetBounds(10, 20, 120, 40);
  }
  // An empty argument leaves the tag without any style parameter, so a test can start from a tag
  // that was never styled.
  static iw::TIWHTMLTagPtr Tag(const std::string& AStyle) {
    iw::TIWHTMLTagPtr tag = iw::TIWHTMLTag::CreateTag("div");
    if (!AStyle.empty()) tag->AddStringParam("style", AStyle);
    return tag;
  }

  TIWZQJSContainer* Ctl = nullptr;
};

// ---------------------------------------------------------------------------
// ZQRenderSize
// ---------------------------------------------------------------------------

struct SizeCase {
  vcl::TAlign Align;
  const char* Expected;
};

class RenderSizeTest : public RenderFixture, public ::testing::WithParamInterface<SizeCase> {};

// The starting style already holds width:1px. The expected strings show that it is replaced
// instead of being written twice, and that the unrelated color:red stays in front.
TEST_P(RenderSizeTest, WidthAndHeightFollowTheAlignment) {
  // Not on the form: alignment would move and size the control.
  Ctl->SetParent(nullptr);
  Ctl->SetAlign(GetParam().Align);
  // The bounds are set after the alignment so that 120 by 40 are the last values written, whatever
  // the alignment did before.
  Ctl->SetBounds(0, 0, 120, 40);
  auto tag = Tag("color:red;width:1px");
  Ctl->ZQRenderSize(tag.get());
  EXPECT_EQ(tag->GetParam("style"), GetParam().Expected);
}

// Only the directions an alignment stretches become 100%. alTop stretches the width and keeps
// height:40px, alLeft stretches the height and keeps width:120px, alClient stretches both, and
// alNone and alCustom keep both pixel values.
INSTANTIATE_TEST_SUITE_P(Alignments, RenderSizeTest,
                         ::testing::Values(SizeCase{vcl::alNone, "color:red;width:120px;height:40px;"},
                                           SizeCase{vcl::alCustom, "color:red;width:120px;height:40px;"},
                                           SizeCase{vcl::alTop, "color:red;width:100%;height:40px;"},
                                           SizeCase{vcl::alBottom, "color:red;width:100%;height:40px;"},
                                           SizeCase{vcl::alLeft, "color:red;width:120px;height:100%;"},
                                           SizeCase{vcl::alRight, "color:red;width:120px;height:100%;"},
                                           SizeCase{vcl::alClient, "color:red;width:100%;height:100%;"}));

// Inside a frame aligned to the top, a client-aligned control is rendered as if it were aligned to
// the top itself: full width, but a height in pixels. A height of 100% is expected only once the
// parent is the form.
TEST_F(RenderFixture, ClientAlignedControlInATopAlignedFrameTakesTheFramesAlignment) {
  auto* frame = rtl::Create<iw::TIWFrame>(Form);
  frame->SetName("Frame1");
  frame->SetBounds(0, 0, 300, 80);
  frame->SetAlign(vcl::alTop);
  Ctl->SetParent(frame);
  Ctl->SetAlign(vcl::alClient);
  auto tag = Tag("");
  Ctl->ZQRenderSize(tag.get());
  // The height is read back from the control because alignment inside the frame decides it, not
  // the 40 set by the fixture.
  EXPECT_EQ(tag->GetParam("style"), "width:100%;height:" + std::to_string(Ctl->GetHeight()) + "px;");
  // A client-aligned control in anything else than a frame fills its parent.
  Ctl->SetParent(Form);
  // The tag is reused, so this also shows that a second rendering overwrites the pixel height left
  // by the first.
  Ctl->ZQRenderSize(tag.get());
  EXPECT_EQ(tag->GetParam("style"), "width:100%;height:100%;");
  Ctl->ZQRenderSize(nullptr);  // no tag, nothing to do
}

// ---------------------------------------------------------------------------
// RenderStyleToTag
// ---------------------------------------------------------------------------

TEST_F(RenderFixture, ColourWithoutPictureOrWithAnEmptyPictureWritesBothBackgrounds) {
  Ctl->SetColor(vcl::clRed);
  TIWZQPicture empty(Ctl, "Background");
  // A null picture and a picture without a source must give the same result. The btStretch passed
  // along has no effect either, as no background-size is written.
  for (TIWZQPicture* picture : {static_cast<TIWZQPicture*>(nullptr), &empty}) {
    auto tag = Tag("width:10px");
    Ctl->RenderStyleToTag(tag.get(), picture, btStretch);
    EXPECT_EQ(tag->GetParam("style"), "width:10px;background-color:#ff0000;background:#ff0000;");
  }
}

struct PictureCase {
  TIWZQBackgroundType Type;
  const char* Placement;
};

class PictureStyleTest : public RenderFixture, public ::testing::WithParamInterface<PictureCase> {};

// With a picture the colour remains only in background-color, while the background shorthand
// carries the url. The placement has to come after the shorthand, because in CSS a later
// background declaration resets background-size and background-repeat to their initial values.
TEST_P(PictureStyleTest, APictureReplacesTheColourShorthandAndIsPlacedByTheType) {
  Ctl->SetColor(vcl::clRed);
  TIWZQPicture picture(Ctl, "Background");
  picture.SetUrl("http://example.com/bg.png");
  auto tag = Tag("");
  Ctl->RenderStyleToTag(tag.get(), &picture, GetParam().Type);
  EXPECT_EQ(tag->GetParam("style"),
            std::string(R"(background-color:#ff0000;background:url("http://example.com/bg.png");)") + GetParam().Placement);
}

// Each type adds exactly one declaration: btStretch sets a size, while the two repeat types set
// background-repeat.
INSTANTIATE_TEST_SUITE_P(Types, PictureStyleTest,
                         ::testing::Values(PictureCase{btStretch, "background-size:100% 100%;"},
                                           PictureCase{btRepeat, "background-repeat:repeat-x repeat-y;"},
                                           PictureCase{btNoRepeat, "background-repeat:no-repeat;"}));

// The source contains a closing parenthesis and semicolons. Inside the quoted url the parentheses
// are plain characters, and each semicolon is written as the CSS escape \3b followed by a space,
// so position:fixed stays part of the url text and does not become a declaration of its own.
TEST_F(RenderFixture, APictureSourceCannotAddDeclarations) {
  TIWZQPicture picture(Ctl, "Background");
  picture.SetUrl("http://example.com/a.png);position:fixed;top:0;(");
  auto tag = Tag("");
  Ctl->RenderStyleToTag(tag.get(), &picture, btNoRepeat);
  EXPECT_EQ(tag->GetParam("style"),
            R"(background:url("http://example.com/a.png)\3b position:fixed\3b top:0\3b (");)"
            "background-repeat:no-repeat;");
}

TEST_F(RenderFixture, TheFontIsMergedOnlyWhenEnabledAndRendered) {
  auto tag = Tag("color:blue");
  Ctl->RenderStyleToTag(tag.get());
  // The style must come back exactly as it was, without even a closing semicolon added.
  EXPECT_EQ(tag->GetParam("style"), "color:blue") << "an untouched font writes nothing";
  Ctl->GetIWFont()->SetEnabled(true);
  Ctl->GetIWFont()->SetName("Times New Roman");
  Ctl->GetIWFont()->SetColor(vcl::clGreen);
  // The font's colour replaces color:blue at its old position, and the other font declarations are
  // appended. Size, weight and style were not set here, so 10pt and normal are the font's own
  // defaults.
  Ctl->RenderStyleToTag(tag.get());
  EXPECT_EQ(tag->GetParam("style"),
            "color:#008000;font-family:Times New Roman;font-size:10pt;font-weight:normal;font-style:normal;");
  // The font is still enabled at this point, so the render option alone is enough to suppress it.
  Ctl->GetStyleRenderOptions()->SetRenderFont(false);
  auto other = Tag("");
  Ctl->RenderStyleToTag(other.get());
  // Both a missing style parameter and an empty one count as nothing written.
  EXPECT_FALSE(other->HasParam("style") && !other->GetParam("style").empty());
}

// Values in double quotes, such as "Arial Black", must survive splitting and joining the style
// with their quotes and inner blank. The helpers also end every declaration with a semicolon, even
// where the input had none.
TEST_F(RenderFixture, StyleHelpersKeepQuotedValuesIntact) {
  auto tag = Tag(R"(font-family:"Arial Black";width:5px)");
  TIWZQJSContainer::SetIWCssAttr(tag.get(), "height", "7px");
  EXPECT_EQ(tag->GetParam("style"), R"(font-family:"Arial Black";width:5px;height:7px;)");
  std::string result;
  // This overload leaves the source text alone and writes to its first argument. An attribute that
  // exists is changed in place, so a stays ahead of b.
  TIWZQJSContainer::SetIWCssAttr(result, "a:1;b:2", "a", "3");
  EXPECT_EQ(result, "a:3;b:2;");
  // Only width and height are removed; top is a position and stays.
  EXPECT_EQ(TIWZQJSContainer::RemoveIWSize(R"(width:5px;font-family:"A B";height:1px;top:0)"),
            R"(font-family:"A B";top:0;)");
  EXPECT_EQ(ZQMergeStyle(R"(font-family:"A B")", "color:red"), R"(font-family:"A B";color:red;)");
}

// ---------------------------------------------------------------------------
// Defaults of the sub-objects
// ---------------------------------------------------------------------------

TEST(SubObjectDefaultsTest, NewObjectsHoldTheirPublishedDefaults) {
  TIWZQStyleRenderOptions o;
  EXPECT_TRUE(o.GetRenderSize() && o.GetRenderPosition() && o.GetRenderFont() && o.GetRenderZIndex() &&
              o.GetRenderStatus() && o.GetRenderAbsolute());
  // Visibility is the only render option that starts switched off, so it is checked apart from the
  // others.
  EXPECT_FALSE(o.GetRenderVisibility());
  TIWZQControlScrollBar bar(nullptr, vcl::sbVertical);
  EXPECT_FALSE(bar.GetVisible());
  TIWZQContainerBorderOptions b;
  // These values must agree with the declared property defaults. If one drifted, an untouched
  // control would start to write that setting into form files.
  EXPECT_EQ(b.GetBorderWidth(), 3);
  EXPECT_EQ(b.GetColor(), vcl::clNone);
  EXPECT_EQ(b.GetNumericWidth(), 0);
  EXPECT_EQ(b.GetStyle(), iw::cbsNone);
}

TEST_F(RenderFixture, ContainerSubObjectsAreTheSystemsClasses) {
  EXPECT_TRUE(Ctl->GetStyleRenderOptions()->Is<TIWZQStyleRenderOptions>());
  EXPECT_TRUE(Ctl->GetBorderOptions()->Is<TIWZQContainerBorderOptions>());
  EXPECT_TRUE(Ctl->GetHorzScrollBar()->Is<TIWZQControlScrollBar>());
  EXPECT_TRUE(Ctl->GetVertScrollBar()->Is<TIWZQControlScrollBar>());
  // The defaults are checked again on the objects the container created, since its construction
  // could have changed what a free-standing object holds.
  EXPECT_FALSE(Ctl->GetHorzScrollBar()->GetVisible());
  EXPECT_FALSE(Ctl->GetStyleRenderOptions()->GetRenderVisibility());
  // A plain framework region keeps the framework's classes.
  auto* region = rtl::Create<iw::TIWRegion>(Form);
  // The replacement classes belong to the container alone; a region created directly must not pick
  // them up.
  EXPECT_FALSE(region->GetBorderOptions()->Is<TIWZQContainerBorderOptions>());
  EXPECT_FALSE(region->GetStyleRenderOptions()->Is<TIWZQStyleRenderOptions>());
}

// The writer is built on the component's owner, which is the form for the controls made by the
// fixture.
std::string FormFileText(rtl::TComponent* AComponent) {
  rtl::TWriter writer(AComponent->GetOwner());
  return writer.WriteComponentText(AComponent);
}

TEST_F(RenderFixture, ADefaultControlWritesNoneOfTheSubObjectSettings) {
  const std::string text = FormFileText(Ctl);
  // The trailing dot makes each name a prefix, so any property of that sub-object appearing in the
  // text fails the test.
  for (const char* prop : {"StyleRenderOptions.", "BorderOptions.", "HorzScrollBar.", "VertScrollBar."})
    EXPECT_THAT(text, Not(HasSubstr(prop)));
}

TEST_F(RenderFixture, AChangedSubObjectSettingWritesExactlyThatValue) {
  // The value must differ from the default of 3, or it would not be written at all.
  Ctl->GetBorderOptions()->SetBorderWidth(5);
  Ctl->GetStyleRenderOptions()->SetRenderVisibility(true);
  Ctl->GetVertScrollBar()->SetVisible(true);
  const std::string text = FormFileText(Ctl);
  EXPECT_THAT(text, HasSubstr("BorderOptions.BorderWidth = 5"));
  EXPECT_THAT(text, HasSubstr("StyleRenderOptions.RenderVisibility = True"));
  EXPECT_THAT(text, HasSubstr("VertScrollBar.Visible = True"));
  // The two scroll bars are written independently, so making the vertical one visible must not
  // bring in the horizontal one. The next two checks do the same for neighbouring properties
  // inside one sub-object.
  EXPECT_THAT(text, Not(HasSubstr("HorzScrollBar.")));
  EXPECT_THAT(text, Not(HasSubstr("BorderOptions.Color")));
  EXPECT_THAT(text, Not(HasSubstr("StyleRenderOptions.RenderSize")));
}

}  // namespace
