/*
 * Renders a browser calendar control and answers the requests its page sends back. Date formats
 * are kept in the calendar's notation and converted to and from the server's notation in the
 * property accessors. The events live in a list with two indexes, by ID and by start time, which
 * the event setters and the list's notifications keep current. A full render writes the create
 * script from the options; later the data URLs lead to ActionSchedulerHandler, which passes each
 * action to its own handler. A processing flag, raised while the events of a reply are written,
 * turns date literals into plain text.
 */
#include "components/rich/IWZQJQScheduler.h"

#include <algorithm>
#include <cstddef>

#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/framework/services/IWZQJQContextMenu.h"
#include "core/json/IWZQJSSuperObjectStrict.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWRequestContext.h"

namespace zq {

// ===========================================================================
// Date formats
// ===========================================================================

namespace {

// Compares plain byte ranges, so the result does not depend on a locale, and the bytes of a
// multi-byte UTF-8 character count as non-letters.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

[[noreturn]] void RaiseSchedulerFormat(const std::string& AFormat) {
  throw EIWZQJQuery(rtl::Format("Invalid Scheduler Date Format: \"%s\"!", {AFormat}));
}

[[noreturn]] void RaiseServerFormat(const std::string& AFormat) {
  throw EIWZQJQuery(rtl::Format("Invalid DateTime Format for converting to Scheduler: \"%s\"!", {AFormat}));
}

/// A one-character token that is not a letter: one ASCII byte or one code point.
bool IsSingleCharacter(const std::string& AToken) {
  // A lone letter is refused because a letter that gets this far is an unknown format code, not a
  // separator. The token must not be empty, since its first byte is read below without a check.
  if (AToken.size() == 1) return !IsAsciiLetter(AToken[0]);
  std::size_t pos = 0;
  rtl::Utf8Next(AToken, pos);
  // One step of Utf8Next must have consumed the whole token: "é" passes, while "ab" leaves pos
  // short of the end.
  return pos == AToken.size() && static_cast<unsigned char>(AToken[0]) >= 0x80;
}

}  // namespace

// Cuts the next token off the front of AText, so callers pass a working copy and loop until it is
// empty. A run of letters stays together and anything else comes out one character at a time:
// "mm/dd" yields "mm", "/" and "dd".
std::string NextFormatToken(std::string& AText) {
  if (AText.empty()) return {};
  std::size_t n = 0;
  if (IsAsciiLetter(AText[0])) {
    while (n < AText.size() && IsAsciiLetter(AText[n])) ++n;
  } else {
    rtl::Utf8Next(AText, n);
  }
  std::string token = AText.substr(0, n);
  AText.erase(0, n);
  return token;
}

// Translates token by token from the calendar's notation, where case matters ("M" is the month,
// "m" the minute). "W M/d" is cut into "W", " ", "M", "/" and "d" and becomes "ddd m/d". An empty
// format or an unknown run of letters raises an error that quotes the whole format.
std::string SchedulerFormatToServer(const std::string& AFormat) {
  if (AFormat.empty()) RaiseSchedulerFormat(AFormat);
  static const std::pair<const char*, const char*> kTokens[] = {
      {"d", "d"}, {"dd", "dd"}, {"W", "ddd"}, {"M", "m"},   {"MM", "mm"}, {"LL", "mmm"},
      {"h", "h"}, {"H", "hh"},  {"m", "n"},   {"mm", "nn"}, {"s", "s"},   {"ss", "ss"}};
  std::string rest = AFormat, out;
  while (!rest.empty()) {
    const std::string token = NextFormatToken(rest);
    // Year tokens read the same in both notations, so they are copied whatever their length; just
    // the first letter is tested.
    if (token[0] == 'y') {
      out += token;
      continue;
    }
    bool known = false;
    for (const auto& [from, to] : kTokens)
      if (token == from) {
        out += to;
        known = true;
        break;
      }
    if (known) continue;
    // A token missing from the table may pass if it is one non-letter character. Adjoining codes
    // such as "ddMM" form a single unknown token and are refused.
    if (!IsSingleCharacter(token)) RaiseSchedulerFormat(AFormat);
    out += token;
  }
  return out;
}

// The reverse translation, which also reports where day, month and year stand and what separates
// them. It is not an exact inverse: "ddd" and "dddd" both become "W", which translates back as
// "ddd", and "mmmm" likewise comes back as "mmm".
std::string ServerFormatToScheduler(const std::string& AFormat, TZQSchedulerDateLayout& ALayout) {
  if (AFormat.empty()) RaiseServerFormat(AFormat);
  // The layout starts from its defaults and is filled while the tokens are read, so a format that
  // fails midway leaves it half done. A caller that must keep its old layout on failure passes a
  // local one, as SetWorkingFormat does.
  ALayout = TZQSchedulerDateLayout();
  enum TField { fNone, fDay, fMonth, fYear, fTime };
  static const struct {
    const char* From;
    const char* To;
    TField Field;
  } kTokens[] = {{"d", "d", fDay},     {"dd", "dd", fDay},   {"ddd", "W", fDay},   {"dddd", "W", fDay},
                 {"m", "M", fMonth},   {"mm", "MM", fMonth}, {"mmm", "LL", fMonth}, {"mmmm", "LL", fMonth},
                 {"h", "h", fTime},    {"hh", "H", fTime},   {"n", "m", fTime},    {"nn", "mm", fTime},
                 {"s", "s", fTime},    {"ss", "ss", fTime}};
  bool daySeen = false, monthSeen = false, yearSeen = false;
  // The separator is a character that stands between two date fields; what
  // follows the last date field (a blank, a time part) leaves it alone.
  bool afterDate = false;
  char pending = 0;
  // Server format codes are matched without regard to case, so the text is lowered first. Minutes
  // are written "n" on this side, which keeps them apart from the month's "m".
  std::string rest = rtl::LowerCase(AFormat), out;
  while (!rest.empty()) {
    const std::string token = NextFormatToken(rest);
    TField field = fNone;
    if (token[0] == 'y') {
      out += token;
      field = fYear;
    } else {
      for (const auto& t : kTokens)
        if (token == t.From) {
          out += t.To;
          field = t.Field;
          break;
        }
    }
    if (field == fNone) {
      if (!IsSingleCharacter(token)) RaiseServerFormat(AFormat);
      out += token;
      // The separator is stored as a single char. A multi-byte character is still copied to the
      // output but is not remembered as a candidate.
      if (token.size() == 1) pending = token[0];
      continue;
    }
    if (field == fTime) {
      // A time field ends the run of date fields. In "m/d/yyyy hh:nn" the blank before "hh" and
      // the colon after it are dropped here and do not replace "/".
      afterDate = false;
      pending = 0;
      continue;
    }
    // The candidate counts now that a second date field has followed it. In "d.m.yyyy" the first
    // "." is pending when "m" arrives and becomes the separator.
    if (afterDate && pending) ALayout.Separator = pending;
    afterDate = true;
    pending = 0;
    switch (field) {
      case fDay:
        // A field's index is the number of other date fields already seen, the flags adding up as
        // 0 or 1. "d.m.yyyy" gives day 0, month 1 and year 2; "m/d/yyyy" gives month 0, day 1 and
        // year 2.
        ALayout.DayIndex = int(monthSeen) + int(yearSeen);
        daySeen = true;
        break;
      case fMonth:
        ALayout.MonthIndex = int(daySeen) + int(yearSeen);
        monthSeen = true;
        break;
      default:
        ALayout.YearIndex = int(daySeen) + int(monthSeen);
        yearSeen = true;
        break;
    }
  }
  return out;
}

std::string ServerFormatToScheduler(const std::string& AFormat) {
  TZQSchedulerDateLayout layout;
  return ServerFormatToScheduler(AFormat, layout);
}

namespace {
/// The process settings with "/" and ":" as separators, `ADateFormat` as
/// short and long date format, 24-hour "HH:MM" times and no AM/PM texts.
rtl::TFormatSettings SchedulerSettings(const char* ADateFormat) {
  // Works on a copy, so the process-wide settings stay untouched while the values not set below
  // are taken over from them.
  rtl::TFormatSettings s = rtl::FormatSettings;
  s.DateSeparator = '/';
  s.ShortDateFormat = ADateFormat;
  s.LongDateFormat = ADateFormat;
  s.TimeSeparator = ':';
  s.TimeAMString.clear();
  s.TimePMString.clear();
  s.ShortTimeFormat = "HH:MM";
  s.LongTimeFormat = "HH:MM";
  return s;
}
}  // namespace

// Built at the first call and shared from then on, so later changes to the process settings do not
// reach it. Callers that need another date format change a copy.
const rtl::TFormatSettings& ZQSchedulerBaseFormatSettings() {
  static const rtl::TFormatSettings fs = SchedulerSettings("MM/DD/YYYY");
  return fs;
}

// The year comes first, with month and day padded to two digits, so that comparing two texts gives
// the same order as comparing the dates. The start-time index depends on this.
const rtl::TFormatSettings& ZQSchedulerKeyFormatSettings() {
  static const rtl::TFormatSettings fs = SchedulerSettings("YYYY/MM/DD");
  return fs;
}

// ===========================================================================
// TIWZQJQSchedulerDateFormat
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSchedulerDateFormat, "IWZQJQScheduler") {
  using T = TIWZQJQSchedulerDateFormat;
  // The formats first: the calendar reads them before the names.
  c.Prop("FullDayFormat", &T::GetFullDayFormat, &T::SetFullDayFormat)
      .Index(sdfFullDayShow)
      .Stored(&T::IsFullDayFormatStored);
  // Like its three neighbours, this property shows the server's notation while the member behind
  // it holds the calendar's. The Stored test keeps a format equal to the default out of the form
  // file.
  c.Prop("WorkingFormat", &T::GetWorkingFormat, &T::SetWorkingFormat)
      .Index(sdfFullDayValue)
      .Stored(&T::IsWorkingFormatStored);
  c.Prop("DayWeekViewDateFormat", &T::GetDayWeekViewDateFormat, &T::SetDayWeekViewDateFormat)
      .Index(sdfMd)
      .Stored(&T::IsDayWeekViewDateFormatStored);
  c.Prop("MonthViewDateFormat", &T::GetMonthViewDateFormat, &T::SetMonthViewDateFormat)
      .Index(sdfMd3)
      .Stored(&T::IsMonthViewDateFormatStored);
  ZQ_OPTION_PUBLISH(c, ZQ_SCHEDULER_DATEFORMAT_OPTIONS);
}

