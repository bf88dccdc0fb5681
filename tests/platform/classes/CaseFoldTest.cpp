#include <gtest/gtest.h>

#include <string>

#include "platform/classes/CaseFold.h"

namespace {

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// The comparison folds byte by byte while both texts are ASCII and decodes
// characters from the first other byte on: the answers must be the ones the
// folded code points give, wherever the first non-ASCII character stands.
TEST(CaseFold, ComparisonAndHashAgreeAcrossAsciiAndOtherText) {
  const struct {
    const char* A;
    const char* B;
    int Order;
  } cases[] = {
      {"Button1", "BUTTON1", 0},
      {"Button1", "Button2", -1},
      {"Btn150", "Btn15", 1},
      {"", "", 0},
      {"a", "", 1},
      {"abcÄrger", "ABCärger", 0},
      {"ÄRGER", "ärger", 0},
      {"İx", "ix", 0},        // a two-byte capital folds to ASCII "i"
      {"xİ", "XI", 0},        // after an ASCII run as well
      {"Ωmega", "ωMEGA", 0},
      {"Straße", "STRASSE", 1},  // one-to-one folding: "ß" stays "ß", after "s"
      {"a\xff", "A\xff", 0},  // invalid bytes compare as themselves
      {"a\xff", "a\xfe", 1},
      {"Zeta", "alpha", 1},
      {"_x", "Ax", -1},  // "_" (0x5F) sorts before folded "a" (0x61)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.A) + " | " + c.B);
    EXPECT_EQ(Sign(rtl::CompareFolded(c.A, c.B)), c.Order);
    EXPECT_EQ(Sign(rtl::CompareFolded(c.B, c.A)), -c.Order);
    EXPECT_EQ(rtl::SameFolded(c.A, c.B), c.Order == 0);
    // Folded texts compare as the folded code points do.
    EXPECT_EQ(Sign(rtl::FoldCase(c.A).compare(rtl::FoldCase(c.B))) == 0, c.Order == 0);
    if (c.Order == 0) {
      EXPECT_EQ(rtl::FoldedHash(c.A), rtl::FoldedHash(c.B));
    }
  }
  EXPECT_NE(rtl::FoldedHash("Button1"), rtl::FoldedHash("Button2"));
}

}  // namespace
