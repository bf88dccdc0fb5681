/*
 * Shows a jQuery UI date picker for a server-side date and reads the user's choice back from the
 * posted page. The component keeps the date as a number, while its options object holds the
 * format, locale and limits and turns dates into text and back. A first render writes the label
 * and INPUT (or a bare DIV for an inline calendar) and the script that starts the widget; later
 * changes are marked as rows or option members and written as setters. Browser text returns
 * through SetValueByName and TZQPickerDateParser to SetDate. Dates are whole days, and 0 stands
 * for no date throughout.
 */
#include "components/inputs/IWZQJQDatePicker.h"

#include <cmath>
#include <mutex>

#include "components/inputs/IWZQJQInputSupport.h"
#include "components/inputs/IWZQJQSlrDateUtils.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonConvert.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// The order matters: DatePickerEffectNames walks this list by index and builds the widget's names
// from it.
const std::array<std::string_view, 10> IWZQJQDatePickerEffectsStr = {
    "Show", "Explode", "Fade", "Blind", "Bounce", "Clip", "Drop", "Fold", "Slide", ""};

// RegionalCode and RegionalJSFile index this list with the numeric value of
// TIWZQJQDatePickerOptionsRegional, so its order has to follow that enum. An empty code means
// there is no locale file to load and no locale to merge.
const std::array<std::string_view, kDatePickerRegionalCount> OptionsRegionalValue = {
    "",      "af",    "sq",    "ar-DZ", "ar",    "hy",    "az", "eu", "bs", "bg", "ca", "zh-HK", "zh-CN", "zh-TW",
    "hr",    "cs",    "da",    "nl-BE", "nl",    "en-AU", "en-NZ", "en-GB", "eo", "et", "fo", "fa", "fi", "fr",
    "fr-CH", "gl",    "de",    "el",    "he",    "hi",    "hu", "is", "id", "it", "ja", "kk", "km", "ko",
    "lv",    "lt",    "lb",    "mk",    "ml",    "ms",    "no", "pl", "pt", "pt-BR", "rm", "ro", "ru", "sr",
    "sk",    "sl",    "es",    "sv",    "ta",    "th",    "tj", "tr", "uk", "vi", "cy-GB", "ge"};

// Runs parallel to OptionsRegionalValue, position by position: "af" stands second in both, while
// the third place pairs "sq" with an empty text. A locale inserted in one list must be inserted at
// the same place in the other, or every later pair shifts.
const std::array<std::string_view, kDatePickerRegionalCount> OptionsRegionalTimeValue = {
    "",   "af", "",   "",   "",   "",   "",   "eu", "",   "bg", "ca", "",   "zh-CN", "zh-TW", "hr", "cs", "da",
    "",   "nl", "",   "",   "",   "",   "et", "",   "",   "fi", "fr", "",   "gl",    "de",    "el", "he", "",
    "hu", "",   "id", "it", "ja", "",   "",   "ko", "",   "lt", "",   "",   "",   "",      "no",    "pl", "pt",
    "pt-BR", "", "ro", "ru", "", "sk", "", "es", "sv", "", "th", "", "tr", "uk", "vi", "", ""};

// Callers get a reference to one shared copy, so later changes to rtl::FormatSettings do not reach
// the pickers. GetFormatSettings copies it before adjusting it.
const rtl::TFormatSettings& ZQDatePickerFormatSettings() {
  // Taken once (thread-safely) from the settings the application fixed at start.
  static const rtl::TFormatSettings settings = rtl::FormatSettings;
  return settings;
}

TZQStringArray DatePickerEffectNames() {
  TZQStringArray names;
  // The first entry gives an empty name instead of "show"; the others are lower-cased, so
  // "Explode" becomes "explode".
  for (std::size_t i = 0; i < IWZQJQDatePickerEffectsStr.size(); ++i)
    names.push_back(i == 0 ? std::string() : rtl::LowerCase(std::string(IWZQJQDatePickerEffectsStr[i])));
  return names;
}

// ===========================================================================
// TIWZQJQDatePickerDisabledDays
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDatePickerDisabledDays, "IWZQJQDatePicker") {
  ZQ_OPTION_PUBLISH_IN(c, TIWZQJQDatePickerDisabledDays, ZQ_DATEPICKER_DISABLED_DAYS);
}

void TIWZQJQDatePickerDisabledDays::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DATEPICKER_DISABLED_DAYS);
}

// From here on, a change of the day list runs ValidateDays. The handler is set after the inherited
// step, and ValidateDays takes it off while it deletes entries.
void TIWZQJQDatePickerDisabledDays::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  GetDays()->SetOnChange(rtl::TNotifyEvent(this, &TIWZQJQDatePickerDisabledDays::ValidateDays));
}

// The day list needs its options object to know the date format, so an owner of another type
// raises instead of returning null.
TIWZQJQDatePickerOptions* TIWZQJQDatePickerDisabledDays::GetDatePickerOptions() const {
  auto* o = rtl::CachedCast<TIWZQJQDatePickerOptions>(GetOwnerObj());
  if (!o) throw rtl::EInvalidCast("Invalid class typecast");
  return o;
}

// BeforeShowDayFixedScript writes the day check when one of these three settings is in use.
bool TIWZQJQDatePickerDisabledDays::GetHasDisabledDays() {
  return GetDays()->GetCount() > 0 || GetNoWeekend() || GetDisableUntilCurrentDate();
}

// Fixes the day-month-year form in which GetDaysArray hands days to the script, whatever format
// the picker shows. Fields not set here keep the caller's values.
void TIWZQJQDatePickerDisabledDays::GetJSFormatSettings(rtl::TFormatSettings& AFormatSettings) {
  AFormatSettings.ShortDateFormat = "dd-mm-yyyy";
  AFormatSettings.LongDateFormat = "dd-mm-yyyy";
  AFormatSettings.DateSeparator = '-';
}

// Builds a script array literal from the listed days: each text is read in the picker's format and
// written again as dd-mm-yyyy. With the format mm/dd/yyyy, the entry 03/05/2024 gives
// ['05-03-2024']; an empty list gives [].
std::string TIWZQJQDatePickerDisabledDays::GetDaysArray() {
  const rtl::TFormatSettings fs = GetDatePickerOptions()->GetFormatSettings();
  rtl::TFormatSettings js = fs;
  GetJSFormatSettings(js);
  TIWZQJSonSimpleArray* days = GetDays();
  std::string out = "[";
  for (int i = 0; i < days->GetCount(); ++i) {
    if (i > 0) out += ",";
    rtl::TDateTime day = 0;
    // TryReadDate has already tried both ways of reading, so StrToDate serves here to raise the
    // conversion error for an unreadable entry rather than write day 0 into the script.
    if (!GetDatePickerOptions()->TryReadDate(days->Get(i), day)) day = rtl::StrToDate(days->Get(i), fs);
    out += rtl::QuotedStr(rtl::DateToStr(day, js));
  }
  return out + "]";
}

// Removes entries that do not read as dates in the current format, then reports them together in
// one exception. The good entries stay in the list when it raises, so a caller that catches the
// error continues with the cleaned list.
void TIWZQJQDatePickerDisabledDays::ValidateDays(rtl::TObject* /*Sender*/) {
  // A form file may list the days before the format they are written in:
  // the component checks them once it is read.
  if (auto* owner = OwnerOf<rtl::TComponent>(); owner && owner->IsLoading()) return;
  TIWZQJSonSimpleArray* days = GetDays();
  TIWZQJQDatePickerOptions* options = GetDatePickerOptions();
  std::string message;
  {
    // Delete would otherwise fire the change handler and enter this method again in the middle of
    // the loop.
    const rtl::TNotifyEvent handler = days->GetOnChange();
    days->SetOnChange(nullptr);
    // A destructor puts the handler back, so it is restored even if reading or deleting raises.
    // The enclosing block ends before the final throw, so the list is watched again by then.
    struct TReattach {
      TIWZQJSonSimpleArray* List;
      rtl::TNotifyEvent Handler;
      ~TReattach() { List->SetOnChange(Handler); }
    } reattach{days, handler};
    // Runs from the end so that a deletion does not shift the entries still to be checked. The
    // messages therefore name the removed entries in reverse list order.
    for (int i = days->GetCount() - 1; i >= 0; --i) {
      rtl::TDateTime d = 0;
      const std::string entry = days->Get(i);
      if (options->TryReadDate(entry, d)) continue;
      days->Delete(i);
      if (!message.empty()) message += "\r\n";
      message += "Invalid date: \"" + entry + "\" was removed.";
    }
  }
  if (!message.empty()) throw EIWZQJQuery(message);
}

