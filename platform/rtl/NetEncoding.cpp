/*
 * Converts text and bytes between plain form and the codings of the web: Base64, percent coding,
 * HTML entities, JavaScript strings and CSS strings. The escapers append to a buffer the caller
 * owns, and the functions that return a string reserve space and call them. The HTML, JSON and CSS
 * escapers share one scheme: `run` marks the start of bytes not yet copied, which go out in one
 * piece when a byte needing an escape turns up, and once more at the end. Decoders come in
 * tolerant and strict kinds, which differ in what they do with malformed input. The only shared
 * state is constant tables.
 */
#include "platform/rtl/NetEncoding.h"

#include "platform/rtl/Unicode.h"

namespace rtl {

namespace {

constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kHex[] = "0123456789ABCDEF";

// Gives -1 for a character outside the alphabet, "=" included. `TryBase64DecodeStrict` has its own
// copy of this mapping, so a change here does not reach it.
int B64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The parameter is unsigned so that `b >> 4` stays within 0..15 for bytes above 127; callers cast
// their `char` for this reason.
void PercentByte(std::string& out, unsigned char b) {
  out.push_back('%');
  out.push_back(kHex[b >> 4]);
  out.push_back(kHex[b & 15]);
}

}  // namespace

std::string Base64Encode(std::string_view data, bool lineBreaks) {
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4 + data.size() / 38);
  std::size_t lineLen = 0;
  for (std::size_t i = 0; i < data.size(); i += 3) {
    // Three bytes are packed into 24 bits and read back as four groups of six. The single byte
    // 0x4D gives 0x4D0000, hence the values 19 and 16 and the text "TQ==".
    unsigned v = static_cast<unsigned char>(data[i]) << 16;
    std::size_t n = data.size() - i;
    if (n > 1) v |= static_cast<unsigned char>(data[i + 1]) << 8;
    if (n > 2) v |= static_cast<unsigned char>(data[i + 2]);
    // The break is written before the group that would start a new line, so the output never ends
    // in CR LF.
    if (lineBreaks && lineLen == 76) {
      out += "\r\n";
      lineLen = 0;
    }
    out.push_back(kB64[(v >> 18) & 63]);
    out.push_back(kB64[(v >> 12) & 63]);
    out.push_back(n > 1 ? kB64[(v >> 6) & 63] : '=');
    out.push_back(n > 2 ? kB64[v & 63] : '=');
    lineLen += 4;
  }
  return out;
}

std::string Base64Encode(const TBytes& data, bool lineBreaks) {
  return Base64Encode(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), lineBreaks);
}

std::string Base64Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3 / 4);
  unsigned acc = 0;
  int bits = 0;
  // `acc` gathers six bits per character, and a byte leaves as soon as eight are there. For "TQ"
  // it holds 19 * 64 + 16 = 1232 with 12 bits; shifted right by 4 that is 77 (0x4D), and the four
  // bits left over are dropped. Older bits fall off the top of `acc` without harm, as only the low
  // ones are read.
  for (char c : text) {
    if (c == '=') break;
    int v = B64Value(c);
    if (v < 0) continue;  // outside the alphabet: skipped (RFC 2045)
    acc = (acc << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  return out;
}

TBytes Base64DecodeBytes(std::string_view text) {
  std::string s = Base64Decode(text);
  return TBytes(s.begin(), s.end());
}

bool TryBase64DecodeStrict(std::string_view text, TBytes& out) {
  out.clear();
  // Empty text passes this test and skips the loop, so it is valid and yields no bytes.
  if (text.size() % 4 != 0) return false;
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding is recognised in the last group only. A "=" anywhere else reaches `value`, gets -1
    // and refuses the whole text, as in "ab=c".
    const int pad = last ? (text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0) : 0;
    int v[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4 - pad; ++k) {
      v[k] = value(text[i + k]);
      if (v[k] < 0) {
        out.clear();
        return false;
      }
    }
    // The bits a padded group leaves over must be zero (one encoding per byte string).
    if ((pad == 2 && (v[1] & 0x0f) != 0) || (pad == 1 && (v[2] & 0x03) != 0)) {
      out.clear();
      return false;
    }
    // Padded places are still 0 in `v`, so the sum holds for short groups as well. "TQ==" passes
    // the check above because 16 has its low four bits clear; "TR==" (17) would be refused.
    const unsigned n = (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) | (unsigned(v[2]) << 6) | unsigned(v[3]);
    out.push_back(static_cast<Byte>(n >> 16));
    if (pad < 2) out.push_back(static_cast<Byte>((n >> 8) & 0xff));
    if (pad < 1) out.push_back(static_cast<Byte>(n & 0xff));
  }
  return true;
}

