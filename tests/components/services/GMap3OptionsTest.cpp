// The Google map's option tree: the class list (every table registers), the
// literal each writing rule gives (under the C and a German locale), the
// fixed scripts and browser parameters of the event sets, the run-time
// actions in both script forms and the setters a callback sends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/basic/IWZQJQButton.h"
#include "components/services/IWZQJQGMap3.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/web/IWForm.h"
#include "tests/components/services/GMap3Fixture.h"
#include "tests/platform/rtl/GermanLocale.h"

namespace zqtest_gmap3_options {

using namespace zq;

// Checks the script text that the map's option tree produces, on the map M1 that the fixture has
// already rendered once. The tests set options through O() and then take one of three routes:
// Literal() for the start-up literal, the js... methods for the text of a run-time action, and
// During() for the whole response of a callback in which options change or actions run. Expected
// texts are mostly exact, so member order, spacing and escaping are part of what is pinned. The
// debug switch is shared state that changes the separators, so a test that turns it on must turn
// it off before expecting compact text again, or leave that to the fixture's TearDown.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response>";
// The events a map and a marker always carry: the centre input follows the
// map, the marker input follows a drag.
const std::string kMapEvents =
    "events:{zoom_changed:function (mapObj){ZQUpdateHiddenInpMapData(mapObj,'M1_MAPCENTER');},"
    "center_changed:function (mapObj){ZQUpdateHiddenInpMapData(mapObj,'M1_MAPCENTER');}}";
// This is the compact form. Each line break of the debug form becomes one space while the
// indentation stays, so a break followed by a two-space indent shows up here as three spaces. The
// test on newpos keeps lat() and lng() from being called on a marker without a position.
const std::string kDragEnd =
    "var newpos = marker.getPosition(); if (newpos) {   var $input = $(\"input[name='M1_MARKERPOS']\");   "
    "$input.val(\"lat=\" + newpos.lat() + \",lng=\" + newpos.lng());   AddChangedControl(\"M1_MARKERPOS\"); } ";
// There is no comma at either end, so each expected text has to add the one before or after it.
// The input name comes from the map's name, M1.
const std::string kMarkerEvents = "events:{dragend:function (marker){" + kDragEnd + "}}";
// The same as J writes them (names in double quotes).
const std::string kMapEventsJ =
    "\"events\":{\"zoom_changed\":function (mapObj){ZQUpdateHiddenInpMapData(mapObj,'M1_MAPCENTER');},"
    "\"center_changed\":function (mapObj){ZQUpdateHiddenInpMapData(mapObj,'M1_MAPCENTER');}}";
// Only the member names gain quotes in this form; the function text is the same as above, since it
// is written raw and not as a JSON string.
const std::string kMarkerEventsJ = "\"events\":{\"dragend\":function (marker){" + kDragEnd + "}}";

using GMap3Fixture = zqtest::GMap3Fixture;

// ---------------------------------------------------------------------------
// The class list
// ---------------------------------------------------------------------------

struct TClassRow {
  // The class data lets the loop build an instance at run time, without naming the type in a
  // template argument.
  const rtl::TClassInfo* Class;
  const char* Name;
  // Compared with the member list of a freshly built instance, so a class that gains or loses a
  // member needs its number changed here.
  int Members;
  // The direct parent only. A class moved below a new intermediate class fails here even if it
  // still descends from the old base.
  const char* Base;
};

// One row per option class, checked for name, direct parent and member count. The list classes are
// handled after the loop, because they are reached through the objects that hold them and are
// compared by run-time class.
TEST_F(GMap3Fixture, EveryClassRegistersItsTable) {
  const std::vector<TClassRow> rows = {
      {TIWZQJQGMap3LatLng::StaticClass(), "TIWZQJQGMap3LatLng", 3, "TIWZQJSon"},
      {TIWZQJQGMap3Point::StaticClass(), "TIWZQJQGMap3Point", 2, "TIWZQJSon"},
      {TIWZQJQGMap3Size::StaticClass(), "TIWZQJQGMap3Size", 2, "TIWZQJSon"},
      {TIWZQJQGMap3LatLngBounds::StaticClass(), "TIWZQJQGMap3LatLngBounds", 4, "TIWZQJSon"},
      {TIWZQJQGMap3BoundsBase::StaticClass(), "TIWZQJQGMap3BoundsBase", 2, "TIWZQJSon"},
      {TIWZQJQGMap3Bounds::StaticClass(), "TIWZQJQGMap3Bounds", 2, "TIWZQJSon"},
      {TIWZQJQGMap3Shape::StaticClass(), "TIWZQJQGMap3Shape", 2, "TIWZQJSon"},
      {TIWZQJQGMap3Symbol::StaticClass(), "TIWZQJQGMap3Symbol", 9, "TIWZQJSon"},
      {TIWZQJQGMap3IconSequence::StaticClass(), "TIWZQJQGMap3IconSequence", 4, "TIWZQJSon"},
      {TIWZQJQGMap3Map::StaticClass(), "TIWZQJQGMap3Map", 3, "TIWZQJSon"},
      {TIWZQJQGMap3MapOptions::StaticClass(), "TIWZQJQGMap3MapOptions", 32, "TIWZQJSon"},
      {TIWZQJQGMap3MapTypeControlOptions::StaticClass(), "TIWZQJQGMap3MapTypeControlOptions", 3, "TIWZQJSon"},
      {TIWZQJQGMap3MapOverviewMapControlOptions::StaticClass(), "TIWZQJQGMap3MapOverviewMapControlOptions", 1,
       "TIWZQJSon"},
      {TIWZQJQGMap3MapPanControlOptions::StaticClass(), "TIWZQJQGMap3MapPanControlOptions", 1, "TIWZQJSon"},
      {TIWZQJQGMap3MapRotateControlOptions::StaticClass(), "TIWZQJQGMap3MapRotateControlOptions", 1, "TIWZQJSon"},
      {TIWZQJQGMap3MapStreetViewControlOptions::StaticClass(), "TIWZQJQGMap3MapStreetViewControlOptions", 1,
       "TIWZQJSon"},
      {TIWZQJQGMap3MapScaleControlOptions::StaticClass(), "TIWZQJQGMap3MapScaleControlOptions", 1, "TIWZQJSon"},
      {TIWZQJQGMap3MapZoomControlOptions::StaticClass(), "TIWZQJQGMap3MapZoomControlOptions", 2, "TIWZQJSon"},
      {TIWZQJQGMap3MapEvents::StaticClass(), "TIWZQJQGMap3MapEvents", 19, "TIWZQJSonBase"},
      {TIWZQJQGMap3InfoWindow::StaticClass(), "TIWZQJQGMap3InfoWindow", 4, "TIWZQJSon"},
      {TIWZQJQGMap3InfoWindowOptions::StaticClass(), "TIWZQJQGMap3InfoWindowOptions", 7, "TIWZQGMAP3JSon"},
      {TIWZQJQGMap3InfoWindowEvents::StaticClass(), "TIWZQJQGMap3InfoWindowEvents", 5, "TIWZQJSon"},
      {TIWZQJQGMap3OverlaysOptionsBase::StaticClass(), "TIWZQJQGMap3OverlaysOptionsBase", 9, "TIWZQGMAP3JSon"},
      {TIWZQJQGMap3OverlaysEvents::StaticClass(), "TIWZQJQGMap3OverlaysEvents", 8, "TIWZQJSonBase"},
      {TIWZQJQGMap3CircleOptions::StaticClass(), "TIWZQJQGMap3CircleOptions", 13, "TIWZQJQGMap3OverlaysOptionsBase"},
      {TIWZQJQGMap3CircleEvents::StaticClass(), "TIWZQJQGMap3CircleEvents", 10, "TIWZQJQGMap3OverlaysEvents"},
      {TIWZQJQGMap3Circle::StaticClass(), "TIWZQJQGMap3Circle", 3, "TIWZQJSon"},
      {TIWZQJQGMap3RectangleOptions::StaticClass(), "TIWZQJQGMap3RectangleOptions", 12,
       "TIWZQJQGMap3OverlaysOptionsBase"},
      {TIWZQJQGMap3RectangleEvents::StaticClass(), "TIWZQJQGMap3RectangleEvents", 9, "TIWZQJQGMap3OverlaysEvents"},
      {TIWZQJQGMap3Rectangle::StaticClass(), "TIWZQJQGMap3Rectangle", 4, "TIWZQJSon"},
      {TIWZQJQGMap3PolylineOptions::StaticClass(), "TIWZQJQGMap3PolylineOptions", 12,
       "TIWZQJQGMap3OverlaysOptionsBase"},
      {TIWZQJQGMap3Polyline::StaticClass(), "TIWZQJQGMap3Polyline", 3, "TIWZQJSon"},
      {TIWZQJQGMap3PolygonOptions::StaticClass(), "TIWZQJQGMap3PolygonOptions", 13, "TIWZQJQGMap3OverlaysOptionsBase"},
      {TIWZQJQGMap3Polygon::StaticClass(), "TIWZQJQGMap3Polygon", 3, "TIWZQJSon"},
      {TIWZQJQGMap3MarkerOptions::StaticClass(), "TIWZQJQGMap3MarkerOptions", 16, "TIWZQJSon"},
      {TIWZQJQGMap3MarkerEvents::StaticClass(), "TIWZQJQGMap3MarkerEvents", 23, "TIWZQJQGMap3OverlaysEvents"},
      {TIWZQJQGMap3Marker::StaticClass(), "TIWZQJQGMap3Marker", 5, "TIWZQJSon"},
      {TIWZQJQGMap3MultipleMarker::StaticClass(), "TIWZQJQGMap3MultipleMarker", 6, "TIWZQJSon"},
      {TIWZQJQGMap3GroundOverlay::StaticClass(), "TIWZQJQGMap3GroundOverlay", 2, "TIWZQJSon"},
      {TIWZQJQGMap3GroundOverlayOptions::StaticClass(), "TIWZQJQGMap3GroundOverlayOptions", 3, "TIWZQJSon"},
      {TIWZQJQGMap3GroundOverlayOptionsOpts::StaticClass(), "TIWZQJQGMap3GroundOverlayOptionsOpts", 2, "TIWZQJSon"},
      {TIWZQJQGMap3GroundOverlayEvents::StaticClass(), "TIWZQJQGMap3GroundOverlayEvents", 2, "TIWZQJSon"},
      {TIWZQJQGMap3KmlLayer::StaticClass(), "TIWZQJQGMap3KmlLayer", 2, "TIWZQJSon"},
      {TIWZQJQGMap3KmlLayerOptions::StaticClass(), "TIWZQJQGMap3KmlLayerOptions", 2, "TIWZQJSon"},
      {TIWZQJQGMap3KmlLayerOptionsOpts::StaticClass(), "TIWZQJQGMap3KmlLayerOptionsOpts", 3, "TIWZQJSon"},
      {TIWZQJQGMap3KmlLayerEvents::StaticClass(), "TIWZQJQGMap3KmlLayerEvents", 3, "TIWZQJSon"},
      {TIWZQJQGMap3StreetViewPanorama::StaticClass(), "TIWZQJQGMap3StreetViewPanorama", 2, "TIWZQJSon"},
      {TIWZQJQGMap3StreetViewPanoramaOptions::StaticClass(), "TIWZQJQGMap3StreetViewPanoramaOptions", 2, "TIWZQJSon"},
      {TIWZQJQGMap3StreetViewPanoramaOptionsOpts::StaticClass(), "TIWZQJQGMap3StreetViewPanoramaOptionsOpts", 16,
       "TIWZQJSon"},
      {TIWZQJQGMap3StreetViewAddressControl::StaticClass(), "TIWZQJQGMap3StreetViewAddressControl", 1, "TIWZQJSon"},
      {TIWZQJQGMap3StreetViewPov::StaticClass(), "TIWZQJQGMap3StreetViewPov", 3, "TIWZQJSon"},
      {TIWZQJQGMap3StreetViewPanoramaEvents::StaticClass(), "TIWZQJQGMap3StreetViewPanoramaEvents", 8, "TIWZQJSon"},
      {TIWZQJQGMap3Panel::StaticClass(), "TIWZQJQGMap3Panel", 7, "TIWZQJSon"},
      {TIWZQJQGMap3DirectionsRenderer::StaticClass(), "TIWZQJQGMap3DirectionsRenderer", 3, "TIWZQJSon"},
      {TIWZQJQGMap3DirectionsRendererOptions::StaticClass(), "TIWZQJQGMap3DirectionsRendererOptions", 13, "TIWZQJSon"},
      {TIWZQJQGMap3DirectionsRendererEvents::StaticClass(), "TIWZQJQGMap3DirectionsRendererEvents", 1, "TIWZQJSon"},
      {TIWZQJQGMap3DirectionsRequest::StaticClass(), "TIWZQJQGMap3DirectionsRequest", 2, "TIWZQJSonBase"},
      {TIWZQJQGMap3DirectionsRequestOptions::StaticClass(), "TIWZQJQGMap3DirectionsRequestOptions", 12, "TIWZQJSon"},
      {TIWZQJQGMap3TransitOptions::StaticClass(), "TIWZQJQGMap3TransitOptions", 2, "TIWZQJSon"},
      {TIWZQJQGMap3WayPoint::StaticClass(), "TIWZQJQGMap3WayPoint", 2, "TIWZQJSon"},
      {TIWZQJQGMap3GetAddress::StaticClass(), "TIWZQJQGMap3GetAddress", 2, "TIWZQJSonBase"},
      {TIWZQJQGMap3GetLatLng::StaticClass(), "TIWZQJQGMap3GetLatLng", 2, "TIWZQJSonBase"},
      {TIWZQJQGMap3GetElevation::StaticClass(), "TIWZQJQGMap3GetElevation", 2, "TIWZQJSon"},
      {TIWZQJQGMap3GetGeoLoc::StaticClass(), "TIWZQJQGMap3GetGeoLoc", 1, "TIWZQJSonBase"},
      {TIWZQJQGMap3GetDistance::StaticClass(), "TIWZQJQGMap3GetDistance", 2, "TIWZQJSonBase"},
      {TIWZQJQGMap3GetDistanceOptions::StaticClass(), "TIWZQJQGMap3GetDistanceOptions", 6, "TIWZQJSon"},
      {TIWZQJQGMap3Get::StaticClass(), "TIWZQJQGMap3Get", 8, "TIWZQJSon"},
      {TIWZQJQGMap3Exec::StaticClass(), "TIWZQJQGMap3Exec", 9, "TIWZQJQGMap3Get"},
      {TIWZQJQGMap3Clear::StaticClass(), "TIWZQJQGMap3Clear", 5, "TIWZQJSon"},
      {TIWZQJQGMap3Trigger::StaticClass(), "TIWZQJQGMap3Trigger", 2, "TIWZQJSon"},
      {TIWZQJQGMap3Options::StaticClass(), "TIWZQJQGMap3Options", 21, "TIWZQJSon"},
  };
  for (const TClassRow& r : rows) {
    SCOPED_TRACE(r.Name);
    EXPECT_EQ(r.Class->Name, r.Name);
    // An assertion rather than an expectation, because the next line dereferences Parent. A
    // failure here ends the whole test and leaves the later rows unchecked.
    ASSERT_NE(r.Class->Parent, nullptr);
    EXPECT_EQ(r.Class->Parent->Name, r.Base);
    // Building the class data runs the registration check.
    TIWZQJSon* o = nullptr;
    // Single quotes around nothing else matter here: the object is built from class data alone,
    // with O() passed in and the same name for each row, and an exception from the registration
    // check is reported under the row's name by the trace above.
    ASSERT_NO_THROW(o = TIWZQJSon::CreateSingle(r.Class, O(), "Probe"));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetMemberList()->GetCount(), r.Members);
    // Freed inside the loop so that no probe is still around when the next row builds another one
    // with the same name.
    o->Free();
  }
  // The lists and their items.
  const std::vector<std::pair<const rtl::TClassInfo*, const rtl::TClassInfo*>> lists = {
      {TIWZQJQGMap3LatLngArray::StaticClass(), TIWZQJQGMap3LatLng::StaticClass()},
      {TIWZQJQGMap3Icons::StaticClass(), TIWZQJQGMap3IconSequence::StaticClass()},
      {TIWZQJQGMap3MultipleMarkerList::StaticClass(), TIWZQJQGMap3MultipleMarker::StaticClass()},
      {TIWZQJQGMap3WayPoints::StaticClass(), TIWZQJQGMap3WayPoint::StaticClass()},
  };
  // Add takes no class argument, so the list itself decides what it creates. The pairs above hold
  // the list class first and the item class second.
  EXPECT_EQ(O()->GetPolyline()->GetOptions()->GetPath()->Add()->ClassType(), lists[0].second);
  EXPECT_EQ(O()->GetPolyline()->GetOptions()->GetIcons()->Add()->ClassType(), lists[1].second);
  EXPECT_EQ(O()->GetMarker()->GetValues()->Add()->ClassType(), lists[2].second);
  // Insert at index 0 of a still empty list covers the second way of making an item; it has to
  // pick the item class just as Add does.
  EXPECT_EQ(O()->GetRouteService()->GetOptions()->GetWayPoints()->Insert(0)->ClassType(), lists[3].second);
  EXPECT_EQ(O()->GetPolyline()->GetOptions()->GetPath()->ClassType(), lists[0].first);
  EXPECT_EQ(O()->GetPolyline()->GetOptions()->GetIcons()->ClassType(), lists[1].first);
  EXPECT_EQ(O()->GetMarker()->GetValues()->ClassType(), lists[2].first);
  EXPECT_EQ(O()->GetRouteService()->GetOptions()->GetWayPoints()->ClassType(), lists[3].first);
  // Both accessors must return the very same object, not two copies. Index 0 is the item added a
  // few lines above.
  EXPECT_EQ(O()->GetMarker()->GetValues()->GetItems(0), O()->GetMarker()->GetValues()->GetItem(0));
}

