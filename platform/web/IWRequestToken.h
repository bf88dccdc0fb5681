// The request token: what keeps another site from acting in a visitor's
// session. Every request that changes state (callbacks, submits, data-URL
// requests that save, upload, delete or hand out a one-shot file) carries
// the session's token, which only the session's own pages hold; a request
// with a missing or wrong token runs nothing. A browser's `Origin` header,
// where it sends one, must name the server itself.
//
// THE ONE HELPER that writes the token: code that generates a URL, a form or
// a script request that changes state uses it and nothing else.
//
// - Server side (this class): AddToURL for a GET with a side effect
//   ("...?IW_Token=..."), HiddenInput for a form the server writes, Token for
//   anything else. The page layer writes the hidden input "IW_Token" into
//   every page's submit form.
// - Page script (IWPage.js): IWToken() answers the page's token,
//   IWTokenURL(url) adds it to a URL's query, IWTokenForm(form) puts it into
//   a form as a hidden field, IWTokenHeaders(xhr) sets the header on an
//   XMLHttpRequest; the page's jQuery requests to its own server carry the
//   header by themselves, callbacks and submits carry the field.
//
// Reads without side effects (pictures, autocomplete, chart data) need no
// token: they are plain GETs bound to their session.
#pragma once

#include <string>
#include <string_view>

namespace iw {

class THttpRequest;
class TIWApplication;

/// The form and query field that carries the token.
inline constexpr const char* IW_TOKEN_FIELD = "IW_Token";
/// The header the page script's requests carry it in.
inline constexpr const char* IW_TOKEN_HEADER = "X-IW-Token";

/// Where a request may carry its token (a set of flags).
enum TIWTokenPlace : unsigned {
  tpBodyField = 1,  ///< a field of a form post's body
  tpHeader = 2,     ///< the X-IW-Token header
  tpQuery = 4,      ///< a query field (a GET with a side effect)
  tpAnywhere = tpBodyField | tpHeader | tpQuery
};

class TIWRequestToken {
 public:
  /// The token of a session; null: the session bound to the calling thread
  /// ("" when there is none).
  static std::string Token(const TIWApplication* session = nullptr);
  /// `url` with "IW_Token=<token>" added to its query (before a "#").
  static std::string AddToURL(const std::string& url, const TIWApplication* session = nullptr);
  /// `<input type="hidden" name="IW_Token" value="<token>">` for a form the
  /// server writes.
  static std::string HiddenInput(const TIWApplication* session = nullptr);

  /// Checks a request that changes state: the token at one of `places` must
  /// be the session's and the Origin header, when present, must name the
  /// request's own host. Answers "" when the request may run, else the
  /// reason it may not.
  static std::string Refusal(const THttpRequest& request, const TIWApplication& session,
                             unsigned places = tpAnywhere);
  /// Whether the request's Origin header is absent or names the host the
  /// request was sent to (scheme aside: a proxy may end TLS).
  static bool SameOrigin(const THttpRequest& request);
};

}  // namespace iw
