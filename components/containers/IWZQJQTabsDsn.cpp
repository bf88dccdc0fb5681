#include "components/containers/IWZQJQTabsDsn.h"

#include "components/containers/IWZQJQSheetSupport.h"
#include "components/containers/IWZQJQTabs.h"

namespace zq {

TIWZQJQTabsPaintHandlerDsn::TIWZQJQTabsPaintHandlerDsn(vcl::TControl* AControl)
    : TIWZQJQPaintHandlerDsn(rtl::As<TIWZQJQCustomTabs>(AControl)) {}

TIWZQJQCustomTabs* TIWZQJQTabsPaintHandlerDsn::Tabs() { return rtl::As<TIWZQJQCustomTabs>(GetControl()); }

bool TIWZQJQTabsPaintHandlerDsn::DesignClick(const TIWZQDesignElement& AElement) {
  TIWZQJQCustomTabs* tabs = Tabs();
  if (!tabs || !ZQShowClickedSheet(tabs, tabs->GetJQHTMLName(), AElement, "LI")) return false;
  UpdateWebBrowser(0);
  return true;
}

}  // namespace zq
