// The non-visual component base: its script files, the JSON and cookie
// libraries a start-up script asks for, and the design page of the IDE
// preview.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/common/IWZQJQControl.h"
#include "tests/core/framework/ContextMenuTestSupport.h"
#include "tests/platform/rtl/TestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;
using zqcm::SessionFixture;

/// A component whose start-up script, mobile flag and own tag the test sets.
class TNonVisualDouble : public TIWZQJQComponent {
 public:
  using TIWZQJQComponent::TIWZQJQComponent;
  // GetRenderScript returns this text unchanged, so the tests can search the page for it or
  // compare it whole.
  std::string Script;
  bool NeedsJSON = false, NeedsCookie = false, Mobile = false, FailTag = false;
  // The two flags are only raised here, never lowered. A flag that reads false after a render was
  // therefore cleared by the base class, and cleared before it asked for this script; clearing
  // later would wipe the request made here.
  std::string GetRenderScript() override {
    if (NeedsJSON) SetNeedsJSONJs(true);
    if (NeedsCookie) SetNeedsCookieJs(true);
    return Script;
  }
  bool GetMobile() override { return Mobile; }
  // Throws before any tag exists when FailTag is set, so the failure falls in the middle of
  // building a page. Otherwise it yields <span>nv</span>, which the base class wraps in the div
  // that carries the component's ID.
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext*) override {
    if (FailTag) throw EIWZQJQuery("no tag");
    auto tag = iw::TIWHTMLTag::CreateTag("span");
    tag->AddText("nv");
    return tag;
  }
};

class NonVisualTest : public SessionFixture {
 protected:
  // The base SetUp has to run first, because it provides the Form that owns Comp. The name ends up
  // as the element ID in the design page and is what the selector "#NV1" refers to.
  void SetUp() override {
    SessionFixture::SetUp();
    Comp = rtl::Create<TNonVisualDouble>(Form);
    Comp->SetName("NV1");
  }
  // Copies the links out of a fresh list on each call, so a comparison with a vector checks the
  // number and order of the files as well as their names.
  std::vector<std::string> Links() {
    rtl::TStringList list;
    Comp->GetScriptLinks(&list);
    std::vector<std::string> r;
    for (int i = 0; i < list.GetCount(); ++i) r.push_back(list.GetStrings(i));
    return r;
  }
  TNonVisualDouble* Comp = nullptr;
  // Listing the links of a mobile component switches on a setting that lives outside the
  // component, as ScriptLinksByPageKind shows. The guard is given that setting's getter and setter
  // because the change is not undone by freeing Comp.
  testsupport::TSettingGuard FKeepMobile{&GetZQIsMobile, &SetZQIsMobile};
};

TEST_F(NonVisualTest, ScriptLinksByPageKind) {
  using V = std::vector<std::string>;
  // At run time the component does not list the jQuery core file for a desktop page; the same call
  // in design mode below puts it in front.
  EXPECT_EQ(Links(), (V{JqUIFileName(), IWZQJQTouchSupport(), IWZQJQLazyLoaderHelper(), IWZQJQLazyLoader()}));
  Comp->Mobile = true;
  EXPECT_EQ(Links(), (V{JQNewFileName(), JQBrowserJS()}));
  EXPECT_TRUE(GetZQIsMobile());
  // A design page has to bring every library itself. For a mobile component this adds the jQuery
  // Mobile file at the end, for a desktop one the core file at the start, ahead of the files that
  // depend on it.
  Comp->SetDesigning(true);
  EXPECT_EQ(Links(), (V{JQNewFileName(), JQBrowserJS(), JQMobileJSFile()}));
  Comp->Mobile = false;
  EXPECT_EQ(Links(), (V{JqFileName(), JqUIFileName(), IWZQJQTouchSupport(), IWZQJQLazyLoaderHelper(),
                        IWZQJQLazyLoader()}));
}

