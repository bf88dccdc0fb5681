// One table of awkward texts run against every escaper the system has: each
// target (script string literals, JSON, HTML, CSS, CDATA) gets exactly one
// escaper, and every name the code uses for a target answers the same text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlInputs.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/Unicode.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWSessionPages.h"
#include "tests/core/framework/ControlOptionsSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_escapers {

using namespace zq;

// Holds one awkward text with the exact output expected for each target, and runs the table
// through the escapers twice. The first pass compares every escaper and its aliases with the
// columns; the second checks properties of the output without using the columns, so a wrong
// expectation copied into the table would still show. The remaining tests cover appending to a
// buffer, wrapping a callback script, and element names that end up in generated script. A new
// escaper name belongs in the first pass, next to the others of its target.
struct Row {
  const char* name;
  std::string text;
  // Expected text per target.
  const char* jsDouble;  // the JSON writer's full escaping in double quotes
  const char* jsSingle;  // the single-quoted literal of hand-written markup
  const char* json;      // the JSON writer's minimal escaping (no quotes)
  const char* htmlText;
  const char* htmlAttr;
  const char* css;
  const char* cssUrl;
  const char* cdata;
};

// Some literals are split, as in "\xA8" "b", because b is a hex digit and would otherwise join the
// escape. In the CSS columns the blank after "\3c" ends that escape and is not part of the text.
// In the CDATA column "]]>" is divided between two sections: "]]" closes the first one's content
// and ">" opens the second's.
const Row kRows[] = {
    {"quotes", "say \"hi\" it's",  //
     R"("say \"hi\" it's")", R"('say \"hi\" it\'s')", R"(say \"hi\" it's)", "say \"hi\" it's",
     "say &quot;hi&quot; it&#39;s", R"("say \"hi\" it's")", R"(url("say \"hi\" it's"))",
     "<![CDATA[say \"hi\" it's]]>"},
    {"backslash", "a\\b",  //
     R"("a\\b")", R"('a\\b')", R"(a\\b)", "a\\b", "a\\b", R"("a\\b")", R"(url("a\\b"))", "<![CDATA[a\\b]]>"},
    {"script end and comment", "</script><!--",  //
     R"("<\/script>\u003c!--")", R"('\u003C/script\u003E\u003C!--')", R"(<\/script>\u003c!--)",
     "&lt;/script&gt;&lt;!--", "&lt;/script&gt;&lt;!--", R"("\3c /script\3e \3c !--")",
     R"(url("\3c /script\3e \3c !--"))", "<![CDATA[</script><!--]]>"},
    {"CDATA end", "x]]>y",  //
     R"("x]]>y")", R"('x]]\u003Ey')", "x]]>y", "x]]&gt;y", "x]]&gt;y", R"("x]]\3e y")", R"(url("x]]\3e y"))",
     "<![CDATA[x]]]]><![CDATA[>y]]>"},
    {"line separator", "a\xE2\x80\xA8" "b",  //
     R"("a\u2028b")", R"('a\u2028b')", "a\xE2\x80\xA8" "b", "a\xE2\x80\xA8" "b", "a\xE2\x80\xA8" "b",
     "\"a\xE2\x80\xA8" "b\"", "url(\"a\xE2\x80\xA8" "b\")", "<![CDATA[a\xE2\x80\xA8" "b]]>"},
    {"invalid UTF-8", "a\xFF" "b\xE2\x80",  //
     R"("a\u00ffb\u00e2\u0080")", "'a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD'", "a\xFF" "b\xE2\x80",
     "a\xFF" "b\xE2\x80", "a\xFF" "b\xE2\x80", "\"a\xFF" "b\xE2\x80\"", "url(\"a\xFF" "b\xE2\x80\")",
     "<![CDATA[a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD]]>"},
    {"url with ) and a blank", "a) b.png",  //
     R"("a) b.png")", R"('a) b.png')", "a) b.png", "a) b.png", "a) b.png", R"("a) b.png")", R"(url("a) b.png"))",
     "<![CDATA[a) b.png]]>"},
    {"declaration inside a url", "x;color:red",  //
     R"("x;color:red")", R"('x;color:red')", "x;color:red", "x;color:red", "x;color:red", R"("x\3b color:red")",
     R"(url("x\3b color:red"))", "<![CDATA[x;color:red]]>"},
    {"line breaks and controls", "a\r\n\tb\x01",  //
     R"("a\r\n\tb\u0001")", R"('a\r\n\tb\u0001')", "a\r\n\tb\x01", "a\r\n\tb\x01", "a\r\n\tb\x01",
     R"("a\d \a \9 b\1 ")", R"(url("a\d \a \9 b\1 "))", "<![CDATA[a\r\n\tb\x01]]>"},
};

