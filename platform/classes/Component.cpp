#include "platform/classes/Component.h"

#include <algorithm>

#include "platform/classes/CaseFold.h"
#include "platform/classes/Lists.h"

namespace rtl {

// ---------------------------------------------------------------------------
// TPersistent
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TPersistent, "Classes") {}
RTL_DEFINE_CLASS(TInterfacedPersistent, "Classes") {}

void TPersistent::Assign(TPersistent* source) {
  if (source) source->AssignTo(this);
  else AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* dest) { dest->AssignError(this); }

void TPersistent::DefineProperties(TFiler*) {}

void TPersistent::AssignError(TPersistent* source) {
  std::string sourceName = source ? source->ClassName() : std::string("nil");
  throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

std::string TPersistent::GetNamePath() const {
  std::string result = ClassName();
  if (TPersistent* owner = GetOwner()) {
    std::string path = owner->GetNamePath();
    if (!path.empty()) result = path + "." + result;
  }
  return result;
}

void CopyPublishedProps(TObject* source, TObject* dest, bool copyMethods) {
  if (!source || !dest) return;
  for (const TPropInfo* dp : GetPropList(dest->ClassType())) {
    if (!dp->HasSetter()) continue;
    const TPropInfo* sp = GetPropInfo(source, dp->Name);
    if (!sp) continue;
    switch (dp->Kind) {
      case tkMethod:
        if (copyMethods) SetMethodProp(dest, *dp, GetMethodProp(source, *sp));
        break;
      case tkEnumeration:
        if (sp->Kind == tkEnumeration) SetEnumProp(dest, *dp, GetEnumProp(source, *sp));
        else SetPropValue(dest, *dp, GetPropValue(source, *sp));
        break;
      case tkSet:
        if (sp->Kind == tkSet) SetSetProp(dest, *dp, GetSetProp(source, *sp));
        else SetPropValue(dest, *dp, GetPropValue(source, *sp));
        break;
      default: SetPropValue(dest, *dp, GetPropValue(source, *sp));
    }
  }
}

// ---------------------------------------------------------------------------
// TComponent
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TComponent, "Classes") {
  c.Prop("Name", &TComponent::GetName, &TComponent::SetName).Stored(false);
  c.Prop("Tag", &TComponent::GetTag, &TComponent::SetTag).Default(0);
}

TComponent* TClassInfo::CreateComponent(TComponent* owner) const {
  return Construct<TComponent, TComponent*>(owner);
}

bool IsValidIdent(std::string_view ident) {
  if (ident.empty()) return false;
  auto alpha = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_'; };
  if (!alpha(ident[0])) return false;
  for (char ch : ident)
    if (!alpha(ch) && !(ch >= '0' && ch <= '9')) return false;
  return true;
}

TComponent::TComponent(TComponent* owner) {
  if (owner) {
    // The owner hears of the new component once it is whole (AfterConstruction).
    FInsertPending = true;
    owner->InsertComponent(this);
  }
}

TComponent::~TComponent() {
  Destroying();
  // Tell everyone who asked to be told; the link is cut even when a receiver
  // forgets to pass the notification on, so nobody keeps a dangling pointer.
  while (!FFreeNotifies.empty()) {
    TComponent* other = FFreeNotifies.back();
    other->Notification(this, opRemove);
    RemoveNotification(other);
    other->RemoveNotification(this);
  }
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::AfterConstruction() {
  if (FInsertPending) {
    FInsertPending = false;
    UpdateHearing();
    if (FOwner) FOwner->Notification(this, opInsert);
  }
}

void TComponent::BeforeDestruction() {
  if (!FComponentState.Contains(csDestroying)) Destroying();
}

void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* instance = FComponents.back();
    if (instance->FComponentState.Contains(csFreeNotification)) RemoveComponent(instance);
    else Remove(instance);
    instance->Free();
  }
}

void TComponent::SetName(const std::string& newName) {
  if (FName == newName) return;
  if (!newName.empty() && !IsValidIdent(newName))
    throw EComponentError("'" + newName + "' is not a valid component name");
  if (FOwner) FOwner->ValidateRename(this, FName, newName);
  else ValidateRename(nullptr, FName, newName);
  ChangeName(newName);
}

void TComponent::ValidateRename(TComponent* component, const std::string& curName, const std::string& newName) {
  if (component && !SameFolded(curName, newName) && component->FOwner == this) {
    TComponent* found = FindComponent(newName);
    if (found && found != component) throw EComponentError("A component named " + newName + " already exists");
  }
}

