// A fixed script that stores what the user just did goes in front of the
// developer's script and the server's call (the call posts the stored
// inputs at once); when such a handler must still end with a statement of
// its own ("return true;"), the option object's fixed-script hook answers
// both parts in one text.
#pragma once

#include <string>

namespace zq {

/// The fixed script of a hook that answers ABefore = true: `AFirst` goes in
/// front of the developer's script, `ALast` at the end of the handler, after
/// the developer's script and the server's call.
std::string ZQFixedFirstAndLast(const std::string& AFirst, const std::string& ALast);
/// Splits a hook's fixed script into the part in front and the part at the
/// end (empty for a plain fixed script).
void ZQSplitFixedFirstAndLast(const std::string& AFixed, std::string& AFirst, std::string& ALast);

}  // namespace zq
