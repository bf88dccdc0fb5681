// Schema validation: a value checked against a rule written as JSON; every
// violation goes to the caller's callback with the path of the value.
#include <map>
#include <set>
#include <string>

#include "core/json/IWZQJSSuperObject.h"
#include "core/json/IWZQJSSuperObjectInternal.h"

namespace zq {

namespace {

// Walks a JSON value and its rule side by side and hands each violation to a callback with a path.
// Validate first registers the named rules of the definitions, then those of the main rule,
// because property and mapping lookups follow "inherit" through that table. Check tests one value
// by its type word and calls itself through CheckMap and CheckSeq for members and elements.
// Failures travel back up as false, so the outcome does not depend on a callback being set.
// Sibling members and elements are still checked after one fails, while a single value stops at
// its first failed test.
enum TypeWord { twNone, twStr, twInt, twFloat, twNumber, twText, twBool, twMap, twSeq, twScalar, twAny };

// Matching is exact, so "Str" is not "str". A missing, non-string or unknown word gives twNone,
// which Check reports as a malformed rule.
TypeWord WordOf(const ISuperObject& v) {
  if (!v || !v->IsType(stString)) return twNone;
  static const std::map<std::string, TypeWord, std::less<>> kWords = {
      {"str", twStr},   {"int", twInt}, {"float", twFloat}, {"number", twNumber}, {"text", twText},
      {"bool", twBool}, {"map", twMap}, {"seq", twSeq},     {"scalar", twScalar}, {"any", twAny},
  };
  auto it = kWords.find(v->RawString());
  return it == kWords.end() ? twNone : it->second;
}

/// Length in UTF-16 code units, as a browser counts it.
Int64 TextLength(std::string_view s) {
  Int64 n = 0;
  jsonimpl::ForEachUnit(s, [&](char32_t) { ++n; });
  return n;
}

class Validator {
 public:
  Validator(TSuperOnValidateError cb, void* sender) : FCallback(cb), FSender(sender) {}

  void Report(TSuperValidateError e, const std::string& path) {
    if (FCallback) FCallback(FSender, e, path);
  }

  /// A rule property, looked up through "inherit" when the rule lacks it.
  ISuperObject Prop(const ISuperObject& rule, std::string_view name, int depth = 0) const {
    // The depth limit ends a loop of "inherit" names: a rule that inherits from itself is visited
    // at depths 0 to 32, and the property then counts as missing.
    if (!rule || !rule->IsType(stObject) || depth > 32) return {};
    if (ISuperObject v = rule->AsObject()->GetO(name)) return v;
    if (ISuperObject base = Inherited(rule)) return Prop(base, name, depth + 1);
    return {};
  }

  ISuperObject Inherited(const ISuperObject& rule) const {
    ISuperObject inherit = rule->AsObject()->GetO("inherit");
    if (!inherit || !inherit->IsType(stString)) return {};
    // An unknown name gives an empty handle, the same as a rule without "inherit", and nothing is
    // reported for it.
    auto it = FNames.find(inherit->RawString());
    return it == FNames.end() ? ISuperObject() : it->second;
  }

  /// The member rule of a "mapping", own first, then inherited.
  ISuperObject MappingRule(const ISuperObject& rule, std::string_view name, int depth = 0) const {
    if (!rule || !rule->IsType(stObject) || depth > 32) return {};
    ISuperObject mapping = rule->AsObject()->GetO("mapping");
    if (mapping && mapping->IsType(stObject)) {
      // Mappings merge member by member: with a base mapping of a and b and an own mapping of b
      // and c, b comes from the own rule and a from the base.
      if (ISuperObject r = mapping->AsObject()->GetO(name)) return r;
    }
    if (ISuperObject base = Inherited(rule)) return MappingRule(base, name, depth + 1);
    return {};
  }

