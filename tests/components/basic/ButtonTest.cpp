// The button: its element, option literal, start-up script and browser
// setters, the icons and pictures, the confirmation, the default button,
// the action link and the life of its option objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/vcl/ActnList.h"
#include "tests/components/basic/ActionTestSupport.h"
#include "platform/vcl/ImgList.h"
#include "tests/components/basic/ButtonTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_button {

using namespace zq;

using THandlers = zqtest::THandlerLog;

// ---------------------------------------------------------------------------
// The element
// ---------------------------------------------------------------------------

struct TElementCase {
  // Streamed into each failure message, since a failed comparison inside the loop would otherwise
  // not tell which row it came from.
  const char* Name;
  // A plain function pointer, so the rows can use lambdas only as long as these capture nothing;
  // the button comes in as the argument.
  void (*Setup)(TIWZQJQCustomButton*);
  // The whole expected tag. It is compared for equality, so the order of the attributes and the
  // spacing inside the style count as well.
  const char* Html;
};

// The rows fix which element is written: an input by default, a button element once wrap is on or
// an icon class is set. Merely creating the icons object, as the "empty icons" row does, must not
// switch it. An input carries its label in value and a button element in its content.
TEST_F(ButtonFixture, ElementTable) {
  const TElementCase cases[] = {
      {"plain input", [](TIWZQJQCustomButton*) {},
       R"(<input type="button" id="BTN1_JQ" value="OK" style="width:100%;height:100%;padding:0px;">)"},
      {"text off moves the label into the title",
       [](TIWZQJQCustomButton* b) { b->GetJQButtonOptions()->SetText(false); },
       R"(<input type="button" id="BTN1_JQ" title="OK" style="width:100%;height:100%;padding:0px;">)"},
      {"left aligned", [](TIWZQJQCustomButton* b) { b->GetJQButtonOptions()->SetTextAlign(botaLeft); },
       R"(<input type="button" id="BTN1_JQ" value="OK" style="width:100%;height:100%;padding:0px 5px;text-align:left;">)"},
      {"right aligned", [](TIWZQJQCustomButton* b) { b->GetJQButtonOptions()->SetTextAlign(botaRight); },
       R"(<input type="button" id="BTN1_JQ" value="OK" style="width:100%;height:100%;padding:0px 5px;text-align:right;">)"},
      {"wrap makes a button element", [](TIWZQJQCustomButton* b) { b->GetJQButtonOptions()->SetWrap(true); },
       R"(<button id="BTN1_JQ" style="width:100%;height:100%;">OK</button>)"},
      {"wrap with text off",
       [](TIWZQJQCustomButton* b) {
         // With the text off the label goes to the title here too, but in a button element the
         // title follows the style, while in an input it stands before it.
         b->GetJQButtonOptions()->SetWrap(true);
         b->GetJQButtonOptions()->SetText(false);
       },
       R"(<button id="BTN1_JQ" style="width:100%;height:100%;" title="OK"></button>)"},
      {"an icon class makes a button element",
       [](TIWZQJQCustomButton* b) { b->GetJQButtonOptions()->GetIcons()->SetSecondary("ui-icon-triangle-1-s"); },
       R"(<button id="BTN1_JQ" style="width:100%;height:100%;">OK</button>)"},
      {"empty icons keep the input",
       [](TIWZQJQCustomButton* b) { b->GetJQButtonOptions()->GetIcons(); },
       R"(<input type="button" id="BTN1_JQ" value="OK" style="width:100%;height:100%;padding:0px;">)"},
      {"hot key and class",
       [](TIWZQJQCustomButton* b) {
         // Both values become attributes after the style. The quotes in the class must turn into
         // &quot;, or the first one would end the attribute early.
         b->GetJQButtonOptions()->SetHotKey("k");
         b->GetJQButtonOptions()->SetButtonCss("big \"one\"");
       },
       R"(<input type="button" id="BTN1_JQ" value="OK" style="width:100%;height:100%;padding:0px;" AccessKey="k" class="big &quot;one&quot;">)"},
      {"not a tab stop", [](TIWZQJQCustomButton* b) { b->SetTabStop(false); },
       R"(<input type="button" id="BTN1_JQ" value="OK" style="width:100%;height:100%;padding:0px;" tabindex="-1">)"},
      {"tab index switch writes the tab order + 1",
       [](TIWZQJQCustomButton* b) {
         // Tab order 0 gives tabindex 1. The shift by one matters because browsers treat tabindex
         // 0 as having no explicit position.
         b->SetTabIndex(true);
         b->SetTabOrder(0);
       },
       R"(<input type="button" id="BTN1_JQ" value="OK" style="width:100%;height:100%;padding:0px;" tabindex="1">)"},
      {"own style replaces equal names",
       [](TIWZQJQCustomButton* b) { b->GetStyle()->SetIWStyle("height:30px;color:red"); },
       R"(<input type="button" id="BTN1_JQ" value="OK" style="width:100%;height:30px;color:red;padding:0px;">)"},
      {"label text is escaped",
       [](TIWZQJQCustomButton* b) { b->SetCaption("<b>\"x\"</b>"); },
       R"(<input type="button" id="BTN1_JQ" value="&lt;b&gt;&quot;x&quot;&lt;/b&gt;" style="width:100%;height:100%;padding:0px;">)"},
  };
  for (const TElementCase& c : cases) {
    // GoogleTest runs SetUp once per test, not once per row, so the loop tears the form down and
    // builds it again itself. Otherwise wrap, icons or styles set by one row would still be there
    // in the next.
    Form->Free();
    SetUp();
    // The caption is set before the row's own setup, so that a row can replace it, as the one with
    // the escaped label does.
    Btn->SetCaption("OK");
    c.Setup(Btn);
    EXPECT_EQ(Tag(), c.Html) << c.Name;
    // None of these rows sets a picture, so no style rule may be collected for the page.
    EXPECT_EQ(Styles, "") << c.Name;
  }
}

