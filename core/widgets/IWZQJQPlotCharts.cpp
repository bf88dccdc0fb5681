/*
 * Builds the chart options of a jqPlot widget as JSON, together with the script references that
 * choose its renderers. Option classes publish their members from tables. A class with a
 * selectable renderer also keeps a holder for each choice, set up with a table of candidate
 * classes and given a default by the constructor. When JSON is produced, the inherited writer
 * makes the object first, then ZQPlotPutRenderer adds the renderer keys. A renderer must be chosen
 * before its options are filled in, since the choice decides the class of those options.
 */
#include "core/widgets/IWZQJQPlotCharts.h"

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/widgets/IWZQJQCustomPlot.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

// Replaces the leading "$" of a reference with ZQJQuery and keeps the dot: "$.jqplot.BarRenderer"
// becomes ZQJQuery followed by ".jqplot.BarRenderer". Text without the "$." start, the empty
// string included, comes back unchanged. The size test comes first so that the second character is
// read only when there is one.
std::string ZQPlotScriptRef(const std::string& ARef) {
  if (ARef.size() > 1 && ARef[0] == '$' && ARef[1] == '.') return ZQJQuery + ARef.substr(1);
  return ARef;
}

ISuperObject ZQPlotRawValue(const std::string& AText) { return ISuperObject(new TSuperObject(AText, true)); }

// Null and an object without members both count as empty. Other JSON types do not, so an array
// with no elements is still reported as a value worth writing.
bool ZQPlotIsEmpty(const ISuperObject& AJson) {
  return !AJson || (AJson->GetDataType() == stObject && AJson->AsObject()->count() == 0);
}

// Adds up to two keys to AJson, one for the renderer and one for its options, and the two are
// decided independently. A default renderer can therefore still have its options written, and a
// chosen renderer can appear without options. AJson is changed in place.
void ZQPlotPutRenderer(const ISuperObject& AJson, const char* ARendererName, bool ANotDefault,
                       TIWZQJQPlotPluginBase* AOptions, const char* AOptionsName, bool AEmptyToo) {
  // Nothing can be added without an options object, or when the target is null or is not a JSON
  // object; leaving here keeps AsObject() below from being used on another type.
  if (!AOptions || !AJson || AJson->GetDataType() != stObject) return;
  // An empty reference means that the renderer has no script name to write, as with the classes
  // registered with "" below. The key is then left out even if the caller passes ANotDefault as
  // true.
  if (ANotDefault && !AOptions->GetRendererRef().empty())
    AJson->AsObject()->PutO(ARendererName, AOptions->GetRendererValue());
  ISuperObject options = AOptions->GetJSon();
  // AEmptyToo decides what happens to options without members: true writes them as an empty
  // object, false drops the key. Null options are dropped in both cases.
  if (options && (AEmptyToo || !ZQPlotIsEmpty(options))) AJson->AsObject()->PutO(AOptionsName, options);
}

namespace {
/// One of `ANames`.
bool NameIn(const std::string& AName, std::initializer_list<const char*> ANames) {
  // Compares the whole name and respects case, so "tickOptions" does not match "TickOptions".
  // Callers have to pass the published spelling, not the JSON key.
  for (const char* n : ANames)
    if (AName == n) return true;
  return false;
}
}  // namespace

// ===========================================================================
// Bases
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPlotBaseClass, "IWZQJQPlotCharts") {}

// Looks for the plot among the owners of this object. The result can be null when there is no such
// owner, which is why the block methods below test it before use.
TIWZQJQCustomPlot* TIWZQJQPlotBaseClass::GetJQPlot() const { return OwnerOf<TIWZQJQCustomPlot>(); }

RTL_DEFINE_CLASS(TIWZQJQPlotPluginBase, "IWZQJQPlotCharts") {}

// Turns the renderer's script text into the JSON value that ZQPlotPutRenderer stores under the
// renderer key.
ISuperObject TIWZQJQPlotPluginBase::GetRendererValue() const { return ZQPlotRawValue(GetRendererJSon()); }

