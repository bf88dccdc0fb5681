/*
 * Stores the label and name of a choice list's groups, copies them between groups and finds a
 * group by a linear search.
 */
#include "components/inputs/IWZQJQChoiceGroups.h"

namespace zq {

RTL_DEFINE_CLASS(TZQChoiceGroup, "IWZQJQChoiceGroups") {}

TZQChoiceGroup::TZQChoiceGroup(rtl::TCollection* ACollection) : TZQCollectionItem(ACollection) {
  // The name is made once and does not follow a later change of index: a group created at index 2
  // keeps "Group_2".
  FName = "Group_" + std::to_string(GetIndex());
}

void TZQChoiceGroup::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TZQChoiceGroup*>(Source)) {
    FLabel = src->FLabel;
    FName = src->FName;
    return;
  }
  TZQCollectionItem::Assign(Source);
}

std::string TZQChoiceGroup::GetDisplayName() const {
  return FName.empty() ? TZQCollectionItem::GetDisplayName() : FName;
}

RTL_DEFINE_CLASS(TZQChoiceGroups, "IWZQJQChoiceGroups") {}

int TZQChoiceGroups::GetIndexByName(const std::string& AName) const {
  for (int i = 0; i < GetCount(); ++i)
    if (static_cast<TZQChoiceGroup*>(GetItem(i))->GetName() == AName) return i;
  return -1;
}

}  // namespace zq
