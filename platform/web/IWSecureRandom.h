// Unpredictable tokens for session ids, application ids and cache file names.
// Private to the web layer: the run-time library has no CSPRNG of its own yet.
#pragma once

#include <cstddef>
#include <string>

namespace iw::detail {

/// Fills the buffer from the kernel's CSPRNG (getrandom, /dev/urandom as a
/// fall-back); throws rtl::EOSError when neither gives enough bytes.
void SecureRandomBytes(void* buffer, std::size_t count);

/// `byteCount` random bytes as upper-case hexadecimal text (two digits each).
std::string SecureRandomHex(std::size_t byteCount);

}  // namespace iw::detail
