/*
 * Implements a browser date-time picker control on top of the date picker, together with the
 * option objects that configure its add-on. The control holds a value and the text shown for it:
 * SetDateTime and RefreshDateText write the text through DateTimeText, and a posted text comes
 * back through SetValueByName and ParsePostedDateTime. Both directions take their formats from the
 * date options, the locale texts and an application handler, so a change to one side needs the
 * matching change to the other. The locale texts object is created on demand, and its mere
 * existence switches off the add-on's language file in GetScriptLinks and WriteCreate.
 */
#include "components/inputs/IWZQJQDateTimePicker.h"

#include <cctype>
#include <cmath>
#include <tuple>

#include "components/inputs/IWZQJQInputSupport.h"
#include "components/inputs/IWZQJQSlrDateUtils.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonConvert.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

// ===========================================================================
// TIWZQJQTimePickerSliderAccess
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTimePickerSliderAccess, "IWZQJQDateTimePicker") {
  // One table yields the enum, the accessors, the published properties and the members of
  // AddMembers, so an option is added or removed in the table alone.
  ZQ_OPTION_PUBLISH_IN(c, TIWZQJQTimePickerSliderAccess, ZQ_TIMEPICKER_SLIDER_ACCESS);
}

void TIWZQJQTimePickerSliderAccess::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TIMEPICKER_SLIDER_ACCESS);
}

// ===========================================================================
// TIWZQJQTimePickerAddonOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTimePickerAddonOptions, "IWZQJQDateTimePicker") {
  ZQ_OPTION_PUBLISH_IN(c, TIWZQJQTimePickerAddonOptions, ZQ_TIMEPICKER_ADDON_OPTIONS);
}

void TIWZQJQTimePickerAddonOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TIMEPICKER_ADDON_OPTIONS);
}

TIWZQJQCustomDateTimePicker* TIWZQJQTimePickerAddonOptions::GetDateTimePicker() const {
  return RequireOwner<TIWZQJQCustomDateTimePicker>();
}

// Hands the changed members to the owning picker, whose WriteWidgetScript recognises them by their
// options object and writes them as options of the existing widget.
void TIWZQJQTimePickerAddonOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers,
                                                               TIWZQJScript* AScript) {
  if (IIWZQWidgetWriter* picker = GetDateTimePicker()) picker->WriteWidgetScript(AScript, AMembers);
}

// ===========================================================================
// TIWZQJQTimePickerLocal
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTimePickerLocal, "IWZQJQDateTimePicker") {
  using T = TIWZQJQTimePickerLocal;
  ZQ_OPTION_PUBLISH_IN(c, T, ZQ_TIMEPICKER_LOCAL);
  // The two name lists carry no default in the table, so a test against the built-in lists decides
  // whether they are stored.
  c.Redeclare("AMNames").Stored([](T* o) { return o->IsAMNamesStored(); });
  c.Redeclare("PMNames").Stored([](T* o) { return o->IsPMNamesStored(); });
}

void TIWZQJQTimePickerLocal::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TIMEPICKER_LOCAL);
}

void TIWZQJQTimePickerLocal::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // The lists must be filled before anyone reads them: an empty list would count as a developer's
  // change and be stored and written.
  FillDefaultNames();
}

void TIWZQJQTimePickerLocal::ResetProps() {
  TIWZQJSon::ResetProps();
  // Runs after the inherited reset, so that the lists end as the built-in names whatever that
  // reset leaves in them.
  FillDefaultNames();
}

void TIWZQJQTimePickerLocal::FillDefaultNames() {
  for (const auto& [index, first, second] : {std::tuple{tploAMNames, "AM", "A"}, std::tuple{tploPMNames, "PM", "P"}}) {
    TIWZQJSonSimpleArray* names = GetSimpleArrayValue(index);
    // Without the Clear a second call would append: "AM", "A", "AM", "A" has four entries and
    // would no longer pass IsDefaultNames.
    names->Clear();
    names->Add(first);
    names->Add(second);
  }
}

// Compares count, order and case exactly: "A", "AM" or "am", "a" is a custom list. An index other
// than tploAMNames is compared with the PM names, so callers pass just the two name members. The
// literals must stay the same as those in FillDefaultNames.
bool TIWZQJQTimePickerLocal::IsDefaultNames(int AIndex) {
  TIWZQJSonSimpleArray* names = GetSimpleArrayValue(AIndex);
  const char* const first = AIndex == tploAMNames ? "AM" : "PM";
  const char* const second = AIndex == tploAMNames ? "A" : "P";
  return names->GetCount() == 2 && names->Get(0) == first && names->Get(1) == second;
}

