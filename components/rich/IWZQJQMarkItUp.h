// The markup editor: a textarea turned into a markItUp editor whose toolbar
// wraps the selection in markup. The buttons come from a "set" (a script
// and a style sheet chosen by name, loaded once the page is up) merged with
// the component's own buttons. The text returns to the server as the posted
// textarea and is kept in `Content`; the server sets it, or inserts text at
// the visitor's caret, during a callback.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJSonFunc;
class TIWZQJQMarkItUpMarkupSetButtons;

/// Where the preview goes, before or after the editor.
RTL_ENUM(TIWZQJQMarkItUpPreviewPosition, jqmiuppBefore, jqmiuppAfter)
/// Where the caret goes after the server inserted a text.
RTL_ENUM(TIWZQJQMarkItUpOpAfterInsert, jqmiuoCaretPosBefore, jqmiuoCaretPosAfter, jqmiuoSelectInsertion)

/// The members of TIWZQJQMarkItUpMarkupSet: what a key or button inserts.
#define ZQ_MARKITUP_SET(X)                                                                              \
  X(mksOpenWith, OpenWith, String, Auto, "openWith", ZQDef(""))                                          \
  X(mksCloseWith, CloseWith, String, Auto, "closeWith", ZQDef(""))                                       \
  X(mksReplaceWith, ReplaceWith, String, Auto, "replaceWith", ZQDef(""))                                 \
  X(mksOpenBlockWith, OpenBlockWith, String, Auto, "openBlockWith", ZQDef(""))                           \
  X(mksCloseBlockWith, CloseBlockWith, String, Auto, "closeBlockWith", ZQDef(""))                        \
  X(mksPlaceHolder, PlaceHolder, String, Auto, "placeHolder", ZQDef(""))                                 \
  X(mksMultiLine, MultiLine, Boolean, Auto, "multiline", ZQDef(false))                                   \
  X(mksBeforeInsert, OnBeforeInsert, Func(TIWZQJSonFunc), Auto, "beforeInsert", ZQDef().Args("h"))       \
  X(mksAfterInsert, OnAfterInsert, Func(TIWZQJSonFunc), Auto, "afterInsert", ZQDef().Args("h"))          \
  X(mksBeforeMultiInsert, OnBeforeMultiInsert, Func(TIWZQJSonFunc), Auto, "beforeMultiInsert",           \
    ZQDef().Args("h"))                                                                                    \
  X(mksAfterMultiInsert, OnAfterMultiInsert, Func(TIWZQJSonFunc), Auto, "afterMultiInsert", ZQDef().Args("h"))
ZQ_OPTION_ENUM(TIWZQJQMarkItUpMarkupSetMember, ZQ_MARKITUP_SET)

/// The insertion rule of a key (Enter, Tab, ...) or a button.
class TIWZQJQMarkItUpMarkupSet : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMarkItUpMarkupSet, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_MARKITUP_SET)
};

/// The members a toolbar button adds.
#define ZQ_MARKITUP_BUTTON(X)                                                                           \
  X(mkbName, Name, String, Auto, "name", ZQDef(""))                                                      \
  X(mkbClassName, ClassName_, String, Auto, "className", ZQDef(""))                                      \
  X(mkbKey, Key, String, Auto, "key", ZQDef(""))                                                         \
  X(mkbDropMenu, DropMenu, ObjList(TIWZQJQMarkItUpMarkupSetButtons), Auto, "dropMenu", ZQDef())          \
  X(mkbSeparator, Separator, Boolean, Auto, "separator", ZQDef(false).ServerOnly())
ZQ_OPTION_ENUM_FROM(TIWZQJQMarkItUpMarkupSetButtonMember, mksAfterMultiInsert + 1, ZQ_MARKITUP_BUTTON)

/// A toolbar button: its insertion rule, its name and shortcut, a drop-down
/// menu of further buttons, or a separator.
class TIWZQJQMarkItUpMarkupSetButton : public TIWZQJQMarkItUpMarkupSet {
  RTL_DECLARE_CLASS(TIWZQJQMarkItUpMarkupSetButton, TIWZQJQMarkItUpMarkupSet)

 public:
  using TIWZQJQMarkItUpMarkupSet::TIWZQJQMarkItUpMarkupSet;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_MARKITUP_BUTTON)
  /// A separator is only the line of hyphens markItUp draws, whatever else
  /// the button holds.
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
};

