// Member tables large enough to span several blocks: the order, lookups,
// nearest searches, deletion and packing must be those of one ordered table.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/json/IWZQJSSuperObject.h"

namespace {

using zq::ISuperObject;
using zq::TSuperAvlEntry;
using zq::TSuperAvlLess;
using zq::TSuperObject;
using zq::TSuperTableString;

/// Member names in member order, as an ordered reference set gives them.
std::vector<std::string> ReferenceOrder(const std::vector<std::string>& names) {
  // The set uses the table's own comparison but none of its storage, so a difference points to the
  // handling of blocks and not to the ordering rule. Repeated names collapse into one, and the
  // entries carry no values because the order does not depend on them.
  std::set<TSuperAvlEntry, TSuperAvlLess> ref;
  for (const auto& n : names) ref.insert(TSuperAvlEntry{TSuperAvlEntry::HashOf(n), n, {}});
  std::vector<std::string> out;
  for (const auto& e : ref) out.push_back(e.Name);
  return out;
}

std::vector<std::string> Forward(const TSuperTableString& t) {
  std::vector<std::string> out;
  for (const auto& e : t) out.push_back(e.Name);
  return out;
}

// Each test gets a fresh table of 1000 members, and `names` keeps the order in which they were
// put. The tests use an index in `names` to predict the value stored under that name.
class JsonTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // 7919 shares no factor with 1000, so the products modulo 1000 hit each number from 0 to 999
    // once: i = 0, 1, 2 give m0, m919, m838. The count of 1000 relies on the names being distinct.
    for (int i = 0; i < 1000; ++i) names.push_back("m" + std::to_string(i * 7919 % 1000));
    // The fixed seed makes a failing insertion order repeatable.
    std::shuffle(names.begin(), names.end(), std::mt19937(42));
    // The value is the position in `names`, which lets a lookup be checked without a second map.
    for (std::size_t i = 0; i < names.size(); ++i) obj->AsObject()->PutI(names[i], static_cast<zq::Int64>(i));
  }
  TSuperTableString& T() { return *obj->AsObject(); }

  std::vector<std::string> names;
  ISuperObject obj{new TSuperObject(zq::stObject)};
};

TEST_F(JsonTable, WalksInMemberOrderBothWays) {
  const auto order = ReferenceOrder(names);
  EXPECT_EQ(T().count(), 1000);
  EXPECT_EQ(Forward(T()), order);
  std::vector<std::string> back;
  // end() refers to no member, so the step back comes before the read. The loop stops once the
  // first member has been read, without stepping in front of it.
  for (auto it = T().end(); it != T().begin();) back.push_back((--it)->Name);
  std::reverse(back.begin(), back.end());
  EXPECT_EQ(back, order);
  std::vector<std::string> viaForEach;
  T().ForEach([&](const TSuperAvlEntry& e) { viaForEach.push_back(e.Name); });
  EXPECT_EQ(viaForEach, order);
  // The writer walks the same order.
  std::string expected = "{";
  // The text is just "{" before the first member, so a length above 1 tells when a comma is due.
  for (const auto& n : order) expected += (expected.size() > 1 ? ",\"" : "\"") + n + "\":" + std::to_string(T().GetI(n));
  EXPECT_EQ(obj->AsJSon(), expected + "}");
}

TEST_F(JsonTable, FindsEveryMemberAndReplacesInPlace) {
  for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(T().GetI(names[i]), static_cast<zq::Int64>(i)) << names[i];
  EXPECT_FALSE(T().GetO("absent"));
  // The new value is of another kind, text instead of integer. Neither the count nor the order may
  // change, since the position depends on the name alone.
  T().PutS(names[500], "again");
  EXPECT_EQ(T().count(), 1000);
  EXPECT_EQ(T().GetS(names[500]), "again");
  EXPECT_EQ(Forward(T()), ReferenceOrder(names));
}

