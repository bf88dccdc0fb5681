// The session every test fixture starts: a desktop browser on the loopback
// address, with fixed ids so that pages and answers read the same each run.
#pragma once

#include <memory>
#include <string>

#include "platform/web/IWApplication.h"

namespace iwtest {

/// The session id of a test session (its cookie value).
inline constexpr const char* kTestSessionId = "0123456789abcdef0123456789abcdef";
/// The application id of a test session.
inline constexpr const char* kTestAppId = "fedcba9876543210fedcba9876543210";

/// A new test session; `id` tells several sessions of one test apart. The
/// caller binds it to the thread (iw::gSetWebApplicationThreadVar) as needed.
inline std::unique_ptr<iw::TIWApplication> NewTestSession(std::string id = kTestSessionId) {
  return std::make_unique<iw::TIWApplication>(std::move(id), kTestAppId, "Mozilla/5.0 Chrome/120.0", "127.0.0.1");
}

}  // namespace iwtest
