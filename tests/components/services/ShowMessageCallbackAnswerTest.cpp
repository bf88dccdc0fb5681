// A message shown by a click's handler: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <string>

#include "components/services/IWZQJQShowMessage.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

class ShowMessageCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    AddClickedButton("Go", "Go");
    Msg = rtl::Create<TIWZQJQShowMessage>(Form);
    Msg->SetName("Msg1");
    Page();  // the browser has the page: nothing is pending
  }

 public:
  TIWZQJQShowMessage* Msg = nullptr;
};

TEST_F(ShowMessageCallbackAnswer, TheMessageStaysALiteral) {
  EXPECT_EQ(Click([&] { Msg->ShowMessage("Sure \"now\"</script>?", jqsmtConfirm); }),
            Executes(R"(alertify.confirm("Sure \"now\"<\/script>?" , function (e, str) {  if (e) { }   else { }});)"));
}

}  // namespace
