// The 2.5 wheel picker: a date, time or date-time input "<name>_JQM" on
// themed wheels ("mobiscroll2/", our own small 2.5.2-compatible plugin) in
// eight languages and five display modes, with days that cannot be chosen.
// The plugin's select event writes the text into "<name>_JQM_DATA"; the post
// stores it in the core option `Value`, which the start-up script and a
// callback put back on the wheels. The preset's options are of the preset's
// class: a preset change replaces them.
//
// The enumerations keep their stored names (form files) while their C++
// names carry a "2": the 2.0 picker's enumerations use the same names.
#pragma once

#include <string>
#include <vector>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "mobile/inputs/IWZQJQMMobiScroll.h"
#include "mobile/pages/IWZQJQMCommon.h"

namespace zq {

class TIWZQJQMCustomMobiScroll2;

enum TIWZQJQMMobiScroll2Preset : int { jqms2pTime, jqms2pDate, jqms2pDateTime, jqms2pSelect, jqms2pTreeList, jqms2pImageText };
RTL_ENUM_INFO(TIWZQJQMMobiScroll2Preset, jqmspTime, jqmspDate, jqmspDateTime, jqmspSelect, jqmspTreeList, jqmspImageText)
enum TIWZQJQMMobiScroll2Display : int { jqms2dModal, jqms2dInline, jqms2dBubble, jqms2dTop, jqms2dBottom };
RTL_ENUM_INFO(TIWZQJQMMobiScroll2Display, jqmsdModal, jqmsdInline, jqmsdBubble, jqmsdTop, jqmsdBottom)
enum TIWZQJQMMobiScroll2Mode : int { jqms2mScroller, jqms2mClickPick, jqms2mMixed };
RTL_ENUM_INFO(TIWZQJQMMobiScroll2Mode, jqmsmScroller, jqmsmClickPick, jqmsmMixed)
enum TIWZQJQMMobiScroll2Theme : int {
  jqms2tDefault, jqms2tAndroid, jqms2tAndroidICS, jqms2tAndroidICSLight, jqms2tSenseUI, jqms2tIOS, jqms2tJQM,
  jqms2tWP, jqms2tWPLight
};
RTL_ENUM_INFO(TIWZQJQMMobiScroll2Theme, jqmstDefault, jqmstAndroid, jqmstAndroidICS, jqmstAndroidICSLight,
              jqmstSenseUI, jqmstIOS, jqmstJQM, jqmstWP, jqmstWPLight)
RTL_ENUM(TIWZQJQMMobiScroll2Lang, jqmmslEN_US, jqmmslDE, jqmmslES, jqmmslFR, jqmmslIT, jqmmslNO, jqmmslPT_BR, jqmmslZH)
RTL_ENUM(TIWZQJQMMobiScroll2Animation, jqmmsaFade, jqmmsaFlip, jqmmsaPop, jqmmsaSwing, jqmmsaSlideVertical,
         jqmmsaSlideHorizontal, jqmmsaSlideDown, jqmmsaSlideUp)

/// The preset texts, by ordinal.
extern const char* const IWZQJQMMobiScroll2PresetStr[6];

#define ZQ_JQM_MOBISCROLL2_CORE(X)                                                                             \
  X(jqms2oCancelText, CancelText, String, Auto, "cancelText", ZQDef("Cancel"))                                 \
  X(jqms2oDelay, Delay, Integer, Auto, "delay", ZQDef(300))                                                    \
  X(jqms2oDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                                         \
  X(jqms2oDisplay, Display, Enum(TIWZQJQMMobiScroll2Display), Auto, "display",                                 \
    ZQDef(jqms2dModal).Names({"modal", "inline", "bubble", "top", "bottom"}))                                  \
  X(jqms2oHeaderText, HeaderText, String, Auto, "headerText", ZQDef("{value}"))                                \
  X(jqms2oHeight, Height, Integer, Auto, "height", ZQDef(40))                                                  \
  X(jqms2oMode, Mode, Enum(TIWZQJQMMobiScroll2Mode), Auto, "mode",                                             \
    ZQDef(jqms2mScroller).Names({"scroller", "clickpick", "mixed"}))                                           \
  X(jqms2oReadOnly, ReadOnly_, Boolean, Auto, "readonly", ZQDef(false))                                        \
  X(jqms2oRows, Rows, Integer, Auto, "rows", ZQDef(3))                                                         \
  X(jqms2oSetText, SetText, String, Auto, "setText", ZQDef("Set"))                                             \
  X(jqms2oShowLabel, ShowLabel, Boolean, Auto, "showLabel", ZQDef(true))                                       \
  X(jqms2oShowOnFocus, ShowOnFocus, Boolean, Auto, "showOnFocus", ZQDef(true))                                 \
  X(jqms2oTheme, Theme, Enum(TIWZQJQMMobiScroll2Theme), Auto, "theme",                                         \
    ZQDef(jqms2tDefault)                                                                                       \
        .Names({"default", "android", "android-ics", "android-ics light", "sense-ui", "ios", "jqm", "wp",      \
                "wp light"}))                                                                                  \
  X(jqms2oWheels, Wheels, JSon, Auto, "wheels", ZQDef("null"))                                                 \
  X(jqms2oWidth, Width, Integer, Auto, "width", ZQDef(80))                                                     \
  X(jqms2oFormatResult, FormatResult, Func(TIWZQJSonFunc), Auto, "formatResult", ZQDef().Args("data"))         \
  X(jqms2oOnCancel, OnCancel, Func(TIWZQJSonFunc), Auto, "onCancel", ZQDef().Args("valueText, inst"))          \
  X(jqms2oOnChange, OnChange, Func(TIWZQJSonFunc), Auto, "onChange", ZQDef().Args("valueText, inst"))          \
  X(jqms2oOnClose, OnClose, Func(TIWZQJSonFunc), Auto, "onClose", ZQDef().Args("valueText, inst"))             \
  X(jqms2oOnSelect, OnSelect, Func(TIWZQJSonFunc), Auto, "onSelect",                                           \
    ZQDef().Args("valueText, inst").FixedScript(&TIWZQJQMMobiScroll2OptionsCore::SelectFixedScript))          \
  X(jqms2oOnShow, OnShow, Func(TIWZQJSonFunc), Auto, "onShow", ZQDef().Args("html, inst"))                     \
  X(jqms2oParseValue, ParseValue, Func(TIWZQJSonFunc), Auto, "parseValue", ZQDef().Args("valueText"))          \
  X(jqms2oLang, Lang, Enum(TIWZQJQMMobiScroll2Lang), Auto, "lang",                                             \
    ZQDef(jqmmslEN_US).Names({"en-US", "DE", "ES", "FR", "IT", "NO", "pt-BR", "zh"}))                          \
  X(jqms2oAnimate, Animate, Enum(TIWZQJQMMobiScroll2Animation), Auto, "animate",                               \
    ZQDef(jqmmsaFade)                                                                                          \
        .Names({"fade", "flip", "pop", "swing", "slidevertical", "slidehorizontal", "slidedown", "slideup"}))  \
  X(jqms2oScrollLock, ScrollLock, Boolean, Auto, "scrollLock", ZQDef(true))                                    \
  X(jqms2oOnAnimStart, OnAnimStart, Func(TIWZQJSonFunc), Auto, "onAnimStart", ZQDef().Args("index, time, inst")) \
  X(jqms2oOnBeforeShow, OnBeforeShow, Func(TIWZQJSonFunc), Auto, "onBeforeShow", ZQDef().Args("html, inst"))   \
  X(jqms2oOnValidate, OnValidate, Func(TIWZQJSonFunc), Auto, "validate", ZQDef().Args("html, index, inst"))    \
  X(jqms2oValue, Value, String, Auto, "value", ZQDef("").Value(&TIWZQJQMMobiScroll2OptionsCore::PresetValue))
ZQ_OPTION_ENUM(TIWZQJQMMobiScroll2OptionsCoreMember, ZQ_JQM_MOBISCROLL2_CORE)

/// The options every preset shares, with the label's caption and the field
/// container switch (server-side: they shape the markup).
class TIWZQJQMMobiScroll2OptionsCore : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2OptionsCore, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  void ResetProps() override;
  void Assign(rtl::TPersistent* ASource) override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  /// The picker writes the changes.
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_MOBISCROLL2_CORE)

