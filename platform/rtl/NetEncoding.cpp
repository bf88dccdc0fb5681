#include "platform/rtl/NetEncoding.h"

#include "platform/rtl/Unicode.h"

namespace rtl {

namespace {

constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kHex[] = "0123456789ABCDEF";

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
    unsigned v = static_cast<unsigned char>(data[i]) << 16;
    std::size_t n = data.size() - i;
    if (n > 1) v |= static_cast<unsigned char>(data[i + 1]) << 8;
    if (n > 2) v |= static_cast<unsigned char>(data[i + 2]);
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
      int hi = i + 1 < s.size() ? HexValue(s[i + 1]) : -1;
      int lo = i + 2 < s.size() ? HexValue(s[i + 2]) : -1;
      if (hi < 0 || lo < 0) {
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

namespace {

std::string Escape(std::string_view s, bool quotes, bool apostrophe) {
  std::string out;
  out.reserve(s.size() + 16);
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"':
        if (quotes) out += "&quot;";
        else out.push_back(c);
        break;
      case '\'':
        if (apostrophe) out += "&#39;";
        else out.push_back(c);
        break;
      default: out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string HTMLEscapeText(std::string_view s) { return Escape(s, false, false); }
std::string HTMLEscapeAttribute(std::string_view s) { return Escape(s, true, true); }
std::string HTMLEncode(std::string_view s) { return Escape(s, true, false); }

std::string HTMLDecode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out.push_back(s[i]);
      continue;
    }
    std::size_t semi = s.find(';', i);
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
        if (v < 0 || cp > 0x10FFFF) {
          ok = false;
          break;
        }
        cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(v);
      }
      if (ok) rep = CodePointToUtf8(static_cast<char32_t>(cp > 0x10FFFF ? 0xFFFD : cp));
    }
    if (rep.empty()) {
      out.push_back('&');
      continue;
    }
    out += rep;
    i = semi;
  }
  return out;
}

namespace {

void EscapeCodePoint(std::string& out, char32_t cp) {
  auto u4 = [&](unsigned v) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back("0123456789ABCDEF"[(v >> shift) & 15]);
  };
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
    case '<': case '>': case '&': u4(static_cast<unsigned>(cp)); return;
    case 0x2028: case 0x2029: u4(static_cast<unsigned>(cp)); return;
    default: break;
  }
  if (cp < 0x20 || cp == 0x7F) {
    u4(static_cast<unsigned>(cp));
    return;
  }
  AppendUtf8(out, cp);
}

}  // namespace

std::string JSStringEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  std::size_t pos = 0;
  while (pos < text.size()) EscapeCodePoint(out, Utf8Next(text, pos));
  return out;
}

std::string JSStringLiteral(std::string_view text, char quote) {
  if (quote != '\'') quote = '"';
  return quote + JSStringEscape(text) + quote;
}

std::string JSStringLiteral(std::u16string_view text, char quote) {
  return JSStringLiteral(Utf16ToUtf8(text), quote);
}

}  // namespace rtl