TEST_F(JsonTable, NearestSearchesCrossBlocks) {
  const auto order = ReferenceOrder(names);
  // Positions 0 and 999 have a neighbour on one side only; the others lie inside, and 127 and 128
  // are adjacent.
  for (std::size_t i : {std::size_t(0), std::size_t(1), std::size_t(127), std::size_t(128), std::size_t(500),
                        std::size_t(998), std::size_t(999)}) {
    SCOPED_TRACE(order[i]);
    const TSuperAvlEntry* eq = T().Search(order[i]);
    ASSERT_TRUE(eq);
    EXPECT_EQ(eq->Name, order[i]);
    // stLess without an equal option leaves out the exact match, so the result is the direct
    // predecessor and not the member itself.
    const TSuperAvlEntry* less = T().Search(order[i], zq::SearchTypes({zq::stLess}));
    const TSuperAvlEntry* greater = T().Search(order[i], zq::SearchTypes({zq::stGreater}));
    if (i == 0) {
      EXPECT_FALSE(less);
    } else {
      EXPECT_EQ(less ? less->Name : "", order[i - 1]);
    }
    if (i + 1 == order.size()) {
      EXPECT_FALSE(greater);
    } else {
      EXPECT_EQ(greater ? greater->Name : "", order[i + 1]);
    }
  }
  // An absent name finds its neighbours in member order.
  std::vector<std::string> with = names;
  // All fixture names begin with "m", so "absent" is new to the table. Adding it to the reference
  // list shows where it would stand, and the entry after it is the one that the search has to
  // return.
  with.push_back("absent");
  const auto full = ReferenceOrder(with);
  const auto pos = std::find(full.begin(), full.end(), "absent") - full.begin();
  const TSuperAvlEntry* greater = T().Search("absent", zq::SearchTypes({zq::stGreater}));
  if (pos + 1 < static_cast<std::ptrdiff_t>(full.size())) {
    EXPECT_EQ(greater ? greater->Name : "", full[pos + 1]);
  }
  EXPECT_FALSE(T().Search("absent"));
}

TEST_F(JsonTable, DeleteAndPackKeepTheOrder) {
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Indexes divisible by 3 run from 0 to 999, which makes 334 deletions and explains the count
    // below. Of the 666 members left, 333 lose their value and 333 are kept. Those without a value
    // still count until Pack removes them.
    if (i % 3 == 0) {
      EXPECT_TRUE(T().Delete(names[i])) << names[i];
    } else if (i % 3 == 1) {
      T().PutO(names[i], ISuperObject());  // no value: packed away below
    } else {
      kept.push_back(names[i]);
    }
  }
  // A second deletion finds nothing and returns no value.
  EXPECT_FALSE(T().Delete(names[0]));
  EXPECT_EQ(T().count(), 1000 - 334);
  T().Pack();
  EXPECT_EQ(T().count(), static_cast<int>(kept.size()));
  EXPECT_EQ(Forward(T()), ReferenceOrder(kept));
  for (const auto& n : kept) EXPECT_TRUE(T().GetO(n)) << n;
  // Emptied completely, then refilled.
  for (const auto& n : kept) T().Delete(n);
  EXPECT_TRUE(T().IsEmpty());
  // An emptied table has to look like a new one to a walk, and it has to accept members again.
  EXPECT_EQ(T().begin(), T().end());
  T().PutI("one", 1);
  EXPECT_EQ(obj->AsJSon(), R"({"one":1})");
}

TEST_F(JsonTable, AWalkSurvivesChangesUnderneath) {
  // Deleting the member just visited, or adding members, never walks off the
  // table: the walk ends, at worst skipping or repeating members.
  int steps = 0;
  for (auto it = T().begin(); it != T().end() && steps < 5000; ++steps) {
    const std::string name = it->Name;
    // The iterator moves on before the deletion, so it does not stand on the member that is
    // removed. The name is copied first for the same reason: the entry it came from is about to
    // go.
    ++it;
    T().Delete(name);
    // Every step deletes one member and one step in ten adds one, so the table shrinks and the
    // walk should end after little more than 1100 steps. The limit of 5000 turns a walk without
    // end into a failure instead of a hang.
    if (steps % 10 == 0) T().PutI("new" + std::to_string(steps), steps);
  }
  EXPECT_LT(steps, 5000);
}

}  // namespace

