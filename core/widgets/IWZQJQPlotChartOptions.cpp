/*
 * Holds the option objects of a jqPlot chart and writes them out as JSON or script. Macro tables
 * give most types their properties and members; the methods written by hand add what a table entry
 * cannot express, such as raw script values, parts that go out only when shown, and axes keyed by
 * name. TIWZQJQPlotOptions::GetJSon brings a chart's parts together: it starts from the inherited
 * object, adds the parts that are switched on and then adjusts the series in that same object.
 * TIWZQJQPlotConfig writes page-wide jqPlot settings as assignments, and TIWZQJQPlotEvents writes
 * the event bindings.
 */
#include "core/widgets/IWZQJQPlotChartOptions.h"

#include <exception>

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/widgets/IWZQJQCustomPlot.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

namespace {

// Indexed by the numeric value of TIWZQJQPlotOptionsXYAxes, so the order must follow that
// enumeration. These strings are also the keys jqPlot looks for in its "axes" option.
const std::string kAxisNames[] = {"xaxis",  "x2axis", "yaxis",  "y2axis", "y3axis", "y4axis",
                                  "y5axis", "y6axis", "y7axis", "y8axis", "y9axis"};

/// A colour list made from `AColors`, once.
rtl::TStrings* ColorList(std::unique_ptr<rtl::TStringList>& AList, std::initializer_list<const char*> AColors) {
  // The list is made at the first request and kept in the caller's pointer; later calls return the
  // same list and ignore AColors. The caller borrows it, and changing it would shift the defaults
  // that the IsStored methods compare against.
  if (!AList) {
    AList = std::make_unique<rtl::TStringList>();
    for (const char* c : AColors) AList->Add(c);
  }
  return AList.get();
}

/// The chart that owns `AObj` directly: null without owner, rtl::EInvalidCast
/// for another owner.
TIWZQJQCustomPlot* DirectChart(rtl::TPersistent* AOwner) {
  if (!AOwner) return nullptr;
  auto* plot = dynamic_cast<TIWZQJQCustomPlot*>(AOwner);
  if (!plot) throw rtl::EInvalidCast("Invalid class typecast");
  return plot;
}

}  // namespace

// There is no range check: AAxis must lie between 0 and 10, the bounds of the table.
const std::string& ZQPlotAxisName(TIWZQJQPlotOptionsXYAxes AAxis) { return kAxisNames[static_cast<int>(AAxis)]; }

// ===========================================================================
// Title, legend, grid
// ===========================================================================

ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotOptionsTitle, TIWZQJSon, ZQ_PLOT_TITLE)
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotLegendRendererDefault, TIWZQJQPlotPluginBase, ZQ_PLOT_LEGEND_RENDERER, "")
ZQ_PLOT_DEFINE_RENDERER(TIWZQJQPlotEnhancedLegendRendererOptions, TIWZQJQPlotLegendRendererDefault,
                        ZQ_PLOT_ENHANCED_LEGEND, "$.jqplot.EnhancedLegendRenderer")
ZQ_PLOT_DEFINE_TABLE_IN(TIWZQJQPlotFunnelLegendOptions, TIWZQJSon, ZQ_PLOT_LEGEND_RENDERER)
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotOptionsGrid, TIWZQJSon, ZQ_PLOT_GRID)

namespace {
// Holds functions that return the class, so the class data is fetched when a renderer is made use
// of and not while this table is set up. Both legend constructors pass the length 2 by hand; a new
// entry needs that number changed in each.
const rtl::TClassInfo* (*const kLegendRenderers[])() = {&ZQPlotClassOf<TIWZQJQPlotEnhancedLegendRendererOptions>,
                                                        &ZQPlotClassOf<TIWZQJQPlotLegendRendererDefault>};
}  // namespace

