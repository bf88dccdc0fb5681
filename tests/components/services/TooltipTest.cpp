// Tooltips: the start-up script for InnerHtml, the children's markup, the
// auto hint and the per-target event; selectors and controls as targets;
// the option operations; the theme folder; events of the render-time copies
// reaching the handlers of JQTooltipOptions; a target whose control is freed
// first; a deleted target taking its bubble with it.
#include <gmock/gmock.h>

#include <string>

#include "components/services/IWZQJQTooltip.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/web/IWControls.h"
#include "tests/components/services/MessageTestSupport.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

// A tooltip without targets and an edit with a hint containing markup. Tests add their own
// targets, and the hint matters just where auto hint is on.
class TooltipTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    Tip = rtl::Create<TIWZQJQTooltip>(Form);
    Tip->SetName("Tip1");
    Tip->SetParent(Form);
    Edit = rtl::Create<iw::TIWEdit>(Form);
    Edit->SetName("Edit1");
    Edit->SetParent(Form);
    Edit->SetHint("Your <b>name</b>");
  }
  TIWZQJQTooltipOptions* Opts() { return Tip->GetJQTooltipOptions(); }
  /// The theme folder as the literal writes it.
  static std::string Theme() { return R"(themePath:"\/css\/jquerybubblepopup-theme\/")"; }
  // Serves as the OnGetTooltipOptions handler. It writes into the options it is handed for one
  // target, using the target's text, so the output shows which target each call was made for.
  void Adjust(TIWZQJQCustomTooltip*, TIWZQJQTooltipControl* AControl, TIWZQJQTooltipOptions* AOptions) {
    AOptions->SetInnerHtml("for " + AControl->GetTargetText());
    AOptions->SetPosition(tpRight);
  }
  TIWZQJQTooltip* Tip = nullptr;
  iw::TIWEdit* Edit = nullptr;
};

TEST_F(TooltipTest, InnerHtmlWithoutTargetsIsTheReadyWrapperOnly) {
  Opts()->SetInnerHtml("Hello");
  // Without a target there is no element to attach the HTML to, yet the ready wrapper is still
  // written, with an empty body.
  EXPECT_EQ(Tip->GetRenderScript(), "$(document).ready(function(){});");
  EXPECT_EQ(Tip->GetPluginVersion(), "3.0");
}

TEST_F(TooltipTest, TargetsBySelectorAndControl) {
  Opts()->SetInnerHtml("Hi \"there\"");
  // The selector is given as a bare id and gets its "#" in the script. Both this target and the
  // next one lead to $("#EDIT1"), hence two identical calls in the expected script.
  Tip->GetJQTooltipControls()->Add()->SetSelectors("EDIT1");
  Tip->GetJQTooltipControls()->Add()->SetControl(Edit);
  Tip->GetJQTooltipControls()->Add();  // neither: no bubble, no error
  // In this start-up literal the keys are unquoted, while OptionsArgument quotes them. The theme
  // folder appears although no test line set it.
  const std::string literal = "{innerHtml:\"Hi \\\"there\\\"\"," + Theme() + "}";
  EXPECT_EQ(Tip->GetRenderScript(), "$(document).ready(function(){$(\"#EDIT1\").CreateBubblePopup(" + literal +
                                        ");$(\"#EDIT1\").CreateBubblePopup(" + literal + ");});");
}

