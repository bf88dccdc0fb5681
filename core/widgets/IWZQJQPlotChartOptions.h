// The rest of a jqPlot chart's option model: title, legend (with its
// renderer slot), grid, cursor, dragging, highlighter, the canvas overlay and
// its lines, the root option object with the axes and series lists, the
// library's global settings and the chart's data-point events.
#pragma once

#include <memory>
#include <string>

#include "core/framework/jqui/IWZQJQControlCursor.h"
#include "core/widgets/IWZQJQPlotCharts.h"
#include "platform/classes/Classes.h"

namespace zq {

// ---------------------------------------------------------------------------
// Enumerations
// ---------------------------------------------------------------------------

RTL_ENUM(TIWZQJQPlotLegendRenders, jqplrEnhancedLegendRenderer, jqplrDefault)
RTL_ENUM(TIWZQJQPlotLegendPlacement, jqplpInsideGrid, jqplpOutsideGrid, jqplpInside, jqplpOutside)
RTL_ENUM(TIWZQJQPlotCursorOptionsConstrainTo, jqpcoctNone, jqpcoctX, jqpcoctY)
RTL_ENUM(TIWZQJQPlotHighlighterOptionsTooltipAxes, jqphotaX, jqphotaY, jqphotaYX, jqphotaXY, jqphotaBoth)
RTL_ENUM(TIWZQJQPlotCanvasOverlayLineBaseLineCap, jqcololcRound, jqcololcButt, jqcololcSquare)
RTL_ENUM(TIWZQJQPlotDataRendererType, jqpdrtDefault, jqpdrtJSON)
RTL_ENUM(TIWZQJQPlotOptionsXYAxes, jqpoxyXAxis, jqpoxyX2Axis, jqpoxyYAxis, jqpoxyY2Axis, jqpoxyY3Axis, jqpoxyY4Axis,
         jqpoxyY5Axis, jqpoxyY6Axis, jqpoxyY7Axis, jqpoxyY8Axis, jqpoxyY9Axis)

/// The names of the axes by TIWZQJQPlotOptionsXYAxes ("xaxis" ... "y9axis").
const std::string& ZQPlotAxisName(TIWZQJQPlotOptionsXYAxes AAxis);

#define ZQ_PLOT_ORIENTATION_NAMES Names({"nw", "n", "ne", "e", "se", "s", "sw", "w"})
#define ZQ_PLOT_CONSTRAIN_NAMES Names({"none", "x", "y"})
#define ZQ_PLOT_YAXES_NAMES \
  Names({"yaxis", "y2axis", "y3axis", "y4axis", "y5axis", "y6axis", "y7axis", "y8axis", "y9axis"})

// ---------------------------------------------------------------------------
// Title, legend, grid
// ---------------------------------------------------------------------------

#define ZQ_PLOT_TITLE(X)                              \
  X(ptiText, Text, String, Auto, "text", ZQDef("")) \
  X(ptiShow, Show, Boolean, Auto, "show", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsTitleMember, ZQ_PLOT_TITLE)
/// The chart's title.
ZQ_PLOT_TABLE_CLASS(TIWZQJQPlotOptionsTitle, TIWZQJSon, ZQ_PLOT_TITLE)

#define ZQ_PLOT_LEGEND_RENDERER(X)                                      \
  X(plgNumberRows, NumberRows, Integer, Auto, "numberRows", ZQDef(0)) \
  X(plgNumberColumns, NumberColumns, Integer, Auto, "numberColumns", ZQDef(0))
ZQ_OPTION_ENUM(TIWZQJQPlotLegendRendererDefaultMember, ZQ_PLOT_LEGEND_RENDERER)
/// The default legend renderer's options.
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotLegendRendererDefault, TIWZQJQPlotPluginBase, ZQ_PLOT_LEGEND_RENDERER)
};
using TIWZQJQPlotLegendRendersBaseClass = const rtl::TClassInfo*;

#define ZQ_PLOT_ENHANCED_LEGEND(X)                                                    \
  X(pelSeriesToggle, SeriesToggle, Integer, Auto, "seriesToggle", ZQDef(0))          \
  X(pelDisableIEFading, DisableIEFading, Boolean, Auto, "disableIEFading", ZQDef(true))
ZQ_OPTION_ENUM_FROM(TIWZQJQPlotEnhancedLegendRendererOptionsMember, plgNumberColumns + 1, ZQ_PLOT_ENHANCED_LEGEND)
/// The enhanced legend renderer's options (a click on an entry hides its series).
ZQ_PLOT_OPTIONS_CLASS(TIWZQJQPlotEnhancedLegendRendererOptions, TIWZQJQPlotLegendRendererDefault,
                      ZQ_PLOT_ENHANCED_LEGEND)
};

/// The funnel legend's options (no chart option object embeds them).
class TIWZQJQPlotFunnelLegendOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPlotFunnelLegendOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_PLOT_LEGEND_RENDERER)
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_LEGEND_RENDERER)
};