void TComponent::ValidateContainer(TComponent* component) { component->ValidateInsert(this); }

void TComponent::ValidateInsert(TComponent*) {}

TComponent* TComponent::GetComponents(int index) const {
  if (index < 0 || index >= GetComponentCount())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FComponents[static_cast<std::size_t>(index)];
}

int TComponent::GetComponentIndex() const {
  if (!FOwner) return -1;
  auto& list = FOwner->FComponents;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TComponent::SetComponentIndex(int value) {
  if (!FOwner) return;
  int cur = GetComponentIndex();
  if (cur < 0) return;
  auto& list = FOwner->FComponents;
  value = std::clamp(value, 0, static_cast<int>(list.size()) - 1);
  if (value == cur) return;
  list.erase(list.begin() + cur);
  list.insert(list.begin() + value, this);
}

// The named owned components in an open-addressing table (linear probing,
// at most half full) filed under FNameHash: a form of a thousand controls
// checks each new name against the others in constant time. Beside it, the
// owned components that took part in a free-notification link.
struct TComponent::TOwnedIndex {
  std::vector<TComponent*> Slots;  // a power of two long, or empty
  std::size_t Count = 0;
  std::vector<TComponent*> Linked;

  std::size_t Home(std::uint32_t hash) const { return (hash ^ (hash >> 16)) & (Slots.size() - 1); }

  void Add(TComponent* c) {
    if ((Count + 1) * 2 > Slots.size()) Grow();
    std::size_t i = Home(c->FNameHash);
    while (Slots[i]) i = (i + 1) & (Slots.size() - 1);
    Slots[i] = c;
    ++Count;
  }

  void Erase(TComponent* c) {
    const std::size_t mask = Slots.size() - 1;
    std::size_t i = Home(c->FNameHash);
    while (Slots[i] != c) {
      if (!Slots[i]) return;
      i = (i + 1) & mask;
    }
    Slots[i] = nullptr;
    --Count;
    // Close the gap: a later entry of the run moves back into it unless its
    // home lies after the gap (cyclically), where a probe would still start.
    for (std::size_t j = (i + 1) & mask; Slots[j]; j = (j + 1) & mask) {
      const std::size_t home = Home(Slots[j]->FNameHash);
      const bool reachable = i < j ? (home > i && home <= j) : (home > i || home <= j);
      if (reachable) continue;
      Slots[i] = Slots[j];
      Slots[j] = nullptr;
      i = j;
    }
  }

  /// Calls `f` with each component filed under `hash` until it returns true.
  template <class F>
  void ForEach(std::uint32_t hash, F&& f) const {
    if (Slots.empty()) return;
    for (std::size_t i = Home(hash); Slots[i]; i = (i + 1) & (Slots.size() - 1))
      if (Slots[i]->FNameHash == hash && f(Slots[i])) return;
  }

 private:
  void Grow() {
    std::vector<TComponent*> old(std::max<std::size_t>(16, Slots.size() * 2), nullptr);
    old.swap(Slots);
    Count = 0;
    for (TComponent* c : old)
      if (c) Add(c);
  }
};

TComponent::TOwnedIndex& TComponent::Index() {
  if (!FIndex) FIndex = std::make_unique<TOwnedIndex>();
  return *FIndex;
}

void TComponent::ChangeName(const std::string& newName) {
  if (FOwner && !FName.empty()) FOwner->FIndex->Erase(this);
  FName = newName;
  FNameHash = FoldedHash(FName);
  if (FOwner && !FName.empty()) FOwner->Index().Add(this);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty() || !FIndex) return nullptr;
  TComponent* found = nullptr;
  bool twice = false;
  FIndex->ForEach(FoldedHash(name), [&](TComponent* c) {
    if (!SameFolded(c->FName, name)) return false;
    twice = found != nullptr;
    found = c;
    return twice;
  });
  if (!twice) return found;
  // Names that a subclass let clash: the first in the list wins.
  for (TComponent* c : FComponents)
    if (SameFolded(c->FName, name)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  component->ValidateContainer(this);
  ValidateRename(component, std::string(), component->FName);
  Insert(component);
  component->UpdateHearing();
  if (FComponentState.Contains(csDesigning)) component->SetDesigning(true);
  // A component still in its constructor is announced by AfterConstruction.
  if (!component->FInsertPending) Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  ValidateRename(component, component->FName, std::string());
  if (component->FInsertPending) component->FInsertPending = false;
  Notification(component, opRemove);
  Remove(component);
}

void TComponent::Insert(TComponent* component) {
  FComponents.push_back(component);
  component->FOwner = this;
  if (!component->FName.empty()) Index().Add(component);
  if (component->FLinked) Index().Linked.push_back(component);
  // Heard until it is whole and says otherwise (UpdateHearing).
  component->FHears = true;
  ++FHearing;
  UpdateHearing();
}

void TComponent::Remove(TComponent* component) {
  // An owner's teardown removes its components last first.
  EraseLastOf(FComponents, component);
  if (!component->FName.empty()) FIndex->Erase(component);
  if (component->FLinked) EraseLastOf(FIndex->Linked, component);
  component->FOwner = nullptr;
  if (component->FHears) --FHearing;
  component->FHears = false;
  UpdateHearing();
}

void TComponent::SetIgnoresInserts(bool value) {
  FIgnoresInserts = value;
  UpdateHearing();
}

void TComponent::UpdateHearing() {
  // A component still in its constructor is heard: its class may not have
  // said yet what it ignores.
  if (!FOwner || FInsertPending) return;
  const bool hears = !FIgnoresInserts || !FComponents.empty();
  if (hears == FHears) return;
  FHears = hears;
  FOwner->FHearing += hears ? 1 : -1;
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && component) RemoveFreeNotification(component);
  const bool insert = operation == opInsert;
  if (insert && FHearing == 0) return;
  // Pass it on to everything owned (of an insert, to what hears of one;
  // during this owner's end, of the removal of its own, to what took part in
  // a free-notification link: telling all would cost the end of a form of a
  // thousand controls a million calls). The list may shrink meanwhile.
  const bool linkedOnly = !insert && component && component->FOwner == this && IsDestroying();
  if (linkedOnly && !FIndex) return;
  const std::vector<TComponent*>& list = linkedOnly ? FIndex->Linked : FComponents;
  std::size_t i = list.size();
  while (i > 0) {
    --i;
    TComponent* c = list[i];
    if (!insert || c->FHears) c->Notification(component, operation);
    if (i > list.size()) i = list.size();
  }
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  if (!FOwner || component->FOwner != FOwner) {
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end()) {
      FFreeNotifies.push_back(component);
      component->FreeNotification(this);
    }
  }
  FComponentState.Include(csFreeNotification);
  // Either side may be the one holding the reference.
  MarkLinked();
  component->MarkLinked();
}

