// A form with a lightbox of type B (named `AName`) and three labels L1..L3
// it can list.
#pragma once

#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/web/IWControls.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest {

template <class B>
class TLightboxFixture : public TFormFixture<iw::TIWAppForm> {
 public:
  explicit TLightboxFixture(const char* AName) : FName(AName) {}
  void SetUp() override {
    TFormFixture::SetUp();
    Box = rtl::Create<B>(Form);
    Box->SetName(FName);
    for (int i = 0; i < 3; ++i) {
      Labels[i] = rtl::Create<iw::TIWLabel>(Form);
      Labels[i]->SetName("L" + std::to_string(i + 1));
      Labels[i]->SetParent(Form);
    }
  }
  void TearDown() override {
    zq::ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  /// Lists the first `ACount` labels, each with `ADescription`.
  void List(int ACount, const std::string& ADescription = "") {
    for (int i = 0; i < ACount; ++i) {
      auto* item = Box->GetControlList()->Add();
      item->SetControl(Labels[i]);
      item->SetDescription(ADescription);
    }
  }

  B* Box = nullptr;
  iw::TIWLabel* Labels[3] = {};

 private:
  const char* FName;
};

}  // namespace zqtest
