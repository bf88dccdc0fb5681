// The page engine in Debian's headless Chromium, on fixture pages of a
// temporary design folder: scripts, pictures, the element under a point,
// clicks, the network setting, the time limit, and that no browser process
// outlives its engine.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <thread>

#include "platform/ide/ChromiumEngine.h"
#include "platform/ide/DesignHost.h"
#include "platform/rtl/SysUtils.h"
#include "tests/platform/net/fixture/NetTestFixture.h"
#include "tests/platform/rtl/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace ide;

// The lowest byte of a TColor is red and the third is blue, the reverse of the page's #rrggbb.
constexpr vcl::TColor kRed = 0x0000FF, kBlue = 0xFF0000;

// The tests aim at fixed points of this page, so its layout must stay: the box covers 0 to 50 both
// ways, the list rows run from y 60 to 80 and 80 to 100, and the button from x 100 to 140 and y 10
// to 30. The button counts its clicks in window.clicks.
const char* kPage = R"(<!DOCTYPE html>
<html><head><style>
body { margin: 0; background: #fff; }
#box { position: absolute; left: 0; top: 0; width: 50px; height: 50px; background: #f00; }
ul { position: absolute; left: 0; top: 60px; margin: 0; padding: 0; list-style: none; }
li { height: 20px; }
span { display: block; width: 40px; height: 20px; }
button { position: absolute; left: 100px; top: 10px; width: 40px; height: 20px; }
</style></head><body>
<div id="box"></div>
<ul><li id="T1-1"><span>one</span></li><li id="T1-2"><span>two</span></li></ul>
<button onclick="window.clicks = (window.clicks || 0) + 1">b</button>
</body></html>
)";

// Makes the missing parent folders first. The stream is a temporary, so the file is closed and
// complete when this returns.
void WriteFile(const fs::path& APath, const std::string& AText) {
  fs::create_directories(APath.parent_path());
  std::ofstream(APath, std::ios::binary) << AText;
}

