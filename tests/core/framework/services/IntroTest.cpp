// The guided tour: its start-up script, its steps, the action scripts, the
// option setters of a callback and its server events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/web/IWServerControllerBase.h"
#include "tests/core/framework/ContextMenuTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqcm {

// Each test gets a new tour named Intro1 on the session's form, with no steps and default options.
// Its scripts use INTRO1_IntroObj for the browser object and INTRO1_init for the function that
// makes it.
class IntroFixture : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    Tour = rtl::Create<TIWZQJQIntro>(Form);
    Tour->SetName("Intro1");
  }
  TIWZQJQIntroControlList* Steps() { return Tour->GetJQIntroControlList(); }
  TIWZQJQIntro* Tour = nullptr;
};

TEST_F(IntroFixture, StartUpDefinesTheVariableAndTheInitFunction) {
  // The start-up script only declares the variable and the function, so the browser object stays
  // null until an action calls the init function.
  EXPECT_EQ(Tour->GetRenderScript(),
            "var INTRO1_IntroObj = null;function INTRO1_init(){INTRO1_IntroObj = introJs();"
            "INTRO1_IntroObj.setOptions({});}");
  EXPECT_EQ(Tour->GetPluginVersion(), "0.8.0");
}

TEST_F(IntroFixture, ActionScripts) {
  // Starting and going to a step make the browser object if it is still null. Exit and refresh act
  // only on an existing one, as there is nothing to leave or redraw before that.
  EXPECT_EQ(Tour->jsStart(), "if (!INTRO1_IntroObj) { INTRO1_init(); }INTRO1_IntroObj.start();");
  EXPECT_EQ(Tour->jsGoToStep(3), "if (!INTRO1_IntroObj) { INTRO1_init(); }INTRO1_IntroObj.goToStep(3);");
  EXPECT_EQ(Tour->jsExit(), "if (INTRO1_IntroObj) { INTRO1_IntroObj.exit(); }");
  EXPECT_EQ(Tour->jsRefresh(), "if (INTRO1_IntroObj) { INTRO1_IntroObj.refresh(); }");
  Tour->Start();
  EXPECT_EQ(Submitted(Tour), "if (!INTRO1_IntroObj) { INTRO1_init(); }INTRO1_IntroObj.start();");
  Callback(true);
  Tour->GoToStep(99);  // written unchanged
  Tour->Exit();
  // The goToStep script already ends with a semicolon and gets no second one. The exit script ends
  // with a brace, so joining adds the semicolon after it.
  EXPECT_EQ(Queued(Tour),
            "if (!INTRO1_IntroObj) { INTRO1_init(); }INTRO1_IntroObj.goToStep(99);"
            "if (INTRO1_IntroObj) { INTRO1_IntroObj.exit(); };");
  // The session is still in a callback but no longer processing it, so the refresh can't be
  // delivered and raises.
  Session.SetCallBackProcessing(false);
  EXPECT_THROW(Tour->Refresh(), EIWZQJQuery);
}

TEST_F(IntroFixture, StepsTable) {
  auto* edit = AddRegion<TIWZQCustomRegion>("Edit1");
  auto* drop = AddRegion<TDropDownDouble>("Drop1");
  Steps()->Add(edit, "Type here", jqipRight);
  // The step for this control points at #s2id_DROP1 and not at #DROP1. Bottom is the default
  // position, so no position member is written.
  Steps()->Add(drop, "", jqipBottom);
  Steps()->Add("myid", "By id", jqipTop);
  // The step is still written, with its text alone and no element member.
  Steps()->Add();  // neither control nor selector
  std::string script = Tour->GetRenderScript();
  EXPECT_EQ(script, R"(var INTRO1_IntroObj = null;function INTRO1_init(){INTRO1_IntroObj = introJs();)"
                    R"(INTRO1_IntroObj.setOptions({steps:[{position:"right",element:$("#EDIT1")[0],intro:"Type here"},)"
                    R"({element:$("#s2id_DROP1")[0],intro:""},{position:"top",element:$("#myid")[0],intro:"By id"},)"
                    R"({intro:""}]});})");
}

