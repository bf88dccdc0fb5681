// The Toggle button page: a switch whose every change reaches the server
// (the label shows the "active" it received); switches in the five themes
// and a button that moves the first switch to the next theme during a
// callback; buttons that switch it on and off from the server; a switch on
// customers.active with record buttons (each visitor edits a copy of the
// rows in a database of their own session; after "Post" the label shows
// what that database now holds); and a switch in jQuery UI mode.
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/basic/IWZQJQToggleButton.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// Shows toggle switches on a form at "/togglebutton", driven from the browser and from the server.
// All push buttons lead to one handler, ButtonClicked, which tells them apart by component name
// and acts either on the first switch or on the customer query. After a record button, ShowRow
// reads the row back from the session's database, so the label gives the stored value and not a
// pending edit. The order of this list sets both the row of sample switches and the "Next theme"
// cycle; both use a literal 5, which must change along with the number of entries.
constexpr const char* kThemes[] = {"toggle-modern.css", "toggle-dark.css", "toggle-iphone.css", "toggle-light.css",
                                   "toggle-soft.css"};

class TToggleButtonPage : public iw::TIWAppForm {
 public:
  explicit TToggleButtonPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Toggle button");
    ProcessContentFile(DemoThemeSheet());

    AddDemoLabel(this, this, "LblEvent", 20, 20, 700, "A switch whose changes reach the server:");
    Main = AddSwitch("TgMain", 20, 50, 80, 26);
    Main->GetJQToggleButtonOptions()->GetOnToggle()->SetOnEvent(TIWZQEvent(this, &TToggleButtonPage::Toggled));
    State = AddDemoLabel(this, this, "LblState", 120, 53, 600, "Not switched yet");
    AddButton("BtnOn", 20, 90, 110, "Switch on");
    AddButton("BtnOff", 140, 90, 110, "Switch off");
    AddButton("BtnTheme", 260, 90, 150, "Next theme");
    AddButton("BtnDisable", 420, 90, 150, "Disable");

    AddDemoLabel(this, this, "LblThemes", 20, 140, 700, "The five themes, and the switch in jQuery UI mode:");
    for (int i = 0; i < 5; ++i) {
      // Switches stand 90 apart and are 70 wide, so the lefts run 20, 110, 200, 290, 380; the
      // jQuery UI switch takes the next place, 470. The temporary name string lives until
      // AddSwitch returns.
      TIWZQJQToggleButton* t = AddSwitch(("TgTheme" + std::to_string(i + 1)).c_str(), 20 + i * 90, 170, 70, 24);
      t->GetJQToggleButtonOptions()->SetTheme(kThemes[i]);
      // Even indexes start on: the first, third and fifth switches are on, the other two off.
      t->GetJQToggleButtonOptions()->SetON_Active(i % 2 == 0);
    }
    TIWZQJQToggleButton* ui = AddSwitch("TgJQueryUI", 470, 170, 90, 24);
    ui->GetJQToggleButtonOptions()->SetJQueryUI(true);
    ui->GetJQToggleButtonOptions()->GetText()->SetON_TEXT("Yes");
    ui->GetJQToggleButtonOptions()->GetText()->SetOFF_TEXT("No");

