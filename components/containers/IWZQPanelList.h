// The panel list: a navigation list in the jQuery UI accordion look. An
// optional header line (text with an icon or a picture), then a list of
// items, each a line with a caption, an optional picture or icon left or
// right of it and an optional sub-header look. An item opens a URL, runs its
// own client script or server event, or follows an action; the list raises
// one server event with the index of the clicked item through its own
// callback "<name>.DoInternalOnClick".
//
// The list renders its whole content on the server (an H3 header and a UL of
// LI elements); its start-up script only binds the hover classes, inserts the
// pictures given by URL, starts the browser-side filter
// (zqpanellist.helper.js) and the stroll.js scroll effect, and binds the
// click. The server can scroll to an item and render one item again during a
// callback: an item's class list and its markup rendered anew are rows of
// the items' table, marked in the list's change set, so that a callback
// sends each once with the item's last state.
//
// An item's `Caption` is written as HTML: it must be the developer's own
// trusted text, never text a visitor typed. The filter text derived from it
// loses its tags and is escaped like every attribute.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/controls/IWZQActionLink.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/vcl/ImgList.h"

namespace zq {

class TIWZQFunc;
class TIWZQPicture;
class TIWZQPictureEx;
class TIWZQStyle;
class TIWZQPanelList;
class TIWZQPanelListItem;
class TIWZQPanelListItems;

// ===========================================================================
// Enumerations
// ===========================================================================

/// The stroll.js effects an item shows while it scrolls into view.
RTL_ENUM(TIWZQPanelListScrollEffects, plseNone, plseCards, plseGrow, plseFlip, plseFly, plseFlyReverse, plseSkew,
         plseHelix, plseWave, plseFan, plseTilt, plseCurl, plsePapercut, plseZipper, plseFade, plseTwirl)
/// The stroll.js class of an effect ("" for plseNone).
std::string CssEffectClass(TIWZQPanelListScrollEffects AEffect);

/// Events the filter triggers on the item it found.
RTL_ENUM(TIWZQPanelListFilterTriggerEvent, plfteClick, plfteFocus)
using TIWZQPanelListFilterTriggerEventSet = rtl::TSet<TIWZQPanelListFilterTriggerEvent>;

/// Where an item's picture sits beside its caption.
RTL_ENUM(TIWZQPanelListPictureAlign, zqplpaLeft, zqplpaRight)
/// The element a picture given by URL is inserted as ("span" or "img").
RTL_ENUM(TIWZQPanelListPictureElemTag, zqplptSPAN, zqplptIMG)

/// The list's click event: the index of the clicked item.
using TIWZQPanelListEvent = rtl::TDelegate<void(rtl::TObject* Sender, const int AItemIndex)>;

// ===========================================================================
// Option objects
// ===========================================================================

/// The fixed size of a picture inserted by URL; -1 leaves a side free.
class TIWZQPanelListPictureFixedSize : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQPanelListPictureFixedSize, rtl::TPersistent)

 public:
  explicit TIWZQPanelListPictureFixedSize(rtl::TPersistent* AOwner = nullptr) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  void Assign(rtl::TPersistent* Source) override;
  int GetWidth() const { return FWidth; }
  void SetWidth(int AValue) { FWidth = AValue; }
  int GetHeight() const { return FHeight; }
  void SetHeight(int AValue) { FHeight = AValue; }
  /// Either side is fixed (0 or more).
  bool IsFixed() const { return FWidth >= 0 || FHeight >= 0; }

 private:
  rtl::TPersistent* FOwner;
  int FWidth = -1;
  int FHeight = -1;
};

