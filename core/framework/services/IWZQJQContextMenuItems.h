// The items of a context menu: a tree of commands, separators, inputs,
// selects, HTML blocks and custom-control items, each written as one member
// of the plugin's "items" object keyed by its unique name. An item can run a
// browser script and its own server handler when clicked, follow an action
// and carry an icon (a CSS class, an image-list index or a picture).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/framework/controls/IWZQActionLink.h"
#include "core/framework/common/IWZQClasses.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"

namespace vcl {
class TControl;
class TCustomImageList;
}  // namespace vcl

namespace zq {

class TIWZQJQCustomContextMenu;
class TIWZQJQContextMenuItem;
class TIWZQJQContextMenuItems;

/// The kinds of item.
RTL_ENUM(TIWZQJQContextMenuItemType, jqcmitDefault, jqcmitText, jqcmitTextarea, jqcmitCheckbox, jqcmitRadio,
         jqcmitSelect, jqcmitHTML, jqcmitZQCustom)

/// The event object of an item click: a plain event function with its own
/// argument list whose handler first marks the menu as changed.
class TIWZQCustomFunc : public TIWZQFunc {
  RTL_DECLARE_CLASS(TIWZQCustomFunc, TIWZQFunc)

 public:
  /// `AOwner` must implement IIWZQFuncAdapter; `AArgs` is the browser
  /// function's argument list ("key,obj" for items).
  TIWZQCustomFunc(rtl::TPersistent* AOwner, const std::string& APropName, const std::string& AArgs);

  std::string GetArguments() override { return FArgs; }
  std::string GetScriptDeclaration(bool AFuncDecl) override;
  /// The inherited handler with "AddChangedControl(<menu>);" as the first
  /// statement of its body.
  void GetHandlerParts(bool AFuncDecl, TZQHandlerParts& AParts) override;
  /// The fixed first statement ("" without a menu).
  std::string GetFixedLine();

 private:
  std::string FArgs;
};

/// The type options of an item of the default type; base of the others. It
/// takes part in event paths as "TypeOptions", so that a server handler of
/// one of its DOM events is reached through its item
/// ("...Items[n].TypeOptions.Events.OnClick").
class TIWZQJQContextMenuItemTypeBase : public rtl::TPersistent, public IIWZQFuncAdapter {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuItemTypeBase, rtl::TPersistent)

 public:
  explicit TIWZQJQContextMenuItemTypeBase(TIWZQJQContextMenuItem* AOwner);
  ~TIWZQJQContextMenuItemTypeBase() override;

  /// The type's members: "events" when any DOM event is set.
  virtual ISuperObject GetJSon();
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQContextMenuItem* GetItem() const { return FOwner; }
  /// The DOM events of the item's element (created on first read).
  TIWZQJQEvents* GetEvents() { return FEvents.Get(this, "Events"); }
  void SetEvents(TIWZQJQEvents* AValue) { GetEvents()->Assign(AValue); }
  /// Copies the published properties of another type options object.
  void Assign(rtl::TPersistent* Source) override;

  // IIWZQFuncAdapter
  IIWZQJSContainer* GetZQJSContainer() override;
  rtl::TComponent* GetImplComponent() override;
  std::string GetPropName() override { return "TypeOptions"; }
  std::string GetHTMLName() override;
  std::string GetIWCLName() override;
  int GetItemIndex() override { return -1; }
  std::string GetFixedScript(TIWZQFunc*, bool&) override { return {}; }

 protected:
  /// "value" from a variant: nothing for null or empty, Boolean, 64-bit
  /// integer, double, or non-empty text.
  static void PutVariant(const ISuperObject& AJson, const std::string& AName, const rtl::Variant& AValue);

 private:
  TIWZQJQContextMenuItem* FOwner;
  TZQOptionSlot<TIWZQJQEvents> FEvents;
};
using TIWZQJQContextMenuItemTypeOptionsClass = const rtl::TClassInfo*;

/// A text input item.
class TIWZQJQContextMenuItemTypeText : public TIWZQJQContextMenuItemTypeBase {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuItemTypeText, TIWZQJQContextMenuItemTypeBase)

 public:
  using TIWZQJQContextMenuItemTypeBase::TIWZQJQContextMenuItemTypeBase;
  ISuperObject GetJSon() override;
  const rtl::Variant& GetValue() const { return FValue; }
  void SetValue(const rtl::Variant& AValue) { FValue = AValue; }

 private:
  rtl::Variant FValue;
};