namespace {

/// The table built one `PutO` at a time: the reference for `PutAll`.
std::string OneByOne(const std::vector<std::pair<std::string, int>>& members) {
  ISuperObject o(new TSuperObject(zq::stObject));
  for (const auto& [n, v] : members) o->AsObject()->PutI(n, v);
  return o->AsJSon(false, false, true);
}

// Each entry brings its own hash, which has to be HashOf of its name because the order is built on
// it. The count is checked against the distinct names, so a duplicate that stays in the table is
// caught even if both texts agree.
std::string AllAtOnce(const std::vector<std::pair<std::string, int>>& members) {
  std::vector<TSuperAvlEntry> entries;
  for (const auto& [n, v] : members)
    entries.push_back(TSuperAvlEntry{TSuperAvlEntry::HashOf(n), n, ISuperObject(new TSuperObject(v))});
  ISuperObject o(new TSuperObject(zq::stObject));
  o->AsObject()->PutAll(entries);
  std::set<std::string> distinct;
  for (const auto& m : members) distinct.insert(m.first);
  EXPECT_EQ(static_cast<int>(distinct.size()), o->AsObject()->count());
  return o->AsJSon(false, false, true);
}

}  // namespace

TEST(JsonTableBuild, AllAtOnceEqualsOneByOne) {
  // Sizes around the block size and the sorting roads, names that repeat (the
  // last value counts), names beyond ASCII and one hash shared by two names.
  std::mt19937 rng(7);
  for (int n : {0, 1, 2, 31, 32, 33, 64, 65, 200, 3000}) {
    std::vector<std::pair<std::string, int>> members;
    // Drawing from n/2 + 1 numbers forces repeats: 200 names come from 101 possible ones. The + 1
    // keeps the divisor above zero for n = 1.
    for (int i = 0; i < n; ++i) members.emplace_back("n" + std::to_string(rng() % (n / 2 + 1)), i);
    // The first and last names are equal, so even n = 0 has a repeat: six entries, five names. The
    // values follow the arrival position, which shows whether the later one won. "\xFF" alone is
    // not valid UTF-8, and the empty name has to work too.
    for (const char* extra : {"\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xFF", "\xC3\xBF", "", "\xE2\x82\xAC"})
      members.emplace_back(extra, static_cast<int>(members.size()));
    SCOPED_TRACE(n);
    EXPECT_EQ(OneByOne(members), AllAtOnce(members));
  }
  // Two names of one hash, each arriving twice.
  ASSERT_EQ(TSuperAvlEntry::HashOf("c1400501"), TSuperAvlEntry::HashOf("c2050040"));
  std::vector<std::pair<std::string, int>> collide{
      {"c2050040", 1}, {"c1400501", 2}, {"c2050040", 3}, {"c1400501", 4}};
  // Another 40 names lift the list to 44 entries, so the collision is met among many others. The
  // last values, 3 and 4, have to survive.
  for (int i = 0; i < 40; ++i) collide.emplace_back("x" + std::to_string(i), i);
  EXPECT_EQ(OneByOne(collide), AllAtOnce(collide));
}

TEST(JsonTableBuild, AddsToAFilledTableAsPutDoes) {
  std::vector<std::pair<std::string, int>> members{{"a", 1}, {"b", 2}};
  ISuperObject o(new TSuperObject(zq::stObject));
  o->AsObject()->PutI("b", 0);
  o->AsObject()->PutI("z", 9);
  std::vector<TSuperAvlEntry> entries;
  for (const auto& [n, v] : members)
    entries.push_back(TSuperAvlEntry{TSuperAvlEntry::HashOf(n), n, ISuperObject(new TSuperObject(v))});
  // "b" is already present and changes from 0 to 2, "z" stays untouched and "a" is added. The
  // order z, b, a follows the falling hashes of the three letters.
  o->AsObject()->PutAll(entries);
  EXPECT_EQ(R"({"z":9,"b":2,"a":1})", o->AsJSon(false, false, true));
}
