/*
 * Works out the address, scheme and host of a request's visitor, reading the forwarded headers
 * only when the peer is in the controller's proxy list. Parse turns that list into entries of
 * family, bytes and prefix length; Contains brings an address into the same form through
 * ReadAddress and compares prefixes. Scheme and host come from the last item of their header, the
 * address from a walk over X-Forwarded-For. Two separate checks test the form of a session route
 * and of an AppID.
 */
#include "platform/web/IWProxy.h"

#include <arpa/inet.h>

#include <cctype>
#include <cstring>

#include "platform/rtl/Exceptions.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWServerControllerBase.h"

namespace iw {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// An address text as 4 or 16 bytes; an IPv4 address mapped into IPv6
// ("::ffff:127.0.0.1") counts as the IPv4 address.
bool ReadAddress(std::string_view text, bool& v6, std::array<std::uint8_t, 16>& bytes) {
  if (!text.empty() && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
  // inet_pton needs a terminated string, which a view into a longer list is not.
  const std::string s(text);
  bytes.fill(0);
  if (::inet_pton(AF_INET, s.c_str(), bytes.data()) == 1) {
    v6 = false;
    return true;
  }
  if (::inet_pton(AF_INET6, s.c_str(), bytes.data()) != 1) return false;
  static const std::uint8_t kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  if (std::memcmp(bytes.data(), kMapped, sizeof kMapped) == 0) {
    // Moves the IPv4 part to the front and clears the rest, the layout the AF_INET branch leaves,
    // so that both spellings of an address compare equal.
    std::memmove(bytes.data(), bytes.data() + 12, 4);
    std::memset(bytes.data() + 4, 0, 12);
    v6 = false;
    return true;
  }
  v6 = true;
  return true;
}

// For 20 bits, whole is 2 and rest 4: two bytes are compared, then the third under mask 0xf0. With
// 0 bits every address of the family matches; a full length returns at rest == 0, before a[whole]
// could run past the array.
bool SamePrefix(const std::array<std::uint8_t, 16>& a, const std::array<std::uint8_t, 16>& b, int bits) {
  const int whole = bits / 8, rest = bits % 8;
  if (std::memcmp(a.data(), b.data(), static_cast<std::size_t>(whole)) != 0) return false;
  if (rest == 0) return true;
  const std::uint8_t mask = static_cast<std::uint8_t>(0xff << (8 - rest));
  return (a[whole] & mask) == (b[whole] & mask);
}

// The last value of a header that a proxy appends to ("a, b, c"): the one
// the nearest proxy wrote.
std::string_view LastListItem(std::string_view list) {
  const std::size_t comma = list.rfind(',');
  return Trim(comma == std::string_view::npos ? list : list.substr(comma + 1));
}

}  // namespace

TIWAddressList TIWAddressList::Parse(std::string_view text) {
  TIWAddressList list;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = at;
    while (end < text.size() && text[end] != ',' && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    const std::string_view item = text.substr(at, end - at);
    // Skips one separator; the second one in ", " then yields an empty item, which is passed over.
    at = end + 1;
    if (item.empty()) continue;
    TEntry e;
    const std::size_t slash = item.find('/');
    if (!ReadAddress(item.substr(0, slash), e.V6, e.Bytes))
      throw rtl::Exception("Not an address or network: \"" + std::string(item) + "\"");
    // A mapped address has become IPv4 by here, so its prefix length is counted out of 32, not
    // 128.
    const int full = e.V6 ? 128 : 32;
    e.Bits = full;
    if (slash != std::string_view::npos) {
      const std::string_view bits = item.substr(slash + 1);
      int n = 0;
      bool ok = !bits.empty() && bits.size() <= 3;
      // At most three digits get here, so n stays below 1000 and cannot overflow.
      for (char c : bits) ok = ok && std::isdigit(static_cast<unsigned char>(c)) && (n = n * 10 + (c - '0'), true);
      if (!ok || n > full) throw rtl::Exception("Not an address or network: \"" + std::string(item) + "\"");
      e.Bits = n;
    }
    list.FEntries.push_back(e);
  }
  return list;
}

bool TIWAddressList::Contains(std::string_view address) const {
  bool v6 = false;
  std::array<std::uint8_t, 16> bytes{};
  if (FEntries.empty() || !ReadAddress(Trim(address), v6, bytes)) return false;
  for (const TEntry& e : FEntries)
    if (e.V6 == v6 && SamePrefix(e.Bytes, bytes, e.Bits)) return true;
  return false;
}

// Without a controller the answer is false, and the visitor functions then ignore the forwarded
// headers.
bool IWFromTrustedProxy(const THttpRequest& request) {
  return GServerController && GServerController->GetTrustedProxyList().Contains(request.GetRemoteAddr());
}

std::string IWVisitorScheme(const THttpRequest& request) {
  if (IWFromTrustedProxy(request)) {
    const std::string proto = std::string(LastListItem(request.GetHeader("X-Forwarded-Proto")));
    // Compared exactly: "HTTPS", an empty item or another scheme all end in "http".
    if (proto == "https" || proto == "http") return proto;
  }
  return "http";
}

std::string IWVisitorHost(const THttpRequest& request) {
  if (IWFromTrustedProxy(request)) {
    const std::string host(LastListItem(request.GetHeader("X-Forwarded-Host")));
    if (!host.empty()) return host;
  }
  return request.GetHost();
}

std::string IWVisitorAddress(const THttpRequest& request) {
  if (!IWFromTrustedProxy(request)) return request.GetRemoteAddr();
  // Each proxy appends the address it received the request from: walking
  // from the right, the first address that is no trusted proxy is the
  // visitor (what a client wrote itself stands further left and is never
  // taken).
  const TIWAddressList& proxies = GServerController->GetTrustedProxyList();
  const std::string header = request.GetHeader("X-Forwarded-For");
  std::string_view list = header;
  std::string visitor = request.GetRemoteAddr();
  // With "X, V, P" and only P in the list, P is taken first, then V, where the loop stops; X is
  // never read. If every item is listed, the leftmost is answered; an empty header leaves the
  // peer.
  while (!list.empty()) {
    const std::size_t comma = list.rfind(',');
    const std::string_view item = Trim(comma == std::string_view::npos ? list : list.substr(comma + 1));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(0, comma);
    bool v6 = false;
    std::array<std::uint8_t, 16> bytes{};
    if (!ReadAddress(item, v6, bytes)) break;  // not an address: stop at what is known
    visitor = std::string(item);
    if (!proxies.Contains(item)) break;
  }
  return visitor;
}

bool IWValidSessionRoute(std::string_view route) {
  if (route.empty() || route.size() > 16) return false;
  for (char c : route)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

bool IWIsAppID(std::string_view text) {
  // Only the first dot splits: a second one is no hexadecimal digit, and a leading one leaves an
  // empty route, so both are refused.
  const std::size_t dot = text.find('.');
  if (dot != std::string_view::npos) {
    if (!IWValidSessionRoute(text.substr(0, dot))) return false;
    text.remove_prefix(dot + 1);
  }
  if (text.size() != 32) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace iw
