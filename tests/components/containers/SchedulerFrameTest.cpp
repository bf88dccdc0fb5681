// The scheduler's event editor: the calendar's view, edit and delete events
// with their "Data", the default editor's fields, validation and save, the
// refresh the calendar gets, a handler that raises, the question before a
// delete and its answers, events that vanished meanwhile, and the close of a
// new event's dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "components/containers/IWZQJQDialog.h"
#include "components/containers/IWZQJQMsgDialog.h"
#include "components/containers/IWZQJQSchedulerFrame.h"
#include "components/inputs/IWZQJQCheckBox.h"
#include "components/inputs/IWZQJQDatePicker.h"
#include "components/inputs/IWZQJQEdit.h"
#include "components/inputs/IWZQJQSpinEdit.h"
#include "components/inputs/IWZQJQTimePicker.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/NetEncoding.h"
#include "tests/components/ClickAnswerFixture.h"

namespace zqtest_schedulerframe {

using namespace zq;
using Op = TIWZQJQSchedulerOperation;

// Sums the whole-day part and the time-of-day fraction. Months count from 1 here, while the
// JavaScript dates in the expected scripts count from 0: `At(2015, 12, 17)` appears there as `new
// Date(2015,11,17,...)`.
rtl::TDateTime At(int y, int m, int d, int h = 0, int n = 0) { return rtl::EncodeDate(y, m, d) + rtl::EncodeTime(h, n, 0, 0); }

// Gives each test a page with one scheduler named S and three one-hour events. Ids, subjects and
// dates are fixed, so a test can predict exact scripts and messages from them.
class FrameFixture : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    AddClickedButton("Go", "Go");
    S = Add<TIWZQJQScheduler>("S");
    for (int id : {1, 2, 3}) {
      TIWZQJQSchedulerEvent* e = Items()->Add();
      e->SetID(rtl::Variant(id));
      e->SetSubject("Event " + std::to_string(id));
      // The day follows from the id: event 1 starts on 15 December 2015 at 9:00, event 2 on the
      // 16th, event 3 on the 17th.
      e->SetStartTime(At(2015, 12, 14 + id, 9));
      e->SetEndTime(At(2015, 12, 14 + id, 10));
      e->SetEditable(true);
    }
    // Only event 3 recurs, which is what makes the delete test get the question with a third
    // button for it.
    Items()->GetItemByID(rtl::Variant(3))->SetRecurring(true);
    // Rendered last, once the events are in place, so that the callbacks of the tests start from a
    // page that already exists.
    Page();
  }

 public:
  TIWZQJQSchedulerEventList* Items() { return S->GetJQSchedulerOptions()->GetEventItems(); }
  TIWZQJQSchedulerEvent* Item(int AID) { return Items()->GetItemByID(rtl::Variant(AID)); }
  // The cast gives null when there is no frame and also when the frame is of another class, so a
  // test asserts on the result before it relies on the fields.
  TIWZQJQSchedulerFrame* Frame() { return dynamic_cast<TIWZQJQSchedulerFrame*>(S->PeekEventFrame()); }
  // Serves as a snapshot of an event: tests compare the text before and after a refused save to
  // show that no field in it moved.
  static std::string Json(TIWZQJQSchedulerEvent* AEvent) { return AEvent->GetJSon()->AsJSon(false, true, true); }
  /// The calendar's event `AEvent` ("ViewCmdhandler", ...) with `AData` as "Data".
  void Calendar(void (TIWZQJQCustomScheduler::*AEvent)(rtl::TStrings*), const std::string& AData) {
    rtl::TStringList params;
    // The string list carries the argument as a name=value pair, the form in which the handlers
    // look for "Data".
    params.Add("Data=" + AData);
    (S->*AEvent)(&params);
  }
  /// The editor opened on event `AID` in a callback.
  void Open(void (TIWZQJQCustomScheduler::*AEvent)(rtl::TStrings*), const std::string& AData) {
    // The answer of the callback is dropped here; a test that wants to compare it calls `Click`
    // with `Calendar` itself.
    Click([&] { Calendar(AEvent, AData); });
    // The ASSERT macros return from the enclosing function, so this helper has to be void, and a
    // failure here ends `Open` but not the test that called it.
    ASSERT_NE(Frame(), nullptr);
  }
  /// The message of what `ACall` raises ("" when nothing).
  static std::string Raised(const std::function<void()>& ACall) {
    // Lets one table check error texts and successes alike. Exceptions that do not derive from
    // `std::exception` pass through to the test runner.
    try {
      ACall();
    } catch (const std::exception& E) {
      return E.what();
    }
    return {};
  }

  TIWZQJQScheduler* S = nullptr;
};

