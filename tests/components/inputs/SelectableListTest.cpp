// The selectable list: its ordered list with icons, pictures and the style
// block, the start-up script with the selection report, the posted
// selection, the setters and picture changes during a callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/inputs/IWZQJQSelectableList.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "tests/components/inputs/ListTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_selectable {

using namespace zq;

// Runs the selectable list through rendering, posting and callbacks with one list created as Sl1.
// Names come out in upper case: the list element is SL1_JQ, its posted input SL1_JQ_DATA, and the
// items SL1_0, SL1_1 and so on. Tag() renders the markup and also fills Styles, so it has to be
// called before Styles is read. During() runs a change inside a callback and returns the answer.
class SelectableFixture : public zqtest_lists::ListFixture<TIWZQJQSelectableList> {
 protected:
  SelectableFixture() : ListFixture("Sl1") {}
  TIWZQJQSelectableListOptions* Opts() { return List->GetJQSelectableListOptions(); }
  // Entry i of the result is the selected flag of item i, so it can be compared with a list of
  // expected flags. A list without items gives an empty vector.
  std::vector<bool> Selection() {
    std::vector<bool> r;
    for (int i = 0; i < List->GetItems()->GetCount(); ++i) r.push_back(List->GetItems()->Items(i)->GetSelected());
    return r;
  }
};

/// The stop handler every start-up script writes: the selection report.
constexpr const char* kStop =
    R"(stop:function (event, ui){var inp = $('input[name=\"SL1_JQ_DATA\"]');inp.val("");$(".ui-selected",this).each(function() { var index = $("#SL1_JQ li").index(this); inp.val(inp.val() + index + "#");});AddChangedControl("SL1_JQ_DATA");})";

TEST_F(SelectableFixture, ANewListIsAHundredSquareWithoutClippingAndEnabled) {
  EXPECT_EQ(List->GetWidth(), 100);
  EXPECT_EQ(List->GetHeight(), 100);
  EXPECT_FALSE(List->GetClip());
  EXPECT_EQ(List->GetItemHeight(), 15);
  EXPECT_FALSE(List->GetAutoItemHeight());
  EXPECT_TRUE(List->GetEnabled());
  EXPECT_EQ(List->GetJQHTMLName(), "SL1_JQ");
  // Enabled and the widget's disabled option are one state seen from two sides. The lines below
  // change it once from each side and read it from the other.
  List->SetEnabled(false);
  EXPECT_TRUE(Opts()->GetDisabled());
  EXPECT_FALSE(List->GetEnabled());
  Opts()->SetDisabled(false);
  EXPECT_TRUE(List->GetEnabled());
}

TEST_F(SelectableFixture, AnEmptyListRendersNoListButTheStyleBlock) {
  const std::string tag = Tag();
  EXPECT_THAT(tag, Not(HasSubstr("<ol"))) << tag;
  // Both rules are written even when they are empty. The second has two blanks because its style
  // text, here empty, stands between a blank on either side.
  EXPECT_EQ(Styles, "#SL1_JQ .ui-selecting { }\r\n#SL1_JQ .ui-selected {  }\r\n");
}

TEST_F(SelectableFixture, AnIconItemIsCentredWithItsCaptionPaddedBesideIt) {
  // An icon item has its caption moved by the 16 pixels of the icon plus the gap: the default gap
  // of 4 gives 20. The top of 50% with a margin of -8px centres the 16 pixel icon in the line.
  AddItem("Star")->SetUIIcon("ui-icon-star");
  // Without an icon there is no image element and no padding. The selected state is only one more
  // class on the item.
  AddItem("Plain")->SetSelected(true);
  EXPECT_EQ(Tag(),
            R"(<ol id="SL1_JQ" class="ui-selectable-ol">)"
            R"(<li id="SL1_0" style="height:15px;" class="ui-selectable-li ui-widget ui-widget-content ui-corner-all">)"
            R"(<span ID="SL1_0_IMG" class=" ui-icon ui-icon-star" style="margin-top:-8px;position:absolute;top:50%;"></span>)"
            R"(<span id="SL1_0_TITLE" style="padding-left:20px;">Star</span></li>)"
            R"(<li id="SL1_1" style="height:15px;" class="ui-selectable-li ui-widget ui-widget-content ui-corner-all ui-selected">)"
            R"(<span id="SL1_1_TITLE">Plain</span></li></ol>)");
}

