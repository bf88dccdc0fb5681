// The small pie chart: one value as a ring or a pie, drawn by the plugin the
// chart type names: easy-pie-chart (a percentage ring with a label),
// circliful (a circle configured by data attributes) or circles (an SVG ring
// made by a factory). Each type has its own option class; changing the type
// replaces the option object. Setting Value during a callback sends the
// plugin's update. The control stays square.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

class TIWZQJQCustomSimplePieChart;

RTL_ENUM(TIWZQJQSimplePieChartType, spctPieChart, spctCircliful, spctCircles)
RTL_ENUM(TIWZQJQPieChartLineCap, pclpButt, pclpRound, pclpSquare)
RTL_ENUM(TIWZQJQCirclifulChartBorder, jqccbDefault, jqccbOutline, jqccbInline)

/// A typed option accessor that does not match the chart type.
class ESimplePieChartTypeCast : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

/// The base of the three option classes: what the chart asks of its plugin.
class TIWZQJQSimplePieChartOptionsBase : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSimplePieChartOptionsBase, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  /// The start-up statement that creates the plugin.
  virtual std::string PluginInitJs() { return {}; }
  /// The script variable that holds the plugin object ("" for none).
  virtual std::string PluginObjName() { return {}; }
  /// The script that shows a new value ("" when the plugin cannot).
  virtual std::string jsUpdateValue(double) { return {}; }
  /// The owning chart (null when owned by something else).
  TIWZQJQCustomSimplePieChart* GetSimplePieChart() const;

 protected:
  /// The chart's jQuery selector ("" without a chart).
  std::string Selector() const;
};

// ---------------------------------------------------------------------------
// easy-pie-chart
// ---------------------------------------------------------------------------

#define ZQ_PIE_CHART_OPTIONS(X)                                                                           \
  X(pcoBarColor, BarColor, Color, Auto, "barColor", ZQDef("#ef1e25"))                                     \
  X(pcoTrackColor, TrackColor, Color, Auto, "trackColor", ZQDef("#f2f2f2"))                               \
  X(pcoTrackWidth, TrackWidth, Integer, Auto, "trackWidth", ZQDef(0))                                     \
  X(pcoScaleColor, ScaleColor, Color, Auto, "scaleColor", ZQDef("#dfe0e0"))                               \
  X(pcoScaleLength, ScaleLength, Double, Auto, "scaleLength", ZQDef(5.0))                                 \
  X(pcoLineCap, LineCap, Enum(TIWZQJQPieChartLineCap), Auto, "lineCap",                                   \
    ZQDef(pclpRound).Names({"butt", "round", "square"}))                                                  \
  X(pcoLineWidth, LineWidth, Integer, Auto, "lineWidth", ZQDef(3))                                        \
  X(pcoRotate, Rotate, Integer, Auto, "rotate", ZQDef(0))                                                 \
  X(pcoAnimate, Animate, JSon, Auto, "animate", ZQDef("{ duration: 1000, enabled: true }"))               \
  X(pcoEasing, Easing, String, Auto, "easing", ZQDef(""))                                                 \
  X(pcoText, Text, String, Auto, "text", ZQDef("").ServerOnly())                                          \
  X(pcoTextPrefix, TextPrefix, String, Auto, "textPrefix", ZQDef("").ServerOnly())                        \
  X(pcoTextSuffix, TextSuffix, String, Auto, "textSuffix", ZQDef("%").ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQPieChartOptionsMember, ZQ_PIE_CHART_OPTIONS)

/// The easy-pie-chart ring.
class TIWZQJQPieChartOptions : public TIWZQJQSimplePieChartOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQPieChartOptions, TIWZQJQSimplePieChartOptionsBase)

 public:
  using TIWZQJQSimplePieChartOptionsBase::TIWZQJQSimplePieChartOptionsBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PIE_CHART_OPTIONS)
  /// The changed members and "size", the chart's width.
  ISuperObject GetJSon() override;
  std::string PluginInitJs() override;
  /// The ring to the nearest integer, then the label to the value's text.
  std::string jsUpdateValue(double AValue) override;
  /// The label: TextPrefix + `AText` + TextSuffix, as a string literal.
  std::string jsSetText(const std::string& AText);
};

// ---------------------------------------------------------------------------
// circliful
// ---------------------------------------------------------------------------

