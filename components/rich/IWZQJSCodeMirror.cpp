/*
 * Builds the page output of a code editor and carries its text both ways. A full render writes one
 * CodeMirror constructor call with the settings literal, while a callback writes only the changed
 * settings as calls on the live instance. The text lives in the configuration's value option: each
 * edit is copied by the change handler into a hidden input, and the posted value is stored back
 * from there. Rendering a client-aligned control switches its alignment for a while, so the HTML
 * and style steps share the remembered alignment.
 */
#include "components/rich/IWZQJSCodeMirror.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQOptionCalls.h"
#include "core/framework/options/IWZQJQReadyScripts.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

// The table is indexed by the enum's ordinal, so both lists must keep the same order and length:
// cmcC is 1 and gives "clike.js". AMode must be a declared enumerator. The empty entry for cmcNone
// is what callers test to skip loading a script.
const char* ZQCodeMirrorModeScript(TIWZQJSCodeMirrorMode AMode) {
  // htmlmixed.js, htmlembedded.js and php.js carry the modes they build on.
  static const char* const kScripts[] = {"",           "clike.js",  "css.js",   "htmlembedded.js", "htmlmixed.js",
                                         "javascript.js", "mysql.js", "pascal.js", "perl.js",        "php.js",
                                         "plsql.js",     "python.js", "ruby.js",  "xml.js"};
  return kScripts[AMode];
}

// ===========================================================================
// Key bindings
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJSCodeMirrorKeyMap, "IWZQJSCodeMirror") { ZQ_OPTION_PUBLISH(c, ZQ_CODEMIRROR_KEYMAP); }

void TIWZQJSCodeMirrorKeyMap::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  SetKeys("Ctrl-@");
}

void TIWZQJSCodeMirrorKeyMap::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CODEMIRROR_KEYMAP);
}

ISuperObject TIWZQJSCodeMirrorKeyMap::GetJSon() {
  ISuperObject json(new TSuperObject(stObject));
  // Without function code the binding contributes an empty object, so its key is left out
  // altogether. With Keys "Ctrl-S" the result is {"Ctrl-S": function(cm){...}}.
  if (ISuperObject func = GetFunc()->GetJSon()) json->AsObject()->PutO(GetKeys(), func);
  return json;
}

RTL_DEFINE_CLASS(TIWZQJSCodeMirrorKeyMaps, "IWZQJSCodeMirror") {}

TIWZQJSCodeMirrorKeyMaps::TIWZQJSCodeMirrorKeyMaps(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJSCodeMirrorKeyMap::StaticClass()) {
  SetObjectForm(true);
}

// ===========================================================================
// Config
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJSCodeMirrorConfig, "IWZQJSCodeMirror") { ZQ_OPTION_PUBLISH(c, ZQ_CODEMIRROR_CONFIG); }

void TIWZQJSCodeMirrorConfig::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CODEMIRROR_CONFIG);
}

void TIWZQJSCodeMirrorConfig::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // The result is dropped because the call is made for its effect: the handler object must exist
  // even when the developer assigns no change code, or edits would not reach the hidden input.
  GetOnChange();
}

TIWZQJSCustomCodeMirror* TIWZQJSCodeMirrorConfig::GetCodeMirror() const {
  return OwnerOf<TIWZQJSCustomCodeMirror>();
}

bool TIWZQJSCodeMirrorConfig::SupportsSetter(TIWZQJSon*, TZQJSonMember*) { return true; }

std::string TIWZQJSCodeMirrorConfig::ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  TIWZQJSCustomCodeMirror* editor = static_cast<TIWZQJSCodeMirrorConfig*>(AOptions)->GetCodeMirror();
  // An editor being designed, or a configuration without an editor as owner, has no hidden input
  // to fill, so the handler gets no fixed code. Otherwise the code reads cm, the first argument
  // declared for OnChange.
  if (!editor || editor->IsDesigning()) return {};
  return TZQScriptWriter("ZQSetHiddenInputVal(").Str(editor->GetDataInputName()).Code(",cm.getValue());").Take();
}

void TIWZQJSCodeMirrorConfig::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJSCustomCodeMirror>(this, AMembers, AScript);
}

// ===========================================================================
// TIWZQJSCustomCodeMirror
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJSCustomCodeMirror, "IWZQJSCodeMirror") {}

RTL_DEFINE_CLASS(TIWZQJSCodeMirror, "IWZQJSCodeMirror") {
  using T = TIWZQJSCodeMirror;
  c.Prop("JSCodeMirrorConfig", &T::GetJSCodeMirrorConfig, &T::SetJSCodeMirrorConfig);
  // Text has no storage of its own: it reads and writes the configuration's Value, so setting
  // either changes both.
  c.Prop("Text", &T::GetText, [](T* o, std::string v) { o->SetText(v); }).Default(std::string());
  c.Prop("PluginVersion", &T::GetPluginVersion).Stored(false);
}

TIWZQJSCustomCodeMirror::TIWZQJSCustomCodeMirror(rtl::TComponent* AOwner) : TIWZQJSContainer(AOwner) {
  SetClip(false);
}

TIWZQJSCustomCodeMirror::~TIWZQJSCustomCodeMirror() { FConfig.Free(); }

std::string TIWZQJSCustomCodeMirror::GetDataInputName() { return GetHTMLName() + "_DATA"; }

void TIWZQJSCustomCodeMirror::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJSContainer::GetInputControlNames(AList);
  // This must be the same name that SetValueByName compares with, or the posted text would be
  // ignored.
  AList->Add(GetDataInputName());
}

