// The tweet list's browser test server: "Tweets" relays to a fake of the
// tweet service on loopback HTTPS (a certificate of the test CA made at
// start), which hands out a token for the test's key and secret and answers
// a timeline of three tweets, one of them holding markup. The callback
// "ZQREPORT.DoAjaxRequest" shows in the label "Report" how many token and API
// requests reached the fake and the last API path; "ZQACT.DoAjaxRequest" with
// do=load loads the list again in a callback, with do=free frees the list.
//
//   zq_twitter_test_server <port> <content folder>
#include <memory>
#include <mutex>
#include <string>

#include "components/services/IWZQJQTwitter.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/net/IdHTTP.h"
#include "platform/rtl/NetEncoding.h"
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

constexpr const char* kKey = "browser-test-key-51c0";
constexpr const char* kSecret = "browser-test-secret-8e2b";
constexpr const char* kToken = "browser-test-token-a9d4";

/// The tweet service's fake.
struct TFakeService {
  nettest::TLoopbackServer Server{nettest::TTestPKI::Get().Server};
  std::mutex Lock;
  int Tokens = 0, Calls = 0;
  std::string LastPath;

  void Start() {
    Server.Server().Post("/oauth2/token", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> guard(Lock);
      ++Tokens;
      const bool good = req.get_header_value("Authorization") ==
                        "Basic " + rtl::Base64Encode(std::string(kKey) + ":" + kSecret);
      if (!good) res.status = 403;
      res.set_content(good ? std::string(R"({"token_type":"bearer","access_token":")") + kToken + "\"}" : "{}",
                      "application/json");
    });
    Server.Server().Get(R"(/1\.1/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> guard(Lock);
      ++Calls;
      LastPath = req.target;
      if (req.get_header_value("Authorization") != std::string("Bearer ") + kToken) res.status = 401;
      res.set_content(R"([{"id_str":"3","created_at":"Mon Dec 14 10:00:00 +0000 2026","text":"Third: see https://example.com/a",)"
                      R"("user":{"screen_name":"zqsuite"}},)"
                      R"({"id_str":"2","created_at":"Sun Dec 13 10:00:00 +0000 2026","text":"<img src=x onerror=alert(1)>",)"
                      R"("user":{"screen_name":"zqsuite"}},)"
                      R"({"id_str":"1","created_at":"Sat Dec 12 10:00:00 +0000 2026","text":"First & <b>bold</b>",)"
                      R"("user":{"screen_name":"zqsuite"}}])",
                      "application/json");
    });
    Server.Start();
  }
  std::string Host() const { return "127.0.0.1:" + std::to_string(Server.Port()); }
};

std::unique_ptr<TFakeService> gService;

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Tweet list test");
    SetBounds(0, 0, 800, 600);
    Tweets = Add<TIWZQJQTwitter>(this, "Tweets", 20, 20, 360, 400);
    TIWZQJQTwitterOptions* o = Tweets->GetJQTwitterOptions();
    o->GetUsername()->Add("zqsuite");
    o->SetTwitterApiUrl(gService->Host());
    o->SetTwitterSearchUrl(gService->Host());
    o->SetIntroText("Latest from zqsuite");
    Tweets->GetJQTwitterAuthOptions()->SetApiKey(kKey);
    Tweets->GetJQTwitterAuthOptions()->SetApiSecret(kSecret);
    Report = Add<zqtest::TCallbackLabel>(this, "Report", 400, 20, 380, 20);
    Report->CallbackName = "ZQREPORT.DoAjaxRequest";
    Report->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoReport);
    Act = Add<zqtest::TCallbackLabel>(this, "Act", 400, 60, 100, 20);
    Act->CallbackName = "ZQACT.DoAjaxRequest";
    Act->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoAct);
  }

  void DoReport(rtl::TStringList*) {
    std::lock_guard<std::mutex> guard(gService->Lock);
    Report->SetCaption("tokens=" + std::to_string(gService->Tokens) + "|calls=" + std::to_string(gService->Calls) +
                       "|path=" + gService->LastPath);
  }

  void DoAct(rtl::TStringList* AParams) {
    const std::string what = AParams->GetValues("do");
    if (what == "load" && Tweets) Tweets->Load();
    if (what == "free" && Tweets) {
      Tweets->Free();
      Tweets = nullptr;
    }
  }

  TIWZQJQTwitter* Tweets;
  zqtest::TCallbackLabel *Report, *Act;
};

}  // namespace

int main(int argc, char** argv) {
  return zqtest::RunTestServerWithFake<TTestForm>(argc, argv, gService);
}
