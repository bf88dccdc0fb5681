// The page header toolbar: its element (buttons at both ends, the title or
// the empty title span, the data attributes), the buttons' style and ids,
// their bindings at document ready, the caption, display and visibility
// scripts of a callback, and the link of a button to a control.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/framework/common/IWZQJQStyle.h"
#include "mobile/pages/IWZQJQMPageHeader.h"
#include "tests/mobile/pages/MobileTestSupport.h"

namespace zqtest_mobile {
using namespace zq;

// Each test creates one header named Hdr on the fixture's form and compares whole strings: the
// markup, the binding script or the callback's answer. The ids expected in them come from the name
// in upper case, so Hdr gives HDR, and the buttons add _LeftButton and _RightButton. Callback
// tests need a fixed order: a full render with Page, then Callback(true), then the property
// changes, then Answer, which takes the queued scripts so that a second Answer is empty. Because
// whole strings are compared, a new attribute or a changed attribute order shows up here as a
// failure.
class MPageHeaderTest : public MobileFixture {
 protected:
  TIWZQJQMPageHeader* AddHeader() {
    auto* h = rtl::Create<TIWZQJQMPageHeader>(Form);
    h->SetName("Hdr");
    h->SetParent(Form);
    return h;
  }
};

// Each case sets up a fresh header from its defaults, renders it and frees it again, so no setting
// leaks into the next case and only one header is named Hdr at a time.
TEST_F(MPageHeaderTest, Element) {
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQMPageHeaderOptions*)> Setup;
    const char* Html;
  } cases[] = {
      {"empty caption, default theme, no position", [](TIWZQJQMPageHeaderOptions*) {},
       R"(<div data-role="header" id="HDR"><span class="ui-title"></span></div>)"},
      {"caption as text, both buttons, fixed, theme b",
       [](TIWZQJQMPageHeaderOptions* o) {
         // The caption is text, so its markup must arrive escaped: <b> is expected as &lt;b&gt;
         // and the single & as &amp;.
         o->SetCaption("<b>Orders</b> & more");
         o->SetCaptionCss("big");
         // The style is given without a closing semicolon and gets one in the output. Its quotes
         // and ampersand are escaped for the attribute, so 'A&B' becomes &#39;A&amp;B&#39;.
         o->GetCaptionStyle()->SetIWStyle("color:red;font-family:'A&B'");
         o->SetPosition(jqmdpFixed);
         o->SetTheme("b");
         // A button is written only once it is enabled. The left one comes before the h1 and the
         // right one after it, whatever the order of the setters.
         o->GetLeftButton()->SetEnable(true);
         o->GetLeftButton()->SetCaption("Back");
         o->GetLeftButton()->SetIcon(jqmisBack);
         o->GetLeftButton()->GetJQMLinkingOptions()->SetHRef("#P0");
         o->GetRightButton()->SetEnable(true);
         o->GetRightButton()->SetCaption("Save");
         o->GetRightButton()->SetMiniSize(true);
       },
       R"(<div data-position="fixed" data-theme="b" data-role="header" id="HDR">)"
       R"(<a id="HDR_LeftButton" class="ui-btn-left" data-icon="back" href="#P0">Back</a>)"
       R"(<h1 class="big" style="color:red;font-family:&#39;A&amp;B&#39;;">&lt;b&gt;Orders&lt;/b&gt; &amp; more</h1>)"
       R"(<a id="HDR_RightButton" class="ui-btn-right" data-mini="true">Save</a></div>)"},
      {"hidden and blanked button; the ID member takes no value",
       [](TIWZQJQMPageHeaderOptions* o) {
         TIWZQJQMPageHeaderButtonOptions* r = o->GetRightButton();
         r->SetEnable(true);
         r->SetCaption("Save");
         // The assigned id is dropped: the markup keeps HDR_RightButton, which the scripts select
         // by, and GetID reads back empty.
         r->SetID("Mine");
         // Display and visibility are separate settings. With both off, the two declarations share
         // one style attribute, display first.
         r->SetDisplay(false);
         r->SetVisible(false);
       },
       R"(<div data-role="header" id="HDR"><span class="ui-title"></span>)"
       R"(<a id="HDR_RightButton" class="ui-btn-right" style="display: none;visibility: hidden;">Save</a></div>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* h = AddHeader();
    // The bounds are set to show that they leave no trace: none of the expected elements carries a
    // position or a size.
    h->SetBounds(5, 5, 100, 10);
    c.Setup(h->GetJQMPageHeaderOptions());
    EXPECT_EQ(Element(h), c.Html);
    EXPECT_EQ(h->GetJQMPageHeaderOptions()->GetRightButton()->GetID(), "");
    h->Free();
  }
}

// The right button is never enabled, so it is not in the markup, yet its binding is still written.
// The script depends on whether an event has a handler, which is why it is empty before SetScript.
TEST_F(MPageHeaderTest, ButtonsBindAtDocumentReadyEvenWhenNotRendered) {
  auto* h = AddHeader();
  EXPECT_EQ(h->GetRenderScript(), "");
  TIWZQJQMPageHeaderButtonOptions* r = h->GetJQMPageHeaderOptions()->GetRightButton();
  // The handler is not copied as it stands: a check is put in right after its opening brace, so a
  // button with the class ui-disabled returns false before save() runs. The off call with the same
  // namespaced event comes before on, so running the script again replaces the handler and does
  // not add a second one.
  r->GetEvents()->GetOnTap()->SetScript("function(event, ui){save();}");
  EXPECT_EQ(h->GetRenderScript(),
            R"($(function(){ $("#HDR_RightButton").off("tap.HDR_RightButton").on("tap.HDR_RightButton",)"
            R"(function(event, ui){if ($(this).hasClass("ui-disabled")) return false;save();}); });)");
}

