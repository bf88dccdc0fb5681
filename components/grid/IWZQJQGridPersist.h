// The grid's layout helpers: the layout kept in cookies between visits, the
// browser-resize corrections (pixel deltas, one pair for Internet Explorer,
// one for the other browsers) that the grid's resize scripts add to the size
// they compute, the grid's resizable options, rows dragged between grids and
// grouping by column headers dropped into a drop zone.
#pragma once

#include <memory>
#include <string>

#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/jqui/IWZQJQControlSortable.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Persistent.h"

namespace zq {

class TIWZQJQCustomGrid;
class TIWZQJQGridBrowserResize;
class TIWZQJQContainer;

// ===========================================================================
// The layout kept between visits
// ===========================================================================

/// A layout item of the grid kept between visits.
RTL_ENUM(TIWZQJQGridPersistItem, gpiHiddenCols, gpiColPositions, gpiColWidths, gpiRowNum, gpiGridSize)
using TIWZQJQGridPersistItems = rtl::TSet<TIWZQJQGridPersistItem>;
/// Who writes the cookies: the browser when the item changes, or the server
/// when the posted item arrives.
RTL_ENUM(TIWZQJQGridPersistSaveCondition, gpsInBrowser, gpsInServer)
RTL_ENUM(TIWZQJQGridPersistMethod, gpmCookies)

/// The cookie name of an item ("HiddenCols", "ColPositions", "ColWidths", "RowNum", "GridSize").
const char* ZQGridPersistItemName(TIWZQJQGridPersistItem AItem);
/// The suffix of the grid's hidden input of an item ("_HIDDENCOLS", "_COLPOS", ...).
const char* ZQGridPersistItemSuffix(TIWZQJQGridPersistItem AItem);

/// Which layout items of the grid are kept in cookies, and who writes them.
class TIWZQJQGridPersist : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQGridPersist, rtl::TPersistent)

 public:
  /// Days a layout cookie lives.
  static constexpr int kCookieDays = 732;

  explicit TIWZQJQGridPersist(TIWZQJQCustomGrid* AOwner = nullptr) : FGrid(AOwner) {}
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQCustomGrid* GetGrid() const { return FGrid; }
  void Assign(rtl::TPersistent* ASource) override;

  /// Bit 0: the saved layout was applied; 1: Enabled; 2: saved by the
  /// server; 3: a method other than cookies (none yet).
  bool GetFlag(int ABit) const { return (FFlags >> ABit) & 1u; }
  void SetFlag(int ABit, bool AValue);
  bool GetLoaded() const { return GetFlag(0); }
  void SetLoaded(bool AValue) { SetFlag(0, AValue); }
  bool GetEnabled() const { return GetFlag(1); }
  void SetEnabled(bool AValue) { SetFlag(1, AValue); }
  TIWZQJQGridPersistSaveCondition GetSaveCondition() const { return GetFlag(2) ? gpsInServer : gpsInBrowser; }
  void SetSaveCondition(TIWZQJQGridPersistSaveCondition AValue) { SetFlag(2, AValue == gpsInServer); }
  TIWZQJQGridPersistMethod GetSaveMethod() const { return gpmCookies; }
  void SetSaveMethod(TIWZQJQGridPersistMethod) {}
  TIWZQJQGridPersistItems GetItems() const { return FItems; }
  void SetItems(TIWZQJQGridPersistItems AValue) { FItems = AValue; }
  const std::string& GetCookieName() const { return FCookieName; }
  /// Kept trimmed.
  void SetCookieName(const std::string& AValue);

  /// Whether the item is kept: on, and among the items.
  bool Keeps(TIWZQJQGridPersistItem AItem) const { return GetEnabled() && FItems.Contains(AItem); }
  /// "<CookieName>_<AName>", or without a cookie name the grid's and its
  /// owners' names joined by "_", then "_<AName>".
  std::string GetFullCookieName(const std::string& AName) const;
  /// Sets the cookie in the answer to the current request (732 days, path "/").
  void Save(const std::string& AName, const std::string& AValue);
  /// The cookie of the current request ("" without one).
  std::string Load(const std::string& AName) const;
  /// The browser's line that keeps the value of the script expression
  /// `AValueExpr` in the item's cookie (";" ended); marks the grid as
  /// needing the cookie script.
  std::string JsSave(const std::string& AName, const std::string& AValueExpr);

 private:
  TIWZQJQCustomGrid* FGrid;
  std::uint8_t FFlags = 0;
  TIWZQJQGridPersistItems FItems{gpiHiddenCols, gpiColPositions, gpiColWidths, gpiRowNum, gpiGridSize};
  std::string FCookieName;
};

