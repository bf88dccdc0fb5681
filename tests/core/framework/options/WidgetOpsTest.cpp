// The typed operations a widget's script is written with: the exact text of
// each operation, text that stays a literal whatever it holds, the debug line
// break of joined fixed lines, the rows of a table and the change set.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlSortable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "tests/core/framework/ControlOptionsSupport.h"

namespace zqtest_widget_ops {

using namespace zq;

// Puts the debug switch back to off at the end of a test, also when an assertion leaves it early.
struct DebugOff {
  ~DebugOff() { ZQForceJavascriptDebug(false); }
};

/// The lines the operations `AWrite` writes, joined with "|".
template <class F>
std::string Lines(F&& AWrite) {
  TIWZQJScript script;
  {
    // The operations object lives in its own block, so it is finished before the entries are read.
    TZQWidgetOps ops(&script);
    AWrite(ops);
  }
  std::string s;
  // The bar makes the borders between script entries visible: "a|b" means two entries. A bar
  // inside an entry looks the same, so an expected text has to be read with that in mind.
  for (int i = 0; i < script.GetCount(); ++i) s += (i ? "|" : "") + script.Get(i);
  return s;
}

TEST(WidgetOps, EachOperationWritesItsStatement) {
  // An expression part is used exactly as given, without being quoted or wrapped again.
  const TZQPart el = TZQPart::Expr(R"js($("#B1"))js");
  ISuperObject literal(new TSuperObject(stObject));
  literal->AsObject()->PutI("selected", 1);
  struct TCase {
    std::string Got;
    const char* Expected;
  };
  // One chain that starts with At is one statement and gets its semicolon when the chain ends, so
  // two At calls in a lambda give two statements. Raw text is an entry of its own.
  // ZQWidgetCallText returns the bare call without a semicolon, and Text joins the statements with
  // nothing in between.
  const TCase cases[] = {
      {Lines([&](TZQWidgetOps& o) { o.At(el).Create("tabs", literal); }), R"js($("#B1").tabs({selected:1});)js"},
      {Lines([&](TZQWidgetOps& o) { o.At(el).Call("tabs", "select", {TZQValue::Int(2)}); }),
       R"js($("#B1").tabs("select",2);)js"},
      {Lines([&](TZQWidgetOps& o) { o.At(el).Call("button", "refresh"); }), R"js($("#B1").button("refresh");)js"},
      {Lines([&](TZQWidgetOps& o) { o.At(el).Attr("class", TZQValue::Str("a b")); }), R"js($("#B1").attr("class","a b");)js"},
      {Lines([&](TZQWidgetOps& o) { o.At(TZQPart::Id("T_A")).Css("width", TZQValue::Str("9px")); }),
       R"js($("#T_A").css("width","9px");)js"},
      {Lines([&](TZQWidgetOps& o) { o.At(el).AddClass("x").RemoveClass("y").Method("toggleClass", {TZQValue::Str("z"), TZQValue::Bool(false)}); }),
       R"js($("#B1").addClass("x").removeClass("y").toggleClass("z",false);)js"},
      {Lines([&](TZQWidgetOps& o) { o.At(el.Find(".ui-button-text")).Method("remove"); }),
       R"js($("#B1").find(".ui-button-text").remove();)js"},
      {Lines([&](TZQWidgetOps& o) { o.At(el.Children("ul").First().Children("li:eq(1)")).Off("click"); }),
       R"js($("#B1").children("ul").first().children("li:eq(1)").off("click");)js"},
      {Lines([&](TZQWidgetOps& o) { o.At(TZQPart::Select("#B1 > ul")).On("click", "function(e){go(e);}"); }),
       R"js($("#B1 > ul").on("click",function(e){go(e);});)js"},
      {Lines([&](TZQWidgetOps& o) { o.At(TZQPart::Within("G1", ":radio[itemindex='2']")).Method("click"); }),
       R"js($("#G1 :radio[itemindex='2']").click();)js"},
      {Lines([&](TZQWidgetOps& o) { o.At(TZQPart::Within("a\"b", "li")).Method("hide"); }), R"js($("#a\"b li").hide();)js"},
      {Lines([&](TZQWidgetOps& o) { o.At(TZQPart::Select("input[name=\"X\"]", '\'')).Method("val", {TZQValue::Code("ui.index")}); }),
       R"js($('input[name=\"X\"]').val(ui.index);)js"},
      {Lines([&](TZQWidgetOps& o) { o.At(TZQPart::Of("this")).Method("parent"); }), R"js($(this).parent();)js"},
      {Lines([&](TZQWidgetOps& o) { o.At(TZQPart::Id("T_A")).TextNodes("Two"); }),
       R"js($("#T_A").contents().filter(function(){return this.nodeType===3;}).remove().end().end())js"
       R"js(.append(document.createTextNode("Two"));)js"},
      {Lines([&](TZQWidgetOps& o) { o.Raw("fixed();"); o.At(el).Method("show"); }), R"js(fixed();|$("#B1").show();)js"},
      {ZQWidgetCallText(R"js($("#B1"))js", "tabs", "add", {TZQValue::Str("#n"), TZQValue::Str("N"), TZQValue::Int(1)}),
       R"js($("#B1").tabs("add","#n","N",1))js"},
      {TZQWidgetOps::Text([&](TZQWidgetOps& o) { o.At(el).Method("a"); o.At(el).Method("b"); }), R"js($("#B1").a();$("#B1").b();)js"},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Got, c.Expected);
}

TEST(WidgetOps, PartsClimbToTheirParentAndTheirBox) {
  // Parent, Find and Closest give a new, longer part and leave the one they are called on as it
  // was, so el serves both checks.
  const TZQPart el = TZQPart::Id("D");
  EXPECT_EQ(Lines([&](TZQWidgetOps& o) { o.At(el.Parent().Find(".t")).Css("display", TZQValue::Str("none")); }),
            R"js($("#D").parent().find(".t").css("display","none");)js");
  EXPECT_EQ(Lines([&](TZQWidgetOps& o) { o.At(el.Closest(".ui-dialog\"</script>")).Method("hide"); }),
            R"js($("#D").closest(".ui-dialog\"<\/script>").hide();)js");
}

TEST(WidgetOps, TextStaysALiteralWhateverItHolds) {
  // The quote would end the literal and the closing tag would end the page's script element.
  // Escaping them as \" and <\/script> keeps the whole text inside the literal.
  const std::string hostile = "\");alert(1);//</script>";
  EXPECT_EQ(Lines([&](TZQWidgetOps& o) {
              // The same text passes through the four places that take text here: the id, the
              // attribute name, the attribute value and the text node.
              o.At(TZQPart::Id(hostile)).Attr(hostile, TZQValue::Str(hostile)).TextNodes(hostile);
            }),
            R"js($("#\");alert(1);\/\/<\/script>").attr("\");alert(1);\/\/<\/script>","\");alert(1);\/\/<\/script>"))js"
            R"js(.contents().filter(function(){return this.nodeType===3;}).remove().end().end())js"
            R"js(.append(document.createTextNode("\");alert(1);\/\/<\/script>"));)js");
  // Both kinds of quote are escaped, whichever of them delimits the literal.
  EXPECT_EQ(TZQPart::Select("a' b\"", '\'').Code(), R"js($('a\' b\"'))js");
}

TEST(WidgetOps, AStatementLeftByAnExceptionIsNotWritten) {
  TIWZQJScript script;
  TZQWidgetOps ops(&script);
  try {
    // The lambda throws while the argument of the second Method is being worked out, when the
    // chain already holds the first call. The half-built chain is then destroyed by unwinding, and
    // its end must not write the statement as a normal end would.
    ops.At(TZQPart::Id("X")).Method("a", {TZQValue::Str("b")}).Method([]() -> const char* { throw 1; }());
  } catch (int) {
  }
  EXPECT_EQ(script.GetCount(), 0);
}

TEST(WidgetOps, FixedLinesJoinWithTheDebugLineBreak) {
  DebugOff guard;
  // RawLines makes a single entry of its lines and ends each one, the last included, with a line
  // break in debug mode or a blank otherwise.
  auto write = [](TZQWidgetOps& o) { o.RawLines({"a", ".b();"}); };
  EXPECT_EQ(Lines(write), "a .b(); ");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Lines(write), "a\r\n.b();\r\n");
}

// A negative Width stands for "not set": the Width row turns it into an empty text, while 40
// becomes "40px".
struct TItem {
  std::string Caption;
  int Width = -1;
  bool On = false;
};
// All rows aim at the same element, so the expected texts differ only in the operation.
TZQPart ItemPart(TItem*) { return TZQPart::Id("I"); }
// A row names its channel, the key used there, the element, how the value is read, the value that
// counts as unset and, for the Option channel, the plugin to call. Tests address rows by position,
// so a row inserted in the middle shifts the numbers they use.
const TZQRow<TItem> kRows[] = {
    {"Caption", TZQChannel::Text, "", &ItemPart, [](TItem* i) { return TZQValue::Str(i->Caption); }, "", ""},
    {"Width", TZQChannel::Css, "width", &ItemPart,
     [](TItem* i) { return TZQValue::Str(i->Width < 0 ? std::string() : std::to_string(i->Width) + "px"); }, "", ""},
    {"Align", TZQChannel::Css, "text-align", &ItemPart, [](TItem*) { return TZQValue::Str("left"); }, "left", ""},
    {"Title", TZQChannel::Attr, "title", &ItemPart, [](TItem* i) { return TZQValue::Str(i->Caption); }, "", ""},
    {"On", TZQChannel::Class, "on", &ItemPart, [](TItem* i) { return TZQValue::Bool(i->On); }, "", ""},
    {"Size", TZQChannel::Method, "width", &ItemPart, [](TItem* i) { return TZQValue::Int(i->Width); }, "", ""},
    {"Opt", TZQChannel::Option, "label", &ItemPart, [](TItem* i) { return TZQValue::Str(i->Caption); }, "", "button"},
    {"Kept", TZQChannel::ServerOnly, "", &ItemPart, [](TItem*) { return TZQValue::Int(0); }, "", ""},
};

TEST(WidgetRows, EachChannelWritesItsOperation) {
  TItem item{"C", 40, true};
  // Runs parallel to kRows: entry r is the text for row r, so a new row needs its text at the same
  // place. The last one is empty because a ServerOnly row writes no script.
  const char* const expected[] = {
      R"js($("#I").contents().filter(function(){return this.nodeType===3;}).remove().end().end().append(document.createTextNode("C"));)js",
      R"js($("#I").css("width","40px");)js",
      R"js($("#I").css("text-align","left");)js",
      R"js($("#I").attr("title","C");)js",
      R"js($("#I").toggleClass("on",true);)js",
      R"js($("#I").width(40);)js",
      R"js($("#I").button("option","label","C");)js",
      "",
  };
  for (std::size_t r = 0; r < std::size(kRows); ++r)
    EXPECT_EQ(Lines([&](TZQWidgetOps& o) { ZQWriteRow(o, kRows[r], &item); }), expected[r]) << kRows[r].Name;
  // The markup's style: CSS rows away from their unset value, in table order.
  EXPECT_EQ(ZQRowStyle(kRows, &item), "width:40px;");
  // The width now reads as an empty text, which is its unset value. The alignment row is left out
  // both times because "left" equals its own unset value, although ZQWriteRow above writes it all
  // the same.
  item.Width = -1;
  EXPECT_EQ(ZQRowStyle(kRows, &item), "");
}

TEST(WidgetRows, SwitchRowsAddAndRemove) {
  TItem item{"", 40, true};
  // Takes a position in kRows: 1 is Width, 3 Title, 4 On and 7 Kept.
  auto write = [&](int ARow) { return Lines([&](TZQWidgetOps& o) { ZQWriteSwitchRow(o, kRows[ARow], &item); }); };
  // The class row: on, then off.
  EXPECT_EQ(write(4), R"js($("#I").addClass("on");)js");
  item.On = false;
  EXPECT_EQ(write(4), R"js($("#I").removeClass("on");)js");
  // The attribute row at its unset value, then away from it.
  EXPECT_EQ(write(3), R"js($("#I").removeAttr("title");)js");
  // The caption started empty, which is the title's unset value and led to removeAttr. Any other
  // text sets the attribute, escaped like every literal.
  item.Caption = "T\"</script>";
  EXPECT_EQ(write(3), R"js($("#I").attr("title","T\"<\/script>");)js");
  // Every other row as ZQWriteRow writes it.
  EXPECT_EQ(write(1), R"js($("#I").css("width","40px");)js");
  EXPECT_EQ(write(7), "");
}

TEST(WidgetRows, TheChangeSetHoldsEachRowOnceInOrder) {
  TZQChangeSet set;
  // The two variables serve only as distinct addresses; their values play no part.
  int a = 0, b = 0;
  EXPECT_TRUE(set.Empty());
  EXPECT_TRUE(set.Mark(&a, 1));
  EXPECT_TRUE(set.Mark(&b, 0));
  // A mark is the pair of item and row. The same pair a second time is refused and keeps its first
  // place, while another row of the same item counts as new.
  EXPECT_FALSE(set.Mark(&a, 1));
  EXPECT_TRUE(set.Mark(&a, 2));
  // Null is accepted as an item like any other.
  EXPECT_TRUE(set.Mark(nullptr, 0));
  // Drops the marks of b and leaves the others in their order: (a,1), (a,2), (null,0).
  set.Forget(&b);
  // Take hands the marks over and leaves the set empty, so they are not delivered twice.
  std::vector<TZQChangeSet::TMark> marks = set.Take();
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].Item, &a);
  EXPECT_EQ(marks[0].Row, 1);
  EXPECT_EQ(marks[1].Row, 2);
  EXPECT_EQ(marks[2].Item, nullptr);
  EXPECT_TRUE(set.Empty());
}

TEST(WidgetOps, StatementsJoinWithTheDebugLineBreakWhereAsked) {
  DebugOff guard;
  auto two = [](TZQWidgetOps& o) {
    o.At(ZQLabelFor("E1")).AddClass("off");
    o.At(TZQPart::Id("E1")).Method("select");
  };
  auto none = [](TZQWidgetOps&) {};
  // With debug off the three modes give the same text. With debug on, AfterEach ends both
  // statements with a line break, Between puts one only in the middle, and None ignores the
  // switch.
  struct Case {
    bool Debug;
    TZQBreaks Breaks;
    const char* Text;
  } cases[] = {
      {false, TZQBreaks::AfterEach, R"($("label[for='E1']").addClass("off");$("#E1").select();)"},
      {false, TZQBreaks::Between, R"($("label[for='E1']").addClass("off");$("#E1").select();)"},
      {true, TZQBreaks::AfterEach, "$(\"label[for='E1']\").addClass(\"off\");\r\n$(\"#E1\").select();\r\n"},
      {true, TZQBreaks::Between, "$(\"label[for='E1']\").addClass(\"off\");\r\n$(\"#E1\").select();"},
      {false, TZQBreaks::None, R"($("label[for='E1']").addClass("off");$("#E1").select();)"},
      {true, TZQBreaks::None, R"($("label[for='E1']").addClass("off");$("#E1").select();)"},
  };
  for (const Case& c : cases) {
    ZQForceJavascriptDebug(c.Debug);
    // Indexed with the number of the enum value, so the names must stand in the order of
    // TZQBreaks.
    const char* const kBreaks[] = {"after each", "between", "none"};
    const std::string where = std::string(c.Debug ? "debug, " : "") + kBreaks[static_cast<int>(c.Breaks)];
    EXPECT_EQ(ZQLinesText(c.Breaks, two), c.Text) << where;
    // Without breaks the result has to equal that of Text, in debug mode too.
    if (c.Breaks == TZQBreaks::None) {
      EXPECT_EQ(TZQWidgetOps::Text(two), c.Text) << where;
    }
    EXPECT_EQ(ZQLinesText(c.Breaks, none), "") << where;
    // Lines that already exist are joined by the same rules as statements written through a
    // function.
    TIWZQJScript lines;
    lines.Add(R"($("label[for='E1']").addClass("off");)");
    lines.Add(R"($("#E1").select();)");
    EXPECT_EQ(ZQLinesText(c.Breaks, lines), c.Text) << where;
  }
}

TEST(WidgetOps, AStartUpScriptIsItsStatementsReadyWrapped) {
  DebugOff guard;
  auto two = [](TZQWidgetOps& o) {
    o.At(TZQPart::Id("A")).Method("a");
    o.At(TZQPart::Id("B")).Method("b");
  };
  auto none = [](TZQWidgetOps&) {};
  EXPECT_EQ(ZQReadyScript(ZQLinesText(TZQBreaks::AfterEach, two)), R"js($(function(){$("#A").a();$("#B").b();});)js");
  // No statements give no script at all, rather than a ready handler with an empty body.
  EXPECT_EQ(ZQReadyScript(ZQLinesText(TZQBreaks::AfterEach, none)), "");
  ZQForceJavascriptDebug(true);
  // In debug mode the wrapper adds its own breaks after the opening and after the closing line;
  // those in between come from AfterEach.
  EXPECT_EQ(ZQReadyScript(ZQLinesText(TZQBreaks::AfterEach, two)),
            "$(function(){\r\n$(\"#A\").a();\r\n$(\"#B\").b();\r\n});\r\n");
}

TEST(WidgetOps, AStoredInputIsSetThenMarkedChangedItsNameALiteral) {
  TIWZQJScript lines;
  // Writes two entries: the value is stored first and the control reported as changed second. The
  // name is given apart from the selector and becomes an escaped literal of its own.
  TZQWidgetOps(&lines).StoreInput(TZQPart::Select("input[name=X_DATA]"), "X_DATA\"</script>", TZQValue::Code("ui.index"));
  ASSERT_EQ(lines.GetCount(), 2);
  EXPECT_EQ(lines.Get(0), R"($("input[name=X_DATA]").val(ui.index);)");
  EXPECT_EQ(lines.Get(1), R"(AddChangedControl("X_DATA\"<\/script>");)");
}

TEST(WidgetOps, StatementsGoToTheOwningControlAsTheyAre) {
  auto* ctrl = rtl::Create<zqtest::TPlainTestControl>(nullptr);
  TIWZQJSon* options = TIWZQJSon::CreateSingle(TIWZQJSon::StaticClass(), ctrl, "Opts");
  ZQSendStatements(options, "");
  ZQSendStatements(options, R"($("#E1").a();$("#E1").b();)");
  // The empty text was not sent, and the two statements arrived as one text, neither split nor
  // altered.
  EXPECT_EQ(ctrl->Sent, std::vector<std::string>{R"($("#E1").a();$("#E1").b();)"});
  // The options go before the control they were created for.
  options->Free();
  ctrl->Free();
}

/// Two members of a plugin's options, for the setters of changed members.
class TSetterOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TSetterOptions, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  // The order of these calls gives the members their numbers: cancelHint is 0 and number is 1. The
  // value setters, the published properties below and the tests use those numbers, so the order
  // must not change.
  void AddMembers() override {
    AddStringMember("cancelHint", "");
    AddIntegerMember("number", 5);
  }
};
RTL_DEFINE_CLASS(TSetterOptions, "WidgetOpsTest") {
  // The last argument is the member's number from AddMembers.
  PublishString(c, "CancelHint", 0);
  PublishInteger(c, "Number", 1);
}

TEST(WidgetOps, ChangedMembersAsSettersOnAPartOrAsOptionObjects) {
  auto* ctrl = rtl::Create<zqtest::TPlainTestControl>(nullptr);
  auto* options =
      static_cast<TSetterOptions*>(TIWZQJSon::CreateSingle(TSetterOptions::StaticClass(), ctrl, "Opts"));
  options->SetStringValue(0, "\");alert(1);//</script>");
  options->SetIntegerValue(1, 7);
  // Fills the list by hand with both members, in member order, which is also the order of the
  // statements expected below.
  auto changed = [&](TIWZQResponseMemberList& AList) {
    AList.Add(options->GetMemberList()->GetItem(0));
    AList.Add(options->GetMemberList()->GetItem(1));
  };
  const TZQPart el = TZQPart::Expr("$el");
  struct TCase {
    const char* Name;
    // A plain function pointer, so the lambdas in the table cannot capture and get everything they
    // need as arguments.
    bool (*Write)(TZQWidgetOps&, const TZQPart&, TSetterOptions*, TIWZQResponseMemberList*);
    std::string Lines;
  };
  // Both forms write one statement for each changed member. The first passes name and value to the
  // plugin's "option" method, the second passes an object with that single member to a method of
  // the plugin's own.
  const TCase cases[] = {
      {"option setters",
       [](TZQWidgetOps& o, const TZQPart& p, TSetterOptions* opts, TIWZQResponseMemberList* m) {
         return ZQOptionSetters(o, p, "button", opts, m);
       },
       R"js($el.button("option","cancelHint","\");alert(1);\/\/<\/script>");|$el.button("option","number",7);)js"},
      {"option objects as the argument of a method",
       [](TZQWidgetOps& o, const TZQPart& p, TSetterOptions* opts, TIWZQResponseMemberList* m) {
         return ZQOptionObjectSetters(o, p, "raty", "set", opts, m);
       },
       R"js($el.raty("set", { "cancelHint" : "\");alert(1);\/\/<\/script>" } );|$el.raty("set", { "number" : 7 } );)js"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TIWZQResponseMemberList members(nullptr);
    changed(members);
    // Starts as false, so that the check for true shows the function reported its work; the empty
    // list must then bring it back to false.
    bool written = false;
    EXPECT_EQ(Lines([&](TZQWidgetOps& o) { written = c.Write(o, el, options, &members); }), c.Lines);
    EXPECT_TRUE(written);
    // Nothing changed: nothing written, and the caller is told.
    TIWZQResponseMemberList none(nullptr);
    EXPECT_EQ(Lines([&](TZQWidgetOps& o) { written = c.Write(o, el, options, &none); }), "");
    EXPECT_FALSE(written);
  }
  options->Free();
  ctrl->Free();
}

// A plugin started by its literal whose options are set one by one.
TEST(WidgetOps, APluginScriptIsItsLiteralOrItsChangedSetters) {
  auto* ctrl = rtl::Create<zqtest::TPlainTestControl>(nullptr);
  auto* o = static_cast<TIWZQJQSortableOptions*>(
      TIWZQJSon::CreateSingle(TIWZQJQSortableOptions::StaticClass(), ctrl, "Opts"));
  // The list decides what is written: null gives the plugin's start with its whole literal, a list
  // gives setters for its members only, and an empty list gives nothing.
  const auto write = [&](TIWZQResponseMemberList* AChanged) {
    TIWZQJScript script;
    ZQWritePluginScript(&script, R"js($("#L1"))js", o, AChanged);
    std::string s;
    for (int i = 0; i < script.GetCount(); ++i) s += (i ? "|" : "") + script.Get(i);
    return s;
  };
  o->SetDisabled(false);
  EXPECT_EQ(write(nullptr), R"js($("#L1").sortable({});)js") << "no member: an empty literal";
  o->SetAxis("x\"</script>");
  EXPECT_EQ(write(nullptr), R"js($("#L1").sortable({axis:"x\"<\/script>"});)js");
  TIWZQResponseMemberList changed(nullptr);
  EXPECT_EQ(write(&changed), "") << "nothing changed, nothing sent";
  changed.Add(o->CheckJSonMember(smAxis));
  // The first entry keeps the element in a variable, and the setter that follows works on that
  // variable instead of selecting again.
  EXPECT_EQ(write(&changed), R"js(var ui=$("#L1");|ui.sortable("option","axis","x\"<\/script>");)js");
  o->Free();
  ctrl->Free();
}

// The layouts a fixed script takes: a statement over several entries, a block
// between an opening and a closing entry, and a text made elsewhere spliced in.
TEST(WidgetOps, StatementsSpanEntriesBlocksEncloseThemSplicesJoinAsTheyAre) {
  const TZQPart nav = TZQPart::Select("#T .ui-tabs-nav");
  struct TCase {
    const char* Name;
    std::string Got;
    const char* Expected;
  };
  // Break ends the script entry but not the statement, which goes on in the next entry; the
  // semicolon comes with the last one. When nothing follows the break, the semicolon stands in an
  // entry alone.
  const TCase cases[] = {
      {"a statement over three entries",
       Lines([&](TZQWidgetOps& o) { o.At(nav).Break().RemoveClass("ui-corner-all").Break().AddClass("ui-corner-bottom"); }),
       R"js($("#T .ui-tabs-nav")|.removeClass("ui-corner-all")|.addClass("ui-corner-bottom");)js"},
      {"a break at the end: the last entry is the statement's end",
       Lines([&](TZQWidgetOps& o) { o.At(nav).Method("show").Break(); }), R"js($("#T .ui-tabs-nav").show()|;)js"},
      {"a block with its statements",
       Lines([&](TZQWidgetOps& o) {
         o.Raw("var ui=$(\"#E1\");");
         // The block closes when this variable goes out of scope. Without a name it would be
         // closed at once, before the statements meant for its inside.
         auto on = o.Block("ui.on(\"change keyup\",function(e){", "});");
         o.At(TZQPart::Of("this")).AddClass("x");
         // Spliced text goes in as an entry exactly as it was made, with no escaping and no
         // semicolon added.
         o.Splice("ZQSetHiddenInputVal(\"E1\",this.value);");
       }),
       R"js(var ui=$("#E1");|ui.on("change keyup",function(e){|$(this).addClass("x");|ZQSetHiddenInputVal("E1",this.value);|});)js"},
      {"blocks nest and close in order",
       Lines([&](TZQWidgetOps& o) {
         auto fn = o.Block("(function($){", "})(jQuery);");
         {
           // The inner braces end this block before the focus statement is written. Without them
           // that statement would land inside the click handler, and both blocks would close
           // together at the end.
           auto on = o.Block("$(\"#E1\").on(\"click\",function(){", "});");
           o.At(TZQPart::Of("this")).Method("blur");
         }
         o.At(TZQPart::Id("E1")).Method("focus");
       }),
       R"js((function($){|$("#E1").on("click",function(){|$(this).blur();|});|$("#E1").focus();|})(jQuery);)js"},
      {"an empty block", Lines([&](TZQWidgetOps& o) { auto b = o.Block("if(a){", "}"); }), "if(a){|}"},
      {"a splice is one entry, its text as made",
       Lines([&](TZQWidgetOps& o) {
         // This text holds a bar itself, so the expected line shows three entries: the text, the
         // empty splice, which still counts as an entry, and the hide statement.
         o.Splice(R"js($("#E1").plug("go",'a|b');)js");
         o.Splice("");
         o.At(nav).Method("hide");
       }),
       R"js($("#E1").plug("go",'a|b');||$("#T .ui-tabs-nav").hide();)js"},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.Name;
}

TEST(WidgetOps, AStatementOverEntriesJoinsAsTheScriptJoinsItsLines) {
  DebugOff guard;
  auto text = [] {
    TIWZQJScript script;
    TZQWidgetOps ops(&script);
    // Makes three entries of one statement. GetText puts a blank, or a line break in debug mode,
    // after each entry, and since both are plain white space between the calls the chain stays
    // valid.
    ops.At(TZQPart::Id("T")).Break().RemoveClass("a").Break().AddClass("b");
    return script.GetText();
  };
  EXPECT_EQ(text(), R"js($("#T") .removeClass("a") .addClass("b"); )js");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(text(), "$(\"#T\")\r\n.removeClass(\"a\")\r\n.addClass(\"b\");\r\n");
}

TEST(WidgetOps, StatementsAndBlocksLeftByAnExceptionLeaveNothing) {
  TIWZQJScript script;
  TZQWidgetOps ops(&script);
  // A finished statement from before the failures; it must survive them both.
  ops.At(TZQPart::Id("X")).Method("before");
  // Declared to return text so that it fits as a method name, though it throws before it returns
  // anything.
  auto fail = []() -> const char* { throw 1; };
  try {
    // Two breaks have been passed when the exception comes, so the parts in front of them must
    // disappear as well, or the script would keep the torso of a statement.
    ops.At(TZQPart::Id("X")).Break().Method("a").Break().Method(fail());
  } catch (int) {
  }
  try {
    // The opening line and the complete first statement precede the failure. They are taken back
    // with the block, because an opening without its end would break the whole script.
    auto on = ops.Block("x.on(\"click\",function(){", "});");
    ops.At(TZQPart::Of("this")).Method("a");
    ops.At(TZQPart::Of("this")).Method(fail());
  } catch (int) {
  }
  ASSERT_EQ(script.GetCount(), 1);
  EXPECT_EQ(script.Get(0), R"js($("#X").before();)js");
}

/// A control whose one method writes its plugin's changed settings.
class TWriterTestControl : public zqtest::TPlainTestControl, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TWriterTestControl, zqtest::TPlainTestControl)
 public:
  using TPlainTestControl::TPlainTestControl;
  // Set by the test, which also frees it; the control only reads it.
  TIWZQJSon* Settings = nullptr;
  std::vector<TIWZQResponseMemberList*> Asked;
  // Notes which list it was given, so a test can check that the very same list arrived, and then
  // writes one setter for each changed member.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override {
    Asked.push_back(AChanged);
    TZQWidgetOps ops(AScript);
    ZQOptionObjectSetters(ops, TZQPart::Expr(GetIDJQuery()), "plug", "set", Settings, AChanged);
  }
};
RTL_DEFINE_CLASS(TWriterTestControl, "WidgetOpsTest") {}

/// A plugin's settings held by a control: not a widget's options, its change
/// handed to the owner's one method.
class TOwnerWrittenOptions : public TSetterOptions {
  RTL_DECLARE_CLASS(TOwnerWrittenOptions, TSetterOptions)
 public:
  using TSetterOptions::TSetterOptions;
  // Says yes for whatever member is asked about.
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override {
    // Passes the members and the script on to the owner if that is a TWriterTestControl. With
    // another kind of owner nothing is written.
    ZQOwnerWritesChanges<TWriterTestControl>(this, AMembers, AScript);
  }
};
RTL_DEFINE_CLASS(TOwnerWrittenOptions, "WidgetOpsTest") {}

TEST(WidgetOps, ASubOptionHandsItsChangeToItsOwnersOneMethod) {
  auto* writer = rtl::Create<TWriterTestControl>(nullptr);
  auto* plain = rtl::Create<zqtest::TPlainTestControl>(nullptr);
  auto* options = static_cast<TOwnerWrittenOptions*>(
      TIWZQJSon::CreateSingle(TOwnerWrittenOptions::StaticClass(), writer, "Opts"));
  // Same class of options, but its owner is not a TWriterTestControl.
  auto* stray = static_cast<TOwnerWrittenOptions*>(
      TIWZQJSon::CreateSingle(TOwnerWrittenOptions::StaticClass(), plain, "Opts"));
  // Has to be set before the setter script is asked for, because the control reads its settings
  // from here while writing.
  writer->Settings = options;
  options->SetIntegerValue(1, 7);
  TIWZQResponseMemberList changed(nullptr);
  changed.Add(options->GetMemberList()->GetItem(1));
  TIWZQJScript script;
  options->GetMemberSetterScriptParts(&changed, &script);
  ASSERT_EQ(writer->Asked.size(), 1u);
  EXPECT_EQ(writer->Asked[0], &changed) << "the change list itself, for the owner to take its members";
  ASSERT_EQ(script.GetCount(), 1);
  EXPECT_EQ(script.Get(0), R"js($("#E1").plug("set", { "number" : 7 } );)js");
  // Without such an owner nothing is written.
  TIWZQJScript none;
  // The change list is the one that gave a statement before, so the owner alone makes the
  // difference.
  stray->GetMemberSetterScriptParts(&changed, &none);
  EXPECT_EQ(none.GetCount(), 0);
  stray->Free();
  options->Free();
  plain->Free();
  writer->Free();
}

TEST(WidgetOps, AControlsElementIsTheOneItNames) {
  auto* ctrl = rtl::Create<zqtest::TPlainTestControl>(nullptr);
  ctrl->Id = "B1_JQ";
  // The selector is built from the control's own Id, suffix included.
  EXPECT_EQ(Lines([&](TZQWidgetOps& o) { o.At(TZQPart::Element(ctrl)).Method("show"); }), R"js($("#B1_JQ").show();)js");
  ctrl->Free();
}

TEST(WidgetOps, AMethodOfAPartAsAnExpression) {
  // The result is an expression without a semicolon, so it can stand inside another statement.
  EXPECT_EQ(ZQMethodCallText(TZQPart::Select("#E1"), "HideBubblePopup"), R"($("#E1").HideBubblePopup())");
  // Selector and text argument are escaped as literals, while the boolean is written bare.
  EXPECT_EQ(ZQMethodCallText(TZQPart::Select("\");x(//"), "SetText", {TZQValue::Str("</script>"), TZQValue::Bool(true)}),
            R"($("\");x(\/\/").SetText("<\/script>",true))");
}

}  // namespace zqtest_widget_ops
