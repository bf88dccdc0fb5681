#include "core/framework/jqui/IWZQJQControlSortable.h"

#include "platform/rtl/SysUtils.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQSortableOptions, "IWZQJQControl") { ZQ_OPTION_PUBLISH(c, ZQ_SORTABLE_OPTIONS); }

void TIWZQJQSortableOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SORTABLE_OPTIONS);
}

bool TIWZQJQSortableOptions::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  if (APropName != "Disabled") return false;
  // False is the state the widget is created in when rendered at all: only
  // True needs saying.
  if (GetDisabled()) AJson->AsObject()->PutB("disabled", true);
  return true;
}

}  // namespace zq
