// The simple Google map page: a map of the maps service centred on Spain with
// two markers (one popup open), drawn once by the gMap plugin. "Centre on
// Madrid" centres and zooms the live map from the server; "Add marker" gives
// it one more marker, a city further each time. The maps key is a browser key
// (it travels in the page by the service's design and is restricted by
// referrer at the service); it comes from ZQ_DEMO_MAPS_KEY. Without it the
// page says so and shows no map.
#include <iterator>
#include <string>

#include "components/services/IWZQJQGMap.h"
#include "demo/DemoButton.h"
#include "demo/DemoMapsKey.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

struct TCity {
  const char* Name;
  double Latitude, Longitude;
};
const TCity kCities[] = {{"Toledo", 39.8628, -4.0273}, {"Seville", 37.3891, -5.9845}, {"Valencia", 39.4699, -0.3763},
                         {"Bilbao", 43.263, -2.935}};

class TGMapPage : public iw::TIWAppForm {
 public:
  explicit TGMapPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Simple Google map");
    ProcessContentFile(DemoThemeSheet());
    const std::string key = DemoMapsKeyOrNotice(this);
    if (key.empty()) return;
    AddDemoLabel(this, this, "LblHow", 20, 20, 760,
                 "Click a marker for its popup; the buttons ask the server, which answers with the map's actions.");
    Map = rtl::Create<TIWZQJQGMap>(this);
    Map->SetName("Map");
    Map->SetParent(this);
    Map->SetBounds(20, 50, 560, 360);
    TIWZQJQGMapOptions* o = Map->GetJQGMapOptions();
    o->SetApiKey(key);
    o->GetGoogleAPI()->GetParameters()->AddPair("language", rtl::Variant("en"));
    o->SetLatitude(40.0);
    o->SetLongitude(-3.7);
    o->SetZoom(5);
    o->SetScrollWheel(true);
    TIWZQJQGMapMarker* madrid = o->GetMarkers()->Add();
    madrid->SetLatitude(40.4168);
    madrid->SetLongitude(-3.7038);
    madrid->SetHtml("<strong>Madrid</strong>");
    madrid->SetPopup(true);
    TIWZQJQGMapMarker* barcelona = o->GetMarkers()->Add();
    barcelona->SetAddress("Barcelona, Spain");
    barcelona->SetHtml("Barcelona");

    Done = AddDemoLabel(this, this, "LblDone", 20, 460, 560, "Nothing asked yet.");
    int left = 20;
    AddDemoButton(this, this, "BtnCentre", left, 420, 170, "Centre on Madrid", [this] {
      Map->CenterAt(40.4168, -3.7038, 11);
      Done->SetCaption("Centred on Madrid, zoom 11.");
    });
    AddDemoButton(this, this, "BtnMarker", left, 420, 130, "Add marker", [this] {
      const TCity& city = kCities[Added++ % std::size(kCities)];
      auto* marker = rtl::Create<TIWZQJQGMapMarker>(static_cast<rtl::TPersistent*>(Map->GetJQGMapOptions()),
                                                    std::string("Marker"));
      marker->SetLatitude(city.Latitude);
      marker->SetLongitude(city.Longitude);
      marker->SetHtml(city.Name);
      Map->AddMarker(marker);
      Done->SetCaption(std::string("A marker at ") + city.Name + ".");
    });
  }

 private:
  TIWZQJQGMap* Map = nullptr;
  iw::TIWLabel* Done = nullptr;
  std::size_t Added = 0;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MapsAndServices,
    .Path = "/gmap",
    .Title = "Simple Google map",
    .Component = "TIWZQJQGMap",
    .Unit = "IWZQJQGMap",
    .Description = "A Google map with markers and popups drawn once by the gMap plugin; the server centres it "
                   "and adds markers in callbacks. The maps key comes from ZQ_DEMO_MAPS_KEY.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGMapPage>(s); },
});

}  // namespace
}  // namespace zq::demo
