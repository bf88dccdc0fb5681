// The hidden-input browser test server: one form with a control whose hidden
// input "VALBOX1_VALUE" is among its input names, a second name the page
// does not carry ("VALBOX1_EXTRA", created by the page helper when set), and
// a callback "ZQREPORT.DoAjaxRequest" that shows what the control received.
//
//   zq_hiddeninput_test_server <port> <content folder>
#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestCallbackLabel.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;

/// A control that posts two hidden inputs and keeps what arrives.
class TValueBox : public TIWZQJQContainer {
  RTL_DECLARE_CLASS(TValueBox, TIWZQJQContainer)
 public:
  using TIWZQJQContainer::TIWZQJQContainer;
  std::string ValueName() { return GetHTMLName() + "_VALUE"; }
  std::string ExtraName() { return GetHTMLName() + "_EXTRA"; }
  void GetInputControlNames(rtl::TStrings* AList) override {
    TIWZQJQContainer::GetInputControlNames(AList);
    AList->Add(ValueName());
    AList->Add(ExtraName());
  }
  void SetValueByName(const std::string& AName, const std::string& AValue) override {
    if (rtl::SameText(AName, ValueName())) Value = AValue;
    if (rtl::SameText(AName, ExtraName())) Extra = AValue;
    ++Arrivals;
  }
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override {
    auto input = iw::TIWHTMLTag::CreateTag("input");
    input->AddStringParam("type", "hidden");
    input->AddStringParam("name", ValueName());
    input->AddStringParam("id", ValueName());
    input->AddStringParam("value", "start");
    return input;
  }
  iw::TIWHTMLTagPtr DoRenderHTML(iw::TIWCompContext& AContext) override {
    iw::TIWHTMLTagPtr div = TIWZQJQContainer::DoRenderHTML(AContext);
    if (div)
      if (iw::TIWHTMLTagPtr input = GetHtmlTag(AContext)) div->AddTag(std::move(input));
    return div;
  }
  std::string Value = "(none)", Extra = "(none)";
  int Arrivals = 0;
};
RTL_DEFINE_CLASS(TValueBox, "HiddenInputTestServer") {}

using zqtest::Add;

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Hidden input test");
    Box = Add<TValueBox>(this, "ValBox1", 10, 10, 200, 30);
    Report = Add<zqtest::TCallbackLabel>(this, "Report", 10, 60, 500, 20);
    Report->SetCaption("none");
    Report->CallbackName = "ZQREPORT.DoAjaxRequest";
    Report->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoReport);
  }

  // Shows the value, its length in bytes and the number of inputs applied,
  // so that the page can check the exact text that arrived.
  void DoReport(rtl::TStringList*) {
    Report->SetCaption("value=" + Box->Value + "|bytes=" + std::to_string(Box->Value.size()) +
                       "|extra=" + Box->Extra + "|arrivals=" + std::to_string(Box->Arrivals));
  }

  TValueBox* Box;
  zqtest::TCallbackLabel* Report;
};

}  // namespace

int main(int argc, char** argv) { return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>); }
