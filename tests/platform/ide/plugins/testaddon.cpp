// A plug-in that needs "testbase" and leaves its painter registered at
// finalisation.
#include "platform/ide/DesignEditors.h"
#include "platform/ide/Packages.h"
#include "platform/vcl/Controls.h"
#include "tests/platform/ide/plugins/PluginLog.h"

namespace {

class TAddonWidget : public vcl::TControl {
  RTL_DECLARE_CLASS(TAddonWidget, vcl::TControl)
 public:
  using vcl::TControl::TControl;
};
RTL_DEFINE_CLASS(TAddonWidget, "TestAddon") {}

class TAddonPainter : public ide::TIWPaintHandler {
  RTL_DECLARE_CLASS(TAddonPainter, ide::TIWPaintHandler)
 public:
  using ide::TIWPaintHandler::TIWPaintHandler;
};
RTL_DEFINE_CLASS(TAddonPainter, "TestAddon") {}

}  // namespace

extern "C" {
const char* const* zq_package_requires() {
  static const char* const names[] = {"testbase", nullptr};
  return names;
}
void zq_package_initialize() {
  zqtest::LogEntry("testaddon:initialize");
  ide::IWRegisterPaintHandler("TAddonWidget", TAddonPainter::StaticClass());
}
void zq_package_register() {
  zqtest::LogEntry("testaddon:register");
  ide::RegisterComponents("Test", {TAddonWidget::StaticClass()});
}
void zq_package_finalize() { zqtest::LogEntry("testaddon:finalize"); }
}
