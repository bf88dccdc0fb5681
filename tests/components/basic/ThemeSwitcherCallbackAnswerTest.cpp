// A theme switcher driven by a click's handler: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/basic/IWZQJQThemeSwitcher.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

class ThemeSwitcherCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    AddClickedButton("Go", "Go");
    Ts = rtl::Create<TIWZQJQThemeSwitcher>(Form);
    Ts->SetName("Ts1");
    Ts->SetParent(Form);
    Page();  // the browser has the page: nothing is pending
  }

 public:
  TIWZQJQThemeSwitcher* Ts = nullptr;
};

TEST_F(ThemeSwitcherCallbackAnswer, AThemeNameStaysALiteral) {
  struct TCase {
    const char* Name;
    std::string Theme;
    std::string Answer;
  };
  const TCase cases[] = {
      {"plain", "le-frog", Executes(R"($("#TS1").data("plugin_themeswitcher").setTheme('le-frog');)")},
      {"quotes and a script end", "x');alert(1);</script>",
       Executes(R"($("#TS1").data("plugin_themeswitcher").setTheme('x\');alert(1);\u003C/script\u003E');)")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Click([&] { Ts->SetTheme(c.Theme); }), c.Answer);
  }
}

}  // namespace