bool TIWZQJQTimePickerLocal::NamesValue(int AIndex, const ISuperObject& AJson) {
  // Without an object the writer only counts what would be written.
  if (!IsDefaultNames(AIndex) && AJson && AJson->GetDataType() == stObject)
    AJson->PutO(AIndex == tploAMNames ? "amNames" : "pmNames", GetSimpleArrayValue(AIndex)->GetJSon());
  // The result is true for the built-in lists as well, so it does not tell whether anything was
  // put into the object.
  return true;
}

bool TIWZQJQTimePickerLocal::AMNamesValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return static_cast<TIWZQJQTimePickerLocal*>(AOptions)->NamesValue(tploAMNames, AJson);
}

bool TIWZQJQTimePickerLocal::PMNamesValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return static_cast<TIWZQJQTimePickerLocal*>(AOptions)->NamesValue(tploPMNames, AJson);
}

// ===========================================================================
// TIWZQJQCustomDateTimePicker
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomDateTimePicker, "IWZQJQDateTimePicker") {}

RTL_DEFINE_CLASS(TIWZQJQDateTimePicker, "IWZQJQDateTimePicker") {
  using T = TIWZQJQDateTimePicker;
  // A property at its default is not stored, so the defaults given here have to match what a new
  // control starts with: FDateTime 0 and FOnlyTimePicker false.
  c.Prop("DateTime", &T::GetDateTime, &T::SetDateTime).Default(0.0);
  c.Prop("JQTimePickerOptions", &T::GetJQTimePickerOptions, &T::SetJQTimePickerOptions);
  // Read only where it exists: its existence means the developer's texts.
  c.Prop("JQTimeCustomLocal", &T::PublishedTimeCustomLocal,
         [](T* e, TIWZQJQTimePickerLocal* v) { e->SetJQTimeCustomLocal(v); })
      .Stored([](T* e) { return e->GetUseCustomTimePickerLocal(); });
  c.Prop("OnlyTimePicker", &T::GetOnlyTimePicker, &T::SetOnlyTimePicker).Default(false);
  // Assigning copies into the control's own link; the caller's object is not taken over.
  c.Prop("DataLink", &T::GetFieldDataLink, [](T* e, TIWZQFieldDataLink* v) { e->GetFieldDataLink()->Assign(v); })
      .Stored(&T::GetHasDataLink);
  c.Prop("Enabled", [](T* e) { return e->GetEnabled(); }, [](T* e, bool v) { e->SetEnabled(v); }).Default(true);
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("JQDatePickerOptions", &T::GetJQDatePickerOptions, &T::SetJQDatePickerOptions);
  c.Prop("JQValidateOptions", &T::GetJQValidateOptions, &T::SetJQValidateOptions);
  c.Prop("JQWatermarkOptions", &T::GetJQWatermarkOptions, &T::SetJQWatermarkOptions);
  c.Prop("JQMaskOptions", &T::GetJQMaskOptions, &T::SetJQMaskOptions);
  c.Prop("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("HotKey", &T::GetHotKey, &T::SetHotKey).Default('\0');
  c.Prop("InputStyle", &T::GetInputStyle, &T::SetInputStyle);
  c.Prop("PluginVersion", &T::GetPluginVersion);
  c.Prop("OnAfterGetFormatSettings", &T::GetOnAfterGetFormatSettings, &T::SetOnAfterGetFormatSettings);
}

TIWZQJQCustomDateTimePicker::TIWZQJQCustomDateTimePicker(rtl::TComponent* AOwner) : TIWZQJQCustomDatePicker(AOwner) {}

TIWZQJQCustomDateTimePicker::~TIWZQJQCustomDateTimePicker() {
  FAddon.Free();
  FLocal.Free();
}

void TIWZQJQCustomDateTimePicker::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // The add-on's changes are options of the same widget; the rest is the date picker's.
  TIWZQJQTimePickerAddonOptions* addon = FAddon.Peek();
  // Peek leaves the add-on options uncreated when nobody has used them; in that case the change
  // cannot be theirs. A null AChanged goes to the date picker's writer too.
  if (AChanged && addon && AChanged->GetSetter() && AChanged->GetSetter()->GetJSonObj() == addon)
    TZQWidgetOps(AScript).Options(TZQPart::Id(GetJQHTMLName()), "datetimepicker", addon, AChanged);
  else
    TIWZQJQCustomDatePicker::WriteWidgetScript(AScript, AChanged);
}

