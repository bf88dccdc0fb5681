// The Menu page: a horizontal menu bar (File with a picture from a run-time
// image list and a disabled item, Edit with a title row and an action,
// Products with the categories of the sample database, Help with a link
// opened in a new page and a region with a button), a vertical bar imported
// from a VCL main menu and a context menu on a panel. Every click reaches a
// server handler that writes the caption and the sender into a label;
// buttons hide and show the Save item and change its picture during a
// callback.
#include "components/basic/IWZQJQMenu.h"
#include "components/containers/IWZQJQRegion.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// Adds a 16 x 16 square of one colour with a white frame to the list.
void AddSquare(vcl::TImageList* AList, std::uint8_t ARed, std::uint8_t AGreen, std::uint8_t ABlue) {
  vcl::TBitmap bmp(16, 16);
  for (int y = 0; y < 16; ++y) {
    vcl::TRGBQuad* row = bmp.ScanLine(y);
    for (int x = 0; x < 16; ++x) {
      const bool frame = x == 0 || y == 0 || x == 15 || y == 15;
      row[x].rgbRed = frame ? 255 : ARed;
      row[x].rgbGreen = frame ? 255 : AGreen;
      row[x].rgbBlue = frame ? 255 : ABlue;
    }
  }
  AList->Add(bmp, nullptr);
}

class TMenuPage : public iw::TIWAppForm {
 public:
  explicit TMenuPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Menu");
    ProcessContentFile(DemoThemeSheet());
    Result = AddDemoLabel(this, this, "LblResult", 20, 20, 760, "Nothing clicked yet");

    // Pictures drawn at run time: blue and green.
    Images = rtl::Create<vcl::TImageList>(this);
    Images->SetName("ImgMenu");
    AddSquare(Images, 40, 90, 200);
    AddSquare(Images, 30, 160, 60);

    Actions = rtl::Create<vcl::TActionList>(this);
    Actions->SetName("ActList");
    Copy = rtl::Create<vcl::TAction>(this);
    Copy->SetName("ActCopy");
    Copy->SetActionList(Actions);
    Copy->SetCaption("Copy (action)");
    Copy->SetHint("Copies through an action");
    Copy->SetOnExecute(rtl::TNotifyEvent(this, &TMenuPage::Executed));
    Actions->SetImages(Images);

    BuildBar();
    BuildVertical();
    BuildContext();

