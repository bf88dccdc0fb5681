/*
 * Keeps callbacks per runtime class and runs them when an object of exactly that class is
 * dispatched after construction or before destruction. The Add routines find or create the class's
 * entry, count one use on it and store the callback; the Del routines take back one callback and
 * one use, and the entry goes when its count reaches zero. Registration and dispatch work on one
 * process-wide state under its lock, which stays held while callbacks run. Dispatchers return
 * before locking while EntryCount reads zero, so a routine that changes the list must refresh that
 * count.
 */
#include "core/framework/common/IWZQVMTUtils.h"

#include <atomic>

#include "platform/rtl/SysUtils.h"

namespace zq {

RTL_DEFINE_CLASS(TClassIntercept, "IWZQVMTUtils") {}
RTL_DEFINE_CLASS(TClassInterceptList, "IWZQVMTUtils") {}

// ---------------------------------------------------------------------------
// Callback lists
// ---------------------------------------------------------------------------

TClassInterceptEventItem* TClassInterceptEventList::Add(const TClassInterceptEvent& AEvent, void* AData) {
  // Free slots are reused, searched from the end, before the list grows. Callbacks therefore need
  // not run in the order they were registered: with A, B, C and B deleted, a new D takes B's slot
  // and runs before C.
  for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
    if ((*it)->IsFree()) {
      (*it)->Event = AEvent;
      (*it)->Data = AData;
      return it->get();
    }
  }
  auto item = std::make_unique<TClassInterceptEventItem>();
  item->Event = AEvent;
  item->Data = AData;
  FItems.push_back(std::move(item));
  return FItems.back().get();
}

// Clears the first matching registration only; a callback added twice needs two calls. The slot
// itself stays in the vector, so the index of an Execute in progress remains valid.
bool TClassInterceptEventList::Del(const TClassInterceptEvent& AEvent) {
  for (auto& item : FItems) {
    if (!item->IsFree() && item->Event == AEvent) {
      item->Event = nullptr;
      item->Data = nullptr;
      return true;
    }
  }
  return false;
}

void TClassInterceptEventList::Execute(rtl::TObject* Sender) {
  // By index: a callback may register further callbacks.
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    TClassInterceptEventItem* item = FItems[i].get();
    if (item->IsFree()) continue;
    // The delegate is copied because the callback may unregister itself, which clears item->Event
    // while the call is still running. A callback appended during the loop runs in this same pass,
    // since the size is read again each time; one put into an earlier slot waits for the next
    // dispatch.
    TClassInterceptEvent ev = item->Event;
    try {
      ev(Sender, item->Data);
    } catch (...) {
      // A failing callback neither stops the object's construction or
      // destruction nor the callbacks after it.
    }
  }
}

int TClassInterceptEventList::UsedCount() const {
  int n = 0;
  for (const auto& item : FItems) n += item->IsFree() ? 0 : 1;
  return n;
}

// ---------------------------------------------------------------------------
// Registry
// ---------------------------------------------------------------------------

TClassInterceptEventList* TClassIntercept::AfterConstructionEvents(bool ACreate) {
  // The list is made on first registration only. Callers that remove or dispatch pass false and
  // must expect null.
  if (!FAfterConstructionEvents && ACreate) FAfterConstructionEvents = std::make_unique<TClassInterceptEventList>();
  return FAfterConstructionEvents.get();
}

TClassInterceptEventList* TClassIntercept::BeforeDestructionEvents(bool ACreate) {
  if (!FBeforeDestructionEvents && ACreate) FBeforeDestructionEvents = std::make_unique<TClassInterceptEventList>();
  return FBeforeDestructionEvents.get();
}

TClassInterceptList::TClassInterceptList() : TZQIndexedCollection(TClassIntercept::StaticClass(), 1) {}

std::string TClassInterceptList::ClassKey(const rtl::TClassInfo* AClass) {
  // The key is the class record's address in decimal, so 0x1000 gives "4096". Two classes of the
  // same name stay apart, and a descendant does not match its ancestor's entry.
  return std::to_string(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(AClass)));
}

rtl::Variant TClassInterceptList::KeyOfItem(std::uint8_t, rtl::TCollectionItem* Item) const {
  auto* entry = dynamic_cast<TClassIntercept*>(Item);
  // An entry has no class between its creation and the assignment in Add(AClass); it yields an
  // empty key until then.
  if (!entry || !entry->FInterceptedClass) return {};
  return rtl::Variant(ClassKey(entry->FInterceptedClass));
}

