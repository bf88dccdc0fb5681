// The cache folders a server leaves on disk, and their clean-up. Each server
// process keeps its files in its own cache folder (by default
// "<temp>/iwcache-<pid>/", removed when its controller ends); each session in
// "userimgcache/<session id>/" below it (removed when the session ends). A
// process that is killed, or a session whose folder outlived it, leaves them
// behind: a server removes such leftovers when it starts and, for sessions,
// on its sweeping timer.
#pragma once

#include <functional>
#include <string>

namespace iw {

/// "<temp folder>/iwcache-<pid of this process>/".
std::string IWDefaultCacheDir();

/// Removes from `tempDir` the cache folders ("iwcache-" and a pid) of server
/// processes that are gone: only real folders (a link is neither followed nor
/// removed) owned by this process's user, never this process's own; the pid
/// must be of no running process, or of one that started after the folder
/// last changed (the pid was used again). Answers how many were removed.
int IWRemoveStaleCacheFolders(const std::string& tempDir);

/// Removes the folders below `userCacheRoot` (a cache folder's
/// "userimgcache/") whose session `isAlive` does not know (by session id):
/// what a session left after it ended. Links are removed, never followed.
/// Answers how many were removed.
int IWRemoveEndedSessionFolders(const std::string& userCacheRoot,
                                const std::function<bool(const std::string&)>& isAlive);

}  // namespace iw
