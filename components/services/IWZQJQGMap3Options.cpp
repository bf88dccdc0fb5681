/*
 * Turns the option tree of the gmap3 plugin into script. Tables publish the members and name them
 * in the literal, while GetJSonEx overrides and value hooks replace what plain JSON cannot
 * express: Google constants, constructor calls, element references and generated tags. On a full
 * render the tree becomes one literal; in a callback a changed object passes its changes to the
 * owning map, which calls back its WriteSetters, and explicit actions such as Open or Route send a
 * script of their own. Lookups, tags and hidden input names are built from the map's HTML name, so
 * the server and the page have to agree on them.
 */
#include "components/services/IWZQJQGMap3Options.h"

#include "components/services/IWZQJQGMap3.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/options/IWZQJQOptionCalls.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

// The value hooks below index such arrays directly with an enum value, so the order of the strings
// must follow the order of the enumerators in the header. Adding a value in one place alone shifts
// the names after it.
const TZQStringArray IWZQJQGMapV3MapTypeIdStr = {"HYBRID", "ROADMAP", "SATELLITE", "TERRAIN"};
const TZQStringArray IWZQJQGMapV3MapTypeControlStyleStr = {"DEFAULT", "DROPDOWN_MENU", "HORIZONTAL_BAR"};
// The empty first entry stands for the default mode. The hooks test for that mode before they
// build a name, as "google.maps.TravelMode." with nothing after the point would be a script error.
const TZQStringArray IWZQJQGMapV3TravelModeStr = {"", "BICYCLING", "DRIVING", "TRANSIT", "WALKING"};
const TZQStringArray IWZQJQGMapV3PositionStr = {"BOTTOM_CENTER", "BOTTOM_LEFT", "BOTTOM_RIGHT", "LEFT_BOTTOM",
                                                "LEFT_CENTER",   "LEFT_TOP",    "RIGHT_BOTTOM", "RIGHT_CENTER",
                                                "RIGHT_TOP",     "TOP_CENTER",  "TOP_LEFT",     "TOP_RIGHT"};
const TZQStringArray IWZQJQGMapV3ZoomControlStyleStr = {"DEFAULT", "LARGE", "SMALL"};
const TZQStringArray IWZQJQGMapV3StrokePositionStr = {"CENTER", "INSIDE", "OUTSIDE"};
const TZQStringArray IWZQJQGMapV3AnimationStr = {"", "BOUNCE", "DROP"};
const TZQStringArray IWZQJQGMapV3ShapeTypeStr = {"", "circle", "poly", "rect"};
const TZQStringArray IWZQJQGMapV3UnitSystemStr = {"IMPERIAL", "METRIC"};
const TZQStringArray TZQGMap3ObjectNames = {"infowindow", "circle", "rectangle", "polyline",
                                            "polygon",    "map",    "directionsrenderer"};

namespace {

const char* const kUnit = "IWZQJQGMap3Options";

// Raw holds script that is written as it stands, Text a value that is written as a quoted string.
// A constructor call put in as Text would reach the browser as mere characters.
ISuperObject Raw(const std::string& ACode) { return ISuperObject(new TSuperObject(ACode, true)); }
ISuperObject Text(const std::string& AText) { return ISuperObject(new TSuperObject(AText)); }
ISuperObject NewObject() { return ISuperObject(new TSuperObject(stObject)); }

/// A hook's target: the object the writer fills (null while it only counts).
bool Writable(const ISuperObject& AJson) { return AJson && AJson->GetDataType() == stObject; }

/// Numbers in script never follow the server's locale.
std::string Num(double AValue, rtl::TFloatFormat AFormat, int ADigits) {
  // With a decimal comma, 48.85 and 2.35 would print as 48,85 and 2,35, and a call meant for two
  // arguments would get four.
  static const rtl::TFormatSettings invariant = rtl::TFormatSettings::Invariant();
  return rtl::FloatToStrF(AValue, AFormat, 15, ADigits, invariant);
}

/// The function member's script as it runs, when it has one of the developer's.
std::string UserScript(TIWZQFunc* AFunc) {
  // A null function, one of another class and one without a script of the developer's all end as
  // an empty string, which callers read as nothing to write.
  auto* f = dynamic_cast<TIWZQJSonFunc*>(AFunc);
  return f && f->GetHasUserScript() ? f->GetScriptToExecute() : std::string();
}

/// The element expression of a referenced control ("" when it has no name).
std::string ControlName(vcl::TControl* AControl) { return AControl ? ZQGetCtrlHTMLName(AControl) : std::string(); }

/// Adds "container" ("#" + the control's name, else "#" + the selector).
void PutContainer(const ISuperObject& AJson, vcl::TControl* AControl, const std::string& ASelector) {
  // A control without a name counts as no control, so the selector still gets its turn. When both
  // are empty the literal has no container member at all.
  const std::string name = ControlName(AControl);
  if (!name.empty())
    AJson->PutO("container", Text("#" + name));
  else if (!ASelector.empty())
    AJson->PutO("container", Text("#" + ASelector));
}

/// Keeps the map told about a referenced control, so that freeing it
/// clears the reference.
void WatchControl(TIWZQJSon* AOptions, vcl::TControl* AControl) {
  if (!AControl) return;
  // The notice arrives in the map's Notification, which compares the freed component with the
  // references it knows. Options that belong to no component have nobody to notify.
  if (rtl::TComponent* map = AOptions->GetImplComponent()) AControl->FreeNotification(map);
}

}  // namespace

// ===========================================================================
// Shared helpers
// ===========================================================================

std::string ZQGMap3Name(TIWZQJSon* AOptions) {
  // Gives an empty string for null options and for options outside a map, so callers need no test
  // of their own.
  IIWZQJSContainer* c = AOptions ? AOptions->GetZQJSContainer() : nullptr;
  return c ? c->GetJQHTMLName() : std::string();
}

std::string ZQGMap3IDJQuery(TIWZQJSon* AOptions) {
  IIWZQJSContainer* c = AOptions ? AOptions->GetZQJSContainer() : nullptr;
  return c ? c->GetIDJQuery() : std::string();
}

// Writes compact text with escaped strings and quoted names. A null object becomes the literal
// null, which keeps the surrounding call well formed.
std::string ZQGMap3J(const ISuperObject& AValue) { return AValue ? AValue->AsJSon(false, true, true) : "null"; }