RTL_DEFINE_CLASS(TIWZQJQPlotOptionsLegend, "IWZQJQPlotCharts") {
  using T = TIWZQJQPlotOptionsLegend;
  // The renderer slot goes out as "renderer"/"rendererOptions" (GetJSon).
  c.Prop("LegendRenderer", &T::GetLegendRenderer, &T::SetLegendRenderer).Default(jqplrDefault).Attribute(zqpaServerOnly);
  c.Prop("LegendOptions", &T::GetLegendOptions, &T::SetLegendOptions).Attribute(zqpaServerOnly);
  ZQ_OPTION_PUBLISH(c, ZQ_PLOT_LEGEND);
}

// The two constructors differ in how the base is built and must otherwise stay alike, so that a
// legend made by a collection and one made by an owner start with the same renderer.
TIWZQJQPlotOptionsLegend::TIWZQJQPlotOptionsLegend(rtl::TCollection* Collection)
    : TIWZQJQPlotBaseClass(Collection), FRenderer(kLegendRenderers, 2, "LegendOptions") {
  SetLegendRenderer(jqplrDefault);
}
TIWZQJQPlotOptionsLegend::TIWZQJQPlotOptionsLegend(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJQPlotBaseClass(AOwner, APropName), FRenderer(kLegendRenderers, 2, "LegendOptions") {
  SetLegendRenderer(jqplrDefault);
}

void TIWZQJQPlotOptionsLegend::AddMembers() {
  TIWZQJQPlotBaseClass::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PLOT_LEGEND);
}

ISuperObject TIWZQJQPlotOptionsLegend::GetJSon() {
  ISuperObject json = TIWZQJQPlotBaseClass::GetJSon();
  // The third argument is false for the default renderer and true for another choice; the
  // renderer's options are handed over in both cases.
  ZQPlotPutRenderer(json, "renderer", GetLegendRenderer() != jqplrDefault, GetLegendOptions(), "rendererOptions",
                    false);
  return json;
}

// ===========================================================================
// Cursor, dragging, highlighter
// ===========================================================================

ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotCursorOptions, TIWZQJQPlotBaseClass, ZQ_PLOT_CURSOR)
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotDragableOptions, TIWZQJQPlotBaseClass, ZQ_PLOT_DRAGABLE)
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotHighlighterOptions, TIWZQJQPlotBaseClass, ZQ_PLOT_HIGHLIGHTER)

std::string TIWZQJQPlotCursorOptions::jsZoomProxy(TIWZQJQCustomPlot* ATarget, TIWZQJQCustomPlot* AController) {
  TIWZQJQCustomPlot* own = GetJQPlot();
  // The statement needs both charts, a chart that owns this cursor and a cursor that is shown; if
  // one is missing the answer is "". The owning chart wraps the statement through DoProtectMethod
  // and need not be either of the two arguments.
  if (!ATarget || !AController || !own || !GetShow()) return {};
  return own->DoProtectMethod(ZQJQuery + ".jqplot.Cursor.zoomProxy(" + ATarget->GetJQObjectName() + "," +
                              AController->GetJQObjectName() + ");");
}

void TIWZQJQPlotCursorOptions::ZoomProxy(TIWZQJQCustomPlot* ATarget, TIWZQJQCustomPlot* AController) {
  const std::string script = jsZoomProxy(ATarget, AController);
  // GetJQPlot needs no null test here: jsZoomProxy gives "" when there is no owning chart, so a
  // script that is not empty proves there is one.
  if (!script.empty()) GetJQPlot()->AddJavaScriptToResponse(script, true, true);
}

TIWZQJQPlotHighlighterOptions::TIWZQJQPlotHighlighterOptions(rtl::TCollection* Collection)
    : TIWZQJQPlotBaseClass(Collection) {
  // Switches the marker off whatever its own options start with. The other constructor does the
  // same, so both ways of creating a highlighter agree.
  GetMarkerRenderer()->SetShow(false);
}
TIWZQJQPlotHighlighterOptions::TIWZQJQPlotHighlighterOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJQPlotBaseClass(AOwner, APropName) {
  GetMarkerRenderer()->SetShow(false);
}