// These bases publish nothing themselves. They separate the option classes into families, so that
// tick, label, axis and series options each have their own common type.
RTL_DEFINE_CLASS(TIWZQJQPlotTickRendersBase, "IWZQJQPlotCharts") {}
RTL_DEFINE_CLASS(TIWZQJQPlotLabelRendersBase, "IWZQJQPlotCharts") {}
RTL_DEFINE_CLASS(TIWZQJQPlotAxesRendersBase, "IWZQJQPlotCharts") {}
RTL_DEFINE_CLASS(TIWZQJQPlotSeriesRendersBase, "IWZQJQPlotCharts") {}
RTL_DEFINE_CLASS(TIWZQJQPlotRendersBase, "IWZQJQPlotCharts") {}

// ===========================================================================
// Table classes: registration, members and renderer references
// ===========================================================================

ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotAxisTickRendererOptions, TIWZQJQPlotTickRendersBase, ZQ_PLOT_AXIS_TICK_OPTIONS, "")
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotCanvasAxisTickRendererOptions, TIWZQJQPlotTickRendersBase,
                        ZQ_PLOT_CANVAS_TICK_OPTIONS, "$.jqplot.CanvasAxisTickRenderer")
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotAxisLabelRendererOptions, TIWZQJQPlotLabelRendersBase, ZQ_PLOT_AXIS_LABEL_OPTIONS,
                        "")
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotCanvasAxisLabelRendererOptions, TIWZQJQPlotLabelRendersBase,
                        ZQ_PLOT_CANVAS_LABEL_OPTIONS, "$.jqplot.CanvasAxisLabelRenderer")
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotLinearAxisRendererOptions, TIWZQJQPlotAxesRendersBase, ZQ_PLOT_LINEAR_AXIS_OPTIONS,
                        "")
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotLogAxisRendererOptions, TIWZQJQPlotAxesRendersBase, ZQ_PLOT_LOG_AXIS_OPTIONS,
                        "$.jqplot.LogAxisRenderer")
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotMekkoAxisRendererOptions, TIWZQJQPlotAxesRendersBase, ZQ_PLOT_MEKKO_AXIS_OPTIONS,
                        "$.jqplot.MekkoAxisRenderer")
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotOptionsTickOptions, TIWZQJSon, ZQ_PLOT_TICK_OPTIONS)

ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotLineRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_LINE_RENDERER, "")
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotBarRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_BAR_RENDERER,
                        "$.jqplot.BarRenderer")
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotPieRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_PIE_RENDERER,
                        "$.jqplot.PieRenderer")
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotDonutRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_DONUT_RENDERER,
                        "$.jqplot.DonutRenderer")
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotFunnelRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_FUNNEL_RENDERER,
                        "$.jqplot.FunnelRenderer")
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotBubbleRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_BUBBLE_RENDERER,
                        "$.jqplot.BubbleRenderer")
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotBlockRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_BLOCK_RENDERER,
                        "$.jqplot.BlockRenderer")
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotMeterGaugeRendererOptions, TIWZQJQPlotSeriesRendersBase,
                        ZQ_PLOT_METER_GAUGE_RENDERER, "$.jqplot.MeterGaugeRenderer")
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotOHLCRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_OHLC_RENDERER,
                        "$.jqplot.OHLCRenderer")
// The series renderer of jqplot.mekkoRenderer.js.
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotMekkoRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_MEKKO_RENDERER,
                        "$.jqplot.MekkoRenderer")
// Choosing the Bezier renderer draws Bezier curves.
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotBezierCurveRendererOptions, TIWZQJQPlotSeriesRendersBase, ZQ_PLOT_NO_MEMBERS,
                        "$.jqplot.BezierCurveRenderer")

ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotMarkerRendererOptions, TIWZQJSon, ZQ_PLOT_MARKER_RENDERER)
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotPointLabelsOptions, TIWZQJQPlotBaseClass, ZQ_PLOT_POINT_LABELS)
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotTrendlineOptions, TIWZQJQPlotBaseClass, ZQ_PLOT_TRENDLINE)
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotShapeRendererOptions, TIWZQJSon, ZQ_PLOT_SHAPE_RENDERER)
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotShadowRendererOptions, TIWZQJSon, ZQ_PLOT_SHADOW_RENDERER)
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotOptionsMarkerOptions, TIWZQJSon, ZQ_PLOT_MARKER_OPTIONS)

