/*
 * Implements actions: commands that hold a caption, checked state, shortcut and similar values
 * once and pass changes on to clients through link objects. A link registers with its action, and
 * each side cuts the tie in its destructor, so either may die first. A property setter hands the
 * new value to the links, stores it, then raises the change event. Execution runs from the link to
 * the action, which offers itself to its action list first and falls back to its own handler. The
 * last part turns shortcuts into text and back.
 */
#include "platform/vcl/ActnList.h"

#include <algorithm>
#include <cctype>

namespace vcl {

RTL_DEFINE_CLASS(TBasicActionLink, "ActnList") {}
RTL_DEFINE_CLASS(TActionLink, "ActnList") {}

RTL_DEFINE_CLASS(TBasicAction, "ActnList") {
  c.Prop("OnExecute", &TBasicAction::GetOnExecute, &TBasicAction::SetOnExecute);
  c.Prop("OnUpdate", &TBasicAction::GetOnUpdate, &TBasicAction::SetOnUpdate);
}
RTL_DEFINE_CLASS(TContainedAction, "ActnList") {
  c.Prop("Category", &TContainedAction::GetCategory, &TContainedAction::SetCategory);
}
RTL_DEFINE_CLASS(TCustomAction, "ActnList") {}
// Setters such as SetCaption are inherited from TCustomAction, which registers no properties
// itself; this class publishes them.
RTL_DEFINE_CLASS(TAction, "ActnList") {
  c.Prop("AutoCheck", &TAction::GetAutoCheck, &TAction::SetAutoCheck).Default(false);
  c.Prop("Caption", &TAction::GetCaption, &TAction::SetCaption);
  c.Prop("Checked", &TAction::GetChecked, &TAction::SetChecked).Default(false);
  c.Prop("Enabled", &TAction::GetEnabled, &TAction::SetEnabled).Default(true);
  c.Prop("GroupIndex", &TAction::GetGroupIndex, &TAction::SetGroupIndex).Default(0);
  c.Prop("HelpContext", &TAction::GetHelpContext, &TAction::SetHelpContext).Default(0);
  c.Prop("Hint", &TAction::GetHint, &TAction::SetHint);
  c.Prop("ImageIndex", &TAction::GetImageIndex, &TAction::SetImageIndex).Default(-1);
  // The property travels as an int, so both accessors cast between int and TShortCut.
  c.Prop("ShortCut", [](TAction* a) { return static_cast<int>(a->GetShortCut()); },
         [](TAction* a, int v) { a->SetShortCut(static_cast<TShortCut>(v)); })
      .Default(0);
  c.Prop("Visible", &TAction::GetVisible, &TAction::SetVisible).Default(true);
}
RTL_DEFINE_CLASS(TCustomActionList, "ActnList") {}
RTL_DEFINE_CLASS(TActionList, "ActnList") {
  c.Prop("Images", &TActionList::GetImages, &TActionList::SetImages);
}

// ---------------------------------------------------------------------------
// TBasicActionLink.
// ---------------------------------------------------------------------------

TBasicActionLink::TBasicActionLink(rtl::TObject* client) { AssignClient(client); }

// FAction is null here if the action died first, because its destructor clears the pointer in each
// registered link.
TBasicActionLink::~TBasicActionLink() {
  if (FAction) FAction->UnRegisterChanges(this);
}

// The base link keeps no client. The constructor's call always lands here, even for a subclass
// with its own version, since the derived part does not exist yet at that point; such a subclass
// has to store its client in its own constructor.
void TBasicActionLink::AssignClient(rtl::TObject*) {}

// Leaves the old action before joining the new one, so a link is registered with at most one
// action. Null detaches the link. No property values are pushed to the client here.
void TBasicActionLink::SetAction(TBasicAction* value) {
  if (value == FAction) return;
  if (FAction) FAction->UnRegisterChanges(this);
  FAction = value;
  if (value) value->RegisterChanges(this);
}

// Makes the component known to the action only for the duration of the call, so handlers can ask
// which client triggered it. Returns false without an action, otherwise whatever the action's
// Execute reports.
bool TBasicActionLink::Execute(rtl::TComponent* component) {
  if (!FAction) return false;
  FAction->SetActionComponent(component);
  // A destructor does the reset so that the component is also cleared when a handler throws.
  struct Reset {
    TBasicAction* A;
    ~Reset() { A->SetActionComponent(nullptr); }
  };
  // The handler may free the component, never the action while it runs.
  Reset reset{FAction};
  return FAction->Execute();
}

bool TBasicActionLink::Update() { return FAction && FAction->Update(); }

void TBasicActionLink::Change() {
  if (OnChange) OnChange(FAction);
}

bool TBasicActionLink::IsOnExecuteLinked() { return true; }
void TBasicActionLink::SetOnExecute(const rtl::TNotifyEvent&) {}

// ---------------------------------------------------------------------------
// TBasicAction.
// ---------------------------------------------------------------------------

TBasicAction::TBasicAction(rtl::TComponent* owner) : rtl::TComponent(owner) {}

// Nulling FAction directly, rather than through SetAction, keeps the links from calling
// UnRegisterChanges and altering FClients during the loop.
TBasicAction::~TBasicAction() {
  // Clients keep their link objects; they must not call back into us.
  for (TBasicActionLink* l : FClients) l->FAction = nullptr;
  FClients.clear();
}

// The result says whether a handler was assigned and ran, not whether it achieved anything.
// TContainedAction and the links pass this result on to their callers.
bool TBasicAction::Execute() {
  if (!FOnExecute) return false;
  FOnExecute(this);
  return true;
}

bool TBasicAction::Update() {
  if (!FOnUpdate) return false;
  FOnUpdate(this);
  return true;
}

// The free notification makes the component report its own destruction, and Notification then
// drops the pointer. The old component is released first, so only the current one is watched on
// this account.
void TBasicAction::SetActionComponent(rtl::TComponent* v) {
  if (v == FActionComponent) return;
  if (FActionComponent) FActionComponent->RemoveFreeNotification(this);
  FActionComponent = v;
  if (v) v->FreeNotification(this);
}

void TBasicAction::SetOnExecute(const rtl::TNotifyEvent& v) {
  if (v.Method() == FOnExecute.Method() && v.Assigned() == FOnExecute.Assigned()) return;
  // Walks a copy of the list, because a link may register or unregister while it handles the call,
  // which would invalidate iterators into FClients. FOnExecute still holds the old handler while
  // the links run.
  for (TBasicActionLink* l : std::vector<TBasicActionLink*>(FClients)) l->SetOnExecute(v);
  FOnExecute = v;
  Change();
}

// A link already in the list is not added again, so each change reaches it once.
void TBasicAction::RegisterChanges(TBasicActionLink* link) {
  if (std::find(FClients.begin(), FClients.end(), link) == FClients.end()) FClients.push_back(link);
}

// Removing a link that is not registered does nothing.
void TBasicAction::UnRegisterChanges(TBasicActionLink* link) {
  FClients.erase(std::remove(FClients.begin(), FClients.end(), link), FClients.end());
}

void TBasicAction::Change() {
  if (OnChange) OnChange(this);
}

void TBasicAction::Notification(rtl::TComponent* component, rtl::TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == rtl::opRemove && component == FActionComponent) FActionComponent = nullptr;
}

