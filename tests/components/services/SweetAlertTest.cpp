// SweetAlert: the swal call of the options, with the handler only when it has
// a script, the short calls, Success resetting the options, Show without a
// title, the files and the button reaching the server.
#include <gmock/gmock.h>

#include <string>

#include "components/services/IWZQJQSweetAlert.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "tests/components/services/MessageTestSupport.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

// Makes a fresh alert component on the test form for each test. The name is set right after
// creation, before a test asks for script or sends it a request.
class SweetAlertTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Swal = rtl::Create<TIWZQJQSweetAlert>(Form);
    Swal->SetName("Swal1");
  }
  TIWZQJQSweetAlertOptions* Opts() { return Swal->GetJQSweetAlertOptions(); }
  TIWZQJQSweetAlert* Swal = nullptr;
};

TEST_F(SweetAlertTest, SuccessResetsTheOptions) {
  // An option set beforehand is missing from the literal at the next check: Success starts from
  // reset options and then fills in title, type and text. Afterwards the option reads false, so
  // the reset is lasting and not confined to the one call.
  Opts()->SetShowCancelButton(true);
  const std::string answer = During([&] { Swal->Success("Done", "Saved"); });
  EXPECT_THAT(answer, HasSubstr(R"(swal({"title":"Done","type":"success","text":"Saved"});)"));
  EXPECT_FALSE(Opts()->GetShowCancelButton());
}

TEST_F(SweetAlertTest, ShortCalls) {
  // The short form passes three positional strings, title, empty text and type, instead of an
  // options object.
  EXPECT_THAT(During([&] { Swal->Warning("Careful"); }), HasSubstr(R"(swal("Careful", "", "warning");)"));
  EXPECT_EQ(TIWZQJQCustomSweetAlert::jsShort("x", jqsatError), R"(swal("x", "", "error");)");
  EXPECT_EQ(TIWZQJQCustomSweetAlert::jsShort("x", jqsatSuccess), R"(swal("x", "", "success");)");
  EXPECT_EQ(TIWZQJQCustomSweetAlert::jsShort("x", jqsatInfo), R"(swal("x", "", "info");)");
  // The double quote and the line break are escaped, the single quote stays as it is, and "</"
  // becomes "<\/" so the text cannot close the script element around it.
  EXPECT_EQ(TIWZQJQCustomSweetAlert::jsShort("a\"b'c\n</script>", jqsatInfo),
            R"(swal("a\"b'c\n<\/script>", "", "info");)");
  // Warning has sent its script without giving the component an options object; jsShort is called
  // on the class and touches no instance.
  EXPECT_FALSE(Swal->HasJQSweetAlertOptions());
}

TEST_F(SweetAlertTest, ShowNeedsATitle) {
  // The callback is opened by hand instead of through During, so that the exception can be caught
  // inside it and the answer still read afterwards. Callback(false) closes it again.
  Callback(true);
  try {
    Swal->Show();
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "The title is required property!");
  }
  // The refusal comes before any script is sent: the answer holds no swal call at all.
  EXPECT_THAT(Answer(), Not(HasSubstr("swal(")));
  Callback(false);
}

TEST_F(SweetAlertTest, TheHandlerOnlyWithAScript) {
  Opts()->SetTitle("Sure?");
  Opts()->SetShowCancelButton(true);
  Opts()->GetImageSize()->SetWidth(40);
  Opts()->SetAnimation(jqsaaSlideFromTop);
  // Only changed options are written, down to the nested object: imageSize carries the width of 40
  // and no height. The keys come in the component's own order, with title after showCancelButton
  // although it was set first.
  EXPECT_EQ(Swal->GenerateJavascript(),
            R"(swal({"showCancelButton":true,"animation":"slide-from-top","title":"Sure?","imageSize":{"width":40}});)");
  zqtest::TEventRecorder h;
  // A server handler counts as a script too, so from here on swal gets a second argument, the
  // function that posts isConfirm back.
  Opts()->GetOnBtnClick()->SetOnEvent(h.Handler());
  const std::string js = Swal->GenerateJavascript();
  EXPECT_THAT(js, HasSubstr(R"("imageSize":{"width":40}},function (isConfirm){)"));
  EXPECT_THAT(js, HasSubstr("ajaxevent=JQSweetAlertOptions.OnBtnClick"));
  EXPECT_THAT(js, HasSubstr("url = url + \"&isConfirm=\"+encodeURIComponent(isConfirm);"));
  // Plays the browser's part: the parameters name the event as the generated script does, and
  // DoAjaxRequest must find the handler from that name.
  rtl::TStringList params;
  params.Add("ajaxevent=JQSweetAlertOptions.OnBtnClick");
  params.Add("isConfirm=true");
  Swal->DoAjaxRequest(&params);
  EXPECT_EQ(h.Count, 1);
  EXPECT_EQ(h.Value("isConfirm"), "true");
}

TEST_F(SweetAlertTest, FilesAndTheNextRender) {
  Opts()->SetTitle("Later");
  // Show runs outside a callback here, so its script has to wait for the page and appear in the
  // next full render.
  Swal->Show();
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("/jq/sweetalert/sweetalert.min.js"));
  EXPECT_THAT(page, HasSubstr("/css/sweetalert/sweetalert.css"));
  EXPECT_THAT(page, HasSubstr(R"(swal({"title":"Later"});)"));
  EXPECT_EQ(Swal->GetPluginVersion(), "1.1.3");
}

}  // namespace
