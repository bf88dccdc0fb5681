/*
 * Builds the browser script for an OpenLayers map run by the MapQuery jQuery plugin, from a tree
 * of option objects that turn themselves into JSON. For a full render, WriteWidgetScript declares
 * page variables, writes an init function that creates the map, adds the layers, sets the centre
 * and appends the bound widgets' scripts, then has a ready handler start it. Later calls such as
 * Up or Pan send single statements against those variables. Rendering and later calls both build
 * the variable names from the map's HTML name and the layer's index, so these must not change
 * between the two.
 */
#include "components/services/IWZQJQMapQuery.h"

#include <algorithm>
#include <charconv>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQAppUrl.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

ISuperObject EmptyObject() { return ISuperObject(new TSuperObject(stObject)); }

// Null, a value that is not an object, and an empty object all count as having nothing, so callers
// can leave the part out instead of writing an empty literal.
bool HasMembers(const ISuperObject& AJson) {
  return AJson && AJson->GetDataType() == stObject && !AJson->AsObject()->IsEmpty();
}

/// The kind's name in the layer literal and the class of its options.
struct TLayerKind {
  const char* Name;
  const rtl::TClassInfo* (*Class)();
};
// Indexed by the numeric value of the layer type, so the rows must keep the order of
// TIWZQJQMapQueryLayerTypes. A row out of place would pair a layer with another kind's name and
// options class.
const TLayerKind kLayerKinds[] = {
    {"bing", &TIWZQJQMapQueryLayerBingOptions::StaticClass},
    {"google", &TIWZQJQMapQueryLayerGoogleOptions::StaticClass},
    {"vector", &TIWZQJQMapQueryLayerVectorOptions::StaticClass},
    {"json", &TIWZQJQMapQueryLayerJSONOptions::StaticClass},
    {"osm", &TIWZQJQMapQueryLayerOSMOptions::StaticClass},
    {"tms", &TIWZQJQMapQueryLayerTMSOptions::StaticClass},
    {"wms", &TIWZQJQMapQueryLayerWMSOptions::StaticClass},
    {"wmts", &TIWZQJQMapQueryLayerWMTSOptions::StaticClass},
};

/// The opacity as the number the layer takes, or nothing: the text is the
/// developer's (perhaps a visitor's), and only a number from 0 to 1 reaches
/// the script, written by us.
std::string OpacityNumber(std::string AText) {
  // from_chars accepts only a point as the decimal sign, whatever the locale, so "0,5" has to
  // become "0.5" first.
  std::replace(AText.begin(), AText.end(), ',', '.');
  double value = 0;
  const char* first = AText.data();
  const char* last = first + AText.size();
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  // Requiring the parse to end at the last character rejects "0.5;" or "1 px", not just text with
  // no number. The range test is written as a negated "inside", so NaN, which fails every
  // comparison, is refused too.
  if (ec != std::errc() || end != last || AText.empty() || !(value >= 0.0 && value <= 1.0)) return {};
  // The number is written afresh from the double in its shortest form, so "0,50" comes out as
  // "0.5"; 32 characters are enough for any double written this way.
  char out[32];
  auto written = std::to_chars(out, out + sizeof out, value);
  return std::string(out, written.ptr);
}

}  // namespace

// ===========================================================================
// Legend, centre and the options of each kind
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMapQueryLegend, "IWZQJQMapQuery") { ZQ_OPTION_PUBLISH(c, ZQ_MAPQUERY_LEGEND); }
// The base class registers its members first, then the table adds its own. The same table also
// feeds the published properties, so both lists change together.
void TIWZQJQMapQueryLegend::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MAPQUERY_LEGEND);
}

RTL_DEFINE_CLASS(TIWZQJQMapQueryLayerCenter, "IWZQJQMapQuery") { ZQ_OPTION_PUBLISH(c, ZQ_MAPQUERY_CENTER); }
void TIWZQJQMapQueryLayerCenter::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MAPQUERY_CENTER);
}

RTL_DEFINE_CLASS(TIWZQJQMapQueryLayerBaseOptions, "IWZQJQMapQuery") {}

// Looks at the direct owner only and gives null when that is not a layer.
TIWZQJQMapQueryLayer* TIWZQJQMapQueryLayerBaseOptions::GetMapQueryLayer() const {
  return dynamic_cast<TIWZQJQMapQueryLayer*>(GetOwnerObj());
}

