// The chart option model of axes and series: every class's members (order,
// defaults, names and kinds of what is written), the renderer slots, the
// series writer, the arrays of arrays, moving a block and the form file.
#include "platform/classes/Streaming.h"
#include "tests/core/widgets/PlotTestSupport.h"

namespace zqtest_plot {

// Checks the text that chart option objects write for the browser against exact literals. Most
// tests make a fresh object, change it through its setters and compare the result of GetJSon or
// GetJSonEx, where values left at their defaults mostly do not appear. The two writers differ: for
// a series the plain one leaves out the renderer slot and the point labels, which the extended one
// writes. A renderer choice decides the class of the options object beside it and replaces that
// object when it changes, so the renderer has to be chosen before its options are fetched and
// filled. The last test sends an axis and a series through the form text and back by way of a
// small holder component.
class PlotChartsTest : public TPlotFixture {};

/// A component that publishes an axis and a series, for the form file.
class TPlotHolder : public rtl::TComponent {
  RTL_DECLARE_CLASS(TPlotHolder, rtl::TComponent)

 public:
  using rtl::TComponent::TComponent;
  // The slot is handed the holder and the property name, so the options object knows its place
  // under the component. The name is the same one that is published for the property below.
  TIWZQJQPlotOptionsAxesDefaults* GetAxis() { return FAxis.Get(this, "Axis"); }
  // Copies values into the object the holder already has instead of taking over the pointer. The
  // caller still owns what it passed in, and pointers taken earlier from GetAxis stay valid.
  void SetAxis(TIWZQJQPlotOptionsAxesDefaults* AValue) { GetAxis()->Assign(AValue); }
  TIWZQJQPlotOptionsSeriesDefaults* GetSeries() { return FSeries.Get(this, "Series"); }
  // Same rule as SetAxis: the values are copied and the holder's own series object stays in place.
  void SetSeries(TIWZQJQPlotOptionsSeriesDefaults* AValue) { GetSeries()->Assign(AValue); }