// The browser is read from the application set for the current thread, so the test swaps in one
// whose user agent says MSIE 8.0 and leaves the component itself untouched.
TEST_F(NonVisualTest, OldInternetExplorerGetsTheCanvasScript) {
  iw::TIWApplication old{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210",
                         "Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 6.1)", "127.0.0.1"};
  iw::gSetWebApplicationThreadVar(&old);
  std::vector<std::string> links = Links();
  // The thread variable points at a local object, so the fixture's session must be put back before
  // the test ends. It is also needed before the second Links() call, which has to see the ordinary
  // browser again.
  iw::gSetWebApplicationThreadVar(&Session);
  EXPECT_EQ(links.back(), IE8CanvasJS());
  EXPECT_NE(Links().back(), IE8CanvasJS());
}

TEST_F(NonVisualTest, ScriptAsksForTheJSONAndCookieLibraries) {
  struct Case {
    bool Json, Cookie;
  };
  // The order matters: the third case follows one that asked for JSON but does not ask itself, so
  // it fails if the flag of the previous render survives.
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    Comp->Script = "ZQNonVisualStart();";
    Comp->NeedsJSON = c.Json;
    Comp->NeedsCookie = c.Cookie;
    std::string page = Page();
    EXPECT_THAT(page, HasSubstr("ZQNonVisualStart();"));
    EXPECT_THAT(page, testsupport::HasSubstrIf(c.Json, "/jq/" + JSonFileName())) << c.Json << c.Cookie;
    EXPECT_THAT(page, testsupport::HasSubstrIf(c.Cookie, "/jq/" + JqCookiesFileName())) << c.Json << c.Cookie;
    EXPECT_EQ(Comp->GetNeedsJSONJs(), c.Json);
    EXPECT_EQ(Comp->GetNeedsCookieJs(), c.Cookie);
  }
  // A flag set once is cleared at the next render when the script no longer asks.
  Comp->SetNeedsJSONJs(true);
  // Both flags are raised by hand here while the script asks for neither, so only the render
  // itself can bring them back to false.
  Comp->SetNeedsCookieJs(true);
  Comp->NeedsJSON = Comp->NeedsCookie = false;
  std::string page = Page();
  EXPECT_THAT(page, Not(HasSubstr(JSonFileName())));
  EXPECT_THAT(page, Not(HasSubstr(JqCookiesFileName())));
  EXPECT_FALSE(Comp->GetNeedsJSONJs());
  EXPECT_FALSE(Comp->GetNeedsCookieJs());
}

// Each setter must leave the other flag alone. With both raised, lowering the cookie flag has to
// keep the JSON flag, which a setter that overwrote the whole value would lose.
TEST_F(NonVisualTest, FlagBitsAreIndependent) {
  Comp->SetNeedsCookieJs(true);
  EXPECT_FALSE(Comp->GetNeedsJSONJs());
  Comp->SetNeedsJSONJs(true);
  Comp->SetNeedsCookieJs(false);
  EXPECT_TRUE(Comp->GetNeedsJSONJs());
  EXPECT_FALSE(Comp->GetNeedsCookieJs());
}

TEST_F(NonVisualTest, DesktopDesignPageInFull) {
  Comp->SetDesigning(true);
  Comp->Script = "$(\"#NV1\").nv();";
  // The expected script tags come in the same order as the desktop design links in
  // ScriptLinksByPageKind.
  std::string scripts;
  for (const std::string& f :
       {JqFileName(), JqUIFileName(), IWZQJQTouchSupport(), IWZQJQLazyLoaderHelper(), IWZQJQLazyLoader()})
    scripts += "<script type=\"text/javascript\" src=\"jq/" + f + "\"></script>";
  // The page is compared as a whole, so any change in tag order or attributes shows up here. The
  // component's script stands after the library links because it calls $ as soon as it is read.
  // The argument "start" becomes the folder in ui-themes/start/jquery-ui.css.
  EXPECT_EQ(Comp->RenderDesignHTMLPage("start"),
            R"(<html><head><meta http-equiv="Content-Type" content="text/html" charset="UTF-8">)"
            R"(<meta http-equiv="cache-control" content="no-cache"><meta http-equiv="pragma" content="no-cache">)"
            R"(<meta http-equiv="Script-Type&quot;" content="text/javascript"><style type="text/css"></style>)" +
                scripts +
                R"(<script>$("#NV1").nv();</script><meta http-equiv="Expires" content="-1">)"
                R"(<div id="submitform_stylesheet">)"
                R"(<link rel="stylesheet" type="text/css" href="ui-themes/start/jquery-ui.css">)"
                R"(<link rel="stylesheet" type="text/css" href="css/)" +
                JQZQCssFile() +
                R"("></div></head><body style="margin:0px"><div ID="NV1"><span>nv</span></div></body></html>)");
}

