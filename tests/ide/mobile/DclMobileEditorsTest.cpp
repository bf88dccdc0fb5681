// The mobile plug-in's editors and rows in process: double clicks, the verbs
// of the collapsible set and the layout grid, the option-class rows and the
// theme-letter rows, with the plug-in's registrations filed under a scope of
// the test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ide/mobile/IWZQDclMobileReg.h"
#include "mobile/inputs/IWZQJQMEdit.h"
#include "mobile/inputs/IWZQJQMLabel.h"
#include "mobile/inputs/IWZQJQMMobiScroll.h"
#include "mobile/inputs/IWZQJQMMobiScroll2.h"
#include "mobile/pages/IWZQJQMAccordion.h"
#include "mobile/pages/IWZQJQMButton.h"
#include "mobile/pages/IWZQJQMGridPanel.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "core/design/IWZQDsnDialogs.h"
#include "platform/ide/Designer.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest_dclmobileeditors {

using namespace zq;
using namespace zqdcl;

// SetUp registers under this name and TearDown withdraws by it, so both must use the same text.
constexpr const char* kScope = "dclmobile-editors";

// Puts a form designer over the fixture's form with the plug-in registered. The helpers ask the
// registry for editors and rows as the designer would, so the tests check the registrations
// together with the classes behind them.
class DclMobileEditors : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    {
      // The scope lives only for this block, so nothing beyond the plug-in's own registrations is
      // filed under the name.
      ide::TPackageScope scope(kScope);
      DclMobileRegister();
    }
    Designer = std::make_unique<ide::TFormDesigner>(Form, "TIWForm1");
  }
  void TearDown() override {
    // The designer works on the form, so it goes first, then the registrations, and the form last
    // with the base fixture.
    Designer.reset();
    ide::WithdrawPackage(kScope);
    TFormFixture::TearDown();
  }
  // Creates the control directly on the form, which owns it, without going through the designer.
  // The selection is therefore not touched, and the tests can tell which selection a verb made.
  template <class T>
  T* Drop(const std::string& AName) {
    T* c = rtl::Create<T>(Form);
    c->SetName(AName);
    c->SetParent(Form);
    return c;
  }
  // Each call looks up and creates a new editor owned by the caller, so two calls for one
  // component share no editor state.
  std::unique_ptr<ide::TComponentEditor> Editor(rtl::TComponent* AComponent) {
    return ide::GetComponentEditor(AComponent, Designer.get());
  }
  // A property that is not published records a failure and gives null. The test goes on after
  // that, so callers check the row before they use it where a null would crash.
  std::unique_ptr<ide::TPropertyEditor> Row(rtl::TObject* AInstance, const std::string& AName) {
    const rtl::TPropInfo* p = rtl::GetPropInfo(AInstance, AName);
    EXPECT_NE(p, nullptr) << AName;
    return p ? ide::CreatePropertyEditor(AInstance, *p, Designer.get()) : nullptr;
  }
  static std::vector<std::string> Values(ide::TPropertyEditor& ARow) {
    std::vector<std::string> v;
    ARow.GetValues([&](const std::string& s) { v.push_back(s); });
    return v;
  }
  std::vector<std::string> Verbs(ide::TComponentEditor& AEditor) {
    std::vector<std::string> v;
    for (int i = 0; i < AEditor.GetVerbCount(); ++i) v.push_back(AEditor.GetVerb(i));
    return v;
  }

  std::unique_ptr<ide::TFormDesigner> Designer;
};

