// The wheel picker: a text input "<name>_JQM" that opens the scroller plugin
// ("mobiscroll/", our own small 2.0.3-compatible plugin) for a time, a date or
// both. The input's change copies its text into the hidden input
// "<name>_JQM_DATA"; the post stores it in the option `Value`, and a `Value`
// set during a callback moves the wheels in the browser. The option object
// is always of the current preset's class: a preset change replaces it.
#pragma once

#include <string>

#include "core/framework/common/IWZQJQCommonConvert.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

class TIWZQJQMCustomMobiScroll;

RTL_ENUM(TIWZQJQMMobiScrollPreset, jqmspTime, jqmspDate, jqmspDateTime)
RTL_ENUM(TIWZQJQMMobiScrollDisplay, jqmsdModal, jqmsdInline)
RTL_ENUM(TIWZQJQMMobiScrollMode, jqmsmScroller, jqmsmClickPick, jqmsmMixed)
RTL_ENUM(TIWZQJQMMobiScrollTheme, jqmstDefault, jqmstAndroid, jqmstAndroidICS, jqmstAndroidICSLight, jqmstSenseUI,
         jqmstIOS, jqmstJQM)

/// The preset texts, by ordinal.
extern const char* const IWZQJQMMobiScrollPresetStr[3];

/// The label's caption and the field container switch of a wheel picker's
/// options: server-side, they shape the markup (never in the literal).
struct TZQWheelLabel {
  std::string Caption;
  bool FieldContainer = false;
};
/// Gives an option class `T` holding a TZQWheelLabel `FLabel` its published
/// "Caption" and "FieldContainer", its reset and its copy.
#define ZQ_WHEEL_LABEL_ACCESSORS(T)                                                                              \
  const std::string& GetCaption() const { return FLabel.Caption; }                                              \
  void SetCaption(const std::string& AValue) { FLabel.Caption = AValue; }                                       \
  bool GetFieldContainer() const { return FLabel.FieldContainer; }                                              \
  void SetFieldContainer(bool AValue) { FLabel.FieldContainer = AValue; }                                       \
  void CopyLabel(rtl::TPersistent* ASource) {                                                                   \
    if (auto* s = dynamic_cast<T*>(ASource)) FLabel = s->FLabel;                                               \
  }
template <class T, class B>
void ZQPublishWheelLabel(B& c) {
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Attribute(zqpaServerOnly);
  c.Prop("FieldContainer", &T::GetFieldContainer, &T::SetFieldContainer).Default(false).Attribute(zqpaServerOnly);
}

/// The parts of a date and time the wheel pickers' letter walks read.
struct TZQWheelParts {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
  static TZQWheelParts Of(rtl::TDateTime AValue);
};
/// Appends one wheel value per letter of `APattern` found in `ALetters`
/// (upper case; a letter equal to the previous taken one counts once: "mm"
/// is one month wheel; other characters are passed over): D the day, M the
/// month minus 1, Y the year, H the hour, I the minute, S the second, A
/// `AAmPm`.
void ZQWheelWalk(const std::string& APattern, const char* ALetters, const TZQWheelParts& AParts,
                 const ISuperObject& AWheels, const ISuperObject& AAmPm);
/// The settings that read a picker's value text: the date in the server
/// notation `ADateFormat` with its separator, the time with ":".
rtl::TFormatSettings ZQWheelValueSettings(const std::string& ADateFormat, char ADateSep);
/// Stores a browser date format given in the server notation, and the
/// separator that conversion reports.
template <class T>
void ZQStoreServerDateFormat(T* AOptions, const std::string& AValue) {
  std::string sep;
  AOptions->SetJSDateFormat(DelphiToJSDate(AValue, sep));
  if (!sep.empty()) AOptions->SetDateSep(sep[0]);
}
/// The hook of a "dateFormat" row whose property speaks the server's
/// notation: the literal and a setter carry the member's text, the
/// browser's notation.
template <int Pos>
bool ZQBrowserDateFormatValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  if (!AOptions->IsStringStored(Pos)) return false;
  if (AJson && AJson->GetDataType() == stObject) AJson->PutS("dateFormat", AOptions->GetStringValue(Pos));
  return true;
}
/// The browser date format in the server notation (the separator reported again).
template <class T>
std::string ZQServerDateFormat(T* AOptions) {
  std::string sep;
  std::string result = JSToDelphiDate(AOptions->GetJSDateFormat(), sep);
  if (!sep.empty()) AOptions->SetDateSep(sep[0]);
  return result;
}

