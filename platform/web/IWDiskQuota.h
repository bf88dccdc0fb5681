// Disk quotas for what the server writes on a visitor's behalf: files in a
// session's cache folder, saved pictures, uploads. Each session may hold up
// to the controller's SessionDiskQuota bytes and all sessions together up to
// its TotalDiskQuota; a write beyond either is refused with EIWDiskQuota and
// leaves nothing behind (the file it would have replaced stays as it was).
// A session's bytes count until the session ends (its folder goes with it).
//
// THE call for code that writes a file for a visitor:
//
//     iw::TIWDiskQuota::WriteFile(session, path, bytes);   // counted, atomic
//
// Code that streams a large file (an upload) reserves first and writes after:
//
//     iw::TIWDiskQuota::Reserve(session, size);           // throws over quota
//     ... write; on failure: iw::TIWDiskQuota::Release(session, size) ...
//
// Code that creates new files for a visitor (uploads, saved queries) counts
// them too: a session may create up to the controller's SessionFileQuota
// files.
//
//     iw::TIWDiskQuota::WriteCountedFile(session, path, bytes);  // bytes and a new file
//     iw::TIWDiskQuota::ReserveFiles(session, 1);         // throws over quota
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/Exceptions.h"
#include "platform/web/IWUserMessage.h"

namespace iw {

class TIWApplication;

/// A write refused because a disk quota is used up (the visitor is told).
RTL_DECLARE_EXCEPTION(EIWDiskQuota, EIWUserMessage);

class TIWDiskQuota {
 public:
  /// Counts `bytes` more for the session (null: the session bound to the
  /// calling thread; with none nothing counts: no visitor asked for the
  /// write). Throws EIWDiskQuota,
  /// counting nothing, when the session's or the total quota would be
  /// exceeded.
  static void Reserve(TIWApplication* session, std::int64_t bytes);
  /// Counts `bytes` less (a reservation not used, a file deleted).
  static void Release(TIWApplication* session, std::int64_t bytes);
  /// Writes `data` to `path` for the session: the growth of the file counts
  /// against the quotas before anything is written; the data goes to a file
  /// beside it that is renamed into place, so that a refused or failed write
  /// leaves no partial file and the old one unchanged. Throws EIWDiskQuota or
  /// rtl::EInOutError.
  static void WriteFile(TIWApplication* session, const std::string& path, std::string_view data);
  /// WriteFile, and a file that did not exist counts against the session's
  /// file quota too (ReserveFiles): for code that creates files under names
  /// a visitor chooses or repeats. Throws EIWDiskQuota or rtl::EInOutError,
  /// counting nothing.
  static void WriteCountedFile(TIWApplication* session, const std::string& path, std::string_view data);
  /// Counts `count` new files more for the session (null: the session bound
  /// to the calling thread; with none nothing counts). Throws EIWDiskQuota,
  /// counting nothing, when the session's file quota would be exceeded.
  static void ReserveFiles(TIWApplication* session, int count);
  /// Counts `count` files less (a reservation not used, a file deleted).
  static void ReleaseFiles(TIWApplication* session, int count);
  /// Bytes a session holds now.
  static std::int64_t SessionUsed(const TIWApplication& session);
  /// Files a session's uploads created so far.
  static int SessionFiles(const TIWApplication& session);
  /// Bytes all sessions hold now.
  static std::int64_t TotalUsed();
  /// Forgets a session's bytes and files (it ended and its folder was deleted).
  static void SessionEnded(const TIWApplication& session);
};

/// Writes `data` to `path` through a file beside it renamed into place: a
/// reader never sees half a file, and a failed write leaves the old file.
/// Throws rtl::EInOutError.
void WriteFileAtomically(const std::string& path, std::string_view data);

}  // namespace iw
