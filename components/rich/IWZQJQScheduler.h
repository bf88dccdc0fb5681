// The scheduler: a calendar region (the wdCalendar plugin, created as the
// "bcalendar" widget) whose events live on the server.
//
// This header holds its locale: the calendar's texts, day and month names
// and date formats. The formats are kept in the calendar's own token syntax
// ("M/d/yyyy", "W M/d", "LL d") and offered to the developer in the server's
// ("m/d/yyyy", "ddd m/d", "mmm d"), converted both ways. The working format
// also reads every date the calendar sends back.
#pragma once

#include <string>
#include <vector>

#include <cstddef>
#include <map>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/jqui/IWZQJQControlAjax.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "components/rich/IWZQJQSchedulerFrame.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

// ---------------------------------------------------------------------------
// Date formats: calendar syntax and server syntax
// ---------------------------------------------------------------------------

/// Cuts the next token off the front of a format text and answers it: a
/// maximal run of ASCII letters, or one other character (one code point, so
/// "é" is a token of its own).
std::string NextFormatToken(std::string& AText);

/// The calendar's format in the server's syntax ("W, LL d yyyy" gives
/// "ddd, mmm d yyyy"). EIWZQJQuery "Invalid Scheduler Date Format: ..." for
/// an empty text and for a token the calendar does not know.
std::string SchedulerFormatToServer(const std::string& AFormat);

/// Where the day, month and year stand among the date fields of a format,
/// and the character between them.
struct TZQSchedulerDateLayout {
  char Separator = '/';
  int YearIndex = 2;
  int MonthIndex = 0;
  int DayIndex = 1;
};

/// A server format ("dd.mm.yyyy", any case) in the calendar's syntax
/// ("dd.MM.yyyy"), with the layout of its date fields in `ALayout`. Only a
/// character between two date tokens is the separator (the last such one):
/// the blank and the colon of a time part leave it. A non-ASCII character
/// passes through and is never the separator. EIWZQJQuery "Invalid DateTime
/// Format for converting to Scheduler: ..." for an empty text and an
/// unknown token.
std::string ServerFormatToScheduler(const std::string& AFormat, TZQSchedulerDateLayout& ALayout);
std::string ServerFormatToScheduler(const std::string& AFormat);

/// The settings every scheduler reads dates with before its working format
/// is applied: the process settings as first read, with "/" and ":" as
/// separators, "MM/DD/YYYY", "HH:MM" and no AM/PM texts. Made once; never
/// changed.
const rtl::TFormatSettings& ZQSchedulerBaseFormatSettings();
/// The settings of the event list's start keys: "YYYY/MM/DD" and "HH:MM",
/// so that the text order of keys is the time order. Made once.
const rtl::TFormatSettings& ZQSchedulerKeyFormatSettings();

/// The members of TIWZQJQSchedulerDateFormat. The four formats are stored
/// in the calendar's syntax and published in the server's (FullDayFormat,
/// WorkingFormat, DayWeekViewDateFormat, MonthViewDateFormat).
#define ZQ_SCHEDULER_DATEFORMAT_OPTIONS(X)                                                                 \
  X(sdfFullDayShow, FullDayShow, String, Custom, "fulldayshow",                                            \
    ZQDef("LL d yyyy").Value(&TIWZQJQSchedulerDateFormat::FullDayShowValue))                               \
  X(sdfFullDayValue, FullDayValue, String, Custom, "fulldayvalue",                                         \
    ZQDef("M/d/yyyy").Value(&TIWZQJQSchedulerDateFormat::FullDayValueValue))                               \
  X(sdfMd, Md, String, Custom, "Md", ZQDef("W M/d").Value(&TIWZQJQSchedulerDateFormat::MdValue))           \
  X(sdfMd3, Md3, String, Custom, "Md3", ZQDef("LL d").Value(&TIWZQJQSchedulerDateFormat::Md3Value))        \
  X(sdfSunday, Sunday, String, Auto, "sun", ZQDef("Sun"))                                                  \
  X(sdfMonday, Monday, String, Auto, "mon", ZQDef("Mon"))                                                  \
  X(sdfTuesday, Tuesday, String, Auto, "tue", ZQDef("Tue"))                                                \
  X(sdfWednesday, Wednesday, String, Auto, "wed", ZQDef("Wed"))                                            \
  X(sdfThursday, Thursday, String, Auto, "thu", ZQDef("Thu"))                                              \
  X(sdfFriday, Friday, String, Auto, "fri", ZQDef("Fri"))                                                  \
  X(sdfSaturday, Saturday, String, Auto, "sat", ZQDef("Sat"))                                              \
  X(sdfJanuary, January, String, Auto, "jan", ZQDef("Jan"))                                                \
  X(sdfFebruary, February, String, Auto, "feb", ZQDef("Feb"))                                              \
  X(sdfMarch, March, String, Auto, "mar", ZQDef("Mar"))                                                    \
  X(sdfApril, April, String, Auto, "apr", ZQDef("Apr"))                                                    \
  X(sdfMay, May, String, Auto, "may", ZQDef("May"))                                                        \
  X(sdfJune, June, String, Auto, "jun", ZQDef("Jun"))                                                      \
  X(sdfJuly, July, String, Auto, "jul", ZQDef("Jul"))                                                      \
  X(sdfAugust, August, String, Auto, "aug", ZQDef("Aug"))                                                  \
  X(sdfSeptember, September, String, Auto, "sep", ZQDef("Sep"))                                            \
  X(sdfOctober, October, String, Auto, "oct", ZQDef("Oct"))                                                \
  X(sdfNovember, November, String, Auto, "nov", ZQDef("Nov"))                                              \
  X(sdfDecember, December, String, Auto, "dec", ZQDef("Dec"))
ZQ_OPTION_ENUM(TIWZQJQSchedulerDateFormatMember, ZQ_SCHEDULER_DATEFORMAT_OPTIONS)

