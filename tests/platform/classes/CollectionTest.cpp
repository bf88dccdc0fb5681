/*
 * Checks how a collection and its items keep each other informed when items are added, moved,
 * extracted, freed or copied, and which calls are refused. The fixture's Items records
 * notifications in Events and counts its updates in Updates; tests clear these before the step
 * they examine. The last test covers the plain lists, above all which of them free their contents.
 */
#include <gtest/gtest.h>

#include "tests/platform/classes/TestClasses.h"

namespace testcls {
namespace {

struct CollectionFixture : ::testing::Test {
  TTestControl Owner{nullptr};
  // Refers to the collection inside Owner, so it must stay declared after Owner, which is built
  // first.
  TTestItems& Items = *Owner.GetItems();
  // The caption is set after Add has returned, so the notification of adding cannot carry it yet.
  TTestItem* AddItem(const char* caption) {
    auto* item = static_cast<TTestItem*>(Items.Add());
    item->SetCaption(caption);
    return item;
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> r;
    for (int i = 0; i < Items.GetCount(); ++i) r.push_back(Items.Items<TTestItem>(i)->GetCaption());
    return r;
  }
};

TEST_F(CollectionFixture, EachWayOfLeavingNotifiesExtractingExactlyOnce) {
  AddItem("a");
  AddItem("b");
  TTestItem* c = AddItem("c");
  AddItem("d");
  // Drops the notifications of the four adds, so that each comparison below sees one step alone.
  Items.Events.clear();
  Items.Delete(0);
  EXPECT_EQ(Items.Events, (std::vector<std::string>{"cnDeleting:a", "cnExtracting:a"}));
  Items.Events.clear();
  // Freeing the item directly skips the deleting notice that Delete sends first; Clear, further
  // down, skips it too.
  Items.GetItem(0)->Free();
  EXPECT_EQ(Items.Events, (std::vector<std::string>{"cnExtracting:b"}));
  Items.Events.clear();
  c->SetCollection(nullptr);  // extract: the caller owns it now
  EXPECT_EQ(Items.Events, (std::vector<std::string>{"cnExtracting:c"}));
  EXPECT_EQ(c->GetCollection(), nullptr);
  EXPECT_EQ(c->GetIndex(), -1);
  c->Free();
  Items.Events.clear();
  Items.Clear();
  EXPECT_EQ(Items.Events, (std::vector<std::string>{"cnExtracting:d"}));
  EXPECT_EQ(Items.GetCount(), 0);
}

TEST_F(CollectionFixture, AddAndInsertAnnounceTheWholeItem) {
  AddItem("a");
  TCollectionItem* x = Items.Insert(0);
  EXPECT_EQ(Items.GetItem(0), x);
  EXPECT_EQ(x->ClassType(), TTestItem::StaticClass());
  EXPECT_EQ(Items.Events[0], "cnAdded:TTestItem");  // the real class, not the base
  EXPECT_THROW(Items.Insert(5), EListError);
  // IDs follow the order of creation, not the position: a was made first and keeps 0 after x, with
  // ID 1, is inserted before it.
  EXPECT_EQ(Items.GetItem(0)->GetID(), 1);
  EXPECT_EQ(Items.GetItem(1)->GetID(), 0);
  EXPECT_EQ(Items.FindItemID(0), Items.GetItem(1));
}

TEST_F(CollectionFixture, IndexSetterMovesAndBadIndexRaises) {
  AddItem("a");
  AddItem("b");
  TTestItem* c = AddItem("c");
  c->SetIndex(0);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"c", "a", "b"}));
  c->SetIndex(2);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"a", "b", "c"}));
  // With three items the highest index is 2; the count itself is already out of range.
  EXPECT_THROW(c->SetIndex(3), EListError);
  EXPECT_THROW(Items.GetItem(-1), EListError);
  EXPECT_THROW(Items.Delete(3), EListError);
  try {
    Items.GetItem(7);
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (7)");
  }
}

