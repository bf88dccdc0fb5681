// The start-up script form several rich components share: a ready function
// whose lines each end with the debug line break and the indent of the
// function's end.
#pragma once

#include <string>

#include "core/framework/options/IWZQJQResponse.h"

namespace zq {

/// `AReady` (the ready call) with "function(){", the debug line break, each
/// of `ALines` followed by the debug line break and one level of indent,
/// then "});" and the debug line break (outside debug mode the lines run on
/// with nothing between them).
std::string ZQIndentedReadyScript(const std::string& AReady, const TIWZQJScript& ALines);

/// `AReady` (the ready call) with "function(){", the debug line break, each
/// of `ALines` followed by the debug line break, then "});" with no break
/// after it; "" without lines.
std::string ZQReadyFunctionScript(const std::string& AReady, const TIWZQJScript& ALines);

}  // namespace zq
