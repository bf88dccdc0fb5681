// The popup: its element (the outer popup element with the id, the close
// link, the header, the content), its style, the open script by caller and
// coordinates, the close script, the header caption in a callback and the
// event bindings on its page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/json/IWZQJSSuperObject.h"
#include "mobile/pages/IWZQJQMButton.h"
#include "mobile/pages/IWZQJQMPopup.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

// The tests cover the popup's markup and the scripts that drive it in the browser. Opening and
// closing are first checked as plain strings from jsOpen and jsClose, then as queued work through
// Open and Close. Where that work ends up depends on the callback state: in the callback's answer,
// or in the next full page. The popup is named Pop1, so ids and selectors expect POP1 with
// suffixes for its parts.
class MPopupTest : public MobileFixture {
 protected:
  // Without a parent the popup goes on the form itself, which is outside any mobile page. Only the
  // event test passes a page.
  TIWZQJQMPopup* AddPopup(vcl::TWinControl* AParent = nullptr) {
    auto* p = rtl::Create<TIWZQJQMPopup>(Form);
    p->SetName("Pop1");
    p->SetParent(AParent ? AParent : Form);
    return p;
  }
  // The script has two branches, and the options must reach the popup in both. If the widget
  // already exists, they go along with the open call; if not, the popup is first initialised with
  // them and then opened without arguments. AOptions is the finished JSON text, so its key order
  // counts.
  static std::string OpenScript(const std::string& AOptions) {
    return R"(var popupObj = $("#POP1").data("mobilePopup");if ((typeof(popupObj) != null) && (typeof(popupObj) != "undefined")){  $("#POP1").popup("open",)" +
           AOptions + R"();}else{  $("#POP1").popup()" + AOptions + R"();  $("#POP1").popup("open");})";
  }
};

TEST_F(MPopupTest, ElementWithItsParts) {
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQMPopup*)> Setup;
    const char* Html;
  } cases[] = {
      {"default", [](TIWZQJQMPopup*) {},
       R"(<div id="POP1" data-role="popup"><div style="border-style:none;" id="POP1_CONTENT" data-role="content" role="main"></div></div>)"},
      {"close button and options",
       [](TIWZQJQMPopup* p) {
         p->GetJQMPopupOptions()->GetCloseButton()->SetEnable(true);
         // Only settings that differ from the default become attributes: dismissible appears as
         // false here and is missing in the default case.
         p->GetJQMPopupOptions()->SetDismissible(false);
         p->GetJQMPopupOptions()->GetContentOptions()->SetTheme("b");
       },
       R"(<div id="POP1" data-role="popup" data-dismissible="false">)"
       R"x(<a id="POP1_CLOSE" href="javascript:void(0)" data-rel="back" data-role="button" data-icon="delete" )x"
       R"(data-iconpos="notext" class="ui-btn-left">Close</a>)"
       R"(<div style="border-style:none;" id="POP1_CONTENT" data-role="content" role="main" data-theme="b"></div></div>)"},
      {"right close button with its class, header caption as text",
       [](TIWZQJQMPopup* p) {
         TIWZQJQMPopupCloseButton* c = p->GetJQMPopupOptions()->GetCloseButton();
         c->SetEnable(true);
         c->SetButtonPos(jqmpcbpRight);
         // The custom class replaces nothing: it is written before the position class, giving
         // "mine ui-btn-right".
         c->SetButtonCss("mine");
         TIWZQJQMPopupHeaderOptions* h = p->GetJQMPopupOptions()->GetHeaderOptions();
         h->SetCaption("Pick <b>one</b>");
         // The header size picks the tag, so jqmhsH3 gives an H3 element. The theme and class go
         // on the surrounding header div instead.
         h->SetHeaderSize(jqmhsH3);
         h->SetTheme("a");
         h->SetCssClass("hd");
       },
       R"(<div id="POP1" data-role="popup">)"
       R"x(<a id="POP1_CLOSE" href="javascript:void(0)" data-rel="back" data-role="button" data-icon="delete" )x"
       R"(data-iconpos="notext" class="mine ui-btn-right">Close</a>)"
       R"(<div id="POP1_HEADER" data-role="header" class="hd" data-theme="a">)"
       R"(<H3 class="ui-title" role="heading">Pick &lt;b&gt;one&lt;/b&gt;</H3></div>)"
       R"(<div style="border-style:none;" id="POP1_CONTENT" data-role="content" role="main"></div></div>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* p = AddPopup();
    c.Setup(p);
    EXPECT_EQ(Element(p), c.Html);
    p->Free();
  }
}

TEST_F(MPopupTest, StyleHasNoPlaceAndNoHeightWhenAutomatic) {
  auto* p = AddPopup();
  // With the alignment off, the bounds decide the style. Of 10, 20, 200, 150 only width and height
  // are written, and left and top are dropped. Automatic height then removes the height and keeps
  // the width.
  p->SetAlign(vcl::alNone);
  p->SetBounds(10, 20, 200, 150);
  EXPECT_THAT(Element(p), HasSubstr(R"(<div id="POP1" data-role="popup" style="width:200px;height:150px;">)"));
  p->GetJQMPopupOptions()->SetAutoHeight(true);
  EXPECT_THAT(Element(p), HasSubstr(R"(<div id="POP1" data-role="popup" style="width:200px;">)"));
}

