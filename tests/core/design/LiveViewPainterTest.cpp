// The live view's painter on a hand-driven clock: when requests become page
// loads, what a paint does, what happens to the pages it writes, the
// regions' plain and transparent pictures and the design folder's clean-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/design/IWZQDsnUtils.h"
#include "core/design/IWZQJQPaintHandlerDsn.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQPicture.h"
#include "core/framework/startup/IWZQJQCoreInit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Registry.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContainer.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestContext.h"
#include "tests/platform/rtl/TestSupport.h"

namespace zqtest_liveviewpainter {

using namespace zq;
namespace fs = std::filesystem;

/// A container with a small design element.
class TBox : public TIWZQJSContainer {
  RTL_DECLARE_CLASS(TBox, TIWZQJSContainer)
 public:
  using TIWZQJSContainer::TIWZQJSContainer;
  // Gives the box a design page of its own, a span with the text "box". The fixture's tests on Box
  // therefore see "navigate" in the log, where the label without such a page gets "load" with a
  // placeholder.
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override {
    auto span = iw::TIWHTMLTag::CreateTag("span");
    span->AddText("box");
    return span;
  }
};
RTL_DEFINE_CLASS(TBox, "LiveViewPainterTest") {}

/// What the hosts were asked, by whom and when.
struct TLog {
  // Requests in the order they came, from every host that shares this log: "enable", "disable",
  // "navigate", or "load " followed by the HTML. The entries outlive the host, so a test can still
  // read the last one after the painter has freed it.
  std::vector<std::string> Calls;
  // Clock time of each page load in milliseconds, whether it came as a string or as a navigation.
  std::vector<std::uint64_t> LoadTimes;
  // Hosts constructed and hosts destroyed. Made - Freed is the number still alive.
  int Made = 0, Freed = 0;
  // One entry per factory call, so its length also shows how often a painter asked for a new host.
  std::vector<TIWZQDesignBrowser> Kinds;
  /// Whether a navigation ends its load at once (the painter is told).
  bool LoadEnds = false;
  // What GetBitmap hands out copies of; null stands for a view that has no picture yet.
  std::unique_ptr<vcl::TBitmap> Picture;
};

/// A browser host that writes down what it is asked.
class THost : public rtl::TComponent, public IIWZQJQWebBrowser {
 public:
  // The component gets no owner, so whoever asked the factory for the host has to free it. The log
  // and the loop are held by reference and must outlive the host, as the fixture's members do for
  // painters local to a test.
  THost(TLog& ALog, vcl::TFakeEventLoop& ALoop) : rtl::TComponent(nullptr), Log(ALog), Loop(ALoop) { ++Log.Made; }
  ~THost() override { ++Log.Freed; }
  rtl::TComponent* GetImplComponent() override { return this; }
  IIWZQJQPaintHandlerDsn* GetPaintHandlerDsn() override { return Painter; }
  void SetPaintHandlerDsn(IIWZQJQPaintHandlerDsn* AHandler) override { Painter = AHandler; }
  void Enable() override { Log.Calls.push_back("enable"); }
  void Disable() override { Log.Calls.push_back("disable"); }
  // Counts as a load just as NavigateStart does, but keeps the HTML in the log so that a test can
  // compare the text.
  void LoadBrowserFromString(const std::string& AHTML) override {
    Log.Calls.push_back("load " + AHTML);
    Log.LoadTimes.push_back(Loop.Now());
  }
  void NavigateStart(const std::string&) override {
    Log.Calls.push_back("navigate");
    Log.LoadTimes.push_back(Loop.Now());
    // Reports the end of the load from inside the navigation call, so the painter is re-entered
    // before NavigateStart returns. The cast result is used unchecked: with LoadEnds on, a
    // TIWZQJQPaintHandlerDsn must already have been set as the handler.
    if (Log.LoadEnds) dynamic_cast<TIWZQJQPaintHandlerDsn*>(Painter)->BrowserLoaded(this);
  }
  // Ignores its arguments and returns the whole picture as a fresh copy that the caller owns. The
  // log keeps its own bitmap, so repeated paints see the same pixels.
  std::unique_ptr<vcl::TBitmap> GetBitmap(void*, int, int, int, int) override {
    if (!Log.Picture) return nullptr;
    auto copy = std::make_unique<vcl::TBitmap>();
    copy->Assign(Log.Picture.get());
    return copy;
  }
  void ExecuteJavaScriptProc(const std::string&) override {}
  std::string ExecuteJavaScriptFunc(const std::string&) override { return {}; }
  // The answer is the same whatever kind the factory was asked for; the kind a painter wanted is
  // found in Log.Kinds.
  int GetDesignBrowserType() override { return dbChromium; }
  void* GetBrowserHandle() override { return nullptr; }

