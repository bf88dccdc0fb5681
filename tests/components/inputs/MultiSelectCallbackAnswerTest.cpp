// A click on a button whose handler changes a multi-select, driven through the
// page dispatcher: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQMultiSelect.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQPicture.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

// Compares the complete answer to a button click with an expected text. SetUp puts the select and
// the clicked button on the form and then requests the page, so that an answer holds just what the
// click changed. Each case pairs a change with its answer, and the table goes to ExpectAnswers.
class MultiSelectCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    Select = rtl::Create<TIWZQJQMultiSelect>(Form);
    // The expected scripts address the select as MS1_JQ, which is this name with _JQ added.
    Select->SetName("MS1");
    Select->SetParent(Form);
    AddClickedButton();
    Page();  // the browser has the page: nothing is pending
  }

 public:
  TIWZQJQMultiSelect* Select = nullptr;
  TIWZQJQMultiSelectOptions* Opts() { return Select->GetJQMultiSelectOptions(); }
};

TEST_F(MultiSelectCallbackAnswer, EachChangeOnceWithItsLastValue) {
  struct TCase {
    const char* Name;
    std::function<void(MultiSelectCallbackAnswer&)> Change;
    std::string Answer;
  };
  const TCase cases[] = {
      {"an option twice and another: each once, the last value",
       [](MultiSelectCallbackAnswer& f) {
         // The ratio is set to 0.7 and later to 0.6, with sortable in between. The answer writes
         // the ratio once, as 0.6, and still ahead of sortable, in the place of its first change.
         f.Opts()->SetSplitRatio(0.7);
         f.Opts()->SetSortable(true);
         f.Opts()->SetSplitRatio(0.6);
       },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[var ui=$("#MS1_JQ"); ui.multiselect("option","splitRatio",0.6); )js"
           R"js(ui.multiselect("option","sortable",true);]]></execute></response>)js"},
      {"a search for a text that tries to end the script: the text stays a literal",
       [](MultiSelectCallbackAnswer& f) { f.Select->Search("a\"</script>", false, true); },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[$("#MS1_JQ").multiselect("search",{text:"a\"<\/script>",silent:true});)js"
           R"js(]]></execute></response>)js"},
  };
  ExpectAnswers(*this, cases);
}

}  // namespace