#define ZQ_JQM_MOBISCROLL_OPTIONS(X)                                                                           \
  X(jqmsoCancelText, CancelText, String, Auto, "cancelText", ZQDef("Cancel"))                                  \
  X(jqmsoDelay, Delay, Integer, Auto, "delay", ZQDef(300))                                                     \
  X(jqmsoDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                                          \
  X(jqmsoDisplay, Display, Enum(TIWZQJQMMobiScrollDisplay), Auto, "display",                                   \
    ZQDef(jqmsdModal).Names({"modal", "inline"}))                                                              \
  X(jqmsoHeaderText, HeaderText, String, Auto, "headerText", ZQDef("{value}"))                                 \
  X(jqmsoHeight, Height, Integer, Auto, "height", ZQDef(40))                                                   \
  X(jqmsoMode, Mode, Enum(TIWZQJQMMobiScrollMode), Auto, "mode",                                               \
    ZQDef(jqmsmScroller).Names({"scroller", "clickpick", "mixed"}))                                            \
  X(jqmsoPreset, Preset, String, Auto, "preset", ZQDef(""))                                                    \
  X(jqmsoReadOnly, ReadOnly_, Boolean, Auto, "readonly", ZQDef(false))                                         \
  X(jqmsoRows, Rows, Integer, Auto, "rows", ZQDef(3))                                                          \
  X(jqmsoSetText, SetText, String, Auto, "setText", ZQDef("Set"))                                              \
  X(jqmsoShowLabel, ShowLabel, Boolean, Auto, "showLabel", ZQDef(true))                                        \
  X(jqmsoShowOnFocus, ShowOnFocus, Boolean, Auto, "showOnFocus", ZQDef(true))                                  \
  X(jqmsoTheme, Theme, Enum(TIWZQJQMMobiScrollTheme), Auto, "theme",                                           \
    ZQDef(jqmstDefault)                                                                                        \
        .Names({"default", "android", "android-ics", "android-ics light", "sense-ui", "ios", "jqm"}))          \
  X(jqmsoWheels, Wheels, JSon, Auto, "wheels", ZQDef("null"))                                                  \
  X(jqmsoWidth, Width, Integer, Auto, "width", ZQDef(80))                                                      \
  X(jqmsoFormatResult, FormatResult, Func(TIWZQJSonFunc), Auto, "formatResult", ZQDef().Args("data"))          \
  X(jqmsoOnCancel, OnCancel, Func(TIWZQJSonFunc), Auto, "onCancel", ZQDef().Args("valueText, inst"))           \
  X(jqmsoOnChange, OnChange, Func(TIWZQJSonFunc), Auto, "onChange", ZQDef().Args("valueText, inst"))           \
  X(jqmsoOnClose, OnClose, Func(TIWZQJSonFunc), Auto, "onClose", ZQDef().Args("valueText, inst"))              \
  X(jqmsoOnSelect, OnSelect, Func(TIWZQJSonFunc), Auto, "onSelect", ZQDef().Args("valueText, inst"))           \
  X(jqmsoOnShow, OnShow, Func(TIWZQJSonFunc), Auto, "onShow", ZQDef().Args("html, inst"))                      \
  X(jqmsoParseValue, ParseValue, Func(TIWZQJSonFunc), Auto, "parseValue", ZQDef().Args("valueText"))           \
  X(jqmsoValue, Value, String, Auto, "value", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQMMobiScrollOptionsCoreMember, ZQ_JQM_MOBISCROLL_OPTIONS)

/// The options every preset has, with the label's caption and the field
/// container switch (server-side: they shape the markup).
class TIWZQJQMMobiScrollOptionsCore : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScrollOptionsCore, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AddMembers() override;
  std::string GetWidgetName() const override { return "scroller"; }
  void ResetProps() override;
  void Assign(rtl::TPersistent* ASource) override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_MOBISCROLL_OPTIONS)

  ZQ_WHEEL_LABEL_ACCESSORS(TIWZQJQMMobiScrollOptionsCore)

  /// The owning picker (null when owned by something else).
  TIWZQJQMCustomMobiScroll* GetMobiScroll() const { return OwnerOf<TIWZQJQMCustomMobiScroll>(); }

  /// The plugin's wheel values of `AText` read in this preset's format;
  /// false (and `AWheels` untouched) when the text does not parse.
  virtual bool WheelValues(const std::string& AText, ISuperObject& AWheels) {
    (void)AText;
    (void)AWheels;
    return false;
  }

 private:
  TZQWheelLabel FLabel;
};

