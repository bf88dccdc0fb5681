/*
 * Publishes the properties of the search tree's classes and gives the texts of its operators and
 * group operations. A filter makes its rule list and its group list on first use and owns both,
 * and a group list keeps a pointer back to its filter, which leads from a sub-group up the tree.
 * Rules can also be looked up by name through an index, which SetName keeps in step with the rule.
 */
#include "components/grid/IWZQJQGridFilters.h"

#include <array>

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQProviderSearchRule, "IWZQJQGridCustomProvider") {
  c.Prop("Name", &TIWZQJQProviderSearchRule::GetName, &TIWZQJQProviderSearchRule::SetName);
  c.Prop("Oper", &TIWZQJQProviderSearchRule::GetOper, &TIWZQJQProviderSearchRule::SetOper).Default(sopEqual);
  c.Prop("Value", &TIWZQJQProviderSearchRule::GetValue, &TIWZQJQProviderSearchRule::SetValue);
}
RTL_DEFINE_CLASS(TIWZQJQProviderSearchRules, "IWZQJQGridCustomProvider") {}
RTL_DEFINE_CLASS(TIWZQJQProviderSearchFilter, "IWZQJQGridCustomProvider") {
  c.Prop("GroupOp", &TIWZQJQProviderSearchFilter::GetGroupOp, &TIWZQJQProviderSearchFilter::SetGroupOp)
      .Default(goOR);
}
RTL_DEFINE_CLASS(TIWZQJQProviderSearchFilters, "IWZQJQGridCustomProvider") {}

const std::string& ZQSearchOperatorCode(TIWZQJQProviderSearchOperator AOper) {
  // The codes stand in the order of TIWZQJQProviderSearchOperator: sopContains is at place 12,
  // counted from 0, and gives "cn". A new operator needs its code at the same place; at() throws
  // for a value past the sixteen.
  static const std::array<std::string, 16> codes{"eq", "ne", "lt", "le", "gt", "ge", "bw", "bn",
                                                 "in", "ni", "ew", "en", "cn", "nc", "nu", "nn"};
  return codes.at(static_cast<std::size_t>(AOper));
}

const char* ZQSearchGroupOpText(TIWZQJQProviderSearchGroupOperation AGroupOp) {
  return AGroupOp == goAND ? "AND" : "OR";
}

// ---------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------

TIWZQJQProviderSearchRules* TIWZQJQProviderSearchRule::GetRules() const {
  return dynamic_cast<TIWZQJQProviderSearchRules*>(GetCollection());
}

void TIWZQJQProviderSearchRule::SetName(const std::string& AValue) {
  // The name index accepts duplicates: the rule's entry is found by the rule.
  SetKey(TIWZQJQProviderSearchRules::NameIndex, rtl::Variant(AValue));
  FName = AValue;
}

TIWZQJQProviderSearchRule* TIWZQJQProviderSearchRules::Add(const std::string& AName) {
  TIWZQJQProviderSearchRule* rule = Add();
  // The rule enters the list nameless, and SetName then moves its index entry to AName.
  rule->SetName(AName);
  return rule;
}

TIWZQJQProviderSearchRule* TIWZQJQProviderSearchRules::GetItemByName(const std::string& AName) {
  return static_cast<TIWZQJQProviderSearchRule*>(GetOrderedItem(NameIndex, rtl::Variant(AName)));
}

// ---------------------------------------------------------------------------
// Filters
// ---------------------------------------------------------------------------

TIWZQJQProviderSearchFilter::TIWZQJQProviderSearchFilter(rtl::TCollection* Collection)
    : rtl::TCollectionItem(Collection) {}

// Defined here because the header only forward-declares TIWZQJQProviderSearchFilters ahead of this
// class, and unique_ptr needs the complete type to delete the groups.
TIWZQJQProviderSearchFilter::~TIWZQJQProviderSearchFilter() = default;

TIWZQJQProviderSearchRules* TIWZQJQProviderSearchFilter::GetRules() {
  if (!FRules) FRules = std::make_unique<TIWZQJQProviderSearchRules>();
  return FRules.get();
}

TIWZQJQProviderSearchFilters* TIWZQJQProviderSearchFilter::GetGroups() {
  if (!FGroups) FGroups = std::make_unique<TIWZQJQProviderSearchFilters>(this);
  return FGroups.get();
}

TIWZQJQProviderSearchFilters::TIWZQJQProviderSearchFilters(TIWZQJQProviderSearchFilter* ASearchFilter)
    : rtl::TCollection(TIWZQJQProviderSearchFilter::StaticClass()), FSearchFilter(ASearchFilter) {}

TIWZQJQProviderSearchFilters::~TIWZQJQProviderSearchFilters() = default;

}  // namespace zq
