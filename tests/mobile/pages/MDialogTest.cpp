// The dialog page: its element (the outer dialog element with the id, the
// header, the content with the child controls and the message), its style,
// its bindings, the page change the server sends to show it, its close and
// the link that opens it; the controls inside it start on its page events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mobile/pages/IWZQJQMButton.h"
#include "mobile/pages/IWZQJQMDialog.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

// Pins down the dialog's markup, its event bindings and the scripts that open and close it.
// AddDialog makes an empty dialog named Dlg on the form, which gives the id DLG that the tests
// look for in markup, selectors and links. Each test then works through the dialog's options
// object and reads the rendered element, the render script or the answer to a callback.
class MDialogTest : public MobileFixture {
 protected:
  TIWZQJQMDialog* AddDialog() {
    auto* d = rtl::Create<TIWZQJQMDialog>(Form);
    d->SetName("Dlg");
    d->SetParent(Form);
    return d;
  }
};

TEST_F(MDialogTest, ElementWithItsParts) {
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQMDialog*)> Setup;
    const char* Html;
  } cases[] = {
      {"default", [](TIWZQJQMDialog*) {},
       R"(<div id="DLG" data-role="dialog"><div data-role="header"><H1 class="ui-title" role="heading"></H1></div>)"
       R"(<div style="border-style:none;" id="DLG_CONTENT" data-role="content" role="main"></div></div>)"},
      {"close button right, caption as text, message as markup",
       [](TIWZQJQMDialog* d) {
         TIWZQJQMDialogOptions* o = d->GetJQMDialogOptions();
         o->SetCloseBtn(jqmcbpRight);
         o->SetCloseBtnText("Done");
         // The caption is escaped on its way into the heading, while the message set below goes
         // into its span as it stands, so whoever sets the message supplies finished markup. The
         // message also comes out with a CR LF at its end that was not set.
         o->GetHeaderOptions()->SetCaption("Sure <b>?</b>");
         o->GetHeaderOptions()->SetHeaderSize(jqmhsH2);
         o->GetContentOptions()->GetContextHTML()->SetText("<b>Really</b> delete?");
         o->GetContentOptions()->SetCssClass("msg");
       },
       R"(<div id="DLG" data-role="dialog" data-close-btn="right" data-close-btn-text="Done"><div data-role="header">)"
       R"(<H2 class="ui-title" role="heading">Sure &lt;b&gt;?&lt;/b&gt;</H2></div>)"
       "<div style=\"border-style:none;\" id=\"DLG_CONTENT\" data-role=\"content\" role=\"main\" class=\"msg\">"
       "<span><b>Really</b> delete?\r\n</span></div></div>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* d = AddDialog();
    c.Setup(d);
    EXPECT_EQ(Element(d), c.Html);
    // The next row adds a dialog with the same name to the same form, so this one has to go first.
    d->Free();
  }
}

TEST_F(MDialogTest, MessageFollowsTheChildControls) {
  auto* d = AddDialog();
  auto* b = rtl::Create<TIWZQJQMButton>(Form);
  b->SetName("Ok");
  // The parent, not the owner, decides where the button is rendered and which page's events start
  // it; its owner is still the form.
  b->SetParent(d);
  b->SetCaption("OK");
  d->GetJQMDialogOptions()->GetContentOptions()->GetContextHTML()->SetText("Done.");
  // The two closing divs are the content and the dialog, so the button and the message both lie
  // inside the content.
  EXPECT_THAT(Element(d), HasSubstr("<a data-role=\"button\" id=\"OK\">OK</a>\r\n<span>Done.\r\n</span></div></div>"));
  // The button starts on the dialog's page events.
  b->GetJQMButtonOptions()->GetEvents()->GetOnTap()->SetScript("function(event, ui){go();}");
  EXPECT_THAT(b->GetRenderScript(), HasSubstr(R"($(document).on("pageinit","#DLG", function(event) {)"));
}

TEST_F(MDialogTest, BindingsAtOnce) {
  auto* d = AddDialog();
  EXPECT_EQ(d->GetRenderScript(), "");
  d->GetJQMDialogOptions()->GetOnCreate()->SetScript("function(event, ui){made();}");
  // The close handler is bound to jQuery Mobile's pagehide event, the creation handler to
  // dialogcreate. Both share one ready function and wait for no page event.
  d->GetJQMDialogOptions()->GetOnClose()->SetScript("function(event){gone();}");
  EXPECT_EQ(d->GetRenderScript(),
            R"($(function(){ $("#DLG").off("dialogcreate.DLG").on("dialogcreate.DLG",function(event, ui){made();});)"
            R"($("#DLG").off("pagehide.DLG").on("pagehide.DLG",function(event){gone();}); });)");
}

TEST_F(MDialogTest, ShowAndCloseInACallback) {
  auto* d = AddDialog();
  Page();
  Callback(true);
  d->GetJQMDialogOptions()->ShowDialog();
  EXPECT_EQ(Answer(), Executes(R"($.mobile.changePage('#DLG',null);)"));
  d->GetJQMDialogOptions()->Close();
  // The answer holds the close script alone: the page change was taken out by the Answer call
  // before it.
  EXPECT_EQ(Answer(), Executes(R"($("#DLG").dialog("close");)"));
}

TEST_F(MDialogTest, ALinkOpensItAsADialog) {
  auto* d = AddDialog();
  // Set on the dialog, the transition turns up in the markup of the button that links to it, next
  // to the dialog's id and the dialog relation.
  d->GetJQMDialogOptions()->SetTransition(jqmtFlip);
  auto* b = rtl::Create<TIWZQJQMButton>(Form);
  b->SetName("Open");
  b->SetParent(Form);
  b->SetCaption("Open");
  b->GetJQMLinkingOptions()->SetLinkToControl(d);
  EXPECT_EQ(Element(b), R"(<a data-role="button" href="#DLG" data-rel="dialog" data-transition="flip" id="OPEN">Open</a>)");
  // The transition also travels the other way: setting it on the link changes the linked dialog's
  // own option.
  b->GetJQMLinkingOptions()->SetTransition(jqmtPop);
  EXPECT_EQ(d->GetJQMDialogOptions()->GetTransition(), jqmtPop);
  // The button must drop its reference when the dialog is freed, or it would point to a destroyed
  // object.
  d->Free();
  EXPECT_EQ(b->GetJQMLinkingOptions()->GetLinkToControl(), nullptr);
}

}  // namespace zqtest_mobile
