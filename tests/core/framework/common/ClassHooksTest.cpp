// Construction hooks: the registry, its order and removal rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/framework/common/IWZQVMTUtils.h"

namespace {

using namespace zq;

// Checks that callbacks registered for a class run around the construction and destruction of its
// objects. The hooked classes and the listeners write into one shared log, so the order of its
// entries shows when each callback ran against the class's own step. Registrations live in a
// process-wide list guarded by a lock, which outlasts a single test; the fixture therefore clears
// the log before each test and removes the listeners' registrations after it. Objects have to be
// created through rtl::Create and released with Free for the hooks to be seen.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

class THookBase : public rtl::TObject {
  RTL_DECLARE_CLASS(THookBase, rtl::TObject)

 public:
  THookBase() = default;
  // The own steps leave a mark in the log, which lets the tests tell a callback that ran before
  // them from one that ran after.
  void AfterConstruction() override { Log().push_back("own-after"); }
  void BeforeDestruction() override { Log().push_back("own-before"); }
};

/// The class the tests hook: passes through the dispatchers.
class THooked : public TZQClassHooked<THookBase> {
  // The runtime parent is THookBase, although the C++ base is the dispatcher template placed
  // between the two.
  RTL_DECLARE_CLASS(THooked, THookBase)

 public:
  THooked() = default;
};

// Adds nothing to THooked; it shows that a hook on a class does not reach objects of its subclass.
class THookedChild : public THooked {
  RTL_DECLARE_CLASS(THookedChild, THooked)

 public:
  THookedChild() = default;
};

class TOther : public TZQClassHooked<THookBase> {
  RTL_DECLARE_CLASS(TOther, THookBase)

 public:
  TOther() = default;
};

class TThird : public TZQClassHooked<THookBase> {
  RTL_DECLARE_CLASS(TThird, THookBase)

