// Grouping and the grid's header and keyboard options: the grouping view
// (jqGrid "groupingView") with its groups, the column group headers (the
// plugin's "setGroupHeaders"), the keyboard bindings ("bindKeys") and the
// sort-icon layout ("viewsortcols").
//
// The groups are a list of objects on the server; the plugin wants one array
// per group member, so the grouping view writes the six arrays "groupField",
// "groupOrder", "groupText", "groupColumnShow", "groupSummary" and
// "displayField", one entry per group, each group that leaves a member at its
// default giving that member's fill value.
#pragma once

#include <string>

#include "components/grid/IWZQJQGridPersist.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

RTL_ENUM(TIWZQJQGridSortOrder, gsoAsc, gsoDesc)
RTL_ENUM(TIWZQJQViewSortColsPlacement, gvscpHorizontal, gvscpVertical)

/// The members of TIWZQJQGridGroup.
#define ZQ_GRID_GROUP(X)                                                                          \
  X(ggGroupField, GroupField, String, Auto, "groupField", ZQDef(""))                              \
  X(ggGroupOrder, GroupOrder, Enum(TIWZQJQGridSortOrder), Auto, "groupOrder",                     \
    ZQDef(gsoAsc).Names({"asc", "desc"}))                                                         \
  X(ggGroupText, GroupText, String, Auto, "groupText", ZQDef(""))                                 \
  X(ggGroupColumnShow, GroupColumnShow, Boolean, Auto, "groupColumnShow", ZQDef(false))           \
  X(ggGroupSummary, GroupSummary, Boolean, Auto, "groupSummary", ZQDef(false))                    \
  X(ggDisplayField, DisplayField, SimpleArray, Auto, "displayField", ZQDef().Quoted())
ZQ_OPTION_ENUM(TIWZQJQGridGroupMember, ZQ_GRID_GROUP)

/// One grouping level: the column the rows are grouped by and how.
class TIWZQJQGridGroup : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridGroup, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_GROUP)
};

/// The grouping levels, outermost first.
class TIWZQJQGridGroups : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQGridGroups, TIWZQJSonList)
 public:
  TIWZQJQGridGroups(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQGridGroup* Add() { return static_cast<TIWZQJQGridGroup*>(TIWZQJSonList::Add()); }
  TIWZQJQGridGroup* Insert(int AIndex) { return static_cast<TIWZQJQGridGroup*>(TIWZQJSonList::Insert(AIndex)); }
  TIWZQJQGridGroup* GetItem(int AIndex) const {
    return static_cast<TIWZQJQGridGroup*>(TIWZQJSonList::GetItem(AIndex));
  }
};

/// The members of TIWZQJQGridGroupingView.
#define ZQ_GRID_GROUPING_VIEW(X)                                                                         \
  X(ggvGroups, Groups, ObjList(TIWZQJQGridGroups), Auto, "Groups",                                       \
    ZQDef().Value(&TIWZQJQGridGroupingView::GroupsValue))                                                \
  X(ggvShowSummaryOnHide, ShowSummaryOnHide, Boolean, Auto, "showSummaryOnHide", ZQDef(false))           \
  X(ggvGroupDataSorted, GroupDataSorted, Boolean, Auto, "groupDataSorted", ZQDef(false))                 \
  X(ggvGroupCollapse, GroupCollapse, Boolean, Auto, "groupCollapse", ZQDef(false))                       \
  X(ggvPlusIcon, PlusIcon, String, Auto, "plusicon", ZQDef("ui-icon-circlesmall-plus"))                  \
  X(ggvMinusIcon, MinusIcon, String, Auto, "minusicon", ZQDef("ui-icon-circlesmall-minus"))              \
  X(ggvDragAndDropOptions, DragAndDropOptions, Obj(TIWZQJQGridGroupingViewDnD), Auto, "dndOptions",      \
    ZQDef().ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQGridGroupingViewMember, ZQ_GRID_GROUPING_VIEW)

/// jqGrid's "groupingView".
class TIWZQJQGridGroupingView : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridGroupingView, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_GROUPING_VIEW)
  /// The row's hook: with at least one group, the six per-member arrays in
  /// place of "Groups".
  static bool GroupsValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

/// The members of TIWZQJQGridGrHeader.
#define ZQ_GRID_GR_HEADER(X)                                                              \
  X(gghStartColumnName, StartColumnName, String, Auto, "startColumnName", ZQDef(""))      \
  X(gghNumberOfColumns, NumberOfColumns, Integer, Auto, "numberOfColumns", ZQDef(0))      \
  X(gghTitleText, TitleText, String, Auto, "titleText", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQGridGrHeaderMember, ZQ_GRID_GR_HEADER)

