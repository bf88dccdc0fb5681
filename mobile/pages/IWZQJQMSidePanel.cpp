/*
 * Turns the side panel into a wrapper element around the container's own markup, and writes its
 * script in one of two ways. On a full render the settings travel as data attributes on the
 * wrapper, so script is needed only for the event handlers. In a callback no markup is rebuilt:
 * the changed options go out as setters on the element already in the browser.
 */
#include "mobile/pages/IWZQJQMSidePanel.h"

#include "core/framework/options/IWZQJQFunc.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQMSidePanelOptions, "IWZQJQMSidePanel") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_SIDE_PANEL_OPTIONS); }

void TIWZQJQMSidePanelOptions::AddMembers() {
  TIWZQJQWidgetOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_SIDE_PANEL_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQMCustomSidePanel, "IWZQJQMSidePanel") {}

RTL_DEFINE_CLASS(TIWZQJQMSidePanel, "IWZQJQMSidePanel") {
  using T = TIWZQJQMSidePanel;
  c.Prop("JQMSidePanelOptions", &T::GetJQMSidePanelOptions, &T::SetJQMSidePanelOptions)
      .Stored(&T::HasJQMSidePanelOptions);
}

TIWZQJQMCustomSidePanel::TIWZQJQMCustomSidePanel(rtl::TComponent* AOwner) : TIWZQJQMContainer(AOwner) {
  SetClip(false);
  iw::TIWStyleRenderOptions* r = GetStyleRenderOptions();
  r->SetRenderSize(false);
  r->SetRenderPosition(false);
  r->SetRenderFont(false);
  r->SetRenderZIndex(false);
  r->SetRenderVisibility(false);
  r->SetRenderStatus(false);
  r->SetRenderAbsolute(false);
}

TIWZQJQMCustomSidePanel::~TIWZQJQMCustomSidePanel() { FOptions.Free(); }

iw::TIWHTMLTagPtr TIWZQJQMCustomSidePanel::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr inner = TIWZQJQMContainer::RenderHTML(AContext);
  if (!inner) return inner;
  auto panel = iw::TIWHTMLTag::CreateTag("div");
  panel->AddStringParam("data-role", "panel");
  GetJQMSidePanelOptions()->AddHTML5(panel.get());
  // The panel element is the one "#<id>" must reach: the id moves out.
  if (inner->HasParam("id")) panel->AddStringParam("id", inner->GetParam("id"));
  inner->RemoveParam("id");
  // The wrapper alone is to place the panel, so inline style left on the inner block goes, just as
  // RenderStyle returns nothing.
  inner->RemoveParam("style");
  panel->AddTag(std::move(inner));
  return panel;
}

void TIWZQJQMCustomSidePanel::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQMSidePanelOptions* o = GetJQMSidePanelOptions();
  TZQWidgetOps ops(AScript);
  const TZQPart self = TZQPart::Element(this);
  if (AChanged) {
    ops.Options(self, "panel", o, AChanged);
    return;
  }
  // Relies on the five events standing together in the option list, from jqmspoBeforeClose to
  // jqmspoOpen; another kind of member put between them would reach GetFuncValue. An event without
  // a handler writes nothing.
  for (int i = jqmspoBeforeClose; i <= jqmspoOpen; ++i) {
    TIWZQJSonFunc* f = o->GetFuncValue(i);
    const std::string handler = f->GetScriptToExecute();
    if (!handler.empty()) ZQJQMBindOffOn(ops, self, f->GetMemberName(), GetJQHTMLName(), handler);
  }
}

}  // namespace zq