TClassIntercept* TClassInterceptList::Add() { return static_cast<TClassIntercept*>(TZQIndexedCollection::Add()); }

TClassIntercept* TClassInterceptList::Add(const rtl::TClassInfo* AClass) {
  TClassIntercept* entry = GetItemByClass(AClass);
  if (!entry) {
    entry = Add();
    entry->FInterceptedClass = AClass;
    try {
      SetKey(entry, 0, rtl::Variant(ClassKey(AClass)));
    } catch (...) {
      // An entry that could not be keyed would never be found by GetItemByClass, so it is freed
      // before the exception goes on.
      entry->Free();
      throw;
    }
  }
  // One count serves both kinds of event: a class with one construction and one destruction
  // callback stands at 2.
  ++entry->FUsedCount;
  return entry;
}

void TClassInterceptList::Remove(const rtl::TClassInfo* AClass) {
  TClassIntercept* entry = GetItemByClass(AClass);
  if (!entry) return;
  // Freeing the entry also destroys both of its callback lists, so neither may be used after the
  // last Remove.
  if (--entry->FUsedCount <= 0) entry->Free();
}

void TClassInterceptList::DelAfterConstructionEvent(const TClassInterceptEvent& AEvent) {
  // Runs from the end because Remove may free entry i, which would shift the entries after it.
  for (int i = GetCount() - 1; i >= 0; --i) {
    auto* entry = static_cast<TClassIntercept*>(rtl::TCollection::GetItem(i));
    const rtl::TClassInfo* cls = entry->FInterceptedClass;
    // Removals are counted first and the uses given back afterwards, since the last Remove frees
    // the entry and the list being searched. With two matching callbacks here and one destruction
    // callback, the count goes from 3 to 1 and the entry stays.
    int removed = 0;
    if (TClassInterceptEventList* list = entry->AfterConstructionEvents(false))
      while (list->Del(AEvent)) ++removed;
    while (removed-- > 0) Remove(cls);
  }
}

void TClassInterceptList::DelBeforeDestructionEvent(const TClassInterceptEvent& AEvent) {
  // Same order of steps as DelAfterConstructionEvent, for the same reasons; construction callbacks
  // keep their share of the count.
  for (int i = GetCount() - 1; i >= 0; --i) {
    auto* entry = static_cast<TClassIntercept*>(rtl::TCollection::GetItem(i));
    const rtl::TClassInfo* cls = entry->FInterceptedClass;
    int removed = 0;
    if (TClassInterceptEventList* list = entry->BeforeDestructionEvents(false))
      while (list->Del(AEvent)) ++removed;
    while (removed-- > 0) Remove(cls);
  }
}

TClassIntercept* TClassInterceptList::GetItemByClass(const rtl::TClassInfo* AClass) {
  return static_cast<TClassIntercept*>(GetOrderedItem(0, rtl::Variant(ClassKey(AClass))));
}

// ---------------------------------------------------------------------------
// Unit state and routines
// ---------------------------------------------------------------------------

namespace {

// Lives for the whole process: dispatchers may run during static
// destruction of other units.
struct TVMTState {
  rtl::TCriticalSection Lock;
  TClassInterceptList List;
  // Entries alive; lets classes nobody hooks skip the lock altogether.
  std::atomic<int> EntryCount{0};
};

TVMTState& State() {
  // Created on first use, so other units can register callbacks from their own static initialisers
  // whatever the initialisation order.
  static TVMTState* state = new TVMTState;
  return *state;
}

// Call with the lock held, after the change. It copies the list's actual size instead of counting
// up or down, so repeated calls do no harm.
void UpdateEntryCount() { State().EntryCount.store(State().List.GetCount()); }

}  // namespace

// Hands out the list without locking; a caller holds ZQVMTLock() while using it.
TClassInterceptList& ZQClassInterceptList() { return State().List; }
rtl::TCriticalSection& ZQVMTLock() { return State().Lock; }

void AddAfterConstructionEvent(const rtl::TClassInfo* AClass, const TClassInterceptEvent& AEvent, void* AData) {
  rtl::TCriticalSectionGuard guard(State().Lock);
  TClassIntercept* entry = State().List.Add(AClass);
  entry->AfterConstructionEvents(true)->Add(AEvent, AData);
  UpdateEntryCount();
}

