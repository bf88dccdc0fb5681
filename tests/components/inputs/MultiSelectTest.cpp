// The two-list multi-select: the markup with groups, icons and heights, the
// option literal and its special members, the start-up script with the
// update function and the custom texts, the locale and search actions, the
// posted moves and the selected items, and the remote search's registration
// and answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/inputs/IWZQJQMultiSelect.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/vcl/ImgList.h"
#include "platform/web/IWHTTPReply.h"
#include "tests/BoundedRun.h"
#include "tests/components/inputs/CheckBoxTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_checkbox {

using namespace zq;

// Tests the select from the server side: the HTML, styles and scripts it renders, and what it
// makes of posted values and search requests. SetUp creates one select named MS1, and the tests
// change it through its setters and compare the text that comes out. SelectMarkup has to run
// before Styles is read, and Ask before Reply holds anything. Tests of callback answers render the
// element first, then switch the callback on, make their change and read Answer last. The handler
// methods stand in for the program's own search handlers.
class MultiSelectFixture : public CheckBoxFixture {
 protected:
  void SetUp() override {
    IWZQJQMappingInitialize();
    CheckBoxFixture::SetUp();
    MS = rtl::Create<TIWZQJQMultiSelect>(Form);
    MS->SetName("MS1");
    MS->SetParent(Form);
  }
  TIWZQJQMultiSelectOptions* Opts() { return MS->GetJQMultiSelectOptions(); }
  std::string Literal() { return Opts()->GetJSon()->AsJSon(false, true, false); }
  /// The select's markup; the page's style section goes to `Styles`.
  std::string SelectMarkup() {
    // The page context is new for each call, so Styles holds the rules of the latest rendering and
    // none left from an earlier one.
    iw::TIWPageContext40 page(Session.get());
    iw::TIWCompContext ctx(MS, nullptr, &page);
    iw::TIWHTMLTagPtr t = MS->GetHtmlTag(ctx);
    Styles = page.GetStyles();
    // A missing tag gives an empty string, so the test fails in its comparison and not on a null
    // pointer.
    return t ? t->Render() : std::string();
  }
  void AddItems(int ACount) {
    // AddItems(3) on an empty list gives "Item 0" to "Item 2" with the values v0 to v2. The
    // numbers match the item indexes only if the list was empty before.
    for (int i = 0; i < ACount; ++i) MS->GetItems()->AddOption("Item " + std::to_string(i), "v" + std::to_string(i));
  }
  std::string Selected() {
    std::string s;
    // One digit for each item in index order: six items with 3 and 4 selected give 000110.
    for (int i = 0; i < MS->GetItems()->GetCount(); ++i) s += MS->GetItems()->GetItem(i)->GetSelected() ? "1" : "0";
    return s;
  }
  /// The remote search's answer to `ATerm`.
  iw::THttpReply* Ask(const std::string& ATerm) {
    // Reply owns the answer, and the next call replaces it. A pointer returned by an earlier Ask
    // dangles from then on, so fetch it again after each request.
    Reply = std::make_unique<iw::THttpReply>();
    rtl::TStringList params;
    params.Add("term=" + ATerm);
    // The request goes straight to the handler. "GetSource" also appears in the data URL, and
    // "term" is the parameter name that the search script sends.
    Opts()->UrlHandler("GetSource", &params, nullptr, Reply.get());
    return Reply.get();
  }


 public:
  void JsonHandler(rtl::TObject* ASender, const std::string& ATerm, ISuperObject& AJSon) {
    // Recorded ahead of the early return and the throw, so that a call which yields no data is
    // counted too.
    Senders.push_back(ASender);
    // AJSon stays as it came in. RemoteSearchAnswers expects an empty array for this case.
    if (ATerm == "none") return;
    if (ATerm == "fail") throw EIWZQJQuery("no data for \"fail\"");
    AJSon = SO("[{\"value\":\"1\",\"text\":\"" + ATerm + " one\"}]");
  }
  // The registration test needs a handler that differs from JsonHandler; what it returns plays no
  // part there.
  void OtherJsonHandler(rtl::TObject*, const std::string&, ISuperObject& AJSon) { AJSon = SO("[]"); }
  void LinesHandler(rtl::TObject*, const std::string&, rtl::TStrings* AData) {
    AData->Add("one");
    AData->Add("two");
  }


 protected:
  TIWZQJQMultiSelect* MS = nullptr;
  std::string Styles;
  std::unique_ptr<iw::THttpReply> Reply;
  std::vector<rtl::TObject*> Senders;
};

// ---------------------------------------------------------------------------
// Markup
// ---------------------------------------------------------------------------

TEST_F(MultiSelectFixture, MarkupWithoutGroups) {
  EXPECT_EQ(SelectMarkup(), R"(<select id="MS1_JQ" multiple="multiple" style="z-index:0;width:200px;height:98px;"></select>)");
  // The three items take different paths: a selected one, a disabled one with its own style and
  // height, and one whose caption contains markup.
  AddItems(3);
  TIWZQJQMultiSelectItems* items = MS->GetItems();
  items->GetItem(0)->SetSelected(true);
  items->GetItem(1)->SetDisabled(true);
  // An item height brings display:table-cell and vertical-align:middle along with it, and all of
  // these follow the item's own color:red in the style attribute.
  items->GetItem(1)->SetItemHeight(30);
  items->GetItem(1)->GetStyle()->SetIWStyle("color:red");
  items->GetItem(2)->SetCaption("<b>two</b> lines");
  // A multi-line caption is written twice, escaped both times: as the option's text and as the
  // multilinecap attribute. The option renderer inserts that attribute as HTML, so the bold tag
  // takes effect in the list.
  items->GetItem(2)->SetMultiLine(true);
  items->GetItem(2)->GetIcon()->SetIcon("ui-icon-star");
  EXPECT_EQ(SelectMarkup(),
            R"(<select id="MS1_JQ" multiple="multiple" style="z-index:0;width:200px;height:98px;">)"
            R"(<option itemindex="0" selected="selected" value="v0">Item 0</option>)"
            R"(<option style="color:red;height:30px;display:table-cell;vertical-align:middle;" itemindex="1" value="v1" disabled="disabled">Item 1</option>)"
            R"(<option itemindex="2" value="v2" multilinecap="&lt;b&gt;two&lt;/b&gt; lines" data-option-icon="ui-icon-star">&lt;b&gt;two&lt;/b&gt; lines</option>)"
            R"(</select>)");
}

