// The toolbar: its markup with and without its own push button, the
// start-up script and the buttons' click bindings, the click function's
// hide script, the icons, hints and pictures changed during a callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/basic/IWZQJQToolBar.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/vcl/Graphics.h"
#include "platform/web/IWRenderContext.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_toolbar {

using namespace zq;

// Checks a toolbar control by comparing the text it produces with literals: its HTML, its start-up
// script and the statements it sends during a callback. The fixture puts one bar, TB1, on the form
// and leaves it without buttons. A test adds buttons through Add, then reads the markup with Tag,
// the script from the bar itself, or the result of a change with During and Page, which come from
// the base fixture. Element ids follow from the component name in upper case and the button's
// position, so the literals depend on the names given here and on the order of the Add calls.
class ToolBarFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  // The base set-up has to run first, because the bar is created with the inherited Form and
  // placed on it.
  void SetUp() override {
    TFormFixture::SetUp();
    Bar = rtl::Create<TIWZQJQToolBar>(Form);
    // The name is the root of the ids the tests look for: TB1_JQ for the push button, TB1_BUTTONS
    // for the holder, TB1_0 for the first button.
    Bar->SetName("TB1");
    Bar->SetParent(Form);
  }
  TIWZQJQToolBarOptions* Opts() { return Bar->GetJQToolBarOptions(); }
  // Appends a button, so the first call gives index 0 and the next index 1. An empty hint leaves
  // the title attribute out of the markup. The bar's collection holds the button and the caller
  // only borrows the pointer.
  TIWZQJQToolBarButton* Add(const std::string& AHint = "") {
    TIWZQJQToolBarButton* b = Bar->GetJQToolBarButtons()->Add();
    b->SetHint(AHint);
    return b;
  }
  // Renders the bar in a new page context on each call, so a test can change a property and render
  // again. A null tag becomes an empty string, which lets a test compare a bar that renders
  // nothing with "".
  std::string Tag() {
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext ctx(Bar, nullptr, &page);
    iw::TIWHTMLTagPtr t = Bar->GetHtmlTag(ctx);
    return t ? t->Render() : std::string();
  }
  /// An edit-like control of the form the bar can attach to.
  TIWZQJQToolBar* Other() {
    // It is a second toolbar, used only for its id: the name Edit1 gives EDIT1_JQ in the
    // selectors. The name is fixed, so a test should call this once.
    auto* other = rtl::Create<TIWZQJQToolBar>(Form);
    other->SetName("Edit1");
    other->SetParent(Form);
    return other;
  }

  TIWZQJQToolBar* Bar = nullptr;
};

class THandlers : public rtl::TObject {
 public:
  // Ignores the sender and the parameters; the count alone tells whether the request reached the
  // handler.
  void Click(rtl::TObject*, rtl::TStrings*) { ++Clicks; }
  int Clicks = 0;
};

// ---------------------------------------------------------------------------
// Markup and start-up script
// ---------------------------------------------------------------------------