// Id 9 is never given to an event by the fixture, so well-formed data naming it gets past the
// parsing and fails at the lookup.
const std::string kNotFound = "Event Item not found for ID \"9\"!";

// The first five cases fail because "Data" is not a JSON array: a number, an object, nothing at
// all, broken text, a plain string. The last three are arrays with an unknown id, given once as a
// number and otherwise as a string, with the same message.
TEST_F(FrameFixture, TheCalendarsEventsRefuseDataTheyCannotRead) {
  using F = void (TIWZQJQCustomScheduler::*)(rtl::TStrings*);
  struct TCase {
    F Event;
    const char* Data;
    std::string Message;
  };
  const TCase cases[] = {
      {&TIWZQJQCustomScheduler::DoView, "7", "Invalid Data to View!"},
      {&TIWZQJQCustomScheduler::DoView, "{\"id\":1}", "Invalid Data to View!"},
      {&TIWZQJQCustomScheduler::DoViewChange, "", "Invalid Data to View!"},
      {&TIWZQJQCustomScheduler::DoEdit, "x[", "Invalid Data to Edit!"},
      {&TIWZQJQCustomScheduler::DoDelete, "\"1\"", "Invalid Data to Delete!"},
      {&TIWZQJQCustomScheduler::DoView, "[\"9\"]", kNotFound},
      {&TIWZQJQCustomScheduler::DoEdit, "[\"9\",\"x\"]", kNotFound},
      {&TIWZQJQCustomScheduler::DoDelete, "[9]", kNotFound},
  };
  // Called outside `Click`, so the exception reaches `Raised` directly instead of being turned
  // into an answer for the browser.
  for (const TCase& c : cases) EXPECT_EQ(Raised([&] { Calendar(c.Event, c.Data); }), c.Message) << c.Data;
  // A change of view carries a view name and not an event id, so an array holding "month" passes
  // without any lookup.
  EXPECT_EQ(Raised([&] { Calendar(&TIWZQJQCustomScheduler::DoViewChange, "[\"month\"]"); }), "");
  // None of the refused edits and deletes may have added or removed an event on the way to its
  // error.
  EXPECT_EQ(Items()->GetCount(), 3);
}

TEST_F(FrameFixture, AViewShowsTheEventWithEverythingDisabled) {
  Open(&TIWZQJQCustomScheduler::DoView, "[\"2\"]");
  TIWZQJQSchedulerFrame* f = Frame();
  // The frame's name is built from the scheduler's own name, "S", followed by "Editor".
  EXPECT_EQ(f->GetName(), "SEditor");
  EXPECT_EQ(f->IWFrameRegion->GetJQDialogOptions()->GetTitle(), "View Event");
  // Walks whatever the region holds instead of a list of names, so a field added to the editor
  // later is checked as well.
  for (int i = 0; i < f->IWFrameRegion->GetControlCount(); ++i)
    EXPECT_FALSE(f->IWFrameRegion->GetControls(i)->GetEnabled()) << f->IWFrameRegion->GetControls(i)->GetName();
  // The dialog's buttons have a disabled flag of their own and are checked apart from the
  // controls. Close has to stay usable, or a viewed event could not be dismissed.
  EXPECT_TRUE(f->GetApplyButton()->GetDisabled());
  EXPECT_TRUE(f->GetSaveButton()->GetDisabled());
  EXPECT_FALSE(f->GetCloseButton()->GetDisabled());
  EXPECT_EQ(f->edSubject->GetText(), "Event 2");
  // One start value is split over two fields: 16 December 9:00 becomes the bare day in the date
  // field and the fraction for 9:00 in the time field.
  EXPECT_EQ(f->edStartDate->GetDate(), At(2015, 12, 16));
  EXPECT_EQ(f->edStartTime->GetTime(), rtl::EncodeTime(9, 0, 0, 0));
  EXPECT_EQ(f->GetCurrentEvent(), Item(2));
  EXPECT_TRUE(f->IWFrameRegion->GetVisible());

  // A full page never opens with the editor shown.
  Page();
  EXPECT_FALSE(f->IWFrameRegion->GetVisible());
  // The page also lets go of the event, so the editor has no current event until the next one
  // opens.
  EXPECT_EQ(f->GetCurrentEvent(), nullptr);

  // Edit: the same frame, enabled again, with the edit title.
  Open(&TIWZQJQCustomScheduler::DoEdit, "[\"1\",\"Event 1\"]");
  // `f` was taken before the page was rendered again; equality shows that the frame was reused, so
  // disabled fields left by the view have to be enabled again.
  EXPECT_EQ(f, Frame());
  EXPECT_EQ(f->IWFrameRegion->GetJQDialogOptions()->GetTitle(), "Edit Event");
  EXPECT_TRUE(f->edSubject->GetEnabled());
  EXPECT_FALSE(f->GetSaveButton()->GetDisabled());
  EXPECT_EQ(f->edSubject->GetText(), "Event 1");
}

