// The Events row: every server event of a component and of its nested
// option objects as one tree, parents by property name, leaves the events.
#pragma once

#include <string>

#include "platform/ide/DesignEditors.h"

namespace zqdcl {

/// A row listing the server events below one object.
class TIWZQNestedEventProperty : public ide::TMethodProperty {
  RTL_DECLARE_CLASS(TIWZQNestedEventProperty, ide::TMethodProperty)
 public:
  using ide::TMethodProperty::TMethodProperty;
  ide::TPropertyAttributes GetAttributes() override;
  std::string GetName() override;
  /// "(" + the listed object's class + ")", "(None)" without one.
  std::string GetValue() override;
  /// Event leaves first, then parent rows, each by name.
  void GetProperties(const TGetPropProc& AProc) override;
  /// The object whose events are listed (here: the first selected one).
  virtual rtl::TObject* Instance();
  /// The names of the enclosing parent rows, outermost first.
  virtual std::string GetPersistentClassNames() { return {}; }
  /// Whether the selected object is the designer's root.
  virtual bool OnRoot();
};

/// The "Events" row itself.
class TIWZQEventProperty : public TIWZQNestedEventProperty {
  RTL_DECLARE_CLASS(TIWZQEventProperty, TIWZQNestedEventProperty)
 public:
  using TIWZQNestedEventProperty::TIWZQNestedEventProperty;
  std::string GetName() override { return "Events"; }
};

/// Whether objects of `AClass` hold a server event somewhere below (classes
/// already under test end the walk, so self-holding classes finish).
bool HoldsServerEvent(const rtl::TClassInfo* AClass);

}  // namespace zqdcl
