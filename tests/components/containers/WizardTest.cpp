// The step wizard: the start-up literal (start index, the store of the
// current step, the defaults left out, "dir" of the step changes), the
// queued actions, the browser files, the steps' markup and layout scripts,
// the active step moving off hidden and disabled steps, the order of steps,
// the posted current step, the server events, the "GetStep" data URL, step
// addresses, icons and the design page; the answers that keep the browser
// off disabled steps and take a removed step out of the server's list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/basic/IWZQJQButton.h"
#include "components/containers/IWZQJQWizard.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/web/IWHTTPReply.h"
#include "tests/platform/web/PageTestFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace zqtest_wizard {

using namespace zq;

namespace {

/// The literal of a wizard left at its defaults.
constexpr const char* kBareLiteral =
    R"({onStepChanged:function (event, currentIndex, priorIndex){ZQSetHiddenInputVal("W1_CURRSTEP",currentIndex);}})";

/// The head of every callback answer.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

/// The browser's move to the step at a position, as a click on its header
/// does (also to a step not reached yet): the wizard is `w`, the position `i`.
constexpr const char* kShowStep =
    R"(function(w,i){var s=w.data("state"),li=w.children(".steps").find("li").eq(i),a=li.children("a"),)"
    R"(was=li.hasClass("disabled");if(!s||!a.length||li.hasClass("current"))return;li.removeClass("disabled");)"
    R"(s.zqPaging=true;try{a.click();}finally{s.zqPaging=false;}if(was&&s.currentIndex!==i)li.addClass("disabled");})";

/// The guard bound on the wizard once a step is disabled: a move onto a
/// disabled step is refused; by the buttons, the keys or the server's
/// next/previous the wizard goes on to the next enabled step that way.
const std::string kGuard =
    std::string(R"($("#W1").off("beforeStepChanging.zqDisabledSteps").on("beforeStepChanging.zqDisabledSteps",)")
    + R"(function(e,from,to){var w=$(this),b=w.children(".content").children(".body"),)"
      R"(off=function(i){return i>=0&&i<b.length&&b.eq(i).hasClass("zq-step-disabled");};)"
      R"(if(e.result===false||!off(to))return;var s=w.data("state"),i=to;)"
      R"(if(s&&s.zqPaging)while(off(i))i+=to>from?1:-1;)"
      R"(setTimeout(function(){w.children(".steps").find("li").eq(from).removeClass("error");)"
      R"(if(i!==to&&i>=0&&i<b.length)()" + kShowStep + R"()(w,i);},0);return false;});)";

/// An answer of one script item.
std::string Executes(const std::string& AScript) {
  return kHead + "<response><execute><![CDATA[" + AScript + "]]></execute></response>";
}

/// The answer with nothing to do.
const std::string kNothing = kHead + "<response></response>";

}  // namespace

class WizardFixture : public iwtest::PageFixture {
 protected:
  void SetUp() override {
    iwtest::PageFixture::SetUp();
    Wiz = iwtest::AddControl<TIWZQJQWizard>(Form, Form, "W1", 10, 10, 400, 300);
    for (int i = 0; i < 5; ++i) {
      auto* step = rtl::Create<TIWZQJQWizardStep>(Form);
      step->SetName("Step" + std::to_string(i));
      step->SetWizard(Wiz);
      Steps.push_back(step);
    }
  }
  void TearDown() override {
    Callback(false);
    ZQForceJavascriptDebug(false);
    iwtest::PageFixture::TearDown();
  }
  void Callback(bool on) {
    Session->SetIsCallBack(on);
    Session->SetCallBackProcessing(on);
  }
  TIWZQJQWizardOptions* Opts() { return Wiz->GetJQWizardOptions(); }
  /// The wizard's element as its form renders it; the page's start-up
  /// procedure goes to `InitProc`, its style links to `Links`.
  std::string Element() {
    iw::TIWPageContext40 page(Session.get());
    iw::TIWContainerContext cc(Form, Session.get());
    iw::TIWCompContext* ctx = Form->RenderChild(Wiz, cc, &page);
    InitProc = page.GetInitProc();
    Links.clear();
    for (int i = 0; i < page.GetLinkFiles()->GetCount(); ++i) Links += page.GetLinkFiles()->Get(i) + "\n";
    return ctx && ctx->GetMLTag() ? ctx->GetMLTag()->Render() : std::string();
  }
  /// Runs the asynchronous updates and answers the callback response.
  std::string Answer() {
    iw::RenderAsyncUpdates(*Form);
    std::string r = Session->GetCallBackResponse().Render();
    Session->GetCallBackResponse().Clear();
    return r;
  }
  std::string Script() { return Wiz->GetRenderScript(); }

