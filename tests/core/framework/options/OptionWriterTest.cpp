// The option literal, option lists, HTML5 data attributes and response lists.
#include <gtest/gtest.h>

#include "core/framework/common/IWZQJQOptionsSupport.h"
#include "platform/web/IWHTMLTag.h"
#include "tests/core/framework/OptionTestSupport.h"

using namespace zqtest;
using rtl::Variant;

namespace {

/// A dialog's options: the member order of the literal is the hash order.
class TDialogOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TDialogOptions, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  // The order of these calls gives each member its index: autoOpen is 0, modal 1, title 2, width
  // 3. The Publish calls below and the tests' Set...Value(n, ...) use the same numbers, so a
  // member inserted in the middle means renumbering both.
  void AddMembers() override {
    AddBooleanMember("autoOpen", true);
    AddBooleanMember("modal", false);
    AddStringMember("title", "");
    AddIntegerMember("width", 300);
  }
};
RTL_DEFINE_CLASS(TDialogOptions, "OptionWriterTest") {
  PublishBoolean(c, "AutoOpen", 0);
  PublishBoolean(c, "Modal", 1);
  PublishString(c, "Title", 2);
  PublishInteger(c, "Width", 3);
}

/// A size written as [width, height].
class TSizeOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TSizeOptions, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  // Makes the writer drop the member names and keep every value in its place, defaults included,
  // because a reader of [width, height] can only go by position.
  bool IsArray() const override { return true; }
  void AddMembers() override {
    AddIntegerMember("width", 10);
    AddIntegerMember("height", 20);
  }
};
RTL_DEFINE_CLASS(TSizeOptions, "OptionWriterTest") {
  PublishInteger(c, "Width", 0);
  PublishInteger(c, "Height", 1);
}

/// A published property without member is written under its lower-case
/// name, unless the class marks it as the server's own.
class TLinkedOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TLinkedOptions, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  // Only "title" is a member. Target lives in FTarget outside the member list, so the writer can
  // reach it solely through the property published below.
  void AddMembers() override { AddStringMember("title", ""); }
  std::string GetTarget() const { return FTarget; }
  void SetTarget(const std::string& AValue) { FTarget = AValue; }

 private:
  std::string FTarget;
};
RTL_DEFINE_CLASS(TLinkedOptions, "OptionWriterTest") {
  PublishString(c, "Title", 0);
  c.Prop("Target", &TLinkedOptions::GetTarget, &TLinkedOptions::SetTarget);
}
class TServerLinkedOptions : public TLinkedOptions {
  RTL_DECLARE_CLASS(TServerLinkedOptions, TLinkedOptions)
 public:
  using TLinkedOptions::TLinkedOptions;
};
RTL_DEFINE_CLASS(TServerLinkedOptions, "OptionWriterTest") {
  // Publishes the inherited property again, with the same accessors, so that the attribute applies
  // to this class while the base class keeps writing Target.
  c.Prop("Target", &TServerLinkedOptions::GetTarget, &TServerLinkedOptions::SetTarget).Attribute(zqpaServerOnly);
}

// "Caption" is another name of the member "title".
class TAliasedOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TAliasedOptions, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override { AddStringMember("title", ""); }
};
RTL_DEFINE_CLASS(TAliasedOptions, "OptionWriterTest") {
  PublishString(c, "Title", 0);
  // Both accessors go to member 0, so Caption has no storage of its own. Without the alias mark it
  // would look like a property without member, the kind that is written under its own lower-case
  // name.
  c.Prop("Caption", [](TAliasedOptions* o) { return o->GetStringValue(0); },
         [](TAliasedOptions* o, const std::string& v) { o->SetStringValue(0, v); })
      .Attribute(zqpaAlias);
}

