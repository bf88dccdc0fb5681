// The jqPlot chart control: a region that draws one chart. It owns the
// chart's option literal, the library's global settings, the data-point
// events and the themes, and its series data (JSON text, or a server handler
// that the browser asks through the data URL "GetData"). Its browser variable
// holds the chart object, and every call made on it from the server is
// guarded so that it does nothing before the chart exists.
#pragma once

#include <string>
#include <vector>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/widgets/IWZQJQPlotChartOptions.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJQPlotThemeEngine;

/// The plugin files a chart needs ("jqPlot/plugins/..."; the ".min" form
/// without the debug switch). A name may stand more than once: the page
/// links each file once.
class TIWZQPluginsFilesToLoad : public rtl::TStringList {
 public:
  void AddRenderFile(TIWZQJQPlotSeriesRenders AValue);
  void AddRenderFile(TIWZQJQPlotAxesRenders AValue);
  void AddRenderFile(TIWZQJQPlotTickRenders AValue);
  void AddRenderFile(TIWZQJQPlotLabelRenders AValue);
  void AddRenderFile(TIWZQJQPlotLegendRenders AValue);
  /// A plugin's file by its plain name ("jqplot.cursor.js"); "" adds nothing.
  void AddRenderFile(const std::string& AFile);
  void RemoveRenderFile(TIWZQJQPlotSeriesRenders AValue);
  void RemoveRenderFile(TIWZQJQPlotAxesRenders AValue);
  void RemoveRenderFile(TIWZQJQPlotTickRenders AValue);
  void RemoveRenderFile(TIWZQJQPlotLabelRenders AValue);
  void RemoveRenderFile(TIWZQJQPlotLegendRenders AValue);
  void RemoveRenderFile(const std::string& AFile);

 private:
  void AddFiles(const std::vector<const char*>& AFiles);
  void RemoveFiles(const std::vector<const char*>& AFiles);
};

/// A jqPlot file ("jqPlot/...") in the form the debug switch chooses.
std::string ZQPlotFile(const std::string& APlainName);

/// The chart control.
class TIWZQJQCustomPlot : public TIWZQJQContainer, public IIWZQWidgetWriter {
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

  /// Replot the chart when its region was resized in the browser.
  bool GetJQReDrawAfterResize() const { return FJQReDrawAfterResize; }
  void SetJQReDrawAfterResize(bool AValue) { FJQReDrawAfterResize = AValue; }

  // --- render ---------------------------------------------------------------------
  /// Adds the plugin files the options need (nothing for a null list).
  void GetJSFilesToLoad(TIWZQPluginsFilesToLoad* AList);
  /// The first half of the creation script: the data and chart variables
  /// and the global settings.
  std::string GetInitJSVars();
  /// The second half: the jqPlot call, the event bindings and the themes.
  std::string GetDOMReadyScript();
  /// The data text as it is written into the page: JSON is written again by
  /// the JSON writer; any other script keeps its text with "</" as "<\/".
  std::string GetDataScript();
  iw::TIWHTMLTagPtr DoRenderHTML(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// The declarations, then the one method's drawing in the ready function
  /// (nothing without data to draw).
  std::string GetRenderScript() override;
  /// The first render: the chart drawn with its events and themes (a desktop
  /// chart without data to draw: nothing); a callback: the theme engine's
  /// active theme when it changed.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// The theme engine's active theme changed during a callback: marked for
  /// the one method.
  void ActiveThemeChanged();
  std::string GetAfterResizeScript() override;
  std::string GetDocumentationLink() override;
  void ResetJSonProps() override;

  // --- chart actions: js<Action> answers the guarded script, <Action> queues it --
  std::string jsDestroyJQPlot();
  void DestroyJQPlot();
  std::string jsDrawJQPlot();
  void DrawJQPlot();
  std::string jsDrawSeries(const ISuperObject& AOptions, int AIndex);
  void DrawSeries(const ISuperObject& AOptions, int AIndex);
  /// `ATarget` is a script expression (a quoted id), inserted as it stands.
  std::string jsInit(const std::string& ATarget, const ISuperObject& AData, const ISuperObject& AOptions);
  void Init(const std::string& ATarget, const ISuperObject& AData, const ISuperObject& AOptions);
  std::string jsMoveSeriesToBack(int AIndex);
  void MoveSeriesToBack(int AIndex);
  std::string jsMoveSeriesToFront(int AIndex);
  void MoveSeriesToFront(int AIndex);
  std::string jsQuickInit();
  void QuickInit();
  std::string jsRedraw(bool AClear);
  void Redraw(bool AClear);
  /// Draws the chart again from `AData` and `AOptions`.
  std::string jsReInitialize(const ISuperObject& AData, const ISuperObject& AOptions);
  void ReInitialize(const ISuperObject& AData, const ISuperObject& AOptions);
  std::string jsReplot(const ISuperObject& AOptions);
  void Replot(const ISuperObject& AOptions);
  std::string jsResetAxesScalenit(bool AAxes, const ISuperObject& AOptions);
  void ResetAxesScale(bool AAxes, const ISuperObject& AOptions);
  std::string jsRestoreOriginalSeriesOrder();
  void RestoreOriginalSeriesOrder();
  std::string jsRestorePreviousSeriesOrder();
  void RestorePreviousSeriesOrder();
  /// The (unguarded) script that draws the chart into the image control
  /// `AImage`; EIWZQJQuery for no image or a control that is no image.
  std::string jsChartToImage(TIWZQJSContainer* AImage);
  void ChartToImage(TIWZQJSContainer* AImage);

 private:
  /// The chart variable's call `ACall`, guarded.
  std::string Call(const std::string& ACall);
  void Queue(const std::string& AScript);
  /// A JSON argument as the chart writes it (null for none).
  std::string Arg(const ISuperObject& AValue);

  bool FJQReDrawAfterResize = false;
  TZQOptionSlot<TIWZQJQPlotOptions> FJQPlotOptions;
  TZQOptionSlot<TIWZQJQPlotConfig> FJQPlotConfig;
  TZQOptionSlot<TIWZQJQPlotEvents> FJQPlotEvents;
  TZQOptionSlot<TIWZQJSon> FJQThemeEngine;
  std::string FJQPlotData = "[]";
  std::string FMapID;
  std::string FDataUrl;
  TZQChangeSet FChanges;
};

}  // namespace zq
