/*
 * Pins down the conversions between numbers and text, along with rounding and random numbers. Most
 * tests walk a table of inputs and exact results; the parsing ones also check that a rejected
 * input is reported, through a false result or an EConvertError. Currency cases work on the scaled
 * integer, so no comparison depends on a binary fraction. One test instead compares many generated
 * doubles with a second, simpler implementation kept in this source.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/rtl/SysUtils.h"
#include "tests/platform/rtl/TestTables.h"

using namespace rtl;

namespace {

// At most 15 significant digits are kept and trailing zeros dropped, which turns 0.1 + 0.2 into
// "0.3". The exponent form starts where 16 digits would stand before the point (1E15) and below
// 0.0001 (1E-5).
RTL_TABLE_TEST(Numbers, FloatToStrShortestFifteenDigits) {
  struct Row {
    double v;
    const char* text;
  } rows[] = {
      {0, "0"},           {1, "1"},
      {-1.5, "-1.5"},     {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {100, "100"},       {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},     {1.5e20, "1.5E20"},
      {0.0001, "0.0001"}, {0.00001, "1E-5"},
      {-1.25e-7, "-1.25E-7"},
      {1e100, "1E100"},   {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
      {std::nan(""), "NAN"},
  };
  for (const auto& r : rows) EXPECT_EQ(FloatToStr(r.v, TFormatSettings::Invariant()), r.text) << r.text;
  TFormatSettings comma;
  comma.DecimalSeparator = ',';
  EXPECT_EQ(FloatToStr(1.5, comma), "1,5");
}

// Two rows are exact ties at the 15th digit and go to the even neighbour: 100000000000000.5 drops
// to ...000, while 999999999999999.5 rises to 1E15. Negative zero loses its sign. The smallest
// values still print 15 digits, even though a shorter text would identify them.
RTL_TABLE_TEST(Numbers, FloatToStrOfCommonValuesKeepsTheRoundedDigits) {
  // Values of a few decimals, values whose shortest digits are 15 or fewer,
  // and those that need the rounding to 15 digits: one text for each.
  struct Row {
    double v;
    const char* text;
  } rows[] = {
      {1234.25, "1234.25"},
      {-1234.25, "-1234.25"},
      {0.1, "0.1"},
      {-0.0, "0"},
      {-7.0, "-7"},
      {-0.5, "-0.5"},
      {123456.7, "123456.7"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {0.00005, "5E-5"},
      {12345678901.2345, "12345678901.2345"},
      {99999999999.9999, "99999999999.9999"},
      {123456789012.25, "123456789012.25"},
      {1e15, "1E15"},
      {100000000000000.5, "100000000000000"},
      {999999999999999.4, "999999999999999"},
      {999999999999999.5, "1E15"},
      {0.30000000000000004, "0.3"},
      {1.0000000000000002, "1"},
      {1e23, "1E23"},
      {9.5367431640625e-07, "9.5367431640625E-7"},
      {1.7976931348623157e308, "1.79769313486232E308"},
      {1e-310, "9.99999999999997E-311"},
      {5e-324, "4.94065645841247E-324"},
  };
  for (const auto& r : rows) EXPECT_EQ(FloatToStr(r.v, TFormatSettings::Invariant()), r.text) << r.text;
  // With seven digits the exponent form begins earlier: 12345678 has eight digits before the
  // point, so it becomes 1.234568E7. A float 0.1 widened to double carries noise after its seventh
  // digit, which this precision removes.
  struct Row7 {
    double v;
    const char* text;
  } sevens[] = {
      {static_cast<double>(0.1f), "0.1"}, {1234.25, "1234.25"}, {12345678.0, "1.234568E7"}, {0.1, "0.1"}};
  for (const auto& r : sevens)
    EXPECT_EQ(FloatToStrF(r.v, ffGeneral, 7, 0, TFormatSettings::Invariant()), r.text) << r.text;
}

/// The general text of `v` from its digits rounded to `precision`, the
/// road every value once took.
std::string RoundedGeneralText(double v, int precision) {
  if (v == 0) return "0";
  char buf[64];
  // Scientific form has one digit before the point, so precision - 1 decimals give precision
  // significant digits. The sign is left out here and put back below. to_chars writes no
  // terminating NUL, which is why the string is built from r.ptr.
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, precision - 1);
  const std::string text(buf, r.ptr);
  const std::size_t e = text.find('e');
  std::string digits;
  // Reduces the mantissa to its significant digits: 1234.25 at precision 15 arrives as
  // 1.23425000000000e+03 and leaves "123425".
  for (char c : text.substr(0, e))
    if (c != '.') digits += c;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  // From here on exp is the number of digits before the decimal point, one more than the
  // scientific exponent: e+03 gives 4. Zero or less means that the value starts with "0.".
  const int exp = std::stoi(text.substr(e + 1)) + 1;
  std::string out = v < 0 ? "-" : "";
  // At precision 15, 1e15 has exp 16 and takes the exponent form, as does 0.00001 with exp -4.
  // 0.0001 has exp -3 and stays plain: "0." plus three zeros plus "1".
  if (exp > precision || exp < -3) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    // Subtracting one restores the scientific exponent, and std::to_string adds neither a plus
    // sign nor padding, hence "E15" and "E-5".
    return out + "E" + std::to_string(exp - 1);
  }
  if (exp <= 0) return out + "0." + std::string(static_cast<std::size_t>(-exp), '0') + digits;
  // substr stops at the end of the digits, so a stripped whole number gets its zeros back next:
  // 100 has digits "1" and exp 3, and two zeros are appended. For 1234.25 the digits outnumber
  // exp, so "25" follows the point instead.
  out += digits.substr(0, static_cast<std::size_t>(exp));
  if (static_cast<int>(digits.size()) < exp) out.append(static_cast<std::size_t>(exp) - digits.size(), '0');
  if (static_cast<int>(digits.size()) > exp) out += "." + digits.substr(static_cast<std::size_t>(exp));
  return out;
}

// The seed is fixed, so a failure can be repeated. Even rounds use raw 64-bit patterns, which
// reach extreme exponents; odd rounds use amounts with up to two or four decimals, the kind of
// value common in practice.
TEST(Numbers, FloatToStrMatchesTheRoundedDigitsOfAnyDouble) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> cents(-100000000, 100000000);
  for (int i = 0; i < 200000; ++i) {
    double v;
    const std::uint64_t bits = random();
    std::memcpy(&v, &bits, sizeof v);
    if (i % 2) v = cents(random) / (i % 4 == 1 ? 100.0 : 10000.0);
    // A random pattern may be an infinity or NaN. RoundedGeneralText cannot handle those: their
    // text has no exponent, and std::stoi would throw.
    if (!std::isfinite(v)) continue;
    for (int precision : {15, 7}) {
      // ASSERT stops at the first mismatch instead of flooding the log, and hexfloat prints the
      // exact double needed to reproduce it.
      ASSERT_EQ(FloatToStrF(v, ffGeneral, precision, 0, TFormatSettings::Invariant()), RoundedGeneralText(v, precision))
          << std::hexfloat << v << " at " << precision;
    }
  }
}

// A whole mantissa keeps its point ("100.", "1.e+015") and the exponent has at least three digits.
// The switch to exponent form comes early for small values: 0.1 stays plain while 0.05 becomes
// "5.e-002".
RTL_TABLE_TEST(Numbers, GcvtFormOfJsonDoubles) {
  struct Row {
    double v;
    const char* text;
  } rows[] = {
      {100, "100."},
      {1, "1."},
      {0, "0."},
      {0.5, "0.5"},
      {0.05, "5.e-002"},
      {1e15, "1.e+015"},
      {1.5e20, "1.5e+020"},
      {123456789012345.0, "123456789012345."},
      {1.0 / 3, "0.333333333333333"},
      {-2.25, "-2.25"},
      {0.1, "0.1"},
      {12345.678, "12345.678"},
      {1e-10, "1.e-010"},
      {-1.5e300, "-1.5e+300"},
      {999999999999999.9, "1.e+015"},  // rounds to 15 digits first
  };
  for (const auto& r : rows) EXPECT_EQ(GcvtDouble(r.v), r.text) << r.text;
}

// The scaled integer counts ten-thousandths: 15000 is 1.5 and 5 is 0.0005. A whole amount keeps
// its point ("2."), but zero is a bare "0".
RTL_TABLE_TEST(Numbers, JsonCurrencyText) {
  struct Row {
    Int64 scaled;
    const char* text;
  } rows[] = {
      {15000, "1.5"}, {20000, "2."}, {5, "0.0005"}, {-122500, "-12.25"}, {0, "0"}, {-1, "-0.0001"},
  };
  for (const auto& r : rows) EXPECT_EQ(JsonCurrToStr(Currency::FromScaled(r.scaled)), r.text);
}

// The last number means decimals for ffFixed, ffNumber and ffCurrency, but the least count of
// exponent digits for ffExponent: -123.456 with 4 and 2 gives four significant digits and "E+02".
// Where the whole part needs more digits than the precision, ffFixed falls back to exponent form,
// as 1e20 shows.
RTL_TABLE_TEST(Numbers, FloatToStrF) {
  const TFormatSettings fs = TFormatSettings::Invariant();
  struct Row {
    double v;
    TFloatFormat f;
    int precision, digits;
    const char* text;
  } rows[] = {
      {1234.5, ffFixed, 15, 2, "1234.50"},
      {1234.5, ffNumber, 15, 2, "1,234.50"},
      {-1234567.891, ffNumber, 15, 1, "-1,234,567.9"},
      {1234.5, ffCurrency, 15, 2, "$1,234.50"},
      {-1234.5, ffCurrency, 15, 2, "($1,234.50)"},
      {1.005, ffFixed, 15, 2, "1.01"},   // 15 digits first, then half up
      {1.005, ffFixed, 18, 2, "1.00"},   // 18 digits keep the binary value below the half
      {-0.001, ffFixed, 15, 2, "0.00"},  // a rounded zero has no sign
      {2.5, ffFixed, 15, 0, "3"},
      {1.0, ffExponent, 15, 3, "1.00000000000000E+000"},
      {-123.456, ffExponent, 4, 2, "-1.235E+02"},
      {0.0, ffExponent, 3, 0, "0.00E+0"},
      {1e20, ffGeneral, 15, 3, "1E020"},
      {1e20, ffFixed, 15, 2, "1.00000000000000E+20"},
  };
  for (const auto& r : rows) EXPECT_EQ(FloatToStrF(r.v, r.f, r.precision, r.digits, fs), r.text) << r.text;
}

// Up to three sections serve positive, negative and zero values. A negative section formats the
// magnitude, so -2.5 shows "(2.50)" without a minus. A 0 forces a digit and a # omits it when not
// needed, which makes zero under "#" an empty text. Halves go away from zero: -1234.5 becomes
// "-1,235".
RTL_TABLE_TEST(Numbers, FormatFloatPictures) {
  const TFormatSettings fs = TFormatSettings::Invariant();
  struct Row {
    const char* picture;
    double v;
    const char* text;
  } rows[] = {
      {"0.00", 1, "1.00"},
      {"0.##", 1, "1"},
      {"0.##", 1.5, "1.5"},
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"#,##0", -1234.5, "-1,235"},
      {"000", 7, "007"},
      {"#", 0, ""},
      {"0.00;(0.00)", -2.5, "(2.50)"},
      {"0.00;(0.00);'zero'", 0, "zero"},
      {"0.00E+00", 1234.5, "1.23E+03"},
      {"0.0E-0", 0.00012, "1.2E-4"},
      {"'$'#,##0.00", 12.3, "$12.30"},
      {"0.00", -0.001, "0.00"},
      {"0", 2.5, "3"},
  };
  for (const auto& r : rows) EXPECT_EQ(FormatFloat(r.picture, r.v, fs), r.text) << r.picture;
}

// Thousand separators are refused even where the settings define them, so "1.5" fails under the
// comma settings instead of being read as 15. Surrounding blanks are accepted; overflow, hex,
// "inf" and "nan" are not.
RTL_TABLE_TEST(Numbers, StrToFloatWithExplicitSettings) {
  TFormatSettings dot = TFormatSettings::Invariant();
  TFormatSettings comma = dot;
  comma.DecimalSeparator = ',';
  comma.ThousandSeparator = '.';
  struct Row {
    const char* text;
    const TFormatSettings* fs;
    bool ok;
    double v;
  } rows[] = {
      {"1.5", &dot, true, 1.5},
      {" -1.5e3 ", &dot, true, -1500},
      {".5", &dot, true, 0.5},
      {"5.", &dot, true, 5},
      {"+2", &dot, true, 2},
      {"1,5", &comma, true, 1.5},
      {"1.5", &comma, false, 0},
      {"1,5", &dot, false, 0},
      {"1,000.5", &dot, false, 0},
      {"", &dot, false, 0},
      {"abc", &dot, false, 0},
      {"1e", &dot, false, 0},
      {"inf", &dot, false, 0},
      {"nan", &dot, false, 0},
      {"1e999", &dot, false, 0},
      {"0x10", &dot, false, 0},
  };
  for (const auto& r : rows) {
    // The value is compared after a success alone, so the test promises nothing about the variable
    // when parsing fails.
    double v = -99;
    EXPECT_EQ(TryStrToFloat(r.text, v, *r.fs), r.ok) << r.text;
    if (r.ok) {
      EXPECT_EQ(v, r.v) << r.text;
    }
  }
  EXPECT_EQ(StrToFloatDef("x", 7.5, dot), 7.5);
  try {
    StrToFloat("1.2.3", dot);
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'1.2.3' is not a valid floating point value");
  }
}

// Leading blanks are accepted but trailing ones are not. Hex input may fill all 32 bits and is
// then read as a signed pattern, so "$FFFFFFFF" is -1, whereas decimal input one above the int
// maximum is rejected. The smallest int is written as a subtraction because 2147483648 does not
// fit in an int literal.
TEST(Numbers, IntegerText) {
  struct Row {
    const char* text;
    bool ok;
    int v;
  } rows[] = {
      {"0", true, 0},           {"42", true, 42},         {"-42", true, -42},
      {"+7", true, 7},          {"  12", true, 12},       {"12 ", false, 0},
      {"$FF", true, 255},       {"0x1f", true, 31},       {"-$10", true, -16},
      {"$FFFFFFFF", true, -1},  {"2147483647", true, 2147483647},
      {"2147483648", false, 0}, {"-2147483648", true, -2147483647 - 1},
      {"", false, 0},           {"1.5", false, 0},        {"abc", false, 0},
      {"-", false, 0},          {"$", false, 0},
  };
  for (const auto& r : rows) {
    int v = -99;
    EXPECT_EQ(TryStrToInt(r.text, v), r.ok) << r.text;
    if (r.ok) {
      EXPECT_EQ(v, r.v) << r.text;
    }
  }
  EXPECT_EQ(StrToInt64("9223372036854775807"), 9223372036854775807LL);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<Int64>::min());
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
  EXPECT_EQ(StrToIntDef("x", 5), 5);
  EXPECT_EQ(StrToInt64Def("12", 5), 12);
  try {
    StrToInt("12a");
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'12a' is not a valid integer value");
  }
  EXPECT_EQ(IntToStr(-123), "-123");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  // The second argument is a minimum width and does not cut: -1 is widened to 64 bits and shows
  // all sixteen digits.
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFFFFFFFFFF");
}

// Both words and numbers are accepted, and a number other than zero counts as true, so "2.5" and
// "-1" are true. A leading blank before a word is refused.
RTL_TABLE_TEST(Numbers, BooleanText) {
  struct Row {
    const char* text;
    bool ok;
    bool v;
  } rows[] = {
      {"True", true, true},   {"true", true, true},  {"TRUE", true, true},  {"False", true, false},
      {"fAlSe", true, false}, {"0", true, false},    {"1", true, true},     {"-1", true, true},
      {"2.5", true, true},    {"0.0", true, false},  {"yes", false, false}, {"", false, false},
      {" true", false, false},
  };
  for (const auto& r : rows) {
    // Starting from the opposite value exposes a call that reports success without storing a
    // result.
    bool v = !r.v;
    EXPECT_EQ(TryStrToBool(r.text, v), r.ok) << r.text;
    if (r.ok) {
      EXPECT_EQ(v, r.v) << r.text;
    }
  }
  EXPECT_TRUE(StrToBoolDef("x", true));
  try {
    StrToBool("maybe");
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'maybe' is not a valid boolean value");
  }
  EXPECT_EQ(BoolToStr(true), "-1");
  EXPECT_EQ(BoolToStr(false), "0");
  EXPECT_EQ(BoolToStr(true, true), "True");
  EXPECT_EQ(BoolToStr(false, true), "False");
}

// Text is rounded to ten-thousandths with halves going to the even neighbour: 0.00005 is half a
// unit and becomes 0, 0.00015 becomes 2, and 0.00025 is 2.5 units and also becomes 2. The largest
// amount is the Int64 maximum, and one unit more is refused.
RTL_TABLE_TEST(Numbers, CurrencyText) {
  const TFormatSettings fs = TFormatSettings::Invariant();
  struct Row {
    const char* text;
    bool ok;
    Int64 scaled;
  } rows[] = {
      {"1.5", true, 15000},         {"-12.25", true, -122500},    {"0.00005", true, 0},
      {"0.00015", true, 2},         {"0.000151", true, 2},        {"0.00025", true, 2},
      {"922337203685477.5807", true, 9223372036854775807LL},      {"922337203685477.5808", false, 0},
      {"1e2", true, 1000000},       {"abc", false, 0},            {"", false, 0},
  };
  for (const auto& r : rows) {
    Currency c;
    EXPECT_EQ(TryStrToCurr(r.text, c, fs), r.ok) << r.text;
    if (r.ok) {
      EXPECT_EQ(c.Scaled, r.scaled) << r.text;
    }
  }
  EXPECT_EQ(CurrToStr(Currency::FromScaled(15000), fs), "1.5");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(20000), fs), "2");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(-5), fs), "-0.0005");
  // These 19 digits are more than a double can hold, so a detour through floating point would show
  // up here.
  EXPECT_EQ(CurrToStr(Currency::FromScaled(9223372036854775807LL), fs), "922337203685477.5807");
  EXPECT_EQ(CurrToStrF(Currency::FromScaled(12345678), ffCurrency, 2, fs), "$1,234.57");
  EXPECT_EQ(Currency::FromDouble(0.00005).Scaled, 0);
  EXPECT_EQ(Currency::FromDouble(1.23456).Scaled, 12346);
}

// Round sends 2.5 to 2 and 3.5 to 4, unlike the FormatFloat picture "0", which turns 2.5 into "3".
// Trunc cuts toward zero, so -7.9 gives -7. NaN and values beyond Int64 raise EInvalidOp instead
// of returning some number.
TEST(Numbers, RoundHalvesToEven) {
  struct Row {
    double v;
    Int64 round, trunc;
  } rows[] = {
      {0.5, 0, 0},   {1.5, 2, 1},   {2.5, 2, 2},   {3.5, 4, 3},   {-0.5, 0, 0},
      {-1.5, -2, -1}, {-2.5, -2, -2}, {2.4999, 2, 2}, {2.5001, 3, 2}, {-7.9, -8, -7},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(Round(r.v), r.round) << r.v;
    EXPECT_EQ(Trunc(r.v), r.trunc) << r.v;
  }
  EXPECT_DOUBLE_EQ(Frac(2.75), 0.75);
  EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
  EXPECT_THROW(Round(std::nan("")), EInvalidOp);
  EXPECT_THROW(Trunc(1e300), EInvalidOp);
}

// Seeding twice with the same number has to replay the same sequence. The upper bound is
// exclusive, and a range of 0 yields 0 instead of an error.
TEST(Numbers, RandomStaysInRangeAndRepeatsWithASeed) {
  RandSeed(42);
  int first[5];
  for (int& f : first) f = Random(100);
  RandSeed(42);
  for (int f : first) EXPECT_EQ(Random(100), f);
  for (int i = 0; i < 1000; ++i) {
    int r = Random(7);
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 7);
    double d = Random();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
    EXPECT_LT(SecureRandom(3), 3u);
  }
  EXPECT_EQ(Random(0), 0);
  Randomize();
  unsigned char a[16] = {}, b[16] = {};
  SecureRandomBytes(a, sizeof a);
  SecureRandomBytes(b, sizeof b);
  // Building the strings with an explicit length compares all 16 bytes, zeros included. Two equal
  // draws from a good source are too unlikely to disturb the test.
  EXPECT_NE(std::string(reinterpret_cast<char*>(a), 16), std::string(reinterpret_cast<char*>(b), 16));
}

}  // namespace
