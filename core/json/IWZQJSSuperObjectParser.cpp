// The parser: one state machine that reads the JavaScript-literal dialect of
// JSON into values and, given a context value, evaluates paths against it.
// It never raises: a text that does not parse gives no value.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <istream>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/json/IWZQJSSuperObject.h"
#include "core/json/IWZQJSSuperObjectInternal.h"

namespace zq {

using namespace jsonimpl;

// The pending lists keep their storage from one parse to the next on a thread.
TSuperTokenizer::TSuperTokenizer() : members(TakeScratch<TSuperAvlEntry>()), elements(TakeScratch<ISuperObject>()) {
  Reset();
}

TSuperTokenizer::~TSuperTokenizer() {
  GiveScratch(members);
  GiveScratch(elements);
}

void TSuperTokenizer::ResetLevel(int adepth) {
  TSuperTokenerSrec& r = stack[adepth];
  r.state = tsEatws;
  r.saved_state = tsStart;
  r.obj.reset();
  r.current.reset();
  r.first = 0;
  r.parent.reset();
  r.gparent.reset();
}

void TSuperTokenizer::Reset() {
  for (int i = depth; i >= 0; --i) ResetLevel(i);
  depth = 0;
  err = teSuccess;
  members.clear();
  elements.clear();
}

namespace {

enum : unsigned char { kBlank = 1, kReserved = 2, kWord = 4, kNumber = 8, kHexDigit = 16 };

struct CharClasses {
  unsigned char c[256]{};
  constexpr CharClasses() {
    for (int b : {8, 9, 10, 12, 13, 32}) c[b] |= kBlank | kReserved;
    for (unsigned char b : {'\0', '"', '(', ')', ',', '.', ':', '[', ']', '{', '}'}) c[b] |= kReserved;
    c[static_cast<unsigned char>('.')] |= kWord;
    c[static_cast<unsigned char>('_')] |= kWord;
    for (int b = 'A'; b <= 'Z'; ++b) c[b] |= kWord;
    for (int b = 'a'; b <= 'z'; ++b) c[b] |= kWord;
    for (int b = '0'; b <= '9'; ++b) c[b] |= kNumber | kHexDigit;
    for (unsigned char b : {'.', '+', '-', 'e', 'E'}) c[b] |= kNumber;
    for (int b = 'A'; b <= 'F'; ++b) c[b] |= kHexDigit;
    for (int b = 'a'; b <= 'f'; ++b) c[b] |= kHexDigit;
  }
};
constexpr CharClasses kClass;

inline bool Is(unsigned c, unsigned char cls) { return (kClass.c[c & 0xFF] & cls) != 0; }

/// Whether the character starting with this byte is a code unit of 256 or
/// above: lead bytes of U+0100 and beyond. Lower lead bytes, continuation
/// bytes and malformed bytes read as Latin-1 (below 256).
inline bool UnitFrom256(unsigned c) { return c >= 0xC4 && c <= 0xF4; }

inline unsigned HexValue(unsigned c) { return c <= '9' ? c - '0' : (c & 7) + 9; }

void CallMethod(const ISuperObject& method, const ISuperObject& that, const ISuperObject& params, ISuperObject& result) {
  if (method && method->AsMethod()) method->AsMethod()(that, params, result);
}

/// The first position from `q` on that holds the quote, a backslash or a
/// zero byte, or `size`: where a run of plain string characters ends.
inline std::size_t StringEnd(const unsigned char* s, std::size_t q, std::size_t size, unsigned char quote) {
#if defined(__SSE2__)
  const __m128i vq = _mm_set1_epi8(static_cast<char>(quote));
  const __m128i vb = _mm_set1_epi8('\\');
  const __m128i vz = _mm_setzero_si128();
  for (; q + 16 <= size; q += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + q));
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, vq), _mm_cmpeq_epi8(v, vb)), _mm_cmpeq_epi8(v, vz));
    if (const int mask = _mm_movemask_epi8(hit)) return q + static_cast<std::size_t>(__builtin_ctz(mask));
  }
#endif
  while (q < size && s[q] != quote && s[q] != '\\' && s[q] != 0) ++q;
  return q;
}

/// Starts a member of the object being read, named by `name` (which holds
/// no zero byte); its value follows.
void OpenPlainMember(TSuperTokenizer& tok, std::string_view name, std::uint32_t hash) {
  TSuperAvlEntry& e = tok.members.emplace_back();
  e.Hash = hash;
  e.Name.assign(name.data(), name.size());
}
void OpenPlainMember(TSuperTokenizer& tok, std::string_view name) { OpenPlainMember(tok, name, NameHash(name)); }

/// The same for a name read by the states: the token up to its first zero.
void OpenMember(TSuperTokenizer& tok, std::string_view name) { OpenPlainMember(tok, name.substr(0, name.find('\0'))); }

/// Moves the level's members into its object in one build.
void CloseObject(TSuperTokenizer& tok, TSuperTokenerSrec& r) {
  auto first = tok.members.begin() + static_cast<std::ptrdiff_t>(r.first);
  r.current->AsObject()->PutAll(std::span<TSuperAvlEntry>(first, tok.members.end()), &tok.pages);
  tok.members.erase(first, tok.members.end());
}

/// Moves the level's elements into its array.
void CloseArray(TSuperTokenizer& tok, TSuperTokenerSrec& r) {
  auto first = tok.elements.begin() + static_cast<std::ptrdiff_t>(r.first);
  r.current->AsArray()->AddAll(std::span<ISuperObject>(first, tok.elements.end()));
  tok.elements.erase(first, tok.elements.end());
}

ISuperObject LastElement(TSuperArray* a) { return a->Length() > 0 ? a->GetO(a->Length() - 1) : ISuperObject(); }

/// The double a number token stands for: the value of its longest leading
/// number, as `PrefixToDouble` reads it. A token that `std::from_chars` reads
/// to a normal nonzero double takes that (both readings round correctly and
/// take the same prefix); any other goes the C library's road.
double TokenToDouble(std::string_view t) {
  double d = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
  (void)p;
  if (ec == std::errc() && std::isnormal(d)) return d;
  return PrefixToDouble(t);
}

/// A token of an optional minus and up to 18 digits (no overflow possible).
inline bool ShortInteger(std::string_view t, Int64& v) {
  std::size_t i = !t.empty() && t[0] == '-';
  if (i == t.size() || t.size() - i > 18) return false;
  Int64 acc = 0;
  for (std::size_t k = i; k < t.size(); ++k) {
    const unsigned d = static_cast<unsigned char>(t[k]) - '0';
    if (d > 9) return false;
    acc = acc * 10 + d;
  }
  v = i ? -acc : acc;
  return true;
}

