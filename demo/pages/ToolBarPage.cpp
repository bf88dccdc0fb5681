// The Toolbar page: a pop-up bar on its own push button ("Format") with two
// Bootstrap-icon buttons (Bold, Italic), a jQuery UI icon button and a
// picture button showing a product of the sample database; a click on a bar
// button reaches its server handler and the bar hides itself. A second bar
// is attached to an edit through the option `Control` and opens below it.
// The server shows and hides the first bar, gives the Bold button a hint with
// quotes and a script end (shown as text) and shows another product's
// picture on the picture button.
#include <string>
#include <vector>

#include "components/basic/IWZQJQToolBar.h"
#include "components/inputs/IWZQJQEdit.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TToolBarPage : public iw::TIWAppForm {
 public:
  explicit TToolBarPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Toolbar");
    ProcessContentFile(DemoThemeSheet());
    LoadPictures();

    Format = rtl::Create<TIWZQJQToolBar>(this);
    Format->SetName("TB1");
    Format->SetParent(this);
    Format->SetBounds(40, 80, 110, 30);
    Format->SetCaption("Format");
    Format->GetJQToolBarOptions()->SetHideOnButtonClick(true);
    Bold = Button(Format, "Bold", "icon-bold", "");
    Button(Format, "Italic", "icon-italic", "");
    Button(Format, "Delete", "", "ui-icon-trash");
    Product = Button(Format, "Product", "", "");
    if (!Pictures.empty()) Product->GetPicture()->SetUrl(Pictures[0]);

    Edit = rtl::Create<TIWZQJQEdit>(this);
    Edit->SetName("EdtNote");
    Edit->SetParent(this);
    Edit->SetBounds(330, 80, 220, 26);
    Edit->SetText("A note to copy");
    Edit->SetHint("Note");
    auto* onEdit = rtl::Create<TIWZQJQToolBar>(this);
    onEdit->SetName("TB2");
    onEdit->SetParent(this);
    onEdit->SetBounds(560, 80, 10, 10);
    onEdit->GetJQToolBarOptions()->SetControl(Edit);
    onEdit->GetJQToolBarOptions()->SetPosition(jqtbpBottom);
    onEdit->GetJQToolBarOptions()->SetUseUITheme(true);
    onEdit->GetJQToolBarOptions()->SetHideOnClick(true);
    Button(onEdit, "Copy", "", "ui-icon-copy");
    Button(onEdit, "Clear", "", "ui-icon-close");

    AddDemoButton(this, "BtnShow", 40, 160, 110, "Show", TIWZQEvent(this, &TToolBarPage::ShowBar));
    AddDemoButton(this, "BtnHide", 160, 160, 110, "Hide", TIWZQEvent(this, &TToolBarPage::HideBar));
    AddDemoButton(this, "BtnHint", 280, 160, 130, "Change hint", TIWZQEvent(this, &TToolBarPage::ChangeHint));
    AddDemoButton(this, "BtnPicture", 420, 160, 150, "Change picture", TIWZQEvent(this, &TToolBarPage::ChangePicture));
    Clicked = AddDemoLabel(this, this, "LblClicked", 40, 210, 520, "Open a bar and click one of its buttons");
  }

 private:
  /// The pictures of the first products that have one, as data addresses.
  void LoadPictures() {
    auto db = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement select(db, "SELECT picture FROM products WHERE picture IS NOT NULL ORDER BY id LIMIT 2");
    while (select.Step()) Pictures.push_back("data:image/png;base64," + rtl::Base64Encode(select.Column(0).Bytes));
  }

  TIWZQJQToolBarButton* Button(TIWZQJQToolBar* ABar, const std::string& AHint, const std::string& AIcon,
                               const std::string& AUIIcon) {
    TIWZQJQToolBarButton* b = ABar->GetJQToolBarButtons()->Add();
    b->SetHint(AHint);
    if (!AIcon.empty()) b->GetIcon()->SetIcon(AIcon);
    if (!AUIIcon.empty()) b->SetUIIcon(AUIIcon);
    b->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TToolBarPage::BarClick));
    return b;
  }

  void BarClick(rtl::TObject* Sender, rtl::TStrings*) {
    // The sender is the bar button whose click function ran.
    auto* button = dynamic_cast<TIWZQJQToolBarButton*>(Sender);
    Clicked->SetCaption("Clicked: " + (button ? button->GetUniqueName() + " " + button->GetHint() : std::string("?")));
  }
  void ShowBar(rtl::TObject*, rtl::TStrings*) { Format->Show(); }
  void HideBar(rtl::TObject*, rtl::TStrings*) { Format->Hide(); }
  void ChangeHint(rtl::TObject*, rtl::TStrings*) { Bold->SetHint("Bold \"strong\" </script>"); }
  void ChangePicture(rtl::TObject*, rtl::TStrings*) {
    if (Pictures.size() > 1) Product->GetPicture()->SetUrl(Pictures[++Shown % Pictures.size()]);
  }

  std::vector<std::string> Pictures;
  std::size_t Shown = 0;
  TIWZQJQToolBar* Format = nullptr;
  TIWZQJQToolBarButton* Bold = nullptr;
  TIWZQJQToolBarButton* Product = nullptr;
  TIWZQJQEdit* Edit = nullptr;
  iw::TIWLabel* Clicked = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::DialogsAndMenus,
    .Path = "/toolbar",
    .Title = "Toolbar",
    .Component = "TIWZQJQToolBar",
    .Unit = "IWZQJQToolBar",
    .Description = "Pop-up bars of icon buttons on a push button and on an edit, with a product picture from the "
                   "sample database; their clicks reach the server, which shows and hides a bar and changes a "
                   "hint and a picture",
    .Folder = "components/basic",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TToolBarPage>(s); },
});

}  // namespace
}  // namespace zq::demo
