// The date-time picker: a date with a time of day, or a time alone, on the
// jQuery Timepicker Addon, which extends the jQuery UI datepicker
// ("timepicker/jquery-ui-timepicker-addon.js"). The add-on's plugins are
// "datetimepicker" (date and time) and "qxtimepicker" (time only; the page's
// time picker owns "timepicker").
//
// The control is a date picker whose value is a whole date-time. Its text is
// the picker's date format, a blank and the locale's time format turned into
// the server's form ("HH:mm" -> "hh:nn"); the time is left out at midnight.
// The widget is created from the add-on's options with the date picker's
// merged in (not for a time-only picker) and, when the developer set locale
// texts (JQTimeCustomLocal), those merged last; otherwise the add-on's
// language file of the date picker's locale gives them. The posted text is
// read back with the same settings (solar text in the Persian locale), which
// the application may adjust through OnAfterGetFormatSettings.
#pragma once

#include <string>

#include "components/inputs/IWZQJQDatePicker.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

/// What the add-on draws for each part of the time.
RTL_ENUM(TIWZQJQTimePickerControlType, tpctSlider, tpctSelect)
/// Where the slider buttons stand.
RTL_ENUM(TIWZQJQTimePickerSliderAccessWhere, jtsawAfter, jtsawBefore)

class TIWZQJQCustomDateTimePicker;

/// The application's last word on the settings the picker's texts are
/// written and read with.
using TIWZQOnAfterGetFormatSettings = rtl::TDelegate<void(rtl::TObject* ASender, rtl::TFormatSettings& ASettings)>;

/// The members of TIWZQJQTimePickerSliderAccess.
#define ZQ_TIMEPICKER_SLIDER_ACCESS(X)                                                    \
  X(tpsaTouchOnly, TouchOnly, Boolean, Auto, "touchonly", ZQDef(true))                     \
  X(tpsaWhere, Where, Enum(TIWZQJQTimePickerSliderAccessWhere), Auto, "where",            \
    ZQDef(jtsawAfter).Names({"after", "before"}))                                          \
  X(tpsaUpIcon, UpIcon, String, Auto, "upIcon", ZQDef("ui-icon-plus"))                     \
  X(tpsaDownIcon, DownIcon, String, Auto, "downIcon", ZQDef("ui-icon-minus"))              \
  X(tpsaText, Text, Boolean, Auto, "text", ZQDef(false))                                   \
  X(tpsaUpText, UpText, String, Auto, "upText", ZQDef("+"))                                \
  X(tpsaDownText, DownText, String, Auto, "downText", ZQDef("-"))                          \
  X(tpsaButtonset, Buttonset, Boolean, Auto, "buttonset", ZQDef(true))                     \
  X(tpsaButtonsetTag, ButtonsetTag, String, Auto, "buttonsetTag", ZQDef("span"))           \
  X(tpsaSpeed, Speed, Integer, Auto, "speed", ZQDef(150))                                  \
  X(tpsaIsRTL, IsRTL, Boolean, Auto, "isRTL", ZQDef(false))

/// The plus and minus buttons beside the sliders (addSliderAccess).
class TIWZQJQTimePickerSliderAccess : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQTimePickerSliderAccess, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_TIMEPICKER_SLIDER_ACCESS)
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_TIMEPICKER_SLIDER_ACCESS)
};

