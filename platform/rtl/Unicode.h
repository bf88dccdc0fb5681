// UTF-8, UTF-16 and Windows-1252 text: conversions, code point access and
// counting in UTF-16 units (the units a browser's JavaScript counts in).
// All positions and counts here are 0-based.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rtl {

/// U+FFFD, which stands in for every byte sequence that is not UTF-8.
inline constexpr char32_t ReplacementChar = 0xFFFD;

/// Reads the code point at byte offset `pos` and advances `pos` past it. A
/// byte that does not start a valid sequence (overlong forms, surrogates and
/// values above U+10FFFF included) gives `ReplacementChar` and advances by one
/// byte; `valid` tells which case it was.
char32_t Utf8Next(std::string_view s, std::size_t& pos, bool* valid = nullptr);
/// Appends the code point as UTF-8 (surrogates and values above U+10FFFF
/// become U+FFFD).
void AppendUtf8(std::string& out, char32_t cp);

/// Reads one character at p (p < e) the lenient way the JSON unit and the
/// script escaper read text: a well-formed UTF-8 sequence (surrogate code
/// points included, as the generalised form keeps them) gives its code point;
/// any other byte gives itself, read as Latin-1. Answers the next position.
inline const unsigned char* Utf8NextLenient(const unsigned char* p, const unsigned char* e, char32_t& cp) {
  unsigned b = *p;
  if (b < 0x80) {
    cp = b;
    return p + 1;
  }
  auto cont = [&](int i) { return p + i < e && (p[i] & 0xC0) == 0x80; };
  if (b >= 0xC2 && b <= 0xDF && cont(1)) {
    cp = ((b & 0x1F) << 6) | (p[1] & 0x3F);
    return p + 2;
  }
  if (b >= 0xE0 && b <= 0xEF && cont(1) && cont(2)) {
    char32_t c = ((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    if (c >= 0x800) {
      cp = c;
      return p + 3;
    }
  }
  if (b >= 0xF0 && b <= 0xF4 && cont(1) && cont(2) && cont(3)) {
    char32_t c = ((b & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    if (c >= 0x10000 && c <= 0x10FFFF) {
      cp = c;
      return p + 4;
    }
  }
  cp = b;
  return p + 1;
}

std::string CodePointToUtf8(char32_t cp);
/// True when the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view s);
/// The text with each invalid byte replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view s);

/// UTF-8 to UTF-16; invalid bytes become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view s);
/// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view s);
/// Number of UTF-16 units of the text (invalid bytes count one unit each).
std::size_t Utf16Length(std::string_view s);
/// Number of code points of the text (invalid bytes count one each).
std::size_t CodePointCount(std::string_view s);
/// `count` UTF-16 units from unit `start` on, as UTF-8. A surrogate pair cut
/// in two gives U+FFFD for the half that is kept.
std::string Utf16Copy(std::string_view s, std::size_t start, std::size_t count);

/// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined
/// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same number,
/// as Windows converts them.
std::string Win1252ToUtf8(std::string_view s);
/// UTF-8 to Windows-1252. A character the code page cannot hold, and an
/// invalid byte, becomes `replacement` ("?" by default).
std::string Utf8ToWin1252(std::string_view s, char replacement = '?');
/// The code point of one Windows-1252 byte.
char32_t Win1252ToCodePoint(unsigned char b);

/// Simple (one-to-one) case mapping of the Latin, Greek, Cyrillic, Armenian
/// and full-width letters; other code points map to themselves.
char32_t UnicodeUpper(char32_t c);
char32_t UnicodeLower(char32_t c);

}  // namespace rtl
