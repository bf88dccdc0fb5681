// The Accordion page: three panes of rows from the sample database (the
// middle pane can be hidden with a full post), the server's OnTabChanged
// shown in a label and a "Refuse changes" check box that OnTabChanging
// reads; a button asks the server which pane it holds open. A second
// accordion renders only its open pane: opening another one posts the page,
// which comes back with that pane's rows. A third one keeps several panes
// open at once, with "Expand all" and "Collapse all".
#include <string>
#include <vector>

#include "components/basic/IWZQJQButton.h"
#include "components/containers/IWZQJQAccordion.h"
#include "components/inputs/IWZQJQCheckBox.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The first column of every row of `ASql` on the sample database.
std::vector<std::string> SampleRows(const std::string& ASql) {
  auto db = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  db::TSQLiteStatement select(db, ASql);
  std::vector<std::string> rows;
  while (select.Step()) rows.push_back(select.Column(0).Bytes);
  return rows;
}

std::string CaptionOf(TIWZQJQAccordionTab* ATab) { return ATab ? ATab->GetCaption() : std::string("none"); }

class TAccordionPage : public iw::TIWAppForm {
 public:
  explicit TAccordionPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Accordion");
    ProcessContentFile(DemoThemeSheet());

    // The first accordion: every pane rendered, the open pane kept on the server.
    AddDemoLabel(this, this, "LblMain", 20, 20, 360, "Sample data (click a header):");
    Main = AddAccordion("AccMain", 20, 45, 250);
    Main->GetJQAccordionOptions()->SetAnimated(jqaeBounceSlide);
    AddPane(Main, "PaneCustomers", "Customers",
            SampleRows("SELECT company || ' (' || city || ')' FROM customers ORDER BY id LIMIT 5"));
    Middle = AddPane(Main, "PaneProducts", "Products",
                     SampleRows("SELECT name || ': ' || category FROM products ORDER BY id LIMIT 5"));
    AddPane(Main, "PaneOrders", "Orders",
            SampleRows("SELECT 'Order ' || id || ' of ' || order_date FROM orders ORDER BY id LIMIT 5"));
    Main->SetActiveTabIndex(0);
    Main->SetOnTabChanging(TIWZQJQAccordionTabChangingEvent(this, &TAccordionPage::Changing));
    Main->SetOnTabChanged(TIWZQJQAccordionTabChangedEvent(this, &TAccordionPage::Changed));

