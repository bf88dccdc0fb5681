// The script editor of the design editors: an editor model (lines, caret,
// selection, text typed in) with fixed character cells, so that pixel, display
// and buffer positions convert exactly, and two proposal lists: completion
// of the expression before the caret from the control's live design page, and
// the parameter list of the call the caret is in. Nothing is drawn; the
// proposals keep their formatted item texts as they are made.
#pragma once

#include <memory>
#include <string>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrls.h"

namespace zq {

class IIWZQJQWebBrowser;

/// A text position: character (from 1, in code points) and line (from 1).
struct TBufferCoord {
  int Char = 1;
  int Line = 1;
  bool operator==(const TBufferCoord&) const = default;
};

RTL_ENUM(TSynCompletionType, ctCode, ctHint, ctParams)
RTL_ENUM(TSynCompletionOption, scoCaseSensitive, scoLimitToMatchedText, scoTitleIsCentered, scoUseInsertList,
         scoUsePrettyText, scoUseBuiltInTimer, scoEndCharCompletion, scoCompleteWithTab, scoCompleteWithEnter)
using TSynCompletionOptions = rtl::TSet<TSynCompletionOption>;

class TIWZQJSSyncMemo;

/// A proposal list shown below the caret: item texts (formatted), the texts
/// they insert, a title, and for parameter hints the current parameter.
/// Its trigger characters, short cut and timer are kept as data: the host
/// (or a test) activates it.
class TZQCompletionProposal : public rtl::TComponent {
  RTL_DECLARE_CLASS(TZQCompletionProposal, rtl::TComponent)

 public:
  /// Asked before showing, with the point below the caret (client pixels).
  using TExecuteEvent = rtl::TDelegate<void(TSynCompletionType Kind, rtl::TObject* Sender, std::string& CurrentInput,
                                            int& X, int& Y, bool& CanExecute)>;
  /// Told after a choice was inserted.
  using TAfterCodeCompletionEvent = rtl::TDelegate<void(rtl::TObject* Sender, const std::string& Value)>;
  /// Told when another entry is highlighted.
  using TChangeEvent = rtl::TDelegate<void(rtl::TObject* Sender, int AIndex)>;

  explicit TZQCompletionProposal(rtl::TComponent* AOwner);

  TIWZQJSSyncMemo* GetEditor() const { return FEditor; }
  void SetEditor(TIWZQJSSyncMemo* AValue) { FEditor = AValue; }
  TSynCompletionType GetKind() const { return FKind; }
  void SetKind(TSynCompletionType AValue) { FKind = AValue; }
  TSynCompletionOptions GetOptions() const { return FOptions; }
  void SetOptions(TSynCompletionOptions AValue) { FOptions = AValue; }
  rtl::TStringList* GetItemList() { return &FItemList; }
  rtl::TStringList* GetInsertList() { return &FInsertList; }
  const std::string& GetTitle() const { return FTitle; }
  void SetTitle(const std::string& AValue) { FTitle = AValue; }
  const std::string& GetCurrentString() const { return FCurrentString; }
  void SetCurrentString(const std::string& AValue) { FCurrentString = AValue; }
  const std::string& GetTriggerChars() const { return FTriggerChars; }
  void SetTriggerChars(const std::string& AValue) { FTriggerChars = AValue; }
  const std::string& GetEndOfTokenChr() const { return FEndOfTokenChr; }
  void SetEndOfTokenChr(const std::string& AValue) { FEndOfTokenChr = AValue; }
  vcl::TShortCut GetShortCut() const { return FShortCut; }
  void SetShortCut(vcl::TShortCut AValue) { FShortCut = AValue; }
  int GetTimerInterval() const { return FTimerInterval; }
  void SetTimerInterval(int AValue) { FTimerInterval = AValue; }
  vcl::TCustomImageList* GetImages() const { return FImages; }
  void SetImages(vcl::TCustomImageList* AValue) { FImages = AValue; }
  vcl::TColor GetClBackground() const { return FClBackground; }
  void SetClBackground(vcl::TColor AValue) { FClBackground = AValue; }
  /// Parameter hints: the parameter shown as current.
  int GetParameterIndex() const { return FParameterIndex; }
  void SetParameterIndex(int AValue) { FParameterIndex = AValue; }
  /// Parameter hints: the function whose parameters the list holds.
  const std::string& GetPreviousToken() const { return FPreviousToken; }
  void SetPreviousToken(const std::string& AValue) { FPreviousToken = AValue; }
  bool GetActive() const { return FActive; }
  /// The highlighted entry, -1 for none.
  int GetSelectedIndex() const { return FSelectedIndex; }
  /// Highlights an entry and fires OnChange.
  void SetSelectedIndex(int AIndex);

  /// Shows the list at the caret (the short cut or a trigger character):
  /// asks OnExecute; shown when it allows and there are items.
  bool Activate();
  /// Code proposals: inserts the insert text of entry `AIndex` in place of
  /// the word before the caret, closes and fires OnAfterCodeCompletion.
  /// EListError for an entry that is not there.
  void Choose(int AIndex);
  void Close() { FActive = false; }

