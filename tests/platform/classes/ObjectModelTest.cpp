/*
 * Checks the runtime class model: class records, lookup by name, construction through a class
 * record, interface queries, delegate identity and the messages of failed assignments. Two small
 * families are declared here, one with a two-argument constructor to exercise a custom factory
 * slot, the other with an interface beside its TObject ancestry. The class registry outlives a
 * single test, so tests that look up by name first register the shared test classes, and a class
 * registered just for one test is taken out again.
 */
#include <gtest/gtest.h>

#include "tests/platform/classes/TestClasses.h"

namespace testcls {
namespace {

/// An option-object-like family with its own constructor signature.
class TOptionBase : public TPersistent {
  RTL_DECLARE_CLASS(TOptionBase, TPersistent)

 public:
  TOptionBase(TPersistent* owner, std::string propName) : Owner(owner), PropName(std::move(propName)) {}
  template <class T>
  static void DeclareFactories(TClassBuilder<T>& c) {
    // T is the class being described, TOptionBase itself or a subclass, while the slot is keyed by
    // TOptionBase and the argument types. That lets a caller holding just a class record construct
    // a TOptionDerived through the base signature. The check drops the factory for a subclass that
    // has no such constructor.
    if constexpr (std::is_constructible_v<T, TPersistent*, std::string>) c.template Constructor<TOptionBase, TPersistent*, std::string>();
  }
  TPersistent* Owner;
  std::string PropName;
  std::vector<std::string> Steps;
  // Records its turn in Steps, so a test can tell whether it ran before or after the constructors.
  void AfterConstruction() override { Steps.push_back("after"); }
};

class TOptionDerived : public TOptionBase {
  RTL_DECLARE_CLASS(TOptionDerived, TOptionBase)

 public:
  TOptionDerived(TPersistent* owner, std::string propName) : TOptionBase(owner, std::move(propName)) {
    Steps.push_back("derived ctor");
  }
};

RTL_DEFINE_CLASS(TOptionBase, "OptUnit") {}
RTL_DEFINE_CLASS(TOptionDerived, "OptUnit") {}

struct IGreeter {
  virtual ~IGreeter() = default;
  virtual std::string Greet() const = 0;
};

// IGreeter has no tie to TObject, so getting from one to the other takes a runtime query on the
// actual object.
class TGreeter : public TInterfacedPersistent, public IGreeter {
  RTL_DECLARE_CLASS(TGreeter, TInterfacedPersistent)

