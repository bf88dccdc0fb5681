// The Google map: the whole map (overlays, markers, layers, panorama,
// directions and services) goes to the browser in one gmap3 call; the maps
// API is loaded only when the page has none. The dragged marker and the
// map's centre and zoom come back through two hidden inputs; the option
// tree's actions and setters talk to the live map during callbacks.
#pragma once

#include <string>

#include "components/services/IWZQJQGMap3Options.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

/// The map's behaviour; TIWZQJQGMap3 publishes it.
class TIWZQJQCustomGMapV3 : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomGMapV3, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomGMapV3(rtl::TComponent* AOwner);
  ~TIWZQJQCustomGMapV3() override;

  TIWZQJQGMap3Options* GetJQGMapV3Options() { return FOptions.Get(this, "JQGMapV3Options"); }
  void SetJQGMapV3Options(TIWZQJQGMap3Options* AValue) { GetJQGMapV3Options()->Assign(AValue); }
  /// The maps API's loader; stored only when it differs from the default.
  const std::string& GetGoogleMapsAPIUrl() const { return FGoogleMapsAPIUrl; }
  void SetGoogleMapsAPIUrl(const std::string& AValue) { FGoogleMapsAPIUrl = AValue; }
  bool GoogleMapsAPIUrlStored() const { return FGoogleMapsAPIUrl != DefaultGoogleMapsAPIUrl(); }
  static std::string DefaultGoogleMapsAPIUrl();
  bool GetGoogleMapsExpermental() const { return FGoogleMapsExpermental; }
  void SetGoogleMapsExpermental(bool AValue) { FGoogleMapsExpermental = AValue; }

  /// N + "_INIT": the browser function that creates the map.
  std::string InitializeGMap3FuncName() { return GetJQHTMLName() + "_INIT"; }
  std::string GetGMapObj() { return GetJQHTMLName() + "_OBJ"; }
  /// A browser parameter's expression reading the stored arguments of the
  /// last stored-arguments event ("ZQGetEventParamsFromData(G,i[,'path'])").
  std::string CurrEventParamsJs(int AArgumentIndex, const std::string& APropPath);
  /// Destroys the live map (and removes its element with `ARemove`).
  std::string jsGMap3Destroy(bool ARemove);
  void GMap3Destroy(bool ARemove);

  std::string GetDocumentationLink() override { return "https://github.com/jbdemonte/gmap3"; }
  /// WriteWidgetScript's lines, joined as a script joins its lines.
  std::string GetRenderScript() override;
  /// The map's init function with the whole literal and the ready function
  /// that loads the maps API or calls it; in a callback the changes of the
  /// option object that sent them, on its live object (the root's and those
  /// without one reach the browser through the run-time actions only).
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  std::string GetPluginDestroyJs() override;
  void ResetJSonProps() override;
  bool RenderAsyncSize() override { return false; }

  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  TZQOptionSlot<TIWZQJQGMap3Options> FOptions;
  std::string FGoogleMapsAPIUrl;
  bool FGoogleMapsExpermental = false;
};

/// The published map.
class TIWZQJQGMap3 : public TIWZQJQCustomGMapV3 {
  RTL_DECLARE_CLASS(TIWZQJQGMap3, TIWZQJQCustomGMapV3)

 public:
  using TIWZQJQCustomGMapV3::TIWZQJQCustomGMapV3;
};

}  // namespace zq
