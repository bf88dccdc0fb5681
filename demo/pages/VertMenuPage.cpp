// The Vertical menu page: a navigation menu whose "Products" branch lists the
// first product categories of the sample database, each with a few of its
// products (the first with its picture from the database), beside entries
// with jQuery UI icons. A click on an entry reaches the server with the id of
// its anchor; the label shows that id and the caption of the entry the server
// found by it. The buttons expand and collapse every list, select "Reports",
// disable "Settings", rename "Home" to a text with markup (shown as text),
// hide and show the "Archive" entry (rendered hidden, with its sub-entries)
// and insert a new entry at the top, which renumbers every entry after it.
#include <string>

#include "components/basic/IWZQJQVertMenu.h"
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

class TVertMenuPage : public iw::TIWAppForm {
 public:
  explicit TVertMenuPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Vertical menu");
    ProcessContentFile(DemoThemeSheet());

    Menu = rtl::Create<TIWZQJQVertMenu>(this);
    Menu->SetName("VMenu1");
    Menu->SetParent(this);
    Menu->SetBounds(20, 20, 280, 380);
    TIWZQJQVertMenuOptions* o = Menu->GetJQVertMenuOptions();
    o->SetSave(false);
    o->GetSlide()->SetDuration(150);
    o->SetItemHeight(26);
    o->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TVertMenuPage::ItemClick));

    Home = Entry(Menu->GetItems(), "Home", "ui-icon-home");
    AddProducts(Entry(Menu->GetItems(), "Products", "ui-icon-cart"));
    Reports = Entry(Menu->GetItems(), "Reports", "ui-icon-document");
    Entry(Reports->GetSubItems(), "Sales", "ui-icon-calculator");
    Entry(Reports->GetSubItems(), "Stock", "ui-icon-clipboard");
    Settings = Entry(Menu->GetItems(), "Settings", "ui-icon-gear");
    Archive = Entry(Menu->GetItems(), "Archive", "ui-icon-folder-collapsed");
    Entry(Archive->GetSubItems(), "2023", "");
    Entry(Archive->GetSubItems(), "2024", "");
    Archive->SetVisible(false);

    int top = 20;
    auto button = [&](const char* AName, const char* ACaption, void (TVertMenuPage::*AHandler)(rtl::TObject*, rtl::TStrings*)) {
      AddDemoButton(this, AName, 330, top, 210, ACaption, TIWZQEvent(this, AHandler));
      top += 40;
    };
    button("BtnExpand", "Expand all", &TVertMenuPage::ExpandAll);
    button("BtnCollapse", "Collapse all", &TVertMenuPage::CollapseAll);
    button("BtnSelect", "Select \"Reports\"", &TVertMenuPage::SelectReports);
    button("BtnDisable", "Disable \"Settings\"", &TVertMenuPage::Disable);
    button("BtnRename", "Rename to \"<b>New</b>\"", &TVertMenuPage::Rename);
    button("BtnHide", "Hide \"Archive\"", &TVertMenuPage::HideArchive);
    button("BtnShow", "Show \"Archive\"", &TVertMenuPage::ShowArchive);
    button("BtnInsert", "Insert at top", &TVertMenuPage::InsertAtTop);
    Clicked = AddDemoLabel(this, this, "LblClicked", 20, 420, 600, "Click an entry of the menu");
  }

 private:
  static TIWZQJQVertMenuItem* Entry(TIWZQJQVertMenuItems* AList, const std::string& ACaption, const std::string& AIcon) {
    TIWZQJQVertMenuItem* item = AList->Add();
    item->SetCaption(ACaption);
    if (!AIcon.empty()) item->GetPicture()->SetIcon(AIcon);
    return item;
  }

  /// The first three categories, each with its first three products; the
  /// first product of each shows its picture.
  static void AddProducts(TIWZQJQVertMenuItem* AProducts) {
    auto db = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement categories(db, "SELECT DISTINCT category FROM products ORDER BY category LIMIT 3");
    while (categories.Step()) {
      const std::string category = categories.Column(0).Bytes;
      TIWZQJQVertMenuItem* entry = Entry(AProducts->GetSubItems(), category, "ui-icon-tag");
      db::TSQLiteStatement products(db, "SELECT name, picture FROM products WHERE category = ?1 ORDER BY picture IS NULL, id LIMIT 3");
      products.BindText(1, category);
      for (int i = 0; products.Step(); ++i) {
        TIWZQJQVertMenuItem* product = Entry(entry->GetSubItems(), products.Column(0).Bytes, "");
        if (i == 0 && !products.Column(1).Bytes.empty()) {
          product->GetPicture()->GetPicture()->SetUrl("data:image/png;base64," + rtl::Base64Encode(products.Column(1).Bytes));
          product->GetPicture()->SetPictureCss("product-picture");
        }
      }
    }
  }

  void ItemClick(rtl::TObject*, rtl::TStrings* AParams) {
    const std::string id = AParams->GetValues("itemId");
    TIWZQJQVertMenuItem* item = Menu->GetItems()->GetByUniqueName(id);
    Clicked->SetCaption("itemId " + id + ": " + (item ? item->GetCaption() : std::string("no entry")));
  }
  void ExpandAll(rtl::TObject*, rtl::TStrings*) { Menu->ExpandAll(); }
  void CollapseAll(rtl::TObject*, rtl::TStrings*) { Menu->CollapseAll(); }
  void SelectReports(rtl::TObject*, rtl::TStrings*) { Reports->Select(); }
  void Disable(rtl::TObject*, rtl::TStrings*) { Settings->SetDisabled(true); }
  void Rename(rtl::TObject*, rtl::TStrings*) { Home->SetCaption("<b>New</b>"); }
  void HideArchive(rtl::TObject*, rtl::TStrings*) { Archive->SetVisible(false); }
  void ShowArchive(rtl::TObject*, rtl::TStrings*) { Archive->SetVisible(true); }
  /// A new first entry: the page renders the menu again, and every entry's
  /// id follows its new place.
  void InsertAtTop(rtl::TObject*, rtl::TStrings*) {
    TIWZQJQVertMenuItem* item = Menu->GetItems()->Insert(0);
    item->SetCaption("Inserted " + std::to_string(++Inserted));
    item->GetPicture()->SetIcon("ui-icon-star");
    Menu->AjaxReRender(false, true);
  }

  TIWZQJQVertMenu* Menu = nullptr;
  TIWZQJQVertMenuItem* Home = nullptr;
  TIWZQJQVertMenuItem* Reports = nullptr;
  TIWZQJQVertMenuItem* Settings = nullptr;
  TIWZQJQVertMenuItem* Archive = nullptr;
  iw::TIWLabel* Clicked = nullptr;
  int Inserted = 0;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::DialogsAndMenus,
    .Path = "/vertmenu",
    .Title = "Vertical menu",
    .Component = "TIWZQJQVertMenu",
    .Unit = "IWZQJQVertMenu",
    .Description = "A navigation menu of product categories from the sample database and icon entries, whose "
                   "clicks reach the server with the entry's id and which the server expands, selects, renames, "
                   "disables, hides, shows and extends",
    .Folder = "components/basic",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TVertMenuPage>(s); },
});

}  // namespace
}  // namespace zq::demo