/// The number token as a value: an integer, an exact currency amount (a '.'
/// and at most four decimals) or a double. A malformed token takes the value
/// of its longest leading number (0 when there is none); an integer or an
/// amount that does not fit 64 bits becomes a double.
ISuperObject NumberValue(TNodePages& pages, std::string_view t, int isDouble, int floatCount, bool& isInt,
                         Int64& intValue) {
  isInt = false;
  if (isDouble == 0) {
    Int64 v = 0;
    if (!ShortInteger(t, v)) {
      auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
      (void)p;
      if (ec == std::errc::result_out_of_range) return ISuperObject(new (pages) TSuperObject(PrefixToDouble(t)));
      if (ec != std::errc()) v = 0;
    }
    isInt = true;
    intValue = v;
    return ISuperObject(new (pages) TSuperObject(v));
  }
  if (floatCount >= 0) {
    static constexpr Int64 kScale[] = {10000, 1000, 100, 10, 1};
    Int64 scaled;
    // The common amount: an optional minus, up to 18 digits and one '.'.
    {
      std::size_t i = !t.empty() && t[0] == '-', digitCount = 0, points = 0;
      Int64 acc = 0;
      for (std::size_t k = i; k < t.size(); ++k) {
        const unsigned d = static_cast<unsigned char>(t[k]) - '0';
        if (d <= 9) {
          if (++digitCount > 18) break;  // before the digit can overflow the sum
          acc = acc * 10 + d;
        } else if (t[k] == '.') {
          ++points;
        } else {
          points = 2;
          break;
        }
      }
      if (points == 1 && digitCount >= 1 && digitCount <= 18) {
        if (__builtin_mul_overflow(i ? -acc : acc, kScale[floatCount], &scaled))
          return ISuperObject(new (pages) TSuperObject(PrefixToDouble(t)));
        return TSuperObject::CreateCurrency(Currency::FromScaled(scaled), pages);
      }
    }
    char digits[64];
    std::string big;
    char* d = digits;
    if (t.size() >= sizeof digits) {
      big.resize(t.size());
      d = big.data();
    }
    std::size_t n = 0;
    for (char c : t) {
      if (c != '.') d[n++] = c;
    }
    Int64 v = 0;
    auto [p, ec] = std::from_chars(d, d + n, v);
    (void)p;
    if (ec == std::errc::result_out_of_range || __builtin_mul_overflow(v, kScale[floatCount], &scaled))
      return ISuperObject(new (pages) TSuperObject(PrefixToDouble(t)));
    if (ec != std::errc()) scaled = 0;
    return TSuperObject::CreateCurrency(Currency::FromScaled(scaled), pages);
  }
  return ISuperObject(new (pages) TSuperObject(TokenToDouble(t)));
}

/// Reads number characters from `pos` (one at least) up to the first other
/// one or `size`, keeping the token's kind as the number state does; returns
/// the position after them.
inline std::size_t ScanNumber(const unsigned char* s, std::size_t pos, std::size_t size, int& isDouble,
                              int& floatCount) {
  // A decimal count of 0 or more is only ever set together with the double
  // mark, so a digit needs no look at the mark.
  std::size_t q = pos;
  do {
    const unsigned char d = s[q];
    if (static_cast<unsigned>(d - '0') <= 9) {
      if (floatCount >= 0 && ++floatCount > 4) floatCount = -1;
    } else if (d == '.') {
      isDouble = 1;
      floatCount = 0;
    } else if (d == 'e' || d == 'E') {
      isDouble = 1;
      floatCount = -1;
    }
    ++q;
  } while (q < size && Is(s[q], kNumber));
  return q;
}

