/*
 * Compiles a filter such as Age >= 18 AND Name LIKE 'A%' into a tree and tests records against it.
 * TParser reads one token ahead and builds the nodes by recursive descent, turning field names
 * into indexes and parameters into literals, so names are looked up once and not for each record.
 * Evaluation then walks the tree and fetches field values through IFilterRecord. Values of
 * different kinds meet in CompareValues, which reads text as the other side's kind where it can. A
 * comparison with null is false, and a blank filter accepts every record.
 */
#include "platform/db/FilterExpression.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/classes/CaseFold.h"

namespace db {

// ---------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------

namespace {

// std::to_chars writes the shortest text that reads back as the same double, with a point as
// separator whatever the locale.
std::string FloatText(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

// Besides the typed value, the text form is filled in, because LIKE and the text fallback in
// CompareValues work on Text whatever the kind.
TFilterValue TFilterValue::Integer(std::int64_t v) {
  TFilterValue r;
  r.Kind = fvInteger;
  r.Int = v;
  r.Text = std::to_string(v);
  return r;
}

TFilterValue TFilterValue::FloatValue(double v) {
  TFilterValue r;
  r.Kind = fvFloat;
  r.Float = v;
  r.Text = FloatText(v);
  return r;
}

TFilterValue TFilterValue::String(std::string s) {
  TFilterValue r;
  r.Kind = fvText;
  r.Text = std::move(s);
  return r;
}

TFilterValue TFilterValue::Boolean(bool b) {
  TFilterValue r;
  r.Kind = fvBoolean;
  // A boolean lives in Int as 0 or 1, which lets the truth test treat it just like an integer.
  r.Int = b ? 1 : 0;
  r.Text = b ? "True" : "False";
  return r;
}

// The day number goes into Float, while the caller supplies the text, so LIKE on a date matches
// the form the caller chose.
TFilterValue TFilterValue::DateTime(double d, std::string text) {
  TFilterValue r;
  r.Kind = fvDateTime;
  r.Float = d;
  r.Text = std::move(text);
  return r;
}

// ---------------------------------------------------------------------------
// Text helpers
// ---------------------------------------------------------------------------

namespace {

// Returns a view into the caller's text, which must stay alive while the result is used.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

/// Decodes one UTF-8 code point; a malformed byte counts as itself.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length of the sequence. For C3 A9 the top three bits are 110, so the
  // length is 2; the payload 3 is shifted by six bits and joined with 0x29, giving 0xE9.
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
  // A sequence cut off by the end of the text is read as a single byte, so nothing beyond the view
  // is touched.
  if (i + static_cast<size_t>(len) > s.size()) len = 1;
  char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((c & 0xC0) != 0x80) { len = 1; cp = b; break; }
    cp = (cp << 6) | (c & 0x3F);
  }
  // At least one byte is consumed in every case, which the loops in CompareText and
  // FilterLikeMatch rely on to come to an end.
  i += static_cast<size_t>(len);
  return cp;
}

// Returns exactly -1, 0 or 1. The case-sensitive form compares bytes. The other folds one code
// point at a time and keeps two positions, since equal letters may take a different number of
// bytes in each text. When one text is the start of the other, the shorter sorts first.
int CompareText(std::string_view a, std::string_view b, bool ci) {
  if (!ci) {
    int r = a.compare(b);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
  }
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    char32_t x = rtl::FoldCodePoint(NextCodePoint(a, i));
    char32_t y = rtl::FoldCodePoint(NextCodePoint(b, j));
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

// Succeeds only if the whole trimmed text is a number that fits: "12a" and values beyond 64 bits
// fail, and callers then try ParseWholeFloat. The plus sign is removed by hand because
// std::from_chars does not accept one.
bool ParseWholeInt(std::string_view s, std::int64_t& v) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseWholeFloat(std::string_view s, double& v) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // std::from_chars also reads words such as "inf" and "nan". The finite test keeps them out, so
  // they remain ordinary text.
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

bool ParseBool(std::string_view s, bool& b) {
  std::string t(Trim(s));
  for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t == "true" || t == "t" || t == "yes" || t == "y" || t == "1" || t == "on") { b = true; return true; }
  if (t == "false" || t == "f" || t == "no" || t == "n" || t == "0" || t == "off") { b = false; return true; }
  return false;
}

// Counts days from 1970-01-01 in the Gregorian calendar, working in 400-year blocks of 146097
// days. For 1970-01-01 itself the year becomes 1969, the block 4 and the year within it 369; the
// day of the year is 306, the day in the block 135080, and 584388 + 135080 - 719468 = 0.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the previous year. The year then begins in March and
  // a leap day falls on its last day, so the month formula needs no special case.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool ValidDate(int y, int m, int d) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked before it is used as an index into the table.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

/// Reads a run of digits (at most `maxLen`) as a number.
bool Digits(std::string_view s, size_t& i, size_t minLen, size_t maxLen, int& out) {
  // The position moves past the digits even when there are too few, so a caller that gets false
  // has to give up or reset it. The callers ask for at most four digits, which keeps the sum well
  // inside an int.
  size_t start = i;
  out = 0;
  while (i < s.size() && i - start < maxLen && std::isdigit(static_cast<unsigned char>(s[i]))) out = out * 10 + (s[i++] - '0');
  return i - start >= minLen;
}

// Reads hours and minutes, then optional seconds and an optional fraction after a point or comma.
// The position ends after the time, so the caller decides whether further text is an error. The
// output is set only on success.
bool ParseTimePart(std::string_view s, size_t& i, double& fraction) {
  int h = 0, mi = 0, sec = 0, ms = 0;
  if (!Digits(s, i, 1, 2, h) || i >= s.size() || s[i] != ':') return false;
  ++i;
  if (!Digits(s, i, 2, 2, mi)) return false;
  if (i < s.size() && s[i] == ':') {
    ++i;
    if (!Digits(s, i, 2, 2, sec)) return false;
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
      ++i;
      size_t start = i;
      int frac = 0;
      if (!Digits(s, i, 1, 3, frac)) return false;
      // Scales a short fraction to milliseconds: ".5" becomes 500 and ".25" becomes 250. Digits
      // after the third are skipped without rounding.
      for (size_t k = i - start; k < 3; ++k) frac *= 10;
      ms = frac;
      while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    }
  }
  if (h > 23 || mi > 59 || sec > 59) return false;
  // Turns the time into a fraction of a day by dividing by the milliseconds in one: 06:00 gives
  // 21600000 / 86400000 = 0.25.
  fraction = (h * 3600000.0 + mi * 60000.0 + sec * 1000.0 + ms) / 86400000.0;
  return true;
}

}  // namespace

