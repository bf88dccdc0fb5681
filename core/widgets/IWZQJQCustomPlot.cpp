/*
 * Renders a jqPlot chart, serves its data and writes the scripts that act on it. The options
 * decide which plugin files GetScriptLinks adds to the page. GetRenderScript declares the data and
 * chart variables, then wraps the drawing code from WriteWidgetScript in a ready function that
 * fills the chart variable. Later scripts reach the chart through that variable's name, so
 * GetJQObjectName ties the render to the actions. The js methods return an action's text, and
 * their counterparts without the prefix queue it for the response. Data can also come from a URL,
 * registered on first request and answered by UrlHandler.
 */
#include "core/widgets/IWZQJQCustomPlot.h"

#include <functional>

#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/widgets/IWZQJQPlotThemes.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPReply.h"

namespace zq {

namespace {
// Names the data event both when it is registered and when the destructor removes it, so the two
// must agree.
const char* const kGetData = "GetData";
}  // namespace

// ===========================================================================
// Plugin files
// ===========================================================================

std::string ZQPlotFile(const std::string& APlainName) {
  // Puts ".min" in front of the last extension: "jqPlot/jquery.jqplot.js" becomes
  // "jqPlot/jquery.jqplot.min.js". While debugging, or when the name has no dot, it stays as it
  // is.
  if (ZQJavascriptDebug()) return APlainName;
  const std::size_t dot = APlainName.rfind('.');
  return dot == std::string::npos ? APlainName : APlainName.substr(0, dot) + ".min" + APlainName.substr(dot);
}

namespace {
using TFiles = std::vector<const char*>;
// The table is indexed by the enum's numeric value, so its entries must keep the enum's order and
// a new renderer needs its entry at the matching place. An empty entry is a renderer that needs no
// plugin file.
TFiles FilesOf(TIWZQJQPlotSeriesRenders AValue) {
  static const TFiles files[] = {{"jqplot.barRenderer.js"},    {"jqplot.blockRenderer.js"},
                                 {"jqplot.bubbleRenderer.js"}, {"jqplot.donutRenderer.js"},
                                 {"jqplot.funnelRenderer.js"}, {},
                                 {"jqplot.mekkoRenderer.js"},  {"jqplot.meterGaugeRenderer.js"},
                                 {"jqplot.ohlcRenderer.js"},   {"jqplot.pieRenderer.js"},
                                 {"jqplot.BezierCurveRenderer.js"}};
  return files[static_cast<int>(AValue)];
}
// Indexed by the enum's value, like the series table; the empty second entry adds no file.
TFiles FilesOf(TIWZQJQPlotAxesRenders AValue) {
  static const TFiles files[] = {{"jqplot.dateAxisRenderer.js"}, {}, {"jqplot.logAxisRenderer.js"},
                                 {"jqplot.mekkoAxisRenderer.js"}, {"jqplot.categoryAxisRenderer.js"}};
  return files[static_cast<int>(AValue)];
}
TFiles FilesOf(TIWZQJQPlotTickRenders AValue) {
  // The tick renderer draws its text through canvasTextRenderer, so that file is listed first.
  if (AValue == jqptrCanvasAxisTickRenderer) return {"jqplot.canvasTextRenderer.js", "jqplot.canvasAxisTickRenderer.js"};
  return {};
}
TFiles FilesOf(TIWZQJQPlotLabelRenders AValue) {
  // Needs the same text renderer as the canvas ticks, again ahead of the file that uses it.
  if (AValue == jqplrCanvasAxisLabelRenderer)
    return {"jqplot.canvasTextRenderer.js", "jqplot.canvasAxisLabelRenderer.js"};
  return {};
}
TFiles FilesOf(TIWZQJQPlotLegendRenders AValue) {
  if (AValue == jqplrEnhancedLegendRenderer) return {"jqplot.enhancedLegendRenderer.js"};
  return {};
}
// Both adding and removing build the name here, so that a removal finds the very text that was
// added.
std::string PluginFile(const std::string& AName) { return ZQPlotFile("jqPlot/plugins/" + AName); }
}  // namespace

void TIWZQPluginsFilesToLoad::AddFiles(const std::vector<const char*>& AFiles) {
  for (const char* f : AFiles) AddRenderFile(std::string(f));
}
void TIWZQPluginsFilesToLoad::RemoveFiles(const std::vector<const char*>& AFiles) {
  for (const char* f : AFiles) RemoveRenderFile(std::string(f));
}
// The overloads for renderers turn the enum value into its file names and end in the overload for
// a single file; a renderer without a file adds nothing.
void TIWZQPluginsFilesToLoad::AddRenderFile(TIWZQJQPlotSeriesRenders AValue) { AddFiles(FilesOf(AValue)); }
void TIWZQPluginsFilesToLoad::AddRenderFile(TIWZQJQPlotAxesRenders AValue) { AddFiles(FilesOf(AValue)); }
void TIWZQPluginsFilesToLoad::AddRenderFile(TIWZQJQPlotTickRenders AValue) { AddFiles(FilesOf(AValue)); }
void TIWZQPluginsFilesToLoad::AddRenderFile(TIWZQJQPlotLabelRenders AValue) { AddFiles(FilesOf(AValue)); }
void TIWZQPluginsFilesToLoad::AddRenderFile(TIWZQJQPlotLegendRenders AValue) { AddFiles(FilesOf(AValue)); }
void TIWZQPluginsFilesToLoad::AddRenderFile(const std::string& AFile) {
  // An empty name would otherwise add the bare plugin folder as a script.
  if (!AFile.empty()) Add(PluginFile(AFile));
}
void TIWZQPluginsFilesToLoad::RemoveRenderFile(TIWZQJQPlotSeriesRenders AValue) { RemoveFiles(FilesOf(AValue)); }
void TIWZQPluginsFilesToLoad::RemoveRenderFile(TIWZQJQPlotAxesRenders AValue) { RemoveFiles(FilesOf(AValue)); }
void TIWZQPluginsFilesToLoad::RemoveRenderFile(TIWZQJQPlotTickRenders AValue) { RemoveFiles(FilesOf(AValue)); }
void TIWZQPluginsFilesToLoad::RemoveRenderFile(TIWZQJQPlotLabelRenders AValue) { RemoveFiles(FilesOf(AValue)); }
void TIWZQPluginsFilesToLoad::RemoveRenderFile(TIWZQJQPlotLegendRenders AValue) { RemoveFiles(FilesOf(AValue)); }
// Deletes the entry that IndexOf finds; a file that is not in the list is ignored.
void TIWZQPluginsFilesToLoad::RemoveRenderFile(const std::string& AFile) {
  const int i = IndexOf(PluginFile(AFile));
  if (i >= 0) Delete(i);
}

// ===========================================================================
// The chart control
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomPlot, "IWZQJQPlotCharts") {}

