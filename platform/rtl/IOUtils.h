// The IOUtils unit: whole-file reads and writes, and joining an outside path
// onto a server-chosen folder without leaving it.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/SysUtils.h"

namespace rtl {

/// Joins `relative` onto `root` and proves the result stays inside `root`:
/// refuses an absolute `relative`, any ".." component (also written with
/// "\"), NUL bytes, and a path whose existing part leads out of the root
/// through a symbolic link. On success `out` is the joined path under the
/// root's resolved form.
bool TryJoinPathInside(std::string_view root, std::string_view relative, std::string& out);
/// As `TryJoinPathInside`; raises `EInOutError` "The path "<relative>" leaves
/// its folder" when refused.
std::string JoinPathInside(std::string_view root, std::string_view relative);
/// True when `path` (resolved through symbolic links) is `root` or lies
/// below it.
bool IsPathInside(std::string_view root, std::string_view path);

/// Whole-file helpers; failures raise the file stream's errors.
std::string ReadAllText(const std::string& fileName);
TBytes ReadAllBytes(const std::string& fileName);
void WriteAllText(const std::string& fileName, std::string_view text);
void WriteAllBytes(const std::string& fileName, const TBytes& bytes);

}  // namespace rtl
