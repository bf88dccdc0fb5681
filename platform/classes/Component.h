// TComponent: owned, named objects with state and notifications; the owner
// frees what it owns. TDataModule: a plain owner of non-visual components.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/Persistent.h"

namespace rtl {

RTL_ENUM(TComponentStateItem, csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating,
         csFixups, csFreeNotification, csInline, csDesignInstance)
using TComponentState = TSet<TComponentStateItem>;

RTL_ENUM(TComponentStyleItem, csInheritable, csCheckPropAvail, csSubComponent, csTransient)
using TComponentStyle = TSet<TComponentStyleItem>;

RTL_ENUM(TOperation, opInsert, opRemove)

class TComponent;
/// Callback of GetChildren.
using TGetChildProc = std::function<void(TComponent*)>;

/// A named object in an ownership tree. Create it with `Create<T>(owner)` or
/// through its class reference, so that AfterConstruction runs (it tells the
/// owner about the new component); free it with `Free()` or through its owner.
class TComponent : public TPersistent {
  RTL_DECLARE_CLASS(TComponent, TPersistent)

 public:
  /// Joins `owner`'s components (when given); the owner frees it.
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  void AfterConstruction() override;
  void BeforeDestruction() override;

  /// The owner, which frees this component.
  TComponent* GetOwner() const override { return FOwner; }
  const std::string& GetName() const { return FName; }
  /// Renames; raises EComponentError "'%s' is not a valid component name" or
  /// "A component named %s already exists" (same owner, case-insensitive).
  virtual void SetName(const std::string& newName);
  std::intptr_t GetTag() const { return FTag; }
  void SetTag(std::intptr_t v) { FTag = v; }
  std::int32_t GetDesignInfo() const { return FDesignInfo; }
  void SetDesignInfo(std::int32_t v) { FDesignInfo = v; }

  int GetComponentCount() const { return static_cast<int>(FComponents.size()); }
  /// Owned component by position; raises EListError on a bad index.
  TComponent* GetComponents(int index) const;
  /// Position in the owner's list, -1 without owner.
  int GetComponentIndex() const;
  void SetComponentIndex(int value);
  /// Owned component by name, case-insensitive; null when none ("" finds none).
  TComponent* FindComponent(std::string_view name) const;

  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  /// Frees every owned component, last first.
  void DestroyComponents();
  /// Marks this component and everything it owns as being destroyed.
  void Destroying();

  TComponentState GetComponentState() const { return FComponentState; }
  TComponentStyle GetComponentStyle() const { return FComponentStyle; }
  bool IsLoading() const { return FComponentState.Contains(csLoading); }
  bool IsDesigning() const { return FComponentState.Contains(csDesigning); }
  bool IsDestroying() const { return FComponentState.Contains(csDestroying); }

  /// Asks to be told (Notification opRemove) when `component` is freed; the
  /// link goes both ways. A component that keeps a reference to another asks
  /// for it, a sibling too: their owner's end tells only such components.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  /// Marks the component as a sub-component: an object property holding it
  /// writes its properties inline instead of a reference by name.
  void SetSubComponent(bool isSubComponent);

  /// Lists the components a form file writes inside this one, in order.
  virtual void GetChildren(const TGetChildProc& proc, TComponent* root);
  /// True for components that have a parent other than their owner (controls).
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* /*value*/) {}

  std::string GetNamePath() const override;

  /// Sets or clears csDesigning here and (by default) on owned components.
  void SetDesigning(bool value, bool setChildren = true);
  void SetDesignInstance(bool value);
  /// Sets or clears a state flag directly (form reader, tests).
  void SetStateFlag(TComponentStateItem item, bool value);

 protected:
  /// Runs after a form file has been read into the component; clears csLoading.
  virtual void Loaded();
  /// Told about components inserted into or removed from the owner, and about
  /// components this one asked FreeNotification of. Pass it on to the base.
  /// While an owner is being destroyed, it passes the removal of one of its
  /// own components on only to those of them that took part in
  /// FreeNotification: the others go too and hold no reference to it.
  virtual void Notification(TComponent* component, TOperation operation);
  virtual void ValidateRename(TComponent* component, const std::string& curName, const std::string& newName);
  virtual void ValidateContainer(TComponent* component);
  virtual void ValidateInsert(TComponent* component);
  void ChangeName(const std::string& newName);
  /// Says that this class's Notification does nothing on opInsert but pass
  /// it on (set in the constructor). An owner then tells such a component of
  /// a new one only while it owns components of its own: the owner of a
  /// thousand controls does not visit them all for each new one.
  void SetIgnoresInserts(bool value);

  friend class TReader;
  friend class TWriter;

 private:
  struct TOwnedIndex;

  void Insert(TComponent* component);
  void Remove(TComponent* component);
  void RemoveNotification(TComponent* component);
  /// Counts this component in its owner's FHearing by what it hears now.
  void UpdateHearing();
  /// Marks this component as one that holds or is held by a free-notification
  /// link, and lists it in its owner's index.
  void MarkLinked();
  /// FIndex, made on first use.
  TOwnedIndex& Index();

  TComponent* FOwner = nullptr;
  std::string FName;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  /// The owned components with a name, by FNameHash (FindComponent and the
  /// duplicate check of a rename), and those with FLinked (the only ones told
  /// of a removal while this owner is being destroyed); made when the first
  /// such component joins.
  std::unique_ptr<TOwnedIndex> FIndex;
  TComponentState FComponentState;
  TComponentStyle FComponentStyle{csInheritable};
  std::intptr_t FTag = 0;
  std::int32_t FDesignInfo = 0;
  bool FInsertPending = false;
  /// SetIgnoresInserts; whether the owner counts this one in FHearing.
  bool FIgnoresInserts = false;
  bool FHears = false;
  /// Took part in FreeNotification, on either side.
  bool FLinked = false;
  /// The owned components that hear of inserts (FHears).
  int FHearing = 0;
  /// FoldedHash of FName: the owner's FIndex files the component under it.
  std::uint32_t FNameHash = 0;
};

/// Puts a component tree into design state (csDesigning everywhere, and
/// csDesignInstance on the root), or takes it out again.
void SetDesignState(TComponent* root, bool designing);

/// True for Pascal identifiers: a letter or "_" first, then letters, digits, "_".
bool IsValidIdent(std::string_view ident);

/// A container of non-visual components; writes its owned components as its
/// children. OnCreate runs after construction, OnDestroy before destruction.
class TDataModule : public TComponent {
  RTL_DECLARE_CLASS(TDataModule, TComponent)

 public:
  explicit TDataModule(TComponent* owner);

  void AfterConstruction() override;
  void BeforeDestruction() override;
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;

  const TNotifyEvent& GetOnCreate() const { return FOnCreate; }
  void SetOnCreate(const TNotifyEvent& v) { FOnCreate = v; }
  const TNotifyEvent& GetOnDestroy() const { return FOnDestroy; }
  void SetOnDestroy(const TNotifyEvent& v) { FOnDestroy = v; }

 private:
  TNotifyEvent FOnCreate;
  TNotifyEvent FOnDestroy;
};

}  // namespace rtl
