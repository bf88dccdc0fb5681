/*
 * Wires the mobile controls into the form designer through component editors, property rows,
 * palette entries and painters. The package functions at the end drive it: initialisation
 * registers the painters, registration hands classes, editors and rows to the IDE, and
 * finalisation takes the painters back. Two static tables, MobilePainterMap and MobileThemeRows,
 * feed the loops that register painters and theme rows, so one more of either is a table entry.
 * The tab and panel editors look up the container of the selected component, let a shared helper
 * run the verb on it, and pass whatever the helper declines to their base editor.
 */
#include "ide/mobile/IWZQDclMobileReg.h"

#include <memory>

#include "core/design/IWZQDsnDialogs.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "ide/mobile/IWZQDclMobileClasses.h"
#include "ide/mobile/IWZQJQMAccordionDsn.h"
#include "ide/mobile/IWZQJQMWizard.h"
#include "mobile/inputs/IWZQJQMCheckButtons.h"
#include "mobile/inputs/IWZQJQMEdit.h"
#include "mobile/inputs/IWZQJQMFlipSwitch.h"
#include "mobile/inputs/IWZQJQMImage.h"
#include "mobile/inputs/IWZQJQMLabel.h"
#include "mobile/inputs/IWZQJQMListView.h"
#include "mobile/inputs/IWZQJQMMobiScroll.h"
#include "mobile/inputs/IWZQJQMMobiScroll2.h"
#include "mobile/inputs/IWZQJQMRadioButtons.h"
#include "mobile/pages/IWZQJQMAccordion.h"
#include "mobile/pages/IWZQJQMAjaxBrowserHistory.h"
#include "mobile/pages/IWZQJQMAjaxPage.h"
#include "mobile/pages/IWZQJQMButton.h"
#include "mobile/pages/IWZQJQMControlGroup.h"
#include "mobile/pages/IWZQJQMDialog.h"
#include "mobile/pages/IWZQJQMFileDownload.h"
#include "mobile/pages/IWZQJQMFileUpload.h"
#include "mobile/pages/IWZQJQMGlobalConfig.h"
#include "mobile/pages/IWZQJQMGoogleReCaptcha.h"
#include "mobile/pages/IWZQJQMGridPanel.h"
#include "mobile/pages/IWZQJQMLockIndicator.h"
#include "mobile/pages/IWZQJQMNavbar.h"
#include "mobile/pages/IWZQJQMPageFooter.h"
#include "mobile/pages/IWZQJQMPageHeader.h"
#include "mobile/pages/IWZQJQMPlot.h"
#include "mobile/pages/IWZQJQMPopup.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "mobile/pages/IWZQJQMSidePanel.h"
#include "mobile/pages/IWZQJQMSignature.h"
#include "mobile/pages/IWZQJQMSimpleDialog.h"
#include "mobile/pages/IWZQJQMThemeSwitcher.h"
#include "platform/ide/DesignIntf.h"
#include "platform/rtl/SysUtils.h"