// A target's selectors reach the start-up script as a string literal,
// whatever they hold.
TEST_F(TooltipTest, ASelectorStaysALiteralInTheStartUpScript) {
  Opts()->SetInnerHtml("x");
  // The quote in the selector is escaped and "</" is broken up, while the closing parenthesis and
  // the single quote need no change inside a double-quoted string.
  Tip->GetJQTooltipControls()->Add()->SetSelectors("a\")</script>'");
  EXPECT_EQ(Tip->GetRenderScript(),
            R"($(document).ready(function(){$("#a\")<\/script>'").CreateBubblePopup({innerHtml:"x",)" + Theme() + "});});");
}

TEST_F(TooltipTest, SelectorsAndControlClearEachOther) {
  TIWZQJQTooltipControl* t = Tip->GetJQTooltipControls()->Add();
  t->SetControl(Edit);
  // Setting a selector drops the control, and setting the control below drops the selector, so a
  // target has one source for its element.
  t->SetSelectors("X");
  EXPECT_EQ(t->GetControl(), nullptr);
  t->SetControl(Edit);
  EXPECT_EQ(t->GetSelectors(), "");
  // An empty selector is no choice, so it leaves the control in place. Without this exception,
  // clearing an already empty property would lose the target.
  t->SetSelectors("");
  EXPECT_EQ(t->GetControl(), Edit);
}

TEST_F(TooltipTest, AutoHintShowsEachControlsHint) {
  Tip->SetJQTooltipAutoHint(true);
  Tip->GetJQTooltipControls()->Add()->SetControl(Edit);
  // This target has no control to take a hint from, so its bubble is created with an empty
  // innerHtml instead of being skipped.
  Tip->GetJQTooltipControls()->Add()->SetSelectors("OTHER");
  // A child is added to show that auto hint wins over the children's markup: the positioned
  // wrapper checked for below must not appear.
  auto* child = rtl::Create<iw::TIWLabel>(Form);
  child->SetName("Inside");
  child->SetParent(Tip);
  const std::string page = Page();
  // The hint goes in as HTML: its tags are kept, and just the slash of the closing tag is escaped
  // for the script.
  EXPECT_THAT(page, HasSubstr(R"($("#EDIT1").CreateBubblePopup({innerHtml:"Your <b>name<\/b>",)" + Theme() + "});"));
  EXPECT_THAT(page, HasSubstr(R"($("#OTHER").CreateBubblePopup({innerHtml:"",)" + Theme() + "});"));
  EXPECT_THAT(page, Not(HasSubstr("position:relative")));
}

TEST_F(TooltipTest, ChildrenBecomeTheBubble) {
  auto* child = rtl::Create<iw::TIWLabel>(Form);
  child->SetName("Inside");
  child->SetCaption("Child label");
  // Being parented to the tooltip is what makes the label bubble content; no InnerHtml is set in
  // this test.
  child->SetParent(Tip);
  Tip->GetJQTooltipControls()->Add()->SetControl(Edit);
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr(R"($("#EDIT1").CreateBubblePopup({innerHtml:")"));
  // The child is rendered inside a wrapper with a fixed size and relative position, which gives
  // absolutely placed children something to be placed against.
  EXPECT_THAT(page, HasSubstr("width:150px;height:21px;position:relative;"));
  EXPECT_THAT(page, HasSubstr("Child label"));
  // The tooltip's own element on the page stays empty.
  EXPECT_EQ(Count(page, "Child label"), 1);
}

TEST_F(TooltipTest, PerTargetOptionsComeFromTheEvent) {
  // Auto hint is on so that the test can show the order: the hint is not in the page in the end,
  // because the handler's InnerHtml replaces it.
  Tip->SetJQTooltipAutoHint(true);
  Tip->SetOnGetTooltipOptions(TIWZQJQTooltipEvent(this, &TooltipTest::Adjust));
  Tip->GetJQTooltipControls()->Add()->SetControl(Edit);
  // A target given by selector goes through the event as well; its text is the selector itself,
  // giving "for B".
  Tip->GetJQTooltipControls()->Add()->SetSelectors("B");
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr(R"($("#EDIT1").CreateBubblePopup({position:"right",innerHtml:"for EDIT1",)"));
  EXPECT_THAT(page, HasSubstr(R"($("#B").CreateBubblePopup({position:"right",innerHtml:"for B",)"));
  EXPECT_THAT(page, Not(HasSubstr("Your <b>")));
  // The handler changed copies. The component's own options are still empty, so one target's
  // settings do not leak into the next target or the next render.
  EXPECT_EQ(Opts()->GetInnerHtml(), "");
}

TEST_F(TooltipTest, EventsOfTheRenderCopiesReachTheComponentsHandler) {
  zqtest::TEventRecorder shown;
  // The handler is attached to the component's options, but the script is rendered from per-target
  // copies once OnGetTooltipOptions is set.
  Opts()->GetOnAfterShown()->SetOnEvent(shown.Handler());
  Tip->SetOnGetTooltipOptions(TIWZQJQTooltipEvent(this, &TooltipTest::Adjust));
  Tip->GetJQTooltipControls()->Add()->SetControl(Edit);
  const std::string page = Page();
  // The copies must post under the name of the component's property. Under a name of their own, as
  // the two checks below rule out, the request would not lead back to the handler attached above.
  EXPECT_THAT(page, HasSubstr("ajaxevent=JQTooltipOptions.OnAfterShown"));
  EXPECT_THAT(page, Not(HasSubstr("=TooltipOptions.")));
  EXPECT_THAT(page, Not(HasSubstr("CtrlTooltipOptions")));
  // Sends the request the rendered script would send and expects it to reach the recorder exactly
  // once.
  rtl::TStringList params;
  params.Add("ajaxevent=JQTooltipOptions.OnAfterShown");
  Tip->DoAjaxRequest(&params);
  EXPECT_EQ(shown.Count, 1);
}

TEST_F(TooltipTest, OptionOperations) {
  // With no options given, show takes no argument and the plugin keeps what the bubble was created
  // with.
  EXPECT_EQ(Opts()->jqShowBubblePopupByID("EDIT1", nullptr), R"($("#EDIT1").ShowBubblePopup())");
  // Create differs from show: it writes an argument even for a null pointer, built from the
  // component's options, with the default theme folder filled in.
  EXPECT_EQ(Opts()->jsCreateBubblePopupByID("EDIT1", nullptr),
            R"($("#EDIT1").CreateBubblePopup({"themePath":"\/css\/jquerybubblepopup-theme\/"}))");
  // A separate options object passed to show takes the place of the component's own: the result
  // has its theme folder and alignment.
  TIWZQJQTooltipOptions other(Tip, "JQTooltipOptions");
  other.SetThemePath("my/theme/");
  other.SetAlign(taLeft);
  EXPECT_EQ(Opts()->jqShowBubblePopupByID("EDIT1", &other),
            R"($("#EDIT1").ShowBubblePopup({"themePath":"my\/theme\/","align":"left"}))");
  // The returned text differs in its ending: this one closes with a semicolon, while the show,
  // hide and set operations return a bare expression that the caller must end.
  EXPECT_EQ(Opts()->jsDestroyBubblePopupByID("EDIT1"), R"($("#EDIT1").RemoveBubblePopup();)");
  EXPECT_EQ(Opts()->jsShowAllBubblePopupsById("EDIT1"), R"($("#EDIT1").ShowAllBubblePopups())");
  EXPECT_EQ(Opts()->jsHideBubblePopupByID("EDIT1"), R"($("#EDIT1").HideBubblePopup())");
  // The selector variants take the text as it stands, without adding "#", and an empty object
  // becomes null.
  EXPECT_EQ(Opts()->jsSetBubblePopupOptions(".tips", ISuperObject()), R"($(".tips").SetBubblePopupOptions(null))");
  EXPECT_EQ(Opts()->jsSetBubblePopupInnerHtml("#EDIT1", "<b>a\"b'c\n</script>", true),
            R"($("#EDIT1").SetBubblePopupInnerHtml("<b>a\"b'c\n<\/script>",true))");
  EXPECT_EQ(Opts()->jsHideBubblePopupBySelector("\");alert(1);//"), R"($("\");alert(1);\/\/").HideBubblePopup())");
  // An empty id gives an empty string. Otherwise the result would be a call on "#", which is no
  // valid selector.
  for (const std::string& s : {Opts()->jsHideBubblePopupByID(""), Opts()->jsDestroyBubblePopupByID(""),
                               Opts()->jqShowBubblePopupByID("", nullptr)})
    EXPECT_EQ(s, "");
}

TEST_F(TooltipTest, ThemePathAndMouseWords) {
  // The property reads back empty while the default folder is in use; the default is filled in
  // when the argument is written, not stored.
  EXPECT_EQ(Opts()->GetThemePath(), "");
  Opts()->SetThemePath("themes/bubble/");
  Opts()->SetMouseOver(movHideShow);
  EXPECT_EQ(Opts()->OptionsArgument(nullptr), "{\"mouseOver\":\"hide\\u201dshow\",\"themePath\":\"themes\\/bubble\\/\"}");
  // The reset clears both options set above, and the argument falls back to the default theme
  // folder.
  Tip->ResetJSonProps();
  EXPECT_EQ(Opts()->GetThemePath(), "");
  EXPECT_EQ(Opts()->OptionsArgument(nullptr), R"({"themePath":"\/css\/jquerybubblepopup-theme\/"})");
}

TEST_F(TooltipTest, TargetOperationsAndDeletionInACallback) {
  TIWZQJQTooltipControl* t = Tip->GetJQTooltipControls()->Add();
  t->SetControl(Edit);
  // During runs the change inside a callback and returns the answer, so these check that a
  // target's operation sends its statement at once.
  EXPECT_THAT(During([&] { t->ShowBubblePopup(); }), HasSubstr(R"($("#EDIT1").ShowBubblePopup())"));
  EXPECT_THAT(During([&] { t->HideBubblePopup(); }), HasSubstr(R"($("#EDIT1").HideBubblePopup())"));
  // Deleting a target in a callback also sends the removal, because the browser would otherwise
  // keep a bubble the server no longer knows.
  EXPECT_THAT(During([&] { Tip->GetJQTooltipControls()->Delete(0); }),
              HasSubstr(R"($("#EDIT1").RemoveBubblePopup();)"));
  EXPECT_EQ(Tip->GetJQTooltipControls()->GetCount(), 0);
}

TEST_F(TooltipTest, AControlFreedFirstLeavesNoReference) {
  TIWZQJQTooltipControl* t = Tip->GetJQTooltipControls()->Add();
  t->SetControl(Edit);
  // The edit goes first while the target still points at it. The target has to drop its reference
  // then, since reading it later would touch freed memory.
  Edit->Free();
  Edit = nullptr;
  EXPECT_EQ(t->GetControl(), nullptr);
  // With neither control nor selector left, the operation has no element to name and sends
  // nothing, without raising an error.
  EXPECT_THAT(During([&] { t->DestroyBubblePopup(); }), Not(HasSubstr("RemoveBubblePopup")));
  // A form freed with both in either order is clean too (the sanitizers watch).
  auto* e2 = rtl::Create<iw::TIWEdit>(Form);
  // Nothing is checked after this on purpose of the cleanup: the new target and its edit are still
  // linked when the form is torn down.
  e2->SetName("Edit2");
  e2->SetParent(Form);
  Tip->GetJQTooltipControls()->Add()->SetControl(e2);
}

TEST_F(TooltipTest, FilesOfThePlugin) {
  // Some content is set before rendering; the page must then link both the plugin's script and its
  // style sheet.
  Opts()->SetInnerHtml("x");
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("/jq/jqBubblePopup/jquery.bubble.popup.v3.0.min.js"));
  EXPECT_THAT(page, HasSubstr("/css/jquery.bubble.popup.v3.0.min.css"));
}

}  // namespace
