/*
 * Drives a mobile picker built on the jQuery plugin mobiscroll: a control holds one core options
 * object and one preset options object, whose class follows the chosen preset. A full render
 * writes the label, then either the preset's own element or a plain input, and a script that
 * starts the widget with both option sets merged into one literal. That script then moves the
 * wheels to the stored value and ends with the preset's start lines. Later changes go out as
 * setter calls, with the changed options object as sender deciding which lines are written. A
 * posted value is offered to the preset options first, which may turn it into an item index, and
 * otherwise becomes the core value.
 */
#include "mobile/inputs/IWZQJQMMobiScroll2.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "mobile/inputs/IWZQJQMInputSupport.h"
#include "mobile/inputs/IWZQJQMMobiScroll.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

// Indexed by the preset value, so the order must follow the enum. An entry serves twice: as the
// `preset` option text and as the name of the plugin method that WriteWidgetScript calls to start
// the widget.
const char* const IWZQJQMMobiScroll2PresetStr[6] = {"time", "date", "datetime", "select", "treelist", "image"};

namespace {

constexpr const char* kWidget = "mobiscroll";

// SetPreset compares two results of this function to decide whether the present options object
// must go. The image class also answers for a value that has no case of its own, so a new preset
// needs a case here as well as a text above.
const rtl::TClassInfo* PresetClass(TIWZQJQMMobiScroll2Preset APreset) {
  switch (APreset) {
    case jqms2pTime: return TIWZQJQMMobiScroll2TimeOptions::StaticClass();
    case jqms2pDate: return TIWZQJQMMobiScroll2DateOptions::StaticClass();
    case jqms2pDateTime: return TIWZQJQMMobiScroll2DateTimeOptions::StaticClass();
    case jqms2pSelect: return TIWZQJQMMobiScroll2SelectOptions::StaticClass();
    case jqms2pTreeList: return TIWZQJQMMobiScroll2TreeListOptions::StaticClass();
    default: return TIWZQJQMMobiScroll2ImageTextOptions::StaticClass();
  }
}

// Static typing for the accessors of the picker. An exact match is asked for because a plain
// dynamic cast would let a date preset pass as a date-time one; with the date preset set, asking
// for the date-time view throws.
template <class T>
T* PresetView(TIWZQJQMMobiScroll2PresetBase* AOptions) {
  // The time and date classes derive from the date-time one: the test is on
  // the exact class.
  if (AOptions->ClassType() != T::StaticClass()) throw rtl::EInvalidCast("Invalid class typecast");
  return static_cast<T*>(AOptions);
}

/// The wheel values of a date and time text: the am/pm marker ("0" for am,
/// "1" for pm) taken out of the text in small letters, the rest read with
/// `ARead`; the walks over `ADateOrder` and `ATimeFormat` (either may be
/// empty); the am/pm marker last when there is one.
template <class F>
ISuperObject WheelValues(const std::string& AValue, const std::string& ADateOrder, const std::string& ATimeFormat,
                         F&& ARead) {
  // Lower case lets "PM" and "pm" match alike. "10:30 PM" becomes "10:30 pm", the marker is "1",
  // and after the cut and the trim "10:30" is what gets read, so the hour part stays 10 and the
  // marker alone carries the afternoon. "am" is looked for first and wins if both occur.
  std::string text = rtl::LowerCase(AValue);
  ISuperObject marker;
  std::string::size_type at = text.find("am");
  if (at != std::string::npos) {
    marker = ISuperObject(new TSuperObject("0"));
  } else if ((at = text.find("pm")) != std::string::npos) {
    marker = ISuperObject(new TSuperObject("1"));
  }
  // `at` is a valid position only when a marker was found; without one it is npos and erase would
  // throw.
  if (marker) text.erase(at, 2);
  rtl::TDateTime value = 0;
  // A text that does not read gives a null result, not an empty array. Callers test for null and
  // then write no setValue line.
  if (!ARead(rtl::Trim(text), value)) return {};
  const TZQWheelParts parts = TZQWheelParts::Of(value);
  ISuperObject result(new TSuperObject(stArray));
  ISuperObject none(new TSuperObject(stNull));
  ZQWheelWalk(ADateOrder, "DMY", parts, result, none);
  ZQWheelWalk(ATimeFormat, "HISA", parts, result, none);
  // The marker replaces the last entry instead of being appended, so it relies on the time format
  // ending with its am/pm wheel. With no time format the marker is dropped, and the length test
  // keeps the index from becoming -1.
  if (marker && !ATimeFormat.empty() && result->AsArray()->Length() > 0)
    result->AsArray()->PutO(result->AsArray()->Length() - 1, marker);
  return result;
}

}  // namespace

// ===========================================================================
// Core options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2OptionsCore, "IWZQJQMMobiScroll2") {
  using T = TIWZQJQMMobiScroll2OptionsCore;
  // The same option list feeds ZQ_OPTION_MEMBERS in AddMembers, so an option is added in the list
  // and not in these two places.
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_MOBISCROLL2_CORE);
  ZQPublishWheelLabel<T>(c);
}

void TIWZQJQMMobiScroll2OptionsCore::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_MOBISCROLL2_CORE);
}

void TIWZQJQMMobiScroll2OptionsCore::ResetProps() {
  TIWZQJSon::ResetProps();
  // The label is kept in a field of its own, next to the option members, so reset and Assign each
  // need an extra step for it.
  FLabel = {};
}

void TIWZQJQMMobiScroll2OptionsCore::Assign(rtl::TPersistent* ASource) {
  TIWZQJSon::Assign(ASource);
  CopyLabel(ASource);
}

// Gives the script line that stores the chosen value in the input named by DataInputName. That is
// the name GetInputControlNames announces and SetValueByName waits for, so the three must agree or
// the choice is lost on the way back. Without a picker the script is empty, though ABefore is set
// all the same.
std::string TIWZQJQMMobiScroll2OptionsCore::SelectFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  TIWZQJQMCustomMobiScroll2* m = static_cast<TIWZQJQMMobiScroll2OptionsCore*>(AOptions)->GetMobiScroll2();
  if (!m) return {};
  const std::string name = m->DataInputName();
  TIWZQJScript lines;
  TZQWidgetOps(&lines).StoreInput(TZQPart::Select("input[name=" + name + "]", '\''), name,
                                  TZQValue::Code(m->GetPresetOptions()->SelectedValueScript()));
  return lines.GetText();
}

// The text comes from the picker, which sets it in its constructor and in SetPreset. The result is
// true even when nothing was put, as with an empty text or JSON that is not an object.
bool TIWZQJQMMobiScroll2OptionsCore::PresetValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQMMobiScroll2OptionsCore*>(AOptions);
  if (AJson && AJson->GetDataType() == stObject && !o->FPresetText.empty()) AJson->PutS("preset", o->FPresetText);
  return true;
}