/// The calendar's date formats and short day and month names. Its literal
/// always carries the four formats, and after them the layout of the
/// working format: "separator", "year_index", "month_index", "day_index".
class TIWZQJQSchedulerDateFormat : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSchedulerDateFormat, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SCHEDULER_DATEFORMAT_OPTIONS)

  // The four formats in the server's syntax. A getter raises when the
  // stored calendar text holds a token the calendar does not know.
  std::string GetFullDayFormat();
  void SetFullDayFormat(const std::string& AValue);
  bool IsFullDayFormatStored();
  /// The format of every date the calendar sends; its setter also keeps the
  /// layout of the date fields.
  std::string GetWorkingFormat();
  void SetWorkingFormat(const std::string& AValue);
  bool IsWorkingFormatStored();
  std::string GetDayWeekViewDateFormat();
  void SetDayWeekViewDateFormat(const std::string& AValue);
  bool IsDayWeekViewDateFormatStored();
  std::string GetMonthViewDateFormat();
  void SetMonthViewDateFormat(const std::string& AValue);
  bool IsMonthViewDateFormatStored();

  /// The layout of the working format's date fields.
  const TZQSchedulerDateLayout& GetLayout() const { return FLayout; }
  char GetSeparator() const { return FLayout.Separator; }
  int GetYearIndex() const { return FLayout.YearIndex; }
  int GetMonthIndex() const { return FLayout.MonthIndex; }
  int GetDayIndex() const { return FLayout.DayIndex; }

  /// The base settings with the working format and its separator: a fresh
  /// copy per call.
  rtl::TFormatSettings GetWorkingFormatSettings();

  /// The formats back to their defaults as well (their setters read the
  /// server's syntax, the defaults are the calendar's).
  void ResetProps() override;
  ISuperObject GetJSon() override { return GetJSonEx(false, false, nullptr, false); }
  /// The literal, followed by the working format's layout.
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                         bool AOnlyCount) override;

  // Row hooks: the four formats are written in the calendar's syntax, also at
  // their defaults.
  static bool FullDayShowValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool FullDayValueValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool MdValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool Md3Value(TIWZQJSon* AOptions, const ISuperObject& AJson);

 private:
  std::string ServerForm(int AMember);
  void SetServerForm(int AMember, const std::string& AValue);
  bool ServerFormDiffers(int AMember, const char* ADefault);

  TZQSchedulerDateLayout FLayout;
};

// ---------------------------------------------------------------------------
// The locale
// ---------------------------------------------------------------------------

