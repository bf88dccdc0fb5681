// The option model of a jqPlot chart: the bases every chart option class
// shares, the renderer slots (a renderer chosen by an enumeration, with an
// options object of that renderer's class), the axis options with their tick,
// label and axis renderers, the series options with their marker, point labels
// and trend line, the series renderers and the arrays of arrays. Each class
// writes itself as an object literal with bare names into the chart's
// creation script; renderer references are written raw, with the jQuery
// alias.
#pragma once

#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

class TIWZQJQCustomPlot;
class TIWZQJQPlotPluginBase;

// ---------------------------------------------------------------------------
// Enumerations
// ---------------------------------------------------------------------------

/// The axis label renderers.
RTL_ENUM(TIWZQJQPlotLabelRenders, jqplrCanvasAxisLabelRenderer, jqplrAxisLabelRenderer)
/// The tick renderers.
RTL_ENUM(TIWZQJQPlotTickRenders, jqptrCanvasAxisTickRenderer, jqptrAxisTickRenderer)
/// The axis renderers.
RTL_ENUM(TIWZQJQPlotAxesRenders, jqparDateAxisRenderer, jqparLinearAxisRenderer, jqparLogAxisRenderer,
         jqparMekkoAxisRenderer, jqparCategoryAxisRenderer)
/// The series renderers.
RTL_ENUM(TIWZQJQPlotSeriesRenders, jqprBarRenderer, jqprBlockRenderer, jqprBubbleRenderer, jqprDonutRenderer,
         jqprFunnelRenderer, jqprLineRenderer, jqprMekkoRenderer, jqprMeterGaugeRenderer, jqprOHLCRenderer,
         jqprPieRenderer, jqprBezierCurveRenderer)
RTL_ENUM(TIWZQJQPlotOptionsTickOptionsMark, jqpotomOutside, jqpotomInside, jqpotomCross)
RTL_ENUM(TIWZQJQPlotLabelPosition, jqplpAuto, jqplpStart, jqplpMiddle, jqplpEnd)
RTL_ENUM(TIWZQJQPlotMekkoAxisRendererTickMode, jqpmartmBar, jqpmartmEven)
RTL_ENUM(TIWZQJQPlotOptionsXAxes, jqpoxXAxis, jqpoxX2Axis)
RTL_ENUM(TIWZQJQPlotOptionsYAxes, jqpoyYAxis, jqpoyY2Axis, jqpoyY3Axis, jqpoyY4Axis, jqpoyY5Axis, jqpoyY6Axis,
         jqpoyY7Axis, jqpoyY8Axis, jqpoyY9Axis)
RTL_ENUM(TIWZQJQPlotMarkerOptionsStyle, jqpmosDiamond, jqpmosCircle, jqpmosSquare, jqpmosX, jqpmosPlus, jqpmosDash,
         jqpmosFilledDiamond, jqpmosFilledCircle, jqpmosFilledSquare)
RTL_ENUM(TIWZQJQPlotOptionsOrientation, jqpooNW, jqpooN, jqpooNE, jqpooE, jqpooSE, jqpooS, jqpooSW, jqpooW)
RTL_ENUM(TIWZQJQPlotTrendlineOptionsType, jqptlotLinear, jqptlotExponential, jqptlotExp)
RTL_ENUM(TIWZQJQPlotOptionsDirection, jqpodVertical, jqpodHorizontal)
RTL_ENUM(TIWZQJQPlotMeterGaugeRendererLabelPosition, jqpmgrlpInside, jqpmgrlpBottom)

/// A jqPlot reference written as "$.jqplot...." with the page's jQuery alias
/// in place of the leading "$".
std::string ZQPlotScriptRef(const std::string& ARef);
/// `AText` as a raw (unquoted) value of a literal.
ISuperObject ZQPlotRawValue(const std::string& AText);
/// Whether `AJson` is missing or an object without members.
bool ZQPlotIsEmpty(const ISuperObject& AJson);
/// Puts a renderer choice into `AJson`: the raw reference under
/// `ARendererName` when the choice is not the default one and names a
/// renderer, then the options' plain literal under `AOptionsName` (also when
/// empty with `AEmptyToo`).
void ZQPlotPutRenderer(const ISuperObject& AJson, const char* ARendererName, bool ANotDefault,
                       TIWZQJQPlotPluginBase* AOptions, const char* AOptionsName, bool AEmptyToo);

// ---------------------------------------------------------------------------
// Bases
// ---------------------------------------------------------------------------

/// Base of every chart option class.
class TIWZQJQPlotBaseClass : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPlotBaseClass, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  /// The chart that owns the object (the first one up the owner chain), null
  /// when there is none.
  TIWZQJQCustomPlot* GetJQPlot() const;
};

/// The options of one jqPlot renderer, naming the renderer they configure.
class TIWZQJQPlotPluginBase : public TIWZQJQPlotBaseClass {
  RTL_DECLARE_CLASS(TIWZQJQPlotPluginBase, TIWZQJQPlotBaseClass)

 public:
  using TIWZQJQPlotBaseClass::TIWZQJQPlotBaseClass;
  /// The renderer reference as the class states it ("$.jqplot.BarRenderer"),
  /// empty for the renderers jqPlot uses by default.
  const std::string& GetRendererRef() const { return FRendererJSon; }
  /// The reference as it is written (with the jQuery alias); empty when none.
  std::string GetRendererJSon() const { return ZQPlotScriptRef(FRendererJSon); }
  /// The reference as a raw (unquoted) value.
  ISuperObject GetRendererValue() const;

 protected:
  std::string FRendererJSon;
};

#define ZQ_PLOT_EMPTY_BASE(Name, Base)             \
  class Name : public Base {                       \
    RTL_DECLARE_CLASS(Name, Base)                  \
   public:                                         \
    using Base::Base;                              \
  };
/// Base of the tick renderer options.
ZQ_PLOT_EMPTY_BASE(TIWZQJQPlotTickRendersBase, TIWZQJQPlotPluginBase)
/// Base of the axis label renderer options.
ZQ_PLOT_EMPTY_BASE(TIWZQJQPlotLabelRendersBase, TIWZQJQPlotPluginBase)
/// Base of the axis renderer options.
ZQ_PLOT_EMPTY_BASE(TIWZQJQPlotAxesRendersBase, TIWZQJQPlotPluginBase)
/// Base of the series renderer options.
ZQ_PLOT_EMPTY_BASE(TIWZQJQPlotSeriesRendersBase, TIWZQJQPlotPluginBase)
/// A renderer base no class uses yet.
ZQ_PLOT_EMPTY_BASE(TIWZQJQPlotRendersBase, TIWZQJQPlotPluginBase)

using TIWZQJQPlotTickRendersBaseClass = const rtl::TClassInfo*;
using TIWZQJQPlotLabelRendersBaseClass = const rtl::TClassInfo*;
using TIWZQJQPlotAxesRendersBaseClass = const rtl::TClassInfo*;
using TIWZQJQPlotSeriesRendersBaseClass = const rtl::TClassInfo*;
using TIWZQJQPlotRendersBaseClass = const rtl::TClassInfo*;

/// The class of each choice of a renderer enumeration, by ordinal.
using TZQPlotRendererTable = const rtl::TClassInfo* (*const*)();
/// One entry of such a table.
template <class C>
const rtl::TClassInfo* ZQPlotClassOf() {
  return C::StaticClass();
}

/// A renderer slot: the chosen renderer (kept outside the value bag) and the
/// options object of its class, owned by the slot and re-created whenever the
/// choice changes; choosing the current renderer again keeps the object.
template <class E, class Base>
class TZQPlotRendererSlot {
 public:
  TZQPlotRendererSlot(TZQPlotRendererTable ATable, int ACount, const char* APropName)
      : FTable(ATable), FCount(ACount), FPropName(APropName) {}
  TZQPlotRendererSlot(const TZQPlotRendererSlot&) = delete;
  TZQPlotRendererSlot& operator=(const TZQPlotRendererSlot&) = delete;
  ~TZQPlotRendererSlot() { Free(); }

  E Get() const { return FValue; }
  /// Chooses `AValue` for the object `AOwner`.
  void Set(rtl::TPersistent* AOwner, E AValue) {
    if (FOptions && AValue == FValue) return;
    const rtl::TClassInfo* cls = ClassOf(AValue);
    if (!FOptions || FOptions->ClassType() != cls) {
      Free();
      FOptions = static_cast<Base*>(TIWZQJSon::CreateSingle(cls, AOwner, FPropName));
    }
    FValue = AValue;
  }
  Base* Options() const { return FOptions; }
  /// Copies `AValue`'s values into the current options object.
  void Assign(Base* AValue) {
    if (FOptions && AValue) FOptions->Assign(AValue);
  }
  /// The class the table gives `AValue`.
  const rtl::TClassInfo* ClassOf(E AValue) const {
    const int i = static_cast<int>(AValue);
    if (i < 0 || i >= FCount) throw rtl::ERangeError("renderer out of range");
    return FTable[i]();
  }
  /// The class of the current choice.
  const rtl::TClassInfo* CurrentClass() const { return ClassOf(FValue); }
  /// Replaces the options object with a fresh one of `AClass`.
  void Replace(rtl::TPersistent* AOwner, const rtl::TClassInfo* AClass) {
    Free();
    FOptions = static_cast<Base*>(TIWZQJSon::CreateSingle(AClass, AOwner, FPropName));
  }
  /// The options object as `T`; rtl::EInvalidCast when it is another class.
  template <class T>
  T* As() const {
    return rtl::As<T>(FOptions);
  }

