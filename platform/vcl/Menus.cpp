/*
 * Builds menus as trees of items: each `TMenu` has a hidden root item, and the real entries hang
 * below it. An item tied to an action first copies the action's properties through `ActionChange`,
 * then follows them through `TMenuActionLink` for as long as its own values match. Changes are
 * told through `MenuChanged`, which calls just that item's `OnChange`. Parents hold raw pointers
 * to their sub-items and free them; `Insert` and `Remove` keep the links in both directions in
 * step. Image lists and actions belong to others and are dropped in `Notification` when freed.
 */
#include "platform/vcl/Menus.h"

#include <algorithm>
#include <cctype>

namespace vcl {

RTL_DEFINE_CLASS(TMenuActionLink, "Menus") {}

// The defaults given here are the values that `ActionChange` takes to mean not set, so the two
// must agree.
RTL_DEFINE_CLASS(TMenuItem, "Menus") {
  c.Prop("Action", &TMenuItem::GetAction, &TMenuItem::SetAction);
  c.Prop("Caption", &TMenuItem::GetCaption, &TMenuItem::SetCaption);
  c.Prop("Checked", &TMenuItem::GetChecked, &TMenuItem::SetChecked).Default(false);
  c.Prop("Enabled", &TMenuItem::GetEnabled, &TMenuItem::SetEnabled).Default(true);
  c.Prop("HelpContext", &TMenuItem::GetHelpContext, &TMenuItem::SetHelpContext).Default(0);
  c.Prop("Hint", &TMenuItem::GetHint, &TMenuItem::SetHint);
  c.Prop("ImageIndex", &TMenuItem::GetImageIndex, &TMenuItem::SetImageIndex).Default(-1);
  c.Prop("ShortCut", [](TMenuItem* m) { return static_cast<int>(m->GetShortCut()); },
         [](TMenuItem* m, int v) { m->SetShortCut(static_cast<TShortCut>(v)); })
      .Default(0);
  c.Prop("SubMenuImages", &TMenuItem::GetSubMenuImages, &TMenuItem::SetSubMenuImages);
  c.Prop("Visible", &TMenuItem::GetVisible, &TMenuItem::SetVisible).Default(true);
  c.Prop("OnClick", &TMenuItem::GetOnClick, &TMenuItem::SetOnClick);
}

RTL_DEFINE_CLASS(TMenu, "Menus") {
  c.Prop("Images", &TMenu::GetImages, &TMenu::SetImages);
}
RTL_DEFINE_CLASS(TMainMenu, "Menus") {}
RTL_DEFINE_CLASS(TPopupMenu, "Menus") {
  c.Prop("OnPopup", [](TPopupMenu* p) { return p->OnPopup; }, [](TPopupMenu* p, const rtl::TNotifyEvent& v) { p->OnPopup = v; });
}

// Drops single ampersands and turns a double one into one: R&&D &List gives R&D List. A lone
// ampersand at the end disappears.
std::string StripHotkey(std::string_view caption) {
  std::string r;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        r += '&';
        ++i;
      }
      continue;
    }
    r += caption[i];
  }
  return r;
}

// ---------------------------------------------------------------------------
// TMenuActionLink.
// ---------------------------------------------------------------------------

TMenuActionLink::TMenuActionLink(TMenuItem* client) : TActionLink(client), FClient(client) {}

// Each test in this group asks whether the item still holds the action's value. If so, the setters
// below pass a new value on; an item whose caption was changed by hand keeps it. The setter has to
// run while the action still has its old value, or the comparison fails. The base test comes
// first, so `CustomAction` is read only after it agrees.
bool TMenuActionLink::IsCaptionLinked() { return TActionLink::IsCaptionLinked() && FClient->GetCaption() == CustomAction()->GetCaption(); }
bool TMenuActionLink::IsCheckedLinked() { return TActionLink::IsCheckedLinked() && FClient->GetChecked() == CustomAction()->GetChecked(); }
bool TMenuActionLink::IsEnabledLinked() { return TActionLink::IsEnabledLinked() && FClient->GetEnabled() == CustomAction()->GetEnabled(); }
bool TMenuActionLink::IsHelpContextLinked() {
  return TActionLink::IsHelpContextLinked() && FClient->GetHelpContext() == CustomAction()->GetHelpContext();
}
bool TMenuActionLink::IsHintLinked() { return TActionLink::IsHintLinked() && FClient->GetHint() == CustomAction()->GetHint(); }
bool TMenuActionLink::IsImageIndexLinked() {
  return TActionLink::IsImageIndexLinked() && FClient->GetImageIndex() == CustomAction()->GetImageIndex();
}
bool TMenuActionLink::IsShortCutLinked() {
  return TActionLink::IsShortCutLinked() && FClient->GetShortCut() == CustomAction()->GetShortCut();
}
bool TMenuActionLink::IsVisibleLinked() { return TActionLink::IsVisibleLinked() && FClient->GetVisible() == CustomAction()->GetVisible(); }
bool TMenuActionLink::IsOnExecuteLinked() { return FAction && FClient->GetOnClick().SameCode(FAction->GetOnExecute()); }