  TExecuteEvent OnExecute;
  TAfterCodeCompletionEvent OnAfterCodeCompletion;
  TChangeEvent OnChange;

 private:
  TIWZQJSSyncMemo* FEditor = nullptr;
  TSynCompletionType FKind = ctCode;
  TSynCompletionOptions FOptions;
  rtl::TStringList FItemList;
  rtl::TStringList FInsertList;
  std::string FTitle;
  std::string FCurrentString;
  std::string FTriggerChars;
  std::string FEndOfTokenChr;
  vcl::TShortCut FShortCut = 0;
  int FTimerInterval = 1000;
  vcl::TCustomImageList* FImages = nullptr;
  vcl::TColor FClBackground = vcl::clWindow;
  int FParameterIndex = -1;
  std::string FPreviousToken;
  bool FActive = false;
  int FSelectedIndex = -1;
};

/// The colours of one kind of token.
struct TZQHighlighterAttri {
  vcl::TColor Foreground = vcl::clNone;
};

/// The JavaScript highlighter's data: no colouring is drawn, the attributes
/// are kept for whoever paints.
struct TZQJScriptHighlighter {
  std::string LanguageName = "JScript";
  TZQHighlighterAttri CommentAttri;
  TZQHighlighterAttri ReservedWordAttri;
  TZQHighlighterAttri NumberAttri;
  TZQHighlighterAttri StringAttri;
};

/// Told with the value text of the highlighted completion entry.
using TIWZQJSHintEvent = rtl::TDelegate<void(rtl::TObject* Sender, const std::string& AValue, const std::string& AHint)>;
/// A click in the gutter.
using TZQGutterClickEvent = rtl::TDelegate<void(rtl::TObject* Sender, int AButton, int X, int Y, int ALine)>;

/// A completion entry while the entries are sorted.
class TIWZQJSSyncMemoObj : public rtl::TObject {
  RTL_DECLARE_CLASS(TIWZQJSSyncMemoObj, rtl::TObject)

 public:
  const std::string& GetHint() const { return FHint; }
  void SetHint(const std::string& AValue) { FHint = AValue; }
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& AValue) { FValue = AValue; }

 private:
  std::string FHint;
  std::string FValue;
};

/// The script editor. Lines are the memo's; columns count code points.
/// Geometry: a gutter of `GutterWidth` pixels, then cells of `CharWidth` by
/// `LineHeight` pixels from `TopLine` on.
class TIWZQJSSyncMemo : public vcl::TMemo {
  RTL_DECLARE_CLASS(TIWZQJSSyncMemo, vcl::TMemo)

 public:
  static constexpr int CharWidth = 8;
  static constexpr int LineHeight = 16;
  static constexpr int GutterWidth = 40;

  explicit TIWZQJSSyncMemo(rtl::TComponent* AOwner);
  ~TIWZQJSSyncMemo() override;

  // --- caret, selection, typing ------------------------------------------------
  TBufferCoord GetCaretXY() const { return FCaret; }
  /// Moves the caret (kept within the text: a line that exists, at most one
  /// past its end) and drops the selection; the caret's line is scrolled
  /// into view.
  void SetCaretXY(TBufferCoord APos);
  /// Character index (from 0, line breaks counting two) of a position.
  int RowColToCharIndex(TBufferCoord APos) const;
  TBufferCoord CharIndexToRowCol(int AIndex) const;
  int GetSelStart() const { return FSelStart; }
  int GetSelEnd() const { return FSelEnd; }
  bool SelAvail() const { return FSelEnd > FSelStart; }
  std::string GetSelText() const;
  /// Selects [AStart, AEnd) by character index; the caret goes to the end.
  void SetSel(int AStart, int AEnd);
  /// Replaces the selection (if any) with the text at the caret, as typed;
  /// the caret ends after it.
  void InsertAsTyped(const std::string& AText);
  /// The first visible line.
  int GetTopLine() const { return FTopLine; }
  /// Whole lines that fit in the client height.
  int VisibleLines() const;
  /// The top-left pixel of a text position's cell (client coordinates).
  vcl::TPoint RowColumnToPixels(TBufferCoord APos) const;
  /// The text position whose cell holds a client pixel.
  TBufferCoord PixelsToRowColumn(int X, int Y) const;
  /// Moves the caret to the position under a pixel (when there is one
  /// there) and keeps the selection: the caret that follows a drag.
  void ComputeCaret(int X, int Y);
  /// Character position under a pixel, or false when it lies beyond the
  /// text.
  bool GetPositionOfMouse(int X, int Y, TBufferCoord& APos) const;
  /// Keyboard focus (there is no window: recorded).
  void SetFocus() { FFocused = true; }
  bool GetFocused() const { return FFocused; }

