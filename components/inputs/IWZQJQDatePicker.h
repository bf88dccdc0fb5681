// The date picker on the jQuery UI "datepicker" widget: a text INPUT with a
// caption LABEL whose calendar pops up, or an always-visible calendar.
//
// Its option object holds every widget option, the locale, disabled days,
// the trigger button's class, read-only and z-index behaviour, and the
// format settings with which the server reads and writes the picker's date
// texts. The posted text is read back by the picker's own date-text parser
// (TZQPickerDateParser), in the server-side date format; with the Persian
// locale the texts are solar Hijri dates (IWZQJQSlrDateUtils), read in the
// field order of the same format. The picker can be bound to a date field
// and edit grid cells.
//
// The date format lives in two forms: the widget's ("mm/dd/yy") in the
// member, the server's ("mm/dd/yyyy") in the `DateFormat` property; the
// conversions are the framework's (DelphiToJSDate / JSToDelphiDate).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <initializer_list>
#include <utility>

#include <functional>
#include <memory>

#include "components/inputs/IWZQJQCheckBox.h"
#include "components/inputs/IWZQJQInputDecorations.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/jqui/IWZQJQControlInputs.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

/// The show animations of the calendar (jqdpeDefault and jqdpeNone: none).
RTL_ENUM(TIWZQJQDatePickerEffects, jqdpeDefault, jqdpeExplode, jqdpeFadeIn, jqdpeBlind, jqdpeBounce, jqdpeClip,
         jqdpeDrop, jqdpeFold, jqdpeSlide, jqdpeNone)
/// What opens the calendar of a popup picker.
RTL_ENUM(TIWZQJQDatePickerOptionsShowOn, dposFocus, dposButton, dposBoth)
/// The locales of the widget; each has its file of month and day names.
RTL_ENUM(TIWZQJQDatePickerOptionsRegional, dporDefault, dporAfrikaans, dporAlbanian, dporAlgerianArabic, dporArabic,
         dporArmenian, dporAzerbaijani, dporBasque, dporBosnian, dporBulgarian, dporCatalan, dporChineseHongKong,
         dporChineseSimplified, dporChineseTraditional, dporCroatian, dporCzech, dporDanish, dporDutchBelgium,
         dporDutchNederlands, dporEnglishAustralia, dporEnglishNewZealand, dporEnglishUK, dporEsperanto,
         dporEstonian, dporFaroese, dporFarsiPersian, dporFinnish, dporFrench, dporFrenchSwiss, dporGalician,
         dporGerman, dporGreek, dporHebrew, dporHindi, dporHungarian, dporIcelandic, dporIndonesian, dporItalian,
         dporJapanese, dporKazakhstan, dporKhmer, dporKorean, dporLatvian, dporLithuanian, dporLuxembourgish,
         dporMacedonian, dporMalayalam, dporMalaysian, dporNorwegian, dporPolish, dporPortuguese,
         dporPortugueseBrazilian, dporRhaetoRomanic, dporRomanian, dporRussian, dporSerbian, dporSlovak,
         dporSlovenian, dporSpanish, dporSwedish, dporTamil, dporThai, dporTajikistan, dporTurkish, dporUkranian,
         dporVietnamese, dporWelshUK, dporGeorgia)

inline constexpr int kDatePickerRegionalCount = 68;
/// The names of the show animations by ordinal (the written text is the
/// lower-cased name; ordinal 0 writes nothing).
extern const std::array<std::string_view, 10> IWZQJQDatePickerEffectsStr;
/// The widget's locale code of each regional value ("" for dporDefault).
extern const std::array<std::string_view, kDatePickerRegionalCount> OptionsRegionalValue;
/// The date-time picker's time add-on locale of each regional value ("" for none).
extern const std::array<std::string_view, kDatePickerRegionalCount> OptionsRegionalTimeValue;

/// The application's format settings as they were when first asked for
/// (made once, thread-safely); the pickers copy and adjust them.
const rtl::TFormatSettings& ZQDatePickerFormatSettings();

class TIWZQJQDatePickerOptions;
class TIWZQJQCustomDatePicker;
class TIWZQStyle;

/// A picker's options as a script variable: "var <var> = <literal>;" and,
/// for each locale with a code, "<var> = $.extend({},$.<widget>.regional[
/// "<code>"],<var>);": the options over a copy of the locale's texts (the
/// next picker of the page finds them as the language file left them).
void ZQPickerOptionsScript(TZQWidgetOps& AOps, const std::string& AVar, const std::string& ALiteral,
                           std::initializer_list<std::pair<std::string_view, std::string>> ALocales);

