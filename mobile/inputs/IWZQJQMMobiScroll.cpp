/*
 * Renders a wheel picker as an optional label and a text input driven by the scroller plugin, and
 * converts its value text into wheel positions. The options object, whose class follows the
 * preset, holds the formats and the value; its virtual WheelValues parses the text and walks a
 * letter pattern to emit one number per wheel. Text chosen in the browser passes through a hidden
 * input and SetValueByName into Value, while a change made on the server goes out through
 * WriteWidgetScript. RenderHTML and RenderStyle share FSavedAlign and must run in that order.
 */
#include "mobile/inputs/IWZQJQMMobiScroll.h"

#include <cctype>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonConvert.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "mobile/inputs/IWZQJQMInputSupport.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

const char* const IWZQJQMMobiScrollPresetStr[3] = {"time", "date", "datetime"};

TZQWheelParts TZQWheelParts::Of(rtl::TDateTime AValue) {
  TZQWheelParts p;
  rtl::Word y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
  rtl::DecodeDate(AValue, y, m, d);
  // The milliseconds are decoded because the call needs a place for them, then dropped: no wheel
  // shows them.
  rtl::DecodeTime(AValue, h, n, s, ms);
  p.Year = y;
  p.Month = m;
  p.Day = d;
  p.Hour = h;
  p.Minute = n;
  p.Second = s;
  return p;
}

// The pattern "hh:ii A" at 14:05 gives 14, 5 and then AAmPm: the second "h" repeats the taken
// letter, and ":" and the space are not in ALetters. The values are appended, so two walks can
// fill one array.
void ZQWheelWalk(const std::string& APattern, const char* ALetters, const TZQWheelParts& AParts,
                 const ISuperObject& AWheels, const ISuperObject& AAmPm) {
  const std::string letters = ALetters;
  char previous = 0;
  for (char c : APattern) {
    const char l = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (l == previous || letters.find(l) == std::string::npos) continue;
    // Only a taken letter is remembered. A skipped separator does not end a run, so "d/d" still
    // gives one day wheel, while "dmd" gives two.
    previous = l;
    int v = 0;
    switch (l) {
      case 'D': v = AParts.Day; break;
      // The month wheel counts from 0, so July goes out as 6; day and year go out unchanged.
      case 'M': v = AParts.Month - 1; break;
      case 'Y': v = AParts.Year; break;
      case 'H': v = AParts.Hour; break;
      case 'I': v = AParts.Minute; break;
      case 'S': v = AParts.Second; break;
      default: break;
    }
    AWheels->AsArray()->Add(l == 'A' ? AAmPm : ISuperObject(new TSuperObject(static_cast<int64_t>(v))));
  }
}

// An empty ADateFormat keeps the invariant short date format. Starting from invariant settings
// keeps the parse independent of the server's locale.
rtl::TFormatSettings ZQWheelValueSettings(const std::string& ADateFormat, char ADateSep) {
  rtl::TFormatSettings fs = rtl::TFormatSettings::Invariant();
  if (!ADateFormat.empty()) fs.ShortDateFormat = ADateFormat;
  fs.DateSeparator = ADateSep;
  fs.TimeSeparator = ':';
  return fs;
}

namespace {

constexpr const char* kDateLetters = "DMY";
constexpr const char* kTimeLetters = "HISA";

/// The walks of this picker: the am/pm wheel gets 1 (the plugin sets it from
/// the hour, 0 to 23, itself).
void WalkLetters(const std::string& APattern, const char* ALetters, const TZQWheelParts& AParts,
                 const ISuperObject& AWheels) {
  ZQWheelWalk(APattern, ALetters, AParts, AWheels, ISuperObject(new TSuperObject(static_cast<int64_t>(1))));
}
ISuperObject NewArray() { return ISuperObject(new TSuperObject(stArray)); }

template <class T>
T* PresetView(TIWZQJQMMobiScrollOptionsCore* AOptions, const char* AView) {
  // The cast gives null when the current preset's options are of another class, and the caller
  // then gets an exception instead of a null pointer.
  auto* view = dynamic_cast<T*>(AOptions);
  // A message on two lines (not script: no debug line break).
  if (!view) throw rtl::Exception(std::string(AView) + " is nil." + '\r' + '\n' + "Please verify your PresetType.");
  return view;
}

// Picks the class the option slot is asked for. SetPresetType compares these same pointers to
// decide whether the existing object can stay.
const rtl::TClassInfo* PresetClass(TIWZQJQMMobiScrollPreset APreset) {
  switch (APreset) {
    case jqmspTime: return TIWZQJQMMobiScrollOptionsTime::StaticClass();
    case jqmspDateTime: return TIWZQJQMMobiScrollOptionsDateTime::StaticClass();
    // Covers jqmspDate, the initial preset, and any value outside the enum.
    default: return TIWZQJQMMobiScrollOptionsDate::StaticClass();
  }
}

// True for the alignments RenderHTML must suspend; alNone and alCustom are left in place.
bool FlowAlign(vcl::TAlign AAlign) { return AAlign != vcl::alNone && AAlign != vcl::alCustom; }

}  // namespace

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMMobiScrollOptionsCore, "IWZQJQMMobiScroll") {
  using T = TIWZQJQMMobiScrollOptionsCore;
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_MOBISCROLL_OPTIONS);
  // The label fields are not rows of the option table, so they are published here and need their
  // own lines in ResetProps and Assign.
  ZQPublishWheelLabel<T>(c);
}

