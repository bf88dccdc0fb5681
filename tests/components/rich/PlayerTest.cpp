// The media player: its markup with and without sources (types by
// extension and kind of player, links, the Flash fallback), the start-up
// script, the listeners "success" adds, the size members following the
// control's bounds, the stored tests, the play/pause/skin calls of a
// callback and the unit's media types.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/rich/IWZQJQPlayer.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "platform/classes/TypInfo.h"
#include "platform/web/IWMimeTypes.h"
#include "tests/components/ClickAnswerFixture.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest_player {

using namespace zq;
using ::testing::HasSubstr;
using ::testing::Not;

// Shared start of the expected callback answers. A test appends the closing tag alone when nothing
// may be sent, or an execute block with the exact statements.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response>";
/// What the script container sends of the region in every answer.
const std::string kPluginPath = R"("pluginPath":"\/jq\/me-player\/")";

/// A session with a form and one player "P1".
class PlayerFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // The base set-up goes first because the player is created on Form. The player needs its name
  // before the first render, since the markup and the scripts build their ids from it: "P1" gives
  // the box P1 and the media element P1_MEDIA.
  void SetUp() override {
    TFormFixture::SetUp();
    P = rtl::Create<TIWZQJQPlayer>(Form);
    P->SetName("P1");
    P->SetParent(Form);
    Page();  // the first render: callbacks send changes from here on
  }
  void TearDown() override {
    // The debug switch is set through a free function and not through the fixture, so a test that
    // leaves it on would change the script text the next tests compare. It is switched back here
    // even when a test has failed.
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  TIWZQJQPlayerOptions* O() { return P->GetJQPlayerOptions(); }
  // Appends one entry on each call and returns it for further settings. Nothing is replaced, so a
  // test that wants a single source has to clear the list first.
  TIWZQJQPlayerMediaFile* Source(const std::string& ASrc) {
    TIWZQJQPlayerMediaFile* f = P->GetJQPlayerMediaSources()->Add();
    f->SetSrc(ASrc);
    return f;
  }
  /// The player's markup on a whole page, from its outer tag to its end.
  std::string Markup() {
    const std::string page = Page();
    const std::size_t from = page.find("<div id=\"P1\"");
    // Without the player's box the whole page is returned, so that a failed match prints what was
    // rendered instead of an empty string.
    if (from == std::string::npos) return page;
    // The 6 is the length of the closing div tag, which is thus kept: with the box at 100 and the
    // tag at 180, 86 characters are cut out. The first closing tag ends the cut, so this works
    // only while the player's own markup holds no nested div.
    return page.substr(from, page.find("</div>", from) + 6 - from);
  }
  TIWZQJQPlayer* P = nullptr;
};

// With an empty source list the media element is left out, yet the start-up script still addresses
// its id. Debug mode adds line breaks around the statements but leaves the option literal on one
// line.
TEST_F(PlayerFixture, NoSourcesNoMediaElementButTheStartUpScript) {
  EXPECT_EQ(P->GetJQHTMLName(), "P1_MEDIA");
  EXPECT_THAT(Markup(), Not(HasSubstr("<video")));
  EXPECT_EQ(P->GetRenderScript(), R"($(function(){$("#P1_MEDIA").mediaelementplayer({)" + kPluginPath + "});});");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(P->GetRenderScript(),
            "$(function(){\r\n$(\"#P1_MEDIA\").mediaelementplayer({" + kPluginPath + "});\r\n});\r\n");
}