TEST_F(MultiSelectFixture, MarkupWithGroups) {
  AddItems(4);
  MS->GetGroups()->Add()->SetLabel_("Fruit & nuts");
  MS->GetGroups()->Add()->SetLabel_("Empty");
  // Items 0 and 2 share the first group. Their itemindex remains the position in the whole item
  // list, 0 and 2, and not the position inside the group, because posted moves refer to items by
  // that index.
  MS->GetItems()->GetItem(0)->SetGroupIndex(0);
  MS->GetItems()->GetItem(2)->SetGroupIndex(0);
  MS->GetItems()->GetItem(3)->SetGroupIndex(7);  // names no group: left out
  // Item 1 keeps GroupIndex -1: left out too.
  EXPECT_EQ(SelectMarkup(), R"(<select id="MS1_JQ" multiple="multiple" style="z-index:0;width:200px;height:98px;">)"
                            R"(<optgroup label="Fruit &amp; nuts"><option itemindex="0" value="v0">Item 0</option>)"
                            R"(<option itemindex="2" value="v2">Item 2</option></optgroup>)"
                            R"(<optgroup label="Empty"></optgroup></select>)");
  // Groups without items: empty groups.
  MS->GetItems()->Clear();
  EXPECT_EQ(SelectMarkup(), R"(<select id="MS1_JQ" multiple="multiple" style="z-index:0;width:200px;height:98px;">)"
                            R"(<optgroup label="Fruit &amp; nuts"></optgroup><optgroup label="Empty"></optgroup></select>)");
}

TEST_F(MultiSelectFixture, HeaderTextTakesItsHeight) {
  EXPECT_THAT(SelectMarkup(), HasSubstr("height:98px;"));
  // The caption becomes the header text, and the select gives up 98 - 75 = 23 pixels for it. The
  // surrounding element has to show the reduced height as well.
  MS->SetCaption("Products");
  EXPECT_EQ(Opts()->GetHeaderText(), "Products");
  EXPECT_THAT(SelectMarkup(), HasSubstr("height:75px;"));
  const std::string element = Element(MS);
  EXPECT_THAT(element, HasSubstr("height:75px"));
  EXPECT_THAT(element, Not(HasSubstr("height:100px")));
  EXPECT_THAT(Literal(), HasSubstr(R"(headerText:"Products")"));
}

TEST_F(MultiSelectFixture, TabIndex) {
  // With tabindex -1 the browser leaves the select out of the tab order, though a script can still
  // focus it.
  MS->SetTabStop(false);
  EXPECT_THAT(SelectMarkup(), HasSubstr(R"(tabindex="-1")"));
}

TEST_F(MultiSelectFixture, PictureIconsAreCssRulesWithQuotedUrls) {
  AddItems(1);
  // The quote in this URL would end the quoted url("...") too early, so the rule must carry it as
  // \". The closing parenthesis needs no escape once it stands inside the quotes.
  MS->GetItems()->GetItem(0)->GetIcon()->GetPicture()->SetUrl("pics/a\").png");
  MS->GetGroups()->Add()->SetLabel_("G");
  MS->GetItems()->GetItem(0)->SetGroupIndex(0);
  TIWZQJQMultiSelectGroupIcons* icons = MS->GetGroups()->GetItem(0)->GetIcons();
  // A picture for collapsing and a named icon for expanding show both forms side by side. The
  // picture yields a generated class name plus a rule in Styles, while the named icon is written
  // into the attribute as it is.
  icons->GetCollapsePicture()->SetUrl("pics/minus.png");
  icons->SetExpandIcon("ui-icon-plus");
  const std::string markup = SelectMarkup();
  EXPECT_THAT(markup, HasSubstr(R"(<optgroup label="G" data-collapse-icon="MS1_JQ_GROUP_0_COLLAPSE" data-expand-icon="ui-icon-plus">)"));
  EXPECT_THAT(markup, HasSubstr(R"(data-option-icon="MS1_JQ_0">Item 0</option>)"));
  EXPECT_THAT(Styles, HasSubstr(R"(body .MS1_JQ_0{background: url("/pics/a\").png") 0 0 no-repeat;})"));
  EXPECT_THAT(Styles, HasSubstr(R"(.MS1_JQ_GROUP_0_COLLAPSE{ background: url("/pics/minus.png") 0 0 no-repeat; })"));

  // Without collapsing groups: the group's own icon, written even when empty.
  Opts()->SetCollapsableGroups(false);
  EXPECT_THAT(SelectMarkup(), HasSubstr(R"(<optgroup label="G" data-group-icon="">)"));
  // Once the picture has a URL, the empty attribute turns into the generated class name, and the
  // matching rule appears in the styles of the next rendering.
  icons->GetPicture()->SetUrl("pics/g.png");
  EXPECT_THAT(SelectMarkup(), HasSubstr(R"(<optgroup label="G" data-group-icon="MS1_JQ_GROUP_0">)"));
  EXPECT_THAT(Styles, HasSubstr(R"(.MS1_JQ_GROUP_0{ background: url("/pics/g.png") 0 0 no-repeat; })"));
}