std::string TIWZQJQCustomDateTimePicker::GetDocumentationLink() {
  return "http://trentrichardson.com/examples/timepicker/";
}

// ---------------------------------------------------------------------------
// Formats
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomDateTimePicker::DelphiTimeFormat(const std::string& AAddonFormat) {
  // Translates token by token: NextDTTok cuts the next token off the front of rest until nothing
  // is left. "hh:mm TT" gives "hh", ":", "mm", a blank and "TT", and so becomes "hh:nn ampm".
  static const char* const kInvalid = "Invalid Time format!";
  if (AAddonFormat.empty()) throw rtl::Exception(kInvalid);
  std::string rest = AAddonFormat, out;
  for (std::string token = NextDTTok(rest, true); !token.empty(); token = NextDTTok(rest, true)) {
    // The cast keeps bytes from 0x80 up positive; std::isalpha is undefined for negative values
    // other than EOF.
    const unsigned char first = static_cast<unsigned char>(token[0]);
    // Both cases map to "h", because the server's format has no separate 24-hour letter: hours run
    // to 23 unless an am/pm part is present. Minutes become "n", since "m" is the month there.
    if (token == "h" || token == "H")
      out += "h";
    else if (token == "hh" || token == "HH")
      out += "hh";
    else if (token == "m")
      out += "n";
    else if (token == "mm")
      out += "nn";
    else if (token == "s" || token == "ss")
      out += token;
    else if (token == "t" || token == "T")
      out += "a/p";
    else if (token == "tt")
      out += "am/pm";
    else if (token == "TT")
      out += "ampm";
    else if (!std::isalpha(first) && (token.size() == 1 || first >= 0x80))
      out += token;  // a separator (one character, also one of several bytes)
    else
      throw rtl::Exception(kInvalid);
  }
  return out;
}

std::string TIWZQJQCustomDateTimePicker::GetDelphiTimeFormat() {
  // Without the developer's texts the format is the add-on's own; asking
  // must not create them (that would drop the language file).
  return DelphiTimeFormat(FLocal.Has() ? FLocal.Peek()->GetTimeFormat() : std::string("HH:mm"));
}

// Built anew on each call, so a changed option counts at once. It raises when the locale's time
// format cannot be translated, and the application's handler runs each time.
rtl::TFormatSettings TIWZQJQCustomDateTimePicker::GetFormatSettings() {
  rtl::TFormatSettings fs = GetJQDatePickerOptions()->GetFormatSettings();
  fs.ShortTimeFormat = GetDelphiTimeFormat();
  // The long format is the one DateTimeText writes with, the short one is kept equal so that no
  // code sees a different time format.
  fs.LongTimeFormat = fs.ShortTimeFormat;
  fs.TimeSeparator = GetJQTimePickerOptions()->GetTimeSeparator();
  // Last, so that the handler sees the finished settings and its changes are not overwritten here.
  if (FOnAfterGetFormatSettings.Assigned()) FOnAfterGetFormatSettings(this, fs);
  return fs;
}

// ---------------------------------------------------------------------------
// Value and text
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomDateTimePicker::DateTimeText(rtl::TDateTime AValue) {
  // Zero stands for "no value" and gives an empty text; ParsePostedDateTime turns the empty text
  // back into 0.
  if (AValue == 0) return {};
  // A time-only widget reads and writes the time alone.
  if (FOnlyTimePicker) {
    const rtl::TFormatSettings fs = GetFormatSettings();
    return rtl::FormatDateTime(fs.LongTimeFormat, AValue, fs);
  }
  if (GetJQDatePickerOptions()->GetRegional() == dporFarsiPersian)
    return DateTimeToSlrString(PAGeneralFormatSettings().LongDateFormat, AValue);
  // Taken after the handler has run, so the "/" set next also replaces a date separator the
  // handler chose.
  rtl::TFormatSettings fs = GetFormatSettings();
  fs.DateSeparator = '/';  // the "/" of the format as the widget writes it (the date picker's WriteDate)
  // The date and always the time: midnight too shows as a time ("ddddd" the
  // short date format, "tt" the long time format).
  return rtl::FormatDateTime("ddddd tt", AValue, fs);
}

