// Mobile select menus: one control holding one or more select elements, each
// enhanced by jQuery Mobile's selectmenu (native or custom menu, single or
// multiple choice, an optional placeholder option). Every choice of every
// menu goes back to the server as one JSON object in one hidden input, keyed
// by the menus' unique names; the server's changes during a callback (current
// item, selected items, disabled and read-only state, the control's enabled
// state) go to the browser as scripts.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "mobile/pages/IWZQJQMCommon.h"

namespace zq {

class TIWZQJQMCustomSelect;
class TIWZQJQMSelectBox;
class TIWZQJQMSelectBoxList;

#define ZQ_JQM_SELECT_OPTIONS(X)                                                                              \
  X(jqmsoCaption, Caption, String, Auto, "caption", ZQDef("").Owner())                                       \
  X(jqmsoCorners, Corners, Boolean, Auto, "corners", ZQDef(true))                                            \
  X(jqmsoIcon, Icon, Enum(TIWZQJQMIconSet), Auto, "icon", ZQDef(jqmisDownArrow).Names(ZQJQMIconSetArray()))  \
  X(jqmsoIconPos, IconPos, Enum(TIWZQJQMIconPosition), Auto, "iconpos",                                      \
    ZQDef(jqmipRight).Names({"left", "right", "top", "bottom", "notext"}))                                   \
  X(jqmsoIconShadow, IconShadow, Boolean, Auto, "iconshadow", ZQDef(true))                                   \
  X(jqmsoInline, Inline_, Boolean, Auto, "inline", ZQDef(false))                                             \
  X(jqmsoMiniSize, MiniSize, Boolean, Auto, "mini", ZQDef(false))                                            \
  X(jqmsoNativeMenu, NativeMenu, Boolean, Auto, "nativeMenu", ZQDef(true))                                   \
  X(jqmsoOverlayTheme, OverlayTheme, String, Auto, "overlayTheme", ZQDef("a"))                               \
  X(jqmsoPreventFocusZoom, PreventFocusZoom, Boolean, Auto, "preventFocusZoom", ZQDef(true))                 \
  X(jqmsoShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))                                               \
  X(jqmsoTheme, Theme, String, Auto, "theme", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQMSelectOptionsMember, ZQ_JQM_SELECT_OPTIONS)

/// The look of one menu, written as data attributes of its select element
/// (only what differs from jQuery Mobile's defaults); the caption is the
/// label's text, never an attribute.
class TIWZQJQMSelectOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMSelectOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_SELECT_OPTIONS)
};

/// A menu's events: the change handler always writes every menu's choice
/// into the control's hidden input and marks it changed.
class TIWZQJQMSelectBoxEvents : public TIWZQJQMEvents {
  RTL_DECLARE_CLASS(TIWZQJQMSelectBoxEvents, TIWZQJQMEvents)

 public:
  using TIWZQJQMEvents::TIWZQJQMEvents;
  void AddMembers() override;
  static std::string ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);
};

/// The first option of a menu when enabled: no text, its own value.
class TIWZQJQMSelectBoxPlaceholder : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQMSelectBoxPlaceholder, rtl::TPersistent)

 public:
  explicit TIWZQJQMSelectBoxPlaceholder(rtl::TPersistent* AOwner = nullptr) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  void Assign(rtl::TPersistent* Source) override;

  bool GetEnable() const { return FEnable; }
  void SetEnable(bool AValue) { FEnable = AValue; }
  /// Kept with the form file; the page shows no placeholder text.
  const std::string& GetText() const { return FText; }
  void SetText(const std::string& AValue) { FText = AValue; }
  bool GetSelectable() const { return FSelectable; }
  void SetSelectable(bool AValue) { FSelectable = AValue; }
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& AValue) { FValue = AValue; }

 private:
  rtl::TPersistent* FOwner;
  bool FEnable = false;
  std::string FText;
  bool FSelectable = true;
  std::string FValue = "novalue";
};

/// One option of a menu.
class TIWZQJQMSelectBoxItem : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQMSelectBoxItem, TZQCollectionItem)

 public:
  explicit TIWZQJQMSelectBoxItem(rtl::TCollection* ACollection);
  /// A new automatic value, unique in the collection.
  void AfterConstruction() override;
  void Assign(rtl::TPersistent* Source) override;
  std::string GetDisplayName() const override;

  /// The menu that holds the item (null outside one).
  TIWZQJQMSelectBox* GetSelectBox() const;

  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { FCaption = AValue; }
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& AValue) { FValue = AValue; }
  bool GetDisabled() const { return FDisabled; }
  void SetDisabled(bool AValue) { FDisabled = AValue; }
  bool GetSelected() const { return FSelected; }
  /// During a callback the browser marks the options of that value too.
  void SetSelected(bool AValue);
  /// "$("#<control> option[value="<value>"]").prop("selected",<flag>);": the
  /// value a quoted CSS string inside the selector literal.
  std::string jsSetSelected(bool AValue);

 private:
  std::string FCaption;
  std::string FValue;
  bool FDisabled = false;
  bool FSelected = false;
};

