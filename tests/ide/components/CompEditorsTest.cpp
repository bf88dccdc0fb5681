// The desktop component editors in the design host: the menus, the verbs
// that add and select children, the child checks, the select-tab step, the
// double clicks and the inspector rows the plug-in registers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommonIntf.h"
#include "platform/ide/DesignEditors.h"
#include "platform/ide/DesignHost.h"
#include "tests/ide/DesignFolderGuard.h"

namespace {

// Drives an in-process design host with short text scripts and compares what the component editors
// print, select, add or open. SetUp loads both plug-ins and makes a form in a new host for each
// test; the helpers then turn component names and verb captions into objects and script lines. Run
// and Fails act on that same host, so the form, its components and the selection carry over from
// one script to the next within a test. A verb line acts on the current selection, which a drop or
// an add verb moves, so the order of the lines matters.
class CompEditors : public ::testing::Test {
 protected:
  // Declared before the host, so the guard is in place when the host is built and is destroyed
  // after it. Swapping the two members would reverse both.
  testsupport::TDesignFolderGuard FFolder{"zqcompeditors-"};
  ide::TDesignHost FHost;

  void SetUp() override {
    // The core plug-in is loaded before the desktop one, and the form is made last because the
    // tests drop their components on it. The path macros are joined to the text beside them, so
    // they must expand to string literals.
    Run("load " ZQ_DCL_CORE_PATH " dclcore\n"
        "load " ZQ_DCL_COMPS_PATH " dclcomps\n"
        "form TIWZQJQFrame TIWFrame1 IWFrame1\n");
  }

  std::string Run(const std::string& AScript) { return testsupport::RunDesignScript(FHost, AScript); }

  /// The error a script ends with.
  std::string Fails(const std::string& AScript) {
    std::istringstream in(AScript);
    std::ostringstream out, err;
    // A script that unexpectedly succeeds is recorded as a failure here, but the helper still
    // returns, with whatever the error stream holds. The normal output is dropped.
    EXPECT_FALSE(FHost.Run(in, out, err));
    return err.str();
  }

  ide::TFormDesigner* Designer() { return FHost.Designer(); }
  rtl::TComponent* Find(const std::string& AName) { return Designer()->GetComponent(AName); }

  // Null unless exactly one object is selected and that object is a component: no selection and a
  // selection of two give the same answer.
  rtl::TComponent* Selected() {
    std::vector<rtl::TPersistent*> sel = Designer()->GetSelections();
    return sel.size() == 1 ? dynamic_cast<rtl::TComponent*>(sel[0]) : nullptr;
  }

  /// The index of the selection's verb `ACaption` (-1: none).
  int VerbIndex(const std::string& ACaption) {
    // The editor is made for the current selection, so an index holds only while that selection
    // lasts: "&Add Tab" is 6 on a new tabs control and 0 on one of its sheets. One component must
    // be selected when this is called.
    auto editor = ide::GetComponentEditor(Selected(), Designer());
    for (int i = 0; i < editor->GetVerbCount(); ++i)
      if (editor->GetVerb(i) == ACaption) return i;
    return -1;
  }

  // The index is looked up while the script text is being built, before any of it runs. The
  // component that owns the verb must therefore be selected already and not by an earlier line of
  // the same script. A caption that is not found fails the test and yields "verb -1".
  std::string Verb(const std::string& ACaption) {
    const int i = VerbIndex(ACaption);
    EXPECT_GE(i, 0) << ACaption;
    return "verb " + std::to_string(i) + "\n";
  }

