// The option object: only non-default values kept, setters back to the default
// remove the value, stored tests, reset, setter queuing during callbacks.
#include <gtest/gtest.h>

#include <barrier>
#include <cmath>
#include <thread>

#include "core/framework/options/IWZQJQCommonProps.h"
#include "tests/core/framework/OptionTestSupport.h"

using namespace zqtest;
using rtl::Variant;

namespace {

// Checks the value store of an option object: what setters keep, what getters fall back to, and
// what a change sets off in the control. Values that differ from their default are held in a JSON
// object, which Bag() returns as text, so "{}" means that nothing is stored. With InCallback set,
// a change also queues its member for the browser. A new control is made for each test and frees
// its options along with itself.
struct OptionObjectTest : ::testing::Test {
  TTestControl* Ctrl = rtl::Create<TTestControl>(nullptr);
  TTestOptions* Opts = Ctrl->GetOpts();
  ~OptionObjectTest() override { Ctrl->Free(); }
  std::string Bag() { return Opts->GetValues()->AsJSon(false, true, false); }
};

TEST_F(OptionObjectTest, NewObjectStoresNothingAndReadsDefaults) {
  // Checked before the reads: the 300 and the other defaults below come from the member
  // descriptions and not from the store.
  EXPECT_EQ(Bag(), "{}");
  EXPECT_EQ(Opts->GetIntegerValue(toWidth), 300);
  EXPECT_EQ(Opts->GetEnumerValue(toPosition), tpCenter);
  EXPECT_DOUBLE_EQ(Opts->GetDoubleValue(toOpacity), 1.0);
  EXPECT_EQ(Opts->GetVariantValue(toAny).AsInteger(), 1);
  EXPECT_EQ(Opts->GetJSon()->AsJSon(), "{}");
}

// Every scalar kind: set to another value (stored), back to the default
// (removed again); the stored function follows.
TEST_F(OptionObjectTest, SetterBackToDefaultRemovesTheValue) {
  struct Case {
    const char* prop;
    Variant value;
    Variant def;
    const char* stored;
  };
  // Width shows the pattern: 400 is stored as {width:400}, and 300, its default, empties the store
  // again. Enum values are stored by their JSON text, so tpRight becomes "right". Days are written
  // in the order of the set, not of the input: tdWed,tdMon gives mon before wed.
  const Case cases[] = {
      {"Title", Variant("Hi"), Variant(""), R"({title:"Hi"})"},
      {"Data", Variant("{\"a\":1}"), Variant(""), R"({data:{a:1}})"},
      {"Disabled", Variant(true), Variant(false), R"({disabled:true})"},
      {"Width", Variant(400), Variant(300), R"({width:400})"},
      {"Color", Variant("#FF0000"), Variant(""), R"({color:"#FF0000"})"},
      {"Position", Variant("tpRight"), Variant("tpCenter"), R"({position:"right"})"},
      {"Opacity", Variant(0.5), Variant(1.0), R"({opacity:0.5})"},
      {"Price", Variant(rtl::Currency::FromInt(2)), Variant(rtl::Currency()), R"({price:2.})"},
      {"Any", Variant("x"), Variant(1), R"({any:"x"})"},
      {"Days", Variant("tdWed,tdMon"), Variant(""), R"({days:["mon","wed"]})"},
  };
  // The cases share one object, so each has to end with an empty store or the next comparison
  // would contain its leftovers.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prop);
    const rtl::TPropInfo& p = rtl::FindPropInfo(Opts, c.prop);
    rtl::SetPropValue(Opts, p, c.value);
    EXPECT_EQ(Bag(), c.stored);
    EXPECT_TRUE(rtl::IsStoredProp(Opts, p));
    rtl::SetPropValue(Opts, p, c.def);
    EXPECT_EQ(Bag(), "{}");
    EXPECT_FALSE(rtl::IsStoredProp(Opts, p));
  }
}

TEST_F(OptionObjectTest, EnumTextSharedByLowerOrdinalReadsBackAsLower) {
  // Stored although its text equals the default's, because the comparison is between ordinals. The
  // store holds the text alone, so reading it back cannot tell tpMiddle from tpCenter.
  Opts->SetEnumerValue(toPosition, tpMiddle);
  EXPECT_EQ(Bag(), R"({position:"center"})");
  EXPECT_EQ(Opts->GetEnumerValue(toPosition), tpCenter);
}

TEST_F(OptionObjectTest, UnknownStoredTextsFallBack) {
  // Written straight into the store, past the setter, to plant a text that matches no enum value.
  Opts->GetValues()->AsObject()->PutS("position", "nowhere");
  EXPECT_EQ(Opts->GetEnumerValue(toPosition), tpCenter);
  Opts->GetValues()->AsObject()->PutO("days", SO(R"(["tue","sun"])"));
  rtl::Byte set = 0;
  Opts->GetEnumSetValue(toDays, &set);
  // "tue" is the second day and sets bit 1, giving 2; the unknown "sun" adds nothing and raises
  // nothing.
  EXPECT_EQ(set, 2);
}

TEST_F(OptionObjectTest, NaNAlwaysCountsAsChanged) {
  // NaN compares unequal to everything, itself included, so a comparison with the default 1.0 can
  // never remove it.
  Opts->SetDoubleValue(toOpacity, std::nan(""));
  EXPECT_TRUE(Opts->IsDoubleStored(toOpacity));
  EXPECT_TRUE(std::isnan(Opts->GetDoubleValue(toOpacity)));
}

TEST_F(OptionObjectTest, VariantOfAnotherTypeIsStoredAsText) {
  // The default is the number 1. The text "1" is of another type, so it counts as a change and
  // keeps its quotes.
  Opts->SetVariantValue(toAny, Variant("1"));
  EXPECT_EQ(Bag(), R"({any:"1"})");
}

TEST_F(OptionObjectTest, InvalidJSonTextIsRefusedAndLosesNothing) {
  Opts->SetJSonValue(toData, "[1,2]");
  // The text must be parsed before the old value is given up; that is why [1,2] survives the
  // failure.
  EXPECT_THROW(Opts->SetJSonValue(toData, "{oops"), EIWZQJQuery);
  EXPECT_EQ(Opts->GetJSonValue(toData), "[1,2]");
}

TEST_F(OptionObjectTest, MemberChecksRaiseTheirMessages) {
  try {
    // Getters report a bad position or a wrong kind as EIWZQJQuery, with the class and member in
    // the text.
    Opts->GetIntegerValue(99);
    FAIL();
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Internal error: json member index \"99\" not defined!");
  }
  try {
    Opts->GetIntegerValue(toTitle);
    FAIL();
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Invalid member in class TTestOptions.title");
  }
  // Setters fail on the same two mistakes with the list's and the cast's own exceptions, so a
  // caller catching EIWZQJQuery alone would miss them.
  EXPECT_THROW(Opts->SetIntegerValue(99, 1), rtl::EListError);
  EXPECT_THROW(Opts->SetIntegerValue(toTitle, 1), rtl::EInvalidCast);
  EXPECT_THROW(Opts->FreeJSonObj(std::string("nope")), EIWZQJQuery);
}