void TIWZQJQMMobiScrollOptionsCore::AddMembers() {
  TIWZQJQWidgetOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_MOBISCROLL_OPTIONS);
}

void TIWZQJQMMobiScrollOptionsCore::ResetProps() {
  TIWZQJQWidgetOptions::ResetProps();
  FLabel = {};
}

void TIWZQJQMMobiScrollOptionsCore::Assign(rtl::TPersistent* ASource) {
  TIWZQJQWidgetOptions::Assign(ASource);
  // Copies the label only from another wheel picker options object; with any other source the
  // present label stays.
  CopyLabel(ASource);
}

RTL_DEFINE_CLASS(TIWZQJQMMobiScrollOptionsTime, "IWZQJQMMobiScroll") {
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_MOBISCROLL_TIME_OPTIONS);
}

void TIWZQJQMMobiScrollOptionsTime::AddMembers() {
  // The core rows go in first because the enum of the time rows starts at jqmsoValue + 1; the date
  // and date-time classes follow the same order.
  TIWZQJQMMobiScrollOptionsCore::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_MOBISCROLL_TIME_OPTIONS);
}

// Minutes are written "i", the letter ZQWheelWalk reads as minutes, since "m" means the month.
// With LeadingZero and ShowSeconds the result is "HH:ii:ss" for Format24H and "hh:ii:ss"
// otherwise.
std::string TIWZQJQMMobiScrollOptionsTime::GetSysTimeFormat() const {
  auto* self = const_cast<TIWZQJQMMobiScrollOptionsTime*>(this);
  const bool zero = self->GetLeadingZero();
  std::string result = std::string(zero ? "HH" : "H") + ":" + (zero ? "ii" : "i");
  if (self->GetShowSeconds()) result += std::string(":") + (zero ? "ss" : "s");
  return self->GetFormat24H() ? result : rtl::LowerCase(result);
}

std::string TIWZQJQMMobiScrollOptionsTime::GetTimeFormat() const {
  const bool h24 = const_cast<TIWZQJQMMobiScrollOptionsTime*>(this)->GetFormat24H();
  // The marker is added after the lowering in GetSysTimeFormat, so it stays a capital: with all
  // switches off the result is "h:i A".
  return GetSysTimeFormat() + (h24 ? "" : " A");
}

std::string TIWZQJQMMobiScrollOptionsTime::GetDisplayTimeFormat() const {
  const bool h24 = const_cast<TIWZQJQMMobiScrollOptionsTime*>(this)->GetFormat24H();
  std::string letters;
  // Dropping the colons turns "hh:ii" into "hhii", which goes out as "hhiiA" on a 12-hour picker.
  for (char c : GetSysTimeFormat())
    if (c != ':') letters += c;
  return h24 ? letters : letters + "A";
}

// Attached to the ShowSeconds row alone, yet it writes the texts derived from all three switches.
// The static cast holds because that row belongs to this class's table. Without a JSON object it
// writes nothing and still returns true.
bool TIWZQJQMMobiScrollOptionsTime::FormatValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQMMobiScrollOptionsTime*>(AOptions);
  if (AJson && AJson->GetDataType() == stObject) {
    AJson->PutS("timeFormat", o->GetTimeFormat());
    AJson->PutS("timeWheels", o->GetDisplayTimeFormat());
  }
  return true;
}