/// A text area item.
class TIWZQJQContextMenuItemTypeTextarea : public TIWZQJQContextMenuItemTypeBase {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuItemTypeTextarea, TIWZQJQContextMenuItemTypeBase)

 public:
  using TIWZQJQContextMenuItemTypeBase::TIWZQJQContextMenuItemTypeBase;
  ISuperObject GetJSon() override;
  int GetHeight() const { return FHeight; }
  void SetHeight(int AValue) { FHeight = AValue; }
  const rtl::Variant& GetValue() const { return FValue; }
  void SetValue(const rtl::Variant& AValue) { FValue = AValue; }

 private:
  int FHeight = -1;
  rtl::Variant FValue;
};

/// A check box item.
class TIWZQJQContextMenuItemTypeCheckbox : public TIWZQJQContextMenuItemTypeBase {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuItemTypeCheckbox, TIWZQJQContextMenuItemTypeBase)

 public:
  using TIWZQJQContextMenuItemTypeBase::TIWZQJQContextMenuItemTypeBase;
  ISuperObject GetJSon() override;
  bool GetSelected() const { return FSelected; }
  void SetSelected(bool AValue) { FSelected = AValue; }

 private:
  bool FSelected = false;
};

/// A radio button item; its value starts as a fresh automatic id.
class TIWZQJQContextMenuItemTypeRadio : public TIWZQJQContextMenuItemTypeBase {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuItemTypeRadio, TIWZQJQContextMenuItemTypeBase)

 public:
  explicit TIWZQJQContextMenuItemTypeRadio(TIWZQJQContextMenuItem* AOwner);
  ISuperObject GetJSon() override;
  const std::string& GetGroupName() const { return FGroupName; }
  void SetGroupName(const std::string& AValue) { FGroupName = AValue; }
  bool GetSelected() const { return FSelected; }
  void SetSelected(bool AValue) { FSelected = AValue; }
  const rtl::Variant& GetValue() const { return FValue; }
  void SetValue(const rtl::Variant& AValue) { FValue = AValue; }

 private:
  std::string FGroupName;
  bool FSelected = false;
  rtl::Variant FValue;
};

/// One option of a select item; its value starts as a fresh automatic id.
class TIWZQJQContextMenuSelectItem : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuSelectItem, TZQCollectionItem)

 public:
  explicit TIWZQJQContextMenuSelectItem(rtl::TCollection* ACollection);
  std::string GetDisplayName() const override;
  void Assign(rtl::TPersistent* Source) override;
  const std::string& GetText() const { return FText; }
  void SetText(const std::string& AValue) { FText = AValue; }
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& AValue) { FValue = AValue; }

 private:
  std::string FText;
  std::string FValue;
};

/// The options of a select item.
class TIWZQJQContextMenuSelectItems : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuSelectItems, TZQCollection)

 public:
  explicit TIWZQJQContextMenuSelectItems(rtl::TPersistent* AOwner);
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TIWZQJQContextMenuSelectItem* Add() { return static_cast<TIWZQJQContextMenuSelectItem*>(TZQCollection::Add()); }
  TIWZQJQContextMenuSelectItem* Insert(int AIndex) {
    return static_cast<TIWZQJQContextMenuSelectItem*>(TZQCollection::Insert(AIndex));
  }
  TIWZQJQContextMenuSelectItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQContextMenuSelectItem*>(TZQCollection::GetItem(AIndex));
  }
  /// An object with one member per option: its value as the name, its text
  /// as an escaped string.
  ISuperObject GetJSon() const;

 private:
  rtl::TPersistent* FOwner;
};

/// A select list item.
class TIWZQJQContextMenuItemTypeSelect : public TIWZQJQContextMenuItemTypeBase {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuItemTypeSelect, TIWZQJQContextMenuItemTypeBase)

 public:
  using TIWZQJQContextMenuItemTypeBase::TIWZQJQContextMenuItemTypeBase;
  ~TIWZQJQContextMenuItemTypeSelect() override;
  /// "options" always; "selected" only while `SelectedIndex` names an
  /// existing option (a stale index is left out, never an error).
  ISuperObject GetJSon() override;
  TIWZQJQContextMenuSelectItems* GetOptions();
  void SetOptions(TIWZQJQContextMenuSelectItems* AValue);
  int GetSelectedIndex() const { return FSelectedIndex; }
  /// Ignores an index beyond the last option.
  void SetSelectedIndex(int AValue);

 private:
  std::unique_ptr<TIWZQJQContextMenuSelectItems> FOptions;
  int FSelectedIndex = -1;
};

/// An HTML block item.
class TIWZQJQContextMenuItemTypeHTML : public TIWZQJQContextMenuItemTypeBase {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuItemTypeHTML, TIWZQJQContextMenuItemTypeBase)

 public:
  using TIWZQJQContextMenuItemTypeBase::TIWZQJQContextMenuItemTypeBase;
};