    Refuse = rtl::Create<TIWZQJQCheckBoxEx>(this);
    Refuse->SetName("CbRefuse");
    Refuse->SetParent(this);
    Refuse->SetBounds(400, 45, 200, 24);
    Refuse->SetCaption("Refuse changes");
    // The box tells the server at once, so that the next change is judged by it.
    Refuse->GetJQCheckExOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TAccordionPage::Nothing));
    LastChange = AddDemoLabel(this, this, "LblChanged", 400, 80, 360, "No change yet");
    AddDemoButton(this, "BtnAsk", 400, 110, 200, "Which pane is open?", TIWZQEvent(this, &TAccordionPage::Ask));
    OnServer = AddDemoLabel(this, this, "LblServer", 400, 150, 360, "");
    TIWZQJQButton* hide =
        AddDemoButton(this, "BtnHide", 400, 180, 200, "Hide the middle pane", TIWZQEvent(this, &TAccordionPage::ToggleMiddle));
    // Showing or hiding a pane renders the page anew: a full post.
    hide->GetJQButtonOptions()->GetOnClick()->SetAjax(false);
    // A header click opens the pane in the browser and notes it for the next
    // request: the page says so, rather than leaving a label that lags behind.
    AddDemoLabel(this, this, "LblWhen", 400, 220, 460, "The server learns of a header click with the next request.");
    AddDemoLabel(this, this, "LblRefused", 400, 245, 460, "A refused change sends the browser back to the server's pane.");

    // The second accordion: only the open pane's controls render.
    AddDemoLabel(this, this, "LblPost", 20, 330, 700,
                 "Rendered on demand (opening a pane posts the page, which brings its rows):");
    Posted = AddAccordion("AccPost", 20, 355, 250);
    Posted->GetJQAccordionOptions()->SetRenderAllTabs(false);
    AddPane(Posted, "PaneCities", "Cities",
            SampleRows("SELECT DISTINCT city FROM customers WHERE city IS NOT NULL ORDER BY city LIMIT 5"));
    AddPane(Posted, "PaneCategories", "Categories",
            SampleRows("SELECT DISTINCT category FROM products ORDER BY category LIMIT 5"));
    AddPane(Posted, "PaneShipped", "Shipped",
            SampleRows("SELECT 'Order ' || id || ' shipped ' || shipped FROM orders WHERE shipped IS NOT NULL "
                       "ORDER BY id LIMIT 5"));
    Posted->SetActiveTabIndex(0);
    PostedOpen = AddDemoLabel(this, this, "LblPostOpen", 400, 355, 360, "");
    Posted->SetOnTabChanged(TIWZQJQAccordionTabChangedEvent(this, &TAccordionPage::PostedChanged));
    PostedChanged(nullptr, nullptr, Posted->GetActiveTab());

    // The third accordion: several panes open at once.
    AddDemoLabel(this, this, "LblMulti", 20, 640, 700, "Several panes open at once:");
    Multi = AddAccordion("AccMulti", 20, 665, 200);
    AddPane(Multi, "PaneOne", "One", {"The first pane"});
    AddPane(Multi, "PaneTwo", "Two", {"The second pane"});
    AddPane(Multi, "PaneThree", "Three", {"The third pane"});
    Multi->GetJQAccordionOptions()->SetMultiToggle(true);
    AddDemoButton(this, "BtnExpand", 400, 665, 160, "Expand all", TIWZQEvent(this, &TAccordionPage::Expand));
    AddDemoButton(this, "BtnCollapse", 570, 665, 160, "Collapse all", TIWZQEvent(this, &TAccordionPage::Collapse));
  }

 private:
  TIWZQJQAccordion* AddAccordion(const char* AName, int ALeft, int ATop, int AHeight) {
    auto* a = rtl::Create<TIWZQJQAccordion>(this);
    a->SetName(AName);
    a->SetParent(this);
    a->SetBounds(ALeft, ATop, 360, AHeight);
    return a;
  }

  TIWZQJQAccordionTab* AddPane(TIWZQJQAccordion* AAccordion, const char* AName, const std::string& ACaption,
                               const std::vector<std::string>& ARows) {
    auto* pane = rtl::Create<TIWZQJQAccordionTab>(this);
    pane->SetName(AName);
    pane->SetAccordion(AAccordion);
    pane->SetCaption(ACaption);
    pane->SetHeight(20 + 22 * static_cast<int>(ARows.size()));
    for (std::size_t i = 0; i < ARows.size(); ++i) {
      const std::string name = std::string("Lbl") + AName + std::to_string(i);
      AddDemoLabel(this, pane, name.c_str(), 10, 8 + 22 * static_cast<int>(i), 320, ARows[i]);
    }
    return pane;
  }

  void Nothing(rtl::TObject*, rtl::TStrings*) {}

  void Changing(rtl::TObject*, TIWZQJQAccordionTab*, bool& AChange) {
    AChange = !Refuse->GetJQCheckExOptions()->GetChecked();
  }

  void Changed(rtl::TObject*, TIWZQJQAccordionTab* APrev, TIWZQJQAccordionTab* ANew) {
    LastChange->SetCaption("Opened " + CaptionOf(ANew) + " (was " + CaptionOf(APrev) + ")");
  }

  void PostedChanged(rtl::TObject*, TIWZQJQAccordionTab*, TIWZQJQAccordionTab* ANew) {
    PostedOpen->SetCaption("Open after the last post: " + CaptionOf(ANew));
  }

  void Ask(rtl::TObject*, rtl::TStrings*) { OnServer->SetCaption("Open on the server: " + CaptionOf(Main->GetActiveTab())); }

  void ToggleMiddle(rtl::TObject* Sender, rtl::TStrings*) {
    Middle->SetVisible(!Middle->GetVisible());
    if (auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj()))
      button->SetCaption(Middle->GetVisible() ? "Hide the middle pane" : "Show the middle pane");
  }

  void Expand(rtl::TObject*, rtl::TStrings*) { Multi->GetJQAccordionOptions()->MultiToggleTabs(true); }
  void Collapse(rtl::TObject*, rtl::TStrings*) { Multi->GetJQAccordionOptions()->MultiToggleTabs(false); }

  TIWZQJQAccordion *Main = nullptr, *Posted = nullptr, *Multi = nullptr;
  TIWZQJQAccordionTab* Middle = nullptr;
  TIWZQJQCheckBoxEx* Refuse = nullptr;
  iw::TIWLabel *LastChange = nullptr, *OnServer = nullptr, *PostedOpen = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Containers,
    .Path = "/accordion",
    .Title = "Accordion",
    .Component = "TIWZQJQAccordion",
    .Unit = "IWZQJQAccordion",
    .Description = "Panes of sample rows whose open pane the server keeps, a change the server can refuse, a pane "
                   "hidden by a post, panes rendered on demand, and several panes open at once",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TAccordionPage>(s); },
});

}  // namespace
}  // namespace zq::demo