// ===========================================================================
// TIWZQJQDatePickerOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDatePickerOptions, "IWZQJQDatePicker") {
  using T = TIWZQJQDatePickerOptions;
  ZQ_OPTION_PUBLISH_IN(c, T, ZQ_DATEPICKER_OPTIONS);
  // Published in the platform's notation, while the member behind the same index holds the
  // widget's notation; the getter and setter convert between them. The value is written to a form
  // file when it differs from "mm/dd/yy".
  c.Prop("DateFormat", &T::GetDateFormat, &T::SetDateFormat)
      .Index(T::jqdpoDateFormat)
      .Stored([](T* o) { return o->GetDateFormat() != "mm/dd/yy"; });
  c.Prop("DefaultDate", &T::GetDefaultDate).Index(T::jqdpoDefaultDate);
}

TIWZQJQDatePickerOptions::TIWZQJQDatePickerOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJQWidgetOptions(AOwner, APropName) {}

void TIWZQJQDatePickerOptions::AddMembers() {
  TIWZQJQWidgetOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DATEPICKER_OPTIONS);
}

// ---------------------------------------------------------------------------
// The date format
// ---------------------------------------------------------------------------

std::string TIWZQJQDatePickerOptions::GetDateFormat() { return JSToDelphiDate(GetJSDateFormat()); }

// Takes a format in the platform's notation, stores it in the widget's and keeps the separator
// found during the conversion for GetFormatSettings. Both are stored before the shown date is
// written again, since RefreshDateText depends on them.
void TIWZQJQDatePickerOptions::SetDateFormat(const std::string& AValue) {
  std::string separator;
  const std::string js = DelphiToJSDate(AValue, separator);
  FDateSeparator = separator;
  SetStringValue(jqdpoDateFormat, js);
  // The listed days were written in the old format (a form file being
  // read writes them in the format it holds).
  auto* owner = OwnerOf<rtl::TComponent>();
  // An owner that is still loading keeps its list; Loaded checks those days afterwards. At other
  // times the list is emptied, because a text such as 03/04/2024 could read as another day under
  // the new format.
  if (!(owner && owner->IsLoading())) {
    TIWZQJSonSimpleArray* days = GetDisabledDays()->GetDays();
    if (days->GetCount() > 0) days->Clear();
  }
  // The shown date follows the new format.
  if (TIWZQJQCustomDatePicker* picker = OwnerOf<TIWZQJQCustomDatePicker>()) picker->RefreshDateText();
}

// Returns a fresh copy on each call, so callers such as WriteDate can alter it without touching
// the shared settings. Long and short date formats are the same here.
rtl::TFormatSettings TIWZQJQDatePickerOptions::GetFormatSettings() {
  rtl::TFormatSettings fs = ZQDatePickerFormatSettings();
  fs.ShortDateFormat = GetDateFormat();
  fs.LongDateFormat = fs.ShortDateFormat;
  // A separator of more than one byte cannot be a platform separator.
  fs.DateSeparator = FDateSeparator.size() == 1 ? FDateSeparator[0] : '\0';
  // TZQPickerDateParser places a two-digit year at most two years after the current one; a later
  // result moves back a century.
  fs.TwoDigitYearCenturyWindow = 2;
  return fs;
}

namespace {
// Declared early for TryReadDate; the body stands with the clock further down, in the same unnamed
// namespace.
rtl::TDateTime PickerNow();
}  // namespace

// With the format dd/mm-yyyy, 5 March 2024 is written as 05/03-2024. If the remembered separator
// were '-', the platform would write 05-03-2024, which the parser refuses because it expects the
// "/" literally.
std::string TIWZQJQDatePickerOptions::WriteDate(rtl::TDateTime AValue) {
  rtl::TFormatSettings fs = GetFormatSettings();
  // The platform writes "/" as the separator, the widget the "/" itself: in
  // a format that mixes "/" with another separator only the widget's text
  // reads back.
  fs.DateSeparator = '/';
  return rtl::DateToStr(AValue, fs);
}

// Tries the strict parser with the picker's format first, then the platform's own reading, which
// may accept looser text. ADate is assigned on success alone, and any time of day is cut off.
bool TIWZQJQDatePickerOptions::TryReadDate(std::string_view AText, rtl::TDateTime& ADate) {
  const rtl::TFormatSettings fs = GetFormatSettings();
  TZQPickerDateParser parser;
  parser.Now = PickerNow();
  rtl::TDateTime date = 0;
  if (!parser.TryParse(AText, GetDateFormat(), fs, date) && !rtl::TryStrToDate(AText, date, fs)) return false;
  ADate = std::floor(date);
  return true;
}

void TIWZQJQDatePickerOptions::SetButtonImage(const std::string& AValue) {
  // An empty name stays empty, so that clearing the image does not produce a link to nothing.
  SetStringValue(jqdpoButtonImage, AValue.empty() ? AValue : ZQGetLink("", AValue, IsDesigning(), false));
}

// Vertical layout applies to an inline calendar, so switching it on switches inline display on
// too. Switching it off leaves DisplayInline as it is.
void TIWZQJQDatePickerOptions::SetDisplayInlineVertically(bool AValue) {
  SetBooleanValue(jqdpoDisplayInlineVertically, AValue);
  if (AValue) SetDisplayInline(true);
}

// Follows the same one-way rule as the vertical setting: true forces inline display, false does
// not undo it.
void TIWZQJQDatePickerOptions::SetDisplayInlineStretch(bool AValue) {
  SetBooleanValue(jqdpoDisplayInlineStretch, AValue);
  if (AValue) SetDisplayInline(true);
}

// ---------------------------------------------------------------------------
// Locales
// ---------------------------------------------------------------------------

const TZQStringArray& TIWZQJQDatePickerOptions::RegionalStrArray() {
  // Built once on first use from OptionsRegionalValue, so a position in the array equals the enum
  // value of that locale.
  static const TZQStringArray codes(OptionsRegionalValue.begin(), OptionsRegionalValue.end());
  return codes;
}

std::string TIWZQJQDatePickerOptions::RegionalCode() {
  return std::string(OptionsRegionalValue[static_cast<std::size_t>(GetRegional())]);
}

// The code "de" gives jquery_ui/i18n/jquery.ui.datepicker-de.js. An empty code gives an empty
// name, which GetScriptLinks leaves out of the page.
std::string TIWZQJQDatePickerOptions::RegionalJSFile(TIWZQJQDatePickerOptionsRegional AValue) {
  const std::string_view code = OptionsRegionalValue[static_cast<std::size_t>(AValue)];
  return code.empty() ? std::string() : "jquery_ui/i18n/jquery.ui.datepicker-" + std::string(code) + ".js";
}

std::string TIWZQJQDatePickerOptions::RegionalJSFile() { return RegionalJSFile(GetRegional()); }

// ---------------------------------------------------------------------------
// Row hooks
// ---------------------------------------------------------------------------

