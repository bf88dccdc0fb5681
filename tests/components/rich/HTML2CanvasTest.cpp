// The control snapshot: the scripts that draw a control into an image, into
// another control or into a post to the server, the option literal, its
// errors, and the save handler, which writes only the files the program is
// waiting for, once, and only from a whole PNG picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "components/rich/IWZQJQHTML2Canvas.h"
#include "components/rich/IWZQJQImage.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/PngImage.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWHTTPReply.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_html2canvas {

using namespace zq;
namespace fs = std::filesystem;

// Gives each test a temporary folder of its own, the snapshot component, two image controls, a
// label and a bare control. A save has two halves here: ConvertAndSaveAsPNG registers a target and
// puts a script in the callback answer, and Post then plays the browser's part by handing the
// picture to the handler. The tests keep plain pointers to the controls and free none of them.
class SnapshotFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    // A new GUID in the name keeps runs apart, so a file left by an earlier run cannot upset the
    // checks that a file does not exist.
    Root = fs::temp_directory_path() / ("zqsnap-" + ZQNewGUIDHTMLMapID());
    fs::create_directories(Root);
    Snap = rtl::Create<TIWZQJQHTML2Canvas>(Form);
    Snap->SetName("Snap1");
    Img = rtl::Create<TIWZQJQImage>(Form);
    Img->SetName("Img1");
    Img->SetParent(Form);
    Source = rtl::Create<TIWZQJQImage>(Form);
    Source->SetName("Area");
    Source->SetParent(Form);
    Label = rtl::Create<iw::TIWLabel>(Form);
    Label->SetName("Lbl");
    Label->SetParent(Form);
    Plain = rtl::Create<vcl::TControl>(Form);  // a control without a page element
  }
  void TearDown() override {
    // The debug switch is not part of the fixture. ScriptFiles turns it on, and without this reset
    // later tests would get the debug file names.
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
    std::error_code ec;
    // The overload taking an error code does not throw, so a folder that cannot be removed does
    // not fail the test.
    fs::remove_all(Root, ec);
  }
  std::string Path(const std::string& AName) { return (Root / AName).string(); }
  // The text is bare Base64 without the "data:image/png;base64," head, because the save script
  // strips that head before it sends the picture.
  static std::string PngBase64(int w, int h) {
    vcl::TPngImage png;
    vcl::TBitmap b(w, h, vcl::pf24bit);
    png.Assign(&b);
    rtl::TBytesStream s;
    png.SaveToStream(s);
    return rtl::Base64Encode(std::string_view(reinterpret_cast<const char*>(s.Bytes().data()), s.GetSize()));
  }
  /// Posts a save as the browser does; answers the reply text.
  std::string Post(const std::string& AFileName, const std::string& AData) {
    // The two field names must match those in the script checked by
    // SaveScriptNamesTheFileNotTheFolder.
    rtl::TStringList params;
    params.Add("imageBase64=" + AData);
    params.Add("filename=" + AFileName);
    iw::THttpReply reply;
    // The handler is called directly, without a request. A refused save leaves here as an
    // exception, so a reply text comes back for accepted saves only.
    Snap->UrlGetImageDataHandler("GetImageData", &params, nullptr, &reply);
    return reply.GetText();
  }
  static std::string Read(const std::string& APath) {
    // Binary mode matters on Windows: a PNG signature contains CR LF, which text mode would
    // change. A missing file reads as an empty string.
    std::ifstream in(APath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path Root;
  TIWZQJQHTML2Canvas* Snap = nullptr;
  TIWZQJQImage* Img = nullptr;
  TIWZQJQImage* Source = nullptr;
  iw::TIWLabel* Label = nullptr;
  vcl::TControl* Plain = nullptr;
};

TEST_F(SnapshotFixture, ScriptFiles) {
  EXPECT_EQ(IWZQJQBase64JS(), "jquery_ui/plugins/canvas2image.min.js");
  EXPECT_EQ(IWZQJQCanvas2ImageJS(), "jquery_ui/plugins/canvas2image.min.js");
  EXPECT_EQ(IWZQJQHtml2CanvasJS(), "jquery_ui/plugins/html2canvas.min.js");
  rtl::TStringList links;
  Snap->GetScriptLinks(&links);
  EXPECT_GE(links.IndexOf("jquery_ui/plugins/canvas2image.min.js"), 0);
  EXPECT_GE(links.IndexOf("jquery_ui/plugins/html2canvas.min.js"), 0);
  // Two of the functions above name the same file, so the list has to drop the duplicate link.
  EXPECT_EQ(Count(links.GetText(), "canvas2image"), 1);
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(IWZQJQHtml2CanvasJS(), "jquery_ui/plugins/html2canvas.js");
  EXPECT_EQ(IWZQJQBase64JS(), "jquery_ui/plugins/canvas2image.js");
  EXPECT_EQ(Snap->GetPluginVersion(), "0.4.1");
}

TEST_F(SnapshotFixture, IntoAnImageOrAnotherControl) {
  Callback(true);
  // An image is addressed by its inner element, "#AREA_IMG", and receives the picture as a data
  // URL in src. The label below is addressed by its own "#LBL" and gets the canvas itself
  // appended.
  Snap->HTML2Canvas(Source, Img);
  EXPECT_THAT(Answer(), HasSubstr(R"(html2canvas($("#AREA_IMG"), {onrendered:function (canvas){var dataUrl = )"
                          R"(canvas.toDataURL("image/png");$("#IMG1_IMG").attr("src",dataUrl);}});)"));
  Snap->HTML2Canvas(Source, Label);
  const std::string other = Answer();
  EXPECT_THAT(other, HasSubstr(R"({onrendered:function (canvas){$("#LBL").append(canvas);}});)")) << other;
}

TEST_F(SnapshotFixture, DevelopersScriptComesFirst) {
  Callback(true);
  // Only the body of this function survives: it is merged into the generated handler, so both
  // parts share the canvas parameter.
  Snap->GetJQHTML2CanvasOptions()->GetOnRendered()->SetScript("function (canvas){console.log(canvas.width);}");
  Snap->HTML2Canvas(Source, Img);
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr("{onrendered:function (canvas){console.log(canvas.width);var dataUrl = canvas.toDataURL")) << answer;
}

TEST_F(SnapshotFixture, NothingForAControlWithoutElement) {
  Callback(true);
  Snap->HTML2Canvas(nullptr, Img);
  Snap->HTML2Canvas(Plain, Img);
  EXPECT_THAT(Answer(), Not(HasSubstr("html2canvas")));
  // The output stays null, so a call that draws nothing does not leave Img behind as a target.
  EXPECT_EQ(Snap->GetJQHTML2CanvasOptions()->GetOutput(), nullptr);
}

TEST_F(SnapshotFixture, BackgroundWhiteIsTransparent) {
  TIWZQJQHTML2CanvasOptions* o = Snap->GetJQHTML2CanvasOptions();
  struct TCase {
    const char* Colour;
    // Null means that the member must be missing from the literal.
    const char* Written;
  };
  // The rows differ by letter case: uppercase white leaves the member out, lowercase white is
  // written as null, and another colour as a quoted string.
  const TCase cases[] = {{"#FFFFFF", nullptr}, {"#ffffff", "background:null"}, {"#123456", "background:\"#123456\""}};
  for (const TCase& c : cases) {
    o->SetBackground(c.Colour);
    ISuperObject json = o->GetJSon();
    // The options may give no object at all, which counts as an empty text and so passes the check
    // for a missing member.
    const std::string text = json ? json->AsJSon(false, true, false) : std::string();
    if (c.Written)
      EXPECT_THAT(text, HasSubstr(c.Written)) << c.Colour << ": " << text;
    else
      EXPECT_THAT(text, Not(HasSubstr("background"))) << c.Colour << ": " << text;
  }
}

TEST_F(SnapshotFixture, SaveErrors) {
  struct TCase {
    vcl::TControl* Control;
    std::string File;
    const char* Message;
  };
  // Each row has a single fault, so its message can only come from that check. A path ending in
  // "/" names a folder and no file.
  const TCase cases[] = {{nullptr, Path("a.png"), "Control is not assigned!"},
                         {Source, "", "Invalid output filename!"},
                         {Source, Path("dir") + "/", "Invalid output filename!"},
                         {Plain, Path("a.png"), "Invalid control!"}};
  Callback(true);
  for (const TCase& c : cases) {
    // The exception is caught by hand because the message text is compared, not just the type.
    try {
      Snap->ConvertAndSaveAsPNG(c.Control, c.File);
      ADD_FAILURE() << "no error for " << c.Message;
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
  // A refused call must leave no target waiting, since the handler would later accept a post for
  // it.
  EXPECT_TRUE(Snap->GetPendingTargets().empty());
  EXPECT_THAT(Answer(), Not(HasSubstr("html2canvas")));
}

TEST_F(SnapshotFixture, SaveScriptNamesTheFileNotTheFolder) {
  Callback(true);
  Snap->ConvertAndSaveAsPNG(Source, Path("shot.png"));
  const std::string answer = Answer();
  const std::string url = Snap->GetSaveUrl();
  EXPECT_THAT(answer, HasSubstr(R"(var dataUrl= canvas.toDataURL("image/png");)"
                        R"(dataUrl = dataUrl.replace(/^data:image\/(png|jpg);base64,/, "");)"
                        R"(ZQSendLargeDataToUrl([{"value":dataUrl,"name":"imageBase64"},{"value":"shot.png","name":"filename"}],)" +
                        rtl::JSStringLiteral(url) + ");"))
      << answer;
  EXPECT_THAT(answer, Not(HasSubstr(Root.string())));
  // A second save reuses the URL and names its own file.
  Snap->ConvertAndSaveAsPNG(Source, Path("other.png"));
  // One URL serves all saves of the component, so the posted file name is what tells the two
  // waiting targets apart.
  EXPECT_EQ(Snap->GetSaveUrl(), url);
  EXPECT_THAT(Answer(), HasSubstr(R"({"value":"other.png","name":"filename"})"));
  EXPECT_EQ(Snap->GetPendingTargets().size(), 2u);
}

TEST_F(SnapshotFixture, SaveWritesOnlyWaitingFilesOnce) {
  Callback(true);
  Snap->ConvertAndSaveAsPNG(Source, Path("shot.png"));
  Snap->ConvertAndSaveAsPNG(Source, Path("shot.png"));  // asked for twice: still written once
  EXPECT_EQ(Snap->GetPendingTargets().size(), 1u);
  Answer();
  Callback(false);
  const std::string png = PngBase64(30, 20);
  struct TCase {
    std::string File, Data;
  };
  // The GIF row is valid Base64 with the wrong content, and the last row starts like a PNG but
  // ends early.
  const TCase refused[] = {
      {"../../x.png", png},       {Path("shot.png"), png},  // relative climb, absolute path
      {"", png},                  {"other.png", png},       // no name, a name nobody waits for
      {"shot.png", ""},           {"shot.png", rtl::Base64Encode("GIF89a....")},
      {"shot.png", png.substr(0, png.size() / 2)},  // a PNG cut short
  };
  for (const TCase& c : refused) {
    EXPECT_THROW(Post(c.File, c.Data), EIWZQJQuery) << c.File;
    EXPECT_FALSE(fs::exists(Path("shot.png"))) << c.File;
  }
  // From Root, "../../x.png" would land two folders up, which is where this looks.
  EXPECT_FALSE(fs::exists(Root.parent_path().parent_path() / "x.png"));
  // The post is accepted although several for the same name were refused before it: a refusal does
  // not use up the waiting target.
  EXPECT_EQ(Post("shot.png", png), "{success:true}");
  EXPECT_EQ(rtl::Base64Encode(Read(Path("shot.png"))), png);
  // The same name again: written once.
  EXPECT_THROW(Post("shot.png", PngBase64(5, 5)), EIWZQJQuery);
  // The file still holds the 30 by 20 picture, so the late 5 by 5 one did not replace it.
  EXPECT_EQ(rtl::Base64Encode(Read(Path("shot.png"))), png);
  EXPECT_TRUE(Snap->GetPendingTargets().empty());
}

TEST_F(SnapshotFixture, SaveOverTheSizeCapIsRefused) {
  Callback(true);
  Snap->ConvertAndSaveAsPNG(Source, Path("big.png"));
  Callback(false);
  const std::string png = PngBase64(64, 64);
  // Four Base64 characters carry three bytes, so 400 characters count as 300 bytes, padding
  // included, and the cap would be 299, one too few.
  Snap->SetMaxSaveSize(static_cast<std::int64_t>(png.size()) / 4 * 3 - 1);
  EXPECT_THROW(Post("big.png", png), EIWZQJQuery);
  EXPECT_FALSE(fs::exists(Path("big.png")));
  Snap->SetMaxSaveSize(16 * 1024 * 1024);
  EXPECT_EQ(Post("big.png", png), "{success:true}");
  EXPECT_TRUE(fs::exists(Path("big.png")));
}

}  // namespace zqtest_html2canvas
