// A server handler that records how often it ran and the parameters of its
// last call, for the tests of the message components.
#pragma once

#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "platform/classes/Classes.h"

namespace zqtest {

class TEventRecorder : public rtl::TObject {
 public:
  void Event(rtl::TObject*, rtl::TStrings* AParams) {
    ++Count;
    Params.Clear();
    if (AParams) Params.Assign(AParams);
  }
  zq::TIWZQEvent Handler() { return zq::TIWZQEvent(this, &TEventRecorder::Event); }
  std::string Value(const std::string& AName) { return Params.GetValues(AName); }
  int Count = 0;
  rtl::TStringList Params;
};

}  // namespace zqtest
