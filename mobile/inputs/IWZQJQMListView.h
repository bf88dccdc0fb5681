// The mobile list view: jQuery Mobile's list of items with headers,
// descriptions, side texts, count bubbles, dividers, links and split
// buttons. A tap reports the item's position in a hidden input; the filter
// can ask the server for its items through a data URL (a read bound to the
// session); items can be appended during a callback; the list can scroll in
// its own scroller.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "mobile/pages/IWZQJQMIScrollView.h"

namespace zq {

class TIWZQJQMCustomListView;
class TIWZQJQMListItem;
class TIWZQPicture;
class TIWZQStyle;

RTL_ENUM(TIWZQJQMListViewType, jqmlvDefault, jqmlvNumbered)

/// A remote list as JSON: `AJSon` (null on entry; null on return answers []).
using TIWZQMListViewGetDataEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, const std::string& ATerm, ISuperObject& AJSon)>;
/// A remote list as lines, each answered as a string.
using TIWZQMListViewGetDataExEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, const std::string& ATerm, rtl::TStrings* AData)>;

/// The texts the split icon writes: 19 for the 21 icons; the last two write
/// none (the member keeps all 21 icon names, so that every value is kept).
TZQStringArray ZQJQMSplitIconArray();

#define ZQ_JQM_LISTVIEW_OPTIONS(X)                                                                           \
  X(jqmlvoCountTheme, CountTheme, String, Auto, "countTheme", ZQDef("c"))                                   \
  X(jqmlvoDividerTheme, DividerTheme, String, Auto, "dividerTheme", ZQDef("b"))                             \
  X(jqmlvoFilter, Filter, Boolean, Auto, "filter", ZQDef(false))                                            \
  X(jqmlvoFilterPlaceholder, FilterPlaceholder, String, Auto, "filterPlaceholder", ZQDef("Filter items...")) \
  X(jqmlvoFilterTheme, FilterTheme, String, Auto, "filterTheme", ZQDef("c"))                                \
  X(jqmlvoHeaderTheme, HeaderTheme, String, Auto, "headerTheme", ZQDef("b"))                                \
  X(jqmlvoInset, Inset, Boolean, Auto, "inset", ZQDef(false))                                               \
  X(jqmlvoSplitIcon, SplitIcon, Enum(TIWZQJQMIconSet), Auto, "splitIcon",                                  \
    ZQDef(jqmisRightArrow).Names(ZQJQMIconSetArray()).Value(&TIWZQJQMListViewOptions::SplitIconValue))    \
  X(jqmlvoSplitTheme, SplitTheme, String, Auto, "splitTheme", ZQDef("b"))                                   \
  X(jqmlvoTheme, Theme, String, Auto, "theme", ZQDef(""))                                                   \
  X(jqmlvoReadOnly, ReadOnly_, Boolean, Auto, "readonly", ZQDef(false))                                     \
  X(jqmlvoAutodividers, Autodividers, Boolean, Auto, "autodividers", ZQDef(false))                          \
  X(jqmlvoOnBeforeFilter, OnBeforeFilter, Func(TIWZQJSonFunc), Auto, "beforefilter",                        \
    ZQDef().Args("e, data").FixedScript(&TIWZQJQMListViewOptions::BeforeFilterFixedScript).Owner())         \
  X(jqmlvoAutocomplete, Autocomplete, Boolean, Auto, "filterReveal", ZQDef(false))                          \
  X(jqmlvoAutoDividersSelector, AutoDividersSelector, Func(TIWZQJSonFunc), Auto, "autodividersSelector",   \
    ZQDef().Args("li").Owner())                                                                             \
  X(jqmlvoRemoteMinLenght, RemoteMinLenght, Integer, Auto, "remoteMinLenght", ZQDef(2).Owner())
ZQ_OPTION_ENUM(TIWZQJQMListViewOptionsMember, ZQ_JQM_LISTVIEW_OPTIONS)

