#include "mobile/pages/IWZQJQMLockIndicator.h"

namespace zq {

// The published properties are the core class's own.
RTL_DEFINE_CLASS(TIWZQJQMLockIndicator, "IWZQJQMLockIndicator") {}

}  // namespace zq