TIWZQJQCustomMapQuery* TIWZQJQMapQueryLayerBaseOptions::GetMapQueryComp() const {
  return OwnerOf<TIWZQJQCustomMapQuery>();
}

// The index of the URL member is a template argument, so each instance keeps the plain signature
// of options and JSON while reading a different member.
template <int AIndex>
bool TIWZQJQMapQueryLayerBaseOptions::UrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // The cast is unchecked: this function may only be attached to members of classes derived from
  // TIWZQJQMapQueryLayerBaseOptions.
  auto* o = static_cast<TIWZQJQMapQueryLayerBaseOptions*>(AOptions);
  const std::string url = o->GetStringValue(AIndex);
  // An empty address leaves the "url" key out altogether; the result is true either way.
  if (!url.empty()) AJson->AsObject()->PutS("url", ZQGetLink("", url, o->IsDesigning(), true, true, true));
  return true;
}

// Covers the kinds whose table says everything about them. The JSON kind is written out by hand
// below because its Url needs its own setter.
#define ZQ_MAPQUERY_DEFINE_LAYER_OPTIONS(Name, TABLE)            \
  RTL_DEFINE_CLASS(Name, "IWZQJQMapQuery") { ZQ_OPTION_PUBLISH(c, TABLE); } \
  void Name::AddMembers() {                                      \
    TIWZQJSon::AddMembers();                                     \
    ZQ_OPTION_MEMBERS(TABLE);                                    \
  }

ZQ_MAPQUERY_DEFINE_LAYER_OPTIONS(TIWZQJQMapQueryLayerBingOptions, ZQ_MAPQUERY_BING)
ZQ_MAPQUERY_DEFINE_LAYER_OPTIONS(TIWZQJQMapQueryLayerGoogleOptions, ZQ_MAPQUERY_GOOGLE)
ZQ_MAPQUERY_DEFINE_LAYER_OPTIONS(TIWZQJQMapQueryLayerVectorOptions, ZQ_MAPQUERY_VECTOR)
ZQ_MAPQUERY_DEFINE_LAYER_OPTIONS(TIWZQJQMapQueryLayerOSMOptions, ZQ_MAPQUERY_OSM)
ZQ_MAPQUERY_DEFINE_LAYER_OPTIONS(TIWZQJQMapQueryLayerTMSOptions, ZQ_MAPQUERY_TMS)
ZQ_MAPQUERY_DEFINE_LAYER_OPTIONS(TIWZQJQMapQueryLayerWMSOptions, ZQ_MAPQUERY_WMS)
ZQ_MAPQUERY_DEFINE_LAYER_OPTIONS(TIWZQJQMapQueryLayerWMTSOptions, ZQ_MAPQUERY_WMTS)

RTL_DEFINE_CLASS(TIWZQJQMapQueryLayerJSONOptions, "IWZQJQMapQuery") {
  using T = TIWZQJQMapQueryLayerJSONOptions;
  // Url is declared with its own accessors, apart from the table, so that an assignment passes
  // through SetUrl.
  ZQ_OPTION_PUBLISH(c, ZQ_MAPQUERY_JSON);
  c.Prop("Url", &T::GetUrl, &T::SetUrl).Index(mqjUrl).Stored(&T::IsUrlStored);
}

void TIWZQJQMapQueryLayerJSONOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MAPQUERY_JSON);
}

// At design time the text is kept as typed; at run time the stored value is already the
// application address, not the text passed in.
void TIWZQJQMapQueryLayerJSONOptions::SetUrl(const std::string& AValue) {
  SetStringValue(mqjUrl, IsDesigning() ? AValue : ZQApplicationUrl(AValue));
}

bool TIWZQJQMapQueryLayerJSONOptions::StyleMapValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // The member holds a parsed value, written again by the JSON writer: nothing
  // of the developer's text can end the constructor call.
  ISuperObject style = AOptions->GetJSonValueObj(mqjStyleMap);
  // Without a style no "styleMap" key is written.
  if (!style || style->GetDataType() == stNull) return true;
  const std::string code =
      TZQScriptWriter("new OpenLayers.StyleMap(").Json(style, TZQJsonDialect::Setter).Code(")").Take();
  // The value has to reach the script as a constructor expression, not as a quoted string or plain
  // data, so it is wrapped as code instead of being put in as the parsed style.
  AJson->AsObject()->PutO("styleMap", ISuperObject(new TSuperObject(code, true)));
  return true;
}

