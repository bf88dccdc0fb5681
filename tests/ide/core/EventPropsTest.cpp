// The Events row: the tree of server events below a component.
#include <gtest/gtest.h>

#include "core/framework/options/IWZQJQFunc.h"
#include "ide/core/IWZQEventProps.h"
#include "platform/ide/Designer.h"
#include "platform/vcl/Forms.h"
#include "tests/core/framework/OptionTestSupport.h"

namespace {

using namespace zqdcl;

/// A class holding an object of its own class: the walk must end.
class TSelfHolder : public rtl::TPersistent {
  // GetNext returns null, so the loop exists in the declared types alone: a walk over the class's
  // properties meets TSelfHolder again under Next without any object being there.
  RTL_DECLARE_CLASS(TSelfHolder, rtl::TPersistent)
 public:
  TSelfHolder* GetNext() const { return nullptr; }
};
RTL_DEFINE_CLASS(TSelfHolder, "EventPropsTest") { c.Prop("Next", &TSelfHolder::GetNext); }

/// The same, with a server event beside it.
class TSelfHolderWithEvent : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TSelfHolderWithEvent, rtl::TPersistent)
 public:
  TSelfHolderWithEvent* GetNext() const { return nullptr; }
  zq::TIWZQEvent GetOnEvent() const { return {}; }
  void SetOnEvent(const zq::TIWZQEvent&) {}
};
// Next is registered ahead of OnEvent, so a walk in registration order has to get past the class's
// reference to itself and still go on to the event.
RTL_DEFINE_CLASS(TSelfHolderWithEvent, "EventPropsTest") {
  c.Prop("Next", &TSelfHolderWithEvent::GetNext);
  c.Prop("OnEvent", &TSelfHolderWithEvent::GetOnEvent, &TSelfHolderWithEvent::SetOnEvent);
}

// Writes a row's line first, then calls AVisit, then descends. An edit made by AVisit therefore
// does not show in that row's own line, while the rows below are read after it.
void Tree(ide::TPropertyEditor* ARow, const std::string& AIndent, std::string& AOut,
          const std::function<void(ide::TPropertyEditor*)>& AVisit) {
  AOut += AIndent + ARow->GetName() + " = " + ARow->GetValue() + "\n";
  AVisit(ARow);
  if (ARow->GetAttributes().Contains(ide::paSubProperties))
    ARow->GetProperties([&](ide::TPropertyEditor* sub) { Tree(sub, AIndent + "  ", AOut, AVisit); });
}

// Button is created with Form as its owner, so TearDown frees Form alone.
class EventsRow : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = rtl::Create<vcl::TForm>(nullptr);
    Form->SetName("Form1");
    Button = rtl::Create<zqtest::TTestControl>(Form);
    Button->SetName("Button1");
    // The property is looked up on TIWZQJSon, while the rows are initialised with Button as the
    // object: the editor starts from that pair.
    EventsProp = rtl::GetPropInfo(zq::TIWZQJSon::StaticClass(), "_Events_");
  }
  void TearDown() override { Form->Free(); }
  vcl::TForm* Form = nullptr;
  zqtest::TTestControl* Button = nullptr;
  const rtl::TPropInfo* EventsProp = nullptr;
  // It has no root, which is enough for the test that creates no handler; the other tests build a
  // designer with a root of their own.
  ide::TFormDesigner Designer{nullptr, "TIWForm1"};
};

// The handler's name joins the component, the rows between and the event without its "On":
// Button1, Opts and OnClick give Button1OptsClick.
TEST_F(EventsRow, ListsNestedEventsAndTheLeafCreatesTheNamedHandler) {
  ide::TFormDesigner designer(Form, "TIWForm1");
  TIWZQEventProperty row(&designer);
  row.Initialize({{Button, EventsProp}});
  std::string tree;
  Tree(&row, "", tree, [&](ide::TPropertyEditor* r) {
    if (r->GetName() == "OnEvent" && r->GetValue().empty()) {
      EXPECT_EQ(r->GetEditLimit(), 63);
      r->Edit();
    }
  });
  // Each row as it read before its own double click.
  EXPECT_EQ(tree,
            "Events = (TTestControl)\n"
            "  Opts = (TTestOptions)\n"
            "    OnClick = (TIWZQJSonFunc)\n"
            "      OnEvent = \n");
  // Read through the object and not through the row, so the handler must have reached the nested
  // options.
  EXPECT_EQ(designer.GetMethodName(Button->GetOpts()->OnClick()->GetOnEvent().Method()), "Button1OptsClick");
  EXPECT_EQ(designer.GetShownMethods().front(), "Button1OptsClick");
  EXPECT_TRUE(designer.IsModified());
}

// Here Button is the designer's root. The name then starts with the designed class less its T, and
// the parent rows keep their full names: TIWFrame7, Opts and OnClick give IWFrame7OptsOnClick.
TEST_F(EventsRow, TheRootsOwnLeafIsNamedByTheDesignedClassAndTheParentRows) {
  ide::TFormDesigner designer(Button, "TIWFrame7");
  TIWZQEventProperty row(&designer);
  row.Initialize({{Button, EventsProp}});
  std::vector<std::string> created;
  std::string tree;
  Tree(&row, "", tree, [&](ide::TPropertyEditor* r) {
    if (r->GetName() == "OnEvent" && r->GetValue().empty()) {
      r->Edit();
      // Taken after Edit(), so it is the new handler's name, which the tree text does not hold.
      created.push_back(r->GetValue());
    }
  });
  ASSERT_FALSE(created.empty());
  EXPECT_EQ(created.front(), "IWFrame7OptsOnClick");
}

// Both self-holding classes must end the walk, one with no event found and one with an event
// beside the loop; a null class counts as holding none.
TEST(EventsRowWalk, AClassHoldingItsOwnClassEnds) {
  EXPECT_FALSE(HoldsServerEvent(TSelfHolder::StaticClass()));
  EXPECT_TRUE(HoldsServerEvent(TSelfHolderWithEvent::StaticClass()));
  EXPECT_TRUE(HoldsServerEvent(zqtest::TTestOptions::StaticClass()));
  EXPECT_FALSE(HoldsServerEvent(nullptr));
}

TEST_F(EventsRow, WithoutAnObjectTheRowSaysNone) {
  TIWZQEventProperty row(&Designer);
  // Asked before Initialize, when the row has no object yet.
  EXPECT_EQ(row.GetValue(), "(None)");
  row.Initialize({{Button, EventsProp}});
  EXPECT_EQ(row.GetName(), "Events");
  EXPECT_EQ(row.GetAttributes(),
            (ide::TPropertyAttributes{ide::paSubProperties, ide::paMultiSelect, ide::paReadOnly, ide::paRevertable}));
}

}  // namespace
