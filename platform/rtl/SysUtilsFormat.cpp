// `Format` with the platform's semantics over typed open-array arguments.
#include <cstdint>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/rtl/Variants.h"

namespace rtl {

namespace {

// Expands a format string by copying literal text and replacing each % specifier with a converted
// argument. Run finds the specifiers, Specifier reads index, "-", width, precision and type in
// that order, and Convert fetches the value and turns it into text, which Specifier then pads.
// FNext is the shared cursor: "*" and values both take the argument it points at and move it on,
// and an index resets it. A bad specifier or an argument of the wrong type throws EConvertError.
class TFormatter {
 public:
  TFormatter(std::string_view format, const TVarRec* args, std::size_t count, const TFormatSettings& fs)
      : FFormat(format), FArgs(args), FCount(count), FFs(fs) {}

  std::string Run() {
    std::string out;
    out.reserve(FFormat.size() + 16);
    std::size_t i = 0;
    while (i < FFormat.size()) {
      std::size_t pct = FFormat.find('%', i);
      if (pct == std::string_view::npos) {
        out.append(FFormat.substr(i));
        break;
      }
      out.append(FFormat.substr(i, pct - i));
      i = pct + 1;
      if (i < FFormat.size() && FFormat[i] == '%') {
        out.push_back('%');
        ++i;
        continue;
      }
      i = Specifier(i, out);
    }
    return out;
  }

 private:
  [[noreturn]] void Invalid() const {
    throw EConvertError("Format '" + std::string(FFormat) + "' invalid or incompatible with argument");
  }
  [[noreturn]] void Missing() const { throw EConvertError("No argument for format '" + std::string(FFormat) + "'"); }

  const TVarRec& NextArg() {
    // Checked at the moment of use, so an index beyond the arguments is caught here too.
    if (FNext >= FCount) Missing();
    return FArgs[FNext++];
  }

  // A number of the specifier, or "*" taken from the arguments; -1 when absent.
  int Number(std::size_t& i) {
    if (i < FFormat.size() && FFormat[i] == '*') {
      ++i;
      const TVarRec& a = NextArg();
      if (a.VType != vtInteger) Invalid();
      return a.VInteger;
    }
    if (i >= FFormat.size() || FFormat[i] < '0' || FFormat[i] > '9') return -1;
    long v = 0;
    while (i < FFormat.size() && FFormat[i] >= '0' && FFormat[i] <= '9') {
      v = v * 10 + (FFormat[i] - '0');
      // Tested after each digit, which keeps v far from overflow however long the digit run is.
      if (v > 1'000'000) Invalid();
      ++i;
    }
    return static_cast<int>(v);
  }

  std::size_t Specifier(std::size_t i, std::string& out) {
    int n = Number(i);
    // The first number is an index only when ":" follows. "%1:s" takes argument 1, and the next
    // plain specifier continues with argument 2; "%:s" means index 0.
    if (i < FFormat.size() && FFormat[i] == ':') {
      ++i;
      if (n < 0) n = 0;
      FNext = static_cast<std::size_t>(n);
      n = -1;
    }
    bool left = false;
    if (n < 0 && i < FFormat.size() && FFormat[i] == '-') {
      left = true;
      ++i;
    }
    // A first number without ":" was the width already: "%8d" arrives with n = 8. After an index
    // or "-" the width is still to be read, and stays -1 when absent.
    int width = n >= 0 ? n : Number(i);
    int prec = -1;
    if (i < FFormat.size() && FFormat[i] == '.') {
      ++i;
      prec = Number(i);
      if (prec < 0) prec = 0;
    }
    if (i >= FFormat.size()) Invalid();
    char type = FFormat[i++];
    std::string text = Convert(type, prec);
    // Width counts code points, not bytes: "né" has 3 bytes but 2 code points, so width 5 adds 3
    // spaces.
    std::size_t len = CodePointCount(text);
    if (width > 0 && len < static_cast<std::size_t>(width)) {
      std::string pad(static_cast<std::size_t>(width) - len, ' ');
      text = left ? text + pad : pad + text;
    }
    out += text;
    return i;
  }

  // Precision is the least number of digits. The sign is set aside so that the zeros go behind it:
  // -5 with precision 3 gives "-005".
  static std::string PadDigits(std::string digits, int prec) {
    bool neg = !digits.empty() && digits[0] == '-';
    if (neg) digits.erase(0, 1);
    if (prec > 0 && digits.size() < static_cast<std::size_t>(prec))
      digits.insert(0, static_cast<std::size_t>(prec) - digits.size(), '0');
    return neg ? "-" + digits : digits;
  }

