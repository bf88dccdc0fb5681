// The extended dial gauge: a floating-point value on the later JustGage (on
// Raphael 2.1.4), with a symbol, a donut shape, human-friendly numbers,
// minimum font sizes and a counter. Built as the gauge is; its refresh may
// also move the maximum.
#pragma once

#include <string>

#include "components/rich/IWZQJQGauge.h"

namespace zq {

class TIWZQJQCustomGaugeEx;

/// The extended gauge's easing: the same values and names as the gauge's.
using TIWZQJQGaugeExAnimationType = TIWZQJQGaugeAnimationType;

/// One colour of the extended dial's scale.
class TIWZQJQGaugeExLevelColorItem : public TIWZQJQGaugeLevelColorItem {
  RTL_DECLARE_CLASS(TIWZQJQGaugeExLevelColorItem, TIWZQJQGaugeLevelColorItem)

 public:
  using TIWZQJQGaugeLevelColorItem::TIWZQJQGaugeLevelColorItem;
};

/// The colours of the extended dial's scale, low to high.
class TIWZQJQGaugeExLevelColors : public TIWZQJQGaugeLevelColors {
  RTL_DECLARE_CLASS(TIWZQJQGaugeExLevelColors, TIWZQJQGaugeLevelColors)

 public:
  TIWZQJQGaugeExLevelColors(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQGaugeExLevelColorItem* Add() { return static_cast<TIWZQJQGaugeExLevelColorItem*>(TIWZQJSonList::Add()); }
  TIWZQJQGaugeExLevelColorItem* Insert(int AIndex) {
    return static_cast<TIWZQJQGaugeExLevelColorItem*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQGaugeExLevelColorItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQGaugeExLevelColorItem*>(TIWZQJSonList::GetItem(AIndex));
  }
  TIWZQJQGaugeExLevelColorItem* Items(int AIndex) const { return GetItem(AIndex); }
};

/// The members of TIWZQJQGaugeExOptions. "levelColors" is written by the
/// option object itself, after "id" and "value".
#define ZQ_GAUGE_EX_OPTIONS(X)                                                                                       \
  X(jqgxTitle, Title, String, Auto, "title", ZQDef("Title"))                                                         \
  X(jqgxTitleFontColor, TitleFontColor, Color, Auto, "titleFontColor", ZQDef("#999999"))                             \
  X(jqgxValueFontColor, ValueFontColor, Color, Auto, "valueFontColor", ZQDef("#010101"))                             \
  X(jqgxMin, Min, Double, Auto, "min", ZQDef(0.0))                                                                   \
  X(jqgxMax, Max, Double, Auto, "max", ZQDef(100.0))                                                                 \
  X(jqgxGaugeWidthScale, GaugeWidthScale, Double, Auto, "gaugeWidthScale", ZQDef(1.0))                               \
  X(jqgxGaugeColor, GaugeColor, Color, Auto, "gaugeColor", ZQDef("#edebeb"))                                         \
  X(jqgxLabel, Label_, String, Auto, "label", ZQDef(""))                                                             \
  X(jqgxLabelFontColor, LabelFontColor, Color, Auto, "labelFontColor", ZQDef("#b3b3b3"))                             \
  X(jqgxShadowOpacity, ShadowOpacity, Double, Auto, "shadowOpacity", ZQDef(0.2))                                     \
  X(jqgxShadowSize, ShadowSize, Integer, Auto, "shadowSize", ZQDef(5))                                               \
  X(jqgxShadowVerticalOffset, ShadowVerticalOffset, Integer, Auto, "shadowVerticalOffset", ZQDef(3))                 \
  X(jqgxLevelColors, LevelColors, ObjList(TIWZQJQGaugeExLevelColors), Auto, "levelColors", ZQDef().Owner())          \
  X(jqgxStartAnimationTime, StartAnimationTime, Integer, Auto, "startAnimationTime", ZQDef(700))                     \
  X(jqgxStartAnimationType, StartAnimationType, Enum(TIWZQJQGaugeExAnimationType), Auto, "startAnimationType",       \
    ZQDef(gatRight).Names(ZQ_GAUGE_ANIMATION_NAMES))                                                                 \
  X(jqgxRefreshAnimationTime, RefreshAnimationTime, Integer, Auto, "refreshAnimationTime", ZQDef(700))               \
  X(jqgxRefreshAnimationType, RefreshAnimationType, Enum(TIWZQJQGaugeExAnimationType), Auto, "refreshAnimationType", \
    ZQDef(gatRight).Names(ZQ_GAUGE_ANIMATION_NAMES))                                                                 \
  X(jqgxSymbol, Symbol, String, Auto, "symbol", ZQDef(""))                                                           \
  X(jqgxHumanFriendlyDecimal, humanFriendlyDecimal, Integer, Auto, "humanFriendlyDecimal", ZQDef(0))                 \
  X(jqgxDonutStartAngle, donutStartAngle, Integer, Auto, "donutStartAngle", ZQDef(90))                               \
  X(jqgxValueMinFontSize, valueMinFontSize, Integer, Auto, "valueMinFontSize", ZQDef(16))                            \
  X(jqgxTitleMinFontSize, titleMinFontSize, Integer, Auto, "titleMinFontSize", ZQDef(10))                            \
  X(jqgxLabelMinFontSize, labelMinFontSize, Integer, Auto, "labelMinFontSize", ZQDef(10))                            \
  X(jqgxMinLabelMinFontSize, minLabelMinFontSize, Integer, Auto, "minLabelMinFontSize", ZQDef(10))                   \
  X(jqgxMaxLabelMinFontSize, maxLabelMinFontSize, Integer, Auto, "maxLabelMinFontSize", ZQDef(10))                   \
  X(jqgxHideValue, HideValue, Boolean, Auto, "hideValue", ZQDef(false))                                              \
  X(jqgxHideMinMax, HideMinMax, Boolean, Auto, "hideMinMax", ZQDef(false))                                           \
  X(jqgxHideInnerShadow, HideInnerShadow, Boolean, Auto, "hideInnerShadow", ZQDef(false))                            \
  X(jqgxHumanFriendly, HumanFriendly, Boolean, Auto, "humanFriendly", ZQDef(false))                                  \
  X(jqgxNoGradient, NoGradient, Boolean, Auto, "noGradient", ZQDef(false))                                           \
  X(jqgxDonut, Donut, Boolean, Auto, "donut", ZQDef(false))                                                          \
  X(jqgxRelativeGaugeSize, RelativeGaugeSize, Boolean, Auto, "relativeGaugeSize", ZQDef(false))                      \
  X(jqgxCounter, Counter, Boolean, Auto, "counter", ZQDef(false))                                                    \
  X(jqgxDecimals, Decimals, Integer, Auto, "decimals", ZQDef(0))                                                     \
  X(jqgxFormatNumber, FormatNumber, Boolean, Auto, "formatNumber", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQGaugeExOptionsMember, ZQ_GAUGE_EX_OPTIONS)

/// The later JustGage's settings of the extended gauge.
class TIWZQJQGaugeExOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGaugeExOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GAUGE_EX_OPTIONS)
  /// The changed members, then "id", "value" (when not 0) and "levelColors"
  /// (when they are not the defaults).
  ISuperObject GetJSon() override;
  bool IsLevelColorsStored() { return GetLevelColors()->DiffersFromDefault(); }
  static ISuperObject GetDefaultLevelColors() { return ZQGaugeDefaultLevelColors(); }
  /// The owning gauge (null when owned by something else).
  TIWZQJQCustomGaugeEx* GetGauge() const;
};

