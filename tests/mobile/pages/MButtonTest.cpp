// The mobile button: its element by type and state, the data attributes of
// changed options, the setter scripts of a callback, its height rule, its
// start-up lines on its page, its enabled state and its link to a control.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "core/framework/controls/IWZQAsyncRender.h"
#include "mobile/pages/IWZQJQMButton.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

// Checks, as exact text, the markup and scripts a mobile button sends to the browser. A full
// render is read through Element or Page, while changes made after Callback(true) are read from
// Answer. Buttons come from Add and sit on the form by default; the tests of event lines and
// server clicks first make a page with AddPage, because those lines are tied to that page's
// pageinit.
class MButtonTest : public MobileFixture {
 protected:
  // A null AParent puts the button straight on the form. The form is the owner either way, so a
  // test frees a button itself only when it needs the name again or the removal is the point.
  TIWZQJQMButton* Add(const char* AName, const char* ACaption = "Go", vcl::TWinControl* AParent = nullptr) {
    auto* b = rtl::Create<TIWZQJQMButton>(Form);
    b->SetName(AName);
    b->SetParent(AParent ? AParent : Form);
    b->SetCaption(ACaption);
    return b;
  }
  // The fixed name matters to the expected scripts: Page1 turns up there in upper case, as the
  // selector #PAGE1.
  TTestPage* AddPage() {
    auto* page = rtl::Create<TTestPage>(Form);
    page->SetName("Page1");
    page->SetParent(Form);
    return page;
  }
};

// The caption holds both & and <, so each case also proves the escaping, in the text of the link
// as well as in the value attribute of the input.
TEST_F(MButtonTest, ElementByTypeAndOptions) {
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQMButton*)> Setup;
    const char* Html;
  } cases[] = {
      {"default link", [](TIWZQJQMButton*) {}, R"(<a data-role="button" id="B1">Go &amp; &lt;b&gt;</a>)"},
      {"submit",
       [](TIWZQJQMButton* b) { b->GetJQMButtonOptions()->SetButtonType(jqmbtSubmit); },
       R"(<input value="Go &amp; &lt;b&gt;" type="submit" id="B1">)"},
      {"plain input button",
       [](TIWZQJQMButton* b) { b->GetJQMButtonOptions()->SetButtonType(jqmbtButton); },
       R"(<input value="Go &amp; &lt;b&gt;" type="button" id="B1">)"},
      {"disabled", [](TIWZQJQMButton* b) { b->GetJQMButtonOptions()->SetDisabled(true); },
       R"(<a data-role="button" id="B1" class="ui-disabled">Go &amp; &lt;b&gt;</a>)"},
      {"no ajax", [](TIWZQJQMButton* b) { b->GetJQMButtonOptions()->SetUseAjax(false); },
       R"(<a data-role="button" id="B1" data-ajax="false">Go &amp; &lt;b&gt;</a>)"},
      {"icon, mini, inline, theme",
       [](TIWZQJQMButton* b) {
         // The setters run in another order than the attributes come out: the icon is set first
         // and written last, the corners are set last and written first. The order belongs to the
         // renderer, not to the calls.
         TIWZQJQMButtonOptions* o = b->GetJQMButtonOptions();
         o->SetIcon(jqmisStar);
         o->SetIconPos(jqmipNoText);
         o->SetMiniSize(true);
         o->SetInline_(true);
         o->SetTheme("b");
         o->SetCorners(false);
       },
       R"(<a data-role="button" id="B1" data-corners="false" data-iconpos="notext" data-theme="b" )"
       R"(data-inline="true" data-mini="true" data-icon="star">Go &amp; &lt;b&gt;</a>)"},
      {"link to a page",
       [](TIWZQJQMButton* b) {
         // Link attributes are written before the id, while the button's own data attributes
         // follow it.
         b->GetJQMLinkingOptions()->SetHRef("#P2");
         b->GetJQMLinkingOptions()->SetTransition(jqmtSlide);
       },
       R"(<a data-role="button" href="#P2" data-transition="slide" id="B1">Go &amp; &lt;b&gt;</a>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* b = Add("B1", "Go & <b>");
    c.Setup(b);
    EXPECT_EQ(Element(b), c.Html);
    // Freed inside the loop so that the next case can take the name B1 again and starts from
    // default options.
    b->Free();
  }
}

