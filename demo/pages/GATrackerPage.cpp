// The analytics tracker page: the page view goes to the analytics account
// given in ZQ_DEMO_GA_ACCOUNT (the classic ga.js queue), and a click on the
// price list (a ".pdf" file) or on the link to another site becomes a
// tracking event before the link is followed. Without the account the page
// says so and loads no analytics script.
#include <string>

#include "components/services/IWZQJQGATracker.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TGATrackerPage : public iw::TIWAppForm {
 public:
  explicit TGATrackerPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Analytics tracker");
    ProcessContentFile(DemoThemeSheet());
    const std::string account = DemoSetting("ZQ_DEMO_GA_ACCOUNT");
    AddDemoLabel(this, this, "LblHow", 20, 20, 1120,
                 account.empty()
                     ? "The analytics service is not configured: set ZQ_DEMO_GA_ACCOUNT to your account id to "
                       "report this page's view and the clicks below."
                     : "This page's view went to the account; a click on a link below becomes an event first.");
    auto* pdf = rtl::Create<iw::TIWLink>(this);
    pdf->SetName("PdfLink");
    pdf->SetParent(this);
    pdf->SetBounds(20, 60, 240, 20);
    pdf->SetCaption("The price list (PDF)");
    pdf->SetURL(DemoUrl("/samples/price-list.pdf"));
    auto* away = rtl::Create<iw::TIWLink>(this);
    away->SetName("AwayLink");
    away->SetParent(this);
    away->SetBounds(20, 90, 240, 20);
    away->SetCaption("The example site");
    away->SetURL("https://www.example.org/");
    if (account.empty()) return;
    auto* tracker = rtl::Create<TIWZQJQGATracker>(this);
    tracker->SetName("Tracker");
    tracker->GetGAAccountIDs()->Clear();
    tracker->GetGAAccountIDs()->Add(account);
    // The classic queue's word for "the page's own host".
    tracker->SetDomain("none");
    tracker->GetJQGATrackerOptions()->SetTrackFilesAsEvent(true);
  }
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MapsAndServices,
    .Path = "/gatracker",
    .Title = "Analytics tracker",
    .Component = "TIWZQJQGATracker",
    .Unit = "IWZQJQGATracker",
    .Description = "The page view reported to an analytics account and clicks on a file link and on a link to "
                   "another site as events; the account comes from ZQ_DEMO_GA_ACCOUNT.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGATrackerPage>(s); },
});

}  // namespace
}  // namespace zq::demo
