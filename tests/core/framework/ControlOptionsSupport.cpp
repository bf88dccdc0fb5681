/*
 * Registers the two test controls, which publish no properties here.
 */
#include "tests/core/framework/ControlOptionsSupport.h"

namespace zqtest {

RTL_DEFINE_CLASS(TInputTestControl, "ControlOptionsSupport") {}
RTL_DEFINE_CLASS(TPlainTestControl, "ControlOptionsSupport") {}

}  // namespace zqtest