// Follows the links from options back to the object they belong to, and the tags derived from the
// map's name. Those tags are what the run-time scripts use to find a marker in the browser, so a
// changed tag text also changes the lookups expected in MarkerSetters.
TEST_F(GMap3Fixture, OwnersAndNames) {
  EXPECT_EQ(O()->GetGMap3(), Map);
  TIWZQJQGMap3InfoWindow* iw = O()->GetInfoWindow();
  EXPECT_EQ(iw->GetOptions()->GetInfoWindow(), iw);
  TIWZQJQGMap3Marker* marker = O()->GetMarker();
  EXPECT_EQ(marker->GetOptions()->FindGMap3Marker(), marker);
  // The first entry in Values turns the marker from a single one into a set, as the same call
  // shows after the two Add calls. Nothing else has to be switched.
  EXPECT_FALSE(marker->IsMultiple());
  EXPECT_EQ(marker->GetUniqueTag(), "M1_tag");
  TIWZQJQGMap3MultipleMarker* item = marker->GetValues()->Add();
  TIWZQJQGMap3MultipleMarker* second = marker->GetValues()->Add();
  EXPECT_TRUE(marker->IsMultiple());
  // The item's options sit one level deeper, below the item in the list, and the search still ends
  // at the marker that holds the whole set.
  EXPECT_EQ(item->GetOptions()->FindGMap3Marker(), marker);
  EXPECT_EQ(item->GetMarkerList(), marker->GetValues());
  // The spelling "milti" is part of the generated tag. The literals and the setter scripts
  // expected below contain the same text, so it has to change everywhere or nowhere.
  EXPECT_EQ(marker->GetMultipleMarkerTag(), "M1_miltiTag");
  // The number is the item's zero-based position: the second item gets 1.
  EXPECT_EQ(second->GetUniqueTag(), "M1_uniqueTag_1");
  // Options outside a marker find none.
  TIWZQJQGMap3MarkerOptions* loose = rtl::Create<TIWZQJQGMap3MarkerOptions>(O(), std::string("Loose"));
  // These options have the root as their owner and no marker above them, so the search returns
  // null and a caller has to allow for that.
  EXPECT_EQ(loose->FindGMap3Marker(), nullptr);
  loose->Free();
  // Pins the order as well as the names, since the arrays are compared element by element.
  EXPECT_EQ(TZQGMap3ObjectNames, (TZQStringArray{"infowindow", "circle", "rectangle", "polyline", "polygon", "map",
                                                 "directionsrenderer"}));
}

