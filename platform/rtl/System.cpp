#include "platform/rtl/System.h"

#include <sys/random.h>

#include <cerrno>
#include <limits>
#include <random>

#include "platform/rtl/Exceptions.h"

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <atomic>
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

const void* NewCallableCodeId() {
  static std::atomic<std::uintptr_t> used{0};
  return reinterpret_cast<const void*>(~std::uintptr_t{0} - used.fetch_add(1, std::memory_order_relaxed));
}

namespace {

void CheckIntegral(double v) {
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  if (!std::isfinite(v) || v >= 9223372036854775808.0 || v < -9223372036854775808.0)
    throw EInvalidOp("Invalid floating point operation");
}

std::mutex& RandomLock() {
  static std::mutex m;
  return m;
}

std::mt19937_64& RandomEngine() {
  static std::mt19937_64 engine(0);
  return engine;
}

}  // namespace

Int64 Round(double v) {
  // nearbyint follows the current rounding mode, which nobody in this
  // process changes from round-to-nearest-even; rint-style halves to even.
  double r = std::nearbyint(v);
  CheckIntegral(r);
  return static_cast<Int64>(r);
}

Int64 Trunc(double v) {
  double r = std::trunc(v);
  CheckIntegral(r);
  return static_cast<Int64>(r);
}

double Frac(double v) { return v - std::trunc(v); }

double Int(double v) { return std::trunc(v); }

void Randomize() {
  UInt64 seed = 0;
  SecureRandomBytes(&seed, sizeof seed);
  RandSeed(seed);
}

void RandSeed(UInt64 seed) {
  std::lock_guard<std::mutex> g(RandomLock());
  RandomEngine().seed(seed);
}

int Random(int range) {
  if (range <= 0) return 0;
  std::lock_guard<std::mutex> g(RandomLock());
  return static_cast<int>(RandomEngine()() % static_cast<UInt64>(range));
}

double Random() {
  std::lock_guard<std::mutex> g(RandomLock());
  // 53 random bits give every double of [0, 1) on the 2^-53 grid.
  return static_cast<double>(RandomEngine()() >> 11) * (1.0 / 9007199254740992.0);
}

void SecureRandomBytes(void* buffer, std::size_t size) {
  auto* p = static_cast<unsigned char*>(buffer);
  while (size > 0) {
    ssize_t n = getrandom(p, size, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EOSError("The system's random number generator failed");
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
}

UInt64 SecureRandom(UInt64 range) {
  if (range == 0) return 0;
  // Rejection sampling keeps the result uniform for any range.
  const UInt64 limit = std::numeric_limits<UInt64>::max() - std::numeric_limits<UInt64>::max() % range;
  for (;;) {
    UInt64 r = 0;
    SecureRandomBytes(&r, sizeof r);
    if (r < limit) return r % range;
  }
}

}  // namespace rtl