TEST_F(MPageHeaderTest, CallbackScripts) {
  auto* h = AddHeader();
  TIWZQJQMPageHeaderOptions* o = h->GetJQMPageHeaderOptions();
  TIWZQJQMPageHeaderButtonOptions* r = o->GetRightButton();
  // Outside a callback nothing is queued: the next render shows it.
  r->SetDisplay(false);
  r->SetVisible(false);
  EXPECT_EQ(Session->GetCallBackResponse().Render(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>");
  // The js methods build their script from the current value even outside a callback. Hiding first
  // stores the element's display value under olddisplaycss, because a later show has to restore
  // it.
  EXPECT_EQ(r->jsSetDisplay(),
            R"(var $el = $("#HDR_RightButton");var oldDispCss = $el.css("display") || "block";)"
            R"($el.data("olddisplaycss",oldDispCss);$el.css("display","none");)");
  EXPECT_EQ(r->jsSetVisible(), R"($("#HDR_RightButton").css("visibility","hidden");)");
  Page();
  Callback(true);
  // Showing takes the stored value and falls back to block when there is none. A stored none is
  // also turned into block, since writing it back would leave the button hidden.
  r->SetDisplay(true);
  EXPECT_EQ(Answer(), Executes(R"(var $el = $("#HDR_RightButton");var oldDispCss = $el.data("olddisplaycss") || "block";)"
                               R"(if (oldDispCss == "none") { oldDispCss = "block"; }$el.css("display",oldDispCss);)"));
  r->SetVisible(true);
  EXPECT_EQ(Answer(), Executes(R"($("#HDR_RightButton").css("visibility","visible");)"));
  // The caption is text in the callback too.
  o->SetCaption("<b>Orders</b> & more");
  // The caption goes in through text(), so the tags appear as characters. The slash of </b> is
  // escaped as <\/b> inside the script's string.
  EXPECT_EQ(Answer(), Executes(R"(var ui=$("#HDR"); ui.find(".ui-title").text("<b>Orders<\/b> & more");)"));
  // The theme has no script of its own in a callback, so changing it leaves the answer empty.
  o->SetTheme("b");
  EXPECT_EQ(Answer(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>");
}

// A change is queued per button and property, at the place of its first setting and with its last
// value. Here the right button's visibility goes false, true, false: it gives one statement with
// hidden, which stays second, ahead of the left button's visibility that was set before the two
// later changes.
TEST_F(MPageHeaderTest, ButtonChangesOfOneCallbackGoInOneScriptWithTheirLastValues) {
  auto* h = AddHeader();
  TIWZQJQMPageHeaderOptions* o = h->GetJQMPageHeaderOptions();
  Page();
  Callback(true);
  o->GetLeftButton()->SetDisplay(false);
  o->GetRightButton()->SetVisible(false);
  o->GetLeftButton()->SetVisible(false);
  o->GetRightButton()->SetVisible(true);
  o->GetRightButton()->SetVisible(false);
  EXPECT_EQ(Answer(), Executes(R"(var $el = $("#HDR_LeftButton");var oldDispCss = $el.css("display") || "block";)"
                               R"($el.data("olddisplaycss",oldDispCss);$el.css("display","none"); )"
                               R"($("#HDR_RightButton").css("visibility","hidden"); )"
                               R"($("#HDR_LeftButton").css("visibility","hidden");)"));
  // Nothing is left over for the next answer.
  EXPECT_EQ(Answer(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>");
}

TEST_F(MPageHeaderTest, DesignViewIs43PixelsHighWithoutIdsOrLinks) {
  auto* h = AddHeader();
  // The height of 80 is set to be ignored: both design renders show 43px.
  h->SetBounds(0, 0, 300, 80);
  TIWZQJQMPageHeaderOptions* o = h->GetJQMPageHeaderOptions();
  iw::TIWHTMLTag sheets("head");
  EXPECT_EQ(h->RenderDesignHTML(&sheets)->Render(),
            R"(<div ID="HDR" style="height:43px;" data-role="header"><span class="ui-title"></span></div>)");
  o->SetCaption("Orders");
  o->SetTheme("b");
  o->GetLeftButton()->SetEnable(true);
  o->GetLeftButton()->SetCaption("Back");
  // An invisible button is still drawn in the design view and only gets the style. Its HRef is set
  // as well, but no href and no id may appear on the anchor.
  o->GetLeftButton()->SetVisible(false);
  o->GetLeftButton()->GetJQMLinkingOptions()->SetHRef("#P0");
  EXPECT_EQ(h->RenderDesignHTML(&sheets)->Render(),
            R"(<div ID="HDR" style="height:43px;" data-theme="b" data-role="header">)"
            R"(<a class="ui-btn-left" style="visibility: hidden;">Back</a><h1>Orders</h1></div>)");
}

TEST_F(MPageHeaderTest, RemovingALinkedControlClearsTheLink) {
  auto* h = AddHeader();
  auto* page = rtl::Create<TTestPage>(Form);
  page->SetName("P2");
  page->SetParent(Form);
  TIWZQJQMLinkingOptions* link = h->GetJQMPageHeaderOptions()->GetLeftButton()->GetJQMLinkingOptions();
  link->SetLinkToControl(page);
  // The link belongs to the header's button and outlives the page. If it were not cleared when the
  // page is freed, it would keep a pointer to a destroyed control.
  page->Free();
  EXPECT_EQ(link->GetLinkToControl(), nullptr);
}

}  // namespace zqtest_mobile
