// A message to the developer in the form designer, through the dialog the
// design view installs with ZQSetDesignConfirmDialog.
#pragma once

#include <string>

namespace zq {

/// Tells the developer something in the designer's dialog with an OK button
/// only (nothing without an installed dialog).
void ZQDesignNotice(const std::string& AText);

}  // namespace zq
