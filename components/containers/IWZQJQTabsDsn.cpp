/*
 * Turns a click on a tab's header in the designer's live view into a switch to that tab's page,
 * followed by an immediate refresh.
 */
#include "components/containers/IWZQJQTabsDsn.h"

#include "components/containers/IWZQJQSheetSupport.h"
#include "components/containers/IWZQJQTabs.h"

namespace zq {

TIWZQJQTabsPaintHandlerDsn::TIWZQJQTabsPaintHandlerDsn(vcl::TControl* AControl, vcl::TCanvas* ACanvas)
    : TIWZQJQPaintHandlerDsn(rtl::As<TIWZQJQCustomTabs>(AControl), ACanvas) {}

TIWZQJQCustomTabs* TIWZQJQTabsPaintHandlerDsn::Tabs() { return rtl::As<TIWZQJQCustomTabs>(GetControl()); }

bool TIWZQJQTabsPaintHandlerDsn::DesignClick(const TIWZQDesignElement& AElement) {
  TIWZQJQCustomTabs* tabs = Tabs();
  // A null control or an element the helper rejects ends here, so no refresh runs.
  if (!tabs || !ZQShowClickedSheet(tabs, tabs->GetJQHTMLName(), AElement, "LI")) return false;
  UpdateWebBrowser(0);
  return true;
}

RTL_DEFINE_CLASS(TIWZQJQTabsPaintHandlerDsn, "IWZQJQTabsDsn") {}

}  // namespace zq
