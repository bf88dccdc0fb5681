// The toggle button's option class, reached from a unit of its own: the
// toggle button's option table and the tabs' declare the same enumerators in
// one namespace, so their headers cannot meet in one unit.
#include "components/basic/IWZQJQToggleButton.h"

namespace zqdcl {

const rtl::TClassInfo* ToggleButtonOptionsClass() { return zq::TIWZQJQToggleButtonOptions::StaticClass(); }

}  // namespace zqdcl
