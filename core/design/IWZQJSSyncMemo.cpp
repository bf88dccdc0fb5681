/*
 * A script memo with its own caret, selection and scroll state, and two completion proposals that
 * work on it. The text is UTF-8, but columns and character indexes count code points, with two for
 * each line break. When the code proposal is activated, CodeExecute collects the expression before
 * the caret, ParseList has the browser evaluate it, and ExecJsGetProps fills the proposal's lists
 * from the answer. The same pass stores function parameters in FLookupList, from which
 * ParamsExecute serves the parameter proposal, so parameter hints depend on an earlier property
 * listing.
 */
#include "core/design/IWZQJSSyncMemo.h"

#include <algorithm>
#include <vector>

#include "core/design/IWZQJSEditorForm.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/common/IWZQJQOptionsSupport.h"
#include "platform/classes/Lists.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/vcl/Forms.h"

namespace zq {

RTL_DEFINE_CLASS(TZQCompletionProposal, "IWZQJSSyncMemo") {}
RTL_DEFINE_CLASS(TIWZQJSSyncMemoObj, "IWZQJSSyncMemo") {}
RTL_DEFINE_CLASS(TIWZQJSSyncMemo, "IWZQJSSyncMemo") {
  c.Prop("ErrorBackground", &TIWZQJSSyncMemo::GetErrorBackground, &TIWZQJSSyncMemo::SetErrorBackground)
      .Default(0x7F7FFF);
  c.Prop("OnShowHint", &TIWZQJSSyncMemo::GetOnShowHint, &TIWZQJSSyncMemo::SetOnShowHint);
  c.Prop("FuncOwner", &TIWZQJSSyncMemo::GetFuncOwner, &TIWZQJSSyncMemo::SetFuncOwner);
}

namespace {

constexpr vcl::TShortCut kVkSpace = 0x20;

// One element per code point, so that an offset into the result is a column; byte offsets would
// drift after the first non-ASCII character.
std::u32string ToU32(std::string_view s) {
  std::u32string out;
  for (std::size_t pos = 0; pos < s.size();) out.push_back(rtl::Utf8Next(s, pos));
  return out;
}

std::string ToUtf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) rtl::AppendUtf8(out, c);
  return out;
}

// Characters of a name in a script, for the word the code proposal replaces.
bool IsWordChar(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         c >= 0x80;
}

