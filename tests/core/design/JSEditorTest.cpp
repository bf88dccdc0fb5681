// The script editor: the expression before the caret, completion lists from a
// design page (a browser double answers the property script), parameter
// hints, the component tree and dropping its nodes into the text.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/design/IWZQJSEditorForm.h"
#include "core/design/IWZQJSSyncMemo.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "platform/web/IWApplication.h"
#include "tests/core/framework/controls/DesignViewDoubles.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace {

using namespace zq;

/// A design browser whose page knows some expressions: it answers the
/// property script of an expression with the text given for it, "" else.
class TBrowserDouble : public rtl::TComponent, public zqtest::TWebBrowserCalls {
 public:
  TBrowserDouble() : rtl::TComponent(nullptr) {}
  rtl::TComponent* GetImplComponent() override { return this; }
  // Answers at once and records the call, so a test can check both which expressions were asked
  // and in what order.
  std::string ExecuteJavaScriptFunc(const std::string& AScript) override {
    Scripts.push_back(AScript);
    // The search runs from the end because the script defines getObjProps before calling it. The
    // script must end in this call: the text after the head, less the two characters ");", is the
    // expression, as in "window.document".
    const std::string head = "ret.value = getObjProps(";
    const auto at = AScript.rfind(head);
    const std::string expr = AScript.substr(at + head.size(), AScript.size() - at - head.size() - 2);
    Asked.push_back(expr);
    auto it = Page.find(expr);
    // An empty answer means an unknown expression, which makes the editor try a shorter one.
    return it == Page.end() ? std::string() : it->second;
  }

  // Keys are full expressions including "window", as the editor asks for them.
  std::map<std::string, std::string> Page;
  // Both grow by one entry per call. Asked can be cleared between two editors to look at the
  // second one alone.
  std::vector<std::string> Scripts, Asked;
};

/// "name #1 type #1 value" entries, each ended by #2, as the page answers.
std::string Props(const std::vector<std::vector<std::string>>& AEntries) {
  // Each entry needs exactly its three strings, name, type and value; the value may be empty. The
  // separators are those the property script writes.
  std::string s;
  for (const auto& e : AEntries) s += e[0] + '\x01' + e[1] + '\x01' + e[2] + '\x02';
  return s;
}

// Markup put in front of a type in the item list: a new column, bold, navy. P switches back to
// plain black after it.
const std::string B = "\\column{}\\style{+B}\\color{clNavy}";
const std::string P = "\\style{-B}\\color{clBlack}";

/// An editor sized like the dialog's, with text and the caret placed.
std::unique_ptr<TIWZQJSSyncMemo> Editor(const std::string& AText, TBufferCoord ACaret) {
  // The memo has no owner, so the unique_ptr alone frees it. The caret is placed after the text,
  // since its position refers to that text.
  std::unique_ptr<TIWZQJSSyncMemo> m(rtl::Create<TIWZQJSSyncMemo>(nullptr));
  m->SetBounds(0, 0, 476, 248);
  m->SetText(AText);
  m->SetCaretXY(ACaret);
  return m;
}

std::vector<std::string> ExpressionBefore(const std::string& AText, TBufferCoord ACaret) {
  // The memo isn't shown and has no browser: splitting the expression works on the text alone.
  auto m = Editor(AText, ACaret);
  rtl::TStringList list;
  // The code proposal's point: one line below the caret, at its column.
  m->GetCompletionList({ACaret.Char, ACaret.Line + 1}, &list);
  return list.ToStringArray();
}

}  // namespace

