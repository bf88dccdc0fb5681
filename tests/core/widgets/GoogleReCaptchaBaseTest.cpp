// The reCAPTCHA base: what the page gets (the options literal without the
// server's settings, the widget's element, the start-up script, the reset
// script and the widget id it takes back), and the verification of a
// response against a fake of the service on loopback HTTPS: the events, the
// request's exact fields, replies that are no answer, a service that never
// answers and one whose certificate the server does not trust.
#include <gmock/gmock.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/widgets/IWZQJQGoogleReCaptchaBase.h"
#include "platform/net/IdHTTP.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWSessionPages.h"
#include "tests/core/framework/FormFixture.h"
#include "tests/platform/net/fixture/NetTestFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_recaptcha {

using namespace zq;

// Holds a plus, a slash and an equals sign on purpose: all three must be coded in a form body, so
// a request that sends the value as it is fails the exact comparison. Its first letters serve as
// the search text where the value must not appear.
constexpr const char* kSecret = "s3cr3t-K3Y+/=";

/// A session with a form and one reCAPTCHA "ReCaptcha1" (HTML name
/// RECAPTCHA1), JavaScript debugging off.
class ReCaptchaFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // The debug switch is a global function and not a property of the control, so it is set for
  // every test before the control exists. The name gives the ids in the expected texts, such as
  // RECAPTCHA1_GRC and RECAPTCHA1_GRUID.
  void SetUp() override {
    TFormFixture::SetUp();
    ZQForceJavascriptDebug(false);
    Captcha = rtl::Create<TIWZQJQGoogleReCaptchaBase>(Form);
    Captcha->SetName("ReCaptcha1");
    Captcha->SetParent(Form);
  }
  TIWZQJQGoogleReCaptchaOptions* Opts() { return Captcha->GetJQGoogleReCaptchaOptions(); }
  std::string Literal() { return Opts()->GetJSon()->AsJSon(false, true, false); }
  /// What the browser posts in the hidden input of the widget id.
  void PostUID(const std::string& AValue) { Captcha->SetValueByName("RECAPTCHA1_GRUID", AValue); }

  // Set by SetUp. A test that frees the control itself sets this back to null.
  TIWZQJQGoogleReCaptchaBase* Captcha = nullptr;
};

// The response is made a JSON string first and then coded for the address, so the server receives
// it with its quotes. That is why the tests further down pass values such as "token" including the
// quotation marks.
const std::string kCallback =
    R"(callback:function(response){ executeAjaxEvent("&resp="+encodeURIComponent(JSON.stringify(response)),)"
    R"(RECAPTCHA1IWCL,"RECAPTCHA1.DoInternalCallback",true,null,true); } )";

TEST_F(ReCaptchaFixture, NewControlAndDefaults) {
  EXPECT_EQ(Captcha->GetWidth(), 320);
  EXPECT_EQ(Captcha->GetHeight(), 130);
  EXPECT_FALSE(Captcha->GetIsValid());
  // Empty until the browser has sent back the widget id, which exists only once the widget has
  // been drawn there.
  EXPECT_EQ(Captcha->GetUID(), "");
  EXPECT_EQ(Opts()->GetPropName(), "JQGoogleReCaptchaOptions");
  EXPECT_EQ(Opts()->GetSiteKey(), "");
  EXPECT_EQ(Opts()->GetTheme(), grcLight);
  EXPECT_EQ(Opts()->GetType_(), grcImage);
  EXPECT_EQ(Opts()->GetSecretKey(), "");
  EXPECT_EQ(Opts()->GetAPIUrl(), "https://www.google.com/recaptcha/api/siteverify");
  EXPECT_EQ(Opts()->GetConnectionTimeout(), 2000);
  EXPECT_EQ(Opts()->GetReadTimeout(), 3000);
  EXPECT_EQ(Opts()->GetLangCode(), "");
  TIWZQJQGoogleReCaptchaErrorsStrings* e = Opts()->GetErrorsStrings();
  EXPECT_EQ(e->GetMissingInputSecret(), "The secret parameter is missing.");
  EXPECT_EQ(e->GetInvalidInputSecret(), "The secret parameter is invalid or malformed.");
  EXPECT_EQ(e->GetMissingInputResponse(), "The response parameter is missing.");
  EXPECT_EQ(e->GetInvalidInputResponse(), "The response parameter is invalid or malformed.");
  EXPECT_EQ(Captcha->GetInternalOnCallbackName(), "RECAPTCHA1.DoInternalCallback");
  EXPECT_EQ(Captcha->IWZQJQGoogleReCaptchaJS(), "");
}

