#include "core/widgets/IWZQJQCustomPlot.h"

#include "core/framework/options/IWZQJQResponse.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQCustomPlot, "IWZQJQPlotCharts") {}

TIWZQJQCustomPlot::TIWZQJQCustomPlot(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {}

std::string TIWZQJQCustomPlot::GetJQObjectName() { return GetHTMLName() + "JQObj"; }

std::string TIWZQJQCustomPlot::DoProtectMethod(const std::string& AScript) {
  const std::string name = GetJQObjectName();
  const std::string& nl = TIWZQJScript::LineBreak();
  return "if ((typeof(" + name + ") != \"undefined\") && (" + name + " != null)) {" + nl + AScript + nl + "}" + nl;
}

}  // namespace zq