void ZQPickerOptionsScript(TZQWidgetOps& AOps, const std::string& AVar, const std::string& ALiteral,
                           std::initializer_list<std::pair<std::string_view, std::string>> ALocales) {
  // The variable is declared with the picker's own options first and then merged with each locale,
  // so the order of these statements is fixed.
  AOps.Splice("var " + AVar + " = " + ALiteral + ";");
  // In jQuery's extend the later arguments win, so an option set on the picker overrides the same
  // option of its locale. With several locales an earlier one beats a later one, because it is
  // already part of the variable when the next is merged. Empty codes are skipped.
  for (const auto& [widget, code] : ALocales)
    if (!code.empty())
      AOps.Splice(TZQScriptWriter(AVar)
                   .Code(" = ")
                   .Code(ZQJQuery)
                   .Code(".extend({},")
                   .Code(ZQJQuery)
                   .Code(".")
                   .Code(widget)
                   .Code(".regional[")
                   .Str(code)
                   .Code("],")
                   .Code(AVar)
                   .Code(");")
                   .Take());
}

// Script for a handler in which "this" is the element and "inst" the widget's instance. It sets
// useMaxZ when the element sits inside a jQuery UI dialog, so that the popup is stacked above that
// dialog.
std::string ZQPopupMaxZScript() {
  return TZQScriptWriter("var $dlg = ")
      .Code(TZQPart::Of("this").Closest(".ui-dialog").Code())
      .Code(";")
      .Break()
      .Code("inst.useMaxZ = ($dlg.length > 0);")
      .Break()
      .Take();
}

// Writes the date text kept by SetDate and RefreshDateText. The result is true even for an empty
// text.
bool TIWZQJQDatePickerOptions::DefaultDateValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // Without an object the writer only counts what would be written.
  if (AJson && AJson->GetDataType() == stObject)
    AJson->PutS("defaultDate", static_cast<TIWZQJQDatePickerOptions*>(AOptions)->GetDefaultDate());
  return true;
}

// Writes the widget's notation held in the member, not the converted form that GetDateFormat
// publishes.
bool TIWZQJQDatePickerOptions::DateFormatValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  if (AJson && AJson->GetDataType() == stObject)
    AJson->PutS("dateFormat", static_cast<TIWZQJQDatePickerOptions*>(AOptions)->GetJSDateFormat());
  return true;
}

// Shared by the minimum and maximum date. A floating-point value is taken as a date, and a text is
// read in the picker's format; for anything else the result is false and AJson stays untouched.
bool TIWZQJQDatePickerOptions::DateLimitValue(TIWZQJSon* AOptions, int AMember, const char* AName,
                                              const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQDatePickerOptions*>(AOptions);
  const rtl::Variant value = AMember == jqdpoMinDate ? o->GetMinDate() : o->GetMaxDate();
  rtl::TDateTime date = 0;
  if (value.IsFloat())
    date = value.AsDouble();
  else if (!(value.IsStr() && o->TryReadDate(value.AsString(), date)))
    return false;
  if (AJson && AJson->GetDataType() == stObject) {
    rtl::Word y = 0, m = 0, d = 0;
    // JavaScript counts months from 0, hence the month less one: 5 March 2024 becomes new
    // Date(2024,2,5).
    rtl::DecodeDate(date, y, m, d);
    AJson->PutO(AName, ISuperObject(new TSuperObject("new Date(" + std::to_string(y) + "," + std::to_string(m - 1) +
                                                         "," + std::to_string(d) + ")",
                                                     true)));
  }
  return true;
}

bool TIWZQJQDatePickerOptions::MinDateValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return DateLimitValue(AOptions, jqdpoMinDate, "minDate", AJson);
}

bool TIWZQJQDatePickerOptions::MaxDateValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return DateLimitValue(AOptions, jqdpoMaxDate, "maxDate", AJson);
}

// Picks the script for the moment a day is chosen. ABefore becomes true exactly when there is
// script to place.
std::string TIWZQJQDatePickerOptions::SelectFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  std::string s = static_cast<TIWZQJQDatePickerOptions*>(AOptions)->PickerFixedScript(false);
  ABefore = !s.empty();
  return s;
}

// Counterpart of SelectFixedScript for closing the calendar; for an inline calendar the script is
// empty and ABefore is false.
std::string TIWZQJQDatePickerOptions::CloseFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  std::string s = static_cast<TIWZQJQDatePickerOptions*>(AOptions)->PickerFixedScript(true);
  ABefore = !s.empty();
  return s;
}

// Builds the answer the widget wants for each day it draws: an array whose first item says whether
// the day can be chosen. Disabled days take precedence, then a plain "selectable" answer for an
// assigned server event, and with neither there is no script.
std::string TIWZQJQDatePickerOptions::BeforeShowDayFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  auto* o = static_cast<TIWZQJQDatePickerOptions*>(AOptions);
  TIWZQJQDatePickerDisabledDays* dd = o->GetDisabledDays();
  if (dd->GetHasDisabledDays()) {
    const std::string check = TZQScriptWriter("ZQCheckDisabledDays(date,")
                                  .Code(dd->GetDaysArray())
                                  .Code(dd->GetDisableUntilCurrentDate() ? ",true)" : ",false)")
                                  .Take();
    // The weekend test comes first and its refusal is returned as it stands; the other days go on
    // to the list check. With NoWeekend alone the list is empty, so weekdays go through
    // ZQCheckDisabledDays(date,[],false).
    if (dd->GetNoWeekend())
      return TZQScriptWriter("var noWeekend = ")
          .Code(ZQJQuery)
          .Code(".datepicker.noWeekends(date);")
          .Break()
          .Code("return noWeekend[0] ? " + check + " : noWeekend;")
          .Take();
    return "return " + check + ";";
  }
  // The widget needs the array that the generated server call does not return.
  if (o->GetOnBeforeShowDay()->GetOnEvent().Assigned()) return "return [true,\"\"];";
  return {};
}

// The widget does not open its popup when this handler returns false. An editable INPUT opens it,
// and a read-only one does so when ShowPopUpOnReadOnly is set.
std::string TIWZQJQDatePickerOptions::BeforeShowFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  auto* o = static_cast<TIWZQJQDatePickerOptions*>(AOptions);
  // Has to come before the return statement, which ends the handler.
  std::string s = o->GetAutoMaxZPopup() ? ZQPopupMaxZScript() : std::string();
  return TZQScriptWriter(s)
      .Code("return ((!input.readOnly) || ")
      .Code(o->GetShowPopUpOnReadOnly() ? "true" : "false")
      .Code(");")
      .Break()
      .Take();
}

namespace {

/// The writer of the element that shows the options' calendar: the picker
/// that owns them writes their changes with its rows; an owner that starts
/// the calendar itself (the grid's date column) has the widget's setters
/// alone, on its element.
class TPickerElementWriter final : public IIWZQWidgetWriter {
 public:
  explicit TPickerElementWriter(TIWZQJQDatePickerOptions* AOptions) : FOptions(AOptions) {}
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override {
    // Going through the picker also writes its pending rows and restores the button class, which
    // WriteSetters alone would not do.
    if (TIWZQJQCustomDatePicker* picker = FOptions->OwnerOf<TIWZQJQCustomDatePicker>())
      return picker->WriteWidgetScript(AScript, AChanged);
    // A null list asks for the first render, and such an owner writes that itself.
    if (!AChanged) return;
    TZQWidgetOps ops(AScript);
    FOptions->WriteSetters(ops, TZQPart::Expr(FOptions->GetWidgetElement()), AChanged);
  }

 private:
  TIWZQJQDatePickerOptions* FOptions;
};

}  // namespace

// The writer lives for this one call and holds no state beyond the options pointer.
void TIWZQJQDatePickerOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  TPickerElementWriter(this).WriteWidgetScript(AScript, AMembers);
}

// Writes the changed members as option calls on AElement. Members dealt with separately come
// first, and the general Options call takes what is still in AChanged.
void TIWZQJQDatePickerOptions::WriteSetters(TZQWidgetOps& AOps, const TZQPart& AElement,
                                            TIWZQResponseMemberList* AChanged) {
  // A locale is a whole object of options in the browser, not a single value. It is sent before
  // the others so that options changed in the same response override the locale's, and it is then
  // removed from AChanged so that Options does not write it a second time.
  if (TZQJSonMember* m = GetMemberList()->GetItem(jqdpoRegional); AChanged->GetItemByMember(m)) {
    const std::string regional =
        TZQScriptWriter(ZQJQuery).Code(".datepicker.regional[").Str(RegionalCode()).Code("]").Take();
    AOps.At(AElement).Call(GetWidgetName(), "option", {TZQValue::Code(regional)});
    AChanged->Remove(m);
  }
  ZQWriteDisabledSwitch(AOps, AElement, GetWidgetName(), GetDisabled(), GetMemberList()->GetItem(jqdpoDisabled),
                        AChanged);
  AOps.Options(AElement, GetWidgetName(), this, AChanged);
}

TIWZQJQCustomDatePicker* TIWZQJQDatePickerOptions::GetDatePicker() const {
  return RequireOwner<TIWZQJQCustomDatePicker>();
}

// Script run when a day is chosen (false) or the calendar closes (true). It copies the shown date
// into the hidden input that is posted. Options without a picker as their owner get no script.
std::string TIWZQJQDatePickerOptions::PickerFixedScript(bool AOnClose) {
  TIWZQJQCustomDatePicker* picker = OwnerOf<TIWZQJQCustomDatePicker>();
  if (!picker) return {};
  std::string s;
  // An inline calendar has no INPUT to read, so the widget's dateText argument goes to the name
  // ending in _DAT, and there is no closing to handle. A popup copies the text of its INPUT under
  // the name ending in _JQ.
  if (GetDisplayInline()) {
    if (AOnClose) return {};
    s = picker->jsUpdateHidden(picker->GetHTMLName() + "_DAT", "dateText");
  } else {
    s = picker->jsUpdateHidden(picker->GetJQHTMLName(), "");
  }
  // The widget does not fire change itself when a select handler is set, so the watermark would
  // miss the new text.
  if (picker->WatermarkEnabled())
    s += TZQWidgetOps::Text([](TZQWidgetOps& ops) { ops.At(TZQPart::Of("this")).Method("change"); });
  // Validation waits for the closing and comes after the hidden value has been updated.
  if (AOnClose && picker->ValidateEnabled()) s += picker->GetJQValidateOptions()->ValFormAndUpdateHiddenInput(false);
  return s;
}

std::string TIWZQJQDatePickerOptions::jsSetDate(std::string_view ADate) {
  return jsCall("setDate", {TZQValue::Str(ADate)});
}

// Moves the date in the browser's widget alone; the picker's FDate stays as it was.
// TIWZQJQCustomDatePicker::SetDate changes both.
void TIWZQJQDatePickerOptions::SetDate(std::string_view ADate) { Send(jsSetDate(ADate)); }

// ===========================================================================
// The date-text parser
// ===========================================================================

namespace {

// Setting bit 0x20 folds ASCII capitals to small letters, so D and d are treated alike. No other
// character lands on d, m or y this way.
bool IsTokenLetter(char ACh) {
  const char c = static_cast<char>(ACh | 0x20);
  return c == 'd' || c == 'm' || c == 'y';
}

/// The format cut into tokens: a run of the same d, m or y letter, or a
/// literal up to the next such letter.
std::vector<std::string_view> DateTokens(std::string_view AFormat) {
  // The format dd/mm/yyyy gives "dd", "/", "mm", "/", "yyyy". A run has to keep the same case, so
  // "Dd" gives two tokens. The pieces are views into AFormat, whose text must outlive the result.
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < AFormat.size()) {
    std::size_t j = i + 1;
    if (IsTokenLetter(AFormat[i]))
      while (j < AFormat.size() && AFormat[j] == AFormat[i]) ++j;
    else
      while (j < AFormat.size() && !IsTokenLetter(AFormat[j])) ++j;
    out.push_back(AFormat.substr(i, j - i));
    i = j;
  }
  return out;
}

/// A number of `AMin` to `AMax` digits at `APos`, from `ALow` to `AHigh`: every
/// length is tried, the last good one wins.
bool ReadNumber(std::string_view AText, std::size_t& APos, int AMinLen, int AMaxLen, int ALow, int AHigh,
                int& AValue) {
  // With a range of 1 to 12, "07" reads as 7: the single "0" is below the range but does not stop
  // the loop. "45" reads as 4, because 45 exceeds the range, and the 5 is left for the next token.
  // On failure APos and AValue keep their values.
  int found = -1, foundLen = 0;
  for (int len = AMinLen; len <= AMaxLen; ++len) {
    if (APos + static_cast<std::size_t>(len) > AText.size()) break;
    int v = 0;
    // Stopping at the first unreadable or too large length is enough, since further digits would
    // not bring the value back into range.
    if (!rtl::TryStrToInt(std::string(AText.substr(APos, static_cast<std::size_t>(len))), v) || v > AHigh) break;
    if (v >= ALow) {
      found = v;
      foundLen = len;
    }
  }
  if (found < 0) return false;
  AValue = found;
  APos += static_cast<std::size_t>(foundLen);
  return true;
}

