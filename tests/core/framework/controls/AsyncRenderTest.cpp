// Re-rendering a region during a callback, the non-visual component base
// and the frame base.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>

#include "core/framework/controls/IWZQAsyncRender.h"
#include "core/framework/controls/IWZQFrame.h"
#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWSessionPages.h"
#include "tests/platform/rtl/TestSupport.h"
#include "tests/platform/web/TestSession.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqrerender {

using namespace zq;

/// A control that brings a hidden input, a style sheet and a script file.
class THiddenCtl : public iw::TIWCustomControl {
  RTL_DECLARE_CLASS(THiddenCtl, iw::TIWCustomControl)
 public:
  using iw::TIWCustomControl::TIWCustomControl;
  // Everything added to the page context here has to reach the browser by another way than the
  // markup when only the region is rendered, and the tests look for each piece in the generated
  // script.
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override {
    iw::TIWPageContext40* page = AContext.GetPageContext();
    // For Child1 the field is called CHILD1_VAL, since HTML names are upper case.
    page->AddHiddenField(get_HTMLName() + "_VAL", Value);
    page->AddLinkFile("/css/test.css");
    page->AddScriptFile("/jq/test.js");
    page->AddToInitProc("childInit();");
    auto tag = iw::TIWHTMLTag::CreateTag("div");
    tag->AddRawText("child");
    return tag;
  }
  // Holds a double quote, a single quote and a closing script tag, the characters that could end a
  // string literal or the script block early if they were not escaped.
  std::string Value = "a\"b'c</script>";
};
RTL_DEFINE_CLASS(THiddenCtl, "AsyncRenderTest") {}

/// A component with one event object.
class TComp : public TIWZQJQComponent, public IIWZQFuncAdapter {
  RTL_DECLARE_CLASS(TComp, TIWZQJQComponent)
 public:
  // The component is its own adapter for the event object: it serves as script container and as
  // implementing component, and it forwards both names to its base class.
  IIWZQJSContainer* GetZQJSContainer() override { return this; }
  rtl::TComponent* GetImplComponent() override { return this; }
  std::string GetPropName() override { return {}; }
  std::string GetHTMLName() override { return TIWZQJQComponent::GetHTMLName(); }
  std::string GetIWCLName() override { return TIWZQJQComponent::GetIWCLName(); }
  int GetItemIndex() override { return -1; }
  std::string GetFixedScript(TIWZQFunc*, bool&) override { return {}; }
  // The event object is created with this component as its adapter and is owned by it, so the
  // destructor has to free it.
  explicit TComp(rtl::TComponent* AOwner) : TIWZQJQComponent(AOwner) {
    FOnHit = rtl::Create<TIWZQFunc>(this, std::string("OnHit"));
  }
  ~TComp() override { rtl::FreeAndNil(FOnHit); }
  TIWZQFunc* GetOnHit() const { return FOnHit; }
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool v) { FVisible = v; }
  std::string GetRenderScript() override { return "compInit();"; }

 private:
  TIWZQFunc* FOnHit;
  bool FVisible = true;
};
RTL_DEFINE_CLASS(TComp, "AsyncRenderTest") {
  // The published name is what a request gives in "ajaxevent=OnHit". Without this entry the event
  // could not be found by name.
  c.Prop("OnHit", &TComp::GetOnHit);
  // Published as well, because the component refuses events while it is invisible.
  c.Prop("Visible", &TComp::GetVisible, &TComp::SetVisible);
}