 public:
  TThird() = default;
};

RTL_DEFINE_CLASS(THookBase, "ClassHooksTest") {}
RTL_DEFINE_CLASS(THooked, "ClassHooksTest") {}
RTL_DEFINE_CLASS(THookedChild, "ClassHooksTest") {}
RTL_DEFINE_CLASS(TOther, "ClassHooksTest") {}
RTL_DEFINE_CLASS(TThird, "ClassHooksTest") {}

struct TListener {
  std::string Tag;
  void OnEvent(rtl::TObject* obj, void* data) {
    // The data pointer is read as a std::string, so a registration of OnEvent must pass a string
    // or nothing. With "d" the entry is "A:THooked:d", without data "A:THooked".
    Log().push_back(Tag + ":" + obj->ClassName() + (data ? ":" + *static_cast<std::string*>(data) : ""));
  }
  // Logs before throwing, so a test can see that the callback did run although its exception is
  // swallowed.
  void Raise(rtl::TObject*, void*) {
    Log().push_back(Tag + ":raise");
    throw rtl::Exception("callback failure");
  }
};

class ZQClassHooks : public ::testing::Test {
 protected:
  void SetUp() override { Log().clear(); }
  // Runs even when a test stopped halfway, so a failed test does not pass its hooks on to the next
  // one. It covers only the pairs of listener and method listed here; a test that registers
  // anything else has to remove it itself.
  void TearDown() override {
    for (TListener* l : {&A, &B, &C}) {
      DelAllAfterConstructionEvents(TClassInterceptEvent(l, &TListener::OnEvent));
      DelAllAfterConstructionEvents(TClassInterceptEvent(l, &TListener::Raise));
      DelAllBeforeDestructionEvents(TClassInterceptEvent(l, &TListener::OnEvent));
    }
    rtl::TCriticalSectionGuard guard(ZQVMTLock());
    EXPECT_EQ(ZQClassInterceptList().GetCount(), 0) << "a test left registrations behind";
  }
  // The guard ends with the return, so the entry is used without the lock. Ask again after a
  // removal, because the last one takes the entry out of the list.
  static TClassIntercept* Entry(const rtl::TClassInfo* cls) {
    rtl::TCriticalSectionGuard guard(ZQVMTLock());
    return ZQClassInterceptList().GetItemByClass(cls);
  }
  TListener A{"A"}, B{"B"}, C{"C"};
};

TEST_F(ZQClassHooks, CallbackRunsOnceAfterOwnStepForTheExactClassOnly) {
  std::string data = "d";
  AddAfterConstructionEvent(THooked::StaticClass(), TClassInterceptEvent(&A, &TListener::OnEvent), &data);
  auto* obj = rtl::Create<THooked>();
  EXPECT_EQ(Log(), (std::vector<std::string>{"own-after", "A:THooked:d"}));
  Log().clear();
  auto* child = rtl::Create<THookedChild>();
  // The child is a THooked in C++ terms, yet no callback runs: the hook is found by the exact
  // class.
  EXPECT_EQ(Log(), std::vector<std::string>{"own-after"});
  obj->Free();
  child->Free();
  DelAfterConstructionEvent(THooked::StaticClass(), TClassInterceptEvent(&A, &TListener::OnEvent));
}

TEST_F(ZQClassHooks, OrderDuplicatesAndSingleRemoval) {
  TClassInterceptEvent a(&A, &TListener::OnEvent), b(&B, &TListener::OnEvent);
  AddAfterConstructionEvent(THooked::StaticClass(), a);
  AddAfterConstructionEvent(THooked::StaticClass(), b);
  AddAfterConstructionEvent(THooked::StaticClass(), a);
  rtl::Create<THooked>()->Free();
  EXPECT_EQ(Log(), (std::vector<std::string>{"own-after", "A:THooked", "B:THooked", "A:THooked", "own-before"}));
  // Counts registrations and not distinct callbacks: a, b and a again make 3.
  EXPECT_EQ(Entry(THooked::StaticClass())->GetUsedCount(), 3);
  Log().clear();
  // Takes out one registration, the first that matches. From A, B, A the leading A goes, and B, A
  // remain.
  DelAfterConstructionEvent(THooked::StaticClass(), a);
  rtl::Create<THooked>()->Free();
  EXPECT_EQ(Log(), (std::vector<std::string>{"own-after", "B:THooked", "A:THooked", "own-before"}));
  // The freed slot is reused by the next registration.
  AddAfterConstructionEvent(THooked::StaticClass(), TClassInterceptEvent(&C, &TListener::OnEvent));
  Log().clear();
  rtl::Create<THooked>()->Free();
  // C was registered last but runs first, because it took the slot that the removed A had left at
  // the front.
  EXPECT_EQ(Log(), (std::vector<std::string>{"own-after", "C:THooked", "B:THooked", "A:THooked", "own-before"}));
  DelAllAfterConstructionEvents(a);
  DelAllAfterConstructionEvents(b);
  DelAllAfterConstructionEvents(TClassInterceptEvent(&C, &TListener::OnEvent));
  EXPECT_EQ(Entry(THooked::StaticClass()), nullptr);
}

TEST_F(ZQClassHooks, RaisingCallbackIsDiscardedAndLaterOnesRun) {
  AddAfterConstructionEvent(THooked::StaticClass(), TClassInterceptEvent(&A, &TListener::Raise));
  AddAfterConstructionEvent(THooked::StaticClass(), TClassInterceptEvent(&B, &TListener::OnEvent));
  THooked* obj = nullptr;
  EXPECT_NO_THROW(obj = rtl::Create<THooked>());
  ASSERT_NE(obj, nullptr);
  // The exception from A neither reaches the creator nor keeps B from running.
  EXPECT_EQ(Log(), (std::vector<std::string>{"own-after", "A:raise", "B:THooked"}));
  obj->Free();
}

TEST_F(ZQClassHooks, BeforeDestructionCallbacksRunFirst) {
  AddBeforeDestructionEvent(THooked::StaticClass(), TClassInterceptEvent(&A, &TListener::OnEvent));
  auto* obj = rtl::Create<THooked>();
  // Drops the "own-after" entry of the construction, so the next check sees the destruction alone.
  Log().clear();
  obj->Free();
  // The order mirrors construction: there the own step comes first, here the callback does.
  EXPECT_EQ(Log(), (std::vector<std::string>{"A:THooked", "own-before"}));
  DelBeforeDestructionEvent(THooked::StaticClass(), TClassInterceptEvent(&A, &TListener::OnEvent));
}

TEST_F(ZQClassHooks, LastRemovalUndoesTheEntry) {
  TClassInterceptEvent a(&A, &TListener::OnEvent);
  AddAfterConstructionEvent(THooked::StaticClass(), a);
  AddBeforeDestructionEvent(THooked::StaticClass(), a);
  DelAfterConstructionEvent(THooked::StaticClass(), a);
  EXPECT_NE(Entry(THooked::StaticClass()), nullptr);  // still held by the other kind
  DelBeforeDestructionEvent(THooked::StaticClass(), a);
  EXPECT_EQ(Entry(THooked::StaticClass()), nullptr);
  rtl::Create<THooked>()->Free();
  EXPECT_EQ(Log(), (std::vector<std::string>{"own-after", "own-before"}));
  // Removing what is not registered changes nothing.
  DelAfterConstructionEvent(THooked::StaticClass(), a);
  AddAfterConstructionEvent(THooked::StaticClass(), a);
  // The class has an entry, but not for B; the count of 1 below shows that A's registration was
  // left alone.
  DelAfterConstructionEvent(THooked::StaticClass(), TClassInterceptEvent(&B, &TListener::OnEvent));
  EXPECT_EQ(Entry(THooked::StaticClass())->GetUsedCount(), 1);
  DelAfterConstructionEvent(THooked::StaticClass(), a);
}

TEST_F(ZQClassHooks, DelAllRemovesFromEveryClass) {
  TClassInterceptEvent a(&A, &TListener::OnEvent);
  for (auto* cls : {THooked::StaticClass(), TOther::StaticClass(), TThird::StaticClass()})
    AddAfterConstructionEvent(cls, a);
  AddAfterConstructionEvent(TOther::StaticClass(), TClassInterceptEvent(&B, &TListener::OnEvent));
  // One call goes through every class. THooked and TThird lose their only registration and with it
  // their entries, while TOther keeps its entry because B is still there.
  DelAllAfterConstructionEvents(a);
  EXPECT_EQ(Entry(THooked::StaticClass()), nullptr);
  EXPECT_EQ(Entry(TThird::StaticClass()), nullptr);
  ASSERT_NE(Entry(TOther::StaticClass()), nullptr);
  EXPECT_EQ(Entry(TOther::StaticClass())->GetUsedCount(), 1);
  rtl::Create<TOther>()->Free();
  EXPECT_EQ(Log(), (std::vector<std::string>{"own-after", "B:TOther", "own-before"}));
}

TEST_F(ZQClassHooks, CallbackMayConstructHookedObjects) {
  // The lock is re-entrant: a callback may build another hooked object.
  struct TNested {
    int Depth = 0;
    void Build(rtl::TObject*, void*) {
      // Only the first call sees depth 0 and builds another object. That object's callback sees 1
      // and stops, which makes two calls; without the test each new object would build the next
      // without end.
      if (Depth++ == 0) rtl::Create<THooked>()->Free();
    }
  } nested;
  AddAfterConstructionEvent(THooked::StaticClass(), TClassInterceptEvent(&nested, &TNested::Build));
  rtl::Create<THooked>()->Free();
  EXPECT_EQ(nested.Depth, 2);
  DelAfterConstructionEvent(THooked::StaticClass(), TClassInterceptEvent(&nested, &TNested::Build));
}

TEST_F(ZQClassHooks, ChangeObjClassChecks) {
  auto* obj = rtl::Create<THooked>();
  auto* child = rtl::Create<THookedChild>();
  EXPECT_NO_THROW(ChangeObjClass(obj, THooked::StaticClass(), true));      // its own class
  EXPECT_NO_THROW(ChangeObjClass(child, THookedChild::StaticClass(), true));  // made as the subclass
  // Caught by hand because the message is checked too. It is compared in full, spelling included.
  try {
    ChangeObjClass(obj, TOther::StaticClass(), true);
    ADD_FAILURE() << "no error";
  } catch (const EZQVMTUtils& e) {
    EXPECT_STREQ(e.what(), "Class \"TOther\" is not immediatelly descendant of class \"THooked\"!");
  }
  // A real change of class is never faked.
  EXPECT_THROW(ChangeObjClass(obj, THookedChild::StaticClass(), true), EZQVMTUtils);
  EXPECT_THROW(ChangeObjClass(obj, TOther::StaticClass(), false), EZQVMTUtils);
  // The refused calls have left the object's class as it was.
  EXPECT_EQ(obj->ClassType(), THooked::StaticClass());
  obj->Free();
  child->Free();
}

}  // namespace
