/*
 * Puts listed page controls into a Slimbox2 lightbox: the classes register their published
 * properties, keep an option object and a control list, and turn both into script at the first
 * render. The render links the plugin's script and, when controls are listed, its style sheet.
 * WriteWidgetScript then writes the option literal and the control links, but only while Enable is
 * on.
 */
#include "components/rich/IWZQJQSlimBox.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// ===========================================================================
// The listed controls
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSlimBoxControl, "IWZQJQSlimBox") {}

RTL_DEFINE_CLASS(TIWZQJQSlimBoxControlList, "IWZQJQSlimBox") {}

TIWZQJQSlimBoxControlList::TIWZQJQSlimBoxControlList(rtl::TPersistent* AOwner)
    : TIWZQJQLightboxControlList(AOwner, TIWZQJQSlimBoxControl::StaticClass()) {}

TIWZQJQCustomSlimBox* TIWZQJQSlimBoxControlList::GetSlimBox() const {
  // The cast gives null when the owner found is not a Slimbox, so callers must check the result.
  return dynamic_cast<TIWZQJQCustomSlimBox*>(ZQLightboxOf(GetOwner()));
}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSlimBoxOptions, "IWZQJQSlimBox") {
  ZQ_OPTION_PUBLISH(c, ZQ_SLIMBOX_OPTIONS);
  // No default: the switch is always stored, and written when on.
  c.Prop("Enable", &TIWZQJQSlimBoxOptions::GetEnable, &TIWZQJQSlimBoxOptions::SetEnable);
}

void TIWZQJQSlimBoxOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // The option table gives the three key lists no default values, so a new object gets its keys
  // here.
  SetDefaultKeys();
}

void TIWZQJQSlimBoxOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SLIMBOX_OPTIONS);
}

void TIWZQJQSlimBoxOptions::SetDefaultKeys() {
  GetCloseKeys()->SetLines({"27", "88", "67"});
  GetPreviousKeys()->SetLines({"37", "80"});
  GetNextKeys()->SetLines({"39", "78"});
}

// ===========================================================================
// The lightbox
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomSlimBox, "IWZQJQSlimBox") {}

RTL_DEFINE_CLASS(TIWZQJQSlimBox, "IWZQJQSlimBox") {
  using T = TIWZQJQCustomSlimBox;
  c.Prop("JQSlimBoxOptions", &T::GetJQSlimBoxOptions, &T::SetJQSlimBoxOptions);
  c.Prop("IsGroup", &T::GetIsGroup, &T::SetIsGroup).Default(false);
  // An empty list is not stored.
  c.Prop("ControlList", &T::GetControlList, &T::SetControlList).Stored(&T::HasControls);
  c.Prop("PluginVersion", &T::GetPluginVersion).Stored(false);
}

// The options are released here, while the base lightbox part of the object still exists.
TIWZQJQCustomSlimBox::~TIWZQJQCustomSlimBox() { FOptions.Free(); }

void TIWZQJQCustomSlimBox::ResetJSonProps(bool AClearControl) {
  if (AClearControl && HasControls()) GetControlList()->Clear();
  TIWZQJQSlimBoxOptions* o = GetJQSlimBoxOptions();
  o->ResetProps();
  // The key lists are part of a new object's state.
  o->SetDefaultKeys();
  // Enable is a plain field outside the option table, so it is cleared separately.
  o->SetEnable(false);
  SetIsGroup(false);
}

void TIWZQJQCustomSlimBox::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQCustomLightbox::GetScriptLinks(AList);
  // The inherited links come first. With script debugging off, the entry added is
  // "SlimBox2/slimbox2.min.js".
  AddLinkOnce(AList, std::string("SlimBox2/") + (ZQJavascriptDebug() ? "slimbox2.js" : "slimbox2.min.js"));
}

iw::TIWHTMLTagPtr TIWZQJQCustomSlimBox::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQCustomLightbox::RenderHTML(AContext);
  if (HasControls()) ZQAddLinkFile(AContext, ZQCssUrlBase, "_slimbox/slimbox2.css", IsDesigning());
  return tag;
}

std::string TIWZQJQCustomSlimBox::GetRenderScript() { return ZQWidgetRenderScript(this); }

void TIWZQJQCustomSlimBox::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQSlimBoxOptions* o = GetJQSlimBoxOptions();
  // A non-null AChanged means a callback, so option changes made after the first render are not
  // sent from here.
  if (AChanged || !o->GetEnable()) return;
  const TZQValue options = OptionsLiteral(o);
  TZQWidgetOps ops(AScript);
  // One options literal, built once, serves the whole list.
  WriteControlLinks(ops, std::string(), "slimbox", options);
}

}  // namespace zq