// Ctrl must stay declared before Opts, since members are initialised in declaration order and Opts
// is fetched from Ctrl. Ctrl has no owner, so the destructor frees it; Opts comes from the control
// and is not freed here.
struct OptionWriterTest : ::testing::Test {
  TTestControl* Ctrl = rtl::Create<TTestControl>(nullptr);
  TTestOptions* Opts = Ctrl->GetOpts();
  ~OptionWriterTest() override { Ctrl->Free(); }
  // A null object becomes "nil", which lets a test tell "nothing to write" apart from an empty
  // object or array.
  static std::string Text(const ISuperObject& o) { return o ? o->AsJSon(false, true, false) : "nil"; }
};

TEST_F(OptionWriterTest, LiteralIsWrittenInHashOrder) {
  TIWZQJSon* d = TIWZQJSon::CreateSingle(TDialogOptions::StaticClass(), Ctrl, "D");
  // All four values differ from the defaults given in AddMembers, so none is left out and the
  // expected text shows the complete order: modal, width, title, autoOpen, not the order in which
  // they were added.
  d->SetBooleanValue(0, false);
  d->SetBooleanValue(1, true);
  d->SetStringValue(2, "Hi");
  d->SetIntegerValue(3, 400);
  EXPECT_EQ(Text(d->GetJSon()), R"({modal:true,width:400,title:"Hi",autoOpen:false})");
  d->Free();
}

TEST_F(OptionWriterTest, LiteralHoldsOnlyWhatIsStored) {
  // This value is not a default, so its absence from the literal below is due to the member being
  // server-only.
  Opts->SetStringValue(toServerOnly, "kept on the server");
  Opts->Nested();  // exists, but holds only defaults
  Opts->OnClick()->SetScript("function(){a();}");
  Opts->GetSimpleArrayValue(toTags)->Add("x");
  Opts->GetDynObjListValue(toExtra)->AddPair("k", Variant(true));
  EXPECT_EQ(Text(Opts->GetJSon()), R"({extra:{k:true},tags:["x"],click:function(){a();}})");
  // At design time the event script is left out, while the list and the array are still written.
  Ctrl->SetDesigning(true);
  EXPECT_EQ(Text(Opts->GetJSon()), R"({extra:{k:true},tags:["x"]})");
  Ctrl->SetDesigning(false);
}

TEST_F(OptionWriterTest, ServerOnlyPropertiesStayOutOfTheLiteral) {
  // Builds an object of the given class with a title and a target and returns its literal; `all`
  // is passed as the first argument of GetJSonEx. The cast holds for both classes used here
  // because TServerLinkedOptions derives from TLinkedOptions.
  auto literal = [&](const rtl::TClassInfo* cls, bool all) {
    auto* o = static_cast<TLinkedOptions*>(TIWZQJSon::CreateSingle(cls, Ctrl, "L"));
    o->SetStringValue(0, "T");
    o->SetTarget("B2");
    std::string text = Text(o->GetJSonEx(all, false, nullptr, false));
    o->Free();
    return text;
  };
  EXPECT_EQ(literal(TLinkedOptions::StaticClass(), false), R"({target:"B2",title:"T"})");
  EXPECT_EQ(literal(TServerLinkedOptions::StaticClass(), false), R"({title:"T"})");
  // Asking for everything does not bring the server-only property back.
  EXPECT_EQ(literal(TServerLinkedOptions::StaticClass(), true), R"({title:"T"})");
}

TEST_F(OptionWriterTest, AnAliasIsWrittenOnlyUnderTheMembersName) {
  auto* o = static_cast<TAliasedOptions*>(TIWZQJSon::CreateSingle(TAliasedOptions::StaticClass(), Ctrl, "A"));
  // Setting the alias by its property name stores the text in the member, which the next line
  // reads back by index.
  rtl::SetPropValue(o, "Caption", rtl::Variant(std::string("Hi")));
  EXPECT_EQ(o->GetStringValue(0), "Hi");
  EXPECT_EQ(Text(o->GetJSon()), R"({title:"Hi"})");
  // With the first two arguments true the writer is at its most generous, and Caption still does
  // not appear a second time.
  EXPECT_EQ(Text(o->GetJSonEx(true, true, nullptr, false)), R"({title:"Hi"})");
  o->Free();
}

