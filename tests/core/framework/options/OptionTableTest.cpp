// Declarative option classes: one table gives the position enum, the members,
// the published properties and the typed accessors; the registration check
// refuses a table that disagrees with what the class registers or publishes.
#include <gtest/gtest.h>

#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "platform/classes/TypInfo.h"

namespace zqtest_table {

using namespace zq;

// Checks option classes described by a table of rows, where separate macros turn the same rows
// into the position enum, the member registration, the accessors and the published properties. A
// member's position is the order of its registration, so a subclass has to register its parent's
// members first and number its own rows from where the parent's end. Creating an instance runs the
// registration and its check, and a mismatch raises EIWZQJQuery. The well-formed classes are made
// with Make; the faulty ones go through RegistrationError, which turns the exception into its
// text. The last classes bind hooks that write a row's value or add fixed script.
RTL_ENUM(TTableAlign, taLeft, taCenter, taRight)

// --- A table with every common kind -----------------------------------------
#define ZQ_TABLE_GOOD(X)                                                                           \
  X(tgFlag, Flag, Boolean, Auto, "flag", ZQDef(true))                                              \
  X(tgCount, Count, Integer, Auto, "count", ZQDef(3))                                              \
  X(tgRatio, Ratio, Double, Auto, "ratio", ZQDef(0.5))                                             \
  X(tgTitle, Title, String, Auto, "title", ZQDef("none"))                                          \
  X(tgAlign, Align, Enum(TTableAlign), Auto, "align", ZQDef(taCenter).Names({"l", "c", "r"}))      \
  X(tgAny, Any, Variant, Auto, "any", ZQDef(rtl::Variant(1)))                                       \
  X(tgHidden, Hidden, String, Auto, "hidden", ZQDef("").ServerOnly())                              \
  X(tgMine, Mine, String, Auto, "mine", ZQDef("").Owner())                                          \
  X(tgClick, OnClick, Func(TIWZQJSonFunc), Auto, "click", ZQDef().Args("e"))
ZQ_OPTION_ENUM(TTableGoodMember, ZQ_TABLE_GOOD)

class TTableGood : public TIWZQJSon {
  RTL_DECLARE_CLASS(TTableGood, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override {
    TIWZQJSon::AddMembers();
    // Registers the rows in table order. The enum comes from the same table, so tgFlag is 0 and
    // tgClick is 8, and the generated accessors can use those values as positions.
    ZQ_OPTION_MEMBERS(ZQ_TABLE_GOOD);
  }
  ZQ_OPTION_ACCESSORS(ZQ_TABLE_GOOD)
};
// Publishes the rows as properties; the routines behind them reach the values by member position.
RTL_DEFINE_CLASS(TTableGood, "OptionTableTest") { ZQ_OPTION_PUBLISH(c, ZQ_TABLE_GOOD); }

// --- A subclass whose table does not continue its parent's positions --------
#define ZQ_TABLE_SHIFTED(X) X(tsExtra, Extra, Integer, Auto, "extra", ZQDef(0))
ZQ_OPTION_ENUM(TTableShiftedMember, ZQ_TABLE_SHIFTED)  // starts at 0, the parent has 9

class TTableShifted : public TTableGood {
  RTL_DECLARE_CLASS(TTableShifted, TTableGood)
 public:
  using TTableGood::TTableGood;
  void AddMembers() override {
    TTableGood::AddMembers();
    // The parent's nine rows hold positions 0 to 8 by now, so Extra registers at 9 while tsExtra
    // says 0. This is the mismatch the check must report.
    ZQ_OPTION_MEMBERS(ZQ_TABLE_SHIFTED);
  }
};
RTL_DEFINE_CLASS(TTableShifted, "OptionTableTest") { ZQ_OPTION_PUBLISH(c, ZQ_TABLE_SHIFTED); }

// --- The same subclass done right ----------------------------------------------
namespace next {
// tgClick is 8, so this numbering starts at 9. The namespace keeps this tsExtra apart from the
// outer one, and the macros used inside it pick up the inner value.
ZQ_OPTION_ENUM_FROM(TTableNextMember, tgClick + 1, ZQ_TABLE_SHIFTED)
class TTableNext : public TTableGood {
  RTL_DECLARE_CLASS(TTableNext, TTableGood)
 public:
  using TTableGood::TTableGood;
  void AddMembers() override {
    // Has to run before the class's own rows; the number 9 is right only if the parent's members
    // are already in the list.
    TTableGood::AddMembers();
    ZQ_OPTION_MEMBERS(ZQ_TABLE_SHIFTED);
  }
};
RTL_DEFINE_CLASS(TTableNext, "OptionTableTest") { ZQ_OPTION_PUBLISH(c, ZQ_TABLE_SHIFTED); }
}  // namespace next

// --- A Custom entry published by hand with the wrong kind ----------------------
#define ZQ_TABLE_WRONG_KIND(X) X(twLimit, Limit, Integer, Custom, "limit", ZQDef(0))
ZQ_OPTION_ENUM(TTableWrongKindMember, ZQ_TABLE_WRONG_KIND)
class TTableWrongKind : public TIWZQJSon {
  RTL_DECLARE_CLASS(TTableWrongKind, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  // The base class adds no members of its own, so leaving out its AddMembers does not shift the
  // positions and Limit lands on 0.
  void AddMembers() override { ZQ_OPTION_MEMBERS(ZQ_TABLE_WRONG_KIND); }
  ZQ_OPTION_ACCESSORS(ZQ_TABLE_WRONG_KIND)
  std::string GetLimitText() { return std::to_string(GetLimit()); }
  // A text that is not a number makes std::stoi throw, and the member keeps its value.
  void SetLimitText(const std::string& AValue) { SetIntegerValue(twLimit, std::stoi(AValue)); }
};
RTL_DEFINE_CLASS(TTableWrongKind, "OptionTableTest") {
  // Publishes nothing for the Custom row; the property is left to the statement below.
  ZQ_OPTION_PUBLISH(c, ZQ_TABLE_WRONG_KIND);
  // The getter and setter deal in strings, which makes this a string property. The index ties it
  // to an integer member, and that is the disagreement the check reports.
  c.Prop("Limit", [](TTableWrongKind* o, int) { return o->GetLimitText(); },
         [](TTableWrongKind* o, int, const std::string& v) { o->SetLimitText(v); })
      .Index(twLimit);
}

// --- A Custom entry nobody publishes ----------------------------------------------
class TTableUnpublished : public TIWZQJSon {
  RTL_DECLARE_CLASS(TTableUnpublished, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override { ZQ_OPTION_MEMBERS(ZQ_TABLE_WRONG_KIND); }
};
// Uses the table of the previous class but adds no property by hand, so Limit is registered and
// never published.
RTL_DEFINE_CLASS(TTableUnpublished, "OptionTableTest") { ZQ_OPTION_PUBLISH(c, ZQ_TABLE_WRONG_KIND); }

// --- Two members with one JSON name -----------------------------------------------
#define ZQ_TABLE_TWICE(X)                                   \
  X(ttFirst, First, String, Auto, "same", ZQDef(""))        \
  X(ttSecond, Second, String, Auto, "same", ZQDef(""))
ZQ_OPTION_ENUM(TTableTwiceMember, ZQ_TABLE_TWICE)
class TTableTwice : public TIWZQJSon {
  RTL_DECLARE_CLASS(TTableTwice, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  // Both rows are called "same" in JSON while their positions and property names differ, so the
  // name is the sole clash.
  void AddMembers() override { ZQ_OPTION_MEMBERS(ZQ_TABLE_TWICE); }
};
RTL_DEFINE_CLASS(TTableTwice, "OptionTableTest") { ZQ_OPTION_PUBLISH(c, ZQ_TABLE_TWICE); }

// --- Setter and Hidden entries ----------------------------------------------------
// `Size` keeps `Half` at half its value through its own setter, which the
// published property calls too; `Half` has no property of its own.
#define ZQ_TABLE_SETTER(X)                                          \
  X(tsFirst, First, String, Auto, "first", ZQDef(""))               \
  X(tsSize, Size, Integer, Setter, "size", ZQDef(0))                \
  X(tsHalf, Half, Integer, Hidden, "half", ZQDef(0))                \
  X(tsMode, Mode, Enum(TTableAlign), Setter, "mode", ZQDef(taLeft).Names({"l", "c", "r"})) \
  X(tsLast, Last, Boolean, Auto, "last", ZQDef(false))
ZQ_OPTION_ENUM(TTableSetterMember, ZQ_TABLE_SETTER)
class TTableSetter : public TIWZQJSon {
  RTL_DECLARE_CLASS(TTableSetter, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override { ZQ_OPTION_MEMBERS(ZQ_TABLE_SETTER); }
  // For Setter rows this leaves out the setters, which are written by hand below; the getters,
  // such as GetSize and GetHalf, still come from the table.
  ZQ_OPTION_ACCESSORS(ZQ_TABLE_SETTER)
  void SetSize(std::int32_t AValue) {
    // Writes by member position. Going through the Size property here would call this setter
    // again.
    SetIntegerValue(tsSize, AValue);
    // Integer division: 10 gives 5, and so does 11.
    SetIntegerValue(tsHalf, AValue / 2);
  }
  void SetMode(TTableAlign AValue) {
    SetEnumerValue(tsMode, static_cast<rtl::Byte>(AValue));
    ++ModeSets;
  }
  // Counts the calls of SetMode, so a test can tell whether the published property went through it
  // or wrote the member directly.
  int ModeSets = 0;
};
RTL_DEFINE_CLASS(TTableSetter, "OptionTableTest") { ZQ_OPTION_PUBLISH(c, ZQ_TABLE_SETTER); }

// --- A row's hooks, and a subclass binding its own to inherited rows -------------
#define ZQ_TABLE_HOOKED(X)                                                                      \
  X(thTitle, Title, String, Auto, "title", ZQDef("").Value(&TTableHooked::TitleValue))          \
  X(thCount, Count, Integer, Auto, "count", ZQDef(0))                                           \
  X(thClick, OnClick, Func(TIWZQJSonFunc), Auto, "click",                                       \
    ZQDef().Args("e").FixedScript(&TTableHooked::ClickFixed))                                   \
  X(thDone, OnDone, Func(TIWZQJSonFunc), Auto, "done", ZQDef().Args("e"))
ZQ_OPTION_ENUM(TTableHookedMember, ZQ_TABLE_HOOKED)

class TTableHooked : public TIWZQJSon {
  RTL_DECLARE_CLASS(TTableHooked, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override {
    TIWZQJSon::AddMembers();
    ZQ_OPTION_MEMBERS(ZQ_TABLE_HOOKED);
  }
  ZQ_OPTION_ACCESSORS(ZQ_TABLE_HOOKED)
  static bool TitleValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
    // The hook writes the value itself, under the row's JSON name.
    AJson->PutS("title", "parent:" + static_cast<TTableHooked*>(AOptions)->GetTitle());
    // True tells the writer that the row is dealt with, so it adds nothing of its own. A hook that
    // returns true without writing therefore leaves the member out.
    return true;
  }
  static std::string ClickFixed(TIWZQJSon*, bool& ABefore) {
    // Decides where the fixed text goes: true puts it ahead of the developer's script, false after
    // it.
    ABefore = true;
    return "parent();";
  }
};
RTL_DEFINE_CLASS(TTableHooked, "OptionTableTest") { ZQ_OPTION_PUBLISH(c, ZQ_TABLE_HOOKED); }

class TTableHookedChild : public TTableHooked {
  RTL_DECLARE_CLASS(TTableHookedChild, TTableHooked)
 public:
  using TTableHooked::TTableHooked;
  void AddMembers() override {
    // The rows must exist before hooks can be bound to them, and the parent's hooks must already
    // be in place for the bindings below to replace them.
    TTableHooked::AddMembers();
    ZQBindRowHook(this, thTitle, &ChildTitle);  // replaces the parent's hook
    ZQBindRowHook(this, thCount, &ChildCount);  // a row without one
    // Replaces the text and its place as well: the parent's goes before the developer's script,
    // the child's after it.
    ZQBindRowHook(this, thClick, &ChildClick);
    ZQBindRowHook(this, thDone, &ChildDone);    // marks the row as one with a fixed script
  }
  static bool ChildTitle(TIWZQJSon*, const ISuperObject&) { return true; }  // left out
  static bool ChildCount(TIWZQJSon* AOptions, const ISuperObject& AJson) {
    // The stored count is left alone and the written one is changed: 2 goes out as 20.
    AJson->PutI("count", static_cast<TTableHooked*>(AOptions)->GetCount() * 10);
    return true;
  }
  static std::string ChildClick(TIWZQJSon*, bool& ABefore) {
    ABefore = false;
    return "child();";
  }
  static std::string ChildDone(TIWZQJSon*, bool& ABefore) {
    ABefore = true;
    return "done();";
  }
};
// The body is empty because the subclass has no rows of its own; the parent's published properties
// are inherited.
RTL_DEFINE_CLASS(TTableHookedChild, "OptionTableTest") {}

template <class T>
T* Make() {
  // The object has no owner, so the caller must free it. A failed registration passes through as
  // an exception.
  return static_cast<T*>(TIWZQJSon::CreateSingle(T::StaticClass(), nullptr, "Opts"));
}

// Returns the message of a failed creation, or an empty string when the class is well-formed. The
// instance is freed at once since creating it is the whole check; exceptions of other kinds are
// let through.
std::string RegistrationError(const rtl::TClassInfo* AClass) {
  try {
    TIWZQJSon* o = TIWZQJSon::CreateSingle(AClass, nullptr, "Opts");
    o->Free();
  } catch (const EIWZQJQuery& e) {
    return e.Message();
  }
  return "";
}

TEST(OptionTable, OneTableGivesMembersPropertiesAndAccessors) {
  TTableGood* o = Make<TTableGood>();
  EXPECT_EQ(o->GetMemberList()->GetCount(), 9);
  EXPECT_EQ(o->GetMemberList()->GetItem(tgAlign)->GetName(), "align");
  EXPECT_EQ(o->GetCount(), 3);
  EXPECT_EQ(o->GetTitle(), "none");
  EXPECT_EQ(o->GetAlign(), taCenter);
  // Three values move away from their defaults, and Hidden and Mine are set as well, so that their
  // absence from the JSON comes from their flags and not from being unset.
  o->SetCount(7);
  o->SetAlign(taRight);
  o->SetFlag(false);
  o->SetHidden("server side");
  o->SetMine("the owner writes it");
  // Bare names, defaults left out, server-only and owner-written members passed over.
  EXPECT_EQ(o->GetJSon()->AsJSon(false, true, false), R"({flag:false,count:7,align:"r"})");
  // The published properties reach the same members through one routine per kind.
  EXPECT_EQ(rtl::GetPropValue(o, "Count").AsInteger(), 7);
  // The property speaks the enum's identifiers, while the JSON has the texts from Names: taRight
  // here, "r" there.
  EXPECT_EQ(rtl::GetEnumProp(o, *rtl::GetPropInfo(o, "Align")), "taRight");
  rtl::SetEnumProp(o, *rtl::GetPropInfo(o, "Align"), "taLeft");
  EXPECT_EQ(o->GetAlign(), taLeft);
  rtl::SetPropValue(o, "Ratio", rtl::Variant(2.5));
  EXPECT_DOUBLE_EQ(o->GetRatio(), 2.5);
  rtl::SetPropValue(o, "Title", rtl::Variant(std::string("x")));
  EXPECT_TRUE(rtl::IsStoredProp(o, *rtl::GetPropInfo(o, "Title")));
  // Any still has its default 1 and so is not stored, while Title has moved from "none" to "x".
  EXPECT_FALSE(rtl::IsStoredProp(o, *rtl::GetPropInfo(o, "Any")));
  EXPECT_EQ(rtl::GetPropInfo(o, "OnClick")->PropClass(), TIWZQJSonFunc::StaticClass());
  // The property and the accessor must hand out the same object, or a handler set through one
  // would be missed by the other.
  EXPECT_EQ(static_cast<TIWZQJSonFunc*>(rtl::GetObjectProp(o, *rtl::GetPropInfo(o, "OnClick"))), o->GetOnClick());
  o->Free();
}

TEST(OptionTable, SetterEntriesPublishInTableOrderThroughTheClassSetter) {
  TTableSetter* o = Make<TTableSetter>();
  EXPECT_EQ(RegistrationError(TTableSetter::StaticClass()), "");
  std::vector<std::string> names;
  // The list includes inherited properties, so it is cut down to those this class declares.
  for (const rtl::TPropInfo* p : rtl::GetPropList(TTableSetter::StaticClass()))
    if (p->DeclaringClass == TTableSetter::StaticClass()) names.push_back(p->Name);
  // Half is missing because its row is Hidden; the Setter rows keep their places among the Auto
  // ones.
  EXPECT_EQ(names, (std::vector<std::string>{"First", "Size", "Mode", "Last"}));
  // Set by name, as a form loader would do it. The half of 5 proves that SetSize ran, since
  // writing the member alone would leave it at 0.
  rtl::SetPropValue(o, "Size", rtl::Variant(10));
  EXPECT_EQ(o->GetSize(), 10);
  EXPECT_EQ(o->GetHalf(), 5);
  rtl::SetEnumProp(o, *rtl::GetPropInfo(o, "Mode"), "taRight");
  EXPECT_EQ(o->GetMode(), taRight);
  EXPECT_EQ(o->ModeSets, 1);
  EXPECT_TRUE(rtl::IsStoredProp(o, *rtl::GetPropInfo(o, "Size")));
  o->SetLast(true);
  // The writer walks the published properties: a hidden member is the
  // class's own to write.
  EXPECT_EQ(o->GetJSon()->AsJSon(false, true, false), R"({size:10,mode:"r",last:true})");
  o->Free();
}

TEST(OptionTable, ASubclassTableContinuesItsParentsPositions) {
  // One table, two enums: the first numbers the row from 0, the second from the end of the
  // parent's nine rows.
  EXPECT_EQ(tsExtra, 0);
  EXPECT_EQ(static_cast<int>(next::tsExtra), 9);
  EXPECT_EQ(RegistrationError(next::TTableNext::StaticClass()), "");
}

TEST(OptionTable, TheRegistrationCheckNamesClassAndMember) {
  struct TCase {
    const rtl::TClassInfo* Class;
    const char* Message;
  };
  const TCase cases[] = {
      {TTableShifted::StaticClass(), "TTableShifted.Extra: member \"extra\" registers at position 9, its table says 0"},
      {TTableWrongKind::StaticClass(), "TTableWrongKind.Limit: the property is tkUString but member \"limit\" is mtInteger"},
      {TTableUnpublished::StaticClass(), "TTableUnpublished.limit: the member has no published property"},
      {TTableTwice::StaticClass(), "TTableTwice.Second: member name \"same\" is used twice"},
  };
  for (const TCase& c : cases) {
    // Run twice on purpose: the first call performs the registration, the second meets a class
    // that has already failed.
    EXPECT_EQ(RegistrationError(c.Class), c.Message) << c.Class->Name;
    // A class whose registration failed fails the same way every time.
    EXPECT_EQ(RegistrationError(c.Class), c.Message) << c.Class->Name;
  }
}

TEST(OptionTable, AHookBoundToAnInheritedRowIsTheSubclassesOwn) {
  // The child is built first: binding its hooks must leave the parent's rows alone.
  TTableHookedChild* child = Make<TTableHookedChild>();
  TTableHooked* parent = Make<TTableHooked>();
  // The cast gives both entries the same pointer type, which the list needs. Both objects get the
  // same values, so differences in the output come from the hooks.
  for (TTableHooked* o : {static_cast<TTableHooked*>(child), parent}) {
    o->SetTitle("t");
    o->SetCount(2);
    o->GetOnClick()->SetScript("function(e){user();}");
  }
  // The parent's script goes in before user(), the child's after it, and the title is written by
  // the parent's hook alone.
  EXPECT_EQ(parent->GetJSon()->AsJSon(false, true, false),
            R"({title:"parent:t",count:2,click:function(e){parent();user();}})");
  // The child's title hook leaves it out; "done" has no script of the
  // developer's: its handler is declared from the row's arguments.
  EXPECT_EQ(child->GetJSon()->AsJSon(false, true, false),
            R"({count:20,done:function (e){done();},click:function(e){user();child();}})");
  // Binding ChildDone marks the child's row; the parent's row of the same position must stay
  // unmarked, which shows that the two classes do not share their descriptors.
  EXPECT_FALSE(parent->GetMemberList()->GetItem(thDone)->GetFlag(mfHasFixedScript));
  child->Free();
  parent->Free();
}

}  // namespace zqtest_table
