// The core design plug-in in the design host: loaded, listed, used on a frame
// and unloaded again.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/ide/DesignHost.h"
#include "platform/ide/host/CoreDesignHooks.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "tests/ide/core/CoreHostGoldens.h"
#include "tests/platform/rtl/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A design folder of its own (the settings' folder), removed at the end.
class DclCoreHost : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("zqdclhost-" + zq::ZQNewGUIDHTMLMapID());
    fs::create_directories(Folder / "design");
    // Set before a test creates its host, so that settings changed in the host are saved in this
    // folder; the last test reads config.ini from there.
    rtl::SetEnvironmentVariable("IWZQJQCompsFiles", (Folder / "design").string());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(Folder, ec);
  }
  // The host's output of a script that runs through.
  std::string Run(const std::string& AScript) {
    std::istringstream in(AScript);
    std::ostringstream out, err;
    // Each call gets a new host, so nothing loaded or designed by one script carries over to the
    // next. The host is declared after the streams and is therefore destroyed before them.
    ide::TDesignHost host;
    EXPECT_TRUE(host.Run(in, out, err));
    EXPECT_EQ(err.str(), "");
    return out.str();
  }
  // TearDown removes the folder but does not touch the environment variable; that is left to this
  // guard, which is destroyed after TearDown has run.
  testsupport::TSettingGuard FKeepFolder = testsupport::TSettingGuard::Environment("IWZQJQCompsFiles");
  fs::path Folder;
};

// Store1 is the selection as soon as it is dropped, so the verb commands need no select line. The
// refresh verb prints nothing, and neither does the second palette command: the output ends at the
// unload, which shows that the entries were withdrawn.
TEST_F(DclCoreHost, LoadsListsTheStoresVerbsAndWithdrawsAtUnload) {
  EXPECT_EQ(Run("load " ZQ_DCL_CORE_PATH " dclcore\n"
                "palette\n"
                        "form TIWZQJQFrame TIWFrame1 IWFrame1\n"
                        "drop TIWZQJQStore Store1\n"
                        "verbs\n"
                        "verb 3\n"
                        "unload dclcore\n"
                        "palette\n"),
            "loaded dclcore\n"
            "ZQ IW jQuery: TIWZQJSSyncMemo\n"
            "ZQ IW jQuery: TIWZQJQStore\n" +
                std::string(coredesigntest::StoreVerbs) + "unloaded dclcore\n");
}

// The answer lines come before the wizard command whose dialog they serve. The wizard runs twice,
// first cancelled and then confirmed, and the module list shows a single Unit1, so the cancelled
// run left nothing behind. The final about command prints nothing because the plug-in has been
// unloaded.
TEST_F(DclCoreHost, BoxesRepositoryAndTheFrameWizardWritingIntoTheProject) {
  const fs::path& folder = Folder;
  fs::create_directories(folder / "project");
  // The project path in the group file is relative to the group file's folder. The wizard's unit
  // is expected next to the project, which the check for Unit1.pas confirms.
  rtl::WriteAllText((folder / "group.ini").string(), "[Project1]\nFileName=project/Project1.dproj\n");
  EXPECT_EQ(Run("load " ZQ_DCL_CORE_PATH " dclcore\n"
                        "splash\n"
                        "about\n"
                        "gallery\n"
                        "repository\n"
                        "gallery\n"
                        "group " + (folder / "group.ini").string() + "\n"
                        "answer press Cancel\n"
                        "wizard Vornik.IWZQJQFrame\n"
                        "answer set rgFrameClassType.ItemIndex 1\n"
                        "answer set rgFrameType.ItemIndex 2\n"
                        "answer press OK\n"
                        "wizard Vornik.IWZQJQFrame\n"
                        "modules\n"
                        "write\n"
                        "select IWFrameRegion\n"
                        "unload dclcore\n"
                        "about\n"),
            "loaded dclcore\n"
            "Vornik 2.8.0.181\n"
            "1: Vornik: Vornik\\nVersion: 2.8.0.181\n"
            "Vornik: IWZQ Frame (Vornik.IWZQJQFrame): Create Frame; Tarvolen, S.A.; Delphi.Personality dfm; icon 32x32\n"
            "vornik.files: Vornik\n"
            "project Project1.dproj Delphi.Personality   *\n"
            "dialog Vornik - Frame Wizard: Cancel\n"
            "dialog Vornik - Frame Wizard: OK\n"
            "Unit1.pas Frame1: TFrame\n" +
                std::string(coredesigntest::PlainFrameForm) + "unloaded dclcore\n");
  EXPECT_TRUE(fs::exists(folder / "project" / "Unit1.pas"));
  // The first 24 characters are the 22 of the header line plus a carriage return and line feed.
  // The file on disk has Windows line endings, while the text printed by the host has plain line
  // feeds.
  EXPECT_EQ(rtl::ReadAllText((folder / "project" / "Unit1.dfm").string()).substr(0, 24), "object Frame1: TFrame1\r\n");
}

TEST_F(DclCoreHost, AnApplicationFormOpensWithItsSessionAndItsModuleVerbsRun) {
  // The failing command must stay last. The module verbs are numbered 0 to 3, so verb 4 makes Run
  // return false with one line in the error stream, while the output of the earlier commands can
  // still be checked in full.
  std::istringstream in("load " ZQ_DCL_CORE_PATH " dclcore\n"
                        "form TIWAppForm TIWForm1 IWForm1\n"
                        "moduleverbs\n"
                        "moduleverb 1\n"
                        "moduleverbs\n"
                        "drop TIWZQJQStore Store1\n"
                        "write\n"
                        "moduleverb 4\n");
  std::ostringstream out, err;
  {
    ide::TDesignHost host;
    // The hooks are built on the host and so declared after it, which means they are destroyed
    // first. The block ends both before the streams are compared.
    ide::TCoreDesignHooks hooks(host, {});
    EXPECT_FALSE(host.Run(in, out, err));
  }
  EXPECT_EQ(err.str(), "No verb 4\n");
  EXPECT_EQ(out.str(),
            "loaded dclcore\n"
            "0: Disable Design Time Render\n"
            "1: Disable Design Time Refresh On Load\n"
            "2: Design Time &Theme\n"
            "3: &Refresh All\n"
            "0: Disable Design Time Render\n"
            "1: Enable Design Time Refresh On Load\n"
            "2: Design Time &Theme\n"
            "3: &Refresh All\n"
            "object IWForm1: TIWForm1\n"
            "  Left = 0\n"
            "  Top = 0\n"
            "  Width = 800\n"
            "  Height = 600\n"
            "  object Store1: TIWZQJQStore\n"
            "    Version = '1.0'\n"
            "  end\n"
            "end\n");
  // The switch made by module verb 1 must reach the settings file as 0 and not just change the
  // caption.
  EXPECT_NE(rtl::ReadAllText((Folder / "design" / "config.ini").string()).find("RefreshOnLoad=0"), std::string::npos);
}

}  // namespace
