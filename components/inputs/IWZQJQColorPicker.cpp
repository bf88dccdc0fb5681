/*
 * Renders a coloured element that runs the ColorPicker plug-in and keeps its colour in step with
 * the server. The colour is held in the options; the control's Color property, the background and
 * the hidden input's value are derived from it. Server code that stores a different colour goes
 * through SetColor of the options, which marks the change, and WriteWidgetScript later turns the
 * mark into a statement. In the other direction the fixed scripts fill the hidden input, and
 * SetValueByName and SetValue take the posted text back into the options.
 */
#include "components/inputs/IWZQJQColorPicker.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonConvert.h"
#include "core/framework/common/IWZQJQFramedBorder.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

bool ZQIsHexColor(std::string_view AText) {
  // The length is tested first, so AText[0] and substr(1) stay within the text. "#ff00AA" passes,
  // "#fff" and "ff00aa" fail here, and "#ff00ag" fails in the loop.
  if (AText.size() != 7 || AText[0] != '#') return false;
  for (char ch : AText.substr(1))
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'))) return false;
  return true;
}

std::string ZQIndentedWidgetRenderScript(IIWZQWidgetWriter* AWriter) {
  TIWZQJScript lines;
  // The null list makes the writer produce its first-render statements, not a callback's changes.
  // The entry added after them holds just the indent, which the join puts in front of the closing
  // line.
  AWriter->WriteWidgetScript(&lines, nullptr);
  lines.Add(JQIdent(1));
  return ZQReadyScript(ZQLinesText(TZQBreaks::Between, lines));
}

// ===========================================================================
// TIWZQJQColorPickerdblClickOpts
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQColorPickerdblClickOpts, "IWZQJQColorPicker") {
  ZQ_OPTION_PUBLISH(c, ZQ_COLORPICKER_DBLCLICK_OPTIONS);
}

void TIWZQJQColorPickerdblClickOpts::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_COLORPICKER_DBLCLICK_OPTIONS);
}

// ===========================================================================
// TIWZQJQColorPickerOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQColorPickerOptions, "IWZQJQColorPicker") { ZQ_OPTION_PUBLISH(c, ZQ_COLORPICKER_OPTIONS); }

void TIWZQJQColorPickerOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_COLORPICKER_OPTIONS);
}

TIWZQJQCustomColorPicker* TIWZQJQColorPickerOptions::GetColorPicker() const {
  return OwnerOf<TIWZQJQCustomColorPicker>();
}

void TIWZQJQColorPickerOptions::SetColor(const std::string& AValue) {
  // An equal text leaves without a mark, so nothing is sent. The new value is stored before
  // ColorChanged runs; options without an owning picker are merely stored.
  if (AValue == GetColor()) return;
  SetColorValue(cpoColor, AValue);
  if (TIWZQJQCustomColorPicker* picker = GetColorPicker()) picker->ColorChanged();
}

namespace {

/// Stores "#" + hex in the posted input, colours the element, marks the
/// input changed and, after a submit, hides the popup.
std::string StoreColorScript(TIWZQJQColorPickerOptions* AOptions, bool ASubmit) {
  TIWZQJQCustomColorPicker* picker = AOptions->GetColorPicker();
  if (!picker) return {};
  const std::string name = picker->GetHTMLName();
  // In the browser hex is the second argument of the plug-in's handler, the digits without "#".
  // The input gets its value before AddChangedControl reports it. For "00ff00" both the input and
  // the background become "#00ff00".
  TIWZQJScript lines;
  TZQWidgetOps ops(&lines);
  ops.At(TZQPart::Select("input[name=\"" + name + "\"]")).Method("val", {TZQValue::Code("\"#\"+hex")});
  ops.Splice(TZQScriptWriter("var ui = ").Code(TZQPart::Id(name).Code()).Code(";").Take());
  ops.At(TZQPart::Expr("ui")).Css("background-color", TZQValue::Code("\"#\"+hex"));
  ops.Splice(TZQScriptWriter("AddChangedControl(").Str(name).Code(");").Take());
  if (ASubmit) ops.At(TZQPart::Expr("ui")).Method("ColorPickerHide");
  return lines.GetText();
}

}  // namespace

