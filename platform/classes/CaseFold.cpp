#include "platform/classes/CaseFold.h"
#include "platform/rtl/Unicode.h"

namespace rtl {
namespace {

// Decodes one code point at `i`; an invalid byte decodes as itself (so that
// comparison never fails on bad input) and advances by one.
char32_t Next(std::string_view s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len <= 1 || i + len > s.size()) {
    ++i;
    return len == 1 ? c : 0xDC00 + c;  // a lone byte maps into the surrogate range
  }
  char32_t cp = c & (0xFF >> (len + 1));
  for (int k = 1; k < len; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xDC00 + c;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += len;
  return cp;
}

void Append(std::string& out, char32_t cp) {
  if (cp >= 0xDC80 && cp <= 0xDCFF) {  // a lone byte from Next
    out.push_back(static_cast<char>(cp - 0xDC00));
  } else {
    AppendUtf8(out, cp);
  }
}

}  // namespace

char32_t FoldCodePoint(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x130) return 'i';
    if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (c == 0x178) return 0xFF;
    bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (oddUpper) return (c % 2 == 1) ? c + 1 : c;
    return (c % 2 == 0) ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c == 0x3C2) return 0x3C3;  // final sigma folds with sigma
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
    return (c % 2 == 0) ? c + 1 : c;
  return c;
}

std::string FoldCase(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) Append(out, FoldCodePoint(Next(s, i)));
  return out;
}

int CompareFolded(std::string_view a, std::string_view b) {
  // ASCII runs (nearly every name) fold byte by byte; the first byte of a
  // multi-byte character hands the rest over to the decoding loop. The
  // bytes before it are whole characters in both texts, so both positions
  // are character starts.
  std::size_t i = 0;
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (; i < n; ++i) {
    const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if ((x | y) & 0x80) break;
    if (x == y) continue;
    const unsigned char fx = (x >= 'A' && x <= 'Z') ? x + 32 : x, fy = (y >= 'A' && y <= 'Z') ? y + 32 : y;
    if (fx != fy) return fx < fy ? -1 : 1;
  }
  std::size_t j = i;
  while (i < a.size() && j < b.size()) {
    char32_t x = FoldCodePoint(Next(a, i));
    char32_t y = FoldCodePoint(Next(b, j));
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool SameFolded(std::string_view a, std::string_view b) {
  if (a.size() == b.size() && a == b) return true;
  return CompareFolded(a, b) == 0;
}

std::uint32_t FoldedHash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  auto mix = [&h](char32_t cp) {
    for (int k = 0; k < 3; ++k) {
      h ^= static_cast<std::uint32_t>(cp >> (8 * k)) & 0xFFu;
      h *= 16777619u;
    }
  };
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      mix((c >= 'A' && c <= 'Z') ? c + 32u : c);
      ++i;
    } else {
      mix(FoldCodePoint(Next(s, i)));
    }
  }
  return h;
}

int CompareOrdinal(std::string_view a, std::string_view b) {
  int r = a.compare(b);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

}  // namespace rtl
