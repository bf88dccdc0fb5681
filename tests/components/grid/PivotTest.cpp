// The pivot table: its start-up script for each data source (a JSON file, the
// data URL, the literal) in both forms and both script modes, the option
// literals (the aggregator's script, the renderers, the custom names, the
// derived attributes, the refresh script, the members kept on the server),
// the script links, the locale file, the literal data, the posted layout,
// the reset, the design view, and the data URL on loopback in the page's
// own session.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/grid/IWZQJQPivot.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQJQFixedEnd.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/rtl/Exceptions.h"
#include "platform/web/IWForm.h"
#include "tests/components/ClickAnswerFixture.h"
#include "tests/components/inputs/DataUrlTestSupport.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_pivot {

using namespace zq;

// Checks the JavaScript a pivot component writes and the values it takes back from the browser.
// Most of the tests here set properties, call one script method and compare its text, in release
// form or with the line breaks of debug mode. The component has two sets of options, one for the
// fixed and one for the interactive pivot, and its type decides which of them is written. Posted
// inputs change the interactive set, which later scripts then write out. A second fixture further
// down fetches the data URL from a running test server within a session.
class PivotFixture : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    // The mapping is initialised before a pivot is created; the second fixture below keeps the
    // same order.
    IWZQJQMappingInitialize();
    ClickAnswerFixture::SetUp();
    P = Add<TIWZQJQPivot>("P");
  }
  void TearDown() override {
    // Debug mode is switched by a free function and not by a property of the pivot, so it would
    // carry over into the next test and change the scripts expected there.
    ZQForceJavascriptDebug(false);
    ClickAnswerFixture::TearDown();
  }
  TIWZQJQPivotOptions* Fixed() { return P->GetJQPivotOptions(); }
  TIWZQJQPivotUIOptions* UI() { return P->GetJQPivotUIOptions(); }
  /// The option literal of the interactive pivot as the pivotUI call writes it.
  std::string UILiteral() {
    // The helper leaves the pivot switched to the interactive type, which matters to whatever the
    // test does afterwards.
    P->SetJQPivotType(jqptPivotUI);
    const std::string call = P->PivotJS();
    const std::string head = "$(\"#P\").pivotUI(ptData,";
    EXPECT_EQ(call.rfind(head, 0), 0u) << call;
    // Cuts out what stands between the head and the closing ",false);". With overwriting on, the
    // call ends in ",true);" instead, the search finds nothing, and the slice runs to the end of
    // the call. That still serves a search for parts of the text, but not a comparison of the
    // whole literal.
    return call.substr(head.size(), call.rfind(",false);") - head.size());
  }
  static std::string Refresh(const std::string& ABreak) {
    // Expected text of the handler: five stores into hidden inputs, then the return. ABreak is
    // empty in release mode and CR LF in debug mode, and it stands after each statement except the
    // last.
    return "function (){var $ops = $(\"#P\").data(\"pivotUIOptions\");" + ABreak +
           "ZQSetHiddenInputVal(\"P_COLS\",$ops.cols.toString());" + ABreak +
           "ZQSetHiddenInputVal(\"P_ROWS\",$ops.rows.toString());" + ABreak +
           "ZQSetHiddenInputVal(\"P_VALS\",$ops.vals.toString());" + ABreak +
           "ZQSetHiddenInputVal(\"P_AGGNAME\",$ops.aggregatorName);" + ABreak +
           "ZQSetHiddenInputVal(\"P_RENDERERNAME\",$ops.rendererName);" + ABreak + "return true;}";
  }
  TIWZQJQPivot* P = nullptr;
};

// --- the start-up script -----------------------------------------------------------------------

