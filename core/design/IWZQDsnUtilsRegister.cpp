/*
 * Gives the control framework a copy of the design settings and ties their lifetime to a start-up
 * step. Registering only stores hooks; the start hook installs the provider, which reads the
 * settings through IWZQDesign each time it is called.
 */
#include "core/design/IWZQDsnUtilsRegister.h"

#include "core/design/IWZQDsnUtils.h"
#include "core/design/IWZQJQChromium.h"
#include "core/design/IWZQJQPaintHandlerDsn.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/startup/IWZQJQCoreInit.h"

namespace zq {

namespace {

TIWZQDesignPageSettings CurrentSettings() {
  TIWZQDesign* design = IWZQDesign();
  TIWZQDesignPageSettings s;
  s.RefreshOnLoad = design->GetRefreshOnLoad();
  s.LoadGlobalFiles = design->GetLoadGlobalFiles();
  s.LoadIWFormFiles = design->GetLoadIWFormFiles();
  rtl::TStringList* files = design->GetGlobalContentFiles();
  for (int i = 0; i < files->GetCount(); ++i) s.GlobalContentFiles.push_back(files->GetStrings(i));
  return s;
}

void StartDesignSettings() {
  // Settings left from an earlier run go; the next use reads config.ini anew.
  IWZQDsnUtilsFinalize();
  ZQSetDesignSettingsProvider(&CurrentSettings);
}

// The provider goes first: a call to it after the settings were freed would create them again.
void StopDesignSettings() {
  ZQSetDesignSettingsProvider(nullptr);
  IWZQDsnUtilsFinalize();
}

}  // namespace

void IWZQDsnUtilsRegister() {
  ZQSetCoreStepHook("IWZQJQDesignSettings", &StartDesignSettings, &StopDesignSettings);
  IWZQJQPaintHandlerDsnRegister();
  IWZQJQChromiumRegister();
}

}  // namespace zq