std::string TIWZQJQColorPickerOptions::ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* o = static_cast<TIWZQJQColorPickerOptions*>(AOptions);
  // Without LivePreview a change stores nothing, and the colour reaches the input when the submit
  // script runs.
  return o->GetLivePreview() ? StoreColorScript(o, false) : std::string();
}

std::string TIWZQJQColorPickerOptions::SubmitFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  return StoreColorScript(static_cast<TIWZQJQColorPickerOptions*>(AOptions), true);
}

// ===========================================================================
// TIWZQJQCustomColorPicker
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomColorPicker, "IWZQJQColorPicker") {}

RTL_DEFINE_CLASS(TIWZQJQColorPicker, "IWZQJQColorPicker") {
  using T = TIWZQJQColorPicker;
  // The colour lives in the options; the control's Color shows it.
  c.Prop("Color", [](T* p) { return p->get_WebColor(); }, [](T* p, vcl::TColor v) { p->set_WebColor(v); })
      .Stored(false);
  c.Prop("JQColorPickerOptions", &T::GetJQColorPickerOptions, &T::SetJQColorPickerOptions)
      .Stored(&T::HasJQColorPickerOptions);
}

TIWZQJQCustomColorPicker::TIWZQJQCustomColorPicker(rtl::TComponent* AOwner) : TIWZQJSContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), GetWidth(), 21);
  // The border object of the widget's class: the frame is its stored default.
  RenewBorderOptions();
  // Width and style are meant for the object RenewBorderOptions has just put in place, so they
  // have to follow it. A virtual call made in a base constructor would not reach this class's
  // CreateBorderOptions.
  GetBorderOptions()->SetNumericWidth(1);
  GetBorderOptions()->SetStyle(iw::cbsDouble);
  SetCursor(iw::c_Pointer);
}

// Frees the options in the destructor's body, while the picker they belong to is still whole.
TIWZQJQCustomColorPicker::~TIWZQJQCustomColorPicker() { FJQColorPickerOptions.Free(); }

std::unique_ptr<iw::TIWContainerBorderOptions> TIWZQJQCustomColorPicker::CreateBorderOptions() {
  return std::make_unique<TIWZQFramedBorderOptions>();
}

vcl::TColor TIWZQJQCustomColorPicker::get_WebColor() { return ZQColorToColor(GetJQColorPickerOptions()->GetColor()); }

void TIWZQJQCustomColorPicker::set_WebColor(vcl::TColor AValue) {
  // Compares colour values, not texts, so the option's text stays as it is when both mean the same
  // colour.
  if (AValue == get_WebColor()) return;
  GetJQColorPickerOptions()->SetColor(ColorToZQColor(AValue));
  DesignTimeRefresh();
}

std::string TIWZQJQCustomColorPicker::jsSetColor(const std::string& AColor) {
  return TZQScriptWriter(TZQPart::Id(GetHTMLName()).Code()).Code(".ColorPickerSetColor(").Str(AColor).Code(");").Take();
}

std::string TIWZQJQCustomColorPicker::jsHide() { return TZQPart::Id(GetHTMLName()).Code() + ".ColorPickerHide()"; }

// The qualified call goes straight to vcl::TControl, past an override in a class between.
void TIWZQJQCustomColorPicker::SyncBackground() { vcl::TControl::SetColor(get_WebColor()); }

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomColorPicker::StyleSheetFile() {
  return ZQJavascriptDebug() ? "ColorPicker/colorpicker.css" : "ColorPicker/colorpicker.min.css";
}

