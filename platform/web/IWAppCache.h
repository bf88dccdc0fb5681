// The application file cache: files made for the browser at run time
// (converted pictures, exports) registered under an unguessable URL and
// deleted with their session, after their one download, or with the
// application.
#pragma once

#include <string>
#include <string_view>

namespace iw {

class TIWApplication;

/// How long a cached file lives. The numbering is the framework's: 0 is a
/// one-time file.
enum class TCacheType {
  ctOneTime = 0,  ///< served once, then deleted
  ctApp = 1,      ///< lives as long as the application
  ctSession = 2   ///< lives as long as its session, served to that session alone
};

/// The process-wide file cache. Files are served under
/// URLBase + "/$/cache/<token>/<name>", where the token is 128 random bits.
/// Only files inside the controller's cache folder are ever deleted by the
/// cache; a file registered from elsewhere is served but left in place.
class TIWAppCache {
 public:
  /// The path prefix (after the URL base) cached files are served under.
  static constexpr std::string_view CachePathPrefix = "/$/cache/";

  /// Creates a new, empty file with a unique name in the application cache
  /// folder and answers its full path. `ext` ("" = ".tmp") is its extension.
  /// Throws rtl::EInOutError when it cannot be created.
  static std::string NewTempFileName(std::string_view ext = "");
  /// Registers a file and answers the URL the browser fetches it with. An
  /// empty `contentType` is taken from the file's extension when served.
  /// `session` null means the calling thread's session (needed for
  /// ctSession; for the other kinds it only ties a one-time file's clean-up
  /// to the session). Throws rtl::EFOpenError when the file does not exist.
  static std::string AddFileToCache(TIWApplication* session, const std::string& fileName,
                                    const std::string& contentType, TCacheType cacheType);

  /// A registered file as the server serves it.
  struct TEntry {
    std::string FileName;
    std::string ContentType;
    TCacheType CacheType = TCacheType::ctApp;
    std::string SessionID;  ///< "" for files not tied to a session
  };
  /// Looks up a token for serving; a one-time entry is removed from the
  /// cache by the look-up (the caller deletes the file once read, with
  /// `DeleteCachedFile`). Answers false for an unknown token.
  static bool TakeForServing(std::string_view token, TEntry& entry);
  /// Deletes a file if it lies inside the cache folder.
  static void DeleteCachedFile(const std::string& fileName);
  /// Drops the entries of a session and deletes their files.
  static void ReleaseSession(const TIWApplication& session);
  /// Drops every entry and deletes their files (application shut-down).
  static void Clear();
  /// Number of registered files.
  static int Count();
};

}  // namespace iw
