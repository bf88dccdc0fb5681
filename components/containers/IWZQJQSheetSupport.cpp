#include "components/containers/IWZQJQSheetSupport.h"

#include "platform/classes/Classes.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

std::string ZQUniqueComponentName(rtl::TComponent* AOwner, std::string_view APrefix) {
  if (!AOwner) return {};
  for (int n = 1;; ++n) {
    std::string name = std::string(APrefix) + std::to_string(n);
    if (!AOwner->FindComponent(name)) return name;
  }
}

std::optional<int> ZQPostedSheetIndex(std::string_view AValue) {
  if (AValue.empty() || AValue.size() > 9) return std::nullopt;
  std::size_t i = AValue[0] == '-' ? 1 : 0;
  if (i == AValue.size()) return std::nullopt;
  int value = 0;
  for (; i < AValue.size(); ++i) {
    if (AValue[i] < '0' || AValue[i] > '9') return std::nullopt;
    value = value * 10 + (AValue[i] - '0');
  }
  return AValue[0] == '-' ? -value : value;
}

}  // namespace zq
