// The carousel: a container whose panels (regions of ordinary controls)
// slide as the items of an Owl Carousel 1.x in the browser. The browser
// reports the current item in "<name>_CURRITEMINDEX" after every move; the
// server moves, plays and stops the slider during callbacks. The panels keep
// the order the developer inserted them in, in the designer (which pages
// through them as the browser would show them) and in form files.
#pragma once

#include <string>
#include <vector>

#include "components/containers/IWZQJQChildOrder.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomCarousel;
class TIWZQJQCarouselPanel;

/// The plugin's transition between items ("" for its plain slide).
RTL_ENUM(TIWZQJQCarouselTransitionStyle, jqctsNone, jqctsFade, jqctsBackSlide, jqctsGoDown, jqctsFadeUp)

// ===========================================================================
// Options
// ===========================================================================

#define ZQ_CAROUSEL_ITEMS_CUSTOM(X)                          \
  X(jqcicWidth, Width, Integer, Auto, "width", ZQDef(0))     \
  X(jqcicNumItems, NumItems, Integer, Auto, "items", ZQDef(0))
ZQ_OPTION_ENUM(TIWZQJQCarouselItemsCustomMember, ZQ_CAROUSEL_ITEMS_CUSTOM)

/// One breakpoint of the carousel: from `Width` pixels on, `NumItems` items
/// show at once; written as the pair [width, items].
class TIWZQJQCarouselItemsCustom : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQCarouselItemsCustom, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool IsArray() const override { return true; }
  ZQ_OPTION_ACCESSORS(ZQ_CAROUSEL_ITEMS_CUSTOM)
};

/// The breakpoints, in ascending width; a new list holds ten: 200 pixels per
/// item, from [200,1] to [2000,10].
class TIWZQJQCarouselItemsCustomList : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQCarouselItemsCustomList, TIWZQJSonList)

 public:
  TIWZQJQCarouselItemsCustomList(rtl::TPersistent* AOwner, const std::string& APropName);
  void AfterConstruction() override;
  TIWZQJQCarouselItemsCustom* Add() { return static_cast<TIWZQJQCarouselItemsCustom*>(TIWZQJSonList::Add()); }
  TIWZQJQCarouselItemsCustom* Items(int AIndex) const {
    return static_cast<TIWZQJQCarouselItemsCustom*>(GetItem(AIndex));
  }
};