/// The extended gauge's behaviour; TIWZQJQGaugeEx publishes it.
class TIWZQJQCustomGaugeEx : public TIWZQJSContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomGaugeEx, TIWZQJSContainer)

 public:
  explicit TIWZQJQCustomGaugeEx(rtl::TComponent* AOwner);
  ~TIWZQJQCustomGaugeEx() override;

  TIWZQJQGaugeExOptions* GetJQGaugeExOptions() { return FOptions.Get(this, "JQGaugeExOptions"); }
  void SetJQGaugeExOptions(TIWZQJQGaugeExOptions* AValue) { GetJQGaugeExOptions()->Assign(AValue); }
  double GetValue() const { return FValue; }
  /// Stores the value; during a callback the dial moves to it (the maximum
  /// stays), in the designer the view is drawn again.
  void SetValue(double AValue);
  using TIWZQJSContainer::SetValue;

  /// The script variable that holds the gauge object: the HTML name + "Obj".
  std::string GetGaugeObject() { return GetHTMLName() + "Obj"; }
  /// "<name>Obj = new JustGage({...});": creates the gauge anew.
  std::string jsInitPlugin();
  void InitPlugin();
  /// "<name>Obj.refresh(<value>[,<max>]);": the maximum is passed when it is
  /// greater than -1.
  std::string jsRefreshValue(double AValue, double AMax = -1);
  void RefreshValue(double AValue, double AMax = -1);

  // --- overrides ----------------------------------------------------------------------
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// "var <name>Obj = null;" and WriteWidgetScript's lines in a ready function.
  std::string GetRenderScript() override;
  /// The first render creates the gauge (jsInitPlugin); the value moves it
  /// through its own action, so a callback writes nothing here.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override { return "https://justgage.com/"; }

 private:
  TZQOptionSlot<TIWZQJQGaugeExOptions> FOptions;
  double FValue = 0;
};

/// The published extended gauge.
class TIWZQJQGaugeEx : public TIWZQJQCustomGaugeEx {
  RTL_DECLARE_CLASS(TIWZQJQGaugeEx, TIWZQJQCustomGaugeEx)

 public:
  using TIWZQJQCustomGaugeEx::TIWZQJQCustomGaugeEx;
};

}  // namespace zq