void TMenuActionLink::SetCaption(const std::string& v) { if (IsCaptionLinked()) FClient->SetCaption(v); }
void TMenuActionLink::SetChecked(bool v) { if (IsCheckedLinked()) FClient->SetChecked(v); }
void TMenuActionLink::SetEnabled(bool v) { if (IsEnabledLinked()) FClient->SetEnabled(v); }
void TMenuActionLink::SetHelpContext(int v) { if (IsHelpContextLinked()) FClient->SetHelpContext(v); }
void TMenuActionLink::SetHint(const std::string& v) { if (IsHintLinked()) FClient->SetHint(v); }
void TMenuActionLink::SetImageIndex(int v) { if (IsImageIndexLinked()) FClient->SetImageIndex(v); }
void TMenuActionLink::SetShortCut(TShortCut v) { if (IsShortCutLinked()) FClient->SetShortCut(v); }
void TMenuActionLink::SetVisible(bool v) { if (IsVisibleLinked()) FClient->SetVisible(v); }
void TMenuActionLink::SetOnExecute(const rtl::TNotifyEvent& v) { if (IsOnExecuteLinked()) FClient->SetOnClick(v); }

// ---------------------------------------------------------------------------
// TMenuItem.
// ---------------------------------------------------------------------------

TMenuItem::TMenuItem(rtl::TComponent* owner) : rtl::TComponent(owner) {}

TMenuItem::~TMenuItem() {
  // Sub-items go with their parent, whoever owns them.
  while (!FItems.empty()) {
    TMenuItem* i = FItems.back();
    // Detaching before freeing keeps the child from changing `FItems` itself while it is
    // destroyed.
    Remove(i);
    i->Free();
  }
  if (FParent) {
    auto& v = FParent->FItems;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    FParent = nullptr;
  }
}

// Lets go of the action and the parent while the item is still whole, before its destructor runs.
void TMenuItem::BeforeDestruction() {
  inherited::BeforeDestruction();
  SetAction(nullptr);
  if (FParent) FParent->Remove(this);
}

TMenuItem* TMenuItem::GetItems(int index) const {
  if (index < 0 || index >= GetCount())
    throw rtl::EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FItems[static_cast<size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) { Insert(GetCount(), item); }

// All checks come before the first change. An item must leave its old parent before it is inserted
// elsewhere, and the walk up the parents refuses a cycle, which would make `GetParentMenu` loop
// for ever. An index equal to the count appends.
void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item) throw EMenuError("Cannot insert a nil menu item");
  if (item->FParent) throw EMenuError("Menu inserted twice");
  for (const TMenuItem* p = this; p; p = p->FParent)
    if (p == item) throw EMenuError("A menu item cannot hold itself");
  if (index < 0 || index > GetCount()) throw rtl::EListError("List index out of bounds (" + std::to_string(index) + ")");
  FItems.insert(FItems.begin() + index, item);
  item->FParent = this;
  MenuChanged();
}

// Only detaches the item and does not free it; `Delete` does both.
void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(FItems.begin(), FItems.end(), item);
  if (it == FItems.end()) throw EMenuError("Sub-menu is not in menu");
  FItems.erase(it);
  item->FParent = nullptr;
  MenuChanged();
}

void TMenuItem::Delete(int index) {
  TMenuItem* i = GetItems(index);
  Remove(i);
  i->Free();
}

