// The mobile region in its three roles: the page's element and its page
// events, the content area (tablet columns, full height), the plain block's
// height, the role switch and the typed views of the options.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/framework/controls/IWZQAsyncRender.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/web/IWForm.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

// A region's type decides which options object it has, which attributes its element gets and which
// scripts it writes. The tests set the type through AddRegion, reach the options through the view
// for that role and compare the results. Later tests look at the region as a parent and child:
// realigning, finding the enclosing page, child order and re-rendering. Regions given no parent
// sit directly on the form.
class MRegionTest : public MobileFixture {
 protected:
  TIWZQJQMRegion* AddRegion(const char* AName, TIWZQJQMRegionType AType, vcl::TWinControl* AParent = nullptr) {
    auto* r = rtl::Create<TIWZQJQMRegion>(Form);
    r->SetName(AName);
    r->SetParent(AParent ? AParent : Form);
    r->SetRegionType(AType);
    return r;
  }
};

TEST_F(MRegionTest, PageElementAndViewportOnEveryFullRender) {
  auto* page = AddRegion("Page1", jqmrtPage);
  EXPECT_EQ(Element(page), R"(<div style="" data-url="PAGE1" data-role="page" id="PAGE1"></div>)");
  EXPECT_EQ(page->GetRenderScript(), "");
  EXPECT_EQ(page->GetAlign(), vcl::alNone);
  // The viewport goes to the page's slot on every full render: a reload of the same form makes a new page
  // head, and a phone without the tag lays the page out at desktop width.
  iw::TIWPageContext40 first(&Form->GetSession());
  // The same region is rendered twice with two separate page contexts. If it remembered that the
  // tag had been sent, the second context would stay empty.
  iw::TIWContainerContext cc(Form, &Form->GetSession());
  auto* page2 = AddRegion("Page2", jqmrtPage);
  Form->RenderChild(page2, cc, &first);
  EXPECT_EQ(first.GetViewportMeta(), "width=device-width, initial-scale=1");
  iw::TIWPageContext40 second(&Form->GetSession());
  Form->RenderChild(page2, cc, &second);
  EXPECT_EQ(second.GetViewportMeta(), "width=device-width, initial-scale=1");
  EXPECT_THAT(Page(), HasSubstr(R"(data-role="page")"));
}

