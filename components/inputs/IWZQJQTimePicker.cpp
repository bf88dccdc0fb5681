/*
 * Shows a time of day in a text INPUT or an inline grid run by the jQuery UI timepicker plugin,
 * and keeps it in step with the server and a linked database field. Posted text, field data and
 * assignments from code meet in SetTime, which formats the time into the DefaultTime option and
 * marks it as changed. In a callback WriteWidgetScript sends the changed options and then the
 * marked rows; a full render writes the present state and clears the marks. FormatTime and
 * TryReadTime convert between time and text with the same separator. Script added to the plugin's
 * handlers reports the user's picks for posting but keeps quiet while the server sets the time.
 */
#include "components/inputs/IWZQJQTimePicker.h"

#include <cmath>
#include <limits>

#include "components/inputs/IWZQJQCheckBox.h"
#include "components/inputs/IWZQJQDatePicker.h"
#include "components/inputs/IWZQJQInputSupport.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/db/DB.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

std::string MinOrPlain(const std::string& AStem, const std::string& AExt) {
  // The stem "jquery.ui.timepicker" with ".css" gives "jquery.ui.timepicker.min.css", and the name
  // without ".min" in debug mode.
  return AStem + (ZQJavascriptDebug() ? AExt : ".min" + AExt);
}

/// The time settings' separator: the first character of `ASeparator`, ":"
/// when it is empty.
char SeparatorOf(const std::string& ASeparator) { return ASeparator.empty() ? ':' : ASeparator[0]; }

bool IsBlank(char ACh) { return ACh == ' ' || ACh == '\t'; }

/// Reads "AM" or "PM" (any case) at `AAt`: 0 or 12 as the base hour, -1
/// when neither stands there.
int ReadDesignator(const std::string& AText, std::size_t& AAt) {
  // A failed read leaves `AAt` where it was, which lets TryReadTime look for the designator in
  // front of the time and, if none is there, behind it.
  if (AAt + 2 > AText.size()) return -1;
  const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(AText[AAt])));
  const char second = static_cast<char>(std::toupper(static_cast<unsigned char>(AText[AAt + 1])));
  if (second != 'M' || (first != 'A' && first != 'P')) return -1;
  AAt += 2;
  return first == 'A' ? 0 : 12;
}

/// Reads one to four digits at `AAt`.
bool ReadNumber(const std::string& AText, std::size_t& AAt, int& AValue) {
  const std::size_t start = AAt;
  AValue = 0;
  // Stopping after four digits keeps the value at 9999 or less, so the int can't overflow however
  // long the text is.
  while (AAt < AText.size() && AAt - start < 4 && std::isdigit(static_cast<unsigned char>(AText[AAt])))
    AValue = AValue * 10 + (AText[AAt++] - '0');
  // A fifth digit makes the read fail instead of being left for the caller: "12345" is no number
  // here, not 1234 with a rest. `AAt` has moved even when the result is false.
  return AAt > start && (AAt == AText.size() || !std::isdigit(static_cast<unsigned char>(AText[AAt])));
}

void SkipBlanks(const std::string& AText, std::size_t& AAt) {
  while (AAt < AText.size() && IsBlank(AText[AAt])) ++AAt;
}

/// The data key the picker's element holds while the server writes its
/// time: the plugin answers that with the user's signals (its onSelect and
/// a "change" event), and the server's own time is no change to post.
constexpr std::string_view kServerTime = "zqServerTime";

/// Marks the input `AName` changed, unless the server is writing the time
/// (the script runs in a handler of the picker's element).
std::string MarkChangedByUser(std::string_view AName) {
  return TZQScriptWriter("if(!")
      .Code(TZQPart::Of("this").Code())
      .Code(".data(")
      .Str(kServerTime)
      .Code("))AddChangedControl(")
      .Str(AName)
      .Code(");")
      .Take();
}

}  // namespace

// ===========================================================================
// Nested option classes
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTimePickerOptionsHours, "IWZQJQTimePicker") {
  ZQ_OPTION_PUBLISH_IN(c, TIWZQJQTimePickerOptionsHours, ZQ_TIMEPICKER_HOURS);
}

void TIWZQJQTimePickerOptionsHours::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TIMEPICKER_HOURS);
}

RTL_DEFINE_CLASS(TIWZQJQTimePickerOptionsMinutes, "IWZQJQTimePicker") {
  ZQ_OPTION_PUBLISH_IN(c, TIWZQJQTimePickerOptionsMinutes, ZQ_TIMEPICKER_MINUTES);
}

void TIWZQJQTimePickerOptionsMinutes::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TIMEPICKER_MINUTES);
}

