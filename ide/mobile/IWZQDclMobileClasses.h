// Class information of the mobile controls whose headers cannot share one
// translation unit (their option tables name members alike).
#pragma once

#include "platform/classes/Classes.h"

namespace zqdcl {

const rtl::TClassInfo* ZQJQMSelectClass();
const rtl::TClassInfo* ZQJQMSelectOptionsClass();
const rtl::TClassInfo* ZQJQMSliderClass();
const rtl::TClassInfo* ZQJQMSliderOptionsClass();
const rtl::TClassInfo* ZQJQMRangeSliderClass();
const rtl::TClassInfo* ZQJQMRangeSliderOptionsClass();

}  // namespace zqdcl
