// Collection bases and indexed collections.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/framework/common/IWZQClasses.h"

namespace {

using namespace zq;

// Exercises the plain collection's events, sorting and exchange, and the indexed collection that
// keeps one sorted list of keys per index beside its items. The items carry a Name that serves
// only to recognise them; they enter an index when SetKey is called, never by being added.
// TTestIndexed chooses the case and duplicate rules for its indexes, and with an index count of 0
// it stands in for a plain collection. The tests then check that the key lists stay in step with
// the items through re-keying, deletion, assignment and changes of the index count.
class TNamedItem : public TZQIndexedCollectionItem {
  RTL_DECLARE_CLASS(TNamedItem, TZQIndexedCollectionItem)

 public:
  explicit TNamedItem(rtl::TCollection* c) : TZQIndexedCollectionItem(c) {}
  void Assign(rtl::TPersistent* source) override {
    auto* other = dynamic_cast<TNamedItem*>(source);
    // The name "refuse" sends the item to the base Assign, which raises. This gives a test an
    // assignment that fails partway on demand.
    if (!other || other->Name == "refuse") return TZQIndexedCollectionItem::Assign(source);
    // Only the name is copied. Keys stay behind, so assigned items are in no index until SetKey is
    // called on them.
    Name = other->Name;
  }
  std::string Name;
};

RTL_DEFINE_CLASS(TNamedItem, "CollectionsTest") {}

/// Index 0: case-insensitive, duplicates by the test's choice; index 1:
/// case-sensitive, accepts duplicates.
class TTestIndexed : public TZQIndexedCollection {
 public:
  // A count of 0 gives a collection without key lists, which the sorting and exchange tests use.
  explicit TTestIndexed(rtl::TDuplicates dup0 = rtl::dupAccept, int count = 2)
      : TZQIndexedCollection(TNamedItem::StaticClass(), static_cast<std::uint8_t>(count)), FDup0(dup0) {}
  TNamedItem* AddNamed(const std::string& name) {
    auto* item = static_cast<TNamedItem*>(Add());
    item->Name = name;
    return item;
  }

 protected:
  bool KeyCaseSensitive(std::uint8_t i) override { return i == 1; }
  // Only index 0 follows the policy given to the constructor, so a refusal can be provoked there
  // while index 1 takes anything.
  rtl::TDuplicates KeyDuplicates(std::uint8_t i) override { return i == 0 ? FDup0 : rtl::dupAccept; }

