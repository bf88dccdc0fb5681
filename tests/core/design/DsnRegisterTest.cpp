// The design layer's start-up step: the design settings reach the design
// page while the core runs, and are freed at shut-down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/design/IWZQDsnUtils.h"
#include "core/design/IWZQDsnUtilsRegister.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/startup/IWZQJQCoreInit.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/SysUtils.h"

namespace {

using namespace zq;
namespace fs = std::filesystem;

class DsnRegisterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The core may already be running from an earlier test. It is stopped first so that the next
    // start reads this test's folder.
    ZQCoreFinalize();
    Folder = fs::temp_directory_path() / ("zqdsnreg-" + ZQNewGUIDHTMLMapID());
    fs::create_directories(Folder);
    rtl::SetEnvironmentVariable("IWZQJQCompsFiles", Folder.string());
    // Each value differs from its default, so a test can tell settings read from the file from
    // settings never read.
    std::ofstream(Folder / "config.ini") << "[IWZQJQComps]\nRefreshOnLoad=0\nTheme=redmond\n"
                                            "RenderGlobalsContentFiles=1\nGlobalContentFiles=a.js,b.css\n";
  }
  void TearDown() override {
    ZQCoreFinalize();
    // The hooks are emptied only after the core has stopped, so that their shut-down steps still
    // run.
    ZQSetCoreStepHook("IWZQJQDesignSettings", {}, {});
    ZQSetCoreStepHook("IWZQJQDesignView", {}, {});
    IWZQDsnUtilsFinalize();
    rtl::SetEnvironmentVariable("IWZQJQCompsFiles", "");
    std::error_code ec;
    fs::remove_all(Folder, ec);
    // These values belong to the whole process, so they are set again for the tests that follow.
    ZQJsUrlBase = "jq/";
    ZQCssUrlBase = "css/";
    ZQThemeUrlBase = "ui-themes/";
    ZQJQuery = "$";
    IWZQJQMappingInitialize();
    IWZQPictureInitialize();
  }
  fs::path Folder;
};

TEST_F(DsnRegisterTest, SettingsReachTheDesignPageWhileTheCoreRuns) {
  // Registering only puts the steps in place; the file's settings show once the core starts.
  IWZQDsnUtilsRegister();
  IWZQDsnUtilsRegister();  // twice changes nothing
  EXPECT_TRUE(ZQDesignPageSettings().RefreshOnLoad);  // not started: defaults
  ZQCoreInitialize();
  const TIWZQDesignPageSettings s = ZQDesignPageSettings();
  EXPECT_FALSE(s.RefreshOnLoad);
  EXPECT_TRUE(s.LoadGlobalFiles);
  EXPECT_EQ(s.GlobalContentFiles, (std::vector<std::string>{"a.js", "b.css"}));
  EXPECT_EQ(IWZQDesign()->GetTheme(), "redmond");
}

TEST_F(DsnRegisterTest, ShutDownFreesTheSettingsAndTheDesignController) {
  IWZQDsnUtilsRegister();
  ZQCoreInitialize();
  CreateDesignController();
  ASSERT_NE(GetDesignController(), nullptr);
  // The change is never saved. Finding "redmond" after the next start therefore proves that the
  // old object was freed and the file read again.
  IWZQDesign()->SetTheme("changed in memory");
  ZQCoreFinalize();
  EXPECT_EQ(GetDesignController(), nullptr);
  EXPECT_TRUE(ZQDesignPageSettings().RefreshOnLoad);  // the source is gone
  // The next start reads the file anew.
  ZQCoreInitialize();
  EXPECT_EQ(IWZQDesign()->GetTheme(), "redmond");
}

}  // namespace
