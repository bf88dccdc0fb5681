// The HTTP client: GET, POST and PUT over http and https, in the shape of
// the platform's TIdHTTP, with libcurl doing the wire work. TLS is always 1.2
// or later with the server's chain and host name verified against the
// system's CA store or a CA file; nothing turns verification off. One request
// at a time per client; a client per thread, any number of threads. Each
// thread keeps a few idle connections for the next requests of its clients
// (keep-alive), and replies may come compressed (gzip, deflate, br, zstd).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/classes/StringList.h"
#include "platform/net/IdException.h"
#include "platform/net/IdMultipartFormData.h"
#include "platform/net/IdURI.h"
#include "platform/rtl/Streams.h"

namespace net {

/// Header lines in order, names compared ignoring case. Names and values
/// with line breaks are refused (`EIdException`): a value can never add a
/// header of its own.
class TIdHeaderList {
 public:
  void AddValue(std::string_view name, std::string_view value);
  /// The value of the first header of that name ("" when none).
  std::string GetValue(std::string_view name) const;
  /// Replaces every header of that name by one (removes them for "").
  void SetValue(std::string_view name, std::string_view value);
  void Clear() { FItems.clear(); }
  int GetCount() const { return static_cast<int>(FItems.size()); }
  const std::vector<std::pair<std::string, std::string>>& Items() const { return FItems; }

 private:
  std::vector<std::pair<std::string, std::string>> FItems;
};

/// What the next request sends besides its body.
class TIdHTTPRequest {
 public:
  TIdHTTPRequest() { Clear(); }
  /// Back to the defaults: the default user agent and accept header, no
  /// content type, no custom headers, no credentials.
  void Clear();

  const std::string& GetUserAgent() const { return FUserAgent; }
  void SetUserAgent(std::string v) { FUserAgent = std::move(v); }
  /// The content type sent with every request (also a GET); a form post sends
  /// "application/x-www-form-urlencoded" when this is empty, a multipart post
  /// always its own with the boundary.
  const std::string& GetContentType() const { return FContentType; }
  void SetContentType(std::string v) { FContentType = std::move(v); }
  const std::string& GetAccept() const { return FAccept; }
  void SetAccept(std::string v) { FAccept = std::move(v); }
  /// Further headers ("Authorization: Bearer ..."). They go to the origin of
  /// the request's URL only, never to another origin a redirect leads to.
  TIdHeaderList& CustomHeaders() { return FCustomHeaders; }
  const TIdHeaderList& CustomHeaders() const { return FCustomHeaders; }
  /// With `BasicAuthentication` on, "Authorization: Basic" with
  /// Username ":" Password in Base64 (to the request's origin only).
  bool GetBasicAuthentication() const { return FBasicAuthentication; }
  void SetBasicAuthentication(bool v) { FBasicAuthentication = v; }
  const std::string& GetUsername() const { return FUsername; }
  void SetUsername(std::string v) { FUsername = std::move(v); }
  const std::string& GetPassword() const { return FPassword; }
  void SetPassword(std::string v) { FPassword = std::move(v); }

 private:
  std::string FUserAgent, FContentType, FAccept, FUsername, FPassword;
  TIdHeaderList FCustomHeaders;
  bool FBasicAuthentication = false;
};

/// The last reply's status and headers.
class TIdHTTPResponse {
 public:
  int GetResponseCode() const { return FResponseCode; }
  /// The status line as the server sent it ("HTTP/1.1 200 OK").
  const std::string& GetResponseText() const { return FResponseText; }
  /// The media type without parameters ("application/json").
  const std::string& GetContentType() const { return FContentType; }
  /// The charset parameter of Content-Type ("" when none).
  const std::string& GetCharSet() const { return FCharSet; }
  /// Content-Length, -1 when the reply had none. For a compressed reply the
  /// length of the decoded body, the bytes the caller gets.
  rtl::Int64 GetContentLength() const { return FContentLength; }
  const TIdHeaderList& RawHeaders() const { return FRawHeaders; }

 private:
  friend class TIdHTTP;
  void Clear();
  int FResponseCode = 0;
  std::string FResponseText, FContentType, FCharSet;
  rtl::Int64 FContentLength = -1;
  TIdHeaderList FRawHeaders;
};

class TIdHTTP {
 public:
  static constexpr int DefaultConnectTimeout = 30000;
  static constexpr int DefaultReadTimeout = 60000;
  static constexpr std::size_t DefaultMaxResponseSize = 16u << 20;

  TIdHTTP();

  TIdHTTPRequest& Request() { return FRequest; }
  const TIdHTTPResponse& Response() const { return FResponse; }

