// The draggable, droppable and resizable option objects: member tables and
// defaults, the stop handlers that post position and size back, the helper
// function, the drop classes and the z-order shift of the drag switch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "platform/classes/TypInfo.h"
#include "tests/core/framework/DragDropTestSupport.h"
#include "tests/core/framework/OptionTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqdd {
namespace {

using rtl::Variant;

/// A draggable that keeps its position to itself.
class TNoSaveDrag : public TIWZQJQDragOptions {
  RTL_DECLARE_CLASS(TNoSaveDrag, TIWZQJQDragOptions)
 public:
  using TIWZQJQDragOptions::TIWZQJQDragOptions;
  // Takes the position script out of the stop handler, and keeps the position input from being
  // listed when dragging is enabled.
  bool SavePosition() override { return false; }
};
RTL_DEFINE_CLASS(TNoSaveDrag, "DragDropOptionsTest") {}

/// A resizable that keeps its size to itself.
class TNoSaveResize : public TIWZQJQResizeOptions {
  RTL_DECLARE_CLASS(TNoSaveResize, TIWZQJQResizeOptions)
 public:
  using TIWZQJQResizeOptions::TIWZQJQResizeOptions;
  // Does for the size script and the size input what SavePosition() does for the position.
  bool SaveSize() override { return false; }
};
RTL_DEFINE_CLASS(TNoSaveResize, "DragDropOptionsTest") {}

/// A container whose drag and resize options are the non-saving kinds.
class TNoSaveCtl : public TDDCtl {
  RTL_DECLARE_CLASS(TNoSaveCtl, TDDCtl)
 public:
  using TDDCtl::TDDCtl;
  // The container creates its option objects from the class returned here, so a subclass is
  // swapped in without touching the container's other code.
  const rtl::TClassInfo* GetJQDragOptionsClass() override { return TNoSaveDrag::StaticClass(); }
  const rtl::TClassInfo* GetJQResizeOptionsClass() override { return TNoSaveResize::StaticClass(); }
};
RTL_DEFINE_CLASS(TNoSaveCtl, "DragDropOptionsTest") {}

// Gives the names as they are written to the browser, in list order.
std::vector<std::string> MemberNames(TIWZQJSon* AJSon) {
  std::vector<std::string> names;
  TZQJSonMemberList* list = AJSon->GetMemberList();
  for (int i = 0; i < list->GetCount(); ++i) names.push_back(list->GetItem(i)->GetName());
  return names;
}

// Gives the published names, which can differ from the browser's in more than case: "accept" is
// published as "OnAccept". "_Events_" is skipped because it has no browser name to be compared
// with.
std::vector<std::string> PropNames(TIWZQJSon* AJSon) {
  std::vector<std::string> names;
  for (const rtl::TPropInfo* p : AJSon->GetPropList())
    if (p->Name != "_Events_") names.push_back(p->Name);
  return names;
}

/// A published property's value as text ("" for objects).
std::string PropText(TIWZQJSon* AJSon, const std::string& AName) {
  const rtl::TPropInfo* p = rtl::GetPropInfo(AJSon, AName);
  // A marker rather than an empty text, because "" is a valid default for several properties and a
  // misspelt name would otherwise pass.
  if (!p) return "<missing>";
  if (p->Kind == rtl::tkClass) return {};
  return rtl::GetPropValue(AJSon, *p).AsString();
}

using DragDropTest = DDFixture;

// ---------------------------------------------------------------------------
// Member tables
// ---------------------------------------------------------------------------

TEST_F(DragDropTest, MembersArePublishedInTheirTableOrder) {
  // Members and Props run in parallel: the same position in both lists is the same option, once
  // under its browser name and once under its published name.
  struct TCase {
    TIWZQJSon* Obj;
    std::vector<std::string> Members;
    std::vector<std::string> Props;
  };
  // The order is that of the tables, not a logical one: in the draggable, "distance" and
  // "helperFunc" come after the four events. A new option has to be entered at the same place in
  // both lists.
  const TCase cases[] = {
      {Ctl->GetJQDragOptions()->GetCursorAt(), {"top", "left", "right", "bottom"}, {"Top", "Left", "Right", "Bottom"}},
      {Ctl->GetJQDragOptions(),
       {"disabled", "addClasses", "appendTo", "axis", "cancel", "connectToSortable", "containment", "cursor",
        "cursorAt", "delay", "grid", "handle", "helper", "iframeFix", "opacity", "refreshPositions", "revert",
        "revertDuration", "scope", "scroll", "scrollSensitivity", "scrollSpeed", "snap", "snapMode", "snapTolerance",
        "stack", "zIndex", "create", "start", "drag", "stop", "distance", "helperFunc"},
       {"Disabled", "AddClasses", "AppendTo", "Axis", "Cancel", "ConnectToSortable", "Containment", "Cursor",
        "CursorAt", "Delay", "Grid", "Handle", "Helper", "IFrameFix", "Opacity", "RefreshPositions", "Revert",
        "RevertDuration", "Scope", "Scroll", "ScrollSensitivity", "ScrollSpeed", "Snap", "SnapMode", "SnapTolerance",
        "Stack", "zIndex", "OnCreate", "OnStart", "OnDrag", "OnStop", "Distance", "HelperFunc"}},
      {Ctl->GetJQDropOptions(),
       {"disabled", "accept", "activeClass", "addClasses", "greedy", "hoverClass", "scope", "tolerance", "create",
        "activate", "deactivate", "over", "out", "drop"},
       {"Disabled", "OnAccept", "ActiveClass", "AddClasses", "Greedy", "HoverClass", "Scope", "Tolerance", "OnCreate",
        "OnActivate", "OnDeactivate", "OnOver", "OnOut", "OnDrop"}},
      {Ctl->GetJQResizeOptions(),
       {"disabled", "alsoResize", "animate", "animateDuration", "animateEasing", "aspectRatio", "autoHide", "cancel",
        "containment", "delay", "distance", "ghost", "grid", "handles", "helper", "maxHeight", "maxWidth",
        "minHeight", "minWidth", "create", "resize", "start", "stop"},
       {"Disabled", "AlsoResize", "Animate", "AnimateDuration", "AnimateEasing", "AspectRatio", "AutoHide", "Cancel",
        "Containment", "Delay", "Distance", "Ghost", "Grid", "Handles", "Helper", "MaxHeight", "MaxWidth",
        "MinHeight", "MinWidth", "OnCreate", "OnResize", "OnStart", "OnStop"}},
  };
  for (const TCase& c : cases) {
    // Names the class in a failure message, since the four cases share the same two checks.
    SCOPED_TRACE(c.Obj->ClassName());
    EXPECT_EQ(MemberNames(c.Obj), c.Members);
    EXPECT_EQ(PropNames(c.Obj), c.Props);
  }
}

// Ties two things together for each property: the value of a fresh object, and the answer that
// such a value need not be stored. If a default changed in one place only, either the text or the
// stored test would fail.
TEST_F(DragDropTest, DefaultsReadBackAndAreNotStored) {
  struct TCase {
    TIWZQJSon* Obj;
    const char* Prop;
    const char* Value;
  };
  TIWZQJQDragOptions* drag = Ctl->GetJQDragOptions();
  TIWZQJQDropOptions* drop = Ctl->GetJQDropOptions();
  TIWZQJQResizeOptions* rs = Ctl->GetJQResizeOptions();
  // Values are compared as text: booleans read "True" or "False", and the cursor reads as its
  // enumeration name "jqctPointer". Options that take either a switch or a text, such as Axis,
  // start as "False" and not as "".
  const TCase cases[] = {
      {drag, "Disabled", "True"}, {drag, "AddClasses", "True"}, {drag, "AppendTo", "parent"},
      {drag, "Axis", "False"}, {drag, "Cancel", ":input,option"}, {drag, "ConnectToSortable", "False"},
      {drag, "Containment", "False"}, {drag, "Cursor", "jqctPointer"}, {drag, "Delay", "0"},
      {drag, "Handle", "False"}, {drag, "Helper", "original"}, {drag, "IFrameFix", "False"},
      {drag, "Opacity", "False"}, {drag, "RefreshPositions", "False"}, {drag, "Revert", "False"},
      {drag, "RevertDuration", "500"}, {drag, "Scope", "default"}, {drag, "Scroll", "True"},
      {drag, "ScrollSensitivity", "20"}, {drag, "ScrollSpeed", "20"}, {drag, "Snap", "False"},
      {drag, "SnapMode", "both"}, {drag, "SnapTolerance", "20"}, {drag, "Stack", "False"},
      {drag, "zIndex", "0"}, {drag, "Distance", "1"},
      {drop, "Disabled", "True"}, {drop, "ActiveClass", ""}, {drop, "AddClasses", "True"},
      {drop, "Greedy", "False"}, {drop, "HoverClass", ""}, {drop, "Scope", "default"},
      {drop, "Tolerance", "intersect"},
      {rs, "Disabled", "True"}, {rs, "AlsoResize", ""}, {rs, "Animate", "False"},
      {rs, "AnimateDuration", "slow"}, {rs, "AnimateEasing", "swing"}, {rs, "AspectRatio", "False"},
      {rs, "AutoHide", "False"}, {rs, "Cancel", ":input,option"}, {rs, "Containment", ""}, {rs, "Delay", "0"},
      {rs, "Distance", "1"}, {rs, "Ghost", "False"}, {rs, "Handles", "e, s, se"}, {rs, "Helper", ""},
      {rs, "MaxHeight", "0"}, {rs, "MaxWidth", "0"}, {rs, "MinHeight", "10"}, {rs, "MinWidth", "10"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Prop);
    EXPECT_EQ(PropText(c.Obj, c.Prop), c.Value);
    // A value equal to the default must not be stored. Were it true here, untouched options would
    // be saved along with the changed ones.
    EXPECT_FALSE(c.Obj->StoreProperty(rtl::GetPropInfo(c.Obj, c.Prop)));
  }
  TIWZQJQCursorAt* at = drag->GetCursorAt();
  // The four offsets start at zero, and a zero offset is left out of the literal, so the object is
  // written empty.
  EXPECT_EQ(at->GetTop() + at->GetLeft() + at->GetRight() + at->GetBottom(), 0);
  EXPECT_EQ(Literal(at), "{}");
}

// ---------------------------------------------------------------------------
// Literals
// ---------------------------------------------------------------------------

TEST_F(DragDropTest, FreshObjectsWriteOnlyTheirSavingStopHandlers) {
  // The stop handler is no default: its fixed script makes it appear in the literal though nobody
  // set it. The input's name is the control's name with "_POS" or "_SIZE" added, and the values go
  // in as left, top and as width, height.
  EXPECT_EQ(Literal(Ctl->GetJQDragOptions()),
            R"({"stop":function (event, ui){var myarr = []; myarr.push(ui.position.left,ui.position.top);)"
            R"(ZQSetHiddenInputVal("TEST1_POS",myarr);}})");
  EXPECT_EQ(Literal(Ctl->GetJQResizeOptions()),
            R"({"stop":function (event,ui){var myarr = []; myarr.push(ui.size.width,ui.size.height);)"
            R"(ZQSetHiddenInputVal("TEST1_SIZE",myarr);}})");
  // The container renders none of them while they are disabled.
  EXPECT_EQ(Ctl->GetRenderExtraScript(), "");
  rtl::TStringList names;
  // An input is listed only for an interaction that is switched on, so a fresh container lists
  // none.
  Ctl->GetInputControlNames(&names);
  EXPECT_EQ(names.GetCount(), 0);
}

// The break falls before the input setter only; the two statements that build the array stay on
// one line in debug mode too.
TEST_F(DragDropTest, DebugModeBreaksTheStopHandlerBeforeTheInputSetter) {
  optsupport::SetJavascriptDebug(true);
  EXPECT_EQ(Ctl->GetJQDragOptions()->GetOnStop()->GetScriptToExecute(),
            "function (event, ui){var myarr = []; myarr.push(ui.position.left,ui.position.top);\r\n"
            "ZQSetHiddenInputVal(\"TEST1_POS\",myarr);}");
}

TEST_F(DragDropTest, TheSavedPositionAndSizeComeBeforeTheUserScriptAndTheServerEvent) {
  // A server handler of the stop reads the place or size the user has just
  // given the control: the call posts the input after it is written.
  TIWZQJSonFunc* stop = Ctl->GetJQDragOptions()->GetOnStop();
  // The user's function is not called but merged: its body goes behind the fixed script, inside
  // one function with one pair of braces.
  stop->SetScript("function (event, ui){ log(ui); }");
  EXPECT_EQ(stop->GetScriptToExecute(),
            "function (event, ui){var myarr = []; myarr.push(ui.position.left,ui.position.top);"
            "ZQSetHiddenInputVal(\"TEST1_POS\",myarr); log(ui); }");
  // An empty script removes the user's part again, so that the fixed script is followed directly
  // by the server call.
  stop->SetScript("");
  stop->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  EXPECT_EQ(stop->GetScriptToExecute(),
            R"(function (event, ui){var myarr = []; myarr.push(ui.position.left,ui.position.top);)"
            R"(ZQSetHiddenInputVal("TEST1_POS",myarr);   var url = "&ajaxevent=JQDragOptions.OnStop";   )"
            R"(executeAjaxEvent(url,TEST1IWCL,"TEST1.DoAjaxRequest",true,null,true); })");
  TIWZQJSonFunc* resized = Ctl->GetJQResizeOptions()->GetOnStop();
  resized->SetScript("function (event, ui){ log(ui); }");
  // All three parts together: fixed script, user script, server call. The head is the user's
  // "function (event, ui)" with its blank, whereas the resizable's own head, seen in the fresh
  // literal, has none.
  resized->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  EXPECT_EQ(resized->GetScriptToExecute(),
            R"(function (event, ui){var myarr = []; myarr.push(ui.size.width,ui.size.height);)"
            R"(ZQSetHiddenInputVal("TEST1_SIZE",myarr); log(ui);   var url = "&ajaxevent=JQResizeOptions.OnStop";   )"
            R"(executeAjaxEvent(url,TEST1IWCL,"TEST1.DoAjaxRequest",true,null,true); })");
}

TEST_F(DragDropTest, OnlyStopHandlersCarryTheFixedScript) {
  TIWZQJQDragOptions* drag = Ctl->GetJQDragOptions();
  // With no fixed script, user script or server handler there is no function at all: the result is
  // an empty text, not an empty function body.
  for (TIWZQJSonFunc* f : {drag->GetOnStart(), drag->GetOnDrag(), drag->GetHelperFunc()}) {
    SCOPED_TRACE(f->GetPropName());
    EXPECT_EQ(f->GetScriptToExecute(), "");
  }
  TIWZQJQDropOptions* drop = Ctl->GetJQDropOptions();
  EXPECT_EQ(drop->GetOnDrop()->GetScriptToExecute(), "");
  // The user's function comes back unchanged, because there is nothing to merge it with.
  drop->GetOnDrop()->SetScript("function (event, ui){ x(); }");
  EXPECT_EQ(drop->GetOnDrop()->GetScriptToExecute(), "function (event, ui){ x(); }");
}

TEST_F(DragDropTest, WithoutSavingNoStopKeyUnlessTheUserGivesOne) {
  auto* ctl = rtl::Create<TNoSaveCtl>(Form);
  ctl->SetName("NoSave");
  TIWZQJQDragOptions* drag = ctl->GetJQDragOptions();
  TIWZQJQResizeOptions* rs = ctl->GetJQResizeOptions();
  // Makes sure that the container really used the overridden class; the empty literals below
  // depend on SavePosition() and SaveSize() returning false.
  ASSERT_TRUE(drag->Is<TNoSaveDrag>());
  EXPECT_EQ(Literal(drag), "{}");
  EXPECT_EQ(Literal(rs), "{}");
  // The user's function is now the whole handler. Switching off saving removes the fixed script
  // only, not the "stop" option itself.
  drag->GetOnStop()->SetScript("function (event, ui){ done(); }");
  EXPECT_EQ(Literal(drag), R"({"stop":function (event, ui){ done(); }})");
  // Nor does the container post anything back for them.
  drag->SetDisabled(false);
  // Both are enabled first because a disabled interaction lists no input in any case, and the
  // check below would then prove nothing about saving.
  rs->SetDisabled(false);
  rtl::TStringList names;
  ctl->GetInputControlNames(&names);
  EXPECT_EQ(names.GetCount(), 0);
}

// Two properties feed the one browser option "helper": a text and a function. The function wins
// while it has something to run, and its own name "helperFunc" must not reach the browser.
TEST_F(DragDropTest, HelperTextOrHelperFunction) {
  TIWZQJQDragOptions* drag = Ctl->GetJQDragOptions();
  drag->SetHelper(Variant(std::string("clone")));
  EXPECT_THAT(Literal(drag), HasSubstr(R"("helper":"clone")"));
  // The text "clone" stays set in the object and is only held back from the literal, which is why
  // it can return further down.
  drag->GetHelperFunc()->SetScript("function (){ return $('<div/>'); }");
  std::string lit = Literal(drag);
  EXPECT_THAT(lit, HasSubstr(R"("helper":function (){ return $('<div/>'); })"));
  EXPECT_THAT(lit, Not(HasSubstr("clone")));
  EXPECT_THAT(lit, Not(HasSubstr("helperFunc")));
  // Without a script the text is written again.
  drag->GetHelperFunc()->SetScript("");
  EXPECT_THAT(Literal(drag), HasSubstr(R"("helper":"clone")"));
}

TEST_F(DragDropTest, HelperFunctionWithAServerEventReachesTheServer) {
  TIWZQJQDragOptions* drag = Ctl->GetJQDragOptions();
  // A server handler without any script also counts as a function, so "helper" is written as one.
  // Its head takes no arguments, unlike the "(event, ui)" of the events.
  drag->GetHelperFunc()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  EXPECT_THAT(Literal(drag), HasSubstr(R"("helper":function (){   var url = "&ajaxevent=JQDragOptions.HelperFunc";)"));
}

TEST_F(DragDropTest, CursorAndCursorAt) {
  TIWZQJQDragOptions* drag = Ctl->GetJQDragOptions();
  // Pointer is the default, so nothing is written. This check has to come before the offset is
  // set, since "cursor" is also the start of "cursorAt".
  drag->SetCursor(jqctPointer);
  EXPECT_THAT(Literal(drag), Not(HasSubstr("cursor")));
  drag->SetCursor(jqctAuto);
  // Only the offset that was changed goes into the nested object; the three left at zero are
  // dropped.
  drag->GetCursorAt()->SetLeft(5);
  std::string lit = Literal(drag);
  EXPECT_THAT(lit, HasSubstr(R"("cursor":"auto")"));
  EXPECT_THAT(lit, HasSubstr(R"("cursorAt":{"left":5})"));
  // The enumeration value is turned into the browser's hyphenated spelling, here "se-resize".
  drag->SetCursor(jqctSeResize);
  EXPECT_THAT(Literal(drag), HasSubstr(R"("cursor":"se-resize")"));
}

// The type of the value decides how it is written: texts in quotes, numbers and booleans bare. A
// boolean sent as "true" in quotes would be a text to the browser and not a switch.
TEST_F(DragDropTest, VariantMembersKeepTheirType) {
  TIWZQJQDragOptions* drag = Ctl->GetJQDragOptions();
  drag->SetAxis(Variant(std::string("x")));
  drag->SetOpacity(Variant(0.35));
  drag->SetRevert(Variant(true));
  drag->SetContainment(Variant(std::string("parent")));
  std::string lit = Literal(drag);
  for (const char* part : {R"("axis":"x")", R"("opacity":0.35)", R"("revert":true)", R"("containment":"parent")"})
    EXPECT_THAT(lit, HasSubstr(part));
  // Back at its default, the option disappears from the literal instead of being written as false.
  drag->SetRevert(Variant(false));
  EXPECT_THAT(Literal(drag), Not(HasSubstr("revert")));
}

// One list type gives two shapes: named pairs become an object, plain items an array. The items
// are added as the texts "20" and "30" but written as numbers without quotes.
TEST_F(DragDropTest, GridsAsPairsAndAsNumbers) {
  TIWZQJQDragOptions* drag = Ctl->GetJQDragOptions();
  drag->GetGrid()->AddPair("x", Variant(10));
  EXPECT_THAT(Literal(drag), HasSubstr(R"("grid":{"x":10})"));
  TIWZQJQResizeOptions* rs = Ctl->GetJQResizeOptions();
  rs->GetGrid()->Add("20");
  rs->GetGrid()->Add("30");
  EXPECT_THAT(Literal(rs), HasSubstr(R"("grid":[20,30])"));
}

// The two class properties read as "" on a fresh object, yet the literal fills in "ui-state-hover"
// for each one left empty. Setting one replaces the filler for that one only.
TEST_F(DragDropTest, DroppableAlwaysSendsItsHoverClasses) {
  TIWZQJQDropOptions* drop = Ctl->GetJQDropOptions();
  EXPECT_EQ(Literal(drop), R"({"activeClass":"ui-state-hover","hoverClass":"ui-state-hover"})");
  drop->SetActiveClass("on");
  EXPECT_EQ(Literal(drop), R"({"activeClass":"on","hoverClass":"ui-state-hover"})");
  drop->SetDisabled(false);
  drop->SetTolerance("fit");
  drop->GetOnAccept()->SetScript("function (){ return true; }");
  // The comparison is exact, so it also pins the order of the keys, which here is not the order of
  // the member table.
  EXPECT_EQ(Literal(drop), R"({"accept":function (){ return true; },"tolerance":"fit","activeClass":"on",)"
                           R"("disabled":false,"hoverClass":"ui-state-hover"})");
}

TEST_F(DragDropTest, ResizeHandlersTakeTheirArgumentsWithoutBlank) {
  TIWZQJQResizeOptions* rs = Ctl->GetJQResizeOptions();
  rs->GetOnResize()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // that the script begins with this head.
  EXPECT_EQ(rs->GetOnResize()->GetScriptToExecute().rfind("function (event,ui){", 0), 0u);
  rs->SetHandles("all");
  rs->SetMinWidth(50);
  // The duration takes a number as well as a named speed; its default is the text "slow". The
  // number is written without quotes.
  rs->SetAnimateDuration(Variant(400));
  std::string lit = Literal(rs);
  for (const char* part : {R"("animateDuration":400)", R"("handles":"all")", R"("minWidth":50)"})
    EXPECT_THAT(lit, HasSubstr(part));
}

// The three interactions act on the element that carries the control's own name, not on an inner
// or surrounding one.
TEST_F(DragDropTest, InteractionsTargetTheWidgetElement) {
  EXPECT_EQ(Ctl->GetJQDragOptions()->GetJQHTMLName(), "TEST1");
  EXPECT_EQ(Ctl->GetJQDropOptions()->GetJQHTMLName(), "TEST1");
  EXPECT_EQ(Ctl->GetJQResizeOptions()->GetJQHTMLName(), "TEST1");
}

// ---------------------------------------------------------------------------
// The drag switch and the container's z-order
// ---------------------------------------------------------------------------

TEST_F(DragDropTest, EnablingDragRaisesTheContainerOnceDisablingLowersIt) {
  // A level of its own, so that the raise to 6 and the return to 5 can be told from a reset to
  // some fixed value.
  Ctl->SetZIndex(5);
  TIWZQJQDragOptions* drag = Ctl->GetJQDragOptions();
  struct TStep {
    bool Disabled;
    int ZIndex;
  };
  // Repeating a value leaves the level alone (the level must not creep up
  // each time the same value is assigned again).
  const TStep steps[] = {{false, 6}, {false, 6}, {true, 5}, {true, 5}, {false, 6}};
  for (const TStep& s : steps) {
    drag->SetDisabled(s.Disabled);
    EXPECT_EQ(drag->GetDisabled(), s.Disabled);
    EXPECT_EQ(Ctl->GetZIndex(), s.ZIndex);
  }
}

TEST_F(DragDropTest, TheSwitchThroughItsPropertyAndThroughAssignShiftsToo) {
  Ctl->SetZIndex(2);
  TIWZQJQDragOptions* drag = Ctl->GetJQDragOptions();
  // Setting the value through its property information must pass through the same setter as a
  // direct call, or the level would stay at 2.
  rtl::SetPropValue(drag, *rtl::GetPropInfo(drag, "Disabled"), Variant(false));
  EXPECT_EQ(Ctl->GetZIndex(), 3);
  auto* other = rtl::Create<TDDCtl>(Form);
  other->SetName("Other");
  other->SetZIndex(2);
  // The copy turns the target's switch from disabled to enabled, which raises its own level from 2
  // to 3. The source's level is not what is copied, although it happens to be 3 as well.
  other->SetJQDragOptions(drag);
  EXPECT_FALSE(other->GetJQDragOptions()->GetDisabled());
  EXPECT_EQ(other->GetZIndex(), 3);
  // The second copy finds the switch already enabled, so the level stays at 3.
  other->SetJQDragOptions(drag);
  EXPECT_EQ(other->GetZIndex(), 3);
}

TEST_F(DragDropTest, LoadingKeepsTheStoredLevel) {
  Ctl->SetZIndex(6);
  // While loading, the switch takes its value but leaves the level alone. The stored 6 already
  // contains the raise, and adding it again would lift the control by one with every load.
  Ctl->SetStateFlag(rtl::csLoading, true);
  Ctl->GetJQDragOptions()->SetDisabled(false);
  // Cleared before the checks, which shows that the end of loading does not make up for the
  // skipped raise either.
  Ctl->SetStateFlag(rtl::csLoading, false);
  EXPECT_EQ(Ctl->GetZIndex(), 6);
  EXPECT_FALSE(Ctl->GetJQDragOptions()->GetDisabled());
}

TEST_F(DragDropTest, AnOwnerThatIsNoContainerIsLeftAlone) {
  // This control is no container, so the switch has no level to shift; it must still take its
  // value.
  auto* ctl = rtl::Create<zqtest::TTestControl>(nullptr);
  auto* drag = static_cast<TIWZQJQDragOptions*>(
      TIWZQJSon::CreateSingle(TIWZQJQDragOptions::StaticClass(), ctl, "JQDragOptions"));
  drag->SetDisabled(false);
  EXPECT_FALSE(drag->GetDisabled());
  drag->Free();
  // Without any owner the switch still works, and the element name is empty because there is no
  // control to take it from.
  auto* lone = static_cast<TIWZQJQDragOptions*>(
      TIWZQJSon::CreateSingle(TIWZQJQDragOptions::StaticClass(), nullptr, "JQDragOptions"));
  lone->SetDisabled(false);
  EXPECT_EQ(lone->GetJQHTMLName(), "");
  // These two option objects were created by hand and are freed by hand. The first goes before the
  // control that owns it.
  lone->Free();
  ctl->Free();
}

// ---------------------------------------------------------------------------
// With the container
// ---------------------------------------------------------------------------

TEST_F(DragDropTest, EnabledDragRendersItsLiteralAndTakesThePostedPosition) {
  // Starts at left 10 and top 20, different from the posted 12 and 34, so that an ignored or
  // swapped value shows up.
  Ctl->SetBounds(10, 20, 100, 50);
  // Enabling is what makes the container write the draggable call and list the position input;
  // nothing else is set here.
  Ctl->GetJQDragOptions()->SetDisabled(false);
  std::string script = Ctl->GetRenderExtraScript();
  EXPECT_THAT(script, HasSubstr(R"($("#TEST1").draggable({disabled:false,stop:function (event, ui){var myarr = [];)"));
  EXPECT_THAT(script, HasSubstr(R"(ZQSetHiddenInputVal("TEST1_POS",myarr);})"));
  rtl::TStringList names;
  Ctl->GetInputControlNames(&names);
  // Stops here if the list is empty, because the next line reads its first entry.
  ASSERT_EQ(names.GetCount(), 1);
  EXPECT_EQ(names.Get(0), "TEST1_POS");
  // Left comes first, then top, in the order in which the stop handler pushes them into its array.
  // Changing the order on one side would swap the coordinates.
  Ctl->SetValueByName("TEST1_POS", "12,34");
  EXPECT_EQ(Ctl->GetLeft(), 12);
  EXPECT_EQ(Ctl->GetTop(), 34);
}

TEST_F(DragDropTest, EnabledResizeRendersItsLiteralAndTakesThePostedSize) {
  Ctl->SetBounds(10, 20, 100, 50);
  // Only the resizable is enabled, so its call and its posted size work without the drag switch.
  Ctl->GetJQResizeOptions()->SetDisabled(false);
  std::string script = Ctl->GetRenderExtraScript();
  EXPECT_THAT(script, HasSubstr(R"($("#TEST1").resizable({disabled:false,stop:function (event,ui){)"));
  // Width comes first, then height, matching the array built by the resizable's stop handler: 120
  // becomes the width and 80 the height.
  Ctl->SetValueByName("TEST1_SIZE", "120,80");
  EXPECT_EQ(Ctl->GetWidth(), 120);
  EXPECT_EQ(Ctl->GetHeight(), 80);
}

}  // namespace
}  // namespace zqdd
