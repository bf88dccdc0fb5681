/*
 * Turns a click in the designer's live view into an open accordion pane: DesignClick passes the
 * clicked element to the shared sheet helper, which matches it against "H3" headers, and redraws
 * the view only when the helper reports success.
 */
#include "components/containers/IWZQJQAccordionDsn.h"

#include "components/containers/IWZQJQAccordion.h"
#include "components/containers/IWZQJQSheetSupport.h"

namespace zq {

TIWZQJQAccordionPaintHandlerDsn::TIWZQJQAccordionPaintHandlerDsn(vcl::TControl* AControl, vcl::TCanvas* ACanvas)
    : TIWZQJQPaintHandlerDsn(rtl::As<TIWZQJQCustomAccordion>(AControl), ACanvas) {}

TIWZQJQCustomAccordion* TIWZQJQAccordionPaintHandlerDsn::Accordion() {
  return rtl::As<TIWZQJQCustomAccordion>(GetControl());
}

bool TIWZQJQAccordionPaintHandlerDsn::DesignClick(const TIWZQDesignElement& AElement) {
  TIWZQJQCustomAccordion* accordion = Accordion();
  // The null test comes first, since the accordion's name is read for the helper call.
  if (!accordion || !ZQShowClickedSheet(accordion, accordion->GetJQHTMLName(), AElement, "H3")) return false;
  UpdateWebBrowser(0);
  return true;
}

RTL_DEFINE_CLASS(TIWZQJQAccordionPaintHandlerDsn, "IWZQJQAccordionDsn") {}

}  // namespace zq
