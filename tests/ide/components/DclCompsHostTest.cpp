// The desktop design plug-in in the design host, loaded after the core one:
// the palette page, the painters it adds and takes away again, the designer
// module of the scheduler frames.
#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>
#include <string>

#include "ide/components/IWZQDclCompsReg.h"
#include "ide/core/IWZQCompEditor.h"
#include "platform/ide/DesignEditors.h"
#include "platform/ide/DesignHost.h"
#include "platform/rtl/SysUtils.h"
#include "tests/ide/DesignFolderGuard.h"

namespace {

/// The desktop classes on the palette, in registration order.
constexpr const char* kDesktopPalette =
    "ZQ IW jQuery: TIWZQJQEdit\n"
    "ZQ IW jQuery: TIWZQJQButton\n"
    "ZQ IW jQuery: TIWZQJQLabel\n"
    "ZQ IW jQuery: TIWZQJQGrid\n"
    "ZQ IW jQuery: TIWZQJQGridCollectionProvider\n"
    "ZQ IW jQuery: TIWZQJQGridDataSetProvider\n"
    "ZQ IW jQuery: TIWZQJQGridEventProvider\n"
    "ZQ IW jQuery: TIWZQJQTabs\n"
    "ZQ IW jQuery: TIWZQJQAccordion\n"
    "ZQ IW jQuery: TIWZQJQDatePicker\n"
    "ZQ IW jQuery: TIWZQJQDialog\n"
    "ZQ IW jQuery: TIWZQJQButtonSet\n"
    "ZQ IW jQuery: TIWZQJQProgressBar\n"
    "ZQ IW jQuery: TIWZQJQSlider\n"
    "ZQ IW jQuery: TIWZQJQAutoComplete\n"
    "ZQ IW jQuery: TIWZQJQFileUpload\n"
    "ZQ IW jQuery: TIWZQJQRegion\n"
    "ZQ IW jQuery: TIWZQPanelList\n"
    "ZQ IW jQuery: TIWZQJQComboBox\n"
    "ZQ IW jQuery: TIWZQJQSelectableList\n"
    "ZQ IW jQuery: TIWZQJSCodeMirror\n"
    "ZQ IW jQuery: TIWZQJQSortableList\n"
    "ZQ IW jQuery: TIWZQJQMenu\n"
    "ZQ IW jQuery: TIWZQJQCheckBox\n"
    "ZQ IW jQuery: TIWZQJQTreeView\n"
    "ZQ IW jQuery: TIWZQJQExtension\n"
    "ZQ IW jQuery: TIWZQJQImage\n"
    "ZQ IW jQuery: TIWZQJQFancyBox\n"
    "ZQ IW jQuery: TIWZQJQSlimBox\n"
    "ZQ IW jQuery: TIWZQJQLabelEx\n"
    "ZQ IW jQuery: TIWZQJQHTMLEditor\n"
    "ZQ IW jQuery: TIWZQJQThemeSwitcher\n"
    "ZQ IW jQuery: TIWZQJQTooltip\n"
    "ZQ IW jQuery: TIWZQJQGMap\n"
    "ZQ IW jQuery: TIWZQJQFancyCaptcha\n"
    "ZQ IW jQuery: TIWZQJQMapQuery\n"
    "ZQ IW jQuery: TIWZQJQMapQueryWidgets\n"
    "ZQ IW jQuery: TIWZQJQRadioButton\n"
    "ZQ IW jQuery: TIWZQJQRadioGroup\n"
    "ZQ IW jQuery: TIWZQJQScheduler\n"
    "ZQ IW jQuery: TIWZQJQSchedulerFrame\n"
    "ZQ IW jQuery: TIWZQJQNotification\n"
    "ZQ IW jQuery: TIWZQJQComboBoxEx\n"
    "ZQ IW jQuery: TIWZQJQLayout\n"
    "ZQ IW jQuery: TIWZQJQTimePicker\n"
    "ZQ IW jQuery: TIWZQJQCheckBoxEx\n"
    "ZQ IW jQuery: TIWZQJQRadioButtonEx\n"
    "ZQ IW jQuery: TIWZQJQRadioGroupEx\n"
    "ZQ IW jQuery: TIWZQJQDropDown\n"
    "ZQ IW jQuery: TIWZQJQMemo\n"
    "ZQ IW jQuery: TIWZQJQMemoEx\n"
    "ZQ IW jQuery: TIWZQJQDialogEx\n"
    "ZQ IW jQuery: TIWZQJQPlot\n"
    "ZQ IW jQuery: TIWZQJQSpinEdit\n"
    "ZQ IW jQuery: TIWZQJQSignature\n"
    "ZQ IW jQuery: TIWZQJQWPaint\n"
    "ZQ IW jQuery: TIWZQJQMultiSelect\n"
    "ZQ IW jQuery: TIWZQJQTwitter\n"
    "ZQ IW jQuery: TIWZQJQFacebookWall\n"
    "ZQ IW jQuery: TIWZQJQSocialButtons\n"
    "ZQ IW jQuery: TIWZQJQGATracker\n"
    "ZQ IW jQuery: TIWZQJQFileDownload\n"
    "ZQ IW jQuery: TIWZQJQMarkItUp\n"
    "ZQ IW jQuery: TIWZQJQCrop\n"
    "ZQ IW jQuery: TIWZQJQContextMenu\n"
    "ZQ IW jQuery: TIWZQJQNavigator\n"
    "ZQ IW jQuery: TIWZQJQColorPicker\n"
    "ZQ IW jQuery: TIWZQJQMiniColors\n"
    "ZQ IW jQuery: TIWZQJQReCaptcha\n"
    "ZQ IW jQuery: TIWZQHTMLSnippet\n"
    "ZQ IW jQuery: TIWZQJQBarCode\n"
    "ZQ IW jQuery: TIWZQJQQRCode\n"
    "ZQ IW jQuery: TIWZQJQPayPalCart\n"
    "ZQ IW jQuery: TIWZQJQHotKeyHighlight\n"
    "ZQ IW jQuery: TIWZQJQPrint\n"
    "ZQ IW jQuery: TIWZQJQHTML2Canvas\n"
    "ZQ IW jQuery: TIWZQGroupBox\n"
    "ZQ IW jQuery: TIWZQJQGridCellsProvider\n"
    "ZQ IW jQuery: TIWZQJQBrowserScrollBars\n"
    "ZQ IW jQuery: TIWZQJQToolBar\n"
    "ZQ IW jQuery: TIWZQJQIntro\n"
    "ZQ IW jQuery: TIWZQJQGMap3\n"
    "ZQ IW jQuery: TIWZQJQShowMessage\n"
    "ZQ IW jQuery: TIWZQJQPlayer\n"
    "ZQ IW jQuery: TIWZQJQCreditCardValidator\n"
    "ZQ IW jQuery: TIWZQJQDateTimePicker\n"
    "ZQ IW jQuery: TIWZQJQCheckBoxList\n"
    "ZQ IW jQuery: TIWZQJQGantt\n"
    "ZQ IW jQuery: TIWZQJQDynaTree\n"
    "ZQ IW jQuery: TIWZQJQCarousel\n"
    "ZQ IW jQuery: TIWZQJQVertMenu\n"
    "ZQ IW jQuery: TIWZQJQLockIndicator\n"
    "ZQ IW jQuery: TIWZQJQAjaxBrowserHistory\n"
    "ZQ IW jQuery: TIWZQJQPivot\n"
    "ZQ IW jQuery: TIWZQJQSQLBuilder\n"
    "ZQ IW jQuery: TIWZQJQToggleButton\n"
    "ZQ IW jQuery: TIWZQJQSlidePanel\n"
    "ZQ IW jQuery: TIWZQJQRating\n"
    "ZQ IW jQuery: TIWZQJQStickyPanel\n"
    "ZQ IW jQuery: TIWZQJQLabelMarquee\n"
    "ZQ IW jQuery: TIWZQJsPlumb\n"
    "ZQ IW jQuery: TIWZQJQSpreadSheet\n"
    "ZQ IW jQuery: TIWZQJQDropDownTree\n"
    "ZQ IW jQuery: TIWZQJQWeather\n"
    "ZQ IW jQuery: TIWZQJQWizard\n"
    "ZQ IW jQuery: TIWZQJQEventBinder\n"
    "ZQ IW jQuery: TIWZQJQGoogleReCaptcha\n"
    "ZQ IW jQuery: TIWZQJQWebCam\n"
    "ZQ IW jQuery: TIWZQJQGauge\n"
    "ZQ IW jQuery: TIWZQJQSimplePieChart\n"
    "ZQ IW jQuery: TIWZQJQMiniCart\n"
    "ZQ IW jQuery: TIWZQJQResponsiveList\n"
    "ZQ IW jQuery: TIWZQJQPDFViewer\n"
    "ZQ IW jQuery: TIWZQJQSweetAlert\n"
    "ZQ IW jQuery: TIWZQJQGaugeEx\n"
    ;

/// The painters the host lists for the plug-in's map rows that this build
/// has, in the host's order (by upper-case name).
std::string MapPainters(const std::string& ACorePainters) {
  // Pairs of component class and painter name, filled from two sources: the plug-in's map and the
  // listing the host printed with only the core plug-in loaded.
  std::vector<std::pair<std::string, std::string>> rows;
  // Rows whose painter has no class in this build are left out, because the expected listing holds
  // only painters that can be registered. The table tests count those rows as pending.
  for (const zqdcl::TZQPainterRow& row : zqdcl::DesktopPaintHandlerMap())
    if (zqdcl::DesktopPainterClass(row.PainterName)) rows.emplace_back(row.ClassName, row.PainterName);
  std::istringstream core(ACorePainters);
  // The core rows are taken back out of the host's own text, so this test needs no copy of the
  // core plug-in's table.
  for (std::string line; std::getline(core, line);) {
    // Splits a line at its separator; the 4 is the length of " -> ". For "X -> Y" the arrow is at
    // 1, so the class is the first character and the painter starts at 5. Every core line must
    // hold the separator.
    const std::size_t arrow = line.find(" -> ");
    rows.emplace_back(line.substr(0, arrow), line.substr(arrow + 4));
  }
  // Both sources have to be sorted together, since plug-in rows fall between core rows. Upper case
  // matters to the order: TIWZQJQGantt comes before TIWZQJQGMap here, while a plain byte compare
  // would put GMap first. The sort is not stable, so class names must differ by more than case for
  // the order to be fixed.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return rtl::UpperCase(a.first) < rtl::UpperCase(b.first);
  });
  std::string out;
  // Rebuilds the same line shape that was split above, so the result can be compared with the
  // host's output as one string.
  for (const auto& [name, painter] : rows) out += name + " -> " + painter + "\n";
  return out;
}