// ===========================================================================
// Layers
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMapQueryLayer, "IWZQJQMapQuery") {
  using T = TIWZQJQMapQueryLayer;
  c.Prop("LayerType", &T::GetLayerType, &T::SetLayerType).Default(mqltGoogle);
  // When both are set, LayerType must come first: changing the type discards the options object
  // along with whatever was set on it.
  c.Prop("LayerOptions", &T::GetLayerOptions, &T::SetLayerOptions);
  ZQ_OPTION_PUBLISH(c, ZQ_MAPQUERY_LAYER);
}

void TIWZQJQMapQueryLayer::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MAPQUERY_LAYER);
}

// The layer owns its options object, which may not exist if nobody asked for it.
TIWZQJQMapQueryLayer::~TIWZQJQMapQueryLayer() {
  if (FLayerOptions) FLayerOptions->Free();
}

// The type is copied before the options so that the object copied into has the same class as the
// source's. A source that is not a layer skips both and goes straight to the base.
void TIWZQJQMapQueryLayer::Assign(rtl::TPersistent* Source) {
  if (auto* s = dynamic_cast<TIWZQJQMapQueryLayer*>(Source)) {
    SetLayerType(s->GetLayerType());
    SetLayerOptions(s->GetLayerOptions());
  }
  TIWZQJSon::Assign(Source);
}

// Setting the same type again keeps the options. A real change frees them, so pointers obtained
// earlier from GetLayerOptions become invalid; the next call to it builds an object of the new
// class.
void TIWZQJQMapQueryLayer::SetLayerType(TIWZQJQMapQueryLayerTypes AValue) {
  if (AValue == FLayerType) return;
  if (FLayerOptions) {
    TIWZQJQMapQueryLayerBaseOptions* old = FLayerOptions;
    // The field is cleared before the object is freed, so code reached during its destruction does
    // not find a pointer to a half-destroyed object.
    FLayerOptions = nullptr;
    old->Free();
  }
  FLayerType = AValue;
}

const rtl::TClassInfo* TIWZQJQMapQueryLayer::GetLayerOptionsClass() const {
  return kLayerKinds[static_cast<int>(FLayerType)].Class();
}

// Creates the options on first use, with the class the current type calls for. The unchecked cast
// holds because each class in kLayerKinds is an options class, and SetLayerType drops the object
// when the type changes.
TIWZQJQMapQueryLayerBaseOptions* TIWZQJQMapQueryLayer::GetLayerOptions() {
  if (!FLayerOptions)
    FLayerOptions = static_cast<TIWZQJQMapQueryLayerBaseOptions*>(
        TIWZQJSon::CreateSingle(GetLayerOptionsClass(), this, "LayerOptions"));
  return FLayerOptions;
}

// Copies the values into the layer's own object; AValue is not kept and stays with the caller.
void TIWZQJQMapQueryLayer::SetLayerOptions(TIWZQJQMapQueryLayerBaseOptions* AValue) {
  GetLayerOptions()->Assign(AValue);
}

// Backs the typed getters below. It creates the options if needed and throws when they are not of
// class C, so a Google layer asked for its Bing options raises EInvalidCast instead of returning
// null.
template <class C>
C* TIWZQJQMapQueryLayer::OptionsAs() {
  if (auto* o = dynamic_cast<C*>(GetLayerOptions())) return o;
  throw rtl::EInvalidCast("Invalid class typecast");
}

TIWZQJQMapQueryLayerBingOptions* TIWZQJQMapQueryLayer::GetLayerOptionsBing() {
  return OptionsAs<TIWZQJQMapQueryLayerBingOptions>();
}
TIWZQJQMapQueryLayerGoogleOptions* TIWZQJQMapQueryLayer::GetLayerOptionsGoogle() {
  return OptionsAs<TIWZQJQMapQueryLayerGoogleOptions>();
}
TIWZQJQMapQueryLayerVectorOptions* TIWZQJQMapQueryLayer::GetLayerOptionsVector() {
  return OptionsAs<TIWZQJQMapQueryLayerVectorOptions>();
}
TIWZQJQMapQueryLayerJSONOptions* TIWZQJQMapQueryLayer::GetLayerOptionsJSON() {
  return OptionsAs<TIWZQJQMapQueryLayerJSONOptions>();
}
TIWZQJQMapQueryLayerOSMOptions* TIWZQJQMapQueryLayer::GetLayerOptionsOSM() {
  return OptionsAs<TIWZQJQMapQueryLayerOSMOptions>();
}
TIWZQJQMapQueryLayerTMSOptions* TIWZQJQMapQueryLayer::GetLayerOptionsTMS() {
  return OptionsAs<TIWZQJQMapQueryLayerTMSOptions>();
}
TIWZQJQMapQueryLayerWMSOptions* TIWZQJQMapQueryLayer::GetLayerOptionsWMS() {
  return OptionsAs<TIWZQJQMapQueryLayerWMSOptions>();
}
TIWZQJQMapQueryLayerWMTSOptions* TIWZQJQMapQueryLayer::GetLayerOptionsWMTS() {
  return OptionsAs<TIWZQJQMapQueryLayerWMTSOptions>();
}

