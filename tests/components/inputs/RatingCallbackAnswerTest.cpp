// A click on a button whose handler changes a star rating, driven through the
// page dispatcher: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQRating.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

// Puts one rating and the button to click on the form. The page is fetched after both exist, so
// that an answer holds only what a case changes.
class RatingCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    // The base class goes first, because the rating is created on the form it provides.
    ClickAnswerFixture::SetUp();
    Rating = rtl::Create<TIWZQJQRating>(Form);
    Rating->SetName("RT1");
    Rating->SetParent(Form);
    AddClickedButton();
    Page();  // the browser has the page: nothing is pending
  }

 public:
  // Public because the cases reach it through a reference to this class: the test body is a
  // derived class, and C++ would refuse it a protected member through a base reference.
  TIWZQJQRating* Rating = nullptr;
};

// The cases build on one another and must keep their order. The first leaves the score at 2.50 and
// the second locks the rating; the third therefore has to unlock it, set 2.50 again and lock it,
// and the fourth finds a locked rating to release.
TEST_F(RatingCallbackAnswer, EachChangeOnceWithItsLastValue) {
  struct TCase {
    const char* Name;
    std::function<void(RatingCallbackAnswer&)> Change;
    // The complete response, so an additional script or a second copy of the same call fails the
    // case.
    std::string Answer;
  };
  const TCase cases[] = {
      {"the score twice: the stars move once, to the last",
       [](RatingCallbackAnswer& f) {
         f.Rating->GetJQRatingOptions()->SetScore(4);
         f.Rating->GetJQRatingOptions()->SetScore(2.5);
       },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[var $el=$("#RT1"); $el.raty("score", 2.50);]]></execute></response>)js"},
      {"disabled: locked and greyed",
       [](RatingCallbackAnswer& f) { f.Rating->SetEnabled(false); },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[var $el=$("#RT1"); $el.raty("readOnly", true);$("#RT1").addClass("ui-state-disabled");]]>)js"
           R"js(</execute></response>)js"},
      {"another option of a locked rating: the plugin starts again, keeping its score and its lock",
       [](RatingCallbackAnswer& f) { f.Rating->GetJQRatingOptions()->SetCancelHint("\");alert(1);//</script>"); },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[var $el=$("#RT1"); $el.raty("set", { "cancelHint" : "\");alert(1);\/\/<\/script>" } ); )js"
           R"js($el.raty("readOnly", false); $el.raty("score", 2.50); $el.raty("readOnly", true);]]></execute></response>)js"},
      {"enabled again: unlocked and the class off",
       [](RatingCallbackAnswer& f) { f.Rating->SetEnabled(true); },
       std::string(zqtest::kAnswerHead) +
           R"js(<response><execute><![CDATA[var $el=$("#RT1"); $el.raty("readOnly", false);$("#RT1").removeClass("ui-state-disabled");]]>)js"
           R"js(</execute></response>)js"},
  };
  ExpectAnswers(*this, cases);
}

}  // namespace
