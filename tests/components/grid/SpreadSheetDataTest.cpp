// The spreadsheet's "ExportData" URL on loopback, posted as the sheet's
// helper posts it: only an export the program asked for is written, once,
// into the file the server chose; the post names it by its one-time id and
// needs the page's session and request token; a new file counts against the
// session's file quota.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "components/grid/IWZQJQSpreadSheet.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "platform/web/IWDiskQuota.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;

namespace zqtest_spreadsheetdata {

using namespace zq;
namespace fs = std::filesystem;

class SpreadSheetDataTest : public iwtest::SessionFormTest {
 protected:
  void SetUp() override {
    IWZQJQMappingInitialize();
    SessionFormTest::SetUp();
    Controller->SetDataDir((Root / "data").string());
    Bound bind(Session.get());
    S = rtl::Create<TIWZQJQSpreadSheet>(Form);
    S->SetName("S");
    S->SetParent(Form);
    Url = S->GetSpreadSheetExportUrl();
  }
  /// Asks for an export of `AName` and answers its id.
  std::string Export(const std::string& AName, TIWZQJQSpreadSheetDataType AType = jqssdtJSON) {
    Bound bind(Session.get());
    S->Export(AName, AType);
    return S->GetPendingExports().back().ID;
  }
  struct TReply {
    int Status = 0;
    std::string Body;
  };
  /// A form post as ZQSendLargeDataToUrl sends it: the session's cookie and,
  /// unless `AToken` is false, its request token.
  TReply Post(const httplib::Params& AFields, bool AToken = true, const std::string& AAppID = "") {
    const std::string app = AAppID.empty() ? AppID : AAppID;
    httplib::Headers headers = iwtest::CookieHeader(app);
    if (AToken) headers.insert({"X-IW-Token", iw::GSessions().LookUp(app)->GetRequestToken()});
    auto res = Client().Post(Url, headers, AFields);
    TReply r;
    if (res) {
      r.Status = res->status;
      r.Body = res->body;
    }
    return r;
  }
  static std::string Read(const fs::path& APath) {
    std::ifstream in(APath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  /// Every file below the test's folder, but the server's own.
  std::vector<std::string> Files() {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(Root))
      if (e.is_regular_file() && e.path().string().find("/cache/") == std::string::npos)
        out.push_back(fs::relative(e.path(), Root).string());
    return out;
  }

  TIWZQJQSpreadSheet* S = nullptr;
  std::string Url;
};

TEST_F(SpreadSheetDataTest, AWaitingExportIsWrittenOnce) {
  const std::string id = Export("out/deep/book.txt", jqssdtXML);
  const std::string text = "<sheets>\n<sheet title=\"\xC3\xA9\"/>\r\n</sheets>";
  const TReply first = Post({{"fn", id}, {"ssdata", text}});
  EXPECT_EQ(first.Status, 200);
  EXPECT_EQ(first.Body, "{success:true}");
  EXPECT_EQ(Read(Root / "data" / "out" / "deep" / "book.xml"),
            "<sheets>\r\n<sheet title=\"\xC3\xA9\"/>\r\n</sheets>\r\n");
  // The same id again finds nothing, and the file stays as it was.
  const TReply again = Post({{"fn", id}, {"ssdata", "other"}});
  EXPECT_EQ(again.Status, 404);
  EXPECT_EQ(again.Body, "No export is waiting for that file");
  EXPECT_EQ(Read(Root / "data" / "out" / "deep" / "book.xml"),
            "<sheets>\r\n<sheet title=\"\xC3\xA9\"/>\r\n</sheets>\r\n");
}

TEST_F(SpreadSheetDataTest, BadPostsWriteNothing) {
  const std::string id = Export("book.json");
  struct TCase {
    const char* Name;
    httplib::Params Fields;
    int Status;
    std::string Body;
  };
  const TCase cases[] = {
      {"no fn", {{"ssdata", "{}"}}, 500, "Invalid filename!"},
      {"unknown id", {{"fn", "0123456789ABCDEF0123456789ABCDEF"}, {"ssdata", "{}"}}, 404,
       "No export is waiting for that file"},
      {"a path", {{"fn", "../../x"}, {"ssdata", "{}"}}, 404, "No export is waiting for that file"},
      {"an absolute path", {{"fn", (Root / "x.json").string()}, {"ssdata", "{}"}}, 404,
       "No export is waiting for that file"},
      {"no data", {{"fn", id}, {"ssdata", ""}}, 500, "No data to be saved!"},
  };
  for (const TCase& c : cases) {
    const TReply r = Post(c.Fields);
    EXPECT_EQ(r.Status, c.Status) << c.Name;
    EXPECT_EQ(r.Body, c.Body) << c.Name;
  }
  EXPECT_TRUE(Files().empty());
  // The refusals lost nothing: the export still waits for its data.
  EXPECT_EQ(Post({{"fn", id}, {"ssdata", "{}"}}).Body, "{success:true}");
  EXPECT_EQ(Read(Root / "data" / "book.json"), "{}\r\n");
}

TEST_F(SpreadSheetDataTest, ANewFileCountsAgainstTheSessionsFileQuotaAndAReplacedOneDoesNot) {
  Controller->SetSessionFileQuota(2);
  std::string folder;
  {
    Bound bind(Session.get());
    folder = Session->GetUserCacheDir() + "sheets/";
  }
  // The program's file below the data folder, the visitor's in the session's folder.
  EXPECT_EQ(Post({{"fn", Export("book.json")}, {"ssdata", "{}"}}).Body, "{success:true}");
  EXPECT_EQ(Post({{"fn", Export(folder + "mine.json")}, {"ssdata", "{}"}}).Body, "{success:true}");
  const std::string third = Export("third.json");
  const TReply refused = Post({{"fn", third}, {"ssdata", "{}"}});
  EXPECT_EQ(refused.Status, 500);
  EXPECT_EQ(refused.Body, "The session's quota of 2 files is used up: nothing was written");
  EXPECT_FALSE(fs::exists(Root / "data" / "third.json"));
  EXPECT_EQ(Post({{"fn", Export(folder + "mine.json")}, {"ssdata", "[]"}}).Body, "{success:true}");
  EXPECT_EQ(Read(folder + "mine.json"), "[]\r\n");
  EXPECT_EQ(iw::TIWDiskQuota::SessionFiles(*Session), 2);
}

TEST_F(SpreadSheetDataTest, ATextOverTheLimitIsRefused) {
  {
    Bound bind(Session.get());
    S->SetMaxExportSize(8);
  }
  const std::string id = Export("big.json");
  const TReply r = Post({{"fn", id}, {"ssdata", "123456789"}});
  EXPECT_EQ(r.Status, 500);
  EXPECT_EQ(r.Body, "The sheets are too large to be saved!");
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(Post({{"fn", id}, {"ssdata", "12345678"}}).Body, "{success:true}");
}

TEST_F(SpreadSheetDataTest, OnlyThePagesSessionWithItsTokenMayWrite) {
  const std::string id = Export("book.json");
  const std::string other = NewSession();
  const TReply noToken = Post({{"fn", id}, {"ssdata", "{}"}}, false);
  EXPECT_EQ(noToken.Status, 403);
  EXPECT_THAT(noToken.Body, HasSubstr("token"));
  EXPECT_NE(Post({{"fn", id}, {"ssdata", "{}"}}, true, other).Status, 200);
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(Post({{"fn", id}, {"ssdata", "{}"}}).Body, "{success:true}");
}

}  // namespace zqtest_spreadsheetdata
