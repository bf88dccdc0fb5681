// The search of a grid request as a tree: rules (a column, an operator, a
// value) grouped by filters that combine them with AND or OR and hold
// further groups, to any depth. The providers receive the tree in their
// search data; jqGrid's operator codes and filter objects are read into it
// by the provider (StrToOper, JSonToFilter).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <vector>

#include "core/framework/common/IWZQClasses.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Variants.h"

namespace db {
class TDataSet;
}

namespace zq {

/// The search operators, in the order of jqGrid's codes "eq", "ne", "lt",
/// "le", "gt", "ge", "bw", "bn", "in", "ni", "ew", "en", "cn", "nc", "nu",
/// "nn". The first fourteen match the toolbar search's operators by place.
RTL_ENUM(TIWZQJQProviderSearchOperator, sopEqual, sopNotEqual, sopLess, sopLessEqual, sopGreater, sopGreaterEqual,
         sopBeginsWith, sopDoesntBeginsWith, sopIsIn, sopIsNotIn, sopEndsWith, sopDoesntEndWith, sopContains,
         sopDoesntContain, soIsNull, soIsNotNull)
/// How the rules and groups of a filter combine ("OR", "AND").
RTL_ENUM(TIWZQJQProviderSearchGroupOperation, goOR, goAND)

/// jqGrid's code of an operator ("eq" ... "nn").
const std::string& ZQSearchOperatorCode(TIWZQJQProviderSearchOperator AOper);
/// The text of a group operation: "OR" or "AND".
const char* ZQSearchGroupOpText(TIWZQJQProviderSearchGroupOperation AGroupOp);

class TIWZQJQProviderSearchRules;
class TIWZQJQProviderSearchFilters;
class TIWZQJQProviderSearchRule;

/// The condition of one rule (an SQL text with parameter markers).
using TIWZQJQProviderRuleSQLFunc =
    rtl::TDelegate<std::string(rtl::TObject* Sender, db::TDataSet* ADataSet, TIWZQJQProviderSearchRule* ARule)>;

/// A value bound to a parameter marker of a search condition.
struct TIWZQJQProviderSearchParam {
  std::string Name;  ///< without the colon ("p1")
  rtl::Variant Value;
};

/// One condition: a column name, an operator and the value as sent.
class TIWZQJQProviderSearchRule : public TZQIndexedCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQProviderSearchRule, TZQIndexedCollectionItem)

 public:
  explicit TIWZQJQProviderSearchRule(rtl::TCollection* Collection) : TZQIndexedCollectionItem(Collection) {}
  const std::string& GetName() const { return FName; }
  /// Also moves the rule in its list's name index.
  void SetName(const std::string& AValue);
  TIWZQJQProviderSearchOperator GetOper() const { return FOper; }
  void SetOper(TIWZQJQProviderSearchOperator AValue) { FOper = AValue; }
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& AValue) { FValue = AValue; }
  TIWZQJQProviderSearchRules* GetRules() const;

  /// The parameter markers of the rule's value (":p1"; one per comma piece
  /// for "in"/"ni", none for "nu"/"nn"), given before the rule is translated.
  /// Pasting `Value` into SQL is unsafe: a condition names the markers and
  /// the search data binds their values.
  const std::vector<std::string>& GetMarkers() const { return FMarkers; }
  std::string GetMarker() const { return FMarkers.empty() ? std::string() : FMarkers.front(); }
  /// The values bound to the markers, in the same order.
  const std::vector<rtl::Variant>& GetBoundValues() const { return FBoundValues; }
  rtl::Variant GetBoundValue() const { return FBoundValues.empty() ? rtl::Variant() : FBoundValues.front(); }
  void SetBinding(std::vector<std::string> AMarkers, std::vector<rtl::Variant> AValues) {
    FMarkers = std::move(AMarkers);
    FBoundValues = std::move(AValues);
  }
  /// The rule's condition: what `ASQLFunc` answers for it.
  std::string GetSQL(rtl::TObject* Sender, db::TDataSet* ADataSet, const TIWZQJQProviderRuleSQLFunc& ASQLFunc);

 private:
  std::string FName;
  TIWZQJQProviderSearchOperator FOper = sopEqual;
  std::string FValue;
  std::vector<std::string> FMarkers;
  std::vector<rtl::Variant> FBoundValues;
};