TEST_F(PivotFixture, StartUpScriptOfEachDataSourceInReleaseAndDebug) {
  Fixed()->GetRows()->Add("Category");
  // The plugin's default aggregator ("count") is not written.
  const std::string pivot = R"($("#P").pivot(ptData,{rows:["Category"]});)";
  // The literal, release: the script list's lines end with a blank.
  EXPECT_EQ(P->GetRenderScript(), "function initpivot_P(){     var ptData = [];     " + pivot +
                                      " }; $(function(){  initpivot_P();});");
  // A file: its name stays one string literal, whatever it holds.
  P->SetFileName("data/a\"b</script>.json");
  // The quote is escaped and each slash is written as \/, so neither a quote nor a closing script
  // tag in the name can end the string or the script block early.
  EXPECT_EQ(P->GetRenderScript(),
            R"(function initpivot_P(){   $.getJSON("data\/a\"b<\/script>.json", function(ptData) {     )" + pivot +
                "   }); }; $(function(){  initpivot_P();});");
  // The file wins over the events.
  P->SetOnGetPivotData(TIWZQJQPivotGetDataEvent([](rtl::TObject*, ISuperObject&) {}));
  EXPECT_THAT(P->GetRenderScript(), HasSubstr("getJSON"));
  EXPECT_THAT(P->GetRenderScript(), Not(HasSubstr("ajax")));
  // The data URL, debug: lines end with CR LF, the debug break after each part.
  P->SetFileName("");
  ZQForceJavascriptDebug(true);
  // The data event assigned above is still there, so emptying the file name is enough to turn the
  // script to the data URL. The URL is compared with its slashes escaped, as the script writes
  // them.
  const std::string url = rtl::StringReplace(P->GetPivotDataUrl(), "/", "\\/", {rtl::rfReplaceAll});
  // The request is synchronous, and "data || []" turns an empty answer such as null into an empty
  // table.
  EXPECT_EQ(P->GetRenderScript(),
            "function initpivot_P(){\r\n"
            "  $.ajax({\r\n"
            "    async: false,\r\n"
            "    dataType:\"json\",\r\n"
            "    url: \"" + url + "\",\r\n"
            "    success: function(data) {\r\n"
            "      var ptData = data || [];\r\n"
            "$(\"#P\").pivot(ptData,{\r\n rows: [\r\n  \"Category\"]\r\n});\r\n"
            "    }\r\n"
            "  });\r\n"
            "};\r\n\r\n"
            "$(function(){\r\n"
            "  initpivot_P();\r\n"
            "});\r\n");
}

TEST_F(PivotFixture, TheLiteralIsParsedWhenSetAndWrittenByTheJsonWriter) {
  P->SetJQPivotData(R"([{"Country":"</script><b>x","Amount":5}])");
  // What comes back is written anew from the parsed value, not the text that was given, so the
  // slash of the closing tag is escaped already.
  EXPECT_EQ(P->GetJQPivotData(), R"([{"Country":"<\/script><b>x","Amount":5}])");
  EXPECT_THAT(P->GetRenderScript(), HasSubstr(R"(var ptData = [{"Country":"<\/script><b>x","Amount":5}];)"));
  // The refused values are a cut-off array, plain code, nothing at all, a bare string and an array
  // closed early with code behind it. A refusal leaves the earlier literal in place, so parsing
  // has to succeed before anything is replaced.
  for (const char* bad : {"[1,", "alert(1)", "", "\"text\"", "1}];alert(1);//"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(P->SetJQPivotData(bad), EIWZQJQuery);
    EXPECT_EQ(P->GetJQPivotData(), R"([{"Country":"<\/script><b>x","Amount":5}])");
  }
  EXPECT_TRUE(P->IsJQPivotDataStored());
  P->SetJQPivotData("[]");
  // The empty array is the default, and a default value is not stored.
  EXPECT_FALSE(P->IsJQPivotDataStored());
}

TEST_F(PivotFixture, PivotUICallWithOverwriteAndLocale) {
  P->SetJQPivotType(jqptPivotUI);
  // With untouched options the refresh handler is the one member written; the rest equal their
  // defaults and are left out.
  const std::string literal = "{onRefresh:" + Refresh("") + "}";
  EXPECT_EQ(P->PivotJS(), "$(\"#P\").pivotUI(ptData," + literal + ",false);");
  UI()->SetOverwriteDataOpts(true);
  EXPECT_EQ(P->PivotJS(), "$(\"#P\").pivotUI(ptData," + literal + ",true);");
  // The language goes with a file only, as a string literal.
  P->GetJQPivotLocale()->SetJSonName("fr\"x");
  EXPECT_EQ(P->PivotJS(), "$(\"#P\").pivotUI(ptData," + literal + ",true);");
  P->GetJQPivotLocale()->SetFilename("pivot.fr.js");
  EXPECT_EQ(P->PivotJS(), "$(\"#P\").pivotUI(ptData," + literal + ",true,\"fr\\\"x\");");
}

TEST_F(PivotFixture, GoogleChartsLoadTheLoaderFirst) {
  P->SetJQPivotType(jqptPivotUI);
  UI()->SetGoogleChartRenderers(true);
  const std::string script = P->GetRenderScript();
  // The start function is handed to the loader as its callback, without parentheses, because it
  // may run only after the chart packages have arrived.
  EXPECT_THAT(script, HasSubstr(" }; $(function(){$.getScript(\"https:\\/\\/www.google.com\\/jsapi\",function(){"
                                "  google.load(\"visualization\", \"1\", {packages:[\"corechart\", \"charteditor\"], "
                                "\"callback\" : initpivot_P});});});"));
  // The function's own declaration does not match this text, since a brace and not a semicolon
  // follows its parentheses. The check therefore catches a direct call alone.
  EXPECT_THAT(script, Not(HasSubstr("initpivot_P();")));
  // The fixed pivot has no chart renderers.
  P->SetJQPivotType(jqptSimple);
  // The Google switch is still on here; the type alone brings the direct start back.
  EXPECT_THAT(P->GetRenderScript(), HasSubstr("$(function(){  initpivot_P();});"));
}

// --- option literals ----------------------------------------------------------------------------

TEST_F(PivotFixture, AggregatorScriptNamesAndArgumentsAsStrings) {
  TIWZQJQPivotAggregator* agg = Fixed()->GetAggregator();
  EXPECT_EQ(agg->Script(), R"($.pivotUtilities.aggregators["count"]([]))");
  agg->SetAggregatorType(jqpaSum);
  agg->GetArguments()->Add("Amount");
  EXPECT_EQ(agg->Script(), R"($.pivotUtilities.aggregators["sum"](["Amount"]))");
  agg->SetAggregatorType(jqpaSumOverSum);
  agg->GetArguments()->Add("Order \"Date\"</script>");
  // The arguments form a JSON array of strings, so a quote or a closing tag in a field name is
  // escaped. The argument added for the sum stays and comes first.
  EXPECT_EQ(agg->Script(), R"($.pivotUtilities.aggregators["sumOverSum"](["Amount","Order \"Date\"<\/script>"]))");
  // The fixed pivot writes it raw.
  EXPECT_THAT(P->PivotJS(), HasSubstr(R"(aggregator:$.pivotUtilities.aggregators["sumOverSum"])"));
}

