// The download's "GetFile" action on loopback, inside the component's own
// session: content types, the offered name, the once-only rule, a missing
// file, another session, and the session's own files removed once fetched.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/ZQSessionFiles.h"
#include "core/widgets/IWZQJQDownload.h"
#include "platform/web/IWDiskQuota.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWRequestToken.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

using namespace zq;
using namespace iwtest;

// Drives the download component through real HTTP requests to a loopback server and checks status,
// body, headers and the entries left in its file list. Open starts a session with a first request
// and places a form and a download in it, Register adds a file and returns its id, and Fetch asks
// for that id with the session's cookie and request token. The test thread is bound to a session
// while components are created or freed and while cache files are written, and is unbound again
// afterwards.
const char* const kFirefox = "Mozilla/5.0 (X11; Linux x86_64; rv:120.0) Gecko/20100101 Firefox/120.0";
// The default browser of Open. The user agent matters because the offered file name is written
// differently for Firefox.
const char* const kChrome = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 Chrome/120.0 Safari/537.36";

/// A session of the server with a form and a download on it.
struct TDownloadSession {
  // The value of the session cookie, which is also the key for looking the session up on the
  // server.
  std::string AppID;
  iw::TIWApplicationPtr Session;
  // A plain pointer that TearDown frees while the session is bound; the download created on this
  // form is not freed separately.
  iw::TIWAppForm* Form = nullptr;
  TIWZQJQCustomDownload* Download = nullptr;
};

class DownloadHandlerTest : public WebServerTest {
 protected:
  void SetUp() override {
    WebServerTest::SetUp();
    StartServer();
  }
  void TearDown() override {
    // Each form is freed with its own session bound to the thread. The binding is cleared before
    // the sessions are dropped, so it never points to a released one, and the base class's
    // TearDown comes last.
    for (auto& s : Sessions) {
      iw::gSetWebApplicationThreadVar(s->Session.get());
      s->Form->Free();
    }
    iw::gSetWebApplicationThreadVar(nullptr);
    Sessions.clear();
    WebServerTest::TearDown();
  }

  /// A new session (its browser from `AUserAgent`) with a download on a form.
  TDownloadSession& Open(const char* AUserAgent = kChrome) {
    // Sent without a cookie, so the server starts a new session and returns its id in the answer.
    auto res = Client().Get("/", httplib::Headers{{"User-Agent", AUserAgent}});
    auto s = std::make_unique<TDownloadSession>();
    s->AppID = SessionCookie(res);
    s->Session = iw::GSessions().LookUp(s->AppID);
    EXPECT_TRUE(s->Session);
    // The components are created with their session as the thread's current one; the binding is
    // removed again below, before any download request is sent.
    iw::gSetWebApplicationThreadVar(s->Session.get());
    s->Form = rtl::Create<iw::TIWAppForm>(*s->Session);
    s->Download = rtl::Create<TIWZQJQCustomDownload>(s->Form);
    s->Download->SetName("DL1");
    iw::gSetWebApplicationThreadVar(nullptr);
    Sessions.push_back(std::move(s));
    return *Sessions.back();
  }

  /// Registers a file of the server's folder and answers its id.
  std::string Register(TDownloadSession& s, const std::string& AServerName, const std::string& ABrowserName = "") {
    s.Download->jsDownloadFileName(AServerName, ABrowserName);
    // A new entry goes to the end of the list, so the last item is the one just registered.
    return s.Download->GetInternalMapFileList()->GetItem(s.Download->GetInternalMapFileList()->GetCount() - 1)->UID;
  }

  std::string ServerFile(const std::string& AName, const std::string& AData) {
    WriteFile(AName, AData);
    // Returns the full path on disk, which is what the component is given, not a URL.
    return (Root / "www" / AName).string();
  }