TEST_F(ReCaptchaFixture, LiteralHoldsTheWidgetsParametersOnly) {
  // With nothing set the literal has the callback alone: an empty site key and the default theme
  // and type are left out.
  EXPECT_EQ(Literal(), "{" + kCallback + "}");
  Opts()->SetSiteKey("site\"</script>");
  Opts()->SetSecretKey(kSecret);
  Opts()->SetAPIUrl("https://127.0.0.1:1/verify");
  // The time-outs are given numbers that occur nowhere else in the literal, so the search below
  // can prove their absence.
  Opts()->SetConnectionTimeout(111);
  Opts()->SetReadTimeout(222);
  Opts()->SetLangCode("de");
  Opts()->GetErrorsStrings()->SetInvalidInputSecret("Own text");
  EXPECT_EQ(Literal(), R"({sitekey:"site\"<\/script>",)" + kCallback + "}");
  Opts()->SetTheme(grcDark);
  Opts()->SetType_(grcAudio);
  const std::string literal = Literal();
  // In the JSON object's own order.
  EXPECT_EQ(literal, R"({sitekey:"site\"<\/script>",)" + kCallback + R"(,theme:"dark",type:"audio"})");
  // Settings that only the server needs must not reach the page, under their names or by their
  // values. The language is left out too: it belongs to the script's address and not to the
  // widget.
  for (const char* never : {"s3cr3t", "secret", "127.0.0.1", "111", "222", "hl", "Own text", "apiurl", "errors"})
    EXPECT_THAT(literal, Not(HasSubstr(never))) << never;
}

TEST_F(ReCaptchaFixture, PageHoldsTheWidgetsElementAndRegistersTheCallback) {
  Opts()->SetSecretKey(kSecret);
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr(R"(<div class="g-recaptcha" id="RECAPTCHA1_GRC"></div>)"));
  EXPECT_THAT(page, Not(HasSubstr("s3cr3t")));
  EXPECT_THAT(page, HasSubstr("name=\"RECAPTCHA1_GRUID\""));
  // The callback is found under its name qualified with the form, the same key that Solve uses
  // later to run it.
  EXPECT_NE(Session.GetCallBacks().Find(iw::TIWCallBacks::QualifiedName("RECAPTCHA1.DoInternalCallback", Form)),
            nullptr);
  // The callback leaves with the control.
  Captcha->Free();
  Captcha = nullptr;
  iw::TIWCallback* cb =
      Session.GetCallBacks().Find(iw::TIWCallBacks::QualifiedName("RECAPTCHA1.DoInternalCallback", Form));
  // Two outcomes are fine: the entry is gone, or it remains without a handler. What must not
  // happen is a handler that still points to the freed control.
  EXPECT_TRUE(!cb || !cb->GetHandler());
}

