// A dynamic_cast that remembers its answer per thread.
//
// A cross cast between interfaces of a deep class tree (a control to one of
// its interfaces, an option object to the container that owns it) makes the
// C++ run time walk the whole class tree of the object, and a page or a click
// asks the same few casts for every control. The answer depends only on the
// object's virtual table pointer: it names the object's class, the base the
// pointer points to and, while a constructor or destructor runs, the part of
// the object built so far. So the offset found once serves every later object
// with the same table pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace rtl {

namespace detail {
inline constexpr std::ptrdiff_t kCastFails = PTRDIFF_MIN;

struct TCastSlot {
  const void* Table = nullptr;
  std::ptrdiff_t Offset = 0;
};

/// The object's virtual table pointer, the first word of every polymorphic
/// object in the Itanium C++ ABI (g++ and clang on every platform we build).
inline const void* VirtualTableOf(const void* object) { return *static_cast<const void* const*>(object); }
}  // namespace detail

/// The same as `dynamic_cast<T*>(p)`; `p` may be null.
template <class T, class S>
T* CachedCast(S* p) {
  static_assert(std::is_polymorphic_v<S>, "CachedCast needs a polymorphic source");
  static_assert(std::is_const_v<T> || !std::is_const_v<S>, "CachedCast cannot cast away const");
  if (!p) return nullptr;
  using Bytes = std::conditional_t<std::is_const_v<S>, const char*, char*>;
  const void* table = detail::VirtualTableOf(p);
  thread_local detail::TCastSlot slots[32];
  detail::TCastSlot& slot = slots[(reinterpret_cast<std::uintptr_t>(table) >> 3) & 31u];
  if (slot.Table != table) {
    T* result = dynamic_cast<T*>(p);
    slot.Table = table;
    slot.Offset = result ? reinterpret_cast<Bytes>(result) - reinterpret_cast<Bytes>(p) : detail::kCastFails;
    return result;
  }
  if (slot.Offset == detail::kCastFails) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<Bytes>(p) + slot.Offset);
}

}  // namespace rtl
