// The HTML editor: a textarea the browser turns into a rich-text editor
// (elRTE-compatible) with a chosen or a custom toolbar. The edited HTML comes
// back as the textarea's posted value and is held in `Content`; server code
// sets or inserts content, saves, places the caret, focuses, disables it or
// makes it read-only through queued scripts, each guarded in the browser so
// that a missing editor makes it do nothing. The data grid edits cells with
// it through IIWZQJQGridControl.
#pragma once

#include <string>

#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJSonFunc;
class TIWZQJQCustomHTMLEditor;

/// The toolbar presets ("maxi" is the full one).
RTL_ENUM(TIWZQJQHTMLEditorOptionsToolBar, jqhetTiny, jqhetCompact, jqhetNormal, jqhetComplete, jqhetFull,
         jqhetCustom)
/// Where SetCursorAt puts the caret.
RTL_ENUM(TIWZQJQHTMLEditorCursorAt, jqheBegin, jqheEnd)

// The buttons of a custom toolbar, group by group.
RTL_ENUM(TIWZQJQHTMLEditorToolBarSave, tbbsSave)
RTL_ENUM(TIWZQJQHTMLEditorToolBarCopyPaste, tbbcpCopy, tbbcpCut, tbbcpPaste, tbbcpPasteText, tbbcpPasteFormatText,
         tbbcpRemoveFormat, tbbcpDocStructure)
RTL_ENUM(TIWZQJQHTMLEditorToolBarUndoRedo, tbburUndo, tbburRedo)
RTL_ENUM(TIWZQJQHTMLEditorToolBarStyle, tbbstBold, tbbstItalic, tbbstUnderline, tbbstStrikeThrough, tbbstSubSscript,
         tbbstSuperScript)
RTL_ENUM(TIWZQJQHTMLEditorToolBarColors, tbbcForeColor, tbbcHiliteColor)
RTL_ENUM(TIWZQJQHTMLEditorToolBarAlignment, tbbaJustifyLeft, tbbaJustifyCenter, tbbaJustifyRight, tbbaJustifyFull)
RTL_ENUM(TIWZQJQHTMLEditorToolBarIndent, tbbiOutdent, tbbiIndent)
RTL_ENUM(TIWZQJQHTMLEditorToolBarFormat, tbbfFormatBlock, tbbfFontSize, tbbfFontName)
RTL_ENUM(TIWZQJQHTMLEditorToolBarLists, tbblInsertOrderedList, tbblInsertUnorderedlist)
RTL_ENUM(TIWZQJQHTMLEditorToolBarElements, tbbeHorizontalRule, tbbeBlockQuote, tbbeDiv, tbbeStopFloat, tbbeCss,
         tbbeNbsp, tbbeSmiley, tbbePageBreak)
RTL_ENUM(TIWZQJQHTMLEditorToolBarDirection, tbbdLTR, tbbdRTL)
RTL_ENUM(TIWZQJQHTMLEditorToolBarLinks, tbbliLink, tbbliUnlink, tbbliAnchor)
RTL_ENUM(TIWZQJQHTMLEditorToolBarMedia, tbbmImage, tbbmFlash)
RTL_ENUM(TIWZQJQHTMLEditorToolBarTables, tbbtTable, tbbtTableProps, tbbtTableRemove, tbbtRowBefore, tbbtRowAfter,
         tbbtRowRemove, tbbtColBefore, tbbtColAfter, tbbtColRemove, tbbtCellProps, tbbtCellsMerge, tbbtCellSplit)
RTL_ENUM(TIWZQJQHTMLEditorToolBarFullScreen, tbbfsFullscreen, tbbfsAbout)