// For an element expression G and the name marker the result is
// G.gmap3({"get":{"name":"marker"}}). It is an expression without a semicolon, so callers can
// assign it to a variable or index it.
std::string ZQGMap3Lookup(TIWZQJSon* AOptions, const std::string& AName) {
  ISuperObject get = NewObject();
  get->PutO("name", Text(AName));
  ISuperObject lookup = NewObject();
  lookup->PutO("get", get);
  return TZQScriptWriter(ZQGMap3IDJQuery(AOptions)).Code(".gmap3(").Code(ZQGMap3J(lookup)).Code(")").Take();
}

// Sends the object's whole current state, not just its changes, wrapped under the plugin's action
// name: with the member map the call is G.gmap3({"map":{...}}).
std::string ZQGMap3ApplyScript(TIWZQJSon* AOptions, const std::string& AMember) {
  ISuperObject literal = NewObject();
  literal->PutO(AMember, AOptions->GetJSon());
  TIWZQJScript s;
  s.Add(TZQScriptWriter("  ").Code(ZQGMap3IDJQuery(AOptions)).Code(".gmap3(").Take());
  s.Add("    " + ZQGMap3J(literal));
  s.Add("  );");
  return s.GetText();
}

void ZQGMap3Send(TIWZQJSon* AOptions, const std::string& AScript) {
  // Without a container the script is dropped silently, so the actions may be called on a free
  // option object. AOptions itself must not be null.
  if (IIWZQJSContainer* c = AOptions->GetZQJSContainer()) c->AddJavaScriptToResponse(AScript, true, true);
}

// For index 0 and an empty path the result is ZQGetEventParamsFromData(G,0); with the path latLng
// it is ZQGetEventParamsFromData(G,0,'latLng'). It reads what StoredArgsScript put away earlier.
std::string ZQGMap3CurrEventParamsJs(const std::string& AIDJQuery, int AArgumentIndex, const std::string& APropPath) {
  TZQScriptWriter w("ZQGetEventParamsFromData(");
  w.Code(AIDJQuery).Code(",").Int(AArgumentIndex);
  if (!APropPath.empty()) w.Code(",").Str(APropPath, '\'');
  return w.Code(")").Take();
}

// ===========================================================================
// Bases
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJSonBase, kUnit) {}

// Keeps the event's arguments in the element's data, where ZQGMap3CurrEventParamsJs finds them
// later. The line uses the JavaScript arguments object, so it has to stand directly in the event
// function's body. Without a script of the developer's nothing is stored.
std::string TIWZQJSonBase::StoredArgsScript(TIWZQJSonFunc* AFunc) {
  if (!AFunc || !AFunc->GetHasUserScript()) return {};
  return TZQScriptWriter(ZQGMap3IDJQuery(this)).Code(".data(\"currEventParams\",arguments);").Take();
}

RTL_DEFINE_CLASS(TIWZQGMAP3JSon, kUnit) {}

std::string TIWZQGMAP3JSon::GetGoogleMapObj(const std::string& AName) {
  std::string lookup = ZQGMap3Lookup(this, AName);
  if (AName == "map") lookup += "[0]";
  return lookup;
}

bool TIWZQGMAP3JSon::SupportsSetter(TIWZQJSon*, TZQJSonMember*) { return true; }

// The change goes up to the owning map, whose WriteWidgetScript finds this object as the sender
// and calls WriteSetters on it. The setter script is thus written in one place, whichever object
// changed.
void TIWZQGMAP3JSon::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQCustomGMapV3>(this, AMembers, AScript);
}

// An empty change object ends the work before a lookup is written. Otherwise, for an object named
// circle with a changed radius of 500, the script looks the circle up and runs
// gmobj.setOptions({"radius":500}). The lookup may find nothing, hence the test in the browser.
void TIWZQGMAP3JSon::WriteSetters(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  ISuperObject changed = ZQChangedOptionsObject(this, AChanged);
  if (!changed || changed->AsObject()->count() == 0) return;
  AScript->Add(TZQScriptWriter("var gmobj = ").Code(GetGoogleMapObj(GetObjectName())).Code(";").Take());
  // The live object takes its options as they stand (not wrapped in an
  // "options" member, which it would keep as a property of that name).
  AScript->Add(TZQScriptWriter("if (gmobj) gmobj.setOptions(").Code(ZQGMap3J(changed)).Code(");").Take());
}

// ===========================================================================
// Table classes without behaviour of their own
// ===========================================================================

#define ZQ_GMAP3_DEFINE(Name, Base, TABLE)                      \
  RTL_DEFINE_CLASS(Name, kUnit) { ZQ_OPTION_PUBLISH(c, TABLE); } \
  void Name::AddMembers() {                                     \
    Base::AddMembers();                                         \
    ZQ_OPTION_MEMBERS(TABLE);                                   \
  }
// For list classes, which have no option table and therefore no AddMembers.
#define ZQ_GMAP3_DEFINE_LIST(Name) \
  RTL_DEFINE_CLASS(Name, kUnit) {}