void TIWZQJQCustomDateTimePicker::SetDateTime(rtl::TDateTime AValue) {
  if (AValue != FDateTime) {
    // The text is made before the value is stored: if the format raises, both the old text and the
    // old value remain.
    FText = DateTimeText(AValue);
    FDateTime = AValue;
  }
  // Also an unchanged value is sent again: the browser may show another text.
  RowChanged(prDate);
}

// The whole part of the value is the day, the fraction the time: 45000.25 is 06:00 on day 45000
// and gives 45000.
rtl::TDateTime TIWZQJQCustomDateTimePicker::GetDate() const { return std::floor(FDateTime); }

// The time of day is dropped, not kept from the old value: with 45000.25 stored, SetDate(45001.75)
// leaves 45001, midnight.
void TIWZQJQCustomDateTimePicker::SetDate(rtl::TDateTime AValue) { SetDateTime(std::floor(AValue)); }

void TIWZQJQCustomDateTimePicker::RefreshDateText() {
  // A new date format or locale: the text follows, so that what the browser
  // posts back is read in the format it was written in.
  FText = DateTimeText(FDateTime);
  RowChanged(prDate);
}

// Only reads and changes nothing in the control, so a refused text leaves the value as it was.
// Each reading that fails ends in ZQRefusePostedText, which raises.
rtl::TDateTime TIWZQJQCustomDateTimePicker::ParsePostedDateTime(const std::string& AText) {
  if (AText.empty()) return 0;
  rtl::TDateTime value = 0;
  if (GetJQDatePickerOptions()->GetRegional() == dporFarsiPersian) {
    // The solar text the picker shows ("1399/01/01 10:30") comes back as such.
    double serial = 0;
    if (!TryStrToSlrDateTime(AText, serial)) ZQRefusePostedText(AText, "date and time");
    return serial + DifferenceOfMS();
  }
  if (FOnlyTimePicker) {
    // The time chosen on the value's day: a linked field keeps its date.
    if (!rtl::TryStrToTime(AText, value, GetFormatSettings())) ZQRefusePostedText(AText, "time");
    // With 45000.25 stored, a posted "12:00" gives 45000 + 0.5 = 45000.5.
    return std::floor(FDateTime) + value;
  }
  // The widget's text: the date in the picker's format, then the time after a blank.
  TIWZQJQDatePickerOptions* o = GetJQDatePickerOptions();
  const rtl::TFormatSettings fs = GetFormatSettings();
  // A text that is a date alone is accepted and means midnight of that day.
  if (o->TryReadDate(AText, value)) return value;
  // Tries the blanks from the right, since the date format and the time may hold blanks
  // themselves. For "03/15/2024 10:30 am" the last blank leaves "03/15/2024 10:30", which is no
  // date; the next one splits off "10:30 am" and fits. Stopping at position 0 also keeps blank - 1
  // from wrapping round.
  for (std::size_t blank = AText.rfind(' '); blank != std::string::npos && blank > 0;
       blank = AText.rfind(' ', blank - 1)) {
    rtl::TDateTime date = 0, time = 0;
    if (o->TryReadDate(std::string_view(AText).substr(0, blank), date) &&
        rtl::TryStrToTime(std::string_view(AText).substr(blank + 1), time, fs))
      return date >= 0 ? date + time : date - time;
  }
  // The last resort for texts that match no split: the general date-time reading with the same
  // settings.
  if (!rtl::TryStrToDateTime(AText, value, fs)) ZQRefusePostedText(AText, "date and time");
  return value;
}

void TIWZQJQCustomDateTimePicker::SetOnlyTimePicker(bool AValue) {
  if (AValue == FOnlyTimePicker) return;
  FOnlyTimePicker = AValue;
  // The same value has a different text in the other mode, so the text is rebuilt at once;
  // otherwise the next post would be read in a form it was not written in.
  RefreshDateText();
}

void TIWZQJQCustomDateTimePicker::SetValueByName(const std::string& AName, const std::string& AValue) {
  const bool isInline = GetJQDatePickerOptions()->GetDisplayInline();
  // An inline picker posts under the HTML name with "_DAT" added, any other under the widget's own
  // name. Other names fall through to the date picker.
  if ((!isInline && rtl::SameText(AName, GetJQHTMLName())) || (isInline && rtl::SameText(AName, GetHTMLName() + "_DAT"))) {
    // The date picker would read the date alone: the whole text is read here.
    // A text that is no date and time raises before anything changes: the
    // value, and a linked field, keep theirs.
    TIWZQJQContainer::SetValueByName(AName, AValue);
    SetDateTime(ParsePostedDateTime(AValue));
    // Comes after SetDateTime, because the link takes the value from the control through
    // LinkedValue.
    if (GetHasDataLink()) GetFieldDataLink()->Update();
    return;
  }
  TIWZQJQCustomDatePicker::SetValueByName(AName, AValue);
}