/// The picture or icon of an item.
class TIWZQPanelListPictureOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQPanelListPictureOptions, rtl::TPersistent)

 public:
  explicit TIWZQPanelListPictureOptions(TIWZQPanelListItem* AItem = nullptr);
  ~TIWZQPanelListPictureOptions() override;
  rtl::TPersistent* GetOwner() const override;
  void Assign(rtl::TPersistent* Source) override;
  TIWZQPanelListItem* GetItem() const { return FItem; }

  const std::string& GetIcon() const { return FIcon; }
  /// A jQuery UI icon class shown when there is no picture.
  void SetIcon(const std::string& AValue);
  /// The picture "<item UniqueName>_IMG", using the list's image list; made
  /// on first read.
  TIWZQPictureEx* GetPicture();
  void SetPicture(TIWZQPictureEx* AValue);
  TIWZQPictureEx* PictureIfAny() const { return FPicture.get(); }
  TIWZQPanelListPictureAlign GetAlign() const { return FAlign; }
  void SetAlign(TIWZQPanelListPictureAlign AValue);
  /// Reads "@" while the form file is written for an empty class list (so
  /// that the emptied value is stored), and "@" read back becomes empty.
  std::string GetPictureCss() const;
  void SetPictureCss(const std::string& AValue);
  bool IsPictureCssStored() const;
  bool GetAutoCenterVert() const { return FAutoCenterVert; }
  void SetAutoCenterVert(bool AValue) { FAutoCenterVert = AValue; }
  TIWZQPanelListPictureElemTag GetHTMLTag() const { return FHTMLTag; }
  void SetHTMLTag(TIWZQPanelListPictureElemTag AValue) { FHTMLTag = AValue; }
  TIWZQPanelListPictureFixedSize* GetFixedSize() { return &FFixedSize; }
  void SetFixedSize(TIWZQPanelListPictureFixedSize* AValue) { FFixedSize.Assign(AValue); }

  /// `Icon` cleared, `HTMLTag` back to span and the picture reset.
  void ResetProps();
  /// The class list as it is, whatever the stream state.
  const std::string& PictureCssText() const { return FPictureCss; }

 private:
  TIWZQPanelListItem* FItem;
  std::string FIcon;
  std::unique_ptr<TIWZQPictureEx> FPicture;
  TIWZQPanelListPictureAlign FAlign = zqplpaLeft;
  std::string FPictureCss;
  bool FAutoCenterVert = true;
  TIWZQPanelListPictureElemTag FHTMLTag = zqplptSPAN;
  TIWZQPanelListPictureFixedSize FFixedSize{this};
};

/// The header line of the list.
class TIWZQPanelListHeaderOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQPanelListHeaderOptions, rtl::TPersistent)

 public:
  explicit TIWZQPanelListHeaderOptions(TIWZQPanelList* AList = nullptr);
  ~TIWZQPanelListHeaderOptions() override;
  rtl::TPersistent* GetOwner() const override;
  void Assign(rtl::TPersistent* Source) override;

  /// The list's `Caption`.
  std::string GetText() const;
  void SetText(const std::string& AValue);
  const std::string& GetHeaderCss() const { return FHeaderCss; }
  void SetHeaderCss(const std::string& AValue);
  const std::string& GetUIIcon() const { return FUIIcon; }
  void SetUIIcon(const std::string& AValue);
  /// The picture "<list>_HEADER"; made on first read.
  TIWZQPicture* GetPicture();
  void SetPicture(TIWZQPicture* AValue);
  TIWZQPicture* PictureIfAny() const { return FPicture.get(); }
  bool GetNoIcon() const { return FNoIcon; }
  void SetNoIcon(bool AValue) { FNoIcon = AValue; }

  /// The header picture's source ("" without a picture).
  std::string PictureSrc() const;

 private:
  TIWZQPanelList* FList;
  std::string FHeaderCss = "ui-widget ui-state-default ui-corner-top";
  std::string FUIIcon = "ui-icon-triangle-1-e";
  std::unique_ptr<TIWZQPicture> FPicture;
  bool FNoIcon = false;
};

/// Whether and how the items animate while they scroll into view.
class TIWZQPanelListScrollEffect : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQPanelListScrollEffect, rtl::TPersistent)

 public:
  explicit TIWZQPanelListScrollEffect(rtl::TPersistent* AOwner = nullptr) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  void Assign(rtl::TPersistent* Source) override;
  bool GetEnable() const { return FEnable; }
  void SetEnable(bool AValue) { FEnable = AValue; }
  TIWZQPanelListScrollEffects GetEffect() const { return FEffect; }
  void SetEffect(TIWZQPanelListScrollEffects AValue) { FEffect = AValue; }
  /// Enabled with an effect other than plseNone.
  bool Animates() const { return FEnable && FEffect != plseNone; }

 private:
  rtl::TPersistent* FOwner;
  bool FEnable = false;
  TIWZQPanelListScrollEffects FEffect = plseNone;
};

