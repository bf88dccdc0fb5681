// The mobile design plug-in in the design host beside the core one: its
// palette page, painters and streamable classes, a double click and the set's
// verbs on an AJAX page frame, and what unloading and loading again leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "core/framework/common/IWZQJQCommon.h"
#include "ide/mobile/IWZQDclMobileReg.h"
#include "platform/ide/DesignEditors.h"
#include "platform/ide/DesignHost.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/PngImage.h"
#include "tests/ide/DesignPicture.h"
#include "tests/ide/DesignScriptFolder.h"
#include "tests/platform/rtl/TestSupport.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kMobilePalette{
    "TIWZQJQMEdit",         "TIWZQJQMButton",         "TIWZQJQMLabel",           "TIWZQJQMRegion",
    "TIWZQJQMNavbar",       "TIWZQJQMFlipSwitch",     "TIWZQJQMRadioButtons",    "TIWZQJQMCheckButtons",
    "TIWZQJQMSlider",       "TIWZQJQMSelect",         "TIWZQJQMListView",        "TIWZQJQMAccordion",
    "TIWZQJQMPageHeader",   "TIWZQJQMPageFooter",     "TIWZQJQMMobiScroll",      "TIWZQJQMSimpleDialog",
    "TIWZQJQMImage",        "TIWZQJQMGridPanel",      "TIWZQJQMPopup",           "TIWZQJQGlobalConfig",
    "TIWZQJQMFileUpload",   "TIWZQJQMMobiScroll2",    "TIWZQJQMSignature",       "TIWZQJQMFileDownload",
    "TIWZQJQMDialog",       "TIWZQJQMControlGroup",   "TIWZQJQMSidePanel",       "TIWZQJQMRangeSlider",
    "TIWZQJQMThemeSwitcher", "TIWZQJQMPlot",          "TIWZQJQMLockIndicator",   "TIWZQJQMAjaxBrowserHistory",
    "TIWZQJQMGoogleReCaptcha"};

/// The verbs of a collapsible set and of its blocks.
const std::string kSetVerbs =
    "0: Vornik 2.8.0.181\n"
    "1: View Source\n"
    "  1.0: HTML\n"
    "  1.1: Script\n"
    "2: Plugin Documentation\n"
    "3: &Refresh\n"
    "4: Design Time &Theme\n"
    "5: \n"
    "6: &Add Tab\n"
    "7: &Select Tab...\n";

std::string PaletteText(bool AWithMobile) {
  std::string s = "ZQ IW jQuery: TIWZQJSSyncMemo\nZQ IW jQuery: TIWZQJQStore\n";
  if (AWithMobile)
    for (const std::string& c : kMobilePalette) s += "ZQ IW jQuery Mobile: " + c + "\n";
  return s;
}

/// The mobile class names holding a painter, in map order, each with its
/// number of registrations.
std::vector<std::string> MobilePainters() {
  const std::vector<std::string> names = ide::IWGetPaintHandlerNames();
  std::vector<std::string> out;
  for (const zqdcl::TZQMobilePainterRow& row : zqdcl::MobilePainterMap()) {
    const auto n = std::count_if(names.begin(), names.end(),
                                 [&](const std::string& s) { return rtl::SameText(s, row.ClassName); });
    if (n) out.push_back(std::string(row.ClassName) + " x" + std::to_string(n));
  }
  return out;
}

class DclMobileHost : public ::testing::Test {
 protected:
  testsupport::TSettingGuard FKeepFolder = testsupport::TSettingGuard::Environment("IWZQJQCompsFiles");
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("zqdclmobile-" + zq::ZQNewGUIDHTMLMapID());
    fs::create_directories(Folder);
    rtl::SetEnvironmentVariable("IWZQJQCompsFiles", Folder.string());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(Folder, ec);
  }
  std::string Run(ide::TDesignHost& AHost, const std::string& AScript) {
    std::istringstream in(AScript);
    std::ostringstream out, err;
    EXPECT_TRUE(AHost.Run(in, out, err));
    EXPECT_EQ(err.str(), "");
    return out.str();
  }
  fs::path Folder;
};

