// The control double of the option tests, the stand-in of a suite control.
#include "tests/core/framework/OptionTestSupport.cpp"