// The accessors reach the members by the sdf constants, through GetStringValue and GetItem, so
// those numbers and the option table must stay in step.
void TIWZQJQSchedulerDateFormat::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SCHEDULER_DATEFORMAT_OPTIONS);
}

// Converts on each read, so a member holding an empty or unknown calendar format raises an error
// here instead of returning a text.
std::string TIWZQJQSchedulerDateFormat::ServerForm(int AMember) {
  return SchedulerFormatToServer(GetStringValue(AMember));
}

// The conversion runs before the store: a format it refuses raises an error and leaves the old
// value in place.
void TIWZQJQSchedulerDateFormat::SetServerForm(int AMember, const std::string& AValue) {
  SetStringValue(AMember, ServerFormatToScheduler(AValue));
}

// Compares in the server's notation, so ADefault must be written that way too: a member holding
// "LL d" equals the default "mmm d".
bool TIWZQJQSchedulerDateFormat::ServerFormDiffers(int AMember, const char* ADefault) {
  return ServerForm(AMember) != ADefault;
}

std::string TIWZQJQSchedulerDateFormat::GetFullDayFormat() { return ServerForm(sdfFullDayShow); }
void TIWZQJQSchedulerDateFormat::SetFullDayFormat(const std::string& AValue) { SetServerForm(sdfFullDayShow, AValue); }
bool TIWZQJQSchedulerDateFormat::IsFullDayFormatStored() { return ServerFormDiffers(sdfFullDayShow, "mmm d yyyy"); }

std::string TIWZQJQSchedulerDateFormat::GetWorkingFormat() { return ServerForm(sdfFullDayValue); }
void TIWZQJQSchedulerDateFormat::SetWorkingFormat(const std::string& AValue) {
  // The conversion fills a local layout, and FLayout is replaced after it has succeeded. A refused
  // format therefore changes neither the text nor the layout, and the two keep describing the same
  // format.
  TZQSchedulerDateLayout layout;
  const std::string calendar = ServerFormatToScheduler(AValue, layout);
  SetStringValue(sdfFullDayValue, calendar);
  FLayout = layout;
}
bool TIWZQJQSchedulerDateFormat::IsWorkingFormatStored() { return ServerFormDiffers(sdfFullDayValue, "m/d/yyyy"); }

std::string TIWZQJQSchedulerDateFormat::GetDayWeekViewDateFormat() { return ServerForm(sdfMd); }
void TIWZQJQSchedulerDateFormat::SetDayWeekViewDateFormat(const std::string& AValue) { SetServerForm(sdfMd, AValue); }
bool TIWZQJQSchedulerDateFormat::IsDayWeekViewDateFormatStored() { return ServerFormDiffers(sdfMd, "ddd m/d"); }

std::string TIWZQJQSchedulerDateFormat::GetMonthViewDateFormat() { return ServerForm(sdfMd3); }
void TIWZQJQSchedulerDateFormat::SetMonthViewDateFormat(const std::string& AValue) { SetServerForm(sdfMd3, AValue); }
bool TIWZQJQSchedulerDateFormat::IsMonthViewDateFormatStored() { return ServerFormDiffers(sdfMd3, "mmm d"); }

// Gives the request handlers what they need to read dates sent by the page. The separator comes
// from FLayout and not from the format text, so the working format should be changed through
// SetWorkingFormat, which updates both.
rtl::TFormatSettings TIWZQJQSchedulerDateFormat::GetWorkingFormatSettings() {
  rtl::TFormatSettings fs = ZQSchedulerBaseFormatSettings();
  fs.ShortDateFormat = GetWorkingFormat();
  fs.DateSeparator = FLayout.Separator;
  return fs;
}

void TIWZQJQSchedulerDateFormat::ResetProps() {
  // Each of the four members must be a string member, because the cast to reach its default is
  // unchecked.
  for (int m : {sdfFullDayShow, sdfFullDayValue, sdfMd, sdfMd3})
    SetStringValue(m, static_cast<TZQJSonStringMember*>(GetMemberList()->GetItem(m))->DefVal);
  // The layout belongs to the working format just restored, so it has to go back to its defaults
  // together with it.
  FLayout = TZQSchedulerDateLayout();
  TIWZQJSon::ResetProps();
}

// Adds the layout of the working format to the members the base class wrote. For "d.m.yyyy" that
// is separator ".", year_index 2, month_index 1 and day_index 0.
ISuperObject TIWZQJQSchedulerDateFormat::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                                   bool AOnlyCount) {
  ISuperObject json = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  // An empty object is handed back as it is, so the four layout keys do not make an otherwise
  // empty result look filled. A mere count leaves them out as well.
  if (AOnlyCount || !json || json->GetDataType() != stObject || json->AsObject()->count() == 0) return json;
  json->PutS("separator", std::string(1, FLayout.Separator));
  json->PutI("year_index", FLayout.YearIndex);
  json->PutI("month_index", FLayout.MonthIndex);
  json->PutI("day_index", FLayout.DayIndex);
  return json;
}

namespace {
// Writes the member in the calendar's notation without comparing it with its default. If there is
// no object to write to, nothing happens and the result is still true.
bool PutFormat(TIWZQJSon* AOptions, const ISuperObject& AJson, int AMember, const char* AName) {
  if (AJson && AJson->GetDataType() == stObject) AJson->PutS(AName, AOptions->GetStringValue(AMember));
  return true;
}
}  // namespace

bool TIWZQJQSchedulerDateFormat::FullDayShowValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return PutFormat(AOptions, AJson, sdfFullDayShow, "fulldayshow");
}
bool TIWZQJQSchedulerDateFormat::FullDayValueValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return PutFormat(AOptions, AJson, sdfFullDayValue, "fulldayvalue");
}
bool TIWZQJQSchedulerDateFormat::MdValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return PutFormat(AOptions, AJson, sdfMd, "Md");
}
bool TIWZQJQSchedulerDateFormat::Md3Value(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return PutFormat(AOptions, AJson, sdfMd3, "Md3");
}

// ===========================================================================
// TIWZQJQSchedulerLocale
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSchedulerLocale, "IWZQJQScheduler") {
  using T = TIWZQJQSchedulerLocale;
  ZQ_OPTION_PUBLISH(c, ZQ_SCHEDULER_LOCALE_OPTIONS);
  // The name lists are filled by code and not by the developer, so being filled says nothing about
  // a change. These tests compare the lines with the defaults, and a list is stored just when they
  // differ.
  c.Redeclare("DialogViewEventDaysNames").Stored([](T* o) { return o->IsDialogViewEventDaysNamesStored(); });
  c.Redeclare("DialogViewEventFullDaysNames").Stored([](T* o) { return o->IsDialogViewEventFullDaysNamesStored(); });
  c.Redeclare("DialogViewEventMonthsNames").Stored([](T* o) { return o->IsDialogViewEventMonthsNamesStored(); });
  c.Redeclare("DialogViewEventFullMonthsNames")
      .Stored([](T* o) { return o->IsDialogViewEventFullMonthsNamesStored(); });
}

void TIWZQJQSchedulerLocale::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SCHEDULER_LOCALE_OPTIONS);
}

