// A plug-in other plug-ins link (as the desktop one links the core one): a
// shared library with every entry.
#include "tests/platform/ide/plugins/PluginLog.h"

extern "C" {
void zq_package_initialize() { zqtest::LogEntry("testlinkbase:initialize"); }
void zq_package_register() { zqtest::LogEntry("testlinkbase:register"); }
void zq_package_finalize() { zqtest::LogEntry("testlinkbase:finalize"); }
}
