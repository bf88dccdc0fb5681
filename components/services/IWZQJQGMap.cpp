/*
 * Puts a Google map into a page and lets server code move it or add markers afterwards.
 * WriteWidgetScript writes a named init function that creates the map, then a ready function that
 * either calls it at once or hands the loader an address naming it as the callback. CenterAt and
 * AddMarker record the change in the options, which the next render reads, and send a single
 * plugin call to the browser; jsCenterAt and jsAddMarker build the text of that call.
 */
#include "components/services/IWZQJQGMap.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/Variants.h"

namespace zq {

namespace {
constexpr const char* kUnit = "IWZQJQGMap";
}  // namespace

// ===========================================================================
// Sizes, positions, icons and markers
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSize, kUnit) { ZQ_OPTION_PUBLISH(c, ZQ_GMAP_SIZE); }
void TIWZQJQSize::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GMAP_SIZE);
}

RTL_DEFINE_CLASS(TIWZQJQPos, kUnit) { ZQ_OPTION_PUBLISH(c, ZQ_GMAP_POS); }
void TIWZQJQPos::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GMAP_POS);
}

RTL_DEFINE_CLASS(TIWZQJQGMapIcon, kUnit) { ZQ_OPTION_PUBLISH(c, ZQ_GMAP_ICON); }
void TIWZQJQGMapIcon::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GMAP_ICON);
}

template <int AIndex>
bool TIWZQJQGMapIcon::PairValue(TIWZQJSon* AIcon, const ISuperObject&) {
  // AIndex picks the member to look at, so one body serves sizes and positions. The JSON object is
  // not touched: the result is true for an empty pair, and also for a null or any other type, and
  // false for a pair with values.
  TIWZQJSon* pair = AIcon->GetObjValue(AIndex);
  if (auto* size = dynamic_cast<TIWZQJQSize*>(pair)) return size->IsEmpty();
  if (auto* pos = dynamic_cast<TIWZQJQPos*>(pair)) return pos->IsEmpty();
  return true;
}

RTL_DEFINE_CLASS(TIWZQJQGMapMarker, kUnit) { ZQ_OPTION_PUBLISH(c, ZQ_GMAP_MARKER); }
void TIWZQJQGMapMarker::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GMAP_MARKER);
}

// Null when the marker is in no collection or in one of another kind; AddMarker relies on this to
// tell whether the marker is already in its own list.
TIWZQJQGMapMarkers* TIWZQJQGMapMarker::List() const { return dynamic_cast<TIWZQJQGMapMarkers*>(GetCollection()); }

RTL_DEFINE_CLASS(TIWZQJQGMapMarkers, kUnit) {}

TIWZQJQGMapMarkers::TIWZQJQGMapMarkers(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQGMapMarker::StaticClass()) {}

TIWZQJQGMapOptions* TIWZQJQGMapMarkers::MapOptions() const { return dynamic_cast<TIWZQJQGMapOptions*>(GetOwner()); }

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGMapOptionsGoogleAPI, kUnit) { ZQ_OPTION_PUBLISH(c, ZQ_GMAP_GOOGLEAPI); }
void TIWZQJQGMapOptionsGoogleAPI::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GMAP_GOOGLEAPI);
}

RTL_DEFINE_CLASS(TIWZQJQGMapOptions, kUnit) { ZQ_OPTION_PUBLISH(c, ZQ_GMAP_OPTIONS); }
void TIWZQJQGMapOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GMAP_OPTIONS);
}

TIWZQJQCustomGMap* TIWZQJQGMapOptions::GetGMap() const { return OwnerOf<TIWZQJQCustomGMap>(); }

// ===========================================================================
// The map
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomGMap, kUnit) {}

RTL_DEFINE_CLASS(TIWZQJQGMap, kUnit) {
  using T = TIWZQJQCustomGMap;
  c.Prop("JQGMapOptions", &T::GetJQGMapOptions, &T::SetJQGMapOptions);
  c.Prop("PluginVersion", &T::GetPluginVersion);
}

TIWZQJQCustomGMap::TIWZQJQCustomGMap(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  // The map is drawn inside the component's element, so it needs a height from the start to be
  // visible.
  SetWidth(200);
  SetHeight(200);
}

TIWZQJQCustomGMap::~TIWZQJQCustomGMap() { FOptions.Free(); }

// Built from the HTML name so that several maps on one page do not share a function: MAP1 gives
// initializegmap_MAP1. The function's definition, its direct call and the callback in the loader
// address all take the name from here and must agree.
std::string TIWZQJQCustomGMap::GetInitFunctionName() { return "initializegmap_" + GetJQHTMLName(); }

std::string TIWZQJQCustomGMap::GetLoaderUrl() {
  TIWZQJQGMapOptions* o = GetJQGMapOptions();
  TIWZQJSonDynObjList* params = o->GetGoogleAPI()->GetParameters();
  // Every name and value is encoded: a "&" or "#" in one of them stays inside it.
  std::string query;
  for (int i = 0; i < params->GetCount(); ++i) {
    TIWZQJSonDynObjItem* item = params->GetItem(i);
    const rtl::Variant& value = item->GetValue();
    // A cleared or null value is sent as the word undefined, not as an empty text.
    const std::string text = rtl::VarIsClear(value) || rtl::VarIsNull(value) ? "undefined" : rtl::VarToStr(value);
    // Each pair ends with "&", so the key can follow directly, and with no parameters the query
    // simply starts at "key=". A value "a&b" is sent as "a%26b".
    query += rtl::URLEncode(item->GetName()) + "=" + rtl::URLEncode(text) + "&";
  }
  query += "key=" + rtl::URLEncode(o->GetApiKey()) + "&sensor=" + (o->GetSensor() ? "true" : "false") +
           "&callback=" + rtl::URLEncode(GetInitFunctionName());
  // The "?" is added unconditionally, so the configured Url has to come without a query of its
  // own.
  return o->GetGoogleAPI()->GetUrl() + "?" + query;
}

