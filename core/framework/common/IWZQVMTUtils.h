// Construction hooks: callbacks registered for a class run right after every
// construction, or right before every destruction, of an instance of exactly
// that class. Classes take part by passing their construction and
// destruction through the dispatchers (`TZQClassHooked` does it); framework
// objects that the system must adapt are made as the system's subclasses
// through the framework's factories, so no object changes class at run time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/common/IWZQClasses.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SyncObjs.h"

namespace zq {

/// Error of the construction-hook unit.
RTL_DECLARE_EXCEPTION(EZQVMTUtils, rtl::Exception);

/// A construction or destruction callback: the instance and the data pointer
/// given at registration.
using TClassInterceptEvent = rtl::TDelegate<void(rtl::TObject* AInstance, void* AData)>;

/// One registration: a callback and its data. A cleared callback is a free
/// slot.
struct TClassInterceptEventItem {
  TClassInterceptEvent Event;
  void* Data = nullptr;
  bool IsFree() const { return !Event.Assigned(); }
};

/// The callbacks of one moment (after construction or before destruction).
class TClassInterceptEventList {
 public:
  /// Registers a callback: the last free slot is reused, else one is
  /// appended. The same callback may be registered more than once.
  TClassInterceptEventItem* Add(const TClassInterceptEvent& AEvent, void* AData);
  /// Clears the first registration of the callback; whether one was found.
  bool Del(const TClassInterceptEvent& AEvent);
  /// Runs every registration in order; exceptions are discarded.
  void Execute(rtl::TObject* Sender);
  int Count() const { return static_cast<int>(FItems.size()); }
  /// Registrations that are not free slots.
  int UsedCount() const;

 private:
  std::vector<std::unique_ptr<TClassInterceptEventItem>> FItems;
};

/// The registry entry of one class.
class TClassIntercept : public TZQIndexedCollectionItem {
  RTL_DECLARE_CLASS(TClassIntercept, TZQIndexedCollectionItem)

 public:
  explicit TClassIntercept(rtl::TCollection* collection) : TZQIndexedCollectionItem(collection) {}

  const rtl::TClassInfo* GetInterceptedClass() const { return FInterceptedClass; }
  /// Registrations that hold the entry.
  int GetUsedCount() const { return FUsedCount; }
  /// The lists, made on first use.
  TClassInterceptEventList* AfterConstructionEvents(bool ACreate);
  TClassInterceptEventList* BeforeDestructionEvents(bool ACreate);

 private:
  friend class TClassInterceptList;
  const rtl::TClassInfo* FInterceptedClass = nullptr;
  std::unique_ptr<TClassInterceptEventList> FAfterConstructionEvents;
  std::unique_ptr<TClassInterceptEventList> FBeforeDestructionEvents;
  std::int32_t FUsedCount = 0;
};

/// The registry: one entry per class, indexed by class identity.
class TClassInterceptList : public TZQIndexedCollection {
  RTL_DECLARE_CLASS(TClassInterceptList, TZQIndexedCollection)

 public:
  TClassInterceptList();

  /// A new empty entry.
  TClassIntercept* Add();
  /// The class's entry, made when missing, with one more use.
  TClassIntercept* Add(const rtl::TClassInfo* AClass);
  TClassIntercept* Add(rtl::TObject* AInstance) { return Add(AInstance->ClassType()); }
  /// Releases one use of the class's entry; the entry goes at 0.
  void Remove(const rtl::TClassInfo* AClass);
  void Remove(rtl::TObject* AInstance) { Remove(AInstance->ClassType()); }
  /// Removes the callback from every entry, releasing one use per removal.
  void DelAfterConstructionEvent(const TClassInterceptEvent& AEvent);
  void DelBeforeDestructionEvent(const TClassInterceptEvent& AEvent);
  /// The class's entry or null.
  TClassIntercept* GetItemByClass(const rtl::TClassInfo* AClass);

  /// The key text of a class: its identity as a decimal number.
  static std::string ClassKey(const rtl::TClassInfo* AClass);

 protected:
  bool KeyCaseSensitive(std::uint8_t) override { return true; }
  rtl::TDuplicates KeyDuplicates(std::uint8_t) override { return rtl::dupError; }
  rtl::Variant KeyOfItem(std::uint8_t IdxNo, rtl::TCollectionItem* Item) const override;
};

/// Runs `AEvent` after every construction of an instance of exactly `AClass`.
void AddAfterConstructionEvent(const rtl::TClassInfo* AClass, const TClassInterceptEvent& AEvent, void* AData = nullptr);
/// Removes one registration of `AEvent` from `AClass`.
void DelAfterConstructionEvent(const rtl::TClassInfo* AClass, const TClassInterceptEvent& AEvent);
/// Removes `AEvent` from the after-construction callbacks of every class.
void DelAllAfterConstructionEvents(const TClassInterceptEvent& AEvent);
/// Runs `AEvent` before every destruction of an instance of exactly `AClass`.
void AddBeforeDestructionEvent(const rtl::TClassInfo* AClass, const TClassInterceptEvent& AEvent, void* AData = nullptr);
void DelBeforeDestructionEvent(const rtl::TClassInfo* AClass, const TClassInterceptEvent& AEvent);
void DelAllBeforeDestructionEvents(const TClassInterceptEvent& AEvent);

/// The registry (for inspection); use it only under `ZQVMTLock`.
TClassInterceptList& ZQClassInterceptList();
/// The re-entrant lock that serialises the registry and the dispatchers.
rtl::TCriticalSection& ZQVMTLock();

/// Dispatch after an instance's own after-construction step: runs the
/// callbacks of its exact class.
void ZQDispatchAfterConstruction(rtl::TObject* AInstance);
/// Dispatch before an instance's own before-destruction step.
void ZQDispatchBeforeDestruction(rtl::TObject* AInstance);

/// Makes a class take part in the construction hooks: its own steps run,
/// then the callbacks (after construction); the callbacks, then its own steps
/// (before destruction).
template <class Base>
class TZQClassHooked : public Base {
 public:
  using Base::Base;
  void AfterConstruction() override {
    Base::AfterConstruction();
    ZQDispatchAfterConstruction(this);
  }
  void BeforeDestruction() override {
    ZQDispatchBeforeDestruction(this);
    Base::BeforeDestruction();
  }
};

/// Checks that `AInstance` may be an instance of `AClass`. With `ACheck`, a
/// class that is neither the instance's class nor a descendant raises
/// EZQVMTUtils "Class "<AClass>" is not immediatelly descendant of class
/// "<class>"!". An object never changes class here: the system constructs
/// its subclasses from the start, so an instance that already is an
/// `AClass` passes unchanged, and any other request raises EZQVMTUtils
/// instead of failing silently.
void ChangeObjClass(rtl::TObject* AInstance, const rtl::TClassInfo* AClass, bool ACheck);

}  // namespace zq