TEST_F(OptionWriterTest, ForcedValuesWriteDefaults) {
  TIWZQJSon* n = Opts->Nested();
  // Nothing was set on the nested object, so a plain literal would hold no members. The second
  // argument true writes the defaults as well, here 0 and the empty string.
  EXPECT_EQ(Text(n->GetJSonEx(false, true, nullptr, false)), R"({minLength:0,iconPos:""})");
}

TEST_F(OptionWriterTest, ArrayClassWritesAllValuesWithoutNames) {
  TIWZQJSon* s = TIWZQJSon::CreateSingle(TSizeOptions::StaticClass(), nullptr, "S");
  // Only the height is set. The width still appears as its default 10, otherwise 5 would move to
  // the first place and be read as the width.
  s->SetIntegerValue(1, 5);
  EXPECT_EQ(Text(s->GetJSon()), "[10,5]");
  s->Free();
}

TEST_F(OptionWriterTest, OptionListForms) {
  TTestItemList* list = Opts->List();
  // An empty list gives no object at all rather than "[]", so the list's owner can leave the
  // member out.
  EXPECT_EQ(Text(list->GetJSon()), "nil");
  auto* a = list->Add();
  a->SetStringValue(0, "a");
  a->SetIntegerValue(1, 10);
  auto* b = list->Add();
  b->SetStringValue(0, "b");
  b->SetIntegerValue(1, 20);
  EXPECT_EQ(Text(list->GetJSon()), R"([{width:10,name:"a"},{width:20,name:"b"}])");
  // In object form the items are written into one object, and a later item replaces the same names
  // of an earlier one: width 10 and "a" give way to 20 and "b".
  list->SetObjectForm(true);
  EXPECT_EQ(Text(list->GetJSon()), R"({width:20,name:"b"})");
  list->SetObjectForm(false);

  TIWZQJSonList* cols = Opts->GetObjListValue(toColumns);
  auto* c1 = cols->Add();
  c1->SetStringValue(0, "a");
  c1->SetIntegerValue(1, 10);
  auto* c2 = cols->Add();
  c2->SetStringValue(0, "b");
  c2->SetIntegerValue(1, 20);
  // The column form turns the items round: one object, wrapped in an array, holds an array per
  // member, and entry i of each array belongs to item i.
  EXPECT_EQ(Text(cols->GetJSon()), R"([{width:[10,20],name:["a","b"]}])");
}

TEST_F(OptionWriterTest, ColumnFormGivesEveryItemAnEntryOfEachWrittenMember) {
  // Readers take the arrays by position: an item at its default keeps its place.
  TIWZQJSonList* cols = Opts->GetObjListValue(toColumns);
  // No item has a width of its own, so the whole width column is left out. The reader then sees no
  // widths instead of three zeros.
  for (const char* name : {"a", "b", "c"}) cols->Add()->SetStringValue(0, name);
  EXPECT_EQ(Text(cols->GetJSon()), R"([{name:["a","b","c"]}])");
  // One width that is not the default brings the column in for all items; the first two are filled
  // with the default 0 so that 30 stays at position 2.
  cols->GetItem(2)->SetIntegerValue(1, 30);
  EXPECT_EQ(Text(cols->GetJSon()), R"([{width:[0,0,30],name:["a","b","c"]}])");
  // The name is now at its default, but the other two names keep the column alive, so an empty
  // string holds position 0.
  cols->GetItem(0)->SetStringValue(0, "");
  EXPECT_EQ(Text(cols->GetJSon()), R"([{width:[0,0,30],name:["","b","c"]}])");
}

