// The weather widget: the current weather and a short forecast for a place,
// shown in a region by the simpleWeather plugin with a default template. The
// browser asks the weather service itself; the server writes the options and
// can change the place or the unit, or reload the weather, in a callback.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQJQFramedBorder.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/controls/IWZQJQControlRegion.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomWeather;

RTL_ENUM(TIWZQJQWeatherWidget, jqwwSimpleWeather)
RTL_ENUM(TIWZQJQWeatherDegreesUnit, jqwduFahrenheit, jqwduCelsius)
RTL_ENUM(TIWZQJQSimpleWeatherErrorDisplay, jqswedCustom, jqswedText, jqswedAlert)

#define ZQ_SIMPLE_WEATHER_WIND_DIR(X)                                 \
  X(jqswwdN, N, String, Auto, "N", ZQDef("North"))                    \
  X(jqswwdNNE, NNE, String, Auto, "NNE", ZQDef("North-East"))         \
  X(jqswwdNE, NE, String, Auto, "NE", ZQDef("North-East"))            \
  X(jqswwdENE, ENE, String, Auto, "ENE", ZQDef("North-East"))         \
  X(jqswwdE, E, String, Auto, "E", ZQDef("East"))                     \
  X(jqswwdESE, ESE, String, Auto, "ESE", ZQDef("South-East"))         \
  X(jqswwdSE, SE, String, Auto, "SE", ZQDef("South-East"))            \
  X(jqswwdSSE, SSE, String, Auto, "SSE", ZQDef("South-East"))         \
  X(jqswwdS, S, String, Auto, "S", ZQDef("South"))                    \
  X(jqswwdSSW, SSW, String, Auto, "SSW", ZQDef("South-West"))         \
  X(jqswwdSW, SW, String, Auto, "SW", ZQDef("South-West"))            \
  X(jqswwdWSW, WSW, String, Auto, "WSW", ZQDef("South-West"))         \
  X(jqswwdW, W, String, Auto, "W", ZQDef("West"))                     \
  X(jqswwdWNW, WNW, String, Auto, "WNW", ZQDef("North-West"))         \
  X(jqswwdNW, NW, String, Auto, "NW", ZQDef("North-West"))            \
  X(jqswwdNNW, NNW, String, Auto, "NNW", ZQDef("North-West"))
ZQ_OPTION_ENUM(TIWZQJQSimpleWeatherStringsWindDirMember, ZQ_SIMPLE_WEATHER_WIND_DIR)

/// The names the template shows for the sixteen compass points of the wind.
class TIWZQJQSimpleWeatherStringsWindDir : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSimpleWeatherStringsWindDir, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SIMPLE_WEATHER_WIND_DIR)
};

#define ZQ_SIMPLE_WEATHER_STRINGS(X)                                                                        \
  X(jqswsWindDirection, WindDirection, Obj(TIWZQJQSimpleWeatherStringsWindDir), Auto, "windDirection", ZQDef()) \
  X(jqswsWeekDays, WeekDays, SimpleArray, Auto, "sw_weekday", ZQDef().Quoted())                            \
  X(jqswsNextFourDays, NextFourDays, String, Auto, "nextFourDays", ZQDef("Next 4 days"))
ZQ_OPTION_ENUM(TIWZQJQSimpleWeatherStringsMember, ZQ_SIMPLE_WEATHER_STRINGS)

/// The texts of the default template: wind directions, week days, the forecast's caption.
class TIWZQJQSimpleWeatherStrings : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSimpleWeatherStrings, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SIMPLE_WEATHER_STRINGS)
  /// The week days differ from the seven English names.
  bool IsWeekDaysStored();
};

/// What every kind of weather widget's options answer.
class TIWZQJQWeatherBaseOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQWeatherBaseOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  /// The statement that starts the widget.
  virtual std::string jsInit() { return {}; }
  /// The statement that asks the service again.
  virtual std::string jsDoGetWeatherInfo() { return {}; }
  void DoGetWeatherInfo();
  TIWZQJQCustomWeather* GetWeather() const;
};