TEST_F(MRegionTest, PageOptionsAndEvents) {
  auto* page = AddRegion("Page1", jqmrtPage);
  auto* o = page->GetRegionOptionsPage();
  // The title as typed: the attribute holds the text itself, escaped for HTML only.
  o->SetTitle("A & <b> \"q\" / it's Gr\xC3\xBC\xC3\x9F" "e");
  o->SetDOMCache(true);
  // The literal is split after \x9F because the e that follows is a hex digit and would otherwise
  // be read as part of the escape.
  EXPECT_EQ(Element(page), "<div style=\"\" data-url=\"PAGE1\" data-dom-cache=\"true\" "
                           "data-title=\"A &amp; &lt;b&gt; &quot;q&quot; / it&#39;s Gr\xC3\xBC\xC3\x9F" "e\" "
                           "data-role=\"page\" id=\"PAGE1\"></div>");
  // The show handler is set before the beforeshow handler, but the script lists beforeshow first:
  // the output order does not follow the order of the setters.
  o->GetPageEvents()->GetOnPageShow()->SetScript("function(event, ui){shown();}");
  o->GetPageEvents()->GetOnPageBeforeShow()->SetScript("function(){before();}");
  EXPECT_EQ(page->GetRenderScript(),
            R"($(document).on("pagebeforeshow","#PAGE1",function(){before();});)"
            R"($(document).on("pageshow","#PAGE1",function(event, ui){shown();});)");
}

TEST_F(MRegionTest, ContentRoles) {
  auto* page = AddRegion("Page1", jqmrtPage);
  auto* content = AddRegion("Content1", jqmrtContent, page);
  EXPECT_EQ(Element(content), R"(<div style="" data-role="content" id="CONTENT1"></div>)");
  content->GetRegionOptionsContent()->SetFullHeight(true);
  content->GetRegionOptionsContent()->SetTheme("a");
  EXPECT_EQ(Element(content),
            R"(<div style="" data-theme="a" data-full-height="true" data-role="content" id="CONTENT1"></div>)");
  // The resize handler is bound once the page is created. The content element is passed as event
  // data, so DoFullContentHeight learns from the event which area to size.
  EXPECT_EQ(content->GetRenderScript(),
            R"($(document).on("pagecreate","#PAGE1", function(event) {)"
            R"($(window).on("orientationchange resize pageshow",$("#CONTENT1"),DoFullContentHeight);});)");
  // Outside any page nothing runs.
  auto* loose = AddRegion("Loose", jqmrtContent);
  loose->GetRegionOptionsContent()->SetFullHeight(true);
  EXPECT_EQ(loose->GetRenderScript(), "");
  // A tablet column: a class and the layout sheet instead of the role.
  auto* primary = AddRegion("Primary", jqmrtContent, page);
  // The role's class comes first and the region's own class after it, giving "content-primary
  // mine". The data-role attribute is gone.
  primary->SetCss("mine");
  primary->GetRegionOptionsContent()->SetContentType(jqmroctPrimary);
  EXPECT_EQ(Element(primary), R"(<div style="" class="content-primary mine" id="PRIMARY"></div>)");
}

TEST_F(MRegionTest, PlainRegionHeightOnce) {
  auto* page = AddRegion("Page1", jqmrtPage);
  auto* r = AddRegion("Block", jqmrtRegion, page);
  r->SetAlign(vcl::alTop);
  r->SetHeight(80);
  EXPECT_THAT(Element(r), HasSubstr(R"(style="height:80px;)"));
  EXPECT_EQ(r->GetAlign(), vcl::alTop);
  r->GetRegionOptionsRegion()->SetRenderHeight(false);
  // The search covers the whole element, so the height may not come back through another style
  // entry either.
  EXPECT_EQ(Element(r).find("height:"), std::string::npos);
}

TEST_F(MRegionTest, RoleSwitchLosesOptionsAndViewsCheckTheRole) {
  auto* r = AddRegion("R", jqmrtPage);
  r->GetRegionOptionsPage()->SetTitle("Home");
  // Asking for the view of another role throws and does not return options of the wrong class. The
  // failed calls change nothing: the title is still Home afterwards.
  EXPECT_THROW(r->GetRegionOptionsContent(), rtl::EInvalidCast);
  EXPECT_THROW(r->GetRegionOptionsRegion(), rtl::EInvalidCast);
  EXPECT_EQ(r->GetRegionOptionsPage()->GetTitle(), "Home");
  // Changing the type discards the options. Going to content and back to page gives an empty
  // title, not Home, so fetch the options again after a switch and do not keep an earlier pointer.
  r->SetRegionType(jqmrtContent);
  EXPECT_THROW(r->GetRegionOptionsPage(), rtl::EInvalidCast);
  r->SetRegionType(jqmrtPage);
  EXPECT_EQ(r->GetRegionOptionsPage()->GetTitle(), "");
  EXPECT_TRUE(r->IsJQMPage());
  r->SetRegionType(jqmrtRegion);
  EXPECT_FALSE(r->IsJQMPage());
}

TEST_F(MRegionTest, PublishedRoleFollowsTheClass) {
  auto* r = AddRegion("R", jqmrtPage);
  TIWZQJQMRegionOptions* o = r->GetRegionOptions();
  EXPECT_EQ(rtl::GetPropValue(o, "Role").AsString(), "page");
  // A form file's value is read and ignored: the element keeps its role.
  rtl::SetPropValue(o, "Role", rtl::Variant(std::string("content")));
  EXPECT_EQ(rtl::GetPropValue(o, "Role").AsString(), "page");
  EXPECT_THAT(Element(r), HasSubstr(R"(data-role="page")"));
  r->SetRegionType(jqmrtContent);
  // The options are fetched anew from the region here, because o was taken before the type
  // changed.
  EXPECT_EQ(rtl::GetPropValue(r->GetRegionOptions(), "Role").AsString(), "content");
  r->SetRegionType(jqmrtRegion);
  EXPECT_EQ(rtl::GetPropValue(r->GetRegionOptions(), "Role").AsString(), "");
}

namespace {
/// A parent that records which control each alignment pass was asked for.
class TAlignRecorder : public vcl::TWinControl {
 public:
  using vcl::TWinControl::TWinControl;
  // The controls in the order the passes were requested, repeats included. The pointers are only
  // compared and not owned.
  std::vector<vcl::TControl*> Asked;

 protected:
  // Records first and then lets the base class do the real alignment, which the bounds check
  // further down relies on.
  void AlignControls(vcl::TControl* AControl, vcl::TRect& ARect) override {
    Asked.push_back(AControl);
    vcl::TWinControl::AlignControls(AControl, ARect);
  }
};
}  // namespace

// A region in a frame skips the frame and asks the next parent up, while one directly on the
// parent asks that parent. Both requests therefore arrive at outer, in the order of the calls.
TEST_F(MRegionTest, AdjustSizeRealignsTheNearestParentThatIsNotAFrame) {
  TAlignRecorder outer(nullptr);
  outer.SetBounds(0, 0, 300, 400);
  auto* frame = rtl::Create<iw::TIWFrame>(Form);
  frame->SetParent(&outer);
  auto* inFrame = AddRegion("InFrame", jqmrtRegion, frame);
  auto* direct = AddRegion("Direct", jqmrtRegion, &outer);
  direct->SetAlign(vcl::alTop);
  direct->SetHeight(50);
  // Setting parents, alignment and height can trigger passes of their own, so the list is emptied
  // to leave only those from AdjustSize.
  outer.Asked.clear();
  inFrame->AdjustSize();
  direct->AdjustSize();
  EXPECT_EQ(outer.Asked, (std::vector<vcl::TControl*>{inFrame, direct}));
  // Aligned to the top, the region takes the parent's full width of 300 and keeps its height of
  // 50.
  EXPECT_EQ(direct->GetBoundsRect(), vcl::Bounds(0, 0, 300, 50));
  // Idle while loading: nothing is aligned and the bounds stay.
  outer.Asked.clear();
  direct->SetStateFlag(rtl::csLoading, true);
  direct->AdjustSize();
  direct->SetStateFlag(rtl::csLoading, false);
  EXPECT_TRUE(outer.Asked.empty());
  // The controls are owned by the form, but outer is a local that ends with this test. They are
  // detached first so that none of them is still its child when it is destroyed.
  inFrame->SetParent(nullptr);
  direct->SetParent(nullptr);
  frame->SetParent(nullptr);
}

TEST_F(MRegionTest, ControlsOnAPageRegionDeferToIt) {
  auto* page = AddRegion("Page1", jqmrtPage);
  auto* content = AddRegion("Content1", jqmrtContent, page);
  auto* x = rtl::Create<TTestMobileControl>(Form);
  x->SetName("X");
  x->SetParent(content);
  // The control's direct parent is the content region, so the search has to climb past it to reach
  // the page. The event binding below then waits for that page's pageinit.
  EXPECT_EQ(GetJQMPageRegion(x), page);
  x->GetJQMEvents()->GetOnTap()->SetScript("function(event, ui){go();}");
  EXPECT_EQ(x->GetRenderScript(),
            R"($(document).on("pageinit","#PAGE1", function(event) {)"
            R"($("#X").off("tap.X").on("tap.X",function(event, ui){if ($(this).hasClass("ui-disabled")) return false;go();});});)");
}

TEST_F(MRegionTest, PageWritesItsChildrenInTabOrder) {
  auto* page = AddRegion("Page1", jqmrtPage);
  auto* content = AddRegion("Content1", jqmrtContent, page);
  auto* footer = rtl::Create<TTestMobileControl>(Form);
  footer->SetName("Footer1");
  footer->SetParent(page);
  auto* header = rtl::Create<TTestMobileControl>(Form);
  header->SetName("Header1");
  header->SetParent(page);
  // The controls are created as content, footer, header, and the tab order 1, 2, 0 turns that into
  // header, content, footer. The test would fail if creation order decided.
  content->setTabOrder(1);
  footer->setTabOrder(2);
  header->setTabOrder(0);
  const std::string html = Element(page);
  const auto h = html.find("id=\"HEADER1\""), c = html.find("id=\"CONTENT1\""), f = html.find("id=\"FOOTER1\"");
  // These checks must come before the comparisons: npos is the largest value, so a missing footer
  // would still count as standing after the content.
  ASSERT_NE(h, std::string::npos) << html;
  ASSERT_NE(c, std::string::npos) << html;
  ASSERT_NE(f, std::string::npos) << html;
  EXPECT_LT(h, c) << html;
  EXPECT_LT(c, f) << html;
}

TEST_F(MRegionTest, ReRenderEnhancesTheNewMarkup) {
  ZQInstallAsyncRender();
  auto* page = AddRegion("Page1", jqmrtPage);
  Page();
  Callback(true);
  // Markup that replaces the page in the browser is plain HTML until jQuery Mobile enhances it, so
  // the answer has to trigger create on the new element.
  page->AjaxReRender();
  EXPECT_THAT(Answer(), HasSubstr(R"($("#PAGE1").trigger("create");)"));
}

}  // namespace zqtest_mobile