using TIWZQJQHTMLEditorToolBarSaveSet = rtl::TSet<TIWZQJQHTMLEditorToolBarSave>;
using TIWZQJQHTMLEditorToolBarCopyPasteSet = rtl::TSet<TIWZQJQHTMLEditorToolBarCopyPaste>;
using TIWZQJQHTMLEditorToolBarUndoRedoSet = rtl::TSet<TIWZQJQHTMLEditorToolBarUndoRedo>;
using TIWZQJQHTMLEditorToolBarStyleSet = rtl::TSet<TIWZQJQHTMLEditorToolBarStyle>;
using TIWZQJQHTMLEditorToolBarColorsSet = rtl::TSet<TIWZQJQHTMLEditorToolBarColors>;
using TIWZQJQHTMLEditorToolBarAlignmentSet = rtl::TSet<TIWZQJQHTMLEditorToolBarAlignment>;
using TIWZQJQHTMLEditorToolBarIndentSet = rtl::TSet<TIWZQJQHTMLEditorToolBarIndent>;
using TIWZQJQHTMLEditorToolBarFormatSet = rtl::TSet<TIWZQJQHTMLEditorToolBarFormat>;
using TIWZQJQHTMLEditorToolBarListsSet = rtl::TSet<TIWZQJQHTMLEditorToolBarLists>;
using TIWZQJQHTMLEditorToolBarElementsSet = rtl::TSet<TIWZQJQHTMLEditorToolBarElements>;
using TIWZQJQHTMLEditorToolBarDirectionSet = rtl::TSet<TIWZQJQHTMLEditorToolBarDirection>;
using TIWZQJQHTMLEditorToolBarLinksSet = rtl::TSet<TIWZQJQHTMLEditorToolBarLinks>;
using TIWZQJQHTMLEditorToolBarMediaSet = rtl::TSet<TIWZQJQHTMLEditorToolBarMedia>;
using TIWZQJQHTMLEditorToolBarTablesSet = rtl::TSet<TIWZQJQHTMLEditorToolBarTables>;
using TIWZQJQHTMLEditorToolBarFullScreenSet = rtl::TSet<TIWZQJQHTMLEditorToolBarFullScreen>;

/// The members of TIWZQJQHTMLEditorToolBarButtons: each an array of the
/// chosen buttons' names.
#define ZQ_HTMLEDITOR_BUTTONS(X)                                                                                  \
  X(hebSave, Save, EnumSet(TIWZQJQHTMLEditorToolBarSave), Auto, "save", ZQDef(0).Names({"save"}))                \
  X(hebCopyPaste, CopyPaste, EnumSet(TIWZQJQHTMLEditorToolBarCopyPaste), Auto, "copypaste",                      \
    ZQDef(0).Names({"copy", "cut", "paste", "pastetext", "pasteformattext", "removeformat", "docstructure"}))    \
  X(hebUndoRedo, UndoRedo, EnumSet(TIWZQJQHTMLEditorToolBarUndoRedo), Auto, "undoredo",                          \
    ZQDef(0).Names({"undo", "redo"}))                                                                            \
  X(hebStyle, Style, EnumSet(TIWZQJQHTMLEditorToolBarStyle), Auto, "style",                                      \
    ZQDef(0).Names({"bold", "italic", "underline", "strikethrough", "subscript", "superscript"}))               \
  X(hebColors, Colors, EnumSet(TIWZQJQHTMLEditorToolBarColors), Auto, "colors",                                  \
    ZQDef(0).Names({"forecolor", "hilitecolor"}))                                                                \
  X(hebAlignment, Alignment, EnumSet(TIWZQJQHTMLEditorToolBarAlignment), Auto, "alignment",                      \
    ZQDef(0).Names({"justifyleft", "justifycenter", "justifyright", "justifyfull"}))                             \
  X(hebIndent, Indent, EnumSet(TIWZQJQHTMLEditorToolBarIndent), Auto, "indent",                                  \
    ZQDef(0).Names({"outdent", "indent"}))                                                                       \
  X(hebFormat, Format, EnumSet(TIWZQJQHTMLEditorToolBarFormat), Auto, "format",                                  \
    ZQDef(0).Names({"formatblock", "fontsize", "fontname"}))                                                     \
  X(hebLists, Lists, EnumSet(TIWZQJQHTMLEditorToolBarLists), Auto, "lists",                                      \
    ZQDef(0).Names({"insertorderedlist", "insertunorderedlist"}))                                                \
  X(hebElements, Elements, EnumSet(TIWZQJQHTMLEditorToolBarElements), Auto, "elements",                          \
    ZQDef(0).Names({"horizontalrule", "blockquote", "div", "stopfloat", "css", "nbsp", "smiley", "pagebreak"}))  \
  X(hebDirection, Direction, EnumSet(TIWZQJQHTMLEditorToolBarDirection), Auto, "direction",                      \
    ZQDef(0).Names({"ltr", "rtl"}))                                                                              \
  X(hebLinks, Links, EnumSet(TIWZQJQHTMLEditorToolBarLinks), Auto, "links", ZQDef(0).Names({"link", "unlink", "anchor"})) \
  X(hebMedia, Media, EnumSet(TIWZQJQHTMLEditorToolBarMedia), Auto, "media", ZQDef(0).Names({"image", "flash"}))  \
  X(hebTables, Tables, EnumSet(TIWZQJQHTMLEditorToolBarTables), Auto, "tables",                                  \
    ZQDef(0).Names({"table", "tableprops", "tablerm", "tbrowbefore", "tbrowafter", "tbrowrm", "tbcolbefore",    \
                    "tbcolafter", "tbcolrm", "tbcellprops", "tbcellsmerge", "tbcellsplit"}))                     \
  X(hebFullScreen, FullScreen, EnumSet(TIWZQJQHTMLEditorToolBarFullScreen), Auto, "fullscreen",                  \
    ZQDef(0).Names({"fullscreen", "about"}))
