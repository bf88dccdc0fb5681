// The memo Ex: names, the TEXTAREA, the plugin's literal by resize direction,
// the start-up and after-resize scripts, the setters during a callback and
// the posted values; the plain memo's access key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQMemo.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "tests/components/ClickAnswerFixture.h"
#include "tests/core/framework/controls/DesignViewDoubles.h"
#include "tests/platform/web/PageTestFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_memo {

using namespace zq;

// Gives each test a form with one memo, MEMO1, and the means to read its output at three levels:
// Element() and TextArea() for the markup, Literal() for the plugin's options alone, Answer() for
// what a callback sends. Callback() switches the session between a full page and a callback, and
// the setters under test act differently in the two modes.
class MemoFixture : public iwtest::PageFixture {
 protected:
  void SetUp() override {
    iwtest::PageFixture::SetUp();
    Memo = rtl::Create<TIWZQJQMemoEx>(Form);
    Memo->SetName("MEMO1");
    Memo->SetParent(Form);
  }
  // Undoes the two switches a test may have left on before the base class takes the session down.
  // The debug switch is a free function with no session argument, so it does not go away with the
  // form and would otherwise carry over into the next test. TextAreaTagTable also calls this by
  // hand between its rows.
  void TearDown() override {
    Callback(false);
    ZQForceJavascriptDebug(false);
    iwtest::PageFixture::TearDown();
  }
  // Sets both flags together, so a test is either wholly inside a callback or wholly outside one.
  void Callback(bool on) {
    Session->SetIsCallBack(on);
    Session->SetCallBackProcessing(on);
  }
  // Renders one child of the form, MEMO1 when no control is given, and returns its whole markup,
  // or an empty string when there is no tag. Tests of callback behaviour call it once before
  // Callback(true), so that the memo has been rendered before its setters run.
  std::string Element(iw::TIWBaseControl* AControl = nullptr) {
    iw::TIWPageContext40 page(Session.get());
    iw::TIWContainerContext cc(Form, Session.get());
    iw::TIWCompContext* ctx = Form->RenderChild(AControl ? AControl : Memo, cc, &page);
    Hidden = page.GetHiddenInputsTag().Render();
    return ctx && ctx->GetMLTag() ? ctx->GetMLTag()->Render() : std::string();
  }
  /// The TEXTAREA's start tag.
  std::string TextArea() {
    // Without a TEXTAREA the whole markup comes back, so that a failed comparison shows what was
    // rendered instead.
    const std::string e = Element();
    const std::size_t at = e.find("<textarea");
    // The length counts the closing bracket: a tag starting at 10 with its '>' at 25 gives 25 + 1
    // - 10 = 16 characters. The first '>' ends the tag, so this relies on attribute values without
    // a bare '>'.
    return at == std::string::npos ? e : e.substr(at, e.find('>', at) + 1 - at);
  }
  // Renders the pending changes into the session's callback response and empties that response
  // after reading it. A second call in the same test therefore shows just what changed since the
  // first.
  std::string Answer() {
    iw::RenderAsyncUpdates(*Form);
    std::string r = Session->GetCallBackResponse().Render();
    Session->GetCallBackResponse().Clear();
    return r;
  }
  // The literal has unquoted keys, as in the start-up script; the literals sent during a callback
  // have quoted ones, so the two cannot be compared as text.
  std::string Literal() { return Memo->GetJQMemoExOptions()->GetJSon()->AsJSon(false, true, false); }
  // Counts without overlap, since the search resumes behind each hit: "aa" occurs once in "aaa".
  // The text searched for must not be empty, or the position would never move on.
  static int Count(const std::string& text, const std::string& sub) {
    int n = 0;
    for (std::size_t p = text.find(sub); p != std::string::npos; p = text.find(sub, p + sub.size())) ++n;
    return n;
  }
  // Set anew by SetUp, with Form passed to its creation; the fixture does not delete it. A pointer
  // copied before a second SetUp would be stale.
  TIWZQJQMemoEx* Memo = nullptr;
  std::string Hidden;
};