// The base class goes first, as the name lists and the date format are reached through the members
// it sets up.
void TIWZQJQSchedulerLocale::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  FillDefaultNames();
  (void)GetDateFormat();  // made with the locale: its literal always carries the formats
}

// The names are filled in after the base reset, so whatever that reset leaves in the four lists is
// replaced by the defaults.
void TIWZQJQSchedulerLocale::ResetProps() {
  TIWZQJSon::ResetProps();
  FillDefaultNames();
}

void TIWZQJQSchedulerLocale::FillDefaultNames() {
  GetDialogViewEventDaysNames()->SetLines(GetDefDialogViewEventDaysNames());
  GetDialogViewEventFullDaysNames()->SetLines(GetDefDialogViewEventFullDaysNames());
  GetDialogViewEventMonthsNames()->SetLines(GetDefDialogViewEventMonthsNames());
  GetDialogViewEventFullMonthsNames()->SetLines(GetDefDialogViewEventFullMonthsNames());
}

// The week starts with Monday here, while the date arithmetic in GetData counts Sunday as 0.
// FillDefaultNames and the Stored test share this list, so a change to it reaches both.
const std::vector<std::string>& TIWZQJQSchedulerLocale::GetDefDialogViewEventDaysNames() {
  static const std::vector<std::string> names = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  return names;
}

const std::vector<std::string>& TIWZQJQSchedulerLocale::GetDefDialogViewEventFullDaysNames() {
  static const std::vector<std::string> names = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                 "Friday", "Saturday", "Sunday"};
  return names;
}

const std::vector<std::string>& TIWZQJQSchedulerLocale::GetDefDialogViewEventMonthsNames() {
  static const std::vector<std::string> names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return names;
}

const std::vector<std::string>& TIWZQJQSchedulerLocale::GetDefDialogViewEventFullMonthsNames() {
  static const std::vector<std::string> names = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
  return names;
}

namespace {
// The key is the array member's own name, so one helper serves the four lists. A list that yields
// no JSON is left out of the object.
bool PutNames(TIWZQJSon* AOptions, const ISuperObject& AJson, int AMember) {
  TIWZQJSonSimpleArray* names = AOptions->GetSimpleArrayValue(AMember);
  if (AJson && AJson->GetDataType() == stObject)
    if (ISuperObject value = names->GetJSon()) AJson->PutO(names->GetMember()->GetName(), value);
  return true;
}
}  // namespace

bool TIWZQJQSchedulerLocale::DaysNamesValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return PutNames(AOptions, AJson, slDialogViewEventDaysNames);
}
bool TIWZQJQSchedulerLocale::FullDaysNamesValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return PutNames(AOptions, AJson, slDialogViewEventFullDaysNames);
}
bool TIWZQJQSchedulerLocale::MonthsNamesValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return PutNames(AOptions, AJson, slDialogViewEventMonthsNames);
}
bool TIWZQJQSchedulerLocale::FullMonthsNamesValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return PutNames(AOptions, AJson, slDialogViewEventFullMonthsNames);
}

// The order of the lines counts too: SameLines gets the default list as it was filled in, so the
// same names rearranged are a change worth storing.
bool TIWZQJQSchedulerLocale::IsDialogViewEventDaysNamesStored() {
  return !GetDialogViewEventDaysNames()->SameLines(GetDefDialogViewEventDaysNames());
}
bool TIWZQJQSchedulerLocale::IsDialogViewEventFullDaysNamesStored() {
  return !GetDialogViewEventFullDaysNames()->SameLines(GetDefDialogViewEventFullDaysNames());
}
bool TIWZQJQSchedulerLocale::IsDialogViewEventMonthsNamesStored() {
  return !GetDialogViewEventMonthsNames()->SameLines(GetDefDialogViewEventMonthsNames());
}
bool TIWZQJQSchedulerLocale::IsDialogViewEventFullMonthsNamesStored() {
  return !GetDialogViewEventFullMonthsNames()->SameLines(GetDefDialogViewEventFullMonthsNames());
}

// ===========================================================================
// Dates on the wire
// ===========================================================================

ISuperObject SchedulerDateToJSon(rtl::TDateTime ADate, bool AAsText, bool AWithTime) {
  // Writes a date in one of two forms. For 5 March 2024, 14:07:09, the text form is "3/5/2024
  // 14:7:9" and the script form is new Date(2024,2,5,14,7,9). Numbers are not padded, and
  // milliseconds are decoded but not written.
  rtl::Word y, m, d, h, n, sec, ms;
  rtl::DecodeDateTime(ADate, y, m, d, h, n, sec, ms);
  // JavaScript counts the months of a Date from 0, hence m - 1 in the script form. The text form
  // keeps the month as people write it.
  std::string text = AAsText ? std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y)
                             : std::to_string(y) + "," + std::to_string(m - 1) + "," + std::to_string(d);
  if (AWithTime)
    text += (AAsText ? " " : ",") + std::to_string(h) + (AAsText ? ":" : ",") + std::to_string(n) +
            (AAsText ? ":" : ",") + std::to_string(sec);
  // JSON has no date type, so replies need the quoted text, whereas the script form is an
  // expression that suits page scripts.
  if (AAsText) return ISuperObject(new TSuperObject(text));
  return ISuperObject(new TSuperObject("new Date(" + text + ")", true));
}

// ===========================================================================
// TIWZQJQSchedulerEvent
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSchedulerEvent, "IWZQJQScheduler") { ZQ_OPTION_PUBLISH(c, ZQ_SCHEDULER_EVENT_OPTIONS); }

// The event must leave the indexes while it is still a complete object. Once this destructor has
// finished, a dynamic_cast to the event type fails, so the cast in the list's Notify would no
// longer recognise it, and the maps would keep a dangling pointer.
TIWZQJQSchedulerEvent::~TIWZQJQSchedulerEvent() {
  if (TIWZQJQSchedulerEventList* list = GetEventList()) list->Unindex(this);
}

void TIWZQJQSchedulerEvent::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SCHEDULER_EVENT_OPTIONS);
}

// First step of the chain from event to list to options to scheduler. Each step answers null when
// its owner is absent or of another type, so a detached event simply has no scheduler.
TIWZQJQSchedulerEventList* TIWZQJQSchedulerEvent::GetEventList() const {
  return dynamic_cast<TIWZQJQSchedulerEventList*>(GetCollection());
}

TIWZQJQSchedulerOptions* TIWZQJQSchedulerEvent::GetOptions() const {
  TIWZQJQSchedulerEventList* list = GetEventList();
  return list ? list->GetOptions() : nullptr;
}

TIWZQJQCustomScheduler* TIWZQJQSchedulerEvent::GetScheduler() const {
  TIWZQJQSchedulerOptions* o = GetOptions();
  return o ? o->GetScheduler() : nullptr;
}

// All checks come before the store, so a refused ID changes nothing. The comparison ignores case:
// "ab1" is refused while another event holds "AB1", but an event may be given its own ID again.
// Outside a list there is nothing to compare with, and the value is just stored.
void TIWZQJQSchedulerEvent::SetID(const rtl::Variant& AValue) {
  const std::string text = AValue.AsString();
  if (text.empty()) throw EIWZQJQuery("Event ID cannot be null or empty!");
  if (text == "0") throw EIWZQJQuery("Event ID cannot be 0, is reserved!");
  TIWZQJQSchedulerEventList* list = GetEventList();
  const std::string key = TIWZQJQSchedulerEventList::IDKey(AValue);
  if (list) {
    auto it = list->FByID.find(key);
    if (it != list->FByID.end() && it->second != this)
      throw EIWZQJQuery(rtl::Format("Event ID \"%s\" is used by another event!", {text}));
  }
  // The old ID is read before it is overwritten, because its key is needed to take the former
  // entry out of the index.
  const rtl::Variant old = GetID();
  SetVariantValue(seID, AValue);
  if (!list) return;
  if (!old.IsNull() && !old.IsEmpty()) {
    auto it = list->FByID.find(TIWZQJQSchedulerEventList::IDKey(old));
    // The entry goes just if it points to this event, so another event filed under that key keeps
    // its place.
    if (it != list->FByID.end() && it->second == this) list->FByID.erase(it);
  }
  list->FByID[key] = this;
}

// The order matters: UnindexStart removes the event's entries by pointer, so it must run before
// the new entry is made, and IndexStart builds its key from the stored time, so it must run after
// the store.
void TIWZQJQSchedulerEvent::SetStartTime(double AValue) {
  TIWZQJQSchedulerEventList* list = GetEventList();
  if (list) list->UnindexStart(this);
  SetDoubleValue(seStartTime, AValue);
  if (list) list->IndexStart(this);
}