/// A pair of pixel corrections (width, height).
class TIWZQJQGridBrowserResizeDelta : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQGridBrowserResizeDelta, rtl::TPersistent)

 public:
  explicit TIWZQJQGridBrowserResizeDelta(TIWZQJQGridBrowserResize* AOwner = nullptr, int ADefault = 0)
      : FOwner(AOwner), FWidth(ADefault), FHeight(ADefault) {}
  rtl::TPersistent* GetOwner() const override;
  void Assign(rtl::TPersistent* ASource) override;
  int GetWidth() const { return FWidth; }
  void SetWidth(int AValue) { FWidth = AValue; }
  int GetHeight() const { return FHeight; }
  void SetHeight(int AValue) { FHeight = AValue; }

 private:
  TIWZQJQGridBrowserResize* FOwner;
  int FWidth;
  int FHeight;
};

/// The corrections of Internet Explorer: -7 by default.
class TIWZQJQGridBrowserResizeDeltaIE : public TIWZQJQGridBrowserResizeDelta {
  RTL_DECLARE_CLASS(TIWZQJQGridBrowserResizeDeltaIE, TIWZQJQGridBrowserResizeDelta)

 public:
  explicit TIWZQJQGridBrowserResizeDeltaIE(TIWZQJQGridBrowserResize* AOwner = nullptr)
      : TIWZQJQGridBrowserResizeDelta(AOwner, -7) {}
};

/// The corrections of the other browsers: -6 by default.
class TIWZQJQGridBrowserResizeDeltaNonIE : public TIWZQJQGridBrowserResizeDelta {
  RTL_DECLARE_CLASS(TIWZQJQGridBrowserResizeDeltaNonIE, TIWZQJQGridBrowserResizeDelta)

 public:
  explicit TIWZQJQGridBrowserResizeDeltaNonIE(TIWZQJQGridBrowserResize* AOwner = nullptr)
      : TIWZQJQGridBrowserResizeDelta(AOwner, -6) {}
};

/// How the grid follows the browser window: whether it does (`Active`) and
/// the corrections added to the computed width and height.
class TIWZQJQGridBrowserResize : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQGridBrowserResize, rtl::TPersistent)

 public:
  explicit TIWZQJQGridBrowserResize(TIWZQJQCustomGrid* AOwner = nullptr);
  ~TIWZQJQGridBrowserResize() override;
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQCustomGrid* GetGrid() const { return FGrid; }
  void Assign(rtl::TPersistent* ASource) override;

  bool GetActive() const { return FActive; }
  void SetActive(bool AValue) { FActive = AValue; }
  TIWZQJQGridBrowserResizeDeltaIE* GetDeltaIE();
  void SetDeltaIE(TIWZQJQGridBrowserResizeDeltaIE* AValue) { GetDeltaIE()->Assign(AValue); }
  TIWZQJQGridBrowserResizeDeltaNonIE* GetDeltaNonIE();
  void SetDeltaNonIE(TIWZQJQGridBrowserResizeDeltaNonIE* AValue) { GetDeltaNonIE()->Assign(AValue); }

  /// The width correction of the current request's browser as script text:
  /// "+12", "-7", or "" for none.
  std::string GetDeltaWidth();
  /// The same for the height.
  std::string GetDeltaHeight();
  /// A correction as script text ("+n", "-n", "" for 0).
  static std::string DeltaText(int AValue);

 private:
  /// The deltas of the browser of the grid's session (the other browsers'
  /// without one).
  TIWZQJQGridBrowserResizeDelta* CurrentDelta();

  TIWZQJQCustomGrid* FGrid;
  bool FActive = true;
  std::unique_ptr<TIWZQJQGridBrowserResizeDeltaIE> FDeltaIE;
  std::unique_ptr<TIWZQJQGridBrowserResizeDeltaNonIE> FDeltaNonIE;
};