// The inner memo takes the outer name plus "Inner", and the HTML names are the same in upper case.
// In the markup the outer DIV carries position and size, while the TEXTAREA fills it with 100% and
// holds the classes.
TEST_F(MemoFixture, NamesSizeAndTheUntouchedMemo) {
  EXPECT_EQ(Memo->GetInnerMemo()->GetName(), "MEMO1Inner");
  EXPECT_EQ(Memo->GetJQHTMLName(), "MEMO1INNER");
  EXPECT_EQ(Memo->InputHTMLName(), "MEMO1INNER");
  EXPECT_EQ(Memo->GetIDJQuery(), R"($("#MEMO1INNER"))");
  EXPECT_EQ(Memo->GetWidth(), 185);
  EXPECT_EQ(Memo->GetHeight(), 90);
  EXPECT_EQ(Memo->GetResizeDirection(), jqrdNone);
  EXPECT_FALSE(Memo->GetInnerMemo()->GetHorizScrollBar());
  EXPECT_TRUE(Memo->GetInnerMemo()->GetVertScrollBar());
  EXPECT_EQ(Memo->GetStartEditingRegisterCallbackName(), "MEMO1.DoStartEditing");
  EXPECT_EQ(Memo->GetJQMemoExOptions()->GetPluginVersion(), "1.0");
  EXPECT_EQ(Element(),
            R"(<div style="position:absolute;left:0px;top:0px;width:185px;height:90px;" id="MEMO1">)"
            R"(<textarea name="MEMO1INNER" id="MEMO1INNER" )"
            R"(style="box-sizing:border-box;resize:none;overflow-y:auto;overflow-x:hidden;width:100%;height:100%;padding:0;" )"
            R"(class="vornik-textarea ui-widget ui-widget-content ui-corner-all"></textarea>)"
            "\r\n</div>");
  // Renaming keeps the text and follows with the inner memo.
  Memo->SetText("kept");
  // The text must survive because a rename also renames the inner memo, whose name the HTML name
  // and the jQuery selector are built from.
  Memo->SetName("MEMO2");
  EXPECT_EQ(Memo->GetJQHTMLName(), "MEMO2INNER");
  EXPECT_EQ(Memo->GetText(), "kept");
}

// A direction in which the user cannot resize gets a limit from the memo's own size, 185 by 90.
// Vertical resizing leaves the width fixed, so maxWidth:185 is written and minHeight is not;
// horizontal is the reverse; none writes both and both writes neither.
TEST_F(MemoFixture, TheLiteralByResizeDirection) {
  struct TCase {
    TIWZQJQResizeDirection Dir;
    const char* Literal;
  };
  const TCase cases[] = {
      {jqrdNone, "{displayRemaining:{use:false},maxWidth:185,minHeight:90,tabReplace:{use:false}}"},
      {jqrdBoth, "{displayRemaining:{use:false},tabReplace:{use:false}}"},
      {jqrdVertical, "{displayRemaining:{use:false},maxWidth:185,tabReplace:{use:false}}"},
      {jqrdHorizontal, "{displayRemaining:{use:false},minHeight:90,tabReplace:{use:false}}"},
  };
  for (const TCase& c : cases) {
    Memo->SetResizeDirection(c.Dir);
    // The direction also indexes the table of direction names, so a failing row tells which one it
    // was.
    EXPECT_EQ(Literal(), c.Literal) << IWZQJQResizeDirection[c.Dir];
  }
  // Limits of its own keep the memo's size out.
  Memo->SetResizeDirection(jqrdNone);
  // Each limit replaces the derived value on its own axis: maxWidth is 300 instead of 185, and
  // maxHeight:200 keeps minHeight:90 out altogether. The direction goes back to none first, as
  // that is the one where both derived limits would be written.
  Memo->GetJQMemoExOptions()->SetMaxWidth(300);
  Memo->GetJQMemoExOptions()->SetMaxHeight(200);
  EXPECT_EQ(Literal(), "{displayRemaining:{use:false},maxWidth:300,tabReplace:{use:false},maxHeight:200}");
}

TEST_F(MemoFixture, SubObjectsAndTheirDefaults) {
  TIWZQJQMemoExOptions* o = Memo->GetJQMemoExOptions();
  EXPECT_FALSE(o->GetTabReplacement()->GetUse());
  EXPECT_FALSE(o->GetDisplayRemaining()->GetUse());
  EXPECT_EQ(o->GetDisplayRemaining()->GetText(), "Remaining");
  EXPECT_EQ(o->GetDisplayToGo()->GetText(), "Required");
  EXPECT_EQ(o->GetPlaceHolder()->GetCss(), R"({"color":"gray"})");
  // The call leaves the value false here; the display has not been switched on at this point.
  o->GetDisplayRemaining()->SetRemoveOnClick(true);
  EXPECT_FALSE(o->GetDisplayRemaining()->GetRemoveOnClick());
  // Switched on, the remaining display writes its notice; off again, "use":false.
  o->GetDisplayRemaining()->SetUse(true);
  o->GetDisplayRemaining()->SetText("left");
  o->SetMaxLength(200);
  o->GetPlaceHolder()->SetUse(true);
  o->GetPlaceHolder()->SetText("Say \"why\" </script>");
  // Resizing both ways keeps maxWidth and minHeight out, so that the literal below shows just the
  // options set here.
  Memo->SetResizeDirection(jqrdBoth);
  // The switched-on display shows no "use" at all, just its notice, while the placeholder does
  // write use:true. The default texts were absent from the earlier literals; a text appears once
  // it is set. The slash in the closing script tag is escaped, because a browser would otherwise
  // end the script element in the middle of the string.
  EXPECT_EQ(Literal(),
            R"({displayRemaining:{notice:"left"},maxLength:200,tabReplace:{use:false},)"
            R"(placeholder:{use:true,text:"Say \"why\" <\/script>"}})");
  // Switching off does not drop the text: the notice stays in the literal beside use:false.
  o->GetDisplayRemaining()->SetUse(false);
  EXPECT_THAT(Literal(), HasSubstr(R"(displayRemaining:{use:false,notice:"left"})")) << Literal();
  // A reset puts both "use" flags back to off.
  o->GetTabReplacement()->SetUse(true);
  o->GetDisplayRemaining()->SetUse(true);
  // The reset reaches the sub-objects as well as the plain options: maxLength goes from 200 back
  // to -1, the value for no limit set.
  Memo->ResetJSonProps();
  EXPECT_FALSE(o->GetTabReplacement()->GetUse());
  EXPECT_FALSE(o->GetDisplayRemaining()->GetUse());
  EXPECT_EQ(o->GetMaxLength(), -1);
}

