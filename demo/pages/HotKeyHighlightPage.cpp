// The Hot-key highlight page: inputs with access keys (the autocomplete's
// and the edit's HotKey, a button's, and a label whose underlined letter
// gives its input the key); holding Alt shows the keys as tips. Buttons
// switch the tips off and start them again in the class mode.
#include <string>

#include "components/inputs/IWZQJQAutoComplete.h"
#include "components/inputs/IWZQJQEdit.h"
#include "components/inputs/IWZQJQHotKeyHighlight.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// The constructor builds the page: an autocomplete, two edits and a button that get an access key
// in different ways, a second button, and one tips component that the handlers act on. Off
// destroys the component's plugin, and ClassMode changes its mode and sends its script again. Each
// handler then writes the new state into the label beside the buttons.
class THotKeyHighlightPage : public iw::TIWAppForm {
 public:
  explicit THotKeyHighlightPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Hot-key highlight");
    ProcessContentFile(DemoThemeSheet());
    AddDemoLabel(this, this, "LblHelp", 20, 10, 700, "Hold Alt to see the access keys of this page.");

    auto* city = rtl::Create<TIWZQJQAutoComplete>(this);
    city->SetName("AcCity");
    city->SetParent(this);
    city->SetBounds(40, 50, 260, 44);
    city->SetCaption("City:");
    city->SetHotKey('y');
    city->GetJQAutoCompleteOptions()->SetSource(R"(["Berlin","Lisbon","Madrid","Paris","Rome","Vienna"])");

    const iw::TIWLabel* lblName = AddDemoLabel(this, this, "LblName", 40, 112, 120, "Name:");
    auto* name = NamedBy(rtl::Create<TIWZQJQEdit>(this), lblName);
    name->SetName("EdName");
    name->SetParent(this);
    name->SetBounds(170, 110, 200, 26);
    name->SetHotKey('n');

    // The mail edit has no SetHotKey call; its key is the underlined m of this label. The label's
    // for attribute must match the id of the edit's input, here the edit's name in capitals plus
    // INNER, so renaming EdMail means changing this text too.
    iw::TIWLabel* mail = AddDemoLabel(this, this, "LblMail", 40, 152, 120,
                                      "<label for=\"EDMAILINNER\">E-<u>m</u>ail:</label>");
    // The caption is markup: shown as plain text, its tags would appear literally and the label
    // would point at no input.
    mail->SetRawText(true);
    auto* mailEdit = rtl::Create<TIWZQJQEdit>(this);
    mailEdit->SetName("EdMail");
    mailEdit->SetParent(this);
    mailEdit->SetBounds(170, 150, 200, 26);

    Tips = rtl::Create<TIWZQJQHotKeyHighlight>(this);
    Tips->SetName("KeyTips");
    TIWZQJQButton* off = AddDemoButton(this, "BtnOff", 40, 200, 150, "Tips off", TIWZQEvent(this, &THotKeyHighlightPage::Off));
    off->GetJQButtonOptions()->SetHotKey("o");
    AddDemoButton(this, "BtnClassMode", 200, 200, 200, "Highlight mode", TIWZQEvent(this, &THotKeyHighlightPage::ClassMode));
    State = AddDemoLabel(this, this, "LblState", 420, 206, 300, "Tips on");
  }

 private:
  void Off(rtl::TObject*, rtl::TStrings*) {
    Tips->DestroyPlugin();
    State->SetCaption("Tips off");
  }
  void ClassMode(rtl::TObject*, rtl::TStrings*) {
    Tips->GetJQHotKeyHighlightOptions()->SetHighlightMode(jqhklmToggleClass);
    // The option is set first so that the script rendered here already carries the new mode.
    // Sending the whole render script also brings the tips back after Off has destroyed the
    // plugin.
    Tips->AddJavaScriptToResponse(Tips->GetRenderScript(), false, true);
    State->SetCaption("Highlight mode");
  }

  TIWZQJQHotKeyHighlight* Tips = nullptr;
  iw::TIWLabel* State = nullptr;
};

// The constant exists for its initializer, which registers the page during static initialization.
// The lambda makes a new form on each call.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Inputs,
    .Path = "/hotkeyhighlight",
    .Title = "Hot-key highlight",
    .Component = "TIWZQJQHotKeyHighlight",
    .Unit = "IWZQJQHotKeyHighlight",
    .Description = "The access keys of inputs, buttons and underlined label letters shown as tips while Alt is held, "
                   "switched off and into the highlight mode during callbacks",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<THotKeyHighlightPage>(s); },
});

}  // namespace
}  // namespace zq::demo
