// The radio group Ex: items in columns (rows rounded half to even), the
// separators, pictures with their click function and event path, the
// start-up script with styles, disabled items and the picture placement,
// the scripts of a callback (an index outside the items unchecks every
// button), the posted value and the item list's look-ups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/classes/TypInfo.h"
#include "tests/components/inputs/RadioTestSupport.h"

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace zqtest_checkbox {

using namespace zq;

// The helpers spell out the exact text a default group writes, so the tests compare whole strings
// and add only what they changed. They rest on the name RG1 and the "Item 0", "Item 1" captions
// from AddGroup and on the values set by Group. A new attribute in the markup, or another order of
// attributes, must be carried into Input, Label or StartUp.
class RadioGroupExTest : public RadioFixture {
 protected:
  /// RG1 with `ACount` items of values "v<i>".
  TIWZQJQRadioGroupEx* Group(int ACount) {
    TIWZQJQRadioGroupEx* g = AddGroup(ACount);
    // Without this an item keeps its automatic value, which starts with "autoid", and the value
    // "v0", "v1" and so on that Input expects would not match.
    for (int i = 0; i < ACount; ++i) g->GetItems()->GetItem(i)->SetValue("v" + std::to_string(i));
    return g;
  }
  /// The number of INPUTs in each column DIV of the markup, and the DIVs' style.
  static std::vector<int> Columns(const std::string& AMarkup, std::string& AStyle) {
    std::vector<int> result;
    // Each search starts one character past the last hit, so a DIV is counted once. A column runs
    // from its opening tag to the next closing DIV tag, which holds only while columns contain no
    // nested DIV. AStyle is overwritten for each column and ends as the opening tag of the last
    // one; without a DIV it stays untouched.
    for (std::size_t p = AMarkup.find("<div "); p != std::string::npos; p = AMarkup.find("<div ", p + 1)) {
      const std::size_t end = AMarkup.find("</div>", p);
      AStyle = AMarkup.substr(p, AMarkup.find('>', p) - p + 1);
      result.push_back(Count(AMarkup.substr(p, end - p), "<input "));
    }
    return result;
  }
  /// The item INPUT i of the default group.
  static std::string Input(int i, bool AChecked = false) {
    const std::string n = std::to_string(i);
    // The order of the attributes is part of the expectation: the checked attribute stands between
    // label-style and value.
    return R"(<input ID="RG1_JQ_)" + n + R"(" NAME="RG1_JQ" type="radio" itemindex=")" + n + R"(" label-style="")" +
           (AChecked ? R"( checked="checked")" : "") + R"( value="v)" + n + R"(">)";
  }
  static std::string Label(int i) {
    // The "for" text must equal the ID that Input writes for the same index, or a click on the
    // caption would not reach its button.
    return R"(<label for="RG1_JQ_)" + std::to_string(i) + R"(">Item )" + std::to_string(i) + "</label>";
  }
  /// The start-up script of a group without styles, disabling or pictures moved.
  static std::string StartUp(const std::string& AMiddle = "") {
    // AMiddle lands after the checkbox call on the radios and before the loop over the pictures,
    // where the group writes its per-item options. The loop places a picture at once and, if the
    // image has not finished loading, again on its load event, because its size may not be known
    // earlier.
    return R"($(function(){$("#RG1 :radio").checkbox({onChange:function (obj){$('input[name=\"RG1_JQ_DATA\"]').val()"
           R"(obj.element.val());AddChangedControl("RG1_JQ_DATA");}});)" +
           AMiddle + R"($.each($("img", $("#RG1")),function(i, item){  var inputid =  $(this).data("inputelement");)"
           R"(  var $input =  $("#"+inputid);  var img = this, place = function(){ $(img).position({"of":$input.parent(),)"
           R"("my":"left center","at":"right center"}); };  place(); if (!img.complete) $(img).one("load", place);});});)";
  }
};

// Pins the defaults of a group nobody has configured; the other tests change one or two of them
// and rely on the rest staying as here.
TEST_F(RadioGroupExTest, ThreeItemsInOneColumnTheFirstChecked) {
  TIWZQJQRadioGroupEx* g = Group(3);
  EXPECT_EQ(g->GetWidth(), 100);
  EXPECT_EQ(g->GetHeight(), 21);
  EXPECT_EQ(g->GetCss(), "ui-widget");
  EXPECT_EQ(g->GetItemIndex(), 0);
  EXPECT_EQ(g->GetColumns(), 1);
  EXPECT_EQ(g->GetTagSep(), "br");
  EXPECT_EQ(g->GetJQHTMLName(), "RG1_JQ");
  // The separator follows each item, the last one included, so three items give three br tags.
  // Only item 0 is checked, in agreement with the default ItemIndex of 0.
  EXPECT_EQ(Markup(g), SheetLink() + R"(<div style="float:left;width:99%">)" + Input(0, true) + Label(0) + "<br>" +
                           Input(1) + Label(1) + "<br>" + Input(2) + Label(2) + "<br></div>");
  EXPECT_EQ(g->GetRenderScript(), StartUp());
  Element(g);
  // The hidden input starts empty although item 0 is checked. The onChange function of the
  // start-up script fills it, so an untouched group posts an empty text; ItemValues shows how that
  // is received.
  EXPECT_THAT(Hidden, HasSubstr(R"(<input type="hidden" name="RG1_JQ_DATA" id="RG1_JQ_DATA" value="">)"));
  rtl::TStringList scripts;
  g->GetScriptLinks(&scripts);
  EXPECT_EQ(scripts.Get(scripts.GetCount() - 1), "jquery_ui/plugins/jquery.ui.checkbox.min.js");
}

// A column takes items divided by columns, rounded half to even, and new DIVs are opened until the
// items run out. Five items in two columns give 2.5, so 2 per DIV and three DIVs of 2, 2 and 1:
// the number of DIVs can exceed Columns. The width follows the Columns property, not the DIVs
// made: 99 divided by 2 and cut to a whole number is 49, by 3 it is 33.
TEST_F(RadioGroupExTest, ColumnsTable) {
  struct TCase {
    int Items, Columns;
    std::vector<int> PerDiv;
    const char* Style;
  };
  const TCase cases[] = {
      {5, 2, {2, 2, 1}, R"(<div style="float:left;width:49%">)"},  // 2.5 rows: 2
      {3, 2, {2, 1}, R"(<div style="float:left;width:49%">)"},     // 1.5 rows: 2
      {1, 3, {1}, R"(<div style="float:left;width:33%">)"},        // 0 rows: every item its own div
      {4, 3, {1, 1, 1, 1}, R"(<div style="float:left;width:33%">)"},
      {7, 2, {4, 3}, R"(<div style="float:left;width:49%">)"},     // 3.5 rows: 4
      {3, 0, {3}, R"(<div style="float:left;width:99%">)"},        // below 1: one column
      {3, -2, {3}, R"(<div style="float:left;width:99%">)"},
  };
  for (const TCase& c : cases) {
    TIWZQJQRadioGroupEx* g = Group(c.Items);
    g->SetColumns(c.Columns);
    std::string style;
    EXPECT_THAT(Columns(Markup(g), style), ElementsAreArray(c.PerDiv)) << c.Items << " in " << c.Columns;
    EXPECT_EQ(style, c.Style) << c.Items << " in " << c.Columns;
    // Group names each new group RG1, so the one of this case has to go before the next is made on
    // the same form.
    g->Free();
  }
}

TEST_F(RadioGroupExTest, SeparatorsAndCaptionPosition) {
  TIWZQJQRadioGroupEx* g = Group(2);
  // A horizontal layout writes no separator at all, so the two items stand side by side within
  // their column.
  g->SetLayout(jqrlHorizontal);
  EXPECT_EQ(Markup(g), SheetLink() + R"(<div style="float:left;width:99%">)" + Input(0, true) + Label(0) + Input(1) +
                           Label(1) + "</div>");
  g->SetLayout(jqrlVertical);
  // An empty TagSep does not mean no separator in the vertical layout: it falls back to br, giving
  // two for two items. Only the layout turns separators off.
  g->SetTagSep("");
  EXPECT_EQ(Count(Markup(g), "<br>"), 2);
  g->SetTagSep("hr");
  g->GetTagSepStyle()->SetIWStyle("margin:0");
  EXPECT_EQ(Count(Markup(g), R"(<hr style="margin:0;">)"), 2);
  g->SetCaptionPosition(jqrcpLeft);
  g->GetItems()->GetItem(1)->GetLabelStyle()->SetIWStyle("color:red");
  g->GetItems()->GetItem(1)->SetDisabled(true);
  g->SetItemIndex(1);
  // With the caption on the left the label precedes its input. The selection moved to item 1
  // together with the disabled flag, so this one string pins the place of both attributes: checked
  // before the value, disabled after it.
  EXPECT_THAT(Markup(g), HasSubstr(Label(1) + R"(<input ID="RG1_JQ_1" NAME="RG1_JQ" type="radio" itemindex="1" )"
                                              R"(label-style="color:red;" checked="checked" value="v1" disabled="disabled">)"));
}

// The focus goes to the input of item 0, not to the group's own element, so a group without items
// has no target and must write no focus script. Adding one item to the same group is enough to
// make the next SetFocus work.
TEST_F(RadioGroupExTest, NoItemsRenderOnlyTheLinkAndTakeNoFocus) {
  TIWZQJQRadioGroupEx* g = AddGroup(0);
  EXPECT_EQ(Markup(g), SheetLink());
  Element(g);
  Callback(true);
  g->SetFocus();
  EXPECT_THAT(Answer(), Not(HasSubstr("focus()")));
  g->GetItems()->Add();
  g->SetFocus();
  EXPECT_THAT(Answer(), HasSubstr(R"($("#RG1_JQ_0").focus();)"));
}

// The items offer two look-ups that differ for automatic values. GetItemByValue skips them, while
// GetIndexByValue finds them, because a post carries whatever value the input was given, automatic
// or not.
TEST_F(RadioGroupExTest, ItemValues) {
  TIWZQJQRadioGroupEx* g = AddGroup(3);
  TIWZQJQRadioGroupExItems* items = g->GetItems();
  // A new item's value is automatic, and no key: a field text equal to it finds nothing.
  const std::string automatic = items->GetItem(2)->GetValue();
  EXPECT_THAT(automatic, StartsWith("autoid"));
  EXPECT_TRUE(automatic.ends_with("-2")) << automatic;
  EXPECT_EQ(items->GetItemByValue(automatic), nullptr);
  // If this look-up skipped automatic values as well, choosing an item that was never given a
  // value could not be posted back.
  EXPECT_EQ(items->GetIndexByValue(automatic), 2);
  // An emptied value reads "Value" and the index, and is what the item posts.
  items->GetItem(1)->SetValue("");
  // The number is the item's index, so item 1 reads "Value1". The input carries the same text,
  // which is why posting "Value1" below selects index 1.
  EXPECT_EQ(items->GetItem(1)->GetValue(), "Value1");
  EXPECT_THAT(Markup(g), HasSubstr(R"(itemindex="1" label-style="" value="Value1">)"));
  g->SetValueByName("RG1_JQ_DATA", "Value1");
  EXPECT_EQ(g->GetItemIndex(), 1);
  // Given values are keys; the posted look-up is exact.
  items->GetItem(0)->SetValue("Small");
  EXPECT_EQ(items->GetItemByValue("Small"), items->GetItem(0));
  EXPECT_EQ(items->GetIndexByValue("Small"), 0);
  EXPECT_EQ(items->GetIndexByValue("small"), -1);
  g->SetValueByName("RG1_JQ_DATA", "Small");
  EXPECT_EQ(g->GetItemIndex(), 0);
  // The hidden input is empty until the user changes the choice, so an empty post must leave index
  // 0 alone. An unknown text is different: it matches no item and sets the index to -1, after
  // which no button is rendered as checked.
  g->SetValueByName("RG1_JQ_DATA", "");  // nothing posted: no change
  EXPECT_EQ(g->GetItemIndex(), 0);
  g->SetValueByName("RG1_JQ_DATA", "none of them");
  EXPECT_EQ(g->GetItemIndex(), -1);
  EXPECT_THAT(Markup(g), Not(HasSubstr("checked")));
  EXPECT_EQ(items->GetItem(0)->GetDisplayName(), "Item 0");
}

// ---------------------------------------------------------------------------
// Pictures
// ---------------------------------------------------------------------------

TEST_F(RadioGroupExTest, APictureOnlyWithASource) {
  TIWZQJQRadioGroupEx* g = Group(3);
  TIWZQJQRadioGroupPictureOptions* p0 = g->GetItems()->GetItem(0)->GetPictureOptions();
  // Item 0 has a picture object but no source, so the markup below holds two images for three
  // items.
  p0->GetPicture();  // a picture without a source renders nothing
  TIWZQJQRadioGroupPictureOptions* p1 = g->GetItems()->GetItem(1)->GetPictureOptions();
  // The quote in the address checks the escaping: it has to come out as an entity, or it would end
  // the src attribute early.
  p1->GetPicture()->SetUrl("/pics/a\"b.png");
  TIWZQJQRadioGroupPictureOptions* p2 = g->GetItems()->GetItem(2)->GetPictureOptions();
  p2->GetPicture()->SetUrl("/pics/c.png");
  g->GetItems()->GetItem(2)->SetDisabled(true);
  const std::string markup = Markup(g);
  EXPECT_EQ(Count(markup, "<img "), 2) << markup;
  EXPECT_THAT(markup, HasSubstr(Input(1) + R"(<img id="RG1_JQ_1_IMG" src="/pics/a&quot;b.png" )"
                                           R"(data-inputelement="RG1_JQ_1" onclick="{CheckRadioGroupItem(event);}" )"
                                           R"(style="cursor:pointer;padding-left:10px;" alt="">)" + Label(1)));
  // A disabled item's picture takes no click and shows no hand.
  EXPECT_THAT(markup, HasSubstr(R"(<img id="RG1_JQ_2_IMG" src="/pics/c.png" data-inputelement="RG1_JQ_2" )"
                                R"(style="padding-left:10px;" alt="">)"));
  // The style, the cursor and the padding of the picture options.
  p1->GetPictureStyle()->SetIWStyle("width:32px");
  // The entries keep a fixed order: the picture's own style, the cursor, then the paddings. The
  // left padding is 10px by default, as the markup above shows; setting it to an empty text
  // removes the whole entry instead of leaving one without a value.
  p1->SetCursor(iw::c_Help);
  p1->GetPaddingOptions()->SetPaddingLeft("");
  p1->GetPaddingOptions()->SetPaddingTop("2px");
  p1->GetPaddingOptions()->SetPaddingBottom("1em");
  EXPECT_EQ(p1->GetImageStyle(false), "width:32px;cursor:help;padding-top:2px;padding-bottom:1em;");
  p1->SetCursor(iw::c_Default);  // no cursor: no entry
  EXPECT_EQ(p1->GetImageStyle(false), "width:32px;padding-top:2px;padding-bottom:1em;");
  // The picture's ID is the ID of its input with "_IMG" added, and data-inputelement holds the
  // input's ID without it; the placement script uses that to find the button beside which the
  // picture belongs.
  EXPECT_EQ(p1->GetPictureID(), "RG1_JQ_1_IMG");
}

// The call to CheckRadioGroupItem is put at the head of the function body, before a script of the
// developer's or the callback to the server, so both run when the item is already chosen.
TEST_F(RadioGroupExTest, ThePictureClickChecksItsItemFirst) {
  TIWZQJQRadioGroupEx* g = Group(2);
  TIWZQClickFunc* click = g->GetItems()->GetItem(1)->GetPictureOptions()->GetOnClick();
  // ScriptToHTML gives only the braced body, as an onclick attribute needs it; GetScript(true)
  // gives the whole function with its event parameter.
  EXPECT_EQ(click->ScriptToHTML(), "{CheckRadioGroupItem(event);}");
  EXPECT_EQ(click->GetScript(true), "function(event){CheckRadioGroupItem(event);}");
  click->SetScript("function(event){ window.seen = 1; }");
  EXPECT_EQ(click->GetScript(true), "function(event){CheckRadioGroupItem(event); window.seen = 1; }");
  click->SetScript("");
  // A server handler: the item path through the owner chain, by callback.
  EXPECT_EQ(click->GetEventID(), "Items.Items[1].PictureOptions.OnClick");
  // Starts at -1, so a handler that never ran can be told from one that saw index 0 or 1.
  int seen = -1;
  click->SetOnEvent(TIWZQEvent([&](rtl::TObject*, rtl::TStrings*) { seen = g->GetItemIndex(); }));
  const std::string html = click->ScriptToHTML();
  EXPECT_THAT(html, StartsWith("{CheckRadioGroupItem(event);"));
  EXPECT_THAT(html, HasSubstr("Items.Items[1].PictureOptions.OnClick"));
  EXPECT_THAT(html, HasSubstr("'RG1.DoAjaxRequest'"));
  Page();
  // The post names both the changed input and the event path. The group still has its default
  // index 0 here, so the handler can see 1 only if the posted "v1" is applied before the event is
  // raised.
  auto request = Post({{"callback", "RG1.DoAjaxRequest"},
                       {"IW_FormName", "MAINFORM"},
                       {"RG1_JQ_DATA", "v1"},
                       {"IW_Changed", "RG1_JQ_DATA"},
                       {"ajaxevent", "Items.Items[1].PictureOptions.OnClick"}});
  const std::string answer = Dispatch(*request, iw::TIWRequestKind::rkCallback);
  EXPECT_EQ(LastCode, 200) << answer;
  EXPECT_EQ(seen, 1);
}

TEST_F(RadioGroupExTest, StartUpScript) {
  TIWZQJQRadioGroupEx* g = Group(3);
  g->GetItems()->GetItem(1)->SetStyle(jqcrHighlight);
  g->GetItems()->GetItem(2)->SetStyle(jqcrError);
  // Item 0 keeps the default style and gets no call; items 1 and 2 each get one, addressed by
  // itemindex and in item order.
  EXPECT_EQ(g->GetRenderScript(),
            StartUp(R"($("#RG1 :radio[itemindex='1']").checkbox("option","style","ui-state-highlight");)"
                    R"($("#RG1 :radio[itemindex='2']").checkbox("option","style","ui-state-error");)"));
  // A disabled group disables its buttons one by one.
  g->GetItems()->GetItem(1)->SetStyle(jqcrDefault);
  g->GetItems()->GetItem(2)->SetStyle(jqcrDefault);
  g->SetEnabled(false);
  // The start-up script writes one disabling call per item, three for three items. A change of the
  // group's state during a callback is sent instead as a single call on the radios together, as
  // ScriptsOfACallback shows.
  EXPECT_EQ(g->GetRenderScript(), StartUp(R"($("#RG1 :radio[itemindex='0']").checkbox("option","disabled",true);)"
                                          R"($("#RG1 :radio[itemindex='1']").checkbox("option","disabled",true);)"
                                          R"($("#RG1 :radio[itemindex='2']").checkbox("option","disabled",true);)"));
  // A click handler of the developer's; the picture placement follows its options.
  g->SetEnabled(true);
  g->GetJQRadioGroupOptionsEx()->GetOnClick()->SetScript("function(obj){ window.c = obj.value; }");
  // The given selector takes the place of the expression for the input's parent as the "of"
  // target; the developer's onClick is written ahead of the built-in onChange and does not replace
  // it.
  g->GetPicturePositionOptions()->SetOf_("#somewhere");
  const std::string script = g->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"(checkbox({onClick:function(obj){ window.c = obj.value; },onChange:)")) << script;
  EXPECT_THAT(script, HasSubstr(R"("of":"#somewhere")")) << script;
  // The designer places no pictures.
  Form->SetDesigning(true);
  EXPECT_THAT(g->GetRenderScript(), Not(HasSubstr("position(")));
}

// The enable flag of the inherited options is inert here: setting it leaves the getter false and
// nothing to store. The positions still hold their defaults, which are the "left center" and
// "right center" of the start-up script.
TEST_F(RadioGroupExTest, PicturePositionEnableHasNoEffect) {
  TIWZQJQRadioGroupEx* g = Group(1);
  TIWZQJQPicturePosition* pos = g->GetPicturePositionOptions();
  pos->SetEnable(true);
  EXPECT_FALSE(pos->GetEnable());
  EXPECT_FALSE(pos->IsEnableStored());
  EXPECT_EQ(pos->GetMy(), jqpoLeftCenter);
  EXPECT_EQ(pos->GetAt(), jqpoRightCenter);
}

// The handler sits on the group's element, which encloses the radios, so a click on a button
// inside it arrives by bubbling.
TEST_F(RadioGroupExTest, EventsAreBoundToTheDiv) {
  TIWZQJQRadioGroupEx* g = Group(1);
  EXPECT_EQ(g->GetJQEvents()->GetJQElementID(), R"($("#RG1"))");
  g->GetJQEvents()->GetOnClick()->SetScript("function(e){ window.x = 1; }");
  EXPECT_THAT(g->GetJQEvents()->GetRenderJavascript(true), HasSubstr(R"($("#RG1").on("click",)"));
}

// ---------------------------------------------------------------------------
// During a callback
// ---------------------------------------------------------------------------

TEST_F(RadioGroupExTest, ScriptsOfACallback) {
  // The cases run in order on one group, and each needs a state that differs from what the one
  // before left. The index goes from 0 to 2, then -1, then 7; the step from -1 to 7 still sends a
  // script although both show no choice. "Group enabled" sends something only because the group
  // was disabled just before.
  TIWZQJQRadioGroupEx* g = Group(3);
  // A picture's click function, once made, holds nothing of the group back.
  g->GetItems()->GetItem(0)->GetPictureOptions()->GetOnClick();
  Element(g);
  Callback(true);
  TIWZQJQRadioGroupItem* item = g->GetItems()->GetItem(1);
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    const char* Script;
  };
  const TCase cases[] = {
      {"index", [&] { g->SetItemIndex(2); }, R"($("#RG1 :radio[itemindex='2']").checkbox("setChecked");)"},
      // An index no button has: the page shows no choice either.
      {"index -1", [&] { g->SetItemIndex(-1); }, R"($("#RG1 :radio").checkbox("option","checked",false);)"},
      {"index beyond", [&] { g->SetItemIndex(7); },
       R"($("#RG1 :radio").checkbox("option","checked",false);)"},
      {"caption", [&] { item->SetCaption("a\"b </script>"); },
       R"($("#RG1 :radio[itemindex='1']").checkbox("setCaption","a\"b <\/script>");)"},
      {"value", [&] { item->SetValue("v'1\""); },
       R"($("#RG1 :radio[itemindex='1']").checkbox("setValue","v'1\"");)"},
      {"item disabled", [&] { item->SetDisabled(true); },
       R"($("#RG1 :radio[itemindex='1']").checkbox("option","disabled",true);)"},
      {"item style", [&] { item->SetStyle(jqcrError); },
       R"($("#RG1 :radio[itemindex='1']").checkbox("option","style","ui-state-error");)"},
      {"group disabled", [&] { g->SetEnabled(false); }, R"($("#RG1 :radio").checkbox("option","disabled",true);)"},
      {"group enabled", [&] { g->SetEnabled(true); }, R"($("#RG1 :radio").checkbox("option","disabled",false);)"},
  };
  for (const TCase& c : cases) {
    c.Change();
    const std::string answer = Answer();
    // The script must stand first in its execute element, so a leftover from an earlier case would
    // fail the match. The next check makes sure that the group is not rendered again as a whole,
    // since the script alone brings the page up to date.
    EXPECT_THAT(answer, HasSubstr(std::string("<execute><![CDATA[") + c.Script)) << c.Name << ": " << answer;
    EXPECT_THAT(answer, Not(HasSubstr("<control id=\"RG1\""))) << c.Name << ": " << answer;
  }
  // Disabling the group sends one script; the items keep their own flags.
  g->SetEnabled(false);
  const std::string answer = Answer();
  // One call on the group's radios covers the items. Item 0 was never disabled by itself and must
  // still say so, or enabling the group later could not tell its own state from that of single
  // items.
  EXPECT_EQ(Count(answer, "\"disabled\""), 1) << answer;
  EXPECT_FALSE(g->GetItems()->GetItem(0)->GetDisabled());
  // Unchanged values send nothing.
  g->SetEnabled(false);
  // These three repeat values already in force: the group was disabled just above, and the caption
  // and the index 7 were left by the table.
  item->SetCaption("a\"b </script>");
  g->SetItemIndex(7);
  EXPECT_THAT(Answer(), Not(HasSubstr("<execute>")));
}

// The three setter scripts come back without a closing semicolon, while jsGetGroupIndex carries
// one. SetGroupIndex puts the same setter call on the page and ends it there.
TEST_F(RadioGroupExTest, BrowserSideActions) {
  TIWZQJQRadioGroupEx* g = Group(2);
  EXPECT_EQ(g->jsSetGroupIndex(1), R"($("#RG1 :radio[itemindex='1']").checkbox("setChecked"))");
  EXPECT_EQ(g->jsGetGroupIndex(), R"($("#RG1 :radio").first().checkbox("getRadioGroupIndex");)");
  EXPECT_EQ(g->jsSetRadioBtnValue(0, "x"), R"($("#RG1 :radio[itemindex='0']").checkbox("setValue","x"))");
  EXPECT_EQ(g->jsSetRadioBtnCaption(1, "</script>"),
            R"($("#RG1 :radio[itemindex='1']").checkbox("setCaption","<\/script>"))");
  g->SetGroupIndex(1);  // the browser only: ItemIndex stays
  EXPECT_EQ(g->GetItemIndex(), 0);
  EXPECT_THAT(Page(), HasSubstr(R"($("#RG1 :radio[itemindex='1']").checkbox("setChecked");)"));
}

/// A group whose element name holds quotes and a script end (a subclass may
/// name its element as it likes): every script names it as a literal.
class TOddlyNamedGroup : public TIWZQJQRadioGroupEx {
 public:
  using TIWZQJQRadioGroupEx::TIWZQJQRadioGroupEx;
  std::string GetHTMLName() override { return "G'\"</script>"; }
};

// The plain radio button names its element through another virtual method than the group does, so
// it needs an override of its own.
class TOddlyNamedRadio : public TIWZQJQRadioButton {
 public:
  using TIWZQJQRadioButton::TIWZQJQRadioButton;
  std::string get_HTMLName() override { return "R'\"</script>"; }
};

TEST_F(RadioGroupExTest, AnElementNameReachesEveryScriptAsALiteral) {
  auto* g = rtl::Create<TOddlyNamedGroup>(Form);
  g->SetParent(Form);
  g->GetItems()->Add()->SetCaption("A");
  // The error style on item 1 brings a per-item call into the render script, so that the first
  // case covers that selector too.
  g->GetItems()->Add()->SetStyle(jqcrError);
  auto* rb = rtl::Create<TOddlyNamedRadio>(Form);
  rb->SetParent(Form);
  struct TCase {
    const char* Site;
    std::function<std::string()> Script;
    std::string Expected;
  };
  const TCase cases[] = {
      {"the widget call, an item's option and the pictures' placement", [&] { return g->GetRenderScript(); },
       R"($(function(){$("#G'\"<\/script> :radio").checkbox({onChange:function (obj){)"
       R"($('input[name=\"G\'\"\u003C/script\u003E_JQ_DATA\"]').val(obj.element.val());)"
       R"(AddChangedControl("G'\"<\/script>_JQ_DATA");}});)"
       R"($("#G'\"<\/script> :radio[itemindex='1']").checkbox("option","style","ui-state-error");)"
       R"($.each($("img", $("#G'\"<\/script>")),function(i, item){  var inputid =  $(this).data("inputelement");)"
       R"(  var $input =  $("#"+inputid);  var img = this, place = function(){ $(img).position({"of":$input.parent(),)"
       R"("my":"left center","at":"right center"}); };  place(); if (!img.complete) $(img).one("load", place);});});)"},
      {"jsSetGroupIndex", [&] { return g->jsSetGroupIndex(1); },
       R"($("#G'\"<\/script> :radio[itemindex='1']").checkbox("setChecked"))"},
      {"jsGetGroupIndex", [&] { return g->jsGetGroupIndex(); },
       R"($("#G'\"<\/script> :radio").first().checkbox("getRadioGroupIndex");)"},
      {"jsItemOption", [&] { return g->jsItemOption(0, "disabled", "true"); },
       R"($("#G'\"<\/script> :radio[itemindex='0']").checkbox("option","disabled",true);)"},
      {"the first item's focus",
       [&] {
         // Callback mode is switched on for this case alone and off again, so the remaining case
         // runs as the earlier ones did.
         Callback(true);
         g->SetFocus();
         const std::string answer = Answer();
         Callback(false);
         // The answer's script element of the focus.
         const std::size_t end = answer.find(".focus();");
         // Searches back from the focus call to the element that holds it, as the answer may carry
         // others. The 10 added in the return is the length of the closing execute tag. If there
         // is no focus call, the whole answer is returned and shows up in the failure message.
         const std::size_t start = answer.rfind("<execute>", end);
         return end == std::string::npos ? answer : answer.substr(start, answer.find("</execute>", end) + 10 - start);
       },
       R"(<execute><![CDATA[$("#G'\"<\/script>_JQ_0").focus();]]></execute>)"},
      {"the framework radio button's INPUT", [&] { return rb->jsInputDisabled(); },
       R"(el=document.getElementById("R'\"<\/script>_INPUT");if(el){el.disabled=false})"},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Script(), c.Expected) << c.Site;
}

TEST_F(RadioGroupExTest, StoredProperties) {
  TIWZQJQRadioGroupEx* g = Group(1);
  // True only when the property is found, is marked as stored and differs from its default. A name
  // that is not found also gives false.
  auto stored = [&](rtl::TObject* AObject, const char* AName) {
    const rtl::TPropInfo* p = rtl::GetPropInfo(AObject, AName);
    return p && rtl::IsStoredProp(AObject, *p) && !rtl::IsDefaultPropValue(AObject, *p);
  };
  for (const char* name : {"Css", "Enabled", "Layout", "ItemIndex", "TagSep", "DataLink"})
    EXPECT_FALSE(stored(g, name)) << name;
  TIWZQJQRadioGroupPicturePadding* padding = g->GetItems()->GetItem(0)->GetPictureOptions()->GetPaddingOptions();
  EXPECT_FALSE(stored(padding, "PaddingLeft"));
  // The padding's default is 10px, so "2px" is a difference worth storing; an untouched padding is
  // left out.
  padding->SetPaddingLeft("2px");
  EXPECT_TRUE(stored(padding, "PaddingLeft"));
  g->SetTagSep("p");
  g->SetItemIndex(-1);
  g->SetLayout(jqrlHorizontal);
  for (const char* name : {"Layout", "ItemIndex", "TagSep"}) EXPECT_TRUE(stored(g, name)) << name;
  // Assigning an item copies what it publishes.
  TIWZQJQRadioGroupItem* copy = g->GetItems()->Add();
  // The source carries a left padding of 2px from above, where a new item would read 10px, so the
  // last check proves that the copy reaches down into the nested picture options.
  copy->Assign(g->GetItems()->GetItem(0));
  EXPECT_EQ(copy->GetValue(), "v0");
  EXPECT_EQ(copy->GetCaption(), "Item 0");
  EXPECT_EQ(copy->GetPictureOptions()->GetPaddingOptions()->GetPaddingLeft(), "2px");
}

}  // namespace zqtest_checkbox
