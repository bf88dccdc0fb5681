// The simple Google map's browser test server: maps "G1" (centred on an
// address, one marker with a popup) and "G2" (a latitude and longitude) on
// one page, on the harness's stub of the maps API. The buttons: "Centre"
// (G1 to Madrid, zoom 12) and "Marker" (a marker at Toledo on G1), each in a
// callback.
//
//   zq_gmap_test_server <port> <content folder>
#include <functional>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/services/IWZQJQGMap.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;
using zqtest::Add;

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Simple map test");
    SetBounds(0, 0, 900, 600);
    First = Add<TIWZQJQGMap>(this, "G1", 20, 20, 300, 240);
    TIWZQJQGMapOptions* o = First->GetJQGMapOptions();
    o->SetAddress("Plaza Mayor, Madrid");
    o->SetZoom(6);
    o->SetMapType(gmtSattelite);
    TIWZQJQGMapMarker* m = o->GetMarkers()->Add();
    m->SetLatitude(40.4);
    m->SetLongitude(-3.7);
    m->SetHtml("<b>Sol</b>");
    m->SetPopup(true);
    m->GetIcon()->GetIconSize()->SetWidth(20);
    m->GetIcon()->GetIconSize()->SetHeight(32);

    Second = Add<TIWZQJQGMap>(this, "G2", 340, 20, 300, 240);
    Second->GetJQGMapOptions()->SetLatitude(10);
    Second->GetJQGMapOptions()->SetLongitude(20);
    Second->GetJQGMapOptions()->SetZoom(3);

    Result = Add<iw::TIWLabel>(this, "Result", 20, 280, 600, 20);
    Result->SetCaption("ready");
    Button("BtnCentre", "Centre", 0, [this] {
      First->CenterAt(40.4168, -3.7038, 12);
      Result->SetCaption("centred");
    });
    Button("BtnMarker", "Marker", 1, [this] {
      auto* marker =
          rtl::Create<TIWZQJQGMapMarker>(static_cast<rtl::TPersistent*>(First->GetJQGMapOptions()), std::string("Marker"));
      marker->SetLatitude(39.8628);
      marker->SetLongitude(-4.0273);
      marker->SetHtml("Toledo");
      First->AddMarker(marker);
      Result->SetCaption("marked");
    });
  }

  void Button(const char* AName, const char* ACaption, int AIndex, std::function<void()> AAction) {
    auto* b = Add<TIWZQJQButton>(this, AName, 20 + AIndex * 110, 320, 100, 30);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(
        TIWZQEvent([AAction](rtl::TObject*, rtl::TStrings*) { AAction(); }));
  }

  TIWZQJQGMap *First, *Second;
  iw::TIWLabel* Result;
};

}  // namespace

int main(int argc, char** argv) { return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>); }
