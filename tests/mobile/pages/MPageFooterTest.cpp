// The page footer toolbar: the caption or the row of buttons, the bar class
// without items, the item markup and ids (renumbered after a delete), the
// items' scripts, their server events found by path, and the caption and
// display scripts of a callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mobile/pages/IWZQJQMPageFooter.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

// The footer is always named "Ftr", so its element has the id FTR and its items are FTR_0, FTR_1
// and so on by position.
class MPageFooterTest : public MobileFixture {
 protected:
  TIWZQJQMPageFooter* AddFooter() {
    auto* f = rtl::Create<TIWZQJQMPageFooter>(Form);
    f->SetName("Ftr");
    f->SetParent(Form);
    return f;
  }
};

TEST_F(MPageFooterTest, Element) {
  // Each case sets up a fresh footer through its Setup function and compares the whole element, so
  // an extra attribute fails as well as a missing one.
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQMPageFooter*)> Setup;
    const char* Html;
  } cases[] = {
      {"no items, no caption", [](TIWZQJQMPageFooter*) {}, R"(<div data-role="footer" id="FTR"></div>)"},
      {"caption as text, bar, fixed",
       [](TIWZQJQMPageFooter* f) {
         f->GetJQMPageFooterOptions()->SetCaption("<i>Total</i>");
         f->GetJQMPageFooterOptions()->SetAutoAlignControls(true);
         f->GetJQMPageFooterOptions()->SetPosition(jqmdpFixed);
       },
       R"(<div class="ui-bar" data-position="fixed" data-role="footer" id="FTR"><h4>&lt;i&gt;Total&lt;/i&gt;</h4></div>)"},
      {"items replace the caption and the bar",
       [](TIWZQJQMPageFooter* f) {
         // The caption and the bar option are both set, yet the expected markup has neither a
         // heading nor the ui-bar class: one item is enough to suppress them.
         f->GetJQMPageFooterOptions()->SetCaption("Total");
         f->GetJQMPageFooterOptions()->SetAutoAlignControls(true);
         TIWZQJQMPageFooterToolbarItem* a = f->GetJQMToolBarButtons()->Add();
         a->SetHref("#");
         a->GetJQMButtonOptions()->SetIcon(jqmisStar);
         TIWZQJQMPageFooterToolbarItem* b = f->GetJQMToolBarButtons()->Add();
         b->GetJQMButtonOptions()->SetDisabled(true);
         b->SetDisplay(false);
         f->GetJQMToolBarButtons()->Add()->SetCaption("C & D");
       },
       R"(<div data-role="footer" id="FTR"><div data-type="horizontal">)"
       R"(<a data-role="button" href="#" id="FTR_0" data-icon="star">JQMButton0</a>)"
       R"(<a data-role="button" href="" id="FTR_1" class="ui-disabled" style="display:none;">JQMButton1</a>)"
       R"(<a data-role="button" href="" id="FTR_2">C &amp; D</a></div></div>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* f = AddFooter();
    c.Setup(f);
    EXPECT_EQ(Element(f), c.Html);
    // Frees the footer so that the next case can use the same name on the same form.
    f->Free();
  }
}

