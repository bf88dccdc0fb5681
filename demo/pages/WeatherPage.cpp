// The weather page: the weather of a place and the next four days, which the
// browser asks of a keyless weather service; the place typed into the field
// and "Show" change the widget's place in a callback (the plugin runs again
// with only that), "°C / °F" switches the unit and "Refresh" asks again.
// The weather service's address is ZQ_DEMO_WEATHER_URL (an Open-Meteo
// forecast address, Open-Meteo's own "https://api.open-meteo.com/v1/forecast"
// too), the place lookup's ZQ_DEMO_WEATHER_GEOCODE_URL (by default
// Open-Meteo's own). Without ZQ_DEMO_WEATHER_URL the page says the service is
// not configured and shows no widget: the browser asks no outside service.
#include <string>

#include "components/services/IWZQJQWeather.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The widget that names the forecast and place lookup addresses before it starts.
class TDemoWeather : public TIWZQJQWeather {
 public:
  using TIWZQJQWeather::TIWZQJQWeather;
  std::string GetRenderScript() override {
    TZQScriptWriter js(ZQJQuery + ".simpleWeather.serviceUrl = ");
    js.Str(DemoSetting("ZQ_DEMO_WEATHER_URL")).Code(";");
    if (const std::string geocode = DemoSetting("ZQ_DEMO_WEATHER_GEOCODE_URL"); !geocode.empty())
      js.Code(ZQJQuery + ".simpleWeather.geocodeUrl = ").Str(geocode).Code(";");
    return js.Take() + TIWZQJQWeather::GetRenderScript();
  }
};

class TWeatherPage : public iw::TIWAppForm {
 public:
  explicit TWeatherPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Weather");
    ProcessContentFile(DemoThemeSheet());
    if (DemoSetting("ZQ_DEMO_WEATHER_URL").empty()) {
      AddDemoLabel(this, this, "LblNotConfigured", 20, 20, 900,
                   "The weather service is not configured: start the showcase with ZQ_DEMO_WEATHER_URL set to an "
                   "Open-Meteo forecast address.");
      return;
    }
    Place = rtl::Create<iw::TIWEdit>(this);
    Place->SetName("EdPlace");
    Place->SetParent(this);
    Place->SetBounds(20, 42, 180, 26);
    Place->SetText("Berlin");
    NamedBy(Place, AddDemoLabel(this, this, "LblPlace", 20, 20, 180, "Place:"));
    int left = 206;
    AddDemoButton(this, this, "BtnShow", left, 42, 70, "Show", [this] {
      Weather->JQSimpleWeatherOptions()->SetLocation(Place->GetText());
    });
    AddDemoButton(this, this, "BtnUnit", left, 42, 90, "\xC2\xB0" "C / \xC2\xB0" "F", [this] {
      TIWZQJQSimpleWeatherOptions* o = Weather->JQSimpleWeatherOptions();
      o->SetTempUnit(o->GetTempUnit() == jqwduCelsius ? jqwduFahrenheit : jqwduCelsius);
    });
    AddDemoButton(this, this, "BtnRefresh", left, 42, 80, "Refresh",
                  [this] { Weather->JQSimpleWeatherOptions()->DoGetWeatherInfo(); });

    Weather = rtl::Create<TDemoWeather>(this);
    Weather->SetName("Weather");
    Weather->SetParent(this);
    Weather->SetBounds(20, 84, 320, 240);
    TIWZQJQSimpleWeatherOptions* o = Weather->JQSimpleWeatherOptions();
    o->SetLocation("Berlin");
    o->SetTempUnit(jqwduCelsius);
  }

 private:
  iw::TIWEdit* Place = nullptr;
  TIWZQJQWeather* Weather = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MapsAndServices,
    .Path = "/weather",
    .Title = "Weather",
    .Component = "TIWZQJQWeather",
    .Unit = "IWZQJQWeather",
    .Description = "The weather of a place and the next four days from a keyless service (ZQ_DEMO_WEATHER_URL); the "
                   "place and the unit "
                   "change in a callback, and \"Refresh\" asks again.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TWeatherPage>(s); },
});

}  // namespace
}  // namespace zq::demo