  TLog& Log;
  vcl::TFakeEventLoop& Loop;
  IIWZQJQPaintHandlerDsn* Painter = nullptr;
};

// Gives each test a temporary design folder, a clock that the test moves itself, a factory of
// logging hosts, and a form holding one 40 x 30 box. Tests build painters on the box, advance Loop
// and read Log. Painters are locals of the test body, so they and their hosts are gone before
// TearDown takes the surroundings apart.
class LiveViewFixture : public ::testing::Test {
 protected:
  // The two guards are the first members and so are destroyed last, after TearDown: the former
  // registry file and folder setting come back only when nothing uses the temporary ones any more.
  testsupport::TSettingGuard FKeepRegistry{&vcl::RegistryFileName, &vcl::SetRegistryFileName};
  testsupport::TSettingGuard FKeepFilesFolder = testsupport::TSettingGuard::Environment("IWZQJQCompsFiles");

  // The folder and the settings that name it come first, then the loop, the factory and the
  // session, so that all of them are in place before a control exists or a painter is made.
  void SetUp() override {
    Root = fs::temp_directory_path() / ("zqliveview-" + ZQNewGUIDHTMLMapID());
    Design = Root / "design";
    fs::create_directories(Design);
    vcl::SetRegistryFileName((Root / "registry.ini").string());
    rtl::SetEnvironmentVariable("IWZQJQCompsFiles", Design.string());
    vcl::SetDefaultEventLoop(&Loop);
    // The lambda holds the fixture's address and hands out an unowned host. It must be taken out
    // again before the fixture dies, which TearDown does.
    ZQSetDesignBrowserFactory([this](TIWZQDesignBrowser AKind) -> IIWZQJQWebBrowser* {
      Log.Kinds.push_back(AKind);
      return new THost(Log, Loop);
    });
    iw::gSetWebApplicationThreadVar(&Session);
    Form = rtl::Create<iw::TIWAppForm>(Session);
    Form->SetName("MainForm");
    Box = rtl::Create<TBox>(Form);
    Box->SetName("Box1");
    Box->SetParent(Form);
    // The same size as the 40 x 30 canvases in the tests, so a painted box reaches the canvas's
    // last pixel at (39, 29).
    Box->SetBounds(0, 0, 40, 30);
  }
  // The form goes first, while its session is still the thread's application. Then the globals
  // that point into this fixture are cleared, because Session, Loop and Log die with it. The
  // folder goes last, and a failed removal is ignored rather than thrown.
  void TearDown() override {
    Form->Free();
    iw::gSetWebApplicationThreadVar(nullptr);
    ZQSetDesignBrowserFactory(nullptr);
    vcl::SetDefaultEventLoop(nullptr);
    IWZQDsnUtilsFinalize();
    std::error_code ec;
    fs::remove_all(Root, ec);
  }
  TIWZQDesign* Settings() { return IWZQDesign(); }
  // Counts names ending in exactly ".htm", case included; ".html" and ".HTM" do not count. Each
  // comparison adds 0 or 1.
  int PagesInFolder() {
    int n = 0;
    for (const auto& e : fs::directory_iterator(Design)) n += e.path().extension() == ".htm";
    return n;
  }

