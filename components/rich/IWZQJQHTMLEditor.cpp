/*
 * Builds the browser script and markup that turn a textarea into a rich-text editor, and sends
 * later state changes to it. The options object holds the settings and the content and writes the
 * calls about content; the control writes the start script, the guarded calls and the tags, and
 * both reach each other through the ownership link. On a first render the init function carries
 * the present state; in a callback, setters only mark a change in the shared change set, and
 * WriteWidgetScript later turns the marks into calls. Methods beginning with "js" return script
 * text, and their counterparts without it queue that text.
 */
#include "components/rich/IWZQJQHTMLEditor.h"

#include <cctype>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

namespace {

/// A language name as it may stand in a file name ("de", "pt_BR"): a
/// setting never leads the link out of the language folder.
bool IsLanguageName(const std::string& AName) {
  // The name becomes part of a script path in GetScriptLinks, so it is held to 16 characters and
  // to letters, digits, "_" and "-". "pt_BR" passes; a name with a dot or a slash does not.
  if (AName.empty() || AName.size() > 16) return false;
  // The loop variable is unsigned because isalnum is undefined for negative values, which a plain
  // char may give for bytes above 127.
  for (unsigned char ch : AName)
    if (!std::isalnum(ch) && ch != '_' && ch != '-') return false;
  return true;
}

/// "var elrteobj = <element>.get(0).elrte;if (elrteobj) { " + `ACall` + the
/// text as a literal + `AEnd` ("" for no editor or no text).
std::string SelectionCall(TIWZQJQCustomHTMLEditor* AEditor, std::string_view ACall, const std::string& AText,
                          std::string_view AEnd) {
  // ACall has to leave its parenthesis open, and AEnd has to close both the call and the "if"
  // block, as in "); }". Empty text gives no script at all, so no caller sends an empty insertion.
  if (!AEditor || AText.empty()) return {};
  return TZQScriptWriter("var elrteobj = ")
      .Code(AEditor->GetIDJQuery())
      .Code(".get(0).elrte;if (elrteobj) { ")
      .Code(ACall)
      .Str(AText)
      .Code(AEnd)
      .Take();
}

}  // namespace

// ===========================================================================
// TIWZQJQHTMLEditorToolBarButtons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQHTMLEditorToolBarButtons, "IWZQJQHTMLEditor") { ZQ_OPTION_PUBLISH(c, ZQ_HTMLEDITOR_BUTTONS); }

void TIWZQJQHTMLEditorToolBarButtons::AddMembers() {
  TIWZQJSon::AddMembers();
  // Expands the same table that produces the member enum and the accessors, so a row added there
  // is registered here without further code.
  ZQ_OPTION_MEMBERS(ZQ_HTMLEDITOR_BUTTONS);
}

// ===========================================================================
// TIWZQJQHTMLEditorOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQHTMLEditorOptions, "IWZQJQHTMLEditor") { ZQ_OPTION_PUBLISH(c, ZQ_HTMLEDITOR_OPTIONS); }

void TIWZQJQHTMLEditorOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_HTMLEDITOR_OPTIONS);
}

// The result is null for options that stand without an editor, so each method here that uses it
// tests it first and then returns an empty script or skips its browser part.
TIWZQJQCustomHTMLEditor* TIWZQJQHTMLEditorOptions::GetHTMLEditor() const {
  return const_cast<TIWZQJQHTMLEditorOptions*>(this)->OwnerOf<TIWZQJQCustomHTMLEditor>();
}

void TIWZQJQHTMLEditorOptions::SetContent(const std::string& AValue) {
  // The value is stored before the change is marked. The mark carries no text: WriteBrowserChanges
  // reads the content when the answer is written, so the last of several assignments is the one
  // sent.
  TZQKindString::Set(this, heoContent, AValue);
  if (TIWZQJQCustomHTMLEditor* editor = GetHTMLEditor()) editor->ChangeInBrowser(TIWZQJQCustomHTMLEditor::bcContent);
}

ISuperObject TIWZQJQHTMLEditorOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // The base may give null or something other than an object. An empty object takes its place, so
  // that the PutO calls below have something to write into.
  if (!json || json->GetDataType() != stObject) json = ISuperObject(new TSuperObject(stObject));
  TIWZQJQCustomHTMLEditor* editor = GetHTMLEditor();
  const bool design = editor && editor->IsDesigning();
  json->AsObject()->PutO("imagePath",
                         ISuperObject(new TSuperObject(ZQGetLink(ZQCssUrlBase, "htmleditor/", design, false, true, true))));
  // The selector goes in as raw script rather than as a quoted string, so the browser evaluates it
  // to the element when it reads the literal.
  if (editor)
    json->AsObject()->PutO("_container", ISuperObject(new TSuperObject(TZQPart::Id(editor->GetHTMLName()).Code(), true)));
  // The names must agree across three places: the toolbar option says "custom", "toolbars" maps
  // "custom" to a list of panels, and "panels" defines the one panel listed. With Save holding
  // tbbsSave and Style holding bold and italic, this gives panels
  // {"custompanel":["save","bold","italic"]} and toolbars {"custom":["custompanel"]}.
  if (GetToolBar() == jqhetCustom) {
    ISuperObject panels(new TSuperObject(stObject));
    panels->AsObject()->PutO("custompanel", ConvertCustomBtnsSOToArray(GetCustomButtons()->GetJSon()));
    json->AsObject()->PutO("panels", panels);
    ISuperObject toolbars(new TSuperObject(stObject));
    ISuperObject custom(new TSuperObject(stArray));
    custom->AsArray()->Add(ISuperObject(new TSuperObject(std::string("custompanel"))));
    toolbars->AsObject()->PutO("custom", custom);
    json->AsObject()->PutO("toolbars", toolbars);
  }
  return json;
}

ISuperObject TIWZQJQHTMLEditorOptions::ConvertCustomBtnsSOToArray(const ISuperObject& ASO) {
  // The groups in the order of the buttons' member table, not the object's.
#define ZQ_HEB_JSON_NAME(Pos, Prop, Kind, Access, Json, Def) Json,
  // The macro picks only the JSON name out of each table row, which gives "save", "copypaste",
  // "undoredo" and so on. Moving a row in the table therefore moves its buttons in the toolbar.
  static const char* const kGroups[] = {ZQ_HTMLEDITOR_BUTTONS(ZQ_HEB_JSON_NAME)};
#undef ZQ_HEB_JSON_NAME
  ISuperObject result(new TSuperObject(stArray));
  if (!ASO || ASO->GetDataType() != stObject) return result;
  for (const char* name : kGroups) {
    ISuperObject group = ASO->AsObject()->GetO(name);
    // A group that is absent or is not an array adds nothing, and the remaining groups are still
    // read.
    if (!group || group->GetDataType() != stArray) continue;
    TSuperArray* buttons = group->AsArray();
    for (int i = 0; i < buttons->Length(); ++i)
      if (ISuperObject button = buttons->GetO(i)) result->AsArray()->Add(SO(button->AsString()));
  }
  return result;
}

// The script becomes the body of the editor's save method in WritePluginInit, so "this" in these
// lines is the browser-side editor object, not the textarea.
std::string TIWZQJQHTMLEditorOptions::SaveFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  TIWZQJQCustomHTMLEditor* editor = static_cast<TIWZQJQHTMLEditorOptions*>(AOptions)->GetHTMLEditor();
  TIWZQJScript lines;
  // The name marked as changed is the jQuery name, because GetPostedValueName gives that one for
  // the posted HTML. The mark stands first, ahead of the lines that fill and submit the form.
  if (editor && editor->GetSendContentInAjax())
    lines.Add(TZQScriptWriter("AddChangedControl(").Str(editor->GetJQHTMLName()).Code(");").Take());
  lines.Add("this.beforeSave();");
  lines.Add("this.editor.parents(\"form\").submit();");
  return lines.GetText();
}

// Unlike jsSetContent this is a bare expression without the guard, because GetCustomValueScript
// puts it straight after "return", where a block of statements could not stand.
std::string TIWZQJQHTMLEditorOptions::jsGetContent(bool AAddSemicolon) {
  TIWZQJQCustomHTMLEditor* editor = GetHTMLEditor();
  if (!editor) return {};
  return TZQScriptWriter(editor->GetIDJQuery())
      .Code(GetJsPrefix())
      .Code("(\"val\")")
      .Code(AAddSemicolon ? ";" : "")
      .Take();
}

