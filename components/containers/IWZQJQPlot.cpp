/*
 * Registers the chart's published properties: the jqPlot options, data, events, resizing and theme
 * accessors all come from the base control and are only bound to names here.
 */
#include "components/containers/IWZQJQPlot.h"

#include "core/framework/jqui/IWZQJQControlDragDrop.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQPlot, "IWZQJQPlot") {
  using T = TIWZQJQPlot;
  c.Prop("JQPlotOptions", &T::GetJQPlotOptions, &T::SetJQPlotOptions);
  // The default is the text of an empty JavaScript array, not an empty string.
  c.Prop("JQPlotData", &T::GetJQPlotData, &T::SetJQPlotData).Default("[]");
  c.Prop("JQPlotConfig", &T::GetJQPlotConfig, &T::SetJQPlotConfig);
  c.Prop("JQPlotEvents", &T::GetJQPlotEvents, &T::SetJQPlotEvents);
  c.Prop("JQResizeOptions", &T::GetJQResizeOptions, &T::SetJQResizeOptions);
  c.Prop("JQThemeEngine", &T::GetJQThemeEngine, &T::SetJQThemeEngine);
  c.Prop("OnGetJQPlotData", &T::GetOnGetJQPlotData, &T::SetOnGetJQPlotData);
  c.Prop("OnGetJQPlotDataEx", &T::GetOnGetJQPlotDataEx, &T::SetOnGetJQPlotDataEx);
  c.Prop("JQReDrawAfterResize", &T::GetJQReDrawAfterResize, &T::SetJQReDrawAfterResize).Default(false);
}

}  // namespace zq