/// The position (1-based) of the first name matching at `APos` (blanks skipped).
template <class TNames>
int ReadName(std::string_view AText, std::size_t& APos, const TNames& ANames) {
  // Works on a copy of the position, so a failed search does not swallow the blanks. Case is
  // ignored and the first matching name wins, not the longest. The result counts from 1, which
  // leaves 0 for "not found".
  std::size_t p = APos;
  while (p < AText.size() && AText[p] == ' ') ++p;
  for (std::size_t i = 0; i < ANames.size(); ++i) {
    const std::string_view name = ANames[i];
    // An empty name would match at every position and hide the names after it.
    if (name.empty() || p + name.size() > AText.size()) continue;
    if (rtl::SameText(std::string(AText.substr(p, name.size())), std::string(name))) {
      APos = p + name.size();
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

/// A short year placed by the two-digit window around `ACurrentYear`.
int WindowedYear(int AYear, int ABase, int ACurrentYear, int AWindow) {
  // A window below 100 counts years from the current one; from 100 on it is itself the last year
  // allowed. In 2024 with a window of 2 the limit is 2026, so 26 gives 2026 and 27 gives 1927.
  int y = ABase + AYear;
  const int limit = AWindow >= 100 ? AWindow : ACurrentYear + AWindow;
  if (y > limit) y -= 100;
  return y;
}

}  // namespace

// Walks the format token by token and moves one position through the text, so the fields must come
// in the order of the format. The caller sets Now beforehand, because short years are placed
// relative to it. With Solar set, text and names are read in the solar calendar, but ADate is
// still an ordinary date number.
bool TZQPickerDateParser::TryParse(std::string_view AText, std::string_view AFormat,
                                   const rtl::TFormatSettings& AFormatSettings, rtl::TDateTime& ADate) const {
  if (AText.empty() || AFormat.empty()) return false;
  int currentYear = 0;
  if (Solar) {
    rtl::Word y = 0, m = 0, d = 0;
    // DifferenceOfMS is the offset between the two day counts: it is taken off here and added
    // again to the encoded result at the end.
    DecodeSlrDate(std::floor(Now) - DifferenceOfMS(), y, m, d);
    currentYear = y;
  } else {
    rtl::Word y = 0, m = 0, d = 0;
    rtl::DecodeDate(Now, y, m, d);
    currentYear = y;
  }
  const int window = AFormatSettings.TwoDigitYearCenturyWindow;
  // Until the year is known the longest form of the month is assumed, such as the 29-day February
  // of 2000. The exact length is checked again once the whole text has been read.
  auto monthLength = [this](int AYear, int AMonth) {
    if (Solar) return static_cast<int>((AYear > 0 ? GetSlrDayTable(static_cast<rtl::Word>(AYear))
                                                  : SlrDayTables[1])[static_cast<std::size_t>(AMonth - 1)]);
    return static_cast<int>(rtl::DaysInAMonth(static_cast<rtl::Word>(AYear > 0 ? AYear : 2000),
                                              static_cast<rtl::Word>(AMonth)));
  };
  int year = -1, month = -1, day = -1;
  std::size_t pos = 0;
  for (std::string_view token : DateTokens(AFormat)) {
    const std::string t = rtl::LowerCase(std::string(token));
    int v = 0;
    if (t == "mmmm" || t == "mmm") {
      const bool isLong = t.size() == 4;
      v = Solar ? (isLong ? ReadName(AText, pos, SlrLongMonthNames) : ReadName(AText, pos, SlrShortMonthNames))
                : (isLong ? ReadName(AText, pos, AFormatSettings.LongMonthNames)
                          : ReadName(AText, pos, AFormatSettings.ShortMonthNames));
      if (!v) return false;
      month = v;
    } else if (t == "dddd" || t == "ddd") {
      // A day name must be present and known, but its number is dropped: it is not compared with
      // the date.
      const bool isLong = t.size() == 4;
      v = Solar ? (isLong ? ReadName(AText, pos, SlrLongDayNames) : ReadName(AText, pos, SlrShortDayNames))
                : (isLong ? ReadName(AText, pos, AFormatSettings.LongDayNames)
                          : ReadName(AText, pos, AFormatSettings.ShortDayNames));
      if (!v) return false;
    } else if (t == "mm" || t == "m") {
      if (!ReadNumber(AText, pos, 1, 2, 1, 12, month)) return false;
    } else if (t == "dd" || t == "d") {
      // When the month has already been read it limits the day. For April, "31" reads as day 3 and
      // leaves a 1 that the next token or the final length check refuses. When the day comes
      // first, up to 31 is accepted.
      const int limit = month > 0 ? monthLength(year, month) : 31;
      if (!ReadNumber(AText, pos, 1, 2, 1, limit, day)) return false;
    } else if (t == "yyyy" || t == "yyyyy") {
      // The long year accepts two to four digits. A value under 100 in the ordinary calendar
      // simply gets 2000 added, so 99 means 2099; the window applies here to solar years alone.
      if (!ReadNumber(AText, pos, 2, 4, 0, 9999, year)) return false;
      if (year < 100) year = Solar ? WindowedYear(year, currentYear / 100 * 100, currentYear, window) : year + 2000;
    } else if (t == "yy") {
      // Needs exactly two digits, so 5 March 2024 in dd/mm/yy must end in "24" and "2024" leaves
      // two digits unread.
      if (!ReadNumber(AText, pos, 2, 2, 0, 99, v)) return false;
      year = WindowedYear(v, currentYear / 100 * 100, currentYear, window);
    } else if (t == "y") {
      if (!ReadNumber(AText, pos, 1, 1, 0, 9, v)) return false;
      year = WindowedYear(v, currentYear / 10 * 10, currentYear, window);
    } else {
      // Literals, and letter runs of a length not handled above, must match the text exactly,
      // including case.
      if (AText.substr(pos, token.size()) != token) return false;
      pos += token.size();
    }
  }
  // Leftover text is refused, and so is a format that lacks a day, month or year, because the
  // missing part stays at -1.
  if (pos != AText.size() || year <= 0 || month <= 0 || day <= 0) return false;
  // In the format mm/dd/yyyy, 02/29/2023 passes the day token because the year is not yet read,
  // and is refused here since that February has 28 days.
  if (day > monthLength(year, month)) return false;
  if (Solar) {
    double serial = 0;
    if (!TryEncodeSlrDate(static_cast<rtl::Word>(year), static_cast<rtl::Word>(month), static_cast<rtl::Word>(day),
                          serial))
      return false;
    ADate = serial + DifferenceOfMS();
    return true;
  }
  return rtl::TryEncodeDate(static_cast<rtl::Word>(year), static_cast<rtl::Word>(month), static_cast<rtl::Word>(day),
                            ADate);
}

// ===========================================================================
// TIWZQJQDatePickerEvents, TIWZQJQDatePickerValidateOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDatePickerEvents, "IWZQJQDatePicker") {}
RTL_DEFINE_CLASS(TIWZQJQDatePickerValidateOptions, "IWZQJQDatePicker") {}

// The added return has to stand before the inherited script; otherwise validation would run while
// the user is still picking a day.
std::string TIWZQJQDatePickerValidateOptions::GetFixedScriptOnFocusout() {
  // Leaving the INPUT for its calendar is no leaving.
  return TZQScriptWriter("if (")
      .Code(TZQPart::Of("element").Code())
      .Code(".datepicker( \"widget\" ).is(\":visible\")) { return; }")
      .Break()
      .Code(TIWZQJQValidateOptions::GetFixedScriptOnFocusout())
      .Take();
}

// ===========================================================================
// TIWZQJQCustomDatePicker
// ===========================================================================

namespace {

// A function-local static exists from its first use on, so the order in which other statics are
// built does not matter. The mutex guards the function object returned by Clock.
std::mutex& ClockLock() {
  static std::mutex m;
  return m;
}
std::function<rtl::TDateTime()>& Clock() {
  static std::function<rtl::TDateTime()> clock;
  return clock;
}
// The replacement clock runs while the lock is held. It must not call SetClock or PickerNow
// itself, because std::mutex cannot be locked twice by the same thread.
rtl::TDateTime PickerNow() {
  std::lock_guard<std::mutex> guard(ClockLock());
  return Clock() ? Clock()() : rtl::Now();
}

/// What the INPUT and its label show beside the widget's options, in the
/// order of TIWZQJQCustomDatePicker::TPickerRow.
TZQPart PickerInput(TIWZQJQCustomDatePicker* APicker) { return TZQPart::Element(APicker); }
// The label is created in GetHtmlTag under the same _LBL suffix; the two have to agree for a
// caption change to arrive.
TZQPart PickerLabel(TIWZQJQCustomDatePicker* APicker) { return TZQPart::Id(APicker->GetHTMLName() + "_LBL"); }

// WriteWidgetScript uses the number of a marked row as the index into this table, so reordering it
// without the enum would send the wrong value. Values are read when the script is written, not
// when the change is marked.
const TZQRow<TIWZQJQCustomDatePicker> kPickerRows[] = {
    // The INPUT's text: the date picker's defaultDate, the date-time picker's text.
    {"Date", TZQChannel::Method, "val", &PickerInput,
     [](TIWZQJQCustomDatePicker* p) { return TZQValue::Str(p->RenderInputValue()); }},
    {"ReadOnly", TZQChannel::Attr, "readonly", &PickerInput,
     [](TIWZQJQCustomDatePicker* p) { return TZQValue::Bool(p->GetReadOnly()); }},
    // A caption is text, never markup.
    {"Caption", TZQChannel::Method, "text", &PickerLabel,
     [](TIWZQJQCustomDatePicker* p) { return TZQValue::Str(p->GetCaption()); }},
};

}  // namespace

RTL_DEFINE_CLASS(TIWZQJQCustomDatePicker, "IWZQJQDatePicker") {}

RTL_DEFINE_CLASS(TIWZQJQDatePicker, "IWZQJQDatePicker") {
  using T = TIWZQJQDatePicker;
  c.Prop("DataLink", &T::GetFieldDataLink, [](T* e, TIWZQFieldDataLink* v) { e->GetFieldDataLink()->Assign(v); })
      .Stored(&T::GetHasDataLink);
  c.Prop("Enabled", [](T* e) { return e->GetEnabled(); }, [](T* e, bool v) { e->SetEnabled(v); }).Default(true);
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("Date", &T::GetDate, &T::SetDate).Default(0.0);
  c.Prop("JQDatePickerOptions", &T::GetJQDatePickerOptions, &T::SetJQDatePickerOptions);
  c.Prop("JQValidateOptions", &T::GetJQValidateOptions, &T::SetJQValidateOptions);
  c.Prop("JQWatermarkOptions", &T::GetJQWatermarkOptions, &T::SetJQWatermarkOptions);
  c.Prop("JQMaskOptions", &T::GetJQMaskOptions, &T::SetJQMaskOptions);
  // Compares with the default set in the constructor, so an unchanged class stays out of the form
  // file.
  c.Redeclare("Css").Stored([](T* e) { return e->GetCss() != IWZQJQControlCss; });
  c.Prop("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("HotKey", &T::GetHotKey, &T::SetHotKey).Default('\0');
  c.Prop("InputStyle", &T::GetInputStyle, &T::SetInputStyle);
  c.Prop("ContainerCss", &T::GetContainerCss, &T::SetContainerCss).Default(std::string());
}

// The empty default date lets a new picker render an empty INPUT; FDate and its text stay in step
// from here through SetDate and RefreshDateText.
TIWZQJQCustomDatePicker::TIWZQJQCustomDatePicker(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 121, 21);
  SetClip(false);
  SetCss(IWZQJQControlCss);
  GetJQDatePickerOptions()->SetDefaultDate("");
}

TIWZQJQCustomDatePicker::~TIWZQJQCustomDatePicker() {
  FOptions.Free();
  FValidate.Free();
  FMask.Free();
  FWatermark.reset();
  FInputStyle.reset();
}

// The clock is shared by all pickers of the process, not held per component. An empty function
// brings back rtl::Now.
void TIWZQJQCustomDatePicker::SetClock(std::function<rtl::TDateTime()> AClock) {
  std::lock_guard<std::mutex> guard(ClockLock());
  Clock() = std::move(AClock);
}

// Created on first access, so merely reading this property allocates the object. WatermarkEnabled
// tests the pointer directly to avoid that.
TIWZQJQInputWatermarkOptions* TIWZQJQCustomDatePicker::GetJQWatermarkOptions() {
  if (!FWatermark) FWatermark = std::make_unique<TIWZQJQInputWatermarkOptions>(this);
  return FWatermark.get();
}

TIWZQStyle* TIWZQJQCustomDatePicker::GetInputStyle() {
  if (!FInputStyle) FInputStyle = std::make_unique<TIWZQStyle>();
  return FInputStyle.get();
}

void TIWZQJQCustomDatePicker::SetInputStyle(TIWZQStyle* AValue) { GetInputStyle()->Assign(AValue); }

// Has and Peek ask without creating: a picker whose validation was not touched counts as not
// enabled. The mask and watermark tests below follow the same rule.
bool TIWZQJQCustomDatePicker::ValidateEnabled() const { return FValidate.Has() && FValidate.Peek()->GetEnable(); }
bool TIWZQJQCustomDatePicker::MaskEnabled() const { return FMask.Has() && FMask.Peek()->GetEnable(); }
bool TIWZQJQCustomDatePicker::WatermarkEnabled() const { return FWatermark && FWatermark->GetEnable(); }

// Names the INPUT or inline DIV inside the region. Related names add other suffixes to
// GetHTMLName: _LBL for the label and _DAT for the posted date of an inline calendar.
std::string TIWZQJQCustomDatePicker::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

std::string TIWZQJQCustomDatePicker::GetDocumentationLink() { return "http://api.jqueryui.com/datepicker/"; }

const rtl::TClassInfo* TIWZQJQCustomDatePicker::GetJQEventsClass() { return TIWZQJQDatePickerEvents::StaticClass(); }

// The enabled state is the opposite of the options' Disabled member, and without an options object
// the picker is enabled.
bool TIWZQJQCustomDatePicker::GetEnabled() const { return !FOptions.Has() || !FOptions.Peek()->GetDisabled(); }

void TIWZQJQCustomDatePicker::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  // Setting the member is what records the change for the widget: WriteSetters sends it as the
  // disabled switch.
  GetJQDatePickerOptions()->SetDisabled(!AValue);
}

iw::TIWAsyncCommonProperties TIWZQJQCustomDatePicker::GetAsyncCommonPropertiesToRemove() {
  // The enabled state reaches the browser as the widget's disabled option, so the general
  // mechanism must not send it as well.
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

// Makes up for the checks that ValidateDays skipped during loading. The inherited call comes
// first, because it ends the loading state that would make ValidateDays return at once.
void TIWZQJQCustomDatePicker::Loaded() {
  TIWZQJQContainer::Loaded();
  GetJQDatePickerOptions()->GetDisabledDays()->ValidateDays(this);
}

void TIWZQJQCustomDatePicker::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  // Drops the pointer to an error container that is being removed, which would otherwise dangle.
  // Has is tested first so that no validation object is created during teardown.
  if (AOperation == rtl::opRemove && FValidate.Has() && FValidate.Peek()->GetErrorContainerControl() == AComponent)
    FValidate.Peek()->SetErrorContainerControl(nullptr);
}

// ---------------------------------------------------------------------------
// Date, caption, read-only
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomDatePicker::DateText(rtl::TDateTime AValue) {
  // Zero is the mark for "no date" and gives an empty text, so the platform's day 0, 30 December
  // 1899, cannot be shown.
  if (AValue == 0) return {};
  TIWZQJQDatePickerOptions* o = GetJQDatePickerOptions();
  // The Persian locale shows the same stored number as a solar date in the same field order;
  // ParsePostedText makes the matching switch when reading.
  if (o->GetRegional() == dporFarsiPersian) return DateTimeToSlrString(o->GetDateFormat(), AValue);
  return o->WriteDate(AValue);
}

// Writes the text again after a format change; FDate itself does not change.
void TIWZQJQCustomDatePicker::RefreshDateText() {
  GetJQDatePickerOptions()->SetDefaultDate(DateText(FDate));
  RowChanged(prDate);
}

// Keeps the number and the text of the date together: the default date is what RenderInputValue
// and the first render show.
void TIWZQJQCustomDatePicker::SetDate(rtl::TDateTime AValue) {
  if (AValue != FDate) {
    FDate = AValue;
    GetJQDatePickerOptions()->SetDefaultDate(DateText(AValue));
  }
  // Also an unchanged date is sent again: the browser may show another text.
  RowChanged(prDate);
}

void TIWZQJQCustomDatePicker::SetCaption(const std::string& AValue) {
  if (AValue == FCaption) return;
  FCaption = AValue;
  DesignTimeRefresh();
  // At design time DesignTimeRefresh has already redrawn the control, and there is no running page
  // to update.
  if (!IsDesigning()) RowChanged(prCaption);
}

void TIWZQJQCustomDatePicker::SetReadOnly(bool AValue) {
  FReadOnly = AValue;
  RowChanged(prReadOnly);
}

// Only marks the row; WriteWidgetScript collects the marks later, and a first render clears them.
void TIWZQJQCustomDatePicker::RowChanged(TPickerRow ARow) {
  ZQMarkChange(this, this, FChanges, ARow);
}

// AName is written as a quoted string, while AValueExpr goes into the script as code and must be
// an expression such as dateText. When it is empty, the value of the element that runs the handler
// is used.
std::string TIWZQJQCustomDatePicker::jsUpdateHidden(const std::string& AName, const std::string& AValueExpr) {
  return TZQScriptWriter("ZQSetHiddenInputVal(")
      .Str(AName)
      .Code(", ")
      .Code(AValueExpr.empty() ? TZQPart::Of("this").Code() + ".val()" : AValueExpr)
      .Code(");")
      .Take();
}

std::string TIWZQJQCustomDatePicker::RenderInputValue() { return GetJQDatePickerOptions()->GetDefaultDate(); }

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

bool TIWZQJQCustomDatePicker::RenderAsyncSize() { return GetJQDatePickerOptions()->GetShowOn() == dposFocus; }

std::string TIWZQJQCustomDatePicker::InputStyleText() {
  std::string s;
  const bool design = IsDesigning();
  if (design)
    if (IIWZQJQWebBrowser* browser = ZQGetWebBrowser(this); browser && browser->GetDesignBrowserType() == 1)
      s += "margin-top:-1px;";
  // The designer draws the INPUT two pixels smaller each way: the default 121 by 21 becomes 119 by
  // 19.
  const int shrink = design ? 2 : 0;
  s += "padding:0px; height:" + std::to_string(GetHeight() - shrink) + "px;width:" +
       std::to_string(GetWidth() - shrink) + "px;";
  if (FInputStyle) {
    const std::string extra = FInputStyle->GetIWStyle();
    // Adds a closing semicolon when the style text lacks one, so that it remains a complete list
    // of declarations.
    if (!extra.empty()) s += extra + (extra.back() == ';' ? "" : ";");
  }
  TIWZQStyle normal;
  normal.SetIWStyle(s);
  return normal.GetIWStyle();
}

iw::TIWHTMLTagPtr TIWZQJQCustomDatePicker::GetHtmlTag(iw::TIWCompContext&) {
  TIWZQJQDatePickerOptions* o = GetJQDatePickerOptions();
  const std::string id = GetJQHTMLName();
  // The widget draws an inline calendar into this bare DIV, so label and INPUT are left out, and
  // caption, hot key and input style do not apply.
  if (o->GetDisplayInline()) {
    iw::TIWHTMLTagPtr div = iw::TIWHTMLTag::CreateTag("div");
    div->AddStringParam("id", id);
    return div;
  }
  iw::TIWHTMLTagPtr result;
  iw::TIWHTMLTag* parent = nullptr;
  // Here a tag without a name merely holds the label and the INPUT together, with no wrapper of
  // its own.
  if (ZQGetParentNoFormTag(this)) {
    result = iw::TIWHTMLTag::CreateTag("");
    parent = result.get();
  } else {
    // A DIV, not a FORM: the picker sits inside the page's form, where the
    // browser drops a nested FORM's start tag but lets its end tag close the
    // page's form, leaving every later control outside it.
    result = iw::TIWHTMLTag::CreateTag("div");
    result->AddStringParam("class", IWZQJQNoBorderCss + " " + IWZQJQElementSizeFixFormCss);
    parent = result.get();
  }
  iw::TIWHTMLTag* label = parent->AddTag("label");
  label->AddStringParam("id", GetHTMLName() + "_LBL");
  label->AddStringParam("for", id);
  label->AddText(FCaption);
  iw::TIWHTMLTag* input = parent->AddTag("input");
  if (FHotKey) input->AddStringParam("accesskey", std::string(1, FHotKey));
  std::string css = GetCss();
  css += (css.empty() ? "" : " ") + VornikInputCssClass;
  if (o->GetDisabled()) css += " ui-state-disabled";
  if (!rtl::Trim(css).empty()) input->AddStringParam("class", rtl::Trim(css));
  input->AddStringParam("type", "text");
  input->AddStringParam("id", id);
  // The browser posts the text under this name, and SetValueByName compares with the same
  // GetJQHTMLName; the two have to stay equal.
  input->AddStringParam("name", id);
  input->AddStringParam("style", InputStyleText());
  input->AddStringParam("value", RenderInputValue());
  if (const std::string tabIndex = ZQTabIndexAttr(this); !tabIndex.empty()) input->AddStringParam("tabindex", tabIndex);
  if (FReadOnly) input->AddBoolParam("readonly", true);
  RenderStyleToTag(input);
  return result;
}

// Registers the start of editing on key input when StartEditingCondition holds. The flag remembers
// it so that Dispose can take the registration back.
iw::TIWHTMLTagPtr TIWZQJQCustomDatePicker::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQContainer::RenderHTML(AContext);
  if (StartEditingCondition()) {
    ZQRegisterStartEditing(this, [this] { DoStartEditing(); }, "IsNumericKey");
    FStartEditingRegistered = true;
  }
  return result;
}

