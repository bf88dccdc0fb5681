// The mobile page wizards' forms served as an application would use them:
// the main form is read by the form reader from the text the mobile page
// wizard writes ("WizardPage"), and its content region gets an input
// "EdName" and a button "BtnGreet". A tap on the button makes, on the first
// tap, a frame read from the text the AJAX page wizard writes
// ("WizardAjaxPage", a label "Greeting" added to its content region), sets
// the label to "Hello, " and the typed name, and changes to the frame's page.
//
//   zq_mobile_wizard_test_server <port> <content folder>
#include <string>

#include "core/framework/startup/IWZQJQCoreInit.h"
#include "ide/mobile/IWZQJQMWizard.h"
#include "mobile/inputs/IWZQJQMEdit.h"
#include "mobile/inputs/IWZQJQMLabel.h"
#include "mobile/pages/IWZQJQMAjaxPage.h"
#include "mobile/pages/IWZQJQMButton.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "mobile/pages/IWZQJQMPageFooter.h"
#include "mobile/pages/IWZQJQMPageHeader.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "platform/classes/Streaming.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;

/// The system's start-up, and the classes the wizards' units declare their
/// controls with: a form file names them, the reader finds them by name.
void StartUp() {
  ZQCoreInitialize();
  rtl::RegisterClasses({TIWZQJQMRegion::StaticClass(), TIWZQJQMPageHeader::StaticClass(),
                        TIWZQJQMPageFooter::StaticClass()});
}

/// The content region the wizards' texts put into their page (null without it).
vcl::TWinControl* WizardContent(rtl::TComponent* ARoot) {
  return dynamic_cast<TIWZQJQMRegion*>(ARoot->FindComponent("IWZQJQMContent"));
}

/// The AJAX page as its wizard writes it, with a label in its content.
class TWizardAjaxPage : public TIWZQJQMAjaxPageFrame {
 public:
  TWizardAjaxPage(rtl::TComponent* AOwner, iw::TIWAppForm* AParent) : TIWZQJQMAjaxPageFrame(AOwner, AParent) {
    rtl::ReadComponentFromString(
        zqdcl::TIWZQJQMFrameCreator().NewFormFile("WizardAjaxPage", "IWZQJQMAjaxPageFrame"), this);
    Greeting = zqtest::Add<TIWZQJQMLabel>(this, WizardContent(this), "Greeting", 0, 0, 300, 30);
  }

  TIWZQJQMLabel* Greeting;
};

class TWizardPageForm : public iw::TIWAppForm {
 public:
  explicit TWizardPageForm(iw::TIWApplication& s) : TIWAppForm(s) {
    rtl::ReadComponentFromString(zqdcl::TIWZQJQMPageCreator().NewFormFile("WizardPage", "IWAppForm"), this);
    SetTitle("Wizard pages");
    vcl::TWinControl* content = WizardContent(this);
    Name = zqtest::Add<TIWZQJQMEdit>(this, content, "EdName", 0, 0, 300, 40);
    Name->SetCaption("Your name");
    auto* greet = zqtest::Add<TIWZQJQMButton>(this, content, "BtnGreet", 0, 50, 300, 40);
    greet->SetCaption("Greet");
    greet->GetJQMButtonOptions()->GetEvents()->GetOnVClick()->SetOnEvent(TIWZQEvent(this, &TWizardPageForm::Greet));
  }

 private:
  void Greet(rtl::TObject*, rtl::TStrings*) {
    if (!Ajax) Ajax = rtl::Create<TWizardAjaxPage>(this, this);
    Ajax->Greeting->SetText("Hello, " + Name->GetText());
    ChangePageTo(Ajax, ISuperObject());
  }

  TIWZQJQMEdit* Name;
  TWizardAjaxPage* Ajax = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TWizardPageForm>,
                               {.BeforeRun = StartUp, .AfterRun = zq::ZQCoreFinalize});
}
