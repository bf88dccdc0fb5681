// The mobile lock indicator: the core's page lock (its behaviour unchanged)
// with jQuery Mobile's files instead of the desktop ones.
#pragma once

#include "core/framework/services/IWZQJQCustomLockIndicator.h"

namespace zq {

/// The published mobile lock indicator.
class TIWZQJQMLockIndicator : public TIWZQJQCustomLockIndicator {
  RTL_DECLARE_CLASS(TIWZQJQMLockIndicator, TIWZQJQCustomLockIndicator)

 public:
  using TIWZQJQCustomLockIndicator::TIWZQJQCustomLockIndicator;
  bool GetMobile() override { return true; }
  bool GetHTML5() override { return true; }
};

}  // namespace zq
