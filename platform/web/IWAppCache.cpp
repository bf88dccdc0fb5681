/*
 * Keeps a process-wide table from random tokens to files and builds the URLs that carry those
 * tokens. NewTempFileName makes a file to fill, AddFileToCache lists it, and TakeForServing copies
 * the entry out when a request brings the token back. The table is read and written under one
 * mutex, which is held for the table work alone: ReleaseSession and Clear gather file names under
 * it and delete the files after letting it go. Deletion goes through DeleteCachedFile, which
 * leaves paths outside the controller's cache folder untouched.
 */
#include "platform/web/IWAppCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWSecureRandom.h"
#include "platform/web/IWServerControllerBase.h"

namespace iw {
namespace {

namespace fs = std::filesystem;

struct CacheState {
  std::mutex Lock;
  std::map<std::string, TIWAppCache::TEntry, std::less<>> Entries;
};

CacheState& State() {
  static CacheState state;
  return state;
}

// Both paths are resolved first, so that ".." parts and symbolic links do not hide where a file
// lies. With root /c, the file /c/a/x gives "a/x" and passes, while /d/x gives "../d/x" and fails.
// Without a controller, or when a path cannot be resolved, the answer is no.
bool InsideCacheDir(const std::string& fileName) {
  if (!GServerController) return false;
  std::error_code ec;
  fs::path root = fs::weakly_canonical(GServerController->GetCacheDir(), ec);
  if (ec) return false;
  fs::path file = fs::weakly_canonical(fileName, ec);
  if (ec) return false;
  auto rel = file.lexically_relative(root);
  return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
}

}  // namespace

std::string TIWAppCache::NewTempFileName(std::string_view ext) {
  if (!GServerController) throw rtl::EInOutError("No server controller");
  std::string dir = GServerController->GetAppCacheDir();
  std::string suffix = ext.empty() ? ".tmp" : std::string(ext);
  if (suffix.front() != '.') suffix.insert(suffix.begin(), '.');
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string name = dir + "iw" + detail::SecureRandomHex(8) + suffix;
    // O_EXCL makes the check and the creation one step, so a name already taken fails with EEXIST
    // and the loop draws another, up to 16 times.
    int fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST)
      throw rtl::EInOutError("Cannot create a file in \"" + dir + "\": " + std::strerror(errno));
  }
  throw rtl::EInOutError("Cannot create a unique file in \"" + dir + "\"");
}

std::string TIWAppCache::AddFileToCache(TIWApplication* session, const std::string& fileName,
                                        const std::string& contentType, TCacheType cacheType) {
  std::error_code ec;
  if (!fs::is_regular_file(fileName, ec))
    throw rtl::EFOpenError("Cannot open file \"" + fileName + "\"");
  if (!session) session = gGetWebApplicationThreadVar();
  if (cacheType == TCacheType::ctSession && !session)
    throw rtl::EInvalidOperation("A session file needs a session");
  TEntry entry;
  entry.FileName = fileName;
  entry.ContentType = contentType;
  entry.CacheType = cacheType;
  // A ctApp entry keeps an empty SessionID even when a session is at hand, so ReleaseSession
  // passes it over.
  if (session && cacheType != TCacheType::ctApp) entry.SessionID = session->GetID();
  std::string token = detail::SecureRandomHex(16);
  {
    CacheState& s = State();
    std::lock_guard lock(s.Lock);
    s.Entries.emplace(token, std::move(entry));
  }
  std::string base = GServerController ? GServerController->GetURLBase() : std::string();
  return base + std::string(CachePathPrefix) + token + "/" +
         HTTPEncode(fs::path(fileName).filename().string());
}

bool TIWAppCache::TakeForServing(std::string_view token, TEntry& entry) {
  CacheState& s = State();
  std::lock_guard lock(s.Lock);
  auto it = s.Entries.find(token);
  if (it == s.Entries.end()) return false;
  entry = it->second;
  // Erased under the same lock as the look-up, so two requests with one token cannot both get a
  // one-time entry.
  if (entry.CacheType == TCacheType::ctOneTime) s.Entries.erase(it);
  return true;
}

void TIWAppCache::DeleteCachedFile(const std::string& fileName) {
  if (!InsideCacheDir(fileName)) return;
  std::error_code ec;
  fs::remove(fileName, ec);
}

void TIWAppCache::ReleaseSession(const TIWApplication& session) {
  std::vector<std::string> files;
  {
    CacheState& s = State();
    std::lock_guard lock(s.Lock);
    for (auto it = s.Entries.begin(); it != s.Entries.end();) {
      if (it->second.SessionID == session.GetID()) {
        files.push_back(it->second.FileName);
        it = s.Entries.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (const auto& f : files) DeleteCachedFile(f);
}

void TIWAppCache::Clear() {
  std::vector<std::string> files;
  {
    CacheState& s = State();
    std::lock_guard lock(s.Lock);
    for (auto& [token, entry] : s.Entries) files.push_back(entry.FileName);
    s.Entries.clear();
  }
  for (const auto& f : files) DeleteCachedFile(f);
}

int TIWAppCache::Count() {
  CacheState& s = State();
  std::lock_guard lock(s.Lock);
  return static_cast<int>(s.Entries.size());
}

}  // namespace iw
