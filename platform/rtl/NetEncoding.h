// The NetEncoding unit and the web coding routines: Base64, URL percent
// coding, and the one escaper of each target text enters: HTML, JavaScript
// string literals (the JSON writer's escaping) and CSS strings and url().
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/SysUtils.h"

namespace rtl {

/// Standard Base64 (RFC 4648 alphabet, "=" padding); with `lineBreaks` a
/// CR LF after every 76 characters, as MIME writes it.
std::string Base64Encode(std::string_view data, bool lineBreaks = false);
std::string Base64Encode(const TBytes& data, bool lineBreaks = false);
/// Decodes per RFC 2045: characters outside the alphabet (line breaks,
/// blanks) are skipped, decoding ends at the first "=", and a final group of
/// one character (six bits, less than a byte) is dropped.
std::string Base64Decode(std::string_view text);
TBytes Base64DecodeBytes(std::string_view text);
/// Decodes only canonical Base64: the alphabet alone, groups of four, "="
/// only as the padding of the last group. False (and `out` empty) for
/// anything else, such as blanks, line breaks or a truncated group.
bool TryBase64DecodeStrict(std::string_view text, TBytes& out);

/// Form coding of one value: letters, digits and "*@._-$!'()" stay, a blank
/// becomes "+", every other byte of the UTF-8 text "%XX" (upper-case hex):
/// "a b" -> "a+b", "+" -> "%2B", "ü" -> "%C3%BC".
std::string HTTPEncode(std::string_view s);
/// Reverses `HTTPEncode`: "+" is a blank, "%XX" a byte. A "%" not followed
/// by two hexadecimal digits raises `EConvertError` "Error decoding URL style
/// (%XX) encoded string at position <n>" (n counts bytes from 0).
std::string HTTPDecode(std::string_view s);
bool TryHTTPDecode(std::string_view s, std::string& out);
/// Percent coding of RFC 3986: only "A-Z a-z 0-9 - . _ ~" stay; a blank is
/// "%20". For path segments and query values built by hand.
std::string URLEncode(std::string_view s);
/// "name=value" with both parts form-coded.
std::string HTTPEncodeParam(std::string_view name, std::string_view value);

// --- Escapers -------------------------------------------------------------
// One escaper per target. Each appends to the caller's buffer (no allocation
// of its own); the functions answering a string are thin names over them.

/// How HTML text is escaped.
enum class THTMLEscape {
  Text,       ///< element content: & < > become entities
  Attribute,  ///< an attribute value in either quote kind: & < > " ' (&quot; and &#39;)
  Encode      ///< the platform's `HTMLEncode`: & < > "
};
void AppendHTMLEscaped(std::string& out, std::string_view s, THTMLEscape kind = THTMLEscape::Attribute);
std::string HTMLEscapeText(std::string_view s);
std::string HTMLEscapeAttribute(std::string_view s);
std::string HTMLEncode(std::string_view s);
/// Reverses the entities above and numeric ones (&#NN; &#xHH;); an unknown
/// entity stays as written.
std::string HTMLDecode(std::string_view s);

/// The JSON writer's escaping of a string value, without quotes. `full`:
/// " \ and / escaped ("\/"), \b \t \n \f \r, every other byte below 32
/// and every character above 127 as \uXXXX (lower-case hex, a pair of
/// surrogates above U+FFFF; a byte that is not UTF-8 as itself read as
/// Latin-1). Otherwise only " \ / and zero are escaped. In both a "<" before
/// "!--" becomes \u003c, so neither "</script" nor "<!--" can occur.
void AppendJSONEscaped(std::string& out, std::string_view text, bool full = true);
/// A complete JavaScript string literal in `quote` (" or '). In double
/// quotes: the JSON writer's full escaping (safe in a script element and,
/// HTML-encoded, in an attribute). In single quotes, for literals inside
/// markup written by hand: backslash and both quotes escaped, control
/// characters as \n \r \t \b \f \v or \u00XX, "<", ">" and "&" as \u003C
/// \u003E \u0026, U+2028 and U+2029 as \u2028 and \u2029; bytes that are
/// not UTF-8 become U+FFFD.
void AppendJSStringLiteral(std::string& out, std::string_view text, char quote = '"');
std::string JSStringLiteral(std::string_view text, char quote = '"');
/// For UTF-16 text: a lone surrogate becomes U+FFFD.
std::string JSStringLiteral(std::u16string_view text, char quote = '"');
/// JSStringLiteral without the surrounding quotes.
void AppendJSStringEscaped(std::string& out, std::string_view text, char quote = '"');
std::string JSStringEscape(std::string_view text, char quote = '"');

/// A CSS string in double quotes holding exactly `text`: " and \ escaped
/// with a backslash; control characters, DEL, "<", ">" and ";" as hexadecimal
/// escapes ("\a ", "\3c "), so the string can neither be left nor close a
/// style element, and a declaration list split at ";" keeps it whole.
void AppendCSSString(std::string& out, std::string_view text);
std::string CSSString(std::string_view text);
/// `url("...")` of a URL, its text a CSS string (AppendCSSString).
void AppendCSSUrl(std::string& out, std::string_view url);
std::string CSSUrl(std::string_view url);

}  // namespace rtl