// ---------------------------------------------------------------------------
// TContainedAction.
// ---------------------------------------------------------------------------

TContainedAction::~TContainedAction() { SetActionList(nullptr); }

// Moves the action between lists; null just takes it out, which is how the destructor uses it. The
// old list raises its change event while FActionList still points to it, though the action is
// already gone from its FActions. In the new list the action goes to the end.
void TContainedAction::SetActionList(TCustomActionList* list) {
  if (list == FActionList) return;
  if (FActionList) {
    auto& v = FActionList->FActions;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    FActionList->Change();
  }
  FActionList = list;
  if (list) {
    list->FActions.push_back(this);
    list->Change();
  }
}

int TContainedAction::GetIndex() const { return FActionList ? FActionList->IndexOf(this) : -1; }

// The list's handler comes first. If it sets its handled flag, the action's own OnExecute does not
// run; otherwise the base version calls it. Update follows the same order.
bool TContainedAction::Execute() {
  if (FActionList && FActionList->ExecuteAction(this)) return true;
  return TBasicAction::Execute();
}

bool TContainedAction::Update() {
  if (FActionList && FActionList->UpdateAction(this)) return true;
  return TBasicAction::Update();
}

// ---------------------------------------------------------------------------
// TCustomAction: each setter first offers the value to the clients (whose
// links compare it with the action's current value), then stores it.
// ---------------------------------------------------------------------------

TCustomAction::TCustomAction(rtl::TComponent* owner) : TContainedAction(owner) {}

namespace {
// Calls f for each client link that is a TActionLink and skips plain TBasicActionLink objects,
// which lack the property setters. The copy lets links register or unregister during the walk.
template <class F>
void ForLinks(const std::vector<TBasicActionLink*>& clients, F f) {
  for (TBasicActionLink* l : std::vector<TBasicActionLink*>(clients))
    if (auto* al = dynamic_cast<TActionLink*>(l)) f(al);
}
}  // namespace

