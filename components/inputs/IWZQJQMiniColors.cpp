/*
 * Renders a text input that the jQuery MiniColors plugin turns into a colour picker, and takes the
 * chosen colour back from the browser. The options object supplies the plugin's literal, which the
 * start-up script passes to the input. On a change, a fixed script stores the colour in a second
 * input, whose name is derived from the control's HTML name. That name is also registered for
 * posting, and the posted value ends up in the options' default value. Inline mode ties the two
 * classes together: the option resizes the control, and the control then holds that size.
 */
#include "components/inputs/IWZQJQMiniColors.h"

#include "components/inputs/IWZQJQColorPicker.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

namespace {
/// The design view's older embedded browser (GetDesignBrowserType).
constexpr int kDesignBrowserIE = 1;
}  // namespace

// ===========================================================================
// TIWZQJQMiniColorsOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMiniColorsOptions, "IWZQJQMiniColors") { ZQ_OPTION_PUBLISH(c, ZQ_MINICOLORS_OPTIONS); }

void TIWZQJQMiniColorsOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MINICOLORS_OPTIONS);
}

TIWZQJQCustomMiniColors* TIWZQJQMiniColorsOptions::GetMiniColors() const { return OwnerOf<TIWZQJQCustomMiniColors>(); }

// The flag is stored before the control is resized, because SetBounds reads it to force the inline
// size. Switching it off leaves the current size alone, and options without an owning control only
// store the flag.
void TIWZQJQMiniColorsOptions::SetInline_(bool AValue) {
  SetBooleanValue(jqmcoInline, AValue);
  if (!AValue) return;
  if (TIWZQJQCustomMiniColors* mc = GetMiniColors()) {
    mc->SetHeight(InlineHeight);
    mc->SetWidth(InlineWidth);
  }
}

// A stored theme leaves the JSON untouched and gives False. Otherwise the getter's theme is put
// in, and the result is True even when AJson is null or not an object.
bool TIWZQJQMiniColorsOptions::ThemeValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQMiniColorsOptions*>(AOptions);
  if (o->IsStringStored(jqmcoTheme)) return false;
  // The plugin's own default is another theme: the one the input's classes
  // are made for is always named.
  if (AJson && AJson->GetDataType() == stObject) AJson->PutO("theme", ISuperObject(new TSuperObject(o->GetTheme())));
  return true;
}

// ABefore is set even when there is no owning control and the script is empty. For the HTML name
// MC1 the selector is input[name="MC1_JQ_COLOR"]. The value hex is written as code, not as a
// quoted string, so a variable of that name must be in scope where the script runs.
std::string TIWZQJQMiniColorsOptions::ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  TIWZQJQCustomMiniColors* mc = static_cast<TIWZQJQMiniColorsOptions*>(AOptions)->GetMiniColors();
  if (!mc) return {};
  const std::string name = mc->ColorInputName();
  TIWZQJScript lines;
  TZQWidgetOps ops(&lines);
  ops.StoreInput(TZQPart::Select("input[name=\"" + name + "\"]"), name, TZQValue::Code("hex"));
  return lines.GetText();
}

// ===========================================================================
// TIWZQJQCustomMiniColors
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomMiniColors, "IWZQJQMiniColors") {}

RTL_DEFINE_CLASS(TIWZQJQMiniColors, "IWZQJQMiniColors") {
  using T = TIWZQJQMiniColors;
  c.Prop("JQMiniColorsOptions", &T::GetJQMiniColorsOptions, &T::SetJQMiniColorsOptions)
      .Stored(&T::HasJQMiniColorsOptions);
  c.Prop("HotKey", &T::GetHotKey, &T::SetHotKey).Default(char(0));
}

TIWZQJQCustomMiniColors::TIWZQJQCustomMiniColors(rtl::TComponent* AOwner) : TIWZQJSContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 121, 21);
  // Without clipping, the plugin's drop-down panel can show outside the 21-pixel-high box.
  SetClip(false);
}

TIWZQJQCustomMiniColors::~TIWZQJQCustomMiniColors() { FJQMiniColorsOptions.Free(); }

std::string TIWZQJQCustomMiniColors::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

// The change script, the list of posted inputs and SetValueByName must agree on this name, so all
// of them take it from here.
std::string TIWZQJQCustomMiniColors::ColorInputName() { return GetJQHTMLName() + "_COLOR"; }

void TIWZQJQCustomMiniColors::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // While inline, a requested size is replaced by the fixed one, but position changes still pass.
  // The constructor also comes through here, before any options are set, hence the Has test ahead
  // of Peek. During loading the given size is kept.
  if (!IsLoading() && FJQMiniColorsOptions.Has() && FJQMiniColorsOptions.Peek()->GetInline_()) {
    AWidth = TIWZQJQMiniColorsOptions::InlineWidth;
    AHeight = TIWZQJQMiniColorsOptions::InlineHeight;
  }
  TIWZQJSContainer::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomMiniColors::StyleSheetFile() {
  return ZQJavascriptDebug() ? "miniColors/jquery.minicolors.css" : "miniColors/jquery.minicolors.min.css";
}

