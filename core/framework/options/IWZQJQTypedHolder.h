// An option object that holds a type (an ordinal of the holder's enumeration)
// and the options object of that type's class: a diagram's anchor or
// endpoint, a share button's network. A new type replaces the options with a
// fresh object of its class (the old values are not carried over); a type
// without a class has no options.
#pragma once

#include "core/framework/options/IWZQJQJSon.h"

namespace zq {

class TIWZQJSonTypedHolder : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJSonTypedHolder, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJSonTypedHolder() override;
  /// The default type and its options.
  void AfterConstruction() override;

  int GetTypeOrdinal() const { return FType; }
  /// Another type in range replaces the options; the same type keeps them.
  void SetTypeOrdinal(int AValue);
  /// The options object of the current type (nil for a type without a class).
  TIWZQJSon* GetOptionsObj() const { return FOptions; }
  /// Assigns into the current options object.
  void SetOptionsObj(TIWZQJSon* AValue);
  /// A holder of the same class: its type, then its options' values.
  void Assign(rtl::TPersistent* Source) override;

 protected:
  virtual int TypeCount() const = 0;
  /// The class of a type's options; nil when the type has none.
  virtual const rtl::TClassInfo* OptionsClass(int AType) const = 0;
  virtual const char* OptionsPropName() const = 0;
  virtual int DefaultType() const { return 0; }
  /// Back to the default type with fresh options.
  void ResetType();

 private:
  void CreateOptions();
  int FType = 0;
  TIWZQJSon* FOptions = nullptr;
};

}  // namespace zq
