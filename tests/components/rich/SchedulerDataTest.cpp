// The scheduler's four data URLs on loopback, as the calendar calls them:
// the events of a range, and the writes that add, move and delete events,
// which need the page's token, its session and an event the page may edit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/rich/IWZQJQScheduler.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;

namespace zqtest_schedulerdata {

using namespace zq;

// Sends real posts to the scheduler's four URLs and then looks at the event list on the server, so
// both the reply and its effect are checked. Work on the session's objects from the test itself is
// mostly wrapped in a Bound scope, and inner braces end that scope before the next request goes
// out.
class SchedulerDataTest : public iwtest::SessionFormTest {
 protected:
  void SetUp() override {
    IWZQJQMappingInitialize();
    SessionFormTest::SetUp();
    Bound bind(Session.get());
    S = rtl::Create<TIWZQJQScheduler>(Form);
    S->SetName("S");
    S->SetParent(Form);
    // Collected once while the session is bound. The position is the number the tests pass to
    // Call: 0 reads, 1 adds, 2 updates and 3 deletes.
    for (int i = 0; i < 4; ++i) Urls.push_back(UrlOf(i));
  }
  std::string UrlOf(int AIndex) {
    switch (AIndex) {
      case 0: return S->GetServerGetUrl();
      case 1: return S->GetServerAddUrl();
      case 2: return S->GetServerUpdUrl();
      default: return S->GetServerDelUrl();
    }
  }
  struct TReply {
    int Status = 0;
    std::string Body, Type;
  };
  /// A form post as the page's jQuery sends it: the session's cookie and,
  /// unless `AToken` is false, its request token.
  TReply Call(int AUrl, const httplib::Params& AFields, bool AToken = true, const std::string& AAppID = "",
              const std::string& AUserAgent = "") {
    // An empty id means the fixture's own session. The cookie and the token are taken from the
    // same session, so passing another id gives a matching pair that belongs to the wrong session
    // for these URLs.
    const std::string app = AAppID.empty() ? AppID : AAppID;
    httplib::Headers headers = iwtest::CookieHeader(app);
    if (AToken) headers.insert({"X-IW-Token", iw::GSessions().LookUp(app)->GetRequestToken()});
    if (!AUserAgent.empty()) headers.insert({"User-Agent", AUserAgent});
    auto res = Client().Post(Urls[AUrl], headers, AFields);
    TReply r;
    // If no answer arrives, the status stays 0 and the texts stay empty; the comparison in the
    // test then fails, instead of an empty result being dereferenced.
    if (!res) return r;
    r.Status = res->status;
    r.Body = res->body;
    r.Type = res->get_header_value("Content-Type");
    return r;
  }
  TIWZQJQSchedulerEventList* Items() { return S->GetJQSchedulerOptions()->GetEventItems(); }
  // Adds an event directly on the server, past the checks of the add URL, which is how a test gets
  // an id of its choice or an event that may not be edited.
  TIWZQJQSchedulerEvent* Event(const char* AID, rtl::TDateTime AStart, rtl::TDateTime AEnd, bool AEditable = true) {
    Bound bind(Session.get());
    TIWZQJQSchedulerEvent* e = Items()->Add();
    e->SetID(AID);
    e->SetStartTime(AStart);
    e->SetEndTime(AEnd);
    e->SetEditable(AEditable);
    return e;
  }
  // A date-time is a number of days, with the time as its fraction: 9:05 is 545 of 1440 minutes,
  // about 0.378. That is why the tests compare such values as doubles.
  static rtl::TDateTime At(int y, int m, int d, int h = 0, int n = 0) {
    return rtl::EncodeDate(y, m, d) + rtl::EncodeTime(h, n, 0, 0);
  }
  // The message is inserted as it stands, so a caller has to write quotes in it already escaped
  // for JSON.
  static std::string Error(const std::string& AMessage) {
    return R"({"success":false,"error":")" + AMessage + R"("})";
  }

