/*
 * Collects random bytes from the kernel and turns them into hexadecimal text, throwing rather than
 * returning fewer bytes than asked for.
 */
#include "platform/web/IWSecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/rtl/Exceptions.h"

namespace iw::detail {

void SecureRandomBytes(void* buffer, std::size_t count) {
  auto* out = static_cast<unsigned char*>(buffer);
  std::size_t got = 0;
  while (got < count) {
    // One call may deliver less than requested, so the loop continues behind the bytes it already
    // has.
    ssize_t n = ::getrandom(out + got, count - got, 0);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;  // ENOSYS and friends: try the device below
  }
  if (got == count) return;
  if (std::FILE* f = std::fopen("/dev/urandom", "rb")) {
    // Keeps what getrandom delivered and reads only the remainder.
    got += std::fread(out + got, 1, count - got, f);
    std::fclose(f);
  }
  if (got != count) throw rtl::EOSError("No secure random source available");
}

std::string SecureRandomHex(std::size_t byteCount) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string raw(byteCount, '\0');
  SecureRandomBytes(raw.data(), raw.size());
  std::string hex;
  hex.reserve(byteCount * 2);
  // The unsigned type keeps the shifted index within 0 to 15: byte 0xA7 gives "A" and then "7".
  for (unsigned char c : raw) {
    hex.push_back(kDigits[c >> 4]);
    hex.push_back(kDigits[c & 15]);
  }
  return hex;
}

}  // namespace iw::detail
