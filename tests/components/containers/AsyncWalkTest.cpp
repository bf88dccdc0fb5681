// The callback answer visits only the controls marked for it: round after
// round of changes, the answer of a form walked by its marks is, byte for
// byte, the answer of the same form in another session walked by asking
// every control.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "components/containers/IWZQJQRegion.h"
#include "tests/platform/web/PageTestFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

using namespace iw;
using iwtest::AddControl;

namespace {

/// One form of the comparison, in a session of its own.
struct TPage {
  // The one owning member. The raw pointers below are borrowed and must not be used once the
  // destructor has reset this.
  std::unique_ptr<TIWApplication> Session;
  TIWAppForm* Form = nullptr;
  TIWLabel* Label = nullptr;
  TIWLabel* Hidden = nullptr;
  TIWEdit* InFrame = nullptr;
  TIWFrame* Frame = nullptr;
  TIWFrame* HiddenFrame = nullptr;
  TIWEdit* InHiddenFrame = nullptr;
  zq::TIWZQJQRegion* Region = nullptr;
  TIWLabel* InRegion = nullptr;
  TIWEdit* Untouched = nullptr;
  TIWBaseHTML40Component* NonVisual = nullptr;

  // Binds the new session before creating anything, because two pages live side by side in the
  // test and the other one may be current on the thread.
  explicit TPage(const char* id) : Session(iwtest::NewTestSession(id)) {
    Bind();
    Form = rtl::Create<TIWAppForm>(*Session);
    Form->SetName("MainForm");
    Form->Show();
    // The rounds in which hidden controls wait depend on this setting: with it off, a change to an
    // invisible control stays out of the answer until the control is shown.
    Form->SetRenderInvisibleControls(false);
    Label = AddControl<TIWLabel>(Form, Form, "Label1");
    Hidden = AddControl<TIWLabel>(Form, Form, "Hidden1");
    Hidden->SetVisible(false);
    Frame = rtl::Create<TIWFrame>(Form);
    Frame->SetName("Frame1");
    Frame->SetParent(Form);
    InFrame = AddControl<TIWEdit>(Form, Frame, "InFrame");
    HiddenFrame = rtl::Create<TIWFrame>(Form);
    HiddenFrame->SetName("Frame2");
    HiddenFrame->SetParent(Form);
    HiddenFrame->SetVisible(false);
    InHiddenFrame = AddControl<TIWEdit>(Form, HiddenFrame, "InHiddenFrame");
    Region = AddControl<zq::TIWZQJQRegion>(Form, Form, "Rgn1", 0, 0, 100, 100);
    InRegion = AddControl<TIWLabel>(Form, Region, "InRegion");
    // No round touches these twenty edits and no member keeps them. They give the marked walk
    // something to pass over while the other walk asks each of them.
    for (int i = 0; i < 20; ++i) AddControl<TIWEdit>(Form, Form, ("Filler" + std::to_string(i)).c_str());
    Untouched = AddControl<TIWEdit>(Form, Form, "Untouched");
    // Joins the form through IWAddComponent instead of a parent, so it is reached by another route
    // than the controls above.
    NonVisual = rtl::Create<TIWBaseHTML40Component>(Form);
    NonVisual->SetName("NonVisual");
    Form->IWAddComponent(NonVisual);
  }
  // Rebinds first so that the session is destroyed as the current one, then clears the thread
  // variable so that it does not keep pointing at freed memory.
  ~TPage() {
    Bind();
    Session.reset();
    gSetWebApplicationThreadVar(nullptr);
  }
  // The thread variable holds a single session, so the constructor, the destructor, Page and
  // Callback each call this before touching the form.
  void Bind() { gSetWebApplicationThreadVar(Session.get()); }
  // Renders the whole page and drops the text. The rounds need a first render behind them, so that
  // their answers hold changes only.
  void Page() {
    Bind();
    TIWRenderStream s;
    Form->RenderPage(s);
  }
  /// One callback: the change made while the callback runs, then the answer.
  std::string Callback(const std::function<void(TPage&)>& change, TIWAsyncWalk walk) {
    // The session and both callback flags are in place before the change runs, so the setters act
    // as they would inside a real callback.
    Bind();
    Session->SetIsCallBack(true);
    Session->SetCallBackProcessing(true);
    change(*this);
    RenderAsyncUpdates(*Form, walk);
    std::string answer = Session->GetCallBackResponse().Render();
    // Without this the next round's answer would still carry this round's updates, and the checks
    // for absent names would fail.
    Session->GetCallBackResponse().Clear();
    Session->SetIsCallBack(false);
    Session->SetCallBackProcessing(false);
    return answer;
  }
};

TEST(AsyncWalkTest, TheMarkedWalkAnswersWhatAskingEveryControlAnswers) {
  TIWServerControllerBase controller;
  TPage marked("00000000000000000000000000000011"), every("00000000000000000000000000000012");
  marked.Page();
  every.Page();
  // Change takes the page as its argument so that one closure can be played on both forms. In
  // lists texts the answer must hold, Out those it must not.
  struct TRound {
    const char* Name;
    std::function<void(TPage&)> Change;
    std::vector<std::string> In, Out;
  };
  const TRound rounds[] = {
      // What construction marked is asked once, found not due after the page.
      {"nothing changed", [](TPage&) {}, {}, {"LABEL1", "UNTOUCHED"}},
      {"a label, an edit in a frame, a label in a region",
       [](TPage& p) {
         p.Label->SetCaption("one");
         p.InFrame->SetText("two");
         p.InRegion->SetCaption("three");
       },
       {"LABEL1", "INFRAME", "INREGION"},
       {"UNTOUCHED"}},
      {"a hidden control and one in a hidden frame wait",
       [](TPage& p) {
         // Two ways of being hidden: the label is invisible itself, while the edit is visible
         // inside an invisible frame. Both changes must outlast this round and the next one.
         p.Hidden->SetCaption("later");
         p.InHiddenFrame->SetText("later too");
       },
       {},
       {"HIDDEN1", "INHIDDENFRAME"}},
      {"nothing new: they still wait", [](TPage&) {}, {}, {"HIDDEN1", "INHIDDENFRAME"}},
      {"shown, they answer",
       [](TPage& p) {
         p.Hidden->SetVisible(true);
         p.HiddenFrame->SetVisible(true);
       },
       {"HIDDEN1", "INHIDDENFRAME"},
       {}},
      {"the region's queued script", [](TPage& p) { p.Region->AddJavaScriptToAjaxResponse("rgnScript();", false, false); },
       {"rgnScript();"},
       {"LABEL1"}},
      {"a changed label moved into the region",
       [](TPage& p) {
         // The change is made under the form and the control then moves, so the marked walk must
         // still find it by way of its new parent, the region.
         p.Label->SetCaption("moved");
         p.Label->SetParent(p.Region);
       },
       {"LABEL1", "moved"},
       {}},
      {"a hidden region's inside waits",
       [](TPage& p) {
         // The next round only shows the region and does not touch InRegion, so the text "inside"
         // can reach that answer only if this change is still remembered.
         p.Region->SetVisible(false);
         p.InRegion->SetCaption("inside");
       },
       {},
       {"inside"}},
      {"the region shown again", [](TPage& p) { p.Region->SetVisible(true); }, {"RGN1", "inside"}, {}},
      {"the non-visual component and the last control",
       [](TPage& p) {
         // The non-visual component has no text of its own in the In list; the comparison of the
         // two answers is what covers it.
         p.NonVisual->set_DoRefreshControl(true);
         p.Untouched->SetText("last");
       },
       {"UNTOUCHED"},
       {}},
      {"all answered", [](TPage&) {}, {}, {"UNTOUCHED", "RGN1", "LABEL1"}},
  };
  // The rounds build on each other: both pages keep their state from one to the next, so
  // reordering or removing a round changes what later ones should answer.
  for (const TRound& r : rounds) {
    SCOPED_TRACE(r.Name);
    const std::string answer = marked.Callback(r.Change, TIWAsyncWalk::Marked);
    // Equality alone would also hold if both walks missed the same control, so the In and Out
    // texts pin down what the shared answer contains.
    EXPECT_EQ(answer, every.Callback(r.Change, TIWAsyncWalk::Every));
    for (const std::string& s : r.In) EXPECT_THAT(answer, HasSubstr(s));
    for (const std::string& s : r.Out) EXPECT_THAT(answer, Not(HasSubstr(s)));
  }
}

}  // namespace
