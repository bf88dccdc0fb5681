// The Tabs page: three sheets of a customer's details (edits and labels; the
// third sheet's edit is anchored to the right), a button that disables the
// second sheet in a callback and one that reads the active sheet the server
// holds into a label; a click on the first sheet's panel reaches a handler
// of the page. A second tabs control renders only its active sheet: choosing
// another sheet asks the server for the page again, which then renders it.
#include <string>

#include "components/containers/IWZQJQTabs.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TTabsPage : public iw::TIWAppForm {
 public:
  explicit TTabsPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Tabs");
    ProcessContentFile("/" + ZQThemeUrlBase + "start/jquery-ui.css");
    auto data = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    const std::string customer = data->QueryValue("SELECT company FROM customers ORDER BY company LIMIT 1").Bytes;

    Details = AddTabs("TabsDetails", 20, 10, 460, 260);
    TIWZQJQTab* general = AddSheet(Details, "TabGeneral", "General");
    AddDemoLabel(this, general, "LblCompany", 10, 10, 120, "Company:");
    AddEdit(general, "EdCompany", 130, 10, 200, customer);
    general->GetJQEvents()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TTabsPage::GeneralClicked));
    TIWZQJQTab* contact = AddSheet(Details, "TabContact", "Contact");
    AddDemoLabel(this, contact, "LblPhone", 10, 10, 120, "Phone:");
    AddEdit(contact, "EdPhone", 130, 10, 200, "");
    TIWZQJQTab* notes = AddSheet(Details, "TabNotes", "Notes");
    notes->SetHeaderWidth(120);
    AddDemoLabel(this, notes, "LblNotes", 10, 10, 120, "Note:");
    iw::TIWEdit* note = AddEdit(notes, "EdNote", 130, 10, 300, "");
    // 20 pixels from the sheet's right edge, whatever the window's width.
    note->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
    Details->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
    Details->SetActiveTab(general);

    AddDemoButton(this, "BtnDisable", 20, 280, 200, "Disable Contact", TIWZQEvent(this, &TTabsPage::DisableClicked));
    AddDemoButton(this, "BtnActive", 230, 280, 200, "Read the active tab", TIWZQEvent(this, &TTabsPage::ReadClicked));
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

  void ReadClicked(rtl::TObject*, rtl::TStrings*) {
    TIWZQJQTab* tab = Details->GetActiveTab();
    Active->SetCaption("ActiveTabIndex=" + std::to_string(Details->GetActiveTabIndex()) +
                       (tab ? " (" + tab->GetCaption() + ")" : std::string()));
  }

  void GeneralClicked(rtl::TObject*, rtl::TStrings*) {
    Clicks->SetCaption("General clicked " + std::to_string(++ClickCount) + " times");
  }

  TIWZQJQTabs *Details = nullptr, *Orders = nullptr;
  iw::TIWLabel *Active = nullptr, *Clicks = nullptr;
  int ClickCount = 0;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Containers,
    .Path = "/tabs",
    .Title = "Tabs",
    .Component = "TIWZQJQTabs",
    .Unit = "IWZQJQTabs",
    .Description = "Three sheets of a customer with a sheet disabled in a callback and the active sheet read "
                   "back from the server, and tabs that render only the active sheet and ask the server for "
                   "another one.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TTabsPage>(s); },
});

}  // namespace
}  // namespace zq::demo