#define ZQ_CAROUSEL_ELEM "elem"
// Public members (Hidden) stay on the server: the option writer walks the
// published properties only.
#define ZQ_CAROUSEL_OPTIONS(X)                                                                                   \
  X(jqcoItems, Items, Integer, Auto, "items", ZQDef(5))                                                          \
  X(jqcoItemsDesktop, ItemsDesktop, SimpleArray, Hidden, "itemsDesktop", ZQDef())                                \
  X(jqcoItemsTablet, ItemsTablet, SimpleArray, Hidden, "itemsTablet", ZQDef())                                   \
  X(jqcoItemsTabletSmall, ItemsTabletSmall, SimpleArray, Hidden, "itemsTabletSmall", ZQDef())                    \
  X(jqcoItemsMobile, ItemsMobile, SimpleArray, Hidden, "itemsMobile", ZQDef())                                   \
  X(jqcoItemsCustom, ItemsCustom, ObjList(TIWZQJQCarouselItemsCustomList), Auto, "itemsCustom", ZQDef())         \
  X(jqcoSingleItem, SingleItem, Boolean, Setter, "singleItem", ZQDef(false))                                     \
  X(jqcoItemsScaleUp, ItemsScaleUp, Boolean, Auto, "itemsScaleUp", ZQDef(false))                                 \
  X(jqcoSlideSpeed, SlideSpeed, Integer, Auto, "slideSpeed", ZQDef(200))                                         \
  X(jqcoPaginationSpeed, PaginationSpeed, Integer, Auto, "paginationSpeed", ZQDef(800))                          \
  X(jqcoRewindSpeed, RewindSpeed, Integer, Auto, "rewindSpeed", ZQDef(1000))                                     \
  X(jqcoAutoPlay, AutoPlay, Integer, Auto, "autoPlay", ZQDef(0))                                                 \
  X(jqcoStopOnHover, StopOnHover, Boolean, Auto, "stopOnHover", ZQDef(false))                                    \
  X(jqcoNavigation, Navigation, Boolean, Auto, "navigation", ZQDef(false))                                       \
  X(jqcoNavigationText, NavigationText, SimpleArray, Custom, "navigationText", ZQDef().Quoted())                 \
  X(jqcoRewindNav, RewindNav, Boolean, Auto, "rewindNav", ZQDef(true))                                           \
  X(jqcoScrollPerPage, ScrollPerPage, Boolean, Auto, "scrollPerPage", ZQDef(false))                              \
  X(jqcoPagination, Pagination, Boolean, Auto, "pagination", ZQDef(true))                                        \
  X(jqcoPaginationNumbers, PaginationNumbers, Boolean, Auto, "paginationNumbers", ZQDef(false))                  \
  X(jqcoResponsive, Responsive, Boolean, Auto, "responsive", ZQDef(true))                                        \
  X(jqcoResponsiveRefreshRate, ResponsiveRefreshRate, Integer, Auto, "responsiveRefreshRate", ZQDef(200))        \
  X(jqcoResponsiveBaseWidth, ResponsiveBaseWidth, String, Hidden, "responsiveBaseWidth", ZQDef(""))              \
  X(jqcoBaseClass, BaseClass, String, Auto, "baseClass", ZQDef("owl-carousel"))                                  \
  X(jqcoTheme, Theme, String, Hidden, "theme", ZQDef("owl-theme"))                                               \
  X(jqcoLazyLoad, LazyLoad, Boolean, Hidden, "lazyLoad", ZQDef(false))                                           \
  X(jqcoLazyFollow, LazyFollow, Boolean, Hidden, "lazyFollow", ZQDef(true))                                      \
  X(jqcoLazyEffect, LazyEffect, String, Hidden, "lazyEffect", ZQDef("fade"))                                     \
  X(jqcoJSonPath, JSonPath, String, Hidden, "jsonPath", ZQDef(""))                                               \
  X(jqcoJSonSuccess, OnJSonSuccess, Func(TIWZQJSonFunc), Hidden, "jsonSuccess", ZQDef().Args("data"))            \
  X(jqcoDragBeforeAnimFinish, DragBeforeAnimFinish, Boolean, Auto, "dragBeforeAnimFinish", ZQDef(true))          \
  X(jqcoMouseDrag, MouseDrag, Boolean, Auto, "mouseDrag", ZQDef(true))                                           \
  X(jqcoTouchDrag, TouchDrag, Boolean, Auto, "touchDrag", ZQDef(true))                                           \
  X(jqcoAddClassActive, AddClassActive, Boolean, Auto, "addClassActive", ZQDef(false))                           \
  X(jqcoTransitionStyle, TransitionStyle, Enum(TIWZQJQCarouselTransitionStyle), Auto, "transitionStyle",         \
    ZQDef(jqctsNone).Names({"", "fade", "backSlide", "goDown", "fadeUp"}))                                       \
  X(jqcoBeforeUpdate, OnBeforeUpdate, Func(TIWZQJSonFunc), Auto, "beforeUpdate", ZQDef().Args(ZQ_CAROUSEL_ELEM)) \
  X(jqcoAfterUpdate, OnAfterUpdate, Func(TIWZQJSonFunc), Auto, "afterUpdate", ZQDef().Args(ZQ_CAROUSEL_ELEM))    \
  X(jqcoBeforeInit, OnBeforeInit, Func(TIWZQJSonFunc), Auto, "beforeInit", ZQDef().Args(ZQ_CAROUSEL_ELEM))       \
  X(jqcoAfterInit, OnAfterInit, Func(TIWZQJSonFunc), Auto, "afterInit", ZQDef().Args(ZQ_CAROUSEL_ELEM))          \
  X(jqcoBeforeMove, OnBeforeMove, Func(TIWZQJSonFunc), Auto, "beforeMove", ZQDef().Args(ZQ_CAROUSEL_ELEM))       \
  X(jqcoAfterMove, OnAfterMove, Func(TIWZQJSonFunc), Auto, "afterMove",                                          \
    ZQDef().Args(ZQ_CAROUSEL_ELEM).FixedScript(&TIWZQJQCarouselOptions::AfterMoveFixedScript))                   \
  X(jqcoAfterAction, OnAfterAction, Func(TIWZQJSonFunc), Auto, "afterAction", ZQDef().Args(ZQ_CAROUSEL_ELEM))    \
  X(jqcoStartDragging, OnStartDragging, Func(TIWZQJSonFunc), Auto, "startDragging", ZQDef().Args("base,elem"))   \
  X(jqcoAfterLazyLoad, OnAfterLazyLoad, Func(TIWZQJSonFunc), Hidden, "afterLazyLoad",                            \
    ZQDef().Args(ZQ_CAROUSEL_ELEM))                                                                              \
  X(jqcoItemsDesktopSmall, ItemsDesktopSmall, SimpleArray, Hidden, "itemsDesktopSmall", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQCarouselOptionsMember, ZQ_CAROUSEL_OPTIONS)