TEST_F(PivotFixture, RenderersFromTheCustomTextAndTheChartSwitches) {
  struct TCase {
    const char* Name;
    const char* Custom;
    bool D3, Google;
    const char* Renderers;  // "" for none
  };
  // jQuery's extend copies the later objects into the first and returns that one. The order
  // therefore decides which renderer wins when two share a name, and Google comes before D3.
  // Custom text takes the place of the plugin's own renderers as the first object.
  const TCase cases[] = {
      {"none", "", false, false, ""},
      {"D3 only", "", true, false, "$.extend($.pivotUtilities.renderers,$.pivotUtilities.d3_renderers)"},
      {"Google only", "", false, true, "$.extend($.pivotUtilities.renderers,$.pivotUtilities.gchart_renderers)"},
      {"both: Google first", "", true, true,
       "$.extend($.pivotUtilities.renderers,$.pivotUtilities.gchart_renderers,$.pivotUtilities.d3_renderers)"},
      {"custom text kept", "myRenderers", false, false, "myRenderers"},
      {"custom text extended", "myRenderers", true, false, "$.extend(myRenderers,$.pivotUtilities.d3_renderers)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case sets all three properties, so nothing is left over from the case before.
    UI()->SetCustomRenderers(c.Custom);
    UI()->SetD3Renderers(c.D3);
    UI()->SetGoogleChartRenderers(c.Google);
    EXPECT_EQ(UI()->RenderersScript(), c.Renderers);
    const std::string literal = UILiteral();
    // Tests the first character: an empty expected text means that the member must be missing
    // altogether, not written with an empty value.
    if (*c.Renderers)
      EXPECT_THAT(literal, HasSubstr(std::string("renderers:") + c.Renderers));
    else
      EXPECT_THAT(literal, Not(HasSubstr("renderers")));
  }
}

TEST_F(PivotFixture, CustomNamesOverTheEnumerationAndServerOnlyMembers) {
  UI()->SetAggregatorName(jqpaSum);
  UI()->SetRendererName(jqprRowHeatmap);
  // While the custom names are empty, the enumeration values supply the plugin's own names, "sum"
  // and "Row Heatmap".
  EXPECT_EQ(UILiteral(), R"({aggregatorName:"sum",onRefresh:)" + Refresh("") + R"(,rendererName:"Row Heatmap"})");
  UI()->SetAggregatorCustomName("My \"agg\"");
  UI()->SetRendererCustomName("xyz");
  UI()->SetCustomAggregators("myAggregators");
  UI()->SetD3Renderers(true);
  UI()->SetGoogleChartRenderers(true);
  UI()->SetGoogleJsAPIUrl("https://example.test/jsapi");
  UI()->SetOverwriteDataOpts(true);
  // Overwriting is on, so this text includes the end of the call; the checks below look for parts
  // of it only.
  const std::string literal = UILiteral();
  EXPECT_THAT(literal, HasSubstr(R"(aggregatorName:"My \"agg\"")"));
  EXPECT_THAT(literal, HasSubstr(R"(rendererName:"xyz")"));
  EXPECT_THAT(literal, HasSubstr("aggregators:myAggregators"));
  // These settings steer the server side: which scripts to load, from where, and what the call's
  // last argument is. The custom names show up as values of other members, so their own property
  // names must not appear.
  for (const char* hidden : {"D3Renderers", "GoogleChartRenderers", "googleJsAPIUrl", "example.test",
                             "rendererCustomName", "aggregatorCustomName", "overwrite"}) {
    SCOPED_TRACE(hidden);
    EXPECT_THAT(literal, Not(HasSubstr(hidden)));
  }
  // An empty custom name gives the enumeration back.
  UI()->SetRendererCustomName("");
  EXPECT_THAT(UILiteral(), HasSubstr(R"(rendererName:"Row Heatmap")"));
}

TEST_F(PivotFixture, DerivedAttributesAreOneObjectOfRawFunctions) {
  TIWZQJQPivotUIDerivedAttributes* list = UI()->GetDerivedAttributes();
  TIWZQJQPivotUIDerivedAttribute* year = list->Add();
  year->SetAttrName("year");
  year->GetReturnValue()->SetScript("function(record){return record[\"Order Date\"].substring(0,4);}");
  TIWZQJQPivotUIDerivedAttribute* big = list->Add();
  big->SetAttrName("big");
  big->GetReturnValue()->SetScript("function(record){return record.Amount > 100;}");
  // An item without a name adds nothing.
  list->Add()->GetReturnValue()->SetScript("function(record){return 0;}");
  // The function texts stand unquoted so that the browser gets functions. "big" comes before
  // "year" although it was added second, so the order of the object is not the order of adding.
  EXPECT_EQ(UILiteral(), "{onRefresh:" + Refresh("") +
                             R"(,derivedAttributes:{big:function(record){return record.Amount > 100;},)"
                             R"(year:function(record){return record["Order Date"].substring(0,4);}}})");
}

TEST_F(PivotFixture, RefreshScriptFillsTheFiveInputsAndIsAlwaysWritten) {
  // The inputs are filled first, "return true;" ends the handler.
  auto fixed = [](const std::string& AHandler) {
    // The opening "function (){" has 12 characters and the closing "return true;}" has 13,
    // together the 25 taken off here. What remains is the stores alone.
    const std::string stores = AHandler.substr(std::string("function (){").size(), AHandler.size() - 25);
    return ZQFixedFirstAndLast(stores, "return true;");
  };
  // Starts as false so that the true checked below must have been set by the call.
  bool before = false;
  EXPECT_EQ(TIWZQJQPivotUIOptions::RefreshFixed(UI(), before), fixed(Refresh("")));
  EXPECT_TRUE(before);
  // Line breaks in debug mode, none after the last line.
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(TIWZQJQPivotUIOptions::RefreshFixed(UI(), before), fixed(Refresh("\r\n")));
}

TEST_F(PivotFixture, ARefreshHandlerOfTheServerPostsTheNewLayout) {
  // The developer's script and the server's call come after the inputs are
  // filled: both read the layout the user has just made.
  UI()->GetOnRefresh()->SetScript("function(){ mine(); }");
  // The event does nothing; that it is assigned is what makes the handler include the call to the
  // server.
  UI()->GetOnRefresh()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  const std::string handler = Refresh("");
  // The order is the point: the stores, the body of the developer's function without its wrapper,
  // the server call, and the return at the very end. A return placed earlier would cut off what
  // follows it.
  EXPECT_EQ(UI()->GetOnRefresh()->GetScript(true),
            "function(){" + handler.substr(std::string("function (){").size(), handler.size() - 25) +
                R"( mine();   var url = "&ajaxevent=JQPivotUIOptions.OnRefresh";   )"
                R"(executeAjaxEvent(url,PIWCL,"P.DoAjaxRequest",true,null,true); return true;})");
}

TEST_F(PivotFixture, ScriptLinksWithD3First) {
  // Keeps the pivot's own links and puts their position in the whole list before them, so a wrong
  // load order fails the comparison as well as a missing file.
  auto links = [&] {
    rtl::TStringList list;
    P->GetScriptLinks(&list);
    std::vector<std::string> mine;
    for (int i = 0; i < list.GetCount(); ++i)
      if (list.Get(i).rfind("pivottable/", 0) == 0) mine.push_back(std::to_string(i) + ":" + list.Get(i));
    return mine;
  };
  using V = std::vector<std::string>;
  rtl::TStringList base;
  P->GetScriptLinks(&base);
  // In the fixed form the pivot's script is the last link, at the count less one.
  const std::string last = std::to_string(base.GetCount() - 1);
  EXPECT_EQ(links(), V({last + ":pivottable/pivot.min.js"}));
  // The switches of the chart renderers are the interactive pivot's.
  UI()->SetD3Renderers(true);
  UI()->SetGoogleChartRenderers(true);
  EXPECT_EQ(links(), V({last + ":pivottable/pivot.min.js"}));
  P->SetJQPivotType(jqptPivotUI);
  P->GetJQPivotLocale()->SetFilename("/pivot.fr.js");
  // D3 goes to the front of the whole list and moves everything else by one, so the pivot script
  // shifts from n-1 to n and the add-ons follow it. The renderer files extend the pivot's objects
  // and so need it loaded before them.
  const int n = base.GetCount();
  EXPECT_EQ(links(), V({"0:pivottable/d3.v3.min.js", std::to_string(n) + ":pivottable/pivot.min.js",
                        std::to_string(n + 1) + ":pivottable/d3_renderers.min.js",
                        std::to_string(n + 2) + ":pivottable/gchart_renderers.min.js",
                        std::to_string(n + 3) + ":pivottable/pivot.fr.js"}));
  ZQForceJavascriptDebug(true);
  UI()->SetGoogleChartRenderers(false);
  // Debug mode picks the readable pivot and renderer files, while D3 keeps its minified one.
  // Without the Google renderers the locale file moves up from n+3 to n+2.
  EXPECT_EQ(links(), V({"0:pivottable/d3.v3.min.js", std::to_string(n) + ":pivottable/pivot.js",
                        std::to_string(n + 1) + ":pivottable/d3_renderers.js",
                        std::to_string(n + 2) + ":pivottable/pivot.fr.js"}));
}

TEST_F(PivotFixture, LocaleFileNameTable) {
  // One leading slash or backslash is dropped, and the name has to end in ".js" in lower case. A
  // name that does not is replaced by an empty one, without an exception.
  const std::pair<const char*, const char*> cases[] = {
      {"/x.js", "x.js"}, {"\\x.js", "x.js"}, {"pivot.fr.js", "pivot.fr.js"}, {"x.txt", ""},
      {"x.JS", ""},      {"x", ""},          {"", ""},
  };
  for (const auto& [given, kept] : cases) {
    SCOPED_TRACE(given);
    TIWZQJQPivotLocaleFile file(nullptr);
    file.SetFilename(given);
    EXPECT_EQ(file.GetFilename(), kept);
  }
  // Setting the locale copies both names.
  TIWZQJQPivotLocaleFile other(nullptr);
  other.SetFilename("pivot.es.js");
  other.SetJSonName("es");
  P->SetJQPivotLocale(&other);
  EXPECT_EQ(P->GetJQPivotLocale()->GetFilename(), "pivot.es.js");
  EXPECT_EQ(P->GetJQPivotLocale()->GetJSonName(), "es");
}

TEST_F(PivotFixture, ResetJSonProps) {
  P->SetJQPivotType(jqptPivotUI);
  P->SetJQPivotData("[{\"a\":1}]");
  P->SetFileName("x.json");
  P->SetOnGetPivotDataEx(TIWZQJQPivotGetDataExEvent([](rtl::TObject*, rtl::TStrings*) {}));
  UI()->GetRows()->Add("a");
  // Confirms that the pivot counted as remote before the reset; otherwise the false expected
  // afterwards would prove nothing.
  ASSERT_TRUE(P->GetRemoteSource());
  P->ResetJSonProps();
  EXPECT_EQ(P->GetJQPivotType(), jqptSimple);
  EXPECT_EQ(P->GetJQPivotData(), "[]");
  EXPECT_EQ(P->GetFileName(), "");
  EXPECT_FALSE(P->GetRemoteSource());
  EXPECT_EQ(UI()->GetRows()->GetCount(), 0);
  // The script is back to the literal form with empty options, so the file name and the event are
  // both gone.
  EXPECT_EQ(P->GetRenderScript(),
            "function initpivot_P(){     var ptData = [];     $(\"#P\").pivot(ptData,{}); }; $(function(){  initpivot_P();});");
}

TEST_F(PivotFixture, AutoSizeFollowsTheActiveOptions) {
  EXPECT_EQ(P->GetAfterResizeScript(), "");
  UI()->SetAutoSize(true);
  // The switch was set on the interactive options while the fixed pivot is active, so no script is
  // written yet.
  EXPECT_EQ(P->GetAfterResizeScript(), "");
  P->SetJQPivotType(jqptPivotUI);
  // Stretches the first table directly inside the element to the element's own height and width.
  EXPECT_EQ(P->GetAfterResizeScript(),
            R"(var $el = $("#P");$el.children("table:first").css({height:$el.height(),width:$el.width()});)");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(P->GetAfterResizeScript(),
            "var $el = $(\"#P\");\r\n$el.children(\"table:first\").css({height:$el.height(),width:$el.width()});");
}

TEST_F(PivotFixture, PageLinksTheSheetAndDesignViewShowsIt) {
  EXPECT_THAT(Page(), HasSubstr("css/pivottable/pivot.css"));
  P->SetBounds(0, 0, 300, 200);
  P->SetDesigning(true);
  // The design view has no page around it to load the style sheet, so it carries the link itself,
  // in one outer element together with the sized pivot.
  EXPECT_EQ(P->RenderDesignHTML(nullptr)->Render(),
            "<div><link rel=\"stylesheet\" type=\"text/css\" media=\"screen\" href=\"css/pivottable/pivot.css\">"
            "<div ID=\"P\" style=\"width:300px;height:200px;\"></div></div>");
  // Leaves design mode before the teardown, so that the pivot is released in its normal state.
  P->SetDesigning(false);
}

// --- the posted layout ------------------------------------------------------------------------

TEST_F(PivotFixture, PostedLayoutTable) {
  struct TCase {
    const char* Input;
    const char* Value;
    std::function<std::string(TIWZQJQPivotUIOptions*)> Read;
    const char* Expected;
  };
  // Puts each entry in brackets, so that "[Order Date][Country]" cannot be mistaken for three
  // entries or for one.
  auto lines = [](TIWZQJSonSimpleArray* AList) {
    std::string s;
    for (int i = 0; i < AList->GetCount(); ++i) s += "[" + AList->Get(i) + "]";
    return s;
  };
  auto agg = [](TIWZQJQPivotUIOptions* o) {
    return std::to_string(o->GetAggregatorName()) + "/" + o->GetAggregatorCustomName();
  };
  auto ren = [](TIWZQJQPivotUIOptions* o) {
    return std::to_string(o->GetRendererName()) + "/" + o->GetRendererCustomName();
  };
  // The cases share one pivot and build on each other. After "ub80" has set 7, an empty name keeps
  // 7, and "xyz" keeps 7 and is stored as the custom name. A known name posted later clears the
  // custom one: "SUM" gives 3 with nothing behind it, which also shows that the case of the name
  // does not matter. The input's own name may be in lower case too, and an empty list empties the
  // values.
  const TCase cases[] = {
      {"P_COLS", "Order Date,Country", [&](TIWZQJQPivotUIOptions* o) { return lines(o->GetCols()); },
       "[Order Date][Country]"},
      {"p_rows", "Category", [&](TIWZQJQPivotUIOptions* o) { return lines(o->GetRows()); }, "[Category]"},
      {"P_VALS", "Amount", [&](TIWZQJQPivotUIOptions* o) { return lines(o->GetVals()); }, "[Amount]"},
      {"P_VALS", "", [&](TIWZQJQPivotUIOptions* o) { return lines(o->GetVals()); }, ""},
      {"P_AGGNAME", "countUnique", agg, "1/"},
      {"P_AGGNAME", "ub80", agg, "7/"},
      {"P_AGGNAME", "", agg, "7/"},
      {"P_AGGNAME", "xyz", agg, "7/xyz"},
      {"P_RENDERERNAME", "Row Heatmap", ren, "3/"},
      {"P_RENDERERNAME", "Table Barchart", ren, "1/"},
      {"P_RENDERERNAME", "xyz", ren, "1/xyz"},
      // A name of the enumeration after a custom one: the user's pick is written again.
      {"P_RENDERERNAME", "Heatmap", ren, "2/"},
      {"P_AGGNAME", "SUM", agg, "3/"},
  };
  // A fixed pivot lists no inputs and takes none.
  rtl::TStringList names;
  P->GetInputControlNames(&names);
  EXPECT_EQ(names.IndexOf("P_COLS"), -1);
  // Has to run before the type is changed: the fixed pivot ignores the value without an exception.
  P->SetValueByName("P_COLS", "a,b");
  EXPECT_EQ(UI()->GetCols()->GetCount(), 0);

  P->SetJQPivotType(jqptPivotUI);
  names.Clear();
  P->GetInputControlNames(&names);
  for (const char* n : {"P_COLS", "P_ROWS", "P_VALS", "P_AGGNAME", "P_RENDERERNAME"}) EXPECT_GE(names.IndexOf(n), 0) << n;
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Input) + "=" + c.Value);
    P->SetValueByName(c.Input, c.Value);
    EXPECT_EQ(c.Read(UI()), c.Expected);
  }
}

