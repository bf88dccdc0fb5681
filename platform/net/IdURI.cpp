/*
 * Splits absolute http and https URLs into scheme, host, port and request target, and puts them
 * together again. The parsing constructor does all the checking and raises through Invalid, so a
 * parsed object holds a lower-case scheme and host, a port from 1 to 65535 and a target that
 * begins with a slash. Resolve turns a reference into a full URL text, runs it through that same
 * constructor and then removes dot segments, so redirect targets meet the same rules as typed
 * addresses.
 */
#include "platform/net/IdURI.h"

#include <vector>

#include "platform/net/IdException.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/Unicode.h"

namespace net {

namespace {

// These helpers compare ASCII ranges directly, so the locale has no influence and bytes of
// non-ASCII characters are neither letters nor digits.
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

[[noreturn]] void Invalid(std::string_view uri, std::string_view why) {
  throw EIdURIException("Invalid URL \"" + rtl::SanitizeUtf8(uri) + "\": " + std::string(why));
}

/// The scheme of `s` ("" when it has none): letters, digits, "+-." before ":".
std::string_view SchemeOf(std::string_view s) {
  if (s.empty() || !IsAlpha(s[0])) return {};
  for (std::size_t i = 1; i < s.size(); ++i) {
    char c = s[i];
    if (c == ':') return s.substr(0, i);
    // A character outside the scheme set ends the search, so a colon later in a path, as in
    // "a/b:c", does not make "a" a scheme.
    if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return {};
  }
  return {};
}

/// Path and query for the request line: blanks and non-ASCII bytes are
/// percent-coded, control characters refused.
std::string CleanTarget(std::string_view uri, std::string_view target) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(target.size());
  for (char ch : target) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b == 0x7F) Invalid(uri, "it holds a control character");
    // The percent sign is not in this list, so existing codes survive: "/a b%20c" becomes
    // "/a%20b%20c". Resolve relies on this when it parses the already coded base path a second
    // time.
    if (b == ' ' || b >= 0x80 || ch == '"' || ch == '<' || ch == '>' || ch == '\\' || ch == '^' ||
        ch == '`' || ch == '{' || ch == '|' || ch == '}') {
      out += '%';
      out += hex[b >> 4];
      out += hex[b & 15];
    } else {
      out += ch;
    }
  }
  // An empty target becomes "/" and "?x=1" becomes "/?x=1".
  if (out.empty() || out[0] != '/') out.insert(out.begin(), '/');
  return out;
}

/// Removes "." and ".." segments of a path (the query is left alone).
std::string RemoveDotSegments(std::string_view pathAndQuery) {
  std::string_view path = pathAndQuery;
  std::string_view query;
  if (auto q = path.find('?'); q != std::string_view::npos) {
    query = path.substr(q);
    path = path.substr(0, q);
  }
  std::vector<std::string_view> segs;
  std::size_t pos = 1;  // after the leading "/"
  bool trailingSlash = false;
  // The test is "<=" so that a path ending in a slash yields a last empty segment, which puts that
  // slash back: "/a/" gives "a" and "".
  while (pos <= path.size()) {
    std::size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(pos, end - pos);
    bool last = end == path.size();
    if (seg == ".") {
      trailingSlash = last;
    } else if (seg == "..") {
      // A ".." with nothing left to remove is dropped, so a path cannot climb above the root.
      if (!segs.empty()) segs.pop_back();
      // A dot segment at the very end names a folder, so the result keeps a slash: "/a/b/.."
      // becomes "/a/".
      trailingSlash = last;
    } else {
      segs.push_back(seg);
      trailingSlash = false;
    }
    pos = end + 1;
  }
  std::string out;
  for (std::size_t i = 0; i < segs.size(); ++i) {
    out += '/';
    out += segs[i];
  }
  if (trailingSlash || out.empty()) out += '/';
  out += query;
  return out;
}

}  // namespace