// While designing, the size is written in pixels instead of 100%, and the picture rule travels in
// front of the element in its own style tag, so Styles stays empty. The confirmation is left out
// of the script.
TEST_F(ButtonFixture, DesignModeWritesPixelsAndRulesInsideTheTag) {
  Btn->SetCaption("OK");
  Icons()->GetSecondaryPicture()->SetUrl("img/b.png");
  Btn->SetConfirmationMsg("Sure?");
  Btn->SetDesigning(true);
  std::string tag = Tag();
  EXPECT_EQ(Styles, "");
  EXPECT_THAT(tag, HasSubstr(R"(<button id="BTN1_JQ" style="width:75px;height:21px;">OK</button>)")) << tag;
  // rfind with start position 0 can match only at the very beginning, so a result of 0 means that
  // the tag starts with the style rule.
  EXPECT_EQ(tag.rfind("<style>#BTN1_JQ .BTN1_JQ_SecondaryClass { background-image:url(", 0), 0u) << tag;
  EXPECT_THAT(Btn->GetRenderScript(), Not(HasSubstr("confirm")));
}

// ---------------------------------------------------------------------------
// Literal and start-up script
// ---------------------------------------------------------------------------

TEST_F(ButtonFixture, PlainButtonScript) {
  Btn->SetCaption("OK");
  EXPECT_EQ(Btn->GetRenderScript(), R"($(function(){$("#BTN1_JQ").button({label:"OK"});});)");
}

// With an empty caption the hint becomes the label, and it is written even while the text is off.
// A caption takes its place, but is written only while the text is on.
TEST_F(ButtonFixture, LabelFallsBackToTheHint) {
  Btn->SetHint("Saves \"all\"");
  EXPECT_EQ(Literal(), R"({label:"Saves \"all\""})");
  Opts()->SetText(false);
  EXPECT_EQ(Literal(), R"({label:"Saves \"all\"",text:false})");
  // A label of its own is written only while the text is shown.
  Btn->SetCaption("OK");
  EXPECT_EQ(Literal(), R"({text:false})");
  Opts()->SetText(true);
  EXPECT_EQ(Literal(), R"({label:"OK"})");
}

