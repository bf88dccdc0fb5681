// The table of MIME types by file extension that static files, cached files
// and SendFile are served with.
#pragma once

#include <string>
#include <string_view>

namespace iw {

/// The MIME type of HTML pages.
inline constexpr const char* MIME_HTML = "text/html";

/// Process-wide table of file extensions and their MIME types. It starts with
/// the types the browser needs for a web application (pages, scripts, style
/// sheets, images, fonts, media); units add their own at start-up. Extensions
/// are compared without regard to case, with or without their leading ".".
/// All operations are thread-safe.
class TIWMimeTypes {
 public:
  /// Registers `mimeType` for `ext`. An existing entry is replaced when
  /// `replace` is true and kept otherwise.
  static void RegisterType(std::string_view ext, std::string_view mimeType, bool replace = true);
  /// Removes the entry of `ext`; nothing happens when there is none.
  static void UnregisterType(std::string_view ext);
  /// The type of the extension, or "" when it is not in the table.
  static std::string GetAsString(std::string_view ext);
  /// The type of a file by the extension of its name; `fallback` when the
  /// name has no known extension.
  static std::string ForFileName(std::string_view fileName,
                                 std::string_view fallback = "application/octet-stream");
  /// Whether the extension is in the table.
  static bool IsRegistered(std::string_view ext);
};

}  // namespace iw
