// The Dialog page: "Open" shows a dialog at a custom place with an icon in
// its title, holding an edit with a customer's company from the sample
// database; OK copies the edit into a label of the page and closes the
// dialog, Cancel closes it, "Save" is bound to an action that "Toggle
// action" disables, and "Help" can be hidden by the server. A label shows
// the server's Visible and bounds of the dialog after each callback (drags
// and resizes come back at once). A second dialog is modal. "Tricky title"
// gives the dialog a caption and a title picture full of quotes and a script
// end, which show as text and as a picture.
#include <string>

#include "components/containers/IWZQJQDialog.h"
#include "components/inputs/IWZQJQEdit.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/vcl/ActnList.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The company of the first customer of the sample database.
std::string FirstCompany() {
  auto db = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  db::TSQLiteStatement select(db, "SELECT company FROM customers ORDER BY id LIMIT 1");
  return select.Step() ? select.Column(0).Bytes : std::string();
}

/// A title picture whose address holds both quotes and a script end.
constexpr const char* kTrickyPicture =
    "data:image/svg+xml,<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
    "<title>\"quoted\" 'single' </script></title><rect width='16' height='16' fill='orange'/></svg>";

class TDialogPage : public iw::TIWAppForm {
 public:
  explicit TDialogPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Dialog");
    ProcessContentFile(DemoThemeSheet());

    AddDemoButton(this, "BtnOpen", 20, 20, 160, "Open", TIWZQEvent(this, &TDialogPage::Open));
    AddDemoButton(this, "BtnModal", 190, 20, 160, "Open modal", TIWZQEvent(this, &TDialogPage::OpenModal));
    AddDemoButton(this, "BtnToggle", 360, 20, 160, "Toggle action", TIWZQEvent(this, &TDialogPage::ToggleAction));
    AddDemoButton(this, "BtnHelp", 530, 20, 160, "Hide Help", TIWZQEvent(this, &TDialogPage::ToggleHelp));
    AddDemoButton(this, "BtnTricky", 700, 20, 160, "Tricky title", TIWZQEvent(this, &TDialogPage::TrickyTitle));
    AddDemoLabel(this, this, "LblCaptionText", 20, 65, 140, "Company:");
    Company = AddDemoLabel(this, this, "LblCompany", 160, 65, 600, "(nothing saved yet)");
    AddDemoLabel(this, this, "LblStateText", 20, 95, 140, "Server's dialog:");
    State = AddDemoLabel(this, this, "LblState", 160, 95, 600, "");
    Said = AddDemoLabel(this, this, "LblSaid", 20, 125, 740, "");

    // The dialog, closed at first, at a place of its own.
    Dlg = rtl::Create<TIWZQJQDialog>(this);
    Dlg->SetName("DlgCompany");
    Dlg->SetParent(this);
    Dlg->SetBounds(80, 320, 380, 200);
    Dlg->SetVisible(false);
    TIWZQJQDialogOptions* o = Dlg->GetJQDialogOptions();
    o->SetTitle("Customer");
    o->GetTitleIcon()->SetUIIcon("ui-icon-person");
    o->SetPosition(jqdopCustom);
    o->GetOnClose()->SetOnEvent(TIWZQEvent(this, &TDialogPage::Closed));
    o->GetOnDragStop()->SetOnEvent(TIWZQEvent(this, &TDialogPage::Moved));
    o->GetOnResizeStop()->SetOnEvent(TIWZQEvent(this, &TDialogPage::Moved));
    AddDemoLabel(this, Dlg, "LblEdit", 10, 10, 300, "Company name:");
    Edit = rtl::Create<TIWZQJQEdit>(this);
    Edit->SetName("EdCompany");
    Edit->SetParent(Dlg);
    Edit->SetBounds(10, 35, 300, 24);
    Edit->SetText(FirstCompany());
    Dlg->SetActiveControl(Edit);

