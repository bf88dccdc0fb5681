// The first-generation reCAPTCHA: its literal with the two hidden input
// names and without the server's settings, the design mode, links, destroy
// and the actions; and the verification against a fake of the service on
// loopback HTTPS (the multipart body in order, the two-line replies, replies
// that are not the service's, a service that never answers, a certificate
// of another CA, a plain http address, what never leaves the server).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>

#include "components/services/IWZQJQReCaptcha.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/controls/IWZQJQDesignNotice.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/net/IdHTTP.h"
#include "platform/rtl/SysUtils.h"
#include "tests/core/framework/FormFixture.h"
#include "tests/platform/net/fixture/NetTestFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_recaptcha1 {

using namespace zq;

// Checks the captcha component twice over: the scripts and page it writes, and IsValid(), which
// asks a verification service. For the second part TFakeVerify plays the service on loopback
// HTTPS, ReCaptchaVerifyTest points the component at it, and the tests set the fake's Reply and
// then read the result, the error message and what the fake received. This key is a marker: the
// tests search the page and the error output for it, and expect it only in the posted fields.
constexpr const char* kPrivateKey = "private-key-5e1b";

// Base of both groups of tests: one captcha named RC on the form, a name that appears in the
// expected scripts and input names.
class ReCaptchaFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    Rc = rtl::Create<TIWZQJQReCaptcha>(Form);
    Rc->SetName("RC");
    Rc->SetParent(Form);
  }
  void TearDown() override {
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  // Reads the last link, where the captcha's own file is expected after any that its base class
  // adds.
  std::string LastLink() {
    rtl::TStringList list;
    Rc->GetScriptLinks(&list);
    return list.Get(list.GetCount() - 1);
  }
  TIWZQJQReCaptcha* Rc = nullptr;
};

TEST_F(ReCaptchaFixture, TheLiteralNamesTheHiddenInputsAndKeepsTheServersSettings) {
  TIWZQJQReCaptchaOptions* o = Rc->GetJQReCaptchaOptions();
  o->SetPublicKey("public</script>");
  o->SetPrivateKey(kPrivateKey);
  o->SetVerifyUrl("https://verify.example/x");
  o->SetConnectTimeout(1);
  o->SetReadTimeout(2);
  o->GetErrorMsgs()->SetUnknownError("secret text");
  o->GetCustomTranslations()->SetPlayAgain("Encore");
  o->GetOnCallback()->SetScript("function(){dev();}");
  // Calls the base class's version on purpose. The comparison then covers what the captcha adds
  // and does not depend on the container's own script.
  const std::string base = Rc->TIWZQJQContainer::GetRenderScript();
  // The function set above is not passed on as it is: its body runs inside the component's
  // callback, after the call that attaches the events.
  EXPECT_EQ(Rc->GetRenderScript(),
            base + R"($(document).ready(function(){$("#RC").reCaptchalize({)"
                   R"(callback:function(){ZQRecaptchaAttachEvents("RC");dev();},)"
                   R"(hChallenge:"RC_CHALLENGE",hResponde:"RC_RESPONSE",publicKey:"public<\/script>",)"
                   R"(custom_translations:{play_again:"Encore"}});});)");
  o->GetOnCallback()->SetScript("");
  o->SetPublicKey("");
  o->GetCustomTranslations()->SetPlayAgain("");
  EXPECT_EQ(Rc->GetRenderScript(),
            base + R"($(document).ready(function(){$("#RC").reCaptchalize({)"
                   R"(callback:function (){ZQRecaptchaAttachEvents("RC");},)"
                   R"(hChallenge:"RC_CHALLENGE",hResponde:"RC_RESPONSE"});});)")
      << "the defaults stay the plugin's; the callback is always there";
  // The private key, the address, the time-outs and the error text are still set at this point.
  // Neither their values nor the names of the time-out options may reach the page.
  const std::string page = Page();
  for (const char* hidden : {kPrivateKey, "verify.example", "secret text", "connectTimeout", "readTimeout"})
    EXPECT_THAT(page, Not(HasSubstr(hidden))) << hidden;
  EXPECT_THAT(page, HasSubstr("jquery_ui/plugins/jquery.recaptcha.min.js"));
}