 public:
  TGreeter() = default;
  std::string Greet() const override { return "hi"; }
};
RTL_DEFINE_CLASS(TGreeter, "OptUnit") {}

TEST(ObjectModel, ClassIdentityAndInheritance) {
  EXPECT_EQ(TTestButton::StaticClass()->Name, "TTestButton");
  EXPECT_EQ(TTestButton::StaticClass()->UnitName, "TestUnit");
  EXPECT_EQ(TTestButton::StaticClass()->Parent, TTestControl::StaticClass());
  std::unique_ptr<TTestButton> b(Create<TTestButton>(nullptr));
  TObject* o = b.get();
  EXPECT_EQ(o->ClassName(), "TTestButton");
  EXPECT_EQ(o->ClassType(), TTestButton::StaticClass());
  EXPECT_TRUE(o->InheritsFrom(TComponent::StaticClass()));
  EXPECT_TRUE(o->InheritsFrom(TObject::StaticClass()));
  EXPECT_FALSE(o->InheritsFrom(TCollection::StaticClass()));
  EXPECT_TRUE(o->Is<TTestControl>());
  EXPECT_EQ(As<TTestControl>(o), b.get());
  EXPECT_THROW(As<TCollection>(o), EInvalidCast);
}

TEST(ObjectModel, RegistryFindsByNameAndUnitQualifiedName) {
  RegisterTestClasses();
  RegisterTestClasses();  // again: harmless
  EXPECT_EQ(FindClass("TTestButton"), TTestButton::StaticClass());
  EXPECT_EQ(FindClass("ttestbutton"), TTestButton::StaticClass());
  EXPECT_EQ(FindClass("TestUnit.TTestButton"), TTestButton::StaticClass());
  // GetClass answers null for a missing class where FindClass throws. A wrong unit name counts as
  // missing even though the class name exists.
  EXPECT_EQ(GetClass("OtherUnit.TTestButton"), nullptr);
  EXPECT_THROW(FindClass("TNoSuchClass"), EClassNotFound);
  try {
    FindClass("TNoSuchClass");
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message(), "Class TNoSuchClass not found");
  }
  RegisterClass(TGreeter::StaticClass());
  EXPECT_NE(GetClass("TGreeter"), nullptr);
  UnRegisterClass(TGreeter::StaticClass());
  EXPECT_EQ(GetClass("TGreeter"), nullptr);
}

TEST(ObjectModel, ClassReferenceCreatesTheRegisteredSubclassThenAfterConstruction) {
  RegisterTestClasses();
  TTestForm form(nullptr);
  // The form becomes the owner, so the raw pointer is not deleted here.
  TComponent* c = FindClass("TTestButton")->CreateComponent(&form);
  ASSERT_EQ(c->ClassType(), TTestButton::StaticClass());
  EXPECT_EQ(c->GetOwner(), &form);
  auto* b = static_cast<TTestButton*>(c);
  EXPECT_TRUE(b->CtorRanBeforeAfterConstruction);
  EXPECT_EQ(b->GetLeft(), 10);  // the subclass constructor ran
}

TEST(ObjectModel, CustomFactorySlotRunsMostDerivedConstructorFirst) {
  const TClassInfo* cls = TOptionDerived::StaticClass();
  ASSERT_TRUE((cls->CanConstruct<TOptionBase, TPersistent*, std::string>()));
  TGreeter owner;
  // The template arguments name the slot: result type first, then the constructor's parameter
  // types, to which the literal is converted. The caller owns the result.
  std::unique_ptr<TOptionBase> o(cls->Construct<TOptionBase, TPersistent*, std::string>(&owner, "JQOptions"));
  EXPECT_EQ(o->ClassType(), cls);
  EXPECT_EQ(o->PropName, "JQOptions");
  EXPECT_EQ(o->Owner, &owner);
  EXPECT_EQ(o->Steps, (std::vector<std::string>{"derived ctor", "after"}));
  // No such constructor: an error, not a crash.
  EXPECT_THROW(cls->CreateComponent(nullptr), EAbstractError);
  EXPECT_THROW(TComponent::StaticClass()->Construct<TOptionBase>(), EAbstractError);
}

TEST(ObjectModel, SupportsIsACheckedQuery) {
  TGreeter g;
  TObject* o = &g;
  IGreeter* i = nullptr;
  EXPECT_TRUE(Supports(o, i));
  EXPECT_EQ(i->Greet(), "hi");
  TTestOptions opts;
  EXPECT_EQ(Supports<IGreeter>(static_cast<TObject*>(&opts)), nullptr);
}

struct THandlerHost {
  void A(TObject*) {}
  void B(TObject*) {}
};

TEST(ObjectModel, DelegateIdentity) {
  THandlerHost h1, h2;
  TNotifyEvent a1(&h1, &THandlerHost::A), a1b(&h1, &THandlerHost::A), a2(&h2, &THandlerHost::A),
      b1(&h1, &THandlerHost::B);
  struct Case {
    const TNotifyEvent& X;
    const TNotifyEvent& Y;
    bool Same;
    bool SameCode;
  } cases[] = {
      {a1, a1b, true, true},   // same object and method
      {a1, a2, false, true},   // same method, other object
      {a1, b1, false, false},  // same object, other method
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.X == c.Y, c.Same);
    EXPECT_EQ(SameMethod(c.X.Method(), c.Y.Method()), c.Same);
    EXPECT_EQ(SameMethodCode(c.X.Method(), c.Y.Method()), c.SameCode);
  }
  EXPECT_TRUE(IsMethodAssigned(a1.Method()));
  EXPECT_FALSE(IsMethodAssigned(TNotifyEvent().Method()));
  std::string text = MethodIdentityText(a1.Method());
  EXPECT_EQ(text, PointerText(&h1) + "." + PointerText(a1.Code()));
  // The two pointer texts take 32 characters together and the dot one more: 32 + 1 = 33.
  EXPECT_EQ(text.size(), 33u);
  EXPECT_EQ(MethodIdentityText(a1b.Method()), text);
  EXPECT_NE(MethodIdentityText(a2.Method()), text);
}

