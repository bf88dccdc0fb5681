/*
 * Collects the mask and watermark calls of a list of controls and wraps them in one script
 * function. The extension owns the list, the list holds the entries, and an entry creates its two
 * option objects on first use, with itself as their owner, so that they can ask it whose element
 * they act on. On a first render WriteWidgetScript walks the list and joins the text of the
 * entries. Control pointers are borrowed: the extension registers for their removal and clears the
 * entries that name a control when it goes. Entries find the extension through their collection
 * and its owner chain.
 */
#include "components/basic/IWZQJQExtension.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

namespace {
/// The entry an option object belongs to (null when owned by something else).
TIWZQJQExtensionControl* EntryOf(rtl::TPersistent* AOwner) { return dynamic_cast<TIWZQJQExtensionControl*>(AOwner); }
}  // namespace

// ---------------------------------------------------------------------------
// The entries' options
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQExtensionMaskOptions, "IWZQJQExtension") {}

// Options whose owner is not an entry, and entries without a control, fall back to the base
// class's answer.
std::string TIWZQJQExtensionMaskOptions::GetTargetHTMLName() {
  TIWZQJQExtensionControl* entry = EntryOf(GetOwnerObj());
  return entry && entry->GetControl() ? ZQGetCtrlHTMLName(entry->GetControl()) : TIWZQJQMaskOptions::GetTargetHTMLName();
}

RTL_DEFINE_CLASS(TIWZQJQExtensionWatermarkOptions, "IWZQJQExtension") {}

std::string TIWZQJQExtensionWatermarkOptions::GetTargetHTMLName() {
  TIWZQJQExtensionControl* entry = EntryOf(GetOwner());
  return entry && entry->GetControl() ? ZQGetCtrlHTMLName(entry->GetControl())
                                      : TIWZQJQWatermarkOptions::GetTargetHTMLName();
}

// ---------------------------------------------------------------------------
// TIWZQJQExtensionControl
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQExtensionControl, "IWZQJQExtension") {
  using T = TIWZQJQExtensionControl;
  c.Prop("Control", &T::GetControl, &T::SetControl);
  // The Stored tests look at whether the option object exists, so asking does not create one, as
  // calling the getter would.
  c.Prop("JQMaskOptions", &T::GetJQMaskOptions, &T::SetJQMaskOptions).Stored(&T::HasJQMaskOptions);
  c.Prop("JQWatermarkOptions", &T::GetJQWatermarkOptions, &T::SetJQWatermarkOptions).Stored(&T::HasJQWatermarkOptions);
}

TIWZQJQExtensionControl::TIWZQJQExtensionControl(rtl::TCollection* ACollection) : rtl::TCollectionItem(ACollection) {}

TIWZQJQExtensionControl::~TIWZQJQExtensionControl() {
  // Goes through the setter rather than clearing the field, so that the extension's registration
  // for the control ends as well, unless another entry still needs it.
  SetControl(nullptr);
  FJQMaskOptions.Free();
  FJQWatermarkOptions.reset();
}

TIWZQJQExtensionWatermarkOptions* TIWZQJQExtensionControl::GetJQWatermarkOptions() {
  // The entry passed as owner is what GetTargetHTMLName later casts back to find the listed
  // control.
  if (!FJQWatermarkOptions) FJQWatermarkOptions = std::make_unique<TIWZQJQExtensionWatermarkOptions>(this);
  return FJQWatermarkOptions.get();
}

// Null when the entry sits in another kind of collection or its list has no extension above it.
// SetControl then just stores the pointer.
TIWZQJQCustomExtension* TIWZQJQExtensionControl::GetExtension() const {
  auto* list = dynamic_cast<TIWZQJQExtensionControlList*>(GetCollection());
  return list ? list->Extension() : nullptr;
}

void TIWZQJQExtensionControl::SetControl(rtl::TComponent* AValue) {
  if (AValue == FControl) return;
  rtl::TComponent* old = FControl;
  // Stored before Uses runs, so this entry no longer counts as a user of the old control. With two
  // entries on one control, clearing the first finds the second and keeps the registration;
  // clearing the second finds none and ends it.
  FControl = AValue;
  if (TIWZQJQCustomExtension* ext = GetExtension()) {
    // Another entry may still list the control it replaces.
    if (old && !ext->GetControlList()->Uses(old)) ext->RemoveFreeNotification(old);
    if (AValue) ext->FreeNotification(AValue);
  }
}

std::string TIWZQJQExtensionControl::GetDisplayName() const {
  return FControl ? FControl->GetName() : rtl::TCollectionItem::GetDisplayName();
}

