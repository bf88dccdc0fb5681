// The tabs in the form designer's live view: a click on a tab's header
// shows that tab's page in the designer.
#pragma once

#include "core/design/IWZQJQPaintHandlerDsn.h"

namespace zq {

class TIWZQJQCustomTabs;

/// The live design painter of a tabs control.
class TIWZQJQTabsPaintHandlerDsn : public TIWZQJQPaintHandlerDsn {
  RTL_DECLARE_CLASS(TIWZQJQTabsPaintHandlerDsn, TIWZQJQPaintHandlerDsn)
 public:
  /// Raises EInvalidCast when `AControl` is no tabs control.
  explicit TIWZQJQTabsPaintHandlerDsn(vcl::TControl* AControl, vcl::TCanvas* ACanvas = nullptr);

 protected:
  /// An "A" inside the "LI" with the id "<tabs' jQuery name>-<n>" (the tab
  /// headers of the design page) makes tab n the active one and refreshes
  /// the view at once: True. Anything else: False, nothing changes.
  bool DesignClick(const TIWZQDesignElement& AElement) override;

 private:
  TIWZQJQCustomTabs* Tabs();
};

}  // namespace zq
