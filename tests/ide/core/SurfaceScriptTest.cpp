// The showcase's design surface script (demo/design/surface.zqd), run as
// the README says, after a line that loads the core design plug-in: what it
// prints, and the picture it writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/vcl/PngImage.h"
#include "tests/ide/DesignFolderGuard.h"
#include "tests/ide/DesignPicture.h"

namespace {

namespace fs = std::filesystem;

/// Runs in a folder for a scope, then goes back.
class TCurrentFolder {
 public:
  explicit TCurrentFolder(const fs::path& AFolder) : FBefore(fs::current_path()) { fs::current_path(AFolder); }
  ~TCurrentFolder() { fs::current_path(FBefore); }

 private:
  fs::path FBefore;
};

TEST(SurfaceScript, PrintsTheClickAndWritesTheFramesPicture) {
  testsupport::TDesignFolderGuard design("zqsurfacescript-");
  const fs::path run = design.Folder() / "run";
  fs::create_directories(run);
  std::ifstream file(ZQ_SOURCE_ROOT "/demo/design/surface.zqd");
  ASSERT_TRUE(file);
  std::stringstream script;
  script << "load " ZQ_DCL_CORE_PATH " dclcore\n" << file.rdbuf();
  std::string out;
  {
    TCurrentFolder here(run);
    out = testsupport::RunDesignHost(script.str());
  }
  EXPECT_EQ(out,
            "loaded dclcore\n"
            "clicked IWFrame1\n"
            "clicked Store1\n"
            "unloaded dclcore\n");

  vcl::TPngImage png;
  png.LoadFromFile((run / "surface.png").string());
  ASSERT_EQ(png.GetWidth(), 240);
  ASSERT_EQ(png.GetHeight(), 120);
  // No painter for the frame: a thin grey frame and its name, centred.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {239, 0}, {0, 119}, {239, 119}, {120, 0}, {0, 60}})
    EXPECT_EQ(png.GetPixel(x, y), vcl::clGray) << x << "," << y;
  int left = 240, right = -1, top = 120, bottom = -1;
  for (int y = 1; y < 119; ++y)
    for (int x = 60; x < 180; ++x)  // the middle band: the name, not the store's icon
      if (png.GetPixel(x, y) != vcl::clWhite) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, left) << "no name drawn";
  EXPECT_LE(std::abs(left - (239 - right)), 2) << left << ".." << right;
  EXPECT_LE(std::abs(top - (119 - bottom)), 4) << top << ".." << bottom;
  EXPECT_GT(right - left, 40);  // "IWFrame1", not a dot
  // The store the script placed: its icon and name at the frame's bottom left.
  const vcl::TRect icon = testsupport::NonVisualIcon(png, vcl::Rect(1, 1, 60, 119));
  ASSERT_FALSE(icon.IsEmpty()) << "Store1 not shown";
  EXPECT_GT(icon.Top, 60) << "along the bottom edge";
  EXPECT_TRUE(icon.Contains({26, 85})) << "where the script clicks it";
  EXPECT_GT(testsupport::ColoursIn(png, icon).size(), 3u) << "the store's palette bitmap on the face";
}

}  // namespace
