// A click on a button whose handler changes a sortable list, driven through
// the page dispatcher: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQSortableList.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

class SortableListCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    // The base goes first, since the list is created on the form it provides.
    ClickAnswerFixture::SetUp();
    List = rtl::Create<TIWZQJQSortableList>(Form);
    // The name, in capitals and with _JQ added, is the element id in the expected answers.
    List->SetName("SO1");
    List->SetParent(Form);
    List->GetItems()->Add()->SetCaption("One");
    AddClickedButton();
    Page();  // the browser has the page: nothing is pending
  }

 public:
  // Public because the change functions of the cases reach the list through a reference to the
  // fixture, which protected access would not allow.
  TIWZQJQSortableList* List = nullptr;
  TIWZQJQSortableListOptions* Opts() { return List->GetJQSortableOptions(); }
};

TEST_F(SortableListCallbackAnswer, EachChangeOnceWithItsLastValue) {
  struct TCase {
    const char* Name;
    std::function<void(SortableListCallbackAnswer&)> Change;
    std::string Answer;
  };
  // The cases run in order on one page and build on each other: the second answer carries axis "y"
  // and has a disabled list to enable only because the first case left them so. Within an answer
  // the options do not follow the order of the calls: disabled precedes axis, though the axis was
  // set first.
  const TCase cases[] = {
      {"an option twice and disabled: each once, with its last value, only to a list the browser made sortable",
       [](SortableListCallbackAnswer& f) {
         f.Opts()->SetAxis("x");
         f.Opts()->SetDisabled(true);
         f.Opts()->SetAxis("y");
       },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[var ui=$("#SO1_JQ"); if(ui.data("ui-sortable")){ ui.sortable("option","disabled",true); )js"
           R"js(ui.sortable("option","axis","y"); };]]></execute></response>)js"},
      {"enabled again: enabled where sortable, else made sortable with its options",
       [](SortableListCallbackAnswer& f) { f.Opts()->SetDisabled(false); },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[var ui=$("#SO1_JQ"); if(ui.data("ui-sortable")){ ui.sortable("enable"); }else{ )js"
           R"js(ui.sortable({axis:"y"}).disableSelection(); };]]></execute></response>)js"},
  };
  ExpectAnswers(*this, cases);
}

}  // namespace
