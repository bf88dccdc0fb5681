#include "core/framework/jqui/IWZQJQControlSortable.h"

#include "platform/rtl/SysUtils.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQSortableOptions, "IWZQJQControl") { ZQ_OPTION_PUBLISH(c, ZQ_SORTABLE_OPTIONS); }

void TIWZQJQSortableOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SORTABLE_OPTIONS);
}

bool TIWZQJQSortableOptions::DisabledValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // False is the state the widget is created in when rendered at all: only
  // True needs saying.
  if (static_cast<TIWZQJQSortableOptions*>(AOptions)->GetDisabled()) AJson->AsObject()->PutB("disabled", true);
  return true;
}

}  // namespace zq