RTL_DEFINE_CLASS(TIWZQJQTimePickerLimitTime, "IWZQJQTimePicker") {
  ZQ_OPTION_PUBLISH_IN(c, TIWZQJQTimePickerLimitTime, ZQ_TIMEPICKER_LIMIT);
}

void TIWZQJQTimePickerLimitTime::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TIMEPICKER_LIMIT);
}

void TIWZQJQTimePickerLimitTime::SetHour(std::int32_t AValue) {
  // The range is that of a 24-hour clock, whatever the picker displays. The check stands before
  // the write, so a refused hour leaves the old one in place.
  if (AValue < 0 || AValue > 23) throw rtl::Exception("Invalid value for hour!");
  SetIntegerValue(tplHour, AValue);
}

void TIWZQJQTimePickerLimitTime::SetMinute(std::int32_t AValue) {
  if (AValue < 0 || AValue > 59) throw rtl::Exception("Invalid value for minutes!");
  SetIntegerValue(tplMinute, AValue);
}

void TIWZQJQTimePickerLimitTime::ResetProps() {
  // Written past SetHour and SetMinute, which would raise on -1. The value lies outside both
  // ranges and so can't be mistaken for a real hour or minute.
  SetIntegerValue(tplHour, -1);
  SetIntegerValue(tplMinute, -1);
}

// ===========================================================================
// TIWZQJQTimePickerOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTimePickerOptions, "IWZQJQTimePicker") {
  using T = TIWZQJQTimePickerOptions;
  // Kept on the server: the page gets the control in the form of the selector that ButtonValue
  // makes from its HTML name.
  c.Prop("ButtonControl", &T::GetButtonControl, &T::SetButtonControl).Attribute(zqpaServerOnly);
  ZQ_OPTION_PUBLISH_IN(c, T, ZQ_TIMEPICKER_OPTIONS);
  // Shown, never stored: it follows the picker's Time.
  c.Prop("DefaultTime", [](T* o) { return o->GetDefaultTime(); }).Index(T::tpoDefaultTime).Stored(false);
}

TIWZQJQTimePickerOptions::TIWZQJQTimePickerOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJQWidgetOptions(AOwner, APropName) {}

void TIWZQJQTimePickerOptions::AddMembers() {
  TIWZQJQWidgetOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TIMEPICKER_OPTIONS);
}

void TIWZQJQTimePickerOptions::AfterConstruction() {
  TIWZQJQWidgetOptions::AfterConstruction();
  // Starts DefaultTime as midnight in the picker's own format, for example "00:00", or "12:00 AM"
  // when ShowPeriod is on. The inherited step comes first, as FormatTime reads other options.
  SetStringValue(tpoDefaultTime, FormatTime(0));
}

const TZQStringArray& TIWZQJQTimePickerOptions::RegionalStrArray() {
  // Hungarian and Japanese are the plugin's "hu" and "ja" files.
  static const TZQStringArray codes = {"",   "cs", "de", "es",    "fr", "hu", "it",
                                       "ja", "nl", "pl", "pt-BR", "sl", "sv", "tr"};
  // The position in the list is the enum's value, because RegionalCode uses GetRegional() as the
  // index: a code inserted in the wrong place would shift the languages behind it. An empty code
  // makes GetScriptLinks add no language file.
  return codes;
}

std::string TIWZQJQTimePickerOptions::RegionalCode() {
  const auto index = static_cast<std::size_t>(GetRegional());
  // A value beyond the list gives the empty code as well, and with it the plugin without a
  // language file.
  return index < RegionalStrArray().size() ? RegionalStrArray()[index] : std::string();
}

rtl::TFormatSettings TIWZQJQTimePickerOptions::GetFormatSettings() {
  rtl::TFormatSettings fs;
  // Everything except the time separator and the two time formats is emptied, so the result
  // depends on this picker's options and not on what a new TFormatSettings starts with.
  fs.CurrencyString.clear();
  fs.ThousandSeparator = 0;
  fs.DecimalSeparator = 0;
  fs.DateSeparator = 0;
  fs.ListSeparator = 0;
  fs.ShortDateFormat.clear();
  fs.LongDateFormat.clear();
  fs.TimeAMString.clear();
  fs.TimePMString.clear();
  for (auto& n : fs.ShortMonthNames) n.clear();
  for (auto& n : fs.LongMonthNames) n.clear();
  for (auto& n : fs.ShortDayNames) n.clear();
  for (auto& n : fs.LongDayNames) n.clear();
  fs.TwoDigitYearCenturyWindow = 0;
  fs.TimeSeparator = SeparatorOf(GetTimeSeparator());
  // With ":" this gives "hh:mm", or "hh:mm AM/PM" when ShowPeriod is on. The std::string in front
  // matters: adding a char to a plain literal would move a pointer instead of appending.
  fs.ShortTimeFormat = std::string("hh") + fs.TimeSeparator + "mm" + (GetShowPeriod() ? " AM/PM" : "");
  fs.LongTimeFormat = fs.ShortTimeFormat;
  return fs;
}