// The owning picker writes the changes because the lines need its element, and a new value needs
// the format of its preset options, neither of which this object has.
void TIWZQJQMMobiScroll2OptionsCore::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers,
                                                                TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQMCustomMobiScroll2>(this, AMembers, AScript);
}

// ===========================================================================
// Preset options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2PresetBase, "IWZQJQMMobiScroll2") {}

// Reads the text as JSON and wraps it in an array with one entry: "5" gives [5], and a text SO
// returns nothing for gives [null]. Unlike the date and time versions this one does not return
// null, so a caller's null test passes for whatever text is given.
ISuperObject TIWZQJQMMobiScroll2PresetBase::GetValueJSon(const std::string& AValue) {
  ISuperObject result(new TSuperObject(stArray));
  ISuperObject v = SO(AValue);
  result->AsArray()->Add(v ? v : ISuperObject(new TSuperObject(stNull)));
  return result;
}

void TIWZQJQMMobiScroll2PresetBase::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers,
                                                               TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQMCustomMobiScroll2>(this, AMembers, AScript);
}

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2InvalidDayListItem, "IWZQJQMMobiScroll2") {
  using T = TIWZQJQMMobiScroll2InvalidDayListItem;
  c.Prop("Day", &T::GetDay, &T::SetDay).Default(0.0);
}

// JavaScript counts months from 0, hence the minus one: 25 March 2024 becomes new Date(2024,2,25).
// The time part of the day value is dropped.
ISuperObject TIWZQJQMMobiScroll2InvalidDayListItem::GetJSon() {
  rtl::Word y = 0, mo = 0, d = 0;
  rtl::DecodeDate(FDay, y, mo, d);
  return ISuperObject(new TSuperObject(
      "new Date(" + std::to_string(y) + "," + std::to_string(mo - 1) + "," + std::to_string(d) + ")", true));
}

void TIWZQJQMMobiScroll2InvalidDayListItem::Assign(rtl::TPersistent* ASource) {
  if (auto* s = dynamic_cast<TIWZQJQMMobiScroll2InvalidDayListItem*>(ASource)) {
    FDay = s->FDay;
    return;
  }
  TIWZQJSon::Assign(ASource);
}

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2InvalidDaysList, "IWZQJQMMobiScroll2") {}

TIWZQJQMMobiScroll2InvalidDaysList::TIWZQJQMMobiScroll2InvalidDaysList(rtl::TPersistent* AOwner,
                                                                       const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQMMobiScroll2InvalidDayListItem::StaticClass()) {}

// The list was constructed with this item class, which is what makes the static casts here and in
// GetItem valid. The new item belongs to the list; the returned pointer is only for further setup.
TIWZQJQMMobiScroll2InvalidDayListItem* TIWZQJQMMobiScroll2InvalidDaysList::Add(rtl::TDateTime ADay) {
  auto* item = static_cast<TIWZQJQMMobiScroll2InvalidDayListItem*>(TIWZQJSonList::Add());
  item->SetDay(ADay);
  return item;
}

TIWZQJQMMobiScroll2InvalidDayListItem* TIWZQJQMMobiScroll2InvalidDaysList::GetItem(int AIndex) {
  return static_cast<TIWZQJQMMobiScroll2InvalidDayListItem*>(TIWZQJSonList::GetItem(AIndex));
}

// Two days give {"dates":[new Date(...),new Date(...)]}. An empty list would give an empty `dates`
// array, so InvalidJSon checks the count before it calls this.
ISuperObject TIWZQJQMMobiScroll2InvalidDaysList::DaysJSon() {
  ISuperObject dates(new TSuperObject(stArray));
  for (int i = 0; i < GetCount(); ++i) dates->AsArray()->Add(GetItem(i)->GetJSon());
  ISuperObject result(new TSuperObject(stObject));
  result->PutO("dates", dates);
  return result;
}

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2DateTimeOptions, "IWZQJQMMobiScroll2") {
  using T = TIWZQJQMMobiScroll2DateTimeOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_MOBISCROLL2_DATETIME);
  // The member holds the browser's format; the property speaks the server's.
  c.Prop("DateFormat", &T::GetDateFormat, &T::SetDateFormat).Index(jqms2dtJSDateFormat).Stored(&T::IsDateFormatStored);
}

// A start year of 100 years back, fixed for the life of the process: if first asked for in 2024 it
// is 1924, and it stays 1924 when the process runs on into 2025.
int TIWZQJQMMobiScroll2DateTimeOptions::DefaultStartYear() {
  // Taken once, when the members are first registered (the plugin's own
  // default reaches a hundred years back).
  static const int year = [] {
    rtl::Word y = 0, m = 0, d = 0;
    rtl::DecodeDate(rtl::Date(), y, m, d);
    return y - 100;
  }();
  return year;
}

// In contrast to the start year, the end year is worked out anew for each object: one constructed
// in 2024 gets 2025, one constructed a year later gets 2026.
void TIWZQJQMMobiScroll2DateTimeOptions::AfterConstruction() {
  TIWZQJQMMobiScroll2PresetBase::AfterConstruction();
  rtl::Word y = 0, m = 0, d = 0;
  rtl::DecodeDate(rtl::Date(), y, m, d);
  SetEndYear(y + 1);
}

void TIWZQJQMMobiScroll2DateTimeOptions::AddMembers() {
  TIWZQJQMMobiScroll2PresetBase::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_MOBISCROLL2_DATETIME);
}

void TIWZQJQMMobiScroll2DateTimeOptions::ResetProps() {
  TIWZQJQMMobiScroll2PresetBase::ResetProps();
  // GetValueJSon puts this separator into the format settings it reads texts with, so it has to
  // match the dates the browser sends and the program assigns.
  FDateSep = '/';
}

std::string TIWZQJQMMobiScroll2DateTimeOptions::GetDateFormat() { return ZQServerDateFormat(this); }
void TIWZQJQMMobiScroll2DateTimeOptions::SetDateFormat(const std::string& AValue) {
  ZQStoreServerDateFormat(this, AValue);
}

// Builds the script text of a `getDate` call for use in other scripts; nothing runs here. Options
// without a picker give an empty text, as there is no element to address.
std::string TIWZQJQMMobiScroll2DateTimeOptions::jsGetDate() {
  TIWZQJQMCustomMobiScroll2* m = GetMobilScroll2();
  return m ? ZQWidgetCallText(m->GetIDJQuery(), kWidget, "getDate") : std::string();
}

// Combines the free-form `Invalid` text with the list of days. Neither gives null, the text alone
// gives its parsed form, the days alone give the DaysJSon object, and both give one merged object:
// {"daysOfWeek":[0]} with one day listed becomes {"daysOfWeek":[0],"dates":[new Date(...)]}.
ISuperObject TIWZQJQMMobiScroll2DateTimeOptions::InvalidJSon() {
  TIWZQJQMMobiScroll2InvalidDaysList* days = GetInvalidDays();
  const bool hasDays = days->GetCount() > 0;
  if (!IsStringStored(jqms2dtInvalid) && !hasDays) return {};
  ISuperObject invalid = SO(GetInvalid());
  if (!hasDays) return invalid;
  // Only an object can take the `dates` entry. When the text is unreadable or parses to something
  // else, such as a plain array, the days are used and the text is left out.
  if (!invalid || invalid->GetDataType() != stObject) return days->DaysJSon();
  invalid->Merge(days->DaysJSon());
  return invalid;
}

