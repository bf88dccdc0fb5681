// The Scheduler page: the planned deliveries of the sample database in a week
// calendar that opens on the week of Monday 4 March 2024. The calendar asks its
// data URL for each range it shows; the page adds that range's deliveries from
// the database the first time, so that what the visitor draws, moves, resizes
// and deletes stays in the session. Buttons move the calendar from the server
// and switch its language or the first day of the week; a context menu on
// the boxes names the box it was opened on, and a label tells what the server
// last did, as soon as it did it. A click on an event and "Edit details" open
// the editor; "Delete" asks first.
#include <set>
#include <string>

#include "components/rich/IWZQJQScheduler.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/services/IWZQJQContextMenu.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/DateUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// "YYYY-MM-DD HH:MM:SS" as the database holds it; 0 for anything else.
rtl::TDateTime StoredDateTime(const std::string& AText) {
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0;
  if (std::sscanf(AText.c_str(), "%d-%d-%d %d:%d:%d", &y, &m, &d, &h, &n, &s) < 3) return 0;
  rtl::TDateTime result = 0;
  if (!rtl::TryEncodeDateTime(static_cast<rtl::Word>(y), static_cast<rtl::Word>(m), static_cast<rtl::Word>(d),
                              static_cast<rtl::Word>(h), static_cast<rtl::Word>(n), static_cast<rtl::Word>(s), 0, result))
    return 0;
  return result;
}

std::string StoredText(rtl::TDateTime AValue) {
  rtl::Word y, m, d, h, n, s, ms;
  rtl::DecodeDateTime(AValue, y, m, d, h, n, s, ms);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u", y, m, d, h, n, s);
  return buf;
}

