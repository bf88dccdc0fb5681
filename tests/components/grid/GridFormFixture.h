// A form holding one grid: the fixture of the grid component's tests.
#pragma once

#include "components/grid/IWZQJQGrid.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest {

/// A form with the grid "Grid1" (HTML name GRID1).
class TGridFormFixture : public TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    Grid = rtl::Create<zq::TIWZQJQGrid>(Form);
    Grid->SetName("Grid1");
    Grid->SetParent(Form);
  }
  zq::TIWZQJQGrid* Grid = nullptr;
};

}  // namespace zqtest
