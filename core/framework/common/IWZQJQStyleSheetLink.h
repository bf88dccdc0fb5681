// The style-sheet link a control puts into its own markup (the page's head
// is not at hand where the control renders, e.g. in the designer's page).
#pragma once

#include <string>

#include "platform/web/IWHTMLTag.h"

namespace zq {

/// Adds `<link rel="stylesheet" type="text/css" media="screen" href="...">`
/// to `AParent` and answers it.
inline iw::TIWHTMLTag* ZQAddStyleSheetLink(iw::TIWHTMLTag* AParent, const std::string& AHref) {
  iw::TIWHTMLTag* link = AParent->AddTag("link");
  link->AddStringParam("rel", "stylesheet");
  link->AddStringParam("type", "text/css");
  link->AddStringParam("media", "screen");
  link->AddStringParam("href", AHref);
  return link;
}

}  // namespace zq
