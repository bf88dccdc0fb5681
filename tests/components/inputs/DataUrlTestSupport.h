// What the tests of the inputs' data URLs read of an answer: a GET with the
// session's cookie, as the widgets ask.
#pragma once

#include <string>

#include "platform/rtl/SysUtils.h"
#include "tests/platform/web/WebTestServer.h"

namespace zqtest_dataurl {

struct TReply {
  int Status = 0;
  /// The body as the browser reads it ("\/" is "/").
  std::string Body;
  std::string Type;
};

/// GET `AUrl` with `AParams` in the session `AAppID`.
inline TReply GetDataUrl(httplib::Client AClient, const std::string& AUrl, const httplib::Params& AParams,
                         const std::string& AAppID) {
  auto res = AClient.Get(AUrl, AParams, iwtest::CookieHeader(AAppID));
  TReply r;
  if (!res) return r;
  r.Status = res->status;
  r.Body = rtl::StringReplace(res->body, "\\/", "/", {rtl::rfReplaceAll});
  r.Type = res->get_header_value("Content-Type");
  return r;
}

}  // namespace zqtest_dataurl