/// The members of TIWZQJQSchedulerLocale. The texts from "formTitleView" to
/// "exceptionInvalidColor" are the editor's own and stay on the server.
#define ZQ_SCHEDULER_LOCALE_OPTIONS(X)                                                                        \
  X(slHintToDateView, HintToDateView, String, Auto, "to_date_view", ZQDef("Click to the view of current date")) \
  X(slUndefined, Undefined, String, Auto, "i_undefined", ZQDef("Undefined"))                                  \
  X(slHintAllDayEvent, HintAllDayEvent, String, Auto, "allday_event", ZQDef("All day event"))                 \
  X(slHintRepeatEvent, HintRepeatEvent, String, Auto, "repeat_event", ZQDef("Repeat event"))                  \
  X(slHintTime, HintTime, String, Auto, "time", ZQDef("Time"))                                                \
  X(slHintEvent, HintEvent, String, Auto, "event", ZQDef("Event"))                                            \
  X(slHintLocation, HintLocation, String, Auto, "location", ZQDef("Location"))                                \
  X(slHintParticipant, HintParticipant, String, Auto, "participant", ZQDef("Participant"))                    \
  X(slExceptionGetData, ExceptionGetData, String, Auto, "get_data_exception",                                 \
    ZQDef("Exception when getting data"))                                                                     \
  X(slHintNewEvent, HintNewEvent, String, Auto, "new_event", ZQDef("New event"))                              \
  X(slConfirmDeleteEvent, ConfirmDeleteEvent, String, Auto, "confirm_delete_event",                           \
    ZQDef("Do you confirm to delete this event? "))                                                           \
  X(slConfirmDeleteRecurringEvent, ConfirmDeleteRecurringEvent, String, Auto, "confirm_delete_event_or_all",  \
    ZQDef("Do you want to all repeated events or only this event?"))                                          \
  X(slExceptionDataFormatError, ExceptionDataFormatError, String, Auto, "data_format_error",                  \
    ZQDef("Data format error! "))                                                                             \
  X(slExceptionInvalidSubject, ExceptionInvalidSubject, String, Auto, "invalid_title",                        \
    ZQDef("Event Subject can not be blank or contains ($<>)!"))                                               \
  X(slExceptionViewNoReady, ExceptionViewNoReady, String, Auto, "view_no_ready", ZQDef("View is not ready"))  \
  X(slCaptionExample, CaptionExample, String, Auto, "example", ZQDef("e.g., meeting at room 107"))            \
  X(slCaptionSubject, CaptionSubject, String, Auto, "content", ZQDef("Subject:"))                             \
  X(slCaptionCreateEvent, CaptionCreateEvent, String, Auto, "create_event", ZQDef("Create event"))            \
  X(slCaptionUpdateDetail, CaptionUpdateDetail, String, Auto, "update_detail", ZQDef("Edit details"))         \
  X(slHintClickToDetail, HintClickToDetail, String, Auto, "click_to_detail", ZQDef("View details"))           \
  X(slDialogCaptionDelete, DialogCaptionDelete, String, Auto, "i_delete", ZQDef("Delete"))                    \
  X(slDayPlural, DayPlural, String, Auto, "day_plural", ZQDef("days"))                                        \
  X(slOthers, Others, String, Auto, "others", ZQDef("Others"))                                                \
  X(slItem, Item, String, Auto, "item", ZQDef(""))                                                            \
  X(slDialogTitleViewEvent, DialogTitleViewEvent, String, Auto, "dialogTitleViewEvent", ZQDef("View event"))  \
  X(slDialogTitleNewEvent, DialogTitleNewEvent, String, Auto, "dialogTitleNewEvent", ZQDef("New event"))      \
  X(slDateFormat, DateFormat, Obj(TIWZQJQSchedulerDateFormat), Auto, "dateformat", ZQDef())                   \
  X(slFormTitleView, FormTitleView, String, Auto, "formTitleView", ZQDef("View Event").ServerOnly())          \
  X(slFormTitleEdit, FormTitleEdit, String, Auto, "formTitleEdit", ZQDef("Edit Event").ServerOnly())          \
  X(slFormTitleNew, FormTitleNew, String, Auto, "formTitleNew", ZQDef("New Event").ServerOnly())              \
  X(slFormCaptionSubject, FormCaptionSubject, String, Auto, "formCaptionSubject",                             \
    ZQDef("Subject:").ServerOnly())                                                                           \
  X(slFormCaptionStartTime, FormCaptionStartTime, String, Auto, "formCaptionStartTime",                       \
    ZQDef("Start Time:").ServerOnly())                                                                        \
  X(slFormCaptionEndTime, FormCaptionEndTime, String, Auto, "formCaptionEndTime",                             \
    ZQDef("End Time:").ServerOnly())                                                                          \
  X(slFormCaptionAllDay, FormCaptionAllDay, String, Auto, "formCaptionAllDay", ZQDef("All Day").ServerOnly()) \
  X(slFormCaptionCrossDay, FormCaptionCrossDay, String, Auto, "formCaptionCrossDay",                          \
    ZQDef("Cross Day").ServerOnly())                                                                          \
  X(slFormCaptionRecurring, FormCaptionRecurring, String, Auto, "formCaptionRecurring",                       \
    ZQDef("Recurring").ServerOnly())                                                                          \
  X(slFormCaptionColor, FormCaptionColor, String, Auto, "formCaptionColor", ZQDef("Color:").ServerOnly())     \
  X(slFormCaptionLocation, FormCaptionLocation, String, Auto, "formCaptionLocation",                          \
    ZQDef("Location:").ServerOnly())                                                                          \
  X(slFormCaptionParticipants, FormCaptionParticipants, String, Auto, "formCaptionParticipants",              \
    ZQDef("Participants:").ServerOnly())                                                                      \
  X(slExceptionStartTimeEmpty, ExceptionStartTimeEmpty, String, Auto, "exceptionStartTimeEmpty",              \
    ZQDef("Event Start Time cannot be empty!").ServerOnly())                                                  \
  X(slExceptionEndTimeEmpty, ExceptionEndTimeEmpty, String, Auto, "exceptionEndTimeEmpty",                    \
    ZQDef("Event End Time cannot be empty!").ServerOnly())                                                    \
  X(slExceptionEndTimeLowerThanStartTime, ExceptionEndTimeLowerThanStartTime, String, Auto,                   \
    "exceptionEndTimeLowerThanStartTime", ZQDef("End Time cannot be lower than Start Time!").ServerOnly())    \
  X(slExceptionInvalidColor, ExceptionInvalidColor, String, Auto, "exceptionInvalidColor",                    \
    ZQDef("ColorIndex must be in range %d..%d!").ServerOnly())                                                \
  X(slDialogViewEventDaysNames, DialogViewEventDaysNames, SimpleArray, Auto, "dialogViewEventDaysNames",      \
    ZQDef().Quoted().Value(&TIWZQJQSchedulerLocale::DaysNamesValue))                                          \
  X(slDialogViewEventFullDaysNames, DialogViewEventFullDaysNames, SimpleArray, Auto,                          \
    "dialogViewEventFullDaysNames", ZQDef().Quoted().Value(&TIWZQJQSchedulerLocale::FullDaysNamesValue))      \
  X(slDialogViewEventMonthsNames, DialogViewEventMonthsNames, SimpleArray, Auto, "dialogViewEventMonthsNames",\
    ZQDef().Quoted().Value(&TIWZQJQSchedulerLocale::MonthsNamesValue))                                        \
  X(slDialogViewEventFullMonthsNames, DialogViewEventFullMonthsNames, SimpleArray, Auto,                      \
    "dialogViewEventFullMonthsNames", ZQDef().Quoted().Value(&TIWZQJQSchedulerLocale::FullMonthsNamesValue))
ZQ_OPTION_ENUM(TIWZQJQSchedulerLocaleMember, ZQ_SCHEDULER_LOCALE_OPTIONS)

/// The calendar's texts (merged into its global text table before the widget
/// is made), the editor's texts and the date formats. The four name lists
/// start with their defaults (the week from Monday) and are stored only when
/// they differ from them.
class TIWZQJQSchedulerLocale : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSchedulerLocale, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// The four name lists with their defaults, and the date formats.
  void AfterConstruction() override;
  /// The name lists go back to their defaults too.
  void ResetProps() override;
  ZQ_OPTION_ACCESSORS(ZQ_SCHEDULER_LOCALE_OPTIONS)

  static const std::vector<std::string>& GetDefDialogViewEventDaysNames();
  static const std::vector<std::string>& GetDefDialogViewEventFullDaysNames();
  static const std::vector<std::string>& GetDefDialogViewEventMonthsNames();
  static const std::vector<std::string>& GetDefDialogViewEventFullMonthsNames();
  bool IsDialogViewEventDaysNamesStored();
  bool IsDialogViewEventFullDaysNamesStored();
  bool IsDialogViewEventMonthsNamesStored();
  bool IsDialogViewEventFullMonthsNamesStored();

  // Row hooks: a name list with lines is written whatever its stored test
  // says (that test keeps the defaults out of the form file only).
  static bool DaysNamesValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool FullDaysNamesValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool MonthsNamesValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool FullMonthsNamesValue(TIWZQJSon* AOptions, const ISuperObject& AJson);

 private:
  void FillDefaultNames();
};

// ---------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------

class TIWZQJQCustomScheduler;
class TIWZQJQCustomContextMenu;
class TIWZQJQSchedulerEventList;
class TIWZQJQSchedulerOptions;
class TIWZQJSonFunc;