TEST_F(IntroFixture, ElementIdsAreStringLiterals) {
  // The id tries to end the string and add a call of its own. With its quote escaped, all of it
  // stays inside the literal.
  Steps()->Add(R"(x")[0];alert(1);//)", "t", jqipBottom);
  std::string script = Tour->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"(element:$("#x\")[0];alert(1);\/\/")[0])"));
}

TEST_F(IntroFixture, StepListKeepsOneStepPerControlOrId) {
  auto* edit = AddRegion<TIWZQCustomRegion>("Edit1");
  TIWZQJQIntroControl* first = Steps()->Add(edit, "a", jqipTop);
  // Adding a known control returns its existing step and overwrites the text and position, so no
  // second step appears.
  EXPECT_EQ(Steps()->Add(edit, "b", jqipLeft), first);
  EXPECT_EQ(first->GetIntroText(), "b");
  EXPECT_EQ(first->GetPosition(), jqipLeft);
  TIWZQJQIntroControl* byId = Steps()->Add("MyId", "c", jqipBottom);
  // Ids are matched without regard to case, so myid finds the step made for MyId.
  EXPECT_EQ(Steps()->Add("myid", "d", jqipBottom), byId);
  EXPECT_EQ(Steps()->ExistsByJQuerySelector("MYID"), byId);
  EXPECT_EQ(Steps()->GetCount(), 2);
  // Steps count from zero, and this is the second one.
  EXPECT_EQ(byId->GetStep(), 1);
  EXPECT_EQ(first->GetDisplayName(), "EDIT1");
  Steps()->Remove(edit);
  EXPECT_EQ(Steps()->GetCount(), 1);
  EXPECT_EQ(Steps()->ExistsByControl(edit), nullptr);
}

TEST_F(IntroFixture, FreedControlLeavesItsStepWithoutControl) {
  auto* edit = AddRegion<TIWZQCustomRegion>("Edit1");
  Steps()->Add(edit, "a", jqipTop);
  edit->Free();
  // The step itself survives, unlike a context menu's selector entry, and only its control
  // reference is cleared.
  ASSERT_EQ(Steps()->GetCount(), 1);
  EXPECT_EQ(Steps()->GetItem(0)->GetControl(), nullptr);
  EXPECT_EQ(Steps()->GetItem(0)->ElementSelector(), "");
}

TEST_F(IntroFixture, RegionIntroPropertyAddsAndRemovesItsStep) {
  auto* region = AddRegion<TIWZQCustomRegion>("Region1");
  region->SetIntro(Tour);
  ASSERT_EQ(Steps()->GetCount(), 1);
  // A step made through the region's property has no text of its own and gets the default one.
  EXPECT_EQ(Steps()->GetItem(0)->GetIntroText(), ZQDefaultIntroText);
  EXPECT_TRUE(Tour->ExistsByControl(region));
  region->SetIntro(nullptr);
  EXPECT_EQ(Steps()->GetCount(), 0);
}

TEST_F(IntroFixture, EventHandlersAreRegisteredByTheInitFunctionInMemberOrder) {
  TIWZQJQIntroEvents* events = Tour->GetJQIntroOptions()->GetEvents();
  // The handlers are set in the reverse of their expected order, so a script that followed the
  // order of setting would fail.
  events->GetOnAfterChange()->SetScript("function(targetElement){ b(); }");
  events->GetOnBeforeChange()->SetScript("function(targetElement){ a(); }");
  std::string script = Tour->GetRenderScript();
  std::size_t before = script.find("INTRO1_IntroObj.onbeforechange(function(targetElement){ a(); });");
  std::size_t after = script.find("INTRO1_IntroObj.onafterchange(function(targetElement){ b(); });");
  ASSERT_NE(before, std::string::npos) << script;
  ASSERT_NE(after, std::string::npos) << script;
  EXPECT_LT(before, after);
  // Handlers go out as calls on the object, so no events member may show up in the options
  // literal.
  EXPECT_THAT(script, Not(HasSubstr("events")));
  EXPECT_EQ(script.substr(script.size() - 1), "}");
}