#define ZQ_JQM_MOBISCROLL_TIME_OPTIONS(X)                                                                      \
  X(jqmstoShowSeconds, ShowSeconds, Boolean, Auto, "ShowSeconds",                                               \
    ZQDef(false).ServerOnly().Value(&TIWZQJQMMobiScrollOptionsTime::FormatValue))                             \
  X(jqmstoFormat24H, Format24H, Boolean, Auto, "Format24H", ZQDef(false).ServerOnly())                         \
  X(jqmstoLeadingZero, LeadingZero, Boolean, Auto, "LeadingZero", ZQDef(false).ServerOnly())
ZQ_OPTION_ENUM_FROM(TIWZQJQMMobiScrollOptionsTimeMember, jqmsoValue + 1, ZQ_JQM_MOBISCROLL_TIME_OPTIONS)

/// The time preset: the format and the wheels follow from three switches.
class TIWZQJQMMobiScrollOptionsTime : public TIWZQJQMMobiScrollOptionsCore {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScrollOptionsTime, TIWZQJQMMobiScrollOptionsCore)

 public:
  using TIWZQJQMMobiScrollOptionsCore::TIWZQJQMMobiScrollOptionsCore;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_MOBISCROLL_TIME_OPTIONS)

  /// "H:i" ("HH:ii" with LeadingZero, ":s"/":ss" with ShowSeconds), in small
  /// letters unless Format24H.
  std::string GetSysTimeFormat() const;
  /// SysTimeFormat, with " A" unless Format24H.
  std::string GetTimeFormat() const;
  /// The letters of SysTimeFormat without separators, with "A" unless Format24H.
  std::string GetDisplayTimeFormat() const;
  /// The hook of the switches' first row: the literal always names
  /// "timeFormat" and "timeWheels", which follow from the switches.
  static bool FormatValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  bool WheelValues(const std::string& AText, ISuperObject& AWheels) override;
};

#define ZQ_JQM_MOBISCROLL_DATE_OPTIONS(X)                                                                      \
  X(jqmsdoDateOrder, DateOrder, String, Auto, "dateOrder", ZQDef("mmddy"))                                     \
  X(jqmsdoJSDateFormat, JSDateFormat, String, Custom, "dateFormat",                                            \
    ZQDef("mm/dd/yy").Value(&ZQBrowserDateFormatValue<jqmsdoJSDateFormat>))
ZQ_OPTION_ENUM_FROM(TIWZQJQMMobiScrollOptionsDateMember, jqmsoValue + 1, ZQ_JQM_MOBISCROLL_DATE_OPTIONS)

/// The date preset. `DateFormat` speaks the server's notation, the member
/// "dateFormat" (`JSDateFormat`) the browser's.
class TIWZQJQMMobiScrollOptionsDate : public TIWZQJQMMobiScrollOptionsCore {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScrollOptionsDate, TIWZQJQMMobiScrollOptionsCore)

 public:
  using TIWZQJQMMobiScrollOptionsCore::TIWZQJQMMobiScrollOptionsCore;
  void AddMembers() override;
  void ResetProps() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_MOBISCROLL_DATE_OPTIONS)
  void SetJSDateFormat(const std::string& AValue) { SetStringValue(jqmsdoJSDateFormat, AValue); }
  std::string GetDateFormat();
  void SetDateFormat(const std::string& AValue);
  bool IsDateFormatStored() { return IsStringStored(jqmsdoJSDateFormat); }
  char GetDateSep() const { return FDateSep; }
  void SetDateSep(char AValue) { FDateSep = AValue; }
  bool WheelValues(const std::string& AText, ISuperObject& AWheels) override;

 private:
  char FDateSep = '/';
};