ISuperObject TIWZQJQPlotHighlighterOptions::GetJSonEx(bool AAllProps, bool AForceVal,
                                                      TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  ISuperObject json = TIWZQJQPlotBaseClass::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  // A null or non-object result has no place for a further member and is handed back as it is.
  if (!json || json->GetDataType() != stObject) return json;
  // The marker is asked through its plain GetJSon, so the filter arguments of this call do not
  // reach it.
  ISuperObject marker = GetMarkerRenderer()->GetJSon();
  const std::string text = marker ? marker->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()) : "{}";
  // jqPlot expects a finished renderer object here, not a class with separate options, so the
  // value is raw script: new $.jqplot.MarkerRenderer({...}), or with ({}) when the marker gives
  // nothing. As a JSON string it would reach jqPlot as mere text.
  json->AsObject()->PutO("markerRenderer", ZQPlotRawValue("new " + ZQPlotScriptRef("$.jqplot.MarkerRenderer") + "(" +
                                                          text + ")"));
  return json;
}

void TIWZQJQPlotHighlighterOptions::ResetCustomProps() {
  SetShow(false);
  GetMarkerRenderer()->ResetProps();
}

// ===========================================================================
// Canvas overlay
// ===========================================================================

ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotCanvasOverlayLineBase, TIWZQJSon, ZQ_PLOT_OVERLAY_LINE)
ZQ_PLOT_DEFINE_TABLE_IN(TIWZQJQPlotCanvasOverlayLineObj, TIWZQJQPlotCanvasOverlayLineBase, ZQ_PLOT_OVERLAY_FREE_LINE)
ZQ_PLOT_DEFINE_TABLE_IN(TIWZQJQPlotCanvasOverlayHorizontalLineObj, TIWZQJQPlotCanvasOverlayLineBase,
                        ZQ_PLOT_OVERLAY_HLINE)
ZQ_PLOT_DEFINE_TABLE_IN(TIWZQJQPlotCanvasOverlayDashedHorizontalLineObj, TIWZQJQPlotCanvasOverlayLineBase,
                        ZQ_PLOT_OVERLAY_DASHED_HLINE)
ZQ_PLOT_DEFINE_TABLE_IN(TIWZQJQPlotCanvasOverlayVerticalLineObj, TIWZQJQPlotCanvasOverlayLineBase,
                        ZQ_PLOT_OVERLAY_VLINE)
ZQ_PLOT_DEFINE_TABLE_IN(TIWZQJQPlotCanvasOverlayDashedVerticalLineObj, TIWZQJQPlotCanvasOverlayLineBase,
                        ZQ_PLOT_OVERLAY_DASHED_VLINE)
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotCanvasOverlayObjects, TIWZQJSon, ZQ_PLOT_OVERLAY_OBJECTS)
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotCanvasOverlayOptions, TIWZQJQPlotBaseClass, ZQ_PLOT_OVERLAY)

ISuperObject TIWZQJQPlotCanvasOverlayLineBase::Wrapped(const char* AWrapper, bool AAllProps, bool AForceVal,
                                                       TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  // jqPlot tells overlay lines apart by the single key around their options. With the wrapper
  // "horizontalLine" the result is {"horizontalLine":{...}}.
  ISuperObject result(new TSuperObject(stObject));
  // The qualified call gets the plain members and bypasses an override in a derived line class. A
  // virtual call would recurse if that override used this method.
  ISuperObject members = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  // A line without members to write still goes out, as an empty object under its key, so that
  // jqPlot draws it with its defaults.
  result->AsObject()->PutO(AWrapper, members ? members : ISuperObject(new TSuperObject(stObject)));
  return result;
}