  /// GET of the action with `AQuery` in the session of `s` (or of `AAs`),
  /// the request token and `ACookies` added.
  httplib::Result Fetch(TDownloadSession& s, const std::string& AQuery, const std::string& ACookies = "",
                        TDownloadSession* AAs = nullptr) {
    // With AAs, cookie and token come from the other session while the URL stays that of s: a
    // valid session asking for a file that is not its own.
    TDownloadSession& as = AAs ? *AAs : s;
    std::string cookie = std::string(iw::IW_SESSION_COOKIE) + "=" + as.AppID;
    if (!ACookies.empty()) cookie += "; " + ACookies;
    const std::string url = s.Download->GetMapUrl() + "/?" + AQuery + (AQuery.empty() ? "" : "&") +
                            iw::IW_TOKEN_FIELD + "=" + iw::TIWRequestToken::Token(as.Session.get());
    return Client().Get(url, httplib::Headers{{"Cookie", cookie}});
  }

  /// The Content-Disposition header as it goes over the wire (the HTTP
  /// client library would decode it).
  std::string RawDisposition(TDownloadSession& s, const std::string& AQuery) {
    TRawClient raw(Server->GetPort());
    EXPECT_TRUE(raw.Connected);
    const std::string target = s.Download->GetMapUrl() + "/?" + AQuery + "&" + iw::IW_TOKEN_FIELD + "=" +
                               iw::TIWRequestToken::Token(s.Session.get());
    // Asks the server to close the connection after the answer, so reading has a definite end.
    raw.Send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: " + iw::IW_SESSION_COOKIE + "=" +
             s.AppID + "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(raw.ReadAnswer(), 200);
    const std::string name = "Content-Disposition: ";
    const std::size_t at = raw.Head.find(name);
    if (at == std::string::npos) return "";
    // The header's name and separator take 21 characters, so the value starts at at + 21 and runs
    // to the next line break. A missing header has already returned an empty text.
    return raw.Head.substr(at + name.size(), raw.Head.find("\r\n", at) - at - name.size());
  }

  // Counts the entries still waiting to be fetched; the tests use it to see whether a request
  // consumed one.
  int Files(TDownloadSession& s) { return s.Download->GetInternalMapFileList()->GetCount(); }

  // Holds pointers so that the references returned by Open stay valid when the vector grows;
  // several tests keep two sessions at once.
  std::vector<std::unique_ptr<TDownloadSession>> Sessions;
};

TEST_F(DownloadHandlerTest, FileIsStreamedOnceWithTypeNameAndCookie) {
  TDownloadSession& s = Open();
  // The length is explicit because of the NUL: 8 characters, the bytes 00, 01 and FF, then 7 more
  // make 18. A body cut at the NUL or converted as text would fail the comparison.
  const std::string bytes("%PDF-1.4\0\x01\xff binary", 18);
  const std::string uid = Register(s, ServerFile("report.pdf", bytes));
  auto res = Fetch(s, "fid=" + uid);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, bytes);
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/pdf");
  EXPECT_EQ(res->get_header_value("Content-Disposition"), "attachment;filename=report.pdf");
  EXPECT_THAT(res->get_header_value("Set-Cookie"), StartsWith("fileDownload=true; Path=/; Expires="));
  EXPECT_EQ(Files(s), 0) << "a file is handed out once";

  auto again = Fetch(s, "fid=" + uid);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 404);
  // The id was valid a moment ago, but once served it is answered like one that never existed.
  EXPECT_EQ(again->body, "Detected hacking attempt on file request!");
  EXPECT_TRUE(again->get_header_value("Content-Disposition").empty());
}