bool TIWZQJQMMobiScrollOptionsTime::WheelValues(const std::string& AText, ISuperObject& AWheels) {
  rtl::TDateTime t = 0;
  // Only a time is read here, so the date format and date separator passed along have no effect on
  // the result.
  if (!rtl::TryStrToTime(AText, t, ZQWheelValueSettings("", '/'))) return false;
  AWheels = NewArray();
  // The wheels follow the switches: 14:05 gives [14, 5] with Format24H and [14, 5, 1] without it.
  // Seconds in the text are left out unless ShowSeconds is on.
  WalkLetters(GetTimeFormat(), kTimeLetters, TZQWheelParts::Of(t), AWheels);
  return true;
}

RTL_DEFINE_CLASS(TIWZQJQMMobiScrollOptionsDate, "IWZQJQMMobiScroll") {
  using T = TIWZQJQMMobiScrollOptionsDate;
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_MOBISCROLL_DATE_OPTIONS);
  // The member holds the browser's format; the property speaks the server's.
  c.Prop("DateFormat", &T::GetDateFormat, &T::SetDateFormat).Index(jqmsdoJSDateFormat).Stored(&T::IsDateFormatStored);
}

void TIWZQJQMMobiScrollOptionsDate::AddMembers() {
  TIWZQJQMMobiScrollOptionsCore::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_MOBISCROLL_DATE_OPTIONS);
}

void TIWZQJQMMobiScrollOptionsDate::ResetProps() {
  TIWZQJQMMobiScrollOptionsCore::ResetProps();
  // The separator is a plain field outside the option table, so the inherited reset does not reach
  // it. The slash fits the default format "mm/dd/yy".
  FDateSep = '/';
}

// Reading the property is not free of side effects: the conversion also stores the separator it
// reports in FDateSep.
std::string TIWZQJQMMobiScrollOptionsDate::GetDateFormat() { return ZQServerDateFormat(this); }
void TIWZQJQMMobiScrollOptionsDate::SetDateFormat(const std::string& AValue) { ZQStoreServerDateFormat(this, AValue); }

bool TIWZQJQMMobiScrollOptionsDate::WheelValues(const std::string& AText, ISuperObject& AWheels) {
  rtl::TDateTime d = 0;
  if (!rtl::TryStrToDate(AText, d, ZQWheelValueSettings(GetDateFormat(), FDateSep))) return false;
  AWheels = NewArray();
  // The wheels follow DateOrder, not DateFormat, which only governs the parsing. With the default
  // "mmddy", 3 July 2024 gives [6, 3, 2024].
  WalkLetters(GetDateOrder(), kDateLetters, TZQWheelParts::Of(d), AWheels);
  return true;
}

RTL_DEFINE_CLASS(TIWZQJQMMobiScrollOptionsDateTime, "IWZQJQMMobiScroll") {
  using T = TIWZQJQMMobiScrollOptionsDateTime;
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_MOBISCROLL_DATETIME_OPTIONS);
  c.Prop("DateFormat", &T::GetDateFormat, &T::SetDateFormat).Index(jqmsdtoJSDateFormat).Stored(&T::IsDateFormatStored);
}

void TIWZQJQMMobiScrollOptionsDateTime::AddMembers() {
  TIWZQJQMMobiScrollOptionsCore::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_MOBISCROLL_DATETIME_OPTIONS);
}

void TIWZQJQMMobiScrollOptionsDateTime::ResetProps() {
  TIWZQJQMMobiScrollOptionsCore::ResetProps();
  // Reset by hand for the same reason as in the date options: FDateSep has no row in the table.
  FDateSep = '/';
}

std::string TIWZQJQMMobiScrollOptionsDateTime::GetDateFormat() { return ZQServerDateFormat(this); }
void TIWZQJQMMobiScrollOptionsDateTime::SetDateFormat(const std::string& AValue) {
  ZQStoreServerDateFormat(this, AValue);
}

bool TIWZQJQMMobiScrollOptionsDateTime::WheelValues(const std::string& AText, ISuperObject& AWheels) {
  rtl::TDateTime dt = 0;
  if (!rtl::TryStrToDateTime(AText, dt, ZQWheelValueSettings(GetDateFormat(), FDateSep))) return false;
  const TZQWheelParts parts = TZQWheelParts::Of(dt);
  // The array is created only after a successful parse, so a failed call leaves the caller's
  // AWheels as it was.
  AWheels = NewArray();
  WalkLetters(GetDateOrder(), kDateLetters, parts, AWheels);
  // The time wheels follow the date wheels in the same array. With the default formats, 3 July
  // 2024 14:05 gives [6, 3, 2024, 14, 5, 1]. The count comes from TimeFormat, not from TimeWheels.
  WalkLetters(GetTimeFormat(), kTimeLetters, parts, AWheels);
  return true;
}

