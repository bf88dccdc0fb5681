// The catalog's part of one group of run-time headers.
#include "ide/components/IWZQDclCompsCatalog.h"

#include "core/framework/services/IWZQJQContextMenu.h"
#include "core/framework/services/IWZQJQContextMenuItems.h"
#include "core/framework/services/IWZQJQIntro.h"
#include "core/widgets/IWZQJQFileUpload.h"
#include "core/widgets/IWZQJQSignature.h"

namespace zqdcl {

// TIWZQJQContextMenuItem is on no palette; it is listed because the property row for Type_ looks
// up its owner by name and would be skipped without it.
std::vector<TZQClassEntry> DesktopClassesCore() {
  return {
      ZQ_DCL_CLASS(TIWZQJQContextMenu),
      ZQ_DCL_CLASS(TIWZQJQContextMenuItem),
      ZQ_DCL_CLASS(TIWZQJQFileUpload),
      ZQ_DCL_CLASS(TIWZQJQIntro),
      ZQ_DCL_CLASS(TIWZQJQSignature),
  };
}

}  // namespace zqdcl