iw::TIWHTMLTagPtr TIWZQJQCustomMiniColors::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJSContainer::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, StyleSheetFile(), IsDesigning());
  return tag;
}

std::string TIWZQJQCustomMiniColors::RenderStyle(iw::TIWCompContext& AContext) {
  // The size is taken off the container's style; GetHtmlTag writes a width and height on the input
  // itself.
  return RemoveIWSize(TIWZQJSContainer::RenderStyle(AContext));
}

iw::TIWHTMLTagPtr TIWZQJQCustomMiniColors::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  // Without a style sheet tag the link is skipped, but the control is still drawn.
  if (AStyleSheets)
    ZQAddStyleSheetLink(AStyleSheets, ZQGetLink(ZQCssUrlBase, StyleSheetFile(), true, true, true, true));
  return ZQBaseRenderDesignHTML(this, AStyleSheets);
}

// The input sits in a tag with an empty name and carries the _JQ id, which the plugin calls
// address. At the initial 121 by 21 it becomes 93 by 19 with the jqueryui theme and 99 by 19 with
// any other.
iw::TIWHTMLTagPtr TIWZQJQCustomMiniColors::GetHtmlTag(iw::TIWCompContext&) {
  TIWZQJQMiniColorsOptions* o = GetJQMiniColorsOptions();
  const std::string id = GetJQHTMLName();
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  iw::TIWHTMLTag* input = result->AddTag("input");
  if (FHotKey != 0) input->AddStringParam("accesskey", std::string(1, FHotKey));
  input->AddStringParam("id", id);
  input->AddStringParam("name", id);
  // The rounded corners go on the side away from the swatch: a swatch on the right rounds the left
  // corners.
  if (o->GetTheme() == "jqueryui")
    input->AddStringParam("class", std::string("ui-widget ui-widget-content") +
                                       (o->GetSwatchPosition() == jqmcspRight ? " ui-corner-left" : " ui-corner-right"));
  // The swatch (18 px, its border and the 2 px gap: 22) and the input's border take their part of the width; in
  // the jQuery UI look the input's 2 px side paddings too.
  int w = GetWidth() - (o->GetTheme() == "jqueryui" ? 28 : 22), h = GetHeight() - 2;
  // The design view replaces the width computed above, whatever the theme. A control of 121 by 21
  // gives 94 by 18 in the older browser; otherwise, also when no browser is found, it gives 98 and
  // keeps the height of 19.
  if (IsDesigning()) {
    IIWZQJQWebBrowser* browser = ZQGetWebBrowser(this);
    if (browser && browser->GetDesignBrowserType() == kDesignBrowserIE) {
      w = GetWidth() - 27;
      h = GetHeight() - 3;
    } else {
      w = GetWidth() - 23;
    }
  }
  input->AddStringParam(
      "style", rtl::Format("width:%dpx;height:%dpx;padding-top:0px;padding-bottom:0px;", {w, h}));
  RenderStyleToTag(input);
  return result;
}

void TIWZQJQCustomMiniColors::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJSContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "jquery_ui/plugins/jquery.minicolors.js" : "jquery_ui/plugins/jquery.minicolors.min.js");
}

void TIWZQJQCustomMiniColors::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // Only the start-up script is written here; a list of changed members produces no output.
  if (AChanged) return;
  TZQWidgetOps(AScript).At(TZQPart::Element(this))
      .Method("minicolors", {TZQValue::Code(JSonLiteral(GetJQMiniColorsOptions()->GetJSon()))});
}

std::string TIWZQJQCustomMiniColors::GetRenderScript() {
  return TIWZQJSContainer::GetRenderScript() + ZQIndentedWidgetRenderScript(this);
}

std::string TIWZQJQCustomMiniColors::GetPluginDestroyJs() {
  const std::string el = TZQPart::Element(this).Code();
  // The data test limits the destroy call to an input on which the plugin has been started, since
  // the plugin keeps its settings under that key.
  return TIWZQJSContainer::GetPluginDestroyJs() + "if (" + el + ".data(\"minicolors-settings\")) { " + el +
         ".minicolors(\"destroy\"); }";
}

// ---------------------------------------------------------------------------
// Posted colour
// ---------------------------------------------------------------------------

void TIWZQJQCustomMiniColors::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJSContainer::GetInputControlNames(AList);
  AList->Add(ColorInputName());
}

void TIWZQJQCustomMiniColors::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJSContainer::SetValueByName(AName, AValue);
  // The base class sees every posted name first. The comparison ignores case, so mc1_jq_color
  // matches too.
  if (!rtl::SameText(AName, ColorInputName())) return;
  // The plugin posts "#" and six digits; anything else did not come from it.
  if (!ZQIsHexColor(AValue)) return;
  // A value such as "red" has been dropped by now, leaving the previous colour in place. The
  // setter is handed over as a callback, so it runs under the control of ApplyPostedValue.
  ApplyPostedValue([&] { GetJQMiniColorsOptions()->SetDefaultValue(AValue); });
}

}  // namespace zq
