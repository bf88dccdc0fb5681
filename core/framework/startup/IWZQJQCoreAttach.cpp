/*
 * Puts the request-state dispatcher around a controller's dispatcher at start-up and takes it off
 * again at shut-down, working on the framework's current controller if there is one.
 */
#include "core/framework/startup/IWZQJQCoreAttach.h"

#include <memory>
#include <typeinfo>

#include "core/framework/common/IWZQJQControl.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWRequestDispatcher.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq {

bool ZQCoreAttachController(iw::TIWServerControllerBase& AController) {
  iw::InstallPageLayerIfNeeded(AController);
  std::shared_ptr<iw::TIWRequestDispatcher> current = AController.GetDispatcher();
  // The exact type is compared, so a subclass of the bare dispatcher still counts as one worth
  // wrapping.
  if (!current || typeid(*current) == typeid(iw::TIWRequestDispatcher)) return false;
  ZQInstallRequestState(AController);
  return true;
}

void IWZQJQControlInitialize() {
  if (iw::GServerController) ZQCoreAttachController(*iw::GServerController);
}

void IWZQJQControlFinalize() {
  if (!iw::GServerController) return;
  auto wrapped = std::dynamic_pointer_cast<TZQRequestStateDispatcher>(iw::GServerController->GetDispatcher());
  if (wrapped) iw::GServerController->SetDispatcher(wrapped->GetInner());
}

}  // namespace zq
