// String routines of the SysUtils unit.
#include <algorithm>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

namespace rtl {

namespace {

// Only a to z change, whatever the locale; bytes of multi-byte UTF-8 sequences lie outside that
// range and pass through untouched.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Decodes one code point at a time and appends its mapped form. The result may differ from s in
// byte length, so the reserve is only a first estimate. The loop ends only because Utf8Next moves
// pos forward, also over malformed input.
template <class Map>
std::string MapCodePoints(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  while (pos < s.size()) {
    std::size_t start = pos;
    bool ok = true;
    char32_t cp = Utf8Next(s, pos, &ok);
    if (ok) AppendUtf8(out, map(cp));
    else out.append(s.substr(start, pos - start));  // keep what is not UTF-8 as it is
  }
  return out;
}

// string_view::compare promises only the sign of its result, so CompareStr narrows it to -1, 0 or
// 1 here.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

void Abort() { throw EAbort("Operation aborted"); }

// Strips spaces and all control characters, not just blanks. The cast to unsigned char matters:
// where char is signed, bytes from 0x80 up would be negative and UTF-8 text would be trimmed away.
std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

std::string TrimLeft(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(0, e));
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

std::string AnsiUpperCase(std::string_view s) { return MapCodePoints(s, UnicodeUpper); }
std::string AnsiLowerCase(std::string_view s) { return MapCodePoints(s, UnicodeLower); }

int CompareStr(std::string_view a, std::string_view b) { return Sign(a.compare(b)); }

// Folding to upper case decides where punctuation sorts: '_' (95) comes after 'B' (66), so "a_" is
// greater than "aB". When one text is a prefix of the other, the shorter sorts first.
int CompareText(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(AsciiUpper(a[i]));
    auto y = static_cast<unsigned char>(AsciiUpper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameStr(std::string_view a, std::string_view b) { return a == b; }

// ASCII folding keeps the length, so unequal sizes settle the answer early. AnsiSameText has no
// such shortcut, as case variants may take different numbers of bytes.
bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

// Each text has its own index because equal code points after folding may differ in encoded
// length.
int AnsiCompareText(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    char32_t x = UnicodeUpper(Utf8Next(a, i));
    char32_t y = UnicodeUpper(Utf8Next(b, j));
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

int AnsiCompareStr(std::string_view a, std::string_view b) { return CompareStr(a, b); }

bool AnsiSameText(std::string_view a, std::string_view b) { return AnsiCompareText(a, b) == 0; }

std::size_t Pos(std::string_view sub, std::string_view s, std::size_t offset) {
  // Without this test, find would report an empty sub as a match at offset.
  if (sub.empty() || offset > s.size()) return NotFound;
  return s.find(sub, offset);
}

std::size_t PosEx(std::string_view sub, std::string_view s, std::size_t offset) { return Pos(sub, s, offset); }

namespace {

// Length in bytes of the match of `pattern` at `at`, compared code point by
// code point after upper-casing; 0 when it does not match there.
std::size_t MatchIgnoreCase(std::string_view s, std::size_t at, std::string_view pattern) {
  std::size_t i = at, j = 0;
  while (j < pattern.size()) {
    if (i >= s.size()) return 0;
    if (UnicodeUpper(Utf8Next(s, i)) != UnicodeUpper(Utf8Next(pattern, j))) return 0;
  }
  return i - at;
}

}  // namespace

// Scans s once from left to right and never rescans inserted text: replacing all "aa" in "aaa" by
// "b" gives "ba". An empty pattern returns s unchanged.
std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          TReplaceFlags flags) {
  if (oldPattern.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  bool replaced = false;
  while (pos < s.size()) {
    if (!(replaced && !(flags & rfReplaceAll))) {
      std::size_t len = 0;
      // The matched length is counted in s, and can differ from oldPattern.size() when the case
      // variants are encoded in different lengths.
      if (flags & rfIgnoreCase) len = MatchIgnoreCase(s, pos, oldPattern);
      else if (s.substr(pos, oldPattern.size()) == oldPattern) len = oldPattern.size();
      if (len > 0) {
        out.append(newPattern);
        pos += len;
        replaced = true;
        continue;
      }
    } else {
      // The single allowed replacement is done, so the rest is copied in one piece.
      out.append(s.substr(pos));
      break;
    }
    // Advance by whole code points so a match never starts inside one.
    std::size_t next = pos;
    Utf8Next(s, next);
    out.append(s.substr(pos, next - pos));
    pos = next;
  }
  return out;
}

std::string QuotedStr(std::string_view s) { return AnsiQuotedStr(s, '\''); }

// Quotes inside the text are doubled, so it's becomes 'it''s' with a single quote as the
// delimiter.
std::string AnsiQuotedStr(std::string_view s, char quote) {
  std::string out;
  out.reserve(s.size() + 2);
  out.push_back(quote);
  for (char c : s) {
    out.push_back(c);
    if (c == quote) out.push_back(quote);
  }
  out.push_back(quote);
  return out;
}

// Reverses AnsiQuotedStr. Text that does not start with the quote, or is never closed, comes back
// whole: in 'a'' the last two quotes form a pair, leaving no closing one.
std::string AnsiDequotedStr(std::string_view s, char quote) {
  if (s.empty() || s[0] != quote) return std::string(s);
  std::string out;
  std::size_t i = 1;
  while (i < s.size()) {
    if (s[i] == quote) {
      if (i + 1 < s.size() && s[i + 1] == quote) {
        out.push_back(quote);
        i += 2;
        continue;
      }
      return out;  // the closing quote; anything after it is dropped
    }
    out.push_back(s[i++]);
  }
  return std::string(s);  // no closing quote: not a quoted text
}

std::string StringOfChar(char c, std::size_t count) { return std::string(count, c); }

// Here count means code points, so the result holds count times the encoded length in bytes.
std::string StringOfChar(char32_t c, std::size_t count) {
  std::string one = CodePointToUtf8(c), out;
  out.reserve(one.size() * count);
  for (std::size_t i = 0; i < count; ++i) out += one;
  return out;
}

// The index is zero-based, and one past the end gives false. Single bytes are compared, so
// delimiters should be ASCII.
bool IsDelimiter(std::string_view delimiters, std::string_view s, std::size_t index) {
  return index < s.size() && delimiters.find(s[index]) != std::string_view::npos;
}

std::string AdjustLineBreaks(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '\r') {
      out += "\r\n";
      // Consumes the line feed of an existing pair, which would otherwise yield a second break.
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace rtl
