// The text of a value for JSON clients that read strictly (JSON.parse, a
// data URL's "application/json" answer): RFC 8259 JSON.
#pragma once

#include <string>

#include "core/json/IWZQJSSuperObject.h"

namespace zq {

/// The text of `AValue` as strict JSON: quoted names, and numbers in JSON's
/// own form, "2" and "0.05" where AsJSon writes the script form "2." and
/// "5.e-002" (which JavaScript reads in a script but JSON.parse refuses); a
/// double is the shortest text that reads back as the same double. `AEscape`
/// as in AsJSon; no value is "null".
std::string AsStrictJSon(const ISuperObject& AValue, bool AEscape = true);

}  // namespace zq
