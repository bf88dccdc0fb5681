// Small component classes that the class-library tests share: an option
// object, a collection, a control with children and a form.
#pragma once

#include <string>
#include <vector>

#include "platform/classes/Classes.h"

namespace testcls {

using namespace rtl;

RTL_ENUM(TTestKind, tkdNone, tkdSmall, tkdLarge)
RTL_ENUM(TTestAnchor, taLeft, taTop, taRight, taBottom)
using TTestAnchors = TSet<TTestAnchor>;

/// Log of Loaded calls and notifications, shared by the fixtures.
std::vector<std::string>& Log();

// Option object that a control holds and exposes as a property. The owner pointer is only stored
// and reported, and does not control lifetime.
class TTestOptions : public TPersistent {
  RTL_DECLARE_CLASS(TTestOptions, TPersistent)

 public:
  explicit TTestOptions(TPersistent* owner = nullptr) : FOwner(owner) {}
  TPersistent* GetOwner() const override { return FOwner; }
  int GetSize() const { return FSize; }
  void SetSize(int v) { FSize = v; }
  const std::string& GetTitle() const { return FTitle; }
  void SetTitle(const std::string& v) { FTitle = v; }
  double GetRatio() const { return FRatio; }
  void SetRatio(double v) { FRatio = v; }
  void Assign(TPersistent* source) override;

 private:
  TPersistent* FOwner;
  int FSize = 0;
  std::string FTitle;
  double FRatio = 0;
};

class TTestItem : public TCollectionItem {
  RTL_DECLARE_CLASS(TTestItem, TCollectionItem)

 public:
  using TCollectionItem::TCollectionItem;
  const std::string& GetCaption() const { return FCaption; }
  // Calls Changed after storing, unlike SetValue, so editing the value announces nothing from
  // here.
  void SetCaption(const std::string& v) { FCaption = v; Changed(false); }
  int GetValue() const { return FValue; }
  void SetValue(int v) { FValue = v; }
  // An empty caption falls back to the base class's name. The collection's event entries use this
  // text.
  std::string GetDisplayName() const override { return FCaption.empty() ? TCollectionItem::GetDisplayName() : FCaption; }
  void Assign(TPersistent* source) override;

 private:
  std::string FCaption;
  int FValue = 0;
};

class TTestItems : public TOwnedCollection {
  RTL_DECLARE_CLASS(TTestItems, TOwnedCollection)

 public:
  explicit TTestItems(TPersistent* owner) : TOwnedCollection(owner, TTestItem::StaticClass()) {}
  // Clears here, while this class's Notify override and its Events vector still exist. In the base
  // destructor, virtual calls would no longer reach the override.
  ~TTestItems() override { Clear(); }
  std::vector<std::string> Events;
  // Counts Update calls, whichever item they concern.
  int Updates = 0;

 protected:
  void Notify(TCollectionItem* item, TCollectionNotification action) override;
  void Update(TCollectionItem*) override { ++Updates; }
};

// Control with one property for each of many value types, plus a tree of children. It owns its
// options, items and lines; the parent, children and target are plain pointers that it does not
// own.
class TTestControl : public TComponent {
  RTL_DECLARE_CLASS(TTestControl, TComponent)