  TIWZQJQScheduler* S = nullptr;
  std::vector<std::string> Urls;
};

// The week of Thursday 12/17 runs from Monday 12/14 to Sunday 12/20. Event 3 lies on the last day
// at 8:00 and is listed although the end reads 0:0:0, so the end names a whole day. Event 2 starts
// inside the week but ends on 12/22 and is left out. The view is accepted in capitals.
TEST_F(SchedulerDataTest, GetAnswersTheEventsOfTheViewsRange) {
  Event("1", At(2015, 12, 15, 9, 5), At(2015, 12, 15, 10));
  Event("2", At(2015, 12, 19, 8), At(2015, 12, 22, 8));  // runs past the week
  Event("3", At(2015, 12, 20, 8), At(2015, 12, 20, 9));
  TReply r = Call(0, {{"showdate", "12/17/2015"}, {"viewtype", "WEEK"}});
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Type, "application/json");
  EXPECT_EQ(r.Body,
            R"({"end":"12\/20\/2015 0:0:0","issort":true,"IsSuccess":true,"events":[)"
            R"(["1","","12\/15\/2015 9:5:0","12\/15\/2015 10:0:0",0,0,0,-1,1,"","",null,"","","",""],)"
            R"(["3","","12\/20\/2015 8:0:0","12\/20\/2015 9:0:0",0,0,0,-1,1,"","",null,"","","",""]],)"
            R"("error":null,"start":"12\/14\/2015 0:0:0"})");
  // Reading a range also moves the scheduler's own day to the one asked for.
  EXPECT_DOUBLE_EQ(S->GetJQSchedulerOptions()->GetShowDay(), At(2015, 12, 17));
  // After the reply the same events are script dates again.
  Bound bind(Session.get());
  // The reply writes dates as plain text, a form meant for that reply alone. JavaScript counts
  // months from 0, so December appears as 11.
  EXPECT_THAT(Items()->GetItemByID("1")->GetJSon()->AsJSon(false, true, false), HasSubstr("new Date(2015,11,15,9,5,0)"));
}

// One event a day over two weeks shows exactly which days a view covers. For a start day of 5, a
// Friday, the week around Thursday 12/17 begins on 12/11 and ends on 12/17; 7 wraps to Sunday like
// 0, and -1 wraps to Saturday like 6.
TEST_F(SchedulerDataTest, AWeeksGetAnswersTheSevenDaysTheCalendarDrawsFromItsFirstDay) {
  // One event a day, 12/10/2015 .. 12/23/2015, named by its day of the month.
  for (int day = 10; day <= 23; ++day) Event(std::to_string(day).c_str(), At(2015, 12, day, 9), At(2015, 12, day, 10));
  struct TCase {
    int WeekStartDay;
    int First;  // the first day drawn for Thursday 12/17/2015
  };
  // The calendar counts the first day of the week from Sunday 0, modulo 7.
  const TCase cases[] = {{0, 13}, {1, 14}, {2, 15}, {3, 16}, {4, 17}, {5, 11}, {6, 12}, {7, 13}, {-1, 12}};
  for (const TCase& c : cases) {
    {
      Bound bind(Session.get());
      S->GetJQSchedulerOptions()->SetWeekStartDay(c.WeekStartDay);
    }
    const std::string body = Call(0, {{"showdate", "12/17/2015"}, {"viewtype", "week"}}).Body;
    std::string ids;
    for (int day = c.First; day < c.First + 7; ++day) ids += "[\"" + std::to_string(day) + "\",";
    std::string listed;
    // Picks the start of each event row, its id with the bracket before and the comma after, so
    // the result can be compared with the list built above. A missing, extra or misplaced day
    // changes the string.
    for (std::size_t at = body.find("[\""); at != std::string::npos; at = body.find("[\"", at + 1))
      listed += body.substr(at, body.find(',', at) - at + 1);
    EXPECT_EQ(listed, ids) << c.WeekStartDay;
    EXPECT_THAT(body, HasSubstr("\"start\":\"12\\/" + std::to_string(c.First) + "\\/2015 0:0:0\"")) << c.WeekStartDay;
    EXPECT_THAT(body, HasSubstr("\"end\":\"12\\/" + std::to_string(c.First + 6) + "\\/2015 0:0:0\"")) << c.WeekStartDay;
  }
}

