// The social wall's and the analytics tracker's browser test server. "Wall"
// reads its posts from a fake of the social service on loopback HTTPS (a
// certificate of the test CA made at start), whose three posts include one
// holding markup; the tracker reports the page view to three accounts with
// cross-domain tracking, alternate ids (one) and file links as events. The
// page links a ".pdf" file and another site. The callback
// "ZQREPORT.DoAjaxRequest" shows in the label "Report" how many requests
// reached the fake, the last one's path and query, and whether each carried
// the token.
//
//   zq_social_test_server <port> <content folder>
#include <memory>
#include <mutex>
#include <string>

#include "components/services/IWZQJQFacebookWall.h"
#include "components/services/IWZQJQGATracker.h"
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

constexpr const char* kToken = "browser-wall-token-c3f1";

/// The social service's fake.
struct TFakeService {
  nettest::TLoopbackServer Server{nettest::TTestPKI::Get().Server};
  std::mutex Lock;
  int Calls = 0;
  bool AllWithToken = true;
  std::string LastTarget;

  void Start() {
    Server.Server().Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> guard(Lock);
      ++Calls;
      LastTarget = req.target;
      if (req.get_header_value("Authorization") != std::string("Bearer ") + kToken) {
        AllWithToken = false;
        res.status = 401;
      }
      res.set_content(R"({"data":[)"
                      R"({"id":"1_3","from":{"name":"ZQ Suite"},"message":"Third: see https://example.com/a",)"
                      R"("created_time":"2026-12-14T10:00:00+0000","likes":{"count":2}},)"
                      R"({"id":"1_2","from":{"name":"Guest"},"message":"<img src=x onerror=alert(1)>",)"
                      R"j("link":"javascript:alert(2)","created_time":"2026-12-13T10:00:00+0000"},)j"
                      R"({"id":"1_1","from":{"name":"ZQ Suite"},"message":"First & <b>bold</b>",)"
                      R"("created_time":"2026-12-12T10:00:00+0000","comments":{"count":1}}]})",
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
    SetTitle("Social test");
    SetBounds(0, 0, 800, 600);
    Wall = Add<TIWZQJQFacebookWall>(this, "Wall", 20, 20, 360, 400);
    TIWZQJQFacebookWallOptions* o = Wall->GetJQFacebookWallOptions();
    o->SetID("zqsuite");
    o->SetAccessToken(kToken);
    o->SetLimit(3);
    o->SetEffect(jqfbweNone);
    o->SetTimeout(0);
    o->GetOnComplete()->SetScript("function(){ window.__zqWallDone = true; }");
    Tracker = rtl::Create<TIWZQJQGATracker>(this);
    Tracker->SetName("Tracker");
    Tracker->GetGAAccountIDs()->Clear();
    for (const char* id : {"UA-1111-1", "UA-2222-2", "UA-3333-3"}) Tracker->GetGAAccountIDs()->Add(id);
    Tracker->SetDomain("none");
    TIWZQJQGATrackerOptions* t = Tracker->GetJQGATrackerOptions();
    t->SetTrackCrossDomain(true);
    t->SetTrackAlternatePropertyIDs(true);
    t->SetTrackFilesAsEvent(true);
    auto* pdf = Add<iw::TIWLink>(this, "PdfLink", 400, 100, 200, 20);
    pdf->SetCaption("Price list (PDF)");
    pdf->SetURL("/samples/price-list.pdf");
    auto* away = Add<iw::TIWLink>(this, "AwayLink", 400, 140, 200, 20);
    away->SetCaption("Another site");
    away->SetURL("https://www.example.org/news");
    Report = Add<zqtest::TCallbackLabel>(this, "Report", 400, 20, 380, 20);
    Report->CallbackName = "ZQREPORT.DoAjaxRequest";
    Report->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoReport);
  }

  void DoReport(rtl::TStringList*) {
    std::lock_guard<std::mutex> guard(gService->Lock);
    Report->SetCaption("calls=" + std::to_string(gService->Calls) + "|target=" + gService->LastTarget +
                       "|token=" + (gService->AllWithToken ? "yes" : "no"));
  }

  TIWZQJQFacebookWall* Wall;
  TIWZQJQGATracker* Tracker;
  zqtest::TCallbackLabel* Report;
};

}  // namespace

int main(int argc, char** argv) {
  return zqtest::RunTestServerWithFake<TTestForm>(argc, argv, gService,
                                                  [] { ZQFacebookWallSettings().Host = gService->Host(); });
}
