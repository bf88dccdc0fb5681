#include "platform/web/IWCacheFolders.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace iw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCachePrefix = "iwcache-";

/// The pid of a cache folder's name ("iwcache-" and 1 to 10 digits), else 0.
pid_t CacheFolderPid(std::string_view name) {
  if (!name.starts_with(kCachePrefix)) return 0;
  name.remove_prefix(kCachePrefix.size());
  if (name.empty() || name.size() > 10) return 0;
  std::int64_t pid = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

/// Seconds since the epoch at which the system started; < 0 when unknown.
long long BootTime() {
  std::ifstream procStat("/proc/stat");
  std::string key;
  long long bootTime = -1;
  while (procStat >> key)
    if (key == "btime") {
      procStat >> bootTime;
      break;
    }
  return bootTime;
}

/// When the process `pid` started, in seconds since the epoch (within a
/// second); < 0 when unknown.
double ProcessStartTime(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1;
  // The command name in parentheses may hold blanks: after it come the
  // fields from the third on; the start time (in clock ticks after boot) is
  // the 22nd.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  for (int i = 3; i <= 22; ++i)
    if (!(fields >> field)) return -1;
  unsigned long long ticksAfterBoot = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return -1;
    ticksAfterBoot = ticksAfterBoot * 10 + static_cast<unsigned>(c - '0');
  }
  const long long bootTime = BootTime();
  const long ticks = ::sysconf(_SC_CLK_TCK);
  if (bootTime < 0 || ticks <= 0) return -1;
  return static_cast<double>(bootTime) + static_cast<double>(ticksAfterBoot) / static_cast<double>(ticks);
}

/// Whether the folder last changed at `changed` may still be in use by the
/// process `pid`: one runs with that pid and started before the change.
bool MayBeInUse(pid_t pid, std::time_t changed) {
  if (::kill(pid, 0) != 0 && errno == ESRCH) return false;
  const double started = ProcessStartTime(pid);
  // The start time is known to the second (the boot time is rounded).
  return started < 0 || started <= static_cast<double>(changed) + 2;
}

}  // namespace

std::string IWDefaultCacheDir() {
  std::error_code ec;
  std::string dir = (fs::temp_directory_path(ec) / (std::string(kCachePrefix) + std::to_string(::getpid()))).string();
  return dir + "/";
}

int IWRemoveStaleCacheFolders(const std::string& tempDir) {
  std::vector<fs::path> stale;
  std::error_code ec;
  for (fs::directory_iterator it(tempDir, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t pid = CacheFolderPid(it->path().filename().string());
    if (pid == 0 || pid == ::getpid()) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (!MayBeInUse(pid, st.st_mtime)) stale.push_back(it->path());
  }
  int removed = 0;
  for (const fs::path& path : stale) {
    std::error_code rc;
    // remove_all removes the links it meets and never enters them.
    fs::remove_all(path, rc);
    if (!rc) ++removed;
  }
  return removed;
}

int IWRemoveEndedSessionFolders(const std::string& userCacheRoot,
                                const std::function<bool(const std::string&)>& isAlive) {
  std::vector<fs::path> ended;
  std::error_code ec;
  for (fs::directory_iterator it(userCacheRoot, ec), end; !ec && it != end; it.increment(ec))
    ended.push_back(it->path());
  // The live sessions are asked after the folders were listed: a session
  // started meanwhile has no folder in the list.
  int removed = 0;
  for (const fs::path& path : ended) {
    if (isAlive(path.filename().string())) continue;
    std::error_code rc;
    fs::remove_all(path, rc);
    if (!rc) ++removed;
  }
  return removed;
}

}  // namespace iw
