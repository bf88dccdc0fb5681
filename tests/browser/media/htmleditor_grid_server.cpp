// The HTML editor's browser test server for the grid's use of it: an editor
// "EdCell" driven by the grid double (tests/browser/TestGridDouble.h) under
// the key "EdCell", as a cell editor is; the callback
// "ZQREPORT.DoAjaxRequest" shows in the label "Report" the HTML the server
// holds and the "cell" value the page posted with it, as the grid posts an
// edited cell. A second editor "EdForm" starts with the page, holding HTML
// with a textarea's end tag as text, in German; the framework button "BtnSubmit" posts
// the page and shows the HTML the server took in ("submitted=...").
//
//   zq_htmleditor_grid_server <port> <content folder>
#include <string>

#include "components/rich/IWZQJQHTMLEditor.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/startup/IWZQJQCoreInit.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestCallbackLabel.h"
#include "tests/browser/TestGridDouble.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;
using zqtest::Add;

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("HTML editor grid test");
    Editor = Add<TIWZQJQHTMLEditor>(this, "EdCell", 20, 20, 500, 220);
    // A cell editor starts when the grid attaches it.
    Editor->GetJQHTMLEditorOptions()->SetAutoPluginInit(false);
    auto* grid = Add<zqtest::TGridDoubleLabel>(this, "GridDouble", 20, 260, 300, 20);
    grid->Editor = Editor;
    grid->Key = "EdCell";
    Report = Add<zqtest::TCallbackLabel>(this, "Report", 20, 290, 600, 20);
    Report->CallbackName = "ZQREPORT.DoAjaxRequest";
    Report->OnCall = TIWZQCallBackHandler([this](rtl::TStringList* AParams) {
      Report->SetCaption("content=" + Editor->GetContent() + " cell=" + AParams->GetValues("cell"));
    });
    Form = Add<TIWZQJQHTMLEditor>(this, "EdForm", 20, 330, 500, 160);
    Form->SetContent("<p>x &lt;/textarea&gt; y</p>");
    Form->GetJQHTMLEditorOptions()->SetLang("de");
    auto* submit = Add<iw::TIWButton>(this, "BtnSubmit", 540, 330, 90, 25);
    submit->SetCaption("Submit");
    submit->SetDoSubmitValidation(false);
    submit->SetOnClick(rtl::TNotifyEvent([this](rtl::TObject*) { Report->SetCaption("submitted=" + Form->GetContent()); }));
  }

  TIWZQJQHTMLEditor *Editor = nullptr, *Form = nullptr;
  zqtest::TCallbackLabel* Report = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>,
                               {.BeforeRun = zq::ZQCoreInitialize, .AfterRun = zq::ZQCoreFinalize});
}
