// The Google map's browser test server: map "M1" (centre 41.5/-2.25, zoom
// 6, a draggable marker titled "Start", a circle and an info window) and a
// second map "M2" on the same page. The maps API is the harness's stub. The
// marker's OnDragEnd writes "dragend <markerLat>,<markerLng>" into the label
// "Result"; the buttons: "Where" (the marker, centre and zoom the server
// holds), "Open"/"Close" (the info window), "Retitle" (a title with quotes
// and "</script>"), "Route" (Madrid to Toledo) and "ReRender" (the map
// drawn again).
//
//   zq_gmap3_test_server <port> <content folder>
#include <functional>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/services/IWZQJQGMap3.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQAsyncRender.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;
using zqtest::Add;

const char* const kTitle = "Ann \"A\" O'Neil </script>\\";

std::string Num(double AValue) { return rtl::FloatToStr(AValue, rtl::TFormatSettings::Invariant()); }

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Google map test");
    SetBounds(0, 0, 900, 700);
    Map = Add<TIWZQJQGMap3>(this, "M1", 20, 20, 400, 300);
    TIWZQJQGMap3Options* o = Map->GetJQGMapV3Options();
    TIWZQJQGMap3MapOptions* map = o->GetMap()->GetOptions();
    map->GetCenter()->SetLatitude(41.5);
    map->GetCenter()->SetLongitude(-2.25);
    map->SetZoom(6);
    TIWZQJQGMap3MarkerOptions* marker = o->GetMarker()->GetOptions();
    marker->GetPosition()->SetLatitude(41.5);
    marker->GetPosition()->SetLongitude(-2.25);
    marker->SetDraggable(true);
    marker->SetTitle("Start");
    o->GetMarker()->GetEvents()->GetOnDragEnd()->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings* AParams) {
      Result->SetCaption("dragend " + AParams->GetValues("markerLat") + "," + AParams->GetValues("markerLng"));
    }));
    TIWZQJQGMap3CircleOptions* circle = o->GetCircle()->GetOptions();
    circle->GetCenter()->SetLatitude(41.5);
    circle->GetCenter()->SetLongitude(-2.25);
    circle->SetRadius(5000);
    TIWZQJQGMap3InfoWindowOptions* iw = o->GetInfoWindow()->GetOptions();
    iw->SetContent("Hello from the server");
    iw->GetPosition()->SetLatitude(41.6);
    iw->GetPosition()->SetLongitude(-2.25);

    Second = Add<TIWZQJQGMap3>(this, "M2", 440, 20, 200, 200);
    Second->GetJQGMapV3Options()->GetMap()->GetOptions()->GetCenter()->SetLatitude(10);
    Second->GetJQGMapV3Options()->GetMap()->GetOptions()->GetCenter()->SetLongitude(20);

    Result = Add<iw::TIWLabel>(this, "Result", 20, 340, 800, 20);
    Result->SetCaption("ready");
    Button("BtnWhere", "Where", 0, [this] {
      TIWZQJQGMap3Options* opts = Map->GetJQGMapV3Options();
      TIWZQJQGMap3LatLng* pos = opts->GetMarker()->GetOptions()->GetPosition();
      TIWZQJQGMap3MapOptions* m = opts->GetMap()->GetOptions();
      Result->SetCaption("marker=" + Num(pos->GetLatitude()) + "," + Num(pos->GetLongitude()) +
                         " centre=" + Num(m->GetCenter()->GetLatitude()) + "," + Num(m->GetCenter()->GetLongitude()) +
                         " zoom=" + std::to_string(m->GetZoom()));
    });
    Button("BtnOpen", "Open", 1, [this] {
      Map->GetJQGMapV3Options()->GetInfoWindow()->Open();
      Result->SetCaption("opened");
    });
    Button("BtnClose", "Close", 2, [this] {
      Map->GetJQGMapV3Options()->GetInfoWindow()->Close();
      Result->SetCaption("closed");
    });
    Button("BtnRetitle", "Retitle", 3, [this] {
      Map->GetJQGMapV3Options()->GetMarker()->GetOptions()->SetTitle(kTitle);
      Result->SetCaption("retitled");
    });
    Button("BtnRoute", "Route", 4, [this] {
      TIWZQJQGMap3DirectionsRequest* route = Map->GetJQGMapV3Options()->GetRouteService();
      auto* req = rtl::Create<TIWZQJQGMap3DirectionsRequestOptions>(route, std::string("Request"));
      req->SetOrigin("Madrid");
      req->SetDestination("Toledo");
      req->SetTravelMode(gmstmDRIVING);
      route->Route(req);
      req->Free();
      Result->SetCaption("route asked");
    });
    Button("BtnReRender", "ReRender", 5, [this] {
      Map->AjaxReRender();
      Result->SetCaption("drawn again");
    });
  }

  void Button(const char* AName, const char* ACaption, int AIndex, std::function<void()> AAction) {
    auto* b = Add<TIWZQJQButton>(this, AName, 20 + AIndex * 110, 380, 100, 30);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(
        TIWZQEvent([AAction](rtl::TObject*, rtl::TStrings*) { AAction(); }));
  }

  TIWZQJQGMap3 *Map, *Second;
  iw::TIWLabel* Result;
};

}  // namespace

int main(int argc, char** argv) {
  zqtest::TTestServerOptions options;
  options.BeforeRun = [] { ZQInstallAsyncRender(); };  // "ReRender" draws the map again in a callback
  return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>, options);
}
