// The Google map page: a map of the maps service built in one gmap3 call,
// with a draggable marker, a circle and an info window. "Where is the
// marker?" shows the latitude and longitude the server holds after a drag;
// buttons open and close the info window, give the marker another title and
// ask for a route between two addresses. The maps key is a browser key (it
// travels in the page by the service's design and is restricted by referrer
// at the service); it comes from ZQ_DEMO_MAPS_KEY. Without it the page says
// so and shows no map.
#include <functional>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/services/IWZQJQGMap3.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoMapsKey.h"
#include "demo/DemoPages.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

std::string Num(double AValue) { return rtl::FloatToStr(AValue, rtl::TFormatSettings::Invariant()); }

class TGMap3Page : public iw::TIWAppForm {
 public:
  explicit TGMap3Page(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Google map");
    ProcessContentFile(DemoThemeSheet());
    const std::string key = DemoMapsKeyOrNotice(this);
    if (key.empty()) return;
    AddDemoLabel(this, this, "LblHow", 20, 20, 760,
                 "Drag the marker, then ask the server where it is; the buttons act on the live map.");
    Map = rtl::Create<TIWZQJQGMap3>(this);
    Map->SetName("Map");
    Map->SetParent(this);
    Map->SetBounds(20, 50, 560, 360);
    Map->SetGoogleMapsAPIUrl(TIWZQJQCustomGMapV3::DefaultGoogleMapsAPIUrl() + "&key=" + rtl::URLEncode(key));
    TIWZQJQGMap3Options* o = Map->GetJQGMapV3Options();
    TIWZQJQGMap3MapOptions* map = o->GetMap()->GetOptions();
    map->GetCenter()->SetLatitude(40.4168);
    map->GetCenter()->SetLongitude(-3.7038);
    map->SetZoom(6);
    TIWZQJQGMap3MarkerOptions* marker = o->GetMarker()->GetOptions();
    marker->GetPosition()->SetLatitude(40.4168);
    marker->GetPosition()->SetLongitude(-3.7038);
    marker->SetDraggable(true);
    marker->SetTitle("Madrid");
    TIWZQJQGMap3CircleOptions* circle = o->GetCircle()->GetOptions();
    circle->GetCenter()->SetLatitude(40.4168);
    circle->GetCenter()->SetLongitude(-3.7038);
    circle->SetRadius(50000);
    circle->SetFillColor("#3366CC");
    circle->SetFillOpacity(0.2);
    TIWZQJQGMap3InfoWindowOptions* info = o->GetInfoWindow()->GetOptions();
    info->SetContent("The centre of Spain, more or less.");
    info->GetPosition()->SetLatitude(40.9);
    info->GetPosition()->SetLongitude(-3.7038);

    Result = AddDemoLabel(this, this, "LblResult", 20, 420, 760, "The marker has not moved yet.");
    AddButton("BtnWhere", "Where is the marker?", 20, 170, [this] {
      TIWZQJQGMap3LatLng* pos = Map->GetJQGMapV3Options()->GetMarker()->GetOptions()->GetPosition();
      Result->SetCaption("The marker is at latitude " + Num(pos->GetLatitude()) + ", longitude " +
                         Num(pos->GetLongitude()) + ".");
    });
    AddButton("BtnOpen", "Open info", 200, 110, [this] { Map->GetJQGMapV3Options()->GetInfoWindow()->Open(); });
    AddButton("BtnClose", "Close info", 320, 110, [this] { Map->GetJQGMapV3Options()->GetInfoWindow()->Close(); });
    AddButton("BtnRetitle", "Retitle marker", 440, 130, [this] {
      Map->GetJQGMapV3Options()->GetMarker()->GetOptions()->SetTitle("Moved \"here\" by the server");
    });
    AddButton("BtnRoute", "Route Madrid - Toledo", 580, 180, [this] {
      TIWZQJQGMap3DirectionsRequest* route = Map->GetJQGMapV3Options()->GetRouteService();
      auto* request = rtl::Create<TIWZQJQGMap3DirectionsRequestOptions>(route, std::string("Request"));
      request->SetOrigin("Madrid");
      request->SetDestination("Toledo");
      request->SetTravelMode(gmstmDRIVING);
      route->Route(request);
      request->Free();
    });
  }

 private:
  void AddButton(const char* AName, const char* ACaption, int ALeft, int AWidth, std::function<void()> AAction) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    b->SetName(AName);
    b->SetParent(this);
    b->SetBounds(ALeft, 460, AWidth, 30);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(
        TIWZQEvent([AAction](rtl::TObject*, rtl::TStrings*) { AAction(); }));
  }

  TIWZQJQGMap3* Map = nullptr;
  iw::TIWLabel* Result = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MapsAndServices,
    .Path = "/gmap3",
    .Title = "Google map",
    .Component = "TIWZQJQGMap3",
    .Unit = "IWZQJQGMap3",
    .Description = "A Google map in one gmap3 call with a draggable marker, a circle and an info window; the "
                   "server reads where the marker went, opens and closes the info window, retitles the marker "
                   "and asks for a route. The maps key comes from ZQ_DEMO_MAPS_KEY.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGMap3Page>(s); },
});

}  // namespace
}  // namespace zq::demo
