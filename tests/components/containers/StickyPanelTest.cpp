// The sticky panel: its start-up call with the viewport taken from the
// selector or the parent (a frame's region on a frame), the window and
// document objects, an id written as a string literal, a freed footer
// control, the designer, the setters, and the unstick, destroy and resize
// scripts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/containers/IWZQJQStickyPanel.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/web/IWForm.h"
#include "tests/components/containers/CallbackFixture.h"
#include "tests/platform/web/PageTestFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_stickypanel {
using namespace zq;

// Puts the sticky panel Toolbar into the region Section on a form and checks the argument of its
// stickOnScroll call. A test changes options through Opts(), renders, and compares the result with
// Call(), which wraps the expected literal in the fixed start-up text. With no viewport chosen the
// parent is used, so most expected literals name SECTION. Scripts sent during a callback are
// switched on with Callback(true) and read with Answer(); the resize hooks are read from a
// rendered page.
class StickyPanelFixture : public zqtest_containers::CallbackFixture {
 protected:
  void SetUp() override {
    CallbackFixture::SetUp();
    Section = iwtest::AddControl<TIWZQJQRegion>(Form, Form, "Section", 0, 0, 400, 2000);
    Panel = iwtest::AddControl<TIWZQJQStickyPanel>(Form, Section, "Toolbar", 0, 40, 400, 40);
  }
  TIWZQJQStickyPanelOptions* Opts() { return Panel->GetJQStickyPanelOptions(); }
  static std::string Call(const std::string& ALiteral) {
    return "$(function(){$(\"#TOOLBAR\").stickOnScroll(" + ALiteral + ");});";
  }
  TIWZQJQRegion* Section = nullptr;
  TIWZQJQStickyPanel* Panel = nullptr;
};

// One row of the viewport table: Setup changes the options of a fresh panel, and Literal is the
// exact object text expected inside the stickOnScroll call.
struct TViewportCase {
  const char* Name;
  std::function<void(TIWZQJQStickyPanelOptions*)> Setup;
  const char* Literal;
};