  /// Milliseconds for name lookup, connect and TLS handshake together (and
  /// the proxy's tunnel when there is one); 0 or less means
  /// `DefaultConnectTimeout` (a wait is never unbounded).
  int GetConnectTimeout() const { return FConnectTimeout; }
  void SetConnectTimeout(int ms) { FConnectTimeout = ms; }
  /// Milliseconds for the whole reply from the moment the connection stands:
  /// sending the request and receiving every byte of the reply. A server
  /// that never answers or trickles its reply cannot hold the caller longer.
  /// 0 or less means `DefaultReadTimeout`.
  int GetReadTimeout() const { return FReadTimeout; }
  void SetReadTimeout(int ms) { FReadTimeout = ms; }
  /// Follow redirects (default off: a 3xx reply raises
  /// `EIdHTTPProtocolException` with its code). When on: at most
  /// `RedirectMaximum` hops, never from https to http; 301, 302 and 303 after
  /// a POST go on as GET without body, 307 and 308 keep method and body.
  bool GetHandleRedirects() const { return FHandleRedirects; }
  void SetHandleRedirects(bool v) { FHandleRedirects = v; }
  int GetRedirectMaximum() const { return FRedirectMaximum; }
  void SetRedirectMaximum(int v) { FRedirectMaximum = v; }
  /// A reply body larger than this raises `EIdResponseTooLarge` without
  /// reading on (default 16 MiB). A compressed reply counts its decoded bytes.
  std::size_t GetMaxResponseSize() const { return FMaxResponseSize; }
  void SetMaxResponseSize(std::size_t v) { FMaxResponseSize = v; }
  /// PEM file of the CAs this client trusts instead of the system's store;
  /// "" (the default) takes the process-wide `DefaultCAFile`.
  const std::string& GetCAFile() const { return FCAFile; }
  void SetCAFile(std::string path) { FCAFile = std::move(path); }
  /// The CA file of every client that names none ("" for the system's store).
  static void SetDefaultCAFile(std::string path);
  static std::string GetDefaultCAFile();
  /// Process-wide: whether requests go through the proxy the environment
  /// names (`https_proxy`, `http_proxy`, `all_proxy`, with `no_proxy`'s
  /// exceptions; default off: the environment is not looked at). Time-outs
  /// and certificate checks stay as they are; an https request tunnels
  /// through the proxy and verifies the server itself.
  static void SetProxyFromEnvironment(bool on);
  static bool GetProxyFromEnvironment();

  /// The reply body as UTF-8 text, decoded by the reply's charset (UTF-8
  /// when it names none).
  std::string Get(std::string_view url);
  /// The reply body's bytes, written to `response`.
  void Get(std::string_view url, rtl::TStream& response);
  /// Posts the lines of `fields` ("name=value", split at the first "=") as
  /// an URL-encoded form, in their order.
  std::string Post(std::string_view url, const rtl::TStrings& fields);
  void Post(std::string_view url, const rtl::TStrings& fields, rtl::TStream& response);
  /// Posts the whole of `body` (from its start) with `Request.ContentType`.
  std::string Post(std::string_view url, rtl::TStream& body);
  void Post(std::string_view url, rtl::TStream& body, rtl::TStream& response);
  /// Posts a multipart form with its own content type.
  std::string Post(std::string_view url, TIdMultiPartFormDataStream& body);
  void Post(std::string_view url, TIdMultiPartFormDataStream& body, rtl::TStream& response);
  std::string Put(std::string_view url, rtl::TStream& body);
  void Put(std::string_view url, rtl::TStream& body, rtl::TStream& response);

  int GetResponseCode() const { return FResponse.GetResponseCode(); }
  const std::string& GetResponseText() const { return FResponse.GetResponseText(); }
  /// The URL of the last reply (after redirects).
  const std::string& GetURL() const { return FURL; }

  /// Text of a reply body in `charset`, as UTF-8. UTF-8 (also for ""),
  /// US-ASCII, ISO-8859-1 and Windows-1252, UTF-16 (LE, BE, by byte-order
  /// mark); another charset raises `EIdException`. Invalid bytes become U+FFFD.
  static std::string DecodeText(std::string_view body, std::string_view charset);

 private:
  struct TBody {
    std::string Content;
    std::string ContentType;
    bool Present = false;
  };
  TBody FormBody(const rtl::TStrings& fields) const;
  static TBody StreamBody(rtl::TStream& stream, std::string contentType);
  std::string DoRequest(std::string method, std::string_view url, TBody body);
  std::string Exchange(const std::string& method, const TIdURI& uri, const TBody& body, bool sameOrigin);
  std::string TextOf(const std::string& body) const;

  TIdHTTPRequest FRequest;
  TIdHTTPResponse FResponse;
  int FConnectTimeout = DefaultConnectTimeout;
  int FReadTimeout = DefaultReadTimeout;
  bool FHandleRedirects = false;
  int FRedirectMaximum = 15;
  std::size_t FMaxResponseSize = DefaultMaxResponseSize;
  std::string FCAFile;
  std::string FURL;
};

}  // namespace net