 private:
  void Free() {
    if (FOptions) {
      Base* o = FOptions;
      FOptions = nullptr;
      o->Free();
    }
  }
  TZQPlotRendererTable FTable;
  int FCount;
  const char* FPropName;
  E FValue = static_cast<E>(0);
  Base* FOptions = nullptr;
};

// ---------------------------------------------------------------------------
// Tick, label and axis renderer options
// ---------------------------------------------------------------------------

#define ZQ_PLOT_TICK_NAMES Names({"outside", "inside", "cross"})
#define ZQ_PLOT_FONT_FAMILY "\"Trebuchet MS\", Arial, Helvetica, sans-serif"

#define ZQ_PLOT_AXIS_TICK_OPTIONS(X)                                                                     \
  X(patMark, Mark, Enum(TIWZQJQPlotOptionsTickOptionsMark), Auto, "mark", ZQDef(jqpotomOutside).ZQ_PLOT_TICK_NAMES) \
  X(patShowMark, ShowMark, Boolean, Auto, "showMark", ZQDef(true))                                       \
  X(patShowGridline, ShowGridline, Boolean, Auto, "showGridline", ZQDef(true))                           \
  X(patIsMinorTick, IsMinorTick, Boolean, Auto, "isMinorTick", ZQDef(false))                             \
  X(patSize, Size, Integer, Auto, "size", ZQDef(4))                                                      \
  X(patMarkSize, MarkSize, Integer, Auto, "markSize", ZQDef(16))                                         \
  X(patShow, Show, Boolean, Auto, "show", ZQDef(true))                                                   \
  X(patShowLabel, ShowLabel, Boolean, Auto, "showLabel", ZQDef(true))                                    \
  X(patPrefix, Prefix, String, Auto, "prefix", ZQDef(""))                                                \
  X(patFormatString, FormatString, String, Auto, "formatString", ZQDef(""))                              \
  X(patFontFamily, FontFamily, String, Auto, "fontFamily", ZQDef(""))                                    \
  X(patFontSize, FontSize, String, Auto, "fontSize", ZQDef(""))                                          \
  X(patTextColor, TextColor, Color, Auto, "textColor", ZQDef(""))                                        \
  X(patEscapeHTML, EscapeHTML, Boolean, Auto, "escapeHTML", ZQDef(false))                                \
  X(patFormatter, Formatter, Func(TIWZQJSonFunc), Auto, "formatter", ZQDef().FixedScript())

#define ZQ_PLOT_CANVAS_TICK_OPTIONS(X)                                                                   \
  X(pctMark, Mark, Enum(TIWZQJQPlotOptionsTickOptionsMark), Auto, "mark", ZQDef(jqpotomOutside).ZQ_PLOT_TICK_NAMES) \
  X(pctShowMark, ShowMark, Boolean, Auto, "showMark", ZQDef(true))                                       \
  X(pctShowGridline, ShowGridline, Boolean, Auto, "showGridline", ZQDef(true))                           \
  X(pctIsMinorTick, IsMinorTick, Boolean, Auto, "isMinorTick", ZQDef(false))                             \
  X(pctAngle, Angle, Integer, Auto, "angle", ZQDef(0))                                                   \
  X(pctMarkSize, MarkSize, Integer, Auto, "markSize", ZQDef(4))                                          \
  X(pctShow, Show, Boolean, Auto, "show", ZQDef(true))                                                   \
  X(pctShowLabel, ShowLabel, Boolean, Auto, "showLabel", ZQDef(true))                                    \
  X(pctLabelPosition, LabelPosition, Enum(TIWZQJQPlotLabelPosition), Auto, "labelPosition",              \
    ZQDef(jqplpAuto).Names({"auto", "start", "middle", "end"}))                                          \
  X(pctFormatString, FormatString, String, Auto, "formatString", ZQDef(""))                              \
  X(pctPrefix, Prefix, String, Auto, "prefix", ZQDef(""))                                                \
  X(pctFontFamily, FontFamily, String, Auto, "fontFamily", ZQDef(ZQ_PLOT_FONT_FAMILY))                   \
  X(pctFontSize, FontSize, String, Auto, "fontSize", ZQDef("11pt"))                                      \
  X(pctFontWeight, FontWeight, String, Auto, "fontWeight", ZQDef("normal"))                              \
  X(pctFontStretch, FontStretch, Double, Auto, "fontStretch", ZQDef(1.0))                                \
  X(pctTextColor, TextColor, Color, Auto, "textColor", ZQDef("#666666"))                                 \
  X(pctEnableFontSupport, EnableFontSupport, Boolean, Auto, "enableFontSupport", ZQDef(true))            \
  X(pctPt2Px, Pt2Px, Double, Auto, "pt2px", ZQDef(0.0))                                                  \
  X(pctFormatter, Formatter, Func(TIWZQJSonFunc), Auto, "formatter", ZQDef().FixedScript())

#define ZQ_PLOT_AXIS_LABEL_OPTIONS(X)                              \
  X(palShow, Show, Boolean, Auto, "show", ZQDef(true))             \
  X(palLabel, Label_, String, Auto, "label", ZQDef(""))            \
  X(palEscapeHTML, EscapeHTML, Boolean, Auto, "escapeHTML", ZQDef(false))

#define ZQ_PLOT_CANVAS_LABEL_OPTIONS(X)                                                                  \
  X(pclAngle, Angle, Integer, Auto, "angle", ZQDef(0))                                                   \
  X(pclShow, Show, Boolean, Auto, "show", ZQDef(true))                                                   \
  X(pclShowLabel, ShowLabel, Boolean, Auto, "showLabel", ZQDef(true))                                    \
  X(pclLabel, Label_, String, Auto, "label", ZQDef(""))                                                  \
  X(pclFontFamily, FontFamily, String, Auto, "fontFamily", ZQDef(ZQ_PLOT_FONT_FAMILY))                   \
  X(pclFontSize, FontSize, String, Auto, "fontSize", ZQDef("11pt"))                                      \
  X(pclFontWeight, FontWeight, String, Auto, "fontWeight", ZQDef("normal"))                              \
  X(pclFontStretch, FontStretch, Double, Auto, "fontStretch", ZQDef(1.0))                                \
  X(pclTextColor, TextColor, Color, Auto, "textColor", ZQDef("#666666"))                                 \
  X(pclEnableFontSupport, EnableFontSupport, Boolean, Auto, "enableFontSupport", ZQDef(true))            \
  X(pclPt2Px, Pt2Px, Double, Auto, "pt2px", ZQDef(0.0))

#define ZQ_PLOT_LINEAR_AXIS_OPTIONS(X)                                       \
  X(plaForceTickAt0, ForceTickAt0, Boolean, Auto, "forceTickAt0", ZQDef(false)) \
  X(plaForceTickAt100, ForceTickAt100, Boolean, Auto, "forceTickAt100", ZQDef(false))

#define ZQ_PLOT_LOG_AXIS_OPTIONS(X) X(ploBase, Base, JSon, Auto, "base", ZQDef("10"))

#define ZQ_PLOT_CATEGORY_AXIS_OPTIONS(X) \
  X(pcaSortMergedLabels, SortMergedLabels, Boolean, Auto, "sortMergedLabels", ZQDef(false))

/// The same positions for every class: every table starts at 0 (the bases
/// have no members).
ZQ_OPTION_ENUM(TIWZQJQPlotAxisTickRendererOptionsMember, ZQ_PLOT_AXIS_TICK_OPTIONS)
ZQ_OPTION_ENUM(TIWZQJQPlotCanvasAxisTickRendererOptionsMember, ZQ_PLOT_CANVAS_TICK_OPTIONS)
ZQ_OPTION_ENUM(TIWZQJQPlotAxisLabelRendererOptionsMember, ZQ_PLOT_AXIS_LABEL_OPTIONS)
ZQ_OPTION_ENUM(TIWZQJQPlotCanvasAxisLabelRendererOptionsMember, ZQ_PLOT_CANVAS_LABEL_OPTIONS)
ZQ_OPTION_ENUM(TIWZQJQPlotLinearAxisRendererOptionsMember, ZQ_PLOT_LINEAR_AXIS_OPTIONS)
ZQ_OPTION_ENUM(TIWZQJQPlotLogAxisRendererOptionsMember, ZQ_PLOT_LOG_AXIS_OPTIONS)
ZQ_OPTION_ENUM(TIWZQJQPlotCategoryAxisRendererOptionsMember, ZQ_PLOT_CATEGORY_AXIS_OPTIONS)

