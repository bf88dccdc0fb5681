// The option groups (OPTGROUP) of the choice lists: the drop-down, the select
// menu Ex and the multi-select hold their items' groups in these.
#pragma once

#include <string>

#include "core/framework/common/IWZQClasses.h"

namespace zq {

/// An option group of a choice list: the label shown, and a name to find it
/// by ("Group_" and its index at creation; also the display name).
class TZQChoiceGroup : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TZQChoiceGroup, TZQCollectionItem)

 public:
  explicit TZQChoiceGroup(rtl::TCollection* ACollection);
  /// From another group: its label and name.
  void Assign(rtl::TPersistent* Source) override;
  std::string GetDisplayName() const override;
  const std::string& GetLabel_() const { return FLabel; }
  void SetLabel_(const std::string& AValue) { FLabel = AValue; }
  const std::string& GetName() const { return FName; }
  void SetName(const std::string& AValue) { FName = AValue; }

 private:
  std::string FLabel, FName;
};

/// The option groups of a choice list.
class TZQChoiceGroups : public TZQCollection {
  RTL_DECLARE_CLASS(TZQChoiceGroups, TZQCollection)

 public:
  using TZQCollection::TZQCollection;
  /// The first group named `AName` (exact case); -1.
  int GetIndexByName(const std::string& AName) const;
};

}  // namespace zq