TEST_F(SelectableFixture, ItemMarkupFollowsCaptionGapCssAndAutoHeight) {
  TIWZQJQSelectableItem* item = AddItem("<b>Tom & Jerry</b>");
  item->SetUIIcon("ui-icon-star");
  item->SetImageCss("pic");
  // The gap is added to the icon's width, so 10 gives the 26px checked below.
  item->SetCaptionPaddingLeft(10);
  List->SetCss("big");
  List->SetAutoItemHeight(true);
  const std::string tag = Tag();
  EXPECT_THAT(tag, HasSubstr(R"(<ol id="SL1_JQ" class="ui-selectable-ol big">)")) << tag;
  EXPECT_THAT(tag, HasSubstr(R"(class="pic ui-icon ui-icon-star")")) << tag;
  EXPECT_THAT(tag, HasSubstr(R"(style="padding-left:26px;">&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;</span>)")) << tag;
  // Automatic height leaves the fixed height out, so the word must not turn up anywhere in the
  // markup.
  EXPECT_THAT(tag, Not(HasSubstr("height:"))) << tag;
}

TEST_F(SelectableFixture, StyleValuesStopAtTheirFirstSemicolon) {
  // A value is cut at its first semicolon, so that it cannot add a second declaration: red;x gives
  // color:red; alone. With ;x nothing is left, but the name is still written with an empty value.
  // Quotes stay as they are in the CSS and are escaped in the JSON.
  struct Case {
    const char* Value;
    const char* Css;
    const char* Json;
  } cases[] = {
      {"red", "color:red;", R"({"color":"red"})"},
      {"red;x", "color:red;", R"({"color":"red"})"},
      {";x", "color:;", R"({"color":""})"},
      {"url(\"a\")", "color:url(\"a\");", R"j({"color":"url(\"a\")"})j"},
  };
  for (const Case& c : cases) {
    TIWZQJQSelectableStyleObjList* list = List->GetListStyle()->GetSelected();
    // Cleared for each row, or the styles would pile up. An empty list gives empty text in both
    // forms, not an empty JSON object.
    list->Clear();
    EXPECT_EQ(list->GetCssStyle(), "");
    EXPECT_EQ(list->GetCssJson(), "");
    list->AddStyle("color", c.Value);
    EXPECT_EQ(list->GetCssStyle(), c.Css) << c.Value;
    EXPECT_EQ(list->GetCssJson(), c.Json) << c.Value;
  }
  TIWZQJQSelectableStyleObjList* selecting = List->GetListStyle()->GetSelecting();
  selecting->AddStyle("background", "#FECA40");
  selecting->AddStyle("Color", "white");
  EXPECT_EQ(selecting->GetItemByName("Color")->GetValue(), "white");
  // Names are matched by exact case and written as they were given, so color does not find Color.
  EXPECT_EQ(selecting->GetItemByName("color"), nullptr);
  Tag();
  // The colour in the second rule is what the last row of the loop left behind.
  EXPECT_EQ(Styles, "#SL1_JQ .ui-selecting { background:#FECA40;Color:white;}\r\n#SL1_JQ .ui-selected { color:url(\"a\"); }\r\n");
}