TEST_F(DclMobileEditors, DoubleClickOnAButtonOpensItsVClickHandlerOtherControlsFallBack) {
  auto* button = Drop<TIWZQJQMButton>("IWZQJQMButton1");
  auto editor = Editor(button);
  EXPECT_EQ(editor->ClassName(), "TIWZQJQMComponentEditor");
  editor->Edit();
  // The handler's name is the component's name followed by the property path JQMButtonOptions,
  // Events, OnVClick, with the "On" dropped from the event.
  EXPECT_EQ(Designer->GetShownMethods(), (std::vector<std::string>{"IWZQJQMButton1JQMButtonOptionsEventsVClick"}));
  EXPECT_TRUE(button->GetJQMButtonOptions()->GetEvents()->GetOnVClick()->GetOnEvent()) << "the event holds it";
  // A second editor finds the event already assigned and shows the existing handler, so the method
  // table stays at one entry.
  Editor(button)->Edit();
  EXPECT_EQ(Designer->GetMethodTable().size(), 1u) << "the handler is made once";

  auto* label = Drop<TIWZQJQMLabel>("IWZQJQMLabel1");
  auto labelEditor = Editor(label);
  EXPECT_EQ(labelEditor->ClassName(), "TIWZQJQMComponentEditor");
  // Taken after the button's two double clicks, so the comparison below sees only what the label's
  // editor adds.
  const std::size_t shown = Designer->GetShownMethods().size();
  labelEditor->Edit();
  // The inherited double click runs the first verb, which does nothing here.
  EXPECT_EQ(Designer->GetMethodTable().size(), 1u);
  EXPECT_EQ(Designer->GetShownMethods().size(), shown);
}

TEST_F(DclMobileEditors, TabVerbsAddABlockAndSelectIt) {
  auto* set = Drop<TIWZQJQMAccordion>("IWZQJQMAccordion1");
  auto setEditor = Editor(set);
  // The plug-in's two verbs come after the inherited ones, so they are found from the end: with n
  // verbs, adding is n - 2 and selecting is n - 1.
  const int base = setEditor->GetVerbCount() - 2;
  EXPECT_EQ(setEditor->GetVerb(base), "&Add Tab");
  EXPECT_EQ(setEditor->GetVerb(base + 1), "&Select Tab...");
  setEditor->ExecuteVerb(base);
  ASSERT_EQ(set->GetTabCount(), 1);
  EXPECT_EQ(Designer->GetSelections(), (std::vector<rtl::TPersistent*>{set->GetTab(0)}));

  auto blockEditor = Editor(set->GetTab(0));
  EXPECT_EQ(blockEditor->ClassName(), "TIWZQJQMTabComponentEditor");
  EXPECT_EQ(Verbs(*blockEditor), Verbs(*setEditor));
  // The index found on the set also fits here because both verb lists are equal. Run from a block,
  // the verb adds a sibling to the same set and not something inside the block.
  blockEditor->ExecuteVerb(base);
  ASSERT_EQ(set->GetTabCount(), 2);
  EXPECT_EQ(Designer->GetSelections(), (std::vector<rtl::TPersistent*>{set->GetTab(1)}));
}

TEST_F(DclMobileEditors, SelectTabSelectsTheBlockTheDialogOpenedOnlyWithOk) {
  auto* set = Drop<TIWZQJQMAccordion>("IWZQJQMAccordion1");
  for (int i = 0; i < 3; ++i) set->AddNewTab();
  struct TCase {
    const char* Name;
    int Chosen;  // the dialog's list choice, -1 for none
    vcl::TModalResult Result;
    int Open;      // the open block afterwards
    int Selected;  // the block selected afterwards, -1: the form stays selected
  };
  // The second and third rows end alike for different reasons: Cancel ignores the list choice,
  // while OK has no choice to apply. In both no block is open and the form stays selected.
  const std::vector<TCase> cases{
      {"OK on the third block", 2, vcl::mrOk, 2, 2},
      {"Cancel", 0, vcl::mrCancel, -1, -1},
      {"OK without a choice and no open block", -1, vcl::mrOk, -1, -1},
  };
  // The verb must give the same result from the set and from one of its blocks. The second block
  // is used, and no case expects it to be opened or selected, so a mix-up with the editor's own
  // block would show.
  for (bool fromBlock : {false, true}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(fromBlock ? "block: " : "set: ") + c.Name);
      // Every case starts with no open block and the form selected, so nothing left by the case
      // before can pass for a result.
      set->SetActiveTabIndex(-1);
      Designer->SelectComponent(Form);
      std::vector<std::string> captions;
      // Stands in for the user: it notes the offered captions, makes the choice and returns the
      // button pressed. The three captions checked below also prove that the dialog was really
      // shown.
      vcl::TShowModalHandler previous = vcl::SetShowModalHandler([&](vcl::TForm* AForm) {
        auto* dialog = rtl::As<TSelectTabForm>(AForm);
        captions = dialog->lbTabs->GetItems()->ToStringArray();
        dialog->lbTabs->SetItemIndex(c.Chosen);
        return c.Result;
      });
      auto editor = Editor(fromBlock ? static_cast<rtl::TComponent*>(set->GetTab(1)) : set);
      editor->ExecuteVerb(editor->GetVerbCount() - 1);
      // The handler captures locals of this round by reference, so the previous one is put back
      // before they go out of scope.
      vcl::SetShowModalHandler(previous);
      EXPECT_EQ(captions.size(), 3u);
      EXPECT_EQ(set->GetActiveTabIndex(), c.Open);
      rtl::TPersistent* selected = c.Selected < 0 ? static_cast<rtl::TPersistent*>(Form) : set->GetTab(c.Selected);
      EXPECT_EQ(Designer->GetSelections(), (std::vector<rtl::TPersistent*>{selected}));
    }
  }
}