/// The browser-side filter: an input whose text filters the items.
class TIWZQPanelListFilterOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQPanelListFilterOptions, rtl::TPersistent)

 public:
  explicit TIWZQPanelListFilterOptions(TIWZQPanelList* AList = nullptr) : FList(AList) {}
  rtl::TPersistent* GetOwner() const override;
  void Assign(rtl::TPersistent* Source) override;

  vcl::TControl* GetFilterInput() const { return FFilterInput; }
  /// The control is watched: freeing it clears the reference.
  void SetFilterInput(vcl::TControl* AValue);
  TIWZQPanelListFilterTriggerEventSet GetTriggerEventOnFound() const { return FTriggerEventOnFound; }
  void SetTriggerEventOnFound(TIWZQPanelListFilterTriggerEventSet AValue) { FTriggerEventOnFound = AValue; }
  int GetDelayForSearch() const { return FDelayForSearch; }
  void SetDelayForSearch(int AValue) { FDelayForSearch = AValue; }
  const std::string& GetFoundCssClass() const { return FFoundCssClass; }
  void SetFoundCssClass(const std::string& AValue) { FFoundCssClass = AValue; }
  /// A JavaScript expression (the developer's) selecting the input; used
  /// when `FilterInput` is not set.
  const std::string& GetFilterInputSelector() const { return FFilterInputSelector; }
  void SetFilterInputSelector(const std::string& AValue) { FFilterInputSelector = AValue; }

  /// `FilterInput` or `FilterInputSelector` is set.
  bool IsUsed() const { return FFilterInput || !FFilterInputSelector.empty(); }
  /// The expression of the input ("" when there is none to select).
  std::string InputExpression() const;
  /// "['click','focus']" of the trigger events, in enumeration order.
  std::string TriggerEventList() const;

 private:
  TIWZQPanelList* FList;
  vcl::TControl* FFilterInput = nullptr;
  TIWZQPanelListFilterTriggerEventSet FTriggerEventOnFound{plfteClick};
  int FDelayForSearch = 200;
  std::string FFoundCssClass = "vorn-founded-item";
  std::string FFilterInputSelector;
};

// ===========================================================================
// Items
// ===========================================================================