/// The options of Owl Carousel. Its events reach the server through the
/// carousel's callback ("JQCarouselOptions.OnAfterMove"); "afterMove" always
/// reports the current item first. A changed option reaches the browser with
/// the next full render.
class TIWZQJQCarouselOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQCarouselOptions, TIWZQJSon)

 public:
  TIWZQJQCarouselOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_CAROUSEL_OPTIONS)
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  /// The members, without "navigationText" while it holds "prev" and
  /// "next", and "responsiveBaseWidth" as the raw HTML name of
  /// `ResponsiveBaseWidthCtrl` (the browser takes the element of that id).
  ISuperObject GetJSon() override;
  /// "afterMove": the current item into the carousel's hidden input.
  static std::string AfterMoveFixedScript(TIWZQJSon* AOptions, bool& ABefore);

  /// True also makes the carousel responsive.
  void SetSingleItem(bool AValue);
  void SetNavigationText(TIWZQJSonSimpleArray* AValue) { SetSimpleArrayValue(jqcoNavigationText, AValue); }
  /// Whether NavigationText differs from "prev", "next".
  bool IsNavigationTextStored();
  void SetResponsiveBaseWidth(const std::string& AValue) { SetStringValue(jqcoResponsiveBaseWidth, AValue); }
  void SetTheme(const std::string& AValue) { SetStringValue(jqcoTheme, AValue); }
  void SetLazyLoad(bool AValue) { SetBooleanValue(jqcoLazyLoad, AValue); }
  void SetLazyFollow(bool AValue) { SetBooleanValue(jqcoLazyFollow, AValue); }
  void SetLazyEffect(const std::string& AValue) { SetStringValue(jqcoLazyEffect, AValue); }
  void SetJSonPath(const std::string& AValue) { SetStringValue(jqcoJSonPath, AValue); }

  /// The control whose element's width the plugin measures for its
  /// breakpoints; the carousel itself from the start, cleared when the
  /// control goes.
  vcl::TControl* GetResponsiveBaseWidthCtrl() const;
  void SetResponsiveBaseWidthCtrl(vcl::TControl* AValue);

  /// The carousel these options belong to (null for a stray object).
  TIWZQJQCustomCarousel* GetCarousel() const;

 private:
  TIWZQComponentRef FResponsiveBaseWidthCtrl;
};

// ===========================================================================
// Carousel
// ===========================================================================

/// The carousel's behaviour; TIWZQJQCarousel publishes it.
class TIWZQJQCustomCarousel : public TIWZQJQContainer,
                              public IIWZQJSContainerDsn,
                              public IIWZQJQCarouselPanelContainerDesign,
                              public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomCarousel, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomCarousel(rtl::TComponent* AOwner);
  ~TIWZQJQCustomCarousel() override;

  // --- options and state -----------------------------------------------------------
  TIWZQJQCarouselOptions* GetJQCarouselOptions() { return FOptions.Get(this, "JQCarouselOptions"); }
  void SetJQCarouselOptions(TIWZQJQCarouselOptions* AValue) { GetJQCarouselOptions()->Assign(AValue); }
  bool HasJQCarouselOptions() const { return FOptions.Has(); }
  /// The current item as the browser last reported it (0 before).
  int GetCurrentPanelIndex() const { return FCurrentPanelIndex; }
  int GetActiveDTPageIndex() const { return FActiveDTPageIndex; }
  /// In the designer the value is validated and the page shown.
  void SetActiveDTPageIndex(int AValue);
  bool IsCssStored() const { return GetCss() != "owl-carousel owl-theme"; }

  // --- panels ------------------------------------------------------------------------
  int GetPanelCount() override { return static_cast<int>(FPanels.size()); }
  TIWZQJQCarouselPanel* GetPanel(int AIndex) const;
  /// In the designer the carousel panels before `APanel` among the children;
  /// at run time its position among all children; -1 when no child.
  int GetPanelIndex(TIWZQJQCarouselPanel* APanel);
  /// A new panel of GetPanelClass, owned by the carousel's owner, joined.
  TIWZQJQCarouselPanel* AddNewPanel();
  void DeletePanel(TIWZQJQCarouselPanel* APanel);
  virtual const rtl::TClassInfo* GetPanelClass();
  /// "IWZQCarouselPanel<n>", the first n from 1 the owner has no component
  /// of; "" without owner.
  virtual std::string GetPanelUniqueName();
  /// The child controls in insertion order.
  const std::vector<vcl::TControl*>& GetControlList() const { return FControlList.Items(); }

  // --- design-time paging ---------------------------------------------------------------
  /// Items shown at once: 1 for a single item or a carousel that is not
  /// responsive; else the items of the last breakpoint not wider than the
  /// carousel (Items when the first is wider).
  int NumItemsPerPage();
  /// The last page: the number of pages less one, at least 0.
  int GetMaxPage();
  /// An index out of range becomes the last page (the last panel with
  /// SingleItem).
  int ValidateActiveIndex(int AIndex);
  void ShowVisiblePanels();
  void ShowLastPage();

  // --- actions: js* answers the script, the others queue it --------------------------------
  std::string jsNext();
  void Next();
  std::string jsPrevious();
  void Previous();
  std::string jsStop();
  void Stop();
  std::string jsGoToPanel(int APanelIndex);
  void GoToPanel(int APanelIndex);
  std::string jsJumpTo(int APanelIndex);
  void JumpTo(int APanelIndex);
  std::string jsPlay(int ASpeed);
  void Play(int ASpeed);

  // --- design interface -------------------------------------------------------------------
  IIWZQJQCarouselPanelDesign* GetPanelItem(int AIndex) override;
  IIWZQJQCarouselPanelDesign* AddNew() override;
  void UpdateWebBrowser(int ADelayMs) override;

  // --- framework --------------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  bool AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override;
  /// The plugin started with its literal; its options are not sent during a callback.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;
  std::string GetResizeScript() override;
  std::string GetAfterResizeScript() override;
  void GetChildren(const rtl::TGetChildProc& AProc, rtl::TComponent* ARoot) override;
  /// The name of the hidden input of the current item.
  std::string CurrentItemInputName() { return GetJQHTMLName() + "_CURRITEMINDEX"; }

 protected:
  void Loaded() override;
  void AlignControls(vcl::TControl* AControl, vcl::TRect& ARect) override;
  void ControlListChange(vcl::TControl* AControl, bool AInserting) override;

 private:
  friend class TIWZQJQCarouselPanel;
  /// "var owl = <element>.data("owlCarousel");" and the call when owl is there.
  std::string OwlCall(std::string_view AMethod, std::initializer_list<TZQValue> AArgs = {});
  void AppendPanel(TIWZQJQCarouselPanel* APanel);
  void RemovePanel(TIWZQJQCarouselPanel* APanel);

  std::vector<TIWZQJQCarouselPanel*> FPanels;
  TZQChildOrder FControlList;
  TZQOptionSlot<TIWZQJQCarouselOptions> FOptions;
  int FActiveDTPageIndex = 0;
  int FCurrentPanelIndex = 0;
};