TEST_F(PivotFixture, APostedListBeyondTheBoundsIsRefusedWhole) {
  P->SetJQPivotType(jqptPivotUI);
  P->SetValueByName("P_COLS", "a,b");
  std::string many;
  // The loop includes the limit itself, so the text holds one entry more than is allowed.
  for (int i = 0; i <= iw::TIWServerControllerBase::kDefaultMaxPostedListItems; ++i) many += "c,";
  EXPECT_THROW(P->SetValueByName("P_COLS", many), EIWZQJQuery);
  // The two columns posted before are still there, so the length is checked before the list is
  // touched.
  EXPECT_EQ(UI()->GetCols()->GetCount(), 2);
}

TEST_F(PivotFixture, ALayoutPostedWithACallbackReachesTheServer) {
  P->SetJQPivotType(jqptPivotUI);
  AddClickedButton();
  Page();
  std::string seen;
  // Runs as the button's click handler inside the callback. It can see the new rows only if the
  // posted inputs are applied before the event is dispatched.
  Handler = [&] {
    seen = UI()->GetRows()->Get(0) + "," + UI()->GetRows()->Get(1) + "|" + std::to_string(UI()->GetAggregatorName());
  };
  // One request carries both the click and the two inputs, and IW_Changed lists the inputs by
  // name.
  auto rq = Post({{"callback", "Btn.DoAjaxRequest"},
                  {"ajaxevent", "JQButtonOptions.OnClick"},
                  {"P_ROWS", "Order Date,Category"},
                  {"P_AGGNAME", "sum"},
                  {"IW_Changed", "P_ROWS,P_AGGNAME"}});
  // Taken silently: the browser shows the layout already.
  EXPECT_EQ(Dispatch(*rq, iw::TIWRequestKind::rkCallback), Nothing());
  // The 3 is the value of the sum aggregator, the same that "SUM" gives in the table of posted
  // layouts.
  EXPECT_EQ(seen, "Order Date,Category|3");
}