/// The rules of a filter, with an index over their names (any case,
/// duplicates accepted).
class TIWZQJQProviderSearchRules : public TZQIndexedCollection {
  RTL_DECLARE_CLASS(TIWZQJQProviderSearchRules, TZQIndexedCollection)

 public:
  static constexpr std::uint8_t NameIndex = 0;
  TIWZQJQProviderSearchRules() : TZQIndexedCollection(TIWZQJQProviderSearchRule::StaticClass(), 1) {}
  TIWZQJQProviderSearchRule* Add() { return static_cast<TIWZQJQProviderSearchRule*>(rtl::TCollection::Add()); }
  TIWZQJQProviderSearchRule* Add(const std::string& AName);
  TIWZQJQProviderSearchRule* GetItem(int AIndex) const {
    return static_cast<TIWZQJQProviderSearchRule*>(rtl::TCollection::GetItem(AIndex));
  }
  /// A rule of that name (any case) found through the index; null when none.
  TIWZQJQProviderSearchRule* GetItemByName(const std::string& AName);

 protected:
  bool KeyCaseSensitive(std::uint8_t) override { return false; }
  rtl::TDuplicates KeyDuplicates(std::uint8_t) override { return rtl::dupAccept; }
};

/// A group: its rules and sub-groups, combined by `GroupOp`. The search
/// data's root filter is one made without a list.
class TIWZQJQProviderSearchFilter : public rtl::TCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQProviderSearchFilter, rtl::TCollectionItem)

 public:
  explicit TIWZQJQProviderSearchFilter(rtl::TCollection* Collection);
  ~TIWZQJQProviderSearchFilter() override;
  TIWZQJQProviderSearchGroupOperation GetGroupOp() const { return FGroupOp; }
  void SetGroupOp(TIWZQJQProviderSearchGroupOperation AValue) { FGroupOp = AValue; }
  /// Made on first read.
  TIWZQJQProviderSearchRules* GetRules();
  bool GetRulesAssigned() const { return FRules != nullptr; }
  /// Made on first read, with this filter as their owner.
  TIWZQJQProviderSearchFilters* GetGroups();
  bool GetGroupsAssigned() const { return FGroups != nullptr; }
  /// Each non-empty rule condition in "(...)", then the groups' condition,
  /// joined by " AND " or " OR ".
  std::string GetSQL(rtl::TObject* Sender, db::TDataSet* ADataSet, const TIWZQJQProviderRuleSQLFunc& ASQLFunc);

 private:
  TIWZQJQProviderSearchGroupOperation FGroupOp = goOR;
  std::unique_ptr<TIWZQJQProviderSearchRules> FRules;
  std::unique_ptr<TIWZQJQProviderSearchFilters> FGroups;
};

/// The sub-groups of a filter.
class TIWZQJQProviderSearchFilters : public rtl::TCollection {
  RTL_DECLARE_CLASS(TIWZQJQProviderSearchFilters, rtl::TCollection)

 public:
  explicit TIWZQJQProviderSearchFilters(TIWZQJQProviderSearchFilter* ASearchFilter);
  ~TIWZQJQProviderSearchFilters() override;
  /// The filter whose groups these are.
  TIWZQJQProviderSearchFilter* GetSearchFilter() const { return FSearchFilter; }
  rtl::TPersistent* GetOwner() const override { return FSearchFilter; }
  TIWZQJQProviderSearchFilter* Add() { return static_cast<TIWZQJQProviderSearchFilter*>(rtl::TCollection::Add()); }
  TIWZQJQProviderSearchFilter* GetItem(int AIndex) const {
    return static_cast<TIWZQJQProviderSearchFilter*>(rtl::TCollection::GetItem(AIndex));
  }
  /// Each non-empty group condition in "(...)", joined by the owning filter's operation.
  std::string GetSQL(rtl::TObject* Sender, db::TDataSet* ADataSet, const TIWZQJQProviderRuleSQLFunc& ASQLFunc);

 private:
  TIWZQJQProviderSearchFilter* FSearchFilter;
};

}  // namespace zq
