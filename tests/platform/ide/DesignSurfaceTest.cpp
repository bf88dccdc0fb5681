// The design surface: painters per control, the paint order with views,
// clicks, and the host's loop that timers run on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "platform/ide/DesignHost.h"
#include "platform/ide/DesignSurface.h"
#include "platform/ide/HostEventLoop.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/PngImage.h"

namespace {

using namespace ide;

// In a TColor the lowest byte is red, so 0x0000FF is red and 0xFF0000 is blue; read as web-style
// RRGGBB the two would swap.
constexpr vcl::TColor kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;

// No test registers a paint handler for this class, so the surface draws its own fallback for it:
// a grey frame with a white inside. The tests rely on that white to see where a control ends.
class TSurfaceForm : public vcl::TWinControl {
  RTL_DECLARE_CLASS(TSurfaceForm, vcl::TWinControl)
 public:
  using vcl::TWinControl::TWinControl;
};
RTL_DEFINE_CLASS(TSurfaceForm, "DesignSurfaceTest") {}

// Handlers are registered under the class name as text, so a rename here must also reach the
// strings in SetUp, TearDown and the host script.
class TRedBox : public vcl::TWinControl {
  RTL_DECLARE_CLASS(TRedBox, vcl::TWinControl)
 public:
  using vcl::TWinControl::TWinControl;
};
RTL_DEFINE_CLASS(TRedBox, "DesignSurfaceTest") {}

class TBlueBox : public vcl::TWinControl {
  RTL_DECLARE_CLASS(TBlueBox, vcl::TWinControl)
 public:
  using vcl::TWinControl::TWinControl;
};
RTL_DEFINE_CLASS(TBlueBox, "DesignSurfaceTest") {}

// Counts painters alive across the whole test program, because the FILL_PAINTER constructors and
// destructors change it and TLayeredPaint does so through its base. A test should compare it with
// a value read beforehand, not with a fixed number.
int gLivePainters = 0;

/// Fills the whole canvas with one colour.
#define FILL_PAINTER(Name, Colour)                                                                   \
  class Name : public TIWPaintHandler {                                                              \
    RTL_DECLARE_CLASS(Name, TIWPaintHandler)                                                         \
   public:                                                                                           \
    Name(vcl::TControl* AControl, vcl::TCanvas* ACanvas) : TIWPaintHandler(AControl, ACanvas) {     \
      ++gLivePainters;                                                                               \
    }                                                                                                \
    ~Name() override { --gLivePainters; }                                                            \
    void Paint() override {                                                                          \
      GetCanvas()->Brush().SetColor(Colour);                                                         \
      GetCanvas()->FillRect(vcl::Rect(0, 0, GetControl()->GetWidth(), GetControl()->GetHeight()));   \
    }                                                                                                \
  };                                                                                                 \
  RTL_DEFINE_CLASS(Name, "DesignSurfaceTest") {}
// The generated Paint fills from (0, 0) to the control's width and height, so a painter works in
// the control's own coordinates. Moving the result to the control's place is left to the surface,
// which the pixel tests check with controls away from the origin.
FILL_PAINTER(TRedPaint, kRed)
FILL_PAINTER(TBluePaint, kBlue)

class TLayeredBox : public vcl::TWinControl {
  RTL_DECLARE_CLASS(TLayeredBox, vcl::TWinControl)
 public:
  using vcl::TWinControl::TWinControl;
};
RTL_DEFINE_CLASS(TLayeredBox, "DesignSurfaceTest") {}

/// Red, and keeps its child "Behind" behind its view.
class TLayeredPaint : public TRedPaint, public IDesignViewLayers {
  RTL_DECLARE_CLASS(TLayeredPaint, TRedPaint)
 public:
  using TRedPaint::TRedPaint;
  // Decides by the child's name alone. The answer matters only while the view is shown: with the
  // view hidden, "Behind" is drawn and hit like any other child.
  bool ChildBehindView(vcl::TControl* AChild) override { return AChild->GetName() == "Behind"; }
};
RTL_DEFINE_CLASS(TLayeredPaint, "DesignSurfaceTest") {}

/// A page of one colour that records the clicks it gets.
class TGreenView : public IDesignView {
 public:
  // Returns a new bitmap that the caller owns.
  std::unique_ptr<vcl::TBitmap> TakePicture(int AWidth, int AHeight) override {
    // Each request is recorded with its size, so a test can tell both how often the surface asked
    // for a picture and how large it wanted it.
    Sizes.push_back({AWidth, AHeight});
    auto b = std::make_unique<vcl::TBitmap>(AWidth, AHeight);
    b->GetCanvas().Brush().SetColor(kGreen);
    b->GetCanvas().FillRect(vcl::Rect(0, 0, AWidth, AHeight));
    return b;
  }
  // Stores the coordinates as they arrive, so a test sees whether the surface turned form
  // coordinates into the view's.
  void Click(int AX, int AY) override { Clicks.push_back({AX, AY}); }
  std::vector<vcl::TSize> Sizes;
  std::vector<vcl::TPoint> Clicks;
};

// Creates a control that AOwner owns and frees; the returned pointer is only borrowed. Owner and
// parent may differ: a box can sit inside Red1 and still belong to the form. The order of calls
// sets the child order, and with it which of two overlapping siblings is on top.
template <class T>
T* Put(vcl::TWinControl* AParent, rtl::TComponent* AOwner, const char* AName, int AL, int AT, int AW, int AH) {
  auto* c = new T(AOwner);
  c->SetName(AName);
  c->SetBounds(AL, AT, AW, AH);
  // The parent comes last, so the control already has its name and final bounds when it joins the
  // parent.
  c->SetParent(AParent);
  return c;
}

// The form is declared before the surface, so the surface is destroyed first and does not outlive
// the controls it was given.
class DesignSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration is global, not per surface, so TearDown has to undo it or it would carry over
    // into later tests.
    IWRegisterPaintHandler("TRedBox", TRedPaint::StaticClass());
    IWRegisterPaintHandler("TBlueBox", TBluePaint::StaticClass());
    FForm.SetName("Form1");
    FForm.SetBounds(0, 0, 200, 100);
  }
  void TearDown() override {
    // The surface lets go of the form first, while the handler classes are still registered and
    // the form still exists.
    FSurface.SetRoot(nullptr, nullptr);
    IWUnRegisterPaintHandler("TRedBox");
    IWUnRegisterPaintHandler("TBlueBox");
  }
  TSurfaceForm FForm{nullptr};
  TDesignSurface FSurface;
};

