// The data layer's exception class.
#pragma once

#include "platform/rtl/Exceptions.h"

namespace db {

/// Raised for misuse of a data set, a field or a filter (closed data set,
/// unknown field, bad filter text, failed write).
class EDatabaseError : public rtl::Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EDatabaseError"; }
};

}  // namespace db
