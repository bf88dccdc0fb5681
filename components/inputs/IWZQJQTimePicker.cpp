#include "components/inputs/IWZQJQTimePicker.h"

#include <cmath>
#include <limits>

#include "components/inputs/IWZQJQCheckBox.h"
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

std::string DebugBreak() { return ZQIfDebug("\r\n"); }
std::string IndentBreak() { return ZQIfDebug("\r\n" + JQIdent(1)); }

std::string MinOrPlain(const std::string& AStem, const std::string& AExt) {
  return AStem + (ZQJavascriptDebug() ? AExt : ".min" + AExt);
}

/// The time settings' separator: the first character of `ASeparator`, ":"
/// when it is empty.
char SeparatorOf(const std::string& ASeparator) { return ASeparator.empty() ? ':' : ASeparator[0]; }

bool IsBlank(char ACh) { return ACh == ' ' || ACh == '\t'; }

/// Reads "AM" or "PM" (any case) at `AAt`: 0 or 12 as the base hour, -1
/// when neither stands there.
int ReadDesignator(const std::string& AText, std::size_t& AAt) {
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
  while (AAt < AText.size() && AAt - start < 4 && std::isdigit(static_cast<unsigned char>(AText[AAt])))
    AValue = AValue * 10 + (AText[AAt++] - '0');
  return AAt > start && (AAt == AText.size() || !std::isdigit(static_cast<unsigned char>(AText[AAt])));
}

void SkipBlanks(const std::string& AText, std::size_t& AAt) {
  while (AAt < AText.size() && IsBlank(AText[AAt])) ++AAt;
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
  if (AValue < 0 || AValue > 23) throw rtl::Exception("Invalid value for hour!");
  SetIntegerValue(tplHour, AValue);
}

void TIWZQJQTimePickerLimitTime::SetMinute(std::int32_t AValue) {
  if (AValue < 0 || AValue > 59) throw rtl::Exception("Invalid value for minutes!");
  SetIntegerValue(tplMinute, AValue);
}

void TIWZQJQTimePickerLimitTime::ResetProps() {
  SetIntegerValue(tplHour, -1);
  SetIntegerValue(tplMinute, -1);
}

// ===========================================================================
// TIWZQJQTimePickerOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTimePickerOptions, "IWZQJQTimePicker") {
  using T = TIWZQJQTimePickerOptions;
  c.Prop("ButtonControl", &T::GetButtonControl, &T::SetButtonControl).Attribute(zqpaServerOnly);
  ZQ_OPTION_PUBLISH_IN(c, T, ZQ_TIMEPICKER_OPTIONS);
  // Shown, never stored: it follows the picker's Time.
  c.Prop("DefaultTime", [](T* o) { return o->GetDefaultTime(); }).Index(T::tpoDefaultTime).Stored(false);
}

TIWZQJQTimePickerOptions::TIWZQJQTimePickerOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {}

void TIWZQJQTimePickerOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TIMEPICKER_OPTIONS);
}

void TIWZQJQTimePickerOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  SetStringValue(tpoDefaultTime, FormatTime(0));
}

const TZQStringArray& TIWZQJQTimePickerOptions::RegionalStrArray() {
  // Hungarian and Japanese are the plugin's "hu" and "ja" files.
  static const TZQStringArray codes = {"",   "cs", "de", "es",    "fr", "hu", "it",
                                       "ja", "nl", "pl", "pt-BR", "sl", "sv", "tr"};
  return codes;
}

std::string TIWZQJQTimePickerOptions::RegionalCode() {
  const auto index = static_cast<std::size_t>(GetRegional());
  return index < RegionalStrArray().size() ? RegionalStrArray()[index] : std::string();
}

rtl::TFormatSettings TIWZQJQTimePickerOptions::GetFormatSettings() {
  rtl::TFormatSettings fs;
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
  fs.ShortTimeFormat = std::string("hh") + fs.TimeSeparator + "mm" + (GetShowPeriod() ? " AM/PM" : "");
  fs.LongTimeFormat = fs.ShortTimeFormat;
  return fs;
}

std::string TIWZQJQTimePickerOptions::FormatTime(rtl::TDateTime ATime) {
  rtl::Word h = 0, m = 0, s = 0, ms = 0;
  rtl::DecodeTime(rtl::TimeOf(ATime), h, m, s, ms);
  const bool period = GetShowPeriod();
  const int hour = period ? (h % 12 == 0 ? 12 : h % 12) : h;
  std::string text = rtl::Format("%.2d", {hour}) + SeparatorOf(GetTimeSeparator()) + rtl::Format("%.2d", {int(m)});
  if (period) text += h < 12 ? " AM" : " PM";
  return text;
}