ZQ_OPTION_ENUM(TIWZQJQHTMLEditorToolBarButtonsMember, ZQ_HTMLEDITOR_BUTTONS)

/// The buttons of the custom toolbar (`ToolBar` jqhetCustom).
class TIWZQJQHTMLEditorToolBarButtons : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQHTMLEditorToolBarButtons, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_HTMLEDITOR_BUTTONS)
};

/// The members of TIWZQJQHTMLEditorOptions. "Content", "OnSave",
/// "autoPluginInit", "autoSave" and "custombuttons" are the server's: the
/// literal never carries them.
#define ZQ_HTMLEDITOR_OPTIONS(X)                                                                                  \
  X(heoDocType, DocType, String, Auto, "doctype",                                                                \
    ZQDef("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">").Unchangeable())                   \
  X(heoCssClass, CssClass, String, Auto, "cssClass", ZQDef("el-rte").Unchangeable())                            \
  X(heoCssFiles, CssFiles, SimpleArray, Auto, "cssfiles", ZQDef().Quoted().Unchangeable())                       \
  X(heoAbsoluteURLs, AbsoluteURLs, Boolean, Auto, "absoluteURLs", ZQDef(true).Unchangeable())                    \
  X(heoAllowSource, AllowSource, Boolean, Auto, "allowSource", ZQDef(true).Unchangeable())                       \
  X(heoLang, Lang, String, Auto, "lang", ZQDef("en").Unchangeable())                                             \
  X(heoStyleWithCSS, StyleWithCSS, Boolean, Auto, "styleWithCSS", ZQDef(false).Unchangeable())                   \
  X(heoHeight, Height, Integer, Auto, "height", ZQDef(0).Unchangeable())                                         \
  X(heoWidth, Width, Integer, Auto, "width", ZQDef(0).Unchangeable())                                            \
  X(heoFmAllow, FmAllow, Boolean, Auto, "fmAllow", ZQDef(true).Unchangeable())                                   \
  X(heoFmOpen, OnFmOpen, Func(TIWZQJSonFunc), Auto, "fmOpen", ZQDef().Args("callback"))                          \
  X(heoToolBar, ToolBar, Enum(TIWZQJQHTMLEditorOptionsToolBar), Auto, "toolbar",                                 \
    ZQDef(jqhetNormal).Names({"tiny", "compact", "normal", "complete", "maxi", "custom"}).Unchangeable())        \
  X(heoContent, Content, String, Setter, "Content", ZQDef("").Unchangeable().ServerOnly())                       \
  X(heoOnSave, OnSave, Func(TIWZQJSonFunc), Auto, "OnSave",                                                      \
    ZQDef().FixedScript(&TIWZQJQHTMLEditorOptions::SaveFixedScript).Unchangeable().ServerOnly())                 \
  X(heoAutoPluginInit, AutoPluginInit, Boolean, Auto, "autoPluginInit", ZQDef(true).ServerOnly())                \
  X(heoAutoSave, AutoSave, Boolean, Auto, "autoSave", ZQDef(true).ServerOnly())                                  \
  X(heoResizable, Resizable, Boolean, Auto, "resizable", ZQDef(true))                                            \
  X(heoCustomButtons, CustomButtons, Obj(TIWZQJQHTMLEditorToolBarButtons), Auto, "custombuttons",                \
    ZQDef().ServerOnly())                                                                                        \
  X(heoResponsiveToContainer, ResponsiveToContainer, Boolean, Auto, "responsiveToContainer", ZQDef(true))        \
  X(heoUpdateSizeInterval, UpdateSizeInterval, Integer, Auto, "updateSizeInterval", ZQDef(50))                   \
  X(heoDialogOpen, OnDialogOpen, Func(TIWZQJSonFunc), Auto, "fmDialogOpen", ZQDef().Args("title, content"))
ZQ_OPTION_ENUM(TIWZQJQHTMLEditorOptionsMember, ZQ_HTMLEDITOR_OPTIONS)

/// The editor's option literal and its content calls. Only `Content` goes
/// to the browser when it changes during a callback (through SetContent);
/// the other members take effect on the next start of the editor.
class TIWZQJQHTMLEditorOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQHTMLEditorOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_HTMLEDITOR_OPTIONS)
  /// The owning editor (null when none).
  TIWZQJQCustomHTMLEditor* GetHTMLEditor() const;
  /// Stores the content; during a callback (and not while a posted value is
  /// taken in) the editor in the browser shows it too.
  void SetContent(const std::string& AValue);
  /// The base literal, then "imagePath", "_container" (the control's
  /// element, raw) and, for the custom toolbar, "panels" and "toolbars".
  ISuperObject GetJSon() override;
  std::string GetJsPrefix() const { return ".elrte"; }

  /// `<element>.elrte("val")` (+ ";"): the editor's HTML.
  std::string jsGetContent(bool AAddSemicolon);
  /// `<element>.elrte("updateSource")` (+ ";"): the textarea from the editor.
  std::string jsUpdateSource(bool AAddSemicolon);
  void UpdateSource();
  /// The guarded `elrte.val(<value>)`: `AValue` a script expression with
  /// `AJSVar`, else text written as a string literal.
  std::string jsSetContent(const std::string& AValue, bool AJSVar, bool AAddSemicolon);
  /// The guarded `elrte.save()`.
  std::string jsSave(bool AAddSemicolon);
  void Save();
  /// Inserts `AText` at the caret ("" when empty). The editor reads it as
  /// HTML, as the original plugin's insertText did.
  std::string jsInsertText(const std::string& AText);
  void InsertText(const std::string& AText);
  /// Inserts `AHTML` at the caret ("" when empty).
  std::string jsInsertHTML(const std::string& AHTML);
  void InsertHTML(const std::string& AHTML);
  /// Replaces the whole content with `AContent` ("" when empty).
  std::string jsReplaceWith(const std::string& AContent);
  void ReplaceWith(const std::string& AContent);

  /// The chosen buttons of a toolbar-buttons JSON object, group after group,
  /// as one array (an empty one for none).
  static ISuperObject ConvertCustomBtnsSOToArray(const ISuperObject& ASO);
  /// Before the developer's OnSave: mark the textarea changed (when the
  /// content goes with callbacks), take the editor's HTML into it and
  /// submit its form.
  static std::string SaveFixedScript(TIWZQJSon* AOptions, bool& ABefore);

 private:
  void SendScript(const std::string& AScript);
};

