// The Slimbox lightbox: off until enabled (the style sheet still linked for
// a list), the option literal with its key codes as numbers, the hidden
// link and call per control (single and group, an item without control),
// texts kept as literals, the script links, a freed control leaving its
// item, the reset, and the switch through a form-file round trip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/rich/IWZQJQSlimBox.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/classes/Streaming.h"
#include "platform/web/IWControls.h"
#include "tests/components/rich/LightboxFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_slimbox {

using namespace zq;

/// The literal of a Slimbox with default options, switched on.
constexpr const char* kDefaultLiteral =
    R"({enable:true,closeKeys:[27,88,67],previousKeys:[37,80],nextKeys:[39,78]})";

/// A form with a Slimbox "SB" and three labels L1..L3.
class SlimBoxFixture : public zqtest::TLightboxFixture<TIWZQJQSlimBox> {
 public:
  SlimBoxFixture() : TLightboxFixture("SB") {}
  std::string Literal() {
    // The options may give no object at all, which is shown as "{}" instead of calling through a
    // null pointer.
    ISuperObject json = Box->GetJQSlimBoxOptions()->GetJSon();
    return json ? json->AsJSon(false, true, false) : std::string("{}");
  }
};

TEST_F(SlimBoxFixture, OffUntilEnabledYetTheSheetIsLinked) {
  EXPECT_FALSE(Box->GetJQSlimBoxOptions()->GetEnable());
  // With an empty list the page doesn't link the sheet; two items are enough for that, even while
  // the box is off.
  EXPECT_THAT(Page(), Not(HasSubstr("slimbox2.css")));
  List(2);
  EXPECT_EQ(Box->GetRenderScript(), "");
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("css/_slimbox/slimbox2.css"));
  EXPECT_THAT(page, Not(HasSubstr("prepareFancySlimElem")));
  EXPECT_THAT(page, Not(HasSubstr(".slimbox(")));
}

TEST_F(SlimBoxFixture, OptionLiteral) {
  TIWZQJQSlimBoxOptions* o = Box->GetJQSlimBoxOptions();
  o->SetEnable(true);
  // Of the default options just the switch and the three key lists are written; the others stay
  // out until set.
  EXPECT_EQ(Literal(), kDefaultLiteral);
  o->SetLoop(true);
  o->SetOverlayOpacity(rtl::Variant(0.5));
  o->SetContainerFadeDuration(200);
  o->SetCounterText("Card {x} of {y}");
  o->SetMaxImageWidth(640);
  // SetLines replaces the default keys, so 78 is gone from nextKeys. The lines are texts, but the
  // literal holds numbers.
  o->GetNextKeys()->SetLines({"39"});
  // The order in the literal is not that of the calls: loop was set first and stands near the end.
  EXPECT_EQ(Literal(),
            R"({enable:true,overlayOpacity:0.5,closeKeys:[27,88,67],previousKeys:[37,80],counterText:"Card {x} of {y}",ContainerFadeDuration:200,nextKeys:[39],loop:true,maxImageWidth:640})");
}

TEST_F(SlimBoxFixture, HiddenLinkAndCallPerControl) {
  List(2, "Say \"hi\"");
  Box->GetJQSlimBoxOptions()->SetEnable(true);
  // The link's ID is the box's name, "_CTRL_" and the item's index from 0, so the second item has
  // SB_CTRL_1.
  EXPECT_EQ(Box->GetControlList()->GetItem(1)->GetTagAId(), "SB_CTRL_1");
  EXPECT_EQ(Box->GetControlList()->GetItem(0)->GetDisplayName(), "L1");
  EXPECT_EQ(Box->GetControlList()->GetSlimBox(), Box);
  // For an item the script appends a hidden link to the body, ties the label to it with
  // prepareFancySlimElem, then calls slimbox on it. The link must exist before the two calls that
  // look it up by ID.
  EXPECT_EQ(Box->GetRenderScript(),
            std::string(R"RAW($(function(){$("<a></a>").attr({ID:"SB_CTRL_0",title:"Say \"hi\"",style:"display:none;"}).appendTo("body");prepareFancySlimElem("L1","SB_CTRL_0");$("a#SB_CTRL_0").slimbox()RAW") +
                kDefaultLiteral +
                R"RAW();$("<a></a>").attr({ID:"SB_CTRL_1",title:"Say \"hi\"",style:"display:none;"}).appendTo("body");prepareFancySlimElem("L2","SB_CTRL_1");$("a#SB_CTRL_1").slimbox()RAW" +
                kDefaultLiteral + ");});");
}

TEST_F(SlimBoxFixture, GroupLinksShareTheirRel) {
  List(2);
  Box->SetIsGroup(true);
  Box->GetJQSlimBoxOptions()->SetEnable(true);
  // The group's name is the box's name with "SlimBoxGroup" behind it. The call selects by rel and
  // is repeated after either link, so the last one finds both.
  const std::string group = std::string(R"RAW($("a[rel=SBSlimBoxGroup]").slimbox()RAW") + kDefaultLiteral + ");";
  EXPECT_EQ(Box->GetRenderScript(),
            std::string(R"RAW($(function(){$("<a></a>").attr({rel:"SBSlimBoxGroup",ID:"SB_CTRL_0",title:"",style:"display:none;"}).appendTo("body");prepareFancySlimElem("L1","SB_CTRL_0");)RAW") +
                group +
                R"RAW($("<a></a>").attr({rel:"SBSlimBoxGroup",ID:"SB_CTRL_1",title:"",style:"display:none;"}).appendTo("body");prepareFancySlimElem("L2","SB_CTRL_1");)RAW" +
                group + "});");
}