/// The start of a popup's beforeShow with AutoMaxZPopup: a popup opened from
/// inside a dialog takes the top z-index ("inst.useMaxZ").
std::string ZQPopupMaxZScript();

/// Reads a date text in a server-side date format ("dd/mm/yyyy"): the
/// picker's own reading, stricter than StrToDate. Tokens: d, dd (1-2 digits,
/// at most the length of the month read so far), ddd/dddd (a day name, not
/// used), m, mm (1-12), mmm/mmmm (a month name of the settings), y (1 digit,
/// this decade), yy (2 digits, this century, then the settings' two-digit
/// window), yyyy/yyyyy (2-4 digits, below 100 in 2000); any other character
/// must stand as it is. The whole text must be used; year, month and day
/// must all be read and form a date.
struct TZQPickerDateParser {
  /// Today, whose year the two-digit years are placed by (tests set it).
  rtl::TDateTime Now = 0;
  /// Read the year, month and day as solar Hijri ones (month names from the
  /// solar tables; a two- or four-digit year below 100 placed by the window
  /// around today's solar year).
  bool Solar = false;
  /// The date read (a solar one converted), or false.
  bool TryParse(std::string_view AText, std::string_view AFormat, const rtl::TFormatSettings& AFormatSettings,
                rtl::TDateTime& ADate) const;
};

/// The members of TIWZQJQDatePickerDisabledDays.
#define ZQ_DATEPICKER_DISABLED_DAYS(X)                                       \
  X(jqdpddDays, Days, SimpleArray, Auto, "days", ZQDef().Quoted())           \
  X(jqdpddNoWeekend, NoWeekend, Boolean, Auto, "noWeekend", ZQDef(false))    \
  X(jqdpddDisableUntilCurrentDate, DisableUntilCurrentDate, Boolean, Auto, "disableUntilCurrDate", ZQDef(false))

/// The days the calendar does not let a visitor pick: listed dates (texts
/// in the picker's server-side date format), weekends, days before today.
class TIWZQJQDatePickerDisabledDays : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDatePickerDisabledDays, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_DATEPICKER_DISABLED_DAYS)
  void AddMembers() override;
  /// Hooks ValidateDays to the list's change.
  void AfterConstruction() override;
  ZQ_OPTION_ACCESSORS(ZQ_DATEPICKER_DISABLED_DAYS)

  /// Days listed, or weekends, or days before today.
  bool GetHasDisabledDays();
  /// "['25-12-2020','01-01-2021']": each day read with the picker's settings,
  /// written as dd-mm-yyyy.
  std::string GetDaysArray();
  /// `AFormatSettings` with dd-mm-yyyy and "-".
  static void GetJSFormatSettings(rtl::TFormatSettings& AFormatSettings);
  /// Removes the entries that are no date in the picker's format (last to
  /// first) and raises one EIWZQJQuery with a line per entry removed.
  void ValidateDays(rtl::TObject* Sender);
  /// The owning option object; rtl::EInvalidCast when it is another class.
  TIWZQJQDatePickerOptions* GetDatePickerOptions() const;
};