#define ZQ_PLOT_LEGEND(X)                                                                                \
  X(ploShow, Show, Boolean, Auto, "show", ZQDef(false))                                                  \
  X(ploLocation, Location, Enum(TIWZQJQPlotOptionsOrientation), Auto, "location", ZQDef(jqpooNE).ZQ_PLOT_ORIENTATION_NAMES) \
  X(ploXOffset, XOffset, Integer, Auto, "xoffset", ZQDef(0))                                             \
  X(ploYOffset, YOffset, Integer, Auto, "yoffset", ZQDef(0))                                             \
  X(ploPlacement, Placement, Enum(TIWZQJQPlotLegendPlacement), Auto, "placement",                        \
    ZQDef(jqplpInsideGrid).Names({"insideGrid", "outsideGrid", "inside", "outside"}))                    \
  X(ploLabels, Labels, SimpleArray, Auto, "labels", ZQDef().Quoted())                                    \
  X(ploShowLabels, ShowLabels, Boolean, Auto, "showLabels", ZQDef(true))                                 \
  X(ploShowWatches, ShowWatches, Boolean, Auto, "showSwatches", ZQDef(true))                             \
  X(ploBorder, Border, String, Auto, "border", ZQDef(""))                                                \
  X(ploBackground, Background, Color, Auto, "background", ZQDef(""))                                     \
  X(ploTextColor, TextColor, Color, Auto, "textColor", ZQDef(""))                                        \
  X(ploFontFamily, FontFamily, String, Auto, "fontFamily", ZQDef(""))                                    \
  X(ploFontSize, FontSize, String, Auto, "fontSize", ZQDef(""))                                          \
  X(ploRowSpacing, RowSpacing, String, Auto, "rowSpacing", ZQDef("0.5em"))                               \
  X(ploPreDraw, PreDraw, Boolean, Auto, "preDraw", ZQDef(false))                                         \
  X(ploMarginTop, MarginTop, JSon, Auto, "marginTop", ZQDef("null"))                                     \
  X(ploMarginRight, MarginRight, JSon, Auto, "marginRight", ZQDef("null"))                               \
  X(ploMarginBottom, MarginBottom, JSon, Auto, "marginBottom", ZQDef("null"))                            \
  X(ploMarginLeft, MarginLeft, JSon, Auto, "marginLeft", ZQDef("null"))                                  \
  X(ploEscapeHtml, EscapeHtml, Boolean, Auto, "escapeHtml", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsLegendMember, ZQ_PLOT_LEGEND)

/// The chart's legend with its renderer slot; the root writes it only while
/// it is shown.
class TIWZQJQPlotOptionsLegend : public TIWZQJQPlotBaseClass {
  RTL_DECLARE_CLASS(TIWZQJQPlotOptionsLegend, TIWZQJQPlotBaseClass)

 public:
  explicit TIWZQJQPlotOptionsLegend(rtl::TCollection* Collection);
  TIWZQJQPlotOptionsLegend(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  ISuperObject GetJSon() override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_LEGEND)

  TIWZQJQPlotLegendRenders GetLegendRenderer() const { return FRenderer.Get(); }
  void SetLegendRenderer(TIWZQJQPlotLegendRenders AValue) { FRenderer.Set(this, AValue); }
  TIWZQJQPlotLegendRendererDefault* GetLegendOptions() const { return FRenderer.Options(); }
  void SetLegendOptions(TIWZQJQPlotLegendRendererDefault* AValue) { FRenderer.Assign(AValue); }
  TIWZQJQPlotLegendRendersBaseClass GetLegendOptionsClass() const { return FRenderer.CurrentClass(); }
  void SetLegendOptionsClass(TIWZQJQPlotLegendRendersBaseClass AValue) { FRenderer.Replace(this, AValue); }
  /// The default renderer again.
  void ResetCustomProps() { SetLegendRenderer(jqplrDefault); }

 private:
  TZQPlotRendererSlot<TIWZQJQPlotLegendRenders, TIWZQJQPlotLegendRendererDefault> FRenderer;
};

#define ZQ_PLOT_GRID(X)                                                                     \
  X(pgrDrawGridLines, DrawGridLines, Boolean, Auto, "drawGridLines", ZQDef(true))          \
  X(pgrGridLineColor, GridLineColor, Color, Auto, "gridLineColor", ZQDef("#cccccc"))       \
  X(pgrGridLineWidth, GridLineWidth, Double, Auto, "gridLineWidth", ZQDef(1.0))            \
  X(pgrBackground, Background, Color, Auto, "background", ZQDef("#fffdf6"))                \
  X(pgrBorderColor, BorderColor, Color, Auto, "borderColor", ZQDef("#999999"))             \
  X(pgrBorderWidth, BorderWidth, Double, Auto, "borderWidth", ZQDef(2.0))                  \
  X(pgrDrawBorder, DrawBorder, Boolean, Auto, "drawBorder", ZQDef(true))                   \
  X(pgrShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))                               \
  X(pgrShadowAngle, ShadowAngle, Double, Auto, "shadowAngle", ZQDef(45.0))                 \
  X(pgrShadowOffset, ShadowOffset, Double, Auto, "shadowOffset", ZQDef(1.5))               \
  X(pgrShadowWidth, ShadowWidth, Double, Auto, "shadowWidth", ZQDef(3.0))                  \
  X(pgrShadowDepth, ShadowDepth, Double, Auto, "shadowDepth", ZQDef(3.0))                  \
  X(pgrShadowAlpha, ShadowAlpha, Double, Auto, "shadowAlpha", ZQDef(0.07))                 \
  X(pgrShadowColor, ShadowColor, Color, Auto, "shadowColor", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsGridMember, ZQ_PLOT_GRID)
/// The grid behind the series.
ZQ_PLOT_TABLE_CLASS(TIWZQJQPlotOptionsGrid, TIWZQJSon, ZQ_PLOT_GRID)

// ---------------------------------------------------------------------------
// Cursor, dragging, highlighter
// ---------------------------------------------------------------------------

