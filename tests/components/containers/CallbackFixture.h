// A page fixture (session, form) that can play a callback and read its
// answer: the panels' tests queue browser-side scripts with it.
#pragma once

#include <string>

#include "tests/platform/web/PageTestFixture.h"

namespace zqtest_containers {

class CallbackFixture : public iwtest::PageFixture {
 protected:
  void TearDown() override {
    Callback(false);
    iwtest::PageFixture::TearDown();
  }
  void Callback(bool on) {
    Session->SetIsCallBack(on);
    Session->SetCallBackProcessing(on);
  }
  /// Runs the asynchronous updates and answers the callback response.
  std::string Answer() {
    iw::RenderAsyncUpdates(*Form);
    std::string r = Session->GetCallBackResponse().Render();
    Session->GetCallBackResponse().Clear();
    return r;
  }
};

}  // namespace zqtest_containers