// A leading id of "0" marks a box the user has just drawn; the subject, start and end follow it in
// the array.
TEST_F(FrameFixture, ADrawnEventIsNewWithTheNextFreeIdWhenItsDatesRead) {
  // The start is unreadable while the end is fine. The error has to come without leaving a
  // half-filled event in the list, which the count after it checks.
  EXPECT_EQ(Raised([&] { Calendar(&TIWZQJQCustomScheduler::DoEdit, R"(["0","Talk","soon","12/17/2015 10:00","0"])"); }),
            "'soon' is not a valid date and time");
  EXPECT_EQ(Items()->GetCount(), 3);

  Open(&TIWZQJQCustomScheduler::DoEdit, R"(["0","Talk","12/17/2015 9:30","12/17/2015 10:00","0"])");
  ASSERT_EQ(Items()->GetCount(), 4);
  // The new event is looked up under id 5: the fixture holds 1 to 3, and one refused draw came
  // before this one.
  TIWZQJQSchedulerEvent* e = Item(5);
  ASSERT_NE(e, nullptr);
  // Besides the texts this fixes the date form: 9:30 on 17 December is written with month 11, and
  // the fields never filled in appear as empty strings, null or numbers.
  EXPECT_EQ(Json(e), R"([5,"Talk",new Date(2015,11,17,9,30,0),new Date(2015,11,17,10,0,0),0,0,0,0,1,"","",null,"","","",""])");
  EXPECT_EQ(Frame()->IWFrameRegion->GetJQDialogOptions()->GetTitle(), "New Event");
  EXPECT_EQ(Frame()->GetCurrentOperation(), Op::soNew);
}

/// The default editor opened on event 1 for editing, its fields then set by a test.
class SaveFixture : public FrameFixture {
 protected:
  // The base set-up has to run first, as the editor is opened on one of its events. The handler is
  // attached only after that, so `Heard` starts empty.
  void SetUp() override {
    FrameFixture::SetUp();
    Open(&TIWZQJQCustomScheduler::DoEdit, "[\"1\"]");
    S->SetOnSchedulerEventUpdated(TIWZQSchedulerEvent([this](rtl::TObject*, TIWZQJQSchedulerEvent* AEvent) {
      // Recorded before the possible throw, so a test can see that the handler ran, and with which
      // location, even when it then raises.
      Heard.push_back(AEvent->GetLocation());
      // The quotes and the closing script tag are in the text on purpose: both must be escaped
      // when the message is put into a script.
      if (Raise) throw EIWZQJQuery("No room \"</script>\"");
    }));
  }
  /// The answer of Apply, with the location the browser posted.
  std::string Apply(const std::string& ALocation) {
    // The value is set before the callback begins, so the answer returned below is that of the
    // button click alone.
    Frame()->edLocation->GetInnerEdit()->SetValue(ALocation);
    return Click([this] { Frame()->IWFrameRegionJQDialogOptionsButtonApplyClick(nullptr, nullptr); });
  }

  std::vector<std::string> Heard;
  // Read by the handler at each call, so a test can switch it on after the set-up.
  bool Raise = false;
};

