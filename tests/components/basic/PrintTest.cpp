// Print: the bridge call and the plain plugin call on the body or an element,
// the options literal (the style sheet as a link, the copy's style only with
// entries), the files in their order, and the script queued in a callback.
#include <gmock/gmock.h>

#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/basic/IWZQJQPrint.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

// Each test works on one Printer created on the form. Options are set through Opts(), and the
// script comes back as text from jsPrint or is searched for in a rendered page or callback answer.
// The bridge call is what an untouched options object gives, so a test that wants the plain plugin
// call has to switch SetUseHTML2Canvas off first.
class PrintTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Printer = rtl::Create<TIWZQJQPrint>(Form);
    Printer->SetName("Print1");
  }
  TIWZQJQPrintOptions* Opts() { return Printer->GetJQPrintOptions(); }
  TIWZQJQPrint* Printer = nullptr;
};

TEST_F(PrintTest, TargetsAndCalls) {
  struct TCase {
    std::string Name;
    bool Scrollable, Bridge;
    std::string Script;
  } cases[] = {
      {"", false, true, R"(ZQPrintBridge($("body"),{scrollable:false,printOptions:{}});)"},
      {"body", true, true, R"(ZQPrintBridge($("body"),{scrollable:true,printOptions:{}});)"},
      {"REGION1", false, true, R"(ZQPrintBridge($("#REGION1"),{scrollable:false,printOptions:{}});)"},
      {"", false, false, R"($("body").print({});)"},
      {"body", false, false, R"($("body").print({});)"},
      {"REGION1", true, false, R"($("#REGION1").print({});)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // All rows share one Printer, so each sets the switch itself instead of inheriting it from the
    // row before. An empty name and "body" give the same target, while other names become an id
    // selector. Scrollable shows up in the bridge form alone: the last row passes true and still
    // expects print({}).
    Opts()->SetUseHTML2Canvas(c.Bridge);
    EXPECT_EQ(Printer->jsPrint(c.Name, c.Scrollable), c.Script);
  }
}

TEST_F(PrintTest, OptionsGoUnderPrintOptions) {
  // The literal's order does not follow the setters: iframe is set first here but is written
  // third. A false that was set explicitly is written out, while untouched options leave the
  // literal empty.
  Opts()->SetIFrame(false);
  Opts()->SetNoPrintSelector(".skip");
  Opts()->SetHTML2CanvasCloneCss("flat");
  // The inner quotes come out as \" and the closing tag as <\/h1>, so the HTML can neither end the
  // string nor look like an end tag inside a script element.
  Opts()->SetPrepend("<h1>\"Report\"</h1>");
  EXPECT_EQ(Printer->jsPrint("", false),
            R"(ZQPrintBridge($("body"),{scrollable:false,printOptions:{noPrintSelector:".skip",)"
            R"(html2canvasclonecss:"flat",iframe:false,prepend:"<h1>\"Report\"<\/h1>"}});)");
  // The same options now become the direct argument of print(). The switch itself does not appear
  // in either literal.
  Opts()->SetUseHTML2Canvas(false);
  EXPECT_EQ(Printer->jsPrint("", false),
            R"($("body").print({noPrintSelector:".skip",html2canvasclonecss:"flat",iframe:false,)"
            R"(prepend:"<h1>\"Report\"<\/h1>"});)");
}

TEST_F(PrintTest, TheStyleSheetIsALinkOfTheApplication) {
  Opts()->SetUseHTML2Canvas(false);
  // A relative path gets a leading slash, and every slash is then escaped for the script literal.
  // The absolute address below keeps its form apart from that escaping.
  Opts()->SetExternalStylesheetURL("css/print.css");
  EXPECT_EQ(Printer->jsPrint("", false), R"($("body").print({stylesheet:"\/css\/print.css"});)");
  Opts()->SetExternalStylesheetURL("https://cdn.example.com/p.css");
  EXPECT_EQ(Printer->jsPrint("", false), R"($("body").print({stylesheet:"https:\/\/cdn.example.com\/p.css"});)");
  // The quote inside the value is escaped, so the literal runs on to its real closing quote and
  // the rest stays plain text.
  Opts()->SetExternalStylesheetURL("x\");alert(1);//");
  EXPECT_THAT(Printer->jsPrint("", false), HasSubstr(R"(stylesheet:"\/x\");alert(1);\/\/")"));
}

TEST_F(PrintTest, TheCopysStyleOnlyWithEntries) {
  EXPECT_THAT(Printer->jsPrint("", false), Not(HasSubstr("html2canvasclonestyle")));
  // The CSS text is split into one key per property: two declarations give an object with two
  // string values.
  Opts()->GetHTML2CanvasCloneStyle()->SetIWStyle("background:white;color:black");
  EXPECT_EQ(Printer->jsPrint("", false),
            R"(ZQPrintBridge($("body"),{scrollable:false,)"
            R"(printOptions:{html2canvasclonestyle:{background:"white",color:"black"}}});)");
  // The reset also reaches the nested style object; with its entries gone, the key disappears
  // again.
  Opts()->ResetProps();
  EXPECT_THAT(Printer->jsPrint("", false), Not(HasSubstr("html2canvasclonestyle")));
}

TEST_F(PrintTest, ScriptFilesInOrder) {
  const std::string page = Page();
  std::size_t last = 0;
  for (const char* f : {"/jq/jquery_ui/plugins/canvas2image.min.js", "/jq/jquery_ui/plugins/html2canvas.min.js",
                        "/jq/jquery_ui/plugins/jquery.print.min.js", "/jq/jquery_ui/plugins/jquery.print.helper.min.js"}) {
    SCOPED_TRACE(f);
    const std::size_t at = page.find(f);
    // This has to stop the test: npos is the largest size_t, so it would pass the order check
    // below and then spoil last for the next file.
    ASSERT_NE(at, std::string::npos);
    EXPECT_GT(at, last);
    EXPECT_EQ(Count(page, f), 1);
    last = at;
  }
  EXPECT_EQ(Printer->GetPluginVersion(), "1.0.3");
}

TEST_F(PrintTest, PrintingAControlOrTheBodyInACallback) {
  auto* btn = rtl::Create<TIWZQJQButton>(Form);
  // The expected selector is the name in upper case with _JQ appended, so Btn1 is addressed as
  // #BTN1_JQ.
  btn->SetName("Btn1");
  btn->SetParent(Form);
  EXPECT_THAT(During([&] { Printer->Print(btn, true); }),
              HasSubstr(R"(ZQPrintBridge($("#BTN1_JQ"),{scrollable:true,printOptions:{}});)"));
  // The cast selects the component overload, as Print also accepts text. A null component means
  // the body, and leaving out the second argument gives scrollable:false.
  EXPECT_THAT(During([&] { Printer->Print(static_cast<rtl::TComponent*>(nullptr)); }),
              HasSubstr(R"(ZQPrintBridge($("body"),{scrollable:false,printOptions:{}});)"));
  // Outside a callback the next full render prints.
  Printer->Print("body");
  EXPECT_THAT(Page(), HasSubstr(R"(ZQPrintBridge($("body"),{scrollable:false,printOptions:{}});)"));
}

}  // namespace
