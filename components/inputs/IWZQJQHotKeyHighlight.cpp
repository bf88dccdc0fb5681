/*
 * Puts the KeyTips plugin on a page: rendering links its style sheet and script, and the render
 * script calls keyTips on the body with the options written as JSON. The component frees the
 * options held in its FOptions slot. Removal uses a guarded script, which DestroyPlugin sends and
 * the destroy text of the component also includes.
 */
#include "components/inputs/IWZQJQHotKeyHighlight.h"

#include "components/inputs/IWZQJQColorPicker.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQHotKeyHighlighOffsets, "IWZQJQHotKeyHighlight") { ZQ_OPTION_PUBLISH(c, ZQ_HOTKEY_OFFSETS); }

// This and the publishing block above expand the same table, so an offset added to
// ZQ_HOTKEY_OFFSETS reaches both.
void TIWZQJQHotKeyHighlighOffsets::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_HOTKEY_OFFSETS);
}

RTL_DEFINE_CLASS(TIWZQJQHotKeyHighlightOptions, "IWZQJQHotKeyHighlight") { ZQ_OPTION_PUBLISH(c, ZQ_HOTKEY_OPTIONS); }

void TIWZQJQHotKeyHighlightOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_HOTKEY_OPTIONS);
}

void TIWZQJQHotKeyHighlightOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // The option table declares "em" as the default, so a new object starts with a value that
  // differs from it.
  SetAccessKeyTag("u");
}

RTL_DEFINE_CLASS(TIWZQJQCustomHotKeyHighlight, "IWZQJQHotKeyHighlight") {}

RTL_DEFINE_CLASS(TIWZQJQHotKeyHighlight, "IWZQJQHotKeyHighlight") {
  using T = TIWZQJQHotKeyHighlight;
  c.Prop("JQHotKeyHighlightOptions", &T::GetJQHotKeyHighlightOptions, &T::SetJQHotKeyHighlightOptions);
  c.Prop("PluginVersion", &T::GetPluginVersion).Stored(false);
}

TIWZQJQCustomHotKeyHighlight::~TIWZQJQCustomHotKeyHighlight() { FOptions.Free(); }

std::string TIWZQJQCustomHotKeyHighlight::jsDestroyPlugin() {
  const std::string& a = ZQJQuery;
  // The && stops at a missing keyTips before its destroy is read, which would throw in the
  // browser.
  return "if ((" + a + ".keyTips) && " + a + ".isFunction(" + a + ".keyTips.destroy)) { " + a +
         ".keyTips.destroy(); }";
}

void TIWZQJQCustomHotKeyHighlight::DestroyPlugin() { AddJavaScriptToResponse(jsDestroyPlugin(), false, true); }

iw::TIWHTMLTagPtr TIWZQJQCustomHotKeyHighlight::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQComponent::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase,
                ZQJavascriptDebug() ? "hotkey_highlighting/KeyTips.css" : "hotkey_highlighting/KeyTips.min.css",
                IsDesigning());
  return result;
}

void TIWZQJQCustomHotKeyHighlight::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "hotkey_highlighting/jquery.KeyTips.js" : "hotkey_highlighting/jquery.KeyTips.min.js");
}

void TIWZQJQCustomHotKeyHighlight::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // A change list means a callback: an option changed there is not sent from here.
  if (AChanged) return;
  TIWZQJQHotKeyHighlightOptions* o = GetJQHotKeyHighlightOptions();
  ISuperObject literal = o->GetJSon();
  // Without JSON the plugin still gets an object, "{}"; the text goes in as code, not as a quoted
  // string.
  TZQWidgetOps(AScript).At(TZQPart::Select("body"))
      .Method("keyTips", {TZQValue::Code(literal ? literal->AsJSon(o->JSonIdent(), true, false) : std::string("{}"))});
}

std::string TIWZQJQCustomHotKeyHighlight::GetRenderScript() {
  return TIWZQJQComponent::GetRenderScript() + ZQIndentedWidgetRenderScript(this);
}

}  // namespace zq
