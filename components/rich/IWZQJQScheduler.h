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

#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "platform/rtl/SysUtils.h"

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

}  // namespace zq
