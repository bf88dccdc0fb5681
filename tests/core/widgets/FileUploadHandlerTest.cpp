// The upload's "Upload" action on loopback, in the page's own session: raw
// and multipart bodies stored byte-exact, where the name comes from, the
// refused content types and lengths, duplicates, names and links that would
// lead out of the folder, the widget's limits checked again, the server's
// body limit and quotas, the folder the UploadPath names, the answers of
// Internet Explorer, and requests the upload must not take.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/json/IWZQJSSuperObject.h"
#include "core/framework/options/IWZQPicture.h"
#include "core/widgets/IWZQJQFileUpload.h"
#include "platform/web/IWDiskQuota.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWRequestToken.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_uploadhandler {

using namespace zq;
namespace fs = std::filesystem;

/// One part of a multipart body written by hand.
struct TPart {
  std::string Name;
  std::string FileName;  // "" for a text field
  std::string Data;
};

// Builds the body exactly as it goes over the wire, without escaping names or data. A part with an
// empty FileName gets neither a filename nor a Content-Type, which makes it a text field. A
// preamble must bring its own CRLF, since the first boundary follows it directly.
std::string Multipart(const std::vector<TPart>& AParts, const std::string& ABoundary = "XyZ0b0undary",
                      const std::string& APreamble = "") {
  std::string body = APreamble;
  for (const TPart& p : AParts) {
    body += "--" + ABoundary + "\r\nContent-Disposition: form-data; name=\"" + p.Name + "\"";
    if (!p.FileName.empty()) body += "; filename=\"" + p.FileName + "\"\r\nContent-Type: application/octet-stream";
    // The CRLF after the data belongs to the next boundary line, so a file stored byte-exact must
    // not end with it.
    body += "\r\n\r\n" + p.Data + "\r\n";
  }
  return body + "--" + ABoundary + "--\r\n";
}

