// The core's page adaptations: lock indicator scripts, the resize handler,
// the removed masked-input plug-in, the mobile jQuery swap, the ready-handler
// initialisation, and pages rendered in parallel with a shared indicator.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/services/IWZQJQCustomLockIndicator.h"
#include "core/framework/startup/IWZQJQPageHooks.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWServerControllerBase.h"
#include "tests/platform/rtl/TestSupport.h"
#include "tests/platform/web/TestSession.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

// Moves on by one character after each match, so overlapping ones count too: "aa" occurs twice in
// "aaa".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The id is 31 letters and one digit, 32 characters in all. Numbers that differ by ten would share
// an id; the tests use 0 to 6.
std::unique_ptr<iw::TIWApplication> NewSession(int i) {
  return iwtest::NewTestSession(std::string(31, 'a') + std::to_string(i % 10));
}

/// A form with a button, rendered through the core's layout objects.
class PageHooksTest : public ::testing::Test {
 protected:
  // The hooks replace the layout factories, so they are registered before the form is made and
  // shown.
  void SetUp() override {
    ZQRegisterPageHooks();
    Session = NewSession(0);
    iw::gSetWebApplicationThreadVar(Session.get());
    Form = MakeForm(*Session);
  }
  void TearDown() override {
    // The session goes while it is still the thread's current one. Form was created with it as
    // owner, so the pointer must not be used afterwards.
    Session.reset();
    iw::gSetWebApplicationThreadVar(nullptr);
    ZQUnregisterPageHooks();
  }
  // The session owns the form and the form owns the button, so callers free neither. Tests rely on
  // the values here: InitRects(400,300) comes from the form's bounds and {%BTN%} from the button's
  // name.
  static iw::TIWAppForm* MakeForm(iw::TIWApplication& s) {
    auto* f = rtl::Create<iw::TIWAppForm>(s);
    f->SetName("MainForm");
    f->SetBounds(0, 0, 400, 300);
    auto* b = rtl::Create<iw::TIWButton>(f);
    b->SetName("Btn");
    b->SetParent(f);
    b->SetBounds(10, 10, 80, 25);
    f->Show();
    return f;
  }
  // Uses a fresh stream for each call, so a test can render the same form again after changing a
  // setting and compare the pages.
  static std::string Render(iw::TIWForm* f) {
    iw::TIWRenderStream s;
    f->RenderPage(s);
    return s.Extract();
  }

  // Settings the tests change, back as they were after each test.
  testsupport::TSettingGuard FKeepResizeFix{ZQResizeFix};
  testsupport::TSettingGuard FKeepErrorHandler{ZQJSErrorHandler};
  // This setting and the next are reached through functions, so the guard takes a getter and a
  // setter instead of a variable.
  testsupport::TSettingGuard FKeepMobile{&GetZQIsMobile, &SetZQIsMobile};
  testsupport::TSettingGuard FKeepOnReady{&GetZQLoadIWCLProcOnReady, &SetZQLoadIWCLProcOnReady};
  std::unique_ptr<iw::TIWApplication> Session;
  iw::TIWAppForm* Form = nullptr;
};

TEST(ScriptBlockTest, FindsTheEnclosingBlock) {
  std::string text =
      "<script type=\"a\" src=\"/js/one.js\"></script>\r\n<script type=\"b\" src=\"/js/jquery_1.8.2.js\"></script>\r\nX";
  // The block found is the half-open range from b to e: b is the start of the opening tag, e the
  // position after the closing tag and its line break, if there is one.
  std::size_t b = 0, e = 0;
  ASSERT_TRUE(ZQFindScriptBlock(text, "js/jquery_", 0, b, e));
  EXPECT_EQ(text.substr(b, e - b), "<script type=\"b\" src=\"/js/jquery_1.8.2.js\"></script>\r\n");
  ASSERT_TRUE(ZQFindScriptBlock(text, "one.js", 0, b, e));
  EXPECT_EQ(b, 0u);
  EXPECT_FALSE(ZQFindScriptBlock(text, "missing", 0, b, e));
  EXPECT_FALSE(ZQFindScriptBlock("<script src=\"x.js\">", "x.js", 0, b, e));  // no closing tag
  EXPECT_FALSE(ZQFindScriptBlock("x.js</script>", "x.js", 0, b, e));           // no opening tag
  ASSERT_TRUE(ZQFindScriptBlock("<script >a</script>b", "a", 0, b, e));
  // "<script >" has 9 characters, "a" one and "</script>" 9, which makes 19, the position of "b".
  EXPECT_EQ(e, 19u);  // ends at ">" without a line break after it
}

