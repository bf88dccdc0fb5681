// The catalog's part of one group of run-time headers.
#include "ide/components/IWZQDclCompsCatalog.h"

#include "components/services/IWZQJQGMap3.h"

namespace zqdcl {

std::vector<TZQClassEntry> DesktopClassesGoogleMaps3() {
  return {
      ZQ_DCL_CLASS(TIWZQJQGMap3),
  };
}

}  // namespace zqdcl
