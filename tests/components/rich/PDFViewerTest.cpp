// The PDF viewer: the plugin's start-up script (document address made
// absolute, the viewer page's link, toolbar and language), the library
// deployment's pages, the designer, the calls a callback queues for a new
// document and toolbar switches, the action calls, the language table and
// the unit's HTML types.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/rich/IWZQJQPDFViewer.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWMimeTypes.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest_pdfviewer {

using namespace zq;

// The tests append the expected scripts and the closing tag to this head and compare the answer as
// a whole, so a script too many is noticed as well.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response>";
// The viewer's link is the first option in each start-up script expected here. The doubled look of
// its slashes is the escaping used inside script literals.
const std::string kViewer = R"("viewer":"\/jq\/pdf.js\/web\/viewer.pdfv")";

/// A viewer that says it runs as a library.
class TLibraryViewer : public TIWZQJQPDFViewer {
 public:
  using TIWZQJQPDFViewer::TIWZQJQPDFViewer;
  // The answer is fixed to true so that the library branch can be tested from an ordinary test
  // program.
  bool GetIsLibrary() override { return true; }
};

/// A session with a form and one viewer "V1", inside a request to h:8080.
class PDFViewerFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // The request is filled in before the session gets it, and the session gets it before the viewer
  // exists, because document names are resolved against its host and port.
  void SetUp() override {
    TFormFixture::SetUp();
    Request.SetHost("h");
    Request.SetServerPort(8080);
    Request.SetTarget("/");
    Session.SetRequest(&Request);
    V = rtl::Create<TIWZQJQPDFViewer>(Form);
    V->SetName("V1");
    V->SetParent(Form);
    Page();  // the first render: callbacks send changes from here on
  }
  void TearDown() override {
    ZQForceJavascriptDebug(false);
    // The session was given the address of a member of this fixture, so it is taken back before
    // the base class ends the session.
    Session.SetRequest(nullptr);
    TFormFixture::TearDown();
  }
  TIWZQJQPDFViewerOptions* O() { return V->GetJQPDFViewerOptions(); }
  static std::string Script(const std::string& ALiteral) {
    return R"($(function(){$("#V1").vornikPDFJS({)" + ALiteral + "});});";
  }
  iw::THttpRequest Request;
  TIWZQJQPDFViewer* V = nullptr;
};

TEST_F(PDFViewerFixture, DocumentNamesBecomeAddressesOfTheRequest) {
  // A relative name gives the same address with or without a leading slash. A name that already
  // has a scheme is passed through unchanged, and the scheme is recognised in capitals too.
  const std::pair<std::string, std::string> cases[] = {
      {"docs/a.pdf", "http://h:8080/docs/a.pdf"},
      {"/docs/a.pdf", "http://h:8080/docs/a.pdf"},
      {"https://example.org/b.pdf", "https://example.org/b.pdf"},
      {"HTTP://example.org/c.pdf", "HTTP://example.org/c.pdf"},
  };
  for (const auto& [name, url] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(V->CheckFilename(name), url);
  }
  O()->SetPDFFileName("docs/a.pdf");
  // Rendering resolves the name just as CheckFilename does and then escapes the slashes for the
  // script.
  EXPECT_EQ(V->GetRenderScript(), Script(kViewer + R"(,"file":"http:\/\/h:8080\/docs\/a.pdf")"));
}

