// The time picker: a time of day in a text INPUT with a popup grid of hour
// and minute buttons, or in a grid shown all the time (DisplayInline), on the
// jQuery UI Timepicker plugin ("jquery_ui/jquery.ui.timepicker/").
//
// The server keeps `Time` (a date-time number whose fraction is the time of
// day) and mirrors it into the plugin as text: the two-digit hour, the time
// separator and the two-digit minute, on the 12-hour clock with " AM" or
// " PM" when the period is shown. The browser posts the INPUT's text (inline:
// the hidden input "<name>_TIM", which the onSelect script writes) and the
// server reads it back with the same format; a text that is no time is
// refused, and the next answer shows the time the server kept. Only the
// user's change marks the input for posting: the server's own time, set in
// the plugin, does not. Hour and minute limits, the
// period, 14 locales, the form validation and a field binding come with it;
// the grid uses it as a cell editor.
//
// The locale enumeration lives in its own namespace: its names are shared
// with the date pickers' (`dporGerman`), so they are written with the type
// (`TIWZQJQTimePickerOptionsRegional::dporGerman`).
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

class TIWZQJQCustomTimePicker;
class TIWZQJSonFunc;
class TIWZQStyle;

namespace timepicker {
/// The plugin's locale: the code names its language file and its key in
/// `$.timepicker.regional` (`RegionalStrArray`); the default is its English.
RTL_ENUM(TIWZQJQTimePickerOptionsRegional, tporDefault, tporCzech, dporGerman, tporSpain, tporFrench, tporHungarian,
         dporItalian, dporJapanese, dporNederlands, dporPolish, dporPortugueseBrazilian, dporSlovenian, dporSwedish,
         dporTurkish)
}  // namespace timepicker
using TIWZQJQTimePickerOptionsRegional = timepicker::TIWZQJQTimePickerOptionsRegional;

// ===========================================================================
// Nested option classes
// ===========================================================================

/// The members of TIWZQJQTimePickerOptionsHours.
#define ZQ_TIMEPICKER_HOURS(X)                         \
  X(tphStarts, Starts, Integer, Auto, "starts", ZQDef(0)) \
  X(tphEnds, Ends, Integer, Auto, "ends", ZQDef(23))

/// The hours the grid offers.
class TIWZQJQTimePickerOptionsHours : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQTimePickerOptionsHours, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_TIMEPICKER_HOURS)
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_TIMEPICKER_HOURS)
};

/// The members of TIWZQJQTimePickerOptionsMinutes.
#define ZQ_TIMEPICKER_MINUTES(X)                               \
  X(tpmStarts, Starts, Integer, Auto, "starts", ZQDef(0))         \
  X(tpmEnds, Ends, Integer, Auto, "ends", ZQDef(55))              \
  X(tpmInterval, Interval, Integer, Auto, "interval", ZQDef(5))   \
  X(tpmManual, Manual, SimpleArray, Auto, "manual", ZQDef())

/// The minutes the grid offers: a range by an interval, or a list.
class TIWZQJQTimePickerOptionsMinutes : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQTimePickerOptionsMinutes, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_TIMEPICKER_MINUTES)
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_TIMEPICKER_MINUTES)
};

/// The members of TIWZQJQTimePickerLimitTime: -1 is no limit.
#define ZQ_TIMEPICKER_LIMIT(X)                            \
  X(tplHour, Hour, Integer, Setter, "hour", ZQDef(-1))     \
  X(tplMinute, Minute, Integer, Setter, "minute", ZQDef(-1))

/// The earliest or latest time the grid lets the user choose.
class TIWZQJQTimePickerLimitTime : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQTimePickerLimitTime, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_TIMEPICKER_LIMIT)
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_TIMEPICKER_LIMIT)
  /// 0 to 23; anything else raises rtl::Exception "Invalid value for hour!"
  /// and keeps the value (a limit goes back to -1 only by a reset).
  void SetHour(std::int32_t AValue);
  /// 0 to 59; anything else raises rtl::Exception "Invalid value for
  /// minutes!" and keeps the value.
  void SetMinute(std::int32_t AValue);
  /// Back to no limit (-1), which the setters refuse.
  void ResetProps() override;
};