// ===========================================================================
// The renderer tables
// ===========================================================================

namespace {
// The entries are addresses of functions, not class records, so building the table calls nothing
// during static initialization; a class record is obtained only when an entry is called. The
// holder receives just the table, its length and a property name, so treat the order of the
// entries as significant here and in the three tables below.
const rtl::TClassInfo* (*const kTickRenderers[])() = {&ZQPlotClassOf<TIWZQJQPlotCanvasAxisTickRendererOptions>,
                                                      &ZQPlotClassOf<TIWZQJQPlotAxisTickRendererOptions>};
const rtl::TClassInfo* (*const kLabelRenderers[])() = {&ZQPlotClassOf<TIWZQJQPlotCanvasAxisLabelRendererOptions>,
                                                       &ZQPlotClassOf<TIWZQJQPlotAxisLabelRendererOptions>};
// Date and category axes have their own class definitions further down, while the other three come
// from the macro list above. The kinds are mixed freely here because all five derive from the axes
// base.
const rtl::TClassInfo* (*const kAxesRenderers[])() = {
    &ZQPlotClassOf<TIWZQJQPlotDateAxisRendererOptions>, &ZQPlotClassOf<TIWZQJQPlotLinearAxisRendererOptions>,
    &ZQPlotClassOf<TIWZQJQPlotLogAxisRendererOptions>, &ZQPlotClassOf<TIWZQJQPlotMekkoAxisRendererOptions>,
    &ZQPlotClassOf<TIWZQJQPlotCategoryAxisRendererOptions>};
// The Bezier entry has no members of its own in its table, so choosing it matters for its renderer
// reference alone.
const rtl::TClassInfo* (*const kSeriesRenderers[])() = {
    &ZQPlotClassOf<TIWZQJQPlotBarRendererOptions>,        &ZQPlotClassOf<TIWZQJQPlotBlockRendererOptions>,
    &ZQPlotClassOf<TIWZQJQPlotBubbleRendererOptions>,     &ZQPlotClassOf<TIWZQJQPlotDonutRendererOptions>,
    &ZQPlotClassOf<TIWZQJQPlotFunnelRendererOptions>,     &ZQPlotClassOf<TIWZQJQPlotLineRendererOptions>,
    &ZQPlotClassOf<TIWZQJQPlotMekkoRendererOptions>,      &ZQPlotClassOf<TIWZQJQPlotMeterGaugeRendererOptions>,
    &ZQPlotClassOf<TIWZQJQPlotOHLCRendererOptions>,       &ZQPlotClassOf<TIWZQJQPlotPieRendererOptions>,
    &ZQPlotClassOf<TIWZQJQPlotBezierCurveRendererOptions>};
// Takes the array by reference so that its length is known at compile time; a plain pointer would
// not compile. It gives 2 for the tick and the label table, 5 for the axes and 11 for the series,
// and it follows by itself when an entry is added.
template <class T, std::size_t N>
constexpr int CountOf(T (&)[N]) {
  return static_cast<int>(N);
}
}  // namespace

// ===========================================================================
// Date and category axis renderers
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPlotDateAxisRendererOptions, "IWZQJQPlotCharts") {}

TIWZQJQPlotDateAxisRendererOptions::TIWZQJQPlotDateAxisRendererOptions(rtl::TCollection* Collection)
    : TIWZQJQPlotAxesRendersBase(Collection) {
  // Both constructors must set the same reference, because an object may be created either as a
  // collection item or as a property of an owner.
  FRendererJSon = "$.jqplot.DateAxisRenderer";
}
TIWZQJQPlotDateAxisRendererOptions::TIWZQJQPlotDateAxisRendererOptions(rtl::TPersistent* AOwner,
                                                                       const std::string& APropName)
    : TIWZQJQPlotAxesRendersBase(AOwner, APropName) {
  FRendererJSon = "$.jqplot.DateAxisRenderer";
}

