// The MapQuery map: its start-up script (variables, the init function named
// after the map, the layers, the centre, the widgets, the maps API loader),
// the layer literal of every kind, the links, the destroy script, and the
// layer and pan actions a callback sends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/services/IWZQJQMapQuery.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWHTTPRequest.h"
#include "tests/components/services/MapQueryFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_mapquery {

using namespace zq;

/// A widget bound to a map: its script names the map it is given.
class TWidgetDouble : public rtl::TComponent, public IIWZQJQMapQueryWidget {
 public:
  TWidgetDouble(rtl::TComponent* AOwner, std::string AName) : rtl::TComponent(AOwner), FName(std::move(AName)) {}
  // The name becomes the function that is called: a double named "zoom" on the map "MAP" gives
  // zoom("#MAP");, which lets a test see both which widget ran and which map it was given.
  std::string GetMapQueryWidgetScript(const std::string& AMapName) override {
    return FName + "(\"#" + AMapName + "\");";
  }
  // The component and the interface are the same object here, so freeing the double through its
  // component side also ends the widget the map holds.
  rtl::TComponent* GetMapQueryWidgetComponent() override { return this; }

 private:
  std::string FName;
};

// Adds to the shared map fixture the helpers that cut the map's script into comparable pieces and
// build the expected addresses. The tests compare exact text, so spacing and option order count as
// much as content.
class MapQueryFixture : public zqtest::MapQueryFormFixture {
 public:
  TIWZQJQMapQueryOptions* Opts() { return Map->GetMapQueryOptions(); }
  // The kind is set before the layer is handed back because the typed option getters depend on it:
  // asking for the options of another kind throws EInvalidCast.
  TIWZQJQMapQueryLayer* AddLayer(TIWZQJQMapQueryLayerTypes AType) {
    TIWZQJQMapQueryLayer* l = Opts()->GetLayers()->Add();
    l->SetLayerType(AType);
    return l;
  }
  /// The script after the container's own part.
  std::string Own() {
    const std::string all = Map->GetRenderScript();
    const std::string base = Map->TIWZQJQContainer::GetRenderScript();
    // The cut below relies on the container's script being an exact prefix. EXPECT_EQ does not
    // stop the helper, so a mismatch is reported and the cut is still made; a script shorter than
    // the prefix would make substr throw std::out_of_range.
    EXPECT_EQ(all.substr(0, base.size()), base);
    return all.substr(base.size());
  }
  /// The layer literal as the start-up script writes it.
  static std::string Literal(TIWZQJQMapQueryLayer* ALayer) {
    // The OptionLiteral dialect writes keys without quotes, as in {label:"Streets",type:"osm"},
    // which is the form the start-up script contains.
    return TZQScriptWriter().Json(ALayer->GetLayerJSon(), TZQJsonDialect::OptionLiteral).Take();
  }
  static std::string Theme(bool ADebug) {
    // The expected address goes through ZQGetLink, so the tests fix the file name for each debug
    // state and not the prefix or suffix that ZQGetLink adds.
    return ZQGetLink(ZQJsUrlBase, ADebug ? "MapjQuery/theme/default/style.css" : "MapjQuery/theme/default/style.tidy.css",
                     false, true, true, true);
  }
  /// A URL as the JSON writer writes it ("/" as "\/").
  static std::string Escaped(const std::string& AUrl) {
    return rtl::StringReplace(AUrl, "/", "\\/", {rtl::rfReplaceAll});
  }
};

TEST_F(MapQueryFixture, AMapWithoutLayersCallsItsInitDirectly) {
  // The variables are declared outside the init function so that other scripts, such as the layer
  // actions of a callback, can reach them after it has run. The theme is written although the test
  // sets no option. With no Google layer there is nothing to load first, so the ready handler
  // calls the init function directly.
  const std::string expected =
      "var JQMAP_MAP = null; var MAP_MQOBJ = null; var MAP_OLMAP = null; "
      "function initializemapquery_MAP(){ "
      R"(JQMAP_MAP = $("#MAP").mapQuery( )"
      R"({theme:")" + Escaped(Theme(false)) + R"("} )"
      "); "
      R"(MAP_MQOBJ = JQMAP_MAP.data("mapQuery"); )"
      "MAP_OLMAP = MAP_MQOBJ.olMap; "
      "} "
      "$(function(){ "
      "initializemapquery_MAP(); "
      "}); ";
  EXPECT_EQ(Own(), expected);
}

