// The HTML editor: its markup (style sheet, textarea, tab index, no form),
// links, option literal and toolbars, the start-up function and its parts,
// the calls a callback answers with (guarded by the editor's presence), the
// posted content taken in without a script back, and the grid's scripts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/grid/IWZQJQGridColumns.h"
#include "components/rich/IWZQJQHTMLEditor.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/classes/TypInfo.h"
#include "platform/web/IWRenderContext.h"
#include "tests/browser/TestGridDouble.h"
#include "tests/components/ClickAnswerFixture.h"

namespace zqtest_htmleditor {

using namespace zq;
using ::testing::HasSubstr;
using ::testing::Not;

/// The literal of a new editor "E1" of 500 by 300 (members at their
/// defaults are left to the editor's own).
const std::string kLiteral = R"({_container:$("#E1"),width:500,height:300,imagePath:"\/css\/htmleditor\/"})";

/// The guard of every editor call.
std::string Guarded(const std::string& ACode) {
  // The length is tested first because get(0) of an empty set is undefined, and reading elrte from
  // it would raise a script error. The text ends with a blank after the brace, which is why
  // expected answers add their own ";" or "; " behind it.
  return R"(var $el = $("#E1_JQ"); if (($el.length)&&($el.get(0).elrte)) { )" + ACode + " } ";
}

/// A callback answer of one script (ended with ";" as the answer ends it).
std::string Answer(const std::string& AScript) {
  // Guarded code ends with a blank, so the right end is trimmed before the semicolon is dealt
  // with. CDATA lets the script keep its "<" and "&" characters unescaped inside the XML.
  return zqtest::kAnswerHead + "<response><execute><![CDATA[" + ZQInsertSemiColon(rtl::TrimRight(AScript)) +
         "]]></execute></response>";
}

/// The start-up function around its body lines, and its call.
std::string Init(const std::string& ALiteral, const std::string& ABody) {
  // The function is declared first and called only if the element has no elrte yet, so running the
  // script a second time does not start a second editor. The body lines rely on domEl, the element
  // that carries the started editor.
  return R"(function E1_JQ_INIT(){   var domEl = $("#E1_JQ").elrte()" + ALiteral + ").get(0); " + ABody +
         R"(} if (!$("#E1_JQ").get(0).elrte){   E1_JQ_INIT(); } )";
}

/// The save of a new editor: the textarea marked changed first.
const std::string kSave = R"(  domEl.elrte.save = function (){AddChangedControl("E1_JQ"); this.beforeSave(); )"
                          R"(this.editor.parents("form").submit(); }; )";

/// The lines of the save on leaving the editing frame.
const std::string kAutoSave = R"(  var elIframe = domEl.elrte.iframe;   document.activeElement.blur();   )"
                              R"($(elIframe.contentWindow).blur(function(){     )" +
                              Guarded("$el.get(0).elrte.save()") + ";   }); ";

// Puts a button and the editor "E1" on a form. Tests look at the editor in two ways: through the
// text it renders for a new page, and through the answer to a click whose handler changes the
// editor.
class HTMLEditorFixture : public zqtest::ClickAnswerFixture {
 public:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    // The button comes before the editor and so takes the first place in the tab order. The markup
    // test depends on the editor having order 1.
    AddClickedButton();
    Editor = Add<TIWZQJQHTMLEditor>("E1");
  }
  void TearDown() override {
    // Several tests switch debugging on, and the switch would otherwise stay on for the tests
    // after them.
    ZQForceJavascriptDebug(false);
    ClickAnswerFixture::TearDown();
  }
  TIWZQJQHTMLEditorOptions* O() { return Editor->GetJQHTMLEditorOptions(); }
  std::string Markup() {
    // The tag is rendered in a page context of its own, so the result holds the editor's markup
    // without the rest of the page. No tag gives an empty string.
    iw::TIWPageContext40 page(&Form->GetSession());
    iw::TIWCompContext ctx(Editor, nullptr, &page);
    iw::TIWHTMLTagPtr tag = Editor->GetHtmlTag(ctx);
    return tag ? tag->Render() : std::string();
  }
  // The options are turned into text by the editor itself, in the same form as the start-up
  // function passes them to elrte.
  std::string Literal() { return Editor->JSonLiteral(O()->GetJSon()); }
  TIWZQJQHTMLEditor* Editor = nullptr;
};