#define ZQ_PLOT_CURSOR(X)                                                                                \
  X(pcuStyle, Style, Enum(TIWZQJQCursorTypes), Auto, "style", ZQDef(jqctCrosshair).Names(ZQCursorTypeStrings())) \
  X(pcuShow, Show, Boolean, Auto, "show", ZQDef(false))                                                  \
  X(pcuShowTooltip, ShowTooltip, Boolean, Auto, "showTooltip", ZQDef(true))                              \
  X(pcuFollowMouse, FollowMouse, Boolean, Auto, "followMouse", ZQDef(false))                             \
  X(pcuTooltipLocation, TooltipLocation, Enum(TIWZQJQPlotOptionsOrientation), Auto, "tooltipLocation",   \
    ZQDef(jqpooSE).ZQ_PLOT_ORIENTATION_NAMES)                                                            \
  X(pcuTooltipOffset, TooltipOffset, Integer, Auto, "tooltipOffset", ZQDef(6))                           \
  X(pcuShowTooltipGridPosition, ShowTooltipGridPosition, Boolean, Auto, "showTooltipGridPosition", ZQDef(false)) \
  X(pcuShowTooltipUnitPosition, ShowTooltipUnitPosition, Boolean, Auto, "showTooltipUnitPosition", ZQDef(true))  \
  X(pcuShowTooltipDataPosition, ShowTooltipDataPosition, Boolean, Auto, "showTooltipDataPosition", ZQDef(false)) \
  X(pcuTooltipFormatString, TooltipFormatString, String, Auto, "tooltipFormatString", ZQDef("%.4P, %.4P")) \
  X(pcuUseAxesFormatters, UseAxesFormatters, Boolean, Auto, "useAxesFormatters", ZQDef(true))            \
  X(pcuZoom, Zoom, Boolean, Auto, "zoom", ZQDef(false))                                                  \
  X(pcuLooseZoom, LooseZoom, Boolean, Auto, "looseZoom", ZQDef(false))                                   \
  X(pcuClickReset, ClickReset, Boolean, Auto, "clickReset", ZQDef(false))                                \
  X(pcuDblClickReset, DblClickReset, Boolean, Auto, "dblClickReset", ZQDef(true))                        \
  X(pcuShowVerticalLine, ShowVerticalLine, Boolean, Auto, "showVerticalLine", ZQDef(false))              \
  X(pcuShowHorizontalLine, ShowHorizontalLine, Boolean, Auto, "showHorizontalLine", ZQDef(false))        \
  X(pcuConstrainZoomTo, ConstrainZoomTo, Enum(TIWZQJQPlotCursorOptionsConstrainTo), Auto, "constrainZoomTo", \
    ZQDef(jqpcoctNone).ZQ_PLOT_CONSTRAIN_NAMES)                                                          \
  X(pcuIntersectionThreshold, IntersectionThreshold, Integer, Auto, "intersectionThreshold", ZQDef(2))   \
  X(pcuShowCursorLegend, ShowCursorLegend, Boolean, Auto, "showCursorLegend", ZQDef(false))              \
  X(pcuConstrainOutsideZoom, ConstrainOutsideZoom, Boolean, Auto, "constrainOutsideZoom", ZQDef(true))   \
  X(pcuShowTooltipOutsideZoom, ShowTooltipOutsideZoom, Boolean, Auto, "showTooltipOutsideZoom", ZQDef(false)) \
  X(pcuOnGrid, OnGrid, Boolean, Auto, "onGrid", ZQDef(false))                                            \
  X(pcuCursorLegendFormatString, CursorLegendFormatString, Func(TIWZQJSonFunc), Auto, "cursorLegendFormatString", \
    ZQDef().FixedScript())                                                                               \
  X(pcuTooltipAxisGroups, TooltipAxisGroups, ObjList(TIWZQJSonSimpleArrArrays), Auto, "tooltipAxisGroups", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQPlotCursorOptionsMember, ZQ_PLOT_CURSOR)

/// The cursor plugin: tooltip, cross hairs and zoom.
class TIWZQJQPlotCursorOptions : public TIWZQJQPlotBaseClass {
  RTL_DECLARE_CLASS(TIWZQJQPlotCursorOptions, TIWZQJQPlotBaseClass)

 public:
  using TIWZQJQPlotBaseClass::TIWZQJQPlotBaseClass;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_CURSOR)
  TIWZQJSonSimpleArrArrays* GetTooltipAxesGroups() { return GetTooltipAxisGroups(); }
  void SetTooltipAxesGroups(TIWZQJSonSimpleArrArrays* AValue) { SetTooltipAxisGroups(AValue); }
  /// The guarded script that makes `AController`'s zoom drive `ATarget`'s;
  /// empty without both charts, while the cursor is hidden or when no chart
  /// owns these options.
  std::string jsZoomProxy(TIWZQJQCustomPlot* ATarget, TIWZQJQCustomPlot* AController);
  /// Queues jsZoomProxy on the owning chart.
  void ZoomProxy(TIWZQJQCustomPlot* ATarget, TIWZQJQCustomPlot* AController);
};

#define ZQ_PLOT_DRAGABLE(X)                                                                    \
  X(pdgColor, Color, Color, Auto, "color", ZQDef(""))                                         \
  X(pdgConstrainTo, ConstrainTo, Enum(TIWZQJQPlotCursorOptionsConstrainTo), Auto, "constrainTo", \
    ZQDef(jqpcoctNone).ZQ_PLOT_CONSTRAIN_NAMES)                                               \
  X(pdgEnable, Enable, Boolean, Auto, "enable", ZQDef(false).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQPlotDragableOptionsMember, ZQ_PLOT_DRAGABLE)
