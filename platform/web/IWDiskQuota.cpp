/*
 * Keeps count, in process memory, of the bytes and files each session has written, and refuses
 * what would pass the controller's limits. A write reserves its growth first, then goes to disk,
 * and gives the reservation back if the disk work throws; the file count is wrapped around the
 * same steps. The counts share one lock, which is not held while a file is written. When a session
 * ends, its remaining bytes leave the total as well.
 */
#include "platform/web/IWDiskQuota.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "platform/web/IWApplication.h"
#include "platform/web/IWSecureRandom.h"
#include "platform/web/IWServerControllerBase.h"

namespace iw {
namespace {

namespace fs = std::filesystem;

struct TQuotaState {
  // Guards the three counts below, which must change together: Total moves by the same amount as
  // the session's entry.
  std::mutex Lock;
  std::map<std::string, std::int64_t, std::less<>> BySession;  // by session id
  std::map<std::string, int, std::less<>> FilesBySession;      // by session id
  std::int64_t Total = 0;
};

TQuotaState& State() {
  static TQuotaState s;
  return s;
}

TIWApplication* SessionOrBound(TIWApplication* session) {
  return session ? session : gGetWebApplicationThreadVar();
}

// Rounds to the nearest whole MiB by adding half of one before dividing: 1,572,864 bytes gives "2
// MB", 1,500,000 gives "1 MB".
std::string MiB(std::int64_t bytes) {
  return std::to_string((bytes + 512 * 1024) / (1024 * 1024)) + " MB";
}

}  // namespace

void TIWDiskQuota::Reserve(TIWApplication* session, std::int64_t bytes) {
  if (bytes <= 0) return;
  session = SessionOrBound(session);
  if (!session) return;  // written for no visitor
  const std::int64_t sessionQuota = GServerController ? GServerController->GetSessionDiskQuota() : 0;
  const std::int64_t totalQuota = GServerController ? GServerController->GetTotalDiskQuota() : 0;
  TQuotaState& s = State();
  // The check and the addition stay under one lock, or two threads could both pass on the same
  // remaining space.
  std::lock_guard lock(s.Lock);
  std::int64_t& used = s.BySession[session->GetID()];
  // A quota of 0 or less sets no limit. Filling it exactly is allowed: with 90 of 100 used, 10
  // more pass and 11 throw.
  if (sessionQuota > 0 && used + bytes > sessionQuota)
    throw EIWDiskQuota("The session's disk quota of " + MiB(sessionQuota) + " is used up: nothing was written");
  if (totalQuota > 0 && s.Total + bytes > totalQuota)
    throw EIWDiskQuota("The server's disk quota of " + MiB(totalQuota) + " is used up: nothing was written");
  used += bytes;
  s.Total += bytes;
}

void TIWDiskQuota::Release(TIWApplication* session, std::int64_t bytes) {
  if (bytes <= 0) return;
  session = SessionOrBound(session);
  if (!session) return;
  TQuotaState& s = State();
  std::lock_guard lock(s.Lock);
  auto it = s.BySession.find(session->GetID());
  if (it == s.BySession.end()) return;
  // Gives back no more than the session holds, so that one session can't lower the total by
  // another's bytes: holding 100, a release of 150 takes 100 from both counts.
  bytes = std::min(bytes, it->second);
  it->second -= bytes;
  s.Total = std::max<std::int64_t>(0, s.Total - bytes);
}

void TIWDiskQuota::WriteFile(TIWApplication* session, const std::string& path, std::string_view data) {
  session = SessionOrBound(session);
  std::error_code ec;
  const std::uintmax_t oldSize = fs::is_regular_file(path, ec) ? fs::file_size(path, ec) : 0;
  const std::int64_t before = ec ? 0 : static_cast<std::int64_t>(oldSize);
  const std::int64_t growth = static_cast<std::int64_t>(data.size()) - before;
  // Stands outside the try: a refused reservation counted nothing, so there is nothing to give
  // back. A file that shrinks or keeps its size passes a growth of 0 or less, which Reserve
  // ignores.
  Reserve(session, growth);
  try {
    WriteFileAtomically(path, data);
  } catch (...) {
    Release(session, growth);
    throw;
  }
  // Space from a shrinking file is returned only after the write succeeded, since a failed one
  // leaves the old, larger file in place.
  if (growth < 0) Release(session, -growth);
}

void TIWDiskQuota::WriteCountedFile(TIWApplication* session, const std::string& path, std::string_view data) {
  session = SessionOrBound(session);
  struct stat st {};
  // lstat does not follow links, so a symbolic link counts as an existing file even if its target
  // is gone.
  const int newFiles = ::lstat(path.c_str(), &st) == 0 ? 0 : 1;
  ReserveFiles(session, newFiles);
  try {
    WriteFile(session, path, data);
  } catch (...) {
    ReleaseFiles(session, newFiles);
    throw;
  }
}

void TIWDiskQuota::ReserveFiles(TIWApplication* session, int count) {
  if (count <= 0) return;
  session = SessionOrBound(session);
  if (!session) return;
  const int quota = GServerController ? GServerController->GetSessionFileQuota() : 0;
  TQuotaState& s = State();
  std::lock_guard lock(s.Lock);
  int& used = s.FilesBySession[session->GetID()];
  if (quota > 0 && used + count > quota)
    throw EIWDiskQuota("The session's quota of " + std::to_string(quota) + " files is used up: nothing was written");
  used += count;
}

void TIWDiskQuota::ReleaseFiles(TIWApplication* session, int count) {
  if (count <= 0) return;
  session = SessionOrBound(session);
  if (!session) return;
  TQuotaState& s = State();
  std::lock_guard lock(s.Lock);
  auto it = s.FilesBySession.find(session->GetID());
  if (it == s.FilesBySession.end()) return;
  it->second = std::max(0, it->second - count);
}

int TIWDiskQuota::SessionFiles(const TIWApplication& session) {
  TQuotaState& s = State();
  std::lock_guard lock(s.Lock);
  auto it = s.FilesBySession.find(session.GetID());
  return it == s.FilesBySession.end() ? 0 : it->second;
}

std::int64_t TIWDiskQuota::SessionUsed(const TIWApplication& session) {
  TQuotaState& s = State();
  std::lock_guard lock(s.Lock);
  auto it = s.BySession.find(session.GetID());
  return it == s.BySession.end() ? 0 : it->second;
}

std::int64_t TIWDiskQuota::TotalUsed() {
  TQuotaState& s = State();
  std::lock_guard lock(s.Lock);
  return s.Total;
}

void TIWDiskQuota::SessionEnded(const TIWApplication& session) {
  TQuotaState& s = State();
  std::lock_guard lock(s.Lock);
  s.FilesBySession.erase(session.GetID());
  auto it = s.BySession.find(session.GetID());
  if (it == s.BySession.end()) return;
  s.Total = std::max<std::int64_t>(0, s.Total - it->second);
  s.BySession.erase(it);
}

void WriteFileAtomically(const std::string& path, std::string_view data) {
  // The random suffix keeps two writers of one path off each other's temporary file, and staying
  // in the same folder keeps the rename within one file system.
  const std::string temp = path + ".part" + detail::SecureRandomHex(8);
  auto fail = [&](const std::string& what) {
    std::error_code ec;
    fs::remove(temp, ec);
    throw rtl::EInOutError(what + " \"" + path + "\"");
  };
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw rtl::EInOutError("Cannot create file \"" + path + "\"");
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Buffered data may fail only when it is flushed, for example on a full disk, so the stream is
    // tested after this.
    out.flush();
    if (!out) {
      out.close();
      fail("Cannot write file");
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) fail("Cannot write file");
}

}  // namespace iw
