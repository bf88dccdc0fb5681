// HTML snippet: the markup inside the element as written, the style sheets
// and scripts linked once per page, the ready script with its control
// placeholders, none for an empty script, and the style switches' defaults.
#include <gmock/gmock.h>

#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/basic/IWZQJQHTMLSnippet.h"
#include "platform/web/IWControls.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/classes/Streaming.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

// Checks a component that puts raw HTML, linked files and a ready script on a page. The script's
// <#Name#> placeholders are replaced by quoted selectors of controls on the same form. SetUp
// therefore adds two buttons beside the snippet: a framework one, named by its own id, and one of
// the suite, whose script works on an inner element with the suffix _JQ. Tests read either the
// snippet's script or the whole page.
class HTMLSnippetTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Snippet = AddSnippet("Snippet1");
    auto* btn = rtl::Create<iw::TIWButton>(Form);
    btn->SetName("BTN1");
    btn->SetParent(Form);
    auto* jq = rtl::Create<TIWZQJQButton>(Form);
    jq->SetName("JqBtn");
    jq->SetParent(Form);
  }
  TIWZQHTMLSnippet* AddSnippet(const char* AName) {
    auto* s = rtl::Create<TIWZQHTMLSnippet>(Form);
    s->SetName(AName);
    s->SetParent(Form);
    return s;
  }
  TIWZQHTMLSnippet* Snippet = nullptr;
};

TEST_F(HTMLSnippetTest, TheReadyScriptNamesControlsByTheirSelector) {
  Snippet->GetJSOnDocReady()->Add("$(<#BTN1#>).on(\"click\", hello);");
  // No control is called Missing, so the placeholder's text is used as it stands: "#Missing" keeps
  // its case, and the script is still written.
  Snippet->GetJSOnDocReady()->Add("$(<#Missing#>).hide();");
  EXPECT_EQ(Snippet->GetRenderScript(),
            "$(function(){$(\"#BTN1\").on(\"click\", hello);\r\n$(\"#Missing\").hide();\r\n})");
  // A control of the suite is named by the element its script works on.
  Snippet->GetJSOnDocReady()->SetText("$(<#JqBtn#>).button(\"disable\");");
  EXPECT_EQ(Snippet->GetRenderScript(), "$(function(){$(\"#JQBTN_JQ\").button(\"disable\");\r\n})");
  // SetText splits at the single line feed, and rendering joins the lines with CR LF, so the
  // result matches the lines added one by one. Debug mode adds one more break after the opening
  // brace.
  Snippet->GetJSOnDocReady()->SetText("$(<#BTN1#>).on(\"click\", hello);\n$(<#Missing#>).hide();");
  ZQForceJavascriptDebug(true);
  const std::string debug = Snippet->GetRenderScript();
  ZQForceJavascriptDebug(false);
  EXPECT_EQ(debug, "$(function(){\r\n$(\"#BTN1\").on(\"click\", hello);\r\n$(\"#Missing\").hide();\r\n})");
  EXPECT_THAT(Page(), HasSubstr("$(function(){$(\"#BTN1\").on(\"click\", hello);"));
}

TEST_F(HTMLSnippetTest, AnEmptyReadyScriptWritesNoHandler) {
  EXPECT_EQ(Snippet->GetRenderScript(), "");
  Snippet->GetJSOnDocReady()->Add("x();");
  // The list was used and then cleared, so the test depends on its content and not on whether it
  // was ever touched.
  Snippet->GetJSOnDocReady()->Clear();
  EXPECT_EQ(Snippet->GetRenderScript(), "");
}

TEST_F(HTMLSnippetTest, TheMarkupGoesInsideTheElementAsWritten) {
  Snippet->GetHTMLCode()->Add("<b class=\"note\">Hello</b>");
  Snippet->GetHTMLCode()->Add("<i>&amp; more</i>");
  // Tags and the &amp; entity pass through unescaped. Each line, the last included, ends with CR
  // LF before the closing tag.
  EXPECT_THAT(Page(), HasSubstr("<b class=\"note\">Hello</b>\r\n<i>&amp; more</i>\r\n</div>"));
}

TEST_F(HTMLSnippetTest, FilesAreLinkedOncePerPage) {
  TIWZQHTMLSnippet* second = AddSnippet("Snippet2");
  // Both snippets name the same two files, so the page would hold each link twice if the names
  // were not merged.
  for (TIWZQHTMLSnippet* s : {Snippet, second}) {
    s->GetCSSFileList()->Add("samples/note.css");
    s->GetJSFileList()->Add("samples/note.js");
  }
  // A blank entry must be skipped. Otherwise it would become a link to the bare root, which the
  // last check of this test looks for.
  Snippet->GetCSSFileList()->Add("  ");
  // A full address is linked unchanged, without the leading slash and version suffix that relative
  // names get.
  Snippet->GetCSSFileList()->Add("https://cdn.example.com/a.css");
  const std::string page = Page();
  EXPECT_EQ(Count(page, "href=\"/samples/note.css?v=2.8.0.181\""), 1);
  EXPECT_EQ(Count(page, "src=\"/samples/note.js?v=2.8.0.181\""), 1);
  EXPECT_THAT(page, HasSubstr("href=\"https://cdn.example.com/a.css\""));
  EXPECT_THAT(page, Not(HasSubstr("href=\"/?v=")));
}

TEST_F(HTMLSnippetTest, StyleSwitchDefaultsAndClipping) {
  iw::TIWStyleRenderOptions* o = Snippet->GetStyleRenderOptions();
  // The switches are read through the base type, so this cast confirms that the snippet created
  // its own options class with its own defaults.
  EXPECT_TRUE(dynamic_cast<TIWZQHTMLSnippetStyleRenderOptions*>(o));
  EXPECT_FALSE(o->GetRenderSize());
  EXPECT_TRUE(o->GetRenderPosition());
  EXPECT_TRUE(o->GetRenderFont());
  EXPECT_TRUE(o->GetRenderZIndex());
  EXPECT_FALSE(o->GetRenderVisibility());
  EXPECT_TRUE(o->GetRenderStatus());
  EXPECT_TRUE(o->GetRenderAbsolute());
  // The defaults are what a form file leaves out.
  EXPECT_THAT(rtl::ComponentToString(Snippet), Not(HasSubstr("StyleRenderOptions")));
  o->SetRenderSize(true);
  // Only a switch that differs from its default is stored, so changing a default would alter how
  // existing form files load.
  EXPECT_THAT(rtl::ComponentToString(Snippet), HasSubstr("StyleRenderOptions.RenderSize = True"));
  EXPECT_FALSE(Snippet->GetClipRegion());
  // ClipRegion has its own setter, but its effect is read through Clip.
  Snippet->SetClipRegion(true);
  EXPECT_TRUE(Snippet->GetClip());
}

}  // namespace
