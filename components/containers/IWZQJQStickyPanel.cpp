/*
 * Makes a region stick while the page scrolls, with the help of a jQuery plugin. The options name
 * two page elements, the viewport and the footer, each by a control or by text; GetJSon turns them
 * into script references and adds them to the table's options, with the panel's parent standing in
 * for a missing viewport. The panel clears these references when a control is removed. Its scripts
 * start the plugin after the region's own, unstick it when the region's plugins are destroyed, and
 * carry the position over a resize by way of the element's data.
 */
#include "components/containers/IWZQJQStickyPanel.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQPicture.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/web/IWForm.h"

namespace zq {

namespace {
// Wraps script text as a JSON value. The element references go through here because the plugin
// needs them as expressions, not as quoted strings.
ISuperObject RawScript(const std::string& AText) { return ISuperObject(new TSuperObject(AText, true)); }
}  // namespace

// ===========================================================================
// TIWZQJQStickyPanelSelector
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQStickyPanelSelector, "IWZQJQStickyPanel") {
  using T = TIWZQJQStickyPanelSelector;
  c.Prop("Control", &T::GetControl, &T::SetControl);
  c.Prop("JQSelector", &T::GetJQSelector, &T::SetJQSelector);
}

// Both selectors name the same control afterwards; a source of another class is left to the base
// class.
void TIWZQJQStickyPanelSelector::Assign(rtl::TPersistent* ASource) {
  auto* o = dynamic_cast<TIWZQJQStickyPanelSelector*>(ASource);
  if (!o) return inherited::Assign(ASource);
  SetControl(o->GetControl());
  SetJQSelector(o->GetJQSelector());
}

// A control takes precedence over the text, even when it has no HTML name: the answer is then
// empty and FJQSelector is not consulted. An empty answer means "no element" to GetJSon.
std::string TIWZQJQStickyPanelSelector::GetJQSelectorScript() const {
  if (rtl::TComponent* control = GetControl()) {
    const std::string name = ZQGetCtrlHTMLName(control);
    return name.empty() ? std::string() : TZQPart::Id(name).Code();
  }
  if (FJQSelector.empty()) return {};
  // These two are browser objects, not elements with an id. The match is exact, so any other text,
  // "Window" included, is taken as an element id.
  if (FJQSelector == "window" || FJQSelector == "document") return TZQPart::Of(FJQSelector).Code();
  return TZQPart::Id(FJQSelector).Code();
}

// ===========================================================================
// TIWZQJQStickyPanelOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQStickyPanelOptions, "IWZQJQStickyPanel") {
  using T = TIWZQJQStickyPanelOptions;
  // The two elements are the server's own references, written by GetJSon.
  c.Prop("Viewport", &T::GetViewport, &T::SetViewport).Stored(&T::HasViewport).Attribute(zqpaServerOnly);
  c.Prop("FooterElement", &T::GetFooterElement, &T::SetFooterElement)
      .Stored(&T::HasFooterElement)
      .Attribute(zqpaServerOnly);
  ZQ_OPTION_PUBLISH(c, ZQ_STICKYPANEL_OPTIONS);
}

TIWZQJQStickyPanelOptions::~TIWZQJQStickyPanelOptions() {
  FViewport.reset();
  FFooterElement.reset();
}

void TIWZQJQStickyPanelOptions::AddMembers() {
  TIWZQJQWidgetOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_STICKYPANEL_OPTIONS);
}

void TIWZQJQStickyPanelOptions::Assign(rtl::TPersistent* ASource) {
  TIWZQJQWidgetOptions::Assign(ASource);
  if (auto* o = dynamic_cast<TIWZQJQStickyPanelOptions*>(ASource)) {
    // The source's fields are read directly, since its getters would create the selectors they are
    // asked for.
    if (o->FViewport) SetViewport(o->FViewport.get());
    if (o->FFooterElement) SetFooterElement(o->FFooterElement.get());
  }
}

TIWZQJQStickyPanelSelector* TIWZQJQStickyPanelOptions::GetViewport() {
  // Made on the first call, with these options as owner. Code that only wants to look has to test
  // HasViewport or the field first, or it leaves an empty selector behind.
  if (!FViewport) FViewport = std::make_unique<TIWZQJQStickyPanelSelector>(this);
  return FViewport.get();
}

TIWZQJQStickyPanelSelector* TIWZQJQStickyPanelOptions::GetFooterElement() {
  if (!FFooterElement) FFooterElement = std::make_unique<TIWZQJQStickyPanelSelector>(this);
  return FFooterElement.get();
}

// Adds the two references to what the base class wrote. With the viewport's text set to "window",
// that is the viewport; with no usable selector the panel's parent is taken, and if that has no
// name either, "viewport" is left out.
ISuperObject TIWZQJQStickyPanelOptions::GetJSon() {
  ISuperObject json = TIWZQJQWidgetOptions::GetJSon();
  // Without a JSON object there is nothing to add members to, so the base's result goes back
  // unchanged.
  if (!json || !json->AsObject()) return json;
  std::string viewport = FViewport ? FViewport->GetJQSelectorScript() : std::string();
  if (viewport.empty())
    if (auto* panel = OwnerOf<TIWZQJQCustomStickyPanel>()) viewport = panel->GetParentSelector();
  if (!viewport.empty()) json->AsObject()->PutO("viewport", RawScript(viewport));
  if (FFooterElement)
    if (const std::string footer = FFooterElement->GetJQSelectorScript(); !footer.empty())
      json->AsObject()->PutO("footerElement", RawScript(footer));
  return json;
}