std::string HTTPEncode(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 3 / 2);
  for (char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        std::string_view("*@._-$!'()").find(c) != std::string_view::npos)
      out.push_back(c);
    else if (c == ' ')
      out.push_back('+');
    else
      PercentByte(out, static_cast<unsigned char>(c));
  }
  return out;
}

bool TryHTTPDecode(std::string_view s, std::string& out) {
  out.clear();
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      // The bounds are tested before each digit is read, so a "%" at the end of the text counts as
      // malformed.
      int hi = i + 1 < s.size() ? HexValue(s[i + 1]) : -1;
      int lo = i + 2 < s.size() ? HexValue(s[i + 2]) : -1;
      if (hi < 0 || lo < 0) {
        // On failure `out` holds the byte offset of the "%" and not decoded text: "a%2" leaves
        // "1". `HTTPDecode` puts it into its message, so other callers must look at the result
        // before using `out`.
        out = std::to_string(i);  // where it failed, for the message
        return false;
      }
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return true;
}

std::string HTTPDecode(std::string_view s) {
  std::string out;
  if (!TryHTTPDecode(s, out))
    throw EConvertError("Error decoding URL style (%XX) encoded string at position " + out);
  return out;
}

std::string URLEncode(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 3 / 2);
  for (char c : s) {
    // The set differs from that of `HTTPEncode`: "~" stays here but is coded there, while
    // "*@$!'()" stay there and are coded here. A blank falls through to "%20".
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~')
      out.push_back(c);
    else
      PercentByte(out, static_cast<unsigned char>(c));
  }
  return out;
}

std::string HTTPEncodeParam(std::string_view name, std::string_view value) {
  return HTTPEncode(name) + "=" + HTTPEncode(value);
}

// Each input byte is looked at once and the entities go straight to `out`, so the "&" of an
// inserted entity is not escaped again. For "a<b" the run "a" is copied, then "&lt;", and the last
// append adds "b".
void AppendHTMLEscaped(std::string& out, std::string_view s, THTMLEscape kind) {
  const bool quotes = kind != THTMLEscape::Text;
  const bool apostrophe = kind == THTMLEscape::Attribute;
  std::size_t run = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char* rep;
    switch (s[i]) {
      case '&': rep = "&amp;"; break;
      case '<': rep = "&lt;"; break;
      case '>': rep = "&gt;"; break;
      case '"': rep = quotes ? "&quot;" : nullptr; break;
      case '\'': rep = apostrophe ? "&#39;" : nullptr; break;
      default: rep = nullptr;
    }
    if (!rep) continue;
    out.append(s, run, i - run);
    out += rep;
    run = i + 1;
  }
  out.append(s, run);
}

namespace {
std::string HTMLEscaped(std::string_view s, THTMLEscape kind) {
  std::string out;
  out.reserve(s.size() + 16);
  AppendHTMLEscaped(out, s, kind);
  return out;
}
}  // namespace

std::string HTMLEscapeText(std::string_view s) { return HTMLEscaped(s, THTMLEscape::Text); }
std::string HTMLEscapeAttribute(std::string_view s) { return HTMLEscaped(s, THTMLEscape::Attribute); }
std::string HTMLEncode(std::string_view s) { return HTMLEscaped(s, THTMLEscape::Encode); }