/// A renderer options class with a member table: the constructors name the
/// renderer, AddMembers registers the table.
#define ZQ_PLOT_OPTIONS_CLASS(Name, Base, TABLE)                                                     \
  class Name : public Base {                                                                         \
    RTL_DECLARE_CLASS(Name, Base)                                                                    \
   public:                                                                                           \
    explicit Name(rtl::TCollection* Collection) : Base(Collection) { FRendererJSon = RendererRef(); } \
    Name(rtl::TPersistent* AOwner, const std::string& APropName) : Base(AOwner, APropName) {         \
      FRendererJSon = RendererRef();                                                                 \
    }                                                                                                \
    static const char* RendererRef();                                                                \
    void AddMembers() override;                                                                      \
    TABLE(ZQ_OT_ACCESSOR)

/// The default tick renderer's options.
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotAxisTickRendererOptions, TIWZQJQPlotTickRendersBase, ZQ_PLOT_AXIS_TICK_OPTIONS)
};
/// The canvas tick renderer's options (rotated tick labels).
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotCanvasAxisTickRendererOptions, TIWZQJQPlotTickRendersBase, ZQ_PLOT_CANVAS_TICK_OPTIONS)
};
/// The default axis label renderer's options.
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotAxisLabelRendererOptions, TIWZQJQPlotLabelRendersBase, ZQ_PLOT_AXIS_LABEL_OPTIONS)
};
/// The canvas axis label renderer's options.
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotCanvasAxisLabelRendererOptions, TIWZQJQPlotLabelRendersBase,
                      ZQ_PLOT_CANVAS_LABEL_OPTIONS)
};
/// The linear (default) axis renderer's options.
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotLinearAxisRendererOptions, TIWZQJQPlotAxesRendersBase, ZQ_PLOT_LINEAR_AXIS_OPTIONS)
};
/// The logarithmic axis renderer's options.
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotLogAxisRendererOptions, TIWZQJQPlotAxesRendersBase, ZQ_PLOT_LOG_AXIS_OPTIONS)
};

/// The date axis renderer's options (no members of its own).
class TIWZQJQPlotDateAxisRendererOptions : public TIWZQJQPlotAxesRendersBase {
  RTL_DECLARE_CLASS(TIWZQJQPlotDateAxisRendererOptions, TIWZQJQPlotAxesRendersBase)

 public:
  explicit TIWZQJQPlotDateAxisRendererOptions(rtl::TCollection* Collection);
  TIWZQJQPlotDateAxisRendererOptions(rtl::TPersistent* AOwner, const std::string& APropName);
};

/// The category axis renderer's options, with a tick renderer slot of their
/// own that only the member-wise writer writes.
class TIWZQJQPlotCategoryAxisRendererOptions : public TIWZQJQPlotAxesRendersBase {
  RTL_DECLARE_CLASS(TIWZQJQPlotCategoryAxisRendererOptions, TIWZQJQPlotAxesRendersBase)

 public:
  explicit TIWZQJQPlotCategoryAxisRendererOptions(rtl::TCollection* Collection);
  TIWZQJQPlotCategoryAxisRendererOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  bool GetCustomJq(const std::string& APropName, const ISuperObject& AJson) override;
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_CATEGORY_AXIS_OPTIONS)

  TIWZQJQPlotTickRenders GetTickRenderer() const { return FTick.Get(); }
  void SetTickRenderer(TIWZQJQPlotTickRenders AValue) { FTick.Set(this, AValue); }
  TIWZQJQPlotTickRendersBase* GetTickOptions() const { return FTick.Options(); }
  void SetTickOptions(TIWZQJQPlotTickRendersBase* AValue) { FTick.Assign(AValue); }
  TIWZQJQPlotTickRendersBaseClass GetTickOptionsClass() const { return FTick.CurrentClass(); }
  void SetTickOptionsClass(TIWZQJQPlotTickRendersBaseClass AValue) { FTick.Replace(this, AValue); }

 private:
  void Init();
  TZQPlotRendererSlot<TIWZQJQPlotTickRenders, TIWZQJQPlotTickRendersBase> FTick;
};

#define ZQ_PLOT_MEKKO_AXIS_OPTIONS(X)                                                                    \
  X(pmaTickMode, TickMode, Enum(TIWZQJQPlotMekkoAxisRendererTickMode), Auto, "tickMode",                 \
    ZQDef(jqpmartmBar).Names({"bar", "even"}))                                                           \
  X(pmaBarLabels, BarLabels, SimpleArray, Auto, "barLabels", ZQDef().Quoted())                           \
  X(pmaBarLabelOptions, BarLabelOptions, Obj(TIWZQJQPlotAxisLabelRendererOptions), Auto, "barLabelOptions", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQPlotMekkoAxisRendererOptionsMember, ZQ_PLOT_MEKKO_AXIS_OPTIONS)
/// The Mekko axis renderer's options.
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotMekkoAxisRendererOptions, TIWZQJQPlotAxesRendersBase, ZQ_PLOT_MEKKO_AXIS_OPTIONS)
};

#define ZQ_PLOT_TICK_OPTIONS(X)                                                                          \
  X(ptoMark, Mark, Enum(TIWZQJQPlotOptionsTickOptionsMark), Auto, "mark", ZQDef(jqpotomOutside).ZQ_PLOT_TICK_NAMES) \
  X(ptoShowMark, ShowMark, Boolean, Auto, "showMark", ZQDef(true))                                       \
  X(ptoShowGridline, ShowGridline, Boolean, Auto, "showGridline", ZQDef(true))                           \
  X(ptoMarkSize, MarkSize, Integer, Auto, "markSize", ZQDef(4))                                          \
  X(ptoShow, Show, Boolean, Auto, "show", ZQDef(true))                                                   \
  X(ptoShowLabel, ShowLabel, Boolean, Auto, "showLabel", ZQDef(true))                                    \
  X(ptoFormatString, FormatString, String, Auto, "formatString", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsTickOptionsMember, ZQ_PLOT_TICK_OPTIONS)

/// In the source: the registration and AddMembers of a table class, and the
/// renderer reference of a renderer options class.
#define ZQ_PLOT_DEFINE_TABLE(Name, Base, TABLE)                                  \
  RTL_DEFINE_CLASS(Name, "IWZQJQPlotCharts") { ZQ_OPTION_PUBLISH(c, TABLE); } \
  void Name::AddMembers() {                                                      \
    Base::AddMembers();                                                          \
    ZQ_OPTION_MEMBERS(TABLE);                                                    \
  }
#define ZQ_PLOT_DEFINE_RENDERER(Name, Base, TABLE, Ref) \
  ZQ_PLOT_DEFINE_TABLE(Name, Base, TABLE)               \
  const char* Name::RendererRef() { return Ref; }
/// The same for a class whose positions are an enumeration of its own.
#define ZQ_PLOT_DEFINE_TABLE_IN(Name, Base, TABLE)                                   \
  RTL_DEFINE_CLASS(Name, "IWZQJQPlotCharts") { ZQ_OPTION_PUBLISH_IN(c, Name, TABLE); } \
  void Name::AddMembers() {                                                          \
    Base::AddMembers();                                                              \
    ZQ_OPTION_MEMBERS(TABLE);                                                        \
  }

/// An option class of its own with a member table and nothing else.
#define ZQ_PLOT_TABLE_CLASS(Name, Base, TABLE) \
  class Name : public Base {                   \
    RTL_DECLARE_CLASS(Name, Base)              \
   public:                                     \
    using Base::Base;                          \
    void AddMembers() override;                \
    TABLE(ZQ_OT_ACCESSOR)                      \
  };

/// Tick options of their own (no chart option object embeds them).
ZQ_PLOT_TABLE_CLASS(TIWZQJQPlotOptionsTickOptions, TIWZQJSon, ZQ_PLOT_TICK_OPTIONS)

// ---------------------------------------------------------------------------
// Axis defaults (and every axis)
// ---------------------------------------------------------------------------