// ---------------------------------------------------------------------------
// The literal
// ---------------------------------------------------------------------------

struct TLiteralRow {
  const char* Name;
  // Takes the fixture as an argument because the rows are built in a free function. The test
  // passes itself in once the row's fresh map exists.
  std::function<void(GMap3Fixture&)> Setup;
  // The compact form with unquoted names, as Literal() returns it. The same text must come out
  // under both locales.
  std::string Expected;
};

// Each row sets a few options and gives the complete literal. Reaching for the map or the marker
// is enough to have its fixed events written, which is why the 0/0 position still yields a map
// member: the centre is dropped, but the events remain. An object with nothing to say, such as the
// untouched root, leaves only the braces.
std::vector<TLiteralRow> LiteralRows() {
  return {
      {"nothing set", [](GMap3Fixture&) {}, "{}"},
      {"position 0/0 left out",
       [](GMap3Fixture& f) { f.O()->GetMap()->GetOptions()->GetCenter()->SetLatitude(0); },
       "{map:{" + kMapEvents + "}}"},
      {"position",
       [](GMap3Fixture& f) {
         // Coordinates keep a decimal point and get no padding, and the pair is separated by a
         // comma and a space.
         f.O()->GetMap()->GetOptions()->GetCenter()->SetLatitude(41.5);
         f.O()->GetMap()->GetOptions()->GetCenter()->SetLongitude(-2.25);
       },
       "{map:{" + kMapEvents + ",options:{center:new google.maps.LatLng(41.5, -2.25)}}}"},
      {"position with fifteen digits",
       [](GMap3Fixture& f) {
         // The sum is 0.30000000000000004 as a double; fifteen significant digits turn it into
         // 0.3. The longitude keeps six digits before the point and nine after it, so its last
         // digits round to ...012346.
         f.O()->GetMap()->GetOptions()->GetCenter()->SetLatitude(0.1 + 0.2);
         f.O()->GetMap()->GetOptions()->GetCenter()->SetLongitude(123456.789012345678);
       },
       "{map:{" + kMapEvents + ",options:{center:new google.maps.LatLng(0.3, 123456.789012346)}}}"},
      {"position from a function",
       [](GMap3Fixture& f) {
         // A function takes the place of the whole position, so the latitude of 1 set next does
         // not show up in the literal.
         TIWZQJQGMap3LatLng* c = f.O()->GetMap()->GetOptions()->GetCenter();
         c->SetLatitude(1);
         c->GetFunc()->SetScript("function(){return here;}");
       },
       "{map:{" + kMapEvents + ",options:{center:function(){return here;}}}}"},
      {"anchor point",
       [](GMap3Fixture& f) {
         // Points are formatted differently from positions: two fixed decimals and no space after
         // the comma, so 10 becomes 10.00.
         f.O()->GetMarker()->GetOptions()->GetAnchorPoint()->SetX(10);
         f.O()->GetMarker()->GetOptions()->GetAnchorPoint()->SetY(32);
       },
       "{marker:{tag:\"M1_tag\"," + kMarkerEvents + ",options:{anchorPoint:new google.maps.Point(10.00,32.00)}}}"},
      {"satellite raw",
       [](GMap3Fixture& f) { f.O()->GetMap()->GetOptions()->SetMapTypeId(gmmtiSATELLITE); },
       "{map:{" + kMapEvents + ",options:{mapTypeId:google.maps.MapTypeId.SATELLITE}}}"},
      {"roadmap absent",
       [](GMap3Fixture& f) {
         // Going back to the road map makes the member disappear again, so what counts is the
         // present value and not that it was once set. The zoom gives the options something to
         // write.
         f.O()->GetMap()->GetOptions()->SetMapTypeId(gmmtiSATELLITE);
         f.O()->GetMap()->GetOptions()->SetMapTypeId(gmmtiROADMAP);
         f.O()->GetMap()->GetOptions()->SetZoom(7);
       },
       "{map:{" + kMapEvents + ",options:{zoom:7}}}"},
      {"horizontal bar raw",
       [](GMap3Fixture& f) {
         // The style is written as a raw google.maps constant, without quotes, because the browser
         // has to evaluate it. The zoom control in the next row gets quoted texts instead.
         f.O()->GetMap()->GetOptions()->GetMapTypeControlOptions()->SetStyle(gmmtcsHorizontalBar);
       },
       "{map:{" + kMapEvents + ",options:{mapTypeControlOptions:{style:google.maps.MapTypeControlStyle.HORIZONTAL_BAR}}}}"},
      {"positions and zoom style as texts",
       [](GMap3Fixture& f) {
         f.O()->GetMap()->GetOptions()->GetZoomControlOptions()->SetPosition(gmmtcpRIGHTBOTTOM);
         f.O()->GetMap()->GetOptions()->GetZoomControlOptions()->SetStyle(gmmzcsSMALL);
       },
       "{map:{" + kMapEvents + ",options:{zoomControlOptions:{position:\"RIGHT_BOTTOM\",style:\"SMALL\"}}}}"},
      {"double click zoom off written",
       [](GMap3Fixture& f) { f.O()->GetMap()->GetOptions()->SetDisableDoubleClickZoom(false); },
       "{map:{" + kMapEvents + ",options:{disableDoubleClickZoom:false}}}"},
      {"content control beats content",
       [](GMap3Fixture& f) {
         // The control wins although the text is set as well. The element id is the control's name
         // in upper case plus _JQ, and [0] takes the DOM element out of the jQuery object.
         auto* b = f.Add<TIWZQJQButton>("Info");
         f.O()->GetInfoWindow()->GetOptions()->SetContent("text");
         f.O()->GetInfoWindow()->GetOptions()->SetContentControl(b);
       },
       "{infowindow:{options:{content:$(\"#INFO_JQ\")[0]}}}"},
      {"content function beats content",
       [](GMap3Fixture& f) {
         // A function beats the text too, regardless of the text being set first.
         f.O()->GetInfoWindow()->GetOptions()->SetContent("text");
         f.O()->GetInfoWindow()->GetOptions()->GetContentFunc()->SetScript("function(){return 1;}");
       },
       "{infowindow:{options:{content:function(){return 1;}}}}"},
      {"content text last",
       [](GMap3Fixture& f) {
         // The content comes after maxWidth although it is set before it. Inside a script block
         // "</" would let the HTML parser end the block early, so it is written as "<\/", and the
         // double quotes are escaped.
         f.O()->GetInfoWindow()->GetOptions()->SetContent("Hello \"you\"</script>");
         f.O()->GetInfoWindow()->GetOptions()->SetMaxWidth(120);
       },
       "{infowindow:{options:{maxWidth:120,content:\"Hello \\\"you\\\"<\\/script>\"}}}"},
      {"driving writes no transit options",
       [](GMap3Fixture& f) {
         // The arrival time is set but not written, because the transit options depend on the
         // travel mode. The next row makes the same settings with TRANSIT, and there they appear.
         TIWZQJQGMap3DirectionsRequestOptions* r = f.O()->GetRouteService()->GetOptions();
         r->SetTravelMode(gmstmDRIVING);
         r->GetTransitOptions()->SetArrivalTime("10:00");
       },
       "{getroute:{options:{travelMode:google.maps.DirectionsTravelMode.DRIVING}}}"},
      {"transit writes its options",
       [](GMap3Fixture& f) {
         TIWZQJQGMap3DirectionsRequestOptions* r = f.O()->GetRouteService()->GetOptions();
         r->SetTravelMode(gmstmTRANSIT);
         r->GetTransitOptions()->SetArrivalTime("10:00");
       },
       "{getroute:{options:{travelMode:google.maps.DirectionsTravelMode.TRANSIT,"
       "transitOptions:{arrivalTime:\"10:00\"}}}}"},
      {"distance travel mode",
       [](GMap3Fixture& f) {
         // The distance service names its mode through google.maps.TravelMode, while the route
         // above uses DirectionsTravelMode. The unit system is a quoted text, and the origins stay
         // an array even with one entry.
         TIWZQJQGMap3GetDistanceOptions* d = f.O()->GetDistanceService()->GetOptions();
         d->GetOrigins()->Add("Madrid");
         d->SetTravelMode(gmstmWALKING);
         d->SetUnitSystem(gmusIMPERIAL);
       },
       "{getdistance:{options:{unitSystem:\"IMPERIAL\",travelMode:google.maps.TravelMode.WALKING,"
       "origins:[\"Madrid\"]}}}"},
      {"pov at 9999 absent, 0 written",
       [](GMap3Fixture& f) {
         // Here 9999 stands for "not set" and 0 is a real value: the heading disappears and the
         // pitch is written as 0. That differs from the 0/0 position, which is left out.
         TIWZQJQGMap3StreetViewPov* pov = f.O()->GetStreetViewPanorama()->GetOptions()->GetOpts()->GetPov();
         pov->SetHeading(9999);
         pov->SetPitch(0);
       },
       "{streetviewpanorama:{options:{opts:{pov:{pitch:0}}}}}"},
      {"single marker without tag",
       [](GMap3Fixture& f) { f.O()->GetMarker()->SetAddress("Madrid"); },
       "{marker:{tag:\"M1_tag\"," + kMarkerEvents + ",address:\"Madrid\"}}"},
      {"single marker with one tag",
       [](GMap3Fixture& f) { f.O()->GetMarker()->GetTag()->Add("home"); },
       "{marker:{tag:\"home\"," + kMarkerEvents + "}}"},
      {"single marker with two tags",
       [](GMap3Fixture& f) {
         // Two tags become an array, while the row before writes its one tag as a plain string.
         // With no tag at all the marker falls back to the generated M1_tag.
         f.O()->GetMarker()->GetTag()->Add("a");
         f.O()->GetMarker()->GetTag()->Add("b");
       },
       "{marker:{tag:[\"a\",\"b\"]," + kMarkerEvents + "}}"},
      {"marker set items",
       [](GMap3Fixture& f) {
         // The generated tags follow the item's own: x and y, then the tag shared by the set, then
         // the unique one with index 0. The second item has no tags of its own and gets just the
         // two generated ones, with index 1. The marker around them writes no tag once it is a
         // set.
         TIWZQJQGMap3MultipleMarker* a = f.O()->GetMarker()->GetValues()->Add();
         a->GetLatLng()->SetLatitude(1);
         a->GetLatLng()->SetLongitude(2);
         a->GetTag()->Add("x");
         a->GetTag()->Add("y");
         f.O()->GetMarker()->GetValues()->Add()->SetData("second");
       },
       "{marker:{values:[{tag:[\"x\",\"y\",\"M1_miltiTag\",\"M1_uniqueTag_0\"]," + kMarkerEvents +
           ",latLng:new google.maps.LatLng(1, 2)},{tag:[\"M1_miltiTag\",\"M1_uniqueTag_1\"]," + kMarkerEvents +
           ",data:\"second\"}]," + kMarkerEvents + "}}"},
      {"marker set item with one tag",
       [](GMap3Fixture& f) { f.O()->GetMarker()->GetValues()->Add()->GetTag()->Add("only"); },
       "{marker:{values:[{tag:\"only\"," + kMarkerEvents + "}]," + kMarkerEvents + "}}"},
      {"container from a control",
       [](GMap3Fixture& f) {
         // The control takes precedence over the selector text. Either way the literal holds a
         // selector starting with "#"; in the next row it is put in front of the developer's text,
         // whose quote is escaped.
         auto* b = f.Add<TIWZQJQButton>("Pano");
         f.O()->GetStreetViewPanorama()->GetOptions()->SetContainerSelector("ignored");
         f.O()->GetStreetViewPanorama()->GetOptions()->SetContainerControl(b);
       },
       "{streetviewpanorama:{options:{container:\"#PANO_JQ\"}}}"},
      {"container from a selector",
       [](GMap3Fixture& f) { f.O()->GetDirectionsRendererService()->SetContainerSelector("route\"panel"); },
       "{directionsrenderer:{container:\"#route\\\"panel\"}}"},
      {"directions from the form callback",
       [](GMap3Fixture& f) {
         // The directions become an expression, not a value: it reads the first argument, index 0,
         // of the event call kept in the map element's data.
         f.O()->GetDirectionsRendererService()->GetOptions()->SetUseDirectionsFormCallback(true);
       },
       "{directionsrenderer:{options:{directions:ZQGetEventParamsFromData($(\"#M1\"),0)}}}"},
      {"root flags",
       [](GMap3Fixture& f) {
         // A layer or action that is on is written as an empty object, and one that is off is left
         // out, so the bicycling layer set to false leaves no trace.
         f.O()->SetTrafficLayer(true);
         f.O()->SetBicyclingLayer(false);
         f.O()->SetMiscAutoFit(true);
       },
       "{trafficlayer:{},autofit:{}}"},
      {"bicycling layer",
       [](GMap3Fixture& f) { f.O()->SetBicyclingLayer(true); },
       "{bicyclinglayer:{}}"},
      {"circle",
       [](GMap3Fixture& f) {
         // The circle has no fixed events, so unlike the marker it writes none. Its single tag
         // stays an array. The tag is added last and yet written first: the order of the setters
         // has no effect on the order in the literal.
         TIWZQJQGMap3CircleOptions* c = f.O()->GetCircle()->GetOptions();
         c->GetCenter()->SetLatitude(41.5);
         c->GetCenter()->SetLongitude(-2.25);
         c->SetRadius(750.5);
         c->SetFillColor("#FF0000");
         f.O()->GetCircle()->GetTag()->Add("zone");
       },
       "{circle:{tag:[\"zone\"],options:{fillColor:\"#FF0000\",center:new google.maps.LatLng(41.5, -2.25),"
       "radius:750.5}}}"},
  };
}