#define ZQ_JQM_MOBISCROLL_DATETIME_OPTIONS(X)                                                                  \
  X(jqmsdtoAmPmText, AmPmText, String, Auto, "ampmText", ZQDef(""))                                            \
  X(jqmsdtoJSDateFormat, JSDateFormat, String, Custom, "dateFormat",                                           \
    ZQDef("mm/dd/yy").Value(&ZQBrowserDateFormatValue<jqmsdtoJSDateFormat>))                        \
  X(jqmsdtoDateOrder, DateOrder, String, Auto, "dateOrder", ZQDef("mmddy"))                                    \
  X(jqmsdtoDayNames, DayNames, SimpleArray, Auto, "dayNames", ZQDef().Quoted())                                \
  X(jqmsdtoDayNamesShort, DayNamesShort, SimpleArray, Auto, "dayNamesShort", ZQDef().Quoted())                 \
  X(jqmsdtoDayText, DayText, String, Auto, "dayText", ZQDef("Day"))                                            \
  X(jqmsdtoEndYear, EndYear, JSon, Auto, "endYear", ZQDef("currYear + 10"))                                    \
  X(jqmsdtoHourText, HourText, String, Auto, "hourText", ZQDef("Hours"))                                       \
  X(jqmsdtoInvalid, Invalid, JSon, Auto, "invalid", ZQDef("null"))                                             \
  X(jqmsdtoMaxDate, MaxDate, String, Auto, "maxDate", ZQDef(""))                                               \
  X(jqmsdtoMinDate, MinDate, String, Auto, "minDate", ZQDef(""))                                               \
  X(jqmsdtoMinuteText, MinuteText, String, Auto, "minuteText", ZQDef("Minutes"))                               \
  X(jqmsdtoMonthNames, MonthNames, SimpleArray, Auto, "monthNames", ZQDef().Quoted())                          \
  X(jqmsdtoMonthNamesShort, MonthNamesShort, SimpleArray, Auto, "monthNamesShort", ZQDef().Quoted())           \
  X(jqmsdtoMonthText, MonthText, String, Auto, "monthText", ZQDef("Month"))                                    \
  X(jqmsdtoSecText, SecText, String, Auto, "secText", ZQDef("Seconds"))                                        \
  X(jqmsdtoSeparator, Separator, String, Auto, "separator", ZQDef(" "))                                        \
  X(jqmsdtoStartYear, StartYear, JSon, Auto, "startYear", ZQDef("currYear - 10"))                              \
  X(jqmsdtoStepHour, StepHour, Integer, Auto, "stepHour", ZQDef(1))                                            \
  X(jqmsdtoStepMinute, StepMinute, Integer, Auto, "stepMinute", ZQDef(1))                                      \
  X(jqmsdtoStepSecond, StepSecond, Integer, Auto, "stepSecond", ZQDef(1))                                      \
  X(jqmsdtoTimeFormat, TimeFormat, String, Auto, "timeFormat", ZQDef("hh:ii A"))                               \
  X(jqmsdtoTimeWheels, TimeWheels, String, Auto, "timeWheels", ZQDef("hh:iiA"))                                \
  X(jqmsdtoYearText, YearText, String, Auto, "yearText", ZQDef("Year"))
ZQ_OPTION_ENUM_FROM(TIWZQJQMMobiScrollOptionsDateTimeMember, jqmsoValue + 1, ZQ_JQM_MOBISCROLL_DATETIME_OPTIONS)

/// The date and time preset.
class TIWZQJQMMobiScrollOptionsDateTime : public TIWZQJQMMobiScrollOptionsCore {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScrollOptionsDateTime, TIWZQJQMMobiScrollOptionsCore)

 public:
  using TIWZQJQMMobiScrollOptionsCore::TIWZQJQMMobiScrollOptionsCore;
  void AddMembers() override;
  void ResetProps() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_MOBISCROLL_DATETIME_OPTIONS)
  void SetJSDateFormat(const std::string& AValue) { SetStringValue(jqmsdtoJSDateFormat, AValue); }
  std::string GetDateFormat();
  void SetDateFormat(const std::string& AValue);
  bool IsDateFormatStored() { return IsStringStored(jqmsdtoJSDateFormat); }
  char GetDateSep() const { return FDateSep; }
  void SetDateSep(char AValue) { FDateSep = AValue; }
  bool WheelValues(const std::string& AText, ISuperObject& AWheels) override;
  /// "$("#<name>_JQM").scroller("getDate")".
  std::string jsGetDate() { return jsCall("getDate"); }

 private:
  char FDateSep = '/';
};