// Accepts a date, a date with a time, or a time alone, independently of the locale. The whole text
// must be used up, and result is written only on success, so callers may fall back to other
// readings of the same text.
bool FilterParseDateTime(std::string_view text, double& result) {
  std::string_view s = Trim(text);
  size_t i = 0;
  int a = 0, b = 0, c = 0;
  size_t startA = i;
  if (!Digits(s, i, 1, 4, a)) return false;
  size_t lenA = i - startA;
  if (i < s.size() && s[i] == ':') {  // a time alone
    // The digits already read were the hours, so the text is read again from the start as a time.
    i = 0;
    double f = 0;
    if (!ParseTimePart(s, i, f) || i != s.size()) return false;
    result = f;
    return true;
  }
  if (i >= s.size() || (s[i] != '-' && s[i] != '/' && s[i] != '.')) return false;
  // The second separator must equal the first, so "2024-03/05" is refused.
  char sep = s[i++];
  if (!Digits(s, i, 1, 2, b) || i >= s.size() || s[i] != sep) return false;
  ++i;
  size_t startC = i;
  if (!Digits(s, i, 1, 4, c)) return false;
  int y, m, d;
  // The length of the first group decides the order: four digits mean year, month, day; otherwise
  // it is day, month, year, and the year must have four digits. "2024-03-05" and "05.03.2024" are
  // the same day, and two-digit years are refused.
  if (lenA == 4) {
    y = a; m = b; d = c;
    if (i - startC > 2) return false;
  } else {
    if (i - startC != 4) return false;
    d = a; m = b; y = c;
  }
  if (!ValidDate(y, m, d)) return false;
  // Moves the count from 1970-01-01 to the TDateTime scale, on which 1899-12-30 is day 0 and
  // 1970-01-01 is 25569.
  double value = static_cast<double>(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) + 25569);
  if (i < s.size()) {
    if (s[i] != ' ' && s[i] != 'T') return false;
    while (i < s.size() && (s[i] == ' ' || s[i] == 'T')) ++i;
    double f = 0;
    if (!ParseTimePart(s, i, f) || i != s.size()) return false;
    // In a TDateTime the fraction is the time of day whatever the sign of the date, so before day
    // 0 it is subtracted: 1899-12-29 06:00 is -1.25, not -0.75.
    value += value >= 0 ? f : -f;
  }
  result = value;
  return true;
}