TEST_F(PDFViewerFixture, StartUpScript) {
  EXPECT_EQ(V->GetRenderScript(), Script(kViewer)) << "an empty name writes no file";
  O()->SetPDFFileName("a\"b</script>.pdf");
  O()->GetToolbar()->SetPrint(false);
  O()->SetLocale(pvlGerman);
  O()->SetCache(false);
  O()->GetOnBeforePrint()->SetScript("function(){before();}");
  // Only values that were changed are written, in a fixed order that differs from the order of the
  // calls above; the toolbar lists just its print button. The handler is bare code, while the file
  // name is resolved and then escaped as a string.
  EXPECT_EQ(V->GetRenderScript(),
            Script(kViewer + R"(,"ZQBeforePrint":function(){before();},"toolbar":{"print":false},"locale":"de",)"
                             R"("file":"http:\/\/h:8080\/a\"b<\/script>.pdf","cache":false)"));
  ZQForceJavascriptDebug(true);
  EXPECT_THAT(V->GetRenderScript(), ::testing::StartsWith("$(function(){\r\n$(\"#V1\").vornikPDFJS({"));
  EXPECT_THAT(V->GetRenderScript(), ::testing::EndsWith("});\r\n});\r\n"));
}

TEST_F(PDFViewerFixture, LibraryDeploymentLinksItsOwnPageAndTheWorker) {
  auto* lib = rtl::Create<TLibraryViewer>(Form);
  lib->SetName("L1");
  lib->SetParent(Form);
  // In a library deployment this path is ignored: the script links the page made for that case and
  // names the worker file as well, which the normal script leaves out.
  lib->GetJQPDFViewerOptions()->SetViewerPath("elsewhere/viewer.pdfv");
  EXPECT_EQ(lib->GetRenderScript(),
            R"($(function(){$("#L1").vornikPDFJS({"viewer":"\/jq\/pdf.js\/web\/viewer.isapi.pdfv",)"
            R"("worker":"\/jq\/pdf.js\/build\/pdf.worker.js"});});)");
}

TEST_F(PDFViewerFixture, DesignerGetsNoPluginCallAndKeepsNames) {
  V->SetDesigning(true);
  O()->SetPDFFileName("docs/a.pdf");
  EXPECT_EQ(V->GetRenderScript(), "");
  // The request is still set here, so it is design mode alone that keeps the name from becoming an
  // address.
  EXPECT_EQ(V->CheckFilename("docs/a.pdf"), "docs/a.pdf");
  V->SetDesigning(false);
}

TEST_F(PDFViewerFixture, CallbackChanges) {
  // The running viewer is fetched from the element's data and told to load the new document; the
  // plugin is not started again.
  EXPECT_EQ(During([&] { O()->SetPDFFileName("docs/other.pdf"); }),
            kHead + R"(<execute><![CDATA[var obj=$("#V1").data("vornikPDFJS"); )"
                    R"(obj.loadPDF("http:\/\/h:8080\/docs\/other.pdf");]]></execute></response>)");
  // The cache and language options are read when the plugin starts. Changing them in a callback
  // sends nothing.
  EXPECT_EQ(During([&] { O()->SetCache(false); }), kHead + "</response>");
  EXPECT_EQ(During([&] { O()->SetLocale(pvlFrench); }), kHead + "</response>");
  // The print button is off from here on, and the next step builds on that.
  EXPECT_EQ(During([&] { O()->GetToolbar()->SetPrint(false); }),
            kHead + R"(<execute><![CDATA[var obj=$("#V1").data("vornikPDFJS"); )"
                    R"(obj.toolbarButton("print", false);]]></execute></response>)");
  // Two switches, in the toolbar's order; a button back at its default is switched too.
  EXPECT_EQ(During([&] {
              // The print button was switched off in the step before, so going back to its default
              // is a change the browser must hear about. It is sent first although it is set
              // second, because the toolbar's order counts and not the order of the calls.
              O()->GetToolbar()->SetDownload(false);
              O()->GetToolbar()->SetPrint(true);
            }),
            kHead + R"(<execute><![CDATA[var obj=$("#V1").data("vornikPDFJS"); )"
                    R"(obj.toolbarButton("print", true); obj.toolbarButton("download", false);]]>)"
                    "</execute></response>");
  // A name that tries to end its literal stays text.
  EXPECT_EQ(During([&] { O()->SetPDFFileName("x\");alert(1);//</script>"); }),
            kHead + R"(<execute><![CDATA[var obj=$("#V1").data("vornikPDFJS"); )"
                    R"(obj.loadPDF("http:\/\/h:8080\/x\");alert(1);\/\/<\/script>");]]></execute></response>)");
}

