// A label the page of a browser-test server can call back by name, for the
// servers built on the component core (the web layer's own servers do without).
#pragma once

#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/web/IWControls.h"

namespace zqtest {

/// A label that registers a callback of the system's kind
/// ("<name>.DoAjaxRequest", with an "ajaxevent" parameter) under
/// CallbackName at every render, so that the page can reach OnCall by name.
class TCallbackLabel : public iw::TIWLabel {
 public:
  using iw::TIWLabel::TIWLabel;
  /// The name the page calls, e.g. "ZQREPORT.DoAjaxRequest".
  std::string CallbackName;
  /// Runs when the page calls CallbackName.
  zq::TIWZQCallBackHandler OnCall;
  /// Renders the label's scripts and (re)registers the callback.
  void RenderScripts(iw::TIWCompContext& AContext) override {
    iw::TIWLabel::RenderScripts(AContext);
    zq::ZQRegisterCallBack(AContext.GetWebApplication(), CallbackName, OnCall);
  }
};

}  // namespace zqtest
