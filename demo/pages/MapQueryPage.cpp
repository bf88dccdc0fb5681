// The MapQuery page: an OpenLayers map with a base map, a see-through WMS
// overlay and a GeoJSON layer of places. With a maps key (ZQ_DEMO_MAPS_KEY)
// the base map is Google's road map; without one the page says so and the
// base tiles come from this server ("/tiles/", drawn by the showcase) unless
// ZQ_DEMO_TILE_URL names a tile address in the form ".../${z}/${x}/${y}.png".
// The places are a file of the
// web files folder, its relative address made absolute for the page. The
// buttons pan the map and move, fade, hide, show and remove layers in
// callbacks. Below the map, four widgets bound to it: zoom buttons, the
// pointer's position, a layer manager and an overview map.
#include <string>

#include "components/services/IWZQJQMapQuery.h"
#include "components/services/IWZQJQMapQueryWidgets.h"
#include "demo/DemoButton.h"
#include "demo/DemoMapsKey.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/rtl/NetEncoding.h"

namespace zq::demo {
namespace {

// Gives the address template for the base tiles. The ${z}, ${x} and ${y} marks are plain text to
// C++; the map fills them in for each tile, so an address from the setting must carry them too. An
// unset or empty setting gives the path on this server.
std::string TileUrl() {
  const std::string url = DemoSetting("ZQ_DEMO_TILE_URL");
  return url.empty() ? "/tiles/${z}/${x}/${y}.png" : url;
}

// The constructor builds the map, its layers and its widgets once. Afterwards the buttons'
// closures work on the same map object through its options and report in the Done label. The
// closures capture this and read the members only when a button is clicked.
class TMapQueryPage : public iw::TIWAppForm {
 public:
  explicit TMapQueryPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("MapQuery map");
    ProcessContentFile(DemoThemeSheet());
    AddDemoLabel(this, this, "LblHow", 20, 20, 1000,
                 "Three layers: the base map, a hatched overlay and the places. Each button asks the server, "
                 "which answers with the map's actions.");
    Map = rtl::Create<TIWZQJQMapQuery>(this);
    Map->SetName("Map");
    Map->SetParent(this);
    Map->SetBounds(20, 50, 640, 400);
    TIWZQJQMapQueryOptions* o = Map->GetMapQueryOptions();
    // The order of the three Add calls matters: the base map gets index 0, the overlay 1 and the
    // places 2, and the buttons reach the layers by these numbers. A layer added in between would
    // make them act on the wrong one.
    TIWZQJQMapQueryLayer* base = o->GetLayers()->Add();
    // The key lives only inside this if and its else. The Google branch sets no layer type and so
    // relies on the one a new layer starts with; the other branch has to choose OSM itself.
    if (const std::string key = DemoMapsKey(); !key.empty()) {
      // The key is encoded so that a character such as & or + in it cannot split or change the
      // query.
      o->SetGoogleAPIUrl(std::string(ZQMapQueryGoogleAPIUrl) + "&key=" + rtl::URLEncode(key));
      base->GetLayerOptionsGoogle()->SetLabel_("Base map");
    } else {
      base->SetLayerType(mqltOSM);
      base->GetLayerOptionsOSM()->SetUrl(TileUrl());
      base->GetLayerOptionsOSM()->SetLabel_("Base map");
      base->GetLayerOptionsOSM()->SetAttribution("Tiles drawn by the showcase");
      // Sits under the widgets, whose lowest edge is at 515 + 230 = 745.
      AddDemoLabel(this, this, "LblNotConfigured", 20, 755, 900,
                   "The Google base map is not configured: start the showcase with ZQ_DEMO_MAPS_KEY set to a "
                   "maps browser key of your site.");
    }
    TIWZQJQMapQueryLayer* overlay = o->GetLayers()->Add();
    overlay->SetLayerType(mqltWMS);
    TIWZQJQMapQueryLayerWMSOptions* wms = overlay->GetLayerOptionsWMS();
    wms->SetUrl("/tiles/wms");
    wms->SetLayers("hatching");
    wms->SetFormat(mqlifPng);
    // Without transparency the overlay's tiles would cover the base map; PNG can carry it, JPEG
    // could not.
    wms->SetTransparent(true);
    wms->SetLabel_("Overlay");
    TIWZQJQMapQueryLayer* places = o->GetLayers()->Add();
    places->SetLayerType(mqltJSON);
    TIWZQJQMapQueryLayerJSONOptions* json = places->GetLayerOptionsJSON();
    json->SetUrl("/samples/mapquery/places.geojson");
    json->SetLabel_("Places");
    json->SetStyleMap(R"({"strokeColor":"#b00020","strokeWidth":3,"fillColor":"#b00020","pointRadius":7})");
    // Longitude goes in first, then latitude: 4 east, 47 north, which is in eastern France.
    // Swapping the two calls would move the map to another part of the world.
    o->GetCenter()->GetPosition()->Add("4");
    o->GetCenter()->GetPosition()->Add("47");
    o->GetCenter()->SetZoom(4);

    // Has to come after Map is created, because each widget is handed that pointer.
    AddWidgets();

    Done = AddDemoLabel(this, this, "LblDone", 680, 50, 400, "Nothing asked yet.");
    int left = 680;
    AddDemoButton(this, this, "BtnPan", left, 90, 130, "Pan right", [this] {
      Map->GetMapQueryOptions()->Pan(100, 0);
      Done->SetCaption("Panned 100 pixels to the right.");
    });
    AddDemoButton(this, this, "BtnFade", left, 90, 130, "Fade overlay", [this] {
      Overlay()->SetOpacity("0,5");
      Done->SetCaption("The overlay is at half opacity.");
    });
    // The buttons of a row share this variable, which moves on with each button, so every new row
    // sets it back to 680.
    left = 680;
    AddDemoButton(this, this, "BtnHide", left, 130, 130, "Hide overlay", [this] {
      Overlay()->SetVisible(false);
      Done->SetCaption("The overlay is hidden.");
    });
    AddDemoButton(this, this, "BtnShow", left, 130, 130, "Show overlay", [this] {
      Overlay()->SetVisible(true);
      Done->SetCaption("The overlay is shown.");
    });
    left = 680;
    AddDemoButton(this, this, "BtnUp", left, 170, 130, "Overlay up", [this] {
      Overlay()->Up(-1);
      Done->SetCaption("The overlay moved up one place.");
    });
    AddDemoButton(this, this, "BtnDown", left, 170, 130, "Overlay down", [this] {
      Overlay()->Down(-1);
      Done->SetCaption("The overlay moved down one place.");
    });
    // The opacity as typed: the layer takes a number from 0 to 1 ("0,5" too) and nothing else.
    Opacity = rtl::Create<iw::TIWEdit>(this);
    Opacity->SetName("EdtOpacity");
    Opacity->SetParent(this);
    Opacity->SetBounds(680, 210, 130, 26);
    Opacity->SetText("0,25");
    Opacity->SetHint("Overlay opacity, 0 to 1");
    // The edit ends at 680 + 130 = 810; the button follows after a gap of 6.
    left = 816;
    AddDemoButton(this, this, "BtnOpacity", left, 210, 130, "Set opacity", [this] {
      const std::string typed = Opacity->GetText();
      // The script built for the typed text serves as the test: an empty script means the text was
      // refused. "0,25" gives a script and is reported as the new opacity, while "2" gives none.
      // SetOpacity is called either way, so the second caption depends on the layer ignoring bad
      // text.
      const bool valid = !Overlay()->jsSetOpacity(typed).empty();
      Overlay()->SetOpacity(typed);
      Done->SetCaption(valid ? "The overlay's opacity is " + typed + "."
                             : "Not a number from 0 to 1: the overlay keeps its opacity.");
    });
    left = 680;
    AddDemoButton(this, this, "BtnRemove", left, 250, 130, "Remove places", [this] {
      // Index 2 is the places layer, the third one added.
      Map->GetMapQueryOptions()->GetLayers()->Items(2)->Remove();
      Done->SetCaption("The places are removed.");
    });
  }

