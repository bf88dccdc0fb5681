// The mobile forms of the shared widgets link jQuery Mobile's files, never
// jQuery UI's; the reCAPTCHA links its helper from the mobile helpers'
// folder; the download writes the options set in its mobile property.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/framework/common/IWZQJQControl.h"
#include "mobile/pages/IWZQJQMAjaxBrowserHistory.h"
#include "mobile/pages/IWZQJQMFileDownload.h"
#include "mobile/pages/IWZQJQMFileUpload.h"
#include "mobile/pages/IWZQJQMGoogleReCaptcha.h"
#include "mobile/pages/IWZQJQMLockIndicator.h"
#include "mobile/pages/IWZQJQMPlot.h"
#include "mobile/pages/IWZQJQMSignature.h"
#include "tests/mobile/pages/MobileTestSupport.h"

namespace zqtest_mobile {
using namespace zq;

// Creates each mobile widget by its class, collects the script links it asks for and checks them
// against the mobile set, then looks closer at the reCAPTCHA's helper and the download's script.
// Add serves visual and non-visual classes alike, setting a parent just where there can be one.
// The table test reaches the widgets through their common interface and casts back to the base
// class that collects the links.
class MWidgetScriptSetTest : public MobileFixture {
 protected:
  template <class T>
  T* Add(const char* AName) {
    auto* c = rtl::Create<T>(Form);
    c->SetName(AName);
    // Going up to TComponent first leaves the question to the run time, so this line also compiles
    // for classes that are no controls; those have an owner but no parent.
    if (auto* control = dynamic_cast<vcl::TControl*>(static_cast<rtl::TComponent*>(c))) control->SetParent(Form);
    return c;
  }
};

TEST_F(MWidgetScriptSetTest, EachClassLinksTheMobileSet) {
  struct TCase {
    const char* Name;
    // Creation is put off until the loop, so that a failure in it is reported under the case's
    // name.
    std::function<IIWZQJSContainer*()> Make;
    // True for the widgets placed on the page, which also link the mobile helper script; the other
    // three must do without it.
    bool Visual;
  } cases[] = {
      {"upload", [&] { return Add<TIWZQJQMFileUpload>("Up"); }, true},
      {"signature", [&] { return Add<TIWZQJQMSignature>("Pad"); }, true},
      {"chart", [&] { return Add<TIWZQJQMPlot>("Chart"); }, true},
      {"reCAPTCHA", [&] { return Add<TIWZQJQMGoogleReCaptcha>("Captcha"); }, true},
      {"download", [&] { return Add<TIWZQJQMFileDownload>("Down"); }, false},
      {"lock indicator", [&] { return Add<TIWZQJQMLockIndicator>("Lock"); }, false},
      {"history", [&] { return Add<TIWZQJQMAjaxBrowserHistory>("History"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    IIWZQJSContainer* control = c.Make();
    EXPECT_TRUE(control->GetMobile());
    EXPECT_TRUE(control->GetHTML5());
    rtl::TStringList links;
    // GetScriptLinks is called through two separate base classes, one for visual widgets and one
    // for components. A class added to the table must derive from one of them.
    if (auto* visual = dynamic_cast<TIWZQJSContainer*>(control))
      visual->GetScriptLinks(&links);
    else
      dynamic_cast<TIWZQJQComponent*>(control)->GetScriptLinks(&links);
    EXPECT_GE(links.IndexOf(JQNewFileName()), 0);
    EXPECT_EQ(links.IndexOf(JqUIFileName()), -1);
    EXPECT_EQ(links.IndexOf(IWZQJQMobileHelperJS()) >= 0, c.Visual);
  }
}

TEST_F(MWidgetScriptSetTest, ReCaptchaHelperFromTheMobileFolder) {
  auto* captcha = Add<TIWZQJQMGoogleReCaptcha>("Captcha");
  EXPECT_EQ(captcha->IWZQJQGoogleReCaptchaJS(), "helpers/jquery.grcaptcha.helper.min.js");
  rtl::TStringList links;
  captcha->GetScriptLinks(&links);
  // The helper comes last, behind the libraries it is linked with.
  EXPECT_EQ(links.Get(links.GetCount() - 1), "helpers/jquery.grcaptcha.helper.min.js");
  // Debug mode swaps the minified helper for the plain one in the same folder.
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(captcha->IWZQJQGoogleReCaptchaJS(), "helpers/jquery.grcaptcha.helper.js");
  ZQForceJavascriptDebug(false);
  EXPECT_EQ(captcha->GetAlign(), vcl::alTop);
}

TEST_F(MWidgetScriptSetTest, DownloadWritesItsMobileOptions) {
  auto* down = Add<TIWZQJQMFileDownload>("Down");
  TIWZQJQMFileDownloadOptions* o = down->GetJQMFileDownloadOptions();
  // One object behind both properties, so the shared download code sees what the mobile property
  // was given.
  EXPECT_EQ(static_cast<TIWZQJQDownloadOptions*>(o), down->GetJQDownloadOptions());
  // As a form file sets it: assigned from another object.
  auto* source = rtl::Create<TIWZQJQMFileDownload>(Form);
  source->GetJQMFileDownloadOptions()->SetPreparingMessageHtml("Preparing the sheet...");
  source->GetJQMFileDownloadOptions()->SetCheckInterval(250);
  // The setter copies values: the options of down take over the text and the interval of 250, and
  // just these two changed settings appear in the literal.
  down->SetJQMFileDownloadOptions(source->GetJQMFileDownloadOptions());
  const std::string script = down->GetRenderScript();
  // The function's name ends in the control's HTML name, and its argument is encoded before it
  // joins the download address.
  EXPECT_EQ(script, "function ZQDownload_DOWN(fid){$.fileDownload(IWTokenURL('" + down->GetMapUrl() +
                        "/?fid='+encodeURIComponent(fid)),"
                        R"({preparingMessageHtml:"Preparing the sheet...",checkInterval:250});})");
}

}  // namespace zqtest_mobile