  /// Every name of the mappings, own and inherited, the first rule found for each.
  void MappingNames(const ISuperObject& rule, std::vector<std::pair<std::string, ISuperObject>>& out,
                    std::set<std::string>& seen, int depth = 0) const {
    if (!rule || !rule->IsType(stObject) || depth > 32) return;
    ISuperObject mapping = rule->AsObject()->GetO("mapping");
    if (mapping && mapping->IsType(stObject)) {
      for (auto& e : *mapping->AsObject()) {
        // The set is shared by the whole recursion, so a name taken from a derived rule keeps that
        // rule when a base lists it again.
        if (seen.insert(e.Name).second) out.emplace_back(e.Name, e.Ptr);
      }
    }
    if (ISuperObject base = Inherited(rule)) MappingNames(base, out, seen, depth + 1);
  }

  // Stores a named rule and descends into the rule's own mapping or sequence for nested names. The
  // type may come through "inherit", so a base that supplies it has to be registered before the
  // rules built on it, or their nested names are not reached.
  void Register(const ISuperObject& rule, int depth = 0) {
    if (!rule || !rule->IsType(stObject) || depth > 64) return;
    ISuperObject name = rule->AsObject()->GetO("name");
    // A name used twice keeps the rule registered last, so a name in the main rule replaces an
    // equal one from the definitions.
    if (name && name->IsType(stString)) FNames[name->RawString()] = rule;
    TypeWord t = WordOf(Prop(rule, "type"));
    if (t == twMap) {
      ISuperObject mapping = rule->AsObject()->GetO("mapping");
      if (mapping && mapping->IsType(stObject)) {
        for (auto& e : *mapping->AsObject()) Register(e.Ptr, depth + 1);
      }
    } else if (t == twSeq) {
      Register(rule->AsObject()->GetO("sequence"), depth + 1);
    }
  }

  /// A Boolean rule property; anything but a Boolean is reported and counts as false.
  bool Flag(const ISuperObject& rule, std::string_view name) {
    ISuperObject v = Prop(rule, name);
    if (!v) return false;
    if (!v->IsType(stBoolean)) {
      // The path reported is the property's name, because the path of the value is not passed in.
      Report(veRuleMalformated, std::string(name));
      return false;
    }
    return v->AsBoolean();
  }

  // An empty handle stands for no value and is judged by "required" alone. Otherwise the type word
  // picks the accepted kinds and the tests that follow; the enum comes last, for a value that
  // passed them.
  bool Check(const ISuperObject& v, const ISuperObject& rule, const std::string& path) {
    const bool required = Flag(rule, "required");
    if (!v) {
      if (required) {
        Report(veFieldIsRequired, path);
        return false;
      }
      return true;
    }
    const TypeWord t = WordOf(Prop(rule, "type"));
    const TSuperType k = v->GetDataType();
    bool ok = true;
    auto accepts = [&](std::initializer_list<TSuperType> kinds) {
      for (TSuperType x : kinds) {
        if (x == k) return true;
      }
      Report(veInvalidDataType, path);
      return false;
    };
    switch (t) {
      case twStr:
        if (!accepts({stString})) return false;
        // Length is tested first, and the && skips the range after a wrong length, so one value
        // does not report both.
        ok = CheckLength(rule, TextLength(v->RawString()), path) && CheckRange(rule, v, path);
        break;
      case twInt:
        if (!accepts({stInt})) return false;
        ok = CheckRange(rule, v, path);
        break;
      case twFloat:
        // An integer such as 3 is refused here; "number" is the word that takes both.
        if (!accepts({stDouble, stCurrency})) return false;
        ok = CheckRange(rule, v, path);
        break;
      case twNumber:
        if (!accepts({stDouble, stCurrency, stInt})) return false;
        ok = CheckRange(rule, v, path);
        break;
      case twText:
        if (!accepts({stDouble, stCurrency, stInt, stString})) return false;
        // A number is measured by its text, so 123 has length 3.
        ok = CheckLength(rule, TextLength(v->AsString()), path) && CheckRange(rule, v, path);
        break;
      case twBool:
        if (!accepts({stBoolean})) return false;
        ok = CheckRange(rule, v, path);
        break;
      case twScalar:
        if (!accepts({stBoolean, stDouble, stCurrency, stInt, stString})) return false;
        ok = CheckLength(rule, TextLength(v->AsString()), path) && CheckRange(rule, v, path);
        break;
      case twMap:
        if (k == stNull) return true;
        if (k != stObject) {
          Report(veRuleMalformated, path);
          return false;
        }
        ok = CheckMap(v, rule, path);
        break;
      case twSeq:
        if (k != stArray) {
          Report(veRuleMalformated, path);
          return false;
        }
        ok = CheckSeq(v, rule, path);
        break;
      case twAny:
        break;
      case twNone:
        Report(veRuleMalformated, path);
        return false;
    }
    if (ok) ok = CheckEnum(rule, v, path);
    return ok;
  }

