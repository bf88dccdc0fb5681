// The mobile reCAPTCHA: the core reCAPTCHA (its verification on the server
// unchanged) on a jQuery Mobile page, with the helper script from the
// mobile helpers' folder.
#pragma once

#include <string>

#include "core/widgets/IWZQJQGoogleReCaptchaBase.h"
#include "mobile/pages/IWZQJQMFlow.h"

namespace zq {

/// The mobile reCAPTCHA's behaviour; TIWZQJQMGoogleReCaptcha publishes it.
class TIWZQJQMCustomGoogleReCaptcha : public TIWZQJQMFlow<TIWZQJQGoogleReCaptchaBase> {
  RTL_DECLARE_CLASS(TIWZQJQMCustomGoogleReCaptcha, TIWZQJQMFlow<TIWZQJQGoogleReCaptchaBase>)

 public:
  using TIWZQJQMFlow::TIWZQJQMFlow;
  /// "helpers/jquery.grcaptcha.helper.js" (".min.js" unless debugging).
  std::string IWZQJQGoogleReCaptchaJS() override;
};

/// The published mobile reCAPTCHA.
class TIWZQJQMGoogleReCaptcha : public TIWZQJQMCustomGoogleReCaptcha {
  RTL_DECLARE_CLASS(TIWZQJQMGoogleReCaptcha, TIWZQJQMCustomGoogleReCaptcha)

 public:
  using TIWZQJQMCustomGoogleReCaptcha::TIWZQJQMCustomGoogleReCaptcha;
};

}  // namespace zq
