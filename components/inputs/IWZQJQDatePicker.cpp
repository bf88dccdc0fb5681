#include "components/inputs/IWZQJQDatePicker.h"

#include "core/framework/common/IWZQJQCommonConvert.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"

namespace zq {

const std::array<std::string_view, 10> IWZQJQDatePickerEffectsStr = {
    "Show", "Explode", "Fade", "Blind", "Bounce", "Clip", "Drop", "Fold", "Slide", ""};

const std::array<std::string_view, kDatePickerRegionalCount> OptionsRegionalValue = {
    "",      "af",    "sq",    "ar-DZ", "ar",    "hy",    "az", "eu", "bs", "bg", "ca", "zh-HK", "zh-CN", "zh-TW",
    "hr",    "cs",    "da",    "nl-BE", "nl",    "en-AU", "en-NZ", "en-GB", "eo", "et", "fo", "fa", "fi", "fr",
    "fr-CH", "gl",    "de",    "el",    "he",    "hi",    "hu", "is", "id", "it", "ja", "kk", "km", "ko",
    "lv",    "lt",    "lb",    "mk",    "ml",    "ms",    "no", "pl", "pt", "pt-BR", "rm", "ro", "ru", "sr",
    "sk",    "sl",    "es",    "sv",    "ta",    "th",    "tj", "tr", "uk", "vi", "cy-GB", "ge"};

const std::array<std::string_view, kDatePickerRegionalCount> OptionsRegionalTimeValue = {
    "",   "af", "",   "",   "",   "",   "",   "eu", "",   "bg", "ca", "",   "zh-CN", "zh-TW", "hr", "cs", "da",
    "",   "nl", "",   "",   "",   "",   "et", "",   "",   "fi", "fr", "",   "gl",    "de",    "el", "he", "",
    "hu", "",   "id", "it", "ja", "",   "",   "ko", "",   "lt", "",   "",   "",   "",      "no",    "pl", "pt",
    "pt-BR", "", "ro", "ru", "", "sk", "", "es", "sv", "", "th", "", "tr", "uk", "vi", "", ""};

const rtl::TFormatSettings& ZQDatePickerFormatSettings() {
  // Taken once (thread-safely) from the settings the application fixed at start.
  static const rtl::TFormatSettings settings = rtl::FormatSettings;
  return settings;
}

TZQStringArray DatePickerEffectNames() {
  TZQStringArray names;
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

void TIWZQJQDatePickerDisabledDays::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  GetDays()->SetOnChange(rtl::TNotifyEvent(this, &TIWZQJQDatePickerDisabledDays::ValidateDays));
}

TIWZQJQDatePickerOptions* TIWZQJQDatePickerDisabledDays::GetDatePickerOptions() const {
  auto* o = rtl::CachedCast<TIWZQJQDatePickerOptions>(GetOwnerObj());
  if (!o) throw rtl::EInvalidCast("Invalid class typecast");
  return o;
}

bool TIWZQJQDatePickerDisabledDays::GetHasDisabledDays() {
  return GetDays()->GetCount() > 0 || GetNoWeekend() || GetDisableUntilCurrentDate();
}

void TIWZQJQDatePickerDisabledDays::GetJSFormatSettings(rtl::TFormatSettings& AFormatSettings) {
  AFormatSettings.ShortDateFormat = "dd-mm-yyyy";
  AFormatSettings.LongDateFormat = "dd-mm-yyyy";
  AFormatSettings.DateSeparator = '-';
}

std::string TIWZQJQDatePickerDisabledDays::GetDaysArray() {
  const rtl::TFormatSettings fs = GetDatePickerOptions()->GetFormatSettings();
  rtl::TFormatSettings js = fs;
  GetJSFormatSettings(js);
  TIWZQJSonSimpleArray* days = GetDays();
  std::string out = "[";
  for (int i = 0; i < days->GetCount(); ++i) {
    if (i > 0) out += ",";
    out += rtl::QuotedStr(rtl::DateToStr(rtl::StrToDate(days->Get(i), fs), js));
  }
  return out + "]";
}

void TIWZQJQDatePickerDisabledDays::ValidateDays(rtl::TObject* /*Sender*/) {
  TIWZQJSonSimpleArray* days = GetDays();
  const rtl::TFormatSettings fs = GetDatePickerOptions()->GetFormatSettings();
  std::string message;
  {
    const rtl::TNotifyEvent handler = days->GetOnChange();
    days->SetOnChange(nullptr);
    struct TReattach {
      TIWZQJSonSimpleArray* List;
      rtl::TNotifyEvent Handler;
      ~TReattach() { List->SetOnChange(Handler); }
    } reattach{days, handler};
    for (int i = days->GetCount() - 1; i >= 0; --i) {
      rtl::TDateTime d = 0;
      const std::string entry = days->Get(i);
      if (rtl::TryStrToDate(entry, d, fs)) continue;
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

void TIWZQJQDatePickerOptions::SetDateFormat(const std::string& AValue) {
  std::string separator;
  const std::string js = DelphiToJSDate(AValue, separator);
  FDateSeparator = separator;
  SetStringValue(jqdpoDateFormat, js);
  // The listed days were written in the old format.
  auto* owner = dynamic_cast<rtl::TComponent*>(GetOwnerObj());
  if (!(owner && owner->IsLoading())) {
    TIWZQJSonSimpleArray* days = GetDisabledDays()->GetDays();
    if (days->GetCount() > 0) days->Clear();
  }
}

rtl::TFormatSettings TIWZQJQDatePickerOptions::GetFormatSettings() {
  rtl::TFormatSettings fs = ZQDatePickerFormatSettings();
  fs.ShortDateFormat = GetDateFormat();
  fs.LongDateFormat = fs.ShortDateFormat;
  // A separator of more than one byte cannot be a platform separator.
  fs.DateSeparator = FDateSeparator.size() == 1 ? FDateSeparator[0] : '\0';
  fs.TwoDigitYearCenturyWindow = 2;
  return fs;
}

void TIWZQJQDatePickerOptions::SetButtonImage(const std::string& AValue) {
  SetStringValue(jqdpoButtonImage, AValue.empty() ? AValue : ZQGetLink("", AValue, IsDesigning(), false));
}

void TIWZQJQDatePickerOptions::SetDisplayInlineVertically(bool AValue) {
  SetBooleanValue(jqdpoDisplayInlineVertically, AValue);
  if (AValue) SetDisplayInline(true);
}

void TIWZQJQDatePickerOptions::SetDisplayInlineStretch(bool AValue) {
  SetBooleanValue(jqdpoDisplayInlineStretch, AValue);
  if (AValue) SetDisplayInline(true);
}

// ---------------------------------------------------------------------------
// Locales
// ---------------------------------------------------------------------------

const TZQStringArray& TIWZQJQDatePickerOptions::RegionalStrArray() {
  static const TZQStringArray codes(OptionsRegionalValue.begin(), OptionsRegionalValue.end());
  return codes;
}

std::string TIWZQJQDatePickerOptions::RegionalCode() {
  return std::string(OptionsRegionalValue[static_cast<std::size_t>(GetRegional())]);
}

std::string TIWZQJQDatePickerOptions::RegionalJSFile(TIWZQJQDatePickerOptionsRegional AValue) {
  const std::string_view code = OptionsRegionalValue[static_cast<std::size_t>(AValue)];
  return code.empty() ? std::string() : "jquery_ui/i18n/jquery.ui.datepicker-" + std::string(code) + ".js";
}

std::string TIWZQJQDatePickerOptions::RegionalJSFile() { return RegionalJSFile(GetRegional()); }

// ---------------------------------------------------------------------------
// The literal, setters and fixed scripts
// ---------------------------------------------------------------------------

bool TIWZQJQDatePickerOptions::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  // Without an object the writer only counts what would be written.
  const bool write = AJson && AJson->GetDataType() == stObject;
  if (APropName == "DefaultDate" || APropName == "DateFormat") {
    // Always written: the widget must not fall back to its own defaults.
    if (write) {
      if (APropName == "DefaultDate")
        AJson->PutS("defaultDate", GetDefaultDate());
      else
        AJson->PutS("dateFormat", GetJSDateFormat());
    }
    return true;
  }
  if (APropName != "MinDate" && APropName != "MaxDate") return false;
  const rtl::Variant value = APropName == "MinDate" ? GetMinDate() : GetMaxDate();
  rtl::TDateTime date = 0;
  if (value.IsFloat())
    date = value.AsDouble();
  else if (!(value.IsStr() && rtl::TryStrToDate(value.AsString(), date, GetFormatSettings())))
    return false;
  if (write) {
    rtl::Word y = 0, m = 0, d = 0;
    rtl::DecodeDate(date, y, m, d);
    AJson->PutO(APropName == "MinDate" ? "minDate" : "maxDate",
                ISuperObject(new TSuperObject("new Date(" + std::to_string(y) + "," + std::to_string(m - 1) + "," +
                                                  std::to_string(d) + ")",
                                              true)));
  }
  return true;
}

void TIWZQJQDatePickerOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  const int first = AScript->GetCount();
  const std::string call = "ui" + GetJsPrefix();
  if (TZQJSonMember* m = GetMemberList()->GetItem(jqdpoRegional); AMembers->GetItemByMember(m)) {
    AScript->Add(TZQScriptWriter(call)
                     .Code("(\"option\"," + ZQJQuery + ".datepicker.regional[")
                     .Str(RegionalCode())
                     .Code("]);")
                     .Take());
    AMembers->Remove(m);
  }
  if (TZQJSonMember* m = GetMemberList()->GetItem(jqdpoDisabled); AMembers->GetItemByMember(m)) {
    AScript->Add(call + (GetDisabled() ? "(\"disable\").addClass(\"ui-state-disabled\");"
                                       : "(\"enable\").removeClass(\"ui-state-disabled\");"));
    AMembers->Remove(m);
  }
  TIWZQJScript others;
  if (ZQJQWidgetOptionSetters(&others, GetWidgetElement(), GetWidgetName(), this, AMembers))
    for (int i = 1; i < others.GetCount(); ++i) AScript->Add(others.Get(i));  // line 0 is "var ui=..."
  if (AScript->GetCount() > first) AScript->Insert(first, "var ui=" + GetWidgetElement() + ";");
}

std::string TIWZQJQDatePickerOptions::GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) {
  ABefore = false;
  auto* func = dynamic_cast<TIWZQJSonFunc*>(AFunc);
  if (!func) return {};
  const std::string name = func->GetMemberName();
  const std::string& br = TIWZQJScript::LineBreak();
  if (name == "onSelect" || name == "onClose") {
    std::string s = PickerFixedScript(name == "onClose");
    ABefore = !s.empty();
    return s;
  }
  if (name == "beforeShowDay") {
    TIWZQJQDatePickerDisabledDays* dd = GetDisabledDays();
    if (dd->GetHasDisabledDays()) {
      const std::string until = dd->GetDisableUntilCurrentDate() ? "true" : "false";
      if (dd->GetNoWeekend())
        return "var noWeekend = " + ZQJQuery + ".datepicker.noWeekends(date);" + br +
               "return noWeekend[0] ? ZQCheckDisabledDays(date," + dd->GetDaysArray() + "," + until +
               ") : noWeekend;";
      return "return ZQCheckDisabledDays(date," + dd->GetDaysArray() + "," + until + ");";
    }
    // The widget needs the array that the generated server call does not return.
    if (func->GetOnEvent().Assigned()) return "return [true,\"\"];";
    return {};
  }
  if (name == "beforeShow") {
    std::string s;
    if (GetAutoMaxZPopup())
      s += "var $dlg = " + ZQJQuery + "(this).closest(\".ui-dialog\");" + br + "inst.useMaxZ = ($dlg.length > 0);" + br;
    s += std::string("return ((!input.readOnly) || ") + (GetShowPopUpOnReadOnly() ? "true" : "false") + ");" + br;
    return s;
  }
  return {};
}

std::string TIWZQJQDatePickerOptions::PickerFixedScript(bool /*AOnClose*/) { return {}; }

std::string TIWZQJQDatePickerOptions::jsSetDate(std::string_view ADate) {
  return TZQScriptWriter(GetWidgetElement() + GetJsPrefix() + "(\"setDate\",").Str(ADate).Code(")").Take();
}

void TIWZQJQDatePickerOptions::SetDate(std::string_view ADate) {
  if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToResponse(jsSetDate(ADate) + ";", true, true);
}

}  // namespace zq
