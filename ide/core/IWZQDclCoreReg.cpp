#include "ide/core/IWZQDclCoreReg.h"

#include "core/design/IWZQDsnUtilsRegister.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/controls/IWZQFrame.h"
#include "core/framework/startup/IWZQJQCoreInit.h"
#include "core/widgets/IWZQJQStore.h"
#include "ide/core/IWZQCompEditor.h"
#include "ide/core/IWZQFrameWizard.h"
#include "ide/core/IWZQMenuWizard.h"
#include "ide/core/IWZQPropEditors.h"
#include "platform/ide/DesignIntf.h"
#include "platform/web/IWForm.h"

namespace zqdcl {

void DclCoreInitialize() {
  zq::IWZQDsnUtilsRegister();
  if (!zq::ZQCoreInitialized()) zq::ZQCoreInitialize();
}

void DclCoreRegister() {
  ide::RegisterComponents(ZQPalettePage, {zq::TIWZQJQStore::StaticClass()});
  RegisterCorePropertyEditors();
  ide::RegisterComponentEditor(zq::TIWZQJQStore::StaticClass(), TIWZQComponentEditor::StaticClass());
  // Form files and the host's "form" command make frames by class name.
  ide::RegisterClass(zq::TIWZQJQFrame::StaticClass());
  ide::RegisterCustomModule(zq::TIWZQJQFrame::StaticClass(), TZQCustomModule::StaticClass());
  ide::RegisterCustomModule(iw::TIWAppForm::StaticClass(), TZQCustomModule::StaticClass());
  ide::RegisterCustomModule(zq::TIWZQAppForm::StaticClass(), TZQCustomModule::StaticClass());
  ide::RegisterPackageWizard(std::make_unique<TIWZQJQFrameWizard>());
  // The "Vornik" menu of the IDE.
  ide::RegisterPackageWizard(std::make_unique<TZQMenuWizard>());
  RegisterChartPropertyEditors();
}

void DclCoreFinalize() {
  if (zq::ZQCoreInitialized()) zq::ZQCoreFinalize();
}

}  // namespace zqdcl

extern "C" {
void zq_package_initialize() { zqdcl::DclCoreInitialize(); }
void zq_package_register() { zqdcl::DclCoreRegister(); }
void zq_package_finalize() { zqdcl::DclCoreFinalize(); }
}
