// The memos: multi-line text inputs of the desktop components.
//
// TIWZQJQMemo is the framework memo (a TEXTAREA) bound to a field, with an
// access key and the system's class.
//
// TIWZQJQMemoEx is a region that hosts a framework memo (TIWInnerMemo, named
// after the memo with "Inner" appended: MEMO1 -> MEMO1Inner, HTML name
// MEMO1INNER) and turns its TEXTAREA into an auto-sizing text area with the
// super-textarea plugin ("jquery_ui/plugins/jquery.supertextarea.js"): it grows
// with its content between its limits, replaces tabs, shows the characters
// that remain or are still required and a placeholder. The memo Ex adds the
// form validation, resizing in chosen directions, a letter case, a read-only
// state, data-aware editing that starts on a key, and serves as a grid cell
// editor.
//
// The posted text comes to the inner memo; the validity of the form comes in
// "<textarea id>_ISVALID" (case-sensitive name, Boolean values only).
#pragma once

#include <string>

#include "components/inputs/IWZQJQInputSupport.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/options/IWZQJQDispatchIntf.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/web/IWControls.h"

namespace zq {

class TIWZQJQCustomMemoEx;
class TIWZQJQValidateOptions;
class TIWZQStyle;

/// The directions in which the user may resize the memo Ex's text area.
RTL_ENUM(TIWZQJQResizeDirection, jqrdNone, jqrdBoth, jqrdVertical, jqrdHorizontal)

/// The CSS "resize" value of each direction.
extern const char* const IWZQJQResizeDirection[4];

// ===========================================================================
// The plain memo
// ===========================================================================

/// The framework memo bound to a field, with an access key and the system's
/// class. TIWZQJQMemo publishes it.
class TIWZQJQCustomMemo : public iw::TIWMemo, public IIWZQDBContainer {
  RTL_DECLARE_CLASS(TIWZQJQCustomMemo, iw::TIWMemo)

 public:
  explicit TIWZQJQCustomMemo(rtl::TComponent* AOwner);
  ~TIWZQJQCustomMemo() override;

  /// The field link (created on first use).
  TIWZQFieldDataLink* GetDataLink();
  void SetDataLink(TIWZQFieldDataLink* AValue) { GetDataLink()->Assign(AValue); }
  bool HasDataLink() const { return FDataLink != nullptr; }
  char GetHotKey() const { return FHotKey; }
  void SetHotKey(char AValue) { FHotKey = AValue; }

  /// The framework's TEXTAREA with "accesskey" when a hot key is set.
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// The framework's handling, then the text goes into the record.
  void SetValue(const std::string& AValue) override;

  rtl::TComponent* GetImplComponent() override { return this; }
  void DataLinkActiveChange() override;
  void DataLinkEditingChange() override;
  void DataLinkDataChange() override;
  void DataLinkUpdateData() override;
  void SetFocus() override;

 protected:
  /// During a callback a disabled memo stays disabled in the browser.
  void TextChanged() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  std::unique_ptr<TIWZQFieldDataLink> FDataLink;
  char FHotKey = 0;
};

/// The published plain memo.
class TIWZQJQMemo : public TIWZQJQCustomMemo {
  RTL_DECLARE_CLASS(TIWZQJQMemo, TIWZQJQCustomMemo)

 public:
  using TIWZQJQCustomMemo::TIWZQJQCustomMemo;
};

/// The text a memo shows of a field: an editable memo field's content, any
/// other editable field's edit text, else the display text.
std::string ZQMemoFieldText(TIWZQFieldDataLink* ALink, db::TField* AField);

// ===========================================================================
// Option classes of the memo Ex
// ===========================================================================

/// The members of TIWZQJQMemoExOptionsTabr (tab replacement).
#define ZQ_MEMOEX_TABR(X)                               \
  X(mtUse, Use, Boolean, Auto, "use", ZQDef(true))      \
  X(mtSpace, Space, Boolean, Auto, "space", ZQDef(true)) \
  X(mtNum, Num, Integer, Auto, "num", ZQDef(3))

/// What a Tab key puts into the text: `Num` blanks with `Space`, else a tab.
/// Off for a new object.
class TIWZQJQMemoExOptionsTabr : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMemoExOptionsTabr, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_MEMOEX_TABR)
  void AddMembers() override;
  void AfterConstruction() override;
  ZQ_OPTION_ACCESSORS(ZQ_MEMOEX_TABR)
};