TIWZQJQCustomPlot::TIWZQJQCustomPlot(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetWidth(200);
  SetHeight(200);
  SetClip(false);
}

TIWZQJQCustomPlot::~TIWZQJQCustomPlot() {
  // A filled FDataUrl is the sign that the data event was registered. Its handler is bound to this
  // object, so it has to be removed before the object goes.
  if (!FDataUrl.empty()) DelZQJQMapEvent(FMapID, kGetData);
  FJQThemeEngine.Free();
  FJQPlotEvents.Free();
  FJQPlotConfig.Free();
  FJQPlotOptions.Free();
}

TIWZQJQPlotThemeEngine* TIWZQJQCustomPlot::GetJQThemeEngine() {
  // The cast relies on the class handed to Get; the two must name the same type.
  return static_cast<TIWZQJQPlotThemeEngine*>(
      FJQThemeEngine.Get(this, "JQThemeEngine", TIWZQJQPlotThemeEngine::StaticClass()));
}

void TIWZQJQCustomPlot::SetJQThemeEngine(TIWZQJQPlotThemeEngine* AValue) { GetJQThemeEngine()->Assign(AValue); }

std::string TIWZQJQCustomPlot::GetMapID() {
  // Made once and then kept: the data URL is registered under this id, and the destructor needs
  // the same id to remove it.
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  return FMapID;
}

