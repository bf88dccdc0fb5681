// Reverse proxies in front of the server, and the visitor behind them.
//
// Behind nginx every connection comes from the proxy's address, and the
// proxy tells the visitor's address, scheme and host in X-Forwarded-For,
// X-Forwarded-Proto and X-Forwarded-Host. Any client can send these headers,
// so they are read only on a request whose peer is one of the controller's
// TrustedProxies; from anyone else they are ignored.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace iw {

class THttpRequest;

/// A list of addresses and networks ("127.0.0.1, 10.0.0.0/8, ::1, fd00::/8").
class TIWAddressList {
 public:
  TIWAddressList() = default;
  /// Parses entries separated by commas or blanks; throws rtl::Exception
  /// naming the first entry that is no address or network.
  static TIWAddressList Parse(std::string_view text);
  /// Whether the address text (as the server reports peers) is in the list.
  bool Contains(std::string_view address) const;
  bool Empty() const { return FEntries.empty(); }

 private:
  struct TEntry {
    bool V6 = false;
    std::array<std::uint8_t, 16> Bytes{};
    int Bits = 0;
  };
  std::vector<TEntry> FEntries;
};

/// Whether the request's peer is one of the controller's trusted proxies.
bool IWFromTrustedProxy(const THttpRequest& request);
/// "http" or "https": the scheme the visitor used (X-Forwarded-Proto from a
/// trusted proxy; else "http", the only one this server speaks).
std::string IWVisitorScheme(const THttpRequest& request);
/// The host (and port) the visitor asked for: X-Forwarded-Host from a trusted
/// proxy, else the request's Host header.
std::string IWVisitorHost(const THttpRequest& request);

/// The session route of an AppID: "a1" of "a1.0123...", "" for an AppID
/// without one. A valid route is 1 to 16 of [a-z0-9].
bool IWValidSessionRoute(std::string_view route);
/// Whether `text` has the form of an AppID: 32 hexadecimal digits, after an
/// optional route and a dot.
bool IWIsAppID(std::string_view text);

}  // namespace iw