TEST_F(ReCaptchaFixture, StartUpScript) {
  Opts()->SetSiteKey("k1");
  Opts()->SetLangCode("de");
  // The function is defined before the ready handler, because the loaded API calls it by the name
  // given in "onload". If grecaptcha is already there, nothing is loaded and the function is
  // called directly. The widget id that render returns goes into the hidden input, where jsReset
  // finds it.
  const std::string expected =
      "function RECAPTCHA1_onloadCallback() { "
      R"(  var uID = grecaptcha.render($("#RECAPTCHA1_GRC")[0],{sitekey:"k1",)" + kCallback + "}); " +
      R"(  ZQSetHiddenInputVal("RECAPTCHA1_GRUID",uID); )"
      "} "
      "$(function(){ "
      R"(  if ((typeof grecaptcha == "undefined") || (grecaptcha == null)) { )"
      R"(    ZQLoadGoogleAPI("https:\/\/www.google.com\/recaptcha\/api.js?onload=RECAPTCHA1_onloadCallback&render=explicit&hl=de"); )"
      "  }else{ "
      "    RECAPTCHA1_onloadCallback(); "
      "  } "
      "}); ";
  EXPECT_EQ(Captcha->GetRenderScript(), expected);
  // The language is coded into the address.
  Opts()->SetLangCode("x\"&y");
  // The quote becomes %22 and the ampersand %26, so the value can neither end the string nor add a
  // parameter to the address.
  EXPECT_EQ(Captcha->GetScriptUrl(),
            "https://www.google.com/recaptcha/api.js?onload=RECAPTCHA1_onloadCallback&render=explicit&hl=x%22%26y");
  Opts()->SetLangCode("");
  // An empty language leaves the whole parameter out instead of sending "hl=" without a value.
  EXPECT_EQ(Captcha->GetScriptUrl(),
            "https://www.google.com/recaptcha/api.js?onload=RECAPTCHA1_onloadCallback&render=explicit");
}

TEST_F(ReCaptchaFixture, ResetScriptTakesOnlyADecimalWidgetId) {
  // No id has been posted yet, so there is nothing to reset and the script is empty.
  EXPECT_EQ(Captcha->jsReset(), "");
  // The posted text is read as a number and the number is written back, which is why "007" gives
  // 7. Everything else gives an empty script: blanks, hex, exponents, words, and 99999999999,
  // which exceeds the 2147483647 of a 32-bit integer.
  struct TCase {
    const char* Posted;
    const char* Reset;
  } cases[] = {
      {"0", "grecaptcha.reset(0);"},
      {"12", "grecaptcha.reset(12);"},
      {"007", "grecaptcha.reset(7);"},
      {"-1", "grecaptcha.reset(-1);"},
      {"1);alert(1);//", ""},
      {"", ""},
      {" 3", ""},
      {"3 ", ""},
      {"0x1", ""},
      {"1e3", ""},
      {"99999999999", ""},
      {"undefined", ""},
  };
  for (const TCase& c : cases) {
    PostUID(c.Posted);
    EXPECT_EQ(Captcha->jsReset(), c.Reset) << c.Posted;
  }
}

TEST_F(ReCaptchaFixture, ResetQueuesTheScriptDuringACallbackOnly) {
  PostUID("2");
  try {
    // Outside a callback there is no answer to put the script into, so Reset raises, although the
    // widget id is valid.
    Captcha->Reset();
    FAIL() << "no exception";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "The IW Session is not processing ajax!");
  }
  // The control is rendered first and the callback begins after it; from here on Reset can queue
  // its script.
  Page();
  Callback(true);
  Captcha->Reset();
  EXPECT_THAT(Answer(), HasSubstr("grecaptcha.reset(2);"));
  PostUID("1);alert(1);//");
  Captcha->Reset();
  const std::string answer = Answer();
  // With an unusable id Reset neither raises nor queues anything. The earlier reset(2) is not in
  // this answer either, as it left with the one before.
  EXPECT_THAT(answer, Not(HasSubstr("grecaptcha")));
  EXPECT_THAT(answer, Not(HasSubstr("alert")));
}

// ---------------------------------------------------------------------------
// Verification against a fake of the service
// ---------------------------------------------------------------------------

/// What the fake service saw of one request.
struct TSeen {
  // The handler fills this with a brace list, so the order of the members must match the order
  // used there.
  std::string Body, ContentType, UserAgent, Path;
};