// Each case breaks one rule and expects that rule's message. Three spaces count as a blank
// subject, an end of 8:00 lies before the 9:00 start of the same day, and 22 is the first colour
// index above the range.
TEST_F(SaveFixture, TheFieldsAreCheckedBeforeAnythingIsStored) {
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQSchedulerFrame*)> Fill;
    std::string Message;
  };
  const TCase cases[] = {
      {"a subject with <", [](TIWZQJQSchedulerFrame* f) { f->edSubject->SetText("a<b"); },
       "Event Subject can not be blank or contains ($<>)!"},
      {"a subject with $", [](TIWZQJQSchedulerFrame* f) { f->edSubject->SetText("5 $"); },
       "Event Subject can not be blank or contains ($<>)!"},
      {"a blank subject", [](TIWZQJQSchedulerFrame* f) { f->edSubject->SetText("   "); },
       "Event Subject can not be blank or contains ($<>)!"},
      {"no start",
       [](TIWZQJQSchedulerFrame* f) {
         // Date and time are both cleared, because the start is made up of the two; the end is
         // emptied in the same way below.
         f->edStartDate->SetDate(0);
         f->edStartTime->SetTime(0);
       },
       "Event Start Time cannot be empty!"},
      {"no end",
       [](TIWZQJQSchedulerFrame* f) {
         f->edEndDate->SetDate(0);
         f->edEndTime->SetTime(0);
       },
       "Event End Time cannot be empty!"},
      {"the end before the start", [](TIWZQJQSchedulerFrame* f) { f->edEndTime->SetTime(rtl::EncodeTime(8, 0, 0, 0)); },
       "End Time cannot be lower than Start Time!"},
      {"colour 22", [](TIWZQJQSchedulerFrame* f) { f->edColorIndex->SetText("22"); },
       "ColorIndex must be in range -1..21!"},
  };
  const std::string before = Json(Item(1));
  for (const TCase& c : cases) {
    // Reloads every field from the event, so what the previous case broke cannot cause the error
    // expected from this one.
    Frame()->EventToControls(Item(1));
    Frame()->edLocation->SetText("Room 7");  // would be a change: nothing may be stored
    c.Fill(Frame());
    // Goes straight to the scheduler's save instead of through a button, so the error arrives as
    // an exception and its text can be compared.
    EXPECT_EQ(Raised([&] { S->AjaxSaveEvent(Item(1), Op::soEdit); }), c.Message) << c.Name;
    EXPECT_EQ(Json(Item(1)), before) << c.Name;
  }
  EXPECT_TRUE(Heard.empty());
}

TEST_F(SaveFixture, TextsAndEventsBeyondTheLimitsAreRefusedAndNothingIsKept) {
  // The limits are shared by every scheduler in the process, so they are copied here and put back
  // in the last line. Use EXPECT rather than ASSERT in this body: an ASSERT that fails would
  // return before the limits are restored.
  const TIWZQJQSchedulerLimits saved = ZQSchedulerLimits();
  // One more than the fixture's three events, so exactly one new event fits.
  ZQSchedulerLimits().MaxEvents = 4;
  ZQSchedulerLimits().MaxEventTextBytes = 20;
  const std::string tooLong = "The texts of an event may hold 20 bytes at most!";
  // The editor: "Event 1" and a location of fourteen bytes are one too many together.
  const std::string before = Json(Item(1));
  // The limit applies to the sum of the texts: 7 bytes of subject and 14 of location make 21,
  // though each alone would fit in 20.
  EXPECT_EQ(Raised([&] {
              Frame()->edLocation->SetText("Room 7, door 2");
              S->AjaxSaveEvent(Item(1), Op::soEdit);
            }),
            tooLong);
  EXPECT_EQ(Json(Item(1)), before);
  EXPECT_TRUE(Heard.empty());
  // A box drawn with a subject too long, then one beyond the count: no new event.
  EXPECT_EQ(Raised([&] {
              // This subject alone is 21 bytes long, so the event is refused while being drawn,
              // before any editor opens for it.
              Calendar(&TIWZQJQCustomScheduler::DoEdit, R"(["0","A talk of twenty-one!","12/17/2015 9:30","12/17/2015 10:00","0"])");
            }),
            tooLong);
  EXPECT_EQ(Items()->GetCount(), 3);
  // The fourth event is still accepted, so the maximum is inclusive; the next draw is the first
  // one refused.
  Open(&TIWZQJQCustomScheduler::DoEdit, R"(["0","Talk","12/17/2015 9:30","12/17/2015 10:00","0"])");
  EXPECT_EQ(Items()->GetCount(), 4);
  EXPECT_EQ(Raised([&] { Calendar(&TIWZQJQCustomScheduler::DoEdit, R"(["0","Talk","12/18/2015 9:30","12/18/2015 10:00","0"])"); }),
            "The scheduler holds 4 events: no more can be added!");
  EXPECT_EQ(Items()->GetCount(), 4);
  ZQSchedulerLimits() = saved;
}

