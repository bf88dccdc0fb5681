// The reply of one HTTP exchange: status, headers, cookies and a body that
// is text, an owned stream or a file.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/System.h"

namespace iw {

/// A cookie the reply sets. Name and value are written percent-encoded where
/// they hold characters a cookie cannot carry, so any text round-trips
/// through the URL decoding readers apply.
struct THTTPCookie {
  THTTPCookie() = default;
  THTTPCookie(std::string name, std::string value, std::string path = "/",
              rtl::TDateTime expires = 0, bool secure = false, bool httpOnly = false)
      : Name(std::move(name)), Value(std::move(value)), Path(std::move(path)),
        Expires(expires), Secure(secure), HttpOnly(httpOnly) {}

  std::string Name;
  std::string Value;
  std::string Path = "/";
  std::string Domain;
  /// Local date and time the cookie ends; 0 keeps it for the browser session,
  /// a date in the past deletes it.
  rtl::TDateTime Expires = 0;
  bool Secure = false;
  bool HttpOnly = false;
  /// "Lax", "Strict", "None" or "" (not sent).
  std::string SameSite;

  /// The value of the Set-Cookie header. Throws rtl::EArgumentException when
  /// the path or domain holds ";" or a control character.
  std::string ToHeaderValue() const;
};

/// What the body of a reply is.
enum class TIWReplyBody { rbNone, rbText, rbStream, rbFile };

/// The reply of one HTTP exchange. Content handlers and the framework write
/// into it; the server sends it after the handler returns.
class THttpReply {
 public:
  THttpReply();
  ~THttpReply();
  THttpReply(const THttpReply&) = delete;
  THttpReply& operator=(const THttpReply&) = delete;

  int GetCode() const { return FCode; }
  void SetCode(int code) { FCode = code; }
  /// The status text; "" means the standard one of the code. The HTTP
  /// library sends the standard reason phrase on the status line in every
  /// case, so a text set here also goes out as the "X-Status-Text" header.
  const std::string& GetCodeText() const { return FCodeText; }
  void SetCodeText(std::string text);
  const std::string& GetContentType() const { return FContentType; }
  void SetContentType(std::string type);

  /// Appends text to the body (a stream or file body is dropped first).
  void WriteString(std::string_view text);
  /// The same; a whole text given to an empty body is taken over, not copied.
  void WriteString(std::string&& text);
  void WriteString(const char* text) { WriteString(std::string_view(text)); }
  /// Sends the stream as the body; the reply owns it from now on. `size` is
  /// its length when known (-1: sent chunked).
  void SendStream(std::unique_ptr<std::istream> stream, std::int64_t size = -1);
  /// Sends a file. An empty `contentType` takes the type of `name` (or of the
  /// file) from the MIME table. With `attachment` the browser saves it; `name`
  /// ("" = the file's own name) is the name it offers. Throws rtl::EFOpenError
  /// when the file cannot be read.
  void SendFile(const std::string& path, bool attachment = false,
                const std::string& contentType = "", const std::string& name = "");
  /// Sends bytes [offset, offset+length) of a file (range replies).
  void SendFilePart(const std::string& path, std::uint64_t offset, std::uint64_t length);
  /// Answers 302 with the Location header.
  void SendRedirect(const std::string& url);
  /// Forgets the body, content type, code and reason so that another answer
  /// can be written; headers and cookies stay.
  void ResetReplyType();

  /// Sets a header, replacing earlier values of the name. Throws
  /// rtl::EArgumentException when name or value holds a line break.
  void SetHeader(const std::string& name, const std::string& value);
  /// Adds a header, keeping earlier values of the name.
  void AddHeader(const std::string& name, const std::string& value);
  /// The first value of a header, "" when absent.
  std::string GetHeader(std::string_view name) const;
  void RemoveHeader(std::string_view name);
  const std::vector<std::pair<std::string, std::string>>& GetHeaders() const { return FHeaders; }

  /// Cookies to set, in order.
  std::vector<THTTPCookie>& GetCookies() { return FCookies; }
  const std::vector<THTTPCookie>& GetCookies() const { return FCookies; }
  void AddCookie(THTTPCookie cookie) { FCookies.push_back(std::move(cookie)); }

  // Read by the server when it sends the reply.
  TIWReplyBody GetBodyKind() const { return FBodyKind; }
  const std::string& GetText() const { return FText; }
  /// Hands the text over (the reply keeps an empty one).
  std::string TakeText() { return std::exchange(FText, std::string()); }
  std::unique_ptr<std::istream> TakeStream() { return std::move(FStream); }
  std::int64_t GetStreamSize() const { return FStreamSize; }
  const std::string& GetFilePath() const { return FFilePath; }
  std::uint64_t GetFileOffset() const { return FFileOffset; }
  std::uint64_t GetFileLength() const { return FFileLength; }

 private:
  void ClearBody();
  int FCode = 200;
  std::string FCodeText, FContentType;
  std::vector<std::pair<std::string, std::string>> FHeaders;
  std::vector<THTTPCookie> FCookies;
  TIWReplyBody FBodyKind = TIWReplyBody::rbNone;
  std::string FText;
  std::unique_ptr<std::istream> FStream;
  std::int64_t FStreamSize = -1;
  std::string FFilePath;
  std::uint64_t FFileOffset = 0, FFileLength = 0;
};

/// Text of an HTTP date (RFC 7231) for seconds since 1970 (UTC).
std::string HttpDate(std::int64_t unixSeconds);
/// Seconds since 1970 of an HTTP date, or -1 when the text is not one.
std::int64_t ParseHttpDate(std::string_view text);

}  // namespace iw
