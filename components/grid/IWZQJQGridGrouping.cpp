/*
 * Builds the option objects and script text for jqGrid's row grouping, column group headers, key
 * bindings and sort icons. Each option class expands one member table twice, to publish properties
 * and in AddMembers, so a table edit reaches both. The grouping view reshapes its list of groups
 * through a hook, while the group headers and key bindings produce plugin calls of their own
 * through a shared helper that needs an owning grid.
 */
#include "components/grid/IWZQJQGridGrouping.h"

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridSearch.h"
#include "core/framework/common/IWZQJQCommonText.h"

namespace zq {

// ===========================================================================
// Groups and the grouping view
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridGroup, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_GROUP); }

void TIWZQJQGridGroup::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_GROUP);
}

RTL_DEFINE_CLASS(TIWZQJQGridGroups, "IWZQJQGrid") {}

// The item class given to the base is what the static casts in Add, Insert and GetItem rely on.
TIWZQJQGridGroups::TIWZQJQGridGroups(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQGridGroup::StaticClass()) {}


RTL_DEFINE_CLASS(TIWZQJQGridGroupingView, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_GROUPING_VIEW); }

void TIWZQJQGridGroupingView::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_GROUPING_VIEW);
}

// Turns rows into columns: groups on "country" (order left at default) and "city" (descending)
// give groupField ["country","city"] and groupOrder ["asc","desc"]. Without groups it returns
// false and leaves AJson untouched.
bool TIWZQJQGridGroupingView::GroupsValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  TIWZQJQGridGroups* groups = static_cast<TIWZQJQGridGroupingView*>(AOptions)->GetGroups();
  if (groups->GetCount() == 0) return false;
  // The fill of a group that leaves the member at its default.
  struct TColumn {
    const char* Name;
    // A function rather than a shared value, so each gap gets an object of its own.
    ISuperObject (*Fill)();
  };
  // Each name is both the key read from a group and the key written out, so it must match the name
  // in ZQ_GRID_GROUP; a mismatch would put the fill in for every group.
  static const TColumn columns[] = {
      {"groupField", [] { return ISuperObject(new TSuperObject(std::string())); }},
      {"groupOrder", [] { return ISuperObject(new TSuperObject(std::string("asc"))); }},
      {"groupText", [] { return ISuperObject(new TSuperObject(std::string())); }},
      {"groupColumnShow", [] { return ISuperObject(new TSuperObject(false)); }},
      {"groupSummary", [] { return ISuperObject(new TSuperObject(false)); }},
      {"displayField", [] { return ISuperObject(new TSuperObject(false)); }},
  };
  std::vector<ISuperObject> arrays;
  for (std::size_t c = 0; c < std::size(columns); ++c) arrays.emplace_back(new TSuperObject(stArray));
  for (int i = 0; i < groups->GetCount(); ++i) {
    ISuperObject group = groups->GetItem(i)->GetJSonEx(false, false, nullptr, false);
    for (std::size_t c = 0; c < std::size(columns); ++c) {
      // A null group or absent member still adds an entry, which keeps all six arrays the same
      // length and index i on the same group.
      ISuperObject value = group ? group->GetO(columns[c].Name) : ISuperObject();
      arrays[c]->AsArray()->Add(value ? value : columns[c].Fill());
    }
  }
  for (std::size_t c = 0; c < std::size(columns); ++c) AJson->PutO(columns[c].Name, arrays[c]);
  return true;
}

// ===========================================================================
// Column group headers
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridGrHeader, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_GR_HEADER); }

void TIWZQJQGridGrHeader::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_GR_HEADER);
}

RTL_DEFINE_CLASS(TIWZQJQGridGrHeaders, "IWZQJQGrid") {}

TIWZQJQGridGrHeaders::TIWZQJQGridGrHeaders(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQGridGrHeader::StaticClass()) {}

RTL_DEFINE_CLASS(TIWZQJQGridGroupHeader, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_GROUP_HEADER); }

void TIWZQJQGridGroupHeader::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_GROUP_HEADER);
}

namespace {
/// The owning grid's call of `AMethod` with the literal of `AOptions`.
std::string GridCall(TIWZQJSon* AOptions, const char* AMethod) {
  auto* grid = AOptions->RequireOwner<TIWZQJQCustomGrid>();
  return ZQGridPluginCall(grid, JQQuotedStr(AMethod) + "," + ZQGridJSonText(grid, AOptions->GetJSon()));
}
}  // namespace

std::string TIWZQJQGridGroupHeader::GetRenderScript() {
  // The check comes first, so the owning grid is looked up only when there are headers to send.
  return GetHasGroupHeaders() ? GridCall(this, "setGroupHeaders") : std::string();
}

// ===========================================================================
// Keyboard bindings and the sort icons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridBindKeys, "IWZQJQGrid") {
  using T = TIWZQJQGridBindKeys;
  ZQ_OPTION_PUBLISH(c, ZQ_GRID_BIND_KEYS);
  // Active stands outside the member table, so AddMembers doesn't register it; it lives in FActive
  // and only gates GetRenderScript.
  c.Prop("Active", &T::GetActive, &T::SetActive).Default(false).Attribute(zqpaServerOnly);
}

void TIWZQJQGridBindKeys::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_BIND_KEYS);
}

std::string TIWZQJQGridBindKeys::GetRenderScript() { return FActive ? GridCall(this, "bindKeys") : std::string(); }

RTL_DEFINE_CLASS(TIWZQJQViewSortCols, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_VIEW_SORT_COLS); }

void TIWZQJQViewSortCols::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_VIEW_SORT_COLS);
}

// Null values, values that aren't an object and an empty object all count as not stored; the tests
// run in that order to guard the count.
bool TIWZQJQViewSortCols::GetIsStored() {
  const ISuperObject& values = GetValues();
  return values && values->AsObject() && values->AsObject()->count() > 0;
}

}  // namespace zq
