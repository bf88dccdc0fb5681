// A grid option object on its own (no grid): the fixture of the option
// classes' tests, with the literal as the page gets it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "components/grid/IWZQJQGridOptions.h"

namespace zqtest {

/// A JSON value as written into a page ("nil" for none).
inline std::string GridJsonText(const zq::ISuperObject& AJson) {
  return AJson ? AJson->AsJSon(false, true, true) : std::string("nil");
}

class GridOptionsFixture : public ::testing::Test {
 protected:
  void SetUp() override { Opts = rtl::Create<zq::TIWZQJQGridOptions>(nullptr, std::string("JQGridOptions")); }
  void TearDown() override { Opts->Free(); }
  /// Starts again from a new option object.
  void Renew() {
    Opts->Free();
    SetUp();
  }
  std::string Literal() { return GridJsonText(Opts->GetJSon()); }
  zq::TIWZQJQGridOptions* Opts = nullptr;
};

}  // namespace zqtest
