// The scheduler's events: their array form in a page and in a data reply,
// the property rules, the id and start indexes, the ranges of the three
// views and the events a range lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/rich/IWZQJQScheduler.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/classes/Streaming.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest_schedulerevents {

using namespace zq;

// Drives a scheduler, built anew on a form for each test, through the event list its options hold.
// The helpers add events to that list and turn results into short texts, so a test compares ids,
// dates and arrays as strings. They all reach the list through S, so nothing can be added before
// SetUp has run. Changes made through an event are then read back through the list, whose id and
// range lookups have to follow them.
class EventsFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    // The base setup has to come first, as the lines below already use Form as the owner and
    // parent of the scheduler.
    TFormFixture::SetUp();
    S = rtl::Create<TIWZQJQScheduler>(Form);
    S->SetName("S");
    S->SetParent(Form);
  }
  TIWZQJQSchedulerEventList* Items() { return S->GetJQSchedulerOptions()->GetEventItems(); }
  // Adds a day and a fraction of a day: 9:05 is 545 of 1440 minutes, about 0.378. Without a time
  // the result is midnight.
  static rtl::TDateTime At(int y, int m, int d, int h = 0, int n = 0) {
    return rtl::EncodeDate(y, m, d) + rtl::EncodeTime(h, n, 0, 0);
  }
  // The event joins the list before its members are set, so the setters run on a listed event. A
  // Null id is skipped because SetID raises on it; such an event simply stays without an id.
  TIWZQJQSchedulerEvent* Event(const rtl::Variant& AID, rtl::TDateTime AStart, rtl::TDateTime AEnd) {
    TIWZQJQSchedulerEvent* e = Items()->Add();
    if (!AID.IsNull()) e->SetID(AID);
    e->SetStartTime(AStart);
    e->SetEndTime(AEnd);
    return e;
  }
  static std::string Json(TIWZQJSon* AObj) { return AObj->GetJSon()->AsJSon(false, true, false); }
  /// The ids GetByRange lists for a range, in order.
  std::string Listed(rtl::TDateTime AStart, rtl::TDateTime AEnd) {
    std::vector<TIWZQJQSchedulerEvent*> list;
    Items()->GetByRange(AStart, AEnd, list);
    std::string ids;
    // The comma goes before each id but the first, so the order is part of what a test compares,
    // and a range without events gives "".
    for (TIWZQJQSchedulerEvent* e : list) ids += (ids.empty() ? "" : ",") + e->GetID().AsString();
    return ids;
  }
  // The second argument chooses text over script and the third adds the time. Without it 9:00 on
  // 12/17 reads "12/17/2015", so range checks compare days only.
  static std::string Text(rtl::TDateTime ADate) { return SchedulerDateToJSon(ADate, true, false)->AsString(); }

  TIWZQJQScheduler* S = nullptr;
};

TEST_F(EventsFixture, AnEventIsAnArrayOfItsMembers) {
  // This event has no id and is the first in the list, so its array starts with 0. No set id can
  // look like that, since SetID refuses 0.
  TIWZQJQSchedulerEvent* first = Event(rtl::Variant::Null(), At(2015, 12, 7, 9, 5), At(2015, 12, 7, 10, 30));
  // The text holds quotes and a closing script tag. In a page an unescaped tag would end the
  // script block early, so the slash has to come out as "\/".
  first->SetSubject("Talk \"</script>\"");
  first->SetAllDay(true);
  first->SetEditable(true);
  first->SetColorIndex(3);
  TIWZQJQSchedulerEvent* second = Event("A7", At(2015, 12, 8), At(2015, 12, 9));
  // The user data goes in as JSON text and comes out as an object, not as a quoted string; the
  // event without any writes null in that place.
  second->SetUserData(R"({"room":107})");
  second->SetLocation("Room");

  // In a page: the dates as script; a Null id as the event's place.
  EXPECT_EQ(Json(first),
            R"([0,"Talk \"<\/script>\"",new Date(2015,11,7,9,5,0),new Date(2015,11,7,10,30,0),1,0,0,3,1,"","",)"
            R"(null,"","","",""])");
  EXPECT_EQ(Json(second),
            R"(["A7","",new Date(2015,11,8,0,0,0),new Date(2015,11,9,0,0,0),0,0,0,-1,0,"Room","",{room:107},)"
            R"("","","",""])");
  // The text form counts months from 1 and pads nothing, so 9:05 becomes 9:5:0. The script form
  // counts them from 0 as JavaScript does, so December is 11.
  EXPECT_EQ(SchedulerDateToJSon(At(2015, 12, 7, 9, 5), true, true)->AsJSon(false, true, false),
            R"("12\/7\/2015 9:5:0")");
  EXPECT_EQ(SchedulerDateToJSon(At(2015, 12, 7, 9, 5), false, false)->AsJSon(false, true, false),
            "new Date(2015,11,7)");
}