namespace zqdcl {

// These lines back the RTL_DECLARE_CLASS of the header, and DclMobileRegister passes the classes
// on through StaticClass(). The option rows get the same line from the macro further down.
RTL_DEFINE_CLASS(TIWZQJQMComponentEditor, "IWZQDclMobileReg") {}
RTL_DEFINE_CLASS(TIWZQJQMTabContainerComponentEditor, "IWZQDclMobileReg") {}
RTL_DEFINE_CLASS(TIWZQJQMTabComponentEditor, "IWZQDclMobileReg") {}
RTL_DEFINE_CLASS(TIWZQJQMPanelContainerComponentEditor, "IWZQDclMobileReg") {}
RTL_DEFINE_CLASS(TIWZQJQMPanelComponentEditor, "IWZQDclMobileReg") {}
RTL_DEFINE_CLASS(TIWZQJQMThemeProperty, "IWZQDclMobileReg") {}

// ---------------------------------------------------------------------------
// Component editors
// ---------------------------------------------------------------------------

bool TIWZQJQMComponentEditor::DefaultEdit() {
  // The cast gives null for a control of another class and for a null component alike, so both end
  // in the inherited double click.
  auto* button = dynamic_cast<zq::TIWZQJQMButton*>(GetComponent());
  if (!button) return TIWZQComponentEditor::DefaultEdit();
  // The result of ShowFuncEventMethod is the result of the double click: once the component is a
  // button, the inherited edit is not tried, even if this answers false.
  return ShowFuncEventMethod(button->GetJQMButtonOptions()->GetEvents()->GetOnVClick());
}

namespace {

// The ampersand marks the accelerator key of a menu item. "&Add Tab" and "&Add Panel" share the
// letter A without a clash, because no editor here offers both.
constexpr const char* kAddTab = "&Add Tab";
constexpr const char* kSelectTab = "&Select Tab...";
constexpr const char* kAddPanel = "&Add Panel";

// Doing nothing on null lets the verb helpers call this without a check, for instance after a
// cancelled dialog, when there is no tab to select and the current selection should stay.
void SelectInDesigner(ide::IDesigner* ADesigner, rtl::TComponent* AComponent) {
  if (ADesigner && AComponent) ADesigner->SelectComponent(AComponent);
}

// The indexes must stay in step with RunTabVerb: 0 adds, 1 selects. A third tab verb needs a case
// here, a branch there and a higher GetExtVerbCount in both the set's editor and the block's
// editor.
std::string TabVerb(int AIndex) {
  switch (AIndex) {
    case 0: return kAddTab;
    case 1: return kSelectTab;
    default: return {};
  }
}

/// The tab verbs on a set; false for an index that is none of them.
bool RunTabVerb(ide::IDesigner* ADesigner, zq::IIWZQJQTabContainerDesign* AContainer, int AIndex) {
  // Stays null when the dialog is cancelled or AddNew gives nothing. The verb still counts as
  // handled then, and only the selection step is skipped.
  zq::IIWZQJQTabDesign* tab = nullptr;
  if (AIndex == 0) {
    tab = AContainer->AddNew();
  } else if (AIndex == 1) {
    // The form has no owner component, so the unique_ptr alone frees it at the end of this branch.
    // The container is set before ShowModal because the dialog runs on that container's blocks
    // until it closes.
    std::unique_ptr<zq::TSelectTabForm> form(rtl::Create<zq::TSelectTabForm>(nullptr));
    form->SetTabContainer(AContainer);
    // The dialog made the chosen block the open one when it closed with OK.
    if (form->ShowModal() == vcl::mrOk) tab = AContainer->GetActiveTab();
  } else {
    // False means "not my verb", not "failed": the calling editor reacts by handing the index to
    // its base class.
    return false;
  }
  // The designer selects components, not design interfaces, so the tab is asked for the component
  // behind it.
  SelectInDesigner(ADesigner, tab ? tab->GetComponent() : nullptr);
  return true;
}

// Tells two cases apart. A component that is no tab gives null, and the caller falls back to the
// inherited verb; a tab that has lost its container raises, since neither adding nor selecting
// could work on it.
zq::IIWZQJQTabContainerDesign* ContainerOfTab(rtl::TComponent* AComponent) {
  auto* tab = dynamic_cast<zq::IIWZQJQTabDesign*>(AComponent);
  if (!tab) return nullptr;
  zq::IIWZQJQTabContainerDesign* container = tab->GetTabContainer();
  if (!container) throw rtl::Exception(rtl::Format("Tab \"%s\" without TabContainer!", {tab->GetTabName()}));
  return container;
}

// The grid's counterpart of ContainerOfTab, with the same split: null for a component that is no
// cell, an exception naming the panel for a cell without a grid. A non-null result can therefore
// be used without a further check.
zq::IIWZQJQMGridPanelContainerDesign* GridOfCell(rtl::TComponent* AComponent) {
  auto* cell = dynamic_cast<zq::IIWZQJQMGridPanelDesign*>(AComponent);
  if (!cell) return nullptr;
  zq::IIWZQJQMGridPanelContainerDesign* grid = cell->GetPanelContainer();
  if (!grid) throw rtl::Exception(rtl::Format("Panel \"%s\" without PanelContainer!", {cell->GetPanelName()}));
  return grid;
}

// The grid has one verb, so any index but 0 is declined before AGrid is touched. A cell that
// AddNew does not deliver leaves the selection alone, yet the verb still counts as done.
bool RunPanelVerb(ide::IDesigner* ADesigner, zq::IIWZQJQMGridPanelContainerDesign* AGrid, int AIndex) {
  if (AIndex != 0) return false;
  zq::IIWZQJQMGridPanelDesign* cell = AGrid->AddNew();
  SelectInDesigner(ADesigner, cell ? cell->GetComponent() : nullptr);
  return true;
}

}  // namespace

// Covers indexes 0 and 1 of TabVerb. The base class's own verbs are not part of this count.
int TIWZQJQMTabContainerComponentEditor::GetExtVerbCount() { return 2; }

std::string TIWZQJQMTabContainerComponentEditor::GetExtVerb(int AIndex) { return TabVerb(AIndex); }

void TIWZQJQMTabContainerComponentEditor::ExtExecuteVerb(int AIndex) {
  auto* container = dynamic_cast<zq::IIWZQJQTabContainerDesign*>(GetComponent());
  // The order of the test matters: RunTabVerb dereferences the container, so the null check has to
  // come first. With a valid container, index 0 or 1 ends here, while index 2 makes the helper
  // answer false and goes to the base class.
  if (!container || !RunTabVerb(GetDesigner(), container, AIndex)) TIWZQJQMComponentEditor::ExtExecuteVerb(AIndex);
}

int TIWZQJQMTabComponentEditor::GetExtVerbCount() { return 2; }

// A block shows the same captions as its set, because both editors read them from TabVerb.
std::string TIWZQJQMTabComponentEditor::GetExtVerb(int AIndex) { return TabVerb(AIndex); }

void TIWZQJQMTabComponentEditor::ExtExecuteVerb(int AIndex) {
  // The lookup runs before the index is examined, so a block without a set raises for an index
  // that is no tab verb too, instead of reaching the base class. The new tab becomes a sibling of
  // the selected one, as it is added to the set and not to the block.
  zq::IIWZQJQTabContainerDesign* container = ContainerOfTab(GetComponent());
  if (!container || !RunTabVerb(GetDesigner(), container, AIndex)) TIWZQJQMComponentEditor::ExtExecuteVerb(AIndex);
}

std::string TIWZQJQMPanelContainerComponentEditor::GetExtVerb(int AIndex) {
  // An index other than 0 gives an empty caption, matching RunPanelVerb, which declines it.
  return AIndex == 0 ? kAddPanel : std::string();
}

void TIWZQJQMPanelContainerComponentEditor::ExtExecuteVerb(int AIndex) {
  auto* grid = dynamic_cast<zq::IIWZQJQMGridPanelContainerDesign*>(GetComponent());
  // As with the tabs, the null check guards the helper's dereference, and both a foreign component
  // and an unknown index end in the base class.
  if (!grid || !RunPanelVerb(GetDesigner(), grid, AIndex)) TIWZQJQMComponentEditor::ExtExecuteVerb(AIndex);
}

std::string TIWZQJQMPanelComponentEditor::GetExtVerb(int AIndex) { return AIndex == 0 ? kAddPanel : std::string(); }

void TIWZQJQMPanelComponentEditor::ExtExecuteVerb(int AIndex) {
  // Raises for a cell without a grid before the index is looked at. Otherwise the new cell goes
  // into the grid that holds the selected one.
  zq::IIWZQJQMGridPanelContainerDesign* grid = GridOfCell(GetComponent());
  if (!grid || !RunPanelVerb(GetDesigner(), grid, AIndex)) TIWZQJQMComponentEditor::ExtExecuteVerb(AIndex);
}

// ---------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------

#define ZQ_DCL_MOBILE_OPTIONS_ROW_IMPL(Name, Owner, Getter)                  \
  RTL_DEFINE_CLASS(Name, "IWZQDclMobileReg") {}                               \
  rtl::TPersistent* Name::GetObjectAt(int AIndex) {                           \
    return rtl::As<zq::Owner>(GetComponent(AIndex))->Getter();                \
  }
// Each expansion asks the getter anew on every call and keeps no pointer, so the row follows the
// option object when a change of the enumeration swaps it. The owner named here must fit the class
// the row is registered for in DclMobileRegister, or the cast raises as soon as the row is read.
// In the last expansion the owner is itself an option object, not a control, because
// EditTypeOptions is a property of TIWZQJQMEditOptions.
ZQ_DCL_MOBILE_OPTIONS_ROW_IMPL(TIWZQJQMRegionOptionsBaseProperty, TIWZQJQMCustomRegion, GetRegionOptions)
ZQ_DCL_MOBILE_OPTIONS_ROW_IMPL(TIWZQJQMButtonTypeProperty, TIWZQJQMCustomButton, GetJQMButtonOptions)
ZQ_DCL_MOBILE_OPTIONS_ROW_IMPL(TIWZQJQMMobiScrollOptionsCoreProperty, TIWZQJQMCustomMobiScroll, GetJQMMobiScrollOptions)
ZQ_DCL_MOBILE_OPTIONS_ROW_IMPL(TIWZQJQMMobiScroll2PresetOptionsProperty, TIWZQJQMCustomMobiScroll2, GetPresetOptions)
ZQ_DCL_MOBILE_OPTIONS_ROW_IMPL(TIWZQJQMEditTypeOptionsProperty, TIWZQJQMEditOptions, GetEditTypeOptions)
#undef ZQ_DCL_MOBILE_OPTIONS_ROW_IMPL

ide::TPropertyAttributes TIWZQJQMThemeProperty::GetAttributes() {
  // Adds to the inherited attributes instead of replacing them. paValueList makes the inspector
  // offer the drop-down that GetValues fills, and paValueEditable keeps the field open for letters
  // outside that list, such as "f" in a custom theme.
  return ide::TStringProperty::GetAttributes() + ide::TPropertyAttributes{ide::paValueList, ide::paValueEditable};
}

void TIWZQJQMThemeProperty::GetValues(const TGetStrProc& AProc) {
  ide::TStringProperty::GetValues(AProc);
  // The letters come after the inherited values, one callback for each; AProc collects them for
  // the drop-down.
  for (const char* swatch : {"a", "b", "c", "d", "e"}) AProc(swatch);
}

const std::vector<std::pair<const rtl::TClassInfo*, std::string>>& MobileThemeRows() {
  using namespace zq;
  // Built on the first call and kept, so the class information is asked for at registration time
  // and not during static initialisation. Each pair is one property, and an owner with several
  // theme properties appears once for each. BlockClass of the grid cell is no theme, but it takes
  // the same letters "a" to "e". The slider, range slider and select classes come through
  // functions because their headers cannot be included together here.
  static const std::vector<std::pair<const rtl::TClassInfo*, std::string>> rows{
      {TIWZQJQMButtonOptions::StaticClass(), "Theme"},
      {TIWZQJQMEditOptions::StaticClass(), "Theme"},
      {TIWZQJQMRegionOptionsPage::StaticClass(), "Theme"},
      {TIWZQJQMRegionOptionsPage::StaticClass(), "OverlayTheme"},
      {TIWZQJQMNavbarItem::StaticClass(), "Theme"},
      {TIWZQJQMFlipSwitchOptions::StaticClass(), "Theme"},
      {TIWZQJQMFlipSwitchOptions::StaticClass(), "TrackTheme"},
      {TIWZQJQMRadioButtonsOptions::StaticClass(), "Theme"},
      {TIWZQJQMCheckButtonsOptions::StaticClass(), "Theme"},
      {ZQJQMSliderOptionsClass(), "Theme"},
      {ZQJQMSliderOptionsClass(), "TrackTheme"},
      {ZQJQMSelectOptionsClass(), "Theme"},
      {ZQJQMSelectOptionsClass(), "OverlayTheme"},
      {TIWZQJQMListItem::StaticClass(), "Theme"},
      {TIWZQJQMListViewOptions::StaticClass(), "CountTheme"},
      {TIWZQJQMListViewOptions::StaticClass(), "DividerTheme"},
      {TIWZQJQMListViewOptions::StaticClass(), "FilterTheme"},
      {TIWZQJQMListViewOptions::StaticClass(), "SplitTheme"},
      {TIWZQJQMListViewOptions::StaticClass(), "Theme"},
      {TIWZQJQMAccordionOptions::StaticClass(), "Theme"},
      {TIWZQJQMAccordionOptions::StaticClass(), "ContentTheme"},
      {TIWZQJQMPageHeaderOptions::StaticClass(), "Theme"},
      {TIWZQJQMPageHeaderButtonOptions::StaticClass(), "Theme"},
      {TIWZQJQMPageFooterOptions::StaticClass(), "Theme"},
      {TIWZQJQMGridPanelRegion::StaticClass(), "BlockClass"},
      {TIWZQJQMSimpleDialogButton::StaticClass(), "Theme"},
      {TIWZQJQMSimpleDialogOptions::StaticClass(), "ThemeDialog"},
      {TIWZQJQMSimpleDialogOptions::StaticClass(), "ThemeHeader"},
      {TIWZQJQMSimpleDialogOptions::StaticClass(), "ThemeInput"},
      {TIWZQJQMPopupOptions::StaticClass(), "Theme"},
      {TIWZQJQMPopupHeaderOptions::StaticClass(), "Theme"},
      {TIWZQJQMPopupContentOptions::StaticClass(), "Theme"},
      {TIWZQJQMFileUploadOptions::StaticClass(), "Theme"},
      {TIWZQJQMSignatureOptions::StaticClass(), "Theme"},
      {TIWZQJQMDialogHeaderOptions::StaticClass(), "Theme"},
      {TIWZQJQMDialogContentOptions::StaticClass(), "Theme"},
      {TIWZQJQMDialogOptions::StaticClass(), "OverlayTheme"},
      {TIWZQJQMDialogOptions::StaticClass(), "Theme"},
      {ZQJQMRangeSliderOptionsClass(), "Theme"},
      {ZQJQMRangeSliderOptionsClass(), "TrackTheme"},
  };
  return rows;
}

// ---------------------------------------------------------------------------
// Painters
// ---------------------------------------------------------------------------

namespace {
// These must equal the class names that MobilePainterClass compares with. A misspelt one raises no
// error: its rows just find no painter and are left out.
constexpr const char* kLive = "TIWZQJQPaintHandlerDsn";
constexpr const char* kRegion = "TIWZQPaintHandlerRegion";
constexpr const char* kTrans = "TIWZQPaintHandlerTransRegion";
constexpr const char* kSet = "TIWZQJQMAccordionPaintHandlerDsn";
}  // namespace

// Initialisation, finalisation and MobilePaintersLeftOut all read this one table, which keeps them
// in agreement. Both sides are plain names: the painter is resolved later, so a row can exist for
// a painter that is not found. Palette components without a row, such as the file download and the
// lock indicator, get no painter from this plug-in.
const std::vector<TZQMobilePainterRow>& MobilePainterMap() {
  static const std::vector<TZQMobilePainterRow> map{
      {"TIWZQJQMEdit", kLive},         {"TIWZQJQMButton", kLive},           {"TIWZQJQMLabel", kLive},
      {"TIWZQJQMRegion", kRegion},     {"TIWZQJQMNavbar", kLive},           {"TIWZQJQMFlipSwitch", kLive},
      {"TIWZQJQMRadioButtons", kLive}, {"TIWZQJQMCheckButtons", kLive},     {"TIWZQJQMSlider", kLive},
      {"TIWZQJQMSelect", kLive},       {"TIWZQJQMListView", kLive},         {"TIWZQJQMAccordionTab", kTrans},
      {"TIWZQJQMAccordion", kSet},     {"TIWZQJQMPageHeader", kLive},       {"TIWZQJQMPageFooter", kLive},
      {"TIWZQJQMMobiScroll", kLive},   {"TIWZQJQMSimpleDialog", kLive},     {"TIWZQJQMImage", kLive},
      {"TIWZQJQMGridPanel", kLive},    {"TIWZQJQMGridPanelRegion", kTrans}, {"TIWZQJQMPopup", kRegion},
      {"TIWZQJQMFileUpload", kLive},   {"TIWZQJQMMobiScroll2", kLive},      {"TIWZQJQMSignature", kLive},
      {"TIWZQJQMDialog", kRegion},     {"TIWZQJQMControlGroup", kRegion},   {"TIWZQJQMSidePanel", kRegion},
      {"TIWZQJQMRangeSlider", kLive},  {"TIWZQJQMThemeSwitcher", kLive},    {"TIWZQJQMPlot", kLive},
      {"TIWZQJQMGoogleReCaptcha", kLive},
  };
  return map;
}

// A linear search over the four painter classes by exact name. A new painter class has to be added
// to this list as well as to the map, otherwise its rows resolve to null.
const rtl::TClassInfo* MobilePainterClass(const std::string& APainterName) {
  for (const rtl::TClassInfo* c :
       {zq::TIWZQJQPaintHandlerDsn::StaticClass(), zq::TIWZQPaintHandlerRegion::StaticClass(),
        zq::TIWZQPaintHandlerTransRegion::StaticClass(), zq::TIWZQJQMAccordionPaintHandlerDsn::StaticClass()})
    if (c->ClassName() == APainterName) return c;
  return nullptr;
}

// Uses the same lookup as DclMobileInitialize, so the result is exactly the rows which that
// function skips.
std::vector<std::string> MobilePaintersLeftOut() {
  std::vector<std::string> out;
  for (const TZQMobilePainterRow& row : MobilePainterMap())
    if (!MobilePainterClass(row.PainterName)) out.emplace_back(row.ClassName);
  return out;
}

// ---------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------

void DclMobileInitialize() {
  // The painter is registered under the control's class name, which is also the key
  // DclMobileFinalize removes it by.
  for (const TZQMobilePainterRow& row : MobilePainterMap())
    if (const rtl::TClassInfo* painter = MobilePainterClass(row.PainterName))
      ide::IWRegisterPaintHandler(row.ClassName, painter);
}

void DclMobileFinalize() {
  // Repeats the filter of the initialisation, so that a row which was never registered is not
  // unregistered either.
  for (const TZQMobilePainterRow& row : MobilePainterMap())
    if (MobilePainterClass(row.PainterName)) ide::IWUnRegisterPaintHandler(row.ClassName);
}

// Palette and classes come first, then the component editors, then the property rows. The painters
// are not handled here but in DclMobileInitialize, so the two can be called separately.
void DclMobileRegister() {
  using namespace zq;
  // Accordion tabs and grid cells are missing from the palette on purpose: they make sense only
  // inside their container, whose verbs create them. They are registered as plain classes further
  // down.
  ide::RegisterComponents(
      ZQMobilePalettePage,
      {TIWZQJQMEdit::StaticClass(),         TIWZQJQMButton::StaticClass(),         TIWZQJQMLabel::StaticClass(),
       TIWZQJQMRegion::StaticClass(),       TIWZQJQMNavbar::StaticClass(),         TIWZQJQMFlipSwitch::StaticClass(),
       TIWZQJQMRadioButtons::StaticClass(), TIWZQJQMCheckButtons::StaticClass(),   ZQJQMSliderClass(),
       ZQJQMSelectClass(),       TIWZQJQMListView::StaticClass(),       TIWZQJQMAccordion::StaticClass(),
       TIWZQJQMPageHeader::StaticClass(),   TIWZQJQMPageFooter::StaticClass(),     TIWZQJQMMobiScroll::StaticClass(),
       TIWZQJQMSimpleDialog::StaticClass(), TIWZQJQMImage::StaticClass(),          TIWZQJQMGridPanel::StaticClass(),
       TIWZQJQMPopup::StaticClass(),        TIWZQJQGlobalConfig::StaticClass(),    TIWZQJQMFileUpload::StaticClass(),
       TIWZQJQMMobiScroll2::StaticClass(),  TIWZQJQMSignature::StaticClass(),      TIWZQJQMFileDownload::StaticClass(),
       TIWZQJQMDialog::StaticClass(),       TIWZQJQMControlGroup::StaticClass(),   TIWZQJQMSidePanel::StaticClass(),
       ZQJQMRangeSliderClass(),  TIWZQJQMThemeSwitcher::StaticClass(),  TIWZQJQMPlot::StaticClass(),
       TIWZQJQMLockIndicator::StaticClass(), TIWZQJQMAjaxBrowserHistory::StaticClass(),
       TIWZQJQMGoogleReCaptcha::StaticClass()});
  // Form files and the host open AJAX pages by class name.
  ide::RegisterClass(TIWZQJQMAjaxPageFrame::StaticClass());
  // A custom module is a root the designer opens by itself, like a form, which is why the page
  // frame goes in here and not on the palette.
  ide::RegisterCustomModule(TIWZQJQMAjaxPageFrame::StaticClass(), TZQCustomModule::StaticClass());

  // The accordion and the grid panel are not in this list, as they get editors with verbs of their
  // own below. The region, the popup and the global configuration are on the palette but receive
  // no editor here.
  for (const rtl::TClassInfo* c :
       {TIWZQJQMEdit::StaticClass(),        TIWZQJQMButton::StaticClass(),         TIWZQJQMLabel::StaticClass(),
        TIWZQJQMNavbar::StaticClass(),      TIWZQJQMFlipSwitch::StaticClass(),     TIWZQJQMRadioButtons::StaticClass(),
        TIWZQJQMCheckButtons::StaticClass(), ZQJQMSliderClass(),        ZQJQMSelectClass(),
        TIWZQJQMListView::StaticClass(),    TIWZQJQMPageHeader::StaticClass(),     TIWZQJQMPageFooter::StaticClass(),
        TIWZQJQMMobiScroll::StaticClass(),  TIWZQJQMSimpleDialog::StaticClass(),   TIWZQJQMImage::StaticClass(),
        TIWZQJQMFileUpload::StaticClass(),  TIWZQJQMMobiScroll2::StaticClass(),    TIWZQJQMSignature::StaticClass(),
        TIWZQJQMFileDownload::StaticClass(), TIWZQJQMDialog::StaticClass(),        TIWZQJQMControlGroup::StaticClass(),
        TIWZQJQMSidePanel::StaticClass(),   ZQJQMRangeSliderClass(),    TIWZQJQMThemeSwitcher::StaticClass(),
        TIWZQJQMPlot::StaticClass(),        TIWZQJQMLockIndicator::StaticClass(),
        TIWZQJQMAjaxBrowserHistory::StaticClass(), TIWZQJQMGoogleReCaptcha::StaticClass()})
    ide::RegisterComponentEditor(c, TIWZQJQMComponentEditor::StaticClass());
  ide::RegisterComponentEditor(TIWZQJQMAccordion::StaticClass(), TIWZQJQMTabContainerComponentEditor::StaticClass());
  // The containers make their blocks and cells; form files must know them.
  ide::RegisterClass(TIWZQJQMAccordionTab::StaticClass());
  // The editor of a block differs from that of its set only in how it finds the container, so the
  // verbs work whichever of the two is selected.
  ide::RegisterComponentEditor(TIWZQJQMAccordionTab::StaticClass(), TIWZQJQMTabComponentEditor::StaticClass());
  ide::RegisterComponentEditor(TIWZQJQMGridPanel::StaticClass(), TIWZQJQMPanelContainerComponentEditor::StaticClass());
  // Cells are created by the grid, yet they are stored in the form file as components, so loading
  // has to find their class by name.
  ide::RegisterClass(TIWZQJQMGridPanelRegion::StaticClass());
  ide::RegisterComponentEditor(TIWZQJQMGridPanelRegion::StaticClass(), TIWZQJQMPanelComponentEditor::StaticClass());

  // One editor class serves the five enumeration properties below. Each is registered beside the
  // property whose option object it governs, or, for the button, on that object itself.
  const rtl::TClassInfo* enumRow = TIWZQNoSelectionEnumProperty::StaticClass();
  // Property type, owner class and property name together limit the editor to this one property;
  // other properties of the same enumeration keep their usual editor.
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQMEditType>(), TIWZQJQMEditOptions::StaticClass(), "EditType",
                              enumRow);
  // Both edit-type rows belong to the option class and not to the edit control, which matches the
  // cast in this row's GetObjectAt.
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQMEditTypeBaseOptions*>(), TIWZQJQMEditOptions::StaticClass(),
                              "EditTypeOptions", TIWZQJQMEditTypeOptionsProperty::StaticClass());
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQMRegionType>(), TIWZQJQMCustomRegion::StaticClass(),
                              "RegionType", enumRow);
  // Registering for the custom base class makes the row apply to its descendants too, and the
  // getter it calls is found on that same base.
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQMRegionOptions*>(), TIWZQJQMCustomRegion::StaticClass(),
                              "RegionOptions", TIWZQJQMRegionOptionsBaseProperty::StaticClass());
  // The button kind lives on the button's options here, beside the caption
  // and the theme it goes with.
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQMButtonType>(), TIWZQJQMButtonOptions::StaticClass(),
                              "ButtonType", enumRow);
  // This row sits on the control, while the ButtonType row sits one level deeper, on the options
  // object that this property holds.
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQMButtonOptions*>(), TIWZQJQMCustomButton::StaticClass(),
                              "JQMButtonOptions", TIWZQJQMButtonTypeProperty::StaticClass());
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQMMobiScrollPreset>(), TIWZQJQMCustomMobiScroll::StaticClass(),
                              "PresetType", enumRow);
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQMMobiScrollOptionsCore*>(),
                              TIWZQJQMCustomMobiScroll::StaticClass(), "JQMMobiScrollOptions",
                              TIWZQJQMMobiScrollOptionsCoreProperty::StaticClass());
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQMMobiScroll2Preset>(), TIWZQJQMCustomMobiScroll2::StaticClass(),
                              "Preset", enumRow);
  // The pointer type in the type information is the base class of the presets, as the object
  // actually held depends on the chosen preset.
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQMMobiScroll2PresetBase*>(),
                              TIWZQJQMCustomMobiScroll2::StaticClass(), "PresetOptions",
                              TIWZQJQMMobiScroll2PresetOptionsProperty::StaticClass());

  // All rows share the string type and one editor; only owner and property name vary. A string
  // property that is not in the table keeps the plain string editor.
  for (const auto& [owner, name] : MobileThemeRows())
    ide::RegisterPropertyEditor(rtl::TypeInfoString(), owner, name, TIWZQJQMThemeProperty::StaticClass());
}

}  // namespace zqdcl

extern "C" {
// The list ends with a null pointer, so a caller can walk it without a count. The array is static
// because the returned pointer must stay valid after the call. C linkage keeps these function
// names unmangled, so that they can be looked up by name.
const char* const* zq_package_requires() {
  static const char* const kRequires[] = {"dclcore", nullptr};
  return kRequires;
}
void zq_package_initialize() { zqdcl::DclMobileInitialize(); }
// The wizards are registered after the components and editors.
void zq_package_register() {
  zqdcl::DclMobileRegister();
  zqdcl::RegisterMobileWizards();
}
// Counterpart of zq_package_initialize; it removes painters only.
void zq_package_finalize() { zqdcl::DclMobileFinalize(); }
}