// Runs each row twice, first under the current locale and then under a German one, where the
// decimal sign is a comma. A position formatted with that locale would read LatLng(41,5, -2,25)
// and pass four arguments instead of two.
TEST_F(GMap3Fixture, LiteralsWhateverTheLocale) {
  for (const TLiteralRow& r : LiteralRows()) {
    SCOPED_TRACE(r.Name);
    // A fresh map per row: rows set values another row must not see.
    Map->Free();
    // The name must be M1 again, because the expected texts contain the tags and input names made
    // from it. Add also answers the browser, so the new map is already known there before the row
    // changes it.
    Map = Add<TIWZQJQGMap3>("M1");
    r.Setup(*this);
    EXPECT_EQ(Literal(), r.Expected);
    {
      // The inner block ends the object's life before the next row starts, so the next map is
      // built and checked outside the German block first.
      rtltest::GermanLocale german;
      // The locale has to be installed on the machine. Without it the test stops here instead of
      // comparing the same text twice under an unchanged locale.
      ASSERT_TRUE(german.Ok()) << "the locale de_DE.UTF-8 is not installed";
      EXPECT_EQ(Literal(), r.Expected);
    }
  }
}

// The lookup object lives on its own, outside the option tree, and describes what to fetch or do
// at run time. Its sub-objects come into being when they are first asked for.
TEST_F(GMap3Fixture, LookupObjects) {
  TIWZQJQGMap3Misc misc(O());
  // The three flags are indentation, escaping and quoted names, in the same order as the fixture's
  // Literal() passes them. The lambda reads the object anew on each call.
  auto text = [&] { return misc.GetJSon()->AsJSon(false, true, false); };
  EXPECT_EQ(text(), "{}");
  misc.GetTrigger()->SetEventName("resize");
  misc.GetGet()->GetName()->Add("circle");
  misc.GetClear();  // made, but empty: left out
  EXPECT_EQ(text(), "{get:{name:\"circle\"},trigger:{eventName:\"resize\"}}");
  // The second name turns the member from a plain string into an array, as a marker's tags do.
  misc.GetGet()->GetName()->Add("polygon");
  // The quotes belong to the value: the tag is written raw, so "zone" appears with exactly the
  // quotes given here and no further ones.
  misc.GetGet()->SetTag("\"zone\"");
  misc.GetExec()->SetFirst(true);
  // Members stand in the JSON writer's own order.
  EXPECT_EQ(text(), "{get:{tag:\"zone\",name:[\"circle\",\"polygon\"]},exec:{first:true},"
                    "trigger:{eventName:\"resize\"}}");
  // Empties the sub-objects that were filled above, so the same instance can describe another
  // lookup without carrying over old members.
  misc.ResetProps();
  EXPECT_EQ(text(), "{}");
}

