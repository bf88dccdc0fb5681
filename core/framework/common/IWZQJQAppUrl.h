// A relative address of the application made absolute for the current request.
#pragma once

#include <string>

namespace zq {

/// A relative address made absolute for the current application: the
/// request's full URL of the server's URL base, "/", the address less its
/// leading "/". An http link, an empty text or a call outside a request gives
/// the text unchanged.
std::string ZQApplicationUrl(const std::string& url);

}  // namespace zq