TEST_F(OptionObjectTest, ResetPutsEveryPropertyBack) {
  Opts->SetStringValue(toTitle, "T");
  Opts->SetIntegerValue(toWidth, 1);
  Opts->SetEnumerValue(toPosition, tpLeft);
  // Bits 0, 1 and 2: all three days.
  rtl::Byte all = 7;
  Opts->SetEnumSetValue(toDays, &all);
  Opts->Nested()->SetIntegerValue(0, 5);
  Opts->List()->Add();
  Opts->ResetProps();
  EXPECT_EQ(Bag(), "{}");
  // The nested object has a store of its own, which the outer text would not reveal, so it is
  // checked separately. The list loses its items.
  EXPECT_EQ(Opts->Nested()->GetValues()->AsJSon(), "{}");
  EXPECT_EQ(Opts->List()->GetCount(), 0);
}

TEST_F(OptionObjectTest, AssignCopiesValuesNestedObjectsAndHandlers) {
  TTestOptions* other = static_cast<TTestOptions*>(TIWZQJSon::CreateSingle(TTestOptions::StaticClass(), Ctrl, "Other"));
  // Taken before Assign, to show that values are copied into the nested object already there and
  // that pointers to it stay valid.
  TTestNested* ownNested = other->Nested();
  Opts->SetStringValue(toTitle, "copied");
  Opts->Nested()->SetStringValue(1, "right");
  int calls = 0;
  Opts->OnClick()->SetOnEvent(TIWZQEvent([&](rtl::TObject*, rtl::TStrings*) { ++calls; }));
  other->Assign(Opts);
  EXPECT_EQ(other->GetStringValue(toTitle), "copied");
  EXPECT_EQ(other->Nested(), ownNested);
  EXPECT_EQ(ownNested->GetStringValue(1), "right");
  // Calling the copy's event raises the counter in the handler set on the source, so the handler
  // itself was carried over.
  other->OnClick()->CallEventOnServer(nullptr, nullptr);
  EXPECT_EQ(calls, 1);
  other->Free();
}

TEST_F(OptionObjectTest, PropIndexLookupsAreCaseSensitive) {
  EXPECT_EQ(Opts->GetPropIndexByName("Width"), toWidth);
  // The lookup takes the published name, with its case, and not the JSON name "width"; a miss is
  // -1 and not an exception.
  EXPECT_EQ(Opts->GetPropIndexByName("width"), -1);
  EXPECT_EQ(Opts->GetPropNameByIndex(toNested), "Nested");
}

