// The dial gauge: the region itself is a JustGage 1.0.1 gauge (on Raphael
// 2.1.0) showing an integer value. The start-up script creates the gauge
// object from the option literal into the global "<name>Obj"; setting Value
// during a callback animates the dial to the new value. No inputs are posted.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomGauge;

/// How the needle travels: the JustGage (Raphael) easing names.
RTL_ENUM(TIWZQJQGaugeAnimationType, gatLinear, gatRight, gatLeft, gatLeftRight, gatBounce)

/// The easing names of TIWZQJQGaugeAnimationType, in its order.
#define ZQ_GAUGE_ANIMATION_NAMES {"linear", "<", ">", "<>", "bounce"}

/// The three colours the dial runs through by default.
inline constexpr const char* kZQGaugeDefaultLevelColors[] = {"#a9d70b", "#f9c802", "#ff0000"};

// ---------------------------------------------------------------------------
// Level colours
// ---------------------------------------------------------------------------

#define ZQ_GAUGE_LEVEL_COLOR_OPTIONS(X) X(glcColor, Color, Color, Auto, "color", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQGaugeLevelColorItemMember, ZQ_GAUGE_LEVEL_COLOR_OPTIONS)

/// One colour of the dial's scale.
class TIWZQJQGaugeLevelColorItem : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGaugeLevelColorItem, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GAUGE_LEVEL_COLOR_OPTIONS)
};

/// The colours of the dial's scale, low to high.
class TIWZQJQGaugeLevelColors : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQGaugeLevelColors, TIWZQJSonList)

 public:
  TIWZQJQGaugeLevelColors(rtl::TPersistent* AOwner, const std::string& APropName,
                          const rtl::TClassInfo* AItemClass = TIWZQJQGaugeLevelColorItem::StaticClass());
  TIWZQJQGaugeLevelColorItem* Add() { return static_cast<TIWZQJQGaugeLevelColorItem*>(TIWZQJSonList::Add()); }
  TIWZQJQGaugeLevelColorItem* Insert(int AIndex) {
    return static_cast<TIWZQJQGaugeLevelColorItem*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQGaugeLevelColorItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQGaugeLevelColorItem*>(TIWZQJSonList::GetItem(AIndex));
  }
  TIWZQJQGaugeLevelColorItem* Items(int AIndex) const { return GetItem(AIndex); }
  /// Whether the list holds other colours than the three defaults, in order.
  bool DiffersFromDefault() const;
  /// The colour texts as a JSON array, in list order.
  ISuperObject ColorArray() const;
  /// An empty list gets the three default colours.
  void FillDefaults();
};

/// The default colours as a JSON array.
ISuperObject ZQGaugeDefaultLevelColors();

// ---------------------------------------------------------------------------
// Options
// ---------------------------------------------------------------------------

/// The members of TIWZQJQGaugeOptions, in the gauge's order ("labelFontColor"
/// after "levelColorsGradient"). "levelColors" is written by the option
/// object itself, after "id" and "value".
#define ZQ_GAUGE_OPTIONS(X)                                                                                        \
  X(jqgoTitle, Title, String, Auto, "title", ZQDef("Title"))                                                       \
  X(jqgoTitleFontColor, TitleFontColor, Color, Auto, "titleFontColor", ZQDef("#999999"))                           \
  X(jqgoValueFontColor, ValueFontColor, Color, Auto, "valueFontColor", ZQDef("#010101"))                           \
  X(jqgoMin, Min, Integer, Auto, "min", ZQDef(0))                                                                  \
  X(jqgoMax, Max, Integer, Auto, "max", ZQDef(100))                                                                \
  X(jqgoShowMinMax, ShowMinMax, Boolean, Auto, "showMinMax", ZQDef(true))                                          \
  X(jqgoGaugeWidthScale, GaugeWidthScale, Double, Auto, "gaugeWidthScale", ZQDef(1.0))                             \
  X(jqgoGaugeColor, GaugeColor, Color, Auto, "gaugeColor", ZQDef("#edebeb"))                                       \
  X(jqgoLabel, Label_, String, Auto, "label", ZQDef(""))                                                           \
  X(jqgoShowInnerShadow, ShowInnerShadow, Boolean, Auto, "showInnerShadow", ZQDef(true))                           \
  X(jqgoShadowOpacity, ShadowOpacity, Double, Auto, "shadowOpacity", ZQDef(0.2))                                   \
  X(jqgoShadowSize, ShadowSize, Integer, Auto, "shadowSize", ZQDef(5))                                             \
  X(jqgoShadowVerticalOffset, ShadowVerticalOffset, Integer, Auto, "shadowVerticalOffset", ZQDef(3))               \
  X(jqgoLevelColors, LevelColors, ObjList(TIWZQJQGaugeLevelColors), Auto, "levelColors", ZQDef().Owner())          \
  X(jqgoLevelColorsGradient, LevelColorsGradient, Boolean, Auto, "levelColorsGradient", ZQDef(true))               \
  X(jqgoLabelFontColor, LabelFontColor, Color, Auto, "labelFontColor", ZQDef("#b3b3b3"))                           \
  X(jqgoStartAnimationTime, StartAnimationTime, Integer, Auto, "startAnimationTime", ZQDef(700))                   \
  X(jqgoStartAnimationType, StartAnimationType, Enum(TIWZQJQGaugeAnimationType), Auto, "startAnimationType",       \
    ZQDef(gatRight).Names(ZQ_GAUGE_ANIMATION_NAMES))                                                               \
  X(jqgoRefreshAnimationTime, RefreshAnimationTime, Integer, Auto, "refreshAnimationTime", ZQDef(700))             \
  X(jqgoRefreshAnimationType, RefreshAnimationType, Enum(TIWZQJQGaugeAnimationType), Auto, "refreshAnimationType", \
    ZQDef(gatRight).Names(ZQ_GAUGE_ANIMATION_NAMES))