TEST_F(DownloadHandlerTest, ContentTypeAndOfferedName) {
  TDownloadSession& s = Open();
  TDownloadSession& fox = Open(kFirefox);
  const std::string file = ServerFile("data.bin", "abc");
  const std::string plain = ServerFile("README", "abc");
  // Sets a type for .csv alone and leaves AType untouched otherwise, so the remaining cases show
  // the component's own choice.
  auto custom = [](rtl::TObject*, const std::string& AFileName, std::string& AType) {
    if (rtl::ExtractFileExt(AFileName) == ".csv") AType = "text/csv; charset=utf-8";
  };
  fox.Download->SetOnGetContentType(TIWZQJQDownloadGetContentTypeEvent(custom));
  s.Download->SetOnGetContentType(TIWZQJQDownloadGetContentTypeEvent(custom));
  struct Case {
    bool firefox;
    // The type follows the offered name, not the file on disk: data.bin offered as Picture.png is
    // image/png. Without an offered name the server's name is used, and README, having no
    // extension, becomes application/octet-stream. Folders are cut from the name, and line breaks
    // turn into %0D%0A, so a name cannot start a header of its own. Firefox gets the filename*
    // form with its charset.
    std::string server, browser, type, disposition;
  } cases[] = {
      {false, file, "Picture.png", "image/png", "attachment;filename=Picture.png"},
      {false, file, "Customers.csv", "text/csv; charset=utf-8", "attachment;filename=Customers.csv"},
      {false, plain, "", "application/octet-stream", "attachment;filename=README"},
      {false, file, "sub/dir/Name.txt", "text/plain", "attachment;filename=Name.txt"},
      {false, file, "\xc3\x84pfel & Birnen.png", "image/png", "attachment;filename=%C3%84pfel%20%26%20Birnen.png"},
      {false, file, "a \"b\";\r\nSet-Cookie: x=1.txt", "text/plain",
       "attachment;filename=a%20%22b%22%3B%0D%0ASet-Cookie%3A%20x%3D1.txt"},
      {true, file, "\xc3\x84pfel & Birnen.png", "image/png",
       "attachment;filename*=UTF-8''%C3%84pfel%20%26%20Birnen.png"},
      {true, file, "report 1.pdf", "application/pdf", "attachment;filename*=UTF-8''report%201.pdf"},
  };
  for (const auto& c : cases) {
    TDownloadSession& at = c.firefox ? fox : s;
    auto res = Fetch(at, "fid=" + Register(at, c.server, c.browser));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << c.browser;
    EXPECT_EQ(res->body, "abc") << c.browser;
    EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << c.browser;
    // The fetch above consumed its id, so the raw request needs a fresh registration of the same
    // file.
    EXPECT_EQ(RawDisposition(at, "fid=" + Register(at, c.server, c.browser)), c.disposition) << c.browser;
  }
}

TEST_F(DownloadHandlerTest, RequestsThatNameNoFile) {
  TDownloadSession& s = Open();
  // Nothing registered yet.
  auto none = Fetch(s, "fid=0123");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->status, 404);
  // Before anything is registered an unknown id gets the general refusal; once a.txt is in the
  // list, the unknown ids below get the other text.
  EXPECT_EQ(none->body, "The file can not be returned by server!");
  const std::string uid = Register(s, ServerFile("a.txt", "abc"));
  struct Case {
    std::string query, body;
  } cases[] = {
      {"", "The file can not be returned by server!"},
      {"fid=", "The file can not be returned by server!"},
      {"fid=" + rtl::LowerCase(uid), "Detected hacking attempt on file request!"},
      {"fid=nope", "Detected hacking attempt on file request!"},
  };
  // A missing or empty fid counts as no file named, while an id that is not in the list counts as
  // a forged one. Ids are matched with their case, so the lower-cased one is refused.
  for (const auto& c : cases) {
    auto res = Fetch(s, c.query);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404) << c.query;
    EXPECT_EQ(res->body, c.body) << c.query;
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/plain; charset=utf-8");
  }
  EXPECT_EQ(Files(s), 1) << "refused requests change nothing";
  // The right id still works after four refusals, so a wrong guess does not use up the entry.
  auto ok = Fetch(s, "fid=" + uid);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->body, "abc");
}