TIWZQJQCustomMapQuery* TIWZQJQMapQueryLayer::Map() const { return OwnerOf<TIWZQJQCustomMapQuery>(); }

// Names the page variable of this layer: index 2 in a map called MAP1 gives "MAP1Layer2", and
// without a map just "Layer2". The index must be the same at rendering and at a later call, since
// the page keeps the name it was given.
std::string TIWZQJQMapQueryLayer::GetLayerID() {
  TIWZQJQCustomMapQuery* map = Map();
  return (map ? map->GetJQHTMLName() : std::string()) + "Layer" + std::to_string(GetIndex());
}

// The kind's options are merged in beside "type" at the top level, while the legend becomes a
// nested object. A WMS layer with only an address set yields an object with "type" and "url".
ISuperObject TIWZQJQMapQueryLayer::GetLayerJSon() {
  ISuperObject json = EmptyObject();
  json->AsObject()->PutS("type", kLayerKinds[static_cast<int>(FLayerType)].Name);
  ISuperObject options = GetLayerOptions()->GetJSon();
  if (HasMembers(options)) json->Merge(options);
  ISuperObject legend = GetLegend()->GetJSon();
  if (HasMembers(legend)) json->AsObject()->PutO("legend", legend);
  return json;
}

// An empty script means the js method refused its argument, and nothing is sent. The js methods
// return a call without its semicolon, which is added here.
void TIWZQJQMapQueryLayer::SendAction(const std::string& AScript) {
  if (!AScript.empty()) ZQSendStatements(this, AScript + ";");
}

// A negative position calls "up" with no argument and leaves the step to the plugin; zero and
// above are passed on, so 0 is not the same as leaving it out.
std::string TIWZQJQMapQueryLayer::jsUp(int APosition) {
  if (APosition < 0) return ZQMethodCallText(TZQPart::Expr(GetLayerID()), "up");
  return ZQMethodCallText(TZQPart::Expr(GetLayerID()), "up", {TZQValue::Int(APosition)});
}
void TIWZQJQMapQueryLayer::Up(int APosition) { SendAction(jsUp(APosition)); }

std::string TIWZQJQMapQueryLayer::jsDown(int APosition) {
  if (APosition < 0) return ZQMethodCallText(TZQPart::Expr(GetLayerID()), "down");
  return ZQMethodCallText(TZQPart::Expr(GetLayerID()), "down", {TZQValue::Int(APosition)});
}
void TIWZQJQMapQueryLayer::Down(int APosition) { SendAction(jsDown(APosition)); }

// Text that is not a number from 0 to 1 gives an empty result: "0,5" sets 0.5, while "2" or "abc"
// sends nothing. The number can go in as code because OpacityNumber wrote it.
std::string TIWZQJQMapQueryLayer::jsSetOpacity(const std::string& AOpacity) {
  const std::string number = OpacityNumber(AOpacity);
  if (number.empty()) return {};
  return ZQMethodCallText(TZQPart::Expr(GetLayerID()), "opacity", {TZQValue::Code(number)});
}
void TIWZQJQMapQueryLayer::SetOpacity(const std::string& AOpacity) { SendAction(jsSetOpacity(AOpacity)); }

// Unlike jsUp and jsDown, a negative position has no form without an argument and yields no
// script.
std::string TIWZQJQMapQueryLayer::jsSetPosition(int APosition) {
  if (APosition < 0) return {};
  return ZQMethodCallText(TZQPart::Expr(GetLayerID()), "position", {TZQValue::Int(APosition)});
}
void TIWZQJQMapQueryLayer::SetPosition(int APosition) { SendAction(jsSetPosition(APosition)); }