std::string TIWZQJQCustomPlot::GetDataUrl() {
  // Registers the handler on the first call only; later calls return the stored URL.
  if (FDataUrl.empty()) {
    iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
    // A read of the chart's data: the session that made the chart alone may
    // ask, and it needs no page token (the browser's data function is a GET).
    FDataUrl = AddZQJQMapEvent(GetMapID(), kGetData, session ? session->GetAppID() : std::string(),
                               TIWZQJQMapEvent(this, &TIWZQJQCustomPlot::UrlHandler), mrtError, this, maReadOnly);
  }
  return FDataUrl;
}

void TIWZQJQCustomPlot::UrlHandler(const std::string&, rtl::TStrings*, iw::THttpRequest*, iw::THttpReply* AReply) {
  TIWZQJQPlotOptions* options = GetJQPlotOptions();
  // At most one of these two is filled. The event that delivers JSON wins over the one that
  // delivers lines, and with neither assigned both go on empty.
  std::function<void(ISuperObject&)> json;
  std::function<void(rtl::TStrings*)> lines;
  if (options->GetOnGetJQPlotData())
    json = [this, options](ISuperObject& AValue) { options->GetOnGetJQPlotData()(this, AValue); };
  else if (options->GetOnGetJQPlotDataEx())
    lines = [this, options](rtl::TStrings* ALines) { options->GetOnGetJQPlotDataEx()(this, ALines); };
  ZQWriteDataReply(AReply, json, lines, "chart data");
}

// The script variable that holds the chart: a control rendered as "PLOT1" uses "PLOT1JQObj".
std::string TIWZQJQCustomPlot::GetJQObjectName() { return GetHTMLName() + "JQObj"; }

// Runs the script only when the chart exists. The typeof test comes first because reading an
// undeclared name would raise an error in the browser; the null test covers the time between
// GetInitJSVars declaring the variable and the ready function filling it.
std::string TIWZQJQCustomPlot::DoProtectMethod(const std::string& AScript) {
  const std::string name = GetJQObjectName();
  const std::string& nl = TIWZQJScript::LineBreak();
  return "if ((typeof(" + name + ") != \"undefined\") && (" + name + " != null)) {" + nl + AScript + nl + "}" + nl;
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

void TIWZQJQCustomPlot::GetJSFilesToLoad(TIWZQPluginsFilesToLoad* AList) {
  if (!AList) return;
  TIWZQJQPlotOptions* o = GetJQPlotOptions();
  // Used for the series defaults and for each single series, since a series may choose a renderer,
  // point labels or a trendline that the defaults do not have.
  auto series = [AList](TIWZQJQPlotOptionsSeriesDefaults* s) {
    AList->AddRenderFile(s->GetRenderer());
    if (s->GetPointLabels()->GetShow()) AList->AddRenderFile(std::string("jqplot.pointLabels.js"));
    if (s->GetTrendline()->GetShow()) AList->AddRenderFile(std::string("jqplot.trendline.js"));
  };
  // The same for axes: the defaults and each single axis can bring their own axis, tick and label
  // renderers.
  auto axis = [AList](TIWZQJQPlotOptionsAxesDefaults* a) {
    AList->AddRenderFile(a->GetAxesRender());
    AList->AddRenderFile(a->GetTickRenderer());
    AList->AddRenderFile(a->GetLabelRenderer());
  };
  series(o->GetSeriesDefaults());
  for (int i = 0; i < o->GetSeries()->GetCount(); ++i) series(o->GetSeries()->GetItem(i));
  axis(o->GetAxesDefaults());
  for (int i = 0; i < o->GetAxes()->GetCount(); ++i) axis(o->GetAxes()->GetItem(i)->GetOptions());
  // The remaining features ask for a file only while they are switched on, so a chart that turns
  // one on needs its plugin in the page from the render on.
  if (o->GetLegend()->GetShow()) AList->AddRenderFile(o->GetLegend()->GetLegendRenderer());
  if (o->GetCursor()->GetShow()) AList->AddRenderFile(std::string("jqplot.cursor.js"));
  if (o->GetDragable()->GetEnable()) AList->AddRenderFile(std::string("jqplot.dragable.js"));
  if (o->GetHighLighter()->GetShow()) AList->AddRenderFile(std::string("jqplot.highlighter.js"));
  if (o->GetCanvasOverlay()->GetShow()) AList->AddRenderFile(std::string("jqplot.canvasOverlay.js"));
}

void TIWZQJQCustomPlot::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  // In the designer the base class's links are enough, as no chart is drawn there.
  if (IsDesigning()) return;
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  // Internet Explorer up to version 8 has no canvas element; excanvas supplies one and has to load
  // before jqPlot.
  if (session && BrowserIsLTEIE8(&session->GetBrowser())) AList->Add(ZQPlotFile("jqPlot/excanvas.js"));
  // The core comes before the plugins, which add themselves to the jqplot object it creates.
  AList->Add(ZQPlotFile("jqPlot/jquery.jqplot.js"));
  // Collected afresh from the present options at each call.
  TIWZQPluginsFilesToLoad plugins;
  GetJSFilesToLoad(&plugins);
  for (int i = 0; i < plugins.GetCount(); ++i) AList->Add(plugins.Get(i));
  if (GetJQPlotOptions()->GetDataRendererType() == jqpdrtJSON) AList->Add(ZQPlotFile("jqPlot/plugins/jqplot.ciParser.js"));
}

