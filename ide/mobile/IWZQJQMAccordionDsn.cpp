/*
 * Paints the accordion in the designer and lets a click on a header open its block. The click
 * climbs from the clicked element to its "h3", reads the block index from the id and activates
 * that block. ChildBehindView then reports the accordion's other blocks as hidden.
 */
#include "ide/mobile/IWZQJQMAccordionDsn.h"

#include "mobile/pages/IWZQJQMAccordion.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQMAccordionPaintHandlerDsn, "IWZQJQMAccordionDsn") {}

TIWZQJQMAccordionPaintHandlerDsn::TIWZQJQMAccordionPaintHandlerDsn(vcl::TControl* AControl, vcl::TCanvas* ACanvas)
    : TIWZQJQPaintHandlerDsn(rtl::As<TIWZQJQMCustomAccordion>(AControl), ACanvas) {}

TIWZQJQMCustomAccordion* TIWZQJQMAccordionPaintHandlerDsn::Accordion() {
  return rtl::As<TIWZQJQMCustomAccordion>(GetControl());
}

bool TIWZQJQMAccordionPaintHandlerDsn::ChildBehindView(vcl::TControl* AChild) {
  const TIWZQJQMCustomAccordion* accordion = Accordion();
  auto* block = dynamic_cast<TIWZQJQMAccordionTab*>(AChild);
  return accordion && block && block->GetJQMAccordion() == accordion && block != accordion->GetActiveTab();
}

bool TIWZQJQMAccordionPaintHandlerDsn::DesignClick(const TIWZQDesignElement& AElement) {
  TIWZQJQMCustomAccordion* accordion = Accordion();
  if (!accordion) return false;
  // The header's text and anything else inside it sit below the "h3": the
  // header is the first "h3" on the way up, the clicked element included.
  std::unique_ptr<TIWZQDesignElement> above;
  // Points at the caller's element first, then at parents that "above" owns.
  const TIWZQDesignElement* header = &AElement;
  while (header && !header->IsTag("H3")) {
    above = header->GetParentElement();
    header = above.get();
  }
  if (!header) return false;
  const std::string prefix = accordion->GetJQHTMLName() + "-";
  const std::string id = header->GetId();
  // For an accordion named "ACC", the id "ACC-2" opens block 2; a foreign prefix or a non-numeric
  // rest leaves the click unhandled.
  if (id.compare(0, prefix.size(), prefix) != 0) return false;
  int index = 0;
  if (!rtl::TryStrToInt(std::string_view(id).substr(prefix.size()), index)) return false;
  accordion->SetActiveTabIndex(index);
  UpdateWebBrowser(0);
  return true;
}

}  // namespace zq
