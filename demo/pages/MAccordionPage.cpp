// The collapsible set page: a customer of the sample database in a grouped
// set (Address, Orders, Notes; Orders open at start) and in an ungrouped set
// of three blocks. The open blocks come back to the server and the next
// render shows them; "State" writes the server's view into a line, "Open
// Notes" opens the third grouped block from the server and renders the set
// again; while the "Lock" switch is on, the grouped set refuses to leave
// Notes.
#include <string>

#include "demo/DemoData.h"
#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/inputs/IWZQJQMFlipSwitch.h"
#include "mobile/pages/IWZQJQMAccordion.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// Shows one customer in two collapsible sets and lets server callbacks read and change which
// blocks are open. The constructor does all the database work: it reads the customer and the order
// totals, builds the page and content regions, and hangs the controls under them. After that the
// handlers touch only the controls, through the member pointers the constructor filled.
// TabChanging can veto a change in the grouped set, ShowState reports both sets, and OpenNotes
// changes the grouped set and sends it again.
class TMAccordionPage : public iw::TIWAppForm {
 public:
  explicit TMAccordionPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Collapsible set");
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    // The Column(n) calls below follow this select list by position, from 0 for id to 5 for notes,
    // so a change here must be carried into them.
    db::TSQLiteStatement customer(sample, "SELECT id, company, street, city, country, notes FROM customers ORDER BY id LIMIT 1");
    customer.Step();
    // An aggregate without GROUP BY gives exactly one row, even for a customer without orders
    // (count 0, date NULL). MAX compares the dates as text, which finds the latest because they
    // are stored year first.
    db::TSQLiteStatement orders(sample, "SELECT COUNT(*), MAX(order_date) FROM orders WHERE customer_id = ?1");
    orders.Bind(1, customer.Column(0));
    orders.Step();

    auto* page = DemoMobileRegion(this, "Page1", jqmrtPage, this);
    page->GetRegionOptionsPage()->SetTitle("Collapsible set");
    auto* content = DemoMobileRegion(this, "Content1", jqmrtContent, page);
    DemoMLine(this, "Company", customer.Column(1).Bytes, content);

    Grouped = rtl::Create<TIWZQJQMAccordion>(this);
    Grouped->SetName("AccGrouped");
    Grouped->SetParent(content);
    Grouped->SetGroupTabs(true);
    AddTab(Grouped, "TabAddress", "Address",
           customer.Column(2).Bytes + ", " + customer.Column(3).Bytes + " (" + customer.Column(4).Bytes + ")");
    auto* ordersTab = AddTab(Grouped, "TabOrders", "Orders",
                             std::to_string(orders.Column(0).Int) + " orders, the last on " + orders.Column(1).Bytes);
    Notes = AddTab(Grouped, "TabNotes", "Notes", customer.Column(5).Bytes.empty() ? "No notes" : customer.Column(5).Bytes);
    // The opening block is chosen before the handler is attached. TabChanging reads Lock, which is
    // still null here and is created further down.
    Grouped->SetActiveTab(ordersTab);
    Grouped->SetOnTabChanging(TIWZQJQMAccordionTabChangingEvent(this, &TMAccordionPage::TabChanging));

    Free = rtl::Create<TIWZQJQMAccordion>(this);
    Free->SetName("AccFree");
    Free->SetParent(content);
    AddTab(Free, "FreeOne", "First", "The first block");
    AddTab(Free, "FreeTwo", "Second", "The second block");
    AddTab(Free, "FreeThree", "Third", "The third block");

    Lock = rtl::Create<TIWZQJQMFlipSwitch>(this);
    Lock->SetName("FlipLock");
    Lock->SetParent(content);
    auto* lo = Lock->GetJQMFlipSwitchOptions();
    lo->SetCaption("Lock Notes");
    // Option 2 is the locked position. TabChanging compares with jqmfsOption2 and not with the
    // value "on", so swapping the two options would invert the lock.
    lo->GetOption1()->SetValue("off");
    lo->GetOption1()->SetText("Off");
    lo->GetOption2()->SetValue("on");
    lo->GetOption2()->SetText("On");

    DemoMButton(this, "BtnState", "State", content, TIWZQEvent(this, &TMAccordionPage::ShowState));
    DemoMButton(this, "BtnOpenNotes", "Open Notes", content, TIWZQEvent(this, &TMAccordionPage::OpenNotes));
    State = DemoMLine(this, "StateLine", "Tap State", content);
  }

 private:
  // Makes a block in ASet holding one text line. The line's name is derived from the block's, so
  // "TabNotes" also takes "TabNotesText"; both must be unused on this form.
  TIWZQJQMAccordionTab* AddTab(TIWZQJQMAccordion* ASet, const char* AName, const char* ACaption,
                               const std::string& AText) {
    auto* tab = rtl::Create<TIWZQJQMAccordionTab>(this);
    tab->SetName(AName);
    tab->SetJQMAccordion(ASet);
    tab->SetCaption(ACaption);
    DemoMLine(this, (std::string(AName) + "Text").c_str(), AText, tab);
    return tab;
  }
  // Lists the state of the blocks in tab order; with only the second of three open the result is
  // "closed,open,closed".
  static std::string Collapsed(TIWZQJQMAccordion* ASet) {
    std::string r;
    for (int i = 0; i < ASet->GetTabCount(); ++i)
      if (TIWZQJQMAccordionTab* t = ASet->GetTab(i))
        r += (i ? "," : "") + std::string(t->GetJQMAccordionOptions()->GetCollapsed() ? "closed" : "open");
    return r;
  }
  // AChange is only ever cleared, so an unlocked set keeps the value it came with. The test looks
  // at the block being left, not at the target: with the lock on, moving from Orders into Notes
  // still passes.
  void TabChanging(rtl::TObject*, TIWZQJQMAccordionTab* /*ATab*/, bool& AChange) {
    const bool locked = Lock->GetJQMFlipSwitchOptions()->GetSelectedOption() == jqmfsOption2;
    if (locked && Grouped->GetActiveTab() == Notes) AChange = false;
  }
  void ShowState(rtl::TObject*, rtl::TStrings*) {
    State->Show("Grouped active " + std::to_string(Grouped->GetActiveTabIndex()) + " [" + Collapsed(Grouped) +
                "]; free [" + Collapsed(Free) + "]");
  }
  // Show comes first so that the markup sent by AjaxReRender already has the block open.
  void OpenNotes(rtl::TObject*, rtl::TStrings*) {
    Notes->Show();
    Grouped->AjaxReRender();
  }

  TIWZQJQMAccordion* Grouped = nullptr;
  TIWZQJQMAccordion* Free = nullptr;
  TIWZQJQMAccordionTab* Notes = nullptr;
  TIWZQJQMFlipSwitch* Lock = nullptr;
  TDemoMobileLine* State = nullptr;
};

// Registration happens during static initialisation. The factory makes a new form on each call, so
// control pointers are not shared between sessions.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-accordion",
    .Title = "Collapsible set",
    .Component = "TIWZQJQMAccordion",
    .Unit = "IWZQJQMAccordion",
    .Description = "A grouped and an ungrouped collapsible set whose open blocks survive requests, opened from the server.",
    .Folder = "mobile/pages",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMAccordionPage>(s); },
});

}  // namespace
}  // namespace zq::demo