struct TPixelCase {
  int X, Y;
  vcl::TColor Colour;
};

// Uses EXPECT rather than ASSERT, so one wrong pixel does not hide the rest. The message carries
// the coordinates because all cases fail on the same source line.
void ExpectPixels(vcl::TBitmap& APicture, const std::vector<TPixelCase>& ACases) {
  for (const auto& c : ACases)
    EXPECT_EQ(APicture.GetCanvas().GetPixel(c.X, c.Y), c.Colour) << "at (" << c.X << "," << c.Y << ")";
}

TEST_F(DesignSurfaceTest, EachControlIsDrawnByItsPainterAtItsPlace) {
  // Right and bottom edges are exclusive: from 10 with width 50 and height 30, the last red pixel
  // is (59, 39), and (60, 39) already belongs to the form.
  auto* red1 = Put<TRedBox>(&FForm, &FForm, "Red1", 10, 10, 50, 30);
  // Covers x 100 to 139 and y 20 to 59, so (139, 59) is its last pixel.
  Put<TBlueBox>(&FForm, &FForm, "Blue1", 100, 20, 40, 40);
  FSurface.SetRoot(&FForm, nullptr);
  auto picture = FSurface.Paint();
  // The picture takes the root's size, 200 x 100 from SetUp.
  ASSERT_EQ(picture->GetWidth(), 200);
  ASSERT_EQ(picture->GetHeight(), 100);
  ExpectPixels(*picture, {{10, 10, kRed},
                          {59, 39, kRed},
                          {60, 39, vcl::clWhite},
                          {100, 20, kBlue},
                          {139, 59, kBlue},
                          {140, 59, vcl::clWhite},
                          // The form has no painter: a thin frame round a white inside.
                          {0, 0, vcl::clGray},
                          {199, 99, vcl::clGray},
                          {5, 5, vcl::clWhite}});
  // One control alone, at its own size.
  auto red = FSurface.Paint(red1);
  // Painted alone, the control's own corner becomes (0, 0), so its last pixel is (49, 29) instead
  // of (59, 39).
  EXPECT_EQ(red->GetWidth(), 50);
  ExpectPixels(*red, {{0, 0, kRed}, {49, 29, kRed}});
}