// ===========================================================================
// TIWZQJQCustomStickyPanel
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomStickyPanel, "IWZQJQStickyPanel") {}

TIWZQJQCustomStickyPanel::~TIWZQJQCustomStickyPanel() { FOptions.Free(); }

// Keeps the selectors from naming a control that is going away. Each is tested on its own because
// both may name the same control, and Has and HasViewport come before the getters so that a
// removal creates no options or selectors.
void TIWZQJQCustomStickyPanel::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  if (AOperation == rtl::opRemove && FOptions.Has()) {
    TIWZQJQStickyPanelOptions* o = FOptions.Peek();
    if (o->HasViewport() && o->GetViewport()->GetControl() == AComponent) o->GetViewport()->SetControl(nullptr);
    if (o->HasFooterElement() && o->GetFooterElement()->GetControl() == AComponent)
      o->GetFooterElement()->SetControl(nullptr);
  }
  TIWZQJQCustomRegion::Notification(AComponent, AOperation);
}

std::string TIWZQJQCustomStickyPanel::GetParentSelector() {
  rtl::TComponent* parent = GetParent();
  // For a frame the element meant is its region, looked up by name; if the frame has none, the
  // answer is empty.
  if (auto* frame = dynamic_cast<iw::TIWFrame*>(parent)) parent = frame->FindComponent("IWFrameRegion");
  if (!parent) return {};
  const std::string name = ZQGetCtrlHTMLName(parent);
  return name.empty() ? std::string() : TZQPart::Id(name).Code();
}

// The script tests the plugin's state on the element first, so it does nothing for a panel that is
// not stuck.
std::string TIWZQJQCustomStickyPanel::jsUnStick() {
  return TZQScriptWriter("var $el = ")
      .Code(GetIDJQuery())
      .Code(";")
      .Break()
      .Code("if ($el.data(\"stickyPanel.state\")) { $el.stickyPanel(\"unstick\"); }")
      .Take();
}

void TIWZQJQCustomStickyPanel::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQCustomRegion::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "sticky/jquery.stickOnScroll.js" : "sticky/jquery.stickOnScroll.min.js");
}

std::string TIWZQJQCustomStickyPanel::GetRenderScript() {
  std::string script = TIWZQJQCustomRegion::GetRenderScript();
  // In the designer the plugin is not started; the panel shows as a plain region.
  if (IsDesigning()) return script;
  return script + ZQWidgetRenderScript(this);
}

void TIWZQJQCustomStickyPanel::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQCustomRegion::WriteWidgetScript(AScript, AChanged);
  // Comes after the region's part, and gets the same AChanged.
  ZQWritePluginScript(AScript, GetIDJQuery(), GetJQStickyPanelOptions(), AChanged);
}

// The region's own clean-up is written first, then the unstick script, each closed by a line
// break.
std::string TIWZQJQCustomStickyPanel::GetPluginDestroyJs() {
  return ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& ops) {
    ops.Splice(TIWZQJQCustomRegion::GetPluginDestroyJs());
    ops.Splice(jsUnStick());
  });
}

// First half of a pair: stores the element's top and left under "posObj", where
// GetAfterResizeScript finds them. It relies on "this" being the panel's element when it runs.
std::string TIWZQJQCustomStickyPanel::GetBeforeResizeScript() {
  return TZQScriptWriter("var $el = $(this);")
      .Break()
      .Code("var posObj = { \"top\" : $el.css(\"top\"), \"left\" : $el.css(\"left\") }; ")
      .Break()
      .Code("$el.data(\"posObj\",posObj);")
      .Take();
}

// Second half: a panel stored at top "40px" and left "10px" gets exactly these values back. It
// finds the element by its own reference instead of "this", and without a stored "posObj" it
// changes nothing.
std::string TIWZQJQCustomStickyPanel::GetAfterResizeScript() {
  return TZQScriptWriter("var $el = ")
      .Code(GetIDJQuery())
      .Code(";")
      .Break()
      .Code("var posObj = $el.data(\"posObj\");")
      .Break()
      .Code("if (posObj) { $el.css(posObj); }")
      .Take();
}

// ===========================================================================
// TIWZQJQStickyPanel
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQStickyPanel, "IWZQJQStickyPanel") {
  using T = TIWZQJQStickyPanel;
  ZQPublishRegion(c);
  // Stored looks at the slot only; the getter is what reads the options.
  c.Prop("JQStickyPanelOptions", &T::GetJQStickyPanelOptions, &T::SetJQStickyPanelOptions)
      .Stored(&T::HasJQStickyPanelOptions);
}

}  // namespace zq
