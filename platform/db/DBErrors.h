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

/// A value the data set refuses (a required field left empty, an integer out
/// of its field's range): its message is for the user who gave the value.
class EDatabaseValueError : public EDatabaseError, public rtl::IVisitorMessage {
 public:
  using EDatabaseError::EDatabaseError;
};

}  // namespace db
