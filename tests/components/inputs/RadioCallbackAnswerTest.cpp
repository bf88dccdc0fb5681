// A click on a button whose handler changes a radio group Ex, its items and a
// radio button Ex, driven through the page dispatcher: the whole callback
// answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQRadio.h"
#include "core/framework/options/IWZQPicture.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

// Builds a page with a three-item group and a radio button, renders it once so that the answers
// hold nothing but later changes, and then compares complete callback answers. The table rows run
// their changes as the click's handler and share one fixture, so a row starts from the state the
// previous one left. The second fixture does the same for the framework's own radio button, whose
// answer also carries control elements.
class RadioCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    Group = rtl::Create<TIWZQJQRadioGroupEx>(Form);
    Group->SetName("RG1");
    Group->SetParent(Form);
    // The items get the indexes 0 to 2, and the expected selectors address them by these numbers
    // through "itemindex".
    for (int i = 0; i < 3; ++i) Group->GetItems()->Add()->SetCaption("Item " + std::to_string(i));
    // The second item shows a picture, disabled as a bound group's items are while browsing.
    Group->GetItems()->GetItem(1)->GetPictureOptions()->GetPicture()->SetUrl("/pics/b.png");
    // This is set before the page is rendered, so the row that enables the item makes a real
    // change, and the row after it can disable the item again.
    Group->GetItems()->GetItem(1)->SetDisabled(true);
    Radio = rtl::Create<TIWZQJQRadioButtonEx>(Form);
    Radio->SetName("RB1");
    Radio->SetParent(Form);
    AddClickedButton();
    Page();  // the browser has the page: nothing is pending
  }

 public:
  // The members are public because the rows reach them through a reference to this class. A test
  // class derived from it could not use protected members that way.
  TIWZQJQRadioGroupEx* Group = nullptr;
  TIWZQJQRadioButtonEx* Radio = nullptr;
};