TEST_F(HTMLEditorFixture, NewEditor) {
  EXPECT_EQ(Editor->GetWidth(), 500);
  EXPECT_EQ(Editor->GetHeight(), 300);
  EXPECT_FALSE(Editor->GetClip());
  EXPECT_TRUE(Editor->GetSendContentInAjax());
  EXPECT_FALSE(Editor->GetReadOnly());
  EXPECT_TRUE(Editor->GetEnabled());
  EXPECT_EQ(Editor->GetZQScrollStyle(), zqsbsNone);
  EXPECT_EQ(Editor->GetPluginVersion(), "1.3");
  EXPECT_EQ(Editor->GetJQHTMLName(), "E1_JQ");
  EXPECT_EQ(Literal(), kLiteral);
  // The size follows the control's.
  Editor->SetBounds(0, 0, 640, 200);
  // Only the control's bounds were changed, so these values show that the options take their size
  // from the control.
  EXPECT_EQ(O()->GetWidth(), 640);
  EXPECT_EQ(O()->GetHeight(), 200);
  // The start-up code is wrapped in jQuery's ready function, so it runs once the textarea exists.
  // Inside it the save function is replaced before the blur handler that calls it is installed.
  EXPECT_EQ(Editor->GetRenderScript(),
            "$(function(){" +
                Init(R"({_container:$("#E1"),width:640,height:200,imagePath:"\/css\/htmleditor\/"})", kSave + kAutoSave) +
                "});");
}

TEST_F(HTMLEditorFixture, MarkupHasTheSheetAndTheTextareaAndNoForm) {
  ASSERT_EQ(Editor->getTabOrder(), 1);  // after the button
  struct TCase {
    const char* Name;
    bool Debug, TabStop, TabIndex;
    const char* Sheet;
    const char* Tab;
  };
  // The tab index is written as the tab order plus one, so order 1 gives "2". Without a tab stop
  // it is "-1", even though the index is switched on. With a tab stop but no index, the attribute
  // is left out.
  const TCase cases[] = {
      {"tab stop, no index", false, true, false, "elrte.min.css", ""},
      {"no tab stop", false, false, true, "elrte.min.css", R"( tabindex="-1")"},
      {"tab index", false, true, true, "elrte.min.css", R"( tabindex="2")"},
      {"debugging", true, true, false, "elrte.full.css", ""},
  };
  for (const TCase& c : cases) {
    ZQForceJavascriptDebug(c.Debug);
    Editor->SetTabStop(c.TabStop);
    Editor->SetTabIndex(c.TabIndex);
    EXPECT_EQ(Markup(), std::string(R"(<link rel="stylesheet" type="text/css" media="screen" href="/css/htmleditor/)") +
                            c.Sheet + "?v=" + ZQPackageVersion + R"("><textarea id="E1_JQ")" + c.Tab +
                            R"( name="E1_JQ"></textarea>)")
        << c.Name;
  }
  // Its content goes in through the start-up script, never as markup.
  Editor->SetContent("</textarea><script>x()</script>");
  // The full style sheet is expected because the last row of the table left debugging on. The
  // textarea stays empty: content containing "</textarea>" would end the element early and let the
  // rest be read as markup.
  EXPECT_EQ(Markup(), std::string(R"(<link rel="stylesheet" type="text/css" media="screen" href="/css/htmleditor/)") +
                          "elrte.full.css?v=" + ZQPackageVersion + R"("><textarea id="E1_JQ" name="E1_JQ"></textarea>)");
  // HTML does not allow a form inside another form, so the whole page is searched and not just the
  // editor's own markup.
  EXPECT_THAT(Page(), Not(HasSubstr("<form class")));
}