void TCustomAction::SetCaption(const std::string& v) {
  if (v == FCaption) return;
  ForLinks(FClients, [&](TActionLink* l) { l->SetCaption(v); });
  FCaption = v;
  Change();
}

// FChecking blocks re-entry: a client that reacts to the new state by setting Checked on this
// action again is ignored until the outer call ends. The guard clears the flag on every exit,
// including an exception.
void TCustomAction::SetChecked(bool v) {
  if (v == FChecked || FChecking) return;
  FChecking = true;
  struct Done {
    bool& F;
    ~Done() { F = false; }
  } done{FChecking};
  ForLinks(FClients, [&](TActionLink* l) { l->SetChecked(v); });
  FChecked = v;
  // Positive group indexes act like radio buttons within one action list. If A and B both have
  // GroupIndex 3 and A is checked, checking B stores B's state and then calls A.SetChecked(false).
  // That nested call has v false, so it skips this block and the recursion stops there. Index 0
  // means no group.
  if (v && FGroupIndex > 0 && GetActionList()) {
    for (int i = 0; i < GetActionList()->GetActionCount(); ++i) {
      auto* other = dynamic_cast<TCustomAction*>(GetActionList()->GetAction(i));
      if (other && other != this && other->FGroupIndex == FGroupIndex) other->SetChecked(false);
    }
  }
  Change();
}

void TCustomAction::SetEnabled(bool v) {
  if (v == FEnabled) return;
  ForLinks(FClients, [&](TActionLink* l) { l->SetEnabled(v); });
  FEnabled = v;
  Change();
}

void TCustomAction::SetGroupIndex(int v) {
  if (v == FGroupIndex) return;
  ForLinks(FClients, [&](TActionLink* l) { l->SetGroupIndex(v); });
  FGroupIndex = v;
  Change();
}

void TCustomAction::SetHelpContext(int v) {
  if (v == FHelpContext) return;
  ForLinks(FClients, [&](TActionLink* l) { l->SetHelpContext(v); });
  FHelpContext = v;
  Change();
}

void TCustomAction::SetHint(const std::string& v) {
  if (v == FHint) return;
  ForLinks(FClients, [&](TActionLink* l) { l->SetHint(v); });
  FHint = v;
  Change();
}

void TCustomAction::SetImageIndex(int v) {
  if (v == FImageIndex) return;
  ForLinks(FClients, [&](TActionLink* l) { l->SetImageIndex(v); });
  FImageIndex = v;
  Change();
}

void TCustomAction::SetShortCut(TShortCut v) {
  if (v == FShortCut) return;
  ForLinks(FClients, [&](TActionLink* l) { l->SetShortCut(v); });
  FShortCut = v;
  Change();
}

void TCustomAction::SetVisible(bool v) {
  if (v == FVisible) return;
  ForLinks(FClients, [&](TActionLink* l) { l->SetVisible(v); });
  FVisible = v;
  Change();
}

TCustomImageList* TCustomAction::GetImages() const { return GetActionList() ? GetActionList()->GetImages() : nullptr; }

// The toggle comes before the handlers, so OnExecute already sees the new Checked value: an
// unchecked AutoCheck action reads as checked there. A disabled action neither toggles nor runs a
// handler, and returns false.
bool TCustomAction::Execute() {
  if (FAutoCheck && FEnabled) SetChecked(!FChecked);
  return FEnabled && TContainedAction::Execute();
}

// ---------------------------------------------------------------------------
// TActionLink.
// ---------------------------------------------------------------------------

TCustomAction* TActionLink::CustomAction() const { return dynamic_cast<TCustomAction*>(FAction); }
// The cast in CustomAction gives null both without an action and for an action that is not a
// TCustomAction, so this and the tests below are false in either case. They look only at the
// action's type and compare no values.
bool TActionLink::IsCaptionLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsCheckedLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsEnabledLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsGroupIndexLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsHelpContextLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsHelpLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsHintLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsImageIndexLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsShortCutLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsVisibleLinked() { return CustomAction() != nullptr; }

// ---------------------------------------------------------------------------
// TCustomActionList.
// ---------------------------------------------------------------------------

TCustomActionList::TCustomActionList(rtl::TComponent* owner) : rtl::TComponent(owner) {}

// Actions outlive the list here: they are detached, not deleted. Clearing their pointers directly
// avoids SetActionList, which would edit FActions and raise change events on a list that is being
// destroyed.
TCustomActionList::~TCustomActionList() {
  for (TContainedAction* a : std::vector<TContainedAction*>(FActions)) a->FActionList = nullptr;
  FActions.clear();
  if (FImages) FImages->RemoveFreeNotification(this);
}