TEST_F(MemoFixture, TheFontMergesIntoCss) {
  TIWZQJQMemoExOptions* o = Memo->GetJQMemoExOptions();
  Memo->SetResizeDirection(jqrdBoth);
  o->SetCss(R"({"border":"1px solid red"})");
  // With the font disabled the css object holds just the border, which gives the baseline for the
  // merge that follows.
  Memo->GetIWFont()->SetEnabled(false);
  EXPECT_EQ(Literal(), R"({css:{border:"1px solid red"},displayRemaining:{use:false},tabReplace:{use:false}})");
  Memo->GetIWFont()->SetEnabled(true);
  Memo->GetIWFont()->SetName("Verdana");
  Memo->GetIWFont()->SetSize(12);
  const std::string withFont = Literal();
  // The font's entries come first and the developer's own css follows in the same object. Size 12
  // is written as "12pt".
  EXPECT_EQ(withFont,
            R"({css:{font-weight:"normal",font-family:"Verdana",font-style:"normal",font-size:"12pt",)"
            R"(border:"1px solid red"},displayRemaining:{use:false},tabReplace:{use:false}})");
  // Not rendered: no font.
  Memo->GetStyleRenderOptions()->SetRenderFont(false);
  EXPECT_THAT(Literal(), Not(HasSubstr("font-family")));
}

