// The lock indicator's browser test server: one form with a lock indicator
// of two items (the first the default for callbacks, its message holding
// markup characters) and callbacks that take their time, so that a test
// sees the page locked while they run.
//
//   zq_lockind_test_server <port> <content folder>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "core/framework/IWZQJQCommon.h"
#include "core/framework/IWZQJQCoreInit.h"
#include "core/framework/IWZQJQCustomLockIndicator.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWServer.h"

namespace {

/// The text of the default item: shown as text, never as markup.
const char* const kDefaultMessage = "Wait \"please\" <b>now</b> & 'go'";

void TakeTime() { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); }

/// A label that registers a callback of the system's kind by name
/// ("<name>.DoAjaxRequest" with an "ajaxevent" parameter).
class TCallbackLabel : public iw::TIWLabel {
 public:
  using iw::TIWLabel::TIWLabel;
  zq::TIWZQCallBackHandler OnCall;
  void RenderScripts(iw::TIWCompContext& context) override {
    iw::TIWLabel::RenderScripts(context);
    zq::ZQRegisterCallBack(context.GetWebApplication(), "ZQSLOW.DoAjaxRequest", OnCall);
  }
};

template <class T>
T* Add(iw::TIWForm* form, const char* name, int l, int t, int w, int h) {
  T* c = rtl::Create<T>(form);
  c->SetName(name);
  c->SetParent(form);
  c->SetBounds(l, t, w, h);
  return c;
}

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
    li->SetAsyncIndicatorIndex(0);

    auto* slow = Add<iw::TIWButton>(this, "BtnSlow", 10, 10, 120, 25);
    slow->SetCaption("Slow");
    slow->SetOnAsyncClick(iw::TIWAsyncEvent(this, &TLockForm::SlowClick));
    auto* named = Add<TCallbackLabel>(this, "Named", 10, 50, 200, 17);
    named->SetCaption("named");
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
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <port> <content folder>\n", argv[0]);
    return 2;
  }
  zq::ZQCoreInitialize();
  iw::TIWServer::Run(argv[2], std::atoi(argv[1]), [](iw::TIWApplication& s) -> iw::TIWAppForm* {
    return rtl::Create<TLockForm>(s);
  });
  zq::ZQCoreFinalize();
  return 0;
}