  ZQ_WHEEL_LABEL_ACCESSORS(TIWZQJQMMobiScroll2OptionsCore)
  /// The current preset's text, written as "preset" after the members.
  const std::string& GetPresetText() const { return FPresetText; }
  void SetPresetText(const std::string& AValue) { FPresetText = AValue; }

  TIWZQJQMCustomMobiScroll2* GetMobiScroll2() const { return OwnerOf<TIWZQJQMCustomMobiScroll2>(); }

  /// The hook of "onSelect": first stores the chosen value in
  /// "<name>_JQM_DATA" and marks it changed.
  static std::string SelectFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// The hook of "value": the value is never written (the setter lines put
  /// it on the wheels); "preset" takes its place.
  static bool PresetValue(TIWZQJSon* AOptions, const ISuperObject& AJson);

 private:
  TZQWheelLabel FLabel;
  std::string FPresetText;
};

/// The options of a preset: setters of their own in a callback, written by
/// the picker.
class TIWZQJQMMobiScroll2PresetBase : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2PresetBase, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  TIWZQJQMCustomMobiScroll2* GetMobilScroll2() const { return OwnerOf<TIWZQJQMCustomMobiScroll2>(); }
  /// The preset's own setter lines on "ui" (the members it writes itself),
  /// before the plain option setters; removes what it wrote from `AMembers`.
  virtual void WriteOwnSetters(TZQWidgetOps& AOps, TIWZQResponseMemberList* AMembers) {
    (void)AOps;
    (void)AMembers;
  }
  /// The wheel values of a value text; null when it does not read. Here:
  /// one element, the text parsed as JSON.
  virtual ISuperObject GetValueJSon(const std::string& AValue);
  /// Renders the preset's own element "<name>_JQM" into `AParent`; false
  /// when the preset has none (the control's input).
  virtual bool RenderElement(iw::TIWHTMLTag* AParent, const std::string& AId) {
    (void)AParent;
    (void)AId;
    return false;
  }
  /// The preset's start lines after the plugin's start (the chosen item
  /// shown in the dummy input "#<name>_JQM_dummy").
  virtual void WriteStartLines(TZQWidgetOps& AOps, const std::string& AId) {
    (void)AOps;
    (void)AId;
  }
  /// Takes a posted value; false when the control stores it as `Value`.
  virtual bool TakePostedValue(const std::string& AValue) {
    (void)AValue;
    return false;
  }
  /// Whether the value goes on the wheels with setValue at start-up.
  virtual bool StartsWithValue() { return true; }
  /// The script of the select event's value ("valueText").
  virtual std::string SelectedValueScript() { return "valueText"; }
};