/// The wheel picker's behaviour; TIWZQJQMMobiScroll publishes it.
class TIWZQJQMCustomMobiScroll : public TIWZQJSContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomMobiScroll, TIWZQJSContainer)

 public:
  explicit TIWZQJQMCustomMobiScroll(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomMobiScroll() override;

  TIWZQJQMMobiScrollOptionsCore* GetJQMMobiScrollOptions();
  void SetJQMMobiScrollOptions(TIWZQJQMMobiScrollOptionsCore* AValue) { GetJQMMobiScrollOptions()->Assign(AValue); }
  TIWZQJQMMobiScrollPreset GetPresetType() const { return FPresetType; }
  /// Another preset's class replaces the options (their settings are lost).
  void SetPresetType(TIWZQJQMMobiScrollPreset AValue);
  /// The options seen as one preset's class; raise "<view> is nil." and
  /// "Please verify your PresetType." for another preset.
  TIWZQJQMMobiScrollOptionsTime* GetJQMMobiScrollOptionsTime();
  TIWZQJQMMobiScrollOptionsDate* GetJQMMobiScrollOptionsDate();
  TIWZQJQMMobiScrollOptionsDateTime* GetJQMMobiScrollOptionsDateTime();
  std::string GetPluginVersion() const { return "2.0.3"; }

  std::string jsDestroy() { return GetJQMMobiScrollOptions()->jsCall("destroy"); }
  std::string jsDisable() { return GetJQMMobiScrollOptions()->jsCall("disable"); }
  std::string jsEnable() { return GetJQMMobiScrollOptions()->jsCall("enable"); }
  std::string jsHide() { return GetJQMMobiScrollOptions()->jsCall("hide"); }
  std::string jsIsDisabled() { return GetJQMMobiScrollOptions()->jsCall("isDisabled"); }
  std::string jsShow() { return GetJQMMobiScrollOptions()->jsCall("show"); }
  void msDestroy() { GetJQMMobiScrollOptions()->Send(jsDestroy()); }
  void msDisable() { GetJQMMobiScrollOptions()->Send(jsDisable()); }
  void msEnable() { GetJQMMobiScrollOptions()->Send(jsEnable()); }
  void msHide() { GetJQMMobiScrollOptions()->Send(jsHide()); }
  void msIsDisabled() { GetJQMMobiScrollOptions()->Send(jsIsDisabled()); }
  void msShow() { GetJQMMobiScrollOptions()->Send(jsShow()); }

  /// The hidden input of the posted text: the jQuery HTML name + "_DATA".
  std::string DataInputName() { return GetJQHTMLName() + "_DATA"; }

  // --- overrides ----------------------------------------------------------------------
  bool GetMobile() override { return true; }
  bool GetHTML5() override { return true; }
  bool RenderAsyncSize() override { return false; }
  /// Nothing when none of the properties a callback sends changed: an
  /// option's setter is the whole answer of its change.
  iw::TIWHTMLTagPtr RenderAsync(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  /// A text posted in "<name>_JQM_DATA" becomes `Value`; an empty one
  /// changes nothing.
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  /// The HTML name + "_JQM": the input.
  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQM"; }
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override { return "https://docs.mobiscroll.com/2-0-3"; }

  /// The style sheet below the style folder.
  static std::string StyleSheetFile() { return "mobiscroll/mobiscroll-2.0.3.custom.min.css"; }

 private:
  TZQOptionSlot<TIWZQJQMMobiScrollOptionsCore> FOptions;
  TIWZQJQMMobiScrollPreset FPresetType = jqmspDate;
  vcl::TAlign FSavedAlign = vcl::alTop;
};

/// The published wheel picker.
class TIWZQJQMMobiScroll : public TIWZQJQMCustomMobiScroll {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll, TIWZQJQMCustomMobiScroll)

 public:
  using TIWZQJQMCustomMobiScroll::TIWZQJQMCustomMobiScroll;
};

}  // namespace zq
