// Bubbles shown, hidden, filled and removed by a click's handler: the whole
// callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/services/IWZQJQTooltip.h"
#include "platform/web/IWControls.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

// One tooltip with one target, the edit, on a form that has already been rendered. Each answer
// therefore holds what the click's handler changed and nothing left over from building the form.
class TooltipCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    AddClickedButton("Go", "Go");
    Tip = rtl::Create<TIWZQJQTooltip>(Form);
    Tip->SetName("Tip1");
    Tip->SetParent(Form);
    Tip->GetJQTooltipOptions()->SetInnerHtml("Hi");
    Edit = rtl::Create<iw::TIWEdit>(Form);
    Edit->SetName("Edit1");
    Edit->SetParent(Form);
    Target = Tip->GetJQTooltipControls()->Add();
    Target->SetControl(Edit);
    Page();  // the browser has the page: nothing is pending
  }

 public:
  TIWZQJQTooltip* Tip = nullptr;
  iw::TIWEdit* Edit = nullptr;
  TIWZQJQTooltipControl* Target = nullptr;
};

TEST_F(TooltipCallbackAnswer, WholeAnswers) {
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    std::string Answer;
  };
  // The cases share one fixture and run in this order, so state carries over from one to the next.
  // Deleting the target must stay last: Target and the statements for EDIT1 need it in the earlier
  // cases.
  const TCase cases[] = {
      {"a target's bubble shown, all shown and hidden: one statement each, in order",
       [&] {
         Target->ShowBubblePopup();
         Target->ShowAllBublePopups();
         Target->HideBubblePopup();
       },
       Executes(R"($("#EDIT1").ShowBubblePopup();$("#EDIT1").ShowAllBubblePopups();$("#EDIT1").HideBubblePopup();)")},
      {"a bubble's HTML and options on a selector that tries to leave its literal",
       [&] {
         // The selector arrives as data: its quote is escaped and its slashes are written as "\/",
         // so the alert call stays text inside the string.
         TIWZQJQTooltipOptions* o = Tip->GetJQTooltipOptions();
         o->SetBubblePopupInnerHtml("\");alert(1);//", "<b>a</b></script>", false);
         // An empty object reference is written as null, not left out.
         o->SetBubblePopupOptions(".tips", ISuperObject());
       },
       Executes(R"($("\");alert(1);\/\/").SetBubblePopupInnerHtml("<b>a<\/b><\/script>",false);)"
                R"($(".tips").SetBubblePopupOptions(null);)")},
      {"an option changed: the bubbles keep theirs until they are made again",
       [&] { Tip->GetJQTooltipOptions()->SetAlign(taLeft); },
       std::string(zqtest::kAnswerHead) + "<response></response>"},
      {"a target deleted takes its bubble with it", [&] { Tip->GetJQTooltipControls()->Delete(0); },
       Executes(R"($("#EDIT1").RemoveBubblePopup();)")},
  };
  for (const TCase& c : cases) {
    // Adds the case's name to a failure message, since all cases fail on the same line below.
    SCOPED_TRACE(c.Name);
    // Compares for equality, so an extra or repeated statement fails the case as well as a lost
    // one.
    EXPECT_EQ(Click(c.Change), c.Answer);
  }
}

}  // namespace