// The pattern must cover the whole text: '%' stands for any run of characters, including none, and
// '_' for one code point. The character after the escape is taken literally; an escape of 0 turns
// this off.
bool FilterLikeMatch(std::string_view text, std::string_view pattern, bool ci, char escape) {
  // Iterative matcher with one back-tracking point per '%', linear enough for
  // the patterns filters use.
  size_t t = 0, p = 0;
  size_t starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size()) {
      char pc = pattern[p];
      if (escape && pc == escape && p + 1 < pattern.size()) {
        size_t pp = p + 1, tt = t;
        char32_t x = NextCodePoint(pattern, pp), y = NextCodePoint(text, tt);
        if (ci ? rtl::FoldCodePoint(x) == rtl::FoldCodePoint(y) : x == y) { p = pp; t = tt; continue; }
      } else if (pc == '%') {
        // Remembers the place after the '%' and lets it match nothing at first. A later '%'
        // replaces the earlier one as the point to return to.
        starP = ++p;
        starT = t;
        continue;
      } else if (pc == '_') {
        ++p;
        NextCodePoint(text, t);
        continue;
      } else {
        size_t pp = p, tt = t;
        char32_t x = NextCodePoint(pattern, pp), y = NextCodePoint(text, tt);
        if (ci ? rtl::FoldCodePoint(x) == rtl::FoldCodePoint(y) : x == y) { p = pp; t = tt; continue; }
      }
    }
    // On a mismatch the last '%' takes one more code point and matching resumes behind it. For
    // "abcd" against "a%d", the '%' first covers nothing, then "b", then "bc", after which 'd'
    // matches. Without a '%' to return to, the match has failed.
    if (starP == std::string_view::npos) return false;
    p = starP;
    NextCodePoint(text, starT);
    t = starT;
  }
  while (p < pattern.size() && pattern[p] == '%') ++p;
  // The text is used up here, so whatever is left of the pattern may consist only of '%' signs,
  // which the loop above has skipped.
  return p == pattern.size();
}

// ---------------------------------------------------------------------------
// Comparison with coercion
// ---------------------------------------------------------------------------

namespace {

bool IsNumber(const TFilterValue& v) { return v.Kind == TFilterValue::fvInteger || v.Kind == TFilterValue::fvFloat; }
double NumberOf(const TFilterValue& v) { return v.Kind == TFilterValue::fvInteger ? static_cast<double>(v.Int) : v.Float; }

int Sign(double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

/// Converts a text operand to the kind of the other operand; false when the
/// text does not read as that kind.
bool Coerce(const TFilterValue& text, TFilterValue::TKind kind, TFilterValue& out) {
  switch (kind) {
    case TFilterValue::fvInteger:
    case TFilterValue::fvFloat: {
      std::int64_t i;
      // The integer reading is tried first, so large whole numbers stay exact instead of being
      // rounded to a double.
      if (ParseWholeInt(text.Text, i)) { out = TFilterValue::Integer(i); return true; }
      double d;
      if (ParseWholeFloat(text.Text, d)) { out = TFilterValue::FloatValue(d); return true; }
      return false;
    }
    case TFilterValue::fvBoolean: {
      bool b;
      if (!ParseBool(text.Text, b)) return false;
      out = TFilterValue::Boolean(b);
      return true;
    }
    case TFilterValue::fvDateTime: {
      double d;
      if (!FilterParseDateTime(text.Text, d)) return false;
      out = TFilterValue::DateTime(d, text.Text);
      return true;
    }
    default: return false;
  }
}

/// Three-way compare; empty when either side is null.
std::optional<int> CompareValues(const TFilterValue& a, const TFilterValue& b, bool ci) {
  using K = TFilterValue;
  // Null has no order, not even against another null. The empty result lets each caller decide,
  // and Node::Eval treats it as no match.
  if (a.Kind == K::fvNull || b.Kind == K::fvNull) return std::nullopt;
  // Text against a typed value is compared as that type where it can be read so: '10' is greater
  // than the number 9, although as text it would sort before it. Text that cannot be read falls
  // back to a text comparison. The recursion is one level deep, since after the conversion neither
  // side is text.
  if (a.Kind == K::fvText && b.Kind != K::fvText) {
    TFilterValue c;
    if (Coerce(a, b.Kind, c)) return CompareValues(c, b, ci);
    return CompareText(a.Text, b.Text, ci);
  }
  if (b.Kind == K::fvText && a.Kind != K::fvText) {
    TFilterValue c;
    if (Coerce(b, a.Kind, c)) return CompareValues(a, c, ci);
    return CompareText(a.Text, b.Text, ci);
  }
  if (a.Kind == K::fvText) return CompareText(a.Text, b.Text, ci);
  // Two integers are compared as they are. Going through a double would make neighbouring values
  // above 2^53 look equal.
  if (a.Kind == K::fvInteger && b.Kind == K::fvInteger) return a.Int < b.Int ? -1 : a.Int > b.Int ? 1 : 0;
  // Against a number, a boolean counts as 0 or 1, so True equals 1 but not 2.
  if (a.Kind == K::fvBoolean || b.Kind == K::fvBoolean) {
    double x = a.Kind == K::fvBoolean ? static_cast<double>(a.Int) : NumberOf(a);
    double y = b.Kind == K::fvBoolean ? static_cast<double>(b.Int) : NumberOf(b);
    if (a.Kind == K::fvDateTime) x = a.Float;
    if (b.Kind == K::fvDateTime) y = b.Float;
    return Sign(x - y);
  }
  // A date is represented by its day number, which also makes it comparable with a plain number.
  double x = a.Kind == K::fvDateTime ? a.Float : NumberOf(a);
  double y = b.Kind == K::fvDateTime ? b.Float : NumberOf(b);
  if (IsNumber(a) || IsNumber(b) || a.Kind == K::fvDateTime) return x < y ? -1 : x > y ? 1 : 0;
  return CompareText(a.Text, b.Text, ci);
}

}  // namespace

// ---------------------------------------------------------------------------
// Syntax tree
// ---------------------------------------------------------------------------

struct TFilterExpression::Node {
  // The operator fixes what Kids holds: the two sides for a comparison or LIKE, the tested value
  // followed by the list for IN, a single child for NOT, IS NULL and a truth test, and two or more
  // conditions for AND and OR. An operand has no children and uses Field or Literal.
  enum TOp { opAnd, opOr, opNot, opCompare, opLike, opIn, opIsNull, opTruth, opOperand };
  enum TCmp { cmpEq, cmpNe, cmpLt, cmpLe, cmpGt, cmpGe };
  TOp Op = opOperand;
  TCmp Cmp = cmpEq;
  bool Negated = false;  // NOT LIKE, NOT IN, IS NOT NULL
  // Zero means that the LIKE had no ESCAPE clause.
  char Escape = 0;
  // Operand: a field index, or a literal.
  int Field = -1;
  TFilterValue Literal;
  std::vector<std::unique_ptr<Node>> Kids;