TEST_F(MemoFixture, InitialisationScript) {
  Memo->SetResizeDirection(jqrdBoth);
  // The class goes on the TEXTAREA's parent before the plugin starts, and both steps wait for the
  // document to be ready.
  EXPECT_EQ(Memo->GetRenderScript(),
            R"($(function(){$("#MEMO1INNER").parent().addClass("element-size-fix");)"
            R"($("#MEMO1INNER").supertextarea({displayRemaining:{use:false},tabReplace:{use:false}});});)");
  Memo->SetReadOnly(true);
  Memo->SetEnabled(false);
  TIWZQJQValidateOptions* v = Memo->GetJQValidateOptions();
  v->SetEnable(true);
  const std::string script = Memo->GetRenderScript();
  // The fixed order is widget, read-only state, label state, validation. A form that already has a
  // validator just gets this memo's rules added; otherwise validate() is called with full options.
  // The expected text stops where those options begin, as the rest is checked by fragment.
  const std::string head =
      R"($(function(){$("#MEMO1INNER").parent().addClass("element-size-fix");)"
      R"($("#MEMO1INNER").supertextarea({displayRemaining:{use:false},tabReplace:{use:false}});)"
      R"($("#MEMO1INNER").attr("readonly","true");$("label[for='MEMO1INNER']").addClass("ui-state-disabled");)"
      R"(var $zqform = $("#MEMO1INNER").closest("form").attr("class",")" + IWZQJQNoBorderCss + R"(");)"
      R"(if ($zqform.data("validator")) { $("#MEMO1INNER").rules("add",{}); } else { $zqform.validate({)";
  EXPECT_EQ(script.substr(0, head.size()), head) << script;
  EXPECT_THAT(script, HasSubstr(v->ValFormAndUpdateHiddenInput(true)));
  // The last three characters close the ready function, so nothing may be written behind the
  // validation.
  EXPECT_EQ(script.substr(script.size() - 3), "});");
  rtl::TStringList links;
  Memo->GetScriptLinks(&links);
  EXPECT_NE(links.IndexOf("jquery_ui/plugins/jquery.supertextarea.min.js"), -1);
  EXPECT_THAT(links.GetText(), HasSubstr("jquery.validate"));
}

TEST_F(MemoFixture, InitialisationScriptWhenDebugging) {
  // The switch must be on before the script is built. It changes the layout of the script and also
  // the file that is linked: the plain plugin instead of the .min one.
  ZQForceJavascriptDebug(true);
  Memo->SetResizeDirection(jqrdBoth);
  const std::string script = Memo->GetRenderScript();
  EXPECT_EQ(script,
            "$(function(){\r\n"
            R"($("#MEMO1INNER").parent().addClass("element-size-fix");$("#MEMO1INNER").supertextarea({)"
            "\r\n displayRemaining: {\r\n  use: false\r\n },\r\n tabReplace: {\r\n  use: false\r\n }\r\n});\r\n  });\r\n");
  rtl::TStringList links;
  Memo->GetScriptLinks(&links);
  EXPECT_NE(links.IndexOf("jquery_ui/plugins/jquery.supertextarea.js"), -1);
}

TEST_F(MemoFixture, TheStatesAndTheValidationStandOnTheirOwnLinesInDebugMode) {
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Memo->jsUpdateMemoEx(), "$(\"#MEMO1INNER\").data(\"supertextarea\").update();\r\n");
  Memo->SetReadOnly(true);
  Memo->SetEnabled(false);
  // The states follow the widget on a line of their own, indented; every
  // line of the validation ends with the line break.
  const std::string start =
      "$(function(){\r\n$(\"#MEMO1INNER\").parent().addClass(\"element-size-fix\");$(\"#MEMO1INNER\").supertextarea({"
      "\r\n displayRemaining: {\r\n  use: false\r\n },\r\n maxWidth: 185,\r\n minHeight: 90,\r\n tabReplace: {\r\n"
      "  use: false\r\n }\r\n});\r\n  $(\"#MEMO1INNER\").attr(\"readonly\",\"true\");"
      "$(\"label[for='MEMO1INNER']\").addClass(\"ui-state-disabled\");";
  EXPECT_EQ(Memo->GetRenderScript(), start + "});\r\n");
  Memo->GetJQValidateOptions()->SetEnable(true);
  // Validity travels in the field MEMO1INNER_ISVALID. Leaving a field runs valid(), which also
  // shows the messages; the block at the end runs checkForm(), which works out the validity at
  // start-up without showing any. Both store the result and mark the field as changed, so that it
  // is posted.
  EXPECT_EQ(Memo->GetRenderScript(),
            start +
                "var $zqform = $(\"#MEMO1INNER\").closest(\"form\").attr(\"class\",\"ui-widget\");\r\n"
                "if ($zqform.data(\"validator\")) { $(\"#MEMO1INNER\").rules(\"add\",{}); } else { $zqform.validate({\r\n"
                " onfocusout: function (element, event){var $el = $(\"#MEMO1INNER\").closest(\"form\"), isvalid;\r\n"
                "if ($el.length) {\r\n  isvalid = $el.valid();\r\n  $(\"input[name='MEMO1INNER_ISVALID']\").val(isvalid);\r\n"
                "  AddChangedControl('MEMO1INNER_ISVALID');\r\n}\r\n},\r\n"
                " invalidHandler: function (form, validator){ZQSetHiddenInputVal(\"MEMO1INNER_ISVALID\",false);},\r\n"
                " submitHandler: function (form){ZQSetHiddenInputVal(\"MEMO1INNER_ISVALID\",true);},\r\n"
                " errorClass: \"jquery-validation-error ui-state-error\"\r\n}); }\r\n"
                "var $el = $(\"#MEMO1INNER\").closest(\"form\"), isvalid;\r\nif ($el.length) {\r\n"
                "  isvalid = $el.validate().checkForm();\r\n  $(\"input[name='MEMO1INNER_ISVALID']\").val(isvalid);\r\n"
                "  AddChangedControl('MEMO1INNER_ISVALID');\r\n}\r\n\r\n});\r\n");
}

