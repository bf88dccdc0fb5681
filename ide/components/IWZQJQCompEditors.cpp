/*
 * Gives the form designer's component editors their behaviour: a double click is resolved through
 * one table, and context-menu verbs add children, pick a tab, refresh or open an item collection.
 * The work always starts from the edited component, which is reached through its published
 * properties or by casting it to a design interface. Container editors quietly do nothing, or fall
 * back to the common editor, when the cast fails, while child editors raise an error if they have
 * no container. Children added by a verb end up in SelectAdded, which selects them in the
 * designer. Each editor's verb captions and verb actions share one index, so the two must change
 * together.
 */
#include "ide/components/IWZQJQCompEditors.h"

#include <memory>

#include "components/basic/IWZQJQButton.h"
#include "components/basic/IWZQJQMenu.h"
#include "components/basic/IWZQJQProgressBar.h"
#include "components/basic/IWZQJQThemeSwitcher.h"
#include "components/basic/IWZQJQToolBar.h"
#include "components/basic/IWZQJQVertMenu.h"
#include "components/containers/IWZQJQAccordion.h"
#include "components/containers/IWZQJQCarousel.h"
#include "components/containers/IWZQJQDialog.h"
#include "components/containers/IWZQJQFileDownload.h"
#include "components/containers/IWZQJQLayout.h"
#include "components/containers/IWZQJQResponsiveList.h"
#include "components/containers/IWZQJQTabs.h"
#include "components/containers/IWZQJQWizard.h"
#include "components/containers/IWZQJsPlumb.h"
#include "components/containers/IWZQPanelList.h"
#include "components/grid/IWZQJQGrid.h"
#include "components/inputs/IWZQJQAutoComplete.h"
#include "components/inputs/IWZQJQCheckBox.h"
#include "components/inputs/IWZQJQCheckBoxList.h"
#include "components/inputs/IWZQJQComboBox.h"
#include "components/inputs/IWZQJQDatePicker.h"
#include "components/inputs/IWZQJQDropDown.h"
#include "components/inputs/IWZQJQEdit.h"
#include "components/inputs/IWZQJQMultiSelect.h"
#include "components/inputs/IWZQJQRadio.h"
#include "components/inputs/IWZQJQSelectableList.h"
#include "components/inputs/IWZQJQSlider.h"
#include "components/inputs/IWZQJQSortableList.h"
#include "components/inputs/IWZQJQTimePicker.h"
#include "components/rich/IWZQJQCrop.h"
#include "components/rich/IWZQJQDynaTree.h"
#include "components/rich/IWZQJQFancyBox.h"
#include "components/rich/IWZQJQHTMLEditor.h"
#include "components/rich/IWZQJQImage.h"
#include "components/rich/IWZQJQScheduler.h"
#include "components/services/IWZQJQSocialButtons.h"
#include "core/design/IWZQDsnDialogs.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/services/IWZQJQIntro.h"
#include "core/widgets/IWZQJQFileUpload.h"
#include "platform/rtl/SysUtils.h"