// Unlike the other axis renderers here, the category axis carries a tick renderer choice of its
// own, nested within the renderer's options.
RTL_DEFINE_CLASS(TIWZQJQPlotCategoryAxisRendererOptions, "IWZQJQPlotCharts") {
  // The renderer is chosen before its options are read from a form file.
  c.Prop("TickRenderer", &TIWZQJQPlotCategoryAxisRendererOptions::GetTickRenderer,
         &TIWZQJQPlotCategoryAxisRendererOptions::SetTickRenderer);
  c.Prop("TickOptions", &TIWZQJQPlotCategoryAxisRendererOptions::GetTickOptions,
         &TIWZQJQPlotCategoryAxisRendererOptions::SetTickOptions);
  ZQ_OPTION_PUBLISH(c, ZQ_PLOT_CATEGORY_AXIS_OPTIONS);
}

// The holder FTick is initialized with its table before the body runs, so Init can already select
// an entry through SetTickRenderer.
TIWZQJQPlotCategoryAxisRendererOptions::TIWZQJQPlotCategoryAxisRendererOptions(rtl::TCollection* Collection)
    : TIWZQJQPlotAxesRendersBase(Collection), FTick(kTickRenderers, CountOf(kTickRenderers), "TickOptions") {
  Init();
}
TIWZQJQPlotCategoryAxisRendererOptions::TIWZQJQPlotCategoryAxisRendererOptions(rtl::TPersistent* AOwner,
                                                                               const std::string& APropName)
    : TIWZQJQPlotAxesRendersBase(AOwner, APropName),
      FTick(kTickRenderers, CountOf(kTickRenderers), "TickOptions") {
  Init();
}

// Shared by both constructors. Selecting the default tick renderer here means the choice is
// settled before a caller or a form file touches the tick options.
void TIWZQJQPlotCategoryAxisRendererOptions::Init() {
  FRendererJSon = "$.jqplot.CategoryAxisRenderer";
  SetTickRenderer(jqptrAxisTickRenderer);
}

// The inherited members are registered first, then those from this class's table. The tick
// renderer pair is dealt with separately, in GetCustomJq and GetJSonEx.
void TIWZQJQPlotCategoryAxisRendererOptions::AddMembers() {
  TIWZQJQPlotAxesRendersBase::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PLOT_CATEGORY_AXIS_OPTIONS);
}

// Claims the two tick properties as custom ones without writing anything to AJson; GetJSonEx adds
// them under their JSON names after the inherited object is complete. A further property written
// by hand there needs its name in this list too.
bool TIWZQJQPlotCategoryAxisRendererOptions::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  if (TIWZQJQPlotAxesRendersBase::GetCustomJq(APropName, AJson)) return true;
  return NameIn(APropName, {"TickRenderer", "TickOptions"});
}

ISuperObject TIWZQJQPlotCategoryAxisRendererOptions::GetJSonEx(bool AAllProps, bool AForceVal,
                                                               TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  ISuperObject json = TIWZQJQPlotAxesRendersBase::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  // A null or non-object result is passed on untouched, as there is nowhere to put the extra keys.
  if (!json || json->GetDataType() != stObject) return json;
  // The last argument is true, so tick options without members still appear as "tickOptions": {}.
  // The axes defaults below pass false for the same pair and leave the key out. "tickRenderer" is
  // written only for a choice other than the plain axis tick.
  ZQPlotPutRenderer(json, "tickRenderer", GetTickRenderer() != jqptrAxisTickRenderer, GetTickOptions(),
                    "tickOptions", true);
  return json;
}

