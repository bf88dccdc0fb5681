/*
 * Serves the helper script, readable or minified by the debug setting, from the custom class, and
 * leaves it to the derived class to publish the options and the success and failure events.
 */
#include "components/services/IWZQJQGoogleReCaptcha.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQCustomGoogleReCaptcha, "IWZQJQGoogleReCaptcha") {}

std::string TIWZQJQCustomGoogleReCaptcha::IWZQJQGoogleReCaptchaJS() {
  return ZQJavascriptDebug() ? "jquery_ui/plugins/jquery.grcaptcha.helper.js"
                             : "jquery_ui/plugins/jquery.grcaptcha.helper.min.js";
}

RTL_DEFINE_CLASS(TIWZQJQGoogleReCaptcha, "IWZQJQGoogleReCaptcha") {
  using T = TIWZQJQGoogleReCaptcha;
  // The options are stored only when HasJQGoogleReCaptchaOptions says there are some.
  c.Prop("JQGoogleReCaptchaOptions", &T::GetJQGoogleReCaptchaOptions, &T::SetJQGoogleReCaptchaOptions)
      .Stored(&T::HasJQGoogleReCaptchaOptions);
  c.Prop("OnSuccess", &T::GetOnSuccess, &T::SetOnSuccess);
  c.Prop("OnFailure", &T::GetOnFailure, &T::SetOnFailure);
}

}  // namespace zq
