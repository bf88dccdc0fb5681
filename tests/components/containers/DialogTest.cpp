// The dialog: its option literal and start-up script, the fixed parts of its
// event handlers, the setters of a callback, the buttons (ids, focus, init
// objects, disabling and hiding, actions), the title icon, the posted
// visibility, position and size, the event that comes with a close, and its
// teardown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "components/containers/IWZQJQDialog.h"
#include "components/containers/IWZQJQFileDownload.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/vcl/ActnList.h"
#include "platform/web/IWControls.h"
#include "tests/components/basic/ActionTestSupport.h"
#include "tests/components/containers/PlayCallback.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_dialog {
using namespace zq;

/// Records server handlers.
class THandlers : public rtl::TObject {
 public:
  // Bound to a button's or dialog's server event. The tests read Log to see how often and in which
  // order handlers ran.
  void Event(rtl::TObject* Sender, rtl::TStrings*) {
    Log.push_back("event");
    LastSender = Sender;
  }
  // Logs a different word from Event, so a test can tell an executed action from a server event.
  void Execute(rtl::TObject* Sender) {
    Log.push_back("execute");
    LastSender = Sender;
  }
  std::vector<std::string> Log;
  // Not owned, and only as valid as the object that sent the last event; it is meant for comparing
  // addresses.
  rtl::TObject* LastSender = nullptr;
};

/// A form with the dialog "Dlg" (HTML name DLG).
class DialogFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // Does not render the page. A test that plays a browser request or checks a teardown calls
  // Page() itself first.
  void SetUp() override {
    TFormFixture::SetUp();
    Dlg = rtl::Create<TIWZQJQDialog>(Form);
    Dlg->SetName("Dlg");
    Dlg->SetParent(Form);
  }
  TIWZQJQDialogOptions* Opts() { return Dlg->GetJQDialogOptions(); }
  TIWZQJQDialogButtons* Buttons() { return Opts()->GetButtons(); }
  /// The option literal between ".dialog(" and the end of the call.
  std::string Literal() { return Dlg->JSonLiteral(Opts()->GetJSon()); }
  /// The handler `AName` as the literal holds it.
  std::string Handler(const std::string& AName) {
    // Cuts one handler out of the literal by counting braces, from its name to the brace that
    // closes its body. The count takes no notice of strings, so it relies on braces inside quoted
    // text being balanced.
    const std::string lit = Literal();
    // The search is case-sensitive, so "close" does not stop at "beforeClose".
    const std::size_t at = lit.find(AName + ":function");
    // An empty result means the handler is not written at all, which some tests expect.
    if (at == std::string::npos) return {};
    std::size_t depth = 0, i = lit.find('{', at);
    for (; i < lit.size(); ++i) {
      if (lit[i] == '{') ++depth;
      // The depth drops only on a closing brace, as the first condition guards the decrement. For
      // "{a{b}c}" it runs 1, 2, 1, 0 and the loop stops at the last brace.
      if (lit[i] == '}' && --depth == 0) break;
    }
    return lit.substr(at, i + 1 - at);
  }
  /// Three buttons A, B, C.
  void ThreeButtons() {
    // Their ids are DLG_0, DLG_1 and DLG_2, and their indexes 0 to 2.
    for (const char* t : {"A", "B", "C"}) Buttons()->Add()->SetText(t);
  }

  TIWZQJQDialog* Dlg = nullptr;
  THandlers H;
};

// ---------------------------------------------------------------------------
// The literal and the start-up script
// ---------------------------------------------------------------------------

const std::string kOpen =
    R"(open:function (event, ui){$("input[name='DLG_VISIBLE']").val(true);AddChangedControl("DLG_VISIBLE");})";
// Both fixed handlers store the new visibility in the hidden input and mark it as changed, so that
// the next request posts it. Tests that expect more in the handler cut off the final brace and
// append to the rest.
const std::string kClose =
    R"(close:function (event, ui){$("input[name='DLG_VISIBLE']").val(false);AddChangedControl("DLG_VISIBLE");})";

// The width of 300 is absent from the script although the height of 150 is written. The title is
// present even when empty, because its span is what later title scripts look for by id.
TEST_F(DialogFixture, ANewDialogWritesItsHeightTheEmptyCaptionAndTheFixedHandlers) {
  EXPECT_EQ(Dlg->GetWidth(), 300);
  EXPECT_EQ(Dlg->GetHeight(), 150);
  EXPECT_EQ(Dlg->GetRenderScript(),
            R"($(function(){$("#DLG").dialog({height:150,title:"<span id=\"DLG_TITLETEXT\" ><\/span>",)" + kOpen +
                "," + kClose + R"(});$("#DLG").parent().css({"position":"absolute"});});)");
}

TEST_F(DialogFixture, SizesFollowTheBoundsUnlessAutomatic) {
  Opts()->SetAutoHeight(true);
  EXPECT_THAT(Literal(), HasSubstr(R"(height:"auto")"));
  // New bounds do not end the automatic height, but they do give the width a value other than its
  // default, so it is now written.
  Dlg->SetBounds(0, 0, 400, 200);
  EXPECT_THAT(Literal(), HasSubstr(R"(height:"auto")"));
  EXPECT_THAT(Literal(), HasSubstr("width:400"));
  Opts()->SetAutoWidth(true);
  EXPECT_THAT(Literal(), HasSubstr(R"(width:"auto")"));
  // The two sizes behave differently when the automatic mode ends: the width takes the 400 of the
  // bounds at once, while the height keeps "auto" until the bounds change.
  Opts()->SetAutoWidth(false);
  EXPECT_EQ(Opts()->GetWidth(), 400);
  Opts()->SetAutoHeight(false);
  EXPECT_THAT(Literal(), HasSubstr(R"(height:"auto")"));  // until the bounds change
  // The height differs from the earlier 200, so this is a real change of the bounds.
  Dlg->SetBounds(0, 0, 400, 210);
  EXPECT_THAT(Literal(), HasSubstr("height:210"));
  // The switch itself lives on the server; the widget sees only its effect on the height.
  EXPECT_THAT(Literal(), Not(HasSubstr("AutoHeight")));
}

// A custom position is written as numbers, a corner as a pair of words and a side as one word. An
// empty Text marks the centre, for which the member must be missing.
TEST_F(DialogFixture, PositionsTable) {
  struct TCase {
    TIWZQJQDialogOptionsPos Pos;
    const char* Text;
  };
  const TCase cases[] = {
      {jqdopCustom, "position:[100,50]"},        {jqdopRightBottom, R"(position:["right","bottom"])"},
      {jqdopLeftTop, R"(position:["left","top"])"}, {jqdopLeft, R"(position:"left")"},
      {jqdopCenter, ""},
  };
  // The custom row takes its [100,50] from this left and top.
  Dlg->SetBounds(100, 50, 300, 150);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    Opts()->SetPosition(c.Pos);
    if (*c.Text)
      EXPECT_THAT(Literal(), HasSubstr(c.Text));
    else
      EXPECT_THAT(Literal(), Not(HasSubstr("position")));
  }
}

