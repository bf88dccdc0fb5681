// A click on a button whose handler changes a check-box list, driven through
// the page dispatcher: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQCheckBoxList.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

// Drives a check-box list through real clicks: each case changes the list inside the button's
// handler, and the whole answer text is compared, so an extra, missing or reordered statement
// fails. SetUp builds the list with the items "a" and "b", adds the button and then renders the
// page, so the first answer holds only what its handler changed. The cases share one list and run
// in table order, each starting from the state the one before it left.
class CheckBoxListCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    List = rtl::Create<TIWZQJQCheckBoxList>(Form);
    List->SetName("CL1");
    List->SetParent(Form);
    List->GetItems()->AddItem("Apple", "a");
    List->GetItems()->AddItem("Banana", "b");
    AddClickedButton();
    Page();  // the browser has the page: nothing is pending
  }

 public:
  // List and Item are public because the lambdas reach them through a reference to this class;
  // from a TEST_F body, which is a derived class, protected members could not be used that way.
  TIWZQJQCheckBoxList* List = nullptr;
  TIWZQJQCheckBoxItem* Item(int AIndex) { return List->GetItems()->GetItem(AIndex); }
};

TEST_F(CheckBoxListCallbackAnswer, EachChangeOnceWithItsLastValue) {
  struct TCase {
    const char* Name;
    std::function<void(CheckBoxListCallbackAnswer&)> Change;
    std::string Answer;
  };
  const std::string head = std::string(zqtest::kAnswerHead) + "<response><execute><![CDATA[";
  const std::string tail = "]]></execute></response>";
  // Adding or moving a case can change later answers. The "taller" answer carries width 250px, for
  // example, because the "wider" case ran just before it.
  const TCase cases[] = {
      {"a caption twice and another item disabled: each once, one refresh after both",
       [](CheckBoxListCallbackAnswer& f) {
         f.Item(0)->SetCaption("Apricot");
         f.Item(1)->SetDisabled(true);
         // The second caption replaces the first but keeps its place: "a" is written before "b",
         // although its last value was set after the change to "b".
         f.Item(0)->SetCaption("<b>Avocado</b>");
       },
       head + R"js($("#CL1_JQ").find("option").filter(function(){return this.value==="a";}).text("<b>Avocado<\/b>");)js"
              R"js($("#CL1_JQ").find("option").filter(function(){return this.value==="b";}).attr("disabled","disabled");)js"
              R"js($("#CL1_JQ").multiselect("refresh");)js" +
           tail},
      {"checked and unchecked again: the last state once, no refresh",
       [](CheckBoxListCallbackAnswer& f) {
         f.Item(1)->SetSelected(true);
         // Item "b" ends as it began, yet its final false is still sent; statements follow the
         // order of first change, so "b" comes before "a".
         f.Item(1)->SetSelected(false);
         f.Item(0)->SetSelected(true);
       },
       head + R"js(_multiselectSetSelected($("#CL1_JQ").multiselect("widget").find("input"))js"
              R"js(.filter(function(){return this.value==="b";}),false);)js"
              R"js(_multiselectSetSelected($("#CL1_JQ").multiselect("widget").find("input"))js"
              R"js(.filter(function(){return this.value==="a";}),true);)js" +
           tail},
      {"an option and an action: the setter, then the action",
       [](CheckBoxListCallbackAnswer& f) {
         f.List->GetJQCheckBoxListOptions()->SetNoneSelectedText("Pick \"one\"");
         f.List->CheckAll();
       },
       head + R"js(var ui=$("#CL1_JQ"); ui.multiselect("option","noneSelectedText","Pick \"one\"");)js"
              R"js($("#CL1_JQ").multiselect("checkAll");)js" +
           tail},
      {"disabled: the widget's disable alone, not the element's",
       [](CheckBoxListCallbackAnswer& f) { f.List->SetEnabled(false); },
       head + R"js($("#CL1_JQ").multiselect("disable");)js" + tail},
      {"wider: the widget's minWidth and the element's width in one script",
       [](CheckBoxListCallbackAnswer& f) { f.List->SetWidth(250); },
       head + R"js(var ui=$("#CL1_JQ"); ui.multiselect("option","minWidth",250); $("#CL1").css("width","250px");)js" +
           tail},
      {"taller: the element's update alone",
       [](CheckBoxListCallbackAnswer& f) { f.List->SetHeight(30); },
       std::string(zqtest::kAnswerHead) +
           R"(<response><control id="CL1" type="IWREGION">)"
           R"(<style name="height" value="30px"/><style name="width" value="250px"/></control></response>)"},
      {"an item freed after its change sends nothing of it",
       [](CheckBoxListCallbackAnswer& f) {
         f.Item(1)->SetCaption("Gone");
         // Deleting the item must also drop its queued caption, or the answer would still hold a
         // statement for the value "b".
         f.List->GetItems()->Delete(1);
       },
       std::string(zqtest::kAnswerHead) + "<response></response>"},
  };
  ExpectAnswers(*this, cases);
}

}  // namespace
