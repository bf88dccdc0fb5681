// A click on a button whose handler switches the mask or the watermark of an
// edit, an auto-complete and a date picker, driven through the page
// dispatcher: the whole callback answer is checked. The switch goes out in
// the control's one answer item, with the control's other changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQAutoComplete.h"
#include "components/inputs/IWZQJQDatePicker.h"
#include "components/inputs/IWZQJQEdit.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

// The three controls are set up the same way, with mask and watermark enabled before the page is
// drawn. Each later SetActive therefore changes something the browser already has, and the answer
// holds the switch script alone.
class DecorationSwitchAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    Edit = Add<TIWZQJQEdit>("ED1");
    Ac = Add<TIWZQJQAutoComplete>("AC1");
    Picker = Add<TIWZQJQDatePicker>("DP1");
    Decorate(Edit->GetMaskOptions(), Edit->GetWatermarkOptions());
    Decorate(Ac->GetMaskOptions(), Ac->GetWatermarkOptions());
    Decorate(Picker->GetJQMaskOptions(), Picker->GetJQWatermarkOptions());
    AddClickedButton();
    Page();  // the browser has the page: nothing is pending
  }
  static void Decorate(TIWZQJQMaskOptions* AMask, TIWZQJQWatermarkOptions* AWatermark) {
    AMask->SetEnable(true);
    AMask->SetMask("999");
    AWatermark->SetEnable(true);
    AWatermark->SetText("Name");
  }

 public:
  // Public because the lambdas in the test's table reach these through a DecorationSwitchAnswer
  // reference. The test body belongs to a class derived from the fixture, and C++ refuses
  // protected access through a reference to the base.
  TIWZQJQEdit* Edit = nullptr;
  TIWZQJQAutoComplete* Ac = nullptr;
  TIWZQJQDatePicker* Picker = nullptr;
};

struct TCase {
  const char* Name;
  // What the click handler does to the fixture; Answer is the complete response expected for that
  // click.
  std::function<void(DecorationSwitchAnswer&)> Change;
  std::string Answer;
};

TEST_F(DecorationSwitchAnswer, TheSwitchGoesOutInTheControlsOneItem) {
  // The rows share one page, so their order matters: a row starts from the state the row before it
  // left. The mask goes off in the first row, ends on in the second, goes off again in the third
  // and comes back in the fourth.
  const TCase cases[] = {
      {"the edit's mask off",
       [](DecorationSwitchAnswer& f) { f.Edit->GetMaskOptions()->SetActive(false); },
       Executes(R"($("#ED1INNER").unmask();)")},
      {"off and on again in one click: once, with the last value",
       [](DecorationSwitchAnswer& f) {
         f.Edit->GetMaskOptions()->SetActive(false);
         f.Edit->GetMaskOptions()->SetActive(true);
       },
       Executes(R"($("#ED1INNER").mask("999",{});)")},
      {"the edit's watermark and mask off: one item",
       [](DecorationSwitchAnswer& f) {
         // The watermark is switched first here, yet the expected script has the mask first. The
         // order inside the item is fixed by the control, not by the order of the calls.
         f.Edit->GetWatermarkOptions()->SetActive(false);
         f.Edit->GetMaskOptions()->SetActive(false);
       },
       Executes(R"($("#ED1INNER").unmask();$("#ED1INNER").WatermarkUnactivate();)")},
      {"both on again",
       [](DecorationSwitchAnswer& f) {
         f.Edit->GetMaskOptions()->SetActive(true);
         f.Edit->GetWatermarkOptions()->SetActive(true);
       },
       Executes(R"($("#ED1INNER").mask("999",{});$("#ED1INNER").WatermarkActivate();)")},
      {"the auto-complete's mask and watermark off",
       [](DecorationSwitchAnswer& f) {
         f.Ac->GetWatermarkOptions()->SetActive(false);
         f.Ac->GetMaskOptions()->SetActive(false);
       },
       Executes(R"($("#AC1_JQ").unmask(); $("#AC1_JQ").WatermarkUnactivate();)")},
      {"the date picker's mask and watermark off",
       [](DecorationSwitchAnswer& f) {
         f.Picker->GetJQMaskOptions()->SetActive(false);
         f.Picker->GetJQWatermarkOptions()->SetActive(false);
       },
       Executes(R"($("#DP1_JQ").unmask(); $("#DP1_JQ").WatermarkUnactivate();)")},
      {"the password prompt takes the edit's mask off the page",
       [](DecorationSwitchAnswer& f) { f.Edit->SetPasswordPrompt(true); },
       Executes(R"($("#ED1INNER").unmask();)")},
      {"a mask that is not on the page is not switched there",
       [](DecorationSwitchAnswer& f) { f.Edit->GetMaskOptions()->SetActive(true); },
       Nothing()},
  };
  ExpectAnswers(*this, cases);
  // State left by the last two rows: the option still says active, but the password prompt keeps
  // the mask from being in effect. GetActive and MaskEnabled therefore answer different questions.
  EXPECT_TRUE(Edit->GetMaskOptions()->GetActive());
  EXPECT_FALSE(Edit->MaskEnabled());
}

}  // namespace