void TIWZQJQCustomDateTimePicker::ShowFieldValue(db::TField* AField) {
  // Without a field the value becomes 0 and the text empty.
  SetDateTime(AField ? AField->GetAsDateTime() : 0);
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQCustomDateTimePicker::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQCustomDatePicker::RenderHTML(AContext);
  // The add-on's style sheet is added after the date picker has rendered and added its own.
  ZQAddLinkFile(AContext, ZQCssUrlBase, "timepicker/jquery-ui-timepicker-addon.css", IsDesigning());
  return result;
}

namespace {
/// The add-on's language of the date picker's locale ("" for none).
std::string AddonLocale(TIWZQJQDatePickerOptions* AOptions) {
  // The locale's enum value is the index, so the table needs an entry for each locale in the
  // enum's order.
  return std::string(OptionsRegionalTimeValue[static_cast<std::size_t>(AOptions->GetRegional())]);
}
}  // namespace

// The order matters: the add-on extends the date picker and must load after it, and its language
// file registers texts with the add-on and so comes last.
void TIWZQJQCustomDateTimePicker::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQCustomDatePicker::GetScriptLinks(AList);
  const bool debug = ZQJavascriptDebug();
  AList->Add(debug ? "timepicker/jquery-ui-timepicker-addon.js" : "timepicker/jquery-ui-timepicker-addon.min.js");
  if (GetJQTimePickerOptions()->GetAddSliderAccess())
    AList->Add(debug ? "timepicker/jquery-ui-sliderAccess.js" : "timepicker/jquery-ui-sliderAccess.min.js");
  // Asks whether the locale texts exist without creating them; the developer's texts make the file
  // superfluous.
  if (const std::string locale = AddonLocale(GetJQDatePickerOptions()); !GetUseCustomTimePickerLocal() && !locale.empty())
    AList->Add("timepicker/i18n/jquery-ui-timepicker-" + locale + ".js");
}

// Writes the options into the script variable "dtopt" and then creates the widget from it.
void TIWZQJQCustomDateTimePicker::WriteCreate(TZQWidgetOps& AOps) {
  TIWZQJQDatePickerOptions* dateOptions = GetJQDatePickerOptions();
  // The add-on's options, the date picker's merged in, the developer's texts last.
  ISuperObject options = GetJQTimePickerOptions()->GetJSon();
  // The merges below need an object even when no add-on option differs from its default.
  if (!options) options = SO("{}");
  if (!FOnlyTimePicker)
    if (ISuperObject date = dateOptions->GetJSon()) options->Merge(date);
  if (FLocal.Has())
    if (ISuperObject local = FLocal.Peek()->GetJSon()) options->Merge(local);
  const std::string dateCode = FOnlyTimePicker ? std::string() : dateOptions->RegionalCode();
  // The same condition as in GetScriptLinks: the script must not name an add-on language whose
  // file was not loaded.
  const std::string addonCode = GetUseCustomTimePickerLocal() ? std::string() : AddonLocale(dateOptions);
  ZQPickerOptionsScript(AOps, "dtopt", options->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()),
                        {{"datepicker", dateCode}, {"qxtimepicker", addonCode}});
  // The variable name must be the one given to ZQPickerOptionsScript above.
  AOps.At(TZQPart::Id(GetJQHTMLName()))
      .Method(FOnlyTimePicker ? "qxtimepicker" : "datetimepicker", {TZQValue::Code("dtopt")});
}

void TIWZQJQCustomDateTimePicker::ResetJSonProps() {
  // The container resets every published option object; the locale texts
  // only when the developer set them.
  FResetting = true;
  try {
    TIWZQJQCustomDatePicker::ResetJSonProps();
  } catch (...) {
    // Left set after an exception, the flag would keep later reads of the published property from
    // creating the texts.
    FResetting = false;
    throw;
  }
  FResetting = false;
  // Done last, so that a text rebuilt by the change of mode uses the options already reset.
  SetOnlyTimePicker(false);
}

}  // namespace zq
