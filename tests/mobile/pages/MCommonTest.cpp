// The mobile container base: its layout in the flow and its Display switch,
// the touch events bound off-then-on, the link attributes and the link
// handshake, the page changes sent from the server, the deferral of
// start-up lines to the control's page and the script helpers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/controls/IWZQAsyncRender.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/rtl/Exceptions.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTMLTag.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

// ---------------------------------------------------------------------------
// Script helpers
// ---------------------------------------------------------------------------

TEST(MCommonHelpersTest, LineBreaksAndTextLiterals) {
  // Each CR LF pair becomes one space, so two pairs in a row give two spaces. A lone LF or CR is
  // left as it is.
  EXPECT_EQ(ZQJsNoLineBreaks("a\r\nb\r\n\r\nc\nd\r"), "a b  c\nd\r");
  struct TCase {
    // The result is a complete literal with its double quotes. With NoBreaks a line break turns
    // into a space; without it the break is kept as the escapes \r\n. The slash of a closing tag
    // is escaped, so the text cannot end a script block.
    const char* Text;
    bool NoBreaks;
    const char* Literal;
  } cases[] = {
      {"say \"hi\"\r\nthere", true, R"("say \"hi\" there")"},
      {"say \"hi\"\r\nthere", false, R"("say \"hi\"\r\nthere")"},
      {"</script>", true, R"("<\/script>")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ToHTMLText(c.Text, c.NoBreaks), c.Literal);
  }
}

TEST(MCommonHelpersTest, BindLineIsOffThenOnUnderTheNamespace) {
  // The off call comes first so that running the line again replaces the handler instead of adding
  // a second one. The namespace limits it to this control's own binding.
  EXPECT_EQ(JQMobilBindEvent("#BTN1", "tap", "function(){}", "BTN1"),
            R"($("#BTN1").off("tap.BTN1").on("tap.BTN1",function(){});)");
  // With an empty namespace the event name has no dot suffix, so off then removes the tap handlers
  // of other code on that element too.
  EXPECT_EQ(JQMobilBindEvent("#BTN1", "tap", "f", ""), R"($("#BTN1").off("tap").on("tap",f);)");
}

TEST(MCommonHelpersTest, MobileInitWrapper) {
  EXPECT_EQ(JSOnMobileInit("x();"), R"($(document).bind("mobileinit", function(){x();});)");
  // The debug switch is not tied to a control or a session object, so each test that turns it on
  // turns it off again. Left on, it would put line breaks into the scripts that later tests
  // compare as single lines.
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(JSOnMobileInit("x();"), "$(document).bind(\"mobileinit\", function(){\r\nx();\r\n});\r\n");
  ZQForceJavascriptDebug(false);
}

TEST(MCommonHelpersTest, JsonObjectBecomesAssignments) {
  // The statements follow the object's member order, the one the JSON
  // writer walks too.
  const ISuperObject nested = SO(R"({"a":1,"b":{"c":true}})");
  // The writer puts b before a although the source text has a first. The expected texts below
  // depend on this member order, not on the order of writing.
  EXPECT_EQ(nested->AsJSon(false, true, false), R"({b:{c:true},a:1})");
  // A nested object is walked, not written as a literal. Its members get the same prefix without
  // the name of the nested object, so c inside b comes out as P.c.
  EXPECT_EQ(ISuperObjectToStr(nested, "P."), "P.c = true;P.a = 1;");
  // An empty object, an array at the top level and a null object all give an empty text, so a
  // caller can append the result without testing it first.
  EXPECT_EQ(ISuperObjectToStr(SO("{}"), "P."), "");
  EXPECT_EQ(ISuperObjectToStr(SO("[1]"), "P."), "");
  EXPECT_EQ(ISuperObjectToStr(ISuperObject(), "P."), "");
  // Unlike a nested object, an array is written whole as a literal, and a null member is still
  // assigned.
  EXPECT_EQ(ISuperObjectToStr(SO(R"({"n":null,"d":1.5,"l":[1,"x"],"f":false})"), "$.mobile."),
            R"($.mobile.n = null;$.mobile.l = [1,"x"];$.mobile.f = false;$.mobile.d = 1.5;)");
  // A string cannot end the statement nor the script block it is in.
  EXPECT_EQ(ISuperObjectToStr(SO(R"({"s":"a\"b</script>"})"), "P."), R"(P.s = "a\"b<\/script>";)");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(ISuperObjectToStr(SO(R"({"a":1,"b":2})"), "P."), "P.b = 2;\r\nP.a = 1;\r\n");
  ZQForceJavascriptDebug(false);
}

// ---------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------

class MEventsTest : public MobileFixture {
 protected:
  // Also serves MContainerTest, which derives from this fixture. A null AParent means the form,
  // which puts the control outside any mobile page; several tests rely on that.
  TTestMobileControl* Add(const char* AName, vcl::TWinControl* AParent = nullptr) {
    auto* c = rtl::Create<TTestMobileControl>(Form);
    c->SetName(AName);
    c->SetParent(AParent ? AParent : Form);
    return c;
  }
};

TEST_F(MEventsTest, OnlyTapGivesOneGuardedLine) {
  auto* x = Add("X");
  x->GetJQMEvents()->GetOnTap()->SetScript("function(event, ui){go();}");
  // The name goes into the pattern in place of %s to make the selector, and serves again as the
  // event namespace.
  EXPECT_EQ(x->GetJQMEvents()->GetRenderEventScript("#%s", "X"),
            R"($("#X").off("tap.X").on("tap.X",function(event, ui){if ($(this).hasClass("ui-disabled")) return false;go();});)");
}

TEST_F(MEventsTest, VClickWithoutDelayBindsTheHelpersEvent) {
  auto* x = Add("X");
  // The getter's type does not offer SetRemoveMobileDelay, hence the cast to the click class.
  auto* click = static_cast<TIWZQJSonClickFunc*>(x->GetJQMEvents()->GetOnVClick());
  click->SetScript("function(event, ui){go();}");
  // With the delay removed, the event name is no longer fixed here. The browser asks
  // checkClickEvent for it and keeps it in evtName, so off and on are certain to use the same
  // name.
  click->SetRemoveMobileDelay(true);
  x->GetJQMEvents()->GetOnSwipe()->SetScript("function(event, ui){s();}");
  ZQForceJavascriptDebug(true);
  // The swipe line comes first although its handler was set second. It has no guard for a disabled
  // element, while the click has one. In debug mode the swipe line ends with a line break and the
  // click line does not.
  EXPECT_EQ(x->GetJQMEvents()->GetRenderEventScript(".list #%s", "X"),
            "$(\".list #X\").off(\"swipe.X\").on(\"swipe.X\",function(event, ui){s();});\r\n"
            "var evtName = checkClickEvent(\"X\"); $(\".list #X\").off(evtName).on(evtName,"
            "function(event, ui){if ($(this).hasClass(\"ui-disabled\")) return false;go();});");
  ZQForceJavascriptDebug(false);
}

TEST_F(MEventsTest, TheBindingAfterTheHelpersRunsOnInItsLine) {
  auto* x = Add("X");
  auto* click = static_cast<TIWZQJSonClickFunc*>(x->GetJQMEvents()->GetOnVClick());
  click->SetScript("function(event, ui){go();}");
  click->SetRemoveMobileDelay(true);
  x->GetJQMEvents()->GetOnFocus()->SetScript("function(event){f();}");
  ZQForceJavascriptDebug(true);
  // The focus binding follows the click in the fixed order, and since the click part writes no
  // line break, both share one line. The break at the end belongs to the focus binding.
  EXPECT_EQ(x->GetJQMEvents()->GetRenderEventScript("#%s", "X"),
            "var evtName = checkClickEvent(\"X\"); $(\"#X\").off(evtName).on(evtName,"
            "function(event, ui){if ($(this).hasClass(\"ui-disabled\")) return false;go();});"
            "$(\"#X\").off(\"focus.X\").on(\"focus.X\",function(event){f();});\r\n");
  ZQForceJavascriptDebug(false);
}

TEST_F(MEventsTest, NoHandlerNoLines) {
  auto* x = Add("X");
  // An empty result matters to callers: JSOnPageEvent gives an empty text for an empty script, so
  // a control without handlers adds nothing to the page.
  EXPECT_EQ(x->GetJQMEvents()->GetRenderEventScript("#%s", "X"), "");
}

// ---------------------------------------------------------------------------
// The container: layout, style, Display
// ---------------------------------------------------------------------------

class MContainerTest : public MEventsTest {};

TEST_F(MContainerTest, NewControlSitsAtTheTopOfTheFlow) {
  auto* x = Add("X");
  EXPECT_EQ(x->GetAlign(), vcl::alTop);
  EXPECT_TRUE(x->GetDisplay());
  // Off at first, which means start-up lines wait for the event of the page. A re-render in a
  // callback turns it on.
  EXPECT_FALSE(x->GetDirectAjaxReRender());
  EXPECT_TRUE(x->GetMobile());
  EXPECT_TRUE(x->GetHTML5());
}

TEST_F(MContainerTest, StyleByAlignStyleEntriesAndDisplay) {
  // Neither alTop nor alClient writes a position. The expected style keeps a fixed order: the
  // control's own entries, then display:none when hidden, then the border of the region base.
  struct TCase {
    const char* Name;
    vcl::TAlign Align;
    const char* Style;  // a raw style entry, or none
    bool Display;
    std::string Expected;
  } cases[] = {
      {"flow", vcl::alTop, nullptr, true, ""},
      {"flow hidden", vcl::alTop, nullptr, false, "display:none;"},
      {"flow colour hidden", vcl::alTop, "color:red", false, "color:red;display:none;"},
      {"flow colour", vcl::alClient, "color:red", true, "color:red;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new control for each row, freed at the end of the loop, so that no style entry or display
    // state leaks into the next one and the name X is free again.
    auto* x = Add("X");
    x->SetAlign(c.Align);
    if (c.Style) x->GetStyle()->Add(c.Style);
    x->SetDisplay(c.Display);
    const std::string html = Element(x);
    // The region base adds its border after the control's own style.
    EXPECT_EQ(html, "<div style=\"" + c.Expected + "border-style:none;\" id=\"X\"></div>");
    // Rendering in the flow must not change the alignment for good; a later render would otherwise
    // place the control differently.
    EXPECT_EQ(x->GetAlign(), c.Align);
    x->Free();
  }
}

TEST_F(MContainerTest, PlacedControlKeepsThePositionStyle) {
  auto* x = Add("X");
  x->SetAlign(vcl::alNone);
  x->SetBounds(10, 20, 30, 40);
  x->SetDisplay(false);
  // Only the start of the style is compared, because the border entry follows it.
  EXPECT_THAT(Element(x), HasSubstr("style=\"position:absolute;left:10px;top:20px;width:30px;height:40px;display:none;"));
  EXPECT_EQ(x->GetAlign(), vcl::alNone);
  // From the flow to a place between two renders.
  auto* y = Add("Y");
  // The first render happens in the flow on purpose. The second one, after the change to alNone,
  // shows that no layout is kept from the first.
  EXPECT_EQ(Element(y).find("position:"), std::string::npos);
  y->SetAlign(vcl::alNone);
  y->SetBounds(1, 2, 3, 4);
  EXPECT_THAT(Element(y), HasSubstr("position:absolute;left:1px;top:2px;width:3px;height:4px;"));
  EXPECT_EQ(y->GetAlign(), vcl::alNone);
}

TEST_F(MContainerTest, DisplayScripts) {
  auto* x = Add("X");
  // Showing restores the display value saved when the element was hidden. If nothing was saved, or
  // the saved value is itself "none", it falls back to "block", so the element does become
  // visible.
  EXPECT_EQ(x->jsSetDisplay(),
            R"(var $el = $("#X");var oldDispCss = $el.data("olddisplaycss") || "block";)"
            R"(if (oldDispCss == "none") { oldDispCss = "block"; }$el.css("display",oldDispCss);)");
  x->SetDisplay(false);
  // Hiding saves the current value first. An element shown as "inline" stores "inline", and the
  // show script then sets it back. The order matters: saving after the change would store "none".
  EXPECT_EQ(x->jsSetDisplay(),
            R"(var $el = $("#X");var oldDispCss = $el.css("display") || "block";)"
            R"($el.data("olddisplaycss",oldDispCss);$el.css("display","none");)");
}

TEST_F(MContainerTest, DisplayInACallbackGoesToTheBrowser) {
  auto* x = Add("X");
  Page();
  // Outside a callback only the next render shows it.
  x->SetDisplay(false);
  x->SetDisplay(true);
  // Read straight from the response, which must be empty: two switches outside a callback leave no
  // script behind.
  EXPECT_EQ(Session->GetCallBackResponse().Render(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>");
  Callback(true);
  x->SetDisplay(false);
  EXPECT_EQ(Answer(), Executes(R"(var $el = $("#X");var oldDispCss = $el.css("display") || "block";)"
                               R"($el.data("olddisplaycss",oldDispCss);$el.css("display","none");)"));
  // Already read out by Answer, the hide script does not come again; this answer holds the show
  // script alone.
  x->SetDisplay(true);
  EXPECT_EQ(Answer(), Executes(R"(var $el = $("#X");var oldDispCss = $el.data("olddisplaycss") || "block";)"
                               R"(if (oldDispCss == "none") { oldDispCss = "block"; }$el.css("display",oldDispCss);)"));
}

// ---------------------------------------------------------------------------
// Start-up lines deferred to the page
// ---------------------------------------------------------------------------

TEST_F(MContainerTest, PageEventWrapsTheScriptForThePagesId) {
  // The page is the parent of X, and Y further down sits directly on the form, so both outcomes of
  // the page lookup are covered.
  auto* page = rtl::Create<TTestPage>(Form);
  page->SetName("Page1");
  page->SetParent(Form);
  auto* x = Add("X", page);
  EXPECT_EQ(GetJQMPageRegion(x), page);
  // The search starts at the control itself, so a page region is its own page.
  EXPECT_EQ(GetJQMPageRegion(page), page);
  // The handler is bound on the document with the page's id as a filter, so the line can run
  // before the page element exists.
  EXPECT_EQ(JSOnPageEvent(x, "a();", "pagecreate"), R"($(document).on("pagecreate","#PAGE1", function(event) {a();});)");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(JSOnPageEvent(x, "a();", "pagecreate"),
            "$(document).on(\"pagecreate\",\"#PAGE1\", function(event) {\r\na();\r\n});\r\n");
  ZQForceJavascriptDebug(false);
  EXPECT_EQ(JSOnPageEvent(x, "", "pagecreate"), "");
  auto* outside = Add("Y");
  // With no page around the control there is no id to filter on, so the wrapper returns an empty
  // text and the script is dropped.
  EXPECT_EQ(GetJQMPageRegion(outside), nullptr);
  EXPECT_EQ(JSOnPageEvent(outside, "a();", "pagecreate"), "");
}

TEST_F(MContainerTest, StartUpLinesRunOnThePageUntilAReRender) {
  auto* page = rtl::Create<TTestPage>(Form);
  page->SetName("Page1");
  page->SetParent(Form);
  auto* x = Add("X", page);
  x->GetJQMEvents()->GetOnTap()->SetScript("function(event, ui){go();}");
  // The binding itself is the same for both ways of running it; what changes is the wrapper around
  // it.
  const std::string bind =
      R"($("#X").off("tap.X").on("tap.X",function(event, ui){if ($(this).hasClass("ui-disabled")) return false;go();});)";
  EXPECT_EQ(x->GetRenderScript(),
            R"($(document).on("pageinit","#PAGE1", function(event) {)" + bind + "});");
  // Outside any page the control writes nothing.
  auto* y = Add("Y");
  y->GetJQMEvents()->GetOnTap()->SetScript("function(event, ui){go();}");
  EXPECT_EQ(y->GetRenderScript(), "");
  ZQInstallAsyncRender();
  // Re-rendered, the page is there already: the lines run at once, for
  // every later render of the object too.
  Page();
  Callback(true);
  // Y is used because it lies outside any page and wrote nothing before. After this call its lines
  // do appear, since the ready function needs no page id.
  y->AjaxReRender();
  EXPECT_TRUE(y->GetDirectAjaxReRender());
  // jQuery Mobile enhances the new markup (the answer is a whole page part).
  EXPECT_THAT(Answer(), HasSubstr(R"($("#Y").trigger("create");)"));
  EXPECT_EQ(y->GetRenderScript(),
            R"($(function(){ $("#Y").off("tap.Y").on("tap.Y",function(event, ui){if ($(this).hasClass("ui-disabled")) return false;go();}); });)");
}

TEST_F(MContainerTest, TapReachesTheServerOnce) {
  auto* page = rtl::Create<TTestPage>(Form);
  page->SetName("Page1");
  page->SetParent(Form);
  auto* x = Add("X", page);
  int taps = 0;
  std::function<void()> onTap = [&taps] { ++taps; };
  // Carries the lambda as an object with a member function, the form the event asks for. It is
  // passed by address and must live until the last dispatch.
  struct THandler {
    std::function<void()>* F;
    void Run(rtl::TObject*, rtl::TStrings*) { (*F)(); }
  } handler{&onTap};
  x->GetJQMEvents()->GetOnTap()->SetOnEvent(TIWZQEvent(&handler, &THandler::Run));
  // A server handler without a script of its own gets a generated function: the same guard, then a
  // request that names the event by its property path and the control by X.DoAjaxRequest.
  EXPECT_EQ(x->GetRenderScript(),
            R"($(document).on("pageinit","#PAGE1", function(event) {$("#X").off("tap.X").on("tap.X",)"
            R"(function (event, ui){if ($(this).hasClass("ui-disabled")) return false;   )"
            R"(var url = "&ajaxevent=JQMEvents.OnTap";   executeAjaxEvent(url,XIWCL,"X.DoAjaxRequest",true,null,true); });});)");
  Page();
  // Sends the two values found in the script above, so the test follows the path a real tap takes
  // to the handler.
  auto tap = [this] {
    auto rq = Post({{"callback", "X.DoAjaxRequest"}, {"ajaxevent", "JQMEvents.OnTap"}});
    return Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  };
  tap();
  EXPECT_EQ(taps, 1);
  // Without the page's token nothing runs.
  auto forged = Post({{"callback", "X.DoAjaxRequest"}, {"ajaxevent", "JQMEvents.OnTap"}}, false);
  Dispatch(*forged, iw::TIWRequestKind::rkCallback);
  // The count stays at 1, from the tap before.
  EXPECT_EQ(taps, 1);
}

TEST_F(MContainerTest, InAjaxReRenderOnlyInTheCoresReRender) {
  EXPECT_FALSE(InAjaxReRender());
  // An ordinary callback is not a re-render: processing is on, but so is the callback flag.
  Callback(true);
  EXPECT_FALSE(InAjaxReRender());
  // The core's re-render runs with the callback flag off.
  Session->SetIsCallBack(false);
  // True takes all three: an application set for the thread, callback processing on and the
  // callback flag off. The steps below remove one condition after the other.
  EXPECT_TRUE(InAjaxReRender());
  Session->SetCallBackProcessing(false);
  EXPECT_FALSE(InAjaxReRender());
  // With no application on the thread the function has to answer false instead of reaching through
  // a null pointer.
  iw::gSetWebApplicationThreadVar(nullptr);
  EXPECT_FALSE(InAjaxReRender());
  // Put back so that whatever runs after this test on the thread finds the session again.
  iw::gSetWebApplicationThreadVar(Session.get());
}

// ---------------------------------------------------------------------------
// Page changes from the server
// ---------------------------------------------------------------------------

TEST_F(MContainerTest, ChangePageWritesOneStatementKeepingTheText) {
  Callback(true);
  // The target is written as a single-quoted literal and must stay one. In the third row the
  // backslash is doubled and the quote escaped, giving \\\' so that the rest remains plain text
  // and does not run as a statement.
  struct TCase {
    const char* Text;
    std::string Script;
  } cases[] = {
      {"second.html", "$.mobile.changePage('second.html',null);"},
      {"it's.html", R"($.mobile.changePage('it\'s.html',null);)"},
      {"\\');alert(1);//", R"($.mobile.changePage('\\\');alert(1);//',null);)"},
      {"</script><b>", R"($.mobile.changePage('\u003C/script\u003E\u003Cb\u003E',null);)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    ChangePageTo(c.Text, ISuperObject());
    EXPECT_EQ(Answer(), Executes(c.Script));
  }
  // Options are written with unquoted keys. A null options object, as in the loop above, becomes
  // the word null.
  ChangePageTo("#p2", SO(R"({"transition":"slide"})"));
  EXPECT_EQ(Answer(), Executes(R"($.mobile.changePage('#p2',{transition:"slide"});)"));
  // The selector is written as it was passed in, including the quotes the caller put around it,
  // and is not escaped like a page address.
  ChangePageToSelector(R"("#PAGE2")", ISuperObject());
  EXPECT_EQ(Answer(), Executes(R"($.mobile.changePage("#PAGE2",null);)"));
  SilentScroll(300);
  EXPECT_EQ(Answer(), Executes("$.mobile.silentScroll(300);"));
}

TEST_F(MContainerTest, ChangePageToAFramesPage) {
  Callback(true);
  // A null frame is ignored without an exception and sends nothing. The cast picks the overload
  // for frames.
  ChangePageTo(static_cast<iw::TIWFrame*>(nullptr), ISuperObject());
  EXPECT_EQ(Answer(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>");

  auto* frame = rtl::Create<iw::TIWFrame>(Form);
  frame->SetName("AjaxPage");
  // Empty, then a first control that is not the frame's page region.
  EXPECT_THROW(
      {
        try {
          ChangePageTo(frame, ISuperObject());
        } catch (const rtl::Exception& e) {
          EXPECT_STREQ(e.what(), "Invalid frame!");
          throw;
        }
      },
      rtl::Exception);
  auto* other = rtl::Create<TTestPage>(Form);
  other->SetName("Other");
  other->SetParent(frame);
  EXPECT_THROW(ChangePageTo(frame, ISuperObject()), rtl::Exception);
  // Both refusals come before anything is queued, so the answer is still empty.
  EXPECT_EQ(Answer(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>");
  Callback(false);
  // Removed so that the region made next is the frame's only control.
  other->Free();
  Callback(true);

  auto* region = rtl::Create<TTestPage>(Form);
  // The name is what makes this the frame's page: the rejected control was of the same type and
  // had the same parent.
  region->SetName("IWFrameRegion");
  region->SetParent(frame);
  // Made without an owner, so the test has to free it at the end.
  auto* options = rtl::Create<TIWZQJQMChangePageOptions>(static_cast<rtl::TPersistent*>(nullptr), "Options");
  options->SetTransition(jqmtSlide);
  options->SetChangeHash(false);
  ChangePageTo(frame, options);
  // Just the two options that were changed are written, in the order of the writer and not of the
  // setters. The selector uses the rendered name, which need not equal the component name.
  EXPECT_EQ(Answer(), Executes("$.mobile.changePage($(\"#" + region->GetJQHTMLName() +
                               "\"),{changeHash:false,transition:\"slide\"});"));
  // A null options component is an error, while a null ISuperObject simply means no options.
  EXPECT_THROW(ChangePageTo(frame, static_cast<TIWZQJQMChangePageOptions*>(nullptr)), rtl::Exception);
  options->Free();
}

// ---------------------------------------------------------------------------
// Links
// ---------------------------------------------------------------------------

/// A link target that takes over the link's relation and transition, as
/// popups and dialog pages do.
class TTestLinkTarget : public TTestPage, public IIWJQMLinkInterface {
 public:
  using TTestPage::TTestPage;
  // Called when the options of the link change. It keeps the transition it was shown, so a test
  // can tell that the change got through.
  void SetCalledCtrlOptions(TIWZQJQMLinkingOptions* AOptions) override { Called = AOptions->GetTransition(); }
  // Called when the link is made. It writes into the options of the caller, and the counter shows
  // whether it ran again.
  void SetCallerCtrlOptions(TIWZQJQMLinkingOptions* AOptions) override {
    ++Callers;
    AOptions->SetRelType(jqmrtPopup);
  }
  TIWZQJQMTransition Called = jqmtDefault;
  int Callers = 0;
};

TEST_F(MContainerTest, LinkAttributesInOrder) {
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQMLinkingOptions*)> Setup;
    const char* Tag;
  } cases[] = {
      {"none", [](TIWZQJQMLinkingOptions*) {}, "<a></a>"},
      {"all",
       [](TIWZQJQMLinkingOptions* o) {
         o->SetHRef("#p2");
         o->SetRelType(jqmrtDialog);
         o->SetTransition(jqmtFlip);
         o->SetDirection(true);
         // The relation here is a dialog, so the target is left out of the expected tag.
         o->SetTarget("_blank");  // only for external links
       },
       R"(<a href="#p2" data-rel="dialog" data-transition="flip" data-direction="reverse"></a>)"},
      {"external",
       [](TIWZQJQMLinkingOptions* o) {
         // The & and the quotes must come out escaped in the attribute. An external link uses the
         // plain rel attribute, where the other relations use data-rel.
         o->SetHRef("http://x.example/?a=1&b=\"2\"");
         o->SetRelType(jqmrtExternal);
         o->SetTarget("_blank");
       },
       R"(<a href="http://x.example/?a=1&amp;b=&quot;2&quot;" rel="external" target="_blank"></a>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* o = rtl::Create<TIWZQJQMLinkingOptions>(static_cast<rtl::TPersistent*>(nullptr));
    c.Setup(o);
    auto tag = iw::TIWHTMLTag::CreateTag("a");
    o->RenderLinkingOptions(tag.get());
    // A null tag is accepted and does nothing; the tag filled by the call before stays as it is.
    o->RenderLinkingOptions(nullptr);
    EXPECT_EQ(tag->Render(), c.Tag);
    o->Free();
  }
}

TEST_F(MContainerTest, LinkToControlHandshake) {
  auto* target = rtl::Create<TTestLinkTarget>(Form);
  target->SetName("Pop1");
  target->SetParent(Form);
  auto* x = Add("X");
  // The options take their container from the owner passed in, which is why x is given here and
  // null in the attribute test.
  auto* o = rtl::Create<TIWZQJQMLinkingOptions>(static_cast<rtl::TPersistent*>(x));
  EXPECT_EQ(o->GetZQJQContainer(), x);
  o->SetLinkToControl(target);
  // Linking fills in the href from the target's id, and the target itself sets the relation to
  // popup.
  EXPECT_EQ(o->GetHRef(), "#POP1");
  EXPECT_EQ(o->GetRelType(), jqmrtPopup);
  EXPECT_EQ(target->Callers, 1);
  o->SetLinkToControl(target);  // the same control: nothing
  EXPECT_EQ(target->Callers, 1);
  // Changing an option after linking is passed on to the target through SetCalledCtrlOptions.
  o->SetTransition(jqmtPop);
  EXPECT_EQ(target->Called, jqmtPop);
  // A hand-written href replaces the link.
  o->SetHRef("page2.html");
  EXPECT_EQ(o->GetLinkToControl(), nullptr);
  EXPECT_EQ(o->GetHRef(), "page2.html");
  // Linking again works after the link was dropped, and the target's id replaces the hand-written
  // href.
  o->SetLinkToControl(target);
  EXPECT_EQ(o->GetHRef(), "#POP1");
  // Reporting the end of some other control, here the container itself, must leave the link alone.
  // Only the linked control clears it, so no pointer to a destroyed target is kept.
  o->ControlDestroyed(x);
  EXPECT_EQ(o->GetLinkToControl(), target);
  o->ControlDestroyed(target);
  EXPECT_EQ(o->GetLinkToControl(), nullptr);
  o->Free();
}

}  // namespace zqtest_mobile