iw::TIWHTMLTagPtr TIWZQJQCustomPlot::DoRenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::DoRenderHTML(AContext);
  // Keeps the chart's element left to right inside a page that runs right to left.
  if (tag) tag->AddStringParam("dir", "ltr");
  ZQAddLinkFile(AContext, ZQCssUrlBase, ZQPlotFile("jqPlot/jquery.jqplot.css"), IsDesigning());
  return tag;
}

std::string TIWZQJQCustomPlot::GetDataScript() {
  // Data that is JSON is written again by the JSON writer (which writes "</"
  // as "<\/"); anything else is the developer's script (a variable, dates
  // made in the browser) and keeps its text, "</" written "<\/" so that it
  // cannot end the page's script element.
  if (ISuperObject json = TSuperObject::ParseString(FJQPlotData, true, false)) return json->AsJSon(false, true, true);
  // Reached only when the data does not parse as JSON.
  std::string out;
  out.reserve(FJQPlotData.size());
  // Copies the text and puts a backslash between "<" and "/": "a</b" becomes "a<\/b", which a
  // JavaScript string reads as the same text. The length test keeps a "<" at the very end from
  // looking past the text.
  for (std::size_t i = 0; i < FJQPlotData.size(); ++i) {
    out += FJQPlotData[i];
    if (FJQPlotData[i] == '<' && i + 1 < FJQPlotData.size() && FJQPlotData[i + 1] == '/') out += '\\';
  }
  return out;
}

// Writes the part that runs before the page is ready. The before-init script comes first, so the
// data expression after it can use variables it sets. The chart variable starts as null, which
// DoProtectMethod reads as "no chart yet".
std::string TIWZQJQCustomPlot::GetInitJSVars() {
  const std::string& nl = TIWZQJScript::LineBreak();
  std::string out;
  TIWZQJQPlotEvents* events = GetJQPlotEvents();
  if (events->HasOnBeforeInit() && events->GetOnBeforeInit()->GetHasScript())
    out += events->GetOnBeforeInit()->GetScriptToExecute();
  out += "var " + GetHTMLName() + "_DATA = " + GetDataScript() + ";" + nl;
  out += "var " + GetJQObjectName() + " = null;" + nl;
  out += GetJQPlotConfig()->GetJavaScriptStr() + nl;
  return out;
}

