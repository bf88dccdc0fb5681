// The border layout and its panes: the start-up call with each pane's
// options and fixed handlers, the state cookie options, the files, the pane
// and layout actions (also of a nested layout, whose plugin lives on its
// parent pane), the place of a pane and its alignment, the size kept within
// its limits, the posted pane state, the answer of a click after the user
// moved the panes (nothing of their geometry goes back), pane names, moving
// panes between layouts and a child that is no pane.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/basic/IWZQJQButton.h"
#include "components/containers/IWZQJQLayout.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/classes/Streaming.h"
#include "tests/components/containers/RegionTestSupport.h"
#include "tests/core/framework/controls/DesignViewDoubles.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_layout {

using namespace zq;

namespace {

/// The function every pane writes for an event with a fixed script.
std::string Fn(const std::string& ABody) {
  // The tests compare whole scripts, so this wrapper has to match the writer to the character,
  // with the blank after "function" and no blanks between the parameters. Fn("go();") gives the
  // five parameters followed by {go();}.
  return "function (panelName,panelElem,panelState,panelOptions,layoutName){" + ABody + "}";
}

/// A pane's literal: the nine handlers with fixed scripts, the pane's own
/// members (`AFirst` in front, `AMinSize` and `ASize` where the writer puts
/// them) and its selector, in the writer's member order.
std::string PaneLiteral(const std::string& AFirst, const std::string& AMinSize, const std::string& ASize,
                        const std::string& ASelector) {
  // Four of the nine handlers share the resize body in `end`, and onhide_start and onshow_start
  // share `update`. The other three, onresize_end, onopen_start and onclose_start, have bodies of
  // their own and are written out below.
  const std::string end = Fn("Body_OnResize();");
  const std::string update = Fn("_updatePanelState(panelElem,panelState);");
  // `AFirst`, `AMinSize` and `ASize` bring their own trailing comma, as in "minSize:50,", so an
  // empty argument drops the member and leaves no stray comma. `ASelector` is different: it is put
  // between quotes here and comes without any.
  return AFirst + "onhide_end:" + end + "," + AMinSize + "onopen_end:" + end + ",onshow_end:" + end +
         ",onclose_end:" + end + ",onresize_end:" + Fn("jqlayout_zqresize(panelName,panelElem,panelState); return true;") +
         "," + ASize + "onhide_start:" + update + ",onshow_start:" + update +
         ",onopen_start:" + Fn(R"(panelElem.removeClass("IWNORESIZABLE");_updatePanelState(panelElem,panelState);)") +
         ",paneSelector:\"" + ASelector +
         "\",onclose_start:" + Fn(R"(panelElem.addClass("IWNORESIZABLE");_updatePanelState(panelElem,panelState);)");
}

/// A control that is the designer's browser view.
class TBrowserViewControl : public vcl::TWinControl, public zqtest::TWebBrowserCalls {
 public:
  using vcl::TWinControl::TWinControl;
  // Returns the control itself, so whoever holds it through its browser half gets back to the very
  // component that was put into the layout.
  rtl::TComponent* GetImplComponent() override { return this; }
};

// Counts matches that do not overlap, because the search goes on behind the end of the last match.
// `ASub` must not be empty: its size is the step forward, and a step of zero would find the same
// place again without end.
int Count(const std::string& AText, const std::string& ASub) {
  int n = 0;
  for (std::size_t p = AText.find(ASub); p != std::string::npos; p = AText.find(ASub, p + ASub.size())) ++n;
  return n;
}

}  // namespace

// Adds to the region fixture a layout of 600 by 400 directly on the form. Tests fill it through
// Pane() and then read its scripts, or let the base fixture render an element, a page or a
// callback answer.
class LayoutFixture : public zqtest_region::RegionFixture {
 protected:
  void SetUp() override {
    RegionFixture::SetUp();
    // The form is both owner and parent. The name "Lay1" shows up in upper case in the scripts, as
    // in $("#LAY1").
    Lay = iwtest::AddControl<TIWZQJQLayout>(Form, Form, "Lay1", 0, 0, 600, 400);
  }
  void TearDown() override {
    // The debug switch is set through a free function and not on the layout, so a test that turns
    // it on would otherwise pass it on to the tests that run later.
    ZQForceJavascriptDebug(false);
    RegionFixture::TearDown();
  }
  /// A new pane of `ALayout` (the fixture's layout by default) in `AAlign`.
  TIWZQJQLayoutPanelRegion* Pane(const char* AName, vcl::TAlign AAlign, TIWZQJQCustomLayout* ALayout = nullptr) {
    // The form owns the pane, not the layout. That is why a pane taken out of its layout still
    // exists and can be found with Form->FindComponent().
    auto* p = rtl::Create<TIWZQJQLayoutPanelRegion>(Form);
    p->SetName(AName);
    p->SetLayout(ALayout ? ALayout : Lay);
    // The alignment chooses the pane's place and with it the key in the layout's call: alLeft
    // gives west, alTop gives north and alClient gives center.
    p->SetAlign(AAlign);
    return p;
  }
  TIWZQJQLayout* Lay = nullptr;
};

// ---------------------------------------------------------------------------
// The start-up call
// ---------------------------------------------------------------------------

TEST_F(LayoutFixture, WestAndCenterAreBoundInOneCallWithTheirOptionsAndFixedHandlers) {
  TIWZQJQLayoutPanelRegion* west = Pane("West1", vcl::alLeft);
  west->SetWidth(180);
  Pane("Center1", vcl::alClient);
  // The comparison covers the whole text, including the order of the keys, which is not the order
  // of insertion: West1 is added first, yet center is written first. The width of 180 comes back
  // as size:180, while the center has a minimum size but no size.
  EXPECT_EQ(Lay->GetRenderScript(),
            "$(function(){$(\"#LAY1\").layout({center:{" + PaneLiteral("", "minSize:50,", "", "#CENTER1") + "},west:{" +
                PaneLiteral("", "minSize:50,", "size:180,", "#WEST1") + "}});});");
}

TEST_F(LayoutFixture, LayoutOptionsStandBesideThePaneKeysAndTheirEventsOnlyWhenGiven) {
  Pane("Center1", vcl::alClient);
  TIWZQJQLayoutOptions* o = Lay->GetJQLayoutOptions();
  o->SetResizeWithWindowDelay(50);
  o->GetZIndexes()->SetPaneSliding(5);
  // The message holds quotes and a closing script tag on purpose. The quotes must be escaped for
  // the string literal, and "</" must become "<\/", or the browser would end the inline script
  // element in the middle of the call.
  o->GetErrors()->SetCenterPaneMissing("no \"center\" </script>");
  const std::string script = Lay->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"(,resizeWithWindowDelay:50,)")) << script;
  EXPECT_THAT(script, HasSubstr(R"(zIndexes:{pane_sliding:5})")) << script;
  EXPECT_THAT(script, HasSubstr(R"(errors:{centerPaneMissing:"no \"center\" <\/script>"})")) << script;
  EXPECT_THAT(script, Not(HasSubstr("onload_end"))) << script;
  // A script is written as a bare function and not as a quoted string. Before it is set the key is
  // missing altogether, as the check above shows.
  o->GetOnLoadEnd()->SetScript("function (Instance, state, options, layoutName){window.loaded = layoutName;}");
  EXPECT_THAT(Lay->GetRenderScript(),
              HasSubstr("onload_end:function (Instance, state, options, layoutName){window.loaded = layoutName;}"));
}