TEST_F(SelectableFixture, AssigningAStyleCopiesItsFourLists) {
  TIWZQJQSelectableList* other = rtl::Create<TIWZQJQSelectableList>(Form);
  other->GetListStyle()->GetSelected()->AddStyle("color", "red");
  other->GetListStyle()->GetTagSpan()->AddStyle("margin", "0");
  // An entry that the source does not have. It must be gone after the assignment, which replaces
  // the lists and does not merge them.
  List->GetListStyle()->GetSelecting()->AddStyle("color", "blue");
  List->SetListStyle(other->GetListStyle());
  EXPECT_EQ(List->GetListStyle()->GetSelected()->GetCssStyle(), "color:red;");
  EXPECT_EQ(List->GetListStyle()->GetTagSpan()->GetCssStyle(), "margin:0;");
  EXPECT_EQ(List->GetListStyle()->GetSelecting()->GetCount(), 0);
  // Only the entries are copied. The lists still point to their own style and list, not to those
  // of the source.
  EXPECT_EQ(List->GetListStyle()->GetSelected()->SelectableListStyle(), List->GetListStyle());
  EXPECT_EQ(List->GetListStyle()->SelectableList(), List);
}

TEST_F(SelectableFixture, TheStartUpScriptAlwaysWritesTheStopHandler) {
  EXPECT_EQ(List->GetRenderScript(), std::string("$(function(){$(\"#SL1_JQ\").selectable({") + kStop + "});});");
  Opts()->SetTolerance(jqslFit);
  // The filter is set after the tolerance but written before it: the literal keeps its own order,
  // with the stop handler last here.
  Opts()->SetFilter("li");
  EXPECT_EQ(List->GetRenderScript(),
            std::string("$(function(){$(\"#SL1_JQ\").selectable({filter:\"li\",tolerance:\"fit\",") + kStop + "});});");
}

TEST_F(SelectableFixture, AServerStopHandlerRunsAfterTheReport) {
  // An empty handler is enough, as its presence alone adds the request to the script.
  Opts()->GetOnStop()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  const std::string script = List->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"(AddChangedControl("SL1_JQ_DATA");)")) << script;
  EXPECT_THAT(script, HasSubstr("ajaxevent=JQSelectableListOptions.OnStop")) << script;
  // The report has to fill the input before the request leaves. A text that is not found counts as
  // the largest position and could pass this comparison, so the two checks above are needed as
  // well.
  EXPECT_LT(script.find("AddChangedControl"), script.find("ajaxevent")) << script;
}

