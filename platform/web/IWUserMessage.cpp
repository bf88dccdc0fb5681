/*
 * Turns an exception into the text for the browser by its dynamic type, logging those not meant
 * for the visitor. Both functions share one type test, so text and classification agree.
 */
#include "platform/web/IWUserMessage.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace iw {

bool IWIsVisitorMessage(const std::exception& e) {
  // Pointer casts give null on a mismatch instead of throwing.
  return dynamic_cast<const EIWUserMessage*>(&e) || dynamic_cast<const rtl::EConvertError*>(&e) ||
         dynamic_cast<const rtl::IVisitorMessage*>(&e);
}

std::string IWVisitorErrorText(const std::exception& e, std::string_view where) {
  if (IWIsVisitorMessage(e)) return e.what();
  std::string cls;
  if (const auto* own = dynamic_cast<const rtl::Exception*>(&e)) {
    cls = own->ClassName();
  } else {
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free; on failure the raw type name
    // is logged.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                                std::free);
    cls = status == 0 && name ? name.get() : typeid(e).name();
  }
  // One line per failure: a message that carries the visitor's text cannot
  // forge further log lines.
  std::string line = "iw: " + std::string(where) + ": " + cls + ": " + e.what();
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  std::fprintf(stderr, "%s\n", line.c_str());
  return IW_GENERIC_ERROR_TEXT;
}

}  // namespace iw
