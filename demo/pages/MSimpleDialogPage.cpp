// The simple dialog page: "Rename" and "Rename too" open the same dialog
// asking for a product's new name; OK sends the typed name to the server,
// which writes it into the visitor's own copy of the product and closes the
// dialog (Cancel closes it in the browser). "Details" opens a blank dialog
// whose "Refresh" button asks the server for new content, a text holding
// quotes and "</script>" shown as text. The header carries the theme switcher.
#include <memory>
#include <string>

#include "demo/DemoData.h"
#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/pages/IWZQJQMPageHeader.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "mobile/pages/IWZQJQMSimpleDialog.h"
#include "mobile/pages/IWZQJQMThemeSwitcher.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/Unicode.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The visitor's own copy of the first product (id, name).
std::shared_ptr<db::TSQLiteConnection> FirstProductCopy() {
  auto copy = db::TSQLiteConnection::Open(":memory:");
  copy->ExecuteScript("CREATE TABLE products (id INTEGER PRIMARY KEY, name TEXT);");
  auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  db::TSQLiteStatement select(sample, "SELECT id, name FROM products ORDER BY id LIMIT 1");
  while (select.Step()) copy->Execute("INSERT INTO products VALUES (?1, ?2)", {select.Column(0), select.Column(1)});
  return copy;
}

class TMSimpleDialogPage : public iw::TIWAppForm {
 public:
  explicit TMSimpleDialogPage(iw::TIWApplication& s) : TIWAppForm(s), Products(FirstProductCopy()) {
    SetTitle("Mobile simple dialog");
    auto* page = DemoMobileRegion(this, "Page1", jqmrtPage, this);
    page->GetRegionOptionsPage()->SetTitle("Mobile simple dialog");
    auto* header = DemoMobilePlace<TIWZQJQMPageHeader>(this, "Hdr1", page);
    header->GetJQMPageHeaderOptions()->SetCaption("Mobile simple dialog");
    auto* switcher = DemoMobilePlace<TIWZQJQMThemeSwitcher>(this, "Themes", header);
    switcher->GetJQMThemeSwitcherOptions()->SetText("Theme");
    auto* content = DemoMobileRegion(this, "Content1", jqmrtContent, page);
    content->SetTabOrder(2);
    Status = DemoMobileText(this, "Status", content, "Product: " + Name());
    auto* rename1 = DemoMobileButton(this, "BtnRename1", "Rename", content, TIWZQEvent());
    auto* rename2 = DemoMobileButton(this, "BtnRename2", "Rename too", content, TIWZQEvent());
    auto* details = DemoMobileButton(this, "BtnDetails", "Details", content, TIWZQEvent());

    RenameDlg = DemoMobilePlace<TIWZQJQMSimpleDialog>(this, "RenameDlg", content);
    RenameDlg->SetDisplay(false);
    TIWZQJQMSimpleDialogOptions* ro = RenameDlg->GetJQMSimpleDialogOptions();
    ro->SetMode(jqmsdomButton);
    ro->SetHeaderText("Rename product?");
    TIWZQJQMSimpleDialogModeButton* mode = ro->GetModeButtonOptions();
    mode->SetButtonPrompt("New name");
    mode->SetButtonInput(true);
    TIWZQJQMSimpleDialogButton* ok = mode->GetButton()->Add();
    ok->SetText("OK");
    ok->SetID("RenameOK");
    ok->SetClose(false);  // the server closes it once the name is written
    ok->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TMSimpleDialogPage::Renamed));
    ok->GetOnClick()->GetBrowserParams()->AddParam("name", "$.mobile.sdLastInput");
    TIWZQJQMSimpleDialogButton* cancel = mode->GetButton()->Add();
    cancel->SetText("Cancel");
    cancel->SetID("RenameCancel");
    RenameDlg->GetControlList()->Add()->SetControl(rename1);
    RenameDlg->GetControlList()->Add()->SetControl(rename2);

    BlankDlg = DemoMobilePlace<TIWZQJQMSimpleDialog>(this, "BlankDlg", content);
    BlankDlg->SetDisplay(false);
    TIWZQJQMSimpleDialogOptions* bo = BlankDlg->GetJQMSimpleDialogOptions();
    bo->SetHeaderText("Details");
    bo->SetHeaderClose(true);
    bo->GetModeBlankOptions()->SetBlankContentAdopt(true);
    DemoMButton(this, "BtnRefresh", "Refresh", BlankDlg, TIWZQEvent(this, &TMSimpleDialogPage::Refresh));
    BlankDlg->GetControlList()->Add()->SetControl(details);
  }

 private:
  std::string Name() {
    db::TSQLiteValue v = Products->QueryValue("SELECT name FROM products ORDER BY id LIMIT 1");
    return v.IsNull() ? std::string() : v.Bytes;
  }
  void Renamed(rtl::TObject*, rtl::TStrings* AParams) {
    const std::string name = AParams->GetValues("name");
    // The limit the line names is in characters: a name in a script of several bytes a letter counts the same.
    const std::size_t length = rtl::CodePointCount(name);
    if (length == 0 || length > 100) {
      Status->Show("A name has 1 to 100 characters; nothing changed. Product: " + Name());
    } else {
      Products->Execute("UPDATE products SET name = ?1 WHERE id = (SELECT MIN(id) FROM products)",
                        {db::TSQLiteValue::FromText(name)});
      Status->Show("Product: " + Name());
    }
    RenameDlg->GetJQMSimpleDialogOptions()->Close();
  }
  void Refresh(rtl::TObject*, rtl::TStrings*) {
    // Markup of the page's own; the odd text in it is escaped as text.
    BlankDlg->GetJQMSimpleDialogOptions()->UpdateBlank("<p id=\"FRESH\">" +
                                                    rtl::HTMLEscapeText("Fresh: \"quoted\" and </script> as text") +
                                                    "</p>");
  }

  std::shared_ptr<db::TSQLiteConnection> Products;
  TDemoMobileLine* Status = nullptr;
  TIWZQJQMSimpleDialog* RenameDlg = nullptr;
  TIWZQJQMSimpleDialog* BlankDlg = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-simpledialog",
    .Title = "Mobile simple dialog",
    .Component = "TIWZQJQMSimpleDialog",
    .Unit = "IWZQJQMSimpleDialog",
    .Description = "Listed controls open a button or blank dialog; a dialog button's handler closes it or replaces its content.",
    .Folder = "mobile/pages",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMSimpleDialogPage>(s); },
});

}  // namespace
}  // namespace zq::demo