std::string TIWZQJQCustomPlot::GetDOMReadyScript() {
  const std::string& nl = TIWZQJScript::LineBreak();
  // Assigns to the variable GetInitJSVars declared, without "var": a declaration here would be
  // local to the ready function and leave the outer variable null, so every guarded action would
  // be skipped.
  std::string out = TZQScriptWriter(GetJQObjectName() + " = " + ZQJQuery + ".jqplot(")
                        .Str(GetHTMLName())
                        .Code("," + GetHTMLName() + "_DATA," + Arg(GetJQPlotOptions()->GetJSon()) + ");")
                        .Take() +
                    nl;
  // Event and theme scripts follow the creation because they work on the chart made above.
  out += GetJQPlotEvents()->GetRenderEventScript();
  out += GetJQThemeEngine()->GetStartScript();
  return out;
}

std::string TIWZQJQCustomPlot::GetRenderScript() {
  std::string out = TIWZQJQContainer::GetRenderScript();
  // "[]" is the text for no data. Without remote loading there is then nothing to draw, and
  // neither the variables nor the ready function are written.
  if (IsDesigning() || (FJQPlotData == "[]" && !GetJQPlotOptions()->GetRemote())) return out;
  TIWZQJScript draw;
  // A null change list asks for the full drawing code rather than for updates.
  WriteWidgetScript(&draw, nullptr);
  return out + GetInitJSVars() + TZQScriptWriter(JQueryReady(false))
                                     .Code("function(){")
                                     .Break()
                                     .Code(ZQLinesText(TZQBreaks::None, draw))
                                     .Code("});")
                                     .Break()
                                     .Take();
}

namespace {
// The chart's own row: the theme engine's active theme.
enum TPlotRow { plrActiveTheme };
}  // namespace

// Has two modes. With a change list it writes only what was marked since the last time, here the
// switch to the active theme; without one it writes the script that creates the chart.
void TIWZQJQCustomPlot::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  if (AChanged) {
    for (const TZQChangeSet::TMark& m : FChanges.Take())
      if (m.Row == plrActiveTheme) {
        TIWZQJQPlotThemeEngine* engine = GetJQThemeEngine();
        // An empty script means there is no theme to activate, and nothing is written.
        if (std::string script = engine->jsActivateTheme(engine->GetActiveThemeIndex()); !script.empty())
          ops.Splice(std::move(script));
      }
    return;
  }
  // Marks made before a full render are dropped, because GetDOMReadyScript writes the theme
  // engine's start script anyway.
  FChanges.Clear();
  // A desktop chart draws only data it has; the mobile one draws at its
  // page's showing whatever it holds.
  if (IsDesigning() || (!GetMobile() && FJQPlotData == "[]" && !GetJQPlotOptions()->GetRemote())) return;
  ops.Splice(GetDOMReadyScript());
}

void TIWZQJQCustomPlot::ActiveThemeChanged() {
  // The mark is set before the control is queued, so that WriteWidgetScript finds it when the
  // changes are written.
  FChanges.Mark(nullptr, plrActiveTheme);
  ZQQueueChanges(this, this);
}

std::string TIWZQJQCustomPlot::GetAfterResizeScript() {
  // Without redrawing after a resize there is no script at all.
  if (!FJQReDrawAfterResize) return {};
  const std::string& nl = TIWZQJScript::LineBreak();
  const std::string chart = GetJQObjectName();
  std::string out;
  // jqPlot keeps the bar width it worked out for the old size; clearing it on each series makes
  // replot work it out again.
  if (GetJQPlotOptions()->GetSeriesDefaults()->GetRenderer() == jqprBarRenderer)
    out += ZQJQuery + ".each(" + chart + ".series,function(index,series){" + nl + "series.barWidth = undefined;" + nl +
           "});" + nl;
  // resetAxes has the axis scales computed anew instead of keeping the old ones.
  out += chart + ".replot({resetAxes:true});" + nl;
  // A region resized before its chart exists has nothing to replot.
  return DoProtectMethod(out);
}

std::string TIWZQJQCustomPlot::GetDocumentationLink() { return "http://www.jqplot.com/docs/files/jqPlotOptions-txt.html"; }

