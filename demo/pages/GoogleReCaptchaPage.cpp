// The reCAPTCHA page: the service's widget, checked on the server when the
// user solves it; a label shows "verified" or the service's reasons, and
// "Reset" starts over. The site key and the secret come from the
// environment when the page is made (ZQ_DEMO_RECAPTCHA_SITEKEY,
// ZQ_DEMO_RECAPTCHA_SECRET) and the secret never reaches the page. Without a
// site key the page says so and shows no widget; without the secret it shows
// the widget and says that answers cannot be verified.
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/services/IWZQJQGoogleReCaptcha.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TGoogleReCaptchaPage : public iw::TIWAppForm {
 public:
  explicit TGoogleReCaptchaPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("reCAPTCHA");
    ProcessContentFile(DemoThemeSheet());
    const std::string siteKey = DemoSetting("ZQ_DEMO_RECAPTCHA_SITEKEY");
    const std::string secret = DemoSetting("ZQ_DEMO_RECAPTCHA_SECRET");
    if (siteKey.empty()) {
      AddDemoLabel(this, this, "LblNotConfigured", 20, 20, 1120,
                   "reCAPTCHA is not configured: start the showcase with ZQ_DEMO_RECAPTCHA_SITEKEY and "
                   "ZQ_DEMO_RECAPTCHA_SECRET set to the keys of your site to see the widget.");
      return;
    }
    AddDemoLabel(this, this, "LblHow", 20, 20, 760,
                 secret.empty() ? "Verification is not configured (ZQ_DEMO_RECAPTCHA_SECRET is not set): the "
                                  "widget is shown, but the service will refuse to check its answers."
                                : "Solve the challenge: the server checks the answer with the service.");
    Captcha = rtl::Create<TIWZQJQGoogleReCaptcha>(this);
    Captcha->SetName("ReCaptcha");
    Captcha->SetParent(this);
    Captcha->SetBounds(20, 50, 320, 130);
    TIWZQJQGoogleReCaptchaOptions* o = Captcha->GetJQGoogleReCaptchaOptions();
    o->SetSiteKey(siteKey);
    o->SetSecretKey(secret);
    Captcha->SetOnSuccess(rtl::TNotifyEvent([this](rtl::TObject*) { Result->SetCaption("verified"); }));
    Captcha->SetOnFailure(TIWZQJQGoogleReCaptchaFailureEvent(
        [this](rtl::TObject*, const std::string& AMsg) { Result->SetCaption(AMsg.empty() ? "not verified" : AMsg); }));
    Result = AddDemoLabel(this, this, "LblResult", 20, 200, 760, "not solved yet");
    auto* reset = rtl::Create<TIWZQJQButton>(this);
    reset->SetName("BtnReset");
    reset->SetParent(this);
    reset->SetBounds(20, 240, 120, 30);
    reset->SetCaption("Reset");
    reset->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) {
      Captcha->Reset();
      Result->SetCaption("not solved yet");
    }));
  }

 private:
  TIWZQJQGoogleReCaptcha* Captcha = nullptr;
  iw::TIWLabel* Result = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MapsAndServices,
    .Path = "/recaptcha",
    .Title = "reCAPTCHA",
    .Component = "TIWZQJQGoogleReCaptcha",
    .Unit = "IWZQJQGoogleReCaptcha",
    .Description = "The reCAPTCHA widget checked on the server, a label with the result and a reset; the keys "
                   "come from ZQ_DEMO_RECAPTCHA_SITEKEY and ZQ_DEMO_RECAPTCHA_SECRET.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGoogleReCaptchaPage>(s); },
});

}  // namespace
}  // namespace zq::demo