// Checks both directions of the conversion between region and page coordinates, with the region at
// 20,30.
TEST_F(DialogFixture, ACustomPositionInsideARegionIsCountedFromTheForm) {
  auto* region = rtl::Create<iw::TIWRegion>(Form);
  region->SetName("Rgn");
  region->SetParent(Form);
  region->SetBounds(20, 30, 600, 400);
  Dlg->SetParent(region);
  Dlg->SetBounds(100, 50, 300, 150);
  Opts()->SetPosition(jqdopCustom);
  // The region's offset is added: 100 + 20 = 120 and 50 + 30 = 80.
  EXPECT_THAT(Literal(), HasSubstr("position:[120,80]"));
  // A drag posts page coordinates: the place inside the region again.
  Dlg->SetValueByName("DLG_POS", "left=220,top=130");
  // On the way back the offset is taken off: 220 - 20 = 200 and 130 - 30 = 100.
  EXPECT_EQ(Dlg->GetLeft(), 200);
  EXPECT_EQ(Dlg->GetTop(), 100);
}

// The icon becomes a span in front of the caption, and the caption is padded by 18px to make room
// for it. Both are part of the title string, so the server-side names titleIcon and uiIcon must
// not appear as members.
TEST_F(DialogFixture, TitleWithAnIconClassAndItsPadding) {
  Opts()->SetTitle("Hello");
  Opts()->GetTitleIcon()->SetUIIcon("ui-icon-info");
  EXPECT_THAT(Literal(),
              HasSubstr(R"(title:"<span ID=\"DLG_TITLEIMG\" class=\"ui-icon ui-icon-info\" )"
                        R"(style=\"margin-top:-8px; position:absolute; top: 50%;\"><\/span>)"
                        R"(<span id=\"DLG_TITLETEXT\" style=\"padding-left:18px;\">Hello<\/span>")"));
  EXPECT_THAT(Literal(), Not(HasSubstr("titleIcon")));
  EXPECT_THAT(Literal(), Not(HasSubstr("uiIcon")));
  // Centred text loses the padding again, while the icon stays set.
  Opts()->SetTitleAlign(jqdtaCenter);
  EXPECT_THAT(Literal(), HasSubstr(R"(<span id=\"DLG_TITLETEXT\" >Hello<\/span>")"));
  EXPECT_THAT(Dlg->GetRenderScript(),
              HasSubstr(R"($("#DLG").parent().find(".ui-dialog-title").css({"text-align":"center","width":"100%","float":"left"});)"));
}

TEST_F(DialogFixture, NotClosable) {
  // The ban is enforced in the browser by a beforeClose handler that returns false, and the close
  // icon is hidden on opening. The option itself is not part of the literal.
  Opts()->SetClosable(false);
  EXPECT_EQ(Handler("beforeClose"), "beforeClose:function (event, ui){return false;}");
  EXPECT_THAT(Handler("open"), HasSubstr(R"($("#DLG").closest(".ui-dialog").find(".ui-dialog-titlebar-close").hide();)"));
  EXPECT_THAT(Literal(), Not(HasSubstr("closable")));
  Dlg->SetVisible(true);
  // Three separate calls, yet the word "close" may not occur anywhere in the answer; even the
  // request to show the close icon is dropped.
  EXPECT_EQ(During([&] {
              Opts()->Close(false);
              Opts()->Close(true);
              Opts()->CloseIcon(true);
            }).find("close"),
            std::string::npos);
  // Close() also leaves the server's state alone, so server and browser still agree.
  EXPECT_TRUE(Dlg->GetVisible());
  // Made invisible in a callback it is closed nowhere.
  EXPECT_THAT(During([&] { Dlg->SetVisible(false); }), Not(HasSubstr("dialog(\"close\")")));
}

TEST_F(DialogFixture, ModalOverlayAndAutoOpen) {
  // A modal dialog adds a line for the overlay to both fixed handlers: fixed while open, absolute
  // after the close.
  Opts()->SetModal(true);
  Dlg->SetVisible(false);
  // The final brace of the usual handler is removed, the overlay line is added and the brace is
  // put back, so the input is stored before the overlay is touched.
  EXPECT_EQ(Handler("close"), kClose.substr(0, kClose.size() - 1) +
                                  R"($(".ui-widget-overlay").css("position","absolute");})");
  EXPECT_THAT(Handler("open"), HasSubstr(R"($(".ui-widget-overlay").css("position","fixed");ZQIWUpdateRects(this);})"));
  EXPECT_THAT(Literal(), HasSubstr("autoOpen:false"));
  EXPECT_THAT(Literal(), HasSubstr("modal:true"));
}

TEST_F(DialogFixture, RenderScriptWithoutTitleBarAndDraggedByItsContent) {
  Opts()->SetShowTitle(false);
  // Turns the plain draggable option off as a side effect. The literal then says draggable:false
  // and the start-up script makes the surrounding box draggable by itself.
  Opts()->SetDraggableByContent(true);
  EXPECT_FALSE(Opts()->GetDraggable());
  // The style goes to the box around the dialog, as the last statement of the start-up script.
  Dlg->GetDialogStyle()->SetIWStyle("border:1px solid red");
  EXPECT_EQ(Dlg->GetRenderScript(),
            R"($(function(){$("#DLG").dialog({height:150,title:"<span id=\"DLG_TITLETEXT\" ><\/span>",draggable:false,)" +
                kOpen + "," + kClose +
                R"(});$("#DLG").parent().css({"position":"absolute"});)"
                R"($("#DLG").parent().find(".ui-dialog-titlebar").css("display","none");)"
                R"($("#DLG").parent().draggable().css("cursor","move");)"
                R"($("#DLG").closest(".ui-dialog").css({"border":"1px solid red"});});)");
}

TEST_F(DialogFixture, TheOpenHandlerFocusesTheFocusedButton) {
  ThreeButtons();
  // Index 1 appears as children()[1] of the button set, so the button is found by its place and
  // not by its id.
  Buttons()->SetFocusIndex(1);
  EXPECT_EQ(Handler("open"),
            R"(open:function (event, ui){$("input[name='DLG_VISIBLE']").val(true);AddChangedControl("DLG_VISIBLE");)"
            R"($($("div[aria-labelledby=ui-dialog-title-DLG]").find(".ui-dialog-buttonset").children()[1]))"
            R"(.css("visibility","visible").focus();})");
  // No focused button and no automatic focus: the handler then takes the focus away from the
  // button pane, where it would otherwise land.
  Buttons()->SetFocusIndex(-1);
  Opts()->SetButtonsAutoFocusFirst(false);
  EXPECT_THAT(Handler("open"),
              HasSubstr(R"($("button",$("#DLG").data("dialog").uiDialog.find(".ui-dialog-buttonpane")).blur();)"));
  auto* edit = rtl::Create<iw::TIWEdit>(Form);
  edit->SetName("Ed");
  edit->SetParent(Dlg);
  // Sets up a conflict on purpose: the active control set next wins and puts the focus index back
  // to -1.
  Buttons()->SetFocusIndex(2);
  Dlg->SetActiveControl(edit);
  EXPECT_EQ(Buttons()->GetFocusIndex(), -1);
  EXPECT_THAT(Handler("open"), HasSubstr(R"($("#ED").css("visibility","visible").focus();)"));
  // The dialog has to forget a control that is freed, or the next open handler would use a
  // dangling pointer.
  edit->Free();
  EXPECT_EQ(Dlg->GetActiveControl(), nullptr);
}

TEST_F(DialogFixture, TheOpenHandlerEndsTheFocusAndTheUpdateWithALineBreakInDebugMode) {
  struct DebugOff {
    // Switches the debug mode off on leaving the test by whatever way, since this fixture has no
    // teardown that does it.
    ~DebugOff() { ZQForceJavascriptDebug(false); }
  } off;
  // Must come before the table is built: one row calls jsCloseIcon at that moment and needs the
  // debug form of its text.
  ZQForceJavascriptDebug(true);
  ThreeButtons();
  // The common start of each expected script, with a line break after each of its two statements.
  const std::string store = "$(\"input[name='DLG_VISIBLE']\").val(true);\r\nAddChangedControl(\"DLG_VISIBLE\");\r\n";
  struct TCase {
    const char* Name;
    std::function<void(DialogFixture&)> Setup;
    std::string Script;
  };
  // The rows work on one dialog and build on each other. The third therefore undoes the second
  // row's focus and icon settings first, but can count on its focus index of -1.
  const TCase cases[] = {
      {"the focused button", [](DialogFixture& f) { f.Buttons()->SetFocusIndex(1); },
       store + R"($($("div[aria-labelledby=ui-dialog-title-DLG]").find(".ui-dialog-buttonset").children()[1]))"
               ".css(\"visibility\",\"visible\").focus();\r\n"},
      {"the button pane blurred, then the close icon hidden",
       [](DialogFixture& f) {
         f.Buttons()->SetFocusIndex(-1);
         f.Opts()->SetButtonsAutoFocusFirst(false);
         f.Opts()->SetShowCloseIcon(false);
       },
       store + R"($("button",$("#DLG").data("dialog").uiDialog.find(".ui-dialog-buttonpane")).blur();)" +
           Opts()->jsCloseIcon(false)},
      {"no focus, closed at the start, modal",
       [](DialogFixture& f) {
         f.Opts()->SetButtonsAutoFocusFirst(true);
         f.Opts()->SetShowCloseIcon(true);
         f.Opts()->SetModal(true);
         f.Dlg->SetVisible(false);
       },
       store + "$(\".ui-widget-overlay\").css(\"position\",\"fixed\");ZQIWUpdateRects(this);\r\n"},
  };
  for (const TCase& c : cases) {
    c.Setup(*this);
    // Starts as false for every row, so finding it true afterwards proves that OpenFixed set it.
    bool before = false;
    EXPECT_EQ(TIWZQJQDialogOptions::OpenFixed(Opts(), before), c.Script) << c.Name;
    EXPECT_TRUE(before) << c.Name;
  }
}

// The check is that freeing ends normally; there is no value left to compare, so the test just
// reports success.
TEST_F(DialogFixture, ADialogWhoseActiveControlIsItsChildIsFreedCleanly) {
  auto* edit = rtl::Create<iw::TIWEdit>(Form);
  edit->SetName("Ed");
  edit->SetParent(Dlg);
  Dlg->SetActiveControl(edit);
  Dlg->Free();  // the child goes first; the dialog must not touch it afterwards
  // Fixture member and local pointer are cleared because both objects are gone.
  Dlg = nullptr;
  edit = nullptr;
  SUCCEED();
}

TEST_F(DialogFixture, DragAndResizeWriteTheirInputsOnlyAtACustomPosition) {
  // An empty string from Handler() means the member is missing: at the default position the dialog
  // does not report drags.
  EXPECT_EQ(Handler("dragStop"), "");
  Opts()->SetPosition(jqdopCustom);
  // The value has the form "left=...,top=..." with the offset in the page, the same text that
  // SetValueByName takes apart for DLG_POS.
  EXPECT_EQ(Handler("dragStop"), R"(dragStop:function (event, ui){$("input[name='DLG_POS']").val("left="+ui.offset.left+",top="+ui.offset.top);AddChangedControl("DLG_POS");})");
  EXPECT_EQ(Handler("resizeStop"), R"(resizeStop:function (event, ui){$("input[name='DLG_SIZE']").val("height="+ui.size.height+",width="+ui.size.width);AddChangedControl("DLG_SIZE");})");
}

// The same kind of options inside a file download has no dialog control behind it. The title then
// stays plain text without a span, the position is a word and not coordinates, and no fixed
// handlers are added.
TEST_F(DialogFixture, OtherOwnersWriteNothingAtDefaults) {
  auto* download = rtl::Create<TIWZQJQFileDownload>(Form);
  download->SetName("Down");
  TIWZQJQFileDownloadDialogOptions* o = download->GetJQFileDownloadOptions()->GetDialogOptions();
  // A missing object and an empty one both count as "nothing written"; the null test comes first
  // so that a null never reaches the second call.
  EXPECT_TRUE(!o->GetJSon() || SOIsEmptyObject(o->GetJSon()));
  o->SetTitle("Working <b>");
  o->SetPosition(jqdopCustom);
  const std::string lit = o->GetJSon()->AsJSon(false, true, false);
  EXPECT_THAT(lit, HasSubstr(R"(title:"Working <b>")"));
  EXPECT_THAT(lit, HasSubstr("position:\"custom\""));
  EXPECT_THAT(lit, Not(HasSubstr("function")));
}

// ---------------------------------------------------------------------------
// Setters and actions during a callback
// ---------------------------------------------------------------------------

TEST_F(DialogFixture, TitleAlignSetter) {
  const std::string answer = During([&] { Opts()->SetTitleAlign(jqdtaCenter); });
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#DLG"); ui.closest(".ui-dialog").find(".ui-dialog-title"))"
                                R"(.css({"text-align":"center","width":"100%","float":"left"});)"));
  // With an icon in front, aligning to the right must also restore the 18px padding of the
  // caption, which a centred title does without.
  Opts()->GetTitleIcon()->SetUIIcon("ui-icon-info");
  EXPECT_THAT(During([&] { Opts()->SetTitleAlign(jqdtaRight); }),
              HasSubstr(R"(ui.closest(".ui-dialog").find("#DLG_TITLETEXT").css({"padding-left":"18px"});)"));
}

// These options need more than a plain option call, or a value computed first. An empty Script
// marks the row that returns to a default.
TEST_F(DialogFixture, SettersOfTheSpecialMembers) {
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQDialogOptions*)> Change;
    const char* Script;
  };
  const TCase cases[] = {
      {"close icon", [](TIWZQJQDialogOptions* o) { o->SetShowCloseIcon(false); },
       R"(var ui=$("#DLG"); ui.closest(".ui-dialog").find(".ui-dialog-titlebar-close").hide();)"},
      {"dragging by content", [](TIWZQJQDialogOptions* o) { o->SetDraggableByContent(true); },
       R"(var ui=$("#DLG"); ui.closest(".ui-dialog").draggable({disabled: false}); ui.dialog("option","draggable",false);)"},
      {"height auto", [](TIWZQJQDialogOptions* o) { o->SetAutoHeight(true); },
       R"(var ui=$("#DLG"); ui.dialog("option","height","auto");)"},
      {"title", [](TIWZQJQDialogOptions* o) { o->SetTitle("A & B"); },
       R"(var ui=$("#DLG"); ui.dialog("option","title","<span id=\"DLG_TITLETEXT\" >A & B<\/span>");)"},
      {"back to a default", [](TIWZQJQDialogOptions* o) { o->SetModal(false); }, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Done before each callback so that the last row has a real change to make, from true to
    // false.
    Opts()->SetModal(true);
    const std::string answer = During([&] { c.Change(Opts()); });
    // Going back to a default still has to be sent: the browser holds the old value, so leaving
    // the option out, as a first render may, would change nothing there.
    if (*c.Script)
      EXPECT_THAT(answer, HasSubstr(c.Script));
    else
      EXPECT_THAT(answer, HasSubstr(R"(ui.dialog("option","modal",false);)"));
  }
}

TEST_F(DialogFixture, VisibleOpensAndClosesInACallbackOnly) {
  // In a callback the change is carried out in the browser at once and autoOpen follows it, so
  // that the next render agrees.
  EXPECT_THAT(During([&] { Dlg->SetVisible(false); }), HasSubstr(R"($("#DLG").dialog("close");)"));
  EXPECT_FALSE(Opts()->GetAutoOpen());
  // Open(true) takes the same road backwards: besides sending the script it sets both Visible and
  // AutoOpen.
  EXPECT_THAT(During([&] { Opts()->Open(true); }), HasSubstr(R"($("#DLG").dialog("open");)"));
  EXPECT_TRUE(Dlg->GetVisible());
  EXPECT_TRUE(Opts()->GetAutoOpen());
  Dlg->SetVisible(false);  // outside a callback: the next render's autoOpen
  EXPECT_THAT(Literal(), HasSubstr("autoOpen:false"));
  // An empty callback shows that the change made outside one left no script waiting.
  EXPECT_EQ(During([] {}).find("dialog("), std::string::npos);
  const std::string answer = During([&] {
    Opts()->MoveToTop();
    Opts()->Disable();
  });
  EXPECT_THAT(answer, HasSubstr(R"($("#DLG").dialog("moveToTop");)"));
  EXPECT_THAT(answer, HasSubstr(R"($("#DLG").dialog("disable");)"));
}

TEST_F(DialogFixture, EnabledIsTheWidgetsDisabledOption) {
  // Enabled has no state beside the options: it is the reverse of their Disabled member, and both
  // getters must agree.
  Dlg->SetEnabled(false);
  EXPECT_TRUE(Opts()->GetDisabled());
  EXPECT_FALSE(Dlg->GetEnabled());
  const std::string answer = During([&] { Dlg->SetEnabled(true); });
  EXPECT_THAT(answer, HasSubstr(R"(ui.dialog("option","disabled",false);)"));
  // The change may reach the browser only once, through the widget's option and not also as a
  // property element of the answer.
  EXPECT_THAT(answer, Not(HasSubstr(R"(<prop name="disabled")")));
}

TEST_F(DialogFixture, PicturesChangedDuringACallback) {
  // Both addresses hold characters that could end a string or a script early: quotes, a closing
  // bracket and "</script>".
  const std::string answer = During([&] {
    Dlg->GetBackground()->SetUrl("/b g\").png");
    Opts()->GetTitleIcon()->GetPicture()->SetUrl("/t'i\"tle</script>.png");
  });
  // The quote is escaped for the CSS url first and for the script string after that, hence three
  // backslashes before it.
  EXPECT_THAT(answer, HasSubstr(R"js($("#DLG").css("background","url(\"\/b g\\\").png\")");)js"));
  EXPECT_THAT(answer, HasSubstr(R"(imageUrl: "\/t'i\"tle<\/script>.png", imageTagId: "DLG_TITLEIMG", captionStyle: { "padding-left": 2 } };)"));
  EXPECT_THAT(answer, HasSubstr("ZQInsertImageByUrl(_params);"));
  EXPECT_THAT(answer, Not(HasSubstr("</script>")));
}

// ---------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------

TEST_F(DialogFixture, ButtonIdsFollowTheirPlaces) {
  ThreeButtons();
  // Writes each caption with its id in list order, so a single comparison covers captions, ids and
  // order.
  auto ids = [&] {
    std::string s;
    for (int i = 0; i < Buttons()->GetCount(); ++i) s += Buttons()->GetItems(i)->GetText() + "=" + Buttons()->GetItems(i)->GetHTMLID() + " ";
    return s;
  };
  EXPECT_EQ(ids(), "A=DLG_0 B=DLG_1 C=DLG_2 ");
  // The new button takes DLG_0 and the others move up by one. An id belongs to a place, not to a
  // button, so it must not be kept across an insertion or a removal.
  Buttons()->Insert(0)->SetText("Z");
  EXPECT_EQ(ids(), "Z=DLG_0 A=DLG_1 B=DLG_2 C=DLG_3 ");
  EXPECT_THAT(Literal(), HasSubstr(R"(buttons:[{id:"DLG_0",text:"Z"},{id:"DLG_1",text:"A"},)"));
}

TEST_F(DialogFixture, FocusIndexOutsideTheListIsNone) {
  ThreeButtons();
  // With three buttons the valid indexes are 0 to 2. The values lie far above, below and just past
  // the end, and all of them read back as -1, not as the nearest valid index.
  for (int v : {5, -7, 3}) {
    Buttons()->SetFocusIndex(v);
    EXPECT_EQ(Buttons()->GetFocusIndex(), -1) << v;
  }
  // Focusing a button and setting the index are two ways to the same value.
  Buttons()->GetItems(2)->SetFocused(true);
  EXPECT_EQ(Buttons()->GetFocusIndex(), 2);
  // The index must not go on pointing at the place of a freed button.
  Buttons()->GetItems(2)->Free();
  EXPECT_EQ(Buttons()->GetFocusIndex(), -1);
  // Two buttons are left, so index 1 is valid again.
  EXPECT_THAT(During([&] { Buttons()->SetFocusIndex(1); }), HasSubstr(R"($("#DLG_1").focus();)"));
}

// A button's members are split over two places: tag, id, click and class go into the dialog's
// literal, while label, icons and the text switch go into the button's own init script, run by the
// create handler.
TEST_F(DialogFixture, WhatAButtonWritesWhere) {
  TIWZQJQCustomDialogButton* b = Buttons()->Add();
  b->SetLabel_("Save it");
  b->SetShowText(false);
  b->GetIcons()->SetPrimary("ui-icon-disk");
  b->SetCssClass("big");
  b->SetTag(6);
  b->GetOnClick()->SetOnEvent(TIWZQEvent(&H, &THandlers::Event));
  std::string lit = Literal();
  // Cuts the literal off before the create handler. That handler contains the init script with the
  // label and the icon, which would make the two negative checks below fail.
  lit = lit.substr(0, lit.find("create:"));
  EXPECT_THAT(lit, HasSubstr(R"(buttons:[{tag:6,id:"DLG_0",click:function (){)"));
  EXPECT_THAT(lit, HasSubstr(R"(,class:"big"}],)"));
  EXPECT_THAT(lit, Not(HasSubstr("Save it")));
  EXPECT_THAT(lit, Not(HasSubstr("ui-icon-disk")));
  EXPECT_EQ(b->GetInitScript(),
            R"($("#DLG_0").button({"label":"Save it","icons":{"primary":"ui-icon-disk"},"text":false});)");
  // With one button the create handler is exactly that button's init script.
  EXPECT_EQ(Handler("create"),
            "create:function (event, ui){" + b->GetInitScript() + "}");
}

TEST_F(DialogFixture, DisablingAButtonQueuesBothScriptsInACallbackOnly) {
  ThreeButtons();
  TIWZQJQCustomDialogButton* b = Buttons()->GetItems(1);
  // Two statements are expected, the option setter through `ui` and the button() call with the
  // init object.
  const std::string answer = During([&] { b->SetDisabled(true); });
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#DLG_1"); ui.button("option","disabled",true);)"));
  EXPECT_THAT(answer, HasSubstr(R"($("#DLG_1").button({"disabled":true});)"));
  b->SetDisabled(false);
  // The change made outside a callback must not leak into the next one.
  EXPECT_EQ(During([] {}).find("DLG_1"), std::string::npos);
  b->SetDisabled(true);
  // It is still not forgotten: a full render applies it in the create handler.
  EXPECT_THAT(Handler("create"), HasSubstr(R"($("#DLG_1").button({"disabled":true});)"));
}

// Freeing button 1 moves button 2 to its place and so to the id DLG_1. A setter left behind by the
// freed button would then hit the wrong one.
TEST_F(DialogFixture, AButtonFreedInACallbackTakesItsQueuedSetterAlong) {
  ThreeButtons();
  const std::string answer = During([&] {
    Buttons()->GetItems(1)->SetDisabled(true);
    Buttons()->GetItems(2)->SetDisabled(true);
    Buttons()->GetItems(1)->Free();
  });
  EXPECT_THAT(answer, Not(HasSubstr(R"(ui.button("option","disabled",true); var ui=$("#DLG_1"))")));
  // Two buttons were disabled and one was freed, so exactly one setter remains.
  EXPECT_EQ(Count(answer, R"(ui.button("option","disabled",true);)"), 1);
}

TEST_F(DialogFixture, AHiddenButtonStaysHiddenAfterAFullRender) {
  ThreeButtons();
  TIWZQJQCustomDialogButton* b = Buttons()->GetItems(0);
  // Hiding works directly on the element, and the state has to survive a full render, which builds
  // the buttons anew.
  EXPECT_THAT(During([&] { b->SetVisible(false); }), HasSubstr(R"($("#DLG_0").css("display","none");)"));
  // Its init object is empty: the line is written for the display alone.
  EXPECT_EQ(Handler("create"), "create:function (event, ui){$(\"#DLG_0\").css({\"display\":\"none\"});}");
  EXPECT_THAT(During([&] { b->SetVisible(true); }), HasSubstr(R"($("#DLG_0").css("display","inline-block");)"));
  // A style of the button is applied by the create handler too, now without a display entry
  // because the button is visible again.
  b->GetStyle()->SetIWStyle("color:red");
  EXPECT_THAT(Handler("create"), HasSubstr(R"($("#DLG_0").css({"color":"red"});)"));
}

TEST_F(DialogFixture, ACaptionChangedInACallbackIsTheButtonsLabel) {
  ThreeButtons();
  // The caption is the widget's label option in the browser, so the setter names "label" and not
  // "text".
  EXPECT_THAT(During([&] { Buttons()->GetItems(0)->SetText("Go \"now\""); }),
              HasSubstr(R"(var ui=$("#DLG_0"); ui.button("option","label","Go \"now\"");)"));
}

using ActionFixture = zqtest::TWithTestAction<DialogFixture, THandlers>;

TEST_F(ActionFixture, AButtonFollowsItsAction) {
  ThreeButtons();
  TIWZQJQCustomDialogButton* b = Buttons()->GetItems(0);
  // Clears the button's own caption before the link; afterwards it reads "Save", the action's
  // caption.
  b->SetText("");
  // Disabled before the link is made, to show that the button takes over the current state and not
  // only later changes.
  Action->SetEnabled(false);
  b->SetAction(Action);
  EXPECT_TRUE(b->GetDisabled());
  EXPECT_EQ(b->GetText(), "Save");
  EXPECT_EQ(Dlg->GetImages(), Images);
  EXPECT_EQ(b->GetControlImageIndex(), 2);
  // Later changes of the action reach the linked button without another assignment.
  Action->SetCaption("Store");
  EXPECT_EQ(b->GetText(), "Store");
  const std::string answer = During([&] { Action->SetEnabled(true); });
  EXPECT_THAT(answer, HasSubstr(R"($("#DLG_0").button({"disabled":false});)"));
  // The click runs the action, with the action as Sender.
  b->GetOnClick()->GetOnSimpleEvent()(b->GetOnClick()->GetSimpleEventSender());
  EXPECT_EQ(H.Log, std::vector<std::string>{"execute"});
  // The button must drop its pointer when the action is freed.
  Action->Free();
  EXPECT_EQ(b->GetAction(), nullptr);
}

TEST_F(DialogFixture, AButtonClickReachesItsHandlerWithTheButtonAsSender) {
  ThreeButtons();
  TIWZQJQCustomDialogButton* b = Buttons()->GetItems(2);
  b->GetOnClick()->SetOnEvent(TIWZQEvent(&H, &THandlers::Event));
  // The event's name is the path to the button through the options, with its index in the list.
  // The request below sends the same path back.
  EXPECT_THAT(Literal(), HasSubstr("JQDialogOptions.Buttons.Items[2].OnClick"));
  rtl::TStringList params;
  params.Add("ajaxevent=JQDialogOptions.Buttons.Items[2].OnClick");
  // Marks the session as being in a callback before the request is handed to the dialog directly.
  Callback(true);
  Dlg->DoAjaxRequest(&params);
  EXPECT_EQ(H.Log, std::vector<std::string>{"event"});
  // The sender is the button itself and not the dialog that received the request.
  EXPECT_EQ(H.LastSender, b);
}

// ---------------------------------------------------------------------------
// Posted values
// ---------------------------------------------------------------------------

TEST_F(DialogFixture, PostedPositionSizeAndVisibility) {
  // Each row gives the posted input and the bounds and visibility expected afterwards, starting
  // from 10, 20, 300, 150 and visible.
  struct TCase {
    const char* Name;
    const char* Value;
    int Left, Top, Width, Height;
    bool Visible;
  };
  // Input names match in any letter case, and fractions are cut off, so 100.7 becomes 100 and
  // 310.9 becomes 310. A position counts only as a whole: with an unreadable, missing or too large
  // left, the valid top=5 is ignored as well. Width and height are taken separately, so
  // "height=300" alone changes the height. For the visibility "false" hides the dialog, while
  // "FALSE" leaves it shown.
  const TCase cases[] = {
      {"dlg_pos", "left=100.7,top=50.2", 100, 50, 300, 150, true},
      {"DLG_POS", "left=abc,top=5", 10, 20, 300, 150, true},
      {"DLG_POS", "left=1e400,top=5", 10, 20, 300, 150, true},
      {"DLG_POS", "left=nan,top=5", 10, 20, 300, 150, true},
      {"DLG_POS", "left=99999999999,top=5", 10, 20, 300, 150, true},
      {"DLG_POS", "top=5", 10, 20, 300, 150, true},
      {"DLG_SIZE", "height=300", 10, 20, 300, 300, true},
      {"DLG_SIZE", "height=310.9,width=420", 10, 20, 420, 310, true},
      {"DLG_SIZE", "height=-inf,width=x", 10, 20, 300, 150, true},
      {"DLG_VISIBLE", "TRUE", 10, 20, 300, 150, true},
      {"DLG_VISIBLE", "FALSE", 10, 20, 300, 150, true},
      {"Dlg_Visible", "false", 10, 20, 300, 150, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " " + c.Value);
    // Bounds and visibility are put back for every row, so a row that expects no change cannot
    // pass on the values of another.
    Dlg->SetBounds(10, 20, 300, 150);
    Dlg->SetVisible(true);
    Dlg->SetValueByName(c.Name, c.Value);
    EXPECT_EQ(Dlg->GetLeft(), c.Left);
    EXPECT_EQ(Dlg->GetTop(), c.Top);
    EXPECT_EQ(Dlg->GetWidth(), c.Width);
    EXPECT_EQ(Dlg->GetHeight(), c.Height);
    EXPECT_EQ(Dlg->GetVisible(), c.Visible);
    // The options' height must follow the posted size, or the next render would write the old one.
    EXPECT_EQ(Opts()->GetHeight(), c.Height);
  }
}

TEST_F(DialogFixture, FirefoxPostsTheTopTenPixelsHigher) {
  // A session of a Firefox browser, with the dialog on its form.
  iw::TIWApplication firefox("0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210",
                             "Mozilla/5.0 (X11; Linux x86_64; rv:120.0) Gecko/20100101 Firefox/120.0", "127.0.0.1");
  // The dialog needs a form created in the Firefox session, as the fixture's own form belongs to
  // another one.
  auto* form = rtl::Create<iw::TIWAppForm>(firefox);
  form->SetName("FxForm");
  auto* dlg = rtl::Create<TIWZQJQDialog>(form);
  dlg->SetName("Fx");
  dlg->SetParent(form);
  dlg->SetValueByName("FX_POS", "left=100.7,top=50.2");
  EXPECT_EQ(dlg->GetLeft(), 100);
  // The fraction is cut off first and 10 is added: 50.2 gives 50, then 60. The left stays without
  // a correction.
  EXPECT_EQ(dlg->GetTop(), 60);
  // Freed while the session object it was created in still exists.
  form->Free();
}

TEST_F(DialogFixture, APostedCloseSendsNothingBack) {
  // The browser has already closed the dialog, so the server takes over the state without
  // answering with a close or an autoOpen setter. Compare SetVisible(false), which sends both.
  const std::string answer = During([&] { Dlg->SetValueByName("DLG_VISIBLE", "false"); });
  EXPECT_FALSE(Dlg->GetVisible());
  EXPECT_THAT(answer, Not(HasSubstr("dialog(")));
  EXPECT_THAT(answer, Not(HasSubstr("autoOpen")));
}

// The browser's close posts "_VISIBLE=false" in front of its close event: the
// event still reaches the server, judged by what the user saw.
TEST_F(DialogFixture, TheCloseEventComesWithTheClosingPost) {
  Opts()->GetOnClose()->SetOnEvent(TIWZQEvent(&H, &THandlers::Event));
  Page();
  // One request carries both the new visibility and the close event. The handler has to run
  // although the same request hides the dialog.
  const std::string reply = zqtest::PlayCallback(Session, {{"callback", "DLG.DoAjaxRequest"},
                                                           {"ajaxevent", "JQDialogOptions.OnClose"},
                                                           {"DLG_VISIBLE", "false"},
                                                           {"IW_Changed", "DLG_VISIBLE"}});
  EXPECT_THAT(reply, Not(HasSubstr("<error>")));
  EXPECT_EQ(H.Log, std::vector<std::string>{"event"});
  EXPECT_FALSE(Dlg->GetVisible());
  // A later event of the closed dialog is refused.
  rtl::TStringList params;
  params.Add("ajaxevent=JQDialogOptions.OnClose");
  Callback(true);
  // Called directly, without a closing post beside it, the event meets a hidden dialog and is
  // refused with an exception.
  EXPECT_THROW(Dlg->DoAjaxRequest(&params), EIWZQJQuery);
}

// An OK button's handler closes the dialog on the server; the widget's close
// event follows from the browser when the server already hides it. That
// close is taken once; a repeat of it is refused like any event of a hidden
// control.
TEST_F(DialogFixture, TheCloseEventAfterTheServersCloseIsTakenOnce) {
  // Plays the same request three times: after a close by the server, as a repeat, and after the
  // dialog was shown again.
  Opts()->GetOnClose()->SetOnEvent(TIWZQEvent(&H, &THandlers::Event));
  Page();
  EXPECT_THAT(During([&] { Dlg->SetVisible(false); }), HasSubstr(R"($("#DLG").dialog("close");)"));
  const std::vector<std::pair<std::string, std::string>> closeEvent = {{"callback", "DLG.DoAjaxRequest"},
                                                                       {"ajaxevent", "JQDialogOptions.OnClose"},
                                                                       {"DLG_VISIBLE", "false"},
                                                                       {"IW_Changed", "DLG_VISIBLE"}};
  EXPECT_THAT(zqtest::PlayCallback(Session, closeEvent), Not(HasSubstr("<error>")));
  EXPECT_EQ(H.Log, std::vector<std::string>{"event"});
  // The first request used up the one close event still allowed after the server's close, so the
  // repeat gets the error for a hidden control.
  EXPECT_THAT(zqtest::PlayCallback(Session, closeEvent), HasSubstr("is not visible or not enabled"));
  // Still one entry: the refused request did not reach the handler.
  EXPECT_EQ(H.Log, std::vector<std::string>{"event"});
  // Opened again and closed by the visitor: the ordinary road.
  During([&] { Dlg->SetVisible(true); });
  // Being shown again makes the dialog accept a close event as usual, and the log grows to two.
  EXPECT_THAT(zqtest::PlayCallback(Session, closeEvent), Not(HasSubstr("<error>")));
  EXPECT_EQ(H.Log, (std::vector<std::string>{"event", "event"}));
  EXPECT_FALSE(Dlg->GetVisible());
}

// ---------------------------------------------------------------------------
// Markup, inputs and teardown
// ---------------------------------------------------------------------------

TEST_F(DialogFixture, TheElementHasItsOwnStyleAndTheThreeInputs) {
  // Only the vertical bar is switched off, so the element gets overflow-y:hidden and keeps
  // overflow-x:auto.
  Dlg->SetShowVertScrollBar(false);
  Dlg->SetZIndex(1200);
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr(R"(<div style="z-index:1200;overflow-x:auto;overflow-y:hidden;)"));
  // The three hidden inputs are the ones the browser handlers write to and SetValueByName reads;
  // without them a drag, a resize or a close could not be posted.
  for (const char* input : {"DLG_VISIBLE", "DLG_POS", "DLG_SIZE"})
    EXPECT_THAT(page, HasSubstr(std::string("<input type=\"hidden\" name=\"") + input + "\""));
  // The order value is written twice, in the element's style and as the widget's option.
  EXPECT_THAT(Literal(), HasSubstr("zIndex:1200"));
}

TEST_F(DialogFixture, ADialogDestroyedTwiceInACallbackSendsItsTeardownOnce) {
  // Rendered first, so that there is something in the browser to tear down.
  Page();
  Callback(true);
  Dlg->DoAjaxBrowserDestroy();
  // The second call must add nothing, which the two counts below check at different places of the
  // teardown.
  Dlg->DoAjaxBrowserDestroy();
  const std::string answer = Answer();
  EXPECT_EQ(Count(answer, "$dlg.dialog(\"destroy\");"), 1);
  // The destroy call is guarded by a test for the element and its widget data, and the element is
  // removed in either case. The hidden inputs are removed by a separate statement.
  EXPECT_THAT(answer, HasSubstr(R"(var $dlg = $("#DLG");if (($dlg.length) && ($dlg.data("dialog"))) {$dlg.dialog("destroy");}$("#DLG").remove();)"));
  EXPECT_THAT(answer, HasSubstr(R"(.find("input[name='DLG_VISIBLE']").remove();)"));
  EXPECT_EQ(Count(answer, R"(ZQRelease_IWCL("DLGIWCL");)"), 1);
}

TEST_F(DialogFixture, ResetPutsTheServerSideOptionsBack) {
  // Each value set here differs from its default, so that the reset has something to undo. Most
  // are switches kept on the server, which clearing the widget's literal alone would not put back.
  Opts()->SetAutoWidth(true);
  Opts()->SetClosable(false);
  Opts()->SetTitleAlign(jqdtaRight);
  Opts()->GetTitleIcon()->SetUIIcon("ui-icon-info");
  Dlg->SetShowHorzScrollBar(false);
  // Called on the dialog and not on its options, because the scroll bar switch belongs to the
  // dialog itself.
  Dlg->ResetJSonProps();
  EXPECT_FALSE(Opts()->GetAutoWidth());
  EXPECT_TRUE(Opts()->GetClosable());
  EXPECT_EQ(Opts()->GetTitleAlign(), jqdtaLeft);
  EXPECT_EQ(Opts()->GetTitleIcon()->GetUIIcon(), "");
  EXPECT_TRUE(Dlg->GetShowHorzScrollBar());
}

}  // namespace zqtest_dialog