struct TCounterHost {
  int Count = 0;
  int Add(int n) { return Count += n; }
  int Peek(int n) const { return Count + n; }
};

// A delegate calls what it was bound to: a method on its object (also a
// const one), a plain function, a lambda keeping its own state. A lambda
// bound without an identity gets one of its own: copies compare equal,
// two bindings of the same lambda do not, and none equals a method's or
// a function's identity or claims an object.
TEST(ObjectModel, DelegatesCallWhatTheyAreBoundTo) {
  TCounterHost host;
  TDelegate<int(int)> add(&host, &TCounterHost::Add);
  TDelegate<int(int)> peek(static_cast<const TCounterHost*>(&host), &TCounterHost::Peek);
  // Both delegates share host.Count: it goes from 0 to 2, then 2 + 3 = 5, and Peek answers 5 + 1 =
  // 6 without changing it.
  EXPECT_EQ(add(2), 2);
  EXPECT_EQ(add(3), 5);
  EXPECT_EQ(peek(1), 6);
  EXPECT_EQ(add.Data(), &host);
  int (*twice)(int) = [](int n) { return 2 * n; };
  TDelegate<int(int)> fn(twice);
  EXPECT_EQ(fn(4), 8);
  EXPECT_EQ(fn.Code(), reinterpret_cast<const void*>(twice));
  // The counter lives in the closure. Each binding copies it at 0, so l1 gives 10 + 1 and then 10
  // + 2, while l2 starts over at 10 + 1.
  auto counting = [calls = 0](int n) mutable { return n + ++calls; };
  TDelegate<int(int)> l1(counting), l2(counting);
  EXPECT_EQ(l1(10), 11);
  EXPECT_EQ(l1(10), 12);
  EXPECT_EQ(l2(10), 11);  // a state of its own
  TDelegate<int(int)> l1copy = l1;
  EXPECT_TRUE(l1copy == l1);
  EXPECT_FALSE(l1 == l2);
  for (const TDelegate<int(int)>* other : {&add, &peek, &fn}) EXPECT_FALSE(l1 == *other);
  EXPECT_EQ(l1.Data(), nullptr);
  EXPECT_TRUE(IsMethodAssigned(l1.Method()));
  // An explicit identity is kept as given.
  TDelegate<int(int)> tagged([](int n) { return n; }, TMethod{&host, &host});
  // The two bodies differ, n against -n, yet the delegates compare equal because only the identity
  // counts.
  EXPECT_TRUE(tagged == TDelegate<int(int)>([](int n) { return -n; }, TMethod{&host, &host}));
  EXPECT_EQ(tagged(7), 7);
}

TEST(ObjectModel, AssignErrorMessage) {
  TTestOptions opts;
  TStringList list;
  try {
    opts.Assign(&list);
    // FAIL() returns from the test, so a missing exception can't slip through as a pass.
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TStringList to a TTestOptions");
  }
  try {
    // A null source is named nil in the message, as there is no object to ask for its class.
    list.Assign(nullptr);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a nil to a TStringList");
  }
}

}  // namespace
}  // namespace testcls