void TMenuItem::Clear() {
  while (!FItems.empty()) Delete(GetCount() - 1);
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(FItems.begin(), FItems.end(), item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

// The root carries the menu pointer, set in the `TMenu` constructor, so a tree not held by a menu
// gives null.
TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* i = this;
  while (i->FParent) i = i->FParent;
  return i->FMenu;
}

// Searches direct sub-items only, ignoring case and hotkey marks, so open finds &Open. The first
// match wins.
TMenuItem* TMenuItem::Find(std::string_view caption) const {
  const std::string want = StripHotkey(caption);
  for (TMenuItem* i : FItems) {
    const std::string have = StripHotkey(i->FCaption);
    if (have.size() == want.size() && std::equal(have.begin(), have.end(), want.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return i;
  }
  return nullptr;
}

void TMenuItem::MenuChanged() {
  if (OnChange) OnChange(this);
}

void TMenuItem::SetCaption(const std::string& v) {
  if (v == FCaption) return;
  FCaption = v;
  MenuChanged();
}

void TMenuItem::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  MenuChanged();
}

void TMenuItem::SetVisible(bool v) {
  if (v == FVisible) return;
  FVisible = v;
  MenuChanged();
}

void TMenuItem::SetChecked(bool v) {
  if (v == FChecked) return;
  FChecked = v;
  MenuChanged();
}

void TMenuItem::SetHint(const std::string& v) { FHint = v; }

void TMenuItem::SetImageIndex(int v) {
  if (v == FImageIndex) return;
  FImageIndex = v;
  MenuChanged();
}

void TMenuItem::SetShortCut(TShortCut v) {
  if (v == FShortCut) return;
  FShortCut = v;
  MenuChanged();
}

// Starts at the parent because an item's own `SubMenuImages` serve its sub-items, not itself. The
// nearest list upwards wins over the menu's.
TCustomImageList* TMenuItem::GetImages() const {
  for (const TMenuItem* p = FParent; p; p = p->FParent)
    if (p->FSubMenuImages) return p->FSubMenuImages;
  TMenu* m = GetParentMenu();
  return m ? m->GetImages() : nullptr;
}

void TMenuItem::SetSubMenuImages(TCustomImageList* v) {
  if (v == FSubMenuImages) return;
  if (FSubMenuImages) FSubMenuImages->RemoveFreeNotification(this);
  FSubMenuImages = v;
  // Asks to be told when the list is freed, so that `Notification` can clear the pointer.
  if (v) v->FreeNotification(this);
  MenuChanged();
}

TBasicAction* TMenuItem::GetAction() const { return FActionLink ? FActionLink->GetAction() : nullptr; }

void TMenuItem::SetAction(TBasicAction* v) {
  TBasicAction* old = GetAction();
  if (v == old) return;
  if (old) old->RemoveFreeNotification(this);
  // Dropping the link does not reset the properties taken from the action.
  if (!v) {
    FActionLink.reset();
    return;
  }
  if (!FActionLink) FActionLink = std::make_unique<TMenuActionLink>(this);
  FActionLink->SetAction(v);
  FActionLink->OnChange = rtl::TNotifyEvent(this, &TMenuItem::DoActionChange);
  // While the action is still loading, the item keeps the values it already has and takes over
  // only those at their defaults.
  ActionChange(v, v->IsLoading());
  v->FreeNotification(this);
}

void TMenuItem::DoActionChange(rtl::TObject* sender) {
  if (sender && sender == GetAction()) ActionChange(sender, false);
}

// With `checkDefaults` true, only properties still at their default are filled from the action: an
// item loaded with the caption Quit keeps it although the action says Exit, while its help context
// 0 is replaced. With false, everything listed is copied. From an action that is not a
// `TCustomAction` nothing is copied.
void TMenuItem::ActionChange(rtl::TObject* sender, bool checkDefaults) {
  auto* a = dynamic_cast<TCustomAction*>(sender);
  if (!a) return;
  if (!checkDefaults || FCaption.empty()) SetCaption(a->GetCaption());
  if (!checkDefaults || !FChecked) SetChecked(a->GetChecked());
  if (!checkDefaults || FEnabled) SetEnabled(a->GetEnabled());
  if (!checkDefaults || FHelpContext == 0) SetHelpContext(a->GetHelpContext());
  if (!checkDefaults || FHint.empty()) SetHint(a->GetHint());
  if (!checkDefaults || FImageIndex == -1) SetImageIndex(a->GetImageIndex());
  if (!checkDefaults || FShortCut == 0) SetShortCut(a->GetShortCut());
  if (!checkDefaults || FVisible) SetVisible(a->GetVisible());
  if (!checkDefaults || !FOnClick) SetOnClick(a->GetOnExecute());
}

void TMenuItem::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

void TMenuItem::Click() {
  if (!FEnabled) return;
  TBasicAction* a = GetAction();
  // The item's own handler wins when it differs from the action's. `ActionChange` can copy the
  // action's handler into `FOnClick`; the two are then the same, this test fails and the click
  // goes through the link. At design time the link is not executed, and a handler, if set, is
  // called directly.
  if (FOnClick && a && !FOnClick.SameCode(a->GetOnExecute())) {
    FOnClick(this);
  } else if (!IsDesigning() && FActionLink) {
    FActionLink->Execute(this);
  } else if (FOnClick) {
    FOnClick(this);
  }
}

void TMenuItem::Notification(rtl::TComponent* component, rtl::TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != rtl::opRemove || !component) return;
  if (component == GetAction()) FActionLink.reset();
  if (component == FSubMenuImages) FSubMenuImages = nullptr;
}

void TMenuItem::Loaded() {
  inherited::Loaded();
  // By now the item's own properties have been read, so values that differ from the defaults win
  // over the action's.
  if (TBasicAction* a = GetAction()) ActionChange(a, true);
}

void TMenuItem::GetChildren(const rtl::TGetChildProc& proc, rtl::TComponent*) {
  for (TMenuItem* i : FItems) proc(i);
}

// Hides the root: a top-level item reports the menu itself as its parent, and `SetParentComponent`
// turns a menu back into its root.
rtl::TComponent* TMenuItem::GetParentComponent() const {
  if (FParent && FParent->FMenu) return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(rtl::TComponent* value) {
  // `Insert` refuses an item that has a parent, so it is detached first; a null parent leaves it
  // detached.
  if (FParent) FParent->Remove(this);
  if (!value) return;
  if (auto* m = dynamic_cast<TMenu*>(value))
    m->GetItems()->Add(this);
  else if (auto* i = dynamic_cast<TMenuItem*>(value))
    i->Add(this);
  else
    throw EMenuError("A menu item's parent must be a menu or a menu item");
}

// ---------------------------------------------------------------------------
// TMenu.
// ---------------------------------------------------------------------------

TMenu::TMenu(rtl::TComponent* owner) : rtl::TComponent(owner) {
  // The root is owned by the menu and has no parent item; `GetChildren` passes on its sub-items
  // but not the root itself.
  FItems = rtl::Create<TMenuItem>(this);
  FItems->FMenu = this;
}

TMenu::~TMenu() {
  if (FImages) FImages->RemoveFreeNotification(this);
}

void TMenu::SetImages(TCustomImageList* v) {
  if (v == FImages) return;
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = v;
  if (v) v->FreeNotification(this);
}

void TMenu::Notification(rtl::TComponent* component, rtl::TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == rtl::opRemove && component == FImages) FImages = nullptr;
}

void TMenu::GetChildren(const rtl::TGetChildProc& proc, rtl::TComponent*) {
  for (int i = 0; i < FItems->GetCount(); ++i) proc(FItems->GetItems(i));
}

// Searches depth first with a stack. Sub-items are pushed last to first so that they are popped in
// menu order: File with Open and Save, then Edit, is visited as File, Open, Save, Edit. Zero means
// no shortcut and would match the first item without one. Disabled and hidden items are found too;
// `Click` tests the enabled state.
TMenuItem* TMenu::FindItem(TShortCut shortCut) const {
  if (shortCut == 0) return nullptr;
  std::vector<TMenuItem*> stack{FItems};
  while (!stack.empty()) {
    TMenuItem* i = stack.back();
    stack.pop_back();
    if (i != FItems && i->GetShortCut() == shortCut) return i;
    for (int k = i->GetCount() - 1; k >= 0; --k) stack.push_back(i->GetItems(k));
  }
  return nullptr;
}

// The point is stored before the event, so it is already set when a handler runs.
void TPopupMenu::Popup(int x, int y) {
  FPopupPoint = {x, y};
  if (OnPopup) OnPopup(this);
}

}  // namespace vcl