/// The control rendered on its page, its callback ready, the events
/// recorded, and a fake of the service on loopback HTTPS (a certificate of
/// the test CA, which the client trusts) answering `Reply`.
class ReCaptchaVerifyFixture : public ReCaptchaFixture {
 public:
  // The order counts: the CA file and the handler are in place before the service starts, and its
  // address is asked for after the start. The page is rendered before the callback begins, because
  // Solve needs the registered callback.
  void SetUp() override {
    ReCaptchaFixture::SetUp();
    net::TIdHTTP::SetDefaultCAFile(nettest::TTestPKI::Get().CAFile);
    Service.Server().Post("/recaptcha/api/siteverify", [this](const httplib::Request& req, httplib::Response& res) {
      // The handler runs on a thread of the server while the test reads Seen from its own, so both
      // sides take the lock.
      std::lock_guard<std::mutex> guard(Lock);
      Seen.push_back({req.body, req.get_header_value("Content-Type"), req.get_header_value("User-Agent"), req.path});
      // Any status other than 200 also names a new address that is not this service, so a client
      // that follows it cannot reach the fake a second time.
      if (Status != 200) res.set_header("Location", "https://127.0.0.1:1/");
      res.status = Status;
      res.set_content(Reply, "application/json; charset=utf-8");
    });
    Service.Start();
    Opts()->SetSecretKey(kSecret);
    Opts()->SetAPIUrl(Service.Url("/recaptcha/api/siteverify"));
    Captcha->SetOnSuccess(rtl::TNotifyEvent([this](rtl::TObject* Sender) {
      EXPECT_EQ(Sender, Captcha);
      ++Successes;
    }));
    Captcha->SetOnFailure(
        TIWZQJQGoogleReCaptchaFailureEvent([this](rtl::TObject*, const std::string& AMsg) { Failures.push_back(AMsg); }));
    Page();
    Callback(true);
  }
  // The CA file is a setting of the whole class and not of one client, so it is set back for the
  // tests that follow.
  void TearDown() override {
    ReCaptchaFixture::TearDown();
    net::TIdHTTP::SetDefaultCAFile("");
  }
  /// The widget's callback as the browser calls it, "resp" being the
  /// response as a JSON string; from the address `ARemote`.
  void Solve(const std::string& AResp, const std::string& ARemote = "203.0.113.9") {
    // The remote address of this request is what the control sends on as "remoteip". The request
    // must live as long as the callback runs, and the scope ends with the function.
    iw::THttpRequest request;
    request.SetRemoteAddr(ARemote);
    iw::TIWRequestScope scope(&request, nullptr);
    // Set after the scope has been opened, so that the callback runs with the session of the
    // fixture.
    iw::gSetWebApplicationThreadVar(&Session);
    rtl::TStringList params;
    params.Add("resp=" + AResp);
    iw::TIWCallback* cb =
        Session.GetCallBacks().Find(iw::TIWCallBacks::QualifiedName("RECAPTCHA1.DoInternalCallback", Form));
    ASSERT_NE(cb, nullptr);
    cb->Execute(&params);
  }
  // Returns a copy made under the lock, so that a test can look through it without holding the
  // lock.
  std::vector<TSeen> Requests() {
    std::lock_guard<std::mutex> guard(Lock);
    return Seen;
  }

  nettest::TLoopbackServer Service{nettest::TTestPKI::Get().Server};
  std::mutex Lock;
  std::vector<TSeen> Seen;
  // Reply and Status are read by the handler for each request. The tests change them between two
  // calls of Solve, not during one.
  std::string Reply = R"({"success": true, "challenge_ts": "2026-12-14T08:00:00Z", "hostname": "127.0.0.1"})";
  int Status = 200;
  int Successes = 0;
  std::vector<std::string> Failures;
};

