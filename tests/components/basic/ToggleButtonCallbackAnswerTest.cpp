// A toggle switch changed by a click's handler: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/basic/IWZQJQToggleButton.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

// Changes one toggle switch inside a button click's handler and compares the complete answer, so a
// surplus statement fails as well as a missing one. SetUp renders the page first, which leaves
// only the handler's change to be sent. The rows of the table share the switch and the page, so
// each row starts from the state the previous one left.
class ToggleButtonCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    AddClickedButton("Go", "Go");
    Tg = rtl::Create<TIWZQJQToggleButton>(Form);
    Tg->SetName("Tg1");
    Tg->SetParent(Form);
    Page();  // the browser has the page: nothing is pending
  }

 public:
  TIWZQJQToggleButton* Tg = nullptr;
};

TEST_F(ToggleButtonCallbackAnswer, ChangesAndActionsGoOutAsTheirStatements) {
  struct TCase {
    const char* Name;
    std::function<void(ToggleButtonCallbackAnswer&)> Change;
    std::string Answer;
  };
  // Row order matters for the themes: the switch starts with toggle-modern, the first theme row
  // leaves toggle-dark, the next toggle-light, and the last ends where it began.
  const TCase cases[] = {
      {"an option: the plugin again with all of them, text kept a literal",
       [](ToggleButtonCallbackAnswer& t) {
         t.Tg->GetJQToggleButtonOptions()->SetON_Active(true);
         t.Tg->GetJQToggleButtonOptions()->GetText()->SetON_TEXT("</script>\"");
       },
       Executes(R"(var ui=$("#TG1"); ui.toggles({on:true,text:{on:"<\/script>\""}});)")},
      {"switched on", [](ToggleButtonCallbackAnswer& t) { t.Tg->SetButtonState(true); },
       Executes(R"($("#TG1").trigger("toggleOn");)")},
      {"disabled", [](ToggleButtonCallbackAnswer& t) { t.Tg->SetDisabled(true); },
       Executes(R"($("#TG1").togglesState(true);)")},
      {"theme", [](ToggleButtonCallbackAnswer& t) { t.Tg->GetJQToggleButtonOptions()->SetTheme("toggle-dark.css"); },
       Executes(R"(ZQUnloadFile("\/css\/toggles\/themes\/toggle-modern.css");$("#TG1").removeClass("toggle-modern"))"
                R"(.addClass("toggle-dark");ZQLoadFile("\/css\/toggles\/themes\/toggle-dark.css");)")},
      {"two themes: once, from the theme shown to the last",
       [](ToggleButtonCallbackAnswer& t) {
         // The soft theme is never sent: the answer goes straight from dark to light.
         t.Tg->GetJQToggleButtonOptions()->SetTheme("toggle-soft.css");
         t.Tg->GetJQToggleButtonOptions()->SetTheme("toggle-light.css");
       },
       Executes(R"(ZQUnloadFile("\/css\/toggles\/themes\/toggle-dark.css");$("#TG1").removeClass("toggle-dark"))"
                R"(.addClass("toggle-light");ZQLoadFile("\/css\/toggles\/themes\/toggle-light.css");)")},
      {"a theme set back in the same callback: nothing",
       [](ToggleButtonCallbackAnswer& t) {
         // The theme shown is toggle-light, so dark followed by light adds up to no change.
         t.Tg->GetJQToggleButtonOptions()->SetTheme("toggle-dark.css");
         t.Tg->GetJQToggleButtonOptions()->SetTheme("toggle-light.css");
       },
       Nothing()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The change runs within the click, so its statements belong to that click's answer.
    EXPECT_EQ(Click([&] { c.Change(*this); }), c.Answer);
  }
}

}  // namespace