std::string TIWZQJQTimePickerOptions::FormatTime(rtl::TDateTime ATime) {
  rtl::Word h = 0, m = 0, s = 0, ms = 0;
  // The date part is dropped first, so a full date and time can be passed in. Seconds are decoded
  // but don't appear in the text.
  rtl::DecodeTime(rtl::TimeOf(ATime), h, m, s, ms);
  const bool period = GetShowPeriod();
  // Hours 0 and 12 both show as 12 on a 12-hour clock: 00:05 becomes "12:05 AM", 12:05 becomes
  // "12:05 PM" and 13:30 becomes "01:30 PM".
  const int hour = period ? (h % 12 == 0 ? 12 : h % 12) : h;
  std::string text = rtl::Format("%.2d", {hour}) + SeparatorOf(GetTimeSeparator()) + rtl::Format("%.2d", {int(m)});
  if (period) text += h < 12 ? " AM" : " PM";
  return text;
}

bool TIWZQJQTimePickerOptions::TryReadTime(const std::string& AText, rtl::TDateTime& ATime) {
  const char sep = SeparatorOf(GetTimeSeparator());
  // `at` moves through the text once: blanks, a designator if there is one, the hour, optional
  // minutes and seconds, then a designator if none stood in front. Parts left out count as 0, so
  // "9" is 09:00. `ATime` is written on success alone, which lets the caller keep its value when
  // the text is refused.
  std::size_t at = 0;
  SkipBlanks(AText, at);
  int base = ReadDesignator(AText, at);
  if (base >= 0) SkipBlanks(AText, at);
  int hour = 0, minute = 0, second = 0;
  if (!ReadNumber(AText, at, hour)) return false;
  if (at < AText.size() && AText[at] == sep) {
    ++at;
    if (!ReadNumber(AText, at, minute)) return false;
    if (at < AText.size() && AText[at] == sep) {
      ++at;
      if (!ReadNumber(AText, at, second)) return false;
    }
  }
  SkipBlanks(AText, at);
  if (base < 0) {
    base = ReadDesignator(AText, at);
    SkipBlanks(AText, at);
  }
  // Anything left over refuses the text. That includes a second designator: in "AM 9:00 PM" the
  // last two letters are not read and remain.
  if (at != AText.size()) return false;
  if (base >= 0) {
    // A designator calls for a 12-hour number, so "13:00 PM" and "0:10 AM" are refused. Without
    // one the hour is taken on the 24-hour clock, even when ShowPeriod is on.
    if (hour < 1 || hour > 12) return false;
    // The remainder turns 12 into 0 before the base is added: "12:10 AM" gives hour 0, "12:10 PM"
    // hour 12 and "1:30 PM" hour 13.
    hour = hour % 12 + base;
  }
  // ReadNumber lets through values up to 9999, so the ranges are checked here, before the casts
  // and EncodeTime.
  if (hour > 23 || minute > 59 || second > 59) return false;
  ATime = rtl::EncodeTime(static_cast<rtl::Word>(hour), static_cast<rtl::Word>(minute),
                          static_cast<rtl::Word>(second), 0);
  return true;
}

void TIWZQJQTimePickerOptions::SetDefaultTime(const std::string& AValue) { SetStringValue(tpoDefaultTime, AValue); }

TIWZQJQCustomTimePicker* TIWZQJQTimePickerOptions::GetTimePicker() const {
  return OwnerOf<TIWZQJQCustomTimePicker>();
}

bool TIWZQJQTimePickerOptions::DefaultTimeValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // Without an object the writer only counts what would be written.
  if (AJson && AJson->GetDataType() == stObject)
    AJson->AsObject()->PutO("defaultTime",
                            ISuperObject(new TSuperObject(static_cast<TIWZQJQTimePickerOptions*>(AOptions)->GetDefaultTime())));
  return true;
}

bool TIWZQJQTimePickerOptions::ButtonValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQTimePickerOptions*>(AOptions);
  // The option has a meaning when a button opens the popup; for another ShowOn the method returns
  // false and puts nothing. Case doesn't matter in the comparison.
  if (rtl::LowerCase(o->GetShowOn()) != "button") return false;
  std::string value = o->GetButton();
  // A control takes precedence over the Button text. Named BTN1 in the page, it gives "#BTN1"; if
  // it has no HTML name the value is empty and no member is put, not even the Button text.
  if (rtl::TComponent* control = o->GetButtonControl()) {
    const std::string name = ZQGetCtrlHTMLName(control);
    value = name.empty() ? std::string() : "#" + name;
  }
  if (AJson && AJson->GetDataType() == stObject && !value.empty())
    AJson->AsObject()->PutO("button", ISuperObject(new TSuperObject(value)));
  return true;
}

std::string TIWZQJQTimePickerOptions::SelectFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* o = static_cast<TIWZQJQTimePickerOptions*>(AOptions);
  TIWZQJQCustomTimePicker* picker = o->GetTimePicker();
  if (!picker) return {};
  // The INPUT already shows the picked time, so marking it for posting is enough.
  if (!o->GetDisplayInline()) return MarkChangedByUser(picker->GetJQHTMLName());
  const std::string input = picker->InlineInputName();
  // The inline grid is a DIV and posts nothing by itself. The picked text is therefore copied into
  // the hidden input first, and that input is marked instead.
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Select("input[name=\"" + input + "\"]", '\'')).Method("val", {TZQValue::Code("timeText")});
    ops.Splice(MarkChangedByUser(input));
  });
}

std::string TIWZQJQTimePickerOptions::CloseFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* o = static_cast<TIWZQJQTimePickerOptions*>(AOptions);
  TIWZQJQCustomTimePicker* picker = o->GetTimePicker();
  // Closing marks nothing: a typed text marks the input as it is typed and
  // a pick in the grid by onSelect. Closing the popup over a text the server
  // has refused would post that text again with every later request.
  if (!picker || o->GetDisplayInline() || !picker->ValidateEnabled()) return {};
  return picker->GetJQValidateOptions()->ValFormAndUpdateHiddenInput(false);
}

std::string TIWZQJQTimePickerOptions::BeforeShowFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  // Unlike the other two fixed scripts this one does not go before: it ends in a return statement,
  // and whatever followed it would not run.
  ABefore = false;
  auto* o = static_cast<TIWZQJQTimePickerOptions*>(AOptions);
  if (!o->GetTimePicker()) return {};
  // Answers false for a read-only INPUT, so that the popup offers no way to change a text the user
  // can't type in. The script that raises the popup has to stand in front of the return.
  return (o->GetAutoMaxZPopup() ? ZQPopupMaxZScript() : std::string()) + "return !input.readOnly;";
}

void TIWZQJQTimePickerOptions::WriteSetters(TZQWidgetOps& AOps, const TZQPart& AElement,
                                            TIWZQResponseMemberList* AChanged) {
  ZQWriteDisabledSwitch(AOps, AElement, GetWidgetName(), GetDisabled(), GetMemberList()->GetItem(tpoDisabled), AChanged);
  AOps.Options(AElement, GetWidgetName(), this, AChanged);
}

// ===========================================================================
// TIWZQJQTimePickerValidateOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTimePickerValidateOptions, "IWZQJQTimePicker") {}

std::string TIWZQJQTimePickerValidateOptions::GetFixedScriptOnFocusout() {
  // Leaving the INPUT for its popup is no leaving.
  return TZQScriptWriter("if (")
      .Code(TZQPart::Of("element").Code())
      .Code(".data(\"timepicker\").tpDiv.is(\":visible\")) { return; }")
      .Break()
      .Code(TIWZQJQValidateOptions::GetFixedScriptOnFocusout())
      .Take();
}

// ===========================================================================
// TIWZQJQCustomTimePicker
// ===========================================================================

namespace {

/// What the INPUT and its label show beside the plugin's options: a change
/// during a callback is sent once, with its last value.
enum TTimePickerRow { trTime, trReadOnly, trCaption };

TZQPart TimeInput(TIWZQJQCustomTimePicker* APicker) { return TZQPart::Element(APicker); }
// The id must stay the same as the one GetHtmlTag gives the label, or a changed caption finds no
// element.
TZQPart TimeLabel(TIWZQJQCustomTimePicker* APicker) { return TZQPart::Id(APicker->GetHTMLName() + "_LBL"); }

// Indexed by TTimePickerRow, both here and in WriteWidgetScript: the rows must stand in the order
// of the enum, and a new row needs its enum member at the same position.
const TZQRow<TIWZQJQCustomTimePicker> kTimePickerRows[] = {
    // Written by WriteServerTime.
    {"Time", TZQChannel::ServerOnly, "", &TimeInput,
     [](TIWZQJQCustomTimePicker* p) { return TZQValue::Str(p->GetJQTimePickerOptions()->GetDefaultTime()); }},
    {"ReadOnly", TZQChannel::Attr, "readonly", &TimeInput,
     [](TIWZQJQCustomTimePicker* p) { return TZQValue::Bool(p->GetReadOnly()); }},
    // A caption is text, never markup.
    {"Caption", TZQChannel::Method, "text", &TimeLabel,
     [](TIWZQJQCustomTimePicker* p) { return TZQValue::Str(p->GetCaption()); }},
};

/// The browser's time set through the plugin ("setTime" with the shown
/// text) as the server's, not the user's: while it runs the element holds
/// kServerTime, so that onSelect marks nothing, and the plugin's "change"
/// events stop at the element, so that the page does not mark it either.
/// Otherwise every answer would post the time back with the next request.
void WriteServerTime(TZQWidgetOps& AOps, TIWZQJQCustomTimePicker* APicker) {
  // The part behind the dot is a jQuery event namespace. It lets Off remove this one handler and
  // leave other "change" handlers of the element alone.
  const std::string changeEvent = "change." + std::string(kServerTime);
  // The order of the chain matters: the mark and the handler must be there before setTime runs and
  // be gone after it. A mark left behind would make the user's later picks go unreported.
  AOps.At(TimeInput(APicker))
      .Method("data", {TZQValue::Str(kServerTime), TZQValue::Bool(true)})
      .On(changeEvent, "false")
      .Call("timepicker", "setTime", {kTimePickerRows[trTime].Value(APicker)})
      .Off(changeEvent)
      .Method("removeData", {TZQValue::Str(kServerTime)});
}

}  // namespace

RTL_DEFINE_CLASS(TIWZQJQCustomTimePicker, "IWZQJQTimePicker") {}

RTL_DEFINE_CLASS(TIWZQJQTimePicker, "IWZQJQTimePicker") {
  using T = TIWZQJQTimePicker;
  c.Prop("DataLink", [](T* p) { return ZQFieldDataLinkOf(p); },
         [](T* p, TIWZQFieldDataLink* v) { ZQFieldDataLinkOf(p)->Assign(v); })
      .Stored(&T::GetHasDataLink);
  c.Prop("Enabled", [](T* p) { return p->GetEnabled(); }, [](T* p, bool v) { p->SetEnabled(v); }).Default(true);
  // Stored when it differs from the class the constructor sets.
  c.Redeclare("Css").Stored([](T* p) { return p->GetCss() != IWZQJQControlCss; });
  c.Prop("JQValidateOptions", &T::GetJQValidateOptions, &T::SetJQValidateOptions);
  c.Prop("JQTimePickerOptions", &T::GetJQTimePickerOptions, &T::SetJQTimePickerOptions);
  c.Prop("Caption", [](T* p) { return p->GetCaption(); }, [](T* p, std::string v) { p->SetCaption(v); })
      .Default(std::string());
  // Written whatever its value (no value equals the default): a picker
  // saved at 00:00 comes back at 00:00, not at the time it is loaded.
  c.Prop("Time", &T::GetTime, &T::SetTime).Default(std::numeric_limits<double>::quiet_NaN());
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("HotKey", &T::GetHotKey, &T::SetHotKey).Default(char(0));
  c.Prop("InputStyle", &T::GetInputStyle, &T::SetInputStyle);
  c.Prop("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
}

TIWZQJQCustomTimePicker::TIWZQJQCustomTimePicker(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 121, 21);
  SetClip(false);
  SetCss(IWZQJQControlCss);
  // FTime holds today's date as well from here on. FormatTime and DataLinkUpdateData take the time
  // of day out of it, so the date goes no further.
  SetTime(rtl::Now());
  SetReadOnly(false);
}

TIWZQJQCustomTimePicker::~TIWZQJQCustomTimePicker() {
  FOptions.Free();
  FValidateOptions.Free();
  FInputStyle.reset();
}

TIWZQStyle* TIWZQJQCustomTimePicker::GetInputStyle() {
  // Made on first use. GetHtmlTag tests the pointer itself, so a picker whose InputStyle was never
  // asked for renders without one.
  if (!FInputStyle) FInputStyle = std::make_unique<TIWZQStyle>();
  return FInputStyle.get();
}

void TIWZQJQCustomTimePicker::SetInputStyle(TIWZQStyle* AValue) { GetInputStyle()->Assign(AValue); }

bool TIWZQJQCustomTimePicker::ValidateEnabled() const {
  // Checks for the options without creating them; a picker whose validation was never set up
  // counts as not validated.
  return FValidateOptions.Has() && FValidateOptions.Peek()->GetEnable();
}

// The id of the INPUT or, in inline mode, of the grid's DIV, so the scripts address the picker in
// the same way in both modes.
std::string TIWZQJQCustomTimePicker::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

// The hidden input that carries the inline grid's time: SelectFixedScript fills it, and
// SetValueByName listens to it in place of the INPUT.
std::string TIWZQJQCustomTimePicker::InlineInputName() { return GetHTMLName() + "_TIM"; }

std::string TIWZQJQCustomTimePicker::GetDocumentationLink() { return "https://fgelinas.com/code/timepicker/"; }

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------

