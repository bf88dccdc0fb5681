// The check-box list: the posted values and count, the option literal and
// its writing rules, the markup with groups, the start-up script with the
// filter, the fixed scripts of the four state events, and the changes of
// items and of the enabled state during a callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/inputs/IWZQJQCheckBoxList.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "tests/components/inputs/CheckBoxTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_checkbox {

using namespace zq;

// Checks one list, CL1, from both sides: what the browser posts into it, and the markup, option
// literal and scripts it writes out. Most tests set properties and read the text back directly.
// The callback tests follow a fixed order: Element renders the control, Callback(true) switches
// the session to callback mode, a setter runs, and Answer collects the response and empties it, so
// the next Answer shows only later changes. The base fixture's TearDown switches callback mode and
// the script debug flag off again.
class CheckBoxListFixture : public CheckBoxFixture {
 protected:
  void SetUp() override {
    CheckBoxFixture::SetUp();
    CL = rtl::Create<TIWZQJQCheckBoxList>(Form);
    CL->SetName("CL1");
    CL->SetParent(Form);
  }
  TIWZQJQCheckBoxListOptions* Opts() { return CL->GetJQCheckBoxListOptions(); }
  /// The option literal as the start-up call writes it.
  std::string Literal() { return Opts()->GetJSon()->AsJSon(false, true, false); }
  // Renders the list's own tag with a fresh page context, without the form around it; gives an
  // empty string when the control returns no tag.
  std::string ListMarkup() {
    iw::TIWPageContext40 page(Session.get());
    iw::TIWCompContext ctx(CL, nullptr, &page);
    iw::TIWHTMLTagPtr t = CL->GetHtmlTag(ctx);
    return t ? t->Render() : std::string();
  }
  void AddABC() {
    CL->GetItems()->AddItem("Apple", "a");
    CL->GetItems()->AddItem("Banana", "b");
    CL->GetItems()->AddItem("Cherry", "c");
  }
  // One digit for each item in list order, so with a, b and c the result "110" means that a and b
  // are checked and c is not.
  std::string Checked() {
    std::string s;
    for (int i = 0; i < CL->GetItems()->GetCount(); ++i) s += CL->GetItems()->GetItem(i)->GetSelected() ? "1" : "0";
    return s;
  }

  TIWZQJQCheckBoxList* CL = nullptr;
};

// ---------------------------------------------------------------------------
// Posted values
// ---------------------------------------------------------------------------

TEST_F(CheckBoxListFixture, PostedCheckedValuesSetEveryItem) {
  AddABC();
  CL->GetItems()->AddItem("Two words", "two words");
  CL->GetItems()->AddItem("Caret", "x^y");
  CL->GetItems()->AddItem("Quote", "\"q\"");
  // The posted text is a list separated by "^", with double quotes around a value that itself
  // holds "^" or a quote. So "x^y" without quotes reads as x and y and matches no item, while the
  // quoted form followed by ^c checks the fifth and third items: "001010". Inside quotes a doubled
  // quote stands for one. Case is ignored ("B" checks b), a space does not separate, and unknown
  // or empty parts are skipped.
  const struct {
    const char* Posted;
    const char* Checked;  // a b c "two words" "x^y" "\"q\""
  } cases[] = {
      {"b^c", "011000"},
      {"B", "010000"},
      {"", "000000"},
      {"two words", "000100"},
      {"two", "000000"},
      {"\"x^y\"^c", "001010"},
      {"x^y", "000000"},
      {"a^", "100000"},
      {"\"\"\"q\"\"\"", "000001"},
      {"zz^a", "100000"},
  };
  for (const auto& c : cases) {
    // Start from all checked, so that an unchecked item shows a real change.
    for (int i = 0; i < CL->GetItems()->GetCount(); ++i) CL->GetItems()->GetItem(i)->SetSelected(true);
    // The name is posted in lower case here, while other tests use CL1_CHECKED: the match must not
    // depend on case.
    CL->SetValueByName("cl1_checked", c.Posted);
    EXPECT_EQ(Checked(), c.Checked) << c.Posted;
  }
}