/// The list's look (data attributes of the list element), its filter's
/// handler and the remote source of the filter.
class TIWZQJQMListViewOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMListViewOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQMListViewOptions() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_LISTVIEW_OPTIONS)

  TIWZQJQMCustomListView* GetListView() const;
  const TIWZQMListViewGetDataEvent& GetOnGetAutoCompleteData() const { return FOnGetAutoCompleteData; }
  void SetOnGetAutoCompleteData(const TIWZQMListViewGetDataEvent& AValue);
  const TIWZQMListViewGetDataExEvent& GetOnGetAutoCompleteDataEx() const { return FOnGetAutoCompleteDataEx; }
  void SetOnGetAutoCompleteDataEx(const TIWZQMListViewGetDataExEvent& AValue);
  bool GetSourceRemote() const { return FSourceRemote; }
  /// The data URL while the remote source is on ("" else).
  const std::string& GetUrl() const { return FUrl; }
  const std::string& GetMapID();
  /// Answers the filter's request: the term is "q".
  virtual void UrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                          iw::THttpReply* AReply);

  /// "$("#<HTMLName>_JQM").listview("refresh");"
  std::string jsRefresh();
  std::string jsChildPages();
  void Refresh();
  void ChildPages();

  static std::string BeforeFilterFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  static bool SplitIconValue(TIWZQJSon* AOptions, const ISuperObject& AJson);

 private:
  bool HasServerEvent() const { return FOnGetAutoCompleteData.Assigned() || FOnGetAutoCompleteDataEx.Assigned(); }
  void SetSourceRemote(bool AValue);
  std::string jsListCall(std::string_view AMethod);

  TIWZQMListViewGetDataEvent FOnGetAutoCompleteData;
  TIWZQMListViewGetDataExEvent FOnGetAutoCompleteDataEx;
  bool FSourceRemote = false;
  std::string FMapID;
  std::string FUrl;
};

/// The events of an item or a split button: the virtual click always
/// reports the item's position.
class TIWZQJQMListItemEvents : public TIWZQJQMEvents {
  RTL_DECLARE_CLASS(TIWZQJQMListItemEvents, TIWZQJQMEvents)

 public:
  using TIWZQJQMEvents::TIWZQJQMEvents;
  void AddMembers() override;
  static std::string VClickFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string TapFixedScript(TIWZQJSon* AOptions, bool& ABefore);
};

/// The split button of an item: a second link beside it.
class TIWZQJQMListItemSplitButton : public rtl::TPersistent, public IIWZQFuncAdapter {
  RTL_DECLARE_CLASS(TIWZQJQMListItemSplitButton, rtl::TPersistent)

 public:
  explicit TIWZQJQMListItemSplitButton(TIWZQJQMListItem* AOwner = nullptr) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override;
  void Assign(rtl::TPersistent* Source) override;
  /// The item's unique name, "_" and the item's position.
  std::string GetUniqueName() const;
  const std::string& GetHref() const { return FHref; }
  void SetHref(const std::string& AValue) { FHref = AValue; }
  const std::string& GetHint() const { return FHint; }
  void SetHint(const std::string& AValue) { FHint = AValue; }
  TIWZQJQMIconSet GetIcon() const { return FIcon; }
  void SetIcon(TIWZQJQMIconSet AValue) { FIcon = AValue; }
  const std::string& GetTheme() const { return FTheme; }
  void SetTheme(const std::string& AValue) { FTheme = AValue; }
  bool GetEnable() const { return FEnable; }
  void SetEnable(bool AValue) { FEnable = AValue; }
  TIWZQJQMListItemEvents* GetEvents() { return FEvents.Get(this, "Events"); }
  void SetEvents(TIWZQJQMListItemEvents* AValue) { GetEvents()->Assign(AValue); }

  // IIWZQFuncAdapter: its events' paths go through the item.
  IIWZQJSContainer* GetZQJSContainer() override;
  rtl::TComponent* GetImplComponent() override;
  std::string GetPropName() override { return "SplitButton"; }
  std::string GetHTMLName() override;
  std::string GetIWCLName() override;
  int GetItemIndex() override { return -1; }
  std::string GetFixedScript(TIWZQFunc*, bool&) override { return {}; }

 private:
  TIWZQJQMListItem* FOwner;
  std::string FHref;
  std::string FHint;
  TIWZQJQMIconSet FIcon = jqmisNone;
  std::string FTheme;
  bool FEnable = false;
  TZQOptionSlot<TIWZQJQMListItemEvents> FEvents;
};

/// One item of the list.
class TIWZQJQMListItem : public TZQCollectionItem, public TZQItemFuncAdapter<TIWZQJQMListItem>, public IIWJQMLinkingOptions {
  RTL_DECLARE_CLASS(TIWZQJQMListItem, TZQCollectionItem)

 public:
  explicit TIWZQJQMListItem(rtl::TCollection* ACollection);
  ~TIWZQJQMListItem() override;
  /// Older form files hold the count bubble as the integer "CountBubble".
  void DefineProperties(rtl::TFiler* Filer) override;
  void Assign(rtl::TPersistent* Source) override;
  std::string GetDisplayName() const override;
  TIWZQJQMCustomListView* GetListView() const;
  /// The list view's HTML name, "_" and the position: the id of the "li".
  std::string GetUniqueName() const;