TEST_F(LayoutFixture, ALayoutWithoutPanesLinksItsFilesButWritesNoCall) {
  EXPECT_EQ(Lay->GetRenderScript(), "");
  // Rendering the element is what fills `Links` with the style sheet links, so it has to come
  // before the check and is repeated below once the debug switch has changed.
  Element(Lay);
  EXPECT_THAT(Links, HasSubstr("layout-default-latest.min.css"));
  rtl::TStringList links;
  Lay->GetScriptLinks(&links);
  EXPECT_GE(links.IndexOf("jqLayout/jquery.layout-latest.min.js"), 0);
  EXPECT_GE(links.IndexOf("jqLayout/jquery.layout.helper.min.js"), 0);
  // The switch swaps the minified files for the readable ones, in the script links as well as in
  // the style sheet. It is read when links are asked for, so the same layout gives both sets.
  ZQForceJavascriptDebug(true);
  // A second, empty list keeps the minified names collected above out of the debug check.
  rtl::TStringList debugLinks;
  Lay->GetScriptLinks(&debugLinks);
  EXPECT_GE(debugLinks.IndexOf("jqLayout/jquery.layout-latest.js"), 0);
  EXPECT_GE(debugLinks.IndexOf("jqLayout/jquery.layout.helper.js"), 0);
  Element(Lay);
  EXPECT_THAT(Links, HasSubstr("layout-default-latest.css"));
}

TEST_F(LayoutFixture, TheCookieStateIsWrittenOnlyWhenEnabledAndNamesTheLayoutsCookie) {
  Pane("Center1", vcl::alClient);
  TIWZQJQLayoutStateManagement* state = Lay->GetStateManagementOptions();
  // An option that was changed is not enough to get the member written: autoSave:false stays out
  // of the script until the state management is enabled, and then both appear together.
  state->SetAutoSave(false);
  EXPECT_THAT(Lay->GetRenderScript(), Not(HasSubstr("stateManagement")));
  state->SetEnabled(true);
  EXPECT_THAT(Lay->GetRenderScript(), HasSubstr("stateManagement:{autoSave:false,enabled:true}"));
  // The first cookie option brings in the cookie member, and the cookie's name comes along without
  // being set. It is built from the layout's element name, LAY1, and the ending _STATECOOKIE, so
  // two layouts on a page do not share a cookie.
  state->GetCookie()->SetExpires(7);
  EXPECT_THAT(Lay->GetRenderScript(),
              HasSubstr(R"(stateManagement:{cookie:{expires:7,name:"LAY1_STATECOOKIE"},autoSave:false,enabled:true})"));
  EXPECT_TRUE(Lay->GetNeedsCookieJs());
}