    AddDemoButton(this, "BtnHideSave", 20, 330, 140, "Hide Save", TIWZQEvent(this, &TMenuPage::HideSave));
    AddDemoButton(this, "BtnShowSave", 170, 330, 140, "Show Save", TIWZQEvent(this, &TMenuPage::ShowSave));
    AddDemoButton(this, "BtnPicture", 320, 330, 160, "Change picture", TIWZQEvent(this, &TMenuPage::ChangePicture));
  }

 private:
  TIWZQJQMenuItem* Item(TIWZQJQMenuItems* AItems, const std::string& ACaption, bool AHandled = true) {
    TIWZQJQMenuItem* item = AItems->Add();
    item->SetCaption(ACaption);
    // Clicks come back as callbacks (an action's too), not as posts of the page.
    item->GetOnClick()->SetAjax(true);
    if (AHandled) item->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TMenuPage::Clicked));
    return item;
  }

  void BuildBar() {
    Bar = rtl::Create<TIWZQJQMenu>(this);
    Bar->SetName("MenuBar");
    Bar->SetParent(this);
    Bar->SetBounds(20, 60, 760, 30);
    Bar->SetImages(Images);
    Bar->GetJQMenuOptions()->SetMenuWidth(200);
    TIWZQJQMenuItems* root = Bar->GetMenuItems();

    TIWZQJQMenuItem* file = Item(root, "File", false);
    file->SetHint("Files");
    Item(file->GetSubItems(), "New");
    Item(file->GetSubItems(), "")->SetSeparator(true);
    Save = Item(file->GetSubItems(), "Save");
    // A list drawn at run time goes to this session's picture cache.
    Save->GetPicture()->SetUserCache(true);
    Save->GetPicture()->SetImageIndex(0);
    Item(file->GetSubItems(), "Print")->SetDisabled(true);

    TIWZQJQMenuItem* edit = Item(root, "Edit", false);
    Item(edit->GetSubItems(), "Clipboard", false)->SetItemAsTitle(true);
    Item(edit->GetSubItems(), "", false)->SetAction(Copy);
    Item(edit->GetSubItems(), "<b>x</b>");

    // The categories of the sample database's products.
    TIWZQJQMenuItem* products = Item(root, "Products", false);
    auto db = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement categories(db, "SELECT DISTINCT category FROM products ORDER BY category LIMIT 8");
    while (categories.Step()) Item(products->GetSubItems(), categories.Column(0).Bytes);

    TIWZQJQMenuItem* help = Item(root, "Help", false);
    TIWZQJQMenuItem* home = Item(help->GetSubItems(), "Home page in a new page", false);
    home->GetURL()->SetUrl(DemoUrl("/"));
    home->GetURL()->SetOpenInBlankPage(true);
    // The region shows inside the submenu, not on the page.
    Box = rtl::Create<TIWZQJQRegion>(this);
    Box->SetName("RgnMenuBox");
    Box->SetBounds(0, 0, 190, 44);
    auto* inner = AddDemoButton(this, "BtnInMenu", 8, 7, 170, "A button in the menu",
                                TIWZQEvent(this, &TMenuPage::InnerClicked));
    inner->SetParent(Box);
    Item(help->GetSubItems(), "Region", false)->SetRegion(Box);

    // A first-level link with a quote in its address, opened in a new page.
    TIWZQJQMenuItem* quoted = Item(root, "Search 'menu'", false);
    quoted->GetURL()->SetUrl("/?q=it's");
    quoted->GetURL()->SetOpenInBlankPage(true);
  }

  void BuildVertical() {
    Main = rtl::Create<vcl::TMainMenu>(this);
    Main->SetName("MainMenu1");
    auto add = [this](vcl::TMenuItem* AParent, const char* AName, const std::string& ACaption) {
      auto* m = rtl::Create<vcl::TMenuItem>(this);
      m->SetName(AName);
      m->SetCaption(ACaption);
      m->SetOnClick(rtl::TNotifyEvent(this, &TMenuPage::VclClicked));
      AParent->Add(m);
      return m;
    };
    vcl::TMenuItem* view = add(Main->GetItems(), "MnuView", "View");
    view->SetOnClick({});
    add(view, "MnuZoomIn", "Zoom in");
    add(view, "MnuZoomOut", "Zoom out");
    add(view, "MnuLine", "-");
    add(view, "MnuHidden", "Hidden")->SetVisible(false);
    vcl::TMenuItem* tools = add(Main->GetItems(), "MnuTools", "Tools");
    tools->SetOnClick({});
    add(tools, "MnuOptions", "Options");

    auto* vertical = rtl::Create<TIWZQJQMenu>(this);
    vertical->SetName("MenuSide");
    vertical->SetParent(this);
    vertical->SetBounds(20, 120, 160, 60);
    vertical->SetMenuOrientation(jqmoVertical);
    vertical->SetMenuItemHeight(26);
    vertical->GetJQMenuOptions()->SetMenuWidth(160);
    vertical->SetMainMenu(Main);
  }

  void BuildContext() {
    auto* panel = rtl::Create<TIWZQJQRegion>(this);
    panel->SetName("RgnPanel");
    panel->SetParent(this);
    panel->SetBounds(220, 120, 300, 150);
    panel->GetBorderOptions()->SetNumericWidth(1);
    panel->GetBorderOptions()->SetColor(vcl::clGray);
    panel->GetBorderOptions()->SetStyle(iw::cbsSolid);
    AddDemoLabel(this, panel, "LblPanel", 10, 10, 280, "A panel with a context menu:");
    auto* context = rtl::Create<TIWZQJQMenu>(this);
    context->SetName("MenuContext");
    context->SetParent(panel);
    context->SetBounds(10, 40, 280, 25);
    context->SetMenuType(jqmtContextual);
    context->GetJQMenuOptions()->SetMenuWidth(160);
    TIWZQJQMenuItem* actions = Item(context->GetMenuItems(), "Right-click here", false);
    actions->SetHint("Opens the panel's actions");
    Item(actions->GetSubItems(), "Refresh");
    Item(actions->GetSubItems(), "Properties");
  }

  void Report(const std::string& ACaption, rtl::TObject* ASender) {
    std::string sender = ASender ? ASender->ClassName() : std::string("none");
    if (auto* c = dynamic_cast<rtl::TComponent*>(ASender)) sender += " " + c->GetName();
    Result->SetCaption("Clicked: " + ACaption + " (sender " + sender + ")");
  }

  void Clicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* item = dynamic_cast<TIWZQJQMenuItem*>(Sender);
    Report(item ? item->GetCaption() : std::string("?"), Sender);
  }
  void Executed(rtl::TObject* Sender) { Report(Copy->GetCaption(), Sender); }
  void VclClicked(rtl::TObject* Sender) {
    auto* item = dynamic_cast<TIWZQJQMenuItem*>(Sender);
    Report(item ? item->GetCaption() : std::string("?"), Sender);
  }
  void InnerClicked(rtl::TObject*, rtl::TStrings*) { Result->SetCaption("Clicked: the button in the menu"); }
  void HideSave(rtl::TObject*, rtl::TStrings*) {
    Save->SetVisible(false);
    Result->SetCaption("Save hidden");
  }
  void ShowSave(rtl::TObject*, rtl::TStrings*) {
    Save->SetVisible(true);
    Result->SetCaption("Save shown");
  }
  void ChangePicture(rtl::TObject*, rtl::TStrings*) {
    TIWZQPictureEx* picture = Save->GetPicture();
    picture->SetImageIndex(picture->GetImageIndex() == 0 ? 1 : 0);
    Result->SetCaption("Save picture " + std::to_string(picture->GetImageIndex()));
  }

  iw::TIWLabel* Result = nullptr;
  vcl::TImageList* Images = nullptr;
  vcl::TActionList* Actions = nullptr;
  vcl::TAction* Copy = nullptr;
  vcl::TMainMenu* Main = nullptr;
  TIWZQJQMenu* Bar = nullptr;
  TIWZQJQMenuItem* Save = nullptr;
  TIWZQJQRegion* Box = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::DialogsAndMenus,
    .Path = "/menu",
    .Title = "Menu",
    .Component = "TIWZQJQMenu",
    .Unit = "IWZQJQMenu",
    .Description = "A menu bar with pictures, a title row, an action, the product categories of the sample "
                   "database, a link and a region in a submenu; a vertical bar imported from a main menu; a "
                   "context menu on a panel; an item hidden, shown and given a new picture during a callback.",
    .Folder = "components/basic",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMenuPage>(s); },
});

}  // namespace
}  // namespace zq::demo