TEST_F(DownloadHandlerTest, PostedRequestFindsTheIdInTheQuery) {
  TDownloadSession& s = Open();
  s.Download->GetJQDownloadOptions()->SetHttpMethod(jqfdhmPOST);
  const std::string uid = Register(s, ServerFile("a.txt", "abc"));
  // The form body carries just a report field; the id and the token travel in the query, where the
  // action has to look even for a POST.
  auto res = Client().Post(s.Download->GetMapUrl() + "/?fid=" + uid + "&" + iw::IW_TOKEN_FIELD + "=" +
                               iw::TIWRequestToken::Token(s.Session.get()),
                           httplib::Headers{{"Cookie", std::string(iw::IW_SESSION_COOKIE) + "=" + s.AppID}},
                           "report=1", "application/x-www-form-urlencoded");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->body, "abc");
  EXPECT_EQ(Files(s), 0);
}

TEST_F(DownloadHandlerTest, AOneShotIdServesOnceWhateverTheRequestSays) {
  TDownloadSession& s = Open();
  const std::string file = ServerFile("a.txt", "abc");
  // What the request says of its browser or of the completion cookie never
  // keeps a served file for another request.
  const std::pair<std::string, std::string> requests[] = {
      {"&android=true", ""}, {"&android=true", "fileDownload=true"}, {"&android=1", "fileDownload=false"}};
  for (const auto& [extra, cookies] : requests) {
    SCOPED_TRACE(extra + " " + cookies);
    // Every round needs a new id because the previous one is spent. The file on disk stays and can
    // be registered again.
    const std::string uid = Register(s, file);
    auto first = Fetch(s, "fid=" + uid + extra, cookies);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->body, "abc");
    EXPECT_EQ(Files(s), 0);
    // Repeats the identical request, flags and cookie included, to show that neither brings the
    // entry back.
    auto second = Fetch(s, "fid=" + uid + extra, cookies);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 404);
    EXPECT_NE(second->body, "abc");
  }
}

TEST_F(DownloadHandlerTest, MissingFileIsRemovedAndItsPathStaysOnTheServer) {
  TDownloadSession& s = Open();
  // Neither the folder nor the file is ever created, so the failure comes when the file is
  // fetched, not when it is registered.
  const std::string missing = (Root / "www" / "gone" / "secret-report.pdf").string();
  const std::string uid = Register(s, missing, "Report.pdf");
  auto res = Fetch(s, "fid=" + uid);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
  EXPECT_EQ(res->body, "The file can not be returned by server!");
  // The word occurs only in the server's path, not in the offered name, so finding it would mean
  // that the path had reached the browser.
  EXPECT_THAT(res->body, Not(HasSubstr("secret")));
  EXPECT_TRUE(res->get_header_value("Content-Disposition").empty());
  EXPECT_TRUE(res->get_header_value("Set-Cookie").empty()) << "no success cookie for a failure";
  // A failed fetch also spends the entry.
  EXPECT_EQ(Files(s), 0);
}

TEST_F(DownloadHandlerTest, AnotherSessionIsRefused) {
  TDownloadSession& s = Open();
  TDownloadSession& other = Open();
  const std::string uid = Register(s, ServerFile("a.txt", "abc"));
  // The id is right and the caller's session is valid, but the two do not belong together: the
  // answer is 403 and the owner's entry stays.
  auto res = Fetch(s, "fid=" + uid, "", &other);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 403);
  EXPECT_EQ(res->body, "Forbidden");
  EXPECT_EQ(Files(s), 1);
  // Without the request token the file is not handed out either.
  auto bare = Client().Get(s.Download->GetMapUrl() + "/?fid=" + uid,
                           httplib::Headers{{"Cookie", std::string(iw::IW_SESSION_COOKIE) + "=" + s.AppID}});
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->status, 403);
  EXPECT_NE(bare->body, "abc");
  EXPECT_EQ(Files(s), 1);
  // The owner can still fetch the file after both refusals.
  auto own = Fetch(s, "fid=" + uid);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->body, "abc");
}