 private:
  // Two passes: members of the value without a rule are unexpected, then mapping names without a
  // member are not found. A mapped name thus has to be present whether or not its rule says
  // "required". The root path is empty, so a top member a is reported as ".a" and one below it as
  // ".a.b".
  bool CheckMap(const ISuperObject& v, const ISuperObject& rule, const std::string& path) {
    bool ok = true;
    for (auto& e : *v->AsObject()) {
      ISuperObject r = MappingRule(rule, e.Name);
      std::string p = path + "." + e.Name;
      if (r && r->IsType(stObject)) {
        if (!Check(e.Ptr, r, p)) ok = false;
      } else {
        Report(veUnexpectedField, p);
        ok = false;
      }
    }
    std::vector<std::pair<std::string, ISuperObject>> names;
    std::set<std::string> seen;
    MappingNames(rule, names, seen);
    for (auto& [name, r] : names) {
      if (!v->AsObject()->Search(name)) {
        Report(veFieldNotFound, path + "." + name);
        ok = false;
      }
    }
    return ok;
  }

  bool CheckSeq(const ISuperObject& v, const ISuperObject& rule, const std::string& path) {
    bool ok = true;
    const TSuperArray& a = *v->AsArray();
    ISuperObject seq = Prop(rule, "sequence");
    if (seq && seq->IsType(stObject)) {
      std::vector<std::string> paths;
      for (int i = 0; i < a.Length(); ++i) {
        paths.push_back(path + "[" + std::to_string(i) + "]");
        if (!Check(a.GetO(i), seq, paths.back())) ok = false;
      }
      if (Flag(seq, "unique")) {
        // Duplicates are found by text: in ["a","b","a"] at the root the insert fails at i = 2 and
        // "[2]" is reported, while the first "a" stands. Elements without a value or with an empty
        // text are skipped, so they may repeat.
        std::set<std::string> texts;
        for (int i = 0; i < a.Length(); ++i) {
          ISuperObject el = a.GetO(i);
          std::string s = el ? el->AsString() : std::string();
          if (s.empty()) continue;
          if (!texts.insert(s).second) {
            Report(veDuplicateEntry, paths[static_cast<std::size_t>(i)]);
            ok = false;
          }
        }
      }
      if (WordOf(Prop(seq, "type")) == twMap) {
        std::vector<std::pair<std::string, ISuperObject>> names;
        std::set<std::string> seen;
        MappingNames(seq, names, seen);
        // Here "unique" sits on a member's rule and compares that member across the elements, like
        // a key column: two root elements with the same id give "[1].id".
        for (auto& [name, memberRule] : names) {
          if (!memberRule || !memberRule->IsType(stObject) || !Flag(memberRule, "unique")) continue;
          std::set<std::string> texts;
          for (int i = 0; i < a.Length(); ++i) {
            ISuperObject el = a.GetO(i);
            if (!el || !el->IsType(stObject)) continue;
            ISuperObject m = el->AsObject()->GetO(name);
            std::string s = m ? m->AsString() : std::string();
            if (s.empty()) continue;
            if (!texts.insert(s).second) {
              Report(veDuplicateEntry, paths[static_cast<std::size_t>(i)] + "." + name);
              ok = false;
            }
          }
        }
      }
    } else if (seq && !seq->IsType(stNull)) {
      // An absent or null "sequence" is allowed and leaves the elements unchecked, with just the
      // length tested.
      Report(veRuleMalformated, path);
      ok = false;
    }
    if (ok) ok = CheckLength(rule, a.Length(), path);
    return ok;
  }