// Pins the order inside the ready function: the before-init lines with their line break, the
// player call, then the skin change, which reads the player object the call has stored. The error
// handler must appear as bare code, while the feature names are quoted strings. The members come
// out in an order of their own, not in the order the test sets them: loop is set first and written
// last.
TEST_F(PlayerFixture, StartUpScriptWithBeforeInitLinesOptionsAndSkin) {
  P->GetOnBeforeInitScript()->Add("window.before = 1;");
  O()->SetLoop(true);
  O()->SetStartVolume(0.5);
  O()->GetFeatures()->SetLines({"playpause", "volume"});
  O()->GetOnError()->SetScript("function(){failed();}");
  P->SetJQPlayerSkin(jqppsTed);
  EXPECT_EQ(P->GetRenderScript(),
            "$(function(){window.before = 1;\r\n$(\"#P1_MEDIA\").mediaelementplayer({" + kPluginPath +
                R"(,"startVolume":0.5,"features":["playpause","volume"],"error":function(){failed();},"loop":true});)"
                R"($("#P1_MEDIA").data("mediaelementplayer").changeSkin("mejs-ted");});)");
}

// The type comes from the extension, compared without regard to case, and has to suit the kind of
// player. "clip.MP4" gives video/mp4 in a video player and nothing in an audio player, while an
// override of audio/mp4 wins there over the extension.
TEST_F(PlayerFixture, SourceTypesByExtensionAndKind) {
  struct Case {
    TIWZQJQPlayerType Kind;
    // Override is the type set by hand, with an empty text leaving the choice to the extension.
    // Type is the expected result, and an empty one means that no type could be derived.
    std::string Src, Override, Type;
  };
  const Case cases[] = {
      {jqptVideo, "clip.MP4", "", "video/mp4"},   {jqptVideo, "clip.webm", "", "video/webm"},
      {jqptVideo, "clip.ogv", "", "video/ogg"},   {jqptVideo, "song.mp3", "", ""},
      {jqptAudio, "clip.MP4", "", ""},            {jqptAudio, "clip.MP4", "audio/mp4", "audio/mp4"},
      {jqptAudio, "song.Mp3", "", "audio/mpeg"},  {jqptAudio, "song.wav", "", "audio/wav"},
      {jqptAudio, "song.oga", "", "audio/ogg"},   {jqptVideo, "noext", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Src + " " + std::to_string(c.Kind));
    // The list outlives each pass of the loop, so it is emptied to leave the new source as its
    // only entry.
    P->GetJQPlayerMediaSources()->Clear();
    P->SetJQPlayerType(c.Kind);
    TIWZQJQPlayerMediaFile* f = Source(c.Src);
    f->SetOverrideType(c.Override);
    EXPECT_EQ(f->GetMediaType(), c.Type);
  }
}

// Compares the whole element as one string, so the order of attributes, sources and fallback is
// fixed too. The fallback has to stay inside the video element after the sources, where a browser
// shows it only if it can't play video at all.
TEST_F(PlayerFixture, VideoMarkupWithSourcesAndFallback) {
  P->SetPreLoad(jqpplMetadata);
  // The poster address holds an ampersand and quotes on purpose: in the attribute they must become
  // entities, or the first quote would end the attribute early.
  P->SetPosterURL("poster.png?a=1&b=\"2\"");
  Source("media/clip.webm");
  Source("");  // an empty source is left out
  Source("https://cdn.example/clip.MP4");
  TIWZQJQCompatibilityOptions* compat = P->GetJQCompatibilityOptions();
  compat->SetEnable(true);
  // The quote and the angle brackets would close the param tag if written raw. They are expected
  // as entities, and so is the ampersand that joins the two flash variables.
  compat->SetMediaSrc("media/clip.mp4\"><script>");
  compat->SetImageSrc("still.png");
  // A relative source is a link of this server with the version after it.
  const std::string link = ZQGetLink("", "media/clip.webm", false, true, true, true);
  // The version at the end of the link is not a fixed text, so only the start is compared here.
  // The markup check below then uses the computed link, while the absolute address must come
  // through unchanged and without a version.
  EXPECT_EQ(link.rfind("/media/clip.webm?v=", 0), 0u) << link;
  EXPECT_THAT(Markup(),
              HasSubstr("<video id=\"P1_MEDIA\" style=\"width:100%;height:100%;\" controls=\"controls\" "
                        "preload=\"metadata\" poster=\"poster.png?a=1&amp;b=&quot;2&quot;\">"
                        "<source src=\"" + link + "\" type=\"video/webm\">"
                        "<source src=\"https://cdn.example/clip.MP4\" type=\"video/mp4\">"
                        "<object type=\"application/x-shockwave-flash\" data=\"flashmediaelement.swf\">"
                        "<param name=\"movie\" value=\"flashmediaelement.swf\">"
                        "<param name=\"flashvars\" "
                        "value=\"controls=true&amp;file=media/clip.mp4&quot;&gt;&lt;script&gt;\">"
                        "<img src=\"still.png\" title=\"No video playback capabilities\">"
                        "</object></video>"));
}

// The markup is checked in two pieces because the link between them ends in a version that the
// test does not spell out. No preload was chosen, so "none" is the default being checked.
TEST_F(PlayerFixture, AudioMarkup) {
  P->SetJQPlayerType(jqptAudio);
  Source("media/tone.wav");
  EXPECT_THAT(Markup(), HasSubstr("<audio id=\"P1_MEDIA\" style=\"width:100%;height:100%;\" controls=\"controls\" "
                                  "preload=\"none\"><source src=\"/media/tone.wav"));
  EXPECT_THAT(Markup(), HasSubstr("type=\"audio/wav\"></audio>"));
}

// Follows the success member through three states: the user's function alone, the user's function
// with a listener added before its closing brace, and a generated function when only listeners are
// left.
TEST_F(PlayerFixture, SuccessAddsAListenerPerEvent) {
  O()->GetOnSuccess()->SetScript("function(mediaElement, domObject){mine();}");
  EXPECT_EQ(P->GetRenderScript(),
            R"($(function(){$("#P1_MEDIA").mediaelementplayer({)" + kPluginPath +
                R"(,"success":function(mediaElement, domObject){mine();}});});)");
  O()->GetEvents()->GetOnPlay()->SetScript("function(e){played();}");
  EXPECT_EQ(P->GetRenderScript(),
            R"($(function(){$("#P1_MEDIA").mediaelementplayer({)" + kPluginPath +
                R"(,"success":function(mediaElement, domObject){mine();)"
                R"(mediaElement.addEventListener("play",function(e){played();},false);}});});)");
  // Pause is assigned after play but its listener is written first, so the order of the listeners
  // does not depend on the order of assignment.
  O()->GetEvents()->GetOnPause()->SetScript("function(e){paused();}");
  O()->GetOnSuccess()->SetScript("");
  EXPECT_EQ(P->GetRenderScript(),
            R"($(function(){$("#P1_MEDIA").mediaelementplayer({)" + kPluginPath +
                R"(,"success":function (mediaElement, domObject){)"
                R"(mediaElement.addEventListener("pause",function(e){paused();},false);)"
                R"(mediaElement.addEventListener("play",function(e){played();},false);}});});)");
}

// The bounds are copied into the size members of the current kind only. While the kind is video,
// 640 by 360 goes to the video members and the audio width keeps its 400; after the switch to
// audio, 300 by 40 goes to the audio members and the video width stays 640.
TEST_F(PlayerFixture, BoundsFollowTheLoadedPlayerUnlessAutoSize) {
  P->SetBounds(0, 0, 320, 200);
  EXPECT_EQ(O()->GetVideoWidth(), -1) << "not loaded yet: the form file's bounds";
  // Marks the end of loading. Before it a change of bounds must leave the size members at -1, or
  // sizes read from a form would be overwritten by the bounds read beside them.
  P->Loaded();
  P->SetBounds(0, 0, 640, 360);
  EXPECT_EQ(O()->GetVideoWidth(), 640);
  EXPECT_EQ(O()->GetVideoHeight(), 360);
  EXPECT_EQ(O()->GetAudioWidth(), 400);
  P->SetJQPlayerType(jqptAudio);
  P->SetBounds(0, 0, 300, 40);
  EXPECT_EQ(O()->GetAudioWidth(), 300);
  EXPECT_EQ(O()->GetAudioHeight(), 40);
  EXPECT_EQ(O()->GetVideoWidth(), 640);
  // With automatic size the copying stops, so the width of 100 set next does not replace the
  // stored 300. The switch itself is used on the server and must not show up among the script's
  // options.
  O()->SetAutoSize(true);
  P->SetBounds(0, 0, 100, 20);
  EXPECT_EQ(O()->GetAudioWidth(), 300);
  EXPECT_THAT(P->GetRenderScript(), Not(HasSubstr("AutoSize")));
}

// Asks the property table whether a value would be written to the form. The title and the feature
// list both answer no at first and yes once they differ from their defaults; the null checks come
// first because the info is dereferenced.
TEST_F(PlayerFixture, StoredOnlyAwayFromTheDefaults) {
  TIWZQJQCompatibilityOptions* compat = P->GetJQCompatibilityOptions();
  const rtl::TPropInfo* title = rtl::GetPropInfo(compat, "ImageTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(rtl::IsStoredProp(compat, *title));
  compat->SetImageTitle("No player");
  EXPECT_TRUE(rtl::IsStoredProp(compat, *title));
  const rtl::TPropInfo* features = rtl::GetPropInfo(O(), "Features");
  ASSERT_NE(features, nullptr);
  EXPECT_FALSE(rtl::IsStoredProp(O(), *features));
  O()->GetFeatures()->SetLines({"playpause"});
  EXPECT_TRUE(rtl::IsStoredProp(O(), *features));
}

// The setters have to copy the contents and not take over the other player's objects. The type
// "video/x-test" can't come from the extension of "a.webm", so finding it in the copy proves that
// the override was copied as well.
TEST_F(PlayerFixture, AssigningCopiesSourcesAndFallback) {
  auto* other = rtl::Create<TIWZQJQPlayer>(Form);
  other->SetName("P2");
  TIWZQJQPlayerMediaFile* f = other->GetJQPlayerMediaSources()->Add();
  f->SetSrc("a.webm");
  f->SetOverrideType("video/x-test");
  other->GetJQCompatibilityOptions()->SetEnable(true);
  other->GetJQCompatibilityOptions()->SetImageTitle("Still");
  P->SetJQPlayerMediaSources(other->GetJQPlayerMediaSources());
  P->SetJQCompatibilityOptions(other->GetJQCompatibilityOptions());
  ASSERT_EQ(P->GetJQPlayerMediaSources()->GetCount(), 1);
  EXPECT_EQ(P->GetJQPlayerMediaSources()->GetItem(0)->GetSrc(), "a.webm");
  EXPECT_EQ(P->GetJQPlayerMediaSources()->GetItem(0)->GetMediaType(), "video/x-test");
  EXPECT_EQ(P->GetJQPlayerMediaSources()->GetPlayer(), P) << "the copies stay the player's own";
  EXPECT_TRUE(P->GetJQCompatibilityOptions()->GetEnable());
  EXPECT_EQ(P->GetJQCompatibilityOptions()->GetImageTitle(), "Still");
}

// jsPlay only returns the statement, for use in a script of one's own; Play and Pause queue
// theirs, and both end up in call order in a single execute block.
TEST_F(PlayerFixture, PlayPauseAndSkinInACallback) {
  EXPECT_EQ(P->jsPlay(), R"($("#P1_MEDIA").data("mediaelementplayer").play();)");
  EXPECT_EQ(During([&] {
              P->Play();
              P->Pause();
            }),
            kHead + R"(<execute><![CDATA[$("#P1_MEDIA").data("mediaelementplayer").play();)"
                    R"($("#P1_MEDIA").data("mediaelementplayer").pause();]]></execute></response>)");
  // A skin set twice is sent once, the last one.
  EXPECT_EQ(During([&] {
              P->SetJQPlayerSkin(jqppsTed);
              P->SetJQPlayerSkin(jqppsWMP);
            }),
            kHead +
                R"(<execute><![CDATA[$("#P1_MEDIA").data("mediaelementplayer").changeSkin("mejs-wmp");]]>)"
                R"(</execute></response>)");
  EXPECT_EQ(During([&] { P->SetJQPlayerSkin(jqppsWMP); }), kHead + "</response>") << "no change, nothing sent";
  P->SetJQPlayerSkin(jqppsDefault);  // outside a callback: the next render
  EXPECT_EQ(Answer(), kHead + "</response>");
}

// The player's own script has to be the last link, after whatever it builds on. Debug mode only
// drops ".min" from the names.
TEST_F(PlayerFixture, LinksInBothModes) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    ZQForceJavascriptDebug(debug);
    rtl::TStringList links;
    P->GetScriptLinks(&links);
    ASSERT_GE(links.GetCount(), 1);
    const std::string min = debug ? "" : ".min";
    EXPECT_EQ(links.GetStrings(links.GetCount() - 1), "me-player/mediaelement-and-player" + min + ".js");
    const std::string page = Page();
    const std::size_t player = page.find("css/me-player/mediaelementplayer" + min + ".css");
    const std::size_t skins = page.find("css/me-player/mejs-skins" + min + ".css");
    ASSERT_NE(player, std::string::npos);
    ASSERT_NE(skins, std::string::npos);
    // The skins must follow the player's style sheet, because of two CSS rules with equal weight
    // the later one wins.
    EXPECT_LT(player, skins);
  }
}

/// A page with a player whose "play" event the server handles and a button
/// whose click the test fills.
class PlayerPageFixture : public zqtest::ClickAnswerFixture {
 protected:
  // The source and the play handler are in place before the page is rendered, since the handler
  // decides whether the start-up script gets a listener that calls the server.
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    P = Add<TIWZQJQPlayer>("P1");
    P->GetJQPlayerMediaSources()->Add()->SetSrc("media/clip.webm");
    P->GetJQPlayerOptions()->GetEvents()->GetOnPlay()->SetOnEvent(
        TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) { ++Played; }));
    AddClickedButton();
    Page();
  }
  TIWZQJQPlayer* P = nullptr;
  int Played = 0;
};

