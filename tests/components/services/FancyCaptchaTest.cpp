// The drag-the-icon captcha: its literal (the data URL and the icon folder
// in place of the empty settings, a developer's Url as set, the designer's
// empty url), links and the input "captcha"; and the challenge on loopback
// in the page's own session: "GetUrl" draws the wanted index, the posted
// answer sets Validated (the right index only; -1, a non-number or another
// index never), a full render starts over, and the process's pseudo-random
// sequence is left as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "components/services/IWZQJQFancyCaptcha.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/System.h"
#include "platform/web/IWHTMLTag.h"
#include "tests/core/framework/FormFixture.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_fancycaptcha {

using namespace zq;

/// A URL as the JSON writer writes it ("/" as "\/").
std::string Escaped(const std::string& AUrl) { return rtl::StringReplace(AUrl, "/", "\\/", {rtl::rfReplaceAll}); }

class FancyCaptchaFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    IWZQJQMappingInitialize();
    TFormFixture::SetUp();
    Fc = rtl::Create<TIWZQJQFancyCaptcha>(Form);
    Fc->SetName("FC");
    Fc->SetParent(Form);
  }
  void TearDown() override {
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  TIWZQJQFancyCaptcha* Fc = nullptr;
};

TEST_F(FancyCaptchaFixture, TheLiteralCarriesTheDataUrlTheIconFolderAndTheItems) {
  const std::string base = Fc->TIWZQJQContainer::GetRenderScript();
  const std::string script = Fc->GetRenderScript();
  const std::string url = Fc->GetServerUrl();
  ASSERT_THAT(url, HasSubstr("/IWZQJQ/"));
  EXPECT_EQ(script, base + R"($(function(){$("#FC").captcha({url:")" + Escaped(url) +
                        R"(",borderColor:"white",captchaDir:"\/css\/FancyCaptcha",)"
                        R"(items:["pencil","scissors","clock","heart","note"]});});)");
  EXPECT_EQ(Fc->GetRenderScript(), script) << "registered once";
}

TEST_F(FancyCaptchaFixture, ADevelopersUrlAndFolderAreWrittenAsSetAndNoDataUrlIsRegistered) {
  TIWZQJQFancyCaptchaOptions* o = Fc->GetJQFancyCaptchaOptions();
  o->SetUrl("/my/challenge");
  o->SetCaptchaDir("/my/icons");
  o->SetText("Drag <span>x</span> \"here\"</script>");
  o->GetItems()->SetLines({"a"});
  const std::string base = Fc->TIWZQJQContainer::GetRenderScript();
  EXPECT_EQ(Fc->GetRenderScript(),
            base + R"($(function(){$("#FC").captcha({url:"\/my\/challenge",borderColor:"white",)"
                   R"(captchaDir:"\/my\/icons",items:["a"],text:"Drag <span>x<\/span> \"here\"<\/script>"});});)");
  EXPECT_THAT(Page(), Not(HasSubstr("/IWZQJQ/")));
}

TEST_F(FancyCaptchaFixture, InTheDesignerTheUrlIsEmptyAndTheDesignTagLinksTheSheet) {
  Fc->SetDesigning(true);
  const std::string base = Fc->TIWZQJQContainer::GetRenderScript();
  EXPECT_EQ(Fc->GetRenderScript(), base + R"($(function(){$("#FC").captcha({url:"",borderColor:"white",)"
                                          R"(captchaDir:"css\/FancyCaptcha",)"
                                          R"(items:["pencil","scissors","clock","heart","note"]});});)");
  EXPECT_EQ(Fc->GetServerUrl(), "") << "nothing registered in the designer";
  iw::TIWHTMLTag sheets("");
  iw::TIWHTMLTagPtr tag = Fc->RenderDesignHTML(&sheets);
  ASSERT_TRUE(tag);
  EXPECT_THAT(tag->Render(), HasSubstr(R"(<link rel="stylesheet" type="text/css" media="screen" href=")"));
  EXPECT_THAT(tag->Render(), HasSubstr("FancyCaptcha/captcha.min.css")) << tag->Render();
  Fc->SetDesigning(false);
}

TEST_F(FancyCaptchaFixture, LinksTheInputAndThePage) {
  rtl::TStringList links;
  Fc->GetScriptLinks(&links);
  EXPECT_EQ(links.Get(links.GetCount() - 1), "FancyCaptcha/jquery.captcha.min.js");
  rtl::TStringList names;
  Fc->GetInputControlNames(&names);
  EXPECT_EQ(names.Get(names.GetCount() - 1), "captcha");
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("FancyCaptcha/captcha.min.css"));
  EXPECT_THAT(page, HasSubstr(R"(AddChangedControl("captcha");)"));
  ZQForceJavascriptDebug(true);
  links.Clear();
  Fc->GetScriptLinks(&links);
  EXPECT_EQ(links.Get(links.GetCount() - 1), "FancyCaptcha/jquery.captcha.js");
  EXPECT_EQ(Fc->GetPluginDestroyJs(), Fc->TIWZQJQContainer::GetPluginDestroyJs());
}

