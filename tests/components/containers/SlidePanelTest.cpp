// The slide panel: its start-up call with the panel's own data URL or the
// developer's, its options and setters, the show and hide lines, its files,
// and the "GetContent" data URL on loopback (the panel's HTML in its own
// session, another session refused, withdrawn with the panel).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/containers/IWZQJQSlidePanel.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "tests/components/containers/CallbackFixture.h"
#include "tests/platform/web/PageTestFixture.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_slidepanel {
using namespace zq;

// Puts one slide panel, Panel1, on a form and compares the JavaScript it emits with expected text.
// Start-up script is read straight from GetRenderScript. For changes made during a callback a test
// first calls Callback(true), then uses the setters or actions, and last collects the queued
// script with Answer(). SlidePanelDataTest works on a server session instead: it takes the panel's
// data URL and fetches it over HTTP, so there the status, type and body of the reply are what
// counts.
class SlidePanelFixture : public zqtest_containers::CallbackFixture {
 protected:
  void SetUp() override {
    // Runs before the base SetUp and before the panel is made, so no control of this fixture
    // exists ahead of the initialisation.
    IWZQJQMappingInitialize();
    CallbackFixture::SetUp();
    Panel = iwtest::AddControl<TIWZQJQSlidePanel>(Form, Form, "Panel1", 0, 0, 240, 300);
  }
  /// The URL as the option literal writes it ("/" as "\/").
  static std::string InLiteral(const std::string& AUrl) { return rtl::JSStringLiteral(AUrl); }
  // Owned by the form, which is passed as its owner; the fixture only borrows the pointer.
  TIWZQJQSlidePanel* Panel = nullptr;
};

TEST_F(SlidePanelFixture, DefaultPanelLoadsItsContentFromItsOwnDataUrl) {
  // Render first, then ask HasServerUrl, and only then call GetServerUrl: the getter can register
  // a URL by itself, as the data test's SetUp relies on, and would hide a render that registered
  // none.
  const std::string script = Panel->GetRenderScript();
  ASSERT_TRUE(Panel->HasServerUrl());
  const std::string url = Panel->GetServerUrl();
  EXPECT_THAT(url, HasSubstr("GetContent"));
  // The whole script is compared, so an option left at its default must write nothing: ajaxOptions
  // with its url is the single member here.
  EXPECT_EQ(script, "$(function(){$(\"#PANEL1\").slidepanel({ajaxOptions:{url:" + InLiteral(url) + "}});});");
  // Registered once.
  EXPECT_EQ(Panel->GetServerUrl(), url);
}

TEST_F(SlidePanelFixture, DevelopersUrlIsWrittenUnchangedWithoutADataUrl) {
  // The quotes and slashes in this address need escaping in a JavaScript string. That quoting is
  // the one change allowed, which is why the expected text goes through InLiteral too.
  Panel->GetJQSlidePanelOptions()->GetAjaxOptions()->SetUrl("https://example.com/panel?a=1&b=\"x\"");
  EXPECT_EQ(Panel->GetRenderScript(),
            "$(function(){$(\"#PANEL1\").slidepanel({ajaxOptions:{url:" +
                InLiteral("https://example.com/panel?a=1&b=\"x\"") + "}});});");
  // Checked after the render, which must not register a content address that the page would never
  // request.
  EXPECT_FALSE(Panel->HasServerUrl());
}

TEST_F(SlidePanelFixture, OptionsOfTheLiteral) {
  TIWZQJQSlidePanelOptions* o = Panel->GetJQSlidePanelOptions();
  // The enum values come out as the plugin's lower-case words: jqspoRight as "right", jqspmOverlay
  // as "overlay", ajdtHTML as "html".
  o->SetOrientation(jqspoRight);
  o->SetMode(jqspmOverlay);
  o->SetIsStatic(false);
  // The CSS is handed over as JSON text but must arrive as an object, not a string: the quoted key
  // width loses its quotes in panelCss.
  o->SetPanelContainerCss("{\"width\":\"300px\"}");
  o->GetAjaxOptions()->SetUrl("/panel.html");
  o->GetAjaxOptions()->SetDataType(ajdtHTML);
  // Written into the literal as a bare function. In quotes it would be a string, which jQuery
  // could not call.
  o->GetAjaxOptions()->GetOnSuccess()->SetScript("function (data, textStatus, jqXHR){done(data);}");
  const std::string script = Panel->GetRenderScript();
  EXPECT_THAT(script, HasSubstr("orientation:\"right\""));
  EXPECT_THAT(script, HasSubstr("mode:\"overlay\""));
  EXPECT_THAT(script, HasSubstr("isStatic:false"));
  EXPECT_THAT(script, HasSubstr("panelCss:{width:\"300px\"}"));
  EXPECT_THAT(script, HasSubstr("dataType:\"html\""));
  EXPECT_THAT(script, HasSubstr("url:\"\\/panel.html\""));
  EXPECT_THAT(script, HasSubstr("success:function (data, textStatus, jqXHR){done(data);}"));
}

