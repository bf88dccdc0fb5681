// Text helpers the source scans of the guard program share.
#pragma once

#include <string>

namespace zqguard {

/// The text without the blanks, tabs and line ends around it.
inline std::string Trim(const std::string& AText) {
  const auto b = AText.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = AText.find_last_not_of(" \t\r\n");
  return AText.substr(b, e - b + 1);
}

}  // namespace zqguard
