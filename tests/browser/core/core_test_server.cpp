// The core helpers' browser test server: one form whose handlers queue
// scripts through the common unit's roads (callback response, page start-up
// code, a callback registered by name), so a test sees in the page what ran.
//
//   zq_core_test_server <port> <content folder>
#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestCallbackLabel.h"
#include "tests/browser/TestServerSupport.h"

namespace {

/// A script that holds "]]>" twice: in a string and in nested indexing.
const char* const kCDataScript =
    "window.__zqCData = [[7]][0][0] + \"]]>\" + ([1][[0][0]]>0);";

/// A label that delivers the scripts queued for it into the page's start-up
/// code at its next full render, and registers a callback by name there.
class TQueueLabel : public zqtest::TCallbackLabel {
 public:
  using zqtest::TCallbackLabel::TCallbackLabel;
  std::vector<std::pair<std::string, bool>> Pending;

  void RenderScripts(iw::TIWCompContext& context) override {
    zqtest::TCallbackLabel::RenderScripts(context);
    for (const auto& [script, last] : Pending) zq::ZQAddJavaScriptToSubmit(context, script, last);
    Pending.clear();
  }
};

using zqtest::Add;

class TCoreForm : public iw::TIWAppForm {
 public:
  explicit TCoreForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("CoreForm");
    SetTitle("Core helpers test");
    SetBounds(0, 0, 600, 400);
    Queue = Add<TQueueLabel>(this, "Queue", 10, 10, 200, 17);
    Queue->SetCaption("queue");
    Queue->CallbackName = "ZQNAMED.DoAjaxRequest";
    Queue->OnCall = zq::TIWZQCallBackHandler(this, &TCoreForm::NamedCallback);
    BtnCall = Add<iw::TIWButton>(this, "BtnCall", 10, 40, 90, 25);
    BtnCall->SetCaption("Callback");
    BtnCall->SetOnAsyncClick(iw::TIWAsyncEvent(this, &TCoreForm::CallClick));
    BtnSubmit = Add<iw::TIWButton>(this, "BtnSubmit", 110, 40, 90, 25);
    BtnSubmit->SetCaption("Submit");
    BtnSubmit->SetDoSubmitValidation(false);
    BtnSubmit->SetOnClick(rtl::TNotifyEvent(this, &TCoreForm::SubmitClick));
  }

  void CallClick(rtl::TObject*, rtl::TStringList*) {
    zq::ZQAddJavaScriptToAjaxResponse(kCDataScript);
    // Checked and not allowed: a callback is no place for page start-up code.
    Queue->Pending.emplace_back("window.__zqNotInCallback = true;", false);
  }

  void SubmitClick(rtl::TObject*) {
    // Outside a callback the checked response road adds nothing ...
    zq::ZQAddJavaScriptToAjaxResponse("window.__zqWrongRoad = true;", true, false);
    // ... and the page road delivers at the next full render.
    Queue->Pending.emplace_back("window.__zqSubmit = (window.__zqSubmit || '') + 'first]]>';", false);
    Queue->Pending.emplace_back("window.__zqSubmit = (window.__zqSubmit || '') + 'last';", true);
  }

  void NamedCallback(rtl::TStringList* params) {
    std::string text = params->GetValues("text");
    zq::ZQAddJavaScriptToAjaxResponse("window.__zqNamed = " + zq::ZQJsEscape(text) + ";");
  }

  TQueueLabel* Queue;
  iw::TIWButton *BtnCall, *BtnSubmit;
};

}  // namespace

int main(int argc, char** argv) { return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TCoreForm>); }