  const std::string& GetText() const { return FText; }
  void SetText(const std::string& AValue) { FText = AValue; }
  const std::string& GetTheme() const { return FTheme; }
  void SetTheme(const std::string& AValue) { FTheme = AValue; }
  const std::string& GetHeader() const { return FHeader; }
  void SetHeader(const std::string& AValue) { FHeader = AValue; }
  TIWZQJQMListItemSplitButton* GetSplitButton();
  /// Whether the item shows its split button.
  bool HasSplitButton() const;
  void SetSplitButton(TIWZQJQMListItemSplitButton* AValue) { GetSplitButton()->Assign(AValue); }
  /// The thumbnail ("<UniqueName>_Image" in the image cache).
  TIWZQPicture* GetPicture();
  void SetPicture(TIWZQPicture* AValue);
  bool HasPicture() const { return FPicture != nullptr; }
  bool GetDivider() const { return FDivider; }
  void SetDivider(bool AValue) { FDivider = AValue; }
  const std::string& GetCountBubbleStr() const { return FCountBubbleStr; }
  void SetCountBubbleStr(const std::string& AValue) { FCountBubbleStr = AValue; }
  const std::string& GetDescription() const { return FDescription; }
  void SetDescription(const std::string& AValue) { FDescription = AValue; }
  const std::string& GetHeaderASide() const { return FHeaderASide; }
  void SetHeaderASide(const std::string& AValue) { FHeaderASide = AValue; }
  const std::string& GetFilterText() const { return FFilterText; }
  void SetFilterText(const std::string& AValue) { FFilterText = AValue; }
  TIWZQJQMListItemEvents* GetEvents() { return FEvents.Get(this, "Events"); }
  void SetEvents(TIWZQJQMListItemEvents* AValue) { GetEvents()->Assign(AValue); }
  TIWZQJQMLinkingOptions* GetJQMLinkingOptions();
  void SetJQMLinkingOptions(TIWZQJQMLinkingOptions* AValue) { GetJQMLinkingOptions()->Assign(AValue); }
  const std::string& GetCssClass() const { return FCssClass; }
  void SetCssClass(const std::string& AValue) { FCssClass = AValue; }
  TIWZQJQMIconSet GetRightIcon() const { return FRightIcon; }
  void SetRightIcon(TIWZQJQMIconSet AValue);
  int GetTag() const { return FTag; }
  void SetTag(int AValue) { FTag = AValue; }

  /// The item's "li" with its content.
  iw::TIWHTMLTagPtr AddItemTag();
  /// The "li" as text, without line breaks.
  std::string GetHTML();
  /// {"lvitemhtml": <li>, "lvitemevents": {<event>: <function text>} or null}.
  ISuperObject GetItemJSON();
  /// The bindings of its events and its split button's.
  std::string GetBindings();
  void WriteBindings(TZQWidgetOps& AOps);
  /// Appends the item to the browser's list during a callback.
  void InsertHTML();

  // IIWJQMLinkingOptions
  std::string GetElementID() override { return GetUniqueName(); }
  TIWZQJQMLinkingOptions* GetControlJQMLinkingOptions() override { return GetJQMLinkingOptions(); }

 private:
  std::string FText;
  std::string FTheme;
  std::string FHeader;
  std::unique_ptr<TIWZQJQMListItemSplitButton> FSplitButton;
  std::unique_ptr<TIWZQPicture> FPicture;
  bool FDivider = false;
  std::string FCountBubbleStr;
  std::string FDescription;
  std::string FHeaderASide;
  std::string FFilterText;
  TZQOptionSlot<TIWZQJQMListItemEvents> FEvents;
  std::unique_ptr<TIWZQJQMLinkingOptions> FLinking;
  std::string FCssClass;
  TIWZQJQMIconSet FRightIcon = jqmisRightArrow;
  int FTag = -1;
};

/// The items of a list view.
class TIWZQJQMListItems : public TZQCollection,
                          public TZQCollectionFuncAdapter<TIWZQJQMListItems, TIWZQJQMCustomListView> {
  RTL_DECLARE_CLASS(TIWZQJQMListItems, TZQCollection)

 public:
  explicit TIWZQJQMListItems(TIWZQJQMCustomListView* AOwner = nullptr)
      : TZQCollection(TIWZQJQMListItem::StaticClass()), FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQMCustomListView* FuncAdapterControl() const { return FOwner; }
  TIWZQJQMListItem* Add() { return static_cast<TIWZQJQMListItem*>(rtl::TCollection::Add()); }
  TIWZQJQMListItem* GetItem(int AIndex) const { return static_cast<TIWZQJQMListItem*>(rtl::TCollection::GetItem(AIndex)); }
  std::string GetPropName() override { return "Items"; }
  /// The position last posted by a tap (-1 before one).
  int GetClickedItemIndex() const { return FClickedItemIndex; }
  void SetClickedItemIndex(int AValue) { FClickedItemIndex = AValue; }

 private:
  TIWZQJQMCustomListView* FOwner;
  int FClickedItemIndex = -1;
};