/// A day that cannot be chosen.
class TIWZQJQMMobiScroll2InvalidDayListItem : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2InvalidDayListItem, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  rtl::TDateTime GetDay() const { return FDay; }
  void SetDay(rtl::TDateTime AValue) { FDay = AValue; }
  /// The raw script value "new Date(<year>,<month - 1>,<day>)".
  ISuperObject GetJSon() override;
  void Assign(rtl::TPersistent* ASource) override;

 private:
  rtl::TDateTime FDay = 0;
};

/// The days that cannot be chosen; its JSON is {"dates":[...]}.
class TIWZQJQMMobiScroll2InvalidDaysList : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2InvalidDaysList, TIWZQJSonList)

 public:
  TIWZQJQMMobiScroll2InvalidDaysList(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQMMobiScroll2InvalidDayListItem* Add(rtl::TDateTime ADay);
  TIWZQJQMMobiScroll2InvalidDayListItem* GetItem(int AIndex);
  /// {"dates":[new Date(...),...]}.
  ISuperObject DaysJSon();
};

#define ZQ_JQM_MOBISCROLL2_DATETIME(X)                                                                         \
  X(jqms2dtAmPmText, AmPmText, String, Auto, "ampmText", ZQDef(""))                                            \
  X(jqms2dtJSDateFormat, JSDateFormat, String, Custom, "dateFormat",                                           \
    ZQDef("mm/dd/yy").Value(&ZQBrowserDateFormatValue<jqms2dtJSDateFormat>))                        \
  X(jqms2dtDateOrder, DateOrder, String, Auto, "dateOrder", ZQDef("mmddy"))                                    \
  X(jqms2dtDayNames, DayNames, SimpleArray, Auto, "dayNames", ZQDef().Quoted())                                \
  X(jqms2dtDayNamesShort, DayNamesShort, SimpleArray, Auto, "dayNamesShort", ZQDef().Quoted())                 \
  X(jqms2dtDayText, DayText, String, Auto, "dayText", ZQDef("Day"))                                            \
  X(jqms2dtEndYear, EndYear, Integer, Auto, "endYear", ZQDef(0))                                               \
  X(jqms2dtHourText, HourText, String, Auto, "hourText", ZQDef("Hours"))                                       \
  X(jqms2dtInvalid, Invalid, JSon, Auto, "invalid",                                                            \
    ZQDef("null").Value(&TIWZQJQMMobiScroll2DateTimeOptions::InvalidValue))                                   \
  X(jqms2dtMaxDate, MaxDate, String, Auto, "maxDate",                                                          \
    ZQDef("").Value(&TIWZQJQMMobiScroll2DateTimeOptions::LimitValue<jqms2dtMaxDate>))                         \
  X(jqms2dtMinDate, MinDate, String, Auto, "minDate",                                                          \
    ZQDef("").Value(&TIWZQJQMMobiScroll2DateTimeOptions::LimitValue<jqms2dtMinDate>))                         \
  X(jqms2dtMinuteText, MinuteText, String, Auto, "minuteText", ZQDef("Minutes"))                               \
  X(jqms2dtMonthNames, MonthNames, SimpleArray, Auto, "monthNames", ZQDef().Quoted())                          \
  X(jqms2dtMonthNamesShort, MonthNamesShort, SimpleArray, Auto, "monthNamesShort", ZQDef().Quoted())           \
  X(jqms2dtMonthText, MonthText, String, Auto, "monthText", ZQDef("Month"))                                    \
  X(jqms2dtSecText, SecText, String, Auto, "secText", ZQDef("Seconds"))                                        \
  X(jqms2dtSeparator, Separator, String, Auto, "separator", ZQDef(" "))                                        \
  X(jqms2dtStartYear, StartYear, Integer, Auto, "startYear",                                                   \
    ZQDef(TIWZQJQMMobiScroll2DateTimeOptions::DefaultStartYear()))                                            \
  X(jqms2dtStepHour, StepHour, Integer, Auto, "stepHour", ZQDef(1))                                            \
  X(jqms2dtStepMinute, StepMinute, Integer, Auto, "stepMinute", ZQDef(1))                                      \
  X(jqms2dtStepSecond, StepSecond, Integer, Auto, "stepSecond", ZQDef(1))                                      \
  X(jqms2dtTimeFormat, TimeFormat, String, Auto, "timeFormat", ZQDef("hh:ii A"))                               \
  X(jqms2dtTimeWheels, TimeWheels, String, Auto, "timeWheels", ZQDef("hh:iiA"))                                \
  X(jqms2dtYearText, YearText, String, Auto, "yearText", ZQDef("Year"))                                        \
  X(jqms2dtNowText, NowText, String, Auto, "nowText", ZQDef("Now"))                                            \
  X(jqms2dtShortYearCutoff, ShortYearCutoff, JSon, Auto, "shortYearCutoff", ZQDef("+10"))                      \
  X(jqms2dtShowNow, ShowNow, Boolean, Auto, "showNow", ZQDef(false))                                           \
  X(jqms2dtInvalidDays, InvalidDays, ObjList(TIWZQJQMMobiScroll2InvalidDaysList), Auto, "invalidDays",         \
    ZQDef().Owner())
