// The file download's scripts: the function the page declares, the call of
// a registered file, the call of a URL, the failure callback's alert and the
// plugin's files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/widgets/IWZQJQDownload.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

class DownloadTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  // Debug mode isn't set here, so a test that expects exact script text sets it itself first.
  void SetUp() override {
    TFormFixture::SetUp();
    Download = rtl::Create<TIWZQJQCustomDownload>(Form);
    // The name becomes part of the generated script: "DL1" gives the function ZQDownload_DL1 that
    // the expected texts spell out.
    Download->SetName("DL1");
  }
  /// The "GetFile" URL as the browser function's literal starts it.
  std::string FileUrl() { return Download->GetMapUrl() + "/?fid="; }

  TIWZQJQCustomDownload* Download = nullptr;
  /// Debug mode is off again after every test.
  struct TDebugOff {
    // A destructor does this because a failed ASSERT leaves a test body early. GoogleTest builds
    // and destroys one fixture per test, so the global switch is reset on that path too.
    ~TDebugOff() { ZQForceJavascriptDebug(false); }
  } FDebugOff;
};

TEST_F(DownloadTest, ActionIsRegisteredForTheSessionUnderAFreshId) {
  const std::string url = Download->GetMapUrl();
  ASSERT_THAT(url, ::testing::MatchesRegex("/IWZQJQ/ID[0-9A-F]{32}ActionGetFile"));
  auto* other = rtl::Create<TIWZQJQCustomDownload>(Form);
  EXPECT_NE(other->GetMapUrl(), url);
  // Taken after the second download exists, so the difference counts only what freeing it removes:
  // exactly one map entry.
  const int before = ZQJQMapEventCount();
  other->Free();
  EXPECT_EQ(ZQJQMapEventCount(), before - 1) << "a freed download leaves no action behind";
}

TEST_F(DownloadTest, RenderScriptDeclaresTheDownloadFunction) {
  ZQForceJavascriptDebug(false);
  // With no option changed, the options object is an empty pair of braces. The file id isn't part
  // of the URL literal: the browser appends it with encodeURIComponent, inside the argument of
  // IWTokenURL.
  EXPECT_EQ(Download->GetRenderScript(),
            "function ZQDownload_DL1(fid){$.fileDownload(IWTokenURL('" + FileUrl() +
                "'+encodeURIComponent(fid)),{});}");
  TIWZQJQDownloadOptions* o = Download->GetJQDownloadOptions();
  // The setters run in another order than the expected text, where httpMethod comes before
  // checkInterval, so the output order doesn't follow the calls. In the message, a quote is
  // written with a backslash before it and the slash of the closing tag as a backslash and slash,
  // which keeps a closing tag from appearing literally in the page's script.
  o->SetPreparingMessageHtml("Preparing <b>\"it\"</b>...");
  o->SetCheckInterval(250);
  o->SetHttpMethod(jqfdhmPOST);
  o->SetCookieName("dl");
  EXPECT_EQ(Download->GetRenderScript(),
            "function ZQDownload_DL1(fid){$.fileDownload(IWTokenURL('" + FileUrl() +
                "'+encodeURIComponent(fid)),{preparingMessageHtml:\"Preparing <b>\\\"it\\\"<\\/b>...\",httpMethod:\"POST\",checkInterval:250,cookieName:\"dl\"});}");
}

TEST_F(DownloadTest, RenderScriptInDebugModeBreaksLines) {
  ZQForceJavascriptDebug(true);
  // Debug mode adds a CRLF after the opening brace and after the statement, and indents the
  // closing brace by two blanks. An empty options object stays on one line.
  EXPECT_EQ(Download->GetRenderScript(),
            "function ZQDownload_DL1(fid){\r\n$.fileDownload(IWTokenURL('" + FileUrl() +
                "'+encodeURIComponent(fid)),{});\r\n  }");
}

TEST_F(DownloadTest, DownloadFileNameRegistersTheFileAndCallsTheFunction) {
  const std::string script = Download->jsDownloadFileName("/data/report.pdf", "");
  TIWZQJQDownloadList* list = Download->GetInternalMapFileList();
  // An ASSERT, because the list is dereferenced right after, and the count check that follows
  // guards GetItem(0) in the same way.
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 1);
  TIWZQJQDownloadItem* item = list->GetItem(0);
  EXPECT_THAT(item->UID, ::testing::MatchesRegex("[0-9A-F]{32}"));
  EXPECT_EQ(item->ServerFileName, "/data/report.pdf") << "server paths keep their slashes";
  EXPECT_EQ(item->BrowserFileName, "");
  EXPECT_EQ(item->State, zqdisNew);
  // The script carries only the UID. The server path stays in the list, so the page never sees
  // "/data/report.pdf".
  EXPECT_EQ(script, "ZQDownload_DL1('" + item->UID + "');");

  // A second file gets an id of its own; the list finds both, newest first.
  Download->jsDownloadFileName("/data/b.txt", "Bee.txt");
  ASSERT_EQ(list->GetCount(), 2);
  // The second item is added at the end: the first keeps index 0 and the new one is found at index
  // 1.
  EXPECT_NE(list->GetItem(1)->UID, item->UID);
  EXPECT_EQ(list->IndexOfUID(item->UID), 0);
  EXPECT_EQ(list->GetItemByUID(list->GetItem(1)->UID)->BrowserFileName, "Bee.txt");
  EXPECT_EQ(list->IndexOfUID(rtl::LowerCase(item->UID)), -1) << "ids compare with case";
  EXPECT_EQ(list->GetItemByUID("nope"), nullptr);
}

