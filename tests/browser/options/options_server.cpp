// The shared option classes' browser test server: one form with three inputs
// built on the jQuery UI container. The first and the third carry a required
// rule whose message holds a quote, a backslash and "</script>", and report
// the outcome posted in "_ISVALID" from their submit and invalid handlers:
// the first validates a form of its own named by its form id (a form outside
// the page's submit form, since forms do not nest), the third sets no form id
// and so validates the page's submit form around it. The second carries a
// mask holding the same characters.
//
//   zq_options_test_server <port> <content folder>
#include <string>

#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/jqui/IWZQJQControlInputs.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTMLTag.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;

/// A text input taking part in validation; its input is "<id>_INPUT".
class TTestEdit : public TIWZQJQContainer, public IIWZQJQValidate {
  RTL_DECLARE_CLASS(TTestEdit, TIWZQJQContainer)
 public:
  using TIWZQJQContainer::TIWZQJQContainer;
  ~TTestEdit() override {
    rtl::FreeAndNil(FValidate);
    rtl::FreeAndNil(FMask);
  }
  TIWZQJQValidateOptions* GetValidate() {
    if (!FValidate)
      FValidate = static_cast<TIWZQJQValidateOptions*>(
          TIWZQJSon::CreateSingle(TIWZQJQValidateOptions::StaticClass(), this, "JQValidateOptions"));
    if (OwnForm) FValidate->SetFormID(GetJQHTMLName() + "_FORM");
    return FValidate;
  }
  TIWZQJQMaskOptions* GetMask() {
    if (!FMask)
      FMask = static_cast<TIWZQJQMaskOptions*>(
          TIWZQJSon::CreateSingle(TIWZQJQMaskOptions::StaticClass(), this, "JQMaskOptions"));
    return FMask;
  }
  std::string InputHTMLName() override { return GetJQHTMLName() + "_INPUT"; }
  /// Whether the input sits in a form of its own, named by the form id.
  bool OwnForm = false;

  iw::TIWHTMLTagPtr DoRenderHTML(iw::TIWCompContext& AContext) override {
    iw::TIWHTMLTagPtr tag = TIWZQJQContainer::DoRenderHTML(AContext);
    iw::TIWHTMLTag* box = tag.get();
    if (OwnForm) {
      // The page's controls sit inside the submit form and forms do not
      // nest: a form of its own goes after the submit form, with the input.
      box = &AContext.GetPageContext()->GetBodyTag();
      box = box->AddTag("form");
      box->AddStringParam("id", GetJQHTMLName() + "_FORM");
      box->AddStringParam("onsubmit", "return false;");
    }
    iw::TIWHTMLTag* input = box->AddTag("input");
    input->AddStringParam("type", "text");
    input->AddStringParam("id", InputHTMLName());
    input->AddStringParam("name", InputHTMLName());
    return tag;
  }
  std::string GetRenderScript() override {
    std::string s;
    if (FValidate && FValidate->GetEnable()) {
      s += FValidate->GetAdditionalScript()->GetText();
      s += FValidate->GetFormExpression() + ".validate(" + FValidate->GetJSon()->AsJSon(false, true, false) + ");";
    }
    if (FMask && FMask->GetEnable()) s += FMask->GetScript(ZQGetJQuery(InputHTMLName()));
    return JQueryReady(false) + "function(){" + s + "});";
  }
  void GetScriptLinks(rtl::TStrings* AList) override {
    TIWZQJQContainer::GetScriptLinks(AList);
    if (FValidate && FValidate->GetEnable()) TIWZQJQValidateOptions::AddValidateJSFiles(AList);
    if (FMask && FMask->GetEnable()) AList->Add(IWZQJQJSFileMask());
  }
  void GetInputControlNames(rtl::TStrings* AList) override {
    TIWZQJQContainer::GetInputControlNames(AList);
    if (FValidate && FValidate->GetEnable()) AList->Add(FValidate->GetHiddenInputName());
  }
  void SetValueByName(const std::string& AName, const std::string& AValue) override {
    if (FValidate && rtl::SameText(AName, FValidate->GetHiddenInputName())) {
      FValidate->SetIsValid(AValue == "true");
      return;
    }
    TIWZQJQContainer::SetValueByName(AName, AValue);
  }

 private:
  TIWZQJQValidateOptions* FValidate = nullptr;
  TIWZQJQMaskOptions* FMask = nullptr;
};
RTL_DEFINE_CLASS(TTestEdit, "OptionsTestServer") {
  c.Prop("JQValidateOptions", &TTestEdit::GetValidate);
  c.Prop("JQMaskOptions", &TTestEdit::GetMask);
}

using zqtest::Add;

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Options test");
    Edit1 = Add<TTestEdit>(this, "Edit1", 10, 10, 300, 60);
    Edit1->OwnForm = true;
    Required(Edit1, &TTestForm::Checked);
    Edit2 = Add<TTestEdit>(this, "Edit2", 10, 100, 300, 30);
    Edit2->GetMask()->SetEnable(true);
    Edit2->GetMask()->SetMask(kMask);
    Label1 = Add<iw::TIWLabel>(this, "Label1", 10, 200, 400, 17);
    Label1->SetCaption("none");
    Edit3 = Add<TTestEdit>(this, "Edit3", 10, 240, 300, 60);
    Required(Edit3, &TTestForm::Checked3);
    Label3 = Add<iw::TIWLabel>(this, "Label3", 10, 320, 400, 17);
    Label3->SetCaption("none");
  }

  void Required(TTestEdit* AEdit, void (TTestForm::*AHandler)(rtl::TObject*, rtl::TStrings*)) {
    TIWZQJQValidateOptions* v = AEdit->GetValidate();
    v->SetEnable(true);
    TIWZQJQValidateOptionsRule* rule = v->GetRules()->Add();
    rule->SetRule(jqvorvRequired);
    rule->SetErrorMessage(kMessage);
    v->GetOnInvalidHandler()->SetOnEvent(TIWZQEvent(this, AHandler));
    v->GetOnSubmitHandler()->SetOnEvent(TIWZQEvent(this, AHandler));
  }

  static std::string Outcome(int ACount, TTestEdit* AEdit) {
    return "check:" + std::to_string(ACount) + ":" + (AEdit->GetValidate()->GetIsValid() ? "valid" : "invalid");
  }
  void Checked(rtl::TObject*, rtl::TStrings*) { Label1->SetCaption(Outcome(++FChecks, Edit1)); }
  void Checked3(rtl::TObject*, rtl::TStrings*) { Label3->SetCaption(Outcome(++FChecks3, Edit3)); }

  static constexpr const char* kMessage = "Fill \"it\" \\ </script> in";
  static constexpr const char* kMask = "99\"\\</script>";
  TTestEdit *Edit1, *Edit2, *Edit3;
  iw::TIWLabel *Label1, *Label3;

 private:
  int FChecks = 0;
  int FChecks3 = 0;
};

}  // namespace

int main(int argc, char** argv) { return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>); }