  // A field index of 0 or more reads the record; -1 means the literal. This has meaning for
  // operand nodes only.
  TFilterValue Value(const IFilterRecord& r) const { return Field >= 0 ? r.FieldValue(Field) : Literal; }

  // Works with plain true and false, without a third "unknown" state. With x null, x = 1 and x <>
  // 1 are both false, but NOT (x = 1) is true, because NOT simply reverses the result of its
  // child.
  bool Eval(const IFilterRecord& r, const TFilterOptionsFlags& o) const {
    switch (Op) {
      case opAnd:
        // Stops at the first false condition, as OR does at the first true one, so the remaining
        // conditions do not read their fields.
        for (auto& k : Kids) if (!k->Eval(r, o)) return false;
        return true;
      case opOr:
        for (auto& k : Kids) if (k->Eval(r, o)) return true;
        return false;
      case opNot: return !Kids[0]->Eval(r, o);
      case opCompare: {
        auto c = CompareValues(Kids[0]->Value(r), Kids[1]->Value(r), o.CaseInsensitive);
        if (!c) return false;
        switch (Cmp) {
          case cmpEq: return *c == 0;
          case cmpNe: return *c != 0;
          case cmpLt: return *c < 0;
          case cmpLe: return *c <= 0;
          case cmpGt: return *c > 0;
          case cmpGe: return *c >= 0;
        }
        return false;
      }
      case opLike: {
        TFilterValue v = Kids[0]->Value(r), p = Kids[1]->Value(r);
        if (v.Kind == TFilterValue::fvNull || p.Kind == TFilterValue::fvNull) return false;
        // LIKE works on the text form, so a number or a date can be matched as well. Comparing
        // with Negated turns the result round for NOT LIKE, and IN and IS NULL use the same
        // device.
        return FilterLikeMatch(v.Text, p.Text, o.CaseInsensitive, Escape) != Negated;
      }
      case opIn: {
        TFilterValue v = Kids[0]->Value(r);
        // A null value satisfies neither IN nor NOT IN.
        if (v.Kind == TFilterValue::fvNull) return false;
        bool found = false;
        for (size_t i = 1; i < Kids.size() && !found; ++i) {
          auto c = CompareValues(v, Kids[i]->Value(r), o.CaseInsensitive);
          // A null in the list yields no comparison result and counts as not equal, so 5 NOT IN
          // (1, NULL) is true.
          found = c && *c == 0;
        }
        return found != Negated;
      }
      case opIsNull: return (Kids[0]->Value(r).Kind == TFilterValue::fvNull) != Negated;
      case opTruth:
      case opOperand: {
        TFilterValue v = Value(r);
        // The parser wraps a lone operand in a truth node, so the value to test comes from the
        // child. Nonzero numbers are true, text is true only if it reads as a true word such as
        // 'yes', and null is false.
        if (Op == opTruth) v = Kids[0]->Value(r);
        switch (v.Kind) {
          case TFilterValue::fvBoolean:
          case TFilterValue::fvInteger: return v.Int != 0;
          case TFilterValue::fvFloat:
          case TFilterValue::fvDateTime: return v.Float != 0;
          case TFilterValue::fvText: {
            bool b = false;
            return ParseBool(v.Text, b) && b;
          }
          case TFilterValue::fvNull: return false;
        }
        return false;
      }
    }
    return false;
  }
};

// Defined here, after Node, because destroying the tree needs the complete node type.
TFilterExpression::~TFilterExpression() = default;

// ---------------------------------------------------------------------------
// Parser
// ---------------------------------------------------------------------------

namespace {

using Node = TFilterExpression::Node;

// Pos counts from 0, and Fail adds 1 for the message. Bracketed keeps a field called [AND] or
// [NULL] from being taken for the keyword.
struct TToken {
  enum TKind { tkEnd, tkName, tkString, tkNumber, tkOp, tkLParen, tkRParen, tkComma, tkParam };
  TKind Kind = tkEnd;
  std::string Text;  // the name, the string's value, the number or the operator
  size_t Pos = 0;
  bool Bracketed = false;
};

// Lives for the length of one Parse call. It holds a view of the text and references to the
// resolvers and the used-field list, all of which must outlive it.
class TParser {
 public:
  TParser(std::string_view text, const TFilterExpression::TFieldResolver& resolve,
          const TFilterExpression::TParamResolver& params, std::vector<int>& used)
      : FText(text), FResolve(resolve), FParams(params), FUsed(used) {
    // Loads the first token. From here on FTok is the token not yet consumed, and each parse
    // method leaves it on the first token after its own part.
    Advance();
  }