    TIWZQJQDialogButtons* buttons = o->GetButtons();
    TIWZQJQCustomDialogButton* ok = buttons->Add();
    ok->SetText("OK");
    ok->GetIcons()->SetPrimary("ui-icon-check");
    ok->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TDialogPage::Ok));
    TIWZQJQCustomDialogButton* cancel = buttons->Add();
    cancel->SetText("Cancel");
    cancel->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TDialogPage::Cancel));
    Save = rtl::Create<vcl::TAction>(this);
    Save->SetName("ActSave");
    Save->SetCaption("Save");
    Save->SetOnExecute(rtl::TNotifyEvent(this, &TDialogPage::Saved));
    buttons->Add()->SetAction(Save);
    Help = buttons->Add();
    Help->SetText("Help");
    Help->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TDialogPage::HelpClicked));

    // The modal dialog: above everything else, with an overlay.
    Modal = rtl::Create<TIWZQJQDialog>(this);
    Modal->SetName("DlgModal");
    Modal->SetParent(this);
    Modal->SetBounds(0, 0, 320, 160);
    Modal->SetVisible(false);
    Modal->SetZIndex(3000);
    Modal->GetJQDialogOptions()->SetModal(true);
    Modal->GetJQDialogOptions()->SetTitle("Modal");
    AddDemoLabel(this, Modal, "LblModal", 10, 10, 280, "Nothing else can be reached while this is open.");
    TIWZQJQCustomDialogButton* done = Modal->GetJQDialogOptions()->GetButtons()->Add();
    done->SetText("Done");
    done->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TDialogPage::ModalDone));
    Report();
  }

 private:
  /// The dialog as the server holds it.
  void Report() {
    State->SetCaption(std::string(Dlg->GetVisible() ? "visible" : "closed") + " at " + std::to_string(Dlg->GetLeft()) +
                      "," + std::to_string(Dlg->GetTop()) + " size " + std::to_string(Dlg->GetWidth()) + "x" +
                      std::to_string(Dlg->GetHeight()));
  }
  void Tell(const std::string& AText) {
    Said->SetCaption(AText);
    Report();
  }

  void Open(rtl::TObject*, rtl::TStrings*) {
    Dlg->GetJQDialogOptions()->Open(true);
    Tell("Opened by the server");
  }
  void OpenModal(rtl::TObject*, rtl::TStrings*) {
    Modal->GetJQDialogOptions()->Open(true);
    Tell("Modal dialog opened");
  }
  void ModalDone(rtl::TObject*, rtl::TStrings*) {
    Modal->GetJQDialogOptions()->Close(true);
    Tell("Modal dialog done");
  }
  void Ok(rtl::TObject* Sender, rtl::TStrings*) {
    Company->SetCaption(Edit->GetText());
    Dlg->GetJQDialogOptions()->Close(true);
    auto* button = dynamic_cast<TIWZQJQCustomDialogButton*>(Sender);
    Tell("OK pressed (" + (button ? button->GetText() : std::string("?")) + ")");
    ClosedByButton = true;
  }
  void Cancel(rtl::TObject*, rtl::TStrings*) {
    Dlg->GetJQDialogOptions()->Close(true);
    Tell("Cancel pressed");
    ClosedByButton = true;
  }
  void Saved(rtl::TObject*) { Tell("Save ran its action"); }
  void HelpClicked(rtl::TObject*, rtl::TStrings*) { Tell("Help pressed"); }
  /// The widget's close event follows a close by a button's handler too.
  void Closed(rtl::TObject*, rtl::TStrings*) {
    Tell(ClosedByButton ? Said->GetCaption() + ", then OnClose ran" : std::string("OnClose ran"));
    ClosedByButton = false;
  }
  void Moved(rtl::TObject*, rtl::TStrings*) { Tell("Moved or resized"); }
  void ToggleAction(rtl::TObject*, rtl::TStrings*) {
    Save->SetEnabled(!Save->GetEnabled());
    Tell(Save->GetEnabled() ? "Save enabled" : "Save disabled");
  }
  void ToggleHelp(rtl::TObject*, rtl::TStrings*) {
    Help->SetVisible(!Help->GetVisible());
    Tell(Help->GetVisible() ? "Help shown" : "Help hidden");
  }
  void TrickyTitle(rtl::TObject*, rtl::TStrings*) {
    // The title is markup: a visitor's text goes in escaped.
    Dlg->GetJQDialogOptions()->SetTitle(rtl::HTMLEscapeText("Say \"hi\" & 'bye' </script><b>x</b>"));
    Dlg->GetJQDialogOptions()->GetTitleIcon()->GetPicture()->SetUrl(kTrickyPicture);
    Tell("Tricky title set");
  }

  TIWZQJQDialog *Dlg = nullptr, *Modal = nullptr;
  TIWZQJQEdit* Edit = nullptr;
  TIWZQJQCustomDialogButton* Help = nullptr;
  vcl::TAction* Save = nullptr;
  iw::TIWLabel *Company = nullptr, *State = nullptr, *Said = nullptr;
  bool ClosedByButton = false;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::DialogsAndMenus,
    .Path = "/dialog",
    .Title = "Dialog",
    .Component = "TIWZQJQDialog",
    .Unit = "IWZQJQDialog",
    .Description = "A dialog the server opens and closes, with its place, size and visibility kept on the server, "
                   "buttons with server events and an action, a title icon and a modal second dialog",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TDialogPage>(s); },
});

}  // namespace
}  // namespace zq::demo