/// The calendar's views, in the order of the "_VIEW" input.
RTL_ENUM(TIWZQJQSchedulerView, svDay, svWeek, svMonth)
RTL_ENUM(TIWZQJQSchedulerHourFormat, shf12H, shf24H)

/// A date as the calendar takes it: with `AAsText` "M/D/YYYY" and, with
/// `AWithTime`, " H:N:S" (numbers without leading zeros, a string); else the
/// raw script "new Date(YYYY,M-1,D[,H,N,S])".
ISuperObject SchedulerDateToJSon(rtl::TDateTime ADate, bool AAsText, bool AWithTime);

/// The members of TIWZQJQSchedulerEvent, in the order of its array form.
#define ZQ_SCHEDULER_EVENT_OPTIONS(X)                                                                      \
  X(seID, ID, Variant, Setter, "id", ZQDef(rtl::Variant::Null()).Value(&TIWZQJQSchedulerEvent::IDValue))  \
  X(seSubject, Subject, String, Auto, "subject", ZQDef(""))                                                \
  X(seStartTime, StartTime, Double, Setter, "start",                                                       \
    ZQDef(0.0).Value(&TIWZQJQSchedulerEvent::StartTimeValue))                                              \
  X(seEndTime, EndTime, Double, Auto, "end", ZQDef(0.0).Value(&TIWZQJQSchedulerEvent::EndTimeValue))       \
  X(seAllDay, AllDay, Boolean, Auto, "allday", ZQDef(false).Value(&TIWZQJQSchedulerEvent::AllDayValue))    \
  X(seCrossDay, CrossDay, Boolean, Auto, "crossday",                                                       \
    ZQDef(false).Value(&TIWZQJQSchedulerEvent::CrossDayValue))                                             \
  X(seRecurring, Recurring, Boolean, Auto, "recurring",                                                    \
    ZQDef(false).Value(&TIWZQJQSchedulerEvent::RecurringValue))                                            \
  X(seColorIndex, ColorIndex, Integer, Setter, "color", ZQDef(-1))                                         \
  X(seEditable, Editable, Boolean, Auto, "editable",                                                       \
    ZQDef(false).Value(&TIWZQJQSchedulerEvent::EditableValue))                                             \
  X(seLocation, Location, String, Auto, "location", ZQDef(""))                                             \
  X(seParticipants, Participants, String, Auto, "participants", ZQDef(""))                                 \
  X(seUserData, UserData, JSon, Auto, "userdata", ZQDef("null").Value(&TIWZQJQSchedulerEvent::UserDataValue)) \
  X(seEventTitle, EventTitle, String, Auto, "exttitle", ZQDef(""))                                         \
  X(seEventContent, EventContent, String, Auto, "extcontent", ZQDef(""))                                   \
  X(seEventHint, EventHint, String, Auto, "exthint", ZQDef(""))                                            \
  X(seEventIcon, EventIcon, String, Auto, "exticone", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQSchedulerEventMember, ZQ_SCHEDULER_EVENT_OPTIONS)

/// One calendar event, written as an array of its members in order. Its id
/// and start are keys of its list. `Editable` is False by default: an event
/// the program puts into the list can be moved or deleted from the page only
/// once it is set (an event the page adds has it set).
class TIWZQJQSchedulerEvent : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSchedulerEvent, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQSchedulerEvent() override;
  void AddMembers() override;
  bool IsArray() const override { return true; }
  ZQ_OPTION_ACCESSORS(ZQ_SCHEDULER_EVENT_OPTIONS)

  /// EIWZQJQuery for an id whose text is empty ("Event ID cannot be null or
  /// empty!") or "0" ("Event ID cannot be 0, is reserved!"), and for an id
  /// another event of the list has (any case); then re-keys the id index.
  void SetID(const rtl::Variant& AValue);
  /// Stores the start and re-keys the start index.
  void SetStartTime(double AValue);
  /// Clamped to -1 .. the number of colour sets (21 without any) while the
  /// event belongs to a list.
  void SetColorIndex(std::int32_t AValue);

  TIWZQJQSchedulerEventList* GetEventList() const;
  TIWZQJQSchedulerOptions* GetOptions() const;
  TIWZQJQCustomScheduler* GetScheduler() const;

  // Row hooks of the array form.
  static bool IDValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool StartTimeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool EndTimeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool AllDayValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool CrossDayValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool RecurringValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool EditableValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool UserDataValue(TIWZQJSon* AOptions, const ISuperObject& AJson);

 private:
  bool DatesAsText() const;
};

/// The events of a scheduler, with an id index (any case, duplicates
/// refused) and a start index (keys of `_KeyOf`, in time order).
class TIWZQJQSchedulerEventList : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQSchedulerEventList, TIWZQJSonList)

 public:
  TIWZQJQSchedulerEventList(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQSchedulerEvent* Add() { return static_cast<TIWZQJQSchedulerEvent*>(TIWZQJSonList::Add()); }
  TIWZQJQSchedulerEvent* Insert(int AIndex) { return static_cast<TIWZQJQSchedulerEvent*>(TIWZQJSonList::Insert(AIndex)); }
  TIWZQJQSchedulerEvent* GetItem(int AIndex) const {
    return static_cast<TIWZQJQSchedulerEvent*>(TIWZQJSonList::GetItem(AIndex));
  }
  /// The event of that id (any case); null when none.
  TIWZQJQSchedulerEvent* GetItemByID(const rtl::Variant& AID) const;
  /// Appends to `AList`, in start order, every event that lies wholly
  /// between the start of `AStartDate`'s day and the end of `AEndDate`'s.
  void GetByRange(rtl::TDateTime AStartDate, rtl::TDateTime AEndDate, std::vector<TIWZQJQSchedulerEvent*>& AList) const;
  /// The start key of a date: "YYYY/MM/DD", and " HH:MM" unless midnight.
  static std::string _KeyOf(rtl::TDateTime ADate);
  TIWZQJQSchedulerOptions* GetOptions() const;

 protected:
  void Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) override;

 private:
  friend class TIWZQJQSchedulerEvent;
  static std::string IDKey(const rtl::Variant& AID);
  void Unindex(TIWZQJQSchedulerEvent* AEvent);
  void UnindexStart(TIWZQJQSchedulerEvent* AEvent);
  void IndexStart(TIWZQJQSchedulerEvent* AEvent);

  std::map<std::string, TIWZQJQSchedulerEvent*> FByID;
  std::multimap<std::string, TIWZQJQSchedulerEvent*> FByStart;
};