std::string TIWZQJQHTMLEditorOptions::jsUpdateSource(bool AAddSemicolon) {
  TIWZQJQCustomHTMLEditor* editor = GetHTMLEditor();
  if (!editor) return {};
  return TZQScriptWriter(editor->GetIDJQuery())
      .Code(GetJsPrefix())
      .Code("(\"updateSource\")")
      .Code(AAddSemicolon ? ";" : "")
      .Take();
}

void TIWZQJQHTMLEditorOptions::UpdateSource() {
  if (TIWZQJQCustomHTMLEditor* editor = GetHTMLEditor())
    editor->AddJavaScriptToResponse(jsUpdateSource(true), true, true);
}

// The optional semicolon follows the closing brace of the guard, not the inner call; a last
// statement before "}" needs none in JavaScript.
std::string TIWZQJQHTMLEditorOptions::jsSetContent(const std::string& AValue, bool AJSVar, bool AAddSemicolon) {
  TIWZQJQCustomHTMLEditor* editor = GetHTMLEditor();
  if (!editor) return {};
  TZQScriptWriter call("$el.get(0).elrte.val(");
  // With the argument "value", AJSVar writes val(value), which reads the variable, and the other
  // branch writes val("value"), which shows that word. An AJSVar argument must already be a valid
  // script expression, since nothing is quoted or escaped.
  if (AJSVar)
    call.Code(AValue);  // the caller's script expression (the grid's "value")
  else
    call.Str(AValue);
  return editor->ProtectCode(call.Code(")").Take()) + (AAddSemicolon ? ";" : "");
}

std::string TIWZQJQHTMLEditorOptions::jsSave(bool AAddSemicolon) {
  TIWZQJQCustomHTMLEditor* editor = GetHTMLEditor();
  if (!editor) return {};
  // This calls whatever save method the editor has at that moment. When WritePluginInit has
  // replaced it, the fixed script and the developer's OnSave run here too.
  return editor->ProtectCode("$el.get(0).elrte.save()") + (AAddSemicolon ? ";" : "");
}

void TIWZQJQHTMLEditorOptions::Save() {
  if (TIWZQJQCustomHTMLEditor* editor = GetHTMLEditor()) editor->AddJavaScriptToResponse(jsSave(true), true, true);
}

std::string TIWZQJQHTMLEditorOptions::jsInsertText(const std::string& AText) {
  TIWZQJQCustomHTMLEditor* editor = GetHTMLEditor();
  if (!editor || AText.empty()) return {};
  // A full single-quoted literal: a doubled quote would end it at "it's".
  return editor->ProtectCode(
      TZQScriptWriter("$el.get(0).elrte.selection.insertText(").Str(AText, '\'').Code(");").Take());
}

void TIWZQJQHTMLEditorOptions::InsertText(const std::string& AText) {
  if (TIWZQJQCustomHTMLEditor* editor = GetHTMLEditor())
    editor->AddJavaScriptToResponse(jsInsertText(AText), true, true);
}

std::string TIWZQJQHTMLEditorOptions::jsInsertHTML(const std::string& AHTML) {
  return SelectionCall(GetHTMLEditor(), "elrteobj.selection.insertText(", AHTML, "); }");
}

void TIWZQJQHTMLEditorOptions::InsertHTML(const std::string& AHTML) {
  if (TIWZQJQCustomHTMLEditor* editor = GetHTMLEditor())
    editor->AddJavaScriptToResponse(jsInsertHTML(AHTML), true, true);
}

// Selects everything, deletes it and inserts the new text in one chain. Empty content gives no
// script, so this cannot clear the editor; SetContent with an empty string can.
std::string TIWZQJQHTMLEditorOptions::jsReplaceWith(const std::string& AContent) {
  return SelectionCall(GetHTMLEditor(), "elrteobj.selection.selectContents().deleteContents().insertText(", AContent,
                       ",true); }");
}

