// The code editor: a CodeMirror 2 editor built inside the control's
// element, with a syntax mode, key bindings and editor events as options.
// The text is the option "value": the server sets it (during a callback
// through CodeMirror's own setValue), and every edit is copied into the
// hidden input "<name>_DATA", which brings it back with the next request.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/vcl/Controls.h"

namespace zq {

class TIWZQJSonFunc;
class TIWZQJSCustomCodeMirror;

/// The syntax modes.
RTL_ENUM(TIWZQJSCodeMirrorMode, cmcNone, cmcC, cmsCss, cmcHtmEmbedded, cmcHtmlMixed, cmsJavaScript, cmcMySQL,
         cmcPascal, cmcPerl, cmcPhp, cmcPLSQL, cmcPython, cmcRuby, cmcXml)

/// A mode's script under "CodeMirror/mode/" ("" for none); the option
/// "mode" is written as the mode's MIME type (the names of its table row).
const char* ZQCodeMirrorModeScript(TIWZQJSCodeMirrorMode AMode);

/// The members of one extra key binding; the item writes itself.
#define ZQ_CODEMIRROR_KEYMAP(X)                                             \
  X(cmkKeys, Keys, String, Auto, "keys", ZQDef("").ServerOnly())             \
  X(cmkFunc, Func, Func(TIWZQJSonFunc), Auto, "func", ZQDef().Args("cm").ServerOnly())
ZQ_OPTION_ENUM(TIWZQJSCodeMirrorKeyMapMember, ZQ_CODEMIRROR_KEYMAP)

/// One extra key binding: {"<Keys>": function(cm){...}}.
class TIWZQJSCodeMirrorKeyMap : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJSCodeMirrorKeyMap, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  /// A new binding is for "Ctrl-@".
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_CODEMIRROR_KEYMAP)
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) override { return GetJSon(); }
};

/// The extra key bindings, written as one object (CodeMirror looks a key up
/// in one object; an array of one-member objects would bind nothing).
class TIWZQJSCodeMirrorKeyMaps : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJSCodeMirrorKeyMaps, TIWZQJSonList)

 public:
  TIWZQJSCodeMirrorKeyMaps(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJSCodeMirrorKeyMap* Add() { return static_cast<TIWZQJSCodeMirrorKeyMap*>(TIWZQJSonList::Add()); }
  TIWZQJSCodeMirrorKeyMap* Insert(int AIndex) {
    return static_cast<TIWZQJSCodeMirrorKeyMap*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJSCodeMirrorKeyMap* GetItem(int AIndex) const {
    return static_cast<TIWZQJSCodeMirrorKeyMap*>(TIWZQJSonList::GetItem(AIndex));
  }
};

/// The members of TIWZQJSCodeMirrorConfig.
#define ZQ_CODEMIRROR_CONFIG(X)                                                                                   \
  X(cmoValue, Value, String, Auto, "value", ZQDef(""))                                                            \
  X(cmoMode, Mode, Enum(TIWZQJSCodeMirrorMode), Auto, "mode",                                                     \
    ZQDef(cmcNone).Names({"", "text/x-csrc", "text/css", "application/x-ejs", "text/html", "text/javascript",     \
                          "text/x-mysql", "text/x-pascal", "text/x-perl", "application/x-httpd-php",              \
                          "text/x-plsql", "text/x-python", "text/x-ruby", "application/xml"}))                    \
  X(cmoTheme, Theme, String, Auto, "theme", ZQDef("default"))                                                     \
  X(cmoIndentUnit, IndentUnit, Integer, Auto, "indentUnit", ZQDef(2))                                             \
  X(cmoSmartIndent, SmartIndent, Boolean, Auto, "smartIndent", ZQDef(true))                                       \
  X(cmoTabSize, TabSize, Integer, Auto, "tabSize", ZQDef(4))                                                      \
  X(cmoIndentWithTabs, IndentWithTabs, Boolean, Auto, "indentWithTabs", ZQDef(false))                             \
  X(cmoElectricChars, ElectricChars, Boolean, Auto, "electricChars", ZQDef(true))                                 \
  X(cmoAutoClearEmptyLines, AutoClearEmptyLines, Boolean, Auto, "autoClearEmptyLines", ZQDef(false))              \
  X(cmoKeyMap, KeyMap, String, Auto, "keyMap", ZQDef("default"))                                                  \
  X(cmoExtraKeys, ExtraKeys, ObjList(TIWZQJSCodeMirrorKeyMaps), Auto, "extraKeys", ZQDef())                       \
  X(cmoLineWrapping, LineWrapping, Boolean, Auto, "lineWrapping", ZQDef(false))                                   \
  X(cmoLineNumbers, LineNumbers, Boolean, Auto, "lineNumbers", ZQDef(false))                                      \
  X(cmoFirstLineNumber, FirstLineNumber, Integer, Auto, "firstLineNumber", ZQDef(1))                              \
  X(cmoGutter, Gutter, Boolean, Auto, "gutter", ZQDef(false))                                                     \
  X(cmoFixedGutter, FixedGutter, Boolean, Auto, "fixedGutter", ZQDef(false))                                      \
  X(cmoReadOnly, ReadOnly, Boolean, Auto, "readOnly", ZQDef(false))                                               \
  X(cmoMatchBrackets, MatchBrackets, Boolean, Auto, "matchBrackets", ZQDef(false))                                \
  X(cmoWorkTime, WorkTime, Double, Auto, "workTime", ZQDef(200.0))                                                \
  X(cmoWorkDelay, WorkDelay, Double, Auto, "workDelay", ZQDef(300.0))                                             \
  X(cmoPollInterval, PollInterval, Double, Auto, "pollInterval", ZQDef(100.0))                                    \
  X(cmoUndoDepth, UndoDepth, Integer, Auto, "undoDepth", ZQDef(40))                                               \
  X(cmoTabIndex, TabIndex, Integer, Auto, "tabindex", ZQDef(0))                                                   \
  X(cmoOnChange, OnChange, Func(TIWZQJSonFunc), Auto, "onChange",                                                 \
    ZQDef().Args("cm,obj").FixedScript(&TIWZQJSCodeMirrorConfig::ChangeFixedScript))                              \
  X(cmoOnCursorActivity, OnCursorActivity, Func(TIWZQJSonFunc), Auto, "onCursorActivity", ZQDef().Args(""))       \
  X(cmoOnGutterClick, OnGutterClick, Func(TIWZQJSonFunc), Auto, "onGutterClick", ZQDef().Args("cm,lin,evt"))      \
  X(cmoOnFocus, OnFocus, Func(TIWZQJSonFunc), Auto, "onFocus", ZQDef().Args(""))                                  \
  X(cmoOnBlur, OnBlur, Func(TIWZQJSonFunc), Auto, "onBlur", ZQDef().Args(""))                                     \
  X(cmoOnScroll, OnScroll, Func(TIWZQJSonFunc), Auto, "onScroll", ZQDef().Args(""))                               \
  X(cmoOnHighlightComplete, OnHighlightComplete, Func(TIWZQJSonFunc), Auto, "onHighlightComplete",                \
    ZQDef().Args("cm"))                                                                                           \
  X(cmoOnUpdate, OnUpdate, Func(TIWZQJSonFunc), Auto, "onUpdate", ZQDef().Args(""))                               \
  X(cmoOnKeyEvent, OnKeyEvent, Func(TIWZQJSonFunc), Auto, "onKeyEvent", ZQDef().Args("cm,evt"))
ZQ_OPTION_ENUM(TIWZQJSCodeMirrorConfigMember, ZQ_CODEMIRROR_CONFIG)

/// The editor's settings literal; every member has a browser setter.
class TIWZQJSCodeMirrorConfig : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJSCodeMirrorConfig, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// The change handler exists from the start: it carries the copy of the
  /// text into the hidden input.
  void AfterConstruction() override;
  ZQ_OPTION_ACCESSORS(ZQ_CODEMIRROR_CONFIG)
  TIWZQJSCustomCodeMirror* GetCodeMirror() const;
  /// The editor instance, from the control's element.
  std::string GetJsPrefix() const { return ".children[0].CodeMirror"; }
  bool SupportsSetter(TIWZQJSon* ASender, TZQJSonMember* AMember) override;
  /// "var ui=<element>;", then setValue for "value" and setOption for the
  /// other changed members; a mode with a script is set once ZQLoadFile has
  /// the script in the page.
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  /// Before the developer's change handler: the text into "<name>_DATA".
  static std::string ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);
};

