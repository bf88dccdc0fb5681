// A component that an event of its own settles (a message dialog answered
// and closed) goes when that event has returned: the event road still uses
// it until then.
#pragma once

#include <utility>

#include "platform/classes/ObjectModel.h"

namespace zq {

class TZQFreeAfterEvent {
 public:
  /// Runs the event `ARun`; frees `AOwner` after it (also when it raises)
  /// when `Finish` was called meanwhile.
  template <class F>
  void Run(rtl::TObject* AOwner, F&& ARun) {
    ++FDepth;
    try {
      std::forward<F>(ARun)();
    } catch (...) {
      Leave(AOwner);
      throw;
    }
    Leave(AOwner);
  }
  /// Frees `AOwner` now, or when the running event returns.
  void Finish(rtl::TObject* AOwner) {
    if (FDepth > 0)
      FPending = true;
    else
      AOwner->Free();
  }

 private:
  void Leave(rtl::TObject* AOwner) {
    if (--FDepth == 0 && FPending) AOwner->Free();
  }
  int FDepth = 0;
  bool FPending = false;
};

}  // namespace zq
