/*
 * Finds free names for new sheets and reads sheet numbers out of posted text and element ids; a
 * click in the designer goes through the id to the sheet it activates.
 */
#include "components/containers/IWZQJQSheetSupport.h"

#include <memory>

#include "core/design/IWZQJQPaintHandlerDsn.h"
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
  // Nine characters at most, a sign included, keep the sum below inside an int: the largest value
  // is 999999999.
  if (AValue.empty() || AValue.size() > 9) return std::nullopt;
  std::size_t i = AValue[0] == '-' ? 1 : 0;
  // A lone "-" has no digits and is no number.
  if (i == AValue.size()) return std::nullopt;
  int value = 0;
  for (; i < AValue.size(); ++i) {
    if (AValue[i] < '0' || AValue[i] > '9') return std::nullopt;
    value = value * 10 + (AValue[i] - '0');
  }
  // The sign goes on last: "-12" builds 12 from its digits and answers -12.
  return AValue[0] == '-' ? -value : value;
}

std::optional<int> ZQSheetIndexFromId(std::string_view AId, std::string_view APrefix) {
  if (!AId.starts_with(APrefix)) return std::nullopt;
  return ZQPostedSheetIndex(AId.substr(APrefix.size()));
}

bool ZQShowClickedSheet(IIWZQJQTabContainerDesign* AContainer, const std::string& AJQName,
                        const TIWZQDesignElement& AElement, std::string_view AHeaderTag) {
  if (!AContainer || !AElement.IsTag("A")) return false;
  std::unique_ptr<TIWZQDesignElement> header = AElement.GetParentElement();
  // The number stands in the header's id, not in the link's, hence the step up to the parent.
  if (!header || !header->IsTag(AHeaderTag)) return false;
  const std::optional<int> index = ZQSheetIndexFromId(header->GetId(), AJQName + "-");
  if (!index) return false;
  AContainer->SetActiveTabIndex(*index);
  return true;
}

}  // namespace zq