// ===========================================================================
// The grid's resizable options
// ===========================================================================

/// The resizable of the grid: a user's resize reaches the server as
/// "<grid>_GRIDSIZE" (and its cookie) while the grid keeps its size.
class TIWZQJQGridResizeOptions : public TIWZQJQResizeOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridResizeOptions, TIWZQJQResizeOptions)

 public:
  using TIWZQJQResizeOptions::TIWZQJQResizeOptions;
  /// The inherited "stop" row takes the grid's hook in place of the
  /// resizable's own.
  void AddMembers() override;
  /// The hook of "stop": the new size into the hidden input (and the cookie).
  static std::string StopFixed(TIWZQJSon* AOptions, bool& ABefore);
  TIWZQJQCustomGrid* GetGrid() const;
};

// ===========================================================================
// Rows dragged between grids
// ===========================================================================

class TIWZQJQGridDropConnectWith;

/// One grid (or selector) the rows of a grid can be dropped on.
class TIWZQJQGridDropConnect : public rtl::TCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQGridDropConnect, rtl::TCollectionItem)

 public:
  explicit TIWZQJQGridDropConnect(rtl::TCollection* ACollection);
  ~TIWZQJQGridDropConnect() override;
  void Assign(rtl::TPersistent* ASource) override;
  TIWZQJQGridDropConnectWith* GetConnectWith() const;
  const std::string& GetSelectorText() const { return FSelector; }
  void SetSelector(const std::string& AValue) { FSelector = AValue; }
  /// "#<grid's table id>" (its component name in the designer) for a grid,
  /// else the selector text.
  std::string GetSelector() const;
  TIWZQJQCustomGrid* GetGrid() const;
  /// The owning grid itself is refused; a removed grid clears the reference.
  void SetGrid(TIWZQJQCustomGrid* AValue);

 private:
  std::string FSelector;
  std::unique_ptr<class TIWZQComponentRef> FGrid;
};

/// The grids a grid's rows can be dropped on.
class TIWZQJQGridDropConnectWith : public rtl::TCollection {
  RTL_DECLARE_CLASS(TIWZQJQGridDropConnectWith, rtl::TCollection)

 public:
  explicit TIWZQJQGridDropConnectWith(TIWZQJQCustomGrid* AGrid);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQCustomGrid* GetGrid() const { return FGrid; }
  TIWZQJQGridDropConnect* Add() { return static_cast<TIWZQJQGridDropConnect*>(rtl::TCollection::Add()); }
  TIWZQJQGridDropConnect* GetItem(int AIndex) const {
    return static_cast<TIWZQJQGridDropConnect*>(rtl::TCollection::GetItem(AIndex));
  }
  /// Every item that names `AComponent` lets it go.
  void CheckGridDestroy(rtl::TComponent* AComponent);
  /// The selectors joined with "," (items with neither grid nor selector left out).
  std::string GetSelectors() const;

 private:
  TIWZQJQCustomGrid* FGrid;
};

/// Where dropped rows go.
RTL_ENUM(TIWZQJQGridDropPosition, gdpFirst, gdpLast)

