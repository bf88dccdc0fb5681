/*
 * Supplies the select's class information through plain functions, keeping its header inside this
 * translation unit.
 */
#include "ide/mobile/IWZQDclMobileClasses.h"
#include "mobile/inputs/IWZQJQMSelect.h"

namespace zqdcl {

const rtl::TClassInfo* ZQJQMSelectClass() { return zq::TIWZQJQMSelect::StaticClass(); }
const rtl::TClassInfo* ZQJQMSelectOptionsClass() { return zq::TIWZQJQMSelectOptions::StaticClass(); }

}  // namespace zqdcl
