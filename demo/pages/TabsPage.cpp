// The Tabs page: three sheets of a customer's details (edits and labels; the
// third sheet's edit is anchored to the right), a button that disables the
// second sheet in a callback, one that reads the active sheet the server
// holds into a label and one that gives the third tab the caption the user
// typed; a click on the first sheet's panel reaches a handler
// of the page. A second tabs control renders only its active sheet: choosing
// another sheet asks the server for the page again, which then renders it.
// A third one has sheets with close icons (a label counts the closes), a
// sheet the server renders when it is first shown (with a button), a sheet
// loading a static page of the showcase and a button adding sheets during a
// callback; a fourth shows its tabs below the panels. The fifth pages a long
// tab bar (twenty customers of the sample database), some tabs showing
// pictures of an image list; a button flags the shown customer's tab with
// another picture during a callback.
//
// The tab bars of this theme's font are taller than the tabs' default
// TabsTop: each tabs control reserves the height its bar takes, so that no
// bar covers the top of its sheets (a bar too long for one row pages).
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/containers/IWZQJQTabs.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/vcl/ImgList.h"

namespace zq::demo {
namespace {

/// The height the tab bar of the page's theme takes: the sheets start below it.
constexpr int kTabsTop = 58;

/// A 16 x 16 picture: a square of `AColor` with a white frame.
std::unique_ptr<vcl::TBitmap> Swatch(vcl::TColor AColor) {
  auto bmp = std::make_unique<vcl::TBitmap>(16, 16, vcl::pf24bit);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      bmp->GetCanvas().SetPixel(x, y, x == 0 || y == 0 || x == 15 || y == 15 ? vcl::clWhite : AColor);
  return bmp;
}

class TTabsPage : public iw::TIWAppForm {
 public:
  explicit TTabsPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName(DemoFormName("/tabs"));  // before the pictures the constructor makes
    SetTitle("Tabs");
    ProcessContentFile(DemoThemeSheet());
    auto data = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    const std::string customer = data->QueryValue("SELECT company FROM customers ORDER BY company LIMIT 1").Bytes;

    Details = AddTabs("TabsDetails", 20, 10, 460, 260);
    TIWZQJQTab* general = AddSheet(Details, "TabGeneral", "General");
    NamedBy(AddEdit(general, "EdCompany", 130, 10, 200, customer),
            AddDemoLabel(this, general, "LblCompany", 10, 10, 120, "Company:"));
    general->GetJQEvents()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TTabsPage::GeneralClicked));
    TIWZQJQTab* contact = AddSheet(Details, "TabContact", "Contact");
    NamedBy(AddEdit(contact, "EdPhone", 130, 10, 200, ""), AddDemoLabel(this, contact, "LblPhone", 10, 10, 120, "Phone:"));
    TIWZQJQTab* notes = AddSheet(Details, "TabNotes", "Notes");
    notes->SetHeaderWidth(120);
    iw::TIWEdit* note =
        NamedBy(AddEdit(notes, "EdNote", 130, 10, 300, ""), AddDemoLabel(this, notes, "LblNotes", 10, 10, 120, "Note:"));
    // 20 pixels from the sheet's right edge, whatever the window's width.
    note->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
    Details->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
    Details->SetActiveTab(general);

    AddDemoButton(this, "BtnDisable", 20, 280, 200, "Disable Contact", TIWZQEvent(this, &TTabsPage::DisableClicked));
    AddDemoButton(this, "BtnActive", 230, 280, 200, "Read the active tab", TIWZQEvent(this, &TTabsPage::ReadClicked));
    // A caption typed by the user becomes the Notes tab's text, whatever it holds.
    Caption = AddEdit(this, "EdCaption", 450, 283, 170, "Notes");
    Caption->SetHint("New caption of the Notes tab");
    AddDemoButton(this, "BtnRename", 630, 280, 140, "Rename Notes", TIWZQEvent(this, &TTabsPage::RenameClicked));
    Active = AddDemoLabel(this, this, "LblActive", 20, 320, 460, "");
    Clicks = AddDemoLabel(this, this, "LblClicks", 20, 345, 460, "");

    Orders = AddTabs("TabsOrders", 20, 380, 460, 160);
    Orders->GetJQTabOptions()->SetRenderAllTabs(false);
    // One sheet per order state, each counting the sample database's orders.
    const char* const states[] = {"new", "paid", "shipped"};
    const char* const names[] = {"New", "Paid", "Shipped"};
    for (int i = 0; i < 3; ++i) {
      const std::string n = names[i];
      TIWZQJQTab* sheet = AddSheet(Orders, ("TabOrders" + n).c_str(), n);
      const db::TSQLiteValue count = data->QueryValue("SELECT COUNT(*) FROM orders WHERE status = ?1",
                                                      {db::TSQLiteValue::FromText(states[i])});
      AddDemoLabel(this, sheet, ("LblOrders" + n).c_str(), 10, 10, 400,
                   std::to_string(count.Int) + " orders are " + states[i]);
      if (i == 0) Orders->SetActiveTab(sheet);
    }

