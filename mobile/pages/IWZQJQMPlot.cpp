/*
 * Draws the core chart on a mobile page, holding the drawing back until the page is shown.
 * GetRenderScript takes the chart's start-up script and wraps it in a "pageshow" handler, unless
 * FDirectAjaxReRender is set. Both AjaxReRender overloads set that flag and nothing here clears
 * it, so after a first direct re-render the later scripts run at once too.
 */
#include "mobile/pages/IWZQJQMPlot.h"

#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/widgets/IWZQJQPlotThemes.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQMCustomPlot, "IWZQJQMPlot") {}

RTL_DEFINE_CLASS(TIWZQJQMPlot, "IWZQJQMPlot") {
  using T = TIWZQJQMPlot;
  c.Prop("JQPlotOptions", &T::GetJQPlotOptions, &T::SetJQPlotOptions);
  c.Prop("JQPlotData", &T::GetJQPlotData, &T::SetJQPlotData).Default("[]");
  c.Prop("JQPlotConfig", &T::GetJQPlotConfig, &T::SetJQPlotConfig);
  c.Prop("JQPlotEvents", &T::GetJQPlotEvents, &T::SetJQPlotEvents);
  c.Prop("JQResizeOptions", &T::GetJQResizeOptions, &T::SetJQResizeOptions);
  c.Prop("JQThemeEngine", &T::GetJQThemeEngine, &T::SetJQThemeEngine);
  c.Prop("OnGetJQPlotData", &T::GetOnGetJQPlotData, &T::SetOnGetJQPlotData);
  c.Prop("OnGetJQPlotDataEx", &T::GetOnGetJQPlotDataEx, &T::SetOnGetJQPlotDataEx);
  c.Prop("JQReDrawAfterResize", &T::GetJQReDrawAfterResize, &T::SetJQReDrawAfterResize).Default(false);
}

void TIWZQJQMCustomPlot::AjaxReRender(bool ABrowserResize, bool AKeepPosition) {
  // Set before the inherited call, so a script rendered during that call already sees the flag.
  FDirectAjaxReRender = true;
  TIWZQCustomRegion::AjaxReRender(ABrowserResize, AKeepPosition);
}

void TIWZQJQMCustomPlot::AjaxReRender(bool ABrowserResize, TRenderRegionAsyncMethod AMethod,
                                      const std::string& AAfterLazyLoadJS, const std::string& AAppendToHTMLID) {
  FDirectAjaxReRender = true;
  TIWZQCustomRegion::AjaxReRender(ABrowserResize, AMethod, AAfterLazyLoadJS, AAppendToHTMLID);
}

std::string TIWZQJQMCustomPlot::GetRenderScript() {
  if (IsDesigning()) return TIWZQJQMFlow::GetRenderScript();
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  std::string draw = ZQLinesText(TZQBreaks::None, lines);
  if (!FDirectAjaxReRender) draw = JSOnPageEvent(this, draw, "pageshow");
  // Tested after the wrapping, so a chart that ends up with no drawing code leaves out its
  // variable declarations as well.
  if (draw.empty()) return {};
  return GetInitJSVars() + ZQJQMReadyScript(draw);
}

}  // namespace zq