// The span is made by the jQuery UI widget, so its removal has to come after the button() call;
// before it, the selector would find nothing.
TEST_F(ButtonFixture, TextOffRemovesTheTextSpan) {
  Btn->SetCaption("OK");
  Opts()->SetText(false);
  EXPECT_EQ(Btn->GetRenderScript(),
            R"($(function(){$("#BTN1_JQ").button({text:false});$("#BTN1_JQ .ui-button-text").remove();});)");
}

// The question stands at the start of the click handler: a refusal returns false and so ends the
// handler before executeAjaxEvent is reached. The event name in the url is the one that
// DoAjaxRequest gets back as its ajaxevent parameter.
TEST_F(ButtonFixture, ConfirmationAsksBeforeTheCallback) {
  THandlers h;
  Btn->SetCaption("OK");
  Opts()->GetOnClick()->SetOnEvent(TIWZQEvent(&h, &THandlers::Click));
  Btn->SetConfirmationMsg("Don't do it");
  EXPECT_EQ(Btn->GetRenderScript(),
            "$(function(){$(\"#BTN1_JQ\").button({label:\"OK\"}).on(\"click\",function (e){"
            "var res = window.confirm(\"Don't do it\");if(!res) return false;"
            "   var url = \"&ajaxevent=JQButtonOptions.OnClick\";"
            "   executeAjaxEvent(url,BTN1IWCL,\"BTN1.DoAjaxRequest\",true,null,true); });});");
}

// Quotes are escaped so that the text stays inside the JavaScript string, the line break becomes
// the two characters \n, and </script> becomes <\/script>, because an HTML parser ends an inline
// script at the closing tag even within a string.
TEST_F(ButtonFixture, ConfirmationTextCannotLeaveItsLiteral) {
  Btn->SetConfirmationMsg("a\"); alert(1); (\"</script>\n");
  std::string script = Btn->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"(window.confirm("a\"); alert(1); (\"<\/script>\n");)")) << script;
  // Without a server handler the question still guards the click.
  EXPECT_THAT(script, HasSubstr(".on(\"click\",function (e){var res")) << script;
}

TEST_F(ButtonFixture, NoConfirmationNoClickHandlerNoOn) {
  EXPECT_THAT(Btn->GetRenderScript(), Not(HasSubstr(".on(")));
}