TEST_F(DclMobileHost, PaletteEditorsAndVerbsOnAnAjaxPageFrame) {
  ide::TDesignHost host;
  EXPECT_EQ(Run(host, "load " ZQ_DCL_CORE_PATH " dclcore\n"
                      "load " ZQ_DCL_MOBILE_PATH " dclmobile\n"
                      "palette\n"
                      "form TIWZQJQMAjaxPageFrame TIWZQJQMAjaxPageFrame1 IWZQJQMAjaxPageFrame1\n"
                      "drop TIWZQJQMButton IWZQJQMButton1\n"
                      "edit\n"
                      "methods\n"
                      "drop TIWZQJQMLabel IWZQJQMLabel1\n"
                      "edit\n"
                      "methods\n"
                      "drop TIWZQJQMAccordion IWZQJQMAccordion1\n"
                      "verbs\n"
                      "verb 6\n"
                      "verbs\n"),
            "loaded dclcore\n"
            "loaded dclmobile\n" +
                PaletteText(true) +
                "IWZQJQMButton1JQMButtonOptionsEventsVClick: TMethod\n"
                "IWZQJQMButton1JQMButtonOptionsEventsVClick: TMethod\n" +
                kSetVerbs +
                // The new block is selected: its own editor offers the set's verb.
                kSetVerbs);
}

TEST_F(DclMobileHost, UnloadingRemovesExactlyTheMobileRegistrationsAndAReloadRestoresThemOnce) {
  // Painters whose class is part of the build are registered in map order;
  // the others are left out, and the test reads that list.
  std::vector<std::string> expected;
  const std::vector<std::string> leftOut = zqdcl::MobilePaintersLeftOut();
  for (const zqdcl::TZQMobilePainterRow& row : zqdcl::MobilePainterMap())
    if (std::find(leftOut.begin(), leftOut.end(), row.ClassName) == leftOut.end())
      expected.push_back(std::string(row.ClassName) + " x1");
  EXPECT_EQ(zqdcl::MobilePainterMap().size(), 31u);
  EXPECT_EQ(leftOut, std::vector<std::string>{}) << "every painter of the map is built";

  ide::TDesignHost host;
  const std::vector<std::string> before = ide::IWGetPaintHandlerNames();
  Run(host, "load " ZQ_DCL_CORE_PATH " dclcore\nload " ZQ_DCL_MOBILE_PATH " dclmobile\n");
  EXPECT_EQ(MobilePainters(), expected);
  for (const zqdcl::TZQMobilePainterRow& row : zqdcl::MobilePainterMap()) {
    const rtl::TClassInfo* painter = ide::IWGetPaintHandlerClass(row.ClassName);
    ASSERT_NE(painter, nullptr) << row.ClassName;
    EXPECT_EQ(painter->ClassName(), row.PainterName) << row.ClassName;
  }
  for (const char* made : {"TIWZQJQMAccordionTab", "TIWZQJQMGridPanelRegion"}) {
    SCOPED_TRACE(made);
    EXPECT_NE(rtl::GetClass(made), nullptr) << "form files know the classes the containers make";
  }
  // The core's wizards: the frame wizard and the "Vornik" menu.
  const std::string frameItem =
      "Vornik.IWZQJQFrame: IWZQ Frame\n"
      "{EBCB11A2-939C-465A-9BFE-876546DF6C30}: VornikMenuWizard\n";
  const std::string wizards = frameItem +
                              "Vornik.IWZQJQMFrameWizard: IWZQ Ajax Mobile Page\n"
                              "Vornik.IWZQJQMPageWizard: IWZQ Mobile Page\n";
  EXPECT_EQ(Run(host, "wizards\n"), wizards);
  EXPECT_EQ(Run(host, "unload dclmobile\npalette\nwizards\n"),
            "unloaded dclmobile\n" + PaletteText(false) + frameItem);
  EXPECT_TRUE(MobilePainters().empty());
  EXPECT_EQ(ide::IWGetPaintHandlerNames(), before) << "the other plug-ins' painters stay";
  EXPECT_EQ(Run(host, "load " ZQ_DCL_MOBILE_PATH " dclmobile\npalette\nwizards\n"),
            "loaded dclmobile\n" + PaletteText(true) + wizards);
  EXPECT_EQ(MobilePainters(), expected);
}

