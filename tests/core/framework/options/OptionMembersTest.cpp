// Member descriptors and the per-class member cache.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <latch>
#include <thread>
#include <vector>

#include "tests/core/framework/OptionTestSupport.h"

using namespace zqtest;

namespace {

// Checks what a class registers in AddMembers and how the result is shared: the first creation
// builds the class data, and later instances of that class use the same data. The local classes
// provide a build that can be counted and held up, one that fails and one without members.
// TCountedOptions and the thread test work together through this counter and the latch pointer,
// which must be set before the threads start and cleared after they are joined.
std::atomic<int> GCountedBuilds{0};
/// Counted down by every thread just before it asks for its first instance.
std::latch* GAllAsked = nullptr;

/// Built once, however many threads create the first instances at once.
class TCountedOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TCountedOptions, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override {
    TIWZQJSon::AddMembers();
    // Counted before the wait, so that a second build would be seen even if it started while the
    // first is held up. The counter is atomic because such builds would run on different threads.
    ++GCountedBuilds;
    // The build goes on once every thread has asked for an instance, so the
    // others meet it while it runs.
    if (GAllAsked) GAllAsked->wait();
    // Added after the wait, so the member list is still incomplete while the other threads ask for
    // it.
    AddIntegerMember("a", 0);
  }
};
RTL_DEFINE_CLASS(TCountedOptions, "OptionMembersTest") { PublishInteger(c, "A", 0); }

/// Registers a name twice.
class TDuplicateOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TDuplicateOptions, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override {
    AddIntegerMember("a", 0);
    // Names are trimmed before they are compared, so this is "a" again and the registration
    // raises.
    AddStringMember(" a ", "");
  }
};
RTL_DEFINE_CLASS(TDuplicateOptions, "OptionMembersTest") {}

/// Registers nothing; publishes a property without member.
class TEmptyOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TEmptyOptions, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  // A plain field, published below without a member position; it has nothing in the member list to
  // refer to.
  std::string Caption;
};
RTL_DEFINE_CLASS(TEmptyOptions, "OptionMembersTest") { c.Prop("Caption", &TEmptyOptions::Caption, &TEmptyOptions::Caption); }

TEST(OptionMembers, KindsAndFlags) {
  TIWZQJSon* o = TIWZQJSon::CreateSingle(TTestOptions::StaticClass(), nullptr, "O");
  TZQJSonMemberList* list = o->GetMemberList();
  // In the order of the member positions, so an index of the list can be compared directly with
  // the same index here. A new member in TTestOptions needs its kind added here and the count of
  // 17 changed.
  const TZQJSonMemberType kinds[] = {mtString, mtJSon, mtBoolean, mtInteger, mtColor, mtEnum, mtDouble, mtCurrency,
                                     mtVariant, mtEnumSet, mtJSonObj, mtJSonObjList, mtJSonSimpleArray,
                                     mtJSonDynObjList, mtJSonFunc, mtString, mtJSonObjList};
  ASSERT_EQ(list->GetCount(), 17);
  for (int i = 0; i < 17; ++i) EXPECT_EQ(list->GetItem(i)->MType(), kinds[i]) << i;
  EXPECT_TRUE(list->GetItem(toWidth)->GetGenerateJSon());
  EXPECT_FALSE(list->GetItem(toServerOnly)->GetGenerateJSon());
  EXPECT_EQ(list->GetItemByName("width"), list->GetItem(toWidth));
  // Member names are matched with their case, unlike the names of browser parameters.
  EXPECT_EQ(list->GetItemByName("Width"), nullptr);
  auto* f = static_cast<TZQJSonFuncMember*>(list->GetItem(toOnClick));
  EXPECT_EQ(f->ObjClass, TIWZQJSonFunc::StaticClass());
  EXPECT_EQ(f->FuncClass, nullptr);
  EXPECT_EQ(f->Args, "event, ui");
  o->Free();
}

