// JSON texts of option members as an expandable tree: one row per node, the
// root row holding the whole text.
#pragma once

#include <string>

#include "core/json/IWZQJSSuperObject.h"
#include "platform/ide/DesignEditors.h"

namespace zqdcl {

class TZQJSonProperty : public ide::TNestedProperty {
  RTL_DECLARE_CLASS(TZQJSonProperty, ide::TNestedProperty)
 public:
  using ide::TNestedProperty::TNestedProperty;
  /// A child row: member `AName` of `AParNode`, the node of `AParProp`.
  TZQJSonProperty(ide::TPropertyEditor* AParent, std::string AName, TZQJSonProperty* AParProp,
                  zq::ISuperObject AParNode);

  std::string GetName() override;
  ide::TPropertyAttributes GetAttributes() override;
  void GetProperties(const TGetPropProc& AProc) override;
  /// The node as compact JSON ("" without one).
  std::string GetValue() override;
  void GetValues(const TGetStrProc& AProc) override;
  /// A child stores the parsed text in its container and the root rewrites
  /// the whole text; the root stores the text.
  void SetValue(const std::string& AValue) override;

 private:
  zq::ISuperObject Node();

  std::string FName;
  TZQJSonProperty* FParProp = nullptr;
  zq::ISuperObject FParNode;
};

}  // namespace zqdcl
