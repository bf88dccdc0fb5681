// The mobile showcase pages' regions: a page, its content or a plain block,
// made on a form in one call.
#pragma once

#include "mobile/pages/IWZQJQMRegion.h"

namespace zq::demo {

/// A region of `AOwner` named `AName` in the role `AType`, inside `AParent`.
inline TIWZQJQMRegion* AddMobileRegion(rtl::TComponent* AOwner, const char* AName, TIWZQJQMRegionType AType,
                                       vcl::TWinControl* AParent) {
  auto* r = rtl::Create<TIWZQJQMRegion>(AOwner);
  r->SetName(AName);
  r->SetParent(AParent);
  r->SetRegionType(AType);
  return r;
}

}  // namespace zq::demo