TEST_F(ToolBarFixture, OwnPushButtonHoldsTheBarAndTheButtonsHolder) {
  // One button has a hint and a Bootstrap icon, the other no hint and a jQuery UI icon, so a
  // single literal covers the title being present and absent as well as both class forms.
  Add("Bold")->GetIcon()->SetIcon("icon-bold");
  Add()->SetUIIcon("ui-icon-gear");
  const std::string tag = Tag();
  EXPECT_THAT(tag, HasSubstr(R"~(id="TB1_JQ")~")) << tag;
  EXPECT_THAT(tag, HasSubstr(R"~(<div id="TB1_BUTTONS"><a href="javascript:void(0)" id="TB1_0" title="Bold"><i class="bs-icon icon-bold"></i></a>)~"
                             R"~(<a href="javascript:void(0)" id="TB1_1"><i class="ui-icon ui-icon-gear"></i></a></div>)~"))
      << tag;
  // Attached to nothing, the bar makes its own push button with button() and then opens the
  // toolbar on that same element.
  const std::string script = Bar->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"~($("#TB1_JQ").button()~")) << script;
  EXPECT_THAT(script, HasSubstr(R"~($(function(){$("#TB1_JQ").toolbar({content:"#TB1_BUTTONS"});});)~")) << script;
  EXPECT_EQ(Bar->GetButtonsContainerID(), "TB1_BUTTONS");
  // Nothing has set a size, so these are the defaults.
  EXPECT_EQ(Bar->GetWidth(), 75);
  EXPECT_EQ(Bar->GetHeight(), 21);
}

TEST_F(ToolBarFixture, OptionLiteral) {
  Opts()->SetPosition(jqtbpBottom);
  Opts()->SetHideOnClick(true);
  Opts()->SetUseUITheme(true);
  Opts()->SetHideOnButtonClick(true);  // the server's
  const std::string literal = Opts()->GetJSon()->AsJSon(false, true, false);
  EXPECT_THAT(literal, HasSubstr(R"~(position:"bottom")~"));
  EXPECT_THAT(literal, HasSubstr("hideOnClick:true"));
  EXPECT_THAT(literal, HasSubstr("useUITheme:true"));
  // The test never sets content; it follows from the bar's name and has to match the id of the
  // buttons' holder in the markup.
  EXPECT_THAT(literal, HasSubstr(R"~(content:"#TB1_BUTTONS")~"));
  EXPECT_THAT(literal, Not(HasSubstr("hideOnButtonClick")));
  EXPECT_THAT(literal, Not(HasSubstr("Control")));
}

TEST_F(ToolBarFixture, ControlWinsOverAttachToAndRendersNoPushButton) {
  TIWZQJQToolBar* edit = Other();
  Add("B");
  // The selector takes the given id as it stands, without the _JQ suffix that a control's own id
  // gets two checks below.
  Bar->AttachTo("SOMEDIV");
  EXPECT_EQ(Bar->GetToolBarCustomSelector(), R"~($("#SOMEDIV"))~");
  // SOMEDIV is still set at this point, so the next check shows that the control takes precedence
  // and not merely that it works alone.
  Opts()->SetControl(edit);
  EXPECT_EQ(Bar->GetToolBarCustomSelector(), R"~($("#EDIT1_JQ"))~");
  // Full equality matters here: it proves that no TB1_JQ element is rendered next to the holder,
  // and the script below likewise has no button() call.
  EXPECT_EQ(Tag(), R"~(<div id="TB1_BUTTONS"><a href="javascript:void(0)" id="TB1_0" title="B"><i></i></a></div>)~");
  EXPECT_EQ(Bar->GetRenderScript(), R"~($(function(){$("#EDIT1_JQ").toolbar({content:"#TB1_BUTTONS"});});)~");
  EXPECT_EQ(Bar->jsShow(), R"~($("#EDIT1_JQ").toolbar("show");)~");
  // At design time an attached bar gives neither markup nor script.
  Bar->SetDesigning(true);
  EXPECT_EQ(Tag(), "");
  EXPECT_EQ(Bar->GetRenderScript(), "");
  Bar->SetDesigning(false);
  // Freed, the control lets the bar go back to its own button.
  edit->Free();
  // The option must not keep a pointer to the freed control. With it cleared, the selector falls
  // to the AttachTo target, which was never removed.
  EXPECT_EQ(Opts()->GetControl(), nullptr);
  EXPECT_EQ(Bar->GetToolBarCustomSelector(), R"~($("#SOMEDIV"))~");
}

TEST_F(ToolBarFixture, PictureShowsAsTheBackgroundOfItsIconSixteenSquare) {
  // The address holds both kinds of quote and a closing bracket, characters that could end the
  // url() or the style attribute too early.
  TIWZQJQToolBarButton* b = Add();
  b->GetPicture()->SetUrl("img/a'b\").png");
  int w = 0, h = 0;
  // With only an address there is no graphic to measure, so the size is 16 by 16.
  b->GetPictureSize(w, h);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 16);
  // Two escapes are applied in turn. The double quote first gets a backslash for the CSS string,
  // then the whole value is escaped for the HTML attribute, giving \&quot; inside and &#39; for
  // the single quote. The relative address also gains a leading slash.
  EXPECT_THAT(Tag(), HasSubstr(R"~(<i style="background-image:url(&quot;/img/a&#39;b\&quot;).png&quot;);width:16px;height:16px;"></i>)~"));
  EXPECT_EQ(b->GetClass(), "");
}

TEST_F(ToolBarFixture, PictureWithAGraphicTakesItsSize) {
  TIWZQJQToolBarButton* b = Add();
  vcl::TBitmap bmp(24, 20, vcl::pf24bit);
  // A loaded graphic overrides the 16 by 16 default, so both numbers come from the 24 by 20
  // bitmap.
  b->GetPicture()->SetGraphic(&bmp);
  int w = 0, h = 0;
  b->GetPictureSize(w, h);
  EXPECT_EQ(w, 24);
  EXPECT_EQ(h, 20);
}

TEST_F(ToolBarFixture, IconKindsExcludeOneAnother) {
  TIWZQJQToolBarButton* b = Add();
  b->GetPicture()->SetUrl("img/a.png");
  b->GetIcon()->SetWhite(true);
  // Setting one kind clears the others: the picture is gone at once, and the white flag set a line
  // earlier no longer shows when a Bootstrap icon is set below.
  b->SetUIIcon("ui-icon-gear");
  EXPECT_EQ(b->PictureIfAny(), nullptr);
  EXPECT_EQ(b->GetClass(), "ui-icon ui-icon-gear");
  b->GetIcon()->SetIcon("icon-bold");
  EXPECT_EQ(b->GetUIIcon(), "");
  EXPECT_FALSE(b->GetIcon()->GetWhite());
  EXPECT_EQ(b->GetClass(), "bs-icon icon-bold");
  b->GetIcon()->SetWhite(true);
  EXPECT_EQ(b->GetClass(), "bs-icon bs-icon-white icon-bold");
  // Loading a form file: every kind is taken as stored.
  Bar->SetStateFlag(rtl::csLoading, true);
  // While the loading flag is set the setters clear nothing, since the order of properties in a
  // stored form must not decide which survive. All three kinds are then present together, and the
  // class is empty because the picture comes first and is drawn through the style.
  b->GetPicture()->SetUrl("img/b.png");
  b->SetUIIcon("ui-icon-star");
  Bar->SetStateFlag(rtl::csLoading, false);
  EXPECT_EQ(b->GetUIIcon(), "ui-icon-star");
  EXPECT_EQ(b->GetIcon()->GetIcon(), "icon-bold");
  ASSERT_NE(b->PictureIfAny(), nullptr);
  EXPECT_EQ(b->GetClass(), "");
}

// ---------------------------------------------------------------------------
// Click bindings and the click function
// ---------------------------------------------------------------------------

TEST_F(ToolBarFixture, OnlyButtonsWithAHandlerAreBoundUnlessTheBarHidesAfterClicks) {
  // Button 0 has no handler and button 1 has a script, so the bindings differ until the option is
  // switched on.
  Add("A");
  TIWZQJQToolBarButton* b = Add("B");
  b->GetOnClick()->SetScript("function(event){ window.x = 1; }");
  std::string script = Bar->GetRenderScript();
  EXPECT_THAT(script, Not(HasSubstr(R"~($("#TB1_0").on()~"))) << script;
  EXPECT_THAT(script, HasSubstr(R"~($("#TB1_1").on("click", function(event){ window.x = 1; } );)~")) << script;
  Opts()->SetHideOnButtonClick(true);
  script = Bar->GetRenderScript();
  // With the option on, button 0 needs a binding too, and its function holds nothing but the hide
  // call. Button 1 keeps its own code and hides the bar after it.
  EXPECT_THAT(script, HasSubstr(R"~($("#TB1_0").on("click", function(event){$("#TB1_JQ").toolbar("hide");} );)~")) << script;
  EXPECT_THAT(script, HasSubstr(R"~($("#TB1_1").on("click", function(event){ window.x = 1; $("#TB1_JQ").toolbar("hide");} );)~"))
      << script;
}

TEST_F(ToolBarFixture, ClickFunctionCutsTheHandlerAndAddsTheHideScript) {
  TIWZQJQToolBarButton* b = Add();
  const std::string hide = R"~($("#TB1_JQ").toolbar("hide");)~";
  // The hide call goes in before the last closing brace, and whatever follows that brace, such as
  // "// end", is dropped. If the brace is missing, one is added: "function(event){ a();" ends in
  // the hide call and "}". Text that is not a function, like "a();", stays unchanged even with the
  // option on.
  struct Case {
    const char* Script;
    bool HideOnButtonClick;
    std::string Expected;
  } cases[] = {
      {"", false, ""},
      {"", true, "function(event){" + hide + "}"},
      {"function(event){ a(); }", false, "function(event){ a(); }"},
      {"function(event){ a(); }", true, "function(event){ a(); " + hide + "}"},
      {"function(event){ a(); } // end", true, "function(event){ a(); " + hide + "}"},
      {"function(event){ if (x) { a(); } }", true, "function(event){ if (x) { a(); } " + hide + "}"},
      {"function(event){ a();", true, "function(event){ a();" + hide + "}"},
      {"a();", true, "a();"},
  };
  for (const Case& c : cases) {
    // All rows use the same button, so each pass sets both the script and the option and nothing
    // carries over from the row before.
    b->GetOnClick()->SetScript(c.Script);
    Opts()->SetHideOnButtonClick(c.HideOnButtonClick);
    EXPECT_EQ(b->GetOnClick()->GetScriptToExecute(), c.Expected) << c.Script << " / " << c.HideOnButtonClick;
  }
}

TEST_F(ToolBarFixture, ServerHandlerIsReachedByTheButtonsPath) {
  Add("A");
  TIWZQJQToolBarButton* b = Add("B");
  THandlers h;
  // The handler goes on the second button, so the path must carry index 1; an index fixed at 0
  // would fail.
  b->GetOnClick()->SetOnEvent(TIWZQEvent(&h, &THandlers::Click));
  const std::string script = Bar->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"~(var url = "&ajaxevent=JQToolBarButtons.Items[1].OnClick";)~")) << script;
  EXPECT_THAT(script, HasSubstr(R"~(executeAjaxEvent(url,TB1IWCL,"TB1.DoAjaxRequest",true,null,true);)~")) << script;
  rtl::TStringList params;
  // This repeats the path the script puts in its url, so the request takes the same way back to
  // the handler as a browser's would.
  params.Add("ajaxevent=JQToolBarButtons.Items[1].OnClick");
  Bar->DoAjaxRequest(&params);
  EXPECT_EQ(h.Clicks, 1);
}

// ---------------------------------------------------------------------------
// Server actions and changes during a callback
// ---------------------------------------------------------------------------

TEST_F(ToolBarFixture, ShowAndHideGoToTheAnswerOrTheNextRender) {
  Add("A");
  EXPECT_EQ(Bar->jsShow(), R"~($("#TB1_JQ").toolbar("show");)~");
  EXPECT_EQ(Bar->jsHide(), R"~($("#TB1_JQ").toolbar("hide");)~");
  EXPECT_THAT(During([&] { Bar->Show(); }), HasSubstr(R"~(<![CDATA[$("#TB1_JQ").toolbar("show");]]>)~"));
  // The target is read when the action runs, so after AttachTo the hide call names PANEL1.
  // Clearing the name below returns the bar to its own button.
  Bar->AttachTo("PANEL1");
  EXPECT_THAT(During([&] { Bar->Hide(); }), HasSubstr(R"~(<![CDATA[$("#PANEL1").toolbar("hide");]]>)~"));
  Bar->AttachTo("");
  // Called outside a callback, the action waits and comes out with the next page.
  Bar->Show();
  EXPECT_THAT(Page(), HasSubstr(R"~($("#TB1_JQ").toolbar("show");)~"));
}

TEST_F(ToolBarFixture, HintGoesInAsAStringAndTheSameHintQueuesNothing) {
  TIWZQJQToolBarButton* b = Add("Bold");
  const std::string answer = During([&] { b->SetHint("Say \"hi\"</script>"); });
  // The hint becomes a script string: quotes get a backslash, and "</" is written "<\/" so that
  // the text cannot close a script element.
  EXPECT_THAT(answer, HasSubstr(R"~(<![CDATA[$("#TB1_0").attr("title","Say \"hi\"<\/script>");]]>)~")) << answer;
  EXPECT_THAT(During([&] { b->SetHint("Say \"hi\"</script>"); }), Not(HasSubstr("title"))) << answer;
  // The property keeps the raw text, so the markup applies its own HTML escaping rather than
  // repeating the script's.
  EXPECT_THAT(Tag(), HasSubstr(R"~(title="Say &quot;hi&quot;&lt;/script&gt;")~"));
}

TEST_F(ToolBarFixture, UIIconDuringACallbackDropsThePictureAndRedrawsTheIcon) {
  TIWZQJQToolBarButton* b = Add();
  b->GetPicture()->SetUrl("img/a.png");
  // The style has to be emptied along with the new class, or the old picture's background would
  // stay behind the icon. Setting the same icon again sends nothing.
  const std::string answer = During([&] { b->SetUIIcon("ui-icon-star"); });
  EXPECT_THAT(answer, HasSubstr(R"~(<![CDATA[$("#TB1_0 i").attr("class","ui-icon ui-icon-star").attr("style","");]]>)~"))
      << answer;
  EXPECT_EQ(b->PictureIfAny(), nullptr);
  EXPECT_THAT(During([&] { b->SetUIIcon("ui-icon-star"); }), Not(HasSubstr("TB1_0 i")));
  EXPECT_THAT(During([&] { b->GetIcon()->SetIcon("icon-italic"); }),
              HasSubstr(R"~($("#TB1_0 i").attr("class","bs-icon icon-italic").attr("style","");)~"));
}

TEST_F(ToolBarFixture, PictureChangeRewritesTheBackgroundOfTheIcon) {
  TIWZQJQToolBarButton* b = Add();
  b->SetUIIcon("ui-icon-star");
  const std::string answer = During([&] { b->GetPicture()->SetUrl("img/new.png"); });
  // The reverse of an icon change: the class is emptied and the style carries the picture. Here
  // the value is a script string, so its quotes are escaped with backslashes and not as HTML
  // entities.
  EXPECT_THAT(answer, HasSubstr(R"~($("#TB1_0 i").attr("class","").attr("style","background-image:url(\"\/img\/new.png\");width:16px;height:16px;");)~"))
      << answer;
  // Outside a callback the change has no answer to go to.
  EXPECT_THROW(b->AjaxPictureChanged(b->GetPicture()), EIWZQJQuery);
}

TEST_F(ToolBarFixture, ResetDeletesTheButtonsAndTheOptions) {
  Add("A");
  Opts()->SetHideOnButtonClick(true);
  // The control is a reference to another component, so a reset has to clear it as well as the
  // plain values.
  Opts()->SetControl(Other());
  Bar->ResetJSonProps();
  EXPECT_EQ(Bar->GetJQToolBarButtons()->GetCount(), 0);
  EXPECT_FALSE(Opts()->GetHideOnButtonClick());
  EXPECT_EQ(Opts()->GetControl(), nullptr);
}

TEST_F(ToolBarFixture, PageLinksTheScriptAndBothSheets) {
  Add("A")->GetIcon()->SetIcon("icon-bold");
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("jqtoolbar/jquery.toolbar.min.js"));
  EXPECT_THAT(page, HasSubstr("jqtoolbar/jquery.toolbars.min.css"));
  EXPECT_THAT(page, HasSubstr("bootstrap/bootstrap-icons.min.css"));
}

TEST_F(ToolBarFixture, ButtonsCopyEveryPublishedProperty) {
  TIWZQJQToolBarButton* a = Add("A");
  a->GetIcon()->SetIcon("icon-bold");
  a->GetOnClick()->SetScript("function(event){ b(); }");
  TIWZQJQToolBarButton* b = Add();
  // Hint, icon and script are copied, but the unique name is not: b is still the second button and
  // stays TB1_1.
  b->Assign(a);
  EXPECT_EQ(b->GetHint(), "A");
  EXPECT_EQ(b->GetIcon()->GetIcon(), "icon-bold");
  EXPECT_EQ(b->GetOnClick()->GetScript(), "function(event){ b(); }");
  EXPECT_EQ(b->GetUniqueName(), "TB1_1");
}

TEST_F(ToolBarFixture, IconOutsideAButtonRaisesInvalidCast) {
  // The icon is made with no owner, so the setter finds no button to work on and raises instead of
  // storing the value quietly.
  TIWZQJQToolBarBootstrapIcon loose(nullptr);
  EXPECT_THROW(loose.SetIcon("icon-bold"), rtl::EInvalidCast);
}

}  // namespace zqtest_toolbar