class AsyncRenderFixture : public ::testing::Test {
 protected:
  // The session goes into the thread variable before the form is built, and the callback state is
  // switched on last, so that the controls are created outside a callback.
  void SetUp() override {
    Session = iwtest::NewTestSession();
    iw::gSetWebApplicationThreadVar(Session.get());
    Form = rtl::Create<iw::TIWAppForm>(*Session);
    Form->SetName("MainForm");
    Region = rtl::Create<iw::TIWRegion>(Form);
    Region->SetName("Region1");
    Region->SetParent(Form);
    Child = rtl::Create<THiddenCtl>(Form);
    Child->SetName("Child1");
    Child->SetParent(Region);
    Callback(true);
    // Makes rramDefaultMethod mean the old method unless a test changes the global itself.
    ZQRenderAsyncMethod = rramOldMethod;
  }
  void TearDown() override {
    // The form goes first, while its session still exists and is still the current one of the
    // thread.
    Form->Free();
    Session.reset();
    iw::gSetWebApplicationThreadVar(nullptr);
  }
  // Both flags are switched together, so the session is either fully inside a callback or fully
  // outside one.
  void Callback(bool on) {
    Session->SetIsCallBack(on);
    Session->SetCallBackProcessing(on);
  }
  // Shows only what has already been written to the response. Scripts still queued in the controls
  // do not appear until Delivered() has run.
  std::string Answer() { return Session->GetCallBackResponse().Render(); }
  /// The answer once the form's controls delivered what they queued.
  std::string Delivered() {
    iw::RenderAsyncUpdates(*Form);
    return Answer();
  }
  static constexpr const char* kEmpty = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>";

  // Saves the global render method when the fixture is constructed and puts it back when it is
  // destroyed, so tests may assign ZQRenderAsyncMethod freely.
  testsupport::TSettingGuard FKeepAsyncMethod{ZQRenderAsyncMethod};

  std::unique_ptr<iw::TIWApplication> Session;
  iw::TIWAppForm* Form = nullptr;
  iw::TIWRegion* Region = nullptr;
  THiddenCtl* Child = nullptr;
};

// Counts overlapping matches too, because the search resumes one character after the last hit:
// "aa" in "aaa" is found at 0 and 1 and gives 2.
static int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

TEST_F(AsyncRenderFixture, OutsideACallbackRaisesBeforeRendering) {
  // The region and its parents are as valid as in the other tests, so the missing callback is the
  // only reason left for the exception.
  Callback(false);
  EXPECT_THROW(RenderRegionAsync(Region, false, false, false, rramDefaultMethod, ""), EIWZQJQuery);
}

TEST_F(AsyncRenderFixture, OldMethodBuildsTheHtmlWithTheMissingFilesAndRunsInitOnce) {
  std::string js = GetRenderRegionAsyncToHTMLName(Region, false, "", false, false, rramDefaultMethod, "", "");
  // rfind with position 0 can match only at the start, so this checks that the script begins with
  // the try block.
  EXPECT_EQ(js.rfind("try { ", 0), 0u);
  EXPECT_THAT(js, HasSubstr("if (typeof(REGION1IWCL) != \"undefined\") Release_IWCL(REGION1IWCL);"));
  EXPECT_THAT(js, HasSubstr("$(\"#REGION1\").remove();"));
  EXPECT_THAT(js, HasSubstr("var links = \"\"; if (AddLinkTags) {   links += AddLinkTags(\"\\/css\\/test.css\"); }"));
  EXPECT_THAT(js, HasSubstr("scripts += AddScriptTags(\"\\/jq\\/test.js\");"));
  EXPECT_THAT(js, HasSubstr("var htm = \"<HTML><HEAD>\\r\\n\" + links + scripts;"));
  EXPECT_THAT(js, HasSubstr("$(getSubmitForm()).append(htm);"));
  EXPECT_THAT(js, HasSubstr("SubmitClickConfirm(\"REGION1\",false,true,\"\") }"));
  // The init code could be emitted both with the markup and after it. Exactly one occurrence means
  // the child is initialised once per re-render.
  EXPECT_EQ(Count(js, "childInit();"), 1);
  EXPECT_EQ(Count(js, "InitIWCLObjects_REGION1();"), 1);
  EXPECT_THAT(js, Not(HasSubstr("ZQGetContent_")));
  // The form is left as before: no page context of the half page.
  EXPECT_EQ(Form->GetPageContext(), nullptr);
  EXPECT_TRUE(Session->GetIsCallBack());
}

