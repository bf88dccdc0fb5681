// The effect browser test server: one form with a plain jQuery UI container
// and a button. The button's callback switches on the container's bounce
// effect and queues the container's effect script in the answer.
//
//   zq_effect_test_server <port> <content folder>
#include <string>

#include "core/framework/jqui/IWZQJQControlEffects.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;

/// The container as every jQuery UI widget has it, with nothing of its own.
class TTestBox : public TIWZQJQContainer {
  RTL_DECLARE_CLASS(TTestBox, TIWZQJQContainer)
 public:
  using TIWZQJQContainer::TIWZQJQContainer;
};
RTL_DEFINE_CLASS(TTestBox, "EffectTestServer") {}

using zqtest::Add;

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Effect test");
    Box1 = Add<TTestBox>(this, "Box1", 50, 150, 120, 60);
    BtnGo = Add<iw::TIWButton>(this, "BtnGo", 300, 10, 100, 25);
    BtnGo->SetCaption("Bounce");
    BtnGo->SetOnAsyncClick(iw::TIWAsyncEvent(this, &TTestForm::GoClick));
    Label1 = Add<iw::TIWLabel>(this, "Label1", 300, 50, 300, 17);
    Label1->SetCaption("none");
  }

  void GoClick(rtl::TObject*, rtl::TStringList*) {
    TIWZQJQEffects* e = Box1->GetJQEffects();
    e->SetEnable(true);
    e->SetEffect(jqeBounce);
    TIWZQJQEffectOptionsBounce* b = e->GetEffectOptionsBounce();
    b->SetIntegerValue(1, 40);  // distance
    b->SetIntegerValue(3, 3);  // times
    e->SetSpeed(900);
    Box1->AddJavaScriptToResponse(Box1->GetRenderExtraScript(), true, true);
    Label1->SetCaption("queued");
  }

  TTestBox* Box1;
  iw::TIWButton* BtnGo;
  iw::TIWLabel* Label1;
};

}  // namespace

int main(int argc, char** argv) { return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>); }
