/*
 * Keeps a type and the options object it owns in step: each change of type runs through
 * CreateOptions, which frees the old object before it makes the next. A pointer from GetOptionsObj
 * is therefore valid only until the type changes or is reset.
 */
#include "core/framework/options/IWZQJQTypedHolder.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJSonTypedHolder, "IWZQJQTypedHolder") {}

TIWZQJSonTypedHolder::~TIWZQJSonTypedHolder() {
  if (TIWZQJSon* o = FOptions) {
    FOptions = nullptr;
    o->Free();
  }
}

void TIWZQJSonTypedHolder::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // These calls are virtual and so wait until construction is over, when the derived class's
  // overrides apply.
  FType = DefaultType();
  CreateOptions();
}

void TIWZQJSonTypedHolder::CreateOptions() {
  if (TIWZQJSon* o = FOptions) {
    // Cleared before Free, so that code run during the destruction finds no half-destroyed object
    // here.
    FOptions = nullptr;
    o->Free();
  }
  if (const rtl::TClassInfo* cls = OptionsClass(FType)) FOptions = TIWZQJSon::CreateSingle(cls, this, OptionsPropName());
}

void TIWZQJSonTypedHolder::SetTypeOrdinal(int AValue) {
  if (AValue == FType || AValue < 0 || AValue >= TypeCount()) return;
  FType = AValue;
  CreateOptions();
}

void TIWZQJSonTypedHolder::SetOptionsObj(TIWZQJSon* AValue) {
  if (AValue && FOptions && AValue != FOptions) FOptions->Assign(AValue);
}

void TIWZQJSonTypedHolder::ResetType() {
  FType = DefaultType();
  CreateOptions();
}

void TIWZQJSonTypedHolder::Assign(rtl::TPersistent* Source) {
  if (auto* other = dynamic_cast<TIWZQJSonTypedHolder*>(Source); other && other->ClassType() == ClassType()) {
    // The type goes first, so that both options objects belong to the same type when the values
    // are copied.
    SetTypeOrdinal(other->FType);
    if (FOptions && other->FOptions) FOptions->Assign(other->FOptions);
    return;
  }
  TIWZQJSon::Assign(Source);
}

}  // namespace zq