/// The members of TIWZQJQTimePickerAddonOptions, in the add-on's order.
#define ZQ_TIMEPICKER_ADDON_OPTIONS(X)                                                                           \
  X(tpaoAltFieldTimeOnly, AltFieldTimeOnly, Boolean, Auto, "altFieldTimeOnly", ZQDef(true))                      \
  X(tpaoAltSeparator, AltSeparator, String, Auto, "altSeparator", ZQDef(""))                                     \
  X(tpaoAltTimeSuffix, AltTimeSuffix, String, Auto, "altTimeSuffix", ZQDef(""))                                  \
  X(tpaoAltTimeFormat, AltTimeFormat, String, Auto, "altTimeFormat", ZQDef(""))                                  \
  X(tpaoControlType, ControlType, Enum(TIWZQJQTimePickerControlType), Auto, "controlType",                       \
    ZQDef(tpctSlider).Names({"slider", "select"}))                                                               \
  X(tpaoShowHour, ShowHour, Variant, Auto, "showHour", ZQDef(rtl::Variant::Null()))                              \
  X(tpaoShowMinute, ShowMinute, Variant, Auto, "showMinute", ZQDef(rtl::Variant::Null()))                        \
  X(tpaoShowSecond, ShowSecond, Variant, Auto, "showSecond", ZQDef(rtl::Variant::Null()))                        \
  X(tpaoShowMillisec, ShowMillisec, Variant, Auto, "showMillisec", ZQDef(rtl::Variant::Null()))                  \
  X(tpaoShowMicrosec, ShowMicrosec, Variant, Auto, "showMicrosec", ZQDef(rtl::Variant::Null()))                  \
  X(tpaoShowTimezone, ShowTimezone, Variant, Auto, "showTimezone", ZQDef(rtl::Variant::Null()))                  \
  X(tpaoShowTime, ShowTime, Boolean, Auto, "showTime", ZQDef(true))                                              \
  X(tpaoStepHour, StepHour, Integer, Auto, "stepHour", ZQDef(1))                                                 \
  X(tpaoStepMinute, StepMinute, Integer, Auto, "stepMinute", ZQDef(1))                                           \
  X(tpaoStepSecond, StepSecond, Integer, Auto, "stepSecond", ZQDef(1))                                           \
  X(tpaoStepMillisec, StepMillisec, Integer, Auto, "stepMillisec", ZQDef(1))                                     \
  X(tpaoStepMicrosec, StepMicrosec, Integer, Auto, "stepMicrosec", ZQDef(1))                                     \
  X(tpaoHour, Hour, Integer, Auto, "hour", ZQDef(0))                                                             \
  X(tpaoMinute, Minute, Integer, Auto, "minute", ZQDef(0))                                                       \
  X(tpaoSecond, Second, Integer, Auto, "second", ZQDef(0))                                                       \
  X(tpaoMillisec, Millisec, Integer, Auto, "millisec", ZQDef(0))                                                 \
  X(tpaoMicrosec, Microsec, Integer, Auto, "microsec", ZQDef(0))                                                 \
  X(tpaoTimezone, Timezone, Variant, Auto, "timezone", ZQDef(rtl::Variant::Null()))                              \
  X(tpaoHourMin, HourMin, Integer, Auto, "hourMin", ZQDef(0))                                                    \
  X(tpaoMinuteMin, MinuteMin, Integer, Auto, "minuteMin", ZQDef(0))                                              \
  X(tpaoSecondMin, SecondMin, Integer, Auto, "secondMin", ZQDef(0))                                              \
  X(tpaoMillisecMin, MillisecMin, Integer, Auto, "millisecMin", ZQDef(0))                                        \
  X(tpaoMicrosecMin, MicrosecMin, Integer, Auto, "microsecMin", ZQDef(0))                                        \
  X(tpaoHourMax, HourMax, Integer, Auto, "hourMax", ZQDef(23))                                                   \
  X(tpaoMinuteMax, MinuteMax, Integer, Auto, "minuteMax", ZQDef(59))                                             \
  X(tpaoSecondMax, SecondMax, Integer, Auto, "secondMax", ZQDef(59))                                             \
  X(tpaoMillisecMax, MillisecMax, Integer, Auto, "millisecMax", ZQDef(999))                                      \
  X(tpaoMicrosecMax, MicrosecMax, Integer, Auto, "microsecMax", ZQDef(999))                                      \
  X(tpaoHourGrid, HourGrid, Integer, Auto, "hourGrid", ZQDef(0))                                                 \
  X(tpaoMinuteGrid, MinuteGrid, Integer, Auto, "minuteGrid", ZQDef(0))                                           \
  X(tpaoSecondGrid, SecondGrid, Integer, Auto, "secondGrid", ZQDef(0))                                           \
  X(tpaoMillisecGrid, MillisecGrid, Integer, Auto, "millisecGrid", ZQDef(0))                                     \
  X(tpaoMicrosecGrid, MicrosecGrid, Integer, Auto, "microsecGrid", ZQDef(0))                                     \
  X(tpaoShowButtonPanel, ShowButtonPanel, Boolean, Auto, "showButtonPanel", ZQDef(true))                         \
  X(tpaoTimeOnly, TimeOnly, Boolean, Auto, "timeOnly", ZQDef(false))                                             \
  X(tpaoAlwaysSetTime, AlwaysSetTime, Boolean, Auto, "alwaysSetTime", ZQDef(true))                               \
  X(tpaoSeparator, Separator, String, Auto, "separator", ZQDef(" "))                                             \
  X(tpaoPickerTimeFormat, PickerTimeFormat, String, Auto, "pickerTimeFormat", ZQDef(""))                         \
  X(tpaoPickerTimeSuffix, PickerTimeSuffix, String, Auto, "pickerTimeSuffix", ZQDef(""))                         \
  X(tpaoShowTimepicker, ShowTimepicker, Boolean, Auto, "showTimepicker", ZQDef(true))                            \
  X(tpaoAddSliderAccess, AddSliderAccess, Boolean, Auto, "addSliderAccess", ZQDef(false))                        \
  X(tpaoSliderAccessArgs, SliderAccessArgs, Obj(TIWZQJQTimePickerSliderAccess), Auto, "sliderAccessArgs",        \
    ZQDef())                                                                                                     \
  X(tpaoDefaultValue, DefaultValue, Variant, Auto, "defaultValue", ZQDef(rtl::Variant::Null()))                  \
  X(tpaoMinDateTime, MinDateTime, Variant, Auto, "minDateTime", ZQDef(rtl::Variant::Null()))                     \
  X(tpaoMaxDateTime, MaxDateTime, Variant, Auto, "maxDateTime", ZQDef(rtl::Variant::Null()))                     \
  X(tpaoTimeOnlyShowDate, TimeOnlyShowDate, Boolean, Auto, "timeOnlyShowDate", ZQDef(false))                     \
  X(tpaoMaxTime, MaxTime, JSon, Auto, "maxTime", ZQDef("null"))                                                  \
  X(tpaoMinTime, MinTime, JSon, Auto, "minTime", ZQDef("null"))                                                  \
  X(tpaoAltRedirectFocus, AltRedirectFocus, Boolean, Auto, "altRedirectFocus", ZQDef(true))