void DelAfterConstructionEvent(const rtl::TClassInfo* AClass, const TClassInterceptEvent& AEvent) {
  rtl::TCriticalSectionGuard guard(State().Lock);
  TClassIntercept* entry = State().List.GetItemByClass(AClass);
  if (!entry) return;
  TClassInterceptEventList* list = entry->AfterConstructionEvents(false);
  // Returns unless a callback was really removed; otherwise Remove would give back a use that
  // belongs to another registration.
  if (!list || !list->Del(AEvent)) return;
  State().List.Remove(AClass);
  UpdateEntryCount();
}

void DelAllAfterConstructionEvents(const TClassInterceptEvent& AEvent) {
  rtl::TCriticalSectionGuard guard(State().Lock);
  State().List.DelAfterConstructionEvent(AEvent);
  UpdateEntryCount();
}

void AddBeforeDestructionEvent(const rtl::TClassInfo* AClass, const TClassInterceptEvent& AEvent, void* AData) {
  rtl::TCriticalSectionGuard guard(State().Lock);
  TClassIntercept* entry = State().List.Add(AClass);
  entry->BeforeDestructionEvents(true)->Add(AEvent, AData);
  UpdateEntryCount();
}

void DelBeforeDestructionEvent(const rtl::TClassInfo* AClass, const TClassInterceptEvent& AEvent) {
  rtl::TCriticalSectionGuard guard(State().Lock);
  TClassIntercept* entry = State().List.GetItemByClass(AClass);
  if (!entry) return;
  TClassInterceptEventList* list = entry->BeforeDestructionEvents(false);
  if (!list || !list->Del(AEvent)) return;
  State().List.Remove(AClass);
  UpdateEntryCount();
}

void DelAllBeforeDestructionEvents(const TClassInterceptEvent& AEvent) {
  rtl::TCriticalSectionGuard guard(State().Lock);
  State().List.DelBeforeDestructionEvent(AEvent);
  UpdateEntryCount();
}

void ZQDispatchAfterConstruction(rtl::TObject* AInstance) {
  // Read without the lock to keep unhooked programs cheap. An object dispatched at the moment of
  // the very first registration may thus miss the callback.
  if (!AInstance || State().EntryCount.load() == 0) return;
  rtl::TCriticalSectionGuard guard(State().Lock);
  // Looks up the object's own class only; ancestors are not searched, so a callback on a base
  // class does not run for its descendants.
  TClassIntercept* entry = State().List.GetItemByClass(AInstance->ClassType());
  if (!entry) return;
  if (TClassInterceptEventList* list = entry->AfterConstructionEvents(false)) list->Execute(AInstance);
}

void ZQDispatchBeforeDestruction(rtl::TObject* AInstance) {
  if (!AInstance || State().EntryCount.load() == 0) return;
  rtl::TCriticalSectionGuard guard(State().Lock);
  TClassIntercept* entry = State().List.GetItemByClass(AInstance->ClassType());
  if (!entry) return;
  if (TClassInterceptEventList* list = entry->BeforeDestructionEvents(false)) list->Execute(AInstance);
}

// Never alters the object: it returns when the object already is of AClass or a descendant, and
// throws otherwise. With ACheck, AClass must also be the current class or derive from it, which
// leaves the same class as the one case that returns. For TB derived from TA, a TA object asked to
// become TB passes the first test and throws at the second.
void ChangeObjClass(rtl::TObject* AInstance, const rtl::TClassInfo* AClass, bool ACheck) {
  const rtl::TClassInfo* current = AInstance->ClassType();
  if (ACheck && !AClass->InheritsFrom(current))
    throw EZQVMTUtils(rtl::Format("Class \"%s\" is not immediatelly descendant of class \"%s\"!",
                                  {AClass->ClassName(), current->ClassName()}));
  rtl::TCriticalSectionGuard guard(State().Lock);
  if (AInstance->InheritsFrom(AClass)) return;
  throw EZQVMTUtils(rtl::Format("Class \"%s\" cannot be given to a live object of class \"%s\": construct it as that class!",
                                {AClass->ClassName(), current->ClassName()}));
}

}  // namespace zq
