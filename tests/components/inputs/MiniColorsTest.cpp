// The mini colours input: the INPUT with its classes and size (also in the
// design view of either browser), the start-up call with the theme and the
// change that stores the colour, the inline size, the posted colour and a
// form file read back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/inputs/IWZQJQMiniColors.h"
#include "core/framework/jqui/IWZQJQControlPosition.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/classes/Streaming.h"
#include "tests/components/inputs/CheckBoxTestSupport.h"
#include "tests/core/framework/controls/DesignViewDoubles.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_minicolors {

using namespace zq;

namespace {

/// What "change" does before the developer's script.
constexpr const char* kStore = R"($("input[name=\"MC1_JQ_COLOR\"]").val(hex); AddChangedControl("MC1_JQ_COLOR"); )";

}  // namespace

// Adds one colour input, MC1, to the form of the check box tests and uses that fixture's helpers
// for markup, page and posting. The visible INPUT is MC1_JQ; the colour itself travels in the
// separate hidden field MC1_JQ_COLOR.
class MiniColorsFixture : public zqtest_checkbox::CheckBoxFixture {
 protected:
  // The base class must run first, as it provides the Form that the input is created on.
  void SetUp() override {
    CheckBoxFixture::SetUp();
    Mc = rtl::Create<TIWZQJQMiniColors>(Form);
    Mc->SetName("MC1");
    Mc->SetParent(Form);
  }
  TIWZQJQMiniColorsOptions* Opts() { return Mc->GetJQMiniColorsOptions(); }

  TIWZQJQMiniColors* Mc = nullptr;
};

TEST_F(MiniColorsFixture, ANewInputHasTheThemeClassesAndTheStartUpCallNamesTheTheme) {
  EXPECT_EQ(Markup(Mc),
            R"(<input id="MC1_JQ" name="MC1_JQ" class="ui-widget ui-widget-content ui-corner-right" )"
            R"(style="width:93px;height:19px;padding-top:0px;padding-bottom:0px;">)");
  // The change function puts the colour into the hidden field and marks that field as changed even
  // with no handler set; without this the server would not learn of the new colour.
  EXPECT_EQ(Mc->GetRenderScript(), std::string("$(function(){$(\"#MC1_JQ\").minicolors({change:function (hex, opacity){") +
                                       kStore + "},theme:\"jqueryui\"});});");
  rtl::TStringList names;
  Mc->GetInputControlNames(&names);
  EXPECT_GE(names.IndexOf("MC1_JQ_COLOR"), 0);
  EXPECT_THAT(Page(), HasSubstr(R"(name="MC1_JQ_COLOR")"));
  // The INPUT carries the size: the element's style has none.
  const std::string element = Element(Mc);
  EXPECT_THAT(element, Not(HasSubstr("width:121px"))) << element;
  EXPECT_THAT(element, Not(HasSubstr("height:21px"))) << element;
  EXPECT_THAT(Links, HasSubstr("miniColors/jquery.minicolors.min.css"));
  rtl::TStringList links;
  Mc->GetScriptLinks(&links);
  EXPECT_GE(links.IndexOf("jquery_ui/plugins/jquery.minicolors.min.js"), 0);
}

TEST_F(MiniColorsFixture, TheSwatchSideChoosesTheCornersAndAnotherThemeHasNoClass) {
  // The rounded corners lie opposite the swatch: a swatch on the right gives ui-corner-left, the
  // default gives ui-corner-right.
  Opts()->SetSwatchPosition(jqmcspRight);
  Mc->SetHotKey('c');
  EXPECT_THAT(Markup(Mc), HasSubstr(R"(<input accesskey="c" id="MC1_JQ" name="MC1_JQ" class="ui-widget ui-widget-content ui-corner-left")"));
  EXPECT_THAT(Mc->GetRenderScript(), HasSubstr(R"(swatchPosition:"right")"));
  Opts()->SetTheme("bootstrap");
  EXPECT_THAT(Markup(Mc), Not(HasSubstr("class=")));
  // Only the jQuery UI look pads the input at its sides (its 6 px come off the width there).
  EXPECT_THAT(Markup(Mc), HasSubstr(R"(style="width:99px;height:19px;)"));
  const std::string script = Mc->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"(theme:"bootstrap")")) << script;
  // First and last position being equal means the theme is written once; the line above has
  // already made sure that it is there.
  EXPECT_EQ(script.find("theme:"), script.rfind("theme:")) << script;
}