// The theme name "start" is passed here too, but a mobile page has no use for it: the jQuery UI
// sheet is left out and three mobile sheets take its place in the same div.
TEST_F(NonVisualTest, MobileDesignPageLinksTheMobileSheets) {
  Comp->SetDesigning(true);
  Comp->Mobile = true;
  iw::TIWHTMLTagPtr page = Comp->RenderDesignHTMLPageTag("start");
  // Stops the test on a null page, since the next line dereferences it.
  ASSERT_NE(page, nullptr);
  std::string text = page->Render();
  EXPECT_THAT(text, Not(HasSubstr("jquery-ui.css")));
  EXPECT_THAT(text, HasSubstr("<div id=\"submitform_stylesheet\">"
                        "<link rel=\"stylesheet\" type=\"text/css\" href=\"css/" + JqMCSSFileName() + "\">"
                        "<link rel=\"stylesheet\" type=\"text/css\" href=\"css/" + JqMStructureCSSFileName() + "\">"
                        "<link rel=\"stylesheet\" type=\"text/css\" href=\"css/" + JqMCSSHelperFileName() + "\">"
                        "</div>"));
  EXPECT_THAT(text, HasSubstr("<script type=\"text/javascript\" src=\"jq/" + JQMobileJSFile() + "\"></script>"));
}

// Comp is not in design mode here, so the links are the four run-time desktop ones without the
// jQuery core file. The head is passed as a plain pointer and stays owned by the test.
TEST_F(NonVisualTest, DesignScriptLinksGoIntoTheGivenHead) {
  auto head = iw::TIWHTMLTag::CreateTag("head");
  Comp->RenderDesignScriptLinks(head.get());
  EXPECT_EQ(head->Render(), "<head><script type=\"text/javascript\" src=\"jq/" + JqUIFileName() +
                                "\"></script><script type=\"text/javascript\" src=\"jq/" + IWZQJQTouchSupport() +
                                "\"></script><script type=\"text/javascript\" src=\"jq/" +
                                IWZQJQLazyLoaderHelper() + "\"></script><script type=\"text/javascript\" src=\"jq/" +
                                IWZQJQLazyLoader() + "\"></script></head>");
}

TEST_F(NonVisualTest, FailedDesignPageLeavesNothingBehind) {
  // The leak checker of the test build sees a page half built and lost.
  Comp->SetDesigning(true);
  Comp->FailTag = true;
  // The exception from GetHtmlTag must pass through both the tag and the text form of the page
  // with its type unchanged.
  EXPECT_THROW(Comp->RenderDesignHTMLPageTag("start"), EIWZQJQuery);
  EXPECT_THROW(Comp->RenderDesignHTMLPage("start"), EIWZQJQuery);
}

TEST_F(NonVisualTest, DesignElementWithoutOwnTag) {
  struct TBare : TIWZQJQComponent {
    using TIWZQJQComponent::TIWZQJQComponent;
  };
  // Owned by the form, so the test does not free it. TBare overrides nothing, which leaves the
  // wrapping div empty; the ID is the name in upper case, Bare1 becoming BARE1.
  auto* bare = rtl::Create<TBare>(Form);
  bare->SetName("Bare1");
  bare->SetDesigning(true);
  EXPECT_EQ(bare->RenderDesignHTML(nullptr)->Render(), "<div ID=\"BARE1\"></div>");
  EXPECT_THAT(bare->RenderDesignHTMLPage("start"),
              HasSubstr("<body style=\"margin:0px\"><div ID=\"BARE1\"></div></body>"));
}

}  // namespace