// Puts the chart back to its initial state, including data, events and theme engine. The data
// becomes "[]", the text the render methods compare with. A data URL that was already registered
// stays valid, but with both data events cleared UrlHandler has no event left to call.
void TIWZQJQCustomPlot::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  TIWZQJQPlotOptions* o = GetJQPlotOptions();
  o->ResetProps();
  o->ResetCustomProps();
  FJQPlotData = "[]";
  GetJQPlotConfig()->ResetProps();
  GetJQPlotEvents()->ResetCustomProps();
  GetJQThemeEngine()->ResetCustomProps();
  o->SetOnGetJQPlotData(nullptr);
  o->SetOnGetJQPlotDataEx(nullptr);
}

// ---------------------------------------------------------------------------
// Chart actions
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomPlot::Arg(const ISuperObject& AValue) {
  // A null handle is turned into a null value first, so a missing argument is written as "null"
  // and the call keeps its argument positions.
  return SONil2Null(AValue)->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote());
}
// `ACall` starts with its dot, as in ".draw();", and is put straight behind the chart's name,
// inside the guard of DoProtectMethod.
std::string TIWZQJQCustomPlot::Call(const std::string& ACall) { return DoProtectMethod(GetJQObjectName() + ACall); }
void TIWZQJQCustomPlot::Queue(const std::string& AScript) { AddJavaScriptToResponse(AScript, true, true); }

// From here on the actions come in pairs: the js method returns the text for use in a script of
// the caller's own, and its counterpart queues that same text, so a change to the text serves
// both.
std::string TIWZQJQCustomPlot::jsDestroyJQPlot() { return Call(".destroy();"); }
void TIWZQJQCustomPlot::DestroyJQPlot() { Queue(jsDestroyJQPlot()); }
std::string TIWZQJQCustomPlot::jsDrawJQPlot() { return Call(".draw();"); }
void TIWZQJQCustomPlot::DrawJQPlot() { Queue(jsDrawJQPlot()); }
// With index 2 the call ends in ",2);"; the index is passed on without a range check on the
// server.
std::string TIWZQJQCustomPlot::jsDrawSeries(const ISuperObject& AOptions, int AIndex) {
  return Call(".drawSeries(" + Arg(AOptions) + "," + std::to_string(AIndex) + ");");
}
void TIWZQJQCustomPlot::DrawSeries(const ISuperObject& AOptions, int AIndex) { Queue(jsDrawSeries(AOptions, AIndex)); }
std::string TIWZQJQCustomPlot::jsInit(const std::string& ATarget, const ISuperObject& AData,
                                      const ISuperObject& AOptions) {
  // `ATarget` goes in as a JavaScript expression, without quotes added, so a literal element id
  // must bring its own; the data and options are written as JSON.
  return Call(".init(" + ATarget + "," + Arg(AData) + "," + Arg(AOptions) + ");");
}
void TIWZQJQCustomPlot::Init(const std::string& ATarget, const ISuperObject& AData, const ISuperObject& AOptions) {
  Queue(jsInit(ATarget, AData, AOptions));
}
std::string TIWZQJQCustomPlot::jsMoveSeriesToBack(int AIndex) {
  return Call(".moveSeriesToBack(" + std::to_string(AIndex) + ");");
}
void TIWZQJQCustomPlot::MoveSeriesToBack(int AIndex) { Queue(jsMoveSeriesToBack(AIndex)); }
std::string TIWZQJQCustomPlot::jsMoveSeriesToFront(int AIndex) {
  return Call(".moveSeriesToFront(" + std::to_string(AIndex) + ");");
}
void TIWZQJQCustomPlot::MoveSeriesToFront(int AIndex) { Queue(jsMoveSeriesToFront(AIndex)); }
std::string TIWZQJQCustomPlot::jsQuickInit() { return Call(".quickInit();"); }
void TIWZQJQCustomPlot::QuickInit() { Queue(jsQuickInit()); }
std::string TIWZQJQCustomPlot::jsRedraw(bool AClear) { return Call(std::string(".redraw(") + (AClear ? "true" : "false") + ");"); }
void TIWZQJQCustomPlot::Redraw(bool AClear) { Queue(jsRedraw(AClear)); }
// Merges into a new object, so no source is altered, and puts the data last, so it wins over a
// `data` member in the options. Null options do no harm, since jQuery's extend skips null sources.
std::string TIWZQJQCustomPlot::jsReInitialize(const ISuperObject& AData, const ISuperObject& AOptions) {
  // jqPlot's replot re-initialises the chart when it is given data.
  return Call(".replot(" + ZQJQuery + ".extend({}," + Arg(AOptions) + ",{data:" + Arg(AData) + "}));");
}
void TIWZQJQCustomPlot::ReInitialize(const ISuperObject& AData, const ISuperObject& AOptions) {
  Queue(jsReInitialize(AData, AOptions));
}
// Unlike jsReInitialize, passes the options as they are and adds no data.
std::string TIWZQJQCustomPlot::jsReplot(const ISuperObject& AOptions) { return Call(".replot(" + Arg(AOptions) + ");"); }
void TIWZQJQCustomPlot::Replot(const ISuperObject& AOptions) { Queue(jsReplot(AOptions)); }
std::string TIWZQJQCustomPlot::jsResetAxesScalenit(bool AAxes, const ISuperObject& AOptions) {
  return Call(std::string(".resetAxesScale(") + (AAxes ? "true" : "false") + "," + Arg(AOptions) + ");");
}
void TIWZQJQCustomPlot::ResetAxesScale(bool AAxes, const ISuperObject& AOptions) {
  Queue(jsResetAxesScalenit(AAxes, AOptions));
}
// The call has no semicolon of its own; the closing brace that DoProtectMethod puts on the next
// line ends the statement.
std::string TIWZQJQCustomPlot::jsRestoreOriginalSeriesOrder() { return Call(".restoreOriginalSeriesOrder()"); }
void TIWZQJQCustomPlot::RestoreOriginalSeriesOrder() { Queue(jsRestoreOriginalSeriesOrder()); }
std::string TIWZQJQCustomPlot::jsRestorePreviousSeriesOrder() { return Call(".restorePreviousSeriesOrder()"); }
void TIWZQJQCustomPlot::RestorePreviousSeriesOrder() { Queue(jsRestorePreviousSeriesOrder()); }