 private:
  rtl::TDuplicates FDup0;
};

std::vector<std::string> Names(const rtl::TCollection& c) {
  std::vector<std::string> out;
  for (int i = 0; i < c.GetCount(); ++i) out.push_back(static_cast<TNamedItem*>(c.GetItem(i))->Name);
  return out;
}

struct TEventCounter {
  int Added = 0, Extracted = 0;
  rtl::TObject* LastSender = nullptr;
  void OnAdded(rtl::TObject* s) { ++Added; LastSender = s; }
  void OnExtract(rtl::TObject* s) { ++Extracted; LastSender = s; }
};

TEST(ZQCollection, InterfacesDoNotCountAndUnknownOnesAreRefused) {
  TZQCollection coll(TNamedItem::StaticClass());
  TZQStringList strings;
  TZQCustomObjectList objects;
  // The value -1 means that references are not counted. These collections live on the stack, so
  // releasing an interface must not destroy them.
  EXPECT_EQ(coll._AddRef(), -1);
  EXPECT_EQ(coll._Release(), -1);
  EXPECT_EQ(strings._Release(), -1);
  EXPECT_EQ(objects._AddRef(), -1);
  TZQInterfaced* unk = nullptr;
  EXPECT_EQ(coll.QueryInterface(unk), S_OK);
  EXPECT_EQ(unk, static_cast<TZQInterfaced*>(&coll));
  struct INotThere {
    virtual ~INotThere() = default;
  };
  // Starts out as a non-null value that is never dereferenced, so the check below proves that the
  // refused query set it to null.
  INotThere* none = reinterpret_cast<INotThere*>(1);
  EXPECT_EQ(strings.QueryInterface(none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
}

TEST(ZQCollection, AddedAndExtractRaisedOnceWithTheCollectionAsSender) {
  TZQCollection coll(TNamedItem::StaticClass());
  TEventCounter ev;
  coll.SetOnAdded(rtl::TNotifyEvent(&ev, &TEventCounter::OnAdded));
  coll.SetOnExtract(rtl::TNotifyEvent(&ev, &TEventCounter::OnExtract));
  coll.Add();
  coll.Add();
  auto* third = coll.Add();
  EXPECT_EQ(ev.Added, 3);
  EXPECT_EQ(ev.LastSender, &coll);
  // The items leave in three ways: deleted by position, freed directly and detached. Each must
  // raise the event exactly once.
  coll.Delete(0);  // delete
  EXPECT_EQ(ev.Extracted, 1);
  third->Free();  // free
  EXPECT_EQ(ev.Extracted, 2);
  // The first and third items are gone, so the second one is now at position 0.
  auto* last = coll.GetItem(0);
  last->SetCollection(nullptr);  // extract
  EXPECT_EQ(ev.Extracted, 3);
  EXPECT_EQ(ev.LastSender, &coll);
  // Detaching took the item out without destroying it, so it has to be freed here.
  last->Free();
}

TEST(ZQCollection, ExchangeItemsSwapsTwoPositions) {
  TTestIndexed coll(rtl::dupAccept, 0);
  for (const char* n : {"a", "b", "c", "d", "e", "f", "g"}) coll.AddNamed(n);
  coll.ExchangeItems(2, 5);
  EXPECT_EQ(Names(coll), (std::vector<std::string>{"a", "b", "f", "d", "e", "c", "g"}));
  // Passing the higher position first swaps the same two items, which restores the original order.
  coll.ExchangeItems(5, 2);
  EXPECT_EQ(Names(coll), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
}

struct TSorter {
  int Calls = 0;
  void* SeenData = nullptr;
  int ByName(rtl::TCollectionItem* a, rtl::TCollectionItem* b, void* data) {
    ++Calls;
    // Kept so that a test can check that the pointer given to SortItems arrives unchanged.
    SeenData = data;
    return static_cast<TNamedItem*>(a)->Name.compare(static_cast<TNamedItem*>(b)->Name);
  }
  int AllEqual(rtl::TCollectionItem*, rtl::TCollectionItem*, void*) {
    ++Calls;
    return 0;
  }
};

TEST(ZQCollection, SortItemsOrdersByTheClosure) {
  TTestIndexed coll(rtl::dupAccept, 0);
  for (const char* n : {"m", "c", "x", "a", "q", "c", "b"}) coll.AddNamed(n);
  TSorter s;
  int data = 7;
  coll.SortItems(TZQItemCompare(&s, &TSorter::ByName), &data);
  EXPECT_EQ(Names(coll), (std::vector<std::string>{"a", "b", "c", "c", "m", "q", "x"}));
  EXPECT_EQ(s.SeenData, &data);
}

TEST(ZQCollection, SortEdgeCases) {
  TSorter s;
  TTestIndexed empty(rtl::dupAccept, 0);
  empty.SortItems(TZQItemCompare(&s, &TSorter::ByName));
  EXPECT_EQ(s.Calls, 0);

  TTestIndexed one(rtl::dupAccept, 0);
  one.AddNamed("only");
  one.SortItems(TZQItemCompare(&s, &TSorter::ByName));
  // Even a single item reaches the comparer. The check of SeenData below relies on that, since
  // this is the first call that sets it.
  EXPECT_GT(s.Calls, 0);
  EXPECT_EQ(Names(one), std::vector<std::string>{"only"});
  // The default data is a pointer to an integer holding 0.
  ASSERT_NE(s.SeenData, nullptr);

  TTestIndexed same(rtl::dupAccept, 0);
  for (const char* n : {"a", "b", "c", "d", "e"}) same.AddNamed(n);
  same.SortItems(TZQItemCompare(&s, &TSorter::AllEqual));
  // Equal items may end up in any order, so the names are sorted before comparing. The test proves
  // only that none is lost or doubled.
  auto names = Names(same);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(ZQCollection, DefaultSortDataIsZero) {
  TTestIndexed coll(rtl::dupAccept, 0);
  coll.AddNamed("a");
  coll.AddNamed("b");
  // Starts at -1, so the 0 checked below must have come from the default data.
  int seen = -1;
  auto cmp = [&](rtl::TCollectionItem*, rtl::TCollectionItem*, void* d) {
    seen = *static_cast<int*>(d);
    return 0;
  };
  coll.SortItems(TZQItemCompare(cmp));
  EXPECT_EQ(seen, 0);
}

// --- indexed collections ----------------------------------------------------

TEST(ZQIndexedCollection, NoIndexesIsAPlainCollection) {
  TTestIndexed coll(rtl::dupAccept, 0);
  coll.AddNamed("x");
  coll.AddNamed("y");
  EXPECT_EQ(coll.GetIndexCount(), 0);
  EXPECT_EQ(static_cast<TNamedItem*>(coll.GetItem(1))->Name, "y");
  EXPECT_THROW(coll.GetIndexList(0), rtl::EListError);
}

TEST(ZQIndexedCollection, OrderByFollowsKeyTextOrder) {
  TTestIndexed coll;
  auto* a = coll.AddNamed("ten");
  auto* b = coll.AddNamed("nine");
  auto* c = coll.AddNamed("hundred");
  a->SetKey(0, 10);
  b->SetKey(0, 9);
  c->SetKey(0, 100);
  // As texts the keys run "10", "100", "9", which puts the items in the order a, c, b.
  coll.OrderBy(0);
  // Numbers order as texts.
  EXPECT_EQ(coll.GetItem(0), a);
  EXPECT_EQ(coll.GetItem(1), c);
  EXPECT_EQ(coll.GetItem(2), b);
  // Cancelling brings back the order in which the items were added: ten, nine, hundred.
  coll.OrderByCancel(0);
  EXPECT_EQ(coll.GetItem(0), a);
  EXPECT_EQ(coll.GetItem(2), c);
}

TEST(ZQIndexedCollection, GetKeyIsNullUntilSetThenText) {
  TTestIndexed coll;
  auto* a = coll.AddNamed("a");
  EXPECT_TRUE(rtl::VarIsNull(a->GetKey(0)));
  a->SetKey(0, 42);
  rtl::Variant k = a->GetKey(0);
  // The number 42 was stored as text, so a caller that needs a number has to convert it back.
  EXPECT_EQ(k.VarType(), rtl::varUString);
  EXPECT_EQ(k.AsString(), "42");
  TNamedItem loose(nullptr);
  // Without a collection reading raises, while writing on the next line is quietly ignored.
  EXPECT_THROW(loose.GetKey(0), rtl::EListError);
  loose.SetKey(0, "ignored");  // no collection: nothing happens
}

TEST(ZQIndexedCollection, SameKeyTwiceAndCaseOnlyChanges) {
  TTestIndexed coll;
  auto* a = coll.AddNamed("a");
  a->SetKey(0, "abc");
  a->SetKey(0, "abc");
  EXPECT_EQ(coll.GetIndexList(0)->GetCount(), 1);
  a->SetKey(0, "ABC");  // case-insensitive index: not re-keyed
  EXPECT_EQ(coll.GetIndexList(0)->Get(0), "abc");
  a->SetKey(1, "abc");
  a->SetKey(1, "ABC");  // case-sensitive index: re-keyed
  EXPECT_EQ(coll.GetIndexList(1)->GetCount(), 1);
  EXPECT_EQ(coll.GetIndexList(1)->Get(0), "ABC");
  // Index 0 still holds "abc" and finds it for "ABC". Index 1 now holds "ABC" and does not answer
  // to "abc".
  EXPECT_EQ(coll.GetOrderedItem(0, "ABC"), a);
  EXPECT_EQ(coll.GetOrderedItem(1, "abc"), nullptr);
}

TEST(ZQIndexedCollection, ClosestOrderedIndexGivesInsertionPoint) {
  TTestIndexed coll;
  coll.AddNamed("b")->SetKey(0, "b");
  coll.AddNamed("d")->SetKey(0, "d");
  int at = -1;
  EXPECT_TRUE(coll.GetClosestOrderedIndex(0, "d", at));
  EXPECT_EQ(at, 1);
  // The keys are "b" at 0 and "d" at 1. For "c" the answer is false, and the position 1 is where
  // it would have to be inserted.
  EXPECT_FALSE(coll.GetClosestOrderedIndex(0, "c", at));
  EXPECT_EQ(at, 1);
  EXPECT_EQ(coll.GetOrderedIndex(0, "c"), -1);
}

struct TPolicyCase {
  rtl::TDuplicates Policy;
  bool Raises;
};

// Runs the same test for both refusing policies: dupError raises, dupIgnore drops the new key
// without a word. The state afterwards must be the same.
class ZQIndexedPolicy : public ::testing::TestWithParam<TPolicyCase> {};

TEST_P(ZQIndexedPolicy, RefusedDuplicateKeepsThePreviousEntry) {
  TTestIndexed coll(GetParam().Policy);
  auto* first = coll.AddNamed("first");
  auto* second = coll.AddNamed("second");
  first->SetKey(0, "k");
  second->SetKey(0, "old");
  if (GetParam().Raises) EXPECT_THROW(second->SetKey(0, "k"), rtl::EStringListError);
  else second->SetKey(0, "k");
  // The first item still answers the key; the second kept its old entry.
  EXPECT_EQ(coll.GetOrderedItem(0, "k"), first);
  EXPECT_EQ(coll.GetOrderedItem(0, "old"), second);
  EXPECT_EQ(second->GetKey(0).AsString(), "old");
  // An index counts as unique under either refusing policy; with dupAccept it does not.
  EXPECT_TRUE(coll.IsUniqueIndex(0));
}

INSTANTIATE_TEST_SUITE_P(Policies, ZQIndexedPolicy,
                         ::testing::Values(TPolicyCase{rtl::dupError, true}, TPolicyCase{rtl::dupIgnore, false}));

TEST(ZQIndexedCollection, AcceptPolicyKeepsEqualKeysSideBySide) {
  TTestIndexed coll(rtl::dupAccept);
  auto* a = coll.AddNamed("a");
  auto* b = coll.AddNamed("b");
  a->SetKey(0, "k");
  b->SetKey(0, "k");
  EXPECT_EQ(coll.GetIndexList(0)->GetCount(), 2);
  EXPECT_FALSE(coll.IsUniqueIndex(0));
  // Both items sit under "k", so the removal has to pick the entry by its item and not by the key
  // alone.
  a->Free();
  // The other item under the equal key is found now.
  EXPECT_EQ(coll.GetOrderedItem(0, "k"), b);
  EXPECT_EQ(coll.GetIndexList(0)->GetCount(), 1);
}

TEST(ZQIndexedCollection, DeletingRemovesFromEveryIndex) {
  TTestIndexed coll(rtl::dupError);
  auto* a = coll.AddNamed("a");
  a->SetKey(0, "x");
  a->SetKey(1, "y");
  coll.Delete(0);
  EXPECT_EQ(coll.GetOrderedItem(0, "x"), nullptr);
  EXPECT_EQ(coll.GetIndexList(0)->GetCount(), 0);
  EXPECT_EQ(coll.GetIndexList(1)->GetCount(), 0);
}

TEST(ZQIndexedCollection, OldKeyFindsTheEntryInAUniqueIndex) {
  TTestIndexed coll(rtl::dupError);
  auto* a = coll.AddNamed("a");
  a->SetKey(0, "one");
  // The third argument names the key being replaced. The entry under "one" must go, or the item
  // would be listed twice.
  a->SetKey(0, "two", "one");
  EXPECT_EQ(coll.GetOrderedItem(0, "two"), a);
  EXPECT_EQ(coll.GetOrderedItem(0, "one"), nullptr);
  EXPECT_EQ(coll.GetIndexList(0)->GetCount(), 1);
}

TEST(ZQIndexedCollection, ClearAndAssignEmptyTheIndexes) {
  TTestIndexed coll;
  coll.AddNamed("a")->SetKey(0, "a");
  coll.AddNamed("b")->SetKey(1, "b");
  TTestIndexed copy;
  copy.AddNamed("z")->SetKey(0, "z");
  // Assigning first drops the target's own item and its key "z". The new items bring names but no
  // keys, so both lists end up empty.
  copy.Assign(&coll);
  EXPECT_EQ(copy.GetCount(), 2);
  EXPECT_EQ(copy.GetIndexList(0)->GetCount(), 0);
  EXPECT_EQ(copy.GetIndexList(1)->GetCount(), 0);
  EXPECT_EQ(Names(copy), (std::vector<std::string>{"a", "b"}));
  coll.Clear();
  EXPECT_EQ(coll.GetCount(), 0);
  EXPECT_EQ(coll.GetIndexList(0)->GetCount(), 0);
}

TEST(ZQIndexedCollection, FailedAssignStillMaintainsTheIndexesAfterwards) {
  TTestIndexed source;
  source.AddNamed("refuse");
  TTestIndexed target;
  // The failed assignment must not leave index upkeep switched off. If it did, the key set below
  // would outlive its freed item and the last count would be 1.
  EXPECT_THROW(target.Assign(&source), rtl::EConvertError);
  auto* a = target.AddNamed("a");
  a->SetKey(0, "a");
  a->Free();
  EXPECT_EQ(target.GetIndexList(0)->GetCount(), 0);
}

TEST(ZQIndexedCollection, IndexCountRecreatesOnlyOnChange) {
  TTestIndexed coll;
  coll.AddNamed("a")->SetKey(0, "a");
  coll.SetIndexCount(2);
  EXPECT_EQ(coll.GetIndexList(0)->GetCount(), 1);
  // A different count builds new, empty key lists. The items stay but have to be given their keys
  // again, whereas setting the same count above kept them.
  coll.SetIndexCount(3);
  EXPECT_EQ(coll.GetIndexCount(), 3);
  EXPECT_EQ(coll.GetIndexList(0)->GetCount(), 0);
}

TEST(ZQIndexedCollection, ExtractEventsStillFireThroughTheIndexedNotify) {
  TTestIndexed coll;
  TEventCounter ev;
  // The indexed collection also reacts to items leaving, to drop their keys; this shows that doing
  // so does not swallow the event.
  coll.SetOnExtract(rtl::TNotifyEvent(&ev, &TEventCounter::OnExtract));
  coll.AddNamed("a")->SetKey(0, "a");
  coll.Delete(0);
  EXPECT_EQ(ev.Extracted, 1);
}

}  // namespace
