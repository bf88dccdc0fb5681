// The scroller's options (the scroll-bar switches, the debug settings at the
// top level), its event bindings, its actions and setters, and a region or
// content region that scrolls with it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/framework/common/IWZQJQCommonIntf.h"
#include "mobile/pages/IWZQJQMIScrollView.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

// The fixture nests a content region in a page region and tests the scroller options that belong
// to the content region. The expected strings depend on the names given here: the control named
// "Content1" is rendered with the id CONTENT1 and "Page1" with PAGE1.
class MIScrollViewTest : public MobileFixture {
 protected:
  void SetUp() override {
    MobileFixture::SetUp();
    Page1 = rtl::Create<TIWZQJQMRegion>(Form);
    Page1->SetName("Page1");
    Page1->SetParent(Form);
    Page1->SetRegionType(jqmrtPage);
    Content = rtl::Create<TIWZQJQMRegion>(Form);
    Content->SetName("Content1");
    Content->SetParent(Page1);
    Content->SetRegionType(jqmrtContent);
  }
  TIWZQJQMIScrollViewOptions* Scroller() { return Content->GetRegionOptionsContent()->GetIScrollViewOptions(); }
  // A missing JSON object becomes the text "null", so a comparison fails with a readable value
  // instead of dereferencing a null pointer.
  static std::string Literal(TIWZQJSon* AOptions) {
    const ISuperObject json = AOptions->GetJSon();
    return json ? json->AsJSon(false, true, false) : std::string("null");
  }
  TIWZQJQMRegion* Page1 = nullptr;
  TIWZQJQMRegion* Content = nullptr;
};

TEST_F(MIScrollViewTest, ScrollBarSwitchesWriteTheirMemberOnly) {
  TIWZQJQMIScrollViewOptions* o = Scroller();
  EXPECT_EQ(Literal(o), "{}");
  o->SetFixedScrollBar(jqisfixedTrue);
  EXPECT_EQ(Literal(o), "{fixedScrollbar:true}");
  // Left to its function, the switch writes the function when it has one.
  o->SetFixedScrollBar(jqisfixedsbFunc);
  // The earlier "true" is gone as well: with the function chosen but no script set, the member is
  // dropped rather than written empty.
  EXPECT_EQ(Literal(o), "{}");
  o->GetFixedScrollbarFunc()->SetScript("function(){return true;}");
  EXPECT_EQ(Literal(o), "{fixedScrollbar:function(){return true;}}");
  o->GetFixedScrollbarFunc()->SetScript("");
  o->SetFadeScrollbar(jqisfadesbFalse);
  o->SetHideScrollBar(jqishidesbTrue);
  // A switch set to false is still written out, so "false" and "not set" are different states. The
  // scroll-bar function was emptied just before, which is why fixedScrollbar does not appear.
  EXPECT_EQ(Literal(o), "{fadeScrollbar:false,hideScrollbar:true}");
  EXPECT_EQ(Literal(o).find("Func"), std::string::npos);
  // Enable and UsePull are the server's switches.
  o->SetEnable(true);
  o->SetUsePull(true);
  EXPECT_EQ(Literal(o), "{fadeScrollbar:false,hideScrollbar:true}");
}

