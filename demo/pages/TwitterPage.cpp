// The tweet list page: the latest tweets of an account, fetched by the
// server from the tweet service with the developer's application key (the
// browser only talks to this server); "Reload" loads the list again in a
// callback. The key and secret come from the environment when the page is
// made (ZQ_DEMO_TWITTER_KEY, ZQ_DEMO_TWITTER_SECRET) and never reach the
// page; without them the page says so and shows no list.
#include <string>

#include "components/services/IWZQJQTwitter.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TTwitterPage : public iw::TIWAppForm {
 public:
  explicit TTwitterPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Tweet list");
    ProcessContentFile(DemoThemeSheet());
    const std::string key = DemoSetting("ZQ_DEMO_TWITTER_KEY");
    const std::string secret = DemoSetting("ZQ_DEMO_TWITTER_SECRET");
    if (key.empty() || secret.empty()) {
      AddDemoLabel(this, this, "LblNotConfigured", 20, 20, 1120,
                   "The tweet service is not configured: set ZQ_DEMO_TWITTER_KEY and ZQ_DEMO_TWITTER_SECRET "
                   "to your application's key and secret to see the list.");
      return;
    }
    AddDemoLabel(this, this, "LblHow", 20, 20, 760,
                 "The server asks the tweet service for the list with the application's key; the page only "
                 "talks to this server.");
    Tweets = rtl::Create<TIWZQJQTwitter>(this);
    Tweets->SetName("Tweets");
    Tweets->SetParent(this);
    Tweets->SetBounds(20, 50, 360, 400);
    TIWZQJQTwitterOptions* o = Tweets->GetJQTwitterOptions();
    o->GetUsername()->Add("nasa");
    o->SetCount(5);
    o->SetAvatarSize(32);
    Tweets->GetJQTwitterAuthOptions()->SetApiKey(key);
    Tweets->GetJQTwitterAuthOptions()->SetApiSecret(secret);
    int left = 400;
    AddDemoButton(this, this, "BtnReload", left, 50, 100, "Reload", [this] { Tweets->Load(); });
  }

 private:
  TIWZQJQTwitter* Tweets = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MapsAndServices,
    .Path = "/twitter",
    .Title = "Tweet list",
    .Component = "TIWZQJQTwitter",
    .Unit = "IWZQJQTwitter",
    .Description = "The latest tweets of an account, fetched by the server with the application's key, and a "
                   "reload in a callback; the key comes from ZQ_DEMO_TWITTER_KEY and ZQ_DEMO_TWITTER_SECRET.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TTwitterPage>(s); },
});

}  // namespace
}  // namespace zq::demo
