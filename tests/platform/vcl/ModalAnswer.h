// Answers modal forms for the lifetime of a scope, as the design host does,
// and puts back whoever answered before. Header only.
#pragma once

#include <utility>

#include "platform/vcl/Forms.h"

namespace testsupport {

class TModalAnswer {
 public:
  explicit TModalAnswer(vcl::TShowModalHandler AHandler) : FPrevious(vcl::SetShowModalHandler(std::move(AHandler))) {}
  ~TModalAnswer() { vcl::SetShowModalHandler(std::move(FPrevious)); }
  TModalAnswer(const TModalAnswer&) = delete;
  TModalAnswer& operator=(const TModalAnswer&) = delete;

 private:
  vcl::TShowModalHandler FPrevious;
};

}  // namespace testsupport