  std::string Convert(char type, int prec) {
    switch (type) {
      case 'd': case 'D': {
        const TVarRec& a = NextArg();
        if (a.VType == vtInteger) return PadDigits(IntToStr(a.VInteger), prec);
        if (a.VType == vtInt64) return PadDigits(IntToStr(a.VInt64), prec);
        // Invalid does not return, so no case falls through into the next.
        Invalid();
      }
      case 'u': case 'U': {
        const TVarRec& a = NextArg();
        if (a.VType == vtInteger) return PadDigits(UIntToStr(static_cast<std::uint32_t>(a.VInteger)), prec);
        if (a.VType == vtInt64) return PadDigits(UIntToStr(static_cast<UInt64>(a.VInt64)), prec);
        Invalid();
      }
      case 'x': case 'X': {
        const TVarRec& a = NextArg();
        // The step through 32 bits stops sign extension: -1 as vtInteger gives FFFFFFFF, not
        // sixteen F.
        if (a.VType == vtInteger) return IntToHex(static_cast<std::uint32_t>(a.VInteger), prec);
        if (a.VType == vtInt64) return IntToHex(a.VInt64, prec);
        Invalid();
      }
      case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'n': case 'N': case 'm': case 'M':
        return Float(static_cast<char>(type | 0x20), prec);
      case 's': case 'S': {
        std::string s = Text(NextArg());
        // For strings the precision is a maximum in code points. Stepping with Utf8Next finds the
        // byte position of the cut, so no UTF-8 sequence is split.
        if (prec >= 0 && CodePointCount(s) > static_cast<std::size_t>(prec)) {
          std::size_t pos = 0;
          for (int k = 0; k < prec; ++k) Utf8Next(s, pos);
          s.resize(pos);
        }
        return s;
      }
      case 'p': case 'P': {
        const TVarRec& a = NextArg();
        const void* p = nullptr;
        switch (a.VType) {
          case vtPointer: p = a.VPointer; break;
          case vtObject: p = a.VObject; break;
          case vtClass: p = a.VClass; break;
          case vtInterface: p = a.VInterface; break;
          default: Invalid();
        }
        return IntToHex(static_cast<Int64>(reinterpret_cast<std::uintptr_t>(p)), 16);
      }
      default:
        Invalid();
    }
  }

  std::string Float(char type, int prec) {
    const TVarRec& a = NextArg();
    // Integers are not converted silently; "%f" with an integer argument throws.
    if (a.VType != vtExtended && a.VType != vtCurrency) Invalid();
    TFloatFormat ff;
    int precision, digits;
    switch (type) {
      // In the e and g forms the precision means significant digits, and digits is the exponent's
      // minimum width. In the other forms it means decimals.
      case 'e': ff = ffExponent; precision = prec < 0 ? 15 : prec; digits = 3; break;
      case 'g': ff = ffGeneral; precision = prec < 0 ? 15 : prec; digits = 3; break;
      case 'f': ff = ffFixed; precision = 18; digits = prec < 0 ? 2 : prec; break;
      case 'n': ff = ffNumber; precision = 18; digits = prec < 0 ? 2 : prec; break;
      default: ff = ffCurrency; precision = 18; digits = prec < 0 ? FFs.CurrencyDecimals : prec; break;
    }
    if (a.VType == vtCurrency && ff != ffExponent && ff != ffGeneral) return CurrToStrF(a.VCurrency, ff, digits, FFs);
    double v = a.VType == vtCurrency ? a.VCurrency.ToDouble() : a.VExtended;
    return FloatToStrF(v, ff, precision, digits, FFs);
  }

  std::string Text(const TVarRec& a) {
    switch (a.VType) {
      case vtString: case vtAnsiString: case vtUnicodeString: case vtWideString: case vtPChar: case vtPWideChar:
        return std::string(a.VText);
      // A vtChar is a single Windows-1252 byte, so values above 127 must be converted to become
      // valid UTF-8.
      case vtChar: return Win1252ToUtf8(std::string_view(&a.VChar, 1));
      case vtWideChar: return CodePointToUtf8(a.VWideChar);
      case vtVariant: return a.VVariant ? VarToStr(*a.VVariant) : std::string();
      default: Invalid();
    }
  }

  std::string_view FFormat;
  const TVarRec* FArgs;
  std::size_t FCount;
  // The format, the arguments and the settings are all borrowed and must outlive the formatter;
  // Format uses it within one expression.
  const TFormatSettings& FFs;
  std::size_t FNext = 0;
};

}  // namespace

std::string Format(std::string_view format, TVarRecs args, const TFormatSettings& fs) {
  return TFormatter(format, args.begin(), args.size(), fs).Run();
}

std::string Format(std::string_view format, const std::vector<TVarRec>& args, const TFormatSettings& fs) {
  return TFormatter(format, args.data(), args.size(), fs).Run();
}

}  // namespace rtl