 private:
  // Both slots are reached through the getters alone, which supply the owner and the name on each
  // call.
  TZQOptionSlot<TIWZQJQPlotOptionsAxesDefaults> FAxis;
  TZQOptionSlot<TIWZQJQPlotOptionsSeriesDefaults> FSeries;
};
// Publishing the two properties is what brings them into the form text. Their names become the
// prefixes of the lines there, as in Axis.TickRenderer or Series.Trendline.MarkerRenderer.Show, so
// renaming one breaks the checks of the last test.
RTL_DEFINE_CLASS(TPlotHolder, "PlotChartsTest") {
  c.Prop("Axis", &TPlotHolder::GetAxis, &TPlotHolder::SetAxis);
  c.Prop("Series", &TPlotHolder::GetSeries, &TPlotHolder::SetSeries);
}

// ---------------------------------------------------------------------------
// The member tables
// ---------------------------------------------------------------------------

const char* const kFont = "\"Trebuchet MS\", Arial, Helvetica, sans-serif";

// Builds the table of expected members, one entry per option class: a label, the class, the
// members that form renderer slots, and the remaining rows. A row holds the published name, the
// written name, a kind letter and the default. Rows of kind 'E' add the ordinal of another value
// and its literal: YAxis defaults to yaxis, and ordinal 8 must give "y9axis", which fits counting
// from yaxis at 0.
std::vector<TClassCase> ClassCases() {
  // The rows follow the published order, so a new member goes in at its own place and not at the
  // end. MarkSize is 16 here but 4 for the canvas ticks; the axis literals below rely on 16 being
  // left out and 4 being written.
  std::vector<TRow> axisTick = {{"Mark", "mark", 'E', "outside", 2, "\"cross\""},
                                {"ShowMark", "showMark", 'B', "true"},
                                {"ShowGridline", "showGridline", 'B', "true"},
                                {"IsMinorTick", "isMinorTick", 'B', "false"},
                                {"Size", "size", 'I', "4"},
                                {"MarkSize", "markSize", 'I', "16"},
                                {"Show", "show", 'B', "true"},
                                {"ShowLabel", "showLabel", 'B', "true"},
                                {"Prefix", "prefix", 'S', ""},
                                {"FormatString", "formatString", 'S', ""},
                                {"FontFamily", "fontFamily", 'S', ""},
                                {"FontSize", "fontSize", 'S', ""},
                                {"TextColor", "textColor", 'C', ""},
                                {"EscapeHTML", "escapeHTML", 'B', "false"},
                                {"Formatter", "formatter", 'F', ""}};
  // Close to the list above but not interchangeable with it. FormatString comes before Prefix here
  // and after it there, the font members have real defaults such as 11pt instead of empty text,
  // and Angle and LabelPosition exist only in this one.
  std::vector<TRow> canvasTick = {{"Mark", "mark", 'E', "outside", 1, "\"inside\""},
                                  {"ShowMark", "showMark", 'B', "true"},
                                  {"ShowGridline", "showGridline", 'B', "true"},
                                  {"IsMinorTick", "isMinorTick", 'B', "false"},
                                  {"Angle", "angle", 'I', "0"},
                                  {"MarkSize", "markSize", 'I', "4"},
                                  {"Show", "show", 'B', "true"},
                                  {"ShowLabel", "showLabel", 'B', "true"},
                                  {"LabelPosition", "labelPosition", 'E', "auto", 3, "\"end\""},
                                  {"FormatString", "formatString", 'S', ""},
                                  {"Prefix", "prefix", 'S', ""},
                                  {"FontFamily", "fontFamily", 'S', kFont},
                                  {"FontSize", "fontSize", 'S', "11pt"},
                                  {"FontWeight", "fontWeight", 'S', "normal"},
                                  {"FontStretch", "fontStretch", 'D', "1"},
                                  {"TextColor", "textColor", 'C', "#666666"},
                                  {"EnableFontSupport", "enableFontSupport", 'B', "true"},
                                  {"Pt2Px", "pt2px", 'D', "0"},
                                  {"Formatter", "formatter", 'F', ""}};
  // Three rows shared by the bar, pie, donut, funnel and bubble renderers, which have them in the
  // middle of their member lists. The line renderer spells out its own rows because it has a
  // single HighlightColor in place of the list.
  std::vector<TRow> highlight = {{"HighlightMouseOver", "highlightMouseOver", 'B', "true"},
                                 {"HighlightMouseDown", "highlightMouseDown", 'B', "false"},
                                 {"HighlightColors", "highlightColors", 'A', ""}};
  // Strings row lists together in order, which lets the shared highlight rows sit between a
  // class's own rows. For the bars the inner call gives 15 + 3 rows and the outer one adds 2,
  // making 20 in published order.
  auto join = [](std::vector<TRow> a, const std::vector<TRow>& b) {
    // The first list is a copy, so appending to it leaves the caller's rows, and above all the
    // shared highlight rows, unchanged for the next use.
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Empty braces in third place mean a class without renderer slots; the date axis and Bezier
  // entries have no rows either. The kind letter matches the way a value is written, as the
  // literals further down show: an 'A' list gives quoted strings, ["1","2"] for ticks, an 'N' list
  // gives bare numbers, [30,60] for intervals, and 'J' text goes out as it stands. Written names
  // cannot be derived from the published ones by rule: Label_ becomes label, IsArc becomes isarc.
  return {
      {"AxesDefaults",
       &Cls<TIWZQJQPlotOptionsAxesDefaults>,
       {"TickRenderer", "TickOptions", "LabelRenderer", "LabelOptions", "AxesRender", "AxesRenderOptions"},
       {{"Show", "show", 'B', "false"},
        {"Min", "min", 'V', ""},
        {"Max", "max", 'V', ""},
        {"Pad", "pad", 'D', "1.2"},
        {"Ticks", "ticks", 'A', ""},
        {"NumberTicks", "numberTicks", 'I', "-1"},
        {"ShowTicks", "showTicks", 'B', "true"},
        {"ShowTickMarks", "showTickMarks", 'B', "true"},
        {"Label_", "label", 'S', ""},
        {"ShowLabel", "showLabel", 'B', "true"},
        {"PadMax", "padMax", 'D', "0"},
        {"PadMin", "padMin", 'D', "0"},
        {"TickInterval", "tickInterval", 'V', ""},
        {"ShowMinorTicks", "showMinorTicks", 'B', "true"},
        {"DrawMajorGridlines", "drawMajorGridlines", 'B', "true"},
        {"DrawMinorGridlines", "drawMinorGridlines", 'B', "false"},
        {"DrawMajorTickMarks", "drawMajorTickMarks", 'B', "true"},
        {"DrawMinorTickMarks", "drawMinorTickMarks", 'B', "true"},
        {"UseSeriesColor", "useSeriesColor", 'B', "false"},
        {"BorderWidth", "borderWidth", 'D', "0"},
        {"BorderColor", "borderColor", 'C', ""},
        {"ScaleToHiddenSeries", "scaleToHiddenSeries", 'B', "false"},
        {"SyncTicks", "syncTicks", 'B', "false"},
        {"TickSpacing", "tickSpacing", 'I', "75"}}},
      {"AxisTickRenderer", &Cls<TIWZQJQPlotAxisTickRendererOptions>, {}, axisTick},
      {"CanvasAxisTickRenderer", &Cls<TIWZQJQPlotCanvasAxisTickRendererOptions>, {}, canvasTick},
      {"AxisLabelRenderer",
       &Cls<TIWZQJQPlotAxisLabelRendererOptions>,
       {},
       {{"Show", "show", 'B', "true"}, {"Label_", "label", 'S', ""}, {"EscapeHTML", "escapeHTML", 'B', "false"}}},
      {"CanvasAxisLabelRenderer",
       &Cls<TIWZQJQPlotCanvasAxisLabelRendererOptions>,
       {},
       {{"Angle", "angle", 'I', "0"},
        {"Show", "show", 'B', "true"},
        {"ShowLabel", "showLabel", 'B', "true"},
        {"Label_", "label", 'S', ""},
        {"FontFamily", "fontFamily", 'S', kFont},
        {"FontSize", "fontSize", 'S', "11pt"},
        {"FontWeight", "fontWeight", 'S', "normal"},
        {"FontStretch", "fontStretch", 'D', "1"},
        {"TextColor", "textColor", 'C', "#666666"},
        {"EnableFontSupport", "enableFontSupport", 'B', "true"},
        {"Pt2Px", "pt2px", 'D', "0"}}},
      {"LinearAxisRenderer",
       &Cls<TIWZQJQPlotLinearAxisRendererOptions>,
       {},
       {{"ForceTickAt0", "forceTickAt0", 'B', "false"}, {"ForceTickAt100", "forceTickAt100", 'B', "false"}}},
      {"LogAxisRenderer", &Cls<TIWZQJQPlotLogAxisRendererOptions>, {}, {{"Base", "base", 'J', "10"}}},
      {"DateAxisRenderer", &Cls<TIWZQJQPlotDateAxisRendererOptions>, {}, {}},
      {"CategoryAxisRenderer",
       &Cls<TIWZQJQPlotCategoryAxisRendererOptions>,
       {"TickRenderer", "TickOptions"},
       {{"SortMergedLabels", "sortMergedLabels", 'B', "false"}}},
      {"MekkoAxisRenderer",
       &Cls<TIWZQJQPlotMekkoAxisRendererOptions>,
       {},
       {{"TickMode", "tickMode", 'E', "bar", 1, "\"even\""},
        {"BarLabels", "barLabels", 'A', ""},
        {"BarLabelOptions", "barLabelOptions", 'O', ""}}},
      {"TickOptions",
       &Cls<TIWZQJQPlotOptionsTickOptions>,
       {},
       {{"Mark", "mark", 'E', "outside", 1, "\"inside\""},
        {"ShowMark", "showMark", 'B', "true"},
        {"ShowGridline", "showGridline", 'B', "true"},
        {"MarkSize", "markSize", 'I', "4"},
        {"Show", "show", 'B', "true"},
        {"ShowLabel", "showLabel", 'B', "true"},
        {"FormatString", "formatString", 'S', ""}}},
      {"SeriesDefaults",
       &Cls<TIWZQJQPlotOptionsSeriesDefaults>,
       {"Renderer", "RendererOptions"},
       {{"Show", "show", 'B', "true"},
        {"XAxis", "xaxis", 'E', "xaxis", 1, "\"x2axis\""},
        {"YAxis", "yaxis", 'E', "yaxis", 8, "\"y9axis\""},
        {"Label_", "label", 'S', ""},
        {"Color", "color", 'C', ""},
        {"LineWidth", "lineWidth", 'D', "2.5"},
        {"Shadow", "shadow", 'B', "true"},
        {"ShadowAngle", "shadowAngle", 'D', "45"},
        {"ShadowOffset", "shadowOffset", 'D', "1.25"},
        {"ShadowDepth", "shadowDepth", 'D', "3"},
        {"ShadowAlpha", "shadowAlpha", 'D', "0.1"},
        {"ShowLine", "showLine", 'B', "true"},
        {"ShowMarker", "showMarker", 'B', "true"},
        {"Fill", "fill", 'B', "false"},
        {"FillAndStroke", "fillAndStroke", 'B', "false"},
        {"FillColor", "fillColor", 'C', ""},
        {"FillAlpha", "fillAlpha", 'S', ""},
        {"MarkerOptions", "markerOptions", 'O', ""},
        {"PointLabels", "pointLabels", 'O', ""},
        {"Trendline", "trendline", 'O', ""},
        {"NeighborThreshold", "neighborThreshold", 'D', "4"}}},
      {"MarkerRenderer",
       &Cls<TIWZQJQPlotMarkerRendererOptions>,
       {},
       {{"Show", "show", 'B', "true"},
        {"Style", "style", 'E', "filledDiamond", 1, "\"circle\""},
        {"LineWidth", "lineWidth", 'I', "2"},
        {"Size", "size", 'D', "9"},
        {"Color", "color", 'C', "#666666"},
        {"Shadow", "shadow", 'B', "true"},
        {"ShadowAngle", "shadowAngle", 'D', "45"},
        {"ShadowOffset", "shadowOffset", 'D', "1"},
        {"ShadowDepth", "shadowDepth", 'D', "3"},
        {"ShadowAlpha", "shadowAlpha", 'D', "0.07"},
        {"ShadowRenderer", "shadowRenderer", 'F', ""},
        {"ShapeRenderer", "shapeRenderer", 'F', ""}}},
      {"PointLabels",
       &Cls<TIWZQJQPlotPointLabelsOptions>,
       {},
       {{"Show", "show", 'B', "false"},
        {"Location", "location", 'E', "n", 5, "\"s\""},
        {"LabelsFromSeries", "labelsFromSeries", 'B', "false"},
        {"SeriesLabelIndex", "seriesLabelIndex", 'N', ""},
        {"Labels", "labels", 'A', ""},
        {"StackedValue", "stackedValue", 'B', "false"},
        {"YPadding", "ypadding", 'I', "6"},
        {"XPadding", "xpadding", 'I', "6"},
        {"EscapeHTML", "escapeHTML", 'B', "true"},
        {"EdgeTolerance", "edgeTolerance", 'I', "-5"},
        {"FormatString", "formatString", 'S', ""},
        {"HideZeros", "hideZeros", 'B', "false"},
        {"Formatter", "formatter", 'F', ""}}},
      {"Trendline",
       &Cls<TIWZQJQPlotTrendlineOptions>,
       {},
       {{"Show", "show", 'B', "true"},
        {"Color", "color", 'C', "#666666"},
        {"Label_", "label", 'S', ""},
        {"Type_", "type", 'E', "linear", 2, "\"exp\""},
        {"Shadow", "shadow", 'B', "true"},
        {"LineWidth", "lineWidth", 'D', "1.5"},
        {"ShadowAngle", "shadowAngle", 'D', "45"},
        {"ShadowOffset", "shadowOffset", 'D', "1"},
        {"ShadowDepth", "shadowDepth", 'D', "3"},
        {"ShadowAlpha", "shadowAlpha", 'D', "0.07"},
        {"MarkerRenderer", "markerRenderer", 'O', ""},
        {"RendererOptions", "rendererOptions", 'O', ""}}},
      {"ShapeRenderer",
       &Cls<TIWZQJQPlotShapeRendererOptions>,
       {},
       {{"LineJoin", "lineJoin", 'S', "miter"},
        {"LineCap", "lineCap", 'S', "round"},
        {"Fill", "fill", 'B', "false"},
        {"IsArc", "isarc", 'B', "false"},
        {"FillRect", "fillRect", 'B', "false"},
        {"StrokeRect", "strokeRect", 'B', "false"},
        {"ClearRect", "clearRect", 'B', "false"},
        {"StrokeStyle", "strokeStyle", 'C', "#999999"},
        {"FillStyle", "fillStyle", 'C', "#999999"}}},
      {"ShadowRenderer",
       &Cls<TIWZQJQPlotShadowRendererOptions>,
       {},
       {{"Angle", "angle", 'I', "45"},
        {"Offset", "offset", 'I', "1"},
        {"Alpha", "alpha", 'D', "0.07"},
        {"LineWidth", "lineWidth", 'D', "1.5"},
        {"LineJoin", "lineJoin", 'S', "miter"},
        {"LineCap", "lineCap", 'S', "round"},
        {"Fill", "fill", 'B', "false"},
        {"Depth", "depth", 'I', "3"},
        {"IsArc", "isarc", 'B', "false"}}},
      {"MarkerOptions",
       &Cls<TIWZQJQPlotOptionsMarkerOptions>,
       {},
       {{"Show", "show", 'B', "true"},
        {"Style", "style", 'S', ""},
        {"LineWidth", "lineWidth", 'I', "2"},
        {"Size", "size", 'I', "9"},
        {"Color", "color", 'C', "#666666"},
        {"Shadow", "shadow", 'B', "true"},
        {"ShadowAngle", "shadowAngle", 'D', "1"},
        {"ShadowOffset", "shadowOffset", 'D', "1"},
        {"ShadowDepth", "shadowDepth", 'D', "3"},
        {"ShadowAlpha", "shadowAlpha", 'D', "0.7"}}},
      {"LineRenderer", &Cls<TIWZQJQPlotLineRendererOptions>, {},
       {{"HighlightMouseOver", "highlightMouseOver", 'B', "true"},
        {"HighlightMouseDown", "highlightMouseDown", 'B', "false"},
        {"HighlightColor", "highlightColor", 'C', ""}}},
      {"BarRenderer",
       &Cls<TIWZQJQPlotBarRendererOptions>,
       {},
       join(join({{"BarPadding", "barPadding", 'I', "8"},
                  {"BarMargin", "barMargin", 'I', "10"},
                  {"BarDirection", "barDirection", 'E', "vertical", 1, "\"horizontal\""},
                  {"BarWidth", "barWidth", 'I', "0"},
                  {"ShadowOffset", "shadowOffset", 'D', "2"},
                  {"ShadowDepth", "shadowDepth", 'D', "5"},
                  {"ShadowAlpha", "shadowAlpha", 'D', "0.08"},
                  {"TooltipOffset", "tooltipOffset", 'I', "6"},
                  {"ShowTooltipGridPosition", "showTooltipGridPosition", 'B', "false"},
                  {"ShowTooltipUnitPosition", "showTooltipUnitPosition", 'B', "true"},
                  {"TooltipFormatString", "tooltipFormatString", 'S', "%.4P"},
                  {"UseAxesFormatters", "useAxesFormatters", 'B', "true"},
                  {"Waterfall", "waterfall", 'B', "false"},
                  {"Groups", "groups", 'I', "1"},
                  {"VaryBarColor", "varyBarColor", 'B', "false"}},
                 highlight),
            {{"TooltipAxesGroups", "tooltipAxesGroups", 'L', ""}, {"FillToZero", "fillToZero", 'B', "false"}})},
      {"PieRenderer",
       &Cls<TIWZQJQPlotPieRendererOptions>,
       {},
       join(join({{"Diameter", "diameter", 'D', "0"},
                  {"Padding", "padding", 'I', "20"},
                  {"SliceMargin", "sliceMargin", 'I', "0"},
                  {"Fill", "fill", 'B', "true"},
                  {"ShadowOffset", "shadowOffset", 'D', "2"},
                  {"ShadowDepth", "shadowDepth", 'D', "5"},
                  {"ShadowAlpha", "shadowAlpha", 'D', "0.07"}},
                 highlight),
            {{"DataLabels", "dataLabels", 'J', "percent"},
             {"ShowDataLabels", "showDataLabels", 'B', "false"},
             {"DataLabelFormatString", "dataLabelFormatString", 'S', ""},
             {"DataLabelThreshold", "dataLabelThreshold", 'I', "3"},
             {"DataLabelPositionFactor", "dataLabelPositionFactor", 'D', "0.52"},
             {"DataLabelNudge", "dataLabelNudge", 'I', "2"},
             {"DataLabelCenterOn", "dataLabelCenterOn", 'B', "true"},
             {"StartAngle", "startAngle", 'I', "0"},
             {"LineWidth", "lineWidth", 'I', "0"}})},
      {"DonutRenderer",
       &Cls<TIWZQJQPlotDonutRendererOptions>,
       {},
       join(join({{"Diameter", "diameter", 'D', "0"},
                  {"InnerDiameter", "innerDiameter", 'D', "0"},
                  {"Thickness", "thickness", 'D', "0"},
                  {"Padding", "padding", 'I', "20"},
                  {"SliceMargin", "sliceMargin", 'I', "0"},
                  {"RingMargin", "ringMargin", 'I', "0"},
                  {"Fill", "fill", 'B', "true"},
                  {"ShadowOffset", "shadowOffset", 'D', "2"},
                  {"ShadowAlpha", "shadowAlpha", 'D', "0.07"},
                  {"ShadowDepth", "shadowDepth", 'D', "5"}},
                 highlight),
            {{"DataLabels", "dataLabels", 'J', "percent"},
             {"ShowDataLabels", "showDataLabels", 'B', "false"},
             {"DataLabelFormatString", "dataLabelFormatString", 'S', ""},
             {"DataLabelThreshold", "dataLabelThreshold", 'I', "3"},
             {"DataLabelPositionFactor", "dataLabelPositionFactor", 'D', "0.4"},
             {"DataLabelNudge", "dataLabelNudge", 'I', "0"},
             {"StartAngle", "startAngle", 'I', "0"}})},
      {"FunnelRenderer",
       &Cls<TIWZQJQPlotFunnelRendererOptions>,
       {},
       join(join({{"Padding", "padding", 'J', "{top: 20, right: 20, bottom: 20, left: 20}"},
                  {"SectionMargin", "sectionMargin", 'I', "4"},
                  {"Fill", "fill", 'B', "true"},
                  {"ShadowOffset", "shadowOffset", 'D', "2"},
                  {"ShadowAlpha", "shadowAlpha", 'D', "0.07"},
                  {"ShadowDepth", "shadowDepth", 'D', "5"}},
                 highlight),
            {{"WidthRatio", "widthRatio", 'D', "0.2"},
             {"LineWidth", "lineWidth", 'I', "2"},
             {"DataLabels", "dataLabels", 'J', "percent"},
             {"ShowDataLabels", "showDataLabels", 'B', "true"},
             {"DataLabelFormatString", "dataLabelFormatString", 'S', ""},
             {"DataLabelThreshold", "dataLabelThreshold", 'I', "3"}})},
      {"BubbleRenderer",
       &Cls<TIWZQJQPlotBubbleRendererOptions>,
       {},
       join({{"VaryBubbleColors", "varyBubbleColors", 'B', "true"},
             {"AutoscaleBubbles", "autoscaleBubbles", 'B', "true"},
             {"AutoscaleMultiplier", "autoscaleMultiplier", 'D', "1"},
             {"AutoscalePointsFactor", "autoscalePointsFactor", 'D', "-0.07"},
             {"EscapeHtml", "escapeHtml", 'B', "true"}},
            join(highlight, {{"BubbleAlpha", "bubbleAlpha", 'D', "1"},
                             {"HighlightAlpha", "highlightAlpha", 'D', "0"},
                             {"BubbleGradients", "bubbleGradients", 'B', "false"},
                             {"ShowLabels", "showLabels", 'B', "true"}}))},
      {"BlockRenderer",
       &Cls<TIWZQJQPlotBlockRendererOptions>,
       {},
       {{"Css", "css", 'J', "{padding:\"2px\", border:\"1px solid #999\", textAlign:\"center\"}"},
        {"EscapeHtml", "escapeHtml", 'B', "false"},
        {"InsertBreaks", "insertBreaks", 'B', "true"},
        {"VaryBlockColors", "varyBlockColors", 'B', "false"}}},
      {"MeterGaugeRenderer",
       &Cls<TIWZQJQPlotMeterGaugeRendererOptions>,
       {},
       {{"Diameter", "diameter", 'D', "0"},
        {"Padding", "padding", 'J', "null"},
        {"ShadowOffset", "shadowOffset", 'D', "2"},
        {"ShadowAlpha", "shadowAlpha", 'D', "0.07"},
        {"ShadowDepth", "shadowDepth", 'D', "4"},
        {"Background", "background", 'C', "#efefef"},
        {"RingColor", "ringColor", 'C', "#bbc6d0"},
        {"TickColor", "tickColor", 'C', "#989898"},
        {"RingWidth", "ringWidth", 'I', "0"},
        {"Min", "min", 'I', "0"},
        {"Max", "max", 'I', "0"},
        {"Ticks", "ticks", 'N', ""},
        {"ShowTicks", "showTicks", 'B', "true"},
        {"ShowTickLabels", "showTickLabels", 'B', "true"},
        {"Label_", "label", 'S', ""},
        {"LabelHeightAdjust", "labelHeightAdjust", 'I', "0"},
        {"LabelPosition", "labelPosition", 'E', "inside", 1, "\"bottom\""},
        {"Intervals", "intervals", 'N', ""},
        {"IntervalColors", "intervalColors", 'A', ""},
        {"IntervalInnerRadius", "intervalInnerRadius", 'D', "0"},
        {"IntervalOuterRadius", "intervalOuterRadius", 'D', "0"},
        {"TickSpacing", "tickSpacing", 'I', "30"},
        {"HubRadius", "hubRadius", 'I', "0"},
        {"TickPadding", "tickPadding", 'J', "null"},
        {"NeedleThickness", "needleThickness", 'I', "0"},
        {"NeedlePad", "needlePad", 'I', "6"},
        {"PegNeedle", "pegNeedle", 'B', "true"}}},
      {"OHLCRenderer",
       &Cls<TIWZQJQPlotOHLCRendererOptions>,
       {},
       {{"CandleStick", "candleStick", 'B', "false"},
        {"TickLength", "tickLength", 'I', "0"},
        {"BodyWidth", "bodyWidth", 'I', "0"},
        {"OpenColor", "openColor", 'C', ""},
        {"CloseColor", "closeColor", 'C', ""},
        {"WickColor", "wickColor", 'C', ""},
        {"FillUpBody", "fillUpBody", 'B', "false"},
        {"FillDownBody", "fillDownBody", 'B', "true"},
        {"UpBodyColor", "upBodyColor", 'C', ""},
        {"DownBodyColor", "downBodyColor", 'C', ""},
        {"Hlc", "hlc", 'B', "false"},
        {"LineWidth", "lineWidth", 'D', "1.5"}}},
      {"MekkoRenderer",
       &Cls<TIWZQJQPlotMekkoRendererOptions>,
       {},
       {{"BorderColor", "borderColor", 'C', ""}, {"ShowBorders", "showBorders", 'B', "true"}}},
      {"BezierCurveRenderer", &Cls<TIWZQJQPlotBezierCurveRendererOptions>, {}, {}},
      {"SimpleArrArray", &Cls<TIWZQJSonSimpleArrArray>, {}, {{"Array_", "array", 'A', ""}}},
  };
}

// Hands the whole table to the shared checker together with the fixture's chart. Adding, renaming
// or moving a published member, or changing its default, calls for the same change in its row of
// ClassCases.
TEST_F(PlotChartsTest, EveryClassHasItsMembersInOrderWithTheirDefaultsNamesAndKinds) {
  CheckClassCases(Plot, ClassCases());
}

// A function member depends on its script: with no script it is left out altogether, not written
// as an empty function. The checks look for the head and the body separately, so the layout
// between them is left open.
TEST_F(PlotChartsTest, FunctionsAreWrittenOnlyWithAScript) {
  auto* tick = Make<TIWZQJQPlotAxisTickRendererOptions>();
  auto* marker = Make<TIWZQJQPlotMarkerRendererOptions>();
  auto* labels = Make<TIWZQJQPlotPointLabelsOptions>();
  // These three run before any script is set and show that objects with function members start out
  // as empty literals.
  EXPECT_EQ(Text(tick->GetJSon()), "{}");
  EXPECT_EQ(Text(marker->GetJSon()), "{}");
  EXPECT_EQ(Text(labels->GetJSon()), "{}");
  // The script brings its own function head with the parameter list. The checks below expect that
  // head straight after the member name and the body statement behind it.
  tick->GetFormatter()->SetScript("function(val){return String(val);}");
  marker->GetShapeRenderer()->SetScript("function(){return 1;}");
  labels->GetFormatter()->SetScript("function(){return 2;}");
  EXPECT_THAT(Text(tick->GetJSon()), HasSubstr("formatter:function("));
  EXPECT_THAT(Text(tick->GetJSon()), HasSubstr("return String(val);"));
  EXPECT_THAT(Text(marker->GetJSon()), HasSubstr("shapeRenderer:function("));
  // One of the marker's two function members has a script by now. The other must stay out, so each
  // is judged by its own script and not by whether the object has been changed.
  EXPECT_THAT(Text(marker->GetJSon()), Not(HasSubstr("shadowRenderer")));
  EXPECT_THAT(Text(labels->GetJSon()), HasSubstr("formatter:function("));
}

// Each value set here differs from the default of its member, so a setter that did nothing would
// fail the read that follows.
TEST_F(PlotChartsTest, EnumerationAccessorsForwardToTheMembers) {
  auto* axis = Make<TIWZQJQPlotCanvasAxisTickRendererOptions>();
  axis->SetMark(jqpotomCross);
  axis->SetLabelPosition(jqplpMiddle);
  EXPECT_EQ(axis->GetMark(), jqpotomCross);
  EXPECT_EQ(axis->GetLabelPosition(), jqplpMiddle);
  auto* mekko = Make<TIWZQJQPlotMekkoAxisRendererOptions>();
  mekko->SetTickMode(jqpmartmEven);
  EXPECT_EQ(mekko->GetTickMode(), jqpmartmEven);
  auto* series = Make<TIWZQJQPlotOptionsSeriesDefaults>();
  series->SetXAxis(jqpoxX2Axis);
  series->SetYAxis(jqpoyY3Axis);
  // The nested objects are fetched anew for the checks below, which therefore also require the
  // getter to return the same object each time.
  series->GetMarkerOptions()->SetStyle(jqpmosX);
  series->GetPointLabels()->SetLocation(jqpooNE);
  series->GetTrendline()->SetType(jqptlotExponential);
  EXPECT_EQ(series->GetXAxis(), jqpoxX2Axis);
  EXPECT_EQ(series->GetYAxis(), jqpoyY3Axis);
  EXPECT_EQ(series->GetMarkerOptions()->GetStyle(), jqpmosX);
  EXPECT_EQ(series->GetPointLabels()->GetLocation(), jqpooNE);
  EXPECT_EQ(series->GetTrendline()->GetType(), jqptlotExponential);
  // The bar renderer has to be chosen first. A new series has line options, and the typed reader
  // raises EInvalidCast when the options belong to another renderer.
  series->SetRenderer(jqprBarRenderer);
  series->GetBarRendererOptions()->SetBarDirection(jqpodHorizontal);
  EXPECT_EQ(series->GetBarRendererOptions()->GetBarDirection(), jqpodHorizontal);
  // This switch discards the bar options, which is why the bar direction is read back before it.
  series->SetRenderer(jqprMeterGaugeRenderer);
  series->GetMeterGaugeRendererOptions()->SetLabelPosition(jqpmgrlpBottom);
  EXPECT_EQ(series->GetMeterGaugeRendererOptions()->GetLabelPosition(), jqpmgrlpBottom);
  // The form text stores enumeration values by identifier, as in "Axis.TickRenderer =
  // jqptrCanvasAxisTickRenderer" in the last test. Renaming an identifier would therefore change
  // what saved forms contain.
  EXPECT_EQ(rtl::GetEnumName(rtl::TypeInfoOf<TIWZQJQPlotOptionsYAxes>(), jqpoyY3Axis), "jqpoyY3Axis");
}

// ---------------------------------------------------------------------------
// Axes
// ---------------------------------------------------------------------------

// The goldens list the members of every object in name order (see Text).
struct TLiteralCase {
  // Shown through SCOPED_TRACE when a case fails, since all cases share the same two checks.
  const char* Name;
  // A plain function pointer, so the lambdas in the table cannot capture anything. Whatever a case
  // needs it must set on the axis it is given.
  void (*Change)(TIWZQJQPlotOptionsAxesDefaults*);
  // The complete expected text, not a part of it. A member that appears without being expected
  // fails the case just as a missing one does.
  const char* Literal;
};

// Runs each case on an axis of its own and expects the same text from both writers. An axis
// differs from a series in this: its plain writer covers the renderer slots too, and options left
// entirely at their defaults are not written as an empty object.
TEST_F(PlotChartsTest, AxisLiterals) {
  const TLiteralCase cases[] = {
      {"defaults write none of the renderers", [](TIWZQJQPlotOptionsAxesDefaults*) {}, "{}"},
      {"force a tick at 0 on the linear renderer",
       [](TIWZQJQPlotOptionsAxesDefaults* a) {
         // The linear renderer is the default, so the cast fits without choosing one. For the same
         // reason the literal has rendererOptions but no renderer member beside it.
         static_cast<TIWZQJQPlotLinearAxisRendererOptions*>(a->GetAxesRenderOptions())->SetForceTickAt0(true);
       },
       "{rendererOptions:{forceTickAt0:true}}"},
      {"date renderer without options",
       [](TIWZQJQPlotOptionsAxesDefaults* a) { a->SetAxesRender(jqparDateAxisRenderer); },
       "{renderer:$.jqplot.DateAxisRenderer}"},
      {"log renderer with its base",
       [](TIWZQJQPlotOptionsAxesDefaults* a) {
         // Has to come before the cast in the next line. Choosing the log renderer puts an object
         // of its own class into the slot, and the static cast does not check what it finds there.
         a->SetAxesRender(jqparLogAxisRenderer);
         // The base is raw text, so "2" is written as the number 2 without quotes. The default is
         // 10, and leaving it at that would keep rendererOptions out.
         static_cast<TIWZQJQPlotLogAxisRendererOptions*>(a->GetAxesRenderOptions())->SetBase("2");
       },
       "{renderer:$.jqplot.LogAxisRenderer,rendererOptions:{base:2}}"},
      {"canvas ticks at -30 degrees",
       [](TIWZQJQPlotOptionsAxesDefaults* a) {
         // Without this choice the canvas reader in the next line would raise, because a new axis
         // has plain tick options.
         a->SetTickRenderer(jqptrCanvasAxisTickRenderer);
         a->GetTickCanvasAxisOptions()->SetAngle(-30);
       },
       "{tickOptions:{angle:-30},tickRenderer:$.jqplot.CanvasAxisTickRenderer}"},
      {"canvas label",
       [](TIWZQJQPlotOptionsAxesDefaults* a) {
         // This is the label of the axis itself, not the Label_ of the canvas label options. The
         // options keep their defaults, so the literal names the label renderer but has no
         // labelOptions.
         a->SetLabel_("Revenue");
         a->SetLabelRenderer(jqplrCanvasAxisLabelRenderer);
       },
       "{label:\"Revenue\",labelRenderer:$.jqplot.CanvasAxisLabelRenderer}"},
      {"default tick mark size 16 is not written",
       [](TIWZQJQPlotOptionsAxesDefaults* a) { a->GetTickAxisOptions()->SetMarkSize(16); }, "{}"},
      {"tick mark size 4 is", [](TIWZQJQPlotOptionsAxesDefaults* a) { a->GetTickAxisOptions()->SetMarkSize(4); },
       "{tickOptions:{markSize:4}}"},
      {"ticks as strings", [](TIWZQJQPlotOptionsAxesDefaults* a) { a->GetTicks()->SetText("1\n2\n"); },
       R"({ticks:["1","2"]})"},
      {"pad, number of ticks and spacing at their defaults",
       [](TIWZQJQPlotOptionsAxesDefaults* a) {
         // The defaults are set explicitly here. Leaving a member out depends on its present
         // value, not on whether its setter was ever called, and the fraction 1.2 must be
         // recognised as equal to its default.
         a->SetPad(1.2);
         a->SetNumberTicks(-1);
         a->SetTickSpacing(75);
       },
       "{}"},
      {"pad 1.5", [](TIWZQJQPlotOptionsAxesDefaults* a) { a->SetPad(1.5); }, "{pad:1.5}"},
      {"min, max and interval empty",
       [](TIWZQJQPlotOptionsAxesDefaults* a) {
         // An empty string in a variant counts as no value and is left out, the same as a variant
         // that was never set.
         a->SetMin(rtl::Variant(std::string()));
         a->SetTickInterval(rtl::Variant(std::string()));
       },
       "{}"},
      {"min a number, max and interval text",
       [](TIWZQJQPlotOptionsAxesDefaults* a) {
         // A numeric 0 is a real value and is written as min:0, unlike the empty string of the
         // case before. Numbers go out bare and text goes out quoted, so the date stays a string.
         a->SetMin(rtl::Variant(0));
         a->SetMax(rtl::Variant(std::string("2026-12-31")));
         a->SetTickInterval(rtl::Variant(std::string("1 month")));
       },
       R"({max:"2026-12-31",min:0,tickInterval:"1 month"})"},
      {"the category renderer through the axis writes only its own members",
       [](TIWZQJQPlotOptionsAxesDefaults* a) {
         a->SetAxesRender(jqparCategoryAxisRenderer);
         auto* c = static_cast<TIWZQJQPlotCategoryAxisRendererOptions*>(a->GetAxesRenderOptions());
         c->SetSortMergedLabels(true);
         // The category renderer has a tick slot of its own, and this choice does not show up in
         // the axis text: neither writer of the axis passes it on. The next test writes the
         // category options directly to show where it does appear.
         c->SetTickRenderer(jqptrCanvasAxisTickRenderer);
       },
       "{renderer:$.jqplot.CategoryAxisRenderer,rendererOptions:{sortMergedLabels:true}}"},
  };
  // The two checks sit in one loop body, so a new case in the table is automatically held to both
  // writers.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new axis for each case keeps one case's changes out of the next.
    auto* a = Make<TIWZQJQPlotOptionsAxesDefaults>();
    c.Change(a);
    EXPECT_EQ(Text(a->GetJSon()), c.Literal);
    EXPECT_EQ(Text(a->GetJSonEx(false, false, nullptr, false)), c.Literal);
  }
}

// Written on its own, this class separates the two writers: the plain one leaves the tick slot
// out, the extended one includes it. A caller that needs the tick settings has to use the extended
// form.
TEST_F(PlotChartsTest, TheCategoryRendererWritesItsTickSlotMemberWise) {
  auto* c = Make<TIWZQJQPlotCategoryAxisRendererOptions>();
  EXPECT_EQ(Text(c->GetJSon()), "{}");
  // With nothing changed the tick options still appear as an empty object, while tickRenderer is
  // missing because it has its default.
  EXPECT_EQ(Text(c->GetJSonEx(false, false, nullptr, false)), "{tickOptions:{}}");
  c->SetSortMergedLabels(true);
  c->SetTickRenderer(jqptrCanvasAxisTickRenderer);
  // The cast depends on the canvas renderer having been chosen in the line above; with the default
  // renderer the slot holds an object of another class.
  static_cast<TIWZQJQPlotCanvasAxisTickRendererOptions*>(c->GetTickOptions())->SetAngle(45);
  // The plain text shows the sort flag alone, although the tick renderer and its angle of 45 are
  // set by now.
  EXPECT_EQ(Text(c->GetJSon()), "{sortMergedLabels:true}");
  EXPECT_EQ(Text(c->GetJSonEx(false, false, nullptr, false)),
            "{sortMergedLabels:true,tickOptions:{angle:45},tickRenderer:$.jqplot.CanvasAxisTickRenderer}");
  // The class reported for the slot follows the renderer choice; nobody has set it directly.
  EXPECT_EQ(c->GetTickOptionsClass(), TIWZQJQPlotCanvasAxisTickRendererOptions::StaticClass());
}

// Follows one slot through its life: choosing the same renderer leaves the object alone, a change
// of renderer replaces it, and a reset goes back to the defaults. Code that holds a pointer to
// slot options must fetch it again after a change of renderer.
TEST_F(PlotChartsTest, ChangingARendererDropsItsOptionsAndChoosingItAgainKeepsThem) {
  auto* a = Make<TIWZQJQPlotOptionsAxesDefaults>();
  // The 4 serves as a marker for what follows. It differs from the default of 16, so reading 16
  // later proves that a new object has taken over.
  a->GetTickAxisOptions()->SetMarkSize(4);
  TIWZQJQPlotTickRendersBase* before = a->GetTickOptions();
  // This renderer is already in place, so the call must change nothing. Both the pointer and the
  // size of 4 are checked, because a fresh object with copied values would also break code that
  // holds the pointer.
  a->SetTickRenderer(jqptrAxisTickRenderer);
  EXPECT_EQ(a->GetTickOptions(), before);
  EXPECT_EQ(a->GetTickAxisOptions()->GetMarkSize(), 4);
  // Two changes, there and back. The plain tick options return as a new object with a mark size of
  // 16, not as the one with 4. The pointer taken earlier must not be used from here on.
  a->SetTickRenderer(jqptrCanvasAxisTickRenderer);
  a->SetTickRenderer(jqptrAxisTickRenderer);
  EXPECT_EQ(a->GetTickAxisOptions()->GetMarkSize(), 16);
  EXPECT_EQ(Text(a->GetJSon()), "{}");
  // The replacement must carry the same property name and owner as the first object, since it
  // takes over that object's place in the axis.
  EXPECT_EQ(a->GetTickOptions()->GetPropName(), "TickOptions");
  EXPECT_EQ(a->GetTickOptions()->GetOwner(), a);
  // Copying values keeps the object; replacing the class makes a fresh one.
  auto* other = Make<TIWZQJQPlotAxisTickRendererOptions>();
  // The Size of 9 differs from the default of 4, so it shows first that the copy arrived and then
  // that it was lost again.
  other->SetSize(9);
  a->SetTickOptions(other);
  EXPECT_EQ(a->GetTickAxisOptions()->GetSize(), 9);
  // The class given is the one already in use, and the object is still replaced: Size drops from 9
  // to 4. This is the opposite of SetTickRenderer, which leaves the object alone when the choice
  // stays the same.
  a->SetTickOptionsClass(TIWZQJQPlotAxisTickRendererOptions::StaticClass());
  EXPECT_EQ(a->GetTickAxisOptions()->GetSize(), 4);
  // The reset chooses the default renderers again.
  a->SetAxesRender(jqparDateAxisRenderer);
  // The slots are moved off their defaults first, as otherwise the checks after the reset would
  // pass without it doing anything.
  a->SetLabelRenderer(jqplrCanvasAxisLabelRenderer);
  a->ResetCustomProps();
  EXPECT_EQ(a->GetAxesRender(), jqparLinearAxisRenderer);
  EXPECT_EQ(a->GetLabelRenderer(), jqplrAxisLabelRenderer);
  // The reset must bring back the options class along with the renderer value. A linear renderer
  // next to date options would break the casts used elsewhere.
  EXPECT_EQ(a->GetAxesRendersOptionsClass(), TIWZQJQPlotLinearAxisRendererOptions::StaticClass());
}

// The typed readers check the class of the options object and raise when it does not match; they
// do not return null and do not change the renderer. A caller has to know which renderer is chosen
// before it asks.
TEST_F(PlotChartsTest, TypedReadersRaiseForAnotherRenderer) {
  auto* a = Make<TIWZQJQPlotOptionsAxesDefaults>();
  EXPECT_THROW(a->GetTickCanvasAxisOptions(), rtl::EInvalidCast);
  EXPECT_THROW(a->GetLabelCanvasAxisOptions(), rtl::EInvalidCast);
  EXPECT_NE(a->GetLabelAxisOptions(), nullptr);
  // After the switch the roles are reversed, and the plain reader is now the one that must raise.
  a->SetTickRenderer(jqptrCanvasAxisTickRenderer);
  EXPECT_THROW(a->GetTickAxisOptions(), rtl::EInvalidCast);
  auto* s = Make<TIWZQJQPlotOptionsSeriesDefaults>();
  EXPECT_THROW(s->GetPieRendererOptions(), rtl::EInvalidCast);
  // Works without choosing a renderer because a new series has line options.
  EXPECT_NE(s->GetLineRendererOptions(), nullptr);
  s->SetRenderer(jqprPieRenderer);
  EXPECT_NE(s->GetPieRendererOptions(), nullptr);
  EXPECT_THROW(s->GetBarRendererOptions(), rtl::EInvalidCast);
}

// ---------------------------------------------------------------------------
// Series
// ---------------------------------------------------------------------------

struct TSeriesCase {
  const char* Name;
  // Works like its counterpart in the axis table: no captures, and all the setting up is done on
  // the series passed in.
  void (*Change)(TIWZQJQPlotOptionsSeriesDefaults*);
  // Compared with the extended writer alone, because the plain one leaves out most of what these
  // cases are about.
  const char* Literal;
};

// Two habits of the series writer show in the literals. It writes rendererOptions even when empty,
// so each literal here has that member, and a new series also writes its trend line. Most cases
// therefore begin with a reset, which takes the trend line out.
TEST_F(PlotChartsTest, SeriesLiterals) {
  const TSeriesCase cases[] = {
      {"a new series", [](TIWZQJQPlotOptionsSeriesDefaults*) {},
       "{rendererOptions:{},trendline:{markerRenderer:{show:false},show:true}}"},
      {"after the reset", [](TIWZQJQPlotOptionsSeriesDefaults* s) { s->ResetCustomProps(); }, "{rendererOptions:{}}"},
      {"bars 30 wide",
       [](TIWZQJQPlotOptionsSeriesDefaults* s) {
         // Without the reset the literal would also contain the trend line of a new series, as in
         // the first case. Most of the cases below start with it for the same reason.
         s->ResetCustomProps();
         s->SetRenderer(jqprBarRenderer);
         s->GetBarRendererOptions()->SetBarWidth(30);
       },
       "{renderer:$.jqplot.BarRenderer,rendererOptions:{barWidth:30}}"},
      {"bars, then a pie and back: the width is gone",
       [](TIWZQJQPlotOptionsSeriesDefaults* s) {
         s->ResetCustomProps();
         s->SetRenderer(jqprBarRenderer);
         // This width belongs to the bar options in place at the moment. The switch to the pie
         // drops them, and the second bar renderer starts with a width of 0, which is not written.
         s->GetBarRendererOptions()->SetBarWidth(30);
         s->SetRenderer(jqprPieRenderer);
         s->SetRenderer(jqprBarRenderer);
       },
       "{renderer:$.jqplot.BarRenderer,rendererOptions:{}}"},
      {"line options without a renderer",
       [](TIWZQJQPlotOptionsSeriesDefaults* s) {
         s->ResetCustomProps();
         // The line renderer is the default and goes unnamed, yet its options are written. The
         // flag is true by default, so false has to appear.
         s->GetLineRendererOptions()->SetHighlightMouseOver(false);
       },
       "{rendererOptions:{highlightMouseOver:false}}"},
      {"point labels shown to the south",
       [](TIWZQJQPlotOptionsSeriesDefaults* s) {
         s->ResetCustomProps();
         // Showing the labels brings the whole pointLabels object into the text. The flag is false
         // by default, so show:true is written with it.
         s->GetPointLabels()->SetShow(true);
         s->GetPointLabels()->SetLocation(jqpooS);
       },
       R"({pointLabels:{location:"s",show:true},rendererOptions:{}})"},
      {"point labels hidden whatever else changed",
       [](TIWZQJQPlotOptionsSeriesDefaults* s) {
         s->ResetCustomProps();
         // Both values differ from their defaults, n and -5, and still nothing appears. Hidden
         // point labels are left out as a whole, whatever their other members hold.
         s->GetPointLabels()->SetLocation(jqpooS);
         s->GetPointLabels()->SetEdgeTolerance(0);
       },
       "{rendererOptions:{}}"},
      {"edge tolerance 0",
       [](TIWZQJQPlotOptionsSeriesDefaults* s) {
         s->ResetCustomProps();
         s->GetPointLabels()->SetShow(true);
         // Sets the default of -5 first and then 0. The last value counts, and 0 is written as a
         // real value instead of being taken for an unset one.
         s->GetPointLabels()->SetEdgeTolerance(-5);
         s->GetPointLabels()->SetEdgeTolerance(0);
       },
       "{pointLabels:{edgeTolerance:0,show:true},rendererOptions:{}}"},
      {"second y axis and circle markers",
       [](TIWZQJQPlotOptionsSeriesDefaults* s) {
         s->ResetCustomProps();
         // The axis is written by its name in the chart library, "y2axis", and not by the
         // identifier of the enumeration.
         s->SetYAxis(jqpoyY2Axis);
         s->GetMarkerOptions()->SetStyle(jqpmosCircle);
       },
       R"({markerOptions:{style:"circle"},rendererOptions:{},yaxis:"y2axis"})"},
      {"first y axis is the default",
       [](TIWZQJQPlotOptionsSeriesDefaults* s) {
         s->ResetCustomProps();
         // Choosing the default axis explicitly leaves no trace in the text.
         s->SetYAxis(jqpoyYAxis);
       },
       "{rendererOptions:{}}"},
      {"trend line with its own values",
       [](TIWZQJQPlotOptionsSeriesDefaults* s) {
         // No reset here, because the case needs the trend line that a new series starts with. Its
         // markerRenderer with show:false comes from that starting state and not from these two
         // lines.
         s->GetTrendline()->SetColor("#ff0000");
         s->GetTrendline()->GetRendererOptions()->SetHighlightMouseOver(false);
       },
       R"({rendererOptions:{},trendline:{color:"#ff0000",markerRenderer:{show:false},rendererOptions:{highlightMouseOver:false},show:true}})"},
      {"pie data labels as a list",
       [](TIWZQJQPlotOptionsSeriesDefaults* s) {
         s->ResetCustomProps();
         s->SetRenderer(jqprPieRenderer);
         s->GetPieRendererOptions()->SetDataLabels("percent");
         s->GetPieRendererOptions()->SetShowDataLabels(true);
         // Replaces the "percent" set above, which is the default and would not be written. The
         // list is raw text and goes out without quotes around it, so the browser receives an
         // array and not a string.
         s->GetPieRendererOptions()->SetDataLabels(R"(["A","B"])");
       },
       R"({renderer:$.jqplot.PieRenderer,rendererOptions:{dataLabels:["A","B"],showDataLabels:true}})"},
      {"meter gauge ticks, intervals and colours",
       [](TIWZQJQPlotOptionsSeriesDefaults* s) {
         s->ResetCustomProps();
         s->SetRenderer(jqprMeterGaugeRenderer);
         auto* g = s->GetMeterGaugeRendererOptions();
         // For the gauge 0 is the default of both limits, so neither appears in the literal.
         g->SetMin(0);
         g->SetMax(0);
         // Each line of the text becomes one element, and the line break at the end adds no empty
         // one: three lines give [0,50,100]. Ticks and intervals are number lists and stay
         // unquoted.
         g->GetTicks()->SetText("0\n50\n100\n");
         g->GetIntervals()->SetText("30\n60\n");
         // The colours are a string list, so the same kind of text gives quoted elements here.
         g->GetIntervalColors()->SetText("#66cc66\n#e7e658\n");
       },
       R"({renderer:$.jqplot.MeterGaugeRenderer,rendererOptions:{intervalColors:["#66cc66","#e7e658"],intervals:[30,60],ticks:[0,50,100]}})"},
      {"Mekko and Bezier name their renderers",
       [](TIWZQJQPlotOptionsSeriesDefaults* s) {
         s->ResetCustomProps();
         s->SetRenderer(jqprMekkoRenderer);
         // Borders are shown by default, so false is the value that makes the member appear.
         s->GetMekkoRendererOptions()->SetShowBorders(false);
       },
       "{renderer:$.jqplot.MekkoRenderer,rendererOptions:{showBorders:false}}"},
      {"Bezier", [](TIWZQJQPlotOptionsSeriesDefaults* s) {
         s->ResetCustomProps();
         // This renderer's options class has no members, which leaves an empty rendererOptions
         // beside the renderer name.
         s->SetRenderer(jqprBezierCurveRenderer);
       },
       "{renderer:$.jqplot.BezierCurveRenderer,rendererOptions:{}}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets a new series, so the starting trend line is present again unless the case
    // resets it.
    auto* s = Make<TIWZQJQPlotOptionsSeriesDefaults>();
    c.Change(s);
    EXPECT_EQ(Text(s->GetJSonEx(false, false, nullptr, false)), c.Literal);
  }
}

// The plain writer is much narrower for a series than for an axis. The bar renderer, the shown
// point labels and the starting trend line are all in place, and the label alone is written. Use
// the extended writer wherever the whole series is needed.
TEST_F(PlotChartsTest, TheSeriesPlainWriterLeavesOutTheSlotsAndTheSwitchedParts) {
  auto* s = Make<TIWZQJQPlotOptionsSeriesDefaults>();
  s->SetRenderer(jqprBarRenderer);
  s->GetPointLabels()->SetShow(true);
  s->SetLabel_("Orders");
  EXPECT_EQ(Text(s->GetJSon()), R"({label:"Orders"})");
  // The options object has its published name even after the renderer was changed.
  EXPECT_EQ(s->GetRendererOptions()->GetPropName(), "RendererOptions");
}

// Covers a list whose items are lists themselves. An item publishes its content as Array_, but in
// the text it appears as a bare inner array without any member name.
TEST_F(PlotChartsTest, ArraysOfArrays) {
  auto* bar = Make<TIWZQJQPlotBarRendererOptions>();
  auto* groups = bar->GetTooltipAxesGroups();
  EXPECT_EQ(Text(bar->GetJSon()), "{}");
  // The question whether the list needs storing gives the same answer as the writer: an empty list
  // is not worth keeping.
  EXPECT_FALSE(bar->IsObjStored(pbrTooltipAxesGroups));
  // Add returns the new item, and each line of the text becomes one element of its inner array.
  groups->Add()->GetArray_()->SetText("xaxis\nyaxis\n");
  EXPECT_EQ(Text(bar->GetJSon()), R"({tooltipAxesGroups:[["xaxis","yaxis"]]})");
  // Inserting at 0 moves the earlier item to index 1, so the x2axis pair comes first in the text
  // below.
  groups->Insert(0)->GetArray_()->SetText("x2axis\ny2axis\n");
  EXPECT_EQ(Text(groups->GetJSon()), R"([["x2axis","y2axis"],["xaxis","yaxis"]])");
  // Index 1 now holds the item added first, with its two elements, the final line break not
  // counted as a third.
  EXPECT_EQ(groups->GetItem(1)->GetArray_()->GetCount(), 2);
  EXPECT_TRUE(groups->GetItem(0)->IsArray());
}

// ---------------------------------------------------------------------------
// Renderer references, the chart variable and moving a block
// ---------------------------------------------------------------------------

TEST_F(PlotChartsTest, RendererReferencesUseTheJQueryAlias) {
  // Sites that give up the short $ name use another alias. The references written below must all
  // start with this one in place of the $.
  ZQJQuery = "jQuery";
  auto* a = Make<TIWZQJQPlotOptionsAxesDefaults>();
  a->SetAxesRender(jqparDateAxisRenderer);
  a->SetTickRenderer(jqptrCanvasAxisTickRenderer);
  a->SetLabelRenderer(jqplrCanvasAxisLabelRenderer);
  // The angle brings labelOptions into the text. The tick options keep their defaults, so
  // tickRenderer appears there without a tickOptions member.
  a->GetLabelCanvasAxisOptions()->SetAngle(90);
  EXPECT_EQ(Text(a->GetJSon()),
            "{labelOptions:{angle:90},labelRenderer:jQuery.jqplot.CanvasAxisLabelRenderer,"
            "renderer:jQuery.jqplot.DateAxisRenderer,tickRenderer:jQuery.jqplot.CanvasAxisTickRenderer}");
  auto* s = Make<TIWZQJQPlotOptionsSeriesDefaults>();
  s->ResetCustomProps();
  s->SetRenderer(jqprOHLCRenderer);
  EXPECT_EQ(Text(s->GetJSonEx(false, false, nullptr, false)), "{renderer:jQuery.jqplot.OHLCRenderer,rendererOptions:{}}");
  // The reference held by the options still starts with $. The alias is put in when the text is
  // written, so code that uses GetRendererRef directly does not get it.
  EXPECT_EQ(s->GetRendererOptions()->GetRendererRef(), "$.jqplot.OHLCRenderer");
}

// Option objects find their chart by way of their owners, at whatever depth they sit. The second
// half covers a series without an owner, for which there is no chart to find.
TEST_F(PlotChartsTest, TheChartFindsItselfUpTheOwnerChain) {
  auto* s = Make<TIWZQJQPlotOptionsSeriesDefaults>();
  s->SetRenderer(jqprBlockRenderer);
  EXPECT_EQ(s->GetJQPlot(), Plot);
  // The block options were made by the change of renderer, so this also shows that a replaced slot
  // object is tied into the owner chain.
  EXPECT_EQ(s->GetBlockRendererOptions()->GetJQPlot(), Plot);
  EXPECT_EQ(s->GetTrendline()->GetJQPlot(), Plot);
  // Passing no owner cuts the chain off at the series itself.
  auto* loose = static_cast<TIWZQJQPlotOptionsSeriesDefaults*>(
      TIWZQJSon::CreateSingle(TIWZQJQPlotOptionsSeriesDefaults::StaticClass(), nullptr, "Loose"));
  EXPECT_EQ(loose->GetJQPlot(), nullptr);
  loose->SetRenderer(jqprBlockRenderer);
  // Without a chart there is no variable to call, so the result is empty text and not a guarded
  // call on a missing name.
  EXPECT_EQ(loose->GetBlockRendererOptions()->jsMoveBlock(2, 10, 20, -1), "");
  // Nothing else owns this object, so the test has to free it itself.
  loose->Free();
}

// The guard tests the chart variable for both undefined and null before the call runs, so a script
// that arrives before the chart exists or after it is gone does nothing.
TEST_F(PlotChartsTest, TheGuardWrapsACallOnTheChartVariable) {
  // The variable name is the chart's own name with JQObj added. The literals in this test and the
  // next contain it in full.
  EXPECT_EQ(Plot->GetJQObjectName(), "IWCHART1JQObj");
  // Debug mode changes the layout of the generated script, so it is set explicitly before whole
  // texts are compared.
  ZQForceJavascriptDebug(false);
  EXPECT_EQ(Plot->DoProtectMethod("IWCHART1JQObj.replot();"),
            R"(if ((typeof(IWCHART1JQObj) != "undefined") && (IWCHART1JQObj != null)) {IWCHART1JQObj.replot();})");
  // An empty call is wrapped as well and gives an empty block, so a caller that wants no output
  // must check for that beforehand.
  EXPECT_EQ(Plot->DoProtectMethod(""),
            R"(if ((typeof(IWCHART1JQObj) != "undefined") && (IWCHART1JQObj != null)) {})");
  // In debug mode the same guard is spread over lines that end in a carriage return and a line
  // feed, with another such pair after the closing brace.
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Plot->DoProtectMethod("IWCHART1JQObj.replot();"),
            "if ((typeof(IWCHART1JQObj) != \"undefined\") && (IWCHART1JQObj != null)) {\r\n"
            "IWCHART1JQObj.replot();\r\n}\r\n");
}

// Separates the two forms of the action: jsMoveBlock returns the script text for the caller to
// use, while MoveBlock puts the same call into the answer to the running callback.
TEST_F(PlotChartsTest, MoveBlockQueuesTheGuardedCall) {
  // The expected texts below are written on one line, which holds only with debug mode off.
  ZQForceJavascriptDebug(false);
  auto* s = Make<TIWZQJQPlotOptionsSeriesDefaults>();
  s->SetRenderer(jqprBlockRenderer);
  TIWZQJQPlotBlockRendererOptions* b = s->GetBlockRendererOptions();
  // The common start of the expected texts. The closing brace is missing here on purpose, and each
  // text below adds it after the call.
  const std::string guard = R"(if ((typeof(IWCHART1JQObj) != "undefined") && (IWCHART1JQObj != null)) {)";
  // A last argument of -1 means that none was given: the call has three arguments, where 500 in
  // the next check adds a fourth.
  EXPECT_EQ(b->jsMoveBlock(2, 10, 20, -1), guard + "IWCHART1JQObj.moveBlock(2,10,20);}");
  EXPECT_EQ(b->jsMoveBlock(2, 10, 20, 500), guard + "IWCHART1JQObj.moveBlock(2,10,20,500);}");
  Page();
  Callback(true);
  // Called while the callback is open, so that its script becomes part of the answer read in the
  // next line.
  b->MoveBlock(2, 10, 20, 500);
  EXPECT_THAT(Answer(), HasSubstr("IWCHART1JQObj.moveBlock(2,10,20,500);"));
}

// ---------------------------------------------------------------------------
// The form file
// ---------------------------------------------------------------------------

TEST_F(PlotChartsTest, AxesAndSeriesWithOtherRenderersSurviveTheFormFile) {
  auto* h = rtl::Create<TPlotHolder>(Form);
  h->SetName("Holder");
  TIWZQJQPlotOptionsAxesDefaults* a = h->GetAxis();
  // The slots are nested here: the axis holds category options, and these hold canvas tick
  // options. Each renderer is chosen before its options are touched, because choosing it later
  // would throw the values away.
  a->SetAxesRender(jqparCategoryAxisRenderer);
  auto* cat = static_cast<TIWZQJQPlotCategoryAxisRendererOptions*>(a->GetAxesRenderOptions());
  cat->SetSortMergedLabels(true);
  cat->SetTickRenderer(jqptrCanvasAxisTickRenderer);
  // The category's ticks get -45 and the axis's own ticks get -30 below. With different angles, a
  // loader that mixed up the two slots would be noticed.
  static_cast<TIWZQJQPlotCanvasAxisTickRendererOptions*>(cat->GetTickOptions())->SetAngle(-45);
  a->SetTickRenderer(jqptrCanvasAxisTickRenderer);
  a->GetTickCanvasAxisOptions()->SetAngle(-30);
  a->GetTickCanvasAxisOptions()->SetFontSize("9pt");
  a->SetLabelRenderer(jqplrCanvasAxisLabelRenderer);
  a->GetLabelCanvasAxisOptions()->SetLabel_("Month");
  a->GetTicks()->SetText("Jan\nFeb\n");
  a->SetPad(1.5);
  // A number in a variant has to come back as a number; returned as text it would be quoted in the
  // literal and fail the comparison.
  a->SetMin(rtl::Variant(3));
  TIWZQJQPlotOptionsSeriesDefaults* s = h->GetSeries();
  s->SetRenderer(jqprBarRenderer);
  s->GetBarRendererOptions()->SetBarWidth(30);
  // Puts a list of lists inside a slot, so the form text also has to carry items that the loader
  // must create anew.
  s->GetBarRendererOptions()->GetTooltipAxesGroups()->Add()->GetArray_()->SetText("xaxis\nyaxis\n");
  s->GetPointLabels()->SetShow(true);
  s->GetPointLabels()->SetLocation(jqpooS);
  // Turns off something that a new series has switched on. If the form text left this out, the
  // loaded series would show its trend line again.
  s->GetTrendline()->SetShow(false);
  s->SetYAxis(jqpoyY2Axis);

  const std::string text = rtl::ComponentToString(h);
  // The renderer has to reach the text along with its options. A loader that set the options first
  // and the renderer afterwards would lose them, because the change of renderer replaces the
  // object.
  EXPECT_THAT(text, HasSubstr("Axis.TickRenderer = jqptrCanvasAxisTickRenderer"));
  // Both literals are taken from the original before loading and serve as the reference for the
  // loaded copy.
  const std::string axisLiteral = Text(a->GetJSon());
  const std::string seriesLiteral = Text(s->GetJSonEx(false, false, nullptr, false));
  // The text contains the name Holder, and the loaded component has the same owner. The original
  // gives the name up first so that the two do not clash.
  h->SetName("Written");
  auto* loaded = rtl::Create<TPlotHolder>(Form);
  rtl::ReadComponentFromString(text, loaded);
  // Writing the loaded copy must give the first text again, its name included, so nothing is lost
  // or added on the way.
  EXPECT_EQ(rtl::ComponentToString(loaded), text);
  EXPECT_EQ(Text(loaded->GetAxis()->GetJSon()), axisLiteral);
  // The extended writer is needed here, as the plain one would skip the bar renderer and the point
  // labels and prove little.
  EXPECT_EQ(Text(loaded->GetSeries()->GetJSonEx(false, false, nullptr, false)), seriesLiteral);
  EXPECT_EQ(Text(loaded->GetAxis()->GetJSonEx(false, false, nullptr, false)), axisLiteral);
  // The axis literal does not contain the category's own tick renderer, so equal literals say
  // nothing about it and it is read directly.
  EXPECT_EQ(static_cast<TIWZQJQPlotCategoryAxisRendererOptions*>(loaded->GetAxis()->GetAxesRenderOptions())
                ->GetTickRenderer(),
            jqptrCanvasAxisTickRenderer);
  // A default object writes nothing.
  auto* blank = rtl::Create<TPlotHolder>(Form);
  blank->SetName("Blank");
  // The getters are called so that the option objects exist when the text is written. A holder
  // whose slots were never touched would make the check below too easy.
  blank->GetAxis();
  blank->GetSeries()->GetTrendline();
  const std::string blankText = rtl::ComponentToString(blank);
  // These are parts of names, matched anywhere in the text. "Options." stands for any line written
  // from inside an options object, such as the tick, label or renderer options.
  for (const char* slot : {"TickRenderer", "LabelRenderer", "AxesRender", "Series.Renderer", "Options."})
    EXPECT_THAT(blankText, Not(HasSubstr(slot))) << blankText;
  // The trend line's marker starts switched off: a value of its own.
  EXPECT_THAT(blankText, HasSubstr("Series.Trendline.MarkerRenderer.Show = False"));
}

}  // namespace zqtest_plot