// --- the data URL on loopback ---------------------------------------------------------------------

class PivotDataTest : public iwtest::SessionFormTest {
 protected:
  void SetUp() override {
    IWZQJQMappingInitialize();
    SessionFormTest::SetUp();
    // Binds the session for the rest of this method, because the pivot is created on a form that
    // belongs to it.
    Bound bind(Session.get());
    P = rtl::Create<TIWZQJQPivot>(Form);
    P->SetName("P");
    P->SetParent(Form);
  }
  zqtest_dataurl::TReply Get() {
    // The inner block ends the binding before the request is sent. The request itself carries
    // AppID and is therefore answered in the session the page belongs to.
    std::string url;
    {
      Bound bind(Session.get());
      url = P->GetPivotDataUrl();
    }
    EXPECT_THAT(url, HasSubstr("ActionGetPivotData"));
    return zqtest_dataurl::GetDataUrl(Client(), url, {}, AppID);
  }
  template <class F>
  void Set(F&& AChange) {
    // Changes to the pivot are made with its session bound, and the binding ends together with the
    // change, before the next request.
    Bound bind(Session.get());
    AChange();
  }
  TIWZQJQPivot* P = nullptr;
};

TEST_F(PivotDataTest, AnswersFromTheDataEvents) {
  rtl::TObject* sender = nullptr;
  Set([&] {
    P->SetOnGetPivotData(TIWZQJQPivotGetDataEvent([&](rtl::TObject* S, ISuperObject&) { sender = S; }));
  });
  zqtest_dataurl::TReply r = Get();
  EXPECT_EQ(r.Status, 200);
  // The handler leaves its JSON argument alone, and the answer is then an empty array, not null or
  // an empty body.
  EXPECT_EQ(r.Body, "[]");
  EXPECT_THAT(r.Type, HasSubstr("application/json"));
  EXPECT_EQ(sender, P);

  Set([&] {
    P->SetOnGetPivotData(TIWZQJQPivotGetDataEvent([](rtl::TObject*, ISuperObject& AJson) {
      AJson = SO(R"([{"Country":"</script>","Amount":2}])");
    }));
  });
  // The slash is not escaped here, unlike in the literal on the page: this is a JSON answer of its
  // own and does not stand inside a script block.
  EXPECT_EQ(Get().Body, R"([{"Country":"</script>","Amount":2}])");

  Set([&] {
    // Clears the first event so that the answer can come from the second one alone.
    P->SetOnGetPivotData({});
    P->SetOnGetPivotDataEx(TIWZQJQPivotGetDataExEvent([](rtl::TObject*, rtl::TStrings* AData) {
      AData->Add("[\"a\"");
      AData->Add("b");
    }));
  });
  r = Get();
  // Each added line becomes one string of the array. The text is not parsed, so the opening
  // bracket and the quotes of the first line come back as characters.
  EXPECT_EQ(r.Body, R"(["[\"a\"","b"])");
  EXPECT_THAT(r.Type, Not(HasSubstr("application/json")));

  Set([&] {
    P->SetOnGetPivotDataEx(TIWZQJQPivotGetDataExEvent(
        [](rtl::TObject*, rtl::TStrings*) { throw EIWZQJQuery("no \"orders\" </script> here"); }));
  });
  r = Get();
  EXPECT_EQ(r.Status, 200);
  // An exception in the handler still answers with status 200 and one string beginning with
  // "ERROR: ", so a caller has to look at the body to notice it.
  EXPECT_EQ(r.Body, R"(["ERROR: no \"orders\" </script> here"])");
}

TEST_F(PivotDataTest, AnotherSessionIsRefused) {
  Set([&] {
    P->SetOnGetPivotDataEx(TIWZQJQPivotGetDataExEvent([](rtl::TObject*, rtl::TStrings* AData) { AData->Add("secret"); }));
  });
  // Shows first that the page's own session does receive the data; without this, the missing text
  // below could simply mean that the event did not run.
  EXPECT_EQ(Get().Body, R"(["secret"])");
  std::string url;
  Set([&] { url = P->GetPivotDataUrl(); });
  // The URL was made in the pivot's session but is requested under a new one, so knowing the
  // address is not enough. The exact status is left open.
  const zqtest_dataurl::TReply r = zqtest_dataurl::GetDataUrl(Client(), url, {}, NewSession());
  EXPECT_NE(r.Status, 200);
  EXPECT_THAT(r.Body, Not(HasSubstr("secret")));
}

}  // namespace zqtest_pivot