// ===========================================================================
// Axis defaults
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPlotOptionsAxesDefaults, "IWZQJQPlotCharts") {
  // Each renderer is published just before its options, so that a form file
  // chooses the renderer (and the class of its options) before their values.
  using T = TIWZQJQPlotOptionsAxesDefaults;
  // The three Default values repeat what Init and ResetCustomProps select. Change them together,
  // or the declared default will no longer be the state of a new or a reset object.
  c.Prop("TickRenderer", &T::GetTickRenderer, &T::SetTickRenderer).Default(jqptrAxisTickRenderer);
  c.Prop("TickOptions", &T::GetTickOptions, &T::SetTickOptions);
  c.Prop("LabelRenderer", &T::GetLabelRenderer, &T::SetLabelRenderer).Default(jqplrAxisLabelRenderer);
  c.Prop("LabelOptions", &T::GetLabelOptions, &T::SetLabelOptions);
  c.Prop("AxesRender", &T::GetAxesRender, &T::SetAxesRender).Default(jqparLinearAxisRenderer);
  c.Prop("AxesRenderOptions", &T::GetAxesRenderOptions, &T::SetAxesRenderOptions);
  ZQ_OPTION_PUBLISH(c, ZQ_PLOT_AXES_DEFAULTS);
}

// Three independent holders are set up, each with its own table, and the name given to each is
// that of the published property for its options. Init then needs all three to exist.
TIWZQJQPlotOptionsAxesDefaults::TIWZQJQPlotOptionsAxesDefaults(rtl::TCollection* Collection)
    : TIWZQJQPlotBaseClass(Collection),
      FTick(kTickRenderers, CountOf(kTickRenderers), "TickOptions"),
      FLabel(kLabelRenderers, CountOf(kLabelRenderers), "LabelOptions"),
      FAxes(kAxesRenderers, CountOf(kAxesRenderers), "AxesRenderOptions") {
  Init();
}
TIWZQJQPlotOptionsAxesDefaults::TIWZQJQPlotOptionsAxesDefaults(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJQPlotBaseClass(AOwner, APropName),
      FTick(kTickRenderers, CountOf(kTickRenderers), "TickOptions"),
      FLabel(kLabelRenderers, CountOf(kLabelRenderers), "LabelOptions"),
      FAxes(kAxesRenderers, CountOf(kAxesRenderers), "AxesRenderOptions") {
  Init();
}

TIWZQJQPlotOptionsAxesDefaults::~TIWZQJQPlotOptionsAxesDefaults() = default;

// Goes through the setters, not the fields, so that each holder makes its selection the same way
// as for a later change by a caller.
void TIWZQJQPlotOptionsAxesDefaults::Init() {
  SetTickRenderer(jqptrAxisTickRenderer);
  SetLabelRenderer(jqplrAxisLabelRenderer);
  SetAxesRender(jqparLinearAxisRenderer);
}

void TIWZQJQPlotOptionsAxesDefaults::AddMembers() {
  TIWZQJQPlotBaseClass::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PLOT_AXES_DEFAULTS);
}

// Lists each renderer choice along with its options. AddRenderers writes all six under other
// names, for example AxesRender as "renderer" and AxesRenderOptions as "rendererOptions".
bool TIWZQJQPlotOptionsAxesDefaults::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  if (TIWZQJQPlotBaseClass::GetCustomJq(APropName, AJson)) return true;
  return NameIn(APropName,
                {"TickRenderer", "TickOptions", "LabelRenderer", "LabelOptions", "AxesRender", "AxesRenderOptions"});
}

// Adds the three pairs to an object that the inherited writer has finished, and returns that same
// object so the callers can chain it. With the default choices and no options set, nothing is
// added.
ISuperObject TIWZQJQPlotOptionsAxesDefaults::AddRenderers(ISuperObject AJson) {
  if (!AJson || AJson->GetDataType() != stObject) return AJson;
  // For a logarithmic axis without any option values, "renderer" is written with the reference to
  // $.jqplot.LogAxisRenderer, and "rendererOptions" is left out because the last argument is
  // false. For the linear default with some values set it is the other way round: only the options
  // appear.
  ZQPlotPutRenderer(AJson, "renderer", GetAxesRender() != jqparLinearAxisRenderer, GetAxesRenderOptions(),
                    "rendererOptions", false);
  ZQPlotPutRenderer(AJson, "tickRenderer", GetTickRenderer() != jqptrAxisTickRenderer, GetTickOptions(),
                    "tickOptions", false);
  ZQPlotPutRenderer(AJson, "labelRenderer", GetLabelRenderer() != jqplrAxisLabelRenderer, GetLabelOptions(),
                    "labelOptions", false);
  return AJson;
}