TEST_F(EventsFixture, IdsAreTextThatIsNeitherEmptyNorZeroAndUnique) {
  TIWZQJQSchedulerEvent* e = Event(1, At(2015, 1, 1), At(2015, 1, 1, 1));
  TIWZQJQSchedulerEvent* other = Event("abc", At(2015, 1, 1), At(2015, 1, 1, 1));
  struct TCase {
    rtl::Variant ID;
    const char* Message;
  };
  // Zero is refused as a number and as text, because ids are compared as text. "ABC" clashes with
  // the "abc" of the other event, because case does not count.
  const TCase cases[] = {{rtl::Variant(""), "Event ID cannot be null or empty!"},
                         {rtl::Variant::Null(), "Event ID cannot be null or empty!"},
                         {rtl::Variant(0), "Event ID cannot be 0, is reserved!"},
                         {rtl::Variant("0"), "Event ID cannot be 0, is reserved!"},
                         {rtl::Variant("ABC"), R"(Event ID "ABC" is used by another event!)"}};
  for (const TCase& c : cases) {
    try {
      e->SetID(c.ID);
      // Reached only if SetID accepted the id; the expected message tells which case it was.
      ADD_FAILURE() << c.Message;
    } catch (const EIWZQJQuery& x) {
      EXPECT_STREQ(x.what(), c.Message);
    }
    // A refused id leaves the old one in place, so each case starts from "1" again.
    EXPECT_EQ(e->GetID().AsString(), "1");
  }
  // The id index has no case, and follows a new id.
  EXPECT_EQ(Items()->GetItemByID("ABC"), other);
  e->SetID("x9");
  EXPECT_EQ(Items()->GetItemByID("X9"), e);
  // The old key has to leave the index when the id changes, or this lookup would still find the
  // event.
  EXPECT_EQ(Items()->GetItemByID(1), nullptr);
  // Freeing an event also takes it out of the id index; the pointer must not be used after this.
  other->Free();
  EXPECT_EQ(Items()->GetItemByID("abc"), nullptr);
}

TEST_F(EventsFixture, ANewIdCountsTheEventsAndSkipsTheTakenOnes) {
  Event(1, At(2015, 1, 1), At(2015, 1, 1, 1));
  Event(2, At(2015, 1, 1), At(2015, 1, 1, 1));
  Event(5, At(2015, 1, 1), At(2015, 1, 1, 1));
  TIWZQJQSchedulerEvent* added = Items()->Add();
  // With the added event the list holds four. The free ids 3 and 4 are passed over, 5 is taken,
  // and so 6 is the answer.
  EXPECT_EQ(S->GetNewEventID(added).AsString(), "6");
  // An id set by the handler replaces the counted one.
  S->SetOnGetNewEventID(TIWZQJQSchedulerGetNewEventID(
      [](rtl::TObject*, TIWZQJQSchedulerEvent*, rtl::Variant& AID) { AID = "N-1"; }));
  EXPECT_EQ(S->GetNewEventID(added).AsString(), "N-1");
}

