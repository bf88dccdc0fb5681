// The desktop design plug-in in the design host, loaded after the core one.
#include <gtest/gtest.h>

#include "tests/ide/DesignFolderGuard.h"

namespace {

TEST(DclCompsHost, LoadsBesideTheCoreAndUnloadsFirst) {
  testsupport::TDesignFolderGuard folder("zqdclcomps-");
  EXPECT_EQ(testsupport::RunDesignHost("load " ZQ_DCL_CORE_PATH " dclcore\n"
                                       "load " ZQ_DCL_COMPS_PATH " dclcomps\n"
                                       "unload dclcomps\n"
                                       "unload dclcore\n"),
            "loaded dclcore\n"
            "loaded dclcomps\n"
            "unloaded dclcomps\n"
            "unloaded dclcore\n");
}

}  // namespace