// The second argument must be the class's direct base. It is called as Base::AddMembers, so a more
// distant ancestor would drop the members between: the circle options name
// TIWZQJQGMap3OverlaysOptionsBase to get the overlay members ahead of their own. Publishing and
// member creation must use the same table.
ZQ_GMAP3_DEFINE(TIWZQJQGMap3LatLng, TIWZQJSon, ZQ_GMAP3_LATLNG)
ZQ_GMAP3_DEFINE_LIST(TIWZQJQGMap3LatLngArray)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3Point, TIWZQJSon, ZQ_GMAP3_POINT)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3Size, TIWZQJSon, ZQ_GMAP3_SIZE)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3LatLngBounds, TIWZQJSon, ZQ_GMAP3_LATLNGBOUNDS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3BoundsBase, TIWZQJSon, ZQ_GMAP3_BOUNDSBASE)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3Bounds, TIWZQJSon, ZQ_GMAP3_BOUNDS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3Shape, TIWZQJSon, ZQ_GMAP3_SHAPE)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3Symbol, TIWZQJSon, ZQ_GMAP3_SYMBOL)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3IconSequence, TIWZQJSon, ZQ_GMAP3_ICONSEQUENCE)
ZQ_GMAP3_DEFINE_LIST(TIWZQJQGMap3Icons)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3MapTypeControlOptions, TIWZQJSon, ZQ_GMAP3_MAPTYPECONTROLOPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3MapOverviewMapControlOptions, TIWZQJSon, ZQ_GMAP3_OVERVIEWCONTROLOPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3MapPanControlOptions, TIWZQJSon, ZQ_GMAP3_TOPLEFTCONTROLOPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3MapRotateControlOptions, TIWZQJSon, ZQ_GMAP3_TOPLEFTCONTROLOPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3MapStreetViewControlOptions, TIWZQJSon, ZQ_GMAP3_TOPLEFTCONTROLOPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3MapScaleControlOptions, TIWZQJSon, ZQ_GMAP3_SCALECONTROLOPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3MapZoomControlOptions, TIWZQJSon, ZQ_GMAP3_ZOOMCONTROLOPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3MapOptions, TIWZQJSon, ZQ_GMAP3_MAPOPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3MapEvents, TIWZQJSonBase, ZQ_GMAP3_MAPEVENTS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3Map, TIWZQJSon, ZQ_GMAP3_MAP)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3InfoWindowEvents, TIWZQJSon, ZQ_GMAP3_INFOWINDOWEVENTS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3InfoWindow, TIWZQJSon, ZQ_GMAP3_INFOWINDOW)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3OverlaysOptionsBase, TIWZQGMAP3JSon, ZQ_GMAP3_OVERLAYSOPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3OverlaysEvents, TIWZQJSonBase, ZQ_GMAP3_OVERLAYSEVENTS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3CircleOptions, TIWZQJQGMap3OverlaysOptionsBase, ZQ_GMAP3_CIRCLEOPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3CircleEvents, TIWZQJQGMap3OverlaysEvents, ZQ_GMAP3_CIRCLEEVENTS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3Circle, TIWZQJSon, ZQ_GMAP3_CIRCLE)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3RectangleOptions, TIWZQJQGMap3OverlaysOptionsBase, ZQ_GMAP3_RECTANGLEOPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3RectangleEvents, TIWZQJQGMap3OverlaysEvents, ZQ_GMAP3_RECTANGLEEVENTS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3Rectangle, TIWZQJSon, ZQ_GMAP3_RECTANGLE)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3PolylineOptions, TIWZQJQGMap3OverlaysOptionsBase, ZQ_GMAP3_POLYLINEOPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3Polyline, TIWZQJSon, ZQ_GMAP3_POLYLINE)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3PolygonOptions, TIWZQJQGMap3OverlaysOptionsBase, ZQ_GMAP3_POLYGONOPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3Polygon, TIWZQJSon, ZQ_GMAP3_POLYGON)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3MarkerOptions, TIWZQJSon, ZQ_GMAP3_MARKEROPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3MarkerEvents, TIWZQJQGMap3OverlaysEvents, ZQ_GMAP3_MARKEREVENTS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3MultipleMarker, TIWZQJSon, ZQ_GMAP3_MULTIPLEMARKER)
RTL_DEFINE_CLASS(TIWZQJQGMap3MultipleMarkerList, kUnit) {}
ZQ_GMAP3_DEFINE(TIWZQJQGMap3Marker, TIWZQJSon, ZQ_GMAP3_MARKER)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3GroundOverlayOptionsOpts, TIWZQJSon, ZQ_GMAP3_GROUNDOVERLAYOPTIONSOPTS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3GroundOverlayOptions, TIWZQJSon, ZQ_GMAP3_GROUNDOVERLAYOPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3GroundOverlayEvents, TIWZQJSon, ZQ_GMAP3_GROUNDOVERLAYEVENTS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3GroundOverlay, TIWZQJSon, ZQ_GMAP3_GROUNDOVERLAY)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3KmlLayerOptionsOpts, TIWZQJSon, ZQ_GMAP3_KMLLAYEROPTIONSOPTS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3KmlLayerOptions, TIWZQJSon, ZQ_GMAP3_KMLLAYEROPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3KmlLayerEvents, TIWZQJSon, ZQ_GMAP3_KMLLAYEREVENTS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3KmlLayer, TIWZQJSon, ZQ_GMAP3_KMLLAYER)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3StreetViewAddressControl, TIWZQJSon, ZQ_GMAP3_STREETVIEWADDRESSCONTROL)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3StreetViewPov, TIWZQJSon, ZQ_GMAP3_STREETVIEWPOV)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3StreetViewPanoramaOptionsOpts, TIWZQJSon, ZQ_GMAP3_PANORAMAOPTS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3StreetViewPanoramaEvents, TIWZQJSon, ZQ_GMAP3_PANORAMAEVENTS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3StreetViewPanorama, TIWZQJSon, ZQ_GMAP3_PANORAMA)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3Panel, TIWZQJSon, ZQ_GMAP3_PANEL)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3DirectionsRendererOptions, TIWZQJSon, ZQ_GMAP3_RENDEREROPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3DirectionsRendererEvents, TIWZQJSon, ZQ_GMAP3_RENDEREREVENTS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3TransitOptions, TIWZQJSon, ZQ_GMAP3_TRANSITOPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3WayPoint, TIWZQJSon, ZQ_GMAP3_WAYPOINT)
ZQ_GMAP3_DEFINE_LIST(TIWZQJQGMap3WayPoints)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3DirectionsRequestOptions, TIWZQJSon, ZQ_GMAP3_REQUESTOPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3DirectionsRequest, TIWZQJSonBase, ZQ_GMAP3_REQUEST)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3GetAddress, TIWZQJSonBase, ZQ_GMAP3_GETADDRESS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3GetLatLng, TIWZQJSonBase, ZQ_GMAP3_GETLATLNG)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3GetElevation, TIWZQJSon, ZQ_GMAP3_GETELEVATION)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3GetGeoLoc, TIWZQJSonBase, ZQ_GMAP3_GETGEOLOC)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3GetDistanceOptions, TIWZQJSon, ZQ_GMAP3_DISTANCEOPTIONS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3GetDistance, TIWZQJSonBase, ZQ_GMAP3_GETDISTANCE)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3Get, TIWZQJSon, ZQ_GMAP3_GET_ROWS)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3Exec, TIWZQJQGMap3Get, ZQ_GMAP3_EXEC)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3Clear, TIWZQJSon, ZQ_GMAP3_CLEAR)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3Trigger, TIWZQJSon, ZQ_GMAP3_TRIGGER)
ZQ_GMAP3_DEFINE(TIWZQJQGMap3Options, TIWZQJSon, ZQ_GMAP3_OPTIONS)

