// The MapQuery maps' browser test server: two maps on one page, each with a
// Google layer (so each waits for the maps API) and a vector layer; the
// harness answers the API loader with its maps stub. Map A is centred on
// longitude 4, latitude 47 at zoom 5; map B's Google layer is a satellite view.
//
//   zq_mapquery_test_server <port> <content folder>
#include "components/services/IWZQJQMapQuery.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;
using zqtest::Add;

TIWZQJQMapQuery* AddLayers(TIWZQJQMapQuery* AMap, const std::string& ALabel) {
  TIWZQJQMapQueryLayer* google = AMap->GetMapQueryOptions()->GetLayers()->Add();
  google->GetLayerOptionsGoogle()->SetLabel_(ALabel + " streets");
  TIWZQJQMapQueryLayer* vector = AMap->GetMapQueryOptions()->GetLayers()->Add();
  vector->SetLayerType(mqltVector);
  vector->GetLayerOptionsVector()->SetLabel_(ALabel + " marks");
  return AMap;
}

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Two maps test");
    SetBounds(0, 0, 800, 400);
    TIWZQJQMapQueryLayerCenter* centre =
        AddLayers(Add<TIWZQJQMapQuery>(this, "MapA", 20, 20, 360, 300), "A")->GetMapQueryOptions()->GetCenter();
    centre->GetPosition()->Add("4");
    centre->GetPosition()->Add("47");
    centre->SetZoom(5);
    AddLayers(Add<TIWZQJQMapQuery>(this, "MapB", 400, 20, 360, 300), "B")
        ->GetMapQueryOptions()
        ->GetLayers()
        ->Items(0)
        ->GetLayerOptionsGoogle()
        ->SetView(mqltvSatellite);
  }
};

}  // namespace

int main(int argc, char** argv) { return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>); }
