// The owning control of the shared option classes' tests: an input with the
// id E1 that takes part in validation and records what it sends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWSessionPages.h"
#include "tests/core/framework/OptionTestSupport.h"
#include "tests/platform/web/TestSession.h"

namespace zqtest {

/// A control with the id E1 that records what it sends; not validated.
class TPlainTestControl : public TTestControl {
  RTL_DECLARE_CLASS(TPlainTestControl, TTestControl)

 public:
  explicit TPlainTestControl(rtl::TComponent* AOwner) : TTestControl(AOwner) {}
  std::string Id = "E1";
  /// Scripts passed to AddJavaScriptToResponse.
  std::vector<std::string> Sent;

  std::string GetHTMLName() override { return Id; }
  std::string GetIWCLName() override { return Id + "IWCL"; }
  std::string GetJQHTMLName() override { return Id; }
  std::string GetIDJQuery() override { return "$(\"#" + Id + "\")"; }
  void AddJavaScriptToResponse(const std::string& s, bool, bool) override { Sent.push_back(s); }
};

/// An input control taking part in validation, input name E1.
class TInputTestControl : public TPlainTestControl, public IIWZQJQValidate {
  RTL_DECLARE_CLASS(TInputTestControl, TPlainTestControl)
 public:
  using TPlainTestControl::TPlainTestControl;
  std::string InputHTMLName() override { return Id; }
};

/// A session bound to the thread, optionally processing a callback.
class TSessionScope {
 public:
  explicit TSessionScope(bool ACallback) {
    FSession = iwtest::NewTestSession();
    iw::gSetWebApplicationThreadVar(FSession.get());
    FSession->SetIsCallBack(ACallback);
    FSession->SetCallBackProcessing(ACallback);
  }
  ~TSessionScope() {
    FSession.reset();
    iw::gSetWebApplicationThreadVar(nullptr);
  }
  iw::TIWApplication& Session() { return *FSession; }
  /// The callback response as the browser receives it.
  std::string AjaxText() { return FSession->GetCallBackResponse().Render(); }

 private:
  std::unique_ptr<iw::TIWApplication> FSession;
};

}  // namespace zqtest