// The option classes whose controls are published fields beside their table.
RTL_DEFINE_CLASS(TIWZQJQGMap3InfoWindowOptions, kUnit) {
  ZQ_OPTION_PUBLISH(c, ZQ_GMAP3_INFOWINDOWOPTIONS);
  // The control is published for the form but is no row of the table, so the standard writer knows
  // nothing of it. GetJSonEx turns it into the content member.
  c.Prop("ContentControl", &TIWZQJQGMap3InfoWindowOptions::GetContentControl,
         &TIWZQJQGMap3InfoWindowOptions::SetContentControl);
}
void TIWZQJQGMap3InfoWindowOptions::AddMembers() {
  // This class descends from TIWZQGMAP3JSon and so sends its changes with setOptions. The two
  // container classes below start from TIWZQJSon and do not get that path.
  TIWZQGMAP3JSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GMAP3_INFOWINDOWOPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQGMap3StreetViewPanoramaOptions, kUnit) {
  ZQ_OPTION_PUBLISH(c, ZQ_GMAP3_PANORAMAOPTIONS);
  // As with the info window, a reference beside the table: GetJSonEx writes it as container.
  c.Prop("ContainerControl", &TIWZQJQGMap3StreetViewPanoramaOptions::GetContainerControl,
         &TIWZQJQGMap3StreetViewPanoramaOptions::SetContainerControl);
}
void TIWZQJQGMap3StreetViewPanoramaOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GMAP3_PANORAMAOPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQGMap3DirectionsRenderer, kUnit) {
  ZQ_OPTION_PUBLISH(c, ZQ_GMAP3_RENDERER);
  c.Prop("ContainerControl", &TIWZQJQGMap3DirectionsRenderer::GetContainerControl,
         &TIWZQJQGMap3DirectionsRenderer::SetContainerControl);
}
void TIWZQJQGMap3DirectionsRenderer::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GMAP3_RENDERER);
}

// ===========================================================================
// Positions and points
// ===========================================================================

ISuperObject TIWZQJQGMap3LatLng::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                           bool AOnlyCount) {
  // A member list means that particular members are being asked for. Those go through the standard
  // writer as plain values, without the constructor call built below.
  if (AMembers) return TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  // A script of the developer's takes precedence over the two numbers. A stored function without
  // such a script falls through to them.
  if (IsFuncStored(gmllFunc)) {
    const std::string script = UserScript(GetFunc());
    if (!script.empty()) return Raw(script);
  }
  // Both values at 0 mean not set and give an empty object. One zero is an ordinary coordinate: 0
  // and 10 give new google.maps.LatLng(0, 10). The point 0, 0 itself can be given through the
  // function member.
  if (GetLatitude() == 0 && GetLongitude() == 0) return NewObject();
  return Raw("new google.maps.LatLng(" + Num(GetLatitude(), rtl::ffGeneral, 0) + ", " +
             Num(GetLongitude(), rtl::ffGeneral, 0) + ")");
}

ISuperObject TIWZQJQGMap3Point::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                          bool AOnlyCount) {
  if (AMembers) return TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  // Same convention as for positions, but with two fixed decimals: 10 and 32.5 give new
  // google.maps.Point(10.00,32.50), and finer fractions are rounded away.
  if (GetX() == 0 && GetY() == 0) return NewObject();
  return Raw("new google.maps.Point(" + Num(GetX(), rtl::ffFixed, 2) + "," + Num(GetY(), rtl::ffFixed, 2) + ")");
}

// ===========================================================================
// Google constants
// ===========================================================================

bool TIWZQJQGMap3MapTypeControlOptions::StyleValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQGMap3MapTypeControlOptions*>(AOptions);
  // The value hooks share one contract: true means the member has been dealt with, even if nothing
  // was put, and false leaves it to the standard writer. AJson may be null while members are
  // merely counted, so the answer must not depend on it.
  if (Writable(AJson) && o->GetStyle() != gmmtcsDefault)
    AJson->PutO("style", Raw("google.maps.MapTypeControlStyle." + IWZQJQGMapV3MapTypeControlStyleStr[o->GetStyle()]));
  return true;
}

bool TIWZQJQGMap3MapOptions::MapTypeIdValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQGMap3MapOptions*>(AOptions);
  // The road map is the value left out here. For the satellite type the member becomes
  // google.maps.MapTypeId.SATELLITE, a constant that exists only once the API has loaded, which is
  // why it is written as raw script.
  if (Writable(AJson) && o->GetMapTypeId() != gmmtiROADMAP)
    AJson->PutO("mapTypeId", Raw("google.maps.MapTypeId." + IWZQJQGMapV3MapTypeIdStr[o->GetMapTypeId()]));
  return true;
}

// The sense is reversed to what the name suggests: false, for the transit mode, lets the standard
// writer put the nested object, and true suppresses it even if its members are filled in.
bool TIWZQJQGMap3DirectionsRequestOptions::TransitValue(TIWZQJSon* AOptions, const ISuperObject&) {
  // Handled (left out) unless the transit mode asks for it.
  return static_cast<TIWZQJQGMap3DirectionsRequestOptions*>(AOptions)->GetTravelMode() != gmstmTRANSIT;
}

bool TIWZQJQGMap3DirectionsRequestOptions::TravelModeValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQGMap3DirectionsRequestOptions*>(AOptions);
  // Driving gives google.maps.DirectionsTravelMode.DRIVING. The default mode has an empty name in
  // the array and must not get as far as the concatenation.
  if (Writable(AJson) && o->GetTravelMode() != gmstmDEFAULT)
    AJson->PutO("travelMode", Raw("google.maps.DirectionsTravelMode." + IWZQJQGMapV3TravelModeStr[o->GetTravelMode()]));
  return true;
}

bool TIWZQJQGMap3GetDistanceOptions::TravelModeValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQGMap3GetDistanceOptions*>(AOptions);
  // Same names as for a directions request, but taken from google.maps.TravelMode, so the two
  // hooks cannot be merged as they stand.
  if (Writable(AJson) && o->GetTravelMode() != gmstmDEFAULT)
    AJson->PutO("travelMode", Raw("google.maps.TravelMode." + IWZQJQGMapV3TravelModeStr[o->GetTravelMode()]));
  return true;
}

bool TIWZQJQGMap3DirectionsRendererOptions::DirectionsValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQGMap3DirectionsRendererOptions*>(AOptions);
  // The directions are not known on the server. The expression fetches the first stored event
  // argument in the browser, so it needs an earlier event whose handler stored its arguments on
  // the same map element.
  if (Writable(AJson) && o->GetUseDirectionsFormCallback())
    AJson->PutO("directions", Raw(ZQGMap3CurrEventParamsJs(ZQGMap3IDJQuery(o), 0, "")));
  return true;
}