bool TIWZQJQTimePickerOptions::TryReadTime(const std::string& AText, rtl::TDateTime& ATime) {
  const char sep = SeparatorOf(GetTimeSeparator());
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
  if (at != AText.size()) return false;
  if (base >= 0) {
    if (hour < 1 || hour > 12) return false;
    hour = hour % 12 + base;
  }
  if (hour > 23 || minute > 59 || second > 59) return false;
  ATime = rtl::EncodeTime(static_cast<rtl::Word>(hour), static_cast<rtl::Word>(minute),
                          static_cast<rtl::Word>(second), 0);
  return true;
}

void TIWZQJQTimePickerOptions::SetDefaultTime(const std::string& AValue) { SetStringValue(tpoDefaultTime, AValue); }

TIWZQJQCustomTimePicker* TIWZQJQTimePickerOptions::GetTimePicker() const {
  return OwnerOf<TIWZQJQCustomTimePicker>();
}

std::string TIWZQJQTimePickerOptions::Call(const std::string& ATail) {
  IIWZQJSContainer* c = GetZQJSContainer();
  return (c ? c->GetIDJQuery() : std::string()) + GetJsPrefix() + ATail;
}

void TIWZQJQTimePickerOptions::Queue(const std::string& AScript) {
  if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToResponse(AScript, false, true);
}

std::string TIWZQJQTimePickerOptions::jsSetTime(const std::string& ATimeText) {
  return TZQScriptWriter(Call("(\"setTime\",")).Str(ATimeText).Code(")").Take();
}

bool TIWZQJQTimePickerOptions::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  if (TIWZQJSon::GetCustomJq(APropName, AJson)) return true;
  // Without an object the writer only counts what would be written.
  const bool write = AJson && AJson->GetDataType() == stObject;
  if (APropName == "DefaultTime") {
    // Always there, also when empty: the plugin would take the current time.
    if (write) AJson->AsObject()->PutO("defaultTime", ISuperObject(new TSuperObject(GetDefaultTime())));
    return true;
  }
  if (APropName == "Button" && rtl::LowerCase(GetShowOn()) == "button") {
    std::string value = GetButton();
    if (rtl::TComponent* control = GetButtonControl()) {
      const std::string name = ZQGetCtrlHTMLName(control);
      value = name.empty() ? std::string() : "#" + name;
    }
    if (write && !value.empty()) AJson->AsObject()->PutO("button", ISuperObject(new TSuperObject(value)));
    return true;
  }
  return false;
}

std::string TIWZQJQTimePickerOptions::GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) {
  ABefore = true;
  auto* func = dynamic_cast<TIWZQJSonFunc*>(AFunc);
  TIWZQJQCustomTimePicker* picker = GetTimePicker();
  if (!func || !picker) return {};
  const std::string name = func->GetMemberName();
  const bool inline_ = GetDisplayInline();
  if (name == "onSelect" && inline_) {
    const std::string input = picker->InlineInputName();
    return TZQScriptWriter(ZQJQuery + "(")
        .Str("input[name=\"" + input + "\"]", '\'')
        .Code(").val(timeText);AddChangedControl(")
        .Str(input)
        .Code(");")
        .Take();
  }
  if ((name == "onSelect" || name == "onClose") && !inline_) {
    std::string script = TZQScriptWriter("AddChangedControl(").Str(picker->GetJQHTMLName()).Code(");").Take();
    if (name == "onClose" && picker->ValidateEnabled())
      script += picker->GetJQValidateOptions()->ValFormAndUpdateHiddenInput(false);
    return script;
  }
  if (name == "beforeShow") {
    // After the developer's script: a read-only input never opens the popup.
    ABefore = false;
    std::string script;
    if (GetAutoMaxZPopup())
      script = "var $dlg = " + ZQJQuery + "(this).closest(\".ui-dialog\");" + DebugBreak() +
               "inst.useMaxZ = ($dlg.length > 0);" + DebugBreak();
    return script + "return !input.readOnly;";
  }
  return {};
}

void TIWZQJQTimePickerOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  // "disabled" goes first and moves the disabled class with it.
  TZQJSonMember* disabled = GetMemberList()->GetItem(tpoDisabled);
  const bool disabledChanged = AMembers->GetItemByMember(disabled) != nullptr;
  if (disabledChanged) AMembers->Remove(disabled);
  IIWZQJSContainer* c = GetZQJSContainer();
  const std::string element = c ? c->GetIDJQuery() : std::string();
  const int first = AScript->GetCount();
  const bool written = ZQJQWidgetOptionSetters(AScript, element, "timepicker", this, AMembers);
  if (!disabledChanged) return;
  if (!written) AScript->Add("var ui=" + element + ";");
  AScript->Insert(first + 1, GetDisabled()
                                 ? "ui" + GetJsPrefix() + "(\"disable\").addClass(\"ui-state-disabled\");"
                                 : "ui" + GetJsPrefix() + "(\"enable\").removeClass(\"ui-state-disabled\");");
}