TEST(OptionMembers, DescendantListStartsWithAncestorsMembers) {
  TIWZQJSon* base = TIWZQJSon::CreateSingle(TTestOptions::StaticClass(), nullptr, "B");
  TIWZQJSon* sub = TIWZQJSon::CreateSingle(TTestSubOptions::StaticClass(), nullptr, "S");
  // The two classes have separate class data even though the subclass adds no member, so equal
  // lists are not a sign of a shared one.
  ASSERT_NE(base->GetClassData(), sub->GetClassData());
  ASSERT_EQ(base->GetMemberList()->GetCount(), sub->GetMemberList()->GetCount());
  for (int i = 0; i < base->GetMemberList()->GetCount(); ++i)
    EXPECT_EQ(base->GetMemberList()->GetItem(i)->GetName(), sub->GetMemberList()->GetItem(i)->GetName());
  base->Free();
  sub->Free();
}

TEST(OptionMembers, EmptyClassStillListsItsProperties) {
  TIWZQJSon* o = TIWZQJSon::CreateSingle(TEmptyOptions::StaticClass(), nullptr, "E");
  EXPECT_EQ(o->GetClassData()->MemberCount(), 0);
  EXPECT_NE(rtl::GetPropInfo(o, "Caption"), nullptr);
  bool listed = false;
  // The operator collects the answer over the whole list, so the position of Caption does not
  // matter.
  for (auto* p : o->GetPropList()) listed |= p->Name == "Caption";
  EXPECT_TRUE(listed);
  o->Free();
}

// A failed AddMembers fails every later creation the same way.
TEST(OptionMembers, FailedBuildFailsEveryLaterCreation) {
  // The first round runs the failing build; the other two show that no half-built class data is
  // left for later instances to use.
  for (int i = 0; i < 3; ++i)
    EXPECT_THROW(TIWZQJSon::CreateSingle(TDuplicateOptions::StaticClass(), nullptr, "D"), rtl::EStringListError);
}

TEST(OptionMembers, ThreadsCreatingTheFirstInstancesShareOneBuild) {
  constexpr int N = 8;
  std::barrier start(N);
  std::latch asked(N);
  GAllAsked = &asked;
  std::vector<TIWZQJSon*> objs(N);
  std::vector<std::thread> threads;
  for (int i = 0; i < N; ++i)
    threads.emplace_back([&, i] {
      // The barrier lets the eight threads go together, to make their first requests overlap.
      start.arrive_and_wait();
      // This must come before CreateSingle: the thread that runs the build waits for the count to
      // reach zero inside that call, and would wait for itself otherwise.
      asked.count_down();
      objs[i] = TIWZQJSon::CreateSingle(TCountedOptions::StaticClass(), nullptr, "C");
    });
  for (auto& t : threads) t.join();
  // The latch is a local of this test, so the pointer may not outlive it.
  GAllAsked = nullptr;
  EXPECT_EQ(GCountedBuilds.load(), 1);
  for (auto* o : objs) EXPECT_EQ(o->GetClassData(), objs[0]->GetClassData());
  // Each living instance counts as one user of the shared data, giving 8 here, so this has to be
  // read before the objects are freed.
  EXPECT_EQ(objs[0]->GetClassData()->GetUsedCount(), N);
  for (auto* o : objs) o->Free();
}

TEST(OptionMembers, CacheKeyIsTheClassAddress) {
  // The key is made from the address and not the name, so two classes of the same name would not
  // share an entry.
  EXPECT_EQ(TZQJSonClassList::_KeyOf(TTestOptions::StaticClass()), rtl::PointerText(TTestOptions::StaticClass()));
}

TEST(OptionMembers, DynamicMemberKeepsItsOwnClass) {
  TIWZQJSonInstList list;
  TZQJSonMemberList members(TTestOptions::StaticClass());
  auto* m = members.AddJSonObj("n", TTestNested::StaticClass(), false, true, true);
  TIWZQJSonInstObjItem* item = list.AddObj(m);
  EXPECT_EQ(item->GetObjClass(), TTestNested::StaticClass());
  // The change affects this item's record of the class. The lookup below goes by the member
  // descriptor and so still finds the item.
  item->SetObjClass(TTestItem::StaticClass());
  EXPECT_EQ(item->GetObjClass(), TTestItem::StaticClass());
  EXPECT_EQ(list.GetItemByMember(m), item);
}

}  // namespace
