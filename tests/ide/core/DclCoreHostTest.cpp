// The core design plug-in in the design host: loaded, listed, used on a frame
// and unloaded again.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/ide/DesignHost.h"
#include "platform/rtl/SysUtils.h"
#include "tests/platform/rtl/TestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(DclCoreHost, LoadsListsTheStoresVerbsAndWithdrawsAtUnload) {
  testsupport::TSettingGuard keepFolder = testsupport::TSettingGuard::Environment("IWZQJQCompsFiles");
  const fs::path folder = fs::temp_directory_path() / ("zqdclhost-" + zq::ZQNewGUIDHTMLMapID());
  fs::create_directories(folder);
  rtl::SetEnvironmentVariable("IWZQJQCompsFiles", folder.string());
  std::istringstream in("load " ZQ_DCL_CORE_PATH " dclcore\n"
                        "palette\n"
                        "form TIWZQJQFrame TIWFrame1 IWFrame1\n"
                        "drop TIWZQJQStore Store1\n"
                        "verbs\n"
                        "verb 3\n"
                        "unload dclcore\n"
                        "palette\n");
  std::ostringstream out, err;
  ide::TDesignHost host;
  EXPECT_TRUE(host.Run(in, out, err));
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(),
            "loaded dclcore\n"
            "ZQ IW jQuery: TIWZQJSSyncMemo\n"
            "ZQ IW jQuery: TIWZQJQStore\n"
            "0: Vornik 2.8.0.181\n"
            "1: View Source\n"
            "  1.0: HTML\n"
            "  1.1: Script\n"
            "2: Plugin Documentation\n"
            "3: &Refresh\n"
            "unloaded dclcore\n");
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace
