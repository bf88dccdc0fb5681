// Proves the failure path of the unit tests on every run: ctest runs this
// test marked WILL_FAIL, so a failing assertion must turn into a failed
// executable. (A crash is not accepted as the expected failure.)
#include <gtest/gtest.h>

TEST(SkeletonFailurePath, AFailingAssertionFailsTheExecutable) {
  EXPECT_EQ(1 + 1, 3) << "this failure is expected: the test is marked WILL_FAIL";
}