TEST_F(SaveFixture, AChangeIsReportedAndTheCalendarRefreshed) {
  // With the id changed, the refresh script has to look for 5 and cannot match by the event's
  // position or its former id.
  Item(1)->SetID(rtl::Variant(5));
  // Loads the editor again after the change of id; it finds its current event by id and would
  // otherwise still look for 1.
  Frame()->EventToControls(Item(5));
  // Unchanged: no handler, no script.
  EXPECT_EQ(Apply(""), Nothing());
  EXPECT_TRUE(Heard.empty());

  // The posted spaces around the location are trimmed and its quotes escaped. The script walks the
  // calendar's own items, replaces the one whose first element is 5, stops the loop with `return
  // false` and then reloads the view.
  EXPECT_EQ(Apply("  Room \"7\"  "), Executes(R"(var ui=$("#S");var items=ui.BcalGetOp().eventItems;var $items=$(items);)"
                              R"($items.each(function(i,item) {  if (item[0]==5) {    items[i] = [5,"Event 1",)"
                              R"(new Date(2015,11,15,9,0,0),new Date(2015,11,15,10,0,0),0,0,0,-1,1,"Room \"7\"","",)"
                              R"(null,"","","",""];    return false;  }});ui.reload();)"));
  // A single entry also proves that the unchanged Apply before it stayed silent.
  EXPECT_EQ(Heard, std::vector<std::string>{"Room \"7\""});
  EXPECT_EQ(Item(5)->GetLocation(), "Room \"7\"");
}

TEST_F(SaveFixture, AHandlerThatRaisesLeavesTheEventAsItWas) {
  const std::string before = Json(Item(1));
  Raise = true;
  // The start is changed along with the location because events are also found by their start;
  // undoing the texts alone would not be enough.
  Frame()->edStartTime->SetTime(rtl::EncodeTime(9, 30, 0, 0));
  // Makes sure the field took 9:30. If it still held 9:00, the checks of the restored event would
  // prove nothing about its start.
  ASSERT_NE(Frame()->edStartTime->GetTime(), rtl::EncodeTime(9, 0, 0, 0));
  // The handler's message reaches the browser through the calendar's own error callback. The slash
  // in the closing tag is escaped, so the text cannot end the script block it stands in.
  EXPECT_EQ(Apply("Room 7"),
            Executes(R"(var wdObj = $("#S").BcalGetOp();if ((wdObj) && ($.isFunction(wdObj.onRequestDataError))) {)"
                     R"(  wdObj.onRequestDataError(4,{"error":"No room \"<\/script>\""});};)"));
  // The handler was given the new location, so the fields had been stored in the event before it
  // was called and are undone afterwards.
  EXPECT_EQ(Heard, std::vector<std::string>{"Room 7"});
  EXPECT_EQ(Json(Item(1)), before);
  std::vector<TIWZQJQSchedulerEvent*> listed;
  // Both ends are midnight of the 15th, yet the event at 9:00 is expected, so the last day of a
  // range counts in full.
  Items()->GetByRange(At(2015, 12, 15), At(2015, 12, 15), listed);
  EXPECT_EQ(listed, std::vector<TIWZQJQSchedulerEvent*>{Item(1)});  // found again by its old start
}

TEST_F(SaveFixture, AnEventGoneBeforeTheSaveIsNotFoundAndNothingChanges) {
  // Gives the save a real change to store, so its refusal below does not come from having nothing
  // to do.
  Frame()->edLocation->SetText("Room 7");
  // Freeing an event also takes it out of the list. The editor must not keep a pointer to it,
  // which is why the current event is looked up by id.
  Item(1)->Free();  // OnGetData refilled the list
  TIWZQJQSchedulerEvent* again = Items()->Add();
  again->SetID(rtl::Variant(1));
  EXPECT_EQ(Frame()->GetCurrentEvent(), again);  // the same id: the editor works on the new one
  again->Free();
  // With id 1 gone for good, the lookup fails before the handler is called. The two events left
  // are 2 and 3.
  EXPECT_EQ(Raised([&] { Frame()->IWFrameRegionJQDialogOptionsButtonSaveClick(nullptr, nullptr); }),
            "Event Item not found for ID \"1\"!");
  EXPECT_TRUE(Heard.empty());
  EXPECT_EQ(Items()->GetCount(), 2);
}

