// A click on a button whose handler changes the dialog, driven through the
// page dispatcher: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/containers/IWZQJQDialog.h"
#include "components/containers/IWZQJQDialogEx.h"
#include "core/framework/options/IWZQPicture.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;
// Each expected answer below is this prefix followed by the response element, so a case spells out
// only the part its handler causes.
const std::string& kHead = zqtest::kAnswerHead;

// Puts a plain dialog and an extended one on the form of a click fixture. A test stores a function
// in Handler, Click() sends the click and returns the complete answer, and the comparison is with
// the whole text, so an extra or reordered statement fails as surely as a missing one.
class DialogCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  // The base set-up comes first because the dialogs are created on its Form. The page is rendered
  // last, so that what the set-up itself changed does not turn up in the first answer.
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    Dlg = rtl::Create<TIWZQJQDialog>(Form);
    Dlg->SetName("Dlg");
    Dlg->SetParent(Form);
    // The ids follow the order of adding: "OK" becomes DLG_0 and "Cancel" DLG_1, the names used in
    // the expected scripts.
    for (const char* t : {"OK", "Cancel"}) Dlg->GetJQDialogOptions()->GetButtons()->Add()->SetText(t);
    Dlx = rtl::Create<TIWZQJQDialogEx>(Form);
    Dlx->SetName("Dlx");
    Dlx->SetParent(Form);
    AddClickedButton();
    Page();  // the browser has the page: nothing is pending
  }

 public:
  TIWZQJQDialogOptions* Opts() { return Dlg->GetJQDialogOptions(); }
  TIWZQJQCustomDialogButton* Button(int AIndex) { return Opts()->GetButtons()->GetItems(AIndex); }
  TIWZQJQDialog* Dlg = nullptr;
  TIWZQJQDialogEx* Dlx = nullptr;
};

