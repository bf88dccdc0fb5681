// The Button set page: one set with two radio groups (alignment and size), a
// check box whose label holds markup characters, an icon push button that
// reports the server's Checked flags, a push button that checks a radio
// button in its handler and one that switches the check box off and on
// during a callback. Every click shows the flags in the label below.
#include "components/basic/IWZQJQButtons.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TButtonSetPage : public iw::TIWAppForm {
 public:
  explicit TButtonSetPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Button set");
    ProcessContentFile(DemoThemeSheet());
    Set = rtl::Create<TIWZQJQButtonSet>(this);
    Set->SetName("BtnSet");
    Set->SetParent(this);
    Set->SetBounds(20, 20, 900, 30);
    Add(jqbtRadio, "Left", 0)->SetChecked(true);     // 0
    Add(jqbtRadio, "Center", 0);                     // 1
    Add(jqbtRadio, "Right", 0);                      // 2
    Add(jqbtRadio, "Small", 1)->SetChecked(true);    // 3
    Add(jqbtRadio, "Large", 1);                      // 4
    Add(jqbtCheckBox, "Don't <b>");                  // 5
    TIWZQJQListButton* report = Add(jqbtButton, "Report");  // 6
    report->GetIcons()->SetPrimary("ui-icon-gear");
    report->SetHint("Shows the server's flags");
    Add(jqbtButton, "Pick right");                   // 7
    Add(jqbtButton, "Lock box");                     // 8

    Flags = rtl::Create<iw::TIWLabel>(this);
    Flags->SetName("LblFlags");
    Flags->SetParent(this);
    Flags->SetBounds(20, 70, 600, 20);
    Flags->SetCaption("Nothing clicked yet");
  }

 private:
  TIWZQJQListButton* Add(TIWZQJQButtonType AType, const std::string& ALabel, int AGroup = -1) {
    TIWZQJQListButton* b = Set->Buttons()->Add();
    b->SetButtonType(AType);
    b->SetLabel_(ALabel);
    b->SetGroupIndex(AGroup);
    b->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TButtonSetPage::Clicked));
    return b;
  }

  /// Every button's click: some act, then the label shows who was clicked
  /// and the server's flags ("1" checked, "0" not), one per button.
  void Clicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* clicked = dynamic_cast<TIWZQJQListButton*>(Sender);
    if (!clicked) return;
    TIWZQJQListButtons* list = Set->Buttons();
    if (clicked->GetIndex() == 7) list->GetItems(2)->SetChecked(true);
    if (clicked->GetIndex() == 8) {
      TIWZQJQListButton* box = list->GetItems(5);
      box->SetDisabled(!box->GetDisabled());
      clicked->SetLabel_(box->GetDisabled() ? "Unlock box" : "Lock box");
    }
    std::string flags;
    for (int i = 0; i < list->GetCount(); ++i) flags += list->GetItems(i)->GetChecked() ? "1" : "0";
    Flags->SetCaption("clicked=" + std::to_string(clicked->GetIndex()) + " checked=" + flags);
  }

  TIWZQJQButtonSet* Set = nullptr;
  iw::TIWLabel* Flags = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Basic,
    .Path = "/buttonset",
    .Title = "Button set",
    .Component = "TIWZQJQButtonSet",
    .Unit = "IWZQJQButtons",
    .Description = "Two radio groups, a check box and push buttons in one set: the server's Checked flags "
                   "after each click, a radio button checked by a handler, a button locked during a callback.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TButtonSetPage>(s); },
});

}  // namespace
}  // namespace zq::demo
