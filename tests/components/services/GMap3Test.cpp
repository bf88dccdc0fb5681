// The Google map component: its start-up script (one gmap3 call, the API
// loaded only when missing), links, destroy script, the posted marker and
// centre, its inputs and what the form file keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/basic/IWZQJQButton.h"
#include "components/services/IWZQJQGMap3.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "platform/classes/TypInfo.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWServerControllerBase.h"
#include "tests/BoundedRun.h"
#include "tests/components/services/GMap3Fixture.h"
#include "tests/platform/rtl/GermanLocale.h"

namespace zqtest_gmap3 {

using namespace zq;

using GMap3ComponentFixture = zqtest::GMap3Fixture;

// The names made for the map start from M1: the init function and the map object take a suffix, as
// do the hidden inputs that the later tests post to.
TEST_F(GMap3ComponentFixture, NewMap) {
  EXPECT_EQ(Map->GetWidth(), 200);
  EXPECT_EQ(Map->GetHeight(), 200);
  // The default address already holds a query, so the script tests expect the version and the
  // callback to be joined on with "&".
  EXPECT_EQ(Map->GetGoogleMapsAPIUrl(), "https://maps.googleapis.com/maps/api/js?sensor=false&language=en");
  EXPECT_FALSE(Map->GetGoogleMapsExpermental());
  EXPECT_EQ(Map->InitializeGMap3FuncName(), "M1_INIT");
  EXPECT_EQ(Map->GetGMapObj(), "M1_OBJ");
  EXPECT_FALSE(Map->RenderAsyncSize());
}

TEST_F(GMap3ComponentFixture, StartUpScript) {
  // 41.5 and -2.25 are exact in binary, so their text in the script has no rounding tail.
  O()->GetMap()->GetOptions()->GetCenter()->SetLatitude(41.5);
  O()->GetMap()->GetOptions()->GetCenter()->SetLongitude(-2.25);
  O()->GetMap()->GetOptions()->SetZoom(6);
  // The text stops inside the loader's string literal, just after the language, because only what
  // follows depends on the experimental flag: "&v=3" or "&v=3.exp", then the callback. The
  // callback has to name the function defined at the start, since the API calls it by that name
  // once loaded.
  const std::string base = "function M1_INIT() { $(\"#M1\").gmap3({map:{events:{zoom_changed:function (mapObj)"
                           "{ZQUpdateHiddenInpMapData(mapObj,'M1_MAPCENTER');},center_changed:function (mapObj)"
                           "{ZQUpdateHiddenInpMapData(mapObj,'M1_MAPCENTER');}},options:{center:new "
                           "google.maps.LatLng(41.5, -2.25),zoom:6}}}); } $(function(){ if ((typeof google == "
                           "\"undefined\") || (google == null)) { ZQLoadGoogleAPI(\"https:\\/\\/maps.googleapis.com"
                           "\\/maps\\/api\\/js?sensor=false&language=en";
  EXPECT_EQ(Map->GetRenderScript(), base + "&v=3&callback=M1_INIT\"); }else{ M1_INIT(); } }); ");
  Map->SetGoogleMapsExpermental(true);
  EXPECT_EQ(Map->GetRenderScript(), base + "&v=3.exp&callback=M1_INIT\"); }else{ M1_INIT(); } }); ");
  // The flag goes back first, as the debug text below expects "&v=3" again.
  Map->SetGoogleMapsExpermental(false);
  ZQForceJavascriptDebug(true);
  // Debug mode gives the same statements with CRLF line ends, one space of indent per nesting
  // level and a space after each option's colon; the escaped address stays as it was.
  EXPECT_EQ(Map->GetRenderScript(),
            "function M1_INIT() {\r\n$(\"#M1\").gmap3({\r\n map: {\r\n  events: {\r\n   zoom_changed: function (mapObj)"
            "{ZQUpdateHiddenInpMapData(mapObj,'M1_MAPCENTER');},\r\n   center_changed: function (mapObj)"
            "{ZQUpdateHiddenInpMapData(mapObj,'M1_MAPCENTER');}\r\n  },\r\n  options: {\r\n   center: new "
            "google.maps.LatLng(41.5, -2.25),\r\n   zoom: 6\r\n  }\r\n }\r\n});\r\n}\r\n$(function(){\r\nif ((typeof google == "
            "\"undefined\") || (google == null)) {\r\nZQLoadGoogleAPI(\"https:\\/\\/maps.googleapis.com\\/maps\\/api"
            "\\/js?sensor=false&language=en&v=3&callback=M1_INIT\");\r\n}else{\r\nM1_INIT();\r\n}\r\n});\r\n");
}

TEST_F(GMap3ComponentFixture, LoaderAddressIsAStringLiteral) {
  // The address holds a double quote and a closing script tag. Written raw, the quote would end
  // the literal, and a browser ends a script element at that tag even inside a string. The
  // expected text turns the quote into \" and each slash into \/, so the whole address remains one
  // argument, with "&v=3" still added behind it.
  Map->SetGoogleMapsAPIUrl("https://maps.example/js?key=a\");alert(1);//</script>");
  EXPECT_THAT(Map->GetRenderScript(),
              ::testing::HasSubstr("ZQLoadGoogleAPI(\"https:\\/\\/maps.example\\/js?key=a\\\");alert(1);\\/\\/"
                                   "<\\/script>&v=3&callback=M1_INIT\");"));
}

// The setter takes the empty address; the error comes only when the script is rendered, which is
// why the setter stands outside the try.
TEST_F(GMap3ComponentFixture, EmptyLoaderAddressRaises) {
  Map->SetGoogleMapsAPIUrl("");
  try {
    Map->GetRenderScript();
    FAIL() << "no exception";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Google API Url is required!");
  }
}

TEST_F(GMap3ComponentFixture, ScriptLinks) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    ZQForceJavascriptDebug(debug);
    rtl::TStringList links;
    Map->GetScriptLinks(&links);
    const int n = links.GetCount();
    // Stops the test before n - 2 could become a negative index.
    ASSERT_GE(n, 2);
    // Counted from the end, so links listed earlier do not matter; the helper has to come just
    // before the plugin.
    EXPECT_EQ(links.GetStrings(n - 2), debug ? "gmap3/vornik.gmap3.helper.js" : "gmap3/vornik.gmap3.helper.min.js");
    EXPECT_EQ(links.GetStrings(n - 1), debug ? "gmap3/gmap3.js" : "gmap3/gmap3.min.js");
  }
}