// ===========================================================================
// The plugin's options
// ===========================================================================

/// The members of TIWZQJQTimePickerOptions, in the plugin's order.
#define ZQ_TIMEPICKER_OPTIONS(X)                                                                               \
  X(tpoTimeSeparator, TimeSeparator, String, Auto, "timeSeparator", ZQDef(":"))                                \
  X(tpoShowLeadingZero, ShowLeadingZero, Boolean, Auto, "showLeadingZero", ZQDef(true))                       \
  X(tpoShowMinutesLeadingZero, ShowMinutesLeadingZero, Boolean, Auto, "showMinutesLeadingZero", ZQDef(true))  \
  X(tpoShowPeriod, ShowPeriod, Boolean, Auto, "showPeriod", ZQDef(false))                                     \
  X(tpoShowPeriodLabels, ShowPeriodLabels, Boolean, Auto, "showPeriodLabels", ZQDef(true))                    \
  X(tpoPeriodSeparator, PeriodSeparator, String, Auto, "periodSeparator", ZQDef(" "))                         \
  X(tpoAltField, AltField, String, Auto, "altField", ZQDef(""))                                               \
  X(tpoDefaultTime, DefaultTime, String, Custom, "defaultTime",                                               \
    ZQDef("").Value(&TIWZQJQTimePickerOptions::DefaultTimeValue))                                             \
  X(tpoShowOn, ShowOn, String, Auto, "showOn", ZQDef("focus"))                                                \
  X(tpoButton, Button, String, Auto, "button", ZQDef("").Value(&TIWZQJQTimePickerOptions::ButtonValue))       \
  X(tpoHourText, HourText, String, Auto, "hourText", ZQDef("Hour"))                                           \
  X(tpoMinuteText, MinuteText, String, Auto, "minuteText", ZQDef("Minute"))                                   \
  X(tpoAmPmText, AmPmText, SimpleArray, Auto, "amPmText", ZQDef().Quoted())                                   \
  X(tpoMyPosition, MyPosition, String, Auto, "myPosition", ZQDef("left top"))                                 \
  X(tpoAtPosition, AtPosition, String, Auto, "atPosition", ZQDef("left bottom"))                              \
  X(tpoBeforeShow, OnBeforeShow, Func(TIWZQJSonFunc), Auto, "beforeShow",                                      \
    ZQDef().Args("input, inst").FixedScript(&TIWZQJQTimePickerOptions::BeforeShowFixedScript))                \
  X(tpoOnSelect, OnSelect, Func(TIWZQJSonFunc), Auto, "onSelect",                                             \
    ZQDef().Args("timeText, inst").FixedScript(&TIWZQJQTimePickerOptions::SelectFixedScript))                 \
  X(tpoOnClose, OnClose, Func(TIWZQJSonFunc), Auto, "onClose",                                                \
    ZQDef().FixedScript(&TIWZQJQTimePickerOptions::CloseFixedScript))                                         \
  X(tpoOnHourShow, OnHourShow, Func(TIWZQJSonFunc), Auto, "onHourShow", ZQDef().Args("hour"))                 \
  X(tpoOnMinuteShow, OnMinuteShow, Func(TIWZQJSonFunc), Auto, "onMinuteShow", ZQDef().Args("hour, minute"))   \
  X(tpoHours, Hours, Obj(TIWZQJQTimePickerOptionsHours), Auto, "hours", ZQDef())                              \
  X(tpoMinutes, Minutes, Obj(TIWZQJQTimePickerOptionsMinutes), Auto, "minutes", ZQDef())                      \
  X(tpoRows, Row, Integer, Auto, "rows", ZQDef(4))                                                            \
  X(tpoShowHours, ShowHours, Boolean, Auto, "showHours", ZQDef(true))                                         \
  X(tpoShowMinutes, ShowMinutes, Boolean, Auto, "showMinutes", ZQDef(true))                                   \
  X(tpoShowCloseButton, ShowCloseButton, Boolean, Auto, "showCloseButton", ZQDef(false))                      \
  X(tpoCloseButtonText, CloseButtonText, String, Auto, "closeButtonText", ZQDef("Close"))                     \
  X(tpoShowNowButton, ShowNowButton, Boolean, Auto, "showNowButton", ZQDef(false))                            \
  X(tpoNowButtonText, NowButtonText, String, Auto, "nowButtonText", ZQDef("Now"))                             \
  X(tpoShowDeselectButton, ShowDeselectButton, Boolean, Auto, "showDeselectButton", ZQDef(false))             \
  X(tpoDeselectButtonText, DeselectButtonText, String, Auto, "deselectButtonText", ZQDef("Deselect"))         \
  X(tpoDisplayInline, DisplayInline, Boolean, Auto, "DisplayInline", ZQDef(false).ServerOnly())               \
  X(tpoRegional, Regional, Enum(TIWZQJQTimePickerOptionsRegional), Auto, "regional",                          \
    ZQDef(0).Names({"", "cs", "de", "es", "fr", "hu", "it", "ja", "nl", "pl", "pt-BR", "sl", "sv", "tr"})     \
        .ServerOnly())                                                                                        \
  X(tpoDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                                           \
  X(tpoAutoMaxZPopup, AutoMaxZPopup, Boolean, Auto, "AutoMaxZPopup", ZQDef(false).ServerOnly())               \
  X(tpoMinTime, MinTime, Obj(TIWZQJQTimePickerLimitTime), Auto, "minTime", ZQDef())                           \
  X(tpoMaxTime, MaxTime, Obj(TIWZQJQTimePickerLimitTime), Auto, "maxTime", ZQDef())

/// The plugin's option object: the widget's options (the picker writes
/// their setters), and the time text the server shows and reads.
class TIWZQJQTimePickerOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQTimePickerOptions, TIWZQJQWidgetOptions)

 public:
  TIWZQJQTimePickerOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  ZQ_OPTION_ENUM(TMember, ZQ_TIMEPICKER_OPTIONS)
  void AddMembers() override;
  /// Starts with the time 0 as text ("00:00" with the defaults).
  void AfterConstruction() override;
  ZQ_OPTION_ACCESSORS(ZQ_TIMEPICKER_OPTIONS)

  /// The 14 locale codes, by ordinal of TIWZQJQTimePickerOptionsRegional.
  static const TZQStringArray& RegionalStrArray();
  /// The locale code of `Regional` ("" for the plugin's English).
  std::string RegionalCode();
  /// The time settings: the separator is the first character of
  /// timeSeparator (":" when empty), the short and long time format
  /// "hh<sep>mm" (+ " AM/PM" with showPeriod), no AM and PM strings (the
  /// literal AM and PM are written and read).
  rtl::TFormatSettings GetFormatSettings();
  /// `ATime`'s time of day as the plugin shows it: two-digit hour, the
  /// separator and two-digit minute; with showPeriod on the 12-hour clock
  /// (0 is 12) followed by " AM" or " PM".
  std::string FormatTime(rtl::TDateTime ATime);
  /// Reads a time text with these settings: optional blanks, an optional AM
  /// or PM (any case) before the hour or after the last number, the hour,
  /// optionally the minutes and then the seconds after the separator,
  /// optional blanks, the whole text. With AM/PM the hour is 1 to 12 (12 is
  /// 0, PM adds 12); else 0 to 23; minutes and seconds 0 to 59.
  bool TryReadTime(const std::string& AText, rtl::TDateTime& ATime);
  /// Stores the text of defaultTime (during a callback its setter goes too).
  void SetDefaultTime(const std::string& AValue);
  /// The owning picker (null for an options object of its own).
  TIWZQJQCustomTimePicker* GetTimePicker() const;
  std::string GetJsPrefix() const { return ".timepicker"; }
  std::string GetWidgetName() const override { return "timepicker"; }

  /// The control referred to by "button" when showOn is "button".
  rtl::TComponent* GetButtonControl() const { return FButtonControl.Get(); }
  void SetButtonControl(rtl::TComponent* AValue) { FButtonControl.Set(AValue); }

  // --- widget methods: the script (no closing ";"), and the same sent ---------------------
  // (enable, disable and refresh are every widget's: TIWZQJQWidgetOptions)
  std::string jsHide() { return jsCall("hide"); }
  void Hide() { Call("hide"); }
  std::string jsShow() { return jsCall("show"); }
  void Show() { Call("show"); }
  /// `("setTime",<text>)`: the text as a string literal.
  std::string jsSetTime(const std::string& ATimeText) { return jsCall("setTime", {TZQValue::Str(ATimeText)}); }
  void SetTime(const std::string& ATimeText) { Send(jsSetTime(ATimeText)); }
  std::string jsGetTime() { return jsCall("getTime"); }
  std::string jsGetMinute() { return jsCall("getMinute"); }
  std::string jsGetHour() { return jsCall("getHour"); }

  // --- row hooks --------------------------------------------------------------------
  /// defaultTime is always written, also empty: the plugin would take the
  /// current time.
  static bool DefaultTimeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// "button" only when showOn is "button": the ButtonControl's element, else
  /// the text as it is.
  static bool ButtonValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// The picker's changed input (inline: its hidden input, written from the
  /// chosen time), unless the time is the server's own.
  static std::string SelectFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// With validation, the validity; closing the popup marks no input.
  static std::string CloseFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// After the developer's script: a read-only input never opens the popup
  /// (with AutoMaxZPopup a popup over a dialog takes the top z-index).
  static std::string BeforeShowFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// The setters of the changed members on `AElement`: the disabled state
  /// with its class first, then the other options.
  void WriteSetters(TZQWidgetOps& AOps, const TZQPart& AElement, TIWZQResponseMemberList* AChanged);

 private:
  TIWZQComponentRef FButtonControl;
};

