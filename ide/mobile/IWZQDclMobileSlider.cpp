/*
 * Supplies the class information of the slider, the range slider and their option classes, so that
 * the registration code can name them without including their header.
 */
#include "ide/mobile/IWZQDclMobileClasses.h"
#include "mobile/inputs/IWZQJQMSlider.h"

namespace zqdcl {

const rtl::TClassInfo* ZQJQMSliderClass() { return zq::TIWZQJQMSlider::StaticClass(); }
const rtl::TClassInfo* ZQJQMSliderOptionsClass() { return zq::TIWZQJQMSliderOptions::StaticClass(); }
const rtl::TClassInfo* ZQJQMRangeSliderClass() { return zq::TIWZQJQMRangeSlider::StaticClass(); }
const rtl::TClassInfo* ZQJQMRangeSliderOptionsClass() { return zq::TIWZQJQMRangeSliderOptions::StaticClass(); }

}  // namespace zqdcl