// Writes the combined object in place of the raw `Invalid` text, so the days reach the start
// literal too. False means there was nothing to write.
bool TIWZQJQMMobiScroll2DateTimeOptions::InvalidValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQMMobiScroll2DateTimeOptions*>(AOptions);
  ISuperObject invalid = o->InvalidJSon();
  if (!invalid) return false;
  if (AJson && AJson->GetDataType() == stObject) AJson->PutO("invalid", invalid);
  return true;
}

// Turns a limit held as text into a date expression for the browser to evaluate: "2024-03-05" at
// the upper limit puts maxDate as new Date("2024-03-05"). An empty text means no limit and gives
// false. A position other than jqms2dtMaxDate is written as minDate.
template <int Pos>
bool TIWZQJQMMobiScroll2DateTimeOptions::LimitValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  const std::string text = AOptions->GetStringValue(Pos);
  if (text.empty()) return false;
  // The text goes into the script as a string literal, whatever it holds.
  if (AJson && AJson->GetDataType() == stObject)
    AJson->PutO(Pos == jqms2dtMaxDate ? "maxDate" : "minDate",
                ISuperObject(new TSuperObject(TZQScriptWriter("new Date(").Str(text).Code(")").Take(), true)));
  return true;
}

// The template body is visible in this unit alone, so uses elsewhere link against these two
// instances. A further limit option needs its own line here and its own name in the body.
template bool TIWZQJQMMobiScroll2DateTimeOptions::LimitValue<jqms2dtMaxDate>(TIWZQJSon*, const ISuperObject&);
template bool TIWZQJQMMobiScroll2DateTimeOptions::LimitValue<jqms2dtMinDate>(TIWZQJSon*, const ISuperObject&);

// Runs before the general setters and takes out of the list what it has written, so that nothing
// goes out twice. If the list of days did not change, it does nothing and leaves a change of
// `Invalid` alone to the general setters.
void TIWZQJQMMobiScroll2DateTimeOptions::WriteOwnSetters(TZQWidgetOps& AOps, TIWZQResponseMemberList* AMembers) {
  if (!AMembers->Remove(GetClassData()->GetMember(jqms2dtInvalidDays))) return;
  // One line carries both: the days and the `Invalid` object merged.
  AMembers->Remove(GetClassData()->GetMember(jqms2dtInvalid));
  // When the last day is removed and no `Invalid` text is set, an explicit null is sent. Without
  // it the browser would go on blocking the old days.
  ISuperObject invalid = InvalidJSon();
  // `ui` is a script variable and not a selector, so this line makes sense only inside the block
  // that ZQJQMSettersOnUi opens in WriteWidgetScript.
  AOps.At(TZQPart::Expr("ui"))
      .Call(kWidget, "option", {TZQValue::Str("invalid"),
                                TZQValue::Json(invalid ? invalid : ISuperObject(new TSuperObject(stNull)))});
}

// The text is read in the server's date format, the one GetDateFormat returns, while the order of
// the resulting entries comes from the date order followed by the time format.
ISuperObject TIWZQJQMMobiScroll2DateTimeOptions::GetValueJSon(const std::string& AValue) {
  const rtl::TFormatSettings fs = ZQWheelValueSettings(GetDateFormat(), FDateSep);
  return WheelValues(AValue, GetDateOrder(), GetTimeFormat(),
                     [&](const std::string& t, rtl::TDateTime& v) { return rtl::TryStrToDateTime(t, v, fs); });
}

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2TimeOptions, "IWZQJQMMobiScroll2") {}

// Only a time is read here, so the date format and separator passed to the settings play no part
// in the result. The entries follow the time format alone.
ISuperObject TIWZQJQMMobiScroll2TimeOptions::GetValueJSon(const std::string& AValue) {
  const rtl::TFormatSettings fs = ZQWheelValueSettings("", '/');
  return WheelValues(AValue, "", GetTimeFormat(),
                     [&](const std::string& t, rtl::TDateTime& v) { return rtl::TryStrToTime(t, v, fs); });
}

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2DateOptions, "IWZQJQMMobiScroll2") {}

// Reads with TryStrToDate and builds entries from the date order alone; time wheels do not exist
// in this preset.
ISuperObject TIWZQJQMMobiScroll2DateOptions::GetValueJSon(const std::string& AValue) {
  const rtl::TFormatSettings fs = ZQWheelValueSettings(GetDateFormat(), GetDateSep());
  return WheelValues(AValue, GetDateOrder(), "",
                     [&](const std::string& t, rtl::TDateTime& v) { return rtl::TryStrToDate(t, v, fs); });
}

// --- select, tree-list and image presets --------------------------------------------------

namespace {

/// "$("#<name>_JQM_dummy")": the input the plugin shows the choice in.
TZQPart Dummy(const std::string& AId) { return TZQPart::Id(AId + "_dummy"); }

/// The HTML lines of an entry, joined by line breaks (raw, by design).
void AddHTMLLines(iw::TIWHTMLTag* ATag, TZQStringList* AHTML) {
  // A null list gives an empty text. Breaks stand between the lines only, so "a" and "b" give a, a
  // break and b, with none at the end.
  std::string text;
  for (int i = 0; AHTML && i < AHTML->GetCount(); ++i) text += (i ? "\n" : "") + AHTML->Get(i);
  ATag->AddRawText(text);
}

// Takes the field by reference so that a list made on first use stays in the item. The item owns
// it from then on and deletes it in its destructor.
TZQStringList* LinesOf(TZQStringList*& AField) {
  if (!AField) AField = new TZQStringList();
  return AField;
}

}  // namespace

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2SelectItem, "IWZQJQMMobiScroll2") {
  using T = TIWZQJQMMobiScroll2SelectItem;
  c.Prop("Caption", &T::GetCaption, &T::SetCaption);
  c.Prop("Value", &T::GetValue, &T::SetValue);
  c.Prop("Disabled", &T::GetDisabled, &T::SetDisabled).Default(false);
  // -1 stands for no group. It matters once groups exist, because RenderElement then writes only
  // items whose index names one of them.
  c.Prop("GroupIndex", &T::GetGroupIndex, &T::SetGroupIndex).Default(-1);
}

std::string TIWZQJQMMobiScroll2SelectItem::GetDisplayName() const {
  return FCaption.empty() ? TZQCollectionItem::GetDisplayName() : FCaption;
}