namespace zqdcl {

// Each editor the header declares, directly or through its ZQ_DCL_ADD_CHILD_EDITOR macro, has its
// matching definition in this list. A new editor class needs a line here as well.
RTL_DEFINE_CLASS(TIWZQJQComponentEditor, "IWZQJQCompEditors") {}
RTL_DEFINE_CLASS(TIWZQJQTabContainerComponentEditor, "IWZQJQCompEditors") {}
RTL_DEFINE_CLASS(TIWZQJQTabComponentEditor, "IWZQJQCompEditors") {}
RTL_DEFINE_CLASS(TIWZQJQGridComponentEditor, "IWZQJQCompEditors") {}
RTL_DEFINE_CLASS(TIWZQJQDialogComponentEditor, "IWZQJQCompEditors") {}
RTL_DEFINE_CLASS(TIWZQJQLayoutContainerComponentEditor, "IWZQJQCompEditors") {}
RTL_DEFINE_CLASS(TIWZQJQLayoutPanelComponentEditor, "IWZQJQCompEditors") {}
RTL_DEFINE_CLASS(TIWZQJQCarouselContainerComponentEditor, "IWZQJQCompEditors") {}
RTL_DEFINE_CLASS(TIWZQJQCarouselComponentEditor, "IWZQJQCompEditors") {}
RTL_DEFINE_CLASS(TIWZQJSPlumbEditor, "IWZQJQCompEditors") {}
RTL_DEFINE_CLASS(TIWZQJSPlumbPanelItemEditor, "IWZQJQCompEditors") {}
RTL_DEFINE_CLASS(TIWZQJQWizardComponentEditor, "IWZQJQCompEditors") {}
RTL_DEFINE_CLASS(TIWZQJQWizardStepComponentEditor, "IWZQJQCompEditors") {}
RTL_DEFINE_CLASS(TIWZQJQResponsiveListComponentEditor, "IWZQJQCompEditors") {}
RTL_DEFINE_CLASS(TIWZQJQResponsiveListItemComponentEditor, "IWZQJQCompEditors") {}

namespace {

using A = TZQDblClickAction;

/// The published object property `AName` of `AInstance` (null: none).
rtl::TObject* ObjectProperty(rtl::TObject* AInstance, const char* AName) {
  // A null instance is treated like a missing property, so callers may pass on whatever they were
  // given.
  const rtl::TPropInfo* p = AInstance ? rtl::GetPropInfo(AInstance, AName) : nullptr;
  // The kind is tested before the read, so a property of that name holding a number, string or
  // method yields null and is not read as an object.
  return p && p->Kind == rtl::tkClass ? rtl::GetObjectProp(AInstance, *p) : nullptr;
}

// Null covers three cases alike: no such property, an empty one, or an object that is not a
// TIWZQJSon.
zq::TIWZQJSon* OptionObject(rtl::TComponent* AComponent, const char* AProperty) {
  return dynamic_cast<zq::TIWZQJSon*>(ObjectProperty(AComponent, AProperty));
}

/// The collection of an option member, opened in the designer under `AName`.
bool ShowOptionCollection(ide::IDesigner* ADesigner, rtl::TComponent* AComponent, const char* AOptions, int AMember,
                          const char* AName) {
  // Returns false, with no editor opened, if either the option object or the collection at that
  // member index is absent. AOptions finds the option object by name, AMember finds the collection
  // by index, and AName is only handed to the collection editor.
  zq::TIWZQJSon* options = OptionObject(AComponent, AOptions);
  rtl::TCollection* items = options ? options->GetObjListValue(AMember) : nullptr;
  if (!items) return false;
  ide::ShowCollectionEditor(ADesigner, AComponent, items, AName);
  return true;
}

/// The child checks: the message names the child between double quotes.
[[noreturn]] void RaiseOrphan(const char* AFormat, const std::string& AName) {
  // AFormat needs exactly one %s, filled with the name. Since this never returns, the code after a
  // call to it can rely on the checked pointer.
  throw rtl::Exception(rtl::Format(AFormat, {AName}));
}

// Casts across from the component to a design interface it may also implement. Null means it does
// not, and the caller decides what happens then.
template <class I>
I* Design(rtl::TComponent* AComponent) {
  return dynamic_cast<I*>(AComponent);
}

/// The container of a child, or the child check's error.
template <class C, class I>
C* CheckedContainer(rtl::TComponent* AComponent, C* (I::*AGetContainer)(), std::string (I::*AGetName)(),
                    const char* AFormat) {
  auto* child = dynamic_cast<I*>(AComponent);
  C* container = child ? (child->*AGetContainer)() : nullptr;
  if (!container) RaiseOrphan(AFormat, child ? (child->*AGetName)() : AComponent->GetName());
  return container;
}

/// The select-tab step: the dialog makes the chosen tab the active one; OK
/// selects it in the designer.
void SelectTabStep(ide::IDesigner* ADesigner, zq::IIWZQJQTabContainerDesign* ATabs) {
  // The form is created with a null argument and held by the unique_ptr, which destroys it on
  // every way out, including the early return and an exception.
  std::unique_ptr<zq::TSelectTabForm> dialog(rtl::Create<zq::TSelectTabForm>(nullptr));
  // The container has to be set before ShowModal, because the dialog works on that container's
  // tabs.
  dialog->SetTabContainer(ATabs);
  // Any result other than OK leaves the designer's selection as it was.
  if (dialog->ShowModal() != vcl::mrOk) return;
  // The choice is not returned by the dialog, so it is read back from the container, and only
  // after the dialog has closed.
  zq::IIWZQJQTabDesign* active = ATabs->GetActiveTab();
  if (active && ADesigner) ADesigner->SelectComponent(active->GetComponent());
}

}  // namespace

// The rows are built on the first call and kept for the life of the program, so the StaticClass
// calls run then and not while static objects are being initialised. Callers may hold on to the
// reference.
const std::vector<TZQDblClickRow>& JQDoubleClickTable() {
  using namespace zq;
  // Order matters: the search stops at the first class that matches, so a row for a descendant
  // must stand before a row for its ancestor. Member is -1 where the action does not use an index.
  // For example, the TIWZQJQTabs row takes the object in JQTabOptions and opens member 14, whereas
  // the TIWZQJQImage row takes the object in OnClick itself, with no option object in between.
  static const std::vector<TZQDblClickRow> rows = {
      {TIWZQJQAccordion::StaticClass(), A::OptionEvent, "JQAccordionOptions", 12, "OnChange"},
      {TIWZQJQAutoComplete::StaticClass(), A::MethodProperty, "OnGetAutoCompleteData", -1, ""},
      {TIWZQJQButton::StaticClass(), A::OptionEvent, "JQButtonOptions", 4, "OnClick"},
      {TIWZQJQCheckBoxEx::StaticClass(), A::OptionEvent, "JQCheckExOptions", 0, "OnClick"},
      {TIWZQJQComboBoxEx::StaticClass(), A::OptionEvent, "JQComboBoxExOptions", 12, "OnChange"},
      {TIWZQJQCrop::StaticClass(), A::OptionEvent, "JQCropOptions", 9, "OnSelect"},
      {TIWZQJQDatePicker::StaticClass(), A::OptionEvent, "JQDatePickerOptions", 52, "OnSelect"},
      {TIWZQJQDialog::StaticClass(), A::OptionEvent, "JQDialogOptions", 33, "OnClose"},
      {TIWZQJQDropDown::StaticClass(), A::OptionEvent, "JQDropDownOptions", 32, "OnChange"},
      {TIWZQJQEdit::StaticClass(), A::MethodProperty, "OnAsyncChange", -1, ""},
      {TIWZQJQFancyBox::StaticClass(), A::OptionEvent, "JQFancyBoxOptions", 34, "OnComplete"},
      {TIWZQJQFileDownload::StaticClass(), A::OptionEvent, "JQFileDownloadOptions", 3, "OnSuccess"},
      {TIWZQJQFileUpload::StaticClass(), A::OptionEvent, "JQFileUploadOptions", 11, "OnComplete"},
      {TIWZQJQHTMLEditor::StaticClass(), A::OptionEvent, "JQHTMLEditorOptions", 10, "OnFmOpen"},
      {TIWZQJQImage::StaticClass(), A::OwnEvent, "OnClick", -1, ""},
      {TIWZQJQMultiSelect::StaticClass(), A::Collection, "Items", -1, "Items"},
      {TIWZQJQProgressBar::StaticClass(), A::OptionEvent, "JQProgressBarOptions", 3, "OnChange"},
      {TIWZQJQRadioGroup::StaticClass(), A::MethodProperty, "OnAsyncClick", -1, ""},
      {TIWZQJQRadioGroupEx::StaticClass(), A::Collection, "Items", -1, "Items"},
      {TIWZQJQRadioButton::StaticClass(), A::MethodProperty, "OnAsyncClick", -1, ""},
      {TIWZQJQRadioButtonEx::StaticClass(), A::OptionEvent, "JQRadioOptions", 0, "OnClick"},
      {TIWZQJQSelectableList::StaticClass(), A::OptionEvent, "JQSelectableListOptions", 8, "OnSelected"},
      {TIWZQJQSlider::StaticClass(), A::OptionEvent, "JQSliderOptions", 12, "OnChange"},
      {TIWZQJQSortableList::StaticClass(), A::OptionEvent, "JQSortableOptions", 27, "OnChange"},
      {TIWZQJQTabs::StaticClass(), A::OptionEvent, "JQTabOptions", 14, "OnSelect"},
      {TIWZQJQScheduler::StaticClass(), A::OptionEvent, "JQSchedulerOptions", 17, "OnRequestDataError"},
      {TIWZQJQThemeSwitcher::StaticClass(), A::OptionEvent, "JQThemeSwitcherOptions", 10, "OnSelect"},
      {TIWZQJQTimePicker::StaticClass(), A::OptionEvent, "JQTimePickerOptions", 16, "OnSelect"},
      {TIWZQPanelList::StaticClass(), A::Collection, "Items", -1, "Items"},
      {TIWZQJQMenu::StaticClass(), A::Collection, "MenuItems", -1, "MenuItems"},
      {TIWZQJQSocialButtons::StaticClass(), A::OptionCollection, "JQSocialButtonsOptions", 16, "ShareButtons"},
      {TIWZQJQIntro::StaticClass(), A::Collection, "JQIntroControlList", -1, "JQIntroControlList"},
      {TIWZQJQToolBar::StaticClass(), A::Collection, "JQToolBarButtons", -1, "JQToolBarButtons"},
      {TIWZQJQCheckBoxList::StaticClass(), A::Collection, "Items", -1, "Items"},
      {TIWZQJQDynaTree::StaticClass(), A::Collection, "Nodes", -1, "Nodes"},
      {TIWZQJQVertMenu::StaticClass(), A::Collection, "Items", -1, "Items"},
  };
  return rows;
}

// ---------------------------------------------------------------------------
// TIWZQJQComponentEditor
// ---------------------------------------------------------------------------

std::string TIWZQJQComponentEditor::GetSuiteName() { return std::string("About ") + ZQSuiteName; }

// The first matching row settles the result, even when it finds nothing to open; later rows are
// not tried as a fallback. For a TIWZQJQButton, the published JQButtonOptions object is fetched,
// GetFuncValue(4) gives its event object, and ShowFuncEventMethod opens that. The row's Name is
// read only by the two collection actions, so for the event rows it has no effect here.
bool TIWZQJQComponentEditor::DefaultEdit() {
  rtl::TComponent* c = GetComponent();
  for (const TZQDblClickRow& row : JQDoubleClickTable()) {
    if (!c->InheritsFrom(row.ComponentClass)) continue;
    switch (row.Action) {
      case A::OptionEvent: {
        // The lookup by index runs only if the option object was found; otherwise the result is
        // false.
        zq::TIWZQJSon* options = OptionObject(c, row.Property);
        return options && ShowFuncEventMethod(options->GetFuncValue(row.Member));
      }
      case A::MethodProperty: return ShowEventMethod(c, row.Property);
      // Here the property itself holds the event object. If it is missing or of another class,
      // ShowFuncEventMethod receives null.
      case A::OwnEvent: return ShowFuncEventMethod(dynamic_cast<zq::TIWZQFunc*>(ObjectProperty(c, row.Property)));
      case A::Collection: {
        // The cast makes sure the property really holds a collection before the editor is opened
        // on it.
        auto* items = dynamic_cast<rtl::TCollection*>(ObjectProperty(c, row.Property));
        if (!items) return false;
        ide::ShowCollectionEditor(GetDesigner(), c, items, row.Name);
        return true;
      }
      case A::OptionCollection:
        return ShowOptionCollection(GetDesigner(), c, row.Property, row.Member, row.Name);
    }
  }
  // Reached only when no row's class matches the component.
  return false;
}

// Does nothing without a child or without a designer, so verbs can pass on an add that produced
// nothing.
void TIWZQJQComponentEditor::SelectNew(rtl::TComponent* AChild) {
  if (AChild && GetDesigner()) GetDesigner()->SelectComponent(AChild);
}

// ---------------------------------------------------------------------------
// Tabs and accordions
// ---------------------------------------------------------------------------

namespace {

// The ampersand marks the menu's access key. These captions are shared: the container and tab
// editors both use the first two, and the wizard step editor also uses the refresh caption.
constexpr const char* kAddTab = "&Add Tab";
constexpr const char* kSelectTab = "&Select Tab...";
constexpr const char* kRefresh = "Refresh";

}  // namespace

// Indexes 0 and 1 match the verb count of 2 in the header and the cases in ExtExecuteVerb;
// anything else goes to the common editor.
std::string TIWZQJQTabContainerComponentEditor::GetExtVerb(int AIndex) {
  switch (AIndex) {
    case 0: return kAddTab;
    case 1: return kSelectTab;
    default: return TIWZQJQComponentEditor::GetExtVerb(AIndex);
  }
}

// A component without the tab container interface is passed to the common editor for every index,
// including 0 and 1.
void TIWZQJQTabContainerComponentEditor::ExtExecuteVerb(int AIndex) {
  auto* tabs = Design<zq::IIWZQJQTabContainerDesign>(GetComponent());
  if (!tabs) return TIWZQJQComponentEditor::ExtExecuteVerb(AIndex);
  switch (AIndex) {
    case 0:
      SelectAdded(tabs->AddNew());
      break;
    case 1: SelectTabStep(GetDesigner(), tabs); break;
    default: TIWZQJQComponentEditor::ExtExecuteVerb(AIndex);
  }
}

// Verbs 0 and 1 repeat the container's own, so a tab can be added or chosen while another tab is
// selected; verb 2 exists only on the tab.
std::string TIWZQJQTabComponentEditor::GetExtVerb(int AIndex) {
  switch (AIndex) {
    case 0: return kAddTab;
    case 1: return kSelectTab;
    case 2: return kRefresh;
    default: return TIWZQJQComponentEditor::GetExtVerb(AIndex);
  }
}

// The container is checked before the index is looked at, so an orphan tab raises the error for
// every verb, refresh included. After that line, tabs is never null.
void TIWZQJQTabComponentEditor::ExtExecuteVerb(int AIndex) {
  auto* tabs = CheckedContainer(GetComponent(), &zq::IIWZQJQTabDesign::GetTabContainer,
                                &zq::IIWZQJQTabDesign::GetTabName, "Tab \"%s\" without TabContainer!");
  switch (AIndex) {
    case 0: SelectAdded(tabs->AddNew()); break;
    case 1: SelectTabStep(GetDesigner(), tabs); break;
    // The refresh is asked of the container, not of the single tab.
    case 2: tabs->UpdateWebBrowser(0); break;
    default: TIWZQJQComponentEditor::ExtExecuteVerb(AIndex);
  }
}

// ---------------------------------------------------------------------------
// Grid and dialog
// ---------------------------------------------------------------------------

namespace {

/// The grid's columns and the dialog's buttons: option members by index.
constexpr int kGridColModel = 9;
// Each index belongs to its own option class: 20 is looked up in JQDialogOptions and 9 in
// JQGridOptions. Both must follow the member numbering of those classes, since GetObjListValue
// finds the collection by number alone.
constexpr int kDialogButtons = 20;

}  // namespace

// Runs the same code as the menu verb, so both ways of opening the columns stay in step.
void TIWZQJQGridComponentEditor::Edit() { ExtExecuteVerb(0); }

// The index is ignored because the verb count is 1.
std::string TIWZQJQGridComponentEditor::GetExtVerb(int) { return "Columns"; }

// The result is dropped, so a grid without the option object or the collection simply opens
// nothing.
void TIWZQJQGridComponentEditor::ExtExecuteVerb(int) {
  ShowOptionCollection(GetDesigner(), GetComponent(), "JQGridOptions", kGridColModel, "ColModel");
}

// A caption of a single dash is a menu separator, which is why the count is 2 although only index
// 1 does anything.
std::string TIWZQJQDialogComponentEditor::GetExtVerb(int AIndex) {
  switch (AIndex) {
    case 0: return "-";
    case 1: return "&Dialog Buttons";
    default: return TIWZQJQComponentEditor::GetExtVerb(AIndex);
  }
}

// Index 0, the separator, is swallowed here on purpose of the test below, so it never reaches the
// common editor as a verb.
void TIWZQJQDialogComponentEditor::ExtExecuteVerb(int AIndex) {
  if (AIndex == 1)
    ShowOptionCollection(GetDesigner(), GetComponent(), "JQDialogOptions", kDialogButtons, "Buttons");
  else if (AIndex != 0)
    TIWZQJQComponentEditor::ExtExecuteVerb(AIndex);
}

// ---------------------------------------------------------------------------
// Containers that add one kind of child, and their children
// ---------------------------------------------------------------------------


/// The caption of an add-child editor's one verb.
#define ZQ_DCL_ADD_CHILD_VERB(Editor, Caption) \
  std::string Editor::GetExtVerb(int AIndex) { \
    return AIndex == 0 ? std::string(Caption) : TIWZQJQComponentEditor::GetExtVerb(AIndex); \
  }

// Each line defines the GetExtVerb that the header's macro declared. Index 0 gives the caption and
// other indexes go to the common editor.
ZQ_DCL_ADD_CHILD_VERB(TIWZQJQLayoutContainerComponentEditor, "&Add SplitPanel")
ZQ_DCL_ADD_CHILD_VERB(TIWZQJQLayoutPanelComponentEditor, "&Add SplitPanel")
ZQ_DCL_ADD_CHILD_VERB(TIWZQJQCarouselContainerComponentEditor, "&Add Panel")
ZQ_DCL_ADD_CHILD_VERB(TIWZQJQCarouselComponentEditor, "&Add Panel")
ZQ_DCL_ADD_CHILD_VERB(TIWZQJSPlumbEditor, "&Add Item")
ZQ_DCL_ADD_CHILD_VERB(TIWZQJSPlumbPanelItemEditor, "&Add Item")
ZQ_DCL_ADD_CHILD_VERB(TIWZQJQWizardComponentEditor, "&Add Step")
ZQ_DCL_ADD_CHILD_VERB(TIWZQJQResponsiveListComponentEditor, "&Add Item")
ZQ_DCL_ADD_CHILD_VERB(TIWZQJQResponsiveListItemComponentEditor, "&Add Item")
#undef ZQ_DCL_ADD_CHILD_VERB

void TIWZQJQLayoutContainerComponentEditor::ExtExecuteVerb(int AIndex) {
  // Without the interface, or for an index other than 0, nothing happens and no error is raised.
  auto* layout = Design<zq::IIWZQJQLayoutPanelContainerDesign>(GetComponent());
  if (AIndex == 0 && layout) SelectAdded(layout->AddNew());
}

void TIWZQJQLayoutPanelComponentEditor::ExtExecuteVerb(int AIndex) {
  // Unlike the container's editor, this raises an error for a pane without a container, before the
  // index is examined. The new pane is added to the container as a sibling of the edited one.
  auto* layout = CheckedContainer(GetComponent(), &zq::IIWZQJQLayoutPanelDesign::GetPanelContainer,
                                  &zq::IIWZQJQLayoutPanelDesign::GetPanelName,
                                  "SplitPanel \"%s\" without SplitPanelContainer!");
  if (AIndex == 0) SelectAdded(layout->AddNew());
}

void TIWZQJQCarouselContainerComponentEditor::ExtExecuteVerb(int AIndex) {
  auto* carousel = Design<zq::IIWZQJQCarouselPanelContainerDesign>(GetComponent());
  if (AIndex == 0 && carousel) SelectAdded(carousel->AddNew());
}

void TIWZQJQCarouselComponentEditor::ExtExecuteVerb(int AIndex) {
  // The edited panel only leads to its carousel; the carousel creates the new panel.
  auto* carousel = CheckedContainer(GetComponent(), &zq::IIWZQJQCarouselPanelDesign::GetPanelContainer,
                                    &zq::IIWZQJQCarouselPanelDesign::GetPanelName,
                                    "CarouselPanel \"%s\" without Carousel container!");
  if (AIndex == 0) SelectAdded(carousel->AddNew());
}

namespace {

/// The diagram's AddNew answers nothing: its new item is the last one.
zq::IIWZQJSPlumbPanelDesign* AddDiagramItem(zq::IIWZQJSPlumbDesign* ADiagram) {
  // The add must come before the count. With three items present, the count is then 4 and item 3
  // is returned, which relies on AddNew placing new items at the end. A count of 0 gives null,
  // which SelectAdded ignores.
  ADiagram->AddNew();
  const int n = ADiagram->GetPanelCount();
  return n > 0 ? ADiagram->GetPanelItem(n - 1) : nullptr;
}

}  // namespace

void TIWZQJSPlumbEditor::ExtExecuteVerb(int AIndex) {
  // The add goes through AddDiagramItem because the diagram's AddNew gives no item that could be
  // passed to SelectAdded directly.
  auto* diagram = Design<zq::IIWZQJSPlumbDesign>(GetComponent());
  if (AIndex == 0 && diagram) SelectAdded(AddDiagramItem(diagram));
}

void TIWZQJSPlumbPanelItemEditor::ExtExecuteVerb(int AIndex) {
  // An item without a diagram stops here with the error, so AddDiagramItem is never given null.
  auto* diagram = CheckedContainer(GetComponent(), &zq::IIWZQJSPlumbPanelDesign::GetPanelContainer,
                                   &zq::IIWZQJSPlumbPanelDesign::GetPanelName,
                                   "Item \"%s\" should have JSPlumb container!");
  if (AIndex == 0) SelectAdded(AddDiagramItem(diagram));
}

void TIWZQJQWizardComponentEditor::ExtExecuteVerb(int AIndex) {
  auto* wizard = Design<zq::IIWZQJQWizardDesign>(GetComponent());
  if (AIndex == 0 && wizard) SelectAdded(wizard->AddNew());
}

// The order here, add and then refresh, must match the index tests in ExtExecuteVerb and the count
// of 2 in the header.
std::string TIWZQJQWizardStepComponentEditor::GetExtVerb(int AIndex) {
  switch (AIndex) {
    case 0: return "&Add Step";
    case 1: return kRefresh;
    default: return TIWZQJQComponentEditor::GetExtVerb(AIndex);
  }
}

void TIWZQJQWizardStepComponentEditor::ExtExecuteVerb(int AIndex) {
  // The check applies to both verbs, so refreshing a step that has no wizard raises the error too.
  auto* wizard = CheckedContainer(GetComponent(), &zq::IIWZQJQWizardStepDesign::GetWizard,
                                  &zq::IIWZQJQWizardStepDesign::GetStepName, "Step \"%s\" without Wizard assigned!");
  if (AIndex == 0)
    SelectAdded(wizard->AddNew());
  else if (AIndex == 1)
    wizard->UpdateWebBrowser(0);
}

void TIWZQJQResponsiveListComponentEditor::ExtExecuteVerb(int AIndex) {
  // The list may be null here, so it is tested together with the index before the add.
  auto* list = Design<zq::IIWZQJQResponsiveListContainerDesign>(GetComponent());
  if (AIndex == 0 && list) SelectAdded(list->AddNew());
}

void TIWZQJQResponsiveListItemComponentEditor::ExtExecuteVerb(int AIndex) {
  // The item's list is fetched through GetItemListIntf; if there is none, the error names the item
  // and nothing is added.
  auto* list = CheckedContainer(GetComponent(), &zq::IIWZQJQResponsiveListItemDesign::GetItemListIntf,
                                &zq::IIWZQJQResponsiveListItemDesign::GetItemName,
                                "Item \"%s\" is not assigned to List!");
  if (AIndex == 0) SelectAdded(list->AddNew());
}

}  // namespace zqdcl