TEST_F(MPopupTest, OpenOverTheCallerTheWindowOrAtAPoint) {
  auto* p = AddPopup();
  TIWZQJQMPopupOptions* o = p->GetJQMPopupOptions();
  EXPECT_EQ(o->jsOpen(ISuperObject()), OpenScript(R"({"positionTo":"window"})"));
  // With both coordinates no positionTo is added. The keys come out as y, x although they were
  // given as x, y, so the expected text follows the output order.
  EXPECT_EQ(o->jsOpen(SO(R"({"x":10,"y":20})")), OpenScript(R"({"y":20,"x":10})"));
  // One coordinate is not a point: with only x the window stays the target and x is passed along.
  EXPECT_EQ(o->jsOpen(SO(R"({"x":10})")), OpenScript(R"({"positionTo":"window","x":10})"));
  // A positionTo given by the caller is kept and not overwritten by the default.
  EXPECT_EQ(o->jsOpen(SO(R"({"positionTo":"#there"})")), OpenScript(R"({"positionTo":"#there"})"));
  auto* b = rtl::Create<TIWZQJQMButton>(Form);
  b->SetName("Btn1");
  b->SetParent(Form);
  // The transition is set before the link on purpose. Linking does not carry it over, so the popup
  // still reports jqmtDefault and the button's markup has no transition; only a transition set
  // while linked reaches the popup.
  b->GetJQMLinkingOptions()->SetTransition(jqmtFlip);
  // Linking the button to the popup does two things: the link's relation becomes popup, and the
  // button becomes the popup's caller. From then on, opening without options targets #BTN1 and not
  // the window.
  b->GetJQMLinkingOptions()->SetLinkToControl(p);
  EXPECT_EQ(p->GetCallerHTMLName(), "BTN1");
  EXPECT_EQ(b->GetJQMLinkingOptions()->GetRelType(), jqmrtPopup);
  EXPECT_EQ(o->jsOpen(ISuperObject()), OpenScript(R"({"positionTo":"#BTN1"})"));
  // The link opens the popup in the browser, with the popup's transition.
  EXPECT_EQ(o->GetTransition(), jqmtDefault);
  EXPECT_EQ(Element(b), R"(<a data-role="button" href="#POP1" data-rel="popup" id="BTN1"></a>)");
  b->GetJQMLinkingOptions()->SetTransition(jqmtPop);
  EXPECT_EQ(o->GetTransition(), jqmtPop);
  EXPECT_EQ(o->jsClose(), R"($("#POP1").popup("close"))");
}

TEST_F(MPopupTest, OpenAndCloseQueueInACallbackOrForTheNextPage) {
  auto* p = AddPopup();
  Page();
  Callback(true);
  p->GetJQMPopupOptions()->Open(SO(R"({"x":1,"y":2})"));
  // Both calls land in one answer in the order they were made. The close script has no semicolon
  // of its own, so the separators in the expected text come from joining the statements.
  p->GetJQMPopupOptions()->Close();
  EXPECT_EQ(Answer(), Executes(OpenScript(R"({"y":2,"x":1})") + R"(;$("#POP1").popup("close");)"));
  // Outside a callback there is no answer to carry the script, so the same Open is expected inside
  // the next rendered page.
  Callback(false);
  p->GetJQMPopupOptions()->Open(ISuperObject());
  EXPECT_THAT(Page(), HasSubstr(OpenScript(R"({"positionTo":"window"})")));
}

TEST_F(MPopupTest, HeaderCaptionInACallbackIsText) {
  auto* p = AddPopup();
  TIWZQJQMPopupHeaderOptions* h = p->GetJQMPopupOptions()->GetHeaderOptions();
  h->SetCaption("First");  // outside a callback: only the next render shows it
  Page();
  Callback(true);
  h->SetCaption("Don't </script>");
  EXPECT_EQ(Answer(), Executes(R"($("#POP1_HEADER").find("H1:first").text('Don\'t \u003C/script\u003E');)"));
  // Set twice in one callback: one statement with the last caption, in the
  // header's size.
  h->SetHeaderSize(jqmhsH3);
  // The header size is part of the selector: the default finds H1:first, and after the change to
  // jqmhsH3 it must be H3:first, or the statement would match nothing.
  h->SetCaption("one");
  h->SetCaption("two");
  EXPECT_EQ(Answer(), Executes(R"($("#POP1_HEADER").find("H3:first").text('two');)"));
}

TEST_F(MPopupTest, EventsBindOnThePagesInit) {
  auto* page = rtl::Create<TTestPage>(Form);
  page->SetName("Page1");
  page->SetParent(Form);
  auto* p = AddPopup(page);
  EXPECT_EQ(p->GetRenderScript(), "");
  p->GetJQMPopupOptions()->GetEvents()->GetOnPopupAfterOpen()->SetScript("function(event, ui){opened();}");
  TIWZQJQMPopupCloseButton* c = p->GetJQMPopupOptions()->GetCloseButton();
  c->SetEnable(true);
  c->GetEvents()->GetOnVClick()->SetScript("function(event, ui){closing();}");
  // All bindings of the popup share one pageinit handler, with the close button's ahead of the
  // popup's own although it was set later. The ui-disabled check is added to the button's click
  // but not to the popup's event.
  EXPECT_EQ(p->GetRenderScript(),
            R"($(document).on("pageinit","#PAGE1", function(event) {)"
            R"($("#POP1_CLOSE").off("vclick.POP1_CLOSE").on("vclick.POP1_CLOSE",function(event, ui){)"
            R"(if ($(this).hasClass("ui-disabled")) return false;closing();});)"
            R"($("#POP1").off("popupafteropen.POP1").on("popupafteropen.POP1",function(event, ui){opened();});});)");
}

}  // namespace zqtest_mobile