/// The buttons of a toolbar or of a drop-down menu, in order.
class TIWZQJQMarkItUpMarkupSetButtons : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQMarkItUpMarkupSetButtons, TIWZQJSonList)

 public:
  TIWZQJQMarkItUpMarkupSetButtons(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQMarkItUpMarkupSetButton* Add() {
    return static_cast<TIWZQJQMarkItUpMarkupSetButton*>(TIWZQJSonList::Add());
  }
  TIWZQJQMarkItUpMarkupSetButton* Insert(int AIndex) {
    return static_cast<TIWZQJQMarkItUpMarkupSetButton*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQMarkItUpMarkupSetButton* GetItem(int AIndex) const {
    return static_cast<TIWZQJQMarkItUpMarkupSetButton*>(TIWZQJSonList::GetItem(AIndex));
  }
};

/// The members of TIWZQJQMarkItUpOptions.
#define ZQ_MARKITUP_OPTIONS(X)                                                                              \
  X(mkoNameSpace, NameSpace, String, Auto, "nameSpace", ZQDef(""))                                          \
  X(mkoResizeHandle, ResizeHandle, Boolean, Auto, "resizeHandle", ZQDef(true))                              \
  X(mkoPreviewInWindow, PreviewInWindow, String, Auto, "previewInWindow", ZQDef(""))                        \
  X(mkoPreviewAutoRefresh, PreviewAutoRefresh, Boolean, Auto, "previewAutoRefresh", ZQDef(true))            \
  X(mkoPreviewParserPath, PreviewParserPath, String, Auto, "previewParserPath", ZQDef(""))                  \
  X(mkoPreviewParserVar, PreviewParserVar, String, Auto, "previewParserVar", ZQDef("data"))                 \
  X(mkoPreviewParser, OnPreviewParser, Func(TIWZQJSonFunc), Auto, "previewParser", ZQDef().Args("content")) \
  X(mkoPreviewPosition, PreviewPosition, Enum(TIWZQJQMarkItUpPreviewPosition), Auto, "previewPosition",     \
    ZQDef(jqmiuppAfter).Names({"before", "after"}))                                                          \
  X(mkoOnEnter, OnEnter, Obj(TIWZQJQMarkItUpMarkupSet), Auto, "onEnter", ZQDef())                           \
  X(mkoOnCtrlEnter, OnCtrlEnter, Obj(TIWZQJQMarkItUpMarkupSet), Auto, "onCtrlEnter", ZQDef())               \
  X(mkoOnShiftEnter, OnShiftEnter, Obj(TIWZQJQMarkItUpMarkupSet), Auto, "onShiftEnter", ZQDef())            \
  X(mkoOnTab, OnTab, Obj(TIWZQJQMarkItUpMarkupSet), Auto, "onTab", ZQDef())                                 \
  X(mkoBeforeInsert, OnBeforeInsert, Func(TIWZQJSonFunc), Auto, "beforeInsert", ZQDef().Args("h"))          \
  X(mkoAfterInsert, OnAfterInsert, Func(TIWZQJSonFunc), Auto, "afterInsert", ZQDef().Args("h"))             \
  X(mkoMarkupSet, MarkupSet, ObjList(TIWZQJQMarkItUpMarkupSetButtons), Auto, "markupSet", ZQDef())          \
  X(mkoSets, Sets, String, Auto, "sets", ZQDef("default").ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQMarkItUpOptionsMember, ZQ_MARKITUP_OPTIONS)

/// The markItUp settings literal. Its members have no browser setter: a
/// change during a callback reaches the browser only with a new render.
class TIWZQJQMarkItUpOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMarkItUpOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_MARKITUP_OPTIONS)
  /// The literal, with the preview template's address and, when set, the
  /// element the preview goes into.
  ISuperObject GetJSon() override;
  void ResetProps() override;
  std::string GetPluginVersion() const { return "1.1.14"; }
  /// The control the preview is shown in (not owned; cleared when it goes).
  rtl::TComponent* GetPreviewInElement() const { return FPreviewInElement.Get(); }
  void SetPreviewInElement(rtl::TComponent* AValue) { FPreviewInElement.Set(AValue); }
  /// The set's name: `Sets`, or "default" when that is empty.
  std::string SetName();

 private:
  TIWZQComponentRef FPreviewInElement;
};

/// The markup editor's behaviour; TIWZQJQMarkItUp publishes it.
class TIWZQJQCustomMarkItUp : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomMarkItUp, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomMarkItUp(rtl::TComponent* AOwner);
  ~TIWZQJQCustomMarkItUp() override;

  TIWZQJQMarkItUpOptions* GetJQMarkItUpOptions() { return FOptions.Get(this, "JQMarkItUpOptions"); }
  void SetJQMarkItUpOptions(TIWZQJQMarkItUpOptions* AValue) { GetJQMarkItUpOptions()->Assign(AValue); }
  const std::string& GetContent() const { return FContent; }
  /// A new text: kept, and during a callback put into the browser's textarea.
  void SetContent(const std::string& AValue);

  /// "<editor>.zqmarkitup("replaceCaretSelection",{text:...,insPos:...})":
  /// the text replaces the selection (or goes in at the caret), the caret
  /// then stands before or after it or the text is selected.
  std::string jsInsertTextAtCursor(const std::string& AText, TIWZQJQMarkItUpOpAfterInsert AOperation);
  void InsertTextAtCursor(const std::string& AText, TIWZQJQMarkItUpOpAfterInsert AOperation);
  void ReplaceSelectedText(const std::string& AText, TIWZQJQMarkItUpOpAfterInsert AOperation);

  /// The set's script ("markitup/sets/<name>/set.js") and style sheet.
  std::string GetSetsJSFile();
  std::string GetSetsCSSFile();

  std::string GetJQHTMLName() override;
  std::string GetDocumentationLink() override { return "http://markitup.jaysalvat.com/documentation/"; }
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override;
  /// The first render: the set's files loaded (outside the designer), the
  /// editor's settings merged with the set's and the editor started; in a
  /// callback the content set in it, into the textarea.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetPluginDestroyJs() override;
  void ResetJSonProps() override;
  /// The textarea posts the text.
  std::string GetPostedValueName() override { return GetJQHTMLName(); }
  /// The visitor's text: kept without a script back (the textarea holds it,
  /// and writing it again would throw the caret to the end mid-typing).
  void SetValue(const std::string& AValue) override;

 private:
  TZQOptionSlot<TIWZQJQMarkItUpOptions> FOptions;
  std::string FContent;
  /// The content's mark while a callback's answer has it to send.
  TZQChangeSet FChanges;
};

/// The published markup editor.
class TIWZQJQMarkItUp : public TIWZQJQCustomMarkItUp {
  RTL_DECLARE_CLASS(TIWZQJQMarkItUp, TIWZQJQCustomMarkItUp)

 public:
  using TIWZQJQCustomMarkItUp::TIWZQJQCustomMarkItUp;
};

}  // namespace zq