TEST_F(GMap3Fixture, AssigningObjectsCopiesValues) {
  TIWZQJQGMap3MapZoomControlOptions* zoom =
      rtl::Create<TIWZQJQGMap3MapZoomControlOptions>(O(), std::string("Other"));
  zoom->SetPosition(gmmtcpLEFTTOP);
  zoom->SetStyle(gmmzcsLARGE);
  TIWZQJQGMap3StreetViewPanoramaOptionsOpts* opts = O()->GetStreetViewPanorama()->GetOptions()->GetOpts();
  // The setter copies the values into the object the options already own. The pointer passed in is
  // not kept, so the caller still owns it and may change or free it.
  opts->SetZoomControlOptions(zoom);
  EXPECT_NE(opts->GetZoomControlOptions(), zoom);
  // Changing the source after the assignment must not reach the copy, which keeps LARGE.
  zoom->SetStyle(gmmzcsSMALL);
  EXPECT_EQ(opts->GetZoomControlOptions()->GetPosition(), gmmtcpLEFTTOP);
  EXPECT_EQ(opts->GetZoomControlOptions()->GetStyle(), gmmzcsLARGE);
  zoom->Free();

  TIWZQJQGMap3LatLngBounds* bounds = rtl::Create<TIWZQJQGMap3LatLngBounds>(O(), std::string("Other"));
  // Only two of the four sides are set, and the literal below shows that the copy does not turn
  // the other two into written values.
  bounds->SetN(1.5);
  bounds->SetW(-3);
  TIWZQJQGMap3RectangleOptions* rect = O()->GetRectangle()->GetOptions();
  rect->SetBounds(bounds);
  // Freed before the values are read back, which would fail or read freed memory if the rectangle
  // had kept the pointer.
  bounds->Free();
  EXPECT_EQ(rect->GetBounds()->GetN(), 1.5);
  EXPECT_EQ(rect->GetBounds()->GetW(), -3);
  // The JSON writer puts a bare point after a whole floating-point number, so -3 becomes "-3.",
  // which JavaScript accepts. The panorama part is still there from the first half of the test, as
  // both halves work on the same tree.
  EXPECT_EQ(Literal(), "{rectangle:{options:{bounds:{w:-3.,n:1.5}}},streetviewpanorama:{options:{opts:"
                       "{zoomControlOptions:{position:\"LEFT_TOP\",style:\"LARGE\"}}}}}");

  // The whole tree too.
  TIWZQJQGMap3Options* copy = rtl::Create<TIWZQJQGMap3Options>(O(), std::string("Copy"));
  copy->GetMap()->GetOptions()->SetZoom(4);
  // Assigning the root has to carry values down through the nested objects: the zoom lies three
  // levels deep and is read back after the source is gone.
  Map->SetJQGMapV3Options(copy);
  copy->Free();
  EXPECT_EQ(O()->GetMap()->GetOptions()->GetZoom(), 4);
}

// ---------------------------------------------------------------------------
// Fixed scripts and browser parameters
// ---------------------------------------------------------------------------

