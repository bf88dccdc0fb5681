// What the containers of sheets share (tabs, accordion, step wizard): a
// container keeps its sheets in a list of its own, the browser numbers only
// the sheets it shows (the visible ones), the server keeps the active sheet
// and hands it on when the active one is hidden or disabled, and new sheets
// get the next free name of their kind.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {
class TComponent;
}  // namespace rtl

namespace zq {

class IIWZQJQTabContainerDesign;
class TIWZQDesignElement;

/// "<APrefix><n>" with the smallest n from 1 that no component owned by
/// `AOwner` is named; "" without owner.
std::string ZQUniqueComponentName(rtl::TComponent* AOwner, std::string_view APrefix);

/// A sheet number the browser posted: a whole number in decimal, else none
/// (the browser never sends anything else, a crafted request might).
std::optional<int> ZQPostedSheetIndex(std::string_view AValue);

/// The sheet number an element id of a design page names: `AId` is
/// `APrefix` followed by a whole number in decimal ("TABS1-2" with prefix
/// "TABS1-" names 2); anything else names none.
std::optional<int> ZQSheetIndexFromId(std::string_view AId, std::string_view APrefix);

/// A click into the design page of tabs or an accordion (jQuery name
/// `AJQName`): when `AElement` is an "A" whose parent element is an
/// `AHeaderTag` (any case) with the id "<AJQName>-<n>", sheet n becomes
/// the active one. Answers whether it did.
bool ZQShowClickedSheet(IIWZQJQTabContainerDesign* AContainer, const std::string& AJQName,
                        const TIWZQDesignElement& AElement, std::string_view AHeaderTag);

/// The visible numbering of a list of sheets (anything with GetVisible and
/// GetEnabled): the numbers the browser gives the sheets it shows.
template <class T>
class TZQSheetNumbering {
 public:
  explicit TZQSheetNumbering(const std::vector<T*>& ASheets) : FSheets(ASheets) {}

  int VisibleCount() const {
    int n = 0;
    for (T* s : FSheets)
      if (s->GetVisible()) ++n;
    return n;
  }
  /// The sheet's position among the visible sheets; -1 when it is invisible
  /// or not in the list.
  int VisibleIndexOf(const T* ASheet) const {
    int n = 0;
    for (T* s : FSheets) {
      if (!s->GetVisible()) continue;
      if (s == ASheet) return n;
      ++n;
    }
    return -1;
  }
  /// The visible sheet at a visible position; null when out of range.
  T* VisibleSheet(int AVisibleIndex) const {
    if (AVisibleIndex < 0) return nullptr;
    int n = 0;
    for (T* s : FSheets) {
      if (!s->GetVisible()) continue;
      if (n == AVisibleIndex) return s;
      ++n;
    }
    return nullptr;
  }
  /// The sheet that takes over from `ASheet` when it stops being reachable
  /// (hidden or disabled): the first enabled visible sheet after it, else
  /// the first enabled visible one from the start, else none. An invisible
  /// sheet has no visible position, so the first search covers all.
  T* Successor(const T* ASheet) const {
    const int count = VisibleCount();
    auto reachable = [&](int i) {
      T* s = VisibleSheet(i);
      return s && s != ASheet && s->GetEnabled() ? s : nullptr;
    };
    for (int i = VisibleIndexOf(ASheet) + 1; i < count; ++i)
      if (T* s = reachable(i)) return s;
    for (int i = 0; i < count; ++i)
      if (T* s = reachable(i)) return s;
    return nullptr;
  }

 private:
  const std::vector<T*>& FSheets;
};

}  // namespace zq
