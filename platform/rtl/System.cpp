#include "platform/rtl/System.h"

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace rtl {

Currency Currency::FromDouble(double d) {
  // Round half to even on the fourth decimal, as the platform's currency
  // conversion does.
  return FromScaled(static_cast<Int64>(std::nearbyint(d * 10000.0)));
}

const void* MethodCodeId(const std::type_info& cls, const void* memberBytes, std::size_t size) {
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<char>> tokens;
  std::string key(cls.name());
  key.push_back('\0');
  key.append(static_cast<const char*>(memberBytes), size);
  std::lock_guard<std::mutex> guard(lock);
  auto& slot = tokens[key];
  if (!slot) slot = std::make_unique<char>(0);
  return slot.get();
}

}  // namespace rtl
