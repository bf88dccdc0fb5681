/*
 * Compares the results of formatting and string routines with literal texts. Cases mostly sit in
 * tables whose rows pair an input with the wanted result, and one loop walks the rows; single
 * checks cover what does not fit a table. Format settings are passed explicitly, so the expected
 * separators come from the test itself. Non-ASCII text is written as UTF-8 bytes in hex escapes,
 * which keeps the expectations independent of the source encoding.
 */
#include <gtest/gtest.h>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "tests/platform/rtl/TestTables.h"

using namespace rtl;

namespace {

// The Format calls run while the table is being built, before the first comparison. An exception
// from one row therefore ends the test with no row compared.
RTL_TABLE_TEST(Format, SpecifiersIndexesAndWidths) {
  const TFormatSettings fs = TFormatSettings::Invariant();
  // Inside a Variant a number is accepted by %s and gives "2.5", while a bare integer under %s
  // raises in the next test.
  Variant var(2.5);
  // Argument indexes count from zero and move the cursor: "%1:s %s" takes argument 1 and then 2,
  // giving "b c" and leaving "a" unused. A * takes its width from the argument before the value,
  // so {6, 12} prints 12 in six columns. For %x the precision is a minimum, so 300 under "%.2x"
  // stays "12C", and the argument's type sets the length of a negative: 8 digits for int, 16 for
  // long long.
  struct Row {
    std::string got;
    const char* want;
  } rows[] = {
      {Format("%s-%d", {"a", 5}, fs), "a-5"},
      {Format("%%d %d%%", {7}, fs), "%d 7%"},
      {Format("%5d|%-5d|", {42, 42}, fs), "   42|42   |"},
      {Format("%.4d", {-7}, fs), "-0007"},
      {Format("%*d", {6, 12}, fs), "    12"},
      {Format("%-*d|", {4, 1}, fs), "1   |"},
      {Format("%1:s %0:s", {"world", "hello"}, fs), "hello world"},
      {Format("%0:s %s %s", {"a", "b", "c"}, fs), "a b c"},  // after an index the next argument follows it
      {Format("%1:s %s", {"a", "b", "c"}, fs), "b c"},
      {Format("%0:s%0:s", {"ab"}, fs), "abab"},
      {Format("%x", {255}, fs), "FF"},
      {Format("%X", {255}, fs), "FF"},
      {Format("%.8x", {0xABC}, fs), "00000ABC"},
      {Format("%.4x|%.2x", {10, 300}, fs), "000A|12C"},
      {Format("%x", {-1}, fs), "FFFFFFFF"},
      {Format("%x", {static_cast<long long>(-1)}, fs), "FFFFFFFFFFFFFFFF"},
      {Format("%u", {-1}, fs), "4294967295"},
      {Format("%d", {static_cast<long long>(1) << 40}, fs), "1099511627776"},
      {Format("%f", {2.5}, fs), "2.50"},
      {Format("%.1f", {0.25}, fs), "0.3"},  // the binary 0.25 is exact, half rounds up
      {Format("%.0f", {0.5}, fs), "1"},
      {Format("%.3f", {-1.0005}, fs), "-1.000"},
      {Format("%8.2f|", {3.14159}, fs), "    3.14|"},
      {Format("%e", {1.0}, fs), "1.00000000000000E+000"},
      {Format("%.3e", {-12345.0}, fs), "-1.23E+004"},
      {Format("%g", {0.5}, fs), "0.5"},
      {Format("%g", {1e20}, fs), "1E020"},
      {Format("%n", {1234567.891}, fs), "1,234,567.89"},
      {Format("%.0n", {1234.5}, fs), "1,235"},
      {Format("%m", {-1234.5}, fs), "($1,234.50)"},
      {Format("%m", {Currency::FromScaled(12345)}, fs), "$1.23"},
      {Format("%f", {Currency::FromScaled(15)}, fs), "0.00"},
      {Format("%.4f", {Currency::FromScaled(15)}, fs), "0.0015"},
      {Format("%s", {'x'}, fs), "x"},
      {Format("%s", {U'\u00fc'}, fs), "\xC3\xBC"},
      {Format("%s", {var}, fs), "2.5"},
      {Format("%.3s|%5s|%-5s|", {"abcdef", "ab", "ab"}, fs), "abc|   ab|ab   |"},
      {Format("%.2s", {"\xC3\xBC\xC3\xBC\xC3\xBC"}, fs), "\xC3\xBC\xC3\xBC"},  // characters, not bytes
      {Format("%3s|", {"\xC3\xBC"}, fs), "  \xC3\xBC|"},
      {Format("%p", {static_cast<const void*>(nullptr)}, fs), "0000000000000000"},
      {Format("%s-%p.%p", {"Name", reinterpret_cast<const void*>(0x1234), reinterpret_cast<const void*>(0xAB)}, fs),
       "Name-0000000000001234.00000000000000AB"},
      {Format("no args", {}, fs), "no args"},
      {Format("", {}, fs), ""},
  };
  for (const auto& r : rows) EXPECT_EQ(r.got, r.want);

  // Both separators have to change together. With the decimal one alone, %n would print the comma
  // in both roles, since the invariant settings already group thousands with it.
  TFormatSettings comma = fs;
  comma.DecimalSeparator = ',';
  comma.ThousandSeparator = '.';
  EXPECT_EQ(Format("%.2f", {1.5}, comma), "1,50");
  EXPECT_EQ(Format("%n", {1234.5}, comma), "1.234,50");
}

// Argument kinds are matched strictly: %f refuses the integer 1 and %x refuses a bool instead of
// converting. The message quotes the whole format string, not just the failing specifier. An index
// equal to the argument count is already out of range, as "%2:s" with two arguments shows.
TEST(Format, WrongKindsAndMissingArgumentsRaise) {
  struct Row {
    const char* format;
    std::vector<TVarRec> args;
    const char* message;
  } rows[] = {
      {"%d", {"x"}, "Format '%d' invalid or incompatible with argument"},
      {"%d", {1.5}, "Format '%d' invalid or incompatible with argument"},
      {"%s", {1}, "Format '%s' invalid or incompatible with argument"},
      {"%f", {1}, "Format '%f' invalid or incompatible with argument"},
      {"%x", {true}, "Format '%x' invalid or incompatible with argument"},
      {"%p", {1}, "Format '%p' invalid or incompatible with argument"},
      {"%*d", {"w", 1}, "Format '%*d' invalid or incompatible with argument"},
      {"a %q", {1}, "Format 'a %q' invalid or incompatible with argument"},
      {"trailing %", {}, "Format 'trailing %' invalid or incompatible with argument"},
      {"%s %s", {"one"}, "No argument for format '%s %s'"},
      {"%2:s", {"a", "b"}, "No argument for format '%2:s'"},
  };
  // ADD_FAILURE is reached when nothing was thrown. An exception of an unrelated type is not
  // caught here and ends the test before the remaining rows.
  for (const auto& r : rows) {
    try {
      Format(r.format, r.args, TFormatSettings::Invariant());
      ADD_FAILURE() << r.format;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), r.message);
    }
  }
}