  std::unique_ptr<Node> ParseAll() {
    auto n = ParseOr();
    // A complete condition followed by more text, as in "a = 1 b", is an error and not quietly cut
    // short.
    if (FTok.Kind != TToken::tkEnd) Fail("unexpected \"" + FTok.Text + "\"");
    return n;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw EDatabaseError("Filter expression error at position " + std::to_string(FTok.Pos + 1) + ": " + what);
  }

  // Compares without regard to case, but kw itself must be given in capitals, since only the
  // token's letters are raised.
  bool IsKeyword(const char* kw) const {
    if (FTok.Kind != TToken::tkName || FTok.Bracketed) return false;
    std::string_view t = FTok.Text;
    size_t n = std::char_traits<char>::length(kw);
    if (t.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::toupper(static_cast<unsigned char>(t[i])) != kw[i]) return false;
    return true;
  }

  void Advance() {
    while (FPos < FText.size() && std::isspace(static_cast<unsigned char>(FText[FPos]))) ++FPos;
    // Starts from a fresh token, whose default kind is tkEnd, so running out of text needs no
    // further work. Pos is set before scanning, so errors raised while reading a token point at
    // its start.
    FTok = TToken();
    FTok.Pos = FPos;
    if (FPos >= FText.size()) return;
    char c = FText[FPos];
    if (c == '\'' || c == '"') {
      // Quoted text; the quote doubled stands for itself. Double quotes are
      // accepted as string quotes too, as the platform's filters do.
      char q = c;
      std::string s;
      ++FPos;
      for (;;) {
        if (FPos >= FText.size()) Fail("unterminated string");
        if (FText[FPos] == q) {
          // 'O''Brien' gives O'Brien. The other kind of quote needs no doubling inside the string.
          if (FPos + 1 < FText.size() && FText[FPos + 1] == q) {
            s.push_back(q);
            FPos += 2;
            continue;
          }
          ++FPos;
          break;
        }
        s.push_back(FText[FPos++]);
      }
      FTok.Kind = TToken::tkString;
      FTok.Text = std::move(s);
      return;
    }
    if (c == '[') {
      auto close = FText.find(']', FPos + 1);
      if (close == std::string_view::npos) Fail("unterminated field name");
      FTok.Kind = TToken::tkName;
      FTok.Bracketed = true;
      FTok.Text = std::string(FText.substr(FPos + 1, close - FPos - 1));
      FPos = close + 1;
      return;
    }
    // A sign belongs to the number when a digit or a point follows it directly. There is no
    // arithmetic in a filter, so "-5" cannot be meant as a subtraction.
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        ((c == '-' || c == '+' || c == '.') && FPos + 1 < FText.size() &&
         (std::isdigit(static_cast<unsigned char>(FText[FPos + 1])) || FText[FPos + 1] == '.'))) {
      size_t start = FPos;
      if (c == '-' || c == '+') ++FPos;
      // Gathers anything that looks like part of a number and allows a sign only right after an
      // exponent letter. "1.2.3" is thus taken as one token, which ParseOperand rejects as a bad
      // number.
      while (FPos < FText.size() &&
             (std::isdigit(static_cast<unsigned char>(FText[FPos])) || FText[FPos] == '.' || FText[FPos] == 'e' ||
              FText[FPos] == 'E' ||
              ((FText[FPos] == '-' || FText[FPos] == '+') && (FText[FPos - 1] == 'e' || FText[FPos - 1] == 'E'))))
        ++FPos;
      FTok.Kind = TToken::tkNumber;
      FTok.Text = std::string(FText.substr(start, FPos - start));
      return;
    }
    // Bytes from 0x80 up count as letters, so names with non-ASCII UTF-8 characters need no
    // brackets. A dot joins the name only when another name part follows.
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
      size_t start = FPos;
      while (FPos < FText.size()) {
        char d = FText[FPos];
        if (std::isalnum(static_cast<unsigned char>(d)) || d == '_' || d == '$' || static_cast<unsigned char>(d) >= 0x80) {
          ++FPos;
        } else if (d == '.' && FPos + 1 < FText.size() &&
                   (std::isalpha(static_cast<unsigned char>(FText[FPos + 1])) || FText[FPos + 1] == '_' ||
                    FText[FPos + 1] == '[' || static_cast<unsigned char>(FText[FPos + 1]) >= 0x80)) {
          if (FText[FPos + 1] == '[') {
            // prefix.[field]: the bracketed part is the field.
            auto close = FText.find(']', FPos + 2);
            if (close == std::string_view::npos) Fail("unterminated field name");
            // The brackets stay in the token's text, as in T.[Order No], and ResolveName takes
            // them off. Bracketed remains false, which tells it that the name may be split.
            FPos = close + 1;
            break;
          }
          ++FPos;
        } else {
          break;
        }
      }
      FTok.Kind = TToken::tkName;
      FTok.Text = std::string(FText.substr(start, FPos - start));
      return;
    }
    if (c == ':') {
      size_t start = ++FPos;
      while (FPos < FText.size() && (std::isalnum(static_cast<unsigned char>(FText[FPos])) || FText[FPos] == '_' ||
                                     static_cast<unsigned char>(FText[FPos]) >= 0x80))
        ++FPos;
      if (FPos == start) Fail("parameter name expected after \":\"");
      FTok.Kind = TToken::tkParam;
      FTok.Text = std::string(FText.substr(start, FPos - start));
      return;
    }
    switch (c) {
      case '(': FTok.Kind = TToken::tkLParen; FTok.Text = "("; ++FPos; return;
      case ')': FTok.Kind = TToken::tkRParen; FTok.Text = ")"; ++FPos; return;
      case ',': FTok.Kind = TToken::tkComma; FTok.Text = ","; ++FPos; return;
      case '=': FTok.Kind = TToken::tkOp; FTok.Text = "="; ++FPos; return;
      case '<':
      case '>':
      case '!': {
        std::string op(1, c);
        ++FPos;
        // Takes a second character for "<=", ">=", "!=" and "<>". A lone "!" is refused on the
        // next line.
        if (FPos < FText.size() && (FText[FPos] == '=' || (c == '<' && FText[FPos] == '>'))) op.push_back(FText[FPos++]);
        if (op == "!") Fail("unexpected \"!\"");
        FTok.Kind = TToken::tkOp;
        FTok.Text = op;
        return;
      }
      default: break;
    }
    Fail(std::string("unexpected character \"") + c + "\"");
  }

