// The mask and the watermark of an input whose control writes its callback
// answer in its one method (the edit, the auto-complete, the date pickers):
// their Active switch set during a callback is stored and marked, and the
// control's one method writes it with the control's other changes.
#pragma once

#include <functional>
#include <string>

#include "core/framework/jqui/IWZQJQControlInputs.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

/// The callback side of a decoration's Active switch.
class TZQDecorationSwitch {
 public:
  /// Runs `AStore` (the decoration's own store of the value). During a
  /// callback the store answers nothing of its own; while the decoration is
  /// on the page (`AOnPage`) the switch is marked and the change set of the
  /// first control up from `AOptions` that writes its answer is queued.
  /// Without such a control the store answers as it always did.
  void Store(rtl::TPersistent* AOptions, bool AOnPage, const std::function<void()>& AStore);
  /// Whether the switch was marked since the last answer; unmarks it.
  bool Take();

 private:
  bool FMarked = false;
};

/// The mask of such an input: the target is the owning control's JQHTMLName.
class TIWZQJQInputMaskOptions : public TIWZQJQMaskOptions {
  RTL_DECLARE_CLASS(TIWZQJQInputMaskOptions, TIWZQJQMaskOptions)

 public:
  using TIWZQJQMaskOptions::TIWZQJQMaskOptions;
  /// Stores the value; during a callback the mask, while enabled, is applied
  /// or removed in the owning control's answer.
  void SetActive(bool AValue);
  /// The switch stored since the last answer: the mask on its target, or
  /// "unmask"; nothing when none.
  void WriteSwitch(TZQWidgetOps& AOps);

 private:
  TZQDecorationSwitch FSwitch;
};

/// The watermark of such an input: the target is the owning control's
/// JQHTMLName.
class TIWZQJQInputWatermarkOptions : public TIWZQJQWatermarkOptions {
  RTL_DECLARE_CLASS(TIWZQJQInputWatermarkOptions, TIWZQJQWatermarkOptions)

 public:
  using TIWZQJQWatermarkOptions::TIWZQJQWatermarkOptions;
  std::string GetTargetHTMLName() override;
  /// Stores the value; during a callback the watermark, while enabled, is
  /// switched in the owning control's answer.
  void SetActive(bool AValue);
  /// The switch stored since the last answer: "WatermarkActivate" or
  /// "WatermarkUnactivate" on its target; nothing when none.
  void WriteSwitch(TZQWidgetOps& AOps);

 private:
  TZQDecorationSwitch FSwitch;
};

/// The switches of an input's mask and watermark stored since the last
/// answer (either may be null: not created).
void ZQWriteDecorationSwitches(TZQWidgetOps& AOps, TIWZQJQInputMaskOptions* AMask,
                               TIWZQJQInputWatermarkOptions* AWatermark);

}  // namespace zq