void TComponent::MarkLinked() {
  if (FLinked) return;
  FLinked = true;
  if (FOwner) FOwner->Index().Linked.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  RemoveNotification(component);
  component->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* component) { std::erase(FFreeNotifies, component); }

void TComponent::SetSubComponent(bool isSubComponent) {
  if (isSubComponent) FComponentStyle.Include(csSubComponent);
  else FComponentStyle.Exclude(csSubComponent);
}

void TComponent::GetChildren(const TGetChildProc&, TComponent*) {}

std::string TComponent::GetNamePath() const { return FName; }

void TComponent::SetDesigning(bool value, bool setChildren) {
  SetStateFlag(csDesigning, value);
  if (setChildren)
    for (TComponent* c : FComponents) c->SetDesigning(value, true);
}

void TComponent::SetDesignInstance(bool value) { SetStateFlag(csDesignInstance, value); }

void TComponent::SetStateFlag(TComponentStateItem item, bool value) {
  if (value) FComponentState.Include(item);
  else FComponentState.Exclude(item);
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void SetDesignState(TComponent* root, bool designing) {
  if (!root) return;
  root->SetDesigning(designing, true);
  root->SetDesignInstance(designing);
}

// ---------------------------------------------------------------------------
// TDataModule
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TDataModule, "Classes") {
  c.Prop("OnCreate", &TDataModule::GetOnCreate, &TDataModule::SetOnCreate);
  c.Prop("OnDestroy", &TDataModule::GetOnDestroy, &TDataModule::SetOnDestroy);
}

TDataModule::TDataModule(TComponent* owner) : TComponent(owner) {}

void TDataModule::AfterConstruction() {
  TComponent::AfterConstruction();
  if (FOnCreate) FOnCreate(this);
}

void TDataModule::BeforeDestruction() {
  TComponent::BeforeDestruction();
  if (FOnDestroy) FOnDestroy(this);
}

void TDataModule::GetChildren(const TGetChildProc& proc, TComponent*) {
  for (int i = 0; i < GetComponentCount(); ++i) {
    TComponent* c = GetComponents(i);
    if (!c->HasParent()) proc(c);
  }
}

}  // namespace rtl
