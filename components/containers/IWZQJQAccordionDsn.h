// The accordion in the form designer's live view: a click on a pane's
// header opens that pane in the designer.
#pragma once

#include "core/design/IWZQJQPaintHandlerDsn.h"

namespace zq {

class TIWZQJQCustomAccordion;

/// The live design painter of an accordion.
class TIWZQJQAccordionPaintHandlerDsn : public TIWZQJQPaintHandlerDsn {
  RTL_DECLARE_CLASS(TIWZQJQAccordionPaintHandlerDsn, TIWZQJQPaintHandlerDsn)
 public:
  /// Raises EInvalidCast when `AControl` is no accordion.
  explicit TIWZQJQAccordionPaintHandlerDsn(vcl::TControl* AControl, vcl::TCanvas* ACanvas = nullptr);

 protected:
  /// An "A" inside the "H3" with the id "<accordion's jQuery name>-<n>"
  /// (the pane headers of the design page) opens the pane whose TabIndex
  /// is n and refreshes the view at once: True. Anything else: False,
  /// nothing changes.
  bool DesignClick(const TIWZQDesignElement& AElement) override;

 private:
  TIWZQJQCustomAccordion* Accordion();
};

}  // namespace zq
