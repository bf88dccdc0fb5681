// Schema validation: kinds, members, sequences, lengths, ranges, enums, inheritance.
#include <gtest/gtest.h>

#include "core/json/IWZQJSSuperObject.h"

namespace zq {
namespace {

// The defaulted equality lets EXPECT_EQ compare whole lists of findings, so a case pins the number
// and order of the reports as well as their contents.
struct Finding {
  TSuperValidateError error;
  std::string path;
  bool operator==(const Finding&) const = default;
};
using Findings = std::vector<Finding>;

// `sender` is the untyped pointer handed to Validate as its last argument. The cast has no check,
// so each call that passes Collect must pass the address of a Findings that lives until Validate
// returns.
void Collect(void* sender, TSuperValidateError error, const std::string& path) {
  static_cast<Findings*>(sender)->push_back({error, path});
}

struct Outcome {
  bool ok;
  Findings findings;
};

// Runs one check from texts and returns the result together with all that the callback saw.
// `value` has to parse, because the result of SO is used without a test. An empty `defs` stands
// for no shared definitions.
Outcome Validated(std::string_view value, std::string_view rules, std::string_view defs = {}) {
  Outcome o{};
  ISuperObject v = SO(value);
  o.ok = v->Validate(rules, defs, Collect, &o.findings);
  return o;
}

// googletest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Finding. It makes a failed list comparison print readable entries.
void PrintTo(const Finding& f, std::ostream* os) { *os << "{" << f.error << ", \"" << f.path << "\"}"; }

TEST(JsonSchema, Cases) {
  const char* mapRule = R"({"type":"map","mapping":{"a":{"type":"int"}}})";
  struct Case {
    const char* value;
    const char* rules;
    bool ok;
    Findings findings;
  };
  // Paths start empty at the root, add ".name" for a member and "[i]" for a zero-based element. A
  // duplicate is reported at its later occurrence: in ["x","y","x"] that is "[2]". The bounds
  // `minex` and `maxex` exclude their own value, so 0 fails `minex` 0 and three elements fail
  // `maxex` 3, while "abc" passes `max` 3.
  const Case cases[] = {
      {R"({"a":1})", mapRule, true, {}},
      {R"({"a":"x"})", mapRule, false, {{veInvalidDataType, ".a"}}},
      {R"({})", mapRule, false, {{veFieldNotFound, ".a"}}},
      {R"({"a":1,"b":2})", mapRule, false, {{veUnexpectedField, ".b"}}},
      {R"(["x","y","x"])", R"({"type":"seq","sequence":{"type":"str","unique":true}})", false,
       {{veDuplicateEntry, "[2]"}}},
      {R"("abcd")", R"({"type":"str","length":{"max":3}})", false, {{veInvalidLength, ""}}},
      {R"("abc")", R"({"type":"str","length":{"max":3}})", true, {}},
      {R"("c")", R"({"type":"str","enum":["a","b"]})", false, {{veValueNotInEnum, ""}}},
      {R"("b")", R"({"type":"str","enum":["a","b"]})", true, {}},
      {"0", R"({"type":"int","range":{"minex":0}})", false, {{veInvalidRange, ""}}},
      {"1", R"({"type":"int","range":{"minex":0,"max":1}})", true, {}},
      {"1.5", R"({"type":"number","range":{"max":1}})", false, {{veInvalidRange, ""}}},
      {"null", R"({"type":"map"})", true, {}},
      {"[1]", R"({"type":"map"})", false, {{veRuleMalformated, ""}}},
      {"{}", R"("str")", false, {{veRuleMalformated, ""}}},
      {"{}", R"({"type":"nothing"})", false, {{veRuleMalformated, ""}}},
      {"true", R"({"type":"scalar"})", true, {}},
      {"[1]", R"({"type":"any"})", true, {}},
      // A failed length check skips the range check.
      {R"("zzzz")", R"({"type":"str","length":{"max":2},"range":{"max":"a"}})", false, {{veInvalidLength, ""}}},
      // Every violation is reported, not only the first.
      {R"({"items":[{"n":"a"},{"n":1},{"n":"a"}]})",
       R"({"type":"map","mapping":{"items":{"type":"seq","sequence":{"type":"map","mapping":{"n":{"type":"str","unique":true}}}}}})",
       false, {{veInvalidDataType, ".items[1].n"}, {veDuplicateEntry, ".items[2].n"}}},
      {R"({"a":1})", R"({"type":"map","mapping":{"a":{"type":"int","required":"yes"}}})", true,
       {{veRuleMalformated, "required"}}},
      {R"([1,2,3])", R"({"type":"seq","sequence":{"type":"int"},"length":{"maxex":3}})", false,
       {{veInvalidLength, ""}}},
  };
  // Result and findings are checked separately because one does not follow from the other:
  // `"required":"yes"` is reported as veRuleMalformated, yet the value still validates.
  for (const auto& c : cases) {
    Outcome o = Validated(c.value, c.rules);
    EXPECT_EQ(c.ok, o.ok) << c.value << " against " << c.rules;
    EXPECT_EQ(c.findings, o.findings) << c.value << " against " << c.rules;
  }
}

TEST(JsonSchema, InheritanceFromDefs) {
  const char* defs = R"([{"name":"base","type":"int","range":{"max":10}}])";
  EXPECT_TRUE(Validated("5", R"({"inherit":"base"})", defs).ok);
  // The base supplies the type as well as the range, so a text fails on its kind and 11 fails on
  // the inherited maximum of 10.
  Outcome wrongKind = Validated("'x'", R"({"inherit":"base"})", defs);
  EXPECT_EQ((Findings{{veInvalidDataType, ""}}), wrongKind.findings);
  Outcome tooBig = Validated("11", R"({"inherit":"base"})", defs);
  EXPECT_EQ((Findings{{veInvalidRange, ""}}), tooBig.findings);
  // A named rule inside the rule itself serves as a base too.
  EXPECT_TRUE(Validated(R"({"p":{"x":1},"q":{"x":2}})",
                  R"({"type":"map","mapping":{"p":{"name":"pt","type":"map","mapping":{"x":{"type":"int"}}},"q":{"inherit":"pt"}}})")
                  .ok);
  // The value 1 fits its own rule. The failure comes from the definitions alone, whose element is
  // a number where a rule object is expected.
  Outcome badDefs = Validated("1", R"({"type":"int"})", "[1]");
  EXPECT_FALSE(badDefs.ok);
  EXPECT_EQ((Findings{{veRuleMalformated, ""}}), badDefs.findings);
}

TEST(JsonSchema, MissingValueAndRequired) {
  Outcome o = Validated(R"({"list":[null]})",
                  R"({"type":"map","mapping":{"list":{"type":"seq","sequence":{"type":"int","required":true}}}})");
  // A null element is a value (of the wrong kind), not a missing one.
  EXPECT_EQ((Findings{{veInvalidDataType, ".list[0]"}}), o.findings);
  // Built by code because a parsed `null` yields a value of kind stNull, as the case above shows.
  // Writing index 1 of an empty array leaves index 0 without a value, and that gap is what
  // `required` reports.
  ISuperObject arr(new TSuperObject(stArray));
  arr->AsArray()->PutI(1, 5);  // element 0 is no value at all
  Findings f;
  EXPECT_FALSE(arr->Validate(SO(R"({"type":"seq","sequence":{"type":"int","required":true}})"), {}, Collect, &f));
  EXPECT_EQ((Findings{{veFieldIsRequired, "[0]"}}), f);
  // Without a callback the result alone tells.
  EXPECT_FALSE(SO("'x'")->Validate(R"({"type":"int"})"));
}

}  // namespace
}  // namespace zq
