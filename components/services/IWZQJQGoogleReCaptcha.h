// The desktop reCAPTCHA: the reCAPTCHA base with the suite's helper script
// that loads the service's script into the page and hands the widget's id
// back to the server.
#pragma once

#include <string>

#include "core/widgets/IWZQJQGoogleReCaptchaBase.h"

namespace zq {

/// The desktop reCAPTCHA's behaviour.
class TIWZQJQCustomGoogleReCaptcha : public TIWZQJQGoogleReCaptchaBase {
  RTL_DECLARE_CLASS(TIWZQJQCustomGoogleReCaptcha, TIWZQJQGoogleReCaptchaBase)

 public:
  using TIWZQJQGoogleReCaptchaBase::TIWZQJQGoogleReCaptchaBase;
  /// "jquery_ui/plugins/jquery.grcaptcha.helper.js" (".min.js" unless
  /// JavaScript debugging is on).
  std::string IWZQJQGoogleReCaptchaJS() override;
};

/// The published desktop reCAPTCHA.
class TIWZQJQGoogleReCaptcha : public TIWZQJQCustomGoogleReCaptcha {
  RTL_DECLARE_CLASS(TIWZQJQGoogleReCaptcha, TIWZQJQCustomGoogleReCaptcha)

 public:
  using TIWZQJQCustomGoogleReCaptcha::TIWZQJQCustomGoogleReCaptcha;
};

}  // namespace zq