void TIWZQJQHTMLEditorOptions::ReplaceWith(const std::string& AContent) {
  if (TIWZQJQCustomHTMLEditor* editor = GetHTMLEditor())
    editor->AddJavaScriptToResponse(jsReplaceWith(AContent), true, true);
}

// ===========================================================================
// TIWZQJQCustomHTMLEditor
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomHTMLEditor, "IWZQJQHTMLEditor") {}

// The properties are published here and not on the custom class, whose own definition is empty, so
// a descendant of that class can choose what it shows. The defaults repeat what a new editor
// starts with (SendContentInAjax true, ReadOnly false, no scroll style) and must change together
// with those initial values.
RTL_DEFINE_CLASS(TIWZQJQHTMLEditor, "IWZQJQHTMLEditor") {
  using T = TIWZQJQHTMLEditor;
  c.Prop("JQHTMLEditorOptions", &T::GetJQHTMLEditorOptions, &T::SetJQHTMLEditorOptions);
  c.Prop("Content", [](T* o) { return o->GetContent(); }, [](T* o, const std::string& v) { o->SetContent(v); })
      .Default(std::string());
  c.Prop("SendContentInAjax", &T::GetSendContentInAjax, &T::SetSendContentInAjax).Default(true);
  c.Prop("PluginVersion", &T::GetPluginVersion).Stored(false);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
  c.Prop("Enabled", [](T* o) { return o->GetEnabled(); }, [](T* o, bool v) { o->SetEnabled(v); }).Default(true);
  c.Redeclare("ZQScrollStyle").Default(static_cast<int>(zqsbsNone));
}

TIWZQJQCustomHTMLEditor::TIWZQJQCustomHTMLEditor(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 500, 300);
  SetClip(false);
  SetZQScrollStyle(zqsbsNone);
}

// Freed in the destructor body, while the other members still exist. Left to member destruction,
// the options would go after the change set, which is declared later and so destroyed earlier.
TIWZQJQCustomHTMLEditor::~TIWZQJQCustomHTMLEditor() { FOptions.Free(); }

void TIWZQJQCustomHTMLEditor::SetReadOnly(bool AValue) {
  // An unchanged value returns early, so setting the same state again puts no call into the
  // answer.
  if (AValue == FReadOnly) return;
  FReadOnly = AValue;
  ChangeInBrowser(bcReadOnly);
}

void TIWZQJQCustomHTMLEditor::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  // The base stores the state first, because GetEnabled is read again when the marked change is
  // written.
  TIWZQJQContainer::SetEnabled(AValue);
  ChangeInBrowser(bcEnabled);
}

void TIWZQJQCustomHTMLEditor::ChangeInBrowser(TBrowserChange AChange) {
  ZQMarkChange(this, this, FChanges, AChange);
}

void TIWZQJQCustomHTMLEditor::WriteBrowserChanges(TZQWidgetOps& AOps) {
  // Each change's guarded call, as its own statement, with the last value.
  for (const TZQChangeSet::TMark& m : FChanges.Take()) {
    // A mark says only which state changed, and the value is read here. Setting ReadOnly to true
    // and back to false in one callback therefore ends in setReadOnly(false).
    switch (m.Row) {
      case bcContent: {
        TIWZQJQHTMLEditorOptions* o = GetJQHTMLEditorOptions();
        // jsSetContent already brings its own guard, so it is spliced in as it is, while the two
        // calls below are wrapped with ProtectCode.
        AOps.Splice(o->jsSetContent(o->GetContent(), false, true));
        break;
      }
      case bcEnabled:
        AOps.Splice(ProtectCode(TZQScriptWriter("$el.get(0).elrte.setEnabled(").Bool(GetEnabled()).Code(");").Take()));
        break;
      case bcReadOnly:
        AOps.Splice(ProtectCode(TZQScriptWriter("$el.get(0).elrte.setReadOnly(").Bool(FReadOnly).Code(");").Take()));
        break;
    }
  }
}

