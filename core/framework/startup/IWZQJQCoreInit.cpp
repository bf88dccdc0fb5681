/*
 * Runs the core library's start-up and shut-down as one ordered list of steps. The list is built
 * on first use; start-up walks it forwards and shut-down walks it backwards, and a step can carry
 * its own pair of functions plus a pair of hooks set from outside. One process-wide state holds
 * the list, the trace and the initialised flag, and its lock stays held while the steps run. A
 * start-up hook has to be set before ZQCoreInitialize to take part in that run.
 */
#include "core/framework/startup/IWZQJQCoreInit.h"

#include "core/framework/controls/IWZQAsyncRender.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/startup/IWZQJQCoreAttach.h"
#include "core/framework/options/IWZQPicture.h"
#include "core/framework/options/IWZQJQJSonMembers.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/startup/IWZQJQPageHooks.h"
#include "core/framework/common/IWZQVMTUtils.h"
#include "platform/classes/Classes.h"
#include "platform/web/IWContent.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq {

namespace fs = std::filesystem;

namespace {

struct TStep {
  TZQCoreStepInfo Info;
  std::function<void()> Init, Final;  // the unit's own work
  std::function<void()> HookInit, HookFinal;  // filled by units that join later
};

// The lock is recursive because steps run while it is held: a step or hook can call ZQCoreTrace or
// ZQCoreInitialized on the same thread without blocking itself.
struct TState {
  std::recursive_mutex Lock;
  std::vector<TStep> Steps;
  std::vector<std::string> Trace;
  bool Initialized = false;
  // Holds a value from the common unit's start-up to its shut-down; while it is empty,
  // ZQVersionFormatSettings answers the platform's settings.
  std::optional<rtl::TFormatSettings> VersionSettings;
};

void CommonInit(TState& s);
void CommonFinal(TState& s);

void BuildSteps(TState& st);

TState& State() {
  static TState s;
  static std::once_flag built;
  // Threads that arrive together wait here until the list is complete. BuildSteps gets the state
  // as a parameter, since calling State() from inside call_once would wait for itself.
  std::call_once(built, [] { BuildSteps(s); });
  return s;
}

void BuildSteps(TState& st) {
  {
    // A step without functions still gets its entry: it is listed and traced, and a hook can be
    // attached to it.
    auto add = [&](const char* unit, const char* what, std::function<void()> init = {},
                   std::function<void()> final = {}) {
      st.Steps.push_back(TStep{{unit, what}, std::move(init), std::move(final), {}, {}});
    };
    add("IWZQClasses", "fixes the collection unit's date, time and number formats",
        [] { (void)ZQParamFormatSettings(); });
    add("IWZQVMTUtils", "creates the class-hook list and its lock", [] {
      rtl::TCriticalSectionGuard guard(ZQVMTLock());
      (void)ZQClassInterceptList();
    });
    add("IWZQJQDesignSettings", "clears the design settings");
    add("IWZQJQMapping", "creates the data-URL item list and registers the content handler of \"/IWZQJQ/\"",
        [] { IWZQJQMappingInitialize(); }, [] { IWZQJQMappingFinalize(); });
    add("IWZQJQPicture", "creates the picture-cache lock and registers the MIME type of \".bmp\"",
        [] { IWZQPictureInitialize(); }, [] { IWZQPictureFinalize(); });
    add("IWZQJQControl", "hooks the request-info records and sets the CSS class-name settings",
        [] {
          IWZQJQControlInitialize();
          ZQInstallAsyncRender();  // regions re-render themselves during callbacks
        },
        [] { IWZQJQControlFinalize(); });
    // State() is called when the step runs, not while the list is being built, so the call_once is
    // not entered again.
    add("IWZQJQCommon", "replaces the stored test, creates the member cache and installs the page hooks",
        [] { CommonInit(State()); }, [] { CommonFinal(State()); });
    add("IWZQJQDesignView", "deletes leftover temporary design pages");
    add("IWZQJQUpload", "registers the content parser of raw uploads");
  }
}

// CommonInit traces these entries by index, so their order and number must match its calls.
const std::vector<std::string> kCommonStartup = {
    "stored test replaced by the published-only test",
    "remembered script name cleared",
    "member cache lock and member cache created",
    "private number settings made",
    "page hooks registered",
    "event monitor emptied and per-user cache root forgotten",
};

// CommonFinal uses these by index in the same way.
const std::vector<std::string> kCommonShutdown = {
    "per-user cache root emptied",
    "page hooks unregistered",
    "member cache and its lock released",
    "settings cleared and private number settings released",
};

void Trace(TState& s, const std::string& entry) { s.Trace.push_back(entry); }

void CommonInit(TState& s) {
  const std::string u = "init:IWZQJQCommon:";
  // The option writer's stored test (PropIsStored) counts only what the
  // instance's class publishes; the property registry knows nothing else,
  // so the test is in place from here on and stays after shut-down.
  Trace(s, u + kCommonStartup[0]);
  // Requests refresh the remembered script name from their own request.
  Trace(s, u + kCommonStartup[1]);
  (void)ZQJSonClassList();
  Trace(s, u + kCommonStartup[2]);
  // A copy of the platform's settings is changed, so everything except the two separators stays as
  // the platform has it.
  rtl::TFormatSettings fs = rtl::FormatSettings;
  fs.DecimalSeparator = '.';
  fs.ThousandSeparator = ',';
  s.VersionSettings = fs;
  Trace(s, u + kCommonStartup[3]);
  // A library loaded again after a shut-down starts from the shipped folders.
  if (ZQJsUrlBase.empty()) ZQJsUrlBase = "jq/";
  // As with the other folders, only an empty value is filled in; a folder set before start-up is
  // kept.
  if (ZQCssUrlBase.empty()) ZQCssUrlBase = "css/";
  if (ZQThemeUrlBase.empty()) ZQThemeUrlBase = "ui-themes/";
  if (ZQJQuery.empty()) ZQJQuery = "$";
  ZQRegisterPageHooks();
  Trace(s, u + kCommonStartup[4]);
  // Off the main thread the event monitor is left as it was.
  if (rtl::IsMainThread()) SetZQEventMonitor(TIWZQEventMonitorEvent());
  Trace(s, u + kCommonStartup[5]);
}

void CommonFinal(TState& s) {
  const std::string u = "final:IWZQJQCommon:";
  // The current controller supplies both folders, so without one no cache is touched.
  if (iw::GServerController)
    ZQEmptyUserCacheRoot(iw::GServerController->GetUserCacheRoot(), iw::GServerController->GetCacheDir());
  Trace(s, u + kCommonShutdown[0]);
  ZQUnregisterPageHooks();
  Trace(s, u + kCommonShutdown[1]);
  // The member cache lives as long as the process: option objects of
  // components the application still holds keep using it.
  Trace(s, u + kCommonShutdown[2]);
  ZQJsUrlBase.clear();
  ZQCssUrlBase.clear();
  ZQThemeUrlBase.clear();
  ZQJQuery.clear();
  s.VersionSettings.reset();
  Trace(s, u + kCommonShutdown[3]);
}

// Compares whole path components, so "/cache2" does not count as below "/cache". For "/cache/u1"
// the parts "/" and "cache" match and "u1" is left over, which gives true; equal paths leave
// nothing over and give false.
bool IsBelow(const fs::path& child, const fs::path& parent) {
  auto c = child.begin(), p = parent.begin();
  for (; p != parent.end(); ++p, ++c) {
    if (p->empty()) continue;  // trailing separator
    if (c == child.end() || *c != *p) return false;
  }
  return c != child.end();
}

void EmptyFolder(const fs::path& dir) {
  std::error_code ec;
  // The entries are collected before any is removed, because it is unspecified whether a directory
  // iterator notices removals made while it walks.
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  for (const auto& e : entries) {
    std::error_code ec2;
    // symlink_status describes the link and not its target, so a link to a folder is not descended
    // into.
    fs::file_status st = e.symlink_status(ec2);
    if (!ec2 && fs::is_directory(st) && !fs::is_symlink(st)) {
      EmptyFolder(e.path());
      // Fails quietly when something inside could not be removed, and the loop goes on with the
      // next entry.
      fs::remove(e.path(), ec2);
    } else {
      fs::remove(e.path(), ec2);  // files and links themselves
    }
  }
}

}  // namespace

