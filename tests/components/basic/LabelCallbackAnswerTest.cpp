// Labels changed by a click's handler: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/basic/IWZQJQLabel.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;
using zqtest::kAnswerHead;

// Compares complete callback answers, so an extra or missing statement fails the test as surely as
// a wrong one. SetUp adds both labels and renders the page once, which clears pending changes.
// Each case then runs its change inside a click, and the answer must hold only that change. The
// cases share the same labels, so settings from earlier cases stay in force.
class LabelCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    AddClickedButton("Go", "Go");
    Ex = rtl::Create<TIWZQJQLabelEx>(Form);
    Ex->SetName("LblEx");
    Ex->SetParent(Form);
    Mq = rtl::Create<TIWZQJQLabelMarquee>(Form);
    Mq->SetName("Mq");
    Mq->SetParent(Form);
    Page();  // the browser has the page: nothing is pending
  }
 public:
  // Public because the case table's lambdas reach the labels through a LabelCallbackAnswer
  // reference, which C++ does not allow for protected members from the derived test class.
  TIWZQJQLabelEx* Ex = nullptr;
  TIWZQJQLabelMarquee* Mq = nullptr;
};

TEST_F(LabelCallbackAnswer, EachChangeGoesOutAsItsStatements) {
  struct TCase {
    const char* Name;
    std::function<void(LabelCallbackAnswer&)> Change;
    std::string Answer;
  };
  const TCase cases[] = {
      {"text, markup kept as text", [](LabelCallbackAnswer& t) { t.Ex->SetText("a</script><b>"); },
       Executes(R"($("#LBLEX_JQ").text("a<\/script><b>");)")},
      {"reload, cleared first",
       [](LabelCallbackAnswer& t) {
         TIWZQJQLabelExLoadSourceOptions* load = t.Ex->GetLoadSourceOptions();
         load->SetEnable(true);
         // Without automatic insertion no success or error handler is added, which leaves url as
         // the only member of the request.
         load->SetAutoInsertData(false);
         load->GetAjaxOptions()->SetUrl("/p.html");
         load->ReLoad(true);
       },
       Executes(R"($("#LBLEX_JQ").empty();$.ajax({url:"\/p.html"});)")},
      {"text and its lines: each once with its last value, in the order first changed",
       [](LabelCallbackAnswer& t) {
         // Four changes become two statements. The lines were touched first, so they go first with
         // both entries; Text follows with "y", and the intermediate "x" is not sent.
         t.Ex->GetTextEx()->Add("one");
         t.Ex->SetText("x");
         t.Ex->GetTextEx()->Add("<two>");
         t.Ex->SetText("y");
       },
       Executes(R"($("#LBLEX_JQ").text("one\r\n<two>\r\n");$("#LBLEX_JQ").text("y");)")},
      {"marquee text", [](LabelCallbackAnswer& t) { t.Mq->SetText("\"hi\""); },
       Executes(R"($("#MQ").marquee("destroy");$("#MQ").text("\"hi\"");$("#MQ").marquee({});)")},
      {"marquee option", [](LabelCallbackAnswer& t) { t.Mq->GetMarqueeOptions()->SetGap(3); },
       Executes(R"($("#MQ").marquee("destroy"); $("#MQ").marquee({gap:3});)")},
      {"marquee paused", [](LabelCallbackAnswer& t) { t.Mq->Pause(); }, Executes(R"($("#MQ").marquee("pause");)")},
  };
  for (const TCase& c : cases) {
    // Names the case in a failure message, since all cases fail at the same line.
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Click([&] { c.Change(*this); }), c.Answer);
  }
  // Nothing changed: nothing sent.
  EXPECT_EQ(Click({}), std::string(kAnswerHead) + "<response></response>");
}

}  // namespace