iw::TIWAsyncCommonProperties TIWZQJQCustomHTMLEditor::GetAsyncCommonPropertiesToRemove() {
  // Enabled is taken out of the common properties because SetEnabled marks bcEnabled and the
  // editor's setEnabled call does the work; otherwise the state would be handled twice.
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

// ---------------------------------------------------------------------------
// The start of the editor
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomHTMLEditor::GetPluginInitJS() {
  TIWZQJScript lines;
  WritePluginInit(lines);
  return lines.GetText();
}

void TIWZQJQCustomHTMLEditor::WritePluginInit(TIWZQJScript& lines) {
  TIWZQJQHTMLEditorOptions* o = GetJQHTMLEditorOptions();
  const std::string name = GetJQHTMLName();
  // The function name comes from the jQuery name, so each editor on a page has its own: a control
  // whose HTML name is EDIT1 gets EDIT1_JQ_INIT.
  lines.Add(TZQScriptWriter("function ").Code(name).Code("_INIT(){").Take());
  lines.Add(TZQScriptWriter("  var domEl = ")
                .Code(GetIDJQuery())
                .Code(".elrte(")
                .Code(JSonLiteral(o->GetJSon()))
                .Code(").get(0);")
                .Take());
  // From here on only states that differ from a fresh editor are written: content that is not
  // empty, a disabled editor and, further down, a read-only one.
  if (!o->GetContent().empty()) lines.Add(o->jsSetContent(o->GetContent(), false, true));
  if (!GetEnabled()) lines.Add("domEl.elrte.setEnabled(false);");
  TIWZQJSonFunc* save = o->GetOnSave();
  // The plugin's own save method stays in place unless there is something to put there: a fixed
  // script that must mark the content for callbacks, or a script of the developer. With
  // SendContentInAjax off and no user script, nothing is replaced.
  if (PropIsStored(o, "OnSave") && (FSendContentInAjax || save->GetHasUserScript()))
    lines.Add(TZQScriptWriter("  domEl.elrte.save = ").Code(save->GetScriptToExecute()).Code(";").Take());
  // Auto-save hangs on the window inside the editor's iframe, because the text is edited in that
  // inner document and focus leaving it shows up there.
  if (o->GetAutoSave()) {
    lines.Add("  var elIframe = domEl.elrte.iframe;");
    // The focus is dropped before the handler is attached, so this blur cannot set off the save
    // registered just below.
    lines.Add("  document.activeElement.blur();");
    lines.Add(TZQScriptWriter("  ").Code(ZQJQuery).Code("(elIframe.contentWindow).blur(function(){").Take());
    // The save is guarded, so a blur that comes after the editor was destroyed does nothing.
    lines.Add(TZQScriptWriter("    ").Code(o->jsSave(true)).Take());
    lines.Add("  });");
  }
  if (FReadOnly) lines.Add("domEl.elrte.setReadOnly(true);");
  lines.Add("}");
  // The function is always defined but called only when the textarea has no editor yet, so sending
  // the script again does not start a second one. The textarea must already be in the page, since
  // its first element is read without a length test.
  lines.Add(TZQScriptWriter("if (!").Code(GetIDJQuery()).Code(".get(0).elrte){").Take());
  lines.Add(TZQScriptWriter("  ").Code(name).Code("_INIT();").Take());
  lines.Add("}");
}

void TIWZQJQCustomHTMLEditor::PluginInitialization() {
  // Outside a callback this does nothing. It serves editors whose AutoPluginInit is off, which the
  // first render leaves as a plain textarea.
  if (GetGenerateAjaxResponse(nullptr)) AddJavaScriptToResponse(GetPluginInitJS(), false, true);
}

std::string TIWZQJQCustomHTMLEditor::GetRenderScript() {
  // The lines as the editor's own scripts join them (a blank between them
  // outside debug mode), inside the ready function.
  TIWZQJScript lines;
  // The null second argument asks for the first-render form of the script, not for the callback
  // changes.
  WriteWidgetScript(&lines, nullptr);
  return ZQReadyScript(lines.GetText());
}

void TIWZQJQCustomHTMLEditor::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // A list, even an empty one, means a callback: only the marked changes are written and the init
  // function is not sent again.
  if (AChanged) {
    TZQWidgetOps ops(AScript);
    return WriteBrowserChanges(ops);
  }
  // The page shows every state as it is.
  FChanges.Clear();
  if (IsDesigning() || GetJQHTMLEditorOptions()->GetAutoPluginInit()) WritePluginInit(*AScript);
}