/// The options of a menu.
class TIWZQJQMSelectBoxItems : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQMSelectBoxItems, TZQCollection)

 public:
  explicit TIWZQJQMSelectBoxItems(rtl::TPersistent* AOwner = nullptr);
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TIWZQJQMSelectBoxItem* Add() { return static_cast<TIWZQJQMSelectBoxItem*>(rtl::TCollection::Add()); }
  TIWZQJQMSelectBoxItem* AddOption(const std::string& ACaption, const std::string& AValue, bool ADisabled);
  TIWZQJQMSelectBoxItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQMSelectBoxItem*>(rtl::TCollection::GetItem(AIndex));
  }
  /// The first item of exactly that value, null when none.
  TIWZQJQMSelectBoxItem* GetItemByValue(const std::string& AValue) const;
  void UnselectAll();
  /// The first menu up the owner chain.
  TIWZQJQMSelectBox* GetSelectBox() const;

 private:
  rtl::TPersistent* FOwner;
};

/// One select element of the control.
class TIWZQJQMSelectBox : public TZQCollectionItem, public TZQItemFuncAdapter<TIWZQJQMSelectBox> {
  RTL_DECLARE_CLASS(TIWZQJQMSelectBox, TZQCollectionItem)

 public:
  explicit TIWZQJQMSelectBox(rtl::TCollection* ACollection);
  ~TIWZQJQMSelectBox() override;
  void Assign(rtl::TPersistent* Source) override;
  std::string GetDisplayName() const override;

  TIWZQJQMSelectBoxList* GetSelectList() const;
  /// The control (null outside one).
  TIWZQJQMCustomSelect* GetSelectControl() const;
  /// The control's HTML name, "_" and the position: name and id of the
  /// select element and the key of its choice in the posted JSON.
  std::string GetUniqueName() const;

  TIWZQJQMSelectOptions* GetJQMSelectOptions() { return FOptions.Get(this, "JQMSelectOptions"); }
  void SetJQMSelectOptions(TIWZQJQMSelectOptions* AValue) { GetJQMSelectOptions()->Assign(AValue); }
  TIWZQJQMSelectBoxItems* GetItems();
  void SetItems(TIWZQJQMSelectBoxItems* AValue) { GetItems()->Assign(AValue); }
  int ItemCount() const { return FItems ? FItems->GetCount() : 0; }
  bool GetMultipleSelection() const { return FMultipleSelection; }
  /// A multiple select always opens the custom menu.
  void SetMultipleSelection(bool AValue);
  TIWZQJQMSelectBoxEvents* GetEvents() { return FEvents.Get(this, "Events"); }
  void SetEvents(TIWZQJQMSelectBoxEvents* AValue) { GetEvents()->Assign(AValue); }
  bool HasEvents() const { return FEvents.Has(); }
  /// The stored index (the published ItemIndex; the plain name is the
  /// box's position as an item): -1 after construction.
  int GetItemIndex_() const { return FItemIndex; }
  void SetItemIndex_(int AValue);
  /// The index the page shows: a single select with items and no stored
  /// index shows its first option.
  int GetEffectiveItemIndex() const;
  bool IsItemIndexStored() const;
  bool GetDisabled() const { return FDisabled; }
  void SetDisabled(bool AValue);
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AValue);
  TIWZQJQMSelectBoxPlaceholder* GetPlaceholder();
  void SetPlaceholder(TIWZQJQMSelectBoxPlaceholder* AValue) { GetPlaceholder()->Assign(AValue); }
  bool GetPlaceholderEnabled() const { return FPlaceholder && FPlaceholder->GetEnable(); }

  // --- browser-side actions ---------------------------------------------------------------
  std::string jsEnable() { return jsMenu("enable"); }
  std::string jsDisable() { return jsMenu("disable"); }
  std::string jsRefresh() { return jsMenu("refresh"); }
  std::string jsOpen() { return jsMenu("open"); }
  std::string jsClose() { return jsMenu("close"); }
  std::string jsDisabled(bool AValue) { return AValue ? jsDisable() : jsEnable(); }
  /// The menu's button shows as enabled but does not open.
  std::string jsReadOnly(bool AValue);
  /// The read-only look on the menu's button (the helper sheet's class).
  void WriteReadOnly(TZQWidgetOps& AOps, bool AValue);
  std::string jsSetItemIndex(int AIndex);
  void Enable() { Send(jsEnable()); }
  void Disable() { Send(jsDisable()); }
  void Refresh() { Send(jsRefresh()); }
  void Open() { Send(jsOpen()); }
  void Close() { Send(jsClose()); }

  /// Whether the control sends changes to the browser now.
  bool Sending() const;
  /// Queues statements through the control (the answer in a callback, else
  /// the next full render).
  void Send(const std::string& AScript);

 private:
  std::string jsMenu(std::string_view AMethod);

  TZQOptionSlot<TIWZQJQMSelectOptions> FOptions;
  std::unique_ptr<TIWZQJQMSelectBoxItems> FItems;
  bool FMultipleSelection = false;
  TZQOptionSlot<TIWZQJQMSelectBoxEvents> FEvents;
  int FItemIndex = -1;
  bool FDisabled = false;
  bool FReadOnly = false;
  std::unique_ptr<TIWZQJQMSelectBoxPlaceholder> FPlaceholder;
};