// The height asked for, 10, is ignored both times: a button in the flow keeps 58 and one with
// alNone gets 42. The width and place are taken over as given.
TEST_F(MButtonTest, HeightByAlignUnlessLoading) {
  auto* b = Add("B1");
  EXPECT_EQ(b->GetHeight(), 58);
  b->SetBounds(0, 0, 100, 10);
  EXPECT_EQ(b->GetHeight(), 58);
  b->SetAlign(vcl::alNone);
  b->SetBounds(10, 20, 100, 10);
  EXPECT_EQ(b->GetHeight(), 42);
  // A positioned button keeps its place and width; jQuery Mobile sizes its height.
  EXPECT_THAT(Element(b), HasSubstr(R"(style="position:absolute;left:10px;top:20px;width:100px;margin:0;padding:0;")"));
  // Rendering must leave the alignment as it was set.
  EXPECT_EQ(b->GetAlign(), vcl::alNone);
}

// The type is left at its default, which renders as a link on a real page, yet the design view
// draws an input. The disabled state also differs: here it is the disabled attribute, not the
// ui-disabled class.
TEST_F(MButtonTest, DesignViewIsAnInputButton) {
  auto* b = Add("B1", "Go & <b>");
  b->GetJQMButtonOptions()->SetIcon(jqmisStar);
  b->SetEnabled(false);
  iw::TIWHTMLTag sheets("head");
  EXPECT_EQ(b->RenderDesignHTML(&sheets)->Render(),
            R"(<div ID="B1"><input type="button" id="B1" disabled="disabled" value="Go &amp; &lt;b&gt;" data-icon="star"></div>)");
}

// The state is written from one side and read from the other, in both directions, so a second copy
// of the flag that falls out of step would fail here.
TEST_F(MButtonTest, EnabledAndDisabledAreOneState) {
  auto* b = Add("B1");
  EXPECT_TRUE(b->GetEnabled());
  b->SetEnabled(false);
  EXPECT_TRUE(b->GetJQMButtonOptions()->GetDisabled());
  b->GetJQMButtonOptions()->SetDisabled(false);
  EXPECT_TRUE(b->GetEnabled());
  b->GetJQMButtonOptions()->SetDisabled(true);
  EXPECT_FALSE(b->GetEnabled());
}

