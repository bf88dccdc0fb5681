// The maps key of the Google map pages: a browser key (it travels in the page
// by the service's design and is restricted by referrer at the service),
// taken from ZQ_DEMO_MAPS_KEY. Without it a page says so and shows no map.
#pragma once

#include <string>

#include "demo/DemoPages.h"
#include "platform/web/IWForm.h"

namespace zq::demo {

/// The key, "" when none is set.
inline std::string DemoMapsKey() { return DemoSetting("ZQ_DEMO_MAPS_KEY"); }

/// The key, or "" after putting the not-configured notice on `AForm`.
inline std::string DemoMapsKeyOrNotice(iw::TIWAppForm* AForm) {
  if (std::string key = DemoMapsKey(); !key.empty()) return key;
  AddDemoLabel(AForm, AForm, "LblNotConfigured", 20, 20, 1120,
               "The Google map is not configured: start the showcase with ZQ_DEMO_MAPS_KEY set to a maps "
               "browser key of your site to see the map.");
  return {};
}

}  // namespace zq::demo
