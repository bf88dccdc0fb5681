// The shared tables of the mobile controls: each enumeration's strings by
// ordinal, the empty entries that keep a default from being written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mobile/pages/IWZQJQMConst.h"

namespace zqtest_mobile {
using namespace zq;

// Compares the string tables of the mobile controls with literal lists, so an entry that is moved,
// dropped or renamed shows up at its ordinal. Strings copies a table into a vector first: tables
// of different length are different types, and their elements are char pointers, which a plain
// comparison would match by address rather than by text.
template <std::size_t N>
std::vector<std::string> Strings(const std::array<const char*, N>& ATable) {
  return {ATable.begin(), ATable.end()};
}

TEST(MConstTest, TablesHoldTheStringsInOrdinalOrder) {
  const std::vector<std::string> icons = {"",      "arrow-l", "arrow-r", "arrow-u", "arrow-d", "delete", "plus",
                                          "minus", "check",   "gear",    "refresh", "forward", "back",   "grid",
                                          "star",  "alert",   "info",    "home",    "search",  "bars",   "edit"};
  EXPECT_EQ(ZQJQMIconSetArray(), icons);
  EXPECT_EQ(Strings(IWZQJQMIconSetStr), icons);
  EXPECT_EQ(Strings(IWZQJQMTransitionStr),
            (std::vector<std::string>{"", "none", "fade", "pop", "flip", "turn", "flow", "slidefade", "slide",
                                      "slideup", "slidedown"}));
  EXPECT_EQ(ZQJQMTransitionArray(), Strings(IWZQJQMTransitionStr));
  EXPECT_EQ(Strings(IWZQJQMIconPositionStr),
            (std::vector<std::string>{"left", "right", "top", "bottom", "notext"}));
  EXPECT_EQ(Strings(IWZQJQMDataTypeStr), (std::vector<std::string>{"", "horizontal", "vertical"}));
  EXPECT_EQ(Strings(IWZQJQMHeaderPropStyleStr), (std::vector<std::string>{"H1", "H2", "H3", "H4", "H5", "H6"}));
  EXPECT_EQ(Strings(IWZQJQMLinkingOptionsRelTypeStr),
            (std::vector<std::string>{"", "dialog", "external", "back", "popup", "close"}));
  // The enumerators sit where the tables index them.
  EXPECT_EQ(jqmisEdit, 20);
  // The leading empty string takes ordinal 0, so the ten named transitions run from 1 to 10.
  EXPECT_EQ(jqmtSlideDown, 10);
  EXPECT_EQ(jqmrtClose, 5);
  // This table has no empty entry: left is 0 and the fifth string, notext, is 4.
  EXPECT_EQ(jqmipNoText, 4);
}

}  // namespace zqtest_mobile