/// Dragging data points; "enable" only switches the plugin on.
class TIWZQJQPlotDragableOptions : public TIWZQJQPlotBaseClass {
  RTL_DECLARE_CLASS(TIWZQJQPlotDragableOptions, TIWZQJQPlotBaseClass)

 public:
  using TIWZQJQPlotBaseClass::TIWZQJQPlotBaseClass;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_DRAGABLE)
  void ResetCustomProps() { SetEnable(false); }
};

#define ZQ_PLOT_HIGHLIGHTER(X)                                                                           \
  X(phiLineWidthAdjust, LineWidthAdjust, Double, Auto, "lineWidthAdjust", ZQDef(2.5))                    \
  X(phiSizeAdjust, SizeAdjust, Double, Auto, "sizeAdjust", ZQDef(5.0))                                   \
  X(phiShowTooltip, ShowTooltip, Boolean, Auto, "showTooltip", ZQDef(true))                              \
  X(phiTooltipLocation, TooltipLocation, Enum(TIWZQJQPlotOptionsOrientation), Auto, "tooltipLocation",   \
    ZQDef(jqpooNW).ZQ_PLOT_ORIENTATION_NAMES)                                                            \
  X(phiFadeTooltip, FadeTooltip, Boolean, Auto, "fadeTooltip", ZQDef(true))                              \
  X(phiTooltipFadeSpeed, TooltipFadeSpeed, Variant, Auto, "tooltipFadeSpeed", ZQDef(rtl::Variant(std::string("fast")))) \
  X(phiTooltipOffset, TooltipOffset, Double, Auto, "tooltipOffset", ZQDef(2.0))                          \
  X(phiTooltipAxes, TooltipAxes, Enum(TIWZQJQPlotHighlighterOptionsTooltipAxes), Auto, "tooltipAxes",    \
    ZQDef(jqphotaBoth).Names({"x", "y", "yx", "xy", "both"}))                                            \
  X(phiTooltipSeparator, TooltipSeparator, String, Auto, "tooltipSeparator", ZQDef(", "))                \
  X(phiUseAxesFormatters, UseAxesFormatters, Boolean, Auto, "useAxesFormatters", ZQDef(true))            \
  X(phiTooltipFormatString, TooltipFormatString, String, Auto, "tooltipFormatString", ZQDef("%.5P"))     \
  X(phiShowMarker, ShowMarker, Boolean, Auto, "showMarker", ZQDef(true))                                 \
  X(phiTooltipContentEditor, OnTooltipContentEditor, Func(TIWZQJSonFunc), Auto, "tooltipContentEditor",  \
    ZQDef().Args("str, seriesIndex, pointIndex"))                                                        \
  X(phiFormatString, FormatString, String, Auto, "formatString", ZQDef(""))                              \
  X(phiYValues, YValues, Integer, Auto, "yvalues", ZQDef(1))                                             \
  X(phiBringSeriesToFront, BringSeriesToFront, Boolean, Auto, "bringSeriesToFront", ZQDef(false))        \
  X(phiShow, Show, Boolean, Auto, "show", ZQDef(false))                                                  \
  X(phiMarkerRenderer, MarkerRenderer, Obj(TIWZQJQPlotMarkerRendererOptions), Auto, "markerRenderer",    \
    ZQDef().ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQPlotHighlighterOptionsMember, ZQ_PLOT_HIGHLIGHTER)

/// The highlighter plugin: a marker and a tooltip at the point under the mouse.
class TIWZQJQPlotHighlighterOptions : public TIWZQJQPlotBaseClass {
  RTL_DECLARE_CLASS(TIWZQJQPlotHighlighterOptions, TIWZQJQPlotBaseClass)

 public:
  explicit TIWZQJQPlotHighlighterOptions(rtl::TCollection* Collection);
  TIWZQJQPlotHighlighterOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  /// The members, then the marker as "new $.jqplot.MarkerRenderer({...})".
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_HIGHLIGHTER)
  /// Hidden again, the marker back at its defaults.
  void ResetCustomProps();
};

// ---------------------------------------------------------------------------
// Canvas overlay
// ---------------------------------------------------------------------------

#define ZQ_PLOT_OVERLAY_LINE(X)                                                                          \
  X(polName, Name, String, Auto, "name", ZQDef(""))                                                      \
  X(polShow, Show, Boolean, Auto, "show", ZQDef(true))                                                   \
  X(polLineWidth, LineWidth, Integer, Auto, "lineWidth", ZQDef(2))                                       \
  X(polLineCap, LineCap, Enum(TIWZQJQPlotCanvasOverlayLineBaseLineCap), Auto, "lineCap",                 \
    ZQDef(jqcololcRound).Names({"round", "butt", "square"}))                                             \
  X(polColor, Color, Color, Auto, "color", ZQDef("#666666"))                                             \
  X(polShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))                                             \
  X(polShadowAngle, ShadowAngle, Double, Auto, "shadowAngle", ZQDef(45.0))                               \
  X(polShadowOffset, ShadowOffset, Double, Auto, "shadowOffset", ZQDef(1.0))                             \
  X(polShadowDepth, ShadowDepth, Double, Auto, "shadowDepth", ZQDef(3.0))                                \
  X(polShadowAlpha, ShadowAlpha, Double, Auto, "shadowAlpha", ZQDef(0.07))                               \
  X(polXAxis, XAxis, Enum(TIWZQJQPlotOptionsXAxes), Auto, "xaxis", ZQDef(jqpoxXAxis).Names({"xaxis", "x2axis"})) \
  X(polYAxis, YAxis, Enum(TIWZQJQPlotOptionsYAxes), Auto, "yaxis", ZQDef(jqpoyYAxis).ZQ_PLOT_YAXES_NAMES) \
  X(polShowTooltip, ShowTooltip, Boolean, Auto, "showTooltip", ZQDef(false))                             \
  X(polShowTooltipPrecision, ShowTooltipPrecision, Double, Auto, "showTooltipPrecision", ZQDef(0.6))     \
  X(polTooltipLocation, TooltipLocation, Enum(TIWZQJQPlotOptionsOrientation), Auto, "tooltipLocation",   \
    ZQDef(jqpooSE).ZQ_PLOT_ORIENTATION_NAMES)                                                            \
  X(polFadeTooltip, FadeTooltip, Boolean, Auto, "fadeTooltip", ZQDef(true))                              \
  X(polTooltipFadeSpeed, TooltipFadeSpeed, Variant, Auto, "tooltipFadeSpeed", ZQDef(rtl::Variant(std::string("fast")))) \
  X(polTooltipOffset, TooltipOffset, Double, Auto, "tooltipOffset", ZQDef(4.0))                          \
  X(polTooltipFormatString, TooltipFormatString, String, Auto, "tooltipFormatString", ZQDef("%d, %d"))