TEST_F(RadioCallbackAnswer, EachChangeOnceWithItsLastValue) {
  struct TCase {
    const char* Name;
    std::function<void(RadioCallbackAnswer&)> Change;
    std::string Answer;
  };
  const TCase cases[] = {
      {"an item's caption twice and its value: the last caption once, as text",
       [](RadioCallbackAnswer& f) {
         // Three calls give two scripts. The second caption takes the place of the first, so the
         // caption stays ahead of the value although it was set last.
         TIWZQJQRadioGroupItem* item = f.Group->GetItems()->GetItem(0);
         item->SetCaption("One");
         item->SetValue("v\"0");
         item->SetCaption("Two \"</script>\"");
       },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[$("#RG1 :radio[itemindex='0']").checkbox("setCaption","Two \"<\/script>\""); )js"
           R"js($("#RG1 :radio[itemindex='0']").checkbox("setValue","v\"0");]]></execute></response>)js"},
      {"an item with a picture enabled: its button, and its picture takes clicks with a hand",
       [](RadioCallbackAnswer& f) { f.Group->GetItems()->GetItem(1)->SetDisabled(false); },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[$("#RG1 :radio[itemindex='1']").checkbox("option","disabled",false); )js"
           R"js($("#RG1_JQ_1_IMG").attr("onclick","{CheckRadioGroupItem(event);}"); )js"
           R"js($("#RG1_JQ_1_IMG").css("cursor","pointer");]]></execute></response>)js"},
      {"and disabled again: no click, no hand",
       [](RadioCallbackAnswer& f) { f.Group->GetItems()->GetItem(1)->SetDisabled(true); },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[$("#RG1 :radio[itemindex='1']").checkbox("option","disabled",true); )js"
           R"js($("#RG1_JQ_1_IMG").attr("onclick",""); $("#RG1_JQ_1_IMG").css("cursor","");]]></execute></response>)js"},
      {"the choice twice, the last one outside the items: every button unchecked once",
       [](RadioCallbackAnswer& f) {
         // The choice of item 2 is replaced before anything is sent. For -1 the selector has no
         // "itemindex", so one call unchecks all the buttons of the group.
         f.Group->SetItemIndex(2);
         f.Group->SetItemIndex(-1);
       },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[$("#RG1 :radio").checkbox("option","checked",false);]]></execute></response>)js"},
      {"the group disabled and an item's style, in the order of their first change",
       [](RadioCallbackAnswer& f) {
         // The group's change is one script for all its buttons, while the style goes to item 2
         // alone. The two use different selectors, and both stay in the answer.
         f.Group->SetEnabled(false);
         f.Group->GetItems()->GetItem(2)->SetStyle(jqcrHighlight);
       },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[$("#RG1 :radio").checkbox("option","disabled",true); )js"
           R"js($("#RG1 :radio[itemindex='2']").checkbox("option","style","ui-state-highlight");]]></execute></response>)js"},
      {"a radio button Ex: its value set twice, an option and its group: its rows, then its options",
       [](RadioCallbackAnswer& f) {
         // The value keeps the place of its first change but carries the last text, and the group
         // follows it. The checked state was set second, yet it comes last, because options are
         // written together after the other scripts. The single quote in the group needs no escape
         // inside a double-quoted literal.
         f.Radio->SetValue_("a");
         f.Radio->SetChecked(true);
         f.Radio->SetGroup("g'1");
         f.Radio->SetValue_("b</script>");
       },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[$("#RB1_JQ").checkbox("setValue","b<\/script>"); $("#RB1_JQ").attr("NAME","g'1");)js"
           R"js(var ui=$("#RB1_JQ")[0]; $("#RB1_JQ").checkbox("option","checked",true);]]></execute></response>)js"},
  };
  ExpectAnswers(*this, cases);
}

TEST_F(RadioCallbackAnswer, AnItemFreedAfterItsChangeSendsNothingOfIt) {
  // The change and the deletion happen in the same click, so the caption is still waiting when its
  // item goes. Sent anyway, it would address an "itemindex" the group has lost. Item 2 is the last
  // one, so the items that remain keep their indexes. The empty response also shows that the
  // deletion sends no script of its own.
  Handler = [this] {
    Group->GetItems()->GetItem(2)->SetCaption("Gone soon");
    Group->GetItems()->Delete(2);
  };
  EXPECT_EQ(Click(), std::string(zqtest::kAnswerHead) + "<response></response>");
}

// Holds one framework button, rendered before the test so that the first answer starts from an
// enabled, unchecked state. The member is public for the same reason as in the fixture above.
class FrameworkRadioCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    Radio = rtl::Create<TIWZQJQRadioButton>(Form);
    Radio->SetName("FR1");
    Radio->SetParent(Form);
    AddClickedButton();
    Page();  // the browser has the page: nothing is pending
  }

 public:
  TIWZQJQRadioButton* Radio = nullptr;
};

// The framework's radio button has no queue of its own: its INPUT follows the
// enabled and editable state through the framework's callback response.
TEST_F(FrameworkRadioCallbackAnswer, TheInputFollowsTheState) {
  struct TCase {
    const char* Name;
    std::function<void(FrameworkRadioCallbackAnswer&)> Change;
    std::string Answer;
  };
  const TCase cases[] = {
      {"disabled", [](FrameworkRadioCallbackAnswer& f) { f.Radio->SetEnabled(false); },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[el=document.getElementById("FR1_INPUT");if(el){el.disabled=true}]]></execute>)js"
           R"js(<control id="FR1" type="IWRADIOBUTTON"><prop name="disabled" value="true"/></control>)js"
           R"js(<control id="FR1_INPUT" type="IWRADIOINPUT"><prop name="checked" value="false"/>)js"
           R"js(<prop name="disabled" value="true"/></control></response>)js"},
      {"enabled but read-only: the INPUT stays disabled",
       [](FrameworkRadioCallbackAnswer& f) {
         // The button is still disabled from the first row. Enabling it turns the "disabled" of
         // FR1 to false, but the INPUT is disabled when the control is either not enabled or not
         // editable, so the script and the FR1_INPUT element keep true.
         f.Radio->SetEnabled(true);
         f.Radio->set_Editable(false);
       },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[el=document.getElementById("FR1_INPUT");if(el){el.disabled=true}]]></execute>)js"
           R"js(<control id="FR1" type="IWRADIOBUTTON"><prop name="disabled" value="false"/></control>)js"
           R"js(<control id="FR1_INPUT" type="IWRADIOINPUT"><prop name="checked" value="false"/>)js"
           R"js(<prop name="disabled" value="true"/></control></response>)js"},
  };
  // The answers are compared whole, so the "checked" property is expected in both rows even though
  // neither changes it.
  ExpectAnswers(*this, cases);
}

}  // namespace