TEST_F(ReCaptchaFixture, InputsDefaultsLinksDestroyAndTheActions) {
  rtl::TStringList names;
  Rc->GetInputControlNames(&names);
  EXPECT_EQ(names.Get(names.GetCount() - 2), "RC_CHALLENGE");
  EXPECT_EQ(names.Get(names.GetCount() - 1), "RC_RESPONSE");
  Rc->SetValueByName("RC_CHALLENGE", "ch-1");
  // The name differs in letter case and must still be recognised. The unknown name on the next
  // line must leave both values untouched.
  Rc->SetValueByName("rc_response", "answer 1");
  Rc->SetValueByName("OTHER", "x");
  EXPECT_EQ(Rc->GetChallenge(), "ch-1");
  EXPECT_EQ(Rc->GetResponse(), "answer 1");
  EXPECT_EQ(Rc->GetWidth(), 320);
  EXPECT_EQ(Rc->GetHeight(), 130);
  TIWZQJQReCaptchaOptions* o = Rc->GetJQReCaptchaOptions();
  EXPECT_EQ(o->GetVerifyUrl(), "https://www.google.com/recaptcha/api/verify");
  EXPECT_EQ(o->GetJSFileSource(), "https://www.google.com/recaptcha/api/js/recaptcha_ajax.js");
  EXPECT_EQ(o->GetConnectTimeout(), 2000);
  EXPECT_EQ(o->GetReadTimeout(), 3000);

  EXPECT_EQ(LastLink(), "jquery_ui/plugins/jquery.recaptcha.min.js");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(LastLink(), "jquery_ui/plugins/jquery.recaptcha.js");
  ZQForceJavascriptDebug(false);

  // The service's object exists in the browser only once its script has loaded, so each action
  // tests for it before the call.
  const std::string guard = R"(if (typeof(Recaptcha)=="object"){ )";
  EXPECT_EQ(Rc->GetPluginDestroyJs(),
            Rc->TIWZQJQContainer::GetPluginDestroyJs() + guard + "Recaptcha.destroy(); }");
  EXPECT_EQ(Rc->jsReload(), guard + "Recaptcha.reload(); }");
  EXPECT_EQ(Rc->jsFocusInput(), guard + "Recaptcha.focus_response_field(); }");
  EXPECT_EQ(Rc->jsShowHelp(), guard + "Recaptcha.showhelp(); }");
  EXPECT_EQ(Rc->jsSwitchType(jqrctImage), guard + "Recaptcha.switch_type('image'); }");
  // Rendered first, so that the callback's answer holds the action alone.
  Page();
  // The queued text ends with the brace of its condition, and the answer adds the semicolon after
  // it.
  EXPECT_EQ(During([&] { Rc->SwitchType(jqrctAudio); }),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[" + guard +
                "Recaptcha.switch_type('audio'); };]]></execute></response>");
}

TEST(ReCaptchaDesign, CreatedInTheDesignerItSaysItIsDeprecatedAndWritesNoScript) {
  std::vector<std::string> shown;
  // Takes the place of the designer's dialog: it records the text and answers OK, so the test
  // needs no one to click.
  ZQSetDesignConfirmDialog([&](const std::string& AText, vcl::TMsgDlgType AType, vcl::TMsgDlgButtons AButtons) {
    EXPECT_EQ(AType, vcl::mtWarning);
    EXPECT_EQ(AButtons, vcl::TMsgDlgButtons{vcl::mbOK});
    shown.push_back(AText);
    return vcl::mrOk;
  });
  rtl::TComponent* owner = rtl::Create<rtl::TComponent>(nullptr);
  // Must be set before the captcha is created, since the notice appears during its construction.
  owner->SetDesigning(true);
  auto* rc = rtl::Create<TIWZQJQReCaptcha>(owner);
  rc->SetName("RC");
  // The function refers to local variables of this test, so it must not stay installed.
  ZQSetDesignConfirmDialog(nullptr);
  EXPECT_EQ(shown, std::vector<std::string>{"Google replaced the old CAPTCHAs for new.\r\n\r\nTherefore, this component "
                                            "is deprecated, use IWZQJQGoogleReCaptcha instead."});
  // In the designer the script is just the container's, without the captcha's part.
  EXPECT_EQ(rc->GetRenderScript(), rc->TIWZQJQContainer::GetRenderScript());
  // Frees the captcha too, since it was created with this owner.
  owner->Free();
  auto* running = rtl::Create<TIWZQJQReCaptcha>(nullptr);
  EXPECT_EQ(shown.size(), 1u) << "nothing outside the designer";
  // Created without an owner, so it has to be freed here.
  running->Free();
}

// --- the verification, against a fake of the service -----------------------------------------

/// The service's verification address on loopback HTTPS (the test CA's certificate).
class TFakeVerify {
 public:
  // The default certificate is one the client accepts once the test CA is set; another key pair
  // gives a server it must refuse.
  explicit TFakeVerify(const nettest::TKeyPair& AKeys = nettest::TTestPKI::Get().Server) : Server(AKeys) {
    // The parts as they come, in their order: "name=value" lines.
    Server.Server().Post("/recaptcha/api/verify", [this](const httplib::Request& rq, httplib::Response& r,
                                                         const httplib::ContentReader& read) {
      std::string parts;
      // A body of another type is not read and leaves the parts empty, so a comparison with the
      // expected fields fails.
      if (rq.is_multipart_form_data())
        read(
            [&](const httplib::MultipartFormData& part) {
              // Called at the start of each part: puts a line break before every part but the
              // first, then the name and "=".
              parts += (parts.empty() ? "" : "\n") + part.name + "=";
              return true;
            },
            [&](const char* AData, std::size_t ALength) {
              // The content of one part may arrive in several pieces, so it is appended.
              parts.append(AData, ALength);
              return true;
            });
      // The server runs its handlers on its own threads, so the shared fields are changed under
      // the lock.
      std::lock_guard l(M);
      ++Calls;
      Parts = parts;
      ContentType = rq.get_header_value("Content-Type");
      Agent = rq.get_header_value("User-Agent");
      // Read again for each request, which lets a test change the reply between two calls.
      r.set_content(Reply, "text/plain");
    });
    Server.Server().Post("/moved", [](const httplib::Request&, httplib::Response& r) {
      // A 307 asks the client to repeat the same POST with its body, so a client that followed it
      // would send the private key on.
      r.set_redirect("/recaptcha/api/verify", 307);
    });
    Server.Start();
  }
  std::string Url(const char* APath = "/recaptcha/api/verify") const { return Server.Url(APath); }
  nettest::TLoopbackServer Server;
  std::mutex M;
  int Calls = 0;
  std::string Reply = "true\n", Parts, ContentType, Agent;
};

class ReCaptchaVerifyTest : public ReCaptchaFixture {
 public:
  void SetUp() override {
    // The client must accept the fake's certificate. The setting belongs to the class and not to
    // one client, so TearDown sets it back for other tests.
    net::TIdHTTP::SetDefaultCAFile(nettest::TTestPKI::Get().CAFile);
    ReCaptchaFixture::SetUp();
    TIWZQJQReCaptchaOptions* o = Rc->GetJQReCaptchaOptions();
    o->SetPrivateKey(kPrivateKey);
    o->SetVerifyUrl(Fake.Url());
    Rc->SetValueByName("RC_CHALLENGE", "challenge-42");
    Rc->SetValueByName("RC_RESPONSE", "two words");
  }
  void TearDown() override {
    ReCaptchaFixture::TearDown();
    net::TIdHTTP::SetDefaultCAFile("");
  }
  TFakeVerify Fake;
};

TEST_F(ReCaptchaVerifyTest, OneMultipartPostOfTheFourFieldsInOrder) {
  EXPECT_TRUE(Rc->IsValid());
  EXPECT_EQ(Rc->GetErrorMsg(), "");
  EXPECT_THAT(Fake.ContentType, ::testing::StartsWith("multipart/form-data; boundary="));
  // The parts are compared as one text, which fixes their names, values and order. The space in
  // the answer arrives unchanged because multipart parts are not URL-encoded.
  EXPECT_EQ(Fake.Parts, std::string("privatekey=") + kPrivateKey +
                            "\nremoteip=127.0.0.1\nchallenge=challenge-42\nresponse=two words");
  EXPECT_EQ(Fake.Agent, "Mozilla/4.0");
  EXPECT_EQ(Fake.Calls, 1);
  // A verdict is not kept: the second call sends a second request.
  EXPECT_TRUE(Rc->IsValid()) << "each call asks again";
  EXPECT_EQ(Fake.Calls, 2);
}

TEST_F(ReCaptchaVerifyTest, TheRepliesOfTheService) {
  // The first line gives the verdict: "true" in any letter case or "1" passes, whatever follows.
  // After "false" or "0" the second line is looked up as an error code. That lookup respects
  // letter case, so Incorrect-Captcha-Sol ends as an unknown error although its lower-case form
  // has a message.
  struct TCase {
    const char* Reply;
    bool Valid;
    const char* ErrorMsg;
  } cases[] = {
      {"true\n", true, ""},
      {"TRUE", true, ""},
      {"1\nanything", true, ""},
      {"false\nincorrect-captcha-sol", false, "The entered CAPTCHA value is incorrect."},
      {"false\r\ninvalid-site-private-key\r\n", false, "Invalid site private key!"},
      {"false\ninvalid-request-cookie", false, "The challenge parameter of the verify script is incorrect!"},
      {"false\ncaptcha-timeout", false, "The entered value was received after the CAPTCHA timed out."},
      {"false\nrecaptcha-not-reachable", false, "Recaptcha not reachable!"},
      {"0\nIncorrect-Captcha-Sol", false, "Unknown error occurred!"},
      {"false\nsomething-new", false, "Unknown error occurred!"},
      {"false\n\"\"", false, "Unknown error occurred!"},
  };
  for (const TCase& c : cases) {
    Fake.Reply = c.Reply;
    // Puts in an old message so that the check sees it replaced, or emptied when the reply is
    // valid.
    Rc->SetErrorMsg("left over");
    EXPECT_EQ(Rc->IsValid(), c.Valid) << c.Reply;
    EXPECT_EQ(Rc->GetErrorMsg(), c.ErrorMsg) << c.Reply;
  }
  // The texts are options: the same unknown code now gives the new message.
  Rc->GetJQReCaptchaOptions()->GetErrorMsgs()->SetUnknownError("Try again later.");
  Fake.Reply = "false\nsomething-new";
  EXPECT_FALSE(Rc->IsValid());
  EXPECT_EQ(Rc->GetErrorMsg(), "Try again later.");
}

TEST_F(ReCaptchaVerifyTest, ARepliesThatIsNotTheServicesRaises) {
  // An empty reply has no first line, and "maybe" is not a boolean. After "false" the second line
  // is required, and a line break at the end does not start one, so "false" and "false\n" raise
  // alike. A valid verdict needs no second line.
  struct TCase {
    const char* Reply;
    const char* Raises;
  } cases[] = {
      {"", "EStringListError"},
      {"maybe\nincorrect-captcha-sol", "EConvertError"},
      {"false", "EStringListError"},
      {"false\n", "EStringListError"},
  };
  for (const TCase& c : cases) {
    Fake.Reply = c.Reply;
    try {
      Rc->IsValid();
      ADD_FAILURE() << "no exception for " << c.Reply;
    } catch (const rtl::Exception& e) {
      // Compares the exact class name, so a related exception class would not pass.
      EXPECT_STREQ(e.ClassName(), c.Raises) << c.Reply;
    }
  }
}

TEST_F(ReCaptchaVerifyTest, ServicesThatCannotBeTrustedOrNeverAnswerFailWithoutTheKey) {
  // Completes the TLS handshake and then sends nothing, which leaves the read time-out to end the
  // call.
  nettest::TRawServer silent(nettest::TRawServer::TMode::TLSThenSilent);
  TFakeVerify other(nettest::TTestPKI::Get().OtherCA);
  TIWZQJQReCaptchaOptions* o = Rc->GetJQReCaptchaOptions();
  // Shorter than the defaults of 2000 and 3000, to keep the case without an answer quick.
  o->SetConnectTimeout(1000);
  o->SetReadTimeout(500);
  struct TCase {
    const char* Name;
    std::string Url;
    const char* Message;
  } cases[] = {
      {"never answers", silent.Url("https", "/recaptcha/api/verify"), "The captcha verification could not be reached."},
      {"another CA", other.Url(), "The captcha verification could not be reached."},
      {"a redirect", Fake.Url("/moved"), "The captcha verification could not be reached."},
      {"plain http", "http://127.0.0.1:1/recaptcha/api/verify", "The verification address must be https."},
  };
  for (const TCase& c : cases) {
    o->SetVerifyUrl(c.Url);
    // Only one capture may be open at a time, so each pass ends its own by reading the text below.
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    try {
      Rc->IsValid();
      ADD_FAILURE() << c.Name << ": no exception";
    } catch (const rtl::Exception& e) {
      // Three different failures share one general message. The plain http address gets another,
      // which shows that its scheme was the reason and not the closed connection.
      EXPECT_STREQ(e.what(), c.Message) << c.Name;
    }
    // Far above the time-outs of 1000 and 500 milliseconds, so a slow machine passes and a call
    // that hangs does not.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.Name;
    EXPECT_THAT(testing::internal::GetCapturedStderr(), Not(HasSubstr(kPrivateKey))) << c.Name;
  }
  EXPECT_EQ(other.Calls, 0) << "the key never went to a server the client does not trust";
  // The redirecting address does not count calls, but its target does, so following the redirect
  // would make this 1.
  EXPECT_EQ(Fake.Calls, 0) << "a redirect is not followed";
}

}  // namespace zqtest_recaptcha1