std::string HTMLDecode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out.push_back(s[i]);
      continue;
    }
    std::size_t semi = s.find(';', i);
    // Bounds the length of an entity: the ";" may stand at most 10 bytes after the "&". The
    // longest code point in hex, "&#x10FFFF;", needs 9.
    if (semi == std::string_view::npos || semi - i > 10) {
      out.push_back('&');
      continue;
    }
    std::string_view ent = s.substr(i + 1, semi - i - 1);
    std::string rep;
    if (ent == "amp") rep = "&";
    else if (ent == "lt") rep = "<";
    else if (ent == "gt") rep = ">";
    else if (ent == "quot") rep = "\"";
    else if (ent == "apos") rep = "'";
    else if (ent == "nbsp") rep = "\xC2\xA0";
    else if (ent.size() > 1 && ent[0] == '#') {
      bool hex = ent[1] == 'x' || ent[1] == 'X';
      std::string_view digits = ent.substr(hex ? 2 : 1);
      unsigned long cp = 0;
      bool ok = !digits.empty();
      for (char c : digits) {
        int v = hex ? HexValue(c) : ((c >= '0' && c <= '9') ? c - '0' : -1);
        // The range is tested before the next multiplication, so `cp` cannot overflow however many
        // digits follow. A number that leaves the range on its last digit becomes U+FFFD (1114112
        // does), while one with further digits to come stays as written.
        if (v < 0 || cp > 0x10FFFF) {
          ok = false;
          break;
        }
        cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(v);
      }
      if (ok) rep = CodePointToUtf8(static_cast<char32_t>(cp > 0x10FFFF ? 0xFFFD : cp));
    }
    // Only the "&" is copied; the loop goes on with the character after it, so the rest of the
    // unknown entity comes out unchanged.
    if (rep.empty()) {
      out.push_back('&');
      continue;
    }
    out += rep;
    // Continues after the ";", so a replacement is not decoded a second time: "&amp;lt;" becomes
    // "&lt;".
    i = semi;
  }
  return out;
}

namespace {

constexpr char kLowerHex[] = "0123456789abcdef";

// Bytes that stop the run of bytes the JSON escaping copies as they are.
struct JSONEscapeTables {
  bool full[256]{};
  bool minimal[256]{};
  constexpr JSONEscapeTables() {
    for (int c = 0; c < 256; ++c) full[c] = c < 32 || c >= 128;
    // "<" is in both tables although it is usually copied as it is: the scan has to stop there to
    // see whether "!--" follows.
    for (unsigned char c : {'"', '\\', '/', '<'}) full[c] = minimal[c] = true;
    minimal[0] = true;
  }
};
constexpr JSONEscapeTables kJSONEscape;

void AppendUnitEscape(std::string& out, char32_t u, const char* hex) {
  char b[6] = {'\\', 'u', hex[(u >> 12) & 15], hex[(u >> 8) & 15], hex[(u >> 4) & 15], hex[u & 15]};
  out.append(b, 6);
}

// The single-quoted form: one character at a time.
void AppendSingleQuotedCodePoint(std::string& out, char32_t cp) {
  switch (cp) {
    case '\\': out += "\\\\"; return;
    case '"': out += "\\\""; return;
    case '\'': out += "\\'"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\v': out += "\\v"; return;
    case '<': case '>': case '&': case 0x2028: case 0x2029: AppendUnitEscape(out, cp, kHex); return;
    default: break;
  }
  if (cp < 0x20 || cp == 0x7F) {
    AppendUnitEscape(out, cp, kHex);
    return;
  }
  AppendUtf8(out, cp);
}

}  // namespace

