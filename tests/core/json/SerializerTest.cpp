// The field-table serializer: records, classes, back references, handlers.
#include <gtest/gtest.h>

#include "core/json/IWZQJSSuperObjectRtti.h"
#include "platform/rtl/Variants.h"

namespace {

// The ordinals run 0 to 2. The first and last names are passed to TSuperRttiEnum below as the
// bounds, so a colour added after clBlue needs that upper bound moved too.
enum TColor { clRed, clGreen, clBlue };

// Holds one field of each kind that the record tests convert: text, numbers, date, GUID,
// enumeration, dynamic list, fixed array and currency. FSize exists for the default value and
// FCount for the renamed member.
struct TItem {
  std::string FName;
  int FCount = 0;
  double FWhen = 0;  // a TDateTime
  zq::TGUID FId;
  TColor FColor = clRed;
  int FSize = 0;
  std::vector<int> FList;
  std::array<int, 2> FPair{};
  zq::Currency FPrice;
};

struct TNode {
  // Counts constructor runs over the whole process, so a test that reads it has to reset it first.
  static int Constructed;
  TNode() { ++Constructed; }
  std::string FName;
  // A plain pointer without a destructor to free it: deleting a node leaves its successor alive,
  // and whoever receives a chain has to delete each node.
  TNode* FNext = nullptr;
  bool FFlag = false;
};
int TNode::Constructed = 0;

struct TNamed {
  std::string FTitle;
};
struct TDerived : TNamed {
  int FLevel = 0;
};

}  // namespace

// The specialization stands outside the unnamed namespace because it has to be declared in a
// namespace that encloses zq::TSuperRtti. It also has to come before the first use that would
// instantiate the template for TColor.
template <>
struct zq::TSuperRtti<TColor> : zq::TSuperRttiEnum<TColor, clRed, clBlue> {};

template <>
struct zq::TSuperRtti<TItem> {
  // The table is built on the first call and kept in a static local, so each call returns the same
  // address and the pointer stays valid while tests run.
  static const TSuperRttiType* Type() {
    // FWhen names its type explicitly, since as a plain double it would carry no sign of being a
    // date. SOName replaces the member name in the JSON, and SODefault supplies the value for a
    // member that is absent on reading.
    static const TSuperRttiType t = TSuperRttiBuilder<TItem>::Record("TItem")
                                        .Field("FName", &TItem::FName)
                                        .Field("FCount", &TItem::FCount, {SOName("count")})
                                        .Field("FWhen", &TItem::FWhen, &SuperDateTimeType)
                                        .Field("FId", &TItem::FId)
                                        .Field("FColor", &TItem::FColor)
                                        .Field("FSize", &TItem::FSize, {SODefault("5")})
                                        .Field("FList", &TItem::FList)
                                        .Field("FPair", &TItem::FPair)
                                        .Field("FPrice", &TItem::FPrice)
                                        .Make();
    return &t;
  }
};

template <>
struct zq::TSuperRtti<TNode> {
  static const TSuperRttiType* Type() {
    static const TSuperRttiType t = TSuperRttiBuilder<TNode>::Class("TNode", "Nodes")
                                        .Field("FName", &TNode::FName)
                                        .Field("FNext", &TNode::FNext)
                                        .Field("FFlag", &TNode::FFlag)
                                        .Make();
    return &t;
  }
};

template <>
struct zq::TSuperRtti<TNamed> {
  static const TSuperRttiType* Type() {
    static const TSuperRttiType t = TSuperRttiBuilder<TNamed>::Class("TNamed").Field("FTitle", &TNamed::FTitle).Make();
    return &t;
  }
};
// Inherits adds the fields of TNamed, so only FLevel is listed here. Listing FTitle again would
// describe the same field twice.
template <>
struct zq::TSuperRtti<TDerived> {
  static const TSuperRttiType* Type() {
    static const TSuperRttiType t =
        TSuperRttiBuilder<TDerived>::Class("TDerived").Inherits<TNamed>().Field("FLevel", &TDerived::FLevel).Make();
    return &t;
  }
};

