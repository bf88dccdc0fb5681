// The typed operations a widget's script is written with: the exact text of
// each operation, text that stays a literal whatever it holds, the debug line
// break of joined fixed lines, the rows of a table and the change set.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "tests/core/framework/ControlOptionsSupport.h"

namespace zqtest_widget_ops {

using namespace zq;

struct DebugOff {
  ~DebugOff() { ZQForceJavascriptDebug(false); }
};

/// The lines the operations `AWrite` writes, joined with "|".
template <class F>
std::string Lines(F&& AWrite) {
  TIWZQJScript script;
  {
    TZQWidgetOps ops(&script);
    AWrite(ops);
  }
  std::string s;
  for (int i = 0; i < script.GetCount(); ++i) s += (i ? "|" : "") + script.Get(i);
  return s;
}

TEST(WidgetOps, EachOperationWritesItsStatement) {
  const TZQPart el = TZQPart::Expr(R"js($("#B1"))js");
  ISuperObject literal(new TSuperObject(stObject));
  literal->AsObject()->PutI("selected", 1);
  struct TCase {
    std::string Got;
    const char* Expected;
  };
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
  const TZQPart el = TZQPart::Id("D");
  EXPECT_EQ(Lines([&](TZQWidgetOps& o) { o.At(el.Parent().Find(".t")).Css("display", TZQValue::Str("none")); }),
            R"js($("#D").parent().find(".t").css("display","none");)js");
  EXPECT_EQ(Lines([&](TZQWidgetOps& o) { o.At(el.Closest(".ui-dialog\"</script>")).Method("hide"); }),
            R"js($("#D").closest(".ui-dialog\"<\/script>").hide();)js");
}

TEST(WidgetOps, TextStaysALiteralWhateverItHolds) {
  const std::string hostile = "\");alert(1);//</script>";
  EXPECT_EQ(Lines([&](TZQWidgetOps& o) {
              o.At(TZQPart::Id(hostile)).Attr(hostile, TZQValue::Str(hostile)).TextNodes(hostile);
            }),
            R"js($("#\");alert(1);\/\/<\/script>").attr("\");alert(1);\/\/<\/script>","\");alert(1);\/\/<\/script>"))js"
            R"js(.contents().filter(function(){return this.nodeType===3;}).remove().end().end())js"
            R"js(.append(document.createTextNode("\");alert(1);\/\/<\/script>"));)js");
  EXPECT_EQ(TZQPart::Select("a' b\"", '\'').Code(), R"js($('a\' b\"'))js");
}

TEST(WidgetOps, AStatementLeftByAnExceptionIsNotWritten) {
  TIWZQJScript script;
  TZQWidgetOps ops(&script);
  try {
    ops.At(TZQPart::Id("X")).Method("a", {TZQValue::Str("b")}).Method([]() -> const char* { throw 1; }());
  } catch (int) {
  }
  EXPECT_EQ(script.GetCount(), 0);
}

TEST(WidgetOps, FixedLinesJoinWithTheDebugLineBreak) {
  DebugOff guard;
  auto write = [](TZQWidgetOps& o) { o.RawLines({"a", ".b();"}); };
  EXPECT_EQ(Lines(write), "a .b(); ");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Lines(write), "a\r\n.b();\r\n");
}

struct TItem {
  std::string Caption;
  int Width = -1;
  bool On = false;
};
TZQPart ItemPart(TItem*) { return TZQPart::Id("I"); }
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
  item.Width = -1;
  EXPECT_EQ(ZQRowStyle(kRows, &item), "");
}

