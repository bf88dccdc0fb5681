// Settings, links to the shared browser files and script text helpers of
// the common unit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/web/IWBaseControl.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWServerControllerBase.h"

using ::testing::HasSubstr;

namespace {

using namespace zq;

// Links are compared whole, so this text has to change together with the version the unit appends.
constexpr const char* V = "?v=2.8.0.181";

struct TFree {
  void operator()(rtl::TObject* o) const { o->Free(); }
};
using TOwnerPtr = std::unique_ptr<rtl::TComponent, TFree>;

TEST(ZQLinks, GetLinkTable) {
  struct Case {
    const char* Base;
    const char* File;
    // Design keeps the base relative and drops the version even when Version is set. ServerBase
    // puts the controller's URL base in front, so "/app/", "css/" and the file name make
    // /app/css/zqcss.min.css. A full URL, as file or as base, is recognised in any letter case and
    // gets neither prefix nor version.
    bool Design, Version, ServerBase;
    std::string Expected;
  } cases[] = {
      {"jq/", "/jquery.form.js", false, true, false, std::string("/jq/jquery.form.js") + V},
      {"jq/", "/jquery.form.js", true, true, false, "jq/jquery.form.js"},
      {"jq/", "///a.js", false, false, false, "/jq/a.js"},
      {"jq/", "HTTPS://cdn.example/x.js", false, true, true, "HTTPS://cdn.example/x.js"},
      {"Http://cdn.example/", "/x.js", false, true, false, "Http://cdn.example/x.js"},
      {"css/", "zqcss.min.css", false, true, true, std::string("/app/css/zqcss.min.css") + V},
  };
  // The base is set for the whole table, so the rows without ServerBase also show that it is not
  // added unasked.
  iw::TIWServerControllerBase controller;
  controller.SetURLBase("/app/");
  for (const auto& c : cases)
    EXPECT_EQ(ZQGetLink(c.Base, c.File, c.Design, c.Version, false, c.ServerBase), c.Expected) << c.File;
}

TEST(ZQLinks, FileNamesFollowTheDebugSwitch) {
  // Having no controller counts as debug off, hence the minified names and the empty indent below.
  EXPECT_FALSE(ZQJavascriptDebug());  // no server controller
  EXPECT_EQ(JqFileName(), "jquery_ui/jquery-1.8.2.min.js");
  EXPECT_EQ(JqMCSSFileName(), "ui-themes/default/jquery.mobile.theme-1.3.2.min.css");
  EXPECT_EQ(JQIdent(2), "");
  iw::TIWServerControllerBase controller;
  controller.SetJavaScriptDebug(true);
  EXPECT_EQ(JqFileName(), "jquery_ui/jquery-1.8.2.js");
  EXPECT_EQ(JqUIFileName(), "jquery_ui/jquery-ui-1.8.23.custom.js");
  // This name stays minified even though debug is on, so not each file follows the switch.
  EXPECT_EQ(JSonFileName(), "json2.min.js");
  EXPECT_EQ(IE8CanvasJS(), "flashcanvas.js");
  // In debug mode the indent is two spaces per level, so level 2 gives four.
  EXPECT_EQ(JQIdent(2), "    ");
  EXPECT_EQ(ZQIfDebug("x"), "x");
  // Names are worked out on each call and not kept: the same expression gives the .min.js link
  // once the switch is turned off below.
  EXPECT_EQ(ZQGetLink(ZQJsUrlBase, JQAjaxFormJS(), false), std::string("/jq/jquery.form.js") + V);
  controller.SetJavaScriptDebug(false);
  EXPECT_EQ(ZQGetLink(ZQJsUrlBase, JQAjaxFormJS(), false), std::string("/jq/jquery.form.min.js") + V);
}

TEST(ZQLinks, PageListsTakeEachLinkOnce) {
  iw::TIWPageContext40 page(nullptr);
  iw::TIWCompContext ctx(nullptr, nullptr, &page);
  ZQAddJSLink(ctx, "jq/", "a.js", false);
  // Duplicates are found by the finished link and not by the arguments: "a.js" and "/a.js" both
  // become /jq/a.js with the version, so this call adds nothing.
  ZQAddJSLink(ctx, "jq/", "/a.js", false);
  ZQAddJSLink(ctx, "jq/", "a.js", true);  // without the version: another link
  EXPECT_EQ(page.GetScriptFiles()->GetCount(), 2);
  EXPECT_EQ(page.GetScriptFiles()->Get(0), std::string("/jq/a.js") + V);
  ZQAddLinkFile(ctx, "css/", "b.css", false);
  ZQAddLinkFile(ctx, "css/", "b.css", false);
  EXPECT_EQ(page.GetLinkFiles()->GetCount(), 1);
  rtl::TStringList names;
  names.Add("x.js");
  names.Add("y.js");
  ZQRenderScriptLinks(ctx, &names, false);
  // Index 3 follows from the order of adding: a.js with version, a.js without, x.js, y.js.
  EXPECT_EQ(page.GetScriptFiles()->Get(3), std::string("/jq/y.js") + V);
  iw::TIWCompContext noPage(nullptr, nullptr, nullptr);
  // A context without a page raises an error; the script is not dropped silently.
  EXPECT_THROW(ZQAddJS(noPage, "x"), rtl::EInvalidCast);
}

// An application below a path asks for the system's files there too (a
// page whose links miss the base gets 404 for every script behind a proxy's
// sub-path).
TEST(ZQLinks, PageLinksCarryTheServersUrlBase) {
  // ZQGetLink adds the server base only when its flag asks for it, while the page list functions
  // used here add it by themselves.
  iw::TIWServerControllerBase controller;
  controller.SetURLBase("/app/");
  iw::TIWPageContext40 page(nullptr);
  iw::TIWCompContext ctx(nullptr, nullptr, &page);
  ZQAddJSLink(ctx, "jq/", "a.js", false);
  // A full URL as base is the exception: it gets neither the /app prefix nor the version.
  ZQAddJSLink(ctx, "http://cdn.example/", "b.js", false);
  ZQAddLinkFile(ctx, "css/", "c.css", false);
  // An assertion, since the lines after it read the list by index.
  ASSERT_EQ(page.GetScriptFiles()->GetCount(), 2);
  EXPECT_EQ(page.GetScriptFiles()->Get(0), std::string("/app/jq/a.js") + V);
  EXPECT_EQ(page.GetScriptFiles()->Get(1), "http://cdn.example/b.js");
  ASSERT_EQ(page.GetLinkFiles()->GetCount(), 1);
  EXPECT_EQ(page.GetLinkFiles()->Get(0), std::string("/app/css/c.css") + V);
}

// --- script text ------------------------------------------------------------

class TPlainHTML : public iw::TIWBaseHTML40Component {
 public:
  using iw::TIWBaseHTML40Component::TIWBaseHTML40Component;
};

// A component that supplies its container id through an interface. It is never given a name in the
// test, so the id can only come from GetInnerContainerID.
class TInner : public rtl::TComponent, public IIWZQInnerContainer {
 public:
  using rtl::TComponent::TComponent;
  std::string GetInnerContainerID() override { return "INNER_ID"; }
};

// Each <#name#> mark turns into a quoted id selector. The name is looked up among the components
// the form owns, ignoring case, and a page component gives its uppercase HTML name: button1
// becomes "#BUTTON1". A name that is not found, or belongs to another kind of component, is kept
// as written.
TEST(ZQScriptText, ParseScriptExpandsOwnedComponents) {
  TOwnerPtr form(rtl::Create<rtl::TComponent>(nullptr));
  auto* button = rtl::Create<TPlainHTML>(form.get());
  button->SetName("Button1");
  auto* plain = rtl::Create<rtl::TComponent>(form.get());
  plain->SetName("Plain");
  struct Case {
    const char* Script;
    const char* Expected;
  } cases[] = {
      {"<#button1#>.click();", R"("#BUTTON1".click();)"},
      {"<#Nobody#>.hide()", R"("#Nobody".hide())"},
      {"<#Plain#>", R"("#Plain")"},  // not a page component
      {"$(<#Button1#>).add(<#x#>)", R"($("#BUTTON1").add("#x"))"},
      {"f(<#Button1", R"(f("#BUTTON1")"},  // closed at the end
      {"no marks", "no marks"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseScript(form.get(), c.Script), c.Expected) << c.Script;
  // Without an owner there is nothing to look up, so the name keeps its case even though the form
  // has a Button1.
  EXPECT_EQ(ParseScript(nullptr, "<#Button1#>"), R"("#Button1")");
}

TEST(ZQScriptText, SelectorsAndControlNames) {
  EXPECT_EQ(ZQGetJQuery("EDIT1"), R"($("#EDIT1"))");
  EXPECT_EQ(ZQGetJQueryElem("EDIT1"), R"($("#EDIT1")[0])");
  TOwnerPtr owner(rtl::Create<rtl::TComponent>(nullptr));
  auto* inner = rtl::Create<TInner>(owner.get());
  auto* html = rtl::Create<TPlainHTML>(owner.get());
  html->SetName("Comp");
  // The interface is asked for the id, so this works for a component that has no name.
  EXPECT_EQ(ZQGetCtrlHTMLName(inner), "INNER_ID");
  EXPECT_EQ(ZQGetCtrlHTMLName(html), "");  // non-visual: no script name of its own here
  EXPECT_EQ(ZQGetCtrlHTMLName(nullptr), "");
}

TEST(ZQScriptText, EscapingIsTheJsonWritersFullForm) {
  struct Case {
    const char* Text;
    const char* Expected;
  } cases[] = {
      {"plain", R"("plain")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"</script>", R"("<\/script>")"},
      {"line\r\nnext", R"("line\r\nnext")"},
      {"é", R"("\u00e9")"},
      {"😀", R"("\ud83d\ude00")"},
      {"", R"("")"},
  };
  for (const auto& c : cases) EXPECT_EQ(ZQJsEscape(c.Text), c.Expected) << c.Text;
  // The unquoted form leaves off the outer quotes, so an empty text gives nothing at all, where
  // the quoted form gives two quotes.
  EXPECT_EQ(ZQJsEscapeUnquoted(""), "");
  EXPECT_EQ(ZQJsEscapeUnquoted("a\"b"), R"(a\"b)");
}

TEST(ZQScriptText, QuotedStrings) {
  EXPECT_EQ(JQQuotedStr("plain text"), R"("plain text")");
  // CRLF pairs are removed completely, which joins the text on both sides of them.
  EXPECT_EQ(JQQuotedStr("a\r\n\r\nb"), R"("ab")");
  EXPECT_EQ(JQQuotedStr("a\nb"), R"("a\nb")");  // a lone LF stays (escaped)
  // Quotes and backslashes can no longer end the literal early.
  EXPECT_EQ(JQQuotedStr(R"(x"+alert(1)+"\)"), R"("x\"+alert(1)+\"\\")");
  // The quote style is a global setting, so it is put back to qsDouble right after the check;
  // otherwise later calls would still quote with single quotes.
  IWZQJQQuoteStyle = qsSingle;
  EXPECT_EQ(JQQuotedStr("it's"), "'it''s'");
  IWZQJQQuoteStyle = qsDouble;
  EXPECT_EQ(JQBoolStr(true), "true");
  // Outer blanks go first, then one surrounding pair of quotes.
  EXPECT_EQ(ZQUnQuotedStr("  \"abc\" "), "abc");
  EXPECT_EQ(ZQUnQuotedStr("\""), "");
  EXPECT_EQ(ZQUnQuotedStr(""), "");
  // An opening quote without its partner is left in place, though a text that is just one quote
  // becomes empty.
  EXPECT_EQ(ZQUnQuotedStr("\"abc"), "\"abc");
}

TEST(ZQScriptText, LineBreaksAndSemicolons) {
  // Only the CRLF pair is replaced, by a space or, with the flag set, by nothing. A lone LF or CR
  // stays.
  EXPECT_EQ(ZQJsNoLineBreaks("a\r\nb\nc\rd"), "a b\nc\rd");
  EXPECT_EQ(ZQJsNoLineBreaks("a\r\nb", true), "ab");
  EXPECT_EQ(ZQInsertSemiColon(""), "");
  EXPECT_EQ(ZQInsertSemiColon("x;"), "x;");
  EXPECT_EQ(ZQInsertSemiColon("x"), "x;");
}

// Finds the last occurrence and returns its 1-based position, or 0 for none. Start limits how far
// to the right a match may lie: in "a.b.c" the dots are at 2 and 4, so Start 3 gives 2 and Start 1
// gives 0. A Start of 0, a negative one or one past the end searches the whole text.
TEST(ZQScriptText, InvPosCountsFromOne) {
  struct Case {
    const char* Sub;
    const char* Text;
    int Start;
    int Expected;
  } cases[] = {{"ab", "abb", 0, 1},      {".", "a.b.c", 0, 4},   {".", "a.b.c", 3, 2}, {".", "a.b.c", 1, 0},
               {".", "a.b.c", 99, 4},    {".", "a.b.c", -1, 4},  {"", "abc", 0, 0},    {"x", "abc", 0, 0},
               {"bc", "abcbc", 4, 2},    {"abc", "ab", 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(ZQInvPos(c.Sub, c.Text, c.Start), c.Expected) << c.Sub << " in " << c.Text;
}

TEST(ZQScriptText, CssClasses) {
  std::string list;
  ZQAddCssClass("a", list);
  EXPECT_EQ(list, "a");
  // The third argument puts the class in front of the list; without it the class goes to the end.
  ZQAddCssClass("b", list, true);
  EXPECT_EQ(list, "b a");
  ZQAddCssClass("c", list);
  EXPECT_EQ(list, "b a c");
  std::string widget = "ui-widget";
  ZQAddCssClass("ui", widget);
  EXPECT_EQ(widget, "ui-widget");
}

TEST(ZQScriptText, LogMessagesAndTags) {
  EXPECT_EQ(ZQLogMessage("ready", zqlmtWarning), R"(debug.warn("Vornik: ready");)");
  // The message passes through script escaping, so quotes inside it do not end the literal.
  EXPECT_EQ(ZQLogMessage("say \"hi\"", zqlmtError), R"(debug.error("Vornik: say \"hi\"");)");
  auto tag = iw::TIWHTMLTag::CreateTag("span");
  tag->AddStringParam("id", "S1");
  EXPECT_EQ(ZQTagToString(tag.get()), tag->Render());
  EXPECT_THAT(ZQTagToString(tag.get()), HasSubstr("id=\"S1\""));
}

TEST(ZQScriptText, NilGuards) {
  ISuperObject empty;
  // Works on the variable itself, replacing an empty reference with a JSON null value, so the
  // caller can use it without a further check.
  CheckNilSO(empty);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->IsType(stNull));
  ISuperObject value = SO("{\"a\":1}");
  // Compares pointers: a value that is already set comes back as the same object and not as a
  // copy.
  EXPECT_EQ(SONil2Null(value).get(), value.get());
  EXPECT_TRUE(SONil2Null(ISuperObject())->IsType(stNull));
}

}  // namespace