ZQ_OPTION_ENUM(TIWZQJQMMobiScroll2DateTimeOptionsMember, ZQ_JQM_MOBISCROLL2_DATETIME)

/// The date, time and date-time presets' options. `DateFormat` speaks the
/// server's notation, the member "dateFormat" the browser's.
class TIWZQJQMMobiScroll2DateTimeOptions : public TIWZQJQMMobiScroll2PresetBase {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2DateTimeOptions, TIWZQJQMMobiScroll2PresetBase)

 public:
  using TIWZQJQMMobiScroll2PresetBase::TIWZQJQMMobiScroll2PresetBase;
  void AfterConstruction() override;
  void AddMembers() override;
  void ResetProps() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_MOBISCROLL2_DATETIME)
  void SetJSDateFormat(const std::string& AValue) { SetStringValue(jqms2dtJSDateFormat, AValue); }
  std::string GetDateFormat();
  void SetDateFormat(const std::string& AValue);
  bool IsDateFormatStored() { return IsStringStored(jqms2dtJSDateFormat); }
  char GetDateSep() const { return FDateSep; }
  void SetDateSep(char AValue) { FDateSep = AValue; }
  /// "$("#<name>_JQM").mobiscroll("getDate")".
  std::string jsGetDate();

  /// The preset's wheel values: [D,M,Y in DateOrder, H,I,S,A in
  /// TimeFormat], the am/pm position as "0"/"1"; null when it does not read.
  ISuperObject GetValueJSon(const std::string& AValue) override;
  void WriteOwnSetters(TZQWidgetOps& AOps, TIWZQResponseMemberList* AMembers) override;
  /// The "invalid" object: `Invalid` merged with the days; null for none.
  ISuperObject InvalidJSon();

  static int DefaultStartYear();
  static bool InvalidValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  template <int Pos>
  static bool LimitValue(TIWZQJSon* AOptions, const ISuperObject& AJson);

 private:
  char FDateSep = '/';
};

class TIWZQJQMMobiScroll2TimeOptions : public TIWZQJQMMobiScroll2DateTimeOptions {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2TimeOptions, TIWZQJQMMobiScroll2DateTimeOptions)

 public:
  using TIWZQJQMMobiScroll2DateTimeOptions::TIWZQJQMMobiScroll2DateTimeOptions;
  ISuperObject GetValueJSon(const std::string& AValue) override;
};