// The group index is copied as a bare number, so it keeps its meaning only if the target has the
// same groups in the same order. Assign of the select options copies the groups along with the
// items for this.
void TIWZQJQMMobiScroll2SelectItem::Assign(rtl::TPersistent* ASource) {
  auto* s = dynamic_cast<TIWZQJQMMobiScroll2SelectItem*>(ASource);
  if (!s) return TZQCollectionItem::Assign(ASource);
  FCaption = s->FCaption;
  FValue = s->FValue;
  FDisabled = s->FDisabled;
  FGroupIndex = s->FGroupIndex;
}

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2SelectItems, "IWZQJQMMobiScroll2") {}
RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2SelectGroups, "IWZQJQMMobiScroll2") {}

// Despite the name the search goes by the group's value, not its caption. The comparison is exact,
// the first match wins, and -1 means not found.
int TIWZQJQMMobiScroll2SelectGroups::GetIndexByName(const std::string& AName) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetValue() == AName) return i;
  return -1;
}

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2ItemIndexOptions, "IWZQJQMMobiScroll2") {}

// Stores the index and passes the entry's value on to the core options, so both tell the same
// choice. With three entries, 2 is stored and its value handed on, while 3 throws and leaves the
// old index in place, since the check comes before the assignment.
void TIWZQJQMMobiScroll2ItemIndexOptions::SetItemIndex(int AValue) {
  const int count = EntryCount();
  // The range is checked only when there are entries. An index can therefore be set ahead of its
  // items, and ShownIndex sorts out later whether it fits.
  if (AValue >= 0 && count > 0 && AValue >= count)
    throw rtl::EListError(rtl::Format("List index out of bounds (%d)", {AValue}));
  FItemIndex = AValue;
  // A negative index, or one set while the list is empty, has no entry to take a value from, so
  // the core value stays as it was.
  if (AValue < 0 || count == 0) return;
  if (TIWZQJQMCustomMobiScroll2* m = GetMobilScroll2()) m->GetJQMCoreOptions()->SetValue(EntryValue(AValue));
}

// The index to use for output. The stored one may have been set before the items or outlived some
// of them: 5 kept from an empty list gives -1 when only three items follow.
int TIWZQJQMMobiScroll2ItemIndexOptions::ShownIndex() {
  return FItemIndex >= 0 && FItemIndex < EntryCount() ? FItemIndex : -1;
}

// Returns true even for a value that no entry has. The posted text then counts as dealt with, so
// SetValueByName does not store it, and both index and core value keep their last state.
bool TIWZQJQMMobiScroll2ItemIndexOptions::TakePostedValue(const std::string& AValue) {
  if (const int i = IndexOfValue(AValue); i >= 0) SetItemIndex(i);
  return true;
}

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2SelectOptions, "IWZQJQMMobiScroll2") {
  using T = TIWZQJQMMobiScroll2SelectOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_MOBISCROLL2_SELECT);
  c.Prop("ItemIndex", &T::GetChosenIndex, &T::SetItemIndex).Default(-1).Attribute(zqpaServerOnly);
  c.Prop("Items", &T::GetItems, &T::SetItems).Attribute(zqpaServerOnly);
  c.Prop("ShowInput", &T::GetShowInput, &T::SetShowInput).Default(true).Attribute(zqpaServerOnly);
  c.Prop("Groups", &T::GetGroups, &T::SetGroups).Attribute(zqpaServerOnly);
}

// Both lists are made on first use, so either pointer can still be null here.
TIWZQJQMMobiScroll2SelectOptions::~TIWZQJQMMobiScroll2SelectOptions() {
  if (FItems) FItems->Free();
  if (FGroups) FGroups->Free();
}

void TIWZQJQMMobiScroll2SelectOptions::AddMembers() {
  TIWZQJQMMobiScroll2ItemIndexOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_MOBISCROLL2_SELECT);
}

void TIWZQJQMMobiScroll2SelectOptions::Assign(rtl::TPersistent* ASource) {
  TIWZQJQMMobiScroll2ItemIndexOptions::Assign(ASource);
  if (auto* s = dynamic_cast<TIWZQJQMMobiScroll2SelectOptions*>(ASource)) {
    GetItems()->Assign(s->GetItems());
    GetGroups()->Assign(s->GetGroups());
    FShowInput = s->FShowInput;
    // The index must come after the items: SetItemIndex checks it against the new count and takes
    // the core value from the new entry. Done first, it would be judged by the old list.
    SetItemIndex(s->GetChosenIndex());
  }
}

TIWZQJQMMobiScroll2SelectItems* TIWZQJQMMobiScroll2SelectOptions::GetItems() {
  if (!FItems) FItems = new TIWZQJQMMobiScroll2SelectItems(this);
  return FItems;
}

TIWZQJQMMobiScroll2SelectGroups* TIWZQJQMMobiScroll2SelectOptions::GetGroups() {
  if (!FGroups) FGroups = new TIWZQJQMMobiScroll2SelectGroups(this);
  return FGroups;
}

TIWZQJQMMobiScroll2SelectItem* TIWZQJQMMobiScroll2SelectOptions::GetSelectedItem() {
  return GetChosenIndex() >= 0 ? GetItems()->GetItem(GetChosenIndex()) : nullptr;
}

int TIWZQJQMMobiScroll2SelectOptions::IndexOfValue(const std::string& AValue) {
  TIWZQJQMMobiScroll2SelectItem* item = GetItems()->ItemByValue(AValue);
  return item ? item->GetIndex() : -1;
}

// Writes a hidden select with the options in it for the plugin to read. Returning true tells
// GetHtmlTag that the preset has its own element, so no plain input is added under the same id.
bool TIWZQJQMMobiScroll2SelectOptions::RenderElement(iw::TIWHTMLTag* AParent, const std::string& AId) {
  iw::TIWHTMLTag* select = AParent->AddTag("select");
  select->AddStringParam("name", AId);
  select->AddStringParam("id", AId);
  select->AddStringParam("style", "display:none;");
  // Keeps jQuery Mobile from turning the select into a styled button of its own beside the picker.
  select->AddStringParam("data-role", "none");
  const int shown = ShownIndex();
  // Compares the item's index in the whole collection and not a position within a group, so the
  // same lambda serves the flat and the grouped output.
  auto option = [&](iw::TIWHTMLTag* AList, TIWZQJQMMobiScroll2SelectItem* AItem) {
    iw::TIWHTMLTag* o = AList->AddTag("option");
    if (AItem->GetIndex() == shown) o->AddStringParam("selected", "selected");
    o->AddStringParam("value", AItem->GetValue());
    if (AItem->GetDisabled()) o->AddStringParam("disabled", "disabled");
    o->AddText(AItem->GetCaption());
  };
  TIWZQJQMMobiScroll2SelectItems* items = GetItems();
  TIWZQJQMMobiScroll2SelectGroups* groups = GetGroups();
  // Without groups the items appear in list order and their group index is ignored.
  if (groups->GetCount() == 0) {
    for (int i = 0; i < items->GetCount(); ++i) option(select, items->GetItem(i));
    return true;
  }
  // An item of no existing group is not shown.
  for (int g = 0; g < groups->GetCount(); ++g) {
    // Items are gathered group by group: with A in group 1, B in 0 and C in 1, the output is B,
    // then A and C. A group that no item names still gets its optgroup.
    iw::TIWHTMLTag* group = select->AddTag("optgroup");
    group->AddStringParam("label", groups->GetItem(g)->GetCaption());
    for (int i = 0; i < items->GetCount(); ++i)
      if (items->GetItem(i)->GetGroupIndex() == g) option(group, items->GetItem(i));
  }
  return true;
}

