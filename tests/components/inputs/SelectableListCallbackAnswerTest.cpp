// A click on a button whose handler changes a selectable list, driven through
// the page dispatcher: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQSelectableList.h"
#include "core/framework/options/IWZQPicture.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

// Renders a page with a selectable list SL1, one item with a picture and a button, then compares
// the full answer to a click on that button. SetUp ends with Page(), so what the list was given
// before it is not part of the answer. Each table row pairs a change to the list with the exact
// text expected for it.
class SelectableListCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    List = rtl::Create<TIWZQJQSelectableList>(Form);
    List->SetName("SL1");
    List->SetParent(Form);
    Web = List->GetItems()->Add();
    Web->SetCaption("Web");
    // The picture is there before the page is rendered, so a later address has an old image to
    // replace.
    Web->GetPicture()->SetUrl("/img/a.png");
    AddClickedButton();
    Page();  // the browser has the page: nothing is pending
  }

 public:
  // Public because the table's functions reach the members through a reference to this class. The
  // test class derives from it and could not use protected members that way.
  TIWZQJQSelectableList* List = nullptr;
  TIWZQJQSelectableItem* Web = nullptr;
};

TEST_F(SelectableListCallbackAnswer, EachChangeOnceWithItsLastValue) {
  struct TCase {
    const char* Name;
    std::function<void(SelectableListCallbackAnswer&)> Change;
    std::string Answer;
  };
  const TCase cases[] = {
      {"an option set twice and another: each once, the last value, in the order of their first change",
       [](SelectableListCallbackAnswer& f) {
         f.List->GetJQSelectableListOptions()->SetDisabled(true);
         f.List->GetJQSelectableListOptions()->SetFilter("li\"</script>");
         // This brings the option back to the value it had at the start, yet the line is still
         // sent. It also keeps its place before the filter, since the first change decides the
         // order.
         f.List->GetJQSelectableListOptions()->SetDisabled(false);
       },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[var ui=$("#SL1_JQ"); ui.selectable("option","disabled",false); )js"
           R"js(ui.selectable("option","filter","li\"<\/script>");]]></execute></response>)js"},
      {"an item's picture from another address: the old one goes, the browser places the new",
       [](SelectableListCallbackAnswer& f) { f.Web->GetPicture()->SetUrl("/img/b.png"); },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[var $item = $("#SL1_0");$("#SL1_0_IMG").remove();)js"
           R"js(ZQInsertImageByUrl({"$parent":$("#SL1_0"),"$captionSpan":$("#SL1_0_TITLE"),"imageUrl":"\/img\/b.png",)js"
           R"js("imageTagId":"SL1_0_IMG","captionStyle":{"padding-left":4},"vertAlign":true,"imageTagClass":"",)js"
           R"js("imageTag":"span"});]]></execute></response>)js"},
      {"the list disabled: the widget's option alone, no update of the region beside it",
       [](SelectableListCallbackAnswer& f) { f.List->SetEnabled(false); },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[var ui=$("#SL1_JQ"); ui.selectable("option","disabled",true);]]>)js"
           R"js(</execute></response>)js"},
  };
  ExpectAnswers(*this, cases);
}

}  // namespace
