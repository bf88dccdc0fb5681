// The border of a widget drawn inside a frame of its own: a double line one
// pixel wide unless told otherwise.
#pragma once

#include "core/framework/common/IWZQJQControl.h"

namespace zq {

/// Border options whose declared defaults are the frame (numeric width 1,
/// double line): a form file that stores no border reads the frame back, and
/// one that stores another border, "none" included, keeps it. A widget makes
/// them its border (CreateBorderOptions) and renews its border in its
/// constructor.
class TIWZQFramedBorderOptions : public TIWZQContainerBorderOptions {
  RTL_DECLARE_CLASS(TIWZQFramedBorderOptions, TIWZQContainerBorderOptions)

 public:
  TIWZQFramedBorderOptions();
};

}  // namespace zq