TEST_F(EventsFixture, TheColourIndexStaysWithinTheColourSets) {
  TIWZQJQSchedulerEvent* e = Event(1, At(2015, 1, 1), At(2015, 1, 1, 1));
  struct TCase {
    int Sets, Value, Stored;
  };
  // The upper limit is the number of sets, so 30 becomes 4 with four sets, and 21 when there are
  // none. The lower limit is -1 in both cases.
  for (const TCase& c : {TCase{4, 30, 4}, TCase{4, -5, -1}, TCase{4, 2, 2}, TCase{0, 30, 21}, TCase{0, 21, 21},
                         TCase{0, -1, -1}}) {
    TIWZQJQSchedulerColorArray* sets = S->GetJQSchedulerOptions()->GetColorArray();
    // The sets stay on the scheduler between cases; without this the four of an earlier case would
    // change the limit for the cases with none.
    sets->Clear();
    for (int i = 0; i < c.Sets; ++i) sets->Add();
    e->SetColorIndex(c.Value);
    EXPECT_EQ(e->GetColorIndex(), c.Stored) << c.Sets << " sets, " << c.Value;
  }
}

TEST_F(EventsFixture, TheViewsCoverTheirWeeksAndMonths) {
  struct TCase {
    TIWZQJQSchedulerView View;
    rtl::TDateTime Show;
    const char* Start;
    const char* End;
    int WeekStartDay = 1;  // Sunday 0
  };
  // The start lies (weekday - WeekStartDay + 7) % 7 days back: Thursday 12/17 with day 3 goes back
  // one day to 12/16. A month does this from its first day and spans 35 days, or 42 if needed:
  // 2/23/2015 plus 34 days is 3/29, before the 31st, so the end moves to 4/5. The end is the last
  // day shown, not the day after.
  const TCase cases[] = {
      {svDay, At(2015, 12, 17, 9), "12/17/2015", "12/17/2015"},
      {svWeek, At(2015, 12, 17), "12/14/2015", "12/20/2015"},
      {svWeek, At(2015, 12, 20), "12/14/2015", "12/20/2015"},
      // The week the calendar draws from its first day: Sunday 12/20 starts one.
      {svWeek, At(2015, 12, 20), "12/20/2015", "12/26/2015", 0},
      {svWeek, At(2015, 12, 19), "12/13/2015", "12/19/2015", 0},
      {svWeek, At(2015, 12, 19), "12/19/2015", "12/25/2015", 6},
      {svWeek, At(2015, 12, 17), "12/16/2015", "12/22/2015", 3},
      {svMonth, At(2015, 12, 17), "11/30/2015", "1/3/2016"},
      {svMonth, At(2015, 12, 17), "11/29/2015", "1/2/2016", 0},
      // A month that starts on a Monday starts on its first day.
      {svMonth, At(2015, 6, 10), "6/1/2015", "7/5/2015"},
      // A month whose five weeks end before its last day gets a sixth.
      {svMonth, At(2015, 3, 17), "2/23/2015", "4/5/2015"},
  };
  for (const TCase& c : cases) {
    rtl::TDateTime start = 0, end = 0;
    // Set for each case, before GetData, so that the first day of an earlier case does not carry
    // over.
    S->GetJQSchedulerOptions()->SetWeekStartDay(c.WeekStartDay);
    S->GetData(c.Show, c.View, start, end);
    EXPECT_EQ(Text(start), c.Start) << Text(c.Show) << " from day " << c.WeekStartDay;
    EXPECT_EQ(Text(end), c.End) << Text(c.Show) << " from day " << c.WeekStartDay;
  }
}