/// The leading decimal digits of the eight bytes at `p`: their count, and
/// their value in `value`.
inline std::size_t EightDigits(const unsigned char* p, std::uint64_t& value) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  if constexpr (std::endian::native != std::endian::little) w = __builtin_bswap64(w);  // first byte lowest
  // A digit byte becomes 0..9 with a clear high half, also after adding 6;
  // a carry out of a byte only reaches bytes after the first other one.
  const std::uint64_t x = w ^ 0x3030303030303030u;
  const std::uint64_t other = (x | (x + 0x0606060606060606u)) & 0xF0F0F0F0F0F0F0F0u;
  const std::size_t n = other ? static_cast<std::size_t>(__builtin_ctzll(other)) >> 3 : 8;
  if (n == 0) {
    value = 0;
    return 0;
  }
  // The digits moved to the top, zeros (leading) below: eight digits pairwise joined.
  std::uint64_t v = x << (8 * (8 - n));
  v = (v * 2561) >> 8;
  v = ((v & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
  v = ((v & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
  value = v;
  return n;
}

/// The common number tokens read in one pass: an optional minus, 1 to 18
/// digits and, optionally, a '.' with up to four decimals (18 digits in all),
/// ended by a character that is no number character (or the end). Gives the
/// value `NumberValue` gives for that token (an integer, or a currency amount)
/// and returns the position after it; returns 0 (nothing set) for any other
/// token.
inline std::size_t PlainNumber(TNodePages& pages, const unsigned char* s, std::size_t pos, std::size_t size,
                               ISuperObject& out) {
  static constexpr Int64 kScale[] = {10000, 1000, 100, 10, 1};
  const bool minus = s[pos] == '-';
  std::size_t q = pos + minus;
  const std::size_t start = q;
  // Eight digits at a time where eight bytes remain (a sum of more than 18
  // digits may wrap: it is not used then), the rest one by one up to the 19th.
  static constexpr std::uint64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
  std::uint64_t acc = 0;
  while (q + 8 <= size && q - start <= 18) {
    std::uint64_t chunk;
    const std::size_t n = EightDigits(s + q, chunk);
    acc = acc * kPow10[n] + chunk;
    q += n;
    if (n < 8) break;
  }
  unsigned d;
  const std::size_t stop = std::min(size, start + 19);
  for (; q < stop && (d = static_cast<unsigned>(s[q]) - '0') <= 9; ++q) acc = acc * 10 + d;
  const std::size_t digits = q - start;
  if (digits == 0 || digits > 18) return 0;
  if (q == size || s[q] != '.') {
    if (q < size && Is(s[q], kNumber)) return 0;
    const Int64 v = static_cast<Int64>(acc);
    out = ISuperObject(new (pages) TSuperObject(minus ? -v : v));
    return q;
  }
  const std::size_t point = ++q;
  while (q < size && (d = static_cast<unsigned>(s[q]) - '0') <= 9) {
    acc = acc * 10 + d;
    if (q - point >= 4 || digits + (++q - point) > 18) return 0;
  }
  if (q < size && Is(s[q], kNumber)) return 0;
  const Int64 v = static_cast<Int64>(acc);
  Int64 scaled;
  if (__builtin_mul_overflow(minus ? -v : v, kScale[q - point], &scaled)) return 0;
  out = TSuperObject::CreateCurrency(Currency::FromScaled(scaled), pages);
  return q;
}

/// The short road of a value at a nested level (a member's or an element's):
/// a number, a string without escapes, true, false or null that ends inside
/// the text read now. Gives exactly what the value states give (they would
/// read the same characters and hand over the same value) and returns the
/// position after the value; returns 0 when the value needs the states.
///
/// The states read the blanks after a value on the value's level, and so
/// does a comment there: a text that ends inside such a comment ends the
/// parse with that value. The short road hands the blanks to the level
/// above, so it is not taken where a comment (or the end of the text read
/// now, behind which one may follow) comes after the blanks.
std::size_t QuickValue(TNodePages& pages, const unsigned char* s, std::size_t pos, std::size_t size,
                       bool terminated, ISuperObject& out) {
  if (pos >= size) return 0;
  auto followedWell = [&](std::size_t q) {
    while (q < size && Is(s[q], kBlank)) ++q;
    return q < size ? s[q] != '/' : terminated;
  };
  const unsigned c = s[pos];
  // The character after a value of `n` characters, 0 at the end of a
  // terminated text; false when it is not in this text.
  auto after = [&](std::size_t n, unsigned& next) {
    if (pos + n < size) next = s[pos + n];
    else if (terminated && pos + n == size) next = 0;
    else return false;
    return true;
  };
  switch (c) {
    case '"': case '\'': {
      std::size_t q = pos + 1;
      q = StringEnd(s, q, size, static_cast<unsigned char>(c));
      if (q >= size || s[q] != c || !followedWell(q + 1)) return 0;
      out = ISuperObject(
          new (pages) TSuperObject(std::string_view(reinterpret_cast<const char*>(s + pos + 1), q - pos - 1)));
      return q + 1;
    }
    case '-': case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9': {
      if (const std::size_t q = PlainNumber(pages, s, pos, size, out)) return followedWell(q) ? q : (out.reset(), 0);
      int isDouble = 0, floatCount = -1;
      const std::size_t q = ScanNumber(s, pos, size, isDouble, floatCount);
      if (!followedWell(q)) return 0;
      bool isInt;
      Int64 iv;
      out = NumberValue(pages, std::string_view(reinterpret_cast<const char*>(s + pos), q - pos), isDouble, floatCount,
                        isInt, iv);
      return q;
    }
    case 't': case 'f': case 'n': {
      const std::string_view kw = c == 't' ? "true" : (c == 'f' ? "false" : "null");
      unsigned next;
      if (size - pos < kw.size() || std::memcmp(s + pos, kw.data(), kw.size()) != 0 || !after(kw.size(), next) ||
          Is(next, kWord) || UnitFrom256(next) || !followedWell(pos + kw.size()))
        return 0;
      out = ISuperObject(c == 'n' ? new (pages) TSuperObject(stNull) : new (pages) TSuperObject(c == 't'));
      return pos + kw.size();
    }
    default:
      return 0;
  }
}

inline std::size_t SkipBlanks(const unsigned char* s, std::size_t p, std::size_t size) {
  while (p < size && Is(s[p], kBlank)) ++p;
  return p;
}

/// The short road through an object's members, from the quote of a name (the
/// level in its member-start state, blanks read): quoted names without
/// escapes, ':' and `QuickValue` values, as long as they come. Returns the
/// position reached, with the level's states set as the states would have
/// set them there (`pos` and nothing changed when not even a name was read);
/// the states go on from there with whatever the short road does not take.
std::size_t QuickMembers(TSuperTokenizer& tok, TSuperTokenerSrec& r, const unsigned char* s, std::size_t pos,
                         std::size_t size, bool terminated) {
  std::size_t p = pos;
  for (;;) {
    const unsigned char quote = s[p];
    const std::size_t q = StringEnd(s, p + 1, size, quote);
    if (q >= size || s[q] != quote) {
      if (p == pos) return pos;
      r.state = tsEatws;
      r.saved_state = tsObjectFieldStart;
      return p;
    }
    // The name ends at its quote: `StringEnd` stops at any zero byte before it.
    OpenPlainMember(tok, std::string_view(reinterpret_cast<const char*>(s + p + 1), q - p - 1));
    r.state = tsEatws;
    r.saved_state = tsObjectFieldEnd;
    p = SkipBlanks(s, q + 1, size);
    if (p >= size || s[p] != ':') return p;
    r.saved_state = tsObjectValue;
    p = SkipBlanks(s, p + 1, size);
    if (tok.depth > 30) return p;
    const std::size_t v = QuickValue(tok.pages, s, p, size, terminated, tok.members.back().Ptr);
    if (!v) return p;
    r.saved_state = tsObjectSep;
    p = SkipBlanks(s, v, size);
    if (p >= size || s[p] != ',') return p;
    r.saved_state = tsObjectFieldStart;
    p = SkipBlanks(s, p + 1, size);
    if (p >= size || (s[p] != '"' && s[p] != '\'')) return p;
  }
}

/// The short road through an array's elements, from the start of an element
/// (the level in its element state, blanks read, depth checked):
/// `QuickValue` values and ',' as long as they come. Returns as
/// `QuickMembers` does.
std::size_t QuickElements(TSuperTokenizer& tok, TSuperTokenerSrec& r, const unsigned char* s, std::size_t pos,
                          std::size_t size, bool terminated) {
  std::size_t p = pos;
  for (;;) {
    ISuperObject value;
    const std::size_t v = QuickValue(tok.pages, s, p, size, terminated, value);
    if (!v) {
      if (p == pos) return pos;
      r.state = tsEatws;
      r.saved_state = tsArray;
      return p;
    }
    tok.elements.push_back(std::move(value));
    r.state = tsEatws;
    r.saved_state = tsArraySep;
    p = SkipBlanks(s, v, size);
    if (p >= size || s[p] != ',') return p;
    r.saved_state = tsArray;
    p = SkipBlanks(s, p + 1, size);
    if (p >= size || s[p] == ']') return p;
  }
}

/// The direct road of a whole text (`ParseString` without a context value):
/// a recursive reader of objects and arrays whose members and elements are
/// quoted names, strings (escapes decoded as the states decode them),
/// numbers, true, false and null, with blanks between them. It builds exactly
/// the value the states build for such a text, without their per-level
/// bookkeeping. Anything else (a comment, a bare word or name, a root that is
/// no object or array, nesting of 30 levels and more, a text that ends inside
/// a value, any malformed piece) makes it give up: the caller then runs the
/// states over the whole text, which read it or report its error.
class TDirectReader {
 public:
  TDirectReader(TSuperTokenizer& tok, const unsigned char* s, std::size_t size) : FTok(tok), FS(s), FSize(size) {}

  /// The value of the text and where the reading stopped (after the blanks
  /// that follow it); false when the states must read the text.
  bool Read(ISuperObject& out, std::size_t& stop) {
    if (!Blanks() || (FS[FP] != '{' && FS[FP] != '[')) return false;
    if (!Value(out, 0)) return false;
    while (FP < FSize && Is(FS[FP], kBlank)) ++FP;
    if (FP < FSize && FS[FP] == '/') return false;  // a comment may follow
    stop = FP;
    return true;
  }

 private:
  static constexpr int kMaxLevel = 30;

  /// Skips blanks; false at the end of the text or before a comment.
  bool Blanks() {
    for (; FP < FSize; ++FP) {
      const unsigned c = FS[FP];
      if (c > ' ') return c != '/';
      if (!Is(c, kBlank)) return true;
    }
    return false;
  }

  /// A quoted text from its quote on: plain in place, with escapes in the
  /// tokenizer's buffer (`decoded` set).
  bool Text(std::string_view& text, bool& decoded) {
    const unsigned char quote = FS[FP];
    std::size_t q = StringEnd(FS, FP + 1, FSize, quote);
    if (q >= FSize) return false;
    if (FS[q] == quote) {
      text = std::string_view(reinterpret_cast<const char*>(FS + FP + 1), q - FP - 1);
      FP = q + 1;
      decoded = false;
      return true;
    }
    std::string& pb = FTok.pb;
    pb.assign(reinterpret_cast<const char*>(FS + FP + 1), q - FP - 1);
    for (;;) {
      if (FS[q] == quote) break;
      // A backslash (the text holds no zero byte).
      if (q + 1 >= FSize) return false;
      const unsigned c = FS[++q];
      ++q;
      switch (c) {
        case 'b': pb.push_back(8); break;
        case 'f': pb.push_back(12); break;
        case 'n': pb.push_back(10); break;
        case 'r': pb.push_back(13); break;
        case 't': pb.push_back(9); break;
        case 'u': case 'x': {
          const int width = c == 'u' ? 4 : 2;
          if (FSize - q < static_cast<std::size_t>(width)) return false;
          std::uint32_t unit = 0;
          for (int k = 0; k < width; ++k) {
            if (!Is(FS[q + k], kHexDigit)) return false;
            unit += HexValue(FS[q + k]) << ((width - 1 - k) * 4);
          }
          q += width;
          AppendCodeUnit(pb, unit);
          break;
        }
        default: pb.push_back(static_cast<char>(c)); break;
      }
      const std::size_t e = StringEnd(FS, q, FSize, quote);
      if (e >= FSize) return false;
      pb.append(reinterpret_cast<const char*>(FS + q), e - q);
      q = e;
    }
    text = pb;
    FP = q + 1;
    decoded = true;
    return true;
  }

  /// A member name from its quote on, opened as the object's next member.
  /// A plain ASCII name (the usual one) is hashed while it is scanned.
  bool Name() {
    const unsigned char quote = FS[FP];
    std::uint32_t h = 0;
    for (std::size_t q = FP + 1; q < FSize; ++q) {
      const unsigned c = FS[q];
      if (c == quote) {
        OpenPlainMember(FTok, std::string_view(reinterpret_cast<const char*>(FS + FP + 1), q - FP - 1), h);
        FP = q + 1;
        return true;
      }
      if (c == '\\' || c >= 0x80) break;
      h = NameHashStep(h, c);
    }
    std::string_view name;
    bool decoded;
    if (!Text(name, decoded)) return false;
    // A name ends at its first zero, which only an escape gives.
    OpenPlainMember(FTok, decoded ? name.substr(0, name.find('\0')) : name);
    return true;
  }

  /// A member's or an element's value: the scalars in the loop of the
  /// object or array, the nested ones in a call of their own.
  __attribute__((always_inline)) bool Value(ISuperObject& out, int level) {
    const unsigned c = FS[FP];
    switch (c) {
      case '{': return Object(out, level);
      case '[': return Array(out, level);
      case '"': case '\'': {
        std::string_view text;
        bool decoded;
        if (!Text(text, decoded)) return false;
        out = ISuperObject(new (FTok.pages) TSuperObject(text));
        return true;
      }
      case '-': case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9': {
        if (const std::size_t q = PlainNumber(FTok.pages, FS, FP, FSize, out)) {
          FP = q;
          return true;
        }
        int isDouble = 0, floatCount = -1;
        const std::size_t q = ScanNumber(FS, FP, FSize, isDouble, floatCount);
        bool isInt;
        Int64 iv;
        out = NumberValue(FTok.pages, std::string_view(reinterpret_cast<const char*>(FS + FP), q - FP), isDouble,
                          floatCount, isInt, iv);
        FP = q;
        return true;
      }
      case 't': case 'f': case 'n': {
        const std::string_view kw = c == 't' ? "true" : (c == 'f' ? "false" : "null");
        if (FSize - FP < kw.size() || std::memcmp(FS + FP, kw.data(), kw.size()) != 0) return false;
        const unsigned next = FP + kw.size() < FSize ? FS[FP + kw.size()] : 0;
        if (Is(next, kWord) || UnitFrom256(next)) return false;
        out = ISuperObject(c == 'n' ? new (FTok.pages) TSuperObject(stNull) : new (FTok.pages) TSuperObject(c == 't'));
        FP += kw.size();
        return true;
      }
      default:
        return false;
    }
  }

  __attribute__((noinline)) bool Object(ISuperObject& out, int level) {
    if (level >= kMaxLevel) return false;
    out = ISuperObject(new (FTok.pages) TSuperObject(stObject, FTok.pages));
    const std::size_t first = FTok.members.size();
    ++FP;
    if (!Blanks()) return false;
    for (;;) {
      unsigned c = FS[FP];
      if (c == '}') break;
      if (c != '"' && c != '\'') return false;
      if (!Name()) return false;
      const std::size_t index = FTok.members.size() - 1;
      if (!Blanks() || FS[FP] != ':') return false;
      ++FP;
      if (!Blanks()) return false;
      ISuperObject v;
      if (!Value(v, level + 1)) return false;
      FTok.members[index].Ptr = std::move(v);
      if (!Blanks()) return false;
      c = FS[FP];
      if (c == '}') break;
      if (c != ',') return false;
      ++FP;
      if (!Blanks()) return false;
    }
    ++FP;
    auto from = FTok.members.begin() + static_cast<std::ptrdiff_t>(first);
    out->AsObject()->PutAll(std::span<TSuperAvlEntry>(from, FTok.members.end()), &FTok.pages);
    FTok.members.erase(from, FTok.members.end());
    return true;
  }

  __attribute__((noinline)) bool Array(ISuperObject& out, int level) {
    if (level >= kMaxLevel) return false;
    out = ISuperObject(new (FTok.pages) TSuperObject(stArray, FTok.pages));
    const std::size_t first = FTok.elements.size();
    ++FP;
    if (!Blanks()) return false;
    for (;;) {
      if (FS[FP] == ']') break;
      ISuperObject v;
      if (!Value(v, level + 1)) return false;
      FTok.elements.push_back(std::move(v));
      if (!Blanks()) return false;
      const unsigned c = FS[FP];
      if (c == ']') break;
      if (c != ',') return false;
      ++FP;
      if (!Blanks()) return false;
    }
    ++FP;
    auto from = FTok.elements.begin() + static_cast<std::ptrdiff_t>(first);
    out->AsArray()->AddAll(std::span<ISuperObject>(from, FTok.elements.end()));
    FTok.elements.erase(from, FTok.elements.end());
    return true;
  }

  TSuperTokenizer& FTok;
  const unsigned char* FS;
  std::size_t FSize;
  std::size_t FP = 0;
};

struct ParseResult {
  ISuperObject value;
  std::size_t stop = 0;  // position of the unit at which the machine stopped
};

ParseResult Run(TSuperTokenizer& tok, const unsigned char* s, std::size_t size, bool terminated, bool strict,
                const ISuperObject& that, TSuperFindOptions options, const ISuperObject& put, TSuperType dt) {
  tok.char_offset = 0;
  tok.err = teSuccess;
  std::size_t pos = 0;
  int evalstack = 0;  // index and argument expressions being parsed
  ISuperObject F;     // the finished value a level hands to the one above
  const bool putValue = options.Contains(foPutValue);
  const bool deleteValue = options.Contains(foDelete);
  const bool createPath = options.Contains(foCreatePath);
  const TSuperType thatType = that ? that->GetDataType() : stNull;
  unsigned c = 0;

  for (;;) {
    if (pos >= size && !terminated) {
      const TSuperTokenerSrec& r = tok.stack[tok.depth];
      tok.err = tok.depth == 0 && r.state == tsEatws && r.saved_state == tsFinish ? teSuccess : teContinue;
      goto done;
    }
    c = pos < size ? s[pos] : 0;
    for (;;) {
      TSuperTokenerSrec& r = tok.stack[tok.depth];
      switch (r.state) {
        case tsEatws:
          if (Is(c, kBlank)) {
            std::size_t q = pos + 1;
            while (q < size && Is(s[q], kBlank)) ++q;
            tok.char_offset += static_cast<Int64>(q - pos);
            pos = q;
            goto next;
          }
          if (c == '/') {
            tok.pb.assign(1, '/');
            r.state = tsCommentStart;
            goto consume;
          }
          r.state = r.saved_state;
          continue;

        case tsStart:
          switch (c) {
            case '"': case '\'':
              r.state = tsString;
              tok.pb.clear();
              tok.quote_char = static_cast<char>(c);
              goto consume;
            case '-':
              r.state = tsNumber;
              tok.pb.clear();
              tok.is_double = 0;
              tok.floatcount = -1;
              continue;
            case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
              if (tok.depth == 0 && thatType == stObject && that) {
                r.state = tsIdentifier;
                tok.pb.clear();
                r.current = that;
                continue;
              }
              r.state = tsNumber;
              tok.pb.clear();
              tok.is_double = 0;
              tok.floatcount = -1;
              continue;
            case '{':
              r.current = ISuperObject(new (tok.pages) TSuperObject(stObject, tok.pages));
              r.first = tok.members.size();
              r.saved_state = tsObjectFieldStart;
              r.state = tsEatws;
              goto consume;
            case '[':
              r.current = ISuperObject(new (tok.pages) TSuperObject(stArray, tok.pages));
              r.first = tok.elements.size();
              r.saved_state = tsArray;
              r.state = tsEatws;
              goto consume;
            case '(':
              if (tok.depth == 0 && that && thatType == stMethod) {
                r.current = that;
                r.state = tsParamValue;
              }
              goto consume;
            case 'N': case 'n':
              r.state = tsNull;
              tok.pb.clear();
              tok.st_pos = 0;
              continue;
            case 'T': case 't': case 'F': case 'f':
              r.state = tsBoolean;
              tok.pb.clear();
              tok.st_pos = 0;
              continue;
            default:
              r.state = tsIdentifier;
              tok.pb.clear();
              continue;
          }

        case tsFinish:
          if (tok.depth == 0) goto done;
          F = std::move(r.current);
          tok.ResetLevel(tok.depth);
          --tok.depth;
          continue;

        case tsNull:
        case tsBoolean: {
          static constexpr std::string_view kNull[] = {"null"};
          static constexpr std::string_view kBool[] = {"true", "false"};
          const std::string_view* kw = r.state == tsNull ? kNull : kBool;
          const int kwCount = r.state == tsNull ? 1 : 2;
          tok.pb.push_back(static_cast<char>(c));
          int match = -1;
          for (int i = 0; i < kwCount; ++i) {
            std::size_t m = std::min<std::size_t>(static_cast<std::size_t>(tok.st_pos) + 1, kw[i].size());
            if (std::string_view(tok.pb).substr(0, m) == kw[i].substr(0, m)) {
              match = i;
              break;
            }
          }
          if (match < 0) {
            tok.pb.pop_back();
            r.state = tsIdentifier;
            continue;
          }
          if (static_cast<std::size_t>(tok.st_pos) == kw[match].size()) {
            if (Is(c, kWord) || UnitFrom256(c)) {
              r.state = tsIdentifier;
              goto consume;
            }
            if (r.state == tsNull) r.current = ISuperObject(new (tok.pages) TSuperObject(stNull));
            else r.current = ISuperObject(new (tok.pages) TSuperObject(match == 0));
            r.saved_state = tsFinish;
            r.state = tsEatws;
            continue;
          }
          ++tok.st_pos;
          goto consume;
        }

        case tsCommentStart:
          if (c == '*') {
            r.state = tsComment;
            goto consume;
          }
          if (c == '/') {
            r.state = tsCommentEol;
            goto consume;
          }
          tok.err = teParseComment;
          goto done;

        case tsComment:
          if (c == '*') {
            r.state = tsCommentEnd;
            goto consume;
          }
          if (c != 0) {
            std::size_t q = pos + 1;
            while (q < size && s[q] != '*' && s[q] != 0) ++q;
            tok.char_offset += static_cast<Int64>(q - pos);
            pos = q;
            goto next;
          }
          goto consume;

        case tsCommentEol:
          if (c == '\n') r.state = tsEatws;
          goto consume;

        case tsCommentEnd:
          if (c == '/') r.state = tsEatws;
          else if (c != '*') r.state = tsComment;
          goto consume;

        case tsString:
        case tsObjectField:
          // A string value, or a quoted member name.
          if (c == static_cast<unsigned char>(tok.quote_char)) {
            if (r.state == tsString) {
              r.current = ISuperObject(new (tok.pages) TSuperObject(std::string_view(tok.pb)));
              r.saved_state = tsFinish;
            } else {
              OpenMember(tok, tok.pb);
              r.saved_state = tsObjectFieldEnd;
            }
            r.state = tsEatws;
            goto consume;
          }
          if (c == '\\') {
            r.saved_state = r.state;
            r.state = tsStringEscape;
            goto consume;
          }
          if (c != 0) {
            const std::size_t q = StringEnd(s, pos + 1, size, static_cast<unsigned char>(tok.quote_char));
            tok.pb.append(reinterpret_cast<const char*>(s + pos), q - pos);
            tok.char_offset += static_cast<Int64>(q - pos);
            pos = q;
            goto next;
          }
          tok.pb.push_back(0);
          goto consume;

        case tsStringEscape:
          switch (c) {
            case 'b': tok.pb.push_back(8); break;
            case 'f': tok.pb.push_back(12); break;
            case 'n': tok.pb.push_back(10); break;
            case 'r': tok.pb.push_back(13); break;
            case 't': tok.pb.push_back(9); break;
            case 'u':
              tok.ucs_char = 0;
              tok.st_pos = 0;
              r.state = tsEscapeUnicode;
              goto consume;
            case 'x':
              tok.ucs_char = 0;
              tok.st_pos = 0;
              r.state = tsEscapeHexadecimal;
              goto consume;
            default: tok.pb.push_back(static_cast<char>(c)); break;
          }
          r.state = r.saved_state;
          goto consume;

        case tsEscapeUnicode:
        case tsEscapeHexadecimal: {
          if (!Is(c, kHexDigit)) {
            tok.err = teParseString;
            goto done;
          }
          const int width = r.state == tsEscapeUnicode ? 4 : 2;
          tok.ucs_char += HexValue(c) << ((width - 1 - tok.st_pos) * 4);
          if (++tok.st_pos == width) {
            AppendCodeUnit(tok.pb, tok.ucs_char);
            r.state = r.saved_state;
          }
          goto consume;
        }

        case tsIdentifier:
          if (!that) {
            // A bare word.
            bool endDelim = c == 0;
            if (!endDelim && tok.depth > 0) {
              TSuperTokenerState ps = tok.stack[tok.depth - 1].state;
              if (ps == tsArrayAdd) endDelim = c == ',' || c == ']';
              else if (ps == tsObjectValueAdd) endDelim = c == ',' || c == '}';
            }
            if (endDelim) {
              if (strict) {
                tok.err = teParseString;
                goto done;
              }
              while (!tok.pb.empty() && (tok.pb.back() == '\n' || tok.pb.back() == '\r' || tok.pb.back() == ' '))
                tok.pb.pop_back();
              std::string_view text(tok.pb);
              text = text.substr(0, text.find('\0'));
              r.current = ISuperObject(new (tok.pages) TSuperObject(text));
              r.saved_state = tsFinish;
              r.state = tsEatws;
              continue;
            }
            if (c == '\\') {
              r.saved_state = tsIdentifier;
              r.state = tsStringEscape;
              goto consume;
            }
            {
              std::size_t q = pos + 1;
              while (q < size && s[q] != '\\' && s[q] != 0 && s[q] != ',' && s[q] != ']' && s[q] != '}') ++q;
              tok.pb.append(reinterpret_cast<const char*>(s + pos), q - pos);
              tok.char_offset += static_cast<Int64>(q - pos);
              pos = q;
              goto next;
            }
          }
          // A path step.
          if (c >= 0x80 || !Is(c, kReserved)) {
            tok.pb.push_back(static_cast<char>(c));
            goto consume;
          }
          r.gparent = r.parent;
          r.parent = r.current ? r.current : that;
          {
            const ISuperObject parent = r.parent;
            const TSuperType pk = parent ? parent->GetDataType() : stNull;
            if (pk == stObject) {
              TSuperTableString* t = parent->AsObject();
              if (c == '.' || c == '[' || c == '(') {
                if (!tok.pb.empty()) r.current = t->GetO(tok.pb);
                r.state = c == '.' ? tsEvalProperty : (c == '[' ? tsEvalArray : tsEvalMethod);
                goto consume;
              }
              if (!tok.pb.empty()) r.current = t->GetO(tok.pb);
              if (evalstack == 0) {
                if (putValue) t->PutO(tok.pb, put);
                else if (deleteValue) t->Delete(tok.pb);
                else if (createPath && !t->GetO(tok.pb)) t->PutO(tok.pb, ISuperObject(new TSuperObject(dt)));
              }
              r.current = t->GetO(tok.pb);
              r.state = tsFinish;
              continue;
            }
            if (pk == stArray && r.obj) {
              TSuperArray* a = parent->AsArray();
              if (!r.obj->IsType(stInt) || r.obj->AsInteger() < 0 ||
                  r.obj->AsInteger() > std::numeric_limits<int>::max()) {
                tok.err = teEvalInt;
                goto done;
              }
              const int idx = static_cast<int>(r.obj->AsInteger());
              r.current = a->GetO(idx);
              r.obj.reset();
              if (c == '(') {
                r.state = tsEvalMethod;
                goto consume;
              }
              if (c == '.') {
                if (!r.current) {
                  if (!createPath) {
                    tok.err = teEvalObject;
                    goto done;
                  }
                  r.current = ISuperObject(new TSuperObject(stObject));
                  a->PutO(idx, r.current);
                }
                goto consume;
              }
              if (c == '[') {
                if (!r.current) {
                  if (!createPath) {
                    tok.err = teEvalArray;
                    goto done;
                  }
                  r.current = ISuperObject(new TSuperObject(stArray));
                  a->Add(r.current);
                }
                r.state = tsEvalArray;
                goto consume;
              }
              if (evalstack == 0 && putValue) {
                a->PutO(idx, put);
                r.current = put;
              } else if (evalstack == 0 && deleteValue) {
                r.current = a->Delete(idx);
              }
              r.state = tsFinish;
              continue;
            }
            if (pk == stArray) {
              TSuperArray* a = parent->AsArray();
              const bool adding = putValue && evalstack == 0;
              if (c == '(') {
                r.current = adding ? ISuperObject() : LastElement(a);
                r.state = tsEvalMethod;
                goto consume;
              }
              if (c == '.' || c == '[') {
                if (adding) {
                  r.current = ISuperObject(new TSuperObject(c == '.' ? stObject : stArray));
                  a->Add(r.current);
                } else {
                  r.current = LastElement(a);
                }
                if (c == '[') r.state = tsEvalArray;
                goto consume;
              }
              if (adding) {
                a->Add(put);
                r.current = put;
              } else if (tok.pb.empty()) {
                r.current = LastElement(a);
              }
              r.state = tsFinish;
              continue;
            }
            if (pk == stMethod) {
              if (c == '(' || c == '.' || c == '[') {
                r.current.reset();
                CallMethod(parent, r.gparent, r.obj, r.current);
                r.obj.reset();
                if (c == '(') r.state = tsEvalMethod;
                else if (c == '[') r.state = tsEvalArray;
                goto consume;
              }
              if (putValue && evalstack == 0) {
                tok.err = teEvalMethod;
                goto done;
              }
              r.current.reset();
              CallMethod(parent, r.gparent, r.obj, r.current);
              r.obj.reset();
              r.state = tsFinish;
              continue;
            }
            goto consume;
          }

        case tsNumber:
          if (Is(c, kNumber)) {
            const std::size_t q = ScanNumber(s, pos, size, tok.is_double, tok.floatcount);
            tok.pb.append(reinterpret_cast<const char*>(s + pos), q - pos);
            tok.char_offset += static_cast<Int64>(q - pos);
            pos = q;
            goto next;
          } else {
            bool isInt;
            Int64 iv = 0;
            ISuperObject v = NumberValue(tok.pages, tok.pb, tok.is_double, tok.floatcount, isInt, iv);
            if (isInt && thatType == stArray && that && tok.depth == 0) {
              // A bare index on an array context value is a path step.
              r.obj = v;
              r.current.reset();
              tok.pb.clear();
              r.state = tsIdentifier;
              continue;
            }
            r.current = std::move(v);
            r.saved_state = tsFinish;
            r.state = tsEatws;
            continue;
          }

        case tsArray:
          if (c == ']') {
            CloseArray(tok, r);
            r.saved_state = tsFinish;
            r.state = tsEatws;
            goto consume;
          }
          if (tok.depth > 30) {
            tok.err = teDepth;
            goto done;
          }
          if (const std::size_t q = QuickElements(tok, r, s, pos, size, terminated); q != pos) {
            tok.char_offset += static_cast<Int64>(q - pos);
            pos = q;
            goto next;
          }
          r.state = tsArrayAdd;
          ++tok.depth;
          tok.ResetLevel(tok.depth);
          continue;

        case tsArrayAdd:
          tok.elements.push_back(std::move(F));
          r.saved_state = tsArraySep;
          r.state = tsEatws;
          continue;

        case tsArraySep:
          if (c == ']') {
            CloseArray(tok, r);
            r.saved_state = tsFinish;
            r.state = tsEatws;
            goto consume;
          }
          if (c == ',') {
            r.saved_state = tsArray;
            r.state = tsEatws;
            goto consume;
          }
          tok.err = teParseArray;
          goto done;

        case tsObjectFieldStart:
          if (c == '}') {
            CloseObject(tok, r);
            r.saved_state = tsFinish;
            r.state = tsEatws;
            goto consume;
          }
          if (c == '"' || c == '\'') {
            if (const std::size_t q = QuickMembers(tok, r, s, pos, size, terminated); q != pos) {
              tok.char_offset += static_cast<Int64>(q - pos);
              pos = q;
              goto next;
            }
            tok.quote_char = static_cast<char>(c);
            tok.pb.clear();
            r.state = tsObjectField;
            goto consume;
          }
          if ((c < 0x80 && Is(c, kReserved)) || (strict && !UnitFrom256(c))) {
            tok.err = teParseObjectKeyName;
            goto done;
          }
          r.state = tsObjectUnquotedField;
          tok.pb.clear();
          continue;

        case tsObjectUnquotedField:
          if (c == ':' || c == 0) {
            OpenMember(tok, tok.pb);
            r.saved_state = tsObjectFieldEnd;
            r.state = tsEatws;
            continue;
          }
          if (c == '\\') {
            r.saved_state = tsObjectUnquotedField;
            r.state = tsStringEscape;
            goto consume;
          }
          {
            std::size_t q = pos + 1;
            while (q < size && s[q] != ':' && s[q] != '\\' && s[q] != 0) ++q;
            tok.pb.append(reinterpret_cast<const char*>(s + pos), q - pos);
            tok.char_offset += static_cast<Int64>(q - pos);
            pos = q;
            goto next;
          }

        case tsObjectFieldEnd:
          if (c == ':') {
            r.saved_state = tsObjectValue;
            r.state = tsEatws;
            goto consume;
          }
          tok.err = teParseObjectKeySep;
          goto done;

        case tsObjectValue:
          if (tok.depth > 30) {
            tok.err = teDepth;
            goto done;
          }
          if (const std::size_t q = QuickValue(tok.pages, s, pos, size, terminated, tok.members.back().Ptr)) {
            tok.char_offset += static_cast<Int64>(q - pos);
            pos = q;
            r.saved_state = tsObjectSep;
            r.state = tsEatws;
            goto next;
          }
          r.state = tsObjectValueAdd;
          ++tok.depth;
          tok.ResetLevel(tok.depth);
          continue;

        case tsObjectValueAdd:
          // The member opened last is this level's: deeper levels took theirs when they closed.
          tok.members.back().Ptr = std::move(F);
          r.saved_state = tsObjectSep;
          r.state = tsEatws;
          continue;

        case tsObjectSep:
          if (c == '}') {
            CloseObject(tok, r);
            r.saved_state = tsFinish;
            r.state = tsEatws;
            goto consume;
          }
          if (c == ',') {
            r.saved_state = tsObjectFieldStart;
            r.state = tsEatws;
            goto consume;
          }
          tok.err = teParseObjectValueSep;
          goto done;

        case tsEvalProperty:
        case tsEvalArray: {
          const bool isProperty = r.state == tsEvalProperty;
          const TSuperType want = isProperty ? stObject : stArray;
          if (!r.current && createPath && evalstack == 0) {
            r.current = ISuperObject(new TSuperObject(want));
            if (r.parent && r.parent->IsType(stObject)) r.parent->AsObject()->PutO(tok.pb, r.current);
          } else if (!r.current || !r.current->IsType(want)) {
            tok.err = isProperty ? teEvalObject : teEvalArray;
            goto done;
          }
          tok.pb.clear();
          r.state = isProperty ? tsIdentifier : tsParamValue;
          continue;
        }

        case tsEvalMethod:
          if (r.current && r.current->AsMethod()) {
            tok.pb.clear();
            r.obj = ISuperObject(new TSuperObject(stArray));
            r.state = tsMethodValue;
            continue;
          }
          tok.err = teEvalMethod;
          goto done;

        case tsParamValue:
        case tsMethodValue: {
          const bool param = r.state == tsParamValue;
          if (c == (param ? ']' : ')')) {
            r.state = tsIdentifier;
            goto consume;
          }
          if (tok.depth > 30) {
            tok.err = teDepth;
            goto done;
          }
          r.state = param ? tsParamPut : tsMethodPut;
          ++evalstack;
          ++tok.depth;
          tok.ResetLevel(tok.depth);
          continue;
        }

        case tsParamPut:
          r.obj = std::move(F);
          tok.pb.clear();
          r.saved_state = tsIdentifier;
          r.state = tsEatws;
          if (c == ']') {
            --evalstack;
            goto consume;
          }
          tok.err = teEvalArray;
          goto done;

        case tsMethodPut:
          r.obj->AsArray()->Add(F);
          F.reset();
          if (c == ')') {
            if (r.obj->AsArray()->Length() == 1) r.obj = r.obj->AsArray()->GetO(0);
            tok.pb.clear();
            r.saved_state = tsIdentifier;
            r.state = tsEatws;
            --evalstack;
            goto consume;
          }
          if (c == ',') {
            tok.pb.clear();
            r.saved_state = tsMethodValue;
            r.state = tsEatws;
            goto consume;
          }
          tok.err = teEvalMethod;
          goto done;
      }
    }
  consume:
    ++pos;
    ++tok.char_offset;
    if (c == 0) {
      const TSuperTokenerSrec& r = tok.stack[tok.depth];
      if (r.state != tsFinish && r.saved_state != tsFinish) tok.err = teParseEof;
      --pos;  // stopped at the zero
      goto done;
    }
  next:;
  }

done:
  ParseResult result;
  result.stop = pos;
  if (tok.err != teSuccess) return result;
  TSuperTokenerSrec& r = tok.stack[tok.depth];
  if (options.Contains(foCallMethod) && r.current && r.current->AsMethod()) {
    ISuperObject res;
    r.current->AsMethod()(r.parent, put, res);
    result.value = res;
  } else {
    result.value = r.current;
  }
  return result;
}

}  // namespace