/// One header over a run of columns.
class TIWZQJQGridGrHeader : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridGrHeader, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_GR_HEADER)
};

/// The headers over runs of columns.
class TIWZQJQGridGrHeaders : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQGridGrHeaders, TIWZQJSonList)
 public:
  TIWZQJQGridGrHeaders(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQGridGrHeader* Add() { return static_cast<TIWZQJQGridGrHeader*>(TIWZQJSonList::Add()); }
  TIWZQJQGridGrHeader* Insert(int AIndex) { return static_cast<TIWZQJQGridGrHeader*>(TIWZQJSonList::Insert(AIndex)); }
  TIWZQJQGridGrHeader* GetItem(int AIndex) const {
    return static_cast<TIWZQJQGridGrHeader*>(TIWZQJSonList::GetItem(AIndex));
  }
  /// True with at least one header.
  bool GetHasGroupHeaders() const { return GetCount() > 0; }
};

/// The members of TIWZQJQGridGroupHeader.
#define ZQ_GRID_GROUP_HEADER(X)                                                                  \
  X(gghUseColSpanStyle, UseColSpanStyle, Boolean, Auto, "useColSpanStyle", ZQDef(false))        \
  X(gghGroupHeaders, GroupHeaders, ObjList(TIWZQJQGridGrHeaders), Auto, "groupHeaders", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQGridGroupHeaderMember, ZQ_GRID_GROUP_HEADER)

/// The grid's column group headers (JQGridGroupHeader).
class TIWZQJQGridGroupHeader : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridGroupHeader, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_GROUP_HEADER)
  /// True with at least one header.
  bool GetHasGroupHeaders() { return GetGroupHeaders()->GetHasGroupHeaders(); }
  /// The grid's "setGroupHeaders" call; empty without headers.
  std::string GetRenderScript();
};

/// The members of TIWZQJQGridBindKeys.
#define ZQ_GRID_BIND_KEYS(X)                                                                         \
  X(gbkOnEnter, OnEnter, Func(TIWZQJSonFunc), Auto, "onEnter", ZQDef().Args("rowid"))                \
  X(gbkOnSpace, OnSpace, Func(TIWZQJSonFunc), Auto, "onSpace", ZQDef().Args("rowid"))                \
  X(gbkOnLeftKey, OnLeftKey, Func(TIWZQJSonFunc), Auto, "onLeftKey", ZQDef().Args("rowid"))          \
  X(gbkOnRightKey, OnRightKey, Func(TIWZQJSonFunc), Auto, "onRightKey", ZQDef().Args("rowid"))       \
  X(gbkScrollingRows, ScrollingRows, Boolean, Auto, "scrollingRows", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQGridBindKeysMember, ZQ_GRID_BIND_KEYS)

/// The grid's keyboard bindings (JQGridBindKeys): the grid binds them only
/// while `Active` is on (a setting of the server, never written).
class TIWZQJQGridBindKeys : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridBindKeys, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_BIND_KEYS)
  bool GetActive() const { return FActive; }
  void SetActive(bool AValue) { FActive = AValue; }
  /// The grid's "bindKeys" call; empty while inactive.
  std::string GetRenderScript();

 private:
  bool FActive = false;
};

/// The members of TIWZQJQViewSortCols.
#define ZQ_VIEW_SORT_COLS(X)                                                                        \
  X(vscShowAllIcons, ShowAllIcons, Boolean, Auto, "showallicons", ZQDef(false).Unchangeable())      \
  X(vscPlacement, Placement, Enum(TIWZQJQViewSortColsPlacement), Auto, "placement",                 \
    ZQDef(gvscpVertical).Names({"horizontal", "vertical"}).Unchangeable())                          \
  X(vscHeaderClick, HeaderClick, Boolean, Auto, "headerclick", ZQDef(true).Unchangeable())
ZQ_OPTION_ENUM(TIWZQJQViewSortColsMember, ZQ_VIEW_SORT_COLS)

/// jqGrid's "viewsortcols", written as the array [showallicons, placement,
/// headerclick]; left out while all three are at their defaults (the
/// plugin's own).
class TIWZQJQViewSortCols : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQViewSortCols, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_VIEW_SORT_COLS)
  bool IsArray() const override { return true; }
  bool GetIsStored() override;
};

}  // namespace zq