TEST_F(MapQueryFixture, LayersCentreAndWidgetsInOrderAndTheLoaderForAGoogleLayer) {
  Opts()->SetProjection("EPSG:900913");
  // The extent is filled with strings but written as numbers: "-20037508" and "20037508" become
  // [-20037508,20037508], without quotes.
  Opts()->GetMaxExtent()->Add("-20037508");
  Opts()->GetMaxExtent()->Add("20037508");
  AddLayer(mqltOSM)->GetLayerOptionsOSM()->SetLabel_("Streets");
  AddLayer(mqltGoogle)->GetLayerOptionsGoogle()->SetView(mqltvSatellite);
  Opts()->GetCenter()->SetZoom(4);
  TWidgetDouble* first = rtl::Create<TWidgetDouble>(Form, "overview");
  TWidgetDouble* second = rtl::Create<TWidgetDouble>(Form, "zoom");
  Map->AddMapQueryWidget(first);
  Map->AddMapQueryWidget(second);
  // Layer variables are numbered from 0 in the order the layers were added. The widgets come last
  // in the function because they need a map that already has its layers and centre. One Google
  // layer is enough to change the ready handler: if the google object is absent, the loader gets
  // the init function's name as its callback and the map starts when the API has arrived;
  // otherwise init is called at once.
  const std::string expected =
      "var JQMAP_MAP = null; var MAP_MQOBJ = null; var MAP_OLMAP = null; "
      "var MAPLayer0 = null; var MAPLayer1 = null; "
      "function initializemapquery_MAP(){ "
      R"(JQMAP_MAP = $("#MAP").mapQuery( )"
      R"({projection:"EPSG:900913",maxExtent:[-20037508,20037508],theme:")" + Escaped(Theme(false)) + R"("} )"
      "); "
      R"(MAP_MQOBJ = JQMAP_MAP.data("mapQuery"); )"
      "MAP_OLMAP = MAP_MQOBJ.olMap; "
      R"(MAPLayer0 = MAP_MQOBJ.layers({label:"Streets",type:"osm"});)"
      R"(MAPLayer1 = MAP_MQOBJ.layers({view:"satellite",type:"google"}); )"
      R"(JQMAP_MAP.data("mapQuery").center({zoom:4}); )"
      R"(overview("#MAP"); zoom("#MAP"); )"
      "} "
      "$(function(){ "
      R"(if ((typeof google == "undefined") || (google == null)) { )"
      R"(ZQLoadGoogleAPI("https:\/\/maps.googleapis.com\/maps\/api\/js?sensor=false&callback=initializemapquery_MAP"); )"
      "}else{ "
      "initializemapquery_MAP(); "
      "} "
      "}); ";
  EXPECT_EQ(Own(), expected);
  // A freed widget leaves the map.
  first->Free();
  EXPECT_THAT(Own(), HasSubstr(R"(MAP_OLMAP = MAP_MQOBJ.olMap; MAPLayer0)"));
  // The zoom line now follows the centre directly, which shows that the line of the freed widget
  // is gone and the other one is untouched.
  EXPECT_THAT(Own(), HasSubstr(R"(.center({zoom:4}); zoom("#MAP"); })"));
  Map->RemoveMapQueryWidget(second);
  // An empty list also proves that freeing the first widget removed its entry, and did not merely
  // silence its script.
  EXPECT_TRUE(Map->GetMapQueryWidgets().empty());
}

TEST_F(MapQueryFixture, TwoMapsNameTheirOwnInitAndLoaderCallback) {
  TIWZQJQMapQuery* other = rtl::Create<TIWZQJQMapQuery>(Form);
  other->SetName("MAP2");
  other->SetParent(Form);
  AddLayer(mqltGoogle);
  other->GetMapQueryOptions()->GetLayers()->Add();  // google by default
  // This address has no query part, so the callback is joined with "?". The default address
  // already carries "?sensor=false", so there it is joined with "&", as the check on the first map
  // shows.
  other->GetMapQueryOptions()->SetGoogleAPIUrl("https://maps.example/api");
  EXPECT_THAT(Map->GetRenderScript(), HasSubstr("function initializemapquery_MAP(){"));
  EXPECT_THAT(Map->GetRenderScript(), HasSubstr("&callback=initializemapquery_MAP\")"));
  EXPECT_THAT(other->GetRenderScript(), HasSubstr("function initializemapquery_MAP2(){"));
  EXPECT_THAT(other->GetRenderScript(),
              HasSubstr(R"(ZQLoadGoogleAPI("https:\/\/maps.example\/api?callback=initializemapquery_MAP2");)"));
}

TEST_F(MapQueryFixture, TheLayerLiteralOfEachKind) {
  struct TCase {
    TIWZQJQMapQueryLayerTypes Type;
    std::function<void(TIWZQJQMapQueryLayer*)> Set;
    std::string Literal;
  };
  // A literal holds the options that were set, with the type at the end. The order is fixed by the
  // option classes and not by the calls: the WMS case sets layers before minZoom, yet minZoom is
  // written first.
  const std::vector<TCase> cases = {
      {mqltBing, [](TIWZQJQMapQueryLayer* l) { l->GetLayerOptionsBing()->SetKey("k\"1"); },
       R"({key:"k\"1",type:"bing"})"},
      {mqltGoogle, [](TIWZQJQMapQueryLayer* l) { l->GetLayerOptionsGoogle()->SetView(mqltvHybrid); },
       R"({view:"hybrid",type:"google"})"},
      {mqltVector, [](TIWZQJQMapQueryLayer* l) { l->GetLayerOptionsVector()->SetLabel_("</script>"); },
       R"({label:"<\/script>",type:"vector"})"},
      {mqltJSON,
       [](TIWZQJQMapQueryLayer* l) {
         TIWZQJQMapQueryLayerJSONOptions* o = l->GetLayerOptionsJSON();
         o->SetUrl("http://data.example/a.json");
         o->SetStrategies(mqljosBBox);
         // The text is parsed and written again, not copied: strokeColor goes in first but
         // fillOpacity comes out first, and the slash in "</script>" is escaped. The result is
         // wrapped in an OpenLayers.StyleMap constructor call, so it is an expression and not a
         // plain JSON value.
         o->SetStyleMap(R"({"strokeColor":"</script>","fillOpacity":0.5})");
       },
       R"({url:"http:\/\/data.example\/a.json",strategies:"bbox",)"
       R"(styleMap:new OpenLayers.StyleMap({"fillOpacity":0.5,"strokeColor":"<\/script>"}),type:"json"})"},
      {mqltOSM, [](TIWZQJQMapQueryLayer* l) { l->GetLayerOptionsOSM()->SetAttribution("OSM"); },
       R"({attribution:"OSM",type:"osm"})"},
      {mqltTMS,
       [](TIWZQJQMapQueryLayer* l) {
         l->GetLayerOptionsTMS()->SetLayer("basic");
         l->GetLayerOptionsTMS()->SetFormat(mqlifGif);
       },
       R"({layer:"basic",format:"gif",type:"tms"})"},
      {mqltWMS,
       [](TIWZQJQMapQueryLayer* l) {
         TIWZQJQMapQueryLayerWMSOptions* o = l->GetLayerOptionsWMS();
         o->SetUrl("https://wms.example/wms");
         o->SetLayers("roads");
         o->SetTransparent(true);
         o->SetMinZoom(3);
         l->GetLegend()->SetMsg("Roads");
       },
       R"({url:"https:\/\/wms.example\/wms",minZoom:3,transparent:true,legend:{msg:"Roads"},layers:"roads",type:"wms"})"},
      {mqltWMTS, [](TIWZQJQMapQueryLayer* l) { l->GetLayerOptionsWMTS()->SetMatrixSet("g"); },
       R"({matrixSet:"g",type:"wmts"})"},
  };
  for (const TCase& c : cases) {
    // The layers pile up on the same map during the loop. That does not disturb the cases, because
    // each literal is read from its own layer.
    TIWZQJQMapQueryLayer* l = AddLayer(c.Type);
    c.Set(l);
    EXPECT_EQ(Literal(l), c.Literal) << static_cast<int>(c.Type);
  }
  // A style map's text never reaches the script as it was typed: only what the JSON reader made of it.
  TIWZQJQMapQueryLayer* l = AddLayer(mqltJSON);
  // The setter may throw on text that is not JSON or may ignore it; the test accepts both and
  // checks only that the text does not show up in the literal.
  try {
    l->GetLayerOptionsJSON()->SetStyleMap("1);alert(1");
  } catch (const std::exception&) {
  }
  EXPECT_THAT(Literal(l), Not(HasSubstr("alert")));
}

TEST_F(MapQueryFixture, RelativeUrlsAndTheTheme) {
  TIWZQJQMapQueryLayer* osm = AddLayer(mqltOSM);
  osm->GetLayerOptionsOSM()->SetUrl("/tiles/${z}/${x}/${y}.png");
  // The expected address is built from the path without its leading slash. The ${z}, ${x} and ${y}
  // placeholders must come through unchanged, since they are filled in per tile in the browser.
  EXPECT_EQ(Literal(osm), R"({url:")" + Escaped(ZQGetLink("", "tiles/${z}/${x}/${y}.png", false, true, true, true)) +
                              R"(",type:"osm"})");
  EXPECT_THAT(Literal(osm), HasSubstr("?v="));
  // The GeoJSON address is made absolute when it is set on a running page.
  iw::THttpRequest request;
  request.SetHost("site.example");
  request.SetServerPort(8080);
  request.SetTarget("/mapquery");
  // The session is given the address of a local object, so it has to be set back to null before
  // this test returns.
  Session.SetRequest(&request);
  TIWZQJQMapQueryLayerJSONOptions* json = AddLayer(mqltJSON)->GetLayerOptionsJSON();
  json->SetUrl("/data/places.json");
  EXPECT_EQ(json->GetUrl(), "http://site.example:8080/data/places.json");
  Map->SetDesigning(true);
  json->SetUrl("/data/places.json");
  EXPECT_EQ(json->GetUrl(), "/data/places.json");
  Map->SetDesigning(false);
  Session.SetRequest(nullptr);
  // The theme follows the debug switch.
  ZQForceJavascriptDebug(true);
  // The JSON is fetched anew after each switch, so the theme has to be worked out when the options
  // are read and not once when the map is created.
  EXPECT_EQ(Opts()->GetJSon()->AsObject()->GetS("theme"), Theme(true));
  ZQForceJavascriptDebug(false);
  EXPECT_EQ(Opts()->GetJSon()->AsObject()->GetS("theme"), Theme(false));
}