ISuperObject TSuperObject::ParseEx(TSuperTokenizer& tok, const char* str, Int64 len, bool strict,
                                   const ISuperObject& that, TSuperFindOptions options, const ISuperObject& put,
                                   TSuperType dt) {
  auto* s = reinterpret_cast<const unsigned char*>(str);
  if (len < 0) return Run(tok, s, std::strlen(str), true, strict, that, options, put, dt).value;
  return Run(tok, s, static_cast<std::size_t>(len), false, strict, that, options, put, dt).value;
}

ISuperObject TSuperObject::ParseString(std::string_view s, bool strict, bool partial, const ISuperObject& that,
                                       TSuperFindOptions options, const ISuperObject& put, TSuperType dt) {
  s = s.substr(0, s.find('\0'));
  TSuperTokenizer tok;
  tok.pages.SizeFor(s.size());
  // Room for the members of a wide object (a member takes 5 bytes of text at
  // least, 12 and more as a rule): growing the pending list would move every
  // name read so far. The list keeps its storage for the thread's next parse.
  const std::size_t memberGuess = std::min(s.size() / 12, kScratchKeep / sizeof(TSuperAvlEntry));
  if (tok.members.capacity() < memberGuess) tok.members.reserve(memberGuess);
  if (!that && options.Empty()) {
    ISuperObject value;
    std::size_t stop = 0;
    if (TDirectReader(tok, reinterpret_cast<const unsigned char*>(s.data()), s.size()).Read(value, stop)) {
      if (!partial && stop != s.size()) return {};
      return value;
    }
    // The states read it from the start.
    tok.members.clear();
    tok.elements.clear();
    tok.pb.clear();
  }
  ParseResult r = Run(tok, reinterpret_cast<const unsigned char*>(s.data()), s.size(), true, strict, that, options,
                      put, dt);
  if (tok.err != teSuccess) return {};
  if (!partial && r.stop != s.size()) return {};
  return r.value;
}

