/*
 * Builds a multipart form body in memory and serves it as a read-only stream. The constructor
 * draws a boundary and stores an empty body holding just the closing delimiter; AddFormField and
 * AddObject format headers and hand them to AddPart, which puts each new part in front of that
 * delimiter. AddFile goes through AddObject. The body is thus complete after every call, but parts
 * belong in before reading starts, since adding one rewrites the tail that a reader may already
 * have passed.
 */
#include "platform/net/IdMultipartFormData.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cstring>

#include "platform/net/IdException.h"
#include "platform/rtl/Exceptions.h"

namespace net {

namespace {

/// A name inside a quoted header parameter, as browsers write it: the quote
/// and the line-break characters percent-coded, so a name cannot end the
/// parameter or the header.
std::string QuotedName(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    // The name a"b becomes "a%22b". A percent sign already in the name is left as it is.
    if (c == '"') out += "%22";
    else if (c == '\r') out += "%0D";
    else if (c == '\n') out += "%0A";
    else out += c;
  }
  return out + "\"";
}

// Content type and character set go into the header unquoted, so a line break in them would start
// a new header line; they are refused rather than coded.
void CheckHeaderText(std::string_view value) {
  if (value.find_first_of("\r\n") != std::string_view::npos)
    throw EIdException("A content type or character set of a form part holds a line break");
}

std::string ContentTypeHeader(std::string_view contentType, std::string_view charset) {
  CheckHeaderText(contentType);
  CheckHeaderText(charset);
  // This default is reached when a form field gives only a character set; AddObject fills in its
  // own default first.
  std::string type(contentType.empty() ? std::string_view("text/plain") : contentType);
  if (!charset.empty()) type += "; charset=" + std::string(charset);
  return "Content-Type: " + type + "\r\n";
}

// Both slash kinds count as separators, so "C:\docs\a.txt" and "/docs/a.txt" both give "a.txt".
std::string BaseName(std::string_view path) {
  auto slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

TIdMultiPartFormDataStream::TIdMultiPartFormDataStream() {
  unsigned char random[16];
  if (RAND_bytes(random, sizeof random) != 1) throw EIdException("No random bytes for a form boundary");
  static const char* hex = "0123456789abcdef";
  FBoundary = "--------";
  // Each byte gives two hex digits, so the boundary is 8 dashes and 32 digits, 40 characters.
  for (unsigned char b : random) {
    FBoundary += hex[b >> 4];
    FBoundary += hex[b & 15];
  }
  FContent = "--" + FBoundary + "--\r\n";
}

std::string TIdMultiPartFormDataStream::GetRequestContentType() const {
  return "multipart/form-data; boundary=" + FBoundary;
}

void TIdMultiPartFormDataStream::AddPart(std::string_view headers, std::string_view content) {
  // The cut is the boundary plus six characters: two dashes before it, two after it and the line
  // break. The line break that ends the previous part's content stays in place.
  FContent.resize(FContent.size() - (FBoundary.size() + 6));  // the closing delimiter
  FContent += "--" + FBoundary + "\r\n";
  FContent += headers;
  FContent += "\r\n";
  FContent += content;
  FContent += "\r\n--" + FBoundary + "--\r\n";
}

void TIdMultiPartFormDataStream::AddFormField(std::string_view fieldName, std::string_view fieldValue,
                                              std::string_view charset, std::string_view contentType) {
  std::string headers = "Content-Disposition: form-data; name=" + QuotedName(fieldName) + "\r\n";
  if (!charset.empty() || !contentType.empty()) headers += ContentTypeHeader(contentType, charset);
  AddPart(headers, fieldValue);
}

void TIdMultiPartFormDataStream::AddFile(std::string_view fieldName, const std::string& fileName,
                                         std::string_view contentType) {
  rtl::TFileStream file(fileName, rtl::fmOpenRead | rtl::fmShareDenyWrite);
  AddObject(fieldName, contentType.empty() ? std::string_view("application/octet-stream") : contentType, {}, file,
            BaseName(fileName));
}

void TIdMultiPartFormDataStream::AddObject(std::string_view fieldName, std::string_view contentType,
                                           std::string_view charset, rtl::TStream& data,
                                           std::string_view fileName) {
  std::string content(static_cast<std::size_t>(data.GetSize()), '\0');
  // The stream is read from its start wherever the caller left it, and its position is not
  // restored.
  data.SetPosition(0);
  if (!content.empty()) data.ReadBuffer(content.data(), static_cast<rtl::Int64>(content.size()));
  std::string headers = "Content-Disposition: form-data; name=" + QuotedName(fieldName);
  if (!fileName.empty()) headers += "; filename=" + QuotedName(fileName);
  headers += "\r\n";
  headers += ContentTypeHeader(contentType.empty() ? std::string_view("application/octet-stream") : contentType,
                               charset);
  AddPart(headers, content);
}

rtl::Int64 TIdMultiPartFormDataStream::Read(void* buffer, rtl::Int64 count) {
  // Seek may leave the position past the end; this test keeps the subtraction below from wrapping
  // around.
  if (count <= 0 || FPosition >= FContent.size()) return 0;
  std::size_t n = std::min(static_cast<std::size_t>(count), FContent.size() - FPosition);
  std::memcpy(buffer, FContent.data() + FPosition, n);
  FPosition += n;
  return static_cast<rtl::Int64>(n);
}

rtl::Int64 TIdMultiPartFormDataStream::Write(const void*, rtl::Int64) {
  throw rtl::EWriteError("A form-data stream is made by its Add methods and cannot be written");
}

rtl::Int64 TIdMultiPartFormDataStream::Seek(rtl::Int64 offset, rtl::TSeekOrigin origin) {
  rtl::Int64 base = origin == rtl::TSeekOrigin::soBeginning ? 0
                    : origin == rtl::TSeekOrigin::soCurrent ? static_cast<rtl::Int64>(FPosition)
                                                            : static_cast<rtl::Int64>(FContent.size());
  rtl::Int64 target = base + offset;
  // A target before the start is clamped to 0, while one past the end is kept and makes Read
  // return 0.
  if (target < 0) target = 0;
  FPosition = static_cast<std::size_t>(target);
  return target;
}

}  // namespace net
