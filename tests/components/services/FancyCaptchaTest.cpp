// The drag-the-icon captcha: its literal (the data URL and the icon folder
// in place of the empty settings, a developer's Url as set, the designer's
// empty url), links and the input "captcha"; and the challenge on loopback
// in the page's own session: "GetUrl" draws the wanted index, the posted
// answer sets Validated (the right index only; -1, a non-number or another
// index never) and spends the challenge, right or wrong, a captcha draws a
// bounded number of challenges, a full render starts over, and the process's
// pseudo-random sequence is left as it was.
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
  void TearDown() override {
    ZQFancyCaptchaLimits() = TIWZQJQFancyCaptchaLimits();
    SessionFormTest::TearDown();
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
  ZQFancyCaptchaLimits().MaxTries = 0;  // no limit: many draws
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

  // Each answer to a new challenge; "R" stands for the right index, "W" for
  // another one. Any answer but the empty input spends the challenge: the
  // right index posted after it finds none.
  struct TCase {
    std::string Posted;
    bool Validated, Spent;
  } cases[] = {
      {"W", false, true},  {"x", false, true}, {"R ", false, true}, {"-1", false, true},
      {"", false, false}, {"R", true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("'" + c.Posted + "'");
    const int index = rtl::StrToInt(Challenge().Body);
    std::string posted = c.Posted;
    if (!posted.empty() && posted[0] == 'R') posted.replace(0, 1, std::to_string(index));
    if (posted == "W") posted = std::to_string((index + 1) % 5);
    EXPECT_EQ(Answer(posted), c.Validated);
    EXPECT_EQ(Current(), c.Spent ? -1 : index);
    EXPECT_EQ(Answer(std::to_string(index)), !c.Spent) << "the right answer after it";
    EXPECT_FALSE(Answer(std::to_string(index))) << "and once more";
  }

  const int index = rtl::StrToInt(Challenge().Body);
  EXPECT_EQ(Challenge(false).Status, 403) << "a new challenge needs the page's token";
  EXPECT_EQ(Current(), index);
}

// A script that reads the challenge and answers it: each challenge passes
// once, and a captcha draws MaxTries of them, then answers -1.
TEST_F(FancyCaptchaChallengeTest, AScriptPassesOncePerChallengeAndTheTriesAreBounded) {
  EXPECT_EQ(ZQFancyCaptchaLimits().MaxTries, 10) << "the default";
  int passed = 0, replayed = 0, minusOne = 0;
  for (int i = 0; i < 50; ++i) {
    const std::string answer = Challenge().Body;
    if (answer == "-1") ++minusOne;
    if (Answer(answer)) ++passed;
    if (Answer(answer)) ++replayed;
  }
  EXPECT_EQ(passed, 10);
  EXPECT_EQ(replayed, 0);
  EXPECT_EQ(minusOne, 40);
  {
    Bound bind(Session.get());
    EXPECT_EQ(Fc->GetTries(), 10);
  }
  // Wrong tries count the same; a full render does not give the tries back.
  ZQFancyCaptchaLimits().MaxTries = 12;
  const std::string right = Challenge().Body;
  EXPECT_FALSE(Answer(std::to_string((rtl::StrToInt(right) + 1) % 5)));
  {
    Bound bind(Session.get());
    iw::TIWRenderStream s;
    Form->RenderPage(s);
  }
  EXPECT_NE(Challenge().Body, "-1");
  EXPECT_EQ(Challenge().Body, "-1");
  EXPECT_FALSE(Answer("-1"));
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

TEST_F(FancyCaptchaChallengeTest, AFullRenderStartsOverAndACallbackAsksForTheNextChallenge) {
  EXPECT_TRUE(Answer(Challenge().Body));
  const std::string right = Challenge().Body;
  {
    Bound bind(Session.get());
    Session->SetIsCallBack(true);
    Session->SetCallBackProcessing(true);
    // No answer yet: the input stays posted, the challenge stays.
    Fc->SetValueByName("captcha", "");
    EXPECT_FALSE(Fc->GetValidated());
    iw::RenderAsyncUpdates(*Form);
    const std::string waiting = Session->GetCallBackResponse().Render();
    EXPECT_THAT(waiting, HasSubstr(R"(AddChangedControl("captcha");)"));
    EXPECT_THAT(waiting, Not(HasSubstr(".captcha(")));
    Session->GetCallBackResponse().Clear();
    EXPECT_EQ(Fc->GetCurrentCaptchaItemIndex(), rtl::StrToInt(right));
    // The answer: validated, spent, and the plugin made anew (an empty
    // input, a new challenge asked for).
    Fc->SetValueByName("captcha", right);
    EXPECT_TRUE(Fc->GetValidated());
    EXPECT_EQ(Fc->GetCurrentCaptchaItemIndex(), -1);
    iw::RenderAsyncUpdates(*Form);
    const std::string answered = Session->GetCallBackResponse().Render();
    EXPECT_THAT(answered, HasSubstr(R"(AddChangedControl("captcha");)"));
    EXPECT_THAT(answered, HasSubstr(R"($("#FC").captcha({url:")"));
    Session->GetCallBackResponse().Clear();
    Session->SetIsCallBack(false);
    Session->SetCallBackProcessing(false);
  }
  const std::string next = Challenge().Body;
  {
    Bound bind(Session.get());
    EXPECT_EQ(Fc->GetCurrentCaptchaItemIndex(), rtl::StrToInt(next));
    iw::TIWRenderStream s;
    Form->RenderPage(s);
    EXPECT_EQ(Fc->GetCurrentCaptchaItemIndex(), -1);
    EXPECT_FALSE(Fc->GetValidated());
  }
  EXPECT_FALSE(Answer(next));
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