/// The menus of a control.
class TIWZQJQMSelectBoxList : public TZQCollection,
                              public TZQCollectionFuncAdapter<TIWZQJQMSelectBoxList, TIWZQJQMCustomSelect> {
  RTL_DECLARE_CLASS(TIWZQJQMSelectBoxList, TZQCollection)

 public:
  explicit TIWZQJQMSelectBoxList(TIWZQJQMCustomSelect* AOwner = nullptr);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQMCustomSelect* FuncAdapterControl() const { return FOwner; }
  TIWZQJQMSelectBox* Add() { return static_cast<TIWZQJQMSelectBox*>(rtl::TCollection::Add()); }
  TIWZQJQMSelectBox* GetItem(int AIndex) const {
    return static_cast<TIWZQJQMSelectBox*>(rtl::TCollection::GetItem(AIndex));
  }
  /// The first menu of exactly that unique name, null when none.
  TIWZQJQMSelectBox* FindByName(const std::string& AName) const;
  std::string GetPropName() override { return "SelectBoxList"; }

 private:
  TIWZQJQMCustomSelect* FOwner;
};

/// The select menus' behaviour; TIWZQJQMSelect publishes it.
class TIWZQJQMCustomSelect : public TIWZQJQMContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomSelect, TIWZQJQMContainer)

 public:
  explicit TIWZQJQMCustomSelect(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomSelect() override;

  TIWZQJQMSelectBoxList* GetSelectBoxList();
  void SetSelectBoxList(TIWZQJQMSelectBoxList* AValue) { GetSelectBoxList()->Assign(AValue); }
  bool HasSelectBoxList() const { return FSelectBoxList && FSelectBoxList->GetCount() > 0; }
  int BoxCount() const { return FSelectBoxList ? FSelectBoxList->GetCount() : 0; }
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { FCaption = AValue; }
  bool GetFieldContainer() const { return FFieldContainer; }
  void SetFieldContainer(bool AValue) { FFieldContainer = AValue; }
  TIWZQJQMDataType GetGroupOrientation() const { return FGroupOrientation; }
  void SetGroupOrientation(TIWZQJQMDataType AValue) { FGroupOrientation = AValue; }

  /// "<HTMLName>_INDEX": the hidden input of every menu's choice.
  std::string IndexInputName() { return GetHTMLName() + "_INDEX"; }

  /// In a callback the control's element follows (the change set).
  void SetEnabled(bool AValue) override;
  /// The region's set and Enabled: the element's "ui-disabled" class carries it.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override {
    return TIWZQJQMContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
  }
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  /// The start-up lines of the one method, deferred to the page's
  /// initialisation (in design mode at once), then the menus' change
  /// bindings at document ready.
  std::string GetRenderScript() override;
  /// The first render: the menus' margins when the control is placed, the
  /// read-only look. The options are markup: a callback's changes go out
  /// through the menus' actions; the control's enabled state as the
  /// element's "ui-disabled" class.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  /// Applies the posted JSON object of every menu's choice; anything else
  /// (empty, not an object, not JSON) changes nothing.
  void SetValue(const std::string& AValue) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  std::string GetDocumentationLink() override;

 private:
  /// Every menu's change binding inside the ready shorthand ("" without one).
  std::string ChangeBindingsScript();

  std::unique_ptr<TIWZQJQMSelectBoxList> FSelectBoxList;
  /// The control's own rows changed since the last answer: its enabled state.
  TZQChangeSet FChanges;
  std::string FCaption;
  bool FFieldContainer = false;
  TIWZQJQMDataType FGroupOrientation = jqmdtNone;
  vcl::TAlign FSelectAlign = vcl::alTop;
};

/// The published select menus.
class TIWZQJQMSelect : public TIWZQJQMCustomSelect {
  RTL_DECLARE_CLASS(TIWZQJQMSelect, TIWZQJQMCustomSelect)

 public:
  using TIWZQJQMCustomSelect::TIWZQJQMCustomSelect;
};

}  // namespace zq