ISuperObject TIWZQJQPlotCanvasOverlayObjects::GetJSonEx(bool AAllProps, bool AForceVal,
                                                        TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  // The lines that exist, in member order; a line never asked for is not drawn.
  ISuperObject result(new TSuperObject(stArray));
  // The bounds are enumeration values: a new kind of line has to lie between them to be written,
  // and each value between them has to be an object member. With no line stored the result is an
  // empty array, not null.
  for (int i = pooLine; i <= pooDashedVerticalLine; ++i)
    if (IsObjStored(i))
      if (ISuperObject line = GetObjValue(i)->GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount))
        result->AsArray()->Add(line);
  return result;
}

// ===========================================================================
// Axes and series lists
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPlotOptionsAxesItem, "IWZQJQPlotCharts") {
  ZQ_OPTION_PUBLISH(c, ZQ_PLOT_AXES_ITEM);
  // Which axis is the item's key in the list, never a value of its own.
  c.Prop("AxisType", &TIWZQJQPlotOptionsAxesItem::GetAxisType, &TIWZQJQPlotOptionsAxesItem::SetAxisType)
      .Default(jqpoxyXAxis)
      .Attribute(zqpaServerOnly);
}

void TIWZQJQPlotOptionsAxesItem::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PLOT_AXES_ITEM);
}

TIWZQJQPlotOptionsAxes* TIWZQJQPlotOptionsAxesItem::GetAxesList() const {
  // Null for an item that is in no list or in a list of another class.
  return dynamic_cast<TIWZQJQPlotOptionsAxes*>(GetCollection());
}

RTL_DEFINE_CLASS(TIWZQJQPlotOptionsAxes, "IWZQJQPlotCharts") {}

TIWZQJQPlotOptionsAxes::TIWZQJQPlotOptionsAxes(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQPlotOptionsAxesItem::StaticClass()) {
  // Agrees with GetJSonEx below, which writes the axes as one object and not as an array.
  SetObjectForm(true);
}

ISuperObject TIWZQJQPlotOptionsAxes::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                               bool AOnlyCount) {
  ISuperObject result(new TSuperObject(stObject));
  // Each item gives its options under the name of its axis, so an x axis and a second y axis
  // become {"xaxis":{...},"y2axis":{...}}. Two items of the same axis type would share one key, so
  // a type should occur once in the list.
  for (int i = 0; i < GetCount(); ++i) {
    TIWZQJQPlotOptionsAxesItem* item = GetItem(i);
    ISuperObject options = item->GetOptions()->GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
    // An axis whose options are null is still named, with an empty object.
    result->AsObject()->PutO(ZQPlotAxisName(item->GetAxisType()),
                             options ? options : ISuperObject(new TSuperObject(stObject)));
  }
  return result;
}

RTL_DEFINE_CLASS(TIWZQJQPlotOptionsSeriesList, "IWZQJQPlotCharts") {}

// The items have the class of the series defaults, so a series offers the same options as the
// defaults. The list does not ask for the object form; TIWZQJQPlotOptions::GetJSon reads its
// output as an array and matches it to the items by index.
TIWZQJQPlotOptionsSeriesList::TIWZQJQPlotOptionsSeriesList(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQPlotOptionsSeriesDefaults::StaticClass()) {}

// ===========================================================================
// The root option object
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPlotOptions, "IWZQJQPlotCharts") {
  using T = TIWZQJQPlotOptions;
  c.Prop("PluginVersion", &T::GetPluginVersion).Stored(false).Attribute(zqpaServerOnly);
  // The JSON renderer goes out as the parser's "dataRenderer" (GetJSon).
  c.Prop("DataRendererType", &T::GetDataRendererType, &T::SetDataRendererType)
      .Default(jqpdrtDefault)
      .Attribute(zqpaServerOnly);
  ZQ_OPTION_PUBLISH(c, ZQ_PLOT_OPTIONS);
  // Stored only when the list differs from the default colours.
  c.Redeclare("SeriesColors").Stored(&T::IsStoredSeriesColors);
}

