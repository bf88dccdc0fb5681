// The typed script writer, the one debug line break and the parts an event
// handler is joined from.
#include <gtest/gtest.h>

#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"

namespace zqtest_script_writer {

using namespace zq;

// Switches debug output off when a test's scope ends, however it ends, so that a test that turned
// it on cannot change the text later tests expect.
struct DebugOff {
  ~DebugOff() { ZQForceJavascriptDebug(false); }
};

TEST(ScriptWriter, TextGoesInOnlyAsALiteralOrAsJson) {
  DebugOff guard;
  ISuperObject o(new TSuperObject(stObject));
  o->AsObject()->PutS("a/b", "</script>");
  const std::string hostile = "\");alert(1);//";
  TZQScriptWriter w("$(");
  // Str writes a quoted literal and escapes quotes and slashes, while Code goes in unchanged. Of
  // the two dialects, Setter quotes the key and OptionLiteral writes it bare; a null object
  // becomes null.
  w.Str("#" + hostile).Code(").on(").Str("click").Code(",").Json(o, TZQJsonDialect::Setter).Code(",");
  w.Json(o, TZQJsonDialect::OptionLiteral).Code(",").Bool(true).Code(",").Int(-3).Code(",");
  w.Json(ISuperObject(), TZQJsonDialect::Setter).Code(");");
  EXPECT_EQ(w.Text(),
            R"($("#\");alert(1);\/\/").on("click",{"a\/b":"<\/script>"},{a\/b:"<\/script>"},true,-3,null);)");

  ZQForceJavascriptDebug(true);
  EXPECT_EQ(TZQScriptWriter("a;").Break().Code("b;").Take(), "a;\r\nb;");
  EXPECT_EQ(TIWZQJScript::LineBreak(), "\r\n");
  ZQForceJavascriptDebug(false);
  EXPECT_EQ(TZQScriptWriter("a;").Break().Code("b;").Take(), "a;b;");
  EXPECT_EQ(TIWZQJScript::LineBreak(), "");
}

TEST(HandlerParts, JoinedOnceInOrder) {
  TZQHandlerParts p;
  EXPECT_TRUE(p.Empty());
  p.Head = "function(e){";
  p.Body = " user();";
  p.Call = " call();";
  p.BodyEnd = "\r\n";
  p.Tail = "};";
  // The parts come out as Head, Body, Call, BodyEnd and Tail, whatever order they were set in.
  EXPECT_EQ(p.Join(), "function(e){ user(); call();\r\n};");
  p.AddFixed("first();", true, "unused{");
  p.AddFixed("last();", false, "unused{");
  p.AddFixed("", true, "unused{");
  // Fixed script flagged true goes right after the head, the other kind right before the closing
  // brace, and the tail "};" becomes "}". An empty script adds nothing, and the declaration passed
  // along is ignored because the handler has its own head.
  EXPECT_EQ(p.Join(), "function(e){first(); user(); call();\r\nlast();}");
}

TEST(HandlerParts, FixedScriptOnEmptyAndUndeclaredHandlers) {
  TZQHandlerParts empty;
  empty.AddFixed("fixed();", true, "function(){");
  // With no handler at all, the passed declaration is used and closed, so the fixed script still
  // gets a function around it.
  EXPECT_EQ(empty.Join(), "function(){fixed();}");
  // A script without declaration is not a function body: it stays as it is.
  TZQHandlerParts bare;
  bare.Body = "alert(1)";
  bare.AddFixed("fixed();", false, "function(){");
  EXPECT_EQ(bare.Join(), "alert(1)");
}

}  // namespace zqtest_script_writer
