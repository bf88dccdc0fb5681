// The region browser test server: a top-aligned splitter region "RgnTop"
// (height 120) whose OnSplit counts, a region "RgnHook" with an after-resize
// hook and a client-aligned label inside, a region "RgnSubmit" that keeps the
// parameter of a full post addressed to it (label "SubmitShow"), a region
// "RgnImg" to insert pictures into, a region "RgnPic" whose
// background picture the callback "ZQPIC.DoAjaxRequest" sets to the posted
// "url", and the callback "ZQREPORT.DoAjaxRequest" that shows the server's
// state in the label "Report".
//
//   zq_region_test_server <port> <content folder>
#include <string>

#include "components/containers/IWZQJQRegion.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestCallbackLabel.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;

/// A region whose after-resize hook notes the id of `this` in the page.
class THookRegion : public TIWZQJQRegion {
 public:
  using TIWZQJQRegion::TIWZQJQRegion;
  std::string GetAfterResizeScript() override {
    return "(window.__hookIds = window.__hookIds || []).push($(this).attr(\"id\"));";
  }
};

/// A region that keeps the parameter of the full post addressed to it.
class TSubmitRegion : public TIWZQJQRegion {
 public:
  using TIWZQJQRegion::TIWZQJQRegion;
  void Submit(const std::string& AParam) override {
    TIWZQJQRegion::Submit(AParam);
    if (Show) Show->SetCaption("submit=[" + AParam + "]");
  }
  iw::TIWLabel* Show = nullptr;
};

using zqtest::Add;

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Region test");
    SetBounds(0, 0, 800, 600);
    Top = Add<TIWZQJQRegion>(this, "RgnTop", 0, 0, 800, 120);
    Top->SetAlign(vcl::alTop);
    Top->SetSplitter(true);
    Top->SetOnSplit(rtl::TNotifyEvent([this](rtl::TObject*) { ++Splits; }));
    Hook = Add<THookRegion>(this, "RgnHook", 20, 200, 300, 150);
    Child = Add<iw::TIWLabel>(this, Hook, "HookChild", 0, 0, 300, 150);
    Child->SetAlign(vcl::alClient);
    Child->SetCaption("child");
    Sub = Add<TSubmitRegion>(this, "RgnSubmit", 340, 200, 100, 50);
    Sub->Show = Add<iw::TIWLabel>(this, "SubmitShow", 20, 460, 300, 20);
    Sub->Show->SetCaption("submit=(none)");
    Pic = Add<TIWZQJQRegion>(this, "RgnPic", 460, 200, 120, 80);
    Img = Add<TIWZQJQRegion>(this, "RgnImg", 600, 200, 180, 100);
    Report = Add<zqtest::TCallbackLabel>(this, "Report", 20, 400, 700, 20);
    Report->CallbackName = "ZQREPORT.DoAjaxRequest";
    Report->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoReport);
    PicSetter = Add<zqtest::TCallbackLabel>(this, "PicSetter", 20, 430, 100, 20);
    PicSetter->CallbackName = "ZQPIC.DoAjaxRequest";
    PicSetter->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoPicture);
    DoReport(nullptr);
  }

  void DoReport(rtl::TStringList*) {
    Report->SetCaption("height=" + std::to_string(Top->GetHeight()) + "|splits=" + std::to_string(Splits));
  }
  void DoPicture(rtl::TStringList* AParams) { Pic->GetBackground()->SetUrl(AParams->GetValues("url")); }

  TIWZQJQRegion *Top, *Pic, *Img;
  THookRegion* Hook;
  TSubmitRegion* Sub;
  iw::TIWLabel* Child;
  zqtest::TCallbackLabel *Report, *PicSetter;
  int Splits = 0;
};

}  // namespace

int main(int argc, char** argv) { return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>); }