TEST_F(MiniColorsFixture, OptionsGoIntoTheLiteral) {
  Opts()->SetControl(jqmccWheel);
  Opts()->SetLetterCase(jqmclcUpperCase);
  Opts()->SetDefaultValue("#aabbcc");
  Opts()->SetOpacity(true);
  Opts()->SetTextField(false);
  Opts()->SetDblClickPick(true);
  Opts()->GetPosition()->SetAt(jqpoLeftTop);
  Opts()->GetOnShow()->SetScript("function(){shown();}");
  const std::string script = Mc->GetRenderScript();
  // Each part is looked for on its own, so the order of the options is left open. The event's
  // script goes in as code, without quotes.
  for (const char* part : {R"(control:"wheel")", R"(letterCase:"uppercase")", R"(defaultValue:"#aabbcc")", "opacity:true",
                           "textfield:false", "dblClickPick:true", R"(position:{at:"left top"})", "show:function(){shown();}"})
    EXPECT_THAT(script, HasSubstr(part)) << script;
  // Text stays inside its literal.
  Opts()->SetAnimationEasing("\"});alert(1);//</script>");
  EXPECT_THAT(Mc->GetRenderScript(), HasSubstr(R"(animationEasing:"\"});alert(1);\/\/<\/script>")"));
}

TEST_F(MiniColorsFixture, AnInlinePickerKeepsItsSizeExceptWhileLoading) {
  // Switching to inline sets the size at once. Later bounds still move the control, but their 300
  // by 40 is dropped in favour of 173 by 152.
  Opts()->SetInline_(true);
  EXPECT_EQ(Mc->GetWidth(), 173);
  EXPECT_EQ(Mc->GetHeight(), 152);
  Mc->SetBounds(10, 20, 300, 40);
  EXPECT_EQ(Mc->GetLeft(), 10);
  EXPECT_EQ(Mc->GetTop(), 20);
  EXPECT_EQ(Mc->GetWidth(), 173);
  EXPECT_EQ(Mc->GetHeight(), 152);
  // While a form file is being read the given size is accepted as it stands.
  Mc->SetStateFlag(rtl::csLoading, true);
  Mc->SetBounds(10, 20, 300, 40);
  EXPECT_EQ(Mc->GetWidth(), 300);
  Mc->SetStateFlag(rtl::csLoading, false);
  // Inline must be off before the bounds are set, or the 200 by 30 would be dropped too.
  Opts()->SetInline_(false);
  Mc->SetBounds(10, 20, 200, 30);
  EXPECT_EQ(Mc->GetWidth(), 200);
  EXPECT_EQ(Mc->GetHeight(), 30);
}

TEST_F(MiniColorsFixture, APostedHexColourBecomesTheDefaultValueWhateverTheNameCase) {
  struct TCase {
    const char* Name;
    const char* Posted;
    const char* After;
  };
  // The rows run on the same input, so each expected value depends on those before it. After the
  // second row the colour stays #00FF00: an empty text, script text and a colour name are refused,
  // and neither the visible input's name nor another control's name is accepted.
  const TCase cases[] = {
      {"MC1_JQ_COLOR", "#12ab3f", "#12ab3f"}, {"mc1_jq_color", "#00FF00", "#00FF00"},
      {"MC1_JQ_COLOR", "", "#00FF00"},        {"MC1_JQ_COLOR", "');alert(1);//", "#00FF00"},
      {"MC1_JQ_COLOR", "red", "#00FF00"},     {"MC1_JQ", "#111111", "#00FF00"},
      {"MC2_JQ_COLOR", "#111111", "#00FF00"},
  };
  for (const TCase& c : cases) {
    Mc->SetValueByName(c.Name, c.Posted);
    EXPECT_EQ(Opts()->GetDefaultValue(), c.After) << c.Name << " " << c.Posted;
  }
}

TEST_F(MiniColorsFixture, AChangeReachesTheHandlerWithTheColourAndNothingComesBack) {
  Page();
  std::string seen;
  // The handler reads the default value, which shows that the posted colour is stored before the
  // event runs.
  Opts()->GetOnChange()->SetOnEvent(TIWZQEvent([&](rtl::TObject*, rtl::TStrings*) { seen = Opts()->GetDefaultValue(); }));
  EXPECT_THAT(Mc->GetRenderScript(), HasSubstr(std::string("change:function (hex, opacity){") + kStore)) << Mc->GetRenderScript();
  auto request = Post({{"callback", "MC1.DoAjaxRequest"},
                       {"IW_FormName", "MAINFORM"},
                       {"MC1_JQ_COLOR", "#336699"},
                       {"IW_Changed", "MC1_JQ_COLOR"},
                       {"ajaxevent", "JQMiniColorsOptions.OnChange"}});
  const std::string answer = Dispatch(*request, iw::TIWRequestKind::rkCallback);
  EXPECT_EQ(LastCode, 200) << answer;
  EXPECT_EQ(seen, "#336699");
  // The browser already shows the colour it posted, so storing it on the server must not send a
  // new plugin call back.
  EXPECT_THAT(answer, Not(HasSubstr("minicolors"))) << answer;
}

TEST_F(MiniColorsFixture, TheDesignViewSizesTheInputForItsBrowserAndLinksTheStyleSheet) {
  Mc->SetDesigning(true);
  Mc->SetBounds(0, 0, 121, 21);
  auto input = [&]() { return Mc->RenderDesignHTML(nullptr)->Render(); };
  {
    // From 121 by 21 this browser takes off 23 and 2 px, giving 98 by 19; the other takes off 27
    // and 3, giving 94 by 18. The separate blocks keep the two settings from overlapping.
    zqtest::TDesignBrowserScope chromium(Mc, 0);
    EXPECT_THAT(input(), HasSubstr("width:98px;height:19px;")) << input();
  }
  {
    zqtest::TDesignBrowserScope ie(Mc, 1);
    EXPECT_THAT(input(), HasSubstr("width:94px;height:18px;")) << input();
  }
  auto sheets = iw::TIWHTMLTag::CreateTag("head");
  // The tag passed in receives the style sheet link; the calls above pass null and use just the
  // returned markup.
  Mc->RenderDesignHTML(sheets.get());
  EXPECT_THAT(sheets->Render(),
              HasSubstr(R"(<link rel="stylesheet" type="text/css" media="screen" href="css/miniColors/jquery.minicolors.min.css)"))
      << sheets->Render();
}

TEST_F(MiniColorsFixture, AFormFileKeepsTheOptionsAndTheInlineSize) {
  Opts()->SetInline_(true);
  Opts()->SetDefaultValue("#abcdef");
  Opts()->SetTheme("bootstrap");
  Mc->SetHotKey('k');
  const std::string text = rtl::ComponentToString(Mc);
  // Frees the name MC1 before the text is read into a second component on the same form, where two
  // components may not share a name.
  Mc->SetName("MCWritten");
  auto* loaded = rtl::Create<TIWZQJQMiniColors>(Form);
  rtl::ReadComponentFromString(text, loaded);
  EXPECT_TRUE(loaded->GetJQMiniColorsOptions()->GetInline_());
  EXPECT_EQ(loaded->GetJQMiniColorsOptions()->GetDefaultValue(), "#abcdef");
  EXPECT_EQ(loaded->GetJQMiniColorsOptions()->GetTheme(), "bootstrap");
  EXPECT_EQ(loaded->GetHotKey(), 'k');
  // The inline size must come back together with the option, as the page depends on both.
  EXPECT_EQ(loaded->GetWidth(), 173);
  EXPECT_EQ(loaded->GetHeight(), 152);
}

}  // namespace zqtest_minicolors