TEST(WidgetRows, SwitchRowsAddAndRemove) {
  TItem item{"", 40, true};
  auto write = [&](int ARow) { return Lines([&](TZQWidgetOps& o) { ZQWriteSwitchRow(o, kRows[ARow], &item); }); };
  // The class row: on, then off.
  EXPECT_EQ(write(4), R"js($("#I").addClass("on");)js");
  item.On = false;
  EXPECT_EQ(write(4), R"js($("#I").removeClass("on");)js");
  // The attribute row at its unset value, then away from it.
  EXPECT_EQ(write(3), R"js($("#I").removeAttr("title");)js");
  item.Caption = "T\"</script>";
  EXPECT_EQ(write(3), R"js($("#I").attr("title","T\"<\/script>");)js");
  // Every other row as ZQWriteRow writes it.
  EXPECT_EQ(write(1), R"js($("#I").css("width","40px");)js");
  EXPECT_EQ(write(7), "");
}

TEST(WidgetRows, TheChangeSetHoldsEachRowOnceInOrder) {
  TZQChangeSet set;
  int a = 0, b = 0;
  EXPECT_TRUE(set.Empty());
  EXPECT_TRUE(set.Mark(&a, 1));
  EXPECT_TRUE(set.Mark(&b, 0));
  EXPECT_FALSE(set.Mark(&a, 1));
  EXPECT_TRUE(set.Mark(&a, 2));
  EXPECT_TRUE(set.Mark(nullptr, 0));
  set.Forget(&b);
  std::vector<TZQChangeSet::TMark> marks = set.Take();
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].Item, &a);
  EXPECT_EQ(marks[0].Row, 1);
  EXPECT_EQ(marks[1].Row, 2);
  EXPECT_EQ(marks[2].Item, nullptr);
  EXPECT_TRUE(set.Empty());
}

TEST(WidgetOps, StatementsGoOutEndedWithTheDebugLineBreakOrReadyWrapped) {
  DebugOff guard;
  auto two = [](TZQWidgetOps& o) {
    o.At(TZQPart::Id("A")).Method("a");
    o.At(TZQPart::Id("B")).Method("b");
  };
  auto none = [](TZQWidgetOps&) {};
  EXPECT_EQ(ZQLinesText(two), R"js($("#A").a();$("#B").b();)js");
  EXPECT_EQ(ZQReadyScript(ZQLinesText(two)), R"js($(function(){$("#A").a();$("#B").b();});)js");
  EXPECT_EQ(ZQReadyScript(ZQLinesText(none)), "");
  EXPECT_EQ(ZQLinesText(none), "");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(ZQLinesText(two), "$(\"#A\").a();\r\n$(\"#B\").b();\r\n");
  EXPECT_EQ(ZQReadyScript(ZQLinesText(two)), "$(function(){\r\n$(\"#A\").a();\r\n$(\"#B\").b();\r\n});\r\n");
}

TEST(WidgetOps, StatementsJoinWithTheDebugLineBreakOnly) {
  DebugOff guard;
  auto write = [](TZQWidgetOps& o) {
    o.At(ZQLabelFor("E1")).AddClass("off");
    o.At(TZQPart::Id("E1")).Method("select");
  };
  EXPECT_EQ(ZQOpsLines(write), R"($("label[for='E1']").addClass("off");$("#E1").select();)");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(ZQOpsLines(write), "$(\"label[for='E1']\").addClass(\"off\");\r\n$(\"#E1\").select();");
}

TEST(WidgetOps, StatementsGoToTheOwningControlAsTheyAre) {
  auto* ctrl = rtl::Create<zqtest::TPlainTestControl>(nullptr);
  TIWZQJSon* options = TIWZQJSon::CreateSingle(TIWZQJSon::StaticClass(), ctrl, "Opts");
  ZQSendStatements(options, "");
  ZQSendStatements(options, R"($("#E1").a();$("#E1").b();)");
  EXPECT_EQ(ctrl->Sent, std::vector<std::string>{R"($("#E1").a();$("#E1").b();)"});
  options->Free();
  ctrl->Free();
}

TEST(WidgetOps, AMethodOfAPartAsAnExpression) {
  EXPECT_EQ(ZQMethodCallText(TZQPart::Select("#E1"), "HideBubblePopup"), R"($("#E1").HideBubblePopup())");
  EXPECT_EQ(ZQMethodCallText(TZQPart::Select("\");x(//"), "SetText", {TZQValue::Str("</script>"), TZQValue::Bool(true)}),
            R"($("\");x(\/\/").SetText("<\/script>",true))");
}

}  // namespace zqtest_widget_ops