#define ZQ_SIMPLE_WEATHER_OPTIONS(X)                                                                            \
  X(jqswoLocation, Location, String, Auto, "location",                                                          \
    ZQDef("").Value(&TIWZQJQSimpleWeatherOptions::LocationValue))                                               \
  X(jqswoWoeid, Woeid, String, Auto, "woeid", ZQDef(""))                                                        \
  X(jqswoTempUnit, TempUnit, Enum(TIWZQJQWeatherDegreesUnit), Auto, "unit",                                     \
    ZQDef(jqwduFahrenheit).Names({"f", "c"}))                                                                   \
  X(jqswoSuccess, OnSuccess, Func(TIWZQJSonFunc), Auto, "success",                                              \
    ZQDef().Args("$el, weather").FixedScript(&TIWZQJQSimpleWeatherOptions::SuccessFixed))                        \
  X(jqswoError, OnError, Func(TIWZQJSonFunc), Auto, "error",                                                    \
    ZQDef().Args("$el, message").FixedScript(&TIWZQJQSimpleWeatherOptions::ErrorFixed))                          \
  X(jqswoGetOnInit, GetOnInit, Boolean, Auto, "getoninit", ZQDef(true))                                         \
  X(jqswoLocationFn, LocationFn, Func(TIWZQJSonFunc), Auto, "locationFn", ZQDef())                              \
  X(jqswoStrings, Strings, Obj(TIWZQJQSimpleWeatherStrings), Auto, "strings", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQSimpleWeatherOptionsMember, ZQ_SIMPLE_WEATHER_OPTIONS)

/// The simpleWeather plugin's options.
class TIWZQJQSimpleWeatherOptions : public TIWZQJQWeatherBaseOptions {
  RTL_DECLARE_CLASS(TIWZQJQSimpleWeatherOptions, TIWZQJQWeatherBaseOptions)

 public:
  using TIWZQJQWeatherBaseOptions::TIWZQJQWeatherBaseOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SIMPLE_WEATHER_OPTIONS)
  /// How an error shows: the developer's script only, a red line of text, or an alert. Never written.
  TIWZQJQSimpleWeatherErrorDisplay GetErrorDisplay() const { return FErrorDisplay; }
  void SetErrorDisplay(TIWZQJQSimpleWeatherErrorDisplay AValue) { FErrorDisplay = AValue; }

  std::string jsInit() override;
  std::string jsDoGetWeatherInfo() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  /// The changed members in one object that runs the plugin again.
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;

  /// With a LocationFn script, "location" is that function (the place is found in the browser).
  static bool LocationValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static std::string SuccessFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string ErrorFixed(TIWZQJSon* AOptions, bool& ABefore);

 private:
  TIWZQJQSimpleWeatherErrorDisplay FErrorDisplay = jqswedText;
};

/// The widget's border: the frame of the framed widgets (a double line of
/// width 1 unless told otherwise), under the weather widget's own class name.
class TIWZQWeatherBorderOptions : public TIWZQFramedBorderOptions {
  RTL_DECLARE_CLASS(TIWZQWeatherBorderOptions, TIWZQFramedBorderOptions)

 public:
  using TIWZQFramedBorderOptions::TIWZQFramedBorderOptions;
};

/// The weather widget's behaviour; TIWZQJQWeather publishes it.
class TIWZQJQCustomWeather : public TIWZQJQContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomWeather, TIWZQJQContainer)

 public:
  static constexpr const char* DefaultCss = "ui-widget ui-widget-content ui-corner-all jquery-sw-container";

  explicit TIWZQJQCustomWeather(rtl::TComponent* AOwner);
  ~TIWZQJQCustomWeather() override;

  TIWZQJQWeatherWidget GetJQWeatherWidget() const { return FWidget; }
  /// Another kind replaces the options with that kind's (the old settings are lost).
  void SetJQWeatherWidget(TIWZQJQWeatherWidget AValue);
  TIWZQJQWeatherBaseOptions* GetJQWeatherOptions() {
    return FOptions.Get(this, "JQWeatherOptions", GetJQWeatherOptionsClass());
  }
  void SetJQWeatherOptions(TIWZQJQWeatherBaseOptions* AValue) { GetJQWeatherOptions()->Assign(AValue); }
  TIWZQJQSimpleWeatherOptions* JQSimpleWeatherOptions();
  const rtl::TClassInfo* GetJQWeatherOptionsClass() const;
  bool IsCssStored();

  // --- overrides ----------------------------------------------------------------------
  /// A width or height below 200 becomes 200.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  /// The plugin started with its literal, or in a callback the changed
  /// members in one object that runs it again.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;
  void ResetJSonProps() override;
  std::unique_ptr<iw::TIWContainerBorderOptions> CreateBorderOptions() override;

 private:
  TZQOptionSlot<TIWZQJQWeatherBaseOptions> FOptions;
  TIWZQJQWeatherWidget FWidget = jqwwSimpleWeather;
};

/// The published weather widget.
class TIWZQJQWeather : public TIWZQJQCustomWeather {
  RTL_DECLARE_CLASS(TIWZQJQWeather, TIWZQJQCustomWeather)

 public:
  using TIWZQJQCustomWeather::TIWZQJQCustomWeather;
};

}  // namespace zq
