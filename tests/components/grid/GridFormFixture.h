// A form holding one grid: the fixture of the grid component's tests.
#pragma once

#include <string>

#include "components/grid/IWZQJQGrid.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest {

/// A form with the grid "Grid1" (HTML name GRID1).
class TGridFormFixture : public TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    Grid = NewGrid("Grid1");
  }
  /// Another grid on the form.
  zq::TIWZQJQGrid* NewGrid(const std::string& AName) {
    auto* g = rtl::Create<zq::TIWZQJQGrid>(Form);
    g->SetName(AName);
    g->SetParent(Form);
    return g;
  }
  zq::TIWZQJQGrid* Grid = nullptr;
};

}  // namespace zqtest