  // Time stands still between calls of Advance, so a test can pin a load to the millisecond.
  vcl::TFakeEventLoop Loop;
  TLog Log;
  iw::TIWApplication Session{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "test",
                             "127.0.0.1"};
  iw::TIWAppForm* Form = nullptr;
  TBox* Box = nullptr;
  fs::path Root, Design;
};

TEST_F(LiveViewFixture, RequestsBecomeOneLoadByTheTimerRule) {
  // At is in milliseconds from the start of the case, and Delay is what the painter is asked to
  // wait. Requests must be listed in rising order of At, since the clock cannot go back.
  struct Request {
    std::uint64_t At;
    int Delay;
  };
  struct Case {
    const char* Name;
    TIWZQDesignBrowser Browser;
    std::vector<Request> Requests;
    // Expected load times, also counted from the start of the case.
    std::vector<std::uint64_t> Loads;
  };
  // In the first case each request restarts the wait: the one at 300 with a delay of 300 gives a
  // single load at 600, and the tick due at 500 never loads. In the third, the request at 100
  // loads inside the call, and nothing follows at 500. The Chromium case asks for 500 but loads at
  // 1.
  const std::vector<Case> cases = {
      {"three requests within the delay: one load at the last one's", dbIE, {{0, 500}, {100, 500}, {300, 300}}, {600}},
      {"the Chromium host is served at the next turn", dbChromium, {{0, 500}}, {1}},
      {"0 loads at once and cancels the pending tick", dbIE, {{0, 500}, {100, 0}}, {100}},
      {"a negative delay counts as 1", dbIE, {{0, -5}}, {1}},
      {"requests after a load give a load of their own", dbIE, {{0, 50}, {100, 50}}, {50, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The previous case's painter left its scope before this, so its host has already been counted
    // as freed and cannot add to the new log.
    Log = TLog();
    Settings()->SetBrowser(c.Browser);
    // The clock runs on from case to case, so each case measures from its own start.
    const std::uint64_t start = Loop.Now();
    {
      TIWZQJQPaintHandlerDsn painter(Box);
      for (const Request& r : c.Requests) {
        // Advance takes a distance, not a target. With requests at 0 and 100, the second step is
        // start + 100 - start = 100. The values are unsigned, so a target in the past would wrap
        // to a huge step.
        Loop.Advance(start + r.At - Loop.Now());
        painter.UpdateWebBrowser(r.Delay);
      }
      // Runs well past the longest delay in the table, so a tick that should have been cancelled
      // would show up as an extra load.
      Loop.Advance(start + 5000 - Loop.Now());
    }
    std::vector<std::uint64_t> loads;
    for (std::uint64_t t : Log.LoadTimes) loads.push_back(t - start);
    EXPECT_EQ(loads, c.Loads);
    // A single entry also proves that two loads in one case share one host.
    EXPECT_EQ(Log.Kinds, std::vector<TIWZQDesignBrowser>{c.Browser}) << "the host the setting asks for";
    EXPECT_EQ(Log.Freed, 1) << "the painter frees the host it made";
  }
}

// Chromium cuts the first paint's 200 ms to the next turn, but a resize keeps its full 1000 ms
// even there. The second painter, on the IE setting, shows the 200 ms unshortened.
TEST_F(LiveViewFixture, TheFirstPaintLoadsAfter200MsAndAResizeAfter1000MsForced) {
  Settings()->SetBrowser(dbChromium);
  vcl::TBitmap canvas(40, 30);
  TIWZQJQPaintHandlerDsn painter(Box, &canvas.GetCanvas());
  painter.Paint();
  ASSERT_NE(painter.GetWebBrowser(), nullptr) << "the first paint makes the host";
  Loop.Advance(1);
  EXPECT_EQ(Log.LoadTimes.size(), 1u) << "200 ms asked, the Chromium host served at once";
  painter.Paint();
  Loop.Advance(5000);
  EXPECT_EQ(Log.LoadTimes.size(), 1u) << "a paint at the same size loads nothing";
  // Only the width changes, from 40 to 60; that alone makes the next paint ask for a new load.
  Box->SetBounds(0, 0, 60, 30);
  const std::uint64_t resized = Loop.Now();
  painter.Paint();
  // Stopping one millisecond short and then stepping by 1 proves that the load comes at exactly
  // 1000 and not merely by then.
  Loop.Advance(999);
  EXPECT_EQ(Log.LoadTimes.size(), 1u);
  Loop.Advance(1);
  ASSERT_EQ(Log.LoadTimes.size(), 2u);
  EXPECT_EQ(Log.LoadTimes[1] - resized, 1000u);
  EXPECT_EQ(Log.Calls, (std::vector<std::string>{"enable", "navigate", "enable", "navigate"}));

  Settings()->SetBrowser(dbIE);
  // The first painter is still alive and writes to the same log, so this one's load is the third
  // entry, at index 2.
  TIWZQJQPaintHandlerDsn second(Box, &canvas.GetCanvas());
  const std::uint64_t painted = Loop.Now();
  second.Paint();
  Loop.Advance(5000);
  ASSERT_EQ(Log.LoadTimes.size(), 3u);
  EXPECT_EQ(Log.LoadTimes[2] - painted, 200u);
}

TEST_F(LiveViewFixture, WithoutRefreshOnLoadNothingLoadsBeforeARequestNorWhileTheFormLoads) {
  Settings()->SetRefreshOnLoad(false);
  vcl::TBitmap canvas(40, 30);
  TIWZQJQPaintHandlerDsn painter(Box, &canvas.GetCanvas());
  painter.Paint();
  Loop.Advance(5000);
  EXPECT_TRUE(Log.Calls.empty());
  // The flag is set on the box the painter shows, not on the form.
  Box->SetStateFlag(rtl::csLoading, true);
  painter.UpdateWebBrowser(0);
  painter.UpdateWebBrowser(300);
  // Longer than the 300 ms asked for, so a request that had been postponed instead of dropped
  // would load here.
  Loop.Advance(5000);
  EXPECT_TRUE(Log.Calls.empty()) << "requests while the form loads are dropped";
  Box->SetStateFlag(rtl::csLoading, false);
  // The same painter works again once the flag is gone; with a delay of 0 the load happens within
  // the call, without moving the clock.
  painter.UpdateWebBrowser(0);
  EXPECT_EQ(Log.Calls, (std::vector<std::string>{"enable", "navigate"}));
}

TEST_F(LiveViewFixture, SwitchingTheViewOffFreesTheHostAtTheNextRequestAndPaintsWhite) {
  vcl::TBitmap canvas(40, 30);
  // Red serves as a marker: a pixel that is still red after a paint was not touched by the
  // painter.
  canvas.GetCanvas().Brush().SetColor(vcl::clRed);
  canvas.GetCanvas().FillRect(vcl::Rect(0, 0, 40, 30));
  TIWZQJQPaintHandlerDsn painter(Box, &canvas.GetCanvas());
  painter.Paint();
  Loop.Advance(1000);
  EXPECT_EQ(canvas.GetCanvas().GetPixel(5, 5), vcl::clRed) << "the view paints itself";
  Settings()->SetActive(false);
  // The host goes during this call: the clock is not advanced, so the 500 ms play no part in it.
  painter.UpdateWebBrowser(500);
  EXPECT_EQ(painter.GetWebBrowser(), nullptr);
  EXPECT_EQ(Log.Freed, 1);
  EXPECT_EQ(Log.Calls.back(), "disable");
  painter.Paint();
  EXPECT_EQ(canvas.GetCanvas().GetPixel(5, 5), vcl::clWhite);
  EXPECT_EQ(canvas.GetCanvas().GetPixel(39, 29), vcl::clWhite);
  Settings()->SetActive(true);
  painter.Paint();
  EXPECT_EQ(Log.Made, 2) << "the next paint makes a new host";
}

TEST_F(LiveViewFixture, WithoutAHostTheControlIsPaintedWhite) {
  // Takes out the factory SetUp installed, so the painter has nobody to ask for a host. Both the
  // paint and the request have to cope with that.
  ZQSetDesignBrowserFactory(nullptr);
  vcl::TBitmap canvas(40, 30);
  TIWZQJQPaintHandlerDsn painter(Box, &canvas.GetCanvas());
  painter.Paint();
  EXPECT_EQ(canvas.GetCanvas().GetPixel(20, 15), vcl::clWhite);
  painter.UpdateWebBrowser(0);
  EXPECT_EQ(painter.GetWebBrowser(), nullptr);
}

// Only hosts write to the log, so the two "disable" entries show that a host is made even here,
// but it is neither enabled nor given a page by the paint, the elapsed second or the direct
// request.
TEST_F(LiveViewFixture, ANonWindowedControlNeverGetsAView) {
  auto* plain = rtl::Create<vcl::TControl>(Form);
  plain->SetBounds(0, 0, 10, 10);
  vcl::TBitmap canvas(10, 10);
  TIWZQJQPaintHandlerDsn painter(plain, &canvas.GetCanvas());
  painter.Paint();
  Loop.Advance(1000);
  painter.UpdateWebBrowser(0);
  EXPECT_EQ(Log.Calls, (std::vector<std::string>{"disable", "disable"}));
}

TEST_F(LiveViewFixture, AComponentWithoutADesignPageShowsThePlaceholder) {
  auto* label = rtl::Create<iw::TIWLabel>(Form);
  // Built without a canvas: a painter can serve requests without ever painting.
  TIWZQJQPaintHandlerDsn painter(label);
  painter.UpdateWebBrowser(0);
  EXPECT_EQ(Log.Calls, (std::vector<std::string>{"enable", "load <html><body>Vornik</body></html>"}));
}

// With LoadEnds on, each of the ten zero-delay requests navigates and reports its end before the
// next one starts, so none are merged. One page left out of ten means the earlier ones were
// removed along the way; the last goes when the painter's scope ends.
TEST_F(LiveViewFixture, TenRefreshesLeaveOnePageAndThePainterTakesItsLastAlong) {
  Log.LoadEnds = true;
  int updated = 0;
  {
    TIWZQJQPaintHandlerDsn painter(Box);
    painter.SetOnBrowserUpdated(rtl::TNotifyEvent([&](rtl::TObject*) { ++updated; }));
    for (int i = 0; i < 10; ++i) painter.UpdateWebBrowser(0);
    EXPECT_EQ(PagesInFolder(), 1);
    EXPECT_EQ(updated, 10) << "each load end reaches OnBrowserUpdated";
  }
  EXPECT_EQ(PagesInFolder(), 0);
}

// --- regions -------------------------------------------------------------------

constexpr vcl::TColor kGround = vcl::RGB(1, 2, 3);
// The off-white a region is filled with when it has no colour of its own.
constexpr vcl::TColor kRegion = vcl::RGB(250, 250, 255);
constexpr vcl::TColor kBorder = vcl::RGB(200, 0, 0);
// Half of kBorder in each channel, 200 / 2 = 100: the darker shade of the groove, ridge, inset and
// outset borders.
constexpr vcl::TColor kHalf = vcl::RGB(100, 0, 0);

// Turns a bitmap into one string per pixel row, top to bottom, so a failed comparison prints as a
// picture. A colour outside the legend becomes '?', which matches no expected row.
std::vector<std::string> Rows(vcl::TBitmap& ABitmap) {
  const std::map<vcl::TColor, char> legend{{kGround, '.'}, {kRegion, '-'},      {kBorder, '#'},
                                           {kHalf, 'h'},   {vcl::clBlack, 'k'}, {vcl::clWhite, 'w'}};
  std::vector<std::string> rows;
  for (int y = 0; y < ABitmap.GetHeight(); ++y) {
    std::string row;
    for (int x = 0; x < ABitmap.GetWidth(); ++x) {
      auto it = legend.find(ABitmap.GetCanvas().GetPixel(x, y));
      row += it == legend.end() ? '?' : it->second;
    }
    rows.push_back(row);
  }
  return rows;
}

/// A canvas of that size filled with a colour no painter uses.
struct Sheet : vcl::TBitmap {
  // Whatever stays in the ground colour afterwards, '.' in Rows, was left alone by the painter.
  Sheet(int W, int H) : vcl::TBitmap(W, H) {
    GetCanvas().Brush().SetColor(kGround);
    GetCanvas().FillRect(vcl::Rect(0, 0, W, H));
  }
};

TEST_F(LiveViewFixture, ARegionIsPaintedByItsBorderStyle) {
  struct Case {
    iw::TIWContainerBorderStyle Style;
    std::vector<std::string> Rows;
  };
  // Without a style, the width and colour set below draw nothing. Solid gives a block over pixels
  // 4 to 12. Double uses half the width, a 3-pixel band around a 7-pixel middle. Ridge, inset and
  // outset share one picture: 6 pixels of the dark half at the top and left, 5 of the full colour
  // at the bottom and right. Groove nests two such bevels, the inner one with its shades swapped.
  const std::vector<Case> cases = {
      {iw::cbsNone,
       { "................", ".--------------.", ".--------------.", ".--------------.", ".--------------.", ".--------------.", ".--------------.", ".--------------.", ".--------------.", ".--------------.", ".--------------.", ".--------------.", ".--------------.", ".--------------.", ".--------------.", "................" }},
      {iw::cbsDotted,
       { "................", ".--------------.", ".--------------.", ".--------------.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".--------------.", ".--------------.", "................" }},
      {iw::cbsDashed,
       { "................", ".--------------.", ".--------------.", ".--------------.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".--------------.", ".--------------.", "................" }},
      {iw::cbsSolid,
       { "................", ".--------------.", ".--------------.", ".--------------.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".---#########--.", ".--------------.", ".--------------.", "................" }},
      {iw::cbsDouble,
       { "................", ".--------------.", ".-#############.", ".-#############.", ".-#############.", ".-###-------###.", ".-###-------###.", ".-###-------###.", ".-###-------###.", ".-###-------###.", ".-###-------###.", ".-###-------###.", ".-#############.", ".-#############.", ".-#############.", "................" }},
      {iw::cbsGroove,
       { "hhhhhhhhhhhhhhhh", "hhhhhhhhhhhhhhh#", "hhhhhhhhhhhhhh##", "hhh##########h##", "hhh#########hh##", "hhh########hhh##", "hhh###-----hhh##", "hhh###-----hhh##", "hhh###-----hhh##", "hhh###-----hhh##", "hhh###-----hhh##", "hhh##hhhhhhhhh##", "hhh#hhhhhhhhhh##", "hhhhhhhhhhhhhh##", "hh##############", "h###############" }},
      {iw::cbsRidge,
       { "hhhhhhhhhhhhhhhh", "hhhhhhhhhhhhhhh#", "hhhhhhhhhhhhhh##", "hhhhhhhhhhhhh###", "hhhhhhhhhhhh####", "hhhhhhhhhhh#####", "hhhhhh-----#####", "hhhhhh-----#####", "hhhhhh-----#####", "hhhhhh-----#####", "hhhhhh-----#####", "hhhhh###########", "hhhh############", "hhh#############", "hh##############", "h###############" }},
      {iw::cbsInset,
       { "hhhhhhhhhhhhhhhh", "hhhhhhhhhhhhhhh#", "hhhhhhhhhhhhhh##", "hhhhhhhhhhhhh###", "hhhhhhhhhhhh####", "hhhhhhhhhhh#####", "hhhhhh-----#####", "hhhhhh-----#####", "hhhhhh-----#####", "hhhhhh-----#####", "hhhhhh-----#####", "hhhhh###########", "hhhh############", "hhh#############", "hh##############", "h###############" }},
      {iw::cbsOutset,
       { "hhhhhhhhhhhhhhhh", "hhhhhhhhhhhhhhh#", "hhhhhhhhhhhhhh##", "hhhhhhhhhhhhh###", "hhhhhhhhhhhh####", "hhhhhhhhhhh#####", "hhhhhh-----#####", "hhhhhh-----#####", "hhhhhh-----#####", "hhhhhh-----#####", "hhhhhh-----#####", "hhhhh###########", "hhhh############", "hhh#############", "hh##############", "h###############" }},
  };
  // A 16 x 16 region with a 6-pixel border: "-" the region's off-white,
  // "#" the border's colour, "h" its darker half. A wide pen draws dotted
  // and dashed lines solid, as the platform's pens do.
  auto* region = rtl::Create<iw::TIWRegion>(Form);
  region->SetBounds(0, 0, 16, 16);
  region->GetBorderOptions()->SetColor(kBorder);
  region->GetBorderOptions()->SetNumericWidth(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Style));
    region->GetBorderOptions()->SetStyle(c.Style);
    // A new sheet for each style, so no pixel of the previous border can pass for one of this.
    Sheet sheet(16, 16);
    TIWZQPaintHandlerRegion(region, &sheet.GetCanvas()).Paint();
    EXPECT_EQ(Rows(sheet), c.Rows);
  }
}

// On a 40 x 30 canvas the fill covers 1 to 38 across and 1 to 28 down, which is why both (1, 1)
// and (38, 28) are checked while (0, 0) keeps the ground.
TEST_F(LiveViewFixture, ARegionWithoutColoursFillsItselfOffWhiteAndWritesItsName) {
  auto* region = rtl::Create<iw::TIWRegion>(Form);
  region->SetName("R");
  region->SetBounds(0, 0, 40, 30);
  Sheet sheet(40, 30);
  TIWZQPaintHandlerRegion(region, &sheet.GetCanvas()).Paint();
  EXPECT_EQ(sheet.GetCanvas().GetPixel(0, 0), kGround) << "the fill leaves a pixel's edge";
  EXPECT_EQ(sheet.GetCanvas().GetPixel(1, 1), kRegion);
  EXPECT_EQ(sheet.GetCanvas().GetPixel(38, 28), kRegion);
  // The box behind the name is as large as the text, so its top left corner lies at half of what
  // remains of 40 and 30 after the text's size.
  const vcl::TSize text = sheet.GetCanvas().TextExtent("R");
  EXPECT_EQ(sheet.GetCanvas().GetPixel((40 - text.cx) / 2, (30 - text.cy) / 2), vcl::clWhite)
      << "the name's box, centred";
  region->SetColor(vcl::clYellow);
  TIWZQPaintHandlerRegion(region, &sheet.GetCanvas()).Paint();
  EXPECT_EQ(sheet.GetCanvas().GetPixel(1, 1), vcl::clYellow);
}

TEST_F(LiveViewFixture, ATransparentRegionShowsItsParentsPictureAtItsOffset) {
  auto* sheetRegion = rtl::Create<iw::TIWRegion>(Form);
  sheetRegion->SetParent(Box);
  sheetRegion->SetBounds(3, 2, 4, 4);
  Log.Picture = std::make_unique<vcl::TBitmap>(40, 30);
  // Each pixel carries its own coordinates in red and green, so a colour read from the region
  // tells which point of the parent's picture it came from.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) Log.Picture->GetCanvas().SetPixel(x, y, vcl::RGB(x, y, 7));

  // The parent shows no picture yet: the plain region.
  Sheet plain(4, 4);
  TIWZQPaintHandlerTransRegion(sheetRegion, &plain.GetCanvas()).Paint();
  EXPECT_EQ(plain.GetCanvas().GetPixel(1, 1), kRegion);

  // The region's painter is handed only the region and a canvas, so it has to find this view
  // through the region's parent. The painter must stay alive for the paints below.
  TIWZQJQPaintHandlerDsn parent(Box);
  parent.UpdateWebBrowser(0);  // the parent's view exists now
  Sheet sheet(4, 4);
  TIWZQPaintHandlerTransRegion(sheetRegion, &sheet.GetCanvas()).Paint();
  EXPECT_EQ(sheet.GetCanvas().GetPixel(0, 0), vcl::RGB(3, 2, 7));
  // Region pixel (3, 3) plus the offset (3, 2) gives the parent's pixel (6, 5).
  EXPECT_EQ(sheet.GetCanvas().GetPixel(3, 3), vcl::RGB(6, 5, 7));

  // The margins replace the position and are not added to it: the first pixel comes from (10, 11),
  // not from (13, 13).
  sheetRegion->SetAlignWithMargins(true);
  sheetRegion->GetMargins()->SetLeft(10);
  sheetRegion->GetMargins()->SetTop(11);
  TIWZQPaintHandlerTransRegion(sheetRegion, &sheet.GetCanvas()).Paint();
  EXPECT_EQ(sheet.GetCanvas().GetPixel(0, 0), vcl::RGB(10, 11, 7)) << "with margins: from the margins";

  sheetRegion->SetColor(vcl::clYellow);
  TIWZQPaintHandlerTransRegion(sheetRegion, &sheet.GetCanvas()).Paint();
  EXPECT_EQ(sheet.GetCanvas().GetPixel(1, 1), vcl::clYellow) << "a region with a colour is no transparent one";
}

// --- the design folder's clean-up -------------------------------------------------

TEST_F(LiveViewFixture, TheCleanUpTakesOnlyTheDesignCodesOwnFiles) {
  const std::string guid = "{0A1B2C3D-4E5F-6789-ABCD-EF0123456789}";
  // Each name is paired with whether the clean-up takes it. Letter case matters neither in the
  // braces nor in the extension, but the extension must be .htm or .txt and the braces must hold a
  // full GUID; one candidate is a digit short in its last group.
  const std::vector<std::pair<std::string, bool>> files = {
      {guid + ".htm", true},   {"{0a1b2c3d-4e5f-6789-abcd-ef0123456789}.txt", true},
      {guid + ".HTM", true},   {"{notes}.txt", false},
      {guid + ".html", false}, {guid + ".js", false},
      {"{0A1B2C3D-4E5F-6789-ABCD-EF012345678}.htm", false}, {"page.htm", false}};
  for (const auto& [name, gone] : files) std::ofstream(Design / name) << "x";
  fs::create_directory(Design / "{x}");
  // The name fits the pattern in full, so only its being a folder can save it.
  fs::create_directory(Design / (guid + ".txt"));
  fs::create_directory(Root / "outside");
  std::ofstream(Root / "outside" / "kept.htm") << "x";
  const std::string link = "{11111111-2222-3333-4444-555555555555}.htm";
  // The link's name fits as well and its target lies outside the design folder. The checks look at
  // both, because removing the link and removing the file behind it would be different mistakes.
  fs::create_symlink(Root / "outside" / "kept.htm", Design / link);

  ZQDeleteDesignPages();
  for (const auto& [name, gone] : files) EXPECT_EQ(fs::exists(Design / name), !gone) << name;
  EXPECT_TRUE(fs::is_directory(Design / "{x}"));
  EXPECT_TRUE(fs::is_directory(Design / (guid + ".txt"))) << "a folder is never taken";
  // is_symlink looks at the link itself, whereas exists would follow it to the target.
  EXPECT_TRUE(fs::is_symlink(Design / link)) << "a link is never taken";
  EXPECT_TRUE(fs::exists(Root / "outside" / "kept.htm"));
}

TEST_F(LiveViewFixture, StartUpAndShutDownCleanTheDesignFolder) {
  // Takes the core down first, so that the initialise call below is a real start-up with the
  // design view's step registered.
  ZQCoreFinalize();
  IWZQJQPaintHandlerDsnRegister();
  IWZQJQPaintHandlerDsnRegister();  // twice changes nothing
  const fs::path old = Design / "{0A1B2C3D-4E5F-6789-ABCD-EF0123456789}.htm";
  std::ofstream(old) << "left by an earlier run";
  ZQCoreInitialize();
  EXPECT_FALSE(fs::exists(old));
  // The same name is written again, so the second check shows the work of the shut-down alone.
  std::ofstream(old) << "left by this run";
  std::ofstream(Design / "{notes}.txt") << "mine";
  ZQCoreFinalize();
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(Design / "{notes}.txt"));
  // Replaces the step's hooks with empty ones, so a later start or stop of the core in this
  // process does not run them.
  ZQSetCoreStepHook("IWZQJQDesignView", {}, {});
  // The core was finalised above and is not initialised again here, so the URL bases, the jQuery
  // name, the mapping and the picture support are set up by hand for tests that run later in the
  // same process.
  ZQJsUrlBase = "jq/";
  ZQCssUrlBase = "css/";
  ZQThemeUrlBase = "ui-themes/";
  ZQJQuery = "$";
  IWZQJQMappingInitialize();
  IWZQPictureInitialize();
}

}  // namespace zqtest_liveviewpainter