// Both ways of asking for the JSON pass through AddRenderers, so the renderer keys do not depend
// on which one a caller uses.
ISuperObject TIWZQJQPlotOptionsAxesDefaults::GetJSon() { return AddRenderers(TIWZQJQPlotBaseClass::GetJSon()); }

ISuperObject TIWZQJQPlotOptionsAxesDefaults::GetJSonEx(bool AAllProps, bool AForceVal,
                                                       TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  return AddRenderers(TIWZQJQPlotBaseClass::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount));
}

// The typed getters show the current options as one concrete class. Which class is current follows
// from the last renderer selected, so set the renderer first and fetch the pointer again after
// changing it.
TIWZQJQPlotAxisTickRendererOptions* TIWZQJQPlotOptionsAxesDefaults::GetTickAxisOptions() const {
  return FTick.As<TIWZQJQPlotAxisTickRendererOptions>();
}
TIWZQJQPlotCanvasAxisTickRendererOptions* TIWZQJQPlotOptionsAxesDefaults::GetTickCanvasAxisOptions() const {
  return FTick.As<TIWZQJQPlotCanvasAxisTickRendererOptions>();
}
// Works on the label holder, which is chosen separately from the ticks: a canvas label can go with
// a plain tick.
TIWZQJQPlotAxisLabelRendererOptions* TIWZQJQPlotOptionsAxesDefaults::GetLabelAxisOptions() const {
  return FLabel.As<TIWZQJQPlotAxisLabelRendererOptions>();
}
TIWZQJQPlotCanvasAxisLabelRendererOptions* TIWZQJQPlotOptionsAxesDefaults::GetLabelCanvasAxisOptions() const {
  return FLabel.As<TIWZQJQPlotCanvasAxisLabelRendererOptions>();
}

// Returns all three choices to the values Init gave them; keep the two methods alike.
void TIWZQJQPlotOptionsAxesDefaults::ResetCustomProps() {
  SetTickRenderer(jqptrAxisTickRenderer);
  SetLabelRenderer(jqplrAxisLabelRenderer);
  SetAxesRender(jqparLinearAxisRenderer);
}

// ===========================================================================
// Arrays of arrays
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJSonSimpleArrArray, "IWZQJQPlotCharts") { ZQ_OPTION_PUBLISH(c, ZQ_PLOT_ARR_ARRAY); }

void TIWZQJSonSimpleArrArray::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PLOT_ARR_ARRAY);
}

// The JSON of an item is the inner array itself, not an object with the array as a member. This
// lets an item stand directly as an element of an outer array.
ISuperObject TIWZQJSonSimpleArrArray::GetJSon() { return GetArray_()->GetJSon(); }

// All four arguments are ignored: the full array is returned whichever properties or member list
// the caller asks for.
ISuperObject TIWZQJSonSimpleArrArray::GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) { return GetJSon(); }

RTL_DEFINE_CLASS(TIWZQJSonSimpleArrArrays, "IWZQJQPlotCharts") {}

// Passing the item class tells the list which type its elements have.
TIWZQJSonSimpleArrArrays::TIWZQJSonSimpleArrArrays(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJSonSimpleArrArray::StaticClass()) {}

// ===========================================================================
// Block renderer: moving a block
// ===========================================================================

std::string TIWZQJQPlotBlockRendererOptions::jsMoveBlock(int AIndex, int AX, int AY, int ADuration) {
  // Only builds the script text and sends nothing; MoveBlock does the sending. The plot is needed
  // for the name of its script object.
  TIWZQJQCustomPlot* plot = GetJQPlot();
  // Without an owning plot there is no object to call, so the result is an empty string.
  if (!plot) return {};
  // With index 2, position 10, 20 and duration 500, the text is the object name followed by
  // ".moveBlock(2,10,20,500);". The closing bracket is added last because the duration is
  // optional.
  std::string call = plot->GetJQObjectName() + ".moveBlock(" + std::to_string(AIndex) + "," + std::to_string(AX) +
                     "," + std::to_string(AY);
  // A negative duration means that none was given and the argument is omitted, which leaves
  // ".moveBlock(2,10,20);". Zero counts as a real value and is passed on.
  if (ADuration >= 0) call += "," + std::to_string(ADuration);
  call += ");";
  return plot->DoProtectMethod(call);
}

