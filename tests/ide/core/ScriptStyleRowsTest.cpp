// The script rows of event objects (opening the script editor with the
// control's live view) and the style row (the style editor).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "core/design/IWZQDsnDialogs.h"
#include "core/design/IWZQJSEditorForm.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "ide/core/IWZQPropEditors.h"
#include "platform/ide/DesignHost.h"
#include "platform/ide/Designer.h"
#include "platform/vcl/Forms.h"
#include "tests/core/framework/OptionTestSupport.h"
#include "tests/core/design/PageBrowserDouble.h"
#include "tests/platform/vcl/ModalAnswer.h"

namespace {

/// A live-view browser that is no component.
class TPreview : public zqtest::TWebBrowserCalls {
 public:
  rtl::TComponent* GetImplComponent() override { return nullptr; }
};

/// A control shown in the live view.
class TLiveButton : public zqtest::TTestControl, public zq::IIWZQJQCompDesign {
  RTL_DECLARE_CLASS(TLiveButton, zqtest::TTestControl)
 public:
  using zqtest::TTestControl::TTestControl;
  void UpdateWebBrowser(int) override {}
  // Hands out the address of the button's own member, so a test can recognise the browser by
  // pointer. It is valid as long as the button lives.
  zq::IIWZQJQWebBrowser* GetWebBrowser() override { return &Preview; }
  TPreview Preview;
};
RTL_DEFINE_CLASS(TLiveButton, "ScriptStyleRowsTest") {}

/// An object with a style list.
class TStyled : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TStyled, rtl::TPersistent)
 public:
  zq::TIWZQStyle* GetStyle() { return &FStyle; }
  // Copies the entries into the existing list, so the pointer from GetStyle stays the same and the
  // caller keeps its own object.
  void SetStyle(zq::TIWZQStyle* AValue) { FStyle.Assign(AValue); }

 private:
  zq::TIWZQStyle FStyle;
};
// Publishing Style with a getter and a setter is what lets GetPropInfo find it and a row edit it.
RTL_DEFINE_CLASS(TStyled, "ScriptStyleRowsTest") { c.Prop("Style", &TStyled::GetStyle, &TStyled::SetStyle); }

using testsupport::TModalAnswer;

// The rows open modal dialogs, which a TModalAnswer handles in place of a user: its callback
// receives the form, inspects or edits it, and returns the modal result. It has to be in scope
// when Edit is called. The casts inside the callbacks rely on the row opening the expected form
// class.
class ScriptStyleRows : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      ide::TPackageScope scope("dclcore-script-rows");
      zqdcl::RegisterCorePropertyEditors();
    }
    Button = rtl::Create<TLiveButton>(nullptr);
    Button->SetName("Button1");
    Func = Button->GetOpts()->OnClick();
  }
  void TearDown() override {
    Button->Free();
    ide::WithdrawPackage("dclcore-script-rows");
  }
  // AName must be a published property of the instance, since the lookup result is dereferenced at
  // once.
  std::unique_ptr<ide::TPropertyEditor> Row(rtl::TObject* AInstance, const char* AName) {
    return ide::CreatePropertyEditor(AInstance, *rtl::GetPropInfo(AInstance, AName), &Designer);
  }
  TLiveButton* Button = nullptr;
  zq::TIWZQFunc* Func = nullptr;
  ide::TFormDesigner Designer{nullptr, "TIWForm1"};
};

TEST_F(ScriptStyleRows, ABlankScriptOpensTheEditorWithTheSkeletonAndTheLiveView) {
  auto row = Row(Func, "Script");
  ASSERT_EQ(row->ClassName(), "TIWZQFuncScriptProperty");
  EXPECT_EQ(row->GetAttributes(), (ide::TPropertyAttributes{ide::paDialog, ide::paReadOnly}));
  // Spaces and a line break only: such a script counts as blank and is replaced by the skeleton in
  // the editor.
  Func->SetScript("  \r\n ");
  std::string shown;
  zq::IIWZQJQWebBrowser* browser = nullptr;
  rtl::TComponent* owner = nullptr;
  TModalAnswer answer([&](vcl::TForm* f) {
    auto* editor = static_cast<zq::TJSEditorForm*>(f);
    shown = editor->GetScript();
    browser = editor->GetBrowser();
    owner = editor->GetFuncOwner();
    // Typing into the skeleton makes the saved script differ from what was shown, so the checks
    // below can tell a write-back from an untouched text.
    editor->memJavaScript->InsertAsTyped("alert(1);");
    return vcl::mrOk;
  });
  row->Edit();
  EXPECT_EQ(shown, Func->EmptyScript());
  EXPECT_EQ(browser, &Button->Preview);
  EXPECT_EQ(owner, Button);
  EXPECT_NE(Func->GetScript(), shown);
  EXPECT_NE(Func->GetScript().find("alert(1);"), std::string::npos);
  EXPECT_TRUE(Designer.IsModified());
}