void TIWZQJQMMobiScroll2SelectOptions::WriteStartLines(TZQWidgetOps& AOps, const std::string& AId) {
  const int shown = ShownIndex();
  if (shown < 0) return;
  // The plugin's display input gets the caption, as the reader should see, and not the value that
  // is posted.
  if (FShowInput)
    AOps.At(Dummy(AId)).Method("val", {TZQValue::Str(GetItems()->GetItem(shown)->GetCaption())});
  else
    AOps.At(Dummy(AId)).Css("display", TZQValue::Str("none"));
}

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2TreeListItem, "IWZQJQMMobiScroll2") {
  using T = TIWZQJQMMobiScroll2TreeListItem;
  c.Prop("Selected", &T::GetSelected, &T::SetSelected).Default(false);
  c.Prop("HTML", &T::GetHTML, &T::SetHTML);
  c.Prop("Value", &T::GetValue, &T::SetValue);
  c.Prop("SubItems", &T::GetSubItems, &T::SetSubItems);
}

// Freeing the list of sub-items frees the whole branch, since every item below does the same with
// its own list.
TIWZQJQMMobiScroll2TreeListItem::~TIWZQJQMMobiScroll2TreeListItem() {
  if (FSubItems) FSubItems->Free();
  delete FHTML;
}

TZQStringList* TIWZQJQMMobiScroll2TreeListItem::GetHTML() { return LinesOf(FHTML); }

TIWZQJQMMobiScroll2TreeListItems* TIWZQJQMMobiScroll2TreeListItem::GetSubItems() {
  if (!FSubItems) FSubItems = new TIWZQJQMMobiScroll2TreeListItems(this);
  return FSubItems;
}

// Copies the contents; the list passed in stays with the caller.
void TIWZQJQMMobiScroll2TreeListItem::SetSubItems(TIWZQJQMMobiScroll2TreeListItems* AValue) {
  GetSubItems()->Assign(AValue);
}

// Looks at the field and not through GetSubItems, which would create an empty list in each leaf
// merely by asking.
bool TIWZQJQMMobiScroll2TreeListItem::HasSubItems() const { return FSubItems && FSubItems->GetCount() > 0; }

TIWZQJQMMobiScroll2TreeListItems* TIWZQJQMMobiScroll2TreeListItem::GetTreeListItems() const {
  return static_cast<TIWZQJQMMobiScroll2TreeListItems*>(GetCollection());
}

// Keeps at most one selected item per list by clearing the siblings first. Other levels of the
// tree are not touched. The call back from UnSelect passes false, so it cannot start another
// round.
void TIWZQJQMMobiScroll2TreeListItem::SetSelected(bool AValue) {
  if (AValue && !FSelected && GetTreeListItems()) GetTreeListItems()->UnSelect();
  FSelected = AValue;
}

// Collects the values from the root down to this item. The climb goes from an item to its list and
// on to the list's owner; the topmost list is owned by the options object, so the cast to an item
// gives null there and ends the loop.
std::vector<std::string> TIWZQJQMMobiScroll2TreeListItem::Path() {
  std::vector<std::string> path;
  for (TIWZQJQMMobiScroll2TreeListItem* i = this; i;) {
    // Inserting at the front turns the upward walk into root-first order: item "3" below "2" below
    // "1" gives 1, 2, 3.
    path.insert(path.begin(), i->FValue);
    TIWZQJQMMobiScroll2TreeListItems* list = i->GetTreeListItems();
    i = list ? dynamic_cast<TIWZQJQMMobiScroll2TreeListItem*>(list->GetOwner()) : nullptr;
  }
  return path;
}

// One wheel per tree level, each value read as JSON: the path "1", "2" gives [1,2]. A value SO
// returns nothing for is put as null and not skipped, so the later levels keep their wheels.
ISuperObject TIWZQJQMMobiScroll2TreeListItem::GetPluginValue() {
  ISuperObject result(new TSuperObject(stArray));
  for (const std::string& v : Path()) {
    ISuperObject value = SO(v);
    result->AsArray()->Add(value ? value : ISuperObject(new TSuperObject(stNull)));
  }
  return result;
}

// The same path as text for the display input. A space follows each value including the last, so
// "1", "2" gives "1 2 ".
std::string TIWZQJQMMobiScroll2TreeListItem::GetInputValueStr() {
  std::string result;
  for (const std::string& v : Path()) result += v + " ";
  return result;
}

void TIWZQJQMMobiScroll2TreeListItem::Assign(rtl::TPersistent* ASource) {
  auto* s = dynamic_cast<TIWZQJQMMobiScroll2TreeListItem*>(ASource);
  if (!s) return TZQCollectionItem::Assign(ASource);
  // Set directly and not through SetSelected, so copying an item does not clear its siblings in
  // the target list.
  FSelected = s->FSelected;
  FValue = s->FValue;
  GetHTML()->Assign(s->GetHTML());
  // Copies the branch below by recursion. GetSubItems makes an empty list on both sides where
  // there was none, which HasSubItems still reports as having no sub-items.
  GetSubItems()->Assign(s->GetSubItems());
}

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2TreeListItems, "IWZQJQMMobiScroll2") {}

// Stops at the first hit, which is enough as long as SetSelected keeps a list to one selected
// item. It does not go down into sub-items.
void TIWZQJQMMobiScroll2TreeListItems::UnSelect() {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetSelected()) {
      GetItem(i)->SetSelected(false);
      return;
    }
}

// Searches depth first, with an item tested before its own sub-items. If both a parent and one of
// its children are selected, the parent is returned; null means nothing is selected anywhere.
TIWZQJQMMobiScroll2TreeListItem* TIWZQJQMMobiScroll2TreeListItems::SelectedItem() const {
  for (int i = 0; i < GetCount(); ++i) {
    TIWZQJQMMobiScroll2TreeListItem* item = GetItem(i);
    if (item->GetSelected()) return item;
    if (item->HasSubItems())
      if (TIWZQJQMMobiScroll2TreeListItem* sub = item->GetSubItems()->SelectedItem()) return sub;
  }
  return nullptr;
}

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2TreeListOptions, "IWZQJQMMobiScroll2") {
  using T = TIWZQJQMMobiScroll2TreeListOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_MOBISCROLL2_TREELIST);
  c.Prop("Items", &T::GetItems, &T::SetItems).Attribute(zqpaServerOnly);
}