/// The members of TIWZQJQDatePickerOptions, in the widget's order.
#define ZQ_DATEPICKER_OPTIONS(X)                                                                                  \
  X(jqdpoDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                                             \
  X(jqdpoAltField, AltField, String, Auto, "altField", ZQDef(""))                                                 \
  X(jqdpoAltFormat, AltFormat, String, Auto, "altFormat", ZQDef(""))                                              \
  X(jqdpoAppendText, AppendText, String, Auto, "appendText", ZQDef(""))                                           \
  X(jqdpoAutoSize, AutoSize, Boolean, Auto, "autoSize", ZQDef(false))                                             \
  X(jqdpoButtonImage, ButtonImage, String, Setter, "buttonImage", ZQDef(""))                                      \
  X(jqdpoButtonImageOnly, ButtonImageOnly, Boolean, Auto, "buttonImageOnly", ZQDef(false))                        \
  X(jqdpoButtonText, ButtonText, String, Auto, "buttonText", ZQDef("..."))                                        \
  X(jqdpoCalculateWeek, OnCalculateWeek, Func(TIWZQJSonFunc), Auto, "calculateWeek", ZQDef().Args(""))            \
  X(jqdpoChangeMonth, ChangeMonth, Boolean, Auto, "changeMonth", ZQDef(false))                                    \
  X(jqdpoChangeYear, ChangeYear, Boolean, Auto, "changeYear", ZQDef(false))                                       \
  X(jqdpoCloseText, CloseText, String, Auto, "closeText", ZQDef(""))                                              \
  X(jqdpoConstrainInput, ConstrainInput, Boolean, Auto, "constrainInput", ZQDef(false))                           \
  X(jqdpoCurrentText, CurrentText, String, Auto, "currentText", ZQDef("Today"))                                   \
  X(jqdpoDateFormat, JSDateFormat, String, Custom, "dateFormat",                                                 \
    ZQDef("mm/dd/yy").Value(&TIWZQJQDatePickerOptions::DateFormatValue))                                          \
  X(jqdpoDayNames, DayNames, SimpleArray, Auto, "dayNames", ZQDef().Quoted())                                     \
  X(jqdpoDayNamesMin, DayNamesMin, SimpleArray, Auto, "dayNamesMin", ZQDef().Quoted())                            \
  X(jqdpoDayNamesShort, DayNamesShort, SimpleArray, Auto, "dayNamesShort", ZQDef().Quoted())                      \
  X(jqdpoDefaultDate, DefaultDate, String, Custom, "defaultDate",                                                \
    ZQDef("").Value(&TIWZQJQDatePickerOptions::DefaultDateValue))                                                 \
  X(jqdpoDuration, Duration, Variant, Auto, "duration", ZQDef(rtl::Variant("fast")))                              \
  X(jqdpoFirstDay, FirstDay, Integer, Auto, "firstDay", ZQDef(0))                                                 \
  X(jqdpoGoToCurrent, GoToCurrent, Boolean, Auto, "gotoCurrent", ZQDef(false))                                    \
  X(jqdpoHideIfNoPrevNext, HideIfNoPrevNext, Boolean, Auto, "hideIfNoPrevNext", ZQDef(false))                     \
  X(jqdpoIsRTL, IsRTL, Boolean, Auto, "isRTL", ZQDef(false))                                                      \
  X(jqdpoMaxDate, MaxDate, Variant, Auto, "maxDate",                                                             \
    ZQDef(rtl::Variant::Null()).Value(&TIWZQJQDatePickerOptions::MaxDateValue))                                   \
  X(jqdpoMinDate, MinDate, Variant, Auto, "minDate",                                                             \
    ZQDef(rtl::Variant::Null()).Value(&TIWZQJQDatePickerOptions::MinDateValue))                                   \
  X(jqdpoMonthNames, MonthNames, SimpleArray, Auto, "monthNames", ZQDef().Quoted())                               \
  X(jqdpoMonthNamesShort, MonthNamesShort, SimpleArray, Auto, "monthNamesShort", ZQDef().Quoted())                \
  X(jqdpoNavigationAsDateFormat, NavigationAsDateFormat, Boolean, Auto, "navigationAsDateFormat", ZQDef(false))   \
  X(jqdpoNextText, NextText, String, Auto, "nextText", ZQDef("Next"))                                             \
  X(jqdpoNumberOfMonths, NumberOfMonths, Integer, Auto, "numberOfMonths", ZQDef(1))                               \
  X(jqdpoPrevText, PrevText, String, Auto, "prevText", ZQDef("Prev"))                                             \
  X(jqdpoSelectOtherMonths, SelectOtherMonths, Boolean, Auto, "selectOtherMonths", ZQDef(false))                  \
  X(jqdpoShortYearCutoff, ShortYearCutoff, Variant, Auto, "shortYearCutoff", ZQDef(rtl::Variant("+10")))          \
  X(jqdpoShowAnim, ShowAnim, Enum(TIWZQJQDatePickerEffects), Auto, "showAnim",                                    \
    ZQDef(jqdpeFadeIn).Names(DatePickerEffectNames()))                                                            \
  X(jqdpoShowButtonPanel, ShowButtonPanel, Boolean, Auto, "showButtonPanel", ZQDef(false))                        \
  X(jqdpoShowCurrentAtPos, ShowCurrentAtPos, Integer, Auto, "showCurrentAtPos", ZQDef(0))                         \
  X(jqdpoShowMonthAfterYear, ShowMonthAfterYear, Boolean, Auto, "showMonthAfterYear", ZQDef(false))               \
  X(jqdpoShowOn, ShowOn, Enum(TIWZQJQDatePickerOptionsShowOn), Auto, "showOn",                                    \
    ZQDef(dposFocus).Names({"focus", "button", "both"}))                                                          \
  X(jqdpoShowOptions, ShowOptions, String, Auto, "showOptions", ZQDef(""))                                        \
  X(jqdpoShowOtherMonths, ShowOtherMonths, Boolean, Auto, "showOtherMonths", ZQDef(false))                        \
  X(jqdpoShowWeek, ShowWeek, Boolean, Auto, "showWeek", ZQDef(false))                                             \
  X(jqdpoStepMonths, StepMonths, Integer, Auto, "stepMonths", ZQDef(1))                                           \
  X(jqdpoWeekHeader, WeekHeader, String, Auto, "weekHeader", ZQDef("Wk"))                                         \
  X(jqdpoYearRange, YearRange, String, Auto, "yearRange", ZQDef("c-10:c+10"))                                     \
  X(jqdpoYearSuffix, YearSuffix, String, Auto, "yearSuffix", ZQDef(""))                                           \
  X(jqdpoStepBigMonths, StepBigMonths, Integer, Auto, "stepBigMonths", ZQDef(12))                                 \
  X(jqdpoCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "create", ZQDef().Args("event, ui"))                        \
  X(jqdpoBeforeShow, OnBeforeShow, Func(TIWZQJSonFunc), Auto, "beforeShow",                                       \
    ZQDef().Args("input, inst").FixedScript(&TIWZQJQDatePickerOptions::BeforeShowFixedScript))                    \
  X(jqdpoBeforeShowDay, OnBeforeShowDay, Func(TIWZQJSonFunc), Auto, "beforeShowDay",                              \
    ZQDef().Args("date").FixedScript(&TIWZQJQDatePickerOptions::BeforeShowDayFixedScript))                        \
  X(jqdpoOnChangeMonthYear, OnChangeMonthYear, Func(TIWZQJSonFunc), Auto, "onChangeMonthYear",                    \
    ZQDef().Args("year, month, inst"))                                                                            \
  X(jqdpoOnClose, OnClose, Func(TIWZQJSonFunc), Auto, "onClose",                                                  \
    ZQDef().Args("dateText, inst").FixedScript(&TIWZQJQDatePickerOptions::CloseFixedScript))                      \
  X(jqdpoOnSelect, OnSelect, Func(TIWZQJSonFunc), Auto, "onSelect",                                               \
    ZQDef().Args("dateText, inst").FixedScript(&TIWZQJQDatePickerOptions::SelectFixedScript))                     \
  X(jqdpoDisplayInline, DisplayInline, Boolean, Auto, "DisplayInline", ZQDef(false).Unchangeable().Owner())       \
  X(jqdpoRegional, Regional, Enum(TIWZQJQDatePickerOptionsRegional), Auto, "regional",                            \
    ZQDef(dporEnglishUK).Names(TIWZQJQDatePickerOptions::RegionalStrArray()).Owner())                             \
  X(jqdpoDisabledDays, DisabledDays, Obj(TIWZQJQDatePickerDisabledDays), Auto, "disabledDays", ZQDef().Owner())   \
  X(jqdpoButtonCss, ButtonCss, String, Auto, "buttonCss", ZQDef("").Owner())                                      \
  X(jqdpoShowPopUpOnReadOnly, ShowPopUpOnReadOnly, Boolean, Auto, "ShowPopUpOnReadOnly", ZQDef(false).ServerOnly()) \
  X(jqdpoDisplayInlineVertically, DisplayInlineVertically, Boolean, Setter, "displayInlineVertically",            \
    ZQDef(false))                                                                                                 \
  X(jqdpoDisplayInlineStretch, DisplayInlineStretch, Boolean, Setter, "displayInlineStretch", ZQDef(false))       \
  X(jqdpoAutoMaxZPopup, AutoMaxZPopup, Boolean, Auto, "AutoMaxZPopup", ZQDef(false).ServerOnly())

/// The texts of the show animations, by ordinal.
TZQStringArray DatePickerEffectNames();

/// The date picker's options. The owner is the date picker or another
/// control that shows the widget (the grid's date column); the fixed scripts
/// that need the picker's inputs are written only for a picker.
class TIWZQJQDatePickerOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQDatePickerOptions, TIWZQJQWidgetOptions)

 public:
  TIWZQJQDatePickerOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  ZQ_OPTION_ENUM(TMember, ZQ_DATEPICKER_OPTIONS)
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DATEPICKER_OPTIONS)

  std::string GetWidgetName() const override { return "datepicker"; }
  /// ".datepicker".
  static std::string GetJsPrefix() { return ".datepicker"; }

  // --- the date format -----------------------------------------------------------
  /// The server-side form of the widget's format ("mm/dd/yy" gives "mm/dd/yyyy").
  std::string GetDateFormat();
  /// Stores the widget's form of a server-side format and its separator;
  /// outside loading the disabled days (written in the old format) go.
  void SetDateFormat(const std::string& AValue);
  /// The separator of the date format ("/" at first).
  const std::string& GetDateSeparator() const { return FDateSeparator; }
  /// The settings the server reads and writes the picker's dates with: the
  /// application's, with this format, its separator and a two-digit-year
  /// window of 2.
  rtl::TFormatSettings GetFormatSettings();
  /// A (Gregorian) date as the widget writes it in this format: every "/"
  /// stands for itself, as in the widget, whatever the separator.
  std::string WriteDate(rtl::TDateTime AValue);
  /// Reads a date text of this format as the widget writes it, else as the
  /// platform reads dates with GetFormatSettings; false when neither reads it.
  bool TryReadDate(std::string_view AText, rtl::TDateTime& ADate);
  void SetDefaultDate(const std::string& AValue) { SetStringValue(jqdpoDefaultDate, AValue); }
  void SetButtonImage(const std::string& AValue);
  void SetDisplayInlineVertically(bool AValue);
  void SetDisplayInlineStretch(bool AValue);

  // --- locales ----------------------------------------------------------------------
  /// The 68 locale codes in ordinal order, the first empty.
  static const TZQStringArray& RegionalStrArray();
  /// The locale code of the current Regional value.
  std::string RegionalCode();
  /// "jquery_ui/i18n/jquery.ui.datepicker-<code>.js"; "" for no code.
  std::string RegionalJSFile();
  static std::string RegionalJSFile(TIWZQJQDatePickerOptionsRegional AValue);

  // --- row hooks: values in the widget's own form, fixed handler scripts -------------
  /// defaultDate and dateFormat are always written: the widget must not fall
  /// back to its own defaults.
  static bool DefaultDateValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool DateFormatValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// minDate / maxDate that hold a date (a number, or a text in the picker's
  /// format) go out as "new Date(y,m,d)"; anything else as it is.
  static bool MinDateValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool MaxDateValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// The picker's hidden input follows a chosen or closed calendar (and the
  /// validity when it closes); nothing for another owner.
  static std::string SelectFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string CloseFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// The disabled days, or the array the widget needs behind a server call.
  static std::string BeforeShowDayFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// A read-only INPUT opens no calendar (unless ShowPopUpOnReadOnly); with
  /// AutoMaxZPopup a calendar over a dialog takes the top z-index.
  static std::string BeforeShowFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// The setters of the changed members on `AElement`: the locale first (so
  /// that a format changed in the same callback wins over the locale's), the
  /// disabled state with its class, then the other options.
  void WriteSetters(TZQWidgetOps& AOps, const TZQPart& AElement, TIWZQResponseMemberList* AChanged);
  /// The picker writes them with its rows; another owner (the grid's date
  /// column) has the widget's setters alone.
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;

  // --- actions: the script (without ";"), and the same queued -------------------
  std::string jsHide() { return jsCall("hide"); }
  std::string jsShow() { return jsCall("show"); }
  std::string jsIsDisabled() { return jsCall("isDisabled"); }
  std::string jsGetDate() { return jsCall("getDate"); }
  /// "<element>.datepicker("setDate",<text as a string literal>)".
  std::string jsSetDate(std::string_view ADate);
  void Hide() { Call("hide"); }
  void Show() { Call("show"); }
  void SetDate(std::string_view ADate);
  /// The owning picker; rtl::EInvalidCast when the owner is another class.
  TIWZQJQCustomDatePicker* GetDatePicker() const;

 private:
  /// The picker-specific part of onSelect and onClose ("" for another owner).
  std::string PickerFixedScript(bool AOnClose);
  /// minDate / maxDate as a date, when the value is one.
  static bool DateLimitValue(TIWZQJSon* AOptions, int AMember, const char* AName, const ISuperObject& AJson);
  std::string FDateSeparator = "/";
};

