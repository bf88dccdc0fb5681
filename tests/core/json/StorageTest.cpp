// Where parsed values live: they outlive their parse, are shared, changed and
// freed like any value, on any thread, and mix with values made by code.
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "core/json/IWZQJSSuperObject.h"

namespace zq {
namespace {

ISuperObject Parse(std::string_view s) { return TSuperObject::ParseString(s, false, false); }

/// An object of `n` members "k<i>" with values i, as text, in arrival order i = 0..n-1.
std::string WideText(int n) {
  std::string s = "{";
  for (int i = 0; i < n; ++i) s += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  return s + "}";
}

TEST(JsonStorage, AValueKeptFromAParseOutlivesTheRest) {
  ISuperObject kept;
  ISuperObject keptTable;
  {
    ISuperObject doc = Parse(R"({"a":[1,{"deep":"a text longer than any short string"}],"b":{"x":1,"y":[true]}})");
    ASSERT_TRUE(doc);
    kept = doc->GetO("a[1].deep");
    keptTable = doc->GetO("b");
  }  // the document, its tokenizer and every other value are gone
  ASSERT_TRUE(kept);
  EXPECT_EQ("a text longer than any short string", kept->AsString());
  EXPECT_EQ(R"({"y":[true],"x":1})", keptTable->AsJSon());
}

TEST(JsonStorage, ParsedTablesGrowShrinkAndMixWithValuesMadeByCode) {
  // A parsed table of 100 members (two blocks) takes 300 more, loses some and
  // is packed: the same as a table built member by member.
  ISuperObject parsed = Parse(WideText(100));
  ISuperObject built(new TSuperObject(stObject));
  for (int i = 0; i < 100; ++i) built->PutI("k" + std::to_string(i), i);
  ASSERT_TRUE(parsed);
  ASSERT_EQ(built->AsJSon(), parsed->AsJSon());
  for (const ISuperObject& t : {parsed, built}) {
    for (int i = 100; i < 400; ++i) t->PutO("k" + std::to_string(i), Parse("{\"n\":" + std::to_string(i) + "}"));
    for (int i = 0; i < 400; i += 3) t->Delete("k" + std::to_string(i));
    t->PutO("k1", ISuperObject(new TSuperObject(std::string("replaced by a value made by code"))));
    t->AsObject()->PutO("gone", ISuperObject());
    t->Pack(true);
  }
  EXPECT_EQ(built->AsJSon(), parsed->AsJSon());
  EXPECT_EQ(400 - 134, parsed->AsObject()->count());
  // Parsed arrays take elements made by code and the other way round.
  ISuperObject list = Parse("[1,2,3]");
  list->AsArray()->Add(built->GetO("k101"));
  built->PutO("list", list);
  EXPECT_EQ("[1,2,3,{\"n\":101}]", Parse(built->GetO("list")->AsJSon())->AsJSon());
  ISuperObject copy = parsed->Clone();
  parsed.reset();
  EXPECT_EQ(built->GetO("k5")->AsJSon(), copy->GetO("k5")->AsJSon());
}

TEST(JsonStorage, ParsedValuesAreFreedOnOtherThreads) {
  // Parts of one parse go to four threads; the parse's own reference goes
  // first, then each thread reads its part and lets go of it.
  constexpr int kThreads = 4;
  std::string text = "[";
  for (int t = 0; t < kThreads; ++t) text += (t ? "," : "") + WideText(2000);
  text += "]";
  ISuperObject doc = Parse(text);
  ASSERT_TRUE(doc);
  std::vector<ISuperObject> parts;
  for (int t = 0; t < kThreads; ++t) parts.push_back(doc->AsArray()->GetO(t));
  std::latch released(1);
  std::vector<int> sums(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      ISuperObject mine = std::move(parts[static_cast<std::size_t>(t)]);
      released.wait();
      int& sum = sums[static_cast<std::size_t>(t)];
      for (const TSuperAvlEntry& e : *mine->AsObject()) sum += static_cast<int>(e.Ptr->AsInteger());
      mine.reset();
    });
  }
  doc.reset();
  released.count_down();
  for (auto& th : threads) th.join();
  for (int s : sums) EXPECT_EQ(1999 * 2000 / 2, s);
}

TEST(JsonStorage, ManyLargeParsesAliveAtOnceAndDropped) {
  // More parsed storage alive at once than the process keeps for later
  // parses: dropping it keeps some and frees the rest; parses after that
  // read the same again.
  const std::string text = WideText(100000);
  for (int round = 0; round < 2; ++round) {
    std::vector<ISuperObject> docs;
    for (int i = 0; i < 3; ++i) docs.push_back(Parse(text));
    for (const ISuperObject& d : docs) {
      ASSERT_TRUE(d);
      EXPECT_EQ(100000, d->AsObject()->count());
      EXPECT_EQ(99999, d->GetI("k99999"));
    }
  }
}

}  // namespace
}  // namespace zq