/// One line of the list. It is the client of its action (caption, enabled
/// state, hint, image index, visibility and the click).
class TIWZQPanelListItem : public TZQCollectionItem,
                           public TIWZQActionLinkClient<TIWZQPanelListItem>,
                           public TZQItemFuncAdapter<TIWZQPanelListItem> {
  RTL_DECLARE_CLASS(TIWZQPanelListItem, TZQCollectionItem)

 public:
  explicit TIWZQPanelListItem(rtl::TCollection* Collection);
  ~TIWZQPanelListItem() override;
  void Assign(rtl::TPersistent* Source) override;
  /// The caption, or the inherited name without one.
  std::string GetDisplayName() const override;

  TIWZQPanelListItems* GetItems() const;
  /// The owning list (null outside one).
  TIWZQPanelList* GetPanelList() const;

  // --- properties -------------------------------------------------------------
  /// The element id: the list's HTML name, "_" and the index.
  std::string GetUniqueName() const;
  /// The list's component name, "Item" and the index unless set.
  std::string GetName() const;
  void SetName(const std::string& AValue);
  bool IsNameStored() const;
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { FCaption = AValue; }
  const std::string& GetItemCss() const { return FItemCss; }
  /// Stores the class list; during a callback the browser's item takes the
  /// whole class list (the sub-header and the disabled look stay).
  void SetItemCss(const std::string& AValue);
  const std::string& GetUrl() const { return FUrl; }
  void SetUrl(const std::string& AValue) { FUrl = AValue; }
  /// `Tag`, free for the developer.
  int GetItemTag() const { return FTag; }
  void SetItemTag(int AValue) { FTag = AValue; }
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool AValue) { FVisible = AValue; }
  /// The item's own client script and server event (AJAX on); made on first
  /// read. Its event path is "Items.Items[<index>].OnClick".
  TIWZQFunc* GetOnClick();
  void SetOnClick(TIWZQFunc* AValue);
  TIWZQFunc* OnClickIfAny() const { return FOnClick.get(); }
  bool GetSubHeader() const { return FSubHeader; }
  void SetSubHeader(bool AValue) { FSubHeader = AValue; }
  const std::string& GetSubHeaderCss() const { return FSubHeaderCss; }
  void SetSubHeaderCss(const std::string& AValue) { FSubHeaderCss = AValue; }
  TIWZQPanelListPictureOptions* GetPictureOptions();
  void SetPictureOptions(TIWZQPanelListPictureOptions* AValue);
  TIWZQPanelListPictureOptions* PictureOptionsIfAny() const { return FPictureOptions.get(); }
  int GetOverrideItemHeight() const { return FOverrideItemHeight; }
  void SetOverrideItemHeight(int AValue);
  iw::TIWCursor GetCursor() const { return FCursor; }
  void SetCursor(iw::TIWCursor AValue) { FCursor = AValue; }
  vcl::TBasicAction* GetAction() const;
  void SetAction(vcl::TBasicAction* AValue);
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool AValue);
  const std::string& GetHint() const { return FHint; }
  void SetHint(const std::string& AValue) { FHint = AValue; }
  TIWZQStyle* GetItemStyle();
  void SetItemStyle(TIWZQStyle* AValue);
  bool HasItemStyle() const { return FItemStyle != nullptr; }
  bool GetNoWrap() const { return FNoWrap; }
  void SetNoWrap(bool AValue) { FNoWrap = AValue; }

  // --- operations --------------------------------------------------------------
  /// Renders the item again in the browser through the callback answer (as
  /// it is when the answer is written); nothing outside a callback, where
  /// the page shows it as it is.
  void UpdateHTML();
  /// Scrolls the list to this item.
  void ScrollTo();
  /// `ItemCss`, `Visible`, `SubHeader`, `SubHeaderCss`, `OverrideItemHeight`
  /// and `Enabled` back to their defaults, then the picture options'.
  void ResetProps();
  /// Asks the action link to update the item.
  virtual void InitiateAction();
  /// Takes the action's values (see the list's class comment); with
  /// `CheckDefaults` only where the item keeps its default.
  void ActionChange(rtl::TObject* Sender, bool CheckDefaults);
  /// An action of this item is being freed: the link and the click handler
  /// it gave are dropped.
  void ActionDestroyed(rtl::TComponent* AAction);

  // --- derived values ------------------------------------------------------------
  /// The height written: `OverrideItemHeight` when 0 or more, else the list's.
  int ItemHeight() const;
  /// An icon or a picture with a source.
  bool HasImage() const;
  /// The picture comes by URL: the browser inserts it.
  bool ImageFromUrl() const;
  /// The picture's size: the graphic's, the image list's, 16 x 16 for an
  /// icon, else 0 x 0.
  void PictureSize(int& AWidth, int& AHeight) const;
  /// The item's "li" element.
  iw::TIWHTMLTagPtr GetTag();
  /// "ZQInsertImageByUrl({...});" of a picture given by URL; `AUpdate` for
  /// the form an item rendered again during a callback uses.
  std::string ImageInsertScript(bool AUpdate) const;

  // --- IIWControl (the rest comes from the mixin) -----------------------------
  int GetControlImageIndex() override;
  void SetControlImageIndex(int AValue) override;
  /// The handler an action's execute becomes.
  TIWZQFunc* ActionClick() { return GetOnClick(); }

 private:
  void DoActionChange(rtl::TObject* Sender);
  void Refresh();

  std::string FName;
  std::string FCaption;
  std::string FItemCss = "panellist-nav-item-li";
  std::string FUrl;
  int FTag = 0;
  bool FVisible = true;
  bool FSubHeader = false;
  bool FEnabled = true;
  bool FNoWrap = false;
  std::string FSubHeaderCss = " ui-accordion-header ui-state-default panellist-nav-item-li-subheader";
  int FOverrideItemHeight = -1;
  iw::TIWCursor FCursor = iw::c_Auto;
  std::string FHint;
  std::unique_ptr<TIWZQFunc> FOnClick;
  std::unique_ptr<TIWZQPanelListPictureOptions> FPictureOptions;
  std::unique_ptr<TIWZQStyle> FItemStyle;
  std::unique_ptr<TIWZQActionLink> FActionLink;
};