/// A temporary design folder (jq/, css/ and ui-themes/ lead to the web
/// files) and a folder beside it; both go at the end.
class TDesignFolder {
 public:
  // The process id separates test programs running at once, the counter separates folders within
  // one program. Only web folders that exist are linked.
  TDesignFolder() {
    static int count = 0;
    FRoot = fs::temp_directory_path() / ("zqengine-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    fs::create_directories(Design());
    for (const char* sub : {"jq", "css", "ui-themes"})
      if (fs::exists(fs::path(ZQ_WWW_FILES) / sub)) fs::create_directory_symlink(fs::path(ZQ_WWW_FILES) / sub, Design() / sub);
  }
  // The error_code form keeps a failed removal from throwing out of the destructor. The links are
  // removed as links, so the web files they lead to stay.
  ~TDesignFolder() {
    std::error_code ec;
    fs::remove_all(FRoot, ec);
  }
  fs::path Design() const { return FRoot / "design"; }
  // Only a path until a test writes into it; the constructor makes no such folder.
  fs::path Beside() const { return FRoot / "beside"; }

 private:
  fs::path FRoot;
};

/// The processes whose command line names `AText` (the browser's helpers
/// outside its group, such as the crash handler, name its profile folder).
int ProcessesNaming(const std::string& AText) {
  int count = 0;
  // Entries that are not processes have no cmdline below them; the open fails, the text stays
  // empty and nothing matches.
  for (const auto& e : fs::directory_iterator("/proc")) {
    std::ifstream in(e.path() / "cmdline", std::ios::binary);
    std::string cmd;
    // A process that ends between the open and the read fails the read
    // (ESRCH), which the stream throws: it names nothing any more.
    try {
      // Arguments are separated by NUL bytes, so the text is read whole as bytes; a C string would
      // stop after the program name.
      cmd.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
      continue;
    }
    if (cmd.find(AText) != std::string::npos) ++count;
  }
  return count;
}

/// Waits until nothing of the browser is left: its process group, and
/// whatever names its profile folder.
bool BrowserGone(pid_t AGroup, const std::string& AProfile) {
  // 1500 rounds of 10 ms give at least 15 seconds, and a browser that is gone sooner ends the wait
  // at once.
  for (int i = 0; i < 1500; ++i) {  // a busy machine takes its time
    // Signal 0 sends nothing and only asks whether the group exists; ESRCH means it has no process
    // left, while another error proves nothing. The costlier walk through /proc runs only once the
    // group is gone.
    if (::kill(-AGroup, 0) != 0 && errno == ESRCH && ProcessesNaming(AProfile) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Gives each test its own event loop and design folder. Tests that start a browser make an engine
// with Engine, drop their pages in an inner block, and pass the engine to End, which checks that
// nothing is left.
class ChromiumEngineTest : public ::testing::Test {
 protected:
  /// An engine on the environment's settings; `ALimitMs` > 0 bounds its calls instead.
  std::unique_ptr<TChromiumEngine> Engine(bool ALocalOnly = true, int ALimitMs = 0) {
    TChromiumSettings s = TChromiumSettings::FromEnvironment(FFolder.Design().string());
    // Set after reading the environment, so ZQ_DESIGN_LOCAL_ONLY has no say in tests that use this
    // helper.
    s.LocalOnly = ALocalOnly;
    if (ALimitMs > 0) s.CallTimeoutMs = ALimitMs;
    return std::make_unique<TChromiumEngine>(s, FLoop);
  }
  /// Ends the engine and checks that its browser went with it.
  void End(std::unique_ptr<TChromiumEngine>& AEngine) {
    // Both are read now because the engine that knows them is about to go.
    const pid_t group = AEngine->ProcessGroup();
    const std::string profile = AEngine->ProfileFolder();
    if (group) {
      // Shows that the search finds the running browser; without it, finding nothing afterwards
      // would prove little.
      EXPECT_GT(ProcessesNaming(profile), 0);
    }
    AEngine.reset();
    if (group) {
      EXPECT_TRUE(BrowserGone(group, profile)) << "browser processes left in group " << group;
      EXPECT_FALSE(fs::exists(profile));
    }
  }
  // The engines are built on this loop, so it has to outlive them; as locals of the test body they
  // go before the fixture's members.
  THostEventLoop FLoop;
  TDesignFolder FFolder;
};

TEST_F(ChromiumEngineTest, ScriptsPicturesNodesAndClicksOnAFixturePage) {
  WriteFile(FFolder.Design() / "page.htm", kPage);
  auto engine = Engine();
  {
    // The block destroys the page before End destroys the engine it came from.
    auto page = engine->NewPage(200, 100);
    int loads = 0;
    page->SetOnLoadEnd([&] { ++loads; });
    page->LoadFile((FFolder.Design() / "page.htm").string());
    // LoadFile only starts the load. It finishes while the loop runs in Settle, so page contents
    // are looked at after that.
    EXPECT_TRUE(page->Loading());
    ASSERT_TRUE(FLoop.Settle(10000));
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(page->Loading());

    struct TCase {
      const char* Script;
      const char* Value;
    };
    // Strings come back bare, null and undefined both as an empty string, and an array as JSON.
    // The last case has two statements and yields the value of the last one.
    for (const TCase& c : std::vector<TCase>{{"6*7", "42"},
                                             {"'a' + 'b'", "ab"},
                                             {"null", ""},
                                             {"undefined", ""},
                                             {"true", "true"},
                                             {"[1, 'x']", "[1,\"x\"]"},
                                             {"var t = 1; t + 1", "2"}})
      EXPECT_EQ(page->Evaluate(c.Script), c.Value) << c.Script;
    try {
      page->Evaluate("throw new Error('boom')");
      ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
      EXPECT_STREQ(e.what(), "Script error: Error: boom");
    }

    auto picture = page->TakePicture(200, 100);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 200);
    EXPECT_EQ(picture->GetHeight(), 100);
    // (10, 10) lies in the red box; (150, 80) is right of the list and below the button, so the
    // page's background shows.
    EXPECT_EQ(picture->GetCanvas().GetPixel(10, 10), kRed);
    EXPECT_EQ(picture->GetCanvas().GetPixel(150, 80), vcl::clWhite);

    std::string seen;
    // y 85 falls into the second row (80 to 100) and x 5 into its 40 pixel wide span, so the
    // innermost element is the span of T1-2.
    EXPECT_TRUE(page->NodeAt(5, 85, [&](ICefDomNode* n) {
      ICefDomNode* li = n->GetParent();
      seen = n->GetElementTagName() + " in " + li->GetElementTagName() + "#" + li->GetElementAttribute("id") +
             (li->HasElementAttribute("class") ? " with class" : "") + " in " + li->GetParent()->GetElementTagName();
      int depth = 0;
      // The walk ends when GetParent returns null, which happens above the document node; that
      // makes five elements and the document.
      for (ICefDomNode* p = n; p; p = p->GetParent()) ++depth;
      EXPECT_EQ(depth, 6);  // SPAN LI UL BODY HTML, the document
    }));
    EXPECT_EQ(seen, "SPAN in LI#T1-2 in UL");
    EXPECT_TRUE(page->EvaluateNode("document.getElementById('T1-1')", [&](ICefDomNode* n) {
      EXPECT_EQ(n->GetElementTagName(), "LI");
      EXPECT_EQ(n->GetParent()->GetParent()->GetType(), TCefDomNodeType::Element);
    }));
    // A result that is no node gives false, and the callback must not run.
    EXPECT_FALSE(page->EvaluateNode("42", [](ICefDomNode*) { ADD_FAILURE(); }));
    // The script is a value inside the describing call, never a part of it.
    EXPECT_THROW(page->EvaluateNode("0)); window.escaped = 1; ((0", [](ICefDomNode*) { ADD_FAILURE(); }),
                 rtl::Exception);
    // String() is needed because a bare undefined would come back as an empty string.
    EXPECT_EQ(page->Evaluate("String(window.escaped)"), "undefined");

    page->Click(110, 15);
    EXPECT_EQ(page->Evaluate("window.clicks"), "1");
    page->Click(150, 80);  // beside the button
    EXPECT_EQ(page->Evaluate("window.clicks"), "1");
  }
  // The page links nothing outside itself, so the local-only engine had nothing to refuse.
  EXPECT_TRUE(engine->Blocked().empty());
  End(engine);
}

TEST_F(ChromiumEngineTest, ATextPageAndTwoViewsOfDifferentSizesInOneBrowser) {
  WriteFile(FFolder.Design() / "page.htm", kPage);
  auto engine = Engine();
  {
    auto wide = engine->NewPage(200, 100);
    auto small = engine->NewPage(60, 40);
    std::vector<std::string> ends;
    wide->SetOnLoadEnd([&] { ends.push_back("wide"); });
    small->SetOnLoadEnd([&] { ends.push_back("small"); });
    wide->LoadText("<html><body style=\"margin:0;background:#00f\"><p id=\"t\">Vornik</p></body></html>");
    small->LoadFile((FFolder.Design() / "page.htm").string());
    ASSERT_TRUE(FLoop.Settle(10000));
    // Both loads run at once and may end in either order.
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, (std::vector<std::string>{"small", "wide"}));
    EXPECT_EQ(wide->Evaluate("document.getElementById('t').textContent"), "Vornik");
    // Each page keeps the size given to NewPage as its window size, though both share one browser.
    EXPECT_EQ(wide->Evaluate("innerWidth + 'x' + innerHeight"), "200x100");
    EXPECT_EQ(small->Evaluate("innerWidth + 'x' + innerHeight"), "60x40");
    auto a = wide->TakePicture(200, 100);
    auto b = small->TakePicture(60, 40);
    EXPECT_EQ(a->GetCanvas().GetPixel(150, 80), kBlue);
    EXPECT_EQ(b->GetWidth(), 60);
    EXPECT_EQ(b->GetHeight(), 40);
    EXPECT_EQ(b->GetCanvas().GetPixel(10, 10), kRed);
    // Just outside the 50 pixel box yet inside the 60 by 40 view.
    EXPECT_EQ(b->GetCanvas().GetPixel(55, 35), vcl::clWhite);
  }
  End(engine);
}

TEST_F(ChromiumEngineTest, TheNetworkSettingKeepsAPageToTheDesignFolder) {
  // Of the page's three scripts one is on the network, one in a file beside the design folder and
  // one inside it. The last is written as jq/../own.js, which the browser shortens to own.js, so
  // it counts as inside.
  WriteFile(FFolder.Beside() / "x.js", "window.beside = 1;");
  WriteFile(FFolder.Design() / "net.htm",
            "<html><head>"
            "<script src=\"http://example.invalid/x.js\"></script>"
            "<script src=\"file://" + (FFolder.Beside() / "x.js").string() + "\"></script>"
            "<script src=\"jq/../own.js\"></script>"
            "</head><body><script>window.done = 1;</script></body></html>");
  WriteFile(FFolder.Design() / "own.js", "window.own = 1;");
  struct TCase {
    bool LocalOnly;
    const char* Beside;
  };
  // Local only gives "11undefined": the page's own scripts run and the one beside it does not.
  // With the network allowed it gives "111". The http script fails either way, as names under
  // .invalid never resolve, but only the first run lists it as blocked.
  for (const TCase& c : {TCase{true, "undefined"}, TCase{false, "1"}}) {
    auto engine = Engine(c.LocalOnly);
    {
      auto page = engine->NewPage(100, 100);
      page->LoadFile((FFolder.Design() / "net.htm").string());
      ASSERT_TRUE(FLoop.Settle(10000));
      EXPECT_EQ(page->Evaluate("String(window.done) + String(window.own) + String(window.beside)"),
                std::string("11") + c.Beside)
          << c.LocalOnly;
    }
    std::vector<std::string> blocked = engine->Blocked();
    std::sort(blocked.begin(), blocked.end());  // the two requests race
    if (c.LocalOnly)
      EXPECT_EQ(blocked,
                (std::vector<std::string>{"file://" + (FFolder.Beside() / "x.js").string(), "http://example.invalid/x.js"}));
    else
      EXPECT_TRUE(blocked.empty());
    End(engine);
  }
}

TEST_F(ChromiumEngineTest, OnlyTheSettingLetsAPageReachALoopbackServer) {
  // What a form file links must not leave the machine unless the user asks
  // for it: a server on the loopback stands for the network.
  std::atomic<int> hits{0};
  // The handler runs on a thread of the server while the test reads the count, hence the atomic.
  nettest::TLoopbackServer server;
  server.Server().Get("/x.js", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content("window.net = 1;", "text/javascript");
  });
  server.Start();
  WriteFile(FFolder.Design() / "net.htm", "<html><head><script src=\"" + server.Url("/x.js") +
                                              "\"></script></head><body><script>window.done = 1;</script></body></html>");
  testsupport::TSettingGuard keep = testsupport::TSettingGuard::Environment("ZQ_DESIGN_LOCAL_ONLY");
  struct TCase {
    const char* Value;  // nullptr: not set
    bool Reached;
  };
  // Not set must act like "1": the network opens only on an explicit "0".
  for (const TCase& c : {TCase{nullptr, false}, TCase{"1", false}, TCase{"0", true}}) {
    const std::string name = c.Value ? c.Value : "(not set)";
    if (c.Value)
      ::setenv("ZQ_DESIGN_LOCAL_ONLY", c.Value, 1);
    else
      ::unsetenv("ZQ_DESIGN_LOCAL_ONLY");
    // One server serves all three runs, so the count starts afresh in each.
    hits = 0;
    // Built directly, because the fixture's Engine would overwrite LocalOnly and hide what the
    // environment says.
    auto engine = std::make_unique<TChromiumEngine>(TChromiumSettings::FromEnvironment(FFolder.Design().string()), FLoop);
    {
      auto page = engine->NewPage(100, 100);
      page->LoadFile((FFolder.Design() / "net.htm").string());
      ASSERT_TRUE(FLoop.Settle(10000)) << name;
      EXPECT_EQ(page->Evaluate("String(window.done) + String(window.net)"), c.Reached ? "11" : "1undefined") << name;
    }
    // Counted at the server, so a request that left the browser shows even if its script never
    // ran.
    EXPECT_EQ(hits.load(), c.Reached ? 1 : 0) << name;
    EXPECT_EQ(engine->Blocked(), c.Reached ? std::vector<std::string>{} : std::vector<std::string>{server.Url("/x.js")})
        << name;
    End(engine);
  }
}

TEST(ChromiumSettings, TheNetworkSettingTakesOneOrZeroAndABadValueIsNamed) {
  testsupport::TSettingGuard keep = testsupport::TSettingGuard::Environment("ZQ_DESIGN_LOCAL_ONLY");
  struct TCase {
    const char* Value;
    int LocalOnly;  // -1: refused
  };
  // An empty value means the default, 1. Nothing is trimmed or read loosely: " 0" with its leading
  // blank is refused like "yes".
  for (const TCase& c : {TCase{"", 1}, TCase{"1", 1}, TCase{"0", 0}, TCase{"yes", -1}, TCase{"off", -1}, TCase{" 0", -1}}) {
    ::setenv("ZQ_DESIGN_LOCAL_ONLY", c.Value, 1);
    try {
      EXPECT_EQ(TChromiumSettings::FromEnvironment("/tmp").LocalOnly, c.LocalOnly == 1) << c.Value;
      // Reached only when the value was accepted, so a value that should be refused fails here.
      EXPECT_NE(c.LocalOnly, -1) << c.Value;
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(c.LocalOnly, -1) << c.Value;
      EXPECT_EQ(std::string(e.what()), std::string("ZQ_DESIGN_LOCAL_ONLY must be 1 (local files only, the default) or 0 "
                                                   "(the network too), not \"") + c.Value + "\"");
    }
  }
  // Settings made without the environment keep to local files too.
  EXPECT_TRUE(TChromiumSettings().LocalOnly);
}

TEST_F(ChromiumEngineTest, AScriptThatNeverEndsFailsWithinTheLimitAndTheNextCallWorks) {
  // A limit of 5 seconds; the message below repeats this number, so the two change together.
  auto engine = Engine(true, 5000);
  {
    auto page = engine->NewPage(100, 100);
    try {
      page->Evaluate("for (;;) {}");
      ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
      EXPECT_STREQ(e.what(), "The script did not end within 5000 ms");
    }
    // The same page answers again, so the endless script was really stopped and does not hold up
    // later calls.
    EXPECT_EQ(page->Evaluate("6*7"), "42");
  }
  End(engine);
}

TEST(ChromiumSettings, TheCallBoundComesFromTheSettingAndABadValueIsNamed) {
  // Kept to be put back after the loop. If it was empty, writing it back still means the default,
  // as the first case shows.
  const std::string saved = rtl::GetEnvironmentVariable("ZQ_DESIGN_CALL_MS");
  struct TCase {
    const char* Value;
    int Ms;  // 0: refused
  };
  // Both ends, 1 and 600000, are allowed and their outer neighbours refused. "12s" shows that
  // trailing text is not ignored, and the last value is too large for a 32-bit integer.
  for (const TCase& c : {TCase{"", 10000}, TCase{"2500", 2500}, TCase{"1", 1}, TCase{"600000", 600000},
                         TCase{"0", 0}, TCase{"600001", 0}, TCase{"-5", 0}, TCase{"12s", 0}, TCase{"99999999999", 0}}) {
    ::setenv("ZQ_DESIGN_CALL_MS", c.Value, 1);
    try {
      const TChromiumSettings s = TChromiumSettings::FromEnvironment("/tmp");
      EXPECT_EQ(s.CallTimeoutMs, c.Ms) << c.Value;
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(c.Ms, 0) << c.Value;
      EXPECT_EQ(std::string(e.what()), std::string("ZQ_DESIGN_CALL_MS must be a number of milliseconds from 1 to "
                                                   "600000, not \"") + c.Value + "\"");
    }
  }
  ::setenv("ZQ_DESIGN_CALL_MS", saved.c_str(), 1);
}

TEST_F(ChromiumEngineTest, AMissingBrowserNamesItsPath) {
  TChromiumSettings s;
  s.Program = (FFolder.Design() / "no-such-chromium").string();
  // Making the engine starts no browser, so the wrong path is noticed only by the first NewPage,
  // inside the try.
  TChromiumEngine engine(s, FLoop);
  try {
    engine.NewPage(10, 10);
    ADD_FAILURE() << "no error";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot start the browser \"" + s.Program + "\": No such file or directory (setting ZQ_CHROMIUM)");
  }
  // 0 means that no browser is running; End relies on the same rule.
  EXPECT_EQ(engine.ProcessGroup(), 0);
}

