// The live view's Chromium host in a design host with Debian's headless
// Chromium: a control's live page on the designer's picture, timed reloads,
// scripts with an answer, clicks reaching the painter and a transparent
// region showing its parent's page. Every browser goes with its host.
#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

#include "core/design/IWZQDsnUtils.h"
#include "core/design/IWZQJQChromium.h"
#include "core/design/IWZQJQPaintHandlerDsn.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "platform/ide/ChromiumEngine.h"
#include "platform/ide/DesignHost.h"
#include "platform/ide/host/CoreDesignHooks.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Registry.h"
#include "platform/web/IWContainer.h"
#include "tests/core/design/LiveDesignSupport.h"
#include "tests/platform/rtl/TestSupport.h"

namespace zqtest_chromiumhost {

using namespace zq;
namespace fs = std::filesystem;

/// A container whose design page is a red block at its top left, with a
/// "ul" of two headers below it.
class TLiveBox : public TIWZQJSContainer {
  RTL_DECLARE_CLASS(TLiveBox, TIWZQJSContainer)
 public:
  using TIWZQJSContainer::TIWZQJSContainer;
  // The tests count on these positions. The block covers x and y from 0 to 30, so (10, 10) is red
  // and (60, 10) is not. The list starts at y 40 with rows 20 high, so H-1 takes 40 to 60 and H-2
  // takes 60 to 80, both inside the box's height of 90.
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override {
    auto div = iw::TIWHTMLTag::CreateTag("div");
    auto block = iw::TIWHTMLTag::CreateTag("div");
    block->AddStringParam("style", "position:absolute;left:0;top:0;width:30px;height:30px;background:#ff0000");
    // The tag is moved into its parent, so its parameters must be set before this call; the local
    // pointer is not to be used afterwards.
    div->AddTag(std::move(block));
    auto list = iw::TIWHTMLTag::CreateTag("ul");
    list->AddStringParam("style", "position:absolute;left:0;top:40px;margin:0;padding:0;list-style:none");
    for (const char* id : {"H-1", "H-2"}) {
      auto li = iw::TIWHTMLTag::CreateTag("li");
      li->AddStringParam("id", id);
      li->AddStringParam("style", "height:20px");
      li->AddText(id);
      list->AddTag(std::move(li));
    }
    div->AddTag(std::move(list));
    return div;
  }
};
RTL_DEFINE_CLASS(TLiveBox, "ChromiumHostTest") {}

/// The designer's form.
class TLiveForm : public vcl::TWinControl {
  RTL_DECLARE_CLASS(TLiveForm, vcl::TWinControl)
 public:
  using vcl::TWinControl::TWinControl;
};
RTL_DEFINE_CLASS(TLiveForm, "ChromiumHostTest") {}

/// The live painter, writing down the clicked elements it is told of.
class TClickPainter : public TIWZQJQPaintHandlerDsn {
  RTL_DECLARE_CLASS(TClickPainter, TIWZQJQPaintHandlerDsn)
 public:
  TClickPainter(vcl::TControl* AControl, vcl::TCanvas* ACanvas) : TIWZQJQPaintHandlerDsn(AControl, ACanvas) {}
  std::vector<std::string> Clicks;
  int Loads = 0;

 protected:
  // Keeps one entry per call, tag name and id joined as in "LI#H-1", so that a click told twice
  // shows as two entries.
  bool DesignClick(const TIWZQDesignElement& AElement) override {
    Clicks.push_back(AElement.GetTagName() + "#" + AElement.GetId());
    return false;
  }
};
RTL_DEFINE_CLASS(TClickPainter, "ChromiumHostTest") {}

// Live holds the design host and its folder, while Host and Box only point into it. They are valid
// from SetUp until TearDown resets Live.
class ChromiumHostTest : public ::testing::Test {
 protected:
  std::optional<testsupport::TLiveDesignHost> Live;

  void SetUp() override {
    // Classes and painters are registered before the script runs, because its form and drop
    // commands name the classes by text and the painters are registered under class names.
    rtl::RegisterClasses({TLiveBox::StaticClass(), TLiveForm::StaticClass(), iw::TIWRegion::StaticClass()});
    ide::IWRegisterPaintHandler("TLiveBox", TClickPainter::StaticClass());
    ide::IWRegisterPaintHandler("TIWRegion", TIWZQPaintHandlerTransRegion::StaticClass());
    IWZQJQChromiumRegister();
    Live.emplace("zqchromiumhost-");
    Host = Live->Host.get();
    Design = Live->Folder.Design;
    // The box is dropped without a position. The pixel tests read form coordinates as box
    // coordinates, so they rely on it standing at the form's top left corner.
    Run("form TLiveForm TLiveForm1 LiveForm1\n"
        "set Width 300\n"
        "set Height 200\n"
        "drop TLiveBox Box1\n"
        "set Width 120\n"
        "set Height 90\n");
    Box = dynamic_cast<TLiveBox*>(Host->Designer()->GetComponent("Box1"));
    ASSERT_NE(Box, nullptr);
  }
  void TearDown() override {
    // The host goes first, while the classes and painters of the controls it holds are still
    // registered.
    Live.reset();
    ide::IWUnRegisterPaintHandler("TLiveBox");
    ide::IWUnRegisterPaintHandler("TIWRegion");
    rtl::UnRegisterClasses({TLiveBox::StaticClass(), TLiveForm::StaticClass(), iw::TIWRegion::StaticClass()});
  }
  std::string Run(const std::string& AScript) { return Live->Run(AScript); }
  // Gives null when the surface has no painter for the box or one of another class, so tests check
  // it before relying on it.
  TClickPainter* Painter() { return dynamic_cast<TClickPainter*>(Host->Surface().PainterOf(Box)); }
  // Paints the whole form afresh on each call, so the colour is that of the present state and not
  // of an earlier picture.
  vcl::TColor PixelOfForm(int AX, int AY) {
    std::unique_ptr<vcl::TBitmap> picture = Host->Surface().Paint();
    return picture->GetCanvas().GetPixel(AX, AY);
  }
  void ShowLivePage() { Live->ShowLivePages(); }