// Takes the layer off the page only. The server's list is not touched here, so the other layers
// keep their indexes and with them their variable names.
std::string TIWZQJQMapQueryLayer::jsRemove() { return ZQMethodCallText(TZQPart::Expr(GetLayerID()), "remove"); }
void TIWZQJQMapQueryLayer::Remove() { SendAction(jsRemove()); }

std::string TIWZQJQMapQueryLayer::jsSetVisible(bool AVisible) {
  return ZQMethodCallText(TZQPart::Expr(GetLayerID()), "visible", {TZQValue::Bool(AVisible)});
}
void TIWZQJQMapQueryLayer::SetVisible(bool AVisible) { SendAction(jsSetVisible(AVisible)); }

RTL_DEFINE_CLASS(TIWZQJQMapQueryLayers, "IWZQJQMapQuery") {}

TIWZQJQMapQueryLayers::TIWZQJQMapQueryLayers(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQMapQueryLayer::StaticClass()) {}

// ===========================================================================
// Map options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMapQueryOptions, "IWZQJQMapQuery") { ZQ_OPTION_PUBLISH(c, ZQ_MAPQUERY_OPTIONS); }

void TIWZQJQMapQueryOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MAPQUERY_OPTIONS);
}

TIWZQJQCustomMapQuery* TIWZQJQMapQueryOptions::GetMapQuery() const { return OwnerOf<TIWZQJQCustomMapQuery>(); }

namespace {
// Options that belong to no map give an empty name, which leaves only the fixed part of the names
// below.
std::string MapName(TIWZQJQMapQueryOptions* AOptions) {
  TIWZQJQCustomMapQuery* map = AOptions->GetMapQuery();
  return map ? map->GetJQHTMLName() : std::string();
}
}  // namespace

// For a map called MAP1 the three names are MAP1_OLMAP for the OpenLayers map, MAP1_MQOBJ for the
// MapQuery object and JQMAP_MAP1 for the result of the plugin call. Carrying the map's name keeps
// several maps on one page apart.
std::string TIWZQJQMapQueryOptions::GetOlMapObj() { return MapName(this) + "_OLMAP"; }
std::string TIWZQJQMapQueryOptions::GetMqMapObj() { return MapName(this) + "_MQOBJ"; }
std::string TIWZQJQMapQueryOptions::GetJQMqMap() { return "JQMAP_" + MapName(this); }

ISuperObject TIWZQJQMapQueryOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // The theme has to be written even when no option is set, so a missing or non-object result is
  // replaced by an empty object first.
  if (!json || json->GetDataType() != stObject) json = EmptyObject();
  const char* theme = ZQJavascriptDebug() ? "MapjQuery/theme/default/style.css" : "MapjQuery/theme/default/style.tidy.css";
  json->AsObject()->PutS("theme", ZQGetLink(ZQJsUrlBase, theme, IsDesigning(), true, true, true));
  return json;
}

// Addresses the OpenLayers map directly, not the MapQuery object. Its variable is null until the
// init function has run in the page.
std::string TIWZQJQMapQueryOptions::jsPan(int AX, int AY) {
  return ZQMethodCallText(TZQPart::Expr(GetOlMapObj()), "pan", {TZQValue::Int(AX), TZQValue::Int(AY)});
}

void TIWZQJQMapQueryOptions::Pan(int AX, int AY) { ZQSendStatements(this, jsPan(AX, AY) + ";"); }

// ===========================================================================
// The map
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomMapQuery, "IWZQJQMapQuery") {}

RTL_DEFINE_CLASS(TIWZQJQMapQuery, "IWZQJQMapQuery") {
  using T = TIWZQJQCustomMapQuery;
  c.Prop("MapQueryOptions", &T::GetMapQueryOptions, &T::SetMapQueryOptions);
  // Both versions have a getter only, so they can be read but not set.
  c.Prop("OpenLayersVersion", &T::GetOpenLayersVersion);
  c.Prop("MapQueryVersion", &T::GetMapQueryVersion);
}

TIWZQJQCustomMapQuery::TIWZQJQCustomMapQuery(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetWidth(300);
  SetHeight(300);
}

TIWZQJQCustomMapQuery::~TIWZQJQCustomMapQuery() {
  // Only the bindings are dropped; the widgets are not owned by the map and are not freed here.
  FWidgets.clear();
  FOptions.Free();
}

