// The image: the img element (sizing, blank picture, attributes), the outer
// style, the start-up script, the source swap and title during a callback,
// the zoom options, the plugin links and teardown, and pictures from a blob
// or graphic field written as session files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "components/rich/IWZQJQImage.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/vcl/Graphics.h"
#include "platform/web/IWAppCache.h"
#include "platform/web/IWServerControllerBase.h"
#include "tests/core/framework/FormFixture.h"
#include "tests/platform/db/DbFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_image {

using namespace zq;
namespace fs = std::filesystem;

/// A session with a form and one image "Img1" (HTML name IMG1).
class ImageFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // The base fixture supplies the session and Form, so it runs first. Img stays a plain pointer
  // that this class does not free; it was created with Form as its owner.
  void SetUp() override {
    TFormFixture::SetUp();
    Img = rtl::Create<TIWZQJQImage>(Form);
    Img->SetName("Img1");
    Img->SetParent(Form);
  }
  void TearDown() override {
    // The debug switch is global rather than part of the session. Resetting it here keeps a test
    // that turned it on, even one stopped early by an ASSERT, from changing the script text that
    // later tests compare.
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  /// The img element as rendered ("" without one).
  std::string Tag() {
    // Both contexts are built anew on each call, so a second call in the same test shows the
    // properties as they are by then.
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext ctx(Img, nullptr, &page);
    iw::TIWHTMLTagPtr t = Img->GetHtmlTag(ctx);
    // A null tag means the image renders no element at all. Mapping it to an empty string lets a
    // test compare both outcomes with EXPECT_EQ.
    return t ? t->Render() : std::string();
  }
  std::string OuterStyle() {
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext ctx(Img, nullptr, &page);
    return Img->RenderStyle(ctx);
  }
  void LoadBitmap(int w, int h) {
    // The bitmap is a local that is gone when this helper returns, while the tests render and
    // measure the picture afterwards. The picture therefore must not depend on this object staying
    // alive.
    vcl::TBitmap b(w, h, vcl::pf24bit);
    Img->GetPicture()->SetGraphic(&b);
  }

  TIWZQJQImage* Img = nullptr;
};

