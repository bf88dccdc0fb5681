// A click on a button whose handler changes a slider, driven through the page
// dispatcher: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQSlider.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

// Renders a page with a slider SLD1 and a button, then compares the full answer to a click whose
// handler changes the slider. SetUp ends with Page(), so the answer holds only what the handler
// changed. Each table row pairs a change with its expected answer.
class SliderCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    Slider = rtl::Create<TIWZQJQSlider>(Form);
    Slider->SetName("SLD1");
    Slider->SetParent(Form);
    AddClickedButton();
    Page();  // the browser has the page: nothing is pending
  }

 public:
  // Public because the table's functions use a reference to this class, through which the derived
  // test class could not reach protected members.
  TIWZQJQSlider* Slider = nullptr;
  TIWZQJQSliderOptions* Opts() { return Slider->GetJQSliderOptions(); }
};

TEST_F(SliderCallbackAnswer, EachChangeOnceWithItsLastValue) {
  struct TCase {
    const char* Name;
    std::function<void(SliderCallbackAnswer&)> Change;
    std::string Answer;
  };
  const TCase cases[] = {
      {"the value twice and the maximum: each once, the value's last, in the options' order (the maximum first)",
       [](SliderCallbackAnswer& f) {
         f.Opts()->SetValue(30);
         f.Opts()->SetMax(50);
         // The 30 set first is never sent. The maximum goes out before the 40 although it was set
         // between the two values.
         f.Opts()->SetValue(40);
       },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[var ui=$("#SLD1"); ui.slider("option","max",50); )js"
           R"js(ui.slider("option","value",40);]]></execute></response>)js"},
      {"disabled and back within one click: the last state is sent",
       [](SliderCallbackAnswer& f) {
         f.Opts()->SetDisabled(true);
         // The slider ends as it began, yet the option is still sent: a change is noted when it is
         // made and not cancelled by its opposite.
         f.Opts()->SetDisabled(false);
       },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[var ui=$("#SLD1"); ui.slider("option","disabled",false);]]></execute></response>)js"},
  };
  ExpectAnswers(*this, cases);
}

}  // namespace