// Writes a script that copies the chart's picture into an image control. Both checks run on the
// server before a line is written: the control must exist, and it must implement the image
// interface, since the script sets the `src` of its element.
std::string TIWZQJQCustomPlot::jsChartToImage(TIWZQJSContainer* AImage) {
  if (!AImage) throw EIWZQJQuery("Image cannot be nil.");
  if (!dynamic_cast<IIWZQJQCustomImageInterface*>(AImage)) throw EIWZQJQuery("Invalid component type.");
  TIWZQJScript lines;
  // jqplotToImageElem draws the chart into a new image element, whose `src` carries the picture as
  // data.
  lines.Add(TZQScriptWriter("var jqplotImg = " + ZQJQuery + "(").Str("#" + GetHTMLName()).Code(").jqplotToImageElem();").Take());
  lines.Add(TZQScriptWriter("var $img = " + ZQJQuery + "(").Str("#" + AImage->GetJQHTMLName()).Code(");").Take());
  // The target may not be in the page at that moment, for instance when it is not rendered; the
  // script then does nothing more.
  lines.Add("if ($img.length > 0) {");
  lines.Add(" $img[0].src = jqplotImg.src;");
  // The helper image has served its purpose once its `src` is copied.
  lines.Add(" " + ZQJQuery + "(jqplotImg).remove();");
  lines.Add("}");
  return lines.GetText();
}

// When a check in jsChartToImage throws, nothing is queued.
void TIWZQJQCustomPlot::ChartToImage(TIWZQJSContainer* AImage) { Queue(jsChartToImage(AImage)); }

}  // namespace zq
