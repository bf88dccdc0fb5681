// The reCAPTCHA's browser test server: "ReCaptcha1" (site key
// "test-site-key") verifies at a fake of the service on loopback HTTPS,
// which passes the token "good-token" and refuses any other with
// "invalid-input-response"; the label "Result" shows "verified" or the
// failure text. The callback "ZQACT.DoAjaxRequest" with do=reset resets
// the widget, "ZQREPORT.DoAjaxRequest" shows in the label "Report" the
// widget id the server holds, how many requests reached the fake and the
// last token and remote address they carried (never the secret).
//
//   zq_recaptcha_test_server <port> <content folder>
#include <memory>
#include <mutex>
#include <string>

#include "components/services/IWZQJQGoogleReCaptcha.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/net/IdHTTP.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestCallbackLabel.h"
#include "tests/browser/TestFakeService.h"
#include "tests/browser/TestServerSupport.h"
#include "tests/platform/net/fixture/NetTestFixture.h"

namespace {

using namespace zq;
using zqtest::Add;

constexpr const char* kSecret = "browser-test-secret-7f3a";

/// The fake of the service's verification address.
struct TFakeService {
  nettest::TLoopbackServer Server{nettest::TTestPKI::Get().Server};
  std::mutex Lock;
  int Requests = 0;
  std::string Response, RemoteIP;
  bool SecretSeen = false;

  void Start() {
    Server.Server().Post("/recaptcha/api/siteverify", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> guard(Lock);
      ++Requests;
      Response = req.get_param_value("response");
      RemoteIP = req.get_param_value("remoteip");
      SecretSeen = req.get_param_value("secret") == kSecret;
      res.set_content(Response == "good-token"
                          ? R"({"success": true, "hostname": "127.0.0.1"})"
                          : R"({"success": false, "error-codes": ["invalid-input-response"]})",
                      "application/json");
    });
    Server.Start();
  }
};

std::unique_ptr<TFakeService> gService;

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("reCAPTCHA test");
    SetBounds(0, 0, 800, 600);
    Captcha = Add<TIWZQJQGoogleReCaptcha>(this, "ReCaptcha1", 20, 20, 320, 130);
    TIWZQJQGoogleReCaptchaOptions* o = Captcha->GetJQGoogleReCaptchaOptions();
    o->SetSiteKey("test-site-key");
    o->SetSecretKey(kSecret);
    o->SetAPIUrl(gService->Server.Url("/recaptcha/api/siteverify"));
    Captcha->SetOnSuccess(rtl::TNotifyEvent([this](rtl::TObject*) { Result->SetCaption("verified"); }));
    Captcha->SetOnFailure(TIWZQJQGoogleReCaptchaFailureEvent(
        [this](rtl::TObject*, const std::string& AMsg) { Result->SetCaption(AMsg); }));
    Result = Add<iw::TIWLabel>(this, "Result", 20, 170, 700, 20);
    Result->SetCaption("unsolved");
    Report = Add<zqtest::TCallbackLabel>(this, "Report", 20, 200, 760, 20);
    Report->CallbackName = "ZQREPORT.DoAjaxRequest";
    Report->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoReport);
    Act = Add<zqtest::TCallbackLabel>(this, "Act", 20, 230, 100, 20);
    Act->CallbackName = "ZQACT.DoAjaxRequest";
    Act->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoAct);
  }

  void DoReport(rtl::TStringList*) {
    std::lock_guard<std::mutex> guard(gService->Lock);
    Report->SetCaption("uid=" + Captcha->GetUID() + "|requests=" + std::to_string(gService->Requests) +
                       "|response=" + gService->Response + "|remoteip=" + gService->RemoteIP +
                       "|secret=" + (gService->SecretSeen ? "sent" : "missing") +
                       "|valid=" + (Captcha->GetIsValid() ? "yes" : "no"));
  }

  void DoAct(rtl::TStringList* AParams) {
    if (AParams->GetValues("do") == "reset") Captcha->Reset();
  }

  TIWZQJQGoogleReCaptcha* Captcha;
  iw::TIWLabel* Result;
  zqtest::TCallbackLabel *Report, *Act;
};

}  // namespace

int main(int argc, char** argv) {
  return zqtest::RunTestServerWithFake<TTestForm>(argc, argv, gService);
}