 private:
  // Creates a widget of the given kind, bound to the map, and returns it so that the caller can
  // set the options belonging to that kind. The options accessor called on the result must match
  // AKind.
  TIWZQJQMapQueryWidgets* AddWidget(const char* AName, TIWZQJQMqWidgets AKind, int ALeft, int ATop, int AWidth,
                                    int AHeight) {
    auto* w = rtl::Create<TIWZQJQMapQueryWidgets>(this);
    w->SetName(AName);
    w->SetParent(this);
    w->SetBounds(ALeft, ATop, AWidth, AHeight);
    w->SetWidget(AKind);
    w->SetMap(Map);
    return w;
  }
  void AddWidgets() {
    AddWidget("Zoom", mqwZoomButtons, 20, 465, 130, 40)->WidgetOptionsZoomButtons()->SetHome(true);
    TIWZQJQMapQuerymqMousePosition* mouse =
        AddWidget("Pointer", mqwMousePosition, 160, 472, 500, 24)->WidgetOptionsMousePosition();
    mouse->SetPrecision(3);
    mouse->SetX("Longitude");
    mouse->SetY("Latitude");
    AddWidget("Layers", mqwLayerManager, 20, 515, 300, 230)->WidgetOptionsLayerManager()->SetTitle("Layers");
    TIWZQJQMapQuerymqOverviewMap* overview =
        AddWidget("Overview", mqwOverviewMap, 340, 515, 320, 230)->WidgetOptionsOverviewMap();
    overview->SetTitle("Overview");
    // Smaller than the widget's 320 by 230 box, which leaves room for the title.
    overview->SetWidth(300);
    overview->SetHeight(180);
  }

  // Looks the overlay up by its index on each call instead of keeping a pointer; it depends on the
  // order in which the constructor adds the layers.
  TIWZQJQMapQueryLayer* Overlay() { return Map->GetMapQueryOptions()->GetLayers()->Items(1); }

  TIWZQJQMapQuery* Map = nullptr;
  iw::TIWLabel* Done = nullptr;
  iw::TIWEdit* Opacity = nullptr;
};

// The page registers itself as a side effect of initialising this constant. Nothing else here
// reads it, and no other file can name it, so a linker taking this object from a static library
// may leave it out, and the page with it. The Form closure makes a new page object on each call.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MapsAndServices,
    .Path = "/mapquery",
    .Title = "MapQuery map",
    .Component = "TIWZQJQMapQuery",
    .Unit = "IWZQJQMapQuery",
    .Description = "An OpenLayers map with a base map (Google's with ZQ_DEMO_MAPS_KEY), a WMS overlay and a GeoJSON layer, tiles drawn by the "
                   "showcase (or ZQ_DEMO_TILE_URL); the server pans the map and moves, fades, hides and removes "
                   "layers in callbacks; zoom buttons, the pointer's position, a layer manager and an overview map are bound "
                   "to the map.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMapQueryPage>(s); },
});

}  // namespace
}  // namespace zq::demo