TEST_F(IntroFixture, DebugInitFunctionHasOneStatementALine) {
  iw::TIWServerControllerBase controller;
  controller.SetJavaScriptDebug(true);
  Tour->GetJQIntroOptions()->SetShowBullets(false);
  Tour->GetJQIntroOptions()->GetEvents()->GetOnExit()->SetScript("function(){ done(); }");
  EXPECT_EQ(Tour->GetRenderScript(),
            "var INTRO1_IntroObj = null;\r\nfunction INTRO1_init(){\r\nINTRO1_IntroObj = introJs();\r\n"
            "INTRO1_IntroObj.setOptions({\r\n showBullets: false\r\n});\r\n"
            "INTRO1_IntroObj.onexit(function(){ done(); });\r\n}");
}

TEST_F(IntroFixture, ServerOnChangeIsReachedByItsPath) {
  THandlerLog log;
  TIWZQJSonFunc* onChange = Tour->GetJQIntroOptions()->GetEvents()->GetOnChange();
  onChange->SetOnEvent(TIWZQEvent(&log, &THandlerLog::OnEvent));
  // The path leads from the component to the function. The browser sends it back as ajaxevent, and
  // DoAjaxRequest uses it to find the handler.
  EXPECT_EQ(onChange->GetEventID(), "JQIntroOptions.Events.OnChange");
  std::string script = Tour->GetRenderScript();
  EXPECT_THAT(script, HasSubstr("INTRO1_IntroObj.onchange(function (targetElement){"));
  EXPECT_THAT(script, HasSubstr("ajaxevent=JQIntroOptions.Events.OnChange"));
  rtl::TStringList params;
  params.Add("ajaxevent=JQIntroOptions.Events.OnChange");
  Callback(true);
  Tour->DoAjaxRequest(&params);
  EXPECT_EQ(log.Calls, 1);
}

TEST_F(IntroFixture, OptionsChangedDuringACallbackSendSetOption) {
  Tour->GetJQIntroOptions()->SetNextLabel("Before");  // outside: into the init function
  EXPECT_THAT(Tour->GetRenderScript(), HasSubstr(R"(setOptions({nextLabel:"Before"}))"));
  // The page is rendered before the callback starts, so the answer below holds the later label and
  // not "Before".
  Page();
  Callback(true);
  Tour->GetJQIntroOptions()->SetNextLabel("Go \"on\"");
  EXPECT_EQ(Answer(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                     R"(<response><execute><![CDATA[if (!INTRO1_IntroObj) { INTRO1_init(); })"
                     R"(INTRO1_IntroObj.setOption("nextLabel","Go \"on\"");]]></execute></response>)");
}

TEST_F(IntroFixture, SwitchesChangedInOneCallbackGoOutInOneAnswer) {
  Page();
  Callback(true);
  Tour->GetJQIntroOptions()->SetExitOnEsc(false);
  Tour->GetJQIntroOptions()->SetShowBullets(false);
  // The setters send nothing by themselves. Both changes wait for the answer and share one execute
  // block, in the order exitOnEsc, showBullets, each with its own check that the object exists.
  EXPECT_EQ(Answer(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                     R"(<response><execute><![CDATA[if (!INTRO1_IntroObj) { INTRO1_init(); })"
                     R"(INTRO1_IntroObj.setOption("exitOnEsc",false); )"
                     R"(if (!INTRO1_IntroObj) { INTRO1_init(); })"
                     R"(INTRO1_IntroObj.setOption("showBullets",false);]]></execute></response>)");
}

TEST_F(IntroFixture, PageLinksTheLibraryAndItsStyleSheet) {
  std::string page = Page();
  EXPECT_THAT(page, HasSubstr("intro/intro.min.js"));
  EXPECT_THAT(page, HasSubstr("intro/introjs.min.css"));
  EXPECT_THAT(page, HasSubstr("var INTRO1_IntroObj = null;"));
}

}  // namespace zqcm
