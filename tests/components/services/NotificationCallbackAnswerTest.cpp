// Notifications changed and shown by a click's handler: the whole callback
// answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/services/IWZQJQNotification.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

// Clicks a button on a rendered form and compares the complete callback answer with the expected
// scripts. The set-up makes one noty and one freeow notification and renders the page once, so
// later changes go out as differences. Click() runs a case's change as the button's handler and
// returns the answer. The cases share both notifications and run in order: a value set in one is
// still there in the next.
class NotificationCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    AddClickedButton("Go", "Go");
    Noty = rtl::Create<TIWZQJQNotification>(Form);
    Noty->SetName("Noty1");
    Noty->SetJQNotificationType(jqntNoty);
    Freeow = rtl::Create<TIWZQJQNotification>(Form);
    Freeow->SetName("Free1");
    Page();  // the browser has the page: nothing is pending
  }
  TIWZQJQNotificationNotyOptions* NotyOptions() { return Noty->GetJQNotificationNotyOptions(); }

 public:
  TIWZQJQNotification* Noty = nullptr;
  TIWZQJQNotification* Freeow = nullptr;
};

TEST_F(NotificationCallbackAnswer, WholeAnswers) {
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    std::string Answer;
  };
  const TCase cases[] = {
      {"a text set twice and a type set and set back: each setter once, with the last value",
       [&] {
         NotyOptions()->SetText("One");
         NotyOptions()->SetType_(jqnntError);
         NotyOptions()->SetText("Two \"</script>\"");
         NotyOptions()->SetType_(jqnntAlert);
       },
       Executes(R"(NOTY1NotyObj.setText("Two \"<\/script>\""); NOTY1NotyObj.setType("alert");)")},
      {"an option without a setter sends nothing", [&] { NotyOptions()->SetTimeout(900); },
       std::string(zqtest::kAnswerHead) + "<response></response>"},
      {"shown, then its time-out and closed: one statement each, in order",
       [&] {
         // The literal carries the time-out of 900 and the text left by the cases before.
         // SetTimeout sets that option, while SetTimeOut queues a statement of its own, so 500
         // appears after the literal and not in it.
         NotyOptions()->ShowNotification();
         NotyOptions()->SetTimeOut(500);
         NotyOptions()->CloseNotification();
       },
       Executes(R"(NOTY1NotyObj = noty({timeout:900,layout:"top",type:"alert",text:"Two \"<\/script>\""});)"
                R"(NOTY1NotyObj.setTimeout(500);)"
                R"(if (typeof(NOTY1NotyObj)!="undefined" && NOTY1NotyObj!=null) NOTY1NotyObj.close();)")},
      {"a freeow box: its options change nothing in the browser until it is shown",
       [&] {
         // Two options change before the show, yet the answer has a single statement: the show
         // script carries them.
         Freeow->GetJQNotificationFreeOWOptions()->SetAutoHide(false);
         Freeow->GetJQNotificationFreeOWOptions()->SetTitle("Saved </script>");
         Freeow->GetJQNotificationFreeOWOptions()->ShowNotification();
       },
       Executes(R"($("#FREE1").freeow("Saved <\/script>","Here's a message",{classes:["smokey"],autoHide:false});)")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Click(c.Change), c.Answer);
  }
}

}  // namespace