void SpeakGerman(TIWZQJQSchedulerLocale* L) {
  L->SetHintToDateView("Zur Ansicht des heutigen Tages");
  L->SetUndefined("Unbestimmt");
  L->SetHintAllDayEvent("Ganztägiger Termin");
  L->SetHintRepeatEvent("Wiederkehrender Termin");
  L->SetHintTime("Zeit");
  L->SetHintEvent("Termin");
  L->SetHintLocation("Ort");
  L->SetHintParticipant("Teilnehmer");
  L->SetExceptionGetData("Fehler beim Laden der Termine");
  L->SetHintNewEvent("Neuer Termin");
  L->SetConfirmDeleteEvent("Wollen Sie diesen Termin löschen? ");
  L->SetConfirmDeleteRecurringEvent("Alle Wiederholungen löschen oder nur diesen Termin?");
  L->SetExceptionDataFormatError("Falsches Datenformat! ");
  L->SetExceptionInvalidSubject("Der Betreff darf nicht leer sein und kein $, < oder > enthalten!");
  L->SetExceptionViewNoReady("Die Ansicht ist noch nicht bereit");
  L->SetCaptionExample("z. B. Besprechung in Raum 107");
  L->SetCaptionSubject("Betreff:");
  L->SetCaptionCreateEvent("Termin anlegen");
  L->SetCaptionUpdateDetail("Details bearbeiten");
  L->SetHintClickToDetail("Details ansehen");
  L->SetDialogCaptionDelete("Löschen");
  L->SetDayPlural("Tage");
  L->SetOthers("Weitere");
  L->SetDialogTitleViewEvent("Termin ansehen");
  L->SetDialogTitleNewEvent("Neuer Termin");
  L->SetFormTitleView("Termin ansehen");
  L->SetFormTitleEdit("Termin bearbeiten");
  L->SetFormTitleNew("Neuer Termin");
  L->SetFormCaptionSubject("Betreff:");
  L->SetFormCaptionStartTime("Beginn:");
  L->SetFormCaptionEndTime("Ende:");
  L->SetFormCaptionLocation("Ort:");
  L->SetExceptionStartTimeEmpty("Der Beginn fehlt!");
  L->SetExceptionEndTimeEmpty("Das Ende fehlt!");
  L->SetExceptionEndTimeLowerThanStartTime("Das Ende liegt vor dem Beginn!");
  L->SetExceptionInvalidColor("Die Farbe muss zwischen %d und %d liegen!");
  L->GetDialogViewEventDaysNames()->SetLines({"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"});
  L->GetDialogViewEventFullDaysNames()->SetLines(
      {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"});
  L->GetDialogViewEventMonthsNames()->SetLines(
      {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"});
  L->GetDialogViewEventFullMonthsNames()->SetLines({"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
                                                    "August", "September", "Oktober", "November", "Dezember"});
  TIWZQJQSchedulerDateFormat* f = L->GetDateFormat();
  f->SetWorkingFormat("dd.mm.yyyy");
  f->SetFullDayFormat("ddd, d. mmm yyyy");
  f->SetDayWeekViewDateFormat("ddd dd.mm.");
  f->SetMonthViewDateFormat("d. mmm");
  f->SetSunday("So");
  f->SetMonday("Mo");
  f->SetTuesday("Di");
  f->SetWednesday("Mi");
  f->SetThursday("Do");
  f->SetFriday("Fr");
  f->SetSaturday("Sa");
  f->SetMarch("Mär");
  f->SetMay("Mai");
  f->SetOctober("Okt");
  f->SetDecember("Dez");
}

class TSchedulerPage : public iw::TIWAppForm {
 public:
  explicit TSchedulerPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Scheduler");
    ProcessContentFile(DemoThemeSheet());

    Calendar = rtl::Create<TIWZQJQScheduler>(this);
    Calendar->SetName("Planner");
    Calendar->SetParent(this);
    Calendar->SetBounds(20, 60, 900, 520);
    TIWZQJQSchedulerOptions* o = Calendar->GetJQSchedulerOptions();
    o->SetAutoLoad(true);
    o->SetShowDay(rtl::EncodeDate(2024, 3, 4));
    o->SetStartHour(7);
    o->SetEndHour(19);
    o->SetLineHeight(36);
    o->SetIntervalTime(30);
    Calendar->SetOnGetData(TIWZQSchedulerGetDataEvent(this, &TSchedulerPage::GetData));
    // New events take ids above the database's, so that a range loaded later never meets them.
    Calendar->SetOnGetNewEventID(TIWZQJQSchedulerGetNewEventID(
        [this](rtl::TObject*, TIWZQJQSchedulerEvent*, rtl::Variant& AID) { AID = rtl::Variant(NextID++); }));
    Calendar->SetOnSchedulerEventAdded(TIWZQSchedulerEvent(this, &TSchedulerPage::Added));
    Calendar->SetOnSchedulerEventUpdated(TIWZQSchedulerEvent(this, &TSchedulerPage::Updated));
    Calendar->SetOnSchedulerEventDeleting(TIWZQSchedulerEvent(this, &TSchedulerPage::Deleting));
    // A drawn box can open the editor ("New Event") instead of being added at once.
    o->SetShowEditBtnOnNewEvent(true);
    // The server hears of a box added, moved, resized or deleted through the calendar's data URLs, whose
    // answers carry no change of the page: a callback after each of these writes brings the status label.
    TIWZQJSonFunc* written = o->GetOnAfterRequestData();
    written->SetCondition("stage > 1");
    written->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));

    Menu = rtl::Create<TIWZQJQContextMenu>(this);
    Menu->SetName("MnuEvent");
    TIWZQJQContextMenuItem* item = Menu->GetJQContextMenuOptions()->GetItems()->Add();
    item->SetCaption("Show the event's id");
    item->GetOnCallback()->GetBrowserParams()->AddParam("_eventid", "obj.$trigger.data(\"eventid\")");
    item->GetOnCallback()->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings* AParams) {
      Picked->SetCaption("Context menu on event " + AParams->GetValues("_eventid"));
    }));
    Calendar->SetEventContextMenu(Menu);

    int left = 20;
    AddDemoButton(this, this, "BtnDay", left, 16, 70, "Day", [this] { Calendar->GetJQSchedulerOptions()->SwitchView(svDay); });
    AddDemoButton(this, this, "BtnWeek", left, 16, 70, "Week", [this] { Calendar->GetJQSchedulerOptions()->SwitchView(svWeek); });
    AddDemoButton(this, this, "BtnMonth", left, 16, 70, "Month", [this] { Calendar->GetJQSchedulerOptions()->SwitchView(svMonth); });
    AddDemoButton(this, this, "BtnPrevious", left, 16, 90, "Previous", [this] { Calendar->GetJQSchedulerOptions()->PreviousRange(); });
    AddDemoButton(this, this, "BtnNext", left, 16, 70, "Next", [this] { Calendar->GetJQSchedulerOptions()->NextRange(); });
    AddDemoButton(this, this, "BtnToday", left, 16, 70, "Today", [this] { Calendar->GetJQSchedulerOptions()->GotoDate(rtl::Date()); });
    // The calendar takes read-only only when it starts: the switch starts it again with the options.
    AddDemoButton(this, this, "BtnReadOnly", left, 16, 110, "Read-only", [this] {
      TIWZQJQSchedulerOptions* opts = Calendar->GetJQSchedulerOptions();
      opts->SetReadOnly(!opts->GetReadOnly());
      opts->Reload(true);
      Status->SetCaption(opts->GetReadOnly() ? "Read-only" : "Editable");
    });
    // The language: texts, names and the format of the dates the calendar sends change together.
    AddDemoButton(this, this, "BtnGerman", left, 16, 80, "Deutsch", [this] {
      SpeakGerman(Calendar->GetJQSchedulerLocale());
      Calendar->ApplyLocale();
      Status->SetCaption("Deutsch");
    });
    AddDemoButton(this, this, "BtnEnglish", left, 16, 80, "English", [this] {
      Calendar->GetJQSchedulerLocale()->ResetProps();
      Calendar->ApplyLocale();
      Status->SetCaption("English");
    });
    AddDemoButton(this, this, "BtnServerView", left, 16, 110, "Server's view", [this] {
      static const char* const kViews[] = {"day", "week", "month"};
      Status->SetCaption(std::string("The server's view: ") + kViews[Calendar->GetJQSchedulerOptions()->GetView()]);
    });
    // The first day of the week: the calendar draws the week from it and the data URL answers that week.
    FirstDay = AddDemoButton(this, this, "BtnSunday", left, 16, 170, "Weeks from Sunday", [this] {
      TIWZQJQSchedulerOptions* opts = Calendar->GetJQSchedulerOptions();
      const bool sunday = opts->GetWeekStartDay() != 0;
      opts->SetWeekStartDay(sunday ? 0 : 1);
      opts->Reload(true);
      FirstDay->SetCaption(sunday ? "Weeks from Monday" : "Weeks from Sunday");
      Status->SetCaption(sunday ? "Weeks start on Sunday" : "Weeks start on Monday");
    });
    Status = AddDemoLabel(this, this, "LblStatus", 20, 590, 900, "Nothing changed yet");
    Picked = AddDemoLabel(this, this, "LblPicked", 20, 615, 900, "No context menu yet");
  }

 private:
  // The range's deliveries not seen before: what the visitor changed or deleted stays as it is.
  void GetData(rtl::TObject*, rtl::TDateTime AStart, rtl::TDateTime AEnd, TIWZQJQSchedulerView) {
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement rows(sample,
                              "SELECT id, subject, start_time, end_time, color, location FROM events "
                              "WHERE start_time >= ?1 AND start_time < ?2 ORDER BY start_time");
    rows.BindText(1, StoredText(rtl::StartOfTheDay(AStart)));
    rows.BindText(2, StoredText(rtl::StartOfTheDay(AEnd) + 1));
    TIWZQJQSchedulerEventList* list = Calendar->GetJQSchedulerOptions()->GetEventItems();
    while (rows.Step()) {
      const int id = static_cast<int>(rows.ColumnInt64(0));
      if (!Seen.insert(id).second) continue;
      TIWZQJQSchedulerEvent* e = list->Add();
      e->SetID(rtl::Variant(id));
      e->SetSubject(rows.ColumnText(1));
      e->SetStartTime(StoredDateTime(rows.ColumnText(2)));
      e->SetEndTime(StoredDateTime(rows.ColumnText(3)));
      e->SetColorIndex(static_cast<std::int32_t>(rows.ColumnInt64(4)));
      e->SetLocation(rows.ColumnText(5));
      e->SetEditable(true);
      // Every tenth delivery comes back each week: deleting it asks about the others too.
      e->SetRecurring(id % 10 == 1);
    }
  }

  void Added(rtl::TObject*, TIWZQJQSchedulerEvent* AEvent) {
    Status->SetCaption("Added event " + AEvent->GetID().AsString() + ": " + AEvent->GetSubject());
  }
  void Updated(rtl::TObject*, TIWZQJQSchedulerEvent* AEvent) {
    Status->SetCaption("Updated event " + AEvent->GetID().AsString() + ": " + AEvent->GetSubject() + ", " +
                       StoredText(AEvent->GetStartTime()) + " - " + StoredText(AEvent->GetEndTime()));
  }
  void Deleting(rtl::TObject*, TIWZQJQSchedulerEvent* AEvent) {
    Status->SetCaption("Deleted event " + AEvent->GetID().AsString());
  }

  TIWZQJQScheduler* Calendar = nullptr;
  TIWZQJQContextMenu* Menu = nullptr;
  TIWZQJQButton* FirstDay = nullptr;
  iw::TIWLabel *Status = nullptr, *Picked = nullptr;
  std::set<int> Seen;
  int NextID = 1000000;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::TreesAndPlanning,
    .Path = "/scheduler",
    .Title = "Scheduler",
    .Component = "TIWZQJQScheduler",
    .Unit = "IWZQJQScheduler",
    .Description = "The sample database's planned deliveries in day, week and month views: draw a box to add an "
                   "event, drag or resize one to move it, delete it from its details; server buttons move the "
                   "calendar and a context menu names the event it was opened on",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TSchedulerPage>(s); },
});

}  // namespace
}  // namespace zq::demo
