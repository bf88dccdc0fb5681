// The share buttons' browser test server: "Share" (facebook, twitter,
// pinterest, googlePlus, the buttons shown on hover) for one product page,
// whose pinterest and googlePlus counts the server reads from fakes of the
// count services on loopback (pinterest over HTTP: 12; googlePlus over HTTPS
// with a key in its address: 30), with an analytics account. The callback
// "ZQREPORT.DoAjaxRequest" shows in the label "Report" how many requests
// reached the fakes and the last pinterest query; "ZQACT.DoAjaxRequest" with
// do=hide or do=show switches the box's visibility.
//
//   zq_share_test_server <port> <content folder>
#include <memory>
#include <mutex>
#include <string>

#include "components/services/IWZQJQSocialButtons.h"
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

constexpr const char* kKey = "share-test-key-3f9a";

/// The count services' fakes.
struct TFakeCounts {
  nettest::TLoopbackServer Secure{nettest::TTestPKI::Get().Server};
  nettest::TLoopbackServer Plain;
  std::mutex Lock;
  int Requests = 0;
  std::string LastQuery;

  void Start() {
    Plain.Server().Get("/v1/urls/count.json", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> guard(Lock);
      ++Requests;
      LastQuery = req.target.substr(req.target.find('?') + 1);
      res.set_content(R"({"count":12,"url":"x"})", "application/json");
    });
    Secure.Server().Post("/rpc", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard<std::mutex> guard(Lock);
      ++Requests;
      res.set_content(R"([{"result":{"metadata":{"globalCounts":{"count":30.0}}}}])", "application/json");
    });
    Plain.Start();
    Secure.Start();
  }
};

std::unique_ptr<TFakeCounts> gCounts;

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Share buttons test");
    SetBounds(0, 0, 800, 600);
    Share = Add<TIWZQJQSocialButtons>(this, "Share", 20, 20, 200, 30);
    TIWZQJQSocialButtonsOptions* o = Share->GetJQSocialButtonsOptions();
    o->SetUrl("http://shop.example/products/1#top");
    o->SetText("Our best product");
    o->SetTitle("Share");
    o->SetDefaultEventsOnHover(true);
    o->SetEnableTracking(true);
    o->SetGAAccountID("UA-1234-5");
    o->SetPinterestServiceUrl(gCounts->Plain.Url("/v1/urls/count.json"));
    o->SetGoogleServiceUrl(gCounts->Secure.Url("/rpc") + "?key=" + kKey);
    for (auto net : {jqsbosbFacebook, jqsbosbTwitter, jqsbosbPinterest, jqsbosbGooglePlus})
      o->GetShareButtons()->Add()->SetButton(net);
    Report = Add<zqtest::TCallbackLabel>(this, "Report", 20, 300, 760, 20);
    Report->CallbackName = "ZQREPORT.DoAjaxRequest";
    Report->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoReport);
    Act = Add<zqtest::TCallbackLabel>(this, "Act", 20, 340, 100, 20);
    Act->CallbackName = "ZQACT.DoAjaxRequest";
    Act->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoAct);
  }

  void DoReport(rtl::TStringList*) {
    std::lock_guard<std::mutex> guard(gCounts->Lock);
    Report->SetCaption("requests=" + std::to_string(gCounts->Requests) + "|query=" + gCounts->LastQuery);
  }

  void DoAct(rtl::TStringList* AParams) {
    const std::string what = AParams->GetValues("do");
    if (what == "hide") Share->SetVisible(false);
    if (what == "show") Share->SetVisible(true);
  }

  TIWZQJQSocialButtons* Share;
  zqtest::TCallbackLabel *Report, *Act;
};

}  // namespace

int main(int argc, char** argv) {
  return zqtest::RunTestServerWithFake<TTestForm>(argc, argv, gCounts);
}
