// The full-submit browser test server: one form with a control whose click
// event runs by callback; the handler answers the callback with FullSubmit,
// and the same handler then sees the event again as a full post.
//
//   zq_fullsubmit_test_server <port> <content folder>
#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;

// Option object with a single member, the click event. TClickBox binds its script in the page, and
// the form attaches the server handler to the same function object.
class TClickOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TClickOptions, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override {
    TIWZQJSon::AddMembers();
    // The only member added here, so its index is 0, the number that OnClick and the published
    // property use.
    AddFuncMember("click", "event", "", false, nullptr);
  }
  TIWZQJSonFunc* OnClick() { return GetFuncValue(0); }
};
RTL_DEFINE_CLASS(TClickOptions, "FullSubmitTestServer") { PublishFunc<TIWZQJSonFunc>(c, "OnClick", 0); }

/// A box whose click handler is its option object's OnClick.
class TClickBox : public TIWZQJQContainer {
  RTL_DECLARE_CLASS(TClickBox, TIWZQJQContainer)
 public:
  using TIWZQJQContainer::TIWZQJQContainer;
  ~TClickBox() override { rtl::FreeAndNil(FOpts); }
  TClickOptions* GetOpts() {
    // Created on first use and then kept, so the handler and parameter set in the form's
    // constructor are on the object that the render script reads later.
    if (!FOpts)
      FOpts = static_cast<TClickOptions*>(TIWZQJSon::CreateSingle(TClickOptions::StaticClass(), this, "JQClickOptions"));
    return FOpts;
  }
  std::string GetRenderScript() override {
    // Only the click function's own script is taken from the options, not their whole JSON, and
    // jQuery's "on" binds it to the box once the page is ready.
    return JQueryReady(false) + "function(){" + GetIDJQuery() + ".on(\"click\"," + GetOpts()->OnClick()->GetScript(true) +
           ");});";
  }

 private:
  TClickOptions* FOpts = nullptr;
};
RTL_DEFINE_CLASS(TClickBox, "FullSubmitTestServer") { c.Prop("JQClickOptions", &TClickBox::GetOpts); }

using zqtest::Add;

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("FullSubmit test");
    Box = Add<TClickBox>(this, "Box1", 10, 10, 200, 40);
    TIWZQJSonFunc* click = Box->GetOpts()->OnClick();
    // The second argument is a browser expression, so "row" carries what window.zqRow holds in the
    // page, not that text.
    click->GetBrowserParams()->AddParam("row", "window.zqRow");
    click->SetOnEvent(TIWZQEvent(this, &TTestForm::Clicked));
    Label1 = Add<iw::TIWLabel>(this, "Label1", 10, 80, 500, 17);
    Label1->SetCaption("none");
  }

  // One click runs this twice. The callback pass shows "callback 1" and asks for the full submit;
  // the post then shows "callbacks 1, submits 1" with the row and component name. A row of 7 would
  // read "row 7".
  void Clicked(rtl::TObject*, rtl::TStrings* AParams) {
    if (ZQIsCallBack()) {
      ++FCallbacks;
      Label1->SetCaption("callback " + std::to_string(FCallbacks));
      // The callback's parameters are handed on, since the second pass reads "row" and
      // "ComponentName" from its own AParams.
      Box->GetOpts()->OnClick()->FullSubmit(AParams);
      // Without this return the callback pass would also count as a submit and overwrite its own
      // caption.
      return;
    }
    ++FSubmits;
    Label1->SetCaption("callbacks " + std::to_string(FCallbacks) + ", submits " + std::to_string(FSubmits) +
                       ", row " + AParams->GetValues("row") + ", from " + AParams->GetValues("ComponentName"));
  }

  TClickBox* Box;
  iw::TIWLabel* Label1;

 private:
  // Both counters are fields of the form, so the post can report the callback that came before it.
  int FCallbacks = 0;
  int FSubmits = 0;
};

}  // namespace

int main(int argc, char** argv) { return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>); }