#define ZQ_CIRCLIFUL_CHART_OPTIONS(X)                                                                               \
  X(ccoText, Text, String, Auto, "text", ZQDef("").Value(&TIWZQJQCirclifulChartOptions::TextValue))                 \
  X(ccoInfo, Info, String, Auto, "info", ZQDef(""))                                                                 \
  X(ccoFontSize, FontSize, Integer, Auto, "fontsize", ZQDef(15).Value(&TIWZQJQCirclifulChartOptions::FontSizeValue)) \
  X(ccoFgColor, FgColor, Color, Auto, "fgcolor", ZQDef("#556b2f"))                                                  \
  X(ccoBgColor, BgColor, Color, Auto, "bgcolor", ZQDef("#eeeeee"))                                                  \
  X(ccoFill, Fill, Color, Auto, "fill", ZQDef(""))                                                                  \
  X(ccoIsHalf, IsHalf, Boolean, Auto, "isHalf", ZQDef(false).ServerOnly())                                          \
  X(ccoTotal, Total, Integer, Auto, "total", ZQDef(0))                                                              \
  X(ccoBorder, Border, Enum(TIWZQJQCirclifulChartBorder), Auto, "border",                                           \
    ZQDef(jqccbDefault).Names({"", "outline", "inline"}))                                                           \
  X(ccoIcon, Icon, String, Auto, "icon", ZQDef(""))                                                                 \
  X(ccoIconSize, IconSize, Integer, Auto, "iconsize", ZQDef(20).Value(&TIWZQJQCirclifulChartOptions::IconSizeValue)) \
  X(ccoIconColor, IconColor, Color, Auto, "iconcolor", ZQDef("#999999"))                                            \
  X(ccoAnimationStep, AnimationStep, Double, Auto, "animationstep", ZQDef(1.0))                                     \
  X(ccoStartDegree, StartDegree, Integer, Auto, "startdegree", ZQDef(0))                                            \
  X(ccoBorderSize, BorderSize, Integer, Auto, "bordersize", ZQDef(10))
ZQ_OPTION_ENUM(TIWZQJQCirclifulChartOptionsMember, ZQ_CIRCLIFUL_CHART_OPTIONS)

/// The circliful circle, read from the div's data attributes.
class TIWZQJQCirclifulChartOptions : public TIWZQJQSimplePieChartOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQCirclifulChartOptions, TIWZQJQSimplePieChartOptionsBase)

 public:
  using TIWZQJQSimplePieChartOptionsBase::TIWZQJQSimplePieChartOptionsBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_CIRCLIFUL_CHART_OPTIONS)
  /// The members, "percent", "dimension" and, for a half circle, "type".
  ISuperObject GetJSon() override;
  std::string PluginInitJs() override;
  /// An empty text shows the value followed by "%".
  static bool TextValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// The sizes are pixel texts ("20px").
  static bool FontSizeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool IconSizeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

// ---------------------------------------------------------------------------
// circles
// ---------------------------------------------------------------------------

#define ZQ_CIRCLES_CHART_COLOR_OPTIONS(X) X(cccColor, Color, Color, Auto, "color", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQCirclesChartColorItemMember, ZQ_CIRCLES_CHART_COLOR_OPTIONS)

class TIWZQJQCirclesChartColorItem : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQCirclesChartColorItem, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_CIRCLES_CHART_COLOR_OPTIONS)
};

/// The ring's colours: the track, then the value.
class TIWZQJQCirclesChartColorArray : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQCirclesChartColorArray, TIWZQJSonList)

 public:
  TIWZQJQCirclesChartColorArray(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQCirclesChartColorItem* Add() { return static_cast<TIWZQJQCirclesChartColorItem*>(TIWZQJSonList::Add()); }
  TIWZQJQCirclesChartColorItem* Insert(int AIndex) {
    return static_cast<TIWZQJQCirclesChartColorItem*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQCirclesChartColorItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQCirclesChartColorItem*>(TIWZQJSonList::GetItem(AIndex));
  }
  TIWZQJQCirclesChartColorItem* Items(int AIndex) const { return GetItem(AIndex); }
};