/// An item built around a control of the page.
class TIWZQJQContextMenuItemTypeZQCustom : public TIWZQJQContextMenuItemTypeBase {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuItemTypeZQCustom, TIWZQJQContextMenuItemTypeBase)

 public:
  using TIWZQJQContextMenuItemTypeBase::TIWZQJQContextMenuItemTypeBase;
  ISuperObject GetJSon() override;
  vcl::TControl* GetControl() const { return FControl; }
  /// The menu watches the control, so that freeing it clears this reference.
  void SetControl(vcl::TControl* AValue);

 private:
  vcl::TControl* FControl = nullptr;
};

/// The icon of an item: a jQuery UI icon class or a picture.
class TIWZQJQContextMenuItemIcon : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuItemIcon, rtl::TPersistent)

 public:
  explicit TIWZQJQContextMenuItemIcon(TIWZQJQContextMenuItem* AOwner);
  ~TIWZQJQContextMenuItemIcon() override;
  rtl::TPersistent* GetOwner() const override;
  void Assign(rtl::TPersistent* Source) override;

  const std::string& GetUIIcon() const { return FUIIcon; }
  /// Stores the class (an existing picture is reset) and, during a
  /// callback, puts the icon on the menu item in the browser.
  void SetUIIcon(const std::string& AValue);
  /// The picture (created on first read, taking the menu's image list).
  TIWZQPictureEx* GetPicture();
  void SetPicture(TIWZQPictureEx* AValue);
  /// The picture without creating it.
  TIWZQPictureEx* PictureIfAny() const { return FPicture.get(); }
  int GetPictureWidth();
  int GetPictureHeight();
  /// The script that puts the icon on item `AIndex` ("" without an icon).
  std::string GetJQueryScript(int AIndex);
  /// The picture's script for item `AIndex`.
  std::string GetPictureScript(int AIndex);

 private:
  TIWZQJQContextMenuItem* FOwner;
  std::string FUIIcon;
  std::unique_ptr<TIWZQPictureEx> FPicture;
};

/// One item of a context menu.
class TIWZQJQContextMenuItem : public TZQCollectionItem,
                               public TIWZQActionLinkClient<TIWZQJQContextMenuItem>,
                               public TZQItemFuncAdapter<TIWZQJQContextMenuItem> {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuItem, TZQCollectionItem)

 public:
  explicit TIWZQJQContextMenuItem(rtl::TCollection* ACollection);
  ~TIWZQJQContextMenuItem() override;
  void Assign(rtl::TPersistent* Source) override;
  std::string GetDisplayName() const override;

  /// The item's key in the menu: "<menu>_<i>", "<parent key>_<i>" for sub-items.
  std::string GetUniqueName();
  /// The item's JSON object.
  ISuperObject GetJson();
  TIWZQJQContextMenuItems* GetItems() const;
  /// The owning menu (null when the item is not in a menu).
  TIWZQJQCustomContextMenu* GetContextMenu() const;

  // --- properties -------------------------------------------------------------
  TIWZQJQContextMenuItemType GetType_() const { return FType; }
  /// A new type replaces the type options object (values of the old one
  /// are lost).
  void SetType(TIWZQJQContextMenuItemType AValue);
  void SetType_(TIWZQJQContextMenuItemType AValue) { SetType(AValue); }
  TIWZQJQContextMenuItemTypeBase* GetTypeOptions() const { return FTypeOptions; }
  void SetTypeOptions(TIWZQJQContextMenuItemTypeBase* AValue);
  TIWZQJQContextMenuItemTypeText* TypeTextOptions() const;
  TIWZQJQContextMenuItemTypeRadio* TypeRadioOptions() const;
  TIWZQJQContextMenuItemTypeCheckbox* TypeCheckboxOptions() const;
  TIWZQJQContextMenuItemTypeSelect* TypeSelectOptions() const;
  TIWZQJQContextMenuItemTypeTextarea* TypeTextareaOptions() const;
  TIWZQJQContextMenuItemTypeHTML* TypeHTMLOptions() const;
  TIWZQJQContextMenuItemTypeZQCustom* TypeZQCustomOptions() const;
  bool GetSeparator() const { return FSeparator; }
  void SetSeparator(bool AValue) { FSeparator = AValue; }
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { FCaption = AValue; }
  const std::string& GetClassName_() const { return FClassName; }
  void SetClassName_(const std::string& AValue) { FClassName = AValue; }
  const std::string& GetIcon() const { return FIcon; }
  void SetIcon(const std::string& AValue) { FIcon = AValue; }
  const std::string& GetAccessKey() const { return FAccessKey; }
  void SetAccessKey(const std::string& AValue) { FAccessKey = AValue; }
  TIWZQCustomFunc* GetOnCallback();
  void SetOnCallback(TIWZQCustomFunc* AValue);
  TIWZQJQContextMenuItems* GetSubItems();
  void SetSubItems(TIWZQJQContextMenuItems* AValue);
  /// The sub-items without creating them.
  TIWZQJQContextMenuItems* SubItemsIfAny() const { return FSubItems.get(); }
  bool GetDisabled() const { return FDisabled; }
  void SetDisabled(bool AValue) { FDisabled = AValue; }
  TIWZQJQContextMenuItemIcon* GetCustomIcon();
  void SetCustomIcon(TIWZQJQContextMenuItemIcon* AValue);
  TIWZQJQContextMenuItemIcon* CustomIconIfAny() const { return FCustomIcon.get(); }
  bool GetVisible() const { return FVisible; }
  /// Stores the value and, during a callback, shows or hides the item.
  void SetVisible(bool AValue);
  vcl::TBasicAction* GetAction() const;
  void SetAction(vcl::TBasicAction* AValue);

  // --- actions ----------------------------------------------------------------
  /// Takes caption, visibility, enabled state, click handler and image from
  /// a custom action; with `CheckDefaults` only where the item keeps its
  /// default.
  virtual void ActionChange(rtl::TObject* Sender, bool CheckDefaults);
  void DoActionChange(rtl::TObject* Sender);
  /// Asks the action to update the item.
  virtual void InitiateAction();
  /// Whether `ASender` is this item's picture (its new icon is then queued).
  bool AjaxPictureChanged(rtl::TObject* ASender);

  // --- IIWControl: the image index (the rest come from the mixin) -------------
  int GetControlImageIndex() override;
  void SetControlImageIndex(int AValue) override;
  /// The handler an action's execute becomes.
  TIWZQCustomFunc* ActionClick() { return GetOnCallback(); }

 private:
  std::string FCaption;
  std::string FClassName;
  std::string FIcon;
  bool FDisabled = false;
  bool FSeparator = false;
  TIWZQJQContextMenuItemType FType = jqcmitDefault;
  std::string FAccessKey;
  std::unique_ptr<TIWZQCustomFunc> FOnCallback;
  std::unique_ptr<TIWZQJQContextMenuItems> FSubItems;
  TIWZQJQContextMenuItemTypeBase* FTypeOptions = nullptr;
  std::unique_ptr<TIWZQJQContextMenuItemIcon> FCustomIcon;
  bool FVisible = true;
  std::unique_ptr<TIWZQActionLink> FActionLink;
};