// The words window and document become bare browser objects. Other text counts as an element id:
// FOOTER gives a jQuery call on "#FOOTER". An id holding a quote and a closing bracket must stay
// inside that string, with its quote and slashes escaped. An empty selector counts as none, so the
// parent is used.
TEST_F(StickyPanelFixture, ViewportAndFooterOfTheLiteral) {
  const TViewportCase cases[] = {
      {"the parent by default", [](TIWZQJQStickyPanelOptions*) {}, R"({viewport:$("#SECTION")})"},
      {"window object", [](TIWZQJQStickyPanelOptions* o) { o->GetViewport()->SetJQSelector("window"); },
       "{viewport:$(window)}"},
      {"document object", [](TIWZQJQStickyPanelOptions* o) { o->GetViewport()->SetJQSelector("document"); },
       "{viewport:$(document)}"},
      {"an id stays in its literal",
       [](TIWZQJQStickyPanelOptions* o) { o->GetViewport()->SetJQSelector("a\");alert(1);//"); },
       R"({viewport:$("#a\");alert(1);\/\/")})"},
      {"empty selector: the parent", [](TIWZQJQStickyPanelOptions* o) { o->GetViewport()->SetJQSelector(""); },
       R"({viewport:$("#SECTION")})"},
      {"footer id", [](TIWZQJQStickyPanelOptions* o) { o->GetFooterElement()->SetJQSelector("FOOTER"); },
       R"({viewport:$("#SECTION"),footerElement:$("#FOOTER")})"},
  };
  for (const TViewportCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets a new form, or the selector set by one row would leak into the next. The test
    // framework's own SetUp and TearDown calls surround the loop, so the pairs stay balanced.
    TearDown();
    SetUp();
    c.Setup(Opts());
    EXPECT_EQ(Panel->GetRenderScript(), Call(c.Literal));
  }
}

TEST_F(StickyPanelFixture, MembersOfTheLiteral) {
  Opts()->SetTopOffset(10);
  Opts()->SetBottomOffset(5);
  // The quotes in the class name must come out escaped, so that they do not end the string in the
  // script.
  Opts()->SetStickClass("stuck \"x\"");
  // The doubled Set is right: the option itself is called setParentOnStick, and the setter adds
  // its own prefix.
  Opts()->SetSetParentOnStick(true);
  Opts()->SetSetWidthOnStick(true);
  Opts()->GetOnStick()->SetScript("function ($ele){$ele.fadeTo(0, 0.9);}");
  const std::string script = Panel->GetRenderScript();
  // The parts are looked up one by one, so this test does not fix the order of the members.
  for (const char* part : {"topOffset:10", "bottomOffset:5", R"(stickClass:"stuck \"x\"")", "setParentOnStick:true",
                           "setWidthOnStick:true", "onStick:function ($ele){$ele.fadeTo(0, 0.9);}",
                           R"(viewport:$("#SECTION"))"})
    EXPECT_THAT(script, HasSubstr(part));
}

TEST_F(StickyPanelFixture, ControlsAsViewportAndFooterAndAFreedFooter) {
  auto* footer = iwtest::AddControl<TIWZQJQRegion>(Form, Section, "Foot", 0, 1900, 400, 40);
  auto* view = iwtest::AddControl<TIWZQJQRegion>(Form, Form, "View", 0, 0, 400, 400);
  // A control may stand in for a selector; its HTML name, VIEW for View, becomes the id.
  Opts()->GetViewport()->SetControl(view);
  Opts()->GetFooterElement()->SetControl(footer);
  EXPECT_EQ(Panel->GetRenderScript(), Call(R"({viewport:$("#VIEW"),footerElement:$("#FOOT")})"));
  // Freeing a referenced control must clear the option's pointer, or the next render would read a
  // dead object. A footer has no fallback, so its member disappears from the literal.
  footer->Free();
  EXPECT_EQ(Opts()->GetFooterElement()->GetControl(), nullptr);
  EXPECT_EQ(Panel->GetRenderScript(), Call(R"({viewport:$("#VIEW")})"));
  // The viewport does have a fallback: without its control it returns to the parent, Section.
  view->Free();
  EXPECT_EQ(Panel->GetRenderScript(), Call(R"({viewport:$("#SECTION")})"));
}

TEST_F(StickyPanelFixture, PanelOnAFrameSticksInTheFramesRegion) {
  // A frame holding a region, as a real page would. The region's HTML name is built from both
  // names, FRAME1_IWFRAMEREGION, and it is the region, not the frame, that must become the
  // viewport.
  auto* frame = rtl::Create<iw::TIWFrame>(Form);
  frame->SetName("Frame1");
  frame->SetParent(Form);
  auto* region = rtl::Create<iw::TIWRegion>(frame);
  region->SetName("IWFrameRegion");
  region->SetParent(frame);
  Panel->SetParent(frame);
  // The selector is a complete jQuery expression, ready to be written after viewport: as it
  // stands.
  EXPECT_EQ(Panel->GetParentSelector(), R"($("#FRAME1_IWFRAMEREGION"))");
  EXPECT_THAT(Panel->GetRenderScript(), HasSubstr(R"(viewport:$("#FRAME1_IWFRAMEREGION"))"));
}

TEST_F(StickyPanelFixture, ParentWithoutHtmlNameGivesNoViewport) {
  // On the bare form there is no element to name. The selector is empty, the viewport member is
  // left out, and the plugin starts with an empty object.
  Panel->SetParent(Form);
  EXPECT_EQ(Panel->GetParentSelector(), "");
  EXPECT_EQ(Panel->GetRenderScript(), Call("{}"));
}

TEST_F(StickyPanelFixture, NoPluginCallInTheDesigner) {
  Panel->SetDesigning(true);
  EXPECT_THAT(Panel->GetRenderScript(), Not(HasSubstr("stickOnScroll")));
}

TEST_F(StickyPanelFixture, UnstickDestroyAndResizeScripts) {
  const std::string unstick =
      "var $el = $(\"#TOOLBAR\");if ($el.data(\"stickyPanel.state\")) { $el.stickyPanel(\"unstick\"); }";
  // The script looks for the state stored on the element first, so unstick is not called on an
  // element that has none.
  EXPECT_EQ(Panel->jsUnStick(), unstick);
  // Only the end is compared, which leaves room for the teardown of the underlying region ahead of
  // it.
  EXPECT_THAT(Panel->GetPluginDestroyJs(), testing::EndsWith(unstick));
  // The two resize scripts work as a pair: this one stores top and left under posObj on the
  // element, and the later one puts them back, doing nothing if none were stored.
  EXPECT_EQ(Panel->GetBeforeResizeScript(),
            "var $el = $(this);var posObj = { \"top\" : $el.css(\"top\"), \"left\" : $el.css(\"left\") }; "
            "$el.data(\"posObj\",posObj);");
  EXPECT_EQ(Panel->GetAfterResizeScript(),
            "var $el = $(\"#TOOLBAR\");var posObj = $el.data(\"posObj\");if (posObj) { $el.css(posObj); }");
  Callback(true);
  Panel->UnStick();
  EXPECT_THAT(Answer(), HasSubstr("$el.stickyPanel(\"unstick\");"));
}

TEST_F(StickyPanelFixture, TheDestroyAndResizeScriptsBreakTheirLinesInDebugMode) {
  // Debug mode is a global switch. The destructor turns it off however the test ends, so later
  // tests still see compact scripts.
  struct DebugOff {
    ~DebugOff() { ZQForceJavascriptDebug(false); }
  } off;
  ZQForceJavascriptDebug(true);
  // Each part of the teardown (the region's own is empty) ends its line.
  EXPECT_EQ(Panel->GetPluginDestroyJs(),
            "\r\nvar $el = $(\"#TOOLBAR\");\r\nif ($el.data(\"stickyPanel.state\")) { $el.stickyPanel(\"unstick\"); }\r\n");
  // The blank before the second line break is part of the expected text; the compact form has the
  // same blank there.
  EXPECT_EQ(Panel->GetBeforeResizeScript(),
            "var $el = $(this);\r\nvar posObj = { \"top\" : $el.css(\"top\"), \"left\" : $el.css(\"left\") }; \r\n"
            "$el.data(\"posObj\",posObj);");
}

TEST_F(StickyPanelFixture, PageGetsThePluginAndTheResizeHooks) {
  iw::TIWPageContext40 page(&Form->GetSession());
  iw::TIWContainerContext cc(Form, &Form->GetSession());
  // The parent is rendered, so the panel arrives as a child and its hooks reach the page the way
  // they do in an application.
  Form->RenderChild(Section, cc, &page);
  EXPECT_THAT(page.RenderScriptFiles(), HasSubstr("jq/sticky/jquery.stickOnScroll"));
  const std::string init = page.GetIWCLInitProc();
  // The hooks are attached to the client object TOOLBARIWCL in the page's init procedure, not in
  // the panel's start-up script.
  EXPECT_THAT(init, HasSubstr("TOOLBARIWCL.OnZQBeforeResize = function() {"));
  EXPECT_THAT(init, HasSubstr("var $el = $(this);"));
  EXPECT_THAT(init, HasSubstr("TOOLBARIWCL.OnZQAfterResize = function() {"));
}

TEST_F(StickyPanelFixture, ChangedOptionsAreSetInTheBrowser) {
  Callback(true);
  Opts()->SetTopOffset(12);
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr("var ui=$(\"#TOOLBAR\");"));
  // A number is written without quotes.
  EXPECT_THAT(answer, HasSubstr("ui.stickOnScroll(\"option\",\"topOffset\",12);"));
}

}  // namespace zqtest_stickypanel