/// The members of TIWZQJQMemoExOptionsDsrm (remaining characters).
#define ZQ_MEMOEX_DSRM(X)                                             \
  X(mdUse, Use, Boolean, Auto, "use", ZQDef(true))                    \
  X(mdText, Text, String, Auto, "notice", ZQDef("Remaining"))         \
  X(mdCss, Css, JSon, Auto, "css", ZQDef("{}"))                       \
  X(mdRemoveOnClick, RemoveOnClick, Boolean, Custom, "rmv", ZQDef(false).ServerOnly())

/// The count of characters left before MaxLength, with its notice. Off for
/// a new object; "use":false is always written while it is off.
class TIWZQJQMemoExOptionsDsrm : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMemoExOptionsDsrm, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_MEMOEX_DSRM)
  void AddMembers() override;
  void AfterConstruction() override;
  ZQ_OPTION_ACCESSORS(ZQ_MEMOEX_DSRM)
  /// Kept False: the notice is never removed on a click.
  void SetRemoveOnClick(bool) {}
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
};

/// The members of TIWZQJQMemoExOptionsDstg (characters to go).
#define ZQ_MEMOEX_DSTG(X)                                  \
  X(mgText, Text, String, Auto, "text", ZQDef("Required")) \
  X(mgCss, Css, JSon, Auto, "css", ZQDef("{}"))            \
  X(mgSlide, Slide, Boolean, Auto, "slide", ZQDef(true))

/// The count of characters still needed to reach MinLength, with its text.
class TIWZQJQMemoExOptionsDstg : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMemoExOptionsDstg, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_MEMOEX_DSTG)
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_MEMOEX_DSTG)
};

/// The members of TIWZQJQMemoExOptionsPlch (placeholder).
#define ZQ_MEMOEX_PLCH(X)                              \
  X(mpUse, Use, Boolean, Auto, "use", ZQDef(false))    \
  X(mpText, Text, String, Auto, "text", ZQDef(""))     \
  X(mpCss, Css, JSon, Auto, "css", ZQDef("{\"color\":\"gray\"}"))

/// The text shown while the memo is empty.
class TIWZQJQMemoExOptionsPlch : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMemoExOptionsPlch, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_MEMOEX_PLCH)
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_MEMOEX_PLCH)
};

/// The members of TIWZQJQMemoExOptions.
#define ZQ_MEMOEX_OPTIONS(X)                                                              \
  X(moMinWidth, MinWidth, Integer, Auto, "minWidth", ZQDef(-1))                           \
  X(moMinHeight, MinHeight, Integer, Auto, "minHeight", ZQDef(-1))                        \
  X(moMaxWidth, MaxWidth, Integer, Auto, "maxWidth", ZQDef(-1))                           \
  X(moMaxHeight, MaxHeight, Integer, Auto, "maxHeight", ZQDef(-1))                        \
  X(moTabReplace, TabReplacement, Obj(TIWZQJQMemoExOptionsTabr), Auto, "tabReplace", ZQDef()) \
  X(moCss, Css, JSon, Auto, "css", ZQDef("{}").Value(&TIWZQJQMemoExOptions::CssValue))    \
  X(moMaxLength, MaxLength, Integer, Auto, "maxLength", ZQDef(-1))                        \
  X(moDisplayRemaining, DisplayRemaining, Obj(TIWZQJQMemoExOptionsDsrm), Auto, "displayRemaining", ZQDef()) \
  X(moMinLength, MinLength, Integer, Auto, "minLength", ZQDef(-1))                        \
  X(moDisplayToGo, DisplayToGo, Obj(TIWZQJQMemoExOptionsDstg), Auto, "displayToGo", ZQDef()) \
  X(moPlaceHolder, PlaceHolder, Obj(TIWZQJQMemoExOptionsPlch), Auto, "placeholder", ZQDef()) \
  X(moTrim, Trim, Boolean, Auto, "trim", ZQDef(true))