TIWZQJQPlotOptions::TIWZQJQPlotOptions(rtl::TCollection* Collection) : TIWZQJSon(Collection) {
  // Starts from a copy of the default colours, so IsStoredSeriesColors is false until someone
  // changes the list. The other constructor has to do the same.
  GetSeriesColors()->Assign(GetDefaultSeriesColors());
}
TIWZQJQPlotOptions::TIWZQJQPlotOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {
  GetSeriesColors()->Assign(GetDefaultSeriesColors());
}

void TIWZQJQPlotOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PLOT_OPTIONS);
}

rtl::TStrings* TIWZQJQPlotOptions::GetDefaultSeriesColors() {
  return ColorList(FDefaultSeriesColors, {"#4bb2c5", "#c5b47f", "#eaa228", "#579575", "#839557", "#958c12", "#953579",
                                          "#4b5de4", "#d8b83f", "#ff5800", "#0085cc"});
}

bool TIWZQJQPlotOptions::IsStoredSeriesColors() {
  // Compares the whole text, so order and letter case count: "#4BB2C5" in place of "#4bb2c5" makes
  // the list a changed one.
  return GetSeriesColors()->GetText() != GetDefaultSeriesColors()->GetText();
}

TIWZQJQCustomPlot* TIWZQJQPlotOptions::GetJQPlot() const { return DirectChart(GetOwner()); }

std::string TIWZQJQPlotOptions::GetDataRendererUrl() {
  // The address is asked of the chart once and then kept, so a later change on the chart's side is
  // not seen. Without an owner the answer is "" and nothing is kept, which lets a later call try
  // again; an owner that is no chart raises from GetJQPlot.
  if (FDataUrl.empty()) {
    TIWZQJQCustomPlot* plot = GetJQPlot();
    if (!plot) return {};
    FDataUrl = plot->GetDataUrl();
  }
  return FDataUrl;
}

void TIWZQJQPlotOptions::DataEventsChanged(bool AHadOne) {
  // FRemote is cleared only if an event was set before, so clearing an event that was never set
  // leaves the flag alone. Removing the last event ends with false; removing one of two clears the
  // flag and sets it again below.
  if (AHadOne) FRemote = false;
  if (FOnGetJQPlotData || FOnGetJQPlotDataEx) {
    FRemote = true;
    // The chart's own data gives way to an empty list, as the points now come from the events. The
    // owner is tested with a plain cast because GetJQPlot would raise for an owner that is no
    // chart, and setting an event should not fail for that.
    if (TIWZQJQCustomPlot* plot = dynamic_cast<TIWZQJQCustomPlot*>(GetOwner())) plot->SetJQPlotData("[]");
  }
}

void TIWZQJQPlotOptions::SetOnGetJQPlotData(const TIWZQJQPlotGetDataEvent& AValue) {
  // Has to be read before the assignment, or DataEventsChanged could not tell that the last event
  // was just removed.
  const bool had = FOnGetJQPlotData || FOnGetJQPlotDataEx;
  FOnGetJQPlotData = AValue;
  DataEventsChanged(had);
}

void TIWZQJQPlotOptions::SetOnGetJQPlotDataEx(const TIWZQJQPlotGetDataExEvent& AValue) {
  const bool had = FOnGetJQPlotData || FOnGetJQPlotDataEx;
  FOnGetJQPlotDataEx = AValue;
  DataEventsChanged(had);
}

std::string TIWZQJQPlotOptions::DataFunction() {
  // Outside debug mode the function becomes a single line, so a "//" comment added to one of the
  // pieces would swallow the rest of the script.
  const std::string sep = ZQJavascriptDebug() ? "\r\n" : " ";
  std::string url = TZQScriptWriter().Str(GetDataRendererUrl()).Take();
  // The two null entries, at index 2 and 5, are filled in by the loop, since they need the jQuery
  // name and the address; inserting a line before them means moving those indexes. "async: false"
  // is essential: the function returns ret to jqPlot, and an asynchronous request would return
  // while ret is still null.
  const char* const lines[] = {"function(plot, options) {", "var ret = null;", nullptr, "async: false,",
                               "dataType:\"json\",",       nullptr,           "success: function(data) {",
                               "     ret = data;",         "   }",            "});",
                               "return ret;",              "}"};
  std::string out;
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    if (i) out += sep;
    if (i == 2)
      out += ZQJQuery + ".ajax({";
    else if (i == 5)
      out += "url: " + url + ",";
    else
      out += lines[i];
  }
  return out;
}