std::string TIWZQJQCustomGMap::GetRenderScript() {
  // The lines as the page's scripts join them (a blank after each outside
  // debug mode).
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  return lines.GetText();
}

void TIWZQJQCustomGMap::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // Nothing is written for a callback; a map already on the page is changed through CenterAt and
  // AddMarker.
  if (AChanged) return;
  TIWZQJQGMapOptions* o = GetJQGMapOptions();
  // Checked before the first line is written, so the exception leaves no half-finished function in
  // AScript.
  if (o->GetGoogleAPI()->GetUrl().empty()) throw EIWZQJQuery("Google API Url is required!");
  const std::string init = GetInitFunctionName();
  TZQWidgetOps ops(AScript);
  // Defined outside the ready function, because the API looks its callback up by a global name.
  ops.Splice(TZQScriptWriter("function ").Code(init).Code("() {").Take());
  ops.At(TZQPart::Element(this)).Method("gMap", {TZQValue::Json(o->GetJSon(), TZQJsonDialect::OptionLiteral)});
  ops.Raw("}");
  ops.Splice(TZQScriptWriter(JQueryReady(false)).Code("function(){").Take());
  // The typeof test comes first: comparing an undeclared google with null directly would raise an
  // error in the browser.
  ops.Raw("if ((typeof google == \"undefined\") || (google == null)) {");
  // The loader inserts the API once for the page and runs every map's init
  // that waits for it, each named in its own address.
  ops.Splice(TZQScriptWriter("ZQLoadGoogleAPI(").Str(GetLoaderUrl()).Code(");").Take());
  // With the API already present there is nothing left to wait for, so init is called directly.
  ops.Raw("}else{");
  ops.Splice(TZQScriptWriter(init).Code("();").Take());
  ops.Raw("}");
  ops.Raw("});");
}

std::string TIWZQJQCustomGMap::jsCenterAt(double ALatitude, double ALongitude, int AZoom) {
  ISuperObject where(new TSuperObject(stObject));
  where->AsObject()->PutD("latitude", ALatitude);
  where->AsObject()->PutD("longitude", ALongitude);
  where->AsObject()->PutI("zoom", AZoom);
  // Returns the bare call without a semicolon and leaves the options alone; CenterAt adds the ";"
  // when it sends the call.
  return ZQMethodCallText(TZQPart::Element(this), "gMap",
                          {TZQValue::Str("centerAt"), TZQValue::Json(where, TZQJsonDialect::Setter)});
}

void TIWZQJQCustomGMap::CenterAt(double ALatitude, double ALongitude, int AZoom) {
  TIWZQJQGMapOptions* o = GetJQGMapOptions();
  // Kept for the next render; the browser hears only the centreing below.
  ApplyPostedValue([&] {
    o->SetLatitude(ALatitude);
    o->SetLongitude(ALongitude);
    o->SetZoom(AZoom);
  });
  // CenterAt(48.2, 16.4, 12) thus stores three options but sends one "centerAt" call carrying all
  // three values.
  ZQSendStatements(o, jsCenterAt(ALatitude, ALongitude, AZoom) + ";");
}

std::string TIWZQJQCustomGMap::jsAddMarker(TIWZQJQGMapMarker* AMarker) {
  // A null marker gives an empty text. AddMarker tests for null itself, as it would otherwise send
  // a lone ";".
  if (!AMarker) return {};
  return ZQMethodCallText(TZQPart::Element(this), "gMap",
                          {TZQValue::Str("addMarker"), TZQValue::Json(AMarker->GetJSon(), TZQJsonDialect::Setter)});
}

void TIWZQJQCustomGMap::AddMarker(TIWZQJQGMapMarker* AMarker) {
  if (!AMarker) return;
  TIWZQJQGMapMarkers* markers = GetJQGMapOptions()->GetMarkers();
  // A marker already in this map's list is not moved, but it is still sent. Adding the same marker
  // twice therefore keeps one entry in the options and makes two calls in the browser.
  if (AMarker->List() != markers) {
    ApplyPostedValue([&] { AMarker->SetCollection(markers); });
  }
  ZQSendStatements(GetJQGMapOptions(), jsAddMarker(AMarker) + ";");
}

void TIWZQJQCustomGMap::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  // Only the plugin is listed here; the Google API itself comes through the ready function's
  // loader call, since its address depends on this map's options.
  AList->Add(ZQJavascriptDebug() ? "gMap/jquery.gmap.js" : "gMap/jquery.gmap.min.js");
}

std::string TIWZQJQCustomGMap::GetDocumentationLink() { return "https://github.com/marioestrada/jQuery-gMap"; }

}  // namespace zq
