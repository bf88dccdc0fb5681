#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/classes/CachedCast.h"

namespace {

// A small tree with what makes casts hard: two interfaces, a virtual base
// whose place depends on the most derived class, and constructors that ask
// casts while the object is only partly built.
struct TRoot {
  virtual ~TRoot() = default;
  int RootValue = 1;
};
struct IShared {
  virtual ~IShared() = default;
  int SharedValue = 2;
};
struct IFirst : virtual IShared {
  int FirstValue = 3;
};
struct ISecond {
  virtual ~ISecond() = default;
  int SecondValue = 4;
};

IShared* gSeenInConstructor = nullptr;
ISecond* gSecondInConstructor = nullptr;

struct TMiddle : TRoot, IFirst {
  TMiddle() {
    // While TMiddle's constructor runs, the object is a TMiddle even when a
    // TLeaf is being built.
    gSeenInConstructor = rtl::CachedCast<IShared>(static_cast<TRoot*>(this));
    gSecondInConstructor = rtl::CachedCast<ISecond>(static_cast<TRoot*>(this));
  }
};
struct TPadding {
  virtual ~TPadding() = default;
  char Bytes[24] = {};
};
struct TLeaf : TPadding, TMiddle, ISecond {};
struct TOther : TRoot, ISecond {};

template <class T, class S>
void ExpectSameAsDynamicCast(S* p, const char* what) {
  for (int round = 0; round < 3; ++round)  // the first asks the run time, the next ones the cache
    EXPECT_EQ(rtl::CachedCast<T>(p), dynamic_cast<T*>(p)) << what << " round " << round;
}

TEST(CachedCast, AnswersWhatDynamicCastAnswersForEveryObjectShape) {
  TMiddle middle;
  TLeaf leaf;
  TOther other;
  TRoot root;
  const std::vector<std::pair<TRoot*, const char*>> objects = {
      {&middle, "middle"}, {static_cast<TMiddle*>(&leaf), "leaf"}, {&other, "other"}, {&root, "root"}};
  // Alternating objects of different classes through the same cast sites.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& [object, name] : objects) {
      ExpectSameAsDynamicCast<IShared>(object, name);
      ExpectSameAsDynamicCast<IFirst>(object, name);
      ExpectSameAsDynamicCast<ISecond>(object, name);
      ExpectSameAsDynamicCast<TLeaf>(object, name);
      ExpectSameAsDynamicCast<const IShared>(static_cast<const TRoot*>(object), name);
    }
  }
  EXPECT_EQ(rtl::CachedCast<IShared>(static_cast<TRoot*>(nullptr)), nullptr);
  ASSERT_NE(rtl::CachedCast<ISecond>(static_cast<TRoot*>(&leaf)), nullptr);
  EXPECT_EQ(rtl::CachedCast<ISecond>(static_cast<TRoot*>(&leaf))->SecondValue, 4);
  EXPECT_EQ(rtl::CachedCast<IShared>(static_cast<TRoot*>(&leaf))->SharedValue, 2);
}

TEST(CachedCast, AnObjectUnderConstructionIsNotTakenForAWholeOne) {
  // A whole TMiddle first fills the cache; the TMiddle part of a TLeaf then
  // finds its virtual base at another place, and no ISecond yet.
  auto middle = std::make_unique<TMiddle>();
  EXPECT_EQ(gSeenInConstructor, static_cast<IShared*>(middle.get()));
  EXPECT_EQ(gSecondInConstructor, nullptr);
  for (int i = 0; i < 3; ++i) {
    auto leaf = std::make_unique<TLeaf>();
    EXPECT_EQ(gSeenInConstructor, static_cast<IShared*>(leaf.get())) << i;
    EXPECT_EQ(gSecondInConstructor, nullptr) << "ISecond is built after TMiddle, round " << i;
    EXPECT_EQ(rtl::CachedCast<ISecond>(static_cast<TRoot*>(leaf.get())), static_cast<ISecond*>(leaf.get()));
    auto again = std::make_unique<TMiddle>();
    EXPECT_EQ(gSeenInConstructor, static_cast<IShared*>(again.get())) << i;
  }
}

}  // namespace
