// The desktop reCAPTCHA: the helper script it links in both debug modes, on
// the page too, and what it publishes.
#include <gmock/gmock.h>

#include <string>

#include "components/services/IWZQJQGoogleReCaptcha.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

// Builds a form with one captcha control per test and reads that control in three ways: the name
// its script method returns, the last link it registers, and the rendered page. The debug switch
// is set through a free function, not on the control or the form, so TearDown turns it off again
// whatever a test left behind.
class GoogleReCaptchaTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Captcha = rtl::Create<TIWZQJQGoogleReCaptcha>(Form);
    Captcha->SetName("ReCaptcha1");
    Captcha->SetParent(Form);
  }
  void TearDown() override {
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  // Reads the end of the list, where the control's own script is expected after any inherited
  // links. An empty list gives an empty string, so the comparison fails instead of index -1 being
  // read.
  std::string LastScriptLink() {
    rtl::TStringList links;
    Captcha->GetScriptLinks(&links);
    return links.GetCount() ? links.GetStrings(links.GetCount() - 1) : std::string();
  }

  TIWZQJQGoogleReCaptcha* Captcha = nullptr;
};

TEST_F(GoogleReCaptchaTest, LinksTheHelperScriptInBothDebugModes) {
  ZQForceJavascriptDebug(false);
  EXPECT_EQ(Captcha->IWZQJQGoogleReCaptchaJS(), "jquery_ui/plugins/jquery.grcaptcha.helper.min.js");
  EXPECT_EQ(LastScriptLink(), "jquery_ui/plugins/jquery.grcaptcha.helper.min.js");
  EXPECT_THAT(Page(), HasSubstr("jquery_ui/plugins/jquery.grcaptcha.helper.min.js"));
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Captcha->IWZQJQGoogleReCaptchaJS(), "jquery_ui/plugins/jquery.grcaptcha.helper.js");
  EXPECT_EQ(LastScriptLink(), "jquery_ui/plugins/jquery.grcaptcha.helper.js");
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("jquery_ui/plugins/jquery.grcaptcha.helper.js"));
  // Needed beside the check above, which would still pass if the page linked both variants.
  EXPECT_THAT(page, Not(HasSubstr("grcaptcha.helper.min.js")));
}

TEST_F(GoogleReCaptchaTest, PublishesTheOptionsAndBothEvents) {
  // Properties are looked up by their text name, and the streamed name tells which lookup returned
  // null.
  for (const char* name : {"JQGoogleReCaptchaOptions", "OnSuccess", "OnFailure"})
    EXPECT_NE(rtl::GetPropInfo(Captcha, name), nullptr) << name;
  TIWZQJQGoogleReCaptchaOptions* o = Captcha->GetJQGoogleReCaptchaOptions();
  for (const char* name : {"SiteKey", "Theme", "Type_", "SecretKey", "APIUrl", "ConnectionTimeout", "ReadTimeout",
                           "ErrorsStrings", "LangCode"})
    EXPECT_NE(rtl::GetPropInfo(o, name), nullptr) << name;
  EXPECT_NE(rtl::GetPropInfo(o->GetErrorsStrings(), "InvalidInputResponse"), nullptr);
}

}  // namespace