// Tests the plot itself, since it needs it to queue the script. That also means jsMoveBlock finds
// a plot here and does not return its empty text.
void TIWZQJQPlotBlockRendererOptions::MoveBlock(int AIndex, int AX, int AY, int ADuration) {
  TIWZQJQCustomPlot* plot = GetJQPlot();
  if (!plot) return;
  plot->AddJavaScriptToResponse(jsMoveBlock(AIndex, AX, AY, ADuration), true, true);
}

// ===========================================================================
// Trend line
// ===========================================================================

TIWZQJQPlotTrendlineOptions::TIWZQJQPlotTrendlineOptions(rtl::TCollection* Collection)
    : TIWZQJQPlotBaseClass(Collection) {
  // A trend line starts without point markers. Both constructors do this, so that collection items
  // and owned properties begin alike.
  GetMarkerRenderer()->SetShow(false);
}
TIWZQJQPlotTrendlineOptions::TIWZQJQPlotTrendlineOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJQPlotBaseClass(AOwner, APropName) {
  GetMarkerRenderer()->SetShow(false);
}

// Hides the line as well as its markers. Once the line is hidden, the series stops writing its
// "trendline" key.
void TIWZQJQPlotTrendlineOptions::ResetCustomProps() {
  SetShow(false);
  GetMarkerRenderer()->SetShow(false);
}

// ===========================================================================
// Series
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPlotOptionsSeriesDefaults, "IWZQJQPlotCharts") {
  using T = TIWZQJQPlotOptionsSeriesDefaults;
  // This default must agree with the renderer selected in the constructors and in
  // ResetCustomProps. It is published before RendererOptions because it decides their class.
  c.Prop("Renderer", &T::GetRenderer, &T::SetRenderer).Default(jqprLineRenderer);
  c.Prop("RendererOptions", &T::GetRendererOptions, &T::SetRendererOptions);
  ZQ_OPTION_PUBLISH(c, ZQ_PLOT_SERIES_DEFAULTS);
}

// A single holder covers all the series renderers. The line renderer is selected at once, so the
// options have a class from the start.
TIWZQJQPlotOptionsSeriesDefaults::TIWZQJQPlotOptionsSeriesDefaults(rtl::TCollection* Collection)
    : TIWZQJQPlotBaseClass(Collection), FRenderer(kSeriesRenderers, CountOf(kSeriesRenderers), "RendererOptions") {
  SetRenderer(jqprLineRenderer);
}
TIWZQJQPlotOptionsSeriesDefaults::TIWZQJQPlotOptionsSeriesDefaults(rtl::TPersistent* AOwner,
                                                                   const std::string& APropName)
    : TIWZQJQPlotBaseClass(AOwner, APropName),
      FRenderer(kSeriesRenderers, CountOf(kSeriesRenderers), "RendererOptions") {
  SetRenderer(jqprLineRenderer);
}

void TIWZQJQPlotOptionsSeriesDefaults::AddMembers() {
  TIWZQJQPlotBaseClass::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PLOT_SERIES_DEFAULTS);
}

// PointLabels and Trendline are claimed here along with the renderer pair because GetJSonEx writes
// them only while they are shown.
bool TIWZQJQPlotOptionsSeriesDefaults::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  if (TIWZQJQPlotBaseClass::GetCustomJq(APropName, AJson)) return true;
  return NameIn(APropName, {"Renderer", "RendererOptions", "PointLabels", "Trendline"});
}