#define ZQ_PLOT_AXES_DEFAULTS(X)                                                                         \
  X(padShow, Show, Boolean, Auto, "show", ZQDef(false))                                                  \
  X(padMin, Min, Variant, Auto, "min", ZQDef(rtl::Variant(std::string())))                              \
  X(padMax, Max, Variant, Auto, "max", ZQDef(rtl::Variant(std::string())))                              \
  X(padPad, Pad, Double, Auto, "pad", ZQDef(1.2))                                                        \
  X(padTicks, Ticks, SimpleArray, Auto, "ticks", ZQDef().Quoted())                                       \
  X(padNumberTicks, NumberTicks, Integer, Auto, "numberTicks", ZQDef(-1))                                \
  X(padShowTicks, ShowTicks, Boolean, Auto, "showTicks", ZQDef(true))                                    \
  X(padShowTickMarks, ShowTickMarks, Boolean, Auto, "showTickMarks", ZQDef(true))                        \
  X(padLabel, Label_, String, Auto, "label", ZQDef(""))                                                  \
  X(padShowLabel, ShowLabel, Boolean, Auto, "showLabel", ZQDef(true))                                    \
  X(padPadMax, PadMax, Double, Auto, "padMax", ZQDef(0.0))                                               \
  X(padPadMin, PadMin, Double, Auto, "padMin", ZQDef(0.0))                                               \
  X(padTickInterval, TickInterval, Variant, Auto, "tickInterval", ZQDef(rtl::Variant(std::string())))    \
  X(padShowMinorTicks, ShowMinorTicks, Boolean, Auto, "showMinorTicks", ZQDef(true))                     \
  X(padDrawMajorGridlines, DrawMajorGridlines, Boolean, Auto, "drawMajorGridlines", ZQDef(true))         \
  X(padDrawMinorGridlines, DrawMinorGridlines, Boolean, Auto, "drawMinorGridlines", ZQDef(false))        \
  X(padDrawMajorTickMarks, DrawMajorTickMarks, Boolean, Auto, "drawMajorTickMarks", ZQDef(true))         \
  X(padDrawMinorTickMarks, DrawMinorTickMarks, Boolean, Auto, "drawMinorTickMarks", ZQDef(true))         \
  X(padUseSeriesColor, UseSeriesColor, Boolean, Auto, "useSeriesColor", ZQDef(false))                    \
  X(padBorderWidth, BorderWidth, Double, Auto, "borderWidth", ZQDef(0.0))                                \
  X(padBorderColor, BorderColor, Color, Auto, "borderColor", ZQDef(""))                                  \
  X(padScaleToHiddenSeries, ScaleToHiddenSeries, Boolean, Auto, "scaleToHiddenSeries", ZQDef(false))     \
  X(padSyncTicks, SyncTicks, Boolean, Auto, "syncTicks", ZQDef(false))                                   \
  X(padTickSpacing, TickSpacing, Integer, Auto, "tickSpacing", ZQDef(75))
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsAxesDefaultsMember, ZQ_PLOT_AXES_DEFAULTS)

/// The options of an axis: the chart's axis defaults and every axis of its
/// axes list. Three renderer slots (tick, label, axis) are written by the
/// class itself.
class TIWZQJQPlotOptionsAxesDefaults : public TIWZQJQPlotBaseClass {
  RTL_DECLARE_CLASS(TIWZQJQPlotOptionsAxesDefaults, TIWZQJQPlotBaseClass)

 public:
  explicit TIWZQJQPlotOptionsAxesDefaults(rtl::TCollection* Collection);
  TIWZQJQPlotOptionsAxesDefaults(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQPlotOptionsAxesDefaults() override;
  void AddMembers() override;
  bool GetCustomJq(const std::string& APropName, const ISuperObject& AJson) override;
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_AXES_DEFAULTS)

  TIWZQJQPlotTickRenders GetTickRenderer() const { return FTick.Get(); }
  void SetTickRenderer(TIWZQJQPlotTickRenders AValue) { FTick.Set(this, AValue); }
  TIWZQJQPlotTickRendersBase* GetTickOptions() const { return FTick.Options(); }
  void SetTickOptions(TIWZQJQPlotTickRendersBase* AValue) { FTick.Assign(AValue); }
  TIWZQJQPlotTickRendersBaseClass GetTickOptionsClass() const { return FTick.CurrentClass(); }
  void SetTickOptionsClass(TIWZQJQPlotTickRendersBaseClass AValue) { FTick.Replace(this, AValue); }

  TIWZQJQPlotLabelRenders GetLabelRenderer() const { return FLabel.Get(); }
  void SetLabelRenderer(TIWZQJQPlotLabelRenders AValue) { FLabel.Set(this, AValue); }
  TIWZQJQPlotLabelRendersBase* GetLabelOptions() const { return FLabel.Options(); }
  void SetLabelOptions(TIWZQJQPlotLabelRendersBase* AValue) { FLabel.Assign(AValue); }
  TIWZQJQPlotLabelRendersBaseClass GetLabelOptionsClass() const { return FLabel.CurrentClass(); }
  void SetLabelOptionsClass(TIWZQJQPlotLabelRendersBaseClass AValue) { FLabel.Replace(this, AValue); }

  TIWZQJQPlotAxesRenders GetAxesRender() const { return FAxes.Get(); }
  void SetAxesRender(TIWZQJQPlotAxesRenders AValue) { FAxes.Set(this, AValue); }
  TIWZQJQPlotAxesRendersBase* GetAxesRenderOptions() const { return FAxes.Options(); }
  void SetAxesRenderOptions(TIWZQJQPlotAxesRendersBase* AValue) { FAxes.Assign(AValue); }
  TIWZQJQPlotAxesRendersBaseClass GetAxesRendersOptionsClass() const { return FAxes.CurrentClass(); }
  void SetAxesRendersOptionsClass(TIWZQJQPlotAxesRendersBaseClass AValue) { FAxes.Replace(this, AValue); }

  /// The current options as the class named; rtl::EInvalidCast otherwise.
  TIWZQJQPlotAxisTickRendererOptions* GetTickAxisOptions() const;
  TIWZQJQPlotCanvasAxisTickRendererOptions* GetTickCanvasAxisOptions() const;
  TIWZQJQPlotAxisLabelRendererOptions* GetLabelAxisOptions() const;
  TIWZQJQPlotCanvasAxisLabelRendererOptions* GetLabelCanvasAxisOptions() const;

  /// The three renderers back to their defaults.
  void ResetCustomProps();

 private:
  void Init();
  /// Adds the renderer slots to a literal the inherited writer made.
  ISuperObject AddRenderers(ISuperObject AJson);
  TZQPlotRendererSlot<TIWZQJQPlotTickRenders, TIWZQJQPlotTickRendersBase> FTick;
  TZQPlotRendererSlot<TIWZQJQPlotLabelRenders, TIWZQJQPlotLabelRendersBase> FLabel;
  TZQPlotRendererSlot<TIWZQJQPlotAxesRenders, TIWZQJQPlotAxesRendersBase> FAxes;
};

// ---------------------------------------------------------------------------
// Arrays of arrays
// ---------------------------------------------------------------------------

#define ZQ_PLOT_ARR_ARRAY(X) X(paaArray, Array_, SimpleArray, Auto, "array", ZQDef().Quoted())
ZQ_OPTION_ENUM(TIWZQJSonSimpleArrArrayMember, ZQ_PLOT_ARR_ARRAY)

/// One array of strings inside an array ("xaxis", "yaxis").
class TIWZQJSonSimpleArrArray : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJSonSimpleArrArray, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool IsArray() const override { return true; }
  /// The lines themselves as the array (nothing when there are none).
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_ARR_ARRAY)
};

/// An array of string arrays: [["xaxis","yaxis"],["xaxis","y2axis"]].
class TIWZQJSonSimpleArrArrays : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJSonSimpleArrArrays, TIWZQJSonList)

 public:
  TIWZQJSonSimpleArrArrays(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJSonSimpleArrArray* Add() { return static_cast<TIWZQJSonSimpleArrArray*>(TIWZQJSonList::Add()); }
  TIWZQJSonSimpleArrArray* Insert(int AIndex) {
    return static_cast<TIWZQJSonSimpleArrArray*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJSonSimpleArrArray* GetItem(int AIndex) const {
    return static_cast<TIWZQJSonSimpleArrArray*>(TIWZQJSonList::GetItem(AIndex));
  }
};

// ---------------------------------------------------------------------------
// Series renderer options
// ---------------------------------------------------------------------------

#define ZQ_PLOT_LINE_RENDERER(X)                                                               \
  X(plrHighlightMouseOver, HighlightMouseOver, Boolean, Auto, "highlightMouseOver", ZQDef(true)) \
  X(plrHighlightMouseDown, HighlightMouseDown, Boolean, Auto, "highlightMouseDown", ZQDef(false)) \
  X(plrHighlightColor, HighlightColor, Color, Auto, "highlightColor", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQPlotLineRendererOptionsMember, ZQ_PLOT_LINE_RENDERER)
/// The line renderer's options (jqPlot's default renderer).
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotLineRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_LINE_RENDERER)
};