/// The editor's behaviour; TIWZQJQHTMLEditor publishes it.
class TIWZQJQCustomHTMLEditor : public TIWZQJQContainer, public IIWZQWidgetWriter, public IIWZQJQGridControl {
  RTL_DECLARE_CLASS(TIWZQJQCustomHTMLEditor, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomHTMLEditor(rtl::TComponent* AOwner);
  ~TIWZQJQCustomHTMLEditor() override;

  // --- properties ----------------------------------------------------------------
  TIWZQJQHTMLEditorOptions* GetJQHTMLEditorOptions() { return FOptions.Get(this, "JQHTMLEditorOptions"); }
  void SetJQHTMLEditorOptions(TIWZQJQHTMLEditorOptions* AValue) { GetJQHTMLEditorOptions()->Assign(AValue); }
  std::string GetContent() { return GetJQHTMLEditorOptions()->GetContent(); }
  void SetContent(const std::string& AValue) { GetJQHTMLEditorOptions()->SetContent(AValue); }
  bool GetSendContentInAjax() const { return FSendContentInAjax; }
  void SetSendContentInAjax(bool AValue) { FSendContentInAjax = AValue; }
  std::string GetPluginVersion() const { return "1.3"; }
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AValue);
  void SetEnabled(bool AValue) override;
  /// The region's set less Enabled: the editor's own call carries it.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;