// Characters of a function name before "(" for parameter hints: digits,
// letters, "_" and the Latin-1 letters.
bool IsIdentChar(char32_t c) {
  // 0xD7 and 0xF7 are the multiplication and division signs, which lie among the Latin-1 letters.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

// The characters an expression before the caret is made of.
bool IsExpressionChar(char32_t c) {
  // "#", "<" and ">" are included so that a placeholder such as "<#Edit1#>" is read as part of the
  // expression.
  return c == '#' || c == '$' || c == '<' || c == '>' || c == '_' || (c >= '0' && c <= '9') ||
         (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The property script without its last line, made once.
const std::vector<std::string>& PropsScriptLines() {
  // Each property is written as name, character 1, type, character 1, value, character 2.
  // ExecJsGetProps splits the answer at these same characters, so both must change together.
  static const std::vector<std::string> lines = {
      "function getObjProps(obj) {",
      "  var ret = \"\";",
      "  for (p in obj) {",
      "    l = p + String.fromCharCode(1) + typeof(obj[p]);",
      "    l = l + String.fromCharCode(1) + obj[p];",
      "    ret = ret + l + String.fromCharCode(2);",
      "  }",
      "  return ret;",
      "}",
  };
  return lines;
}

// Marks for the proposal's formatted items: kBold starts a new column in bold navy, kPlain goes
// back to plain black.
const char* const kBold = "\\column{}\\style{+B}\\color{clNavy}";
const char* const kPlain = "\\style{-B}\\color{clBlack}";

// The text between the first "(" and the last character.
std::string ParameterText(const std::string& AFunction) {
  // "function(a, b)" gives "a, b" and "function()" gives "". The last character is dropped unseen,
  // so the caller first cuts the text behind its closing parenthesis.
  const auto open = AFunction.find('(');
  if (open == std::string::npos || open + 1 >= AFunction.size()) return {};
  return AFunction.substr(open + 1, AFunction.size() - 1 - (open + 1));
}

}  // namespace

// ---------------------------------------------------------------------------
// TZQCompletionProposal

TZQCompletionProposal::TZQCompletionProposal(rtl::TComponent* AOwner) : rtl::TComponent(AOwner) {}

// Reports the index even when it has not changed; this is how the memo learns which value to show
// as a hint.
void TZQCompletionProposal::SetSelectedIndex(int AIndex) {
  FSelectedIndex = AIndex;
  if (OnChange) OnChange(this, AIndex);
}

// Lets OnExecute fill the lists, then reads the word before the caret and selects the first entry
// that fits it. False means no editor, a handler that refused, or an empty item list.
bool TZQCompletionProposal::Activate() {
  FActive = false;
  if (!FEditor) return false;
  const TBufferCoord caret = FEditor->GetCaretXY();
  const vcl::TPoint p = FEditor->RowColumnToPixels(caret);
  // The point lies one line below the caret; GetCompletionList counts on this and goes back up a
  // line.
  int x = p.X, y = p.Y + TIWZQJSSyncMemo::LineHeight;
  std::string input;
  bool can = true;
  if (OnExecute) OnExecute(FKind, this, input, x, y, can);
  // The word being typed: what the list is matched against and a choice replaces.
  const std::u32string line = ToU32(caret.Line <= FEditor->GetLines()->GetCount()
                                        ? FEditor->GetLines()->Get(caret.Line - 1)
                                        : std::string());
  // Read after OnExecute, because ExecJsGetProps clears the current string. Only text left of the
  // caret counts: with the caret behind "window.docu" the word is "docu".
  std::size_t end = std::min<std::size_t>(static_cast<std::size_t>(caret.Char - 1), line.size()), start = end;
  while (start > 0 && IsWordChar(line[start - 1])) --start;
  FCurrentString = ToUtf8(line.substr(start, end - start));
  FActive = can && FItemList.GetCount() > 0;
  if (!FActive) return false;
  // Stays 0 when no entry starts with the word. The comparison is case-sensitive, and an empty
  // word fits the first entry.
  int first = 0;
  if (FKind == ctCode)
    for (int i = 0; i < FInsertList.GetCount(); ++i)
      if (FInsertList.Get(i).rfind(FCurrentString, 0) == 0) {
        first = i;
        break;
      }
  SetSelectedIndex(first);
  return true;
}

void TZQCompletionProposal::Choose(int AIndex) {
  // The item list holds display text with formatting marks, so with scoUseInsertList the plain
  // name at the same index is inserted instead.
  rtl::TStringList& source = FOptions.Contains(scoUseInsertList) ? FInsertList : FItemList;
  if (AIndex < 0 || AIndex >= source.GetCount()) rtl::RaiseListIndexError(AIndex);
  const std::string value = source.Get(AIndex);
  if (FEditor) {
    const int caret = FEditor->RowColToCharIndex(FEditor->GetCaretXY());
    // Selects the typed word so that the insertion replaces it: with the caret at index 11 and
    // "docu" typed, 7 to 11 is selected.
    FEditor->SetSel(caret - static_cast<int>(rtl::CodePointCount(FCurrentString)), caret);
    FEditor->InsertAsTyped(value);
  }
  // Closed before the handler runs, since the handler may open the parameter proposal.
  FActive = false;
  if (OnAfterCodeCompletion) OnAfterCodeCompletion(this, value);
}

// ---------------------------------------------------------------------------
// TIWZQJSSyncMemo: editing

TIWZQJSSyncMemo::TIWZQJSSyncMemo(rtl::TComponent* AOwner) : vcl::TMemo(AOwner) {
  CreateHighlighter();
  SetWantTabs(true);
  SetWordWrap(false);

  FCode = rtl::Create<TZQCompletionProposal>(this);
  FCode->SetEditor(this);
  FCode->SetOptions({scoCaseSensitive, scoTitleIsCentered, scoUseInsertList, scoUsePrettyText, scoUseBuiltInTimer,
                     scoEndCharCompletion, scoCompleteWithTab});
  FCode->SetEndOfTokenChr("()[]. ");
  FCode->SetTriggerChars(".");
  // This call also creates the image list, so that ExecJsGetProps later finds the proposal using
  // the memo's own icons.
  FCode->SetImages(GetMainImageList());
  FCode->SetShortCut(vcl::scCtrl | kVkSpace);
  FCode->OnExecute = TZQCompletionProposal::TExecuteEvent(this, &TIWZQJSSyncMemo::CodeExecute);
  FCode->OnAfterCodeCompletion =
      TZQCompletionProposal::TAfterCodeCompletionEvent(this, &TIWZQJSSyncMemo::CodeAfterCodeCompletion);
  FCode->OnChange = TZQCompletionProposal::TChangeEvent(this, &TIWZQJSSyncMemo::CompletionChange);

  FParams = rtl::Create<TZQCompletionProposal>(this);
  FParams->SetEditor(this);
  FParams->SetKind(ctParams);
  FParams->SetOptions({scoCaseSensitive, scoUseInsertList, scoUsePrettyText});
  FParams->SetClBackground(vcl::clInfoBk);
  FParams->SetEndOfTokenChr("()[]. ");
  FParams->SetTriggerChars("(");
  FParams->SetShortCut(vcl::scCtrl | vcl::scShift | kVkSpace);
  FParams->SetTimerInterval(1200);
  FParams->OnExecute = TZQCompletionProposal::TExecuteEvent(this, &TIWZQJSSyncMemo::ParamsExecute);
}

// Ends the free notification held with the browser's component, which may outlive the memo.
TIWZQJSSyncMemo::~TIWZQJSSyncMemo() { SetBrowser(nullptr); }

// Lines count from 1; a number outside the text gives an empty line, which callers use instead of
// a range check of their own.
std::u32string TIWZQJSSyncMemo::Line(int ALine) const {
  auto* lines = const_cast<TIWZQJSSyncMemo*>(this)->GetLines();
  if (ALine < 1 || ALine > lines->GetCount()) return {};
  return ToU32(lines->Get(ALine - 1));
}

void TIWZQJSSyncMemo::TextChanged() {
  inherited::TextChanged();
  // InsertAsTyped sets the flag around its own SetText and places the caret itself afterwards.
  if (FEditing) return;
  // Text set from outside: the caret starts over.
  FCaret = {};
  FSelStart = FSelEnd = 0;
  FTopLine = 1;
}

void TIWZQJSSyncMemo::SetCaretXY(TBufferCoord APos) {
  // At least 1, so that an empty text still has a valid range to clamp to.
  const int count = std::max(1, GetLines()->GetCount());
  APos.Line = std::clamp(APos.Line, 1, count);
  // The line is clamped first because the column's limit depends on it. The column may be one past
  // the last character: "abc" allows 1 to 4.
  APos.Char = std::clamp(APos.Char, 1, static_cast<int>(Line(APos.Line).size()) + 1);
  FCaret = APos;
  // Setting the caret this way drops any selection; SetSel and ComputeCaret set FCaret directly to
  // avoid that.
  FSelStart = FSelEnd = RowColToCharIndex(APos);
  ScrollToCaret();
}

// At least 1: with 0, ScrollToCaret would put the top line below the caret.
int TIWZQJSSyncMemo::VisibleLines() const { return std::max(1, GetClientHeight() / LineHeight); }

void TIWZQJSSyncMemo::ScrollToCaret() {
  if (FCaret.Line < FTopLine) FTopLine = FCaret.Line;
  if (FCaret.Line >= FTopLine + VisibleLines()) FTopLine = FCaret.Line - VisibleLines() + 1;
}

int TIWZQJSSyncMemo::RowColToCharIndex(TBufferCoord APos) const {
  int index = 0;
  for (int l = 1; l < APos.Line && l <= const_cast<TIWZQJSSyncMemo*>(this)->GetLines()->GetCount(); ++l)
    index += static_cast<int>(Line(l).size()) + 2;
  return index + APos.Char - 1;
}

TBufferCoord TIWZQJSSyncMemo::CharIndexToRowCol(int AIndex) const {
  const int count = const_cast<TIWZQJSSyncMemo*>(this)->GetLines()->GetCount();
  int rest = std::max(0, AIndex);
  for (int l = 1; l <= count; ++l) {
    const int len = static_cast<int>(Line(l).size());
    if (rest <= len || l == count) return {std::min(rest, len) + 1, l};
    rest -= len + 2;
  }
  return {};
}

std::string TIWZQJSSyncMemo::GetSelText() const {
  if (!SelAvail()) return {};
  const std::u32string text = ToU32(GetText());
  // The start is limited to the text's length because substr throws beyond it; an excess length is
  // cut by substr itself.
  const auto start = std::min<std::size_t>(static_cast<std::size_t>(FSelStart), text.size());
  return ToUtf8(text.substr(start, static_cast<std::size_t>(FSelEnd - FSelStart)));
}

void TIWZQJSSyncMemo::SetSel(int AStart, int AEnd) {
  const int length = static_cast<int>(ToU32(GetText()).size());
  AStart = std::clamp(AStart, 0, length);
  // The end is never before the start, so a reversed pair such as 8 and 3 gives an empty selection
  // at 8. The caret goes to the end.
  AEnd = std::clamp(AEnd, AStart, length);
  FCaret = CharIndexToRowCol(AEnd);
  FSelStart = AStart;
  FSelEnd = AEnd;
  ScrollToCaret();
}

// Replaces the selection, or inserts at the caret when there is none. The whole text is rebuilt
// and set again, then the caret is placed behind the inserted part.
void TIWZQJSSyncMemo::InsertAsTyped(const std::string& AText) {
  std::u32string text = ToU32(GetText());
  int at = SelAvail() ? FSelStart : RowColToCharIndex(FCaret);
  at = std::clamp(at, 0, static_cast<int>(text.size()));
  if (SelAvail()) text.erase(static_cast<std::size_t>(FSelStart), static_cast<std::size_t>(FSelEnd - FSelStart));
  // Line breaks typed in are the editor's own (CR LF).
  std::u32string typed;
  const std::u32string in = ToU32(AText);
  for (std::size_t i = 0; i < in.size(); ++i) {
    // CR LF, a lone CR and a lone LF each become one CR LF, which keeps the rule of two characters
    // per line break that the index functions use.
    if (in[i] == '\r' || in[i] == '\n') {
      typed += U"\r\n";
      if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') ++i;
    } else {
      typed.push_back(in[i]);
    }
  }
  text.insert(static_cast<std::size_t>(at), typed);
  FEditing = true;
  SetText(ToUtf8(text));
  FEditing = false;
  // Uses the converted length: "a", LF, "b" typed at index 5 takes 4 characters and leaves the
  // caret at 9.
  const int caret = at + static_cast<int>(typed.size());
  FCaret = CharIndexToRowCol(caret);
  FSelStart = FSelEnd = caret;
  ScrollToCaret();
}

// Relative to the top visible line, so a position scrolled out above has a negative Y.
vcl::TPoint TIWZQJSSyncMemo::RowColumnToPixels(TBufferCoord APos) const {
  return {GutterWidth + (APos.Char - 1) * CharWidth, (APos.Line - FTopLine) * LineHeight};
}

TBufferCoord TIWZQJSSyncMemo::PixelsToRowColumn(int X, int Y) const {
  const int column = X < GutterWidth ? 1 : (X - GutterWidth) / CharWidth + 1;
  const int row = (Y < 0 ? 0 : Y / LineHeight) + FTopLine;
  return {column, row};
}

// True only when the point is on a line, at most one column past its end. APos is filled in either
// case.
bool TIWZQJSSyncMemo::GetPositionOfMouse(int X, int Y, TBufferCoord& APos) const {
  APos = PixelsToRowColumn(X, Y);
  const int count = const_cast<TIWZQJSSyncMemo*>(this)->GetLines()->GetCount();
  if (APos.Line > std::max(1, count)) return false;
  return APos.Char <= static_cast<int>(Line(APos.Line).size()) + 1;
}

void TIWZQJSSyncMemo::ComputeCaret(int X, int Y) {
  TBufferCoord at;
  // A point outside the text leaves the caret where it was.
  if (!GetPositionOfMouse(X, Y, at)) return;
  FCaret = at;
  ScrollToCaret();
}

// ---------------------------------------------------------------------------
// Settings, errors, highlighter, icons

void TIWZQJSSyncMemo::SetFuncOwner(rtl::TComponent* AValue) {
  // The old owner's notification is withdrawn before the new one is asked for, so that setting the
  // same component twice still leaves it registered.
  if (FFuncOwner) FFuncOwner->RemoveFreeNotification(this);
  FFuncOwner = AValue;
  if (AValue) AValue->FreeNotification(this);
}

void TIWZQJSSyncMemo::SetBrowser(IIWZQJQWebBrowser* AValue) {
  if (FBrowserComponent) FBrowserComponent->RemoveFreeNotification(this);
  FBrowser = AValue;
  // The browser is known by an interface; its component is kept as well because free notifications
  // are made with components.
  FBrowserComponent = AValue ? AValue->GetImplComponent() : nullptr;
  if (FBrowserComponent) FBrowserComponent->FreeNotification(this);
}

void TIWZQJSSyncMemo::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  inherited::Notification(AComponent, AOperation);
  if (AOperation != rtl::opRemove) return;
  // Separate checks rather than a chain, since one component may fill more than one of these
  // roles.
  if (AComponent == FBrowserComponent) {
    FBrowser = nullptr;
    FBrowserComponent = nullptr;
  }
  if (AComponent == FFuncOwner) FFuncOwner = nullptr;
  if (AComponent == FMainImageList) FMainImageList = nullptr;
}

void TIWZQJSSyncMemo::ShowError(const std::string& AMessage, TBufferCoord APos) {
  // The caret is moved only after the message has been closed.
  vcl::MessageDlg(AMessage, vcl::mtError, {vcl::mbOK});
  SetCaretXY(APos);
}

void TIWZQJSSyncMemo::CreateHighlighter() { FHighlighter = std::make_unique<TZQJScriptHighlighter>(); }

void TIWZQJSSyncMemo::ScriptChangeSyntaxType(rtl::TObject*, const std::string& ASyntax) {
  // A syntax other than JScript, compared without regard to case, leaves the memo without a
  // highlighter.
  FHighlighter.reset();
  if (!rtl::SameText(ASyntax, "JScript")) return;
  CreateHighlighter();
  // Colours have blue in the high byte and red in the low one: comments are green, reserved words
  // dark blue, numbers and strings blue.
  FHighlighter->CommentAttri.Foreground = 0x008000;
  FHighlighter->ReservedWordAttri.Foreground = 0x800000;
  FHighlighter->NumberAttri.Foreground = 0xFF0000;
  FHighlighter->StringAttri.Foreground = 0xFF0000;
}

// Made on first use and owned by the memo. The order of the table fixes the image numbers: method
// 0, property 1, object 2, function 3, undefined 4. ExecJsGetProps writes these numbers into its
// items, so the order must not change.
vcl::TCustomImageList* TIWZQJSSyncMemo::GetMainImageList() {
  if (FMainImageList) return FMainImageList;
  FMainImageList = rtl::Create<vcl::TImageList>(this);
  FMainImageList->SetWidth(16);
  FMainImageList->SetHeight(16);
  // method, property, object, function, undefined: a resource of that name
  // when the program has one, else a swatch of the kind's colour.
  struct Icon {
    const char* Name;
    vcl::TColor Colour;
  };
  static constexpr Icon icons[] = {
      {"method", vcl::clPurple}, {"property", vcl::clTeal}, {"object", vcl::clOlive},
      {"function", vcl::clNavy}, {"undefined", vcl::clGray}};
  for (const Icon& icon : icons) {
    // The count tells whether the resource gave an image. A failed load is swallowed and replaced
    // by a swatch, because a missing image would shift the numbers of those after it.
    const int before = FMainImageList->GetCount();
    try {
      FMainImageList->ResourceLoad(vcl::RT_BITMAP, icon.Name, vcl::clFuchsia);
    } catch (const rtl::Exception&) {
    }
    if (FMainImageList->GetCount() > before) continue;
    vcl::TBitmap swatch;
    swatch.SetSize(16, 16);
    swatch.GetCanvas().Brush().SetColor(icon.Colour);
    swatch.GetCanvas().FillRect(vcl::Rect(2, 2, 14, 14));
    FMainImageList->Add(swatch, nullptr);
  }
  return FMainImageList;
}

void TIWZQJSSyncMemo::DoOnGutterClick(int AButton, int X, int Y) {
  const TBufferCoord at = PixelsToRowColumn(X, Y);
  // A handler takes the place of the default, which puts the caret at the start of the clicked
  // line.
  if (FOnGutterClick) {
    FOnGutterClick(this, AButton, X, Y, at.Line);
    return;
  }
  SetCaretXY({1, at.Line});
}

// ---------------------------------------------------------------------------
// Completion

void TIWZQJSSyncMemo::GetCompletionList(TBufferCoord APos, rtl::TStrings* AList) {
  // The proposal stands one line below the caret: one up and one left is the
  // character left of the caret.
  int line = APos.Line - 1;
  int column = APos.Char - 1;
  // The list gets its first entry before any return, so ParseList sees at least one part; an empty
  // one stands for "window" there.
  AList->Add("");
  int current = 0;
  std::u32string text = Line(line);
  if (line < 1 || line > GetLines()->GetCount() || text.empty() || column < 1 ||
      column > static_cast<int>(text.size()))
    return;
  // Filled from right to left, so segment 0 is the part nearest the caret; ParseList turns the
  // order round. "document.body" gives "body", "document".
  std::vector<std::u32string> segments(1);
  auto at = [&](int i) { return text[static_cast<std::size_t>(i - 1)]; };
  int i = column;
  while (i >= 1 && (at(i) == ' ' || at(i) == '\t')) --i;
  // One dot at the caret is dropped, so that "document." asks for the members of document and does
  // not start with an empty part.
  if (i >= 1 && at(i) == '.') --i;
  int parens = 0, brackets = 0;
  while (true) {
    if (i < 1) {
      // A call spread over lines: go on at the end of the line above.
      if (parens > 0 && line > 1) {
        text = Line(--line);
        i = static_cast<int>(text.size());
        continue;
      }
      break;
    }
    const char32_t ch = at(i);
    const bool nested = parens != 0 || brackets != 0;
    if (IsExpressionChar(ch)) {
      segments[static_cast<std::size_t>(current)].insert(0, 1, ch);
    } else if (ch == '(' || ch == ')' || ch == '[' || ch == ']') {
      segments[static_cast<std::size_t>(current)].insert(0, 1, ch);
      if (ch == '(') --parens;
      if (ch == ')') ++parens;
      if (ch == '[') --brackets;
      if (ch == ']') ++brackets;
    } else if (ch == '.') {
      // A dot inside parentheses or brackets belongs to an argument or index and starts no new
      // segment.
      if (!nested) {
        segments.emplace_back();
        current = static_cast<int>(segments.size()) - 1;
      }
    } else if (!nested) {
      // Outside parentheses and brackets, a character that cannot be in an expression, such as a
      // blank or "=", ends the scan.
      break;
    }
    --i;
  }
  AList->Put(0, ToUtf8(segments[0]));
  for (std::size_t s = 1; s < segments.size(); ++s) AList->Add(ToUtf8(segments[s]));
}

void TIWZQJSSyncMemo::ParseList(TBufferCoord, rtl::TStrings* AList) {
  // Leaves the lists as they are when there is no page to ask.
  if (!FBrowser) return;
  FCode->SetTitle("");
  FLookupList.Clear();
  std::vector<std::string> parts = AList->ToStringArray();
  std::reverse(parts.begin(), parts.end());
  if (parts.empty()) parts.emplace_back();
  // Puts "window" in front unless it is there already, so that each try is a full path:
  // "document", "body" becomes "window.document.body".
  if (parts.front() != "window") {
    if (parts.front().empty())
      parts.front() = "window";
    else
      parts.insert(parts.begin(), "window");
  }
  bool rootLooked = false;
  rtl::TComponent* root = nullptr;
  // Tries the longest path first and drops the last part after each empty answer. For
  // "document.bo" the first try usually finds nothing, and "window.document" then lists the
  // members. When every try fails, the lists stay empty.
  while (!parts.empty()) {
    std::string expression;
    for (std::size_t i = 0; i < parts.size(); ++i) expression += (i ? "." : "") + parts[i];
    // The root is looked up once, on the first round, and is the same for the shorter paths.
    if (!rootLooked) {
      root = GetRootForm(FFuncOwner);
      if (!root) root = GetRootFrame(FFuncOwner);
      rootLooked = true;
    }
    if (root) expression = optsupport::ParseScript(expression, root);
    if (ExecJsGetProps(expression)) {
      FCode->SetTitle(expression);
      return;
    }
    parts.pop_back();
  }
}

// The expression is put in unquoted, because the page has to evaluate it: "window" gives the last
// line "ret.value = getObjProps(window);".
std::string TIWZQJSSyncMemo::PropsScript(const std::string& AExpression) {
  std::string script;
  for (const std::string& line : PropsScriptLines()) script += line + "\r\n";
  return script + "ret.value = getObjProps(" + AExpression + ");";
}

bool TIWZQJSSyncMemo::ExecJsGetProps(const std::string& AExpression) {
  // Cleared before the question is asked, so that a failed one leaves no entries of an earlier
  // object behind.
  FCode->SetCurrentString("");
  FCode->GetInsertList()->Clear();
  FCode->GetItemList()->Clear();
  FValueList.Clear();
  FLookupList.Clear();
  const std::string answer = FBrowser ? FBrowser->ExecuteJavaScriptFunc(PropsScript(AExpression)) : std::string();

  struct Entry {
    std::string Key, Name;
    std::unique_ptr<TIWZQJSSyncMemoObj> Obj;
  };
  std::vector<Entry> entries;
  // The image numbers fit the memo's own list only, so entries other than functions get no icon
  // mark when the proposal uses another list.
  const bool icons = FCode->GetImages() == FMainImageList && FMainImageList;
  std::size_t from = 0;
  while (from < answer.size()) {
    std::size_t to = answer.find('\x02', from);
    if (to == std::string::npos) to = answer.size();
    const std::string entry = answer.substr(from, to - from);
    from = to + 1;
    // An empty entry (the answer ends with a separator) is no property.
    if (entry.empty()) continue;
    // Only the first two separators count, so a character 1 within the value stays in it. With no
    // separator the whole entry is the name, and type and value are empty.
    const auto s1 = entry.find('\x01');
    const auto s2 = s1 == std::string::npos ? std::string::npos : entry.find('\x01', s1 + 1);
    const std::string name = entry.substr(0, s1);
    const std::string type = s1 == std::string::npos ? std::string() : entry.substr(s1 + 1, s2 - (s1 + 1));
    std::string value = s2 == std::string::npos ? std::string() : entry.substr(s2 + 1);
    // The kind is both the image number and the first sort key: 1 property, 2 object, 3 function,
    // 4 undefined.
    int kind = 1;
    std::string display, valueText;
    if (type == "function") {
      kind = 3;
      // Control characters and blanks in front are removed so that the cut of 8 characters below
      // falls right behind "function".
      std::size_t lead = 0;
      while (lead < value.size() && static_cast<unsigned char>(value[lead]) <= 32) ++lead;
      value.erase(0, lead);
      // Everything up to the first ")" is the heading, the rest becomes the hint: "function add(a,
      // b) { return a; }" is split before " { return a; }".
      const auto close = value.find(')');
      if (close != std::string::npos) {
        valueText = value.substr(close + 1);
        value.erase(close + 1);
      }
      // Takes "function" off and puts it back with exactly one blank, so the test for an anonymous
      // function below does not depend on the page's spacing.
      std::string function = "function " + rtl::Trim(value.size() > 8 ? value.substr(8) : std::string());
      if (function.rfind("function (", 0) == 0) {
        function.erase(8, 1);  // "function(" for an anonymous function
        const std::string params = ParameterText(function);
        // Stored under the property's name for ParamsExecute. A function without parameters is not
        // stored.
        if (!params.empty()) FLookupList.AddPair(name, params);
        display = std::string("\\image{3} ") + name + " : " + kBold + function + kPlain;
      } else {
        const std::string params = ParameterText(function);
        if (!params.empty()) FLookupList.AddPair(name, params);
        const auto blank = function.find(' ');
        // The mark at the blank goes in before the one at the front, which would otherwise move
        // the blank's position. Only the word "function" ends up bold.
        function.insert(blank == std::string::npos ? function.size() : blank, kPlain);
        function.insert(0, kBold);
        display = std::string("\\image{3} ") + kBold + function + kPlain;
      }
    } else {
      if (type == "object") kind = 2;
      if (type == "undefined") kind = 4;
      // Strings are quoted in the hint, so the text '5' can be told from the number 5.
      valueText = type == "string" ? rtl::QuotedStr(value) : value;
      const std::string icon = icons ? "\\image{" + std::to_string(kind) + "} " : std::string();
      display = icon + name + " : " + kBold + type + kPlain;
    }
    auto obj = std::make_unique<TIWZQJSSyncMemoObj>();
    obj->SetValue(display);
    obj->SetHint(valueText);
    entries.push_back({std::to_string(kind) + "." + name, name, std::move(obj)});
  }
  // Keys such as "1.length" and "3.add" put properties first, then objects, functions and
  // undefined ones, each by name. Names that differ only in case keep the page's order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return rtl::CompareText(a.Key, b.Key) < 0; });
  // The three lists are filled in step, because one index is used for the inserted name, the shown
  // item and the hint.
  for (const Entry& e : entries) {
    FCode->GetInsertList()->Add(e.Name);
    FCode->GetItemList()->Add(e.Obj->GetValue());
    FValueList.Add(e.Obj->GetHint());
  }
  // Any answer at all counts as success and ends ParseList's search.
  return !answer.empty();
}

void TIWZQJSSyncMemo::CodeExecute(TSynCompletionType, rtl::TObject*, std::string&, int& X, int& Y, bool& CanExecute) {
  // The design host has no screen: the editor's client area is where the
  // proposal's point is given.
  if (X < 0 || Y < 0 || X > GetWidth() || Y > GetHeight()) {
    CanExecute = false;
    return;
  }
  const TBufferCoord at = PixelsToRowColumn(X, Y);
  rtl::TStringList list;
  list.SetDelimiter('.');
  list.SetStrictDelimiter(true);
  try {
    // If reading the expression fails, the parts gathered so far are still used.
    GetCompletionList(at, &list);
  } catch (const rtl::Exception&) {
  }
  if (list.GetCount() > 0) ParseList(at, &list);
}

void TIWZQJSSyncMemo::CodeAfterCodeCompletion(rtl::TObject*, const std::string& Value) {
  // A value of two characters or fewer has no name in front of its brackets.
  if (Value.size() <= 2) return;
  const std::string end = Value.substr(Value.size() - 2);
  if (end != "()" && end != "[]") return;
  // The caret stands behind the closing bracket after the insertion; one column back puts it
  // between the two, where the parameter proposal looks for the call.
  SetCaretXY({FCaret.Char - 1, FCaret.Line});
  FParams->Activate();
}

// Scans left from the caret, on the caret's line only, for the "(" of a call whose parameters are
// known, and counts the commas on the way as the argument's index. In "add(1, f(2, 3), " the call
// f is skipped whole, two commas remain, and the index is 2, the third parameter.
void TIWZQJSSyncMemo::ParamsExecute(TSynCompletionType, rtl::TObject*, std::string&, int&, int&, bool& CanExecute) {
  const std::u32string line = Line(FCaret.Line);
  const int length = static_cast<int>(line.size());
  auto at = [&](int i) { return line[static_cast<std::size_t>(i - 1)]; };
  int pos = FCaret.Char - 1 > length ? length : FCaret.Char - 1;
  int argument = 0;
  std::string function;
  bool found = false;
  while (pos > 0 && !found) {
    const char32_t ch = at(pos);
    if (ch == ',') {
      ++argument;
      --pos;
    } else if (ch == ')') {
      // Steps over a finished inner call to its matching "(", so that its commas are not counted.
      // Without a match on this line the scan ends at 0.
      int depth = 0;
      while (pos > 0) {
        if (at(pos) == ')') ++depth;
        if (at(pos) == '(') --depth;
        if (depth == 0) break;
        --pos;
      }
      if (pos > 0) --pos;
    } else if (ch == '(') {
      // Characters between the name and the "(", such as blanks, are passed over.
      int end = pos - 1;
      while (end > 0 && !IsIdentChar(at(end))) --end;
      if (end > 0) {
        int start = end;
        while (start > 1 && IsIdentChar(at(start - 1))) --start;
        std::u32string name = line.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start + 1));
        function = rtl::UpperCase(ToUtf8(name));
        found = FLookupList.IndexOfName(function) >= 0;
      }
      // A name with no stored parameters, or no name at all, does not end the search; it goes on
      // left to an enclosing call.
      if (!found) --pos;
    } else {
      --pos;
    }
  }
  CanExecute = found;
  if (!found) {
    FParams->GetItemList()->Clear();
    // The list no longer holds that function's parameters.
    FParams->SetPreviousToken("");
    return;
  }
  FParams->SetParameterIndex(argument);
  // The list is rebuilt only when the function changes; moving to another argument of the same
  // call changes just the index set above.
  if (function != FParams->GetPreviousToken()) {
    FParams->GetItemList()->Clear();
    FParams->GetItemList()->Add(FLookupList.GetValues(function));
    FParams->SetPreviousToken(function);
  }
}

void TIWZQJSSyncMemo::CompletionChange(rtl::TObject*, int AIndex) {
  // The index is checked because the proposal reports whatever index it was given. The hint is the
  // value, or for a function the text behind its parameter list.
  if (FOnShowHint && AIndex >= 0 && AIndex < FValueList.GetCount()) FOnShowHint(this, "", FValueList.Get(AIndex));
}

}  // namespace zq
