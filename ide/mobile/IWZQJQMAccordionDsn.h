// The collapsible set in the form designer's live view: a click on a block
// header opens that block in the designer. The closed blocks lie behind the
// set's live page, so that a click on any header reaches the page; the open
// block lies over its content area, where a click selects it.
#pragma once

#include "core/design/IWZQJQPaintHandlerDsn.h"
#include "platform/ide/DesignSurface.h"

namespace zq {

class TIWZQJQMCustomAccordion;

/// The live design painter of a collapsible set.
class TIWZQJQMAccordionPaintHandlerDsn : public TIWZQJQPaintHandlerDsn, public ide::IDesignViewLayers {
  RTL_DECLARE_CLASS(TIWZQJQMAccordionPaintHandlerDsn, TIWZQJQPaintHandlerDsn)
 public:
  /// Raises EInvalidCast when `AControl` is no collapsible set.
  explicit TIWZQJQMAccordionPaintHandlerDsn(vcl::TControl* AControl, vcl::TCanvas* ACanvas = nullptr);

  /// Every block of the set but the open one.
  bool ChildBehindView(vcl::TControl* AChild) override;

 protected:
  /// The clicked element or the nearest element above it that is an "H3"
  /// (any case) must carry the id "<set's jQuery name>-<n>" (the block
  /// headers of the design page): block n opens and the view is refreshed
  /// at once, True. Anything else: False, nothing changes.
  bool DesignClick(const TIWZQDesignElement& AElement) override;

 private:
  TIWZQJQMCustomAccordion* Accordion();
};

}  // namespace zq
