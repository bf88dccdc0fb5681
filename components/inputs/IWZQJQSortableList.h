// The sortable list: an ordered list of captions that the user drags into
// another order (jQuery UI "sortable"). Every li carries the item's index of
// the last render ("data-original-index"); the start and stop events send it
// as originalIndex, stop also the item's new position as newIndex. The list
// keeps no order of its own: an OnStop handler moves the server's item, and
// the next full render shows the server's order.
#pragma once

#include <string>

#include "components/inputs/IWZQJQSelectableList.h"
#include "core/framework/jqui/IWZQJQControlSortable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomSortableList;
class TIWZQJQSortableListStyle;

/// A declaration of the sortable list's styles.
class TIWZQJQSortableStyleObjItem : public TIWZQJQStyleDeclarationItem {
  RTL_DECLARE_CLASS(TIWZQJQSortableStyleObjItem, TIWZQJQStyleDeclarationItem)

 public:
  using TIWZQJQStyleDeclarationItem::TIWZQJQStyleDeclarationItem;
  class TIWZQJQSortableStyleObjList* List() const;
};

/// A list of declarations of the sortable list's styles.
class TIWZQJQSortableStyleObjList : public TIWZQJQStyleDeclarationList {
  RTL_DECLARE_CLASS(TIWZQJQSortableStyleObjList, TIWZQJQStyleDeclarationList)

 public:
  explicit TIWZQJQSortableStyleObjList(rtl::TPersistent* AOwner)
      : TIWZQJQStyleDeclarationList(AOwner, TIWZQJQSortableStyleObjItem::StaticClass()) {}
  TIWZQJQSortableStyleObjItem* AddStyle(const std::string& AName, const std::string& AValue) {
    return static_cast<TIWZQJQSortableStyleObjItem*>(AddDeclaration(AName, AValue));
  }
  TIWZQJQSortableStyleObjItem* GetItemByName(const std::string& AName) const {
    return static_cast<TIWZQJQSortableStyleObjItem*>(FindDeclaration(AName));
  }
  TIWZQJQSortableStyleObjItem* Items(int AIndex) const {
    return static_cast<TIWZQJQSortableStyleObjItem*>(GetItem(AIndex));
  }
  /// The style object that owns the list (null for another owner).
  TIWZQJQSortableListStyle* SortableListStyle() const;
};

/// The looks of the sortable list: `TagLi` for every item, `TagSpan` for the
/// image spans (both with defaults), `Selecting` and `Selected`.
class TIWZQJQSortableListStyle : public TIWZQJQListStyleBase {
  RTL_DECLARE_CLASS(TIWZQJQSortableListStyle, TIWZQJQListStyleBase)

 public:
  /// TagLi: margin, padding, padding-left, font-size; TagSpan: position,
  /// margin-left.
  explicit TIWZQJQSortableListStyle(rtl::TPersistent* AOwner);
  TIWZQJQSortableStyleObjList* GetSelecting() { return Typed(lkSelecting); }
  void SetSelecting(TIWZQJQSortableStyleObjList* AValue) { GetSelecting()->Assign(AValue); }
  TIWZQJQSortableStyleObjList* GetSelected() { return Typed(lkSelected); }
  void SetSelected(TIWZQJQSortableStyleObjList* AValue) { GetSelected()->Assign(AValue); }
  TIWZQJQSortableStyleObjList* GetTagLi() { return Typed(lkTagLi); }
  void SetTagLi(TIWZQJQSortableStyleObjList* AValue) { GetTagLi()->Assign(AValue); }
  TIWZQJQSortableStyleObjList* GetTagSpan() { return Typed(lkTagSpan); }
  void SetTagSpan(TIWZQJQSortableStyleObjList* AValue) { GetTagSpan()->Assign(AValue); }
  /// The owning list (null for another owner).
  TIWZQJQCustomSortableList* SortableList() const;

 protected:
  TIWZQJQStyleDeclarationList* NewList() override { return rtl::Create<TIWZQJQSortableStyleObjList>(this); }

 private:
  TIWZQJQSortableStyleObjList* Typed(TListKind AKind) {
    return static_cast<TIWZQJQSortableStyleObjList*>(List(AKind));
  }
};

class TIWZQJQSortableItems;