TEST(ImageFitStyle, FitsKeepingTheAspectRatio) {
  struct TCase {
    int W, H, BoxW, BoxH;
    const char* Style;
  };
  // The picture is fitted to one side first and then checked against the other. For 400x100 in a
  // 100x10 box the full width would need a height of 25, which is too tall, so the height of 10
  // decides and the width becomes 400*10/100 = 40. For 3x2 in 100x100 the height is 2*100/3 =
  // 66.67, cut to 66. A zero width gives an empty style.
  const TCase cases[] = {
      {400, 200, 100, 100, "width:100px;height:50px;"},
      {200, 400, 100, 100, "width:50px;height:100px;"},
      {300, 300, 100, 100, "width:100px;height:100px;"},  // a square counts as tall
      {300, 300, 200, 100, "width:100px;height:100px;"},
      {400, 100, 100, 10, "width:40px;height:10px;"},    // wide, but the height limits
      {100, 400, 10, 100, "width:10px;height:40px;"},    // tall, but the width limits
      {3, 2, 100, 100, "width:100px;height:66px;"},      // truncated, not rounded
      {0, 10, 100, 100, ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ZQImageFitStyle(c.W, c.H, c.BoxW, c.BoxH), c.Style) << c.W << "x" << c.H << " in " << c.BoxW << "x"
                                                                  << c.BoxH;
}

TEST_F(ImageFixture, Defaults) {
  EXPECT_EQ(Img->GetWidth(), 100);
  EXPECT_EQ(Img->GetHeight(), 100);
  EXPECT_TRUE(Img->GetForceCreateDOMElem());
  // The control has two HTML names: IMG1 for the outer element and IMG1_IMG for the img inside it.
  // Scripts and options must pick the right one, and many tests below pin which one they use.
  EXPECT_EQ(Img->GetJQHTMLName(), "IMG1_IMG");
  // Going through TObject first makes this a check at run time, the way code that holds just a
  // base pointer would ask for the interface.
  EXPECT_NE(dynamic_cast<IIWZQJQCustomImageInterface*>(static_cast<rtl::TObject*>(Img)), nullptr);
  EXPECT_EQ(Img->GetPicture()->GetRenderName(), "IMG1");
}

TEST_F(ImageFixture, ImgElementSizes) {
  const std::string blank = ZQGetLink(ZQCssUrlBase, "blank.gif", false, false, true, true);
  ASSERT_TRUE(blank.ends_with("blank.gif")) << blank;
  struct TCase {
    const char* Name;
    int W, H;  // 0: no graphic
    bool Proportional, Auto, Center;
    const char* Style;  // "" : no style attribute
  };
  // Without Proportional the img fills its 100x100 control by percentages. Auto size and centring
  // leave the style out, so the browser shows the natural size. When Proportional and Center are
  // both set, the computed pixel size wins, as the last case shows.
  const TCase cases[] = {
      {"wide, proportional", 400, 200, true, false, false, "width:100px;height:50px;"},
      {"tall, proportional", 200, 400, true, false, false, "width:50px;height:100px;"},
      {"square, proportional", 300, 300, true, false, false, "width:100px;height:100px;"},
      {"stretched", 400, 200, false, false, false, "width:100%;height:100%;"},
      {"auto size", 400, 200, true, true, false, ""},
      {"centred", 400, 200, false, false, true, ""},
      {"proportional, centred", 400, 200, true, false, true, "width:100px;height:50px;"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Auto size has to be off before the bounds are set. While it is on, the control keeps the
    // picture's size, so the case after "auto size" would start from 400x200 instead of 100x100.
    Img->SetAutoImageSize(false);
    Img->SetBounds(0, 0, 100, 100);
    LoadBitmap(c.W, c.H);
    Img->SetProportional(c.Proportional);
    Img->SetCenter(c.Center);
    Img->SetAutoImageSize(c.Auto);
    const std::string tag = Tag();
    // An empty expectation means that the style attribute is missing altogether, not that it is
    // present with an empty value.
    const std::string style = *c.Style ? std::string(" style=\"") + c.Style + "\"" : std::string();
    const std::size_t id = tag.find(" id=");
    ASSERT_NE(id, std::string::npos) << tag;
    // The comparison starts at the id because the src before it is an address made for the loaded
    // bitmap. Running up to the closing bracket, it also proves that no further attribute follows
    // the style.
    EXPECT_EQ(tag.substr(id), " id=\"IMG1_IMG\"" + style + ">") << tag;
  }
}

TEST_F(ImageFixture, BlankPictureOrNone) {
  const std::string blank = ZQGetLink(ZQCssUrlBase, "blank.gif", false, false, true, true);
  // With no picture set, the img points at the blank file but keeps its id and size, so a later
  // callback has an element whose source it can swap.
  EXPECT_EQ(Tag(), "<img src=\"" + blank + "\" id=\"IMG1_IMG\" style=\"width:100%;height:100%;\">");
  Img->SetForceCreateDOMElem(false);
  EXPECT_EQ(Tag(), "");
}

TEST_F(ImageFixture, AttributesInOrderAndEscaped) {
  Img->GetPicture()->SetUrl("/pics/a.png");
  Img->SetImageCss("framed");
  Img->SetTitle("Tom's \"big\" <cat>");
  Img->SetAlignment(ialMiddle);
  Img->GetOnClick()->SetScript("alert(1);");
  const std::string tag = Tag();
  // The long prefix fixes the order src, id, class, style, title, onclick. The title has an
  // apostrophe, quotes and angle brackets, and each must become an entity or it could end the
  // attribute or open a tag.
  EXPECT_TRUE(tag.starts_with("<img src=\"/pics/a.png\" id=\"IMG1_IMG\" class=\"framed\" "
                              "style=\"width:100%;height:100%;\" title=\"Tom&#39;s &quot;big&quot; &lt;cat&gt;\" onclick=\""))
      << tag;
  // The alignment is written after the click handler. The handler is matched loosely below, by the
  // script it contains, so its wrapping may change without breaking this test.
  EXPECT_TRUE(tag.ends_with("\" align=\"middle\">")) << tag;
  EXPECT_THAT(tag, HasSubstr("alert(1);")) << tag;
}

TEST_F(ImageFixture, AutoSizeTakesThePictureAndKeepsItWhenMoved) {
  LoadBitmap(40, 30);
  // Switching auto size on resizes the control at once, from its default 100x100 to the 40x30 of
  // the loaded bitmap.
  Img->SetAutoImageSize(true);
  EXPECT_EQ(Img->GetWidth(), 40);
  EXPECT_EQ(Img->GetHeight(), 30);
  // The new position is taken over but the requested 300x300 is dropped, because the picture
  // dictates the size as long as auto size is on.
  Img->SetBounds(5, 6, 300, 300);
  EXPECT_EQ(Img->GetLeft(), 5);
  EXPECT_EQ(Img->GetTop(), 6);
  EXPECT_EQ(Img->GetWidth(), 40);
  EXPECT_EQ(Img->GetHeight(), 30);
  const std::string style = OuterStyle();
  // Any mention of a width, even as part of another property name, fails here. The outer element
  // has to take its size from the img.
  EXPECT_THAT(style, Not(HasSubstr("width"))) << style;
  EXPECT_THAT(style, Not(HasSubstr("height"))) << style;
}

TEST_F(ImageFixture, CenterEndsTheOuterStyle) {
  Img->SetCenter(true);
  // The whole ending is compared, including the semicolon before it, so the rule must be joined
  // properly to the styles in front of it.
  EXPECT_TRUE(OuterStyle().ends_with(";text-align:center;")) << OuterStyle();
}

TEST_F(ImageFixture, StartUpScript) {
  // With no feature switched on the result is an empty string, not an empty ready handler.
  EXPECT_EQ(Img->GetRenderScript(), "");
  Img->SetProportional(true);
  Img->GetPicture()->SetUrl("/pics/a.png");
  // The picture is given by URL, so no graphic is loaded whose size the server could use. The
  // scaling is left to the browser, which does it once the document is ready.
  EXPECT_EQ(Img->GetRenderScript(), R"($(function(){$("#IMG1_IMG").resizeProportional();});)");
  Img->GetZoomOptions()->SetEnable(true);
  Img->GetPreviewOptions()->SetEnable(true);
  const std::string script = Img->GetRenderScript();
  const std::size_t preview = script.find(".imgPreview(");
  const std::size_t zoom = script.find(R"($("#IMG1").zoom({});)");
  ASSERT_NE(preview, std::string::npos) << script;
  ASSERT_NE(zoom, std::string::npos) << script;
  // The preview plugin starts before the zoom plugin. Only the positions are compared, since the
  // preview call carries options that this test does not fix.
  EXPECT_LT(preview, zoom);
  // If the resize call were missing, find would return npos, the largest value there is, and this
  // comparison would fail too. No separate check is needed.
  EXPECT_LT(script.find("resizeProportional"), preview);
  // A loaded graphic has its size on the img already.
  LoadBitmap(10, 10);
  EXPECT_THAT(Img->GetRenderScript(), Not(HasSubstr("resizeProportional")));
}

TEST_F(ImageFixture, StartUpScriptInDesignModeHasNoPlugins) {
  Img->GetZoomOptions()->SetEnable(true);
  Img->GetPreviewOptions()->SetEnable(true);
  // Both plugins are enabled first, so the empty script below comes from design mode and not from
  // options that were left off.
  Img->SetDesigning(true);
  EXPECT_EQ(Img->GetRenderScript(), "");
}

TEST_F(ImageFixture, SetImageSourceScript) {
  // The second argument tells whether the text is a JavaScript expression. With true it is written
  // as it stands, here a variable name. With false, as in the next check, it becomes a quoted
  // literal whose quotes and slashes are escaped.
  EXPECT_EQ(Img->jsAjaxSetImageSource("data_uri", true), R"(var $el = $("#IMG1_IMG");$el.attr("src",data_uri);)");
  EXPECT_EQ(Img->jsAjaxSetImageSource("/a\"b</script>.png", false),
            R"(var $el = $("#IMG1_IMG");$el.attr("src","\/a\"b<\/script>.png");)");
  Img->SetProportional(true);
  // The resize call goes before the new source and asks to work on load, so it is in place when
  // the new picture arrives. The outer element is passed as the box to fit into.
  EXPECT_EQ(Img->jsAjaxSetImageSource("u", true),
            R"(var $el = $("#IMG1_IMG");$el.resizeProportional({"resizeOnLoad":true,"$container":$("#IMG1")});)"
            R"($el.attr("src",u);)");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Img->jsAjaxSetImageSource("u", true),
            "var $el = $(\"#IMG1_IMG\");\r\n\r\n"
            "$el.resizeProportional({\"resizeOnLoad\":true,\"$container\":$(\"#IMG1\")});\r\n"
            "$el.attr(\"src\",u);");
}

TEST_F(ImageFixture, AfterResizeHookForProportional) {
  EXPECT_EQ(Img->GetAfterResizeScript(), "");
  Img->SetProportional(true);
  // This is the same call as in the start-up script but without the ready wrapper, since the hook
  // runs when the element already exists.
  EXPECT_EQ(Img->GetAfterResizeScript(),
            R"($("#IMG1_IMG").resizeProportional();)");
}

TEST_F(ImageFixture, CallbackSwapsSourceAndTitle) {
  Img->SetTitle("before");  // outside a callback: nothing queued
  EXPECT_THAT(Answer(), Not(HasSubstr("attr(")));
  // The callback has to be open before the properties change. The same SetTitle made outside one,
  // above, queued nothing.
  Callback(true);
  // In a callback the title travels inside a JavaScript string, so it needs backslash escapes. The
  // HTML entities used when the element is rendered would show up as text.
  Img->SetTitle("a \"q\" </script>");
  Img->GetPicture()->SetUrl("/next.png");
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#IMG1_IMG").attr("title","a \"q\" <\/script>");)")) << answer;
  EXPECT_THAT(answer, HasSubstr(R"($el.attr("src","\/next.png");)")) << answer;
  EXPECT_THAT(answer, Not(HasSubstr("</script>"))) << answer;
}

TEST_F(ImageFixture, ZoomOptionsAndTarget) {
  TIWZQJQImageZoomerOptions* z = Img->GetZoomOptions();
  EXPECT_EQ(z->GetZoomerJSFile(), "imageZoom/jquery.zoom.min.js");
  z->SetMagnify(1.5);
  z->SetOn_(jqizoClick);
  // Only options that differ from their defaults are written; with none set the literal is empty,
  // as in the start-up script test. The plugin is attached to the outer element, not to the img.
  EXPECT_EQ(z->InitPluginJS(), R"($("#IMG1").zoom({magnify:1.5,on:"click"});)");
  auto* other = rtl::Create<TIWZQJQImage>(Form);
  other->SetName("Big");
  other->SetParent(Form);
  z->SetTarget(other);
  // The target is passed as a DOM element, hence the [0] after the jQuery call, and it is the
  // other image's inner img.
  EXPECT_EQ(z->InitPluginJS(), R"($("#IMG1").zoom({magnify:1.5,target:$("#BIG_IMG")[0],on:"click"});)");
  other->Free();
  // Freeing the target clears the option, so the next start-up script does not reach through a
  // pointer to a dead control.
  EXPECT_EQ(z->GetTarget(), nullptr);
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(z->GetZoomerJSFile(), "imageZoom/jquery.zoom.js");
}

TEST_F(ImageFixture, PluginLinksAndTeardown) {
  rtl::TStringList links;
  Img->GetScriptLinks(&links);
  // The count with both plugins off serves as the starting point, so the checks below hold however
  // many links the framework itself adds.
  const int base = links.GetCount();
  EXPECT_THAT(Img->GetPluginDestroyJs(), Not(HasSubstr("zoom.destroy")));
  Img->GetPreviewOptions()->SetEnable(true);
  Img->GetZoomOptions()->SetEnable(true);
  rtl::TStringList more;
  Img->GetScriptLinks(&more);
  // This is an ASSERT because the lines after it index into the list and would run past its end if
  // a link were missing.
  ASSERT_EQ(more.GetCount(), base + 2);
  EXPECT_EQ(more.GetStrings(base), Img->GetPreviewOptions()->ImagePreviewJSFile());
  EXPECT_EQ(more.GetStrings(base + 1), "imageZoom/jquery.zoom.min.js");
  EXPECT_TRUE(Img->GetPluginDestroyJs().ends_with(R"($("#IMG1").trigger("zoom.destroy");)"));
}

TEST_F(ImageFixture, EnabledRaisesStateChanged) {
  int calls = 0;
  // It starts as true so that a false at the end can come only from the handler.
  bool last = true;
  struct TSink {
    int* Calls;
    bool* Last;
    void On(rtl::TObject*, bool v) {
      ++*Calls;
      *Last = v;
    }
  } sink{&calls, &last};
  Img->SetOnStateChanged(TIWZQStateChangedEvent(&sink, &TSink::On));
  // The image is enabled already, so setting the same value must not raise the event. Only a real
  // change, as in the next step, does.
  Img->SetEnabled(true);
  EXPECT_EQ(calls, 0);
  Img->SetEnabled(false);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(last);
}

TEST_F(ImageFixture, DragDropResizeActOnTheOuterElement) {
  // These options name the outer element, so dragging or resizing acts on the whole control and
  // not on the img alone.
  EXPECT_EQ(Img->GetJQDragOptions()->GetJQHTMLName(), "IMG1");
  EXPECT_EQ(Img->GetJQDropOptions()->GetJQHTMLName(), "IMG1");
  EXPECT_EQ(Img->GetJQResizeOptions()->GetJQHTMLName(), "IMG1");
}

// ---------------------------------------------------------------------------
// Pictures from a field
// ---------------------------------------------------------------------------

class ImageFieldTest : public ImageFixture {
 public:
  // The cache directory and the server controller are set up before the base fixture starts the
  // session and the image. The directory name carries a fresh ID, so test runs side by side do not
  // share files. The data set is left closed; each test opens it after linking a field.
  void SetUp() override {
    Root = fs::temp_directory_path() / ("zqimg-" + ZQNewGUIDHTMLMapID());
    fs::create_directories(Root);
    Controller = std::make_unique<iw::TIWServerControllerBase>();
    Controller->SetCacheDir(Root.string());
    ImageFixture::SetUp();
    Conn = db::TSQLiteConnection::Open(":memory:");
    // Row 1 holds eight leading bytes and then AABBCCDD, so a skipped header can be told from a
    // kept one. Row 2 is null, and row 3 holds the first four bytes of a PNG signature.
    Conn->ExecuteScript(
        "CREATE TABLE pics (id INTEGER PRIMARY KEY, kind VARCHAR(10), picture GRAPHIC, data BLOB);"
        "INSERT INTO pics VALUES (1, 'a', X'0102030405060708AABBCCDD', X'11'),"
        " (2, 'b', NULL, NULL), (3, 'c', X'89504E47', X'22');");
    Data = db::test::Query(Conn, "SELECT * FROM pics ORDER BY id");
    Source = db::test::Make<db::TDataSource>();
    Source->SetDataSet(Data.get());
  }
  // The order follows who points to whom. The image goes first because its data link uses Source,
  // then Source because it refers to Data. The cache is emptied before the controller and its
  // directory go away.
  void TearDown() override {
    Img->Free();
    Img = nullptr;
    Source.reset();
    Data.reset();
    ImageFixture::TearDown();
    iw::TIWAppCache::Clear();
    Controller.reset();
    std::error_code ec;
    // The overload with an error code does not throw, so a file that cannot be deleted does not
    // turn into a failed test.
    fs::remove_all(Root, ec);
  }
  TIWZQFieldDataLink* Link() { return dynamic_cast<TIWZQFieldDataLink*>(Img->GetDataLink()); }
  /// The bytes of the file the picture's URL serves.
  std::string Served() {
    const std::string url = Img->GetPicture()->GetUrl();
    const std::size_t at = url.find(iw::TIWAppCache::CachePathPrefix);
    // Problems are returned as readable text instead of being raised here. The caller's comparison
    // then fails and prints the reason.
    if (at == std::string::npos) return "<no cache url: " + url + ">";
    std::string token = url.substr(at + iw::TIWAppCache::CachePathPrefix.size());
    // The token is the path segment right after the prefix: "abc/pic.png" gives "abc". Without a
    // further slash, find returns npos and the whole rest is kept.
    token = token.substr(0, token.find('/'));
    iw::TIWAppCache::TEntry e;
    if (!iw::TIWAppCache::TakeForServing(token, e)) return "<unknown token>";
    // The file must be registered for this very session and with session lifetime, since it holds
    // data from the visitor's records.
    EXPECT_EQ(e.CacheType, iw::TCacheType::ctSession);
    EXPECT_EQ(e.SessionID, Session.GetID());
    std::ifstream in(e.FileName, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path Root;
  std::unique_ptr<iw::TIWServerControllerBase> Controller;
  // TearDown does not reset the connection. It lives until the fixture is destroyed, after the
  // query that runs on it, and the in-memory database ends with it.
  std::shared_ptr<db::TSQLiteConnection> Conn;
  db::test::TOwned<db::TSQLiteQuery> Data;
  db::test::TOwned<db::TDataSource> Source;
};

TEST_F(ImageFieldTest, GraphicHeaderIsSkippedAndNullClears) {
  Link()->SetDataSource(Source.get());
  Link()->SetFieldName("picture");
  Data->Open();
  auto* field = dynamic_cast<db::TGraphicField*>(Data->FieldByName("picture"));
  ASSERT_NE(field, nullptr);
  // The header option is still off, so all twelve stored bytes are served.
  EXPECT_EQ(Served(), std::string("\x01\x02\x03\x04\x05\x06\x07\x08\xAA\xBB\xCC\xDD", 12));
  field->SetGraphicHeader(true);
  Data->First();
  // The image is told by hand to read the field again, now with the header option on. Of the
  // twelve bytes the first eight are dropped and four remain.
  Img->DataLinkDataChange();
  EXPECT_EQ(Served(), "\xAA\xBB\xCC\xDD");
  Data->Next();  // a null picture
  EXPECT_EQ(Img->GetPicture()->GetUrl(), "");
  Data->Next();
  // This value has just four bytes, fewer than the eight of a header, so nothing is cut off
  // although the option is still on.
  EXPECT_EQ(Served(), "\x89PNG");
  // The table holds no file name or type, so the extension has to come from the leading bytes of
  // the content.
  EXPECT_TRUE(Img->GetPicture()->GetUrl().ends_with(".png")) << Img->GetPicture()->GetUrl();
}

TEST_F(ImageFieldTest, OtherFieldTypesAndNoDataSetClear) {
  Link()->SetDataSource(Source.get());
  Link()->SetFieldName("kind");
  // An old address is planted first; otherwise an empty URL after opening would prove nothing.
  Img->GetPicture()->SetUrl("/old.png");
  Data->Open();
  EXPECT_EQ(Img->GetPicture()->GetUrl(), "");
  EXPECT_TRUE(Img->GetEnabled());
  Link()->SetFieldName("data");
  Img->DataLinkDataChange();
  // A plain BLOB column works like the graphic one, while the text column above cleared the
  // picture and still left the image enabled.
  EXPECT_EQ(Served(), "\x11");
  Data->Close();
  EXPECT_FALSE(Img->GetEnabled());
  Img->GetPicture()->SetUrl("/old.png");
  Link()->SetDataSource(nullptr);
  // With no data source left, the image is told of the change directly and must drop the address
  // planted just before.
  Img->DataLinkActiveChange();
  EXPECT_EQ(Img->GetPicture()->GetUrl(), "");
}

}  // namespace zqtest_image