  // OR binds weakest: a = 1 OR b = 2 AND c = 3 groups the last two conditions together. A chain of
  // ORs becomes one node with several children, and a single condition is returned without a
  // wrapper.
  std::unique_ptr<Node> ParseOr() {
    auto left = ParseAnd();
    if (!IsKeyword("OR")) return left;
    auto n = std::make_unique<Node>();
    n->Op = Node::opOr;
    n->Kids.push_back(std::move(left));
    while (IsKeyword("OR")) {
      Advance();
      n->Kids.push_back(ParseAnd());
    }
    return n;
  }

  std::unique_ptr<Node> ParseAnd() {
    auto left = ParseFactor();
    if (!IsKeyword("AND")) return left;
    auto n = std::make_unique<Node>();
    n->Op = Node::opAnd;
    n->Kids.push_back(std::move(left));
    while (IsKeyword("AND")) {
      Advance();
      n->Kids.push_back(ParseFactor());
    }
    return n;
  }

  std::unique_ptr<Node> ParseFactor() {
    // Parentheses and NOT come back through this method, so counting here bounds the recursion and
    // keeps a deeply nested filter from exhausting the stack. The count is lowered on the way out,
    // so long but flat filters are not limited.
    if (++FDepth > 200) Fail("expression nested too deeply");
    std::unique_ptr<Node> result;
    if (IsKeyword("NOT")) {
      Advance();
      result = std::make_unique<Node>();
      result->Op = Node::opNot;
      // NOT applies to the next factor only: NOT a = 1 AND b = 2 means (NOT a = 1) AND b = 2.
      result->Kids.push_back(ParseFactor());
    } else if (FTok.Kind == TToken::tkLParen) {
      Advance();
      result = ParseOr();
      if (FTok.Kind != TToken::tkRParen) Fail("\")\" expected");
      Advance();
    } else {
      result = ParsePredicate();
    }
    --FDepth;
    return result;
  }