ZQ_OPTION_ENUM(TIWZQJQGaugeOptionsMember, ZQ_GAUGE_OPTIONS)

/// The JustGage 1.0.1 settings of the gauge.
class TIWZQJQGaugeOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGaugeOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GAUGE_OPTIONS)
  /// The changed members, then "id", "value" (when not 0) and "levelColors"
  /// (when they are not the defaults).
  ISuperObject GetJSon() override;
  bool IsLevelColorsStored() { return GetLevelColors()->DiffersFromDefault(); }
  static ISuperObject GetDefaultLevelColors() { return ZQGaugeDefaultLevelColors(); }
  /// The owning gauge (null when owned by something else).
  TIWZQJQCustomGauge* GetGauge() const;
};

/// Adds "id", a non-zero "value" and non-default "levelColors" to a gauge's
/// option literal: what both gauges write after their members.
ISuperObject ZQGaugeLiteral(ISuperObject AJson, const std::string& AId, const ISuperObject& AValue,
                            const TIWZQJQGaugeLevelColors* AColors);

// ---------------------------------------------------------------------------
// The gauge
// ---------------------------------------------------------------------------

/// The gauge's behaviour; TIWZQJQGauge publishes it.
class TIWZQJQCustomGauge : public TIWZQJSContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomGauge, TIWZQJSContainer)

 public:
  explicit TIWZQJQCustomGauge(rtl::TComponent* AOwner);
  ~TIWZQJQCustomGauge() override;

  TIWZQJQGaugeOptions* GetJQGaugeOptions() { return FOptions.Get(this, "JQGaugeOptions"); }
  void SetJQGaugeOptions(TIWZQJQGaugeOptions* AValue) { GetJQGaugeOptions()->Assign(AValue); }
  int GetValue() const { return FValue; }
  /// Stores the value; during a callback the dial moves to it.
  void SetValue(int AValue);
  using TIWZQJSContainer::SetValue;

  /// The script variable that holds the gauge object: the HTML name + "Obj".
  std::string GetGaugeObject() { return GetHTMLName() + "Obj"; }
  /// "<name>Obj = new JustGage({...});": creates the gauge anew.
  std::string jsInitPlugin();
  void InitPlugin();
  /// "<name>Obj.refresh(<value>);".
  std::string jsRefreshValue(int AValue);
  void RefreshValue(int AValue);

  // --- overrides ----------------------------------------------------------------------
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// "var <name>Obj = null;" and WriteWidgetScript's lines in a ready function.
  std::string GetRenderScript() override;
  /// The first render creates the gauge (jsInitPlugin); a callback moves
  /// the dial to the value set in it.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// The region's update only when the element itself changed: the dial's
  /// refresh alone answers in the one method's item.
  iw::TIWHTMLTagPtr RenderAsync(iw::TIWCompContext& AContext) override;
  std::string GetDocumentationLink() override { return "https://justgage.com/"; }

 private:
  TZQOptionSlot<TIWZQJQGaugeOptions> FOptions;
  int FValue = 0;
  /// The value's mark while a callback's answer has it to send.
  TZQChangeSet FChanges;
};

/// The published gauge.
class TIWZQJQGauge : public TIWZQJQCustomGauge {
  RTL_DECLARE_CLASS(TIWZQJQGauge, TIWZQJQCustomGauge)

 public:
  using TIWZQJQCustomGauge::TIWZQJQCustomGauge;
};

/// "var <obj> = null;" and the ready function with the lines creating the
/// gauge, run on in one line: the start-up script of both gauges.
std::string ZQGaugeStartUp(const std::string& AObject, const TIWZQJScript& AInit);
/// "<obj> = new JustGage(<literal>);".
std::string ZQGaugeInitScript(const std::string& AObject, const std::string& ALiteral);
/// The size and clipping both gauges start with.
void ZQGaugeStartSize(TIWZQJSContainer* AGauge);

}  // namespace zq