TEST(Strings, TrimCaseAndCompare) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  // The explicit length keeps both NUL bytes in the input. Built from the bare literal, the string
  // would end at the first NUL and be empty.
  EXPECT_EQ(Trim(std::string("\0x\0", 3)), "x");
  EXPECT_EQ(UpperCase("abc\xC3\xBC"), "ABC\xC3\xBC");  // ASCII only
  EXPECT_EQ(LowerCase("ABC\xC3\x9C"), "abc\xC3\x9C");
  // The pairs are checked in both directions, so a row needs text whose case mapping can be
  // reversed. Literals are split after some escapes because a hex escape takes in all hex digits
  // that follow: "\x9F" directly before "e" would be read as one longer number.
  struct Row {
    const char* lower;
    const char* upper;
  } rows[] = {
      {"stra\xC3\x9F" "e", "STRA\xC3\x9F" "E"},          // sharp s keeps its single-letter form
      {"\xC3\xBC\xC3\xB6\xC3\xA4", "\xC3\x9C\xC3\x96\xC3\x84"},  // umlauts
      {"\xC3\xBF", "\xC5\xB8"},                          // y diaeresis
      {"\xC5\x82\xC3\xB3" "d\xC5\xBA", "\xC5\x81\xC3\x93" "D\xC5\xB9"},  // Polish
      {"\xCE\xB1\xCE\xB2\xCE\xB3", "\xCE\x91\xCE\x92\xCE\x93"},  // Greek
      {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2"},
      {"\xD1\x91", "\xD0\x81"},                          // Cyrillic yo
  };
  for (const auto& r : rows) {
    EXPECT_EQ(AnsiUpperCase(r.lower), r.upper) << r.lower;
    EXPECT_EQ(AnsiLowerCase(r.upper), r.lower) << r.upper;
    EXPECT_TRUE(AnsiSameText(r.lower, r.upper));
  }
  EXPECT_EQ(AnsiUpperCase("a\xFF" "b"), "A\xFF" "B");  // invalid bytes pass through
  EXPECT_TRUE(SameText("Hello", "hELLO"));
  EXPECT_FALSE(SameText("Hello", "Hell"));
  // SameText folds ASCII letters alone, so the two umlauts differ here, although AnsiSameText
  // accepts such a pair above.
  EXPECT_FALSE(SameText("\xC3\xBC", "\xC3\x9C"));
  EXPECT_EQ(CompareText("abc", "ABD"), -1);
  EXPECT_EQ(CompareText("b", "A"), 1);
  EXPECT_EQ(CompareText("a", "_"), -1);  // folded to upper case, as the platform does
  EXPECT_EQ(CompareText("ab", "AB"), 0);
  EXPECT_EQ(CompareText("a", "ab"), -1);
  // Compared without folding, 'a' (97) comes after 'B' (66). Folded, the order would be the
  // reverse.
  EXPECT_EQ(CompareStr("a", "B"), 1);
  EXPECT_EQ(AnsiCompareText("\xC3\xA4", "\xC3\x84"), 0);
}

