// An event's callback turned into a full post of the form (FullSubmit).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWSessionPages.h"
#include "tests/core/framework/OptionTestSupport.h"

using namespace zqtest;

namespace {

struct EventFullSubmitTest : ::testing::Test {
  void SetUp() override { iw::gSetWebApplicationThreadVar(&Session); }
  void TearDown() override { iw::gSetWebApplicationThreadVar(nullptr); }
  ~EventFullSubmitTest() override { Ctrl->Free(); }
  void InCallback() {
    Session.SetIsCallBack(true);
    Session.SetCallBackProcessing(true);
  }
  /// The scripts of the callback answer, without the XML around them.
  std::string Executed() {
    std::string xml = Session.GetCallBackResponse().Render();
    std::string out;
    const std::string open = "<![CDATA[", close = "]]>";
    for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at)) {
      std::size_t end = xml.find(close, at);
      out += xml.substr(at + open.size(), end - at - open.size());
      at = end;
    }
    return out;
  }
  static std::unique_ptr<rtl::TStringList> Params(std::initializer_list<const char*> ALines) {
    auto l = std::make_unique<rtl::TStringList>();
    for (const char* s : ALines) l->Add(s);
    return l;
  }

  iw::TIWApplication Session{"ID1", "APP1", "Mozilla/5.0 Chrome/120.0", "127.0.0.1"};
  TTestControl* Ctrl = rtl::Create<TTestControl>(nullptr);
  TIWZQJSonFunc* Func = Ctrl->GetOpts()->OnClick();
};

TEST_F(EventFullSubmitTest, AnswersWithAPostOfTheEventAndItsBrowserParameters) {
  Func->GetBrowserParams()->AddParam("row", "ui.row");
  Func->GetBrowserParams()->AddParam("Missing", "x");
  Func->GetInternalBrowserParams()->AddParam("pos", "1");
  InCallback();
  auto p = Params({"ajaxevent=Opts.OnClick", "ROW=7 & 8", "pos=3", "ComponentName=Btn1"});
  Func->FullSubmit(p.get());
  // Values are URL-encoded; a parameter without a value in the request is
  // left out; the component's own parameters are not posted again.
  EXPECT_EQ(Executed(), R"(SubmitClickConfirm("BTN1","&submitevent=Opts.OnClick&row=7+%26+8",true,"");)");
}

TEST_F(EventFullSubmitTest, RefusedOutsideACallbackAndWithoutTheEventPath) {
  auto p = Params({"ajaxevent=Opts.OnClick"});
  try {
    Func->FullSubmit(p.get());
    FAIL();
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Method \"FullSubmit\" it's only allowed in Ajax Processing!");
  }
  InCallback();
  for (auto lines : {std::initializer_list<const char*>{}, {"ajaxevent="}, {"submitevent=Opts.OnClick"}}) {
    try {
      Func->FullSubmit(Params(lines).get());
      ADD_FAILURE() << lines.size();
    } catch (const EIWZQJQuery& e) {
      EXPECT_STREQ(e.what(), "\"ajaxevent\" param does not exist for FullSubmit!");
    }
  }
  EXPECT_EQ(Executed(), "");
}

// The event path and the values come from the browser: they cannot close the
// string literal they are written into, whatever they hold.
TEST_F(EventFullSubmitTest, BrowserTextStaysInsideItsStringLiteral) {
  Func->GetBrowserParams()->AddParam("q", "x");
  InCallback();
  auto p = Params({"ajaxevent=a\");alert(1);//", "q=\\\"</script>"});
  Func->FullSubmit(p.get());
  EXPECT_EQ(Executed(),
            R"(SubmitClickConfirm("BTN1","&submitevent=a%22)%3Balert(1)%3B%2F%2F&q=%5C%22%3C%2Fscript%3E",true,"");)");
}

}  // namespace