// ---------------------------------------------------------------------------
// Colour sets
// ---------------------------------------------------------------------------

#define ZQ_SCHEDULER_COLOR_OPTIONS(X)                                    \
  X(scHeaderBg, HeaderBg, Color, Auto, "HeaderBg", ZQDef(""))           \
  X(scEventBg, EventBg, Color, Auto, "EventBg", ZQDef(""))              \
  X(scHeaderColor, HeaderColor, Color, Auto, "HeaderColor", ZQDef("#FFFFFF"))
ZQ_OPTION_ENUM(TIWZQJQSchedulerColorArrayItemMember, ZQ_SCHEDULER_COLOR_OPTIONS)

/// One colour set, written as the array [HeaderBg, EventBg, HeaderColor].
class TIWZQJQSchedulerColorArrayItem : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSchedulerColorArrayItem, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SCHEDULER_COLOR_OPTIONS)
  ISuperObject GetJSon() override { return GetJSonEx(false, false, nullptr, false); }
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
};

class TIWZQJQSchedulerColorArray : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQSchedulerColorArray, TIWZQJSonList)

 public:
  TIWZQJQSchedulerColorArray(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQSchedulerColorArrayItem* Add() { return static_cast<TIWZQJQSchedulerColorArrayItem*>(TIWZQJSonList::Add()); }
  TIWZQJQSchedulerColorArrayItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQSchedulerColorArrayItem*>(TIWZQJSonList::GetItem(AIndex));
  }
};

// ---------------------------------------------------------------------------
// Options
// ---------------------------------------------------------------------------

/// The members of TIWZQJQSchedulerOptions.
#define ZQ_SCHEDULER_OPTIONS(X)                                                                                 \
  X(soAutoLoad, AutoLoad, Boolean, Auto, "autoload", ZQDef(false).Value(&TIWZQJQSchedulerOptions::AutoLoadValue)) \
  X(soEnableDrag, EnableDrag, Boolean, Auto, "enableDrag", ZQDef(true))                                         \
  X(soEventItems, EventItems, ObjList(TIWZQJQSchedulerEventList), Auto, "eventItems", ZQDef().ServerOnly())     \
  X(soExtParam, ExtParam, JSon, Auto, "extParam", ZQDef("[]"))                                                  \
  X(soHeight, Height, Integer, Auto, "height", ZQDef(0).Value(&TIWZQJQSchedulerOptions::HeightValue))           \
  X(soQuickAddUrl, QuickAddUrl, String, Auto, "quickAddUrl",                                                    \
    ZQDef("").Value(&TIWZQJQSchedulerOptions::QuickAddUrlValue))                                                \
  X(soQuickUpdateUrl, QuickUpdateUrl, String, Auto, "quickUpdateUrl",                                           \
    ZQDef("").Value(&TIWZQJQSchedulerOptions::QuickUpdateUrlValue))                                             \
  X(soQuickDeleteUrl, QuickDeleteUrl, String, Auto, "quickDeleteUrl",                                           \
    ZQDef("").Value(&TIWZQJQSchedulerOptions::QuickDeleteUrlValue))                                             \
  X(soShowDay, ShowDay, Double, Auto, "showday", ZQDef(0.0).Value(&TIWZQJQSchedulerOptions::ShowDayValue))      \
  X(soUrl, Url, String, Auto, "url", ZQDef("").Value(&TIWZQJQSchedulerOptions::UrlValue))                       \
  X(soView, View, Enum(TIWZQJQSchedulerView), Auto, "view", ZQDef(svWeek).Names({"day", "week", "month"}))     \
  X(soWeekStartDay, WeekStartDay, Integer, Auto, "weekstartday", ZQDef(1))                                      \
  X(soTheme, Theme, Integer, Auto, "theme", ZQDef(0))                                                           \
  X(soMethod, Method, Enum(TIWZQJQAjaxType), Auto, "method", ZQDef(ajtPOST).Names({"GET", "POST"}))            \
  X(soReadOnly, ReadOnly, Boolean, Auto, "readonly", ZQDef(false))                                              \
  X(soBeforeRequestData, OnBeforeRequestData, Func(TIWZQJSonFunc), Auto, "onBeforeRequestData",                 \
    ZQDef().Args("stage"))                                                                                      \
  X(soAfterRequestData, OnAfterRequestData, Func(TIWZQJSonFunc), Auto, "onAfterRequestData",                    \
    ZQDef().Args("stage"))                                                                                      \
  X(soRequestDataError, OnRequestDataError, Func(TIWZQJSonFunc), Auto, "onRequestDataError",                    \
    ZQDef().Args("stage,data"))                                                                                 \
  X(soViewCmd, OnView, Func(TIWZQJSonFunc), Auto, "ViewCmdhandler", ZQDef().Args("data"))                         \
  X(soAdd, OnAdd, Func(TIWZQJSonFunc), Auto, "quickAddHandler", ZQDef().Args("calendar,param"))                 \
  X(soEdit, OnEdit, Func(TIWZQJSonFunc), Auto, "EditCmdhandler", ZQDef().Args("data"))                          \
  X(soDelete, OnDelete, Func(TIWZQJSonFunc), Auto, "DeleteCmdhandler", ZQDef().Args("data,callback"))           \
  X(soIntervalTime, IntervalTime, Integer, Auto, "intervalTime",                                                \
    ZQDef(30).Value(&TIWZQJQSchedulerOptions::IntervalTimeValue))                                               \
  X(soHourFormat, HourFormat, Enum(TIWZQJQSchedulerHourFormat), Auto, "hourFormat",                             \
    ZQDef(shf24H).Names({"shf12H", "shf24H"}).Value(&TIWZQJQSchedulerOptions::HourFormatValue))                 \
  X(soAllDaysMaxHeight, AllDaysMaxHeight, JSon, Auto, "allDaysMaxHeight", ZQDef("false"))                       \
  X(soViewEventDlgStrFormat, ViewEventDlgStrFormat, String, Auto, "viewEventDlgStrFormat",                      \
    ZQDef("${SMMM} ${SDD} (${SDDD}), ${SHH}:${SNN}"))                                                           \
  X(soFastCRUD, FastCRUD, Boolean, Auto, "fastCRUD", ZQDef(false))                                              \
  X(soShowEditBtnOnNewEvent, ShowEditBtnOnNewEvent, Boolean, Auto, "showEditBtnOnNewEvent", ZQDef(false))       \
  X(soColorArray, ColorArray, ObjList(TIWZQJQSchedulerColorArray), Auto, "colorArray", ZQDef())                 \
  X(soCacheEvents, CacheEvents, Boolean, Auto, "cacheEvents", ZQDef(true))                                      \
  X(soStartHour, StartHour, Integer, Auto, "startHour", ZQDef(0))                                               \
  X(soEndHour, EndHour, Integer, Auto, "endHour", ZQDef(24))                                                    \
  X(soLineHeight, LineHeight, Integer, Auto, "lineHeight", ZQDef(42))                                           \
  X(soViewChange, OnViewChange, Func(TIWZQJSonFunc), Auto, "ViewChangeCmdhandler",                              \
    ZQDef().Args("data").FixedScript(&TIWZQJQSchedulerOptions::ViewChangeFixedScript))