/// The validation of a time picker: the field is not checked while its
/// popup is open.
class TIWZQJQTimePickerValidateOptions : public TIWZQJQValidateOptions {
  RTL_DECLARE_CLASS(TIWZQJQTimePickerValidateOptions, TIWZQJQValidateOptions)

 public:
  using TIWZQJQValidateOptions::TIWZQJQValidateOptions;
  std::string GetFixedScriptOnFocusout() override;
};

// ===========================================================================
// The time picker
// ===========================================================================

/// The time picker's behaviour; TIWZQJQTimePicker publishes it.
class TIWZQJQCustomTimePicker : public TIWZQJQContainer,
                                public IIWZQWidgetWriter,
                                public IIWZQJQGridControl,
                                public IIWZQJQValidate,
                                public IIWZQJSContainerDsn {
  RTL_DECLARE_CLASS(TIWZQJQCustomTimePicker, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomTimePicker(rtl::TComponent* AOwner);
  ~TIWZQJQCustomTimePicker() override;

  // --- option objects (created on first read; setters copy) ---------------------------
  TIWZQJQTimePickerOptions* GetJQTimePickerOptions() { return FOptions.Get(this, "JQTimePickerOptions"); }
  void SetJQTimePickerOptions(TIWZQJQTimePickerOptions* AValue) { GetJQTimePickerOptions()->Assign(AValue); }
  TIWZQJQTimePickerValidateOptions* GetJQValidateOptions() { return FValidateOptions.Get(this, "JQValidateOptions"); }
  void SetJQValidateOptions(TIWZQJQTimePickerValidateOptions* AValue) { GetJQValidateOptions()->Assign(AValue); }
  TIWZQStyle* GetInputStyle();
  void SetInputStyle(TIWZQStyle* AValue);
  /// Whether the validation is on (false while its object does not exist).
  bool ValidateEnabled() const;

  // --- properties ---------------------------------------------------------------------
  rtl::TDateTime GetTime() const { return FTime; }
  /// A different value is stored and its time shown (defaultTime); during
  /// a callback the browser's time is set again in any case, as the
  /// server's (the input is not marked changed by it).
  void SetTime(rtl::TDateTime AValue);
  const std::string& GetCaption() const { return GetText(); }
  void SetCaption(const std::string& AValue);
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AValue);
  char GetHotKey() const { return FHotKey; }
  void SetHotKey(char AValue) { FHotKey = AValue; }
  /// Not "disabled"; setting it moves the framework's Enabled too.
  bool GetEnabled() const override;
  void SetEnabled(bool AValue) override;
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;

  // --- start of editing from the keyboard ---------------------------------------------
  /// The callback of a digit typed into the read-only input: only while the
  /// picker is visible and enabled and its link still starts editing on a
  /// key, the record goes into edit state.
  void DoStartEditing();

  // --- interfaces ---------------------------------------------------------------------
  std::string GetCustomValueScript(const std::string& /*AValue*/) override { return GetDefaultCustomValueScript(); }
  std::string jsSetFocus() override { return TIWZQJQContainer::jsSetFocus(); }
  std::string jsBeforeDetach(bool /*ACancel*/, const std::string& /*AValue*/) override { return {}; }
  std::string jsAfterAttach() override { return {}; }
  std::string InputHTMLName() override { return GetJQHTMLName(); }

  // --- overrides ----------------------------------------------------------------------
  std::string GetJQHTMLName() override;
  std::string RenderCSSClass(iw::TIWCompContext& AContext) override;
  /// The design view: the input without its caption, in a region without
  /// the input's classes.
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override;
  /// The first render (the widget from its options under the locale's
  /// texts, the validation, the disabled state) or a callback's changes: the
  /// changed options, then the rows of the INPUT and its label (Time,
  /// ReadOnly, Caption), each once.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void ResetJSonProps() override;
  std::string GetDocumentationLink() override;
  void Dispose() override;
  const rtl::TClassInfo* GetDataLinkClass() override;
  void DataLinkActiveChange() override;
  void DataLinkEditingChange() override;
  void DataLinkDataChange() override;
  void DataLinkUpdateData() override;

  /// The name of the inline grid's hidden input: the HTML name + "_TIM".
  std::string InlineInputName();
  /// The style sheet below the style folder (".min" without debug).
  static std::string TimePickerCSSFile();
  /// The plugin below the script folder (".min" without debug).
  static std::string TimePickerJSFile();

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  /// The empty text is 0; any other text that TryReadTime does not read
  /// raises EConvertError ("'<text>' is not a valid time") and changes nothing.
  void TakePostedTime(const std::string& AText);
  /// The browser shows a row again (during a callback).
  void RowChanged(int ARow);

  rtl::TDateTime FTime = 0;
  TZQOptionSlot<TIWZQJQTimePickerOptions> FOptions;
  TZQOptionSlot<TIWZQJQTimePickerValidateOptions> FValidateOptions;
  std::unique_ptr<TIWZQStyle> FInputStyle;
  std::string FContainerCss;
  bool FReadOnly = false;
  char FHotKey = 0;
  bool FStartEditingRegistered = false;
  TZQChangeSet FChanges;
};

/// The published time picker.
class TIWZQJQTimePicker : public TIWZQJQCustomTimePicker {
  RTL_DECLARE_CLASS(TIWZQJQTimePicker, TIWZQJQCustomTimePicker)

 public:
  using TIWZQJQCustomTimePicker::TIWZQJQCustomTimePicker;
};

}  // namespace zq
