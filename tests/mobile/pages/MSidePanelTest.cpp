// The side panel: its wrapper with the settings as data attributes and the
// control's id, the five event bindings deferred to its page's creation,
// the open, close and toggle calls and the option setters of a callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/framework/controls/IWZQAsyncRender.h"
#include "mobile/pages/IWZQJQMSidePanel.h"
#include "tests/mobile/pages/MobileTestSupport.h"

namespace zqtest_mobile {
using namespace zq;

// A panel named Side is rendered or driven by script, and the result is compared as a whole
// string. Settings go into the markup as attributes, while events appear only in the render
// script. That script waits for the page when the panel sits on one; without a page it is held
// back until the panel is re-rendered by itself. Open, Close and Toggle queue their calls for the
// callback's answer or, outside a callback, for the next page.
class MSidePanelTest : public MobileFixture {
 protected:
  TIWZQJQMSidePanel* Add(const char* AName, vcl::TWinControl* AParent = nullptr) {
    auto* p = rtl::Create<TIWZQJQMSidePanel>(Form);
    p->SetName(AName);
    p->SetParent(AParent ? AParent : Form);
    return p;
  }
  TTestPage* NewPage() {
    auto* page = rtl::Create<TTestPage>(Form);
    page->SetName("Page1");
    page->SetParent(Form);
    return page;
  }
};

TEST_F(MSidePanelTest, DefaultsGiveOnlyTheRoleOnTheWrapper) {
  auto* p = Add("Side", NewPage());
  EXPECT_TRUE(p->GetMobile());
  EXPECT_TRUE(p->GetHTML5());
  EXPECT_EQ(p->GetJsPrefix(), ".panel");
  // The wrapper jQuery Mobile makes the panel carries the id; the inner element none, nor a style.
  EXPECT_EQ(Element(p), R"(<div data-role="panel" id="SIDE"><div></div></div>)");
  // With no handler set there is nothing to bind, so no empty page handler is written either, even
  // though the panel sits on a page.
  EXPECT_EQ(p->GetRenderScript(), "");
}

// Each case changes one setting on a fresh panel and expects exactly one more attribute, between
// the role and the id. The panel is freed at the end of each round, so settings do not add up.
TEST_F(MSidePanelTest, EachSettingAsADataAttribute) {
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQMSidePanelOptions*)> Set;
    const char* Attribute;
  } cases[] = {
      {"animate", [](auto* o) { o->SetAnimate(false); }, R"(data-animate="false")"},
      {"dismissible", [](auto* o) { o->SetDismissible(false); }, R"(data-dismissible="false")"},
      {"overlay", [](auto* o) { o->SetDisplay(jqmspdOverlay); }, R"(data-display="overlay")"},
      {"push", [](auto* o) { o->SetDisplay(jqmspdPush); }, R"(data-display="push")"},
      {"right", [](auto* o) { o->SetPosition(jqmsppRight); }, R"(data-position="right")"},
      {"fixed", [](auto* o) { o->SetPositionFixed(true); }, R"(data-position-fixed="true")"},
      {"swipe", [](auto* o) { o->SetSwipeClose(false); }, R"(data-swipe-close="false")"},
      {"theme", [](auto* o) { o->SetTheme("b"); }, R"(data-theme="b")"},
      // An event is bound by script, never written as an attribute.
      {"event", [](auto* o) { o->GetOnOpen()->SetScript("function(event, ui){x();}"); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* p = Add("Side");
    c.Set(p->GetJQMSidePanelOptions());
    // The null of the event case has to be caught here, since building a std::string from a null
    // pointer is undefined. It becomes an empty string, so the expected element equals the default
    // one.
    const std::string attr = c.Attribute ? std::string(" ") + c.Attribute : std::string();
    EXPECT_EQ(Element(p), R"(<div data-role="panel")" + attr + R"( id="SIDE"><div></div></div>)");
    p->Free();
  }
}

TEST_F(MSidePanelTest, EventsBoundWhenItsPageIsCreated) {
  auto* p = Add("Side", NewPage());
  TIWZQJQMSidePanelOptions* o = p->GetJQMSidePanelOptions();
  o->GetOnOpen()->SetScript("function(event, ui){opened();}");
  o->GetOnCreate()->SetScript("function(event, ui){made();}");
  o->GetOnBeforeClose()->SetScript("function(event, ui){closing();}");
  o->GetOnBeforeOpen()->SetScript("function(event, ui){opening();}");
  o->GetOnClose()->SetScript("function(event, ui){closed();}");
  std::string bind;
  // The events are listed alphabetically, which is the order expected in the script. The handlers
  // above are set in another order on purpose, to show that it has no influence.
  for (const auto& [event, body] : {std::pair{"panelbeforeclose", "closing();"}, std::pair{"panelbeforeopen", "opening();"},
                                    std::pair{"panelclose", "closed();"}, std::pair{"panelcreate", "made();"},
                                    std::pair{"panelopen", "opened();"}})
    bind += std::string(R"($("#SIDE").off(")") + event + R"(.SIDE").on(")" + event + R"(.SIDE",function(event, ui){)" +
            body + "});";
  // The bindings wait for pagebeforecreate, which comes before jQuery Mobile enhances the page.
  // With a later event the panel would already exist, and the handler for panelcreate would miss
  // its only call.
  EXPECT_EQ(p->GetRenderScript(),
            R"($(document).on("pagebeforecreate","#PAGE1", function(event) {)" + bind + "});");
  // Outside a page: nothing until a re-render of its own, then at once.
  auto* loose = Add("Loose");
  loose->GetJQMSidePanelOptions()->GetOnOpen()->SetScript("function(event, ui){opened();}");
  EXPECT_EQ(loose->GetRenderScript(), "");
  ZQInstallAsyncRender();
  Page();
  Callback(true);
  // After its own re-render the panel is new in the browser while no page event is due, so the
  // script binds at document ready and not in a page handler.
  loose->AjaxReRender();
  EXPECT_EQ(loose->GetRenderScript(),
            R"($(function(){$("#LOOSE").off("panelopen.LOOSE").on("panelopen.LOOSE",function(event, ui){opened();});});)");
}

// The three js methods return complete statements with their semicolon. Toggle and Close are then
// queued one at a time, and each answer holds only the latest call, so the first Answer has
// emptied the queue.
TEST_F(MSidePanelTest, OpenCloseToggle) {
  auto* p = Add("Side");
  EXPECT_EQ(p->jsOpen(), R"($("#SIDE").panel("open");)");
  EXPECT_EQ(p->jsClose(), R"($("#SIDE").panel("close");)");
  EXPECT_EQ(p->jsToggle(), R"($("#SIDE").panel("toggle");)");
  Page();
  Callback(true);
  p->Toggle();
  EXPECT_EQ(Answer(), Executes(R"($("#SIDE").panel("toggle");)"));
  p->Close();
  EXPECT_EQ(Answer(), Executes(R"($("#SIDE").panel("close");)"));
}

TEST_F(MSidePanelTest, OpenOutsideACallbackRunsAtTheNextRender) {
  auto* p = Add("Side");
  Page();
  // The page has already been rendered and no callback is active. The call must therefore not slip
  // into the callback response, which stays empty, but wait for the following Page.
  p->Open();
  EXPECT_EQ(Session->GetCallBackResponse().Render(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>");
  EXPECT_THAT(Page(), ::testing::HasSubstr(R"($("#SIDE").panel("open");)"));
}

TEST_F(MSidePanelTest, DisplayChangedInACallback) {
  auto* p = Add("Side");
  Page();
  Callback(true);
  // In the markup this setting would be data-display="push". The panel already exists in the
  // browser by now, so the change goes through the widget's option call instead.
  p->GetJQMSidePanelOptions()->SetDisplay(jqmspdPush);
  EXPECT_EQ(Answer(), Executes(R"(var ui=$("#SIDE"); ui.panel("option","display","push");)"));
}

}  // namespace zqtest_mobile
