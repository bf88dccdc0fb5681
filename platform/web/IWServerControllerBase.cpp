/*
 * Normalises the controller's folders, URL base and proxy settings as they are stored, so that
 * readers can append names to a folder without checking for a slash. The constructor fills in
 * defaults and claims the global pointer if it is free; the destructor ends the shared state only
 * for the controller that holds that pointer. The dispatcher, the clock and the application URL go
 * through one mutex, while the other settings here are read and written without it.
 */
#include "platform/web/IWServerControllerBase.h"

#include <filesystem>

#include "platform/rtl/Exceptions.h"
#include "platform/web/IWAppCache.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWCacheFolders.h"
#include "platform/web/IWRequestDispatcher.h"

namespace iw {

TIWServerControllerBase* GServerController = nullptr;

namespace {
// An empty path stays empty, since adding a slash would turn it into the file system root.
std::string WithSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}
}  // namespace

RTL_DEFINE_CLASS(TIWServerControllerBase, "IWServerControllerBase") {}

TIWServerControllerBase::TIWServerControllerBase() : rtl::TComponent(nullptr) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // On failure this yields an empty path instead of throwing, and the content path becomes the
  // relative "wwwroot/".
  fs::path cwd = fs::current_path(ec);
  FContentPath = WithSlash((cwd / "wwwroot").string());
  FCacheDir = IWDefaultCacheDir();
  FDataDir = DefaultDataDir();
  FDispatcher = std::make_shared<TIWRequestDispatcher>();
  if (!GServerController) GServerController = this;
}

TIWServerControllerBase::~TIWServerControllerBase() {
  if (GServerController == this) {
    // Sessions end while the global pointer and this object's members are still valid.
    GSessions().Clear();
    TIWAppCache::Clear();
    GServerController = nullptr;
    // The process's own cache folder goes with it; a folder the program
    // named is left to the program.
    if (FCacheDir == IWDefaultCacheDir()) {
      std::error_code ec;
      std::filesystem::remove_all(FCacheDir, ec);
    }
  }
}

void TIWServerControllerBase::SetURLBase(std::string value) {
  while (!value.empty() && value.back() == '/') value.pop_back();
  // Runs after the stripping, so "app/" becomes "/app" while "/" is already empty and stays so.
  if (!value.empty() && value.front() != '/') value.insert(value.begin(), '/');
  FURLBase = std::move(value);
}

void TIWServerControllerBase::SetTrustedProxies(std::string value) {
  // Parsed before anything is stored: if it throws, the old list and text both stay, still
  // matching.
  FTrustedProxyList = TIWAddressList::Parse(value);
  FTrustedProxies = std::move(value);
}

void TIWServerControllerBase::SetSessionRoute(std::string value) {
  if (!value.empty() && !IWValidSessionRoute(value))
    throw rtl::Exception("A session route is 1 to 16 lower-case letters and digits: \"" + value + "\"");
  FSessionRoute = std::move(value);
}

void TIWServerControllerBase::SetContentPath(std::string value) {
  FContentPath = WithSlash(std::move(value));
}

std::string TIWServerControllerBase::GetQueryFolder() const {
  if (!FQueryFolder.empty()) return FQueryFolder;
  // The content path ends with a slash, so the first parent_path only drops that: "/srv/www/"
  // gives "/srv/www", then "/srv", and the result is "/srv/queries/".
  std::filesystem::path content(FContentPath);
  return WithSlash((content.parent_path().parent_path() / "queries").string());
}

void TIWServerControllerBase::SetQueryFolder(std::string value) {
  FQueryFolder = value.empty() ? std::string() : WithSlash(std::move(value));
}

void TIWServerControllerBase::SetCacheDir(std::string value) { FCacheDir = WithSlash(std::move(value)); }

void TIWServerControllerBase::SetDataDir(std::string value) { FDataDir = WithSlash(std::move(value)); }

std::string TIWServerControllerBase::DefaultDataDir() {
  std::error_code ec;
  return WithSlash((std::filesystem::current_path(ec) / "data").string());
}

std::string TIWServerControllerBase::GetAppCacheDir() const {
  std::string dir = FCacheDir + "imgcache/";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

std::string TIWServerControllerBase::GetUserCacheRoot() const { return FCacheDir + "userimgcache/"; }

std::string TIWServerControllerBase::GetApplicationURL() const {
  std::lock_guard lock(FHookLock);
  return FApplicationURL;
}

void TIWServerControllerBase::SetApplicationURL(std::string value) {
  std::lock_guard lock(FHookLock);
  FApplicationURL = std::move(value);
}

std::shared_ptr<TIWRequestDispatcher> TIWServerControllerBase::GetDispatcher() const {
  std::lock_guard lock(FHookLock);
  // The returned copy shares ownership, so a dispatcher replaced meanwhile lives until its caller
  // is done.
  return FDispatcher;
}

void TIWServerControllerBase::SetDispatcher(std::shared_ptr<TIWRequestDispatcher> dispatcher) {
  std::lock_guard lock(FHookLock);
  FDispatcher = dispatcher ? std::move(dispatcher) : std::make_shared<TIWRequestDispatcher>();
}

std::chrono::steady_clock::time_point TIWServerControllerBase::Now() const {
  std::lock_guard lock(FHookLock);
  // The clock runs with FHookLock held, so it must not call this controller's locking methods.
  return FClock ? FClock() : std::chrono::steady_clock::now();
}

void TIWServerControllerBase::SetClock(TIWClock clock) {
  std::lock_guard lock(FHookLock);
  FClock = std::move(clock);
}

}  // namespace iw
