// A vertical menu changed by a click's handler: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/basic/IWZQJQVertMenu.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

// Compares the complete answer to a click with the one expected for each change a handler makes to
// a vertical menu. SetUp adds the clicked button and a menu with one entry, then renders the page
// so that earlier changes do not reach the first answer.
class VertMenuCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    AddClickedButton("Go", "Go");
    Menu = rtl::Create<TIWZQJQVertMenu>(Form);
    Menu->SetName("VMenu1");
    Menu->SetParent(Form);
    A = Menu->GetItems()->Add();
    A->SetCaption("A");
    Page();  // the browser has the page: nothing is pending
  }

 public:
  // Public because the table's lambdas reach these members through a reference to the base class,
  // which protected access from the derived test class would not allow.
  TIWZQJQVertMenu* Menu = nullptr;
  TIWZQJQVertMenuItem* A = nullptr;
};

TEST_F(VertMenuCallbackAnswer, ChangesAndActionsGoOutAsTheirStatements) {
  struct TCase {
    const char* Name;
    std::function<void(VertMenuCallbackAnswer&)> Change;
    std::string Answer;
  };
  const TCase cases[] = {
      {"caption as text", [](VertMenuCallbackAnswer& t) { t.A->SetCaption("<b>\"</script>"); },
       Executes(R"~($("#VMENU1_0_TITLE").text("<b>\"<\/script>");)~")},
      {"all expanded", [](VertMenuCallbackAnswer& t) { t.Menu->ExpandAll(); },
       Executes(R"~($("#VMENU1_UL").navgoco("toggle",true);)~")},
      {"all collapsed", [](VertMenuCallbackAnswer& t) { t.Menu->CollapseAll(); },
       Executes(R"~($("#VMENU1_UL").navgoco("toggle",false);)~")},
      {"item clicked", [](VertMenuCallbackAnswer& t) { t.A->TriggerClickEvent(); },
       Executes(R"~($("#VMENU1_0").trigger("click");)~")},
      {"picture removed", [](VertMenuCallbackAnswer& t) { t.A->AjaxPictureChanged(nullptr); },
       Executes(R"~($("#VMENU1_0_IMG").remove();$("#VMENU1_0_TITLE").css("padding-left","0");)~")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Equality means that an extra statement fails as well as a missing one. The cases share one
    // menu, so changes such as the caption stay for later rows.
    EXPECT_EQ(Click([&] { c.Change(*this); }), c.Answer);
  }
}

}  // namespace
