#include <clocale>
#include <locale>

#include "tests/platform/rtl/TestTables.h"

namespace {

/// Switches the C and the C++ global locale to German for one test and puts
/// both back afterwards.
class GermanLocale {
 public:
  GermanLocale() : FOldCpp(std::locale()) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    FOldC = old ? old : "C";
    FOk = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    if (FOk) std::locale::global(std::locale("de_DE.UTF-8"));
  }
  ~GermanLocale() {
    std::setlocale(LC_ALL, FOldC.c_str());
    std::locale::global(FOldCpp);
  }
  bool Ok() const { return FOk; }

 private:
  std::locale FOldCpp;
  std::string FOldC;
  bool FOk = false;
};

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
