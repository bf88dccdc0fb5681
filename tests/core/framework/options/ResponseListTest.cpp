// Response lists kept in key order: events and setters are found by their key
// and leave the key index with the item.
#include <gtest/gtest.h>

#include <string>

#include "tests/core/framework/OptionTestSupport.h"

using namespace zqtest;

namespace {

struct ResponseListTest : ::testing::Test {
  ~ResponseListTest() override {
    // The list is emptied while the control is still alive, because its setters refer to option
    // objects that were obtained from that control.
    List.Reset();
    Ctrl->Free();
  }
  TZQJSonMember* Member(int AIndex) { return Opts->GetMemberList()->GetItem(AIndex); }
  // Joins the keys of index 0 in index order with single blanks. An empty index gives an empty
  // text, which is how a test sees that no key was left behind.
  std::string Keys() {
    std::string r;
    rtl::TStringList* index = List.GetIndexList(0);
    for (int i = 0; i < index->GetCount(); ++i) r += (r.empty() ? "" : " ") + index->Get(i);
    return r;
  }

  TIWZQResponseList List;
  // Members are initialised in the order they are declared, so Ctrl must stay above Opts and Opts
  // above Nested.
  TTestControl* Ctrl = rtl::Create<TTestControl>(nullptr);
  TTestOptions* Opts = Ctrl->GetOpts();
  TTestNested* Nested = Opts->Nested();
  // Two objects of one type let Ev and OtherEv share the method and differ in the object alone,
  // which must be enough to make their keys differ.
  struct TSource {
    std::string Say(rtl::TObject*, const std::string& AProp) { return AProp + "();"; }
  } Source, Other;
  TIWZQAjaxReponseScriptEvent Ev{&Source, &TSource::Say};
  TIWZQAjaxReponseScriptEvent OtherEv{&Other, &TSource::Say};
};

TEST_F(ResponseListTest, EventsAreKeyedByLowerCaseNameAndMethod) {
  auto* a = static_cast<TIWZQResponseEvent*>(List.AddResponseEvent("Show", Ev));
  List.AddScript("s()");
  // The name is lower-cased for the key, so this call finds the first item and returns it instead
  // of queuing a second one.
  EXPECT_EQ(List.AddResponseEvent("SHOW", Ev), a);
  auto* b = List.AddResponseEvent("Show", OtherEv);
  EXPECT_NE(b, a);
  EXPECT_EQ(List.GetItemByEvent("show", Ev), a);
  EXPECT_EQ(List.GetItemByEvent("Hide", Ev), nullptr);
  EXPECT_EQ(a->GetKey(), "show-" + rtl::MethodIdentityText(Ev.Method()));
  // Scripts have no key; the two events and nothing else are in the index.
  EXPECT_EQ(List.GetIndexList(0)->GetCount(), 2);
  // Items run in the order they were added: the first event, the script, then the event of Other.
  // The first item keeps the spelling "Show", since only the key is in lower case.
  EXPECT_EQ(List.GetScript(), "Show();s();Show();");
  // Re-naming an item re-keys it.
  a->SetPropName("Hide");
  EXPECT_EQ(List.GetItemByEvent("show", Ev), nullptr);
  EXPECT_EQ(List.GetItemByEvent("HIDE", Ev), a);
  EXPECT_EQ(List.GetIndexList(0)->GetCount(), 2);
}

TEST_F(ResponseListTest, OneSetterPerOptionObjectEachMemberOnce) {
  TIWZQResponseMember* m1 = List.AddMember(Opts, Member(toTitle));
  List.AddScript("x()");
  List.AddMember(Nested, Nested->GetMemberList()->GetItem(0));
  // The member is already in the setter of Opts, so its entry comes back. The width below joins
  // that same setter although a script and another setter were queued in between, which leaves
  // three items.
  EXPECT_EQ(List.AddMember(Opts, Member(toTitle)), m1);
  List.AddMember(Opts, Member(toWidth));
  ASSERT_EQ(List.GetCount(), 3);
  TIWZQResponseSetter* setter = List.GetItemByJSonObj(Opts);
  EXPECT_EQ(setter, List.GetItem(0));
  EXPECT_EQ(List.GetItemByJSonObj(Nested), List.GetItem(2));
  EXPECT_EQ(setter->GetKey(0).AsString(), rtl::PointerText(Opts));
  EXPECT_EQ(setter->GetMembers()->GetCount(), 2);
  EXPECT_EQ(setter->GetMembers()->GetItem(1)->GetMember(), Member(toWidth));
  EXPECT_EQ(List.GetItemByJSonObj(nullptr), nullptr);
  // The second argument has to be a member; an option object in its place is refused by the cast.
  EXPECT_THROW(List.AddResponseMember(Opts, Opts), rtl::EInvalidCast);
}

TEST_F(ResponseListTest, ItemsLeaveTheIndexWithTheList) {
  List.AddResponseEvent("a", Ev);
  List.AddMember(Opts, Member(toTitle));
  List.AddResponseEvent("b", Ev);
  // Freeing one item keeps the others findable.
  List.GetItem(1)->Free();
  EXPECT_EQ(List.GetItemByJSonObj(Opts), nullptr);
  EXPECT_EQ(List.GetItemByEvent("a", Ev), List.GetItem(0));
  // With the setter gone, "b" moves from position 2 to 1, and the index still leads to it.
  EXPECT_EQ(List.GetItemByEvent("b", Ev), List.GetItem(1));
  EXPECT_EQ(Keys(), "a-" + rtl::MethodIdentityText(Ev.Method()) + " b-" + rtl::MethodIdentityText(Ev.Method()));
  List.SetProcessed(true);
  List.Reset();
  EXPECT_FALSE(List.GetProcessed());
  EXPECT_EQ(Keys(), "");
  EXPECT_EQ(List.GetItemByEvent("a", Ev), nullptr);
  // The same event queued after a reset is a new item at the end.
  List.AddScript("z()");
  // A key that survived the reset would make this call find an old item, and "a" would not be
  // queued after "z()".
  List.AddResponseEvent("a", Ev);
  EXPECT_EQ(List.GetScript(), "z();a();");
}

TEST_F(ResponseListTest, MemberEntriesAreKeyedByTheirMember) {
  TIWZQResponseMemberList members(nullptr);
  TIWZQResponseMember* e = members.Add(Member(toTitle));
  members.Add(Member(toWidth));
  EXPECT_EQ(members.GetItemByMember(Member(toTitle)), e);
  // Moving an entry to a member the list holds is refused and changes nothing.
  EXPECT_THROW(e->SetMember(Member(toWidth)), rtl::EStringListError);
  EXPECT_EQ(e->GetMember(), Member(toTitle));
  EXPECT_EQ(members.GetItemByMember(Member(toTitle)), e);
  e->SetMember(Member(toColor));
  EXPECT_EQ(members.GetItemByMember(Member(toTitle)), nullptr);
  EXPECT_EQ(members.GetItemByMember(Member(toColor)), e);
  // An entry without a member stays in the list but has no key, so the index holds the width entry
  // alone.
  e->SetMember(nullptr);
  EXPECT_EQ(members.GetItemByMember(Member(toColor)), nullptr);
  EXPECT_EQ(members.GetIndexList(0)->GetCount(), 1);
  EXPECT_TRUE(members.Remove(Member(toWidth)));
  EXPECT_FALSE(members.Remove(Member(toWidth)));
  // Remove took the width entry out of both list and index. What remains is the entry whose member
  // was set to null.
  EXPECT_EQ(members.GetCount(), 1);
  EXPECT_EQ(members.GetIndexList(0)->GetCount(), 0);
}

}  // namespace