    AddDemoLabel(this, this, "LblData", 20, 220, 700, "Bound to customers.active (Edit, switch, Post):");
    Data = DemoCustomersCopy({"id INTEGER PRIMARY KEY", "company VARCHAR(60) NOT NULL", "active BOOLEAN NOT NULL"});
    // The id column is needed by ShowRow to look up the stored row, and ordering by it gives Prior
    // and Next a fixed sequence.
    Customers = DemoQuery(Data, "SELECT id, company, active FROM customers ORDER BY id");
    Active = AddSwitch("TgActive", 20, 250, 70, 24);
    auto* source = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    // The source gets a plain pointer; the Customers member keeps ownership of the query.
    source->SetDataSet(Customers.get());
    Active->GetToggleDataLink()->SetDataSource(source);
    Active->GetToggleDataLink()->SetFieldName("active");
    Customer = AddDemoLabel(this, this, "LblCustomer", 110, 253, 600, "");
    AddButton("BtnPrior", 20, 290, 90, "Prior");
    AddButton("BtnNext", 120, 290, 90, "Next");
    AddButton("BtnEdit", 220, 290, 90, "Edit");
    AddButton("BtnPost", 320, 290, 90, "Post");
    AddButton("BtnCancel", 420, 290, 90, "Cancel");
    // Must come after the query, the connection copy and the Customer label are set, as ShowRow
    // uses all three.
    ShowRow();
  }

 private:
  TIWZQJQToggleButton* AddSwitch(const char* AName, int ALeft, int ATop, int AWidth, int AHeight) {
    auto* t = rtl::Create<TIWZQJQToggleButton>(this);
    t->SetName(AName);
    t->SetParent(this);
    t->SetBounds(ALeft, ATop, AWidth, AHeight);
    return t;
  }

  void AddButton(const char* AName, int ALeft, int ATop, int AWidth, const std::string& ACaption) {
    // AName must match a string tested in ButtonClicked. A name unknown there falls into the
    // record branch and merely refreshes the customer label.
    AddDemoButton(this, AName, ALeft, ATop, AWidth, ACaption, TIWZQEvent(this, &TToggleButtonPage::ButtonClicked));
  }

  void Toggled(rtl::TObject*, rtl::TStrings* AParams) {
    // Puts the value posted by the browser next to the option held on the server, so the two can
    // be compared.
    State->SetCaption("OnToggle: active=" + AParams->GetValues("active") +
                      ", ON_Active=" + (Main->GetJQToggleButtonOptions()->GetON_Active() ? "True" : "False"));
  }

  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    // Sender is the options object that raised the event, and its owner is the button. If the
    // owner is not a button, the cast gives null, the name stays empty and only ShowRow runs; the
    // branches that use the button need a matching name, hence a non-null pointer.
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    TIWZQJQToggleButtonOptions* o = Main->GetJQToggleButtonOptions();
    if (name == "BtnOn" || name == "BtnOff") {
      Main->SetButtonState(name == "BtnOn");
    } else if (name == "BtnTheme") {
      // Starting from 0, clicks give 1, 2, 3, 4 and then 0 again, so the first click selects
      // "toggle-dark.css".
      ThemeIndex = (ThemeIndex + 1) % 5;
      o->SetTheme(kThemes[ThemeIndex]);
      State->SetCaption(std::string("Theme: ") + kThemes[ThemeIndex]);
    } else if (name == "BtnDisable") {
      Disabled = !Disabled;
      Main->SetDisabled(Disabled);
      // The caption names what the next click will do, not the current state.
      button->SetCaption(Disabled ? "Enable" : "Disable");
    } else {
      if (name == "BtnPrior") Customers->Prior();
      if (name == "BtnNext") Customers->Next();
      if (name == "BtnEdit") Customers->Edit();
      if (name == "BtnPost") Customers->Post();
      if (name == "BtnCancel") Customers->Cancel();
      ShowRow();
    }
  }

  void ShowRow() {
    // Queries the table by the current record's id instead of reading the query's own "active"
    // field, which may hold an unposted change.
    const db::TSQLiteValue v = Data->QueryValue("SELECT active FROM customers WHERE id = ?1",
                                                {db::TSQLiteValue::FromInt(Customers->FieldByName("id")->GetAsInteger())});
    Customer->SetCaption("customer " + Customers->FieldByName("id")->GetAsString() + " " +
                         Customers->FieldByName("company")->GetAsString() +
                         ": stored active=" + (v.IsNull() ? std::string("null") : std::to_string(v.Int)));
  }

  // Declared before Customers, so it is destroyed after it: members go in reverse order, and the
  // query is released while this connection reference is still held.
  std::shared_ptr<db::TSQLiteConnection> Data;
  TDemoQuery Customers;
  TIWZQJQToggleButton *Main = nullptr, *Active = nullptr;
  iw::TIWLabel *State = nullptr, *Customer = nullptr;
  int ThemeIndex = 0;
  bool Disabled = false;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Basic,
    .Path = "/togglebutton",
    .Title = "Toggle button",
    .Component = "TIWZQJQToggleButton",
    .Unit = "IWZQJQToggleButton",
    .Description = "On/off switches: changes reaching the server, five themes and a theme change in a callback, "
                   "switching from the server, a switch on customers.active and one in jQuery UI mode",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TToggleButtonPage>(s); },
});

}  // namespace
}  // namespace zq::demo