  int ComponentCount() { return Designer()->GetRoot()->GetComponentCount(); }
};

TEST_F(CompEditors, MenusOfTheContainersAndTheirChildren) {
  struct TCase {
    const char* Drop;
    const char* Verbs;
  };
  const std::string base = testsupport::kScriptContainerVerbs;
  // The rows share one form, so each drop needs a name of its own (Tabs1, Tabs2). Where a drop is
  // followed by "verb 6", that verb adds a sheet and selects it, and the menu listed is the
  // sheet's, not the container's.
  for (const TCase& t : {
           TCase{"drop TIWZQJQTabs Tabs1\n", "6: &Add Tab\n7: &Select Tab...\n"},
           TCase{"drop TIWZQJQTabs Tabs2\nverb 6\n", "0: &Add Tab\n1: &Select Tab...\n2: Refresh\n"},
           TCase{"drop TIWZQJQAccordion Acc1\nverb 6\n", "0: &Add Tab\n1: &Select Tab...\n2: Refresh\n"},
           TCase{"drop TIWZQJQDialog Dialog1\n", "6: -\n7: &Dialog Buttons\n"},
           TCase{"drop TIWZQJQGrid Grid1\n", "6: Columns\n"},
           TCase{"drop TIWZQJQWizard Wizard1\n", "6: &Add Step\n"},
           TCase{"drop TIWZQJQWizardStep Step1\n", "0: &Add Step\n1: Refresh\n"},
           TCase{"drop TIWZQJQCarouselPanel Panel1\n", "0: &Add Panel\n"},
           TCase{"drop TIWZQJQLayout Layout1\n", "6: &Add SplitPanel\n"},
           TCase{"drop TIWZQJQResponsiveList List1\n", "6: &Add Item\n"},
           TCase{"drop TIWZQJsPlumb Plumb1\n", "6: &Add Item\n"},
       }) {
    SCOPED_TRACE(t.Drop);
    const std::string out = Run(std::string(t.Drop) + "verbs\n");
    const std::string verbs = t.Verbs;
    // Text that starts at index 0 is the whole menu. Text that starts at 6 holds only the
    // control's own verbs, which follow the shared ones numbered 0 to 5.
    EXPECT_EQ(out, verbs[0] == '0' ? verbs : base + verbs);
  }
}

TEST_F(CompEditors, AddTabOnASheetAddsToItsControlAndSelectsTheNewSheet) {
  Run("drop TIWZQJQTabs Tabs1\nverb 6\n");
  auto* tabs = dynamic_cast<zq::IIWZQJQTabContainerDesign*>(Find("Tabs1"));
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->GetTabCount(), 1);
  rtl::TComponent* first = tabs->GetTabItem(0)->GetComponent();
  EXPECT_EQ(Selected(), first);
  // Runs with the first sheet selected, so this is the sheet's own add verb. It must add beside
  // the sheet, in Tabs1, which takes the count from 1 to 2.
  Run("verb 0\n");
  ASSERT_EQ(tabs->GetTabCount(), 2);
  EXPECT_EQ(Selected(), tabs->GetTabItem(1)->GetComponent());
  EXPECT_NE(Selected(), first);
}

TEST_F(CompEditors, SelectTabCancelledSelectsNothingAndOkSelectsTheActiveSheet) {
  // Each add moves the selection to the new sheet, whose menu ends at index 2. Tabs1 is therefore
  // selected again before the second "verb 6", and once more so that the dialog below starts from
  // the control.
  Run("drop TIWZQJQTabs Tabs1\nverb 6\nselect Tabs1\nverb 6\nselect Tabs1\n");
  auto* tabs = dynamic_cast<zq::IIWZQJQTabContainerDesign*>(Find("Tabs1"));
  ASSERT_EQ(tabs->GetTabCount(), 2);
  // The answers stand before the verb, because the dialog is opened and closed within that one
  // line.
  EXPECT_EQ(Run("answer press Cancel\nverb 7\n"), "dialog Select Active Tab: Cancel\n");
  EXPECT_EQ(Selected(), Find("Tabs1"));
  EXPECT_EQ(Run("answer set lbTabs.ItemIndex 0\nanswer press OK\nverb 7\n"), "dialog Select Active Tab: OK\n");
  EXPECT_EQ(tabs->GetActiveTabIndex(), 0);
  EXPECT_EQ(Selected(), tabs->GetTabItem(0)->GetComponent());
  // From a sheet, the dialog works on the sheet's control.
  Run("select " + tabs->GetTabItem(0)->GetComponent()->GetName() + "\n");
  // On a sheet the dialog is verb 1; on the control the same command is verb 7, after the six
  // shared verbs.
  EXPECT_EQ(Run("answer set lbTabs.ItemIndex 1\nanswer press OK\nverb 1\n"), "dialog Select Active Tab: OK\n");
  EXPECT_EQ(Selected(), tabs->GetTabItem(1)->GetComponent());
}

