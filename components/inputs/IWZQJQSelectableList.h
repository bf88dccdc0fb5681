// The selectable list: an ordered list of captioned items, each with an
// optional picture or jQuery UI icon, in which the user selects items with
// click, control-click or a lasso (jQuery UI "selectable"). The items the
// server marks as selected render selected; when a selection gesture ends the
// browser writes the positions of the selected items into a hidden input
// ("0#2#5#"), which sets the items' `Selected` flags at the next callback or
// submit. Two lists of CSS declarations style the items while they are being
// selected and once selected.
//
// The declaration lists and the style object that holds four of them are
// shared with the sortable list (IWZQJQSortableList.h).
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQPictureEx;
class TIWZQJQCustomSelectableList;

// ===========================================================================
// CSS declaration lists (shared with the sortable list)
// ===========================================================================

/// One CSS declaration: a property name and its value.
class TIWZQJQStyleDeclarationItem : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQStyleDeclarationItem, TZQCollectionItem)

 public:
  using TZQCollectionItem::TZQCollectionItem;
  void Assign(rtl::TPersistent* Source) override;
  const std::string& GetName() const { return FName; }
  void SetName(const std::string& AValue) { FName = AValue; }
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& AValue) { FValue = AValue; }
  /// The value as a rule carries it: the text before its first ";", so that
  /// one value never adds a declaration of its own.
  std::string RuleValue() const;

 private:
  std::string FName;
  std::string FValue;
};

/// An ordered list of CSS declarations.
class TIWZQJQStyleDeclarationList : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQStyleDeclarationList, TZQCollection)

 public:
  TIWZQJQStyleDeclarationList(rtl::TPersistent* AOwner, const rtl::TClassInfo* AItemClass);
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  /// Appends a declaration and answers it.
  TIWZQJQStyleDeclarationItem* AddDeclaration(const std::string& AName, const std::string& AValue);
  /// The first declaration named exactly `AName` (case counts), or null.
  TIWZQJQStyleDeclarationItem* FindDeclaration(const std::string& AName) const;
  TIWZQJQStyleDeclarationItem* Declaration(int AIndex) const {
    return static_cast<TIWZQJQStyleDeclarationItem*>(GetItem(AIndex));
  }
  /// "name:value;" per declaration, in order ("" without any).
  std::string GetCssStyle() const;
  /// {"name":"value",...} without indentation ("" without any).
  std::string GetCssJson() const;

 private:
  rtl::TPersistent* FOwner;
};

/// The four declaration lists of a list control: `Selecting`, `Selected`,
/// `TagLi` and `TagSpan`, each made on first read.
class TIWZQJQListStyleBase : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQListStyleBase, rtl::TPersistent)

 public:
  enum TListKind { lkSelecting, lkSelected, lkTagLi, lkTagSpan, lkCount };
  explicit TIWZQJQListStyleBase(rtl::TPersistent* AOwner) : FOwner(AOwner) {}
  ~TIWZQJQListStyleBase() override;
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  /// Copies the four lists of another style object of the same kind.
  void Assign(rtl::TPersistent* Source) override;
  /// The list of that kind (made on first read).
  TIWZQJQStyleDeclarationList* List(TListKind AKind);
  bool HasList(TListKind AKind) const { return FLists[AKind] != nullptr; }

 protected:
  /// A new empty list of the subclass's class.
  virtual TIWZQJQStyleDeclarationList* NewList() = 0;

 private:
  rtl::TPersistent* FOwner;
  TIWZQJQStyleDeclarationList* FLists[lkCount] = {};
};

/// An item of a list control: a caption and the class of an image element
/// beside it.
class TIWZQJQListCaptionItem : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQListCaptionItem, TZQCollectionItem)

 public:
  using TZQCollectionItem::TZQCollectionItem;
  /// From an item of the same class: its published properties.
  void Assign(rtl::TPersistent* Source) override;
  /// The caption, or the class name without one.
  std::string GetDisplayName() const override;
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { FCaption = AValue; }
  const std::string& GetImageCss() const { return FImageCss; }
  void SetImageCss(const std::string& AValue) { FImageCss = AValue; }

 private:
  std::string FCaption;
  std::string FImageCss;
};

// ===========================================================================
// The selectable list's items and styles
// ===========================================================================

class TIWZQJQSelectableStyleObjList;