/// The picker's DOM events.
class TIWZQJQDatePickerEvents : public TIWZQJQEvents {
  RTL_DECLARE_CLASS(TIWZQJQDatePickerEvents, TIWZQJQEvents)

 public:
  using TIWZQJQEvents::TIWZQJQEvents;
};

/// The picker's validation: leaving the INPUT for its calendar does not
/// validate.
class TIWZQJQDatePickerValidateOptions : public TIWZQJQValidateOptions {
  RTL_DECLARE_CLASS(TIWZQJQDatePickerValidateOptions, TIWZQJQValidateOptions)

 public:
  using TIWZQJQValidateOptions::TIWZQJQValidateOptions;
  std::string GetFixedScriptOnFocusout() override;
};

/// The date picker's behaviour; TIWZQJQDatePicker publishes it.
class TIWZQJQCustomDatePicker : public TIWZQJQContainer,
                                public IIWZQWidgetWriter,
                                public IIWZQJQGridControl,
                                public IIWZQJQValidate,
                                public IIWZQJSContainerDsn {
  RTL_DECLARE_CLASS(TIWZQJQCustomDatePicker, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomDatePicker(rtl::TComponent* AOwner);
  ~TIWZQJQCustomDatePicker() override;

  // --- option objects (created on first read; setters copy) ---------------------------
  TIWZQJQDatePickerOptions* GetJQDatePickerOptions() { return FOptions.Get(this, "JQDatePickerOptions"); }
  void SetJQDatePickerOptions(TIWZQJQDatePickerOptions* AValue) { GetJQDatePickerOptions()->Assign(AValue); }
  TIWZQJQDatePickerValidateOptions* GetJQValidateOptions() { return FValidate.Get(this, "JQValidateOptions"); }
  void SetJQValidateOptions(TIWZQJQDatePickerValidateOptions* AValue) { GetJQValidateOptions()->Assign(AValue); }
  TIWZQJQInputMaskOptions* GetJQMaskOptions() { return FMask.Get(this, "JQMaskOptions"); }
  void SetJQMaskOptions(TIWZQJQInputMaskOptions* AValue) { GetJQMaskOptions()->Assign(AValue); }
  TIWZQJQInputWatermarkOptions* GetJQWatermarkOptions();
  void SetJQWatermarkOptions(TIWZQJQInputWatermarkOptions* AValue) { GetJQWatermarkOptions()->Assign(AValue); }
  TIWZQStyle* GetInputStyle();
  void SetInputStyle(TIWZQStyle* AValue);
  bool ValidateEnabled() const;
  bool MaskEnabled() const;
  bool WatermarkEnabled() const;

  // --- properties ---------------------------------------------------------------------
  rtl::TDateTime GetDate() const { return FDate; }
  /// Stores the date and its text (solar for the Persian locale); during a
  /// callback the INPUT's value follows, changed or not.
  void SetDate(rtl::TDateTime AValue);
  /// The date's text again (a new format or locale); during a callback the
  /// INPUT's value follows.
  virtual void RefreshDateText();
  const std::string& GetCaption() const { return FCaption; }
  /// During a callback the label's text follows (as text, never markup).
  void SetCaption(const std::string& AValue);
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AValue);
  char GetHotKey() const { return FHotKey; }
  void SetHotKey(char AValue) { FHotKey = AValue; }
  const std::string& GetContainerCss() const { return FContainerCss; }
  void SetContainerCss(const std::string& AValue) { FContainerCss = AValue; }
  /// Not the option "disabled".
  bool GetEnabled() const override;
  void SetEnabled(bool AValue) override;
  /// The region's set less Enabled: the widget's "disabled" carries it.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;

  // --- operations ---------------------------------------------------------------------
  /// "ZQSetHiddenInputVal("<name>", <expression>);"; an empty expression is
  /// the element's value.
  std::string jsUpdateHidden(const std::string& AName, const std::string& AValueExpr);
  /// The text of the INPUT's value attribute: the option defaultDate.
  virtual std::string RenderInputValue();
  /// Whether the start-up script creates the widget.
  virtual bool GetDoDatePickerInitScript() { return true; }
  /// The date text of a date: "" for 0, solar for the Persian locale, else
  /// in the picker's format settings.
  std::string DateText(rtl::TDateTime AValue);
  /// Reads a posted text as the picker does (a solar text in the Persian
  /// locale): 0 for the empty text; EConvertError for any other text that is
  /// no date ("'<text>' is not a valid date", or the solar message).
  rtl::TDateTime ParsePostedText(const std::string& AText);
  /// The clock of the two-digit years (tests set it; null: the system's).
  static void SetClock(std::function<rtl::TDateTime()> AClock);
  /// Shows the linked field's value (null: no field, or a null value).
  virtual void ShowFieldValue(db::TField* AField);
  /// The value written into the linked field (0 clears it).
  virtual rtl::TDateTime LinkedValue() const { return FDate; }
  void DoStartEditing();
  bool StartEditingCondition();
  TIWZQFieldDataLink* GetFieldDataLink();

  // --- interfaces ---------------------------------------------------------------------
  std::string GetCustomValueScript(const std::string& /*AValue*/) override { return GetDefaultCustomValueScript(); }
  std::string jsSetFocus() override { return TIWZQJQContainer::jsSetFocus(); }
  std::string jsBeforeDetach(bool /*ACancel*/, const std::string& /*AValue*/) override { return {}; }
  std::string jsAfterAttach() override { return {}; }
  std::string InputHTMLName() override { return GetJQHTMLName(); }

  // --- overrides ----------------------------------------------------------------------
  std::string GetJQHTMLName() override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderCSSClass(iw::TIWCompContext& AContext) override;
  /// The design view: the input without its caption (or the inline DIV) in
  /// a region with the region's classes.
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  bool RenderAsyncSize() override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override;
  /// The first render (the widget, its validation, mask, watermark and
  /// bindings) or a callback's changes: the changed options, then the rows
  /// of the INPUT and its label (Date, ReadOnly, Caption), each once.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// Puts ButtonCss on the calendar's button, when it has one.
  void WriteButtonCss(TZQWidgetOps& AOps);
  std::string GetPluginDestroyJs() override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void ResetJSonProps() override;
  const rtl::TClassInfo* GetJQEventsClass() override;
  const rtl::TClassInfo* GetDataLinkClass() override;
  void DataLinkActiveChange() override;
  void DataLinkEditingChange() override;
  void DataLinkDataChange() override;
  void DataLinkUpdateData() override;
  void Dispose() override;
  std::string GetDocumentationLink() override;

 protected:
  /// Checks the disabled days read from a form file in the date format read
  /// with them.
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  /// Creates the widget (when GetDoDatePickerInitScript): its options with
  /// the locale's texts under them.
  virtual void WriteCreate(TZQWidgetOps& AOps);
  /// What follows the widget's creation: validation, mask, watermark, the
  /// trigger button's class and the change handler.
  void InternalScript(TZQWidgetOps& AOps);
  /// The old Internet Explorer's "Today" fix.
  std::string AfterInitScript();
  /// The rows of the INPUT and its label: a change during a callback is
  /// sent once, with its last value.
  enum TPickerRow { prDate, prReadOnly, prCaption };
  /// The browser shows a row again (during a callback).
  void RowChanged(TPickerRow ARow);

 private:
  /// ContainerCss, and the inline calendar's layout classes.
  std::string RegionClass();
  std::string InputStyleText();

  TZQOptionSlot<TIWZQJQDatePickerOptions> FOptions;
  TZQOptionSlot<TIWZQJQDatePickerValidateOptions> FValidate;
  TZQOptionSlot<TIWZQJQInputMaskOptions> FMask;
  std::unique_ptr<TIWZQJQInputWatermarkOptions> FWatermark;
  std::unique_ptr<TIWZQStyle> FInputStyle;
  rtl::TDateTime FDate = 0;
  std::string FCaption;
  std::string FContainerCss;
  char FHotKey = 0;
  bool FReadOnly = false;
  bool FStartEditingRegistered = false;
  TZQChangeSet FChanges;
};

/// The published date picker.
class TIWZQJQDatePicker : public TIWZQJQCustomDatePicker {
  RTL_DECLARE_CLASS(TIWZQJQDatePicker, TIWZQJQCustomDatePicker)

 public:
  using TIWZQJQCustomDatePicker::TIWZQJQCustomDatePicker;
};

}  // namespace zq