#define ZQ_PLOT_BAR_RENDERER(X)                                                                          \
  X(pbrBarPadding, BarPadding, Integer, Auto, "barPadding", ZQDef(8))                                    \
  X(pbrBarMargin, BarMargin, Integer, Auto, "barMargin", ZQDef(10))                                      \
  X(pbrBarDirection, BarDirection, Enum(TIWZQJQPlotOptionsDirection), Auto, "barDirection",              \
    ZQDef(jqpodVertical).Names({"vertical", "horizontal"}))                                              \
  X(pbrBarWidth, BarWidth, Integer, Auto, "barWidth", ZQDef(0))                                          \
  X(pbrShadowOffset, ShadowOffset, Double, Auto, "shadowOffset", ZQDef(2.0))                             \
  X(pbrShadowDepth, ShadowDepth, Double, Auto, "shadowDepth", ZQDef(5.0))                                \
  X(pbrShadowAlpha, ShadowAlpha, Double, Auto, "shadowAlpha", ZQDef(0.08))                               \
  X(pbrTooltipOffset, TooltipOffset, Integer, Auto, "tooltipOffset", ZQDef(6))                           \
  X(pbrShowTooltipGridPosition, ShowTooltipGridPosition, Boolean, Auto, "showTooltipGridPosition", ZQDef(false)) \
  X(pbrShowTooltipUnitPosition, ShowTooltipUnitPosition, Boolean, Auto, "showTooltipUnitPosition", ZQDef(true))  \
  X(pbrTooltipFormatString, TooltipFormatString, String, Auto, "tooltipFormatString", ZQDef("%.4P"))     \
  X(pbrUseAxesFormatters, UseAxesFormatters, Boolean, Auto, "useAxesFormatters", ZQDef(true))            \
  X(pbrWaterfall, Waterfall, Boolean, Auto, "waterfall", ZQDef(false))                                   \
  X(pbrGroups, Groups, Integer, Auto, "groups", ZQDef(1))                                                \
  X(pbrVaryBarColor, VaryBarColor, Boolean, Auto, "varyBarColor", ZQDef(false))                          \
  X(pbrHighlightMouseOver, HighlightMouseOver, Boolean, Auto, "highlightMouseOver", ZQDef(true))         \
  X(pbrHighlightMouseDown, HighlightMouseDown, Boolean, Auto, "highlightMouseDown", ZQDef(false))        \
  X(pbrHighlightColors, HighlightColors, SimpleArray, Auto, "highlightColors", ZQDef().Quoted())         \
  X(pbrTooltipAxesGroups, TooltipAxesGroups, ObjList(TIWZQJSonSimpleArrArrays), Auto, "tooltipAxesGroups", ZQDef()) \
  X(pbrFillToZero, FillToZero, Boolean, Auto, "fillToZero", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQPlotBarRendererOptionsMember, ZQ_PLOT_BAR_RENDERER)
/// The bar renderer's options.
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotBarRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_BAR_RENDERER)
};

#define ZQ_PLOT_PIE_RENDERER(X)                                                                          \
  X(pprDiameter, Diameter, Double, Auto, "diameter", ZQDef(0.0))                                         \
  X(pprPadding, Padding, Integer, Auto, "padding", ZQDef(20))                                            \
  X(pprSliceMargin, SliceMargin, Integer, Auto, "sliceMargin", ZQDef(0))                                 \
  X(pprFill, Fill, Boolean, Auto, "fill", ZQDef(true))                                                   \
  X(pprShadowOffset, ShadowOffset, Double, Auto, "shadowOffset", ZQDef(2.0))                             \
  X(pprShadowDepth, ShadowDepth, Double, Auto, "shadowDepth", ZQDef(5.0))                                \
  X(pprShadowAlpha, ShadowAlpha, Double, Auto, "shadowAlpha", ZQDef(0.07))                               \
  X(pprHighlightMouseOver, HighlightMouseOver, Boolean, Auto, "highlightMouseOver", ZQDef(true))         \
  X(pprHighlightMouseDown, HighlightMouseDown, Boolean, Auto, "highlightMouseDown", ZQDef(false))        \
  X(pprHighlightColors, HighlightColors, SimpleArray, Auto, "highlightColors", ZQDef().Quoted())         \
  X(pprDataLabels, DataLabels, JSon, Auto, "dataLabels", ZQDef("percent"))                               \
  X(pprShowDataLabels, ShowDataLabels, Boolean, Auto, "showDataLabels", ZQDef(false))                    \
  X(pprDataLabelFormatString, DataLabelFormatString, String, Auto, "dataLabelFormatString", ZQDef(""))   \
  X(pprDataLabelThreshold, DataLabelThreshold, Integer, Auto, "dataLabelThreshold", ZQDef(3))            \
  X(pprDataLabelPositionFactor, DataLabelPositionFactor, Double, Auto, "dataLabelPositionFactor", ZQDef(0.52)) \
  X(pprDataLabelNudge, DataLabelNudge, Integer, Auto, "dataLabelNudge", ZQDef(2))                        \
  X(pprDataLabelCenterOn, DataLabelCenterOn, Boolean, Auto, "dataLabelCenterOn", ZQDef(true))            \
  X(pprStartAngle, StartAngle, Integer, Auto, "startAngle", ZQDef(0))                                    \
  X(pprLineWidth, LineWidth, Integer, Auto, "lineWidth", ZQDef(0))
ZQ_OPTION_ENUM(TIWZQJQPlotPieRendererOptionsMember, ZQ_PLOT_PIE_RENDERER)
/// The pie renderer's options.
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotPieRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_PIE_RENDERER)
};

#define ZQ_PLOT_DONUT_RENDERER(X)                                                                        \
  X(pdrDiameter, Diameter, Double, Auto, "diameter", ZQDef(0.0))                                         \
  X(pdrInnerDiameter, InnerDiameter, Double, Auto, "innerDiameter", ZQDef(0.0))                          \
  X(pdrThickness, Thickness, Double, Auto, "thickness", ZQDef(0.0))                                      \
  X(pdrPadding, Padding, Integer, Auto, "padding", ZQDef(20))                                            \
  X(pdrSliceMargin, SliceMargin, Integer, Auto, "sliceMargin", ZQDef(0))                                 \
  X(pdrRingMargin, RingMargin, Integer, Auto, "ringMargin", ZQDef(0))                                    \
  X(pdrFill, Fill, Boolean, Auto, "fill", ZQDef(true))                                                   \
  X(pdrShadowOffset, ShadowOffset, Double, Auto, "shadowOffset", ZQDef(2.0))                             \
  X(pdrShadowAlpha, ShadowAlpha, Double, Auto, "shadowAlpha", ZQDef(0.07))                               \
  X(pdrShadowDepth, ShadowDepth, Double, Auto, "shadowDepth", ZQDef(5.0))                                \
  X(pdrHighlightMouseOver, HighlightMouseOver, Boolean, Auto, "highlightMouseOver", ZQDef(true))         \
  X(pdrHighlightMouseDown, HighlightMouseDown, Boolean, Auto, "highlightMouseDown", ZQDef(false))        \
  X(pdrHighlightColors, HighlightColors, SimpleArray, Auto, "highlightColors", ZQDef().Quoted())         \
  X(pdrDataLabels, DataLabels, JSon, Auto, "dataLabels", ZQDef("percent"))                               \
  X(pdrShowDataLabels, ShowDataLabels, Boolean, Auto, "showDataLabels", ZQDef(false))                    \
  X(pdrDataLabelFormatString, DataLabelFormatString, String, Auto, "dataLabelFormatString", ZQDef(""))   \
  X(pdrDataLabelThreshold, DataLabelThreshold, Integer, Auto, "dataLabelThreshold", ZQDef(3))            \
  X(pdrDataLabelPositionFactor, DataLabelPositionFactor, Double, Auto, "dataLabelPositionFactor", ZQDef(0.4)) \
  X(pdrDataLabelNudge, DataLabelNudge, Integer, Auto, "dataLabelNudge", ZQDef(0))                        \
  X(pdrStartAngle, StartAngle, Integer, Auto, "startAngle", ZQDef(0))
ZQ_OPTION_ENUM(TIWZQJQPlotDonutRendererOptionsMember, ZQ_PLOT_DONUT_RENDERER)
/// The donut renderer's options.
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotDonutRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_DONUT_RENDERER)
};

#define ZQ_PLOT_FUNNEL_RENDERER(X)                                                                       \
  X(pfrPadding, Padding, JSon, Auto, "padding", ZQDef("{top: 20, right: 20, bottom: 20, left: 20}"))     \
  X(pfrSectionMargin, SectionMargin, Integer, Auto, "sectionMargin", ZQDef(4))                           \
  X(pfrFill, Fill, Boolean, Auto, "fill", ZQDef(true))                                                   \
  X(pfrShadowOffset, ShadowOffset, Double, Auto, "shadowOffset", ZQDef(2.0))                             \
  X(pfrShadowAlpha, ShadowAlpha, Double, Auto, "shadowAlpha", ZQDef(0.07))                               \
  X(pfrShadowDepth, ShadowDepth, Double, Auto, "shadowDepth", ZQDef(5.0))                                \
  X(pfrHighlightMouseOver, HighlightMouseOver, Boolean, Auto, "highlightMouseOver", ZQDef(true))         \
  X(pfrHighlightMouseDown, HighlightMouseDown, Boolean, Auto, "highlightMouseDown", ZQDef(false))        \
  X(pfrHighlightColors, HighlightColors, SimpleArray, Auto, "highlightColors", ZQDef().Quoted())         \
  X(pfrWidthRatio, WidthRatio, Double, Auto, "widthRatio", ZQDef(0.2))                                   \
  X(pfrLineWidth, LineWidth, Integer, Auto, "lineWidth", ZQDef(2))                                       \
  X(pfrDataLabels, DataLabels, JSon, Auto, "dataLabels", ZQDef("percent"))                               \
  X(pfrShowDataLabels, ShowDataLabels, Boolean, Auto, "showDataLabels", ZQDef(true))                     \
  X(pfrDataLabelFormatString, DataLabelFormatString, String, Auto, "dataLabelFormatString", ZQDef(""))   \
  X(pfrDataLabelThreshold, DataLabelThreshold, Integer, Auto, "dataLabelThreshold", ZQDef(3))
