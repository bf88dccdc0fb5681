// The simple Google map: its start-up script (the init named after the map,
// the maps API loader with its encoded query), the map literal (map type,
// markers, icon sizes), the links, and the centre and marker actions a
// callback sends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/services/IWZQJQGMap.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "platform/classes/StringList.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_gmap {

using namespace zq;

// Gives each test a form with one map named G; that name appears in the expected selectors and in
// initializegmap_G.
class GMapFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    IWZQJQMappingInitialize();
    TFormFixture::SetUp();
    Map = rtl::Create<TIWZQJQGMap>(Form);
    Map->SetName("G");
    Map->SetParent(Form);
  }
  void TearDown() override {
    // The debug mode is not held by the map, so a test that turned it on would otherwise change
    // the script text in later tests.
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  TIWZQJQGMapOptions* Opts() { return Map->GetJQGMapOptions(); }
  /// The script after the container's own part.
  std::string Own() {
    const std::string all = Map->GetRenderScript();
    // The qualified call runs the container's version on the same map and in the same debug mode,
    // so the two texts can be compared as prefix and whole.
    const std::string base = Map->TIWZQJQContainer::GetRenderScript();
    EXPECT_EQ(all.substr(0, base.size()), base);
    return all.substr(base.size());
  }
  // This dialect leaves member names unquoted, as in {maptype:"SATELLITE"}, whereas the action
  // scripts further down quote them.
  std::string Literal() { return TZQScriptWriter().Json(Opts()->GetJSon(), TZQJsonDialect::OptionLiteral).Take(); }
  TIWZQJQGMap* Map = nullptr;
};

TEST_F(GMapFixture, TheRenderScriptInBothDebugModes) {
  Opts()->SetAddress("Madrid");
  Opts()->SetZoom(6);
  TIWZQJQGMapMarker* m = Opts()->GetMarkers()->Add();
  m->SetLatitude(40.4);
  m->SetLongitude(-3.7);
  m->SetHtml("<b>Sol</b>");
  m->SetPopup(true);
  Opts()->SetApiKey("KEY");
  // Members do not follow the order of the setters: longitude comes before latitude, and markers
  // before address and zoom. The init name stands in three places that must agree: the definition,
  // the callback parameter and the direct call made when the API is already present.
  const std::string expected =
      "function initializegmap_G() { "
      R"($("#G").gMap({markers:[{longitude:-3.7,html:"<b>Sol<\/b>",latitude:40.4,popup:true}],address:"Madrid",zoom:6}); )"
      "} "
      "$(function(){ "
      R"(if ((typeof google == "undefined") || (google == null)) { )"
      R"(ZQLoadGoogleAPI("https:\/\/maps.googleapis.com\/maps\/api\/js?key=KEY&sensor=false&callback=initializegmap_G"); )"
      "}else{ "
      "initializegmap_G(); "
      "} "
      "}); ";
  EXPECT_EQ(Own(), expected);
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Own(),
            "function initializegmap_G() {\r\n"
            "$(\"#G\").gMap({\r\n"
            " markers: [\r\n"
            "  {\r\n"
            "   longitude: -3.7,\r\n"
            "   html: \"<b>Sol<\\/b>\",\r\n"
            "   latitude: 40.4,\r\n"
            "   popup: true\r\n"
            "  }],\r\n"
            " address: \"Madrid\",\r\n"
            " zoom: 6\r\n"
            "});\r\n"
            "}\r\n"
            "$(function(){\r\n"
            "if ((typeof google == \"undefined\") || (google == null)) {\r\n"
            "ZQLoadGoogleAPI(\"https:\\/\\/maps.googleapis.com\\/maps\\/api\\/js?key=KEY&sensor=false&callback=initializegmap_G\");\r\n"
            "}else{\r\n"
            "initializegmap_G();\r\n"
            "}\r\n"
            "});\r\n");
}

// Setting the empty address is allowed; rendering with it raises.
TEST_F(GMapFixture, AnEmptyApiUrlIsRefused) {
  Opts()->GetGoogleAPI()->SetUrl("");
  try {
    Map->GetRenderScript();
    ADD_FAILURE() << "rendered without a loader address";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Google API Url is required!");
  }
}

// The listed parameters come first, then key, sensor and callback. Names and values are
// percent-encoded, so "places&x=1#top" becomes places%26x%3D1%23top and a space becomes %20, not a
// plus sign.
TEST_F(GMapFixture, TheLoaderQueryEncodesEachNameAndValue) {
  struct TCase {
    const char* Name;
    // Kept as a function so that each change is made only when its turn comes in the loop, not
    // while the table is built.
    std::function<void()> Set;
    std::string Query;
  };
  TIWZQJSonDynObjList* params = Opts()->GetGoogleAPI()->GetParameters();
  const std::vector<TCase> cases = {
      {"no key", [] {}, "key=&sensor=false&callback=initializegmap_G"},
      {"language and a region without value",
       [&] {
         params->AddPair("language", rtl::Variant("en"));
         // A parameter without a value is still sent, as "region=undefined"; an empty key is
         // likewise sent as "key=".
         params->Add()->SetName("region");
       },
       "language=en&region=undefined&key=&sensor=false&callback=initializegmap_G"},
      {"a value with & and #",
       [&] {
         // The cases share one map and run in order, so language and region must be removed here
         // or they would show up in this query.
         params->Clear();
         params->AddPair("libraries", rtl::Variant("places&x=1#top"));
       },
       "libraries=places%26x%3D1%23top&key=&sensor=false&callback=initializegmap_G"},
      {"a name with &, a key and the sensor",
       [&] {
         params->Clear();
         params->AddPair("a&b", rtl::Variant("c d"));
         // The "&" and "=" in the key are encoded, so its text stays within the key's value and
         // the query keeps a single callback parameter.
         Opts()->SetApiKey("k&callback=alert");
         Opts()->SetSensor(true);
       },
       "a%26b=c%20d&key=k%26callback%3Dalert&sensor=true&callback=initializegmap_G"},
  };
  for (const TCase& c : cases) {
    c.Set();
    EXPECT_EQ(Map->GetLoaderUrl(), std::string(ZQGMapGoogleAPIUrl) + "?" + c.Query) << c.Name;
  }
}

