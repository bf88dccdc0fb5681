// The child controls of a panel container (border layout, carousel,
// responsive list) in the order they joined it. The designer's paging and
// bring-to-front change the order of a control's children; this list keeps
// the order the developer inserted them in, which the container's layout and
// its form file follow. The designer's preview window, laid over the
// container, is never one of them.
#pragma once

#include <vector>

#include "platform/classes/Classes.h"

namespace vcl {
class TControl;
}  // namespace vcl

namespace zq {

/// Child controls in insertion order; does not own them.
class TZQChildOrder {
 public:
  const std::vector<vcl::TControl*>& Items() const { return FItems; }
  int Count() const { return static_cast<int>(FItems.size()); }
  /// Position of `AControl`; -1 when it is not listed.
  int IndexOf(const vcl::TControl* AControl) const;
  /// The container's control-list change: appends a joining control (once),
  /// takes a leaving one out; the designer's preview window is passed over.
  void Change(vcl::TControl* AControl, bool AInserting);
  /// Takes `AControl` out (it stays alive).
  void Remove(const vcl::TControl* AControl);
  void Clear() { FItems.clear(); }
  /// Hands the listed controls owned by `ARoot` to the form writer, in order.
  void GetChildren(const rtl::TGetChildProc& AProc, rtl::TComponent* ARoot) const;

 private:
  std::vector<vcl::TControl*> FItems;
};

/// Whether `AControl` is the designer's preview window.
bool ZQIsDesignBrowser(const vcl::TControl* AControl);

}  // namespace zq