ZQ_OPTION_ENUM(TIWZQJQPlotFunnelRendererOptionsMember, ZQ_PLOT_FUNNEL_RENDERER)
/// The funnel renderer's options.
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotFunnelRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_FUNNEL_RENDERER)
};

#define ZQ_PLOT_BUBBLE_RENDERER(X)                                                                       \
  X(pbuVaryBubbleColors, VaryBubbleColors, Boolean, Auto, "varyBubbleColors", ZQDef(true))               \
  X(pbuAutoscaleBubbles, AutoscaleBubbles, Boolean, Auto, "autoscaleBubbles", ZQDef(true))               \
  X(pbuAutoscaleMultiplier, AutoscaleMultiplier, Double, Auto, "autoscaleMultiplier", ZQDef(1.0))        \
  X(pbuAutoscalePointsFactor, AutoscalePointsFactor, Double, Auto, "autoscalePointsFactor", ZQDef(-0.07)) \
  X(pbuEscapeHtml, EscapeHtml, Boolean, Auto, "escapeHtml", ZQDef(true))                                 \
  X(pbuHighlightMouseOver, HighlightMouseOver, Boolean, Auto, "highlightMouseOver", ZQDef(true))         \
  X(pbuHighlightMouseDown, HighlightMouseDown, Boolean, Auto, "highlightMouseDown", ZQDef(false))        \
  X(pbuHighlightColors, HighlightColors, SimpleArray, Auto, "highlightColors", ZQDef().Quoted())         \
  X(pbuBubbleAlpha, BubbleAlpha, Double, Auto, "bubbleAlpha", ZQDef(1.0))                                \
  X(pbuHighlightAlpha, HighlightAlpha, Double, Auto, "highlightAlpha", ZQDef(0.0))                       \
  X(pbuBubbleGradients, BubbleGradients, Boolean, Auto, "bubbleGradients", ZQDef(false))                 \
  X(pbuShowLabels, ShowLabels, Boolean, Auto, "showLabels", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQPlotBubbleRendererOptionsMember, ZQ_PLOT_BUBBLE_RENDERER)
/// The bubble renderer's options.
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotBubbleRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_BUBBLE_RENDERER)
};

#define ZQ_PLOT_BLOCK_RENDERER(X)                                                                        \
  X(pblCss, Css, JSon, Auto, "css", ZQDef("{padding:\"2px\", border:\"1px solid #999\", textAlign:\"center\"}")) \
  X(pblEscapeHtml, EscapeHtml, Boolean, Auto, "escapeHtml", ZQDef(false))                                \
  X(pblInsertBreaks, InsertBreaks, Boolean, Auto, "insertBreaks", ZQDef(true))                           \
  X(pblVaryBlockColors, VaryBlockColors, Boolean, Auto, "varyBlockColors", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQPlotBlockRendererOptionsMember, ZQ_PLOT_BLOCK_RENDERER)
/// The block renderer's options, with the action that moves a block.
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotBlockRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_BLOCK_RENDERER)
  /// The guarded script that moves block `AIndex` of the owning chart to
  /// (`AX`, `AY`), animated for `ADuration` ms (negative: jqPlot's default);
  /// empty when no chart owns the options.
  std::string jsMoveBlock(int AIndex, int AX, int AY, int ADuration);
  /// Queues jsMoveBlock on the owning chart.
  void MoveBlock(int AIndex, int AX, int AY, int ADuration);
};

#define ZQ_PLOT_METER_GAUGE_RENDERER(X)                                                                  \
  X(pmgDiameter, Diameter, Double, Auto, "diameter", ZQDef(0.0))                                         \
  X(pmgPadding, Padding, JSon, Auto, "padding", ZQDef("null"))                                           \
  X(pmgShadowOffset, ShadowOffset, Double, Auto, "shadowOffset", ZQDef(2.0))                             \
  X(pmgShadowAlpha, ShadowAlpha, Double, Auto, "shadowAlpha", ZQDef(0.07))                               \
  X(pmgShadowDepth, ShadowDepth, Double, Auto, "shadowDepth", ZQDef(4.0))                                \
  X(pmgBackground, Background, Color, Auto, "background", ZQDef("#efefef"))                              \
  X(pmgRingColor, RingColor, Color, Auto, "ringColor", ZQDef("#bbc6d0"))                                 \
  X(pmgTickColor, TickColor, Color, Auto, "tickColor", ZQDef("#989898"))                                 \
  X(pmgRingWidth, RingWidth, Integer, Auto, "ringWidth", ZQDef(0))                                       \
  X(pmgMin, Min, Integer, Auto, "min", ZQDef(0))                                                         \
  X(pmgMax, Max, Integer, Auto, "max", ZQDef(0))                                                         \
  X(pmgTicks, Ticks, SimpleArray, Auto, "ticks", ZQDef())                                                \
  X(pmgShowTicks, ShowTicks, Boolean, Auto, "showTicks", ZQDef(true))                                    \
  X(pmgShowTickLabels, ShowTickLabels, Boolean, Auto, "showTickLabels", ZQDef(true))                     \
  X(pmgLabel, Label_, String, Auto, "label", ZQDef(""))                                                  \
  X(pmgLabelHeightAdjust, LabelHeightAdjust, Integer, Auto, "labelHeightAdjust", ZQDef(0))               \
  X(pmgLabelPosition, LabelPosition, Enum(TIWZQJQPlotMeterGaugeRendererLabelPosition), Auto, "labelPosition", \
    ZQDef(jqpmgrlpInside).Names({"inside", "bottom"}))                                                   \
  X(pmgIntervals, Intervals, SimpleArray, Auto, "intervals", ZQDef())                                    \
  X(pmgIntervalColors, IntervalColors, SimpleArray, Auto, "intervalColors", ZQDef().Quoted())            \
  X(pmgIntervalInnerRadius, IntervalInnerRadius, Double, Auto, "intervalInnerRadius", ZQDef(0.0))        \
  X(pmgIntervalOuterRadius, IntervalOuterRadius, Double, Auto, "intervalOuterRadius", ZQDef(0.0))        \
  X(pmgTickSpacing, TickSpacing, Integer, Auto, "tickSpacing", ZQDef(30))                                \
  X(pmgHubRadius, HubRadius, Integer, Auto, "hubRadius", ZQDef(0))                                       \
  X(pmgTickPadding, TickPadding, JSon, Auto, "tickPadding", ZQDef("null"))                               \
  X(pmgNeedleThickness, NeedleThickness, Integer, Auto, "needleThickness", ZQDef(0))                     \
  X(pmgNeedlePad, NeedlePad, Integer, Auto, "needlePad", ZQDef(6))                                       \
  X(pmgPegNeedle, PegNeedle, Boolean, Auto, "pegNeedle", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQPlotMeterGaugeRendererOptionsMember, ZQ_PLOT_METER_GAUGE_RENDERER)
/// The meter gauge renderer's options.
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotMeterGaugeRendererOptions, TIWZQJQPlotSeriesRendersBase,
                      ZQ_PLOT_METER_GAUGE_RENDERER)
};

#define ZQ_PLOT_OHLC_RENDERER(X)                                                                         \
  X(pohCandleStick, CandleStick, Boolean, Auto, "candleStick", ZQDef(false))                             \
  X(pohTickLength, TickLength, Integer, Auto, "tickLength", ZQDef(0))                                    \
  X(pohBodyWidth, BodyWidth, Integer, Auto, "bodyWidth", ZQDef(0))                                       \
  X(pohOpenColor, OpenColor, Color, Auto, "openColor", ZQDef(""))                                        \
  X(pohCloseColor, CloseColor, Color, Auto, "closeColor", ZQDef(""))                                     \
  X(pohWickColor, WickColor, Color, Auto, "wickColor", ZQDef(""))                                        \
  X(pohFillUpBody, FillUpBody, Boolean, Auto, "fillUpBody", ZQDef(false))                                \
  X(pohFillDownBody, FillDownBody, Boolean, Auto, "fillDownBody", ZQDef(true))                           \
  X(pohUpBodyColor, UpBodyColor, Color, Auto, "upBodyColor", ZQDef(""))                                  \
  X(pohDownBodyColor, DownBodyColor, Color, Auto, "downBodyColor", ZQDef(""))                            \
  X(pohHlc, Hlc, Boolean, Auto, "hlc", ZQDef(false))                                                     \
  X(pohLineWidth, LineWidth, Double, Auto, "lineWidth", ZQDef(1.5))
