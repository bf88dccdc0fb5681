// The FancyBox lightbox: the script files, the hidden links and their
// fancybox calls per control (single and group), the gallery's links
// (items without a picture get none), Show for controls and pictures, the
// destroy script, the option literal, Href made absolute, and Enable kept
// off through a form-file round trip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/rich/IWZQJQFancyBox.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/classes/Streaming.h"
#include "platform/vcl/Graphics.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"
#include "tests/components/rich/LightboxFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_fancybox {

using namespace zq;

/// A form with a lightbox "FB" and three labels L1..L3.
class FancyBoxFixture : public zqtest::TLightboxFixture<TIWZQJQFancyBox> {
 public:
  // The name "FB" is the prefix of the ids and rel values that the tests spell out, such as
  // FB_CTRL_0, FB_FancyBoxGroup and FB_vGallery, so changing it breaks those literals.
  FancyBoxFixture() : TLightboxFixture("FB") {}
  /// The script Show(AIndex) sends during a callback ("" for none).
  std::string ShowScript(int AIndex) {
    Callback(true);
    Box->GetJQFancyBoxOptions()->Show(AIndex);
    const std::string answer = Answer();
    // The script is cut out of the answer from "var $el" up to the "]]>" that closes its CDATA
    // section. Without a "]]>" the length is still huge, and substr simply runs to the end.
    const std::size_t at = answer.find("var $el");
    if (at == std::string::npos) return {};
    return answer.substr(at, answer.find("]]>", at) - at);
  }
  // A null tag becomes an empty string, so a missing gallery shows up as a failed comparison and
  // not as a crash.
  std::string Gallery() {
    iw::TIWHTMLTagPtr tag = Box->GetHtmlTag(nullptr);
    return tag ? tag->Render() : std::string();
  }
};

TEST_F(FancyBoxFixture, ScriptFilesAndVersion) {
  EXPECT_EQ(IWZQJQJSFancyBox(), "jquery.fancybox-1.3.4.pack.js");
  rtl::TStringList links;
  Box->GetScriptLinks(&links);
  const std::string text = links.GetText();
  const std::size_t box = text.find("FancyBox/jquery.fancybox-1.3.4.pack.js"),
                    easing = text.find("FancyBox/jquery.easing-1.3.pack.js"),
                    wheel = text.find("FancyBox/jquery.mousewheel-3.0.4.pack.js");
  // npos is the largest size_t, so a missing last file would pass the order checks below. That is
  // why wheel gets its own check against npos, while a missing easing file already fails easing <
  // wheel.
  ASSERT_NE(box, std::string::npos) << text;
  EXPECT_LT(box, easing);
  EXPECT_LT(easing, wheel);
  EXPECT_NE(wheel, std::string::npos);
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(IWZQJQJSFancyBox(), "jquery.fancybox-1.3.4.js");
  EXPECT_EQ(Box->GetPluginVersion(), "1.3.4");
  EXPECT_TRUE(Box->GetJQFancyBoxOptions()->GetEnable());
}

TEST_F(FancyBoxFixture, HiddenLinkAndCallPerControl) {
  List(2, "Say \"hi\"");
  // Link ids count from zero while the labels count from one, so item 1 belongs to L2 and has the
  // id FB_CTRL_1.
  EXPECT_EQ(Box->GetControlList()->GetItem(1)->GetTagAId(), "FB_CTRL_1");
  EXPECT_EQ(Box->GetControlList()->GetItem(0)->GetDisplayName(), "L1");
  // Both controls share one ready handler. Within a control's block the link is appended to the
  // body first, because the later steps look it up by id, and init runs only if fancybox has not
  // been initialized yet.
  EXPECT_EQ(Box->GetRenderScript(),
            R"RAW($(function(){$("<a></a>").attr({ID:"FB_CTRL_0",title:"Say \"hi\"",style:"display:none;"}).appendTo("body");if((typeof $.fancybox != "undefined") && (!$.fancybox.initialized())) $.fancybox.init();prepareFancySlimElem("L1","FB_CTRL_0");$("a#FB_CTRL_0").fancybox({});$("<a></a>").attr({ID:"FB_CTRL_1",title:"Say \"hi\"",style:"display:none;"}).appendTo("body");if((typeof $.fancybox != "undefined") && (!$.fancybox.initialized())) $.fancybox.init();prepareFancySlimElem("L2","FB_CTRL_1");$("a#FB_CTRL_1").fancybox({});});)RAW");
}

