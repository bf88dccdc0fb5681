/*
 * Builds the script text that starts the paint canvas, changes its settings, clears it and copies
 * its drawing into an image. The option classes take their members from macro lists, and the
 * options object passes its changed members to the owning control through ZQOwnerWritesChanges.
 * WriteWidgetScript covers both cases: without a change list it writes the plugin's start, with
 * one it writes single setting calls. GetRenderScript uses the first form and wraps the result for
 * the page. The menu's default list is shared by the construction of the options and by the test
 * whether the menu is stored.
 */
#include "components/rich/IWZQJQWPaint.h"

#include "core/framework/common/IWZQJQFramedBorder.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQOptionCalls.h"
#include "platform/web/IWContainer.h"

namespace zq {

// ===========================================================================
// TIWZQJQWPaintOptionsMenuTooltips
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQWPaintOptionsMenuTooltips, "IWZQJQWPaint") { ZQ_OPTION_PUBLISH(c, ZQ_WPAINT_TOOLTIPS); }

void TIWZQJQWPaintOptionsMenuTooltips::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_WPAINT_TOOLTIPS);
}

// ===========================================================================
// TIWZQJQWPaintOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQWPaintOptions, "IWZQJQWPaint") {
  ZQ_OPTION_PUBLISH(c, ZQ_WPAINT_OPTIONS);
  // Follows the macro because it refines the Menu property which the macro's list has just
  // declared.
  c.Redeclare("Menu").Stored(&TIWZQJQWPaintOptions::MenuStored);
  c.Prop("PluginVersion", &TIWZQJQWPaintOptions::GetPluginVersion).Stored(false).Attribute(zqpaServerOnly);
}

const std::vector<std::string>& TIWZQJQWPaintOptions::DefaultMenu() {
  static const std::vector<std::string> menu = {"undo",  "redo",   "clear",     "rectangle", "ellipse",   "line",
                                                "pencil", "text", "eraser", "fillColor", "lineWidth", "strokeColor"};
  return menu;
}

void TIWZQJQWPaintOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // Filling in the default list makes MenuStored return false for an untouched object.
  GetMenu()->SetLines(DefaultMenu());
}

void TIWZQJQWPaintOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_WPAINT_OPTIONS);
}

bool TIWZQJQWPaintOptions::MenuStored() { return !GetMenu()->SameLines(DefaultMenu()); }

// Adds the menu under its own member's name. A null or non-object AJson, or a menu that yields no
// JSON, adds nothing, and the result is true in these cases too.
bool TIWZQJQWPaintOptions::MenuValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  TIWZQJSonSimpleArray* menu = static_cast<TIWZQJQWPaintOptions*>(AOptions)->GetMenu();
  if (AJson && AJson->GetDataType() == stObject)
    if (ISuperObject value = menu->GetJSon()) AJson->PutO(menu->GetMember()->GetName(), value);
  return true;
}

// Accepts every member; the exception for the background picture is made later, in
// WriteWidgetScript.
bool TIWZQJQWPaintOptions::SupportsSetter(TIWZQJSon*, TZQJSonMember*) { return true; }

void TIWZQJQWPaintOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQCustomWPaint>(this, AMembers, AScript);
}

// ===========================================================================
// TIWZQJQCustomWPaint
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomWPaint, "IWZQJQWPaint") {}

RTL_DEFINE_CLASS(TIWZQJQWPaint, "IWZQJQWPaint") {
  c.Prop("JQWPaintOptions", &TIWZQJQWPaint::GetJQWPaintOptions, &TIWZQJQWPaint::SetJQWPaintOptions);
  // The constructor sets this same value, so an unchanged Css is not stored.
  c.Redeclare("Css").Stored([](TIWZQJQWPaint* o) { return o->GetCss() != IWZQJQControlCss; });
}

TIWZQJQCustomWPaint::TIWZQJQCustomWPaint(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 400, 300);
  SetCss(IWZQJQControlCss);
  // The border object of the widget's class: the frame is its stored default.
  RenewBorderOptions();
  // Set after RenewBorderOptions so that the values land on the new border object.
  GetBorderOptions()->SetNumericWidth(1);
  GetBorderOptions()->SetStyle(iw::cbsDouble);
  SetClip(false);
}

