// The NetEncoding unit and the web coding routines: Base64, URL percent
// coding, HTML escaping and the one JavaScript string-literal escaper that
// every generated script uses for text.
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

/// Text into HTML element content: & < > become entities.
std::string HTMLEscapeText(std::string_view s);
/// Text into an attribute value in either quote kind: & < > " ' become
/// entities (&quot; and &#39;).
std::string HTMLEscapeAttribute(std::string_view s);
/// The platform's `HTMLEncode`: & < > " become entities.
std::string HTMLEncode(std::string_view s);
/// Reverses the entities above and numeric ones (&#NN; &#xHH;); an unknown
/// entity stays as written.
std::string HTMLDecode(std::string_view s);

/// The text as a complete JavaScript string literal in `quote` (" or '),
/// safe inside an HTML script element and inside an HTML attribute:
/// backslash and both quote kinds are escaped, control characters become
/// \n \r \t \b \f \v or \u00XX, "<", ">" and "&" become \u003C \u003E
/// \u0026 (so "</script>" and "<!--" never appear), U+2028 and U+2029
/// become \u2028 and \u2029. Invalid UTF-8 bytes become U+FFFD.
std::string JSStringLiteral(std::string_view text, char quote = '"');
/// The same escaping without the surrounding quotes.
std::string JSStringEscape(std::string_view text);
/// For UTF-16 text: a lone surrogate becomes U+FFFD.
std::string JSStringLiteral(std::u16string_view text, char quote = '"');

}  // namespace rtl