TEST_F(DesignSurfaceTest, AChildIsDrawnOverItsParentsViewAndClippedToTheParent) {
  auto* parent = Put<TRedBox>(&FForm, &FForm, "Red1", 10, 10, 100, 60);
  // In form coordinates this starts at (30, 30) and would run to x 229, but Red1 ends at 10 + 100
  // = 110. Hence blue at x 109 and white at x 110.
  Put<TBlueBox>(parent, &FForm, "Blue1", 20, 20, 200, 10);  // reaches past the parent's right edge
  FSurface.SetRoot(&FForm, nullptr);
  TGreenView view;
  FSurface.AttachView(parent, &view);
  // Attached but hidden: the parent's own picture.
  auto hidden = FSurface.Paint();
  ExpectPixels(*hidden, {{15, 15, kRed}, {35, 35, kBlue}});
  // Attaching a view and painting while it is hidden never asks it for a picture.
  EXPECT_TRUE(view.Sizes.empty());
  FSurface.ShowView(parent);
  auto shown = FSurface.Paint();
  ExpectPixels(*shown, {{15, 15, kGreen},      // the view over the parent's client area
                        {35, 35, kBlue},       // the child over the view
                        {109, 35, kBlue},      // up to the parent's edge
                        {110, 35, vcl::clWhite}});  // and not beyond
  // ShowView and one Paint together asked the view for exactly one picture, at the parent's full
  // size.
  ASSERT_EQ(view.Sizes.size(), 1u);
  EXPECT_EQ(view.Sizes[0], (vcl::TSize{100, 60}));
  // Detached without a HideView first; the parent's own painter must take over again.
  FSurface.DetachView(parent);
  ExpectPixels(*FSurface.Paint(), {{15, 15, kRed}});
}

TEST_F(DesignSurfaceTest, AClickSelectsTheTopmostControlAndReachesAShownView) {
  // Covers x 10 to 109 and y 10 to 69. Over starts at (90, 50), so (95, 55) lies inside both and
  // tests which one wins.
  auto* red = Put<TRedBox>(&FForm, &FForm, "Red1", 10, 10, 100, 60);
  // Its bounds are relative to Red1, so it covers (20, 20) to (39, 39) on the form, and (25, 25)
  // hits it.
  Put<TBlueBox>(red, &FForm, "Inner", 10, 10, 20, 20);
  Put<TBlueBox>(&FForm, &FForm, "Over", 90, 50, 50, 40);  // later in child order: over Red1
  FSurface.SetRoot(&FForm, nullptr);
  TGreenView view;
  FSurface.AttachView(red, &view);
  FSurface.ShowView(red);
  struct TCase {
    int X, Y;
    const char* Name;
  };
  // The last point lies outside the form altogether; the hit then falls back to the form instead
  // of being empty.
  for (const TCase& c : std::vector<TCase>{{15, 15, "Red1"},
                                           {25, 25, "Inner"},
                                           {95, 55, "Over"},
                                           {150, 5, "Form1"},
                                           {-5, 500, "Form1"}}) {
    TDesignHit hit = FSurface.HitTest(c.X, c.Y);
    ASSERT_NE(hit.Control, nullptr);
    EXPECT_EQ(hit.Control->GetName(), c.Name) << c.X << "," << c.Y;
  }
  // Only the click on the view's own area reaches the page, in its coordinates.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{15, 17}, {25, 25}, {95, 55}, {150, 5}}) FSurface.Click(x, y);
  // Of the four clicks only (15, 17) lands on the view. The others hit the child Inner, the
  // sibling Over and the bare form.
  ASSERT_EQ(view.Clicks.size(), 1u);
  // Red1 starts at (10, 10), so (15, 17) becomes (5, 7).
  EXPECT_EQ(view.Clicks[0], (vcl::TPoint{5, 7}));
}