std::string ReadFile(const fs::path& APath) {
  // Binary mode prevents any translation of line ends. A file that can't be opened reads as an
  // empty string, so a comparison with expected data fails instead of throwing.
  std::ifstream in(APath, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Every byte value once, and the bytes a multipart parser is fondest of.
std::string AllBytes() {
  std::string bytes;
  // The counter is an int because a char can't hold 256 and the loop would not end.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  // The tail looks like a boundary line but ends in a capital Y, where the real boundary has a
  // small one. A parser that ignores case would cut the data there.
  return bytes + "\r\n--XyZ0b0undarY\r\n\r\n--\r\n";
}

const std::string kRaw = "application/octet-stream";
const std::string kMultipart = "multipart/form-data; boundary=XyZ0b0undary";

/// What the upload answered.
struct TReply {
  // Stays 0 when no HTTP answer arrives at all.
  int Status = 0;
  std::string Body;
  std::string Type;
  /// The reason of a refusal ("" for success).
  std::string Reason() const {
    // A body that parses to no object gives "" as well, so an empty reason alone doesn't prove
    // success. Tests that expect success compare Body with kSuccess.
    ISuperObject o = SO(Body);
    return o && o->AsObject() ? o->GetS("reason") : std::string();
  }
};

// Client and server share one process: requests travel over HTTP, while Session, Form and Upload
// are the server's own objects, which tests configure and inspect directly. Start() is not part of
// SetUp() because some tests change Settings or the Controller's quotas first, and those changes
// must come before the server runs.
class UploadHandlerTest : public iwtest::WebServerTest {
 protected:
  void SetUp() override {
    WebServerTest::SetUp();
    IWZQJQMappingInitialize();
  }

  /// Starts the server, a session and its form with the upload "Upload1".
  void Start(const std::string& AUserAgent = "") {
    StartServer();
    // The session is opened by a real request, and only then can its object be looked up by the id
    // from the cookie.
    AppID = NewSessionAs(AUserAgent);
    Session = iw::GSessions().LookUp(AppID);
    ASSERT_TRUE(Session);
    // The form and upload are built on the test's thread, which has no session of its own, so one
    // is bound until Start() returns.
    Bound bind(Session.get());
    Form = rtl::Create<iw::TIWAppForm>(*Session);
    Form->SetName("MainForm");
    Upload = rtl::Create<TIWZQJQFileUpload>(Form);
    Upload->SetName("Upload1");
    Upload->SetParent(Form);
    // Kept as a string, so a test can still post to the address after the upload has been freed.
    Url = Upload->GetServerActionUrl();
    // Tests append file names directly, as in Folder + "bytes.bin", so the path must end with a
    // slash.
    Folder = Session->GetUserCacheDir();
  }

  void TearDown() override {
    // Form is null when a test ends before Start() has built it. Otherwise it is freed with its
    // session bound, before the session pointer is dropped and the server fixture is torn down.
    if (Form) {
      Bound bind(Session.get());
      Form->Free();
    }
    Session.reset();
    WebServerTest::TearDown();
  }

  /// Binds a session to the test's thread for as long as it lives.
  struct Bound {
    explicit Bound(iw::TIWApplication* ASession) { iw::gSetWebApplicationThreadVar(ASession); }
    // Clears the thread's session instead of restoring an earlier one, so two Bound objects must
    // not be nested: the inner one would leave the outer scope without a session.
    ~Bound() { iw::gSetWebApplicationThreadVar(nullptr); }
  };

  std::string NewSessionAs(const std::string& AUserAgent) {
    httplib::Headers headers;
    // The user agent is given only here, with the request that opens the session. Send() adds
    // none, so a test of browser-dependent answers relies on what the session keeps from this
    // request.
    if (!AUserAgent.empty()) headers.insert({"User-Agent", AUserAgent});
    auto res = Client().Get("/", headers);
    EXPECT_TRUE(res);
    return iwtest::SessionCookie(res);
  }

  /// Posts a body to the upload as the page's script does (cookie and token).
  TReply Send(const std::string& ABody, const std::string& AType, const std::string& AQuery = "",
              httplib::Headers AHeaders = {}, const std::string& AAppID = "", const std::string& AToken = "") {
    // An empty id or token stands for the test's own session. To post as another session, a test
    // passes both.
    httplib::Headers headers = iwtest::CookieHeader(AAppID.empty() ? AppID : AAppID);
    headers.insert({iw::IW_TOKEN_HEADER, AToken.empty() ? Session->GetRequestToken() : AToken});
    // The header collection is a multimap, so this adds to the cookie and token and doesn't
    // replace them.
    headers.insert(AHeaders.begin(), AHeaders.end());
    auto res = Client().Post(Url + AQuery, headers, ABody, AType);
    TReply reply;
    if (!res) return reply;
    reply.Status = res->status;
    reply.Body = res->body;
    reply.Type = res->get_header_value("Content-Type");
    return reply;
  }
  TReply SendRaw(const std::string& ABody, const std::string& AName) {
    // The name is encoded for the query, so characters such as "&", "=" or a NUL reach the server
    // as part of the name.
    return Send(ABody, kRaw, "?qqfile=" + iw::HTTPEncode(AName));
  }

  std::string AppID, Url, Folder;
  iw::TIWApplicationPtr Session;
  iw::TIWAppForm* Form = nullptr;
  TIWZQJQFileUpload* Upload = nullptr;
};

// Compared as exact text. The key has no quotes here, while refusals write "success" with quotes.
constexpr const char* kSuccess = "{success:true}";

TEST_F(UploadHandlerTest, ARawUploadIsStoredByteExact) {
  Start();
  const TReply r = SendRaw(AllBytes(), "bytes.bin");
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, kSuccess);
  EXPECT_EQ(r.Type, "application/json");
  EXPECT_EQ(ReadFile(Folder + "bytes.bin"), AllBytes());
  // Each stored file is one line of the list, with the name before the equals sign and the full
  // path after it.
  EXPECT_EQ(Upload->GetFileNames()->GetText(), "bytes.bin=" + Folder + "bytes.bin\r\n");
}

TEST_F(UploadHandlerTest, AnyStoredNameRoundTripsThroughTheStoredFilesList) {
  Start();
  // The names use the list's own special characters: "=" separates name and path, and "%" starts
  // an escape. "a%3Db.txt" is what "a=b.txt" looks like once escaped, so the two stay apart only
  // if "%" is escaped as well.
  const std::string names[] = {"a=b.txt", "x&y=z.txt", "100%.txt", "a%3Db.txt", "=.txt", "plain.txt"};
  for (const std::string& name : names) EXPECT_EQ(SendRaw("data of " + name, name).Body, kSuccess) << name;
  // Stored again: the entry of the name points at its file, no second one.
  Upload->GetJQFileUploadOptions()->SetCanOverrideFile(true);
  EXPECT_EQ(SendRaw("again", "a=b.txt").Body, kSuccess);
  rtl::TStrings* list = Upload->GetFileNames();
  // Seven uploads succeeded but only six names are different. The loop pairs list entries with the
  // array by position, so entries must stay in upload order, and the ASSERT keeps the index inside
  // the array.
  ASSERT_EQ(list->GetCount(), static_cast<int>(std::size(names)));
  for (int i = 0; i < list->GetCount(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(ZQFileUploadNameOfList(list->GetNames(i)), names[i]);
    EXPECT_EQ(list->GetValueFromIndex(i), Folder + names[i]);
  }
  // Only the name is escaped; the path after the separator stays as it is on disk. The name stored
  // twice keeps its first place in the list.
  EXPECT_EQ(list->Get(0), "a%3Db.txt=" + Folder + "a=b.txt");
  // Names no upload stores (line breaks) still stay one line of the list.
  for (const std::string& name : {std::string("two\r\nlines=x"), std::string("%41"), std::string("tab\t&")}) {
    const std::string entry = ZQFileUploadListName(name);
    EXPECT_EQ(entry.find_first_of("=\r\n"), std::string::npos) << entry;
    EXPECT_EQ(ZQFileUploadNameOfList(entry), name);
  }
}

TEST_F(UploadHandlerTest, AnUploadedPageOrScriptIsServedToItsSessionAsADownloadOnly) {
  IWZQPictureInitialize();
  Start();
  struct TCase {
    std::string Name;
    bool Shown;  // rendered by the browser; otherwise an attachment
  } cases[] = {{"page.html", false}, {"drawing.svg", false}, {"code.js", false},
               {"notes.txt", false}, {"photo.png", true},    {"photo.jpg", true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every file gets the same script text, even the two pictures, so the different answers below
    // can only come from the name.
    ASSERT_EQ(SendRaw("<script>alert(document.cookie)</script>", c.Name).Body, kSuccess);
    auto res = Client().Get("/userimgcache/" + Session->GetID() + "/" + c.Name, iwtest::CookieHeader(AppID));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // Tells the browser to keep to the declared type, so the script text inside "photo.png" isn't
    // interpreted as a page.
    EXPECT_EQ(res->get_header_value("X-Content-Type-Options"), "nosniff");
    // A missing header reads as "", so for pictures this checks that no Content-Disposition is
    // sent.
    EXPECT_EQ(res->get_header_value("Content-Disposition"), c.Shown ? "" : "attachment");
  }
}

TEST_F(UploadHandlerTest, TheNameComesFromTheFieldThenTheQueryThenTheHeader) {
  Start();
  struct TCase {
    const char* What;
    std::string Body, Type, Query;
    httplib::Headers Headers;
    std::string Stored;
  } cases[] = {
      {"field beats query and header",
       Multipart({{"qqfile", "", "field.txt"}, {"upload", "part.txt", "F1"}}), kMultipart, "?qqfile=query.txt",
       {{"X-File-Name", "header.txt"}}, "field.txt"},
      {"query beats header", "F2", kRaw, "?qqfile=query.txt", {{"X-File-Name", "header.txt"}}, "query.txt"},
      // The HTTP layer hands over header values percent-decoded.
      {"the header", "F3", kRaw, "", {{"X-File-Name", "a%20b.txt"}}, "a b.txt"},
      {"the part's own name last", Multipart({{"upload", "part.txt", "F4"}}), kMultipart, "", {}, "part.txt"},
  };
  // The data of the cases is F1 to F4 in table order, which ties each stored name to its own
  // request. A case inserted in the middle needs the later ones renumbered.
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TReply r = Send(c.Body, c.Type, c.Query, c.Headers);
    EXPECT_EQ(r.Body, kSuccess);
    EXPECT_EQ(ReadFile(Folder + c.Stored), "F" + std::to_string(++n));
  }
  // Four requests leave four entries, so none of the names that lost was listed as well.
  EXPECT_EQ(Upload->GetFileNames()->GetCount(), 4);
}

TEST_F(UploadHandlerTest, AMultipartBodyStoresOnlyTheFilesBytes) {
  Start();
  // These bytes contain CRLFs and a near copy of the boundary, so a parser that searches loosely
  // would store a shorter file.
  const std::string data = AllBytes();
  // Here "qqfile" carries a file name and is therefore the file part itself. In the test of name
  // sources the same field is plain text and only names the file.
  struct TCase {
    const char* What;
    std::string Body;
    std::string Stored;
  } cases[] = {
      {"the browser's fake path", Multipart({{"qqfile", "C:\\fakepath\\report.pdf", data}}), "report.pdf"},
      {"a text part after the file, and a preamble",
       Multipart({{"qqfile", "second.bin", data}, {"note", "", "not the file"}}, "XyZ0b0undary",
                 "preamble\r\n"),
       "second.bin"},
      {"the part of the input name beats an earlier file",
       Multipart({{"other", "other.bin", "not this one"}, {"qqfile", "third.bin", data}}), "third.bin"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TReply r = Send(c.Body, kMultipart);
    EXPECT_EQ(r.Body, kSuccess);
    EXPECT_EQ(ReadFile(Folder + c.Stored), data);
  }
  // The part that was passed over is dropped, not stored under its own name.
  EXPECT_FALSE(fs::exists(Folder + "other.bin"));
  EXPECT_EQ(Upload->GetFileNames()->GetCount(), 3);
}

TEST_F(UploadHandlerTest, ContentTypesAndLengthsThatAreRefused) {
  Start();
  // All cases but the last offer a name, in the query or in the part, so their refusal has to come
  // from the length, the type or the parts.
  struct TCase {
    const char* What;
    std::string Body, Type, Query, Reason;
  } cases[] = {
      {"nothing sent", "", kRaw, "?qqfile=a.txt", "Invalid ContentLength!"},
      {"a raw type with a parameter", "x", "application/octet-stream; charset=utf-8", "?qqfile=a.txt",
       "Invalid ContentType: \"application/octet-stream; charset=utf-8\"!"},
      {"no blank after the semicolon", Multipart({{"qqfile", "a.txt", "x"}}), "multipart/form-data;boundary=XyZ0b0undary",
       "", "Invalid ContentType: \"multipart/form-data;boundary=XyZ0b0undary\"!"},
      {"another type", "x", "text/plain", "?qqfile=a.txt", "Invalid ContentType: \"text/plain\"!"},
      {"a form without a file part", Multipart({{"note", "", "text"}}), kMultipart, "?qqfile=a.txt",
       "Invalid multipart/form-data content!"},
      {"no name anywhere", "x", kRaw, "", "Unspecified Filename!"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TReply r = Send(c.Body, c.Type, c.Query);
    // The upload's own refusals travel as status 200 with a reason in JSON. Error statuses come
    // from the layers in front of it.
    EXPECT_EQ(r.Status, 200);
    EXPECT_EQ(r.Type, "application/json");
    EXPECT_EQ(r.Reason(), c.Reason) << r.Body;
    EXPECT_THAT(r.Body, HasSubstr("\"success\":false"));
  }
  // A body the web layer cannot take apart never reaches the upload.
  EXPECT_EQ(Send("no parts here", kMultipart, "?qqfile=a.txt").Status, 400);
  // is_empty throws for a missing folder, so this also requires the folder to exist.
  EXPECT_TRUE(fs::is_empty(Folder));
  EXPECT_EQ(Upload->GetFileNames()->GetCount(), 0);
  // OnGetFileName may give the name.
  Upload->SetOnGetFileName(TIWZQJQFileUploadGetFileNameEvent([](rtl::TObject*, std::string&, std::string& AName) {
    if (AName.empty()) AName = "given.txt";
  }));
  EXPECT_EQ(Send("x", kRaw).Body, kSuccess);
  EXPECT_EQ(ReadFile(Folder + "given.txt"), "x");
}

TEST_F(UploadHandlerTest, ADuplicateNeedsCanOverrideFile) {
  Start();
  EXPECT_EQ(SendRaw("first", "dup.txt").Body, kSuccess);
  EXPECT_EQ(SendRaw("second", "dup.txt").Reason(), "Filename \"dup.txt\" already exists in upload folder!");
  EXPECT_EQ(ReadFile(Folder + "dup.txt"), "first");
  // Set on the widget here and through its options object in the round-trip test; either way has
  // to take effect.
  Upload->SetCanOverrideFile(true);
  EXPECT_EQ(SendRaw("third", "dup.txt").Body, kSuccess);
  EXPECT_EQ(ReadFile(Folder + "dup.txt"), "third");
  // Replacing the file updates its entry and adds no second one.
  EXPECT_EQ(Upload->GetFileNames()->GetText(), "dup.txt=" + Folder + "dup.txt\r\n");
  // Nothing of the writing is left beside the file.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(Folder)) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(UploadHandlerTest, NamesAndLinksWriteNothingOutsideTheFolder) {
  Start();
  const fs::path outside = Root / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "target.txt") << "keep";
  // The link lies inside the folder, so its name alone looks harmless, but writing through it
  // would change a file outside.
  fs::create_symlink(outside / "target.txt", Folder + "link.txt");
  // A name is first cut down to what follows its last slash or backslash and then judged:
  // "a/../../n3.txt" becomes "n3.txt", and "dir/" leaves nothing and counts as unspecified. ".."
  // contains no separator, so it survives the cut and is refused by name.
  struct TCase {
    const char* What;
    // The NUL case passes its length, 7, because a string built from the bare literal would end
    // after "a". Control characters appear as "?" in the reason.
    std::string Name;
    std::string Stored;  // "" when refused
    std::string Reason;
  } cases[] = {
      {"a parent step", "../n1.txt", "n1.txt", ""},
      {"an absolute path", "/etc/n2.txt", "n2.txt", ""},
      {"steps inside a path", "a/../../n3.txt", "n3.txt", ""},
      {"a Windows path", "..\\..\\n4.txt", "n4.txt", ""},
      {"the parent itself", "..", "", "Filename \"..\" is not allowed!"},
      {"the folder itself", ".", "", "Filename \".\" is not allowed!"},
      {"a NUL", std::string("a\0b.txt", 7), "", "Filename \"a?b.txt\" is not allowed!"},
      {"a control character", "a\x01.txt", "", "Filename \"a?.txt\" is not allowed!"},
      {"only a folder", "dir/", "", "Unspecified Filename!"},
      {"a link leading out", "link.txt", "", "Filename \"link.txt\" is not allowed!"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TReply r = SendRaw("data", c.Name);
    if (c.Stored.empty()) {
      EXPECT_EQ(r.Reason(), c.Reason) << r.Body;
    } else {
      EXPECT_EQ(r.Body, kSuccess);
      EXPECT_EQ(ReadFile(Folder + c.Stored), "data");
    }
  }
  // With overriding on too, the link is refused rather than followed or replaced.
  Upload->SetCanOverrideFile(true);
  EXPECT_EQ(SendRaw("data", "link.txt").Reason(), "Filename \"link.txt\" is not allowed!");
  EXPECT_EQ(ReadFile(outside / "target.txt"), "keep");
  // /etc lies outside Root, so the walk below can't cover it.
  EXPECT_FALSE(fs::exists("/etc/n2.txt"));
  for (const auto& e : fs::recursive_directory_iterator(Root)) {
    // The names meant to be stored all begin with "n", unlike "target.txt" and "link.txt", so such
    // a file in any other folder under Root has escaped.
    if (e.is_regular_file() && e.path().filename().string().starts_with("n")) {
      EXPECT_EQ(e.path().parent_path().string() + "/", Folder) << e.path();
    }
  }
}

TEST_F(UploadHandlerTest, TheWidgetsLimitsAreCheckedAgain) {
  Start();
  TIWZQJQFileUploadOptions* o = Upload->GetJQFileUploadOptions();
  // Extensions may be given with or without the dot and in any case: "b.Pdf" matches ".PDF". The
  // message lists them without the dot but in the case they were given.
  o->GetAllowedExtensions()->Add("txt");
  o->GetAllowedExtensions()->Add(".PDF");
  // Both limits are inclusive: 10 and 3 bytes are stored, 11 and 2 are refused. The messages show
  // 0.1kB for either limit, because sizes this small are not printed as zero.
  o->SetSizeLimit(10);
  o->SetMinSizeLimit(3);
  struct TCase {
    const char* What;
    std::string Name;
    std::string Data;
    std::string Reason;  // "" when stored
  } cases[] = {
      {"allowed", "a.txt", "0123456789", ""},
      {"allowed in other case", "b.Pdf", "012", ""},
      {"another extension", "a.exe", "0123", "a.exe has an invalid extension. Only txt, PDF are allowed."},
      {"no extension", "README", "0123", "README has an invalid extension. Only txt, PDF are allowed."},
      {"too large", "big.txt", "01234567890", "big.txt is too large, maximum file size is 0.1kB."},
      {"too small", "small.txt", "01", "small.txt is too small, minimum file size is 0.1kB."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TReply r = SendRaw(c.Data, c.Name);
    if (c.Reason.empty()) {
      EXPECT_EQ(r.Body, kSuccess);
    } else {
      EXPECT_EQ(r.Reason(), c.Reason);
    }
    // A refused file must not exist, not even in part.
    EXPECT_EQ(fs::exists(Folder + c.Name), c.Reason.empty());
  }
  // With a single extension the message changes from "are allowed" to "is allowed".
  o->GetAllowedExtensions()->Clear();
  o->GetAllowedExtensions()->Add("txt");
  EXPECT_EQ(SendRaw("0123", "c.exe").Reason(), "c.exe has an invalid extension. Only txt is allowed.");
  // An empty file is refused even without a minimum size. It has to be sent as multipart, because
  // an empty raw body is already refused for its length.
  o->SetMinSizeLimit(0);
  EXPECT_EQ(Send(Multipart({{"qqfile", "empty.txt", ""}}), kMultipart).Reason(),
            "empty.txt is empty, please select files again without it.");
}

TEST_F(UploadHandlerTest, ABodyOverTheServersLimitIsAnswered413) {
  // Must be set before Start(), which starts the server. The limit is inclusive: 1024 raw bytes
  // pass and 2000 are refused.
  Settings.MaxBodySize = 1024;
  Start();
  EXPECT_EQ(SendRaw(std::string(1024, 'a'), "fits.bin").Body, kSuccess);
  EXPECT_EQ(SendRaw(std::string(2000, 'a'), "big.bin").Status, 413);
  EXPECT_FALSE(fs::exists(Folder + "big.bin"));
}

TEST_F(UploadHandlerTest, QuotasBoundWhatASessionLeaves) {
  // Both quotas are set before the session is opened: two files and 100 bytes.
  Controller->SetSessionFileQuota(2);
  Controller->SetSessionDiskQuota(100);
  Start();
  // The first file uses 60 of 100 bytes. Another 60 would make 120 and is refused, while 30 fits
  // and makes 90. The single byte of "three.bin" would still fit, so its refusal comes from the
  // file count alone.
  EXPECT_EQ(SendRaw(std::string(60, 'a'), "one.bin").Body, kSuccess);
  EXPECT_THAT(SendRaw(std::string(60, 'b'), "two.bin").Reason(), HasSubstr("disk quota"));
  EXPECT_EQ(SendRaw(std::string(30, 'c'), "two.bin").Body, kSuccess);
  EXPECT_EQ(SendRaw("d", "three.bin").Reason(), "The session's quota of 2 files is used up: nothing was written");
  // Replacing a file makes no new one.
  Upload->SetCanOverrideFile(true);
  EXPECT_EQ(SendRaw(std::string(10, 'e'), "one.bin").Body, kSuccess);
  EXPECT_EQ(iw::TIWDiskQuota::SessionFiles(*Session), 2);
  // The replaced file's bytes are given back: 90 - 60 + 10 = 40.
  EXPECT_EQ(iw::TIWDiskQuota::SessionUsed(*Session), 40);
  EXPECT_FALSE(fs::exists(Folder + "three.bin"));
}

TEST_F(UploadHandlerTest, TheUploadPathNamesTheFolder) {
  Start();
  const std::string content = Controller->GetContentPath();
  // Relative paths, also with a leading backslash, are taken from the content folder, an absolute
  // path is used as it stands, and an empty one means the session's own cache folder. A path that
  // climbs out of the content folder is refused.
  struct TCase {
    std::string Path;
    std::string Folder;  // "" when refused
  } cases[] = {
      {"docs", content + "docs/"},
      {"\\docs", content + "docs/"},
      {"docs\\sub", content + "docs/sub/"},
      {(Root / "abs").string(), (Root / "abs").string() + "/"},
      {"", Folder},
      {"../out", ""},
  };
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    Upload->GetJQFileUploadOptions()->SetUploadPath(c.Path);
    // Each case needs a new name, because the first two paths lead to the same folder and a
    // repeated name would be refused as a duplicate.
    const std::string name = "f" + std::to_string(++n) + ".txt";
    const TReply r = SendRaw("x", name);
    if (c.Folder.empty()) {
      // Only one case is refused, so its path is written out in the expected text.
      EXPECT_EQ(r.Reason(), "UploadPath \"../out\" leaves the content folder!");
      continue;
    }
    EXPECT_EQ(r.Body, kSuccess);
    EXPECT_EQ(ReadFile(c.Folder + name), "x");
    EXPECT_EQ(Upload->GetFileNames()->GetValues(name), c.Folder + name);
  }
}

TEST_F(UploadHandlerTest, InternetExplorerReadsHTMLThatHoldsNoMarkup) {
  Start("Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 6.1; Trident/4.0)");
  const TReply ok = SendRaw("x", "ie.txt");
  EXPECT_EQ(ok.Type, "text/html");
  EXPECT_EQ(ok.Body, kSuccess);
  Upload->GetJQFileUploadOptions()->GetAllowedExtensions()->Add("txt");
  const TReply refused = SendRaw("x", "<img src=x onerror=alert(1)>.exe");
  EXPECT_EQ(refused.Type, "text/html");
  EXPECT_THAT(refused.Body, Not(HasSubstr("<")));
  EXPECT_THAT(refused.Body, HasSubstr("\\u003cimg"));
  EXPECT_EQ(refused.Reason(), "<img src=x onerror=alert(1)>.exe has an invalid extension. Only txt is allowed.");
}

TEST_F(UploadHandlerTest, RequestsTheUploadMustNotTake) {
  Start();
  const std::string other = NewSessionAs("");
  iw::TIWApplicationPtr otherSession = iw::GSessions().LookUp(other);
  // Another session, with its own token: the service refuses it.
  const TReply foreign = Send("x", kRaw, "?qqfile=a.txt", {}, other, otherSession->GetRequestToken());
  EXPECT_EQ(foreign.Status, 403);
  EXPECT_EQ(foreign.Body, "Forbidden");
  // No token: refused.
  auto res = Client().Post(Url + "?qqfile=a.txt", iwtest::CookieHeader(AppID), "x", kRaw);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 403);
  // A GET with the token in the query.
  res = Client().Get(iw::TIWRequestToken::AddToURL(Url + "?qqfile=a.txt", Session.get()), iwtest::CookieHeader(AppID));
  ASSERT_TRUE(res);
  EXPECT_THAT(res->body, HasSubstr("Uploads are accepted as POST requests only!"));
  // A disabled or hidden upload takes nothing, as it runs no events.
  Upload->SetEnabled(false);
  EXPECT_EQ(SendRaw("x", "a.txt").Reason(), "Upload refused: \"Upload1\" is not visible or not enabled!");
  Upload->SetEnabled(true);
  Upload->SetVisible(false);
  EXPECT_EQ(SendRaw("x", "a.txt").Reason(), "Upload refused: \"Upload1\" is not visible or not enabled!");
  EXPECT_TRUE(fs::is_empty(Folder));
  // Freed, the upload's URL is gone.
  {
    // Freed on the test's thread with the session bound, as TearDown() does for the form.
    Bound bind(Session.get());
    Upload->Free();
    Upload = nullptr;
  }
  EXPECT_EQ(Send("x", kRaw, "?qqfile=a.txt").Status, 500);
}

TEST_F(UploadHandlerTest, OfTwoRacingUploadsOfOneNameOnlyOneWins) {
  // Several workers are needed for the two posts to be handled at the same time.
  Settings.MinWorkers = 4;
  Start();
  // A second session whose upload stores into the same folder.
  const std::string shared = (Root / "shared").string();
  Upload->GetJQFileUploadOptions()->SetUploadPath(shared);
  const std::string otherID = NewSessionAs("");
  iw::TIWApplicationPtr other = iw::GSessions().LookUp(otherID);
  iw::TIWAppForm* otherForm = nullptr;
  std::string otherUrl;
  {
    // The second form belongs to the other session, so that one is bound while it is built. The
    // block ends the binding before the race starts.
    Bound bind(other.get());
    otherForm = rtl::Create<iw::TIWAppForm>(*other);
    auto* u = rtl::Create<TIWZQJQFileUpload>(otherForm);
    u->SetName("Upload1");
    u->SetParent(otherForm);
    u->GetJQFileUploadOptions()->SetUploadPath(shared);
    otherUrl = u->GetServerActionUrl();
  }
  // Send() posts only to the fixture's own Url, so the race needs a function that takes address,
  // session and token. The names used here need no encoding.
  auto post = [this](const std::string& AUrl, const std::string& AAppID, const std::string& AToken,
                     const std::string& AName, const std::string& AData) {
    httplib::Headers headers = iwtest::CookieHeader(AAppID);
    headers.insert({iw::IW_TOKEN_HEADER, AToken});
    auto res = Client().Post(AUrl + "?qqfile=" + AName, headers, AData, kRaw);
    return res ? res->body : std::string();
  };
  // One round may happen to run without overlapping, so twenty are run, each with a new name that
  // neither side has stored yet.
  for (int i = 0; i < 20; ++i) {
    const std::string name = "race" + std::to_string(i) + ".txt";
    // The async policy gives each post its own thread; the default policy could defer both and run
    // them one after the other. The tokens are read on the test's thread before the posts begin.
    auto a = std::async(std::launch::async, post, Url, AppID, Session->GetRequestToken(), name, "mine");
    auto b = std::async(std::launch::async, post, otherUrl, otherID, other->GetRequestToken(), name, "theirs");
    const std::string ra = a.get(), rb = b.get();
    EXPECT_EQ((ra == kSuccess) + (rb == kSuccess), 1) << ra << " " << rb;
    // The content must be the winner's: a loser that was refused but had still written would show
    // here.
    EXPECT_EQ(ReadFile(shared + "/" + name), ra == kSuccess ? "mine" : "theirs");
  }
  // TearDown() knows only the fixture's own form, so this one is freed here, with its session
  // bound and while "other" still holds that session.
  Bound bind(other.get());
  otherForm->Free();
}

}  // namespace zqtest_uploadhandler