void TIWZQJSCustomCodeMirror::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJSContainer::SetValueByName(AName, AValue);
  if (rtl::SameText(AName, GetDataInputName())) ApplyPostedValue([&] { SetText(AValue); });
}

iw::TIWHTMLTagPtr TIWZQJSCustomCodeMirror::RenderHTML(iw::TIWCompContext& AContext) {
  FOldAlign = GetAlign();
  // The editor fills its element; the framework's own placement of a
  // client-aligned control is left out (the style says 100%).
  if (FOldAlign == vcl::alClient) SetAlign(vcl::alCustom);
  iw::TIWHTMLTagPtr result;
  try {
    result = TIWZQJSContainer::RenderHTML(AContext);
  } catch (...) {
    // A failed render must not leave the control as alCustom, which would change its layout from
    // then on.
    SetAlign(FOldAlign);
    throw;
  }
  // RenderStyle normally restores the alignment already; this covers a render that never reached
  // it.
  if (GetAlign() != FOldAlign) SetAlign(FOldAlign);
  AddLinkFile(AContext, ZQCssUrlBase, "codemirror.css");
  AddLinkFile(AContext, ZQJsUrlBase, "CodeMirror/util/simple-hint.css");
  return result;
}

iw::TIWHTMLTagPtr TIWZQJSCustomCodeMirror::RenderAsync(iw::TIWCompContext& AContext) {
  return RenderAsyncWhenChanged(AContext, RenderAsyncSize());
}

std::string TIWZQJSCustomCodeMirror::RenderStyle(iw::TIWCompContext& AContext) {
  // During RenderHTML the alignment reads alCustom and FOldAlign the real one.
  const bool flipped = GetAlign() == vcl::alCustom && FOldAlign == vcl::alClient;
  const bool client = flipped || GetAlign() == vcl::alClient;
  iw::TCssDeclarationList style(TIWZQJSContainer::RenderStyle(AContext));
  if (client) {
    style.Set("width", "100%");
    style.Set("height", "100%");
    style.Set("top", "0px");
    style.Set("left", "0px");
  }
  // The real alignment returns as soon as the style is built, so whatever the base class renders
  // afterwards sees alClient again.
  if (flipped) SetAlign(FOldAlign);
  return style.Text();
}

void TIWZQJSCustomCodeMirror::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJSContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "CodeMirror/codemirror.js" : "CodeMirror/codemirror.min.js");
  // The mode script follows the core script because it registers itself on the CodeMirror object.
  // With cmcNone nothing is added.
  if (const char* mode = ZQCodeMirrorModeScript(GetJSCodeMirrorConfig()->GetMode()); *mode)
    AList->Add(std::string("CodeMirror/mode/") + mode);
  AList->Add("CodeMirror/util/simple-hint.js");
}

std::string TIWZQJSCustomCodeMirror::GetRenderScript() {
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  return ZQIndentedReadyScript(JQueryReady(false), lines);
}

void TIWZQJSCustomCodeMirror::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJSCodeMirrorConfig* o = GetJSCodeMirrorConfig();
  // No change list means a full render, which creates the editor; a list means the editor already
  // exists in the browser.
  if (!AChanged) {
    AScript->Add(TZQScriptWriter("var cm = CodeMirror(")
                     .Code(GetIDJQueryElem())
                     .Code(",")
                     .Code(JSonLiteral(o->GetJSon()))
                     .Code(");")
                     .Take());
    return;
  }
  const TZQPart instance = TZQPart::Expr("ui" + o->GetJsPrefix());
  TIWZQJScript lines;
  TZQWidgetOps ops(&lines);
  // Remove also takes the member off the list, so the general setOption pass below does not send
  // the text a second time.
  if (TZQJSonMember* value = o->GetMemberList()->GetItem(cmoValue); AChanged->Remove(value))
    ops.At(instance).Method("setValue", {TZQValue::Str(o->GetValue())});
  // A mode whose script the page does not have yet is set once its script
  // has loaded: set at once, CodeMirror would fall back to plain text.
  std::string modeScript;
  if (TZQJSonMember* mode = o->GetMemberList()->GetItem(cmoMode); AChanged->GetItemByMember(mode)) {
    if (const char* file = ZQCodeMirrorModeScript(o->GetMode()); *file) {
      // Only a mode with a script leaves the list. A change to cmcNone stays in it and goes out
      // with the other options.
      AChanged->Remove(mode);
      // This call runs later, once the file has loaded, so it finds the editor from the element
      // itself instead of relying on the ui variable. For cmcPascal it sets "text/x-pascal" after
      // pascal.js arrives.
      const std::string set = ZQMethodCallText(TZQPart::Expr(GetIDJQueryElem() + o->GetJsPrefix()), "setOption",
                                               {TZQValue::Str("mode"), TZQValue::Str(o->GetEnumAsString(cmoMode))});
      modeScript = TZQScriptWriter("ZQLoadFile(")
                       .Str(ZQGetLink(ZQJsUrlBase, std::string("CodeMirror/mode/") + file, false, true, false, true))
                       .Code(",function(){")
                       .Code(set)
                       .Code(";});")
                       .Take();
    }
  }
  ZQOptionNameValueCalls(ops, instance, "setOption", o, AChanged);
  if (!modeScript.empty()) lines.Add(modeScript);
  // The lines are collected first so that the ui declaration is written only when some line
  // follows it.
  if (lines.GetCount() == 0) return;
  AScript->Add(TZQScriptWriter("var ui=").Code(GetIDJQueryElem()).Code(";").Take());
  for (int i = 0; i < lines.GetCount(); ++i) AScript->Add(lines.GetStrings(i));
}

}  // namespace zq
