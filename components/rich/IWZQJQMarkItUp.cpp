/*
 * Renders a textarea and writes the script that turns it into a markItUp editor. A full render in
 * WriteWidgetScript loads the chosen set, builds the settings variable, merges the set into it and
 * starts the editor; a callback writes the text alone, and only if SetContent marked a change.
 * Text posted by the browser arrives through SetValue and ends up in the same FContent. The set's
 * files come from different places in and outside the designer, so the IsDesigning() tests in
 * GetHtmlTag, GetScriptLinks and WriteWidgetScript have to stay in step.
 */
#include "components/rich/IWZQJQMarkItUp.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

namespace {
/// Every set file is marked with this class, so that a destroy removes them.
constexpr const char* kSetFileClass = "markitupfile";
constexpr const char* kUiStyle = "markitup/ui/style.css";
}  // namespace

// ===========================================================================
// Insertion rules and buttons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMarkItUpMarkupSet, "IWZQJQMarkItUp") { ZQ_OPTION_PUBLISH(c, ZQ_MARKITUP_SET); }

void TIWZQJQMarkItUpMarkupSet::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MARKITUP_SET);
}

RTL_DEFINE_CLASS(TIWZQJQMarkItUpMarkupSetButton, "IWZQJQMarkItUp") { ZQ_OPTION_PUBLISH(c, ZQ_MARKITUP_BUTTON); }

// The button's member numbers start right after mksAfterMultiInsert, the last one of the set, so
// the inherited members are added first.
void TIWZQJQMarkItUpMarkupSetButton::AddMembers() {
  TIWZQJQMarkItUpMarkupSet::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MARKITUP_BUTTON);
}

// For a separator the arguments have no effect: the result is one "separator" string, and AMembers
// is left untouched.
ISuperObject TIWZQJQMarkItUpMarkupSetButton::GetJSonEx(bool AAllProps, bool AForceVal,
                                                       TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  if (!GetSeparator()) return TIWZQJQMarkItUpMarkupSet::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  ISuperObject json(new TSuperObject(stObject));
  json->AsObject()->PutS("separator", "---------------");
  return json;
}

RTL_DEFINE_CLASS(TIWZQJQMarkItUpMarkupSetButtons, "IWZQJQMarkItUp") {}

TIWZQJQMarkItUpMarkupSetButtons::TIWZQJQMarkItUpMarkupSetButtons(rtl::TPersistent* AOwner,
                                                                 const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQMarkItUpMarkupSetButton::StaticClass()) {}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMarkItUpOptions, "IWZQJQMarkItUp") {
  using T = TIWZQJQMarkItUpOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_MARKITUP_OPTIONS);
  // Server-only, because the browser needs a selector and not a component; GetJSon writes that
  // selector as "previewInElement".
  c.Prop("PreviewInElement", &T::GetPreviewInElement, &T::SetPreviewInElement).Attribute(zqpaServerOnly);
  c.Prop("PluginVersion", &T::GetPluginVersion).Stored(false).Attribute(zqpaServerOnly);
}

void TIWZQJQMarkItUpOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MARKITUP_OPTIONS);
}

// The result is a folder name in the set's paths, so it must not be empty.
std::string TIWZQJQMarkItUpOptions::SetName() {
  std::string name = GetSets();
  return name.empty() ? "default" : name;
}

// The base may give no object at all; an empty one then takes its place, so the template path is
// written in either case.
ISuperObject TIWZQJQMarkItUpOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  if (!json || !json->AsObject()) json = ISuperObject(new TSuperObject(stObject));
  json->AsObject()->PutS("previewTemplatePath", ZQGetLink("", ZQJsUrlBase + "markitup/templates/preview.txt",
                                                          IsDesigning(), false, true, true));
  if (rtl::TComponent* element = GetPreviewInElement())
    json->AsObject()->PutS("previewInElement", "#" + ZQGetCtrlHTMLName(element));
  return json;
}

// PreviewInElement is not in the option table, so the base class does not know it and it is
// cleared here.
void TIWZQJQMarkItUpOptions::ResetProps() {
  TIWZQJSon::ResetProps();
  SetPreviewInElement(nullptr);
}

// ===========================================================================
// TIWZQJQCustomMarkItUp
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomMarkItUp, "IWZQJQMarkItUp") {}

RTL_DEFINE_CLASS(TIWZQJQMarkItUp, "IWZQJQMarkItUp") {
  using T = TIWZQJQMarkItUp;
  c.Prop("JQMarkItUpOptions", &T::GetJQMarkItUpOptions, &T::SetJQMarkItUpOptions);
  c.Prop("Content", &T::GetContent, [](T* o, std::string v) { o->SetContent(v); }).Default(std::string());
}

// The size ends up in the textarea's style: unchanged, it reads "width:400px;height:300px;".
TIWZQJQCustomMarkItUp::TIWZQJQCustomMarkItUp(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetHeight(300);
  SetWidth(400);
  SetClip(false);
}