TEST_F(GMap3Fixture, FixedScripts) {
  TIWZQJQGMap3MapEvents* map = O()->GetMap()->GetEvents();
  TIWZQJQGMap3MarkerEvents* marker = O()->GetMarker()->GetEvents();
  TIWZQJQGMap3CircleEvents* circle = O()->GetCircle()->GetEvents();
  TIWZQJQGMap3GetAddress* address = O()->GetAddressService();
  const std::string dragEnd =
      "var newpos = marker.getPosition(); if (newpos) {   var $input = $(\"input[name='M1_MARKERPOS']\");   "
      "$input.val(\"lat=\" + newpos.lat() + \",lng=\" + newpos.lng());   AddChangedControl(\"M1_MARKERPOS\"); } ";
  // Without a handler: only what always runs.
  EXPECT_EQ(map->GetOnZoomChanged()->GetScriptToExecute(),
            "function (mapObj){ZQUpdateHiddenInpMapData(mapObj,'M1_MAPCENTER');}");
  EXPECT_EQ(map->GetOnCenterChanged()->GetScriptToExecute(),
            "function (mapObj){ZQUpdateHiddenInpMapData(mapObj,'M1_MAPCENTER');}");
  EXPECT_EQ(marker->GetOnDragEnd()->GetScriptToExecute(), "function (marker){" + dragEnd + "}");
  // With neither a handler nor a fixed line the result is an empty string, and so such an event
  // does not appear in a literal.
  EXPECT_EQ(circle->GetOnClick()->GetScriptToExecute(), "");
  EXPECT_EQ(address->GetOnCallback()->GetScriptToExecute(), "");
  EXPECT_EQ(Literal(), "{map:{events:{zoom_changed:function (mapObj){ZQUpdateHiddenInpMapData(mapObj,'M1_MAPCENTER');},"
                       "center_changed:function (mapObj){ZQUpdateHiddenInpMapData(mapObj,'M1_MAPCENTER');}}},"
                       "marker:{tag:\"M1_tag\",events:{dragend:function (marker){" +
                           dragEnd + "}}}}");

  // With a handler the call's arguments are kept first.
  map->GetOnZoomChanged()->SetScript("function (mapObj){zoomed();}");
  circle->GetOnClick()->SetScript("function (event){hit();}");
  marker->GetOnDragEnd()->SetScript("function (marker){moved();}");
  address->GetOnCallback()->SetScript("function (results){found();}");
  EXPECT_EQ(map->GetOnZoomChanged()->GetScriptToExecute(),
            "function (mapObj){$(\"#M1\").data(\"currEventParams\",arguments);"
            "ZQUpdateHiddenInpMapData(mapObj,'M1_MAPCENTER');zoomed();}");
  EXPECT_EQ(circle->GetOnClick()->GetScriptToExecute(),
            "function (event){$(\"#M1\").data(\"currEventParams\",arguments);hit();}");
  EXPECT_EQ(address->GetOnCallback()->GetScriptToExecute(),
            "function (results){$(\"#M1\").data(\"currEventParams\",arguments);found();}");
  // The drag text starts on a line of its own, hence the space between the stored arguments and
  // "var newpos". The position is copied to the hidden input before moved() runs, so the handler
  // finds it up to date.
  EXPECT_EQ(marker->GetOnDragEnd()->GetScriptToExecute(),
            "function (marker){$(\"#M1\").data(\"currEventParams\",arguments); " + dragEnd + "moved();}");
  // A server event counts as a handler too.
  O()->GetDistanceService()->GetOnCallback()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  // No script was given here, so the header with its parameters comes from the event itself. Only
  // the start is compared, since the server call that follows is not the subject of this test.
  EXPECT_THAT(O()->GetDistanceService()->GetOnCallback()->GetScriptToExecute(),
              ::testing::StartsWith("function (results, status){$(\"#M1\").data(\"currEventParams\",arguments);"));
  // Sets without stored arguments get no fixed script.
  O()->GetInfoWindow()->GetEvents()->GetOnCloseClick()->SetScript("function (infowindow){shut();}");
  // The developer's function comes back unchanged, so a script for this event cannot rely on the
  // stored arguments.
  EXPECT_EQ(O()->GetInfoWindow()->GetEvents()->GetOnCloseClick()->GetScriptToExecute(),
            "function (infowindow){shut();}");
}

TEST_F(GMap3Fixture, BrowserParametersOfTheEventSets) {
  // Turns each parameter into "server name=browser script", in list order, so that one comparison
  // covers names, scripts, count and order.
  auto params = [](TIWZQFunc* f) {
    std::vector<std::string> out;
    TIWZQBrowserParams* p = f->GetInternalBrowserParams();
    for (int i = 0; i < p->GetCount(); ++i)
      out.push_back(p->GetItem(i)->GetServerName() + "=" + p->GetItem(i)->GetBrowserScript());
    return out;
  };
  using V = std::vector<std::string>;
  // The parentheses around the braced list are needed: the macro would otherwise split its
  // arguments at the comma between the two strings.
  EXPECT_EQ(params(O()->GetMarker()->GetEvents()->GetOnDragEnd()),
            (V{"markerLat=marker.getPosition().lat()", "markerLng=marker.getPosition().lng()"}));
  // A marker inside a set offers the same two parameters as the single marker, so a server handler
  // can read the position in either case.
  EXPECT_EQ(params(O()->GetMarker()->GetValues()->Add()->GetEvents()->GetOnDragEnd()),
            (V{"markerLat=marker.getPosition().lat()", "markerLng=marker.getPosition().lng()"}));
  // The browser evaluates the whole expression before sending it. The guard on results yields a
  // fixed text when the service returns nothing, where a bare property access would throw.
  EXPECT_EQ(params(O()->GetAddressService()->GetOnCallback()),
            (V{"asResultText=results && results[1] ? results && results[1].formatted_address : \"no address\""}));
  EXPECT_EQ(params(O()->GetElevationService()->GetOnCallback()),
            (V{"esResultText=results && results[0] ? Math.round(results[0].elevation) + \" meters\" : \"no result\""}));
  EXPECT_EQ(params(O()->GetDistanceService()->GetOnCallback()),
            (V{"dsStatus=status", "dsDistanceText=results.rows[0].elements[0].distance.text",
               "dsDurationText=results.rows[0].elements[0].duration.text"}));
  EXPECT_EQ(params(O()->GetCircle()->GetEvents()->GetOnClick()), V{});
  EXPECT_EQ(Map->CurrEventParamsJs(1, "a.b"), "ZQGetEventParamsFromData($(\"#M1\"),1,'a.b')");
  // An empty path leaves out the third argument completely instead of passing an empty string, so
  // the call then asks for the argument as a whole.
  EXPECT_EQ(Map->CurrEventParamsJs(0, ""), "ZQGetEventParamsFromData($(\"#M1\"),0)");
  // The path is the developer's text: it stays one string literal.
  EXPECT_EQ(Map->CurrEventParamsJs(2, "x');alert(1);('"),
            "ZQGetEventParamsFromData($(\"#M1\"),2,'x\\');alert(1);(\\'')");
}

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------

const std::string kLookupIW = R"($("#M1").gmap3({"get":{"name":"infowindow"}}))";
// The lookups use quoted member names, unlike the start-up literal. Their result may be empty when
// the browser has no such object, so the action scripts test it before use.
const std::string kLookupMap = R"($("#M1").gmap3({"get":{"name":"map"}}))";