ISuperObject TSuperObject::ParseStream(std::istream& stream, bool strict, bool partial, const ISuperObject& that,
                                       TSuperFindOptions options, const ISuperObject& put, TSuperType dt) {
  TSuperTokenizer tok;
  char bom[2] = {0, 0};
  stream.read(bom, 2);
  const bool utf16 = stream.gcount() == 2 && static_cast<unsigned char>(bom[0]) == 0xFF &&
                     static_cast<unsigned char>(bom[1]) == 0xFE;
  if (!utf16) {
    stream.clear();
    stream.seekg(0);
  }
  char buf[2048];
  std::string chunk;
  char32_t pendingHigh = 0;  // a high surrogate whose low half is in the next chunk
  ParseResult r;
  std::size_t chunkSize = 0;
  do {
    if (utf16) {
      stream.read(buf, 2048);
      std::size_t n = static_cast<std::size_t>(stream.gcount()) / 2;
      if (n == 0) break;
      chunk.clear();
      for (std::size_t i = 0; i < n; ++i) {
        char32_t u = static_cast<unsigned char>(buf[2 * i]) | (static_cast<unsigned char>(buf[2 * i + 1]) << 8);
        if (pendingHigh) {
          AppendCodePoint(chunk, pendingHigh);
          pendingHigh = 0;
          if (u >= 0xDC00 && u <= 0xDFFF) {
            AppendCodeUnit(chunk, u);
            continue;
          }
        }
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 == n) pendingHigh = u;
        else AppendCodeUnit(chunk, u);
      }
    } else {
      // Text without the UTF-16 mark is read as UTF-8, this system's text.
      stream.read(buf, 1024);
      std::size_t n = static_cast<std::size_t>(stream.gcount());
      if (n == 0) break;
      chunk.assign(buf, n);
    }
    chunkSize = chunk.size();
    r = Run(tok, reinterpret_cast<const unsigned char*>(chunk.data()), chunk.size(), false, strict, that, options,
            put, dt);
  } while (tok.err == teContinue);
  if (pendingHigh && tok.err == teContinue) {
    chunk.clear();
    AppendCodePoint(chunk, pendingHigh);
    chunkSize = chunk.size();
    r = Run(tok, reinterpret_cast<const unsigned char*>(chunk.data()), chunk.size(), false, strict, that, options,
            put, dt);
  }
  if (tok.err != teSuccess) return {};
  if (!partial && r.stop != chunkSize) return {};
  return tok.stack[tok.depth].current;
}

ISuperObject TSuperObject::ParseFile(const std::string& FileName, bool strict, bool partial,
                                     const ISuperObject& that, TSuperFindOptions options, const ISuperObject& put,
                                     TSuperType dt) {
  std::ifstream f(FileName, std::ios::binary);
  if (!f) throw rtl::EFOpenError("Cannot open file \"" + FileName + "\"");
  return ParseStream(f, strict, partial, that, options, put, dt);
}

}  // namespace zq