TEST_F(GMap3ComponentFixture, DestroyScript) {
  const std::string gmap3 =
      "if (typeof($(\"#M1\").data(\"gmap3\")) != \"undefined\") { $(\"#M1\").gmap3(\"destroy\");}";
  // A temporary plain container supplies the inherited part, which must come first in the map's
  // script. This works as long as that part does not depend on the control's name, since the
  // temporary is given none.
  const std::string base = TIWZQJQContainer(Form).GetPluginDestroyJs();
  EXPECT_EQ(Map->jsGMap3Destroy(false), gmap3);
  // With true, the removal is chained to the destroy call, so both stay behind the check that the
  // element holds gmap3 data.
  EXPECT_EQ(Map->jsGMap3Destroy(true),
            "if (typeof($(\"#M1\").data(\"gmap3\")) != \"undefined\") { $(\"#M1\").gmap3(\"destroy\").remove();}");
  EXPECT_EQ(Map->GetPluginDestroyJs(), base + gmap3);
  TIWZQJQGMap3StreetViewPanoramaOptions* p = O()->GetStreetViewPanorama()->GetOptions();
  // A selector is the developer's text: it stays inside its literal.
  p->SetContainerSelector("pano\")+alert(1)+(\"");
  EXPECT_EQ(Map->GetPluginDestroyJs(), base + gmap3 + "$(\"#pano\\\")+alert(1)+(\\\"\").empty();");
  auto* b = rtl::Create<TIWZQJQButton>(Form);
  b->SetName("Pano");
  b->SetParent(Form);
  p->SetContainerControl(b);
  // The control decides the place now, although the test never cleared the selector. Its id is the
  // name in capitals plus _JQ: "Pano" gives #PANO_JQ.
  EXPECT_EQ(Map->GetPluginDestroyJs(), base + gmap3 + "$(\"#PANO_JQ\").empty();");
  ZQForceJavascriptDebug(true);
  // Only the panorama statement gains line breaks; the base text, taken with debug off, still
  // matches.
  EXPECT_EQ(Map->GetPluginDestroyJs(), base + gmap3 + "\r\n$(\"#PANO_JQ\").empty();\r\n");
  // Queued as the map's response.
  ZQForceJavascriptDebug(false);
  Page();
  // The semicolon before the CDATA end is not part of jsGMap3Destroy's text; it is added when the
  // script is queued.
  EXPECT_EQ(During([&] { Map->GMap3Destroy(false); }),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[" + gmap3 +
                ";]]></execute></response>");
  // A reset drops the panorama's place.
  Map->ResetJSonProps();
  // Read through the pointer fetched before the reset, so the reset must clear this options object
  // in place, not replace it.
  EXPECT_EQ(p->GetContainerControl(), nullptr);
  EXPECT_EQ(p->GetContainerSelector(), "");
}

TEST_F(GMap3ComponentFixture, InputNames) {
  rtl::TStringList names;
  Map->GetInputControlNames(&names);
  ASSERT_GE(names.GetCount(), 2);
  // These two names are the ones SetValueByName answers to in the tests below.
  EXPECT_EQ(names.GetStrings(names.GetCount() - 2), "M1_MARKERPOS");
  EXPECT_EQ(names.GetStrings(names.GetCount() - 1), "M1_MAPCENTER");
}

// One posted input and the full state expected after it. Values that should not change repeat the
// start values, so each row also shows that the other input's target was left alone.
struct TPostRow {
  const char* Name;
  const char* Input;
  const char* Value;
  double MarkerLat, MarkerLng, CenterLat, CenterLng;
  int Zoom;
};

// The marker moves only as a pair: "lat=41.5" alone, or with "lng=east", leaves 1/2. The centre
// takes each value by itself: "lat=1.5,zoom=2.5" sets the latitude and keeps longitude 4 and zoom
// 5. Commas separate items, so "lat=40,4,lng=-3,7,zoom=11" splits into lat=40, 4, lng=-3, 7 and
// zoom=11; the nameless pieces are skipped, leaving 40, -3 and 11.
TEST_F(GMap3ComponentFixture, PostedMarkerAndCentre) {
  // Start: marker at 1/2, centre at 3/4, zoom 5.
  const std::vector<TPostRow> rows = {
      {"marker moved", "M1_MARKERPOS", "lat=41.5,lng=-2.25", 41.5, -2.25, 3, 4, 5},
      {"marker: latitude only", "M1_MARKERPOS", "lat=41.5", 1, 2, 3, 4, 5},
      {"marker: longitude no number", "M1_MARKERPOS", "lat=41.5,lng=east", 1, 2, 3, 4, 5},
      {"marker: names in capitals", "M1_markerpos", "LAT=7,Lng=8.125", 7, 8.125, 3, 4, 5},
      {"centre and zoom", "M1_MAPCENTER", "lat=40.4,lng=-3.7,zoom=11", 1, 2, 40.4, -3.7, 11},
      {"centre: zoom only", "M1_MAPCENTER", "zoom=9", 1, 2, 3, 4, 9},
      {"centre: decimal commas", "M1_MAPCENTER", "lat=40,4,lng=-3,7,zoom=11", 1, 2, 40, -3, 11},
      {"centre: zoom no whole number", "M1_MAPCENTER", "lat=1.5,zoom=2.5", 1, 2, 1.5, 4, 5},
      {"input name in capitals", "m1_MapCenter", "LAT=10", 1, 2, 10, 4, 5},
      {"another input", "M1_OTHER", "lat=9,lng=9,zoom=9", 1, 2, 3, 4, 5},
  };
  for (const TPostRow& r : rows) {
    SCOPED_TRACE(r.Name);
    TIWZQJQGMap3LatLng* marker = O()->GetMarker()->GetOptions()->GetPosition();
    TIWZQJQGMap3MapOptions* map = O()->GetMap()->GetOptions();
    // All rows share one map, so the start values are set again on each pass.
    marker->SetLatitude(1);
    marker->SetLongitude(2);
    map->GetCenter()->SetLatitude(3);
    map->GetCenter()->SetLongitude(4);
    map->SetZoom(5);
    rtltest::GermanLocale german;  // numbers are read with "." whatever the server's locale
    // Without the locale the rows could pass and yet prove nothing about decimal points.
    ASSERT_TRUE(german.Ok()) << "the locale de_DE.UTF-8 is not installed";
    Map->SetValueByName(r.Input, r.Value);
    EXPECT_EQ(marker->GetLatitude(), r.MarkerLat);
    EXPECT_EQ(marker->GetLongitude(), r.MarkerLng);
    EXPECT_EQ(map->GetCenter()->GetLatitude(), r.CenterLat);
    EXPECT_EQ(map->GetCenter()->GetLongitude(), r.CenterLng);
    EXPECT_EQ(map->GetZoom(), r.Zoom);
  }
  // A marker set keeps the posted place in its own options.
  O()->GetMarker()->GetValues()->Add();
  // The last row left the marker at 1/2, so reading 5 afterwards can only come from this post.
  Map->SetValueByName("M1_MARKERPOS", "lat=5,lng=6");
  EXPECT_EQ(O()->GetMarker()->GetOptions()->GetPosition()->GetLatitude(), 5);
}

// A NUL ends a posted list: what follows it is not read, and the reading
// ends. A list past the server's bounds is refused whole.
TEST_F(GMap3ComponentFixture, PostedListsWithANulOrTooManyValues) {
  using namespace std::string_literals;
  std::string tooMany;
  // The <= makes one item more than the limit. Each would set zoom to 1, so a zoom still at 5
  // shows that no part of the list was applied.
  for (int i = 0; i <= iw::TIWServerControllerBase::kDefaultMaxPostedListItems; ++i) tooMany += "zoom=1,";
  const struct {
    const char* Input;
    // A std::string with the s suffix keeps the characters after a NUL; a const char* would lose
    // them before the call.
    std::string Value;
    bool Refused;
    double MarkerLat, CenterLat;
    int Zoom;
  } rows[] = {
      {"M1_MARKERPOS", "\0"s, false, 1, 3, 5},
      {"M1_MARKERPOS", "a\0,b"s, false, 1, 3, 5},
      {"M1_MARKERPOS", "lat=7,lng=8\0,lat=9"s, false, 7, 3, 5},
      {"M1_MAPCENTER", "\0"s, false, 1, 3, 5},
      {"M1_MAPCENTER", "zoom=9\0,zoom=2"s, false, 1, 3, 9},
      {"M1_MAPCENTER", tooMany, true, 1, 3, 5},
  };
  for (const auto& r : rows) {
    // Cut to 20 characters, as the oversized list would flood the trace.
    SCOPED_TRACE(r.Input + (" " + r.Value.substr(0, 20)));
    TIWZQJQGMap3LatLng* marker = O()->GetMarker()->GetOptions()->GetPosition();
    TIWZQJQGMap3MapOptions* map = O()->GetMap()->GetOptions();
    marker->SetLatitude(1);
    map->GetCenter()->SetLatitude(3);
    map->SetZoom(5);
    // A first post checks only that the call ends, so an endless read fails here and does not hang
    // the run. The post is repeated below to check for the exception; sending the same values
    // twice gives the same state.
    ASSERT_TRUE(zqtest::EndsInTime([&] { Map->SetValueByName(r.Input, r.Value); }));
    if (r.Refused)
      EXPECT_THROW(Map->SetValueByName(r.Input, r.Value), EIWZQJQuery);
    else
      EXPECT_NO_THROW(Map->SetValueByName(r.Input, r.Value));
    EXPECT_EQ(marker->GetLatitude(), r.MarkerLat);
    EXPECT_EQ(map->GetCenter()->GetLatitude(), r.CenterLat);
    EXPECT_EQ(map->GetZoom(), r.Zoom);
  }
}

// What counts is the difference from the default address, not whether the text is empty. An empty
// address is therefore stored too; otherwise a reloaded form would come back with the default.
TEST_F(GMap3ComponentFixture, LoaderAddressStoredOnlyAwayFromTheDefault) {
  const rtl::TPropInfo* url = rtl::GetPropInfo(Map, "GoogleMapsAPIUrl");
  // The pointer is dereferenced below, so a missing property must stop the test here.
  ASSERT_NE(url, nullptr);
  EXPECT_FALSE(rtl::IsStoredProp(Map, *url));
  Map->SetGoogleMapsAPIUrl("https://maps.example/js");
  EXPECT_TRUE(rtl::IsStoredProp(Map, *url));
  Map->SetGoogleMapsAPIUrl("");
  EXPECT_TRUE(rtl::IsStoredProp(Map, *url));
  Map->SetGoogleMapsAPIUrl(TIWZQJQCustomGMapV3::DefaultGoogleMapsAPIUrl());
  EXPECT_FALSE(rtl::IsStoredProp(Map, *url));
}

}  // namespace zqtest_gmap3