#define ZQ_CIRCLES_CHART_OPTIONS(X)                                                                        \
  X(ccsRadius, Radius, Integer, Auto, "radius", ZQDef(10))                                                 \
  X(ccsMaxValue, MaxValue, Integer, Auto, "maxValue", ZQDef(100))                                          \
  X(ccsWidth, Width, Integer, Auto, "width", ZQDef(10))                                                    \
  X(ccsValueSuffix, ValueSuffix, String, Auto, "valueSuffix", ZQDef("%").ServerOnly())                     \
  X(ccsColors, Colors, ObjList(TIWZQJQCirclesChartColorArray), Auto, "colors", ZQDef().Owner())            \
  X(ccsDuration, Duration, Integer, Auto, "duration", ZQDef(400))                                          \
  X(ccsWrpClass, WrpClass, String, Auto, "wrpClass", ZQDef("circles-wrp"))                                 \
  X(ccsTextClass, TextClass, String, Auto, "textClass", ZQDef("circles-text"))                             \
  X(ccsStyleWrapper, StyleWrapper, Boolean, Auto, "styleWrapper", ZQDef(true))                             \
  X(ccsStyleText, StyleText, Boolean, Auto, "styleText", ZQDef(true))                                      \
  X(ccsValuePrefix, ValuePrefix, String, Auto, "valuePrefix", ZQDef("").ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQCirclesChartOptionsMember, ZQ_CIRCLES_CHART_OPTIONS)

/// The circles SVG ring.
class TIWZQJQCirclesChartOptions : public TIWZQJQSimplePieChartOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQCirclesChartOptions, TIWZQJQSimplePieChartOptionsBase)

 public:
  using TIWZQJQSimplePieChartOptionsBase::TIWZQJQSimplePieChartOptionsBase;
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_CIRCLES_CHART_OPTIONS)
  /// The members, "id", "value", the text function and non-default "colors".
  ISuperObject GetJSon() override;
  std::string PluginObjName() override;
  std::string PluginInitJs() override;
  std::string jsUpdateValue(double AValue) override;
  bool IsColorsStored();
  static ISuperObject DefaultColors();
};

// ---------------------------------------------------------------------------
// The chart
// ---------------------------------------------------------------------------

/// The small pie chart's behaviour; TIWZQJQSimplePieChart publishes it.
class TIWZQJQCustomSimplePieChart : public TIWZQJQContainer, public IIWZQWidgetWriter, public IIWZQJSContainerDsn {
  RTL_DECLARE_CLASS(TIWZQJQCustomSimplePieChart, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomSimplePieChart(rtl::TComponent* AOwner);
  ~TIWZQJQCustomSimplePieChart() override;

  TIWZQJQSimplePieChartType GetChartType() const { return FChartType; }
  /// Another type replaces the option object (its settings are lost).
  void SetChartType(TIWZQJQSimplePieChartType AValue);
  TIWZQJQSimplePieChartOptionsBase* GetJQChartOptions() { return FOptions.Get(this, "JQChartOptions", GetChartOptionsClass()); }
  void SetJQChartOptions(TIWZQJQSimplePieChartOptionsBase* AValue) { GetJQChartOptions()->Assign(AValue); }
  /// The option object as the class of the chart type; another type raises
  /// ESimplePieChartTypeCast.
  TIWZQJQPieChartOptions* PieChartOptions();
  TIWZQJQCirclifulChartOptions* CirclifulChartOptions();
  TIWZQJQCirclesChartOptions* CirclesChartOptions();
  const rtl::TClassInfo* GetChartOptionsClass() const;
  double GetValue() const { return FValue; }
  /// Stores the value; during a callback the plugin shows it.
  void SetValue(double AValue);
  using TIWZQJQContainer::SetValue;

  // --- overrides ----------------------------------------------------------------------
  /// The control stays square (the width wins); circles take half of it as radius.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// The design element with the plugin's div filled as on the page and, for
  /// the pie and circliful, the link of their sheet inside it.
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// The HTML name + "_JQ": the plugin's div.
  std::string GetJQHTMLName() override;
  /// The circles' object, then WriteWidgetScript's lines in a ready function.
  std::string GetRenderScript() override;
  /// The first render starts the chart's plugin; the chart's changes go out
  /// through their own actions, so a callback writes nothing here.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;

 private:
  void SetChartOptionsClass(const rtl::TClassInfo* AClass);
  /// The style sheet of the chart type ("" for circles).
  std::string StyleSheetFile() const;
  /// The plugin's div filled as the chart type wants it.
  void FillChartDiv(iw::TIWHTMLTag* ADiv);

  TZQOptionSlot<TIWZQJQSimplePieChartOptionsBase> FOptions;
  TIWZQJQSimplePieChartType FChartType = spctPieChart;
  double FValue = 0;
};

/// The published small pie chart.
class TIWZQJQSimplePieChart : public TIWZQJQCustomSimplePieChart {
  RTL_DECLARE_CLASS(TIWZQJQSimplePieChart, TIWZQJQCustomSimplePieChart)

 public:
  using TIWZQJQCustomSimplePieChart::TIWZQJQCustomSimplePieChart;
};

}  // namespace zq