/// The add-on's own options. Changed during a callback, each is set with
/// "ui.datetimepicker("option",...)".
class TIWZQJQTimePickerAddonOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQTimePickerAddonOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_TIMEPICKER_ADDON_OPTIONS)
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_TIMEPICKER_ADDON_OPTIONS)

  /// The separator of the time the server writes and reads (":").
  char GetTimeSeparator() const { return FTimeSeparator; }
  bool SupportsSetter(TIWZQJSon* /*ASender*/, TZQJSonMember* /*AMember*/) override { return true; }
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  /// The owning picker; rtl::EInvalidCast when the owner is another class.
  TIWZQJQCustomDateTimePicker* GetDateTimePicker() const;

 private:
  char FTimeSeparator = ':';
};

/// The members of TIWZQJQTimePickerLocal.
#define ZQ_TIMEPICKER_LOCAL(X)                                                                  \
  X(tploCurrentText, CurrentText, String, Auto, "currentText", ZQDef("Now"))                    \
  X(tploCloseText, CloseText, String, Auto, "closeText", ZQDef("Done"))                         \
  X(tploAMNames, AMNames, SimpleArray, Auto, "amNames",                                         \
    ZQDef().Quoted().Value(&TIWZQJQTimePickerLocal::AMNamesValue))                              \
  X(tploPMNames, PMNames, SimpleArray, Auto, "pmNames",                                         \
    ZQDef().Quoted().Value(&TIWZQJQTimePickerLocal::PMNamesValue))                              \
  X(tploTimeFormat, TimeFormat, String, Auto, "timeFormat", ZQDef("HH:mm"))                     \
  X(tploTimeSuffix, TimeSuffix, String, Auto, "timeSuffix", ZQDef(""))                          \
  X(tploTimeOnlyTitle, TimeOnlyTitle, String, Auto, "timeOnlyTitle", ZQDef("Choose Time"))      \
  X(tploTimeText, TimeText, String, Auto, "timeText", ZQDef("Time"))                            \
  X(tploHourText, HourText, String, Auto, "hourText", ZQDef("Hour"))                            \
  X(tploMinuteText, MinuteText, String, Auto, "minuteText", ZQDef("Minute"))                    \
  X(tploSecondText, SecondText, String, Auto, "secondText", ZQDef("Second"))                    \
  X(tploMillisecText, MillisecText, String, Auto, "millisecText", ZQDef("Millisecond"))         \
  X(tploMicrosecText, MicrosecText, String, Auto, "microsecText", ZQDef("Microsecond"))         \
  X(tploTimezoneText, TimezoneText, String, Auto, "timezoneText", ZQDef("Timezone"))            \
  X(tploIsRTL, IsRTL, Boolean, Auto, "isRTL", ZQDef(false))