/// A declaration of the selectable list's styles.
class TIWZQJQSelectableStyleObjItem : public TIWZQJQStyleDeclarationItem {
  RTL_DECLARE_CLASS(TIWZQJQSelectableStyleObjItem, TIWZQJQStyleDeclarationItem)

 public:
  using TIWZQJQStyleDeclarationItem::TIWZQJQStyleDeclarationItem;
  TIWZQJQSelectableStyleObjList* List() const;
};

class TIWZQJQSelectableListStyle;

/// A list of declarations of the selectable list's styles.
class TIWZQJQSelectableStyleObjList : public TIWZQJQStyleDeclarationList {
  RTL_DECLARE_CLASS(TIWZQJQSelectableStyleObjList, TIWZQJQStyleDeclarationList)

 public:
  explicit TIWZQJQSelectableStyleObjList(rtl::TPersistent* AOwner)
      : TIWZQJQStyleDeclarationList(AOwner, TIWZQJQSelectableStyleObjItem::StaticClass()) {}
  TIWZQJQSelectableStyleObjItem* AddStyle(const std::string& AName, const std::string& AValue) {
    return static_cast<TIWZQJQSelectableStyleObjItem*>(AddDeclaration(AName, AValue));
  }
  TIWZQJQSelectableStyleObjItem* GetItemByName(const std::string& AName) const {
    return static_cast<TIWZQJQSelectableStyleObjItem*>(FindDeclaration(AName));
  }
  TIWZQJQSelectableStyleObjItem* Items(int AIndex) const {
    return static_cast<TIWZQJQSelectableStyleObjItem*>(GetItem(AIndex));
  }
  /// The style object that owns the list (null for another owner).
  TIWZQJQSelectableListStyle* SelectableListStyle() const;
};

/// The looks of the selectable list's items: `Selecting` while the user
/// selects, `Selected` once selected; `TagLi` and `TagSpan` are kept only.
class TIWZQJQSelectableListStyle : public TIWZQJQListStyleBase {
  RTL_DECLARE_CLASS(TIWZQJQSelectableListStyle, TIWZQJQListStyleBase)

 public:
  using TIWZQJQListStyleBase::TIWZQJQListStyleBase;
  TIWZQJQSelectableStyleObjList* GetSelecting() { return Typed(lkSelecting); }
  void SetSelecting(TIWZQJQSelectableStyleObjList* AValue) { GetSelecting()->Assign(AValue); }
  TIWZQJQSelectableStyleObjList* GetSelected() { return Typed(lkSelected); }
  void SetSelected(TIWZQJQSelectableStyleObjList* AValue) { GetSelected()->Assign(AValue); }
  TIWZQJQSelectableStyleObjList* GetTagLi() { return Typed(lkTagLi); }
  void SetTagLi(TIWZQJQSelectableStyleObjList* AValue) { GetTagLi()->Assign(AValue); }
  TIWZQJQSelectableStyleObjList* GetTagSpan() { return Typed(lkTagSpan); }
  void SetTagSpan(TIWZQJQSelectableStyleObjList* AValue) { GetTagSpan()->Assign(AValue); }
  /// The owning list (null for another owner).
  TIWZQJQCustomSelectableList* SelectableList() const;

 protected:
  TIWZQJQStyleDeclarationList* NewList() override { return rtl::Create<TIWZQJQSelectableStyleObjList>(this); }

 private:
  TIWZQJQSelectableStyleObjList* Typed(TListKind AKind) {
    return static_cast<TIWZQJQSelectableStyleObjList*>(List(AKind));
  }
};

class TIWZQJQSelectableItems;

/// One item of the selectable list.
class TIWZQJQSelectableItem : public TIWZQJQListCaptionItem {
  RTL_DECLARE_CLASS(TIWZQJQSelectableItem, TIWZQJQListCaptionItem)

 public:
  using TIWZQJQListCaptionItem::TIWZQJQListCaptionItem;
  ~TIWZQJQSelectableItem() override;
  TIWZQJQSelectableItems* List() const;