TIWZQJQMMobiScroll2TreeListOptions::~TIWZQJQMMobiScroll2TreeListOptions() {
  if (FItems) FItems->Free();
}

void TIWZQJQMMobiScroll2TreeListOptions::AddMembers() {
  TIWZQJQMMobiScroll2PresetBase::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_MOBISCROLL2_TREELIST);
}

void TIWZQJQMMobiScroll2TreeListOptions::Assign(rtl::TPersistent* ASource) {
  TIWZQJQMMobiScroll2PresetBase::Assign(ASource);
  if (auto* s = dynamic_cast<TIWZQJQMMobiScroll2TreeListOptions*>(ASource)) GetItems()->Assign(s->GetItems());
}

TIWZQJQMMobiScroll2TreeListItems* TIWZQJQMMobiScroll2TreeListOptions::GetItems() {
  if (!FItems) FItems = new TIWZQJQMMobiScroll2TreeListItems(this);
  return FItems;
}

// Calls itself for each level, nesting the inner list in the entry it belongs to, after that
// entry's HTML. Leaves get no inner list, as an empty one would add a level. `data-val` carries
// the same value that Path collects.
void TIWZQJQMMobiScroll2TreeListOptions::RenderItems(iw::TIWHTMLTag* AList, TIWZQJQMMobiScroll2TreeListItems* AItems) {
  for (int i = 0; i < AItems->GetCount(); ++i) {
    TIWZQJQMMobiScroll2TreeListItem* item = AItems->GetItem(i);
    iw::TIWHTMLTag* li = AList->AddTag("li");
    li->AddStringParam("data-val", item->GetValue());
    AddHTMLLines(li, item->GetHTML());
    if (item->HasSubItems()) RenderItems(li->AddTag(GetOrderedList() ? "ol" : "ul"), item->GetSubItems());
  }
}

// The outermost list carries the id the widget is started on; the inner lists have none. True
// again stands for an element that replaces the plain input.
bool TIWZQJQMMobiScroll2TreeListOptions::RenderElement(iw::TIWHTMLTag* AParent, const std::string& AId) {
  iw::TIWHTMLTag* list = AParent->AddTag(GetOrderedList() ? "ol" : "ul");
  list->AddStringParam("name", AId);
  list->AddStringParam("id", AId);
  RenderItems(list, GetItems());
  return true;
}

// Both lines come from the same path, once as JSON values for the wheels and once as text for the
// display input: "1", "2" gives [1,2] and "1 2 ". With no selected item the widget keeps its own
// starting position.
void TIWZQJQMMobiScroll2TreeListOptions::WriteStartLines(TZQWidgetOps& AOps, const std::string& AId) {
  TIWZQJQMMobiScroll2TreeListItem* item = GetSelectedItem();
  if (!item) return;
  AOps.At(TZQPart::Id(AId)).Call(kWidget, "setValue", {TZQValue::Json(item->GetPluginValue()), TZQValue::Bool(true)});
  AOps.At(Dummy(AId)).Method("val", {TZQValue::Str(item->GetInputValueStr())});
}

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2ImageTextItem, "IWZQJQMMobiScroll2") {
  using T = TIWZQJQMMobiScroll2ImageTextItem;
  c.Prop("HTML", &T::GetHTML, &T::SetHTML);
  c.Prop("Value", &T::GetValue, &T::SetValue);
}

TIWZQJQMMobiScroll2ImageTextItem::~TIWZQJQMMobiScroll2ImageTextItem() { delete FHTML; }

TZQStringList* TIWZQJQMMobiScroll2ImageTextItem::GetHTML() { return LinesOf(FHTML); }

void TIWZQJQMMobiScroll2ImageTextItem::Assign(rtl::TPersistent* ASource) {
  auto* s = dynamic_cast<TIWZQJQMMobiScroll2ImageTextItem*>(ASource);
  if (!s) return TZQCollectionItem::Assign(ASource);
  FValue = s->FValue;
  GetHTML()->Assign(s->GetHTML());
}

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2ImageTextItems, "IWZQJQMMobiScroll2") {}

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2ImageTextOptions, "IWZQJQMMobiScroll2") {
  using T = TIWZQJQMMobiScroll2ImageTextOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_MOBISCROLL2_IMAGE);
  c.Prop("ItemIndex", &T::GetChosenIndex, &T::SetItemIndex).Default(-1).Attribute(zqpaServerOnly);
  c.Prop("Items", &T::GetItems, &T::SetItems).Attribute(zqpaServerOnly);
}

TIWZQJQMMobiScroll2ImageTextOptions::~TIWZQJQMMobiScroll2ImageTextOptions() {
  if (FItems) FItems->Free();
}

void TIWZQJQMMobiScroll2ImageTextOptions::AddMembers() {
  TIWZQJQMMobiScroll2ItemIndexOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_MOBISCROLL2_IMAGE);
}

void TIWZQJQMMobiScroll2ImageTextOptions::Assign(rtl::TPersistent* ASource) {
  TIWZQJQMMobiScroll2ItemIndexOptions::Assign(ASource);
  if (auto* s = dynamic_cast<TIWZQJQMMobiScroll2ImageTextOptions*>(ASource)) {
    GetItems()->Assign(s->GetItems());
    // As with the select options, the items have to be in place before the index is checked and
    // its value handed to the core options.
    SetItemIndex(s->GetChosenIndex());
  }
}

TIWZQJQMMobiScroll2ImageTextItems* TIWZQJQMMobiScroll2ImageTextOptions::GetItems() {
  if (!FItems) FItems = new TIWZQJQMMobiScroll2ImageTextItems(this);
  return FItems;
}

TIWZQJQMMobiScroll2ImageTextItem* TIWZQJQMMobiScroll2ImageTextOptions::GetSelectedItem() {
  return GetChosenIndex() >= 0 ? GetItems()->GetItem(GetChosenIndex()) : nullptr;
}

int TIWZQJQMMobiScroll2ImageTextOptions::IndexOfValue(const std::string& AValue) {
  TIWZQJQMMobiScroll2ImageTextItem* item = GetItems()->ItemByValue(AValue);
  return item ? item->GetIndex() : -1;
}

bool TIWZQJQMMobiScroll2ImageTextOptions::RenderElement(iw::TIWHTMLTag* AParent, const std::string& AId) {
  iw::TIWHTMLTag* list = AParent->AddTag("ul");
  list->AddStringParam("name", AId);
  list->AddStringParam("id", AId);
  for (int i = 0; i < GetItems()->GetCount(); ++i) {
    iw::TIWHTMLTag* li = list->AddTag("li");
    // The value written here is what a posted choice is later matched against in IndexOfValue, so
    // values should differ; of two equal ones only one can be found again.
    li->AddStringParam("data-val", GetItems()->GetItem(i)->GetValue());
    AddHTMLLines(li, GetItems()->GetItem(i)->GetHTML());
  }
  return true;
}

