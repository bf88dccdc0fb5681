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

class JsonTable : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 1000; ++i) names.push_back("m" + std::to_string(i * 7919 % 1000));
    std::shuffle(names.begin(), names.end(), std::mt19937(42));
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
  for (auto it = T().end(); it != T().begin();) back.push_back((--it)->Name);
  std::reverse(back.begin(), back.end());
  EXPECT_EQ(back, order);
  std::vector<std::string> viaForEach;
  T().ForEach([&](const TSuperAvlEntry& e) { viaForEach.push_back(e.Name); });
  EXPECT_EQ(viaForEach, order);
  // The writer walks the same order.
  std::string expected = "{";
  for (const auto& n : order) expected += (expected.size() > 1 ? ",\"" : "\"") + n + "\":" + std::to_string(T().GetI(n));
  EXPECT_EQ(obj->AsJSon(), expected + "}");
}

TEST_F(JsonTable, FindsEveryMemberAndReplacesInPlace) {
  for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(T().GetI(names[i]), static_cast<zq::Int64>(i)) << names[i];
  EXPECT_FALSE(T().GetO("absent"));
  T().PutS(names[500], "again");
  EXPECT_EQ(T().count(), 1000);
  EXPECT_EQ(T().GetS(names[500]), "again");
  EXPECT_EQ(Forward(T()), ReferenceOrder(names));
}

TEST_F(JsonTable, NearestSearchesCrossBlocks) {
  const auto order = ReferenceOrder(names);
  for (std::size_t i : {std::size_t(0), std::size_t(1), std::size_t(127), std::size_t(128), std::size_t(500),
                        std::size_t(998), std::size_t(999)}) {
    SCOPED_TRACE(order[i]);
    const TSuperAvlEntry* eq = T().Search(order[i]);
    ASSERT_TRUE(eq);
    EXPECT_EQ(eq->Name, order[i]);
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
    if (i % 3 == 0) {
      EXPECT_TRUE(T().Delete(names[i])) << names[i];
    } else if (i % 3 == 1) {
      T().PutO(names[i], ISuperObject());  // no value: packed away below
    } else {
      kept.push_back(names[i]);
    }
  }
  EXPECT_FALSE(T().Delete(names[0]));
  EXPECT_EQ(T().count(), 1000 - 334);
  T().Pack();
  EXPECT_EQ(T().count(), static_cast<int>(kept.size()));
  EXPECT_EQ(Forward(T()), ReferenceOrder(kept));
  for (const auto& n : kept) EXPECT_TRUE(T().GetO(n)) << n;
  // Emptied completely, then refilled.
  for (const auto& n : kept) T().Delete(n);
  EXPECT_TRUE(T().IsEmpty());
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
    ++it;
    T().Delete(name);
    if (steps % 10 == 0) T().PutI("new" + std::to_string(steps), steps);
  }
  EXPECT_LT(steps, 5000);
}

}  // namespace
