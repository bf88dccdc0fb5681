// The interactions' browser test server: a draggable box whose DOM events
// reach the server (a click reports the dropped position and sets a cookie
// whose value holds double quotes, the next click reads it back; a key
// reports its code) and a box that bounces once when the page starts.
//
//   zq_dragdrop_test_server <port> <content folder>
#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlCookie.h"
#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/jqui/IWZQJQControlEffects.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;

/// The cookie value: quotes, an ampersand, a tag and a backslash.
const char* const kCookieValue = R"(say "hi" & <b>\)";

/// A container publishing its interactions, effect and DOM events (the
/// container binds and unbinds the events itself).
class TBox : public TIWZQJQContainer {
  RTL_DECLARE_CLASS(TBox, TIWZQJQContainer)
 public:
  using TIWZQJQContainer::TIWZQJQContainer;
  std::string GetRenderScript() override {
    // The cookie calls of the callbacks need the plug-in on the page.
    SetNeedsCookieJs(true);
    return {};
  }
};
RTL_DEFINE_CLASS(TBox, "DragDropTestServer") {
  c.Prop("JQDragOptions", &TBox::GetJQDragOptions, &TBox::SetJQDragOptions);
  c.Prop("JQEffects", &TBox::GetJQEffects, &TBox::SetJQEffects);
  c.Prop("JQEvents", &TBox::GetJQEvents, &TBox::SetJQEvents);
}

using zqtest::Add;

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Drag and drop test");
    Box1 = Add<TBox>(this, "Box1", 300, 100, 120, 60);
    Box1->SetZIndex(5);
    Box1->GetJQDragOptions()->SetDisabled(false);
    // Repeating the value must not raise the box again.
    Box1->GetJQDragOptions()->SetDisabled(false);
    Box1->GetJQEvents()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TTestForm::Clicked));
    Box1->GetJQEvents()->GetOnKeyUp()->SetOnEvent(TIWZQEvent(this, &TTestForm::KeyUp));
    Bounce1 = Add<TBox>(this, "Bounce1", 10, 300, 80, 40);
    Bounce1->GetJQEffects()->SetEffect(jqeBounce);
    Bounce1->GetJQEffects()->GetEffectOptionsBounce()->SetIntegerValue(3, 2);  // times
    Bounce1->GetJQEffects()->SetSpeed(300);
    Bounce1->GetJQEffects()->GetOnCallback()->SetScript("function(){ window.zqBounced = (window.zqBounced || 0) + 1; }");
    Bounce1->GetJQEffects()->SetEnable(true);
    LabelPos = Add<iw::TIWLabel>(this, "LabelPos", 10, 10, 400, 17);
    LabelCookie = Add<iw::TIWLabel>(this, "LabelCookie", 10, 30, 400, 17);
    LabelKey = Add<iw::TIWLabel>(this, "LabelKey", 10, 50, 400, 17);
    LabelZ = Add<iw::TIWLabel>(this, "LabelZ", 10, 70, 400, 17);
    LabelPos->SetCaption("none");
    LabelZ->SetCaption("z:" + std::to_string(Box1->GetZIndex()));
  }

  void Clicked(rtl::TObject*, rtl::TStrings*) {
    ++FClicks;
    LabelPos->SetCaption("pos:" + std::to_string(Box1->GetLeft()) + "," + std::to_string(Box1->GetTop()));
    if (FClicks == 1) {
      Box1->AddJavaScriptToAjaxResponse(
          TIWZQJQAjaxCookie::JsAddCookie("zqcookie", kCookieValue, false, 1, "/", "", false, false) + ";", false,
          true);
      Box1->AddJavaScriptToAjaxResponse(
          "window.zqCookieRead = " + TIWZQJQAjaxCookie::JsGetCookie("zqcookie", "/", "", false, false) + ";", false,
          true);
    } else {
      LabelCookie->SetCaption("cookie:" + ZQGetCookieValue("zqcookie") +
                              (ZQGetCookieValue("zqcookie") == kCookieValue ? ":same" : ":differs"));
    }
  }

  void KeyUp(rtl::TObject*, rtl::TStrings* AParams) { LabelKey->SetCaption("key:" + AParams->GetValues("key")); }

  TBox *Box1, *Bounce1;
  iw::TIWLabel *LabelPos, *LabelCookie, *LabelKey, *LabelZ;

 private:
  int FClicks = 0;
};

}  // namespace

int main(int argc, char** argv) { return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>); }
