/*
 * Turns clicks in the designer's live view of a step wizard into changes of its active step.
 * DesignClick starts from the clicked element and its parent, lets TitleStep read a step number
 * out of a title anchor's id, and falls back to the link target when the anchor is no title.
 */
#include "components/containers/IWZQJQWizardDsn.h"

#include "components/containers/IWZQJQSheetSupport.h"
#include "components/containers/IWZQJQWizard.h"

namespace zq {

TIWZQJQWizardPaintHandlerDsn::TIWZQJQWizardPaintHandlerDsn(vcl::TControl* AControl, vcl::TCanvas* ACanvas)
    : TIWZQJQPaintHandlerDsn(rtl::As<TIWZQJQCustomWizard>(AControl), ACanvas) {}

TIWZQJQCustomWizard* TIWZQJQWizardPaintHandlerDsn::Wizard() { return rtl::As<TIWZQJQCustomWizard>(GetControl()); }

std::optional<int> TIWZQJQWizardPaintHandlerDsn::TitleStep(TIWZQJQCustomWizard* AWizard,
                                                           const TIWZQDesignElement& AAnchor) {
  std::unique_ptr<TIWZQDesignElement> parent = AAnchor.GetParentElement();
  if (!parent || !parent->IsTag("LI")) return std::nullopt;
  // The id sits on the anchor, not on the LI. For a wizard named WIZ the prefix is "WIZ-t-", so
  // "WIZ-t-2" stands for step 2.
  return ZQSheetIndexFromId(AAnchor.GetId(), AWizard->GetJQHTMLName() + "-t-");
}

void TIWZQJQWizardPaintHandlerDsn::ShowStep(TIWZQJQCustomWizard* AWizard, int AIndex) {
  AWizard->SetActiveStepIndex(AIndex);
  UpdateWebBrowser(0);
}

bool TIWZQJQWizardPaintHandlerDsn::DesignClick(const TIWZQDesignElement& AElement) {
  TIWZQJQCustomWizard* wizard = Wizard();
  if (!wizard) return false;
  std::unique_ptr<TIWZQDesignElement> parent = AElement.GetParentElement();
  if (!parent) return false;
  if (AElement.IsTag("SPAN")) {
    // The number and the "current step" note inside a step title.
    if (!parent->IsTag("A")) return false;
    // The clicked span has no step id of its own, so its parent anchor is examined instead.
    if (const std::optional<int> step = TitleStep(wizard, *parent)) ShowStep(wizard, *step);
    return false;
  }
  if (!AElement.IsTag("A")) return false;
  if (const std::optional<int> step = TitleStep(wizard, AElement)) {
    ShowStep(wizard, *step);
    return false;
  }
  const std::string target = AElement.GetLinkTarget();
  const int active = wizard->GetActiveStepIndex();
  // With 3 steps, "#next" works from step 0 or 1 and does nothing on step 2.
  if (target == "#next" && active < wizard->GetStepCount() - 1)
    wizard->SetActiveStepIndex(active + 1);
  else if (target == "#previous" && active > 0)
    wizard->SetActiveStepIndex(active - 1);
  return false;
}

RTL_DEFINE_CLASS(TIWZQJQWizardPaintHandlerDsn, "IWZQJQWizardDsn") {}

}  // namespace zq