// Also serves as the callback name in the Google API address, so the function must be global and
// its name unique in the page.
std::string TIWZQJQCustomMapQuery::GetInitFunctionName() { return "initializemapquery_" + GetJQHTMLName(); }

// Null is ignored, but a widget added twice is listed twice and its script is written twice. A
// widget without a component gets no free notification and must be taken out with
// RemoveMapQueryWidget before it goes away.
void TIWZQJQCustomMapQuery::AddMapQueryWidget(IIWZQJQMapQueryWidget* AWidget) {
  if (!AWidget) return;
  rtl::TComponent* c = AWidget->GetMapQueryWidgetComponent();
  // The component is stored beside the interface so that Notification can recognise a widget being
  // destroyed by comparing pointers, without calling into it.
  FWidgets.push_back({AWidget, c});
  if (c) c->FreeNotification(this);
}

// Removes each entry for the widget, duplicates included.
void TIWZQJQCustomMapQuery::RemoveMapQueryWidget(IIWZQJQMapQueryWidget* AWidget) {
  std::erase_if(FWidgets, [&](const TBoundWidget& w) { return w.Widget == AWidget; });
}

// Returns a copy in binding order, so the caller may add or remove widgets while walking it.
std::vector<IIWZQJQMapQueryWidget*> TIWZQJQCustomMapQuery::GetMapQueryWidgets() const {
  std::vector<IIWZQJQMapQueryWidget*> list;
  for (const TBoundWidget& w : FWidgets) list.push_back(w.Widget);
  return list;
}

// Unbinds a widget whose component is being removed, so that a later render does not call a dead
// object. The base class is told in every case.
void TIWZQJQCustomMapQuery::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  if (AOperation == rtl::opRemove && !IsLoading())
    std::erase_if(FWidgets, [&](const TBoundWidget& w) { return w.Component == AComponent; });
  TIWZQJQContainer::Notification(AComponent, AOperation);
}

void TIWZQJQCustomMapQuery::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  // The layers are emptied explicitly, after the base class has done its own reset.
  GetMapQueryOptions()->GetLayers()->Clear();
}

iw::TIWHTMLTagPtr TIWZQJQCustomMapQuery::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  // OpenLayers looks for its control images under ImgPath, so it is pointed at the suite's CSS
  // base address. Without a page context there is no init procedure to add this to, and the tag is
  // returned unchanged.
  if (iw::TIWPageContext40* page = AContext.GetPageContext())
    page->AddToInitProc(TZQScriptWriter("OpenLayers.ImgPath=")
                            .Str(ZQGetLink(ZQCssUrlBase, "", IsDesigning(), false, true, true))
                            .Code(";")
                            .Take());
  return tag;
}

void TIWZQJQCustomMapQuery::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  // OpenLayers must be listed before the MapQuery core, which is built on it.
  AList->Add(ZQJavascriptDebug() ? "MapjQuery/OpenLayers.js" : "MapjQuery/OpenLayers.min.js");
  AList->Add("MapjQuery/jquery.mapquery.core.js");
}

std::string TIWZQJQCustomMapQuery::GetRenderScript() {
  // The lines as the page's scripts join them (a blank after each outside
  // debug mode).
  TIWZQJScript lines;
  // The null change list asks for the complete script; at design time the result is empty.
  WriteWidgetScript(&lines, nullptr);
  return lines.GetText();
}