TEST_F(LayoutFixture, AClosedPaneWritesInitClosedWithoutMinSizeAndStartsHiddenFromThePageLayout) {
  TIWZQJQLayoutPanelRegion* north = Pane("North1", vcl::alTop);
  Pane("Center1", vcl::alClient);
  north->GetPanelOptions()->SetInitClosed(true);
  const std::string script = Lay->GetRenderScript();
  // The empty second argument says that minSize is missing for a pane that starts closed, although
  // its minimum is not changed here. initClosed stands in front, and the size is the height the
  // new pane came with.
  EXPECT_THAT(script, HasSubstr("north:{" + PaneLiteral("initClosed:true,", "", "size:100,", "#NORTH1") + "},center:{"))
      << script;
  EXPECT_THAT(Element(north), HasSubstr(R"(class="ui-corner-all IWNORESIZABLE")"));
  const std::string page = Page();
  // The page hides the closed pane and shows it again in a second script. The center, which starts
  // open, must get neither of the two.
  EXPECT_THAT(page, HasSubstr(R"($("#NORTH1").css("display","none");)"));
  EXPECT_THAT(page, HasSubstr(R"($("#NORTH1").css("display","block");)"));
  EXPECT_THAT(page, Not(HasSubstr(R"($("#CENTER1").css("display")")));
  // The class is worked out at each rendering from the current option, so opening the pane again
  // takes IWNORESIZABLE out of the next element.
  north->GetPanelOptions()->SetInitClosed(false);
  EXPECT_THAT(Element(north), Not(HasSubstr("IWNORESIZABLE")));
}

TEST_F(LayoutFixture, EveryPaneWritesItsSelectorAndTheNineFixedHandlersOnly) {
  TIWZQJQLayoutPanelRegion* south = Pane("South1", vcl::alBottom);
  ISuperObject json = south->GetPanelOptions()->GetJSon();
  const std::string text = json->AsJSon(false, true, false);
  // Nine is the number of handlers in PaneLiteral(). The tenth, onresize_start, has no fixed
  // script, so it stays out until a script is given to it further down.
  EXPECT_EQ(Count(text, "function ("), 9) << text;
  EXPECT_THAT(text, Not(HasSubstr("onresize_start"))) << text;
  EXPECT_THAT(text, HasSubstr(R"(paneSelector:"#SOUTH1")")) << text;
  // The place of a pane is told by the key its literal stands under, such as south:{...}, so it
  // must not appear as a member inside the literal as well.
  EXPECT_THAT(text, Not(HasSubstr("PanelType"))) << text;
  south->GetPanelOptions()->GetOnResizeStart()->SetScript(Fn("go();"));
  EXPECT_THAT(south->GetPanelOptions()->GetJSon()->AsJSon(false, true, false),
              HasSubstr("onresize_start:" + Fn("go();")));
}

TEST_F(LayoutFixture, AResizeEndHandlerOfTheServerPostsTheNewSize) {
  // The pane's new state is in its input before the developer's script and
  // the server's call; "return true;" still ends the handler.
  TIWZQJQLayoutPanelRegion* south = Pane("South1", vcl::alBottom);
  TIWZQJSonFunc* end = south->GetPanelOptions()->GetOnResizeEnd();
  end->SetScript(Fn("mine();"));
  // The handler does nothing because its presence alone matters: it makes the script call
  // executeAjaxEvent with the event's name, PanelOptions.OnResizeEnd. The call goes behind the
  // developer's mine(); and before the closing return.
  end->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  EXPECT_EQ(end->GetScript(true),
            Fn(R"(jqlayout_zqresize(panelName,panelElem,panelState);mine();  )"
               R"(var url = "&ajaxevent=PanelOptions.OnResizeEnd";   )"
               R"(executeAjaxEvent(url,SOUTH1IWCL,"SOUTH1.DoAjaxRequest",true,null,true);  return true;)"));
}

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------

TEST_F(LayoutFixture, PaneActionsQueueTheirCallsOnTheLayoutAndACenterQueuesNothing) {
  TIWZQJQLayoutPanelRegion* east = Pane("East1", vcl::alRight);
  TIWZQJQLayoutPanelRegion* center = Pane("Center1", vcl::alClient);
  // One action in its two forms: `Js` returns the script as text, `Queue` runs it on the server,
  // and `Call` is the expected script with %s where the pane's place belongs.
  struct TCase {
    std::function<std::string(TIWZQJQLayoutPanelOptions*)> Js;
    std::function<void(TIWZQJQLayoutPanelOptions*)> Queue;
    std::string Call;
  };
  // ShowPanel is listed with both values of its flag, because the flag is passed on as the second
  // argument of show. sizePane likewise carries the number it is given, here 250.
  const std::vector<TCase> cases = {
      {[](auto* o) { return o->jsTogglePanel(); }, [](auto* o) { o->TogglePanel(); }, R"(().toggle("%s");)"},
      {[](auto* o) { return o->jsOpenPanel(); }, [](auto* o) { o->OpenPanel(); }, R"(().open("%s");)"},
      {[](auto* o) { return o->jsClosePanel(); }, [](auto* o) { o->ClosePanel(); }, R"(().close("%s");)"},
      {[](auto* o) { return o->jsHidePanel(); }, [](auto* o) { o->HidePanel(); }, R"(().hide("%s");)"},
      {[](auto* o) { return o->jsShowPanel(true); }, [](auto* o) { o->ShowPanel(true); }, R"(().show("%s",true);)"},
      {[](auto* o) { return o->jsShowPanel(false); }, [](auto* o) { o->ShowPanel(false); }, R"(().show("%s",false);)"},
      {[](auto* o) { return o->jsSizePanel(250); }, [](auto* o) { o->SizePanel(250); }, R"(().sizePane("%s",250);)"},
      {[](auto* o) { return o->jsResizeContent(); }, [](auto* o) { o->ResizeContent(); },
       R"(().resizeContent("%s");)"},
  };
  // `ACall` is taken by value, so replacing the placeholder leaves the case's template as it is
  // for the next use. Each template must hold one %s: without it find() returns npos and replace()
  // throws.
  auto fill = [](std::string ACall, const std::string& AName) { return ACall.replace(ACall.find("%s"), 2, AName); };
  Callback(true);
  for (const TCase& c : cases) {
    const std::string eastCall = R"($("#LAY1").layout)" + fill(c.Call, "east");
    EXPECT_EQ(c.Js(east->GetPanelOptions()), eastCall);
    // The text form answers for the center as well. Just the queued form leaves the center out,
    // which the check of the answer below proves.
    EXPECT_EQ(c.Js(center->GetPanelOptions()), R"($("#LAY1").layout)" + fill(c.Call, "center"));
    c.Queue(east->GetPanelOptions());
    c.Queue(center->GetPanelOptions());
    const std::string answer = Answer();
    EXPECT_THAT(answer, HasSubstr(eastCall)) << answer;
    // The search includes the quotes, so it looks for the center as an argument of a call, as in
    // toggle("center"), and not for the word in some other text.
    EXPECT_THAT(answer, Not(HasSubstr("\"center\""))) << answer;
  }
}

TEST_F(LayoutFixture, LayoutActionsAddressTheLayoutsElement) {
  Pane("Center1", vcl::alClient);
  EXPECT_EQ(Lay->jsSaveState(), R"($("#LAY1").layout().saveCookie("","","");)");
  EXPECT_EQ(Lay->jsLoadState(), R"($("#LAY1").layout().loadCookie();)");
  EXPECT_EQ(Lay->jsResizeAll(), R"($("#LAY1").layout().resizeAll();)");
  // Both this script and the one below first look at the element's "layout" data, so on an element
  // that has no layout bound they leave the plugin alone.
  EXPECT_EQ(Lay->GetPluginDestroyJs(), R"(if($("#LAY1").data("layout")) {$("#LAY1").layout().destroy();})");
  EXPECT_EQ(Lay->GetAfterResizeScript(), R"(var layout_data = $("#LAY1").data("layout");)"
                                         R"(if (typeof(layout_data) != "undefined"){ $("#LAY1").layout().resizeAll();})");
  // From here on the same scripts are checked as queued calls: in a callback, the actions put into
  // the answer what the js functions above return as text.
  Callback(true);
  Lay->ResizeAll();
  Lay->SaveState();
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#LAY1").layout().resizeAll();)"));
  EXPECT_THAT(answer, HasSubstr(R"($("#LAY1").layout().saveCookie("","","");)"));
}

TEST_F(LayoutFixture, ANestedLayoutLivesOnItsParentPaneAndAllItsScriptsAddressThatElement) {
  Pane("West1", vcl::alLeft);
  TIWZQJQLayoutPanelRegion* outerCenter = Pane("Center1", vcl::alClient);
  // The parent is the outer center pane and not the form. That alone makes the layout a nested one
  // and moves its plugin from INNER1 to CENTER1.
  auto* inner = iwtest::AddControl<TIWZQJQLayout>(Form, outerCenter, "Inner1", 0, 0, 300, 300);
  inner->SetAlign(vcl::alClient);
  TIWZQJQLayoutPanelRegion* innerNorth = Pane("InnerNorth", vcl::alTop, inner);
  Pane("InnerCenter", vcl::alClient, inner);
  EXPECT_EQ(inner->GetPluginElementName(), "CENTER1");
  EXPECT_THAT(inner->GetRenderScript(), HasSubstr(R"($(function(){$("#CENTER1").layout({north:)"));
  EXPECT_EQ(inner->jsResizeAll(), R"($("#CENTER1").layout().resizeAll();)");
  EXPECT_EQ(inner->jsSaveState(), R"($("#CENTER1").layout().saveCookie("","","");)");
  EXPECT_EQ(inner->jsLoadState(), R"($("#CENTER1").layout().loadCookie();)");
  EXPECT_THAT(inner->GetPluginDestroyJs(), HasSubstr(R"($("#CENTER1").layout().destroy();)"));
  EXPECT_THAT(inner->GetAfterResizeScript(), HasSubstr(R"($("#CENTER1").data("layout"))"));
  // A pane of the nested layout follows along: its calls go to CENTER1 too, with its own place as
  // the argument. Were they sent to INNER1, they would miss the element that carries the plugin.
  EXPECT_EQ(innerNorth->GetPanelOptions()->jsTogglePanel(), R"($("#CENTER1").layout().toggle("north");)");
  // The outer layout keeps its own element.
  EXPECT_THAT(Lay->GetRenderScript(), HasSubstr(R"($(function(){$("#LAY1").layout({center:)"));
}

// ---------------------------------------------------------------------------
// Place, alignment and size
// ---------------------------------------------------------------------------

TEST_F(LayoutFixture, ThePlaceOfAPaneFollowsItsAlignmentAndEdgePanesOnTheSidesStartAt200) {
  struct TCase {
    vcl::TAlign Align;
    TIWZQJQLayoutPanelType Type;
    const char* Name;
    vcl::TAlign Result;
    int Size;
  };
  // The last row asks for alNone, which has no place of its own: the pane goes to the top and its
  // alignment turns into alTop. West and east start with a size of 200, the other places with 0.
  const TCase cases[] = {
      {vcl::alTop, jqsptTop, "north", vcl::alTop, 0},      {vcl::alBottom, jqsptBottom, "south", vcl::alBottom, 0},
      {vcl::alLeft, jqsptLeft, "west", vcl::alLeft, 200},  {vcl::alRight, jqsptRight, "east", vcl::alRight, 200},
      {vcl::alClient, jqsptCenter, "center", vcl::alClient, 0}, {vcl::alNone, jqsptTop, "north", vcl::alTop, 0},
  };
  for (const TCase& c : cases) {
    auto* p = rtl::Create<TIWZQJQLayoutPanelRegion>(Form);
    // These panes are in no layout, so the place, the name and the starting sizes come from the
    // alignment alone.
    p->SetAlign(c.Align);
    EXPECT_EQ(p->GetPanelType(), c.Type) << c.Name;
    EXPECT_EQ(p->GetAlign(), c.Result) << c.Name;
    EXPECT_EQ(p->GetPanelStr(), c.Name);
    EXPECT_EQ(p->GetPaneClass(), std::string("ui-layout-") + c.Name);
    EXPECT_EQ(p->GetPanelOptions()->GetSize(), c.Size) << c.Name;
    EXPECT_EQ(p->GetPanelOptions()->GetMinSize(), 50) << c.Name;
    p->Free();
  }
  // A new options object puts the pane at the top; the place sets the alignment.
  auto* p = rtl::Create<TIWZQJQLayoutPanelRegion>(Form);
  // Setting the inherited alignment does not choose a place. The pane therefore ends up at the top
  // with alTop, and not at the left as this line might suggest.
  p->SetInheritedAlign(vcl::alLeft);
  EXPECT_EQ(p->GetPanelOptions()->GetPanelType(), jqsptTop);
  EXPECT_EQ(p->GetAlign(), vcl::alTop);
  p->GetPanelOptions()->SetPanelType(jqsptRight);
  EXPECT_EQ(p->GetAlign(), vcl::alRight);
  p->Free();
}

TEST_F(LayoutFixture, ThePaneSizeStaysWithinItsLimitsAndIsCopiedIntoSize) {
  TIWZQJQLayoutPanelRegion* west = Pane("West1", vcl::alLeft);
  // A width of 30 is below the minimum of 50, so both the pane and its size option become 50. With
  // a maximum of 300, the 500 below ends at 300 in the same way.
  west->SetWidth(30);
  EXPECT_EQ(west->GetWidth(), 50);
  EXPECT_EQ(west->GetPanelOptions()->GetSize(), 50);
  west->GetPanelOptions()->SetMaxSize(300);
  west->SetWidth(500);
  EXPECT_EQ(west->GetWidth(), 300);
  EXPECT_EQ(west->GetPanelOptions()->GetSize(), 300);
  // A lower limit set later clamps the pane at once.
  west->GetPanelOptions()->SetMaxSize(250);
  EXPECT_EQ(west->GetWidth(), 250);
  TIWZQJQLayoutPanelRegion* north = Pane("North1", vcl::alTop);
  // For a pane at the top the limits apply to the height, so 10 becomes 50. A pane on a side is
  // limited in its width.
  north->SetHeight(10);
  EXPECT_EQ(north->GetHeight(), 50);
  TIWZQJQLayoutPanelRegion* center = Pane("Center1", vcl::alClient);
  // The center takes what the other panes leave, so even a minimum of 500 must not give it a size
  // of its own: the option stays 0.
  center->GetPanelOptions()->SetMinSize(500);
  EXPECT_EQ(center->GetPanelOptions()->GetSize(), 0);
}

TEST_F(LayoutFixture, ACenterPaneRefusesToStartClosedOrHidden) {
  TIWZQJQLayoutPanelRegion* center = Pane("Center1", vcl::alClient);
  // The setters do not throw for a center pane; they leave the options at false. On an edge pane
  // the same call takes effect, as the test of the closed north pane shows.
  center->GetPanelOptions()->SetInitClosed(true);
  center->GetPanelOptions()->SetInitHidden(true);
  EXPECT_FALSE(center->GetPanelOptions()->GetInitClosed());
  EXPECT_FALSE(center->GetPanelOptions()->GetInitHidden());
}

// ---------------------------------------------------------------------------
// Posted state
// ---------------------------------------------------------------------------

TEST_F(LayoutFixture, ThePostedStateSetsTheSizeAlongThePanesAxisAndItsStartingState) {
  TIWZQJQLayoutPanelRegion* west = Pane("West1", vcl::alLeft);
  TIWZQJQLayoutPanelRegion* center = Pane("Center1", vcl::alClient);
  west->SetBounds(0, 0, 120, 300);
  // The height is read back instead of expecting the 300 just set, because the layout aligns a
  // west pane and may give it another height. The check below needs the height the pane really
  // has.
  const int westHeight = west->GetHeight();
  // The input's name is matched without regard to case. A west pane takes the width, 250, for
  // itself and its size option, while the height of 0 runs across its axis and is ignored.
  west->SetValueByName("west1_data", R"({"height":0,"width":250,"isClosed":true})");
  EXPECT_EQ(west->GetWidth(), 250);
  EXPECT_EQ(west->GetPanelOptions()->GetSize(), 250);
  EXPECT_EQ(west->GetHeight(), westHeight);
  EXPECT_TRUE(west->GetPanelOptions()->GetInitClosed());
  // The two flags are taken over separately, so one post can clear the closed state and set the
  // hidden one.
  west->SetValueByName("WEST1_DATA", R"({"isClosed":false,"isHidden":true})");
  EXPECT_FALSE(west->GetPanelOptions()->GetInitClosed());
  EXPECT_TRUE(west->GetPanelOptions()->GetInitHidden());

  // A center pane outside a layout, where nothing aligns it: both sizes.
  center->SetLayout(nullptr);
  // The width is taken and the closed flag is refused, since a center pane cannot start closed.
  center->SetValueByName("CENTER1_DATA", R"({"height":0,"width":250,"isClosed":true})");
  EXPECT_EQ(center->GetWidth(), 250);
  EXPECT_FALSE(center->GetPanelOptions()->GetInitClosed());
  // The fraction is cut off and not rounded: 333.7 becomes 333.
  center->SetValueByName("CENTER1_DATA", R"({"height":333.7})");
  EXPECT_EQ(center->GetHeight(), 333);

  rtl::TStringList names;
  // The pane has to announce its input, or the server would not know that the posted WEST1_DATA
  // belongs to it.
  west->GetInputControlNames(&names);
  EXPECT_GE(names.IndexOf("WEST1_DATA"), 0);
}

TEST_F(LayoutFixture, APostedStateThatIsNoObjectOrHoldsWrongValuesChangesNothing) {
  TIWZQJQLayoutPanelRegion* west = Pane("West1", vcl::alLeft);
  west->SetWidth(120);
  // The rows cover text that is no JSON, JSON that is no object, members of the wrong type, widths
  // out of range such as -5 and 1e9, and an object cut off before its closing brace. The last one
  // holds a valid width, which must still not be used.
  const char* const bad[] = {
      "not json", "", "[]", "null", "42", R"({"width":"x"})", R"({"width":-5})", R"({"width":1e9})",
      R"({"width":null})", R"({"width":[300]})", R"({"isClosed":"yes"})", R"({"isHidden":1})", R"({"width":250)",
  };
  // The same pane goes through all the values, so the 120 set above has to survive each of them in
  // turn.
  for (const char* value : bad) {
    west->SetValueByName("WEST1_DATA", value);
    EXPECT_EQ(west->GetWidth(), 120) << value;
    EXPECT_FALSE(west->GetPanelOptions()->GetInitClosed()) << value;
    EXPECT_FALSE(west->GetPanelOptions()->GetInitHidden()) << value;
  }
  // Another control's input is not the pane's.
  west->SetValueByName("WEST2_DATA", R"({"width":250})");
  EXPECT_EQ(west->GetWidth(), 120);
}

TEST_F(LayoutFixture, APostedSizeInACallbackRealignsThePanesContentAndQueuesNoScript) {
  TIWZQJQLayoutPanelRegion* west = Pane("West1", vcl::alLeft);
  Pane("Center1", vcl::alClient);
  auto* child = iwtest::AddControl<TIWZQJQRegion>(Form, west, "Inside1", 0, 0, 50, 50);
  child->SetAlign(vcl::alClient);
  west->SetWidth(120);
  // The result is dropped on purpose: this call takes what setting up the panes left to send, so
  // that the answer checked at the end belongs to the posted size.
  Answer();
  Callback(true);
  west->SetValueByName("WEST1_DATA", R"({"width":240})");
  EXPECT_EQ(west->GetWidth(), 240);
  // The child fills the pane, so it has to follow the new width on the server although no script
  // is sent for it.
  EXPECT_EQ(child->GetWidth(), west->GetClientWidth());
  // The browser reported this size itself. A layout call in the answer would send it back and
  // could move a pane the user has just placed.
  EXPECT_THAT(Answer(), Not(HasSubstr(".layout(")));
}

TEST_F(LayoutFixture, APostedSizeInACallbackRealignsAFrameThroughItsRegion) {
  TIWZQJQLayoutPanelRegion* west = Pane("West1", vcl::alLeft);
  Pane("Center1", vcl::alClient);
  west->SetWidth(120);
  // Builds a chain of four controls, each filling its parent: the pane holds the frame, the frame
  // its region, and the region a further region. A new pane width has to pass through every link.
  auto* frame = rtl::Create<iw::TIWFrame>(Form);
  frame->SetName("Frame1");
  frame->SetParent(west);
  frame->SetAlign(vcl::alClient);
  auto* region = rtl::Create<TIWZQJQRegion>(frame);
  // The region is owned by the frame and carries the name IWFrameRegion. It stands between the
  // frame and the content, so aligning the frame alone would leave the content at its old width.
  region->SetName("IWFrameRegion");
  region->SetParent(frame);
  region->SetAlign(vcl::alClient);
  auto* inner = iwtest::AddControl<TIWZQJQRegion>(Form, region, "Inner1", 0, 0, 40, 40);
  inner->SetAlign(vcl::alClient);
  Callback(true);
  west->SetValueByName("WEST1_DATA", R"({"width":260})");
  EXPECT_EQ(frame->GetWidth(), west->GetClientWidth());
  EXPECT_EQ(inner->GetWidth(), region->GetClientWidth());
  // Compares the two ends of the chain directly. The checks above could both hold while the region
  // between them had kept its old width.
  EXPECT_EQ(inner->GetWidth(), west->GetClientWidth());
}

TEST_F(LayoutFixture, ASizeTheServerGivesAPaneItselfGoesToTheBrowser) {
  TIWZQJQLayoutPanelRegion* west = Pane("West1", vcl::alLeft);
  Answer();
  Callback(true);
  // This width comes from server code and not from the browser, so here the answer must carry it.
  // The height of 400 is that of the layout, as no pane stands above or below this one.
  west->SetWidth(240);
  EXPECT_EQ(Answer(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                      R"(<response><control id="WEST1" type="IWREGION"><style name="height" value="400px"/>)"
                      R"(<style name="width" value="240px"/></control></response>)");
}

// ---------------------------------------------------------------------------
// A click after the user moved the panes
// ---------------------------------------------------------------------------

/// The showcase's page in small: a layout with north, west, a closed east
/// and a center that holds a nested layout, a button whose click runs
/// `Click` and a label that then shows what the server knows of the panes.
class LayoutClickFixture : public LayoutFixture {
 protected:
  void SetUp() override {
    LayoutFixture::SetUp();
    // A zero in Sized() leaves that side alone. North gets just a height of 70, while west and
    // east get just a width.
    North = Sized(Pane("North1", vcl::alTop), 0, 70);
    West = Sized(Pane("West1", vcl::alLeft), 200, 0);
    East = Sized(Pane("East1", vcl::alRight), 180, 0);
    East->GetPanelOptions()->SetInitClosed(true);
    // The center pane is created in place as the parent of the nested layout, which makes CENTER1
    // the element of that layout's plugin.
    Inner = iwtest::AddControl<TIWZQJQLayout>(Form, Pane("Center1", vcl::alClient), "Inner1", 0, 0, 100, 100);
    Inner->SetAlign(vcl::alClient);
    InnerNorth = Sized(Pane("InnerNorth", vcl::alTop, Inner), 0, 50);
    Pane("InnerCenter", vcl::alClient, Inner);
    State = iwtest::AddControl<iw::TIWLabel>(Form, Form, "LblState", 0, 420, 300, 20);
    auto* button = iwtest::AddControl<TIWZQJQButton>(Form, Form, "Btn", 0, 450, 100, 26);
    // The handler calls whatever `Click` holds at that moment, so one button serves all the cases.
    // The caption is put together after the click and so shows both the posted sizes and the
    // changes of the click itself.
    button->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) {
      Click();
      // West is shown as width and size option, as in "west 260/260", so the label also tells when
      // the two drift apart.
      State->SetCaption("west " + std::to_string(West->GetWidth()) + "/" +
                        std::to_string(West->GetPanelOptions()->GetSize()) + ", north " +
                        std::to_string(North->GetHeight()) + ", east " +
                        (East->GetPanelOptions()->GetInitClosed() ? "closed " : "open ") +
                        std::to_string(East->GetPanelOptions()->GetSize()) + ", inner north " +
                        std::to_string(InnerNorth->GetHeight()));
    }));
  }
  static TIWZQJQLayoutPanelRegion* Sized(TIWZQJQLayoutPanelRegion* APane, int AWidth, int AHeight) {
    if (AWidth) APane->SetWidth(AWidth);
    if (AHeight) APane->SetHeight(AHeight);
    return APane;
  }
  /// The answer of a click on the button with the pane states `APosted`.
  std::string ClickWith(const std::vector<std::pair<std::string, std::string>>& APosted) {
    // The first two fields name the button's callback and the event to run. The pane states follow
    // as further fields, in the way a browser posts them together with the click.
    std::vector<std::pair<std::string, std::string>> fields = {{"callback", "BTN.DoAjaxRequest"},
                                                               {"ajaxevent", "JQButtonOptions.OnClick"}};
    std::string changed;
    for (const auto& [name, value] : APosted) {
      fields.emplace_back(name, value);
      // Collects the names of the posted inputs, separated by commas, as in
      // "WEST1_DATA,NORTH1_DATA". Without posted states the list stays empty, which the last case
      // uses.
      changed += (changed.empty() ? "" : ",") + name;
    }
    fields.emplace_back("IW_Changed", changed);
    auto rq = Post(fields);
    return Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  }

  TIWZQJQLayoutPanelRegion *North = nullptr, *West = nullptr, *East = nullptr, *InnerNorth = nullptr;
  TIWZQJQLayout* Inner = nullptr;
  iw::TIWLabel* State = nullptr;
  // Must be set before ClickWith() is called, because calling an empty std::function throws
  // std::bad_function_call.
  std::function<void()> Click;
};

TEST_F(LayoutClickFixture, TheAnswerLeavesThePanesAsTheBrowserShowsThemAndCarriesOnlyWhatTheClickChanged) {
  // The plugin owns the panes' geometry in the browser: what the user did
  // there reaches the server, and nothing of it (nor of the server's own
  // alignment of the panes around it) is written back.
  struct TCase {
    // `Posted` is what the browser reports, `Click` what the server does in answer, `Script` the
    // one script expected back and `State` the label's new text.
    const char* What;
    std::vector<std::pair<std::string, std::string>> Posted;
    std::function<void()> Click;
    std::string Script;
    std::string State;
  };
  // The cases build on each other, as the same panes go through them in order. West is dragged to
  // 177 in the second case and is still at 177 in the last two, so a case cannot be moved or
  // removed without changing the states behind it.
  const std::vector<TCase> cases = {
      {"west dragged to 260, then the state saved",
       {{"WEST1_DATA", R"({"height":304,"width":260,"isClosed":false,"isHidden":false})"}},
       [this] { Lay->SaveState(); },
       R"($("#LAY1").layout().saveCookie("","","");)",
       "west 260/260, north 70, east closed 180, inner north 50"},
      {"west dragged to 177 and north to 90, then the state loaded",
       {{"WEST1_DATA", R"({"height":284,"width":177,"isClosed":false,"isHidden":false})"},
        {"NORTH1_DATA", R"({"height":90,"width":1180,"isClosed":false,"isHidden":false})"}},
       [this] { Lay->LoadState(); },
       R"($("#LAY1").layout().loadCookie();)",
       "west 177/177, north 90, east closed 180, inner north 50"},
      {"the window grew: the center and the nested panes report their sizes",
       {{"CENTER1_DATA", R"({"height":428,"width":991,"isClosed":false,"isHidden":false})"},
        {"INNERNORTH_DATA", R"({"height":60,"width":991,"isClosed":false,"isHidden":false})"},
        {"INNERCENTER_DATA", R"({"height":372,"width":991,"isClosed":false,"isHidden":false})"}},
       [this] { Inner->ResizeAll(); },
       R"($("#CENTER1").layout().resizeAll();)",
       "west 177/177, north 90, east closed 180, inner north 60"},
      {"the closed east pane sized: the plugin keeps the size for its next opening",
       {},
       [this] { East->GetPanelOptions()->SizePanel(250); },
       R"($("#LAY1").layout().sizePane("east",250);)",
       "west 177/177, north 90, east closed 250, inner north 60"},
  };
  // The page is rendered once before the first click, so the answers are measured against what the
  // browser already has and not against a page that was never sent.
  Page();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Click = c.Click;
    // The whole answer is compared, so a single style element for a pane would fail the test. The
    // label appears in each answer because its text differs from case to case.
    EXPECT_EQ(ClickWith(c.Posted), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[" +
                                       c.Script + "]]></execute>" +
                                       R"(<control id="LBLSTATE" type="IWLABEL"><innerHTML><![CDATA[)" + c.State +
                                       "]]></innerHTML></control></response>");
  }
}

// ---------------------------------------------------------------------------
// Panes of a layout
// ---------------------------------------------------------------------------

TEST_F(LayoutFixture, NewPanesGetTheFirstFreeNameAndJoinTheLayout) {
  // A plain region takes the first name. The search for a free name must look at the owner's
  // components of other classes too, and so goes on to number 2.
  auto* taken = rtl::Create<TIWZQJQRegion>(Form);
  taken->SetName("IWZQJQLayoutPanel1");
  EXPECT_EQ(Lay->GetPanelUniqueName(), "IWZQJQLayoutPanel2");
  TIWZQJQLayoutPanelRegion* pane = Lay->AddNewPanel();
  EXPECT_EQ(pane->GetName(), "IWZQJQLayoutPanel2");
  EXPECT_EQ(pane->GetParent(), Lay);
  EXPECT_EQ(pane->GetLayout(), Lay);
  EXPECT_EQ(Lay->GetPanelCount(), 1);
  EXPECT_EQ(Lay->GetPanelIndex(pane), 0);
  // The cast is needed because the interface is one base of the pane, and the test has to compare
  // with the pointer of that base.
  EXPECT_EQ(Lay->GetPanelItem(0), static_cast<IIWZQJQLayoutPanelDesign*>(pane));
  EXPECT_EQ(pane->GetPanelContainer(), static_cast<IIWZQJQLayoutPanelContainerDesign*>(Lay));
  EXPECT_EQ(Lay->GetPanelUniqueName(), "IWZQJQLayoutPanel3");
  // The design interface's way to add a pane. It uses the same numbering and so takes the 3
  // announced just above.
  IIWZQJQLayoutPanelDesign* added = Lay->AddNew();
  EXPECT_EQ(added->GetPanelName(), "IWZQJQLayoutPanel3");
  // Without an owner there are no components to compare names with, and the answer is an empty
  // name. As nothing owns this layout, the test frees it itself.
  auto* ownerless = rtl::Create<TIWZQJQLayout>(static_cast<rtl::TComponent*>(nullptr));
  EXPECT_EQ(ownerless->GetPanelUniqueName(), "");
  ownerless->Free();
}

TEST_F(LayoutFixture, PanesAreFoundByPlaceAndAlignmentAndStreamInInsertionOrder) {
  TIWZQJQLayoutPanelRegion* north = Pane("North1", vcl::alTop);
  TIWZQJQLayoutPanelRegion* center = Pane("Center1", vcl::alClient);
  TIWZQJQLayoutPanelRegion* west = Pane("West1", vcl::alLeft);
  EXPECT_EQ(Lay->PanelByType(jqsptLeft), west);
  EXPECT_TRUE(Lay->HasPanel(jqsptCenter));
  EXPECT_FALSE(Lay->HasPanel(jqsptRight));
  EXPECT_EQ(Lay->PanelByType(jqsptRight), nullptr);
  EXPECT_EQ(Lay->GetPanelByAlign(vcl::alTop), north);
  EXPECT_EQ(Lay->GetPanelByAlign(vcl::alRight), nullptr);
  EXPECT_EQ(Lay->GetPanelIndex(center), 1);
  // Leaving and joining again moves north to the end. The order center, west, north below
  // therefore comes from the time of joining and not from the creation or the place.
  north->SetLayout(nullptr);
  north->SetLayout(Lay);
  std::vector<rtl::TComponent*> children;
  Lay->GetChildren([&](rtl::TComponent* c) { children.push_back(c); }, Form);
  EXPECT_EQ(children, (std::vector<rtl::TComponent*>{center, west, north}));
  children.clear();
  // The root decides which panes are handed out: with the form, which owns them, all three come,
  // and with no root none does.
  Lay->GetChildren([&](rtl::TComponent* c) { children.push_back(c); }, nullptr);
  EXPECT_TRUE(children.empty());
}

// The form's file holds each pane once, inside its layout, and gives the
// layout its panes back.
TEST_F(LayoutFixture, AFormFileHoldsEachPaneOnceInsideItsLayout) {
  Pane("North1", vcl::alTop);
  Pane("Center1", vcl::alClient);
  const std::string text = rtl::ComponentToString(Form);
  for (const char* pane : {"North1", "Center1"}) {
    // The four blanks after the line break stand for two levels, the form and the layout. A pane
    // written directly under the form would have two blanks and not match.
    const std::string line = std::string("\n    object ") + pane + ": TIWZQJQLayoutPanelRegion\n";
    // The first and the last match are the same just when the pane is written once. Both would
    // also be npos for a missing pane, so the check below is needed to show that it is there.
    EXPECT_EQ(text.find(std::string("object ") + pane + ":"), text.rfind(std::string("object ") + pane + ":")) << text;
    EXPECT_THAT(text, HasSubstr(line)) << text;
  }
  auto* copy = rtl::Create<iw::TIWAppForm>(*Session);
  // The palette makes these classes known to the reader.
  const rtl::TClassInfo* palette[] = {TIWZQJQLayout::StaticClass(), TIWZQJQRegion::StaticClass()};
  for (const rtl::TClassInfo* c : palette) rtl::RegisterClass(c);
  rtl::ReadComponentFromString(text, copy);
  // The classes are taken out again before the first ASSERT, which could leave the test early and
  // keep them registered for the tests that follow.
  for (const rtl::TClassInfo* c : palette) rtl::UnRegisterClass(c);
  auto* lay = dynamic_cast<TIWZQJQLayout*>(copy->FindComponent("Lay1"));
  ASSERT_NE(lay, nullptr);
  // The count alone could be right with panes that have the wrong parent, so the next check also
  // looks at the parent of North1.
  EXPECT_EQ(lay->GetPanelCount(), 2);
  EXPECT_EQ(dynamic_cast<vcl::TControl*>(copy->FindComponent("North1"))->GetParent(), lay);
}

TEST_F(LayoutFixture, APaneMovedToAnotherLayoutOrLeftWithoutOneStaysAlive) {
  auto* other = iwtest::AddControl<TIWZQJQLayout>(Form, Form, "Lay2", 0, 0, 300, 300);
  TIWZQJQLayoutPanelRegion* west = Pane("West1", vcl::alLeft);
  // One call does the whole move: it changes the parent and the layout together and takes the pane
  // off the old layout's list, so the pane does not count twice.
  west->SetLayout(other);
  EXPECT_EQ(west->GetParent(), other);
  EXPECT_EQ(west->GetLayout(), other);
  EXPECT_EQ(Lay->GetPanelCount(), 0);
  EXPECT_TRUE(Lay->GetControlList().empty());
  EXPECT_EQ(other->GetPanelCount(), 1);
  west->SetLayout(nullptr);
  EXPECT_EQ(west->GetParent(), nullptr);
  EXPECT_EQ(west->GetLayout(), nullptr);
  // Without a layout there is neither an index nor an element to address, so the index is -1 and
  // the action's script is empty instead of a call on nothing.
  EXPECT_EQ(west->GetPanelIndex(), -1);
  EXPECT_EQ(west->GetPanelOptions()->jsTogglePanel(), "");
  EXPECT_EQ(other->GetPanelCount(), 0);
  EXPECT_EQ(Form->FindComponent("West1"), west);
  west->SetLayout(Lay);
  EXPECT_EQ(Lay->GetPanelCount(), 1);
  // A layout freed before its pane leaves no dangling reference behind.
  other->Free();
  // The pane is inside this layout by now and goes with it, which also takes it off the form that
  // owns it. FindComponent() below therefore finds nothing.
  Lay->Free();
  // The fixture's pointer is cleared because the layout behind it is gone.
  Lay = nullptr;
  EXPECT_EQ(Form->FindComponent("West1"), nullptr);
}

TEST_F(LayoutFixture, AFormFileKeepsThePanesTheirPlacesAndOptions) {
  TIWZQJQLayoutPanelRegion* east = Pane("East1", vcl::alRight);
  Pane("Center1", vcl::alClient);
  east->SetWidth(150);
  east->GetPanelOptions()->SetMaxSize(400);
  east->GetPanelOptions()->SetInitClosed(true);
  Lay->GetStateManagementOptions()->SetEnabled(true);
  Lay->GetJQLayoutOptions()->SetResizeWithWindowDelay(80);
  // The palette makes the layout class known; the unit itself makes the pane class known.
  rtl::RegisterClass(TIWZQJQLayout::StaticClass());
  // Cloning writes the layout out and reads it back under the form. As both sets live on the same
  // form, the copies need names of their own, and the ending "Copy" turns East1 into East1Copy.
  auto* copy = dynamic_cast<TIWZQJQLayout*>(rtl::CloneComponent(Lay, Form, "Copy"));
  rtl::UnRegisterClass(TIWZQJQLayout::StaticClass());
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetPanelCount(), 2);
  // The panes come back in the order they were added, so east has index 0 and the center index 1.
  TIWZQJQLayoutPanelRegion* eastCopy = copy->GetPanel(0);
  EXPECT_EQ(eastCopy->GetName(), "East1Copy");
  EXPECT_EQ(eastCopy->GetLayout(), copy);
  EXPECT_EQ(eastCopy->GetPanelType(), jqsptRight);
  EXPECT_EQ(eastCopy->GetWidth(), 150);
  EXPECT_EQ(eastCopy->GetPanelOptions()->GetMinSize(), 50);
  EXPECT_EQ(eastCopy->GetPanelOptions()->GetMaxSize(), 400);
  EXPECT_TRUE(eastCopy->GetPanelOptions()->GetInitClosed());
  EXPECT_EQ(copy->GetPanel(1)->GetPanelType(), jqsptCenter);
  EXPECT_TRUE(copy->GetStateManagementOptions()->GetEnabled());
  EXPECT_EQ(copy->GetJQLayoutOptions()->GetResizeWithWindowDelay(), 80);
  // The selector is worked out from the copy's own name. Had it been stored with the pane, it
  // would still point to #EAST1.
  EXPECT_THAT(copy->GetRenderScript(), HasSubstr(R"(paneSelector:"#EAST1COPY")"));
}

TEST_F(LayoutFixture, AChildThatIsNoPaneFailsWithTheInvalidCastError) {
  Pane("Center1", vcl::alClient);
  iwtest::AddControl<TIWZQJQRegion>(Form, Lay, "Stray1");
  // At run time a plain region counts as a pane. The error comes when it is fetched, and so also
  // when the script is written, because that goes through the panes.
  EXPECT_EQ(Lay->GetPanelCount(), 2);
  EXPECT_THROW(Lay->GetPanel(1), rtl::EInvalidCast);
  EXPECT_THROW(Lay->GetRenderScript(), rtl::EInvalidCast);
  // The stray child does not spoil its neighbours: the real pane at index 0 can still be fetched.
  EXPECT_NE(Lay->GetPanel(0), nullptr);
}

TEST_F(LayoutFixture, InTheDesignerOnlyPanesCountAndNoCallIsWritten) {
  Pane("Center1", vcl::alClient);
  std::string message;
  // Starts as true so that the refusal has something to change: it must set the flag to false.
  bool ask = true;
  auto* stray = rtl::Create<TIWZQJQRegion>(Form);
  EXPECT_FALSE(Lay->AcceptDesignTimeControlWithin(stray, message, ask));
  EXPECT_EQ(message, "Only LayoutPanel controls accepted inside Layout!");
  EXPECT_FALSE(ask);
  auto* pane = rtl::Create<TIWZQJQLayoutPanelRegion>(Form);
  EXPECT_TRUE(Lay->AcceptDesignTimeControlWithin(pane, message, ask));
  Lay->SetDesigning(true);
  EXPECT_EQ(Lay->GetRenderScript(), "");
  // In the designer a plain region is already turned away when it is given its parent, unlike at
  // run time, where it is taken in and fails later.
  EXPECT_THROW(stray->SetParent(Lay), EIWZQJQuery);
  EXPECT_EQ(Lay->GetPanelCount(), 1);
  // An index out of range gives nullptr in the designer instead of an error.
  EXPECT_EQ(Lay->GetPanel(3), nullptr);
  // The designing state is taken back before TearDown(), so that the form is torn down as in the
  // other tests.
  Lay->SetDesigning(false);
}

TEST_F(LayoutFixture, InTheDesignerPanesShowTheResizerGapsAsMargins) {
  TIWZQJQLayoutPanelRegion* north = Pane("North1", vcl::alTop);
  TIWZQJQLayoutPanelRegion* west = Pane("West1", vcl::alLeft);
  TIWZQJQLayoutPanelRegion* east = Pane("East1", vcl::alRight);
  TIWZQJQLayoutPanelRegion* center = Pane("Center1", vcl::alClient);
  struct TCase {
    TIWZQJQLayoutPanelRegion* Pane;
    int Left, Top, Right, Bottom;
    vcl::TAlign Align;
  };
  // The gap is 7, and a pane shows it on a side where it meets another one. West and east have
  // north above them, the center has neighbours on three sides, and there is no south pane, so its
  // bottom stays 0.
  const TCase cases[] = {{north, 0, 0, 0, 0, vcl::alTop},
                         {west, 0, 7, 0, 0, vcl::alLeft},
                         {east, 0, 7, 0, 0, vcl::alRight},
                         {center, 7, 7, 7, 0, vcl::alClient}};
  for (const TCase& c : cases) {
    c.Pane->SetDesigning(true);
    // Loaded() is called by hand because these panes are created in code and not read from a form
    // file. It has to follow SetDesigning(true), as the margins belong to the designer's view.
    c.Pane->Loaded();
    vcl::TMargins* m = c.Pane->GetMargins();
    EXPECT_EQ(m->GetLeft(), c.Left) << c.Pane->GetName();
    EXPECT_EQ(m->GetTop(), c.Top) << c.Pane->GetName();
    EXPECT_EQ(m->GetRight(), c.Right) << c.Pane->GetName();
    EXPECT_EQ(m->GetBottom(), c.Bottom) << c.Pane->GetName();
    EXPECT_EQ(c.Pane->GetAlign(), c.Align) << c.Pane->GetName();
    EXPECT_TRUE(c.Pane->GetAlignWithMargins());
    c.Pane->SetDesigning(false);
  }
}

TEST_F(LayoutFixture, TheDesignersBrowserViewIsNeitherAPaneNorAChildToStream) {
  TIWZQJQLayoutPanelRegion* center = Pane("Center1", vcl::alClient);
  auto* view = rtl::Create<TBrowserViewControl>(Form);
  // Unlike the plain region of the tests above, this control may be put into the layout without
  // being counted, so the script can still be written and no cast fails.
  view->SetParent(Lay);
  EXPECT_EQ(Lay->GetPanelCount(), 1);
  EXPECT_EQ(Lay->GetPanel(0), center);
  EXPECT_EQ(Lay->GetControlList(), (std::vector<vcl::TControl*>{center}));
  EXPECT_THAT(Lay->GetRenderScript(), HasSubstr("center:{"));
  // The count is taken again in the designing state, because the view must be left out in both.
  Lay->SetDesigning(true);
  EXPECT_EQ(Lay->GetPanelCount(), 1);
  Lay->SetDesigning(false);
}

}  // namespace zqtest_layout