void TIWZQJQCustomTimePicker::SetTime(rtl::TDateTime AValue) {
  // The text is made here and kept in DefaultTime, from which the Time row, the INPUT's value
  // attribute and the plugin's options take it. The row is marked below after the option is set,
  // and so finds the new text.
  if (AValue != FTime) {
    FTime = AValue;
    TIWZQJQTimePickerOptions* o = GetJQTimePickerOptions();
    o->SetDefaultTime(o->FormatTime(AValue));
  }
  // Also an unchanged time is sent again: the browser may show another one.
  RowChanged(trTime);
}

void TIWZQJQCustomTimePicker::SetCaption(const std::string& AValue) {
  if (AValue != GetText()) {
    SetText(AValue);
    DesignTimeRefresh();
  }
  RowChanged(trCaption);
}

void TIWZQJQCustomTimePicker::SetReadOnly(bool AValue) {
  FReadOnly = AValue;
  RowChanged(trReadOnly);
}

void TIWZQJQCustomTimePicker::RowChanged(int ARow) {
  ZQMarkChange(this, this, FChanges, ARow);
}

// The state lives in the Disabled option; as long as no options exist the picker is enabled.
bool TIWZQJQCustomTimePicker::GetEnabled() const { return !FOptions.Has() || !FOptions.Peek()->GetDisabled(); }

void TIWZQJQCustomTimePicker::SetEnabled(bool AValue) {
  // Besides saving work, the comparison keeps an unchanged state from creating the options object.
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  GetJQTimePickerOptions()->SetDisabled(!AValue);
}

iw::TIWAsyncCommonProperties TIWZQJQCustomTimePicker::GetAsyncCommonPropertiesToRemove() {
  // The state reaches the browser as the plugin's Disabled option, so the general Enabled property
  // is taken out of what is sent for the control.
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

void TIWZQJQCustomTimePicker::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  TIWZQJQTimePickerOptions* o = GetJQTimePickerOptions();
  o->SetDisplayInline(false);
  o->SetRegional(timepicker::tporDefault);
}

void TIWZQJQCustomTimePicker::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  if (AOperation != rtl::opRemove || IsDestroying()) return;
  // A component that goes away must not stay referenced: ButtonValue, for one, would ask it for
  // its HTML name at the next render. Has() keeps a mere notification from creating options.
  if (FValidateOptions.Has() && FValidateOptions.Peek()->GetErrorContainerControl() == AComponent)
    FValidateOptions.Peek()->SetErrorContainerControl(nullptr);
  if (FOptions.Has() && FOptions.Peek()->GetButtonControl() == AComponent) FOptions.Peek()->SetButtonControl(nullptr);
}

void TIWZQJQCustomTimePicker::Dispose() {
  // Undone when a render has registered the picker; clearing the flag makes a second Dispose skip
  // this step.
  if (FStartEditingRegistered) ZQUnregisterStartEditing(this);
  FStartEditingRegistered = false;
  TIWZQJQContainer::Dispose();
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomTimePicker::TimePickerCSSFile() { return MinOrPlain("jquery.ui.timepicker", ".css"); }

std::string TIWZQJQCustomTimePicker::TimePickerJSFile() {
  return MinOrPlain("jquery_ui/jquery.ui.timepicker/jquery.ui.timepicker", ".js");
}

std::string TIWZQJQCustomTimePicker::RenderCSSClass(iw::TIWCompContext&) { return FContainerCss; }

iw::TIWHTMLTagPtr TIWZQJQCustomTimePicker::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  return ZQInputDesignHTML(this, AStyleSheets, FContainerCss);
}

std::string TIWZQJQCustomTimePicker::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = TIWZQJQContainer::RenderStyle(AContext);
  // The caption stands before the INPUT: the element takes the width of both.
  if (GetCaption().empty()) return style;
  iw::TCssDeclarationList list(style);
  list.Remove("width");
  return list.Text();
}

iw::TIWHTMLTagPtr TIWZQJQCustomTimePicker::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQContainer::RenderHTML(AContext);
  if (ZQStartsEditingOnKey(this)) {
    // The callback holds `this`, so the registration has to end with the picker. The flag set
    // below tells Dispose to see to that.
    ZQRegisterStartEditing(this, [this] { DoStartEditing(); }, "IsNumericKey");
    FStartEditingRegistered = true;
  }
  return result;
}