TEST_F(CompEditors, AChildWithoutItsContainerRefusesEveryVerbAndNothingChanges) {
  struct TCase {
    const char* Class;
    const char* Name;
    int Verb;
    const char* Message;
  };
  // Each class is dropped straight on the form, so it has no container. The names are unique
  // because the components stay on the shared form, and each message quotes the name of its own
  // component.
  for (const TCase& t : {
           TCase{"TIWZQJQWizardStep", "S1", 0, "Step \"S1\" without Wizard assigned!"},
           TCase{"TIWZQJQWizardStep", "S2", 1, "Step \"S2\" without Wizard assigned!"},
           TCase{"TIWZQJQTab", "T1", 0, "Tab \"T1\" without TabContainer!"},
           TCase{"TIWZQJQTab", "T2", 1, "Tab \"T2\" without TabContainer!"},
           TCase{"TIWZQJQTab", "T3", 2, "Tab \"T3\" without TabContainer!"},
           TCase{"TIWZQJQAccordionTab", "A1", 0, "Tab \"A1\" without TabContainer!"},
           TCase{"TIWZQJQLayoutPanelRegion", "P1", -1, "SplitPanel \"P1\" without SplitPanelContainer!"},
           TCase{"TIWZQJQCarouselPanel", "C1", 0, "CarouselPanel \"C1\" without Carousel container!"},
           TCase{"TIWZQJsPlumbPanelItem", "I1", -1, "Item \"I1\" should have JSPlumb container!"},
           TCase{"TIWZQJQResponsiveListItem", "L1", -1, "Item \"L1\" is not assigned to List!"},
       }) {
    SCOPED_TRACE(t.Name);
    Run(std::string("drop ") + t.Class + " " + t.Name + "\n");
    // -1: the first own verb, after the base verbs the child shows.
    const int verb = t.Verb >= 0 ? t.Verb : VerbIndex(t.Class == std::string("TIWZQJQLayoutPanelRegion")
                                                          ? "&Add SplitPanel"
                                                          : "&Add Item");
    const int before = ComponentCount();
    // The message and its newline must be the entire error text. The two checks after it show that
    // the refusal came before anything was created or selected.
    EXPECT_EQ(Fails("verb " + std::to_string(verb) + "\n"), std::string(t.Message) + "\n");
    EXPECT_EQ(ComponentCount(), before);
    EXPECT_EQ(Selected(), Find(t.Name));
  }
}

TEST_F(CompEditors, AddVerbsSelectTheNewChildOfTheContainer) {
  struct TCase {
    const char* Container;
    const char* Caption;
    const char* Child;
  };
  // The container and its child use the same caption, often at different indexes, so the verb is
  // looked up by caption both times.
  for (const TCase& t : {
           TCase{"TIWZQJQLayout", "&Add SplitPanel", "TIWZQJQLayoutPanelRegion"},
           TCase{"TIWZQJQCarousel", "&Add Panel", "TIWZQJQCarouselPanel"},
           TCase{"TIWZQJsPlumb", "&Add Item", "TIWZQJsPlumbPanelItem"},
           TCase{"TIWZQJQResponsiveList", "&Add Item", "TIWZQJQResponsiveListItem"},
           TCase{"TIWZQJQWizard", "&Add Step", "TIWZQJQWizardStep"},
       }) {
    SCOPED_TRACE(t.Container);
    // Drops the leading T of the class name and adds a 1: TIWZQJQLayout is dropped as
    // IWZQJQLayout1.
    const std::string name = std::string(t.Container).substr(1) + "1";
    Run(std::string("drop ") + t.Container + " " + name + "\n");
    const int before = ComponentCount();
    Run(Verb(t.Caption));
    rtl::TComponent* child = Selected();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->ClassName(), t.Child);
    EXPECT_EQ(ComponentCount(), before + 1);
    // The child's own verb adds a sibling to the same container and selects it.
    Run(Verb(t.Caption));
    rtl::TComponent* sibling = Selected();
    ASSERT_NE(sibling, nullptr);
    EXPECT_NE(sibling, child);
    EXPECT_EQ(sibling->ClassName(), t.Child);
    EXPECT_EQ(ComponentCount(), before + 2);
  }
}

TEST_F(CompEditors, WizardStepRefreshAsksItsWizardAndAddsNothing) {
  Run("drop TIWZQJQWizard Wizard1\nverb 6\n");
  const int before = ComponentCount();
  // The wizard's add verb left the new step selected, so verb 1 is the step's Refresh. With a
  // wizard assigned it prints nothing and raises no error.
  EXPECT_EQ(Run("verb 1\n"), "");
  EXPECT_EQ(ComponentCount(), before);
}

