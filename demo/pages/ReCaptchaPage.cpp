// The first-generation reCAPTCHA page: the service's image or audio
// challenge; "Verify" asks the service on the server (IsValid) and shows
// the result or the error text. The keys come from the environment when the
// page is made (ZQ_DEMO_RECAPTCHA1_PUBLICKEY, ZQ_DEMO_RECAPTCHA1_PRIVATEKEY);
// the private key never reaches the page. Without them the page says so and
// shows no captcha.
#include <string>

#include "components/services/IWZQJQReCaptcha.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TReCaptchaPage : public iw::TIWAppForm {
 public:
  explicit TReCaptchaPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("reCAPTCHA (first generation)");
    ProcessContentFile(DemoThemeSheet());
    const std::string publicKey = DemoSetting("ZQ_DEMO_RECAPTCHA1_PUBLICKEY");
    const std::string privateKey = DemoSetting("ZQ_DEMO_RECAPTCHA1_PRIVATEKEY");
    if (publicKey.empty() || privateKey.empty()) {
      AddDemoLabel(this, this, "LblNotConfigured", 20, 20, 1120,
                   "The captcha service is not configured: set ZQ_DEMO_RECAPTCHA1_PUBLICKEY and "
                   "ZQ_DEMO_RECAPTCHA1_PRIVATEKEY to your site's keys to see the captcha.");
      return;
    }
    AddDemoLabel(this, this, "LblHow", 20, 20, 760,
                 "Type the words of the picture, then Verify: the server asks the service whether the answer "
                 "is right.");
    Captcha = rtl::Create<TIWZQJQReCaptcha>(this);
    Captcha->SetName("Captcha");
    Captcha->SetParent(this);
    Captcha->SetBounds(20, 50, 320, 130);
    TIWZQJQReCaptchaOptions* o = Captcha->GetJQReCaptchaOptions();
    o->SetPublicKey(publicKey);
    o->SetPrivateKey(privateKey);
    o->SetTheme("clean");
    Result = AddDemoLabel(this, this, "LblResult", 20, 240, 760, "not verified yet");
    int left = 20;
    AddDemoButton(this, this, "BtnVerify", left, 200, 100, "Verify", [this] {
      const bool valid = Captcha->IsValid();
      Result->SetCaption(valid ? "valid" : "not valid: " + Captcha->GetErrorMsg());
      if (!valid) Captcha->Reload();
    });
    AddDemoButton(this, this, "BtnAudio", left, 200, 100, "Audio", [this] { Captcha->SwitchType(jqrctAudio); });
  }

 private:
  TIWZQJQReCaptcha* Captcha = nullptr;
  iw::TIWLabel* Result = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MapsAndServices,
    .Path = "/recaptcha1",
    .Title = "reCAPTCHA (first generation)",
    .Component = "TIWZQJQReCaptcha",
    .Unit = "IWZQJQReCaptcha",
    .Description = "The service's first-generation challenge, verified by the server with the private key; "
                   "the keys come from ZQ_DEMO_RECAPTCHA1_PUBLICKEY and ZQ_DEMO_RECAPTCHA1_PRIVATEKEY.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TReCaptchaPage>(s); },
});

}  // namespace
}  // namespace zq::demo