// ---------------------------------------------------------------------------
// Browser-side actions
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomHTMLEditor::ProtectCode(const std::string& ACode) {
  TIWZQJScript lines;
  // Using "var" matters when several guarded calls end up in one script: JavaScript lets the same
  // name be declared with it again, whereas "let" would fail on the second declaration.
  lines.Add(TZQScriptWriter("var $el = ").Code(GetIDJQuery()).Code(";").Take());
  // The length test has to come first. For an empty jQuery set get(0) is undefined, and reading
  // "elrte" from it would raise an error.
  lines.Add("if (($el.length)&&($el.get(0).elrte)) {");
  lines.Add(ACode);
  lines.Add("}");
  return lines.GetText();
}

std::string TIWZQJQCustomHTMLEditor::jsUpdateSize() { return ProtectCode("$el.get(0).elrte.refreshSize();"); }

void TIWZQJQCustomHTMLEditor::UpdateSize() { AddJavaScriptToResponse(jsUpdateSize(), true, true); }

std::string TIWZQJQCustomHTMLEditor::jsDestroyPlugin(bool ASaveValueInTextarea) {
  // With true the editor leaves its HTML in the textarea as it goes, which jsBeforeDetach relies
  // on.
  return ProtectCode(TZQScriptWriter("$el.get(0).elrte.destroy(").Bool(ASaveValueInTextarea).Code(");").Take());
}

void TIWZQJQCustomHTMLEditor::DestroyPlugin(bool ASaveValueInTextarea) {
  AddJavaScriptToResponse(jsDestroyPlugin(ASaveValueInTextarea), true, true);
}

std::string TIWZQJQCustomHTMLEditor::jsSetCursorAt(TIWZQJQHTMLEditorCursorAt APos, bool AScroll) {
  return ProtectCode(TZQScriptWriter("$el.get(0).elrte.setCaretAt(")
                         .Int(static_cast<int>(APos))
                         .Code(",")
                         .Bool(AScroll)
                         .Code(");")
                         .Take());
}

void TIWZQJQCustomHTMLEditor::SetCursorAt(TIWZQJQHTMLEditorCursorAt APos, bool AScroll) {
  AddJavaScriptToResponse(jsSetCursorAt(APos, AScroll), true, true);
}

void TIWZQJQCustomHTMLEditor::SetFocus() {
  // The focus goes to the editor object and not to the textarea it has taken over.
  AddJavaScriptToResponse(ProtectCode("$el.get(0).elrte.setFocus();"), true, true);
}

// ---------------------------------------------------------------------------
// Grid cell editor
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomHTMLEditor::GetCustomValueScript(const std::string& /*AValue*/) {
  TIWZQJQHTMLEditorOptions* o = GetJQHTMLEditorOptions();
  TIWZQJScript lines;
  lines.Add("if (operation==\"get\") {");
  // The semicolon is asked for here, which completes the return statement.
  lines.Add("  return " + o->jsGetContent(true));
  lines.Add("}");
  lines.Add("else {");
  // Here "value" is the name of the second parameter of the grid's function and so is passed as
  // script, not as text.
  lines.Add("  " + o->jsSetContent("value", true, true));
  lines.Add("}");
  return lines.GetText();
}