ZQ_OPTION_ENUM(TIWZQJQPlotCanvasOverlayLineBaseMember, ZQ_PLOT_OVERLAY_LINE)

/// The members every overlay line shares.
class TIWZQJQPlotCanvasOverlayLineBase : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPlotCanvasOverlayLineBase, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_OVERLAY_LINE)

 protected:
  /// The members written member-wise under `AWrapper`, also when empty.
  ISuperObject Wrapped(const char* AWrapper, bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                       bool AOnlyCount);
};

#define ZQ_PLOT_OVERLAY_FREE_LINE(X)                             \
  X(Start, Start, SimpleArray, Auto, "start", ZQDef())           \
  X(Stop, Stop, SimpleArray, Auto, "stop", ZQDef())
#define ZQ_PLOT_OVERLAY_HLINE(X)                                 \
  X(Y, Y, JSon, Auto, "y", ZQDef("null"))                        \
  X(XMin, XMin, JSon, Auto, "xmin", ZQDef("null"))               \
  X(XMax, XMax, JSon, Auto, "xmax", ZQDef("null"))               \
  X(XOffset, XOffset, String, Auto, "xOffset", ZQDef("6px"))     \
  X(XMinOffset, XMinOffset, JSon, Auto, "xminOffset", ZQDef("null")) \
  X(XMaxOffset, XMaxOffset, JSon, Auto, "xmaxOffset", ZQDef("null"))
#define ZQ_PLOT_OVERLAY_VLINE(M)                                 \
  M(X_, X, JSon, Auto, "x", ZQDef("null"))                       \
  M(YMin, YMin, JSon, Auto, "ymin", ZQDef("null"))               \
  M(YMax, YMax, JSon, Auto, "ymax", ZQDef("null"))               \
  M(YOffset, YOffset, String, Auto, "yOffset", ZQDef("6px"))     \
  M(YMinOffset, YMinOffset, JSon, Auto, "yminOffset", ZQDef("null")) \
  M(YMaxOffset, YMaxOffset, JSon, Auto, "ymaxOffset", ZQDef("null"))
#define ZQ_PLOT_OVERLAY_DASH(X) X(DashPattern, DashPattern, SimpleArray, Auto, "dashPattern", ZQDef())
#define ZQ_PLOT_OVERLAY_DASHED_HLINE(X) ZQ_PLOT_OVERLAY_HLINE(X) ZQ_PLOT_OVERLAY_DASH(X)
#define ZQ_PLOT_OVERLAY_DASHED_VLINE(M) ZQ_PLOT_OVERLAY_VLINE(M) ZQ_PLOT_OVERLAY_DASH(M)

/// One kind of overlay line, written under its wrapper name; its positions
/// (an enumeration of its own) continue the shared members'.
#define ZQ_PLOT_OVERLAY_LINE_CLASS(Name, TABLE, Wrapper)                                                   \
  class Name : public TIWZQJQPlotCanvasOverlayLineBase {                                                   \
    RTL_DECLARE_CLASS(Name, TIWZQJQPlotCanvasOverlayLineBase)                                              \
   public:                                                                                                 \
    using TIWZQJQPlotCanvasOverlayLineBase::TIWZQJQPlotCanvasOverlayLineBase;                              \
    ZQ_OPTION_ENUM_FROM(TMember, polTooltipFormatString + 1, TABLE)                                        \
    static constexpr const char* WrapperName = Wrapper;                                                    \
    void AddMembers() override;                                                                            \
    ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,              \
                           bool AOnlyCount) override {                                                     \
      return Wrapped(Wrapper, AAllProps, AForceVal, AMembers, AOnlyCount);                                 \
    }                                                                                                      \
    ZQ_OPTION_ACCESSORS(TABLE)                                                                             \
  };

ZQ_PLOT_OVERLAY_LINE_CLASS(TIWZQJQPlotCanvasOverlayLineObj, ZQ_PLOT_OVERLAY_FREE_LINE, "line")
ZQ_PLOT_OVERLAY_LINE_CLASS(TIWZQJQPlotCanvasOverlayHorizontalLineObj, ZQ_PLOT_OVERLAY_HLINE, "horizontalLine")
ZQ_PLOT_OVERLAY_LINE_CLASS(TIWZQJQPlotCanvasOverlayDashedHorizontalLineObj, ZQ_PLOT_OVERLAY_DASHED_HLINE,
                           "dashedHorizontalLine")