void TIWZQJQExtensionControl::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQExtensionControl*>(Source)) {
    // Assigning an entry to itself does nothing; a source of another type goes to the base class
    // below.
    if (src != this) ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  rtl::TCollectionItem::Assign(Source);
}

std::string TIWZQJQExtensionControl::GetScript() {
  // Without a control the options would aim at their fallback target, so the entry writes nothing.
  if (!FControl) return {};
  TZQScriptWriter w;
  // Has and Peek look at the options without creating them: an entry whose mask was never touched
  // adds no mask call.
  if (FJQMaskOptions.Has() && FJQMaskOptions.Peek()->GetEnable()) w.Code(FJQMaskOptions.Peek()->GetScript()).Break();
  if (FJQWatermarkOptions && FJQWatermarkOptions->GetEnable()) w.Code(FJQWatermarkOptions->GetScript()).Break();
  return w.Take();
}

TIWZQJQComponent* TIWZQJQExtensionControl::AdapterComponent() const { return GetExtension(); }

// ---------------------------------------------------------------------------
// TIWZQJQExtensionControlList
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQExtensionControlList, "IWZQJQExtension") {}

TIWZQJQExtensionControlList::TIWZQJQExtensionControlList(rtl::TPersistent* AOwner)
    : rtl::TCollection(TIWZQJQExtensionControl::StaticClass()), FOwner(AOwner) {}

TIWZQJQCustomExtension* TIWZQJQExtensionControlList::Extension() const {
  for (rtl::TPersistent* o = FOwner; o; o = o->GetOwner())
    if (auto* ext = dynamic_cast<TIWZQJQCustomExtension*>(o)) return ext;
  return nullptr;
}

// Compares pointers only. A null argument would match entries that have no control, which is why
// SetControl tests the old pointer first.
bool TIWZQJQExtensionControlList::Uses(rtl::TComponent* AControl) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetControl() == AControl) return true;
  return false;
}

TIWZQJQComponent* TIWZQJQExtensionControlList::AdapterComponent() const { return Extension(); }

// ---------------------------------------------------------------------------
// TIWZQJQCustomExtension
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQCustomExtension, "IWZQJQExtension") {}

TIWZQJQCustomExtension::~TIWZQJQCustomExtension() { FControlList.reset(); }

TIWZQJQExtensionControlList* TIWZQJQCustomExtension::GetControlList() {
  if (!FControlList) FControlList = std::make_unique<TIWZQJQExtensionControlList>(this);
  return FControlList.get();
}

void TIWZQJQCustomExtension::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQComponent::Notification(AComponent, AOperation);
  // Tests the field itself, since GetControlList would create a list just to search it.
  if (AOperation != rtl::opRemove || IsDestroying() || !FControlList) return;
  // Runs to the end of the list because the same control may be listed more than once.
  for (int i = 0; i < FControlList->GetCount(); ++i)
    if (FControlList->GetItem(i)->GetControl() == AComponent) FControlList->GetItem(i)->SetControl(nullptr);
}

void TIWZQJQCustomExtension::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged || !FControlList) return;
  TZQWidgetOps ops(AScript);
  ops.Splice(TZQScriptWriter(ZQJQuery).Code("(function($){").Take());
  std::string entries;
  // Gathered into one text first, so that entries without output leave no empty piece between the
  // opening and the closing of the function.
  for (int i = 0; i < FControlList->GetCount(); ++i) entries += FControlList->GetItem(i)->GetScript();
  if (!entries.empty()) ops.Splice(entries);
  ops.Raw("});");
}

std::string TIWZQJQCustomExtension::GetRenderScript() {
  // WriteWidgetScript tests only that the list exists and would write an empty function for a list
  // without entries; the count test here prevents that.
  if (!FControlList || FControlList->GetCount() == 0) return {};
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  return ZQLinesText(TZQBreaks::Between, lines);
}

std::string TIWZQJQCustomExtension::GetDocumentationLink() {
  return "http://jquery-watermark.googlecode.com/\r\nhttp://digitalbush.com/projects/masked-input-plugin/";
}

void TIWZQJQCustomExtension::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  // The plugins follow the number of entries, not their Enable switches: one entry with both
  // options off still links both files.
  if (!FControlList || FControlList->GetCount() == 0) return;
  AList->Add(IWZQJQJSFileMask());
  AList->Add(IWZQJQJSFileWaterMark());
}

// ---------------------------------------------------------------------------
// TIWZQJQExtension
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQExtension, "IWZQJQExtension") {
  c.Prop("ControlList", &TIWZQJQExtension::GetControlList, &TIWZQJQExtension::SetControlList);
}

}  // namespace zq