// The work is in two steps: `DoDelete` only shows a question that carries the event's id, and
// `MessageDelete` takes the answer and looks the event up again by that id.
TEST_F(FrameFixture, DeletingAsksAndTheAnswerDeletesThroughTheCalendar) {
  struct TCase {
    const char* Data;
    const char* ID;
    std::string Text;
    vcl::TMsgDlgButtons Buttons;
  };
  const TCase cases[] = {
      {"[\"2\"]", "2", "Do you confirm to delete this event? ", {vcl::mbYes, vcl::mbNo}},
      {"[3]", "3", "Do you want to all repeated events or only this event?", {vcl::mbYes, vcl::mbNo, vcl::mbAll}},
  };
  for (const TCase& c : cases) {
    Click([&] { Calendar(&TIWZQJQCustomScheduler::DoDelete, c.Data); });
    // Found on the form under a fixed name; the dialog is freed at the end of each round so that
    // the next one finds its own.
    auto* dlg = dynamic_cast<TIWZQJQMsgDialog*>(Form->FindComponent("IWZQMsgDialog"));
    ASSERT_NE(dlg, nullptr) << c.Data;
    // The dialog holds its message as HTML, so the plain question is escaped before the
    // comparison.
    EXPECT_EQ(dlg->GetMessage(), rtl::HTMLEscapeText(c.Text));
    EXPECT_EQ(dlg->GetButtons(), c.Buttons);
    // The dialog grows with the question, however long a locale makes it.
    EXPECT_TRUE(dlg->GetJQDialogOptions()->GetAutoHeight()) << c.Data;
    ASSERT_EQ(dlg->GetData().size(), 1u);
    // The id travels as text whether the calendar sent "2" as a string or 3 as a number.
    EXPECT_EQ(dlg->GetData()[0].AsString(), c.ID);
    dlg->Free();
  }

  struct TAnswer {
    vcl::TModalResult Result;
    std::string Answer;
  };
  // Yes sends "0" to the calendar and All sends "1"; No sends nothing. The answer is passed in
  // directly, without a dialog.
  for (const TAnswer& c : {TAnswer{vcl::mrYes, Executes(R"(var ui=$("#S");ui[0].bcal.qd("0");)")},
                           TAnswer{vcl::mrAll, Executes(R"(var ui=$("#S");ui[0].bcal.qd("1");)")},
                           TAnswer{vcl::mrNo, Nothing()}})
    EXPECT_EQ(Click([&] { S->MessageDelete(nullptr, c.Result, {rtl::Variant("3")}); }), c.Answer) << c.Result;
  // Neither Yes nor All took the event out of the server's list, as it is the calendar that
  // carries on with the deletion. It is freed here to act as one that vanished while the question
  // was open.
  Item(3)->Free();
  EXPECT_EQ(Raised([&] { S->MessageDelete(nullptr, vcl::mrYes, {rtl::Variant("3")}); }),
            "Event Item not found for ID \"3\"!");
}

// A drawn event is in the list from the moment its dialog opens. Closing therefore has to tell a
// saved one, which stays, from an unsaved one, which is removed again.
TEST_F(FrameFixture, ClosingANewEventsDialogDropsItUnlessASaveReportedIt) {
  std::vector<std::string> added;
  S->SetOnSchedulerEventAdded(TIWZQSchedulerEvent(
      [&](rtl::TObject*, TIWZQJQSchedulerEvent* AEvent) { added.push_back(AEvent->GetSubject()); }));
  auto draw = [&](const char* ASubject) {
    Open(&TIWZQJQCustomScheduler::DoEdit,
         std::string("[\"0\",\"") + ASubject + R"(","12/17/2015 9:30","12/17/2015 10:00","0"])");
  };
  auto close = [&] { return Click([&] { Frame()->IWFrameRegionJQDialogOptionsClose(nullptr, nullptr); }); };

  draw("Kept");
  // The save reports the event as added, and that is what keeps it through the close that follows.
  Click([&] { Frame()->IWFrameRegionJQDialogOptionsButtonSaveClick(nullptr, nullptr); });
  EXPECT_EQ(close(), Nothing());
  EXPECT_EQ(Items()->GetCount(), 4);

  // The next new event's dialog starts unsaved: closed, it goes with the calendar's box.
  draw("Dropped");
  EXPECT_EQ(Items()->GetCount(), 5);
  // The script tells the calendar to let go of the box the user drew, which has no event behind it
  // any more.
  EXPECT_EQ(close(), Executes(R"(var ui=$("#S");ui[0].bcal.releaseDragEvent();)"));
  EXPECT_EQ(Items()->GetCount(), 4);
  // The second event was never reported, so a handler hears of no event that is later dropped by a
  // close.
  EXPECT_EQ(added, std::vector<std::string>{"Kept"});

  // An edit's dialog closes without dropping anything.
  Open(&TIWZQJQCustomScheduler::DoEdit, "[\"1\"]");
  EXPECT_EQ(close(), Nothing());
  EXPECT_EQ(Items()->GetCount(), 4);
}

/// A developer's frame without a dialog region, or with another control under its name.
class TNoRegionFrame : public TIWZQJQSchedulerCustomFrame {
 public:
  using TIWZQJQSchedulerCustomFrame::TIWZQJQSchedulerCustomFrame;
  // These overrides only make the class complete. The test asks for the frame's region and never
  // opens an event with it.
  void EventToControls(TIWZQJQSchedulerEvent*) override {}
  bool ControlsToEvent(TIWZQJQSchedulerEvent*) override { return false; }

 protected:
  TIWZQJQCustomDialogButton* DoGetApplyButton() override { return nullptr; }
  TIWZQJQCustomDialogButton* DoGetSaveButton() override { return nullptr; }
  TIWZQJQCustomDialogButton* DoGetCloseButton() override { return nullptr; }
};

TEST_F(FrameFixture, AFrameWithoutADialogRegionIsRefused) {
  auto* frame = rtl::Create<TNoRegionFrame>(Form);
  // The frame owns no component yet, so the search for "IWFrameRegion" finds nothing.
  S->SetEventFrame(frame);
  EXPECT_THAT(Raised([&] { S->GetEventFrameRegion(); }),
              ::testing::StartsWith("There is not a component named \"IWFrameRegion\" in Scheduler Frame Class \""));
  // Owned by the frame, so the search by name now succeeds and the type check is what refuses it.
  // Both messages go on with more text, hence the comparison of their beginnings.
  auto* edit = rtl::Create<TIWZQJQEdit>(frame);
  edit->SetName("IWFrameRegion");
  EXPECT_THAT(Raised([&] { S->GetEventFrameRegion(); }),
              ::testing::StartsWith("The control \"IWFrameRegion\" of Scheduler Edit Frame must be a Dialog \""));
  // Detached before it is freed, so the scheduler is not left pointing at a deleted frame.
  S->SetEventFrame(nullptr);
  frame->Free();
}

TEST_F(FrameFixture, AFailingFrameStartLeavesTheAnswersOn) {
  S->SetOnInitSchedulerFrame(TIWZQInitSchedulerFrameEvent(
      [](rtl::TObject*, TIWZQJQSchedulerEvent*, TIWZQJQSchedulerOperation) { throw EIWZQJQuery("No"); }));
  // The exception is caught inside the callback, which then ends normally; whatever the failed
  // opening switched off would still be off afterwards.
  Click([&] { EXPECT_EQ(Raised([&] { Calendar(&TIWZQJQCustomScheduler::DoView, "[\"1\"]"); }), "No"); });
  // An ordinary change in the next callback has to produce its script again. 31 January 2016 is
  // written with month 0.
  EXPECT_EQ(Click([&] { S->GetJQSchedulerOptions()->GotoDate(At(2016, 1, 31)); }),
            Executes(R"($("#S").gotoDate(new Date(2016,0,31));)"));
}

// The default editor read before an event opens it is not in the page:
// nothing of it is answered until then, and the opening brings it to the page
// whole, as it does an editor it makes itself.
TEST_F(FrameFixture, AnEditorReadBeforeItIsShownGoesToThePageWhenAnEventOpens) {
  // The answer for an editor the scheduler makes while opening the event. It is the yardstick for
  // both rounds below.
  const std::string made = Click([&] { Calendar(&TIWZQJQCustomScheduler::DoView, "[\"2\"]"); });
  ASSERT_NE(Frame(), nullptr);
  for (const bool inCallback : {false, true}) {
    SCOPED_TRACE(inCallback ? "read in a callback" : "read between two answers");
    // Drops the editor of the previous round, so the next read has to make a new one.
    S->SetEventFrame(nullptr);
    Page();
    if (inCallback)
      EXPECT_EQ(Click([&] { S->GetEventFrame(); }), Nothing());
    else
      S->GetEventFrame();
    ASSERT_NE(Frame(), nullptr);
    // An empty callback after the read shows that the hidden editor's changes are not sent late
    // either.
    EXPECT_EQ(Click([] {}), Nothing());
    // The whole answer is compared, so a missing part of the editor or a part sent twice would
    // both show.
    EXPECT_EQ(Click([&] { Calendar(&TIWZQJQCustomScheduler::DoView, "[\"2\"]"); }), made);
    EXPECT_TRUE(Frame()->IWFrameRegion->GetVisible());
  }
}

TEST_F(FrameFixture, TheDefaultEditorIsLaidOutAsDesigned) {
  TIWZQJQSchedulerFrame* f = dynamic_cast<TIWZQJQSchedulerFrame*>(S->GetEventFrame());
  ASSERT_NE(f, nullptr);
  // Owned by the scheduler but placed in the scheduler's parent, beside it rather than inside it.
  EXPECT_EQ(f->GetOwner(), S);
  EXPECT_EQ(f->GetParent(), S->GetParent());
  struct TCase {
    const char* Name;
    const char* Class;
    int Left, Top, Width, Height;
    bool Stretched;
  };
  // A size of -1 means that width and height are not checked, as for the labels. `Stretched`
  // stands for an anchor on the right edge.
  const TCase cases[] = {
      {"lblSubject", "TIWZQJQLabel", 24, 24, -1, -1, false},
      {"lblStart", "TIWZQJQLabel", 24, 56, -1, -1, false},
      {"lblEnd", "TIWZQJQLabel", 24, 88, -1, -1, false},
      {"lblLocation", "TIWZQJQLabel", 24, 120, -1, -1, false},
      {"lblParticipants", "TIWZQJQLabel", 24, 152, -1, -1, false},
      {"lblColorIndex", "TIWZQJQLabel", 432, 88, -1, -1, false},
      {"edSubject", "TIWZQJQEdit", 104, 24, 423, 21, true},
      {"edStartDate", "TIWZQJQDatePicker", 104, 56, 121, 21, false},
      {"edStartTime", "TIWZQJQTimePicker", 240, 56, 65, 21, false},
      {"edEndDate", "TIWZQJQDatePicker", 104, 88, 121, 21, false},
      {"edEndTime", "TIWZQJQTimePicker", 240, 88, 65, 21, false},
      {"edAllDay", "TIWZQJQCheckBoxEx", 320, 56, 97, 21, false},
      {"edCrossDay", "TIWZQJQCheckBoxEx", 432, 56, 95, 21, false},
      {"edRecurring", "TIWZQJQCheckBoxEx", 320, 88, 97, 21, false},
      {"edColorIndex", "TIWZQJQSpinEdit", 480, 88, 48, 21, false},
      {"edLocation", "TIWZQJQEdit", 104, 120, 423, 21, true},
      {"edParticipants", "TIWZQJQMemoEx", 104, 152, 423, 90, true},
  };
  for (const TCase& c : cases) {
    // Looked up through the frame, which owns the fields, while their parent is the dialog region.
    auto* control = dynamic_cast<vcl::TControl*>(f->FindComponent(c.Name));
    ASSERT_NE(control, nullptr) << c.Name;
    EXPECT_EQ(control->ClassName(), c.Class) << c.Name;
    EXPECT_EQ(control->GetParent(), f->IWFrameRegion) << c.Name;
    EXPECT_EQ(std::make_pair(control->GetLeft(), control->GetTop()), std::make_pair(c.Left, c.Top)) << c.Name;
    if (c.Width >= 0) {
      EXPECT_EQ(std::make_pair(control->GetWidth(), control->GetHeight()), std::make_pair(c.Width, c.Height)) << c.Name;
    }
    EXPECT_EQ(control->GetAnchors().Contains(vcl::akRight), c.Stretched) << c.Name;
  }
  TIWZQJQDialogOptions* o = f->IWFrameRegion->GetJQDialogOptions();
  EXPECT_EQ(f->IWFrameRegion->GetZIndex(), 9999);
  EXPECT_EQ(f->IWFrameRegion->GetActiveControl(), f->edSubject);
  EXPECT_EQ(std::make_tuple(o->GetWidth(), o->GetHeight(), o->GetModal(), o->GetTitle()),
            std::make_tuple(555, 356, true, std::string("Manage the Calendar")));
  // Text and icon are joined into one string per button, so a single comparison covers both as
  // well as their order.
  std::vector<std::string> buttons;
  for (TIWZQJQCustomDialogButton* b : {f->GetApplyButton(), f->GetSaveButton(), f->GetCloseButton()})
    buttons.push_back(b->GetText() + " " + b->GetIcons()->GetPrimary());
  EXPECT_EQ(buttons, (std::vector<std::string>{"Apply ui-icon-check", "Save ui-icon-disk", "Close ui-icon-close"}));
  EXPECT_EQ(f->edStartDate->GetJQDatePickerOptions()->GetDateFormat(), "mm/dd/yyyy");
  EXPECT_EQ(f->edEndTime->GetJQTimePickerOptions()->GetMyPosition(), "center center");
}

}  // namespace zqtest_schedulerframe