iw::TIWHTMLTagPtr TIWZQJQCustomTimePicker::GetHtmlTag(iw::TIWCompContext&) {
  TIWZQJQTimePickerOptions* o = GetJQTimePickerOptions();
  const std::string id = GetJQHTMLName();
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  ZQAddStyleSheetLink(result.get(), ZQGetLink(ZQCssUrlBase, TimePickerCSSFile(), IsDesigning(), true, true, true));
  // In inline mode the plugin draws its grid into this DIV, which takes the id the INPUT would
  // have. Label, INPUT and their styles don't exist in this mode.
  if (o->GetDisplayInline()) {
    result->AddTag("div")->AddStringParam("id", id);
    return result;
  }
  iw::TIWHTMLTag* holder = result.get();
  if (!ZQGetParentNoFormTag(this)) {
    // A DIV, not a FORM: inside the page's form a nested FORM's end tag
    // would close the page's form before every later control.
    holder = result->AddTag("div");
    holder->AddStringParam("class", IWZQJQNoBorderCss + " " + IWZQJQElementSizeFixFormCss);
  }
  // At run time the label is written even for an empty caption, so that a caption set later in a
  // callback has an element to go into.
  if (!IsDesigning()) {
    iw::TIWHTMLTag* label = holder->AddTag("label");
    label->AddStringParam("id", GetHTMLName() + "_LBL");
    label->AddStringParam("for", id);
    label->AddStringParam("class", IWZQJQNoBorderCss);
    label->AddText(GetCaption());
  }
  iw::TIWHTMLTag* input = holder->AddTag("input");
  if (FHotKey != 0) input->AddStringParam("accesskey", std::string(1, FHotKey));
  std::string css = GetCss();
  if (o->GetDisabled()) css += " ui-state-disabled";
  if (!css.empty()) input->AddStringParam("class", css);
  input->AddStringParam("type", "text");
  input->AddStringParam("id", id);
  input->AddStringParam("name", id);
  // The picker's initial size of 121 by 21 gives an INPUT of 119 by 19 pixels.
  std::string style = rtl::Format("padding:0;height:%dpx;width:%dpx;", {GetHeight() - 2, GetWidth() - 2});
  // The older design browser draws the input a pixel low.
  if (IsDesigning())
    if (IIWZQJQWebBrowser* browser = ZQGetWebBrowser(this); browser && browser->GetDesignBrowserType() == 1)
      style += "margin-top:-1px;";
  if (FInputStyle) style += ZQInsertSemiColon(FInputStyle->GetRawStyle());
  input->AddStringParam("style", iw::TCssDeclarationList(style).Text());
  input->AddStringParam("value", o->GetDefaultTime());
  if (const std::string tabIndex = ZQTabIndexAttr(this); !tabIndex.empty()) input->AddStringParam("tabindex", tabIndex);
  if (FReadOnly) input->AddBoolParam("readonly", true);
  RenderStyleToTag(input);
  return result;
}

void TIWZQJQCustomTimePicker::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(TimePickerJSFile());
  // The language file comes after the plugin in the list, since it adds its texts to the plugin's
  // own table and needs it loaded.
  if (const std::string code = GetJQTimePickerOptions()->RegionalCode(); !code.empty())
    AList->Add("jquery_ui/jquery.ui.timepicker/i18n/jquery.ui.timepicker-" + code + ".js");
  if (ValidateEnabled()) TIWZQJQValidateOptions::AddValidateJSFiles(AList);
}

void TIWZQJQCustomTimePicker::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQTimePickerOptions* o = GetJQTimePickerOptions();
  TZQWidgetOps ops(AScript);
  const TZQPart self = TZQPart::Element(this);
  if (AChanged) {
    // Changed options go ahead of the rows, so the time is then set in a picker that already has
    // its new settings.
    o->WriteSetters(ops, self, AChanged);
    for (const TZQChangeSet::TMark& m : FChanges.Take()) {
      // The time needs its own writer, because setTime sets off the signals of a user's pick. The
      // other rows go through the channel their table entry names.
      if (m.Row == trTime) WriteServerTime(ops, this);
      else ZQWriteRow(ops, kTimePickerRows[m.Row], this);
    }
    return;
  }
  // The page shows every row as it is now.
  FChanges.Clear();
  ISuperObject json = o->GetJSon();
  // The options are put into the variable `opt`, which the creating call below uses, so this has
  // to come first. Missing JSON becomes an empty object and leaves the plugin its defaults.
  ZQPickerOptionsScript(ops, "opt",
                        json ? json->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()) : std::string("{}"),
                        {{o->GetWidgetName(), o->RegionalCode()}});
  ops.At(self).Method(o->GetWidgetName(), {TZQValue::Code("opt")});
  if (ValidateEnabled()) ZQAddValidateScript(*AScript, FValidateOptions.Peek(), GetIDJQuery(), JSonIdent());
  // Follows the creating call, as the method needs a picker that exists.
  if (!GetEnabled()) ops.At(self).Call(o->GetWidgetName(), "disable");
}

std::string TIWZQJQCustomTimePicker::GetRenderScript() {
  return TIWZQJQContainer::GetRenderScript() + ZQWidgetRenderScript(this);
}

// ---------------------------------------------------------------------------
// Posted values
// ---------------------------------------------------------------------------

