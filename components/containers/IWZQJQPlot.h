// The desktop chart: the jqPlot chart control with its properties published.
#pragma once

#include "core/widgets/IWZQJQCustomPlot.h"
#include "core/widgets/IWZQJQPlotThemes.h"

namespace zq {

/// A jqPlot chart on a desktop form.
class TIWZQJQPlot : public TIWZQJQCustomPlot {
  RTL_DECLARE_CLASS(TIWZQJQPlot, TIWZQJQCustomPlot)

 public:
  using TIWZQJQCustomPlot::TIWZQJQCustomPlot;
};

}  // namespace zq