TEST(Escapers, EveryTargetHasOneEscaperForTheWholeTable) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    // Script string literals: every name the code uses answers the one escaper.
    EXPECT_EQ(rtl::JSStringLiteral(r.text), r.jsDouble);
    EXPECT_EQ(iw::JSStringLiteral(r.text), r.jsDouble);
    EXPECT_EQ(ZQJsEscape(r.text), r.jsDouble);
    EXPECT_EQ(ISuperObject(new TSuperObject(r.text))->AsJSon(false, true), r.jsDouble);
    // Drops the first and last character, which are the quotes: the six characters of "a\\b" with
    // its quotes leave the four between them.
    const std::string unquoted = std::string(r.jsDouble).substr(1, std::string(r.jsDouble).size() - 2);
    EXPECT_EQ(ZQJsEscapeUnquoted(r.text), unquoted);
    EXPECT_EQ(rtl::JSStringEscape(r.text), unquoted);
    EXPECT_EQ(rtl::JSStringLiteral(r.text, '\''), r.jsSingle);
    std::string json;
    // With false, quotes, backslashes, "</" and "<!--" are escaped, while control characters and
    // bytes above ASCII pass through unchanged.
    rtl::AppendJSONEscaped(json, r.text, false);
    EXPECT_EQ(json, r.json);
    EXPECT_EQ(ISuperObject(new TSuperObject(r.text))->AsJSon(false, false), "\"" + json + "\"");
    // HTML.
    EXPECT_EQ(rtl::HTMLEscapeText(r.text), r.htmlText);
    EXPECT_EQ(rtl::HTMLEscapeAttribute(r.text), r.htmlAttr);
    // HTMLEncode is held to the attribute column, so it escapes both kinds of quote as well.
    EXPECT_EQ(iw::HTMLEncode(r.text), r.htmlAttr);
    // CSS.
    EXPECT_EQ(rtl::CSSString(r.text), r.css);
    EXPECT_EQ(rtl::CSSUrl(r.text), r.cssUrl);
    // CDATA.
    EXPECT_EQ(iw::XMLCData(r.text), r.cdata);
  }
}

TEST(Escapers, NoTextLeavesItsContext) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    const std::string js = rtl::JSStringLiteral(r.text);
    // A browser ends a script element at "</script" wherever it stands, even inside a string
    // literal, and "<!--" changes how it looks for that end.
    EXPECT_THAT(js, Not(HasSubstr("</")));
    EXPECT_THAT(js, Not(HasSubstr("<!--")));
    for (std::size_t i = 0; i < js.size(); ++i)
      EXPECT_LT(static_cast<unsigned char>(js[i]), 0x80) << "only ASCII in the full escaping";
    const std::string single = rtl::JSStringLiteral(r.text, '\'');
    EXPECT_EQ(single.find_first_of("<>&"), std::string::npos);
    // Skips the delimiting quotes at both ends. Writing i + 1 < size avoids subtracting from an
    // unsigned size that could be zero.
    for (std::size_t i = 1; i + 1 < single.size(); ++i)
      if (single[i] == '\'') {
        EXPECT_EQ(single[i - 1], '\\');
      }
    EXPECT_THAT(rtl::HTMLEscapeText(r.text), Not(HasSubstr("<")));
    const std::string attr = rtl::HTMLEscapeAttribute(r.text);
    EXPECT_EQ(attr.find_first_of("<>\"'"), std::string::npos);
    const std::string css = rtl::CSSString(r.text);
    // The semicolon is escaped as "\3b ", so the text cannot be taken for the end of a
    // declaration.
    EXPECT_EQ(css.find_first_of("<>;"), std::string::npos);
    // A CSS string's quotes are its first and last unescaped ones.
    for (std::size_t i = 1; i + 1 < css.size(); ++i)
      if (css[i] == '"') {
        EXPECT_EQ(css[i - 1], '\\');
      }
    // The CDATA sections read back as the text (valid UTF-8 kept as it is).
    const std::string cdata = iw::XMLCData(r.text);
    std::string back;
    // Each pass finds the next opener, steps over its 9 characters and copies up to the
    // 3-character end mark. For "x]]>y" the first section yields "x]]" and the second ">y", which
    // join to the original.
    for (std::size_t at = 0; (at = cdata.find("<![CDATA[", at)) != std::string::npos;) {
      at += 9;
      const std::size_t end = cdata.find("]]>", at);
      ASSERT_NE(end, std::string::npos);
      back += cdata.substr(at, end - at);
      at = end + 3;
    }
    // Invalid bytes come back as U+FFFD, so the comparison is with the sanitized text; valid text
    // is its own sanitized form.
    EXPECT_EQ(back, rtl::SanitizeUtf8(r.text));
  }
}

