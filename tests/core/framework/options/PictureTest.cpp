// The picture cache, PNG conversion, the picture sub-object and the image
// preview options.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator hook (its header does not come with GCC).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                          void (*)(const volatile void*));
#endif

#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQPicture.h"
#include "core/framework/common/ZQImageUtils.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/GifImg.h"
#include "platform/vcl/ImageCodecs.h"
#include "platform/vcl/Jpeg.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContent.h"
#include "platform/web/IWDiskQuota.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWMimeTypes.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServerControllerBase.h"
#include "tests/core/framework/OptionTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_picture {

using namespace zq;
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// A path as the JSON writer escapes it ("/" as "\/").
std::string JsonPath(const std::string& path) {
  std::string s;
  for (char c : path) s += c == '/' ? std::string("\\/") : std::string(1, c);
  return s;
}
// Replaces what the file held. The stream is a temporary and closes at the end of the statement,
// so the text is on disk before the next line reads it.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

/// The bytes of a small picture file and the same as Base64, as a page posts them.
std::string PictureBytes(vcl::TImageFormat AFormat, int AWidth = 3) {
  vcl::TRaster raster(AWidth, 2, vcl::TRGBQuad{0, 0, 255, 255});
  // Varied pixels: the size of the file grows with the picture's.
  std::uint32_t seed = 12345;
  for (auto& px : raster.Pixels) {
    // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same pixels on each
    // call, so two calls with equal arguments can be compared byte for byte. The noise also keeps
    // PNG from compressing a wide picture down to the size of a narrow one, which the quota test
    // relies on.
    seed = seed * 1103515245u + 12345u;
    px.rgbGreen = static_cast<std::uint8_t>(seed >> 16);
    px.rgbBlue = static_cast<std::uint8_t>(seed >> 24);
  }
  // A format other than Jpeg and Bmp ends up as PNG.
  rtl::TBytes b = AFormat == vcl::TImageFormat::Jpeg ? vcl::EncodeJpeg(raster, 80)
                  : AFormat == vcl::TImageFormat::Bmp ? vcl::EncodeBmp(raster, false)
                                                      : vcl::EncodePng(raster, false);
  return std::string(b.begin(), b.end());
}
std::string Base64Of(const std::string& bytes) { return rtl::Base64Encode(std::string_view(bytes)); }

/// A 4x3 bitmap: red, with a green pixel at (1, 1).
std::unique_ptr<vcl::TBitmap> SmallBitmap(vcl::TColor fill = vcl::clRed) {
  auto b = std::make_unique<vcl::TBitmap>(4, 3, vcl::pf24bit);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) b->GetCanvas().SetPixel(x, y, fill);
  // Drawn after the fill, which would cover it. The transparency tests depend on this one pixel
  // differing from the rest; a caller that fills with clLime loses it.
  b->GetCanvas().SetPixel(1, 1, vcl::clLime);
  return b;
}

/// An owner that names itself in cache names.
class TCachedFrame : public rtl::TComponent, public IIWZQCache {
 public:
  using rtl::TComponent::TComponent;
  // The braces are there on purpose: they are not kept in file names, which the sanitising test
  // checks with "Frame_42_".
  std::string GetCacheID() override { return "Frame{42}"; }
};

/// Server controller, cache folder and a session bound to the thread.
class PictureCacheTest : public ::testing::Test {
 protected:
  // The order matters. The controller has to exist and know its cache folder before a session is
  // made, and the session has to be bound to the thread because the cache functions take no
  // session argument and find it there.
  void SetUp() override {
    // Two levels below a folder of the test's own, so that a name climbing
    // out of the cache folder would still land in a place only this test sees.
    Base = fs::temp_directory_path() / ("zqpic-" + ZQNewGUIDHTMLMapID());
    Root = Base / "cache" / "files";
    fs::create_directories(Root);
    Controller = std::make_unique<iw::TIWServerControllerBase>();
    ASSERT_EQ(iw::GServerController, Controller.get());
    Controller->SetCacheDir(Root.string());
    Session = iw::GSessions().New("test", "127.0.0.1");
    iw::gSetWebApplicationThreadVar(Session.get());
    Form = new rtl::TComponent(nullptr);  // a form: no owner below the session
    Form->SetName("IWForm1");
    // Owned by the form, so deleting the form frees it. The two names together form the start of
    // the cache names, IWForm1_IWButton1.
    Button = new rtl::TComponent(Form);
    Button->SetName("IWButton1");
  }
  // Undoes SetUp from the top down: components first, then the thread's pointer, which would
  // otherwise dangle, then the session list and the last reference held here, and the controller
  // after them. The folder goes last, and the error_code form keeps a failed removal from throwing
  // out of TearDown.
  void TearDown() override {
    delete Form;
    iw::gSetWebApplicationThreadVar(nullptr);
    iw::GSessions().Clear();
    Session.reset();
    Controller.reset();
    std::error_code ec;
    fs::remove_all(Base, ec);
  }
  std::string AppDir() { return Controller->GetAppCacheDir(); }
  std::string UserDir() { return Session->GetUserCacheDir(); }
  // The last path segment without its query: "/userimgcache/ID/a.bmp?cacheid=1" gives "a.bmp".
  // Without a "?" find returns npos and substr keeps the whole segment.
  static std::string FileOfUrl(const std::string& url) {
    std::string f = url.substr(url.rfind('/') + 1);
    return f.substr(0, f.find('?'));
  }

  fs::path Base, Root;
  std::unique_ptr<iw::TIWServerControllerBase> Controller;
  iw::TIWApplicationPtr Session;
  rtl::TComponent* Form = nullptr;
  rtl::TComponent* Button = nullptr;
};