TEST(DclCompsHost, PalettePaintersAndTheirWithdrawalAtUnloadAndReload) {
  testsupport::TDesignFolderGuard folder("zqdclcomps-");
  // Declared after the folder guard, so it is destroyed first and the guard outlives the host.
  ide::TDesignHost host;
  EXPECT_EQ(testsupport::RunDesignScript(host, "load " ZQ_DCL_CORE_PATH " dclcore\n"), "loaded dclcore\n");
  // This listing and the painters one are the baseline, so they must be taken after the core
  // plug-in loads and before the desktop one does. Each unload below has to bring back exactly
  // these texts.
  const std::string corePalette = testsupport::RunDesignScript(host, "palette\n");
  const std::string corePainters = testsupport::RunDesignScript(host, "painters\n");
  // Palette entries are expected in registration order, so the desktop classes simply follow the
  // core ones. The painters are sorted by name and need MapPainters instead.
  const std::string both = corePalette + kDesktopPalette;
  // The second round loads the plug-in again into the same host. Anything the first unload left
  // behind would show as a repeated or missing line.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(testsupport::RunDesignScript(host, "load " ZQ_DCL_COMPS_PATH " dclcomps\n"), "loaded dclcomps\n");
    EXPECT_EQ(testsupport::RunDesignScript(host, "palette\n"), both);
    // Compares the full listing, so a core painter lost or replaced while the desktop plug-in
    // loads fails as well as a missing desktop one.
    EXPECT_EQ(testsupport::RunDesignScript(host, "painters\n"), MapPainters(corePainters));
    EXPECT_EQ(testsupport::RunDesignScript(host, "unload dclcomps\n"), "unloaded dclcomps\n");
    EXPECT_EQ(testsupport::RunDesignScript(host, "palette\n"), corePalette);
    // Withdrawal must take away the plug-in's painters alone; the core plug-in is still loaded and
    // its rows have to stay as they were.
    EXPECT_EQ(testsupport::RunDesignScript(host, "painters\n"), corePainters);
  }
  // The classes the containers make stay streamable after the unload: the
  // plug-in left their run-time registration alone.
  EXPECT_NE(rtl::GetClass("TIWZQJQCarouselPanel"), nullptr);
  EXPECT_NE(rtl::GetClass("TIWZQJQResponsiveListItem"), nullptr);
}