bool TIWZQJQPlotOptions::DataRendererValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // The cast is not checked: AOptions must be a TIWZQJQPlotOptions, and AJson must be an object.
  auto* o = static_cast<TIWZQJQPlotOptions*>(AOptions);
  // A data renderer stored in the options wins over the events, and without events there is
  // nothing to fetch. The result tells whether the member was written here.
  if (o->IsObjStored(popDataRenderer) || !o->FRemote) return false;
  AJson->AsObject()->PutO("dataRenderer", ZQPlotRawValue(o->DataFunction()));
  return true;
}

ISuperObject TIWZQJQPlotOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  if (!json || json->GetDataType() != stObject) return json;
  // Adds a part when it is switched on and has something to say. A part that is on but empty gets
  // no key.
  auto put = [&](const char* AName, bool AOn, TIWZQJSon* AObj) {
    if (!AOn) return;
    ISuperObject part = AObj->GetJSon();
    if (!ZQPlotIsEmpty(part)) json->AsObject()->PutO(AName, part);
  };
  put("legend", GetLegend()->GetShow(), GetLegend());
  // Comes after the inherited members, so choosing the JSON renderer has the last word on
  // "dataRenderer".
  if (FDataRendererType == jqpdrtJSON)
    json->AsObject()->PutO("dataRenderer", ZQPlotRawValue(ZQPlotScriptRef("$.jqplot.ciParser")));
  put("cursor", GetCursor()->GetShow(), GetCursor());
  put("highlighter", GetHighLighter()->GetShow(), GetHighLighter());
  put("dragable", GetDragable()->GetEnable(), GetDragable());
  put("canvasOverlay", GetCanvasOverlay()->GetShow(), GetCanvasOverlay());
  // The series defaults reach every series in jqPlot: what they switch on,
  // a series that has it off must switch off itself.
  // (Read from the literal: asking the objects would create them.)
  ISuperObject series = json->AsObject()->GetO("series");
  const ISuperObject defaultsLine = json->AsObject()->GetO("seriesDefaults")
                                        ? json->AsObject()->GetO("seriesDefaults")->GetO("trendline")
                                        : ISuperObject();
  // The array is matched to the series by index, which is sound only when both have the same
  // length. If three series gave two entries, entry 1 could belong to series 2 and the wrong
  // trendline would be switched off; in that case nothing is changed.
  if (defaultsLine && defaultsLine->AsObject() && defaultsLine->AsObject()->GetB("show") && series &&
      series->AsArray() && series->AsArray()->Length() == GetSeries()->GetCount())
    for (int i = 0; i < GetSeries()->GetCount(); ++i)
      if (ISuperObject item = series->AsArray()->GetO(i);
          item && item->AsObject() && !GetSeries()->GetItem(i)->GetTrendline()->GetShow())
        item->AsObject()->PutO("trendline", SO("{show:false}"));
  if (GetDragable()->GetEnable()) {
    // jqPlot drags the points of a series that is "isDragable" (its default
    // is the "enablePlugins" setting, off), with the plugin options the
    // series carries (its laid-out plugin also reads them from the defaults).
    ISuperObject defaults = json->AsObject()->GetO("seriesDefaults");
    // The inherited object may have no "seriesDefaults", and "isDragable" needs one to go into. An
    // existing one is extended, so the defaults already written stay.
    if (!defaults || defaults->GetDataType() != stObject) {
      defaults = ISuperObject(new TSuperObject(stObject));
      json->AsObject()->PutO("seriesDefaults", defaults);
    }
    defaults->AsObject()->PutB("isDragable", true);
    if (ISuperObject part = GetDragable()->GetJSon(); !ZQPlotIsEmpty(part)) defaults->AsObject()->PutO("dragable", part);
  }
  return json;
}