TEST_F(DclMobileEditors, AContainerlessBlockOrCellRaisesAndNothingChanges) {
  // The block and the cell are owned by the form but get no parent, which leaves them without a
  // container to work on.
  auto* block = rtl::Create<TIWZQJQMAccordionTab>(Form);
  block->SetName("Block1");
  auto* cell = rtl::Create<TIWZQJQMGridPanelRegion>(Form);
  cell->SetName("Cell1");
  Designer->SelectComponent(Form);
  struct TCase {
    rtl::TComponent* Component;
    // Counted from the end of the verb list, 1 being the last. For the block, 2 is adding and 1 is
    // selecting; for the cell, 1 is adding.
    int FromLast;
    const char* Message;
  };
  for (const TCase& c : {TCase{block, 2, "Tab \"Block1\" without TabContainer!"},
                         TCase{block, 1, "Tab \"Block1\" without TabContainer!"},
                         TCase{cell, 1, "Panel \"Cell1\" without PanelContainer!"}}) {
    SCOPED_TRACE(c.Message + std::string(" from last ") + std::to_string(c.FromLast));
    // The count after the failed verb must equal this one: the error has to come before a new
    // component is created, or nothing of it may remain.
    const int owned = Form->GetComponentCount();
    auto editor = Editor(c.Component);
    // Written out instead of using EXPECT_THROW because the message is compared too, including the
    // component's name in it.
    try {
      editor->ExecuteVerb(editor->GetVerbCount() - c.FromLast);
      ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
    EXPECT_EQ(Form->GetComponentCount(), owned);
    EXPECT_EQ(Designer->GetSelections(), (std::vector<rtl::TPersistent*>{Form}));
  }
}

TEST_F(DclMobileEditors, PanelVerbsAddACellToTheGridAndSelectIt) {
  auto* grid = Drop<TIWZQJQMGridPanel>("IWZQJQMGridPanel1");
  auto gridEditor = Editor(grid);
  EXPECT_EQ(gridEditor->ClassName(), "TIWZQJQMPanelContainerComponentEditor");
  EXPECT_EQ(Verbs(*gridEditor).back(), "&Add Panel");
  gridEditor->ExecuteVerb(gridEditor->GetVerbCount() - 1);
  ASSERT_EQ(grid->GetPanelCount(), 1);
  // The grid's items are not the cells themselves. The cell is the item's component, and that is
  // what the designer selects.
  auto* first = grid->GetPanelItem(0)->GetComponent();
  EXPECT_EQ(Designer->GetSelections(), (std::vector<rtl::TPersistent*>{first}));
  auto cellEditor = Editor(first);
  EXPECT_EQ(cellEditor->ClassName(), "TIWZQJQMPanelComponentEditor");
  // Run from a cell, the verb adds the next cell to the grid that holds it, as the second item
  // shows.
  cellEditor->ExecuteVerb(cellEditor->GetVerbCount() - 1);
  ASSERT_EQ(grid->GetPanelCount(), 2);
  EXPECT_EQ(Designer->GetSelections(), (std::vector<rtl::TPersistent*>{grid->GetPanelItem(1)->GetComponent()}));
}

TEST_F(DclMobileEditors, ClassNameRowsShowTheClassTheEnumerationJustChose) {
  auto* region = Drop<TIWZQJQMRegion>("IWZQJQMRegion1");
  auto* edit = Drop<TIWZQJQMEdit>("IWZQJQMEdit1");
  auto* scroll = Drop<TIWZQJQMMobiScroll>("IWZQJQMMobiScroll1");
  auto* scroll2 = Drop<TIWZQJQMMobiScroll2>("IWZQJQMMobiScroll21");
  auto* button = Drop<TIWZQJQMButton>("IWZQJQMButton1");
  // One step per row: set EnumProp of Enum to Value, then read OptionsProp of Owner. Enum and
  // Owner differ where the enumeration lies inside the options object, as with the button.
  struct TCase {
    rtl::TObject* Enum;
    const char* EnumProp;
    const char* Value;
    rtl::TObject* Owner;
    const char* OptionsProp;
    const char* RowClass;
    const char* Shown;
  };
  const std::vector<TCase> cases{
      {region, "RegionType", "jqmrtPage", region, "RegionOptions", "TIWZQJQMRegionOptionsBaseProperty",
       "TIWZQJQMRegionOptionsPage"},
      {region, "RegionType", "jqmrtContent", region, "RegionOptions", "TIWZQJQMRegionOptionsBaseProperty",
       "TIWZQJQMRegionOptionsContent"},
      // The edit options row is the selected object itself.
      {edit->GetJQMEditOptions(), "EditType", "jqmetTextArea", edit->GetJQMEditOptions(), "EditTypeOptions",
       "TIWZQJQMEditTypeOptionsProperty", "TIWZQJQMEditTypeTextAreaOptions"},
      {edit->GetJQMEditOptions(), "EditType", "jqmetNumber", edit->GetJQMEditOptions(), "EditTypeOptions",
       "TIWZQJQMEditTypeOptionsProperty", "TIWZQJQMEditTypeNumberOptions"},
      {scroll, "PresetType", "jqmspTime", scroll, "JQMMobiScrollOptions", "TIWZQJQMMobiScrollOptionsCoreProperty",
       "TIWZQJQMMobiScrollOptionsTime"},
      {scroll2, "Preset", "jqmspSelect", scroll2, "PresetOptions", "TIWZQJQMMobiScroll2PresetOptionsProperty",
       "TIWZQJQMMobiScroll2SelectOptions"},
      {button->GetJQMButtonOptions(), "ButtonType", "jqmbtSubmit", button, "JQMButtonOptions",
       "TIWZQJQMButtonTypeProperty", "TIWZQJQMButtonOptions"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.EnumProp) + " = " + c.Value);
    auto enumRow = Row(c.Enum, c.EnumProp);
    // The options row is created before the enumeration changes. It must therefore look up the
    // current options object when asked for its value and can't keep the class it had at the
    // start.
    auto optionsRow = Row(c.Owner, c.OptionsProp);
    ASSERT_TRUE(enumRow && optionsRow);
    EXPECT_EQ(enumRow->ClassName(), "TIWZQNoSelectionEnumProperty");
    EXPECT_EQ(optionsRow->ClassName(), c.RowClass);
    enumRow->SetValue(c.Value);
    EXPECT_EQ(optionsRow->GetValue(), c.Shown);
  }
}

