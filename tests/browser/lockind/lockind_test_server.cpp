// The lock indicator's browser test server: one form with a lock indicator
// of two items (the first the default for callbacks, its message holding
// markup characters) and callbacks that take their time, so that a test
// sees the page locked while they run.
//
//   zq_lockind_test_server <port> <content folder>
#include <chrono>
#include <string>
#include <thread>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/startup/IWZQJQCoreInit.h"
#include "core/framework/services/IWZQJQCustomLockIndicator.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestCallbackLabel.h"
#include "tests/browser/TestServerSupport.h"

namespace {

/// The text of the default item: shown as text, never as markup.
const char* const kDefaultMessage = "Wait \"please\" <b>now</b> & 'go'";

void TakeTime() { std::this_thread::sleep_for(std::chrono::milliseconds(3000)); }

using zqtest::Add;

class TLockForm : public iw::TIWAppForm {
 public:
  explicit TLockForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("LockForm");
    SetTitle("Lock indicator test");
    SetBounds(0, 0, 600, 400);
    auto* li = rtl::Create<zq::TIWZQJQCustomLockIndicator>(this);
    zq::TIWZQJQLockIndicatorItem* def = li->GetIndicators()->Add();
    def->GetMessageSettings()->SetMessage(kDefaultMessage);
    zq::TIWZQJQLockIndicatorItem* other = li->GetIndicators()->Add();
    other->GetMessageSettings()->SetMessage("Saving");
    other->GetImageSetting()->SetImage(zq::jqlidiLoading2);
    // A custom picture given by URL stands in for the built-in image.
    zq::TIWZQJQLockIndicatorItem* custom = li->GetIndicators()->Add();
    custom->GetMessageSettings()->SetMessage("Custom");
    custom->GetImageSetting()->SetImage(zq::jqlidiLoading2);
    custom->GetImageSetting()->GetCustomImage()->SetUrl("css/loading-animation/blue/Loading7.gif");
    li->SetAsyncIndicatorIndex(0);

    auto* slow = Add<iw::TIWButton>(this, "BtnSlow", 10, 10, 120, 25);
    slow->SetCaption("Slow");
    slow->SetOnAsyncClick(iw::TIWAsyncEvent(this, &TLockForm::SlowClick));
    auto* named = Add<zqtest::TCallbackLabel>(this, "Named", 10, 50, 200, 17);
    named->SetCaption("named");
    named->CallbackName = "ZQSLOW.DoAjaxRequest";
    named->OnCall = zq::TIWZQCallBackHandler(this, &TLockForm::NamedCall);
  }

  void SlowClick(rtl::TObject*, rtl::TStringList*) {
    TakeTime();
    zq::ZQAddJavaScriptToAjaxResponse("window.__zqSlowDone = (window.__zqSlowDone || 0) + 1;");
  }

  void NamedCall(rtl::TStringList*) {
    TakeTime();
    zq::ZQAddJavaScriptToAjaxResponse("window.__zqNamedDone = (window.__zqNamedDone || 0) + 1;");
  }
};

}  // namespace

int main(int argc, char** argv) {
  return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TLockForm>,
                               {.BeforeRun = zq::ZQCoreInitialize, .AfterRun = zq::ZQCoreFinalize});
}