// The axes and series lists are emptied, not reset item by item. The data events and FRemote are
// not touched here, so a chart fed by events remains so after a reset.
void TIWZQJQPlotOptions::ResetCustomProps() {
  FDataRendererType = jqpdrtDefault;
  GetDragable()->ResetCustomProps();
  GetHighLighter()->ResetCustomProps();
  GetLegend()->ResetCustomProps();
  GetCanvasOverlay()->ResetCustomProps();
  GetSeriesDefaults()->ResetCustomProps();
  GetAxesDefaults()->ResetCustomProps();
  GetAxes()->Clear();
  GetSeries()->Clear();
}

// ===========================================================================
// Global settings
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPlotConfig, "IWZQJQPlotCharts") {
  using T = TIWZQJQPlotConfig;
  ZQ_OPTION_PUBLISH(c, ZQ_PLOT_CONFIG);
  // The colour lists are stored only when they differ from the defaults.
  c.Redeclare("DefaultColors").Stored(&T::IsStoredDefaultColors);
  c.Redeclare("DefaultNegativeColors").Stored(&T::IsStoredDefaultNegativeColors);
}

TIWZQJQPlotConfig::TIWZQJQPlotConfig(rtl::TCollection* Collection) : TIWZQJSon(Collection) { Fill(); }
TIWZQJQPlotConfig::TIWZQJQPlotConfig(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {
  Fill();
}

// Both constructors call this, so a new configuration equals the defaults and neither colour list
// counts as changed. The lists are copied: editing a setting does not alter the list it is
// compared with.
void TIWZQJQPlotConfig::Fill() {
  GetDefaultColors()->Assign(GetDefaultColorsList());
  GetDefaultNegativeColors()->Assign(GetDefaultNegativeColorsList());
}

void TIWZQJQPlotConfig::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PLOT_CONFIG);
}

rtl::TStrings* TIWZQJQPlotConfig::GetDefaultColorsList() {
  return ColorList(FDefaultColors, {"#4bb2c5", "#EAA228", "#c5b47f", "#579575", "#839557", "#958c12", "#953579",
                                    "#4b5de4", "#d8b83f", "#ff5800", "#0085cc", "#c747a3", "#cddf54", "#FBD178",
                                    "#26B4E3", "#bd70c7"});
}

rtl::TStrings* TIWZQJQPlotConfig::GetDefaultNegativeColorsList() {
  return ColorList(FDefaultNegativeColors, {"#498991", "#C08840", "#9F9274", "#546D61", "#646C4A", "#6F6621",
                                            "#6E3F5F", "#4F64B0", "#A89050", "#C45923", "#187399", "#945381",
                                            "#959E5C", "#C7AF7B", "#478396", "#907294"});
}

bool TIWZQJQPlotConfig::IsStoredDefaultColors() {
  return GetDefaultColors()->GetText() != GetDefaultColorsList()->GetText();
}

bool TIWZQJQPlotConfig::IsStoredDefaultNegativeColors() {
  return GetDefaultNegativeColors()->GetText() != GetDefaultNegativeColorsList()->GetText();
}

ISuperObject TIWZQJQPlotConfig::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // Guarantees an object, so that the two folders can be written even when the inherited call
  // gives nothing.
  if (!json || json->GetDataType() != stObject) json = ISuperObject(new TSuperObject(stObject));
  // These two keys are put in by hand, which is why GetJavaScriptStr has to add their names to the
  // member names itself.
  json->AsObject()->PutS("srcLocation", GetSrcLocation());
  json->AsObject()->PutS("pluginLocation", GetPluginLocations());
  return json;
}