namespace zq {
namespace {

TEST(JsonSerializer, RecordFieldsAndNames) {
  TSuperRttiContext ctx;
  TItem item;
  item.FName = "box";
  item.FCount = 3;
  item.FColor = clBlue;
  item.FList = {1, 2};
  item.FPair = {7, 8};
  // Currency is scaled by 10000, so 12500 is written as 1.25 and has to come back as exactly
  // 12500.
  item.FPrice = Currency::FromScaled(12500);
  ISuperObject j = ctx.ToJson(item, ISuperObject(new TSuperObject(stObject)));
  EXPECT_EQ("box", j->GetS("FName"));
  EXPECT_EQ(3, j->GetI("count"));
  // The renamed field is found under "count" alone; its C++ name gets no member of its own.
  EXPECT_FALSE(j->AsObject()->GetO("FCount"));
  EXPECT_EQ(2, j->GetI("FColor"));  // an enumeration is its ordinal
  EXPECT_EQ("[1,2]", j->GetO("FList")->AsJSon());
  EXPECT_EQ("[7,8]", j->GetO("FPair")->AsJSon());
  EXPECT_EQ("1.25", j->GetO("FPrice")->AsJSon());

  TItem back;
  ASSERT_TRUE(ctx.FromJson(j, back));
  EXPECT_EQ("box", back.FName);
  EXPECT_EQ(3, back.FCount);
  EXPECT_EQ(clBlue, back.FColor);
  EXPECT_EQ(item.FList, back.FList);
  EXPECT_EQ(item.FPair, back.FPair);
  EXPECT_EQ(12500, back.FPrice.Scaled);
}

TEST(JsonSerializer, DateTimeIsJavaTime) {
  TSuperRttiContext ctx;
  TItem item;
  // 25569 is the number of days from 1899-12-30 to 1970-01-01, and the half is noon. The expected
  // integer is computed with LocalToJavaDateTime instead of being written out, so the test holds
  // in any time zone.
  item.FWhen = 25569.5;  // 1970-01-01 12:00 local
  ISuperObject j = ctx.ToJson(item, ISuperObject(new TSuperObject(stObject)));
  ASSERT_EQ(stInt, j->GetO("FWhen")->GetDataType());
  EXPECT_EQ(LocalToJavaDateTime(25569.5), j->GetI("FWhen"));
  TItem back;
  ASSERT_TRUE(ctx.FromJson(j, back));
  EXPECT_DOUBLE_EQ(25569.5, back.FWhen);
}

TEST(JsonSerializer, GuidText) {
  TSuperRttiContext ctx;
  TItem item;
  item.FId = TGUID{0x4B86A9E3, 0xE094, 0x4E5A, {0x95, 0x4A, 0x69, 0x04, 0x8B, 0x7B, 0x63, 0x27}};
  ISuperObject j = ctx.ToJson(item, ISuperObject(new TSuperObject(stObject)));
  // The text is lower case without braces, and the first two of the eight trailing bytes, 95 and
  // 4A, form a group of their own.
  EXPECT_EQ("4b86a9e3-e094-4e5a-954a-69048b7b6327", j->GetS("FId"));
  TItem back;
  ASSERT_TRUE(ctx.FromJson(j, back));
  EXPECT_EQ(item.FId, back.FId);
  TGUID g;
  // The reader takes just the form that is written: braces are refused, and so is the final "z",
  // which is no hexadecimal digit.
  EXPECT_FALSE(JsonTextToGuid("{4b86a9e3-e094-4e5a-954a-69048b7b6327}", g));
  EXPECT_FALSE(JsonTextToGuid("4b86a9e3-e094-4e5a-954a-69048b7b632z", g));
}

TEST(JsonSerializer, EnumerationOutOfRangeFails) {
  TSuperRttiContext ctx;
  TColor c = clRed;
  EXPECT_TRUE(ctx.FromJson(SO("1"), c));
  EXPECT_EQ(clGreen, c);
  // 3 is one past clBlue and -1 one below clRed, so both ends of the range are tested. Names are
  // not accepted, which is why 'blue' fails while '2' passes.
  EXPECT_FALSE(ctx.FromJson(SO("3"), c));
  EXPECT_FALSE(ctx.FromJson(SO("-1"), c));
  EXPECT_TRUE(ctx.FromJson(SO("'2'"), c));  // a number in a text is read as the number
  EXPECT_EQ(clBlue, c);
  EXPECT_FALSE(ctx.FromJson(SO("'blue'"), c));
}

TEST(JsonSerializer, MissingMemberTakesDefault) {
  TSuperRttiContext ctx;
  TItem back;
  // FSize is absent and takes its default of 5. FId is absent too and has no default, yet the read
  // succeeds, so a missing GUID is tolerated where a missing integer is not. The null given for
  // FList is accepted as well.
  ASSERT_TRUE(ctx.FromJson(SO(R"({"FName":"x","count":1,"FWhen":0,"FColor":0,"FList":null,"FPair":[0,0],"FPrice":0})"),
                           back));
  EXPECT_EQ(5, back.FSize);
  // Without a default a missing integer member fails the whole record.
  EXPECT_FALSE(ctx.FromJson(SO(R"({"FName":"x"})"), back));
}

TEST(JsonSerializer, SelfReferenceSharesOneValue) {
  TNode n;
  n.FName = "loop";
  n.FNext = &n;
  ISuperObject j = TSuperObjectHelper::ToJson(&n);
  ASSERT_TRUE(j);
  // The pointers are compared, not the texts: the second visit to `n` has to yield the value
  // already made for it. Converting it afresh would recurse without end.
  EXPECT_EQ(j.get(), j->GetO("FNext").get());
  // Writing leaves the member that is being written out.
  EXPECT_EQ(R"({"FName":"loop","FFlag":false})", j->AsJSon());
  j->Clear(true);  // breaks the cycle so that the values are freed
}

TEST(JsonSerializer, ObjectsThroughTheHelper) {
  // Reset because the counter is static and other tests construct nodes as well.
  TNode::Constructed = 0;
  TNode* n = TSuperObjectHelper::FromJson<TNode>(std::string_view(R"({"FName":"a","FFlag":"true","FNext":{"FName":"b","FFlag":false}})"));
  ASSERT_NE(nullptr, n);
  EXPECT_EQ(2, TNode::Constructed);  // the class's own constructor runs
  EXPECT_EQ("a", n->FName);
  EXPECT_TRUE(n->FFlag);
  ASSERT_NE(nullptr, n->FNext);
  EXPECT_EQ("b", n->FNext->FName);
  // The successor goes first, since it can be reached only through `n` and TNode does not delete
  // it.
  delete n->FNext;
  delete n;
  // The helper reports failure by throwing, where FromJson of the context returns false. An array
  // cannot fill a class.
  EXPECT_THROW(TSuperObjectHelper::FromJson<TNode>(SO("[1]")), rtl::Exception);
  // A failing member frees what was made for it (LeakSanitizer checks).
  EXPECT_THROW(TSuperObjectHelper::FromJson<TNode>(SO(R"({"FName":"a","FFlag":[]})")), rtl::Exception);
}

TEST(JsonSerializer, InheritedFieldsFollowOwn) {
  TDerived d;
  d.FTitle = "t";
  d.FLevel = 2;
  ISuperObject j = TSuperObjectHelper::ToJson(&d);
  // The inherited field sits beside FLevel in one flat object, not in a nested one for the base
  // class.
  EXPECT_EQ("t", j->GetS("FTitle"));
  EXPECT_EQ(2, j->GetI("FLevel"));
  TDerived* back = TSuperObjectHelper::FromJson<TDerived>(j);
  EXPECT_EQ("t", back->FTitle);
  EXPECT_EQ(2, back->FLevel);
  delete back;
}

TEST(JsonSerializer, ScalarsAndInterfaces) {
  TSuperRttiContext ctx;
  std::string s;
  // A missing value reads as an empty text, but an object is refused instead of being turned into
  // its JSON text.
  EXPECT_TRUE(ctx.FromJson(ISuperObject(), s));
  EXPECT_EQ("", s);
  EXPECT_FALSE(ctx.FromJson(SO("{}"), s));
  char32_t wc = 0;
  // The three bytes are the UTF-8 form of one character, U+20AC. It fits a char32_t but not a
  // char, and two characters fit neither way into one char.
  EXPECT_TRUE(ctx.FromJson(SO("'\xE2\x82\xAC'"), wc));
  EXPECT_EQ(U'\u20AC', wc);
  char c = 0;
  EXPECT_FALSE(ctx.FromJson(SO("'\xE2\x82\xAC'"), c));
  EXPECT_FALSE(ctx.FromJson(SO("'ab'"), c));
  ISuperObject i;
  EXPECT_TRUE(ctx.FromJson(ISuperObject(), i));
  // An interface target receives a value of kind stNull for a missing source, so the pointer can
  // be used without a test.
  EXPECT_EQ(stNull, i->GetDataType());
  std::vector<int> one;
  EXPECT_TRUE(ctx.FromJson(SO("4"), one));  // a single value becomes a list of one
  EXPECT_EQ(std::vector<int>{4}, one);
  std::array<int, 2> pair{};
  // A fixed array needs the exact length; three elements for two places fail instead of being cut
  // off.
  EXPECT_FALSE(ctx.FromJson(SO("[1,2,3]"), pair));
  Int64 big = 0;
  // 9000000000 exceeds 32 bits, so this fails if the text takes a detour through an int.
  EXPECT_TRUE(ctx.FromJson(SO("'9000000000'"), big));
  EXPECT_EQ(9000000000LL, big);
  rtl::Variant v;
  EXPECT_TRUE(ctx.FromJson(SO("'x'"), v));
  EXPECT_EQ("x", v.AsString());
  EXPECT_EQ(R"("x")", ctx.ToJson(v, ISuperObject(new TSuperObject(stObject)))->AsJSon());
}

TEST(JsonConstruction, SOFromVariant) {
  EXPECT_FALSE(SO(rtl::Variant()));
  EXPECT_FALSE(SO(rtl::Variant::Null()));
  EXPECT_EQ("7", SO(rtl::Variant(7))->AsJSon());
  EXPECT_EQ("2.5", SO(rtl::Variant(2.5))->AsJSon());
  EXPECT_EQ(stInt, SO(rtl::Variant::FromDate(45306.5))->GetDataType());
  EXPECT_EQ(LocalToJavaDateTime(45306.5), SO(rtl::Variant::FromDate(45306.5))->AsInteger());
  EXPECT_EQ(R"("s")", SO(rtl::Variant("s"))->AsJSon());
  ISuperObject json = SO("{a:1}");
  // A variant that holds a JSON value gives back that same value, shared and not cloned.
  EXPECT_EQ(json.get(), SO(rtl::Variant(json)).get());
  try {
    SO(rtl::VarArrayOf({rtl::Variant(1)}));
    // FAIL returns from the test body at once, so the checks below run only when the exception was
    // thrown.
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ("Unsuported variant data type: 8204", e.Message());
  }
  EXPECT_EQ(R"([1,"x"])", SAV({rtl::Variant(1), rtl::Variant("x")})->AsJSon());
  // SOV reads its list as alternating names and values, whereas SAV turns each item into an
  // element.
  EXPECT_EQ(R"({"k":true})", SOV({rtl::Variant("k"), rtl::Variant(true)})->AsJSon());
  rtl::Variant inVar(3);
  EXPECT_EQ("[3]", SA({inVar})->AsJSon());
}

}  // namespace
}  // namespace zq