ZQ_OPTION_ENUM(TIWZQJQSchedulerOptionsMember, ZQ_SCHEDULER_OPTIONS)

/// The calendar's options, its events and colour sets. Only the view is
/// applied in the browser when it changes during a callback (the calendar
/// switches to it); the calendar has no setter for the others.
class TIWZQJQSchedulerOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQSchedulerOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AddMembers() override;
  /// The four server events send the calendar's "data" as "Data".
  void AfterConstruction() override;
  ZQ_OPTION_ACCESSORS(ZQ_SCHEDULER_OPTIONS)
  std::string GetWidgetName() const override { return "bcalendar"; }
  static std::string GetJsPrefix() { return ".bcalendar"; }
  bool SupportsSetter(TIWZQJSon* ASender, TZQJSonMember* AMember) override;
  TIWZQJQCustomScheduler* GetScheduler() const;

  std::string jsGotoDate(rtl::TDateTime ADate);
  void GotoDate(rtl::TDateTime ADate) { Send(jsGotoDate(ADate)); }
  std::string jsNextRange();
  void NextRange() { Send(jsNextRange()); }
  std::string jsPreviousRange();
  void PreviousRange() { Send(jsPreviousRange()); }
  /// ".reload()", or with `AClear` the widget made again with the current options.
  std::string jsReload(bool AClear);
  void Reload(bool AClear) { Send(jsReload(AClear)); }
  std::string jsSwitchView(TIWZQJQSchedulerView AView);
  void SwitchView(TIWZQJQSchedulerView AView) { Send(jsSwitchView(AView)); }

  // Row hooks.
  static bool AutoLoadValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool HeightValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool QuickAddUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool QuickUpdateUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool QuickDeleteUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool UrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool ShowDayValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool IntervalTimeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool HourFormatValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// Stores the chosen view in the "_VIEW" input.
  static std::string ViewChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);

 private:
  void EventArrived(int AMember);
  void ViewEvent(rtl::TObject*) { EventArrived(soViewCmd); }
  void EditEvent(rtl::TObject*) { EventArrived(soEdit); }
  void DeleteEvent(rtl::TObject*) { EventArrived(soDelete); }
  void ViewChangeEvent(rtl::TObject*) { EventArrived(soViewChange); }
};

// ---------------------------------------------------------------------------
// The scheduler
// ---------------------------------------------------------------------------

/// What the page may make one scheduler hold. Beyond a limit a write of the
/// page (the "Add" URL, a box drawn for the editor, the editor's Apply or
/// Save) is refused with EIWZQJQuery and nothing of it is kept. What the
/// program adds itself is never refused (but counts). Process-wide; set
/// them before the server starts.
struct TIWZQJQSchedulerLimits {
  /// Events of one scheduler: the page adds none beyond (0: no limit).
  int MaxEvents = 1000;
  /// Bytes of one event's texts from the page, its subject, location and
  /// participants together (0: no limit).
  int MaxEventTextBytes = 4096;
};
TIWZQJQSchedulerLimits& ZQSchedulerLimits();

using TIWZQJQSchedulerGetNewEventID =
    rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQSchedulerEvent* AEventItem, rtl::Variant& AID)>;
using TIWZQSchedulerEvent = rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQSchedulerEvent* AEvent)>;
using TIWZQSchedulerGetDataEvent = rtl::TDelegate<void(rtl::TObject* Sender, rtl::TDateTime AStartDate,
                                                       rtl::TDateTime AEndDate, TIWZQJQSchedulerView AView)>;
using TIWZQInitSchedulerFrameEvent = rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQSchedulerEvent* AEventItem,
                                                         TIWZQJQSchedulerOperation AOperation)>;
using TIWZQEventToSchedulerFrameEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQSchedulerEvent* AEventItem)>;
using TIWZQSchedulerFrameToEventEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQSchedulerEvent* AEventItem, bool& AChanged)>;

