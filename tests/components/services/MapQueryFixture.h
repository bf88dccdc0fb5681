// A session with a form and one MapQuery map "MAP", for the map's and its widgets' tests.
#pragma once

#include "components/services/IWZQJQMapQuery.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "platform/web/IWForm.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest {

/// A session with a form and one map "MAP"; the debug switch is off again after each test.
class MapQueryFormFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    zq::IWZQJQMappingInitialize();
    TFormFixture::SetUp();
    Map = rtl::Create<zq::TIWZQJQMapQuery>(Form);
    Map->SetName("MAP");
    Map->SetParent(Form);
  }
  void TearDown() override {
    zq::ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  zq::TIWZQJQMapQuery* Map = nullptr;
};

}  // namespace zqtest