  // The bounds "min" and "max" are inclusive, "minex" and "maxex" exclusive: min 2 with maxex 5
  // accepts 2, 3 and 4, while 5 fails since 5 <= 5. Several broken bounds still give one report.
  bool CheckLength(const ISuperObject& rule, Int64 length, const std::string& path) {
    ISuperObject l = Prop(rule, "length");
    if (!l) return true;
    if (!l->IsType(stObject)) {
      Report(veRuleMalformated, "");
      return false;
    }
    const TSuperTableString& t = *l->AsObject();
    bool bad = false;
    if (auto b = t.GetO("min"); b && b->AsInteger() > length) bad = true;
    if (auto b = t.GetO("max"); b && b->AsInteger() < length) bad = true;
    if (auto b = t.GetO("minex"); b && b->AsInteger() >= length) bad = true;
    if (auto b = t.GetO("maxex"); b && b->AsInteger() <= length) bad = true;
    if (bad) Report(veInvalidLength, path);
    return !bad;
  }

  bool CheckRange(const ISuperObject& rule, const ISuperObject& v, const std::string& path) {
    ISuperObject r = Prop(rule, "range");
    if (!r) return true;
    if (!r->IsType(stObject)) {
      Report(veRuleMalformated, "");
      return false;
    }
    const TSuperTableString& t = *r->AsObject();
    bool bad = false;
    // The bound is the left side of the comparison, so cpGreat means it lies above the value: min
    // 10 against 7 is cpGreat and fails. A missing bound yields cpError, which none of the tests
    // below match.
    auto cmp = [&](std::string_view bound) {
      ISuperObject b = t.GetO(bound);
      return b ? b->Compare(v) : cpError;
    };
    if (cmp("min") == cpGreat) bad = true;
    if (cmp("max") == cpLess) bad = true;
    if (auto c = cmp("minex"); c == cpGreat || c == cpEqu) bad = true;
    if (auto c = cmp("maxex"); c == cpLess || c == cpEqu) bad = true;
    if (bad) Report(veInvalidRange, path);
    return !bad;
  }

  bool CheckEnum(const ISuperObject& rule, const ISuperObject& v, const std::string& path) {
    ISuperObject e = Prop(rule, "enum");
    if (!e) return true;
    if (!e->IsType(stArray)) {
      Report(veRuleMalformated, "");
      return false;
    }
    // Values are compared by text, not by kind, so the number 1 matches an item "1".
    const std::string text = v->AsString();
    for (const ISuperObject& item : e->AsArray()->Items()) {
      if (item && item->AsString() == text) return true;
    }
    Report(veValueNotInEnum, path);
    return false;
  }

  TSuperOnValidateError FCallback;
  void* FSender;
  std::map<std::string, ISuperObject, std::less<>> FNames;
};

}  // namespace

bool TSuperObject::Validate(const ISuperObject& rules, const ISuperObject& defs, TSuperOnValidateError callback,
                            void* sender) {
  Validator v(callback, sender);
  // Registered before the main rule, which may inherit from these. Definitions that are not an
  // array are passed over; an entry that is not an object ends the validation before the value is
  // looked at.
  if (defs && defs->IsType(stArray)) {
    for (const ISuperObject& d : defs->AsArray()->Items()) {
      if (!d || !d->IsType(stObject)) {
        v.Report(veRuleMalformated, "");
        return false;
      }
      v.Register(d);
    }
  }
  if (!rules || !rules->IsType(stObject)) {
    v.Report(veRuleMalformated, "");
    return false;
  }
  v.Register(rules);
  return v.Check(ISuperObject(this), rules, "");
}

bool TSuperObject::Validate(std::string_view rules, std::string_view defs, TSuperOnValidateError callback,
                            void* sender) {
  // An empty text means no definitions. A rules text that does not yield an object ends as
  // veRuleMalformated in the overload above.
  ISuperObject d = defs.empty() ? ISuperObject() : ParseString(defs, false, true);
  return Validate(ParseString(rules, false, true), d, callback, sender);
}

}  // namespace zq
