// The autocomplete: its markup, the start-up script with its decorations, the
// "source" rule, the popup style and the fixed scripts, the setters and
// keyed scripts of a callback, the posted text, and the lookup link's list
// (marks, escaping, filters) on a small SQLite table.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQAutoComplete.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/rtl/SysUtils.h"
#include "tests/components/inputs/EditTestSupport.h"
#include "tests/platform/db/DbFixture.h"

namespace zqtest_autocomplete {

using namespace zq;

// Adds to the shared edit page a control named AC1, so the rendered ids used throughout are AC1
// for the outer box, AC1_LBL for the label and AC1_JQ for the input.
class AutoCompleteFixture : public zqtest_edit::EditPageFixture<TIWZQJQAutoComplete> {
 protected:
  // The base set-up comes first because MakeControl needs its page. Ac is only a second pointer to
  // the base's Control, so nothing here frees it.
  void SetUp() override {
    EditPageFixture::SetUp();
    IWZQJQMappingInitialize();
    MakeControl("AC1");
    Ac = Control;
  }
  TIWZQJQAutoCompleteOptions* Options() { return Ac->GetJQAutoCompleteOptions(); }
  /// The option literal the widget starts with.
  std::string Literal() { return Options()->GetJSon()->AsJSon(false, true, false); }
  TIWZQJQAutoComplete* Ac = nullptr;
};

// The cases share one control and each Setup runs inside the loop, just before its own comparison.
// Settings pile up from case to case, so the untouched case has to stay first.
TEST_F(AutoCompleteFixture, MarkupTable) {
  struct TCase {
    const char* Name;
    std::function<void()> Setup;
    const char* Html;
  };
  const TCase cases[] = {
      {"untouched", [] {},
       R"(<div style="position:absolute;left:0px;top:0px;width:121px;height:21px;" id="AC1">)"
       R"(<div class="ui-widget element-size-fix">)"
       R"(<label id="AC1_LBL" for="AC1_JQ"></label>)"
       R"(<input class="vornik-input ui-widget ui-widget-content ui-corner-all" id="AC1_JQ" name="AC1_JQ" )"
       R"(style="padding:0px;width:100%;height:100%;" value="">)"
       "</div></div>"},
      {"caption, hot key, upper case, read only, no tab stop, container class",
       [&] {
         // The caption and the text carry HTML characters to check both escapes: the caption's "&"
         // must come out as "&amp;" inside the label, and the text's quotes as "&quot;" so that
         // they cannot end the value attribute.
         Ac->SetCaption("Name <b>&</b>");
         Ac->SetHotKey('u');
         Ac->SetCharCase(zqccUpperCase);
         Ac->SetReadOnly(true);
         Ac->SetTabStop(false);
         Ac->SetContainerCss("acbox");
         Ac->SetText("a \"quoted\" <text>");
       },
       R"(<div style="position:absolute;left:0px;top:0px;width:121px;height:21px;border-style:none;" id="AC1" class="acbox">)"
       R"(<div class="ui-widget element-size-fix">)"
       R"(<label id="AC1_LBL" for="AC1_JQ">Name &lt;b&gt;&amp;&lt;/b&gt;</label>)"
       R"(<input accesskey="u" class="vornik-input ui-widget ui-widget-content ui-corner-all" id="AC1_JQ" name="AC1_JQ" )"
       R"(style="padding:0px;width:100%;height:100%;text-transform:uppercase;" value="a &quot;quoted&quot; &lt;text&gt;" )"
       R"(tabindex="-1" readonly>)"
       "</div></div>"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Setup();
    EXPECT_EQ(Element(), c.Html);
  }
}

/// The handlers every literal has: search, change and select post the
/// typed text, open sizes the list.
const std::string kChange = R"(change:function (event, ui){AddChangedControl("AC1_JQ");})";
const std::string kSelect = R"(select:function (event, ui){AddChangedControl("AC1_JQ");})";
const std::string kSearch = R"(search:function (event, ui){AddChangedControl("AC1_JQ");})";
// The style for the default popup sizes, 400 high with no width. PopupStyle must return exactly
// this text, and the open handler passes it to css().
const std::string kStyle = R"({"max-height":"400px","overflow-y":"auto","overflow-x":"hidden"})";
// Built from kStyle while the program starts, so it must stay below kStyle: constants of one
// source file are initialized in the order they are written.
const std::string kOpen = R"(open:function (event, ui){var $pop = $(this).autocomplete("widget");$pop.css()" + kStyle + ");}";

// Scripts are compared as whole texts, so the order of the options counts too: change, select,
// search, then disabled or source when present, and open last.
TEST_F(AutoCompleteFixture, StartUpScripts) {
  const std::string fixed = kChange + "," + kSelect + "," + kSearch;
  EXPECT_EQ(Ac->GetRenderScript(), R"($(function(){$("#AC1_JQ").autocomplete({)" + fixed + "," + kOpen + "});});");
  // Disabling shows up twice, as the widget's own disabled option and as the attribute on the
  // input, chained to the same call.
  Ac->SetEnabled(false);
  EXPECT_EQ(Ac->GetRenderScript(), R"($(function(){$("#AC1_JQ").autocomplete({)" + fixed + ",disabled:true," + kOpen +
                                       R"(}).attr("disabled","true");});)");
  // Enabled again so that the long script below differs from the first one only by the decorations
  // switched on here.
  Ac->SetEnabled(true);
  Ac->GetValidateOptions()->SetEnable(true);
  Ac->GetMaskOptions()->SetEnable(true);
  Ac->GetMaskOptions()->SetMask("999");
  Ac->GetWatermarkOptions()->SetEnable(true);
  Ac->GetWatermarkOptions()->SetText("Type \"a\"");
  Ac->GetClearButton()->SetShowButton(true);
  // With the clear button shown, the open handler also widens the popup by 15 when the button is
  // visible, so kOpen no longer fits.
  const std::string open =
      R"(open:function (event, ui){var $pop = $(this).autocomplete("widget");$pop.css()" + kStyle +
      R"();if ($(this).data("button").isVisible()) {  $pop.width( $pop.width() + 15 )}})";
  EXPECT_EQ(Ac->GetRenderScript(),
            R"($(function(){$("#AC1_JQ").autocomplete({)" + fixed + "," + open + "});" +
                R"(var $zqform = $("#AC1_JQ").closest("form").attr("class","ui-widget");)"
                R"(if ($zqform.data("validator")) { $("#AC1_JQ").rules("add",{}); } else { )"
                R"($zqform.validate({invalidHandler:function (form, validator))"
                R"({ZQSetHiddenInputVal("AC1_JQ_ISVALID",false);},submitHandler:function (form){ZQSetHiddenInputVal("AC1_JQ_ISVALID",true);},)"
                R"(errorClass:"jquery-validation-error ui-state-error"}); })"
                R"(var $el = $("#AC1_JQ").closest("form"), isvalid; if ($el.length) {   isvalid = $el.validate().checkForm();   )"
                R"($("input[name='AC1_JQ_ISVALID']").val(isvalid);   AddChangedControl('AC1_JQ_ISVALID'); } )"
                R"($("#AC1_JQ").mask("999",{});$("#AC1_JQ").watermark("Type \"a\"",{});)"
                R"($("#AC1_JQ").inputClearBtn({onClear:function (input){AddChangedControl("AC1_JQ");}});});)");
  // A mask or watermark switched off in the browser is not started.
  Ac->GetMaskOptions()->SetActive(false);
  Ac->GetWatermarkOptions()->SetActive(false);
  EXPECT_THAT(Ac->GetRenderScript(), ::testing::Not(::testing::HasSubstr(".mask(")));
  EXPECT_THAT(Ac->GetRenderScript(), ::testing::Not(::testing::HasSubstr(".watermark(")));
  // The mask and watermark files stay listed although neither is started now: SetActive(false)
  // drops the start-up call, while the enable flag is still on. IndexOf gives -1 for a missing
  // entry, so 0 or more means listed, at whatever position.
  rtl::TStringList links;
  Ac->GetScriptLinks(&links);
  EXPECT_GE(links.IndexOf("AutoComplete/jquery.ui.autocomplete.html.js"), 0);
  EXPECT_GE(links.IndexOf(IWZQJQJSFileMask()), 0);
  EXPECT_GE(links.IndexOf(IWZQJQJSFileWaterMark()), 0);
  EXPECT_GE(links.IndexOf(TIWZQJQClearButtonOptions::GetJSFile()), 0);
  EXPECT_EQ(Ac->GetAfterResizeScript(), "");
  rtl::TStringList names;
  // Validation was enabled above, so the control answers for two inputs: the text itself and the
  // AC1_JQ_ISVALID value that the validation script fills.
  Ac->GetInputControlNames(&names);
  EXPECT_GE(names.IndexOf("AC1_JQ"), 0);
  EXPECT_GE(names.IndexOf("AC1_JQ_ISVALID"), 0);
}

// Walks up the three kinds of source and back down again: fixed list, data URL, browser function.
// Setting a stronger one leaves the weaker ones stored, so clearing it brings the next one back.
TEST_F(AutoCompleteFixture, TheSourceRule) {
  const std::string fixed = kChange + "," + kSelect + "," + kSearch;
  Options()->SetSource(R"(["Ann","Bob"])");
  EXPECT_EQ(Literal(), "{" + fixed + R"(,source:["Ann","Bob"],)" + kOpen + "}");
  // A server event registers the data URL, which wins over the list.
  Ac->SetOnGetAutoCompleteData([](rtl::TObject*, const std::string&, ISuperObject&) {});
  const std::string url = Options()->GetUrl();
  // Checks that the URL starts with this prefix. It is an assertion that stops the test, because
  // the expected texts below are built from the URL.
  ASSERT_EQ(url.rfind("/IWZQJQ/ID", 0), 0u) << url;
  EXPECT_THAT(url, ::testing::HasSubstr("ActionGetSource"));
  EXPECT_TRUE(Options()->GetSourceRemote());
  // The literal writes each "/" as "\/", so the expected URL needs the same change before the
  // texts can be compared.
  const std::string escapedUrl = rtl::StringReplace(url, "/", "\\/", {rtl::rfReplaceAll});
  EXPECT_EQ(Literal(), "{" + fixed + R"(,source:")" + escapedUrl + "\"," + kOpen + "}");
  // A browser function wins over both.
  Options()->GetOnSource()->SetScript("function(request, response) {response([request.term]);}");
  EXPECT_EQ(Literal(), "{" + fixed + ",source:function(request, response) {response([request.term]);}," + kOpen + "}");
  Options()->GetOnSource()->SetScript("");
  EXPECT_EQ(Literal(), "{" + fixed + R"(,source:")" + escapedUrl + "\"," + kOpen + "}");
  // The same URL comes back after the events change.
  const int before = ZQJQMapEventCount();
  // Both server events share one mapped URL: adding the second handler must neither change the
  // address nor register another entry.
  Ac->SetOnGetAutoCompleteDataEx([](rtl::TObject*, const std::string&, rtl::TStrings*) {});
  EXPECT_EQ(Options()->GetUrl(), url);
  EXPECT_EQ(ZQJQMapEventCount(), before);
  // The mapping goes away only with both handlers cleared, which lowers the count by one, and the
  // list set at the start is used again.
  Ac->SetOnGetAutoCompleteData(nullptr);
  Ac->SetOnGetAutoCompleteDataEx(nullptr);
  EXPECT_FALSE(Options()->GetSourceRemote());
  EXPECT_EQ(Options()->GetUrl(), "");
  EXPECT_EQ(ZQJQMapEventCount(), before - 1);
  EXPECT_EQ(Literal(), "{" + fixed + R"(,source:["Ann","Bob"],)" + kOpen + "}");
}

// A size of 0 leaves its property out, and a set width also turns overflow-x from hidden to auto.
// The check on the literal looks for "opup" so that it catches both "Popup" and "popup".
TEST_F(AutoCompleteFixture, PopupStyleAndFixedScripts) {
  EXPECT_EQ(Options()->PopupStyle(), kStyle);
  Options()->SetPopupWidth(250);
  EXPECT_EQ(Options()->PopupStyle(), R"({"max-height":"400px","width":"250px","overflow-y":"auto","overflow-x":"auto"})");
  Options()->SetPopupHeight(0);
  EXPECT_EQ(Options()->PopupStyle(), R"({"width":"250px","overflow-y":"auto","overflow-x":"auto"})");
  // Never in the literal.
  EXPECT_THAT(Literal(), ::testing::Not(::testing::HasSubstr("opup")));
  // Back to the default sizes, since the open handlers expected below contain kStyle.
  Options()->SetPopupHeight(400);
  Options()->SetPopupWidth(0);

  // A script of the developer's own is merged with the fixed one. For select the fixed part goes
  // in front, so the control is marked as changed before log runs; for open it follows opened().
  Options()->GetOnSelect()->SetScript("function(event, ui) {log(ui.item);}");
  Options()->GetOnOpen()->SetScript("function(event, ui) {opened();}");
  EXPECT_EQ(Literal(), "{" + kChange + R"(,select:function(event, ui) {AddChangedControl("AC1_JQ");log(ui.item);},)" +
                           kSearch + R"(,open:function(event, ui) {opened();var $pop = $(this).autocomplete("widget");)" +
                           "$pop.css(" + kStyle + ");}}");
  Ac->GetClearButton()->SetShowButton(true);
  // Starts as true so that the check for false proves the call wrote it. False means that the
  // fixed part goes after the developer's code.
  bool before = true;
  EXPECT_EQ(Options()->GetFixedScript(Options()->GetOnOpen(), before),
            R"(var $pop = $(this).autocomplete("widget");$pop.css()" + kStyle +
                R"();if ($(this).data("button").isVisible()) {  $pop.width( $pop.width() + 15 )})");
  EXPECT_FALSE(before);
  // An event without a fixed part gives an empty text.
  EXPECT_EQ(Options()->GetFixedScript(Options()->GetOnFocus(), before), "");
}

TEST_F(AutoCompleteFixture, TheEnabledStateAndTheClearButtonStandOnTwoLinesInDebugMode) {
  // The destructor switches debug mode off however the test ends, so the other tests keep their
  // one-line scripts.
  struct DebugOff {
    ~DebugOff() { ZQForceJavascriptDebug(false); }
  } off;
  ZQForceJavascriptDebug(true);
  struct TCase {
    bool Enabled, ClearButton;
    std::string Script;
  };
  // In debug mode the statements are parted by line breaks. Without a clear button only the
  // attribute changes; with one, the button is hidden or shown along with it.
  const TCase cases[] = {
      {false, false, R"($("#AC1_JQ").attr("disabled","true");)"},
      {false, true,
       "$(\"#AC1_JQ\").attr(\"disabled\",\"true\");\r\nvar $el = $(\"#AC1_JQ\");\r\n"
       "if (($el.length) && ($el.data(\"inputMethods\"))) { $el.data(\"inputMethods\").hidebutton(); }"},
      {true, true,
       "$(\"#AC1_JQ\").removeAttr(\"disabled\");\r\nvar $el = $(\"#AC1_JQ\");\r\n"
       "if (($el.length) && ($el.data(\"inputMethods\"))) { $el.data(\"inputMethods\").showbutton(true); }"},
  };
  for (const TCase& c : cases) {
    // Set outside the callback, so that the change set holds only what the two SetEnabled calls
    // below produce.
    Ac->GetClearButton()->SetShowButton(c.ClearButton);
    // Switched in a callback: the change set's script, with the last state.
    Callback(true);
    // Going through the opposite state makes the second call a real change whatever the previous
    // case left. For the last case this is false, then true, and only the removeAttr script may
    // remain.
    Ac->SetEnabled(!c.Enabled);
    Ac->SetEnabled(c.Enabled);
    EXPECT_EQ(rtl::Trim(static_cast<IIWZQWidgetWriter*>(Ac)->ChangesScript(Ac, "WidgetChanges")), c.Script)
        << c.Enabled << c.ClearButton;
    Callback(false);
  }
}

TEST_F(AutoCompleteFixture, CallbackScripts) {
  // Rendered for its effect, not its result: the setters below then change a control that is
  // already on the page.
  Element();
  Callback(true);
  Ac->SetEnabled(false);
  // Answer is called after each group of changes and searched for fragments, as it may hold other
  // scripts too. Disabling must reach both the input's attribute and the widget's option.
  std::string answer = Answer();
  EXPECT_THAT(answer, ::testing::HasSubstr(R"($("#AC1_JQ").attr("disabled","true");)"));
  EXPECT_THAT(answer, ::testing::HasSubstr(R"(ui.autocomplete("option","disabled",true);)"));
  Ac->SetEnabled(true);
  answer = Answer();
  EXPECT_THAT(answer, ::testing::HasSubstr(R"($("#AC1_JQ").removeAttr("disabled");)"));
  Ac->SetReadOnly(true);
  answer = Answer();
  EXPECT_THAT(answer, ::testing::HasSubstr(R"($("#AC1_JQ").attr("readonly",true);)"));
  // Texts stay string literals.
  Ac->SetText("</script>\"x\"");
  // Together with the text above, this checks that values cannot leave their string literals:
  // quotes are escaped, and "</script>" becomes "<\/script>", since the plain form would end an
  // inline script block.
  Ac->SetCaption("Say \"hi\"");
  answer = Answer();
  EXPECT_THAT(answer, ::testing::HasSubstr(R"($("#AC1_JQ").val("<\/script>\"x\"");)"));
  EXPECT_THAT(answer, ::testing::HasSubstr(R"($("#AC1_LBL").text("Say \"hi\"");)"));
  // These calls return the script as text. The quote in the term is escaped, so the alert stays
  // part of the search string; without a term the argument is left out.
  EXPECT_EQ(Options()->jsSearch("a\");alert(1);//"), R"($("#AC1_JQ").autocomplete("search","a\");alert(1);\/\/"))");
  EXPECT_EQ(Options()->jsSearch(), R"($("#AC1_JQ").autocomplete("search"))");
  EXPECT_EQ(Options()->jsClose(), R"($("#AC1_JQ").autocomplete("close"))");
  // A new source during a callback is sent as "source".
  Ac->SetOnGetAutoCompleteDataEx([](rtl::TObject*, const std::string&, rtl::TStrings*) {});
  // Only the start of the URL is compared, with its slashes escaped as in the literal.
  answer = Answer();
  EXPECT_THAT(answer, ::testing::HasSubstr(R"(ui.autocomplete("option","source","\/IWZQJQ\/ID)"));
}

// The posted name must be that of the input, AC1_JQ. A value under another name leaves the text as
// it was.
TEST_F(AutoCompleteFixture, ThePostedTextIsTheText) {
  Ac->SetValueByName("AC1_JQ", "typed");
  EXPECT_EQ(Ac->GetText(), "typed");
  Ac->SetValueByName("OTHER", "x");
  EXPECT_EQ(Ac->GetText(), "typed");
}

// Needs no page, as the marking is a plain function of text, term and case rule.
TEST(AutoCompleteMarks, MarkTable) {
  struct TCase {
    const char* Text;
    const char* Term;
    bool IgnoreCase;
    const char* Html;
  };
  // Matches are sought in the raw text and each piece is escaped afterwards, so the term "&" marks
  // a whole "&amp;". They do not overlap: "aa" in "aaa" takes the first two letters and leaves the
  // third. Marked letters keep the text's own case, not the term's.
  const TCase cases[] = {
      {"Ann", "an", true, "<b>An</b>n"},
      {"Joanna", "an", true, "Jo<b>an</b>na"},
      {"Banana", "an", true, "B<b>an</b><b>an</b>a"},
      {"Ann", "an", false, "Ann"},
      {"Ann", "", true, "Ann"},
      {"aaa", "aa", true, "<b>aa</b>a"},
      {"<img src=x onerror=alert(1)>", "img", true, "&lt;<b>img</b> src=x onerror=alert(1)&gt;"},
      {"A&B", "&", true, "A<b>&amp;</b>B"},
      {"Banana", "AN", true, "B<b>an</b><b>an</b>a"},
      {"Banana", "an", false, "B<b>an</b><b>an</b>a"},
      {"Banana", "AN", false, "Banana"},
      {"<i>an</i> & co", "an", true, "&lt;i&gt;<b>an</b>&lt;/i&gt; &amp; co"},
      // Letters of other lengths in bytes keep the marks in place.
      {"Straße ÄRGER ärger", "äR", true, "Straße <b>ÄR</b>GER <b>är</b>ger"},
      {"ÉCOLE école", "école", true, "<b>ÉCOLE</b> <b>école</b>"},
      {"Ωmega ωMEGA", "ωm", true, "<b>Ωm</b>ega <b>ωM</b>EGA"},
  };
  for (const TCase& c : cases) EXPECT_EQ(ZQMarkTermHTML(c.Text, c.Term, c.IgnoreCase), c.Html) << c.Text << "/" << c.Term;
}

/// An autocomplete with a lookup link on a small table of names.
class LookupFixture : public AutoCompleteFixture {
 protected:
  // Wires the chain from link to source to query. No select field is set here, so the name serves
  // as both label and value until a test chooses another field.
  void SetUp() override {
    AutoCompleteFixture::SetUp();
    Conn = db::TSQLiteConnection::Open(":memory:");
    Conn->ExecuteScript(R"sql(
      CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(40), score INTEGER);
      INSERT INTO people VALUES (1, 'Ann', 5), (2, 'Joanna', 7), (3, 'Bob', 9), (4, 'Banana', 3);
    )sql");
    Data = db::test::Query(Conn, "SELECT id, name, score FROM people ORDER BY id");
    // This option governs the marks as well as the rows found: with it "an" finds and marks "Ann",
    // without it neither happens.
    Data->SetFilterOptions({db::foCaseInsensitive});
    Data->Open();
    Source = db::test::Make<db::TDataSource>();
    Source->SetDataSet(Data.get());
    TIWZQAutoCompleteDataLink* link = Ac->GetAutoCompleteDataLink();
    link->SetListDataSource(Source.get());
    link->SetListFieldNames("name");
  }
  // Releases in the reverse order of the set-up: the source points to the query, so it goes first.
  void TearDown() override {
    AutoCompleteFixture::TearDown();
    Source.reset();
    Data.reset();
  }
  // Tells two empty outcomes apart: "[]" is a list without matching rows, "nil" means that the
  // link created no list.
  std::string List(const std::string& ATerm) {
    ISuperObject json;
    Ac->GetAutoCompleteDataLink()->GetAutoCompleteData(Options(), ATerm, json);
    // The answer as the browser reads it ("\/" is "/").
    return json ? rtl::StringReplace(json->AsJSon(false, true, true), "\\/", "/", {rtl::rfReplaceAll})
                : std::string("nil");
  }
  std::shared_ptr<db::TSQLiteConnection> Conn;
  db::test::TOwned<db::TSQLiteQuery> Data;
  db::test::TOwned<db::TDataSource> Source;
};

TEST_F(LookupFixture, TheLinkAnswersTheListAsHtml) {
  // The link alone switches on HTML labels and the remote source; no server event is set in this
  // test.
  EXPECT_TRUE(Options()->GetHtml());
  EXPECT_TRUE(Options()->GetSourceRemote());
  EXPECT_EQ(List("an"), R"([{"label":"<b>An</b>n","value":"Ann"},{"label":"Jo<b>an</b>na","value":"Joanna"},)"
                        R"({"label":"B<b>an</b><b>an</b>a","value":"Banana"}])");
  // From here the value is the row's id, sent as a string.
  Ac->GetAutoCompleteDataLink()->SetListSelectFieldName("id");
  EXPECT_EQ(List("bo"), R"([{"label":"<b>Bo</b>b","value":"3"}])");
  // Begins with; an empty term lists every row unmarked.
  Ac->GetAutoCompleteDataLink()->SetListFilterOperation(lfoBeginsWith);
  // The operation decides only which rows are listed. Marks still cover every match, so "Bob" has
  // its last letter marked too.
  EXPECT_EQ(List("b"), R"([{"label":"<b>B</b>o<b>b</b>","value":"3"},{"label":"<b>B</b>anana","value":"4"}])");
  EXPECT_EQ(List(""), R"([{"label":"Ann","value":"1"},{"label":"Joanna","value":"2"},{"label":"Bob","value":"3"},)"
                      R"({"label":"Banana","value":"4"}])");
  // The empty term must switch off the filter that the earlier terms had set, or rows would stay
  // hidden.
  EXPECT_FALSE(Data->GetFiltered());
}

TEST_F(LookupFixture, TermsAreOnlyEverCompared) {
  // As a pattern "%" would match every name, and the first term would widen a filter built by
  // joining texts. Compared as plain text, none of them occurs in a name.
  for (const char* term : {"x' OR 'a'='a", "%", "_", "'", "\\"}) EXPECT_EQ(List(term), "[]") << term;
  // A number filter refuses a term that is not a number and keeps its filter.
  TIWZQAutoCompleteDataLink* link = Ac->GetAutoCompleteDataLink();
  link->SetListFieldNames("score");
  link->SetListFilterOperation(lfoGrEqualThan);
  // Scores of at least 7 are listed. The row with 9 qualifies by value but does not contain the
  // term, so it has no mark.
  EXPECT_EQ(List("7"), R"([{"label":"<b>7</b>","value":"7"},{"label":"9","value":"9"}])");
  const std::string filter = Data->GetFilter();
  // The bad term is refused before the query is touched, so the filter of the "7" list stays in
  // place and switched on.
  EXPECT_THROW(List("1 or 1=1"), EIWZQJQuery);
  EXPECT_EQ(Data->GetFilter(), filter);
  EXPECT_TRUE(Data->GetFiltered());
}

TEST_F(LookupFixture, CaseSensitiveFiltersMarkOnlyExactMatches) {
  Data->SetFilterOptions({});
  // "Ann" drops out because its capital A no longer matches, while the other two contain a
  // lower-case "an".
  EXPECT_EQ(List("an"), R"([{"label":"Jo<b>an</b>na","value":"Joanna"},{"label":"B<b>an</b><b>an</b>a","value":"Banana"}])");
}

TEST_F(LookupFixture, TheLinksOwnFilterDoesAllFiltering) {
  std::string seen;
  // The handler picks row 3 without regard to the term. "Bob" does not contain "an", so a further
  // comparison by the link would empty the list; the label also comes back unmarked.
  Ac->SetOnDataLinkFilterDataSet([&seen](rtl::TObject*, db::TDataSet* ADataSet, const std::string& ATerm) {
    seen = ATerm;
    ADataSet->SetFilter("[id] = 3");
    ADataSet->SetFiltered(true);
  });
  EXPECT_EQ(List("an"), R"([{"label":"Bob","value":"Bob"}])");
  EXPECT_EQ(seen, "an");
}

TEST_F(LookupFixture, NoActiveListNoList) {
  // A closed query gives no list at all, which is not the same as an empty one.
  Data->Close();
  EXPECT_EQ(List("an"), "nil");
}

}  // namespace zqtest_autocomplete