class TIWZQJQMMobiScroll2DateOptions : public TIWZQJQMMobiScroll2DateTimeOptions {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2DateOptions, TIWZQJQMMobiScroll2DateTimeOptions)

 public:
  using TIWZQJQMMobiScroll2DateTimeOptions::TIWZQJQMMobiScroll2DateTimeOptions;
  ISuperObject GetValueJSon(const std::string& AValue) override;
};

// --- the select, tree-list and image presets ------------------------------------------

/// An entry of a select list, or a group (caption = label, value = name).
class TIWZQJQMMobiScroll2SelectItem : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2SelectItem, TZQCollectionItem)

 public:
  using TZQCollectionItem::TZQCollectionItem;
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { FCaption = AValue; }
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& AValue) { FValue = AValue; }
  bool GetDisabled() const { return FDisabled; }
  void SetDisabled(bool AValue) { FDisabled = AValue; }
  int GetGroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int AValue) { FGroupIndex = AValue; }
  std::string GetDisplayName() const override;
  void Assign(rtl::TPersistent* ASource) override;

 private:
  std::string FCaption, FValue;
  bool FDisabled = false;
  int FGroupIndex = -1;
};

/// A collection of a preset's entries: its owner is the preset's options
/// (or, for sub-items, their item).
template <class Item>
class TZQWheelItems : public TZQCollection {
 public:
  explicit TZQWheelItems(rtl::TPersistent* AOwner) : TZQCollection(Item::StaticClass()), FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  Item* Add() { return static_cast<Item*>(TZQCollection::Add()); }
  Item* GetItem(int AIndex) const { return static_cast<Item*>(TZQCollection::GetItem(AIndex)); }
  /// The first entry whose value is `AValue` exactly; null for none.
  Item* ItemByValue(const std::string& AValue) const {
    for (int i = 0; i < GetCount(); ++i)
      if (GetItem(i)->GetValue() == AValue) return GetItem(i);
    return nullptr;
  }

 private:
  rtl::TPersistent* FOwner;
};

class TIWZQJQMMobiScroll2SelectItems : public TZQWheelItems<TIWZQJQMMobiScroll2SelectItem> {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2SelectItems, TZQCollection)

 public:
  using TZQWheelItems::TZQWheelItems;
};

/// The groups of a select list; an item belongs to the group at its GroupIndex.
class TIWZQJQMMobiScroll2SelectGroups : public TZQWheelItems<TIWZQJQMMobiScroll2SelectItem> {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2SelectGroups, TZQCollection)

 public:
  using TZQWheelItems::TZQWheelItems;
  /// The position of the first group named `AName`; -1 for none.
  int GetIndexByName(const std::string& AName) const;
};

/// What the select and image presets share: the chosen entry by position.
/// Setting a position past the entries raises the list's index error; a
/// render with such a stored position (entries deleted since) shows none.
class TIWZQJQMMobiScroll2ItemIndexOptions : public TIWZQJQMMobiScroll2PresetBase {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2ItemIndexOptions, TIWZQJQMMobiScroll2PresetBase)

 public:
  using TIWZQJQMMobiScroll2PresetBase::TIWZQJQMMobiScroll2PresetBase;
  /// The chosen position, published as "ItemIndex" (the option base's GetItemIndex is
  /// its place in a list).
  int GetChosenIndex() const { return FItemIndex; }
  /// Stores the position; an entry's value becomes the core `Value`.
  void SetItemIndex(int AValue);
  /// A posted value chooses the entry of exactly that value (none: nothing changes).
  bool TakePostedValue(const std::string& AValue) override;

 protected:
  virtual int EntryCount() = 0;
  virtual std::string EntryValue(int AIndex) = 0;
  virtual int IndexOfValue(const std::string& AValue) = 0;
  /// The stored position when it names an entry, else -1.
  int ShownIndex();

 private:
  int FItemIndex = -1;
};

#define ZQ_JQM_MOBISCROLL2_SELECT(X)                                                                           \
  X(jqms2soGroup, Group, Boolean, Auto, "group", ZQDef(false))                                                 \
  X(jqms2soGroupLabel, GroupLabel, String, Auto, "groupLabel", ZQDef("Groups"))                                \
  X(jqms2soInputClass, InputClass, String, Auto, "inputClass", ZQDef(""))                                      \
  X(jqms2soInvalid, Invalid, SimpleArray, Auto, "invalid", ZQDef().Quoted())                                   \
  X(jqms2soLabel, Label_, String, Auto, "label", ZQDef(""))                                                    \
  X(jqms2soRtl, Rtl, Boolean, Auto, "rtl", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQMMobiScroll2SelectOptionsMember, ZQ_JQM_MOBISCROLL2_SELECT)

