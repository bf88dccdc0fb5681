// The markup editor: its default literal and start-up script (the set
// loaded and merged, or only loaded), separators and drop-down menus, the
// design view's links, the content set by the server and posted by the
// visitor, the insertion at the caret, the destroy script and texts that must
// stay inside their literals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/basic/IWZQJQLabel.h"
#include "components/rich/IWZQJQMarkItUp.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest_markitup {

using namespace zq;

// Callback answers are compared whole, from this head to the closing tag. An unexpected extra
// script therefore fails a test as surely as a missing one.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response>";
const std::string kPreview = R"(previewTemplatePath:"\/jq\/markitup\/templates\/preview.txt")";
// The style sheet and all that follows run inside the function passed to the first load, so the
// set's settings exist before they are used. The text ends with that function still open; Script()
// closes it.
const std::string kLoad =
    R"(ZQLoadAndMarkFile('/jq/markitup/sets/default/set.js',"markitupfile",function(){ )"
    R"(ZQLoadAndMarkFile('/css/markitup/sets/default/style.css',"markitupfile");)";
// A deep extend merges arrays index by index, so the user's buttons are set aside and the list is
// emptied first. They are then appended after those of the set: two from the set and one from the
// user make three, the user's last. Without this, the first button of each would be blended into
// one.
const std::string kMerge =
    "var userMarkupSet = M1_JQ_settings.markupSet || [];M1_JQ_settings.markupSet = [];"
    "$.extend(true,M1_JQ_settings,mySettings);$.merge(M1_JQ_settings.markupSet,userMarkupSet);";
// The helper plugin is started after the editor plugin, on the same textarea.
const std::string kApply = R"($("#M1_JQ").markItUp(M1_JQ_settings);$("#M1_JQ").zqmarkitup();)";

/// A session with a form and one markup editor "M1".
class MarkItUpFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    M = rtl::Create<TIWZQJQMarkItUp>(Form);
    M->SetName("M1");
    M->SetParent(Form);
    Page();  // the first render: callbacks send changes from here on
  }
  void TearDown() override {
    // The switch outlives the session, so it is put back before the next test compares compact
    // scripts.
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  TIWZQJQMarkItUpOptions* O() { return M->GetJQMarkItUpOptions(); }
  /// The start-up script for a literal (without braces).
  static std::string Script(const std::string& ALiteral, bool AMerge = true) {
    // The first closing group at the end finishes the function opened in kLoad, the second the
    // ready handler. AMerge is false for an editor whose set name is empty.
    return "$(function(){" + kLoad + "var M1_JQ_settings = {" + ALiteral + "};" + (AMerge ? kMerge : "") + kApply +
           "});});";
  }
  TIWZQJQMarkItUp* M = nullptr;
};

TEST_F(MarkItUpFixture, NewEditor) {
  EXPECT_EQ(M->GetWidth(), 400);
  EXPECT_EQ(M->GetHeight(), 300);
  EXPECT_FALSE(M->GetClip());
  // The plugin works on the inner textarea, which carries the suffix. The outer element keeps the
  // plain name M1.
  EXPECT_EQ(M->GetJQHTMLName(), "M1_JQ");
  EXPECT_EQ(O()->GetPluginVersion(), "1.1.14");
  EXPECT_EQ(O()->GetSets(), "default");
  EXPECT_EQ(M->GetSetsJSFile(), "markitup/sets/default/set.js");
  EXPECT_EQ(M->GetSetsCSSFile(), "markitup/sets/default/style.css");
  // Neither "sets", "previewInElement" nor "PluginVersion".
  EXPECT_EQ(M->GetRenderScript(), Script(kPreview));
  ZQForceJavascriptDebug(true);
  // Debug mode spreads the literal and the calls over lines, but the merge statements stay on a
  // single line, which is why kMerge can be used again here.
  EXPECT_EQ(M->GetRenderScript(),
            "$(function(){\r\nZQLoadAndMarkFile('/jq/markitup/sets/default/set.js',\"markitupfile\",function(){ \r\n"
            "ZQLoadAndMarkFile('/css/markitup/sets/default/style.css',\"markitupfile\");var M1_JQ_settings = {\r\n "
            "previewTemplatePath: \"\\/jq\\/markitup\\/templates\\/preview.txt\"\r\n};\r\n" + kMerge +
                "\r\n$(\"#M1_JQ\").markItUp(M1_JQ_settings);\r\n$(\"#M1_JQ\").zqmarkitup();\r\n});\r\n});\r\n");
}

