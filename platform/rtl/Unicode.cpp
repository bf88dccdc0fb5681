// UTF-8/UTF-16/Windows-1252 conversions and simple case mapping, all by
// table and arithmetic: nothing here depends on the C library's locale.
#include "platform/rtl/Unicode.h"

namespace rtl {

// The lead byte settles the length, the loop gathers six bits from each continuation byte, and a
// last range check refuses values that the bit patterns alone would let through. The caller must
// make sure that pos < s.size(), because s[pos] is read unchecked; the loops below test this
// before they call.
char32_t Utf8Next(std::string_view s, std::size_t& pos, bool* valid) {
  // A failure consumes one byte whatever length the lead byte promised, so the next call looks at
  // the following bytes afresh. E2 82 followed by 'A' gives two U+FFFD and then 'A'; skipping
  // three bytes would swallow the letter.
  auto fail = [&]() {
    ++pos;
    if (valid) *valid = false;
    return ReplacementChar;
  };
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    ++pos;
    if (valid) *valid = true;
    return b0;
  }
  int len;
  char32_t cp;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
  else return fail();
  // Tested before the loop, so a sequence cut off by the end of the text is not read past that
  // end.
  if (pos + static_cast<std::size_t>(len) > s.size()) return fail();
  for (int i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
    if ((b & 0xC0) != 0x80) return fail();
    cp = (cp << 6) | (b & 0x3F);
  }
  // `min` is the smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is
  // refused as overlong. F4 90 80 80 decodes to 0x110000 and fails the upper limit.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return fail();
  pos += static_cast<std::size_t>(len);
  if (valid) *valid = true;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Comes before the length is chosen, so U+D800 is written as the three bytes of U+FFFD, EF BF
  // BD.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = ReplacementChar;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+20AC becomes E2 82 AC: the top four bits go into the lead byte, then six bits into each of
    // the next two.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string CodePointToUtf8(char32_t cp) {
  std::string s;
  AppendUtf8(s, cp);
  return s;
}

// Goes by the flag and not by the returned code point, since a U+FFFD properly encoded in the text
// is valid. The loop stops at the first invalid byte.
bool IsValidUtf8(std::string_view s) {
  std::size_t pos = 0;
  bool ok = true;
  while (pos < s.size() && ok) Utf8Next(s, pos, &ok);
  return ok;
}

std::string SanitizeUtf8(std::string_view s) {
  std::string out;
  // A first guess only: an invalid byte grows from one byte to the three of U+FFFD.
  out.reserve(s.size());
  std::size_t pos = 0;
  while (pos < s.size()) AppendUtf8(out, Utf8Next(s, pos));
  return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  // Enough for the whole result: one to three bytes give one unit, and four bytes give two.
  out.reserve(s.size());
  std::size_t pos = 0;
  while (pos < s.size()) {
    char32_t cp = Utf8Next(s, pos);
    if (cp >= 0x10000) {
      // The remaining 20 bits are split into two halves of ten. U+1F600 leaves 0xF600, which gives
      // 0xD83D and 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t u = s[i];
    // The test of i + 1 comes before the reads of s[i + 1]. A high surrogate without its partner
    // is consumed alone, so the unit after it is still converted in its own right.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD there
    }
  }
  return out;
}

std::size_t Utf16Length(std::string_view s) {
  std::size_t n = 0, pos = 0;
  while (pos < s.size()) n += Utf8Next(s, pos) >= 0x10000 ? 2 : 1;
  return n;
}

std::size_t CodePointCount(std::string_view s) {
  std::size_t n = 0, pos = 0;
  while (pos < s.size()) {
    Utf8Next(s, pos);
    ++n;
  }
  return n;
}

// Converts the whole text first, so the cost follows the length of `s` and not `count`. A start at
// or past the end gives an empty string, while a count that runs too far is cut to what is there.
std::string Utf16Copy(std::string_view s, std::size_t start, std::size_t count) {
  std::u16string u = Utf8ToUtf16(s);
  if (start >= u.size()) return {};
  return Utf16ToUtf8(std::u16string_view(u).substr(start, count));
}