// Raises EListError for an index outside 0..count-1, whereas IndexOf reports an unknown action as
// -1.
TContainedAction* TCustomActionList::GetAction(int index) const {
  if (index < 0 || index >= GetActionCount())
    throw rtl::EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FActions[static_cast<size_t>(index)];
}

int TCustomActionList::IndexOf(const TContainedAction* action) const {
  auto it = std::find(FActions.begin(), FActions.end(), action);
  return it == FActions.end() ? -1 : static_cast<int>(it - FActions.begin());
}

void TCustomActionList::SetImages(TCustomImageList* v) {
  if (v == FImages) return;
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = v;
  if (v) v->FreeNotification(this);
  Change();
}

void TCustomActionList::Notification(rtl::TComponent* component, rtl::TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != rtl::opRemove) return;
  // The image list is already being destroyed, so the pointer is just dropped, without
  // RemoveFreeNotification. Change still tells listeners that the images are gone.
  if (component == FImages) {
    FImages = nullptr;
    Change();
  }
}

void TCustomActionList::Change() {
  if (OnChange) OnChange(this);
}

// The handler reports through the handled flag, which starts false. With no handler assigned the
// result stays false, and the action goes on to its own event.
bool TCustomActionList::ExecuteAction(TBasicAction* action) {
  bool handled = false;
  if (OnExecute) OnExecute(action, handled);
  return handled;
}

bool TCustomActionList::UpdateAction(TBasicAction* action) {
  bool handled = false;
  if (OnUpdate) OnUpdate(action, handled);
  return handled;
}

// ---------------------------------------------------------------------------
// Shortcut texts.
// ---------------------------------------------------------------------------

namespace {

struct KeyName {
  std::uint16_t Key;
  const char* Name;
};

constexpr KeyName kKeyNames[] = {{8, "BkSp"},   {9, "Tab"},    {13, "Enter"}, {27, "Esc"},  {32, "Space"},
                                 {33, "PgUp"},  {34, "PgDn"},  {35, "End"},   {36, "Home"}, {37, "Left"},
                                 {38, "Up"},    {39, "Right"}, {40, "Down"},  {45, "Ins"},  {46, "Del"}};

// Returns the display name of a key code, or an empty string if it has none. Digits and capital
// letters are their own character codes; 0x70..0x87 become F1..F24, so 0x74 gives 0x74 - 0x70 + 1
// = 5, "F5".
std::string KeyText(std::uint16_t key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  if (key >= 0x70 && key <= 0x87) return "F" + std::to_string(key - 0x70 + 1);
  for (const auto& k : kKeyNames)
    if (k.Key == key) return k.Name;
  return {};
}

// Compares without regard to case, byte by byte. The casts matter because std::toupper is
// undefined for negative char values other than EOF.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

// The low 13 bits hold the key and the modifiers are tested as separate flags. A key without a
// name gives an empty text even when modifiers are set. The prefixes come out in the fixed order
// Shift, Ctrl, Alt.
std::string ShortCutToText(TShortCut sc) {
  std::string key = KeyText(sc & 0x1FFF);
  if (key.empty()) return {};
  std::string r;
  if (sc & scShift) r += "Shift+";
  if (sc & scCtrl) r += "Ctrl+";
  if (sc & scAlt) r += "Alt+";
  return r + key;
}

// Accepts modifiers in any order and any case, and returns 0 for an unknown modifier or key.
// "ctrl+shift+f5" strips "ctrl", then "shift", and leaves "f5" for the key search, which matches
// code 0x74.
TShortCut TextToShortCut(std::string_view text) {
  TShortCut mods = 0;
  for (;;) {
    auto plus = text.find('+');
    // A plus sign at the very end is not a separator; it stays in the text as part of the key
    // name.
    if (plus == std::string_view::npos || plus + 1 == text.size()) break;
    std::string_view m = text.substr(0, plus);
    if (SameText(m, "Shift")) mods |= scShift;
    else if (SameText(m, "Ctrl")) mods |= scCtrl;
    else if (SameText(m, "Alt")) mods |= scAlt;
    else return 0;
    text.remove_prefix(plus + 1);
  }
  // Reverses KeyText by trying each code from 1 to 255, so both directions share one set of names.
  // Codes without a name are skipped, which keeps an empty text from matching.
  for (std::uint16_t k = 1; k < 0x100; ++k) {
    std::string name = KeyText(k);
    if (!name.empty() && SameText(name, text)) return ShortCut(k, mods);
  }
  return 0;
}

}  // namespace vcl
