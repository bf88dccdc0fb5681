// A click on a button whose handler changes a drop-down, driven through the
// page dispatcher: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQDropDown.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

class DropDownCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    DD = rtl::Create<TIWZQJQDropDown>(Form);
    DD->SetName("DD1");
    DD->SetParent(Form);
    // The positions matter below: index 1 is "b" and index 2 is "c", so the script's value shows
    // which selection was sent.
    DD->GetItems()->AddOption("Apple", "a");
    DD->GetItems()->AddOption("Banana", "b");
    DD->GetItems()->AddOption("Cherry", "c");
    AddClickedButton();
    Page();  // the browser has the page (the first item shown): nothing is pending
  }

 public:
  TIWZQJQDropDown* DD = nullptr;
  TIWZQJQDropDownOptions* Opts() { return DD->GetJQDropDownOptions(); }
};

// The rows run against one page and one drop-down, so a selection made in one row is still there
// in the next.
TEST_F(DropDownCallbackAnswer, EachChangeOnceWithItsLastValue) {
  struct TCase {
    const char* Name;
    std::function<void(DropDownCallbackAnswer&)> Change;
    std::string Answer;
  };
  // Head and tail enclose the script of a response with a single execute element. Since whole
  // answers are compared, a second element or an extra update fails the row.
  const std::string head = std::string(zqtest::kAnswerHead) + "<response><execute><![CDATA[";
  const std::string tail = "]]></execute></response>";
  const TCase cases[] = {
      {"the selection twice: the widget moves once, to the last",
       [](DropDownCallbackAnswer& f) {
         // Index 1 is overwritten before the answer is written, so no script for "b" may appear;
         // only "c" from index 2 goes out.
         f.DD->SetSelectedIndex(1);
         f.DD->SetSelectedIndex(2);
       },
       head + R"js($("#DD1_JQ").select2("val","c");$("input[name=DD1_JQ_INDEX]").val("c");)js" + tail},
      {"disabled and enabled again: the last state once",
       [](DropDownCallbackAnswer& f) {
         // The control ends as it began, enabled, and the switch is still sent: a change is
         // reported once it was made, even when the final state equals the first.
         f.DD->SetEnabled(false);
         f.DD->SetEnabled(true);
       },
       // The widget's own switch alone: no framework update of the region beside it.
       head + R"js($("#DD1_JQ").select2("enable",true);)js" + tail},
      {"a value that is no item: the selection cleared, then the value, as literals",
       [](DropDownCallbackAnswer& f) { f.DD->SetVal("zz\"</script>"); },
       head + R"js($("#DD1_JQ").select2("val","");$("input[name=DD1_JQ_INDEX]").val(""); )js"
              R"js($("#DD1_JQ").select2("val",["zz\"<\/script>"]);$("input[name=DD1_JQ_INDEX]").val(["zz\"<\/script>"]);)js" +
           tail},
      {"an item's value, then the list closed by its action, in the order of the changes",
       [](DropDownCallbackAnswer& f) {
         // Selecting and closing are different changes, so neither replaces the other and both
         // scripts go out.
         f.DD->SetVal("b");
         f.Opts()->Close();
       },
       head + R"js($("#DD1_JQ").select2("val","b");$("input[name=DD1_JQ_INDEX]").val("b");)js"
              R"js($("#DD1_JQ").select2("close");)js" +
           tail},
  };
  ExpectAnswers(*this, cases);
}

}  // namespace