  fs::path Design;
  ide::TDesignHost* Host = nullptr;
  TLiveBox* Box = nullptr;
};

TEST_F(ChromiumHostTest, TheControlShowsItsLivePageAndReloadsOnceForABurstOfRequests) {
  EXPECT_NE(PixelOfForm(10, 10), vcl::RGB(255, 0, 0)) << "no page before the first load";
  ShowLivePage();
  TClickPainter* painter = Painter();
  ASSERT_NE(painter, nullptr);
  ASSERT_NE(painter->GetWebBrowser(), nullptr);
  EXPECT_EQ(painter->GetWebBrowser()->GetDesignBrowserType(), dbChromium);
  EXPECT_EQ(PixelOfForm(10, 10), vcl::RGB(255, 0, 0)) << "the live page over the control";
  EXPECT_EQ(PixelOfForm(60, 10), vcl::clWhite);

  int loads = 0;
  // The handler is set after the first load, so the count covers only the loads asked for below.
  painter->SetOnBrowserUpdated(rtl::TNotifyEvent([&](rtl::TObject*) { ++loads; }));
  // The three requests are made without running the host's loop between them, so they are all
  // waiting when Settle starts and must end in a single load.
  for (int i = 0; i < 3; ++i) painter->UpdateWebBrowser(500);
  ASSERT_TRUE(Host->Loop().Settle(20000));
  EXPECT_EQ(loads, 1);
  int pages = 0;
  // The comparison adds 1 for each .htm file and 0 for other files in the folder.
  for (const auto& e : fs::directory_iterator(Design)) pages += e.path().extension() == ".htm";
  EXPECT_EQ(pages, 1) << "the page before went once the next had loaded";
}

TEST_F(ChromiumHostTest, AScriptAnswersThroughOneHiddenInputMadeAnewAfterAReload) {
  ShowLivePage();
  IIWZQJQWebBrowser* host = Painter()->GetWebBrowser();
  // The counting script is itself run through ExecuteJavaScriptFunc, so the input is already there
  // when it counts. The right answer is therefore 1 and not 0, and 2 would mean that each call
  // adds its own.
  const std::string count = "ret.value = document.querySelectorAll(\"input#" + std::string(kZQReturnInputId) +
                            "[type=hidden]\").length;";
  EXPECT_EQ(host->ExecuteJavaScriptFunc("ret.value = 6*7;"), "42");
  EXPECT_EQ(host->ExecuteJavaScriptFunc(count), "1") << "two calls, one input";
  // The call before answered "1", so the empty text also shows that an old answer is not handed
  // out again. A script that throws gives the same empty text.
  EXPECT_EQ(host->ExecuteJavaScriptFunc("var unused = 1;"), "") << "a script assigning nothing";
  EXPECT_EQ(host->ExecuteJavaScriptFunc("throw new Error('x');"), "");

  auto* page = static_cast<ide::TChromiumPage*>(host->GetBrowserHandle());
  Painter()->UpdateWebBrowser(0);
  ASSERT_TRUE(Host->Loop().Settle(20000));
  // The page is asked directly, because ExecuteJavaScriptFunc would make the input before looking
  // for it. This check must stay ahead of the next call for the same reason.
  EXPECT_EQ(page->Evaluate("document.getElementById(\"" + std::string(kZQReturnInputId) + "\") === null"), "true");
  EXPECT_EQ(host->ExecuteJavaScriptFunc(count), "1") << "made anew in the new page";
}

TEST_F(ChromiumHostTest, AClickSelectsTheControlAndTellsThePainterTheElementOnce) {
  // A second box is selected first, so that the click on Box1 really has to change the selection.
  Run("drop TLiveBox Other\n");
  ShowLivePage();
  // The point (10, 50) lies in the first list row, which runs from y 40 to 60, so the painter must
  // be told of H-1. Comparing the whole list also catches a second report of the same click.
  EXPECT_EQ(Run("select Other\nclick 10 50\n"), "clicked Box1\n");
  EXPECT_EQ(Painter()->Clicks, std::vector<std::string>{"LI#H-1"});
}

TEST_F(ChromiumHostTest, ATransparentRegionShowsItsParentsPageAtItsOffset) {
  // The box asks before it takes the region.
  Run("answer press Yes\n"
      "drop TIWRegion Sheet1 Box1\n"
      "set Left 20\n"
      "set Top 5\n"
      "set Width 30\n"
      "set Height 30\n");
  ShowLivePage();
  auto* sheet = dynamic_cast<vcl::TControl*>(Host->Designer()->GetComponent("Sheet1"));
  ASSERT_NE(sheet, nullptr);
  // The rectangle is given as left, top, right and bottom: 20 + 30 = 50 and 5 + 30 = 35.
  EXPECT_EQ(sheet->GetBoundsRect(), vcl::Rect(20, 5, 50, 35));
  // Region pixel (0, 0) shows the parent's page at (20, 5): red up to 30.
  EXPECT_EQ(PixelOfForm(22, 7), vcl::RGB(255, 0, 0));
  // This point proves the offset. It is region pixel (20, 2), which stands for (40, 7) of the
  // parent, right of the red block and so white. Without the offset it would show the parent's
  // (20, 2), which is red.
  EXPECT_EQ(PixelOfForm(40, 7), vcl::clWhite);
}

}  // namespace zqtest_chromiumhost
