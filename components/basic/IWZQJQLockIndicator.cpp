#include "components/basic/IWZQJQLockIndicator.h"

namespace zq {

// PluginVersion, Indicators, AsyncIndicatorIndex and SubmitIndicatorIndex
// (both -1 by default, then not stored) are published by the base.
RTL_DEFINE_CLASS(TIWZQJQLockIndicator, "IWZQJQLockIndicator") {}

}  // namespace zq