// Every object in the table gets at least one value first, because an action sends the object's
// present literal. Each row is then read in both script forms.
TEST_F(GMap3Fixture, ApplyPropsActions) {
  O()->GetMap()->GetOptions()->SetZoom(5);
  O()->GetMarker()->SetAddress("Rome");
  O()->GetDirectionsRendererService()->GetOptions()->SetPanel("p");
  O()->GetAddressService()->GetLatLng()->SetLatitude(1);
  O()->GetAddressService()->GetLatLng()->SetLongitude(2);
  O()->GetElevationService()->GetLatLng()->SetLatitude(3);
  O()->GetElevationService()->GetLatLng()->SetLongitude(4);
  struct TRow {
    // A function rather than a finished text, because the same action is called once with debug
    // off and once with it on.
    std::function<std::string()> Action;
    std::string Member;
    // Left empty when the member reads the same in both forms. Only the marker fills it, as its
    // drag script has line breaks of its own.
    std::string DebugMember = "";  // when the debug form differs inside
  };
  // The drag lines are script lines of their own in the debug form.
  const std::string dragEndDebug =
      "var newpos = marker.getPosition();\r\nif (newpos) {\r\n  var $input = $(\"input[name='M1_MARKERPOS']\");\r\n  "
      "$input.val(\"lat=\" + newpos.lat() + \",lng=\" + newpos.lng());\r\n  AddChangedControl(\"M1_MARKERPOS\");"
      "\r\n}\r\n";
  const std::vector<TRow> rows = {
      {[&] { return O()->GetMap()->jsApplyProps(); }, "{\"map\":{" + kMapEventsJ + ",\"options\":{\"zoom\":5}}}"},
      {[&] { return O()->GetMarker()->jsApplyProps(); },
       "{\"marker\":{\"tag\":\"M1_tag\"," + kMarkerEventsJ + ",\"address\":\"Rome\"}}",
       "{\"marker\":{\"tag\":\"M1_tag\",\"events\":{\"dragend\":function (marker){" + dragEndDebug +
           "}},\"address\":\"Rome\"}}"},
      {[&] { return O()->GetDirectionsRendererService()->jsApplyProps(); },
       R"({"directionsrenderer":{"options":{"panel":"p"}}})"},
      {[&] { return O()->GetAddressService()->jsApplyProps(); },
       R"({"getaddress":{"latLng":new google.maps.LatLng(1, 2)}})"},
      {[&] { return O()->GetElevationService()->jsApplyProps(); },
       R"({"getelevation":{"latLng":new google.maps.LatLng(3, 4)}})"},
  };
  for (const TRow& r : rows) {
    SCOPED_TRACE(r.Member);
    // The five spaces after the bracket are one separator and an indent of four; in the debug form
    // the separator becomes CRLF and the indent stays.
    EXPECT_EQ(r.Action(), "  $(\"#M1\").gmap3(     " + r.Member + "   ); ");
    ZQForceJavascriptDebug(true);
    EXPECT_EQ(r.Action(),
              "  $(\"#M1\").gmap3(\r\n    " + (r.DebugMember.empty() ? r.Member : r.DebugMember) + "\r\n  );\r\n");
    // Back to the compact form within the loop, since the next row begins with it and so does the
    // callback check after the loop.
    ZQForceJavascriptDebug(false);
  }
  // Queued for the callback that asks.
  EXPECT_EQ(During([&] { O()->GetMap()->ApplyProps(); }),
            kHead + "<execute><![CDATA[$(\"#M1\").gmap3(     {\"map\":{" + kMapEventsJ +
                ",\"options\":{\"zoom\":5}}}   );]]></execute></response>");
}

TEST_F(GMap3Fixture, InfoWindowActions) {
  TIWZQJQGMap3InfoWindow* iw = O()->GetInfoWindow();
  // Opening needs both the window and the map, so the script looks up both and does nothing if
  // either is missing. Closing looks up the window alone.
  EXPECT_EQ(iw->jsOpen(), "var gm3IW = " + kLookupIW + ", gm3map = " + kLookupMap +
                              ";if ((gm3IW) && (gm3map)) { gm3IW.open(gm3map); }");
  EXPECT_EQ(iw->jsClose(), "var gm3IW = " + kLookupIW + ";if (gm3IW) { gm3IW.close(); }");
  iw->GetOptions()->SetContent("Hi");
  // Works whether or not the window exists: an existing one gets the new options and is opened,
  // otherwise gmap3 creates it from the same options.
  EXPECT_EQ(iw->jsApplyProps(),
            "var gm3IW = " + kLookupIW + ",     gm3map = " + kLookupMap +
                "; if (gm3IW){   gm3IW.setOptions({\"options\":{\"content\":\"Hi\"}});   gm3IW.open(gm3map); }else{   "
                "$(\"#M1\").gmap3({     infowindow:{\"options\":{\"content\":\"Hi\"}}   }); } ");
  // With an anchor the first branch evaluates the function once into gm3iwmarker, so setOptions
  // and open work with the same marker. The creating branch has no such variable and gets the
  // function text itself.
  iw->GetAnchor()->SetScript("function(){return m;}");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(iw->jsOpen(), "var gm3IW = " + kLookupIW + ", gm3map = " + kLookupMap +
                              ";\r\nif ((gm3IW) && (gm3map)) { gm3IW.open(gm3map); }\r\n");
  EXPECT_EQ(iw->jsClose(), "var gm3IW = " + kLookupIW + ";\r\nif (gm3IW) { gm3IW.close(); }\r\n");
  EXPECT_EQ(iw->jsApplyProps(),
            "var gm3IW = " + kLookupIW + ",\r\n    gm3map = " + kLookupMap +
                ";\r\nif (gm3IW){\r\n var gm3iwmarker = function(){return m;};\r\n  "
                "gm3IW.setOptions({\"anchor\":gm3iwmarker,\"options\":{\"content\":\"Hi\"}});\r\n  "
                "gm3IW.open(gm3map,gm3iwmarker);\r\n}else{\r\n  $(\"#M1\").gmap3({\r\n    "
                "infowindow:{\"anchor\":function(){return m;},\"options\":{\"content\":\"Hi\"}}\r\n  "
                "});\r\n}\r\n");
  ZQForceJavascriptDebug(false);
  // Two actions in one callback end up in one execute element, in call order. Each is closed with
  // a semicolon by the queue, which gives the "};" after each block.
  EXPECT_EQ(During([&] {
              iw->Open();
              iw->Close();
            }),
            kHead + "<execute><![CDATA[var gm3IW = " + kLookupIW + ", gm3map = " + kLookupMap +
                ";if ((gm3IW) && (gm3map)) { gm3IW.open(gm3map); };var gm3IW = " + kLookupIW +
                ";if (gm3IW) { gm3IW.close(); };]]></execute></response>");
  // Outside a callback an action waits for the next full render.
  iw->Open();
  // Page() renders the form in full, and the action queued by the Open call above has to be part
  // of that page.
  EXPECT_THAT(Page(), ::testing::HasSubstr("if ((gm3IW) && (gm3map)) { gm3IW.open(gm3map); }"));
}

TEST_F(GMap3Fixture, RouteAction) {
  TIWZQJQGMap3DirectionsRequest* route = O()->GetRouteService();
  // Without a request there is nothing to ask the service, so the result is an empty string and
  // not a script with an empty literal.
  EXPECT_EQ(route->jsRoute(nullptr), "");
  // The request is a separate object made by the caller, who also frees it at the end; the route
  // action only reads it.
  TIWZQJQGMap3DirectionsRequestOptions* req =
      rtl::Create<TIWZQJQGMap3DirectionsRequestOptions>(route, std::string("Req"));
  req->SetOrigin("Madrid");
  req->SetDestination("Toledo");
  req->SetTravelMode(gmstmDRIVING);
  // The script fetches the map, then the renderer, and makes a new renderer when the map has none.
  // The reply arrives later, in the callback, and is shown only if its status is OK. The request
  // literal inside has quoted names, with the travel mode as a raw constant.
  const std::string lines[] = {
      "var mapobj = " + kLookupMap + ";",
      "if (mapobj) {",
      "  var directionsService = new google.maps.DirectionsService();",
      R"(  var directionsDisplay = $("#M1").gmap3({"get":{"name":"directionsrenderer"}});)",
      "  if (!directionsDisplay){",
      "    directionsDisplay = new google.maps.DirectionsRenderer();",
      "    directionsDisplay.setMap(mapobj);",
      "}",
      R"(directionsService.route({"travelMode":google.maps.DirectionsTravelMode.DRIVING,"origin":"Madrid",)"
      R"("destination":"Toledo"},function(response,status){)",
      "  if (status == google.maps.DirectionsStatus.OK) {",
      "    directionsDisplay.setDirections(response);",
      "  }",
      "});",
      "}"};
  // Each line ends with the script's separator.
  auto join = [&](const std::string& sep) {
    std::string s;
    for (const std::string& l : lines) s += l + sep;
    return s;
  };
  EXPECT_EQ(route->jsRoute(req), join(" "));
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(route->jsRoute(req), join("\r\n"));
  ZQForceJavascriptDebug(false);
  std::string sent = join(" ");
  // The joined text ends in "} ". The queue trims that space and adds a semicolon, so replacing
  // the last character gives the sent form.
  sent.back() = ';';  // the queue ends the statement
  EXPECT_EQ(During([&] { route->Route(req); }), kHead + "<execute><![CDATA[" + sent + "]]></execute></response>");
  // Freed only after the response has been compared. The request was turned into text when Route
  // ran, so nothing refers to it any more.
  req->Free();
}

// ---------------------------------------------------------------------------
// Setters
// ---------------------------------------------------------------------------