TEST_F(DclMobileEditors, AClassNameRowOnAnotherClassRaisesInvalidCast) {
  auto* region = Drop<TIWZQJQMRegion>("IWZQJQMRegion1");
  auto* label = Drop<TIWZQJQMLabel>("IWZQJQMLabel1");
  auto row = Row(region, "RegionOptions");
  ASSERT_TRUE(row);
  // Row returns the base type, and Initialize and GetObjectAt are called through the class-name
  // row that this property is registered with.
  auto* cast = static_cast<TIWZQClassNameProperty*>(row.get());
  // Points the row at a label while keeping the region's property, a pair the designer would not
  // build by itself. The row has to check the instance's class before it reads from it.
  cast->Initialize({{label, rtl::GetPropInfo(region, "RegionOptions")}});
  EXPECT_THROW(cast->GetObjectAt(0), rtl::EInvalidCast);
}

TEST_F(DclMobileEditors, ThemeRowsOfferTheSwatchesAfterTheInheritedValuesAndKeepTypedText) {
  auto* button = Drop<TIWZQJQMButton>("IWZQJQMButton1");
  auto row = Row(button->GetJQMButtonOptions(), "Theme");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->ClassName(), "TIWZQJQMThemeProperty");
  EXPECT_TRUE(row->GetAttributes().Contains(ide::paValueList));
  EXPECT_TRUE(row->GetAttributes().Contains(ide::paValueEditable));
  // The new button inherits no other values here, so the list holds the five swatches alone.
  EXPECT_EQ(Values(*row), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  // The letter "f" is not in the list; it must reach the property unchanged, because the row
  // offers values but does not limit them.
  row->SetValue("f");
  EXPECT_EQ(button->GetJQMButtonOptions()->GetTheme(), "f");
  EXPECT_EQ(row->GetValue(), "f");
}