/// The items of a panel list.
class TIWZQPanelListItems : public TZQCollection,
                            public TZQCollectionFuncAdapter<TIWZQPanelListItems, TIWZQPanelList> {
  RTL_DECLARE_CLASS(TIWZQPanelListItems, TZQCollection)

 public:
  TIWZQPanelListItems(TIWZQPanelList* APanelList, const std::string& APropName);
  rtl::TPersistent* GetOwner() const override;
  TIWZQPanelList* GetPanelList() const { return FPanelList; }
  /// The item class the collection makes.
  static const rtl::TClassInfo* GetPanelListItemClass() { return TIWZQPanelListItem::StaticClass(); }

  TIWZQPanelListItem* Add() { return static_cast<TIWZQPanelListItem*>(TZQCollection::Add()); }
  TIWZQPanelListItem* GetItem(std::int16_t AIndex) const {
    return static_cast<TIWZQPanelListItem*>(TZQCollection::GetItem(AIndex));
  }
  /// Re-applies every item's action (after the list was loaded).
  void UpdateActions();
  /// Drops `AAction` from every item bound to it.
  void ActionDestroyed(rtl::TComponent* AAction);

  // IIWZQFuncAdapter (the rest comes from the mixin)
  std::string GetPropName() override { return FPropName; }
  TIWZQPanelList* FuncAdapterControl() const { return FPanelList; }

 protected:
  /// An item that leaves is no longer the one to scroll to.
  void Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) override;

 private:
  TIWZQPanelList* FPanelList;
  std::string FPropName;
};

// ===========================================================================
// The component
// ===========================================================================

