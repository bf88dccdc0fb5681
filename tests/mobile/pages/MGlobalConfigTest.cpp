// jQuery Mobile's global settings: the "mobileinit" handler with what was
// changed, placed ahead of jQuery Mobile's file, and the loader from the
// server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mobile/pages/IWZQJQMGlobalConfig.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

class MGlobalConfigTest : public MobileFixture {
 protected:
  void SetUp() override {
    MobileFixture::SetUp();
    Config = rtl::Create<TIWZQJQGlobalConfig>(Form);
    Config->SetName("Config");
  }
  TIWZQJQGlobalConfigOptions* O() { return Config->GetGlobalConfigOptions(); }
  static constexpr const char* kOpen = R"($(document).bind("mobileinit",function(){)";
  TIWZQJQGlobalConfig* Config = nullptr;
};

TEST_F(MGlobalConfigTest, SettingsScript) {
  EXPECT_EQ(Config->GetRenderScript(), std::string(kOpen) + "});");
  struct TCase {
    const char* Name;
    std::function<void()> Set;
    std::string Body;
  } cases[] = {
      {"slide", [&] { O()->SetDefaultPageTransition(jqmtSlide); }, R"($.mobile.defaultPageTransition = "slide";)"},
      {"integer width", [&] { O()->SetMaxTransitionWidth("650"); }, "$.mobile.maxTransitionWidth = 650;"},
      {"fraction width", [&] { O()->SetMaxTransitionWidth("650.5"); }, "$.mobile.maxTransitionWidth = 650.5;"},
      {"hover delay", [&] { O()->SetButtonMarkupHoverDelay(100); }, "$.mobile.hoverDelay = 100;"},
      {"loader", [&] { Config->GetGlobalConfigLoadingOptions()->SetTextVisible(true); },
       "$.mobile.loader.prototype.options.textVisible = true;"},
      // A quote or the end of a script block stays inside the literal.
      {"quoted", [&] { O()->SetPageLoadErrorMessage("Say \"no\"</script>"); },
       R"($.mobile.pageLoadErrorMessage = "Say \"no\"<\/script>";)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Config->GetGlobalConfigLoadingOptions()->ResetProps();
    O()->ResetProps();
    c.Set();
    EXPECT_EQ(Config->GetRenderScript(), kOpen + c.Body + "});");
  }
}

// The developer's handler is called by its own mobileinit binding (a bare
// function text in the binding's body would be a syntax error).
TEST_F(MGlobalConfigTest, OwnMobileInitHandlerIsBoundAndAssigned) {
  O()->GetOnMobileInit()->SetScript("function(){ready();}");
  EXPECT_EQ(Config->GetRenderScript(),
            R"($(document).bind("mobileinit", function(){(function(){ready();})();});)" + std::string(kOpen) +
                "$.mobile.mobileinit = function(){ready();};});");
}

TEST_F(MGlobalConfigTest, SettingsGoAheadOfJQueryMobileWithTheMobileSet) {
  O()->SetDefaultPageTransition(jqmtSlide);
  auto* page = rtl::Create<TIWZQJQMRegion>(Form);
  page->SetName("Page1");
  page->SetParent(Form);
  page->SetRegionType(jqmrtPage);
  const std::string html = Page();
  const auto settings = html.find(R"($.mobile.defaultPageTransition = "slide";)");
  const auto jqm = html.find("jquery.mobile-1.3.2");
  ASSERT_NE(settings, std::string::npos) << html;
  ASSERT_NE(jqm, std::string::npos) << html;
  EXPECT_LT(settings, jqm);
  // Once, and never in the script section after jQuery Mobile.
  EXPECT_EQ(html.find("defaultPageTransition", settings + 20), std::string::npos) << html;
  EXPECT_EQ(html.find("jquery-ui"), std::string::npos);
  EXPECT_EQ(html.find("touch"), std::string::npos);
}

TEST_F(MGlobalConfigTest, LoaderFromTheServer) {
  TIWZQJQGlobalConfigLoadingOptions* l = Config->GetGlobalConfigLoadingOptions();
  EXPECT_EQ(l->jsShowLoading(), R"($.mobile.loading("show");)");
  EXPECT_EQ(l->jsCloseLoading(), R"($.mobile.loading("hide");)");
  Page();
  Callback(true);
  l->ShowLoading();
  l->CloseLoading();
  EXPECT_EQ(Answer(), Executes(R"($.mobile.loading("show");$.mobile.loading("hide");)"));
}

}  // namespace zqtest_mobile
