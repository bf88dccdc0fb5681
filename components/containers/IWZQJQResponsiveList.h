// The responsive list: a container whose items (regions of ordinary
// controls) show either as a grid of equal tiles that wraps with the width
// of the page or as a list of full-width rows, on our zqResponsiveList
// plugin. The user switches between grid and list in the browser; the view
// comes back in "<name>_VIEW" and the server switches it during callbacks.
// The items keep the order the developer inserted them in, in the designer
// (which lays them out as the chosen view would) and in form files.
#pragma once

#include <string>
#include <vector>

#include "components/containers/IWZQJQChildOrder.h"
#include "components/containers/IWZQJQRegion.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomResponsiveList;
class TIWZQJQResponsiveListItem;

/// Tiles in rows that wrap, or one full-width row per item.
RTL_ENUM(TIWZQJQResponsiveListView, rlvGrid, rlvList)
/// The views' names as the plugin and the posted input spell them.
extern const char* const IWZQJQResponsiveListViewStr[2];

#define ZQ_RESPONSIVE_LIST_OPTIONS(X)                                                                        \
  X(rloItemWidth, ItemWidth, Integer, Setter, "itemWidth", ZQDef(150))                                       \
  X(rloItemHeight, ItemHeight, Integer, Setter, "itemHeight", ZQDef(150))                                    \
  X(rloView, View, Enum(TIWZQJQResponsiveListView), Setter, "view", ZQDef(rlvGrid).Names({"grid", "list"})) \
  X(rloSetView, OnSetView, Func(TIWZQJSonFunc), Auto, "onSetView", ZQDef().Args("view"))                     \
  X(rloPadding, Padding, Integer, Auto, "padding", ZQDef(1))
ZQ_OPTION_ENUM(TIWZQJQResponsiveListOptionsMember, ZQ_RESPONSIVE_LIST_OPTIONS)

/// The options of the zqResponsiveList plugin. Its OnSetView reaches the
/// server through the list's callback ("JQResponsiveListOptions.OnSetView");
/// of its changes during a callback only the view goes to the browser (the
/// list writes it).
class TIWZQJQResponsiveListOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQResponsiveListOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_RESPONSIVE_LIST_OPTIONS)
  std::string GetWidgetName() const override { return "zqResponsiveList"; }
  /// The members, then "hiddenInput": the list's "_VIEW" input.
  ISuperObject GetJSon() override;

  /// In the designer the list lays its items out again.
  void SetItemWidth(std::int32_t AValue);
  void SetItemHeight(std::int32_t AValue);
  /// Also renders the items absolutely positioned in the list view.
  void SetView(TIWZQJQResponsiveListView AValue);

  TIWZQJQCustomResponsiveList* GetList() const { return OwnerOf<TIWZQJQCustomResponsiveList>(); }
};