// These items have HTML and a value but no caption, so the value is what the display input shows.
void TIWZQJQMMobiScroll2ImageTextOptions::WriteStartLines(TZQWidgetOps& AOps, const std::string& AId) {
  const int shown = ShownIndex();
  if (shown >= 0) AOps.At(Dummy(AId)).Method("val", {TZQValue::Str(GetItems()->GetItem(shown)->GetValue())});
}

// ===========================================================================
// The picker
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomMobiScroll2, "IWZQJQMMobiScroll2") {}

RTL_DEFINE_CLASS(TIWZQJQMMobiScroll2, "IWZQJQMMobiScroll2") {
  using T = TIWZQJQMMobiScroll2;
  c.Prop("JQMCoreOptions", &T::GetJQMCoreOptions, &T::SetJQMCoreOptions);
  // A property equal to its default is not written to the form stream, so this must match the
  // value FPreset starts with, or loading would change the preset.
  c.Prop("Preset", &T::GetPreset, &T::SetPreset).Default(jqms2pDateTime);
  c.Prop("PresetOptions", &T::GetPresetOptions, &T::SetPresetOptions);
  c.Prop("PluginVersion", &T::GetPluginVersion);
}

TIWZQJQMCustomMobiScroll2::TIWZQJQMCustomMobiScroll2(rtl::TComponent* AOwner) : TIWZQJQMContainer(AOwner) {
  SetHeight(40);
  SetClip(false);
  SetAlign(vcl::alTop);
  // SetPreset returns early when the preset does not change, so the text for the initial preset
  // has to be set here; otherwise PresetValue would leave it out.
  GetJQMCoreOptions()->SetPresetText(IWZQJQMMobiScroll2PresetStr[FPreset]);
  GetPresetOptions();
}

TIWZQJQMCustomMobiScroll2::~TIWZQJQMCustomMobiScroll2() {
  FPresetOptions.Free();
  FCore.Free();
}

// The class is chosen from FPreset at the moment the object is made, so FPreset must be up to date
// before this is called after a Free.
TIWZQJQMMobiScroll2PresetBase* TIWZQJQMCustomMobiScroll2::GetPresetOptions() {
  return FPresetOptions.Get(this, "PresetOptions", PresetClass(FPreset));
}

// The order matters: the old options go first, then FPreset changes, then GetPresetOptions builds
// the new object. Built any earlier, it would be of the old class. Each of the six presets has its
// own class, so a change between them discards all preset settings and leaves pointers obtained
// earlier dangling.
void TIWZQJQMCustomMobiScroll2::SetPreset(TIWZQJQMMobiScroll2Preset AValue) {
  if (AValue == FPreset) return;
  if (PresetClass(AValue) != PresetClass(FPreset)) FPresetOptions.Free();
  FPreset = AValue;
  GetPresetOptions();
  GetJQMCoreOptions()->SetPresetText(IWZQJQMMobiScroll2PresetStr[AValue]);
}

// This and the five accessors below throw EInvalidCast when another preset is current, so set the
// preset before asking for its options.
TIWZQJQMMobiScroll2TimeOptions* TIWZQJQMCustomMobiScroll2::GetPresetTimeOptions() {
  return PresetView<TIWZQJQMMobiScroll2TimeOptions>(GetPresetOptions());
}
TIWZQJQMMobiScroll2DateOptions* TIWZQJQMCustomMobiScroll2::GetPresetDateOptions() {
  return PresetView<TIWZQJQMMobiScroll2DateOptions>(GetPresetOptions());
}
TIWZQJQMMobiScroll2DateTimeOptions* TIWZQJQMCustomMobiScroll2::GetPresetDateTimeOptions() {
  return PresetView<TIWZQJQMMobiScroll2DateTimeOptions>(GetPresetOptions());
}
TIWZQJQMMobiScroll2SelectOptions* TIWZQJQMCustomMobiScroll2::GetPresetSelectOptions() {
  return PresetView<TIWZQJQMMobiScroll2SelectOptions>(GetPresetOptions());
}
TIWZQJQMMobiScroll2TreeListOptions* TIWZQJQMCustomMobiScroll2::GetPresetTreeListOptions() {
  return PresetView<TIWZQJQMMobiScroll2TreeListOptions>(GetPresetOptions());
}
TIWZQJQMMobiScroll2ImageTextOptions* TIWZQJQMCustomMobiScroll2::GetPresetImageTextOptions() {
  return PresetView<TIWZQJQMMobiScroll2ImageTextOptions>(GetPresetOptions());
}

std::string TIWZQJQMCustomMobiScroll2::jsCall(const char* AMethod) {
  return ZQWidgetCallText(GetIDJQuery(), kWidget, AMethod);
}

// An empty script is the sign that there is nothing to do, as when jsSetValue could not read its
// text; without the test a lone semicolon would be sent.
void TIWZQJQMCustomMobiScroll2::Send(const std::string& AScript) {
  if (!AScript.empty()) AddJavaScriptToResponse(AScript + ";", true, true);
}

// The text is turned into wheel entries by the current preset, so the same text may be readable in
// one preset and give an empty script in another.
std::string TIWZQJQMCustomMobiScroll2::jsSetValue(const std::string& AValue) {
  ISuperObject wheels = GetValueJSon(AValue);
  if (!wheels) return {};
  return ZQWidgetCallText(GetIDJQuery(), kWidget, "setValue", {TZQValue::Json(wheels), TZQValue::Bool(true)});
}

// Moves the wheels in the browser only; the value in the core options is not changed by this call.
void TIWZQJQMCustomMobiScroll2::SetValue(const std::string& AValue) { Send(jsSetValue(AValue)); }

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

std::string TIWZQJQMCustomMobiScroll2::StyleSheetFile() {
  // Indexed by the theme, so the order must follow that enum and agree with the `themes` table in
  // GetScriptLinks. Themes 2 and 3 share a style sheet, as do 7 and 8. Theme 5 gives
  // mobiscroll2/mobiscroll.ios.min.css, or the .css file when debugging.
  static const char* const files[] = {"core", "android", "android-ics", "android-ics", "sense-ui",
                                      "ios",  "jqm",     "wp",          "wp"};
  return std::string("mobiscroll2/mobiscroll.") + files[GetJQMCoreOptions()->GetTheme()] +
         (ZQJavascriptDebug() ? ".css" : ".min.css");
}

iw::TIWHTMLTagPtr TIWZQJQMCustomMobiScroll2::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQMContainer::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, StyleSheetFile(), IsDesigning());
  // In jQuery Mobile this role groups a label with its field, so it belongs on the outer tag that
  // holds both.
  if (result && GetJQMCoreOptions()->GetFieldContainer()) result->AddStringParam("data-role", "fieldcontain");
  return result;
}