TEST_F(FancyCaptchaFixture, CreatingOneLeavesTheProcessSequenceAsItWas) {
  rtl::RandSeed(4242);
  const int a = rtl::Random(1000000), b = rtl::Random(1000000);
  rtl::RandSeed(4242);
  auto* other = rtl::Create<TIWZQJQFancyCaptcha>(Form);
  EXPECT_EQ(rtl::Random(1000000), a);
  EXPECT_EQ(rtl::Random(1000000), b);
  other->Free();
}

// --- the challenge on loopback -------------------------------------------------------------

class FancyCaptchaChallengeTest : public iwtest::SessionFormTest {
 protected:
  void SetUp() override {
    IWZQJQMappingInitialize();
    SessionFormTest::SetUp();
    Bound bind(Session.get());
    Fc = rtl::Create<TIWZQJQFancyCaptcha>(Form);
    Fc->SetName("FC");
    Fc->SetParent(Form);
    Url = Fc->GetServerUrl();
  }
  TDataReply Challenge(bool AToken = true) { return PostData(Url, "", "text/plain", AToken); }
  /// The answer as the page posts it (outside a callback).
  bool Answer(const std::string& AValue) {
    Bound bind(Session.get());
    Fc->SetValueByName("captcha", AValue);
    return Fc->GetValidated();
  }
  int Current() {
    Bound bind(Session.get());
    return Fc->GetCurrentCaptchaItemIndex();
  }
  TIWZQJQFancyCaptcha* Fc = nullptr;
  std::string Url;
};

TEST_F(FancyCaptchaChallengeTest, AChallengeIsAnIndexOfTheItemsAndOnlyItValidates) {
  EXPECT_EQ(Current(), -1);
  EXPECT_FALSE(Answer("-1")) << "no challenge current";
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    const TDataReply r = Challenge();
    ASSERT_EQ(r.Status, 200);
    EXPECT_EQ(r.Type, "text/html");
    const int index = rtl::StrToInt(r.Body);
    ASSERT_GE(index, 0);
    ASSERT_LE(index, 4);
    EXPECT_EQ(Current(), index);
    seen.insert(index);
  }
  EXPECT_GT(seen.size(), 1u) << "drawn, not fixed";

  const int index = rtl::StrToInt(Challenge().Body);
  const std::string right = std::to_string(index), wrong = std::to_string((index + 1) % 5);
  struct TCase {
    std::string Posted;
    bool Validated;
  } cases[] = {
      {wrong, false}, {"x", false}, {right + " ", false}, {"-1", false}, {"", false},
      {right, true},  {"", false},  {right, true},        {wrong, false}, {right, true},
  };
  for (const TCase& c : cases) EXPECT_EQ(Answer(c.Posted), c.Validated) << "'" << c.Posted << "'";
  EXPECT_EQ(Current(), index) << "answers spend nothing";

  EXPECT_EQ(Challenge(false).Status, 403) << "a new challenge needs the page's token";
  EXPECT_EQ(Current(), index);
}

TEST_F(FancyCaptchaChallengeTest, WithoutItemsTheChallengeIsMinusOneAndNeverValidates) {
  {
    Bound bind(Session.get());
    Fc->GetJQFancyCaptchaOptions()->GetItems()->Clear();
  }
  const TDataReply r = Challenge();
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, "-1");
  EXPECT_FALSE(Answer("-1"));
}

TEST_F(FancyCaptchaChallengeTest, AFullRenderStartsOverAndACallbackKeepsTheInputPosted) {
  const std::string right = Challenge().Body;
  EXPECT_TRUE(Answer(right));
  {
    Bound bind(Session.get());
    Session->SetIsCallBack(true);
    Session->SetCallBackProcessing(true);
    Fc->SetValueByName("captcha", right);
    EXPECT_TRUE(Fc->GetValidated());
    iw::RenderAsyncUpdates(*Form);
    EXPECT_THAT(Session->GetCallBackResponse().Render(), HasSubstr(R"(AddChangedControl("captcha");)"));
    Session->GetCallBackResponse().Clear();
    Session->SetIsCallBack(false);
    Session->SetCallBackProcessing(false);
    iw::TIWRenderStream s;
    Form->RenderPage(s);
    EXPECT_EQ(Fc->GetCurrentCaptchaItemIndex(), -1);
    EXPECT_FALSE(Fc->GetValidated());
  }
  EXPECT_FALSE(Answer(right));
}

TEST_F(FancyCaptchaChallengeTest, AFreedCaptchasDataUrlAnswersThatItIsGone) {
  {
    Bound bind(Session.get());
    Fc->Free();
    Fc = nullptr;
  }
  const TDataReply r = Challenge();
  EXPECT_NE(r.Status, 200);
  EXPECT_THAT(r.Body, HasSubstr("no longer existant"));
}

}  // namespace zqtest_fancycaptcha