TEST_F(PageHooksTest, FactoriesMakeTheCoreClassesOnlyOutsideDesign) {
  // Layout objects are released with Free(), hence the deleter. They have no owner here that could
  // do it.
  std::unique_ptr<iw::TIWLayoutMgr, void (*)(iw::TIWLayoutMgr*)> a(iw::NewLayoutMgrForm(nullptr),
                                                                   [](iw::TIWLayoutMgr* l) { l->Free(); });
  EXPECT_NE(dynamic_cast<TIWZQLayoutMgrForm*>(a.get()), nullptr);
  std::unique_ptr<iw::TIWLayoutMgr, void (*)(iw::TIWLayoutMgr*)> b(iw::NewTemplateProcessorHTML(nullptr),
                                                                   [](iw::TIWLayoutMgr* l) { l->Free(); });
  EXPECT_NE(dynamic_cast<TIWZQTemplateProcessorHTML*>(b.get()), nullptr);
  std::unique_ptr<iw::TIWLayoutMgr, void (*)(iw::TIWLayoutMgr*)> c(iw::NewLayoutMgrHTML(nullptr),
                                                                   [](iw::TIWLayoutMgr* l) { l->Free(); });
  EXPECT_NE(dynamic_cast<TIWZQLayoutMgrHTML*>(c.get()), nullptr);
  std::unique_ptr<rtl::TComponent> designer(rtl::Create<rtl::TComponent>(nullptr));
  designer->SetDesigning(true);
  // The component is marked as designing, so the factory must return a class other than the
  // core's. It is also the owner, so d gets no deleter.
  iw::TIWLayoutMgr* d = iw::NewLayoutMgrForm(designer.get());
  EXPECT_EQ(dynamic_cast<TIWZQLayoutMgrForm*>(d), nullptr);
}

TEST_F(PageHooksTest, PageWithoutIndicatorHasNoProgressScripts) {
  std::string page = Render(Form);
  EXPECT_THAT(page, Not(HasSubstr("function PreAsyncProgressScript")));
  EXPECT_THAT(page, Not(HasSubstr("blockUI")));
  // The desktop page keeps the framework's jQuery.
  EXPECT_THAT(page, HasSubstr("/js/jquery_1.8.2.js"));
}

TEST_F(PageHooksTest, FormIndicatorScripts) {
  auto* li = rtl::Create<TIWZQJQCustomLockIndicator>(Form);
  // The angle brackets are there for the check below that the message never reaches the page in
  // raw form.
  li->GetIndicators()->Add()->GetMessageSettings()->SetMessage("Busy <now>");
  // Picks the item by its position. The same number ends the names of the item's script functions,
  // as in IndicatorAjaxEnd_0.
  li->SetAsyncIndicatorIndex(0);
  std::string page = Render(Form);
  EXPECT_THAT(page, HasSubstr("jq/jquery.blockUI.min.js"));
  EXPECT_THAT(page, HasSubstr("function IWZQJQLOCKINDICATOR1PropSettings(idx){"));
  EXPECT_THAT(page, HasSubstr("<script type=\"text/javascript\"> function ZQCreateLock(url) {"));
  EXPECT_THAT(page, HasSubstr("var PreAsyncScript=true; var PostAsyncScript=true; "
                        "function PreAsyncProgressScript(params,handler) { function ZQGetNeedsIndicator("));
  EXPECT_THAT(page, HasSubstr("function PreProgressScript(params,handler) { ReleaseLock(); "));
  EXPECT_THAT(page, HasSubstr("function IndicatorAjaxEnd_0() { $.unblockUI({}); }"));
  EXPECT_THAT(page, Not(HasSubstr("Busy <now>")));
  // The progress block comes after the page's own start-up script.
  EXPECT_LT(page.find("$(function() {"), page.find("function PreAsyncProgressScript"));
}