/// The names of the files in a folder, sorted.
std::vector<std::string> FolderFiles(const std::string& ADir) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error code overload yields an empty range when the folder cannot be opened, so a missing
  // folder counts as having no files instead of throwing.
  for (const auto& e : std::filesystem::directory_iterator(ADir, ec)) names.push_back(e.path().filename().string());
  // Directory order is unspecified, so sorting is what makes the lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(DownloadHandlerTest, ASessionsFileCountsUntilFetchedAndAFullQuotaWritesNothing) {
  TDownloadSession& s = Open();
  // ZQWriteCacheFile takes no session argument, so the session has to be bound before it is
  // called.
  iw::gSetWebApplicationThreadVar(s.Session.get());
  const std::string dir = s.Session->GetUserCacheDir();
  // Usage is measured relative to these starting values, so the test does not assume that a fresh
  // session has used nothing.
  const std::int64_t usedBefore = iw::TIWDiskQuota::SessionUsed(*s.Session);
  const int filesBefore = iw::TIWDiskQuota::SessionFiles(*s.Session);
  const std::string csv(24 * 1024, 'x');
  const std::string file = ZQWriteCacheFile(".csv", "customers", csv);
  // One file under its own name (no empty temporary beside it), counted.
  EXPECT_EQ(FolderFiles(dir), std::vector<std::string>{std::filesystem::path(file).filename().string()});
  EXPECT_EQ(iw::TIWDiskQuota::SessionUsed(*s.Session), usedBefore + static_cast<std::int64_t>(csv.size()));
  EXPECT_EQ(iw::TIWDiskQuota::SessionFiles(*s.Session), filesBefore + 1);
  // The last argument marks the file for deletion after the fetch. Register leaves it out, which
  // is why its files survive on disk.
  s.Download->jsDownloadFileName(file, "Customers.csv", true);
  const std::string uid = s.Download->GetInternalMapFileList()->GetItem(0)->UID;
  iw::gSetWebApplicationThreadVar(nullptr);

  auto res = Fetch(s, "fid=" + uid);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, csv);
  EXPECT_TRUE(FolderFiles(dir).empty()) << "a one-shot file goes once handed out";
  EXPECT_EQ(iw::TIWDiskQuota::SessionUsed(*s.Session), usedBefore);
  EXPECT_EQ(iw::TIWDiskQuota::SessionFiles(*s.Session), filesBefore);

  // With the server's quota full, asking again and again writes nothing.
  Controller->SetTotalDiskQuota(iw::TIWDiskQuota::TotalUsed() + 100);
  iw::gSetWebApplicationThreadVar(s.Session.get());
  // Just 100 bytes are free and the text has 24,576, so every attempt has to fail. Twenty rounds
  // would reveal files or counts that pile up with each failure.
  for (int i = 0; i < 20; ++i) {
    try {
      ZQWriteCacheFile(".csv", "customers", csv);
      ADD_FAILURE() << "written beyond the quota";
    } catch (const iw::EIWDiskQuota& e) {
      EXPECT_THAT(e.what(), HasSubstr("disk quota"));
    }
  }
  iw::gSetWebApplicationThreadVar(nullptr);
  // A refused write leaves neither a partial file in the folder nor anything in the session's
  // counts.
  EXPECT_TRUE(FolderFiles(dir).empty());
  EXPECT_EQ(iw::TIWDiskQuota::SessionUsed(*s.Session), usedBefore);
  EXPECT_EQ(iw::TIWDiskQuota::SessionFiles(*s.Session), filesBefore);
  // The session's own file quota bounds the files it may create, empty or not.
  Controller->SetTotalDiskQuota(0);
  // Leaves room for exactly one more file. The total quota was set to 0 just before, and the
  // creation below still has to succeed, so 0 does not mean that no space is left.
  Controller->SetSessionFileQuota(filesBefore + 1);
  iw::gSetWebApplicationThreadVar(s.Session.get());
  const std::string kept = ZQNewCacheFile(".png", "signature");
  // The first file is empty but already takes the last place, so the limit works on the number of
  // files, not on their bytes.
  EXPECT_THROW(ZQNewCacheFile(".png", "signature"), iw::EIWDiskQuota);
  iw::gSetWebApplicationThreadVar(nullptr);
  EXPECT_EQ(FolderFiles(dir), std::vector<std::string>{std::filesystem::path(kept).filename().string()});
}

}  // namespace