/// The select preset: the hidden native select "<name>_JQM" with its groups.
class TIWZQJQMMobiScroll2SelectOptions : public TIWZQJQMMobiScroll2ItemIndexOptions {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2SelectOptions, TIWZQJQMMobiScroll2ItemIndexOptions)

 public:
  using TIWZQJQMMobiScroll2ItemIndexOptions::TIWZQJQMMobiScroll2ItemIndexOptions;
  ~TIWZQJQMMobiScroll2SelectOptions() override;
  void AddMembers() override;
  void Assign(rtl::TPersistent* ASource) override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_MOBISCROLL2_SELECT)
  TIWZQJQMMobiScroll2SelectItems* GetItems();
  void SetItems(TIWZQJQMMobiScroll2SelectItems* AValue) { GetItems()->Assign(AValue); }
  TIWZQJQMMobiScroll2SelectGroups* GetGroups();
  void SetGroups(TIWZQJQMMobiScroll2SelectGroups* AValue) { GetGroups()->Assign(AValue); }
  bool GetShowInput() const { return FShowInput; }
  void SetShowInput(bool AValue) { FShowInput = AValue; }
  /// The item at ItemIndex (null below 0; past the items: the list's index error).
  TIWZQJQMMobiScroll2SelectItem* GetSelectedItem();

  bool RenderElement(iw::TIWHTMLTag* AParent, const std::string& AId) override;
  void WriteStartLines(TZQWidgetOps& AOps, const std::string& AId) override;
  std::string SelectedValueScript() override { return "inst.getSelectVal()"; }

 protected:
  int EntryCount() override { return GetItems()->GetCount(); }
  std::string EntryValue(int AIndex) override { return GetItems()->GetItem(AIndex)->GetValue(); }
  int IndexOfValue(const std::string& AValue) override;

 private:
  TIWZQJQMMobiScroll2SelectItems* FItems = nullptr;
  TIWZQJQMMobiScroll2SelectGroups* FGroups = nullptr;
  bool FShowInput = true;
};

class TIWZQJQMMobiScroll2TreeListItems;

/// An entry of a tree list: its HTML (raw: callers escape user text in it),
/// its value and its sub-items.
class TIWZQJQMMobiScroll2TreeListItem : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2TreeListItem, TZQCollectionItem)

 public:
  using TZQCollectionItem::TZQCollectionItem;
  ~TIWZQJQMMobiScroll2TreeListItem() override;
  bool GetSelected() const { return FSelected; }
  /// Selecting clears the first selected item among its siblings.
  void SetSelected(bool AValue);
  TZQStringList* GetHTML();
  void SetHTML(TZQStringList* AValue) { GetHTML()->Assign(AValue); }
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& AValue) { FValue = AValue; }
  TIWZQJQMMobiScroll2TreeListItems* GetSubItems();
  void SetSubItems(TIWZQJQMMobiScroll2TreeListItems* AValue);
  bool HasSubItems() const;
  TIWZQJQMMobiScroll2TreeListItems* GetTreeListItems() const;
  /// The values from the top level down to this item, each parsed as JSON
  /// (null where it does not parse).
  ISuperObject GetPluginValue();
  /// The same values as text, each followed by one blank.
  std::string GetInputValueStr();
  void Assign(rtl::TPersistent* ASource) override;

 private:
  std::vector<std::string> Path();
  bool FSelected = false;
  TZQStringList* FHTML = nullptr;
  std::string FValue;
  TIWZQJQMMobiScroll2TreeListItems* FSubItems = nullptr;
};

class TIWZQJQMMobiScroll2TreeListItems : public TZQWheelItems<TIWZQJQMMobiScroll2TreeListItem> {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2TreeListItems, TZQCollection)

 public:
  using TZQWheelItems::TZQWheelItems;
  /// Clears the first selected item.
  void UnSelect();
  /// The first selected item, depth first (an item before its sub-items).
  TIWZQJQMMobiScroll2TreeListItem* SelectedItem() const;
};

#define ZQ_JQM_MOBISCROLL2_TREELIST(X)                                                                         \
  X(jqms2toInputClass, InputClass, String, Auto, "inputClass", ZQDef(""))                                      \
  X(jqms2toInvalid, Invalid, SimpleArray, Auto, "invalid", ZQDef().Quoted())                                   \
  X(jqms2toShowInput, ShowInput, Boolean, Auto, "showInput", ZQDef(true))                                      \
  X(jqms2toOrderedList, OrderedList, Boolean, Auto, "orderedList", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQMMobiScroll2TreeListOptionsMember, ZQ_JQM_MOBISCROLL2_TREELIST)

