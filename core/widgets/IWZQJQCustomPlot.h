// The jqPlot chart control: a region that draws one chart. It owns the
// chart's option literal, the library's global settings, the data-point
// events and the themes, and its series data (JSON text, or a server handler
// that the browser asks through the data URL "GetData"). Its browser variable
// holds the chart object, and every call made on it from the server is
// guarded so that it does nothing before the chart exists.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/widgets/IWZQJQPlotChartOptions.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJQPlotThemeEngine;

/// The chart control.
class TIWZQJQCustomPlot : public TIWZQJQContainer {
  RTL_DECLARE_CLASS(TIWZQJQCustomPlot, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomPlot(rtl::TComponent* AOwner);
  ~TIWZQJQCustomPlot() override;

  // --- option objects (made on first read; setters copy) ---------------------------
  TIWZQJQPlotOptions* GetJQPlotOptions() { return FJQPlotOptions.Get(this, "JQPlotOptions"); }
  void SetJQPlotOptions(TIWZQJQPlotOptions* AValue) { GetJQPlotOptions()->Assign(AValue); }
  TIWZQJQPlotConfig* GetJQPlotConfig() { return FJQPlotConfig.Get(this, "JQPlotConfig"); }
  void SetJQPlotConfig(TIWZQJQPlotConfig* AValue) { GetJQPlotConfig()->Assign(AValue); }
  TIWZQJQPlotEvents* GetJQPlotEvents() { return FJQPlotEvents.Get(this, "JQPlotEvents"); }
  void SetJQPlotEvents(TIWZQJQPlotEvents* AValue) { GetJQPlotEvents()->Assign(AValue); }
  TIWZQJQPlotThemeEngine* GetJQThemeEngine();
  void SetJQThemeEngine(TIWZQJQPlotThemeEngine* AValue);

  // --- data --------------------------------------------------------------------------
  /// The series data as JSON text ("[]" when empty). The text is script: it
  /// reaches the page as the data variable's value.
  const std::string& GetJQPlotData() const { return FJQPlotData; }
  void SetJQPlotData(const std::string& AValue) { FJQPlotData = AValue.empty() ? "[]" : AValue; }
  const TIWZQJQPlotGetDataEvent& GetOnGetJQPlotData() { return GetJQPlotOptions()->GetOnGetJQPlotData(); }
  void SetOnGetJQPlotData(const TIWZQJQPlotGetDataEvent& AValue) { GetJQPlotOptions()->SetOnGetJQPlotData(AValue); }
  const TIWZQJQPlotGetDataExEvent& GetOnGetJQPlotDataEx() { return GetJQPlotOptions()->GetOnGetJQPlotDataEx(); }
  void SetOnGetJQPlotDataEx(const TIWZQJQPlotGetDataExEvent& AValue) {
    GetJQPlotOptions()->SetOnGetJQPlotDataEx(AValue);
  }
  /// The control's map id: 32 hexadecimal digits, made on first call.
  std::string GetMapID();
  /// The data URL, registered for the current session on first call.
  std::string GetDataUrl();
  /// Answers the data URL: the handler's data as JSON.
  void UrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                  iw::THttpReply* AReply);

  /// The browser variable holding the chart object: the HTML name + "JQObj".
  std::string GetJQObjectName();
  /// `AScript` run only while the chart variable is defined and not null.
  std::string DoProtectMethod(const std::string& AScript);

 private:
  TZQOptionSlot<TIWZQJQPlotOptions> FJQPlotOptions;
  TZQOptionSlot<TIWZQJQPlotConfig> FJQPlotConfig;
  TZQOptionSlot<TIWZQJQPlotEvents> FJQPlotEvents;
  TZQOptionSlot<TIWZQJSon> FJQThemeEngine;
  std::string FJQPlotData = "[]";
  std::string FMapID;
  std::string FDataUrl;
};

}  // namespace zq
