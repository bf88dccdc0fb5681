/*
 * Renders a container as a jQuery Mobile control group and binds its creation handler. The base
 * container builds the tag, which is then marked with its role and given the options as
 * attributes. The script side runs separately and acts only on a full render, when no list of
 * changed members is passed.
 */
#include "mobile/pages/IWZQJQMControlGroup.h"

#include "core/framework/options/IWZQJQFunc.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQMControlGroupOptions, "IWZQJQMControlGroup") {
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_CONTROL_GROUP_OPTIONS);
}

void TIWZQJQMControlGroupOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_CONTROL_GROUP_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQMCustomControlGroup, "IWZQJQMControlGroup") {}

RTL_DEFINE_CLASS(TIWZQJQMControlGroup, "IWZQJQMControlGroup") {
  using T = TIWZQJQMControlGroup;
  c.Redeclare("ZIndex").Default(0);
  c.Prop("JQMControlGroupOptions", &T::GetJQMControlGroupOptions, &T::SetJQMControlGroupOptions)
      .Stored(&T::HasJQMControlGroupOptions);
}

TIWZQJQMCustomControlGroup::~TIWZQJQMCustomControlGroup() { FOptions.Free(); }

iw::TIWHTMLTagPtr TIWZQJQMCustomControlGroup::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQMContainer::RenderHTML(AContext);
  if (!tag) return tag;
  tag->AddStringParam("data-role", "controlgroup");
  GetJQMControlGroupOptions()->AddHTML5(tag.get());
  return tag;
}

void TIWZQJQMCustomControlGroup::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) return;
  TIWZQJSonFunc* create = GetJQMControlGroupOptions()->GetOnCreate();
  const std::string handler = create->GetScriptToExecute();
  TZQWidgetOps ops(AScript);
  // The event name is the option member's own name, so changing "controlgroupcreate" in the option
  // table also changes the event bound here. An empty script binds nothing.
  if (!handler.empty()) ZQJQMBindOffOn(ops, TZQPart::Element(this), create->GetMemberName(), GetJQHTMLName(), handler);
}

}  // namespace zq