/// The published carousel.
class TIWZQJQCarousel : public TIWZQJQCustomCarousel {
  RTL_DECLARE_CLASS(TIWZQJQCarousel, TIWZQJQCustomCarousel)

 public:
  using TIWZQJQCustomCarousel::TIWZQJQCustomCarousel;
};

// ===========================================================================
// Panel
// ===========================================================================

/// The border options of a carousel panel: no border.
class TIWZQJQCarouselPanelContainerBorderOptions : public TIWZQContainerBorderOptions {
  RTL_DECLARE_CLASS(TIWZQJQCarouselPanelContainerBorderOptions, TIWZQContainerBorderOptions)

 public:
  using TIWZQContainerBorderOptions::TIWZQContainerBorderOptions;
};

/// One item of a carousel: a region of ordinary controls. The plugin places
/// it, so it renders no position of its own.
class TIWZQJQCarouselPanel : public TIWZQCustomRegion, public IIWZQJQCarouselPanelDesign {
  RTL_DECLARE_CLASS(TIWZQJQCarouselPanel, TIWZQCustomRegion)

 public:
  explicit TIWZQJQCarouselPanel(rtl::TComponent* AOwner);
  ~TIWZQJQCarouselPanel() override;

  TIWZQJQCustomCarousel* GetCarousel() const { return FCarousel; }
  /// Moves the panel to `AValue` (null: it leaves its carousel and lives on).
  void SetCarousel(TIWZQJQCustomCarousel* AValue);
  int GetPanelIndex();
  /// In the designer brings the panel to the front.
  void Activate();

  // --- design interface ---------------------------------------------------------------
  rtl::TComponent* GetComponent() override { return this; }
  IIWZQJQCarouselPanelContainerDesign* GetPanelContainer() override { return FCarousel; }
  std::string GetPanelName() override { return GetName(); }

  // --- framework ------------------------------------------------------------------------
  int getTabOrder() override { return GetPanelIndex(); }
  /// The region's tag with carousel-panel="true": the scripts find the
  /// panels by that attribute and value.
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;

 protected:
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  std::unique_ptr<iw::TIWContainerBorderOptions> CreateBorderOptions() override;
  /// Any control may be placed on a panel.
  void ControlListChange(vcl::TControl*, bool) override {}

 private:
  /// Joins FCarousel: the free notification, its panel list and its children.
  void Attach();

  TIWZQJQCustomCarousel* FCarousel = nullptr;
};

}  // namespace zq