 public:
  explicit TTestControl(TComponent* owner);
  ~TTestControl() override;

  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& v) { FCaption = v; }
  int GetLeft() const { return FLeft; }
  void SetLeft(int v) { FLeft = v; }
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool v) { FVisible = v; }
  TTestKind GetKind() const { return FKind; }
  void SetKind(TTestKind v) { FKind = v; }
  TTestAnchors GetAnchors() const { return FAnchors; }
  void SetAnchors(TTestAnchors v) { FAnchors = v; }
  // The pointer stays valid for the control's lifetime, since the setter never replaces the
  // object.
  TTestOptions* GetOptions() const { return FOptions.get(); }
  // Copies the contents into the existing object; the caller keeps ownership of the argument.
  // SetLines works the same way.
  void SetOptions(TTestOptions* v) { FOptions->Assign(v); }
  TTestItems* GetItems() const { return FItems.get(); }
  TStringList* GetLines() const { return FLines.get(); }
  void SetLines(TStringList* v) { FLines->Assign(v); }
  TTestControl* GetTarget() const { return FTarget; }
  void SetTarget(TTestControl* v);
  const TNotifyEvent& GetOnClick() const { return FOnClick; }
  void SetOnClick(const TNotifyEvent& v) { FOnClick = v; }
  // The index is not checked and must be 0 or 1, as in the Flag0 and Flag1 properties.
  bool GetFlag(int index) const { return FFlags[index]; }
  void SetFlag(int index, bool v) { FFlags[index] = v; }
  Int64 GetBig() const { return FBig; }
  void SetBig(Int64 v) { FBig = v; }
  Currency GetPrice() const { return FPrice; }
  void SetPrice(Currency v) { FPrice = v; }
  Variant GetData() const { return FData; }
  void SetData(const Variant& v) { FData = v; }
  TRef<IRefCounted> GetHandle() const { return FHandle; }
  void SetHandle(const TRef<IRefCounted>& v) { FHandle = v; }

  // Children by parent, in insertion order.
  TTestControl* GetParent() const { return FParent; }
  void SetParent(TTestControl* p);
  // Refers to the live list, which SetParent and a child's destructor change. Copy it before
  // moving or deleting children in a loop.
  const std::vector<TTestControl*>& Children() const { return FChildren; }
  bool HasParent() const override { return FParent != nullptr; }
  TComponent* GetParentComponent() const override { return FParent; }
  // A value that is not a TTestControl, such as a TTestForm, fails the cast, so the control ends
  // up without a parent.
  void SetParentComponent(TComponent* value) override { SetParent(dynamic_cast<TTestControl*>(value)); }
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;

  std::vector<std::string> Seen;  // notifications received

 protected:
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  void DefineProperties(TFiler* filer) override;

 private:
  std::string FCaption;
  int FLeft = 0;
  bool FVisible = true;
  TTestKind FKind = tkdNone;
  TTestAnchors FAnchors{taLeft, taTop};
  std::unique_ptr<TTestOptions> FOptions;
  std::unique_ptr<TTestItems> FItems;
  std::unique_ptr<TStringList> FLines;
  // Set to null by Notification when the target is removed.
  TTestControl* FTarget = nullptr;
  TNotifyEvent FOnClick;
  bool FFlags[2] = {false, false};
  Int64 FBig = 0;
  Currency FPrice;
  Variant FData;
  TRef<IRefCounted> FHandle;
  TTestControl* FParent = nullptr;
  // A control is in this list exactly when its FParent points here; SetParent and the destructor
  // maintain both sides together.
  std::vector<TTestControl*> FChildren;
};

/// Re-declares Left with another default, hides Tag and adds Glyph.
class TTestButton : public TTestControl {
  RTL_DECLARE_CLASS(TTestButton, TTestControl)

 public:
  // Sets the starting value to match the default of 10 that the class definition redeclares for
  // Left.
  explicit TTestButton(TComponent* owner) : TTestControl(owner) { SetLeft(10); }
  const std::string& GetGlyph() const { return FGlyph; }
  void SetGlyph(const std::string& v) { FGlyph = v; }
  bool CtorRan = true;
  bool CtorRanBeforeAfterConstruction = false;
  void AfterConstruction() override {
    // Becomes true only if the member initialisers had already run when this was called. A call
    // made from a base constructor would not reach this override and would leave the flag false.
    CtorRanBeforeAfterConstruction = CtorRan;
    TTestControl::AfterConstruction();
  }

 private:
  std::string FGlyph;
};

/// A root that writes its parentless components as children and publishes
/// an event handler.
class TTestForm : public TDataModule {
  RTL_DECLARE_CLASS(TTestForm, TDataModule)

 public:
  explicit TTestForm(TComponent* owner) : TDataModule(owner) {}
  void ButtonClick(TObject* sender);
  // Raised by one on each ButtonClick call, so a test can tell that the handler was really
  // reached.
  int Clicks = 0;

 protected:
  // Logs in the same format as the controls do, because the form does not derive from
  // TTestControl.
  void Loaded() override;
};

/// Registers the fixture classes (idempotent).
void RegisterTestClasses();

}  // namespace testcls
