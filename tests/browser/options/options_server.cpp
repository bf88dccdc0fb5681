// The shared option classes' browser test server: one form with two inputs
// built on the jQuery UI container. The first carries a required rule whose
// message holds a quote, a backslash and "</script>", and reports the
// outcome posted in "_ISVALID" from its submit and invalid handlers; the
// second carries a mask holding the same characters.
//
//   zq_options_test_server <port> <content folder>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/framework/IWZQJQControl.h"
#include "core/framework/IWZQJQControlInputs.h"
#include "core/framework/IWZQJQControlJQContainer.h"
#include "core/framework/IWZQJQControlValidate.h"
#include "core/framework/IWZQJQFunc.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWServer.h"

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
    FValidate->SetFormID(GetJQHTMLName() + "_FORM");
    return FValidate;
  }
  TIWZQJQMaskOptions* GetMask() {
    if (!FMask)
      FMask = static_cast<TIWZQJQMaskOptions*>(
          TIWZQJSon::CreateSingle(TIWZQJQMaskOptions::StaticClass(), this, "JQMaskOptions"));
    return FMask;
  }
  std::string InputHTMLName() override { return GetJQHTMLName() + "_INPUT"; }

  iw::TIWHTMLTagPtr DoRenderHTML(iw::TIWCompContext& AContext) override {
    iw::TIWHTMLTagPtr tag = TIWZQJQContainer::DoRenderHTML(AContext);
    // The page keeps its controls outside the submit form; the plug-in needs
    // a form around the input, so the input brings its own (and names it).
    iw::TIWHTMLTag* form = tag->AddTag("form");
    form->AddStringParam("id", GetJQHTMLName() + "_FORM");
    form->AddStringParam("onsubmit", "return false;");
    iw::TIWHTMLTag* input = form->AddTag("input");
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

template <class T>
T* Add(iw::TIWForm* form, const char* name, int l, int t, int w, int h) {
  T* c = rtl::Create<T>(form);
  c->SetName(name);
  c->SetParent(form);
  c->SetBounds(l, t, w, h);
  return c;
}

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Options test");
    Edit1 = Add<TTestEdit>(this, "Edit1", 10, 10, 300, 60);
    TIWZQJQValidateOptions* v = Edit1->GetValidate();
    v->SetEnable(true);
    TIWZQJQValidateOptionsRule* rule = v->GetRules()->Add();
    rule->SetRule(jqvorvRequired);
    rule->SetErrorMessage(kMessage);
    v->GetOnInvalidHandler()->SetOnEvent(TIWZQEvent(this, &TTestForm::Checked));
    v->GetOnSubmitHandler()->SetOnEvent(TIWZQEvent(this, &TTestForm::Checked));
    Edit2 = Add<TTestEdit>(this, "Edit2", 10, 100, 300, 30);
    Edit2->GetMask()->SetEnable(true);
    Edit2->GetMask()->SetMask(kMask);
    Label1 = Add<iw::TIWLabel>(this, "Label1", 10, 200, 400, 17);
    Label1->SetCaption("none");
  }

  void Checked(rtl::TObject*, rtl::TStrings*) {
    ++FChecks;
    Label1->SetCaption("check:" + std::to_string(FChecks) + ":" + (Edit1->GetValidate()->GetIsValid() ? "valid" : "invalid"));
  }

  static constexpr const char* kMessage = "Fill \"it\" \\ </script> in";
  static constexpr const char* kMask = "99\"\\</script>";
  TTestEdit *Edit1, *Edit2;
  iw::TIWLabel* Label1;

 private:
  int FChecks = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <port> <content folder>\n", argv[0]);
    return 2;
  }
  iw::TIWServer::Run(argv[2], std::atoi(argv[1]),
                     [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TTestForm>(s); });
  return 0;
}