/// One item of the sortable list: a caption and the class of an optional
/// image span before it.
class TIWZQJQSortableItem : public TIWZQJQListCaptionItem {
  RTL_DECLARE_CLASS(TIWZQJQSortableItem, TIWZQJQListCaptionItem)

 public:
  using TIWZQJQListCaptionItem::TIWZQJQListCaptionItem;
  TIWZQJQSortableItems* List() const;
};

/// The items of a sortable list.
class TIWZQJQSortableItems : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQSortableItems, TZQCollection)

 public:
  explicit TIWZQJQSortableItems(TIWZQJQCustomSortableList* AList);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQCustomSortableList* SortableList() const { return FList; }
  TIWZQJQSortableItem* Add() { return static_cast<TIWZQJQSortableItem*>(TZQCollection::Add()); }
  TIWZQJQSortableItem* Items(int AIndex) const { return static_cast<TIWZQJQSortableItem*>(GetItem(AIndex)); }

 private:
  TIWZQJQCustomSortableList* FList;
};

/// The list's own exception class.
RTL_DECLARE_EXCEPTION(EEIWZQJQSortableList, EIWZQJQuery);

/// The sortable options of the list: not disabled by default, and the start
/// and stop events send which item moved (originalIndex) and, at stop, where
/// to (newIndex).
class TIWZQJQSortableListOptions : public TIWZQJQSortableOptions {
  RTL_DECLARE_CLASS(TIWZQJQSortableListOptions, TIWZQJQSortableOptions)

 public:
  TIWZQJQSortableListOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  bool DefaultDisabledValue() override { return false; }
};

/// The sortable list's behaviour; TIWZQJQSortableList publishes it.
class TIWZQJQCustomSortableList : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomSortableList, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomSortableList(rtl::TComponent* AOwner);
  ~TIWZQJQCustomSortableList() override;

  TIWZQJQSortableItems* GetItems();
  void SetItems(TIWZQJQSortableItems* AValue) { GetItems()->Assign(AValue); }
  bool HasItems() const { return FItems != nullptr; }
  /// The style object (it hides the container's own `Style`).
  TIWZQJQSortableListStyle* GetListStyle();
  void SetListStyle(TIWZQJQSortableListStyle* AValue) { GetListStyle()->Assign(AValue); }
  bool HasListStyle() const { return FListStyle != nullptr; }
  TIWZQJQSortableListOptions* GetJQSortableOptions() {
    return FJQSortableOptions.Get(this, "JQSortableOptions");
  }
  void SetJQSortableOptions(TIWZQJQSortableListOptions* AValue) { GetJQSortableOptions()->Assign(AValue); }
  bool HasJQSortableOptions() const { return FJQSortableOptions.Has(); }
  int GetItemHeight() const { return FItemHeight; }
  void SetItemHeight(int AValue) { FItemHeight = AValue; }
  bool GetAutoItemHeight() const { return FAutoItemHeight; }
  void SetAutoItemHeight(bool AValue) { FAutoItemHeight = AValue; }

  /// The HTML name + "_JQ": the ordered list's id.
  std::string GetJQHTMLName() override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  /// Nothing for a disabled list: it is not sortable in the browser.
  std::string GetRenderScript() override { return TIWZQJQContainer::GetRenderScript() + ZQWidgetRenderScript(this); }
  std::string GetDocumentationLink() override;
  /// The start-up call, or the setters of changed options. Enabling a list
  /// during a callback enables it when the browser made it sortable, else
  /// makes it sortable (it was rendered disabled); setters go only to a list
  /// the browser made sortable.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

  /// The lines of the style block.
  std::string StyleBlock();
  /// "<list>.sortable({...}).disableSelection();".
  std::string jsInit();

 private:
  bool AnyImage() const;

  TIWZQJQSortableItems* FItems = nullptr;
  TIWZQJQSortableListStyle* FListStyle = nullptr;
  TZQOptionSlot<TIWZQJQSortableListOptions> FJQSortableOptions;
  int FItemHeight = 15;
  bool FAutoItemHeight = false;
};

/// The published sortable list.
class TIWZQJQSortableList : public TIWZQJQCustomSortableList {
  RTL_DECLARE_CLASS(TIWZQJQSortableList, TIWZQJQCustomSortableList)

 public:
  explicit TIWZQJQSortableList(rtl::TComponent* AOwner) : TIWZQJQCustomSortableList(AOwner) {}
};

}  // namespace zq