// Extends the inherited object with the renderer, the point labels and the trend line, in that
// order.
ISuperObject TIWZQJQPlotOptionsSeriesDefaults::GetJSonEx(bool AAllProps, bool AForceVal,
                                                         TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  ISuperObject json = TIWZQJQPlotBaseClass::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  if (!json || json->GetDataType() != stObject) return json;
  // Passing true leaves the decision on "renderer" to the reference text alone: a bar series gets
  // its key, while the line renderer, registered with "", gets none. The last argument also lets
  // options without members through as an empty object.
  ZQPlotPutRenderer(json, "renderer", true, GetRendererOptions(), "rendererOptions", true);
  // Hidden point labels are left out entirely, so values set on them have no effect on the output
  // until they are shown.
  if (GetPointLabels()->GetShow()) json->AsObject()->PutO("pointLabels", GetPointLabels()->GetJSon());
  if (GetTrendline()->GetShow()) {
    // The plugin's own default is its "enablePlugins" setting (off): a line
    // shown by default must say so.
    ISuperObject trendline = GetTrendline()->GetJSon();
    // The flag can be added only to a JSON object, hence the type test. It is set after GetJSon so
    // that it is present even if the generated text left it out.
    if (trendline && trendline->GetDataType() == stObject) trendline->AsObject()->PutB("show", true);
    json->AsObject()->PutO("trendline", trendline);
  }
  return json;
}

// As with the tick and label getters above, these follow the current renderer: select the bar
// renderer before asking for bar options, and likewise for the others.
TIWZQJQPlotBarRendererOptions* TIWZQJQPlotOptionsSeriesDefaults::GetBarRendererOptions() const {
  return FRenderer.As<TIWZQJQPlotBarRendererOptions>();
}
TIWZQJQPlotBlockRendererOptions* TIWZQJQPlotOptionsSeriesDefaults::GetBlockRendererOptions() const {
  return FRenderer.As<TIWZQJQPlotBlockRendererOptions>();
}
TIWZQJQPlotBubbleRendererOptions* TIWZQJQPlotOptionsSeriesDefaults::GetBubbleRendererOptions() const {
  return FRenderer.As<TIWZQJQPlotBubbleRendererOptions>();
}
TIWZQJQPlotDonutRendererOptions* TIWZQJQPlotOptionsSeriesDefaults::GetDonutRendererOptions() const {
  return FRenderer.As<TIWZQJQPlotDonutRendererOptions>();
}
TIWZQJQPlotFunnelRendererOptions* TIWZQJQPlotOptionsSeriesDefaults::GetFunnelRendererOptions() const {
  return FRenderer.As<TIWZQJQPlotFunnelRendererOptions>();
}
TIWZQJQPlotLineRendererOptions* TIWZQJQPlotOptionsSeriesDefaults::GetLineRendererOptions() const {
  return FRenderer.As<TIWZQJQPlotLineRendererOptions>();
}
TIWZQJQPlotMekkoRendererOptions* TIWZQJQPlotOptionsSeriesDefaults::GetMekkoRendererOptions() const {
  return FRenderer.As<TIWZQJQPlotMekkoRendererOptions>();
}
TIWZQJQPlotMeterGaugeRendererOptions* TIWZQJQPlotOptionsSeriesDefaults::GetMeterGaugeRendererOptions() const {
  return FRenderer.As<TIWZQJQPlotMeterGaugeRendererOptions>();
}
TIWZQJQPlotOHLCRendererOptions* TIWZQJQPlotOptionsSeriesDefaults::GetOHLCRendererOptions() const {
  return FRenderer.As<TIWZQJQPlotOHLCRendererOptions>();
}
TIWZQJQPlotPieRendererOptions* TIWZQJQPlotOptionsSeriesDefaults::GetPieRendererOptions() const {
  return FRenderer.As<TIWZQJQPlotPieRendererOptions>();
}

// Resets the nested objects too, so a series goes back to a line renderer with its trend line
// hidden. The point labels decide their own reset state.
void TIWZQJQPlotOptionsSeriesDefaults::ResetCustomProps() {
  SetRenderer(jqprLineRenderer);
  GetPointLabels()->ResetCustomProps();
  GetTrendline()->ResetCustomProps();
}

}  // namespace zq