// ===========================================================================
// TIWZQJQTimePickerValidateOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTimePickerValidateOptions, "IWZQJQTimePicker") {}

std::string TIWZQJQTimePickerValidateOptions::GetFixedScriptOnFocusout() {
  return "if (" + ZQJQuery + "(element).data(\"timepicker\").tpDiv.is(\":visible\")) { return; }" + DebugBreak() +
         TIWZQJQValidateOptions::GetFixedScriptOnFocusout();
}

// ===========================================================================
// TIWZQJQCustomTimePicker
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomTimePicker, "IWZQJQTimePicker") {}

RTL_DEFINE_CLASS(TIWZQJQTimePicker, "IWZQJQTimePicker") {
  using T = TIWZQJQTimePicker;
  c.Prop("DataLink", [](T* p) { return ZQFieldDataLinkOf(p); },
         [](T* p, TIWZQFieldDataLink* v) { ZQFieldDataLinkOf(p)->Assign(v); })
      .Stored(&T::GetHasDataLink);
  c.Prop("Enabled", [](T* p) { return p->GetEnabled(); }, [](T* p, bool v) { p->SetEnabled(v); }).Default(true);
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
  SetTime(rtl::Now());
  SetReadOnly(false);
}

TIWZQJQCustomTimePicker::~TIWZQJQCustomTimePicker() {
  FOptions.Free();
  FValidateOptions.Free();
  FInputStyle.reset();
}

TIWZQStyle* TIWZQJQCustomTimePicker::GetInputStyle() {
  if (!FInputStyle) FInputStyle = std::make_unique<TIWZQStyle>();
  return FInputStyle.get();
}

void TIWZQJQCustomTimePicker::SetInputStyle(TIWZQStyle* AValue) { GetInputStyle()->Assign(AValue); }

bool TIWZQJQCustomTimePicker::ValidateEnabled() const {
  return FValidateOptions.Has() && FValidateOptions.Peek()->GetEnable();
}

std::string TIWZQJQCustomTimePicker::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

std::string TIWZQJQCustomTimePicker::InlineInputName() { return GetHTMLName() + "_TIM"; }

std::string TIWZQJQCustomTimePicker::GetDocumentationLink() { return "https://fgelinas.com/code/timepicker/"; }

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------

void TIWZQJQCustomTimePicker::SetTime(rtl::TDateTime AValue) {
  if (AValue != FTime) {
    FTime = AValue;
    TIWZQJQTimePickerOptions* o = GetJQTimePickerOptions();
    o->SetDefaultTime(o->FormatTime(AValue));
  }
  if (GetGenerateAjaxResponse(nullptr))
    AddJavaScriptToAjaxResponse("Time", TIWZQAjaxReponseScriptEvent(this, &TIWZQJQCustomTimePicker::ResponseEvent),
                                false, true);
}

void TIWZQJQCustomTimePicker::SetCaption(const std::string& AValue) {
  if (AValue != GetText()) {
    SetText(AValue);
    DesignTimeRefresh();
  }
  if (GetGenerateAjaxResponse(nullptr))
    AddJavaScriptToAjaxResponse(
        TZQScriptWriter(ZQGetJQuery(GetHTMLName() + "_LBL")).Code(".text(").Str(AValue).Code(");").Take(), false, true);
}

void TIWZQJQCustomTimePicker::SetReadOnly(bool AValue) {
  FReadOnly = AValue;
  if (GetGenerateAjaxResponse(nullptr))
    AddJavaScriptToAjaxResponse("ReadOnly", TIWZQAjaxReponseScriptEvent(this, &TIWZQJQCustomTimePicker::ResponseEvent),
                                false, true);
}

bool TIWZQJQCustomTimePicker::GetEnabled() const { return !FOptions.Has() || !FOptions.Peek()->GetDisabled(); }

void TIWZQJQCustomTimePicker::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  GetJQTimePickerOptions()->SetDisabled(!AValue);
}

