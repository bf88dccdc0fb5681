/*
 * Adds a jQuery UI sortable call to the script a container renders. The settings live in a slot
 * that creates them on first read, while rendering only peeks, so a container nobody configured
 * emits just the inherited script.
 */
#include "core/framework/controls/IWZQJQControlSortableContainer.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQResponse.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQSortableContainer, "IWZQJQControl") {
  using T = TIWZQJQSortableContainer;
  // Stored asks the slot, because reading the property would itself create the settings.
  c.Prop("JQSortableOptions", &T::GetJQSortableOptions, &T::SetJQSortableOptions)
      .Stored([](T* o) { return o->HasJQSortableOptions(); });
}

TIWZQJQSortableContainer::~TIWZQJQSortableContainer() { FJQSortableOptions.Free(); }

TIWZQJQSortableOptions* TIWZQJQSortableContainer::GetJQSortableOptions() {
  return FJQSortableOptions.Get(this, "JQSortableOptions");
}

void TIWZQJQSortableContainer::SetJQSortableOptions(TIWZQJQSortableOptions* AValue) {
  TIWZQJQSortableOptions* own = GetJQSortableOptions();
  // The values are copied, so the caller keeps its own object; null or the owned object itself
  // changes nothing.
  if (AValue && AValue != own) own->Assign(AValue);
}

std::string TIWZQJQSortableContainer::GetRenderExtraScript() {
  std::string result = inherited::GetRenderExtraScript();
  TIWZQJQSortableOptions* opts = FJQSortableOptions.Peek();
  if (!opts || opts->GetDisabled()) return result;
  ISuperObject json = opts->GetJSon();
  // Without a JSON object the call still renders, as .sortable({}).
  std::string literal = json ? json->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()) : std::string("{}");
  const std::string n = TIWZQJScript::LineBreak();
  result += JQueryReady(false) + "function(){" + n + GetIDJQuery() + ".sortable(" + literal + ");" +
            ZQIfDebug("\r\n" + JQIdent(1)) + "});" + n;
  return result;
}

void TIWZQJQSortableContainer::ResetJSonProps() {
  inherited::ResetJSonProps();
  FJQSortableOptions.Free();
}

}  // namespace zq