TEST_F(DownloadTest, DownloadFileNameQueuesTheCallDuringACallback) {
  // The fixture has to be in a callback before the call, because DownloadFileName returns nothing
  // to compare. It queues the script that jsDownloadFileName would return, and Answer() shows it.
  Callback(true);
  Download->DownloadFileName("/data/report.pdf");
  const std::string uid = Download->GetInternalMapFileList()->GetItem(0)->UID;
  EXPECT_THAT(Answer(), HasSubstr("ZQDownload_DL1('" + uid + "');"));
}

TEST_F(DownloadTest, DownloadUrlScripts) {
  ZQForceJavascriptDebug(false);
  struct Case {
    std::string url, script;
  } cases[] = {
      {"", ""},
      {"/files/report.pdf", "$.fileDownload('/files/report.pdf',{});"},
      {"\\files\\sub\\report.pdf", "$.fileDownload('/files/sub/report.pdf',{});"},
      // A quote or a backslash cannot end the literal; markup stays text.
      {"/files/o'neil.txt", "$.fileDownload('/files/o\\'neil.txt',{});"},
      {"/x');alert(1);//</script>",
       "$.fileDownload('/x\\');alert(1);//\\u003C/script\\u003E',{});"},
  };
  for (const auto& c : cases) EXPECT_EQ(Download->jsDownloadUrl(c.url), c.script) << c.url;

  ZQForceJavascriptDebug(true);
  // In debug mode a CRLF follows the whole statement, so the exact comparisons above need debug
  // mode off.
  EXPECT_EQ(Download->jsDownloadUrl("/a"), "$.fileDownload('/a',{});\r\n");
  Callback(true);
  Download->DownloadUrl("/b.txt");
  Download->DownloadUrl("");
  // Counting instead of searching shows that the call is queued once, also with an empty URL
  // requested after it.
  EXPECT_EQ(Count(Answer(), "$.fileDownload('/b.txt',{});"), 1);
}

TEST_F(DownloadTest, AlertOnFailAddsTheAlertAndIsNeverWritten) {
  ZQForceJavascriptDebug(false);
  TIWZQJQDownloadOptions* o = Download->GetJQDownloadOptions();
  // With no OnFail script the flag alone produces a complete failCallback. With a script set, the
  // alert goes in at the start of that function's body and the script's own header is kept, which
  // is why only the first expected text has a blank after "function".
  o->SetAlertOnFail(true);
  EXPECT_EQ(Download->jsDownloadUrl("/a"),
            "$.fileDownload('/a',{failCallback:function (responseHtml, url){alert($(responseHtml)[0].outerHTML);}});");
  o->GetOnFail()->SetScript("function(responseHtml, url){console.log(url);}");
  const std::string script = Download->jsDownloadUrl("/a");
  EXPECT_EQ(script,
            "$.fileDownload('/a',{failCallback:function(responseHtml, url){alert($(responseHtml)[0].outerHTML);"
            "console.log(url);}});");
  EXPECT_THAT(script, Not(HasSubstr("alertoOnFail")));
  // The alert disappears again although OnFail still holds its script, so it is added while the
  // script is built and not stored in OnFail.
  o->SetAlertOnFail(false);
  EXPECT_THAT(Download->jsDownloadUrl("/a"), Not(HasSubstr("alert(")));
}

TEST_F(DownloadTest, PluginFilesAndVersion) {
  EXPECT_EQ(Download->GetPluginVersion(), "v1.4.3");
  // Both spellings of the getter exist and have to give the same version.
  EXPECT_EQ(Download->GetPluhginVersion(), "v1.4.3");
  for (bool debug : {false, true}) {
    ZQForceJavascriptDebug(debug);
    rtl::TStringList links;
    Download->GetScriptLinks(&links);
    // The plugin's own file is expected as the last link, with at least one other before it. The
    // check also keeps the index below valid.
    ASSERT_GT(links.GetCount(), 1);
    EXPECT_EQ(links.GetStrings(links.GetCount() - 1), debug ? "jquery_ui/plugins/jquery.filedownload.js"
                                                             : "jquery_ui/plugins/jquery.filedownload.min.js");
  }
}

TEST_F(DownloadTest, ContentTypeFromHandlerElseExtension) {
  struct Case {
    std::string name, handlerType, expected;
  } cases[] = {
      {"/data/report.pdf", "", "application/pdf"},
      {"Picture.PNG", "", "image/png"},
      {"/data/README", "", ""},
      {"/data/report.pdf", "application/x-report", "application/x-report"},
  };
  for (const auto& c : cases) {
    std::string seen;
    // Each pass installs a new handler, because it captures that pass's "seen" and case by
    // reference.
    Download->SetOnGetContentType(TIWZQJQDownloadGetContentTypeEvent(
        [&](rtl::TObject*, const std::string& AFileName, std::string& AType) {
          seen = AFileName;
          // A type left empty hands the choice to the extension, which is matched without regard
          // to case: "Picture.PNG" gives image/png. A name without an extension, such as
          // "/data/README", ends with an empty type.
          AType = c.handlerType;
        }));
    EXPECT_EQ(Download->DoFileNameToContentType(c.name), c.expected) << c.name;
    // The handler is asked even when the extension decides in the end, and it receives the name
    // with its path.
    EXPECT_EQ(seen, c.name);
  }
}

}  // namespace