TEST_F(OptionWriterTest, SimpleArrayAndFreeList) {
  TIWZQJSonSimpleArray* tags = Opts->GetSimpleArrayValue(toTags);
  tags->Add("1");
  tags->Add("x");
  tags->Add("");
  // Entries are kept as text, so "1" is not turned into a number, and an empty entry is written as
  // null instead of being dropped, which keeps the positions.
  EXPECT_EQ(Text(tags->GetJSon()), R"(["1","x",null])");
  TIWZQJSonDynObjList* extra = Opts->GetDynObjListValue(toExtra);
  // A pair whose value is an unassigned Variant is accepted by the list but skipped by the writer.
  extra->AddPair("u", Variant());
  extra->AddPair("d", Variant(1.5));
  EXPECT_EQ(Text(extra->GetJSon()), "{d:1.5}");
  // A name can be added once; the second "d" throws although its value is different, so it does
  // not silently replace 1.5.
  EXPECT_THROW(extra->AddPair("d", Variant(1)), rtl::EStringListError);
}

TEST_F(OptionWriterTest, ListChangesDuringACallbackQueueTheListMember) {
  TTestItemList* list = Opts->List();
  // Added before the callback starts, so that this change is not part of what the callback queues.
  TIWZQJSon* item = list->Add();
  Ctrl->InCallback = true;
  list->Add();
  auto* setter = Ctrl->AjaxList.GetItemByJSonObj(Opts);
  // The Add made during the callback has queued a setter for the options that own the list, and
  // the member recorded there is the list itself, not the new item.
  ASSERT_NE(setter, nullptr);
  EXPECT_NE(setter->GetMembers()->GetItemByMember(Opts->GetMemberList()->GetItem(toList)), nullptr);
  // Changing an item afterwards adds a second entry beside the list member, hence the count of 2.
  item->SetIntegerValue(1, 3);
  EXPECT_EQ(setter->GetMembers()->GetCount(), 2);
}

TEST_F(OptionWriterTest, ChangedMembersOfANestedObject) {
  TIWZQJSon* n = Opts->Nested();
  TIWZQResponseMemberList members(nullptr);
  n->SetIntegerValue(0, 4);
  members.Add(n->GetMemberList()->GetItem(0));
  // The change of minLength is reported under the name the nested object has in Opts, and the
  // entry is taken out of `members`. That is why the count drops to 0 and a second call returns
  // nothing: a change is sent once.
  TIWZQMemberResponseTab tab = Opts->GetMembersJSon(&members);
  ASSERT_EQ(tab.size(), 1u);
  EXPECT_EQ(tab[0].Name, "nested");
  EXPECT_EQ(Text(tab[0].JSon), "{minLength:4}");
  EXPECT_EQ(members.GetCount(), 0);
  EXPECT_TRUE(Opts->GetMembersJSon(&members).empty());
  std::string name;
  // The form for a single member gives the same JSON and hands the name back through its last
  // argument.
  EXPECT_EQ(Text(Opts->GetMemberJSon(n->GetMemberList()->GetItem(0), {}, false, false, name)), "{minLength:4}");
  EXPECT_EQ(name, "nested");
}

TEST_F(OptionWriterTest, AChangedJSonMemberIsSentAsItsJSon) {
  TIWZQResponseMemberList members(nullptr);
  TZQJSonMember* data = Opts->GetMemberList()->GetItem(toData);
  Opts->SetJSonValue(toData, R"({"hour":18,"at":["a"]})");
  members.Add(data);
  TIWZQMemberResponseTab tab = Opts->GetMembersJSon(&members, false, true);
  ASSERT_EQ(tab.size(), 1u);
  EXPECT_EQ(tab[0].Name, "data");
  // The text is parsed and written anew rather than passed through: the names lose their quotes
  // and come out in hash order, "at" before "hour".
  EXPECT_EQ(Text(tab[0].JSon), R"({at:["a"],hour:18})");
  // Set back to its default (no JSON), it is sent as that text.
  Opts->SetJSonValue(toData, "");
  members.Add(data);
  tab = Opts->GetMembersJSon(&members, false, true);
  ASSERT_EQ(tab.size(), 1u);
  EXPECT_EQ(Text(tab[0].JSon), R"("")");
}

