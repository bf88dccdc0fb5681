#include "ide/core/IWZQDclCoreReg.h"

#include "core/design/IWZQDsnUtilsRegister.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/controls/IWZQFrame.h"
#include "core/framework/startup/IWZQJQCoreInit.h"
#include "core/widgets/IWZQJQStore.h"
#include "ide/core/IWZQCompEditor.h"
#include "ide/core/IWZQFrameWizard.h"
#include "ide/core/IWZQPropEditors.h"
#include "platform/ide/DesignIntf.h"
#include "platform/ide/ToolsAPI.h"
#include "platform/vcl/Graphics.h"
#include "platform/web/IWContainer.h"
#include "platform/web/IWForm.h"

namespace zqdcl {

namespace {

// The about box's entry of this load: the services that hold it and its
// index (0 while there is none).
ide::TIDEServices* gAboutServices = nullptr;
int gAboutIndex = 0;

// The splash and about picture. Entries of both boxes point at it, so it
// lives as long as the process (the plug-in is never unmapped).
const vcl::TBitmap* SplashBitmap() {
  static std::unique_ptr<vcl::TBitmap> bitmap;
  if (!bitmap) {
    auto b = std::make_unique<vcl::TBitmap>();
    b->LoadFromResourceName("ZQSPLASH");
    bitmap = std::move(b);
  }
  return bitmap.get();
}

void RegisterPluginInfo() {
  ide::TIDEServices* services = ide::IDEServices();
  if (!services) return;
  const vcl::TBitmap* bitmap = nullptr;
  try {
    bitmap = SplashBitmap();
    services->AddSplashBitmap(ZQSuiteName, bitmap);
  } catch (const std::exception&) {
    // A splash screen that cannot show the entry does not stop the load.
  }
  gAboutServices = services;
  gAboutIndex = services->AddPluginInfo("Vornik", "Vornik\r\nVersion: 2.8.0.181", bitmap);
}

}  // namespace

void DclCoreInitialize() {
  gAboutServices = nullptr;
  gAboutIndex = 0;
  zq::IWZQDsnUtilsRegister();
  if (!zq::ZQCoreInitialized()) zq::ZQCoreInitialize();
}

void DclCoreRegister() {
  ide::RegisterComponents(ZQPalettePage, {zq::TIWZQJQStore::StaticClass()});
  RegisterCorePropertyEditors();
  ide::RegisterComponentEditor(zq::TIWZQJQStore::StaticClass(), TIWZQComponentEditor::StaticClass());
  // Form files and the host's "form" command make frames by class name.
  ide::RegisterClass(zq::TIWZQJQFrame::StaticClass());
  // The frame wizard's plain frame and region and the application forms,
  // which the host has no framework plug-in to register.
  ide::RegisterClass(TFrame::StaticClass());
  ide::RegisterClass(iw::TIWRegion::StaticClass());
  ide::RegisterClass(iw::TIWAppForm::StaticClass());
  ide::RegisterClass(zq::TIWZQAppForm::StaticClass());
  ide::RegisterCustomModule(zq::TIWZQJQFrame::StaticClass(), TZQCustomModule::StaticClass());
  ide::RegisterCustomModule(iw::TIWAppForm::StaticClass(), TZQCustomModule::StaticClass());
  ide::RegisterCustomModule(zq::TIWZQAppForm::StaticClass(), TZQCustomModule::StaticClass());
  ide::RegisterPackageWizard(std::make_unique<TIWZQJQFrameWizard>());
  RegisterChartPropertyEditors();
  RegisterPluginInfo();
}

void DclCoreFinalize() {
  // The services may have gone before the plug-in (a host ending first).
  if (gAboutIndex > 0 && gAboutServices && gAboutServices == ide::IDEServices())
    gAboutServices->RemovePluginInfo(gAboutIndex);
  gAboutIndex = 0;
  gAboutServices = nullptr;
  if (zq::ZQCoreInitialized()) zq::ZQCoreFinalize();
}

}  // namespace zqdcl

extern "C" {
void zq_package_initialize() { zqdcl::DclCoreInitialize(); }
void zq_package_register() { zqdcl::DclCoreRegister(); }
void zq_package_finalize() { zqdcl::DclCoreFinalize(); }
}
