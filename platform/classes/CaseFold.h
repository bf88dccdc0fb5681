// Case-insensitive comparison of UTF-8 text for the class library: names of
// components, classes and properties, and string lists that are not case
// sensitive. One documented fold, independent of the machine's locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

/// Simple (one-to-one) lower-case fold of a code point: ASCII, Latin-1,
/// Latin Extended-A, Greek and Cyrillic; other code points are unchanged.
char32_t FoldCodePoint(char32_t c);
/// The folded text (invalid UTF-8 bytes pass through unchanged).
std::string FoldCase(std::string_view s);
/// Compares folded texts code point by code point: <0, 0 or >0.
int CompareFolded(std::string_view a, std::string_view b);
/// Equal after folding.
bool SameFolded(std::string_view a, std::string_view b);
/// A hash of the folded text: texts that are SameFolded hash alike.
std::uint32_t FoldedHash(std::string_view s);
/// Ordinal byte comparison: <0, 0 or >0.
int CompareOrdinal(std::string_view a, std::string_view b);

}  // namespace rtl