iw::TIWHTMLTagPtr TIWZQJQMCustomMobiScroll2::GetHtmlTag(iw::TIWCompContext&) {
  TIWZQJQMMobiScroll2OptionsCore* o = GetJQMCoreOptions();
  const std::string id = GetJQHTMLName();
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  if (IsDesigning()) {
    // The inline display has no input to click, so the designer shows an empty tag for it.
    if (o->GetDisplay() == jqms2dInline) return result;
    iw::TIWHTMLTag* input = result->AddTag("input");
    input->AddStringParam("name", id);
    input->AddStringParam("id", id);
    return result;
  }
  if (!o->GetCaption().empty()) {
    iw::TIWHTMLTag* label = result->AddTag("label");
    label->AddStringParam("for", id);
    label->AddText(o->GetCaption());
  }
  // The element of the preset takes the same id the plain input would have, so the label's `for`
  // and the start script work in both cases.
  if (GetPresetOptions()->RenderElement(result.get(), id)) return result;
  iw::TIWHTMLTag* input = result->AddTag("input");
  input->AddStringParam("name", id);
  input->AddStringParam("id", id);
  if (!o->GetValue().empty()) input->AddStringParam("value", o->GetValue());
  return result;
}

// The plugin's core comes first because the files after it extend it. A date preset with theme 5
// and language 1 loads, below mobiscroll2/, mobiscroll.core, mobiscroll.datetime,
// themes/mobiscroll.ios, lang/mobiscroll.core-de and lang/mobiscroll.datetime-de, each with
// .min.js, or .js when debugging.
void TIWZQJQMCustomMobiScroll2::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQMContainer::GetScriptLinks(AList);
  const bool debug = ZQJavascriptDebug();
  auto add = [&](const std::string& AName) { AList->Add("mobiscroll2/" + AName + (debug ? ".js" : ".min.js")); };
  add("mobiscroll.core");
  const bool dates = FPreset == jqms2pTime || FPreset == jqms2pDate || FPreset == jqms2pDateTime;
  add(dates ? "mobiscroll.datetime" : FPreset == jqms2pSelect ? "mobiscroll.select" : "mobiscroll.list");
  // An empty entry means the theme consists of a style sheet alone, as for 0, 1 and 4, and adds no
  // script.
  static const char* const themes[] = {"", "", "android-ics", "android-ics", "", "ios", "jqm", "wp", "wp"};
  if (const char* theme = themes[GetJQMCoreOptions()->GetTheme()]; *theme) add(std::string("themes/mobiscroll.") + theme);
  static const char* const codes[] = {"", "de", "es", "fr", "it", "no", "pt-BR", "zh"};
  // The first language needs no file. The others need one for the core and, with the time, date
  // and date-time presets, a second for the wheel labels of those.
  if (const char* code = codes[GetJQMCoreOptions()->GetLang()]; *code) {
    add(std::string("lang/mobiscroll.core-") + code);
    if (dates) add(std::string("lang/mobiscroll.datetime-") + code);
  }
}

// Without a change list this writes the script that starts the widget; with one it writes setters
// for a widget already running in the browser.
void TIWZQJQMCustomMobiScroll2::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  const TZQPart self = TZQPart::Element(this);
  TIWZQJQMMobiScroll2OptionsCore* core = GetJQMCoreOptions();
  if (AChanged) {
    // The setter of the list tells which options object changed. If there is none, neither branch
    // below applies and no setter is written.
    TIWZQJSon* sender = AChanged->GetSetter() ? AChanged->GetSetter()->GetJSonObj() : nullptr;
    ZQJQMSettersOnUi(AScript, self, [&](TZQWidgetOps& ops, const TZQPart& ui) {
      if (sender == core) {
        // The value is text here but an array of wheel entries for the plugin, so it is taken out
        // of the list before ZQOptionSetters could write it as an ordinary option. It is taken out
        // even when it does not read.
        if (AChanged->Remove(core->GetClassData()->GetMember(jqms2oValue))) {
          // A text that does not read in the preset's format moves no
          // wheel; it stays the value.
          if (ISuperObject wheels = GetValueJSon(core->GetValue()))
            ops.At(ui).Call(kWidget, "setValue", {TZQValue::Json(wheels), TZQValue::Bool(true)});
        }
        ZQOptionSetters(ops, ui, kWidget, core, AChanged);
      } else if (auto* preset = dynamic_cast<TIWZQJQMMobiScroll2PresetBase*>(sender)) {
        // Has to run before the general setters, as it removes the members it has already written.
        preset->WriteOwnSetters(ops, AChanged);
        ZQOptionSetters(ops, ui, kWidget, preset, AChanged);
      }
    });
    return;
  }
  if (IsDesigning()) return;
  TZQWidgetOps ops(AScript);
  ISuperObject literal = core->GetJSon();
  // Gives the merge a target when no core option is set, so the preset options are not lost.
  if (!literal) literal = ISuperObject(new TSuperObject(stObject));
  if (ISuperObject preset = GetPresetOptions()->GetJSon()) literal->Merge(preset);
  // For the date preset this writes a chain of the form .mobiscroll().date({...}) on the picker's
  // element.
  ops.At(self).Method(kWidget).Method(IWZQJQMMobiScroll2PresetStr[FPreset],
                                      {TZQValue::Json(literal, TZQJsonDialect::OptionLiteral)});
  const std::string value = core->GetValue();
  // Presets that do not start with a value place their choice through the selected option or
  // through WriteStartLines instead.
  if (GetPresetOptions()->StartsWithValue() && !value.empty()) {
    if (ISuperObject wheels = GetValueJSon(value))
      ops.At(self).Call(kWidget, "setValue", {TZQValue::Json(wheels), TZQValue::Bool(true)});
  }
  // Comes last because these lines address the running widget and its display input, which are
  // there only after the start call above.
  GetPresetOptions()->WriteStartLines(ops, GetJQHTMLName());
}

// ---------------------------------------------------------------------------
// Posted value
// ---------------------------------------------------------------------------

void TIWZQJQMCustomMobiScroll2::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQMContainer::GetInputControlNames(AList);
  // Without this name the posted choice would not be handed to SetValueByName.
  AList->Add(DataInputName());
}

void TIWZQJQMCustomMobiScroll2::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQMContainer::SetValueByName(AName, AValue);
  // The name is compared without regard to case. An empty posted value is ignored, so it does not
  // clear the stored one.
  if (!rtl::SameText(AName, DataInputName()) || AValue.empty()) return;
  // The browser shows the value already: no setter goes back.
  ApplyPostedValue([&] {
    // True from TakePostedValue means the preset options have dealt with the text, by way of the
    // item index where there is one; only otherwise is the raw text stored.
    if (!GetPresetOptions()->TakePostedValue(AValue)) GetJQMCoreOptions()->SetValue(AValue);
  });
}

}  // namespace zq