TEST_F(SchedulerDataTest, AnAddBeyondTheLimitsIsRefusedWhole) {
  // The limits are shared by all schedulers, so the old values are kept and put back. The checks
  // up to that point are EXPECTs, which do not leave the test, so the restoring line is reached.
  const TIWZQJQSchedulerLimits saved = ZQSchedulerLimits();
  ZQSchedulerLimits().MaxEvents = 3;
  ZQSchedulerLimits().MaxEventTextBytes = 10;
  Event("1", At(2015, 12, 1), At(2015, 12, 1, 1));
  auto add = [this](const std::string& ATitle) {
    return Call(1, {{"CalendarTitle", ATitle}, {"CalendarStartTime", "12/17/2015 9:05"}, {"CalendarEndTime", "12/17/2015 10:00"}})
        .Body;
  };
  const std::string tooLong = Error("The texts of an event may hold 10 bytes at most!");
  struct TCase {
    std::string Title;
    std::string Body;
  };
  // The rows build on each other. One event exists, two adds succeed and fill the list to 3, and
  // the next one is refused for the count. The last row still names the text limit although the
  // list is full, so the text is checked before the count. Bytes are counted, which is why ten
  // characters with two non-ASCII letters are refused.
  const TCase cases[] = {
      {"12345678901", tooLong},
      {"Grüße 1234", tooLong},  // eleven bytes
      {"1234567890", R"({"IsSuccess":true,"error":null,"Data":3})"},
      {"Third", R"({"IsSuccess":true,"error":null,"Data":4})"},
      {"Fourth", Error("The scheduler holds 3 events: no more can be added!")},
      {std::string(1 << 20, 'x'), tooLong},
  };
  for (const TCase& c : cases) EXPECT_EQ(add(c.Title), c.Body) << c.Title.substr(0, 20);
  ZQSchedulerLimits() = saved;
  Bound bind(Session.get());
  // A refused add must not leave a half-made event behind: only the first event and the two
  // accepted ones may remain.
  ASSERT_EQ(Items()->GetCount(), 3);
  ASSERT_NE(Items()->GetItemByID("4"), nullptr);
  EXPECT_EQ(Items()->GetItemByID("3")->GetSubject(), "1234567890");
  EXPECT_EQ(Items()->GetItemByID("4")->GetSubject(), "Third");
}

// A view of blanks counts as missing. Each refusal is still JSON with the success member false,
// because the calendar reads errors from the body.
TEST_F(SchedulerDataTest, GetRefusesMissingAndUnknownViewsAndBadDates) {
  struct TCase {
    const char* ShowDate;
    const char* View;
    std::string Body;
  };
  const TCase cases[] = {
      {"12/17/2015", "", Error("View not specified!")},
      {"12/17/2015", "  ", Error("View not specified!")},
      {"12/17/2015", "year", Error(R"(Unkown View: \"year\"!)")},
      {"17.12.2015", "week", Error(R"('17.12.2015' is not a valid date)")},
  };
  for (const TCase& c : cases) {
    TReply r = Call(0, {{"showdate", c.ShowDate}, {"viewtype", c.View}});
    EXPECT_EQ(r.Body, c.Body) << c.View;
    EXPECT_EQ(r.Type, "application/json");
  }
  // The working format reads the calendar's dates.
  {
    Bound bind(Session.get());
    // The working format governs how the calendar's dates are read. The reply below still writes
    // month, day and year in that order.
    S->GetJQSchedulerLocale()->GetDateFormat()->SetWorkingFormat("dd.mm.yyyy");
  }
  EXPECT_THAT(Call(0, {{"showdate", "17.12.2015"}, {"viewtype", "day"}}).Body,
              HasSubstr(R"("start":"12\/17\/2015 0:0:0")"));
}

