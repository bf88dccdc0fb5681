// The mobile chart: the core chart (its data URL and options unchanged),
// drawn when its page is shown: jqPlot cannot measure a hidden page.
#pragma once

#include <string>

#include "core/widgets/IWZQJQCustomPlot.h"
#include "mobile/pages/IWZQJQMFlow.h"

namespace zq {

/// The mobile chart's behaviour; TIWZQJQMPlot publishes it.
class TIWZQJQMCustomPlot : public TIWZQJQMFlow<TIWZQJQCustomPlot> {
  RTL_DECLARE_CLASS(TIWZQJQMCustomPlot, TIWZQJQMFlow<TIWZQJQCustomPlot>)

 public:
  using TIWZQJQMFlow::TIWZQJQMFlow;

  /// The re-renders: each marks the chart as re-rendered directly (its
  /// start-up then runs at once), then re-renders the region.
  void AjaxReRender() { AjaxReRender(false, false); }
  void AjaxReRender(bool ABrowserResize, bool AKeepPosition);
  void AjaxReRender(bool ABrowserResize, TRenderRegionAsyncMethod AMethod, const std::string& AAfterLazyLoadJS,
                    const std::string& AAppendToHTMLID);
  bool GetDirectAjaxReRender() const { return FDirectAjaxReRender; }

  /// The core's declarations and its drawing, the drawing deferred to the
  /// "pageshow" of the chart's page until re-rendered directly; nothing
  /// when there is nothing to draw (outside a page, never re-rendered).
  std::string GetRenderScript() override;

 protected:
  std::string FlowStyle() override { return FlowHeightStyle(); }

 private:
  bool FDirectAjaxReRender = false;
};

/// The published mobile chart.
class TIWZQJQMPlot : public TIWZQJQMCustomPlot {
  RTL_DECLARE_CLASS(TIWZQJQMPlot, TIWZQJQMCustomPlot)

 public:
  using TIWZQJQMCustomPlot::TIWZQJQMCustomPlot;
};

}  // namespace zq