std::string TIWZQJQCustomHTMLEditor::jsBeforeDetach(bool ACancel, const std::string& AValue) {
  TIWZQJScript lines;
  if (!ACancel && AValue == "custom_element") {
    // The guard is written out instead of using ProtectCode because this case needs an "else":
    // with no editor running, the value goes into the textarea itself.
    lines.Add(TZQScriptWriter("var $el = ").Code(GetIDJQuery()).Code(";").Take());
    lines.Add("if ($el.length) {");
    lines.Add("  if ($el.get(0).elrte){ ");
    lines.Add("    $el.get(0).elrte.val(value);");
    lines.Add("  } else {");
    lines.Add("    $el.val(value);");
    lines.Add("  }");
    lines.Add("}");
  }
  // Destroying comes last, so the HTML left in the textarea already includes the value set above.
  // It also runs for a cancelled edit, where no value is written first.
  lines.Add(jsDestroyPlugin(true));
  return lines.GetText();
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQCustomHTMLEditor::GetHtmlTag(iw::TIWCompContext&) {
  const bool debug = ZQJavascriptDebug();
  // The unnamed outer tag only holds the stylesheet link and the textarea side by side.
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  iw::TIWHTMLTag* link = result->AddTag("link");
  link->AddStringParam("rel", "stylesheet");
  link->AddStringParam("type", "text/css");
  link->AddStringParam("media", "screen");
  link->AddStringParam("href", ZQGetLink(ZQCssUrlBase, debug ? "htmleditor/elrte.full.css" : "htmleditor/elrte.min.css",
                                         IsDesigning(), true, true, true));
  // Controls stand in the page's submit form, and a form holds no form: the
  // textarea goes straight into the control. Its save then meets the page's
  // form, whose submit handler keeps the page where it is.
  iw::TIWHTMLTag* area = result->AddTag("textarea", iw::TIWClosingTag::ctdForce);
  // The same name serves as id and as form name: scripts find the element by it, and the browser
  // posts the HTML under it, as GetPostedValueName expects.
  area->AddStringParam("id", GetJQHTMLName());
  if (const std::string tabIndex = ZQTabIndexAttr(this); !tabIndex.empty()) area->AddStringParam("tabindex", tabIndex);
  area->AddStringParam("name", GetJQHTMLName());
  return result;
}

void TIWZQJQCustomHTMLEditor::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  const bool debug = ZQJavascriptDebug();
  // The editor's script is listed before the helper and the language file, and debug mode picks
  // the full scripts over the minified ones.
  AList->Add(debug ? "htmleditor/elrte.full.js" : "htmleditor/elrte.min.js");
  AList->Add(debug ? "htmleditor/elrte.helper.js" : "htmleditor/elrte.helper.min.js");
  const std::string lang = GetJQHTMLEditorOptions()->GetLang();
  // "de" adds htmleditor/i18n/elrte.de.js. English adds no file, and a name that fails the check
  // adds none either, though the option literal still carries it.
  if (lang != "en" && IsLanguageName(lang)) AList->Add("htmleditor/i18n/elrte." + lang + ".js");
}

// ---------------------------------------------------------------------------
// Posted content, size
// ---------------------------------------------------------------------------

void TIWZQJQCustomHTMLEditor::SetValue(const std::string& AValue) {
  TIWZQJQContainer::SetValue(AValue);
  // The posted text goes through the ordinary SetContent, so it is stored where the program's own
  // content is; the wrapper around it is what keeps this assignment from being marked for the
  // browser.
  ApplyPostedValue([&] { SetContent(AValue); });
}

std::string TIWZQJQCustomHTMLEditor::GetAfterResizeScript() {
  const vcl::TAlign align = GetAlign();
  // Only an aligned control is resized by the page's layout and has to refresh the editor; for
  // alNone and alCustom no script is written.
  return align != vcl::alNone && align != vcl::alCustom ? jsUpdateSize() : std::string();
}

void TIWZQJQCustomHTMLEditor::AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJQContainer::AfterSetBounds(ALeft, ATop, AWidth, AHeight);
  TIWZQJQHTMLEditorOptions* o = GetJQHTMLEditorOptions();
  // Copies the control's size into the option literal, so a 500 by 300 editor starts with width
  // 500 and height 300.
  o->SetHeight(GetHeight());
  o->SetWidth(GetWidth());
}

void TIWZQJQCustomHTMLEditor::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  TIWZQJQHTMLEditorOptions* o = GetJQHTMLEditorOptions();
  // The base reset comes first and would leave both sizes at their default of 0, so the control's
  // real size is put back after it.
  o->SetHeight(GetHeight());
  o->SetWidth(GetWidth());
  // Content is cleared through the kind and not through SetContent, so no change is marked and the
  // text in the browser stays as it is.
  TZQKindString::Set(o, heoContent, std::string());
}

}  // namespace zq