ZQ_PLOT_OVERLAY_LINE_CLASS(TIWZQJQPlotCanvasOverlayVerticalLineObj, ZQ_PLOT_OVERLAY_VLINE, "verticalLine")
ZQ_PLOT_OVERLAY_LINE_CLASS(TIWZQJQPlotCanvasOverlayDashedVerticalLineObj, ZQ_PLOT_OVERLAY_DASHED_VLINE,
                           "dashedVerticalLine")

#define ZQ_PLOT_OVERLAY_OBJECTS(X)                                                                       \
  X(pooLine, Line, Obj(TIWZQJQPlotCanvasOverlayLineObj), Auto, "line", ZQDef())                          \
  X(pooHorizontalLine, HorizontalLine, Obj(TIWZQJQPlotCanvasOverlayHorizontalLineObj), Auto, "horizontalLine", ZQDef()) \
  X(pooDashedHorizontalLine, DashedHorizontalLine, Obj(TIWZQJQPlotCanvasOverlayDashedHorizontalLineObj), Auto,  \
    "dashedHorizontalLine", ZQDef())                                                                     \
  X(pooVerticalLine, VerticalLine, Obj(TIWZQJQPlotCanvasOverlayVerticalLineObj), Auto, "verticalLine", ZQDef()) \
  X(pooDashedVerticalLine, DashedVerticalLine, Obj(TIWZQJQPlotCanvasOverlayDashedVerticalLineObj), Auto, \
    "dashedVerticalLine", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQPlotCanvasOverlayObjectsMember, ZQ_PLOT_OVERLAY_OBJECTS)

/// The overlay's lines, written as an array of the lines that exist.
class TIWZQJQPlotCanvasOverlayObjects : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPlotCanvasOverlayObjects, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool IsArray() const override { return true; }
  ISuperObject GetJSon() override { return GetJSonEx(false, false, nullptr, false); }
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_OVERLAY_OBJECTS)
};

#define ZQ_PLOT_OVERLAY(X)                                       \
  X(povShow, Show, Boolean, Auto, "show", ZQDef(false))          \
  X(povObjects, Objects, Obj(TIWZQJQPlotCanvasOverlayObjects), Auto, "objects", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQPlotCanvasOverlayOptionsMember, ZQ_PLOT_OVERLAY)
/// Straight lines drawn over the grid.
class TIWZQJQPlotCanvasOverlayOptions : public TIWZQJQPlotBaseClass {
  RTL_DECLARE_CLASS(TIWZQJQPlotCanvasOverlayOptions, TIWZQJQPlotBaseClass)

 public:
  using TIWZQJQPlotBaseClass::TIWZQJQPlotBaseClass;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_OVERLAY)
  void ResetCustomProps() { SetShow(false); }
};

// ---------------------------------------------------------------------------
// Axes and series lists
// ---------------------------------------------------------------------------

class TIWZQJQPlotOptionsAxes;

#define ZQ_PLOT_AXES_ITEM(X) X(paiOptions, Options, Obj(TIWZQJQPlotOptionsAxesDefaults), Auto, "options", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsAxesItemMember, ZQ_PLOT_AXES_ITEM)
/// One axis of the chart: which axis, and its options.
class TIWZQJQPlotOptionsAxesItem : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPlotOptionsAxesItem, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_AXES_ITEM)
  TIWZQJQPlotOptionsXYAxes GetAxisType() const { return FAxisType; }
  void SetAxisType(TIWZQJQPlotOptionsXYAxes AValue) { FAxisType = AValue; }
  TIWZQJQPlotOptionsAxes* GetAxesList() const;

 private:
  TIWZQJQPlotOptionsXYAxes FAxisType = jqpoxyXAxis;
};

/// The chart's axes, written as one object keyed by axis name.
class TIWZQJQPlotOptionsAxes : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQPlotOptionsAxes, TIWZQJSonList)

 public:
  TIWZQJQPlotOptionsAxes(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQPlotOptionsAxesItem* Add() { return static_cast<TIWZQJQPlotOptionsAxesItem*>(TIWZQJSonList::Add()); }
  TIWZQJQPlotOptionsAxesItem* Insert(int AIndex) {
    return static_cast<TIWZQJQPlotOptionsAxesItem*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQPlotOptionsAxesItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQPlotOptionsAxesItem*>(TIWZQJSonList::GetItem(AIndex));
  }
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
};

