// Escaped text never contains markup characters, and unescaping gives the input back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "demo/HomePage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  std::string out = zq::demo::HtmlEscape(in);
  // The ampersand is left out here, since the entities contain it themselves; the loop below
  // checks it.
  if (out.find_first_of("<>\"'") != std::string::npos) std::abort();
  std::string back;
  // Decodes in a single pass and steps over each entity whole, so "&amp;lt;" gives back "&lt;" and
  // not "<". A mismatch aborts, which the fuzzer reports as a crash together with its input.
  for (std::size_t i = 0; i < out.size();) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    bool matched = false;
    for (auto [entity, c] : kEntities) {
      if (std::string_view(out).substr(i, entity.size()) == entity) {
        back += c;
        i += entity.size();
        matched = true;
        break;
      }
    }
    if (!matched) {
      if (out[i] == '&') std::abort();  // a bare ampersand means an unescaped one
      back += out[i++];
    }
  }
  if (back != in) std::abort();
  return 0;
}