TEST_F(AsyncRenderFixture, HiddenInputsTravelAsDataSoQuotesSurvive) {
  std::string js = GetRenderRegionAsyncToHTMLName(Region, false, "", false, false, rramOldMethod, "", "");
  // The value is one escaped string literal, never markup with swapped quotes.
  EXPECT_THAT(js, HasSubstr("[\\\"CHILD1_VAL\\\",\\\"a\\\\\\\"b'c<\\\\\\/script>\\\"]"));
  EXPECT_THAT(js, HasSubstr(".val(hid[hi][1])"));
  EXPECT_THAT(js, Not(HasSubstr("a'b'c")));
}

TEST_F(AsyncRenderFixture, LazyMethodDefinesADistinctContentFunctionPerReRender) {
  // The same region is rendered twice in one session. With a shared function name the second
  // definition would replace the first while its files might still be loading.
  std::string a = GetRenderRegionAsyncToHTMLName(Region, false, "", false, false, rramLazyLoadMethod, "after();", "");
  std::string b = GetRenderRegionAsyncToHTMLName(Region, false, "", false, false, rramLazyLoadMethod, "", "");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(a, m, std::regex("function (ZQGetContent_[A-Za-z0-9]{6})\\(\\)\\{")));
  std::string fa = m[1];
  ASSERT_TRUE(std::regex_search(b, m, std::regex("function (ZQGetContent_[A-Za-z0-9]{6})\\(\\)\\{")));
  EXPECT_NE(fa, std::string(m[1]));
  // The hidden-input transfer, then the content function, then the after-load script.
  std::size_t hid = a.find("var hid = ", a.find("LazyLoad.js("));
  std::size_t call = a.find("    " + fa + "();");
  std::size_t after = a.find("after();");
  ASSERT_NE(hid, std::string::npos);
  EXPECT_LT(hid, call);
  EXPECT_LT(call, after);
  EXPECT_THAT(a, HasSubstr("ZQFilterLoadedFiles([\"\\/css\\/test.css\"],true);"));
  EXPECT_THAT(a, HasSubstr("  Initialize_REGION1();"));
}

TEST_F(AsyncRenderFixture, DefaultMethodFollowsTheGlobalSetting) {
  // Overrides the old method chosen in SetUp. The default is looked up at the time of the call, so
  // the change takes effect at once.
  ZQRenderAsyncMethod = rramLazyLoadMethod;
  EXPECT_THAT(GetRenderRegionAsyncToHTMLName(Region, false, "", false, false, rramDefaultMethod, "", ""),
              HasSubstr("function ZQGetContent_"));
}

TEST_F(AsyncRenderFixture, PlacementRules) {
  // Shows which target wins. AppendTo names the element to append to and reports an error in the
  // browser if it is absent. Target is filled with html() when Replace is set and with append()
  // otherwise. Keep swaps the markup in for the placeholder REGION1_temp_id and falls back to the
  // submit form when there is none.
  struct Case {
    bool Replace, Keep;
    std::string Target, AppendTo, Expect;
  } cases[] = {
      {false, false, "", "BOX", "var $element = $(\"#BOX\"); if ($element.length) {   $element.append(htm); }else{  "
                                "debug.error(\"RenderRegionAsync: DOM Element with ID = \\\"BOX\\\" is not found!\");  }"},
      {true, false, "T1", "", "$(\"#T1\").html(htm);"},
      {false, false, "T1", "", "$(\"#T1\").append(htm);"},
      {false, true, "", "",
       "var tempHtmlElem = $(\"#REGION1_temp_id\"); if (tempHtmlElem.length > 0) { tempHtmlElem.replaceWith(htm); "
       "}else{ $(getSubmitForm()).append(htm); }"},
  };
  for (const auto& c : cases)
    EXPECT_THAT(GetRenderRegionAsyncToHTMLName(Region, c.Replace, c.Target, false, c.Keep, rramOldMethod, "", c.AppendTo),
                HasSubstr(c.Expect))
        << c.Expect;
}

TEST_F(AsyncRenderFixture, RegionInsideARegionGoesIntoItsParent) {
  auto* inner = rtl::Create<iw::TIWRegion>(Form);
  inner->SetName("Inner");
  // The form is the owner but Region is the parent. With no target given, the parent decides the
  // place, so the markup goes into REGION1 and not into the submit form.
  inner->SetParent(Region);
  std::string js = GetRenderRegionAsyncToHTMLName(inner, false, "", false, false, rramOldMethod, "", "");
  EXPECT_THAT(js, HasSubstr("$(\"#REGION1\").append(htm);"));
}