TEST_F(CheckBoxListFixture, PostedCountIsTakenWhenItIsANumber) {
  EXPECT_EQ(CL->GetSelectedCount(), 0);
  CL->SetValueByName("CL1_CHECKED_COUNT", "2");
  EXPECT_EQ(CL->GetSelectedCount(), 2);
  // Text that is not a number, the empty string included, leaves the last good count of 2 in place
  // instead of setting it to zero.
  CL->SetValueByName("CL1_CHECKED_COUNT", "x");
  EXPECT_EQ(CL->GetSelectedCount(), 2);
  CL->SetValueByName("CL1_CHECKED_COUNT", "");
  EXPECT_EQ(CL->GetSelectedCount(), 2);
  // The start-up script counts the checked items again.
  AddABC();
  CL->GetItems()->GetItem(0)->SetSelected(true);
  // Rendering the script replaces the posted 2 with the real number of checked items, here 1, so a
  // stale count does not outlive a new start-up.
  CL->GetRenderScript();
  EXPECT_EQ(CL->GetSelectedCount(), 1);
}

TEST_F(CheckBoxListFixture, InputNamesComeFromTheHTMLName) {
  rtl::TStringList names;
  CL->GetInputControlNames(&names);
  EXPECT_GE(names.IndexOf("CL1_CHECKED"), 0);
  EXPECT_GE(names.IndexOf("CL1_CHECKED_COUNT"), 0);
  EXPECT_EQ(CL->GetJQHTMLName(), "CL1_JQ");
}

TEST_F(CheckBoxListFixture, PostedValuesDuringACallbackSendNothingBack) {
  AddABC();
  Element(CL);
  Callback(true);
  // The items change on the server just as with SetSelected, but the values came from the browser,
  // which already shows them, so no statement may be queued to set them again.
  CL->SetValueByName("CL1_CHECKED", "a^b");
  EXPECT_EQ(Checked(), "110");
  EXPECT_THAT(Answer(), Not(HasSubstr("_multiselectSetSelected")));
}

// ---------------------------------------------------------------------------
// Option literal, markup and start-up script
// ---------------------------------------------------------------------------

