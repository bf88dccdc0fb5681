/*
 * Checks rtl::Variant by building values of many types, converting or comparing them, and matching
 * the result, or the exception and its text, against literal expectations. Tests written with
 * RTL_TABLE_TEST also register their body, so it runs a second time after the process has switched
 * locale; the tables that read or write dates put invariant FormatSettings in place behind a guard
 * first. The other tests are plain ones, and the one that installs name hooks has to remove them
 * itself, since the hooks outlive the test.
 */
#include "platform/rtl/Variants.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/rtl/SysUtils.h"
#include "tests/platform/rtl/TestTables.h"
#include "tests/platform/rtl/TestSupport.h"

using namespace rtl;

namespace {

// Makes an object variant from the address of an int. No TObject lives there, so the result may be
// compared by identity or refused by type, but nothing may call through the pointer. Two different
// ints give two different identities.
Variant Obj(int& storage) { return Variant(reinterpret_cast<TObject*>(&storage)); }

// E is named by the caller and F is deduced from the lambda. Catching E by reference also accepts
// classes derived from it, while the message must match in full.
template <class E, class F>
void ExpectThrowMessage(F&& f, const std::string& message) {
  try {
    f();
    // Reached when f() returns normally. The failure is recorded and the test goes on, so one
    // missing exception does not hide the checks after it.
    ADD_FAILURE() << "no exception, expected: " << message;
  } catch (const E& e) {
    EXPECT_EQ(e.Message(), message);
  } catch (const std::exception& e) {
    // This handler stands after the one for E, because handlers are tried in order and a
    // std::exception clause placed first would also take an E derived from it.
    ADD_FAILURE() << "wrong exception: " << e.what();
  }
}

TEST(Variant, TypeCodesAreThePlatformNumbers) {
  struct Row {
    Variant v;
    // The expected codes are written as numbers, not as var constants, so a changed constant fails
    // here. An array adds the flag 0x2000 to the element code: integer is 3, hence 0x2003.
    TVarType code;
  } rows[] = {
      {Variant(), 0},
      {Variant::Null(), 1},
      {Variant::OfType(varSmallint, 1), 2},
      {Variant(1), 3},
      {Variant(1.5f), 4},
      {Variant(1.5), 5},
      {Variant(Currency::FromInt(1)), 6},
      {Variant::FromDate(1), 7},
      {Variant::FromString(varOleStr, "a"), 8},
      {Variant(true), 11},
      {Variant::OfType(varShortInt, -1), 16},
      {Variant::OfType(varByte, 1), 17},
      {Variant::OfType(varWord, 1), 18},
      {Variant(1u), 19},
      {Variant(1LL), 20},
      {Variant(1ULL), 21},
      {Variant::FromString(varString, "a"), 256},
      {Variant("a"), 258},
      {Variant(std::string("a")), 258},
      {VarArrayCreate(0, 1, varInteger), 0x2003},
  };
  for (const auto& r : rows) EXPECT_EQ(r.v.VarType(), r.code) << VarTypeAsText(r.code);
}

TEST(Variant, EmptyAndNullAreDifferent) {
  EXPECT_TRUE(VarIsEmpty(Unassigned));
  EXPECT_FALSE(VarIsNull(Unassigned));
  EXPECT_TRUE(VarIsNull(Variant::Null()));
  EXPECT_FALSE(VarIsEmpty(Variant::Null()));
  EXPECT_FALSE(Variant() == Variant::Null());
  // The default replaces Null alone; an unassigned variant counts as a value and turns into empty
  // text.
  EXPECT_EQ(VarToStrDef(Variant::Null(), "def"), "def");
  EXPECT_EQ(VarToStrDef(Variant(), "def"), "");
}

RTL_TABLE_TEST(VariantTable, ToString) {
  // The guard copies the settings when it is made, so it must come before the assignment below. In
  // the other order it would save the invariant settings and leave them behind for later tests.
  testsupport::TSettingGuard keep(FormatSettings);
  FormatSettings = TFormatSettings::Invariant();
  struct Row {
    Variant v;
    // Currency is held in ten-thousandths, so scaled 15000 prints as 1.5 and -5 as -0.0005.
    // Doubles are written with fewer digits than they hold, which turns 0.1 + 0.2 into 0.3. A date
    // at midnight prints without a time, one at 12:30 with it.
    const char* text;
  } rows[] = {
      {Variant(), ""},
      {Variant::Null(), ""},
      {Variant(42), "42"},
      {Variant(-7LL), "-7"},
      {Variant(true), "True"},
      {Variant(false), "False"},
      {Variant(2.5), "2.5"},
      {Variant(0.1 + 0.2), "0.3"},
      {Variant(1e15), "1E15"},
      {Variant(-0.00001), "-1E-5"},
      {Variant(1.1f), "1.1"},
      {Variant(Currency::FromScaled(15000)), "1.5"},
      {Variant(Currency::FromScaled(20000)), "2"},
      {Variant(Currency::FromScaled(-5)), "-0.0005"},
      {Variant::OfType(varByte, 255), "255"},
      {Variant(std::numeric_limits<unsigned long long>::max()), "18446744073709551615"},
      {Variant::FromDate(EncodeDate(2014, 3, 5)), "03/05/2014"},
      {Variant::FromDate(EncodeDate(2014, 3, 5) + EncodeTime(12, 30, 0, 0)), "03/05/2014 12:30:00"},
      {Variant("text"), "text"},
  };
  for (const auto& r : rows) EXPECT_EQ(VarToStr(r.v), r.text) << VarTypeAsText(r.v.VarType());
}

RTL_TABLE_TEST(VariantTable, ToInteger) {
  struct Row {
    Variant v;
    // Fractions round to the nearest integer and ties go to the even one, for text, doubles and
    // currency alike: 2.5 gives 2, 3.5 gives 4, but 2.5000001 is past the tie and gives 3. True
    // becomes -1, and a leading $ marks hexadecimal, so $10 is 16.
    int value;
  } rows[] = {
      {Variant(), 0},
      {Variant("42"), 42},
      {Variant(" 42"), 42},
      {Variant("$10"), 16},
      {Variant("2.5"), 2},  // banker's rounding
      {Variant("3.5"), 4},
      {Variant(2.5), 2},
      {Variant(-2.5), -2},
      {Variant(2.5000001), 3},
      {Variant(true), -1},
      {Variant(false), 0},
      {Variant("True"), -1},
      {Variant(Currency::FromScaled(25000)), 2},
      {Variant(Currency::FromScaled(35000)), 4},
      {Variant(Currency::FromScaled(-25001)), -3},
      {Variant::OfType(varWord, 65535), 65535},
  };
  for (const auto& r : rows) EXPECT_EQ(r.v.AsInteger(), r.value) << VarToStr(r.v);
}

TEST(Variant, FailedConversionsRaiseWithThePlatformText) {
  ExpectThrowMessage<EVariantError>([] { Variant::Null().AsInteger(); },
                                    "Could not convert variant of type (Null) into type (Integer)");
  // Text that cannot be read raises EConvertError, whereas a type or value that cannot be
  // converted raises EVariantError. Callers that catch just one of them depend on this split.
  ExpectThrowMessage<EConvertError>([] { Variant("abc").AsInteger(); },
                                    "Could not convert variant of type (UnicodeString) into type (Integer)");
  ExpectThrowMessage<EConvertError>([] { Variant("abc").AsDouble(); },
                                    "Could not convert variant of type (UnicodeString) into type (Double)");
  // 3e9 lies above 2147483647, the largest 32-bit integer, and must raise instead of wrapping or
  // being cut off.
  ExpectThrowMessage<EVariantError>([] { Variant(3e9).AsInteger(); },
                                    "Overflow while converting variant of type (Double) into type (Integer)");
  ExpectThrowMessage<EVariantError>([] { Variant(5000000000LL).AsInteger(); },
                                    "Overflow while converting variant of type (Int64) into type (Integer)");
  ExpectThrowMessage<EConvertError>([] { Variant("yes").AsBoolean(); },
                                    "Could not convert variant of type (UnicodeString) into type (Boolean)");
  int o = 0;
  EXPECT_THROW(Obj(o).AsInteger(), EVariantError);
  EXPECT_THROW(Obj(o).AsString(), EVariantError);
  EXPECT_THROW(VarArrayOf({1}).AsString(), EVariantError);
  // NaN has no integer counterpart, and casting it in C++ is undefined behaviour, so the
  // conversion has to detect it beforehand.
  EXPECT_THROW(Variant(std::numeric_limits<double>::quiet_NaN()).AsInt64(), EVariantError);
}

RTL_TABLE_TEST(VariantTable, ToDoubleBooleanCurrencyDate) {
  testsupport::TSettingGuard keep(FormatSettings);
  FormatSettings = TFormatSettings::Invariant();
  EXPECT_EQ(Variant("1.5").AsDouble(), 1.5);
  EXPECT_EQ(Variant(" -2e3 ").AsDouble(), -2000);
  EXPECT_THROW(Variant("1,5").AsDouble(), EConvertError);  // "," is not the decimal separator here
  EXPECT_EQ(Variant(Currency::FromScaled(12345)).AsDouble(), 1.2345);
  // True is -1 as a double too, the same value the integer conversion gives.
  EXPECT_EQ(Variant(true).AsDouble(), -1);

  EXPECT_TRUE(Variant("true").AsBoolean());
  EXPECT_FALSE(Variant("FALSE").AsBoolean());
  EXPECT_FALSE(Variant("0").AsBoolean());
  // Text that is not a boolean word is read as a number, and a nonzero number is true.
  EXPECT_TRUE(Variant("2").AsBoolean());
  EXPECT_FALSE(Variant(0.0).AsBoolean());
  EXPECT_TRUE(Variant(-1).AsBoolean());

  // Text is rounded to four decimals: 1.23456 is 12345.6 ten-thousandths and becomes 12346. The
  // next two rows are ties, 0.5 going to 0 and 1.5 going to 2.
  EXPECT_EQ(Variant("1.23456").AsCurrency().Scaled, 12346);
  EXPECT_EQ(Variant("0.00005").AsCurrency().Scaled, 0);  // half to even
  EXPECT_EQ(Variant("0.00015").AsCurrency().Scaled, 2);
  EXPECT_EQ(Variant(2.5).AsCurrency().Scaled, 25000);
  EXPECT_EQ(Variant(7).AsCurrency().Scaled, 70000);

  EXPECT_EQ(Variant("03/05/2014").AsDateTime(), EncodeDate(2014, 3, 5));
  // The time is a fraction of a day, so six hours add 6/24, which is 0.25.
  EXPECT_EQ(Variant("03/05/2014 06:00:00").AsDateTime(), EncodeDate(2014, 3, 5) + 0.25);
  EXPECT_THROW(Variant("2014-99").AsDateTime(), EConvertError);
}

RTL_TABLE_TEST(VariantTable, MixedComparisons) {
  testsupport::TSettingGuard keep(FormatSettings);
  FormatSettings = TFormatSettings::Invariant();
  struct Row {
    Variant a, b;
    // Exactly one of the three is true in each row. An unassigned operand acts as 0 or as empty
    // text, depending on the other side, while Null sorts below 0 and equals itself. True counts
    // as -1, so it is less than 1. The largest unsigned 64-bit value must stay above 1; read as
    // signed it would be -1.
    bool equal, less, greater;
  } rows[] = {
      {Variant(1), Variant(1.0), true, false, false},
      {Variant(1), Variant("1"), true, false, false},
      {Variant("1.0"), Variant(1), true, false, false},
      {Variant("1.5"), Variant(1), false, false, true},
      {Variant("10"), Variant(9), false, false, true},  // as numbers, not as text
      {Variant("10"), Variant("9"), false, true, false},  // as text
      {Variant("abc"), Variant("ABC"), false, false, true},
      {Variant("abc"), Variant("abd"), false, true, false},
      {Variant::Null(), Variant::Null(), true, false, false},
      {Variant::Null(), Variant(0), false, true, false},
      {Variant(0), Variant::Null(), false, false, true},
      {Variant(), Variant(0), true, false, false},
      {Variant(), Variant(""), true, false, false},
      {Variant(), Variant(), true, false, false},
      {Variant(), Variant(-1), false, false, true},
      {Variant(true), Variant(-1), true, false, false},
      {Variant(true), Variant(1), false, true, false},
      {Variant(true), Variant("True"), true, false, false},
      {Variant(Currency::FromScaled(15000)), Variant(1.5), true, false, false},
      {Variant(std::numeric_limits<unsigned long long>::max()), Variant(1LL), false, false, true},
      {Variant::OfType(varByte, 200), Variant(200), true, false, false},
      {Variant::FromDate(1.5), Variant(1.5), true, false, false},
      {Variant::FromDate(EncodeDate(2014, 3, 5)), Variant("03/05/2014"), true, false, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(VarToStr(r.a) + " vs " + VarToStr(r.b));
    EXPECT_EQ(r.a == r.b, r.equal);
    // The operators are checked one by one, so a row also shows whether they agree with each
    // other.
    EXPECT_EQ(r.a != r.b, !r.equal);
    EXPECT_EQ(r.a < r.b, r.less);
    EXPECT_EQ(r.a > r.b, r.greater);
  }
}

TEST(Variant, UnconvertibleComparisonsRaiseAndSameValueSaysDifferent) {
  int o1 = 0, o2 = 0;
  // The cast to void discards the result, which keeps the compiler from warning about an unused
  // comparison.
  EXPECT_THROW((void)(Variant("abc") == Variant(1)), EConvertError);
  EXPECT_THROW((void)(Obj(o1) == Variant(1)), EVariantError);
  // Objects have identity but no order, so less-than raises even between two of them.
  EXPECT_THROW((void)(Obj(o1) < Obj(o2)), EVariantError);
  EXPECT_THROW((void)(VarArrayOf({1}) < VarArrayOf({2})), EVariantError);

  struct Row {
    Variant a, b;
    // VarSameValue answers false where the operators above raise. It also keeps unassigned apart
    // from 0, which == treats as equal, and it compares arrays element by element.
    bool same;
  } rows[] = {
      {Variant(), Variant(), true},
      {Variant(), Variant::Null(), false},
      {Variant::Null(), Variant::Null(), true},
      {Variant(0), Variant::Null(), false},
      {Variant(), Variant(0), false},
      {Variant(1), Variant("1"), true},
      {Variant(1.5), Variant("1.5"), true},
      {Variant("abc"), Variant(1), false},  // failed conversion: different, no exception
      {Obj(o1), Variant(1), false},
      {Obj(o1), Obj(o1), true},
      {Obj(o1), Obj(o2), false},
      {VarArrayOf({1, "a"}), VarArrayOf({1, "a"}), true},
      {VarArrayOf({1, "a"}), VarArrayOf({1, "b"}), false},
  };
  for (const auto& r : rows) EXPECT_EQ(VarSameValue(r.a, r.b), r.same) << VarTypeAsText(r.a.VarType());
}

TEST(VariantArray, BoundsTypesAndValueCopies) {
  Variant a = VarArrayCreate(1, 3, varInteger);
  EXPECT_EQ(VarType(a), varArray | varInteger);
  EXPECT_TRUE(VarIsArray(a));
  EXPECT_EQ(VarArrayDimCount(a), 1);
  EXPECT_EQ(VarArrayLowBound(a), 1);
  EXPECT_EQ(VarArrayHighBound(a), 3);
  EXPECT_EQ(a[1].VarType(), varInteger);
  // Elements of a new integer array start at 0 and already carry the element type.
  EXPECT_EQ(a[1].AsInteger(), 0);
  a[2] = 5;
  // Copying duplicates the elements, so the write to b[2] below leaves a[2] at 5.
  Variant b = a;
  b[2] = 7;
  EXPECT_EQ(a[2].AsInteger(), 5);
  EXPECT_EQ(b[2].AsInteger(), 7);
  ExpectThrowMessage<EVariantError>([&] { (void)a[0]; }, "Variant or safe array index out of bounds");
  EXPECT_THROW((void)a[4], EVariantError);
  EXPECT_THROW(Variant(1)[0], EVariantError);
  // The second argument picks the dimension, and this array has just one.
  EXPECT_THROW(VarArrayLowBound(a, 2), EVariantError);
  EXPECT_EQ(VarTypeAsText(VarType(VarArrayOf({}))), "Array Variant");

  // A high bound one below the low bound makes an empty array, which is legal; one step lower, at
  // -2, is refused.
  Variant empty = VarArrayCreate(0, -1, varVariant);
  EXPECT_EQ(VarArrayHighBound(empty), -1);
  EXPECT_THROW(VarArrayCreate(0, -2, varVariant), EVariantError);

  Variant s = VarArrayCreate(0, 0, varUString);
  EXPECT_EQ(s[0].VarType(), varUString);
  // Variant elements start unassigned, unlike the typed string element above, which has its type
  // from the start.
  EXPECT_EQ(VarArrayCreate(0, 0, varVariant)[0].VarType(), varEmpty);
}

TEST(VariantArray, AssigningAnElementOfItselfIsSafe) {
  Variant a = VarArrayOf({VarArrayOf({1, 2}), 3});
  // The right side lives inside the array that the assignment replaces. The inner array has to be
  // secured before the old one is released, or it would be read after its storage is gone.
  a = a[0];
  ASSERT_TRUE(a.IsArray());
  EXPECT_EQ(a[1].AsInteger(), 2);
  Variant m = VarArrayOf({VarArrayOf({4, 5})});
  // The same hazard with a move: the source is again a part of the target.
  m = std::move(m[0]);
  EXPECT_EQ(m[0].AsInteger(), 4);
}

TEST(Variant, VarAsTypeChecksRanges) {
  ExpectThrowMessage<EVariantError>([] { VarAsType(Variant(300), varByte); },
                                    "Overflow while converting variant of type (Integer) into type (Byte)");
  // 255 fits an unsigned byte but exceeds 127, the top of the signed one. In the next line -1 must
  // raise too, not wrap to 4294967295.
  EXPECT_THROW(VarAsType(Variant(255), varShortInt), EVariantError);
  EXPECT_THROW(VarAsType(Variant(-1), varLongWord), EVariantError);
  Variant v = VarAsType(Variant("12"), varSmallint);
  EXPECT_EQ(v.VarType(), varSmallint);
  EXPECT_EQ(v.AsInteger(), 12);
  Variant s = VarAsType(Variant(1.5), varUString);
  EXPECT_EQ(s.VarType(), varUString);
  EXPECT_EQ(s.RawStr(), "1.5");
  EXPECT_THROW(VarAsType(Variant::Null(), varInteger), EVariantError);
  // This is 2 to the power 64 minus 1. It does not fit a signed 64-bit integer, and a double would
  // round it, so the text must be read as an unsigned integer.
  EXPECT_EQ(VarAsType(Variant("18446744073709551615"), varUInt64).RawUInt(), 18446744073709551615ull);
  EXPECT_EQ(VarAsType(Variant(true), varInteger).AsInteger(), -1);
  EXPECT_EQ(VarAsType(Variant(2.5), varInteger).AsInteger(), 2);
  EXPECT_EQ(VarAsType(Variant(3), varBoolean).VarType(), varBoolean);
  EXPECT_EQ(VarAsType(Variant(3), varDate).VarType(), varDate);
  EXPECT_TRUE(VarAsType(Variant(3), varEmpty).IsEmpty());
  EXPECT_THROW(Variant::OfType(varByte, 256), EVariantError);
  EXPECT_THROW(Variant::OfType(varDouble, 1), EVariantError);
}

std::string TestEnumName(const TTypeInfo*, Int64 ord) { return ord == 2 ? "Two" : "Other"; }
std::string TestSetText(const TTypeInfo*, const TSetBytes& b) { return b.Contains(3) ? "[Three]" : "[]"; }

TEST(Variant, EnumerationsAndSetsUseTheRegisteredNames) {
  TSetBytes bytes;
  bytes.Include(0);
  bytes.Include(3);
  Variant set = Variant::FromSet(nullptr, bytes);
  Variant e = Variant::FromEnum(nullptr, 2);
  EXPECT_EQ(set.VarType(), varSet);
  // With no hooks installed the text falls back to the ordinals.
  EXPECT_EQ(VarToStr(set), "[0,3]");
  EXPECT_EQ(VarToStr(e), "2");
  EXPECT_TRUE(e.IsOrdinal());
  EXPECT_TRUE(e == Variant(2));
  EXPECT_TRUE(set == Variant::FromSet(nullptr, bytes));
  EXPECT_FALSE(set == Variant::FromSet(nullptr, TSetBytes{}));
  EXPECT_TRUE(set.RawSet().Contains(3));

  SetVariantTypeInfoHooks({&TestEnumName, &TestSetText});
  EXPECT_EQ(VarToStr(e), "Two");
  EXPECT_EQ(VarToStr(set), "[Three]");
  // Comparing an enumeration with text goes through the hook's name and ignores case.
  EXPECT_TRUE(e == Variant("two"));
  // The hooks are process-wide; left in place they would change the texts in tests that run later.
  SetVariantTypeInfoHooks({});
}

struct Counted : IRefCounted {
  // A value other than zero, so reading 9 back through the interface shows that the cast reached
  // the right object.
  int Value = 9;
};

void Handler(TObject*) {}

TEST(Variant, InterfacesAreCountedAndMethodsKeepTheirIdentity) {
  TRef<Counted> c(new Counted);
  {
    Variant copy;
    {
      Variant v(c);
      EXPECT_EQ(v.VarType(), varUnknown);
      EXPECT_EQ(c->RefCount(), 2);
      // The count rises to 3 here and falls back to 2 when v goes out of scope.
      copy = v;
      EXPECT_TRUE(copy == v);
    }
    EXPECT_EQ(c->RefCount(), 2);  // the copy still holds it
    EXPECT_EQ(RefCast<Counted>(copy.RawInterface())->Value, 9);
  }
  EXPECT_EQ(c->RefCount(), 1);
  // A null interface yields a variant that counts as clear.
  EXPECT_TRUE(VarIsClear(Variant(TRef<IRefCounted>())));

  TNotifyEvent ev(&Handler);
  Variant m(ev);
  EXPECT_EQ(m.VarType(), varMethod);
  EXPECT_TRUE(m == Variant(TNotifyEvent(&Handler)));
  EXPECT_TRUE(m.RawMethod().As<void(TObject*)>().Assigned());
  // Asking for a signature other than the stored one gives an unassigned event, not one that would
  // be called with the wrong arguments.
  EXPECT_FALSE(m.RawMethod().As<void()>().Assigned());
  EXPECT_THROW(m.AsString(), EVariantError);
  EXPECT_FALSE(VarSameValue(m, Variant(1)));
}

}  // namespace
