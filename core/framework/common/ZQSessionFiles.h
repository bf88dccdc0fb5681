// Files the server writes into a session's cache folder on the visitor's
// behalf. ZQNewCacheFile (IWZQJQCommonRequest.h) counts each new file
// against the session's file quota; these write and remove such files with
// their bytes counted against the disk quotas (platform/web/IWDiskQuota.h).
#pragma once

#include <string>
#include <string_view>

namespace zq {

/// A new file of the current session's cache folder holding `data`, written
/// through the disk quotas; a refused or failed write leaves no file
/// (iw::EIWDiskQuota or rtl::EInOutError).
std::string ZQWriteCacheFile(const std::string& extension, const std::string& prefix, std::string_view data);
/// Removes a file of the current session's cache folder and counts its bytes
/// and the file no longer; a name outside that folder is left alone.
void ZQRemoveCacheFile(const std::string& fileName);

}  // namespace zq