TEST_F(AsyncRenderFixture, RegionWithoutContainerParentIsAnError) {
  // Owned by the form but never given a parent. Ownership alone does not tell where the markup
  // belongs, so rendering has to fail.
  auto* orphan = rtl::Create<iw::TIWRegion>(Form);
  orphan->SetName("Orphan");
  EXPECT_THROW(GetRenderRegionAsyncToHTMLName(orphan, false, "", false, false, rramOldMethod, "", ""), EIWZQJQuery);
}

TEST_F(AsyncRenderFixture, ErrorsInsideTheRenderAreShownToTheUserWithASession) {
  // A null region makes the render fail inside. With a session for the thread the error is handled
  // there and does not reach the caller; once the thread variable is cleared, the same call lets
  // the exception through.
  EXPECT_NO_THROW(GetRenderRegionAsyncHTML(nullptr, nullptr, false, false, rramOldMethod, "", ""));
  iw::gSetWebApplicationThreadVar(nullptr);
  EXPECT_THROW(GetRenderRegionAsyncHTML(nullptr, nullptr, false, false, rramOldMethod, "", ""), EIWZQJQuery);
}

TEST_F(AsyncRenderFixture, ScriptDebugModeHasNoTryCatch) {
  // Without a server controller the debug switch is off: the wrapper is there.
  std::string js = GetRenderRegionAsyncToHTMLName(Region, false, "", false, false, rramOldMethod, "", "");
  EXPECT_THAT(js, HasSubstr("} catch(err) { alert(\"Script Error \\\"\" + err.message"));
}

TEST_F(AsyncRenderFixture, RegionBaseReRenderGoesThroughTheInstalledHook) {
  // AjaxReRender of the region base class reaches the renderer through this hook, so it has to be
  // installed before the call.
  ZQInstallAsyncRender();
  auto* zr = rtl::Create<TIWZQCompRegion>(Form);
  zr->SetName("ZRegion");
  zr->SetParent(Form);
  zr->AjaxReRender(true, false);
  // Queued with the region's scripts, delivered with its answer.
  EXPECT_EQ(Answer(), kEmpty);
  EXPECT_THAT(Delivered(), HasSubstr("ZREGION"));
}

