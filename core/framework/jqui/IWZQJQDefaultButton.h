// The default-button registration of a control (the "vclDefaultButton"
// browser plugin): while enabled, Enter in an input of the form clicks the
// registered control with the lowest order. A control holds it in an option
// slot named "Default"; the registration talks to the control through the
// script container it belongs to.
#pragma once

#include <string>

#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

/// The members of TIWZQJQDefaultButtonOptions.
#define ZQ_DEFAULT_BUTTON(X)                                                    \
  X(dbEnabled, Enabled, Boolean, Custom, "enabled", ZQDef(false).ServerOnly())  \
  X(dbOrder, Order, Integer, Auto, "order", ZQDef(-1))
ZQ_OPTION_ENUM(TIWZQJQDefaultButtonMember, ZQ_DEFAULT_BUTTON)

/// A control's default-button registration.
class TIWZQJQDefaultButtonOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDefaultButtonOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DEFAULT_BUTTON)

  /// "<control>.vclDefaultButton(<options>);".
  std::string jsAddButton();
  /// Unregisters the control in the browser.
  std::string jsRemoveButton();
  /// Registers or unregisters at once during a callback.
  void SetEnabled(bool AValue);

 private:
  /// The control's element ("" outside a control).
  std::string Element();
};

}  // namespace zq
