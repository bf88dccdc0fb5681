// The progress bar, the tool bar and the print service driven by a click's
// handler: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/basic/IWZQJQPrint.h"
#include "components/basic/IWZQJQProgressBar.h"
#include "components/basic/IWZQJQToolBar.h"
#include "core/framework/options/IWZQPicture.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

// Each change runs in the click handler of button "Go", and the complete answer is compared, so
// one stray statement from another control fails the case. SetUp builds the controls, makes the
// page once, and leaves their later changes to the cases.
class BarsCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    AddClickedButton("Go", "Go");
    Bar = rtl::Create<TIWZQJQProgressBar>(Form);
    Bar->SetName("PB1");
    Bar->SetParent(Form);
    // The caption is on when the page is made, so hiding it in the first case is a real change
    // with something to send.
    Bar->GetJQProgressBarOptions()->SetCaptionType(pbctPercentage);
    Tools = rtl::Create<TIWZQJQToolBar>(Form);
    Tools->SetName("TB1");
    Tools->SetParent(Form);
    // As the first button of the bar it has index 0, which gives the id TB1_0 in the expected
    // script.
    Bold = Tools->GetJQToolBarButtons()->Add();
    Bold->GetPicture()->SetUrl("img/a.png");
    Printer = rtl::Create<TIWZQJQPrint>(Form);
    Printer->SetName("Prn1");
    Page();  // the browser has the page: nothing is pending
  }

 public:
  // Public because the cases reach these through a BarsCallbackAnswer reference, which protected
  // access from the test's derived class would not allow.
  TIWZQJQProgressBar* Bar = nullptr;
  TIWZQJQToolBar* Tools = nullptr;
  TIWZQJQToolBarButton* Bold = nullptr;
  TIWZQJQPrint* Printer = nullptr;
};

TEST_F(BarsCallbackAnswer, EachChangeGoesOutAsItsStatements) {
  struct TCase {
    const char* Name;
    std::function<void(BarsCallbackAnswer&)> Change;
    std::string Answer;
  };
  // The cases share one page and run in this order: the first hides the caption, so the value 40
  // in the second brings just the widget's setter and no statement for a caption.
  const TCase cases[] = {
      {"progress caption hidden", [](BarsCallbackAnswer& t) { t.Bar->GetJQProgressBarOptions()->SetCaptionType(pbctNone); },
       Executes(R"(var pbl = $("#PB1 .progresslabel"); pbl.css("display","none");)")},
      {"progress value, no caption to move", [](BarsCallbackAnswer& t) { t.Bar->GetJQProgressBarOptions()->SetValue(40); },
       Executes(R"(var ui=$("#PB1"); ui.progressbar("option","value",40);)")},
      {"tool icon", [](BarsCallbackAnswer& t) { t.Bold->SetUIIcon("ui-icon-star"); },
       Executes(R"($("#TB1_0 i").attr("class","ui-icon ui-icon-star").attr("style","");)")},
      {"print of an element", [](BarsCallbackAnswer& t) { t.Printer->Print("TB1"); },
       Executes(R"(ZQPrintBridge($("#TB1"),{scrollable:false,printOptions:{}});)")},
      {"print of the page", [](BarsCallbackAnswer& t) { t.Printer->Print(""); }, Executes(R"(ZQPrintBridge($("body"),{scrollable:false,printOptions:{}});)")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The lambda holds `c` by reference; that works because the click runs it before Click
    // returns, and the next round replaces it.
    EXPECT_EQ(Click([&] { c.Change(*this); }), c.Answer);
  }
}

}  // namespace