TEST_F(GMap3Fixture, MarkerSetters) {
  TIWZQJQGMap3Marker* marker = O()->GetMarker();
  // A single marker: looked up by its tag.
  EXPECT_EQ(During([&] {
              marker->GetOptions()->SetTitle("a'b\"</script>\\");
              marker->GetOptions()->SetDraggable(true);
              marker->GetOptions()->SetFlat(true);  // no setter of its own
            }),
            kHead + "<execute><![CDATA[$(\"#M1\").gmap3({get:{callback:function(obj) { if (!obj) { return; } "
                    "obj.setDraggable(true); obj.setTitle('a\\'b\\\"\\u003C/script\\u003E\\\\'); },"
                    "tag:\"M1_tag\",name:\"marker\"}});]]></execute></response>");
  // A change without a setter sends nothing.
  EXPECT_EQ(During([&] { marker->GetOptions()->SetOptimized(true); }), kHead + "</response>");
  // Outside a callback nothing is queued.
  marker->GetOptions()->SetTitle("later");
  // An empty callback shows that the title set just before was not kept back for sending later. It
  // has to reach the browser with the next full write of the marker.
  EXPECT_EQ(During([] {}), kHead + "</response>");

  // An item of a marker set: its unique tag.
  TIWZQJQGMap3MultipleMarker* item = marker->GetValues()->Add();
  // A second item is needed so that index 1 exists and the two unique tags can be told apart.
  marker->GetValues()->Add();
  EXPECT_EQ(During([&] {
              // The second item is changed before the first, and the scripts follow the order of
              // the changes. Each item has its own lookup by unique tag, since the shared tag
              // would find both.
              marker->GetValues()->GetItems(1)->GetOptions()->SetZIndex(3);
              item->GetOptions()->SetCursor("move");
            }),
            kHead + "<execute><![CDATA[$(\"#M1\").gmap3({get:{callback:function(obj) { if (!obj) { return; } "
                    "obj.setZIndex(3); },tag:\"M1_uniqueTag_1\",name:\"marker\"}});"
                    "$(\"#M1\").gmap3({get:{callback:function(obj) { if (!obj) { return; } obj.setCursor('move'); },"
                    "tag:\"M1_uniqueTag_0\",name:\"marker\"}});]]></execute></response>");
  // The set's own options: every item.
  EXPECT_EQ(During([&] {
              marker->GetOptions()->SetVisible(true);
              // The icon is given as JSON text and written as an object literal, not as a string.
              // The shared tag with all:true returns every item, so the setters run inside $.each;
              // here too the order is the writer's, icon before visible.
              marker->GetOptions()->SetIcon("{\"url\":\"pin.png\"}");
            }),
            kHead + "<execute><![CDATA[$(\"#M1\").gmap3({get:{callback:function(objs) {  $.each(objs, "
                    "function(i, obj){    obj.setIcon({url:\"pin.png\"}); obj.setVisible(true);   });},"
                    "tag:\"M1_miltiTag\",all:true,name:\"marker\"}});]]></execute></response>");
  ZQForceJavascriptDebug(true);
  // The same setter script with debug on: line breaks and indentation are added, while the lookup
  // and the guard against a missing object are unchanged. TearDown switches debug off afterwards.
  EXPECT_EQ(During([&] { item->GetOptions()->SetTitle("t"); }),
            kHead + "<execute><![CDATA[$(\"#M1\").gmap3({\r\n get: {\r\n  callback: function(obj) { if (!obj) "
                    "{ return; } \r\nobj.setTitle('t');\r\n\r\n},\r\n  tag: \"M1_uniqueTag_0\",\r\n  name: "
                    "\"marker\"\r\n }\r\n});]]></execute></response>");
}

TEST_F(GMap3Fixture, ShapeAndInfoWindowSetters) {
  // Only the changed member is sent, not the whole circle. A whole floating-point number again
  // ends in a bare point, so 1200 is written as "1200.".
  EXPECT_EQ(During([&] { O()->GetCircle()->GetOptions()->SetRadius(1200); }),
            kHead + "<execute><![CDATA[var gmobj = $(\"#M1\").gmap3({\"get\":{\"name\":\"circle\"}}); "
                    "if (gmobj) gmobj.setOptions({\"radius\":1200.});]]></execute></response>");
  EXPECT_EQ(During([&] {
              // Two changes to the same object within one callback are merged into a single
              // setOptions call, with the members in the writer's order and not in the order of
              // the setters.
              O()->GetPolygon()->GetOptions()->SetStrokeColor("#00FF00");
              O()->GetPolygon()->GetOptions()->SetVisible(false);
            }),
            kHead + "<execute><![CDATA[var gmobj = $(\"#M1\").gmap3({\"get\":{\"name\":\"polygon\"}}); "
                    "if (gmobj) gmobj.setOptions({\"visible\":false,\"strokeColor\":\"#00FF00\"});]]></execute>"
                    "</response>");
  EXPECT_EQ(During([&] { O()->GetInfoWindow()->GetOptions()->SetZIndex(9); }),
            kHead + "<execute><![CDATA[var gmobj = $(\"#M1\").gmap3({\"get\":{\"name\":\"infowindow\"}}); "
                    "if (gmobj) gmobj.setOptions({\"zIndex\":9});]]></execute></response>");
  // What no object below the root answers reaches the browser only through
  // the actions.
  EXPECT_EQ(During([&] {
              // These three changes do alter the tree on the server, but the response stays empty.
              // To send the zoom, a caller has to use ApplyProps on the map, as in
              // ApplyPropsActions.
              O()->GetMap()->GetOptions()->SetZoom(3);
              O()->GetPanel()->SetLeft(4);
              O()->SetTrafficLayer(true);
            }),
            kHead + "</response>");
}

// A panorama draws into a container element, so moving it to another control during a callback has
// to empty the element it leaves.
TEST_F(GMap3Fixture, PanoramaContainerChangedDuringACallback) {
  auto* a = Add<TIWZQJQButton>("PanoA");
  auto* b = Add<TIWZQJQButton>("PanoB");
  TIWZQJQGMap3StreetViewPanoramaOptions* p = O()->GetStreetViewPanorama()->GetOptions();
  p->SetContainerControl(a);  // not in a callback: nothing to empty
  EXPECT_EQ(During([] {}), kHead + "</response>");
  EXPECT_EQ(During([&] {
              // Traced step by step: going from A to B empties PANOA_JQ, setting B again changes
              // nothing and sends nothing, and going from B to null empties PANOB_JQ.
              p->SetContainerControl(b);
              p->SetContainerControl(b);
              p->SetContainerControl(nullptr);
            }),
            kHead + "<execute><![CDATA[$(\"#PANOA_JQ\").empty();$(\"#PANOB_JQ\").empty();]]></execute></response>");
}

// Covers the three places where the options point at a control they do not own. Each must learn
// that the control is being freed, or it would be left with a pointer to freed memory.
TEST_F(GMap3Fixture, FreeingAReferencedControlClearsItsReference) {
  struct TRow {
    const char* Name;
    // Setter and getter are held as functions so that one loop can treat three unrelated classes
    // alike.
    std::function<void(vcl::TControl*)> Set;
    std::function<vcl::TControl*()> Get;
  };
  const std::vector<TRow> rows = {
      {"panorama", [&](vcl::TControl* c) { O()->GetStreetViewPanorama()->GetOptions()->SetContainerControl(c); },
       [&] { return O()->GetStreetViewPanorama()->GetOptions()->GetContainerControl(); }},
      {"renderer", [&](vcl::TControl* c) { O()->GetDirectionsRendererService()->SetContainerControl(c); },
       [&] { return O()->GetDirectionsRendererService()->GetContainerControl(); }},
      {"info window", [&](vcl::TControl* c) { O()->GetInfoWindow()->GetOptions()->SetContentControl(c); },
       [&] { return O()->GetInfoWindow()->GetOptions()->GetContentControl(); }},
  };
  for (const TRow& r : rows) {
    SCOPED_TRACE(r.Name);
    auto* c = Add<TIWZQJQButton>("Held");
    r.Set(c);
    EXPECT_EQ(r.Get(), c);
    // Freeing the control also makes the name "Held" available again for the next row's button.
    c->Free();
    EXPECT_EQ(r.Get(), nullptr);
  }
  // With the references gone, the three objects have nothing left to write, so no selector for a
  // freed control can end up in the literal.
  EXPECT_EQ(Literal(), "{}");
}

}  // namespace zqtest_gmap3_options
