// The combo box: the web framework's drop-down list with the jQuery UI look,
// an access key and a tie to a slider: choosing an entry moves the slider's
// handle to the entry's position. Named as a slider's output control, the
// combo box follows the handle as well.
#pragma once

#include <string>

#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "platform/web/IWControls.h"

namespace zq {

class TIWZQJQCustomSlider;

/// The combo box's behaviour; TIWZQJQComboBox publishes it.
class TIWZQJQCustomComboBox : public iw::TIWComboBox {
  RTL_DECLARE_CLASS(TIWZQJQCustomComboBox, iw::TIWComboBox)

 public:
  explicit TIWZQJQCustomComboBox(rtl::TComponent* AOwner);

  /// The slider the selection drives; null when none or after it was freed.
  TIWZQJQCustomSlider* GetJQSlider() const;
  void SetJQSlider(TIWZQJQCustomSlider* AValue);
  char GetHotKey() const { return FHotKey; }
  void SetHotKey(char AValue) { FHotKey = AValue; }

  /// The framework's SELECT with "accesskey"; with a slider, the page's
  /// ready code binds the change of entry to the slider's value.
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;

 private:
  TIWZQComponentRef FJQSlider;
  char FHotKey = 0;
};

/// The published combo box.
class TIWZQJQComboBox : public TIWZQJQCustomComboBox {
  RTL_DECLARE_CLASS(TIWZQJQComboBox, TIWZQJQCustomComboBox)

 public:
  using TIWZQJQCustomComboBox::TIWZQJQCustomComboBox;
};

}  // namespace zq