TEST_F(PictureCacheTest, EachClassUnderItsOwnExtension) {
  auto bmp = SmallBitmap();
  vcl::TPngImage png;
  png.AssignGraphic(*bmp);
  vcl::TJPEGImage jpg;
  jpg.AssignGraphic(*bmp);
  vcl::TGIFImage gif;
  gif.AssignGraphic(*bmp);
  vcl::TIcon ico;
  ico.AssignGraphic(*bmp);
  struct TCase {
    vcl::TGraphic* G;
    const char* Ext;
    const char* Magic;
  };
  for (const TCase& c : {TCase{&png, ".png", "\x89PNG"}, TCase{&jpg, ".jpg", "\xFF\xD8\xFF"}, TCase{&gif, ".gif", "GIF8"},
                         TCase{&ico, ".png", "\x89PNG"}, TCase{bmp.get(), ".bmp", "BM"}}) {
    // The extension follows the class of the graphic; the "tmp" passed here does not show up. An
    // icon is stored as PNG, as its row in the table says.
    const std::string url = GraphicSaveAndGetURL(Button, c.G, "Primary", false, false, "tmp", "", true);
    const std::string file = FileOfUrl(url);
    EXPECT_EQ(url, "/imgcache/" + file);
    // The pattern ends in a backslash that escapes the dot of the extension added to it, giving
    // "\.png". The 32 hex digits in front are the part that depends on the picture's content.
    EXPECT_TRUE(std::regex_match(file, std::regex(std::string("IWForm1_IWButton1_Primary_[0-9a-f]{32}\\") + c.Ext)))
        << file;
    // rfind with position 0 can match only at the very start, so this is a prefix test: the file's
    // first bytes must be those of the format its extension names.
    EXPECT_EQ(ReadFile(AppDir() + file).rfind(c.Magic, 0), 0u) << file;
  }
}

TEST_F(PictureCacheTest, AppCacheWritesOnceAndContentNamesTheFile) {
  auto red = SmallBitmap(vcl::clRed);
  const std::string url = GraphicSaveAndGetURL(Button, red.get(), "Primary", false, false, "", "", true);
  const std::string path = AppDir() + FileOfUrl(url);
  // Overwrites the cached file with a marker. If one of the next calls wrote the picture again,
  // the marker would be gone.
  WriteFile(path, "kept");
  EXPECT_EQ(GraphicSaveAndGetURL(Button, red.get(), "Primary", false, false, "", "", true), url);
  EXPECT_EQ(GraphicSaveAndGetURL(Button, red.get(), "Primary", false, true, "", "", true), url);  // force alone
  EXPECT_EQ(ReadFile(path), "kept");
  // Another picture of the same component and name never gets that file.
  auto blue = SmallBitmap(vcl::clBlue);
  // The component and the name are the same, so only the content can tell the two apart. Were it
  // not part of the file name, the blue picture would be answered with the URL of the red one.
  const std::string other = GraphicSaveAndGetURL(Button, blue.get(), "Primary", false, false, "", "", true);
  EXPECT_NE(other, url);
  EXPECT_EQ(ReadFile(AppDir() + FileOfUrl(other)).rfind("BM", 0), 0u);
}

// With the session cache (fourth argument) and force (fifth) the file is written on each call
// under an unchanged name. A browser would go on showing its cached copy, so the URL gets a new
// cacheid from the second write on.
TEST_F(PictureCacheTest, ForcedSessionCacheRewritesWithAFreshId) {
  auto bmp = SmallBitmap();
  const std::string url = GraphicSaveAndGetURL(Button, bmp.get(), "Icon", true, true, "", "", true);
  EXPECT_THAT(url, Not(HasSubstr("?cacheid=")));  // first write: plain
  EXPECT_EQ(url.rfind("/userimgcache/" + Session->GetID() + "/", 0), 0u);
  const std::string path = UserDir() + FileOfUrl(url);
  WriteFile(path, "old");
  const std::string again = GraphicSaveAndGetURL(Button, bmp.get(), "Icon", true, true, "", "", true);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(again, m, std::regex("(.*)\\?cacheid=([0-9A-F]{32})")));
  // Group 1 is the URL in front of the query. It equals the first URL, so the same file is meant
  // and only the id is new.
  EXPECT_EQ(m[1].str(), url);
  const std::string third = GraphicSaveAndGetURL(Button, bmp.get(), "Icon", true, true, "", "", true);
  EXPECT_NE(third, again);
  // The marker "old" has been replaced by a bitmap, so the forced calls really wrote the file.
  EXPECT_EQ(ReadFile(path).rfind("BM", 0), 0u);
}

TEST_F(PictureCacheTest, DesignTimeRewritesUnderThePlainName) {
  // Set on the form, and it takes effect for the button the form owns. The file name then carries
  // no content digits, so one file stands for the component's current picture and has to be
  // rewritten each time; the marker below proves that it is.
  Form->SetDesigning(true);
  auto bmp = SmallBitmap();
  const std::string url = GraphicSaveAndGetURL(Button, bmp.get(), "Primary", false, false, "", "", true);
  EXPECT_EQ(FileOfUrl(url), "IWForm1_IWButton1_Primary.bmp");
  WriteFile(AppDir() + "IWForm1_IWButton1_Primary.bmp", "old");
  EXPECT_EQ(GraphicSaveAndGetURL(Button, bmp.get(), "Primary", false, false, "", "", true), url);
  EXPECT_EQ(ReadFile(AppDir() + "IWForm1_IWButton1_Primary.bmp").rfind("BM", 0), 0u);
}

TEST_F(PictureCacheTest, NamesAreSanitisedAndStayInTheCacheFolder) {
  Form->SetDesigning(true);  // plain names, easy to read
  rtl::TComponent nameless(nullptr);
  // Without a name there is nothing stable to build on, so the object's address serves as the
  // name. It is unique only as long as the component lives.
  EXPECT_EQ(ZQComponentCacheFileName(&nameless, "P", "png"),
            "INSTANCE" + std::to_string(reinterpret_cast<std::uintptr_t>(&nameless)) + "_P.png");
  TCachedFrame frame(nullptr);
  rtl::TComponent img(&frame);
  img.SetName("Logo");
  // The owner's GetCacheID takes the place of its component name. Each brace becomes an
  // underscore, and another one joins the parts: "Frame_42_" + "_" + "Logo" + "_" + "x".
  EXPECT_EQ(ZQComponentCacheFileName(&img, "x", "png"), "Frame_42__Logo_x.png");
  // The six characters of "../../" become six underscores, one for one, and the extension is
  // treated in the same way. With no component there is no prefix.
  EXPECT_EQ(ZQComponentCacheFileName(nullptr, "../../evil", "p/ng"), "______evil.p_ng");

  auto bmp = SmallBitmap();
  // A cache name given by the caller replaces the component's name but goes through the same
  // cleaning: nine characters of "../../../" turn into nine underscores, and the file stays
  // directly in the cache folder.
  const std::string url = GraphicSaveAndGetURL(Button, bmp.get(), "x", false, false, "", "../../../escape", true);
  EXPECT_EQ(FileOfUrl(url), "_________escape.bmp");
  EXPECT_TRUE(fs::exists(AppDir() + "_________escape.bmp"));
  EXPECT_FALSE(fs::exists(Root.parent_path() / "escape.bmp"));
}

