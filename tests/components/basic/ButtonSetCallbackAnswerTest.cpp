// A button set changed by a click's handler: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/basic/IWZQJQButtons.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

// Two radio buttons share one group, so a change to one can also change the other, and the answer
// must carry both. The buttons' elements are named by the set and their index: BS1_0 for A and
// BS1_1 for B.
class ButtonSetCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    AddClickedButton("Go", "Go");
    Set = rtl::Create<TIWZQJQButtonSet>(Form);
    Set->SetName("BS1");
    Set->SetParent(Form);
    for (const char* label : {"A", "B"}) {
      TIWZQJQListButton* b = Set->Buttons()->Add();
      b->SetButtonType(jqbtRadio);
      b->SetLabel_(label);
      // The same group index is what makes checking B uncheck A.
      b->SetGroupIndex(0);
    }
    // Checked before the page is made, so that the first case has a button to uncheck.
    Item(0)->SetChecked(true);
    Page();  // the browser has the page: nothing is pending
  }

 public:
  TIWZQJQListButton* Item(int AIndex) { return Set->Buttons()->GetItems(AIndex); }
  TIWZQJQButtonSet* Set = nullptr;
};

TEST_F(ButtonSetCallbackAnswer, EachButtonsChangesGoOutTogether) {
  struct TCase {
    const char* Name;
    std::function<void(ButtonSetCallbackAnswer&)> Change;
    std::string Answer;
  };
  // The statements for the button the handler checked come before those for the one that follows
  // it. A label is escaped for HTML first and for the script literal second: the quote in
  // <b>"</script> becomes \" and the slash \/, while the angle brackets become entities.
  const TCase cases[] = {
      {"checked: the other of the group follows",
       [](ButtonSetCallbackAnswer& t) { t.Item(1)->SetChecked(true); },
       Executes(R"(var ui=$("#BS1_1"); ui.prop("checked",true); $("#BS1").buttonset("refresh");)"
                R"(var ui=$("#BS1_0"); ui.prop("checked",false); $("#BS1").buttonset("refresh");)")},
      {"label as text, then the caption fix",
       [](ButtonSetCallbackAnswer& t) { t.Item(0)->SetLabel_("<b>\"</script>"); },
       Executes(R"(var ui=$("#BS1_0"); ui.button("option","label","&lt;b&gt;\"&lt;\/script&gt;"); )"
                R"($("label[for=BS1_0]").find(".ui-button-text").css({"padding-top":0,"padding-bottom":0,"line-height":"21px"});)")},
      {"disabled", [](ButtonSetCallbackAnswer& t) { t.Item(1)->SetDisabled(true); },
       Executes(R"(var ui=$("#BS1_1"); ui.removeClass("ui-state-focus"); ui.removeClass("ui-state-hover"); )"
                R"(ui.button("option","disabled",true);)")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts with nothing pending, because the click before it has already sent its
    // changes.
    EXPECT_EQ(Click([&] { c.Change(*this); }), c.Answer);
  }
}

}  // namespace