TEST_F(MultiSelectFixture, DesignModeShowsOneOption) {
  AddItems(3);
  // In design mode the icon's rule is part of the markup itself, inside a style element. Its URL
  // stays as it was set, without the leading slash that the page rule has.
  MS->GetItems()->GetItem(0)->GetIcon()->GetPicture()->SetUrl("pics/one.png");
  MS->SetDesigning(true);
  std::string markup = SelectMarkup();
  EXPECT_THAT(markup, HasSubstr(R"(rel="stylesheet")"));
  EXPECT_THAT(markup, HasSubstr("jqMultiSelect/jquery.uix.multiselect"));
  EXPECT_THAT(markup, HasSubstr(R"(<style>body .MS1_JQ_0{background: url("pics/one.png") 0 0 no-repeat;top:1em;margin-top:-12px;}</style>)"));
  EXPECT_THAT(markup, HasSubstr(R"(data-option-icon="MS1_JQ_0">Item 0</option></select>)"));
  // Three items were added, but the preview contains just the first of them.
  EXPECT_EQ(Count(markup, "<option"), 1);
  MS->GetGroups()->Add()->SetLabel_("G1");
  MS->GetGroups()->Add()->SetLabel_("G2");
  MS->GetItems()->GetItem(1)->SetGroupIndex(0);
  markup = SelectMarkup();
  // The first group, whose only candidate is the first item (in no group here); no icons made, no attributes.
  EXPECT_THAT(markup, HasSubstr(R"(<optgroup label="G1"></optgroup></select>)"));
  MS->GetItems()->GetItem(0)->SetGroupIndex(0);
  // With a collapse icon set, both icon attributes are written, the expand one empty. Before this
  // the group had no icon settings and its tag carried the label alone.
  MS->GetGroups()->GetItem(0)->GetIcons()->SetCollapseIcon("ui-icon-minus");
  EXPECT_THAT(SelectMarkup(), HasSubstr(R"(<optgroup label="G1" data-collapse-icon="ui-icon-minus" data-expand-icon="">)"
                                        R"(<option itemindex="0" value="v0" data-option-icon="MS1_JQ_0">Item 0</option></optgroup></select>)"));
  MS->SetDesigning(false);
}

TEST_F(MultiSelectFixture, AFreedImageListIsForgottenByEveryPicture) {
  AddItems(1);
  // An item and a group are both needed, because each holds pictures of its own that have to
  // follow the select's image list.
  MS->GetGroups()->Add();
  auto* images = rtl::Create<vcl::TImageList>(Form);
  // The list is set on the select alone; the checks below show that it reaches the pictures of the
  // item and of the group.
  MS->SetImages(images);
  TIWZQPictureEx* item = MS->GetItems()->GetItem(0)->GetIcon()->GetPicture();
  TIWZQPictureEx* group = MS->GetGroups()->GetItem(0)->GetIcons()->GetCollapsePicture();
  EXPECT_EQ(item->GetImages(), images);
  EXPECT_EQ(group->GetImages(), images);
  // The list is freed while the select and its pictures still refer to it. Each of them has to
  // drop its pointer, or a later rendering would use a deleted object.
  images->Free();
  EXPECT_EQ(MS->GetImages(), nullptr);
  EXPECT_EQ(item->GetImages(), nullptr);
  EXPECT_EQ(group->GetImages(), nullptr);
}

// ---------------------------------------------------------------------------
// Option literal
// ---------------------------------------------------------------------------