TEST_F(GMapFixture, MapTypeAndIconSizesInTheLiteral) {
  EXPECT_EQ(Opts()->GetMapType(), gmtDefault);
  EXPECT_EQ(Literal(), "{}");
  Opts()->SetMapType(gmtSattelite);
  EXPECT_EQ(Literal(), R"({maptype:"SATELLITE"})");
  // The default type writes no maptype, which leaves only the markers in the literals below.
  Opts()->SetMapType(gmtDefault);

  TIWZQJQGMapIcon* icon = Opts()->GetMarkers()->Add()->GetIcon();
  icon->GetIconSize()->SetWidth(0);
  icon->GetIconSize()->SetHeight(0);
  // A size of 0 by 0 counts as unset: the icon disappears altogether, while its marker stays as an
  // empty object.
  EXPECT_EQ(Literal(), R"({markers:[{}]})");
  icon->GetIconSize()->SetWidth(20);
  icon->GetIconSize()->SetHeight(32);
  icon->GetIconAnchor()->SetLeft(10);
  icon->SetImage("/img/pin.png");
  // The anchor is written top first, then left: only the left was set to 10, giving [0,10]. The
  // size runs width, then height: [20,32].
  EXPECT_EQ(Literal(), R"({markers:[{icon:{iconanchor:[0,10],image:"\/img\/pin.png",iconsize:[20,32]}}]})");
}

TEST_F(GMapFixture, CentreAndMarkerActions) {
  EXPECT_EQ(Map->jsCenterAt(40.4168, -3.7038, 12), R"($("#G").gMap("centerAt",{"longitude":-3.7038,"zoom":12,"latitude":40.4168}))");
  // Made outside the marker list; only AddMarker below puts it there.
  auto* marker = rtl::Create<TIWZQJQGMapMarker>(static_cast<rtl::TPersistent*>(Opts()), std::string("Marker"));
  marker->SetAddress("Toledo");
  marker->SetHtml("<i>Toledo</i>");
  EXPECT_EQ(Map->jsAddMarker(marker), R"($("#G").gMap("addMarker",{"address":"Toledo","html":"<i>Toledo<\/i>"}))");

  // In a callback only the action's script goes out; the values stay for the next render.
  During([] {});
  EXPECT_EQ(During([&] { Map->CenterAt(40.4168, -3.7038, 12); }),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[" +
                Map->jsCenterAt(40.4168, -3.7038, 12) + ";]]></execute></response>");
  // CenterAt writes its arguments into the options as well as sending the script, so a later full
  // render shows the same place.
  EXPECT_EQ(Opts()->GetZoom(), 12);
  EXPECT_DOUBLE_EQ(Opts()->GetLatitude(), 40.4168);
  EXPECT_EQ(During([&] { Map->AddMarker(marker); }),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[" + Map->jsAddMarker(marker) +
                ";]]></execute></response>");
  ASSERT_EQ(Opts()->GetMarkers()->GetCount(), 1);
  // The list holds the caller's own marker, not a copy, and List() on the marker leads back to
  // that list.
  EXPECT_EQ(Opts()->GetMarkers()->Items(0), marker);
  EXPECT_EQ(marker->List(), Opts()->GetMarkers());
  // Matched in part only, because the literal now also carries the centre and zoom set by
  // CenterAt.
  EXPECT_THAT(Literal(), HasSubstr(R"(markers:[{address:"Toledo")"));
}

TEST_F(GMapFixture, LinksSizeAndVersion) {
  rtl::TStringList links;
  Map->GetScriptLinks(&links);
  // Only the last link is checked, so those ahead of the plugin may change freely.
  EXPECT_EQ(links.Get(links.GetCount() - 1), "gMap/jquery.gmap.min.js");
  ZQForceJavascriptDebug(true);
  links.Clear();
  Map->GetScriptLinks(&links);
  EXPECT_EQ(links.Get(links.GetCount() - 1), "gMap/jquery.gmap.js");
  EXPECT_EQ(Map->GetWidth(), 200);
  EXPECT_EQ(Map->GetHeight(), 200);
  EXPECT_EQ(Map->GetPluginVersion(), "2.1.2");
  // This address has no query of its own; GetLoaderUrl adds the "?" and the parameters.
  EXPECT_EQ(Opts()->GetGoogleAPI()->GetUrl(), "https://maps.googleapis.com/maps/api/js");
}

}  // namespace zqtest_gmap