void TIWZQJQCustomTimePicker::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  // The inline grid's DIV has the INPUT's id: a hidden input of that name
  // would give the page the id twice.
  if (!GetJQTimePickerOptions()->GetDisplayInline()) AList->Add(GetJQHTMLName());
  // Listed in both modes, although SetValueByName takes a time from it in inline mode alone.
  AList->Add(InlineInputName());
  if (ValidateEnabled()) AList->Add(GetJQHTMLName() + "_ISVALID");
}

void TIWZQJQCustomTimePicker::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  const bool inline_ = GetJQTimePickerOptions()->GetDisplayInline();
  // One name delivers the time, chosen by the mode and compared without regard to case. A value
  // under another name can still be the result of the browser's validation.
  if (rtl::SameText(AName, inline_ ? InlineInputName() : GetJQHTMLName())) {
    TakePostedTime(AValue);
    return;
  }
  if (ValidateEnabled()) ZQTakePostedValidity(FValidateOptions.Peek(), GetJQHTMLName(), AName, AValue);
}

void TIWZQJQCustomTimePicker::TakePostedTime(const std::string& AText) {
  // The empty text is midnight; a text that is no time raises before
  // anything changes: the time, and a linked field, keep their values. The
  // answer that refuses it carries only the message, so the time is sent
  // again and the next answer shows it in place of the refused text.
  rtl::TDateTime time = 0;
  if (!AText.empty() && !GetJQTimePickerOptions()->TryReadTime(AText, time)) {
    // Must come before the refusal, which raises and ends the method. Passing the present time
    // changes nothing on the server; it just marks the row for sending.
    SetTime(FTime);
    ZQRefusePostedText(AText, "time");
  }
  // FTime has to hold the new time before the link is updated, because DataLinkUpdateData writes
  // FTime into the field.
  SetTime(rtl::TimeOf(time));
  if (GetHasDataLink()) ZQFieldDataLinkOf(this)->Update();
}

// ---------------------------------------------------------------------------
// Start of editing
// ---------------------------------------------------------------------------

void TIWZQJQCustomTimePicker::DoStartEditing() { ZQStartEditing(this, GetEnabled()); }

// ---------------------------------------------------------------------------
// Data link
// ---------------------------------------------------------------------------

const rtl::TClassInfo* TIWZQJQCustomTimePicker::GetDataLinkClass() { return TIWZQFieldDataLink::StaticClass(); }

namespace {
TZQLinkedInput PickerLinkedInput(TIWZQJQCustomTimePicker* APicker) {
  return ZQReadOnlyLinkedInput(APicker, [APicker](db::TField* AField) {
    // Without a field the picker goes to midnight. The date of a field's value is dropped here;
    // DataLinkUpdateData reads it from the field again when it writes.
    APicker->SetTime(AField ? rtl::TimeOf(AField->GetAsDateTime()) : 0);
  });
}
}  // namespace

void TIWZQJQCustomTimePicker::DataLinkActiveChange() {
  TIWZQJQContainer::DataLinkActiveChange();
  ZQLinkedInputActiveChange(PickerLinkedInput(this), ZQFieldDataLinkOf(this));
}

void TIWZQJQCustomTimePicker::DataLinkEditingChange() {
  TIWZQJQContainer::DataLinkEditingChange();
  ZQLinkedInputEditingChange(PickerLinkedInput(this), ZQFieldDataLinkOf(this));
}

void TIWZQJQCustomTimePicker::DataLinkDataChange() {
  TIWZQJQContainer::DataLinkDataChange();
  ZQLinkedInputDataChange(PickerLinkedInput(this), ZQFieldDataLinkOf(this));
}

void TIWZQJQCustomTimePicker::DataLinkUpdateData() {
  TIWZQJQContainer::DataLinkUpdateData();
  TIWZQFieldDataLink* link = ZQFieldDataLinkOf(this);
  db::TField* field = link->GetField();
  // A link without a field has nowhere to write, and the update event below is left out too.
  if (!field) return;
  // The picker edits the time of day: a field that holds a date keeps it.
  const double date = field->IsNull() ? 0 : std::trunc(field->GetAsDateTime());
  const double time = rtl::TimeOf(FTime);
  // A TDateTime before day 0 counts its days downwards, but its fraction still runs forward from
  // midnight. For -2.25 and a new time of 0.5 the result must be -2.5, noon of the same day;
  // adding would give -1.5, noon of the next. From day 0 on the time is added: 100.25 becomes
  // 100.5.
  field->SetAsDateTime(date >= 0 ? date + time : date - time);
  // Called after the write, so a handler finds the new value in the field.
  if (link->GetOnUpdateField().Assigned()) link->GetOnUpdateField()(this);
}

}  // namespace zq