bool TIWZQJQGMap3Get::NameValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  TIWZQJSonSimpleArray* names = static_cast<TIWZQJQGMap3Get*>(AOptions)->GetName();
  // A single name goes out as a plain string, "name":"marker". None or several are left to the
  // standard writer. The count is tested before AJson so that counting and writing give the same
  // answer.
  if (names->GetCount() != 1) return false;
  if (Writable(AJson)) AJson->PutO("name", Text(names->Get(0)));
  return true;
}

// Serves boolean options that the plugin expects as an object: true becomes an empty object under
// the member's own name, and false leaves the member out. APos is the member's position in this
// object's member list.
bool TIWZQJQGMap3Options::WriteFlagObject(TIWZQJSon* AOptions, int APos, const ISuperObject& AJson) {
  if (Writable(AJson) && AOptions->GetBooleanValue(APos))
    AJson->PutO(AOptions->GetMemberList()->GetItem(APos)->GetName(), NewObject());
  return true;
}

// ===========================================================================
// Info window
// ===========================================================================

ISuperObject TIWZQJQGMap3InfoWindowOptions::GetJSonEx(bool AAllProps, bool AForceVal,
                                                      TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  // The standard members come first and the content is put on top of them. A named control wins
  // over the function, and the function over the text; a function without a script of the
  // developer's does not block the text. When particular members are requested the result stays as
  // the base wrote it.
  ISuperObject json = TIWZQGMAP3JSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  if (AMembers || !Writable(json)) return json;
  const std::string control = ControlName(FContentControl);
  std::string func;
  if (!control.empty())
    json->PutO("content", Raw(ZQGetJQueryElem(control)));
  else if (IsFuncStored(gmioContentFunc) && !(func = UserScript(GetContentFunc())).empty())
    json->PutO("content", Raw(func));
  else if (!GetContent().empty())
    json->PutO("content", Text(GetContent()));
  return json;
}

void TIWZQJQGMap3InfoWindowOptions::SetContentControl(vcl::TControl* AValue) {
  // Assigning the same control again stops here and registers no second notification. Null passes
  // on to clear the reference, and WatchControl ignores it.
  if (AValue == FContentControl) return;
  FContentControl = AValue;
  WatchControl(this, AValue);
}

TIWZQJQGMap3InfoWindow* TIWZQJQGMap3InfoWindowOptions::GetInfoWindow() const {
  return OwnerOf<TIWZQJQGMap3InfoWindow>();
}

// Both lookups run in the browser at call time, and the window opens only if the info window and
// the map are both found. On a page where either is missing the script does nothing.
std::string TIWZQJQGMap3InfoWindow::jsOpen() {
  return TZQScriptWriter("var gm3IW = ")
      .Code(ZQGMap3Lookup(this, "infowindow"))
      .Code(", gm3map = ")
      .Code(ZQGMap3Lookup(this, "map"))
      .Code(";")
      .Break()
      .Code("if ((gm3IW) && (gm3map)) { gm3IW.open(gm3map); }")
      .Break()
      .Take();
}
void TIWZQJQGMap3InfoWindow::Open() { ZQGMap3Send(this, jsOpen()); }

std::string TIWZQJQGMap3InfoWindow::jsClose() {
  return TZQScriptWriter("var gm3IW = ")
      .Code(ZQGMap3Lookup(this, "infowindow"))
      .Code(";")
      .Break()
      .Code("if (gm3IW) { gm3IW.close(); }")
      .Break()
      .Take();
}
void TIWZQJQGMap3InfoWindow::Close() { ZQGMap3Send(this, jsClose()); }

// Updates an info window that is already on the page and opens it; when the lookup finds none, the
// else part creates it through the plugin. Which part runs is decided in the browser, so both are
// written out.
std::string TIWZQJQGMap3InfoWindow::jsApplyProps() {
  ISuperObject w = GetJSon();
  TIWZQJScript s;
  s.Add(TZQScriptWriter("var gm3IW = ").Code(ZQGMap3Lookup(this, "infowindow")).Code(",").Take());
  s.Add(TZQScriptWriter("    gm3map = ").Code(ZQGMap3Lookup(this, "map")).Code(";").Take());
  s.Add("if (gm3IW){");
  // The anchor is a script expression. It is evaluated once into gm3iwmarker, and the literal then
  // refers to that variable, so setOptions and open work on the same marker.
  if (ISuperObject anchor = w->AsObject()->GetO("anchor")) {
    s.Add(TZQScriptWriter(" var gm3iwmarker = ").Code(anchor->RawString()).Code(";").Take());
    w->PutO("anchor", Raw("gm3iwmarker"));
    s.Add(TZQScriptWriter("  gm3IW.setOptions(").Code(ZQGMap3J(w)).Code(");").Take());
    s.Add("  gm3IW.open(gm3map,gm3iwmarker);");
  } else {
    s.Add(TZQScriptWriter("  gm3IW.setOptions(").Code(ZQGMap3J(w)).Code(");").Take());
    s.Add("  gm3IW.open(gm3map);");
  }
  s.Add("}else{");
  s.Add(TZQScriptWriter("  ").Code(ZQGMap3IDJQuery(this)).Code(".gmap3({").Take());
  // A new literal is built here because w may by now hold gm3iwmarker as its anchor, a variable
  // that is assigned in the other branch alone.
  s.Add("    infowindow:" + ZQGMap3J(GetJSon()));
  s.Add("  });");
  s.Add("}");
  return s.GetText();
}
void TIWZQJQGMap3InfoWindow::ApplyProps() { ZQGMap3Send(this, jsApplyProps()); }

// ===========================================================================
// Map, renderer and services: actions
// ===========================================================================

