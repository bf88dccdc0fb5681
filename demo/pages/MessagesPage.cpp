// The Messages page: bubble tooltips on three edits (two show their hints,
// one a bubble made of child controls: a picture and a label), alertify boxes
// (alert, confirm, prompt, a log line with an id and its hiding), noty shown,
// changed and closed from the server, freeow at the bottom left and
// SweetAlert boxes. Every answer of the browser (OK, the typed text, the
// pressed swal button, a shown bubble) lands in the result label. "Later"
// posts the whole page and shows its box at the next full render.
#include <string>

#include "components/services/IWZQJQNotification.h"
#include "components/services/IWZQJQShowMessage.h"
#include "components/services/IWZQJQSweetAlert.h"
#include "components/services/IWZQJQTooltip.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// A text with both quotes, a line break and a closing script tag: it must
// reach the browser as it stands.
const char* const kTricky = "Ann \"A\" O'Neil\n</script>";

// The constructor builds the whole page and wires every handler; the members keep just what a
// later click needs. A click runs a handler made by Do, which shows a box or notification, and
// many of these also write to Result. The answers of the browser come back through handlers made
// by Say or by a lambda that reads the callback's parameters.
class TMessagesPage : public iw::TIWAppForm {
 public:
  explicit TMessagesPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Messages");
    ProcessContentFile(DemoThemeSheet());
    // Every handler that reports something writes to this label without a null test, so it has to
    // exist before the first event arrives.
    Result = AddDemoLabel(this, this, "LblResult", 20, 20, 760, "No answer yet");

    // --- tooltips ---------------------------------------------------------------
    AddDemoLabel(this, this, "LblTips", 20, 50, 300, "Hover the edits:");
    iw::TIWEdit* name = AddEdit("EdtName", 20, 75, "Your name, as on your passport");
    iw::TIWEdit* city = AddEdit("EdtCity", 200, 75, "The city you live in");
    // The phone's bubble is its tooltip: its hint only names the field.
    iw::TIWEdit* phone = AddEdit("EdtPhone", 380, 75, "Phone");
    phone->SetShowHint(false);
    auto* hints = rtl::Create<TIWZQJQTooltip>(this);
    hints->SetName("TipHints");
    hints->SetParent(this);
    hints->SetBounds(600, 60, 10, 10);
    // With the automatic hint on, this tooltip needs no child controls: its text is the hint that
    // AddEdit gave each edit below.
    hints->SetJQTooltipAutoHint(true);
    hints->GetJQTooltipOptions()->SetThemeName(ttAllBlue);
    hints->GetJQTooltipControls()->Add()->SetControl(name);
    hints->GetJQTooltipControls()->Add()->SetControl(city);
    auto* bubble = rtl::Create<TIWZQJQTooltip>(this);
    bubble->SetName("TipBubble");
    bubble->SetParent(this);
    bubble->SetBounds(620, 60, 200, 40);
    bubble->GetJQTooltipOptions()->SetThemeName(ttGreen);
    bubble->GetJQTooltipOptions()->SetPosition(tpBottom);
    bubble->GetJQTooltipOptions()->GetOnAfterShown()->SetOnEvent(Say("The phone bubble was shown"));
    bubble->GetJQTooltipControls()->Add()->SetControl(phone);
    auto* star = rtl::Create<iw::TIWImage>(this);
    star->SetName("ImgStar");
    // The bubble, not the page, is the parent, which makes the picture part of the bubble's
    // content. The bounds count from the bubble's corner: the star ends at 4 + 24 = 28, the label
    // starts at 34 and ends at 194, inside the width of 200.
    star->SetParent(bubble);
    star->SetBounds(4, 8, 24, 24);
    star->SetImageURL(DemoUrl("/css/rating/images/star-on.png"));
    star->SetAltText("star");
    AddDemoLabel(this, bubble, "LblBubble", 34, 10, 160, "Calls cost nothing");