TEST(DclMobileThemeRows, EveryRowNamesAPublishedTextOfItsOwner) {
  const auto& rows = MobileThemeRows();
  // Pins the size of the table, so adding or dropping a theme row means changing this number as
  // well.
  EXPECT_EQ(rows.size(), 40u);
  for (const auto& [owner, name] : rows) {
    SCOPED_TRACE(owner->ClassName() + "." + name);
    const rtl::TPropInfo* p = rtl::GetPropInfo(owner, name);
    // The next check reads through the pointer, so a name that isn't published ends the test here,
    // with the class and the name in the trace.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->PropType(), rtl::TypeInfoString());
  }
}

}  // namespace zqtest_dclmobileeditors

namespace zqtest_dclmobilepalette {

TEST(DclMobilePalette, TwentyOneClassesHaveAnImageTheOthersTheHostsGlyph) {
  const std::vector<std::string> withImage{
      "TIWZQJQGlobalConfig", "TIWZQJQMAccordion",   "TIWZQJQMButton",       "TIWZQJQMCheckButtons",
      "TIWZQJQMEdit",        "TIWZQJQMFileUpload",  "TIWZQJQMFlipSwitch",   "TIWZQJQMGridPanel",
      "TIWZQJQMImage",       "TIWZQJQMLabel",       "TIWZQJQMListView",     "TIWZQJQMMobiScroll",
      "TIWZQJQMNavbar",      "TIWZQJQMPageFooter",  "TIWZQJQMPageHeader",   "TIWZQJQMPopup",
      "TIWZQJQMRadioButtons", "TIWZQJQMRegion",     "TIWZQJQMSelect",       "TIWZQJQMSimpleDialog",
      "TIWZQJQMSlider"};
  // These classes are pinned as having no bitmap. When one gets an image, it has to move to the
  // list above, and the number in the test's name changes too.
  const std::vector<std::string> without{
      "TIWZQJQMMobiScroll2", "TIWZQJQMSignature",     "TIWZQJQMFileDownload", "TIWZQJQMDialog",
      "TIWZQJQMControlGroup", "TIWZQJQMSidePanel",    "TIWZQJQMRangeSlider",  "TIWZQJQMThemeSwitcher",
      "TIWZQJQMPlot",        "TIWZQJQMLockIndicator", "TIWZQJQMAjaxBrowserHistory", "TIWZQJQMGoogleReCaptcha"};
  for (const std::string& c : withImage) {
    SCOPED_TRACE(c);
    // Resources are filed under the class name in upper case. The check comes first because the
    // stream below needs the resource to exist.
    ASSERT_TRUE(rtl::FindResource(rtl::UpperCase(c), "BITMAP"));
    rtl::TResourceStream s(rtl::UpperCase(c), "BITMAP");
    // A bitmap file has 14 bytes of file header and 40 of info header, 54 together. At three bytes
    // a pixel a row takes 72 bytes, already a multiple of four, so there is no padding: 54 + 1728
    // = 1782 bytes.
    EXPECT_EQ(s.GetSize(), 54 + 24 * 24 * 3) << "24 x 24 pixels";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.Memory()), 2), "BM");
  }
  for (const std::string& c : without) EXPECT_FALSE(rtl::FindResource(rtl::UpperCase(c), "BITMAP")) << c;
}

}  // namespace zqtest_dclmobilepalette