TEST_F(MPageFooterTest, ItemsNamesAndScripts) {
  auto* f = AddFooter();
  TIWZQJQMPageFooterToolbarItems* items = f->GetJQMToolBarButtons();
  items->Add();
  items->Add()->SetHref("#x");
  TIWZQJQMPageFooterToolbarItem* third = items->Add();
  EXPECT_EQ(third->GetCaption(), "JQMButton2");
  EXPECT_EQ(third->GetJQMButtonOptions()->jsRefresh(), R"($("#FTR_2").button("refresh");)");
  // This item has an address, and for it the refresh script is empty. The third item has none and
  // gets a real refresh call.
  EXPECT_EQ(items->GetItems(1)->GetJQMButtonOptions()->jsRefresh(), "");
  EXPECT_EQ(third->GetJQMButtonOptions()->jsDisable(), R"($("#FTR_2").addClass("ui-disabled");)");
  EXPECT_EQ(third->GetJQHTMLElement(), R"(("#FTR_2"))");
  items->Delete(0);
  // The id follows the position and moves from FTR_2 to FTR_1 after the delete. The default
  // caption was fixed when the item was added and stays "JQMButton2", so the two numbers may
  // differ.
  EXPECT_EQ(third->GetUniqueName(), "FTR_1");
  EXPECT_EQ(items->GetItems(0)->GetUniqueName(), "FTR_0");
  EXPECT_EQ(third->GetCaption(), "JQMButton2");
  // Showing restores the display value that the hiding script stored under "olddisplaycss". It
  // falls back to "block" when nothing was stored or when the stored value is itself "none", which
  // would keep the item hidden.
  EXPECT_EQ(third->jsSetDisplay(),
            R"(var $el = $("#FTR_1");var oldDispCss = $el.data("olddisplaycss") || "block";)"
            R"(if (oldDispCss == "none") { oldDispCss = "block"; }$el.css("display",oldDispCss);)");
}

TEST_F(MPageFooterTest, AnItemsEventReachesItsHandlerByPath) {
  auto* f = AddFooter();
  TIWZQJQMPageFooterToolbarItems* items = f->GetJQMToolBarButtons();
  items->Add();
  TIWZQJQMPageFooterToolbarItem* second = items->Add();
  int taps = 0;
  std::function<void()> onTap = [&taps] { ++taps; };
  // The event takes an object and a member function, so this small struct passes the call on to
  // the closure. It holds a pointer to onTap, and both locals must live until the request has been
  // dispatched.
  struct THandler {
    std::function<void()>* F;
    void Run(rtl::TObject*, rtl::TStrings*) { (*F)(); }
  } handler{&onTap};
  second->GetJQMButtonOptions()->GetEvents()->GetOnVClick()->SetOnEvent(TIWZQEvent(&handler, &THandler::Run));
  // The script covers FTR_1 alone, as the first item has no handler. The path in the url names the
  // event from the footer down, with Items[1] for the second item, and the request below posts
  // that same path.
  EXPECT_EQ(f->GetRenderScript(),
            R"($(function(){ $("#FTR_1").off("vclick.FTR_1").on("vclick.FTR_1",function (event, ui){)"
            R"(if ($(this).hasClass("ui-disabled")) return false;   )"
            R"(var url = "&ajaxevent=JQMToolBarButtons.Items[1].JQMButtonOptions.Events.OnVClick";   )"
            R"(executeAjaxEvent(url,FTRIWCL,"FTR.DoAjaxRequest",true,null,true); }); });)");
  Page();
  auto rq = Post({{"callback", "FTR.DoAjaxRequest"},
                  {"ajaxevent", "JQMToolBarButtons.Items[1].JQMButtonOptions.Events.OnVClick"}});
  Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  EXPECT_EQ(taps, 1);
}

TEST_F(MPageFooterTest, DesignViewIs43PixelsHigh) {
  auto* f = AddFooter();
  // The height of 80 does not reach the markup: the design view writes its fixed 43 pixels
  // instead.
  f->SetBounds(0, 0, 300, 80);
  f->GetJQMPageFooterOptions()->SetPosition(jqmdpInline);
  iw::TIWHTMLTag sheets("head");
  EXPECT_EQ(f->RenderDesignHTML(&sheets)->Render(),
            R"(<div ID="FTR" style="height:43px;" data-position="inline" data-role="footer"></div>)");
}

TEST_F(MPageFooterTest, CallbackScripts) {
  auto* f = AddFooter();
  TIWZQJQMPageFooterToolbarItem* item = f->GetJQMToolBarButtons()->Add();
  Page();
  Callback(true);
  f->GetJQMPageFooterOptions()->SetCaption("<b>Sum</b>");
  // The caption is set through text(), so the tags are shown as characters, matching the encoded
  // heading of the full markup. The slash is escaped because the value travels inside a script
  // string.
  EXPECT_EQ(Answer(), Executes(R"(var ui=$("#FTR"); ui.find(".ui-title").text("<b>Sum<\/b>");)"));
  item->SetDisplay(false);
  // Hiding first remembers the current display value and then sets "none". In the other order it
  // would remember "none" and the original value would be lost.
  EXPECT_EQ(Answer(), Executes(R"(var $el = $("#FTR_0");var oldDispCss = $el.css("display") || "block";)"
                               R"($el.data("olddisplaycss",oldDispCss);$el.css("display","none");)"));
  item->GetJQMButtonOptions()->SetDisabled(true);
  // Reading an answer also empties it: the earlier display script does not appear again, just the
  // one for the latest change.
  EXPECT_EQ(Answer(), Executes(R"(var ui=$("#FTR_0"); $("#FTR_0").addClass("ui-disabled");)"));
}

}  // namespace zqtest_mobile
