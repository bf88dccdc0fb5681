// The desktop lock indicator: the page lock of the core
// (core/framework/services/IWZQJQCustomLockIndicator.h), whose behaviour and
// properties it is, under the name form files know it by.
#pragma once

#include "core/framework/services/IWZQJQCustomLockIndicator.h"

namespace zq {

/// The published lock indicator.
class TIWZQJQLockIndicator : public TIWZQJQCustomLockIndicator {
  RTL_DECLARE_CLASS(TIWZQJQLockIndicator, TIWZQJQCustomLockIndicator)

 public:
  using TIWZQJQCustomLockIndicator::TIWZQJQCustomLockIndicator;
};

}  // namespace zq