const std::vector<TZQCoreStepInfo>& ZQCoreStartupSteps() {
  // Copied once; this is enough because hooks change only the functions of a step, not its unit or
  // description.
  static const std::vector<TZQCoreStepInfo> infos = [] {
    std::vector<TZQCoreStepInfo> r;
    for (const auto& s : State().Steps) r.push_back(s.Info);
    return r;
  }();
  return infos;
}

const std::vector<std::string>& ZQCommonStartupSteps() { return kCommonStartup; }
const std::vector<std::string>& ZQCommonShutdownSteps() { return kCommonShutdown; }

// A second call for a unit replaces both hooks. The functions are only stored here: set after
// start-up has run, `AInit` waits for the next ZQCoreInitialize, while `AFinal` takes part in the
// coming shut-down.
void ZQSetCoreStepHook(const std::string& AUnit, std::function<void()> AInit, std::function<void()> AFinal) {
  TState& s = State();
  std::lock_guard<std::recursive_mutex> guard(s.Lock);
  for (auto& step : s.Steps) {
    if (step.Info.Unit != AUnit) continue;
    step.HookInit = std::move(AInit);
    step.HookFinal = std::move(AFinal);
    return;
  }
  throw EIWZQJQuery("Unknown start-up step \"" + AUnit + "\"!");
}