/// The items of a menu (top level) or of an item (sub-items).
class TIWZQJQContextMenuItems : public TZQCollection, public IIWZQFuncAdapter {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuItems, TZQCollection)

 public:
  /// `AOwner` is the options object (top level) or the parent item;
  /// `APropName` "Items" or "SubItems".
  TIWZQJQContextMenuItems(rtl::TPersistent* AOwner, const std::string& APropName);
  rtl::TPersistent* GetOwner() const override { return FOwner; }

  TIWZQJQContextMenuItem* Add() { return static_cast<TIWZQJQContextMenuItem*>(TZQCollection::Add()); }
  TIWZQJQContextMenuItem* GetItem(std::int16_t AIndex) const {
    return static_cast<TIWZQJQContextMenuItem*>(TZQCollection::GetItem(AIndex));
  }
  /// The first item of this collection with that unique name (exact case).
  TIWZQJQContextMenuItem* GetItemByUniqueName(const std::string& AUniqueName);
  /// The items as raw JSON text: quoted names, separators as "------".
  ISuperObject GetJson();
  /// Replays the actions of the whole tree (after loading).
  void UpdateActions();
  /// Clears every custom-control item bound to `AComponent`, in the whole tree.
  void ControlDestroyed(rtl::TComponent* AComponent);
  /// Queues the new icon of the item whose picture is `ASender`.
  bool AjaxPictureChanged(rtl::TObject* ASender);
  /// The owning menu (null outside a menu).
  TIWZQJQCustomContextMenu* GetContextMenu() const;
  /// The owning item of a sub-item collection (null at the top level).
  TIWZQJQContextMenuItem* GetParentItem() const;

  // IIWZQFuncAdapter
  IIWZQJSContainer* GetZQJSContainer() override;
  rtl::TComponent* GetImplComponent() override;
  std::string GetPropName() override { return FPropName; }
  std::string GetHTMLName() override;
  std::string GetIWCLName() override;
  int GetItemIndex() override { return -1; }
  std::string GetFixedScript(TIWZQFunc*, bool&) override { return {}; }

 private:
  rtl::TPersistent* FOwner;
  std::string FPropName;
};

}  // namespace zq