void AppendJSONEscaped(std::string& out, std::string_view s, bool full) {
  const bool* table = full ? kJSONEscape.full : kJSONEscape.minimal;
  auto* p = reinterpret_cast<const unsigned char*>(s.data());
  auto* e = p + s.size();
  auto* run = p;
  while (p < e) {
    unsigned char c = *p;
    // The table alone decides what is escaped. With `minimal`, control characters other than zero
    // and bytes from 128 up do not stop here, so their cases below run for `full` only.
    if (!table[c]) {
      ++p;
      continue;
    }
    if (p > run) out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
    switch (c) {
      case '"': out.append("\\\"", 2); ++p; break;
      case '\\': out.append("\\\\", 2); ++p; break;
      case '/': out.append("\\/", 2); ++p; break;
      case '<':
        // Without "<!--" a script block cannot be switched into the state in
        // which "<script" would keep it open; "</" cannot occur as "/" is "\/".
        if (e - p >= 4 && p[1] == '!' && p[2] == '-' && p[3] == '-') AppendUnitEscape(out, '<', kLowerHex);
        else out.push_back('<');
        ++p;
        break;
      case 8: out.append("\\b", 2); ++p; break;
      case 9: out.append("\\t", 2); ++p; break;
      case 10: out.append("\\n", 2); ++p; break;
      case 12: out.append("\\f", 2); ++p; break;
      case 13: out.append("\\r", 2); ++p; break;
      default:
        if (c < 0x80) {
          AppendUnitEscape(out, c, kLowerHex);  // other control characters, and zero
          ++p;
        } else {
          char32_t cp;
          // The decoder moves `p` past the whole character, which is why this branch has no `++p`
          // of its own.
          p = Utf8NextLenient(p, e, cp);
          if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: its upper part 0x3D gives D83D and its low ten bits
            // 0x200 give DE00.
            AppendUnitEscape(out, 0xD800 + ((cp - 0x10000) >> 10), kLowerHex);
            AppendUnitEscape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF), kLowerHex);
          } else {
            AppendUnitEscape(out, cp, kLowerHex);
          }
        }
        break;
    }
    run = p;
  }
  if (p > run) out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
}

void AppendJSStringEscaped(std::string& out, std::string_view text, char quote) {
  if (quote != '\'') {
    AppendJSONEscaped(out, text, true);
    return;
  }
  std::size_t pos = 0;
  while (pos < text.size()) AppendSingleQuotedCodePoint(out, Utf8Next(text, pos));
}

void AppendJSStringLiteral(std::string& out, std::string_view text, char quote) {
  // A quote other than the apostrophe becomes a double quote, so that the delimiters match the
  // escaping `AppendJSStringEscaped` chooses by the same test.
  if (quote != '\'') quote = '"';
  out.push_back(quote);
  AppendJSStringEscaped(out, text, quote);
  out.push_back(quote);
}

std::string JSStringEscape(std::string_view text, char quote) {
  std::string out;
  out.reserve(text.size() + 8);
  AppendJSStringEscaped(out, text, quote);
  return out;
}

std::string JSStringLiteral(std::string_view text, char quote) {
  std::string out;
  out.reserve(text.size() + 10);
  AppendJSStringLiteral(out, text, quote);
  return out;
}

std::string JSStringLiteral(std::u16string_view text, char quote) {
  return JSStringLiteral(Utf16ToUtf8(text), quote);
}

void AppendCSSString(std::string& out, std::string_view text) {
  out.push_back('"');
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    const bool backslash = ch == '"' || ch == '\\';
    // Without the blank that ends the escape, "<a" would come out as "\3ca" and be read as the one
    // character U+03CA. Bytes from 128 up are in neither group and are copied as they are.
    const bool hex = ch < 0x20 || ch == 0x7f || ch == '<' || ch == '>' || ch == ';';
    if (!backslash && !hex) continue;
    out.append(text, run, i - run);
    out.push_back('\\');
    if (backslash) {
      out.push_back(static_cast<char>(ch));
    } else {
      // A hexadecimal escape ends at the blank after it.
      if (ch >= 16) out.push_back(kLowerHex[ch >> 4]);
      out.push_back(kLowerHex[ch & 15]);
      out.push_back(' ');
    }
    run = i + 1;
  }
  out.append(text, run);
  out.push_back('"');
}

std::string CSSString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 4);
  AppendCSSString(out, text);
  return out;
}

void AppendCSSUrl(std::string& out, std::string_view url) {
  // The URL is quoted, so blanks and parentheses in it need no escape.
  out += "url(";
  AppendCSSString(out, url);
  out.push_back(')');
}

std::string CSSUrl(std::string_view url) {
  std::string out;
  out.reserve(url.size() + 8);
  AppendCSSUrl(out, url);
  return out;
}

}  // namespace rtl