TEST_F(EventsFixture, ARangeListsTheEventsWhollyInsideInStartOrder) {
  // 12/14 .. 12/20: before, across the start, inside, across the end, over
  // both ends, and inside again after the one across the end.
  Event("before", At(2015, 12, 10, 9), At(2015, 12, 10, 10));
  Event("acrossStart", At(2015, 12, 13, 22), At(2015, 12, 14, 2));
  // Added before "first" although it starts later, so the expected order can only come from the
  // start times.
  Event("late", At(2015, 12, 18, 9), At(2015, 12, 18, 10));
  Event("first", At(2015, 12, 14), At(2015, 12, 14, 1));
  Event("acrossEnd", At(2015, 12, 16, 9), At(2015, 12, 21, 10));
  Event("both", At(2015, 12, 1), At(2015, 12, 31));
  // The range ends at 12/20 without a time, yet this event counts: the last day belongs to the
  // range as a whole.
  Event("lastDay", At(2015, 12, 20, 23, 0), At(2015, 12, 20, 23, 59));
  Event("after", At(2015, 12, 21), At(2015, 12, 21, 1));
  EXPECT_EQ(Listed(At(2015, 12, 14), At(2015, 12, 20)), "first,late,lastDay");
  // "acrossEnd" and "both" also touch this day, but they start before it and are left out.
  EXPECT_EQ(Listed(At(2015, 12, 21), At(2015, 12, 21)), "after");
  EXPECT_EQ(Listed(At(2016, 1, 1), At(2016, 1, 31)), "");

  // The start index follows a moved event.
  Items()->GetItemByID("late")->SetStartTime(At(2015, 12, 14, 0, 30));
  EXPECT_EQ(Listed(At(2015, 12, 14), At(2015, 12, 20)), "first,late,lastDay");
  // Until the next line the event starts after it ends, as its end is still 12/14 1:00.
  Items()->GetItemByID("first")->SetStartTime(At(2015, 12, 19));
  Items()->GetItemByID("first")->SetEndTime(At(2015, 12, 19, 2));
  EXPECT_EQ(Listed(At(2015, 12, 14), At(2015, 12, 20)), "late,first,lastDay");
  // With the year first and padded numbers, text order is time order. Midnight has no time part,
  // and the shorter text sorts before later times of that day.
  EXPECT_EQ(TIWZQJQSchedulerEventList::_KeyOf(At(2015, 12, 17)), "2015/12/17");
  EXPECT_EQ(TIWZQJQSchedulerEventList::_KeyOf(At(2015, 12, 17, 9, 5)), "2015/12/17 09:05");
}

TEST_F(EventsFixture, OptionsAndLocaleSurviveACopyAndTheFormFile) {
  S->GetJQSchedulerOptions()->SetView(svMonth);
  S->GetJQSchedulerOptions()->SetLineHeight(30);
  S->GetJQSchedulerLocale()->GetDateFormat()->SetWorkingFormat("dd.mm.yyyy");
  auto* copy = rtl::Create<TIWZQJQScheduler>(Form);
  copy->SetName("Copy");
  copy->SetJQSchedulerOptions(S->GetJQSchedulerOptions());
  copy->SetJQSchedulerLocale(S->GetJQSchedulerLocale());
  EXPECT_EQ(copy->GetJQSchedulerOptions()->GetView(), svMonth);
  // Assigning the options must neither lose the one built-in parameter nor add it a second time.
  EXPECT_EQ(copy->GetJQSchedulerOptions()->GetOnEdit()->GetInternalBrowserParams()->GetCount(), 1);
  EXPECT_EQ(copy->GetJQSchedulerLocale()->GetDateFormat()->GetSeparator(), '.');

  const std::string text = rtl::ComponentToString(S);
  auto* loaded = rtl::Create<TIWZQJQScheduler>(Form);
  // The text names its component "S". Both components have the same owner, where a name must be
  // unique, so the name is freed before reading.
  S->SetName("Written");
  rtl::ReadComponentFromString(text, loaded);
  EXPECT_EQ(loaded->GetJQSchedulerOptions()->GetLineHeight(), 30);
  EXPECT_EQ(loaded->GetJQSchedulerOptions()->GetOnView()->GetInternalBrowserParams()->GetCount(), 1);
  EXPECT_EQ(loaded->GetJQSchedulerLocale()->GetDateFormat()->GetWorkingFormat(), "dd.mm.yyyy");
}

}  // namespace zqtest_schedulerevents
