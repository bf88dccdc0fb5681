/*
 * Publishes the fixture classes' properties and implements their copying, linking and logging. The
 * class definition blocks tie property names to the accessors in the header, with defaults that
 * repeat the initial field values. Controls form a tree through parent and child pointers and may
 * also point at a target; setters, destructor and notifications keep those raw pointers valid.
 * Loaded calls append to one shared log, so its order shows the order of loading.
 */
#include "tests/platform/classes/TestClasses.h"

#include <algorithm>

namespace testcls {

// Built on first use, so callers do not depend on the initialisation order of globals. Entries
// stay until a caller removes them.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

RTL_DEFINE_CLASS(TTestOptions, "TestUnit") {
  c.Prop("Size", &TTestOptions::GetSize, &TTestOptions::SetSize).Default(0);
  c.Prop("Title", &TTestOptions::GetTitle, &TTestOptions::SetTitle);
  c.Prop("Ratio", &TTestOptions::GetRatio, &TTestOptions::SetRatio);
  // Read only (a plug-in's version): never written, since it could not be read back.
  c.Prop("Version", [](TTestOptions*) { return std::string("1.0"); });
}

// Copies the values but not FOwner, so the target keeps its own owner. A null or foreign source
// fails the cast and goes to the base class.
void TTestOptions::Assign(TPersistent* source) {
  if (auto* o = dynamic_cast<TTestOptions*>(source)) {
    FSize = o->FSize;
    FTitle = o->FTitle;
    FRatio = o->FRatio;
    return;
  }
  TPersistent::Assign(source);
}

RTL_DEFINE_CLASS(TTestItem, "TestUnit") {
  c.Prop("Caption", &TTestItem::GetCaption, &TTestItem::SetCaption);
  c.Prop("Value", &TTestItem::GetValue, &TTestItem::SetValue).Default(0);
}

// Writes the fields directly rather than through SetCaption, so this branch does not call Changed.
void TTestItem::Assign(TPersistent* source) {
  if (auto* o = dynamic_cast<TTestItem*>(source)) {
    FCaption = o->FCaption;
    FValue = o->FValue;
    return;
  }
  TCollectionItem::Assign(source);
}

RTL_DEFINE_CLASS(TTestItems, "TestUnit") {}

void TTestItems::Notify(TCollectionItem* item, TCollectionNotification action) {
  // The null pointer only carries the enum type to the lookup. An entry is the action's name, a
  // colon and the item's display name.
  Events.push_back(GetEnumName(RtlEnumTypeInfo(static_cast<TCollectionNotification*>(nullptr)), action) + ":" +
                   item->GetDisplayName());
}

RTL_DEFINE_CLASS(TTestControl, "TestUnit") {
  c.Prop("Caption", &TTestControl::GetCaption, &TTestControl::SetCaption);
  c.Prop("Left", &TTestControl::GetLeft, &TTestControl::SetLeft).Default(0);
  c.Prop("Visible", &TTestControl::GetVisible, &TTestControl::SetVisible).Default(true);
  c.Prop("Kind", &TTestControl::GetKind, &TTestControl::SetKind).Default(tkdNone);
  c.Prop("Anchors", &TTestControl::GetAnchors, &TTestControl::SetAnchors).Default(TTestAnchors{taLeft, taTop});
  c.Prop("Options", &TTestControl::GetOptions, &TTestControl::SetOptions);
  c.Prop("Items", &TTestControl::GetItems);
  c.Prop("Lines", &TTestControl::GetLines, &TTestControl::SetLines);
  c.Prop("Target", &TTestControl::GetTarget, &TTestControl::SetTarget);
  c.Prop("OnClick", &TTestControl::GetOnClick, &TTestControl::SetOnClick);
  c.Prop("Flag0", &TTestControl::GetFlag, &TTestControl::SetFlag).Index(0).Default(false);
  // Both flags share one accessor pair, told apart by the index. The stored condition depends on
  // Visible: while that is true, it holds for a false Flag1 and fails for a true one.
  c.Prop("Flag1", &TTestControl::GetFlag, &TTestControl::SetFlag).Index(1).Default(false)
      .Stored([](TTestControl* self, int index) { return self->GetFlag(index) != self->GetVisible(); });
  c.Prop("Big", &TTestControl::GetBig, &TTestControl::SetBig).Default(0);
  c.Prop("Price", &TTestControl::GetPrice, &TTestControl::SetPrice);
  c.Prop("Data", &TTestControl::GetData, &TTestControl::SetData);
  c.Prop("Handle", &TTestControl::GetHandle, &TTestControl::SetHandle);
}

TTestControl::TTestControl(TComponent* owner)
    : TComponent(owner),
      FOptions(std::make_unique<TTestOptions>(this)),
      FItems(std::make_unique<TTestItems>(this)),
      FLines(std::make_unique<TStringList>()) {}

// Children are orphaned, not destroyed. Clearing both ends of the link leaves neither the children
// nor the parent with a pointer to this control.
TTestControl::~TTestControl() {
  for (TTestControl* c : FChildren) c->FParent = nullptr;
  if (FParent) std::erase(FParent->FChildren, this);
}

// The old target is unregistered before the pointer is overwritten, and the new one registered
// after, so that Notification hears when the current target goes away.
void TTestControl::SetTarget(TTestControl* v) {
  if (FTarget == v) return;
  if (FTarget) FTarget->RemoveFreeNotification(this);
  FTarget = v;
  if (FTarget) FTarget->FreeNotification(this);
}

// Leaves the old parent's list before joining the end of the new one; null just detaches. The
// early return keeps a child's position when its parent is set again.
void TTestControl::SetParent(TTestControl* p) {
  if (FParent == p) return;
  if (FParent) std::erase(FParent->FChildren, this);
  FParent = p;
  if (FParent) FParent->FChildren.push_back(this);
}

void TTestControl::GetChildren(const TGetChildProc& proc, TComponent*) {
  for (TTestControl* c : FChildren) proc(c);
}

void TTestControl::Loaded() {
  TComponent::Loaded();
  Log().push_back("Loaded " + GetName());
}

void TTestControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  Seen.push_back(std::string(operation == opInsert ? "insert " : "remove ") + component->GetName());
  // Without this the pointer would dangle once the target is destroyed.
  if (operation == opRemove && component == FTarget) FTarget = nullptr;
}