// Inside a scheduler's options the value is clamped, both ends included: from -1 to the number of
// colour sets, or to 21 without sets, so 30 then becomes 21. Outside them the number of sets is
// unknown and the value is stored as given.
void TIWZQJQSchedulerEvent::SetColorIndex(std::int32_t AValue) {
  if (TIWZQJQSchedulerOptions* o = GetOptions()) {
    const int sets = o->GetColorArray()->GetCount();
    const int high = sets > 0 ? sets : 21;
    AValue = std::max(-1, std::min(AValue, high));
  }
  SetIntegerValue(seColorIndex, AValue);
}

// The same value writers serve the page script and the data replies. DoGetData raises the
// processing flag around each event it writes, and that switches the dates to text.
bool TIWZQJQSchedulerEvent::DatesAsText() const {
  TIWZQJQCustomScheduler* s = GetScheduler();
  return s && s->GetProcessing();
}

namespace {
bool AddElement(const ISuperObject& AJson, const ISuperObject& AValue) {
  // An event is written as an array, where an element is known by its position. A missing value
  // therefore becomes an explicit null; leaving it out would shift the elements after it.
  if (AJson && AJson->GetDataType() == stArray) AJson->AsArray()->Add(AValue ? AValue : ISuperObject(new TSuperObject(stNull)));
  return true;
}
// Booleans go into the event array as the numbers 1 and 0.
bool AddFlag(TIWZQJSon* AOptions, const ISuperObject& AJson, int AMember) {
  return AddElement(AJson, ISuperObject(new TSuperObject(AOptions->GetBooleanValue(AMember) ? 1 : 0)));
}
}  // namespace

bool TIWZQJQSchedulerEvent::IDValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* e = static_cast<TIWZQJQSchedulerEvent*>(AOptions);
  const rtl::Variant id = e->GetID();
  // An event without an ID is written with its position in the list, so the element is still
  // filled.
  if (id.IsNull() || id.IsEmpty()) return AddElement(AJson, ISuperObject(new TSuperObject(e->GetIndex())));
  return AddElement(AJson, SO(id));
}

bool TIWZQJQSchedulerEvent::StartTimeValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* e = static_cast<TIWZQJQSchedulerEvent*>(AOptions);
  return AddElement(AJson, SchedulerDateToJSon(e->GetStartTime(), e->DatesAsText(), true));
}

bool TIWZQJQSchedulerEvent::EndTimeValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* e = static_cast<TIWZQJQSchedulerEvent*>(AOptions);
  return AddElement(AJson, SchedulerDateToJSon(e->GetEndTime(), e->DatesAsText(), true));
}

bool TIWZQJQSchedulerEvent::AllDayValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return AddFlag(AOptions, AJson, seAllDay);
}
bool TIWZQJQSchedulerEvent::CrossDayValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return AddFlag(AOptions, AJson, seCrossDay);
}
bool TIWZQJQSchedulerEvent::RecurringValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return AddFlag(AOptions, AJson, seRecurring);
}
bool TIWZQJQSchedulerEvent::EditableValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return AddFlag(AOptions, AJson, seEditable);
}

bool TIWZQJQSchedulerEvent::UserDataValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  const std::string text = AOptions->GetJSonValue(seUserData);
  // The stored text is itself JSON and is parsed again, so that it is nested as a value. The text
  // "null" is passed on as no object, which AddElement writes as null.
  return AddElement(AJson, text == "null" ? ISuperObject() : SO(text));
}

// ===========================================================================
// TIWZQJQSchedulerEventList
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSchedulerEventList, "IWZQJQScheduler") {}

TIWZQJQSchedulerEventList::TIWZQJQSchedulerEventList(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQSchedulerEvent::StaticClass(), 2) {}

// The cast answers null if the list belongs to anything other than scheduler options, and the
// events' own lookups then end here.
TIWZQJQSchedulerOptions* TIWZQJQSchedulerEventList::GetOptions() const {
  return dynamic_cast<TIWZQJQSchedulerOptions*>(GetOwner());
}

// Keys are upper-case texts, so IDs match regardless of case and of type: the number 5 given by
// GetNewEventID is found again by the text "5" that a request carries.
std::string TIWZQJQSchedulerEventList::IDKey(const rtl::Variant& AID) { return rtl::UpperCase(AID.AsString()); }

// Turns a start time into a sortable key such as "2024/03/05 14:07". Seconds are not part of it,
// so exact limits have to be checked on the events themselves, as GetByRange does.
std::string TIWZQJQSchedulerEventList::_KeyOf(rtl::TDateTime ADate) {
  return rtl::DateTimeToStr(ADate, ZQSchedulerKeyFormatSettings());
}

// Searches both maps by pointer, not by key, so it works whatever ID or start time the event holds
// at this moment. The price is a walk through all entries.
void TIWZQJQSchedulerEventList::Unindex(TIWZQJQSchedulerEvent* AEvent) {
  for (auto it = FByID.begin(); it != FByID.end();)
    it = it->second == AEvent ? FByID.erase(it) : std::next(it);
  UnindexStart(AEvent);
}

// Takes the next position from erase, because the iterator of a removed entry may not be used any
// more.
void TIWZQJQSchedulerEventList::UnindexStart(TIWZQJQSchedulerEvent* AEvent) {
  for (auto it = FByStart.begin(); it != FByStart.end();)
    it = it->second == AEvent ? FByStart.erase(it) : std::next(it);
}

// Files the event under its present start time. Whoever changes that time has to call UnindexStart
// as well, or the old key would go on leading to this event.
void TIWZQJQSchedulerEventList::IndexStart(TIWZQJQSchedulerEvent* AEvent) {
  FByStart.emplace(_KeyOf(AEvent->GetStartTime()), AEvent);
}

// An added event is filed by its start time here, while its ID enters the index in SetID. With the
// other notifications the event is taken out of both maps before the base class handles the
// change.
void TIWZQJQSchedulerEventList::Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) {
  auto* e = dynamic_cast<TIWZQJQSchedulerEvent*>(Item);
  if (e && Action == rtl::cnAdded) {
    IndexStart(e);
  } else if (e) {
    Unindex(e);
  }
  TIWZQJSonList::Notify(Item, Action);
}

TIWZQJQSchedulerEvent* TIWZQJQSchedulerEventList::GetItemByID(const rtl::Variant& AID) const {
  // An absent ID is answered at once, so events that have none cannot be found by asking for an
  // empty one.
  if (AID.IsNull() || AID.IsEmpty()) return nullptr;
  auto it = FByID.find(IDKey(AID));
  return it == FByID.end() ? nullptr : it->second;
}

// Appends the events that lie wholly within the given days, in index order. Both dates are widened
// to full days: for 4 to 10 March an event on the 10th from 22:00 to 23:00 belongs, while one that
// ends at 01:00 on the 11th does not. AList is not cleared first.
void TIWZQJQSchedulerEventList::GetByRange(rtl::TDateTime AStartDate, rtl::TDateTime AEndDate,
                                           std::vector<TIWZQJQSchedulerEvent*>& AList) const {
  const rtl::TDateTime a = rtl::StartOfTheDay(AStartDate);
  const rtl::TDateTime b = rtl::EndOfTheDay(AEndDate);
  // lower_bound jumps to the first key not before the start of the range, so earlier events cost
  // no visit.
  for (auto it = FByStart.lower_bound(_KeyOf(a)); it != FByStart.end(); ++it) {
    TIWZQJQSchedulerEvent* e = it->second;
    if (e->GetStartTime() > b) break;  // the index runs in time order
    // An event that runs past the range is not the range's; later ones may be.
    if (e->GetStartTime() < a || e->GetEndTime() > b) continue;
    AList.push_back(e);
  }
}

// ===========================================================================
// Colour sets
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSchedulerColorArrayItem, "IWZQJQScheduler") { ZQ_OPTION_PUBLISH(c, ZQ_SCHEDULER_COLOR_OPTIONS); }

void TIWZQJQSchedulerColorArrayItem::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SCHEDULER_COLOR_OPTIONS);
}

// A colour set is written as an array of three, in the fixed order header background, event
// background, header text. The arguments are ignored, so neither a default value nor a request for
// changes can shorten it.
ISuperObject TIWZQJQSchedulerColorArrayItem::GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) {
  ISuperObject json(new TSuperObject(stArray));
  for (const std::string& colour : {GetHeaderBg(), GetEventBg(), GetHeaderColor()}) {
    ISuperObject value = SO(colour);
    CheckNilSO(value);
    json->AsArray()->Add(value);
  }
  return json;
}

RTL_DEFINE_CLASS(TIWZQJQSchedulerColorArray, "IWZQJQScheduler") {}

TIWZQJQSchedulerColorArray::TIWZQJQSchedulerColorArray(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQSchedulerColorArrayItem::StaticClass()) {}

// ===========================================================================
// TIWZQJQSchedulerOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSchedulerOptions, "IWZQJQScheduler") { ZQ_OPTION_PUBLISH(c, ZQ_SCHEDULER_OPTIONS); }

void TIWZQJQSchedulerOptions::AddMembers() {
  TIWZQJQWidgetOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SCHEDULER_OPTIONS);
}