TEST_F(HTMLEditorFixture, ScriptLinksFollowDebugAndLanguage) {
  struct TCase {
    bool Debug;
    const char* Lang;
    std::vector<std::string> Links;
  };
  // The language file comes last, after the editor and its helper, and English has none. Debugging
  // changes the first two names but not the language file.
  const TCase cases[] = {
      {false, "en", {"htmleditor/elrte.min.js", "htmleditor/elrte.helper.min.js"}},
      {true, "en", {"htmleditor/elrte.full.js", "htmleditor/elrte.helper.js"}},
      {false, "de", {"htmleditor/elrte.min.js", "htmleditor/elrte.helper.min.js", "htmleditor/i18n/elrte.de.js"}},
      {true, "pt_BR", {"htmleditor/elrte.full.js", "htmleditor/elrte.helper.js", "htmleditor/i18n/elrte.pt_BR.js"}},
      // A language that would lead the link out of its folder gets none.
      {false, "../../x", {"htmleditor/elrte.min.js", "htmleditor/elrte.helper.min.js"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Lang);
    ZQForceJavascriptDebug(c.Debug);
    O()->SetLang(c.Lang);
    rtl::TStringList links;
    Editor->GetScriptLinks(&links);
    const int n = links.GetCount(), k = static_cast<int>(c.Links.size());
    // Stops the test when there are too few links, since n - k below would be negative.
    ASSERT_GE(n, k);
    std::vector<std::string> own;
    // Only the last k links are compared, because others may come before the editor's own. With
    // three expected links out of ten, these are numbers 7 to 9. An unwanted language file at the
    // end would shift this window and fail the comparison.
    for (int i = n - k; i < n; ++i) own.push_back(links.GetStrings(i));
    EXPECT_EQ(own, c.Links);
  }
}

TEST_F(HTMLEditorFixture, ToolbarsInTheLiteral) {
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQHTMLEditorOptions*)> Setup;
    const char* Toolbar;
    const char* Panels;
  };
  // The rows run one after another on the same editor, so each starts from the settings of the row
  // before. A preset toolbar writes just its name, while the custom one also needs a toolbars
  // entry and a panel, even when no button is chosen.
  const TCase cases[] = {
      {"full is maxi", [](TIWZQJQHTMLEditorOptions* o) { o->SetToolBar(jqhetFull); }, R"(toolbar:"maxi",)", ""},
      {"tiny", [](TIWZQJQHTMLEditorOptions* o) { o->SetToolBar(jqhetTiny); }, R"(toolbar:"tiny",)", ""},
      {"custom without buttons", [](TIWZQJQHTMLEditorOptions* o) { o->SetToolBar(jqhetCustom); },
       R"(toolbar:"custom",)", R"(toolbars:{custom:["custompanel"]},panels:{custompanel:[]},)"},
      {"custom, group after group",
       [](TIWZQJQHTMLEditorOptions* o) {
         o->SetToolBar(jqhetCustom);
         TIWZQJQHTMLEditorToolBarButtons* b = o->GetCustomButtons();
         // The groups are set here as links, style, tables, lists, but written as style, lists,
         // links, tables. Inside a group the order of naming does not count either: bold comes
         // before italic, and table before tbcellsplit.
         b->SetLinks(TIWZQJQHTMLEditorToolBarLinksSet{tbbliLink});
         b->SetStyle(TIWZQJQHTMLEditorToolBarStyleSet{tbbstItalic, tbbstBold});
         b->SetTables(TIWZQJQHTMLEditorToolBarTablesSet{tbbtCellSplit, tbbtTable});
         b->SetLists(TIWZQJQHTMLEditorToolBarListsSet{tbblInsertOrderedList, tbblInsertUnorderedlist});
       },
       R"(toolbar:"custom",)",
       R"(toolbars:{custom:["custompanel"]},panels:{custompanel:["bold","italic","insertorderedlist",)"
       R"("insertunorderedlist","link","table","tbcellsplit"]},)"},
  };
  for (const TCase& c : cases) {
    c.Setup(O());
    // The panel definitions stand before the toolbar name, and both stand between the container
    // and the size.
    EXPECT_EQ(Literal(), std::string(R"({_container:$("#E1"),)") + c.Panels + c.Toolbar +
                             R"(width:500,height:300,imagePath:"\/css\/htmleditor\/"})")
        << c.Name;
  }
  // The buttons themselves are never written as such.
  EXPECT_THAT(Literal(), Not(HasSubstr("custombuttons")));
}

