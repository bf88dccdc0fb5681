#include "components/rich/IWZQJQScheduler.h"

#include <cstddef>

#include "platform/rtl/Unicode.h"

namespace zq {

// ===========================================================================
// Date formats
// ===========================================================================

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

[[noreturn]] void RaiseSchedulerFormat(const std::string& AFormat) {
  throw EIWZQJQuery(rtl::Format("Invalid Scheduler Date Format: \"%s\"!", {AFormat}));
}

[[noreturn]] void RaiseServerFormat(const std::string& AFormat) {
  throw EIWZQJQuery(rtl::Format("Invalid DateTime Format for converting to Scheduler: \"%s\"!", {AFormat}));
}

/// A one-character token that is not a letter: one ASCII byte or one code point.
bool IsSingleCharacter(const std::string& AToken) {
  if (AToken.size() == 1) return !IsAsciiLetter(AToken[0]);
  std::size_t pos = 0;
  rtl::Utf8Next(AToken, pos);
  return pos == AToken.size() && static_cast<unsigned char>(AToken[0]) >= 0x80;
}

}  // namespace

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

std::string SchedulerFormatToServer(const std::string& AFormat) {
  if (AFormat.empty()) RaiseSchedulerFormat(AFormat);
  static const std::pair<const char*, const char*> kTokens[] = {
      {"d", "d"}, {"dd", "dd"}, {"W", "ddd"}, {"M", "m"},   {"MM", "mm"}, {"LL", "mmm"},
      {"h", "h"}, {"H", "hh"},  {"m", "n"},   {"mm", "nn"}, {"s", "s"},   {"ss", "ss"}};
  std::string rest = AFormat, out;
  while (!rest.empty()) {
    const std::string token = NextFormatToken(rest);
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
    if (!IsSingleCharacter(token)) RaiseSchedulerFormat(AFormat);
    out += token;
  }
  return out;
}

std::string ServerFormatToScheduler(const std::string& AFormat, TZQSchedulerDateLayout& ALayout) {
  if (AFormat.empty()) RaiseServerFormat(AFormat);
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
      if (token.size() == 1) pending = token[0];
      continue;
    }
    if (field == fTime) {
      afterDate = false;
      pending = 0;
      continue;
    }
    if (afterDate && pending) ALayout.Separator = pending;
    afterDate = true;
    pending = 0;
    switch (field) {
      case fDay:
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

const rtl::TFormatSettings& ZQSchedulerBaseFormatSettings() {
  static const rtl::TFormatSettings fs = SchedulerSettings("MM/DD/YYYY");
  return fs;
}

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

void TIWZQJQSchedulerDateFormat::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SCHEDULER_DATEFORMAT_OPTIONS);
}

std::string TIWZQJQSchedulerDateFormat::ServerForm(int AMember) {
  return SchedulerFormatToServer(GetStringValue(AMember));
}

void TIWZQJQSchedulerDateFormat::SetServerForm(int AMember, const std::string& AValue) {
  SetStringValue(AMember, ServerFormatToScheduler(AValue));
}

bool TIWZQJQSchedulerDateFormat::ServerFormDiffers(int AMember, const char* ADefault) {
  return ServerForm(AMember) != ADefault;
}

std::string TIWZQJQSchedulerDateFormat::GetFullDayFormat() { return ServerForm(sdfFullDayShow); }
void TIWZQJQSchedulerDateFormat::SetFullDayFormat(const std::string& AValue) { SetServerForm(sdfFullDayShow, AValue); }
bool TIWZQJQSchedulerDateFormat::IsFullDayFormatStored() { return ServerFormDiffers(sdfFullDayShow, "mmm d yyyy"); }

std::string TIWZQJQSchedulerDateFormat::GetWorkingFormat() { return ServerForm(sdfFullDayValue); }
void TIWZQJQSchedulerDateFormat::SetWorkingFormat(const std::string& AValue) {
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

rtl::TFormatSettings TIWZQJQSchedulerDateFormat::GetWorkingFormatSettings() {
  rtl::TFormatSettings fs = ZQSchedulerBaseFormatSettings();
  fs.ShortDateFormat = GetWorkingFormat();
  fs.DateSeparator = FLayout.Separator;
  return fs;
}

void TIWZQJQSchedulerDateFormat::ResetProps() {
  for (int m : {sdfFullDayShow, sdfFullDayValue, sdfMd, sdfMd3})
    SetStringValue(m, static_cast<TZQJSonStringMember*>(GetMemberList()->GetItem(m))->DefVal);
  FLayout = TZQSchedulerDateLayout();
  TIWZQJSon::ResetProps();
}

ISuperObject TIWZQJQSchedulerDateFormat::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                                   bool AOnlyCount) {
  ISuperObject json = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  if (AOnlyCount || !json || json->GetDataType() != stObject || json->AsObject()->count() == 0) return json;
  json->PutS("separator", std::string(1, FLayout.Separator));
  json->PutI("year_index", FLayout.YearIndex);
  json->PutI("month_index", FLayout.MonthIndex);
  json->PutI("day_index", FLayout.DayIndex);
  return json;
}

namespace {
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

void TIWZQJQSchedulerLocale::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  FillDefaultNames();
  (void)GetDateFormat();  // made with the locale: its literal always carries the formats
}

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

}  // namespace zq
