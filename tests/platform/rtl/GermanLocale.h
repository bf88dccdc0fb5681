// Switches the C and the C++ global locale to German ("," as decimal
// separator) for one test and puts both back afterwards: a conversion that
// must not depend on the locale is run under it once more.
#pragma once

#include <clocale>
#include <locale>
#include <string>

namespace rtltest {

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
  GermanLocale(const GermanLocale&) = delete;
  GermanLocale& operator=(const GermanLocale&) = delete;
  /// False when de_DE.UTF-8 is not installed (a test must then fail: it
  /// would prove nothing).
  bool Ok() const { return FOk; }

 private:
  std::locale FOldCpp;
  std::string FOldC;
  bool FOk = false;
};

}  // namespace rtltest