TEST_F(PictureCacheTest, NothingForEmptyGraphicsOrWithoutASession) {
  vcl::TBitmap empty;
  EXPECT_EQ(GraphicSaveAndGetURL(Button, &empty, "x", false, false, "", "", true), "");
  EXPECT_EQ(GraphicSaveAndGetURL(Button, nullptr, "x", false, false, "", "", true), "");
  // With no session bound to the thread there is no user folder to write to, so a picture for the
  // session cache gives an empty URL instead of an exception.
  iw::gSetWebApplicationThreadVar(nullptr);
  auto bmp = SmallBitmap();
  EXPECT_EQ(GraphicSaveAndGetURL(Button, bmp.get(), "x", true, false, "", "", true), "");
}

TEST_F(PictureCacheTest, ImageListImagesAndTheRestoredBackground) {
  vcl::TImageList list(Form);
  list.SetName("Icons");
  list.SetWidth(4);
  list.SetHeight(3);
  auto bmp = SmallBitmap();
  for (int i = 0; i < 4; ++i) list.Add(*bmp, nullptr);
  int changes = 0;
  struct TCount : rtl::TObject {
    int* N;
    void Changed(rtl::TObject*) { ++*N; }
  } counter;
  counter.N = &changes;
  list.OnChange = rtl::TNotifyEvent(&counter, &TCount::Changed);

  // The list holds images 0 to 3. The index below, the index one past the end and a missing list
  // each give an empty URL.
  EXPECT_EQ(ImageSaveAndGetURL(&list, -1, false, vcl::clNone, false, "tmp", "", true), "");
  EXPECT_EQ(ImageSaveAndGetURL(&list, 4, false, vcl::clNone, false, "tmp", "", true), "");
  EXPECT_EQ(ImageSaveAndGetURL(nullptr, 0, false, vcl::clNone, false, "tmp", "", true), "");
  // The folder may not have been created yet, which counts as empty too: the refused calls must
  // leave no file behind.
  EXPECT_TRUE(!fs::exists(AppDir()) || fs::is_empty(AppDir()));

  const std::string url = ImageSaveAndGetURL(&list, 3, false, vcl::clYellow, false, "tmp", "", true);
  const std::string file = FileOfUrl(url);
  EXPECT_TRUE(std::regex_match(file, std::regex("IWForm1_Icons_Img3_[0-9a-f]{32}\\.tmp"))) << file;
  EXPECT_EQ(ReadFile(AppDir() + file).rfind("BM", 0), 0u);  // a bitmap whatever the extension
  // Drawing sets the list's background to the colour asked for, and the list's own colour must be
  // back afterwards, since the list is shared with other users of its images.
  EXPECT_EQ(list.GetBkColor(), vcl::clNone);
  // Drawn on another colour: another file.
  EXPECT_NE(ImageSaveAndGetURL(&list, 3, false, vcl::clBlue, false, "tmp", "", true), url);
  EXPECT_EQ(list.GetBkColor(), vcl::clNone);
}

/// An image list with named graphics.
class TNamedList : public vcl::TImageList, public IZQImage {
 public:
  using vcl::TImageList::TImageList;
  // Image 0 has a name and a graphic, image 1 has neither, which gives the test both outcomes.
  std::string GetImageName(int i) override { return i == 0 ? "logo/../x" : ""; }
  vcl::TGraphic* GetImageGraphic(int i, bool, const rtl::Variant&, bool) override { return i == 0 ? &Png : nullptr; }
  vcl::TPngImage Png;
};

TEST_F(PictureCacheTest, NamedImagesOfAnImageList) {
  TNamedList list(Form);
  auto bmp = SmallBitmap();
  list.SetWidth(4);
  list.SetHeight(3);
  list.Add(*bmp, nullptr);
  list.Add(*bmp, nullptr);
  list.Png.AssignGraphic(*bmp);
  // The list's own name for the image becomes the file name, without component prefix or content
  // digits, and the four characters "/../" become underscores. The extension comes from the PNG
  // graphic, not from "tmp".
  EXPECT_EQ(FileOfUrl(ImageSaveAndGetURL(&list, 0, false, vcl::clNone, false, "tmp", "", true)), "logo____x.png");
  // The list does hold a bitmap at index 1, but a list that supplies its own graphics is not drawn
  // from as a fallback, so the URL is empty.
  EXPECT_EQ(ImageSaveAndGetURL(&list, 1, false, vcl::clNone, false, "tmp", "", true), "");
}

TEST_F(PictureCacheTest, SaveImageToFileNeverOverwrites) {
  vcl::TPicture pic;
  auto bmp = SmallBitmap();
  vcl::TIcon ico;
  ico.AssignGraphic(*bmp);
  pic.SetGraphic(&ico);
  // The folders "sub" and "dir" do not exist yet; saving has to create them.
  const std::string target = (Root / "sub" / "dir" / "saved.png").string();
  SaveImageToFile(target, &pic);
  EXPECT_EQ(ReadFile(target).rfind("\x89PNG", 0), 0u);  // icons as PNG
  // The second save meets an existing file and must leave it as it is, without raising an error.
  WriteFile(target, "mine");
  SaveImageToFile(target, &pic);
  EXPECT_EQ(ReadFile(target), "mine");
}

