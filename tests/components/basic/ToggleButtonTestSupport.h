// The inputs' page fixture (a session, a form, a small SQLite table of flags;
// see InputsDataFixture.h) with one toggle button "Tg1" (HTML name TG1).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "components/basic/IWZQJQToggleButton.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "tests/components/inputs/InputsDataFixture.h"

namespace zqtest_toggle {

class ToggleFixture : public zqtest_checkbox::InputsDataFixture {
 protected:
  void SetUp() override {
    InputsDataFixture::SetUp();
    Tg = rtl::Create<zq::TIWZQJQToggleButton>(Form);
    Tg->SetName("Tg1");
    Tg->SetParent(Form);
  }
  zq::TIWZQJQToggleButtonOptions* Opts() { return Tg->GetJQToggleButtonOptions(); }
  zq::TIWZQToggleButtonDataLink* Link() { return Tg->GetToggleDataLink(); }

  zq::TIWZQJQToggleButton* Tg = nullptr;
};

}  // namespace zqtest_toggle
