// A plug-in linking "testlinkbase" with a Register entry only: the entries it
// lacks are not the linked plug-in's.
#include "tests/platform/ide/plugins/PluginLog.h"

extern "C" {
const char* const* zq_package_requires() {
  static const char* const names[] = {"testlinkbase", nullptr};
  return names;
}
void zq_package_register() { zqtest::LogEntry("testlinked:register"); }
}