/// The list's scroller: the scroll view on the list view's own element, and
/// bringing an item into it.
class TIWZQJQMListIScrollViewOptions : public TIWZQJQMIScrollViewOptions {
  RTL_DECLARE_CLASS(TIWZQJQMListIScrollViewOptions, TIWZQJQMIScrollViewOptions)

 public:
  using TIWZQJQMIScrollViewOptions::TIWZQJQMIScrollViewOptions;
  TIWZQJQMCustomListView* GetListView() const;
  /// The control's element, around the list element (the widget's wrapper).
  std::string GetWidgetElement() override;
  /// "The item is not assigned!" without an item.
  void ScrollToItem(TIWZQJQMListItem* AItem, int ATime);
  /// "Invalid item index!" outside the items.
  void ScrollToItemIndex(int AItemIndex, int ATime);
};

/// The list view's behaviour; TIWZQJQMListView publishes it.
class TIWZQJQMCustomListView : public TIWZQJQMContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomListView, TIWZQJQMContainer)

 public:
  explicit TIWZQJQMCustomListView(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomListView() override;

  TIWZQJQMListItems* GetItems();
  void SetItems(TIWZQJQMListItems* AValue) { GetItems()->Assign(AValue); }
  bool HasItems() const { return FItems && FItems->GetCount() > 0; }
  int ItemCount() const { return FItems ? FItems->GetCount() : 0; }
  TIWZQJQMListViewOptions* GetJQMListViewOptions() { return FOptions.Get(this, "JQMListViewOptions"); }
  void SetJQMListViewOptions(TIWZQJQMListViewOptions* AValue) { GetJQMListViewOptions()->Assign(AValue); }
  TIWZQJQMListViewType GetListViewType() const { return FListViewType; }
  void SetListViewType(TIWZQJQMListViewType AValue) { FListViewType = AValue; }
  /// The list element's own CSS declarations.
  TIWZQStyle* GetListStyle();
  void SetListStyle(TIWZQStyle* AValue);
  bool HasListStyle() const;
  bool GetFixJQMMargins() const { return FFixJQMMargins; }
  void SetFixJQMMargins(bool AValue) { FFixJQMMargins = AValue; }
  TIWZQJQMListIScrollViewOptions* GetJQMIScrollViewOptions() {
    return FIScroll.Get(this, "JQMIScrollViewOptions");
  }
  void SetJQMIScrollViewOptions(TIWZQJQMListIScrollViewOptions* AValue) { GetJQMIScrollViewOptions()->Assign(AValue); }
  /// The scroll options when they exist and scroll the list, else null.
  TIWZQJQMListIScrollViewOptions* EnabledScroller() const;
  /// Brings the item into view: its scroller scrolls to it in `ATime` ms;
  /// without a scroller the page scrolls to its top ("$.mobile.
  /// silentScroll"). "The item is not assigned!" without one.
  std::string jsScrollToItem(TIWZQJQMListItem* AItem, int ATime = 0);
  void ScrollToItem(TIWZQJQMListItem* AItem, int ATime = 0);
  /// The same for the item at `AIndex`; "Invalid item index!" outside them.
  void ScrollToItemIndex(int AIndex, int ATime = 0);
  /// "<HTMLName>_JQM_ITEMINDEX": the position of the item tapped last.
  std::string ItemIndexInputName() { return GetJQHTMLName() + "_ITEMINDEX"; }

  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQM"; }
  bool GetHTML5() override { return false; }
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  std::string GetRenderScript() override { return inherited::GetRenderScript() + WidgetRenderScript(this); }
  /// The first render binds the items' events, the filter's handler and the
  /// scroller's events; a callback writes the scroller's changed options
  /// (the list's own options are markup).
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  void GetScriptLinksAfterJQM(rtl::TStrings* AList) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  /// A posted integer is the tapped item's position; anything else is left.
  void SetValue(const std::string& AValue) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  std::string GetDocumentationLink() override;

 private:
  std::unique_ptr<TIWZQJQMListItems> FItems;
  TZQOptionSlot<TIWZQJQMListViewOptions> FOptions;
  TZQOptionSlot<TIWZQJQMListIScrollViewOptions> FIScroll;
  TIWZQJQMListViewType FListViewType = jqmlvDefault;
  bool FFixJQMMargins = false;
  std::unique_ptr<TIWZQStyle> FListStyle;
};

class TIWZQJQMListView : public TIWZQJQMCustomListView {
  RTL_DECLARE_CLASS(TIWZQJQMListView, TIWZQJQMCustomListView)

 public:
  using TIWZQJQMCustomListView::TIWZQJQMCustomListView;
};

}  // namespace zq