void TTestControl::DefineProperties(TFiler* filer) {
  TComponent::DefineProperties(filer);
  // Names of earlier versions, read but never written.
  filer->DefineProperty("OldVisible", [this](TReader* r) { SetVisible(r->ReadBoolean()); }, nullptr, false);
  filer->DefineProperty("OldLeft", [this](TReader* r) { SetLeft(r->ReadInteger()); }, nullptr, false);
  filer->DefineProperty(
      "OldLines",
      [this](TReader* r) {
        // Clearing first makes the lines read replace those present. The list's begin and end
        // marks must both be consumed, or the reader would stand at the wrong place for whatever
        // follows.
        FLines->Clear();
        r->ReadListBegin();
        while (!r->EndOfList()) FLines->Add(r->ReadString());
        r->ReadListEnd();
      },
      nullptr, false);
}

RTL_DEFINE_CLASS(TTestButton, "TestUnit") {
  // Must agree with the value that the button's constructor sets.
  c.Redeclare("Left").Default(10);
  c.Hide("Tag");
  c.Prop("Glyph", &TTestButton::GetGlyph, &TTestButton::SetGlyph);
}

RTL_DEFINE_CLASS(TTestForm, "TestUnit") { c.Method("ButtonClick", &TTestForm::ButtonClick); }

void TTestForm::ButtonClick(TObject*) { ++Clicks; }

void TTestForm::Loaded() {
  TDataModule::Loaded();
  Log().push_back("Loaded " + GetName());
}

void RegisterTestClasses() {
  // The option object and the collection are not listed; each control creates its own in its
  // constructor.
  RegisterClasses({TTestControl::StaticClass(), TTestButton::StaticClass(), TTestForm::StaticClass(),
                   TTestItem::StaticClass()});
}

}  // namespace testcls
