/*
 * Publishes the mobile reCAPTCHA's options and its two result events, and picks the helper script,
 * minified unless script debugging is on.
 */
#include "mobile/pages/IWZQJQMGoogleReCaptcha.h"

#include "core/framework/common/IWZQJQCommonSettings.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQMCustomGoogleReCaptcha, "IWZQJQMGoogleReCaptcha") {}

std::string TIWZQJQMCustomGoogleReCaptcha::IWZQJQGoogleReCaptchaJS() {
  return ZQJavascriptDebug() ? "helpers/jquery.grcaptcha.helper.js" : "helpers/jquery.grcaptcha.helper.min.js";
}

RTL_DEFINE_CLASS(TIWZQJQMGoogleReCaptcha, "IWZQJQMGoogleReCaptcha") {
  using T = TIWZQJQMGoogleReCaptcha;
  // HasJQGoogleReCaptchaOptions decides whether the options are written to the form file.
  c.Prop("JQGoogleReCaptchaOptions", &T::GetJQGoogleReCaptchaOptions, &T::SetJQGoogleReCaptchaOptions)
      .Stored(&T::HasJQGoogleReCaptchaOptions);
  c.Prop("OnSuccess", &T::GetOnSuccess, &T::SetOnSuccess);
  c.Prop("OnFailure", &T::GetOnFailure, &T::SetOnFailure);
}

}  // namespace zq