TEST_F(MapQueryFixture, CentreLinksDesignDestroyAndImgPath) {
  // A centre at its defaults adds nothing; a position does.
  Opts()->GetCenter()->SetProjection("displayProjection");
  EXPECT_THAT(Own(), Not(HasSubstr(".center(")));
  // Two strings make one position: "5" and "52" are written as the numbers [5,52]. The zoom is
  // left out because it was not set.
  Opts()->GetCenter()->GetPosition()->Add("5");
  Opts()->GetCenter()->GetPosition()->Add("52");
  EXPECT_THAT(Own(), HasSubstr(R"(JQMAP_MAP.data("mapQuery").center({position:[5,52]}); })"));

  rtl::TStringList links;
  Map->GetScriptLinks(&links);
  // The checks below read the last two entries, so a shorter list has to stop the test here,
  // before an index turns negative.
  ASSERT_GE(links.GetCount(), 2);
  EXPECT_EQ(links.Get(links.GetCount() - 2), "MapjQuery/OpenLayers.min.js");
  EXPECT_EQ(links.Get(links.GetCount() - 1), "MapjQuery/jquery.mapquery.core.js");
  ZQForceJavascriptDebug(true);
  // Emptied first so that the list holds the links of a single call, gathered with the debug
  // switch on.
  links.Clear();
  Map->GetScriptLinks(&links);
  EXPECT_EQ(links.Get(links.GetCount() - 2), "MapjQuery/OpenLayers.js");
  ZQForceJavascriptDebug(false);

  // The container's own clean-up comes first. The map object is then tested for undefined, so the
  // script does nothing more on a page where the map never started.
  EXPECT_EQ(Map->GetPluginDestroyJs(), Map->TIWZQJQContainer::GetPluginDestroyJs() +
                                           R"(var mapObj = $("#MAP").data("mapQuery"); )"
                                           R"(if (typeof(mapObj) != "undefined"){ mapObj.destroy(); } )");

  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("OpenLayers.ImgPath=\"" + Escaped(ZQGetLink(ZQCssUrlBase, "", false, false, true, true)) +
                                  "\";"));

  // With a Google layer the script would normally contain the loader call as well, so equality
  // with the container's script shows that design mode drops the whole map part.
  AddLayer(mqltGoogle);
  Map->SetDesigning(true);
  EXPECT_EQ(Map->GetRenderScript(), Map->TIWZQJQContainer::GetRenderScript());
  Map->SetDesigning(false);
}