TEST_F(DesignSurfaceTest, AChildThePainterKeepsBehindItsShownViewIsNeitherDrawnNorHit) {
  // Registered by this test alone, so it must also be withdrawn at the end of this test; TearDown
  // does not know of it.
  IWRegisterPaintHandler("TLayeredBox", TLayeredPaint::StaticClass());
  auto* layered = Put<TLayeredBox>(&FForm, &FForm, "Layered1", 10, 10, 100, 60);
  // On the form, Behind covers (20, 20) to (39, 39) and Front (60, 20) to (79, 39), so the probes
  // at (25, 25) and (65, 25) fall inside them.
  Put<TBlueBox>(layered, &FForm, "Behind", 10, 10, 20, 20);
  Put<TBlueBox>(layered, &FForm, "Front", 50, 10, 20, 20);
  FSurface.SetRoot(&FForm, nullptr);
  TGreenView view;
  FSurface.AttachView(layered, &view);
  struct TCase {
    bool Shown;
    const char* AtBehind;  // the control hit at (25, 25)
    vcl::TColor BehindColour, FrontColour;
    // A running total over the rows, not a count per row: the last row stays at 1 because a hidden
    // view receives no click.
    std::size_t ViewClicks;  // after clicking at (25, 25) and on Front
  };
  // The rows share one surface and depend on their order. Hiding again in the last row shows that
  // "Behind" comes back, both drawn and hit.
  for (const TCase& c : std::vector<TCase>{{false, "Behind", kBlue, kBlue, 0},
                                           {true, "Layered1", kGreen, kBlue, 1},
                                           {false, "Behind", kBlue, kBlue, 1}}) {
    SCOPED_TRACE(c.Shown ? "shown" : "hidden");
    if (c.Shown)
      FSurface.ShowView(layered);
    else
      FSurface.HideView(layered);
    EXPECT_EQ(FSurface.HitTest(25, 25).Control->GetName(), c.AtBehind);
    EXPECT_EQ(FSurface.HitTest(65, 25).Control->GetName(), "Front");
    // (95, 55) is inside the layered box but outside both children, so it shows the view's green
    // or, when hidden, the painter's red.
    ExpectPixels(*FSurface.Paint(), {{25, 25, c.BehindColour}, {65, 25, c.FrontColour}, {95, 55, c.Shown ? kGreen : kRed}});
    // Click returns the control it selected, which must agree with HitTest for the same point.
    EXPECT_EQ(FSurface.Click(25, 25)->GetName(), c.AtBehind);
    EXPECT_EQ(FSurface.Click(65, 25)->GetName(), "Front");
    ASSERT_EQ(view.Clicks.size(), c.ViewClicks);
  }
  EXPECT_EQ(view.Clicks[0], (vcl::TPoint{15, 15})) << "in the view's coordinates";
  // Same order as in TearDown: the surface drops the form before the handler is withdrawn.
  FSurface.SetRoot(nullptr, nullptr);
  IWUnRegisterPaintHandler("TLayeredBox");
}