// An item without control still gets its link and call; a description with
// quotes and "</script>" stays a string literal.
TEST_F(SlimBoxFixture, TextsStayLiterals) {
  // Without a control the helper gets an empty name, "".
  Box->GetControlList()->Add()->SetDescription("a\"b'c</script>");
  // The item before it has no control but still counts, so L1 gets the link SB_CTRL_1.
  Box->GetControlList()->Add()->SetControl(Labels[0]);
  Box->GetJQSlimBoxOptions()->SetEnable(true);
  EXPECT_EQ(Box->GetRenderScript(),
            std::string(R"RAW($(function(){$("<a></a>").attr({ID:"SB_CTRL_0",title:"a\"b'c<\/script>",style:"display:none;"}).appendTo("body");prepareFancySlimElem("","SB_CTRL_0");$("a#SB_CTRL_0").slimbox()RAW") +
                kDefaultLiteral +
                R"RAW();$("<a></a>").attr({ID:"SB_CTRL_1",title:"",style:"display:none;"}).appendTo("body");prepareFancySlimElem("L1","SB_CTRL_1");$("a#SB_CTRL_1").slimbox()RAW" +
                kDefaultLiteral + ");});");
}

TEST_F(SlimBoxFixture, ScriptLinksHoldTheHelper) {
  for (bool debug : {false, true}) {
    ZQForceJavascriptDebug(debug);
    rtl::TStringList links;
    Box->GetScriptLinks(&links);
    const std::string text = links.GetText();
    const std::size_t helper = text.find(IWZQJQHelper()),
                      box = text.find(debug ? "SlimBox2/slimbox2.js" : "SlimBox2/slimbox2.min.js");
    // Both searches must succeed before positions are compared: npos is the largest value, so a
    // missing box file would pass the "less than" below.
    ASSERT_NE(helper, std::string::npos) << text;
    ASSERT_NE(box, std::string::npos) << text;
    EXPECT_LT(helper, box);
  }
  EXPECT_EQ(Box->GetPluginVersion(), "2.04");
}

TEST_F(SlimBoxFixture, AFreedControlLeavesItsItem) {
  List(2);
  Labels[0]->Free();
  // The label is gone, so the fixture's pointer is cleared to keep it from being used again.
  Labels[0] = nullptr;
  // The item stays with a null control, which keeps the index, and so the link ID, of the second
  // item unchanged.
  ASSERT_EQ(Box->GetControlList()->GetCount(), 2);
  EXPECT_EQ(Box->GetControlList()->GetItem(0)->GetControl(), nullptr);
  EXPECT_EQ(Box->GetControlList()->GetItem(1)->GetControl(), Labels[1]);
}

TEST_F(SlimBoxFixture, ResetEmptiesTheListAndSwitchesOff) {
  List(2);
  Box->SetIsGroup(true);
  TIWZQJQSlimBoxOptions* o = Box->GetJQSlimBoxOptions();
  o->SetEnable(true);
  o->SetLoop(true);
  o->GetCloseKeys()->SetLines({"27"});
  // With false the list of controls is kept; the call with true below empties it as well.
  Box->ResetJSonProps(false);
  EXPECT_EQ(Box->GetControlList()->GetCount(), 2);
  Box->ResetJSonProps(true);
  EXPECT_EQ(Box->GetControlList()->GetCount(), 0);
  EXPECT_FALSE(o->GetEnable());
  EXPECT_FALSE(Box->GetIsGroup());
  // Switched on again, the literal equals the default one, which shows that loop and the shortened
  // closeKeys were reset too.
  o->SetEnable(true);
  EXPECT_EQ(Literal(), kDefaultLiteral);
}

TEST_F(SlimBoxFixture, TheSwitchSurvivesTheFormFile) {
  List(1, "first");
  for (bool enable : {false, true}) {
    Box->GetJQSlimBoxOptions()->SetEnable(enable);
    const std::string text = rtl::ComponentToString(Box);
    // The switch is written for both values, so a file can turn it off as well as on.
    EXPECT_THAT(text, HasSubstr(enable ? "Enable = True" : "Enable = False")) << text;
    auto* loaded = rtl::Create<TIWZQJQSlimBox>(Form);
    // Starts from the opposite value, so the check can succeed just when the file's value was
    // really read.
    loaded->GetJQSlimBoxOptions()->SetEnable(!enable);
    // Frees the name "SB", which the loaded box takes from the text.
    Box->SetName("SBWritten");
    rtl::ReadComponentFromString(text, loaded);
    EXPECT_EQ(loaded->GetJQSlimBoxOptions()->GetEnable(), enable);
    // Reading must replace the default keys; adding to them would list 27, 88 and 67 twice.
    EXPECT_TRUE(loaded->GetJQSlimBoxOptions()->GetCloseKeys()->SameLines({"27", "88", "67"}));
    ASSERT_EQ(loaded->GetControlList()->GetCount(), 1);
    EXPECT_EQ(loaded->GetControlList()->GetItem(0)->GetDescription(), "first");
    // The loaded box goes first, because it holds the name "SB" that the original gets back for
    // the next round.
    loaded->Free();
    Box->SetName("SB");
  }
}

}  // namespace zqtest_slimbox