/// The super-textarea plugin's options. Any change during a callback starts
/// the plugin again with the whole literal.
class TIWZQJQMemoExOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMemoExOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_MEMOEX_OPTIONS)
  void AddMembers() override;
  /// Makes the tab replacement and the remaining display, both off.
  void AfterConstruction() override;
  ZQ_OPTION_ACCESSORS(ZQ_MEMOEX_OPTIONS)
  std::string GetPluginVersion() const { return "1.0"; }

  /// The literal: the members as stored, then, unless the memo resizes both
  /// ways, its width as "maxWidth" (no MaxWidth, not horizontal) and its
  /// height as "minHeight" (no MaxHeight, not vertical).
  ISuperObject GetJSon() override;
  /// The hook of "css": the memo's font merged in while its font is in use.
  static bool CssValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  /// One line: jsUpdate.
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  /// "<alias>("#<textarea>").supertextarea({...});" (quoted names).
  std::string jsUpdate();
  /// Queues jsUpdate.
  void Update();
  TIWZQJQCustomMemoEx* GetMemoEx() const;
};

// ===========================================================================
// The inner memo
// ===========================================================================

/// The framework memo inside the memo Ex: it renders the TEXTAREA and
/// receives the posted text.
class TIWInnerMemo : public iw::TIWMemo {
  RTL_DECLARE_CLASS(TIWInnerMemo, iw::TIWMemo)

 public:
  explicit TIWInnerMemo(rtl::TComponent* AOwner);
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderAsync(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  std::string RenderCSSClass(iw::TIWCompContext& AContext) override;
  bool get_ShouldRenderTabOrder() override { return false; }
  /// The framework stores the text; a linked field gets the value.
  void SetValue(const std::string& AValue) override;
  /// The class list of the TEXTAREA ("vornik-textarea" first, the disabled
  /// state last).
  std::string TextAreaClassList();
  TIWZQJQCustomMemoEx* OwnerMemo() const;

  iw::TIWColor GetBGColor() const { return FBGColor; }
  void SetBGColor(iw::TIWColor AValue);
  /// An empty text stops a post that asks for validation.
  bool GetRequired() const { return FRequired; }
  void SetRequired(bool AValue) { FRequired = AValue; }

 protected:
  void TextChanged() override;
  /// The designer's control-list change is not the inner memo's business.
  void ControlListChange(vcl::TControl*, bool) override {}

 private:
  iw::TIWColor FBGColor = vcl::clNone;
  bool FRequired = false;
};

// ===========================================================================
// The memo Ex
// ===========================================================================

/// The memo Ex's behaviour; TIWZQJQMemoEx publishes it.
class TIWZQJQCustomMemoEx : public TIWZQJQContainer,
                            public IIWZQJQGridControl,
                            public IIWZQJQValidate,
                            public IIWZQJSContainerDsn,
                            public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomMemoEx, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomMemoEx(rtl::TComponent* AOwner);
  ~TIWZQJQCustomMemoEx() override;

  TIWInnerMemo* GetInnerMemo() const { return FInnerMemo; }
  /// The inner memo's async events (GetOnAsyncChange, ..., GetOnAsyncSelect).
#define ZQ_MEMO_ASYNC_EVENT(Name, kind) IW_DELEGATE_ASYNC_EVENT(FInnerMemo, Name)
  IW_ASYNC_EVENTS(ZQ_MEMO_ASYNC_EVENT)
#undef ZQ_MEMO_ASYNC_EVENT

  // --- option objects (created on first read; setters copy) ---------------------------
  TIWZQJQMemoExOptions* GetJQMemoExOptions() { return FMemoExOptions.Get(this, "JQMemoExOptions"); }
  void SetJQMemoExOptions(TIWZQJQMemoExOptions* AValue) { GetJQMemoExOptions()->Assign(AValue); }
  TIWZQJQValidateOptions* GetJQValidateOptions();
  void SetJQValidateOptions(TIWZQJQValidateOptions* AValue);
  TIWZQStyle* GetMemoStyle();
  void SetMemoStyle(TIWZQStyle* AValue);
  bool HasMemoStyle() const { return FMemoStyle != nullptr; }
  bool ValidateEnabled() const;