/// The responsive list's behaviour; TIWZQJQResponsiveList publishes it.
class TIWZQJQCustomResponsiveList : public TIWZQJQContainer,
                                    public IIWZQJSContainerDsn,
                                    public IIWZQJQResponsiveListContainerDesign,
                                    public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomResponsiveList, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomResponsiveList(rtl::TComponent* AOwner);
  ~TIWZQJQCustomResponsiveList() override;

  TIWZQJQResponsiveListOptions* GetJQResponsiveListOptions() { return FOptions.Get(this, "JQResponsiveListOptions"); }
  void SetJQResponsiveListOptions(TIWZQJQResponsiveListOptions* AValue) { GetJQResponsiveListOptions()->Assign(AValue); }
  bool HasJQResponsiveListOptions() const { return FOptions.Has(); }

  // --- items ---------------------------------------------------------------------------
  /// In the designer the children that are items; at run time every child.
  int GetListCount() override;
  /// In the designer the `AIndex`-th child that is an item (null past the
  /// end); at run time the child at `AIndex` taken as an item.
  TIWZQJQResponsiveListItem* GetItem(int AIndex);
  /// The item's position the same way; -1 when it is no child.
  int GetItemIndex(TIWZQJQResponsiveListItem* AItem);
  /// A new item, owned by the list's owner, joined.
  TIWZQJQResponsiveListItem* AddNewPanel();
  void DeletePanel(TIWZQJQResponsiveListItem* AItem);
  /// "TIWZQJQResponsiveListItem<n>", the first n from 1 the owner has no
  /// component of; "" without owner.
  virtual std::string GetItemUniqueName();
  /// The child controls in insertion order.
  const std::vector<vcl::TControl*>& GetControlList() const { return FControlList.Items(); }
  /// The plugin instance of the element: "<element>.data("zqResponsiveList")".
  std::string GetListDataObj();
  std::string ViewInputName() { return GetJQHTMLName() + "_VIEW"; }
  /// Makes every item render absolutely positioned (the list view) or not.
  void SetItemsRenderAbsolute(bool AValue);

  // --- design interface --------------------------------------------------------------------
  IIWZQJQResponsiveListItemDesign* GetListItem(int AIndex) override;
  IIWZQJQResponsiveListItemDesign* AddNew() override;
  void UpdateWebBrowser(int ADelayMs) override;

  // --- framework ---------------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  bool AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  /// "_VIEW": exactly "grid" is the grid, anything else the list.
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override;
  /// The plugin started with its literal; in a callback "var ui=<instance>;"
  /// and "ui.setView(...);" for a changed view, nothing for the other members.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetAfterResizeScript() override;
  void GetChildren(const rtl::TGetChildProc& AProc, rtl::TComponent* ARoot) override;

 protected:
  void AlignControls(vcl::TControl* AControl, vcl::TRect& ARect) override;
  void ControlListChange(vcl::TControl* AControl, bool AInserting) override;

 private:
  friend class TIWZQJQResponsiveListItem;
  /// The children that count as items (see GetListCount).
  std::vector<vcl::TControl*> ItemChildren();

  TZQChildOrder FControlList;
  TZQOptionSlot<TIWZQJQResponsiveListOptions> FOptions;
};

/// The published responsive list.
class TIWZQJQResponsiveList : public TIWZQJQCustomResponsiveList {
  RTL_DECLARE_CLASS(TIWZQJQResponsiveList, TIWZQJQCustomResponsiveList)

 public:
  using TIWZQJQCustomResponsiveList::TIWZQJQCustomResponsiveList;
};

/// One item of a responsive list: a region of ordinary controls, a tile in
/// the grid view and a row in the list view.
class TIWZQJQResponsiveListItem : public TIWZQJQCustomRegion, public IIWZQJQResponsiveListItemDesign {
  RTL_DECLARE_CLASS(TIWZQJQResponsiveListItem, TIWZQJQCustomRegion)

 public:
  explicit TIWZQJQResponsiveListItem(rtl::TComponent* AOwner);
  ~TIWZQJQResponsiveListItem() override;

  TIWZQJQCustomResponsiveList* GetList() const { return FList; }
  /// Moves the item to `AValue` (null: it leaves its list and lives on).
  void SetList(TIWZQJQCustomResponsiveList* AValue);
  int GetItemIndex() { return FList ? FList->GetItemIndex(this) : -1; }

  // --- design interface ----------------------------------------------------------------
  rtl::TComponent* GetComponent() override { return this; }
  IIWZQJQResponsiveListContainerDesign* GetItemListIntf() override { return FList; }
  std::string GetItemName() override { return GetName(); }

  // --- framework -------------------------------------------------------------------------
  /// The region's tag with " zqrl-panel" at the end of its class and
  /// "position:relative;" at the end of its style.
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;

 protected:
  /// Read from a form file, the item watches its list from here on.
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  TIWZQJQCustomResponsiveList* FList = nullptr;
};

}  // namespace zq
