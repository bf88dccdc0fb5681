// The CodeMirror page: a code editor in the MySQL mode on a statement of the
// sample database, with line numbers and Ctrl-@ bound (it puts a comment in
// at the cursor); Tab and Shift-Tab lead out of it. The mode list and the "Line numbers" switch change the
// editor during a callback; "Length" and "Submit" show the text the server
// received with a callback and with a full post; "Set text" replaces it.
#include <string>

#include "components/rich/IWZQJSCodeMirror.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/rtl/Unicode.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

constexpr const char* kStatement =
    "SELECT p.name, p.category, p.unit_price\n"
    "  FROM products p\n"
    " WHERE p.in_stock > 0 AND p.discontinued = 0\n"
    " ORDER BY p.unit_price DESC;";

class TCodeMirrorPage : public iw::TIWAppForm {
 public:
  explicit TCodeMirrorPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("CodeMirror");
    ProcessContentFile(DemoThemeSheet());
    Editor = rtl::Create<TIWZQJSCodeMirror>(this);
    Editor->SetName("Code");
    Editor->SetParent(this);
    Editor->SetBounds(20, 20, 640, 220);
    Editor->SetText(kStatement);
    TIWZQJSCodeMirrorConfig* c = Editor->GetJSCodeMirrorConfig();
    c->SetMode(cmcMySQL);
    c->SetLineNumbers(true);
    c->SetMatchBrackets(true);
    c->GetExtraKeys()->Add()->GetFunc()->SetScript("function(cm){ cm.replaceSelection(\"/* Ctrl-@ */\"); }");
    // Tab and Shift-Tab lead out of the editor (CodeMirror would keep the
    // focus and indent): the next or previous stop of the page.
    for (const char* key : {"Tab", "Shift-Tab"}) {
      TIWZQJSCodeMirrorKeyMap* leave = c->GetExtraKeys()->Add();
      leave->SetKeys(key);
      leave->GetFunc()->SetScript(std::string("function(cm){ var w = cm.getWrapperElement(), bit = ") +
                                  (key[0] == 'T' ? "4" : "2") +
                                  ", stops = $(\":tabbable\").filter(function(){ return !$.contains(w, this) && "
                                  "(w.compareDocumentPosition(this) & bit); }); "
                                  "stops.eq(bit === 4 ? 0 : stops.length - 1).focus(); }");
    }

    AddDemoLabel(this, this, "LblMode", 20, 255, 60, "Mode:");
    Modes = rtl::Create<iw::TIWComboBox>(this);
    Modes->SetName("CmbMode");
    Modes->SetParent(this);
    Modes->SetBounds(80, 252, 160, 24);
    Modes->SetHint("Mode");
    for (const char* mode : {"None", "C", "CSS", "HTML embedded", "HTML mixed", "JavaScript", "MySQL", "Pascal",
                             "Perl", "PHP", "PL/SQL", "Python", "Ruby", "XML"})
      Modes->GetItems()->Add(mode);
    Modes->SetItemIndex(cmcMySQL);
    Modes->SetOnAsyncChange(iw::TIWAsyncEvent(this, &TCodeMirrorPage::ModeChanged));
    Numbers = rtl::Create<iw::TIWCheckBox>(this);
    Numbers->SetName("ChkLineNumbers");
    Numbers->SetParent(this);
    Numbers->SetBounds(260, 252, 140, 24);
    Numbers->SetCaption("Line numbers");
    Numbers->SetChecked(true);
    Numbers->SetOnAsyncClick(iw::TIWAsyncEvent(this, &TCodeMirrorPage::NumbersClicked));

    int left = 20;
    AddDemoButton(this, this, "BtnLength", left, 290, 90, "Length", [this] { ShowReceived("Callback"); });
    AddDemoButton(this, this, "BtnSetText", left, 290, 100, "Set text", [this] {
      Editor->SetText("<?php echo \"It's </script>\"; ?>\n");
      ShowReceived("Set");
    });
    auto* submit = AddDemoButton(this, this, "BtnSubmit", left, 290, 90, "Submit", [this] { ShowReceived("Submit"); });
    submit->GetJQButtonOptions()->GetOnClick()->SetAjax(false);
    Received = AddDemoLabel(this, this, "LblReceived", 20, 330, 640, "Nothing received yet");
  }

 private:
  void ShowReceived(const std::string& AHow) {
    const std::string text = Editor->GetText();
    const std::size_t eol = text.find_first_of("\r\n");
    Received->SetCaption(AHow + ": " + std::to_string(rtl::CodePointCount(text)) + " characters, first line: " +
                         text.substr(0, eol));
  }

  void ModeChanged(rtl::TObject*, rtl::TStringList*) {
    const int index = Modes->GetItemIndex();
    if (index < cmcNone || index > cmcXml) return;
    Editor->GetJSCodeMirrorConfig()->SetMode(static_cast<TIWZQJSCodeMirrorMode>(index));
  }

  void NumbersClicked(rtl::TObject*, rtl::TStringList*) {
    Editor->GetJSCodeMirrorConfig()->SetLineNumbers(Numbers->GetChecked());
  }

  TIWZQJSCodeMirror* Editor = nullptr;
  iw::TIWComboBox* Modes = nullptr;
  iw::TIWCheckBox* Numbers = nullptr;
  iw::TIWLabel* Received = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/codemirror",
    .Title = "CodeMirror",
    .Component = "TIWZQJSCodeMirror",
    .Unit = "IWZQJSCodeMirror",
    .Description = "A code editor in the MySQL mode on a statement of the sample database, with Ctrl-@ bound; "
                   "its mode and line numbers change during a callback, its text reaches the server with a "
                   "callback and a full post.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TCodeMirrorPage>(s); },
});

}  // namespace
}  // namespace zq::demo