// The id is not simply one more than the last: with three events the new one is counted as the
// fourth and gets 5. The later rows give 6 and 7 because the earlier adds stay in the list.
TEST_F(SchedulerDataTest, AddCreatesAnEditableEventWithTheNextFreeId) {
  Event("1", At(2015, 12, 1), At(2015, 12, 1, 1));
  Event("2", At(2015, 12, 1), At(2015, 12, 1, 1));
  Event("3", At(2015, 12, 1), At(2015, 12, 1, 1));
  // Three events and the new one: 5, then 6 and 7 for the next ones.
  struct TCase {
    const char* AllDay;  // null: not sent
    const char* Data;
    bool IsAllDay;
  };
  // Leaving the all-day field out has the same effect as sending 1; only the 0 makes an event with
  // times.
  const TCase cases[] = {{nullptr, "5", true}, {"1", "6", true}, {"0", "7", false}};
  for (const TCase& c : cases) {
    httplib::Params fields = {{"CalendarTitle", "Review <b>"},
                              {"CalendarStartTime", "12/17/2015 9:05"},
                              {"CalendarEndTime", "12/17/2015 10:00"}};
    if (c.AllDay) fields.emplace("IsAllDayEvent", c.AllDay);
    TReply r = Call(1, fields);
    EXPECT_EQ(r.Body, std::string(R"({"IsSuccess":true,"error":null,"Data":)") + c.Data + "}");
    Bound bind(Session.get());
    TIWZQJQSchedulerEvent* e = Items()->GetItemByID(std::stoi(c.Data));
    ASSERT_NE(e, nullptr) << c.Data;
    // The markup in the title must be stored as it was sent. Escaping belongs to the place where
    // the text is written out.
    EXPECT_EQ(e->GetSubject(), "Review <b>");
    EXPECT_EQ(e->GetAllDay(), c.IsAllDay);
    EXPECT_TRUE(e->GetEditable());
    EXPECT_DOUBLE_EQ(e->GetStartTime(), At(2015, 12, 17, 9, 5));
  }
}

// A time that can't exist, an empty text and a word all have to fail, and the list must be empty
// again after each.
TEST_F(SchedulerDataTest, AFailedAddLeavesNoEvent) {
  for (const char* start : {"12/17/2015 25:00", "", "tomorrow"}) {
    TReply r = Call(1, {{"CalendarTitle", "x"}, {"CalendarStartTime", start}, {"CalendarEndTime", "12/17/2015"}});
    EXPECT_THAT(r.Body, HasSubstr(R"("success":false)")) << start;
    Bound bind(Session.get());
    EXPECT_EQ(Items()->GetCount(), 0) << start;
  }
  // A handler that refuses the new event takes it back as well.
  {
    Bound bind(Session.get());
    // The handler runs when the event has already been created, so its exception has to undo the
    // add. Its message reaches the page as the error text.
    S->SetOnSchedulerEventAdded(TIWZQSchedulerEvent([](rtl::TObject*, TIWZQJQSchedulerEvent*) {
      throw EIWZQJQuery("No room");
    }));
  }
  EXPECT_EQ(Call(1, {{"CalendarStartTime", "12/17/2015 9:00"}, {"CalendarEndTime", "12/17/2015 10:00"}}).Body,
            Error("No room"));
  Bound bind(Session.get());
  EXPECT_EQ(Items()->GetCount(), 0);
}