TEST_F(SelectableFixture, AUrlPictureIsInsertedByTheBrowser) {
  TIWZQJQSelectableItem* item = AddItem("Web");
  item->GetPicture()->SetUrl("/img/a.png");
  item->SetImageCss("pic");
  const std::string tag = Tag();
  // The markup holds no image element for an address; the script adds it in the browser. The
  // caption has only the gap of 4, since the image's width is not known on the server.
  EXPECT_THAT(tag, Not(HasSubstr("SL1_0_IMG"))) << tag;
  EXPECT_THAT(tag, HasSubstr(R"(<span id="SL1_0_TITLE" style="padding-left:4px;">Web</span>)")) << tag;
  EXPECT_EQ(item->ImageInsertScript(),
            R"(ZQInsertImageByUrl({"$parent":$("#SL1_0"),"$captionSpan":$("#SL1_0_TITLE"),"imageUrl":"\/img\/a.png",)"
            R"("imageTagId":"SL1_0_IMG","captionStyle":{"padding-left":4},"vertAlign":true,"imageTagClass":"pic","imageTag":"span"});)");
  // The insertion runs in the same ready function, after the widget has been started.
  EXPECT_EQ(List->GetRenderScript(), std::string("$(function(){$(\"#SL1_JQ\").selectable({") + kStop + "});" +
                                         item->ImageInsertScript() + "});");
  // An address that tries to end the literal stays inside it.
  item->GetPicture()->SetUrl("http://h/x\"</script><script>alert(1)</script>");
  // The quote and each slash are escaped, so no closing tag appears in the script. The opening tag
  // stays as plain text.
  EXPECT_THAT(item->ImageInsertScript(), HasSubstr(R"("imageUrl":"http:\/\/h\/x\"<\/script><script>alert(1)<\/script>")"))
      << item->ImageInsertScript();
}

TEST_F(SelectableFixture, APostedSelectionSelectsExactlyTheListedPositions) {
  // Each position ends with #, so a 2 without one selects nothing. Pieces that are no position are
  // skipped one by one: 0#x#2# still selects the first and third item. With three items, 3 and -1
  // lie outside, a blank in front spoils the number, and 99999999999 is too large for an int,
  // while the 1 after it still counts.
  struct Case {
    const char* Posted;
    std::vector<bool> Selected;
  } cases[] = {
      {"1#3#", {false, true, false}}, {"", {false, false, false}},     {"#", {false, false, false}},
      {"2", {false, false, false}},   {"0#x#2#", {true, false, true}}, {"-1#0#", {true, false, false}},
      {"0#1#2#", {true, true, true}}, {" 1#", {false, false, false}},  {"99999999999#1#", {false, true, false}},
  };
  AddItem("a");
  AddItem("b");
  AddItem("c");
  for (const Case& c : cases) {
    // All items start selected, so the post has to clear those it does not list. Starting from
    // none would hide a post that only adds.
    for (int i = 0; i < 3; ++i) List->GetItems()->Items(i)->SetSelected(true);
    List->SetValueByName("SL1_JQ_DATA", c.Posted);
    EXPECT_EQ(Selection(), c.Selected) << '"' << c.Posted << '"';
  }
  // Another input of the control leaves the selection alone.
  for (int i = 0; i < 3; ++i) List->GetItems()->Items(i)->SetSelected(true);
  // The same empty text under the data input's name would clear the selection, as the second row
  // shows.
  List->SetValueByName("SL1_JQ_OTHER", "");
  EXPECT_EQ(Selection(), (std::vector<bool>{true, true, true}));
}

TEST_F(SelectableFixture, TheListPostsOneInputStartingWithTheSelection) {
  rtl::TStringList names;
  List->GetInputControlNames(&names);
  EXPECT_GE(names.IndexOf("SL1_JQ_DATA"), 0);
  AddItem("a");
  AddItem("b")->SetSelected(true);
  Tag();
  // The start value has the same form as a posted one. The second item is selected, so it reads
  // 1#, and a post without any click changes nothing.
  EXPECT_THAT(FPage->GetHiddenInputsTag().Render(), HasSubstr(R"(name="SL1_JQ_DATA" id="SL1_JQ_DATA" value="1#")"));
}

TEST_F(SelectableFixture, DisabledSetInACallbackSendsTheOptionLine) {
  AddItem("a");
  const std::string answer = During([&] { Opts()->SetDisabled(true); });
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#SL1_JQ"); ui.selectable("option","disabled",true);)")) << answer;
  // Switching the list on goes out as the same option, so the browser never gets a second way of
  // enabling.
  const std::string back = During([&] { List->SetEnabled(true); });
  EXPECT_THAT(back, HasSubstr(R"(ui.selectable("option","disabled",false);)")) << back;
  // A posted selection changes no option: nothing goes back.
  const std::string posted = During([&] { List->SetValueByName("SL1_JQ_DATA", "0#"); });
  EXPECT_THAT(posted, Not(HasSubstr("SL1_JQ"))) << posted;
}

TEST_F(SelectableFixture, ActionsCallTheWidgetOnTheList) {
  EXPECT_EQ(Opts()->jsEnable(), R"($("#SL1_JQ").selectable("enable"))");
  EXPECT_EQ(Opts()->jsDisable(), R"($("#SL1_JQ").selectable("disable"))");
  EXPECT_EQ(Opts()->jsRefresh(), R"($("#SL1_JQ").selectable("refresh"))");
  {
    // The destructor turns debug mode off however the block is left. It also ends the mode before
    // the compact form is checked below.
    struct DebugOff {
      ~DebugOff() { ZQForceJavascriptDebug(false); }
    } off;
    ZQForceJavascriptDebug(true);
    // Starts as false so that the check below proves the function sets it. True goes with a report
    // that stands in front of the server's handler.
    bool before = false;
    EXPECT_EQ(TIWZQJQSelectableListOptions::StopFixedScript(Opts(), before),
              "var inp = $('input[name=\\\"SL1_JQ_DATA\\\"]');\r\ninp.val(\"\");\r\n$(\".ui-selected\",this).each(function() {\r\n"
              " var index = $(\"#SL1_JQ li\").index(this);\r\n inp.val(inp.val() + index + \"#\");\r\n});\r\n"
              "AddChangedControl(\"SL1_JQ_DATA\");\r\n");
    EXPECT_TRUE(before);
    EXPECT_EQ(Opts()->jsGetSelected(),
              "function() {\r\n var res = [];\r\n var sel = $(\"#SL1_JQ\");\r\n"
              " $(\".ui-selected\",sel).each(function() { res.push($(\"#SL1_JQ li\").index(this)); });\r\n return res;\r\n}\r\n");
  }
  // The same function without debug mode: the line breaks are gone and the blanks that indent the
  // lines keep the words apart.
  EXPECT_EQ(Opts()->jsGetSelected(),
            R"(function() { var res = []; var sel = $("#SL1_JQ"); $(".ui-selected",sel).each(function() { res.push($("#SL1_JQ li").index(this)); }); return res;})");
  // The js functions return the call without a semicolon, so that it can be used inside other
  // script. Refresh sends it as a statement and adds one.
  const std::string answer = During([&] { Opts()->Refresh(); });
  EXPECT_THAT(answer, HasSubstr(R"($("#SL1_JQ").selectable("refresh");)")) << answer;
}

TEST_F(SelectableFixture, AChangedUrlPictureIsInsertedAgainDuringACallback) {
  TIWZQJQSelectableItem* web = AddItem("Web");
  web->GetPicture()->SetUrl("/img/a.png");
  TIWZQJQSelectableItem* icon = AddItem("Icon");
  icon->SetUIIcon("ui-icon-star");
  const std::string answer = During([&] { web->GetPicture()->SetUrl("/img/b.png"); });
  // The insertion script is read after the change and so carries the new address. The old image is
  // removed first, because the new one gets the same id.
  EXPECT_THAT(answer, HasSubstr(std::string(R"(var $item = $("#SL1_0");$("#SL1_0_IMG").remove();)") +
                                 web->ImageInsertScript()))
      << answer;
  EXPECT_THAT(answer, HasSubstr(R"(\/img\/b.png)")) << answer;
  // Outside a callback the next render shows it.
  web->GetPicture()->SetUrl("/img/c.png");
  EXPECT_THAT(Answer(), Not(HasSubstr("ZQInsertImageByUrl")));
}

TEST_F(SelectableFixture, ItemsCopyTheirPublishedProperties) {
  TIWZQJQSelectableItem* a = AddItem("A");
  a->SetUIIcon("ui-icon-star");
  a->SetCaptionPaddingLeft(7);
  a->SetSelected(true);
  TIWZQJQSelectableItem* b = AddItem("");
  // An item without a caption shows its class name, so that it can still be told apart from
  // nothing.
  EXPECT_EQ(b->GetDisplayName(), "TIWZQJQSelectableItem");
  b->Assign(a);
  EXPECT_EQ(b->GetCaption(), "A");
  EXPECT_EQ(b->GetUIIcon(), "ui-icon-star");
  EXPECT_EQ(b->GetCaptionPaddingLeft(), 7);
  EXPECT_TRUE(b->GetSelected());
  EXPECT_EQ(b->GetDisplayName(), "A");
  // The copy takes over the properties but not the place: the second item keeps the id of position
  // 1 and its own list.
  EXPECT_EQ(b->GetUniqueName(), "SL1_1");
  EXPECT_EQ(b->List()->SelectableList(), List);
}

}  // namespace zqtest_selectable