/// The chart's series, written as an array.
class TIWZQJQPlotOptionsSeriesList : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQPlotOptionsSeriesList, TIWZQJSonList)

 public:
  TIWZQJQPlotOptionsSeriesList(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQPlotOptionsSeriesDefaults* Add() {
    return static_cast<TIWZQJQPlotOptionsSeriesDefaults*>(TIWZQJSonList::Add());
  }
  TIWZQJQPlotOptionsSeriesDefaults* Insert(int AIndex) {
    return static_cast<TIWZQJQPlotOptionsSeriesDefaults*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQPlotOptionsSeriesDefaults* GetItem(int AIndex) const {
    return static_cast<TIWZQJQPlotOptionsSeriesDefaults*>(TIWZQJSonList::GetItem(AIndex));
  }
};

// ---------------------------------------------------------------------------
// The root option object
// ---------------------------------------------------------------------------

/// Server source of a chart's data as a JSON value (left empty: no data).
using TIWZQJQPlotGetDataEvent = rtl::TDelegate<void(rtl::TObject* Sender, ISuperObject& AJSon)>;
/// Server source of a chart's data as lines, each sent as a string.
using TIWZQJQPlotGetDataExEvent = rtl::TDelegate<void(rtl::TObject* Sender, rtl::TStrings* AData)>;

#define ZQ_PLOT_OPTIONS(X)                                                                               \
  X(popSeriesColors, SeriesColors, SimpleArray, Auto, "seriesColors", ZQDef().Quoted())                \
  X(popStackSeries, StackSeries, Boolean, Auto, "stackSeries", ZQDef(false))                             \
  X(popTitle, Title, Obj(TIWZQJQPlotOptionsTitle), Auto, "title", ZQDef())                               \
  X(popAxes, Axes, ObjList(TIWZQJQPlotOptionsAxes), Auto, "axes", ZQDef())                               \
  X(popSeries, Series, ObjList(TIWZQJQPlotOptionsSeriesList), Auto, "series", ZQDef())                   \
  X(popLegend, Legend, Obj(TIWZQJQPlotOptionsLegend), Auto, "legend", ZQDef().Owner())                   \
  X(popGrid, Grid, Obj(TIWZQJQPlotOptionsGrid), Auto, "grid", ZQDef())                                   \
  X(popCursor, Cursor, Obj(TIWZQJQPlotCursorOptions), Auto, "cursor", ZQDef().ServerOnly().Owner())      \
  X(popDragable, Dragable, Obj(TIWZQJQPlotDragableOptions), Auto, "dragable", ZQDef().ServerOnly().Owner()) \
  X(popHighLighter, HighLighter, Obj(TIWZQJQPlotHighlighterOptions), Auto, "highlighter",               \
    ZQDef().ServerOnly().Owner())                                                                        \
  X(popSeriesDefaults, SeriesDefaults, Obj(TIWZQJQPlotOptionsSeriesDefaults), Auto, "seriesDefaults", ZQDef()) \
  X(popAxesDefaults, AxesDefaults, Obj(TIWZQJQPlotOptionsAxesDefaults), Auto, "axesDefaults", ZQDef())   \
  X(popCaptureRightClick, CaptureRightClick, Boolean, Auto, "captureRightClick", ZQDef(false))           \
  X(popDataRenderer, DataRenderer, Func(TIWZQJSonFunc), Auto, "dataRenderer",                            \
    ZQDef().Args("plot,options").Value(&TIWZQJQPlotOptions::DataRendererValue))                          \
  X(popCanvasOverlay, CanvasOverlay, Obj(TIWZQJQPlotCanvasOverlayOptions), Auto, "canvasOverlay",         \
    ZQDef().Owner())                                                                                     \
  X(popAnimate, Animate, Boolean, Auto, "animate", ZQDef(false))                                         \
  X(popAnimateReplot, AnimateReplot, Boolean, Auto, "animateReplot", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsMember, ZQ_PLOT_OPTIONS)

/// The option literal of a chart: what the jqPlot call receives.
class TIWZQJQPlotOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPlotOptions, TIWZQJSon)

 public:
  explicit TIWZQJQPlotOptions(rtl::TCollection* Collection);
  TIWZQJQPlotOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  /// The hook of "dataRenderer": unset, a chart fed by the server reads its
  /// data URL.
  static bool DataRendererValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// The literal: the members, then the switched parts that are on (legend,
  /// cursor, highlighter, dragable, canvas overlay: the rows the root
  /// writes itself).
  ISuperObject GetJSon() override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_OPTIONS)

  std::string GetPluginVersion() const { return "1.0.8 r1250"; }
  TIWZQJQPlotDataRendererType GetDataRendererType() const { return FDataRendererType; }
  void SetDataRendererType(TIWZQJQPlotDataRendererType AValue) { FDataRendererType = AValue; }
  /// The chart that owns the options directly (null without owner);
  /// rtl::EInvalidCast when the owner is something else.
  TIWZQJQCustomPlot* GetJQPlot() const;
  /// The chart's data URL, made on first call.
  std::string GetDataRendererUrl();
  /// The eleven default series colours (made once).
  rtl::TStrings* GetDefaultSeriesColors();
  /// Whether SeriesColors differs from the defaults.
  bool IsStoredSeriesColors();
  /// Whether the data comes from a server handler.
  bool GetRemote() const { return FRemote; }

  const TIWZQJQPlotGetDataEvent& GetOnGetJQPlotData() const { return FOnGetJQPlotData; }
  void SetOnGetJQPlotData(const TIWZQJQPlotGetDataEvent& AValue);
  const TIWZQJQPlotGetDataExEvent& GetOnGetJQPlotDataEx() const { return FOnGetJQPlotDataEx; }
  void SetOnGetJQPlotDataEx(const TIWZQJQPlotGetDataExEvent& AValue);

  /// Everything the generic reset leaves: the data renderer type, the
  /// switched parts, the series and axis defaults; no axes, no series.
  void ResetCustomProps();

 private:
  void DataEventsChanged(bool AHadOne);
  std::string DataFunction();

  TIWZQJQPlotDataRendererType FDataRendererType = jqpdrtDefault;
  bool FRemote = false;
  TIWZQJQPlotGetDataEvent FOnGetJQPlotData;
  TIWZQJQPlotGetDataExEvent FOnGetJQPlotDataEx;
  std::string FDataUrl;
  std::unique_ptr<rtl::TStringList> FDefaultSeriesColors;
};

// ---------------------------------------------------------------------------
// Global settings and events
// ---------------------------------------------------------------------------