TEST_F(MIScrollViewTest, DebugSettingsAtTheTopLevelAndEventsApart) {
  TIWZQJQMIScrollViewOptions* o = Scroller();
  o->GetDebugSettings()->SetDebug(true);
  o->SetPullDownResetText("Pull");
  o->GetEvents()->GetOnPullDown()->SetScript("function(e){more();}");
  // The debug flag was set first but is written last, so the order of the literal does not follow
  // the order of the setter calls. The pull-down handler is absent here because events are bound
  // by a script of their own.
  EXPECT_EQ(Literal(o), R"({pullDownResetText:"Pull",debug:true})");
  EXPECT_EQ(o->GetEvents()->GetBindScript(R"($("#CONTENT1"))"),
            R"($("#CONTENT1").bind("iscroll_onpulldown",function(e){more();});)");
  o->GetEvents()->GetOnPullDown()->SetScript("");
  EXPECT_EQ(o->GetEvents()->GetBindScript("$(x)"), "");
}

TEST_F(MIScrollViewTest, Actions) {
  TIWZQJQMIScrollViewOptions* o = Scroller();
  // The js methods return an expression without a closing semicolon, so a caller can embed it. The
  // methods without the prefix add the semicolon when they write to the answer of a callback.
  EXPECT_EQ(o->jsRefresh(), R"($("#CONTENT1").iscrollview("refresh"))");
  EXPECT_EQ(o->jsScrollTo(0, 100, 200, false), R"($("#CONTENT1").iscrollview("scrollTo",0,100,200,false))");
  EXPECT_EQ(o->jsStop(), R"($("#CONTENT1").iscrollview("stop"))");
  EXPECT_EQ(o->jsZoomIScrollView(1, 2, 3, 4), R"($("#CONTENT1").iscrollview("zoom",1,2,3,4))");
  // The element's id is a literal: it cannot end the selector.
  EXPECT_EQ(o->jsScrollToElement(R"(R40"),alert(1),$(")", 300),
            R"(var sEl = $("#R40\"),alert(1),$(\"")[0];$("#CONTENT1").iscrollview("scrollToElement",sEl,300))");
  // EXPECT_THROW checks just the exception type. The inner try block checks the message too and
  // rethrows, so that both are covered.
  EXPECT_THROW(
      {
        try {
          o->jsScrollToElement("", 0);
        } catch (const EIWZQJQuery& e) {
          EXPECT_STREQ(e.what(), "Invalid ElementID.");
          throw;
        }
      },
      EIWZQJQuery);
  Page();
  Callback(true);
  EXPECT_THROW(o->ScrollToElement("", 0), EIWZQJQuery);
  o->ScrollToElement("R40", 0);
  o->Refresh();
  // The refused call with the empty id must leave nothing behind: the answer holds the two later
  // calls and no part of the first.
  EXPECT_EQ(Answer(), Executes(R"(var sEl = $("#R40")[0];$("#CONTENT1").iscrollview("scrollToElement",sEl,0);)"
                               R"($("#CONTENT1").iscrollview("refresh");)"));
}

TEST_F(MIScrollViewTest, ChangesInACallbackGoOutAsSetters) {
  Page();
  Callback(true);
  Scroller()->SetPullDownResetText("Pull \"more\"");
  Scroller()->SetTopOffset(40);
  // Both changes share one script and one "ui" variable. The top offset comes first although it
  // was set second, so the order of the setters must not be relied on.
  EXPECT_EQ(Answer(), Executes(R"(var ui=$("#CONTENT1"); ui.iscrollview("option","topOffset",40); )"
                               R"(ui.iscrollview("option","pullDownResetText","Pull \"more\"");)"));
}

TEST_F(MIScrollViewTest, RegionsThatScroll) {
  Scroller()->SetEnable(true);
  Scroller()->GetEvents()->GetOnPullDown()->SetScript("function(e){more();}");
  EXPECT_EQ(Element(Content), R"(<div style="" data-role="content" data-iscroll id="CONTENT1"></div>)");
  // The content region lies inside Page1, so its binding is wrapped in the pagecreate handler of
  // that page.
  EXPECT_EQ(Content->GetRenderScript(),
            R"($(document).on("pagecreate","#PAGE1", function(event) {)"
            R"($("#CONTENT1").bind("iscroll_onpulldown",function(e){more();});});)");
  // Without the switch nothing of the widget is written.
  Scroller()->SetEnable(false);
  EXPECT_EQ(Element(Content), R"(<div style="" data-role="content" id="CONTENT1"></div>)");
  // This region gets no region type, so its scroller options are reached through the region
  // options and not through the content options.
  auto* block = rtl::Create<TIWZQJQMRegion>(Form);
  block->SetName("Block");
  block->SetParent(Content);
  block->GetRegionOptionsRegion()->GetIScrollViewOptions()->SetEnable(true);
  block->GetRegionOptionsRegion()->GetIScrollViewOptions()->SetUsePull(true);
  EXPECT_THAT(Element(block), HasSubstr(R"( data-iscroll data-iscroll-pull id="BLOCK")"));
  const std::string page = Page();
  for (const char* sheet : {"iscrollview/jquery.mobile.iscrollview.css", "iscrollview/jquery.mobile.iscrollview-pull.css"}) {
    // The second search starts one character after the first hit, so it fails unless the style
    // sheet is linked exactly once.
    const auto first = page.find(sheet);
    ASSERT_NE(first, std::string::npos) << sheet;
    EXPECT_EQ(page.find(sheet, first + 1), std::string::npos) << sheet;
  }
  const auto jqm = page.find("jquery.mobile-1.3.2"), iscroll = page.find("iscrollview/iscroll.min.js"),
             widget = page.find("iscrollview/jquery.mobile.iscrollview.min.js");
  ASSERT_NE(jqm, std::string::npos);
  EXPECT_LT(jqm, iscroll);
  EXPECT_LT(iscroll, widget);
  // This check is needed besides the order checks: npos is the largest value, so a missing widget
  // script would still pass as coming after iscroll. A missing iscroll script already fails the
  // comparison before it.
  EXPECT_NE(widget, std::string::npos);
}

}  // namespace zqtest_mobile