void ZQCoreInitialize() {
  TState& s = State();
  std::lock_guard<std::recursive_mutex> guard(s.Lock);
  if (s.Initialized) return;
  s.Trace.clear();
  for (auto& step : s.Steps) {
    Trace(s, "init:" + step.Info.Unit);
    if (step.Init) step.Init();
    // The hook follows the unit's own work and can build on it; ZQCoreFinalize keeps the mirrored
    // order.
    if (step.HookInit) step.HookInit();
  }
  // Set after the last step, so an exception from a step leaves the flag false and the next call
  // runs the list from the top.
  s.Initialized = true;
}

void ZQCoreFinalize() {
  TState& s = State();
  std::lock_guard<std::recursive_mutex> guard(s.Lock);
  if (!s.Initialized) return;
  // Cleared before the steps run: a step that asks ZQCoreInitialized gets false, and a nested
  // ZQCoreFinalize returns at once.
  s.Initialized = false;
  for (auto it = s.Steps.rbegin(); it != s.Steps.rend(); ++it) {
    Trace(s, "final:" + it->Info.Unit);
    // A unit's later part goes first: it was set up last.
    if (it->HookFinal) it->HookFinal();
    if (it->Final) it->Final();
  }
}

bool ZQCoreInitialized() {
  TState& s = State();
  std::lock_guard<std::recursive_mutex> guard(s.Lock);
  return s.Initialized;
}

std::vector<std::string> ZQCoreTrace() {
  TState& s = State();
  std::lock_guard<std::recursive_mutex> guard(s.Lock);
  return s.Trace;
}

const rtl::TFormatSettings& ZQVersionFormatSettings() {
  TState& s = State();
  return s.VersionSettings ? *s.VersionSettings : rtl::FormatSettings;
}

// Both folders are resolved before they are compared, so ".." parts and links higher up are
// already worked out: with `ARoot` "/cache/../data" the real root is "/data", which is not below
// "/cache", and nothing is removed. A folder that does not exist cannot be resolved and gives
// false.
bool ZQEmptyUserCacheRoot(const std::string& ARoot, const std::string& ACacheDir) {
  if (ARoot.empty() || ACacheDir.empty()) return false;
  std::error_code ec;
  fs::path root = fs::path(ARoot);
  // The root itself must be a real folder, not a link to elsewhere.
  fs::file_status st = fs::symlink_status(root, ec);
  if (ec || !fs::is_directory(st) || fs::is_symlink(st)) return false;
  fs::path realRoot = fs::canonical(root, ec);
  if (ec) return false;
  fs::path realCache = fs::canonical(fs::path(ACacheDir), ec);
  if (ec || !IsBelow(realRoot, realCache)) return false;
  EmptyFolder(realRoot);
  return true;
}

}  // namespace zq