    // Sheets with close icons, a sheet the server renders when it is first
    // shown, a sheet loading a static page, and tabs added during a callback.
    Extras = AddTabs("TabsExtras", 20, 560, 600, 180);
    for (int i = 1; i <= 2; ++i) {
      const std::string n = std::to_string(i);
      TIWZQJQTab* draft = AddSheet(Extras, ("TabDraft" + n).c_str(), "Draft " + n);
      draft->SetTabFlag(3, true);
      AddDemoLabel(this, draft, ("LblDraft" + n).c_str(), 10, 10, 300, "Draft " + n + ": close me with the x");
      if (i == 1) Extras->SetActiveTab(draft);
    }
    Extras->GetJQTabOptions()->GetOnTabClose()->SetOnEvent(TIWZQEvent(this, &TTabsPage::SheetClosed));
    TIWZQJQTab* lazy = AddSheet(Extras, "TabLazy", "Rendered on demand");
    lazy->SetTabFlag(1, true);
    auto* ping = rtl::Create<TIWZQJQButton>(this);
    ping->SetName("BtnLazy");
    ping->SetParent(lazy);
    ping->SetBounds(10, 10, 160, 30);
    ping->SetCaption("Ping the server");
    ping->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TTabsPage::LazyClicked));
    TIWZQJQTab* terms = Terms = AddSheet(Extras, "TabTerms", "Terms");
    terms->SetLoadUrl(DemoUrl("/samples/tabs-terms.html"));
    terms->GetIcon()->SetUIIcon("ui-icon-document");
    AddDemoButton(this, "BtnStar", 250, 750, 200, "Star the terms", TIWZQEvent(this, &TTabsPage::StarClicked));
    AddDemoButton(this, "BtnAddTab", 20, 750, 200, "Add a tab", TIWZQEvent(this, &TTabsPage::AddClicked));
    Extra = AddDemoLabel(this, this, "LblExtras", 20, 785, 460, "");

    Below = AddTabs("TabsBelow", 20, 815, 460, 120);
    Below->SetTabsBelow(true);
    for (const char* n : {"North", "South"}) {
      TIWZQJQTab* sheet = AddSheet(Below, (std::string("TabBelow") + n).c_str(), n);
      AddDemoLabel(this, sheet, (std::string("LblBelow") + n).c_str(), 10, 10, 300, std::string(n) + " side");
      if (std::string(n) == "North") Below->SetActiveTab(sheet);
    }

    // Twenty customers on a tab bar that pages; every third tab shows a
    // picture of the image list from the first render.
    Swatches = rtl::Create<vcl::TImageList>(this);
    Swatches->SetName("Swatches");
    Swatches->SetWidth(16);
    Swatches->SetHeight(16);
    for (vcl::TColor c : {vcl::clGreen, vcl::clBlue, vcl::clRed}) Swatches->Add(*Swatch(c), nullptr);
    Paged = AddTabs("TabsPaged", 20, 960, 600, 140);
    Paged->SetImages(Swatches);
    TIWZQJQTabPaging* paging = Paged->GetJQTabPaging();
    paging->SetActive(true);
    paging->SetCycle(true);
    paging->SetFollowOnActive(true);
    db::TSQLiteStatement rows(data, "SELECT company, city, country FROM customers WHERE id IN "
                                    "(SELECT MIN(id) FROM customers GROUP BY company) ORDER BY company LIMIT 20");
    for (int i = 0; rows.Step(); ++i) {
      const std::string n = std::to_string(i + 1);
      TIWZQJQTab* sheet = AddSheet(Paged, ("TabCustomer" + n).c_str(), rows.ColumnText(0));
      if (i % 3 == 0) {
        sheet->SetImageIndex(0);
        sheet->GetIcon()->GetIconStyle()->SetIWStyle("margin:2px 6px 0 0");
      }
      AddDemoLabel(this, sheet, ("LblCustomer" + n).c_str(), 10, 10, 500,
                   rows.ColumnText(0) + ", " + rows.ColumnText(1) + " (" + rows.ColumnText(2) + ")");
      if (i == 0) Paged->SetActiveTab(sheet);
    }
    AddDemoButton(this, "BtnFlag", 20, 1110, 260, "Flag the shown customer",
                  TIWZQEvent(this, &TTabsPage::FlagClicked));
    Flagged = AddDemoLabel(this, this, "LblFlagged", 300, 1115, 320, "");
    for (TIWZQJQTabs* tabs : {Details, Orders, Extras, Below, Paged}) tabs->SetTabsTop(kTabsTop);
  }

 private:
  TIWZQJQTabs* AddTabs(const char* AName, int ALeft, int ATop, int AWidth, int AHeight) {
    auto* t = rtl::Create<TIWZQJQTabs>(this);
    t->SetName(AName);
    t->SetParent(this);
    t->SetBounds(ALeft, ATop, AWidth, AHeight);
    return t;
  }

  TIWZQJQTab* AddSheet(TIWZQJQTabs* ATabs, const char* AName, const std::string& ACaption) {
    auto* t = rtl::Create<TIWZQJQTab>(this);
    t->SetName(AName);
    t->SetCaption(ACaption);
    t->SetTabs(ATabs);
    return t;
  }

  iw::TIWEdit* AddEdit(vcl::TWinControl* AParent, const char* AName, int ALeft, int ATop, int AWidth,
                       const std::string& AText) {
    auto* e = rtl::Create<iw::TIWEdit>(this);
    e->SetName(AName);
    e->SetParent(AParent);
    e->SetBounds(ALeft, ATop, AWidth, 24);
    e->SetText(AText);
    return e;
  }

  void DisableClicked(rtl::TObject*, rtl::TStrings*) { Details->GetTab(1)->SetEnabled(false); }

  void RenameClicked(rtl::TObject*, rtl::TStrings*) { Details->GetTab(2)->SetCaption(Caption->GetText()); }

  void ReadClicked(rtl::TObject*, rtl::TStrings*) {
    TIWZQJQTab* tab = Details->GetActiveTab();
    Active->SetCaption("ActiveTabIndex=" + std::to_string(Details->GetActiveTabIndex()) +
                       (tab ? " (" + tab->GetCaption() + ")" : std::string()));
  }

  void SheetClosed(rtl::TObject*, rtl::TStrings*) {
    Extra->SetCaption(std::to_string(++Closed) + " closed, " + std::to_string(Extras->GetTabCount()) +
                      " sheets before it went");
  }

  void StarClicked(rtl::TObject*, rtl::TStrings*) {
    TIWZQJQTabIcon* icon = Terms->GetIcon();
    icon->SetIconPos(jqtipRight);
    icon->SetUIIcon("ui-icon-star");
  }

  void LazyClicked(rtl::TObject*, rtl::TStrings*) { Extra->SetCaption("The sheet rendered on demand answers"); }

  void AddClicked(rtl::TObject*, rtl::TStrings*) {
    TIWZQJQTab* added = Extras->AddNewTab();
    added->SetCaption("Added " + std::to_string(++Added));
    added->SetTabFlag(1, true);
    added->SetTabFlag(3, true);
    AddDemoLabel(this, added, (added->GetName() + "Label").c_str(), 10, 10, 300, "Added during a callback");
    Extras->AjaxAddTab(added);
  }

  /// The active customer's tab shows the red picture (the blue one when it
  /// has it already), sent to the browser during the callback.
  void FlagClicked(rtl::TObject*, rtl::TStrings*) {
    TIWZQJQTab* tab = Paged->GetActiveTab();
    if (!tab) return;
    tab->SetImageIndex(tab->GetImageIndex() == 2 ? 1 : 2);
    Flagged->SetCaption(tab->GetCaption() + " flagged " + (tab->GetImageIndex() == 2 ? "red" : "blue"));
  }

  void GeneralClicked(rtl::TObject*, rtl::TStrings*) {
    Clicks->SetCaption("General clicked " + std::to_string(++ClickCount) + " times");
  }

  TIWZQJQTabs *Details = nullptr, *Orders = nullptr, *Extras = nullptr, *Below = nullptr, *Paged = nullptr;
  TIWZQJQTab* Terms = nullptr;
  iw::TIWEdit* Caption = nullptr;
  vcl::TImageList* Swatches = nullptr;
  iw::TIWLabel *Active = nullptr, *Clicks = nullptr, *Extra = nullptr, *Flagged = nullptr;
  int ClickCount = 0, Closed = 0, Added = 0;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Containers,
    .Path = "/tabs",
    .Title = "Tabs",
    .Component = "TIWZQJQTabs",
    .Unit = "IWZQJQTabs",
    .Description = "Three sheets of a customer with a sheet disabled in a callback and the active sheet read "
                   "back from the server; tabs that render only the active sheet; close icons, a sheet rendered "
                   "on demand, a loaded page, tabs added in a callback and tabs below their panels; twenty customers on "
                   "a tab bar that pages, with pictures of an image list changed in a callback.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TTabsPage>(s); },
});

}  // namespace
}  // namespace zq::demo
