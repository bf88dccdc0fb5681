// The star rating: the start-up literal with the click that stores the
// score, the hidden input and the picture folder, the posted score, the
// setters during a callback (score, read-only, other options), the enabled
// state, the actions, the target control and the default hints.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/basic/IWZQJQLabel.h"
#include "components/inputs/IWZQJQRating.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "tests/components/inputs/CheckBoxTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_rating {

using namespace zq;

namespace {

/// The literal of a new rating: the hidden input, the picture folder and the
/// click (the five default hints are the plugin's own).
constexpr const char* kBareLiteral =
    R"({targetScore:$("input[name=RT1_SCORE]"),path:"\/css\/rating\/images",)"
    R"(click:function (score,event){$.fn.raty.zqStoreScore(this,score);AddChangedControl("RT1_SCORE");}})";

}  // namespace

// Puts one rating named RT1 on the form of CheckBoxFixture, so that the tests can look for the id
// RT1 and the hidden input RT1_SCORE. Options go in through Opts(). What comes out is read either
// from the start-up script or, after Page() and Callback(true), from Answer(), which hands over
// the lines gathered since the last call. A test that skips Page() and Callback(true) sees only
// the start-up literal.
class RatingFixture : public zqtest_checkbox::CheckBoxFixture {
 protected:
  // The base comes first because the rating needs Form as owner and parent. The name follows at
  // once, as the element id and the input name are built from it.
  void SetUp() override {
    CheckBoxFixture::SetUp();
    Rt = rtl::Create<TIWZQJQRating>(Form);
    Rt->SetName("RT1");
    Rt->SetParent(Form);
  }
  TIWZQJQRatingOptions* Opts() { return Rt->GetJQRatingOptions(); }

  TIWZQJQRating* Rt = nullptr;
};

TEST_F(RatingFixture, ANewRatingStoresItsClickAndWritesTheInputAndThePictureFolder) {
  // The whole script is compared, so an option that began to write its default value would fail
  // here.
  EXPECT_EQ(Rt->GetRenderScript(), std::string("$(function(){$(\"#RT1\").raty(") + kBareLiteral + ");});");
  rtl::TStringList links;
  Rt->GetScriptLinks(&links);
  EXPECT_GE(links.IndexOf("rating/jquery.raty.min.js"), 0);
  // The switch belongs to no object and would reach into later tests. The checks up to its reset
  // are EXPECT, not ASSERT, so a failure still gets to the line that turns it off.
  ZQForceJavascriptDebug(true);
  // Emptied so that the next check sees only the links collected in debug mode.
  links.Clear();
  Rt->GetScriptLinks(&links);
  EXPECT_GE(links.IndexOf("rating/jquery.raty.js"), 0);
  // The teardown's parts (the container's own is empty) each end their line.
  EXPECT_EQ(Rt->GetPluginDestroyJs(), "\r\nif ($(\"#RT1\").data(\"raty\")) { $(\"#RT1\").raty(\"destroy\"); }\r\n");
  ZQForceJavascriptDebug(false);
  rtl::TStringList names;
  Rt->GetInputControlNames(&names);
  EXPECT_GE(names.IndexOf("RT1_SCORE"), 0);
  // The page gives the input to the browser.
  EXPECT_THAT(Page(), HasSubstr(R"(name="RT1_SCORE")"));
}

