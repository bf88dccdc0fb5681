// The social wall page: the latest public posts of a page, read by the server
// from the social service with an access token that never reaches the page
// (the browser only talks to this server). The page id and the token come
// from the environment when the page is made (ZQ_DEMO_FACEBOOK_PAGE,
// ZQ_DEMO_FACEBOOK_TOKEN); without them the page says so and shows no wall.
#include <string>

#include "components/services/IWZQJQFacebookWall.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TFacebookWallPage : public iw::TIWAppForm {
 public:
  explicit TFacebookWallPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Social wall");
    ProcessContentFile(DemoThemeSheet());
    const std::string id = DemoSetting("ZQ_DEMO_FACEBOOK_PAGE");
    const std::string token = DemoSetting("ZQ_DEMO_FACEBOOK_TOKEN");
    if (id.empty() || token.empty()) {
      AddDemoLabel(this, this, "LblNotConfigured", 20, 20, 1120,
                   "The social service is not configured: set ZQ_DEMO_FACEBOOK_PAGE to a page id and "
                   "ZQ_DEMO_FACEBOOK_TOKEN to an access token to see the wall.");
      return;
    }
    AddDemoLabel(this, this, "LblHow", 20, 20, 760,
                 "The server reads the page's posts from the social service with the access token; the page only "
                 "talks to this server.");
    auto* wall = rtl::Create<TIWZQJQFacebookWall>(this);
    wall->SetName("Wall");
    wall->SetParent(this);
    wall->SetBounds(20, 50, 420, 420);
    TIWZQJQFacebookWallOptions* o = wall->GetJQFacebookWallOptions();
    o->SetID(id);
    o->SetAccessToken(token);
    o->SetLimit(10);
    o->SetLocale("en_US");
    o->SetEffect(jqfbweFade);
  }
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MapsAndServices,
    .Path = "/facebookwall",
    .Title = "Social wall",
    .Component = "TIWZQJQFacebookWall",
    .Unit = "IWZQJQFacebookWall",
    .Description = "A page's public posts in a scrolling list, read by the server with an access token it keeps; "
                   "the page and token come from ZQ_DEMO_FACEBOOK_PAGE and ZQ_DEMO_FACEBOOK_TOKEN.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TFacebookWallPage>(s); },
});

}  // namespace
}  // namespace zq::demo
