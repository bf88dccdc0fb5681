// Helpers shared by the parts of the JSON unit: UTF-8 as UTF-16 code units,
// and the number reading the parser and the conversions share. Not a public
// header.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/IWZQJSSuperObject.h"
#include "platform/rtl/Unicode.h"

namespace zq::jsonimpl {

/// Reads one character at p (p < e): see rtl::Utf8NextLenient.
inline const unsigned char* NextCodePoint(const unsigned char* p, const unsigned char* e, char32_t& cp) {
  return rtl::Utf8NextLenient(p, e, cp);
}

/// Appends a code point (surrogates in their three-byte form).
inline void AppendCodePoint(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

/// Appends one UTF-16 code unit as the parser's escapes produce it: a low
/// surrogate right after a lone high surrogate joins it into one character.
inline void AppendCodeUnit(std::string& out, char32_t u) {
  if (u >= 0xDC00 && u <= 0xDFFF && out.size() >= 3) {
    auto* t = reinterpret_cast<const unsigned char*>(out.data() + out.size() - 3);
    if (t[0] == 0xED && t[1] >= 0xA0 && t[1] <= 0xAF && (t[2] & 0xC0) == 0x80) {
      char32_t hi = 0xD000 | ((t[1] & 0x3F) << 6) | (t[2] & 0x3F);
      out.resize(out.size() - 3);
      AppendCodePoint(out, 0x10000 + ((hi - 0xD800) << 10) + (u - 0xDC00));
      return;
    }
  }
  AppendCodePoint(out, u);
}

/// Calls f(unit) for each UTF-16 code unit of a UTF-8 text.
template <class F>
inline void ForEachUnit(std::string_view s, F&& f) {
  auto* p = reinterpret_cast<const unsigned char*>(s.data());
  auto* e = p + s.size();
  while (p < e) {
    char32_t c;
    p = NextCodePoint(p, e, c);
    if (c >= 0x10000) {
      f(static_cast<char32_t>(0xD800 + ((c - 0x10000) >> 10)));
      f(static_cast<char32_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      f(c);
    }
  }
}

/// One UTF-16 code unit into the name hash of `TSuperAvlEntry::HashOf`.
inline std::uint32_t NameHashStep(std::uint32_t h, std::uint32_t unit) { return h * 129 + unit + 0x9E370001u; }

/// Goes on with the name hash `h` of `TSuperAvlEntry::HashOf` over the rest of a name.
std::uint32_t NameHashFrom(std::uint32_t h, std::string_view rest);

/// `TSuperAvlEntry::HashOf`, inline for the parser's names: ASCII names (the
/// usual ones) in one loop.
inline std::uint32_t NameHash(std::string_view name) {
  auto* p = reinterpret_cast<const unsigned char*>(name.data());
  const std::size_t n = name.size();
  std::uint32_t h = 0;
  std::size_t i = 0;
  // Eight bytes at a time while all are ASCII.
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    if (w & 0x8080808080808080u) break;
    for (std::size_t k = 0; k < 8; ++k) h = NameHashStep(h, p[i + k]);
  }
  for (; i < n; ++i) {
    if (p[i] >= 0x80) return NameHashFrom(h, name.substr(i));
    h = NameHashStep(h, p[i]);
  }
  return h;
}

/// Storage that one thread's parses reuse: `TakeScratch` hands out the
/// vector given back last (empty, with its capacity) or a new one;
/// `GiveScratch` keeps a cleared vector for the next taker unless one is kept
/// already or it is larger than `kScratchKeep` bytes. A nested taker (a parse
/// inside a parse) gets a new vector.
inline constexpr std::size_t kScratchKeep = std::size_t(8) << 20;

template <class T>
struct ScratchSlot {
  std::vector<T> kept;
  // 0 before the slot is made, 1 while it lives, 2 once the thread's
  // destructors have run (a taker or giver then goes without).
  static inline thread_local int state = 0;
  ScratchSlot() { state = 1; }
  ~ScratchSlot() { state = 2; }
  static ScratchSlot* Get() {
    if (state == 2) return nullptr;
    static thread_local ScratchSlot slot;
    return &slot;
  }
};

template <class T>
std::vector<T> TakeScratch() {
  std::vector<T> v;
  if (auto* slot = ScratchSlot<T>::Get()) v.swap(slot->kept);
  return v;
}

template <class T>
void GiveScratch(std::vector<T>& v) {
  v.clear();
  if (v.capacity() * sizeof(T) > kScratchKeep) return;
  auto* slot = ScratchSlot<T>::Get();
  if (slot && slot->kept.capacity() < v.capacity()) slot->kept.swap(v);
}

/// Whole-text integer: optional sign, decimal digits, nothing else; false on
/// overflow.
bool TextToInt64(std::string_view s, Int64& v);
/// Whole-text decimal number with '.' (optional sign, fraction, exponent).
bool TextToDouble(std::string_view s, double& v);
/// Number value of the longest leading part of `s` that is a number; 0 when
/// there is none; infinities on overflow.
double PrefixToDouble(std::string_view s);
/// Rounds half to even into the 64-bit range (saturating; NaN gives 0).
Int64 RoundToInt64(double d);

}  // namespace zq::jsonimpl