TEST_F(MemoFixture, AfterResizeScript) {
  struct TCase {
    TIWZQJQResizeDirection Dir;
    const char* Lines;
  };
  // The sizes are read from the container in the browser, not from the server's 185 by 90. None
  // and both refresh the two minimums; vertical refreshes just the width and horizontal just the
  // height.
  const TCase cases[] = {
      {jqrdNone,
       R"(  plgObj.setOption("minWidth",$container.width());  plgObj.setOption("minHeight",$container.height());)"},
      {jqrdBoth,
       R"(  plgObj.setOption("minWidth",$container.width());  plgObj.setOption("minHeight",$container.height());)"},
      {jqrdVertical, R"(  plgObj.setOption("minWidth",$container.width());)"},
      {jqrdHorizontal, R"(  plgObj.setOption("minHeight",$container.height());)"},
  };
  for (const TCase& c : cases) {
    Memo->SetResizeDirection(c.Dir);
    // The options are touched only if the plugin's object exists, since a resize may come before
    // the plugin has started. The holder is updated last, after the new limits are in place.
    EXPECT_EQ(Memo->GetAfterResizeScript(),
              std::string(R"(var $container = $("#MEMO1"),  $elem = $("#MEMO1INNER");)") +
                  R"(  plgObj = $elem.data("supertextarea");if (plgObj) {)" + c.Lines +
                  "  plgObj.updateHolderSize();}")
        << IWZQJQResizeDirection[c.Dir];
  }
  // The loop leaves the direction at horizontal, which would write minHeight; the memo's own
  // maxHeight is what removes that line here.
  Memo->GetJQMemoExOptions()->SetMaxWidth(100);
  Memo->GetJQMemoExOptions()->SetMaxHeight(100);
  EXPECT_THAT(Memo->GetAfterResizeScript(), Not(HasSubstr("setOption")));
}

TEST_F(MemoFixture, TextAreaTagTable) {
  // Each row changes a fresh memo and names the exact start tag expected. The lambdas reach Memo
  // through the fixture, so they use the memo that exists when they are called, not the one
  // present when the table was built.
  struct TCase {
    const char* Name;
    std::function<void()> Setup;
    const char* Tag;
  };
  const TCase cases[] = {
      {"vertical, upper case, z-index, background, memo style, access key, no tab stop",
       [&] {
         // The inner TEXTAREA is placed one above the given z-index, 4 becoming 5. The memo
         // style's own colour comes after the generated entries but before the overflow and size
         // entries, which therefore stay in force.
         Memo->SetResizeDirection(jqrdVertical);
         Memo->SetCharCase(zqccUpperCase);
         Memo->SetZIndex(4);
         Memo->SetBGColor(vcl::clRed);
         Memo->GetMemoStyle()->SetIWStyle("color:blue");
         Memo->SetHotKey('m');
         Memo->SetTabStop(false);
       },
       R"(<textarea name="MEMO1INNER" id="MEMO1INNER" )"
       R"(style="box-sizing:border-box;background:#ff0000;resize:vertical;text-transform:uppercase;z-index:5;color:blue;)"
       R"(overflow-y:auto;overflow-x:hidden;width:100%;height:100%;padding:0;" tabindex="-1" accesskey="m" )"
       R"(class="vornik-textarea ui-widget ui-widget-content ui-corner-all">)"},
      {"disabled, read-only, lower case, empty Css, both",
       [&] {
         // An empty Css removes the widget classes but not vornik-textarea, and the disabled class
         // is added behind it. The horizontal scroll bar brings white-space:pre, without which the
         // browser would wrap long lines and have nothing to scroll.
         Memo->SetEnabled(false);
         Memo->SetReadOnly(true);
         Memo->SetCharCase(zqccLowerCase);
         Memo->SetCss("");
         Memo->SetResizeDirection(jqrdBoth);
         Memo->GetInnerMemo()->SetHorizScrollBar(true);
       },
       R"(<textarea name="MEMO1INNER" id="MEMO1INNER" readonly disabled )"
       R"(style="box-sizing:border-box;resize:both;text-transform:lowercase;overflow-y:auto;overflow-x:auto;white-space:pre;)"
       R"(width:100%;height:100%;padding:0;" class="vornik-textarea ui-state-disabled">)"},
  };
  for (const TCase& c : cases) {
    // Starts every row from an untouched memo; otherwise the colour or z-index of the first row
    // would show up in the second. The framework's own TearDown then belongs to the last SetUp
    // made here.
    TearDown();
    SetUp();
    c.Setup();
    EXPECT_EQ(TextArea(), c.Tag) << c.Name;
  }
}