std::string TIWZQJQCustomDatePicker::RenderCSSClass(iw::TIWCompContext&) { return RegionClass(); }

iw::TIWHTMLTagPtr TIWZQJQCustomDatePicker::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  return ZQInputDesignHTML(this, AStyleSheets, RegionClass());
}

// Adds the layout classes for inline display alone. A container class "box" with vertical layout
// gives "box ui-datepicker-vertical-inline".
std::string TIWZQJQCustomDatePicker::RegionClass() {
  std::string css = FContainerCss;
  TIWZQJQDatePickerOptions* o = GetJQDatePickerOptions();
  auto add = [&css](const char* AClass) { css += (css.empty() ? "" : " ") + std::string(AClass); };
  if (o->GetDisplayInline()) {
    if (o->GetDisplayInlineVertically()) add("ui-datepicker-vertical-inline");
    if (o->GetDisplayInlineStretch()) add("ui-datepicker-inline-stretch");
  }
  return css;
}

std::string TIWZQJQCustomDatePicker::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = TIWZQJQContainer::RenderStyle(AContext);
  // An inline calendar keeps the region's width, as there is no INPUT or button to set it.
  if (GetJQDatePickerOptions()->GetDisplayInline()) return style;
  // The region takes the width of its INPUT and trigger button.
  const std::size_t at = style.find("width:");
  if (at == std::string::npos) return style;
  const std::size_t end = style.find(';', at);
  // Cuts the declaration with its semicolon: "left:5px;width:121px;top:3px;" becomes
  // "left:5px;top:3px;". Without a closing semicolon the rest of the text goes.
  return style.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
}