  std::unique_ptr<Node> ParseOperand() {
    auto n = std::make_unique<Node>();
    n->Op = Node::opOperand;
    switch (FTok.Kind) {
      case TToken::tkString:
        n->Literal = TFilterValue::String(FTok.Text);
        break;
      case TToken::tkNumber: {
        std::int64_t i;
        double d;
        // A whole number too large for 64 bits fails here and is kept as a double instead.
        if (ParseWholeInt(FTok.Text, i)) {
          n->Literal = TFilterValue::Integer(i);
        } else if (ParseWholeFloat(FTok.Text, d)) {
          n->Literal = TFilterValue::FloatValue(d);
        } else {
          Fail("bad number \"" + FTok.Text + "\"");
        }
        // Keeps the number as it was written, so 1.50 stays "1.50" where its text is used, as in
        // LIKE.
        n->Literal.Text = FTok.Text;
        break;
      }
      case TToken::tkParam:
        // The bound value stands as a literal of its own type: whatever it
        // holds is compared, never parsed.
        if (!FParams || !FParams(FTok.Text, n->Literal)) Fail("no value for parameter \":" + FTok.Text + "\"");
        break;
      case TToken::tkName:
        // NULL without brackets is a literal. As comparisons with null are false, x = NULL matches
        // no record; the test for null is IS NULL.
        if (IsKeyword("NULL")) {
          n->Literal = TFilterValue::Null();
          break;
        }
        if (IsKeyword("AND") || IsKeyword("OR") || IsKeyword("NOT") || IsKeyword("LIKE") || IsKeyword("IN") ||
            IsKeyword("IS"))
          Fail("operand expected before \"" + FTok.Text + "\"");
        n->Field = ResolveName(FTok);
        break;
      default:
        Fail(FTok.Kind == TToken::tkEnd ? "operand expected at the end" : "operand expected before \"" + FTok.Text + "\"");
    }
    // The token is consumed only after its text has been used above, because Advance replaces
    // FTok.
    Advance();
    return n;
  }

  // The full name is tried first, so a field whose own name contains a dot is found. Only then is
  // the qualifier dropped: T.[Order No] becomes Order No and db.T.Name becomes Name. A name that
  // was bracketed as a whole is not split.
  int ResolveName(const TToken& tok) {
    std::string name = tok.Text;
    int idx = FResolve(name);
    if (idx < 0 && !tok.Bracketed) {
      // A qualified name: the part after the last dot names the field; a
      // bracketed last part loses its brackets.
      auto dot = name.rfind('.');
      auto bracket = name.find(".[");
      if (bracket != std::string::npos) {
        std::string inner = name.substr(bracket + 2);
        if (!inner.empty() && inner.back() == ']') inner.pop_back();
        idx = FResolve(inner);
        name = inner;
      } else if (dot != std::string::npos) {
        name = name.substr(dot + 1);
        idx = FResolve(name);
      }
    }
    if (idx < 0) throw EDatabaseError("Field '" + name + "' not found");
    // Each field is listed once, in the order in which it first appears in the filter.
    if (std::find(FUsed.begin(), FUsed.end(), idx) == FUsed.end()) FUsed.push_back(idx);
    return idx;
  }