TEST_F(CompEditors, DoubleClicksOpenTheHandlerOrCollectionOfTheTable) {
  struct TCase {
    const char* Drop;
    std::vector<std::string> Shown;
    std::vector<std::string> Collections;
  };
  for (const TCase& t : {
           TCase{"drop TIWZQJQButton IWZQJQButton1\n", {"IWZQJQButton1JQButtonOptionsClick"}, {}},
           TCase{"drop TIWZQJQTabs Tabs1\n", {"Tabs1JQTabOptionsSelect"}, {}},
           TCase{"drop TIWZQJQDialog Dialog1\n", {"Dialog1JQDialogOptionsClose"}, {}},
           TCase{"drop TIWZQJQDynaTree Tree1\n", {}, {"Tree1.Nodes"}},
           TCase{"drop TIWZQJQSocialButtons Social1\n", {}, {"Social1.ShareButtons"}},
           TCase{"drop TIWZQJQMenu Menu1\n", {}, {"Menu1.MenuItems"}},
           // Events the inputs publish: the framework's async events, the suggestion list's data.
           TCase{"drop TIWZQJQEdit Edit1\n", {"Edit1AsyncChange"}, {}},
           TCase{"drop TIWZQJQAutoComplete Auto1\n", {"Auto1GetAutoCompleteData"}, {}},
           TCase{"drop TIWZQJQRadioGroup Group1\n", {"Group1AsyncClick"}, {}},
           TCase{"drop TIWZQJQRadioButton Radio1\n", {"Radio1AsyncClick"}, {}},
           // Neither a date picker nor an edit: the host's own double click.
           TCase{"drop TIWZQJQDateTimePicker Picker1\n", {}, {}},
           TCase{"drop TIWZQJQSpinEdit Spin1\n", {}, {}},
           // The grid bypasses the table: its columns.
           TCase{"drop TIWZQJQGrid Grid1\n", {}, {"Grid1.ColModel"}},
       }) {
    SCOPED_TRACE(t.Drop);
    // The designer's two lists keep growing over all the rows, so their state before the double
    // click is copied and only the entries added after it are compared. A row with both lists
    // empty expects the double click to add nothing to either.
    const std::vector<std::string> shown = Designer()->GetShownMethods();
    const std::vector<std::string> opened = Designer()->GetCollectionEditors();
    Run(std::string(t.Drop) + "edit\n");
    EXPECT_EQ(std::vector<std::string>(Designer()->GetShownMethods().begin() + shown.size(),
                                       Designer()->GetShownMethods().end()),
              t.Shown);
    EXPECT_EQ(std::vector<std::string>(Designer()->GetCollectionEditors().begin() + opened.size(),
                                       Designer()->GetCollectionEditors().end()),
              t.Collections);
  }
  // A second double click shows the same handler, made once.
  Run("select IWZQJQButton1\nedit\n");
  // The last handler the table showed was Radio1AsyncClick, so finding the button's handler at the
  // end proves that the second double click showed it again.
  EXPECT_EQ(Designer()->GetShownMethods().back(), "IWZQJQButton1JQButtonOptionsClick");
  int made = 0;
  // Adds 1 for each entry of that name, so a handler made twice would give 2.
  for (const ide::TDesignMethod& m : Designer()->GetMethodTable())
    made += m.Name == "IWZQJQButton1JQButtonOptionsClick";
  EXPECT_EQ(made, 1);
}

TEST_F(CompEditors, ColumnsAndDialogButtonsVerbsOpenTheirCollections) {
  // Verb 6 of the dialog is the separator line "-". Running it must open nothing, which is why
  // only two collections are expected from three verbs.
  Run("drop TIWZQJQGrid Grid1\nverb 6\ndrop TIWZQJQDialog Dialog1\nverb 6\nverb 7\n");
  EXPECT_EQ(Designer()->GetCollectionEditors(), (std::vector<std::string>{"Grid1.ColModel", "Dialog1.Buttons"}));
}

TEST_F(CompEditors, RegionsShowTheirScrollBarsAndDatesGetTheDateRows) {
  Run("drop TIWZQJQRegion Region1\ndrop TIWZQJQButton Button1\ndrop TIWZQJQDateTimePicker Picker1\n"
      "drop TIWZQJQScheduler Scheduler1\n");
  // Gives null both when the object has no such property and when no editor class is found for it,
  // so the Button1 checks below accept either case.
  auto editorOf = [](rtl::TObject* AInstance, const char* AProperty) {
    const rtl::TPropInfo* p = rtl::GetPropInfo(AInstance, AProperty);
    return p ? ide::GetPropertyEditorClass(AInstance, *p) : nullptr;
  };
  for (const char* bar : {"HorzScrollBar", "VertScrollBar"}) {
    EXPECT_EQ(editorOf(Find("Region1"), bar), ide::TClassProperty::StaticClass()) << bar;
    EXPECT_EQ(editorOf(Find("Button1"), bar), nullptr) << bar;
  }
  EXPECT_EQ(editorOf(Find("Picker1"), "DateTime"), ide::TDateTimeProperty::StaticClass());
  // ShowDay belongs to the scheduler's options object, not to the scheduler, so that object is
  // fetched through its property first.
  const rtl::TPropInfo* options = rtl::GetPropInfo(Find("Scheduler1"), "JQSchedulerOptions");
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(editorOf(rtl::GetObjectProp(Find("Scheduler1"), *options), "ShowDay"), ide::TDateProperty::StaticClass());
}

}  // namespace
