/*
 * Publishes the position settings and registers their members; Enable is published by hand so that
 * its setter and stored test run through methods a subclass can override.
 */
#include "core/framework/jqui/IWZQJQControlPosition.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQPositionOptions, "IWZQJQControl") {
  using T = TIWZQJQPositionOptions;
  c.Prop("Enable", [](T* o, int i) { return o->GetBooleanValue(i); },
         [](T* o, int, bool v) { o->SetEnableValue(v); })
      .Index(T::poEnable)
      .Stored([](T* o) { return o->IsEnableStored(); });
  ZQ_OPTION_PUBLISH_IN(c, T, ZQ_POSITION_OPTIONS);
}

void TIWZQJQPositionOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_POSITION_OPTIONS);
}

}  // namespace zq