// Connects the calendar's four server events to the methods of this object. The base class has to
// run first because the function members are used here.
void TIWZQJQSchedulerOptions::AfterConstruction() {
  TIWZQJQWidgetOptions::AfterConstruction();
  const std::pair<TIWZQJSonFunc*, void (TIWZQJQSchedulerOptions::*)(rtl::TObject*)> events[] = {
      {GetOnView(), &TIWZQJQSchedulerOptions::ViewEvent},
      {GetOnEdit(), &TIWZQJQSchedulerOptions::EditEvent},
      {GetOnDelete(), &TIWZQJQSchedulerOptions::DeleteEvent},
      {GetOnViewChange(), &TIWZQJQSchedulerOptions::ViewChangeEvent}};
  for (const auto& [func, handler] : events) {
    // The internal parameter named "Data" passes the browser variable data to the server, in
    // addition to any parameters the developer defines.
    func->SetOnSimpleEvent(rtl::TNotifyEvent(this, handler));
    func->GetInternalBrowserParams()->AddParam("Data", "data", true);
  }
}

TIWZQJQCustomScheduler* TIWZQJQSchedulerOptions::GetScheduler() const { return OwnerOf<TIWZQJQCustomScheduler>(); }

// The view is the one option reported as having a setter, and WriteWidgetScript applies its change
// by a call to jsSwitchView.
bool TIWZQJQSchedulerOptions::SupportsSetter(TIWZQJSon*, TZQJSonMember* AMember) {
  return AMember && AMember->GetPosition() == soView;
}

// Passes the event on to the scheduler's own default action, together with the parameters that
// came from the browser. Options without a scheduler ignore it.
void TIWZQJQSchedulerOptions::EventArrived(int AMember) {
  // Reached only when the developer gave the event no handler of his own.
  TIWZQJQCustomScheduler* s = GetScheduler();
  if (!s) return;
  rtl::TStrings* params = GetFuncValue(AMember)->GetParams();
  switch (AMember) {
    case soViewCmd: s->DoView(params); break;
    case soEdit: s->DoEdit(params); break;
    case soDelete: s->DoDelete(params); break;
    // The default branch stands for the view change. It would also catch any newly connected
    // event, so a further one needs a case of its own.
    default: s->DoViewChange(params); break;
  }
}

// The date goes in as a script expression without a time: for 5 March 2024 the argument is new
// Date(2024,2,5). The call has no closing semicolon, which a caller joining statements must add.
std::string TIWZQJQSchedulerOptions::jsGotoDate(rtl::TDateTime ADate) {
  return TZQScriptWriter(GetWidgetElement())
      .Code(".gotoDate(")
      .Code(SchedulerDateToJSon(ADate, false, false)->AsJSon(false, false, false))
      .Code(")")
      .Take();
}

std::string TIWZQJQSchedulerOptions::jsNextRange() {
  return TZQScriptWriter(GetWidgetElement()).Code(".nextRange();").Take();
}

std::string TIWZQJQSchedulerOptions::jsPreviousRange() {
  return TZQScriptWriter(GetWidgetElement()).Code(".previousRange();").Take();
}

// Without AClear the existing calendar is told to load its data again. With it the script holds
// the full create call with the current options, so the calendar is built anew.
std::string TIWZQJQSchedulerOptions::jsReload(bool AClear) {
  if (!AClear) return TZQScriptWriter(GetWidgetElement()).Code(".reload()").Take();
  return TZQScriptWriter(GetWidgetElement())
      .Code(GetJsPrefix())
      .Code("(")
      .Code(GetJSon()->AsJSon(false, true, false))
      .Code(")")
      .Take();
}

// The enum value indexes the names, so day, week and month must keep the values 0, 1 and 2.
// ViewChangeFixedScript maps the same names back to these numbers.
std::string TIWZQJQSchedulerOptions::jsSwitchView(TIWZQJQSchedulerView AView) {
  static const char* const kViews[] = {"day", "week", "month"};
  return TZQScriptWriter(GetWidgetElement()).Code(".swtichView(").Str(kViews[AView]).Code(")").Take();
}

// The key is written just as true; otherwise it is left out. A control in the designer gets it
// even when the property is off.
bool TIWZQJQSchedulerOptions::AutoLoadValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQSchedulerOptions*>(AOptions);
  TIWZQJQCustomScheduler* s = o->GetScheduler();
  // The designer's view has no data URL to wait for.
  if (!o->GetAutoLoad() && s && s->IsDesigning()) {
    AJson->PutB("autoload", true);
    return true;
  }
  if (o->GetAutoLoad()) AJson->PutB("autoload", true);
  return true;
}

// A height of 0 stands for no fixed height and is written as false, since the number 0 would be a
// different value to the script.
bool TIWZQJQSchedulerOptions::HeightValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQSchedulerOptions*>(AOptions);
  if (o->GetHeight() == 0)
    AJson->PutB("height", false);
  else
    AJson->PutI("height", o->GetHeight());
  return true;
}

namespace {
// A URL the developer has set wins. Otherwise AUrl picks the scheduler's own: 0 get, 1 add, 2
// update, 3 delete. In the designer, or without a scheduler, the key is left out because no
// running session could answer.
bool PutUrl(TIWZQJQSchedulerOptions* AOptions, const ISuperObject& AJson, int AMember, const char* AName, int AUrl) {
  const std::string own = AOptions->GetStringValue(AMember);
  if (!own.empty()) {
    AJson->PutS(AName, own);
    return true;
  }
  TIWZQJQCustomScheduler* s = AOptions->GetScheduler();
  if (!s || s->IsDesigning()) return true;
  switch (AUrl) {
    case 0: AJson->PutS(AName, s->GetServerGetUrl()); break;
    case 1: AJson->PutS(AName, s->GetServerAddUrl()); break;
    case 2: AJson->PutS(AName, s->GetServerUpdUrl()); break;
    default: AJson->PutS(AName, s->GetServerDelUrl()); break;
  }
  return true;
}
}  // namespace

bool TIWZQJQSchedulerOptions::UrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return PutUrl(static_cast<TIWZQJQSchedulerOptions*>(AOptions), AJson, soUrl, "url", 0);
}
bool TIWZQJQSchedulerOptions::QuickAddUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return PutUrl(static_cast<TIWZQJQSchedulerOptions*>(AOptions), AJson, soQuickAddUrl, "quickAddUrl", 1);
}
bool TIWZQJQSchedulerOptions::QuickUpdateUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return PutUrl(static_cast<TIWZQJQSchedulerOptions*>(AOptions), AJson, soQuickUpdateUrl, "quickUpdateUrl", 2);
}
bool TIWZQJQSchedulerOptions::QuickDeleteUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return PutUrl(static_cast<TIWZQJQSchedulerOptions*>(AOptions), AJson, soQuickDeleteUrl, "quickDeleteUrl", 3);
}

bool TIWZQJQSchedulerOptions::ShowDayValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQSchedulerOptions*>(AOptions);
  TIWZQJQCustomScheduler* s = o->GetScheduler();
  // The time is written too, and the form follows the processing flag as it does for the events.
  AJson->PutO("showday", SchedulerDateToJSon(o->GetShowDay(), s && s->GetProcessing(), true));
  return true;
}

bool TIWZQJQSchedulerOptions::IntervalTimeValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // The calendar counts in half the unit the property is given in.
  const double half = rtl::StrToFloat(rtl::FormatFloat("0.0", static_cast<TIWZQJQSchedulerOptions*>(AOptions)->GetIntervalTime() / 2.0,
                                                       rtl::TFormatSettings::Invariant()),
                                      rtl::TFormatSettings::Invariant());
  // The half was rounded to one decimal above. A whole result is written as an integer and any
  // other with its fraction: 30 gives 15, while 15 gives 7.5.
  if (half == static_cast<double>(static_cast<long long>(half)))
    AJson->PutI("intervalTime", static_cast<long long>(half));
  else
    AJson->PutD("intervalTime", half);
  return true;
}

bool TIWZQJQSchedulerOptions::HourFormatValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  AJson->PutI("hourFormat", static_cast<TIWZQJQSchedulerOptions*>(AOptions)->GetHourFormat() == shf12H ? 12 : 24);
  return true;
}

// Returns script that records the view the user has chosen in the hidden input "<name>_VIEW", as
// 0, 1 or 2. SetValueByName reads that input on the next submit and casts the number to the view
// enum, so both sides must use the same numbers and name.
std::string TIWZQJQSchedulerOptions::ViewChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  TIWZQJQCustomScheduler* s = static_cast<TIWZQJQSchedulerOptions*>(AOptions)->GetScheduler();
  if (!s) return {};
  return TZQScriptWriter("var _view = data[0], res;")
      .Break()
      .Code("switch(_view){")
      .Break()
      .Code(" case \"day\": res = 0; break;")
      .Break()
      .Code(" case \"week\": res = 1; break;")
      .Break()
      .Code(" case \"month\": res = 2; break;")
      .Break()
      .Code("}")
      .Break()
      .Code("ZQSetHiddenInputVal(")
      .Str(s->GetHTMLName() + "_VIEW")
      .Code(", res);")
      .Break()
      .Take();
}

