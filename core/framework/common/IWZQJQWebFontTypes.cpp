/*
 * Registers the content types behind one process-wide once flag; callers that arrive while the
 * first is still registering wait, so each returns with the types in place.
 */
#include "core/framework/common/IWZQJQWebFontTypes.h"

#include <mutex>

#include "platform/web/IWMimeTypes.h"

namespace zq {

void ZQRegisterWebFontTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    iw::TIWMimeTypes::RegisterType(".svg", "image/svg+xml", true);
    iw::TIWMimeTypes::RegisterType(".eot", "application/vnd.ms-fontobject", true);
    iw::TIWMimeTypes::RegisterType(".otf", "application/octet-stream", true);
    iw::TIWMimeTypes::RegisterType(".ttf", "application/octet-stream", true);
    iw::TIWMimeTypes::RegisterType(".woff", "application/x-font-woff", true);
  });
}

}  // namespace zq