// ===========================================================================
// The picker
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomMobiScroll, "IWZQJQMMobiScroll") {}

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll, "IWZQJQMMobiScroll") {
  using T = TIWZQJQMMobiScroll;
  // Changing the preset replaces the options object, so code that sets both properties must set
  // this one first or lose the options it has just assigned. The default must match the initial
  // value of FPresetType.
  c.Prop("PresetType", &T::GetPresetType, &T::SetPresetType).Default(jqmspDate);
  c.Prop("JQMMobiScrollOptions", &T::GetJQMMobiScrollOptions, &T::SetJQMMobiScrollOptions);
  c.Prop("PluginVersion", &T::GetPluginVersion);
}

TIWZQJQMCustomMobiScroll::TIWZQJQMCustomMobiScroll(rtl::TComponent* AOwner) : TIWZQJSContainer(AOwner) {
  SetHeight(60);
  SetClip(false);
  // The table's default for Preset is an empty text, so the name of the initial preset, "date",
  // has to be set explicitly.
  GetJQMMobiScrollOptions()->SetPreset(IWZQJQMMobiScrollPresetStr[FPresetType]);
  SetAlign(vcl::alTop);
}

TIWZQJQMCustomMobiScroll::~TIWZQJQMCustomMobiScroll() { FOptions.Free(); }

// The class is passed on each call, so the slot can supply an object of the current preset's class
// after SetPresetType has freed the old one.
TIWZQJQMMobiScrollOptionsCore* TIWZQJQMCustomMobiScroll::GetJQMMobiScrollOptions() {
  return FOptions.Get(this, "JQMMobiScrollOptions", PresetClass(FPresetType));
}

// The old object is freed while FPresetType still names its class, and the field changes before
// the options are fetched again; otherwise the slot would be asked for the old class. Option
// pointers obtained before a change of preset must not be used afterwards.
void TIWZQJQMCustomMobiScroll::SetPresetType(TIWZQJQMMobiScrollPreset AValue) {
  if (AValue == FPresetType) return;
  if (PresetClass(AValue) != PresetClass(FPresetType)) FOptions.Free();
  FPresetType = AValue;
  // A new options object starts with an empty Preset, so the text is written again after each
  // change.
  GetJQMMobiScrollOptions()->SetPreset(IWZQJQMMobiScrollPresetStr[AValue]);
}

