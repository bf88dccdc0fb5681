// The first-generation captcha's browser test server: "ReCaptcha1" (public
// key "test-public-key") verifies at a fake of the service's legacy address
// on loopback HTTPS, which passes the answer "good words" and refuses any
// other with "incorrect-captcha-sol". The callback "ZQVERIFY.DoAjaxRequest"
// shows IsValid and ErrorMsg in the label "Result"; "ZQACT.DoAjaxRequest"
// with do=audio switches the widget to audio; "ZQREPORT.DoAjaxRequest" shows
// in the label "Report" how many requests reached the fake and the fields
// they carried (never the private key itself).
//
//   zq_recaptcha1_test_server <port> <content folder>
#include <memory>
#include <mutex>
#include <string>

#include "components/services/IWZQJQReCaptcha.h"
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

constexpr const char* kPrivateKey = "browser-test-private-3c9d";

/// The fake of the service's legacy verification address.
struct TFakeService {
  nettest::TLoopbackServer Server{nettest::TTestPKI::Get().Server};
  std::mutex Lock;
  int Requests = 0;
  std::string Challenge, Response, RemoteIP;
  bool KeySeen = false;

  void Start() {
    Server.Server().Post("/recaptcha/api/verify", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> guard(Lock);
      ++Requests;
      Challenge = req.get_file_value("challenge").content;
      Response = req.get_file_value("response").content;
      RemoteIP = req.get_file_value("remoteip").content;
      KeySeen = req.get_file_value("privatekey").content == kPrivateKey;
      res.set_content(Response == "good words" ? "true\n" : "false\nincorrect-captcha-sol", "text/plain");
    });
    Server.Start();
  }
};

std::unique_ptr<TFakeService> gService;

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("reCAPTCHA 1 test");
    SetBounds(0, 0, 800, 600);
    Captcha = Add<TIWZQJQReCaptcha>(this, "ReCaptcha1", 20, 20, 320, 130);
    TIWZQJQReCaptchaOptions* o = Captcha->GetJQReCaptchaOptions();
    o->SetPublicKey("test-public-key");
    o->SetPrivateKey(kPrivateKey);
    o->SetVerifyUrl(gService->Server.Url("/recaptcha/api/verify"));
    Result = Add<iw::TIWLabel>(this, "Result", 20, 170, 700, 20);
    Result->SetCaption("unverified");
    Verify = Add<zqtest::TCallbackLabel>(this, "Verify", 20, 200, 100, 20);
    Verify->CallbackName = "ZQVERIFY.DoAjaxRequest";
    Verify->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoVerify);
    Report = Add<zqtest::TCallbackLabel>(this, "Report", 20, 230, 760, 20);
    Report->CallbackName = "ZQREPORT.DoAjaxRequest";
    Report->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoReport);
    Act = Add<zqtest::TCallbackLabel>(this, "Act", 20, 260, 100, 20);
    Act->CallbackName = "ZQACT.DoAjaxRequest";
    Act->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoAct);
  }

  void DoVerify(rtl::TStringList*) {
    const bool valid = Captcha->IsValid();
    Result->SetCaption(valid ? "valid" : "not valid: " + Captcha->GetErrorMsg());
  }

  void DoReport(rtl::TStringList*) {
    std::lock_guard<std::mutex> guard(gService->Lock);
    Report->SetCaption("requests=" + std::to_string(gService->Requests) + "|challenge=" + gService->Challenge +
                       "|response=" + gService->Response + "|remoteip=" + gService->RemoteIP +
                       "|key=" + (gService->KeySeen ? "sent" : "missing"));
  }

  void DoAct(rtl::TStringList* AParams) {
    if (AParams->GetValues("do") == "audio") Captcha->SwitchType(jqrctAudio);
  }

  TIWZQJQReCaptcha* Captcha;
  iw::TIWLabel* Result;
  zqtest::TCallbackLabel *Verify, *Report, *Act;
};

}  // namespace

int main(int argc, char** argv) {
  return zqtest::RunTestServerWithFake<TTestForm>(argc, argv, gService);
}
