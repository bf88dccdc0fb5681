// The Wizard page: an order in four steps. The address is filled from the
// first customer of the sample database; the options step has a check box
// that disables the catalogue step on the server, which the wizard then
// skips; the catalogue step loads its content from its own data URL when it
// is opened (the products of the sample database and a button that counts
// them); the summary is written by the server whenever a step changes. A
// label shows the direction of the last step change, another the server's
// active step once the browser has reported a step change; the server's
// buttons move the wizard, remove the catalogue step (not while it is the
// current step: the label says so), read the server's active step and
// change the first step's icon.
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/containers/IWZQJQWizard.h"
#include "components/inputs/IWZQJQCheckBox.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TWizardPage : public iw::TIWAppForm {
 public:
  explicit TWizardPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Wizard");
    ProcessContentFile(DemoThemeSheet());
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);

    Wiz = rtl::Create<TIWZQJQWizard>(this);
    Wiz->SetName("WizOrder");
    Wiz->SetParent(this);
    Wiz->SetBounds(20, 20, 640, 330);
    TIWZQJQWizardOptions* o = Wiz->GetJQWizardOptions();
    o->GetLabels()->SetFinish("Place order");
    o->GetOnStepChanging()->SetOnEvent(TIWZQEvent(this, &TWizardPage::StepChanging));
    // The browser's report of a changed step carries the new position: the
    // server's active step is known from here on.
    o->GetOnStepChanged()->SetOnEvent(TIWZQEvent(this, &TWizardPage::StepChanged));
    o->GetOnFinished()->SetOnEvent(TIWZQEvent(this, &TWizardPage::Finished));

    // 1. The address, from the sample database's first customer.
    Address = AddStep("StepAddress", "Address");
    Address->GetIcon()->SetUIIcon("ui-icon-home");
    db::TSQLiteStatement customer(sample, "SELECT company, city, country FROM customers ORDER BY id LIMIT 1");
    const bool found = customer.Step();
    NameEdit = AddEdit(Address, "EdName", 10, "Company", found ? customer.ColumnText(0) : "");
    CityEdit = AddEdit(Address, "EdCity", 45, "City", found ? customer.ColumnText(1) : "");
    CountryEdit = AddEdit(Address, "EdCountry", 80, "Country", found ? customer.ColumnText(2) : "");

    // 2. Options: express delivery skips the catalogue.
    iw::TIWAppForm* form = this;
    TIWZQJQWizardStep* options = AddStep("StepOptions", "Options");
    Express = rtl::Create<TIWZQJQCheckBoxEx>(form);
    Express->SetName("CbExpress");
    Express->SetParent(options);
    Express->SetBounds(10, 10, 420, 21);
    Express->SetCaption("Express delivery (no catalogue: disables step 3 on the server)");
    Express->GetJQCheckExOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TWizardPage::ExpressClicked));

    // 3. The catalogue, loaded from the step's own data URL when it is opened.
    Catalogue = AddStep("StepCatalogue", "Catalogue");
    Catalogue->SetAjaxLoad(true);
    db::TSQLiteStatement products(sample, "SELECT name FROM products ORDER BY id LIMIT 3");
    std::string list;
    while (products.Step()) list += (list.empty() ? "" : ", ") + products.ColumnText(0);
    AddDemoLabel(this, Catalogue, "LblProducts", 10, 10, 580, "Products: " + list + ", ...");
    Counted = AddDemoLabel(this, Catalogue, "LblCounted", 10, 80, 580, "Not counted yet");
    auto* count = AddDemoButton(this, "BtnCount", 10, 40, 200, "Count products",
                                TIWZQEvent(this, &TWizardPage::CountProducts));
    count->SetParent(Catalogue);

    // 4. The summary the server writes.
    TIWZQJQWizardStep* summary = AddStep("StepSummary", "Summary");
    Summary = AddDemoLabel(this, summary, "LblSummary", 10, 10, 580, "");

    Wiz->SetActiveStep(Address);

    Direction = AddDemoLabel(this, this, "LblDir", 20, 360, 640, "No step change yet");
    Active = AddDemoLabel(this, this, "LblActive", 20, 385, 640, "");
    AddButton("BtnNext", 20, 415, 90, "Next");
    AddButton("BtnPrevious", 120, 415, 100, "Previous");
    AddButton("BtnRemove", 230, 415, 140, "Remove step 3");
    AddButton("BtnActive", 380, 415, 170, "Read active step");
    AddButton("BtnIcon", 560, 415, 130, "Change icon");
  }

 private:
  TIWZQJQWizardStep* AddStep(const char* AName, const std::string& ACaption) {
    auto* step = rtl::Create<TIWZQJQWizardStep>(static_cast<iw::TIWAppForm*>(this));
    step->SetName(AName);
    step->SetCaption(ACaption);
    step->SetWizard(Wiz);
    return step;
  }

  iw::TIWEdit* AddEdit(vcl::TWinControl* AParent, const char* AName, int ATop, const std::string& ACaption,
                       const std::string& AText) {
    const iw::TIWLabel* label = AddDemoLabel(this, AParent, (std::string("Lbl") + AName).c_str(), 10, ATop + 3, 80, ACaption);
    auto* edit = NamedBy(rtl::Create<iw::TIWEdit>(static_cast<iw::TIWAppForm*>(this)), label);
    edit->SetName(AName);
    edit->SetParent(AParent);
    edit->SetBounds(100, ATop, 300, 24);
    edit->SetText(AText);
    return edit;
  }

  void AddButton(const char* AName, int ALeft, int ATop, int AWidth, const std::string& ACaption) {
    AddDemoButton(this, AName, ALeft, ATop, AWidth, ACaption, TIWZQEvent(this, &TWizardPage::ButtonClicked));
  }

  void WriteSummary() {
    Summary->SetCaption("Deliver to " + NameEdit->GetText() + ", " + CityEdit->GetText() + " (" +
                        CountryEdit->GetText() + ")" + (Express->GetChecked() ? ", express" : ""));
  }

  void StepChanging(rtl::TObject*, rtl::TStrings* AParams) {
    Direction->SetCaption("Last step change: " + AParams->GetValues("dir"));
    WriteSummary();
  }

  void StepChanged(rtl::TObject*, rtl::TStrings*) { ShowActiveStep(); }

  void ShowActiveStep() {
    TIWZQJQWizardStep* step = Wiz->GetJQActiveStep();
    Active->SetCaption("Active step on the server: " + std::to_string(Wiz->GetActiveStepIndex()) +
                       (step ? " (" + step->GetCaption() + ")" : std::string()));
  }

  void Finished(rtl::TObject*, rtl::TStrings*) {
    WriteSummary();
    Direction->SetCaption("Order placed");
  }

  void ExpressClicked(rtl::TObject*, rtl::TStrings*) {
    Catalogue->SetEnabled(!Express->GetChecked());
    Active->SetCaption(std::string("Step 3 ") + (Catalogue->GetEnabled() ? "enabled" : "disabled") + " on the server");
  }

  void CountProducts(rtl::TObject*, rtl::TStrings*) {
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement count(sample, "SELECT COUNT(*) FROM products");
    Counted->SetCaption(std::string("Products in the catalogue: ") + (count.Step() ? count.ColumnText(0) : std::string("?")));
  }

  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    if (name == "BtnNext" || name == "BtnPrevious") {
      // Only a script for the browser: the server's step changes when the
      // browser reports the move (StepChanged writes the label then).
      if (name == "BtnNext") Wiz->Next();
      else Wiz->Previous();
      return;
    }
    if (name == "BtnRemove") {
      // The catalogue, wherever it stands now: a second click removes no other step.
      const int position = Catalogue->GetVisibleStepIndex();
      if (position < 0) {
        Active->SetCaption("Step 3 (Catalogue) is removed already");
        return;
      }
      if (!Wiz->Remove(position)) {
        Active->SetCaption("Step 3 (Catalogue) is the current step and stays: move to another step to remove it");
        return;
      }
    } else if (name == "BtnIcon") {
      TIWZQJQWizardStepIcon* icon = Address->GetIcon();
      icon->SetUIIcon(icon->GetUIIcon() == "ui-icon-home" ? "ui-icon-star" : "ui-icon-home");
    }
    ShowActiveStep();
  }

  TIWZQJQWizard* Wiz = nullptr;
  TIWZQJQWizardStep *Address = nullptr, *Catalogue = nullptr;
  iw::TIWEdit *NameEdit = nullptr, *CityEdit = nullptr, *CountryEdit = nullptr;
  TIWZQJQCheckBoxEx* Express = nullptr;
  iw::TIWLabel *Direction = nullptr, *Active = nullptr, *Summary = nullptr, *Counted = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Containers,
    .Path = "/wizard",
    .Title = "Wizard",
    .Component = "TIWZQJQWizard",
    .Unit = "IWZQJQWizard",
    .Description = "An order in four steps: an address from the sample database, options with a check box that "
                   "disables a step, a catalogue loaded from its step's data URL, a summary written by the server; "
                   "the direction of each step change, and server buttons that move the wizard and remove a step",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TWizardPage>(s); },
});

}  // namespace
}  // namespace zq::demo