void TIWZQJQCustomMapQuery::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // A change list means a partial update, for which the map writes nothing: building it again
  // would discard the map already in the page.
  if (AChanged || IsDesigning()) return;
  TIWZQJQMapQueryOptions* o = GetMapQueryOptions();
  const std::string n = GetJQHTMLName();
  const std::string jqMap = o->GetJQMqMap(), mqObj = o->GetMqMapObj(), olMap = o->GetOlMapObj();
  const std::string init = GetInitFunctionName();
  TZQWidgetOps ops(AScript);
  // Declared outside the init function so that statements sent later from the server can reach
  // them; they stay null until init has run.
  for (const std::string& v : {jqMap, mqObj, olMap})
    ops.Splice(TZQScriptWriter("var ").Code(v).Code(" = null;").Take());
  // The layer statements are collected here because each layer's variable is declared outside the
  // init function, while its assignment belongs inside, after the map exists.
  std::string layerText;
  bool needsGoogle = false;
  TIWZQJQMapQueryLayers* layers = o->GetLayers();
  for (int i = 0; i < layers->GetCount(); ++i) {
    TIWZQJQMapQueryLayer* layer = layers->Items(i);
    const std::string id = layer->GetLayerID();
    ops.Splice(TZQScriptWriter("var ").Code(id).Code(" = null;").Take());
    TZQScriptWriter statement(id);
    // For the first layer of MAP1 this gives MAP1Layer0 = MAP1_MQOBJ.layers({...});
    statement.Code(" = ").Code(mqObj).Code(".layers(").Json(layer->GetLayerJSon(), TZQJsonDialect::OptionLiteral).Code(");");
    if (ZQJavascriptDebug()) statement.Break().Break();
    layerText += statement.Take();
    if (layer->GetLayerType() == mqltGoogle) needsGoogle = true;
  }
  ops.Splice(TZQScriptWriter("function ").Code(init).Code("(){").Take());
  // The order matters: the plugin call creates the map, its "mapQuery" data then yields the
  // MapQuery object, and that object holds the OpenLayers map. The layer statements need the
  // MapQuery object already assigned.
  ops.Splice(TZQScriptWriter(jqMap).Code(" = ").Code(TZQPart::Element(this).Code()).Code(".mapQuery(").Take());
  ops.Splice(TZQScriptWriter().Json(o->GetJSon(), TZQJsonDialect::OptionLiteral).Take());
  ops.Raw(");");
  ops.Splice(TZQScriptWriter(mqObj).Code(" = ").Code(jqMap).Code(".data(").Str("mapQuery").Code(");").Take());
  ops.Splice(TZQScriptWriter(olMap).Code(" = ").Code(mqObj).Code(".olMap;").Take());
  if (!layerText.empty()) ops.Splice(layerText);
  ISuperObject center = o->GetCenter()->GetJSon();
  // With no centre member set, no center call is written.
  if (HasMembers(center))
    ops.Splice(TZQScriptWriter(jqMap)
                   .Code(".data(")
                   .Str("mapQuery")
                   .Code(").center(")
                   .Json(center, TZQJsonDialect::OptionLiteral)
                   .Code(");")
                   .Take());
  // The widgets come last in init, when the map and its layers exist. Each gets the map's HTML
  // name, from which the variable names can be built, and may return nothing.
  for (const TBoundWidget& w : FWidgets) {
    if (std::string script = w.Widget->GetMapQueryWidgetScript(n); !script.empty()) ops.Splice(std::move(script));
  }
  ops.Raw("}");
  // Opens the ready handler; the closing "});" at the end of this method ends both the function
  // and the call around it.
  ops.Splice(TZQScriptWriter(JQueryReady(false)).Code("function(){").Take());
  const std::string run = TZQScriptWriter(init).Code("();").Take();
  // One Google layer makes the whole map wait for the API, not just that layer, because init
  // builds everything in one go.
  if (needsGoogle) {
    // The loader inserts the API once for the page and runs every map's init
    // that waits for it, each named in its own address.
    std::string url = o->GetGoogleAPIUrl();
    // An address that already has a query is extended with "&callback=", one without gets
    // "?callback="; for MAP1 the value is initializemapquery_MAP1.
    url += (url.find('?') == std::string::npos ? "?callback=" : "&callback=") + init;
    // Init is started on one path only: by the loader's callback if the API is absent, or directly
    // if it is already there.
    ops.Raw("if ((typeof google == \"undefined\") || (google == null)) {");
    ops.Splice(TZQScriptWriter("ZQLoadGoogleAPI(").Str(url).Code(");").Take());
    ops.Raw("}else{");
    ops.Splice(run);
    ops.Raw("}");
  } else {
    ops.Splice(run);
  }
  ops.Raw("});");
}

// Finds the plugin through the element's data, not the page variables, and skips destroy when the
// map was never created, as when init is still waiting for the Google API. The base class's script
// runs first.
std::string TIWZQJQCustomMapQuery::GetPluginDestroyJs() {
  TIWZQJScript s;
  s.Add(TZQScriptWriter("var mapObj = ").Code(TZQPart::Element(this).Code()).Code(".data(").Str("mapQuery").Code(");").Take());
  s.Add("if (typeof(mapObj) != \"undefined\"){ mapObj.destroy(); }");
  return TIWZQJQContainer::GetPluginDestroyJs() + s.GetText();
}

std::string TIWZQJQCustomMapQuery::GetDocumentationLink() { return "https://openlayers.org/en/v4.6.5/apidoc/"; }

}  // namespace zq