/// The tree-list preset: the nested list "<name>_JQM", one wheel per level.
/// The server sets the choice with `Selected`; a post is not taken back.
class TIWZQJQMMobiScroll2TreeListOptions : public TIWZQJQMMobiScroll2PresetBase {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2TreeListOptions, TIWZQJQMMobiScroll2PresetBase)

 public:
  using TIWZQJQMMobiScroll2PresetBase::TIWZQJQMMobiScroll2PresetBase;
  ~TIWZQJQMMobiScroll2TreeListOptions() override;
  void AddMembers() override;
  void Assign(rtl::TPersistent* ASource) override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_MOBISCROLL2_TREELIST)
  TIWZQJQMMobiScroll2TreeListItems* GetItems();
  void SetItems(TIWZQJQMMobiScroll2TreeListItems* AValue) { GetItems()->Assign(AValue); }
  TIWZQJQMMobiScroll2TreeListItem* GetSelectedItem() { return GetItems()->SelectedItem(); }

  bool RenderElement(iw::TIWHTMLTag* AParent, const std::string& AId) override;
  void WriteStartLines(TZQWidgetOps& AOps, const std::string& AId) override;
  bool TakePostedValue(const std::string&) override { return true; }
  bool StartsWithValue() override { return false; }

 private:
  void RenderItems(iw::TIWHTMLTag* AList, TIWZQJQMMobiScroll2TreeListItems* AItems);
  TIWZQJQMMobiScroll2TreeListItems* FItems = nullptr;
};

/// An entry of an image list: its HTML (raw: callers escape user text in
/// it) and its value.
class TIWZQJQMMobiScroll2ImageTextItem : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2ImageTextItem, TZQCollectionItem)

 public:
  using TZQCollectionItem::TZQCollectionItem;
  ~TIWZQJQMMobiScroll2ImageTextItem() override;
  TZQStringList* GetHTML();
  void SetHTML(TZQStringList* AValue) { GetHTML()->Assign(AValue); }
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& AValue) { FValue = AValue; }
  void Assign(rtl::TPersistent* ASource) override;

 private:
  TZQStringList* FHTML = nullptr;
  std::string FValue;
};

class TIWZQJQMMobiScroll2ImageTextItems : public TZQWheelItems<TIWZQJQMMobiScroll2ImageTextItem> {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2ImageTextItems, TZQCollection)

 public:
  using TZQWheelItems::TZQWheelItems;
};

#define ZQ_JQM_MOBISCROLL2_IMAGE(X)                                                                            \
  X(jqms2ioInputClass, InputClass, String, Auto, "inputClass", ZQDef(""))                                      \
  X(jqms2ioInvalid, Invalid, SimpleArray, Auto, "invalid", ZQDef().Quoted())                                   \
  X(jqms2ioShowInput, ShowInput, Boolean, Auto, "showInput", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQMMobiScroll2ImageTextOptionsMember, ZQ_JQM_MOBISCROLL2_IMAGE)

/// The image preset: the list "<name>_JQM" of HTML entries.
class TIWZQJQMMobiScroll2ImageTextOptions : public TIWZQJQMMobiScroll2ItemIndexOptions {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2ImageTextOptions, TIWZQJQMMobiScroll2ItemIndexOptions)

 public:
  using TIWZQJQMMobiScroll2ItemIndexOptions::TIWZQJQMMobiScroll2ItemIndexOptions;
  ~TIWZQJQMMobiScroll2ImageTextOptions() override;
  void AddMembers() override;
  void Assign(rtl::TPersistent* ASource) override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_MOBISCROLL2_IMAGE)
  TIWZQJQMMobiScroll2ImageTextItems* GetItems();
  void SetItems(TIWZQJQMMobiScroll2ImageTextItems* AValue) { GetItems()->Assign(AValue); }
  TIWZQJQMMobiScroll2ImageTextItem* GetSelectedItem();

  bool RenderElement(iw::TIWHTMLTag* AParent, const std::string& AId) override;
  void WriteStartLines(TZQWidgetOps& AOps, const std::string& AId) override;

 protected:
  int EntryCount() override { return GetItems()->GetCount(); }
  std::string EntryValue(int AIndex) override { return GetItems()->GetItem(AIndex)->GetValue(); }
  int IndexOfValue(const std::string& AValue) override;

 private:
  TIWZQJQMMobiScroll2ImageTextItems* FItems = nullptr;
};