// Both writes look the event up first and then ask whether it may be edited. "FIXED" is answered
// as an event that cannot be changed and not as an unknown one, which shows that ids are compared
// without regard to case.
TEST_F(SchedulerDataTest, UpdateAndDeleteNameAnEventThePageMayEdit) {
  Event("7", At(2015, 12, 17, 9), At(2015, 12, 17, 10));
  Event("fixed", At(2015, 12, 17, 9), At(2015, 12, 17, 10), false);
  struct TCase {
    int Url;
    const char* Id;
    std::string Body;
  };
  const TCase cases[] = {
      {2, "", Error("Empty ID in Update Handler!")},
      {2, "8", Error(R"(Event Item not found for ID \"8\"!)")},
      {2, "fixed", Error(R"(Event \"fixed\" cannot be changed!)")},
      {3, "", Error("Empty ID in Delete Handler!")},
      {3, "8", Error(R"(Event Item not found for ID \"8\"!)")},
      {3, "FIXED", Error(R"(Event \"FIXED\" cannot be changed!)")},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Call(c.Url, {{"calendarId", c.Id}, {"CalendarStartTime", "12/18/2015 9:00"}}).Body, c.Body) << c.Id;
  {
    Bound bind(Session.get());
    EXPECT_DOUBLE_EQ(Items()->GetItemByID("fixed")->GetStartTime(), At(2015, 12, 17, 9));
  }

  // A move changes only what it sends; a date that does not parse changes nothing.
  EXPECT_THAT(Call(2, {{"calendarId", "7"}, {"CalendarStartTime", "12/18/2015 9:00"}, {"CalendarEndTime", "x"}}).Body,
              HasSubstr(R"("success":false)"));
  EXPECT_EQ(Call(2, {{"calendarId", "7"}, {"CalendarStartTime", "12/18/2015 9:00"}}).Body,
            R"({"IsSuccess":true,"error":null})");
  {
    Bound bind(Session.get());
    EXPECT_DOUBLE_EQ(Items()->GetItemByID("7")->GetStartTime(), At(2015, 12, 18, 9));
    // The end was not sent, so it keeps 12/17 10:00 even though the start has moved to the
    // following day. The update does not shift the end along with the start.
    EXPECT_DOUBLE_EQ(Items()->GetItemByID("7")->GetEndTime(), At(2015, 12, 17, 10));
  }
  EXPECT_EQ(Call(3, {{"calendarId", "7"}}).Body, R"({"IsSuccess":true,"error":null})");
  Bound bind(Session.get());
  EXPECT_EQ(Items()->GetItemByID("7"), nullptr);
  // The event left over is the one that may not be edited.
  EXPECT_EQ(Items()->GetCount(), 1);
}

// The read-only state is tested with an event that is itself editable, so the refusal can come
// only from the scheduler. Reading a range must go on working.
TEST_F(SchedulerDataTest, AReadOnlySchedulerRefusesEveryWrite) {
  Event("7", At(2015, 12, 17, 9), At(2015, 12, 17, 10));
  {
    Bound bind(Session.get());
    S->GetJQSchedulerOptions()->SetReadOnly(true);
  }
  const std::string refused = Error("The scheduler is read-only!");
  EXPECT_EQ(Call(1, {{"CalendarStartTime", "12/17/2015 9:00"}, {"CalendarEndTime", "12/17/2015 10:00"}}).Body, refused);
  EXPECT_EQ(Call(2, {{"calendarId", "7"}, {"CalendarStartTime", "12/18/2015 9:00"}}).Body, refused);
  EXPECT_EQ(Call(3, {{"calendarId", "7"}}).Body, refused);
  EXPECT_THAT(Call(0, {{"showdate", "12/17/2015"}, {"viewtype", "day"}}).Body, HasSubstr(R"("IsSuccess":true)"));
  Bound bind(Session.get());
  EXPECT_EQ(Items()->GetCount(), 1);
  EXPECT_DOUBLE_EQ(Items()->GetItemByID("7")->GetStartTime(), At(2015, 12, 17, 9));
}