TEST_F(MarkItUpFixture, SetsNamedOrLeftEmpty) {
  // Empty: the default set's files still load, nothing is merged.
  O()->SetSets("");
  EXPECT_EQ(M->GetRenderScript(), Script(kPreview, false));
  O()->SetSets("wiki");
  EXPECT_EQ(M->GetSetsJSFile(), "markitup/sets/wiki/set.js");
  EXPECT_THAT(M->GetRenderScript(),
              ::testing::StartsWith(R"($(function(){ZQLoadAndMarkFile('/jq/markitup/sets/wiki/set.js',"markitupfile")"
                                    R"(,function(){ ZQLoadAndMarkFile('/css/markitup/sets/wiki/style.css',)"));
  // A name with a quote stays inside the literal.
  O()->SetSets("it's");
  // The path stands between single quotes, so the apostrophe needs a backslash. Without it the
  // literal would end after "it" and the whole start-up script would fail to parse.
  EXPECT_THAT(M->GetRenderScript(),
              ::testing::StartsWith(R"($(function(){ZQLoadAndMarkFile('/jq/markitup/sets/it\'s/set.js',)"));
}

TEST_F(MarkItUpFixture, ButtonsSeparatorsAndMenus) {
  auto* bold = O()->GetMarkupSet()->Add();
  bold->SetName("Bold");
  bold->SetKey("B");
  bold->SetOpenWith("<b>");
  bold->SetCloseWith("</b>");
  auto* sep = O()->GetMarkupSet()->Add();
  // Once an entry is a separator, its other properties no longer count: the name and the opening
  // text set next do not reach the script.
  sep->SetSeparator(true);
  sep->SetName("ignored");
  sep->SetOpenWith("[x]");
  auto* heads = O()->GetMarkupSet()->Add();
  heads->SetName("Headings");
  heads->SetClassName_("heads");
  auto* h1 = heads->GetDropMenu()->Add();
  h1->SetName("H1");
  h1->SetOpenWith("<h1>");
  h1->SetMultiLine(true);
  // The handler is written into the literal as bare code. Quoted like the other values, it would
  // reach the plugin as a string.
  h1->GetOnAfterInsert()->SetScript("function(h){h.textarea.focus();}");
  O()->GetOnTab()->SetReplaceWith("  ");
  O()->SetResizeHandle(false);
  // Entries keep the order in which they were added, but the properties within each follow a fixed
  // order of their own: bold was given its name first, yet its key is written first. Properties
  // that were not set are left out.
  EXPECT_EQ(M->GetRenderScript(),
            Script(R"(onTab:{replaceWith:"  "},resizeHandle:false,markupSet:[{key:"B",closeWith:"<\/b>",)"
                   R"(openWith:"<b>",name:"Bold"},{separator:"---------------"},{dropMenu:[{openWith:"<h1>",)"
                   R"(afterInsert:function(h){h.textarea.focus();},name:"H1",multiline:true}],name:"Headings",)"
                   R"(className:"heads"}],)" + kPreview));
}