/// The members of TIWZQJQGridDragAndDropOptions.
#define ZQ_GRID_DRAG_AND_DROP(X)                                                                             \
  X(gdndOnStart, OnStart, Func(TIWZQJSonFunc), Auto, "onstart", ZQDef().Args("event,ui"))                    \
  X(gdndOnStop, OnStop, Func(TIWZQJSonFunc), Auto, "onstop", ZQDef().Args("event,ui"))                       \
  X(gdndOnBeforeDrop, OnBeforeDrop, Func(TIWZQJSonFunc), Auto, "beforedrop",                                 \
    ZQDef().Args("event,ui,data,sourceGrid,targetGrid"))                                                     \
  X(gdndOnDrop, OnDrop, Func(TIWZQJSonFunc), Auto, "ondrop", ZQDef().Args("event,ui,getdata"))               \
  X(gdndDropOptions, DropOptions, Obj(TIWZQJQDropOptions), Auto, "drop_opts", ZQDef())                       \
  X(gdndDragOptions, DragOptions, Obj(TIWZQJQDragOptions), Auto, "drag_opts", ZQDef())                       \
  X(gdndDropByName, DropByName, Boolean, Auto, "dropbyname", ZQDef(false))                                   \
  X(gdndDropPos, DropPos, Enum(TIWZQJQGridDropPosition), Auto, "droppos",                                    \
    ZQDef(gdpFirst).Names({"first", "last"}))                                                                \
  X(gdndAutoId, AutoId, Boolean, Auto, "autoid", ZQDef(true))                                                \
  X(gdndAutoIdPrefix, AutoIdPrefix, String, Auto, "autoidprefix", ZQDef("dnd_"))                             \
  X(gdndDragCopy, DragCopy, Boolean, Auto, "dragcopy", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQGridDragAndDropMember, ZQ_GRID_DRAG_AND_DROP)

/// The plugin's "gridDnD": rows of this grid dropped on the connected grids.
class TIWZQJQGridDragAndDropOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridDragAndDropOptions, TIWZQJSon)

 public:
  TIWZQJQGridDragAndDropOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQGridDragAndDropOptions() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_DRAG_AND_DROP)

  TIWZQJQCustomGrid* GetGrid() const;
  /// Never written.
  bool GetActive() const { return FActive; }
  void SetActive(bool AValue) { FActive = AValue; }
  TIWZQJQGridDropConnectWith* GetConnectWith();
  void SetConnectWith(TIWZQJQGridDropConnectWith* AValue) { GetConnectWith()->Assign(AValue); }
  TIWZQJQGridDropConnectWith* ConnectWithIfAny() const { return FConnectWith.get(); }
  void CheckGridDestroy(rtl::TComponent* AComponent);
  /// The connected selectors as "connectWith".
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  ISuperObject GetJSon() override { return GetJSonEx(false, false, nullptr, false); }

 private:
  bool FActive = false;
  std::unique_ptr<TIWZQJQGridDropConnectWith> FConnectWith;
};

// ===========================================================================
// Grouping by column headers dropped into a drop zone
// ===========================================================================

class TIWZQJQGridGroupingViewDnD;

/// The headers' draggable: appended to the page's body unless set, centred
/// under the mouse, dragged as a small box with the header's text.
class TIWZQJQGroupingViewDragOptions : public TIWZQJQDragOptions {
  RTL_DECLARE_CLASS(TIWZQJQGroupingViewDragOptions, TIWZQJQDragOptions)

 public:
  using TIWZQJQDragOptions::TIWZQJQDragOptions;
  /// The inherited "appendTo", "start" and "helperFunc" rows take the
  /// hooks below.
  void AddMembers() override;
  void AfterConstruction() override;
  /// The draggable's own "stop" script is not the headers'.
  bool SavePosition() override { return false; }
  /// "appendTo" the page's body unless set; "start" centres the helper under
  /// the mouse; "helperFunc" makes the small box with the header's text.
  static bool AppendToValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static std::string StartFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string HelperFixed(TIWZQJSon* AOptions, bool& ABefore);
  TIWZQJQGridGroupingViewDnD* GetDnD() const;
};

