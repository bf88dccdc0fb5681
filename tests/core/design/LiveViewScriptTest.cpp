// The showcase's live view script run in the design host with the demo
// plug-in and Debian's headless Chromium: the painters it lists and the
// picture it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/ide/DesignHost.h"
#include "platform/ide/host/CoreDesignHooks.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/PngImage.h"
#include "tests/platform/rtl/TestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(LiveViewScript, ListsThePaintersAndPaintsTheForm) {
  // Both variables belong to the whole process, so each guard is taken before the test changes its
  // variable.
  testsupport::TSettingGuard keepFolder = testsupport::TSettingGuard::Environment("IWZQJQCompsFiles");
  // A new id in the folder name keeps this run apart from others that share the temporary
  // directory.
  const fs::path folder = fs::temp_directory_path() / ("zqliveview-" + zq::ZQNewGUIDHTMLMapID());
  testsupport::TSettingGuard keepLocal = testsupport::TSettingGuard::Environment("ZQ_DESIGN_LOCAL_ONLY");
  fs::create_directories(folder / "design");
  // The live page finds the web files through the design folder.
  for (const char* sub : {"jq", "css", "ui-themes"})
    if (fs::exists(fs::path(ZQ_WWW_FILES) / sub))
      fs::create_directory_symlink(fs::path(ZQ_WWW_FILES) / sub, folder / "design" / sub);
  rtl::SetEnvironmentVariable("IWZQJQCompsFiles", (folder / "design").string());
  rtl::SetEnvironmentVariable("ZQ_DESIGN_LOCAL_ONLY", "1");
  const fs::path demo = fs::path(ZQ_SOURCE_ROOT) / "demo" / "design";
  // The form is copied next to where the picture will be written, and the working directory moves
  // there below, so relative names in the script resolve inside the temporary folder.
  fs::copy_file(demo / "liveview.dfm", folder / "liveview.dfm");
  std::ifstream script(demo / "liveview.zqd");
  // The load command is put in front of the demo's script, which therefore need not know where the
  // plug-in was built.
  std::stringstream in;
  in << "load " ZQ_DEMO_LIVEVIEW_PATH " liveview\n" << script.rdbuf();

  const fs::path before = fs::current_path();
  fs::current_path(folder);
  std::ostringstream out, err;
  // Declared outside the block because the host and its hooks end with it. The hooks refer to the
  // host, so they are declared second and destroyed first, and both are gone before the working
  // directory is put back.
  bool ok = false;
  {
    ide::TDesignHost host;
    ide::TCoreDesignHooks hooks(host);
    ok = host.Run(in, out, err);
  }
  fs::current_path(before);
  EXPECT_TRUE(ok);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(),
            "loaded liveview\n"
            "TIWCheckBox -> TIWZQPaintHandlerCheckBox\n"
            "TIWComboBox -> TIWZQPaintHandlerComboBox\n"
            "TIWLabel -> TIWZQPaintHandlerLabel\n"
            "TIWMemo -> TIWZQPaintHandlerMemo\n"
            "TIWRadioGroup -> TIWZQPaintHandlerRadioGroup\n"
            "TIWRegion -> TIWZQPaintHandlerRegion\n"
            "TIWZQJQButton -> TIWZQJQPaintHandlerDsn\n");

  vcl::TPngImage png;
  png.LoadFromFile((folder / "liveview.png").string());
  vcl::TBitmap picture;
  picture.Assign(&png);
  // A picture of another width makes the pixel positions below meaningless, so the test stops
  // here.
  ASSERT_EQ(picture.GetWidth(), 420);
  vcl::TCanvas& c = picture.GetCanvas();
  const vcl::TColor shade = vcl::RGB(96, 96, 96);
  EXPECT_EQ(c.GetPixel(10, 10), shade) << "the combo box's sunken frame";
  // Counted back from the right and bottom edges of a box at (10, 10), 140 wide and 22 high: the
  // pixel is (140, 22).
  EXPECT_EQ(c.GetPixel(10 + 140 - 17 + 7, 10 + 22 - 18 + 8), vcl::clBlack) << "its drop-down arrow";
  EXPECT_EQ(c.GetPixel(10 + 6, 45 + 10), vcl::clBlack) << "the check box's mark";
  // The row height follows the font, with a floor of 12 plus 2 for spacing. A text height of 13
  // gives rows of 15, so the third row starts at 75 + 30 and the pixel read is at y = 110.
  EXPECT_EQ(c.GetPixel(10 + 5, 75 + 2 * (std::max(c.TextHeight("One"), 12) + 2) + 5), vcl::clBlack)
      << "the third radio button checked";
  EXPECT_EQ(c.GetPixel(170 + 4, 45 + 15), vcl::RGB(0x00, 0x78, 0xAE))
      << "the live button in the design theme's (start) default state colour";
  EXPECT_EQ(c.GetPixel(240 + 20, 110 + 20), vcl::RGB(250, 250, 255)) << "the region's own ground";
  EXPECT_EQ(c.GetPixel(240 + 3, 110 + 2), vcl::RGB(0, 128, 128)) << "its dotted border";
  // With an error code the removal does not throw, so a failed clean-up cannot fail the test.
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace
