// A menu changed by a click's handler: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/basic/IWZQJQMenu.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

// Lets a click handler change one item of a small menu and compares the complete callback answer
// with the statements expected. SetUp adds the clicked button and the menu, then renders the page
// once, so that what the handler changes is all there is left to send. The cases share one menu
// and run in order, each starting from the state the one before left.
class MenuCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    AddClickedButton("Go", "Go");
    Menu = rtl::Create<TIWZQJQMenu>(Form);
    Menu->SetName("Menu1");
    Menu->SetParent(Form);
    File = Add("File");
    Add("New", File);
    // Second child of the first root, hence the path 0_1 in the ids MENU1_0_1 and MENU1_0_1_A
    // below.
    Open = Add("Open", File);
    Add("Help");
    Page();  // the browser has the page: nothing is pending
  }
  TIWZQJQMenuItem* Add(const std::string& ACaption, TIWZQJQMenuItem* AParent = nullptr) {
    TIWZQJQMenuItem* item = AParent ? AParent->GetSubItems()->Add() : Menu->GetMenuItems()->Add();
    item->SetCaption(ACaption);
    return item;
  }

 public:
  TIWZQJQMenu* Menu = nullptr;
  TIWZQJQMenuItem *File = nullptr, *Open = nullptr;
};

TEST_F(MenuCallbackAnswer, ItemStateGoesOutAsItsStatements) {
  struct TCase {
    const char* Name;
    std::function<void(MenuCallbackAnswer&)> Change;
    std::string Answer;
  };
  // "root shown" needs "root hidden" before it: a root that is already visible would queue no
  // statement.
  const TCase cases[] = {
      {"root hidden", [](MenuCallbackAnswer& t) { t.File->SetVisible(false); },
       Executes(R"($("#MENU1_0_ROOT").addClass("mbmenu-invisible");)")},
      {"root shown", [](MenuCallbackAnswer& t) { t.File->SetVisible(true); },
       Executes(R"($("#MENU1_0_ROOT").removeClass("mbmenu-invisible");)")},
      {"sub-item hidden", [](MenuCallbackAnswer& t) { t.Open->SetVisible(false); },
       Executes(R"($("#MENU1_0_1").addClass("mbmenu-invisible");$("#MENU1_0_1_A").attr("isInvisible","true");)")},
      {"root picture", [](MenuCallbackAnswer& t) { t.File->GetPicture()->SetUrl("/img/a\"</script>.png"); },
       Executes(R"($("#MENU1_0_IMG").attr("src","\/img\/a\"<\/script>.png");)")},
      {"sub-item picture", [](MenuCallbackAnswer& t) { t.Open->GetPicture()->SetUrl("/img/o'p.png"); },
       Executes(R"($("#MENU1_0_1_A").attr("class","{img:'img\/o\\'p.png'}");)")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Compares the whole answer, so an extra statement fails too.
    EXPECT_EQ(Click([&] { c.Change(*this); }), c.Answer);
  }
}

}  // namespace
