/*
 * Exercises published properties through their run-time records: listing, lookup, typed and
 * variant access, the stored and default rules, and copying between objects. The tests find a
 * property by name, write through its record and then read through the object's own getter, or the
 * other way round, so both sides have to agree. Objects with an owner hang on a form on the stack;
 * the others are plain locals. Failed access is expected to throw EPropertyError, be it for an
 * unknown name, a read-only property or a value that doesn't fit.
 */
#include <gtest/gtest.h>

#include "tests/platform/classes/TestClasses.h"

namespace testcls {
namespace {

// Keeps the order of GetPropList, which the tests compare exactly, since streaming writes in that
// order too.
std::vector<std::string> Names(const TClassInfo* cls) {
  std::vector<std::string> r;
  for (const TPropInfo* p : GetPropList(cls)) r.push_back(p->Name);
  return r;
}

// Value is there to be recognised: reading 7 after the trip through an interface property shows
// that the cast back reached a TCounted.
class TCounted : public IRefCounted {
 public:
  int Value = 7;
};
class TOtherCounted : public IRefCounted {};

TEST(Rtti, PropertyListIsInPublishedOrderAncestorsFirst) {
  EXPECT_EQ(Names(TComponent::StaticClass()), (std::vector<std::string>{"Name", "Tag"}));
  EXPECT_EQ(Names(TTestControl::StaticClass()),
            (std::vector<std::string>{"Name", "Tag", "Caption", "Left", "Visible", "Kind", "Anchors", "Options",
                                      "Items", "Lines", "Target", "OnClick", "Flag0", "Flag1", "Big", "Price", "Data",
                                      "Handle"}));
  // The button hides Tag, keeps Left in its place and adds Glyph at the end.
  EXPECT_EQ(Names(TTestButton::StaticClass()),
            (std::vector<std::string>{"Name", "Caption", "Left", "Visible", "Kind", "Anchors", "Options", "Items",
                                      "Lines", "Target", "OnClick", "Flag0", "Flag1", "Big", "Price", "Data", "Handle",
                                      "Glyph"}));
  EXPECT_EQ(GetPropInfo(TTestButton::StaticClass(), "Tag"), nullptr);
  // Asked in lower case, as lookup ignores case. On the control Tag is still published; hiding it
  // affects the button alone.
  EXPECT_NE(GetPropInfo(TTestControl::StaticClass(), "tag"), nullptr);
}

TEST(Rtti, PropertyRecordDescribesKindTypeIndexAndSetter) {
  const TClassInfo* cls = TTestControl::StaticClass();
  // Flag1 alone carries an index, and Items alone has no setter. Boolean counts as an enumeration
  // and Currency as a float.
  struct Case {
    const char* Name;
    TTypeKind Kind;
    const char* TypeName;
    bool HasSetter;
    int Index;
  } cases[] = {
      {"Caption", tkUString, "string", true, TPropInfo::NoIndex},
      {"Left", tkInteger, "Integer", true, TPropInfo::NoIndex},
      {"Visible", tkEnumeration, "Boolean", true, TPropInfo::NoIndex},
      {"Kind", tkEnumeration, "TTestKind", true, TPropInfo::NoIndex},
      {"Anchors", tkSet, "set of TTestAnchor", true, TPropInfo::NoIndex},
      {"Options", tkClass, "TTestOptions", true, TPropInfo::NoIndex},
      {"Items", tkClass, "TTestItems", false, TPropInfo::NoIndex},
      {"OnClick", tkMethod, "TNotifyEvent", true, TPropInfo::NoIndex},
      {"Flag1", tkEnumeration, "Boolean", true, 1},
      {"Big", tkInt64, "Int64", true, TPropInfo::NoIndex},
      {"Price", tkFloat, "Currency", true, TPropInfo::NoIndex},
      {"Data", tkVariant, "Variant", true, TPropInfo::NoIndex},
      {"Handle", tkInterface, "IInterface", true, TPropInfo::NoIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPropInfo* p = GetPropInfo(cls, c.Name);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Kind, c.Kind);
    EXPECT_EQ(p->PropType()->Name, c.TypeName);
    EXPECT_EQ(p->HasSetter(), c.HasSetter);
    EXPECT_EQ(p->Index, c.Index);
  }
  // tkFloat alone doesn't say how the number is held; FloatType tells Currency from Double.
  EXPECT_EQ(GetPropInfo(cls, "Price")->PropType()->FloatType, ftCurr);
  EXPECT_EQ(GetPropInfo(TTestOptions::StaticClass(), "Ratio")->PropType()->FloatType, ftDouble);
  EXPECT_EQ(GetPropInfo(cls, "Items")->PropClass(), TTestItems::StaticClass());
  EXPECT_TRUE(GetPropInfo(cls, "Items")->PropClass()->InheritsFrom(TCollection::StaticClass()));
  const TTypeInfo* kind = GetPropInfo(cls, "Kind")->PropType();
  EXPECT_EQ(kind->MinValue, 0);
  // Three values, ordinals 0 to 2, so -1 is free to stand for an unknown name.
  EXPECT_EQ(kind->MaxValue, 2);
  EXPECT_EQ(GetEnumValue(kind, "TKDLARGE"), 2);
  EXPECT_EQ(GetEnumValue(kind, "nope"), -1);
  EXPECT_EQ(GetEnumName(kind, 1), "tkdSmall");
}

TEST(Rtti, TypedGettersAndSetters) {
  TTestControl c(nullptr);
  TObject* o = &c;
  SetStrProp(o, FindPropInfo(o, "Caption"), "Hello");
  EXPECT_EQ(c.GetCaption(), "Hello");
  SetOrdProp(o, FindPropInfo(o, "Left"), 42);
  EXPECT_EQ(GetOrdProp(o, FindPropInfo(o, "Left")), 42);
  SetEnumProp(o, FindPropInfo(o, "Kind"), "tkdlarge");
  EXPECT_EQ(c.GetKind(), tkdLarge);
  EXPECT_EQ(GetEnumProp(o, FindPropInfo(o, "Kind")), "tkdLarge");
  EXPECT_EQ(GetEnumProp(o, FindPropInfo(o, "Visible")), "True");
  SetEnumProp(o, FindPropInfo(o, "Visible"), "false");
  EXPECT_FALSE(c.GetVisible());
  EXPECT_THROW(SetEnumProp(o, FindPropInfo(o, "Kind"), "tkdHuge"), EPropertyError);
  // 2 to the power 40 doesn't fit in 32 bits, so a setter that narrowed the value would show up
  // here.
  SetInt64Prop(o, FindPropInfo(o, "Big"), 1LL << 40);
  EXPECT_EQ(c.GetBig(), 1LL << 40);
  SetFloatProp(o, FindPropInfo(o, "Price"), 12.5);
  // Currency is a whole number of ten-thousandths: 12.5 * 10000 = 125000.
  EXPECT_EQ(c.GetPrice(), Currency::FromScaled(125000));
  SetVariantProp(o, FindPropInfo(o, "Data"), Variant("x"));
  EXPECT_EQ(c.GetData().AsString(), "x");
  // The flags share one getter that takes the index; writing index 1 must leave index 0 alone.
  SetOrdProp(o, FindPropInfo(o, "Flag1"), 1);
  EXPECT_TRUE(c.GetFlag(1));
  EXPECT_FALSE(c.GetFlag(0));
  EXPECT_EQ(GetPropValue(o, "Kind").AsString(), "tkdLarge");  // strings preferred
  // With strings not preferred, the variant keeps the enumeration type instead of the name.
  EXPECT_EQ(GetPropValue(o, "Kind", false).VarType(), varEnum);
  SetPropValue(o, "Left", Variant("17"));
  EXPECT_EQ(c.GetLeft(), 17);
  EXPECT_THROW(SetPropValue(o, "Items", Variant(static_cast<TObject*>(nullptr))), EPropertyError);  // read-only
  EXPECT_THROW(GetPropValue(o, "Missing"), EPropertyError);
}

TEST(Rtti, SetsAsTextAndAsRawBytes) {
  TTestControl c(nullptr);
  const TPropInfo& anchors = FindPropInfo(&c, "Anchors");
  EXPECT_EQ(GetSetProp(&c, anchors), "taLeft,taTop");
  EXPECT_EQ(GetSetProp(&c, anchors, true), "[taLeft,taTop]");
  SetSetProp(&c, anchors, "[ taRight , TABOTTOM ]");
  EXPECT_EQ(c.GetAnchors(), (TTestAnchors{taRight, taBottom}));
  TSetBytes bytes = GetSetPropBytes(&c, anchors);
  EXPECT_EQ(bytes.Size, 1);
  // One byte holds the set, one bit per element by ordinal. taRight and taBottom are bits 2 and 3:
  // 4 + 8 = 0x0C. Bit 0 alone, 0x01, is taLeft.
  EXPECT_EQ(bytes.Bytes[0], 0x0C);
  bytes.Bytes[0] = 0x01;
  SetSetPropBytes(&c, anchors, bytes);
  EXPECT_EQ(c.GetAnchors(), (TTestAnchors{taLeft}));
  EXPECT_THROW(SetSetProp(&c, anchors, "[taLeft,taMiddle]"), EPropertyError);
  SetSetProp(&c, anchors, "");
  EXPECT_TRUE(c.GetAnchors().Empty());
}

TEST(Rtti, ObjectPropertyChecksTheClass) {
  TTestForm form(nullptr);
  auto* a = Create<TTestControl>(&form);
  auto* b = Create<TTestButton>(&form);
  const TPropInfo& target = FindPropInfo(a, "Target");
  SetObjectProp(a, target, b);  // a subclass fits
  EXPECT_EQ(a->GetTarget(), b);
  EXPECT_EQ(GetObjectProp(a, target), b);
  EXPECT_EQ(GetObjectProp(a, target, TTestButton::StaticClass()), b);
  // The class argument is a filter on the value: the button is no TCollection, so the answer is
  // null and not an error.
  EXPECT_EQ(GetObjectProp(a, target, TCollection::StaticClass()), nullptr);
  // Target takes a control or a subclass of it, and a form doesn't fit. The check comes before the
  // write, so the old value stays.
  EXPECT_THROW(SetObjectProp(a, target, &form), EPropertyError);
  EXPECT_EQ(a->GetTarget(), b);  // unchanged after the error
  SetObjectProp(a, target, nullptr);
  EXPECT_EQ(a->GetTarget(), nullptr);
}

TEST(Rtti, MethodAndInterfaceProperties) {
  TTestForm form(nullptr);
  TTestControl c(nullptr);
  const TPropInfo& onClick = FindPropInfo(&c, "OnClick");
  TNotifyEvent handler(&form, &TTestForm::ButtonClick);
  SetMethodProp(&c, onClick, TAnyDelegate(handler));
  EXPECT_TRUE(c.GetOnClick() == handler);
  TAnyDelegate back = GetMethodProp(&c, onClick);
  EXPECT_TRUE(back == TAnyDelegate(handler));
  // TAnyDelegate hides the signature, so it has to be named again before the call. The stored
  // handler still carries the form, whose Clicks goes to 1.
  back.As<void(TObject*)>()(nullptr);
  EXPECT_EQ(form.Clicks, 1);
  TDelegate<int(int)> wrong([](int x) { return x; });
  // The property takes handlers of its own signature, void(TObject*), so int(int) is refused.
  EXPECT_THROW(SetMethodProp(&c, onClick, TAnyDelegate(wrong)), EPropertyError);

  const TPropInfo& handle = FindPropInfo(&c, "Handle");
  TRef<TCounted> counted(new TCounted);
  SetInterfaceProp(&c, handle, counted);
  // One reference is held by counted, the other by the property.
  EXPECT_EQ(counted->RefCount(), 2);
  TRef<TCounted> got = RefCast<TCounted>(GetInterfaceProp(&c, handle));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->Value, 7);
  SetInterfaceProp(&c, handle, nullptr);
  EXPECT_FALSE(c.GetHandle());
}

TEST(Rtti, StoredAndDefaultRules) {
  TTestControl c(nullptr);
  // Stored and Default are independent answers: a value can be stored and still be left out of the
  // text because it equals its default, as Left does in a fresh control.
  struct Case {
    const char* Prop;
    bool Stored;
    bool Default;
  };
  auto check = [&](std::initializer_list<Case> cases) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.Prop);
      const TPropInfo& p = FindPropInfo(&c, k.Prop);
      EXPECT_EQ(IsStoredProp(&c, p), k.Stored);
      EXPECT_EQ(IsDefaultPropValue(&c, p), k.Default);
    }
  };
  // Fresh: stored but at their defaults.
  check({{"Name", false, true},
         {"Caption", true, true},
         {"Left", true, true},
         {"Visible", true, true},
         {"Kind", true, true},
         {"Anchors", true, true},
         {"OnClick", true, true},
         {"Flag1", true, true},  // Flag1 (false) differs from Visible (true)
         {"Price", true, true}});
  c.SetCaption("x");
  c.SetLeft(3);
  c.SetVisible(false);
  c.SetAnchors({});
  c.SetPrice(Currency::FromInt(1));
  check({{"Caption", true, false},
         {"Left", true, false},
         {"Visible", true, false},
         {"Anchors", true, false},
         {"Flag1", false, true},  // now equal to Visible: not stored
         {"Price", true, false}});
  // The button's re-declared default.
  TTestButton b(nullptr);
  EXPECT_TRUE(IsDefaultPropValue(&b, FindPropInfo(&b, "Left")));
  // A fresh button has Left 10, its own default, so 0 is a change here.
  b.SetLeft(0);
  EXPECT_FALSE(IsDefaultPropValue(&b, FindPropInfo(&b, "Left")));
}