TEST_F(RatingFixture, OptionsAPathAndATargetGoIntoTheLiteral) {
  Opts()->SetHalf(true);
  Opts()->SetCancel(true);
  Opts()->SetScore(2.5);
  Opts()->SetCancelPlace(jqrocpRight);
  Opts()->GetRound()->SetDown(0.3);
  // A relative folder gets a leading slash, and each slash is escaped in the literal: img/stars
  // becomes \/img\/stars.
  Opts()->SetPath("img/stars");
  auto* label = rtl::Create<TIWZQJQLabel>(Form);
  label->SetName("HintLabel");
  label->SetParent(Form);
  // The target is written as a selector for the upper-case name, so HintLabel turns up as
  // #HINTLABEL.
  Opts()->SetTarget(label);
  const std::string script = Rt->GetRenderScript();
  for (const char* part : {"half:true", "cancel:true", "score:2.5", R"(cancelPlace:"right")", "round:{down:0.3}",
                           R"(path:"\/img\/stars")", R"(target:$("#HINTLABEL"))"})
    EXPECT_THAT(script, HasSubstr(part)) << script;
  // Text stays inside its literal.
  Opts()->SetCancelHint("</script>\"");
  // The slash of the closing tag is escaped as well as the quote; otherwise the hint could end the
  // page's script element.
  EXPECT_THAT(Rt->GetRenderScript(), HasSubstr(R"(cancelHint:"<\/script>\"")"));
  // Freeing the target clears it.
  label->Free();
  // The options only point at the label. Without this reset the next render would read a freed
  // control.
  EXPECT_EQ(Opts()->GetTarget(), nullptr);
  EXPECT_THAT(Rt->GetRenderScript(), Not(HasSubstr("target:")));
}

TEST_F(RatingFixture, APostedScoreWithAPointIsTakenAndOtherTextChangesNothing) {
  struct TCase {
    const char* Posted;
    double Before;
    double After;
  };
  // Only the point counts as decimal sign, so 3,5 is refused like abc. 1e400 is too large for a
  // double and INF is no score either; each leaves the 2 in place. Empty text is no error but the
  // cancel, and takes 4 down to 0.
  const TCase cases[] = {
      {"3.5", 0, 3.5}, {"4", 1, 4},   {"3,5", 2, 2},  {"abc", 2, 2}, {"1e400", 2, 2},
      {"INF", 2, 2},   {"2.75", 0, 2.75}, {"", 4, 0},  // a cancel posts an empty score
  };
  for (const TCase& c : cases) {
    // A starting score per row tells refused text from a reset: abc has to leave 2, not 0.
    Opts()->SetScore(c.Before);
    Rt->SetValueByName("RT1_SCORE", c.Posted);
    EXPECT_DOUBLE_EQ(Opts()->GetScore(), c.After) << c.Posted;
  }
  // The last row left 0, so a 1 taken under the foreign name would show.
  Rt->SetValueByName("RT2_SCORE", "1");
  EXPECT_DOUBLE_EQ(Opts()->GetScore(), 0);
}

TEST_F(RatingFixture, AClickPostsTheScoreToTheHandlerAndNothingComesBack) {
  Page();
  // No score posted here is negative, so -1 left over means the handler did not run.
  double seen = -1;
  // The handler reads the option itself, which proves that the posted score is stored before the
  // event is raised.
  Opts()->GetOnClick()->SetOnEvent(TIWZQEvent([&](rtl::TObject*, rtl::TStrings*) { seen = Opts()->GetScore(); }));
  auto request = Post({{"callback", "RT1.DoAjaxRequest"},
                       {"IW_FormName", "MAINFORM"},
                       {"RT1_SCORE", "4"},
                       {"IW_Changed", "RT1_SCORE"},
                       {"ajaxevent", "JQRatingOptions.OnClick"}});
  const std::string answer = Dispatch(*request, iw::TIWRequestKind::rkCallback);
  EXPECT_EQ(LastCode, 200) << answer;
  EXPECT_DOUBLE_EQ(seen, 4);
  // The browser already shows the clicked stars, so the posted score must not come back as a
  // setter.
  EXPECT_THAT(answer, Not(HasSubstr("raty("))) << answer;
}

TEST_F(RatingFixture, AServerHandlerKeepsTheStoringStepInFront) {
  Opts()->GetOnClick()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  const std::string script = Rt->GetRenderScript();
  // The match starts at the opening of the function, which pins the storing step to the front. The
  // hidden input has to be filled and marked as changed before the request leaves.
  EXPECT_THAT(script, HasSubstr(R"(click:function (score,event){$.fn.raty.zqStoreScore(this,score);AddChangedControl("RT1_SCORE");)"))
      << script;
  EXPECT_THAT(script, HasSubstr("ajaxevent=JQRatingOptions.OnClick")) << script;
}

TEST_F(RatingFixture, SettingTheScoreDuringACallbackMovesTheStars) {
  Page();
  Callback(true);
  Opts()->SetScore(4);
  EXPECT_THAT(Answer(), HasSubstr(R"(var $el=$("#RT1"); $el.raty("score", 4.00);)"));
  // Scores are sent with two decimals and rounded: 2.126 becomes 2.13, just as 4 became 4.00.
  Opts()->SetScore(2.126);
  EXPECT_THAT(Answer(), HasSubstr(R"($el.raty("score", 2.13);)"));
}

TEST_F(RatingFixture, DisablingLocksAndGreysTheRatingAndEnablingUndoesIt) {
  Page();
  Callback(true);
  Rt->SetEnabled(false);
  const std::string off = Answer();
  EXPECT_THAT(off, HasSubstr(R"(var $el=$("#RT1"); $el.raty("readOnly", true);)")) << off;
  EXPECT_THAT(off, HasSubstr(R"($("#RT1").addClass("ui-state-disabled");)")) << off;
  // Disabling works through the read-only option, so the option has to follow the enabled state.
  EXPECT_TRUE(Opts()->GetReadOnly());
  // Setting the same state again is no change and sends no plugin call.
  Rt->SetEnabled(false);
  EXPECT_THAT(Answer(), Not(HasSubstr("raty(")));
  Rt->SetEnabled(true);
  const std::string on = Answer();
  EXPECT_THAT(on, HasSubstr(R"($el.raty("readOnly", false);)")) << on;
  EXPECT_THAT(on, HasSubstr(R"($("#RT1").removeClass("ui-state-disabled");)")) << on;
  Callback(false);
  // A rating disabled before the page is shown starts locked and grey.
  Rt->SetEnabled(false);
  EXPECT_THAT(Element(Rt), HasSubstr("ui-state-disabled"));
  EXPECT_THAT(Rt->GetRenderScript(), HasSubstr("readOnly:true"));
}

TEST_F(RatingFixture, ANewScoreReachesAReadOnlyRating) {
  // Set before the page is rendered, so the browser starts with a locked rating.
  Opts()->SetReadOnly(true);
  Page();
  Callback(true);
  Opts()->SetScore(3);
  // The plugin ignores a score while locked: it is unlocked for it.
  EXPECT_THAT(Answer(),
              HasSubstr(R"(var $el=$("#RT1"); $el.raty("readOnly", false); $el.raty("score", 3.00); $el.raty("readOnly", true);)"));
  // Locked in the same callback: the score comes first.
  Opts()->SetReadOnly(false);
  // Called only to drop the pending unlock, so that the next answer holds just the two changes
  // that follow.
  Answer();
  Opts()->SetReadOnly(true);
  Opts()->SetScore(1);
  // The lock was set before the score, yet the score is sent between unlock and lock; after the
  // lock the plugin would ignore it.
  EXPECT_THAT(Answer(), HasSubstr(R"($el.raty("readOnly", false); $el.raty("score", 1.00); $el.raty("readOnly", true);)"));
}

TEST_F(RatingFixture, OtherOptionsStartThePluginAgainKeepingScoreAndLock) {
  Opts()->SetScore(2);
  Page();
  Callback(true);
  Opts()->SetNumber(10);
  // The text tries to close the string and the call. In the answer its quote and slashes are
  // escaped, so it stays a plain hint.
  Opts()->SetCancelHint("\");alert(1);//");
  const std::string answer = Answer();
  // The hint is sent before the number although it was set later. Lock and score follow the set
  // calls, because those start the plugin again and it would otherwise lose the 2.
  EXPECT_THAT(answer, HasSubstr(R"(var $el=$("#RT1"); $el.raty("set", { "cancelHint" : "\");alert(1);\/\/" } ); )"
                                R"($el.raty("set", { "number" : 10 } ); )"
                                R"($el.raty("readOnly", false); $el.raty("score", 2.00);)"))
      << answer;
  Opts()->SetPath("");
  Opts()->SetPath("img");
  EXPECT_THAT(Answer(), HasSubstr(R"($el.raty("set", { "path" : "\/img" } );)"));
}

TEST_F(RatingFixture, ActionsAndTheDestroyScript) {
  EXPECT_EQ(Rt->jsCancel(true), R"($("#RT1").raty("cancel", true);)");
  EXPECT_EQ(Rt->jsCancel(false), R"($("#RT1").raty("cancel", false);)");
  EXPECT_EQ(Rt->jsMove(3), R"($("#RT1").raty("move", 3);)");
  EXPECT_EQ(Rt->jsTriggerClick(2), R"($("#RT1").raty("click", 2);)");
  EXPECT_EQ(Rt->jsReload(), R"($("#RT1").raty("reload");)");
  EXPECT_EQ(Rt->jsDestroy(), R"(if ($("#RT1").data("raty")) { $("#RT1").raty("destroy"); })");
  // The teardown contains the text of jsDestroy, including its test for plugin data that skips an
  // element without a rating.
  EXPECT_THAT(Rt->GetPluginDestroyJs(), HasSubstr(Rt->jsDestroy()));
  Page();
  Callback(true);
  Rt->TriggerClick(2);
  Rt->Reload();
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#RT1").raty("click", 2);)")) << answer;
  EXPECT_THAT(answer, HasSubstr(R"($("#RT1").raty("reload");)")) << answer;
}

TEST_F(RatingFixture, HintsAreStoredOnlyWhenTheyDifferFromTheFiveWords) {
  EXPECT_FALSE(Opts()->IsHintsStored());
  TIWZQJSonSimpleArray* hints = Opts()->GetHints();
  // Position 4 is the last of the five words. One changed word makes the literal carry the whole
  // array.
  hints->Put(4, "great");
  EXPECT_TRUE(Opts()->IsHintsStored());
  EXPECT_THAT(Rt->GetRenderScript(), HasSubstr(R"(hints:["bad","poor","regular","good","great"])"));
  // The words themselves are compared, not a changed flag, so putting the old word back makes the
  // hints default again.
  hints->Put(4, "gorgeous");
  EXPECT_FALSE(Opts()->IsHintsStored());
  // Four of the five default words are still a difference.
  hints->Delete(4);
  EXPECT_TRUE(Opts()->IsHintsStored());
  Opts()->ResetProps();
  EXPECT_FALSE(Opts()->IsHintsStored());
  EXPECT_EQ(Opts()->GetHints()->GetCount(), 5);
}

TEST_F(RatingFixture, AResetClearsTheTarget) {
  auto* label = rtl::Create<TIWZQJQLabel>(Form);
  label->SetName("L1");
  label->SetParent(Form);
  Opts()->SetTarget(label);
  // The label stays alive here, so it is the reset that clears the target and not the label's end.
  Rt->ResetJSonProps();
  EXPECT_EQ(Rt->GetJQRatingOptions()->GetTarget(), nullptr);
}

}  // namespace zqtest_rating
