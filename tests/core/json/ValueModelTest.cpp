// The value: member order, tables, lists, conversions, clone, merge, compare,
// clearing and cycles.
#include <gtest/gtest.h>

#include "core/json/IWZQJSSuperObject.h"

namespace zq {
namespace {

ISuperObject Obj() { return ISuperObject(new TSuperObject(stObject)); }
ISuperObject Arr() { return ISuperObject(new TSuperObject(stArray)); }

// Iterates the table directly, so the result is the order in which members are stored and written.
std::vector<std::string> Names(const ISuperObject& o) {
  std::vector<std::string> r;
  for (auto& e : *o->AsObject()) r.push_back(e.Name);
  return r;
}

// The tests fix these numbers because reordering the enumeration or inserting a kind changes them
// for any code that relies on the ordinals.
TEST(JsonValue, KindOrdinals) {
  EXPECT_EQ(0, stNull);
  EXPECT_EQ(5, stObject);
  EXPECT_EQ(7, stString);
  EXPECT_EQ(8, stFunction);
  EXPECT_EQ(9, stMethod);
}

// The hash starts at 0 and takes h * 129 + unit + 0x9E370001 for each UTF-16 unit, in 32 bits. For
// "a", unit 0x61, that gives 0x9E370062; an empty name leaves 0.
TEST(JsonValue, NameHash) {
  EXPECT_EQ(0x9E370062u, TSuperAvlEntry::HashOf("a"));
  EXPECT_EQ(0x9E370063u, TSuperAvlEntry::HashOf("b"));
  EXPECT_EQ(0u, TSuperAvlEntry::HashOf(""));
  // "é" is one UTF-16 unit (233), not its two UTF-8 bytes.
  EXPECT_EQ(233u + 0x9E370001u, TSuperAvlEntry::HashOf("\xC3\xA9"));
  // A supplementary character counts as its two surrogate units.
  std::uint32_t h = 0;
  // The unsigned 32-bit type matters: the product overflows and has to wrap around in the same way
  // as in HashOf.
  for (std::uint32_t u : {0xD83Du, 0xDE00u}) h = h * 129 + u + 0x9E370001u;
  EXPECT_EQ(h, TSuperAvlEntry::HashOf("\xF0\x9F\x98\x80"));
}

// Members stand by falling hash, whatever the order of the calls. "b" hashes one higher than "a"
// and so comes first, and the last two cases put the same four names in opposite order. Expected
// JSON texts throughout the tests depend on this.
TEST(JsonValue, MemberOrderIsHashOrder) {
  struct Case {
    std::vector<std::string> put;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{"a", "b"}, {"b", "a"}},
      {{"b", "a"}, {"b", "a"}},
      {{"autoOpen", "modal", "title", "width"}, {"modal", "width", "title", "autoOpen"}},
      {{"width", "title", "modal", "autoOpen"}, {"modal", "width", "title", "autoOpen"}},
  };
  for (const auto& c : cases) {
    ISuperObject o = Obj();
    for (auto& n : c.put) o->PutI(n, 1);
    EXPECT_EQ(c.expected, Names(o));
  }
}

TEST(JsonValue, NonAsciiNameOrderFollowsUtf16Hash) {
  // Hashes: "é" 0x9E370001+233, "z" 0x9E370001+122; higher hash comes first.
  ISuperObject o = Obj();
  o->PutI("z", 1);
  o->PutI("\xC3\xA9", 2);
  o->PutI("a", 3);
  EXPECT_EQ((std::vector<std::string>{"\xC3\xA9", "z", "a"}), Names(o));
  EXPECT_EQ(R"({"\u00e9":2,"z":1,"a":3})", o->AsJSon());
}

TEST(JsonValue, EqualHashesOrderByUtf16Units) {
  // U+FF61 and U+10000 collide on nothing, so compare names directly: by
  // UTF-16 units a supplementary character (surrogate 0xD800) sorts before
  // U+FF61, although its code point is larger.
  EXPECT_LT(TSuperAvlLess::CompareNames("\xF0\x90\x80\x80", "\xEF\xBD\xA1"), 0);
  // A name that is a prefix of another sorts before it. This comparison decides only between names
  // whose hashes are equal.
  EXPECT_LT(TSuperAvlLess::CompareNames("ab", "abc"), 0);
  EXPECT_GT(TSuperAvlLess::CompareNames("b", "a"), 0);
  EXPECT_EQ(0, TSuperAvlLess::CompareNames("same", "same"));
}

TEST(JsonValue, ReplacingKeepsPositionAndReleasesOldValue) {
  ISuperObject o = Obj();
  o->PutI("a", 1);
  o->PutI("b", 2);
  ISuperObject old = o->GetO("a");
  // Two references: one held by the table, one by `old`. After the replacement just the local one
  // is left, which shows that the table let go of the old value.
  EXPECT_EQ(2, old->RefCount());
  o->PutS("a", "x");
  EXPECT_EQ(1, old->RefCount());
  EXPECT_EQ((std::vector<std::string>{"b", "a"}), Names(o));
  EXPECT_EQ("x", o->GetS("a"));
  EXPECT_EQ(2, o->AsObject()->count());
}

TEST(JsonValue, TableSearchNearest) {
  ISuperObject o = Obj();
  for (auto n : {"a", "b", "c"}) o->PutI(n, 1);  // order: c, b, a
  const TSuperTableString& t = *o->AsObject();
  EXPECT_EQ("b", t.Search("b")->Name);
  EXPECT_EQ(nullptr, t.Search("x"));
  // Less and greater refer to the position in the table, not to the alphabet. With the order c, b,
  // a, the neighbour on the less side of "b" is "c".
  EXPECT_EQ("c", t.Search("b", SearchTypes({stLess}))->Name);
  EXPECT_EQ("a", t.Search("b", SearchTypes({stGreater}))->Name);
  TSuperAvlIterator it(t);
  it.Last();
  EXPECT_EQ("a", it.Current()->Name);
  it.Prior();
  EXPECT_EQ("b", it.Current()->Name);
}

TEST(JsonValue, TableDeleteAndPack) {
  ISuperObject o = Obj();
  o->PutI("a", 1);
  // A member can exist without a value. It is written as null and keeps its place until Pack drops
  // it.
  o->AsObject()->PutO("e", ISuperObject());
  o->PutI("b", 2);
  // Delete hands back the removed value, so the caller can still use it; for an absent name it
  // returns no value.
  EXPECT_EQ(1, o->AsObject()->Delete("a")->AsInteger());
  EXPECT_FALSE(o->AsObject()->Delete("a"));
  EXPECT_EQ(R"({"e":null,"b":2})", o->AsJSon());
  o->Pack();
  EXPECT_EQ(R"({"b":2})", o->AsJSon());
}

TEST(JsonValue, NamesAndValues) {
  ISuperObject o = SO("{a:1,b:'x'}");
  EXPECT_EQ(R"(["b","a"])", o->AsObject()->GetNames()->AsJSon());
  EXPECT_EQ(R"(["x",1])", o->AsObject()->GetValues()->AsJSon());
  // GetN gives a value that writes as null for an absent name, where GetO would give an empty
  // pointer.
  EXPECT_EQ("null", o->AsObject()->GetN("zz")->AsJSon());
}

TEST(JsonValue, ArrayStorage) {
  ISuperObject a = Arr();
  // Writing past the end extends the array: index 5 makes the length 6 and leaves 0 to 4 without
  // values. Reading or deleting outside the range gives no value and leaves the length alone.
  a->AsArray()->PutI(5, 7);
  EXPECT_EQ(6, a->AsArray()->Length());
  EXPECT_EQ("[null,null,null,null,null,7]", a->AsJSon());
  EXPECT_FALSE(a->AsArray()->GetO(6));
  EXPECT_FALSE(a->AsArray()->GetO(-1));
  EXPECT_FALSE(a->AsArray()->Delete(6));
  EXPECT_EQ(6, a->AsArray()->Length());
  EXPECT_EQ(7, a->AsArray()->Delete(5)->AsInteger());
  EXPECT_EQ(5, a->AsArray()->Length());
  // The five places left hold no values, so packing empties the array.
  a->AsArray()->Pack();
  EXPECT_EQ(0, a->AsArray()->Length());
}

TEST(JsonValue, ArrayInsertAndAdd) {
  ISuperObject a = SO("[1,2,3]");
  TSuperArray& l = *a->AsArray();
  l.Insert(1, ISuperObject(new TSuperObject(9)));
  EXPECT_EQ("[1,9,2,3]", a->AsJSon());
  // Inserting beyond the end pads first: with length 4, index 6 leaves 4 and 5 empty and brings
  // the length to 7.
  l.Insert(6, ISuperObject(new TSuperObject(8)));
  EXPECT_EQ("[1,9,2,3,null,null,8]", a->AsJSon());
  // A negative index is ignored, as the unchanged length shows.
  l.Insert(-1, ISuperObject(new TSuperObject(0)));
  EXPECT_EQ(7, l.Length());
  // Add returns the index of the new element, here 7, and not the new length. An element without a
  // value takes up a place too.
  EXPECT_EQ(7, l.Add(ISuperObject()));
  EXPECT_EQ("[1,9,2,3,null,null,8,null]", a->AsJSon());
}

TEST(JsonValue, Conversions) {
  // One row lists what a single value gives under each conversion, so a change to one kind shows
  // its effect on the others.
  struct Case {
    const char* text;  // parsed with SO
    bool b;
    Int64 i;
    double d;
    Int64 c;  // currency, scaled
    const char* s;
  };
  // Halves round to the even neighbour: 2.5 becomes 2, while 3.5 becomes 4 and 1.5 becomes 2. A
  // text has to be a whole number from end to end to count as an integer, so '12x' and '2.5' give
  // 0, though '2.5' still reads as a double. Any text that is not empty is true, even 'false', and
  // so is an empty object. Currency is scaled by 10000: 1.25 gives 12500.
  const Case cases[] = {
      {"null", false, 0, 0, 0, "null"},
      {"true", true, 1, 1, 10000, "true"},
      {"2.5e0", true, 2, 2.5, 25000, "2.5"},
      {"3.5e0", true, 4, 3.5, 35000, "3.5"},
      {"1.25", true, 1, 1.25, 12500, "1.25"},
      {"1.5", true, 2, 1.5, 15000, "1.5"},
      {"42", true, 42, 42, 420000, "42"},
      {"'12'", true, 12, 12, 120000, "12"},
      {"'12x'", true, 0, 0, 0, "12x"},
      {"'2.5'", true, 0, 2.5, 25000, "2.5"},
      {"'false'", true, 0, 0, 0, "false"},
      {"''", false, 0, 0, 0, ""},
      {"{}", true, 0, 0, 0, "{}"},
      {"[1]", true, 0, 0, 0, "[1]"},
  };
  for (const auto& c : cases) {
    ISuperObject v = SO(c.text);
    ASSERT_TRUE(v) << c.text;
    EXPECT_EQ(c.b, v->AsBoolean()) << c.text;
    EXPECT_EQ(c.i, v->AsInteger()) << c.text;
    EXPECT_DOUBLE_EQ(c.d, v->AsDouble()) << c.text;
    EXPECT_EQ(c.c, v->AsCurrency().Scaled) << c.text;
    EXPECT_EQ(c.s, v->AsString()) << c.text;
  }
  // The second argument marks the text as a function instead of a string. A function yields its
  // source as text but no number, even if it is true as a boolean.
  ISuperObject f(new TSuperObject("function(){}", true));
  EXPECT_TRUE(f->AsBoolean());
  EXPECT_EQ(0, f->AsInteger());
  EXPECT_EQ("function(){}", f->AsString());
  // A method counts as true by its kind, even with a null pointer behind it.
  ISuperObject m(new TSuperObject(static_cast<TSuperMethod>(nullptr)));
  EXPECT_TRUE(m->AsBoolean());
  EXPECT_EQ("", m->AsString());
}

TEST(JsonValue, ConversionsSaturateInsteadOfOverflowing) {
  // 1e300 lies far outside the Int64 range, and a direct cast would be undefined behaviour in C++.
  // Both conversions stop at the largest value.
  ISuperObject big(new TSuperObject(1e300));
  EXPECT_EQ(std::numeric_limits<Int64>::max(), big->AsInteger());
  EXPECT_EQ(std::numeric_limits<Int64>::max(), big->AsCurrency().Scaled);
  ISuperObject i(new TSuperObject(std::numeric_limits<Int64>::min()));
  // Scaling the smallest Int64 by 10000 would overflow, so the result stays at the minimum.
  EXPECT_EQ(std::numeric_limits<Int64>::min(), i->AsCurrency().Scaled);
  ISuperObject s(new TSuperObject("99999999999999999999"));
  // Text behaves differently from numbers here: a value too large for Int64 counts as unreadable
  // and gives 0, not the maximum.
  EXPECT_EQ(0, s->AsInteger());
}

TEST(JsonValue, Compare) {
  struct Case {
    const char* a;
    const char* b;
    TSuperCompareResult r;
  };
  // Numbers and booleans compare by value across their kinds, so true equals 1. A text against a
  // number is ordered as text: "b" comes after "1". Objects, arrays and null have no order and
  // give cpError, which callers have to treat apart from the three real results.
  const Case cases[] = {
      {"1", "1.0", cpEqu},    {"1", "1.12345", cpLess}, {"2", "1", cpGreat},     {"true", "1", cpEqu},
      {"'a'", "'b'", cpLess}, {"'b'", "1", cpGreat},    {"'x'", "{}", cpError},  {"[]", "1", cpError},
      {"1.5", "2", cpLess},   {"null", "1", cpError},
  };
  for (const auto& c : cases) EXPECT_EQ(c.r, SO(c.a)->Compare(SO(c.b))) << c.a << " vs " << c.b;
  EXPECT_EQ(cpError, SO("1")->Compare(ISuperObject()));
  EXPECT_EQ(cpEqu, SO("3")->Compare(std::string_view("3")));
}

TEST(JsonValue, Clone) {
  // A null value clones to an empty pointer, so the result of Clone needs a test before use.
  EXPECT_FALSE(ISuperObject(new TSuperObject(stNull))->Clone());
  ISuperObject f(new TSuperObject("function(){return 1;}", true));
  ISuperObject fc = f->Clone();
  EXPECT_EQ(stFunction, fc->GetDataType());
  EXPECT_EQ("function(){return 1;}", fc->RawString());
  ISuperObject o = SO("{a:{b:[1,null,'x']},n:null}");
  ISuperObject c = o->Clone();
  // The copy is deep: inner values are new ones, and changing one tree does not affect the other.
  EXPECT_NE(o->GetO("a").get(), c->GetO("a").get());
  EXPECT_EQ(o->AsJSon(), c->AsJSon());
  EXPECT_FALSE(c->AsObject()->GetO("n"));  // a null member clones to no value, still written null
}

TEST(JsonValue, MergeObjectsMergesInnerMembers) {
  ISuperObject a = SO("{o:{x:1,y:2},s:'a'}");
  // Members present on both sides as objects are merged one level down, so `x` survives, `y`
  // becomes 3 and `z` arrives. Other members present on both sides are replaced, like `s`, and new
  // ones are added, like `n`.
  a->Merge(SO("{o:{y:3,z:4},s:'b',n:5}"));
  EXPECT_EQ(R"({"s":"b","o":{"z":4,"y":3,"x":1},"n":5})", a->AsJSon());
  // By copy: later changes to the source do not reach the target.
  ISuperObject src = SO("{k:{v:1}}");
  ISuperObject dst = Obj();
  dst->Merge(src, false);
  src->PutI("k.v", 2);
  EXPECT_EQ(1, dst->GetI("k.v"));
  ISuperObject ref = Obj();
  // With true the source's values are shared instead of copied, so a later change through either
  // object shows in both.
  ref->Merge(src, true);
  EXPECT_EQ(src->GetO("k").get(), ref->GetO("k").get());
}

TEST(JsonValue, MergeOtherKindsAndArrays) {
  ISuperObject i = SO("1");
  i->Merge(SO("'x'"));
  EXPECT_EQ(1, i->AsInteger());  // another kind changes nothing
  i->Merge(SO("7"));
  EXPECT_EQ(7, i->AsInteger());
  ISuperObject a = SO("[{a:1},2]");
  // Arrays merge index by index. The two objects at 0 are joined, the 2 at index 1 is replaced by
  // 's', and the third element is appended. Inside a container a different kind therefore replaces
  // the old value, while at the top level it changes nothing.
  a->Merge(SO("[{b:2},'s',3]"));
  EXPECT_EQ(R"([{"b":2,"a":1},"s",3])", a->AsJSon());
  ISuperObject t = SO("{a:1}");
  t->Merge(std::string_view("{b:2}"));
  EXPECT_EQ(2, t->GetI("b"));
}

TEST(JsonValue, ClearKeepsKind) {
  ISuperObject o = SO("{a:[1,2],b:'x'}");
  // This second reference keeps the array alive after its parent is cleared, which makes it
  // possible to see that the array itself was emptied and not merely released.
  ISuperObject inner = o->GetO("a");
  o->Clear(true);
  EXPECT_EQ(stObject, o->GetDataType());
  EXPECT_EQ("{}", o->AsJSon());
  EXPECT_EQ("[]", inner->AsJSon());  // `all` cleared the member too
  ISuperObject s = SO("'x'");
  s->Clear();
  EXPECT_EQ("", s->AsString());
}

TEST(JsonValue, SelfContainingValueIsWrittenAndFreedByClear) {
  ISuperObject o = Obj();
  o->PutI("a", 1);
  // The object now holds a reference to itself, and the array below does the same. Reference
  // counts cannot reach zero on their own, so both need the Clear at the end.
  o->PutO("self", o);
  ISuperObject arr = Arr();
  arr->AsArray()->Add(arr);
  arr->AsArray()->Add(ISuperObject(new TSuperObject(2)));
  o->PutO("arr", arr);
  // The member being written is left out; a value met again is never written twice.
  EXPECT_EQ(R"({"arr":[2],"a":1})", o->AsJSon());
  EXPECT_EQ("null", [&] {
    // Marks the value by hand as being written, the state in which a nested visit meets it. Asked
    // directly it then writes null. The mark has to be taken off again, or later writes would
    // treat the value as still in progress.
    o->SetProcessing(true);
    std::string s = o->AsJSon();
    o->SetProcessing(false);
    return s;
  }());
  // Breaking the cycles frees everything (LeakSanitizer checks).
  o->Clear(true);
  // Just the local variable still refers to the array: its reference to itself and the one held by
  // `o` are both gone.
  EXPECT_EQ(1, arr->RefCount());
  EXPECT_EQ("[]", arr->AsJSon());
}

TEST(JsonValue, EnumeratorAndFindFirst) {
  ISuperObject o = SO("{a:1,b:2}");
  std::vector<Int64> seen;
  // The enumerator starts before the first element, so MoveNext comes before each GetCurrent.
  // Objects are walked in member order, which gives 2 and then 1. A plain value has nothing to
  // walk and ends at once.
  auto e = o->GetEnumerator();
  while (e.MoveNext()) seen.push_back(e.GetCurrent()->AsInteger());
  EXPECT_EQ((std::vector<Int64>{2, 1}), seen);
  ISuperObject a = SO("[3,4]");
  auto ea = a->GetEnumerator();
  seen.clear();
  while (ea.MoveNext()) seen.push_back(ea.GetCurrent()->AsInteger());
  EXPECT_EQ((std::vector<Int64>{3, 4}), seen);
  EXPECT_FALSE(SO("5")->GetEnumerator().MoveNext());

  TSuperObjectIter it;
  std::string keys;
  // ObjectFindFirst already stands on the first member when it succeeds, so the body runs before
  // the first ObjectFindNext. A plain while loop would skip "b".
  if (ObjectFindFirst(o, it)) {
    do keys += it.key + "=" + it.val->AsString() + ";";
    while (ObjectFindNext(it));
  }
  ObjectFindClose(it);
  EXPECT_EQ("b=2;a=1;", keys);
  // An array has no named members: the search fails and leaves no iterator behind.
  EXPECT_FALSE(ObjectFindFirst(a, it));
  EXPECT_EQ(nullptr, it.Ite);
}

TEST(JsonValue, TypeTests) {
  // An empty pointer is treated as kind stNull, so these helpers can be called without a test
  // beforehand.
  EXPECT_TRUE(ObjectIsType(ISuperObject(), stNull));
  EXPECT_FALSE(ObjectIsType(ISuperObject(), stObject));
  EXPECT_EQ(stNull, ObjectGetType(ISuperObject()));
  EXPECT_EQ(stArray, ObjectGetType(SO("[]")));
  EXPECT_FALSE(ObjectIsError(SO("1").get()));
}

TEST(JsonValue, FormatTemplate) {
  ISuperObject o = SO("{name:'Ann',age:7,pet:{kind:'cat'}}");
  // A name between the separators may be a path, so `pet.kind` reaches into the inner object. The
  // number is inserted as its text.
  EXPECT_EQ("Ann is 7 and has a cat.", o->Format("%name% is %age% and has a %pet.kind%."));
  EXPECT_EQ("<Ann>", o->Format("<{name}>", "{", "}"));
  EXPECT_EQ("Ann ", o->Format("%name% %age"));  // no closing separator: the rest is dropped
}

}  // namespace
}  // namespace zq
