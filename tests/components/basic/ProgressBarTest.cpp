// The progress bar: its element, start-up script with stripe and caption,
// the caption's rounding, the setters of value, maximum, caption kind and
// colour during a callback, and the interface the upload drives it through.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/basic/IWZQJQProgressBar.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_progressbar {

using namespace zq;

/// A session with a form and one bar "PB1" (HTML name PB1).
class ProgressBarFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    // The base set-up comes first because Form is needed here. The name matters as well, since the
    // expected scripts address the bar as #PB1.
    Bar = rtl::Create<TIWZQJQProgressBar>(Form);
    Bar->SetName("PB1");
    Bar->SetParent(Form);
  }
  TIWZQJQProgressBarOptions* Opts() { return Bar->GetJQProgressBarOptions(); }

  TIWZQJQProgressBar* Bar = nullptr;
};

TEST(ProgressPercent, RoundsHalvesToEven) {
  struct TCase {
    std::int64_t Value, Max;
    int Percent;
  };
  // Exact halves go to the even neighbour: 1/8 is 12.5 and gives 12, 3/8 is 37.5 and gives 38, and
  // -1/8 gives -12. The result is not capped, so 150 of 100 is 150, and a maximum of zero or below
  // gives 0 instead of a division.
  const TCase cases[] = {
      {50, 200, 25}, {1, 8, 12},  {3, 8, 38},     {5, 8, 62},   {7, 8, 88}, {1, 200, 0}, {3, 200, 2},
      {0, 100, 0},   {100, 100, 100}, {150, 100, 150}, {0, 0, 0}, {7, 0, 0},  {5, -10, 0}, {-1, 8, -12},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ZQProgressPercent(c.Value, c.Max), c.Percent) << c.Value << "/" << c.Max;
}

TEST_F(ProgressBarFixture, CaptionTable) {
  struct TCase {
    TIWZQJQProgressBarCaptionType Type;
    int Value, Max;
    const char* Caption;
  };
  const TCase cases[] = {
      {pbctPercentage, 50, 200, "25 %"}, {pbctPercentage, 1, 8, "12 %"}, {pbctPercentage, 3, 8, "38 %"},
      {pbctPercentage, 7, 0, "0 %"},     {pbctValue, 42, 100, "42"},     {pbctNone, 42, 100, ""},
  };
  // The rows share one bar, so each sets kind, value and maximum before reading the caption, which
  // is worked out from the current options.
  for (const TCase& c : cases) {
    Opts()->SetCaptionType(c.Type);
    Opts()->SetValue(c.Value);
    Opts()->SetMax(c.Max);
    EXPECT_EQ(Bar->CaptionText(), c.Caption) << c.Value << "/" << c.Max;
  }
}