  std::unique_ptr<Node> ParsePredicate() {
    auto left = ParseOperand();
    // Moves the left operand into the new node, so it can be used only once on each path through
    // this method.
    auto binary = [&](Node::TOp op) {
      auto n = std::make_unique<Node>();
      n->Op = op;
      n->Kids.push_back(std::move(left));
      return n;
    };
    if (FTok.Kind == TToken::tkOp) {
      auto n = binary(Node::opCompare);
      // This is a reference into FTok, so the operator must be decoded before Advance overwrites
      // the token.
      const std::string& op = FTok.Text;
      n->Cmp = op == "=" ? Node::cmpEq : (op == "<>" || op == "!=") ? Node::cmpNe : op == "<" ? Node::cmpLt
             : op == "<=" ? Node::cmpLe : op == ">" ? Node::cmpGt : Node::cmpGe;
      Advance();
      n->Kids.push_back(ParseOperand());
      return n;
    }
    bool negated = false;
    if (IsKeyword("NOT")) {
      negated = true;
      Advance();
      if (!IsKeyword("LIKE") && !IsKeyword("IN")) Fail("LIKE or IN expected after NOT");
    }
    if (IsKeyword("LIKE")) {
      Advance();
      auto n = binary(Node::opLike);
      n->Negated = negated;
      n->Kids.push_back(ParseOperand());
      if (IsKeyword("ESCAPE")) {
        Advance();
        // The length is counted in bytes, so the escape must be a single-byte character.
        if (FTok.Kind != TToken::tkString || FTok.Text.size() != 1) Fail("ESCAPE needs a one-character string");
        n->Escape = FTok.Text[0];
        Advance();
      }
      return n;
    }
    if (IsKeyword("IN")) {
      Advance();
      auto n = binary(Node::opIn);
      n->Negated = negated;
      if (FTok.Kind != TToken::tkLParen) Fail("\"(\" expected after IN");
      Advance();
      // An operand is read before each comma or closing parenthesis is looked for, so an empty
      // list and a trailing comma are both errors. List items may be fields as well as literals.
      for (;;) {
        n->Kids.push_back(ParseOperand());
        if (FTok.Kind == TToken::tkComma) {
          Advance();
          continue;
        }
        if (FTok.Kind != TToken::tkRParen) Fail("\",\" or \")\" expected in IN list");
        Advance();
        break;
      }
      return n;
    }
    if (IsKeyword("IS")) {
      Advance();
      auto n = binary(Node::opIsNull);
      if (IsKeyword("NOT")) {
        n->Negated = true;
        Advance();
      }
      if (!IsKeyword("NULL")) Fail("NULL expected after IS");
      Advance();
      return n;
    }
    // With no operator after it, the operand itself is the condition, as in a filter that consists
    // of a boolean field's name.
    auto n = binary(Node::opTruth);
    return n;
  }

  std::string_view FText;
  const TFilterExpression::TFieldResolver& FResolve;
  const TFilterExpression::TParamResolver& FParams;
  std::vector<int>& FUsed;
  size_t FPos = 0;
  // The current nesting of ParseFactor calls. It is not restored when Fail throws, since the error
  // ends the parse.
  int FDepth = 0;
  TToken FTok;
};

}  // namespace

std::unique_ptr<TFilterExpression> TFilterExpression::Parse(std::string_view text, const TFieldResolver& resolve,
                                                            const TParamResolver& params) {
  std::unique_ptr<TFilterExpression> e(new TFilterExpression());
  // A blank filter leaves the root empty, which Evaluate takes as "accept everything". Callers get
  // an object either way and need no null check.
  if (Trim(text).empty()) return e;
  // The parser records field indexes directly in the expression's FUsedFields while it resolves
  // names. An error at any point throws, and the unfinished expression is released.
  TParser p(text, resolve, params, e->FUsedFields);
  e->FRoot = p.ParseAll();
  return e;
}

bool TFilterExpression::Evaluate(const IFilterRecord& record, const TFilterOptionsFlags& options) const {
  return !FRoot || FRoot->Eval(record, options);
}

}  // namespace db