TEST_F(DclMobileHost, TheShowcaseScriptRunsInACopyOfTheDesignFolder) {
  // A copy of demo/design: the wizards write into its sample project; the
  // design folder leads to the web files, as the script asks.
  testsupport::TDesignScriptFolder folder(ZQ_SOURCE_ROOT, ZQ_DESIGN_HOST_PATH);
  folder.LinkWebFiles(ZQ_WWW_FILES);
  const fs::path copy = folder.Root / "design";
  rtl::TProcessResult r = folder.Run("mobile.zqd", "load " ZQ_DCL_CORE_PATH " dclcore\nload " ZQ_DCL_MOBILE_PATH
                                                   " dclmobile\n", {"ZQ_DESIGN_LOCAL_ONLY=1"});
  EXPECT_EQ(r.Error, "");
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Output,
            "loaded dclcore\n"
            "loaded dclmobile\n" +
                kSetVerbs +
                "IWZQJQMButton1JQMButtonOptionsEventsVClick: TMethod\n"
                "clicked IWZQJQMAccordion1\n"
                "Vornik: IWZQ Frame (Vornik.IWZQJQFrame): Create Frame; Tarvolen, S.A.; Delphi.Personality dfm; "
                "icon 32x32\n"
                "Vornik: IWZQ Ajax Mobile Page (Vornik.IWZQJQMFrameWizard): Creating a mobile web page to load via "
                "ajax; Tarvolen, S.A.; Delphi.Personality dfm; icon 32x32\n"
                "Vornik: IWZQ Mobile Page (Vornik.IWZQJQMPageWizard): Creating a simple mobile web page.; Tarvolen, "
                "S.A.; Delphi.Personality dfm; icon 32x32\n"
                "project SampleProject.dproj Delphi.Personality Debug Linux64 *\n"
                "Unit1.pas IWAppForm1: TIWAppForm\n"
                "Unit2.pas IWZQJQMAjaxPageFrame2: TIWZQJQMAjaxPageFrame\n");
  EXPECT_TRUE(fs::exists(copy / "project" / "Unit2.dfm"));
  // The picture after the click: the third block open, the first closed.
  vcl::TPngImage png;
  png.LoadFromFile((copy / "mobile.png").string());
  vcl::TBitmap picture;
  picture.Assign(&png);
  EXPECT_EQ(picture.GetWidth(), 260);
  EXPECT_EQ(picture.GetHeight(), 380);
  EXPECT_EQ(picture.GetCanvas().GetPixel(130, 245), vcl::clWhite) << "inside the third block's content";
  EXPECT_NE(picture.GetCanvas().GetPixel(130, 140), vcl::clWhite) << "the second header, where the first block's "
                                                                     "content was";
  EXPECT_FALSE(fs::exists(fs::path(ZQ_SOURCE_ROOT) / "demo" / "design" / "project" / "Unit2.dfm"));
  // The mobile page the page wizard made, as the designer shows it once
  // settled: the header's and footer's live pages in their bands, the content
  // region between them painted as a region with its name.
  ASSERT_TRUE(fs::exists(copy / "mobilepage.png"));
  const auto page = testsupport::LoadDesignPicture((copy / "mobilepage.png").string());
  ASSERT_EQ(page->GetWidth(), 350);
  ASSERT_EQ(page->GetHeight(), 500);
  EXPECT_NE(page->GetPixel(175, 20), vcl::clWhite) << "IWZQJQMHeader's page";
  EXPECT_NE(page->GetPixel(175, 480), vcl::clWhite) << "IWZQJQMFooter's page";
  EXPECT_EQ(page->GetPixel(175, 100), vcl::RGB(250, 250, 255)) << "IWZQJQMContent's ground";
  EXPECT_GT(testsupport::ColoursIn(*page, vcl::Rect(1, 230, 349, 270)).size(), 2u) << "IWZQJQMContent's name";
}

}  // namespace
