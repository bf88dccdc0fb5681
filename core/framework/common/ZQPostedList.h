// The reader of every list the server splits from a request.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/StringList.h"

namespace zq {

/// The values of a list a visitor posted, split by the delimiter, quote and
/// strictness of `AFormat` (a NUL ends the text), bounded by the server's
/// MaxPostedListBytes (checked before the split) and MaxPostedListItems (the
/// split stops one value past it): a longer list raises EIWZQJQuery. Without
/// a server the default bounds hold.
std::vector<std::string> ZQSplitPostedList(std::string_view AText, const rtl::TStrings& AFormat);

}  // namespace zq