TEST_F(PictureCacheTest, SessionFilesAreServedToTheirSessionOnly) {
  // Registers the type for .bmp and the handler for /userimgcache/, both of which the lines below
  // look up.
  IWZQPictureInitialize();
  EXPECT_EQ(iw::TIWMimeTypes::GetAsString(".bmp"), "image/bmp");
  // The handler is chosen by the start of the path, so the made-up session and file in this one do
  // not matter.
  auto guard = iw::THandlers::Find("/userimgcache/x/y.png");
  ASSERT_TRUE(guard);
  iw::TIWApplicationPtr other = iw::GSessions().New("other", "127.0.0.1");
  iw::THttpFields params;
  struct TCase {
    std::string Path;
    iw::TIWApplication* Who;
    bool Served;
  };
  const std::string own = "/userimgcache/" + Session->GetID() + "/a.png";
  // One request is let through: the session asking for a file in its own folder. Another session,
  // no session, a path that names no file and a path climbing out with ".." are all turned down.
  for (const TCase& c : {TCase{own, Session.get(), true}, TCase{own, other.get(), false}, TCase{own, nullptr, false},
                         TCase{"/userimgcache/" + Session->GetID(), Session.get(), false},
                         TCase{"/userimgcache/../imgcache/a.png", Session.get(), false}}) {
    iw::THttpRequest request;
    request.SetTarget(c.Path);
    iw::THttpReply reply;
    // The guard returns true when it has answered the request itself, always with a 404 here.
    // False means that it steps aside and the file may be served, so `answered` is the opposite of
    // Served.
    const bool answered = guard->Execute(request, reply, "", c.Who, params);
    EXPECT_EQ(answered, !c.Served) << c.Path;
    if (answered) {
      EXPECT_EQ(reply.GetCode(), 404);
    }
  }
}

TEST(ConvertGraphicToPngTest, TransparentBitmapGetsAlphaExactlyAtItsColour) {
  auto bmp = SmallBitmap();
  bmp->SetTransparent(true);
  bmp->SetTransparentColor(vcl::clLime);
  auto png = ConvertGraphicToPng(bmp.get());
  ASSERT_TRUE(png->HasAlpha());
  // Only the lime pixel at (1, 1) becomes clear. The other eleven must be fully opaque, which
  // catches a conversion that compares colours loosely.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(png->GetAlpha(x, y), (x == 1 && y == 1) ? 0 : 255) << x << "," << y;
  EXPECT_EQ(png->GetPixel(0, 0), vcl::clRed);
  // Automatic transparency takes the bottom-left pixel.
  auto autoT = SmallBitmap();
  // No colour is set this time. The bottom-left pixel, (0, 2) in a picture three rows high, is
  // red, so red becomes the clear colour and the lime pixel stays opaque, the reverse of the case
  // above.
  autoT->SetTransparent(true);
  auto png2 = ConvertGraphicToPng(autoT.get());
  EXPECT_EQ(png2->GetAlpha(0, 2), 0);
  EXPECT_EQ(png2->GetAlpha(1, 1), 255);
}

TEST(ConvertGraphicToPngTest, OpaqueBitmapHasNoAlphaIconKeepsItsAlpha) {
  auto bmp = SmallBitmap();
  EXPECT_FALSE(ConvertGraphicToPng(bmp.get())->HasAlpha());
  vcl::TPngImage withAlpha;
  withAlpha.AssignGraphic(*bmp);
  // A PNG made from an opaque bitmap has no alpha channel, so one is created before single values
  // can be set.
  withAlpha.CreateAlpha();
  withAlpha.SetAlpha(2, 1, 77);
  withAlpha.SetAlpha(3, 2, 0);
  vcl::TIcon ico;
  ico.AssignGraphic(withAlpha);
  auto png = ConvertGraphicToPng(&ico);
  ASSERT_TRUE(png->HasAlpha());
  // A value between the extremes shows that the alpha is carried over as it is; a conversion by
  // mask would leave only 0 or 255.
  EXPECT_EQ(png->GetAlpha(2, 1), 77);
  EXPECT_EQ(png->GetAlpha(3, 2), 0);
  EXPECT_EQ(png->GetAlpha(0, 0), 255);
  // A graphic that is already a PNG goes through the same function and keeps its alpha as well.
  auto copy = ConvertGraphicToPng(&withAlpha);
  EXPECT_EQ(copy->GetAlpha(2, 1), 77);
}

