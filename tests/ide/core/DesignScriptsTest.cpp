// The showcase's design scripts, run by the design host program in a copy of
// demo/design: their whole output.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/rtl/IOUtils.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/PngImage.h"
#include "tests/ide/DesignPicture.h"
#include "tests/ide/DesignScriptFolder.h"
#include "tests/ide/core/CoreHostGoldens.h"

namespace {

namespace fs = std::filesystem;

// A copy of demo/design and a design folder, removed at the end.
struct TScriptFolder : testsupport::TDesignScriptFolder {
  TScriptFolder() : TDesignScriptFolder(ZQ_SOURCE_ROOT, ZQ_DESIGN_HOST_PATH) {}
};

// core.zqd run by `AHost` after loading the core plug-in `APlugin`: its whole
// output, the frame it wrote and the sample form's picture.
void CheckCoreScript(const std::string& AHost, const std::string& APlugin) {
  testsupport::TDesignScriptFolder folder(ZQ_SOURCE_ROOT, AHost);
  rtl::TProcessResult r = folder.Run("core.zqd", "load " + APlugin + " dclcore\n");
  EXPECT_EQ(r.Error, "");
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Output,
            "loaded dclcore\n"
            "ZQ IW jQuery: TIWZQJSSyncMemo\n"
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
  // The sample form's picture: the form's frame, and the region's at its place.
  vcl::TPngImage png;
  png.LoadFromFile((folder.Root / "design" / "SampleForm.png").string());
  vcl::TBitmap picture;
  picture.Assign(&png);
  EXPECT_EQ(picture.GetWidth(), 640);
  EXPECT_EQ(picture.GetHeight(), 480);
  vcl::TCanvas& c = picture.GetCanvas();
  EXPECT_EQ(c.GetPixel(320, 479), c.GetPixel(0, 240)) << "the form's frame";
  EXPECT_NE(c.GetPixel(16, 100), vcl::clWhite) << "the region's left edge";
  EXPECT_EQ(c.GetPixel(17, 100), vcl::clWhite) << "inside the region";
  EXPECT_NE(c.GetPixel(0, 240), vcl::clWhite);
  // The form's store, no control: its icon and name at the form's bottom left.
  const vcl::TRect icon = testsupport::NonVisualIcon(png, vcl::Rect(1, 240, 320, 479));
  ASSERT_FALSE(icon.IsEmpty()) << "Store1 not shown";
  EXPECT_GT(icon.Top, 400) << "along the bottom edge";
}

TEST(DesignScripts, CoreScriptShowsThePluginOnTheSampleForm) { CheckCoreScript(ZQ_DESIGN_HOST_PATH, ZQ_DCL_CORE_PATH); }

#ifdef ZQ_RELEASE_DESIGN_HOST_PATH
// The same on the release build (`make run`'s), whose host and plug-ins link
// the deliverable libraries instead of the layers: every registration of the
// plug-in reaches the host.
TEST(DesignScripts, CoreScriptShowsThePluginOnTheReleaseBuild) {
  CheckCoreScript(ZQ_RELEASE_DESIGN_HOST_PATH, ZQ_RELEASE_DCL_CORE_PATH);
}
#endif

// The Vornik menu: the options answered and saved, the web files copied into
// the sample project once (the second run asks nothing and copies nothing).
TEST(DesignScripts, MenuScriptSetsTheOptionsAndFillsTheSampleProjectsWWWRoot) {
  TScriptFolder folder;
  fs::create_directories(folder.Root / "files" / "js");
  fs::create_directories(folder.Root / "files" / "imgcache");
  rtl::WriteAllText((folder.Root / "files" / "js" / "app.js").string(), "app");
  rtl::WriteAllText((folder.Root / "files" / "imgcache" / "x.png").string(), "x");
  rtl::TProcessResult r = folder.Run("menu.zqd", "load " ZQ_DCL_CORE_PATH " dclcore\n");
  EXPECT_EQ(r.Error, "");
  EXPECT_EQ(r.ExitCode, 0);
  const std::string root = folder.Root.string();
  std::string out = r.Output;
  for (std::size_t at; (at = out.find(root)) != std::string::npos;) out.replace(at, root.size(), "<root>");
  EXPECT_EQ(out,
            "loaded dclcore\n"
            "project SampleProject.dproj Delphi.Personality Debug Linux64 *\n"
            "Vornik\n"
            "  O&ptions... [0]\n"
            "  -\n"
            "  &Selected Project ... [1]\n"
            "    &Open Explorer ... [2]\n"
            "    Synchronize \"&wwwroot\" folder [3]\n"
            "  -\n"
            "  &Vornik - Home Page [4]\n"
            "  Vornik - Support &Forum [5]\n"
            "  Online Documentation [6]\n"
            "  -\n"
            "dialog Vornik Options: OK\n"
            "0: Enable Design Time Render\n"
            "1: Disable Design Time Refresh On Load\n"
            "2: Design Time &Theme\n"
            "3: &Refresh All\n"
            "dialog Do you want to create and synchronize \"wwwroot\" folder in \"SampleProject.dproj\" output?: Yes\n"
            "Build: IWZQJQ Checking wwwroot...\n"
            "Build: IWZQJQ copy \"<root>/files/\" to \"<root>/design/project/out\"\n"
            "Build: IWZQJQ Checking wwwroot...\n"
            "Build: IWZQJQ copy \"<root>/files/\" to \"<root>/design/project/out\"\n");
  const fs::path www = folder.Root / "design" / "project" / "out" / "wwwroot";
  EXPECT_EQ(rtl::ReadAllText((www / "js" / "app.js").string()), "app");
  EXPECT_FALSE(fs::exists(www / "imgcache"));
  EXPECT_EQ(rtl::ReadAllText((folder.Root / "files" / "config.ini").string()),
            "[IWZQJQComps]\n"
            "Active=0\n"
            "RefreshOnLoad=1\n"
            "Theme=\n"
            "RenderGlobalsContentFiles=1\n"
            "RenderIWFormContentFiles=0\n"
            "GlobalContentFiles=/js/app.js\n"
            "Browser=dbChromium\n");
}

}  // namespace
