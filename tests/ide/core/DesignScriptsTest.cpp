// The showcase's design scripts, run by the design host program in a copy of
// demo/design: their whole output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/rtl/IOUtils.h"
#include "platform/rtl/Process.h"
#include "tests/ide/core/CoreHostGoldens.h"

namespace {

namespace fs = std::filesystem;

// A copy of demo/design and a design folder, removed at the end.
struct TScriptFolder {
  fs::path Root;
  TScriptFolder() {
    std::string pattern = (fs::temp_directory_path() / "zq-design-scripts-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    Root = pattern;
    fs::copy(fs::path(ZQ_SOURCE_ROOT) / "demo" / "design", Root / "design", fs::copy_options::recursive);
    fs::create_directories(Root / "files");
  }
  ~TScriptFolder() {
    std::error_code ec;
    fs::remove_all(Root, ec);
  }
  rtl::TProcessResult Run(const std::string& AScript, const std::string& ALoad) const {
    rtl::TProcessOptions options;
    options.WorkingDir = (Root / "design").string();
    options.Input = ALoad + rtl::ReadAllText((Root / "design" / AScript).string());
    options.Env = {"IWZQJQCompsFiles=" + (Root / "files").string()};
    options.TimeoutMs = 120000;
    return rtl::ExecuteProcess({ZQ_DESIGN_HOST_PATH}, options);
  }
};

TEST(DesignScripts, CoreScriptShowsThePluginOnTheSampleForm) {
  TScriptFolder folder;
  rtl::TProcessResult r = folder.Run("core.zqd", "load " ZQ_DCL_CORE_PATH " dclcore\n");
  EXPECT_EQ(r.Error, "");
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Output,
            "loaded dclcore\n"
            "ZQ IW jQuery: TIWZQJQStore\n" +
                std::string(coredesigntest::StoreVerbs) +
                "[Properties]\n"
            "  Name = Store1\n"
            "  Tag = 0\n"
            "  Version = 1.0\n"
            "[Events]\n"
            "  OnGetPropValue =\n"
            "  OnGetPropValueEx =\n"
            "0: Disable Design Time Render\n"
            "1: Disable Design Time Refresh On Load\n"
            "2: Design Time &Theme\n"
            "3: &Refresh All\n"
            "0: Enable Design Time Render\n"
            "1: Disable Design Time Refresh On Load\n"
            "2: Design Time &Theme\n"
            "3: &Refresh All\n"
            "Vornik 2.8.0.181\n"
            "1: Vornik: Vornik\\nVersion: 2.8.0.181\n"
            "Vornik: IWZQ Frame (Vornik.IWZQJQFrame): Create Frame; Tarvolen, S.A.; Delphi.Personality dfm; icon 32x32\n"
            "project SampleProject.dproj Delphi.Personality Debug Linux64 *\n"
            "dialog Vornik - Frame Wizard: OK\n"
            "Unit1.pas Frame1: TFrame\n" +
                std::string(coredesigntest::PlainFrameForm));
  // The wizard wrote into the copy's project, not into the sources.
  EXPECT_TRUE(fs::exists(folder.Root / "design" / "project" / "Unit1.pas"));
  EXPECT_FALSE(fs::exists(fs::path(ZQ_SOURCE_ROOT) / "demo" / "design" / "project" / "Unit1.pas"));
}

}  // namespace