TEST_F(MarkItUpFixture, PreviewInElementFollowsItsControl) {
  auto* label = rtl::Create<TIWZQJQLabel>(Form);
  label->SetName("Prev");
  label->SetParent(Form);
  O()->SetPreviewInElement(label);
  // The option holds a control and is written as a selector made from its HTML name, so "Prev"
  // becomes #PREV.
  EXPECT_EQ(M->GetRenderScript(), Script(R"(previewInElement:"#PREV",)" + kPreview));
  label->Free();
  // Freeing the label clears the reference, and the script falls back to the one without a preview
  // element.
  EXPECT_EQ(O()->GetPreviewInElement(), nullptr);
  EXPECT_EQ(M->GetRenderScript(), Script(kPreview));
  // Here the option refers to the editor itself, which stays alive, so the null afterwards is the
  // work of the reset and not of a freed control.
  O()->SetPreviewInElement(M);
  M->ResetJSonProps();
  EXPECT_EQ(O()->GetPreviewInElement(), nullptr);
}

TEST_F(MarkItUpFixture, Markup) {
  // The text tries to close the textarea early and start a script. Rendered into the page it must
  // appear as entities, which the browser turns back into the same text.
  M->SetContent("a </textarea><script>x</script> & \"q\"");
  const std::string page = Page();
  EXPECT_THAT(page, ::testing::HasSubstr(
                        R"(<textarea id="M1_JQ" name="M1_JQ" style="width:400px;height:300px;">a &lt;/textarea&gt;)"
                        R"(&lt;script&gt;x&lt;/script&gt; &amp; &quot;q&quot;</textarea>)"));
  // No form of its own inside the control.
  EXPECT_THAT(page, ::testing::HasSubstr(R"(id="M1"><textarea id="M1_JQ")"));
  EXPECT_THAT(page, ::testing::HasSubstr("css/markitup/ui/style.css"));
  // A text that starts with a line break keeps it.
  M->SetContent("\nsecond");
  // HTML drops a line break that directly follows the opening textarea tag. The control therefore
  // writes one more, and a text with one leading break is sent with two.
  EXPECT_THAT(Page(), ::testing::HasSubstr("height:300px;\">\n\nsecond</textarea>"));
}

TEST_F(MarkItUpFixture, DesignViewLinksItsFiles) {
  M->SetDesigning(true);
  rtl::TStringList links;
  M->GetScriptLinks(&links);
  // The editor's links are checked from the end of the list, because the number of framework links
  // before them does not matter here.
  const int n = links.GetCount();
  ASSERT_GE(n, 3);
  EXPECT_EQ(links.GetStrings(n - 3), "markitup/jquery.markitup.min.js");
  EXPECT_EQ(links.GetStrings(n - 2), "markitup/sets/default/set.js");
  EXPECT_EQ(links.GetStrings(n - 1), "markitup/jquery.markitup.zq.min.js");
  // No file is loaded by the script; the literal follows at once.
  const std::string script = M->GetRenderScript();
  EXPECT_THAT(script, ::testing::Not(::testing::HasSubstr("ZQLoadAndMarkFile")));
  // Nothing is loaded at run time in this mode, so the settings follow the ready handler directly,
  // without the wrapping load function.
  EXPECT_THAT(script, ::testing::StartsWith("$(function(){var M1_JQ_settings = {"));
  // The set's style sheet is a link of the control's own markup (the page
  // puts links into its head).
  EXPECT_THAT(Page(), ::testing::HasSubstr(R"(<link rel="stylesheet" type="text/css" href="css/markitup/ui/style.css">)"
                                           "\r\n"
                                           R"(<link rel="stylesheet" type="text/css" href="css/markitup/sets/default/style.css">)"));
  // The control is back in its normal mode before the fixture tears it down.
  M->SetDesigning(false);
}

TEST_F(MarkItUpFixture, ContentFromTheServerAndFromTheVisitor) {
  // During a callback the text is escaped for a JavaScript string, with a backslash before the
  // slash of the end tag. The quotes can stay as they are in the CDATA section.
  EXPECT_EQ(During([&] { M->SetContent("It's </script>"); }),
            kHead + R"(<execute><![CDATA[$("#M1_JQ").val("It's <\/script>");]]></execute></response>)");
  // The same value again: nothing.
  EXPECT_EQ(During([&] { M->SetContent("It's </script>"); }), kHead + "</response>");
  // Set twice: once, the last text.
  EXPECT_EQ(During([&] {
              // The changes are not sent one by one. The answer carries the value as it stands at
              // the end, so "first" never reaches the browser.
              M->SetContent("first");
              M->SetContent("last");
            }),
            kHead + R"(<execute><![CDATA[$("#M1_JQ").val("last");]]></execute></response>)");
  // Posted by the visitor: kept, nothing sent back.
  EXPECT_EQ(During([&] { M->SetValueByName("M1_JQ", "typed\r\ntext"); }), kHead + "</response>");
  // The posted text becomes the control's content with its line break unchanged. Sending it back
  // would overwrite what the visitor is typing.
  EXPECT_EQ(M->GetContent(), "typed\r\ntext");
}

TEST_F(MarkItUpFixture, InsertAtTheCaret) {
  const struct {
    TIWZQJQMarkItUpOpAfterInsert Op;
    const char* Pos;
  } cases[] = {{jqmiuoCaretPosBefore, "before"}, {jqmiuoCaretPosAfter, "after"}, {jqmiuoSelectInsertion, "select"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pos);
    // The function only returns the script. The inserted text has quotes and an end tag, and both
    // must be escaped to stay inside the literal.
    EXPECT_EQ(M->jsInsertTextAtCursor("[b]\"x\"</script>", c.Op),
              std::string(R"($("#M1_JQ").zqmarkitup("replaceCaretSelection",{insPos:")") + c.Pos +
                  R"(",text:"[b]\"x\"<\/script>"}))");
  }
  // Unlike the content, insertions are actions and not a state. Both calls are therefore sent, in
  // the order in which they were made.
  EXPECT_EQ(During([&] {
              M->InsertTextAtCursor("one", jqmiuoSelectInsertion);
              M->ReplaceSelectedText("two", jqmiuoCaretPosAfter);
            }),
            kHead +
                R"(<execute><![CDATA[$("#M1_JQ").zqmarkitup("replaceCaretSelection",{insPos:"select",text:"one"});)"
                R"($("#M1_JQ").zqmarkitup("replaceCaretSelection",{insPos:"after",text:"two"});]]></execute></response>)");
  // A callback that is over: no answer takes the script.
  Session.SetIsCallBack(true);
  // The session claims to be in a callback, but no answer is being built that could carry the
  // script. The call has to raise an error instead of losing the text silently. The catch is
  // written out so that the message can be compared.
  try {
    M->InsertTextAtCursor("x", jqmiuoCaretPosAfter);
    FAIL() << "no exception";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "The IW Session is not processing submit!");
  }
}

TEST_F(MarkItUpFixture, DestroyRemovesTheSetFiles) {
  // The files were loaded by the script under a marker class, so they are removed by that class.
  // The editor's own removal is guarded by a class test, because the plugin may not have been
  // applied to the textarea.
  EXPECT_THAT(M->GetPluginDestroyJs(),
              ::testing::EndsWith(R"($("html").find(".markitupfile").remove();)"
                                  R"(if ($("#M1_JQ").hasClass("markItUpEditor")) {  $("#M1_JQ").markItUp("remove");})"));
  const std::string answer = During([&] { M->Free(); });
  // The object is gone at this point, so the fixture's pointer is cleared at once. The destroy
  // script must be in the answer of the callback that freed the control.
  M = nullptr;
  EXPECT_THAT(answer, ::testing::HasSubstr(R"($("html").find(".markitupfile").remove();)"));
}

TEST_F(MarkItUpFixture, LinksInBothModes) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    ZQForceJavascriptDebug(debug);
    rtl::TStringList links;
    M->GetScriptLinks(&links);
    const int n = links.GetCount();
    ASSERT_GE(n, 2);
    const std::string min = debug ? "" : ".min";
    // The editor plugin comes before the helper that builds on it, and both switch together
    // between the short and the readable file.
    EXPECT_EQ(links.GetStrings(n - 2), "markitup/jquery.markitup" + min + ".js");
    EXPECT_EQ(links.GetStrings(n - 1), "markitup/jquery.markitup.zq" + min + ".js");
  }
}

}  // namespace zqtest_markitup