iw::TIWAsyncCommonProperties TIWZQJQCustomTimePicker::GetAsyncCommonPropertiesToRemove() {
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

std::string TIWZQJQCustomTimePicker::ResponseEvent(rtl::TObject* ASender, const std::string& AKey) {
  std::string result = TIWZQJQContainer::ResponseEvent(ASender, AKey);
  if (AKey == "Time") {
    TIWZQJQTimePickerOptions* o = GetJQTimePickerOptions();
    result += o->jsSetTime(o->GetDefaultTime()) + ";";
  } else if (AKey == "ReadOnly") {
    result += rtl::Format("%s(\"#%s\").attr(\"readonly\",%s);", {ZQJQuery, GetJQHTMLName(), FReadOnly ? "true" : "false"});
  }
  return result;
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
  if (FValidateOptions.Has() && FValidateOptions.Peek()->GetErrorContainerControl() == AComponent)
    FValidateOptions.Peek()->SetErrorContainerControl(nullptr);
  if (FOptions.Has() && FOptions.Peek()->GetButtonControl() == AComponent) FOptions.Peek()->SetButtonControl(nullptr);
}

void TIWZQJQCustomTimePicker::Dispose() {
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
  if (o->GetDisplayInline()) {
    result->AddTag("div")->AddStringParam("id", id);
    return result;
  }
  iw::TIWHTMLTag* holder = result.get();
  if (!ZQGetParentNoFormTag(this)) {
    holder = result->AddTag("form");
    holder->AddStringParam("class", IWZQJQNoBorderCss + " " + IWZQJQElementSizeFixFormCss);
    holder->AddStringParam("onSubmit", "return FormDefaultSubmit();");
  }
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
  if (const std::string code = GetJQTimePickerOptions()->RegionalCode(); !code.empty())
    AList->Add("jquery_ui/jquery.ui.timepicker/i18n/jquery.ui.timepicker-" + code + ".js");
  if (ValidateEnabled()) TIWZQJQValidateOptions::AddValidateJSFiles(AList);
}

std::string TIWZQJQCustomTimePicker::GetRenderScript() {
  TIWZQJQTimePickerOptions* o = GetJQTimePickerOptions();
  const std::string id = GetJQHTMLName();
  const std::string br = IndentBreak();
  ISuperObject json = o->GetJSon();
  std::string js = TIWZQJQContainer::GetRenderScript() + ZQJQuery + "(function(){" + DebugBreak();
  js += "var opt = " + (json ? json->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()) : std::string("{}")) + ";" + br;
  // A copy: the locale's own texts stay as the plugin has them for the
  // next picker of the page.
  if (const std::string code = o->RegionalCode(); !code.empty())
    js += TZQScriptWriter("opt = " + ZQJQuery + ".extend({}," + ZQJQuery + ".timepicker.regional[")
              .Str(code)
              .Code("],opt);")
              .Take() +
          br;
  js += ZQJQuery + "(\"#" + id + "\").timepicker(opt);" + br;
  if (ValidateEnabled()) {
    TIWZQJQTimePickerValidateOptions* v = FValidateOptions.Peek();
    if (const std::string extra = v->GetAdditionalScript()->GetText(); !extra.empty()) js += extra + br;
    ISuperObject rules = v->GetJSon();
    js += ZQJQuery + "(\"#" + id + "\").closest(\"form\").validate(" +
          (rules ? rules->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()) : std::string("{}")) + ");" + br;
    js += v->ValFormAndUpdateHiddenInput(true) + DebugBreak();
  }
  if (!GetEnabled()) js += o->jsDisable() + ";" + br;
  return js + "});" + DebugBreak();
}

// ---------------------------------------------------------------------------
// Posted values
// ---------------------------------------------------------------------------

void TIWZQJQCustomTimePicker::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  // The inline grid's DIV has the INPUT's id: a hidden input of that name
  // would give the page the id twice.
  if (!GetJQTimePickerOptions()->GetDisplayInline()) AList->Add(GetJQHTMLName());
  AList->Add(InlineInputName());
  if (ValidateEnabled()) AList->Add(GetJQHTMLName() + "_ISVALID");
}

void TIWZQJQCustomTimePicker::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  const bool inline_ = GetJQTimePickerOptions()->GetDisplayInline();
  if (rtl::SameText(AName, inline_ ? InlineInputName() : GetJQHTMLName())) {
    TakePostedTime(AValue);
    return;
  }
  if (ValidateEnabled()) ZQTakePostedValidity(FValidateOptions.Peek(), GetJQHTMLName(), AName, AValue);
}

void TIWZQJQCustomTimePicker::TakePostedTime(const std::string& AText) {
  // A text that is no time sets 0: nothing is reported.
  rtl::TDateTime time = 0;
  if (!AText.empty() && !GetJQTimePickerOptions()->TryReadTime(AText, time)) time = 0;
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
  if (!field) return;
  // The picker edits the time of day: a field that holds a date keeps it.
  const double date = field->IsNull() ? 0 : std::trunc(field->GetAsDateTime());
  const double time = rtl::TimeOf(FTime);
  field->SetAsDateTime(date >= 0 ? date + time : date - time);
  if (link->GetOnUpdateField().Assigned()) link->GetOnUpdateField()(this);
}

}  // namespace zq