/// The 2.5 wheel picker's behaviour; TIWZQJQMMobiScroll2 publishes it.
class TIWZQJQMCustomMobiScroll2 : public TIWZQJQMContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomMobiScroll2, TIWZQJQMContainer)

 public:
  explicit TIWZQJQMCustomMobiScroll2(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomMobiScroll2() override;

  TIWZQJQMMobiScroll2OptionsCore* GetJQMCoreOptions() { return FCore.Get(this, "JQMCoreOptions"); }
  void SetJQMCoreOptions(TIWZQJQMMobiScroll2OptionsCore* AValue) { GetJQMCoreOptions()->Assign(AValue); }
  TIWZQJQMMobiScroll2PresetBase* GetPresetOptions();
  void SetPresetOptions(TIWZQJQMMobiScroll2PresetBase* AValue) { GetPresetOptions()->Assign(AValue); }
  TIWZQJQMMobiScroll2Preset GetPreset() const { return FPreset; }
  void SetPreset(TIWZQJQMMobiScroll2Preset AValue);
  /// The preset options as one preset's class; another preset raises the
  /// invalid-cast error.
  TIWZQJQMMobiScroll2TimeOptions* GetPresetTimeOptions();
  TIWZQJQMMobiScroll2DateOptions* GetPresetDateOptions();
  TIWZQJQMMobiScroll2DateTimeOptions* GetPresetDateTimeOptions();
  TIWZQJQMMobiScroll2SelectOptions* GetPresetSelectOptions();
  TIWZQJQMMobiScroll2TreeListOptions* GetPresetTreeListOptions();
  TIWZQJQMMobiScroll2ImageTextOptions* GetPresetImageTextOptions();
  std::string GetPluginVersion() const { return "v2.5.2"; }

  /// "$("#<name>_JQM").mobiscroll("<method>")" and their actions.
  std::string jsDestroy() { return jsCall("destroy"); }
  std::string jsDisable() { return jsCall("disable"); }
  std::string jsEnable() { return jsCall("enable"); }
  std::string jsHide() { return jsCall("hide"); }
  std::string jsIsDisabled() { return jsCall("isDisabled"); }
  std::string jsShow() { return jsCall("show"); }
  void msDestroy() { Send(jsDestroy()); }
  void msDisable() { Send(jsDisable()); }
  void msEnable() { Send(jsEnable()); }
  void msHide() { Send(jsHide()); }
  void msIsDisabled() { Send(jsIsDisabled()); }
  void msShow() { Send(jsShow()); }
  /// "$("#<name>_JQM").mobiscroll("setValue",<wheel values>,true)"; "" for
  /// a text that does not read in the preset's format.
  std::string jsSetValue(const std::string& AValue);
  /// Queues jsSetValue without changing `Value`.
  void SetValue(const std::string& AValue) override;
  /// The wheel values of a value text in the current preset; null when it
  /// does not read.
  ISuperObject GetValueJSon(const std::string& AValue) { return GetPresetOptions()->GetValueJSon(AValue); }

  std::string DataInputName() { return GetJQHTMLName() + "_DATA"; }

  // --- overrides ----------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  /// A text posted in "<name>_JQM_DATA" becomes `Value`; an empty one
  /// changes nothing.
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQM"; }
  std::string GetRenderScript() override { return TIWZQJQMContainer::GetRenderScript() + ZQWidgetRenderScript(this); }
  /// The first render (none in design mode): the picker created on the
  /// element with the core and preset options, the start value on the
  /// wheels, the preset's own lines. A callback: the changed options of the
  /// core or of the preset, after one "var ui=" line.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override { return "https://docs.mobiscroll.com/2-5-2"; }

  /// The theme's style sheet below the style folder.
  std::string StyleSheetFile();

 private:
  std::string jsCall(const char* AMethod);
  void Send(const std::string& AScript);

  TZQOptionSlot<TIWZQJQMMobiScroll2OptionsCore> FCore;
  TZQOptionSlot<TIWZQJQMMobiScroll2PresetBase> FPresetOptions;
  TIWZQJQMMobiScroll2Preset FPreset = jqms2pDateTime;
};

/// The published 2.5 wheel picker.
class TIWZQJQMMobiScroll2 : public TIWZQJQMCustomMobiScroll2 {
  RTL_DECLARE_CLASS(TIWZQJQMMobiScroll2, TIWZQJQMCustomMobiScroll2)

 public:
  using TIWZQJQMCustomMobiScroll2::TIWZQJQMCustomMobiScroll2;
};

}  // namespace zq
