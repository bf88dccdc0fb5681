/*
 * Writes a session's token into URLs and forms, and checks it when a state-changing request comes
 * back. The writing side falls back to the session bound to the thread, while the check takes its
 * session from the caller. A request passes only if its origin fits and one of the permitted
 * places holds the exact token.
 */
#include "platform/web/IWRequestToken.h"

#include "platform/web/IWApplication.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWProxy.h"

namespace iw {
namespace {

// Compares in time that does not depend on where the texts differ.
bool SameSecret(std::string_view a, std::string_view b) {
  // Two empty texts do not match, so a session with an empty token accepts no request.
  if (a.size() != b.size() || a.empty()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The port is part of the comparison: "Host.example:8080" equals "host.example:8080" but not
// "host.example".
bool SameHost(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

}  // namespace

std::string TIWRequestToken::Token(const TIWApplication* session) {
  // Without a bound session the result is empty; AddToURL then still writes "IW_Token=", which
  // Refusal turns down.
  if (!session) session = gGetWebApplicationThreadVar();
  return session ? session->GetRequestToken() : std::string();
}

std::string TIWRequestToken::AddToURL(const std::string& url, const TIWApplication* session) {
  const std::size_t hash = url.find('#');
  std::string head = url.substr(0, hash), tail = hash == std::string::npos ? "" : url.substr(hash);
  // "/a" gets "?", "/a?x=1#top" becomes "/a?x=1&IW_Token=T#top", and "/a?" needs no separator,
  // marked by the zero character.
  const char sep = head.find('?') == std::string::npos ? '?' : (head.back() == '?' || head.back() == '&') ? '\0' : '&';
  if (sep) head += sep;
  // The token is hexadecimal: nothing to encode.
  return head + IW_TOKEN_FIELD + "=" + Token(session) + tail;
}

std::string TIWRequestToken::HiddenInput(const TIWApplication* session) {
  TIWHTMLTag input("input", TIWClosingTag::ctdNone);
  input.AddStringParam("type", "hidden");
  input.AddStringParam("name", IW_TOKEN_FIELD);
  input.AddStringParam("value", Token(session));
  return input.Render();
}

bool TIWRequestToken::SameOrigin(const THttpRequest& request) {
  const std::string origin = request.GetHeader("Origin");
  // Not every client sends Origin, so its absence leaves the decision to the token.
  if (origin.empty()) return true;
  // "scheme://host[:port]"; "null" (sandboxed or privacy-sensitive
  // contexts) names no origin at all and is refused.
  const std::size_t sep = origin.find("://");
  if (sep == std::string::npos) return false;
  std::string_view host = std::string_view(origin).substr(sep + 3);
  if (!host.empty() && host.back() == '/') host.remove_suffix(1);
  return !host.empty() && SameHost(host, IWVisitorHost(request));
}

std::string TIWRequestToken::Refusal(const THttpRequest& request, const TIWApplication& session,
                                     unsigned places) {
  if (!SameOrigin(request)) return "The request comes from another site";
  const std::string& expected = session.GetRequestToken();
  // One match in a permitted place is enough; a wrong token elsewhere does not spoil it.
  if ((places & tpHeader) && SameSecret(request.GetHeader(IW_TOKEN_HEADER), expected)) return {};
  if ((places & tpBodyField) && SameSecret(request.GetContentFields().Values(IW_TOKEN_FIELD), expected)) return {};
  if ((places & tpQuery) && SameSecret(request.GetQueryFields().Values(IW_TOKEN_FIELD), expected)) return {};
  return "The request token is missing or wrong";
}

}  // namespace iw