TEST(Sha256Test, KnownVectors) {
  EXPECT_EQ(ZQSha256Hex("abc", 3), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(ZQSha256Hex("", 0), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // 56 bytes long. With the padding byte and the 8-byte length that makes 65, one more than a
  // 64-byte block, so this text exercises the step to a second block, which the two inputs above
  // do not reach.
  const std::string two = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  EXPECT_EQ(ZQSha256Hex(two.data(), two.size()), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// ---------------------------------------------------------------------------
// The picture sub-object
// ---------------------------------------------------------------------------

class PictureTest : public PictureCacheTest {
 protected:
  // The base must run first, since it creates the form. The control is owned by that form and
  // needs no cleanup here; the picture is held by the fixture, so a test can free it early with
  // reset.
  void SetUp() override {
    PictureCacheTest::SetUp();
    IWZQJQMappingInitialize();
    Control = new zqtest::TTestControl(Form);
    Control->SetName("IWButton2");
    Pic = std::make_unique<TIWZQPicture>(Control, "Primary");
    Pic->SetOnChange(rtl::TNotifyEvent(&Counter, &TCounter::Changed));
  }
  void TearDown() override {
    // Has to come before the base TearDown, which deletes the form and with it the control the
    // picture was created for.
    Pic.reset();
    PictureCacheTest::TearDown();
  }
  struct TCounter : rtl::TObject {
    int N = 0;
    void Changed(rtl::TObject*) { ++N; }
  } Counter;
  zqtest::TTestControl* Control = nullptr;
  std::unique_ptr<TIWZQPicture> Pic;
};

TEST_F(PictureTest, SrcOfGraphicUrlAndData) {
  EXPECT_TRUE(Pic->GetIsNull());
  EXPECT_EQ(Pic->GetSrc(), "");
  EXPECT_EQ(Pic->GetCssStyle(), "");
  // The capitals show that the data scheme is recognised regardless of case. Such a URL is
  // returned untouched, without the URL base.
  Pic->SetUrl("DATA:image/png;base64,AAAA");
  EXPECT_EQ(Pic->GetSrc(), "DATA:image/png;base64,AAAA");
  // The base is put in front of a relative URL, "/app" and "img/x.png" giving "/app/img/x.png",
  // while the absolute URL below stays as it is.
  Controller->SetURLBase("/app");
  Pic->SetUrl("img/x.png");
  EXPECT_EQ(Pic->GetSrc(), "/app/img/x.png");
  Pic->SetUrl("https://example.com/x.png");
  EXPECT_EQ(Pic->GetSrc(), "https://example.com/x.png");
  EXPECT_FALSE(Pic->GetIsNull());
  // Only a URL is set so far, so there is no picture data to store.
  EXPECT_TRUE(Pic->IsPictureStored() == false);

  auto bmp = SmallBitmap();
  Pic->SetGraphic(bmp.get());
  // The URL is still set at this point. The cache URL gets the base in front too, and the style
  // below takes its 4 by 3 pixels from the graphic.
  const std::string src = Pic->GetSrc();  // the graphic wins over the URL
  EXPECT_TRUE(std::regex_match(src, std::regex("/app/imgcache/IWForm1_IWButton2_Primary_[0-9a-f]{32}\\.bmp"))) << src;
  EXPECT_EQ(Pic->GetCssStyle(), "background: url(\"" + src + "\") 0 0 no-repeat;width:4px;height:3px;");
}

TEST_F(PictureTest, OnChangeOncePerNewUrlAndPictureChanges) {
  Pic->SetUrl("a.png");
  // The same URL again is no change and must not fire the event, which would mean needless
  // updates.
  Pic->SetUrl("a.png");
  EXPECT_EQ(Counter.N, 1);
  // Switched off by hand so that the check below can see SetGraphic switch it on again. After a
  // change the cached file has to be rewritten, or the session would keep showing the old picture.
  // The setter itself fires no event, as the count of 2 shows.
  Pic->SetForceUserCache(false);
  auto bmp = SmallBitmap();
  Pic->SetGraphic(bmp.get());
  EXPECT_EQ(Counter.N, 2);
  EXPECT_TRUE(Pic->GetForceUserCache());  // set again by every change
  Pic->ResetProps();
  EXPECT_TRUE(Pic->GetIsNull());
  EXPECT_EQ(Pic->GetUrl(), "");
}

TEST_F(PictureTest, LoadFromStreamAndResources) {
  auto bmp = SmallBitmap();
  vcl::TPngImage png;
  png.AssignGraphic(*bmp);
  rtl::TBytes bytes = png.SaveToBytes();
  rtl::TMemoryStream stream;
  stream.Write(bytes.data(), static_cast<rtl::Int64>(bytes.size()));
  // Writing leaves the position at the end, where there would be nothing left to load.
  stream.SetPosition(0);
  Pic->LoadFromStream(stream);
  // No type was named, so the class was picked from the stream's content.
  ASSERT_NE(dynamic_cast<vcl::TPngImage*>(Pic->GetGraphic()), nullptr);
  EXPECT_EQ(Pic->GetWidth(), 4);
  // An unknown resource raises nothing and leaves the PNG loaded before in place.
  Pic->LoadFromResourceName("NO_SUCH_RESOURCE_AT_ALL");
  EXPECT_NE(dynamic_cast<vcl::TPngImage*>(Pic->GetGraphic()), nullptr);

  // Static because RegisterResource is handed a pointer: the bytes stay at that address until the
  // program ends, beyond the end of this test.
  static const rtl::TBytes gifBytes = [] {
    vcl::TGIFImage g;
    g.AssignGraphic(*SmallBitmap());
    return g.SaveToBytes();
  }();
  rtl::RegisterResource("ZQ_PICTURE_TEST_GIF", "RCDATA", gifBytes.data(), gifBytes.size());
  Pic->LoadFromResourceName("ZQ_PICTURE_TEST_GIF");
  EXPECT_NE(dynamic_cast<vcl::TGIFImage*>(Pic->GetGraphic()), nullptr);
}

TEST_F(PictureTest, AssignCopiesThePublishedProperties) {
  auto bmp = SmallBitmap();
  Pic->SetGraphic(bmp.get());
  Pic->SetUserCache(true);
  Pic->SetCacheName("named");
  Pic->SetUrl("u.png");
  TIWZQPicture copy(nullptr, "Other");
  copy.Assign(Pic.get());
  EXPECT_EQ(copy.GetUrl(), "u.png");
  EXPECT_TRUE(copy.GetUserCache());
  EXPECT_EQ(copy.GetCacheName(), "named");
  ASSERT_NE(copy.GetGraphic(), nullptr);
  // The copy must own a graphic of its own. With a shared one, freeing or changing either picture
  // would reach into the other.
  EXPECT_NE(copy.GetGraphic(), Pic->GetGraphic());
  EXPECT_EQ(copy.GetWidth(), 4);
}

TEST_F(PictureTest, SaveFromTheBrowserWritesOnlyTheServersTarget) {
  // The number of mapped events belongs to the whole process, so the test compares with its value
  // at the start rather than with a fixed number.
  const int before = ZQJQMapEventCount();
  Pic->SetUrl("https://example.com/x.png");
  Pic->SaveImage((Root / "out.png").string());  // outside a callback: nothing
  EXPECT_EQ(Control->AjaxList.GetCount(), 0);
  Control->InCallback = true;
  const std::string target = (Root / "out.png").string();
  // During a callback SaveImage does two things: it registers one URL to receive the post, which
  // raises the count by one, and it queues the script that makes the browser send the picture
  // there.
  Pic->SaveImage(target);
  const std::string url = Pic->GetSaveImageUrl();
  ASSERT_FALSE(url.empty());
  EXPECT_EQ(ZQJQMapEventCount(), before + 1);
  // The script draws the shown image on a canvas, takes it as a PNG data URL, cuts off the prefix
  // and posts the Base64 text. Only the file name of the target is sent, not its folder. In the
  // JSON "value" comes before "name" because of the hash order.
  const std::string expected =
      "var img = new Image();\n"
      "var $zqimg = $(\"#BTN1\");\n"
      "var src = $zqimg.attr(\"src\");\n"
      "var canvas = document.createElement(\"canvas\");\n"
      "var context = canvas.getContext(\"2d\");\n"
      "img.width = $zqimg.width();\n"
      "img.height = $zqimg.height();\n"
      "img.crossOrigin = \"anonymous\";\n"
      "img.onload = function() {\n"
      "  canvas.width = img.width;\n"
      "  canvas.height = img.height;\n"
      "  context.drawImage(img, 0, 0, img.width, img.height);\n"
      "  var imgDataUrl = canvas.toDataURL(\"image/png\");\n"
      "  imgDataUrl = imgDataUrl.replace(/^data:image\\/(png|jpg);base64,/, \"\");\n"
      "ZQSendLargeDataToUrl([{\"value\":imgDataUrl,\"name\":\"imageData\"},{\"value\":\"" +
      JsonPath(std::filesystem::path(target).filename().string()) + "\",\"name\":\"filename\"}]," +
      iw::JSStringLiteral(url) + ");\n"
      "}\n"
      "img.src = src;";
  EXPECT_THAT(Control->AjaxList.GetScript(),
              HasSubstr(expected));

  // The posted name is ignored: "../../x" and absolute paths write nothing else.
  iw::THttpReply reply;
  Control->InCallback = false;
  // Posting through the service.
  iw::THttpRequest request;
  request.SetMethod("POST");
  request.SetTarget(url);
  const std::string png = PictureBytes(vcl::TImageFormat::Png);
  // This is what the browser's script would post, plus the session's request token. The filename
  // field is deliberately hostile to show that it has no influence on where the file goes.
  request.GetContentFields().Add("imageData", Base64Of(png));
  request.GetContentFields().Add("filename", "../../x");
  request.GetContentFields().Add("IW_Token", Session->GetRequestToken());
  iw::THttpFields fields;
  // The path used for the lookup only finds the responder for /IWZQJQ/; the request carries the
  // real save URL as its target.
  auto responder = iw::THandlers::Find("/IWZQJQ/x");
  ASSERT_TRUE(responder);
  responder->Execute(request, reply, "", Session.get(), fields);
  EXPECT_EQ(reply.GetCode(), 200) << reply.GetText();
  // The file holds the posted bytes unchanged, at the path given to SaveImage on the server.
  EXPECT_EQ(ReadFile(target), png);
  EXPECT_FALSE(fs::exists(Root.parent_path() / "x"));
  EXPECT_FALSE(fs::exists(Base / "x"));
  EXPECT_FALSE(fs::exists(Root / "evil.png"));

  // Freed: the save URL is gone.
  Pic.reset();
  EXPECT_EQ(ZQJQMapEventCount(), before);
}

TEST_F(PictureTest, OversizedPostsWriteNothing) {
  Pic->SetUrl("https://example.com/x.png");
  Control->InCallback = true;
  const std::string target = (Root / "big.png").string();
  // Far less than the small PNG needs, so the first post is turned down for its size.
  Pic->SetMaxSaveSize(4);
  Pic->SaveImage(target);
  iw::THttpRequest request;
  request.SetMethod("POST");
  request.SetTarget(Pic->GetSaveImageUrl());
  const std::string png = PictureBytes(vcl::TImageFormat::Png);
  request.GetContentFields().Add("imageData", Base64Of(png));
  request.GetContentFields().Add("IW_Token", Session->GetRequestToken());
  iw::THttpFields fields;
  iw::THttpReply reply;
  iw::THandlers::Find("/IWZQJQ/x")->Execute(request, reply, "", Session.get(), fields);
  EXPECT_FALSE(fs::exists(target));
  // An empty post writes nothing either; the target stays pending.
  iw::THttpRequest empty;
  empty.SetMethod("POST");
  empty.SetTarget(Pic->GetSaveImageUrl());
  empty.GetContentFields().Add("IW_Token", Session->GetRequestToken());
  iw::THttpReply reply2;
  iw::THandlers::Find("/IWZQJQ/x")->Execute(empty, reply2, "", Session.get(), fields);
  EXPECT_FALSE(fs::exists(target));
  // The same request succeeds once the limit is raised. The two failed posts therefore used up
  // neither the save URL nor its target, and the browser may try again.
  Pic->SetMaxSaveSize(1000);
  iw::THttpReply reply3;
  iw::THandlers::Find("/IWZQJQ/x")->Execute(request, reply3, "", Session.get(), fields);
  EXPECT_EQ(ReadFile(target), png);
}

TEST_F(PictureTest, ASavedPictureIsKeptOnlyWhenItDecodesAsTheTypeItClaims) {
  Pic->SetUrl("https://example.com/x.png");
  Control->InCallback = true;
  const std::string png = PictureBytes(vcl::TImageFormat::Png), jpeg = PictureBytes(vcl::TImageFormat::Jpeg);
  // The expected type follows from the target's extension; a name with no picture extension, like
  // a.dat, accepts the PNG. The last two rows start with a valid PNG signature and fail only on
  // decoding: 16 bytes are the 8-byte signature plus the length and type of the first chunk, so
  // the header's data is already missing.
  struct Case {
    const char* what;
    const char* target;
    std::string posted;
    std::string error;  // "": kept
  } cases[] = {
      {"a PNG for a .png", "a.png", png, ""},
      {"a JPEG for a .jpg", "a.jpg", jpeg, ""},
      {"a BMP for a .bmp", "a.bmp", PictureBytes(vcl::TImageFormat::Bmp), ""},
      {"a PNG for a name of no picture type", "a.dat", png, ""},
      {"text", "t.png", "<script>alert(1)</script>", "The posted data is not a PNG picture"},
      {"a JPEG for a .png", "j.png", jpeg, "The posted data is not a PNG picture"},
      {"a PNG for a .jpeg", "p.jpeg", png, "The posted data is not a JPEG picture"},
      {"a PNG cut short", "cut.png", png.substr(0, png.size() / 2), "The posted PNG picture cannot be read"},
      {"a PNG header before HTML", "h.png", png.substr(0, 16) + "<html>", "The posted PNG picture cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string target = (Root / c.target).string();
    // Called again for each row, because it sets the target that the next post is written to.
    Pic->SaveImage(target);
    iw::THttpRequest request;
    request.SetMethod("POST");
    request.SetTarget(Pic->GetSaveImageUrl());
    request.GetContentFields().Add("imageData", Base64Of(c.posted));
    request.GetContentFields().Add("IW_Token", Session->GetRequestToken());
    iw::THttpFields fields;
    iw::THttpReply reply;
    iw::THandlers::Find("/IWZQJQ/x")->Execute(request, reply, "", Session.get(), fields);
    if (c.error.empty()) {
      EXPECT_EQ(reply.GetCode(), 200);
      // Decoding serves as a check only. What is kept is the posted data, not a picture encoded
      // anew.
      EXPECT_EQ(ReadFile(target), c.posted);
    } else {
      // A refusal is reported as a server error with the reason as its text, and no file may be
      // left at the target, not even a partial one.
      EXPECT_EQ(reply.GetCode(), 500);
      EXPECT_EQ(reply.GetText(), c.error);
      EXPECT_FALSE(fs::exists(target));
    }
  }
}

// ---------------------------------------------------------------------------
// Pictures that claim more pixels than a post may bring
// ---------------------------------------------------------------------------

/// The largest single allocation of the process while `Recording` is set
/// (the sanitizer's allocator reports each one; without it nothing is seen).
struct TAllocationWatch {
  // Atomic because the hook sees allocations of all threads, not just those of the test.
  static inline std::atomic<bool> Recording{false};
  static inline std::atomic<std::size_t> Largest{0};
  // Runs inside the allocator, so it must not allocate anything itself; it gets by with atomics.
  static void OnMalloc(const volatile void*, std::size_t size) {
    if (!Recording) return;
    std::size_t seen = Largest;
    // A failed exchange loads the current maximum into `seen`, and the loop tries again only while
    // `size` is still larger. Of two threads reporting 100 and 300, 300 remains whichever comes
    // first.
    while (size > seen && !Largest.compare_exchange_weak(seen, size)) {
    }
  }
  // Does nothing, but the hooks are installed as a pair.
  static void OnFree(const volatile void*) {}
  /// False when allocations cannot be watched in this build.
  static bool Install() {
#if defined(__SANITIZE_ADDRESS__)
    // The static makes the installation happen once, however often Install is called; a result
    // other than 0 means success.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    return installed;
#else
    return false;
#endif
  }
};

// The checksum PNG requires, worked out bit by bit. The expression 0u - (crc & 1u) is a mask
// without a branch: all ones when the low bit is set, so the polynomial is applied, and 0
// otherwise. Reading the bytes as unsigned char avoids sign extension for values from 0x80 up.
std::uint32_t Crc32(std::string_view data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : data) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}
// Most significant byte first, as PNG stores its numbers: 8192 is 0x2000 and gives the bytes 00 00
// 20 00.
std::string Be32(std::uint32_t v) {
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
// The length counts the data alone, whereas the checksum covers type and data. With correct
// checksums the made-up pictures are refused for their size and not as damaged files.
std::string PngChunk(const std::string& type, const std::string& data) {
  return Be32(static_cast<std::uint32_t>(data.size())) + type + data + Be32(Crc32(type + data));
}
/// A PNG of a few dozen bytes whose header claims `w` x `h` RGBA pixels (its
/// data, an empty deflate stream, holds none of them).
std::string ClaimingPng(std::uint32_t w, std::uint32_t h) {
  // The lengths are given explicitly because the literals contain zero bytes, at which a string
  // built from a plain literal would end.
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         PngChunk("IHDR", Be32(w) + Be32(h) + std::string("\x08\x06\x00\x00\x00", 5)) +
         PngChunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + PngChunk("IEND", "");
}
/// A baseline JPEG header claiming `w` x `h` pixels of three components.
std::string ClaimingJpeg(std::uint16_t w, std::uint16_t h) {
  // A JPEG frame header holds the height before the width, the other way round from PNG, each as
  // two bytes with the high one first: 8000 is 0x1F40 and gives 1F 40. As above, literals with
  // zero bytes need their length.
  std::string sof = "\xFF\xC0" + std::string("\x00\x11\x08", 3) + std::string{char(h >> 8), char(h)} +
                    std::string{char(w >> 8), char(w)} + std::string("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);
  return std::string("\xFF\xD8", 2) + sof + std::string(64, '\0') + "\xFF\xD9";
}

TEST_F(PictureCacheTest, APostedPictureClaimingMorePixelsThanAllowedIsRefusedBeforeDecoding) {
  // False in a build without the address sanitizer. The error texts are then still checked, but
  // not the allocations.
  const bool watched = TAllocationWatch::Install();
  // The limit of 16777216 is 4096 x 4096. The claims come to 67108864, 25000000 and 64000000
  // pixels, so each exceeds it although the posts themselves are tiny and pass the size limit of 1
  // << 20.
  struct Case {
    const char* what;
    std::string bytes;
    vcl::TImageFormat format;
    std::string error;
  } cases[] = {
      {"a PNG of 8192 x 8192", ClaimingPng(8192, 8192), vcl::TImageFormat::Png,
       "The posted picture of 8192 x 8192 pixels is larger than the allowed 16777216 pixels"},
      {"a PNG within the decoder's own bound", ClaimingPng(5000, 5000), vcl::TImageFormat::Png,
       "The posted picture of 5000 x 5000 pixels is larger than the allowed 16777216 pixels"},
      {"a JPEG of 8000 x 8000", ClaimingJpeg(8000, 8000), vcl::TImageFormat::Jpeg,
       "The posted picture of 8000 x 8000 pixels is larger than the allowed 16777216 pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared before recording starts, so that a large allocation of an earlier row does not count
    // against this one.
    TAllocationWatch::Largest = 0;
    TAllocationWatch::Recording = true;
    try {
      ZQDecodePostedPicture(Base64Of(c.bytes), 1 << 20, c.format);
      // Reached only if no exception came, which would otherwise let the row pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const EIWZQJQuery& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
    // Stopped before the checks, whose own allocations are not to be measured.
    TAllocationWatch::Recording = false;
    if (watched) {
      // Even the smallest claim, 5000 x 5000 at four bytes a pixel, would need about 100 MB, far
      // above this bound, so a decoder that allocates first is caught.
      EXPECT_LT(TAllocationWatch::Largest.load(), 1u << 20) << "no pixel buffer is allocated";
    }
  }
  // The setting moves the bound; a picture within it is decoded and kept.
  Controller->SetMaxPicturePixels(3 * 2 - 1);
  EXPECT_THROW(ZQDecodePostedPicture(Base64Of(PictureBytes(vcl::TImageFormat::Png)), 1 << 20, vcl::TImageFormat::Png),
               EIWZQJQuery);
  Controller->SetMaxPicturePixels(3 * 2);
  const std::string png = PictureBytes(vcl::TImageFormat::Png);
  const rtl::TBytes kept = ZQDecodePostedPicture(Base64Of(png), 1 << 20, vcl::TImageFormat::Png);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), png);
}

TEST_F(PictureTest, SavesBeyondTheSessionsDiskQuotaAreRefusedAndLeaveNothing) {
  Pic->SetUrl("https://example.com/x.png");
  Control->InCallback = true;
  const std::string small = PictureBytes(vcl::TImageFormat::Png, 3), large = PictureBytes(vcl::TImageFormat::Png, 300);
  // Guards the arithmetic below: if the large file were not clearly bigger than the small one, the
  // quota might not tell the cases apart.
  ASSERT_LT(small.size() * 3, large.size());
  // Room for exactly one large and one small file. After one.png and two.png the quota is full to
  // the last byte, which is still accepted; three.png would need another large file and is
  // refused.
  Controller->SetSessionDiskQuota(static_cast<std::int64_t>(large.size() + small.size()));
  // Saves the bytes under a name the way a browser would, with a SaveImage and a post for each
  // call, and returns the reply's code and text.
  auto save = [&](const std::string& name, const std::string& bytes) {
    const std::string target = (Root / name).string();
    Pic->SaveImage(target);
    iw::THttpRequest request;
    request.SetMethod("POST");
    request.SetTarget(Pic->GetSaveImageUrl());
    request.GetContentFields().Add("imageData", Base64Of(bytes));
    request.GetContentFields().Add("IW_Token", Session->GetRequestToken());
    iw::THttpFields fields;
    iw::THttpReply reply;
    iw::THandlers::Find("/IWZQJQ/x")->Execute(request, reply, "", Session.get(), fields);
    return std::make_pair(reply.GetCode(), reply.GetText());
  };
  // The total covers the whole process and may not start at 0, so the later checks are relative to
  // this value.
  const std::int64_t totalBefore = iw::TIWDiskQuota::TotalUsed();
  EXPECT_EQ(save("one.png", large).first, 200);
  EXPECT_EQ(iw::TIWDiskQuota::SessionUsed(*Session), static_cast<std::int64_t>(large.size()));
  // Saving the same file again replaces it: only the growth counts.
  EXPECT_EQ(save("one.png", large).first, 200);
  EXPECT_EQ(save("two.png", small).first, 200);
  const auto [refusedCode, refusedText] = save("three.png", large);
  EXPECT_EQ(refusedCode, 500);
  EXPECT_EQ(refusedText.rfind("The session's disk quota of ", 0), 0u) << refusedText;
  EXPECT_FALSE(fs::exists(Root / "three.png"));
  // No temporary file with ".part" in its name may stay behind after a save, whether accepted or
  // refused.
  for (const auto& e : fs::directory_iterator(Root))
    EXPECT_THAT(e.path().filename().string(), Not(HasSubstr(".part"))) << e.path();
  // Every session together: the total quota.
  Controller->SetSessionDiskQuota(0);
  // The two files already saved use up this total completely, so four.png no longer fits.
  Controller->SetTotalDiskQuota(totalBefore + static_cast<std::int64_t>(large.size() + small.size()));
  EXPECT_EQ(save("four.png", large).first, 500);
  EXPECT_FALSE(fs::exists(Root / "four.png"));
  // The session's bytes leave the total with the session.
  Session->Terminate();
  EXPECT_EQ(iw::TIWDiskQuota::SessionUsed(*Session), 0);
  EXPECT_EQ(iw::TIWDiskQuota::TotalUsed(), totalBefore);
}

TEST_F(PictureTest, PictureExWithAnImageList) {
  TIWZQPictureEx ex(Control, "Icon");
  EXPECT_TRUE(ex.GetIsNull());
  EXPECT_TRUE(ex.IsDrawEmpty());
  auto* list = new vcl::TImageList(Form);
  list->SetName("Icons");
  list->SetWidth(4);
  list->SetHeight(3);
  list->Add(*SmallBitmap(), nullptr);
  ex.SetImages(list);
  // The list alone does not make a picture; an image is chosen by its index, and from here on the
  // object counts as filled.
  ex.SetImageIndex(0);
  EXPECT_FALSE(ex.GetIsNull());
  EXPECT_FALSE(ex.IsDrawEmpty());
  // The image belongs to the list, so the picture has no data of its own to store.
  EXPECT_FALSE(ex.IsPictureStored());
  const std::string src = ex.GetSrc();
  // The cache name is built from the list and the image index, not from the control or the name
  // "Icon".
  EXPECT_TRUE(std::regex_search(src, std::regex("IWForm1_Icons_Img0_[0-9a-f]{32}\\.tmp$"))) << src;
  EXPECT_EQ(ex.GetCssStyle(), "background: url(\"" + src + "\") 0 0 no-repeat;width:4px;height:3px;");
  // Returns the list's image drawn on the given colour. The caller has to hand it back through
  // FreeDrawGraphic, which also sets the caller's pointer to null, and the list's background must
  // be unchanged afterwards.
  vcl::TGraphic* g = ex.GetDrawGraphic(vcl::clYellow);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetWidth(), 4);
  EXPECT_EQ(list->GetBkColor(), vcl::clNone);
  ex.FreeDrawGraphic(g);
  EXPECT_EQ(g, nullptr);
  // The list goes while the picture still refers to it. The picture has to notice and drop its
  // reference, so GetImages is null and GetSrc is empty instead of reading freed memory.
  delete list;
  EXPECT_EQ(ex.GetImages(), nullptr);
  EXPECT_EQ(ex.GetSrc(), "");
}

TEST_F(PictureTest, ImagePreviewOptions) {
  // An empty selector stands for the control itself, "#BTN1" in the script below; the second
  // object passes a selector of its own, which is used as given.
  auto* opts = TIWZQJQImagePreviewOptions::CreateSingle(Control, "ImagePreview", "");
  EXPECT_EQ(opts->ImagePreviewJSFile(), "jquery_ui/plugins/jquery.image.preview.min.js");
  opts->SetIntegerValue(ipContainerWidth, 200);
  opts->SetBooleanValue(ipEnable, true);  // server side only
  EXPECT_EQ(opts->InitPluginJS(), "$(\"#BTN1\").imgPreview({containerWidth:200});");
  auto* sel = TIWZQJQImagePreviewOptions::CreateSingle(Control, "Other", "$(\".thumbs a\")");
  // No option was set, so the plugin is called with an empty literal, and its own defaults apply.
  EXPECT_EQ(sel->InitPluginJS(), "$(\".thumbs a\").imgPreview({});");
  opts->Free();
  sel->Free();
}

}  // namespace zqtest_picture