std::string TIWZQJQGMap3Map::jsApplyProps() { return ZQGMap3ApplyScript(this, "map"); }
// The apply actions from here to the elevation service differ in nothing but the action name they
// pass on. That string must be the plugin's own name for the action, as it becomes the key of the
// literal.
void TIWZQJQGMap3Map::ApplyProps() { ZQGMap3Send(this, jsApplyProps()); }
std::string TIWZQJQGMap3Marker::jsApplyProps() { return ZQGMap3ApplyScript(this, "marker"); }
void TIWZQJQGMap3Marker::ApplyProps() { ZQGMap3Send(this, jsApplyProps()); }
std::string TIWZQJQGMap3DirectionsRenderer::jsApplyProps() { return ZQGMap3ApplyScript(this, "directionsrenderer"); }
void TIWZQJQGMap3DirectionsRenderer::ApplyProps() { ZQGMap3Send(this, jsApplyProps()); }
std::string TIWZQJQGMap3GetAddress::jsApplyProps() { return ZQGMap3ApplyScript(this, "getaddress"); }
void TIWZQJQGMap3GetAddress::ApplyProps() { ZQGMap3Send(this, jsApplyProps()); }
std::string TIWZQJQGMap3GetElevation::jsApplyProps() { return ZQGMap3ApplyScript(this, "getelevation"); }
void TIWZQJQGMap3GetElevation::ApplyProps() { ZQGMap3Send(this, jsApplyProps()); }

// Asks Google's directions service directly instead of going through a plugin action. The request
// object is serialised at the moment of the call, so later changes to it have no effect on a
// script already made. A null request gives an empty script.
std::string TIWZQJQGMap3DirectionsRequest::jsRoute(TIWZQJQGMap3DirectionsRequestOptions* ARequest) {
  if (!ARequest) return {};
  TIWZQJScript s;
  s.Add(TZQScriptWriter("var mapobj = ").Code(ZQGMap3Lookup(this, "map")).Code(";").Take());
  s.Add("if (mapobj) {");
  s.Add("  var directionsService = new google.maps.DirectionsService();");
  s.Add(TZQScriptWriter("  var directionsDisplay = ").Code(ZQGMap3Lookup(this, "directionsrenderer")).Code(";").Take());
  // A renderer already on the map is reused, so a new route replaces the one it shows. Only when
  // the lookup finds none is a new one made and tied to the map.
  s.Add("  if (!directionsDisplay){");
  s.Add("    directionsDisplay = new google.maps.DirectionsRenderer();");
  s.Add("    directionsDisplay.setMap(mapobj);");
  s.Add("}");
  s.Add(TZQScriptWriter("directionsService.route(")
            .Code(ZQGMap3J(ARequest->GetJSon()))
            .Code(",function(response,status){")
            .Take());
  // The answer arrives asynchronously. On a status other than OK the display is left alone, so a
  // route drawn earlier stays visible.
  s.Add("  if (status == google.maps.DirectionsStatus.OK) {");
  s.Add("    directionsDisplay.setDirections(response);");
  s.Add("  }");
  s.Add("});");
  s.Add("}");
  return s.GetText();
}
void TIWZQJQGMap3DirectionsRequest::Route(TIWZQJQGMap3DirectionsRequestOptions* ARequest) {
  ZQGMap3Send(this, jsRoute(ARequest));
}

// ===========================================================================
// Events: fixed scripts and browser parameters
// ===========================================================================

void TIWZQJQGMap3Map::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // The result is dropped on purpose: the call has the events object in place from the start, so
  // that its built-in scripts can report to the server even when the developer handles no event.
  GetEvents();
}

void TIWZQJQGMap3Marker::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  GetEvents();
}

void TIWZQJQGMap3MultipleMarker::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  GetEvents();
}

// The developer's arguments are stored first, then the helper fills the hidden input. For a map
// named MAP1 that input is MAP1_MAPCENTER, the name the map registers and reads back in
// SetValueByName. The script expects a variable mapObj in the event function around it.
std::string TIWZQJQGMap3MapEvents::CenterScript(TIWZQJSonFunc* AFunc) {
  return StoredArgsScript(AFunc) + "ZQUpdateHiddenInpMapData(mapObj,'" + ZQGMap3Name(this) + "_MAPCENTER');";
}

void TIWZQJQGMap3MarkerEvents::AfterConstruction() {
  TIWZQJQGMap3OverlaysEvents::AfterConstruction();
  // The two values are expressions evaluated in the browser and sent along with the drag end
  // event. They rely on a variable marker in the event function, as the script from DragEndHook
  // does.
  TIWZQBrowserParams* params = GetOnDragEnd()->GetInternalBrowserParams();
  params->AddParam("markerLat", "marker.getPosition().lat()");
  params->AddParam("markerLng", "marker.getPosition().lng()");
}

// Writes the new position into the MARKERPOS input of the map, as in lat=48.85,lng=2.35.
// SetValueByName splits exactly this form, so the names, the comma and the equals signs must stay
// the same on both sides.
std::string TIWZQJQGMap3MarkerEvents::DragEndHook(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* self = static_cast<TIWZQJQGMap3MarkerEvents*>(AOptions);
  const std::string input = ZQGMap3Name(self) + "_MARKERPOS";
  TIWZQJScript s;
  const std::string stored = self->StoredArgsScript(dynamic_cast<TIWZQJSonFunc*>(self->GetOnDragEnd()));
  if (!stored.empty()) s.Add(stored);
  s.Add("var newpos = marker.getPosition();");
  // A marker can be without a position. In that case the input keeps its value and is not reported
  // as changed.
  s.Add("if (newpos) {");
  s.Add(TZQScriptWriter("  var $input = ").Code(TZQPart::Select("input[name='" + input + "']").Code()).Code(";").Take());
  // JavaScript prints numbers with a decimal point whatever the user's locale, which is what the
  // server's fixed number format expects.
  s.Add("  $input.val(\"lat=\" + newpos.lat() + \",lng=\" + newpos.lng());");
  // Setting a value from script raises no change event in the browser, so the input is put on the
  // list of changed controls explicitly.
  s.Add(TZQScriptWriter("  AddChangedControl(").Str(input).Code(");").Take());
  s.Add("}");
  return s.GetText();
}

void TIWZQJQGMap3GetAddress::AfterConstruction() {
  TIWZQJSonBase::AfterConstruction();
  // The text is taken from the second entry of the results. With no results, or with a single one,
  // the server receives "no address".
  GetOnCallback()->GetInternalBrowserParams()->AddParam(
      "asResultText", "results && results[1] ? results && results[1].formatted_address : \"no address\"");
}

void TIWZQJQGMap3GetElevation::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // The height is rounded in the browser: 35.4 arrives as "35 meters". Without a first result the
  // text is "no result", so the server gets a string either way.
  GetOnCallback()->GetInternalBrowserParams()->AddParam(
      "esResultText", "results && results[0] ? Math.round(results[0].elevation) + \" meters\" : \"no result\"");
}