TIWZQJQCustomMarkItUp::~TIWZQJQCustomMarkItUp() { FOptions.Free(); }

// An editor named EDIT1 gives "EDIT1_JQ". The textarea's id and name, the posted value's name and
// the settings variable are all built from it, so they change together.
std::string TIWZQJQCustomMarkItUp::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

// An equal text leaves no mark: if the visitor posted "abc" and the server then sets "abc",
// nothing is sent back.
void TIWZQJQCustomMarkItUp::SetContent(const std::string& AValue) {
  if (AValue == FContent) return;
  FContent = AValue;
  DesignTimeRefresh();
  ZQMarkChange(this, this, FChanges, 0);
}

// SetContent runs inside ApplyPostedValue because on its own it would mark the posted text as a
// change to send.
void TIWZQJQCustomMarkItUp::SetValue(const std::string& AValue) {
  TIWZQJQContainer::SetValue(AValue);
  ApplyPostedValue([&] { SetContent(AValue); });
}

std::string TIWZQJQCustomMarkItUp::jsInsertTextAtCursor(const std::string& AText,
                                                        TIWZQJQMarkItUpOpAfterInsert AOperation) {
  // Indexed by the enum value, so the order must match TIWZQJQMarkItUpOpAfterInsert:
  // jqmiuoSelectInsertion, the third, picks "select". A new enum value needs an entry here.
  static const char* const kPositions[] = {"before", "after", "select"};
  ISuperObject arg(new TSuperObject(stObject));
  arg->AsObject()->PutS("text", AText);
  arg->AsObject()->PutS("insPos", kPositions[AOperation]);
  return ZQMethodCallText(TZQPart::Id(GetJQHTMLName()), "zqmarkitup",
                          {TZQValue::Str("replaceCaretSelection"),
                           TZQValue::Code(arg->AsJSon(false, JSonEscape(), JSonNameQuote()))});
}

// FContent is not changed here: the inserted text reaches the server when the textarea is next
// posted. The semicolon is added here because jsInsertTextAtCursor returns a bare call.
void TIWZQJQCustomMarkItUp::InsertTextAtCursor(const std::string& AText, TIWZQJQMarkItUpOpAfterInsert AOperation) {
  AddJavaScriptToResponse(jsInsertTextAtCursor(AText, AOperation) + ";", true, true);
}

void TIWZQJQCustomMarkItUp::ReplaceSelectedText(const std::string& AText, TIWZQJQMarkItUpOpAfterInsert AOperation) {
  InsertTextAtCursor(AText, AOperation);
}

// With Sets at "bbcode" this is "markitup/sets/bbcode/set.js". The path is relative;
// WriteWidgetScript puts ZQJsUrlBase in front of it.
std::string TIWZQJQCustomMarkItUp::GetSetsJSFile() {
  return "markitup/sets/" + GetJQMarkItUpOptions()->SetName() + "/set.js";
}

std::string TIWZQJQCustomMarkItUp::GetSetsCSSFile() {
  return "markitup/sets/" + GetJQMarkItUpOptions()->SetName() + "/style.css";
}

iw::TIWHTMLTagPtr TIWZQJQCustomMarkItUp::GetHtmlTag(iw::TIWCompContext&) {
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  // In the designer WriteWidgetScript loads no set files, so the style sheets are linked beside
  // the textarea.
  if (IsDesigning()) {
    for (const std::string& file : {std::string(kUiStyle), GetSetsCSSFile()}) {
      iw::TIWHTMLTag* link = result->AddTag("link");
      link->AddStringParam("rel", "stylesheet");
      link->AddStringParam("type", "text/css");
      link->AddStringParam("media", "screen");
      link->AddStringParam("href", ZQGetLink(ZQCssUrlBase, file, true, true, true, true));
    }
  }
  // No form of its own: the textarea posts with the page's form, and a
  // form inside it would be dropped by the browser.
  iw::TIWHTMLTag* area = result->AddTag("textarea");
  // The id is what the scripts select; the name is what the form posts, and it must equal
  // GetPostedValueName().
  area->AddStringParam("id", GetJQHTMLName());
  area->AddStringParam("name", GetJQHTMLName());
  area->AddStringParam("style",
                       "width:" + std::to_string(GetWidth()) + "px;height:" + std::to_string(GetHeight()) + "px;");
  // The parser drops one line break right after the opening tag: a text
  // that starts with one keeps it behind a first, dropped one.
  if (!FContent.empty() && (FContent[0] == '\n' || FContent[0] == '\r')) area->AddText("\n");
  // A text of "\nabc" goes out as "\n\nabc", and the textarea holds "\nabc" again.
  if (!FContent.empty()) area->AddText(FContent);
  return result;
}

// Only the editor's common style is linked here; the set's style is loaded by the render script.
iw::TIWHTMLTagPtr TIWZQJQCustomMarkItUp::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQContainer::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, kUiStyle, IsDesigning());
  return result;
}