// Covers both directions: the browser's play event reaching the handler on the server, and a
// click's handler sending player calls back to the browser.
TEST_F(PlayerPageFixture, APlayReachesTheServerAndAClickPlays) {
  EXPECT_EQ(P->GetRenderScript(),
            R"($(function(){$("#P1_MEDIA").mediaelementplayer({)" + kPluginPath +
                R"(,"success":function (mediaElement, domObject){mediaElement.addEventListener("play",function (e){ )"
                R"(  var url = "&ajaxevent=JQPlayerOptions.Events.OnPlay"; )"
                R"(  executeAjaxEvent(url,P1IWCL,"P1.DoAjaxRequest",true,null,true); } ,false);}});});)");
  // The two fields repeat what the listener above would send: the callback name registered for P1
  // and the property path of the event. If either differed from the script, the handler would not
  // be found.
  auto rq = Post({{"callback", "P1.DoAjaxRequest"}, {"ajaxevent", "JQPlayerOptions.Events.OnPlay"}});
  Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  EXPECT_EQ(Played, 1);
  EXPECT_EQ(Click([&] { P->Play(); }), kHead +
                                            R"(<execute><![CDATA[$("#P1_MEDIA").data("mediaelementplayer").play();)"
                                            "]]></execute></response>");
  EXPECT_EQ(Click([&] { P->SetJQPlayerSkin(jqppsTed); }),
            kHead +
                R"(<execute><![CDATA[$("#P1_MEDIA").data("mediaelementplayer").changeSkin("mejs-ted");)"
                "]]></execute></response>");
  // A click that changes nothing has to answer nothing, which shows that the statements of the
  // earlier clicks were not left in the queue.
  EXPECT_EQ(Click(), Nothing());
}

// Calls the unit's start and end by hand, without a form. The types go into a table shared by the
// whole process, so they have to outlast the unit's end.
TEST(PlayerUnit, RegistersItsMediaTypes) {
  IWZQJQPlayerInitialize();
  EXPECT_EQ(iw::TIWMimeTypes::GetAsString(".svg"), "image/svg+xml");
  EXPECT_EQ(iw::TIWMimeTypes::GetAsString(".mp4"), "video/mp4");
  EXPECT_EQ(iw::TIWMimeTypes::GetAsString(".webm"), "video/webm");
  IWZQJQPlayerFinalize();
  EXPECT_EQ(iw::TIWMimeTypes::GetAsString(".webm"), "video/webm") << "the player never takes them away";
}

}  // namespace zqtest_player