TEST_F(DesignSurfaceTest, AControlAddedLaterGetsAPainterAndAFreedOneLosesIt) {
  // The root is set while the form is still empty, so the surface has to notice by itself that a
  // control arrives or goes.
  FSurface.SetRoot(&FForm, nullptr);
  const int before = gLivePainters;
  auto* late = Put<TRedBox>(&FForm, &FForm, "Late", 10, 10, 20, 20);
  ExpectPixels(*FSurface.Paint(), {{15, 15, kRed}});
  EXPECT_NE(FSurface.PainterOf(late), nullptr);
  // Exactly one more: neither Paint nor PainterOf may create a second painter for the same
  // control.
  EXPECT_EQ(gLivePainters, before + 1);
  TGreenView view;
  FSurface.AttachView(late, &view);
  // Freed with its view still attached. The surface must drop both the painter and the view entry
  // without a DetachView call.
  delete late;
  EXPECT_EQ(gLivePainters, before);
  EXPECT_EQ(FSurface.ViewOf(late), nullptr);
  ExpectPixels(*FSurface.Paint(), {{15, 15, vcl::clWhite}});
}

// --- the host's loop -----------------------------------------------------------

TEST(HostEventLoop, TimersPostedCallsAndInputRunOnlyWhileTheLoopTurns) {
  THostEventLoop loop;
  std::vector<std::string> log;
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  loop.WatchInput(fds[0], [&] {
    char c;
    // Takes the single byte out of the pipe; left unread, it would keep the descriptor readable.
    if (::read(fds[0], &c, 1) == 1) log.push_back(std::string("input ") + c);
  });
  int repeat = 0;
  // The timer repeats until it is killed, here from its own second tick. The lambda captures id by
  // reference, because the id is assigned only after SetTimer returns.
  int id = loop.SetTimer(5, [&] {
    if (++repeat == 2) loop.KillTimer(id);
  });
  int once = 0;
  once = loop.SetTimer(1, [&] {
    log.push_back("once");
    loop.KillTimer(once);
  });
  loop.Post([&] { log.push_back("posted"); });
  ASSERT_EQ(::write(fds[1], "x", 1), 1);
  // A posted call, a readable pipe and two timers are waiting, yet nothing has run, since the loop
  // has not turned so far.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(loop.Idle());
  // The argument is an upper bound in milliseconds. Settle returns true here because both timers
  // kill themselves and nothing else is left to do.
  EXPECT_TRUE(loop.Settle(5000));
  // The order counts as well: the posted call first, then the input that is already readable, then
  // the 1 ms timer.
  EXPECT_EQ(log, (std::vector<std::string>{"posted", "input x", "once"}));
  EXPECT_EQ(repeat, 2);
  EXPECT_TRUE(loop.Idle());
  // The loop stops watching before the descriptor is closed, so it never holds a closed one.
  loop.Unwatch(fds[0]);
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(HostEventLoop, SettleIsBoundedAndWaitsForWorkInFlight) {
  THostEventLoop loop;
  bool loading = true;
  int check = loop.AddBusyCheck([&] { return loading; });
  // No timer or posted call exists, so the busy check alone keeps the loop from settling within 30
  // ms.
  EXPECT_FALSE(loop.Settle(30));
  int t = loop.SetTimer(10, [&] { loading = false; });
  EXPECT_FALSE(loop.Settle(200));  // the timer itself keeps repeating
  loop.KillTimer(t);
  // With the timer killed and loading cleared nothing is pending, so even a bound of zero
  // succeeds.
  EXPECT_TRUE(loop.Settle(0));
  loop.RemoveBusyCheck(check);
  // A callback that tries to turn the loop again is refused.
  loop.Post([&] { EXPECT_THROW(loop.RunFor(1), rtl::Exception); });
  // This turn is what runs the posted call. The exception is caught by EXPECT_THROW inside the
  // callback and does not pass through the loop.
  loop.RunFor(1);
}

TEST(HostEventLoop, TheHostsLoopRunsTimersAsTheDefaultLoop) {
  // The host installs its loop and surface as the current ones for its own lifetime, so no other
  // host may be alive when this test starts. The inner block ends that lifetime before the last
  // two checks.
  ASSERT_EQ(vcl::DefaultEventLoop(), nullptr);
  {
    TDesignHost host;
    EXPECT_EQ(vcl::DefaultEventLoop(), &host.Loop());
    EXPECT_EQ(DesignSurface(), &host.Surface());
    // Declared after the host and so destroyed before it, while the loop it runs on still exists.
    vcl::TTimer timer(nullptr);
    int ticks = 0;
    timer.SetInterval(5);
    timer.SetOnTimer(rtl::TNotifyEvent([&](rtl::TObject*) {
      ++ticks;
      // An enabled timer counts as pending work, so "settle" can succeed only because the handler
      // turns the timer off.
      timer.SetEnabled(false);  // one shot
    }));
    std::istringstream in("settle 5000\n");
    std::ostringstream out, err;
    EXPECT_TRUE(host.Run(in, out, err)) << err.str();
    EXPECT_EQ(ticks, 1);
    timer.SetEnabled(true);
    std::istringstream in2("wait 100\n");
    EXPECT_TRUE(host.Run(in2, out, err));
    // One more tick, although 100 ms holds many intervals of 5 ms: the handler disables the timer
    // again on its first tick.
    EXPECT_EQ(ticks, 2);
    // A timer that never stops keeps the form busy: the bound ends it.
    timer.SetOnTimer(rtl::TNotifyEvent([&](rtl::TObject*) { ++ticks; }));
    timer.SetEnabled(true);
    std::istringstream in3("settle 50\n");
    EXPECT_FALSE(host.Run(in3, out, err));
    // All three runs write to the same err, so the exact match also shows that the first two wrote
    // nothing to it.
    EXPECT_EQ(err.str(), "The form is still busy after 50 ms\n");
  }
  EXPECT_EQ(vcl::DefaultEventLoop(), nullptr);
  EXPECT_EQ(DesignSurface(), nullptr);
}

// --- the host's commands ---------------------------------------------------------

TEST(DesignHostSurface, ScriptPaintsTheFormAndClicksSelect) {
  IWRegisterPaintHandler("TRedBox", TRedPaint::StaticClass());
  // The script names both classes as text, so they must be registered before the host runs. With
  // no fixture here, the test withdraws them itself.
  rtl::RegisterClasses({TSurfaceForm::StaticClass(), TRedBox::StaticClass()});
  // The process id keeps test programs running at the same time from sharing a file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zqsurface-" + std::to_string(::getpid()) + ".png");
  // Each "set" applies to what was created last: first the form, then Red1. Red1 ends up covering
  // (10, 20) to (39, 59). The last command names a control that does not exist.
  std::istringstream in("form TSurfaceForm TSurfaceForm1 Form1\n"
                        "set Width 120\n"
                        "set Height 80\n"
                        "drop TRedBox Red1\n"
                        "set Left 10\n"
                        "set Top 20\n"
                        "set Width 30\n"
                        "set Height 40\n"
                        "paint " + file.string() + "\n"
                        "click 15 25\n"
                        "click 100 5\n"
                        "paint " + file.string() + " Nobody\n");
  std::ostringstream out, err;
  {
    TDesignHost host;
    // False because of that last command; the commands before it have still taken effect.
    EXPECT_FALSE(host.Run(in, out, err));
  }
  IWUnRegisterPaintHandler("TRedBox");
  rtl::UnRegisterClass(TSurfaceForm::StaticClass());
  rtl::UnRegisterClass(TRedBox::StaticClass());
  EXPECT_EQ(out.str(), "clicked Red1\nclicked Form1\n");
  EXPECT_EQ(err.str(), "Control Nobody not found\n");
  vcl::TPngImage png;
  // The file still holds the form's picture from the first "paint", since the failed one did not
  // replace it.
  png.LoadFromFile(file.string());
  // Removed before the size checks, because a failing ASSERT leaves the test at once and the file
  // would stay behind.
  std::filesystem::remove(file);
  ASSERT_EQ(png.GetWidth(), 120);
  ASSERT_EQ(png.GetHeight(), 80);
  EXPECT_EQ(png.GetPixel(10, 20), kRed);
  EXPECT_EQ(png.GetPixel(39, 59), kRed);
  EXPECT_EQ(png.GetPixel(40, 59), vcl::clWhite);
  EXPECT_EQ(png.GetPixel(0, 0), vcl::clGray);
}

}  // namespace