ZQ_OPTION_ENUM(TIWZQJQPlotOHLCRendererOptionsMember, ZQ_PLOT_OHLC_RENDERER)
/// The open-high-low-close renderer's options.
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotOHLCRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_OHLC_RENDERER)
};

#define ZQ_PLOT_MEKKO_RENDERER(X)                                        \
  X(pmrBorderColor, BorderColor, Color, Auto, "borderColor", ZQDef("")) \
  X(pmrShowBorders, ShowBorders, Boolean, Auto, "showBorders", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQPlotMekkoRendererOptionsMember, ZQ_PLOT_MEKKO_RENDERER)
/// The Mekko renderer's options.
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotMekkoRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_MEKKO_RENDERER)
};

#define ZQ_PLOT_NO_MEMBERS(X)
/// The Bezier curve renderer's options (no members).
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotBezierCurveRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_NO_MEMBERS)
};

// ---------------------------------------------------------------------------
// Series: marker, point labels, trend line
// ---------------------------------------------------------------------------

#define ZQ_PLOT_MARKER_RENDERER(X)                                                                       \
  X(pmkShow, Show, Boolean, Auto, "show", ZQDef(true))                                                   \
  X(pmkStyle, Style, Enum(TIWZQJQPlotMarkerOptionsStyle), Auto, "style",                                 \
    ZQDef(jqpmosFilledDiamond).Names({"diamond", "circle", "square", "x", "plus", "dash", "filledDiamond", \
                                      "filledCircle", "filledSquare"}))                                  \
  X(pmkLineWidth, LineWidth, Integer, Auto, "lineWidth", ZQDef(2))                                       \
  X(pmkSize, Size, Double, Auto, "size", ZQDef(9.0))                                                     \
  X(pmkColor, Color, Color, Auto, "color", ZQDef("#666666"))                                             \
  X(pmkShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))                                             \
  X(pmkShadowAngle, ShadowAngle, Double, Auto, "shadowAngle", ZQDef(45.0))                               \
  X(pmkShadowOffset, ShadowOffset, Double, Auto, "shadowOffset", ZQDef(1.0))                             \
  X(pmkShadowDepth, ShadowDepth, Double, Auto, "shadowDepth", ZQDef(3.0))                                \
  X(pmkShadowAlpha, ShadowAlpha, Double, Auto, "shadowAlpha", ZQDef(0.07))                               \
  X(pmkShadowRenderer, ShadowRenderer, Func(TIWZQJSonFunc), Auto, "shadowRenderer", ZQDef().FixedScript()) \
  X(pmkShapeRenderer, ShapeRenderer, Func(TIWZQJSonFunc), Auto, "shapeRenderer", ZQDef().FixedScript())
ZQ_OPTION_ENUM(TIWZQJQPlotMarkerRendererOptionsMember, ZQ_PLOT_MARKER_RENDERER)
/// The options of a marker renderer (series markers, the trend line's and
/// the highlighter's marker).
ZQ_PLOT_TABLE_CLASS(TIWZQJQPlotMarkerRendererOptions, TIWZQJSon, ZQ_PLOT_MARKER_RENDERER)

#define ZQ_PLOT_POINT_LABELS(X)                                                                          \
  X(pplShow, Show, Boolean, Auto, "show", ZQDef(false))                                                  \
  X(pplLocation, Location, Enum(TIWZQJQPlotOptionsOrientation), Auto, "location",                        \
    ZQDef(jqpooN).Names({"nw", "n", "ne", "e", "se", "s", "sw", "w"}))                                   \
  X(pplLabelsFromSeries, LabelsFromSeries, Boolean, Auto, "labelsFromSeries", ZQDef(false))              \
  X(pplSeriesLabelIndex, SeriesLabelIndex, SimpleArray, Auto, "seriesLabelIndex", ZQDef())               \
  X(pplLabels, Labels, SimpleArray, Auto, "labels", ZQDef().Quoted())                                    \
  X(pplStackedValue, StackedValue, Boolean, Auto, "stackedValue", ZQDef(false))                          \
  X(pplYPadding, YPadding, Integer, Auto, "ypadding", ZQDef(6))                                          \
  X(pplXPadding, XPadding, Integer, Auto, "xpadding", ZQDef(6))                                          \
  X(pplEscapeHTML, EscapeHTML, Boolean, Auto, "escapeHTML", ZQDef(true))                                 \
  X(pplEdgeTolerance, EdgeTolerance, Integer, Auto, "edgeTolerance", ZQDef(-5))                          \
  X(pplFormatString, FormatString, String, Auto, "formatString", ZQDef(""))                              \
  X(pplHideZeros, HideZeros, Boolean, Auto, "hideZeros", ZQDef(false))                                   \
  X(pplFormatter, Formatter, Func(TIWZQJSonFunc), Auto, "formatter", ZQDef().FixedScript())
ZQ_OPTION_ENUM(TIWZQJQPlotPointLabelsOptionsMember, ZQ_PLOT_POINT_LABELS)
/// The labels drawn at a series' points.
class TIWZQJQPlotPointLabelsOptions : public TIWZQJQPlotBaseClass {
  RTL_DECLARE_CLASS(TIWZQJQPlotPointLabelsOptions, TIWZQJQPlotBaseClass)

 public:
  using TIWZQJQPlotBaseClass::TIWZQJQPlotBaseClass;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_POINT_LABELS)
  /// Switches the labels off.
  void ResetCustomProps() { SetShow(false); }
};

#define ZQ_PLOT_TRENDLINE(X)                                                                             \
  X(ptlShow, Show, Boolean, Auto, "show", ZQDef(true))                                                   \
  X(ptlColor, Color, Color, Auto, "color", ZQDef("#666666"))                                             \
  X(ptlLabel, Label_, String, Auto, "label", ZQDef(""))                                                  \
  X(ptlType, Type_, Enum(TIWZQJQPlotTrendlineOptionsType), Auto, "type",                                 \
    ZQDef(jqptlotLinear).Names({"linear", "exponential", "exp"}))                                        \
  X(ptlShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))                                             \
  X(ptlLineWidth, LineWidth, Double, Auto, "lineWidth", ZQDef(1.5))                                      \
  X(ptlShadowAngle, ShadowAngle, Double, Auto, "shadowAngle", ZQDef(45.0))                               \
  X(ptlShadowOffset, ShadowOffset, Double, Auto, "shadowOffset", ZQDef(1.0))                             \
  X(ptlShadowDepth, ShadowDepth, Double, Auto, "shadowDepth", ZQDef(3.0))                                \
  X(ptlShadowAlpha, ShadowAlpha, Double, Auto, "shadowAlpha", ZQDef(0.07))                               \
  X(ptlMarkerRenderer, MarkerRenderer, Obj(TIWZQJQPlotMarkerRendererOptions), Auto, "markerRenderer", ZQDef()) \
  X(ptlRendererOptions, RendererOptions, Obj(TIWZQJQPlotLineRendererOptions), Auto, "rendererOptions", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQPlotTrendlineOptionsMember, ZQ_PLOT_TRENDLINE)
/// A series' trend line; its marker starts switched off.
class TIWZQJQPlotTrendlineOptions : public TIWZQJQPlotBaseClass {
  RTL_DECLARE_CLASS(TIWZQJQPlotTrendlineOptions, TIWZQJQPlotBaseClass)

 public:
  explicit TIWZQJQPlotTrendlineOptions(rtl::TCollection* Collection);
  TIWZQJQPlotTrendlineOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_TRENDLINE)
  TIWZQJQPlotTrendlineOptionsType GetType() { return GetType_(); }
  void SetType(TIWZQJQPlotTrendlineOptionsType AValue) { SetType_(AValue); }
  /// Switches the line and its marker off.
  void ResetCustomProps();
};