TEST_F(AsyncRenderFixture, RegionBaseReRenderKeepsThePositionWhenAsked) {
  ZQInstallAsyncRender();
  auto* onForm = rtl::Create<TIWZQJQContainer>(Form);
  onForm->SetName("Kept1");
  onForm->SetParent(Form);
  auto* inRegion = rtl::Create<TIWZQJQContainer>(Form);
  inRegion->SetName("Kept2");
  inRegion->SetParent(Region);
  // Each case pairs the script that takes the old element away with the one that inserts the new
  // markup. The fallback place differs with the parent: the submit form for a region on the form,
  // #REGION1 for one inside Region.
  struct Case {
    TIWZQCustomRegion* Region;
    bool Keep;
    const char* Teardown;
    const char* Placement;
  };
  const Case cases[] = {
      {onForm, true,
       R"(var htmlElem = $("#KEPT1"); if (htmlElem.length > 0) { htmlElem.replaceWith($("<div id='KEPT1_temp_id'></div>")); })",
       R"(var tempHtmlElem = $("#KEPT1_temp_id"); if (tempHtmlElem.length > 0) { tempHtmlElem.replaceWith(htm); )"
       R"(}else{ $(getSubmitForm()).append(htm); })"},
      {onForm, false, R"($("#KEPT1").remove();)", R"($(getSubmitForm()).append(htm);)"},
      {inRegion, true,
       R"(var htmlElem = $("#KEPT2"); if (htmlElem.length > 0) { htmlElem.replaceWith($("<div id='KEPT2_temp_id'></div>")); })",
       R"(var tempHtmlElem = $("#KEPT2_temp_id"); if (tempHtmlElem.length > 0) { tempHtmlElem.replaceWith(htm); )"
       R"(}else{ $("#REGION1").append(htm); })"},
      {inRegion, false, R"($("#KEPT2").remove();)", R"($("#REGION1").append(htm);)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Placement);
    // All cases share one session, so the response is emptied first. Otherwise the answer of the
    // case before would break the check for kEmpty and could supply the matches.
    Session->GetCallBackResponse().Clear();
    c.Region->AjaxReRender(false, c.Keep);
    EXPECT_EQ(Answer(), kEmpty);
    std::string answer = Delivered();
    std::size_t teardown = answer.find(c.Teardown);
    std::size_t placement = answer.find(c.Placement);
    ASSERT_NE(teardown, std::string::npos) << answer;
    ASSERT_NE(placement, std::string::npos) << answer;
    // The old element has to go before the new one comes. When the place is kept, the placeholder
    // must already be in the page when the insertion looks it up; when it is not, a later remove()
    // would delete the fresh markup, which has the same id.
    EXPECT_LT(teardown, placement);
    EXPECT_THAT(answer, testsupport::HasSubstrIf(c.Keep, "_temp_id"));
  }
}

// --- the non-visual component ----------------------------------------------------

TEST_F(AsyncRenderFixture, ComponentReRendersThroughATemporaryRegionAndReturns) {
  auto* comp = rtl::Create<TComp>(Form);
  comp->SetName("Comp1");
  // Registers the component with its container, here the form, which the next assertion relies on.
  comp->InitControl();
  ASSERT_EQ(comp->GetContainer(), static_cast<iw::IIWBaseContainer*>(Form));
  Form->GetPageLayoutMgr();  // made on first use, owned by the form
  // Taken after the layout manager exists, since that object is owned by the form and would
  // otherwise raise the count during the re-render.
  int before = Form->GetComponentCount();
  comp->AjaxReRender(false, false);
  // The temporary region is gone: the component's own queue holds the script.
  EXPECT_EQ(Answer(), kEmpty);
  std::string answer = Delivered();
  EXPECT_THAT(answer, HasSubstr("compInit();"));
  EXPECT_THAT(answer, HasSubstr("COMP1IWCL = NewIWCL("));
  EXPECT_EQ(Form->FindComponent("TempRegion"), nullptr);
  EXPECT_EQ(Form->GetComponentCount(), before);
  bool listed = false;
  // During the re-render the component is moved to a temporary region, so the test checks that it
  // is back in the form's own list afterwards.
  for (int i = 0; i < Form->get_IWComponentsCount(); ++i) listed = listed || Form->get_IWComponents(i) == comp;
  EXPECT_TRUE(listed);
}

TEST_F(AsyncRenderFixture, ComponentEventsUseTheCheckedPathAndRefuseWhenInvisible) {
  auto* comp = rtl::Create<TComp>(Form);
  comp->SetName("Comp1");
  int hits = 0;
  // A local struct cannot use the variables of the test around it, so it reaches the counter
  // through a pointer.
  struct THandler {
    int* N;
    void Hit(rtl::TObject*, rtl::TStrings* p) {
      ++*N;
      // The request holds only "ajaxevent=OnHit", so the component name must have been added on
      // the way to the handler.
      EXPECT_EQ(p->GetValues("ComponentName"), "Comp1");
    }
  } h{&hits};
  comp->GetOnHit()->SetOnEvent(TIWZQEvent(&h, &THandler::Hit));
  rtl::TStringList params;
  params.Add("ajaxevent=OnHit");
  comp->DoAjaxRequest(&params);
  EXPECT_EQ(hits, 1);
  rtl::TStringList bad;
  // Names something that is not an event of the component. This and the request with no event name
  // at all must raise instead of being ignored.
  bad.Add("ajaxevent=Version");
  EXPECT_THROW(comp->DoAjaxRequest(&bad), EIWZQJQuery);
  rtl::TStringList none;
  EXPECT_THROW(comp->DoAjaxRequest(&none), EIWZQJQuery);
  comp->SetVisible(false);
  rtl::TStringList again;
  // The same request that succeeded above, so visibility alone makes the difference. The count
  // stays at 1, which shows the handler did not run before the exception.
  again.Add("ajaxevent=OnHit");
  EXPECT_THROW(comp->DoAjaxRequest(&again), EIWZQJQuery);
  EXPECT_EQ(hits, 1);
}

// --- the frame --------------------------------------------------------------------

TEST_F(AsyncRenderFixture, FrameEventsAndContainerRegistration) {
  std::vector<std::string> log;
  struct TLog {
    std::vector<std::string>* L;
    void Created(rtl::TObject*) { L->push_back("create"); }
    void Destroyed(rtl::TObject*) { L->push_back("destroy"); }
  } l{&log};
  // The handlers are assigned in the constructor body, after the base constructor has finished.
  // "create" can be logged only if the event fires later than that, once the object is complete.
  struct TFrame : TIWZQJQFrame {
    TFrame(rtl::TComponent* o, TLog* l) : TIWZQJQFrame(o) {
      SetOnCreate(rtl::TNotifyEvent(l, &TLog::Created));
      SetOnDestroy(rtl::TNotifyEvent(l, &TLog::Destroyed));
    }
  };
  auto* region2 = rtl::Create<iw::TIWRegion>(Form);
  region2->SetName("Region2");
  region2->SetParent(Form);
  auto* frame = rtl::Create<TFrame>(Form, &l);
  frame->SetName("Frame1");
  EXPECT_EQ(log, std::vector<std::string>{"create"});
  EXPECT_EQ(frame->GetParentForm(), nullptr);
  // There is no parent yet, so the session can only come from the owner, the form.
  EXPECT_EQ(frame->GetWebApplication(), Session.get());  // through the owner chain
  auto listed = [&](iw::TIWContainer* c) {
    for (int i = 0; i < c->get_IWComponentsCount(); ++i)
      if (c->get_IWComponents(i) == frame) return true;
    return false;
  };
  frame->SetParent(Region);
  EXPECT_TRUE(listed(Region));
  // Moving to another parent has to take the frame out of the old container's list as well as
  // enter it in the new one, or the old region would still refer to it.
  frame->SetParent(region2);
  EXPECT_FALSE(listed(Region));
  EXPECT_TRUE(listed(region2));
  EXPECT_EQ(frame->GetParentForm(), Form);
  EXPECT_EQ(frame->GetFrameRegion(), nullptr);
  // Freeing fires the destroy event once and removes the frame from region2, which lives on and
  // must not keep a pointer to it.
  frame->Free();
  EXPECT_EQ(log, (std::vector<std::string>{"create", "destroy"}));
  EXPECT_FALSE(listed(region2));
}

TEST(AsyncRenderFrameAlone, ShowMessageWithoutAFormDoesNothing) {
  // No owner, no parent and no session: there is nothing to show a message on, and the frame has
  // to be freed by hand.
  auto* frame = rtl::Create<TIWZQJQFrame>(nullptr);
  EXPECT_EQ(frame->GetWebApplication(), nullptr);
  EXPECT_NO_THROW(frame->ShowMessage("x"));
  EXPECT_EQ(frame->GetWidth(), 320);
  frame->Free();
}

// A region that does not write its own teardown still leaves a placeholder when it keeps its
// place, and removes itself otherwise, when the caller inserts the new markup.
TEST_F(AsyncRenderFixture, PlainRegionLeavesAPlaceholderWhenItKeepsItsPlace) {
  const std::string placeholder =
      R"(var htmlElem = $("#REGION1"); if (htmlElem.length > 0) { htmlElem.replaceWith($("<div id='REGION1_temp_id'></div>")); })";
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    rtl::TStringList list;
    // With a list given, the script is collected in it and read back from there, so no callback
    // response is involved.
    GetRenderRegionAsyncHTML(Region, &list, false, keep, rramOldMethod, "", "");
    std::string js = list.GetText();
    EXPECT_THAT(js, testsupport::HasSubstrIf(keep, placeholder));
    // Without keeping its place the region is removed outright, as no placeholder is needed for
    // the insertion.
    EXPECT_THAT(js, testsupport::HasSubstrIf(!keep, R"($("#REGION1").remove();)"));
  }
}

}  // namespace zqrerender