// A link's title reaches the start-up script as a string literal,
// whatever it holds.
TEST_F(FancyBoxFixture, ADescriptionStaysALiteral) {
  // An HTML parser ends a script block at "</script" even inside a string, so the slash must come
  // out as "\/", which JavaScript reads as a plain slash. The double quote is escaped because it
  // delimits the literal; the single quote can stay.
  List(1, "a\"b'c</script>");
  EXPECT_EQ(Box->GetRenderScript(),
            R"RAW($(function(){$("<a></a>").attr({ID:"FB_CTRL_0",title:"a\"b'c<\/script>",style:"display:none;"}).appendTo("body");if((typeof $.fancybox != "undefined") && (!$.fancybox.initialized())) $.fancybox.init();prepareFancySlimElem("L1","FB_CTRL_0");$("a#FB_CTRL_0").fancybox({});});)RAW");
}

TEST_F(FancyBoxFixture, GroupCallPerControl) {
  List(3);
  Box->SetIsGroup(true);
  Box->GetJQFancyBoxOptions()->SetCyclic(true);
  const std::string script = Box->GetRenderScript();
  EXPECT_EQ(Count(script, R"JS(rel:"FB_FancyBoxGroup")JS"), 3) << script;
  // The call selects by the shared rel value and so covers the whole group, yet it is still
  // written once per control, hence three times here.
  EXPECT_EQ(Count(script, R"JS($("a[rel=FB_FancyBoxGroup]").fancybox({cyclic:true});)JS"), 3) << script;
  EXPECT_EQ(Count(script, "a#FB_CTRL"), 0);
}

TEST_F(FancyBoxFixture, OffWritesNothing) {
  List(1);
  // The control stays in the list, so the missing script is due to Enable alone.
  Box->GetJQFancyBoxOptions()->SetEnable(false);
  EXPECT_THAT(Box->GetRenderScript(), Not(HasSubstr("fancybox")));
}