TEST_F(PageHooksTest, ServerControllerIndicatorOnEveryPage) {
  iw::TIWServerControllerBase sc;
  auto* li = rtl::Create<TIWZQJQCustomLockIndicator>(&sc);
  li->GetIndicators()->Add();
  li->SetAsyncIndicatorIndex(0);
  auto* own = rtl::Create<TIWZQJQCustomLockIndicator>(Form);
  own->GetIndicators()->Add();
  std::string page = Render(Form);
  // Both indicators need the plug-in, but its script may be included just once.
  EXPECT_EQ(Count(page, "jquery.blockUI.min.js"), 1);
  std::size_t scAt = page.find("function IndicatorAjaxBegin_sc0()");
  std::size_t formAt = page.find("function IndicatorAjaxBegin_0()");
  // Both positions are asserted first. npos is the largest value, so a missing form function would
  // otherwise pass the order check below.
  ASSERT_NE(scAt, std::string::npos);
  ASSERT_NE(formAt, std::string::npos);
  // Both items have index 0. The "sc" in the shared indicator's function names keeps them from
  // clashing with the form's.
  EXPECT_LT(scAt, formAt);
  // The shared indicator's items carry their options inline.
  EXPECT_THAT(page, HasSubstr("$.blockUI({"));
}

TEST_F(PageHooksTest, ResizeHandlerFollowsTheSetting) {
  EXPECT_THAT(Render(Form), Not(HasSubstr("onResize")));
  // The handler is written when the setting is off; with the setting as shipped the page has none.
  ZQResizeFix = false;
  EXPECT_THAT(Render(Form), HasSubstr("onResize=\"return Body_OnResize(event);\""));
}

TEST_F(PageHooksTest, MaskedInputRemovedMobileJQuerySwapped) {
  // The page asks for the plug-in and for the newer jQuery itself, so the layout has something to
  // remove and to move.
  Form->ProcessContentFile("/js/jquerymaskedinput_1.3.js");
  Form->ProcessContentFile(ZQGetLink(ZQJsUrlBase, JQNewFileName(), false, false, false, false));
  std::string desktop = Render(Form);
  EXPECT_THAT(desktop, Not(HasSubstr("jquerymaskedinput_")));
  // On the desktop both versions stay, and the framework's is loaded first.
  EXPECT_LT(desktop.find("/js/jquery_1.8.2.js"), desktop.find(JQNewFileName()));

  SetZQIsMobile(true);
  std::string mobile = Render(Form);
  EXPECT_THAT(mobile, Not(HasSubstr("/js/jquery_1.8.2.js")));
  // The newer jQuery takes the place of the framework's. Exactly one occurrence means that it was
  // moved and not left in its old place as well.
  EXPECT_EQ(Count(mobile, JQNewFileName()), 1);
  // Scripts run in page order, so jQuery has to be there before the framework's page script.
  EXPECT_LT(mobile.find(JQNewFileName()), mobile.find("IWPage.js"));
}

TEST_F(PageHooksTest, DebugFlagAndReadyHandler) {
  ZQJSErrorHandler = true;
  std::string page = Render(Form);
  // The flag has its own block, directly followed by another script block.
  EXPECT_THAT(page, HasSubstr("<script type=\"text/javascript\">var IWZQDEBUG=true;</script>\r\n<script"));

  SetZQLoadIWCLProcOnReady(true);
  page = Render(Form);
  std::size_t ready = page.find("$(function(){InitRects(400,300);");
  // The test must stop if nothing is found, because substr(npos) below would throw.
  ASSERT_NE(ready, std::string::npos) << page;
  // The search starts at the ready handler, so the call has to follow its beginning and be the
  // last one before a handler closes.
  EXPECT_THAT(page.substr(ready), HasSubstr("InitIWCLObjects();});"));
}