TIWZQJQMMobiScrollOptionsTime* TIWZQJQMCustomMobiScroll::GetJQMMobiScrollOptionsTime() {
  return PresetView<TIWZQJQMMobiScrollOptionsTime>(GetJQMMobiScrollOptions(), "JQMMobiScrollOptionsTime");
}
TIWZQJQMMobiScrollOptionsDate* TIWZQJQMCustomMobiScroll::GetJQMMobiScrollOptionsDate() {
  return PresetView<TIWZQJQMMobiScrollOptionsDate>(GetJQMMobiScrollOptions(), "JQMMobiScrollOptionsDate");
}
TIWZQJQMMobiScrollOptionsDateTime* TIWZQJQMCustomMobiScroll::GetJQMMobiScrollOptionsDateTime() {
  return PresetView<TIWZQJQMMobiScrollOptionsDateTime>(GetJQMMobiScrollOptions(), "JQMMobiScrollOptionsDateTime");
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQMCustomMobiScroll::RenderHTML(iw::TIWCompContext& AContext) {
  // Kept for RenderStyle, which needs the real alignment after this method has replaced it with
  // alNone.
  FSavedAlign = GetAlign();
  // The document flow places the picker, not the framework's layout.
  if (FlowAlign(FSavedAlign)) SetAlign(vcl::alNone);
  iw::TIWHTMLTagPtr result = TIWZQJSContainer::RenderHTML(AContext);
  // Without a tag the alignment is put back here at once; otherwise it stays suspended until
  // RenderStyle restores it.
  if (!result) SetAlign(FSavedAlign);
  ZQAddLinkFile(AContext, ZQCssUrlBase, StyleSheetFile(), IsDesigning());
  // The jQuery Mobile role "fieldcontain" groups the label and the input as one form field.
  if (result && GetJQMMobiScrollOptions()->GetFieldContainer()) result->AddStringParam("data-role", "fieldcontain");
  return result;
}

std::string TIWZQJQMCustomMobiScroll::RenderStyle(iw::TIWCompContext& AContext) {
  // Only a picker with alNone keeps the inherited style; for any other alignment the style is
  // empty, so no position or size from it competes with the document flow.
  std::string style = FSavedAlign == vcl::alNone ? TIWZQJSContainer::RenderStyle(AContext) : std::string();
  SetAlign(FSavedAlign);
  return style;
}

iw::TIWHTMLTagPtr TIWZQJQMCustomMobiScroll::RenderAsync(iw::TIWCompContext& AContext) {
  return RenderAsyncWhenChanged(AContext, RenderAsyncSize());
}

iw::TIWHTMLTagPtr TIWZQJQMCustomMobiScroll::GetHtmlTag(iw::TIWCompContext&) {
  TIWZQJQMMobiScrollOptionsCore* o = GetJQMMobiScrollOptions();
  const std::string id = GetJQHTMLName();
  // The tag has no name of its own and only holds the label and the input side by side.
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  if (!o->GetCaption().empty()) {
    iw::TIWHTMLTag* label = result->AddTag("label");
    // The label points to the input's id, so a tap on the caption reaches the input.
    label->AddStringParam("for", id);
    label->AddText(o->GetCaption());
  }
  iw::TIWHTMLTag* input = result->AddTag("input");
  input->AddStringParam("name", id);
  input->AddStringParam("id", id);
  if (!o->GetValue().empty()) input->AddStringParam("value", o->GetValue());
  // The text the plugin wrote goes to the hidden input, posted with the
  // next request.
  const std::string data = DataInputName();
  TIWZQJScript change;
  TZQWidgetOps(&change).StoreInput(TZQPart::Select("input[name=" + data + "]", '\''), data,
                                   TZQValue::Code(ZQJQMIds({id}, '\'').Code() + ".val()"));
  input->AddStringParam("onchange", change.GetText());
  return result;
}

void TIWZQJQMCustomMobiScroll::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJSContainer::GetScriptLinks(AList);
  // The minified file is loaded alone; in debug mode the separate sources take its place, with the
  // core ahead of the date and time presets and the themes.
  if (!ZQJavascriptDebug()) {
    AList->Add("mobiscroll/mobiscroll-2.0.3.custom.min.js");
    return;
  }
  AList->Add("mobiscroll/mobiscroll.core-2.0.3.js");
  AList->Add("mobiscroll/mobiscroll.datetime-2.0.3.js");
  for (const char* theme : {"android", "android-ics", "ios", "jqm"})
    AList->Add(std::string("mobiscroll/themes/mobiscroll.") + theme + "-2.0.3.js");
}

// A null AChanged means the widget is being created, with all its options in one call. Otherwise
// only the changed members are sent, as setters.
void TIWZQJQMCustomMobiScroll::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQMMobiScrollOptionsCore* o = GetJQMMobiScrollOptions();
  const TZQPart self = TZQPart::Element(this);
  if (!AChanged) {
    TZQWidgetOps(AScript).At(self).Create("scroller", o);
    return;
  }
  ZQJQMSettersOnUi(AScript, self, [&](TZQWidgetOps& ops, const TZQPart& ui) {
    // Removing the member here keeps ZQOptionSetters from also sending Value as an ordinary
    // option, even when its text does not parse.
    if (AChanged->Remove(o->GetClassData()->GetMember(jqmsoValue))) {
      // A text that does not read in the preset's format (typed by hand,
      // or posted by anyone) moves no wheel; it stays the value.
      ISuperObject wheels;
      if (o->WheelValues(o->GetValue(), wheels))
        ops.At(ui).Call("scroller", "setValue", {TZQValue::Json(wheels), TZQValue::Bool(true)});
    }
    ZQOptionSetters(ops, ui, "scroller", o, AChanged);
  });
}

// ---------------------------------------------------------------------------
// Posted text
// ---------------------------------------------------------------------------

void TIWZQJQMCustomMobiScroll::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJSContainer::GetInputControlNames(AList);
  // Lists the hidden input beside the inherited names, so that its posted text is handed to
  // SetValueByName.
  AList->Add(DataInputName());
}

void TIWZQJQMCustomMobiScroll::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJSContainer::SetValueByName(AName, AValue);
  // Names are compared without regard to case. Because an empty text is ignored, clearing the
  // input in the browser leaves the last Value on the server.
  if (!rtl::SameText(AName, DataInputName()) || AValue.empty()) return;
  // The browser shows the text already: no setter goes back.
  ApplyPostedValue([&] { GetJQMMobiScrollOptions()->SetValue(AValue); });
}

}  // namespace zq