    // --- alertify -------------------------------------------------------------------
    Msg = rtl::Create<TIWZQJQShowMessage>(this);
    Msg->SetName("Msg");
    // Set once for the component, so these two answers serve the boxes opened through Msg. The
    // prompt below brings its own pair of handlers.
    Msg->GetJQShowMessageOptions()->GetOnConfirm()->SetOnEvent(Say("OK pressed"));
    Msg->GetJQShowMessageOptions()->GetOnCancel()->SetOnEvent(Say("Cancel pressed"));
    int x = 20;
    // Places a button at x and moves x past it with a gap of 10: Alert at 20, Confirm at 110,
    // Prompt at 200. x is captured by reference, so setting it back to 20 further down starts a
    // new row. The lambda is for use inside the constructor only, as x is a local variable.
    auto button = [&](const char* AName, const std::string& ACaption, int AWidth, int ATop,
                      const TIWZQEvent& AOnClick) {
      TIWZQJQButton* b = AddDemoButton(this, AName, x, ATop, AWidth, ACaption, AOnClick);
      x += AWidth + 10;
      return b;
    };
    button("BtnAlert", "Alert", 80, 130, Do([this] { Msg->ShowMessage("A plain <b>alert</b>", jqsmtAlert); }));
    button("BtnConfirm", "Confirm", 80, 130, Do([this] { Msg->ShowMessage("Do you agree?", jqsmtConfirm); }));
    button("BtnPrompt", "Prompt", 80, 130, Do([this] {
             // This goes through the free function instead of Msg, with one handler for the typed
             // text and one for the cancel. kTricky travels along to show that quotes, a line
             // break and a script end tag survive the way to the browser.
             IWZQShowPromptMessage("Your name?", kTricky, TIWZQEvent([this](rtl::TObject*, rtl::TStrings* AParams) {
                                     Result->SetCaption("Typed: " + AParams->GetValues("typedtext"));
                                   }),
                                   Say("Prompt cancelled"));
           }));
    button("BtnLog", "Log", 80, 130, Do([this] {
             // LogID goes in as the last argument and is assigned nowhere else in this class, so
             // "Hide log" depends on this call to fill it.
             Msg->ShowNotification("Saved a log line", jqsntSuccess, 0, false, LogID);
             Result->SetCaption("Log shown");
           }));
    button("BtnHideLog", "Hide log", 90, 130, Do([this] {
             // LogID is empty until a log line has been shown; there is no id to hide before that.
             if (!LogID.empty()) Msg->HideNotification(LogID);
             Result->SetCaption("Log hidden");
           }));
    auto* later = button("BtnLater", "Later", 80, 130, Do([] { IWZQShowMessage("Shown at the next full render"); }));
    // Without Ajax the click posts the whole page, and that brings the full render the queued box
    // waits for. This can be set only after the button exists, which is why the helper returns it.
    later->GetJQButtonOptions()->GetOnClick()->SetAjax(false);

    // --- noty and freeow ---------------------------------------------------------------
    Noty = rtl::Create<TIWZQJQNotification>(this);
    Noty->SetName("Noty");
    Noty->SetJQNotificationType(jqntNoty);
    Noty->GetJQNotificationNotyOptions()->SetLayout(jqnnlTopRight);
    Noty->GetJQNotificationNotyOptions()->SetText("Noty from the server");
    // A second component of the same class, so that each keeps its own options. No type is set
    // here: it runs with the component's default, unlike Noty.
    Freeow = rtl::Create<TIWZQJQNotification>(this);
    Freeow->SetName("Freeow");
    Freeow->GetJQNotificationFreeOWOptions()->SetPosition(jqnpBottomLeft);
    Freeow->GetJQNotificationFreeOWOptions()->SetStyle(jqnsGray);
    x = 20;
    button("BtnNoty", "Noty show", 100, 180, Do([this] {
             Noty->GetJQNotificationNotyOptions()->ShowNotification();
             Result->SetCaption("Noty shown");
           }));
    button("BtnNotyText", "Noty text", 100, 180, Do([this] {
             // Counts before it builds the text, so the first click gives "Changed 1 time(s)". The
             // count belongs to this page object and starts again at 0 with a new one.
             Noty->GetJQNotificationNotyOptions()->SetText("Changed " + std::to_string(++Changes) + " time(s)");
             Result->SetCaption("Noty text changed");
           }));
    button("BtnNotyClose", "Noty close", 100, 180, Do([this] {
             Noty->GetJQNotificationNotyOptions()->CloseNotification();
             Result->SetCaption("Noty closed");
           }));
    button("BtnFreeow", "Freeow", 90, 180, Do([this] {
             TIWZQJQNotificationFreeowOptions* o = Freeow->GetJQNotificationFreeOWOptions();
             // Title and message are set before ShowNotification, so that the call finds them in
             // place.
             o->SetTitle("Freeow");
             o->SetMessage("At the bottom left");
             o->ShowNotification();
             Result->SetCaption("Freeow shown");
           }));