TEST_F(OptionObjectTest, ItemReportsListNamesAndPosition) {
  Opts->List()->Add();
  TIWZQJSon* item = Opts->List()->Add();
  EXPECT_EQ(item->GetItemIndex(), 1);
  // An item has no HTML name of its own and reports the control's. An object outside a list has no
  // position, hence the -1 below.
  EXPECT_EQ(item->GetHTMLName(), "BTN1");
  EXPECT_EQ(Opts->GetItemIndex(), -1);
  EXPECT_EQ(item->GetZQJSContainer(), static_cast<IIWZQJSContainer*>(Ctrl));
}

// During a callback a change queues its member once in the handler's setter;
// the setter script comes from the same member descriptions as the literal.
TEST_F(OptionObjectTest, ChangesDuringACallbackQueueOneSetter) {
  // Nested is fetched before the callback starts, so that its creation plays no part in what is
  // queued.
  Opts->Nested();
  Ctrl->InCallback = true;
  Opts->SetIntegerValue(toWidth, 400);
  Opts->SetIntegerValue(toWidth, 410);
  Opts->SetStringValue(toTitle, "x");
  Opts->SetStringValue(toServerOnly, "never sent");
  Opts->Nested()->SetIntegerValue(0, 3);
  ASSERT_EQ(Ctrl->AjaxList.GetCount(), 1);
  auto* setter = Ctrl->AjaxList.GetItemByJSonObj(Opts);
  ASSERT_NE(setter, nullptr);
  // Width, title and nested: the second width change joins the first, the server-only member is
  // passed over, and a change inside Nested counts as one of its parent's members.
  EXPECT_EQ(setter->GetMembers()->GetCount(), 3);
  EXPECT_EQ(Ctrl->AjaxList.GetScript(), R"($("#BTN1").widget("option", {width:410,title:"x",nested:{minLength:3}});)");
  // GetScript empties the setter as it writes, so a second call would not send the same changes
  // again.
  EXPECT_EQ(setter->GetMembers()->GetCount(), 0);
}

TEST_F(OptionObjectTest, SameValueDuringACallbackStillQueues) {
  Ctrl->InCallback = true;
  // 300 is already the value, and the default, so nothing is stored; the member is queued all the
  // same.
  Opts->SetIntegerValue(toWidth, 300);
  EXPECT_EQ(Bag(), "{}");
  EXPECT_EQ(Ctrl->AjaxList.GetCount(), 1);
}

TEST_F(OptionObjectTest, NothingQueuedWhileDisabledLoadingOrDesigning) {
  // InCallback stays on throughout, and the three blocking states are tried one at a time, so each
  // has to hold back the change by itself.
  Ctrl->InCallback = true;
  Ctrl->DisableAjaxResponse();
  Opts->SetIntegerValue(toWidth, 1);
  Ctrl->EnableAjaxResponse();
  Ctrl->SetStateFlag(rtl::csLoading, true);
  Opts->SetIntegerValue(toWidth, 2);
  Ctrl->SetStateFlag(rtl::csLoading, false);
  Ctrl->SetDesigning(true);
  Opts->SetIntegerValue(toWidth, 3);
  Ctrl->SetDesigning(false);
  EXPECT_EQ(Ctrl->AjaxList.GetCount(), 0);
  // The counter-check: with the three states lifted the same kind of change is queued, so the zero
  // above was their doing.
  Opts->SetIntegerValue(toWidth, 4);
  EXPECT_EQ(Ctrl->AjaxList.GetCount(), 1);
}

TEST_F(OptionObjectTest, PropertySetInSubclassConstructorQueuesNothing) {
  Ctrl->InCallback = true;
  TIWZQJSon* sub = TIWZQJSon::CreateSingle(TTestSubOptions::StaticClass(), Ctrl, "Sub");
  // The value 500 is set while the object is being constructed, with a callback running.
  EXPECT_EQ(sub->GetIntegerValue(toWidth), 500);
  EXPECT_EQ(Ctrl->AjaxList.GetCount(), 0);
  // Queuing is switched off by a counter during construction, and it must be back at zero or later
  // changes would be lost.
  EXPECT_EQ(Ctrl->GetDisableAjaxResponseCount(), 0);
  EXPECT_EQ(sub->GetClassData()->GetJSonClass(), TTestSubOptions::StaticClass());
  sub->Free();
}

TEST_F(OptionObjectTest, ChangesRefreshTheDesignView) {
  int before = Ctrl->DesignRefreshes;
  Opts->SetIntegerValue(toWidth, 1);
  // Repeating the value is no change, so the count goes up by one and not two.
  Opts->SetIntegerValue(toWidth, 1);
  EXPECT_EQ(Ctrl->DesignRefreshes, before + 1);
}

}  // namespace
