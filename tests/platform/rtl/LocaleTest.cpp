#include <clocale>
#include <locale>

#include "tests/platform/rtl/GermanLocale.h"
#include "tests/platform/rtl/TestTables.h"

namespace {

using rtltest::GermanLocale;

TEST(GermanLocale, EveryTableGivesTheSameResults) {
  GermanLocale german;
  // A missing locale must fail the test: otherwise it would prove nothing.
  ASSERT_TRUE(german.Ok()) << "the locale de_DE.UTF-8 is not installed";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
  ASSERT_FALSE(rtltest::Tables().empty());
  for (const auto& [name, fn] : rtltest::Tables()) {
    SCOPED_TRACE(name);
    fn();
  }
}

}  // namespace