TEST(Escapers, AppendAddsToTheCallersBuffer) {
  std::string out = "x=";
  // The buffer already holds text, so an escaper that assigned instead of appending would lose
  // "x=".
  rtl::AppendJSStringLiteral(out, "a\"b");
  out += ";y=";
  rtl::AppendJSStringLiteral(out, "it's", '\'');
  out += ";";
  rtl::AppendHTMLEscaped(out, "<&>", rtl::THTMLEscape::Text);
  rtl::AppendCSSUrl(out, "i.png");
  iw::AppendXMLCData(out, "s");
  EXPECT_EQ(out, R"(x="a\"b";y='it\'s';&lt;&amp;&gt;url("i.png")<![CDATA[s]]>)");
}

TEST(Escapers, CallbackScriptsAreWrappedInCDataOnceByTheResponse) {
  iw::TIWCallBackResponse r;
  // A script that happens to look like a CDATA section is still a script.
  r.AddJavaScriptToExecute("<![CDATA[a();]]>");
  // The script's own opener stays as it is, since CDATA sections do not nest; only its "]]>" has
  // to be split.
  EXPECT_EQ(r.Render(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[<![CDATA[a();]]]]><![CDATA[>]]>"
            "</execute></response>");
}

// The sites that write an input's element name into script: a name holding
// quotes and "</script>" reaches the script as a literal.
TEST(Escapers, InputElementNamesReachScriptAsLiterals) {
  auto* ctrl = rtl::Create<zqtest::TInputTestControl>(nullptr);
  ctrl->Id = "a'b\"c</script>";
  // The mask writes its scripts through the control, so it is freed before the control at the end.
  auto* mask = static_cast<TIWZQJQMaskOptions*>(
      TIWZQJSon::CreateSingle(TIWZQJQMaskOptions::StaticClass(), ctrl, "JQMaskOptions"));
  mask->SetMask("9");
  // Script is a function so that each text is built inside the loop, under its own trace. The last
  // row switches the mask off and therefore has to stay behind the row that reads the active mask.
  struct TSite {
    const char* Name;
    std::function<std::string()> Script;
    const char* Expected;
  };
  const TSite sites[] = {
      {"element", [&] { return TZQPart::Id(ctrl->Id).Code(); }, R"($("#a'b\"c<\/script>"))"},
      {"its labels", [&] { return ZQLabelFor(ctrl->Id).Code(); },
       R"($("label[for='a\\'b\\\"c\\u003C\/script\\u003E']"))"},
      {"its posted input", [&] { return TZQPart::Select("input[name=\"" + ctrl->Id + "\"]").Code(); },
       R"($("input[name=\"a'b\"c<\/script>\"]"))"},
      {"mask", [&] { return mask->GetScript(); }, R"($("#a'b\"c<\/script>").mask("9",{});)"},
      {"mask switched off", [&] {
         // The scope lasts to the end of the lambda, so the switch and the reading of the list
         // both happen within it.
         zqtest::TSessionScope s(true);
         mask->SetActive(false);
         return ctrl->AjaxList.GetScript();
       },
       R"($("#a'b\"c<\/script>").unmask();)"},
  };
  for (const TSite& site : sites) {
    SCOPED_TRACE(site.Name);
    EXPECT_EQ(site.Script(), site.Expected);
  }
  mask->Free();
  ctrl->Free();
}

}  // namespace zqtest_escapers