  // --- properties ---------------------------------------------------------------------
  const std::string& GetText() const { return FInnerMemo->GetText(); }
  /// Sets the text; during a callback the memo Ex's one item sets it in the
  /// TEXTAREA and the plugin measures it again.
  void SetText(const std::string& AValue);
  rtl::TStringList* GetLines() { return FInnerMemo->GetLines(); }
  void SetLines(rtl::TStrings* AValue);
  TIWZQCharCase GetCharCase() const { return FCharCase; }
  void SetCharCase(TIWZQCharCase AValue);
  char GetHotKey() const { return FHotKey; }
  void SetHotKey(char AValue) { FHotKey = AValue; }
  TIWZQJQResizeDirection GetResizeDirection() const { return FResizeDirection; }
  /// During a callback the TEXTAREA's "resize" follows.
  void SetResizeDirection(TIWZQJQResizeDirection AValue);
  bool GetEnabled() const override;
  /// During a callback the memo Ex's one item switches the TEXTAREA and its
  /// labels.
  void SetEnabled(bool AValue) override;
  bool GetReadOnly() const { return !FInnerMemo->GetEditable(); }
  /// During a callback its row is sent once, with the last value (the inner
  /// memo sends no update of its own for it).
  void SetReadOnly(bool AValue);
  iw::TIWColor GetBGColor() const { return FInnerMemo->GetBGColor(); }
  void SetBGColor(iw::TIWColor AValue) { FInnerMemo->SetBGColor(AValue); }
  /// The class of the TEXTAREA (the inner memo's Css).
  const std::string& GetMemoCss() const { return FInnerMemo->GetCss(); }
  /// Sets the TEXTAREA's class; during a callback its row is sent once, with
  /// the last value.
  void SetCss(const std::string& AValue) override;
  /// Marks one of the memo's rows (its class, read-only state, resize
  /// direction, disabled state, text) in the change set during a callback:
  /// the answer has one item of the memo's changes, each once, in the order
  /// of its first change.
  void RowChanged(int ARow);
  /// The start-up script (`AChanged` null), or the changed rows (a new text:
  /// the plugin measures it again).
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

  // --- operations ---------------------------------------------------------------------
  /// Empties the text and lets the plugin measure again.
  void ClearLines();
  void UpdateMemoEx();
  /// "<alias>("#<textarea>").data("supertextarea").update();".
  std::string jsUpdateMemoEx();
  void SetEnableMemo(bool AValue);
  /// The disabled class of the TEXTAREA and its label, on or off.
  std::string jsSetEnableMemo(bool AValue);
  std::string CheckCharCase(const std::string& AText) const;
  std::string GetStartEditingRegisterCallbackName();
  /// The start-editing callback: only while the memo is visible and enabled
  /// and its link still starts editing on a key in a read-only memo.
  void DoStartEditing();
  bool StartEditingCondition();
  void SetInnerMemoName();
  /// During a callback: the plugin measures the new text again.
  void InnerTextChanged();

  // --- interfaces ---------------------------------------------------------------------
  std::string GetCustomValueScript(const std::string& /*AValue*/) override { return GetDefaultCustomValueScript(); }
  std::string jsSetFocus() override { return TIWZQJQContainer::jsSetFocus(); }
  std::string jsBeforeDetach(bool /*ACancel*/, const std::string& /*AValue*/) override { return {}; }
  std::string jsAfterAttach() override { return {}; }
  std::string InputHTMLName() override { return GetJQHTMLName(); }

  // --- overrides ----------------------------------------------------------------------
  void SetName(const std::string& AValue) override;
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Dispose() override;
  std::string GetJQHTMLName() override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// The design view: the text area drawn at the control's size with its lines.
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  /// Only the memo's own inner memo sits inside it.
  bool AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override;
  std::string GetAfterResizeScript() override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValue(const std::string& AValue) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void ResetJSonProps() override;
  const rtl::TClassInfo* GetDataLinkClass() override;
  TIWZQFieldDataLink* GetFieldDataLink();
  void DataLinkActiveChange() override;
  void DataLinkEditingChange() override;
  void DataLinkDataChange() override;
  void DataLinkUpdateData() override;
  std::string GetDocumentationLink() override;

 private:
  TIWInnerMemo* FInnerMemo = nullptr;
  TZQOptionSlot<TIWZQJQMemoExOptions> FMemoExOptions;
  TIWZQJQResizeDirection FResizeDirection = jqrdNone;
  TZQOptionSlot<TIWZQJQValidateOptions> FValidateOptions;
  char FHotKey = 0;
  std::unique_ptr<TIWZQStyle> FMemoStyle;
  TIWZQCharCase FCharCase = zqccNormal;
  bool FStartEditingRegistered = false;
  TZQChangeSet FChanges;
};

/// The published memo Ex.
class TIWZQJQMemoEx : public TIWZQJQCustomMemoEx {
  RTL_DECLARE_CLASS(TIWZQJQMemoEx, TIWZQJQCustomMemoEx)

 public:
  using TIWZQJQCustomMemoEx::TIWZQJQCustomMemoEx;
};

}  // namespace zq
