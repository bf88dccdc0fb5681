// What the spreadsheet writer's tests and the readers' sample program share.
#pragma once

#include "components/grid/IWZQNativeExcel.h"

namespace zqtest_native_excel {

/// A writer without owner, freed at the end of its scope.
struct TWriter {
  zq::TmxNativeExcel* W = rtl::Create<zq::TmxNativeExcel>(nullptr);
  TWriter() = default;
  TWriter(const TWriter&) = delete;
  TWriter& operator=(const TWriter&) = delete;
  ~TWriter() { W->Free(); }
  zq::TmxNativeExcel* operator->() const { return W; }
};

}  // namespace zqtest_native_excel