TEST_F(MapQueryFixture, LayerAndPanActions) {
  // This layer is there to push the tested one to index 1. The expected MAPLayer1 then proves that
  // the layer's real index is used and not a constant 0.
  AddLayer(mqltOSM);
  TIWZQJQMapQueryLayer* layer = AddLayer(mqltWMS);
  struct TCase {
    const char* Name;
    std::function<void()> Action;
    std::string Sent;  // "" when nothing goes out
  };
  // For Up and Down, -1 means no argument, while 0 is a real value and is sent. SetPosition has no
  // such form, so -1 sends nothing. SetOpacity takes text: a decimal comma is accepted, so "0,5"
  // is sent as 0.5, while text that is not a number or lies outside 0 to 1 sends nothing. Remove
  // stands after the layer's other actions; Pan, which follows it, works on the map and does not
  // touch the layer.
  const std::vector<TCase> cases = {
      {"Up(-1)", [&] { layer->Up(-1); }, "MAPLayer1.up();"},
      {"Up(2)", [&] { layer->Up(2); }, "MAPLayer1.up(2);"},
      {"Down(-1)", [&] { layer->Down(-1); }, "MAPLayer1.down();"},
      {"Down(0)", [&] { layer->Down(0); }, "MAPLayer1.down(0);"},
      {"SetPosition(-1)", [&] { layer->SetPosition(-1); }, ""},
      {"SetPosition(1)", [&] { layer->SetPosition(1); }, "MAPLayer1.position(1);"},
      {"SetOpacity(0,5)", [&] { layer->SetOpacity("0,5"); }, "MAPLayer1.opacity(0.5);"},
      {"SetOpacity(1)", [&] { layer->SetOpacity("1"); }, "MAPLayer1.opacity(1);"},
      {"SetOpacity(inject)", [&] { layer->SetOpacity("1);alert(1"); }, ""},
      {"SetOpacity(1.5)", [&] { layer->SetOpacity("1.5"); }, ""},
      {"SetOpacity(-0)", [&] { layer->SetOpacity("-0.1"); }, ""},
      {"SetOpacity(empty)", [&] { layer->SetOpacity(""); }, ""},
      {"SetOpacity(nan)", [&] { layer->SetOpacity("nan"); }, ""},
      {"SetVisible(false)", [&] { layer->SetVisible(false); }, "MAPLayer1.visible(false);"},
      {"SetVisible(true)", [&] { layer->SetVisible(true); }, "MAPLayer1.visible(true);"},
      {"Remove", [&] { layer->Remove(); }, "MAPLayer1.remove();"},
      {"Pan(10,-5)", [&] { Opts()->Pan(10, -5); }, "MAP_OLMAP.pan(10,-5);"},
  };
  During([] {});  // the control's own first update
  for (const TCase& c : cases) {
    const std::string answer = During(c.Action);
    // A rejected action is compared with the answer to a callback that does nothing, so the test
    // does not depend on how an idle answer looks.
    if (c.Sent.empty())
      EXPECT_EQ(answer, During([] {})) << c.Name;
    else
      EXPECT_EQ(answer, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[" + c.Sent +
                            "]]></execute></response>")
          << c.Name;
  }
}

TEST_F(MapQueryFixture, ChangingTheKindReplacesTheOptions) {
  // No kind is given here, which shows that a new layer starts as a Google layer with its options
  // already in place.
  TIWZQJQMapQueryLayer* layer = Opts()->GetLayers()->Add();
  EXPECT_EQ(layer->GetLayerType(), mqltGoogle);
  layer->GetLayerOptionsGoogle()->SetLabel_("G");
  // Setting the kind it already has must not rebuild the options, or the label set above would be
  // lost.
  layer->SetLayerType(mqltGoogle);
  EXPECT_EQ(layer->GetLayerOptionsGoogle()->GetLabel_(), "G") << "the same kind keeps its options";
  layer->SetLayerType(mqltWMS);
  EXPECT_EQ(layer->GetLayerOptionsClass(), TIWZQJQMapQueryLayerWMSOptions::StaticClass());
  EXPECT_EQ(layer->GetLayerOptionsWMS()->GetLabel_(), "") << "the old values are gone";
  // The getter checks the class of the current options object, so asking for the old kind throws
  // instead of returning an object of the wrong class.
  EXPECT_THROW(layer->GetLayerOptionsGoogle(), rtl::EInvalidCast);
  EXPECT_EQ(Literal(layer), R"({type:"wms"})");
}

}  // namespace zqtest_mapquery