/// The drop zone's droppable: a dropped header becomes an item of the zone
/// and the grid is grouped by the zone's items.
class TIWZQJQGroupingViewDropOptions : public TIWZQJQDropOptions {
  RTL_DECLARE_CLASS(TIWZQJQGroupingViewDropOptions, TIWZQJQDropOptions)

 public:
  using TIWZQJQDropOptions::TIWZQJQDropOptions;
  /// The inherited "accept" and "drop" rows take the hooks below.
  void AddMembers() override;
  /// "accept" anything but a sortable's helper unless set; "drop" adds the
  /// header to the zone and groups the grid.
  static bool AcceptValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static std::string DropFixed(TIWZQJSon* AOptions, bool& ABefore);
  TIWZQJQGridGroupingViewDnD* GetDnD() const;
};

/// The drop zone's sortable: reordering its items regroups the grid.
class TIWZQJQGroupingViewSortOptions : public TIWZQJQSortableOptions {
  RTL_DECLARE_CLASS(TIWZQJQGroupingViewSortOptions, TIWZQJQSortableOptions)

 public:
  using TIWZQJQSortableOptions::TIWZQJQSortableOptions;
  /// The inherited "items" and "stop" rows take the hooks below.
  void AddMembers() override;
  void AfterConstruction() override;
  /// "items" the zone's list items unless set; "stop" regroups the grid.
  static bool ItemsValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static std::string StopFixed(TIWZQJSon* AOptions, bool& ABefore);
  TIWZQJQGridGroupingViewDnD* GetDnD() const;
};

/// The members of TIWZQJQGridGroupingViewDnD (server settings, never written).
#define ZQ_GRID_GROUPING_VIEW_DND(X)                                                                         \
  X(ggdEnable, Enable, Boolean, Auto, "enable", ZQDef(false).ServerOnly())                                   \
  X(ggdDragOptions, DragOptions, Obj(TIWZQJQGroupingViewDragOptions), Auto, "dragOptions", ZQDef().ServerOnly()) \
  X(ggdDropOptions, DropOptions, Obj(TIWZQJQGroupingViewDropOptions), Auto, "dropOptions", ZQDef().ServerOnly()) \
  X(ggdSortOptions, SortOptions, Obj(TIWZQJQGroupingViewSortOptions), Auto, "sortOptions", ZQDef().ServerOnly()) \
  X(ggdOnDropColGroupFn, OnDropColGroupFn, Func(TIWZQJSonFunc), Auto, "onDropColGroupFn", ZQDef().Args("").ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQGridGroupingViewDnDMember, ZQ_GRID_GROUPING_VIEW_DND)

/// Grouping by dragging column headers into a drop zone of the page.
class TIWZQJQGridGroupingViewDnD : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridGroupingViewDnD, TIWZQJSon)

 public:
  TIWZQJQGridGroupingViewDnD(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQGridGroupingViewDnD() override;
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_GROUPING_VIEW_DND)

  TIWZQJQCustomGrid* GetGrid() const;
  /// The container that holds the drop zone (cleared when it is freed).
  TIWZQJQContainer* GetDropControl() const;
  void SetDropControl(TIWZQJQContainer* AValue);
  /// The drop control's selector ("" without one).
  std::string DropControlSelector() const;
  /// The script that regroups the grid by the zone's items (after they were
  /// put in another order).
  std::string RegroupScript();
  /// The zone's columns, in order, as a script expression.
  std::string GroupedColsScript() const;
  /// Adds what follows a change of the zone's items: the developer's
  /// handler (with `groupedCols`) when there is one, else the grid regrouped
  /// in the browser.
  void AddGroupingChanged(TIWZQJScript& AScript, const std::string& AHandlerIndent, const std::string& ARegroupIndent);

 private:
  /// The developer's handler cut to its body ("" without one).
  std::string HandlerBody();

 private:
  std::unique_ptr<class TIWZQComponentRef> FDropControl;
};

}  // namespace zq