#define ZQ_PLOT_SERIES_DEFAULTS(X)                                                                       \
  X(psdShow, Show, Boolean, Auto, "show", ZQDef(true))                                                   \
  X(psdXAxis, XAxis, Enum(TIWZQJQPlotOptionsXAxes), Auto, "xaxis", ZQDef(jqpoxXAxis).Names({"xaxis", "x2axis"})) \
  X(psdYAxis, YAxis, Enum(TIWZQJQPlotOptionsYAxes), Auto, "yaxis",                                       \
    ZQDef(jqpoyYAxis).Names({"yaxis", "y2axis", "y3axis", "y4axis", "y5axis", "y6axis", "y7axis", "y8axis", "y9axis"})) \
  X(psdLabel, Label_, String, Auto, "label", ZQDef(""))                                                  \
  X(psdColor, Color, Color, Auto, "color", ZQDef(""))                                                    \
  X(psdLineWidth, LineWidth, Double, Auto, "lineWidth", ZQDef(2.5))                                      \
  X(psdShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))                                             \
  X(psdShadowAngle, ShadowAngle, Double, Auto, "shadowAngle", ZQDef(45.0))                               \
  X(psdShadowOffset, ShadowOffset, Double, Auto, "shadowOffset", ZQDef(1.25))                            \
  X(psdShadowDepth, ShadowDepth, Double, Auto, "shadowDepth", ZQDef(3.0))                                \
  X(psdShadowAlpha, ShadowAlpha, Double, Auto, "shadowAlpha", ZQDef(0.1))                                \
  X(psdShowLine, ShowLine, Boolean, Auto, "showLine", ZQDef(true))                                       \
  X(psdShowMarker, ShowMarker, Boolean, Auto, "showMarker", ZQDef(true))                                 \
  X(psdFill, Fill, Boolean, Auto, "fill", ZQDef(false))                                                  \
  X(psdFillAndStroke, FillAndStroke, Boolean, Auto, "fillAndStroke", ZQDef(false))                       \
  X(psdFillColor, FillColor, Color, Auto, "fillColor", ZQDef(""))                                        \
  X(psdFillAlpha, FillAlpha, String, Auto, "fillAlpha", ZQDef(""))                                       \
  X(psdMarkerOptions, MarkerOptions, Obj(TIWZQJQPlotMarkerRendererOptions), Auto, "markerOptions", ZQDef()) \
  X(psdPointLabels, PointLabels, Obj(TIWZQJQPlotPointLabelsOptions), Auto, "pointLabels", ZQDef())       \
  X(psdTrendline, Trendline, Obj(TIWZQJQPlotTrendlineOptions), Auto, "trendline", ZQDef())               \
  X(psdNeighborThreshold, NeighborThreshold, Double, Auto, "neighborThreshold", ZQDef(4.0))
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsSeriesDefaultsMember, ZQ_PLOT_SERIES_DEFAULTS)

/// The options of a series: the chart's series defaults and every series of
/// its series list. The series renderer slot, the point labels and the trend
/// line are written by the class itself.
class TIWZQJQPlotOptionsSeriesDefaults : public TIWZQJQPlotBaseClass {
  RTL_DECLARE_CLASS(TIWZQJQPlotOptionsSeriesDefaults, TIWZQJQPlotBaseClass)

 public:
  explicit TIWZQJQPlotOptionsSeriesDefaults(rtl::TCollection* Collection);
  TIWZQJQPlotOptionsSeriesDefaults(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  bool GetCustomJq(const std::string& APropName, const ISuperObject& AJson) override;
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_SERIES_DEFAULTS)

  TIWZQJQPlotSeriesRenders GetRenderer() const { return FRenderer.Get(); }
  void SetRenderer(TIWZQJQPlotSeriesRenders AValue) { FRenderer.Set(this, AValue); }
  TIWZQJQPlotSeriesRendersBase* GetRendererOptions() const { return FRenderer.Options(); }
  void SetRendererOptions(TIWZQJQPlotSeriesRendersBase* AValue) { FRenderer.Assign(AValue); }
  TIWZQJQPlotSeriesRendersBaseClass GetRendererOptionsClass() const { return FRenderer.CurrentClass(); }
  void SetRendererOptionsClass(TIWZQJQPlotSeriesRendersBaseClass AValue) { FRenderer.Replace(this, AValue); }

  /// The current renderer options as the class named; rtl::EInvalidCast otherwise.
  TIWZQJQPlotBarRendererOptions* GetBarRendererOptions() const;
  TIWZQJQPlotBlockRendererOptions* GetBlockRendererOptions() const;
  TIWZQJQPlotBubbleRendererOptions* GetBubbleRendererOptions() const;
  TIWZQJQPlotDonutRendererOptions* GetDonutRendererOptions() const;
  TIWZQJQPlotFunnelRendererOptions* GetFunnelRendererOptions() const;
  TIWZQJQPlotLineRendererOptions* GetLineRendererOptions() const;
  TIWZQJQPlotMekkoRendererOptions* GetMekkoRendererOptions() const;
  TIWZQJQPlotMeterGaugeRendererOptions* GetMeterGaugeRendererOptions() const;
  TIWZQJQPlotOHLCRendererOptions* GetOHLCRendererOptions() const;
  TIWZQJQPlotPieRendererOptions* GetPieRendererOptions() const;

  /// The line renderer again, the point labels and the trend line off.
  void ResetCustomProps();

 private:
  TZQPlotRendererSlot<TIWZQJQPlotSeriesRenders, TIWZQJQPlotSeriesRendersBase> FRenderer;
};

#define ZQ_PLOT_SHAPE_RENDERER(X)                                                \
  X(pshLineJoin, LineJoin, String, Auto, "lineJoin", ZQDef("miter"))             \
  X(pshLineCap, LineCap, String, Auto, "lineCap", ZQDef("round"))                \
  X(pshFill, Fill, Boolean, Auto, "fill", ZQDef(false))                          \
  X(pshIsArc, IsArc, Boolean, Auto, "isarc", ZQDef(false))                       \
  X(pshFillRect, FillRect, Boolean, Auto, "fillRect", ZQDef(false))              \
  X(pshStrokeRect, StrokeRect, Boolean, Auto, "strokeRect", ZQDef(false))        \
  X(pshClearRect, ClearRect, Boolean, Auto, "clearRect", ZQDef(false))           \
  X(pshStrokeStyle, StrokeStyle, Color, Auto, "strokeStyle", ZQDef("#999999"))   \
  X(pshFillStyle, FillStyle, Color, Auto, "fillStyle", ZQDef("#999999"))
ZQ_OPTION_ENUM(TIWZQJQPlotShapeRendererOptionsMember, ZQ_PLOT_SHAPE_RENDERER)
/// The options of jqPlot's shape renderer (no chart option object embeds them).
ZQ_PLOT_TABLE_CLASS(TIWZQJQPlotShapeRendererOptions, TIWZQJSon, ZQ_PLOT_SHAPE_RENDERER)

#define ZQ_PLOT_SHADOW_RENDERER(X)                                        \
  X(pshaAngle, Angle, Integer, Auto, "angle", ZQDef(45))                  \
  X(pshaOffset, Offset, Integer, Auto, "offset", ZQDef(1))                \
  X(pshaAlpha, Alpha, Double, Auto, "alpha", ZQDef(0.07))                 \
  X(pshaLineWidth, LineWidth, Double, Auto, "lineWidth", ZQDef(1.5))      \
  X(pshaLineJoin, LineJoin, String, Auto, "lineJoin", ZQDef("miter"))     \
  X(pshaLineCap, LineCap, String, Auto, "lineCap", ZQDef("round"))        \
  X(pshaFill, Fill, Boolean, Auto, "fill", ZQDef(false))                  \
  X(pshaDepth, Depth, Integer, Auto, "depth", ZQDef(3))                   \
  X(pshaIsArc, IsArc, Boolean, Auto, "isarc", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQPlotShadowRendererOptionsMember, ZQ_PLOT_SHADOW_RENDERER)
/// The options of jqPlot's shadow renderer (no chart option object embeds them).
ZQ_PLOT_TABLE_CLASS(TIWZQJQPlotShadowRendererOptions, TIWZQJSon, ZQ_PLOT_SHADOW_RENDERER)

#define ZQ_PLOT_MARKER_OPTIONS(X)                                               \
  X(pmoShow, Show, Boolean, Auto, "show", ZQDef(true))                          \
  X(pmoStyle, Style, String, Auto, "style", ZQDef(""))                          \
  X(pmoLineWidth, LineWidth, Integer, Auto, "lineWidth", ZQDef(2))              \
  X(pmoSize, Size, Integer, Auto, "size", ZQDef(9))                             \
  X(pmoColor, Color, Color, Auto, "color", ZQDef("#666666"))                    \
  X(pmoShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))                    \
  X(pmoShadowAngle, ShadowAngle, Double, Auto, "shadowAngle", ZQDef(1.0))       \
  X(pmoShadowOffset, ShadowOffset, Double, Auto, "shadowOffset", ZQDef(1.0))    \
  X(pmoShadowDepth, ShadowDepth, Double, Auto, "shadowDepth", ZQDef(3.0))       \
  X(pmoShadowAlpha, ShadowAlpha, Double, Auto, "shadowAlpha", ZQDef(0.7))
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsMarkerOptionsMember, ZQ_PLOT_MARKER_OPTIONS)
/// Marker options of their own, with a free style text (no chart option
/// object embeds them).
ZQ_PLOT_TABLE_CLASS(TIWZQJQPlotOptionsMarkerOptions, TIWZQJSon, ZQ_PLOT_MARKER_OPTIONS)

}  // namespace zq
