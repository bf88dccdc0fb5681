// The mobile buttons page: link buttons with icons (left, right, top, icon
// only), mini and inline, each naming itself in the status line when tapped; a submit button whose tap the server counts into
// the status line, renaming it "Don't stop"; a button whose new caption (with
// quotes, a backslash and "</script>") shows as text; a disabled button and
// one that switches it in a callback; a link button that opens a popup over
// itself, server buttons that open and close it; a dialog page with a
// message, opened by a link button and by the server, closed by the server
// from a button inside it (the server counts its closings).
#include <string>

#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/pages/IWZQJQMButton.h"
#include "mobile/pages/IWZQJQMDialog.h"
#include "mobile/pages/IWZQJQMPopup.h"
#include "mobile/pages/IWZQJQMPageHeader.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TMButtonPage : public iw::TIWAppForm {
 public:
  explicit TMButtonPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Mobile buttons");
    auto* page = AddRegion("Page1", jqmrtPage, this);
    page->GetRegionOptionsPage()->SetTitle("Mobile buttons");
    auto* header = rtl::Create<TIWZQJQMPageHeader>(this);
    header->SetName("Hdr1");
    header->SetParent(page);
    header->GetJQMPageHeaderOptions()->SetCaption("Mobile buttons");
    auto* content = AddRegion("Content1", jqmrtContent, page);
    content->SetTabOrder(2);
    Status = rtl::Create<TDemoMobileLine>(this);
    Status->SetName("Status");
    Status->SetParent(content);
    Status->Text = "Nothing sent yet";

    Popup = rtl::Create<TIWZQJQMPopup>(this);
    Popup->SetName("Pop1");
    Popup->SetParent(content);
    Popup->GetJQMPopupOptions()->GetHeaderOptions()->SetCaption("A popup");
    Popup->GetJQMPopupOptions()->GetCloseButton()->SetEnable(true);
    auto* popupText = rtl::Create<TDemoMobileLine>(this);
    popupText->SetName("PopText");
    popupText->SetParent(Popup);
    popupText->Text = "Popup content";
    AddButton("BtnPopClose", "Close popup", Popup, &TMButtonPage::ClosePopup);
    auto* popupLink = AddButton("BtnPopLink", "Popup here", content);
    popupLink->GetJQMLinkingOptions()->SetLinkToControl(Popup);
    AddButton("BtnPopOpen", "Open popup", content, &TMButtonPage::OpenPopup);

    Dialog = rtl::Create<TIWZQJQMDialog>(this);
    Dialog->SetName("Dlg1");
    Dialog->SetParent(this);
    TIWZQJQMDialogOptions* d = Dialog->GetJQMDialogOptions();
    d->GetHeaderOptions()->SetCaption("A dialog");
    // Markup the page writes itself (user text would be escaped first).
    d->GetContentOptions()->GetContextHTML()->SetText("<p>A <b>dialog</b> page with a message.</p>");
    d->GetOnClose()->SetOnEvent(TIWZQEvent(this, &TMButtonPage::DialogClosed));
    AddButton("BtnDlgClose", "Close dialog", Dialog, &TMButtonPage::CloseDialog);
    auto* dialogLink = AddButton("BtnDlgLink", "Dialog", content);
    dialogLink->GetJQMLinkingOptions()->SetLinkToControl(Dialog);
    AddButton("BtnDlgShow", "Show dialog", content, &TMButtonPage::ShowDialog);

    // The buttons that show a look (icons, sizes) each tell the server which one was tapped.
    Icon(Named("BtnStar", "Star", content), jqmisStar, jqmipLeft);
    Icon(Named("BtnNext", "Next", content), jqmisRightArrow, jqmipRight);
    Icon(Named("BtnGear", "Settings", content), jqmisGear, jqmipTop);
    Icon(Named("BtnDelete", "Delete", content), jqmisDelete, jqmipNoText);
    Named("BtnMini", "Mini", content)->GetJQMButtonOptions()->SetMiniSize(true);
    Named("BtnInline1", "Inline one", content)->GetJQMButtonOptions()->SetInline_(true);
    Named("BtnInline2", "Inline two", content)->GetJQMButtonOptions()->SetInline_(true);

    Send = AddButton("BtnSend", "Send", content, &TMButtonPage::Sent);
    Send->GetJQMButtonOptions()->SetButtonType(jqmbtSubmit);
    TrickyBtn = AddButton("BtnTricky", "Tricky caption", content, &TMButtonPage::Tricky);
    Disabled = AddButton("BtnDisabled", "Disabled", content, &TMButtonPage::DisabledTapped);
    Disabled->SetEnabled(false);
    AddButton("BtnToggle", "Enable or disable", content, &TMButtonPage::Toggle);
  }

 private:
  TIWZQJQMRegion* AddRegion(const char* AName, TIWZQJQMRegionType AType, vcl::TWinControl* AParent) {
    return DemoMobileRegion(this, AName, AType, AParent);
  }
  TIWZQJQMButton* AddButton(const char* AName, const char* ACaption, vcl::TWinControl* AParent,
                            void (TMButtonPage::*AHandler)(rtl::TObject*, rtl::TStrings*) = nullptr) {
    return DemoMobileButton(this, AName, ACaption, AParent, AHandler ? TIWZQEvent(this, AHandler) : TIWZQEvent());
  }
  /// A button whose tap shows its caption in the status line.
  TIWZQJQMButton* Named(const char* AName, const std::string& ACaption, vcl::TWinControl* AParent) {
    return DemoMobileButton(this, AName, ACaption, AParent, TIWZQEvent([this, ACaption](rtl::TObject*, rtl::TStrings*) {
      Status->Show("Tapped " + ACaption + " (" + std::to_string(++Taps) + " taps)");
    }));
  }
  static void Icon(TIWZQJQMButton* AButton, TIWZQJQMIconSet AIcon, TIWZQJQMIconPosition APos) {
    AButton->GetJQMButtonOptions()->SetIcon(AIcon);
    AButton->GetJQMButtonOptions()->SetIconPos(APos);
  }
  void Sent(rtl::TObject*, rtl::TStrings*) {
    Status->Show("Sent " + std::to_string(++Sends) + " times");
    Send->SetCaption("Don't stop");
  }
  void Tricky(rtl::TObject*, rtl::TStrings*) { TrickyBtn->SetCaption("Say \"hi\" \\ </script>"); }
  void DisabledTapped(rtl::TObject*, rtl::TStrings*) {
    Status->Show("The disabled button answered " + std::to_string(++DisabledTaps) + " times");
  }
  void Toggle(rtl::TObject*, rtl::TStrings*) { Disabled->SetEnabled(!Disabled->GetEnabled()); }
  void OpenPopup(rtl::TObject*, rtl::TStrings*) { Popup->GetJQMPopupOptions()->Open(ISuperObject()); }
  void ClosePopup(rtl::TObject*, rtl::TStrings*) { Popup->GetJQMPopupOptions()->Close(); }
  void ShowDialog(rtl::TObject*, rtl::TStrings*) { Dialog->GetJQMDialogOptions()->ShowDialog(); }
  void CloseDialog(rtl::TObject*, rtl::TStrings*) { Dialog->GetJQMDialogOptions()->Close(); }
  void DialogClosed(rtl::TObject*, rtl::TStrings*) {
    Status->Show("The dialog closed " + std::to_string(++DialogCloses) + " times");
  }

  TDemoMobileLine* Status = nullptr;
  TIWZQJQMButton* Send = nullptr;
  TIWZQJQMButton* TrickyBtn = nullptr;
  TIWZQJQMButton* Disabled = nullptr;
  TIWZQJQMPopup* Popup = nullptr;
  TIWZQJQMDialog* Dialog = nullptr;
  int Sends = 0;
  int Taps = 0;
  int DisabledTaps = 0;
  int DialogCloses = 0;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-buttons",
    .Title = "Mobile buttons",
    .Component = "TIWZQJQMButton",
    .Unit = "IWZQJQMButton",
    .Description = "Link and input buttons with icons and server events, a popup and a dialog page the server opens and closes.",
    .Folder = "mobile/pages",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMButtonPage>(s); },
});

}  // namespace
}  // namespace zq::demo
