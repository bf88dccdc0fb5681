// Fuzz target of the JSON parser and writer. Oracle: every input that parses
// is written; that text parses again, whole, and is written to the same text.
// The one exception is a double zero, whose text "0." reads back as the
// currency 0 (written "0"): there the second text must be a fixed point.
// Built as a libFuzzer program with clang, and run over the seed corpus by a
// small driver in every build.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/json/IWZQJSSuperObject.h"

namespace {

using zq::ISuperObject;
using zq::TSuperObject;

[[noreturn]] void Fail(const char* what, std::string_view a, std::string_view b) {
  std::fprintf(stderr, "json fuzz oracle: %s\n--- first:\n%.*s\n--- second:\n%.*s\n", what,
               static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()), b.data());
  std::abort();
}

bool HasDoubleZero(const ISuperObject& v) {
  if (!v) return false;
  if (v->IsType(zq::stDouble)) return v->AsDouble() == 0;
  bool found = false;
  auto e = v->GetEnumerator();
  if (v->IsType(zq::stObject) || v->IsType(zq::stArray)) {
    while (!found && e.MoveNext()) found = HasDoubleZero(e.GetCurrent());
  }
  return found;
}

std::string Write(const ISuperObject& v) { return v->AsJSon(false, false, true); }

void Check(std::string_view input, bool strict) {
  ISuperObject v = TSuperObject::ParseString(input, strict, true);
  // A whole text may go another road than the states (ParseEx): the same value.
  {
    zq::TSuperTokenizer tok;
    const std::string z(input);
    ISuperObject s = TSuperObject::ParseEx(tok, z.c_str(), -1, strict);
    const std::string a = v ? Write(v) : "<none>", b = s ? Write(s) : "<none>";
    if (a != b) Fail("the whole-text road and the states differ", a, b);
  }
  if (!v) return;
  const std::string t1 = Write(v);
  ISuperObject v2 = TSuperObject::ParseString(t1, false, false);
  if (!v2) Fail("written text does not parse", t1, "");
  const std::string t2 = Write(v2);
  if (t1 != t2) {
    if (!HasDoubleZero(v)) Fail("text changed on the second round", t1, t2);
    ISuperObject v3 = TSuperObject::ParseString(t2, false, false);
    if (!v3 || Write(v3) != t2) Fail("second text is not a fixed point", t2, v3 ? Write(v3) : "");
  }
  // The fully escaped form is pure ASCII standard JSON that a strict reader takes.
  const std::string esc = v->AsJSon(false, true, true);
  for (unsigned char c : esc) {
    if (c >= 0x80) Fail("escaped text is not ASCII", esc, "");
  }
  ISuperObject ve = TSuperObject::ParseString(esc, true, false);
  if (!ve) Fail("escaped text does not parse strictly", esc, "");
  // Indentation only adds blanks.
  ISuperObject vi = TSuperObject::ParseString(v->AsJSon(true, false, true), false, false);
  if (!vi || Write(vi) != t2) Fail("indented text reads differently", t2, vi ? Write(vi) : "");
  if (static_cast<std::int64_t>(esc.size()) != v->CalcSize(false, true, true)) Fail("CalcSize", esc, "");
}

void CheckPath(std::string_view input) {
  // The input as a path against a small tree: reading never crashes, never raises.
  static const char* kTree = "{a:{b:[1,2,{c:3}],s:'x'},list:[10,20],n:null}";
  ISuperObject tree = TSuperObject::ParseString(kTree, false, true);
  tree->GetO(input);
  ISuperObject arr = TSuperObject::ParseString("[1,[2,3],{a:4}]", false, true);
  arr->GetO(input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  Check(input, false);
  Check(input, true);
  if (size < 256) CheckPath(input);
  return 0;
}