TEST_F(ChromiumEngineTest, TheBrowserEndsWhenItsHostDiesWithoutCleaningUp) {
  // Carries the browser's group and profile folder from the dying child to the test, which has no
  // other way to learn them.
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The host: starts the browser, tells the test who it is, and dies
    // without ending anything.
    ::close(report[0]);
    // Whatever fails here, the child must reach _exit and not run on into the rest of the test
    // program. The parent then gets no line and reports that.
    try {
      THostEventLoop loop;
      TChromiumSettings s = TChromiumSettings::FromEnvironment(FFolder.Design().string());
      // The engine is never deleted and the page is released, so no destructor ends the browser;
      // _exit skips the exit handlers as well.
      auto* engine = new TChromiumEngine(s, loop);
      engine->NewPage(50, 50).release();
      const std::string line = std::to_string(engine->ProcessGroup()) + " " + engine->ProfileFolder();
      (void)!::write(report[1], line.c_str(), line.size());
    } catch (...) {
    }
    ::_exit(0);
  }
  ::close(report[1]);
  std::string line;
  char buf[512];
  // Reads until the end of the pipe, which comes only when no write end is open; that is why the
  // parent closed its own copy first.
  for (ssize_t n; (n = ::read(report[0], buf, sizeof buf)) > 0;) line.append(buf, static_cast<std::size_t>(n));
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Cut at the first blank: the group is a plain number, so a blank in the profile path would do
  // no harm.
  const auto blank = line.find(' ');
  ASSERT_NE(blank, std::string::npos) << "the host did not start its browser";
  const pid_t group = std::stoi(line.substr(0, blank));
  const std::string profile = line.substr(blank + 1);
  EXPECT_TRUE(BrowserGone(group, profile));
  std::error_code ec;
  fs::remove_all(profile, ec);  // left behind by the dead host
}

