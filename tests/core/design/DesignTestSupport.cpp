// The control double of the option tests, reused as a control with a design page.
#include "tests/core/framework/OptionTestSupport.cpp"