// ===========================================================================
// TIWZQJQCustomScheduler
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomScheduler, "IWZQJQScheduler") {}

RTL_DEFINE_CLASS(TIWZQJQScheduler, "IWZQJQScheduler") {
  using T = TIWZQJQScheduler;
  c.Prop("JQSchedulerOptions", &T::GetJQSchedulerOptions, &T::SetJQSchedulerOptions);
  c.Prop("JQSchedulerLocale", &T::GetJQSchedulerLocale, &T::SetJQSchedulerLocale)
      .Stored(&T::HasJQSchedulerLocale);
  c.Prop("EventFrame", &T::GetEventFrame, &T::SetEventFrame);
  c.Prop("EventContextMenu", &T::GetEventContextMenu, &T::SetEventContextMenu);
}

// A new scheduler measures 500 by 300 and does not clip its content.
TIWZQJQCustomScheduler::TIWZQJQCustomScheduler(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 500, 300);
  SetClip(false);
}

// The frame and the menu are let go through their setters, so that selectors, parameters and
// notifications are undone while the options still exist. The locale and the options are freed
// last.
TIWZQJQCustomScheduler::~TIWZQJQCustomScheduler() {
  SetEventFrame(nullptr);
  SetEventContextMenu(nullptr);
  // The map ID is empty until ServerUrl has registered a first URL. The registered handlers point
  // to this object, so they have to go before it does.
  if (!FMapID.empty() && !IsDesigning()) DelZQJQMapEvents(FMapID);
  FLocale.Free();
  FOptions.Free();
}

// Exchanges the event frame. A frame the scheduler owns is freed, and any other is just released
// and forgets its current event. A frame set here is not owned.
void TIWZQJQCustomScheduler::SetEventFrame(rtl::TComponent* AValue) {
  if (AValue == FEventFrame) return;
  if (rtl::TComponent* old = FEventFrame) {
    // Both fields are cleared before the old frame is freed. If freeing it leads back into
    // Notification, the pointer no longer matches and nothing is handled twice.
    FEventFrame = nullptr;
    if (FOwnFrame) {
      FOwnFrame = false;
      old->Free();
    } else {
      old->RemoveFreeNotification(this);
      if (auto* frame = dynamic_cast<TIWZQJQSchedulerCustomFrame*>(old)) frame->ClearCurrentEvent();
    }
  }
  FEventFrame = AValue;
  // The new frame is in no page yet; DoRenderHTML sets the flag when a full page is written.
  FFrameInPage = false;
  if (FEventFrame) FEventFrame->FreeNotification(this);
}

namespace {
// The setter adds these selectors to a menu and later removes the same ones, so both loops have to
// use this one list.
const char* const kEventBoxSelectors[] = {".tg-timedevents div.chip", ".mv-event-container div.rb-o"};
const char* const kEventIdParam = "_eventid";
}  // namespace

// Ties a context menu to the event boxes by adding the selectors and a parameter that reports
// which event was clicked. The former menu is first cleared of both, so it can go on serving other
// elements.
void TIWZQJQCustomScheduler::SetEventContextMenu(TIWZQJQCustomContextMenu* AValue) {
  if (AValue == FEventContextMenu) return;
  if (FEventContextMenu) {
    TIWZQJQContextMenuOptions* o = FEventContextMenu->GetJQContextMenuOptions();
    for (const char* selector : kEventBoxSelectors) o->GetSelectorStringList()->Remove(selector);
    TIWZQBrowserParams* params = o->GetEvents()->GetShow()->GetBrowserParams();
    while (TIWZQBrowserParam* p = params->GetItemByName(kEventIdParam)) p->Free();
    FEventContextMenu->RemoveFreeNotification(this);
  }
  FEventContextMenu = AValue;
  if (FEventContextMenu) {
    TIWZQJQContextMenuOptions* o = FEventContextMenu->GetJQContextMenuOptions();
    for (const char* selector : kEventBoxSelectors) o->GetSelectorStringList()->AddSelector(selector);
    // A menu read from a form file holds the parameter already.
    TIWZQBrowserParams* params = o->GetEvents()->GetShow()->GetBrowserParams();
    // The expression runs in the browser when the menu shows and reads the "eventid" data of the
    // element it was opened on. The test before it prevents a second parameter of the same name.
    if (!params->GetItemByName(kEventIdParam)) params->AddParam(kEventIdParam, "opt.$trigger.data(\"eventid\")");
    FEventContextMenu->FreeNotification(this);
  }
}

// Here the component is already being destroyed, so the pointers and flags are dropped and nothing
// is freed.
void TIWZQJQCustomScheduler::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  if (AOperation != rtl::opRemove) return;
  if (AComponent == FEventFrame) {
    FEventFrame = nullptr;
    FOwnFrame = false;
    FFrameInPage = false;
  }
  if (AComponent == FEventContextMenu) FEventContextMenu = nullptr;
}

// Assigning a handler turns event caching off, because the events then depend on what the handler
// supplies. Removing the handler does not turn it on again.
void TIWZQJQCustomScheduler::SetOnGetData(const TIWZQSchedulerGetDataEvent& AValue) {
  FOnGetData = AValue;
  if (AValue.Assigned()) GetJQSchedulerOptions()->SetCacheEvents(false);
}

rtl::TFormatSettings TIWZQJQCustomScheduler::GetWorkingFormatSettings() {
  // Peek looks at the locale without creating it. The mere existence of a locale makes
  // WriteWidgetScript write a merge script, so reading a date must not bring one about.
  if (TIWZQJQSchedulerLocale* locale = FLocale.Peek()) return locale->GetDateFormat()->GetWorkingFormatSettings();
  // Reading a date makes no locale: a page render would merge its texts.
  rtl::TFormatSettings fs = ZQSchedulerBaseFormatSettings();
  // This is the same default that IsWorkingFormatStored compares with; the two have to be changed
  // together.
  fs.ShortDateFormat = "m/d/yyyy";
  return fs;
}

// Registers an action's URL at the first request for it and returns the kept text from then on.
// The four actions share one map ID, so the destructor can remove them in one call. AIndex must
// lie between 0 and 3.
std::string TIWZQJQCustomScheduler::ServerUrl(int AIndex) {
  static const char* const kActions[] = {"Get", "Add", "Update", "Delete"};
  if (!FUrls[AIndex].empty()) return FUrls[AIndex];
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  iw::TIWApplication* session = GetWebApplication();
  if (!session) session = iw::gGetWebApplicationThreadVar();
  // The action name registered here is the one ActionSchedulerHandler compares with. "Get" is
  // marked as read-only and the other three as changing state.
  FUrls[AIndex] = AddZQJQMapEvent(FMapID, kActions[AIndex], session ? session->GetAppID() : std::string(),
                                  TIWZQJQMapEvent(this, &TIWZQJQCustomScheduler::ActionSchedulerHandler), mrtJSon,
                                  this, AIndex == 0 ? maReadOnly : maChangesState);
  return FUrls[AIndex];
}

// --- render ------------------------------------------------------------------------

std::string TIWZQJQCustomScheduler::GetRenderScript() {
  return TIWZQJQContainer::GetRenderScript() + ZQWidgetRenderScript(this);
}

// Serves two cases: with a list of changes it writes just what the living calendar needs, and
// without one it writes the script that creates the calendar.
void TIWZQJQCustomScheduler::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQSchedulerOptions* o = GetJQSchedulerOptions();
  TZQWidgetOps ops(AScript);
  if (AChanged) {
    // The calendar applies a new view by switching to it; it has no other setter.
    if (TZQJSonMember* view = o->GetMemberList()->GetItem(soView); AChanged->GetItemByMember(view)) {
      // Taking the view out of the list marks it as dealt with, so the code that handles the
      // remaining changes does not meet it again.
      AChanged->Remove(view);
      AScript->Add(o->jsSwitchView(o->GetView()) + ";");
    }
    return;
  }
  // The texts must be merged before the create call, because the calendar reads them while it
  // draws.
  if (FLocale.Peek()) AScript->Add(LocaleMergeScript(false));
  ops.At(TZQPart::Element(this)).Create(o->GetWidgetName(), o);
}

// jQuery's extend merges deeply into the texts already on the page and leaves keys it is not
// given. On a fresh page the changed texts are enough. On a living page a text set back to its
// default must be sent as well, hence AEveryMember.
std::string TIWZQJQCustomScheduler::LocaleMergeScript(bool AEveryMember) {
  TIWZQJQSchedulerLocale* locale = GetJQSchedulerLocale();
  return TZQScriptWriter("i18n.xgcalendar = ")
      .Code(ZQJQuery)
      .Code(".extend(true,i18n.xgcalendar,")
      .Json(AEveryMember ? locale->GetJSonEx(false, true, nullptr, false) : locale->GetJSon(),
            TZQJsonDialect::OptionLiteral)
      .Code(");")
      .Take();
}