/// The scheduler's behaviour; TIWZQJQScheduler publishes it. Its four data
/// URLs ("Get" reads; "Add", "Update", "Delete" change state and need the
/// page's request token, which the page's requests carry) answer the
/// calendar. While `ReadOnly` is on every write is refused, and an event
/// whose `Editable` is off is neither moved nor deleted from the page.
class TIWZQJQCustomScheduler : public TIWZQJQContainer, public IIWZQWidgetWriter, public IIWZQJSContainerDsn {
  RTL_DECLARE_CLASS(TIWZQJQCustomScheduler, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomScheduler(rtl::TComponent* AOwner);
  ~TIWZQJQCustomScheduler() override;

  TIWZQJQSchedulerOptions* GetJQSchedulerOptions() { return FOptions.Get(this, "JQSchedulerOptions"); }
  void SetJQSchedulerOptions(TIWZQJQSchedulerOptions* AValue) { GetJQSchedulerOptions()->Assign(AValue); }
  TIWZQJQSchedulerLocale* GetJQSchedulerLocale() { return FLocale.Get(this, "JQSchedulerLocale"); }
  void SetJQSchedulerLocale(TIWZQJQSchedulerLocale* AValue) { GetJQSchedulerLocale()->Assign(AValue); }
  bool HasJQSchedulerLocale() const { return FLocale.Has(); }
  /// The locale's texts, names and formats merged into the calendar's text
  /// table, then the calendar made again with the current options: a
  /// language changed in a callback reaches the page. Every member goes out,
  /// also at its default, so that a switch back to the default language
  /// overwrites the texts of the last one.
  std::string jsApplyLocale();
  void ApplyLocale() { GetJQSchedulerOptions()->Send(jsApplyLocale()); }

  /// The editor frame: a reference, dropped when the frame is freed. Read
  /// at run time with none set, it is the default editor, made then and
  /// owned by the scheduler; made after the page, it reaches the page when
  /// an event first opens it, and nothing of it is answered before.
  rtl::TComponent* GetEventFrame();
  /// Frees a frame the scheduler owns; a developer's frame is only let go.
  void SetEventFrame(rtl::TComponent* AValue);
  /// The frame as set (none made).
  rtl::TComponent* PeekEventFrame() const { return FEventFrame; }
  /// The menu over the calendar's event boxes; it learns the right-clicked
  /// event as "_eventid". Setting another (or none) takes back exactly
  /// what was added to the old one.
  TIWZQJQCustomContextMenu* GetEventContextMenu() const { return FEventContextMenu; }
  void SetEventContextMenu(TIWZQJQCustomContextMenu* AValue);

  const TIWZQJQSchedulerGetNewEventID& GetOnGetNewEventID() const { return FOnGetNewEventID; }
  void SetOnGetNewEventID(const TIWZQJQSchedulerGetNewEventID& AValue) { FOnGetNewEventID = AValue; }
  const TIWZQSchedulerEvent& GetOnSchedulerEventAdded() const { return FOnSchedulerEventAdded; }
  void SetOnSchedulerEventAdded(const TIWZQSchedulerEvent& AValue) { FOnSchedulerEventAdded = AValue; }
  const TIWZQSchedulerEvent& GetOnSchedulerEventUpdated() const { return FOnSchedulerEventUpdated; }
  void SetOnSchedulerEventUpdated(const TIWZQSchedulerEvent& AValue) { FOnSchedulerEventUpdated = AValue; }
  const TIWZQSchedulerEvent& GetOnSchedulerEventDeleting() const { return FOnSchedulerEventDeleting; }
  void SetOnSchedulerEventDeleting(const TIWZQSchedulerEvent& AValue) { FOnSchedulerEventDeleting = AValue; }
  const TIWZQInitSchedulerFrameEvent& GetOnInitSchedulerFrame() const { return FOnInitSchedulerFrame; }
  void SetOnInitSchedulerFrame(const TIWZQInitSchedulerFrameEvent& AValue) { FOnInitSchedulerFrame = AValue; }
  const TIWZQEventToSchedulerFrameEvent& GetOnEventToSchedulerFrameControls() const {
    return FOnEventToSchedulerFrameControls;
  }
  void SetOnEventToSchedulerFrameControls(const TIWZQEventToSchedulerFrameEvent& AValue) {
    FOnEventToSchedulerFrameControls = AValue;
  }
  const TIWZQSchedulerFrameToEventEvent& GetOnSchedulerFrameControlsToEvent() const {
    return FOnSchedulerFrameControlsToEvent;
  }
  void SetOnSchedulerFrameControlsToEvent(const TIWZQSchedulerFrameToEventEvent& AValue) {
    FOnSchedulerFrameControlsToEvent = AValue;
  }
  const TIWZQSchedulerGetDataEvent& GetOnGetData() const { return FOnGetData; }
  /// A handler makes the calendar ask for every range (CacheEvents off).
  void SetOnGetData(const TIWZQSchedulerGetDataEvent& AValue);

  /// The settings every date the calendar sends is read with.
  rtl::TFormatSettings GetWorkingFormatSettings();
  /// True only while events are written into a data reply: their dates go
  /// out as text then, else as script dates.
  bool GetProcessing() const { return FProcessing; }

  /// The data URLs, each registered on first use.
  std::string GetServerGetUrl() { return ServerUrl(0); }
  std::string GetServerAddUrl() { return ServerUrl(1); }
  std::string GetServerUpdUrl() { return ServerUrl(2); }
  std::string GetServerDelUrl() { return ServerUrl(3); }
  /// The handler of the four data URLs; its failures become the service's
  /// JSON error reply.
  void ActionSchedulerHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                              iw::THttpReply* AReply);

  // --- render -----------------------------------------------------------------------
  std::string GetRenderScript() override;
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr DoRenderHTML(iw::TIWCompContext& AContext) override;
  /// The design tag links the calendar's style sheet itself.
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void ResetJSonProps() override;
  void AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  std::string GetDocumentationLink() override { return "http://www.web-delicious.com/jquery-plugins/"; }