TEST_F(MultiSelectFixture, OptionLiteral) {
  // Apart from this renderer a new select writes no options, so values left at their defaults do
  // not appear. The renderer copies the option's style, then uses multilinecap as HTML if it is
  // present and the option's plain text otherwise.
  const std::string renderer =
      R"(optionRenderer:function (op, group){var $el = $("<div></div>");  if (op.attr("style")) $el.attr("style",op.attr("style"));  if (op.attr("multilinecap")) {    $el.html(op.attr("multilinecap"));  }else{    $el.text(op.text());  } return $el; })";
  EXPECT_EQ(Literal(), "{" + renderer + "}");
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQMultiSelectOptions*)> Set;
    std::vector<std::string> Has;
    // Matched as plain substrings: "moveEffect" also rules out moveEffectSpeed and
    // moveEffectOptions, while "moveEffect:" with its colon still allows moveEffectSpeed.
    std::vector<std::string> HasNot;
  };
  const TCase cases[] = {
      {"search field false", [](auto* o) { o->SetSearchField(jqmsosfFalse); }, {"searchField:false"}, {}},
      {"search field true", [](auto* o) { o->SetSearchField(jqmsosfTrue); }, {"searchField:true"}, {}},
      {"search field toggle", [](auto* o) { o->SetSearchField(jqmsosfToggle); }, {}, {"searchField"}},
      {"move effect none", [](auto* o) { o->GetMoveEffectOptions()->SetSpeed(200); }, {"moveEffectSpeed:200"},
       {"moveEffect:", "moveEffectOptions"}},
      {"move effect switched off",
       [](auto* o) {
         o->GetMoveEffectOptions()->SetEffect(jqeBlind);
         o->GetMoveEffectOptions()->SetSpeed(200);
         // Switching the effect off suppresses the effect, its speed and its options together,
         // although blind and 200 have both been set.
         o->GetMoveEffectOptions()->SetEnable(false);
       },
       {},
       {"moveEffect"}},
      {"move effect with options",
       [](auto* o) {
         // The speed is left alone here, so the effect and its direction are written without
         // moveEffectSpeed.
         o->GetMoveEffectOptions()->SetEffect(jqeBlind);
         o->GetMoveEffectOptions()->GetEffectOptionsBlind()->SetDirection(jqdHorizontal);
       },
       {R"(moveEffect:"blind")", R"(moveEffectOptions:{direction:"horizontal"})"},
       {"moveEffectSpeed"}},
      {"speed 500 and 0 are not written", [](auto* o) { o->GetMoveEffectOptions()->SetSpeed(0); }, {}, {"moveEffect"}},
      {"members",
       [](auto* o) {
         o->SetAvailableListPosition(jqmsolpLeft);
         o->SetCollapsableGroups(false);
         o->SetLocale(jqmsolDE);
         o->SetSplitRatio(0.4);
         o->SetSelectAll(msaNone);
         o->SetSelectionMode("dblclick");
         o->SetSearchDelay(300);
         // A browser ends a script element at the first closing script tag, even inside a string
         // literal. The slash is therefore written as \/, which JavaScript reads as the same text.
         o->SetHeaderText("A \"</script>");
       },
       {R"(availableListPosition:"left")", "collapsableGroups:false", R"(locale:"de")", "splitRatio:0.4",
        R"(selectAll:"none")", R"(selectionMode:"dblclick")", "searchDelay:300", R"(headerText:"A \"<\/script>")"},
       {"</script>"}},
      {"bound events stay out",
       [](auto* o) {
         // Event scripts reach the page through bind calls in the start-up script, which
         // StartUpScript checks, so the literal must not repeat them.
         o->GetOnMultiSelectChange()->SetScript("a();");
         o->GetOnMultiSelectSearch()->SetScript("b();");
       },
       {},
       {"multiselectChange", "multiselectSearch", "a();", "b();"}},
  };
  for (const auto& c : cases) {
    // The cases share one options object. Without this reset, "move effect with options" would
    // begin with the effect still switched off by the case before it.
    MS->ResetJSonProps();
    c.Set(Opts());
    const std::string literal = Literal();
    for (const std::string& has : c.Has) EXPECT_THAT(literal, HasSubstr(has)) << c.Name;
    for (const std::string& hasNot : c.HasNot) EXPECT_THAT(literal, Not(HasSubstr(hasNot))) << c.Name;
  }
  // One case set this to false and no later case touched it, so true shows that the reset restores
  // the flag.
  EXPECT_EQ(Opts()->GetMoveEffectOptions()->GetEnable(), true);
  EXPECT_EQ(TIWZQJQMultiSelectOptions::GetPluginVersion(), "2.0");
}

TEST_F(MultiSelectFixture, SettersDuringACallback) {
  Element(MS);
  Callback(true);
  Opts()->SetSplitRatio(0.3);
  Opts()->SetLocale(jqmsolFR);
  // Unlike the other two changes, this one is expected to leave no trace in the answer.
  Opts()->SetSearchField(jqmsosfFalse);
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#MS1_JQ");)"));
  EXPECT_THAT(answer, HasSubstr(R"(ui.multiselect("option","splitRatio",0.3);)"));
  EXPECT_THAT(answer, HasSubstr(R"(ui.multiselect("option","locale","fr");)"));
  EXPECT_THAT(answer, Not(HasSubstr("searchField")));
  // Setting the locale option does not load the locale's file. That differs from jsSetLocale,
  // whose script for German wraps its call in ZQLoadFile.
  EXPECT_THAT(answer, Not(HasSubstr("ZQLoadFile")));
}

// ---------------------------------------------------------------------------
// Start-up script, links and actions
// ---------------------------------------------------------------------------

TEST_F(MultiSelectFixture, UpdateFunction) {
  // The input keeps two lists of indexes, each index followed by a comma, and unreadable content
  // starts again as empty lists. A moved option leaves both lists and is then added to the end of
  // the one it now belongs to. The comma put before the list makes drop match whole numbers:
  // dropping "2," from "12,2," finds ",2," at position 3 and leaves "12,". Options without an
  // itemindex, such as those the remote search appends, are skipped.
  EXPECT_EQ(TIWZQJQCustomMultiSelect::UpdateFunction(),
            "function ZQMultiSelectUpdate(input,ui){ "
            R"( var objJSON = {}, sel = "", unsel = ""; )"
            R"( if (input.val()) { )"
            R"(  try { objJSON = JSON.parse(input.val()); } catch (e) { objJSON = {}; } )"
            R"(  if (!objJSON || typeof objJSON !== "object") objJSON = {}; )"
            R"(  sel = String(objJSON.sel || ""); unsel = String(objJSON.unsel || ""); )"
            R"( } )"
            R"( function drop(list, entry) { )"
            R"(  var at = ("," + list).indexOf("," + entry); )"
            R"(  return at < 0 ? list : list.substring(0, at) + list.substring(at + entry.length); )"
            R"( } )"
            R"( $.each(ui.optionElements, function() { )"
            R"(  var index = $(this).attr("itemindex"); )"
            R"(  if (index === undefined || index === "") return; )"
            R"(  var entry = index + ","; )"
            R"(  if (ui.selected) { unsel = drop(unsel, entry); sel = drop(sel, entry) + entry; } )"
            R"(  else { sel = drop(sel, entry); unsel = drop(unsel, entry) + entry; } )"
            R"( }); )"
            R"( objJSON.sel = sel; objJSON.unsel = unsel; )"
            R"( input.val(JSON.stringify(objJSON)); )"
            "} ");
}