// A link is switched by adding or removing a CSS class, an input through the methods of the jQuery
// Mobile button widget. The same call therefore gives different scripts depending on the button
// type.
TEST_F(MButtonTest, ActionScripts) {
  auto* link = Add("B1");
  auto* input = Add("B2");
  input->GetJQMButtonOptions()->SetButtonType(jqmbtSubmit);
  TIWZQJQMButtonOptions* l = link->GetJQMButtonOptions();
  TIWZQJQMButtonOptions* i = input->GetJQMButtonOptions();
  EXPECT_EQ(l->jsDisable(), R"($("#B1").addClass("ui-disabled");)");
  EXPECT_EQ(l->jsEnable(), R"($("#B1").removeClass("ui-disabled");)");
  EXPECT_EQ(i->jsDisable(), R"($("#B2").button("disable");)");
  EXPECT_EQ(i->jsEnable(), R"($("#B2").button("enable");)");
  EXPECT_EQ(i->jsRefresh(), R"($("#B2").button("refresh");)");
  EXPECT_EQ(l->jsRefresh(), R"($("#B1").button("refresh");)");
  // Once the link has an href, refresh gives an empty script. The line that enhances the element
  // after a re-render does not depend on the href and is still there.
  link->GetJQMLinkingOptions()->SetHRef("#P2");
  EXPECT_EQ(l->jsRefresh(), "");
  EXPECT_EQ(link->AfterAjaxReRenderJS(), R"($("#B1").button();)");
  EXPECT_EQ(link->GetJQHTMLElement(), R"(("#B1"))");
}

TEST_F(MButtonTest, SettersInACallback) {
  auto* link = Add("B1");
  auto* input = Add("B2");
  input->GetJQMButtonOptions()->SetButtonType(jqmbtSubmit);
  // The page is rendered before the callback starts, so the submit type set above is part of the
  // page and does not show up in the first answer.
  Page();
  Callback(true);
  // The cases share two buttons and run in order, so state carries over. The last case can send
  // removeClass for the link because an earlier case disabled it; moving or dropping a case can
  // change what a later one sends.
  struct TCase {
    const char* Name;
    TIWZQJQMButton* Button;
    std::function<void(TIWZQJQMButtonOptions*)> Change;
    std::string Script;
  } cases[] = {
      {"link caption", link, [](TIWZQJQMButtonOptions* o) { o->SetLabel_("Don't \\ \"</script>"); },
       R"(var ui=$("#B1"); ui.find(".ui-btn-text").text('Don\'t \\ \"\u003C/script\u003E');)"},
      {"input caption", input, [](TIWZQJQMButtonOptions* o) { o->SetLabel_("Don't stop"); },
       R"(var ui=$("#B2"); ui.parent().find(".ui-btn-text").text('Don\'t stop'); ui.val('Don\'t stop');)"},
      {"link icon", link, [](TIWZQJQMButtonOptions* o) { o->SetIcon(jqmisStar); },
       R"(var ui=$("#B1"); ui.buttonMarkup({"icon":"star"});)"},
      {"input icon", input, [](TIWZQJQMButtonOptions* o) { o->SetIcon(jqmisStar); },
       R"(var ui=$("#B2"); ui.button("option","icon","star");)"},
      {"link disabled", link, [](TIWZQJQMButtonOptions* o) { o->SetDisabled(true); },
       R"(var ui=$("#B1"); $("#B1").addClass("ui-disabled");)"},
      {"input enabled", input,
       [](TIWZQJQMButtonOptions* o) {
         // Two changes in one callback give one statement with the final value, even though the
         // button ends up where it began.
         o->SetDisabled(true);
         o->SetDisabled(false);
       },
       R"(var ui=$("#B2"); $("#B2").button("enable");)"},
      {"disabled first, then caption, then the rest", link,
       [](TIWZQJQMButtonOptions* o) {
         // Called as mini, caption, disabled, but sent as disabled, caption, mini. The icon set by
         // an earlier case is not repeated: just the options changed in this callback are sent.
         o->SetMiniSize(true);
         o->SetLabel_("X");
         o->SetDisabled(false);
       },
       R"(var ui=$("#B1"); $("#B1").removeClass("ui-disabled"); ui.find(".ui-btn-text").text('X'); )"
       R"(ui.buttonMarkup({"mini":true});)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Change(c.Button->GetJQMButtonOptions());
    EXPECT_EQ(Answer(), Executes(c.Script));
  }
  // The control's Enabled is the options' disabled setter alone: no update
  // of the element beside it.
  const std::tuple<TIWZQJQMButton*, bool, const char*> enabled[] = {
      {link, false, R"(var ui=$("#B1"); $("#B1").addClass("ui-disabled");)"},
      {link, true, R"(var ui=$("#B1"); $("#B1").removeClass("ui-disabled");)"},
      {input, false, R"(var ui=$("#B2"); $("#B2").button("disable");)"},
      {input, true, R"(var ui=$("#B2"); $("#B2").button("enable");)"},
  };
  // Both buttons are enabled when this loop starts, and the rows go off then on, so each call is a
  // real change of state.
  for (const auto& [button, on, script] : enabled) {
    SCOPED_TRACE(button->GetName() + (on ? " enabled" : " disabled"));
    button->SetEnabled(on);
    EXPECT_EQ(Answer(), Executes(script));
  }
}

// The same kind of action takes two routes: with a callback running it goes into the answer,
// otherwise it waits and comes out with the next full page.
TEST_F(MButtonTest, ActionsQueueInACallbackOrForTheNextPage) {
  auto* b = Add("B1");
  b->GetJQMButtonOptions()->SetButtonType(jqmbtButton);
  Page();
  Callback(true);
  b->GetJQMButtonOptions()->Refresh();
  EXPECT_EQ(Answer(), Executes(R"($("#B1").button("refresh");)"));
  Callback(false);
  b->GetJQMButtonOptions()->Disable();
  EXPECT_THAT(Page(), HasSubstr(R"($("#B1").button("disable");)"));
}

TEST_F(MButtonTest, EventsBindOnThePagesInit) {
  auto* page = AddPage();
  auto* b = Add("B1", "Go", page);
  // Without a handler there is no script at all, not even an empty pageinit wrapper.
  EXPECT_EQ(b->GetRenderScript(), "");
  // The guard against a disabled button is put in right after the opening brace of the handler, so
  // go() is reached only when the element lacks the ui-disabled class.
  b->GetJQMButtonOptions()->GetEvents()->GetOnVClick()->SetScript("function(event, ui){go();}");
  EXPECT_EQ(b->GetRenderScript(),
            R"($(document).on("pageinit","#PAGE1", function(event) {$("#B1").off("vclick.B1").on("vclick.B1",)"
            R"(function(event, ui){if ($(this).hasClass("ui-disabled")) return false;go();});});)");
}

TEST_F(MButtonTest, ServerClickReachesTheHandlerOnce) {
  auto* page = AddPage();
  auto* b = Add("B1", "Go", page);
  int clicks = 0;
  std::function<void()> onClick = [&clicks] { ++clicks; };
  // The event takes an object and a member function, so this small struct carries the lambda. It
  // is handed over by address and has to outlive the posts below.
  struct THandler {
    std::function<void()>* F;
    void Run(rtl::TObject*, rtl::TStrings*) { (*F)(); }
  } handler{&onClick};
  b->GetJQMButtonOptions()->GetEvents()->GetOnVClick()->SetOnEvent(TIWZQEvent(&handler, &THandler::Run));
  EXPECT_THAT(b->GetRenderScript(), HasSubstr(R"(var url = "&ajaxevent=JQMButtonOptions.Events.OnVClick";)"));
  Page();
  // Posts the pair that the rendered script would send: the control's callback name and the
  // property path of the event.
  auto click = [this] {
    auto rq = Post({{"callback", "B1.DoAjaxRequest"}, {"ajaxevent", "JQMButtonOptions.Events.OnVClick"}});
    return Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  };
  click();
  EXPECT_EQ(clicks, 1);
  // A disabled button takes no event.
  b->SetEnabled(false);
  // The post is the same as the first one, so it is the server that refuses it, not the guard in
  // the browser script.
  click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(MButtonTest, ReRenderRunsTheLinesAtOnceAndEnhances) {
  ZQInstallAsyncRender();
  auto* page = AddPage();
  auto* b = Add("B1", "Go", page);
  b->GetJQMButtonOptions()->GetEvents()->GetOnTap()->SetScript("function(event, ui){go();}");
  Page();
  // From here on the page counts as loaded and its pageinit is past, so the lines have to change
  // from the page event to a plain ready function.
  Callback(true);
  b->AjaxReRender();
  EXPECT_THAT(Answer(), HasSubstr(R"($("#B1").button();)"));
  EXPECT_EQ(b->GetRenderScript(),
            R"($(function(){ $("#B1").off("tap.B1").on("tap.B1",function(event, ui){)"
            R"(if ($(this).hasClass("ui-disabled")) return false;go();}); });)");
}

/// A link target that counts what it is told.
class TTestTarget : public TTestPage, public IIWJQMLinkInterface {
 public:
  using TTestPage::TTestPage;
  void SetCalledCtrlOptions(TIWZQJQMLinkingOptions*) override {}
  // Changes the options of the button that links here, which is where data-rel="popup" in the
  // expected markup comes from.
  void SetCallerCtrlOptions(TIWZQJQMLinkingOptions* AOptions) override { AOptions->SetRelType(jqmrtPopup); }
};

TEST_F(MButtonTest, RemovingTheLinkedControlClearsTheLink) {
  auto* target = rtl::Create<TTestTarget>(Form);
  target->SetName("Pop1");
  target->SetParent(Form);
  auto* b = Add("B1");
  b->GetJQMLinkingOptions()->SetLinkToControl(target);
  EXPECT_EQ(Element(b), R"(<a data-role="button" href="#POP1" data-rel="popup" id="B1">Go</a>)");
  // Freeing the target clears the pointer but not the href and the relation. Those were stored in
  // the options when the link was made, so the markup stays the same.
  target->Free();
  EXPECT_EQ(b->GetJQMLinkingOptions()->GetLinkToControl(), nullptr);
  EXPECT_EQ(Element(b), R"(<a data-role="button" href="#POP1" data-rel="popup" id="B1">Go</a>)");
}

TEST_F(MButtonTest, TheFormGoesWithALinkedControlStillThere) {
  // Sanitizer-clean: the button and its target go in either order.
  auto* b = Add("B1");
  auto* target = rtl::Create<TTestTarget>(Form);
  target->SetName("Pop1");
  target->SetParent(Form);
  // Nothing is asserted after this. The check is the tear-down of the form with the link still
  // set, in which neither object may reach into one that is already gone.
  b->GetJQMLinkingOptions()->SetLinkToControl(target);
}

}  // namespace zqtest_mobile