  TIWZQJQWizard* Wiz = nullptr;
  std::vector<TIWZQJQWizardStep*> Steps;
  std::string InitProc, Links;
};

// ---------------------------------------------------------------------------
// The start-up literal
// ---------------------------------------------------------------------------

TEST_F(WizardFixture, TheLiteralStoresTheCurrentStepAndOpensAtTheActiveVisibleStep) {
  Wiz->SetActiveStepIndex(0);
  EXPECT_EQ(Script(), std::string(R"($(function(){$("#W1").steps()") + kBareLiteral + ");});");
  // No active step writes no start either.
  Wiz->SetActiveStep(nullptr);
  EXPECT_THAT(Script(), Not(HasSubstr("startIndex")));
  // The third visible step: a hidden step before it does not count.
  Steps[1]->SetVisible(false);
  Wiz->SetActiveStepIndex(3);
  EXPECT_EQ(Wiz->GetActiveVisibleStepIndex(), 2);
  EXPECT_EQ(Script(), R"($(function(){$("#W1").steps({startIndex:2,onStepChanged:function (event, currentIndex, )"
                      R"(priorIndex){ZQSetHiddenInputVal("W1_CURRSTEP",currentIndex);}});});)");
}

TEST_F(WizardFixture, DefaultsStayOutAndOnlyChangedOptionsAreWritten) {
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQWizardOptions*)> Set;
    const char* Written;  // "" when nothing is written
  };
  const TCase cases[] = {
      {"cancel left on", [](auto* o) { o->SetEnableCancelButton(true); }, ""},
      {"cancel off", [](auto* o) { o->SetEnableCancelButton(false); }, "enableCancelButton:false"},
      {"vertical", [](auto* o) { o->SetStepsOrientation(jqwsoVertical); }, R"(stepsOrientation:"vertical")"},
      {"slide left", [](auto* o) { o->SetTransitionEffect(jqwteSlideLeft); }, R"(transitionEffect:"slideLeft")"},
      {"speed", [](auto* o) { o->SetTransitionEffectSpeed(400); }, "transitionEffectSpeed:400"},
      {"manual", [](auto* o) { o->SetManuallyNavigation(true); }, "manuallyNavigation:true"},
      {"label", [](auto* o) { o->GetLabels()->SetNext("Weiter"); }, R"(labels:{next:"Weiter"})"},
      {"all steps", [](auto* o) { o->SetEnableAllSteps(true); }, "enableAllSteps:true"},
  };
  for (const TCase& c : cases) {
    Wiz->ResetJSonProps();
    c.Set(Opts());
    const std::string script = Script();
    if (*c.Written)
      EXPECT_THAT(script, HasSubstr(c.Written)) << c.Name;
    else
      EXPECT_EQ(script, std::string(R"($(function(){$("#W1").steps()") + kBareLiteral + ");});") << c.Name;
  }
  // A label's text stays inside its literal.
  Opts()->GetLabels()->SetFinish("</script>\"done");
  EXPECT_THAT(Script(), HasSubstr(R"(finish:"<\/script>\"done")"));
}

TEST_F(WizardFixture, StepChangesSendTheirDirectionAndTheStoreStaysFirst) {
  auto handler = TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {});
  Opts()->GetOnStepChanging()->SetOnEvent(handler);
  Opts()->GetOnBeforeStepChanging()->SetOnEvent(handler);
  Opts()->GetOnStepChanged()->SetScript("function (event, currentIndex, priorIndex){alert(currentIndex);}");
  const std::string script = Script();
  for (const char* name : {"onStepChanging:function (event, currentIndex, newIndex){",
                           "onBeforeStepChanging:function (event, currentIndex, newIndex){"}) {
    const std::size_t at = script.find(name);
    ASSERT_NE(at, std::string::npos) << name << "\n" << script;
    const std::string body = script.substr(at, script.find("}", script.find("executeAjaxEvent", at)) - at);
    EXPECT_THAT(body, HasSubstr(R"(&dir="+encodeURIComponent((newIndex > currentIndex) ? "next" : "prev"))"))
        << body;
    EXPECT_THAT(body, HasSubstr("JQWizardOptions.On")) << body;
  }
  EXPECT_THAT(script, HasSubstr(R"(onStepChanged:function (event, currentIndex, priorIndex){)"
                                R"(ZQSetHiddenInputVal("W1_CURRSTEP",currentIndex);alert(currentIndex);)"));
}

TEST_F(WizardFixture, ActionsAreQueuedForTheCallbackAnswer) {
  EXPECT_EQ(Wiz->jsNext(), R"($("#W1").steps("next");)");
  EXPECT_EQ(Wiz->jsPrevious(), R"($("#W1").steps("previous");)");
  EXPECT_EQ(Wiz->jsFinish(), R"($("#W1").steps("finish");)");
  EXPECT_EQ(Wiz->jsRemove(2), R"($("#W1").steps("remove",2);)");
  Page();
  Callback(true);
  Wiz->Remove(2);
  Wiz->Next();
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#W1").steps("remove",2);)"));
  EXPECT_LT(answer.find(R"(steps("remove",2))"), answer.find(R"(steps("next"))"));
}

TEST_F(WizardFixture, ARemovedStepLeavesTheServersNumberingAsItLeavesTheBrowsers) {
  Page();
  Callback(true);
  Wiz->SetActiveStepIndex(1);
  Wiz->Remove(2);
  EXPECT_FALSE(Steps[2]->GetVisible());
  EXPECT_EQ(Wiz->GetActiveStepIndex(), 1);
  // The browser's third step is now the server's fourth.
  Wiz->SetValueByName("W1_CURRSTEP", "2");
  EXPECT_EQ(Wiz->GetJQActiveStep(), Steps[3]);
  // The plugin keeps its current step: so does the server; out of range: nothing.
  Wiz->Remove(2);
  Wiz->Remove(7);
  EXPECT_TRUE(Steps[3]->GetVisible());
  EXPECT_EQ(Wiz->GetVisibleStepCount(), 4);
}

TEST_F(WizardFixture, ChangingTheActiveStepDuringACallbackQueuesNothing) {
  Page();
  Callback(true);
  Wiz->SetActiveStepIndex(3);
  Wiz->SetActiveStep(Steps[1]);
  EXPECT_EQ(Wiz->GetActiveStepIndex(), 1);
  EXPECT_THAT(Answer(), Not(HasSubstr("steps(")));
}

TEST_F(WizardFixture, ScriptAndStyleFilesFollowTheThemeSwitchAndDebug) {
  struct TCase {
    bool Themed, Debug;
    const char* Script;
    const char* Sheet;
    const char* Core;
  };
  const TCase cases[] = {
      {true, false, "wizard/jquery.ui.steps.min.js", "wizard/jquery.steps.ui.min.css", "wizard/jquery.steps.core.min.css"},
      {true, true, "wizard/jquery.ui.steps.js", "wizard/jquery.steps.ui.css", "wizard/jquery.steps.core.css"},
      {false, false, "wizard/jquery.steps.min.js", "wizard/jquery.steps.min.css", "wizard/jquery.steps.core.min.css"},
      {false, true, "wizard/jquery.steps.js", "wizard/jquery.steps.css", "wizard/jquery.steps.core.css"},
  };
  for (const TCase& c : cases) {
    Wiz->SetJQueryUIThemeroller(c.Themed);
    ZQForceJavascriptDebug(c.Debug);
    rtl::TStringList links;
    Wiz->GetScriptLinks(&links);
    EXPECT_EQ(links.Get(links.GetCount() - 1), c.Script);
    Element();
    const std::size_t core = Links.find(c.Core);
    ASSERT_NE(core, std::string::npos) << Links;
    EXPECT_LT(core, Links.find(c.Sheet)) << Links;
  }
}

// ---------------------------------------------------------------------------
// Markup of the steps
// ---------------------------------------------------------------------------

TEST_F(WizardFixture, EachStepIsATitleAndABodyHoldingItsRegion) {
  Steps[0]->SetCaption("Address <1>");
  Wiz->SetActiveStepIndex(0);
  const std::string html = Element();
  // The region fills the wizard between the headers (50 pixels) and the
  // buttons (41).
  EXPECT_THAT(html, HasSubstr(R"(<h1>Address &lt;1&gt;</h1><div><div style="position:relative;overflow:hidden;)"
                              R"(border-style:double;border-width:1px;height:209px;width:400px;" name="STEP0" )"
                              R"(id="STEP0" class="ui-widget ui-widget-content ui-corner-all box-size-fix"></div></div>)"))
      << html;
  EXPECT_THAT(html, StartsWith(R"(<div style="position:absolute;left:10px;top:10px;width:400px;height:300px;)"
                               R"(border-style:none;" id="W1"><h1>)"));
  EXPECT_THAT(html, Not(HasSubstr("data-url")));
  // Five pairs in list order inside the wizard's element.
  std::size_t at = 0;
  for (int i = 0; i < 5; ++i) {
    at = html.find("id=\"STEP" + std::to_string(i) + "\"", at);
    EXPECT_NE(at, std::string::npos) << i;
  }
  // A coloured step's background stays in place.
  Steps[1]->SetColor(vcl::clRed);
  EXPECT_THAT(Element(), HasSubstr("background-attachment:fixed"));
}

TEST_F(WizardFixture, AnAjaxStepNamesItsDataUrlOutsideTheDesignerOnly) {
  Steps[2]->SetAjaxLoad(true);
  const std::string html = Element();
  const std::string url = Steps[2]->GetStepUrl();
  EXPECT_THAT(url, HasSubstr("/IWZQJQ/ID"));
  EXPECT_THAT(url, HasSubstr("ActionGetStep"));
  EXPECT_THAT(html, HasSubstr("<div data-url=\"" + url + "\" data-mode=\"async\"><div")) << html;
  // The address stays the same for every render.
  EXPECT_EQ(Steps[2]->GetStepUrl(), url);
  // An outside address is used as it is.
  Steps[3]->SetUrl("https://example.com/step.html");
  EXPECT_THAT(Element(), HasSubstr(R"(<div data-url="https://example.com/step.html" data-mode="async">)"));
  Steps[2]->SetDesigning(true);
  EXPECT_EQ(Steps[2]->GetStepUrl(), "");
}

TEST_F(WizardFixture, HiddenBodiesAreShownByTheirScriptsOnlyUnderTheFormLayout) {
  Wiz->SetActiveStepIndex(1);
  Element();
  EXPECT_THAT(InitProc, HasSubstr(R"($("#STEP0").parent().css("display","none");)"));
  EXPECT_THAT(InitProc, HasSubstr(R"($("#STEP0").parent().css("display","block");)"));
  EXPECT_THAT(InitProc, Not(HasSubstr(R"($("#STEP1").parent())")));
  auto* templ = rtl::Create<iw::TIWTemplateProcessorHTML>(Form);
  Wiz->SetLayoutMgr(templ);
  Element();
  EXPECT_THAT(InitProc, Not(HasSubstr(".parent().css(")));
}

TEST_F(WizardFixture, AHiddenActiveStepRendersForItsPageAndTheActiveStepMovesAfter) {
  Wiz->SetActiveStepIndex(2);
  Callback(true);
  Steps[2]->SetVisible(false);  // during a callback: the step stays active
  EXPECT_EQ(Wiz->GetActiveStepIndex(), 2);
  Callback(false);
  const std::string html = Element();
  EXPECT_THAT(html, HasSubstr("id=\"STEP2\""));
  // Restored hidden after the render, outside a callback: the first enabled
  // visible step (a hidden step has no place among them).
  EXPECT_FALSE(Steps[2]->GetVisible());
  EXPECT_EQ(Wiz->GetActiveStepIndex(), 0);
  // A hidden step that loads by AJAX is not rendered even when active.
  Steps[4]->SetAjaxLoad(true);
  Steps[4]->SetVisible(false);
  Wiz->SetActiveStep(Steps[4]);
  EXPECT_THAT(Element(), Not(HasSubstr("id=\"STEP4\"")));
}

// ---------------------------------------------------------------------------
// The active step
// ---------------------------------------------------------------------------

TEST_F(WizardFixture, ADisabledOrHiddenActiveStepHandsOnToTheNextEnabledVisibleStep) {
  struct TCase {
    const char* Name;
    std::vector<int> AlsoDisabled;
    int Expected;
  };
  const TCase cases[] = {
      {"the next one", {}, 3},
      {"the one after", {3}, 4},
      {"back to the first", {3, 4}, 0},
      {"the first enabled before", {0, 3, 4}, 1},
      {"none left", {0, 1, 3, 4}, -1},
  };
  for (const TCase& c : cases) {
    for (auto* s : Steps) s->SetEnabled(true);
    for (int i : c.AlsoDisabled) Steps[static_cast<std::size_t>(i)]->SetEnabled(false);
    Wiz->SetActiveStepIndex(2);
    Steps[2]->SetEnabled(false);
    EXPECT_EQ(Wiz->GetActiveStepIndex(), c.Expected) << c.Name;
  }
  // Hiding the active step outside a callback: the first enabled visible
  // step (a hidden step has no place among them).
  for (auto* s : Steps) s->SetEnabled(true);
  Steps[0]->SetEnabled(false);
  Wiz->SetActiveStepIndex(3);
  Steps[3]->SetVisible(false);
  EXPECT_EQ(Wiz->GetActiveStepIndex(), 1);
  // A step that is not active changes nothing.
  Steps[4]->SetEnabled(false);
  EXPECT_EQ(Wiz->GetActiveStepIndex(), 1);
}

TEST_F(WizardFixture, StepsMoveInTheListAndLoadedPutsThemWhereTheFormFileSaid) {
  Steps[4]->SetStepIndex(0);
  EXPECT_EQ(Wiz->GetStep(0), Steps[4]);
  EXPECT_EQ(Steps[0]->GetStepIndex(), 1);
  // Out of range and its own place change nothing.
  Wiz->SetStepIndex(Steps[0], 5);
  Wiz->SetStepIndex(Steps[0], -1);
  Wiz->SetStepIndex(Steps[0], 1);
  EXPECT_EQ(Steps[0]->GetStepIndex(), 1);
  EXPECT_THROW(Wiz->GetStep(5), rtl::EListError);
  EXPECT_THROW(Wiz->GetStep(-1), rtl::EListError);
  // Read from a form file: positions are remembered, then applied in order.
  for (auto* s : Steps) s->SetStateFlag(rtl::csLoading, true);
  const int wanted[] = {3, 1, 4, 0, 2};
  for (std::size_t i = 0; i < Steps.size(); ++i) Steps[i]->SetStepIndex(wanted[i]);
  EXPECT_EQ(Steps[0]->GetStepIndex(), 1);  // nothing moved yet
  Wiz->Loaded();
  for (std::size_t i = 0; i < Steps.size(); ++i) EXPECT_EQ(Steps[i]->GetStepIndex(), wanted[i]) << i;
  for (auto* s : Steps) s->SetStateFlag(rtl::csLoading, false);
}

TEST_F(WizardFixture, APostedCurrentStepMovesTheActiveStepAndOtherTextIsIgnored) {
  Steps[1]->SetVisible(false);
  struct TCase {
    const char* Posted;
    int Before, After;
  };
  const TCase cases[] = {
      {"2", 0, 3}, {"0", 4, 0}, {"x", 2, 2}, {"", 2, 2}, {"1.5", 2, 2}, {"9", 2, -1}, {"-1", 2, -1}, {" 3", 0, 0}, {"0x2", 4, 4},
  };
  for (const TCase& c : cases) {
    Wiz->SetActiveStepIndex(c.Before);
    Wiz->SetValueByName("W1_CURRSTEP", c.Posted);
    EXPECT_EQ(Wiz->GetActiveStepIndex(), c.After) << "\"" << c.Posted << "\"";
  }
  rtl::TStringList names;
  Wiz->GetInputControlNames(&names);
  EXPECT_GE(names.IndexOf("W1_CURRSTEP"), 0);
  // A full post with a position does the same.
  Wiz->SetActiveStepIndex(0);
  Wiz->Submit("1");
  EXPECT_EQ(Wiz->GetActiveStepIndex(), 2);
  Wiz->Submit("next");
  EXPECT_EQ(Wiz->GetActiveStepIndex(), 2);
}

TEST_F(WizardFixture, AStepChangeReachesItsHandlerWithTheDirection) {
  Page();
  std::string dir;
  int active = -2;
  Opts()->GetOnStepChanging()->SetOnEvent(TIWZQEvent([&](rtl::TObject*, rtl::TStrings* AParams) {
    dir = AParams->GetValues("dir");
    active = Wiz->GetActiveStepIndex();
  }));
  auto request = Post({{"callback", "W1.DoAjaxRequest"},
                       {"IW_FormName", "MAINFORM"},
                       {"W1_CURRSTEP", "2"},
                       {"IW_Changed", "W1_CURRSTEP"},
                       {"ajaxevent", "JQWizardOptions.OnStepChanging"},
                       {"dir", "next"}});
  const std::string answer = Dispatch(*request, iw::TIWRequestKind::rkCallback);
  EXPECT_EQ(LastCode, 200) << answer;
  EXPECT_EQ(dir, "next");
  EXPECT_EQ(active, 2);
}

// ---------------------------------------------------------------------------
// Step content, address, caption and icon
// ---------------------------------------------------------------------------

TEST_F(WizardFixture, TheDataUrlAnswersTheStepsRegionAsHtml) {
  Steps[2]->SetAjaxLoad(true);
  Page();
  iw::THttpReply reply;
  Steps[2]->UrlHandler("GetStep", nullptr, nullptr, &reply);
  EXPECT_EQ(reply.GetContentType(), "text/html; charset=utf-8");
  EXPECT_THAT(reply.GetText(), HasSubstr("id=\"STEP2\""));
  EXPECT_THAT(reply.GetText(), Not(HasSubstr("<h1>")));
  // The fragment goes into the step's body as it is: no display lines of its own.
  EXPECT_THAT(reply.GetText(), Not(HasSubstr(".parent().css(")));
  EXPECT_TRUE(Steps[2]->GetContentLoaded());
  // Every full render forgets it.
  Element();
  EXPECT_FALSE(Steps[2]->GetContentLoaded());
}

TEST_F(WizardFixture, ARelativeUrlBecomesTheRequestsFullUrl) {
  Page();
  Opts()->GetOnStepChanging()->SetOnEvent(
      TIWZQEvent([&](rtl::TObject*, rtl::TStrings*) { Steps[0]->SetUrl("/files/step.html"); }));
  Steps[0]->SetUrl("https://example.com/a");
  EXPECT_EQ(Steps[0]->GetUrl(), "https://example.com/a");
  auto request = Post({{"callback", "W1.DoAjaxRequest"},
                       {"IW_FormName", "MAINFORM"},
                       {"ajaxevent", "JQWizardOptions.OnStepChanging"}});
  Dispatch(*request, iw::TIWRequestKind::rkCallback);
  EXPECT_THAT(Steps[0]->GetUrl(), StartsWith("http"));
  EXPECT_THAT(Steps[0]->GetUrl(), testing::EndsWith("/files/step.html"));
  EXPECT_THAT(Steps[0]->GetUrl(), Not(HasSubstr("//files")));
  // A load address clears it.
  Steps[0]->SetLoadUrl("other.html");
  EXPECT_EQ(Steps[0]->GetUrl(), "");
  // In the designer the value is ignored.
  Form->SetDesigning(true);
  Steps[1]->SetUrl("x.html");
  EXPECT_EQ(Steps[1]->GetUrl(), "");
  Form->SetDesigning(false);
}

TEST_F(WizardFixture, CaptionsAndNames) {
  TIWZQJQWizardStep* s = Steps[3];
  EXPECT_EQ(s->GetCaption(), "Step3");  // the name, given while the caption was empty
  s->SetCaption("");
  EXPECT_EQ(s->GetCaption(), "");
  s->SetDesigning(true);
  EXPECT_EQ(s->GetCaption(), "Step 4");
  s->SetDesigning(false);
  s->SetCaption("Payment");
  s->SetName("PayStep");
  EXPECT_EQ(s->GetCaption(), "Payment");
  EXPECT_EQ(s->GetStepCaption(), "Payment");
  EXPECT_EQ(s->GetStepName(), "PayStep");
}

TEST_F(WizardFixture, IconsShowFromTheFirstRenderAndFollowChangesInACallback) {
  EXPECT_EQ(Steps[0]->GetImageIndex(), -1);
  EXPECT_FALSE(Steps[0]->HasIcon());
  Steps[0]->SetImageIndex(2);
  ASSERT_TRUE(Steps[0]->HasIcon());
  EXPECT_TRUE(Steps[0]->GetIcon()->HasPicture());
  EXPECT_EQ(Steps[0]->GetImageIndex(), 2);
  Steps[0]->SetImageIndex(-5);
  EXPECT_EQ(Steps[0]->GetImageIndex(), -1);

  TIWZQJQWizardStepIcon* icon = Steps[1]->GetIcon();
  icon->SetUIIcon("ui-icon-home");
  const std::string refresh =
      R"(var $tabIconSpan = $("#STEP1_A").find("span.zq-icon");if ($tabIconSpan.length == 0) {)"
      R"($tabIconSpan = $("<span></span>").prependTo($("#STEP1_A"));})"
      R"($tabIconSpan.attr("class","zq-icon ui-icon ui-icon-home").attr("style","display:inline-block; float:left;");)";
  EXPECT_EQ(icon->RefreshSpanElementJS(), refresh);
  EXPECT_THAT(Script(), HasSubstr(refresh));
  icon->SetIconPos(jqtipRight);
  icon->GetIconStyle()->SetIWStyle("color:red");
  EXPECT_EQ(icon->GetSpanStyle(), "display:inline-block; float:right;color:red;");
  // Text stays in its literal.
  icon->SetUIIcon("a\" onclick=\"x");
  EXPECT_THAT(icon->RefreshSpanElementJS(), HasSubstr(R"(attr("class","zq-icon ui-icon a\" onclick=\"x"))"));
  // During a callback a new icon goes to the browser.
  Page();
  Callback(true);
  icon->SetUIIcon("ui-icon-star");
  EXPECT_THAT(Answer(), HasSubstr(R"(attr("class","zq-icon ui-icon ui-icon-star"))"));
}

// ---------------------------------------------------------------------------
// Disabled and removed steps: what the browser is told
// ---------------------------------------------------------------------------

/// The wizard beside a button whose click runs the change a test sets; a
/// click may carry the browser's report of its current step.
class WizardAnswerFixture : public WizardFixture {
 protected:
  void SetUp() override {
    WizardFixture::SetUp();
    auto* button = iwtest::AddControl<TIWZQJQButton>(Form, Form, "Btn");
    button->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) {
      if (Change) Change();
    }));
  }
  /// The answer of a click whose handler runs `AChange`; `APosted`, when
  /// given, is the current step the browser posts with it.
  std::string Click(std::function<void()> AChange, const char* APosted = nullptr) {
    Change = std::move(AChange);
    std::vector<std::pair<std::string, std::string>> fields = {{"callback", "BTN.DoAjaxRequest"},
                                                               {"ajaxevent", "JQButtonOptions.OnClick"}};
    if (APosted) {
      fields.emplace_back("W1_CURRSTEP", APosted);
      fields.emplace_back("IW_Changed", "W1_CURRSTEP");
    }
    auto rq = Post(fields);
    return Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  }
  std::function<void()> Change;
};

TEST_F(WizardAnswerFixture, ADisabledStepIsMarkedInTheBrowserWhichKeepsOffIt) {
  // Disabled before the page: the start-up script marks its body and binds
  // the guard once the plugin has made the wizard.
  Steps[2]->SetEnabled(false);
  Steps[4]->SetEnabled(false);
  EXPECT_EQ(Script(), std::string(R"($(function(){$("#W1").steps()") + kBareLiteral + ");" +
                          R"($("#STEP2").parent().addClass("zq-step-disabled");)" +
                          R"($("#STEP4").parent().addClass("zq-step-disabled");)" + kGuard + "});");
  Steps[4]->SetEnabled(true);
  Steps[2]->SetEnabled(true);
  Page();
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    std::string Answer;
  };
  const TCase cases[] = {
      {"disabled in a callback (the check box of an order's express delivery)",
       [this] { Steps[2]->SetEnabled(false); },
       kHead + R"(<response><execute><![CDATA[$("#STEP2").parent().addClass("zq-step-disabled");)" + kGuard +
           R"(]]></execute><control id="STEP2" type="IWREGION"><prop name="disabled" value="true"/></control>)"
           R"(</response>)"},
      {"enabled again: the mark goes, the guard stays bound and lets it pass",
       [this] { Steps[2]->SetEnabled(true); },
       kHead + R"(<response><execute><![CDATA[$("#STEP2").parent().removeClass("zq-step-disabled");]]>)"
               R"(</execute><control id="STEP2" type="IWREGION"><prop name="disabled" value="false"/></control>)"
               R"(</response>)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Click(c.Change), c.Answer);
  }
  EXPECT_EQ(Click(nullptr), kNothing);
}

TEST_F(WizardAnswerFixture, APostedPositionOfADisabledStepIsNotTaken) {
  Steps[2]->SetEnabled(false);
  Page();
  struct TCase {
    const char* Name;
    const char* Posted;
    int Before, After;
    std::string Answer;
  };
  const auto show = [](int AIndex) {
    return Executes("(" + std::string(kShowStep) + R"()($("#W1"),)" + std::to_string(AIndex) + ");");
  };
  const TCase cases[] = {
      {"the disabled step: the server stays on its step and the browser goes back there", "2", 1, 1, show(1)},
      {"the disabled step without an active one: the next enabled step", "2", -1, 3, show(3)},
      {"an enabled step is the browser's", "3", 1, 3, kNothing},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Wiz->SetActiveStepIndex(c.Before);
    EXPECT_EQ(Click(nullptr, c.Posted), c.Answer);
    EXPECT_EQ(Wiz->GetActiveStepIndex(), c.After);
  }
}

TEST_F(WizardAnswerFixture, ARemovedStepLeavesTheServersListAndTheCurrentStepStays) {
  Wiz->SetActiveStep(Steps[3]);
  Page();
  struct TCase {
    const char* Name;
    int Removed;
    bool Answered;
    int ActiveAfter, StepsAfter;
    std::string Answer;
  };
  const TCase cases[] = {
      {"a step before the current one: the current one moves down a place, in the input too", 2, true, 2, 4,
       Executes(R"($("#W1").steps("remove",2);ZQSetHiddenInputVal("W1_CURRSTEP",2);)")},
      {"the current step stays, in the browser as on the server", 2, false, 2, 4, kNothing},
      {"a step after the current one", 3, true, 2, 3, Executes(R"($("#W1").steps("remove",3);)")},
      {"no such step", 7, false, 2, 3, kNothing},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    bool removed = !c.Answered;
    EXPECT_EQ(Click([&] { removed = Wiz->Remove(c.Removed); }), c.Answer);
    EXPECT_EQ(removed, c.Answered);
    EXPECT_EQ(Wiz->GetActiveStepIndex(), c.ActiveAfter);
    EXPECT_EQ(Wiz->GetStepCount(), c.StepsAfter);
  }
  EXPECT_EQ(Wiz->GetJQActiveStep(), Steps[3]);
  EXPECT_EQ(Steps[2]->GetJQWizard(), nullptr);
  EXPECT_FALSE(Steps[2]->GetVisible());
}

// ---------------------------------------------------------------------------
// Design time
// ---------------------------------------------------------------------------

TEST_F(WizardFixture, TheDesignPageShowsTheSheetsAndEveryStepsTitle) {
  Wiz->SetDesigning(true);
  for (auto* s : Steps) s->SetDesigning(true);
  Steps[1]->SetCaption("Options");
  iw::TIWHTMLTagPtr sheets = iw::TIWHTMLTag::CreateTag("");
  const std::string html = Wiz->RenderDesignHTML(sheets.get())->Render();
  EXPECT_THAT(html, HasSubstr(R"(<link rel="stylesheet" type="text/css" media="screen" href="css/wizard/jquery.steps.core.min.css">)"));
  EXPECT_THAT(html, HasSubstr(R"(href="css/wizard/jquery.steps.ui.min.css">)"));
  EXPECT_THAT(html, HasSubstr(R"(<h1 id="W1-1">Options</h1><div id="STEP1" style="height:)"));
  EXPECT_THAT(html, HasSubstr(R"(<h1 id="W1-0">Step0</h1>)"));
  std::string message;
  bool ask = true;
  auto* other = rtl::Create<TIWZQJQWizard>(Form);
  EXPECT_FALSE(Wiz->AcceptDesignTimeControlWithin(other, message, ask));
  EXPECT_EQ(message, "Only Steps are accepted inside Wizard!");
  EXPECT_FALSE(ask);
  EXPECT_TRUE(Wiz->AcceptDesignTimeControlWithin(Steps[0], message, ask));
  // The design interface adds a named, active step.
  IIWZQJQWizardDesign* design = Wiz;
  IIWZQJQWizardStepDesign* added = design->AddNew();
  EXPECT_EQ(added->GetStepName(), "IWZQWizardStep1");
  EXPECT_EQ(design->GetActiveStep(), added);
  EXPECT_EQ(design->GetStepCount(), 6);
  EXPECT_EQ(added->GetWizard(), design);
}

}  // namespace zqtest_wizard

namespace zqtest_wizard {

TEST_F(WizardFixture, FreeingStepsOrTheWizardLeavesNothingBehind) {
  // A freed active step hands the wizard the step before it; the first one leaves none.
  Wiz->SetActiveStepIndex(3);
  Steps[3]->Free();
  EXPECT_EQ(Wiz->GetJQActiveStep(), Steps[2]);
  EXPECT_EQ(Wiz->GetStepCount(), 4);
  Wiz->SetActiveStepIndex(0);
  Steps[0]->Free();
  EXPECT_EQ(Wiz->GetJQActiveStep(), nullptr);
  EXPECT_EQ(Wiz->GetStep(0), Steps[1]);
  // The wizard first: its steps go with it, and the data URL of a step with them.
  Steps[2]->SetAjaxLoad(true);
  const int actions = ZQJQMapEventCount();
  EXPECT_THAT(Steps[2]->GetStepUrl(), HasSubstr("ActionGetStep"));
  EXPECT_EQ(ZQJQMapEventCount(), actions + 1);
  Wiz->Free();
  EXPECT_EQ(ZQJQMapEventCount(), actions);
  EXPECT_EQ(Form->FindComponent("Step4"), nullptr);
  EXPECT_EQ(Form->FindComponent("W1"), nullptr);
}

}  // namespace zqtest_wizard