// Carets are character and line, counted from 1, so {16, 1} stands behind the 15 characters of "x
// = document.bo". Blanks after the last dot are skipped, and a bracket may span a line break. A
// dot inside brackets doesn't split the expression and is missing from the segment, so "a[b.c]"
// gives "a[bc]". A semicolon ends the expression, and with nothing before the caret the list holds
// one empty string.
TEST(JSEditorCompletionList, TheDottedExpressionBeforeTheCaretInnermostFirst) {
  struct Case {
    const char* Text;
    TBufferCoord Caret;
    std::vector<std::string> Segments;
  };
  const Case cases[] = {
      {"x = document.bo", {16, 1}, {"bo", "document"}},
      {"x = document.", {14, 1}, {"document"}},
      {"x = document.  ", {16, 1}, {"document"}},
      {"x = $(document\r\n  ).ready.", {11, 2}, {"ready", "$(document)"}},
      {"a[b.c].d", {9, 1}, {"d", "a[bc]"}},
      {"f(x.y).z", {9, 1}, {"z", "f(xy)"}},
      {"<#Button1#>.ch", {15, 1}, {"ch", "<#Button1#>"}},
      {"document.body", {1, 1}, {""}},
      {"", {1, 1}, {""}},
      {"x;y.z", {6, 1}, {"z", "y"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpressionBefore(c.Text, c.Caret), c.Segments) << c.Text;
}

// The page's entries are out of order on purpose. Numbers and strings share kind 1, objects are 2,
// functions 3 and undefined 4; within a kind the case of letters doesn't count, so "activeElement"
// comes before "Body".
TEST(JSEditorCompletion, DocumentPropertiesGroupedByKindThenNameWithQuotedStrings) {
  TBrowserDouble browser;
  browser.Page["window.document"] =
      Props({{"title", "string", "it's"},
             {"Body", "object", "[object HTMLBodyElement]"},
             {"open", "function", "function open() { [native code] }"},
             {"alinkColor", "undefined", "undefined"},
             {"URL", "string", "file:///page.htm"},
             {"activeElement", "object", "[object HTMLElement]"},
             {"childElementCount", "number", "1"}});
  auto m = Editor("x = document.", {14, 1});
  m->SetBrowser(&browser);
  TZQCompletionProposal* code = m->GetCodeProposal();
  ASSERT_TRUE(code->Activate());

  // The first expression is known to the page, so there is no second question.
  EXPECT_EQ(browser.Asked, std::vector<std::string>{"window.document"});
  // The script is pinned to the letter. Its separators, characters 1 and 2, are what the editor
  // later splits the answer by, so both sides must change together.
  EXPECT_EQ(browser.Scripts[0],
            "function getObjProps(obj) {\r\n"
            "  var ret = \"\";\r\n"
            "  for (p in obj) {\r\n"
            "    l = p + String.fromCharCode(1) + typeof(obj[p]);\r\n"
            "    l = l + String.fromCharCode(1) + obj[p];\r\n"
            "    ret = ret + l + String.fromCharCode(2);\r\n"
            "  }\r\n"
            "  return ret;\r\n"
            "}\r\n"
            "ret.value = getObjProps(window.document);");
  EXPECT_EQ(code->GetTitle(), "window.document");
  EXPECT_EQ(code->GetInsertList()->ToStringArray(),
            (std::vector<std::string>{"childElementCount", "title", "URL", "activeElement", "Body", "open",
                                      "alinkColor"}));
  // The image number is the kind. A function entry opens the markup twice and shows the name with
  // its parameters, while the others show the name and then the type.
  EXPECT_EQ(code->GetItemList()->ToStringArray(),
            (std::vector<std::string>{
                "\\image{1} childElementCount : " + B + "number" + P,
                "\\image{1} title : " + B + "string" + P,
                "\\image{1} URL : " + B + "string" + P,
                "\\image{2} activeElement : " + B + "object" + P,
                "\\image{2} Body : " + B + "object" + P,
                "\\image{3} " + B + B + "function" + P + " open()" + P,
                "\\image{4} alinkColor : " + B + "undefined" + P,
            }));
  // One value per entry, in the sorted order. The quote within "it's" is doubled, and the
  // function's value starts behind its brackets.
  EXPECT_EQ(m->GetValueList()->ToStringArray(),
            (std::vector<std::string>{"1", "'it''s'", "'file:///page.htm'", "[object HTMLElement]",
                                      "[object HTMLBodyElement]", " { [native code] }", "undefined"}));
  // A function without parameters is no parameter hint.
  EXPECT_EQ(m->GetLookupList()->GetCount(), 0);

  // The highlighted entry's value goes to the hint handler.
  std::vector<std::string> hints;
  // The value argument arrives empty here and the text of the entry as the hint, which gives "[]"
  // in front of it. The list has entries 0 to 6, so index 1 is "title" and 7 reports nothing.
  m->SetOnShowHint([&](rtl::TObject*, const std::string& value, const std::string& hint) {
    hints.push_back("[" + value + "]" + hint);
  });
  code->SetSelectedIndex(1);
  code->SetSelectedIndex(7);  // past the entries: no hint
  EXPECT_EQ(hints, std::vector<std::string>{"[]'it''s'"});
}

TEST(JSEditorCompletion, AnUnknownTailFallsBackAndPlaceholdersBecomeSelectors) {
  TBrowserDouble browser;
  browser.Page["window.document"] = Props({{"body", "object", "[object HTMLBodyElement]"}});
  auto m = Editor("x = document.bo", {16, 1});
  m->SetBrowser(&browser);
  ASSERT_TRUE(m->GetCodeProposal()->Activate());
  // The whole expression is asked first; when the answer is empty, the last segment is dropped and
  // the rest asked again. The dropped "bo" stays as the current string that the list is searched
  // by.
  EXPECT_EQ(browser.Asked, (std::vector<std::string>{"window.document.bo", "window.document"}));
  EXPECT_EQ(m->GetCodeProposal()->GetTitle(), "window.document");
  EXPECT_EQ(m->GetCodeProposal()->GetCurrentString(), "bo");

  // Choosing replaces the word being typed.
  m->GetCodeProposal()->Choose(0);
  EXPECT_EQ(m->GetText(), "x = document.body");
  EXPECT_FALSE(m->GetCodeProposal()->GetActive());

  // Nothing known at all, down to "window": nothing is shown.
  browser.Asked.clear();
  // The trailing dot adds no empty segment to the question. "window" itself is the last one asked,
  // and as it is unknown too, activation reports false.
  auto n = Editor("zz.yy.", {7, 1});
  n->SetBrowser(&browser);
  EXPECT_FALSE(n->GetCodeProposal()->Activate());
  EXPECT_EQ(browser.Asked, (std::vector<std::string>{"window.zz.yy", "window.zz", "window"}));

  // Without a browser nothing is asked.
  auto none = Editor("document.", {10, 1});
  EXPECT_FALSE(none->GetCodeProposal()->Activate());
}

// Covers function texts that don't look like a declaration: too short, without brackets or empty.
// They still get an entry, but with no name or parameters in it. Leading white space before
// "function" is skipped, and an empty type is sorted with kind 1.
TEST(JSEditorCompletion, FunctionValuesOfAnyLengthListWithoutFailing) {
  TBrowserDouble browser;
  browser.Page["window"] = Props({{"named", "function", "\n  function named(a, b) { return a; }"},
                                  {"anon", "function", "function (x, y, z) {}"},
                                  {"tiny", "function", "f()"},
                                  {"bare", "function", "x"},
                                  {"empty", "function", ""},
                                  {"nothing", "", ""}});
  auto m = Editor("", {1, 1});
  m->SetBrowser(&browser);
  ASSERT_TRUE(m->GetCodeProposal()->Activate());
  EXPECT_EQ(m->GetCodeProposal()->GetInsertList()->ToStringArray(),
            (std::vector<std::string>{"nothing", "anon", "bare", "empty", "named", "tiny"}));
  EXPECT_EQ(m->GetCodeProposal()->GetItemList()->ToStringArray(),
            (std::vector<std::string>{"\\image{1} nothing : " + B + P,
                                      "\\image{3} anon : " + B + "function(x, y, z)" + P,
                                      "\\image{3} " + B + B + "function" + P + " " + P,
                                      "\\image{3} " + B + B + "function" + P + " " + P,
                                      "\\image{3} " + B + B + "function" + P + " named(a, b)" + P,
                                      "\\image{3} " + B + B + "function" + P + " " + P}));
  // Functions with parameters are listed in the page's order, not the sorted one, which puts
  // "named" before "anon".
  EXPECT_EQ(m->GetLookupList()->GetText(), "named=a, b\r\nanon=x, y, z\r\n");
}

TEST(JSEditorParams, TheArgumentIndexOfTheCallTheCaretIsIn) {
  TBrowserDouble browser;
  browser.Page["window"] = Props({{"named", "function", "function named(a, b, c) {}"},
                                  {"plain", "function", "function plain() {}"}});
  // Completing on an empty text asks for "window" and fills the list of known functions. The
  // parameter hints below look names up there, so this activation has to come first.
  auto m = Editor("", {1, 1});
  m->SetBrowser(&browser);
  ASSERT_TRUE(m->GetCodeProposal()->Activate());
  TZQCompletionProposal* params = m->GetParamsProposal();

  struct Case {
    const char* Line;
    bool Shown;
    int Index;
  };
  const Case cases[] = {
      {"named(1, g(2, 3), ", true, 2},
      {"NAMED(1, ", true, 1},
      {"x = named (", true, 0},
      {"named(1, 2", true, 1},
      {"plain(", false, 0},
      {"nothing(1, ", false, 0},
      {"named(a) + 1", false, 0},
      {"\xC3\xA9t\xC3\xA9(named(1, ", true, 1},
  };
  // In "named(1, g(2, 3), " the comma inside g(...) isn't counted, so two remain and the index is
  // 2. Names match without regard to case, and a blank may stand before the bracket. A closed
  // call, an unknown name or a function without parameters shows nothing.
  for (const auto& c : cases) {
    m->SetText(c.Line);
    m->SetCaretXY({1000, 1});
    EXPECT_EQ(params->Activate(), c.Shown) << c.Line;
    if (c.Shown) {
      EXPECT_EQ(params->GetParameterIndex(), c.Index) << c.Line;
      EXPECT_EQ(params->GetItemList()->ToStringArray(), std::vector<std::string>{"a, b, c"}) << c.Line;
    } else {
      // A refused activation also leaves the list empty, so no hint of the previous case remains.
      EXPECT_EQ(params->GetItemList()->GetCount(), 0) << c.Line;
    }
  }
}

TEST(JSEditorParams, AChoiceEndingInBracketsPutsTheCaretBetweenThemAndOpensTheHint) {
  TBrowserDouble browser;
  browser.Page["window"] = Props({{"focus", "function", "function focus(options) {}"}});
  auto m = Editor("x.fo", {5, 1});
  m->SetBrowser(&browser);
  ASSERT_TRUE(m->GetCodeProposal()->Activate());
  // The page offers plain "focus"; the insert text is replaced to get a choice that ends in
  // brackets.
  m->GetCodeProposal()->GetInsertList()->Put(0, "focus()");
  m->GetCodeProposal()->Choose(0);
  EXPECT_EQ(m->GetText(), "x.focus()");
  // "x.focus(" is 8 characters long, so column 9 lies between the brackets. From there the hint
  // opens by itself, with the function's single parameter at index 0.
  EXPECT_EQ(m->GetCaretXY(), (TBufferCoord{9, 1}));
  EXPECT_TRUE(m->GetParamsProposal()->GetActive());
  EXPECT_EQ(m->GetParamsProposal()->GetItemList()->ToStringArray(), std::vector<std::string>{"options"});
  EXPECT_EQ(m->GetParamsProposal()->GetParameterIndex(), 0);
}

TEST(JSEditorMemo, TheBrowserIsDroppedWhenItsComponentGoes) {
  auto m = Editor("", {1, 1});
  // Made with new because Free deletes it. The test frees it while the memo still refers to it;
  // the memo must then forget its pointer, and completion must refuse as if no browser had been
  // set.
  auto* browser = new TBrowserDouble();
  m->SetBrowser(browser);
  browser->Free();
  EXPECT_EQ(m->GetBrowser(), nullptr);
  EXPECT_FALSE(m->GetCodeProposal()->Activate());
}

TEST(JSEditorMemo, ProposalSettingsAndHighlighterData) {
  auto m = Editor("", {1, 1});
  TZQCompletionProposal* code = m->GetCodeProposal();
  TZQCompletionProposal* params = m->GetParamsProposal();
  EXPECT_EQ(code->GetTriggerChars(), ".");
  EXPECT_EQ(params->GetTriggerChars(), "(");
  EXPECT_EQ(code->GetEndOfTokenChr(), "()[]. ");
  EXPECT_EQ(vcl::ShortCutToText(code->GetShortCut()), "Ctrl+Space");
  EXPECT_EQ(vcl::ShortCutToText(params->GetShortCut()), "Shift+Ctrl+Space");
  EXPECT_EQ(params->GetTimerInterval(), 1200);
  EXPECT_EQ(code->GetImages()->GetCount(), 5);
  // Colours are written blue, green, red: 0x7F7FFF is a light red, 0x008000 green, 0x800000 navy
  // and 0xFF0000 blue.
  EXPECT_EQ(m->GetErrorBackground(), 0x7F7FFF);

  m->ScriptChangeSyntaxType(nullptr, "jscript");
  ASSERT_NE(m->GetHighlighter(), nullptr);
  EXPECT_EQ(m->GetHighlighter()->CommentAttri.Foreground, 0x008000);
  EXPECT_EQ(m->GetHighlighter()->ReservedWordAttri.Foreground, 0x800000);
  EXPECT_EQ(m->GetHighlighter()->StringAttri.Foreground, 0xFF0000);
  // A syntax other than the script's takes the highlighter away again, so callers must expect
  // null.
  m->ScriptChangeSyntaxType(nullptr, "Pascal");
  EXPECT_EQ(m->GetHighlighter(), nullptr);

  // The gutter moves the caret unless a handler takes the click.
  m->SetText("a\r\nb\r\nc");
  m->DoOnGutterClick(1, 5, 2 * TIWZQJSSyncMemo::LineHeight + 3);
  EXPECT_EQ(m->GetCaretXY(), (TBufferCoord{1, 3}));
}

namespace {

// A form with named HTML components, a frame, an unnamed control and a
// container that is no HTML component holding one.
struct TDesignedForm {
  // Declared before the form and destroyed after the destructor's body has run, so the session
  // outlives the form built on it.
  iw::TIWApplication Session{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "test",
                             "127.0.0.1"};
  iw::TIWAppForm* Form;
  iw::TIWButton* Button1;
  TDesignedForm() {
    iw::gSetWebApplicationThreadVar(&Session);
    Form = rtl::Create<iw::TIWAppForm>(Session);
    // The first argument is the owner, the second the parent. The form owns all the controls,
    // while the parent decides where they stand in the tree.
    Button1 = vcl::CreateChild<iw::TIWButton>(Form, Form, "Button1");
    auto* region = vcl::CreateChild<iw::TIWRegion>(Form, Form, "Region1");
    vcl::CreateChild<iw::TIWEdit>(Form, region, "Edit1");
    vcl::CreateChild<iw::TIWButton>(Form, region, "");
    auto* panel = vcl::CreateChild<vcl::TPanel>(Form, Form, "Panel1");
    vcl::CreateChild<iw::TIWButton>(Form, panel, "Hidden1");
    auto* frame = vcl::CreateChild<iw::TIWFrame>(Form, Form, "Frame1");
    vcl::CreateChild<iw::TIWLabel>(Form, frame, "Label1");
  }
  ~TDesignedForm() {
    // The form is freed while its session is still the thread's application; that is cleared last.
    Form->Free();
    iw::gSetWebApplicationThreadVar(nullptr);
  }
};

// Two blanks of indentation per level turn the tree into lines that can be compared, with children
// right after their parent.
std::vector<std::string> TreeLines(vcl::TTreeView* ATree) {
  std::vector<std::string> out;
  for (vcl::TTreeNode* n : ATree->GetItems()->AllNodes())
    out.push_back(std::string(static_cast<std::size_t>(n->GetLevel()) * 2, ' ') + n->GetText());
  return out;
}

}  // namespace

TEST(JSEditorForm, TheTreeHoldsNamedFramesAndHtmlComponentsOnly) {
  // Declared before the editor form, so it is destroyed after it, and the tree's nodes don't
  // outlast the components they point to.
  TDesignedForm designed;
  std::unique_ptr<TJSEditorForm> form(rtl::Create<TJSEditorForm>(nullptr));
  EXPECT_EQ(GetRootForm(designed.Button1), designed.Form);
  EXPECT_EQ(GetRootFrame(designed.Button1), nullptr);
  form->SetFuncOwner(designed.Button1);
  // The unnamed button is left out. So is Panel1, which is no HTML component, and with it Hidden1:
  // the tree isn't continued below a container that is left out.
  EXPECT_EQ(TreeLines(form->tvComponents),
            (std::vector<std::string>{"Button1", "Region1", "  Edit1", "Frame1", "  Label1"}));
  EXPECT_EQ(form->tvComponents->GetItems()->GetItem(0)->GetData(), designed.Button1);

  // A function owner that is no control leaves the tree as it was.
  rtl::TComponent plain(nullptr);
  // The new owner is stored all the same, but the tree keeps its five nodes.
  form->SetFuncOwner(&plain);
  EXPECT_EQ(form->tvComponents->GetItems()->GetCount(), 5);
  EXPECT_EQ(form->GetFuncOwner(), &plain);
}

TEST(JSEditorForm, ADroppedNodeReplacesTheSelectionWithItsPlaceholderAndSelectsIt) {
  TDesignedForm designed;
  std::unique_ptr<TJSEditorForm> form(rtl::Create<TJSEditorForm>(nullptr));
  form->SetBounds(0, 0, 649, 289);
  form->SetFuncOwner(designed.Button1);
  TIWZQJSSyncMemo* memo = form->memJavaScript;
  form->SetScript("function f() {\r\n  $(\"#x\").hide();\r\n}");
  form->tvComponents->SetSelection(0);  // Button1
  // The points are in the memo's pixels: cellX is 4 pixels into the first text column, behind the
  // gutter, and line2 is 2 pixels into the second row.
  const int cellX = TIWZQJSSyncMemo::GutterWidth + 4, line2 = TIWZQJSSyncMemo::LineHeight + 2;

  // Onto a selection: "$(\"#x\")" on line 2 becomes the placeholder.
  memo->SetSel(memo->RowColToCharIndex({3, 2}), memo->RowColToCharIndex({10, 2}));
  // Columns 3 to 9 hold the seven characters; the end position {10, 2} is exclusive. The drop at
  // column 5 falls inside this selection, so the whole of it is replaced.
  ASSERT_EQ(memo->GetSelText(), "$(\"#x\")");
  EXPECT_TRUE(vcl::DragTo(form->tvComponents, memo, cellX + 4 * TIWZQJSSyncMemo::CharWidth, line2));
  EXPECT_EQ(form->GetScript(), "function f() {\r\n  <#Button1#>.hide();\r\n}");
  EXPECT_EQ(memo->GetSelText(), "<#Button1#>");

  // Elsewhere: inserted at the drop point, and selected.
  memo->SetCaretXY({1, 1});
  // Moving the caret has cleared the selection, so the text goes in where the mouse is: at the
  // start of row 3, before the closing brace.
  ASSERT_TRUE(vcl::DragTo(form->tvComponents, memo, cellX, 2 * TIWZQJSSyncMemo::LineHeight + 2));
  EXPECT_EQ(form->GetScript(), "function f() {\r\n  <#Button1#>.hide();\r\n<#Button1#>}");
  EXPECT_EQ(memo->GetSelText(), "<#Button1#>");

  // Only tree nodes are accepted, and only a selected one is dropped.
  EXPECT_FALSE(vcl::DragTo(form->btOk, memo, cellX, line2));
  form->tvComponents->SetSelected(nullptr);
  // The drag is still accepted, since it comes from the tree, but without a selected node the text
  // stays unchanged.
  EXPECT_TRUE(vcl::DragTo(form->tvComponents, memo, cellX, line2));
  EXPECT_EQ(form->GetScript(), "function f() {\r\n  <#Button1#>.hide();\r\n<#Button1#>}");
}

// Run for both answers: the form keeps the typed text even after Cancel, so it is up to the caller
// to read the script or leave it.
TEST(JSEditorForm, ShownWithTheCaretOnTheBodyAndFreedOnceByItsCaller) {
  for (vcl::TModalResult answer : {vcl::mrOk, vcl::mrCancel}) {
    std::unique_ptr<TJSEditorForm> form(rtl::Create<TJSEditorForm>(nullptr));
    form->SetBounds(0, 0, 649, 289);
    form->SetScript("function(event, ui) {\r\n  \r\n}");
    TBufferCoord shownAt;
    // The handler runs in place of the modal loop, when ShowModal has already prepared the form,
    // so it can see the caret and type like a user.
    auto previous = vcl::SetShowModalHandler([&](vcl::TForm* f) {
      auto* ef = static_cast<TJSEditorForm*>(f);
      shownAt = ef->memJavaScript->GetCaretXY();
      ef->memJavaScript->InsertAsTyped("alert(1);");
      return answer;
    });
    EXPECT_EQ(form->ShowModal(), answer);
    // The previous handler is put back before the checks, so it is restored even if one of them
    // fails.
    vcl::SetShowModalHandler(previous);
    // The caret stands behind the two blanks of the empty body line, which is why the typed text
    // lands there already indented.
    EXPECT_EQ(shownAt, (TBufferCoord{3, 2}));
    EXPECT_TRUE(form->memJavaScript->GetFocused());
    EXPECT_EQ(form->GetScript(), "function(event, ui) {\r\n  alert(1);\r\n}");
    // Starts as caFree so that the change to caHide is visible. A form that freed itself on
    // closing would be freed a second time by its unique_ptr.
    TCloseAction action = caFree;
    form->FormClose(form.get(), action);
    EXPECT_EQ(action, caHide);
  }  // freed here, once, by its one owner
}