void TIWZQJQCustomDatePicker::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  if (MaskEnabled()) AList->Add(IWZQJQJSFileMask());
  if (WatermarkEnabled()) AList->Add(IWZQJQJSFileWaterMark());
  // The locale file defines the regional entry that WriteCreate merges and WriteSetters refers to,
  // so both depend on this link.
  if (const std::string file = GetJQDatePickerOptions()->RegionalJSFile(); !file.empty()) AList->Add(file);
  if (ValidateEnabled()) TIWZQJQValidateOptions::AddValidateJSFiles(AList);
}

// Declares the variable opt with the options, merges the locale into it and starts the widget with
// it. With no JSON object an empty literal is used, so the locale still has something to merge
// into.
void TIWZQJQCustomDatePicker::WriteCreate(TZQWidgetOps& AOps) {
  if (!GetDoDatePickerInitScript()) return;
  TIWZQJQDatePickerOptions* o = GetJQDatePickerOptions();
  ISuperObject json = o->GetJSon();
  ZQPickerOptionsScript(AOps, "opt",
                        json ? json->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()) : std::string("{}"),
                        {{o->GetWidgetName(), o->RegionalCode()}});
  AOps.At(TZQPart::Element(this)).Method(o->GetWidgetName(), {TZQValue::Code("opt")});
}

// Adds the parts around the widget. It runs after WriteCreate because the trigger button that gets
// its class here exists only once the widget has been created.
void TIWZQJQCustomDatePicker::InternalScript(TZQWidgetOps& AOps) {
  TIWZQJQDatePickerOptions* o = GetJQDatePickerOptions();
  const TZQPart self = TZQPart::Element(this);
  if (ValidateEnabled()) ZQAddValidateScript(*AOps.Script(), FValidate.Peek(), GetIDJQuery(), JSonIdent());
  if (MaskEnabled() && FMask.Peek()->GetActive()) AOps.Splice(FMask.Peek()->GetScript(self.Code()));
  if (WatermarkEnabled() && FWatermark->GetActive()) AOps.Splice(FWatermark->GetScript(self.Code()));
  WriteButtonCss(AOps);
  // Text typed into the INPUT is copied to the hidden value on change and on blur. An inline
  // calendar stores its date through PickerFixedScript instead.
  if (!o->GetDisplayInline())
    AOps.At(self).On("change blur", "function(){ " + jsUpdateHidden(GetJQHTMLName(), "") + " }");
}

std::string TIWZQJQCustomDatePicker::AfterInitScript() {
  if (IsDesigning() || !GetJQDatePickerOptions()->GetShowButtonPanel()) return {};
  iw::TIWApplication* session = GetWebApplication();
  if (!session || !BrowserIsIE(&session->GetBrowser())) return {};
  // Old Internet Explorer leaves "Today" of the button panel without effect.
  return TZQScriptWriter(TZQPart::Select("button.ui-datepicker-current").Code())
      .Code(".live(\"click\", function() {")
      .Break()
      .Code(ZQJQuery)
      .Code(".datepicker._curInst.input.datepicker(\"setDate\", new Date()).datepicker(\"hide\").blur();")
      .Break()
      .Code("});")
      .Take();
}

