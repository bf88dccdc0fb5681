// The webcam's two data URLs on loopback, in the page's own session: where a
// saved picture goes and under which name, what is listed and reported, the
// posts a save refuses (not asked for, not the format's picture, too large),
// the snapshots that never reach the image, and the requests of another
// session, of a disabled webcam and of a freed one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "components/rich/IWZQJQImage.h"
#include "components/rich/IWZQJQWebCam.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQPicture.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/vcl/ImageCodecs.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWRequestToken.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;

namespace zqtest_webcamhandler {

using namespace zq;
namespace fs = std::filesystem;

std::string Bytes(const rtl::TBytes& ABytes) { return std::string(ABytes.begin(), ABytes.end()); }
const std::string kJpeg = Bytes(vcl::EncodeJpeg(vcl::TRaster(32, 24, {10, 20, 30, 255}), 80));
const std::string kPng = Bytes(vcl::EncodePng(vcl::TRaster(32, 24, {10, 20, 30, 255}), false));

std::string ReadFile(const fs::path& APath) {
  std::ifstream in(APath, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The files below a folder, by full path.
std::vector<std::string> FilesIn(const fs::path& AFolder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(AFolder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file()) out.push_back(it->path().string());
  return out;
}

struct TReply {
  int Status = 0;
  std::string Body;
  std::string Type;
};

class WebCamHandlerTest : public iwtest::SessionFormTest {
 protected:
  void SetUp() override {
    IWZQJQMappingInitialize();
    SessionFormTest::SetUp();
    Bound bind(Session.get());
    Cam = NewCam(*Form);
    Img = rtl::Create<TIWZQJQImage>(Form);
    Img->SetName("Shot");
    Img->SetParent(Form);
    SaveUrl = Cam->GetSaveUrl();
    SnapUrl = Cam->GetSnapUrl();
    CacheDir = Session->GetUserCacheDir();
    if (!CacheDir.empty() && CacheDir.back() != '/') CacheDir += '/';
  }

  /// The webcam "Cam1" on `AForm`, whose saves the test hears of.
  TIWZQJQWebCam* NewCam(iw::TIWAppForm& AForm) {
    auto* cam = rtl::Create<TIWZQJQWebCam>(&AForm);
    cam->SetName("Cam1");
    cam->SetParent(&AForm);
    cam->SetOnFileSaved(TIWZQJQFileSaved([this, cam](rtl::TObject* Sender, const std::string& AFile) {
      EXPECT_EQ(Sender, cam);
      Reported.push_back(AFile);
    }));
    return cam;
  }

  static TReply Of(const httplib::Result& res) {
    TReply r;
    if (!res) return r;
    r.Status = res->status;
    r.Body = res->body;
    r.Type = res->get_header_value("Content-Type");
    return r;
  }
  httplib::Headers Headers(const std::string& AAppID = "", const std::string& AToken = "") {
    httplib::Headers h = iwtest::CookieHeader(AAppID.empty() ? AppID : AAppID);
    h.insert({iw::IW_TOKEN_HEADER, AToken.empty() ? Session->GetRequestToken() : AToken});
    return h;
  }
  /// The upload of webcam.js: one file part "webcam".
  TReply PostPart(const std::string& AData, const std::string& AType = "image/jpeg") {
    httplib::MultipartFormDataItems items = {{"webcam", AData, "webcam.jpg", AType}};
    return Of(Client().Post(SaveUrl, Headers(), items));
  }
  TReply PostRaw(const std::string& AData, const std::string& AUrl = "", const std::string& AAppID = "",
                 const std::string& AToken = "") {
    return Of(Client().Post(AUrl.empty() ? SaveUrl : AUrl, Headers(AAppID, AToken), AData,
                            "application/octet-stream"));
  }
  /// The post of ZQSendLargeDataToUrl.
  TReply PostSnap(const std::string& AValue) {
    return Of(Client().Post(SnapUrl, Headers(), "imageData=" + iw::HTTPEncode(AValue),
                            "application/x-www-form-urlencoded"));
  }
  void Run(const std::function<void()>& AAction) {
    Bound bind(Session.get());
    AAction();
  }
  /// The message of a JSON error reply ({"success":false,"error":...}).
  static std::string Message(const TReply& AReply) {
    ISuperObject o = SO(AReply.Body);
    return o && o->AsObject() && !o->GetB("success") ? o->GetS("error") : AReply.Body;
  }

  std::string SaveUrl, SnapUrl, CacheDir;
  TIWZQJQWebCam* Cam = nullptr;
  TIWZQJQImage* Img = nullptr;
  std::vector<std::string> Reported;
};

constexpr const char* kSuccess = "{success:true}";

TEST_F(WebCamHandlerTest, WhereASavedPictureGoes) {
  const std::string content = Controller->GetContentPath();
  const std::string own = (Root / "own").string();
  const std::regex guid("[0-9A-F]{32}");
  struct TCase {
    const char* Name;
    std::string FileName;  // Save's name ("" for Save())
    std::string UploadPath;
    TIWZQJQWebCamImageFormat Format;
    bool Multipart;
    std::string Folder;    // where the file lands
    std::string Expected;  // its name; "" for a new GUID with the format's extension
  };
  const TCase cases[] = {
      {"a name's folder and base name, the format's extension", own + "/x.bmp", "", jqwcifPNG, true, own + "/",
       "x.png"},
      {"a name without extension", own + "/plain", "", jqwcifJPEG, false, own + "/", "plain.jpeg"},
      {"no name, no folder: the session's cache", "", "", jqwcifJPEG, false, CacheDir, ""},
      {"no name, a relative folder: below the content path", "", " pics ", jqwcifJPEG, true, content + "pics/", ""},
      {"a name without folder: the upload path", "y.jpg", own, jqwcifJPEG, true, own + "/", "y.jpeg"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Cam->GetJQWebCamOptions()->SetUploadPath(c.UploadPath);
    Cam->GetJQWebCamOptions()->SetImageFormat(c.Format);
    Run([&] {
      if (c.FileName.empty())
        Cam->Save();
      else
        Cam->Save(c.FileName);
    });
    const std::string& picture = c.Format == jqwcifPNG ? kPng : kJpeg;
    const std::size_t before = Reported.size();
    const TReply r = c.Multipart ? PostPart(picture) : PostRaw(picture);
    EXPECT_EQ(r.Status, 200);
    EXPECT_EQ(r.Body, kSuccess);
    EXPECT_EQ(r.Type, "application/json");
    ASSERT_EQ(Reported.size(), before + 1);
    const std::string path = Reported.back();
    EXPECT_EQ(rtl::ExtractFilePath(path), c.Folder);
    const std::string name = rtl::ExtractFileName(path);
    if (c.Expected.empty())
      EXPECT_TRUE(std::regex_match(rtl::ChangeFileExt(name, ""), guid) &&
                  rtl::ExtractFileExt(name) == ZQWebCamFileExt(c.Format))
          << name;
    else
      EXPECT_EQ(name, c.Expected);
    EXPECT_EQ(ReadFile(path), picture);
    // Listed as well as reported, whether the body was raw or multipart.
    rtl::TStrings* storage = Cam->GetFileStorage();
    EXPECT_EQ(storage->Get(storage->GetCount() - 1), path);
  }
}

TEST_F(WebCamHandlerTest, AnArmedSaveTakesEveryPostUntilTheNextRender) {
  Run([&] { Cam->jsSave(); });  // written into a client script by a render
  EXPECT_EQ(PostRaw(kJpeg).Body, kSuccess);
  EXPECT_EQ(PostPart(kJpeg).Body, kSuccess);
  EXPECT_EQ(Cam->GetFileStorage()->GetCount(), 2);
  EXPECT_NE(Cam->GetFileStorage()->Get(0), Cam->GetFileStorage()->Get(1));
  // A full render: the page must ask again.
  Run([&] {
    iw::TIWRenderStream s;
    Form->RenderPage(s);
  });
  EXPECT_EQ(Cam->GetFileStorage()->GetCount(), 0);
  EXPECT_EQ(Message(PostRaw(kJpeg)), "No snapshot save is pending");
  EXPECT_EQ(Reported.size(), 2u);
}

TEST_F(WebCamHandlerTest, PostsASaveRefusesWriteNothing) {
  const std::string own = (Root / "own").string();
  Cam->SetMaxSaveSize(static_cast<std::int64_t>(kJpeg.size()) - 1);
  struct TCase {
    const char* Name;
    bool Armed;
    std::string Data;
    bool Multipart;
    std::string Message;
  };
  const TCase cases[] = {
      {"not armed", false, kJpeg, false, "No snapshot save is pending"},
      {"a PNG for the JPEG format", true, kPng, true, "The posted data is not a JPEG picture"},
      {"markup", true, "<script>alert(1)</script>", false, "The posted data is not a JPEG picture"},
      {"a JPEG cut short", true, kJpeg.substr(0, 40), false, "The posted JPEG picture cannot be read"},
      {"over the cap", true, kJpeg + kJpeg, false, "The picture is larger than the allowed size"},
      {"over the cap, multipart", true, kJpeg + kJpeg, true, "The picture is larger than the allowed size"},
      {"empty", true, "", false, "The posted data is not a JPEG picture"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Armed) Run([&] { Cam->Save(own + "/refused.jpeg"); });
    const TReply r = c.Multipart ? PostPart(c.Data) : PostRaw(c.Data);
    EXPECT_EQ(Message(r), c.Message);
    EXPECT_EQ(r.Type, "application/json");
  }
  EXPECT_FALSE(fs::exists(own));
  EXPECT_TRUE(FilesIn(CacheDir).empty());
  EXPECT_TRUE(Reported.empty());
  EXPECT_EQ(Cam->GetFileStorage()->GetCount(), 0);
  // Another content type.
  Run([&] { Cam->Save(); });
  const TReply text = Of(Client().Post(SaveUrl, Headers(), kJpeg, "text/plain"));
  EXPECT_EQ(Message(text), "Invalid ContentType: \"text/plain\"!");
}

TEST_F(WebCamHandlerTest, ASnapshotReachesOnlyTheChosenImageAndOnlyAsAPicture) {
  const std::string jpegUrl = "data:image/jpeg;base64," + rtl::Base64Encode(kJpeg);
  const std::string pngUrl = "data:image/png;base64," + rtl::Base64Encode(kPng);
  // No image chosen.
  EXPECT_EQ(PostSnap(jpegUrl).Body, kSuccess);
  EXPECT_EQ(Img->GetPicture()->GetUrl(), "");
  Run([&] { Cam->jsSnap(Img); });
  const std::string refused[] = {"",
                                 "data:text/html;base64," + rtl::Base64Encode("<script>alert(1)</script>"),
                                 "javascript:alert(1)",
                                 "data:image/png;base64,AAAA\"onerror=\"alert(1)",
                                 "data:image/jpeg;base64,"};
  for (const std::string& value : refused) {
    const TReply r = PostSnap(value);
    EXPECT_EQ(r.Body, kSuccess) << value;
    EXPECT_EQ(r.Type, "application/json");
    EXPECT_EQ(Img->GetPicture()->GetUrl(), "") << value;
  }
  Cam->SetMaxSaveSize(16);
  EXPECT_EQ(PostSnap(pngUrl).Body, kSuccess);
  EXPECT_EQ(Img->GetPicture()->GetUrl(), "");
  Cam->SetMaxSaveSize(16 * 1024 * 1024);
  EXPECT_EQ(PostSnap(pngUrl).Body, kSuccess);
  EXPECT_EQ(Img->GetPicture()->GetUrl(), pngUrl);
  EXPECT_EQ(Cam->GetSnapTarget(), nullptr);
  // Taken once: a second post changes nothing.
  EXPECT_EQ(PostSnap(jpegUrl).Body, kSuccess);
  EXPECT_EQ(Img->GetPicture()->GetUrl(), pngUrl);
}

TEST_F(WebCamHandlerTest, RequestsTheWebCamMustNotTake) {
  Run([&] {
    Cam->Save();
    Cam->jsSnap(Img);
  });
  // Another session, with its own token.
  const std::string other = NewSession();
  iw::TIWApplicationPtr otherSession = iw::GSessions().LookUp(other);
  for (const std::string& url : {SaveUrl, SnapUrl}) {
    const TReply r = PostRaw(kJpeg, url, other, otherSession->GetRequestToken());
    EXPECT_EQ(r.Status, 403);
    EXPECT_EQ(r.Body, "Forbidden");
  }
  // No token.
  const TReply tokenless = Of(Client().Post(SaveUrl, iwtest::CookieHeader(AppID), kJpeg, "application/octet-stream"));
  EXPECT_EQ(Message(tokenless), "The request token is missing or wrong");
  // A GET with the token.
  const TReply get = Of(Client().Get(iw::TIWRequestToken::AddToURL(SaveUrl, Session.get()), iwtest::CookieHeader(AppID)));
  EXPECT_EQ(Message(get), "Snapshots are accepted as POST requests only!");
  // Disabled or hidden.
  const std::string refusal = "Webcam refused: \"Cam1\" is not visible or not enabled!";
  Cam->SetEnabled(false);
  EXPECT_EQ(Message(PostRaw(kJpeg)), refusal);
  EXPECT_EQ(Message(PostSnap("data:image/jpeg;base64,AAAA")), refusal);
  Cam->SetEnabled(true);
  Cam->SetVisible(false);
  EXPECT_EQ(Message(PostRaw(kJpeg)), refusal);
  Cam->SetVisible(true);
  EXPECT_TRUE(Reported.empty());
  EXPECT_EQ(Img->GetPicture()->GetUrl(), "");
  // Freed: both URLs are gone.
  Run([&] {
    Cam->Free();
    Cam = nullptr;
  });
  for (const char* action : {"Save", "Snap"}) {
    const TReply r = PostRaw(kJpeg, action == std::string("Save") ? SaveUrl : SnapUrl);
    EXPECT_EQ(r.Status, 500);
    EXPECT_EQ(r.Body, rtl::Format("Browser is requesting the action \"%s\" for a control no longer existant!",
                                  {std::string(action)}));
  }
  EXPECT_TRUE(FilesIn(CacheDir).empty());
}

TEST_F(WebCamHandlerTest, InternetExplorerReadsTheAnswerAsHTML) {
  auto res = Client().Get("/", {{"User-Agent", "Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 6.1; Trident/4.0)"}});
  ASSERT_TRUE(res);
  const std::string app = iwtest::SessionCookie(res);
  iw::TIWApplicationPtr session = iw::GSessions().LookUp(app);
  ASSERT_TRUE(session);
  iw::TIWAppForm* form = nullptr;
  std::string save, snap;
  {
    Bound bind(session.get());
    form = rtl::Create<iw::TIWAppForm>(*session);
    form->SetName("IEForm");
    TIWZQJQWebCam* cam = NewCam(*form);
    cam->Save();
    save = cam->GetSaveUrl();
    snap = cam->GetSnapUrl();
  }
  for (const std::string& url : {save, snap}) {
    const TReply r = PostRaw(kJpeg, url, app, session->GetRequestToken());
    EXPECT_EQ(r.Body, kSuccess);
    EXPECT_EQ(r.Type, "text/html");
  }
  EXPECT_EQ(Reported.size(), 1u);
  Bound bind(session.get());
  form->Free();
}

}  // namespace zqtest_webcamhandler