TEST_F(MultiSelectFixture, StartUpScript) {
  const std::string script = MS->GetRenderScript();
  EXPECT_THAT(script, HasSubstr("function ZQMultiSelectUpdate(input,ui){"));
  // The change handler is bound even when the developer has set no script, because it records the
  // moves in the input that is posted back and reports that input as changed.
  EXPECT_THAT(script,
              HasSubstr(R"($(function(){)"
                        R"($("#MS1_JQ").bind("multiselectChange",function (evt, ui){var $input = $("input[name=MS1_JQ_DATA]"); )"
                        R"(ZQMultiSelectUpdate($input,ui); AddChangedControl("MS1_JQ_DATA"); });)"
                        R"($("#MS1_JQ").multiselect({optionRenderer:function (op, group){)"));
  EXPECT_THAT(script, Not(HasSubstr("multiselectSearch")));
  EXPECT_THAT(script, Not(HasSubstr("i18n")));
  // The developer's change script follows the fixed one; a search script is bound.
  Opts()->GetOnMultiSelectChange()->SetScript("function (evt, ui){moved(ui);}");
  Opts()->GetOnMultiSelectSearch()->SetScript("function (evt, ui){typed(ui.text);}");
  const std::string withScripts = MS->GetRenderScript();
  // The developer's function is not nested: its body is appended to the fixed handler. It runs
  // after ZQMultiSelectUpdate, so the input already holds the new move.
  EXPECT_THAT(withScripts, HasSubstr(R"(AddChangedControl("MS1_JQ_DATA"); moved(ui);})"));
  EXPECT_THAT(withScripts, HasSubstr(R"($("#MS1_JQ").bind("multiselectSearch",function (evt, ui){typed(ui.text);});)"));
  // The change handler has to be bound before the call that creates the widget.
  EXPECT_LT(withScripts.find("bind(\"multiselectChange\""), withScripts.find(".multiselect({"));
}

TEST_F(MultiSelectFixture, CustomTexts) {
  EXPECT_FALSE(MS->WritesCustomTexts());
  // One text that differs from its default is enough to have the whole set written.
  MS->GetJQCustomLocal()->GetStrings()->SetSelectAll("Alle \"</script>");
  const std::string script = MS->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"($.uix.multiselect.i18n["MS1_JQ_custom_local"] = {)"));
  // All sixteen texts, defaults included.
  for (const char* text : {R"("itemsSelected_nil":"No options selected")", R"("itemsSelected":"{count} selected option")",
                           R"("itemsSelected_plural":"{count} options selected")",
                           R"("itemsAvailable_nil":"No items available")",
                           R"("itemsAvailable":"{count} options available")",
                           R"("itemsAvailable_plural":"{count} options available")",
                           R"("itemsFiltered_nil":"No options found")", R"("itemsFiltered":"{count} option found")",
                           R"("itemsFiltered_plural":"{count} options found")", R"("selectAll":"Alle \"<\/script>")",
                           R"("deselectAll":"Deselect All")", R"("search":"Search Options")",
                           R"("collapseGroup":"Collapse Group")", R"("expandGroup":"Expand Group")",
                           R"("selectAllGroup":"Select All Group")", R"("deselectAllGroup":"Deselect All Group")"})
    EXPECT_THAT(script, HasSubstr(text));
  // The literal refers to the texts by the key they were stored under. The key contains the
  // select's own id, so selects with different names do not overwrite each other's texts.
  EXPECT_THAT(Literal(), HasSubstr(R"(locale:"MS1_JQ_custom_local")"));
  // The texts must exist before the widget is created, since its locale option names them.
  EXPECT_LT(script.find("i18n["), script.find(".multiselect({"));

  // A file of texts: linked instead of the locale's, and no texts are written.
  Opts()->SetLocale(jqmsolDE);
  rtl::TStringList files;
  MS->GetScriptLinks(&files);
  EXPECT_EQ(files.Get(files.GetCount() - 1), "jqMultiSelect/locales/jquery.uix.multiselect_de.js");
  // The file name takes precedence over the single texts: the changed "select all" text is still
  // set, yet no i18n block is written and the literal goes back to the chosen locale.
  MS->GetJQCustomLocal()->SetFileName("my/texts.js");
  files.Clear();
  MS->GetScriptLinks(&files);
  EXPECT_EQ(files.Get(files.GetCount() - 1), "my/texts.js");
  EXPECT_EQ(files.IndexOf("jqMultiSelect/locales/jquery.uix.multiselect_de.js"), -1);
  EXPECT_THAT(MS->GetRenderScript(), Not(HasSubstr("i18n")));
  EXPECT_THAT(Literal(), HasSubstr(R"(locale:"de")"));
}

TEST_F(MultiSelectFixture, ScriptAndStyleLinks) {
  rtl::TStringList files;
  {
    // The destructor turns debugging off at the end of the block, also when an exception leaves
    // it. The links checked after the block are expected in their minified form.
    struct DebugOff {
      ~DebugOff() { ZQForceJavascriptDebug(false); }
    } off;
    ZQForceJavascriptDebug(true);
    // Debugging adds the line breaks; the Actions test expects the same script without them.
    EXPECT_EQ(MS->GetResizeScript(),
              "this.SetRect(ARect);\r\n$(this).find(\"select\").css({\r\nwidth: ARect.Width,\r\nheight: ARect.Height\r\n});"
              "\r\n$(\"#MS1_JQ\").multiselect(\"refresh\");\r\nreturn true;");
  }
  MS->GetScriptLinks(&files);
  EXPECT_EQ(files.Get(files.GetCount() - 1), "jqMultiSelect/jquery.uix.multiselect.min.js");
  Element(MS);
  EXPECT_THAT(Links, HasSubstr("jqMultiSelect/jquery.uix.multiselect.min.css"));
  // With debugging on, both the script and the stylesheet are named without ".min".
  ZQForceJavascriptDebug(true);
  files.Clear();
  MS->GetScriptLinks(&files);
  EXPECT_EQ(files.Get(files.GetCount() - 1), "jqMultiSelect/jquery.uix.multiselect.js");
  EXPECT_EQ(TIWZQJQCustomMultiSelect::MultiSelectCSSFile(), "jqMultiSelect/jquery.uix.multiselect.css");
}

TEST_F(MultiSelectFixture, Actions) {
  // The js methods return an expression without a semicolon. Refresh and SetLocale, called further
  // down during a callback, put such a call into the answer as a finished statement.
  EXPECT_EQ(MS->jsRefresh(), R"($("#MS1_JQ").multiselect("refresh"))");
  EXPECT_EQ(MS->jsSearch("ab \"c\""), R"($("#MS1_JQ").multiselect("search",{text:"ab \"c\""}))");
  // The second argument controls silent and the third toggleInput, the reverse of the order in
  // which they are written. A false second argument gives silent:true, a false third gives
  // toggleInput:false, and leaving both out writes neither.
  EXPECT_EQ(MS->jsSearch("x", false, false), R"($("#MS1_JQ").multiselect("search",{text:"x",toggleInput:false,silent:true}))");
  EXPECT_EQ(MS->jsSetLocale(jqmsolAuto), R"($("#MS1_JQ").multiselect("locale","auto"))");
  // A named locale needs its file first, so the locale call sits in the function passed to
  // ZQLoadFile. The automatic locale above needs no file and is called directly.
  EXPECT_EQ(MS->jsSetLocale(jqmsolDE),
            R"(ZQLoadFile(")" + rtl::StringReplace(ZQJsUrlBase, "/", "\\/", {rtl::rfReplaceAll}) +
                R"(jqMultiSelect\/locales\/jquery.uix.multiselect_de.js",function(){ $("#MS1_JQ").multiselect("locale","de") }))");
  EXPECT_EQ(MS->GetResizeScript(),
            R"(this.SetRect(ARect);$(this).find("select").css({width: ARect.Width,height: ARect.Height});)"
            R"($("#MS1_JQ").multiselect("refresh");return true;)");
  Element(MS);
  Callback(true);
  MS->SetLocale(jqmsolAuto);
  MS->Refresh();
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#MS1_JQ").multiselect("locale","auto");)"));
  EXPECT_THAT(answer, HasSubstr(R"($("#MS1_JQ").multiselect("refresh");)"));
  // SetLocale does more than send the action: the option on the server has to agree with what the
  // browser now shows.
  EXPECT_EQ(Opts()->GetLocale(), jqmsolAuto);
}

// ---------------------------------------------------------------------------
// Posted moves and selected items
// ---------------------------------------------------------------------------

TEST_F(MultiSelectFixture, PostedMovesSetTheSelectedFlags) {
  AddItems(6);
  // Items 3 and 4 start out selected. In the first case sel adds 2 and 5, then unsel takes 5 away
  // again, which leaves 001110, so unsel is applied after sel. Entries that are no valid index (x,
  // -1, 6, 99) are skipped without losing the 2 after them, and a blank separates indexes just as
  // a comma does. Empty, unreadable or non-object input changes nothing.
  const struct {
    const char* Posted;
    const char* Selected;  // from 000110 each time
  } cases[] = {
      {R"({"sel":"2,5,","unsel":"5,"})", "001110"},
      {R"({"sel":"0,1,"})", "110110"},
      {R"({"unsel":"3,"})", "000010"},
      {R"({"sel":"","unsel":""})", "000110"},
      {R"({"sel":"x,-1,6,99,2"})", "001110"},
      {R"({"sel":"1 2,"})", "011110"},
      {"", "000110"},
      {"abc", "000110"},
      {"[1,2]", "000110"},
      {R"({"sel":)", "000110"},
  };
  for (const auto& c : cases) {
    // The cases share the same items, so the flags are put back each time; otherwise the moves of
    // one case would carry over into the next.
    for (int i = 0; i < 6; ++i) MS->GetItems()->GetItem(i)->SetSelected(i == 3 || i == 4);
    MS->SetValueByName("MS1_JQ_DATA", c.Posted);
    EXPECT_EQ(Selected(), c.Selected) << c.Posted;
  }
}

// A NUL ends a posted list of indexes (JSON carries it as \u0000): what
// follows it is not read, and the reading ends.
TEST_F(MultiSelectFixture, PostedMovesWithANul) {
  AddItems(6);
  // In the second case sel selects 2 and stops before 5, while unsel clears 3 and stops before 4,
  // which leaves 001010. A NUL in one list does not keep the other from being read.
  const struct {
    const char* Posted;
    const char* Selected;  // from 000110 each time
  } cases[] = {
      {R"({"sel":"\u0000"})", "000110"},
      {R"({"sel":"2,\u0000,5,","unsel":"3\u0000,4"})", "001010"},
      {R"({"sel":"a\u0000,b"})", "000110"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Posted);
    for (int i = 0; i < 6; ++i) MS->GetItems()->GetItem(i)->SetSelected(i == 3 || i == 4);
    // The first run has a time limit, because a reader stuck at the NUL would otherwise hang the
    // test program. ASSERT leaves the test here, before the same value is posted without a limit.
    ASSERT_TRUE(zqtest::EndsInTime([&] { MS->SetValueByName("MS1_JQ_DATA", c.Posted); }));
    // Posting the value a second time sets and clears the same flags again, so the expected result
    // does not change.
    EXPECT_NO_THROW(MS->SetValueByName("MS1_JQ_DATA", c.Posted));
    EXPECT_EQ(Selected(), c.Selected);
  }
}

TEST_F(MultiSelectFixture, SelectedItemsAreRebuiltAfterAPost) {
  AddItems(4);
  MS->GetItems()->GetItem(1)->SetSelected(true);
  // The list holds the indexes of the selected items, not their values or captions.
  EXPECT_EQ(MS->GetSelectedItems()->GetCommaText(), "1");
  // Items changed in code leave the list as it was.
  MS->GetItems()->GetItem(2)->SetSelected(true);
  EXPECT_EQ(MS->GetSelectedItems()->GetCommaText(), "1");
  // The post applies to the current flags, including item 2 that was selected in code. From 1 and
  // 2, adding 3 and removing 1 gives "2,3".
  MS->SetValueByName("MS1_JQ_DATA", R"({"sel":"3,","unsel":"1,"})");
  EXPECT_EQ(MS->GetSelectedItems()->GetCommaText(), "2,3");
  rtl::TStringList mine;
  mine.Add("7");
  // Assigning a list replaces the list alone. No item has index 7, and the selected flags stay as
  // the post left them.
  MS->SetSelectedItems(&mine);
  EXPECT_EQ(MS->GetSelectedItems()->GetCommaText(), "7");
  EXPECT_EQ(Selected(), "0011");
}

TEST_F(MultiSelectFixture, PostDuringACallbackSendsNothingBack) {
  AddItems(2);
  Element(MS);
  Callback(true);
  MS->SetValueByName("MS1_JQ_DATA", R"({"sel":"0,","unsel":""})");
  EXPECT_EQ(Selected(), "10");
  // The browser made this move itself, so the answer must not contain a multiselect call that
  // repeats it.
  EXPECT_THAT(Answer(), Not(HasSubstr("multiselect")));
  rtl::TStringList names;
  MS->GetInputControlNames(&names);
  // IndexOf gives -1 for a missing name, so any index from 0 up means that the input is listed.
  EXPECT_GE(names.IndexOf("MS1_JQ_DATA"), 0);
}

// ---------------------------------------------------------------------------
// Items and groups
// ---------------------------------------------------------------------------

TEST_F(MultiSelectFixture, ItemsByValueAndNames) {
  TIWZQJQMultiSelectItem* plain = MS->GetItems()->Add();
  // An item without a value of its own reports a generated one. ItemsByValue does not find it by
  // that text, but does once a real value has been set.
  EXPECT_THAT(plain->GetValue(), HasSubstr("autoid"));
  EXPECT_EQ(MS->GetItems()->ItemsByValue(plain->GetValue()), nullptr);
  TIWZQJQMultiSelectItem* named = MS->GetItems()->AddOption("B", "b", true, true);
  EXPECT_EQ(MS->GetItems()->ItemsByValue("b"), named);
  EXPECT_TRUE(named->GetDisabled());
  EXPECT_TRUE(named->GetSelected());
  plain->SetValue("a");
  EXPECT_EQ(MS->GetItems()->ItemsByValue("a"), plain);
  // The unique name is the select's id plus the item's index, here 1. The CSS classes for item
  // pictures have the same form.
  EXPECT_EQ(named->GetUniqueName(), "MS1_JQ_1");
  EXPECT_EQ(named->GetDisplayName(), "B");
  TIWZQJQMultiSelectGroup* g = MS->GetGroups()->Add();
  MS->GetGroups()->Add()->SetName("Nuts");
  // A group that was given no name answers with one made from its index.
  EXPECT_EQ(g->GetName(), "Group_0");
  EXPECT_EQ(g->GetUniqueName(), "MS1_JQ_GROUP_0");
  EXPECT_EQ(MS->GetGroups()->GetIndexByName("Nuts"), 1);
  // The lookup by name is case-sensitive, and a miss gives -1.
  EXPECT_EQ(MS->GetGroups()->GetIndexByName("nuts"), -1);
}

TEST_F(MultiSelectFixture, GroupIconsAndCustomTextsAreCopied) {
  TIWZQJQMultiSelectGroup* a = MS->GetGroups()->Add();
  a->GetIcons()->SetIcon("ui-icon-folder");
  // The picture is an object inside the icons, so Assign has to copy the nested content and not
  // just the icon names.
  a->GetIcons()->GetExpandPicture()->SetUrl("e.png");
  TIWZQJQMultiSelectGroup* b = MS->GetGroups()->Add();
  b->Assign(a);
  EXPECT_EQ(b->GetIcons()->GetIcon(), "ui-icon-folder");
  EXPECT_EQ(b->GetIcons()->GetExpandPicture()->GetUrl(), "e.png");

  auto* other = rtl::Create<TIWZQJQMultiSelect>(Form);
  other->GetJQCustomLocal()->SetFileName("f.js");
  // One value sits on the object itself and one in its nested strings, so both levels are checked
  // after the assignment.
  other->GetJQCustomLocal()->GetStrings()->SetSearch("Suchen");
  MS->SetJQCustomLocal(other->GetJQCustomLocal());
  EXPECT_EQ(MS->GetJQCustomLocal()->GetFileName(), "f.js");
  EXPECT_EQ(MS->GetJQCustomLocal()->GetStrings()->GetSearch(), "Suchen");
}

TEST_F(MultiSelectFixture, ServerEventPaths) {
  // The event id is a path: the options property of the select, a dot, then the event's own name.
  EXPECT_EQ(Opts()->GetOnMultiSelectChange()->GetEventID(), "JQMultiSelectOptions.OnMultiSelectChange");
  EXPECT_EQ(Opts()->GetOnMultiSelectSearch()->GetEventID(), "JQMultiSelectOptions.OnMultiSelectSearch");
}

// ---------------------------------------------------------------------------
// Remote search
// ---------------------------------------------------------------------------

TEST_F(MultiSelectFixture, HandlersRegisterOneDataUrl) {
  // The count may include registrations made elsewhere, so the test looks at the difference from
  // this starting value.
  const int before = ZQJQMapEventCount();
  MS->SetOnGetMultiSelectData(TIWZQJQMultiSelectGetDataEvent(this, &MultiSelectFixture::JsonHandler));
  EXPECT_EQ(ZQJQMapEventCount(), before + 1);
  const std::string url = Opts()->GetUrl();
  EXPECT_THAT(url, HasSubstr(Opts()->GetMapID()));
  EXPECT_THAT(url, HasSubstr("GetSource"));
  // The same handler again registers nothing more.
  MS->SetOnGetMultiSelectData(TIWZQJQMultiSelectGetDataEvent(this, &MultiSelectFixture::JsonHandler));
  EXPECT_EQ(ZQJQMapEventCount(), before + 1);
  // Another handler: registered again under the same id.
  MS->SetOnGetMultiSelectData(TIWZQJQMultiSelectGetDataEvent(this, &MultiSelectFixture::OtherJsonHandler));
  // The second kind of handler shares the registration of the first, so the count stays one above
  // the start.
  MS->SetOnGetMultiSelectDataEx(TIWZQJQMultiSelectGetDataExEvent(this, &MultiSelectFixture::LinesHandler));
  EXPECT_EQ(ZQJQMapEventCount(), before + 1);
  // The URL has to survive a change of handler, since a page already rendered carries the old text
  // in its search script.
  EXPECT_EQ(Opts()->GetUrl(), url);
  EXPECT_TRUE(Opts()->GetRemoteSource());
  // Both cleared: no URL, no search script.
  MS->SetOnGetMultiSelectData({});
  EXPECT_TRUE(Opts()->GetRemoteSource());
  // Either handler alone keeps the source remote. Clearing the second one ends that and removes
  // the registration, which brings the count back to its start.
  MS->SetOnGetMultiSelectDataEx({});
  EXPECT_FALSE(Opts()->GetRemoteSource());
  EXPECT_EQ(ZQJQMapEventCount(), before);
  EXPECT_EQ(Opts()->GetUrl(), "");
  EXPECT_THAT(MS->GetRenderScript(), Not(HasSubstr("multiselectSearch")));
}

TEST_F(MultiSelectFixture, RemoteSearchScript) {
  MS->SetOnGetMultiSelectData(TIWZQJQMultiSelectGetDataEvent(this, &MultiSelectFixture::JsonHandler));
  // The script writes the URL inside a string literal with each slash escaped, so the expected
  // text needs the same replacement.
  const std::string url = rtl::StringReplace(Opts()->GetUrl(), "/", "\\/", {rtl::rfReplaceAll});
  // Unselected options are removed before the text is tested, so a refused text empties them too,
  // while selected ones stay. The pattern needs at least one character and accepts letters, digits
  // and white space: "ab 1" is sent, but "a-b" or an empty text is not. The answer has to be an
  // array of objects with value and text, from which the new options are built.
  EXPECT_THAT(MS->GetRenderScript(),
              HasSubstr(R"js($("#MS1_JQ").bind("multiselectSearch",function (evt, ui){)js"
                        R"js($(this).find("option:not(:selected)").remove().end().multiselect("refresh"); )js"
                        R"js(if (/^[0-9a-z\s]+$/i.test(ui.text)) {   $.ajax({ )js"
                        R"js(    url:")js" + url + R"js(",     data:{"term":ui.text},     success: function(data){ )js"
                        R"js(    $.each(data, function() {        var $op = $("<option/>")          .val(this["value"]) )js"
                        R"js(         .text(this["text"]);        $("#MS1_JQ").append($op)      }); )js"
                        R"js(    $("#MS1_JQ").multiselect("refresh");    }  }); } else {  evt.preventDefault(); } });)js"));
  // A script or handler of the developer's replaces it.
  Opts()->GetOnMultiSelectSearch()->SetScript("function (evt, ui){mine();}");
  const std::string mine = MS->GetRenderScript();
  EXPECT_THAT(mine, HasSubstr(R"(bind("multiselectSearch",function (evt, ui){mine();});)"));
  // The developer's script takes the place of the built-in search entirely, so the request to the
  // data URL must be gone.
  EXPECT_THAT(mine, Not(HasSubstr("$.ajax")));
}

TEST_F(MultiSelectFixture, RemoteSearchAnswers) {
  // No handler: nothing is written.
  EXPECT_EQ(Ask("ab")->GetText(), "");
  MS->SetOnGetMultiSelectData(TIWZQJQMultiSelectGetDataEvent(this, &MultiSelectFixture::JsonHandler));
  iw::THttpReply* r = Ask("ab");
  EXPECT_EQ(r->GetText(), R"([{"value":"1","text":"ab one"}])");
  EXPECT_EQ(r->GetContentType(), "application/json");
  ASSERT_EQ(Senders.size(), 1u);
  // The handler receives the options object as its sender, not the select.
  EXPECT_EQ(Senders[0], Opts());
  // A handler that sets nothing still leads to a valid empty array, so the loop in the search
  // script simply finds no entries.
  EXPECT_EQ(Ask("none")->GetText(), "[]");
  // The handler's exception does not leave UrlHandler. Its message comes back as the single string
  // of an array, with the quotes escaped and the JSON content type kept.
  r = Ask("fail");
  EXPECT_EQ(r->GetText(), R"(["ERROR: no data for \"fail\""])");
  EXPECT_EQ(r->GetContentType(), "application/json");
  // The first handler is cleared before the other kind is set, so the next answer can come from
  // LinesHandler alone.
  MS->SetOnGetMultiSelectData({});
  MS->SetOnGetMultiSelectDataEx(TIWZQJQMultiSelectGetDataExEvent(this, &MultiSelectFixture::LinesHandler));
  r = Ask("x");
  // Lines become an array of plain strings, one for each line in the order they were added.
  EXPECT_EQ(r->GetText(), R"(["one","two"])");
  EXPECT_EQ(r->GetContentType(), "application/json");
}

}  // namespace zqtest_checkbox