TEST_F(ChromiumEngineTest, AHostsViewIsAPageAndTheBrowserEndsWithTheHost) {
  WriteFile(FFolder.Design() / "page.htm", kPage);
  testsupport::TSettingGuard keep = testsupport::TSettingGuard::Environment("ZQ_DESIGN_LOCAL_ONLY");
  rtl::SetEnvironmentVariable("ZQ_DESIGN_LOCAL_ONLY", "1");
  // Declared outside the block because they are needed after the host and its engine are gone.
  pid_t group = 0;
  std::string profile;
  {
    TDesignHost host;
    host.SetDesignFolderSource([&] { return FFolder.Design().string(); });
    // While a host lives, DesignEngine gives its engine; after the block it must be null again.
    ASSERT_EQ(DesignEngine(), &host.Engine());
    EXPECT_TRUE(host.Engine().Settings().LocalOnly);
    EXPECT_EQ(host.Engine().Settings().DesignFolder, FFolder.Design().string());
    // Declared after the host, so it is destroyed first; the panel belongs to it and goes along.
    vcl::TWinControl form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* panel = new vcl::TWinControl(&form);
    // As large as the page, and moved by (20, 30): form points below are page points plus this
    // offset.
    panel->SetBounds(20, 30, 200, 100);
    panel->SetParent(&form);
    host.Surface().SetRoot(&form, nullptr);
    auto page = host.Engine().NewPage(200, 100);
    group = host.Engine().ProcessGroup();
    profile = host.Engine().ProfileFolder();
    host.Surface().AttachView(panel, page.get());
    host.Surface().ShowView(panel);
    page->LoadFile((FFolder.Design() / "page.htm").string());
    // The host reads its commands from a stream; this one lets the page finish loading before the
    // checks.
    std::istringstream settle("settle\n");
    std::ostringstream out, err;
    ASSERT_TRUE(host.Run(settle, out, err)) << err.str();
    EXPECT_FALSE(page->Loading());
    auto picture = host.Surface().Paint();
    EXPECT_EQ(picture->GetCanvas().GetPixel(30, 40), kRed);  // the page's box, 10 pixels into the panel
    // Minus the panel's offset this is page point (150, 80), on the white background.
    EXPECT_EQ(picture->GetCanvas().GetPixel(170, 110), vcl::clWhite);
    // (130, 45) is (110, 15) in the page. The surface names the control that was hit, and the
    // click also reaches the page, as the counter shows.
    EXPECT_EQ(host.Surface().Click(130, 45), panel);  // the page's button
    EXPECT_EQ(page->Evaluate("window.clicks"), "1");
    // The surface lets go of the form, and then the page is dropped, while the host and its engine
    // still exist.
    host.Surface().SetRoot(nullptr, nullptr);
    page.reset();
    // A failing run: the browser still ends with the host.
    std::istringstream bad("no-such-command\n");
    EXPECT_FALSE(host.Run(bad, out, err));
  }
  EXPECT_EQ(DesignEngine(), nullptr);
  // With 0, BrowserGone would ask about the test's own process group, which exists, and wait in
  // vain until its time is up.
  ASSERT_NE(group, 0);
  EXPECT_TRUE(BrowserGone(group, profile));
}

}  // namespace