/// The panel list.
class TIWZQPanelList : public TIWZQJQContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQPanelList, TIWZQJQContainer)

 public:
  explicit TIWZQPanelList(rtl::TComponent* AOwner);
  ~TIWZQPanelList() override;
  void BeforeDestruction() override;

  /// The collection class of `Items`.
  virtual const rtl::TClassInfo* GetPanelListItemsClass() { return TIWZQPanelListItems::StaticClass(); }

  // --- properties -------------------------------------------------------------
  vcl::TCustomImageList* GetImages() const { return FImages; }
  /// Watched; handed to every item picture.
  void SetImages(vcl::TCustomImageList* AValue);
  TIWZQPanelListItems* GetItems();
  void SetItems(TIWZQPanelListItems* AValue) { GetItems()->Assign(AValue); }
  TIWZQPanelListItems* ItemsIfAny() const { return FItems; }
  bool HasItems() const { return FItems && FItems->GetCount() > 0; }
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue);
  const std::string& GetUlCss() const { return FUlCss; }
  void SetUlCss(const std::string& AValue);
  int GetItemHeight() const { return FItemHeight; }
  void SetItemHeight(int AValue);
  TIWZQPanelListHeaderOptions* GetHeaderOptions();
  void SetHeaderOptions(TIWZQPanelListHeaderOptions* AValue) { GetHeaderOptions()->Assign(AValue); }
  TIWZQPanelListScrollEffect* GetScrollEffect();
  void SetScrollEffect(TIWZQPanelListScrollEffect* AValue) { GetScrollEffect()->Assign(AValue); }
  bool GetListUseContainerSize() const { return FListUseContainerSize; }
  /// True also gives the container the scroll style zqsbsAuto.
  void SetListUseContainerSize(bool AValue);
  const std::string& GetListStyle() const { return FListStyle; }
  /// In the designer a hover class still at its default follows the style.
  void SetListStyle(const std::string& AValue);
  const std::string& GetHoverClass() const { return FHoverClass; }
  void SetHoverClass(const std::string& AValue) { FHoverClass = AValue; }
  bool IsHoverClassStored() const { return FHoverClass != DefaultHoverClass(); }
  /// "panellist-nav-li-hover", plus " ui-state-hover" for the style "default".
  std::string DefaultHoverClass() const;
  TIWZQPanelListFilterOptions* GetFilterOptions();
  void SetFilterOptions(TIWZQPanelListFilterOptions* AValue) { GetFilterOptions()->Assign(AValue); }
  const TIWZQPanelListEvent& GetOnClick() const { return FOnClick; }
  void SetOnClick(const TIWZQPanelListEvent& AValue) { FOnClick = AValue; }

  // --- operations --------------------------------------------------------------
  /// Queues the scroll to `AItem` for the answer.
  void ScrollTo(TIWZQPanelListItem* AItem);
  /// The same for the item at `AItemIndex`; nothing outside the items.
  void ScrollTo(int AItemIndex);
  /// The scroll script; the item is remembered for the next start-up script.
  std::string jsScrollTo(TIWZQPanelListItem* AItem);
  /// Forgets `AItem` wherever the list keeps it (it is leaving).
  void ItemLeaving(TIWZQPanelListItem* AItem);
  /// A row of the items' table changed: during a callback it is marked in
  /// the list's change set.
  void ItemChanged(TIWZQPanelListItem* AItem, int ARow);
  /// The first render: the hover binding, the header's and the items'
  /// pictures, the scroll effect, the filter, the click and the scroll to
  /// an item, statements that run on in one line; in a callback (`AChanged`
  /// set) the items' changes, each once, in the order of their first change.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

  // --- names and scripts ---------------------------------------------------------
  /// The UL's id: the jQuery HTML name + "_UL".
  std::string UlId() { return GetJQHTMLName() + "_UL"; }
  std::string UlSelector() { return TZQPart::Id(UlId()).Code(); }
  /// "<name>.DoInternalOnClick".
  std::string InternalClickCallbackName() { return GetRegisterCallbackName("DoInternalOnClick"); }
  /// The container's class list: "list-<ListStyle> " (with a style), `Css`
  /// and " ui-accordion-icons" with a header icon or picture.
  std::string ListClass();
  /// The statement binding the hover classes to `ASelector` (a jQuery
  /// expression); `ABreaks` puts the debug line breaks in.
  std::string HoverBinding(const std::string& ASelector, bool ABreaks);
  /// The first render's statements (WriteWidgetScript without a change).
  void WriteStartUp(TZQWidgetOps& AOps);
  /// Raises `OnClick` for the posted "ItemIndex" of a visible, enabled item.
  void DoInternalOnClick(rtl::TStringList* AParams);

  // --- overrides ---------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderCSSClass(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderAsync(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  /// The first render in a ready function, written even when empty.
  std::string GetRenderScript() override;
  std::string GetBeforeResizeScript() override;
  std::string GetAfterResizeScript() override;

 protected:
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  iw::TIWHTMLTagPtr HeaderTag();
  std::string StyleSheetFile(const char* AName) const;

  vcl::TCustomImageList* FImages = nullptr;
  TIWZQPanelListItems* FItems = nullptr;
  std::string FCaption;
  std::string FUlCss = "ui-widget ui-widget-content";
  int FItemHeight = 14;
  std::unique_ptr<TIWZQPanelListHeaderOptions> FHeaderOptions;
  std::unique_ptr<TIWZQPanelListScrollEffect> FScrollEffect;
  bool FListUseContainerSize = false;
  std::string FListStyle = "default";
  std::string FHoverClass;
  std::unique_ptr<TIWZQPanelListFilterOptions> FFilterOptions;
  TIWZQPanelListEvent FOnClick;
  TIWZQPanelListItem* FScrollToItem = nullptr;
  TZQOwnCallBack FClickCallback;
  /// The items' rows changed during the running callback.
  TZQChangeSet FChanges;
};

}  // namespace zq