// The trigger button exists when the calendar opens by button or by both ways; the other settings
// have nothing to style.
void TIWZQJQCustomDatePicker::WriteButtonCss(TZQWidgetOps& AOps) {
  TIWZQJQDatePickerOptions* o = GetJQDatePickerOptions();
  const TIWZQJQDatePickerOptionsShowOn showOn = o->GetShowOn();
  if ((showOn == dposButton || showOn == dposBoth) && !o->GetButtonCss().empty())
    AOps.At(TZQPart::Id(GetHTMLName()).Find(".ui-datepicker-trigger")).AddClass(o->GetButtonCss());
}

// A null AChanged means the first render, which writes creation and surroundings in full;
// otherwise only the changed options and marked rows are written.
void TIWZQJQCustomDatePicker::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  if (!AChanged) {
    // The page shows every row as it is now.
    FChanges.Clear();
    WriteCreate(ops);
    InternalScript(ops);
    return;
  }
  // Comparing the script's line count before and after shows whether a setter was really written,
  // so the button class is not sent again for nothing.
  const int before = AScript->GetCount();
  GetJQDatePickerOptions()->WriteSetters(ops, TZQPart::Element(this), AChanged);
  // The calendar draws its button again for every option it is given,
  // without the class the button had.
  if (AScript->GetCount() > before) WriteButtonCss(ops);
  for (const TZQChangeSet::TMark& m : FChanges.Take()) ZQWriteRow(ops, kPickerRows[m.Row], this);
  ZQWriteDecorationSwitches(ops, FMask.Peek(), FWatermark.get());
}

// The order counts: the fix for the "Today" button comes last, after the widget has been created.
std::string TIWZQJQCustomDatePicker::GetRenderScript() {
  return TIWZQJQContainer::GetRenderScript() + ZQWidgetRenderScript(this) + AfterInitScript();
}

std::string TIWZQJQCustomDatePicker::GetPluginDestroyJs() {
  return TIWZQJQContainer::GetPluginDestroyJs() + GetJQDatePickerOptions()->jsCall("destroy") + ";";
}

void TIWZQJQCustomDatePicker::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  // Set after the inherited reset, which could otherwise overwrite these two starting values.
  GetJQDatePickerOptions()->SetDisplayInline(false);
  GetJQDatePickerOptions()->SetRegional(dporEnglishUK);
}

// ---------------------------------------------------------------------------
// Posted values
// ---------------------------------------------------------------------------

void TIWZQJQCustomDatePicker::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  // Both names are listed whatever the display mode; SetValueByName takes the one that belongs to
  // the current mode.
  AList->Add(GetJQHTMLName());
  AList->Add(GetHTMLName() + "_DAT");
  if (ValidateEnabled()) AList->Add(GetJQHTMLName() + "_ISVALID");
}

// Turns posted text into a date. An empty text gives 0, which clears the date. Unlike TryReadDate
// there is no second attempt with the platform's looser reading, so text that does not fit the
// picker's format is refused.
rtl::TDateTime TIWZQJQCustomDatePicker::ParsePostedText(const std::string& AText) {
  if (AText.empty()) return 0;
  TIWZQJQDatePickerOptions* o = GetJQDatePickerOptions();
  TZQPickerDateParser parser;
  parser.Now = PickerNow();
  rtl::TDateTime date = 0;
  if (o->GetRegional() == dporFarsiPersian) {
    // Read in the field order of the format the picker shows it in; a plain
    // year/month/day solar text is read too, anything else is no solar date.
    parser.Solar = true;
    if (parser.TryParse(AText, o->GetDateFormat(), o->GetFormatSettings(), date)) return std::floor(date);
    return std::floor(StrToSlrDateTime(AText) + DifferenceOfMS());
  }
  // The refusal has to leave by an exception: after a plain return the date would still be 0 and
  // pass for a cleared one.
  if (!parser.TryParse(AText, o->GetDateFormat(), o->GetFormatSettings(), date))
    ZQRefusePostedText(AText, "date");
  return std::floor(date);
}

// The name that carries the date depends on the mode: _DAT for an inline calendar, _JQ for a
// popup. Other names are offered to the validation, which picks out its own result.
void TIWZQJQCustomDatePicker::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  const bool isInline = GetJQDatePickerOptions()->GetDisplayInline();
  if ((!isInline && rtl::SameText(AName, GetJQHTMLName())) || (isInline && rtl::SameText(AName, GetHTMLName() + "_DAT"))) {
    // A text that is no date raises before anything changes: the date, and
    // a linked field, keep their values.
    SetDate(ParsePostedText(AValue));
    if (GetHasDataLink()) GetFieldDataLink()->Update();
    return;
  }
  if (ValidateEnabled()) ZQTakePostedValidity(FValidate.Peek(), GetJQHTMLName(), AName, AValue);
}

// ---------------------------------------------------------------------------
// Data link
// ---------------------------------------------------------------------------

const rtl::TClassInfo* TIWZQJQCustomDatePicker::GetDataLinkClass() { return TIWZQFieldDataLink::StaticClass(); }

TIWZQFieldDataLink* TIWZQJQCustomDatePicker::GetFieldDataLink() { return ZQFieldDataLinkOf(this); }

void TIWZQJQCustomDatePicker::ShowFieldValue(db::TField* AField) {
  // A missing field shows as no date, and the time part of a date-time field is cut off.
  SetDate(AField ? std::floor(AField->GetAsDateTime()) : 0);
}

namespace {
// The lambda keeps a bare pointer to the picker. The methods below build this object anew for each
// link event instead of storing it.
TZQLinkedInput PickerLinkedInput(TIWZQJQCustomDatePicker* APicker) {
  return ZQReadOnlyLinkedInput(APicker, [APicker](db::TField* AField) { APicker->ShowFieldValue(AField); });
}
}  // namespace

void TIWZQJQCustomDatePicker::DataLinkActiveChange() {
  TIWZQJQContainer::DataLinkActiveChange();
  ZQLinkedInputActiveChange(PickerLinkedInput(this), GetFieldDataLink());
}

void TIWZQJQCustomDatePicker::DataLinkEditingChange() {
  TIWZQJQContainer::DataLinkEditingChange();
  ZQLinkedInputEditingChange(PickerLinkedInput(this), GetFieldDataLink());
}

void TIWZQJQCustomDatePicker::DataLinkDataChange() {
  TIWZQJQContainer::DataLinkDataChange();
  ZQLinkedInputDataChange(PickerLinkedInput(this), GetFieldDataLink());
}

// Writes the picker's value into the linked field. Without a field it returns early, and
// OnUpdateField is not called either.
void TIWZQJQCustomDatePicker::DataLinkUpdateData() {
  TIWZQJQContainer::DataLinkUpdateData();
  TIWZQFieldDataLink* link = GetFieldDataLink();
  db::TField* field = link->GetField();
  if (!field) return;
  // Value 0 clears the field instead of storing the platform's day 0 as a real date.
  if (const rtl::TDateTime value = LinkedValue(); value != 0)
    field->SetAsDateTime(value);
  else
    field->Clear();
  // Called after the field has been written, so the handler sees the new value and can still
  // change it.
  if (link->GetOnUpdateField().Assigned()) link->GetOnUpdateField()(this);
}

bool TIWZQJQCustomDatePicker::StartEditingCondition() { return ZQStartsEditingOnKey(this); }

void TIWZQJQCustomDatePicker::DoStartEditing() { ZQStartEditing(this, GetEnabled()); }

void TIWZQJQCustomDatePicker::Dispose() {
  // The flag limits this to pickers that did register in RenderHTML, and resetting it makes a
  // repeated Dispose skip the step.
  if (FStartEditingRegistered) ZQUnregisterStartEditing(this);
  FStartEditingRegistered = false;
  TIWZQJQContainer::Dispose();
}

}  // namespace zq