TEST_F(PDFViewerFixture, Actions) {
  // The js functions only return the script text. The methods without the prefix, used at the end,
  // queue that same text in the running callback.
  EXPECT_EQ(V->jsPrint(), R"($("#V1").data("vornikPDFJS").methods.print();)");
  EXPECT_EQ(V->jsDownload(), R"($("#V1").data("vornikPDFJS").methods.download();)");
  EXPECT_EQ(V->jsFirstPage(), R"($("#V1").data("vornikPDFJS").methods.firstPage();)");
  EXPECT_EQ(V->jsLastPage(), R"($("#V1").data("vornikPDFJS").methods.lastPage();)");
  EXPECT_EQ(During([&] {
              // Both actions share one execute element and keep the order of the calls, so the
              // viewer jumps to the last page before it prints.
              V->LastPage();
              V->Print();
            }),
            kHead + R"(<execute><![CDATA[$("#V1").data("vornikPDFJS").methods.lastPage();)"
                    R"($("#V1").data("vornikPDFJS").methods.print();]]></execute></response>)");
}

TEST_F(PDFViewerFixture, LinksTheHelperOnce) {
  for (bool debug : {false, true}) {
    ZQForceJavascriptDebug(debug);
    rtl::TStringList links;
    V->GetScriptLinks(&links);
    ASSERT_GE(links.GetCount(), 1);
    // The helper has the same file name in both modes, unlike plugins that switch to a shortened
    // file outside debug mode.
    EXPECT_EQ(links.GetStrings(links.GetCount() - 1), "pdf.js/vornik.pdfjs-helper.js");
  }
}

TEST_F(PDFViewerFixture, LanguageCodes) {
  const std::vector<std::string>& codes = TIWZQJQPDFViewerOptions::LocaleStrArray();
  // A language is tied to its code by position alone, so the table is compared entry by entry. A
  // code added or removed in the middle would shift the languages after it to wrong codes.
  const std::vector<std::string> expected = {
      "",      "af",    "sq",    "ar",    "ar",    "hy-AM", "az",    "eu",    "be",    "bs",    "bz",    "bg",
      "ca",    "zh-TW", "zh-CN", "zh-TW", "hr",    "cs",    "da",    "nl",    "nl",    "en-GB", "en-GB", "en-ZA",
      "en-GB", "en-US", "eo",    "et",    "fa",    "fi",    "fr",    "fr",    "gl",    "ge",    "ka",    "de",
      "el",    "he",    "hi-IN", "hu",    "is",    "id",    "it",    "ja",    "kn",    "kk",    "km",    "ko",
      "ku",    "lv",    "lt",    "mk",    "ml",    "ms",    "mr",    "mn",    "nb-NO", "nn-NO", "oc",    "pl",
      "pt-PT", "pt-BR", "pa-IN", "rm",    "ro",    "ru",    "sr",    "sk",    "sl",    "es-ES", "es-AR", "es-CL",
      "es-MX", "sw",    "sv-SE", "tl",    "ta",    "th",    "tr",    "uk",    "ur",    "vi",    "cy",    "zu"};
  EXPECT_EQ(codes, expected);
  // The table has 84 entries, numbered from 0, so the last language must have the value 83. This
  // catches a change made to the list of languages but not to the table.
  EXPECT_EQ(pvlZulu, 83);
  O()->SetLocale(pvlAuto);
  // The automatic choice has an empty code, and the option is then left out of the script.
  EXPECT_EQ(V->GetRenderScript(), Script(kViewer));
  // Languages that share a code read back as the first of them.
  const std::pair<TIWZQJQPDFViewerLocale, TIWZQJQPDFViewerLocale> shared[] = {
      {pvlArabic, pvlAlgerianArabic}, {pvlFrenchSwiss, pvlFrench}, {pvlEnglishUK, pvlEnglishAustralia},
      {pvlGerman, pvlGerman}};
  for (const auto& [set, read] : shared) {
    O()->SetLocale(set);
    // The value read back is found through the code, and the first match wins. The code "ar"
    // stands at positions 3 and 4, so setting Arabic returns Algerian Arabic. German has a code of
    // its own and returns unchanged.
    EXPECT_EQ(O()->GetLocale(), read);
  }
  O()->SetLocale(pvlArabic);
  // The language read back may differ from the one that was set, but the code sent to the viewer
  // is the same for both.
  EXPECT_EQ(V->GetRenderScript(), Script(kViewer + R"(,"locale":"ar")"));
}

TEST(PDFViewerUnit, ServesItsPagesAsHTMLUntilTheLastEnd) {
  // The unit's own start counts once; one more start and end leave the types.
  IWZQJQPDFViewerInitialize();
  // The types are registered for the whole process and starts are counted. After this extra start
  // the count is two.
  EXPECT_EQ(iw::TIWMimeTypes::GetAsString(".pdfv"), "text/html");
  EXPECT_EQ(iw::TIWMimeTypes::GetAsString(".properties"), "text/html");
  // The type depends on the extension alone; the folders in front of it play no part.
  EXPECT_EQ(iw::TIWMimeTypes::ForFileName("web/locale/de/viewer.properties"), "text/html");
  IWZQJQPDFViewerFinalize();
  // One start is still open after the first end, so the types must stay registered.
  EXPECT_EQ(iw::TIWMimeTypes::GetAsString(".pdfv"), "text/html");
  IWZQJQPDFViewerFinalize();  // the unit's own end
  // The second end brings the count to zero and removes both extensions.
  EXPECT_FALSE(iw::TIWMimeTypes::IsRegistered(".pdfv"));
  EXPECT_FALSE(iw::TIWMimeTypes::IsRegistered(".properties"));
  // Tests that run later in the same process rely on these types, so the count is brought back to
  // the one start it had before this test.
  IWZQJQPDFViewerInitialize();  // started again for the tests that follow
  EXPECT_EQ(iw::TIWMimeTypes::GetAsString(".pdfv"), "text/html");
}

}  // namespace zqtest_pdfviewer