/// The add-on's texts and time format, set by the developer in place of
/// the add-on's language file. amNames starts as "AM", "A" and pmNames as
/// "PM", "P"; each is stored and written only when it differs from that.
class TIWZQJQTimePickerLocal : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQTimePickerLocal, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_TIMEPICKER_LOCAL)
  void AddMembers() override;
  void AfterConstruction() override;
  ZQ_OPTION_ACCESSORS(ZQ_TIMEPICKER_LOCAL)
  /// Also the AM and PM names go back to their lists.
  void ResetProps() override;
  /// The lists the add-on starts with are not written.
  static bool AMNamesValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool PMNamesValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  bool IsAMNamesStored() { return !IsDefaultNames(tploAMNames); }
  bool IsPMNamesStored() { return !IsDefaultNames(tploPMNames); }

 private:
  void FillDefaultNames();
  bool IsDefaultNames(int AIndex);
  bool NamesValue(int AIndex, const ISuperObject& AJson);
};

/// The date-time picker's behaviour; TIWZQJQDateTimePicker publishes it.
class TIWZQJQCustomDateTimePicker : public TIWZQJQCustomDatePicker {
  RTL_DECLARE_CLASS(TIWZQJQCustomDateTimePicker, TIWZQJQCustomDatePicker)

 public:
  explicit TIWZQJQCustomDateTimePicker(rtl::TComponent* AOwner);
  ~TIWZQJQCustomDateTimePicker() override;

  // --- option objects -----------------------------------------------------------------
  TIWZQJQTimePickerAddonOptions* GetJQTimePickerOptions() { return FAddon.Get(this, "JQTimePickerOptions"); }
  void SetJQTimePickerOptions(TIWZQJQTimePickerAddonOptions* AValue) { GetJQTimePickerOptions()->Assign(AValue); }
  /// Created on first read: from then on its texts replace the language file.
  TIWZQJQTimePickerLocal* GetJQTimeCustomLocal() { return FLocal.Get(this, "JQTimeCustomLocal"); }
  void SetJQTimeCustomLocal(TIWZQJQTimePickerLocal* AValue) { GetJQTimeCustomLocal()->Assign(AValue); }
  /// What the published property reads: during a reset of every option
  /// object only an existing one.
  TIWZQJQTimePickerLocal* PublishedTimeCustomLocal() { return FResetting ? FLocal.Peek() : GetJQTimeCustomLocal(); }
  /// Whether the developer (or the form file) set locale texts.
  bool GetUseCustomTimePickerLocal() const { return FLocal.Has(); }

