// The design host's page engine: one headless Chromium (Debian's package)
// that shows the design pages of the form's live views, one page a view.
//
//   TChromiumEngine engine(settings, loop);         // starts nothing yet
//   auto page = engine.NewPage(200, 100);           // starts the browser
//   page->SetOnLoadEnd([&] { ... });               // runs on the loop
//   page->LoadFile("/design/{GUID}.htm");           // or LoadText(html)
//   loop.Settle(10000);                             // the load ends
//   page->Evaluate("6*7");                          // "42"
//   page->TakePicture(200, 100);                    // the page's picture
//   page->NodeAt(5, 5, [](ide::ICefDomNode* n) {}); // the element there
//   page->Click(5, 5);                              // pressed and released
//
// The browser is started with an argument vector (never a shell) and spoken
// to over its debugging pipe: JSON messages ended by NUL on descriptors 3
// (to the browser) and 4 (from it). It runs in a process group of its own
// with a fresh profile folder; both go with the engine. Should the host die
// instead, the browser sees its pipe close and ends too.
//
// Every call waits for its answer at most `CallTimeoutMs` and then fails
// with a message; a script still running then is stopped, so the next call
// works. While a call waits, no event of the host's loop runs: a page's
// load end and the other events that come meanwhile are handed to the loop
// and run at its next turn. Nothing here re-enters the caller.
//
// Network: by default (`LocalOnly`) only file:// below the design folder,
// data: and about: get through; every other request fails, and host names
// resolve to nothing: a form file's markup and script reach nothing outside.
// Turned off by choice, a design page fetches what it links, as a browser
// does (map loaders, content files may be remote).
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ide/DesignHostNodes.h"
#include "platform/ide/DesignSurface.h"
#include "platform/ide/HostEventLoop.h"
#include "platform/vcl/Graphics.h"

namespace ide {

struct TChromiumSettings {
  /// The browser program, looked up in PATH without "/"; setting ZQ_CHROMIUM.
  std::string Program = "chromium";
  /// Where the design pages are; with `LocalOnly` the only files a page reaches.
  std::string DesignFolder;
  /// Lets only file:// below the design folder, data: and about: through;
  /// setting ZQ_DESIGN_LOCAL_ONLY (1, the default; 0 lets a page reach the
  /// network).
  bool LocalOnly = true;
  /// The bound of one call, in milliseconds; setting ZQ_DESIGN_CALL_MS.
  int CallTimeoutMs = 10000;
  /// The bound of the browser's start, in milliseconds.
  int StartTimeoutMs = 30000;

  /// The defaults with the settings of the environment applied; a setting
  /// that is not a number it can take throws, naming it.
  static TChromiumSettings FromEnvironment(const std::string& ADesignFolder);
};

class TChromiumEngine;

/// One page: a browser target at the size of its view, scale 1. A page
/// goes before its engine.
class TChromiumPage : public IDesignView {
 public:
  ~TChromiumPage() override;
  TChromiumPage(const TChromiumPage&) = delete;
  TChromiumPage& operator=(const TChromiumPage&) = delete;

  /// Loads a file (a path; shown as a file:// address).
  void LoadFile(const std::string& APath);
  /// Shows `AHTML` as a page.
  void LoadText(const std::string& AHTML);
  /// Stops a load in flight.
  void StopLoad();
  /// A load was started and has not ended yet.
  bool Loading() const { return FLoading; }
  /// Runs on the host's loop after each load of the page ended.
  void SetOnLoadEnd(std::function<void()> AHandler) { FOnLoadEnd = std::move(AHandler); }
  /// Sets the page's size (device metrics, scale 1).
  void Resize(int AWidth, int AHeight);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  /// Runs a script; nothing comes back.
  void Execute(const std::string& AScript);
  /// Runs a script (an expression, or statements whose last value counts)
  /// and answers its value as text: a string as it is, "" for undefined and
  /// null, other values as JSON ("42", "true"). A script error raises.
  std::string Evaluate(const std::string& AScript);
  /// The element under a point of the page, handed to `AProc` with its
  /// parents (valid during the call only); false when there is none.
  bool NodeAt(int AX, int AY, const std::function<void(ICefDomNode*)>& AProc);
  /// The node a script evaluates to, handed to `AProc` as above; false when
  /// the value is no node.
  bool EvaluateNode(const std::string& AScript, const std::function<void(ICefDomNode*)>& AProc);

  /// The page's picture (the top-left part of the given size).
  std::unique_ptr<vcl::TBitmap> TakePicture(int AWidth, int AHeight) override;
  /// A left click: pressed and released at the point, count 1.
  void Click(int AX, int AY) override;

 private:
  friend class TChromiumEngine;
  TChromiumPage(TChromiumEngine& AEngine, std::string ATargetId, std::string ASessionId, int AWidth, int AHeight);
  void Navigate(const std::string& AUrl);
  bool DescribeNode(const std::string& AExpression, const std::function<void(ICefDomNode*)>& AProc);

  TChromiumEngine& FEngine;
  std::string FTargetId;
  std::string FSessionId;
  int FWidth, FHeight;
  bool FLoading = false;
  std::function<void()> FOnLoadEnd;
};

class TChromiumEngine {
 public:
  /// The browser starts at the first page; `ALoop` (which must outlive the
  /// engine) runs the pages' load ends and reads the pipe between calls.
  TChromiumEngine(TChromiumSettings ASettings, THostEventLoop& ALoop);
  /// Ends the browser and removes its profile folder.
  ~TChromiumEngine();
  TChromiumEngine(const TChromiumEngine&) = delete;
  TChromiumEngine& operator=(const TChromiumEngine&) = delete;

  /// A new page of the given size, showing about:blank. Starts the
  /// browser when it does not run; raises when it cannot.
  std::unique_ptr<TChromiumPage> NewPage(int AWidth, int AHeight);
  const TChromiumSettings& Settings() const { return FSettings; }
  /// The browser's process group; 0 while it does not run.
  pid_t ProcessGroup() const { return FPid; }
  /// The browser's fresh profile folder; "" while it does not run.
  const std::string& ProfileFolder() const { return FProfile; }
  /// The addresses the network setting turned away, in order.
  const std::vector<std::string>& Blocked() const { return FBlocked; }

 private:
  friend class TChromiumPage;
  struct TWire;
  void Start();
  void Stop();
  /// Sends a command and waits for its answer (the "result" object as
  /// JSON text); raises on an error answer or when the time (`ATimeoutMs`,
  /// 0: the call bound) passes.
  std::string Call(const std::string& AMethod, const std::string& AParams, const std::string& ASession = {},
                   int ATimeoutMs = 0);
  /// Reads what the pipe has; with a deadline waits for input until then.
  void ReadInput(bool AWait, long long ADeadlineMs);
  void HandleMessage(const std::string& AText);
  void Send(const nlohmann::json& AMessage);
  bool Allowed(const std::string& AUrl) const;

  TChromiumSettings FSettings;
  THostEventLoop& FLoop;
  std::unique_ptr<TWire> FWire;
  pid_t FPid = 0;
  std::string FProfile;
  int FBusyCheck = 0;
  std::map<std::string, TChromiumPage*> FPages;  // by session
  std::vector<std::string> FBlocked;
};

/// Where live views get their engine: the running design host's (which
/// makes it at the first call); null while no host runs.
TChromiumEngine* DesignEngine();
using TDesignEngineSource = std::function<TChromiumEngine*()>;
/// Installs what DesignEngine answers (the host does); returns the one before.
TDesignEngineSource SetDesignEngineSource(TDesignEngineSource ASource);

}  // namespace ide