TEST_F(ReCaptchaVerifyFixture, SuccessRaisesOnSuccessAfterOneExactRequest) {
  // Chosen so that every character needing care occurs: an ampersand, a plus, an equals sign, a
  // space and a letter outside ASCII.
  Solve(R"("a&b+c=d é")");
  EXPECT_TRUE(Captcha->GetIsValid());
  EXPECT_EQ(Successes, 1);
  EXPECT_TRUE(Failures.empty());
  const std::vector<TSeen> seen = Requests();
  ASSERT_EQ(seen.size(), 1u);
  // The quotes of the JSON string are gone and the text inside is coded as a form value: "&" is
  // %26, "+" is %2B, the space is "+", and the accented letter is its two UTF-8 bytes, %C3%A9. The
  // order of the three fields is checked as well.
  EXPECT_EQ(seen[0].Body, "secret=s3cr3t-K3Y%2B%2F%3D&remoteip=203.0.113.9&response=a%26b%2Bc%3Dd+%C3%A9");
  EXPECT_EQ(seen[0].ContentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(seen[0].UserAgent, "Mozilla/4.0");
  // A reset and a new render clear the result.
  Captcha->jsReset();
  // The result is cleared on the server even though no widget id was posted and the reset script
  // is therefore empty.
  EXPECT_FALSE(Captcha->GetIsValid());
  Solve(R"("again")");
  EXPECT_TRUE(Captcha->GetIsValid());
  // Ends the callback that SetUp began, so that Page renders the whole page again. That full
  // render is what clears the result.
  Callback(false);
  Page();
  EXPECT_FALSE(Captcha->GetIsValid());
}

TEST_F(ReCaptchaVerifyFixture, RepliesOfTheService) {
  // Failures lists the texts the event should bring. One empty text and an empty list are
  // different: a clear refusal without codes raises the event with "", while a reply that is no
  // proper answer raises no event. Known codes are joined with CR and LF, and a code without a
  // text adds nothing.
  struct TCase {
    const char* What;
    std::string Reply;
    int Status;
    bool Valid;
    int Successes;
    std::vector<std::string> Failures;
  } cases[] = {
      {"refused", R"({"success": false, "error-codes": ["invalid-input-secret", "timeout-or-duplicate"]})", 200, false,
       0, {"The secret parameter is invalid or malformed."}},
      {"two known codes", R"({"success":false,"error-codes":["missing-input-secret","invalid-input-response"]})", 200,
       false, 0, {"The secret parameter is missing.\r\nThe response parameter is invalid or malformed."}},
      {"refused without codes", R"({"success":false})", 200, false, 0, {""}},
      {"no JSON", "<html>busy</html>", 200, false, 0, {}},
      {"no success member", R"({"error-codes":["invalid-input-secret"]})", 200, false, 0, {}},
      {"success not a Boolean", R"({"success":"true"})", 200, false, 0, {}},
      {"an array", R"([true])", 200, false, 0, {}},
  };
  for (const TCase& c : cases) {
    Reply = c.Reply;
    Status = c.Status;
    // The events only add to these two, so they are cleared for each case to count its own.
    Successes = 0;
    Failures.clear();
    Solve(R"("token")");
    EXPECT_EQ(Captcha->GetIsValid(), c.Valid) << c.What;
    EXPECT_EQ(Successes, c.Successes) << c.What;
    EXPECT_EQ(Failures, c.Failures) << c.What;
  }
  // One request for each case: an unusable reply is not tried a second time.
  EXPECT_EQ(Requests().size(), std::size(cases));
}

TEST_F(ReCaptchaVerifyFixture, WithoutAFailureHandlerTheTextIsRaised) {
  // Without the event the text of the refusal must still reach someone, so it comes as an
  // exception. The more special class is caught first, since a handler for the general one would
  // take both.
  Captcha->SetOnFailure(nullptr);
  Reply = R"({"success": false, "error-codes": ["invalid-input-secret", "timeout-or-duplicate"]})";
  try {
    Solve(R"("token")");
    FAIL() << "no exception";
  } catch (const EIWZQJQuery&) {
    FAIL() << "a general exception was expected";
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "The secret parameter is invalid or malformed.");
  }
  EXPECT_FALSE(Captcha->GetIsValid());
  // Codes without a text raise nothing.
  Reply = R"({"success": false, "error-codes": ["timeout-or-duplicate"]})";
  // The code has no text, so there is no message to raise. The call ends normally and the result
  // stays false.
  EXPECT_NO_THROW(Solve(R"("token")"));
}