  // --- value --------------------------------------------------------------------------
  rtl::TDateTime GetDateTime() const { return FDateTime; }
  /// Stores the value and its text (solar in the Persian locale); during a
  /// callback the INPUT's value follows, changed or not.
  void SetDateTime(rtl::TDateTime AValue);
  rtl::TDateTime GetDate() const;
  /// SetDateTime of the date part.
  void SetDate(rtl::TDateTime AValue);
  /// The text the INPUT shows.
  const std::string& GetText() const { return FText; }
  bool GetOnlyTimePicker() const { return FOnlyTimePicker; }
  /// A time-only widget shows, and posts, the time alone.
  void SetOnlyTimePicker(bool AValue);
  const TIWZQOnAfterGetFormatSettings& GetOnAfterGetFormatSettings() const { return FOnAfterGetFormatSettings; }
  void SetOnAfterGetFormatSettings(TIWZQOnAfterGetFormatSettings AValue) { FOnAfterGetFormatSettings = AValue; }

  // --- formats ------------------------------------------------------------------------
  /// The locale's time format in the server's form ("HH:mm" -> "hh:nn",
  /// "hh:mm tt" -> "hh:nn am/pm", "TT" -> "ampm"); without locale texts the
  /// add-on's default "HH:mm". Raises rtl::Exception "Invalid Time format!"
  /// for an empty format or a part the server has no form of.
  std::string GetDelphiTimeFormat();
  static std::string DelphiTimeFormat(const std::string& AAddonFormat);
  /// The settings the picker's texts are written and read with: the date
  /// picker's, the time format above with ":", then the application's handler.
  rtl::TFormatSettings GetFormatSettings();
  /// The text of a value: "" for 0; the time alone for a time-only picker;
  /// solar "YYYY/MM/DD hh:mm" in the Persian locale; else the date, a blank
  /// and the time (midnight too).
  std::string DateTimeText(rtl::TDateTime AValue);
  /// Reads a posted text (solar in the Persian locale; a time-only picker's
  /// time on the day of the value): 0 for the empty text; EConvertError
  /// ("'<text>' is not a valid date and time", or "... valid time" for the
  /// time-only picker) for any other text that does not read.
  rtl::TDateTime ParsePostedDateTime(const std::string& AText);

  std::string GetPluginVersion() const { return "1.5.5"; }
  std::string GetDocumentationLink() override;

  // --- overrides ----------------------------------------------------------------------
  std::string RenderInputValue() override { return FText; }
  bool GetDoDatePickerInitScript() override { return false; }
  void RefreshDateText() override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void ResetJSonProps() override;
  void ShowFieldValue(db::TField* AField) override;
  rtl::TDateTime LinkedValue() const override { return FDateTime; }
  /// The date picker's script; in a callback the add-on's changed options when they are the change.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

 protected:
  /// The add-on's widget ("datetimepicker", or "qxtimepicker" for the time
  /// alone) from the add-on's options, the date picker's merged in and the
  /// developer's texts last, over the locales' texts.
  void WriteCreate(TZQWidgetOps& AOps) override;

 private:
  TZQOptionSlot<TIWZQJQTimePickerAddonOptions> FAddon;
  TZQOptionSlot<TIWZQJQTimePickerLocal> FLocal;
  TIWZQOnAfterGetFormatSettings FOnAfterGetFormatSettings;
  rtl::TDateTime FDateTime = 0;
  std::string FText;
  bool FOnlyTimePicker = false;
  /// While the container resets every option object: the locale texts are
  /// not created for it.
  bool FResetting = false;
};

/// The published date-time picker.
class TIWZQJQDateTimePicker : public TIWZQJQCustomDateTimePicker {
  RTL_DECLARE_CLASS(TIWZQJQDateTimePicker, TIWZQJQCustomDateTimePicker)

 public:
  using TIWZQJQCustomDateTimePicker::TIWZQJQCustomDateTimePicker;
};

}  // namespace zq
