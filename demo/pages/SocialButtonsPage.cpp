// The share buttons page: a box of facebook, twitter, pinterest and
// googlePlus buttons for a product page of the shop, shown on hover; "Hide"
// and "Show" switch the box in a callback (it keeps its place). The pinterest
// and googlePlus counts come from the networks' services through this server,
// so they are shown only with ZQ_DEMO_SHARE_COUNTS set (googlePlus also needs
// ZQ_DEMO_SHARE_GOOGLE_URL, the count service's address with your key, which
// never reaches the page); without them the box shows no counts and the page
// says so.
#include <string>

#include "components/services/IWZQJQSocialButtons.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TSocialButtonsPage : public iw::TIWAppForm {
 public:
  explicit TSocialButtonsPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Share buttons");
    ProcessContentFile(DemoThemeSheet());
    const bool counts = !DemoSetting("ZQ_DEMO_SHARE_COUNTS").empty();
    const std::string google = DemoSetting("ZQ_DEMO_SHARE_GOOGLE_URL");
    AddDemoLabel(this, this, "LblHow", 20, 20, 1120,
                 counts ? "Point at the box to see the buttons; the counts come through this server."
                        : "Point at the box to see the buttons. Counts are off: set ZQ_DEMO_SHARE_COUNTS "
                          "(and ZQ_DEMO_SHARE_GOOGLE_URL for googlePlus) to read them.");
    Share = rtl::Create<TIWZQJQSocialButtons>(this);
    Share->SetName("Share");
    Share->SetParent(this);
    Share->SetBounds(20, 60, 200, 30);
    TIWZQJQSocialButtonsOptions* o = Share->GetJQSocialButtonsOptions();
    o->SetUrl("https://shop.example/products/1");
    o->SetText("Roasted Olives 1, from the sample shop");
    o->SetTitle("Share");
    o->SetDefaultEventsOnHover(true);
    o->SetEnableCounter(counts);
    if (!google.empty()) o->SetGoogleServiceUrl(google);
    for (auto net : {jqsbosbFacebook, jqsbosbTwitter, jqsbosbPinterest, jqsbosbGooglePlus})
      o->GetShareButtons()->Add()->SetButton(net);
    int left = 20;
    AddDemoButton(this, this, "BtnHide", left, 200, 80, "Hide", [this] { Share->SetVisible(false); });
    AddDemoButton(this, this, "BtnShow", left, 200, 80, "Show", [this] { Share->SetVisible(true); });
  }

 private:
  TIWZQJQSocialButtons* Share = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MapsAndServices,
    .Path = "/share",
    .Title = "Share buttons",
    .Component = "TIWZQJQSocialButtons",
    .Unit = "IWZQJQSocialButtons",
    .Description = "Share buttons for a product page, shown on hover, and the box hidden and shown in a callback; "
                   "the counts come through the server with ZQ_DEMO_SHARE_COUNTS.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TSocialButtonsPage>(s); },
});

}  // namespace
}  // namespace zq::demo