iw::TIWHTMLTagPtr TIWZQJQCustomColorPicker::RenderHTML(iw::TIWCompContext& AContext) {
  // Cursor and background are set before the inherited render, so that it sees the control's final
  // state.
  if (GetJQColorPickerOptions()->GetPreviewOnly()) SetCursor(iw::c_Default);
  SyncBackground();
  iw::TIWHTMLTagPtr tag = TIWZQJSContainer::RenderHTML(AContext);
  RenderStyleToTag(tag.get());
  // The input the colour is posted in stands inside the element, without an
  // id: the page's own hidden input would carry the element's id again.
  if (tag && !IsDesigning()) {
    iw::TIWHTMLTag* input = tag->AddTag("input");
    input->AddStringParam("type", "hidden");
    input->AddStringParam("name", GetHTMLName());
    // Starts the input with the current colour, so a post without a new choice brings the same
    // text back, which SetColor then ignores.
    input->AddStringParam("value", GetJQColorPickerOptions()->GetColor());
  }
  ZQAddLinkFile(AContext, ZQCssUrlBase, StyleSheetFile(), IsDesigning());
  return tag;
}

iw::TIWHTMLTagPtr TIWZQJQCustomColorPicker::RenderAsync(iw::TIWCompContext& AContext) {
  // Visited for its queue alone (a colour the picker's script carries), the
  // element has nothing to update.
  const bool changed = iw::TIWBaseControl::get_DoRefreshControl();
  // The refresh flag has been read before this, so setting the background cannot turn a queue-only
  // visit into an update of the element.
  SyncBackground();
  return changed ? TIWZQJSContainer::RenderAsync(AContext) : nullptr;
}

void TIWZQJQCustomColorPicker::ColorChanged() {
  // The colour is the single change this control tracks, hence the fixed row 0.
  ZQMarkChange(this, this, FChanges, 0);
}

void TIWZQJQCustomColorPicker::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJSContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "ColorPicker/colorpicker.js" : "ColorPicker/colorpicker.min.js");
}

void TIWZQJQCustomColorPicker::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  if (AChanged) {
    // The colour set in this callback, once, with its last value. The
    // plugin colours the element, but for a flat picker inside it.
    if (FChanges.Take().empty()) return;
    TIWZQJQColorPickerOptions* o = GetJQColorPickerOptions();
    ops.Splice(jsSetColor(o->GetColor()));
    if (o->GetFlat()) ops.At(TZQPart::Id(GetHTMLName())).Css("background-color", TZQValue::Str(o->GetColor()));
    return;
  }
  // The options' JSON already carries the current colour, so an older mark would send it a second
  // time.
  FChanges.Clear();
  ops.At(TZQPart::Id(GetHTMLName()))
      .Method("ColorPicker", {TZQValue::Code(JSonLiteral(GetJQColorPickerOptions()->GetJSon()))});
}

std::string TIWZQJQCustomColorPicker::GetRenderScript() {
  return TIWZQJSContainer::GetRenderScript() + ZQIndentedWidgetRenderScript(this);
}

std::string TIWZQJQCustomColorPicker::GetPluginDestroyJs() {
  // The popup lives in the body: it goes with the control.
  const std::string el = TZQPart::Id(GetHTMLName()).Code();
  // The generated condition skips the call where the plug-in has not added its methods to jQuery.
  return TIWZQJSContainer::GetPluginDestroyJs() + "if (" + el + ".ColorPickerDestroy) { " + el +
         ".ColorPickerDestroy(); }";
}

// ---------------------------------------------------------------------------
// Posted colour
// ---------------------------------------------------------------------------

void TIWZQJQCustomColorPicker::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJSContainer::GetInputControlNames(AList);
  // Registers the name of the hidden input that RenderHTML adds; SetValueByName compares against
  // the same name, ignoring case.
  AList->Add(GetHTMLName());
}

void TIWZQJQCustomColorPicker::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJSContainer::SetValueByName(AName, AValue);
  if (rtl::SameText(AName, GetHTMLName())) SetValue(AValue);
}

void TIWZQJQCustomColorPicker::SetValue(const std::string& AValue) {
  // The plugin posts "#" and six digits; anything else did not come from it.
  if (!ZQIsHexColor(AValue)) return;
  // The browser shows this colour already: nothing goes back to it.
  ApplyPostedValue([&] { GetJQColorPickerOptions()->SetColor(AValue); });
}

}  // namespace zq
