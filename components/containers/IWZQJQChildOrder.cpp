/*
 * Keeps a container's children in the order they joined: Change adds or takes out one control per
 * notice, and GetChildren passes on those whose owner is the given root. The entries are bare
 * pointers, so a control must leave the list before it is freed.
 */
#include "components/containers/IWZQJQChildOrder.h"

#include <algorithm>

#include "core/framework/common/IWZQJQCommonIntf.h"
#include "platform/vcl/Controls.h"

namespace zq {

bool ZQIsDesignBrowser(const vcl::TControl* AControl) {
  return dynamic_cast<const IIWZQJQWebBrowser*>(AControl) != nullptr;
}

int TZQChildOrder::IndexOf(const vcl::TControl* AControl) const {
  auto it = std::find(FItems.begin(), FItems.end(), AControl);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TZQChildOrder::Change(vcl::TControl* AControl, bool AInserting) {
  if (!AControl || ZQIsDesignBrowser(AControl)) return;
  if (!AInserting) {
    Remove(AControl);
  } else if (IndexOf(AControl) < 0) {
    // A repeated insert keeps the first place: A, B, A gives A, B.
    FItems.push_back(AControl);
  }
}

void TZQChildOrder::Remove(const vcl::TControl* AControl) {
  FItems.erase(std::remove(FItems.begin(), FItems.end(), AControl), FItems.end());
}

void TZQChildOrder::GetChildren(const rtl::TGetChildProc& AProc, rtl::TComponent* ARoot) const {
  // A copy: writing a child must not see the list change under it.
  const std::vector<vcl::TControl*> items = FItems;
  for (vcl::TControl* c : items)
    if (c->GetOwner() == ARoot) AProc(c);
}

}  // namespace zq
