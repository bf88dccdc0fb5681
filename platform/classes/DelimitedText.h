// Reading a delimited text into its items, the one reader behind
// TStrings::SetDelimitedText and SetCommaText: an empty text gives no items,
// a trailing delimiter an empty last item, a quoted part keeps delimiters and
// doubled quotes, and unless the delimiter is strict every byte up to the
// blank separates too. The text ends at its first NUL, as a NUL-terminated
// string does; every step moves past at least one byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/StringList.h"

namespace rtl {

/// The items SetDelimitedText would read from `text` with the delimiter,
/// quote and strictness of `format`, at most `maxItems` of them: the reading
/// stops there and the rest of the text is not looked at.
std::vector<std::string> DelimitedItems(const TStrings& format, std::string_view text,
                                        std::size_t maxItems = SIZE_MAX);

}  // namespace rtl