  // --- the editor's settings ------------------------------------------------------
  vcl::TColor GetErrorBackground() const { return FErrorBackground; }
  void SetErrorBackground(vcl::TColor AValue) { FErrorBackground = AValue; }
  const TIWZQJSHintEvent& GetOnShowHint() const { return FOnShowHint; }
  void SetOnShowHint(const TIWZQJSHintEvent& AValue) { FOnShowHint = AValue; }
  const TZQGutterClickEvent& GetOnGutterClick() const { return FOnGutterClick; }
  void SetOnGutterClick(const TZQGutterClickEvent& AValue) { FOnGutterClick = AValue; }
  rtl::TComponent* GetFuncOwner() const { return FFuncOwner; }
  void SetFuncOwner(rtl::TComponent* AValue);
  IIWZQJQWebBrowser* GetBrowser() const { return FBrowser; }
  /// The design browser completion runs its scripts in (not owned); it is
  /// dropped when its component goes.
  void SetBrowser(IIWZQJQWebBrowser* AValue);
  TZQJScriptHighlighter* GetHighlighter() const { return FHighlighter.get(); }
  bool GetGutterShowLineNumbers() const { return FGutterShowLineNumbers; }
  void SetGutterShowLineNumbers(bool AValue) { FGutterShowLineNumbers = AValue; }
  bool GetGutterGradient() const { return FGutterGradient; }
  void SetGutterGradient(bool AValue) { FGutterGradient = AValue; }
  vcl::TFont* GetGutterFont() { return &FGutterFont; }
  TZQCompletionProposal* GetCodeProposal() const { return FCode; }
  TZQCompletionProposal* GetParamsProposal() const { return FParams; }
  /// Value text of each code proposal entry, in item order.
  rtl::TStringList* GetValueList() { return &FValueList; }
  /// "name=parameters" per function the last completion found.
  rtl::TStringList* GetLookupList() { return &FLookupList; }

  /// An error message box, then the caret to the position.
  void ShowError(const std::string& AMessage, TBufferCoord APos);
  /// A replacement highlighter for a syntax name: "JScript" (any case)
  /// gets a JavaScript one with its colours, anything else none.
  void ScriptChangeSyntaxType(rtl::TObject* Sender, const std::string& ASyntax);
  /// The 16 x 16 icons of the completion kinds (method, property, object,
  /// function, undefined), made on first need.
  vcl::TCustomImageList* GetMainImageList();

  // --- completion -------------------------------------------------------------------
  /// The dotted expression before a position, innermost segment first, into
  /// `AList`; the position is the one the code proposal is shown at (one
  /// line below, at the caret's column).
  virtual void GetCompletionList(TBufferCoord APos, rtl::TStrings* AList);
  /// Looks the expression up in the design page, shortening it until the
  /// page knows it; fills the code proposal.
  virtual void ParseList(TBufferCoord APos, rtl::TStrings* AList);
  /// Runs the property script for one expression; true when the page
  /// answered.
  bool ExecJsGetProps(const std::string& AExpression);
  void CodeExecute(TSynCompletionType Kind, rtl::TObject* Sender, std::string& CurrentInput, int& X, int& Y,
                   bool& CanExecute);
  void CodeAfterCodeCompletion(rtl::TObject* Sender, const std::string& Value);
  void ParamsExecute(TSynCompletionType Kind, rtl::TObject* Sender, std::string& CurrentInput, int& X, int& Y,
                     bool& CanExecute);
  void CompletionChange(rtl::TObject* Sender, int AIndex);

  /// The script the code proposal sends for an expression.
  static std::string PropsScript(const std::string& AExpression);

  /// A click in the gutter: the handler when one is set, else the caret to
  /// the line under the point.
  virtual void DoOnGutterClick(int AButton, int X, int Y);

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  void TextChanged() override;

 private:
  void CreateHighlighter();
  void ScrollToCaret();
  /// The line's code points (empty for a line that does not exist).
  std::u32string Line(int ALine) const;

  TZQCompletionProposal* FCode;
  TZQCompletionProposal* FParams;
  rtl::TStringList FValueList;
  rtl::TStringList FLookupList;
  vcl::TColor FErrorBackground = 0x7F7FFF;
  vcl::TCustomImageList* FMainImageList = nullptr;
  TIWZQJSHintEvent FOnShowHint;
  TZQGutterClickEvent FOnGutterClick;
  rtl::TComponent* FFuncOwner = nullptr;
  IIWZQJQWebBrowser* FBrowser = nullptr;
  rtl::TComponent* FBrowserComponent = nullptr;
  std::unique_ptr<TZQJScriptHighlighter> FHighlighter;
  bool FGutterShowLineNumbers = true;
  bool FGutterGradient = true;
  vcl::TFont FGutterFont;
  TBufferCoord FCaret;
  int FSelStart = 0, FSelEnd = 0;
  int FTopLine = 1;
  bool FFocused = false;
  bool FEditing = false;
};

}  // namespace zq
