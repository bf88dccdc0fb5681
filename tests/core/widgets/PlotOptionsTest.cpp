// The rest of the chart option model: title, legend, grid, cursor,
// dragging, highlighter, canvas overlay, the root literal with its switched
// parts, the global settings script, the events and the themes.
#include <vector>

#include "core/widgets/IWZQJQPlotThemes.h"
#include "tests/core/widgets/PlotTestSupport.h"

namespace zqtest_plot {

// Checks the JavaScript that a chart's option objects write. A table of member rows for the
// classes goes through one shared check; the tests after it set values and compare exact text. Two
// rules run through these texts: a value equal to its default is normally left out, and the keys
// of a literal come out in byte order whatever the order of the setters. The callback tests first
// set up a page and a callback, then read what a setter added to the answer. Several tests switch
// the global debug mode off because it changes the line breaks in the scripts.
class PlotOptionsTest : public TPlotFixture {
 protected:
  TIWZQJQPlotOptions* Options() { return Plot->GetJQPlotOptions(); }
  TIWZQJQPlotThemeEngine* Engine() { return Plot->GetJQThemeEngine(); }
  // Builds the expected wrapper around a script call on the chart. The typeof test has to come
  // first, since merely naming an undeclared variable throws in JavaScript. ACall is pasted in as
  // it stands, so an empty call gives a guard with an empty body, which is not the same as no
  // script.
  static std::string Guard(const std::string& ACall) {
    return R"(if ((typeof(IWCHART1JQObj) != "undefined") && (IWCHART1JQObj != null)) {)" + ACall + "}";
  }
};

// ---------------------------------------------------------------------------
// The member tables
// ---------------------------------------------------------------------------

const char* const kSeriesColors = "#4bb2c5,#c5b47f,#eaa228,#579575,#839557,#958c12,#953579,#4b5de4,#d8b83f,#ff5800,#0085cc";
// Sixteen colours, where kSeriesColors has eleven. The second and third entries are also swapped
// between the two, so one list can't stand in for the other. The bar, pie and funnel styles and
// the global DefaultColors start from this one.
const char* const kThemeColors =
    "#4bb2c5,#EAA228,#c5b47f,#579575,#839557,#958c12,#953579,#4b5de4,#d8b83f,#ff5800,#0085cc,#c747a3,#cddf54,"
    "#FBD178,#26B4E3,#bd70c7";
const char* const kThemeFont = "'Trebuchet MS',Arial,Helvetica,sans-serif";

// Joins the rows shared by the five overlay line classes with the rows of one class. The own rows
// go last, behind TooltipFormatString, so a property added to the shared part belongs before that
// point in the table.
std::vector<TRow> OverlayLine(std::vector<TRow> AOwn) {
  // A row gives the property, its script key, a kind letter and the default. An 'E' row adds a
  // number and the quoted text of a second value that differs from the default: LineCap starts as
  // round, and 1 stands beside "butt".
  std::vector<TRow> rows = {{"Name", "name", 'S', ""},
                            {"Show", "show", 'B', "true"},
                            {"LineWidth", "lineWidth", 'I', "2"},
                            {"LineCap", "lineCap", 'E', "round", 1, "\"butt\""},
                            {"Color", "color", 'C', "#666666"},
                            {"Shadow", "shadow", 'B', "true"},
                            {"ShadowAngle", "shadowAngle", 'D', "45"},
                            {"ShadowOffset", "shadowOffset", 'D', "1"},
                            {"ShadowDepth", "shadowDepth", 'D', "3"},
                            {"ShadowAlpha", "shadowAlpha", 'D', "0.07"},
                            {"XAxis", "xaxis", 'E', "xaxis", 1, "\"x2axis\""},
                            {"YAxis", "yaxis", 'E', "yaxis", 1, "\"y2axis\""},
                            {"ShowTooltip", "showTooltip", 'B', "false"},
                            {"ShowTooltipPrecision", "showTooltipPrecision", 'D', "0.6"},
                            {"TooltipLocation", "tooltipLocation", 'E', "se", 0, "\"nw\""},
                            {"FadeTooltip", "fadeTooltip", 'B', "true"},
                            {"TooltipFadeSpeed", "tooltipFadeSpeed", 'V', "fast"},
                            {"TooltipOffset", "tooltipOffset", 'D', "4"},
                            {"TooltipFormatString", "tooltipFormatString", 'S', "%d, %d"}};
  rows.insert(rows.end(), AOwn.begin(), AOwn.end());
  return rows;
}

// Makes the six position rows of a straight overlay line, horizontal or vertical. The script keys
// come first in the parameters and the property names second, while a row needs them the other way
// round. With "y" as X and "Y" as PX the first row is {"Y", "y", 'J', "null"}. Twelve plain
// strings in a row give the compiler nothing to check, so a swapped pair shows up only in the
// test.
std::vector<TRow> HLine(const char* X, const char* Min, const char* Max, const char* Off, const char* MinOff,
                        const char* MaxOff, const char* PX, const char* PMin, const char* PMax, const char* POff,
                        const char* PMinOff, const char* PMaxOff) {
  // A 'J' value goes into the script unquoted, so "10" becomes y:10 and the default null is the
  // JavaScript null. The plain offset is a quoted string with a default of 6px, while the offsets
  // at the two ends start as null.
  return {{PX, X, 'J', "null"},       {PMin, Min, 'J', "null"},       {PMax, Max, 'J', "null"},
          {POff, Off, 'S', "6px"},    {PMinOff, MinOff, 'J', "null"}, {PMaxOff, MaxOff, 'J', "null"}};
}

// The table for the member check. An entry holds a trace name, the class, the properties that have
// no row, and the rows. The two axis item classes add a last list with AxisType, because that
// value becomes the key of the item in the surrounding literal, as in axes:{yaxis:{...}}, and not
// a member of it.
std::vector<TClassCase> OptionCases() {
  // A horizontal line has one y and runs from xmin to xmax, so the position is on one axis and the
  // limits and offsets are on the other.
  auto h = HLine("y", "xmin", "xmax", "xOffset", "xminOffset", "xmaxOffset", "Y", "XMin", "XMax", "XOffset",
                 "XMinOffset", "XMaxOffset");
  // The mirror image for vertical lines: one x, with limits and offsets along y.
  auto v = HLine("x", "ymin", "ymax", "yOffset", "yminOffset", "ymaxOffset", "X", "YMin", "YMax", "YOffset",
                 "YMinOffset", "YMaxOffset");
  // Takes its rows by value, so h and v stay without the dash row for the plain line classes that
  // use them as well. DashPattern lands at the very end, and its kind 'N' is a list of integers,
  // written like [4,2].
  auto dashed = [](std::vector<TRow> r) {
    r.push_back({"DashPattern", "dashPattern", 'N', ""});
    return r;
  };
  // One row shared by three series styles, which place it differently: second for the bar, first
  // for the pie and sixth for the funnel.
  std::vector<TRow> colored = {{"SeriesColors", "seriesColors", 'A', kThemeColors}};
  // Some keys differ from the property name and must stay so: ShowWatches writes showSwatches, a
  // theme's Name writes _name, and BorderColor of the tick style writes textColor. The small 'b'
  // of Dragable's Enable marks a switch that its own literal leaves out; the root literal turns it
  // into isDragable.
  return {
      {"Title", &Cls<TIWZQJQPlotOptionsTitle>, {}, {{"Text", "text", 'S', ""}, {"Show", "show", 'B', "true"}}},
      {"Legend",
       &Cls<TIWZQJQPlotOptionsLegend>,
       {"LegendRenderer", "LegendOptions"},
       {{"Show", "show", 'B', "false"},
        {"Location", "location", 'E', "ne", 7, "\"w\""},
        {"XOffset", "xoffset", 'I', "0"},
        {"YOffset", "yoffset", 'I', "0"},
        {"Placement", "placement", 'E', "insideGrid", 3, "\"outside\""},
        {"Labels", "labels", 'A', ""},
        {"ShowLabels", "showLabels", 'B', "true"},
        {"ShowWatches", "showSwatches", 'B', "true"},
        {"Border", "border", 'S', ""},
        {"Background", "background", 'C', ""},
        {"TextColor", "textColor", 'C', ""},
        {"FontFamily", "fontFamily", 'S', ""},
        {"FontSize", "fontSize", 'S', ""},
        {"RowSpacing", "rowSpacing", 'S', "0.5em"},
        {"PreDraw", "preDraw", 'B', "false"},
        {"MarginTop", "marginTop", 'J', "null"},
        {"MarginRight", "marginRight", 'J', "null"},
        {"MarginBottom", "marginBottom", 'J', "null"},
        {"MarginLeft", "marginLeft", 'J', "null"},
        {"EscapeHtml", "escapeHtml", 'B', "false"}}},
      {"LegendRendererDefault",
       &Cls<TIWZQJQPlotLegendRendererDefault>,
       {},
       {{"NumberRows", "numberRows", 'I', "0"}, {"NumberColumns", "numberColumns", 'I', "0"}}},
      {"EnhancedLegendRenderer",
       &Cls<TIWZQJQPlotEnhancedLegendRendererOptions>,
       {},
       {{"NumberRows", "numberRows", 'I', "0"},
        {"NumberColumns", "numberColumns", 'I', "0"},
        {"SeriesToggle", "seriesToggle", 'I', "0"},
        {"DisableIEFading", "disableIEFading", 'B', "true"}}},
      {"FunnelLegend",
       &Cls<TIWZQJQPlotFunnelLegendOptions>,
       {},
       {{"NumberRows", "numberRows", 'I', "0"}, {"NumberColumns", "numberColumns", 'I', "0"}}},
      {"Grid",
       &Cls<TIWZQJQPlotOptionsGrid>,
       {},
       {{"DrawGridLines", "drawGridLines", 'B', "true"},
        {"GridLineColor", "gridLineColor", 'C', "#cccccc"},
        {"GridLineWidth", "gridLineWidth", 'D', "1"},
        {"Background", "background", 'C', "#fffdf6"},
        {"BorderColor", "borderColor", 'C', "#999999"},
        {"BorderWidth", "borderWidth", 'D', "2"},
        {"DrawBorder", "drawBorder", 'B', "true"},
        {"Shadow", "shadow", 'B', "true"},
        {"ShadowAngle", "shadowAngle", 'D', "45"},
        {"ShadowOffset", "shadowOffset", 'D', "1.5"},
        {"ShadowWidth", "shadowWidth", 'D', "3"},
        {"ShadowDepth", "shadowDepth", 'D', "3"},
        {"ShadowAlpha", "shadowAlpha", 'D', "0.07"},
        {"ShadowColor", "shadowColor", 'C', ""}}},
      {"Cursor",
       &Cls<TIWZQJQPlotCursorOptions>,
       {},
       {{"Style", "style", 'E', "crosshair", 9, "\"pointer\""},
        {"Show", "show", 'B', "false"},
        {"ShowTooltip", "showTooltip", 'B', "true"},
        {"FollowMouse", "followMouse", 'B', "false"},
        {"TooltipLocation", "tooltipLocation", 'E', "se", 1, "\"n\""},
        {"TooltipOffset", "tooltipOffset", 'I', "6"},
        {"ShowTooltipGridPosition", "showTooltipGridPosition", 'B', "false"},
        {"ShowTooltipUnitPosition", "showTooltipUnitPosition", 'B', "true"},
        {"ShowTooltipDataPosition", "showTooltipDataPosition", 'B', "false"},
        {"TooltipFormatString", "tooltipFormatString", 'S', "%.4P, %.4P"},
        {"UseAxesFormatters", "useAxesFormatters", 'B', "true"},
        {"Zoom", "zoom", 'B', "false"},
        {"LooseZoom", "looseZoom", 'B', "false"},
        {"ClickReset", "clickReset", 'B', "false"},
        {"DblClickReset", "dblClickReset", 'B', "true"},
        {"ShowVerticalLine", "showVerticalLine", 'B', "false"},
        {"ShowHorizontalLine", "showHorizontalLine", 'B', "false"},
        {"ConstrainZoomTo", "constrainZoomTo", 'E', "none", 1, "\"x\""},
        {"IntersectionThreshold", "intersectionThreshold", 'I', "2"},
        {"ShowCursorLegend", "showCursorLegend", 'B', "false"},
        {"ConstrainOutsideZoom", "constrainOutsideZoom", 'B', "true"},
        {"ShowTooltipOutsideZoom", "showTooltipOutsideZoom", 'B', "false"},
        {"OnGrid", "onGrid", 'B', "false"},
        {"CursorLegendFormatString", "cursorLegendFormatString", 'F', ""},
        {"TooltipAxisGroups", "tooltipAxisGroups", 'L', ""}}},
      {"Dragable",
       &Cls<TIWZQJQPlotDragableOptions>,
       {},
       {{"Color", "color", 'C', ""},
        {"ConstrainTo", "constrainTo", 'E', "none", 2, "\"y\""},
        {"Enable", "enable", 'b', "false"}}},
      {"Highlighter",
       &Cls<TIWZQJQPlotHighlighterOptions>,
       {},
       {{"LineWidthAdjust", "lineWidthAdjust", 'D', "2.5"},
        {"SizeAdjust", "sizeAdjust", 'D', "5"},
        {"ShowTooltip", "showTooltip", 'B', "true"},
        {"TooltipLocation", "tooltipLocation", 'E', "nw", 4, "\"se\""},
        {"FadeTooltip", "fadeTooltip", 'B', "true"},
        {"TooltipFadeSpeed", "tooltipFadeSpeed", 'V', "fast"},
        {"TooltipOffset", "tooltipOffset", 'D', "2"},
        {"TooltipAxes", "tooltipAxes", 'E', "both", 0, "\"x\""},
        {"TooltipSeparator", "tooltipSeparator", 'S', ", "},
        {"UseAxesFormatters", "useAxesFormatters", 'B', "true"},
        {"TooltipFormatString", "tooltipFormatString", 'S', "%.5P"},
        {"ShowMarker", "showMarker", 'B', "true"},
        {"OnTooltipContentEditor", "tooltipContentEditor", 'F', ""},
        {"FormatString", "formatString", 'S', ""},
        {"YValues", "yvalues", 'I', "1"},
        {"BringSeriesToFront", "bringSeriesToFront", 'B', "false"},
        {"Show", "show", 'B', "false"},
        {"MarkerRenderer", "markerRenderer", 'O', ""}}},
      {"CanvasOverlay",
       &Cls<TIWZQJQPlotCanvasOverlayOptions>,
       {},
       {{"Show", "show", 'B', "false"}, {"Objects", "objects", 'O', ""}}},
      {"CanvasOverlayObjects",
       &Cls<TIWZQJQPlotCanvasOverlayObjects>,
       {},
       {{"Line", "line", 'O', ""},
        {"HorizontalLine", "horizontalLine", 'O', ""},
        {"DashedHorizontalLine", "dashedHorizontalLine", 'O', ""},
        {"VerticalLine", "verticalLine", 'O', ""},
        {"DashedVerticalLine", "dashedVerticalLine", 'O', ""}}},
      {"Line",
       &Cls<TIWZQJQPlotCanvasOverlayLineObj>,
       {},
       OverlayLine({{"Start", "start", 'N', ""}, {"Stop", "stop", 'N', ""}})},
      {"HorizontalLine", &Cls<TIWZQJQPlotCanvasOverlayHorizontalLineObj>, {}, OverlayLine(h)},
      {"DashedHorizontalLine", &Cls<TIWZQJQPlotCanvasOverlayDashedHorizontalLineObj>, {}, OverlayLine(dashed(h))},
      {"VerticalLine", &Cls<TIWZQJQPlotCanvasOverlayVerticalLineObj>, {}, OverlayLine(v)},
      {"DashedVerticalLine", &Cls<TIWZQJQPlotCanvasOverlayDashedVerticalLineObj>, {}, OverlayLine(dashed(v))},
      {"Options",
       &Cls<TIWZQJQPlotOptions>,
       {"PluginVersion", "DataRendererType"},
       {{"SeriesColors", "seriesColors", 'A', kSeriesColors},
        {"StackSeries", "stackSeries", 'B', "false"},
        {"Title", "title", 'O', ""},
        {"Axes", "axes", 'L', ""},
        {"Series", "series", 'L', ""},
        {"Legend", "legend", 'O', ""},
        {"Grid", "grid", 'O', ""},
        {"Cursor", "cursor", 'O', ""},
        {"Dragable", "dragable", 'O', ""},
        {"HighLighter", "highlighter", 'O', ""},
        {"SeriesDefaults", "seriesDefaults", 'O', ""},
        {"AxesDefaults", "axesDefaults", 'O', ""},
        {"CaptureRightClick", "captureRightClick", 'B', "false"},
        {"DataRenderer", "dataRenderer", 'F', ""},
        {"CanvasOverlay", "canvasOverlay", 'O', ""},
        {"Animate", "animate", 'B', "false"},
        {"AnimateReplot", "animateReplot", 'B', "false"}}},
      {"AxesItem", &Cls<TIWZQJQPlotOptionsAxesItem>, {}, {{"Options", "options", 'O', ""}}, {"AxisType"}},
      {"Config",
       &Cls<TIWZQJQPlotConfig>,
       {},
       {{"AddDomReference", "addDomReference", 'B', "false"},
        {"EnablePlugins", "enablePlugins", 'B', "false"},
        {"DefaultHeight", "defaultHeight", 'I', "300"},
        {"DefaultWidth", "defaultWidth", 'I', "400"},
        {"UTCAdjust", "UTCAdjust", 'B', "false"},
        {"ErrorMessage", "errorMessage", 'S', ""},
        {"ErrorBackground", "errorBackground", 'C', ""},
        {"ErrorBorder", "errorBorder", 'S', ""},
        {"ErrorFontFamily", "errorFontFamily", 'S', ""},
        {"ErrorFontSize", "errorFontSize", 'S', ""},
        {"ErrorFontStyle", "errorFontStyle", 'S', ""},
        {"ErrorFontWeight", "errorFontWeight", 'S', ""},
        {"CatchErrors", "catchErrors", 'B', "false"},
        {"DefaultTickFormatString", "defaultTickFormatString", 'S', "%.1f"},
        {"DefaultColors", "defaultColors", 'A', kThemeColors},
        {"DefaultNegativeColors", "defaultNegativeColors", 'A',
         "#498991,#C08840,#9F9274,#546D61,#646C4A,#6F6621,#6E3F5F,#4F64B0,#A89050,#C45923,#187399,#945381,#959E5C,"
         "#C7AF7B,#478396,#907294"},
        {"DashLength", "dashLength", 'D', "4"},
        {"GapLength", "gapLength", 'D', "4"},
        {"DotGapLength", "dotGapLength", 'D', "2.5"}}},
      {"Events",
       &Cls<TIWZQJQPlotEvents>,
       {},
       {{"OnDataClick", "jqplotDataClick", 'F', ""},
        {"OnDataRightClick", "jqplotDataRightClick", 'F', ""},
        {"OnDataHighlight", "jqplotDataHighlight", 'F', ""},
        {"OnDataMouseOver", "jqplotDataMouseOver", 'F', ""},
        {"OnDataUnhighlight", "jqplotDataUnhighlight", 'F', ""}}},
      {"ThemeEngine", &Cls<TIWZQJQPlotThemeEngine>, {"Themes", "ActiveThemeIndex"}, {}},
      {"Theme",
       &Cls<TIWZQJQPlotOptionsTheme>,
       {"Serie", "SeriesStyles"},
       {{"Name", "_name", 'S', ""},
        {"Target", "target", 'O', ""},
        {"Legend", "legend", 'O', ""},
        {"Title", "title", 'O', ""},
        {"Series", "series", 'L', ""},
        {"Grid", "grid", 'O', ""},
        {"AxesStyles", "axesStyles", 'O', ""},
        {"Axes", "axes", 'L', ""}}},
      {"ThemeTarget", &Cls<TIWZQJQPlotOptionsThemeTarget>, {}, {{"BackgroundColor", "backgroundColor", 'C', "transparent"}}},
      {"ThemeLegend",
       &Cls<TIWZQJQPlotOptionsThemeLegend>,
       {},
       {{"TextColor", "textColor", 'C', ""},
        {"FontFamily", "fontFamily", 'S', ""},
        {"FontSize", "fontSize", 'S', ""},
        {"Border", "border", 'S', ""},
        {"Background", "background", 'C', ""}}},
      {"ThemeTitle",
       &Cls<TIWZQJQPlotOptionsThemeTitle>,
       {},
       {{"TextColor", "textColor", 'C', "#666666"},
        {"FontFamily", "fontFamily", 'S', kThemeFont},
        {"FontSize", "fontSize", 'S', "19.2px"},
        {"TextAlign", "textAlign", 'E', "center", 0, "\"left\""}}},
      {"ThemeGrid",
       &Cls<TIWZQJQPlotOptionsThemeGrid>,
       {},
       {{"DrawGridlines", "drawGridlines", 'B', "true"},
        {"GridLineColor", "gridLineColor", 'C', "#cccccc"},
        {"GridLineWidth", "gridLineWidth", 'D', "1"},
        {"BackgroundColor", "backgroundColor", 'C', "#fffdf6"},
        {"BorderColor", "borderColor", 'C', "#999999"},
        {"BorderWidth", "borderWidth", 'D', "2"},
        {"Shadow", "shadow", 'B', "true"}}},
      {"ThemeAxesStyles",
       &Cls<TIWZQJQPlotOptionsThemeAxesStyles>,
       {},
       {{"BorderColor", "borderColor", 'C', "#999999"},
        {"BorderWidth", "borderWidth", 'D', "2"},
        {"Ticks", "ticks", 'O', ""},
        {"Label_", "label", 'O', ""}}},
      {"ThemeAxisStyle",
       &Cls<TIWZQJQPlotOptionsThemeAxisStyle>,
       {},
       {{"BorderColor", "borderColor", 'C', "#999999"},
        {"BorderWidth", "borderWidth", 'D', "2"},
        {"Ticks", "ticks", 'O', ""},
        {"Label_", "label", 'O', ""}},
       {"AxisType"}},
      {"ThemeAxisTickStyle",
       &Cls<TIWZQJQPlotOptionsThemeAxisTickStyle>,
       {},
       {{"Show", "show", 'B', "true"},
        {"ShowGridline", "showGridline", 'B', "true"},
        {"ShowLabel", "showLabel", 'B', "true"},
        {"ShowMark", "showMark", 'B', "true"},
        {"Size", "size", 'D', "4"},
        {"BorderColor", "textColor", 'C', ""},
        {"WhiteSpace", "whiteSpace", 'S', "nowrap"},
        {"FontSize", "fontSize", 'S', "12px"},
        {"FontFamily", "fontFamily", 'S', kThemeFont}}},
      {"ThemeAxisLabelStyle",
       &Cls<TIWZQJQPlotOptionsThemeAxisLabelStyle>,
       {},
       {{"TextColor", "textColor", 'C', "#666666"},
        {"WhiteSpace", "whiteSpace", 'S', "normal"},
        {"FontSize", "fontSize", 'S', "14.6667px"},
        {"FontFamily", "fontFamily", 'S', kThemeFont},
        {"FontWeight", "fontWeight", 'I', "400"}}},
      {"LineSeriesStyle",
       &Cls<TIWZQJQPlotOptionsLineSeriesStyle>,
       {},
       {{"Color", "color", 'C', "#4bb2c5"},
        {"LineWidth", "lineWidth", 'D', "2.5"},
        {"Shadow", "shadow", 'B', "true"},
        {"FillColor", "fillColor", 'C', "#4bb2c5"},
        {"ShowMarker", "showMarker", 'B', "true"},
        {"MarkerOptions", "markerOptions", 'O', ""}}},
      {"LineSeriesStyleMarker",
       &Cls<TIWZQJQPlotOptionsLineSeriesStyleMarkerOpts>,
       {},
       {{"Color", "color", 'C', "#4bb2c5"},
        {"Show", "show", 'B', "true"},
        {"Style", "style", 'E', "filledDiamond", 1, "\"circle\""},
        {"LineWidth", "lineWidth", 'D', "1.5"},
        {"Size", "size", 'D', "4"},
        {"Shadow", "shadow", 'B', "true"}}},
      {"BarSeriesStyle",
       &Cls<TIWZQJQPlotOptionsBarSeriesStyle>,
       {},
       {{"Color", "color", 'C', "#4bb2c5"},
        colored[0],
        {"LineWidth", "lineWidth", 'D', "2.5"},
        {"Shadow", "shadow", 'B', "true"},
        {"BarPadding", "barPadding", 'D', "2"},
        {"BarMargin", "barMargin", 'D', "10"},
        {"BarWidth", "barWidth", 'D', "15.09375"},
        {"HighlightColors", "highlightColors", 'A', "#81C9D6,#81C9D6,#81C9D6,#81C9D6,#81C9D6,#81C9D6,#81C9D6,#81C9D6"}}},
      {"PieSeriesStyle",
       &Cls<TIWZQJQPlotOptionsPieSeriesStyle>,
       {},
       {colored[0],
        {"Padding", "padding", 'D', "20"},
        {"SliceMargin", "sliceMargin", 'D', "0"},
        {"Fill", "fill", 'B', "true"},
        {"Shadow", "shadow", 'B', "true"},
        {"StartAngle", "startAngle", 'D', "0"},
        {"LineWidth", "lineWidth", 'D', "2.5"},
        {"HighlightColors", "highlightColors", 'A',
         "#81C9D6,#F0BD68,#D6CAA5,#89B49E,#A8B489,#B4AE59,#B471A1,#818DEC,#E3CD78,#FF8A4C,#4CA9DB,#D77EBE,#DCE887,"
         "#C8A760,#67CAEB,#D09AD7"}}},
      {"FunnelSeriesStyle",
       &Cls<TIWZQJQPlotOptionsFunnelSeriesStyle>,
       {},
       {{"Color", "color", 'C', "#4bb2c5"},
        {"LineWidth", "lineWidth", 'D', "2"},
        {"Shadow", "shadow", 'B', "true"},
        {"Padding", "padding", 'J', "{top:20,right:20,bottom:20,left:20}"},
        {"SectionMargin", "sectionMargin", 'D', "6"},
        colored[0],
        {"HighlightColors", "highlightColors", 'A',
         "#93D0DC,#F2C77E,#DCD2B2,#9ABFAC,#B4BF9A,#BFBA70,#BF85AE,#939DEE,#E7D48B,#FF9A66,#66B5E0,#DD90C7,#E1EB98,"
         "#C8A760,#7CD2EE,#D7A9DD"}}},
  };
}

TEST_F(PlotOptionsTest, EveryClassHasItsMembersInOrderWithTheirDefaultsNamesAndKinds) {
  CheckClassCases(Plot, OptionCases());
}

// ---------------------------------------------------------------------------
// Title, legend, grid, cursor, dragging, highlighter
// ---------------------------------------------------------------------------

TEST_F(PlotOptionsTest, LegendLiterals) {
  auto* l = Make<TIWZQJQPlotOptionsLegend>();
  // Nothing has been set, so there is nothing to write: an untouched object is {} and not a list
  // of its defaults.
  EXPECT_EQ(Text(l->GetJSon()), "{}");
  // Choosing the renderer also decides the class of the options object. It has to come before the
  // static_cast below, which does no check and would be undefined behaviour on the options of
  // another renderer.
  l->SetLegendRenderer(jqplrEnhancedLegendRenderer);
  static_cast<TIWZQJQPlotEnhancedLegendRendererOptions*>(l->GetLegendOptions())->SetSeriesToggle(500);
  l->SetShow(true);
  EXPECT_EQ(Text(l->GetJSon()),
            "{renderer:$.jqplot.EnhancedLegendRenderer,rendererOptions:{seriesToggle:500},show:true}");
  // Another renderer drops the values of the previous one.
  l->SetLegendRenderer(jqplrDefault);
  // NumberRows can be set without a cast because the type that GetLegendOptions returns already
  // has it. The default renderer writes no renderer key, so rendererOptions stands without one.
  l->GetLegendOptions()->SetNumberRows(2);
  EXPECT_EQ(Text(l->GetJSon()), "{rendererOptions:{numberRows:2},show:true}");
  // Going back to the enhanced renderer does not bring back the earlier seriesToggle of 500, nor
  // does it take over numberRows:2. The options are empty again, and empty options write no
  // rendererOptions key here.
  l->SetLegendRenderer(jqplrEnhancedLegendRenderer);
  EXPECT_EQ(Text(l->GetJSon()), "{renderer:$.jqplot.EnhancedLegendRenderer,show:true}");
  EXPECT_EQ(l->GetLegendOptionsClass(), TIWZQJQPlotEnhancedLegendRendererOptions::StaticClass());
  // The renderer has no row of its own in the member table, so its way back to the default is
  // checked here.
  l->ResetCustomProps();
  EXPECT_EQ(l->GetLegendRenderer(), jqplrDefault);
}

TEST_F(PlotOptionsTest, CursorDragableAndHighlighterLiterals) {
  auto* c = Make<TIWZQJQPlotCursorOptions>();
  c->SetConstrainZoomTo(jqpcoctX);
  // The crosshair is the default style, so setting it explicitly still writes no style key.
  c->SetStyle(jqctCrosshair);
  EXPECT_EQ(Text(c->GetJSon()), R"({constrainZoomTo:"x"})");
  c->SetStyle(jqctPointer);
  // The text is split at its line breaks into the entries of one group, and a group becomes an
  // inner array. One group with two lines therefore gives [["xaxis","y2axis"]]; the final line
  // break adds no third entry.
  c->GetTooltipAxesGroups()->Add()->GetArray_()->SetText("xaxis\ny2axis\n");
  EXPECT_EQ(Text(c->GetJSon()), R"({constrainZoomTo:"x",style:"pointer",tooltipAxisGroups:[["xaxis","y2axis"]]})");
  auto* d = Make<TIWZQJQPlotDragableOptions>();
  // Enable leaves no trace in the literal of the dragging options. It takes effect one level up,
  // where the root literal uses it to decide whether dragable and isDragable are written.
  d->SetEnable(true);
  EXPECT_EQ(Text(d->GetJSon()), "{}");
  d->SetConstrainTo(jqpcoctX);
  EXPECT_EQ(Text(d->GetJSon()), R"({constrainTo:"x"})");
  d->SetConstrainTo(jqpcoctY);
  EXPECT_EQ(Text(d->GetJSon()), R"({constrainTo:"y"})");
  // None is the default, so setting it removes the key again; no constrainTo:"none" is written.
  d->SetConstrainTo(jqpcoctNone);
  EXPECT_EQ(Text(d->GetJSon()), "{}");
  d->ResetCustomProps();
  EXPECT_FALSE(d->GetEnable());
  // The highlighter: the marker only through the member-wise writer, always.
  ZQForceJavascriptDebug(false);
  auto* h = Make<TIWZQJQPlotHighlighterOptions>();
  EXPECT_EQ(Text(h->GetJSon()), "{}");
  // A new highlighter starts with its marker hidden, which differs from the marker's own default
  // and so shows up as show:false. GetJSon above leaves the marker out altogether.
  EXPECT_EQ(Text(h->GetJSonEx(false, false, nullptr, false)), "{markerRenderer:new $.jqplot.MarkerRenderer({show:false})}");
  h->SetShow(true);
  h->SetTooltipAxes(jqphotaY);
  // The reset turns Show off and puts the marker back to its own defaults, where Show is true, so
  // the marker's argument becomes {}. It does not touch TooltipAxes: the "y" set before is still
  // in the literal afterwards.
  h->ResetCustomProps();
  EXPECT_FALSE(h->GetShow());
  EXPECT_TRUE(h->GetMarkerRenderer()->GetShow());
  EXPECT_EQ(Text(h->GetJSonEx(false, false, nullptr, false)),
            R"({markerRenderer:new $.jqplot.MarkerRenderer({}),tooltipAxes:"y"})");
  // The jQuery name is read when the text is written, not when the object is made. The same
  // highlighter, written with $ just before, now answers with jQuery.
  ZQJQuery = "jQuery";
  EXPECT_THAT(Text(h->GetJSonEx(false, false, nullptr, false)), HasSubstr("new jQuery.jqplot.MarkerRenderer({})"));
}

TEST_F(PlotOptionsTest, GridAndTitleDefaultsAreNotWritten) {
  auto* g = Make<TIWZQJQPlotOptionsGrid>();
  // The three colours equal the grid's defaults. The comparison is by value, so a property that
  // was set but holds its default is still left out.
  g->SetBackground("#fffdf6");
  g->SetBorderColor("#999999");
  g->SetGridLineColor("#cccccc");
  EXPECT_EQ(Text(g->GetJSon()), "{}");
  // The shadow colour has an empty default, which makes even plain black a difference worth
  // writing.
  g->SetShadowColor("#000000");
  EXPECT_EQ(Text(g->GetJSon()), R"({shadowColor:"#000000"})");
}

TEST_F(PlotOptionsTest, ZoomProxyLinksTwoChartsWhileTheCursorIsShown) {
  ZQForceJavascriptDebug(false);
  auto* a = rtl::Create<TIWZQJQCustomPlot>(Form);
  a->SetName("A");
  auto* b = rtl::Create<TIWZQJQCustomPlot>(Form);
  b->SetName("B");
  TIWZQJQPlotCursorOptions* cursor = Options()->GetCursor();
  // With the cursor hidden the result is an empty string, not a guard around nothing, so a caller
  // can test it for emptiness.
  EXPECT_EQ(cursor->jsZoomProxy(a, b), "");
  cursor->SetShow(true);
  // The arguments are built from the names of the two charts, A and B. The guard tests neither of
  // them: it looks at the object of Chart1, whose cursor makes the call.
  EXPECT_EQ(cursor->jsZoomProxy(a, b), Guard("$.jqplot.Cursor.zoomProxy(AJQObj,BJQObj);"));
  // One missing chart on either side gives no script, because half a link would be a call with a
  // missing argument.
  EXPECT_EQ(cursor->jsZoomProxy(nullptr, b), "");
  EXPECT_EQ(cursor->jsZoomProxy(a, nullptr), "");
  Page();
  // ZoomProxy puts its script into the answer of a running callback, while jsZoomProxy only
  // returns the text. That is why the page and the callback are set up first.
  Callback(true);
  cursor->ZoomProxy(a, b);
  EXPECT_THAT(Answer(), HasSubstr("$.jqplot.Cursor.zoomProxy(AJQObj,BJQObj);"));
  cursor->SetShow(false);
  // The link made above must not appear a second time. This holds only because Answer starts
  // afresh after it has been read.
  cursor->ZoomProxy(a, b);
  EXPECT_THAT(Answer(), Not(HasSubstr("zoomProxy")));
}

// ---------------------------------------------------------------------------
// Canvas overlay
// ---------------------------------------------------------------------------

struct TOverlayCase {
  // Shown with a failure, as the cases share one loop and one expectation.
  const char* Name;
  // A plain function pointer, so the lambdas of the table can't capture anything. They get the
  // object after Show has been set to true.
  void (*Change)(TIWZQJQPlotCanvasOverlayOptions*);
  // The whole literal, compared exactly, including the show:true that the loop adds to the cases.
  const char* Literal;
};

TEST_F(PlotOptionsTest, OverlayLiterals) {
  // The first two cases differ by one getter call. GetObjects makes the container when first
  // asked, so reading it is enough to turn {show:true} into {objects:[],show:true}. Code that only
  // wants to look at the overlay changes its output in this way.
  const TOverlayCase cases[] = {
      {"shown, no container", [](TIWZQJQPlotCanvasOverlayOptions*) {}, "{show:true}"},
      {"an empty container is an empty array", [](TIWZQJQPlotCanvasOverlayOptions* o) { o->GetObjects(); },
       "{objects:[],show:true}"},
      {"a horizontal line at 10",
       [](TIWZQJQPlotCanvasOverlayOptions* o) {
         // The position is given as text but written as a bare number, y:10, because it goes into
         // the script as it is.
         o->GetObjects()->GetHorizontalLine()->SetY("10");
         // 6px is already the default offset, so the expected literal has y alone.
         o->GetObjects()->GetHorizontalLine()->SetXOffset("6px");
       },
       "{objects:[{horizontalLine:{y:10}}],show:true}"},
      {"a line with defaults only", [](TIWZQJQPlotCanvasOverlayOptions* o) { o->GetObjects()->GetLine(); },
       "{objects:[{line:{}}],show:true}"},
      {"the free line's points are integers",
       [](TIWZQJQPlotCanvasOverlayOptions* o) { o->GetObjects()->GetLine()->GetStart()->SetText("1\n5\n"); },
       "{objects:[{line:{start:[1,5]}}],show:true}"},
      {"elements in their fixed order",
       [](TIWZQJQPlotCanvasOverlayOptions* o) {
         // The elements are asked for out of order, the dashed vertical line first and the free
         // line third. The output still runs line, horizontal, vertical, dashed vertical. The
         // dashed horizontal line was not asked for and has no element, not even an empty one.
         TIWZQJQPlotCanvasOverlayObjects* objs = o->GetObjects();
         // Two lines of text become two integers, [4,2], without quotes.
         objs->GetDashedVerticalLine()->GetDashPattern()->SetText("4\n2\n");
         objs->GetVerticalLine()->SetX("3");
         objs->GetVerticalLine()->SetYAxis(jqpoyY2Axis);
         objs->GetLine()->SetLineCap(jqcololcButt);
         objs->GetHorizontalLine()->SetColor("#ff0000");
       },
       R"({objects:[{line:{lineCap:"butt"}},{horizontalLine:{color:"#ff0000"}},{verticalLine:{x:3,yaxis:"y2axis"}},{dashedVerticalLine:{dashPattern:[4,2]}}],show:true})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new object for each case is needed because the getters create parts as a side effect; a
    // shared one would carry the lines of earlier cases along.
    auto* o = Make<TIWZQJQPlotCanvasOverlayOptions>();
    o->SetShow(true);
    c.Change(o);
    EXPECT_EQ(Text(o->GetJSon()), c.Literal);
  }
}

// ---------------------------------------------------------------------------
// The root literal
// ---------------------------------------------------------------------------

TEST_F(PlotOptionsTest, ANewChartWritesNoneOfTheSwitchedParts) {
  // The values set below sit in parts whose switch is still off. They are kept in the objects but
  // stay out of the root literal until Show, or Enable for dragging, is set.
  TIWZQJQPlotOptions* o = Options();
  o->GetLegend()->SetLocation(jqpooS);
  o->GetCursor()->SetZoom(true);
  o->GetHighLighter()->SetSizeAdjust(7);
  o->GetDragable()->SetColor("#ff0000");
  o->GetCanvasOverlay()->GetObjects()->GetLine();
  // Asking for the axes makes at most an empty list, and an empty list writes no axes key.
  o->GetAxes();
  EXPECT_EQ(Text(o->GetJSon()), "{}");
  EXPECT_EQ(o->GetPluginVersion(), "1.0.8 r1250");
  // Each switched on: written with its plain writer.
  o->GetCursor()->SetShow(true);
  // The zoom set while the cursor was hidden appears now, together with the switch itself.
  EXPECT_EQ(Text(o->GetJSon()), "{cursor:{show:true,zoom:true}}");
  o->GetHighLighter()->SetShow(true);
  // Dragging is the one switch that shows up in two places: as dragable at the root and once more
  // inside seriesDefaults, together with isDragable:true.
  o->GetDragable()->SetEnable(true);
  o->GetCanvasOverlay()->SetShow(true);
  o->GetLegend()->SetShow(true);
  // Floating point members keep a decimal point even for whole numbers, so a size adjust of 7 is
  // written as 7. with nothing behind the point.
  EXPECT_EQ(Text(o->GetJSon()),
            R"({canvasOverlay:{objects:[{line:{}}],show:true},cursor:{show:true,zoom:true},dragable:{color:"#ff0000"},)"
            R"(highlighter:{show:true,sizeAdjust:7.},legend:{location:"s",show:true},)"
            R"(seriesDefaults:{dragable:{color:"#ff0000"},isDragable:true}})");
}

TEST_F(PlotOptionsTest, DraggingAndTrendLinesReachEverySeriesAsSet) {
  TIWZQJQPlotOptions* o = Options();
  // After this reset seriesDefaults writes rendererOptions:{} although no value is set in it.
  // Without the call the key is missing, as the previous test shows, so the literals below depend
  // on it.
  o->GetSeriesDefaults()->ResetCustomProps();
  // A new series has its trend line on and writes it out, with the marker hidden. The series
  // defaults write no trend line until theirs is switched on further down.
  o->GetSeries()->Add();
  // No dragging value differs from its default yet, so there is no dragable key at all;
  // isDragable:true alone carries the switch.
  o->GetDragable()->SetEnable(true);
  EXPECT_EQ(Text(o->GetJSon()),
            "{series:[{rendererOptions:{},trendline:{markerRenderer:{show:false},show:true}}],"
            "seriesDefaults:{isDragable:true,rendererOptions:{}}}");
  o->GetDragable()->SetConstrainTo(jqpcoctY);
  // Disabling hides the constraint set one line earlier but does not forget it. It returns in both
  // places once dragging is enabled again.
  o->GetDragable()->SetEnable(false);
  o->GetSeriesDefaults()->GetTrendline()->SetShow(true);
  // The series has to write show:false explicitly. jqPlot lays the options of a series over the
  // defaults, so a missing key would let the defaults' show:true through.
  o->GetSeries()->GetItem(0)->GetTrendline()->SetShow(false);
  EXPECT_EQ(Text(o->GetJSon()),
            "{series:[{rendererOptions:{},trendline:{show:false}}],"
            "seriesDefaults:{rendererOptions:{},trendline:{markerRenderer:{show:false},show:true}}}");
  o->GetDragable()->SetEnable(true);
  EXPECT_EQ(Text(o->GetJSon()),
            R"({dragable:{constrainTo:"y"},series:[{rendererOptions:{},trendline:{show:false}}],)"
            R"(seriesDefaults:{dragable:{constrainTo:"y"},isDragable:true,rendererOptions:{},)"
            R"(trendline:{markerRenderer:{show:false},show:true}}})");
}

TEST_F(PlotOptionsTest, SeriesColorsAreStoredOnlyWhenTheyDiffer) {
  TIWZQJQPlotOptions* o = Options();
  const rtl::TPropInfo* p = rtl::GetPropInfo(o, "SeriesColors");
  // An untouched list counts as equal to the default, so it would not be stored with the form.
  EXPECT_FALSE(o->StoreProperty(p));
  rtl::TStrings* colors = o->GetSeriesColors();
  // Swapping two entries leaves the same eleven colours in another order. That already counts as a
  // change, since the position decides which series gets which colour.
  colors->Exchange(0, 1);
  EXPECT_TRUE(o->StoreProperty(p));
  EXPECT_THAT(Text(o->GetJSon()), HasSubstr(R"(seriesColors:["#c5b47f","#4bb2c5","#eaa228")"));
  // Swapping back makes the list unstored again. The decision comes from comparing the contents,
  // not from a flag that remembers a change.
  colors->Exchange(0, 1);
  EXPECT_FALSE(o->StoreProperty(p));
  EXPECT_EQ(Text(o->GetJSon()), "{}");
}

TEST_F(PlotOptionsTest, AxesAreKeyedByTheirNameAndALaterItemWins) {
  TIWZQJQPlotOptions* o = Options();
  TIWZQJQPlotOptionsAxesItem* first = o->GetAxes()->Add();
  first->SetAxisType(jqpoxyYAxis);
  first->GetOptions()->SetMin(rtl::Variant(1));
  // A second item for the same axis. The later one replaces the entry as a whole and is not merged
  // with the first: min:1 is gone and yaxis holds max:9 alone.
  TIWZQJQPlotOptionsAxesItem* second = o->GetAxes()->Add();
  second->SetAxisType(jqpoxyYAxis);
  second->GetOptions()->SetMax(rtl::Variant(9));
  TIWZQJQPlotOptionsAxesItem* x = o->GetAxes()->Add();
  // Added last but written first, because x2axis sorts before yaxis. The order of the items
  // matters only between those of the same axis.
  x->SetAxisType(jqpoxyX2Axis);
  x->GetOptions()->SetAxesRender(jqparDateAxisRenderer);
  EXPECT_EQ(Text(o->GetJSon()), "{axes:{x2axis:{renderer:$.jqplot.DateAxisRenderer},yaxis:{max:9}}}");
  EXPECT_EQ(x->GetAxesList(), o->GetAxes());
}

TEST_F(PlotOptionsTest, SeriesAndDefaultsAreWrittenMemberWise) {
  TIWZQJQPlotOptions* o = Options();
  o->GetSeriesDefaults()->ResetCustomProps();
  // Renderers are written as bare references such as $.jqplot.BarRenderer, unlike the quoted title
  // text below. jqPlot needs the function itself, and a quoted name would just be a string.
  o->GetSeries()->Add()->SetRenderer(jqprBarRenderer);
  o->GetTitle()->SetText("Orders");
  o->GetAxesDefaults()->SetTickRenderer(jqptrCanvasAxisTickRenderer);
  EXPECT_EQ(Text(o->GetJSon()),
            "{axesDefaults:{tickRenderer:$.jqplot.CanvasAxisTickRenderer},"
            "series:[{renderer:$.jqplot.BarRenderer,rendererOptions:{},trendline:{markerRenderer:{show:false},show:true}}],"
            "seriesDefaults:{rendererOptions:{}},title:{text:\"Orders\"}}");
}

TEST_F(PlotOptionsTest, TheDataFunctionAndTheParser) {
  TIWZQJQPlotOptions* o = Options();
  // Fixed data is set first so that the next steps can show the handler taking over: once there is
  // a data event, GetJQPlotData answers "[]" instead of these points.
  Plot->SetJQPlotData("[[1,2]]");
  o->SetOnGetJQPlotData([](rtl::TObject*, ISuperObject&) {});
  EXPECT_TRUE(o->GetRemote());
  EXPECT_EQ(Plot->GetJQPlotData(), "[]");
  const std::string url = o->GetDataRendererUrl();
  EXPECT_EQ(url, Plot->GetDataUrl());
  // The regular expression has to match the whole URL, with exactly 32 upper-case hexadecimal
  // digits between ID and ActionGetData.
  ASSERT_THAT(url, ::testing::MatchesRegex("/IWZQJQ/ID[0-9A-F]{32}ActionGetData"));
  // The URL is quoted by the script writer, not by hand, so the expected text contains the same
  // escapes as the output.
  const std::string quoted = TZQScriptWriter().Str(url).Take();
  ZQForceJavascriptDebug(false);
  // The request is synchronous because the function returns ret right after it. With an
  // asynchronous call ret would still be null at that point.
  EXPECT_EQ(Text(o->GetJSon()),
            "{dataRenderer:function(plot, options) { var ret = null; $.ajax({ async: false, dataType:\"json\", url: " +
                quoted + ", success: function(data) {      ret = data;    } }); return ret; }}");
  // Debug mode changes just the line breaks of this function. Without it a break becomes one
  // space, so the five spaces in front of ret = data turn into six, and the three before the
  // closing brace into four.
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(o->GetJSon()->AsObject()->GetO("dataRenderer")->AsString(),
            "function(plot, options) {\r\nvar ret = null;\r\n$.ajax({\r\nasync: false,\r\ndataType:\"json\",\r\nurl: " +
                quoted + ",\r\nsuccess: function(data) {\r\n     ret = data;\r\n   }\r\n});\r\nreturn ret;\r\n}");
  ZQForceJavascriptDebug(false);
  // The parser replaces the data function.
  o->SetDataRendererType(jqpdrtJSON);
  EXPECT_EQ(Text(o->GetJSon()), "{dataRenderer:$.jqplot.ciParser}");
  // A function of the developer's is written as given.
  o->SetDataRendererType(jqpdrtDefault);
  // A script set by hand also goes before the generated function, again with the event still in
  // place.
  o->GetDataRenderer()->SetScript("function(plot, options){return [[1]];}");
  EXPECT_EQ(Text(o->GetJSon()), "{dataRenderer:function(plot, options){return [[1]];}}");
  // Without a data event there is no data function.
  o->SetOnGetJQPlotData(nullptr);
  EXPECT_FALSE(o->GetRemote());
  // Either kind of handler is enough to make the chart remote. The two are set and cleared in turn
  // to show that neither leaves the state behind.
  o->SetOnGetJQPlotDataEx([](rtl::TObject*, rtl::TStrings*) {});
  EXPECT_TRUE(o->GetRemote());
  o->SetOnGetJQPlotDataEx(nullptr);
  EXPECT_FALSE(o->GetRemote());
  // The URL outlives the handlers: it is the same after both were removed, so a page that already
  // holds it does not get out of step when a handler is changed.
  EXPECT_EQ(o->GetDataRendererUrl(), url) << "the URL is made once";
}

TEST_F(PlotOptionsTest, TheResetLeavesNoAxesSeriesOrSwitches) {
  TIWZQJQPlotOptions* o = Options();
  o->GetAxes()->Add();
  o->GetSeries()->Add();
  o->GetLegend()->SetShow(true);
  o->GetLegend()->SetLegendRenderer(jqplrEnhancedLegendRenderer);
  o->GetCursor()->SetShow(true);
  o->GetHighLighter()->SetShow(true);
  o->GetDragable()->SetEnable(true);
  o->GetCanvasOverlay()->SetShow(true);
  o->SetDataRendererType(jqpdrtJSON);
  o->GetAxesDefaults()->SetAxesRender(jqparLogAxisRenderer);
  // Both resets are called, and the expectations describe their combined result. They cover plain
  // members as well as the lists, switches and renderer choices set above.
  o->ResetProps();
  o->ResetCustomProps();
  EXPECT_EQ(o->GetAxes()->GetCount(), 0);
  EXPECT_EQ(o->GetSeries()->GetCount(), 0);
  EXPECT_EQ(o->GetDataRendererType(), jqpdrtDefault);
  EXPECT_EQ(o->GetLegend()->GetLegendRenderer(), jqplrDefault);
  // No legend, cursor, highlighter, dragging or overlay key is left, which shows that the switches
  // are off. The empty rendererOptions is what a reset leaves in the series defaults, not a
  // remaining value.
  EXPECT_EQ(Text(o->GetJSon()), "{seriesDefaults:{rendererOptions:{}}}");
}

TEST_F(PlotOptionsTest, TheOptionsAndEventsBelongToTheirChart) {
  EXPECT_EQ(Options()->GetJQPlot(), Plot);
  EXPECT_EQ(Plot->GetJQPlotEvents()->GetJQPlot(), Plot);
  // Without an owner there is no chart to find, and the answer is a null pointer, not an
  // exception. Callers of GetJQPlot have to expect that.
  auto* loose = static_cast<TIWZQJQPlotOptions*>(TIWZQJSon::CreateSingle(TIWZQJQPlotOptions::StaticClass(), nullptr, "X"));
  EXPECT_EQ(loose->GetJQPlot(), nullptr);
  // Nothing owns this object, so the test has to free it.
  loose->Free();
  // An owner that is not a chart is a different matter from no owner: the lookup is a checked cast
  // and throws.
  auto* foreign = static_cast<TIWZQJQPlotOptions*>(TIWZQJSon::CreateSingle(TIWZQJQPlotOptions::StaticClass(), Form, "X"));
  EXPECT_THROW(foreign->GetJQPlot(), rtl::EInvalidCast);
  foreign->Free();
}

// ---------------------------------------------------------------------------
// Global settings and events
// ---------------------------------------------------------------------------

TEST_F(PlotOptionsTest, TheSettingsScript) {
  ZQForceJavascriptDebug(false);
  TIWZQJQPlotConfig* c = Plot->GetJQPlotConfig();
  // The two locations are written even when no setting was changed. They stand at the end, behind
  // the settings that differ from their defaults.
  EXPECT_EQ(c->GetJavaScriptStr(),
            R"($.jqplot.config.srcLocation = "jqPlot\/";$.jqplot.config.pluginLocation = "jqPlot\/plugins\/";)");
  c->SetDashLength(5);
  c->SetCatchErrors(true);
  c->SetDefaultHeight(250);
  // The text holds both characters that need an escape. The quote becomes \" so that it does not
  // end the string, and </script> becomes <\/script> so that the browser does not end the script
  // element there. The <b> is left as it is.
  c->SetErrorMessage("Say \"no\" </script><b>");
  // Replaces the sixteen default colours with two. The list is then written in full, as an array
  // of quoted strings.
  c->GetDefaultColors()->SetText("#000000\n#ffffff\n");
  ZQForceJavascriptDebug(true);
  // The statements follow the order of the members in the Config table, not the order of the
  // setters: dashLength was set first but comes last among the changed values. In debug mode a
  // line break ends each statement.
  EXPECT_EQ(c->GetJavaScriptStr(),
            "$.jqplot.config.defaultHeight = 250;\r\n"
            "$.jqplot.config.errorMessage = \"Say \\\"no\\\" <\\/script><b>\";\r\n"
            "$.jqplot.config.catchErrors = true;\r\n"
            "$.jqplot.config.defaultColors = [\"#000000\",\"#ffffff\"];\r\n"
            "$.jqplot.config.dashLength = 5.;\r\n"
            "$.jqplot.config.srcLocation = \"jqPlot\\/\";\r\n"
            "$.jqplot.config.pluginLocation = \"jqPlot\\/plugins\\/\";\r\n");
  EXPECT_TRUE(c->IsStoredDefaultColors());
  // The negative colours were left alone, so changing one colour list does not mark the other as
  // changed.
  EXPECT_FALSE(c->IsStoredDefaultNegativeColors());
}

TEST_F(PlotOptionsTest, EventBindings) {
  ZQForceJavascriptDebug(false);
  TIWZQJQPlotEvents* e = Plot->GetJQPlotEvents();
  // Without handlers there is no binding code at all.
  EXPECT_EQ(e->GetRenderEventScript(), "");
  e->GetOnDataClick()->SetScript("function(ev, seriesIndex, pointIndex, data){a();}");
  e->GetOnDataUnhighlight()->SetScript("function(ev, seriesIndex, pointIndex, data){b();}");
  // One bind call per event that has a script, addressed to the chart's element. The event name is
  // the key from the Events table, such as jqplotDataClick, and the function is inserted unquoted.
  EXPECT_EQ(e->GetRenderEventScript(),
            R"($("#IWCHART1").bind("jqplotDataClick",function(ev, seriesIndex, pointIndex, data){a();});)"
            R"($("#IWCHART1").bind("jqplotDataUnhighlight",function(ev, seriesIndex, pointIndex, data){b();});)");
  EXPECT_FALSE(e->HasOnBeforeInit());
  // This script has no row in the Events table and is asked for through its own flag. The reset
  // below has to clear it separately from the bindings.
  e->GetOnBeforeInit()->SetScript("window.before = 1;");
  EXPECT_TRUE(e->HasOnBeforeInit());
  e->ResetCustomProps();
  EXPECT_EQ(e->GetRenderEventScript(), "");
  EXPECT_EQ(e->GetOnBeforeInit()->GetScript(), "");
}

// ---------------------------------------------------------------------------
// Themes
// ---------------------------------------------------------------------------

TEST_F(PlotOptionsTest, ThemeActions) {
  ZQForceJavascriptDebug(false);
  TIWZQJQPlotThemeEngine* t = Engine();
  EXPECT_EQ(t->jsActivateTheme("Ocean"), Guard(R"(IWCHART1JQObj.activateTheme("Ocean");)"));
  // An empty name falls back to the theme called Default, so the call still does something in the
  // page.
  EXPECT_EQ(t->jsActivateTheme(""), Guard(R"(IWCHART1JQObj.activateTheme("Default");)"));
  // The name is quoted and escaped by the method, so callers pass the plain name.
  EXPECT_EQ(t->jsActivateTheme("a\"b</script>"), Guard(R"(IWCHART1JQObj.activateTheme("a\"b<\/script>");)"));
  // The index -1 stands for no chosen theme and activates Default. Index 0 with an empty list,
  // checked next, is out of range and gives no script whatever.
  EXPECT_EQ(t->jsActivateTheme(-1), Guard(R"(IWCHART1JQObj.activateTheme("Default");)"));
  EXPECT_EQ(t->jsActivateTheme(0), "");
  t->GetThemes()->Add()->SetName("Ocean");
  // A theme without a name, needed for two cases below: its index is valid but activates Default,
  // and the start-up script leaves it out.
  t->GetThemes()->Add();
  EXPECT_EQ(t->jsActivateTheme(0), Guard(R"(IWCHART1JQObj.activateTheme("Ocean");)"));
  EXPECT_EQ(t->jsActivateTheme(1), Guard(R"(IWCHART1JQObj.activateTheme("Default");)")) << "a nameless theme";
  // With two themes the last valid index is 1, so an index equal to the count already gives no
  // script.
  EXPECT_EQ(t->jsActivateTheme(2), "");
  EXPECT_EQ(t->jsNewTheme(nullptr), Guard("IWCHART1JQObj.themeEngine.newTheme(null);"));
  // seriesStyles is written even when empty, so a theme with just a name still has two members.
  EXPECT_EQ(t->jsNewTheme(t->GetThemes()->GetItem(0)->GetJSon()),
            Guard("IWCHART1JQObj.themeEngine.newTheme({_name:\"Ocean\",seriesStyles:{}});"));
  // Here the argument is a piece of JavaScript and goes in as given, so the caller supplies the
  // quotes. That differs from jsActivateTheme, which adds them itself.
  EXPECT_EQ(t->jsRemoveTheme("'Ocean'"), Guard("IWCHART1JQObj.themeEngine.remove('Ocean');"));
  // An empty argument leaves the guard with an empty body, where jsActivateTheme with a bad index
  // gives an empty string.
  EXPECT_EQ(t->jsRemoveTheme(""), Guard(""));
  EXPECT_EQ(t->jsRenameTheme("'Ocean'", "'Sea'"), Guard("IWCHART1JQObj.themeEngine.rename('Ocean','Sea');"));
  EXPECT_EQ(t->jsRenameTheme("", "'Sea'"), Guard(""));
  EXPECT_EQ(t->jsRenameTheme("'Ocean'", ""), Guard(""));
  // The start-up part: named themes only, then the active one.
  EXPECT_EQ(t->GetStartScript(), Guard("IWCHART1JQObj.themeEngine.newTheme({_name:\"Ocean\",seriesStyles:{}});"));
  // The activation is added behind the creation of the themes. In the other order the page would
  // be told to activate a theme it does not know yet.
  t->SetActiveThemeIndex(0);
  EXPECT_EQ(t->GetStartScript(), Guard("IWCHART1JQObj.themeEngine.newTheme({_name:\"Ocean\",seriesStyles:{}});") +
                                     Guard(R"(IWCHART1JQObj.activateTheme("Ocean");)"));
  // The reset empties the list and also sets the index back to -1; an index left at 0 would point
  // to a theme that is gone.
  t->ResetCustomProps();
  EXPECT_EQ(t->GetThemes()->GetCount(), 0);
  EXPECT_EQ(t->GetActiveThemeIndex(), -1);
  EXPECT_EQ(t->GetStartScript(), "");
}

TEST_F(PlotOptionsTest, TheActiveThemeIsActivatedOnceDuringACallback) {
  ZQForceJavascriptDebug(false);
  TIWZQJQPlotThemeEngine* t = Engine();
  t->GetThemes()->Add()->SetName("Ocean");
  Page();
  Callback(true);
  t->SetActiveThemeIndex(0);
  // The same value again, within one callback: the answer must contain the call once.
  t->SetActiveThemeIndex(0);
  const std::string answer = Answer();
  EXPECT_EQ(Count(answer, R"(IWCHART1JQObj.activateTheme("Ocean");)"), 1) << answer;
  // The index has not changed since the answer was read, so the next answer has no theme script.
  t->SetActiveThemeIndex(0);
  EXPECT_THAT(Answer(), Not(HasSubstr("activateTheme")));
  Callback(false);
  // Outside a callback the value is still taken over, even though no answer is being built.
  t->SetActiveThemeIndex(-1);
  EXPECT_EQ(t->GetActiveThemeIndex(), -1);
}

TEST_F(PlotOptionsTest, TheActiveThemeIsOneItemOfTheAnswerWithItsLastValue) {
  ZQForceJavascriptDebug(false);
  TIWZQJQPlotThemeEngine* t = Engine();
  t->GetThemes()->Add()->SetName("Ocean");
  t->GetThemes()->Add();
  Page();
  // The script sits in a CDATA section, where its quotes and comparison signs need no XML escapes.
  // The full answer is compared, so a second execute item would fail the test.
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[";
  // The answer ends every script with ";".
  const std::string tail = ";]]></execute></response>";
  // The cases build on each other: they run on one engine, and the index left by one is where the
  // next starts. Setting -1 gives a script because the case before ended at 1; setting an
  // unchanged index would add nothing.
  struct TCase {
    const char* Name;
    // Set one after the other inside a single callback. For 1, 0, 1 only the final value counts,
    // and theme 1 has no name, hence "Default".
    std::vector<int> Indexes;
    std::string Answer;
  } cases[] = {
      {"a named theme", {0}, head + Guard(R"(IWCHART1JQObj.activateTheme("Ocean");)") + tail},
      {"changed twice: the last one", {1, 0, 1}, head + Guard(R"(IWCHART1JQObj.activateTheme("Default");)") + tail},
      {"back to none", {-1}, head + Guard(R"(IWCHART1JQObj.activateTheme("Default");)") + tail},
      {"beyond the list: nothing to activate", {5}, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(During([&] {
                // The last case uses 5 with two themes. The index is beyond the list, so the
                // response comes back without an execute item.
                for (int i : c.Indexes) t->SetActiveThemeIndex(i);
              }),
              c.Answer);
  }
}

TEST_F(PlotOptionsTest, ThemeLiteralsAndSeriesStyles) {
  TIWZQJQPlotOptionsTheme* theme = Engine()->GetThemes()->Add();
  theme->SetName("Ocean");
  // A new theme starts with the line style, so this getter works without choosing a kind of series
  // first.
  theme->GetLineSeriesStyles()->SetColor("#000080");
  theme->GetTarget()->SetBackgroundColor("#eeeeff");
  // The property is called BorderColor, but the key it writes for ticks is textColor, as the
  // literal below shows.
  theme->GetAxesStyles()->GetTicks()->SetBorderColor("#333333");
  TIWZQJQPlotOptionsThemeAxisStyle* y = theme->GetAxes()->Add();
  y->SetAxisType(jqpoxyYAxis);
  y->SetBorderWidth(1);
  // This entry has nothing set, and the expected literal has no series key for it.
  theme->GetSeries()->Add();
  EXPECT_EQ(Text(theme->GetJSon()),
            R"({_name:"Ocean",axes:{yaxis:{borderWidth:1.}},axesStyles:{ticks:{textColor:"#333333"}},)"
            R"(seriesStyles:{color:"#000080"},target:{backgroundColor:"#eeeeff"}})");
  // Another kind of series: a fresh style with its own defaults.
  theme->SetSerie(jqpotsPie);
  // The getters are bound to the current kind: once the theme is a pie, asking for the line style
  // throws instead of returning an object of the wrong class.
  EXPECT_THROW(theme->GetLineSeriesStyles(), rtl::EInvalidCast);
  // The colour set on the line style is not carried over; the pie style starts with its defaults
  // and so writes {}.
  EXPECT_EQ(Text(theme->GetPieSeriesStyles()->GetJSon()), "{}");
  theme->SetSerie(jqpotsBar);
  TIWZQJQPlotOptionsBarSeriesStyle* bar = theme->GetBarSeriesStyles();
  const rtl::TPropInfo* p = rtl::GetPropInfo(bar, "HighlightColors");
  EXPECT_EQ(bar->GetHighlightColors()->GetCount(), 8);
  EXPECT_FALSE(bar->StoreProperty(p));
  bar->GetHighlightColors()->Clear();
  // Sixteen times the colour that the default list holds eight times. Every entry equals a default
  // one, so it is the length alone that makes the list count as changed.
  for (int i = 0; i < 16; ++i) bar->GetHighlightColors()->Add("#81C9D6");
  EXPECT_TRUE(bar->StoreProperty(p));
  EXPECT_THAT(Text(theme->GetJSon()), HasSubstr("highlightColors:[\"#81C9D6\""));
  theme->SetSerie(jqpotsFunnel);
  // The funnel style comes with the full sixteen theme colours, unaffected by what was done to the
  // bar's lists.
  EXPECT_EQ(theme->GetFunnelSeriesStyles()->GetSeriesColors()->GetCount(), 16);
}

}  // namespace zqtest_plot