  // --- the start of the editor ----------------------------------------------------
  /// The function "<jq name>_INIT" that starts the editor, and its call when
  /// the textarea has no editor yet.
  std::string GetPluginInitJS();
  /// Starts the editor from a callback (with AutoPluginInit off).
  void PluginInitialization();

  // --- browser-side actions -------------------------------------------------------
  /// The lines "var $el = <element>;", "if (($el.length)&&($el.get(0).elrte)) {",
  /// `ACode`, "}": nothing happens where the editor is missing.
  std::string ProtectCode(const std::string& ACode);
  std::string jsUpdateSize();
  void UpdateSize();
  std::string jsDestroyPlugin(bool ASaveValueInTextarea);
  void DestroyPlugin(bool ASaveValueInTextarea);
  std::string jsSetCursorAt(TIWZQJQHTMLEditorCursorAt APos, bool AScroll);
  void SetCursorAt(TIWZQJQHTMLEditorCursorAt APos, bool AScroll);
  void SetFocus() override;

  // --- IIWZQJQGridControl ------------------------------------------------------------
  /// The body of `function(operation, value)`: "get" answers the editor's
  /// HTML, anything else shows `value` (its argument is not used).
  std::string GetCustomValueScript(const std::string& AValue) override;
  std::string jsSetFocus() override { return TIWZQJQContainer::jsSetFocus(); }
  /// The cell's value into the editor (a cell editor that is not cancelled
  /// and detached as "custom_element"), then the editor gone, its HTML kept
  /// in the textarea.
  std::string jsBeforeDetach(bool ACancel, const std::string& AValue) override;
  std::string jsAfterAttach() override { return GetPluginInitJS(); }

  // --- overrides ----------------------------------------------------------------------
  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQ"; }
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// WriteWidgetScript's lines in a ready function ("" when it writes none).
  std::string GetRenderScript() override;
  /// The first render (in design mode or with AutoPluginInit): the editor's
  /// init function and its call; in a callback the guarded calls of the
  /// states changed in it (content, enabled, read-only), each once with its
  /// last value.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// The textarea posts the HTML under the jQuery name.
  std::string GetPostedValueName() override { return GetJQHTMLName(); }
  /// Takes the posted HTML in; nothing goes back to the browser, which shows
  /// it already (a setter would reset the caret, the selection and the undo).
  void SetValue(const std::string& AValue) override;
  std::string GetAfterResizeScript() override;
  void AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void ResetJSonProps() override;
  std::string GetDocumentationLink() override { return "http://elrte.org/redmine/projects/elrte/wiki"; }

  /// The states a callback changes in the browser: the one method writes
  /// their calls from the change set.
  enum TBrowserChange { bcContent, bcEnabled, bcReadOnly };
  /// During a callback marks `AChange` for the one method's answer.
  void ChangeInBrowser(TBrowserChange AChange);

 private:
  /// The init function's lines (GetPluginInitJS's text).
  void WritePluginInit(TIWZQJScript& lines);
  void WriteBrowserChanges(TZQWidgetOps& AOps);

  TZQOptionSlot<TIWZQJQHTMLEditorOptions> FOptions;
  TZQChangeSet FChanges;
  bool FSendContentInAjax = true;
  bool FReadOnly = false;
};

/// The published HTML editor.
class TIWZQJQHTMLEditor : public TIWZQJQCustomHTMLEditor {
  RTL_DECLARE_CLASS(TIWZQJQHTMLEditor, TIWZQJQCustomHTMLEditor)

 public:
  using TIWZQJQCustomHTMLEditor::TIWZQJQCustomHTMLEditor;
};

}  // namespace zq