TEST_F(FancyBoxFixture, GallerySkipsItemsWithoutPicture) {
  TIWZQJQFancyBoxImageGalleryList* gallery = Box->GetImageGallery();
  gallery->Add()->SetAlt("none");                              // no picture at all
  gallery->Add()->GetPicture();                                // a picture without a source
  TIWZQJQFancyBoxImageGalleryItem* url = gallery->Add();
  url->GetPicture()->SetUrl("https://example.com/a.png");
  url->SetAlt("A <b>");
  // The id keeps the item's index in the list: the third item is FB_IMG2 although it is the sole
  // link written. The alt text becomes the title, with its angle brackets turned into entities.
  EXPECT_EQ(Gallery(),
            R"(<div style="display:none;" component="FB_fancybox"><a id="FB_IMG2" href="https://example.com/a.png" title="A &lt;b&gt;" rel="FB_vGallery"><img src="https://example.com/a.png"></a></div>)");
  EXPECT_THAT(Box->GetRenderScript(), HasSubstr(R"JS($("a[rel=FB_vGallery]").fancybox({});)JS"));
}

TEST_F(FancyBoxFixture, ShowOpensOneElement) {
  List(2);
  struct TCase {
    int Index;
    bool Group;
    const char* Script;
  };
  // With two controls, -1 falls back to the first link, while 5, and 2 in a group, lie past the
  // end and send nothing. A group has no selector per id here, so its element is picked by
  // position with :eq. The expected scripts leave out the leading "var ".
  const TCase cases[] = {
      {-1, false, R"JS($el = $("#FB_CTRL_0");$el.children().trigger("mouseenter");$el.trigger("click");)JS"},
      {1, false, R"JS($el = $("#FB_CTRL_1");$el.children().trigger("mouseenter");$el.trigger("click");)JS"},
      {5, false, ""},
      {1, true, R"JS($el = $("a[rel='FB_FancyBoxGroup']:eq(1)");$el.children().trigger("mouseenter");$el.trigger("click");)JS"},
      {2, true, ""},
  };
  for (const TCase& c : cases) {
    Box->SetIsGroup(c.Group);
    const std::string script = ShowScript(c.Index);
    // substr(4) drops "var " and would throw on an empty string, so the empty case is passed
    // through unchanged.
    EXPECT_EQ(script.empty() ? script : script.substr(4), c.Script) << c.Index;
  }
  // With a gallery the pictures are shown; beyond them the first.
  Box->GetImageGallery()->Add()->GetPicture()->SetUrl("https://example.com/a.png");
  // The group flag is still true from the last case and both controls are still listed, so this
  // also shows that the gallery takes precedence. Index 3 with one picture gives :eq(0), whereas
  // an index past the controls gave no script.
  EXPECT_EQ(ShowScript(3),
            R"JS(var $el = $("a[rel='FB_vGallery']:eq(0)");$el.children().trigger("mouseenter");$el.trigger("click");)JS");
}

TEST_F(FancyBoxFixture, DestroyScript) {
  // The script removes the parent of the gallery's div, so whatever else that parent holds goes
  // with it.
  EXPECT_EQ(Box->GetPluginDestroyJs(), R"JS($("div[component='FB_fancybox']").each(function(i,el){  $(el).parent().remove();});)JS");
}

TEST_F(FancyBoxFixture, OptionLiteral) {
  TIWZQJQFancyBoxOptions* o = Box->GetJQFancyBoxOptions();
  // The options may yield no JSON object at all, which counts as an empty literal.
  auto literal = [&] {
    ISuperObject json = o->GetJSon();
    return json ? json->AsJSon(false, true, false) : std::string("{}");
  };
  EXPECT_EQ(literal(), "{}");
  o->SetType_(jqibatContainer);
  o->SetTitlePosition(jqibtpOver);
  o->SetOverlayShow(true);
  o->SetOverlayOpacity(rtl::Variant(0.8));
  o->SetEnable(false);
  // The order of the literal does not follow the order of the setters: type was set first and
  // comes last. Enable is off but leaves no entry, as it is not passed on as an option.
  EXPECT_EQ(literal(), R"({overlayShow:true,overlayOpacity:0.8,titlePosition:"over",type:"Container"})");
}

TEST_F(FancyBoxFixture, HrefBecomesAbsoluteOnARunningPage) {
  iw::THttpRequest request;
  request.SetHost("site.example");
  request.SetServerPort(8080);
  request.SetTarget("/page");
  // The request must be in place before SetHref, since the expected absolute address takes its
  // host and port from it.
  Session.SetRequest(&request);
  TIWZQJQFancyBoxOptions* o = Box->GetJQFancyBoxOptions();
  struct TCase {
    const char* Value;
    const char* Stored;
  };
  const TCase cases[] = {
      {"/pictures/a.png", "http://site.example:8080/pictures/a.png"},
      {"b.html", "http://site.example:8080/b.html"},
      {"https://example.com/c.png", "https://example.com/c.png"},
      {"http://example.com/d", "http://example.com/d"},
  };
  for (const TCase& c : cases) {
    o->SetHref(c.Value);
    EXPECT_EQ(o->GetHref(), c.Stored) << c.Value;
  }
  // In the designer the value stays as it is typed.
  Box->SetDesigning(true);
  o->SetHref("/pictures/a.png");
  EXPECT_EQ(o->GetHref(), "/pictures/a.png");
  Box->SetDesigning(false);
  // The request is a local object, so the session has to let go of it before the test returns.
  Session.SetRequest(nullptr);
}

TEST_F(FancyBoxFixture, EnableOffSurvivesTheFormFile) {
  List(1, "first");
  Box->GetJQFancyBoxOptions()->SetEnable(false);
  Box->GetJQFancyBoxOptions()->SetPadding(4);
  const std::string text = rtl::ComponentToString(Box);
  EXPECT_THAT(text, HasSubstr("Enable = False")) << text;
  // The text carries the name "FB", and the VCL allows a name once per owner, so Box gives the
  // name up before the text is read into the second component.
  Box->SetName("FBWritten");
  auto* loaded = rtl::Create<TIWZQJQFancyBox>(Form);
  rtl::ReadComponentFromString(text, loaded);
  EXPECT_FALSE(loaded->GetJQFancyBoxOptions()->GetEnable());
  EXPECT_EQ(loaded->GetJQFancyBoxOptions()->GetPadding(), 4);
  // This has to stop the test on failure, because the next line reads item 0.
  ASSERT_EQ(loaded->GetControlList()->GetCount(), 1);
  EXPECT_EQ(loaded->GetControlList()->GetItem(0)->GetDescription(), "first");
  // On (the default) is not written.
  Box->GetJQFancyBoxOptions()->SetEnable(true);
  EXPECT_THAT(rtl::ComponentToString(Box), Not(HasSubstr("Enable")));
  // A reset turns it on again and forgets the group.
  loaded->SetIsGroup(true);
  // The reset also empties the control list, which held one item until now.
  loaded->ResetJSonProps(true);
  EXPECT_TRUE(loaded->GetJQFancyBoxOptions()->GetEnable());
  EXPECT_FALSE(loaded->GetIsGroup());
  EXPECT_EQ(loaded->GetControlList()->GetCount(), 0);
}

TEST_F(FancyBoxFixture, ADestroyedControlLeavesItsItem) {
  List(2);
  Labels[0]->Free();
  // The fixture's slot is cleared so that no pointer to the freed label remains in it.
  Labels[0] = nullptr;
  // The item stays with a null control, so the second item keeps index 1, the number its link id
  // is built from.
  ASSERT_EQ(Box->GetControlList()->GetCount(), 2);
  EXPECT_EQ(Box->GetControlList()->GetItem(0)->GetControl(), nullptr);
  EXPECT_EQ(Box->GetControlList()->GetItem(1)->GetControl(), Labels[1]);
}

}  // namespace zqtest_fancybox