TEST_F(ProgressBarFixture, PlainBar) {
  EXPECT_EQ(Bar->GetWidth(), 150);
  EXPECT_EQ(Bar->GetHeight(), 21);
  EXPECT_TRUE(Bar->GetEnabled());
  EXPECT_FALSE(Bar->HasJQProgressBarOptions());
  EXPECT_EQ(Bar->GetRenderScript(), R"($(function(){$("#PB1").progressbar({});});)");
  EXPECT_EQ(Bar->GetDocumentationLink(), "http://api.jqueryui.com/progressbar/");
  // Only the end is compared, which leaves room for other script before the destroy call.
  EXPECT_TRUE(Bar->GetPluginDestroyJs().ends_with(R"($("#PB1").progressbar("destroy");)"));
  // These two calls come without a closing semicolon, unlike the destroy script above.
  EXPECT_EQ(Opts()->jsEnable(), R"($("#PB1").progressbar("enable"))");
  EXPECT_EQ(Opts()->jsDisable(), R"($("#PB1").progressbar("disable"))");
}

TEST_F(ProgressBarFixture, StartUpScriptWithStripeAndPercentage) {
  Opts()->SetValue(50);
  Opts()->SetMax(200);
  Opts()->SetCaptionType(pbctPercentage);
  Opts()->GetAnimation()->SetEnable(true);
  // The expected script is built with the same link helper, so the two checks below first pin down
  // the link itself: no query part, and the file name at the end.
  const std::string stripe = ZQGetLink(ZQCssUrlBase, "pbar-ani.gif", false, false);
  EXPECT_THAT(stripe, Not(HasSubstr("?"))) << stripe;
  EXPECT_TRUE(stripe.ends_with("/pbar-ani.gif")) << stripe;
  // Value 50 of 200 gives the caption 25 %. The stripe and the caption both go on the bar's first
  // child, held in $pb, so $pb must be declared before either is added. The 1 passed to
  // DisplayPBValue goes with the percentage caption; the value caption uses 2.
  EXPECT_EQ(Bar->GetRenderScript(),
            "$(function(){"
            R"($("#PB1").progressbar({max:200,change:function (event, ui){DisplayPBValue($(this),1);},value:50});)"
            R"(var $pb = $("#PB1").children().first();)"
            R"($pb.css({"background-image":)" +
                rtl::JSStringLiteral(rtl::CSSUrl(stripe)) +
                R"(,"background-size":"auto 100%"});)"
                R"(var $pl = $("<span></span>").addClass("progresslabel");)"
                R"($pl.text("25 %");)"
                R"($pl.css({}).appendTo($pb);)"
                "});");
}

TEST_F(ProgressBarFixture, OwnStripeAndCaptionColour) {
  Opts()->GetAnimation()->SetEnable(true);
  // The address is escaped twice, first for the quoted CSS url and then for the script literal, so
  // its double quote ends up as three backslashes and a quote. The single quote and the bracket
  // need nothing inside double quotes.
  Opts()->GetAnimation()->GetPicture()->SetUrl("/img/st\"ri')pe.gif");
  Opts()->SetCaptionType(pbctValue);
  Opts()->SetValue(7);
  Opts()->SetCaptionColor("red");
  const std::string script = Bar->GetRenderScript();
  // The raw string needs its own delimiter X because the expected text contains a bracket followed
  // by a quote.
  EXPECT_THAT(script, HasSubstr(R"X($pb.css({"background-image":"url(\"\/img\/st\\\"ri')pe.gif\")","background-size":"auto 100%"});)X"))
      << script;
  EXPECT_THAT(script, HasSubstr(R"($pl.text("7");$pl.css({"color":"red"}).appendTo($pb);)")) << script;
  EXPECT_EQ(Opts()->GetAnimation()->GetPicture()->GetRenderName(), "PB1_AnimProgressBar");
}

// $pb is written for the stripe alone, whereas $pl and the change handler depend on a caption kind
// being set.
TEST_F(ProgressBarFixture, StripeOnlyHasNoCaption) {
  Opts()->GetAnimation()->SetEnable(true);
  const std::string script = Bar->GetRenderScript();
  EXPECT_THAT(script, HasSubstr("var $pb")) << script;
  EXPECT_THAT(script, Not(HasSubstr("$pl"))) << script;
  EXPECT_THAT(script, Not(HasSubstr("DisplayPBValue"))) << script;
}

TEST_F(ProgressBarFixture, ElementHeight) {
  Bar->SetHeight(30);
  const std::string page = Page();
  const std::size_t at = page.find("id=\"PB1\"");
  ASSERT_NE(at, std::string::npos) << page;
  // Cuts from the last < before the id to the first > after it, so a height elsewhere on the page
  // cannot satisfy the check.
  const std::string tag = page.substr(page.rfind('<', at), page.find('>', at) - page.rfind('<', at) + 1);
  EXPECT_THAT(tag, HasSubstr("height:30px;")) << tag;
}

// The widget makes the box a progress bar: the hint names it (as text, whatever it holds); without one the box
// carries no name.
TEST_F(ProgressBarFixture, TheHintNamesTheBar) {
  // If the id is not found, the whole page is returned, so the exact comparison below fails and
  // prints it. Cutting at the first > works with the hint too, because its own > is written as
  // &gt;.
  const auto openingTag = [this] {
    const std::string page = Page();
    const std::size_t at = page.find("id=\"PB1\"");
    return at == std::string::npos ? page : page.substr(page.rfind('<', at), page.find('>', at) - page.rfind('<', at) + 1);
  };
  const std::string plain = openingTag();
  EXPECT_THAT(plain, Not(HasSubstr("aria-label"))) << plain;
  Bar->SetHint(R"(Upload "a" <b>)");
  EXPECT_EQ(openingTag(), R"(<div style="position:absolute;left:0px;top:0px;width:150px;height:21px;height:21px;" )"
                         R"(aria-label="Upload &quot;a&quot; &lt;b&gt;" id="PB1">)");
}

TEST_F(ProgressBarFixture, DesignElementIsTwoPixelsLower) {
  // Lower means less tall, not moved down: the default height of 21 less 2 gives 19px, and the top
  // margin stays 0.
  Bar->SetDesigning(true);
  iw::TIWHTMLTagPtr design = Bar->RenderDesignHTML(nullptr);
  ASSERT_TRUE(design);
  EXPECT_EQ(design->Render(), R"(<div ID="PB1" style="height:19px;padding-top:0;margin-top:0px;"></div>)");
}

TEST_F(ProgressBarFixture, DisabledGoesIntoTheLiteral) {
  // The literal holds the opposite of Enabled and is written only for a disabled bar; PlainBar
  // shows an enabled one with an empty literal.
  Bar->SetEnabled(false);
  EXPECT_FALSE(Bar->GetEnabled());
  EXPECT_EQ(Bar->GetRenderScript(), R"($(function(){$("#PB1").progressbar({disabled:true});});)");
}

// ---------------------------------------------------------------------------
// Changes during a callback
// ---------------------------------------------------------------------------

TEST_F(ProgressBarFixture, ValueDuringACallbackMovesTheCaption) {
  Opts()->SetMax(200);
  Opts()->SetCaptionType(pbctPercentage);
  // The order counts: what is set before Page() belongs to the start-up script, and what is set
  // after Callback(true) goes into the answer. That is why only the value is sent here, and the
  // browser redraws the caption through DisplayPBValue.
  Page();
  Callback(true);
  Opts()->SetValue(50);
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(<![CDATA[var ui=$("#PB1"); ui.progressbar("option","value",50);DisplayPBValue($("#PB1"),1);]]>)"))
      << answer;
}

TEST_F(ProgressBarFixture, ValueWithoutCaptionSendsOnlyTheOption) {
  Page();
  Callback(true);
  Opts()->SetValue(10);
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(ui.progressbar("option","value",10);)")) << answer;
  EXPECT_THAT(answer, Not(HasSubstr("DisplayPBValue"))) << answer;
}

TEST_F(ProgressBarFixture, CaptionKindDuringACallback) {
  Opts()->SetCaptionType(pbctPercentage);
  Page();
  Callback(true);
  Opts()->SetCaptionType(pbctNone);
  std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(var pbl = $("#PB1 .progresslabel"); pbl.css("display","none");)"))
      << answer;
  // The caption element is hidden, not removed, so that the next change of kind can show it again
  // with display:block and refill it.
  EXPECT_THAT(answer, Not(HasSubstr("remove"))) << answer;
  Opts()->SetCaptionType(pbctValue);
  answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(var pbl = $("#PB1 .progresslabel"); pbl.css("display","block"); DisplayPBValue($("#PB1"),2);)"))
      << answer;
}

TEST_F(ProgressBarFixture, CaptionColourIsALiteral) {
  Page();
  Callback(true);
  Opts()->SetCaptionColor("red\"); alert(1); //");
  const std::string answer = Answer();
  // The colour goes to the bar and to its caption as an escaped literal each time. No caption kind
  // is set here, and a jQuery find without a match simply does nothing.
  EXPECT_NE(answer.find(R"($("#PB1").css("color","red\"); alert(1); \/\/");)"
                        R"($("#PB1").find(".progresslabel").css("color","red\"); alert(1); \/\/");)"),
            std::string::npos)
      << answer;
}

TEST_F(ProgressBarFixture, CaptionChangesGoOutInOneItemEachOnceWithItsLastValue) {
  Opts()->SetCaptionType(pbctPercentage);
  Page();
  Callback(true);
  Answer();  // the browser has the page: nothing is pending
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    std::string Script;
  };
  // The rows run in order on the same bar and build on each other. The one that hides the caption
  // has to stay last, because value changes after it would no longer send DisplayPBValue.
  const TCase cases[] = {
      {"the colour twice: the last one", [this] {
         Opts()->SetCaptionColor("blue");
         Opts()->SetCaptionColor("red");
       },
       R"($("#PB1").css("color","red");$("#PB1").find(".progresslabel").css("color","red");)"},
      {"value, colour, value: the option, then each caption change once", [this] {
         Opts()->SetValue(5);
         Opts()->SetCaptionColor("green");
         Opts()->SetValue(7);
       },
       R"(var ui=$("#PB1"); ui.progressbar("option","value",7);DisplayPBValue($("#PB1"),1);)"
       R"($("#PB1").css("color","green");$("#PB1").find(".progresslabel").css("color","green");)"},
      {"the kind hidden after a value: the number is not shown", [this] {
         // The value is set while the percentage is still on, yet no DisplayPBValue is sent: the
         // script follows the state when the answer is built, not when the setter ran.
         Opts()->SetValue(9);
         Opts()->SetCaptionType(pbctNone);
       },
       R"(var ui=$("#PB1"); ui.progressbar("option","value",9);var pbl = $("#PB1 .progresslabel"); pbl.css("display","none");)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Change();
    // The whole answer is compared, so a change left over from the previous row or sent twice
    // would fail the test.
    EXPECT_EQ(Answer(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[" + c.Script +
                            "]]></execute></response>");
  }
}

TEST_F(ProgressBarFixture, NothingIsQueuedOutsideACallback) {
  Opts()->SetCaptionType(pbctPercentage);
  Opts()->SetValue(30);
  Opts()->SetCaptionColor("blue");
  // The setters have only stored their values so far; the page rendered next carries them in its
  // start-up script.
  EXPECT_FALSE(Bar->GetDispatcher()->GetAjaxProcessed());
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr(R"(value:30)")) << page;
  EXPECT_THAT(page, HasSubstr(R"(change:function (event, ui){DisplayPBValue($(this),1);})")) << page;
}

TEST_F(ProgressBarFixture, TheUploadDrivesTheBarThroughItsInterface) {
  IIWZQJQProgressBar* intf = Bar;
  // The argument is put into the script without quotes, so it may be a number or the name of a
  // script variable such as pct.
  EXPECT_EQ(intf->jsSetValueJS("100"), R"($("#PB1").progressbar("value", 100);)");
  EXPECT_EQ(intf->jsSetValueJS("pct"), R"($("#PB1").progressbar("value", pct);)");
  Page();
  Callback(true);
  // The interface writes the same option that Opts() reads. The new maximum goes out in this
  // answer and, once the callback is over, also appears in a fresh start-up script.
  intf->SetMaxValue(300);
  EXPECT_EQ(Opts()->GetMax(), 300);
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(ui.progressbar("option","max",300);)")) << answer;
  Callback(false);
  EXPECT_THAT(Bar->GetRenderScript(), HasSubstr("max:300"));
}

TEST_F(ProgressBarFixture, ResetPutsTheStripeBack) {
  Opts()->GetAnimation()->SetEnable(true);
  Opts()->GetAnimation()->GetPicture()->SetUrl("/img/a.gif");
  Opts()->SetValue(3);
  // Resetting the bar reaches down through its options to the animation and its picture, not just
  // to simple values such as the 3 set above.
  Bar->ResetJSonProps();
  EXPECT_FALSE(Opts()->GetAnimation()->GetEnable());
  EXPECT_EQ(Opts()->GetAnimation()->GetPicture()->GetUrl(), "");
  EXPECT_EQ(Opts()->GetValue(), 0);
}

TEST_F(ProgressBarFixture, OptionsOfSomethingElseRaiseInvalidCast) {
  rtl::TComponent owner(nullptr);
  // Creating the options under a plain component works; the owner's type is checked only when
  // ProgressBar() is called. As o is declared after owner, it is destroyed first, while its owner
  // still exists.
  std::unique_ptr<TIWZQJSon> o(
      TIWZQJSon::CreateSingle(TIWZQJQProgressBarOptions::StaticClass(), &owner, "JQProgressBarOptions"));
  EXPECT_THROW(static_cast<TIWZQJQProgressBarOptions*>(o.get())->ProgressBar(), rtl::EInvalidCast);
}

}  // namespace zqtest_progressbar