void TIWZQJQGMap3GetDistance::AfterConstruction() {
  TIWZQJSonBase::AfterConstruction();
  // The expressions read row 0 and element 0 of the answer, that is, the first origin with the
  // first destination. Further pairs of the matrix are not passed on.
  TIWZQBrowserParams* params = GetOnCallback()->GetInternalBrowserParams();
  params->AddParam("dsStatus", "status");
  params->AddParam("dsDistanceText", "results.rows[0].elements[0].distance.text");
  params->AddParam("dsDurationText", "results.rows[0].elements[0].duration.text");
}

// ===========================================================================
// Containers
// ===========================================================================

ISuperObject TIWZQJQGMap3StreetViewPanoramaOptions::GetJSonEx(bool AAllProps, bool AForceVal,
                                                              TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  ISuperObject json = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  // Added after the standard members and only for a full literal, as the container is where the
  // panorama is created and not a property to be changed on a live one.
  if (!AMembers && Writable(json)) PutContainer(json, FContainerControl, GetContainerSelector());
  return json;
}

void TIWZQJQGMap3StreetViewPanoramaOptions::SetContainerControl(vcl::TControl* AValue) {
  if (AValue == FContainerControl) return;
  // The old control is remembered before the field is overwritten, because the clean-up script
  // below needs its name.
  vcl::TControl* previous = FContainerControl;
  FContainerControl = AValue;
  WatchControl(this, AValue);
  IIWZQJSContainer* c = GetZQJSContainer();
  const std::string name = ControlName(previous);
  // During an ajax response the old element is still in the page with the panorama's content in
  // it, so it is emptied. Outside such a response, or when the old control has no name, there is
  // nothing to send.
  if (c && !name.empty() && c->GetGenerateAjaxResponse(nullptr))
    c->AddJavaScriptToAjaxResponse(TZQScriptWriter(TZQPart::Id(name).Code()).Code(".empty();").Take(), true, true);
}

ISuperObject TIWZQJQGMap3DirectionsRenderer::GetJSonEx(bool AAllProps, bool AForceVal,
                                                       TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  ISuperObject json = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  if (!AMembers && Writable(json)) PutContainer(json, FContainerControl, GetContainerSelector());
  return json;
}

void TIWZQJQGMap3DirectionsRenderer::SetContainerControl(vcl::TControl* AValue) {
  if (AValue == FContainerControl) return;
  // Unlike the panorama's setter, this one sends no script for the control it lets go.
  FContainerControl = AValue;
  WatchControl(this, AValue);
}

// ===========================================================================
// Markers: tags and setters
// ===========================================================================

bool TIWZQJQGMap3Marker::IsMultiple() { return GetValues()->GetCount() > 0; }

// For a map named MAP1 the tag is MAP1_tag. WriteSetters uses it to find the marker again.
std::string TIWZQJQGMap3Marker::GetUniqueTag() { return ZQGMap3Name(this) + "_tag"; }

// Decides how a single marker is tagged. With no tag it gets GetUniqueTag, with one tag that text.
// Several tags, or a marker that holds a list of values, are left to the standard writer.
bool TIWZQJQGMap3Marker::TagValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* m = static_cast<TIWZQJQGMap3Marker*>(AOptions);
  if (m->IsMultiple()) return false;
  TIWZQJSonSimpleArray* tag = m->GetTag();
  if (tag->GetCount() > 1) return false;
  if (Writable(AJson)) AJson->PutO("tag", Text(tag->GetCount() == 1 ? tag->Get(0) : m->GetUniqueTag()));
  return true;
}

// One tag shared by the items of the list, so that a single lookup can fetch them as a group. It
// is formed from the map's name and so differs between two maps on a page.
std::string TIWZQJQGMap3MultipleMarkerList::GetMultipleTag() {
  auto* owner = rtl::CachedCast<TIWZQJSon>(GetOwner());
  return ZQGMap3Name(owner) + "_miltiTag";
}

TIWZQJQGMap3MultipleMarkerList* TIWZQJQGMap3MultipleMarker::GetMarkerList() const {
  // Null for a marker that is in no such list; TagValue then leaves out the shared tag.
  return dynamic_cast<TIWZQJQGMap3MultipleMarkerList*>(GetCollection());
}

// The third marker of MAP1 has index 2 and the tag MAP1_uniqueTag_2. The tag follows the position
// in the list, so items must keep the order they were rendered in for later lookups to reach the
// same marker.
std::string TIWZQJQGMap3MultipleMarker::GetUniqueTag() {
  return ZQGMap3Name(this) + "_uniqueTag_" + std::to_string(GetIndex());
}

bool TIWZQJQGMap3MultipleMarker::TagValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* item = static_cast<TIWZQJQGMap3MultipleMarker*>(AOptions);
  if (!Writable(AJson)) return true;
  TIWZQJSonSimpleArray* tag = item->GetTag();
  if (tag->GetCount() == 1) {
    AJson->PutO("tag", Text(tag->Get(0)));
    return true;
  }
  // Reached with no tag or with several. The developer's tags come first, then the shared one,
  // then the item's own: tags a and b on the first item of MAP1 give
  // ["a","b","MAP1_miltiTag","MAP1_uniqueTag_0"].
  ISuperObject tags(new TSuperObject(stArray));
  for (int i = 0; i < tag->GetCount(); ++i) tags->AsArray()->Add(Text(tag->Get(i)));
  TIWZQJQGMap3MultipleMarkerList* list = item->GetMarkerList();
  if (list) tags->AsArray()->Add(Text(list->GetMultipleTag()));
  tags->AsArray()->Add(Text(item->GetUniqueTag()));
  AJson->PutO("tag", tags);
  return true;
}

TIWZQJQGMap3Marker* TIWZQJQGMap3MarkerOptions::FindGMap3Marker() const { return OwnerOf<TIWZQJQGMap3Marker>(); }

bool TIWZQJQGMap3MarkerOptions::SupportsSetter(TIWZQJSon*, TZQJSonMember*) { return true; }

void TIWZQJQGMap3MarkerOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers,
                                                           TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQCustomGMapV3>(this, AMembers, AScript);
}

