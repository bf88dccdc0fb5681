// The writer of a script a control starts besides its widget's own (a plugin
// that extends the widget once it is made, a bar attached to it, a spinner on
// an edit's input): its first render goes through the one method, as a
// widget's does, and stands in a ready function of its own after the
// control's.
#pragma once

#include <functional>
#include <utility>

#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

/// The one method of such a part: the statements the control's `AWrite`
/// writes on the first render. What the part starts takes its options once:
/// a callback has nothing of it (the control's own writer writes those).
class TZQPartWriter final : public IIWZQWidgetWriter {
 public:
  using TWrite = std::function<void(TZQWidgetOps&)>;
  explicit TZQPartWriter(TWrite AWrite) : FWrite(std::move(AWrite)) {}
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override {
    if (AChanged) return;
    TZQWidgetOps ops(AScript);
    FWrite(ops);
  }

 private:
  TWrite FWrite;
};

}  // namespace zq