TEST_F(MemoFixture, AsyncCssElement) {
  // Renders the memo as a page would, so that what follows is a change to an existing element.
  Element();
  Callback(true);
  // Disabled: one item, the TEXTAREA's and its labels' class and its own switch.
  Memo->SetEnabled(false);
  EXPECT_EQ(Answer(), zqtest::kAnswerHead +
                          R"(<response><execute><![CDATA[$("#MEMO1INNER").addClass("ui-state-disabled");)"
                          R"($("label[for='MEMO1INNER']").addClass("ui-state-disabled");)"
                          R"($("#MEMO1INNER").attr("disabled",true);]]></execute></response>)");
  // Another change of the TEXTAREA while it is disabled: the refreshed
  // TEXTAREA's class list ends with the state class.
  Memo->SetBGColor(vcl::clRed);
  // Reading the answer above emptied the response, so this one holds just the colour change and
  // the refresh it causes.
  const std::string a = Answer();
  EXPECT_THAT(a, HasSubstr("<css><![CDATA[vornik-textarea ui-widget ui-widget-content ui-corner-all ui-state-disabled]]></css>"))
      << a;
}

TEST_F(MemoFixture, SettersDuringACallback) {
  Element();
  Callback(true);
  // Any option change starts the plugin again with the whole literal.
  Memo->GetJQMemoExOptions()->SetMaxLength(50);
  Memo->GetJQMemoExOptions()->GetPlaceHolder()->SetText("x");
  std::string a = Answer();
  const std::string update =
      R"($("#MEMO1INNER").supertextarea({"displayRemaining":{"use":false},"maxLength":50,"maxWidth":185,)"
      R"("minHeight":90,"tabReplace":{"use":false},"placeholder":{"text":"x"}});)";
  EXPECT_EQ(Count(a, update), 1) << a;
  // ReadOnly twice: one script with the last value.
  Memo->SetReadOnly(true);
  Memo->SetReadOnly(false);
  Memo->SetReadOnly(true);
  // The value sent is the boolean true, where the start-up script writes the string "true".
  a = Answer();
  EXPECT_EQ(Count(a, R"(.attr("readonly",)"), 1) << a;
  EXPECT_THAT(a, HasSubstr(R"($("#MEMO1INNER").attr("readonly",true);)")) << a;
  EXPECT_TRUE(Memo->GetReadOnly());
  Memo->SetResizeDirection(jqrdHorizontal);
  EXPECT_THAT(Answer(), HasSubstr(R"($("#MEMO1INNER").css("resize","horizontal");)"));
  // Disabling adds the state class to the TEXTAREA and to its labels; enabling must remove it from
  // both, or the label would stay grey beside a usable memo.
  Memo->SetEnabled(false);
  a = Answer();
  EXPECT_THAT(a, HasSubstr(R"($("#MEMO1INNER").addClass("ui-state-disabled");$("label[for='MEMO1INNER']").addClass("ui-state-disabled");)"))
      << a;
  Memo->SetEnabled(true);
  EXPECT_THAT(Answer(), HasSubstr(R"($("#MEMO1INNER").removeClass("ui-state-disabled");$("label[for='MEMO1INNER']").removeClass("ui-state-disabled");)"));
}

TEST_F(MemoFixture, TextSetInACallbackGoesAsALiteralAndTheMeasureFollows) {
  Element();
  Callback(true);
  // Holds what could end a literal or an element early: quotes, a line break and two closing tags.
  // In the answer the quotes and the line break are escaped and each "</" becomes "<\/", while the
  // opening script tag stays as it is.
  const std::string text = "a </textarea> \"b\"\r\n<script>x</script>";
  Memo->SetText(text);
  EXPECT_EQ(Memo->GetText(), text);
  // One item: the text as a string literal, then the plugin measures it.
  const std::string a = Answer();
  // The order matters: the plugin must start after val(), or it would measure the old text.
  EXPECT_EQ(a, zqtest::kAnswerHead +
                   R"(<response><execute><![CDATA[$("#MEMO1INNER").val("a <\/textarea> \"b\"\r\n<script>x<\/script>");)"
                   R"($("#MEMO1INNER").supertextarea({"displayRemaining":{"use":false},"maxWidth":185,"minHeight":90,)"
                   R"("tabReplace":{"use":false}});]]></execute></response>)");
  // The same text again sends nothing.
  Memo->SetText(text);
  EXPECT_THAT(Answer(), Not(HasSubstr("supertextarea")));
}

TEST_F(MemoFixture, ClearLinesOutsideACallbackGoesToTheSubmitList) {
  Memo->SetText("one\r\ntwo");
  Memo->ClearLines();
  EXPECT_EQ(Memo->GetText(), "");
  EXPECT_EQ(Memo->GetLines()->GetCount(), 0);
  // The fixture starts outside a callback, so there is no answer to write to and the script waits
  // in the submit list. It calls the plugin's update() instead of starting it again with the
  // literal. The assertion stops the test before a null list is used.
  TIWZQResponseList* submit = Memo->GetSubmitResponseScriptList();
  ASSERT_NE(submit, nullptr);
  EXPECT_THAT(submit->GetScript(), HasSubstr(R"($("#MEMO1INNER").data("supertextarea").update();)"))
      << submit->GetScript();
  EXPECT_EQ(Memo->jsUpdateMemoEx(), R"($("#MEMO1INNER").data("supertextarea").update();)");
}

TEST_F(MemoFixture, DesignViewShowsATextAreaWithTheLines) {
  Memo->SetDesigning(true);
  Memo->Loaded();
  Memo->SetBounds(10, 10, 200, 100);
  rtl::TStringList lines;
  lines.Add("one <b>");
  lines.Add("two & \"three\"");
  Memo->SetLines(&lines);
  // The size in the style is the bounds less 2 px each way, 200 by 100 giving 198 by 98. The lines
  // are joined by a break with none after the last, and their special characters are escaped.
  EXPECT_EQ(Memo->RenderDesignHTML(nullptr)->Render(),
            "<div ID=\"MEMO1\"><textarea class=\"ui-widget ui-widget-content ui-corner-all\" "
            "style=\"padding:0;width:198px; height:98px;\">one &lt;b&gt;\r\ntwo &amp; &quot;three&quot;"
            "</textarea></div>");
  // A colour goes on the text area; the older design browser draws the border inside the box.
  Memo->SetBGColor(vcl::clRed);
  {
    // The block ends the scope object's life right after this check. Here 4 px come off the width
    // and 5 off the height: 196 by 95.
    zqtest::TDesignBrowserScope olderBrowser(Memo, 1);
    EXPECT_THAT(Memo->RenderDesignHTML(nullptr)->Render(),
                HasSubstr("style=\"padding:0;width:196px; height:95px;background:#ff0000;\""));
  }
  // Only the memo's own inner memo may sit inside it.
  std::string message;
  bool ask = false;
  EXPECT_TRUE(Memo->AcceptDesignTimeControlWithin(Memo->GetInnerMemo(), message, ask));
  EXPECT_FALSE(Memo->AcceptDesignTimeControlWithin(Form, message, ask));
}

TEST_F(MemoFixture, AsyncEventsAreTheInnerMemosAndSelectionPostsToo) {
  std::string seen;
  Memo->SetOnAsyncSelect(iw::TIWAsyncEvent([&](rtl::TObject*, rtl::TStringList*) { seen += "select;"; }));
  Memo->SetOnAsyncKeyUp(iw::TIWAsyncEvent([&](rtl::TObject*, rtl::TStringList*) { seen += "keyup;"; }));
  // The outer memo keeps no handler of its own: what is set on it is found on the inner memo, and
  // an event without a handler writes no attribute.
  EXPECT_TRUE(Memo->GetInnerMemo()->GetOnAsyncSelect());
  EXPECT_TRUE(Memo->GetOnAsyncKeyUp());
  EXPECT_FALSE(Memo->GetOnAsyncChange());
  const std::string area = TextArea();
  // The memo is marked as changed before the event is sent, so that its current text goes along
  // with the request. The quotes are escaped since the script sits inside an attribute.
  EXPECT_THAT(area, HasSubstr("onselect=\"AddChangedControl(&quot;MEMO1INNER&quot;);executeAjaxEvent(&quot;&quot;,null,"
                              "&quot;MEMO1INNER.DoOnAsyncSelect&quot;,true,null,true);\""));
  EXPECT_THAT(area, HasSubstr("onkeyup="));
  EXPECT_THAT(area, Not(HasSubstr("onchange=")));
  // The callback is registered under the form's HTML name, the inner memo's name and the event.
  // Running it must call the select handler and leave the key-up handler alone.
  iw::TIWCallback* select = Session->GetCallBacks().Find(Form->get_HTMLName() + ".MEMO1INNER.DoOnAsyncSelect");
  ASSERT_NE(select, nullptr);
  select->Execute(nullptr);
  EXPECT_EQ(seen, "select;");
}

TEST_F(MemoFixture, PostedValues) {
  // Goes in through the inner memo, the way a posted value arrives, and must be visible in the
  // outer memo's text and lines.
  Memo->GetInnerMemo()->SetValue("typed\r\nlines");
  EXPECT_EQ(Memo->GetText(), "typed\r\nlines");
  EXPECT_EQ(Memo->GetLines()->GetCount(), 2);
  TIWZQJQValidateOptions* v = Memo->GetJQValidateOptions();
  rtl::TStringList names;
  Memo->GetInputControlNames(&names);
  EXPECT_EQ(names.IndexOf("MEMO1INNER_ISVALID"), -1);
  // The validity field is listed as an input name just while validation is enabled.
  v->SetEnable(true);
  names.Clear();
  Memo->GetInputControlNames(&names);
  EXPECT_NE(names.IndexOf("MEMO1INNER_ISVALID"), -1);
  struct TCase {
    const char* Name;
    const char* Value;
    bool Valid;
  };
  // The rows build on each other, so their order counts. "maybe" and the empty value leave the
  // false from the first row, and "<x>" leaves the true from the row before it. The lower-case
  // name is not taken: "true" under it changes nothing, while "True" under the exact name does.
  const TCase cases[] = {
      {"MEMO1INNER_ISVALID", "false", false}, {"MEMO1INNER_ISVALID", "maybe", false},
      {"MEMO1INNER_ISVALID", "", false},      {"memo1inner_isvalid", "true", false},
      {"MEMO1INNER_ISVALID", "True", true},   {"MEMO1INNER_ISVALID", "<x>", true},
  };
  for (const TCase& c : cases) {
    Memo->SetValueByName(c.Name, c.Value);
    EXPECT_EQ(v->GetIsValid(), c.Valid) << c.Name << "=" << c.Value;
  }
}

// The plain memo is a single control without an inner one to ask, so the test renders it through
// Element(memo) and leaves MEMO1 aside.
TEST_F(MemoFixture, PlainMemoAccessKeySizeAndClass) {
  auto* memo = rtl::Create<TIWZQJQMemo>(Form);
  memo->SetName("PM");
  memo->SetParent(Form);
  EXPECT_EQ(memo->GetWidth(), 185);
  EXPECT_EQ(memo->GetHeight(), 90);
  EXPECT_EQ(memo->GetCss(), IWZQJQControlCss);
  EXPECT_FALSE(memo->GetStyleRenderOptions()->GetRenderFont());
  memo->SetHotKey('k');
  memo->SetText("x");
  const std::string html = Element(memo);
  EXPECT_THAT(html, HasSubstr(R"(accesskey="k")")) << html;
  // Zero means no access key, and the attribute disappears rather than being written empty.
  memo->SetHotKey(0);
  EXPECT_THAT(Element(memo), Not(HasSubstr("accesskey")));
}

}  // namespace zqtest_memo