TEST_F(CollectionFixture, CollectionSetterMovesAnItemBetweenCollections) {
  TTestControl other(nullptr);
  TTestItem* a = AddItem("a");
  // One call takes the item out of the first collection and adds it to the second. It has its
  // caption by now, so the notice reads cnAdded:a.
  a->SetCollection(other.GetItems());
  EXPECT_EQ(Items.GetCount(), 0);
  EXPECT_EQ(other.GetItems()->GetItem(0), a);
  EXPECT_EQ(other.GetItems()->Events.back(), "cnAdded:a");
  // An item without a collection, then joined.
  auto* loose = Create<TTestItem>(nullptr);
  EXPECT_EQ(loose->GetIndex(), -1);
  loose->SetCollection(&Items);
  EXPECT_EQ(Items.GetItem(0), loose);
}

TEST_F(CollectionFixture, WrongItemClassIsRefused) {
  // This collection takes TTestItem, and the foreign item is of the base class. After the refusal
  // it still belongs to nobody, so the test frees it.
  TOwnedCollection plain(nullptr, TTestItem::StaticClass());
  auto* foreign = Create<TCollectionItem>(nullptr);
  EXPECT_THROW(foreign->SetCollection(&plain), EListError);
  EXPECT_EQ(plain.GetCount(), 0);
  foreign->Free();
}

TEST_F(CollectionFixture, UpdatesAreBatched) {
  Items.Updates = 0;
  // Both adds fall inside the update block, so their updates are held back and reported as one at
  // its end.
  Items.BeginUpdate();
  AddItem("a");
  AddItem("b");
  EXPECT_EQ(Items.Updates, 0);
  Items.EndUpdate();
  EXPECT_EQ(Items.Updates, 1);
  Items.GetItem(0)->SetDisplayName("x");  // Changed(false) -> Update
  EXPECT_EQ(Items.Updates, 2);
}

TEST_F(CollectionFixture, AssignCopiesItemByItem) {
  AddItem("a")->SetValue(1);
  AddItem("b")->SetValue(2);
  TTestControl other(nullptr);
  AddItem("c");
  other.GetItems()->Assign(&Items);
  ASSERT_EQ(other.GetItems()->GetCount(), 3);
  EXPECT_EQ(other.GetItems()->Items<TTestItem>(1)->GetCaption(), "b");
  EXPECT_EQ(other.GetItems()->Items<TTestItem>(1)->GetValue(), 2);
  TStringList list;
  // A string list is no collection, so there are no items to copy and the conversion is refused.
  EXPECT_THROW(other.GetItems()->Assign(&list), EConvertError);
}

TEST(Lists, ObjectListOwnsRemoveReturnsIndexExtractHandsBack) {
  TObjectList<TTestOptions> list;
  auto* a = new TTestOptions;
  auto* b = new TTestOptions;
  auto* c = new TTestOptions;
  list.Add(a);
  list.Add(b);
  list.Add(c);
  EXPECT_EQ(list.Remove(b), 1);  // freed
  // The pointer is already freed here; it is just compared with the entries, and -1 reports that
  // it is not in the list.
  EXPECT_EQ(list.Remove(b), -1);
  EXPECT_EQ(list.Extract(c), c);  // not freed
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.Extract(c), nullptr);
  // Extracting handed c back to the test, which must now free it.
  delete c;
  EXPECT_THROW(list.GetItem(1), EListError);
  EXPECT_THROW(list.Insert(3, nullptr), EListError);
  // With false the list does not own its entries; it has to be so here, since the entry lives on
  // the stack.
  TObjectList<TTestOptions> borrowed(false);
  TTestOptions stack;
  borrowed.Add(&stack);
  borrowed.Delete(0);  // not freed
  TList<> plain;
  int x = 0;
  plain.Add(&x);
  EXPECT_EQ(plain.IndexOf(&x), 0);
}

}  // namespace
}  // namespace testcls