TEST_F(PageHooksTest, TemplatePageGetsTheSameAdaptations) {
  // Comes from the hooked factory, so it is the core's class. The cast to the framework's base
  // class is enough to set the template.
  iw::TIWLayoutMgr* tp = iw::NewTemplateProcessorHTML(Form);
  auto* tpl = dynamic_cast<iw::TIWTemplateProcessorHTML*>(tp);
  ASSERT_NE(tpl, nullptr);
  tpl->SetTemplateText("<div>{%BTN%}</div>");
  Form->SetLayoutMgr(tp);
  SetZQLoadIWCLProcOnReady(true);
  auto* li = rtl::Create<TIWZQJQCustomLockIndicator>(Form);
  // No indicator index is set here, and the progress script is expected all the same.
  li->GetIndicators()->Add();
  std::string page = Render(Form);
  EXPECT_THAT(page, HasSubstr("function PreAsyncProgressScript"));
}

TEST_F(PageHooksTest, ParallelSessionsRenderIdenticalPages) {
  // The controller and its indicator are shared by every thread. They are set up completely before
  // the first thread starts and outlive the last one, as all are joined in this function.
  iw::TIWServerControllerBase sc;
  auto* li = rtl::Create<TIWZQJQCustomLockIndicator>(&sc);
  for (int i = 0; i < 3; ++i) {
    TIWZQJQLockIndicatorItem* item = li->GetIndicators()->Add();
    item->GetImageSetting()->SetImage(jqlidiLoading5);
    // Different titles make the three items distinguishable, so a mix-up between them would change
    // the page text.
    item->SetTitle("Item " + std::to_string(i));
  }
  li->SetAsyncIndicatorIndex(1);
  li->SetSubmitIndicatorIndex(2);

  constexpr int kThreads = 6;
  constexpr int kRounds = 5;
  // Has its full size before the threads start. Each thread appends to its own pages[t] only, so
  // no lock is needed.
  std::vector<std::vector<std::string>> pages(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The number is captured by copy because the loop goes on changing t, while pages lives until
    // after the joins.
    threads.emplace_back([t, &pages] {
      // Gives sessions 1 to 6; number 0 belongs to the fixture.
      auto session = NewSession(t + 1);
      // The current session is kept per thread, so the one set in SetUp does not count here.
      iw::gSetWebApplicationThreadVar(session.get());
      iw::TIWAppForm* form = MakeForm(*session);
      // Each session's pages hold its own request token; everything else is the same.
      const std::string token = session->GetRequestToken();
      for (int r = 0; r < kRounds; ++r) {
        std::string page = Render(form);
        // Starts from the beginning after each replacement and ends when the token no longer
        // occurs.
        for (auto at = page.find(token); at != std::string::npos; at = page.find(token)) page.replace(at, token.size(), "TOKEN");
        pages[t].push_back(page);
      }
      // Same order as in TearDown: the session is freed on its own thread while it is still
      // current there.
      session.reset();
      iw::gSetWebApplicationThreadVar(nullptr);
    });
  }
  // The pages may be read only after the joins.
  for (auto& th : threads) th.join();
  const std::string& first = pages[0][0];
  // Makes sure that the shared indicator is in the page at all. Pages that all lacked it would be
  // equal too.
  EXPECT_THAT(first, HasSubstr("function IndicatorAjaxBegin_sc2()"));
  // Compares all 6 x 5 = 30 pages with the first, across rounds as well as across sessions.
  for (const auto& list : pages)
    for (const auto& p : list) EXPECT_EQ(p, first);
}

}  // namespace