TEST_F(SlidePanelFixture, ShowAndCloseLines) {
  EXPECT_EQ(Panel->jsShowPanel(), "$(\"#PANEL1\").slidepanel(\"showPanel\");");
  EXPECT_EQ(Panel->jsClosePanel(), "$(\"#PANEL1\").slidepanel(\"hidePanel\");");
  // The js methods above only return text. ShowPanel and ClosePanel queue the same text for the
  // browser, so the callback has to be on before they are called.
  Callback(true);
  Panel->ShowPanel();
  Panel->ClosePanel();
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr("$(\"#PANEL1\").slidepanel(\"showPanel\");"));
  EXPECT_THAT(answer, HasSubstr("$(\"#PANEL1\").slidepanel(\"hidePanel\");"));
}

TEST_F(SlidePanelFixture, ChangedOptionsAreSetInTheBrowser) {
  Callback(true);
  Panel->GetJQSlidePanelOptions()->SetOrientation(jqspoBottom);
  // Only the nested url changes, yet the browser is sent the option under its top-level name,
  // ajaxOptions, because that is the name the widget's option call takes.
  Panel->GetJQSlidePanelOptions()->GetAjaxOptions()->SetUrl("/other.html");
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr("var ui=$(\"#PANEL1\");"));
  EXPECT_THAT(answer, HasSubstr("ui.slidepanel(\"option\",\"orientation\",\"bottom\");"));
  EXPECT_THAT(answer, HasSubstr("ui.slidepanel(\"option\",\"ajaxOptions\","));
  EXPECT_THAT(answer, HasSubstr("\\/other.html"));
}

TEST_F(SlidePanelFixture, LinksItsScriptAndStyleSheet) {
  // The page context collects script and style links while the panel renders, so both lists are
  // read after RenderChild.
  iw::TIWPageContext40 page(&Form->GetSession());
  iw::TIWContainerContext cc(Form, &Form->GetSession());
  Form->RenderChild(Panel, cc, &page);
  EXPECT_THAT(page.RenderScriptFiles(), HasSubstr("jq/slidepanel/jquery.slidepanel"));
  EXPECT_THAT(page.RenderLinkFiles(), HasSubstr("css/slidepanel/jquery.slidepanel.css"));
}

// ---------------------------------------------------------------------------
// The data URL on loopback
// ---------------------------------------------------------------------------

class SlidePanelDataTest : public iwtest::SessionFormTest {
 protected:
  // The control tree is built while the session is bound; the binding ends with this method. Url
  // is copied into a string here, so a test can still request it after the panel is gone.
  void SetUp() override {
    IWZQJQMappingInitialize();
    SessionFormTest::SetUp();
    Bound bind(Session.get());
    Panel = iwtest::AddControl<TIWZQJQSlidePanel>(Form, Form, "Panel1", 0, 0, 240, 300);
    // The form owns the label but the panel is its parent, so its markup belongs to the panel's
    // content. The caption holds markup characters to show that the content is HTML-escaped.
    auto* label = iwtest::AddControl<iw::TIWLabel>(Form, Panel, "LblInside", 10, 10, 200, 20);
    label->SetCaption("Inside <b>&</b>");
    Url = Panel->GetServerUrl();
  }
  // Status stays 0 when no HTTP answer arrived, a value that no real status has.
  struct TReply {
    int Status = 0;
    std::string Body, Type;
  };
  /// GET as the page's jQuery asks: the session's cookie and a page token.
  TReply Get(const std::string& AAppID, const std::string& AToken) {
    httplib::Headers headers = iwtest::CookieHeader(AAppID);
    // An empty token leaves the header out altogether, which is how the tests ask without a token.
    if (!AToken.empty()) headers.insert({"X-IW-Token", AToken});
    auto res = Client().Get(Url, headers);
    TReply r;
    if (!res) return r;
    r.Status = res->status;
    r.Body = res->body;
    r.Type = res->get_header_value("Content-Type");
    return r;
  }
  TIWZQJQSlidePanel* Panel = nullptr;
  std::string Url;
};

TEST_F(SlidePanelDataTest, ContentUrlAnswersThePanelsHtmlInItsOwnSessionOnly) {
  ASSERT_THAT(Url, HasSubstr("GetContent"));
  TReply r = Get(AppID, Session->GetRequestToken());
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Type, "text/html; charset=utf-8");
  EXPECT_THAT(r.Body, HasSubstr("LBLINSIDE"));
  EXPECT_THAT(r.Body, HasSubstr("Inside &lt;b&gt;&amp;&lt;/b&gt;"));
  EXPECT_THAT(r.Body, Not(HasSubstr("Inside <b>")));

  // Without the page's token, or from another session with its own: refused.
  r = Get(AppID, "");
  EXPECT_EQ(r.Status, 403);
  const std::string other = NewSession();
  // The second session sends its own valid cookie and token, so the refusal has to come from the
  // URL belonging to the first session.
  r = Get(other, iw::GSessions().LookUp(other)->GetRequestToken());
  EXPECT_NE(r.Status, 200);
  EXPECT_THAT(r.Body, Not(HasSubstr("LBLINSIDE")));
}

TEST_F(SlidePanelDataTest, FreedPanelWithdrawsItsUrl) {
  {
    // Freeing needs the session bound as in SetUp. The inner block ends the binding before the
    // request below goes out.
    Bound bind(Session.get());
    Panel->Free();
  }
  // Cookie and token are still the right ones, so only the withdrawn URL can explain a failure.
  TReply r = Get(AppID, Session->GetRequestToken());
  EXPECT_NE(r.Status, 200);
  EXPECT_THAT(r.Body, Not(HasSubstr("LBLINSIDE")));
}

}  // namespace zqtest_slidepanel