TEST_F(HTMLEditorFixture, StartUpFunctionByState) {
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQHTMLEditor*)> Setup;
    std::string Body;
  };
  // The bodies show a fixed order: content and the disabled state come before the save function,
  // the read-only call after it. Content is written as a string literal with "</" turned into
  // "<\/", so it cannot close the script element.
  const TCase cases[] = {
      {"content", [](TIWZQJQHTMLEditor* e) { e->SetContent("<p>It's \"</textarea>\"</p>"); },
       Guarded(R"($el.get(0).elrte.val("<p>It's \"<\/textarea>\"<\/p>"))") + "; " + kSave + kAutoSave},
      {"disabled", [](TIWZQJQHTMLEditor* e) { e->SetEnabled(false); },
       "domEl.elrte.setEnabled(false); " + kSave + kAutoSave},
      {"read only, no auto save",
       [](TIWZQJQHTMLEditor* e) {
         e->SetReadOnly(true);
         // Without auto save the lines that save on leaving the frame disappear, so the expected
         // body is kSave plus the read-only call.
         e->GetJQHTMLEditorOptions()->SetAutoSave(false);
       },
       kSave + "domEl.elrte.setReadOnly(true); "},
      {"save with the content in callbacks",
       [](TIWZQJQHTMLEditor* e) {
         e->GetJQHTMLEditorOptions()->SetAutoSave(false);
         // The body of the developer's function is added after the submit call, inside the
         // generated save function. Its own "function ()" and braces are dropped.
         e->GetJQHTMLEditorOptions()->GetOnSave()->SetScript("function (){alert(1);}");
       },
       R"(  domEl.elrte.save = function (){AddChangedControl("E1_JQ"); this.beforeSave(); )"
       R"(this.editor.parents("form").submit(); alert(1);}; )"},
      {"save without the content in callbacks",
       [](TIWZQJQHTMLEditor* e) {
         // The call of AddChangedControl disappears with this setting, so a save no longer marks
         // the textarea as changed for callbacks. The remaining steps stay the same.
         e->SetSendContentInAjax(false);
         e->GetJQHTMLEditorOptions()->SetAutoSave(false);
         e->GetJQHTMLEditorOptions()->GetOnSave()->SetScript("function (){alert(1);}");
       },
       R"(  domEl.elrte.save = function (){this.beforeSave(); this.editor.parents("form").submit(); alert(1);}; )"},
  };
  for (const TCase& c : cases) {
    // Each row needs an editor at its defaults, as the settings of the last row would otherwise
    // show up in the next body. The old one goes first because both are named E1, and the member
    // is set again so that it does not point to a freed control.
    Editor->Free();
    TIWZQJQHTMLEditor* e = Editor = Add<TIWZQJQHTMLEditor>("E1");
    c.Setup(e);
    EXPECT_EQ(e->GetPluginInitJS(), Init(kLiteral, c.Body)) << c.Name;
  }
}

TEST_F(HTMLEditorFixture, WithoutAutoStartACallbackStartsIt) {
  O()->SetAutoPluginInit(false);
  // With auto start off, neither the render script nor the page contains the start-up function, so
  // the editor remains a plain textarea until a callback sends it.
  EXPECT_EQ(Editor->GetRenderScript(), "");
  EXPECT_THAT(Page(), Not(HasSubstr("E1_JQ_INIT")));
  // The answer holds the same function and the same call condition as a normal start, only without
  // the ready wrapper.
  EXPECT_EQ(Click([&] { Editor->PluginInitialization(); }), Answer(Init(kLiteral, kSave + kAutoSave)));
}

TEST_F(HTMLEditorFixture, CallsInACallback) {
  // The page is rendered first, so the rows below act on an editor that the browser already has.
  Page();
  struct TCase {
    const char* Name;
    std::function<void(HTMLEditorFixture&)> Change;
    std::string Answer;
  };
  // The rows share one editor and their order counts. "Read only again" and "disabled again"
  // expect no script because the row before already set that value, and "enabled" is a change only
  // because the editor was disabled by then.
  const TCase cases[] = {
      {"content", [](HTMLEditorFixture& f) { f.Editor->SetContent("<b>new</b>"); },
       Answer(Guarded(R"($el.get(0).elrte.val("<b>new<\/b>"))") + ";")},
      {"save", [](HTMLEditorFixture& f) { f.O()->Save(); }, Answer(Guarded("$el.get(0).elrte.save()") + ";")},
      {"update source", [](HTMLEditorFixture& f) { f.O()->UpdateSource(); },
       Executes(R"($("#E1_JQ").elrte("updateSource");)")},
      {"focus", [](HTMLEditorFixture& f) { f.Editor->SetFocus(); },
       Answer(Guarded("$el.get(0).elrte.setFocus();"))},
      {"caret at the end", [](HTMLEditorFixture& f) { f.Editor->SetCursorAt(jqheEnd, true); },
       Answer(Guarded("$el.get(0).elrte.setCaretAt(1,true);"))},
      {"caret at the start", [](HTMLEditorFixture& f) { f.Editor->SetCursorAt(jqheBegin, false); },
       Answer(Guarded("$el.get(0).elrte.setCaretAt(0,false);"))},
      {"size", [](HTMLEditorFixture& f) { f.Editor->UpdateSize(); },
       Answer(Guarded("$el.get(0).elrte.refreshSize();"))},
      {"destroy", [](HTMLEditorFixture& f) { f.Editor->DestroyPlugin(false); },
       Answer(Guarded("$el.get(0).elrte.destroy(false);"))},
      {"read only", [](HTMLEditorFixture& f) { f.Editor->SetReadOnly(true); },
       Answer(Guarded("$el.get(0).elrte.setReadOnly(true);"))},
      {"read only again", [](HTMLEditorFixture& f) { f.Editor->SetReadOnly(true); }, Nothing()},
      {"disabled", [](HTMLEditorFixture& f) { f.Editor->SetEnabled(false); },
       Answer(Guarded("$el.get(0).elrte.setEnabled(false);"))},
      {"disabled again", [](HTMLEditorFixture& f) { f.Editor->SetEnabled(false); }, Nothing()},
      {"enabled", [](HTMLEditorFixture& f) { f.Editor->SetEnabled(true); },
       Answer(Guarded("$el.get(0).elrte.setEnabled(true);"))},
      {"insert text", [](HTMLEditorFixture& f) { f.O()->InsertText("it's"); },
       Answer(Guarded(R"($el.get(0).elrte.selection.insertText('it\'s');)"))},
      {"insert HTML", [](HTMLEditorFixture& f) { f.O()->InsertHTML("<b>x</b>"); },
       Answer(R"(var elrteobj = $("#E1_JQ").get(0).elrte;if (elrteobj) { elrteobj.selection.insertText("<b>x<\/b>"); })")},
      {"replace all", [](HTMLEditorFixture& f) { f.O()->ReplaceWith("<i>all</i>"); },
       Answer(R"(var elrteobj = $("#E1_JQ").get(0).elrte;if (elrteobj) { )"
                R"(elrteobj.selection.selectContents().deleteContents().insertText("<i>all<\/i>",true); })")},
      {"empty insertions", [](HTMLEditorFixture& f) {
         f.O()->InsertText("");
         f.O()->InsertHTML("");
         // An empty text makes no script here either, so ReplaceWith cannot be used to clear the
         // editor.
         f.O()->ReplaceWith("");
       },
       Nothing()},
      // Members other than the content take effect on the next start only.
      {"other members", [](HTMLEditorFixture& f) { f.O()->SetToolBar(jqhetTiny); }, Nothing()},
      // Several states in one callback: each once, with its last value, in
      // the order of their first change.
      {"content and read only", [](HTMLEditorFixture& f) {
         // The editor was made read-only by an earlier row, so false is a real change. Content set
         // on the editor and content set on its options are one and the same state, so only "two"
         // is sent.
         f.Editor->SetContent("one");
         f.Editor->SetReadOnly(false);
         f.O()->SetContent("two");
       },
       Answer(Guarded(R"($el.get(0).elrte.val("two"))") + "; " + Guarded("$el.get(0).elrte.setReadOnly(false);"))},
  };
  ExpectAnswers(*this, cases);
}

TEST_F(HTMLEditorFixture, InsertedTextStaysInsideItsLiteral) {
  // The quote, the backslash, a string end with a call, a script end: each
  // stays inside its literal.
  struct TCase {
    const char* Text;
    // The expected literal of the plain text call, which uses single quotes. Html is the one for
    // the HTML call, in double quotes.
    const char* Text_;
    const char* Html;
  };
  const TCase cases[] = {
      {"'", R"('\'')", R"("'")"},
      {"\\", R"('\\')", R"("\\")"},
      {"\");alert(1);//", R"('\");alert(1);//')", R"("\");alert(1);\/\/")"},
      {"</script>", R"('\u003C/script\u003E')", R"("<\/script>")"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    // The js functions return the script text itself, so no callback is needed to look at it.
    EXPECT_EQ(O()->jsInsertText(c.Text),
              Guarded(std::string("$el.get(0).elrte.selection.insertText(") + c.Text_ + ");"));
    EXPECT_EQ(O()->jsInsertHTML(c.Text), std::string(R"(var elrteobj = $("#E1_JQ").get(0).elrte;if (elrteobj) { )")
                                             + "elrteobj.selection.insertText(" + c.Html + "); }");
  }
}

TEST_F(HTMLEditorFixture, PostedContentIsTakenInWithoutAScriptBack) {
  Page();
  std::string seen;
  // The handler records the content while it runs, which proves that the posted value is taken in
  // before the click event and not just by the end of the callback.
  Handler = [&] { seen = Editor->GetContent(); };
  auto request = Post({{"callback", "BTN.DoAjaxRequest"},
                       {"IW_FormName", "MAINFORM"},
                       {"E1_JQ", "<p>typed</p>"},
                       {"IW_Changed", "E1_JQ"},
                       {"ajaxevent", "JQButtonOptions.OnClick"}});
  // The browser already shows what the user typed, so taking the value in must not count as a
  // change that sends it back.
  EXPECT_EQ(Dispatch(*request, iw::TIWRequestKind::rkCallback), Nothing());
  EXPECT_EQ(seen, "<p>typed</p>");
  EXPECT_EQ(Editor->GetContent(), "<p>typed</p>");
  // Server code that sets it still shows it.
  EXPECT_EQ(Click([&] { Editor->SetContent(Editor->GetContent() + "<p>more</p>"); }),
            Answer(Guarded(R"($el.get(0).elrte.val("<p>typed<\/p><p>more<\/p>"))") + ";"));
}

TEST_F(HTMLEditorFixture, TheEditorIsAGridControl) {
  zqtest::TGridControlDouble grid(Editor);
  ASSERT_TRUE(grid.Valid());
  // The argument does not appear in the result. The script answers both directions of the grid's
  // custom element: for "get" it returns the editor's content, otherwise it puts the grid's value
  // in, guarded in case the editor is not started.
  EXPECT_EQ(grid.Editor()->GetCustomValueScript("ignored"),
            R"(if (operation=="get") {   return $("#E1_JQ").elrte("val"); } else {   )" +
                Guarded("$el.get(0).elrte.val(value)") + "; } ");
  // Attaching the element runs the complete start-up function, whose own condition keeps it from
  // starting twice.
  EXPECT_EQ(grid.Editor()->jsAfterAttach(), Editor->GetPluginInitJS());
  const std::string destroy = Guarded("$el.get(0).elrte.destroy(true);");
  // Only this combination of arguments hands over the cell's value before the editor is destroyed.
  // If the editor is started the value goes through elrte, otherwise straight into the textarea.
  // The two calls below leave the value out and just destroy.
  EXPECT_EQ(grid.Editor()->jsBeforeDetach(false, "custom_element"),
            R"(var $el = $("#E1_JQ"); if ($el.length) {   if ($el.get(0).elrte){      $el.get(0).elrte.val(value);   )"
            R"(} else {     $el.val(value);   } } )" +
                destroy + " ");
  EXPECT_EQ(grid.Editor()->jsBeforeDetach(true, "custom_element"), destroy + " ");
  EXPECT_EQ(grid.Editor()->jsBeforeDetach(false, "other"), destroy + " ");
  // The grid gets a plain jQuery focus on the textarea, unlike SetFocus, which calls the editor's
  // own setFocus under the guard.
  EXPECT_EQ(grid.Editor()->jsSetFocus(), R"($("#E1_JQ").focus();)");
}

TEST_F(HTMLEditorFixture, AColumnOfTheGridIsEditedWithIt) {
  // The model is created without an owner, so the test has to free it itself at the end.
  auto* model = rtl::Create<TIWZQJQGridColModel>(nullptr, std::string("colModel"));
  TIWZQJQGridCol* col = model->Add();
  col->SetName("notes");
  TIWZQJQGridColEditOptions* edit = col->GetEditOptions();
  edit->SetControl(Editor);
  // The edit type was not set by the test: assigning the control is enough to make the column a
  // custom one.
  EXPECT_EQ(col->GetEditType(), gcetCustom);
  bool before = true;
  // What the grid double runs is what the grid writes.
  EXPECT_EQ("function(operation, value){" + edit->GetFixedScript(edit->GetOnCustomValueElement(), before) + "}",
            zqtest::TGridControlDouble(Editor).ValueFunction(""));
  // Editing rows, the grid gives the editor the cell's value before it takes the element.
  EXPECT_THAT(edit->GetFixedScript(edit->GetOnCustomElement(), before),
              HasSubstr(Editor->jsBeforeDetach(false, "custom_element")));
  model->Free();
}

TEST_F(HTMLEditorFixture, AlignedEditorsRefreshTheirSizeAfterAResize) {
  EXPECT_EQ(Editor->GetAfterResizeScript(), "");
  // A new editor gives no resize script, and one aligned to the client area does. The script is
  // the same guarded call that UpdateSize sends in a callback.
  Editor->SetAlign(vcl::alClient);
  EXPECT_EQ(Editor->GetAfterResizeScript(), Guarded("$el.get(0).elrte.refreshSize();"));
  Editor->SetAlign(vcl::alCustom);
  // Custom alignment counts as not aligned here, so the script is gone again.
  EXPECT_EQ(Editor->GetAfterResizeScript(), "");
}

}  // namespace zqtest_htmleditor
