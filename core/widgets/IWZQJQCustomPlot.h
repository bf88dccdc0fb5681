// The jqPlot chart control: a region that draws one chart. Its browser
// variable holds the chart object, and every call made on it from the server
// is guarded so that it does nothing before the chart exists.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"

namespace zq {

/// The chart control.
class TIWZQJQCustomPlot : public TIWZQJQContainer {
  RTL_DECLARE_CLASS(TIWZQJQCustomPlot, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomPlot(rtl::TComponent* AOwner);

  /// The browser variable holding the chart object: the HTML name + "JQObj".
  std::string GetJQObjectName();
  /// `AScript` run only while the chart variable is defined and not null.
  std::string DoProtectMethod(const std::string& AScript);
};

}  // namespace zq