#define ZQ_PLOT_CONFIG(X)                                                                                \
  X(pcfAddDomReference, AddDomReference, Boolean, Auto, "addDomReference", ZQDef(false))                 \
  X(pcfEnablePlugins, EnablePlugins, Boolean, Auto, "enablePlugins", ZQDef(false))                       \
  X(pcfDefaultHeight, DefaultHeight, Integer, Auto, "defaultHeight", ZQDef(300))                         \
  X(pcfDefaultWidth, DefaultWidth, Integer, Auto, "defaultWidth", ZQDef(400))                            \
  X(pcfUTCAdjust, UTCAdjust, Boolean, Auto, "UTCAdjust", ZQDef(false))                                   \
  X(pcfErrorMessage, ErrorMessage, String, Auto, "errorMessage", ZQDef(""))                              \
  X(pcfErrorBackground, ErrorBackground, Color, Auto, "errorBackground", ZQDef(""))                      \
  X(pcfErrorBorder, ErrorBorder, String, Auto, "errorBorder", ZQDef(""))                                 \
  X(pcfErrorFontFamily, ErrorFontFamily, String, Auto, "errorFontFamily", ZQDef(""))                     \
  X(pcfErrorFontSize, ErrorFontSize, String, Auto, "errorFontSize", ZQDef(""))                           \
  X(pcfErrorFontStyle, ErrorFontStyle, String, Auto, "errorFontStyle", ZQDef(""))                        \
  X(pcfErrorFontWeight, ErrorFontWeight, String, Auto, "errorFontWeight", ZQDef(""))                     \
  X(pcfCatchErrors, CatchErrors, Boolean, Auto, "catchErrors", ZQDef(false))                             \
  X(pcfDefaultTickFormatString, DefaultTickFormatString, String, Auto, "defaultTickFormatString", ZQDef("%.1f")) \
  X(pcfDefaultColors, DefaultColors, SimpleArray, Auto, "defaultColors", ZQDef().Quoted())             \
  X(pcfDefaultNegativeColors, DefaultNegativeColors, SimpleArray, Auto, "defaultNegativeColors", ZQDef().Quoted()) \
  X(pcfDashLength, DashLength, Double, Auto, "dashLength", ZQDef(4.0))                                   \
  X(pcfGapLength, GapLength, Double, Auto, "gapLength", ZQDef(4.0))                                      \
  X(pcfDotGapLength, DotGapLength, Double, Auto, "dotGapLength", ZQDef(2.5))
ZQ_OPTION_ENUM(TIWZQJQPlotConfigMember, ZQ_PLOT_CONFIG)

/// jqPlot's global settings, written as assignments before the chart is made.
class TIWZQJQPlotConfig : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPlotConfig, TIWZQJSon)

 public:
  explicit TIWZQJQPlotConfig(rtl::TCollection* Collection);
  TIWZQJQPlotConfig(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  /// The members, then the library's folders.
  ISuperObject GetJSon() override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_CONFIG)

  /// One assignment to the library's configuration per setting.
  std::string GetJavaScriptStr();
  rtl::TStrings* GetDefaultColorsList();
  rtl::TStrings* GetDefaultNegativeColorsList();
  bool IsStoredDefaultColors();
  bool IsStoredDefaultNegativeColors();
  static std::string GetSrcLocation() { return "jqPlot/"; }
  static std::string GetPluginLocations() { return "jqPlot/plugins/"; }

 private:
  void Fill();
  std::unique_ptr<rtl::TStringList> FDefaultColors;
  std::unique_ptr<rtl::TStringList> FDefaultNegativeColors;
};

#define ZQ_PLOT_EVENTS(X)                                                                                \
  X(pevDataClick, OnDataClick, Func(TIWZQJSonFunc), Auto, "jqplotDataClick", ZQDef().Args(ZQ_PLOT_EVENT_ARGS)) \
  X(pevDataRightClick, OnDataRightClick, Func(TIWZQJSonFunc), Auto, "jqplotDataRightClick",              \
    ZQDef().Args(ZQ_PLOT_EVENT_ARGS))                                                                    \
  X(pevDataHighlight, OnDataHighlight, Func(TIWZQJSonFunc), Auto, "jqplotDataHighlight",                 \
    ZQDef().Args(ZQ_PLOT_EVENT_ARGS))                                                                    \
  X(pevDataMouseOver, OnDataMouseOver, Func(TIWZQJSonFunc), Auto, "jqplotDataMouseOver",                 \
    ZQDef().Args(ZQ_PLOT_EVENT_ARGS))                                                                    \
  X(pevDataUnhighlight, OnDataUnhighlight, Func(TIWZQJSonFunc), Auto, "jqplotDataUnhighlight",           \
    ZQDef().Args(ZQ_PLOT_EVENT_ARGS))
#define ZQ_PLOT_EVENT_ARGS "ev, seriesIndex, pointIndex, data"
ZQ_OPTION_ENUM(TIWZQJQPlotEventsMember, ZQ_PLOT_EVENTS)

/// The chart's data-point events, bound to its element once it exists.
class TIWZQJQPlotEvents : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPlotEvents, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQPlotEvents() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_EVENTS)
  /// The script run before the chart's variables are declared.
  TIWZQFunc* GetOnBeforeInit();
  void SetOnBeforeInit(TIWZQFunc* AValue) { GetOnBeforeInit()->Assign(AValue); }
  bool HasOnBeforeInit() const { return FOnBeforeInit != nullptr; }
  /// The bindings of the events that have a script or a handler.
  std::string GetRenderEventScript();
  /// The chart that owns the events directly (see TIWZQJQPlotOptions::GetJQPlot).
  TIWZQJQCustomPlot* GetJQPlot() const;
  void ResetCustomProps();

 private:
  TIWZQFunc* FOnBeforeInit = nullptr;
};

}  // namespace zq