TEST(Rtti, CopyPublishedPropsCopiesValuesAndReferences) {
  TTestForm form(nullptr);
  auto* src = Create<TTestControl>(&form);
  auto* dst = Create<TTestButton>(&form);
  src->SetCaption("c");
  src->SetKind(tkdSmall);
  src->SetAnchors({taBottom});
  src->SetTarget(dst);
  src->SetOnClick(TNotifyEvent(&form, &TTestForm::ButtonClick));
  src->GetOptions()->SetSize(4);
  CopyPublishedProps(src, dst);
  EXPECT_EQ(dst->GetCaption(), "c");
  EXPECT_EQ(dst->GetKind(), tkdSmall);
  EXPECT_EQ(dst->GetAnchors(), (TTestAnchors{taBottom}));
  // References are copied as pointers: src pointed at dst, so dst now points at itself.
  EXPECT_EQ(dst->GetTarget(), dst);
  EXPECT_EQ(dst->GetOptions()->GetSize(), 4);
  EXPECT_FALSE(dst->GetOnClick().Assigned());  // methods only when asked
  CopyPublishedProps(src, dst, true);
  EXPECT_TRUE(dst->GetOnClick() == src->GetOnClick());
  dst->SetTarget(nullptr);
}

}  // namespace
}  // namespace testcls

TEST(RttiVariantText, EnumerationValuesShowTheirNames) {
  // There is no object behind the pointer; its type alone picks the overload for TTestKind.
  const rtl::TTypeInfo* info = testcls::RtlEnumTypeInfo(static_cast<testcls::TTestKind*>(nullptr));
  EXPECT_EQ(rtl::VarToStr(rtl::Variant::FromEnum(info, 2)), "tkdLarge");
}
