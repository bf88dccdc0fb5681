// The step wizard in the form designer's live view: a click on a step's
// title or on the wizard's previous and next buttons switches the step the
// designer shows.
#pragma once

#include <optional>

#include "core/design/IWZQJQPaintHandlerDsn.h"

namespace zq {

class TIWZQJQCustomWizard;

/// The live design painter of a step wizard. Its clicks always answer
/// False: the wizard's own buttons stay the page's.
class TIWZQJQWizardPaintHandlerDsn : public TIWZQJQPaintHandlerDsn {
  RTL_DECLARE_CLASS(TIWZQJQWizardPaintHandlerDsn, TIWZQJQPaintHandlerDsn)
 public:
  /// Raises EInvalidCast when `AControl` is no wizard.
  explicit TIWZQJQWizardPaintHandlerDsn(vcl::TControl* AControl, vcl::TCanvas* ACanvas = nullptr);

 protected:
  /// A step title (the "A" inside an "LI" with the id "<wizard's jQuery
  /// name>-t-<n>", or a "SPAN" inside that "A") activates step n and
  /// refreshes the view at once. Any other "A" with a parent goes by its
  /// link target: "#next" and "#previous" move one step when there is one
  /// (the wizard refreshes the view itself); anything else does nothing.
  bool DesignClick(const TIWZQDesignElement& AElement) override;

 private:
  TIWZQJQCustomWizard* Wizard();
  /// The step a title anchor names; none for any other anchor.
  std::optional<int> TitleStep(TIWZQJQCustomWizard* AWizard, const TIWZQDesignElement& AAnchor);
  void ShowStep(TIWZQJQCustomWizard* AWizard, int AIndex);
};

}  // namespace zq