TIWZQJQCustomWPaint::~TIWZQJQCustomWPaint() { FOptions.Free(); }

std::unique_ptr<iw::TIWContainerBorderOptions> TIWZQJQCustomWPaint::CreateBorderOptions() {
  return std::make_unique<TIWZQFramedBorderOptions>();
}

// Returns a bare expression without a semicolon; Clear adds it.
std::string TIWZQJQCustomWPaint::jsClear() {
  return ZQMethodCallText(TZQPart::Element(this), "wPaint", {TZQValue::Str("clear")});
}

void TIWZQJQCustomWPaint::Clear() { AddJavaScriptToResponse(jsClear() + ";", true, true); }

std::string TIWZQJQCustomWPaint::jsGetImageData() {
  return ZQMethodCallText(TZQPart::Element(this), "wPaint", {TZQValue::Str("image")});
}

// A null image does nothing. With AData "x" the script is the image's selector followed by
// .attr("src",x); and without it the drawing goes through the variable wpData first.
void TIWZQJQCustomWPaint::ExportToImage(TIWZQJQCustomImage* AImage, const std::string& AData) {
  if (!AImage) return;
  std::string script;
  if (!AData.empty()) {
    // The developer's own script expression, by design.
    script = TZQScriptWriter(AImage->GetIDJQuery()).Code(".attr(\"src\",").Code(AData).Code(");").Take();
  } else {
    script = TZQScriptWriter("var wpData = ")
                 .Code(jsGetImageData())
                 .Code(";")
                 .Code(AImage->GetIDJQuery())
                 .Code(".attr(\"src\",wpData);")
                 .Take();
  }
  AddJavaScriptToResponse(script, false, true);
}

iw::TIWHTMLTagPtr TIWZQJQCustomWPaint::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQContainer::RenderHTML(AContext);
  // One switch picks the readable or the .min variant of both style sheets; GetScriptLinks applies
  // the same switch to the scripts.
  const bool debug = ZQJavascriptDebug();
  ZQAddLinkFile(AContext, ZQCssUrlBase, debug ? "wPaint/wColorPicker.css" : "wPaint/wColorPicker.min.css",
                IsDesigning());
  ZQAddLinkFile(AContext, ZQCssUrlBase, debug ? "wPaint/wPaint.css" : "wPaint/wPaint.min.css", IsDesigning());
  return result;
}

void TIWZQJQCustomWPaint::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  const bool debug = ZQJavascriptDebug();
  AList->Add(debug ? "wPaint/wColorPicker.js" : "wPaint/wColorPicker.min.js");
  AList->Add(debug ? "wPaint/wPaint.js" : "wPaint/wPaint.min.js");
}

std::string TIWZQJQCustomWPaint::GetRenderScript() {
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  TZQScriptWriter w(JQueryReady(false));
  w.Code("function(){").Break();
  for (int i = 0; i < lines.GetCount(); ++i) {
    w.Code(lines.Get(i));
    // Only the first line, the plugin's start, is followed by a break and an indent. Later lines
    // are joined directly, up to the closing brackets.
    if (i == 0) w.Break().Code(JQIdent(1));
  }
  return w.Code("});").Break().Take();
}

// A null AChanged means a full start, otherwise only the listed members are written. The list is
// modified here, so the caller gets it back without the background picture.
void TIWZQJQCustomWPaint::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQWPaintOptions* o = GetJQWPaintOptions();
  TZQWidgetOps ops(AScript);
  const TZQPart self = TZQPart::Element(this);
  if (AChanged) {
    // The plugin lays its background picture once, at its start.
    AChanged->Remove(o->GetMemberList()->GetItem(wpoImageBg));
    // A line width changed to 5, for example, becomes a wPaint call with "lineWidth" and 5.
    ZQOptionNameValueCalls(ops, self, "wPaint", o, AChanged);
    return;
  }
  // The start comes before the class is added, because the plugin creates the menu element that
  // the class goes to.
  ops.At(self).Create("wPaint", o);
  if (!o->GetMenuCss().empty())
    ops.At(TZQPart::Within(GetJQHTMLName(), "._wPaint_menu")).AddClass(o->GetMenuCss());
}

}  // namespace zq