std::string TIWZQJQCustomScheduler::jsApplyLocale() {
  // The calendar reads its texts while it draws: made again, it shows them.
  return LocaleMergeScript(true) + GetJQSchedulerOptions()->jsReload(true);
}

// The base class's scripts come first, then the template plug-in, the texts and the calendar
// itself. Debug mode picks the readable files instead of the minified ones.
void TIWZQJQCustomScheduler::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  const bool debug = ZQJavascriptDebug();
  for (const char* file : {"wdCalendar/jquery.tmpl", "wdCalendar/wdCalendar_lang_US", "wdCalendar/jquery.calendar"})
    AList->Add(std::string(file) + (debug ? ".js" : ".min.js"));
}

namespace {
std::string CalendarCss() { return ZQJavascriptDebug() ? "wdCalendar/calendar.css" : "wdCalendar/calendar.min.css"; }
}  // namespace

iw::TIWHTMLTagPtr TIWZQJQCustomScheduler::DoRenderHTML(iw::TIWCompContext& AContext) {
  ZQAddLinkFile(AContext, ZQCssUrlBase, CalendarCss(), IsDesigning());
  // A full page never opens with the editor shown; the frame is in it.
  FFrameInPage = FEventFrame != nullptr;
  // The frame has to lose its current event and be hidden before the base class renders, or the
  // page would be written with the editor open.
  if (FEventFrame) {
    if (auto* frame = dynamic_cast<TIWZQJQSchedulerCustomFrame*>(FEventFrame)) frame->ClearCurrentEvent();
    if (auto* region = dynamic_cast<vcl::TControl*>(FEventFrame->FindComponent("IWFrameRegion")))
      region->SetVisible(false);
  }
  return TIWZQJQContainer::DoRenderHTML(AContext);
}

// The designer's output carries its style sheet itself, as a link element inside the control's
// tag. If the base function returns no tag, there is nothing to add it to.
iw::TIWHTMLTagPtr TIWZQJQCustomScheduler::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  iw::TIWHTMLTag* link = tag->AddTag("link");
  link->AddStringParam("rel", "stylesheet");
  link->AddStringParam("type", "text/css");
  link->AddStringParam("media", "screen");
  link->AddStringParam("href", ZQGetLink(ZQCssUrlBase, CalendarCss(), true));
  return tag;
}

// Announces the hidden input to the framework. The name must match the one in
// ViewChangeFixedScript and SetValueByName.
void TIWZQJQCustomScheduler::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  AList->Add(GetHTMLName() + "_VIEW");
}

void TIWZQJQCustomScheduler::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  if (!rtl::SameText(AName, GetHTMLName() + "_VIEW")) return;
  // The value comes from the browser, so it is parsed and checked against the enum's range before
  // the cast.
  int view = 0;
  // Only the three views exist: anything else leaves the view as it is.
  if (rtl::TryStrToInt(AValue, view) && view >= svDay && view <= svMonth)
    GetJQSchedulerOptions()->SetView(static_cast<TIWZQJQSchedulerView>(view));
}

// The height option mirrors the control's height, so after a reset it has to be set again.
// AfterSetBounds does the same after each resize.
void TIWZQJQCustomScheduler::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  GetJQSchedulerOptions()->SetHeight(GetHeight());
}

void TIWZQJQCustomScheduler::AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJQContainer::AfterSetBounds(ALeft, ATop, AWidth, AHeight);
  GetJQSchedulerOptions()->SetHeight(AHeight);
}

// --- events ----------------------------------------------------------------------------

void TIWZQJQCustomScheduler::DoSchedulerEventAdded(TIWZQJQSchedulerEvent* AEvent) {
  if (FOnSchedulerEventAdded.Assigned()) FOnSchedulerEventAdded(this, AEvent);
}
void TIWZQJQCustomScheduler::DoSchedulerEventDeleting(TIWZQJQSchedulerEvent* AEvent) {
  if (FOnSchedulerEventDeleting.Assigned()) FOnSchedulerEventDeleting(this, AEvent);
}
void TIWZQJQCustomScheduler::DoSchedulerEventUpdated(TIWZQJQSchedulerEvent* AEvent) {
  if (FOnSchedulerEventUpdated.Assigned()) FOnSchedulerEventUpdated(this, AEvent);
}

rtl::Variant TIWZQJQCustomScheduler::GetNewEventID(TIWZQJQSchedulerEvent* AEventItem) {
  rtl::Variant id = rtl::Variant::Null();
  // A handler decides alone: its ID is returned unchecked, and SetID then refuses an empty,
  // reserved or used one.
  if (FOnGetNewEventID.Assigned()) {
    FOnGetNewEventID(this, AEventItem, id);
    return id;
  }
  TIWZQJQSchedulerEventList* list = GetJQSchedulerOptions()->GetEventItems();
  // The count already includes the event being added, as AddHandler puts it into the list first.
  // With three events in all the search starts at 4 and goes up until an ID is free, which matters
  // once events have been deleted or given IDs of their own.
  int next = list->GetCount() + 1;
  while (list->GetItemByID(rtl::Variant(next))) ++next;
  return rtl::Variant(next);
}

// --- data URLs ---------------------------------------------------------------------------

void TIWZQJQCustomScheduler::ActionSchedulerHandler(const std::string& AAction, rtl::TStrings* AParams,
                                                    iw::THttpRequest*, iw::THttpReply* AReply) {
  // Runs one action and builds its reply. A handler either returns the value for "Data" or writes
  // its own keys into the reply, as GetHandler does. Errors are not caught here, so "IsSuccess" is
  // set after the action has gone through.
  ISuperObject reply(new TSuperObject(stObject));
  reply->PutO("error", ISuperObject(new TSuperObject(stNull)));
  if (AAction.empty()) throw EIWZQJQuery("Empty Action parameter!");
  // An empty list stands in for missing parameters, so the handlers can read values without a null
  // check.
  rtl::TStringList none;
  rtl::TStrings* params = AParams ? AParams : &none;
  ISuperObject data;
  if (AAction == "Get")
    data = GetHandler(params, reply);
  else if (AAction == "Add")
    data = AddHandler(params, reply);
  else if (AAction == "Update")
    data = UpdateHandler(params, reply);
  else if (AAction == "Delete")
    data = DeleteHandler(params, reply);
  else
    throw EIWZQJQuery(rtl::Format("Invalid method \"%s\"!", {AAction}));
  reply->PutB("IsSuccess", true);
  if (data) reply->PutO("Data", data);
  if (!AReply) return;
  iw::TIWApplication* session = GetWebApplication();
  if (!session) session = iw::gGetWebApplicationThreadVar();
  // Internet Explorer may offer application/json as a download, so it gets the same text as
  // text/html.
  AReply->SetContentType(session && BrowserIsIE(&session->GetBrowser()) ? "text/html" : "application/json");
  AReply->WriteString(AsStrictJSon(reply));
}

// Works out the first and last day the calendar shows for a view, because the page asks with a
// single date.
void TIWZQJQCustomScheduler::GetData(rtl::TDateTime AShowDate, TIWZQJQSchedulerView AView, rtl::TDateTime& AStart,
                                     rtl::TDateTime& AEnd) {
  // The calendar reads the week's first day modulo 7, Sunday 0.
  const int weekStart = GetJQSchedulerOptions()->GetWeekStartDay() % 7;
  switch (AView) {
    case svDay:
      AStart = rtl::StartOfTheDay(AShowDate);
      AEnd = rtl::EndOfTheDay(AShowDate);
      break;
    // On a Wednesday (DayOfWeek 4) with Monday as first day (1), back is (4 - 1 - 1 + 14) % 7 = 2,
    // which leads to Monday. Adding 14 keeps the remainder from being negative. The end is the
    // seventh day, which GetByRange extends to its last moment.
    case svWeek: {
      // The days back to the week's first day (DayOfWeek counts from Sunday 1).
      const int back = (rtl::DayOfWeek(AShowDate) - 1 - weekStart + 14) % 7;
      AStart = AShowDate - back;
      AEnd = AStart + 6;
      break;
    }
    case svMonth: {
      rtl::Word y, m, d;
      rtl::DecodeDate(AShowDate, y, m, d);
      const rtl::TDateTime first = rtl::EncodeDate(y, m, 1);
      // The offset leads from the 1st back to the start of its week. With weeks from Monday, a 1st
      // on a Wednesday gives 1 - 4 + 1 = -2. A 1st on a Sunday gives 1, which is after the 1st, so
      // 7 is taken off and -6 is right.
      int offset = weekStart - rtl::DayOfWeek(first) + 1;
      if (offset > 0) offset -= 7;
      AStart = first + offset;
      // Five weeks are shown at first, the start plus 34 days.
      AEnd = AStart + 34;
      rtl::Word ey, em, ed;
      rtl::DecodeDate(AEnd, ey, em, ed);
      // A sixth week is added if the five end before the month does. With 31 days, a 1st on a
      // Sunday and weeks from Monday, they end on the 29th, and the range grows to 42 days.
      if (ey == y && em == m && ed < rtl::DaysInAMonth(y, m)) AEnd = AEnd + 7;
      break;
    }
  }
}