// The cases share one pair of dialogs and nothing is reset between them, so their order matters:
// the dialog hidden in the fourth case is still hidden when the later ones run. A new case belongs
// where the state left by its predecessors suits it.
TEST_F(DialogCallbackAnswer, WholeAnswers) {
  struct TCase {
    const char* Name;
    std::function<void(DialogCallbackAnswer&)> Change;
    std::string Answer;
  };
  const TCase cases[] = {
      {"a title set twice and the close icon hidden: the box's line, then the option once",
       [](DialogCallbackAnswer& f) {
         // This value never reaches the browser. The options are written once when the answer is
         // built, so only "Two" appears, after the close icon's line.
         f.Opts()->SetTitle("One");
         f.Opts()->SetShowCloseIcon(false);
         // Quotes are escaped for the script literal and "</" becomes "<\/", which keeps the text
         // from ending a script element; the ampersand stays as it is.
         f.Opts()->SetTitle("Two & \"</script>\"");
       },
       kHead +
           R"js(<response><execute><![CDATA[var ui=$("#DLG"); )js"
           R"js(ui.closest(".ui-dialog").find(".ui-dialog-titlebar-close").hide(); )js"
           R"js(ui.dialog("option","title","<span id=\"DLG_TITLETEXT\" >Two & \"<\/script>\"<\/span>");)js"
           R"js(]]></execute></response>)js"},
      {"what the dialog applies itself beside the options it implies",
       [](DialogCallbackAnswer& f) {
         f.Opts()->SetTitleAlign(jqdtaCenter);
         // One setter has two effects: the box becomes draggable and the widget's own draggable
         // option is switched off.
         f.Opts()->SetDraggableByContent(true);
         f.Opts()->SetAutoHeight(true);
       },
       kHead +
           R"js(<response><execute><![CDATA[var ui=$("#DLG"); )js"
           R"js(ui.closest(".ui-dialog").find(".ui-dialog-title").css({"text-align":"center","width":"100%","float":"left"}); )js"
           R"js(ui.closest(".ui-dialog").draggable({disabled: false}); ui.dialog("option","draggable",false); )js"
           R"js(ui.dialog("option","height","auto");]]></execute></response>)js"},
      {"the buttons: disabled, a new caption as the label, hidden and focused",
       [](DialogCallbackAnswer& f) {
         // Disabling writes two statements, the option setter through `ui` and a button() call
         // with the same value.
         f.Button(1)->SetDisabled(true);
         f.Button(0)->SetCaption("Go \"now\"");
         f.Button(1)->SetVisible(false);
         f.Button(1)->SetFocused(true);
       },
       kHead +
           R"js(<response><execute><![CDATA[var ui=$("#DLG_1"); ui.button("option","disabled",true);)js"
           R"js($("#DLG_1").button({"disabled":true});var ui=$("#DLG_0"); ui.button("option","label","Go \"now\"");)js"
           R"js($("#DLG_1").css("display","none");$("#DLG_1").focus();]]></execute></response>)js"},
      {"closed by the server, moved to the top, its close icon shown",
       [](DialogCallbackAnswer& f) {
         // Closing also turns autoOpen off, so a later render does not open the dialog again.
         f.Dlg->SetVisible(false);
         f.Opts()->MoveToTop();
         f.Opts()->CloseIcon(true);
       },
       kHead +
           R"js(<response><execute><![CDATA[$("#DLG").css("visibility","hidden");$("#DLG").dialog("close");)js"
           R"js(var ui=$("#DLG"); ui.dialog("option","autoOpen",false);)js"
           R"js($("#DLG").dialog("moveToTop");)js"
           R"js($("#DLG").closest(".ui-dialog").find(".ui-dialog-titlebar-close").show();]]></execute></response>)js"},
      {"the extended dialog: its actions in order, its options kept for the next render",
       [](DialogCallbackAnswer& f) {
         f.Dlx->GetJQDialogExOptions()->MaximizeDlgEx();
         // Leaves no trace between the two actions, because an extended option has no setter
         // script in a callback.
         f.Dlx->GetJQDialogExOptions()->SetDblClick(jqdedcCollapse);
         f.Dlx->GetJQDialogExOptions()->Restore();
       },
       kHead +
           R"js(<response><execute><![CDATA[$("#DLX").dialogExtend("maximize");$("#DLX").dialogExtend("restore");)js"
           R"js(]]></execute></response>)js"},
      {"the focus on a button, the background twice and the title picture: each once, in the order queued",
       [](DialogCallbackAnswer& f) {
         f.Opts()->GetButtons()->SetFocusIndex(1);
         f.Dlg->GetBackground()->SetUrl("/a.png");
         f.Opts()->GetTitleIcon()->GetPicture()->SetUrl("/t'i\"tle</script>.png");
         // Replaces the script of the first background but keeps its place in the queue, ahead of
         // the title picture. The quote is escaped twice, once for the CSS url and once for the
         // script string.
         f.Dlg->GetBackground()->SetUrl("/b g\").png");
       },
       kHead +
           R"js(<response><execute><![CDATA[$("#DLG_1").focus();$("#DLG").css("background","url(\"\/b g\\\").png\")");)js"
           R"js(var $titleBar = $("#DLG").parent().find(".ui-dialog-title"); var _params = { $parent: $titleBar, )js"
           R"js($captionSpan: $("#DLG_TITLETEXT"), imageUrl: "\/t'i\"tle<\/script>.png", imageTagId: "DLG_TITLEIMG", )js"
           R"js(captionStyle: { "padding-left": 2 } }; ZQInsertImageByUrl(_params);]]></execute></response>)js"},
      {"the focus taken from the buttons: the dialog's own element",
       [](DialogCallbackAnswer& f) { f.Opts()->GetButtons()->SetFocusIndex(-1); },
       kHead + R"js(<response><execute><![CDATA[$("#DLG").focus();]]></execute></response>)js"},
      {"the extended dialog's background and title picture cleared",
       [](DialogCallbackAnswer& f) {
         f.Dlx->GetBackground()->SetUrl("/x.png");
         // With the index set this way the script removes an existing DLX_TITLEIMG and prepends an
         // empty string.
         f.Dlx->GetJQDialogOptions()->GetTitleIcon()->GetPicture()->SetImageIndex(2);
       },
       kHead +
           R"js(<response><execute><![CDATA[$("#DLX").css("background","url(\"\/x.png\")");)js"
           R"js(var $titleBar = $("#DLX").parent().find(".ui-dialog-title"); var $img = $titleBar.find("#DLX_TITLEIMG"); )js"
           R"js(if(!$.isEmptyObject($img)) $img.remove(); $titleBar.prepend("");]]></execute></response>)js"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The lambda holds `c` by reference, which is valid only during this round of the loop.
    Handler = [this, &c] { c.Change(*this); };
    EXPECT_EQ(Click(), c.Answer);
  }
  // The last lambda refers to a loop variable that is gone, so it must be dropped before the next
  // click. That click then shows that the cases left nothing queued.
  Handler = nullptr;
  EXPECT_EQ(Click(), kHead + "<response></response>");
}

}  // namespace