/// The code editor's behaviour; TIWZQJSCodeMirror publishes it.
class TIWZQJSCustomCodeMirror : public TIWZQJSContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJSCustomCodeMirror, TIWZQJSContainer)

 public:
  explicit TIWZQJSCustomCodeMirror(rtl::TComponent* AOwner);
  ~TIWZQJSCustomCodeMirror() override;

  TIWZQJSCodeMirrorConfig* GetJSCodeMirrorConfig() { return FConfig.Get(this, "JSCodeMirrorConfig"); }
  void SetJSCodeMirrorConfig(TIWZQJSCodeMirrorConfig* AValue) { GetJSCodeMirrorConfig()->Assign(AValue); }
  std::string GetText() { return GetJSCodeMirrorConfig()->GetValue(); }
  void SetText(const std::string& AValue) { GetJSCodeMirrorConfig()->SetValue(AValue); }
  std::string GetPluginVersion() const { return "2.22"; }
  /// The hidden input the text comes back in: "<HTML name>_DATA".
  std::string GetDataInputName();

  std::string GetDocumentationLink() override { return "http://codemirror.net/2/doc/manual.html"; }
  bool JSonNameQuote() override { return true; }
  bool RenderAsyncSize() override { return GetAlign() != vcl::alClient; }
  /// The element's update only when a common property it sends changed:
  /// every other change reaches the editor through its option setters.
  iw::TIWHTMLTagPtr RenderAsync(iw::TIWCompContext& AContext) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  /// The posted text, kept without a setValue back.
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// WriteWidgetScript's line in the ready function, its end indented.
  std::string GetRenderScript() override;
  /// The editor made on its element with the configuration's literal, or in
  /// a callback the changed settings on the editor's instance ("ui").
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

 private:
  TZQOptionSlot<TIWZQJSCodeMirrorConfig> FConfig;
  vcl::TAlign FOldAlign = vcl::alNone;
};

/// The published code editor.
class TIWZQJSCodeMirror : public TIWZQJSCustomCodeMirror {
  RTL_DECLARE_CLASS(TIWZQJSCodeMirror, TIWZQJSCustomCodeMirror)

 public:
  using TIWZQJSCustomCodeMirror::TIWZQJSCustomCodeMirror;
};

}  // namespace zq