// A picture without an icon class still needs something for the widget to put on its icon span, so
// a class built from the element's name and "_SecondaryClass" is passed as the icon, and the style
// rule gives that class the background.
TEST_F(ButtonFixture, SecondaryPictureOnly) {
  Btn->SetCaption("OK");
  Icons()->GetSecondaryPicture()->SetUrl("/img/b'c.png");
  EXPECT_EQ(Tag(), R"(<button id="BTN1_JQ" style="width:100%;height:100%;">OK</button>)");
  // The apostrophe stays as it is, because the url is in double quotes in the rule.
  EXPECT_EQ(Styles,
            "#BTN1_JQ .BTN1_JQ_SecondaryClass { background-image:url(\"/img/b'c.png\");background-size:100% auto;}\r\n");
  EXPECT_EQ(Literal(), R"({label:"OK",icons:{secondary:"BTN1_JQ_SecondaryClass"}})");
  Icons()->SetSecondary("ui-icon-x");
  // A class set by hand comes first and the picture class is appended after a space, so both apply
  // to the same span.
  EXPECT_EQ(Literal(), R"({label:"OK",icons:{secondary:"ui-icon-x BTN1_JQ_SecondaryClass"}})");
  EXPECT_EQ(Btn->GetRenderScript(),
            R"($(function(){$("#BTN1_JQ").button({label:"OK",icons:{secondary:"ui-icon-x BTN1_JQ_SecondaryClass"}});)"
            R"($("#BTN1_JQ").find(".ui-button-text").attr("style","padding:0px; ");});)");
}

TEST_F(ButtonFixture, PrimaryPictureInTheTextSpan) {
  Btn->SetCaption("OK");
  Icons()->SetPrimary("ui-icon-gear");
  Icons()->GetPrimaryPicture()->SetUrl("/img/a.png");
  Opts()->SetText(false);
  // Called only for its effect: writing the element also collects the style rules that are read
  // from Styles next.
  Tag();
  EXPECT_EQ(Styles,
            "#BTN1_JQ .BTN1_JQ_PrimaryClass { background-image:url(\"/img/a.png\");background-size:100% auto;"
            "float:center;}\r\n");
  EXPECT_EQ(Literal(), R"({icons:{primary:"ui-icon-gear BTN1_JQ_PrimaryClass"},text:false})");
  // The picture class is added once.
  Icons()->SetPrimary("BTN1_JQ_PrimaryClass");
  // The class set by hand is already the picture class here, so appending it again would write the
  // same name twice.
  EXPECT_EQ(Literal(), R"({icons:{primary:"BTN1_JQ_PrimaryClass"},text:false})");
}

// Outside the text span the picture is an img element of its own. It then needs no rule and no
// icon class, and even the class set by hand is missing from the literal, though the element is
// still a button.
TEST_F(ButtonFixture, PrimaryPictureOutsideTheTextSpanIsPrepended) {
  Btn->SetCaption("OK");
  Icons()->SetPrimary("ui-icon-gear");
  Icons()->SetPrimaryPictureInTextSpan(false);
  Icons()->GetPrimaryPicture()->SetUrl("/img/a'b.png");
  EXPECT_EQ(Tag(), R"(<button id="BTN1_JQ" style="width:100%;height:100%;">OK</button>)");
  EXPECT_EQ(Styles, "");
  EXPECT_EQ(Literal(), R"({label:"OK"})");
  // The address passes through two layers. The apostrophe becomes &#39; because the src attribute
  // is in single quotes, and each slash becomes \/ because the tag sits in a JavaScript string.
  // The prepend follows button(), which sets up the element's content first.
  EXPECT_EQ(Btn->GetRenderScript(),
            R"($(function(){$("#BTN1_JQ").button({label:"OK"});)"
            R"($("#BTN1_JQ").prepend("<img src = '\/img\/a&#39;b.png' style = 'float:left'>");});)");
  // Without text (or without a label) the picture is centred.
  Opts()->SetText(false);
  EXPECT_THAT(Btn->GetRenderScript(), HasSubstr("float:center"));
  Opts()->SetText(true);
  // The text is on again here, so the centring comes from the empty label alone.
  Btn->SetCaption("");
  EXPECT_THAT(Btn->GetRenderScript(), HasSubstr("float:center"));
}

// Without wrap the style starts with a zero padding, and wrap drops every padding. A left aligned
// text gets 2em on its left with a primary picture and 5px without. The two right aligned rows
// both have a secondary picture and get 5px with a primary one, 2em without.
TEST_F(ButtonFixture, SpanStyleTable) {
  struct TCase {
    bool Wrap;
    TIWZQJQButtonOptionsTextAlign Align;
    bool Primary, Secondary;
    // Each declaration ends with a semicolon and a space, the last one too, so parts can be joined
    // without a separator.
    const char* Style;
  };
  const TCase cases[] = {
      {false, botaCenter, true, true, "padding:0px; "},
      {false, botaLeft, true, false, "padding:0px; padding-left:2em; text-align:left; "},
      {false, botaRight, true, true, "padding:0px; padding-right:5px; text-align:right; "},
      {false, botaLeft, false, true, "padding:0px; padding-left:5px; text-align:left; "},
      {false, botaRight, false, true, "padding:0px; padding-right:2em; text-align:right; "},
      {true, botaCenter, true, false, ""},
      {true, botaLeft, false, false, "text-align:left; "},
  };
  for (const TCase& c : cases) {
    // One button serves all rows, so each row sets both options and nothing is left over from the
    // row before. The pictures are passed as flags, so no url has to be set.
    Opts()->SetWrap(c.Wrap);
    Opts()->SetTextAlign(c.Align);
    EXPECT_EQ(Btn->GetSpanPictureStyle(c.Primary, c.Secondary), c.Style) << c.Wrap << c.Align << c.Primary;
  }
}

// jsAddButton builds its text whether or not the default is enabled; it is the start-up script
// that looks at the switch. The order set while it was off is kept and appears once it is on.
TEST_F(ButtonFixture, EnabledDefaultButtonRegistersAtStartUp) {
  Btn->GetDefault()->SetOrder(2);
  EXPECT_EQ(Btn->GetDefault()->jsAddButton(), R"($("#BTN1_JQ").vclDefaultButton({order:2});)");
  EXPECT_THAT(Btn->GetRenderScript(), Not(HasSubstr("vclDefaultButton")));
  Btn->GetDefault()->SetEnabled(true);
  EXPECT_EQ(Btn->GetRenderScript(),
            R"($(function(){$("#BTN1_JQ").button({});$("#BTN1_JQ").vclDefaultButton({order:2});});)");
  // The removal looks up the stored data first, so it does nothing on an element that was not
  // registered.
  EXPECT_EQ(Btn->GetDefault()->jsRemoveButton(),
            R"(var _data = $("#BTN1_JQ").data("vclDefaultButton");if (_data) { _data.remove(); })");
}

TEST_F(ButtonFixture, JQEventsAreBoundAndUnbound) {
  Btn->GetJQEvents()->GetOnDblClick()->SetScript("alert(1)");
  // The events object is the container's: it binds in the container's part
  // of the start-up script, once, and unbinds once.
  EXPECT_EQ(Btn->GetJQEvents(), Btn->TIWZQJQContainer::GetJQEvents());
  // The button's own script must stay free of the binding, since the container already adds it in
  // GetRenderExtraScript; writing it in both would run the handler twice for each double click.
  EXPECT_THAT(Btn->GetRenderScript(), Not(HasSubstr(".on("))) << Btn->GetRenderScript();
  const std::string script = Btn->GetRenderScript() + Btn->GetRenderExtraScript();
  // Equal first and last positions rule out a second binding, but they are also equal when there
  // is none, as both are then npos. The check for the substring below closes that gap.
  EXPECT_EQ(script.find(".on(\"dblclick\""), script.rfind(".on(\"dblclick\"")) << script;
  EXPECT_THAT(script, HasSubstr(".on(\"dblclick\"")) << script;
  const std::string destroy = Btn->GetPluginDestroyJs();
  EXPECT_THAT(destroy, HasSubstr(".off(\"dblclick\")")) << destroy;
  EXPECT_EQ(destroy.find(".off(\"dblclick\")"), destroy.rfind(".off(\"dblclick\")")) << destroy;
  EXPECT_NE(rtl::GetPropInfo(Btn->ClassType(), "JQEvents"), nullptr);
}

// The methods of the options return bare expressions without a semicolon, so they can be used
// inside a larger one, while the trigger is a finished statement.
TEST_F(ButtonFixture, BrowserActions) {
  EXPECT_EQ(Opts()->jsEnable(), R"($("#BTN1_JQ").button("enable"))");
  EXPECT_EQ(Opts()->jsDisable(), R"($("#BTN1_JQ").button("disable"))");
  EXPECT_EQ(Opts()->jsWidget(), R"($("#BTN1_JQ").button("widget"))");
  EXPECT_EQ(Opts()->jsRefresh(), R"($("#BTN1_JQ").button("refresh"))");
  EXPECT_EQ(Btn->jsTriggerEventInBrowser(jqbtnateClick), R"($("#BTN1_JQ").trigger("click");)");
  std::string destroy = Btn->GetPluginDestroyJs();
  // Only the end is compared: the widget is destroyed last, after whatever else the script undoes.
  EXPECT_TRUE(destroy.ends_with(R"($("#BTN1_JQ").button("destroy");)")) << destroy;
  EXPECT_EQ(Btn->GetJQHTMLName(), "BTN1_JQ");
  EXPECT_EQ(Icons()->GetPictureClass("Primary"), "BTN1_JQ_PrimaryClass");
  EXPECT_EQ(Btn->GetDocumentationLink(), "http://api.jqueryui.com/button/");
}

// ---------------------------------------------------------------------------
// Changes during a callback
// ---------------------------------------------------------------------------

TEST_F(ButtonFixture, DisablingDuringACallbackSendsTheSetter) {
  Btn->SetCaption("OK");
  Page();
  // The tests of this group first render the page and then switch to a callback. From there on a
  // setter is turned into script, which Answer() returns.
  Callback(true);
  Btn->SetEnabled(false);
  EXPECT_FALSE(Btn->GetEnabled());
  std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#BTN1_JQ"); ui.button("option","disabled",true);)")) << answer;
  // Setting the same value again sends nothing.
  Btn->SetEnabled(false);
  // The earlier answer already delivered the change, so a new one could come only from the second
  // SetEnabled, which finds its value unchanged.
  EXPECT_THAT(Answer(), Not(HasSubstr("ui.button")));
}

// Outside a callback there is no browser state to correct, so the change only shows up, inverted,
// as disabled:true when the literal is next built.
TEST_F(ButtonFixture, DisablingOutsideACallbackGoesIntoTheNextLiteral) {
  Btn->SetCaption("OK");
  Btn->SetEnabled(false);
  EXPECT_FALSE(Btn->GetDispatcher()->GetAjaxProcessed());
  EXPECT_EQ(Literal(), R"({label:"OK",disabled:true})");
  EXPECT_THAT(Page(), HasSubstr(R"($("#BTN1_JQ").button({label:"OK",disabled:true}))"));
}

TEST_F(ButtonFixture, SettersOfCaptionTextAndIcons) {
  Btn->SetCaption("OK");
  Page();
  Callback(true);
  Btn->SetCaption("New \"one\"");
  Opts()->SetText(false);
  // Both changes are gathered into one answer. The ]]> right after the text setter in the expected
  // string shows that no label setter follows it.
  std::string answer = Answer();
  // With the text hidden the label is not sent.
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#BTN1_JQ"); ui.button("option","text",false);]]>)")) << answer;
  Opts()->SetText(true);
  answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#BTN1_JQ"); ui.button("option","text",true);]]>)")) << answer;
  Btn->SetCaption("Newer");
  answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(ui.button("option","label","Newer");)")) << answer;
  Icons()->SetPrimary("ui-icon-gear");
  answer = Answer();
  // One search string covers both statements to fix their order. Changing the icons makes the
  // widget rebuild its text span, which would lose a style set before. The key "primary" is quoted
  // here, unlike in the start-up literal.
  EXPECT_NE(answer.find(R"(var ui=$("#BTN1_JQ"); ui.button("option","icons",{"primary":"ui-icon-gear"}); )"
                        R"($("#BTN1_JQ").find(".ui-button-text").attr("style","padding:0px; ");)"),
            std::string::npos)
      << answer;
}

// The class is no option of the widget, so it is written straight to the attribute and no
// ui.button call may appear. The value is escaped as a string literal.
TEST_F(ButtonFixture, ButtonCssReplacesTheClassAttributeAsALiteral) {
  Page();
  Callback(true);
  Opts()->SetButtonCss("a\"); alert(1); (\"");
  std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#BTN1_JQ").attr("class","a\"); alert(1); (\"");)")) << answer;
  EXPECT_THAT(answer, Not(HasSubstr("ui.button"))) << answer;
}

// Enabling sends the registration, here with an empty literal as no order was set, and disabling
// sends the removal.
TEST_F(ButtonFixture, DefaultButtonDuringACallback) {
  Page();
  Callback(true);
  Btn->GetDefault()->SetEnabled(true);
  std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#BTN1_JQ").vclDefaultButton({});)")) << answer;
  // The order reaches the browser only with the next registration.
  Btn->GetDefault()->SetOrder(3);
  EXPECT_THAT(Answer(), Not(HasSubstr("order")));
  Btn->GetDefault()->SetEnabled(false);
  answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(var _data = $("#BTN1_JQ").data("vclDefaultButton");if (_data) { _data.remove(); })"))
      << answer;
}

TEST_F(ButtonFixture, PictureChangeDuringACallbackSetsTheBackground) {
  Icons()->GetSecondaryPicture()->SetUrl("/img/a.png");
  Page();
  Callback(true);
  Icons()->GetSecondaryPicture()->SetUrl("/img/\")b.png");
  std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"X($(".BTN1_JQ_SecondaryClass").css("background-image","url(\"\/img\/\\\")b.png\")");)X"))
      << answer;
}

// Both calls queue the text that their js counterparts return, with a semicolon added where that
// text has none.
TEST_F(ButtonFixture, TriggerAndEnableAreQueued) {
  Page();
  Callback(true);
  Btn->TriggerEventInBrowser(jqbtnateClick);
  Opts()->Disable();
  std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#BTN1_JQ").trigger("click");)")) << answer;
  EXPECT_THAT(answer, HasSubstr(R"($("#BTN1_JQ").button("disable");)")) << answer;
}

// ---------------------------------------------------------------------------
// Events, actions, lifecycle
// ---------------------------------------------------------------------------

TEST_F(ButtonFixture, ClickReachesOnClickOnlyWhileEnabled) {
  // The handler object lives on the stack and is called through a plain method pointer, so it has
  // to outlast the requests made in this test.
  THandlers h;
  Opts()->GetOnClick()->SetOnEvent(TIWZQEvent(&h, &THandlers::Click));
  rtl::TStringList params;
  params.Add("ajaxevent=JQButtonOptions.OnClick");
  Btn->DoAjaxRequest(&params);
  EXPECT_EQ(h.Clicks, 1);
  Btn->SetEnabled(false);
  rtl::TStringList again;
  again.Add("ajaxevent=JQButtonOptions.OnClick");
  // The request for a disabled button is refused with an exception before the handler runs, so the
  // count stays at 1. A browser can still send such a request if its page was rendered earlier.
  EXPECT_THROW(Btn->DoAjaxRequest(&again), EIWZQJQuery);
  EXPECT_EQ(h.Clicks, 1);
}

// Sub-objects are made on first use. The check for the options is repeated after the getters to
// show that reading the caption, the size and the enabled state does not make them.
TEST_F(ButtonFixture, UntouchedButtonStoresNothing) {
  EXPECT_FALSE(Btn->HasJQButtonOptions());
  EXPECT_FALSE(Btn->HasDefault());
  EXPECT_TRUE(Btn->GetEnabled());
  EXPECT_EQ(Btn->GetCaption(), "");
  EXPECT_EQ(Btn->GetWidth(), 75);
  EXPECT_EQ(Btn->GetHeight(), 21);
  EXPECT_FALSE(Btn->HasJQButtonOptions());
  // Has to come last, because Opts() makes the options that the checks above expect to be absent.
  EXPECT_FALSE(Opts()->HasIcons());
}

// Creating the options under a plain component works. The owner is cast to a button only when it
// is needed, for the literal or in Button(), and the cast then raises.
TEST_F(ButtonFixture, OptionsOfSomethingElseRaiseInvalidCast) {
  rtl::TComponent owner(nullptr);
  // The owner is declared first and therefore destroyed last, so the options never outlive the
  // component they point to.
  std::unique_ptr<TIWZQJSon> o(TIWZQJSon::CreateSingle(TIWZQJQButtonOptions::StaticClass(), &owner, "JQButtonOptions"));
  EXPECT_THROW(o->GetJSon(), rtl::EInvalidCast);
  EXPECT_THROW(static_cast<TIWZQJQButtonOptions*>(o.get())->Button(), rtl::EInvalidCast);
}

TEST_F(ButtonFixture, ResetJSonPropsPutsEverythingBack) {
  THandlers h;
  Btn->SetCaption("OK");
  Opts()->SetTextAlign(botaRight);
  Opts()->GetOnClick()->SetOnEvent(TIWZQEvent(&h, &THandlers::Click));
  Icons()->SetPrimary("ui-icon-gear");
  Icons()->GetPrimaryPicture()->SetUrl("/a.png");
  Icons()->GetSecondaryPicture()->SetUrl("/b.png");
  // The reset reaches down into the event, the icons and both pictures. The empty literal at the
  // end shows that the caption is gone too, as it would otherwise appear as the label.
  Btn->ResetJSonProps();
  EXPECT_EQ(Opts()->GetTextAlign(), botaCenter);
  EXPECT_FALSE(Opts()->GetOnClick()->GetOnEvent().Assigned());
  EXPECT_EQ(Icons()->GetPrimary(), "");
  EXPECT_EQ(Icons()->GetPrimaryPicture()->GetUrl(), "");
  EXPECT_EQ(Icons()->GetSecondaryPicture()->GetUrl(), "");
  EXPECT_EQ(Literal(), "{}");
}

using ActionFixture = zqtest::TWithTestAction<ButtonFixture, THandlers>;

// Each linked property follows the action on its own: a caption set by hand stops only the caption
// from following, while the enabled state still comes through afterwards.
TEST_F(ActionFixture, CaptionFollowsTheActionUntilSetByHand) {
  Btn->SetAction(Action);
  ASSERT_NE(dynamic_cast<TIWZQControlActionLink*>(Btn->GetActionLink()), nullptr);
  EXPECT_EQ(Btn->GetCaption(), "Save");
  EXPECT_EQ(Btn->GetHint(), "Saves");
  Action->SetCaption("Store");
  EXPECT_EQ(Btn->GetCaption(), "Store");
  Btn->SetCaption("Mine");
  Action->SetCaption("Keep");
  EXPECT_EQ(Btn->GetCaption(), "Mine");
  Action->SetEnabled(false);
  EXPECT_FALSE(Btn->GetEnabled());
  EXPECT_EQ(Literal(), R"({label:"Mine",disabled:true})");
}

// No OnClick handler is set, so the request runs the action instead, and the action's handler sees
// the action as the sender, not the button. The primary picture takes its image list from the
// action as well.
TEST_F(ActionFixture, ClickRunsTheActionAndImagesComeFromItsList) {
  Btn->SetAction(Action);
  EXPECT_EQ(Btn->GetImages(), Images);
  EXPECT_EQ(Btn->GetControlImageIndex(), 2);
  EXPECT_EQ(Icons()->GetPrimaryPicture()->GetImages(), Images);
  rtl::TStringList params;
  params.Add("ajaxevent=JQButtonOptions.OnClick");
  Btn->DoAjaxRequest(&params);
  EXPECT_EQ(H.Executes, 1);
  EXPECT_EQ(H.LastSender, Action);
  // A negative image index drops the image list.
  Action->SetImageIndex(-1);
  EXPECT_EQ(Btn->GetControlImageIndex(), -1);
  EXPECT_EQ(Btn->GetImages(), nullptr);
}

// The image list is freed while the button still uses it through the action. Both the button and
// its primary picture must drop the pointer, or the next rendering would read freed memory.
TEST_F(ActionFixture, FreedActionAndImageListAreForgotten) {
  Btn->SetAction(Action);
  Images->Free();
  EXPECT_EQ(Btn->GetImages(), nullptr);
  EXPECT_EQ(Icons()->GetPrimaryPicture()->GetImages(), nullptr);
  Action->Free();
  EXPECT_EQ(Btn->GetAction(), nullptr);
}

// Counting, rather than searching, catches a script or rule that is written twice when the parts
// are put together into a page.
TEST_F(ButtonFixture, FullPageCarriesScriptAndRuleOnce) {
  Btn->SetCaption("OK");
  Icons()->GetSecondaryPicture()->SetUrl("/img/b.png");
  std::string page = Page();
  EXPECT_EQ(Count(page, R"($("#BTN1_JQ").button({label:"OK",icons:{secondary:"BTN1_JQ_SecondaryClass"}}))"), 1);
  EXPECT_EQ(Count(page, "#BTN1_JQ .BTN1_JQ_SecondaryClass {"), 1);
  EXPECT_THAT(page, HasSubstr(R"(<button id="BTN1_JQ")"));
}

// Sub-objects that hold only their defaults write nothing: rendering a
// button makes no font and no scroll bars, and the page is the same bytes
// once they were made and left alone.
TEST_F(ButtonFixture, UntouchedFontAndScrollBarsAreNotMadeAndWriteNothing) {
  Btn->SetCaption("OK");
  const std::string page = Page();
  // PeekFont returns what is there without making it. GetFont would create the font and so could
  // not show that rendering had left it alone.
  EXPECT_EQ(Btn->PeekFont(), nullptr);
  Btn->GetFont();
  Btn->GetHorzScrollBar();
  Btn->GetVertScrollBar();
  // Compares whole pages, so a single attribute written for a default font or scroll bar would
  // fail here.
  EXPECT_EQ(Page(), page);
  // A font that is set still reaches the element.
  Btn->GetFont()->SetName("Arial");
  Btn->GetIWFont()->SetEnabled(true);
  EXPECT_THAT(Page(), HasSubstr("font-family:Arial;"));
}

// Quotes and backslashes get a backslash, while <, > and the line break become hex escapes: \3c,
// \3e and \a. The space after each ends the escape; without it, a following letter or digit that
// is valid hex would be read as part of the number.
TEST(ButtonCss, StringsCannotBeLeft) {
  EXPECT_EQ(rtl::CSSString("/a b.png"), "\"/a b.png\"");
  EXPECT_EQ(rtl::CSSString("a\"b\\c"), R"("a\"b\\c")");
  EXPECT_EQ(rtl::CSSString("</style>\n"), R"("\3c /style\3e \a ")");
}

// A widget's place in the tab order is read from where it was last seen:
// every answer must still be the list's, whatever moved since.
TEST_F(ButtonFixture, TabOrderPlacesReadRightAsTheListsChange) {
  // The vector keeps its own order and serves only to ask every button; the places expected come
  // from the form's list.
  std::vector<TIWZQJQButton*> buttons{Btn};
  for (const char* name : {"Btn2", "Btn3", "Btn4", "Btn5"}) {
    auto* b = rtl::Create<TIWZQJQButton>(Form);
    b->SetName(name);
    b->SetParent(Form);
    buttons.push_back(b);
  }
  // Looks each button up in the form's current list and compares the index with getTabOrder(),
  // expecting -1 for one that is not in it. The list is fetched anew on every call, as each step
  // changes it.
  auto check = [&](const char* step) {
    const std::vector<iw::TIWBaseControl*>& list = Form->GetTabOrderList();
    // Asking from the last to the first keeps the questions from following the order in which the
    // buttons were added.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
      auto found = std::find(list.begin(), list.end(), *it);
      EXPECT_EQ((*it)->getTabOrder(), found == list.end() ? -1 : static_cast<int>(found - list.begin()))
          << step << " " << (*it)->GetName();
    }
  };
  check("placed");
  // Moving one button to the front shifts those that stood before it by one, so places remembered
  // for them are out of date.
  buttons[3]->setTabOrder(0);
  check("moved");
  buttons[1]->Free();
  // The freed pointer has to leave the vector before the next check, which calls methods on every
  // entry.
  buttons.erase(buttons.begin() + 1);
  check("freed");
  // Without a parent the button still exists and stays in the vector, so the check asks it as well
  // and expects -1 once the list no longer holds it.
  buttons[0]->SetParent(nullptr);
  check("taken off");
}

}  // namespace zqtest_button