  // --- what the calendar's requests and events call --------------------------------
  virtual void DoSchedulerEventAdded(TIWZQJQSchedulerEvent* AEvent);
  virtual void DoSchedulerEventDeleting(TIWZQJQSchedulerEvent* AEvent);
  virtual void DoSchedulerEventUpdated(TIWZQJQSchedulerEvent* AEvent);
  virtual void DoFrameInit(TIWZQJQSchedulerEvent* AEvent, TIWZQJQSchedulerOperation AOperation);
  virtual void DoEventToControls(TIWZQJQSchedulerEvent* AEvent);
  /// Whether the frame's controls changed the event.
  virtual bool DoControlsToEvent(TIWZQJQSchedulerEvent* AEvent);
  /// The event named by "Data" ([id]) shown read-only.
  virtual void DoView(rtl::TStrings* AParams);
  virtual void DoViewChange(rtl::TStrings* AParams);
  /// "Data" [id, subject, start, end, all day]: the event to edit, or with
  /// id "0" a new one drawn in the calendar (added to the list only when its
  /// dates read).
  virtual void DoEdit(rtl::TStrings* AParams);
  /// "Data" [id]: asks whether to delete the event (Yes, No, and All for a
  /// recurring one); the answer goes to MessageDelete.
  virtual void DoDelete(rtl::TStrings* AParams);
  virtual rtl::Variant GetNewEventID(TIWZQJQSchedulerEvent* AEventItem);
  virtual ISuperObject DoGetData(rtl::TDateTime AStartDate, rtl::TDateTime AEndDate, TIWZQJQSchedulerView AView,
                                 bool& AIsSort);
  virtual ISuperObject GetHandler(rtl::TStrings* AParams, const ISuperObject& AReply);
  virtual ISuperObject AddHandler(rtl::TStrings* AParams, const ISuperObject& AReply);
  virtual ISuperObject UpdateHandler(rtl::TStrings* AParams, const ISuperObject& AReply);
  virtual ISuperObject DeleteHandler(rtl::TStrings* AParams, const ISuperObject& AReply);

  // --- the editor --------------------------------------------------------------------
  /// The answer to the delete question; `AParams` holds the event's id. Yes
  /// and All make the calendar delete the event shown (its quick delete
  /// through the "Delete" URL); any other answer does nothing. An event gone
  /// from the list meanwhile raises the not-found message.
  void MessageDelete(rtl::TObject* Sender, vcl::TModalResult AResult, const std::vector<rtl::Variant>& AParams);
  /// Fills the frame with the event and shows its dialog: the scheduler's
  /// own frame in the page is opened, any other frame goes to the page whole.
  void ShowEventFrame(TIWZQJQSchedulerEvent* AEvent, TIWZQJQSchedulerOperation AOperation);
  /// Reads the frame into the event (a validation error passes on, nothing
  /// stored) and reports a change or a new event; a handler that raises puts
  /// the event back as it was.
  void AjaxSaveEvent(TIWZQJQSchedulerEvent* AEvent, TIWZQJQSchedulerOperation AOperation);
  /// The frame's dialog region, "IWFrameRegion" (a TIWZQJQDialog).
  iw::TIWContainer* GetEventFrameRegion();
  /// The frame's dialog was closed. A new event that no save of this dialog
  /// reported is dropped, with the box the calendar drew for it.
  void EventFrameClosed();
  /// The event of an id; EIWZQJQuery "Event Item not found for ID ..." when
  /// there is none.
  TIWZQJQSchedulerEvent* GetEventByID(const std::string& AID);

  /// The range a view shows around `AShowDate`: the day, the week from the
  /// `WeekStartDay` (0 Sunday .. 6 Saturday) on or before it, or the weeks
  /// of its month, as the calendar draws them.
  void GetData(rtl::TDateTime AShowDate, TIWZQJQSchedulerView AView, rtl::TDateTime& AStart, rtl::TDateTime& AEnd);

  /// EIWZQJQuery when the page may add no more events (ZQSchedulerLimits).
  void CheckRoomForEvent();
  /// EIWZQJQuery when texts from the page are longer together than an
  /// event's may be (ZQSchedulerLimits).
  void CheckEventTexts(std::size_t ABytes);

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  std::string ServerUrl(int AIndex);
  /// "i18n.xgcalendar = $.extend(true,i18n.xgcalendar,{...});" with the
  /// locale's literal (`AEveryMember`: defaults as well).
  std::string LocaleMergeScript(bool AEveryMember);
  void CheckWritable();
  /// The event a write names by "calendarId", when the page may change it.
  TIWZQJQSchedulerEvent* EventOf(rtl::TStrings* AParams, const char* AEmptyMessage);

  TZQOptionSlot<TIWZQJQSchedulerOptions> FOptions;
  TZQOptionSlot<TIWZQJQSchedulerLocale> FLocale;
  rtl::TComponent* FEventFrame = nullptr;
  TIWZQJQCustomContextMenu* FEventContextMenu = nullptr;
  std::string FMapID;
  std::string FUrls[4];
  bool FProcessing = false;
  /// A save of the dialog opened last passed the event handlers.
  bool FSaved = false;
  /// The scheduler made the frame (and frees it).
  bool FOwnFrame = false;
  /// The frame is in the page: rendered with it or by an opening.
  bool FFrameInPage = false;
  TIWZQJQSchedulerGetNewEventID FOnGetNewEventID;
  TIWZQInitSchedulerFrameEvent FOnInitSchedulerFrame;
  TIWZQEventToSchedulerFrameEvent FOnEventToSchedulerFrameControls;
  TIWZQSchedulerFrameToEventEvent FOnSchedulerFrameControlsToEvent;
  TIWZQSchedulerEvent FOnSchedulerEventAdded;
  TIWZQSchedulerEvent FOnSchedulerEventUpdated;
  TIWZQSchedulerEvent FOnSchedulerEventDeleting;
  TIWZQSchedulerGetDataEvent FOnGetData;
};

/// The published scheduler.
class TIWZQJQScheduler : public TIWZQJQCustomScheduler {
  RTL_DECLARE_CLASS(TIWZQJQScheduler, TIWZQJQCustomScheduler)

 public:
  using TIWZQJQCustomScheduler::TIWZQJQCustomScheduler;
};

}  // namespace zq