// Builds one setter call for each changed member, then wraps the calls in a lookup that delivers
// the live marker as obj. Changes in members without a line here produce no script.
void TIWZQJQGMap3MarkerOptions::WriteSetters(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  auto changed = [&](int APos) { return AChanged->GetItemByMember(GetMemberList()->GetItem(APos)) != nullptr; };
  TIWZQJScript lines;
  // The icon is written as a script expression, so it may be a constructor call or a variable;
  // plain text has to carry its own quotes. Cursor and title are written as string literals.
  if (changed(gmkoIcon)) lines.Add(TZQScriptWriter("obj.setIcon(").Code(GetIcon()).Code(");").Take());
  if (changed(gmkoCursor)) lines.Add(TZQScriptWriter("obj.setCursor(").Str(GetCursor(), '\'').Code(");").Take());
  if (changed(gmkoDraggable)) lines.Add(TZQScriptWriter("obj.setDraggable(").Bool(GetDraggable()).Code(");").Take());
  if (changed(gmkoTitle)) lines.Add(TZQScriptWriter("obj.setTitle(").Str(GetTitle(), '\'').Code(");").Take());
  if (changed(gmkoVisible)) lines.Add(TZQScriptWriter("obj.setVisible(").Bool(GetVisible()).Code(");").Take());
  if (changed(gmkoZIndex)) lines.Add(TZQScriptWriter("obj.setZIndex(").Int(GetZIndex()).Code(");").Take());
  if (lines.GetCount() == 0) return;
  TIWZQJQGMap3Marker* marker = FindGMap3Marker();
  // Options that belong to no marker have nothing to look up. The bare calls go out as they are,
  // and the script around them must provide obj.
  if (!marker) {
    AScript->Add(lines.GetText());
    return;
  }
  // A temporary helper that assembles the get literal. It is created with this object as owner,
  // which gives its parts their link to the map.
  TIWZQJQGMap3Misc misc(this);
  TIWZQJQGMap3Get* get = misc.GetGet();
  get->GetName()->Add("marker");
  std::string callback;
  const std::string body = lines.GetText();
  // Null when the options belong to the marker itself instead of to one entry of its list.
  auto* item = rtl::CachedCast<TIWZQJQGMap3MultipleMarker>(GetOwnerObj());
  // Three cases: shared options of a marker with a list address the whole group by the common tag,
  // options of one entry address that entry by its unique tag, and options of a single marker use
  // the marker's tag. In the first case the callback gets an array and has to loop over it.
  if (!item && marker->IsMultiple()) {
    get->SetAll(true);
    get->SetTag(ZQJsEscape(marker->GetMultipleMarkerTag()));
    callback = TZQScriptWriter("function(objs) {")
                   .Break()
                   .Code("  ")
                   .Code(ZQJQuery)
                   .Code(".each(objs, function(i, obj){")
                   .Break()
                   .Code("    ")
                   .Code(body)
                   .Break()
                   .Code("  });")
                   .Break()
                   .Code("}")
                   .Break()
                   .Take();
  } else {
    get->SetTag(ZQJsEscape(item ? item->GetUniqueTag() : marker->GetUniqueTag()));
    // If no marker carries the tag, obj is empty and the callback returns before the first setter.
    callback = TZQScriptWriter("function(obj) { if (!obj) { return; } ").Break().Code(body).Break().Code("}").Take();
  }
  ISuperObject json = misc.GetJSon();
  // The callback is put in after serialising, as raw script, so that it is written as a function
  // and not as a string. GetJSon drops empty parts, but get is certain to be there because its
  // name was filled in above.
  json->AsObject()->GetO("get")->PutO("callback", Raw(callback));
  AScript->Add(TZQScriptWriter(ZQGMap3IDJQuery(this))
                   .Code(".gmap3(")
                   .Code(json->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()))
                   .Code(");")
                   .Take());
}

// ===========================================================================
// Lookup objects
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGMap3Misc, kUnit) {}

// The owner is kept as a plain pointer and handed to each part made later, so it must live at
// least as long as this object.
TIWZQJQGMap3Misc::TIWZQJQGMap3Misc(rtl::TPersistent* AOwner) : FOwner(AOwner) {}
TIWZQJQGMap3Misc::~TIWZQJQGMap3Misc() = default;

namespace {
template <class T>
T* Lazy(std::unique_ptr<T>& ASlot, rtl::TPersistent* AOwner, const char* AName) {
  // The part is made on the first request and kept in the slot, whose unique_ptr deletes it. Later
  // calls return the same object with its values intact.
  if (!ASlot) ASlot.reset(rtl::Create<T>(AOwner, std::string(AName)));
  return ASlot.get();
}
}  // namespace

TIWZQJQGMap3Clear* TIWZQJQGMap3Misc::GetClear() { return Lazy(FClear, FOwner, "Clear"); }
TIWZQJQGMap3Exec* TIWZQJQGMap3Misc::GetExec() { return Lazy(FExec, FOwner, "Exec"); }
TIWZQJQGMap3Get* TIWZQJQGMap3Misc::GetGet() { return Lazy(FGet, FOwner, "Get"); }
TIWZQJQGMap3Trigger* TIWZQJQGMap3Misc::GetTrigger() { return Lazy(FTrigger, FOwner, "Trigger"); }

// Reads the slots directly and not through the getters, so that asking for the literal creates
// nothing. Parts that were never requested, or that serialise to an empty object, are left out.
ISuperObject TIWZQJQGMap3Misc::GetJSon() {
  ISuperObject json = NewObject();
  auto put = [&](const char* AName, TIWZQJSon* AObj) {
    if (!AObj) return;
    ISuperObject v = AObj->GetJSon();
    if (v && !(v->GetDataType() == stObject && v->AsObject()->count() == 0)) json->PutO(AName, v);
  };
  put("clear", FClear.get());
  put("exec", FExec.get());
  put("get", FGet.get());
  put("trigger", FTrigger.get());
  return json;
}

// Resets the parts that exist and keeps them alive, so pointers obtained from the getters stay
// valid.
void TIWZQJQGMap3Misc::ResetProps() {
  if (FClear) FClear->ResetProps();
  if (FExec) FExec->ResetProps();
  if (FGet) FGet->ResetProps();
  if (FTrigger) FTrigger->ResetProps();
}

// ===========================================================================
// The root
// ===========================================================================

TIWZQJQCustomGMapV3* TIWZQJQGMap3Options::GetGMap3() const { return OwnerOf<TIWZQJQCustomGMapV3>(); }

bool TIWZQJQGMap3Options::SupportsSetter(TIWZQJSon*, TZQJSonMember*) { return true; }

// The root takes the same way to the map as the other objects, but it matches neither cast in
// WriteWidgetScript. Its changes therefore yield no setter lines; an ApplyProps action has to send
// them.
void TIWZQJQGMap3Options::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQCustomGMapV3>(this, AMembers, AScript);
}

}  // namespace zq