    // --- SweetAlert ------------------------------------------------------------------------
    Swal = rtl::Create<TIWZQJQSweetAlert>(this);
    Swal->SetName("Swal");
    x = 20;
    button("BtnSwalSuccess", "Success", 90, 230, Do([this] { Swal->Success("Done", kTricky); }));
    button("BtnSwalConfirm", "Swal confirm", 120, 230, Do([this] {
             TIWZQJQSweetAlertOptions* o = Swal->GetJQSweetAlertOptions();
             // "Success" uses the same Swal object, so the options are reset before this box sets
             // its own. The handler is attached after the reset, on each click, and so holds
             // whatever the reset clears.
             o->ResetProps();
             o->SetTitle(kTricky);
             o->SetText("Delete the record?");
             o->SetAlertType(jqsatWarning);
             o->SetShowCancelButton(true);
             o->GetOnBtnClick()->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings* AParams) {
               // Shows the parameter as the browser sent it, without turning it into a boolean.
               Result->SetCaption("isConfirm=" + AParams->GetValues("isConfirm"));
             }));
             Swal->Show();
           }));
  }

 private:
  iw::TIWEdit* AddEdit(const char* AName, int ALeft, int ATop, const std::string& AHint) {
    auto* e = rtl::Create<iw::TIWEdit>(this);
    e->SetName(AName);
    e->SetParent(this);
    e->SetBounds(ALeft, ATop, 160, 24);
    e->SetHint(AHint);
    return e;
  }
  // The text is captured by value because the handler runs long after Say has returned; a
  // reference would dangle. Result is read through the page when the event fires, not when Say is
  // called.
  TIWZQEvent Say(const std::string& AText) {
    return TIWZQEvent([this, AText](rtl::TObject*, rtl::TStrings*) { Result->SetCaption(AText); });
  }
  template <class F>
  static TIWZQEvent Do(F AAction) {
    // Adapts an action without parameters to the event's signature and drops the sender and the
    // parameters. The action is copied into the handler, since the lambda passed in is a
    // temporary.
    return TIWZQEvent([AAction](rtl::TObject*, rtl::TStrings*) { AAction(); });
  }

  // These pointers are null until the constructor creates the controls, and this class deletes
  // none of them.
  iw::TIWLabel* Result = nullptr;
  TIWZQJQShowMessage* Msg = nullptr;
  TIWZQJQNotification* Noty = nullptr;
  TIWZQJQNotification* Freeow = nullptr;
  TIWZQJQSweetAlert* Swal = nullptr;
  std::string LogID;
  int Changes = 0;
};

// Registers the page as a side effect of initialising this constant, so no other code has to name
// the class. Form builds a new page for the session it is given, which keeps LogID and Changes
// separate between pages.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::DialogsAndMenus,
    .Path = "/messages",
    .Title = "Messages",
    .Component = "TIWZQJQShowMessage",
    .Unit = "IWZQJQShowMessage",
    .Description = "Bubble tooltips on edits, alertify alerts, confirmations, prompts and log lines, noty and "
                   "freeow notifications and SweetAlert boxes whose answers come back to the server.",
    .Folder = "components/services",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMessagesPage>(s); },
});

}  // namespace
}  // namespace zq::demo