TEST_F(ReCaptchaVerifyFixture, ResponsesThatAreNoTokenSendNothing) {
  // Only a JSON string that is not empty counts as a response. Left out are the empty string, no
  // text at all, a word without quotes, an open string, an array, a number, and a string with more
  // text after it.
  for (const char* resp : {R"("")", "", "token", R"("unterminated)", R"(["a"])", "12", R"("a" "b")"}) {
    Solve(resp);
    EXPECT_FALSE(Captcha->GetIsValid()) << resp;
  }
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Successes, 0);
  EXPECT_TRUE(Failures.empty());
}

TEST_F(ReCaptchaVerifyFixture, ControlTheUserCannotReachVerifiesNothing) {
  Captcha->SetEnabled(false);
  Solve(R"("token")");
  // Enabled again before it is hidden, so that the second call tests the visibility alone.
  Captcha->SetEnabled(true);
  Captcha->SetVisible(false);
  Solve(R"("token")");
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Successes, 0);
}

TEST_F(ReCaptchaVerifyFixture, RedirectIsNotFollowed) {
  // The redirect is treated as an error and raised. A single request is seen, and neither event is
  // called, because no verdict was received.
  Status = 302;
  EXPECT_ANY_THROW(Solve(R"("token")"));
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_FALSE(Captcha->GetIsValid());
  EXPECT_EQ(Successes, 0);
  EXPECT_TRUE(Failures.empty());
}

TEST_F(ReCaptchaVerifyFixture, UntrustedCertificateIsRefusedAndTheSecretStaysOut) {
  // This certificate comes from a CA other than the one set as the default in SetUp, so the client
  // has to refuse it during the TLS handshake.
  nettest::TLoopbackServer other(nettest::TTestPKI::Get().OtherCA);
  bool reached = false;
  other.Server().Post("/recaptcha/api/siteverify", [&](const httplib::Request&, httplib::Response& res) {
    reached = true;
    res.set_content(R"({"success":true})", "application/json");
  });
  other.Start();
  Opts()->SetAPIUrl(other.Url("/recaptcha/api/siteverify"));
  try {
    Solve(R"("token")");
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    // The text of the exception may end up in a log or on a page, so the secret must not be in it.
    EXPECT_THAT(std::string(e.what()), Not(HasSubstr("s3cr3t")));
  }
  // Still false because the handshake failed before any HTTP data was sent: the handler never saw
  // the request body with the secret.
  EXPECT_FALSE(reached);
  EXPECT_FALSE(Captcha->GetIsValid());
  EXPECT_EQ(Successes, 0);
  EXPECT_TRUE(Failures.empty());
}

TEST_F(ReCaptchaVerifyFixture, ServiceThatNeverAnswersEndsWithinTheTimeOuts) {
  // This server completes the TLS handshake and then stays silent, so it is the wait for the reply
  // that has to run out.
  nettest::TRawServer silent(nettest::TRawServer::TMode::TLSThenSilent);
  Opts()->SetAPIUrl(silent.Url("https", "/recaptcha/api/siteverify"));
  Opts()->SetConnectionTimeout(300);
  Opts()->SetReadTimeout(300);
  // The steady clock does not jump when the system time is changed, so the measured span is
  // reliable.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_ANY_THROW(Solve(R"("token")"));
  // Generous: the client's own defaults would take a minute and a half.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
  // A time-out is no verdict: the result stays false and neither event is raised.
  EXPECT_FALSE(Captcha->GetIsValid());
  EXPECT_EQ(Successes, 0);
  EXPECT_TRUE(Failures.empty());
}

}  // namespace zqtest_recaptcha