TEST(Strings, PosReplaceQuote) {
  // Positions count from zero, so a match at the start returns 0. Callers have to compare with
  // NotFound and cannot use the result as a truth value.
  EXPECT_EQ(Pos("b", "abc"), 1u);
  EXPECT_EQ(Pos("a", "abc"), 0u);
  EXPECT_EQ(Pos("x", "abc"), NotFound);
  EXPECT_NE(Pos("x", "abc"), 0u);
  EXPECT_EQ(Pos("", "abc"), NotFound);
  // The search starts at the given offset, yet the result still counts from the start of the text:
  // the 'a' at 0 is skipped and the one at 3 is found. An offset past the end is no error and
  // gives NotFound.
  EXPECT_EQ(PosEx("a", "abca", 1), 3u);
  EXPECT_EQ(PosEx("a", "abc", 9), NotFound);

  // Matches are taken from left to right and do not overlap: in "aaa" the first "aa" becomes "b"
  // and the last "a" stays, giving "ba". Without rfReplaceAll just the first match changes, and an
  // empty search text leaves the input as it is.
  struct Row {
    const char* s;
    const char* from;
    const char* to;
    TReplaceFlags flags;
    const char* want;
  } rows[] = {
      {"a-b-c", "-", "+", 0, "a+b-c"},
      {"a-b-c", "-", "+", rfReplaceAll, "a+b+c"},
      {"aXbxc", "x", "_", rfReplaceAll, "aXb_c"},
      {"aXbxc", "x", "_", rfReplaceAll | rfIgnoreCase, "a_b_c"},
      {"\xC3\x9C" "ber \xC3\xBC" "ber", "\xC3\xBC" "ber", "x", rfReplaceAll | rfIgnoreCase, "x x"},
      {"aaa", "aa", "b", rfReplaceAll, "ba"},
      {"abc", "", "x", rfReplaceAll, "abc"},
      {"abc", "abc", "", 0, ""},
  };
  for (const auto& r : rows) EXPECT_EQ(StringReplace(r.s, r.from, r.to, r.flags), r.want) << r.s;

  EXPECT_EQ(QuotedStr("it's"), "'it''s'");
  EXPECT_EQ(QuotedStr(""), "''");
  EXPECT_EQ(AnsiQuotedStr("say \"hi\"", '"'), "\"say \"\"hi\"\"\"");
  // Text that does not begin with the quote character comes back unchanged, so dequoting "plain"
  // is harmless.
  EXPECT_EQ(AnsiDequotedStr("'it''s'", '\''), "it's");
  EXPECT_EQ(AnsiDequotedStr("plain", '\''), "plain");
  EXPECT_EQ(StringOfChar('-', 3), "---");
  EXPECT_EQ(StringOfChar(U'\u00fc', 2), "\xC3\xBC\xC3\xBC");
  // An existing CR LF counts as one break and is not doubled.
  EXPECT_EQ(AdjustLineBreaks("a\nb\rc\r\nd"), "a\r\nb\r\nc\r\nd");
  EXPECT_TRUE(IsDelimiter(",;", "a;b", 1));
  EXPECT_FALSE(IsDelimiter(",;", "a;b", 5));
}

}  // namespace

#include "platform/rtl/StrUtils.h"

namespace {

// The Text functions ignore case and the Str functions respect it. StartsText, EndsText and their
// Str forms take the part first and the text second, so EndsStr("abc", "bc") looks for the longer
// string in the shorter one and fails.
TEST(Strings, StrUtilsHelpers) {
  EXPECT_TRUE(StartsText("ab", "ABC"));
  EXPECT_FALSE(StartsStr("ab", "ABC"));
  EXPECT_TRUE(EndsText(".JS", "a.js"));
  EXPECT_FALSE(EndsStr("abc", "bc"));
  EXPECT_TRUE(ContainsText("Gro\xC3\x9F" "e \xC3\x9C" "ber", "\xC3\xBC" "ber"));
  EXPECT_EQ(ReplaceText("aAa", "a", "b"), "bbb");
  EXPECT_EQ(ReplaceStr("aAa", "a", "b"), "bAb");
  EXPECT_EQ(LeftStr("abc", 5), "abc");
  EXPECT_EQ(RightStr("abc", 2), "bc");
  // The start counts from zero. A start past the end gives an empty string, and LeftStr likewise
  // clips a count that is too large.
  EXPECT_EQ(MidStr("abcdef", 2, 3), "cde");
  EXPECT_EQ(MidStr("abc", 9, 1), "");
  EXPECT_EQ(DupeString("ab", 3), "ababab");
  // Each delimiter character splits by itself, so ";;" leaves an empty item between "b" and "c".
  EXPECT_EQ(SplitString("a,b;;c", ",;"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(IndexText("B", {"a", "b"}), 1);
  EXPECT_EQ(IndexStr("B", {"a", "b"}), -1);
  try {
    Abort();
    ADD_FAILURE();
  } catch (const EAbort& e) {
    EXPECT_EQ(e.Message(), "Operation aborted");
  }
}

}  // namespace