void TIWZQJQCustomMarkItUp::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  const bool debug = ZQJavascriptDebug();
  AList->Add(debug ? "markitup/jquery.markitup.js" : "markitup/jquery.markitup.min.js");
  // Elsewhere WriteWidgetScript loads the set's script itself, and waits for it.
  if (IsDesigning()) AList->Add(GetSetsJSFile());
  AList->Add(debug ? "markitup/jquery.markitup.zq.js" : "markitup/jquery.markitup.zq.min.js");
}

std::string TIWZQJQCustomMarkItUp::GetRenderScript() { return ZQWidgetRenderScript(this); }

// A null AChanged asks for the full render; otherwise this is a callback, and the editor already
// running is left in place.
void TIWZQJQCustomMarkItUp::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  if (AChanged) {
    // The content set in this callback, once, with its last value.
    if (!FChanges.Take().empty()) ops.At(TZQPart::Element(this)).Method("val", {TZQValue::Str(FContent)});
    return;
  }
  // GetHtmlTag already wrote the current text into the textarea. A mark left over would make the
  // next callback write it again, over what the visitor has typed since.
  FChanges.Clear();
  TIWZQJQMarkItUpOptions* o = GetJQMarkItUpOptions();
  const std::string settings = GetJQHTMLName() + "_settings";
  // Outside the designer the set's files load first: its script, then (on
  // the line that starts the editor's settings) its style.
  std::string load;
  if (!IsDesigning()) {
    const std::string js = ZQGetLink("", ZQJsUrlBase + GetSetsJSFile(), false, false, true, true);
    const std::string css = ZQGetLink("", ZQCssUrlBase + GetSetsCSSFile(), false, false, true, true);
    // This opens a function that is left unclosed: the lines that follow become its body and run
    // once the set's script is there, because the merge reads mySettings from it. The last line of
    // this method closes it.
    ops.Splice(
        TZQScriptWriter("ZQLoadAndMarkFile(").Str(js, '\'').Code(",").Str(kSetFileClass).Code(",function(){ ").Take());
    load = TZQScriptWriter("ZQLoadAndMarkFile(").Str(css, '\'').Code(",").Str(kSetFileClass).Code(");").Take();
  }
  // In the designer "load" is empty and the line simply starts with "var".
  ops.Splice(
      TZQScriptWriter(load).Code("var ").Code(settings).Code(" = ").Code(JSonLiteral(o->GetJSon())).Code(";").Take());
  // With set buttons [Bold, Italic] and the component's [Save], [Save] is put aside and markupSet
  // emptied, the deep extend fills in [Bold, Italic], and the merge appends Save. Without the
  // emptying, the extend would combine the arrays by index and mix Bold into Save. The test reads
  // Sets and not SetName(): an empty Sets still loads the default set's files, but skips this
  // merge.
  if (!o->GetSets().empty()) {
    // The set's buttons first, then the component's; the set's settings
    // over the component's. The set's own object stays as it was loaded:
    // a second editor, or this one made again, starts from the same set.
    ops.Splice(TZQScriptWriter("var userMarkupSet = ")
                   .Code(settings)
                   .Code(".markupSet || [];")
                   .Code(settings)
                   .Code(".markupSet = [];")
                   .Code(ZQJQuery)
                   .Code(".extend(true,")
                   .Code(settings)
                   .Code(",mySettings);")
                   .Code(ZQJQuery)
                   .Code(".merge(")
                   .Code(settings)
                   .Code(".markupSet,userMarkupSet);")
                   .Take());
  }
  const TZQPart editor = TZQPart::Element(this);
  ops.At(editor).Method("markItUp", {TZQValue::Code(settings)});
  // Started on the same textarea after markItUp; the calls from jsInsertTextAtCursor go to this
  // plugin.
  ops.At(editor).Method("zqmarkitup");
  // Closes the function opened above, so both tests of IsDesigning() must agree.
  if (!IsDesigning()) ops.Raw("});");
}

// The base class's script comes first, then the set's marked files are removed, then the editor.
// The hasClass test keeps "remove" from being called on a textarea that has no editor on it.
std::string TIWZQJQCustomMarkItUp::GetPluginDestroyJs() {
  const TZQPart editor = TZQPart::Element(this);
  return TIWZQJQContainer::GetPluginDestroyJs() + ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& ops) {
           ops.At(TZQPart::Of("\"html\"").Find("." + std::string(kSetFileClass))).Method("remove");
           ops.Splice(TZQScriptWriter("if (")
                          .Code(ZQMethodCallText(editor, "hasClass", {TZQValue::Str("markItUpEditor")}))
                          .Code(") {")
                          .Take());
           ops.Splice(TZQScriptWriter("  ")
                          .Code(ZQMethodCallText(editor, "markItUp", {TZQValue::Str("remove")}))
                          .Code(";")
                          .Take());
           ops.Raw("}");
         });
}

// This also drops PreviewInElement, through the options' own ResetProps; FContent is not touched
// here.
void TIWZQJQCustomMarkItUp::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  GetJQMarkItUpOptions()->ResetProps();
}

}  // namespace zq
