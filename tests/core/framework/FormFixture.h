// A session bound to the test's thread with one named form of class F, for
// tests of controls placed on a page.
#pragma once

#include <gtest/gtest.h>

#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWSessionPages.h"

namespace zqtest {

template <class F>
class TFormFixture : public ::testing::Test {
 public:
  void SetUp() override {
    iw::gSetWebApplicationThreadVar(&Session);
    Form = rtl::Create<F>(Session);
    Form->SetName("MainForm");
    Session.GetPages().SetActiveForm(Form);
  }
  void TearDown() override {
    if (Form) Form->Free();
    iw::gSetWebApplicationThreadVar(nullptr);
  }

  iw::TIWApplication Session{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210",
                             "Mozilla/5.0 Chrome/120.0", "127.0.0.1"};
  F* Form = nullptr;
};

}  // namespace zqtest