TEST_F(CheckBoxListFixture, OptionLiterals) {
  // The statement copies the widget's checked values into the hidden input that is posted. The
  // same text stands in the handlers of all four state events, which is why the expected literal
  // repeats it four times.
  const std::string update = R"(UpdateHiddenInputValue($("#CL1_JQ"),'CL1_CHECKED');)";
  // A new list: its width as the minimum width and the four fixed scripts.
  EXPECT_EQ(Literal(), "{minWidth:200,checkAll:function (){" + update + "},uncheckAll:function (){" + update +
                           "},close:function (){" + update + "},click:function (event, ui){" + update + "}}");
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQCheckBoxList*, TIWZQJQCheckBoxListOptions*)> Set;
    std::vector<std::string> Has;
    std::vector<std::string> HasNot;
  };
  // Each case starts from a reset list; Has names parts that must be in the literal and HasNot
  // parts that must be missing from it.
  const TCase cases[] = {
      {"a wider list", [](auto* l, auto*) { l->SetWidth(320); }, {"{minWidth:320,"}, {}},
      {"height and minWidth auto",
       [](auto*, auto* o) {
         // In these two options -1 stands for "auto", and it must be written as that word, never
         // as the number.
         o->SetHeight(-1);
         o->SetMinWidth(-1);
       },
       {R"(height:"auto")", R"(minWidth:"auto")"},
       {"-1"}},
      {"inline with appendTo untouched", [](auto*, auto* o) { o->SetDisplayInline(true); },
       {R"(appendTo:"#CL1")", "displayInline:true"},
       {}},
      {"inline with appendTo set",
       [](auto*, auto* o) {
         // An appendTo set by the developer wins over the control's own element. The forbidden
         // text ends with a quote so that it matches only "#CL1" itself and not "#CL1_JQ", which
         // the fixed scripts always hold.
         o->SetDisplayInline(true);
         o->SetAppendTo("#elsewhere");
       },
       {R"(appendTo:"#elsewhere")"},
       {"#CL1\""}},
      {"appendTo set, not inline", [](auto*, auto* o) { o->SetAppendTo("#elsewhere"); }, {R"(appendTo:"#elsewhere")"}, {}},
      {"filter and its options stay out",
       [](auto*, auto* o) {
         // The filter is a plugin of its own with its own call after the widget's, so neither its
         // switch nor its options belong in this literal.
         o->SetFilter(true);
         o->GetFilterOptions()->SetPlaceholder("Country");
       },
       {},
       {"filter", "Country"}},
      {"texts, header and effect",
       [](auto*, auto* o) {
         // The slash of the closing tag is escaped, because a plain </script> inside a string
         // would end the page's script block.
         o->SetCheckAllText("All \"</script>");
         o->SetShow(jqeFade);
         // The header is a string property, but the text "false" is written as the bare word,
         // which turns the header off; in quotes it would be a header text.
         o->SetHeader("false");
         o->SetMenuZIndex(5);
         o->SetPopupWidth(300);
       },
       {R"(checkAllText:"All \"<\/script>")", "header:false", R"(show:"fade")", "menuZIndex:5", "popupWidth:300"},
       {"</script>"}},
  };
  for (const auto& c : cases) {
    CL->ResetJSonProps();
    // The reset keeps the control's width and takes minWidth from it, so after the 320 case the
    // width has to be put back to 200 by hand.
    CL->SetWidth(200);
    c.Set(CL, Opts());
    const std::string literal = Literal();
    for (const std::string& has : c.Has) EXPECT_THAT(literal, HasSubstr(has)) << c.Name;
    for (const std::string& hasNot : c.HasNot) EXPECT_THAT(literal, Not(HasSubstr(hasNot))) << c.Name;
  }
}

// Both scripts end up in one function: the wrapper of the developer's script is taken off and its
// body is put after the fixed statement. The hidden input is therefore up to date by the time
// count() runs.
TEST_F(CheckBoxListFixture, DeveloperScriptFollowsTheFixedScript) {
  Opts()->GetOnClose()->SetScript("function (){count();}");
  EXPECT_THAT(Literal(), HasSubstr(R"(close:function (){UpdateHiddenInputValue($("#CL1_JQ"),'CL1_CHECKED');count();})"));
}

TEST_F(CheckBoxListFixture, MarkupWithItemsAndGroups) {
  AddABC();
  CL->GetItems()->GetItem(1)->SetSelected(true);
  CL->GetItems()->GetItem(2)->SetDisabled(true);
  // The caption is escaped as text and the value as an attribute: the quotes become &#39; and
  // &quot;, while the bracket stays as it is.
  CL->GetItems()->AddItem("<b>bold</b>", "q'\"]");
  // This height is the widget's option only; the select's style still shows the control's own
  // height of 21px.
  Opts()->SetHeight(-1);
  const std::string markup = ListMarkup();
  EXPECT_THAT(markup, HasSubstr(R"(<select id="CL1_JQ" style="width:200px;height:21px;" multiple="multiple">)"
                                R"(<option value="a">Apple</option><option value="b" selected="selected">Banana</option>)"
                                R"(<option value="c" disabled="disabled">Cherry</option>)"
                                R"(<option value="q&#39;&quot;]">&lt;b&gt;bold&lt;/b&gt;</option></select>)"));
  EXPECT_THAT(markup, HasSubstr(R"(rel="stylesheet")"));
  EXPECT_THAT(markup, HasSubstr("checkboxlist/jquery.multiselect.min.css"));

  // Groups: each holds its own items; an item of no group is left out.
  CL->GetGroups()->AddGroup("Fruit");
  CL->GetGroups()->AddGroup("Nuts & more");
  // The options follow the order of the groups, not of the items: Banana and Cherry go into group
  // 0 and come first, and Apple goes into group 1 and comes last. The fourth item keeps the index
  // -1 and disappears from the markup.
  CL->GetItems()->GetItem(0)->SetGroupIndex(1);
  CL->GetItems()->GetItem(1)->SetGroupIndex(0);
  CL->GetItems()->GetItem(2)->SetGroupIndex(0);
  // Switching multiple off removes that attribute from the select, and disabling the control adds
  // the disabled one in its place.
  Opts()->SetMultiple(false);
  CL->SetEnabled(false);
  EXPECT_THAT(ListMarkup(), HasSubstr(R"(<select id="CL1_JQ" style="width:200px;height:21px;" disabled="disabled">)"
                                      R"(<optgroup label="Fruit"><option value="b" selected="selected">Banana</option>)"
                                      R"(<option value="c" disabled="disabled">Cherry</option></optgroup>)"
                                      R"(<optgroup label="Nuts &amp; more"><option value="a">Apple</option></optgroup></select>)"));
}

TEST_F(CheckBoxListFixture, StartUpScriptAndLinks) {
  AddABC();
  Element(CL);
  const std::string script = CL->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"($(function(){$("#CL1_JQ").multiselect({minWidth:200,checkAll:function (){)"));
  EXPECT_THAT(script, HasSubstr(R"(click:function (event, ui){UpdateHiddenInputValue($("#CL1_JQ"),'CL1_CHECKED');}});});)"));
  EXPECT_THAT(script, Not(HasSubstr("multiselectfilter")));
  rtl::TStringList files;
  CL->GetScriptLinks(&files);
  // The order of the last two files matters to the test as well as their names: the helper is
  // loaded first and the widget's plugin after it.
  EXPECT_EQ(files.Get(files.GetCount() - 2), "checkboxlist/zq.jquery.multiselect.helper.min.js");
  EXPECT_EQ(files.Get(files.GetCount() - 1), "checkboxlist/jquery.multiselect.min.js");
  EXPECT_THAT(Links, HasSubstr("checkboxlist/jquery.multiselect.min.css"));

  Opts()->SetFilter(true);
  Opts()->GetFilterOptions()->SetPlaceholder("Country </script>");
  // autoReset is set after the placeholder but written before it, so the order of keys in the
  // literal does not follow the order of the setter calls.
  Opts()->GetFilterOptions()->SetAutoReset(true);
  EXPECT_THAT(CL->GetRenderScript(),
              HasSubstr(R"(}}).multiselectfilter({autoReset:true,placeholder:"Country <\/script>"});});)"));
  // The list is emptied before each new query, so the checks see only the links of the present
  // settings. With the filter on, its file has to come last, after the widget it is chained to.
  files.Clear();
  CL->GetScriptLinks(&files);
  EXPECT_EQ(files.Get(files.GetCount() - 1), "checkboxlist/jquery.multiselect.filter.min.js");

  // The debug switch chooses the files without ".min". It is global to the program, and the base
  // fixture's TearDown sets it back even if a check here fails.
  ZQForceJavascriptDebug(true);
  files.Clear();
  CL->GetScriptLinks(&files);
  EXPECT_GE(files.IndexOf("checkboxlist/zq.jquery.multiselect.helper.js"), 0);
  EXPECT_GE(files.IndexOf("checkboxlist/jquery.multiselect.js"), 0);
  EXPECT_GE(files.IndexOf("checkboxlist/jquery.multiselect.filter.js"), 0);
}

// The hidden inputs must hold the server's state in the same format that is read back from a post:
// the checked values a and x^y give a^"x^y", with the quotes escaped for the attribute, and the
// count is 2. A form posted without a touch on the list then leaves the items unchanged.
TEST_F(CheckBoxListFixture, HiddenInputsStartWithTheServerState) {
  AddABC();
  CL->GetItems()->AddItem("Caret", "x^y");
  CL->GetItems()->GetItem(0)->SetSelected(true);
  CL->GetItems()->GetItem(3)->SetSelected(true);
  Element(CL);
  EXPECT_THAT(Hidden, HasSubstr(R"(name="CL1_CHECKED" id="CL1_CHECKED" value="a^&quot;x^y&quot;")"));
  EXPECT_THAT(Hidden, HasSubstr(R"(name="CL1_CHECKED_COUNT" id="CL1_CHECKED_COUNT" value="2")"));
}

// The user clicks the button that the widget builds, not the select element, so events are bound
// to that button. The second argument limits the search to this control's element and keeps other
// lists on the page out of it.
TEST_F(CheckBoxListFixture, DomEventsAreBoundToTheButton) {
  CL->GetJQEvents()->GetOnClick()->SetScript("x();");
  EXPECT_EQ(CL->GetJQEvents()->GetJQElementID(), R"($("button.ui-multiselect","#CL1"))");
  EXPECT_THAT(CL->GetJQEvents()->GetRenderJavascript(true), HasSubstr(R"($("button.ui-multiselect","#CL1").on("click")"));
}

// ---------------------------------------------------------------------------
// Items, groups, bounds and reset
// ---------------------------------------------------------------------------

TEST_F(CheckBoxListFixture, ItemsAndGroupsDefaultsAndCopies) {
  // Default values are numbered by position, so items added without a value can still be told
  // apart when the browser posts them.
  TIWZQJQCheckBoxItem* first = CL->GetItems()->Add();
  TIWZQJQCheckBoxItem* second = CL->GetItems()->Add();
  EXPECT_EQ(first->GetValue(), "Op0");
  EXPECT_EQ(second->GetValue(), "Op1");
  EXPECT_EQ(second->GetGroupIndex(), -1);
  second->SetCaption("Second");
  EXPECT_EQ(second->GetDisplayName(), "Second");
  // An empty value is refused and the old one stays.
  try {
    // The setter must throw and leave the value alone. An EIWZQJQuery is caught first and fails
    // the test; another standard exception goes on to the check of its message.
    second->SetValue("");
    FAIL() << "no exception";
  } catch (const EIWZQJQuery&) {
    FAIL() << "a general exception was expected";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "The value of item cannot be empty!");
  }
  EXPECT_EQ(second->GetValue(), "Op1");
  second->SetSelected(true);
  second->SetDisabled(true);
  second->SetGroupIndex(0);
  // Assign copies the value too, so both items now hold "Op1". It also copies the checked state,
  // which is why the selected count becomes 2.
  first->Assign(second);
  EXPECT_EQ(first->GetCaption(), "Second");
  EXPECT_EQ(first->GetValue(), "Op1");
  EXPECT_TRUE(first->GetSelected());
  EXPECT_TRUE(first->GetDisabled());
  EXPECT_EQ(first->GetGroupIndex(), 0);
  EXPECT_EQ(CL->GetItems()->GetSelectedCount(), 2);

  TIWZQJQCheckBoxGroup* g = CL->GetGroups()->Add();
  EXPECT_EQ(g->GetGroupLabel(), "ZQGroupLabel0");
  g->SetGroupLabel("Fruit");
  // This collection has no owner and lives on the stack; Assign has to fill it with a group of its
  // own from the control's collection.
  TIWZQJQCheckBoxGroups copy(nullptr);
  copy.Assign(CL->GetGroups());
  ASSERT_EQ(copy.GetCount(), 1);
  EXPECT_EQ(copy.GetItem(0)->GetGroupLabel(), "Fruit");
  EXPECT_EQ(copy.GetItem(0)->GetDisplayName(), "Fruit");
}

TEST_F(CheckBoxListFixture, BoundsAndReset) {
  EXPECT_EQ(CL->GetWidth(), 200);
  EXPECT_EQ(CL->GetHeight(), 21);
  EXPECT_FALSE(CL->GetClip());
  EXPECT_EQ(Opts()->GetMinWidth(), 200);
  // Setting the bounds carries the new width over to the minWidth option, as SetWidth does.
  CL->SetBounds(0, 0, 150, 30);
  EXPECT_EQ(Opts()->GetMinWidth(), 150);
  // A minWidth of its own parts the option from the width until the reset, which brings back 150,
  // the control's present width, and neither 90 nor the first 200.
  Opts()->SetMinWidth(90);
  AddABC();
  CL->GetGroups()->AddGroup("G");
  Opts()->SetCheckAllText("All");
  // The reset empties the items and returns the options to their defaults, but leaves the groups
  // as they are.
  CL->ResetJSonProps();
  EXPECT_EQ(CL->GetItems()->GetCount(), 0);
  EXPECT_EQ(CL->GetGroups()->GetCount(), 1);
  EXPECT_EQ(Opts()->GetCheckAllText(), "Check all");
  EXPECT_EQ(Opts()->GetMinWidth(), 150);
}

// ---------------------------------------------------------------------------
// Changes during a callback
// ---------------------------------------------------------------------------

TEST_F(CheckBoxListFixture, DisableThenEnableSendsOnlyTheFinalState) {
  Element(CL);
  Callback(true);
  // Only the last state is written when the answer is built. The list ends enabled, as it was at
  // the start, and "enable" is still sent: the two changes do not cancel out to nothing.
  CL->SetEnabled(false);
  CL->SetEnabled(true);
  std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#CL1_JQ").multiselect("enable");)"));
  EXPECT_THAT(answer, Not(HasSubstr(R"(multiselect("disable"))")));
  CL->SetEnabled(false);
  answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#CL1_JQ").multiselect("disable");)"));
  // The list is already disabled and the last Answer has emptied the queue, so the same value
  // again must add no statement.
  CL->SetEnabled(false);
  EXPECT_THAT(Answer(), Not(HasSubstr("multiselect(")));
}

TEST_F(CheckBoxListFixture, ItemChangesDuringACallback) {
  AddABC();
  CL->GetItems()->AddItem("Odd", "q'\"]^");
  Element(CL);
  Callback(true);
  CL->GetItems()->GetItem(1)->SetSelected(true);
  std::string answer = Answer();
  EXPECT_EQ(Count(answer, "_multiselectSetSelected"), 1);
  // The input is found by comparing its value inside a filter function, so the value stands only
  // in a string literal and not in a selector, where quotes or brackets would have a meaning of
  // their own.
  EXPECT_THAT(answer, HasSubstr(R"(_multiselectSetSelected($("#CL1_JQ").multiselect("widget").find("input"))"
                                R"(.filter(function(){return this.value==="b";}),true);)"));
  CL->GetItems()->GetItem(1)->SetSelected(true);
  EXPECT_THAT(Answer(), Not(HasSubstr("_multiselectSetSelected")));

  // Values with quotes and brackets stay inside their literal.
  CL->GetItems()->GetItem(3)->SetSelected(true);
  EXPECT_THAT(Answer(), HasSubstr(R"(.filter(function(){return this.value==="q'\"]^";}),true);)"));

  // A caption is text.
  CL->GetItems()->GetItem(0)->SetCaption("<b>Apricot</b>");
  // The refresh has to follow the change to the option, since the widget builds what it shows from
  // the select's options.
  EXPECT_THAT(Answer(), HasSubstr(R"($("#CL1_JQ").find("option").filter(function(){return this.value==="a";}))"
                                  R"(.text("<b>Apricot<\/b>");$("#CL1_JQ").multiselect("refresh");)"));
  CL->GetItems()->GetItem(2)->SetDisabled(true);
  EXPECT_THAT(Answer(), HasSubstr(R"($("#CL1_JQ").find("option").filter(function(){return this.value==="c";}))"
                                  R"(.attr("disabled","disabled");$("#CL1_JQ").multiselect("refresh");)"));
  CL->GetItems()->GetItem(2)->SetDisabled(false);
  EXPECT_THAT(Answer(), HasSubstr(R"(.removeAttr("disabled");$("#CL1_JQ").multiselect("refresh");)"));
  // A new value sends nothing.
  CL->GetItems()->GetItem(2)->SetValue("cc");
  EXPECT_EQ(Answer().find("multiselect"), std::string::npos);

  // Outside a callback the items change quietly.
  Callback(false);
  // A change made outside a callback is not kept for later: switching callback mode on afterwards
  // must not send it.
  CL->GetItems()->GetItem(0)->SetSelected(true);
  Callback(true);
  EXPECT_THAT(Answer(), Not(HasSubstr("_multiselectSetSelected")));
}

// Setters send their new values through one variable, ui, that holds the widget's element. The
// values follow the same rules as the start-up literal: -1 becomes "auto" and quotes are escaped.
TEST_F(CheckBoxListFixture, OptionSettersDuringACallback) {
  Element(CL);
  Callback(true);
  Opts()->SetHeight(-1);
  Opts()->SetNoneSelectedText("Pick \"one\"");
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#CL1_JQ");)"));
  EXPECT_THAT(answer, HasSubstr(R"(ui.multiselect("option","height","auto");)"));
  EXPECT_THAT(answer, HasSubstr(R"(ui.multiselect("option","noneSelectedText","Pick \"one\"");)"));
}

TEST_F(CheckBoxListFixture, ActionScripts) {
  // Script is a std::string because it keeps the text each call returns. These functions only
  // build a statement; nothing reaches the browser until a method such as CheckAll queues one
  // during a callback.
  const struct {
    std::string Script;
    const char* Expected;
  } cases[] = {
      {CL->jsCheckAll(), R"($("#CL1_JQ").multiselect("checkAll");)"},
      {CL->jsUncheckAll(), R"($("#CL1_JQ").multiselect("uncheckAll");)"},
      {CL->jsOpen(), R"($("#CL1_JQ").multiselect("open");)"},
      {CL->jsClose(), R"($("#CL1_JQ").multiselect("close");)"},
      {CL->jsRefresh(), R"($("#CL1_JQ").multiselect("refresh");)"},
      {CL->jsDisable(), R"($("#CL1_JQ").multiselect("disable");)"},
      {CL->jsEnable(), R"($("#CL1_JQ").multiselect("enable");)"},
      {CL->jsGetChecked(), R"($("#CL1_JQ").multiselect("getChecked");)"},
      {CL->jsDestroy(), R"($("#CL1_JQ").multiselect("destroy");)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Script, c.Expected);
  Element(CL);
  Callback(true);
  CL->CheckAll();
  EXPECT_THAT(Answer(), HasSubstr(R"($("#CL1_JQ").multiselect("checkAll");)"));
}

// An event's id is the path of property names that leads to it, joined by dots, so an event of the
// nested filter options has one part more. A callback request names its event by such a path, and
// renaming a property would break the match.
TEST_F(CheckBoxListFixture, ServerEventPaths) {
  EXPECT_EQ(Opts()->GetOnClose()->GetEventID(), "JQCheckBoxListOptions.OnClose");
  EXPECT_EQ(Opts()->GetOnOptgrouptoggle()->GetEventID(), "JQCheckBoxListOptions.OnOptgrouptoggle");
  EXPECT_EQ(Opts()->GetFilterOptions()->GetOnFilter()->GetEventID(), "JQCheckBoxListOptions.FilterOptions.OnFilter");
}

// A list whose HTML name holds both kinds of quote and a closing script tag, so that a script
// which inserts the name without escaping it shows up at once.
class TOddlyNamedList : public TIWZQJQCheckBoxList {
 public:
  using TIWZQJQCheckBoxList::TIWZQJQCheckBoxList;
  std::string GetHTMLName() override { return "L'\"</script>"; }
};

TEST_F(CheckBoxListFixture, AnElementNameReachesEveryScriptAsALiteral) {
  auto* l = rtl::Create<TOddlyNamedList>(Form);
  l->SetParent(Form);
  l->GetItems()->AddItem("Apple", "a");
  struct TCase {
    const char* Site;
    // The scripts are functions so that each runs only when the loop reaches it; the last one
    // renders the element and switches callback mode, which must not affect the cases before it.
    std::function<std::string()> Script;
    std::string Expected;
  };
  const TCase cases[] = {
      {"the start-up call and the hidden input's update",
       [&] { return l->GetRenderScript(); },
       R"($(function(){$("#L'\"<\/script>_JQ").multiselect({minWidth:200,)"
       R"(checkAll:function (){UpdateHiddenInputValue($("#L'\"<\/script>_JQ"),'L\'\"\u003C/script\u003E_CHECKED');},)"
       R"(uncheckAll:function (){UpdateHiddenInputValue($("#L'\"<\/script>_JQ"),'L\'\"\u003C/script\u003E_CHECKED');},)"
       R"(close:function (){UpdateHiddenInputValue($("#L'\"<\/script>_JQ"),'L\'\"\u003C/script\u003E_CHECKED');},)"
       R"(click:function (event, ui){UpdateHiddenInputValue($("#L'\"<\/script>_JQ"),'L\'\"\u003C/script\u003E_CHECKED');}});});)"},
      {"the DOM events' button", [&] { return l->GetJQEvents()->GetJQElementID(); },
       R"($("button.ui-multiselect","#L'\"<\/script>"))"},
      {"an item's changes", [&] {
         Element(l);
         Callback(true);
         l->GetItems()->GetItem(0)->SetSelected(true);
         l->GetItems()->GetItem(0)->SetCaption("B");
         const std::string answer = Answer();
         Callback(false);
         const std::size_t from = answer.find("<execute>"), to = answer.find("</execute>");
         // Only the execute element is compared; 10 is the length of "</execute>", which keeps the
         // closing tag in the cut. If there is none, the whole answer is returned so that the
         // failure shows it.
         return from == std::string::npos ? answer : answer.substr(from, to + 10 - from);
       },
       R"(<execute><![CDATA[_multiselectSetSelected($("#L'\"<\/script>_JQ").multiselect("widget").find("input"))"
       R"(.filter(function(){return this.value==="a";}),true);)"
       R"($("#L'\"<\/script>_JQ").find("option").filter(function(){return this.value==="a";}).text("B");)"
       R"($("#L'\"<\/script>_JQ").multiselect("refresh");]]></execute>)"},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Script(), c.Expected) << c.Site;
}

}  // namespace zqtest_checkbox