TEST_F(OptionWriterTest, HTML5DataAttributes) {
  TIWZQJSon* n = Opts->Nested();
  n->SetIntegerValue(0, 3);
  // A string is the text as typed (no script escapes); the tag escapes it
  // for HTML.
  const std::string typed = "'le\"ft' / <b> & Gr\xC3\xBC\xC3\x9F" "e \\";
  // The literal is cut after \x9F, here and in the expected tag, because a hex escape runs on over
  // following hex digits and would swallow the "e".
  n->SetStringValue(1, typed);
  iw::TIWHTMLTag tag("div");
  n->AddHTML5(&tag);
  // The attribute name is the member's name with each capital turned into a hyphen and a small
  // letter: minLength becomes data-min-length. GetParam returns the unescaped text; only Render
  // escapes it.
  EXPECT_EQ(tag.GetParam("data-min-length"), "3");
  EXPECT_EQ(tag.GetParam("data-icon-pos"), typed);
  EXPECT_EQ(tag.Render(), "<div data-min-length=\"3\" data-icon-pos=\"&#39;le&quot;ft&#39; / &lt;b&gt; &amp; "
                          "Gr\xC3\xBC\xC3\x9F" "e \\\"></div>");
}

TEST(OptionResponse, ListWritesItemsInOrder) {
  TIWZQResponseList list;
  EXPECT_EQ(list.GetScript(), "");
  list.AddScript("a()");
  int calls = 0;
  // Counts its calls and answers "X" with an empty script, which must leave no trace in the
  // output, not even a semicolon.
  TIWZQAjaxReponseScriptEvent ev([&](rtl::TObject*, const std::string& p) { ++calls; return p == "X" ? "" : "c()"; });
  list.AddResponseEvent("Prop", ev);
  list.AddScript(" b(); ");
  // Names are compared without regard to case, so this is the event already registered as "Prop".
  // It adds no item and keeps its first place, between a() and b(): four items remain, a(), Prop,
  // b() and X.
  list.AddResponseEvent("PROP", ev);
  list.AddResponseEvent("X", ev);
  EXPECT_EQ(list.GetCount(), 4);
  // Registering an event does not run it; the handlers are called when the script is asked for.
  EXPECT_EQ(calls, 0);
  // Each part is trimmed and ends in exactly one semicolon: "a()" gains one, while " b(); " keeps
  // its own and loses the blanks.
  EXPECT_EQ(list.GetScript(), "a();c();b();");
  // A processed list writes nothing even though its items are still there. Reset removes the items
  // and clears the mark, so the list can be filled again.
  list.SetProcessed(true);
  EXPECT_EQ(list.GetScript(), "");
  list.Reset();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_FALSE(list.GetProcessed());
}

TEST(OptionResponse, ScriptBuilder) {
  TIWZQJScript s;
  // There is no last line to append to, so the call adds nothing.
  s.ConcatLine("x");
  EXPECT_EQ(s.GetCount(), 0);
  s.AddF("a%d", {1});
  s.Add("b");
  // Goes onto the last line, making "b;" of "b", where Add would have begun a third line.
  s.ConcatLine(";");
  EXPECT_EQ(s.GetText(), "a1 b; ");
  // The setting is global. It changes the text of an existing script, with line breaks in place of
  // blanks, and has to be switched off again or later tests would see the debug form.
  optsupport::SetJavascriptDebug(true);
  EXPECT_EQ(s.GetText(), "a1\r\nb;\r\n");
  optsupport::SetJavascriptDebug(false);
}

}  // namespace