ISuperObject TIWZQJQCustomScheduler::DoGetData(rtl::TDateTime AStartDate, rtl::TDateTime AEndDate,
                                               TIWZQJQSchedulerView AView, bool& AIsSort) {
  // The handler runs before the list is read, so events it adds to the items for this range are
  // part of the reply.
  if (FOnGetData.Assigned()) FOnGetData(this, AStartDate, AEndDate, AView);
  ISuperObject events(new TSuperObject(stArray));
  std::vector<TIWZQJQSchedulerEvent*> inRange;
  GetJQSchedulerOptions()->GetEventItems()->GetByRange(AStartDate, AEndDate, inRange);
  for (TIWZQJQSchedulerEvent* e : inRange) {
    // The flag switches the dates to text while an event is written. It has to fall again even on
    // an exception, or later page scripts would get texts where they need Date expressions.
    FProcessing = true;
    try {
      events->AsArray()->Add(e->GetJSon());
    } catch (...) {
      FProcessing = false;
      throw;
    }
    FProcessing = false;
  }
  // The events come from the start-time index, so the page is told that they are sorted.
  AIsSort = true;
  return events;
}

// Answers the page's request for events. It fills the reply directly and returns no object, so the
// reply gets no "Data" key.
ISuperObject TIWZQJQCustomScheduler::GetHandler(rtl::TStrings* AParams, const ISuperObject& AReply) {
  const rtl::TFormatSettings fs = GetWorkingFormatSettings();
  const rtl::TDateTime show = rtl::StrToDate(AParams->GetValues("showdate"), fs);
  const std::string viewText = rtl::Trim(AParams->GetValues("viewtype"));
  if (viewText.empty()) throw EIWZQJQuery("View not specified!");
  TIWZQJQSchedulerView view = svWeek;
  if (rtl::SameText(viewText, "day"))
    view = svDay;
  else if (rtl::SameText(viewText, "week"))
    view = svWeek;
  else if (rtl::SameText(viewText, "month"))
    view = svMonth;
  else
    throw EIWZQJQuery(rtl::Format("Unkown View: \"%s\"!", {viewText}));
  // The requested day is stored after both parameters have been accepted, so a refused request
  // does not move the calendar.
  GetJQSchedulerOptions()->SetShowDay(show);
  rtl::TDateTime start = 0, end = 0;
  GetData(show, view, start, end);
  bool isSort = false;
  ISuperObject events = DoGetData(start, end, view, isSort);
  if (!events) events = ISuperObject(new TSuperObject(stArray));
  AReply->PutB("issort", isSort);
  AReply->PutO("start", SchedulerDateToJSon(start, true, true));
  AReply->PutO("end", SchedulerDateToJSon(end, true, true));
  AReply->PutO("events", events);
  return {};
}

// Returns the one set of limits shared by all schedulers in the process. It is a reference, so a
// change applies at once; a limit of 0 or less switches that check off.
TIWZQJQSchedulerLimits& ZQSchedulerLimits() {
  static TIWZQJQSchedulerLimits limits;
  return limits;
}

// Must be called before the new event joins the list: with a limit of 100 the hundredth event
// still passes and the next is refused.
void TIWZQJQCustomScheduler::CheckRoomForEvent() {
  const int most = ZQSchedulerLimits().MaxEvents;
  if (most > 0 && GetJQSchedulerOptions()->GetEventItems()->GetCount() >= most)
    throw EIWZQJQuery(rtl::Format("The scheduler holds %d events: no more can be added!", {most}));
}

// Counts UTF-8 bytes, not characters, so accented letters use up more of the limit. A text of
// exactly the limit is accepted.
void TIWZQJQCustomScheduler::CheckEventTexts(std::size_t ABytes) {
  const int most = ZQSchedulerLimits().MaxEventTextBytes;
  if (most > 0 && ABytes > static_cast<std::size_t>(most))
    throw EIWZQJQuery(rtl::Format("The texts of an event may hold %d bytes at most!", {most}));
}

// Called first in each handler that changes events. The option in the browser does not bind a
// request, so the server checks for itself.
void TIWZQJQCustomScheduler::CheckWritable() {
  if (GetJQSchedulerOptions()->GetReadOnly()) throw EIWZQJQuery("The scheduler is read-only!");
}

TIWZQJQSchedulerEvent* TIWZQJQCustomScheduler::GetEventByID(const std::string& AID) {
  TIWZQJQSchedulerEvent* e = GetJQSchedulerOptions()->GetEventItems()->GetItemByID(rtl::Variant(AID));
  if (!e) throw EIWZQJQuery(rtl::Format("Event Item not found for ID \"%s\"!", {AID}));
  return e;
}

// Finds the event a change request is about and raises an error for a missing ID, an unknown event
// or one that is not editable. The handlers can therefore use the result without a null check.
TIWZQJQSchedulerEvent* TIWZQJQCustomScheduler::EventOf(rtl::TStrings* AParams, const char* AEmptyMessage) {
  const std::string id = AParams->GetValues("calendarId");
  if (id.empty()) throw EIWZQJQuery(AEmptyMessage);
  TIWZQJQSchedulerEvent* e = GetEventByID(id);
  // The page may move or delete only what it may edit.
  if (!e->GetEditable()) throw EIWZQJQuery(rtl::Format("Event \"%s\" cannot be changed!", {id}));
  return e;
}

// Adds an event from the page's values and returns its ID, which goes back to the page as "Data".
ISuperObject TIWZQJQCustomScheduler::AddHandler(rtl::TStrings* AParams, const ISuperObject&) {
  CheckWritable();
  const rtl::TFormatSettings fs = GetWorkingFormatSettings();
  // Read everything first: a request that does not parse adds nothing.
  const rtl::TDateTime start = rtl::StrToDateTime(AParams->GetValues("CalendarStartTime"), fs);
  const rtl::TDateTime end = rtl::StrToDateTime(AParams->GetValues("CalendarEndTime"), fs);
  const std::string subject = AParams->GetValues("CalendarTitle");
  CheckEventTexts(subject.size());
  CheckRoomForEvent();
  TIWZQJQSchedulerEvent* e = GetJQSchedulerOptions()->GetEventItems()->Add();
  // From here on the event is in the list. If its ID is refused or the developer's handler fails,
  // it is freed again, and its destructor takes it out of the indexes.
  try {
    const rtl::Variant id = GetNewEventID(e);
    e->SetID(id);
    e->SetSubject(subject);
    e->SetStartTime(start);
    e->SetEndTime(end);
    e->SetAllDay(AParams->GetValues("IsAllDayEvent") != "0");
    e->SetEditable(true);
    DoSchedulerEventAdded(e);
    return SO(id);
  } catch (...) {
    e->Free();
    throw;
  }
}

// Moves an event. A date missing from the request keeps its present value, so the page can send
// just the end when an event is stretched.
ISuperObject TIWZQJQCustomScheduler::UpdateHandler(rtl::TStrings* AParams, const ISuperObject&) {
  CheckWritable();
  TIWZQJQSchedulerEvent* e = EventOf(AParams, "Empty ID in Update Handler!");
  const rtl::TFormatSettings fs = GetWorkingFormatSettings();
  const std::string startText = AParams->GetValues("CalendarStartTime");
  const std::string endText = AParams->GetValues("CalendarEndTime");
  // Both dates are read before either is stored.
  const rtl::TDateTime start = startText.empty() ? e->GetStartTime() : rtl::StrToDateTime(startText, fs);
  const rtl::TDateTime end = endText.empty() ? e->GetEndTime() : rtl::StrToDateTime(endText, fs);
  // The setter files the event again under its new start time, so the next request for a range
  // finds it there.
  if (!startText.empty()) e->SetStartTime(start);
  if (!endText.empty()) e->SetEndTime(end);
  DoSchedulerEventUpdated(e);
  return {};
}

ISuperObject TIWZQJQCustomScheduler::DeleteHandler(rtl::TStrings* AParams, const ISuperObject&) {
  CheckWritable();
  TIWZQJQSchedulerEvent* e = EventOf(AParams, "Empty ID in Delete Handler!");
  // The handler runs while the event still exists and can read its values. If it raises an error,
  // the event is not deleted.
  DoSchedulerEventDeleting(e);
  e->Free();
  return {};
}

}  // namespace zq