TIdURI::TIdURI(std::string_view uri) {
  std::string_view rest = uri;
  // The fragment goes first, so a "/", "?" or "@" inside it cannot affect the split below.
  if (auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  std::string_view scheme = SchemeOf(rest);
  if (scheme.empty()) Invalid(uri, "it has no http or https scheme");
  FProtocol = LowerCopy(scheme);
  if (FProtocol != "http" && FProtocol != "https") Invalid(uri, "only http and https are supported");
  rest.remove_prefix(scheme.size() + 1);
  if (rest.substr(0, 2) != "//") Invalid(uri, "it has no host");
  rest.remove_prefix(2);
  // The authority ends at the first slash or question mark, so an "@" in the path or query is not
  // taken for a user name.
  std::size_t authEnd = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, authEnd);
  std::string_view target = authEnd == std::string_view::npos ? std::string_view() : rest.substr(authEnd);
  if (authority.find('@') != std::string_view::npos)
    Invalid(uri, "user names in URLs are not supported (use the request's Username and Password)");

  std::string_view host = authority;
  std::string_view port;
  // Brackets must be handled before looking for a port, because the address itself contains
  // colons. "[::1]:8080" gives host "::1" and port "8080".
  if (!host.empty() && host[0] == '[') {
    std::size_t close = host.find(']');
    if (close == std::string_view::npos) Invalid(uri, "the IPv6 address has no closing bracket");
    std::string_view after = host.substr(close + 1);
    host = host.substr(1, close - 1);
    if (!after.empty()) {
      if (after[0] != ':') Invalid(uri, "text follows the IPv6 address");
      port = after.substr(1);
    }
    for (char c : host)
      if (!IsDigit(c) && !(Lower(c) >= 'a' && Lower(c) <= 'f') && c != ':' && c != '.')
        Invalid(uri, "the IPv6 address is malformed");
  } else {
    if (auto colon = host.find(':'); colon != std::string_view::npos) {
      port = host.substr(colon + 1);
      host = host.substr(0, colon);
    }
    for (char c : host)
      if (!IsAlpha(c) && !IsDigit(c) && c != '-' && c != '.' && c != '_')
        Invalid(uri, "the host name holds a character other than letters, digits, \"-\", \"_\" and \".\"");
  }
  if (host.empty()) Invalid(uri, "it has no host");
  FHost = LowerCopy(host);
  FPort = IsSecure() ? 443 : 80;
  if (!port.empty()) {
    int value = 0;
    for (char c : port) {
      // The limit of five characters keeps the sum at 99999 or less, so it cannot overflow before
      // the range check.
      if (!IsDigit(c) || port.size() > 5) Invalid(uri, "the port is not a number from 1 to 65535");
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) Invalid(uri, "the port is not a number from 1 to 65535");
    FPort = value;
  }
  FPathAndQuery = CleanTarget(uri, target);
}

std::string TIdURI::GetHostHeader() const {
  // A colon in the stored host can only come from an IPv6 address, whose brackets were removed in
  // parsing and are needed again here.
  std::string host = FHost.find(':') != std::string::npos ? "[" + FHost + "]" : FHost;
  if (FPort != (IsSecure() ? 443 : 80)) host += ":" + std::to_string(FPort);
  return host;
}

std::string TIdURI::GetOrigin() const {
  std::string host = FHost.find(':') != std::string::npos ? "[" + FHost + "]" : FHost;
  return FProtocol + "://" + host + ":" + std::to_string(FPort);
}

std::string TIdURI::GetURI() const { return FProtocol + "://" + GetHostHeader() + FPathAndQuery; }

TIdURI TIdURI::Resolve(const TIdURI& base, std::string_view reference) {
  std::string_view ref = reference;
  if (auto hash = ref.find('#'); hash != std::string_view::npos) ref = ref.substr(0, hash);
  TIdURI out;
  if (!SchemeOf(ref).empty()) out = TIdURI(ref);
  else if (ref.substr(0, 2) == "//") out = TIdURI(base.FProtocol + ":" + std::string(ref));
  else out = TIdURI(base.FProtocol + "://" + base.GetHostHeader() + RelativeTarget(base, ref));
  // This works on the parsed target, which is sure to begin with the slash that RemoveDotSegments
  // skips.
  out.FPathAndQuery = RemoveDotSegments(out.FPathAndQuery);
  return out;
}

std::string TIdURI::RelativeTarget(const TIdURI& base, std::string_view ref) {
  // The query is cut off first so that a slash inside it is not taken for a folder separator
  // below.
  std::string basePath = base.FPathAndQuery.substr(0, base.FPathAndQuery.find('?'));
  if (ref.empty()) return base.FPathAndQuery;
  if (ref[0] == '/') return std::string(ref);
  if (ref[0] == '?') return basePath + std::string(ref);
  // The last path segment is replaced: "c" against "/a/b?x=1" gives "/a/c".
  return basePath.substr(0, basePath.rfind('/') + 1) + std::string(ref);
}

std::string TIdURI::ParamsEncode(std::string_view src) { return rtl::URLEncode(src); }

}  // namespace net
