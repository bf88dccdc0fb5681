// Validated inputs of different kinds on one form: an edit "EdName", a memo
// Ex "MmNote", a drop-down "DdPick" (One, Two), a date picker "DpDay" and a
// date-time picker "DtpAt", each with a required rule and its own message.
// The third argument names the ones placed on the form, in the order in
// which they are placed (and so write their start-up scripts), e.g.
// "dropdown,edit,memo": whichever control comes first makes the form's
// validator.
//
//   zq_validate_test_server <port> <content folder> <order>
#include <sstream>
#include <string>

#include "components/inputs/IWZQJQDateTimePicker.h"
#include "components/inputs/IWZQJQDropDown.h"
#include "components/inputs/IWZQJQEdit.h"
#include "components/inputs/IWZQJQMemo.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/startup/IWZQJQCoreInit.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;
using zqtest::Add;

std::string GOrder = "edit,memo,dropdown";

void Require(TIWZQJQValidateOptions* AOptions, const char* AMessage) {
  AOptions->SetEnable(true);
  TIWZQJQValidateOptionsRule* rule = AOptions->GetRules()->Add();
  rule->SetRule(jqvorvRequired);
  rule->SetErrorMessage(AMessage);
}

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Validation order");
    SetBounds(0, 0, 800, 600);
    ProcessContentFile("/" + ZQThemeUrlBase + "start/jquery-ui.css");
    std::istringstream order(GOrder);
    int top = 20;
    for (std::string kind; std::getline(order, kind, ','); top += 80) {
      if (kind == "edit") {
        auto* edit = Add<TIWZQJQEdit>(this, "EdName", 20, top, 200, 24);
        Require(edit->GetJQValidateOptions(), "Name needed");
      } else if (kind == "memo") {
        auto* memo = Add<TIWZQJQMemoEx>(this, "MmNote", 20, top, 300, 60);
        Require(memo->GetJQValidateOptions(), "Note needed");
      } else if (kind == "dropdown") {
        auto* pick = Add<TIWZQJQDropDown>(this, "DdPick", 20, top, 200, 25);
        pick->GetJQDropDownOptions()->SetPlaceholder("Pick one");
        pick->GetItems()->AddOption("One", "1");
        pick->GetItems()->AddOption("Two", "2");
        Require(pick->GetJQValidateOptions(), "Pick needed");
      } else if (kind == "datepicker") {
        auto* day = Add<TIWZQJQDatePicker>(this, "DpDay", 20, top, 120, 22);
        Require(day->GetJQValidateOptions(), "Day needed");
      } else if (kind == "datetimepicker") {
        auto* at = Add<TIWZQJQDateTimePicker>(this, "DtpAt", 20, top, 160, 22);
        Require(at->GetJQValidateOptions(), "Time needed");
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3) GOrder = argv[3];
  return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>,
                               {.MoreUsage = " [order: edit,memo,dropdown,datepicker,datetimepicker]",
                                .BeforeRun = zq::ZQCoreInitialize,
                                .AfterRun = zq::ZQCoreFinalize});
}
