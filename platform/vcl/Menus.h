// Menus: a tree of menu items under a main or popup menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/ImgList.h"

namespace vcl {

class TMenu;
class TMenuItem;

/// The action link of a menu item: caption, checked state, enabled state,
/// hint, image, shortcut, visibility and handler follow the action while
/// the item's value equals the action's.
class TMenuActionLink : public TActionLink {
  RTL_DECLARE_CLASS(TMenuActionLink, TActionLink)

 public:
  explicit TMenuActionLink(TMenuItem* client);
  bool IsCaptionLinked() override;
  bool IsCheckedLinked() override;
  bool IsEnabledLinked() override;
  bool IsHelpContextLinked() override;
  bool IsHintLinked() override;
  bool IsImageIndexLinked() override;
  bool IsShortCutLinked() override;
  bool IsVisibleLinked() override;
  bool IsOnExecuteLinked() override;
  void SetCaption(const std::string& v) override;
  void SetChecked(bool v) override;
  void SetEnabled(bool v) override;
  void SetHelpContext(int v) override;
  void SetHint(const std::string& v) override;
  void SetImageIndex(int v) override;
  void SetShortCut(TShortCut v) override;
  void SetVisible(bool v) override;
  void SetOnExecute(const rtl::TNotifyEvent& v) override;

 private:
  TMenuItem* FClient;
};

/// A menu item: a caption ("-" makes a separator), its state, an image of
/// the menu's image list, a shortcut, a click handler or an action, and
/// sub-items it owns.
class TMenuItem : public rtl::TComponent {
  RTL_DECLARE_CLASS(TMenuItem, rtl::TComponent)

 public:
  explicit TMenuItem(rtl::TComponent* owner);
  ~TMenuItem() override;
  void BeforeDestruction() override;

  int GetCount() const { return static_cast<int>(FItems.size()); }
  /// Sub-item by position; EListError out of range.
  TMenuItem* GetItems(int index) const;
  TMenuItem* operator[](int index) const { return GetItems(index); }
  /// Appends a sub-item; an item that has a parent is refused (EMenuError).
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  /// Takes a sub-item out without freeing it.
  void Remove(TMenuItem* item);
  /// Frees the sub-item at a position.
  void Delete(int index);
  /// Frees every sub-item.
  void Clear();
  int IndexOf(const TMenuItem* item) const;
  TMenuItem* GetParent() const { return FParent; }
  /// The menu the item belongs to (through its parents), or nullptr.
  TMenu* GetParentMenu() const;
  /// Position in the parent, -1 without one.
  int GetMenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }
  /// Sub-item whose caption (without "&") matches, ignoring case; nullptr when none.
  TMenuItem* Find(std::string_view caption) const;

  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& v);
  /// True when the caption is "-".
  bool IsLine() const { return FCaption == "-"; }
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool v);
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool v);
  bool GetChecked() const { return FChecked; }
  void SetChecked(bool v);
  const std::string& GetHint() const { return FHint; }
  void SetHint(const std::string& v);
  int GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v);
  int GetHelpContext() const { return FHelpContext; }
  void SetHelpContext(int v) { FHelpContext = v; }
  TShortCut GetShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut v);
  /// "Ctrl+S" for the item's shortcut, "" without one.
  std::string GetShortCutText() const { return ShortCutToText(FShortCut); }
  /// The item's own sub-item images, or else its menu's.
  TCustomImageList* GetImages() const;
  /// Images for the sub-items (nullptr: the menu's).
  TCustomImageList* GetSubMenuImages() const { return FSubMenuImages; }
  void SetSubMenuImages(TCustomImageList* v);

  TBasicAction* GetAction() const;
  void SetAction(TBasicAction* v);
  TMenuActionLink* GetActionLink() const { return FActionLink.get(); }
  void InitiateAction();
  const rtl::TNotifyEvent& GetOnClick() const { return FOnClick; }
  void SetOnClick(const rtl::TNotifyEvent& v) { FOnClick = v; }
  /// Runs OnClick, or the action when the handler is the action's.
  virtual void Click();

  rtl::TNotifyEvent OnChange;

 protected:
  void Notification(rtl::TComponent* component, rtl::TOperation operation) override;
  void Loaded() override;
  virtual void ActionChange(rtl::TObject* sender, bool checkDefaults);
  void DoActionChange(rtl::TObject* sender);
  virtual void MenuChanged();
  void GetChildren(const rtl::TGetChildProc& proc, rtl::TComponent* root) override;
  bool HasParent() const override { return true; }
  rtl::TComponent* GetParentComponent() const override;
  void SetParentComponent(rtl::TComponent* value) override;

 private:
  friend class TMenu;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;  // set on the root item of a menu
  std::string FCaption;
  bool FEnabled = true;
  bool FVisible = true;
  bool FChecked = false;
  std::string FHint;
  int FImageIndex = -1;
  int FHelpContext = 0;
  TShortCut FShortCut = 0;
  TCustomImageList* FSubMenuImages = nullptr;
  std::unique_ptr<TMenuActionLink> FActionLink;
  rtl::TNotifyEvent FOnClick;
};

/// A menu: a root item whose sub-items are the menu's items, and images.
class TMenu : public rtl::TComponent {
  RTL_DECLARE_CLASS(TMenu, rtl::TComponent)

 public:
  explicit TMenu(rtl::TComponent* owner);
  ~TMenu() override;

  /// The root item (owned by the menu); its sub-items are the menu's items.
  TMenuItem* GetItems() const { return FItems; }
  TCustomImageList* GetImages() const { return FImages; }
  void SetImages(TCustomImageList* v);
  /// Depth-first search of the whole tree for the item with that shortcut.
  TMenuItem* FindItem(TShortCut shortCut) const;

 protected:
  void Notification(rtl::TComponent* component, rtl::TOperation operation) override;
  void GetChildren(const rtl::TGetChildProc& proc, rtl::TComponent* root) override;

 private:
  TMenuItem* FItems;
  TCustomImageList* FImages = nullptr;
};

/// The main menu of a form.
class TMainMenu : public TMenu {
  RTL_DECLARE_CLASS(TMainMenu, TMenu)

 public:
  using TMenu::TMenu;
};

/// A menu shown at a point; `Popup` fires `OnPopup` (there is no screen).
class TPopupMenu : public TMenu {
  RTL_DECLARE_CLASS(TPopupMenu, TMenu)

 public:
  using TMenu::TMenu;
  /// Records the point and fires OnPopup.
  virtual void Popup(int x, int y);
  TPoint GetPopupPoint() const { return FPopupPoint; }
  rtl::TComponent* GetPopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(rtl::TComponent* v) { FPopupComponent = v; }
  rtl::TNotifyEvent OnPopup;

 private:
  TPoint FPopupPoint;
  rtl::TComponent* FPopupComponent = nullptr;
};

using rtl::Exception;
/// A menu operation that would break the tree.
RTL_DECLARE_EXCEPTION(EMenuError, Exception);

/// The caption without its "&" accelerator marks ("&&" stays one "&").
std::string StripHotkey(std::string_view caption);

}  // namespace vcl