// Each write is tried twice with fields that would otherwise be accepted: once from the right
// session without a token, and once from another session with that session's own valid token. The
// second must fail because the URLs belong to the first session.
TEST_F(SchedulerDataTest, WritesNeedThePagesTokenAndSession) {
  Event("7", At(2015, 12, 17, 9), At(2015, 12, 17, 10));
  const std::string other = NewSession();
  for (int url : {1, 2, 3}) {
    const httplib::Params fields = {{"calendarId", "7"},
                                    {"CalendarStartTime", "12/18/2015 9:00"},
                                    {"CalendarEndTime", "12/18/2015 10:00"}};
    // The service refuses it in the JSON form the calendar reads.
    EXPECT_EQ(Call(url, fields, false).Body, Error("The request token is missing or wrong")) << url;
    EXPECT_NE(Call(url, fields, true, other).Status, 200) << url;
  }
  Bound bind(Session.get());
  // Checked after all the attempts: no event was added or deleted, and the existing one was not
  // moved.
  ASSERT_EQ(Items()->GetCount(), 1);
  EXPECT_DOUBLE_EQ(Items()->GetItemByID("7")->GetStartTime(), At(2015, 12, 17, 9));
}

// Calls the handler directly, because the scheduler's own URLs always carry a known action. The
// ADD_FAILURE after each call catches the case where no exception is raised.
TEST_F(SchedulerDataTest, AnUnknownActionAndAnOldBrowser) {
  Bound bind(Session.get());
  iw::THttpReply reply;
  rtl::TStringList params;
  try {
    S->ActionSchedulerHandler("x", &params, nullptr, &reply);
    ADD_FAILURE();
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), R"(Invalid method "x"!)");
  }
  try {
    S->ActionSchedulerHandler("", &params, nullptr, &reply);
    ADD_FAILURE();
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Empty Action parameter!");
  }
}

TEST_F(SchedulerDataTest, InternetExplorerGetsTheReplyAsHtml) {
  const char* ie = "Mozilla/5.0 (Windows NT 6.1; Trident/7.0; rv:11.0) like Gecko";
  // The browser is named in the very first request, the one that creates the session, and again in
  // the post below.
  httplib::Headers headers = {{"User-Agent", ie}};
  auto res = Client().Get("/", headers);
  ASSERT_TRUE(res);
  const std::string app = iwtest::SessionCookie(res);
  iw::TIWApplicationPtr session = iw::GSessions().LookUp(app);
  ASSERT_TRUE(session);
  TIWZQJQScheduler* s = nullptr;
  std::string url;
  iw::TIWAppForm* form = nullptr;
  {
    // The fixture's scheduler belongs to a different session, so this session needs a form and a
    // scheduler of its own, and the URL is taken from that one.
    Bound bind(session.get());
    form = rtl::Create<iw::TIWAppForm>(*session);
    form->SetName("IEForm");
    s = rtl::Create<TIWZQJQScheduler>(form);
    s->SetName("S");
    s->SetParent(form);
    url = s->GetServerGetUrl();
  }
  httplib::Headers h = iwtest::CookieHeader(app);
  h.insert({"User-Agent", ie});
  h.insert({"X-IW-Token", session->GetRequestToken()});
  auto r = Client().Post(url, h, httplib::Params{{"showdate", "12/17/2015"}, {"viewtype", "day"}});
  ASSERT_TRUE(r);
  // Only the content type differs for this browser; the body is the same JSON.
  EXPECT_EQ(r->get_header_value("Content-Type"), "text/html");
  EXPECT_THAT(r->body, HasSubstr(R"("IsSuccess":true)"));
  // The session is bound again because freeing the form also takes down the scheduler that was
  // created on it.
  Bound bind(session.get());
  form->Free();
}

}  // namespace zqtest_schedulerdata
