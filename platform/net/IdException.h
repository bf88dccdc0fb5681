// The failure classes of the HTTP client: each kind of failure has a class
// of its own, so that a caller tells a refused connection from a time-out, an
// untrusted server from an error status.
#pragma once

#include <string>
#include <utility>

#include "platform/rtl/Exceptions.h"

namespace net {

/// Base of every failure the client raises.
RTL_DECLARE_EXCEPTION(EIdException, rtl::Exception);
/// A URL the client cannot use (scheme, host, port, control characters).
RTL_DECLARE_EXCEPTION(EIdURIException, EIdException);
/// The connection could not be made (host unknown, port closed) or broke
/// before the reply was complete.
RTL_DECLARE_EXCEPTION(EIdSocketError, EIdException);
/// A wait ran out; see the two kinds below.
RTL_DECLARE_EXCEPTION(EIdTimeout, EIdException);
/// Connect and TLS handshake did not finish within `ConnectTimeout`.
RTL_DECLARE_EXCEPTION(EIdConnectTimeout, EIdTimeout);
/// The complete reply did not arrive within `ReadTimeout`.
RTL_DECLARE_EXCEPTION(EIdReadTimeout, EIdTimeout);
/// The TLS session could not be set up (no common protocol version, CA file
/// not readable, handshake refused by the server).
RTL_DECLARE_EXCEPTION(EIdTLSError, EIdException);
/// The reply was not HTTP the client can read (bad status line or headers).
RTL_DECLARE_EXCEPTION(EIdHTTPReplyError, EIdException);
/// The reply body is larger than `MaxResponseSize`.
RTL_DECLARE_EXCEPTION(EIdResponseTooLarge, EIdException);
/// A redirect that is not followed: too many hops, or from https to http.
RTL_DECLARE_EXCEPTION(EIdRedirectError, EIdException);

/// Why the server's certificate was refused.
enum class TIdCertificateFault {
  UntrustedChain,  ///< not issued by a trusted CA (or self-signed)
  NameMismatch,    ///< not made out for the host name or address asked for
  Expired,         ///< out of its validity period (expired or not yet valid)
};

/// The server's certificate failed verification; no request byte was sent.
class EIdTLSVerifyError : public EIdTLSError {
 public:
  EIdTLSVerifyError(std::string msg, TIdCertificateFault fault)
      : EIdTLSError(std::move(msg)), FFault(fault) {}
  const char* ClassName() const noexcept override { return "EIdTLSVerifyError"; }
  TIdCertificateFault GetFault() const noexcept { return FFault; }

 private:
  TIdCertificateFault FFault;
};

/// The server answered with an error status (400 or more), or with a redirect
/// the client does not follow. `Message` is the reply's status line.
class EIdHTTPProtocolException : public EIdException {
 public:
  EIdHTTPProtocolException(std::string statusLine, int errorCode, std::string errorMessage)
      : EIdException(std::move(statusLine)), FErrorCode(errorCode), FErrorMessage(std::move(errorMessage)) {}
  const char* ClassName() const noexcept override { return "EIdHTTPProtocolException"; }
  /// The HTTP status code (404, 500, 302 ...).
  int GetErrorCode() const noexcept { return FErrorCode; }
  /// The reply body, decoded like a text reply.
  const std::string& GetErrorMessage() const noexcept { return FErrorMessage; }

 private:
  int FErrorCode;
  std::string FErrorMessage;
};

}  // namespace net