// Writes one assignment for each setting, such as "<jQuery>.jqplot.config.srcLocation = ...;".
// Setting the properties singly leaves the rest of jqPlot's configuration in place, where
// assigning a whole object would drop it.
std::string TIWZQJQPlotConfig::GetJavaScriptStr() {
  ISuperObject json = GetJSon();
  if (!json || json->GetDataType() != stObject || json->AsObject()->count() == 0) return {};
  const std::string prefix = ZQJQuery + ".jqplot.config.";
  const std::string& nl = TIWZQJScript::LineBreak();
  // The settings in the order of the member table, then the two folders.
  std::vector<std::string> names;
  for (int i = 0; i < GetClassData()->MemberCount(); ++i) names.push_back(GetClassData()->GetMember(i)->GetName());
  names.push_back("srcLocation");
  names.push_back("pluginLocation");
  std::string out;
  for (const std::string& name : names) {
    // A setting that GetJSon left out gets no assignment, so jqPlot keeps its own value for it.
    if (!json->AsObject()->Search(name)) continue;
    ISuperObject v = json->AsObject()->GetO(name);
    TZQScriptWriter w(prefix + name + " = ");
    // A null is tested first because the later branches ask the value for its type and text. The
    // last argument of AsJSon is the quoting of names: on for arrays, off for the remaining kinds;
    // the indent is off for both, so each assignment stays on one line.
    if (!v || v->GetDataType() == stNull)
      w.Code("null");
    else if (v->GetDataType() == stString)
      // A string setting is a string literal (a folder, a message): text of
      // any kind stays inside it.
      w.Str(v->AsString());
    else if (v->GetDataType() == stArray)
      w.Code(v->AsJSon(false, true, true));
    else
      w.Code(v->AsJSon(false, true, false));
    out += w.Code(";").Take() + nl;
  }
  return out;
}

// ===========================================================================
// Events
// ===========================================================================

ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotEvents, TIWZQJSon, ZQ_PLOT_EVENTS)

TIWZQJQPlotEvents::~TIWZQJQPlotEvents() {
  // Null when nobody asked for the handler, since GetOnBeforeInit creates it at first use.
  if (FOnBeforeInit) FOnBeforeInit->Free();
}

TIWZQFunc* TIWZQJQPlotEvents::GetOnBeforeInit() {
  // Asking for the handler creates it, with this object as owner. Code that merely wants to know
  // whether it exists, like the destructor and ResetCustomProps, looks at the field instead.
  if (!FOnBeforeInit)
    FOnBeforeInit = rtl::Create<TIWZQFunc>(static_cast<rtl::TPersistent*>(this), std::string("OnBeforeInit"));
  return FOnBeforeInit;
}

TIWZQJQCustomPlot* TIWZQJQPlotEvents::GetJQPlot() const { return DirectChart(GetOwner()); }

std::string TIWZQJQPlotEvents::GetRenderEventScript() {
  TIWZQJQCustomPlot* plot = OwnerOf<TIWZQJQCustomPlot>();
  if (!plot) return {};
  const std::string element = "#" + plot->GetHTMLName();
  std::string out;
  // Binds the events between these two enumeration values; OnBeforeInit has its own field and is
  // not bound here.
  for (int i = pevDataClick; i <= pevDataUnhighlight; ++i) {
    TIWZQJSonFunc* f = GetFuncValue(i);
    // An event without script gets no binding.
    if (!f || f->ScriptToHTML().empty()) continue;
    // The member's name is used as the event name, so it must be spelled as jqPlot triggers it.
    // For a chart with the HTML name PLOT1 the binding goes to the element "#PLOT1".
    out += TZQScriptWriter(ZQJQuery + "(")
               .Str(element)
               .Code(").bind(")
               .Str(f->GetMemberName())
               .Code(",")
               .Code(f->GetScriptToExecute())
               .Code(");")
               .Break()
               .Take();
  }
  return out;
}

void TIWZQJQPlotEvents::ResetCustomProps() {
  ResetProps();
  // The handler lives outside the member loop above and is reset separately, and only if it
  // exists, so that a reset does not create it.
  if (FOnBeforeInit) FOnBeforeInit->ResetProps();
}

}  // namespace zq
