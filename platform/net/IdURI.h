// URLs of the HTTP client: parsing into their parts, resolving a redirect's
// Location against the address it came from, and the query-parameter coding.
#pragma once

#include <string>
#include <string_view>

namespace net {

/// An absolute http or https URL split into its parts. Parsing refuses what a
/// request line cannot carry safely (control characters, user names,
/// unknown schemes); blanks and non-ASCII bytes are percent-coded.
class TIdURI {
 public:
  TIdURI() = default;
  /// Parses `uri`; a URL the client cannot use raises `EIdURIException`.
  explicit TIdURI(std::string_view uri);

  /// "http" or "https" (lower case).
  const std::string& GetProtocol() const { return FProtocol; }
  /// The host name or address, IPv6 addresses without brackets.
  const std::string& GetHost() const { return FHost; }
  /// The port, the scheme's default (80, 443) when the URL names none.
  int GetPort() const { return FPort; }
  /// Path and query as the request line carries them ("/a/b?x=1").
  const std::string& GetPathAndQuery() const { return FPathAndQuery; }
  /// The whole URL again, without a fragment.
  std::string GetURI() const;
  /// Scheme, host and port: two URLs of the same origin share it.
  std::string GetOrigin() const;
  /// The value of the Host header ("host" or "host:port").
  std::string GetHostHeader() const;
  bool IsSecure() const { return FProtocol == "https"; }

  /// `reference` (absolute, "//host/...", "/path", "?query" or a relative
  /// path) resolved against `base`, dot segments removed.
  static TIdURI Resolve(const TIdURI& base, std::string_view reference);

  /// Percent coding of a query parameter value: the UTF-8 bytes of `src`
  /// except "A-Z a-z 0-9 - . _ ~" become "%XX" (a blank is "%20"), so a value
  /// can never add a parameter or end the query.
  static std::string ParamsEncode(std::string_view src);

 private:
  static std::string RelativeTarget(const TIdURI& base, std::string_view ref);

  std::string FProtocol;
  std::string FHost;
  int FPort = 0;
  std::string FPathAndQuery;
};

}  // namespace net