  /// The list's HTML name, "_" and the index: the id of the item's li.
  std::string GetUniqueName() const;
  bool GetSelected() const { return FSelected; }
  void SetSelected(bool AValue) { FSelected = AValue; }
  /// The item's picture, made on first read (rendered as the image span's
  /// background, or inserted by the browser when it has a URL).
  TIWZQPictureEx* GetPicture();
  void SetPicture(TIWZQPictureEx* AValue);
  bool HasPicture() const { return FPicture != nullptr; }
  const std::string& GetUIIcon() const { return FUIIcon; }
  /// A jQuery UI icon class shown when the picture gives no image.
  void SetUIIcon(const std::string& AValue);
  int GetCaptionPaddingLeft() const { return FCaptionPaddingLeft; }
  void SetCaptionPaddingLeft(int AValue) { FCaptionPaddingLeft = AValue; }

  // --- derived values ---------------------------------------------------------------
  std::string ImageSpanId() const { return GetUniqueName() + "_IMG"; }
  std::string CaptionSpanId() const { return GetUniqueName() + "_TITLE"; }
  /// The gap between image and caption: `CaptionPaddingLeft`, 4 below 1.
  int CaptionGap() const { return FCaptionPaddingLeft < 1 ? 4 : FCaptionPaddingLeft; }
  /// The picture's size; 16 x 16 for an icon without a picture, else 0 x 0.
  void PictureSize(int& AWidth, int& AHeight) const;
  /// An icon or a picture address.
  bool HasImage() const;
  /// The picture comes by URL: the browser inserts it.
  bool ImageFromUrl() const;
  /// "ZQInsertImageByUrl({...});" for a picture that comes by URL.
  std::string ImageInsertScript() const;

 private:
  std::string FUIIcon;
  int FCaptionPaddingLeft = 0;
  bool FSelected = false;
  std::unique_ptr<TIWZQPictureEx> FPicture;
};

/// The items of a selectable list.
class TIWZQJQSelectableItems : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQSelectableItems, TZQCollection)

 public:
  explicit TIWZQJQSelectableItems(TIWZQJQCustomSelectableList* AList);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQCustomSelectableList* SelectableList() const { return FList; }
  TIWZQJQSelectableItem* Add() { return static_cast<TIWZQJQSelectableItem*>(TZQCollection::Add()); }
  TIWZQJQSelectableItem* Items(int AIndex) const { return static_cast<TIWZQJQSelectableItem*>(GetItem(AIndex)); }

 private:
  TIWZQJQCustomSelectableList* FList;
};

/// The list's own exception class.
RTL_DECLARE_EXCEPTION(EEIWZQJQSelectableList, EIWZQJQuery);

// ===========================================================================
// Options
// ===========================================================================

/// When the lasso selects an item: touching it or holding it whole.
RTL_ENUM(TIWZQJQSelectableListOptionsTolerance, jqslTouch, jqslFit)

/// The members of TIWZQJQSelectableListOptions. "stop" writes the selection
/// into the hidden input first, so it is always written.
#define ZQ_SELECTABLE_LIST_OPTIONS(X)                                                                     \
  X(slDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                                        \
  X(slAutoRefresh, AutoRefresh, Boolean, Auto, "autoRefresh", ZQDef(true))                                \
  X(slCancel, Cancel, String, Auto, "cancel", ZQDef(":input,option"))                                     \
  X(slDelay, Delay, Integer, Auto, "delay", ZQDef(0))                                                     \
  X(slDistance, Distance, Integer, Auto, "distance", ZQDef(0))                                            \
  X(slFilter, Filter, String, Auto, "filter", ZQDef("*"))                                                 \
  X(slTolerance, Tolerance, Enum(TIWZQJQSelectableListOptionsTolerance), Auto, "tolerance",               \
    ZQDef(jqslTouch).Names({"touch", "fit"}))                                                             \
  X(slCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "create", ZQDef().Args("event, ui"))                   \
  X(slSelected, OnSelected, Func(TIWZQJSonFunc), Auto, "selected", ZQDef().Args("event, ui"))             \
  X(slSelecting, OnSelecting, Func(TIWZQJSonFunc), Auto, "selecting", ZQDef().Args("event, ui"))          \
  X(slStart, OnStart, Func(TIWZQJSonFunc), Auto, "start", ZQDef().Args("event, ui"))                      \
  X(slStop, OnStop, Func(TIWZQJSonFunc), Auto, "stop",                                                    \
    ZQDef().Args("event, ui").FixedScript(&TIWZQJQSelectableListOptions::StopFixedScript))               \
  X(slUnselected, OnUnselected, Func(TIWZQJSonFunc), Auto, "unselected", ZQDef().Args("event, ui"))       \
  X(slUnselecting, OnUnselecting, Func(TIWZQJSonFunc), Auto, "unselecting", ZQDef().Args("event, ui"))
ZQ_OPTION_ENUM(TIWZQJQSelectableListOptionsMember, ZQ_SELECTABLE_LIST_OPTIONS)

/// The settings and events of jQuery UI's selectable widget.
class TIWZQJQSelectableListOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQSelectableListOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SELECTABLE_LIST_OPTIONS)
  std::string GetWidgetName() const override { return "selectable"; }
  /// The stop handler first writes the positions of the selected items into
  /// the hidden input and marks it changed.
  static std::string StopFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// A function expression answering the positions of the selected li
  /// elements, as the stop handler gathers them.
  std::string jsGetSelected();
  /// The owning list (null for another owner).
  TIWZQJQCustomSelectableList* SelectableList() const;
};

