/*
 * Encodes an offered file name twice, once per filename parameter, into one header value, which
 * SetAttachment puts on the reply beside its content type.
 */
#include "platform/web/IWHTTPAttachment.h"

#include <cctype>

#include "platform/web/IWHTTPReply.h"

namespace iw {

std::string ContentDisposition(bool attachment, std::string_view name) {
  std::string fallback;
  // Works on bytes, not characters: a two-byte UTF-8 letter becomes two underscores.
  for (unsigned char c : name)
    fallback.push_back(c >= 0x20 && c < 0x7F && c != '"' && c != '\\' ? static_cast<char>(c) : '_');
  static const char kDigits[] = "0123456789ABCDEF";
  std::string exact;
  for (unsigned char c : name) {
    if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
      exact.push_back(static_cast<char>(c));
    } else {
      // Since c is unsigned, both indexes stay within 0 to 15: byte 0xC3 picks digits 12 and 3,
      // giving %C3.
      exact.push_back('%');
      exact.push_back(kDigits[c >> 4]);
      exact.push_back(kDigits[c & 15]);
    }
  }
  return std::string(attachment ? "attachment" : "inline") + "; filename=\"" + fallback + "\"; filename*=UTF-8''" +
         exact;
}

void SetAttachment(THttpReply& reply, std::string_view name, const std::string& contentType) {
  reply.SetContentType(contentType.empty() ? "application/octet-stream" : contentType);
  reply.SetHeader("Content-Disposition", ContentDisposition(true, name));
  reply.SetHeader("X-Content-Type-Options", "nosniff");
}

}  // namespace iw