TEST_F(ScriptStyleRows, CancelLeavesTheScriptAndTheFormAlone) {
  auto row = Row(Func, "Script");
  // Written directly to the event object, which leaves the designer unmodified for the last check.
  Func->SetScript("function(){ go(); }");
  std::string shown;
  TModalAnswer answer([&](vcl::TForm* f) {
    auto* editor = static_cast<zq::TJSEditorForm*>(f);
    shown = editor->GetScript();
    // The text really is changed, so Cancel has something to discard.
    editor->SetScript("changed");
    return vcl::mrCancel;
  });
  row->Edit();
  EXPECT_EQ(shown, "function(){ go(); }");
  EXPECT_EQ(Func->GetScript(), "function(){ go(); }");
  EXPECT_FALSE(Designer.IsModified());
}

TEST_F(ScriptStyleRows, TheStyleRowRoundTripsThroughTheStyleEditor) {
  std::unique_ptr<TStyled> styled(new TStyled);
  styled->GetStyle()->SetDelimitedText("color:red;width:10px");
  auto row = Row(styled.get(), "Style");
  ASSERT_EQ(row->ClassName(), "TIWZQStyleProperty");
  std::vector<std::string> rows;
  // Captured by reference in both callbacks, so the test switches between OK and Cancel by
  // assigning it before the next Edit.
  vcl::TModalResult result = vcl::mrOk;
  TModalAnswer answer([&](vcl::TForm* f) {
    auto* editor = static_cast<zq::TIWZQJQStyleEditor*>(f);
    rows = editor->ZQStyleListEditor->GetStrings()->ToStringArray();
    return result;
  });
  row->Edit();
  // The editor lists entries as name=value, while the style text uses a colon: color:red becomes
  // color=red and is turned back on OK.
  EXPECT_EQ(rows, (std::vector<std::string>{"color=red", "width=10px"}));
  EXPECT_EQ(styled->GetStyle()->GetDelimitedText(), "color:red;width:10px");
  // OK marks the form as modified even though the style text came back unchanged.
  EXPECT_TRUE(Designer.IsModified());

  // An emptied value drops its row from the list; Cancel keeps the list.
  TModalAnswer clear([&](vcl::TForm* f) {
    // Cell 1,1 is the value beside color, the first entry, so only width:10px is left once OK is
    // given.
    static_cast<zq::TIWZQJQStyleEditor*>(f)->ZQStyleListEditor->SetCell(1, 1, "");
    return result;
  });
  result = vcl::mrCancel;
  row->Edit();
  EXPECT_EQ(styled->GetStyle()->GetDelimitedText(), "color:red;width:10px");
  result = vcl::mrOk;
  row->Edit();
  EXPECT_EQ(styled->GetStyle()->GetDelimitedText(), "width:10px");
}

}  // namespace

namespace {

TEST(ScriptEditorInTheHost, AnswersCompleteChooseAndShowTheParameterHint) {
  zqtest::TBrowserDouble page;
  // Stands in for the live page: the completion after "document." looks up window.document and
  // lists these three members in this order.
  page.Page["window.document"] = zqtest::Props({{"title", "string", "Page"},
                                                {"body", "object", "[object HTMLBodyElement]"},
                                                {"getElementById", "function", "function getElementById(id) {}"}});
  std::unique_ptr<zq::TJSEditorForm> editor(rtl::Create<zq::TJSEditorForm>(nullptr));
  editor->SetBrowser(&page);
  std::ostringstream out;
  {
    ide::TDesignHost host;
    // The answers are given before ShowModal and played once the dialog opens. "x = document." has
    // 13 characters, so CaretX 14 is just behind the dot. Choice 2 counts from zero and picks
    // getElementById.
    for (const char* line : {"answer set memJavaScript.Text x = document.",
                             "answer set memJavaScript.CaretX 14",
                             "answer complete memJavaScript",
                             "answer choose memJavaScript 2",
                             "answer params memJavaScript",
                             "answer press OK"})
      host.Execute(line, out);
    EXPECT_EQ(editor->ShowModal(), vcl::mrOk);
    // This line lacks the index that the earlier choose line carries, and it is refused on
    // execution, with no dialog needed.
    EXPECT_THROW(host.Execute("answer choose memJavaScript", out), rtl::Exception);
  }
  // B starts a column and switches to bold navy; P goes back to normal black. The expected lines
  // are built from them to stay readable.
  const std::string B = "\\column{}\\style{+B}\\color{clNavy}", P = "\\style{-B}\\color{clBlack}";
  // The function's row takes its name and parameter from the source text, giving
  // getElementById(id), but choosing it inserts the bare name. With no opening bracket in the
  // text, the params answer finds nothing to show.
  EXPECT_EQ(out.str(), "completion window.document\n"
                       "  0: \\image{1} title : " + B + "string" + P + "\n"
                       "  1: \\image{2} body : " + B + "object" + P + "\n"
                       "  2: \\image{3} " + B + B + "function" + P + " getElementById(id)" + P + "\n"
                       "line 1: x = document.getElementById\n"
                       "no parameters\n"
                       "dialog JS Editor: OK\n");
  EXPECT_EQ(editor->GetScript(), "x = document.getElementById");

  // An editor without proposal lists is refused by name.
  std::unique_ptr<zq::TJSEditorForm> other(rtl::Create<zq::TJSEditorForm>(nullptr));
  ide::TDesignHost host;
  // The line itself is accepted, because its target is resolved only when a dialog is up. The
  // error therefore comes out of ShowModal.
  host.Execute("answer complete btOk", out);
  host.Execute("answer press OK", out);
  EXPECT_THROW(other->ShowModal(), rtl::Exception);
}

}  // namespace
