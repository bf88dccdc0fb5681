/*
 * Stateless text helpers over string views: the tests and searches return a bool or index, while
 * slicing, replacing and splitting return newly built strings. Exact variants compare bytes, and
 * the case-ignoring ones lean on SysUtils for their folding.
 */
#include "platform/rtl/StrUtils.h"

#include <algorithm>

#include "platform/rtl/SysUtils.h"

namespace rtl {

// `substr` stops at the end of `s`, so a shorter `s` simply compares unequal.
bool StartsStr(std::string_view sub, std::string_view s) { return s.substr(0, sub.size()) == sub; }
bool StartsText(std::string_view sub, std::string_view s) {
  return s.size() >= sub.size() && SameText(s.substr(0, sub.size()), sub);
}
bool EndsStr(std::string_view sub, std::string_view s) {
  // The size test must come first: the unsigned subtraction would wrap for a longer `sub`, and
  // `substr` would throw.
  return s.size() >= sub.size() && s.substr(s.size() - sub.size()) == sub;
}
bool EndsText(std::string_view sub, std::string_view s) {
  return s.size() >= sub.size() && SameText(s.substr(s.size() - sub.size()), sub);
}
bool ContainsStr(std::string_view s, std::string_view sub) { return s.find(sub) != std::string_view::npos; }
bool ContainsText(std::string_view s, std::string_view sub) {
  return AnsiUpperCase(s).find(AnsiUpperCase(sub)) != std::string::npos;
}
std::string ReplaceStr(std::string_view s, std::string_view from, std::string_view to) {
  return StringReplace(s, from, to, rfReplaceAll);
}
std::string ReplaceText(std::string_view s, std::string_view from, std::string_view to) {
  return StringReplace(s, from, to, rfReplaceAll | rfIgnoreCase);
}
std::string LeftStr(std::string_view s, std::size_t count) { return std::string(s.substr(0, count)); }
std::string RightStr(std::string_view s, std::size_t count) {
  // "hello" with 3 starts at 2 and gives "llo"; a count of 5 or more gives the whole text.
  return std::string(s.substr(s.size() > count ? s.size() - count : 0));
}
std::string MidStr(std::string_view s, std::size_t start, std::size_t count) {
  // `substr` throws for a start past the end, hence the test; an overlong count is cut.
  return start >= s.size() ? std::string() : std::string(s.substr(start, count));
}
std::string DupeString(std::string_view s, std::size_t count) {
  std::string out;
  out.reserve(s.size() * count);
  for (std::size_t i = 0; i < count; ++i) out += s;
  return out;
}
std::string ReverseString(std::string_view s) { return std::string(s.rbegin(), s.rend()); }
// "a,;b" split at ",;" gives "a", "" and "b". An empty text gives one empty part.
std::vector<std::string> SplitString(std::string_view s, std::string_view delimiters) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = s.find_first_of(delimiters, start);
    if (end == std::string_view::npos) {
      parts.emplace_back(s.substr(start));
      return parts;
    }
    parts.emplace_back(s.substr(start, end - start));
    start = end + 1;
  }
}
int IndexStr(std::string_view s, const std::vector<std::string>& values) {
  // With duplicates the first match wins.
  auto it = std::find(values.begin(), values.end(), s);
  return it == values.end() ? -1 : static_cast<int>(it - values.begin());
}
int IndexText(std::string_view s, const std::vector<std::string>& values) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (SameText(values[i], s)) return static_cast<int>(i);
  return -1;
}

}  // namespace rtl
