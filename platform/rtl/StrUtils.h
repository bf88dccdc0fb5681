// The StrUtils unit: prefix, suffix and containment tests, replacing,
// splitting and slicing. Positions and counts are 0-based bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rtl {

bool StartsStr(std::string_view sub, std::string_view s);
/// ASCII case is ignored.
bool StartsText(std::string_view sub, std::string_view s);
bool EndsStr(std::string_view sub, std::string_view s);
bool EndsText(std::string_view sub, std::string_view s);
bool ContainsStr(std::string_view s, std::string_view sub);
/// Unicode-aware case-insensitive.
bool ContainsText(std::string_view s, std::string_view sub);
/// Every occurrence replaced; `ReplaceText` ignores case.
std::string ReplaceStr(std::string_view s, std::string_view from, std::string_view to);
std::string ReplaceText(std::string_view s, std::string_view from, std::string_view to);
std::string LeftStr(std::string_view s, std::size_t count);
std::string RightStr(std::string_view s, std::size_t count);
/// `count` bytes from 0-based `start`.
std::string MidStr(std::string_view s, std::size_t start, std::size_t count);
std::string DupeString(std::string_view s, std::size_t count);
std::string ReverseString(std::string_view s);
/// Splits at every character of `delimiters`; empty parts are kept.
std::vector<std::string> SplitString(std::string_view s, std::string_view delimiters);
/// Index of `s` in `values`, -1 when absent; `IndexText` ignores ASCII case.
int IndexStr(std::string_view s, const std::vector<std::string>& values);
int IndexText(std::string_view s, const std::vector<std::string>& values);

}  // namespace rtl
