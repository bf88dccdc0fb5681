// A session bound to the test's thread with one named form of class F, for
// tests of controls placed on a page.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWSessionPages.h"
#include "tests/platform/web/TestSession.h"
#include "core/framework/common/IWZQJQControl.h"
#include "tests/platform/rtl/TestSupport.h"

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
    Callback(false);
    if (Form) Form->Free();
    iw::gSetWebApplicationThreadVar(nullptr);
  }
  /// Marks the session as inside (or outside) a callback.
  void Callback(bool on) {
    Session.SetIsCallBack(on);
    Session.SetCallBackProcessing(on);
  }
  /// The whole page of the form.
  std::string Page() {
    iw::TIWRenderStream s;
    Form->RenderPage(s);
    return s.Extract();
  }
  /// Runs the asynchronous updates and answers the callback response.
  std::string Answer() {
    iw::RenderAsyncUpdates(*Form);
    std::string r = Session.GetCallBackResponse().Render();
    Session.GetCallBackResponse().Clear();
    return r;
  }
  /// The answer of a callback in which `action` ran.
  std::string During(const std::function<void()>& action) {
    Callback(true);
    action();
    std::string answer = Answer();
    Callback(false);
    return answer;
  }
  /// How often `sub` occurs in `text` (not overlapping).
  static int Count(const std::string& text, const std::string& sub) {
    int n = 0;
    for (std::size_t p = text.find(sub); p != std::string::npos; p = text.find(sub, p + sub.size())) ++n;
    return n;
  }

  // A mobile control's render marks the thread's pages as mobile: the next
  // test starts with a desktop page again.
  testsupport::TSettingGuard FKeepMobile{zq::GetZQIsMobile, zq::SetZQIsMobile};
  std::unique_ptr<iw::TIWApplication> FSession = iwtest::NewTestSession();
  iw::TIWApplication& Session = *FSession;
  F* Form = nullptr;
};

}  // namespace zqtest