// ===========================================================================
// The component
// ===========================================================================

/// The selectable list's behaviour; TIWZQJQSelectableList publishes it.
class TIWZQJQCustomSelectableList : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomSelectableList, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomSelectableList(rtl::TComponent* AOwner);
  ~TIWZQJQCustomSelectableList() override;

  TIWZQJQSelectableItems* GetItems();
  void SetItems(TIWZQJQSelectableItems* AValue) { GetItems()->Assign(AValue); }
  bool HasItems() const { return FItems != nullptr; }
  /// The style object (it hides the container's own `Style`).
  TIWZQJQSelectableListStyle* GetListStyle();
  void SetListStyle(TIWZQJQSelectableListStyle* AValue) { GetListStyle()->Assign(AValue); }
  bool HasListStyle() const { return FListStyle != nullptr; }
  TIWZQJQSelectableListOptions* GetJQSelectableListOptions() {
    return FJQSelectableListOptions.Get(this, "JQSelectableListOptions");
  }
  void SetJQSelectableListOptions(TIWZQJQSelectableListOptions* AValue) {
    GetJQSelectableListOptions()->Assign(AValue);
  }
  bool HasJQSelectableListOptions() const { return FJQSelectableListOptions.Has(); }
  int GetItemHeight() const { return FItemHeight; }
  void SetItemHeight(int AValue) { FItemHeight = AValue; }
  bool GetAutoItemHeight() const { return FAutoItemHeight; }
  void SetAutoItemHeight(bool AValue) { FAutoItemHeight = AValue; }

  /// The negation of the option `Disabled`.
  bool GetEnabled() const override;
  void SetEnabled(bool AValue) override;
  /// Not `disabled`: the widget's option is the one place of the state.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;

  /// The HTML name + "_JQ": the ordered list's id.
  std::string GetJQHTMLName() override;
  /// GetJQHTMLName + "_DATA": the input the selection comes back in.
  std::string HiddenInputName();
  /// The selected positions as the browser reports them ("0#2#").
  std::string SelectionText();

  void GetInputControlNames(rtl::TStrings* AList) override;
  /// Selects the items whose positions the text lists, each followed by
  /// "#"; every other item is unselected. Parts that are no position of an
  /// item are skipped.
  void SetValue(const std::string& AValue) override;
  using TIWZQJQContainer::SetValueByName;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  /// The widget with its literal and the pictures loaded from addresses;
  /// during a callback the changed options.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;
  /// An item's picture that comes by URL is inserted again in the browser.
  void AjaxPictureChanged(rtl::TObject* Sender) override;

  /// The two lines of the style block.
  std::string StyleBlock();

 private:
  void RenderItem(iw::TIWHTMLTag* AList, TIWZQJQSelectableItem* AItem);
  void RenderImage(iw::TIWHTMLTag* ALi, TIWZQJQSelectableItem* AItem);

  TIWZQJQSelectableItems* FItems = nullptr;
  TIWZQJQSelectableListStyle* FListStyle = nullptr;
  TZQOptionSlot<TIWZQJQSelectableListOptions> FJQSelectableListOptions;
  int FItemHeight = 15;
  bool FAutoItemHeight = false;
};

/// The published selectable list.
class TIWZQJQSelectableList : public TIWZQJQCustomSelectableList {
  RTL_DECLARE_CLASS(TIWZQJQSelectableList, TIWZQJQCustomSelectableList)

 public:
  explicit TIWZQJQSelectableList(rtl::TComponent* AOwner) : TIWZQJQCustomSelectableList(AOwner) {}
};

}  // namespace zq
