/*
 * Supplies the texts that the shared mobile enumerations stand for, in tables indexed by ordinal.
 * Each table must keep the order of its enumeration in the header, since nothing checks the
 * pairing. The two functions copy a table into a value list for an option member.
 */
#include "mobile/pages/IWZQJQMConst.h"

namespace zq {

const std::array<const char*, 21> IWZQJQMIconSetStr = {
    "",     "arrow-l", "arrow-r", "arrow-u", "arrow-d", "delete", "plus", "minus", "check", "gear", "refresh",
    "forward", "back", "grid",  "star",   "alert", "info", "home", "search", "bars", "edit"};
const std::array<const char*, 5> IWZQJQMIconPositionStr = {"left", "right", "top", "bottom", "notext"};
const std::array<const char*, 3> IWZQJQMDataTypeStr = {"", "horizontal", "vertical"};
// Ordinal 0 (jqmtDefault) gives an empty string, while ordinal 1 (jqmtNone) gives the real value
// "none".
const std::array<const char*, 11> IWZQJQMTransitionStr = {"",      "none",  "fade",      "pop",   "flip",   "turn",
                                                          "flow",  "slidefade", "slide", "slideup", "slidedown"};
const std::array<const char*, 6> IWZQJQMHeaderPropStyleStr = {"H1", "H2", "H3", "H4", "H5", "H6"};
const std::array<const char*, 6> IWZQJQMLinkingOptionsRelTypeStr = {"", "dialog", "external", "back", "popup", "close"};

TZQStringArray ZQJQMIconSetArray() { return {IWZQJQMIconSetStr.begin(), IWZQJQMIconSetStr.end()}; }
TZQStringArray ZQJQMTransitionArray() { return {IWZQJQMTransitionStr.begin(), IWZQJQMTransitionStr.end()}; }

}  // namespace zq
