#include "components/containers/IWZQJQAccordionDsn.h"

#include "components/containers/IWZQJQAccordion.h"
#include "components/containers/IWZQJQSheetSupport.h"

namespace zq {

TIWZQJQAccordionPaintHandlerDsn::TIWZQJQAccordionPaintHandlerDsn(vcl::TControl* AControl)
    : TIWZQJQPaintHandlerDsn(rtl::As<TIWZQJQCustomAccordion>(AControl)) {}

TIWZQJQCustomAccordion* TIWZQJQAccordionPaintHandlerDsn::Accordion() {
  return rtl::As<TIWZQJQCustomAccordion>(GetControl());
}

bool TIWZQJQAccordionPaintHandlerDsn::DesignClick(const TIWZQDesignElement& AElement) {
  TIWZQJQCustomAccordion* accordion = Accordion();
  if (!accordion || !ZQShowClickedSheet(accordion, accordion->GetJQHTMLName(), AElement, "H3")) return false;
  UpdateWebBrowser(0);
  return true;
}

}  // namespace zq