namespace {

// Indexed by the byte minus 0x80 and searched the other way by Utf8ToWin1252, so the position of
// an entry is its meaning.
constexpr char16_t kWin1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t Win1252ToCodePoint(unsigned char b) {
  return (b >= 0x80 && b < 0xA0) ? kWin1252High[b - 0x80] : b;
}

std::string Win1252ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) AppendUtf8(out, Win1252ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToWin1252(std::string_view s, char replacement) {
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  while (pos < s.size()) {
    // The flag keeps an invalid byte apart from a real U+FFFD in the text, though both end as
    // `replacement`.
    bool ok = true;
    char32_t cp = Utf8Next(s, pos, &ok);
    if (!ok) {
      out.push_back(replacement);
    } else if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out.push_back(static_cast<char>(cp));
    } else {
      char found = replacement;
      // The index found gives the byte back: U+20AC sits at index 0 and becomes 0x80. Without a
      // match `found` keeps the replacement.
      for (int i = 0; i < 32; ++i)
        if (kWin1252High[i] == cp) found = static_cast<char>(0x80 + i);
      out.push_back(found);
    }
  }
  return out;
}

// Single exceptions stand before the ranges that contain them: 0x131 must be caught before the
// 0x100 to 0x137 rule, which would turn it into 0x130.
char32_t UnicodeUpper(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c == 0xB5) return 0x39C;
  if (c == 0x131) return 'I';
  if (c == 0x17F) return 'S';
  // Capitals are even here and small letters odd, so 0x101 gives 0x100. From 0x139 to 0x148 the
  // parity is reversed: 0x13A gives 0x139.
  if (c >= 0x100 && c <= 0x137) return (c & 1) ? c - 1 : c;
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c : c - 1;
  if (c >= 0x14A && c <= 0x177) return (c & 1) ? c - 1 : c;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c : c - 1;
  if (c >= 0x3B1 && c <= 0x3CB) {
    // Final sigma shares its capital with 0x3C3, so going up and down again gives 0x3C3 and not
    // 0x3C2.
    if (c == 0x3C2) return 0x3A3;
    return c - 32;
  }
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 37;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 63;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  if ((c >= 0x461 && c <= 0x481) || (c >= 0x48B && c <= 0x4BF) || (c >= 0x4D1 && c <= 0x52F))
    return (c & 1) ? c - 1 : c;
  if (c >= 0x4C2 && c <= 0x4CE) return (c & 1) ? c : c - 1;
  if (c == 0x4CF) return 0x4C0;
  if (c >= 0x561 && c <= 0x586) return c - 48;
  if ((c >= 0x1E01 && c <= 0x1E95) || (c >= 0x1EA1 && c <= 0x1EFF)) return (c & 1) ? c - 1 : c;
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;
  return c;
}

// Mirrors UnicodeUpper range by range, so a change to one range usually needs its twin changed
// too.
char32_t UnicodeLower(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x178) return 0xFF;
  // Must precede the parity rule below, which would turn 0x130 into 0x131.
  if (c == 0x130) return 'i';
  if (c >= 0x100 && c <= 0x137) return (c & 1) ? c : c + 1;
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return (c & 1) ? c : c + 1;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if ((c >= 0x460 && c <= 0x480) || (c >= 0x48A && c <= 0x4BE) || (c >= 0x4D0 && c <= 0x52E))
    return (c & 1) ? c : c + 1;
  if (c >= 0x4C1 && c <= 0x4CD) return (c & 1) ? c + 1 : c;
  if (c == 0x4C0) return 0x4CF;
  if (c >= 0x531 && c <= 0x556) return c + 48;
  if ((c >= 0x1E00 && c <= 0x1E94) || (c >= 0x1EA0 && c <= 0x1EFE)) return (c & 1) ? c : c + 1;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
  return c;
}

}  // namespace rtl