TEST(DclCompsHost, SchedulerFramesGetTheDesignerModule) {
  testsupport::TDesignFolderGuard folder("zqdclcomps-");
  ide::TDesignHost host;
  // The form command makes the scheduler frame the designer's root, which is what the module
  // lookup below starts from. The script's output is not compared here, so a failed load shows up
  // only in the checks on the module.
  testsupport::RunDesignScript(host, "load " ZQ_DCL_CORE_PATH " dclcore\n"
            "load " ZQ_DCL_COMPS_PATH " dclcomps\n"
            "form TIWZQJQSchedulerFrame TIWZQJQSchedulerFrame1 SchedulerFrame1\n");
  // The lookup takes both the root component and its designer, so it has to run after the script
  // has opened the form.
  auto module = ide::GetCustomModule(host.Designer()->GetRoot(), host.Designer());
  ASSERT_NE(module, nullptr);
  // Compares the exact class, so a module of a class derived from TZQCustomModule would not pass.
  EXPECT_EQ(module->ClassType(), zqdcl::TZQCustomModule::StaticClass());
  std::string verbs;
  // Joins the verbs in index order, so one comparison covers their number, order and text. Index
  // 2, for example, must be "Design Time &Theme", with the ampersand as part of the text. Adding
  // or moving a verb means changing the expected list too.
  for (int i = 0; i < module->GetVerbCount(); ++i) verbs += module->GetVerb(i) + "\n";
  EXPECT_EQ(verbs,
            "Disable Design Time Render\n"
            "Disable Design Time Refresh On Load\n"
            "Design Time &Theme\n"
            "&Refresh All\n");
}

}  // namespace
