/*
 * Defines the run-time class data of both test classes and publishes JQMEvents as a property of
 * the test control.
 */
#include "tests/mobile/pages/MobileTestSupport.h"

namespace zqtest_mobile {

RTL_DEFINE_CLASS(TTestPage, "MobileTestSupport") {}

RTL_DEFINE_CLASS(TTestMobileControl, "MobileTestSupport") {
  c.Prop("JQMEvents", &TTestMobileControl::GetJQMEvents, &TTestMobileControl::SetJQMEvents);
}

TTestMobileControl::~TTestMobileControl() = default;

}  // namespace zqtest_mobile
